/*
 * Checks that writing a file either replaces it whole or leaves it as it was, with a message
 * giving the reason. Each test prepares a target in its own temporary folder, provokes a success
 * or a failure, then reads the target again and looks for leftovers beside it. Failures come from
 * a file size limit, a tiny mounted disk, missing or unsuitable paths and denied rights.
 * Appending, private folders and owner-only rights are held to the same standard. The umask and
 * folder rights a test changes are put back before it ends.
 */
#include "foundation/files/WholeFile.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using testsupport::FileSizeLimit;
using testsupport::permissionBits;
using testsupport::readFile;
using testsupport::TempFolder;

namespace {

// Names in the folder other than the given ones: a temporary file left behind shows here.
QStringList strayFiles(const QString &folder, const QStringList &expected)
{
    QStringList out;
    // Hidden files are listed too, since a temporary name may begin with a dot. Subfolders are not
    // reported.
    for (const QString &n : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
        if (!expected.contains(n))
            out << n;
    return out;
}

// A small tmpfs, so that the disk is really full (ENOSPC); only where mounting is allowed.
class SmallDisk
{
public:
    // The folder must already exist, as mount() needs a mount point.
    explicit SmallDisk(const QString &folder) : m_folder(folder)
    {
        // A refused mount is only recorded, so that the test can ask mounted() and skip instead of
        // failing.
        m_mounted = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k") == 0;
    }
    // Unmounts only what this object mounted. Declared after the temporary folder, the disk is
    // released before that folder is removed.
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount(QFile::encodeName(m_folder).constData());
    }
    bool mounted() const { return m_mounted; }

private:
    QString m_folder;
    bool m_mounted = false;
};

} // namespace

TEST(WholeFile, ReplacesTheContentOwnerOnlyAndLeavesNothingBeside)
{
    TempFolder dir;
    const QString path = dir.file(QStringLiteral("Finestre.ini"));
    // Longer than the new text, so writing over it in place without truncating would leave a
    // visible tail.
    testsupport::writeFile(path, "vecchio contenuto, più lungo del nuovo\n");
    // With 022 a file created in the ordinary way would be readable by others (0644), so finding
    // 0600 shows the helper sets the rights itself. The umask belongs to the whole process, and is
    // put back before ASSERT_TRUE can leave the test.
    const mode_t previous = ::umask(022);
    QString error;
    const bool ok = files::writeFile(path, "nuovo\n", &error);
    ::umask(previous);
    ASSERT_TRUE(ok) << error.toStdString();
    EXPECT_EQ(readFile(path), "nuovo\n");
    EXPECT_EQ(permissionBits(path), 0600);
    EXPECT_TRUE(strayFiles(dir.path(), {QStringLiteral("Finestre.ini")}).isEmpty());

    // Empty content is a valid replacement: the file stays, with size 0.
    ASSERT_TRUE(files::writeFile(path, QByteArray()));
    EXPECT_EQ(QFileInfo(path).size(), 0);
}

TEST(WholeFile, ADiskFullAtAnyPointLeavesTheOldFileWhole)
{
    // QSaveFile itself answers true here and leaves a cut file: the reason for this helper.
    TempFolder dir;
    const QString path = dir.file(QStringLiteral("Esportazione.reg"));
    const QByteArray old(1000, 'o');
    testsupport::writeFile(path, old);
    const QByteArray big(20000, 'n');
    {
        // Lies between the old 1000 bytes and the new 20000, so the write starts well and breaks
        // off midway. The block confines the limit to these writes.
        FileSizeLimit limit(8192);
        QString error;
        EXPECT_FALSE(files::writeFile(path, big, &error));
        EXPECT_EQ(error, QStringLiteral("file troppo grande"));

        // The same through the streaming form, the limit reached in the second write.
        files::WholeFile f(path);
        ASSERT_TRUE(f.open());
        // 6000 bytes fit under 8192; the next 6000 would reach 12000 and cross it.
        EXPECT_TRUE(f.write(QByteArray(6000, 'a')));
        EXPECT_FALSE(f.write(QByteArray(6000, 'b')));
        EXPECT_FALSE(f.commit()) << "a failed write is never committed";
        // The refused commit must not cover the reason of the write that failed first.
        EXPECT_EQ(f.errorString(), QStringLiteral("file troppo grande"));
    }
    EXPECT_EQ(readFile(path), old);
    EXPECT_TRUE(strayFiles(dir.path(), {QStringLiteral("Esportazione.reg")}).isEmpty());
}

TEST(WholeFile, ARealFullDiskIsReportedAndChangesNothing)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a small disk needs root";
    TempFolder dir;
    const QString mountPoint = dir.file(QStringLiteral("disco"));
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    SmallDisk disk(mountPoint);
    // Even root may be refused, in a container for instance.
    if (!disk.mounted())
        GTEST_SKIP() << "this machine does not allow mounting";
    const QString path = QDir(mountPoint).filePath(QStringLiteral("Prospetto.rtf"));
    // Small enough for the 64 KB disk, it gives the failures below something to preserve.
    ASSERT_TRUE(files::writeFile(path, "{\\rtf1 vecchio}"));
    QString error;
    // 200 KB can never fit in 64 KB, so space runs out during the write whatever the file system's
    // own overhead.
    EXPECT_FALSE(files::writeFile(path, QByteArray(200 * 1024, 'x'), &error));
    EXPECT_EQ(error, QStringLiteral("spazio su disco esaurito"));
    EXPECT_EQ(readFile(path), "{\\rtf1 vecchio}");
    EXPECT_TRUE(strayFiles(mountPoint, {QStringLiteral("Prospetto.rtf")}).isEmpty());
    // An append that runs out of space must also take back whatever part it managed to write.
    EXPECT_FALSE(files::appendToFile(path, QByteArray(200 * 1024, 'y'), &error));
    EXPECT_EQ(readFile(path), "{\\rtf1 vecchio}");
}

