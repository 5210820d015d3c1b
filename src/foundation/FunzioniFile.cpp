/*
 * Searches folders, classifies mounted drives, tests whether a place can be written, reads and
 * joins the volumes of older multi-media copies, and tracks which stations share a data folder.
 * Removable drives go from device detection to a text row, and the row's last field comes from a
 * write test that creates and deletes a real temporary file. Failures there travel as numbers (70
 * no permission, 76 missing path, 75 the rest), which decide whether the user is told or asked.
 * Station presence rests on locked files: SegnaPresenza holds one for the running program, and
 * ContaUtentiCollegati counts the locked ones and deletes the abandoned ones.
 */
#include "foundation/FunzioniFile.h"

#include "foundation/files/WholeFile.h"

#include "foundation/Errore.h"
#include "foundation/numeric/Numeric.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QStorageInfo>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <QRegularExpression>
#include <QSysInfo>
#include <QUuid>
#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace {

// An empty folder becomes "/", so callers for whom empty means "none" must test for it first.
QString conSeparatore(const QString &cartella)
{
    return cartella.endsWith('/') ? cartella : cartella + '/';
}

// The size test keeps a lone "/" whole, so the root folder never turns into an empty text.
QString senzaSeparatore(const QString &cartella)
{
    QString c = cartella;
    while (c.size() > 1 && c.endsWith('/'))
        c.chop(1);
    return c;
}

// Depth first: a folder's own matches come before those of its subfolders. Each matching file adds
// one entry, so a folder with three matches is listed three times.
void cerca(const QString &cartella, const QString &modello, const PassaEventi &eventi, QStringList &out)
{
    const QString base = conSeparatore(cartella);
    // The limit prunes the whole branch, since it returns before the subfolders are read: a
    // 245-character base with a 5-character pattern is still searched, one character more is not.
    if (base.size() + modello.size() > 250)
        return;
    // A pattern may carry a relative folder before the file name.
    const qsizetype slash = modello.lastIndexOf('/');
    const QString sotto = slash >= 0 ? modello.left(slash) : QString();
    const QString nome = slash >= 0 ? modello.mid(slash + 1) : modello;

    const QDir dirFile(sotto.isEmpty() ? base : base + sotto);
    const QFileInfoList files = dirFile.entryInfoList({nome}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &f : files) {
        // The entry is the folder the search stands in, without the pattern's own subfolder: for
        // "dati/x.mdb" found under /a/dati the result is /a.
        if (!f.isHidden())
            out << senzaSeparatore(base);
        if (eventi)
            eventi();
    }

    const QDir dir(base);
    // Links are left out because one that points to a folder above would send the recursion round
    // in circles.
    const QFileInfoList sub = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    QStringList cartelle;
    for (const QFileInfo &d : sub) {
        if (!d.isHidden() && !d.isSymLink())
            cartelle << d.absoluteFilePath();
        if (eventi)
            eventi();
    }
    for (const QString &c : cartelle)
        cerca(c, modello, eventi, out);
}

// Permission is tested first, and either source is enough: Qt's own error or the system's. An
// errno of 0 with no Qt permission error ends as 75.
int numeroErrore(QFileDevice::FileError e, int errnoValue)
{
    if (e == QFileDevice::PermissionsError || errnoValue == EACCES || errnoValue == EPERM || errnoValue == EROFS)
        return 70;
    if (errnoValue == ENOENT || errnoValue == ENOTDIR)
        return 76;
    return 75;
}

// One invalid sequence anywhere rejects the UTF-8 reading, and the whole text is then read again
// as Latin-1, never a mix of the two.
QString testoDa8bit(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString s = utf8(bytes);
    if (!utf8.hasError())
        return s;
    // Older copies wrote the Windows code page; Latin-1 reads its letters.
    return QString::fromLatin1(bytes);
}

