#pragma once

// The case save and the removal of an abandoned case.
//
// RegistraPratica stores the open case after its legal data have been replayed: every answer
// into its Dati row, the answer texts of the case (RaccoltaInformazioni, written from the stored
// row as the start-up rebuild writes them), the grid's movements into the work ledger Scal (with
// the case key on every row) and the user rows of the ledger into ScalTot. All of it is one transaction on the archive's connection,
// which in network mode has the work database attached: a failure anywhere leaves the archive and
// the ledger as they were, and saving twice gives the same rows.
//
// Two stations may hold the same case of a shared archive. The save stamps the case's
// UltimaModifica and, when it is given the stamp this station read (or last wrote), first checks
// that the archive still holds that stamp: a case another station saved meanwhile is not
// overwritten unasked (PraticaModificataAltrove, nothing written).
//
// Every value is a bound parameter; table and column names are the program's own.

#include "case_entry/UltimaModifica.h"

#include "ledger/PraticaCorrente.h"
#include "ledger/RigaScalare.h"

#include "foundation/Globali.h"
#include "foundation/db/Database.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>
#include <stdexcept>

namespace case_form {

struct DatiRegistrazione
{
    ledger::SchedaPratica pratica;       // PraticaCorrente after the replay
    bool bTas_Euribor = false;           // the Euribor columns of a side are written only on Euribor
    bool bTas_Euribor_Deb = false;
    ledger::OpzioniEuribor EuriborPratica;
    ledger::OpzioniEuribor EuriborPratica_Deb;
    // The movements of the grid as user rows of the ledger, complete rows in date order.
    ledger::Scal righeUtente;
    // The case's UltimaModifica as this station read or last wrote it; nothing: not checked.
    std::optional<QVariant> ultimaModificaLetta;
    // The time stamped on the case; invalid: now.
    QDateTime adesso;
};

// The case's stored UltimaModifica is no longer the one this station read: another station has
// saved it since. Nothing was written.
class PraticaModificataAltrove : public std::runtime_error
{
public:
    explicit PraticaModificataAltrove(QVariant ultimaModifica);
    // As the archive holds it now: given back as ultimaModificaLetta, the save overwrites it.
    const QVariant &ultimaModifica() const { return m_ultimaModifica; }
    // "La pratica è stata modificata da un'altra postazione il 27-12-2026 alle 11:58: ...?"
    QString domanda() const;

private:
    QVariant m_ultimaModifica;
};

using case_entry::LeggiUltimaModifica;

// The case's UltimaModifica as the archive holds it (a null value when empty); nothing when the
// case's row is not there.
std::optional<QVariant> UltimaModificaArchiviata(const db::Database &archivio, const ledger::SchedaPratica &pratica);

// The code stored for a side's special-rate field (TassoDaUtilizzare): "MORA7" ... "LIBERO" for
// 0 .. 16; an empty optional inside for -1 (the column emptied); nothing for any other value (255:
// the side's rate-kind panel was not written by the replay; the column keeps its code).
std::optional<std::optional<QString>> CodiceTassoDaRegistrare(int tassoDaUtilizzare);

// The Italian reason a failed save shows: a locked archive, a read-only one, or the database's
// own message.
QString MessaggioErroreRegistrazione(const db::Error &e);

// Stores the case; answers the number of movements stored (Dati.Movimenti), or nothing when the
// legal data are not complete (pratica.Calcolata False: nothing is written). A gross amount of 0
// is stored as the capital. Throws Errore (kMsgCapitaleMancante) when the capital is not above 0,
// Errore when the case's Dati row is no longer in the archive, PraticaModificataAltrove when its stamp is not
// d.ultimaModificaLetta, db::Error when a statement fails; nothing is written then.
// ultimaModificaScritta: the stamp written, as stored. The stamp is the current time to the
// second, one second past the stored one when that is not earlier, so that every save changes it.
std::optional<int> RegistraPratica(const db::Database &archivio, const NomeTabella &scal, const DatiRegistrazione &d,
                                   QVariant *ultimaModificaScritta = nullptr);
std::optional<int> RegistraPratica(const StatoGlobale &g, const DatiRegistrazione &d,
                                   QVariant *ultimaModificaScritta = nullptr);

// Whether storing the case would change what the archive holds for it (its Dati row, its search
// texts, its stored movements; not its stamp): the save is tried and rolled back, nothing is
// kept. True also when the legal data are not complete or the case's row is missing. Throws
// db::Error when a statement fails.
bool RegistrazioneCambierebbe(const db::Database &archivio, const NomeTabella &scal, const DatiRegistrazione &d);
bool RegistrazioneCambierebbe(const StatoGlobale &g, const DatiRegistrazione &d);

inline const QString kMsgPraticaNonTrovata =
    QStringLiteral("La pratica non è più presente nell'archivio: nessun dato è stato registrato.");
inline const QString kMsgCapitaleMancante =
    QStringLiteral("Impossibile registrare la pratica: l'importo del capitale (scelta n. 1) deve essere maggiore di 0.\n"
                   "Nessun dato della pratica è stato modificato nell'archivio.");

// The status line of the case window after a save: "Pratica registrata alle 16:12:05".
QString TestoPraticaRegistrata(const QDateTime &quando);

// An abandoned new or duplicated case removed: its Dati row (by number, year and progressive) and
// the RaccoltaInformazioni, ScalTot and Scaglioni rows of its key, in one transaction. Throws
// db::Error; nothing is removed then.
void EliminaPratica(const db::Database &archivio, const ledger::SchedaPratica &pratica);

} // namespace case_form
