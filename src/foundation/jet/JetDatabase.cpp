#include "foundation/jet/JetDatabase.h"

extern "C" {
#include <mdbtools.h>
}

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QThread>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/time.h>
#include <time.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace jet {

Error::Error(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}

class Handle
{
public:
    MdbHandle *mdb = nullptr;
    QString path;
    ~Handle()
    {
        if (mdb)
            mdb_close(mdb);
    }
};

namespace {

// Large enough for any text column and for the memos the program writes.
constexpr size_t kBindSize = 64 * 1024;
// A Jet table has at most 255 columns: a count beyond that is a damaged definition.
constexpr unsigned kMassimoColonne = 255;

std::atomic<int> g_limiteCpuMs{0};
std::atomic<int> g_scadenzaMs{0};
using CheckTrial = Database::CheckTrial;
std::atomic<CheckTrial> g_prova{CheckTrial::Walk};

QString danneggiato(const QString &path)
{
    return QStringLiteral("Il file \"%1\" è danneggiato o non è un archivio leggibile").arg(path);
}

struct Firma
{
    bool jet = false;
    qint64 pagina = 0;
};

// The header page: a zero byte, the signature at 4, the engine version at 0x14 (0 = Jet 3 with
// 2 KB pages, 1 = Jet 4 and later with 4 KB pages).
Firma leggiFirma(const QString &path)
{
    Firma f;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return f;
    const QByteArray h = file.read(0x20);
    if (h.size() < 0x20 || h.at(0) != 0)
        return f;
    const QByteArray firma = h.mid(4, 15);
    if (firma != "Standard Jet DB" && firma != "Standard ACE DB")
        return f;
    f.jet = true;
    f.pagina = h.at(0x14) == 0 ? 2048 : 4096;
    return f;
}

QString nomeDa(const char *s) { return QString::fromUtf8(s); }

std::optional<db::ColumnType> tipoLivello(int t)
{
    switch (t) {
    case MDB_BOOL: return db::ColumnType::YesNo;
    case MDB_BYTE: return db::ColumnType::Byte;
    case MDB_INT: return db::ColumnType::Integer;
    case MDB_LONGINT:
    case MDB_COMPLEX: return db::ColumnType::Long;
    case MDB_MONEY: return db::ColumnType::Currency;
    case MDB_FLOAT: return db::ColumnType::Single;
    case MDB_DOUBLE:
    case MDB_NUMERIC: return db::ColumnType::Double;
    case MDB_DATETIME: return db::ColumnType::Date;
    case MDB_TEXT:
    case MDB_REPID: return db::ColumnType::Text;
    case MDB_MEMO: return db::ColumnType::Memo;
    default: return std::nullopt;
    }
}

bool conTesto(int t) { return t == MDB_TEXT || t == MDB_MEMO || t == MDB_REPID || t == MDB_NUMERIC; }

MdbCatalogEntry *voce(MdbHandle *mdb, const QString &table)
{
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto *e = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (e->object_type == MDB_TABLE && mdb_is_user_table(e)
            && nomeDa(e->object_name).compare(table, Qt::CaseInsensitive) == 0)
            return e;
    }
    return nullptr;
}

// A table definition with its columns read, freed on every way out; t is null when libmdb could
// not read the definition or its columns.
struct Tabella
{
    MdbTableDef *t = nullptr;
    explicit Tabella(MdbCatalogEntry *e) : t(mdb_read_table(e))
    {
        if (t && (t->num_cols > kMassimoColonne || !mdb_read_columns(t) || !t->columns || t->columns->len != t->num_cols)) {
            mdb_free_tabledef(t);
            t = nullptr;
        }
    }
    ~Tabella()
    {
        if (t)
            mdb_free_tabledef(t);
    }
    Tabella(const Tabella &) = delete;
    Tabella &operator=(const Tabella &) = delete;
};

// The whole walk the reader makes of a file, in plain libmdb calls: the catalog, then every
// table's definition, columns and rows. 0 when every step answered, else the step that failed.
int percorriFile(const char *path)
{
    MdbHandle *mdb = mdb_open(path, MDB_NOFLAGS);
    if (!mdb)
        return 2;
    mdb_set_bind_size(mdb, kBindSize);
    int esito = 0;
    if (!mdb_read_catalog(mdb, MDB_ANY) || !mdb->catalog) {
        esito = 3;
    } else {
        std::vector<std::vector<char>> buffers;
        for (unsigned i = 0; i < mdb->num_catalog && esito == 0; ++i) {
            auto *e = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
            if (e->object_type != MDB_TABLE || !mdb_is_user_table(e))
                continue;
            Tabella t(e);
            if (!t.t) {
                esito = 4;
                break;
            }
            buffers.assign(t.t->num_cols, std::vector<char>(kBindSize, 0));
            for (unsigned c = 0; c < t.t->num_cols && esito == 0; ++c)
                if (mdb_bind_column(t.t, int(c + 1), buffers[c].data(), nullptr) < 0)
                    esito = 5;
            mdb_rewind_table(t.t); // answers 0, always
            while (mdb_fetch_row(t.t)) {
            }
        }
    }
    mdb_close(mdb);
    return esito;
}

