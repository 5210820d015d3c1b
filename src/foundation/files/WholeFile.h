#pragma once

// Writing files whole or not at all, and keeping what the program writes to its user.
//
// Every file the program writes goes through here. A new content goes into a temporary file
// beside the target, every write is checked (no buffer that could fail unseen later), the data
// is synced to the disk, and only then the temporary file takes the target's name. Until that
// rename the old file stays as it was; after a failure it is still there, unchanged, and the
// temporary file is gone. QSaveFile is not enough here: with buffered writes its commit()
// reports success on a full disk and leaves a truncated file.
//
// Files are created readable and writable by their owner only (0600), folders made here
// accessible to their owner only (0700): the archive, the settings, the error log and the
// exports hold the users' cases.
//
// Failures come back as false with an Italian reason in *error ("spazio su disco esaurito"),
// which callers put after their own sentence naming the file.

#include <QByteArray>
#include <QString>

namespace files {

// A file being written in one piece: write() as often as needed, then commit(). Destroyed
// without commit(), or after a failure, it leaves the target as it was.
class WholeFile
{
public:
    explicit WholeFile(const QString &path);
    ~WholeFile();
    WholeFile(const WholeFile &) = delete;
    WholeFile &operator=(const WholeFile &) = delete;

    // Creates the temporary file beside the target (the target's folder must exist).
    bool open();
    // Writes all of data, or fails; after a failure every later call fails too.
    bool write(const QByteArray &data);
    bool write(const char *data, qint64 size);
    // Syncs the data, gives the file the target's name and syncs the folder.
    bool commit();
    // Drops what was written; the target stays as it was.
    void discard();

    // Why the last call failed, in Italian; empty while all went well.
    QString errorString() const { return m_error; }

private:
    bool fail(const QString &reason);

    QString m_path;
    QByteArray m_temporary; // encoded name of the temporary file, while it exists
    int m_fd = -1;
    QString m_error;
};

// Writes data as the whole new content of path (see WholeFile).
bool writeFile(const QString &path, const QByteArray &data, QString *error = nullptr);

// Appends one record at the end of path, creating the file (0600) when it is missing: the
// whole record or nothing (a write cut short is taken back, and a file this call created goes
// again), synced to the disk.
bool appendToFile(const QString &path, const QByteArray &record, QString *error = nullptr);

// Creates a new, empty file readable and writable by its owner only (0600); fails when the
// name is taken. For files that another library then fills (a database), so that they are
// private from their first byte.
bool createPrivateFile(const QString &path, QString *error = nullptr);

// Makes the folder and any missing parent; those it creates are accessible to their owner
// only (0700). Folders that already exist keep their permissions.
bool makePrivateFolder(const QString &path, QString *error = nullptr);

// Restricts an existing file to its owner (0600), or an existing folder (0700).
bool restrictToOwner(const QString &path, QString *error = nullptr);

// Syncs a file another library wrote and closed (a database) to the disk, then the folder that
// holds its name, so that a rename that follows starts from data on the disk.
bool syncFile(const QString &path, QString *error = nullptr);

// The Italian reason for a system error number (errno): "spazio su disco esaurito" for ENOSPC,
// "accesso negato" for EACCES, ...; the system's own text for the rare others.
QString systemErrorText(int errorNumber);

} // namespace files
