#pragma once

// The lists of saved cases: the case list (RisultatoRicerca) and the list of finished cases to
// move out of the working archive (EliminaPratiche). Both read Dati through one query whose
// condition and order are chosen from the enumerations below, never from text handed in.
//
// A listed row is identified by its number, year and progressive only (the grid's hidden
// columns); its key is rebuilt from them, never read from the shown text.

#include "foundation/db/Database.h"

#include <QList>
#include <QString>
#include <optional>

namespace archive_lists {

// Which cases a list shows.
enum class CriterioElenco {
    Tutte,                  // every case, of both kinds
    CalcoloTassoUsura,      // the usury menu's list: implied-usury-rate cases only
    SenzaCalcoloTassoUsura, // the full-calculation menu's list: the other cases
};

// The orders a list can take. The number order is the default: newest year first, then the
// highest number, then the progressives of one number upwards. The text orders compare without
// regard to case and keep the number order among equal texts.
enum class OrdinamentoElenco { Numero, Creditore, Debitore, Causale };

// Where the movements column comes from.
enum class FonteMovimenti {
    ContaScalTot,    // the case's creditor rows of ScalTot, counted now (case list)
    ColonnaMovimenti // the count stored in Dati.Movimenti (finished-case list)
};

struct RigaPratica
{
    qint32 Numero = 0;
    int Anno = 0;
    int ProgressivoPratica = 1;
    int Movimenti = 0;
    QString Creditore; // a Null column reads as the empty text
    QString Debitore;
    QString Causale;

    // "12/2009", or "12/2009-3" for a progressive other than 1.
    QString NumeroPratica() const;
    // The 15-character key Chiave of number, year and progressive.
    QString Chiave() const;

    bool operator==(const RigaPratica &) const = default;
};

// The 15-character key of a number, year and progressive.
QString ChiaveDi(qint32 numero, int anno, int progressivo);

// The Dati rows the criterion keeps, in the order asked. With ContaScalTot the movements of every
// row come from one grouped query over ScalTot. Engine errors reach the caller as db::Error.
QList<RigaPratica> CaricaElencoPratiche(const db::Database &archivio, CriterioElenco criterio,
                                        OrdinamentoElenco ordinamento, FonteMovimenti movimenti);

// The number of rows of the whole Dati table.
qint32 ContaPratiche(const db::Database &archivio);

// "Selezione tra le pratiche esistenti - [3 pratiche trovate su 10]", with " - Calcolo del tasso
// (di usura)" after it while the open case is an implied-usury-rate one.
QString CaptionElenco(qsizetype trovate, qint32 totale, bool bCalcoloTassoUsura);

// The order a click on the header of a column of the case list chooses: the number order for
// column 0, the creditor, debtor and description orders for 5, 6 and 7; nothing (the list keeps
// its order) for any other column.
std::optional<OrdinamentoElenco> OrdinamentoDaColonna(int colonna);

// The first listed row with that number and year, both compared as numbers (07/2009 finds
// 7/2009); nothing when none is listed or a text is not a number.
std::optional<qsizetype> CercaPratica(const QList<RigaPratica> &righe, const QString &strNumero,
                                      const QString &strAnno);

// The question before a deletion or a move of n selected rows.
QString DomandaCancellazione(qsizetype n);

// "La pratica n. 7/2009 non esiste".
QString TestoPraticaInesistente(const QString &strNumero, const QString &strAnno);

inline const QString kMsgSelezionarePratica = QStringLiteral("E' necessario selezionare una pratica");
inline const QString kMsgSelezionareAlmenoUnaPratica = QStringLiteral("E' necessario selezionare almeno una pratica");

// The function keys the lists show in the second panel of the main window's status bar.
inline const QString kTastiElenco = QStringLiteral(
    "F1 = Help  |  F2 = Dottrina  |  F3 = Giurisprudenza  |  F6 = Blocco note  |  F8 = Visualizza tassi  |  "
    "F9 = Visualizza indici");

} // namespace archive_lists
