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

} // namespace testsupport
