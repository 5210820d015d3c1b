/*
 * Finds folders or files by name on the local disks and turns the hits into one folder to use or a
 * list to choose from. The mounted volumes are filtered down to root folders, one shared walk
 * visits the folders below them, and each search passes that walk a function that picks its hits
 * from a folder's listing. The version searches then map hits to folders and let the number of
 * hits decide the outcome. A cancelled walk returns the hits so far with no mark of it, so a
 * caller that cares must check its own cancel state.
 */
#include "archive_lists/RicercaInstallazione.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStorageInfo>
#include <algorithm>

namespace archive_lists {

namespace {

// Brings paths to one form so that they compare equal as text: "/mnt/" becomes "/mnt". The size
// test keeps the root "/" from becoming an empty string.
QString senzaSeparatoreFinale(QString p)
{
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    return p;
}

// Walks every folder at or below the roots, depth first, sub-folders in name order, and hands
// each folder's listing to `cartella`. The mount points of other file systems are not entered.
void percorri(const QStringList &radici, const ControlloRicerca &c,
              const std::function<void(const QDir &dir)> &cartella)
{
    // Holds the mount points of local and other volumes alike. With "/" and "/home" both mounted,
    // the walk from "/" skips "/home", which is visited only if it is a root itself; "/proc" is
    // skipped the same way.
    QSet<QString> montaggi;
    for (const Volume &v : VolumiMontati())
        montaggi.insert(senzaSeparatoreFinale(v.radice));
    for (const QString &r : radici) {
        const QString radice = senzaSeparatoreFinale(r);
        QStringList pila = {radice};
        while (!pila.isEmpty()) {
            // Asked once per folder, before it is listed. The return drops the remaining roots
            // too, not just the current one.
            if (c.annullata && c.annullata())
                return;
            const QString corrente = pila.takeLast();
            const QDir dir(corrente);
            cartella(dir);
            // Leaving out links keeps the walk from looping through a link to a parent folder.
            // Hidden folders are entered; unreadable ones are not.
            const QFileInfoList figli = dir.entryInfoList(
                QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks | QDir::Readable, QDir::Name);
            QStringList sotto;
            for (const QFileInfo &f : figli) {
                if (c.eventi)
                    c.eventi();
                const QString p = f.absoluteFilePath();
                if (montaggi.contains(p) && p != radice)
                    continue;
                sotto << p;
            }
            // The list is used as a stack and read from its end, so the sub-folders go in
            // backwards: a, b, c are pushed as c, b, a, and a is taken first, with its whole
            // subtree before b.
            for (auto it = sotto.crbegin(); it != sotto.crend(); ++it)
                pila << *it;
        }
    }
}

} // namespace

QList<Volume> VolumiMontati()
{
    QList<Volume> out;
    for (const QStorageInfo &s : QStorageInfo::mountedVolumes())
        out << Volume{s.rootPath(), QString::fromLatin1(s.fileSystemType()), s.isValid() && s.isReady()};
    return out;
}

// Works as a list of accepted types, compared in lower case: a type not named here counts as not
// local, so its volume is not searched.
bool VolumeLocale(const QString &tipo)
{
    static const QSet<QString> locali = {
        QStringLiteral("ext2"),  QStringLiteral("ext3"),    QStringLiteral("ext4"),   QStringLiteral("xfs"),
        QStringLiteral("btrfs"), QStringLiteral("jfs"),     QStringLiteral("reiserfs"), QStringLiteral("f2fs"),
        QStringLiteral("zfs"),   QStringLiteral("vfat"),    QStringLiteral("fat"),    QStringLiteral("msdos"),
        QStringLiteral("exfat"), QStringLiteral("ntfs"),    QStringLiteral("ntfs3"),  QStringLiteral("fuseblk"),
        QStringLiteral("hfs"),   QStringLiteral("hfsplus"), QStringLiteral("apfs"),   QStringLiteral("overlay"),
    };
    return locali.contains(tipo.toLower());
}

// Volumes that are not ready are left out, and a mount point listed twice gives one root, so its
// hits are not counted double.
QStringList RadiciLocali(const QList<Volume> &volumi)
{
    QStringList out;
    for (const Volume &v : volumi) {
        const QString r = senzaSeparatoreFinale(v.radice);
        if (v.pronto && VolumeLocale(v.tipo) && !out.contains(r))
            out << r;
    }
    return out;
}

// Tests the sub-folders of each visited folder, not the folder itself. The listing does not ask
// for readable folders, so one that the walk cannot enter, or a mount point it skips, can still be
// a hit. A hit is walked like other folders, so a match nested inside it is found as well.
QStringList CercaCartelle(const QStringList &radici, const QString &nome, const ControlloRicerca &c)
{
    QStringList trovate;
    percorri(radici, c, [&](const QDir &dir) {
        for (const QFileInfo &f :
             dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks, QDir::Name))
            if (!f.fileName().startsWith(u'.') && f.fileName().compare(nome, Qt::CaseInsensitive) == 0)
                trovate << f.absoluteFilePath();
    });
    return trovate;
}

