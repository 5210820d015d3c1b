#pragma once

// The search of the local disks for an earlier installation: folders named "Velsor 13 per
// Windows" (version 13) or files matching a pattern (version 14, its archive file). Only the
// machine's own disks are walked: kernel and memory file systems (/proc, /sys, /dev, /run ...)
// and network shares are left out, links to folders are not followed, and a disk mounted under
// another is walked once, as its own root. The walk lets the caller's window handle its events
// between entries and stops as soon as the caller says so.

#include <QString>
#include <QStringList>
#include <functional>

namespace archive_lists {

// A mounted file system as the search sees it.
struct Volume
{
    QString radice;   // mount point
    QString tipo;     // file system type ("ext4", "nfs", "proc" ...)
    bool pronto = true;
};

// The mounts of the machine.
QList<Volume> VolumiMontati();
// Whether a file system type is a local disk of files (ext4, xfs, btrfs, vfat, ntfs ...); kernel,
// memory, network and pseudo file systems are not.
bool VolumeLocale(const QString &tipo);
// The roots of the local disks, in mount order (the first "/" when it is one).
QStringList RadiciLocali(const QList<Volume> &volumi = VolumiMontati());

struct ControlloRicerca
{
    // Called between entries: the window repaints and takes clicks.
    std::function<void()> eventi;
    // True once the user has cancelled: the walk ends at once with what it found.
    std::function<bool()> annullata;
};

// Folders named nome (without regard to case) at or below the roots, depth first, sub-folders in
// name order; each hit is the folder's full path. The roots of other local disks met on the way
// are left to their own walk.
QStringList CercaCartelle(const QStringList &radici, const QString &nome, const ControlloRicerca &c = {});
// Files matching the pattern (wildcards "*" and "?", without regard to case) at or below the roots.
QStringList CercaFileRicorsivo(const QStringList &radici, const QString &modello, const ControlloRicerca &c = {});

// The folder holding a path ("/a/b" gives "/a", "/b" gives "/").
QString CartellaSuperiore(const QString &percorso);

// What the searches of an earlier installation give: nothing, one folder to use at once, or
// several to choose from (alphabetically in the chooser).
struct EsitoRicerca
{
    QStringList trovate; // every hit, in the order found
    QStringList scelte;  // the chooser's entries when there are two hits or more
    QString unica;       // the folder when there is exactly one hit
};

// Version 13: the folder holding "Velsor 13 per Windows", joined to the sub-path.
EsitoRicerca TrovaCartellaVersione13(const QStringList &radici, const QString &sottoPercorso,
                                     const ControlloRicerca &c = {});
// Version 14: the folder holding a file that matches the pattern. With bEscludiVersione14 (the
// main window's search) a hit inside a folder "/Velsor 14 per Windows" is left out of the
// chooser (not out of the count, and not when it is the only one).
EsitoRicerca TrovaCartellaVersione14(const QStringList &radici, const QString &modello, bool bEscludiVersione14,
                                     const ControlloRicerca &c = {});

} // namespace archive_lists
