#pragma once

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A fresh folder removed at the end of the test.
class TempFolder
{
public:
    TempFolder();
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// Writes text to a file (UTF-8), creating missing folders.
void writeFile(const QString &path, const QByteArray &content);
QByteArray readFile(const QString &path);

// A disk that fills up: while it lives, no file of this process grows beyond the given size
// (writes past it fail with EFBIG, as on a full disk, with no signal). Every test runs in its
// own process, so the limit ends with the test at the latest.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    unsigned long long m_previous;
    void (*m_previousHandler)(int);
};

// Octal permission bits of a file or folder (0600), or -1 when it is missing.
int permissionBits(const QString &path);

} // namespace testsupport