// libmdb is not made for damaged files: a wrong byte in a table definition sends it past its
// buffers, one in the catalog into an endless loop. So the whole walk is tried first in a child
// process, with a limit on the processor time it may take (a sound file takes a few milliseconds
// a megabyte); only a file the child read to its end is read here. False: the child died, failed
// or ran out of processor time. Throws Error when no child can be had (the walk is never made
// here) or when the child is still at it past the deadline (a file on a stalled drive): it is
// ended and the file refused.
bool leggibileInFiglio(const QString &path, qint64 dimensione)
{
    const QByteArray p = QFile::encodeName(path);
    const qint64 mega = dimensione / (1024 * 1024);
    int limiteMs = g_limiteCpuMs.load();
    if (limiteMs <= 0)
        limiteMs = int(std::min<qint64>(600000, 2000 + mega * 100));
    int scadenzaMs = g_scadenzaMs.load();
    if (scadenzaMs <= 0)
        scadenzaMs = int(std::max<qint64>(limiteMs + 3000, std::min<qint64>(1200000, 5000 + mega * 200)));
    const CheckTrial prova = g_prova.load();

    pid_t figlio = -1;
    if (prova == CheckTrial::NoChild)
        errno = EAGAIN;
    else
        figlio = ::fork();
    if (figlio < 0)
        throw Error(QStringLiteral("Impossibile controllare il file \"%1\": il sistema non consente ora di avviare il "
                                   "controllo. Il file non è stato letto; chiudere qualche programma e riprovare")
                        .arg(path));
    if (figlio == 0) {
        // Only plain calls from here: libmdb's complaints go nowhere, the time limits end the
        // process by their signal, which the thread that forked may have blocked.
        const int nulla = ::open("/dev/null", O_WRONLY);
        if (nulla >= 0) {
            ::dup2(nulla, STDOUT_FILENO);
            ::dup2(nulla, STDERR_FILENO);
        }
        ::signal(SIGPROF, SIG_DFL);
        ::signal(SIGALRM, SIG_DFL);
        sigset_t nessuno;
        sigemptyset(&nessuno);
        ::sigprocmask(SIG_SETMASK, &nessuno, nullptr);
        itimerval t{};
        t.it_value.tv_sec = limiteMs / 1000;
        t.it_value.tv_usec = (limiteMs % 1000) * 1000;
        ::setitimer(ITIMER_PROF, &t, nullptr);
        // Ends by itself too should the parent be gone.
        ::alarm(unsigned(scadenzaMs / 1000 + 5));
        if (prova == CheckTrial::Sleep || prova == CheckTrial::Work) {
            const auto secondi = [] {
                timespec o{};
                ::clock_gettime(CLOCK_MONOTONIC, &o);
                return o.tv_sec;
            };
            const time_t fine = secondi() + 60;
            while (secondi() < fine)
                if (prova == CheckTrial::Sleep) {
                    timespec d{0, 50 * 1000 * 1000};
                    ::nanosleep(&d, nullptr);
                }
            ::_exit(0);
        }
        ::_exit(percorriFile(p.constData()));
    }

    // Waits without blocking the window for good: past a short while the events are let through
    // (the window repaints under its busy cursor, user input stays out); past the deadline the
    // child is ended.
    QElapsedTimer trascorso;
    trascorso.start();
    QCoreApplication *app = QCoreApplication::instance();
    const bool threadPrincipale = app && QThread::currentThread() == app->thread();
    int stato = 0;
    int pausaMs = 1;
    for (;;) {
        const pid_t r = ::waitpid(figlio, &stato, WNOHANG);
        if (r == figlio)
            return WIFEXITED(stato) && WEXITSTATUS(stato) == 0;
        if (r < 0 && errno != EINTR)
            return false;
        if (trascorso.elapsed() >= scadenzaMs) {
            ::kill(figlio, SIGKILL);
            while (::waitpid(figlio, &stato, 0) < 0 && errno == EINTR) {
            }
            throw Error(QStringLiteral("Il controllo del file \"%1\" non è terminato entro il tempo previsto ed è stato "
                                       "interrotto: il file non è stato letto. Se si trova su un'unità lenta o di "
                                       "rete, copiarlo sul disco del computer e riprovare")
                            .arg(path));
        }
        if (threadPrincipale && trascorso.elapsed() >= 200)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(unsigned(pausaMs));
        pausaMs = std::min(pausaMs * 2, 20);
    }
}

