#pragma once

// The statutory rate tables the user keeps by hand: one table per TabellaTassi kind, read whole in
// date order and changed one row at a time.
//
// What holds for every table here:
//  - a row is identified by its date (the table's key is Data, so there is one row a date);
//  - a row whose Chiave is exactly "VELSOR" (letter case counts) is supplied with the program: no
//    statement of this file changes or deletes it, whatever the caller asks; every other row (also
//    one with another or no tag) belongs to the user;
//  - every write is one statement in one transaction; a refused write (a date the table holds, a
//    supplied row, a row no longer there) throws Errore with the reason and changes nothing.
//
// Two families of kinds: the yield kinds 2 (Rendimento_BOT) and 3 (Rendistato), whose rows hold
// gross yield, tax and net yield, and the plain kinds, whose rows hold one rate. Kind 8 (Euribor)
// has tables of its own and is kept elsewhere.

#include "foundation/Globali.h"
#include "foundation/db/Database.h"
#include "foundation/numeric/Numeric.h"

#include <QDate>
#include <QList>
#include <QString>

namespace rate_tables {

inline constexpr int kTipiTasso = 14;  // TabellaTassi values 0 to 13
inline constexpr int kTipoEuribor = 8; // not kept here
inline constexpr int kRendimentoBOT = 2;
inline constexpr int kRendistato = 3;

inline const QString kChiaveFornita = QStringLiteral("VELSOR");
inline const QString kChiaveUtente = QStringLiteral("UTENTE");

// True for the two yield kinds.
bool TipoRendimento(int intElemento);

// One kind, resolved from the program's name tables by a checked index: the only way a table
// name reaches a statement of this file.
struct TipoTasso
{
    int intElemento = -1;
    QString strTabella;        // arrTabelleTassi
    QString strNome;           // arrNomiTassi: the display name
    QString strCausaleUtente;  // arrTassiInseritiUtente: Causale of a row the user types
    bool bRendimento = false;
};

// Throws Errore for Euribor, a value outside 0 to 13, or a name table not filled.
TipoTasso TipoDelTasso(const StatoGlobale &g, int intElemento);

// A row of a plain kind. Tasso is the stored Single seen as a double.
struct RigaTasso
{
    QDate Data;
    double Tasso = 0;
    QString Causale;
    QString Chiave;
    bool TassoAuto = false;

    bool fornita() const { return Chiave == kChiaveFornita; }
    bool operator==(const RigaTasso &) const = default;
};

// A row of a yield kind: gross yield, tax per cent and net yield, Currency columns.
struct RigaRendimento
{
    QDate Data;
    num::Currency Lordo;
    num::Currency Imposta;
    num::Currency Netto;
    QString Chiave;

    bool fornita() const { return Chiave == kChiaveFornita; }
    bool operator==(const RigaRendimento &) const = default;
};

// Every row in date order. A Null Causale or Chiave reads as the empty text. Engine errors reach
// the caller as db::Error.
QList<RigaTasso> CaricaTassi(const db::Database &archivio, const TipoTasso &tipo);
QList<RigaRendimento> CaricaRendimenti(const db::Database &archivio, const TipoTasso &tipo);

// The texts the lists, the printed list and the Word export show: "dd-mm-yyyy"; a plain rate
// "##0.000" (the stored precision: a third decimal the user typed is shown and kept); gross
// "##0.000", tax "##0.00", net "##0.000000".
QString TestoData(const QDate &d);
QString TestoTasso(double tasso);
QString TestoLordo(num::Currency lordo);
QString TestoImposta(num::Currency imposta);
QString TestoNetto(num::Currency netto);

// Net yield of a gross yield and a tax per cent, in 4-decimal fixed point: the product
// Lordo x Imposta rounded half to even to 4 decimals, that divided by 100 rounded half to even
// again, the difference exact. 5 and 12,5 give 4,375; 8,321 and 12,5 give 7,2809 (product
// 104,0125, tax 1,0401).
num::Currency CalcolaNetto(num::Currency lordo, num::Currency imposta);

// A plain row typed by the user: Chiave "UTENTE", the kind's user Causale, TassoAuto True. The
// rate is kept to 3 decimals (half away from zero, as the field shows it) and stored as a Single.
void InserisciTasso(const db::Database &archivio, const TipoTasso &tipo, const QDate &data, double tasso);
// Moves the user row dated datPrecedente to data with the new rate; Chiave, Causale and TassoAuto
// stay as they are.
void ModificaTasso(const db::Database &archivio, const TipoTasso &tipo, const QDate &datPrecedente,
                   const QDate &data, double tasso);

// A yield row typed by the user, Chiave "UTENTE"; gross to 3 decimals, tax to 2, net to 4.
void InserisciRendimento(const db::Database &archivio, const TipoTasso &tipo, const QDate &data,
                         num::Currency lordo, num::Currency imposta, num::Currency netto);
// Moves and rewrites the user yield row dated datPrecedente; Chiave stays as it is.
void ModificaRendimento(const db::Database &archivio, const TipoTasso &tipo, const QDate &datPrecedente,
                        const QDate &data, num::Currency lordo, num::Currency imposta, num::Currency netto);

// Deletes the user row of that date, either family.
void CancellaTasso(const db::Database &archivio, const TipoTasso &tipo, const QDate &data);

// The messages of the refusals, shown as they are.
QString MessaggioDataPresente(const QDate &data);
inline const QString kNonModificabile = QStringLiteral("Non è possibile modificare questo tasso");
inline const QString kNonCancellabile = QStringLiteral("Non è possibile cancellare questo tasso");

} // namespace rate_tables