// The second colon-separated field, or the text itself when it has no colon.
QString secondoCampo(const QString &riga)
{
    // Splitting an empty line still gives one empty element, so last() is valid. "a:3:b" gives
    // "3"; what follows the second colon is dropped.
    const QStringList p = riga.split(':');
    return p.size() >= 2 ? p.at(1) : p.last();
}

std::optional<qint16> interoDaTesto(const QString &t)
{
    const QString s = t.trimmed();
    bool ok = false;
    // The Italian reading goes first and decides ambiguous texts: "1.000" is a thousand here,
    // though the plain form would read it as one.
    double d = QLocale(QLocale::Italian, QLocale::Italy).toDouble(s, &ok);
    if (!ok)
        d = QLocale::c().toDouble(s, &ok);
    if (!ok)
        return std::nullopt;
    // Rounding comes before the range test, so 32767.4 is accepted as 32767 while 32768 is refused
    // instead of wrapping to a negative number.
    const double r = num::roundHalfEven(d, 0);
    if (r < -32768 || r > 32767)
        return std::nullopt;
    return qint16(r);
}

} // namespace

// ---- search -----------------------------------------------------------------------------------

QStringList CercaFile(const QString &cartellaIniziale, const QString &modello, const PassaEventi &eventi)
{
    QStringList out;
    // Without this test an empty folder would become "/" and the search would walk the entire file
    // system.
    if (cartellaIniziale.isEmpty() || modello.isEmpty())
        return out;
    cerca(cartellaIniziale, modello, eventi, out);
    return out;
}

// ---- drives -----------------------------------------------------------------------------------

QString ElencoUnitaLogiche()
{
    // Each root is closed by a NUL and one more NUL closes the list, the layout EstraiPrimaVoce
    // takes apart. With no valid volume the result is a single NUL.
    QString out;
    for (const QStorageInfo &v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid())
            continue;
        out += conSeparatore(v.rootPath());
        out += QChar(0);
    }
    out += QChar(0);
    return out;
}

// Removes the first entry from the text and returns it. From "/", NUL, "/mnt/", NUL, NUL,
// successive calls give "/", "/mnt/" and then an empty text, which marks the end of the list.
QString EstraiPrimaVoce(QString &testo)
{
    const qsizetype nul = testo.indexOf(QChar(0));
    // A text without a NUL is its own last entry: it is returned whole and the source emptied, so
    // a loop over the entries still ends.
    if (nul < 0) {
        const QString tutto = testo;
        testo.clear();
        return tutto;
    }
    const QString voce = testo.left(nul);
    testo = testo.mid(nul + 1);
    return voce;
}

bool DispositivoRimovibile(const QString &dispositivo, const QString &radiceSys)
{
    if (!dispositivo.startsWith(QLatin1String("/dev/")))
        return false;
    // Names such as those under /dev/disk are links; sysfs knows only the kernel's name, so the
    // link is resolved first. If that fails, the name is used as given.
    const QString reale = QFileInfo(dispositivo).canonicalFilePath();
    const QString nome = QFileInfo(reale.isEmpty() ? dispositivo : reale).fileName();
    if (nome.isEmpty())
        return false;
    const QString link = radiceSys + QStringLiteral("/class/block/") + nome;
    // The class entry is a link into the device tree. Its resolved path is what shows both the
    // parent disk, .../sda for .../sda/sda1, and any USB bus on the way.
    QString percorso = QFileInfo(link).canonicalFilePath();
    if (percorso.isEmpty())
        percorso = radiceSys + QStringLiteral("/block/") + nome;
    // A partition has no "removable" of its own: its disk is the folder above.
    if (QFileInfo::exists(percorso + QStringLiteral("/partition")))
        percorso = QFileInfo(percorso).path();
    // The kernel writes the flag with a line end, hence the trimming before the comparison.
    QFile f(percorso + QStringLiteral("/removable"));
    if (f.open(QIODevice::ReadOnly) && f.readAll().trimmed() == "1")
        return true;
    // USB sticks and card readers that call themselves fixed.
    return percorso.contains(QLatin1String("/usb"));
}

