#include "foundation/files/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {
namespace {

constexpr mode_t kFileMode = S_IRUSR | S_IWUSR;            // 0600
constexpr mode_t kFolderMode = S_IRUSR | S_IWUSR | S_IXUSR; // 0700

// Writes everything, through interruptions and short writes; false with errno set otherwise.
bool writeAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// A rename is only durable once the folder that holds the name is synced.
bool syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL; // some file systems cannot sync a folder
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return ok;
}

bool setError(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

QString systemErrorText(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC: return QStringLiteral("spazio su disco esaurito");
    case EDQUOT: return QStringLiteral("spazio su disco concesso all'utente esaurito");
    case EFBIG: return QStringLiteral("file troppo grande");
    case EACCES:
    case EPERM: return QStringLiteral("accesso negato");
    case EROFS: return QStringLiteral("unità di sola lettura");
    case ENOENT: return QStringLiteral("percorso inesistente");
    case ENOTDIR: return QStringLiteral("percorso non valido");
    case EISDIR: return QStringLiteral("il nome è quello di una cartella");
    case EEXIST: return QStringLiteral("il file esiste già");
    case ENAMETOOLONG: return QStringLiteral("nome del file troppo lungo");
    case EIO: return QStringLiteral("errore di lettura o scrittura sul disco");
    case EMFILE:
    case ENFILE: return QStringLiteral("troppi file aperti");
    default: return QString::fromLocal8Bit(std::strerror(errorNumber));
    }
}

WholeFile::WholeFile(const QString &path) : m_path(path) {}

WholeFile::~WholeFile() { discard(); }

bool WholeFile::fail(const QString &reason)
{
    m_error = reason;
    discard();
    return false;
}

bool WholeFile::open()
{
    discard();
    m_error.clear();
    if (m_path.isEmpty())
        return fail(QStringLiteral("nome del file mancante"));
    const QFileInfo target(m_path);
    if (target.isDir())
        return fail(systemErrorText(EISDIR));
    // A hidden name in the same folder, so that the rename stays on one file system.
    QByteArray templ = QFile::encodeName(QDir(target.absolutePath()).filePath(
        u'.' + target.fileName() + QStringLiteral(".XXXXXX")));
    // mkstemp creates the file 0600, whatever the umask.
    const int fd = ::mkostemp(templ.data(), O_CLOEXEC);
    if (fd < 0)
        return fail(systemErrorText(errno));
    m_fd = fd;
    m_temporary = templ;
    return true;
}

bool WholeFile::write(const QByteArray &data) { return write(data.constData(), data.size()); }

bool WholeFile::write(const char *data, qint64 size)
{
    if (m_fd < 0)
        return fail(m_error.isEmpty() ? QStringLiteral("file non aperto") : m_error);
    if (!writeAll(m_fd, data, size))
        return fail(systemErrorText(errno));
    return true;
}

bool WholeFile::commit()
{
    if (m_fd < 0)
        return fail(m_error.isEmpty() ? QStringLiteral("file non aperto") : m_error);
    // Delayed allocation reports a full disk only here, at the sync, or at the close.
    if (::fsync(m_fd) != 0)
        return fail(systemErrorText(errno));
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) {
        const int e = errno;
        return fail(systemErrorText(e));
    }
    if (::rename(m_temporary.constData(), QFile::encodeName(m_path).constData()) != 0)
        return fail(systemErrorText(errno));
    m_temporary.clear();
    if (!syncFolder(QFileInfo(m_path).absolutePath())) {
        // The content is whole under its name; only its durability across a power cut is in doubt.
        m_error = systemErrorText(errno);
        return false;
    }
    return true;
}

void WholeFile::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.isEmpty()) {
        ::unlink(m_temporary.constData());
        m_temporary.clear();
    }
}

bool writeFile(const QString &path, const QByteArray &data, QString *error)
{
    WholeFile f(path);
    if (f.open() && f.write(data) && f.commit())
        return true;
    return setError(error, f.errorString());
}

bool appendToFile(const QString &path, const QByteArray &record, QString *error)
{
    const QByteArray name = QFile::encodeName(path);
    // Opened as it is, else made here: a file this call made and could not fill goes again.
    bool created = false;
    int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode);
        created = fd >= 0;
        if (fd < 0 && errno == EEXIST) // made meanwhile by another writer: append to it
            fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    }
    if (fd < 0)
        return setError(error, systemErrorText(errno));
    struct stat before {};
    bool ok = ::fstat(fd, &before) == 0;
    int e = errno;
    if (ok && (!writeAll(fd, record.constData(), record.size()) || ::fsync(fd) != 0)) {
        e = errno;
        ok = false;
        // Take the part of the record back, so that the file never ends in half a record;
        // when even that fails, the reason given is still the first one.
        const int truncated = ::ftruncate(fd, before.st_size);
        static_cast<void>(truncated);
    }
    if (::close(fd) != 0 && ok) {
        e = errno;
        ok = false;
    }
    if (!ok && created)
        ::unlink(name.constData());
    return ok || setError(error, systemErrorText(e));
}

bool createPrivateFile(const QString &path, QString *error)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode);
    if (fd < 0)
        return setError(error, systemErrorText(errno));
    // The umask may have taken rights off; the owner's two are wanted.
    const bool ok = ::fchmod(fd, kFileMode) == 0;
    const int e = errno;
    ::close(fd);
    return ok || setError(error, systemErrorText(e));
}

bool makePrivateFolder(const QString &path, QString *error)
{
    if (path.isEmpty())
        return setError(error, QStringLiteral("nome della cartella mancante"));
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // Walk down from the root, creating what is missing.
    QStringList parts = absolute.split(u'/', Qt::SkipEmptyParts);
    QString current;
    for (const QString &part : parts) {
        current += u'/' + part;
        const QByteArray name = QFile::encodeName(current);
        if (::mkdir(name.constData(), kFolderMode) == 0) {
            // mkdir takes the umask off; an odd umask could leave the owner without a right.
            if (::chmod(name.constData(), kFolderMode) != 0)
                return setError(error, systemErrorText(errno));
            continue;
        }
        if (errno != EEXIST)
            return setError(error, systemErrorText(errno));
        struct stat st {};
        if (::stat(name.constData(), &st) != 0)
            return setError(error, systemErrorText(errno));
        if (!S_ISDIR(st.st_mode))
            return setError(error, systemErrorText(ENOTDIR));
    }
    return true;
}

bool syncFile(const QString &path, QString *error)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return setError(error, systemErrorText(errno));
    const bool ok = ::fsync(fd) == 0;
    const int saved = errno;
    ::close(fd);
    if (!ok)
        return setError(error, systemErrorText(saved));
    if (!syncFolder(QFileInfo(path).absolutePath()))
        return setError(error, systemErrorText(errno));
    return true;
}

bool restrictToOwner(const QString &path, QString *error)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0)
        return setError(error, systemErrorText(errno));
    if (::chmod(name.constData(), S_ISDIR(st.st_mode) ? kFolderMode : kFileMode) != 0)
        return setError(error, systemErrorText(errno));
    return true;
}

} // namespace files