template <class T>
T leLittleEndian(const QByteArray &b)
{
    T v{};
    std::memcpy(&v, b.constData(), sizeof(T)); // Jet and every machine we build for are little-endian
    return v;
}

} // namespace

QVariant dateFromJet(double days)
{
    if (!std::isfinite(days) || std::abs(days) > 3.0e6)
        return {};
    const double interi = std::trunc(days);
    // Before the epoch the fraction still counts forward from the start of its day.
    const double frazione = std::abs(days - interi);
    qint64 secondi = qint64(std::llround(frazione * 86400.0));
    qint64 giorni = qint64(interi);
    if (secondi >= 86400) {
        secondi -= 86400;
        ++giorni;
    }
    const QDate d = QDate(1899, 12, 30).addDays(giorni);
    if (secondi == 0)
        return d;
    return QDateTime(d, QTime(0, 0).addSecs(int(secondi)));
}

QVariant decodeFixed(JetType type, const QByteArray &b)
{
    switch (type) {
    case JetType::Byte:
        return b.size() >= 1 ? QVariant(int(quint8(b.at(0)))) : QVariant();
    case JetType::Integer:
        return b.size() >= 2 ? QVariant(int(leLittleEndian<qint16>(b))) : QVariant();
    case JetType::Long:
    case JetType::Complex:
        return b.size() >= 4 ? QVariant(int(leLittleEndian<qint32>(b))) : QVariant();
    case JetType::Money:
        return b.size() >= 8 ? QVariant::fromValue(num::Currency::fromUnits(leLittleEndian<qint64>(b))) : QVariant();
    case JetType::Single:
        return b.size() >= 4 ? QVariant(double(leLittleEndian<float>(b))) : QVariant();
    case JetType::Double:
        return b.size() >= 8 ? QVariant(leLittleEndian<double>(b)) : QVariant();
    case JetType::DateTime:
        return b.size() >= 8 ? dateFromJet(leLittleEndian<double>(b)) : QVariant();
    default:
        return {};
    }
}

Database Database::open(const QString &path)
{
    const QFileInfo fi(path);
    if (!fi.exists())
        throw Error(QStringLiteral("Impossibile trovare il file \"%1\"").arg(path));
    if (!fi.isFile())
        throw Error(QStringLiteral("\"%1\" non è un file").arg(path));
    const Firma f = leggiFirma(path);
    // A file cut short (a copy stopped halfway, a missing volume) ends inside a page.
    if (!f.jet || fi.size() < 2 * f.pagina || fi.size() % f.pagina != 0 || !leggibileInFiglio(path, fi.size()))
        throw Error(danneggiato(path));

    auto h = std::make_shared<Handle>();
    h->path = path;
    const QByteArray p = QFile::encodeName(path);
    h->mdb = mdb_open(p.constData(), MDB_NOFLAGS);
    if (!h->mdb)
        throw Error(danneggiato(path));
    mdb_set_bind_size(h->mdb, kBindSize);
    if (!mdb_read_catalog(h->mdb, MDB_ANY) || !h->mdb->catalog)
        throw Error(danneggiato(path));
    Database d;
    d.m_h = std::move(h);
    return d;
}

bool Database::looksLikeJet(const QString &path) { return leggiFirma(path).jet; }

void Database::setCheckCpuLimit(int milliseconds) { g_limiteCpuMs.store(milliseconds); }

void Database::setCheckDeadline(int milliseconds) { g_scadenzaMs.store(milliseconds); }

void Database::setCheckTrial(CheckTrial trial) { g_prova.store(trial); }

QString Database::path() const { return m_h ? m_h->path : QString(); }

QString Database::format() const
{
    if (!m_h)
        return {};
    return IS_JET3(m_h->mdb) ? QStringLiteral("Jet 3") : QStringLiteral("Jet 4");
}

QStringList Database::tables() const
{
    QStringList out;
    if (!m_h)
        return out;
    MdbHandle *mdb = m_h->mdb;
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto *e = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (e->object_type == MDB_TABLE && mdb_is_user_table(e))
            out << nomeDa(e->object_name);
    }
    return out;
}