// The converted pattern is anchored, so it must match the whole file name: "*.dat" takes "a.DAT"
// but not "a.dat.bak". Links to files are listed too, unlike links to folders.
QStringList CercaFileRicorsivo(const QStringList &radici, const QString &modello, const ControlloRicerca &c)
{
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(modello),
                                QRegularExpression::CaseInsensitiveOption);
    QStringList trovati;
    percorri(radici, c, [&](const QDir &dir) {
        for (const QFileInfo &f : dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name))
            if (re.match(f.fileName()).hasMatch())
                trovati << f.absoluteFilePath();
    });
    return trovati;
}

QString CartellaSuperiore(const QString &percorso)
{
    const qsizetype i = percorso.lastIndexOf(u'/');
    if (i <= 0)
        return QStringLiteral("/");
    return percorso.left(i);
}

namespace {

// The number of hits, not of entries, chooses the case, because the caller may have dropped some
// entries. Three hits with one dropped give two choices and leave unica empty. Only the choices
// are sorted; trovate keeps the order of the walk.
EsitoRicerca esito(const QStringList &trovate, const QStringList &voci)
{
    EsitoRicerca e;
    e.trovate = trovate;
    if (trovate.size() == 1) {
        e.unica = voci.value(0);
    } else if (trovate.size() > 1) {
        e.scelte = voci;
        std::sort(e.scelte.begin(), e.scelte.end(),
                  [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    }
    return e;
}

} // namespace

// A hit "/mnt/c/Velsor 13 per Windows" with the sub-path "Dati" gives "/mnt/c/Dati": the sub-path
// is joined beside the found folder, not inside it. An absolute sub-path would replace the folder
// altogether.
EsitoRicerca TrovaCartellaVersione13(const QStringList &radici, const QString &sottoPercorso, const ControlloRicerca &c)
{
    const QStringList trovate = CercaCartelle(radici, QStringLiteral("Velsor 13 per Windows"), c);
    QStringList voci;
    for (const QString &t : trovate)
        voci << QDir(CartellaSuperiore(t)).filePath(sottoPercorso);
    return esito(trovate, voci);
}

EsitoRicerca TrovaCartellaVersione14(const QStringList &radici, const QString &modello, bool bEscludiVersione14,
                                     const ControlloRicerca &c)
{
    const QStringList trovati = CercaFileRicorsivo(radici, modello, c);
    QStringList voci;
    // The single-hit test comes first so that a lone file is kept wherever it lies; without it
    // esito would count one hit and find no entry for it. The folder text is compared with regard
    // to case.
    for (const QString &t : trovati)
        if (trovati.size() == 1 || !bEscludiVersione14 || !t.contains(QStringLiteral("/Velsor 14 per Windows")))
            voci << CartellaSuperiore(t);
    return esito(trovati, voci);
}

} // namespace archive_lists
