/*
 * Files, permissions and a process-wide size limit for tests, over Qt and POSIX calls. Setup that
 * fails throws, while reading a file that cannot be opened gives an empty array.
 */
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>

namespace testsupport {

TempFolder::TempFolder()
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
}

void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error(("cannot write " + path).toStdString());
    f.write(content);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    rlimit r{};
    getrlimit(RLIMIT_FSIZE, &r);
    m_previous = r.rlim_cur;
    m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit drops; the hard one stays, so the destructor can raise it again without
    // privileges.
    r.rlim_cur = static_cast<rlim_t>(bytes);
    if (setrlimit(RLIMIT_FSIZE, &r) != 0)
        throw std::runtime_error("cannot limit the file size");
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit r{};
    // Read afresh so that the hard limit goes back unchanged beside the saved soft one.
    getrlimit(RLIMIT_FSIZE, &r);
    r.rlim_cur = static_cast<rlim_t>(m_previous);
    setrlimit(RLIMIT_FSIZE, &r);
    std::signal(SIGXFSZ, m_previousHandler);
}

int permissionBits(const QString &path)
{
    struct stat st {};
    if (stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    // The mask drops the file type: 0100600 becomes 0600.
    return static_cast<int>(st.st_mode & 07777);
}

} // namespace testsupport
