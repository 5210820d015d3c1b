#pragma once

// The import of the cases of an earlier installation into the live archive ("Importazione dei
// dati da una versione precedente").
//
// A run, in this order:
//   1. the folder typed is trimmed (and loses one final separator); it must hold an archive with
//      the live archive's file name, and must not be the live data folder itself;
//   2. the earlier archive opens read-only and its Dati and ScalTot rows are counted; without
//      cases the run ends there (lines 2 and 3 failed, the date of the run stored);
//   3. a safety copy of the live archive goes to the Backup folder ("VelsorRiv.mdk"); without it
//      nothing is imported;
//   4. the cases pass (one db::Transaction): every earlier case is added, or overwrites the live
//      case with its number, year and progressive, with its search-index rows and its brackets;
//      first every case's number, year and progressive are read whole and checked against what
//      the archive allows, and a case outside it fails the pass by name with nothing written;
//   5. after a committed cases pass, when the earlier archive has movements, the movements pass
//      (one db::Transaction): the live movements of every case the earlier archive names are
//      replaced by the earlier ones;
//   6. the registered user's name and company, from the earlier installation's settings, where
//      it holds them;
//   7. the date of the run in the setting Installazione/"Importazione dati".
// A pass that fails shows its message, marks its line failed and leaves the live archive as it
// was before that pass; a failed cases pass shows no counts.
//
// The earlier archive's values go over as it holds them, except where the mapping below says
// otherwise. The search-index rows, brackets and movements keep the earlier archive's Chiave,
// while the Dati row's Chiave is rebuilt from its number, year and progressive.

#include "archive_lists/ArchivioPrecedente.h"
#include "foundation/Globali.h"

#include <QDateTime>
#include <QSettings>
#include <QString>
#include <functional>
#include <optional>

namespace archive_lists {

// The progress lines of the import window: 0 and 1 the files of the DOS-era versions, 2 the
// cases ("DATI") and 3 the movements ("MOVIMENTI").
inline constexpr int kLineaDati = 2;
inline constexpr int kLineaMovimenti = 3;
// The range of a progress bar.
inline constexpr int kFineBarra = 4200;

// What a run tells the window as it goes; every member may be left empty.
struct OsservatoreImportazione
{
    // A line begins: bar at 0, "0%" shown.
    std::function<void(int linea)> inizio;
    // Record i of n done: the bar's value (0..kFineBarra) and the percentage (rounded).
    std::function<void(int linea, int barra, int percentuale)> avanzamento;
    std::function<void(const QString &testo)> stato;
    // The line's check mark, or its failure mark.
    std::function<void(int linea)> completata;
    std::function<void(int linea)> fallita;
    // A pass's failure: the caption ("Errore #n") and the text of a critical message box.
    std::function<void(const QString &titolo, const QString &testo)> errore;
    // After every record: the window handles its pending events.
    std::function<void()> eventi;
};

struct EsitoDati
{
    bool ok = false;
    qint32 intPraticheImportate = 0;
    qint32 intPraticheModificate = 0;
};

// The cases pass (line 2). adesso: the UltimaModifica written.
EsitoDati ImportaTabellaDati(const db::Database &dbArchivio, const ArchivioPrecedente &precedente,
                             const QDateTime &adesso, const OsservatoreImportazione &o = {});
// The movements pass (line 3); true when it committed.
bool ImportaTabellaScalTot(const db::Database &dbArchivio, const ArchivioPrecedente &precedente,
                           const OsservatoreImportazione &o = {});
// Utente/"Nome" and Utente/"Località" of the earlier settings become Utente/"Nome" and
// Utente/"Società", as stored; a key the earlier settings lack leaves the current one alone.
void ImportaDatiUtente(const QSettings &precedenti, QSettings &attuali);

// The settings name of an earlier installation, whose cases the import reads.
inline const QString kApplicazionePrecedente = QStringLiteral("Velsor Ruzezivorarur 2004");

// Step 1: the folder as it is used (trimmed, one final separator removed), or the message that
// refuses it.
struct CartellaPrecedente
{
    QString cartella;          // the text the field shows afterwards
    std::optional<QString> rifiuto;
    bool vuota = false;        // the refusal is the one of an empty field
};
CartellaPrecedente VerificaCartellaPrecedente(const StatoGlobale &g, const QString &testo);

// The safety copy's path: the Backup folder, the archive's name up to its first "." and ".mdk".
QString PercorsoCopiaSicurezza(const StatoGlobale &g);
// Copies the live archive there whole (under a read lock, so that no writer changes it meanwhile).
// Throws Errore when it cannot.
void CopiaDiSicurezza(const StatoGlobale &g);

struct EsitoImportazione
{
    enum class Stato {
        Rifiutata,      // refused before anything was read or changed (message in messaggio)
        NessunaPratica, // the earlier archive has no case: message, lines 2 and 3 failed
        Eseguita,       // the passes ran (each may have failed on its own)
    };
    Stato stato = Stato::Rifiutata;
    QString messaggio;          // Rifiutata, NessunaPratica: the warning to show
    bool focusPercorso = false; // Rifiutata: the focus goes back to the path field
    std::optional<EsitoDati> dati; // Eseguita: the counts, only when the cases pass committed
    bool movimenti = false;        // Eseguita: the movements pass committed
};

// A whole run on the folder typed. precedenti: the earlier installation's settings (nothing: none
// are read). oggi and adesso fix the clock (tests).
EsitoImportazione EseguiImportazione(StatoGlobale &g, const QString &testoCartella, const OsservatoreImportazione &o,
                                     const QSettings *precedenti, const QDateTime &adesso = {});

// Texts shown by the window.
inline const QString kMsgPercorsoVuoto = QStringLiteral("E' necessario specificare il percorso\ndella versione precedente");
inline const QString kMsgNessunaPratica = QStringLiteral("Non ci sono pratiche da importare");
inline const QString kStatoErrore = QStringLiteral("* * * E R R O R E * * *");
inline const QString kStatoTerminata = QStringLiteral("Procedura terminata");
QString TestoPercorsoNonValido(const QString &cartella);
// The failure of a pass over the table "DATI" or "SCALTOT".
QString TestoErrorePasso(const QString &tabella, const QString &descrizione);

} // namespace archive_lists