std::optional<QString> Database::tableName(const QString &table) const
{
    for (const QString &t : tables())
        if (t.compare(table, Qt::CaseInsensitive) == 0)
            return t;
    return std::nullopt;
}

bool Database::hasTable(const QString &table) const { return tableName(table).has_value(); }

QList<Column> Database::columns(const QString &table) const
{
    MdbCatalogEntry *e = m_h ? voce(m_h->mdb, table) : nullptr;
    if (!e)
        throw Error(QStringLiteral("Tabella non trovata: %1").arg(table));
    Tabella t(e);
    if (!t.t)
        throw Error(danneggiato(m_h->path));
    QList<Column> out;
    for (unsigned i = 0; i < t.t->num_cols; ++i) {
        auto *c = static_cast<MdbColumn *>(g_ptr_array_index(t.t->columns, i));
        out << Column{nomeDa(c->name), c->col_type, tipoLivello(c->col_type), c->col_size};
    }
    return out;
}

bool Database::hasColumn(const QString &table, const QString &column) const
{
    try {
        for (const Column &c : columns(table))
            if (c.name.compare(column, Qt::CaseInsensitive) == 0)
                return true;
    } catch (const Error &) {
    }
    return false;
}

void Database::forEachRow(const QString &table, const std::function<bool(const db::Row &)> &callback) const
{
    MdbCatalogEntry *e = m_h ? voce(m_h->mdb, table) : nullptr;
    if (!e)
        throw Error(QStringLiteral("Tabella non trovata: %1").arg(table));
    MdbHandle *mdb = m_h->mdb;
    Tabella t(e);
    if (!t.t)
        throw Error(danneggiato(m_h->path));

    const unsigned n = t.t->num_cols;
    const qint64 pagina = mdb->fmt ? qint64(mdb->fmt->pg_size) : 0;
    auto names = std::make_shared<QStringList>();
    std::vector<std::vector<char>> buffers(n);
    std::vector<MdbColumn *> cols(n);
    for (unsigned i = 0; i < n; ++i) {
        cols[i] = static_cast<MdbColumn *>(g_ptr_array_index(t.t->columns, i));
        names->append(nomeDa(cols[i]->name));
        // Texts come through libmdb's conversion (code page or compressed Unicode to UTF-8); the
        // rest is decoded from its bytes.
        if (conTesto(cols[i]->col_type)) {
            buffers[i].assign(kBindSize, 0);
            if (mdb_bind_column(t.t, int(i + 1), buffers[i].data(), nullptr) < 0)
                throw Error(danneggiato(m_h->path));
        }
    }

    mdb_rewind_table(t.t); // answers 0, always
    while (mdb_fetch_row(t.t)) {
        QVariantList values;
        values.reserve(int(n));
        for (unsigned i = 0; i < n; ++i) {
            MdbColumn *c = cols[i];
            const int len = c->cur_value_len;
            if (c->col_type == MDB_BOOL) {
                // Stored in the row's null mask: a set bit (no "null") is True.
                values << QVariant(len == 0);
                continue;
            }
            if (len <= 0 || c->col_type == MDB_OLE) {
                values << QVariant();
                continue;
            }
            if (conTesto(c->col_type)) {
                const QString s = QString::fromUtf8(buffers[i].data(), qsizetype(::strnlen(buffers[i].data(), kBindSize)));
                if (c->col_type == MDB_NUMERIC) {
                    bool ok = false;
                    const double d = QLocale::c().toDouble(s, &ok);
                    values << (ok ? QVariant(d) : QVariant());
                } else {
                    values << QVariant(s);
                }
                continue;
            }
            // A value that would lie outside the page read is a damaged row.
            if (c->cur_value_start < 0 || qint64(c->cur_value_start) + len > std::min<qint64>(pagina, sizeof mdb->pg_buf))
                throw Error(danneggiato(m_h->path));
            const QByteArray raw(reinterpret_cast<const char *>(mdb->pg_buf) + c->cur_value_start, len);
            if (c->col_type == MDB_BINARY)
                values << QVariant(raw);
            else
                values << decodeFixed(JetType(c->col_type), raw);
        }
        if (!callback(db::Row(names, std::move(values))))
            break;
    }
}

db::Rows Database::rows(const QString &table) const
{
    db::Rows out;
    forEachRow(table, [&](const db::Row &r) {
        out << r;
        return true;
    });
    return out;
}

} // namespace jet
