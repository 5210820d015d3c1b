#pragma once

// Copies of the case archive and the log of the copies (table Salvataggi).
//
// One Backup object serves one operation: the save command and the restore window each make
// one, set it up, use it and drop it. It works through the archive handle it is given (setDB):
// nothing is closed or reopened, and the log lives in that same archive.
//
// A copy, in the copy folder F = baseFolder/backupFolder:
//   F/<backupFile>             the newest copy
//   F/<stem>N<ext>             older copies; each new copy gives the previous newest one the
//                              next free number (one above the highest in the folder), so a
//                              number deleted by hand is never met again
//   F/<backupFile>.parziale    the copy being made; removed on failure, or at the next start
//                              when the program was killed or the log already names it
// (stem and ext: backupFile without and with only its last four characters, ".mdb").
//
// What holds for execBackup:
//  - The copy is made from the open archive inside one transaction, so it is one consistent
//    state of it even while the handle stays open. It holds the kept tables (backupTables,
//    matched without regard to letter case) with their indexes and nothing else, is keyed with
//    the archive key, readable by its owner only, and marked with the edition and the program
//    version (IdEdizione, CodiceVersione).
//  - The new copy is checked (whole, same number of cases) and synced before the log names it.
//    A note in the archive (table SalvataggiInCorso) is written before the partial file exists;
//    then one transaction writes the log as it will be (the previous newest copy's row follows it
//    to its numbered name, the new copy's row) and records in the note the renames still to be
//    made; then the previous newest copy takes its number, the new copy the plain name, and the
//    note goes. A program killed at any point leaves what CompletaCopieInterrotte settles at
//    the next start: a partial file removed, or the renames finished, so that every log row
//    leads to a file that holds the cases it records and every complete copy has its row. The
//    archive itself is written only for the log and the note. A copy into a folder whose
//    earlier copy could not be settled is refused, naming the folder.
//  - A rename never replaces a file. Where the file system cannot rename without replacing (a
//    network share) it is a link to the new name and then the old name's unlink; a kill between
//    the two leaves one file under both names, which the settlement recognises (the same file)
//    and finishes by removing the old name.
//  - A failure is reported through ok() false and errorMessage(), never as success. A setting
//    missing when it is needed throws Errore 6301-6309 ("Non è stata impostata la proprietà
//    \"setTable\"" ...).

#include "foundation/db/Database.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace archive {

// The copy a log row leads to. Percorso names the copy folder while the row's copy is the newest
// there, and the copy file itself once a later copy has numbered it. A folder row that a later row
// of the same folder has overtaken (rows logged before they followed their copies, or a newest
// copy deleted by hand) no longer tells which file holds its copy: `superata`, and no file.
struct CopiaDelSalvataggio
{
    bool trovata = false;  // the row exists
    bool superata = false;
    QString percorso;      // as logged
    QString file;          // the copy file the row leads to
    QString cartella;      // the copy folder that holds it
    // A copy into that folder cut short and not settled yet: until it is, the folder's files may
    // not be those its rows name.
    bool inSospeso = false;
    std::optional<qint32> pratiche; // the cases the row records
};
CopiaDelSalvataggio CercaCopiaDelSalvataggio(const db::Database &archivio, const QString &tabella, qint32 idBackup,
                                             const QString &nomeFile);

inline constexpr char kTitoloCartellaSalvataggio[] = "Selezionare una cartella in cui salvare i dati di Velsor";
inline constexpr char kTitoloCartellaRicerca[] = "Selezionare la cartella in cui cercare i dati salvati di Velsor";

// The folder picker: the title shown, and the folder chosen ("" when the user cancels).
using SceltaCartella = std::function<QString(const QString &titolo)>;

class Backup
{
public:
    Backup();
    Backup(const Backup &) = delete;
    Backup &operator=(const Backup &) = delete;

    // ---- settings ---------------------------------------------------------------------------
    void setTable(const QString &t) { m_setTable = t; }
    QString table() const { return m_setTable; }
    void setDbPassword(const QString &p) { m_dbPassword = p; }
    QString dbPassword() const { return m_dbPassword; }
    // The archive that holds the log and is copied; the log table is created when missing.
    void setDB(const db::Database &archivio);
    void setSourceFile(const QString &f) { m_sourceFile = f; }
    QString sourceFile() const { return m_sourceFile; }
    void setBackupFolder(const QString &f) { m_backupFolder = f; }
    QString backupFolder() const { return m_backupFolder; }
    void setBackupFile(const QString &f) { m_backupFile = f; }
    QString backupFile() const { return m_backupFile; }
    // Table names separated by "|".
    void setBackupTables(const QString &nomi) { m_backupTables = nomi.split('|'); }
    void setVersione(const QString &v) { m_versione = v; }
    QString versione() const { return m_versione; }
    // The edition mark written into a copy (IdEdizione).
    void setIdEdizione(qint32 id) { m_idEdizione = id; }
    void setCollatingOrder(const QString &o) { m_collatingOrder = o; }
    QString collatingOrder() const { return m_collatingOrder; }

    // The base folder: percorso strips one trailing "/" (a root stays "/"), baseFolder stores as
    // given. Both read the same value.
    void setPercorso(const QString &p);
    QString percorso() const { return m_baseFolder; }
    void setBaseFolder(const QString &p) { m_baseFolder = p; }
    QString baseFolder() const { return m_baseFolder; }

