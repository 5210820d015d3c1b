#pragma once

// The case archive's data model, the tables the program creates, and the work done on the archive
// at every start.
//
// What the start-up calls, in this order, on the open archive (and nothing else here needs the
// program-wide state; every operation takes its database as an argument):
//
//   db::Database dbArchivio = schema::ApriOCreaArchivio(strCartellaDati, key, bEdizioneUsura,
//                                                       datDataLimite);
//   // network mode: schema::ApriOCreaDatabaseLavoro(cartella, key) -> dbLavoro (holds Scal)
//   schema::AggiornaArchivioAllAvvio(dbArchivio, {bRete});        // purge, Preferenze row, upgrades
//   ... read the preferences ...
//   schema::EstendiCoefficientiDiCorrezione(dbArchivio, datDataLimite);
//   schema::AggiornaTestiRisposteAllAvvio(dbArchivio, strSimboloEuro);   // rebuilds only when needed
//
// Every operation that changes more than one row runs in one db::Transaction: when it throws, the
// archive is as it was before that operation (or, for the start-up block, before the step that
// failed: each upgrade step is its own transaction, so the next start carries on from there).
//
// Storage of the engine's column properties: DefaultValue is the column's DEFAULT, column order is
// the physical order (changed by rebuilding the table), empty texts are always accepted. The
// display-only properties (Format, DecimalPlaces, DisplayControl) are not stored: nothing reads
// them back.

#include "foundation/db/Database.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace schema {

// ---- files ----------------------------------------------------------------------------------

// "VelsorUsura.mdb" (usury edition) or "VelsorRiv.mdb" (interest and revaluation edition).
QString NomeArchivio(bool bEdizioneUsura);
// "Scal.mdb": the work database of network mode.
QString NomeDatabaseLavoro();

// The number each edition's archive carries in its header (application_id), set when it is
// created, so that the archive of the other edition is known by it.
std::uint32_t IdApplicazioneArchivio(bool bEdizioneUsura);

// Opens the archive at path (which must exist) only if it is this edition's archive: keyed with
// `key` (a plain SQLite file is refused, never written to), holding the case table Dati, and not
// marked as the other edition's (archives made before the mark carry none and are taken). Else
// throws db::Error with one Italian message naming the file and the reason, and leaves the file
// byte for byte as it was. A file held by another program keeps its "bloccato" message.
db::Database ApriArchivio(const QString &path, const QString &key, bool bEdizioneUsura,
                          db::OpenMode mode = db::OpenMode::ReadWrite);
// The same check on an archive already open keyed (network mode opens it itself); reads only.
void VerificaArchivio(const db::Database &archivio, bool bEdizioneUsura);

// Creates a complete, empty archive at path (which must not exist): every table of the data model
// with its keys, the view qryTassiSoglia, the seed rows (yield tables, operation categories,
// linking coefficients with their open ends at datDataLimite), the default Preferenze row and the
// edition's mark. The file is built under a temporary name and renamed at the end, so an
// interrupted creation never leaves a half-made archive under the real name. Both editions have
// the same tables.
db::Database CreaArchivio(const QString &path, const QString &key, bool bEdizioneUsura,
                          const QDate &datDataLimite);
// The same, with a further filling (the reference data) done on the temporary file before the
// rename: the archive appears under its name only once `completa` has succeeded too.
db::Database CreaArchivio(const QString &path, const QString &key, bool bEdizioneUsura,
                          const QDate &datDataLimite, const std::function<void(db::Database &)> &completa);
// Opens strCartellaDati/NomeArchivio(bEdizioneUsura) with ApriArchivio, creating it first when
// there is none.
db::Database ApriOCreaArchivio(const QString &strCartellaDati, const QString &key, bool bEdizioneUsura,
                               const QDate &datDataLimite);

