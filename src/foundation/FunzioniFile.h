#pragma once

// File, folder and drive helpers of the archive copies: the search for saved copies, the list
// of removable drives and their write test, temporary files, "Backup.info" of older-format
// copies, the joining of their volume files, and the count of connected users.
//
// Paths use "/"; a drive root is a mount point ending with "/" ("/media/usb/").
// Messages are handed to callbacks, so the logic never shows a window itself.

#include "foundation/Globali.h"

#include <QString>
#include <QStringList>
#include <functional>

// Lets pending window events through during a long walk; empty: nothing.
using PassaEventi = std::function<void()>;
// A plain notice (OK only).
using Messaggio = std::function<void(const QString &testo)>;
// A Retry/Cancel question with the critical icon; true = Retry.
using RiprovaAnnulla = std::function<bool(const QString &testo)>;

// Folders (without the final "/") of every ordinary, not hidden file matching the pattern, one
// entry per match, the start folder first and then its sub-folders depth first, in name order.
// The pattern is a file name with wildcards, possibly after a relative folder path
// ("Backup Velsor Vadez/VelsorUsura.mdb"). A folder whose path with its final "/" and the pattern
// exceed 250 characters is skipped with its sub-folders; hidden folders and links to folders are
// not visited; unreadable folders count as empty.
QStringList CercaFile(const QString &cartellaIniziale, const QString &modello, const PassaEventi &eventi = {});

// The mounted roots, each followed by a NUL, the list ended by a further NUL.
QString ElencoUnitaLogiche();
// The part before the first NUL; testo keeps what follows it. Without a NUL: the whole text,
// and testo becomes empty.
QString EstraiPrimaVoce(QString &testo);

// "Disco fisso", "Unità removibile", "Unità di rete", "Unità CD-ROM", "Disco RAM", "Floppy drive"
// (removable and the root's first character exactly "a" or "b"), "La directory principale non
// esiste", "Il tipo di unità non può essere determinato", or "" for kernel file systems.
QString TipoUnita(const QString &radice);
// Whether a block device ("/dev/sdb1") sits on a removable disk, read from sysfs.
bool DispositivoRimovibile(const QString &dispositivo, const QString &radiceSys = QStringLiteral("/sys"));
// Roots of the mounted removable drives, in mount order.
QStringList RadiciRimovibili();

// One row of the drive chooser: root, tab, "Unità removibile", tab, "Scrivibile" or "NON scrivibile".
QString RigaUnitaRimovibile(const QString &radice, bool scrivibile);
// The chooser's refresh: when the removable roots differ from those the rows list, rebuilds the
// rows (write test without messages) and answers true; otherwise leaves them, and the user's
// selection, alone and answers false. The chooser shows its label "Nessuna unità removibile
// rilevata" when the rows are empty.
bool ElencaUnitaRimovibili(QStringList &righe, const QStringList &radici,
                           const std::function<bool(const QString &radice)> &scrivibile, const PassaEventi &eventi = {});
bool ElencaUnitaRimovibili(QStringList &righe, const PassaEventi &eventi = {});

// A file could be created, opened for writing and deleted on the drive. With bMessaggi the
// failure is told: permission denied (70) as "Impossibile scrivere sull'unità " + root, other
// errors as "Errore n. " + number + newline + the quoted description with Retry/Cancel. With
// bRiprova a permission failure is also asked as Retry/Cancel, so the user always has a way out.
// Never throws.
bool ProvaScrittura(const QString &radice, bool bRiprova, bool bMessaggi, const Messaggio &messaggio = {},
                    const RiprovaAnnulla &domanda = {});

// The system temporary folder, ending with "/".
QString CartellaTemporanea();
// Creates a new empty file with a unique name in the folder and answers its full path; the name
// starts with the first three letters of the executable's name. Throws Errore (70 permission
// denied, 76 folder not found, 75 other) when it cannot.
QString NomeFileTemporaneo(const QString &cartella = CartellaTemporanea());

// "Backup.info" of an older-format copy.
struct InfoBackup
{
    QString Data;
    QString Versione;
    qint16 Supporto = 0;
    qint16 TotaleSupporti = 0;

    bool operator==(const InfoBackup &) const = default;
};

// Reads "Backup.info" of the folder: line 1 after the first colon (a time keeps its colons),
// lines 2 and 3 the second colon-separated field as a number, line 4 the same as text. Lines 2
// and 3 are the number of media and this medium's number, written in that order; a file with
// them the other way round reads the same (the larger is the count). The first failure ends
// the reading and leaves the remaining fields empty or 0 (a file without line 3 gives only the
// count). Never throws.
InfoBackup LeggiInfoBackup(const QString &cartella);

// Joins every ordinary file of the source folder into the target, byte for byte, in the order
// of the volume numbers in their names ("vol2" before "vol10"), and answers how many. Refuses
// an existing target without bSovrascrivi ("\"target\" già esiste." newline "L'operazione verrà
// annullata"). A failure is told through messaggio and answers 0, and leaves the target as it
// was: it is written whole or not at all. The target itself is never read as a volume.
qint16 UnisciFile(const QString &fileDestinazione, const QString &cartellaOrigine, bool bSovrascrivi,
                  const Messaggio &messaggio = {});

// Order of volume names: digit runs compared as numbers, the rest without regard to case.
bool PrecedeVolume(const QString &a, const QString &b);

// What follows the last "/" (or "\"); the whole text when there is none.
QString NomeDaPercorso(const QString &percorso);

// The stations connected to the archive: the program's presence files (PresenzaPostazione) in the
// data folder whose lock is held. A file left by a station that stopped without removing it
// (killed, crashed) holds no lock: it is not counted, and it is removed. Other "*.usr" files are
// neither counted nor touched.
qint16 ContaUtentiCollegati(const StatoGlobale &g);
qint16 ContaUtentiCollegati();

// A station's presence in a folder while it lasts: a file "velsor-<host>-<pid>-<id>.usr" (id: 32
// hex digits, new for every file, so that no name is ever used twice) under a lock of
// its open file, which ends with the process however it ends. Locked before it takes its name, so
// no count ever sees it unlocked while its station runs. Removed when the object goes.
class PresenzaPostazione
{
public:
    explicit PresenzaPostazione(const QString &cartella);
    ~PresenzaPostazione();
    PresenzaPostazione(const PresenzaPostazione &) = delete;
    PresenzaPostazione &operator=(const PresenzaPostazione &) = delete;

    bool attiva() const { return m_fd >= 0; }
    QString file() const { return m_file; }

private:
    int m_fd = -1;
    QString m_file;
};

// The running program's presence in g.strCartellaDati, until it ends: made once, and made again
// when the folder changes. False when it cannot be made (the folder is not writable).
bool SegnaPresenza(const StatoGlobale &g);