QString TipoUnita(const QString &radice)
{
    if (radice.isEmpty() || !QFileInfo(radice).isDir())
        return QStringLiteral("La directory principale non esiste");
    // The folder need not be a mount point: the answer is about the volume that contains it.
    const QStorageInfo si(radice);
    if (!si.isValid())
        return QStringLiteral("La directory principale non esiste");
    const QString fs = QString::fromUtf8(si.fileSystemType()).toLower();
    if (fs.isEmpty())
        return QStringLiteral("Il tipo di unità non può essere determinato");
    // The file system is judged before the device, so a stick carrying iso9660 is reported as a
    // CD-ROM and not as removable. Names must be lower case here, as the type is lowered before
    // the look-up.
    static const QSet<QString> rete = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "sshfs", "fuse.sshfs", "9p",
                                       "afs", "ceph", "glusterfs", "davfs", "fuse.davfs2"};
    static const QSet<QString> cd = {"iso9660", "udf"};
    static const QSet<QString> ram = {"tmpfs", "ramfs"};
    static const QSet<QString> kernel = {"proc", "sysfs", "devtmpfs", "devpts", "cgroup", "cgroup2", "securityfs",
                                         "debugfs", "tracefs", "mqueue", "hugetlbfs", "pstore", "bpf", "configfs",
                                         "fusectl", "binfmt_misc", "autofs", "efivarfs", "nsfs", "rpc_pipefs"};
    if (rete.contains(fs))
        return QStringLiteral("Unità di rete");
    if (cd.contains(fs))
        return QStringLiteral("Unità CD-ROM");
    if (ram.contains(fs))
        return QStringLiteral("Disco RAM");
    // Kernel file systems hold no user data; the empty answer keeps them apart from the texts
    // given for real drives and for errors.
    if (kernel.contains(fs))
        return {};
    if (DispositivoRimovibile(QString::fromUtf8(si.device()))) {
        if (radice.startsWith('a') || radice.startsWith('b'))
            return QStringLiteral("Floppy drive");
        return QStringLiteral("Unità removibile");
    }
    return QStringLiteral("Disco fisso");
}

QStringList RadiciRimovibili()
{
    QStringList out;
    for (const QStorageInfo &v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady())
            continue;
        if (DispositivoRimovibile(QString::fromUtf8(v.device())))
            out << conSeparatore(v.rootPath());
    }
    return out;
}

// The root must stay the first tab-separated field: ElencaUnitaRimovibili reads it back from there
// to see whether the list has changed.
QString RigaUnitaRimovibile(const QString &radice, bool scrivibile)
{
    return radice + '\t' + QStringLiteral("Unità removibile") + '\t'
        + (scrivibile ? QStringLiteral("Scrivibile") : QStringLiteral("NON scrivibile"));
}

// Returns true only when the rows were rebuilt. The caller's rows serve as the memory of the
// previous call, so they must be passed back unaltered.
bool ElencaUnitaRimovibili(QStringList &righe, const QStringList &radici,
                           const std::function<bool(const QString &)> &scrivibile, const PassaEventi &eventi)
{
    QStringList elencate;
    for (const QString &r : righe)
        elencate << r.section('\t', 0, 0);
    // Same roots in the same order: the rows stay and no drive is written to again. A different
    // order counts as a change.
    if (elencate == radici)
        return false;
    righe.clear();
    for (const QString &r : radici) {
        // Without a test function each drive is listed as not writable.
        righe << RigaUnitaRimovibile(r, scrivibile ? scrivibile(r) : false);
        if (eventi)
            eventi();
    }
    return true;
}

bool ElencaUnitaRimovibili(QStringList &righe, const PassaEventi &eventi)
{
    // Both flags are false, so a protected drive just yields "NON scrivibile", with no message or
    // question while the list is filled.
    return ElencaUnitaRimovibili(
        righe, RadiciRimovibili(), [](const QString &r) { return ProvaScrittura(r, false, false); }, eventi);
}