// Creates the work database (table Scal) at path, which must not exist.
db::Database CreaDatabaseLavoro(const QString &path, const QString &key);
db::Database ApriOCreaDatabaseLavoro(const QString &cartella, const QString &key);
// Creates Scal in the given database (or attached schema) when it is missing.
void CreaTabelleLavoro(const db::Database &db, const QString &schemaName = {});

// ---- table definitions ----------------------------------------------------------------------

// The 13 columns shared by Scal, ScalTot and Temp, in their order.
const QStringList &ColonneRigaScalare();
// "CREATE TABLE <schema.>table (...)" with the 13 ledger columns: how Temp is made.
QString DdlRigaScalare(const QString &table, const QString &schemaName = {});
// Columns of Dati in their current order (64).
const QStringList &ColonneDati();

// Copies rows from one table to another naming every column the two share, in the target's
// order: what "INSERT INTO a SELECT * FROM b" means between tables of the same columns, whatever
// the physical order. where is appended as is ("WHERE Chiave = ?") with its parameters bound.
// Answers the number of rows copied.
int CopiaRighe(const db::Database &db, const QString &from, const QString &to, const QString &where = {},
               const QVariantList &params = {});

// Creates "TassiDebitori", "Scaglioni", "Rendistato" or "Rendimento_BOT" (name compared exactly;
// any other name does nothing) with its key and, for the yield tables, the seed rows, in one
// transaction. An existing table makes it throw db::Error and change nothing.
void CreaTabella(const db::Database &db, const QString &strNomeTabella);

// The eleven operation categories of the usury thresholds, in the order a new archive keys them
// 1 to 11 and the threshold editor offers them.
const QStringList &CategorieOperazioni();

// Inserts the default Preferenze row of a new archive ("€", the bar at the top, every display
// choice on, "1024x768", "A:\" for the backup drive).
void InserisciPreferenzePredefinite(const db::Database &db);

// ---- start-up -------------------------------------------------------------------------------

struct OpzioniAvvio
{
    // Network mode: the archive is shared, so the purge spares cases changed in the last day
    // (another workstation may have just inserted the header of a case still being entered).
    bool bRete = false;
    // "Now" for that test; the current time when invalid.
    QDateTime adesso;
    // Called inside every step with the step's name ("A", "B", "C1" ... "C29", "C12:Capitale" ...)
    // after its changes and before its commit; whatever it throws rolls the step back. For tests.
    std::function<void(const QString &passo)> puntoDiControllo;
};

// A case the start-up purge removed, as the user knows it.
struct PraticaEpurata
{
    qint32 Numero = 0;
    int Anno = 0;
    int ProgressivoPratica = 1;
    QString Creditore;
};

struct EsitoAggiornamento
{
    // In the order of their number.
    std::vector<PraticaEpurata> epurate;
    // Incomplete, yet holding a start date (a save stored them): kept, in the order of their number.
    std::vector<PraticaEpurata> tenute;
};

// "n. 12/2009-3 (creditore Rossi Mario)", the suffix only past the first progressive.
QString DescriviPraticaEpurata(const PraticaEpurata &p);
// The notice of the cases a start removed; empty when it removed none.
QString TestoPraticheEpurate(const std::vector<PraticaEpurata> &epurate);
// The notice of the incomplete cases a start kept; empty when there are none.
QString TestoPraticheIncompleteTenute(const std::vector<PraticaEpurata> &tenute);

// The purge of incomplete cases, the default Preferenze row and every schema upgrade, each step
// in its own transaction and guarded by its own end state, so a second run changes nothing.
// A save never stores what the purge removes (see case_form::RegistraPratica). A case that holds
// a start date (a save stored it) is never removed: one an earlier release saved with its gross
// amount at 0 gets its capital as gross amount, one with its capital at 0 (a copy of an earlier
// release, an import) its gross amount as capital, and one still incomplete is kept and named
// (tenute). Every case the purge removes is named in the result.
EsitoAggiornamento AggiornaArchivioAllAvvio(const db::Database &dbArchivio, const OpzioniAvvio &opzioni = {});

