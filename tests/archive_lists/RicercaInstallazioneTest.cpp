// The search of the local disks for an earlier installation, on a small tree of folders.

#include "archive_lists/RicercaInstallazione.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace archive_lists;

namespace {

// Builds a new tree for each test: three folders match the version 13 name, one the version 14
// name, and three .mdb files lie in two folders.
struct Albero : ::testing::Test
{
    testsupport::TempFolder tmp;
    // Empty until SetUp has run; p() builds on it.
    QString radice;
    void SetUp() override
    {
        radice = tmp.file("disco");
        for (const char *c : {"Programmi/Velsor 13 per Windows/Dati", "Altro/velsor 13 PER windows", "Vecchio",
                              "Copie/Velsor 14 per Windows", ".wine/drive_c/Velsor 13 per Windows"})
            QDir().mkpath(QDir(radice).filePath(QString::fromUtf8(c)));
        // The same file name is written in two spellings in two folders, and "Vecchio" gets a
        // second .mdb, so that a pattern can hit twice in one folder.
        testsupport::writeFile(QDir(radice).filePath("Vecchio/VelsorRiv.mdb"), "x");
        testsupport::writeFile(QDir(radice).filePath("Copie/Velsor 14 per Windows/velsorriv.MDB"), "x");
        testsupport::writeFile(QDir(radice).filePath("Vecchio/Altro.mdb"), "x");
        // A link back up the tree is not followed (it would loop).
        QFile::link(radice, QDir(radice).filePath("Vecchio/giro"));
    }
    // Expected paths are compared as text, so they are joined to the root in the same way as the
    // folders were made.
    QString p(const char *relativo) const { return QDir(radice).filePath(QString::fromUtf8(relativo)); }
};

TEST_F(Albero, Versione13)
{
    const EsitoRicerca e = TrovaCartellaVersione13({radice}, QStringLiteral("Dati"));
    // Depth first in name order, hidden folders (a Wine drive) included, names without regard to case.
    EXPECT_EQ(e.trovate, (QStringList{p(".wine/drive_c/Velsor 13 per Windows"), p("Altro/velsor 13 PER windows"),
                                      p("Programmi/Velsor 13 per Windows")}));
    // The second argument is put beside the folder found, not inside it: "Altro/velsor 13 PER
    // windows" gives "Altro/Dati". Those paths need not exist, and here they don't.
    EXPECT_EQ(e.scelte, (QStringList{p(".wine/drive_c/Dati"), p("Altro/Dati"), p("Programmi/Dati")}));
    EXPECT_TRUE(e.unica.isEmpty());

    // With a single hit the result goes to `unica` and the list of choices stays empty; with three
    // hits, above, it is the other way round.
    const EsitoRicerca una = TrovaCartellaVersione13({p("Programmi")}, QStringLiteral("X"));
    EXPECT_EQ(una.unica, p("Programmi/X"));
    EXPECT_TRUE(una.scelte.isEmpty());
    // This also proves that the link is not followed: "Vecchio/giro" leads back to the root, where
    // three folders match.
    EXPECT_TRUE(TrovaCartellaVersione13({p("Vecchio")}, QStringLiteral("X")).trovate.isEmpty());
}

TEST_F(Albero, Versione14)
{
    // This search goes by file name, and "velsorriv.MDB" counts as a match.
    const EsitoRicerca e = TrovaCartellaVersione14({radice}, QStringLiteral("VelsorRiv.mdb"), true);
    EXPECT_EQ(e.trovate.size(), 2);
    // The main window's search leaves the hit inside "Velsor 14 per Windows" out of the chooser.
    EXPECT_EQ(e.scelte, QStringList{p("Vecchio")});
    const EsitoRicerca tutte = TrovaCartellaVersione14({radice}, QStringLiteral("VelsorRiv.mdb"), false);
    EXPECT_EQ(tutte.scelte, (QStringList{p("Copie/Velsor 14 per Windows"), p("Vecchio")}));
    // Two files in one folder make two entries in `trovate`, so its size counts hits and not
    // distinct folders.
    const EsitoRicerca una = TrovaCartellaVersione14({p("Vecchio")}, QStringLiteral("*.mdb"), true);
    EXPECT_EQ(una.trovate.size(), 2);
    // The flag that shortens the chooser does not discard a lone hit: the folder inside "Copie"
    // still comes back as `unica`.
    const EsitoRicerca sola = TrovaCartellaVersione14({p("Copie")}, QStringLiteral("VelsorRiv.mdb"), true);
    EXPECT_EQ(sola.unica, p("Copie/Velsor 14 per Windows"));
}

TEST_F(Albero, Annullata)
{
    int eventi = 0;
    ControlloRicerca c;
    c.eventi = [&] { ++eventi; };
    // The search is told to stop once two events have been counted. The tree holds three matches,
    // so fewer than three in the result means it ended early and returned what it had.
    c.annullata = [&] { return eventi >= 2; };
    const QStringList trovate = CercaCartelle({radice}, QStringLiteral("Velsor 13 per Windows"), c);
    EXPECT_LT(trovate.size(), 3);
    EXPECT_GE(eventi, 2);
}

TEST(RicercaInstallazione, SoloDischiLocali)
{
    // The type is compared without regard to case. "fuseblk" is accepted while "fuse.sshfs",
    // below, is refused, so a test on the prefix "fuse" would not do.
    for (const char *t : {"ext4", "xfs", "btrfs", "vfat", "ntfs3", "fuseblk", "EXT4"})
        EXPECT_TRUE(VolumeLocale(QString::fromLatin1(t))) << t;
    for (const char *t : {"proc", "sysfs", "tmpfs", "devtmpfs", "cgroup2", "nfs", "nfs4", "cifs", "smb3",
                          "fuse.sshfs", "9p", "iso9660", "squashfs", "autofs", ""})
        EXPECT_FALSE(VolumeLocale(QString::fromLatin1(t))) << t;
    // The vfat volume is left out although its type is local, because its third value is false.
    // The second "/" adds nothing, and "/home/" loses its final slash.
    const QList<Volume> v = {{"/", "ext4", true},      {"/proc", "proc", true}, {"/home/", "ext4", true},
                             {"/mnt/nas", "nfs", true}, {"/media/usb", "vfat", false}, {"/", "ext4", true}};
    EXPECT_EQ(RadiciLocali(v), (QStringList{"/", "/home"}));
}

TEST(RicercaInstallazione, CartellaSuperiore)
{
    EXPECT_EQ(CartellaSuperiore("/a/b"), "/a");
    // The parent of a first-level folder is "/" and not an empty text.
    EXPECT_EQ(CartellaSuperiore("/b"), "/");
}

} // namespace