    // ---- the fields of one log row ----------------------------------------------------------
    void setData(const QDateTime &d) { m_data = d; }
    QDateTime Data() const { return m_data; }
    void setPratiche(qint32 n) { m_pratiche = n; }
    qint32 Pratiche() const { return m_pratiche; }
    qint32 idbackup() const { return m_idbackup; }

    // ---- operations -------------------------------------------------------------------------
    // Rows "IDBackup|Data|Percorso|Pratiche|major.minor.revision" ordered by Data, then the sort
    // word given or collatingOrder ("DESC": newest first).
    QStringList getBackups(const std::optional<QString> &ordine = std::nullopt);
    void getBackup(qint32 id);
    bool found() const { return m_found; }
    void execBackup();
    void save();
    void deleteBackup(qint32 id);
    // Whether a row of the log names the folder (or file) exactly.
    bool registrato(const QString &percorso) const;
    // Copies found in folders (the restore window's search), logged as a restore would take them:
    // a file that opens and passes ControllaCopia gets a row with the file's time, its cases and
    // the version its identity mark records (0.0.0 for a copy without one); a folder already logged is passed
    // over; a file that is no copy is never logged, and comes back with the reason. One
    // transaction; ok() and errorMessage() tell how it went.
    struct CopiaTrovata
    {
        QString cartella;  // the copy folder
        QString file;      // cartella + "/" + backupFile
        bool registrata = false;
        QString motivo;    // why it was not logged ("" for a folder already logged)
    };
    // controllo, when given, is told each file before it is opened and checked (a check that may
    // take a while), so that the window can say what it is doing.
    QList<CopiaTrovata> registraCopieTrovate(const QStringList &cartelle, bool bEdizioneUsura,
                                             const QString &versioneProgramma,
                                             const std::function<void(const QString &file)> &controllo = {});
    qint32 countFiles() const;
    bool backupFolderExists() const;
    bool backupFileExists() const;
    void createBackupFolder() const;
    qint32 getPratiche() const;
    // Asks for the base folder ("" on cancel) and, with sourceFile set, checks the free space.
    // The title says what the folder is for: a save's, or where to look for copies.
    void selectBaseFolder(const SceltaCartella &scelta, const QString &titolo = QString::fromUtf8(kTitoloCartellaSalvataggio));
    // The folder the newest logged copy still on disk was saved into (the copy folder's parent),
    // which the saving message says is remembered; "" when no logged copy is left.
    QString cartellaMemorizzata() const;

    bool ok() const { return m_ok; }
    QString errorMessage() const { return m_errorMessage; }

    // F: the copy folder.
    QString cartellaCopie() const;
    // The date form of the listed rows.
    static QString TestoData(const QDateTime &d);

private:
    void richiedi(int numero) const;
    // The log's table and archive, which every use of the log needs.
    void richiediRegistro() const;
    void riuscito();
    void fallito(const QString &motivo);
    QString stem() const;
    QString ext() const;

    db::Database m_db;
    QString m_setTable;
    QString m_dbPassword;
    QString m_sourceFile;
    QString m_backupFolder;
    QString m_backupFile;
    QStringList m_backupTables;
    QString m_versione;
    qint32 m_idEdizione = 0;
    QString m_collatingOrder;
    QString m_baseFolder;
    QDateTime m_data;
    qint32 m_pratiche = 0;
    qint32 m_idbackup = 0;
    bool m_found = false;
    bool m_ok = false;
    QString m_errorMessage;
};

// What a copy cut short (program killed, machine stopped) left, settled; run at every start and
// before every copy. A copy noted but not yet logged: its partial file and the engine's journal
// of it are removed. A logged copy: the renames still to be made are made (a rename that fails
// takes the log back to what it was before the copy). A copy folder that cannot be reached now
// is left for a later time. Never throws.
struct EsitoCopieInterrotte
{
    int rimosse = 0;      // partial copies removed
    int completate = 0;   // logged copies whose renames were finished
    QStringList sospese;  // folders not reachable now
    QStringList errori;   // what could not be settled, in Italian
    QStringList rinviate; // folders of copies left while another station is connected
};
EsitoCopieInterrotte CompletaCopieInterrotte(const db::Database &archivio, const QString &tabella = QStringLiteral("Salvataggi"));
// The start's part: with another station connected (2 or more counted) nothing is settled, since
// that station's copy may be under way; the folders of the copies noted come back in rinviate,
// to be settled once this station is alone.
EsitoCopieInterrotte CompletaCopieInterrotteAllAvvio(const db::Database &archivio, int postazioniCollegate,
                                                     const QString &tabella = QStringLiteral("Salvataggi"));

// The copy's renames as made where the file system cannot rename without replacing: a link to
// the new name, then the old name's unlink. For tests.
void RinominaSoloConCollegamento(bool si);

// The note of the copies under way (one row a copy folder: Cartella, Copia, Parziale,
// Precedente, IDPrecedente, IDNuovo, Fase), created when missing.
inline constexpr char kTabellaCopieInCorso[] = "SalvataggiInCorso";
void CreaTabellaCopieInCorso(const db::Database &archivio);

// Free space of the volume that holds the folder, in whole kilobytes (64-bit); 0 when unknown.
qint64 SpazioLiberoKB(const QString &cartella);

} // namespace archive