TEST(WholeFile, DroppedOrFailedBeforeCommitTheTargetStays)
{
    TempFolder dir;
    const QString path = dir.file(QStringLiteral("a.txt"));
    testsupport::writeFile(path, "primo");
    {
        // The inner block destroys the writer without a commit, which must discard the new text
        // and its temporary file.
        files::WholeFile f(path);
        ASSERT_TRUE(f.open());
        ASSERT_TRUE(f.write("secondo", 7));
    } // no commit
    EXPECT_EQ(readFile(path), "primo");
    EXPECT_TRUE(strayFiles(dir.path(), {QStringLiteral("a.txt")}).isEmpty());

    QString error;
    // The folder "manca" was never created: a missing parent is an error, not something the writer
    // makes on its own.
    EXPECT_FALSE(files::writeFile(dir.file(QStringLiteral("manca/a.txt")), "x", &error));
    EXPECT_EQ(error, QStringLiteral("percorso inesistente"));
    // A folder as target, and below it an empty path, must be refused as well; their wording is
    // left open.
    EXPECT_FALSE(files::writeFile(dir.path(), "x", &error));
    EXPECT_FALSE(files::writeFile(QString(), "x", &error));
}

TEST(WholeFile, AReadOnlyFolderIsAFailureNotASuccess)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    TempFolder dir;
    // 0500 lets the owner list and enter the folder but create nothing in it. The checks that
    // follow are EXPECT, which do not leave the test, so the rights are given back for the
    // folder's removal.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0500), 0);
    QString error;
    EXPECT_FALSE(files::writeFile(dir.file(QStringLiteral("a.txt")), "x", &error));
    EXPECT_EQ(error, QStringLiteral("accesso negato"));
    ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
}

TEST(WholeFile, AppendAddsWholeRecordsOrNone)
{
    TempFolder dir;
    const QString path = dir.file(QStringLiteral("Errori.log"));
    // The file does not exist yet: the first append creates it, owner-only like a replaced one.
    ASSERT_TRUE(files::appendToFile(path, "uno\r\n"));
    ASSERT_TRUE(files::appendToFile(path, "due\r\n"));
    EXPECT_EQ(readFile(path), "uno\r\ndue\r\n");
    EXPECT_EQ(permissionBits(path), 0600);
    {
        // The file holds 10 bytes, so 6 of the 26 in the new record would still fit. Those 6 are
        // the half record that must not remain.
        FileSizeLimit limit(16);
        QString error;
        EXPECT_FALSE(files::appendToFile(path, "un record che non ci sta\r\n", &error));
        EXPECT_EQ(error, QStringLiteral("file troppo grande"));
    }
    EXPECT_EQ(readFile(path), "uno\r\ndue\r\n") << "no half record at the end";
}

TEST(WholeFile, PrivateFoldersForWhatTheProgramCreates)
{
    TempFolder dir;
    const QString existing = dir.file(QStringLiteral("esiste"));
    ASSERT_TRUE(QDir().mkpath(existing));
    ::chmod(QFile::encodeName(existing).constData(), 0755);
    // With no mask, folders made in the ordinary way would be open to everyone (0777), so 0700 can
    // only come from the helper.
    const mode_t previous = ::umask(0);
    // Two levels are missing, and the one in between must be private too, not just the last.
    const QString nested = existing + QStringLiteral("/Velsor/Dati");
    QString error;
    const bool ok = files::makePrivateFolder(nested, &error);
    ::umask(previous);
    ASSERT_TRUE(ok) << error.toStdString();
    EXPECT_EQ(permissionBits(existing), 0755) << "a folder that was there keeps its rights";
    EXPECT_EQ(permissionBits(existing + QStringLiteral("/Velsor")), 0700);
    EXPECT_EQ(permissionBits(nested), 0700);
    EXPECT_TRUE(files::makePrivateFolder(nested)) << "an existing folder is success";

    testsupport::writeFile(dir.file(QStringLiteral("file")), "x");
    // Here a plain file stands where a parent folder is needed, which gets a different message
    // from a path that does not exist.
    EXPECT_FALSE(files::makePrivateFolder(dir.file(QStringLiteral("file/sotto")), &error));
    EXPECT_EQ(error, QStringLiteral("percorso non valido"));

    ::chmod(QFile::encodeName(dir.file(QStringLiteral("file"))).constData(), 0644);
    ASSERT_TRUE(files::restrictToOwner(dir.file(QStringLiteral("file"))));
    EXPECT_EQ(permissionBits(dir.file(QStringLiteral("file"))), 0600);
    // A missing file is reported as a failure, so a caller cannot take it for restricted.
    EXPECT_FALSE(files::restrictToOwner(dir.file(QStringLiteral("manca"))));
}