// ---- temporary files and the write test --------------------------------------------------------

QString CartellaTemporanea()
{
    const QString t = QDir::tempPath();
    return t.isEmpty() ? QStringLiteral("/") : conSeparatore(t);
}

// Creates the file, empty, and leaves it on disk: the name is reserved, and deleting it is up to
// the caller. Throws Errore with number 76 when the folder does not exist, otherwise with the
// number of the failed creation.
QString NomeFileTemporaneo(const QString &cartella)
{
    QString prefisso = QCoreApplication::instance() ? QFileInfo(QCoreApplication::applicationFilePath()).fileName()
                                                    : QStringLiteral("velsor");
    prefisso = prefisso.left(3);
    if (prefisso.isEmpty())
        prefisso = QStringLiteral("vel");
    if (!QFileInfo(cartella).isDir())
        throw Errore(QStringLiteral("Impossibile trovare il percorso \"%1\"").arg(cartella), 76);
    QTemporaryFile f(conSeparatore(cartella) + prefisso + QStringLiteral("XXXXXX.tmp"));
    // Otherwise the file would vanish when f goes out of scope, and the returned name would no
    // longer be reserved.
    f.setAutoRemove(false);
    // Cleared so that a code left by an earlier call is not taken for this failure, and saved
    // right after the open, before other calls can overwrite it.
    errno = 0;
    if (!f.open()) {
        const int e = errno;
        throw Errore(QStringLiteral("Impossibile creare un file temporaneo in \"%1\": %2").arg(cartella, f.errorString()),
                     numeroErrore(f.error(), e));
    }
    const QString nome = QFileInfo(f.fileName()).absoluteFilePath();
    f.close();
    return nome;
}

// True only when a file could be created, opened for writing and removed again. With bMessaggi
// false the first failure answers false in silence; otherwise the loop repeats as long as the user
// asks for another try.
bool ProvaScrittura(const QString &radice, bool bRiprova, bool bMessaggi, const Messaggio &messaggio,
                    const RiprovaAnnulla &domanda)
{
    for (;;) {
        int numero = 0;
        QString descrizione;
        try {
            const QString nome = NomeFileTemporaneo(radice);
            QFile f(nome);
            errno = 0;
            const bool aperto = f.open(QIODevice::WriteOnly | QIODevice::Append);
            const int e = errno;
            if (aperto)
                f.close();
            const bool rimosso = QFile::remove(nome);
            if (aperto && rimosso)
                return true;
            numero = numeroErrore(f.error(), e);
            descrizione = f.errorString();
        } catch (const Errore &err) {
            numero = err.numero();
            descrizione = err.messaggio();
        } catch (const std::exception &err) {
            numero = 75;
            descrizione = QString::fromUtf8(err.what());
        }
        // Must stay ahead of the dialogs: callers that pass false rely on getting an answer
        // without any interaction.
        if (!bMessaggi)
            return false;
        if (numero == 70) {
            const QString testo = QStringLiteral("Impossibile scrivere sull'unità ") + radice;
            if (bRiprova) {
                // Asked, not just told: a medium that stays protected must not trap the user.
                if (!(domanda && domanda(testo)))
                    return false;
                continue;
            }
            if (messaggio)
                messaggio(testo);
            return false;
        }
        // Errors other than 70 put the question whatever bRiprova says. With no question function
        // the answer counts as a refusal, so the loop cannot run forever.
        const QString testo = QStringLiteral("Errore n. %1\n\"%2\"").arg(numero).arg(descrizione);
        if (!(domanda && domanda(testo)))
            return false;
    }
}

// ---- older-format copies ----------------------------------------------------------------------