// Turns the SINGLE amount columns of Dati / PraticheEsaurite into DOUBLE ones holding whole Lire
// and cents; work columns left by an interrupted conversion of an older release are folded back
// into their amount column (never dropped unread). Nothing changes on a converted table.
void ConvertiImportiDati(const db::Database &dbArchivio, const OpzioniAvvio &opzioni = {});
void ConvertiImportiPraticheEsaurite(const db::Database &dbArchivio, const OpzioniAvvio &opzioni = {});

// The text code of a case's special rate for its older numeric code, as the start-up upgrade
// maps it: 0 "MORA7" ... 12 "LIBERO"; "" for 255 (no special rate); null for any other number.
QVariant CodiceTassoDaNumero(const QVariant &numero);

// Adds the Yes/No column ImputazioneACapitale (default False) to the table when it is missing;
// errors are ignored.
void AggiungiCampoImputazioneACapitale(const db::Database &dbArchivio, const QString &strNomeTabella);

// ---- linking coefficients -------------------------------------------------------------------

// Brings a CoefficientiDiCorrezione of the older layout (column 1 not named exactly
// "DataFineMin") to the current one and fills it with the 86 built-in rows, in one transaction.
// A table already in the current layout is left alone; a missing table is created and filled.
void RicreaCoefficientiDiCorrezione(const db::Database &dbArchivio, const QDate &datDataLimite);
// Moves the open ends (the highest DataFineMax, and DataInizioMax equal to it) to datDataLimite.
// A missing or empty table is left alone.
void EstendiCoefficientiDiCorrezione(const db::Database &dbArchivio, const QDate &datDataLimite);

// ---- answer texts ---------------------------------------------------------------------------

// RaccoltaInformazioni holds 34 rows (Pannello 0-33) for every Dati row, always of one form: the
// case save writes its case's rows (ScriviTestiRisposte) as the rebuild would. Preferenze keeps
// what the table was written with (VersioneTestiRisposte, SimboloEuroTestiRisposte): while both
// match, a start has no need to write the table again.

// Raise when a rule of the texts changes: every archive's table is then written again.
inline constexpr int kVersioneTestiRisposte = 3;

// How far a writing of the texts has gone: cases written, of how many (first 0 of n, last n of n).
using AvanzamentoTesti = std::function<void(qint64 fatti, qint64 totale)>;

// Empties RaccoltaInformazioni and writes 34 rows (Pannello 0-33) for every Dati row, and records
// the version and the symbol in Preferenze, in one transaction; on failure the table is as before
// and no transaction is left open.
void RicostruisciRaccoltaInformazioni(const db::Database &dbArchivio, const QString &strSimboloEuro,
                                      const AvanzamentoTesti &avanzamento = {});

// The start-up's step: the whole rebuild when the recorded version or symbol differs from
// kVersioneTestiRisposte and strSimboloEuro; otherwise, in one transaction, only the rows of keys
// no longer in Dati go, and a key whose rows are not 34 for each of its Dati rows (a case that
// left Dati or came back to it, an imported one) has them written again. Either way the table
// ends as the rebuild leaves it, and the keys out of step are written in groups, each read in one
// statement, never one case at a time. Answers whether the whole table was rebuilt.
bool AggiornaTestiRisposteAllAvvio(const db::Database &dbArchivio, const QString &strSimboloEuro,
                                   const AvanzamentoTesti &avanzamento = {});

// Replaces the rows of one key with those of its Dati rows (none when it has none), with the
// symbol the table was written with (Preferenze's own symbol when none is recorded). Runs inside
// the caller's transaction when there is one.
void ScriviTestiRisposte(const db::Database &dbArchivio, const QString &strChiave);

// Forgets what the table was written with, so the next start rebuilds it (after a change to many
// cases that wrote their rows in another form).
void AnnullaVersioneTestiRisposte(const db::Database &dbArchivio);

} // namespace schema