InfoBackup LeggiInfoBackup(const QString &cartella)
{
    // Lines are read in order and the first missing or unreadable one ends the reading; fields
    // already filled are kept, so the caller may get a date without numbers.
    InfoBackup info;
    QFile f(conSeparatore(cartella) + QStringLiteral("Backup.info"));
    if (!f.open(QIODevice::ReadOnly))
        return info;
    // The cap keeps a huge file of that name from being loaded whole.
    QStringList righe = testoDa8bit(f.read(64 * 1024)).split('\n');
    f.close();
    for (QString &r : righe)
        if (r.endsWith('\r'))
            r.chop(1);

    if (righe.isEmpty() || righe.at(0).isEmpty())
        return info;
    // Cut at the first colon only, so a time such as 10:30 survives. Without a colon the index is
    // -1 and the whole line is kept.
    const qsizetype colon = righe.at(0).indexOf(':');
    info.Data = righe.at(0).mid(colon + 1).trimmed();

    // Lines 2 and 3 hold the number of media and this medium's number; copies were written
    // with either order, and a medium's number is never above the count of media.
    if (righe.size() < 2)
        return info;
    const auto primo = interoDaTesto(secondoCampo(righe.at(1)));
    if (!primo)
        return info;
    // Stands as the total if the third line is missing or not a number; with both, the larger
    // wins: 2 and 5, in either order, give medium 2 of 5.
    info.TotaleSupporti = *primo;

    if (righe.size() < 3)
        return info;
    const auto secondo = interoDaTesto(secondoCampo(righe.at(2)));
    if (!secondo)
        return info;
    info.TotaleSupporti = std::max(*primo, *secondo);
    info.Supporto = std::min(*primo, *secondo);

    if (righe.size() < 4 || righe.at(3).trimmed().isEmpty())
        return info;
    info.Versione = secondoCampo(righe.at(3)).trimmed();
    return info;
}

// Orders names as people number them: "vol2" before "vol10", letters compared without regard to
// case. It has to be a strict order, because std::sort in UnisciFile relies on it.
bool PrecedeVolume(const QString &a, const QString &b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            qsizetype ie = i, je = j;
            while (ie < a.size() && a.at(ie).isDigit())
                ++ie;
            while (je < b.size() && b.at(je).isDigit())
                ++je;
            // Compare the runs as numbers without converting: strip leading zeros, then length.
            QStringView na = QStringView(a).mid(i, ie - i), nb = QStringView(b).mid(j, je - j);
            while (na.size() > 1 && na.front() == '0')
                na = na.mid(1);
            while (nb.size() > 1 && nb.front() == '0')
                nb = nb.mid(1);
            // With leading zeros gone, more digits means a larger number, and runs of equal length
            // compare as text. This way a run of any length cannot overflow.
            if (na.size() != nb.size())
                return na.size() < nb.size();
            const int c = na.compare(nb);
            if (c != 0)
                return c < 0;
            i = ie;
            j = je;
            continue;
        }
        const QChar ca = a.at(i).toLower(), cb = b.at(j).toLower();
        if (ca != cb)
            return ca < cb;
        ++i;
        ++j;
    }
    // At least one name is used up here, so the one with less left comes first: "vol" before
    // "vol1".
    if ((a.size() - i) != (b.size() - j))
        return (a.size() - i) < (b.size() - j);
    // Names equal so far, such as "vol01" and "vol1", are separated by their exact text, so the
    // result does not depend on the listing order.
    return a < b;
}

// Returns how many files were joined. On failure it passes the reason to messaggio and returns 0;
// a folder with nothing to join gives 0 too, without a message.
qint16 UnisciFile(const QString &fileDestinazione, const QString &cartellaOrigine, bool bSovrascrivi,
                  const Messaggio &messaggio)
{
    const auto fallisce = [&](const QString &testo) -> qint16 {
        if (messaggio)
            messaggio(testo);
        return 0;
    };
    const QDir origine(cartellaOrigine);
    if (cartellaOrigine.isEmpty() || !origine.exists())
        return fallisce(QStringLiteral("Impossibile trovare il percorso \"%1\"").arg(cartellaOrigine));
    if (!bSovrascrivi && QFileInfo::exists(fileDestinazione))
        return fallisce(QStringLiteral("\"%1\" già esiste.\nL'operazione verrà annullata").arg(fileDestinazione));

    // The destination may lie in the source folder; an existing one must not be joined into
    // itself. Both sides are compared as absolute paths.
    const QString destinazione = QFileInfo(fileDestinazione).absoluteFilePath();
    QFileInfoList volumi;
    // Files are taken whatever their name, hidden ones included, so the folder must hold nothing
    // but volumes.
    for (const QFileInfo &f : origine.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
        if (f.absoluteFilePath() != destinazione)
            volumi << f;
    // Listing order is arbitrary here: the volumes go in the order of their numbers.
    std::sort(volumi.begin(), volumi.end(),
              [](const QFileInfo &x, const QFileInfo &y) { return PrecedeVolume(x.fileName(), y.fileName()); });
    // The count is returned as a qint16, which could not hold more.
    if (volumi.size() > 32767)
        return fallisce(QStringLiteral("Troppi file da unire in \"%1\"").arg(cartellaOrigine));

    // Written whole or not at all: a failure halfway leaves no cut archive under the name.
    files::WholeFile out(fileDestinazione);
    if (!out.open())
        return fallisce(out.errorString());
    qint16 n = 0;
    for (const QFileInfo &v : volumi) {
        QFile in(v.absoluteFilePath());
        if (!in.open(QIODevice::ReadOnly))
            return fallisce(QStringLiteral("%1: %2").arg(v.fileName(), in.errorString()));
        while (!in.atEnd()) {
            const QByteArray blocco = in.read(1 << 20);
            // An empty block alone does not prove a failure; the error state tells a broken read
            // from the end of the file.
            if (blocco.isEmpty() && in.error() != QFileDevice::NoError)
                return fallisce(QStringLiteral("%1: %2").arg(v.fileName(), in.errorString()));
            if (!out.write(blocco))
                return fallisce(out.errorString());
        }
        ++n;
    }
    if (!out.commit())
        return fallisce(out.errorString());
    return n;
}

QString NomeDaPercorso(const QString &percorso)
{
    // Both separators count, so Windows paths work too: "C:\dati\a.mdb" gives "a.mdb". A path that
    // ends in a separator gives an empty name.
    const qsizetype i = std::max(percorso.lastIndexOf('/'), percorso.lastIndexOf('\\'));
    return i < 0 ? percorso : percorso.mid(i + 1);
}

namespace {

// Whether a presence file's station still runs: its lock is held. A file that cannot be opened or
// tested counts, since nothing says its station has gone.
bool presenzaViva(const QString &file, bool *sparita)
{
    *sparita = false;
    // Reading rights are enough, since the lock is only queried. Just ENOENT sets sparita; any
    // other failure makes the station count as running.
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *sparita = errno == ENOENT;
        return !*sparita;
    }
    // Zeroed on purpose: a length of 0 covers the whole file, and open-file-description locks
    // require the pid field to be 0.
    struct flock l {};
    l.l_type = F_WRLCK;
    l.l_whence = SEEK_SET;
    // Asks whether a write lock could be placed; F_UNLCK comes back when nobody holds one. These
    // locks belong to the open file, not the process, so the program sees its own station as
    // running, and closing this descriptor does not release that station's lock.
    const bool provato = ::fcntl(fd, F_OFD_GETLK, &l) == 0;
    ::close(fd);
    return !provato || l.l_type != F_UNLCK;
}

// The program's own presence files (PresenzaPostazione): any other "*.usr" of the folder is not
// its to count or remove.
bool presenzaDelProgramma(const QString &nome)
{
    // Host, process number and 32 lower-case hex digits, as the PresenzaPostazione constructor
    // builds them. A change to that format must be made here too, or the stations stop being
    // counted.
    static const QRegularExpression re(QStringLiteral("^velsor-.+-\\d+-[0-9a-f]{32}\\.usr$"));
    return re.match(nome).hasMatch();
}

} // namespace

// Counting also cleans up: a presence file whose lock is gone, as after a crash, is deleted on the
// way. The calling station is included if it has marked its presence.
qint16 ContaUtentiCollegati(const StatoGlobale &g)
{
    if (g.strCartellaDati.isEmpty())
        return 0;
    const QDir d(g.strCartellaDati);
    qsizetype n = 0;
    for (const QFileInfo &f : d.entryInfoList({QStringLiteral("*.usr")}, QDir::Files | QDir::NoDotAndDotDot)) {
        if (!presenzaDelProgramma(f.fileName()))
            continue;
        // Set when the file disappeared between the listing and the test: the station has left, so
        // there is nothing to count or delete.
        bool sparita = false;
        if (presenzaViva(f.absoluteFilePath(), &sparita))
            ++n;
        else if (!sparita)
            QFile::remove(f.absoluteFilePath());
    }
    return qint16(std::min<qsizetype>(n, 32767));
}

PresenzaPostazione::PresenzaPostazione(const QString &cartella)
{
    // Never the name of an earlier file: a process number comes back after a restart, and a stale
    // file of that name may be about to be removed by another station's count.
    const QString host = QSysInfo::machineHostName().isEmpty() ? QStringLiteral("postazione") : QSysInfo::machineHostName();
    const QString nome = QStringLiteral("velsor-%1-%2-%3")
                             .arg(host)
                             .arg(QCoreApplication::applicationPid())
                             .arg(QUuid::createUuid().toString(QUuid::Id128));
    const QString base = cartella.endsWith('/') ? cartella + nome : cartella + '/' + nome;
    // The file is born under a name that the "*.usr" listing does not match, and gets its final
    // one only once locked. Created directly as ".usr", it could be found unlocked by another
    // station's count and deleted.
    const QString provvisorio = base + QStringLiteral(".nuova");
    const QByteArray p = QFile::encodeName(provvisorio);
    // Readable by the other stations, which test its lock.
    const int fd = ::open(p.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    struct flock l {};
    l.l_type = F_WRLCK;
    l.l_whence = SEEK_SET;
    // The order matters: lock first, then rename. The lock is tied to the open file and survives
    // the change of name.
    if (::fcntl(fd, F_OFD_SETLK, &l) != 0
        || ::rename(p.constData(), QFile::encodeName(base + QStringLiteral(".usr")).constData()) != 0) {
        ::unlink(p.constData());
        ::close(fd);
        return;
    }
    // The descriptor stays open for the object's whole life, because closing it drops the lock. If
    // the program crashes, the system closes it and the next count removes the file.
    m_fd = fd;
    m_file = base + QStringLiteral(".usr");
}

// The file is removed while still locked, so no other station finds it abandoned in between.
PresenzaPostazione::~PresenzaPostazione()
{
    if (m_fd < 0)
        return;
    ::unlink(QFile::encodeName(m_file).constData());
    ::close(m_fd);
}

// Can be called repeatedly: a presence still valid for the current data folder is kept. An empty
// folder answers false and leaves any earlier presence as it is.
bool SegnaPresenza(const StatoGlobale &g)
{
    // Lives until the program ends, when its destructor takes the file away.
    static std::unique_ptr<PresenzaPostazione> presenza;
    static QString cartella;
    if (g.strCartellaDati.isEmpty())
        return false;
    // The file is looked for as well, since a lock on a deleted file is invisible to the other
    // stations.
    if (presenza && presenza->attiva() && cartella == g.strCartellaDati && QFileInfo::exists(presenza->file()))
        return true;
    // Dropped before the new one is made; a plain assignment would create the second file first,
    // and for a moment this station could count twice.
    presenza.reset();
    presenza = std::make_unique<PresenzaPostazione>(g.strCartellaDati);
    cartella = g.strCartellaDati;
    return presenza->attiva();
}

qint16 ContaUtentiCollegati() { return ContaUtentiCollegati(Globali()); }
