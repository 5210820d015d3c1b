#define SQLITE_HAS_CODEC 1
#include "foundation/db/Database.h"

#include "foundation/files/WholeFile.h"


#include <sqlite3.h>

// The one-block digest calls: PBKDF2 below hashes the HMAC pads once, not at every round.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <functional>
#include <iterator>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <vector>

namespace db {

namespace {

QString lastError(sqlite3 *h)
{
    return h ? QString::fromUtf8(sqlite3_errmsg(h)) : QStringLiteral("database non aperto");
}

bool isIdentifierWord(const QString &s)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(s).hasMatch();
}

QString schemaPrefix(const QString &schema)
{
    if (schema.isEmpty())
        return {};
    if (!isIdentifierWord(schema))
        throw Error(QStringLiteral("Nome di database non valido: %1").arg(schema));
    return schema + '.';
}

int compareNoCase(void *, int n1, const void *s1, int n2, const void *s2)
{
    const QStringView a(static_cast<const char16_t *>(s1), n1 / 2);
    const QStringView b(static_cast<const char16_t *>(s2), n2 / 2);
    return a.compare(b, Qt::CaseInsensitive);
}

// Our own collations, on every connection: queries may name them, the schema never does (a file
// must stay readable by any tool).
bool registerCollations(sqlite3 *h)
{
    return sqlite3_create_collation_v2(h, kCollazioneSenzaMaiuscole, SQLITE_UTF16, nullptr, &compareNoCase, nullptr)
        == SQLITE_OK;
}

} // namespace

// ---- column kinds -------------------------------------------------------------------------

QString declaredType(ColumnType type, int size)
{
    switch (type) {
    case ColumnType::YesNo: return QStringLiteral("YESNO");
    case ColumnType::Byte: return QStringLiteral("BYTE");
    case ColumnType::Integer: return QStringLiteral("SMALLINT");
    case ColumnType::Long: return QStringLiteral("LONG");
    case ColumnType::Currency: return QStringLiteral("CURRENCY");
    case ColumnType::Single: return QStringLiteral("SINGLE");
    case ColumnType::Double: return QStringLiteral("DOUBLE");
    case ColumnType::Date: return QStringLiteral("DATETIME");
    case ColumnType::Text: return size > 0 ? QStringLiteral("TEXT(%1)").arg(size) : QStringLiteral("TEXT(255)");
    case ColumnType::Memo: return QStringLiteral("MEMO");
    case ColumnType::Float: return QStringLiteral("FLOAT");
    }
    throw Error(QStringLiteral("Tipo di campo sconosciuto: %1").arg(int(type)));
}

std::optional<ColumnType> columnTypeFromDeclared(const QString &declared)
{
    const QString d = declared.trimmed().toUpper();
    if (d == "YESNO") return ColumnType::YesNo;
    if (d == "BYTE") return ColumnType::Byte;
    if (d == "SMALLINT") return ColumnType::Integer;
    if (d == "LONG" || d == "INTEGER") return ColumnType::Long;
    if (d == "CURRENCY") return ColumnType::Currency;
    if (d == "SINGLE") return ColumnType::Single;
    if (d == "DOUBLE") return ColumnType::Double;
    if (d == "DATETIME") return ColumnType::Date;
    if (d.startsWith("TEXT")) return ColumnType::Text;
    if (d == "MEMO") return ColumnType::Memo;
    if (d == "FLOAT") return ColumnType::Float;
    return std::nullopt;
}

Error::Error(const QString &message, int code, const QString &detail)
    : std::runtime_error(message.toStdString()), m_message(message), m_code(code), m_detail(detail)
{
}

QString engineErrorSentence(int code)
{
    switch (code & 0xff) {
    case SQLITE_FULL: return QStringLiteral("Spazio su disco esaurito: l'operazione sui dati non è stata eseguita");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("I dati sono in uso da un'altra postazione o da un altro programma: riprovare più tardi");
    case SQLITE_READONLY: return QStringLiteral("I dati sono di sola lettura: la modifica non è stata salvata");
    case SQLITE_IOERR: return QStringLiteral("Errore di lettura o scrittura sul disco dei dati");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return QStringLiteral("Il file dei dati è danneggiato o non è un archivio valido");
    case SQLITE_CANTOPEN: return QStringLiteral("Impossibile aprire il file dei dati");
    case SQLITE_PERM:
    case SQLITE_AUTH: return QStringLiteral("Accesso ai dati negato");
    case SQLITE_NOMEM: return QStringLiteral("Memoria insufficiente per l'operazione sui dati");
    case SQLITE_INTERRUPT:
    case SQLITE_ABORT: return QStringLiteral("L'operazione sui dati è stata interrotta");
    case SQLITE_CONSTRAINT: return QStringLiteral("Il dato non può essere salvato: è già presente o è incompleto");
    case SQLITE_TOOBIG: return QStringLiteral("Il dato è troppo grande per essere salvato");
    case SQLITE_MISMATCH:
    case SQLITE_RANGE: return QStringLiteral("Il dato non è del tipo previsto");
    case SQLITE_ERROR:
        return QStringLiteral("I dati non hanno la forma attesa da questa versione del programma");
    default: return QStringLiteral("Errore nell'accesso ai dati");
    }
}

namespace {

// An engine failure as the user reads it: our sentence alone; the engine's own (English) text
// and the statement go to the detail, for the log.
Error engineError(int rc, const QString &engineText, const QString &what)
{
    return Error(engineErrorSentence(rc), rc & 0xff, what + QStringLiteral(": ") + engineText);
}


// The integer kinds a value may come in: stored and written as integers.
bool tipoIntero(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

} // namespace

// ---- storage forms ------------------------------------------------------------------------

QString dateToStorage(const QDate &d)
{
    int y = 0, m = 0, g = 0;
    d.getDate(&y, &m, &g);
    if (!d.isValid() || y < 1 || y > 9999)
        return d.toString(QStringLiteral("yyyy-MM-dd"));
    // Written digit by digit: the form the format gives, without parsing the format each time.
    const char16_t testo[10] = {char16_t(u'0' + y / 1000), char16_t(u'0' + y / 100 % 10), char16_t(u'0' + y / 10 % 10),
                                char16_t(u'0' + y % 10), u'-', char16_t(u'0' + m / 10), char16_t(u'0' + m % 10), u'-',
                                char16_t(u'0' + g / 10), char16_t(u'0' + g % 10)};
    return QString(reinterpret_cast<const QChar *>(testo), 10);
}

QString dateTimeToStorage(const QDateTime &dt)
{
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QVariant toStorage(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool() ? -1 : 0;
    case QMetaType::QDate: return dateToStorage(value.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (dt.time() == QTime(0, 0))
            return dateToStorage(dt.date());
        return dateTimeToStorage(dt);
    }
    default: break;
    }
    if (value.metaType() == QMetaType::fromType<num::Currency>())
        return value.value<num::Currency>().toDouble();
    return value;
}

num::Currency toCurrency(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<num::Currency>())
        return value.value<num::Currency>();
    if (!value.isValid() || value.isNull())
        return {};
    return num::Currency::fromDouble(value.toDouble());
}

QString quoteIdentifier(const QString &name)
{
    QString n = name;
    n.replace('"', QStringLiteral("\"\""));
    return '"' + n + '"';
}

QString sqlLiteral(const QVariant &value)
{
    const QVariant v = toStorage(value);
    if (!v.isValid() || v.isNull())
        return QStringLiteral("NULL");
    if (tipoIntero(v.typeId()))
        return QString::number(v.toLongLong());
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(v.toDouble(), 'g', 17);
    default: {
        QString s = v.toString();
        s.replace('\'', QStringLiteral("''"));
        return '\'' + s + '\'';
    }
    }
}

// ---- connection ---------------------------------------------------------------------------

// A file attached to a connection, as it was attached: what a connection opened again attaches anew.
struct Attached
{
    QString schema;
    QString path;
    QByteArray key;
};

class Connection
{
public:
    sqlite3 *h = nullptr;
    QString path;
    bool keyed = false;
    int depth = 0;
    int savepointSerial = 0;
    // How the file was opened, so that a connection the engine cannot bring out of a transaction
    // can be opened again (which undoes it). The key is wiped with the connection.
    int flags = 0;
    std::vector<char> key;
    std::vector<Attached> attached;
    // A statement is waiting for a lock held elsewhere, and the observer was told.
    bool waitTold = false;

    // Prepared statements kept for their next use, by their text: a statement run again (the
    // inserts of a long loop, the savepoints of every transaction) is not compiled again. They
    // are kept reset and without bindings; a change of schema makes the engine compile them anew.
    std::unordered_map<QString, sqlite3_stmt *> preparate;

    ~Connection()
    {
        closeHandle();
        OPENSSL_cleanse(key.data(), key.size());
        for (Attached &a : attached)
            OPENSSL_cleanse(a.key.data(), size_t(a.key.size()));
    }

    // Every statement finalized first: a handle closed with a statement left becomes a zombie
    // that keeps its locks.
    void closeHandle()
    {
        for (const auto &[sql, st] : preparate)
            sqlite3_finalize(st);
        preparate.clear();
        if (h)
            sqlite3_close_v2(h);
        h = nullptr;
    }

    void check(int rc, const QString &what) const
    {
        if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
            throw engineError(rc, lastError(h), what);
    }
};

namespace {

std::function<void(bool)> &observerSlot()
{
    static std::function<void(bool)> o;
    return o;
}

// How long a statement waits for a lock held elsewhere before it fails.
constexpr int kBusyTimeoutMs = 5000;
// A wait shorter than this passes unseen: the observer hears only of the ones a user would notice.
constexpr int kWaitToldAfterMs = 100;

// The engine's own waits for a lock (those of its busy timeout), telling the observer once the
// wait has lasted a moment.
int waitForLock(void *p, int count)
{
    static const int delays[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    static const int totals[] = {0, 1, 3, 8, 18, 33, 53, 78, 103, 128, 178, 228};
    constexpr int n = int(std::size(delays));
    int delay = 0, prior = 0;
    if (count < n) {
        delay = delays[count];
        prior = totals[count];
    } else {
        delay = delays[n - 1];
        prior = totals[n - 1] + delay * (count - (n - 1));
    }
    if (prior + delay > kBusyTimeoutMs) {
        delay = kBusyTimeoutMs - prior;
        if (delay <= 0)
            return 0;
    }
    auto *c = static_cast<Connection *>(p);
    if (prior >= kWaitToldAfterMs && !c->waitTold) {
        c->waitTold = true;
        if (const auto &o = observerSlot())
            o(true);
    }
    sqlite3_sleep(delay);
    return 1;
}

void endWait(Connection &c)
{
    if (!c.waitTold)
        return;
    c.waitTold = false;
    if (const auto &o = observerSlot())
        o(false);
}

// Only the statements that run again and again are kept: queries, changes of rows, savepoints
// (never a pragma, an attach with its key or a change of schema).
bool daConservare(const QString &sql)
{
    static const QRegularExpression parola(QStringLiteral("^\\s*(SELECT|INSERT|UPDATE|DELETE|SAVEPOINT|RELEASE|WITH)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    return parola.match(sql).hasMatch();
}

constexpr size_t kMassimoPreparate = 200;

// A statement of the connection's cache, or one prepared now; back in the cache, reset and its
// bindings cleared, at the end of its use.
struct Statement
{
    Connection &c;
    QString sql;
    sqlite3_stmt *s = nullptr;
    bool conservare = false;

    Statement(Connection &conn, const QString &testo) : c(conn), sql(testo)
    {
        if (auto it = c.preparate.find(sql); it != c.preparate.end()) {
            s = it->second;
            c.preparate.erase(it); // in use: a nested use of the same text prepares its own
            conservare = true;
            return;
        }
        const QByteArray q = sql.toUtf8();
        c.check(sqlite3_prepare_v2(c.h, q.constData(), int(q.size()), &s, nullptr), sql);
        conservare = s && daConservare(sql);
    }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    ~Statement()
    {
        endWait(c);
        if (!s)
            return;
        if (conservare) {
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
            if (c.preparate.size() >= kMassimoPreparate) {
                for (const auto &[testo, st] : c.preparate)
                    sqlite3_finalize(st);
                c.preparate.clear();
            }
            if (c.preparate.emplace(sql, s).second)
                return;
        }
        sqlite3_finalize(s);
    }
};

int bindStored(sqlite3_stmt *st, int idx, const QVariant &v);

void bindAll(Connection &c, sqlite3_stmt *st, const QVariantList &params)
{
    const int expected = sqlite3_bind_parameter_count(st);
    if (expected != params.size())
        throw Error(QStringLiteral("Parametri: attesi %1, forniti %2").arg(expected).arg(params.size()));
    for (int i = 0; i < params.size(); ++i) {
        const QVariant &p = params.at(i);
        const int idx = i + 1;
        int rc;
        // The kinds most rows carry, bound as toStorage would leave them, without a copy.
        switch (p.typeId()) {
        case QMetaType::UnknownType: rc = sqlite3_bind_null(st, idx); break;
        case QMetaType::Double: rc = sqlite3_bind_double(st, idx, *static_cast<const double *>(p.constData())); break;
        case QMetaType::Int: rc = sqlite3_bind_int64(st, idx, *static_cast<const int *>(p.constData())); break;
        case QMetaType::LongLong: rc = sqlite3_bind_int64(st, idx, *static_cast<const qlonglong *>(p.constData())); break;
        case QMetaType::Bool: rc = sqlite3_bind_int64(st, idx, *static_cast<const bool *>(p.constData()) ? -1 : 0); break;
        default: rc = bindStored(st, idx, toStorage(p)); break;
        }
        if (rc != SQLITE_OK) // the text only for a failure
            c.check(rc, QStringLiteral("Parametro %1").arg(idx));
    }
}

// One value in its stored form.
int bindStored(sqlite3_stmt *st, int idx, const QVariant &v)
{
    int rc;
    if (!v.isValid() || v.isNull()) {
        rc = sqlite3_bind_null(st, idx);
    } else if (tipoIntero(v.typeId())) {
        rc = sqlite3_bind_int64(st, idx, v.toLongLong());
    } else {
        switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(st, idx, v.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            rc = sqlite3_bind_blob(st, idx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray u = v.toString().toUtf8();
            rc = sqlite3_bind_text(st, idx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    return rc;
}

// A valid date written exactly as yyyy-MM-dd; nothing for any other text.
std::optional<QDate> dataIso(const QString &s)
{
    const QChar *c = s.constData();
    auto cifre = [c](int da, int n) {
        int v = 0;
        for (int i = da; i < da + n; ++i) {
            const char16_t x = c[i].unicode();
            if (x < u'0' || x > u'9')
                return -1;
            v = v * 10 + (x - u'0');
        }
        return v;
    };
    if (s.size() != 10 || c[4] != u'-' || c[7] != u'-')
        return std::nullopt;
    const int anno = cifre(0, 4), mese = cifre(5, 2), giorno = cifre(8, 2);
    if (anno < 0 || mese < 0 || giorno < 0)
        return std::nullopt;
    const QDate d(anno, mese, giorno);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

std::optional<ColumnType> declaredKind(sqlite3_stmt *st, int col)
{
    const char *decl = sqlite3_column_decltype(st, col);
    return decl ? columnTypeFromDeclared(QString::fromUtf8(decl)) : std::nullopt;
}

// A value of the current row; `kind` is declaredKind of its column, the same for every row.
QVariant readValue(sqlite3_stmt *st, int col, const std::optional<ColumnType> &kind)
{
    const int t = sqlite3_column_type(st, col);
    if (t == SQLITE_NULL)
        return {};
    QVariant raw;
    switch (t) {
    case SQLITE_INTEGER: raw = QVariant::fromValue<qlonglong>(sqlite3_column_int64(st, col)); break;
    case SQLITE_FLOAT: raw = sqlite3_column_double(st, col); break;
    case SQLITE_BLOB:
        raw = QByteArray(static_cast<const char *>(sqlite3_column_blob(st, col)), sqlite3_column_bytes(st, col));
        break;
    default:
        raw = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, col)),
                                sqlite3_column_bytes(st, col));
    }
    if (!kind)
        return raw;
    switch (*kind) {
    case ColumnType::YesNo:
        // A text is left for the caller to judge, as the numeric kinds leave it.
        return t == SQLITE_TEXT ? raw : QVariant(raw.toLongLong() != 0);
    case ColumnType::Byte:
    case ColumnType::Integer:
    case ColumnType::Long: {
        if (t == SQLITE_TEXT)
            return raw;
        // A whole number beyond 32 bits is kept whole, never wrapped round into another one.
        const qlonglong n = raw.toLongLong();
        return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max() ? QVariant(int(n)) : QVariant(n);
    }
    case ColumnType::Currency:
        return t == SQLITE_TEXT ? raw : QVariant::fromValue(num::Currency::fromDouble(raw.toDouble()));
    case ColumnType::Single:
        return t == SQLITE_TEXT ? raw : QVariant(num::asSingle(raw.toDouble()));
    case ColumnType::Double:
    case ColumnType::Float:
        return t == SQLITE_TEXT ? raw : QVariant(raw.toDouble());
    case ColumnType::Date: {
        const QString s = raw.toString();
        if (s.size() == 10) {
            // "yyyy-MM-dd", the form every date is stored in, read by hand: the format parser
            // was most of the time of a load of dated rows.
            if (const std::optional<QDate> d = dataIso(s))
                return *d;
            const QDate d = QDate::fromString(s, QStringLiteral("yyyy-MM-dd"));
            if (d.isValid())
                return d;
        }
        const QDateTime dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return dt.isValid() ? QVariant(dt) : raw;
    }
    case ColumnType::Text:
    case ColumnType::Memo:
        return raw.toString();
    }
    return raw;
}

} // namespace

// ---- rows ---------------------------------------------------------------------------------

Row::Row(std::shared_ptr<const QStringList> names, QVariantList values)
    : m_names(std::move(names)), m_values(std::move(values))
{
}

Row::Row(std::shared_ptr<const QStringList> names, std::shared_ptr<const QHash<QString, int>> positions,
         QVariantList values)
    : m_names(std::move(names)), m_positions(std::move(positions)), m_values(std::move(values))
{
}

int Row::indexOf(const QString &name) const
{
    if (!m_names)
        return -1;
    // The name as the query spells it: found without a walk over every column.
    if (m_positions)
        if (const auto it = m_positions->constFind(name); it != m_positions->constEnd())
            return it.value();
    for (int i = 0; i < m_names->size(); ++i)
        if (m_names->at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool Row::has(const QString &name) const { return indexOf(name) >= 0; }

const QVariant &Row::value(const QString &name) const
{
    const int i = indexOf(name);
    if (i < 0)
        throw Error(QStringLiteral("Campo non trovato: %1").arg(name));
    return m_values.at(i);
}

// ---- database -----------------------------------------------------------------------------

Connection &Database::conn() const
{
    if (!m_conn)
        throw Error(QStringLiteral("Il database non è aperto"));
    return *m_conn;
}

Database Database::openMemory()
{
    auto c = std::make_shared<Connection>();
    c->path = QStringLiteral(":memory:");
    if (sqlite3_open_v2(":memory:", &c->h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK
        || !registerCollations(c->h))
        throw Error(QStringLiteral("Impossibile creare il database di lavoro in memoria"));
    return Database(c);
}

namespace {

// The engine's key derivation of a new file (those of the creation pragmas below): PBKDF2 with
// HMAC-SHA1, 64,000 rounds, a 16-byte salt, a 32-byte key.
constexpr int kRoundsKdf = 64000;
constexpr int kSaltSize = 16;
constexpr int kKeySize = 32;

void wipe(std::vector<char> *v)
{
    OPENSSL_cleanse(v->data(), v->size());
    delete v;
}

// PBKDF2 with HMAC-SHA1 (RFC 8018), the key as the engine derives it. The inner and outer pads
// are hashed once and their states copied at each round: a third of the work of the generic call.
void pbkdf2Sha1(const unsigned char *password, size_t passwordSize, const unsigned char *salt, size_t saltSize,
                int rounds, unsigned char *out, size_t outSize)
{
    unsigned char k[SHA_CBLOCK] = {};
    if (passwordSize > SHA_CBLOCK)
        SHA1(password, passwordSize, k);
    else
        std::memcpy(k, password, passwordSize);
    unsigned char pad[SHA_CBLOCK];
    SHA_CTX inner, outer, c;
    for (int i = 0; i < SHA_CBLOCK; ++i)
        pad[i] = k[i] ^ 0x36;
    SHA1_Init(&inner);
    SHA1_Update(&inner, pad, SHA_CBLOCK);
    for (int i = 0; i < SHA_CBLOCK; ++i)
        pad[i] = k[i] ^ 0x5c;
    SHA1_Init(&outer);
    SHA1_Update(&outer, pad, SHA_CBLOCK);
    unsigned char u[SHA_DIGEST_LENGTH], t[SHA_DIGEST_LENGTH];
    for (std::uint32_t block = 1; outSize > 0; ++block) {
        const unsigned char number[4] = {static_cast<unsigned char>(block >> 24), static_cast<unsigned char>(block >> 16),
                                         static_cast<unsigned char>(block >> 8), static_cast<unsigned char>(block)};
        c = inner;
        SHA1_Update(&c, salt, saltSize);
        SHA1_Update(&c, number, sizeof number);
        SHA1_Final(u, &c);
        c = outer;
        SHA1_Update(&c, u, sizeof u);
        SHA1_Final(u, &c);
        std::memcpy(t, u, sizeof t);
        for (int r = 1; r < rounds; ++r) {
            c = inner;
            SHA1_Update(&c, u, sizeof u);
            SHA1_Final(u, &c);
            c = outer;
            SHA1_Update(&c, u, sizeof u);
            SHA1_Final(u, &c);
            for (size_t i = 0; i < sizeof t; ++i)
                t[i] ^= u[i];
        }
        const size_t n = std::min(outSize, sizeof t);
        std::memcpy(out, t, n);
        out += n;
        outSize -= n;
    }
    OPENSSL_cleanse(k, sizeof k);
    OPENSSL_cleanse(pad, sizeof pad);
    OPENSSL_cleanse(u, sizeof u);
    OPENSSL_cleanse(t, sizeof t);
    OPENSSL_cleanse(&inner, sizeof inner);
    OPENSSL_cleanse(&outer, sizeof outer);
    OPENSSL_cleanse(&c, sizeof c);
}

} // namespace

DerivedKey DerivedKey::forNewFile(const QString &password)
{
    if (password.isEmpty())
        throw Error(QStringLiteral("Impossibile preparare la chiave dell'archivio: manca la password"));
    unsigned char material[kKeySize + kSaltSize];
    unsigned char *const derived = material;
    unsigned char *const salt = material + kKeySize;
    QByteArray p = password.toUtf8();
    const bool ok = RAND_bytes(salt, kSaltSize) == 1;
    if (ok)
        pbkdf2Sha1(reinterpret_cast<const unsigned char *>(p.constData()), size_t(p.size()), salt, kSaltSize, kRoundsKdf,
                   derived, kKeySize);
    OPENSSL_cleanse(p.data(), size_t(p.size()));
    if (!ok) {
        OPENSSL_cleanse(material, sizeof material);
        throw Error(QStringLiteral("Impossibile preparare la chiave dell'archivio"));
    }
    // x'<key><salt>' in hex: the engine takes the key as it is and the salt for the new file.
    static const char cifre[] = "0123456789ABCDEF";
    auto *grezza = new std::vector<char>();
    grezza->reserve(3 + 2 * sizeof material);
    grezza->push_back('x');
    grezza->push_back('\'');
    for (unsigned char b : material) {
        grezza->push_back(cifre[b >> 4]);
        grezza->push_back(cifre[b & 0xF]);
    }
    grezza->push_back('\'');
    OPENSSL_cleanse(material, sizeof material);
    DerivedKey k;
    k.m_chiaveGrezza = std::shared_ptr<const std::vector<char>>(grezza, [](const std::vector<char> *v) { wipe(const_cast<std::vector<char> *>(v)); });
    return k;
}

Database Database::openWithKey(const QString &path, const DerivedKey &key, OpenMode mode, Keying keying)
{
    if (!key.m_chiaveGrezza)
        throw Error(QStringLiteral("Impossibile aprire l'archivio \"%1\": manca la password dell'archivio").arg(path));
    return openKeyed(path, key.m_chiaveGrezza->data(), int(key.m_chiaveGrezza->size()), mode, keying);
}

Database Database::open(const QString &path, const QString &key, OpenMode mode, Keying keying)
{
    QByteArray k = key.toUtf8();
    try {
        Database db = openKeyed(path, k.constData(), int(k.size()), mode, keying);
        OPENSSL_cleanse(k.data(), size_t(k.size()));
        return db;
    } catch (...) {
        OPENSSL_cleanse(k.data(), size_t(k.size()));
        throw;
    }
}

Database Database::openKeyed(const QString &path, const char *key, int keySize, OpenMode mode, Keying keying)
{
    const QFileInfo fi(path);
    const bool existed = fi.exists();
    if (!existed && mode != OpenMode::Create)
        throw Error(QStringLiteral("Impossibile trovare il file \"%1\"").arg(path));
    if (existed && !fi.isFile())
        throw Error(QStringLiteral("\"%1\" non è un file").arg(path));
    if (keying == Keying::KeyRequired && keySize == 0)
        throw Error(QStringLiteral("Impossibile aprire l'archivio \"%1\": manca la password dell'archivio").arg(path));

    // A new database holds the users' cases: private from its first byte. SQLite gives its
    // journal the rights of the database file.
    if (!existed && mode == OpenMode::Create) {
        QString motivo;
        if (!files::createPrivateFile(path, &motivo))
            throw Error(QStringLiteral("Impossibile creare l'archivio \"%1\": %2").arg(path, motivo));
    }

    bool inUso = false;
    QString danno; // the engine's words when the key was right and the file is damaged
    auto tryOpen = [&](bool withKey) -> std::shared_ptr<Connection> {
        auto c = std::make_shared<Connection>();
        c->path = path;
        int flags = mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
        if (mode == OpenMode::Create)
            flags |= SQLITE_OPEN_CREATE;
        const QByteArray p = path.toUtf8();
        if (sqlite3_open_v2(p.constData(), &c->h, flags, nullptr) != SQLITE_OK)
            return nullptr;
        c->flags = flags & ~SQLITE_OPEN_CREATE;
        sqlite3_busy_handler(c->h, &waitForLock, c.get());
        if (!registerCollations(c->h))
            return nullptr;
        if (withKey) {
            if (sqlite3_key(c->h, key, keySize) != SQLITE_OK)
                return nullptr;
            c->keyed = true;
            c->key.assign(key, key + keySize);
            if (!existed) {
                // Explicit parameters (those of SQLCipher 3), so later versions can read the file.
                static_assert(kRoundsKdf == 64000 && kKeySize == 32 && kSaltSize == 16);
                sqlite3_exec(c->h, "PRAGMA cipher_page_size = 1024; PRAGMA kdf_iter = 64000;", nullptr, nullptr, nullptr);
            }
        }
        // Reading the schema is what proves the key: a wrong one answers "not a database".
        const int rc = sqlite3_exec(c->h, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
        endWait(*c);
        if (rc != SQLITE_OK) {
            inUso = inUso || (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
            if ((rc & 0xff) == SQLITE_CORRUPT && danno.isEmpty())
                danno = lastError(c->h);
            return nullptr;
        }
        return c;
    };

    std::shared_ptr<Connection> c = tryOpen(keySize > 0);
    // A file held by another writer proves nothing about the key: no second wait.
    if (!c && keySize > 0 && existed && !inUso && keying == Keying::PlainAllowed)
        c = tryOpen(false);
    if (!c && inUso)
        throw Error(QStringLiteral("L'archivio \"%1\" è bloccato da un'altra postazione o da un altro programma: "
                                   "riprovare più tardi")
                        .arg(path),
                    SQLITE_BUSY);
    // A key that is wrong reads as "not a database"; past a right one the damage is the file's.
    if (!c && !danno.isEmpty())
        throw Error(engineErrorSentence(SQLITE_CORRUPT), SQLITE_CORRUPT, path + QStringLiteral(": ") + danno);
    if (!c) {
        if (!existed) {
            QFile::remove(path);
            throw Error(QStringLiteral("Impossibile creare l'archivio \"%1\": la cartella non esiste "
                                       "oppure non è scrivibile")
                            .arg(path));
        }
        throw Error(QStringLiteral("Impossibile aprire l'archivio \"%1\": il file non è un archivio valido "
                                   "oppure la password non è corretta")
                        .arg(path));
    }
    Database db(c);
    db.exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
    return db;
}

QString Database::path() const { return m_conn ? m_conn->path : QString(); }
bool Database::isKeyed() const { return m_conn && m_conn->keyed; }

std::uint32_t Database::applicationId() const
{
    return static_cast<std::uint32_t>(scalar(QStringLiteral("PRAGMA application_id")).toLongLong());
}

void Database::setApplicationId(std::uint32_t id) const
{
    // A pragma takes no parameter; the number is ours, never outside input. SQLite keeps it as
    // a signed 32-bit value.
    exec(QStringLiteral("PRAGMA application_id = %1").arg(static_cast<std::int32_t>(id)));
}
void Database::close() { m_conn.reset(); }

int Database::exec(const QString &sql, const QVariantList &params) const
{
    Connection &c = conn();
    Statement st(c, sql);
    if (!st.s)
        return 0;
    bindAll(c, st.s, params);
    int rc;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
    }
    c.check(rc, sql);
    return sqlite3_changes(c.h);
}

void Database::execScript(const QString &sql) const
{
    Connection &c = conn();
    char *err = nullptr;
    const QByteArray q = sql.toUtf8();
    const int rc = sqlite3_exec(c.h, q.constData(), nullptr, nullptr, &err);
    endWait(c);
    if (rc != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : "errore");
        sqlite3_free(err);
        throw engineError(sqlite3_errcode(c.h), msg, sql.left(200));
    }
}

Rows Database::query(const QString &sql, const QVariantList &params) const
{
    Connection &c = conn();
    Statement st(c, sql);
    Rows rows;
    if (!st.s)
        return rows;
    bindAll(c, st.s, params);
    // The columns are read at the first row: a kept statement is compiled again by its first
    // step when the schema changed, and "SELECT *" may then have other columns.
    int n = 0;
    std::shared_ptr<QStringList> names;
    std::shared_ptr<QHash<QString, int>> positions;
    std::vector<std::optional<ColumnType>> kinds;
    int rc;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
        if (!names) {
            n = sqlite3_column_count(st.s);
            names = std::make_shared<QStringList>();
            kinds.reserve(size_t(n));
            for (int i = 0; i < n; ++i) {
                names->append(QString::fromUtf8(sqlite3_column_name(st.s, i)));
                kinds.push_back(declaredKind(st.s, i));
            }
            positions = std::make_shared<QHash<QString, int>>();
            QSet<QString> minuscole;
            for (int i = 0; i < n; ++i) {
                positions->insert(names->at(i), i);
                minuscole.insert(names->at(i).toCaseFolded());
            }
            if (minuscole.size() != n) // two names alike but for case: the walk finds the first
                positions.reset();
        }
        QVariantList values;
        values.reserve(n);
        for (int i = 0; i < n; ++i)
            values.append(readValue(st.s, i, kinds[size_t(i)]));
        rows.append(Row(names, positions, std::move(values)));
    }
    c.check(rc, sql);
    return rows;
}

std::optional<Row> Database::queryOne(const QString &sql, const QVariantList &params) const
{
    Rows r = query(sql, params);
    if (r.isEmpty())
        return std::nullopt;
    return r.first();
}

QVariant Database::scalar(const QString &sql, const QVariantList &params) const
{
    const std::optional<Row> r = queryOne(sql, params);
    if (!r || r->size() == 0)
        return {};
    return r->at(0);
}

qint64 Database::lastInsertRowId() const { return sqlite3_last_insert_rowid(conn().h); }

void Database::begin() const
{
    Connection &c = conn();
    // Counted only once the savepoint exists, so a failed begin leaves the levels as they were.
    exec(QStringLiteral("SAVEPOINT velsor_%1").arg(c.savepointSerial + 1));
    ++c.savepointSerial;
    ++c.depth;
}

void Database::commit() const
{
    Connection &c = conn();
    if (c.depth == 0)
        throw Error(QStringLiteral("Conferma senza una transazione aperta"));
    // Some failures (a full disk, an I/O error, OR ROLLBACK) make the engine undo the whole
    // transaction itself: committing then would report as saved what is gone. The level stays
    // open for the caller's rollback.
    if (sqlite3_get_autocommit(c.h))
        throw Error(QStringLiteral("La transazione è stata annullata dal database: nessuna modifica è stata salvata"));
    // A release of the outermost level that fails (the file held by another reader) leaves the
    // transaction open as it was: the caller may try the commit again or roll back.
    exec(QStringLiteral("RELEASE velsor_%1").arg(c.savepointSerial));
    --c.depth;
    --c.savepointSerial;
    // The last level released and the engine still in a transaction: nothing of it is on disk,
    // and what followed would nest in a transaction that never ends.
    if (c.depth == 0 && c.h && !sqlite3_get_autocommit(c.h)) {
        abandonTransaction(c);
        throw Error(QStringLiteral("La transazione non è stata conclusa dal database: nessuna modifica è stata salvata"),
                    SQLITE_BUSY);
    }
}

void Database::rollback() const
{
    Connection &c = conn();
    if (c.depth == 0)
        throw Error(QStringLiteral("Annullamento senza una transazione aperta"));
    // Counted closed first: whatever the engine answers, the levels never outlive the transaction.
    const QString name = QStringLiteral("velsor_%1").arg(c.savepointSerial);
    --c.depth;
    --c.savepointSerial;
    // Already undone by the engine: only the level is closed, so the count stays true.
    if (!c.h || sqlite3_get_autocommit(c.h))
        return;
    if (c.depth == 0) {
        abandonTransaction(c);
        return;
    }
    try {
        exec(QStringLiteral("ROLLBACK TO ") + name);
        exec(QStringLiteral("RELEASE ") + name);
    } catch (const Error &) {
        // An inner level the engine cannot undo: the whole transaction goes, which the outer
        // levels' commit then refuses.
        abandonTransaction(c);
    }
}

// The whole transaction undone by a plain ROLLBACK, which also gives up the file's locks; a
// connection the engine keeps in its transaction is closed and opened again, which undoes it.
void Database::abandonTransaction(Connection &c) const
{
    if (!c.h || sqlite3_get_autocommit(c.h))
        return;
    try {
        exec(QStringLiteral("ROLLBACK"));
    } catch (const Error &) {
    }
    if (!c.h || sqlite3_get_autocommit(c.h))
        return;
    reopen(c);
}

void Database::reopen(Connection &c) const
{
    c.closeHandle();
    c.waitTold = false;
    if (c.path == QLatin1String(":memory:"))
        throw Error(QStringLiteral("Il database di lavoro in memoria è stato chiuso"));
    const QString motivo = QStringLiteral("Impossibile riaprire l'archivio \"%1\" dopo una transazione annullata").arg(c.path);
    const QByteArray p = c.path.toUtf8();
    bool ok = sqlite3_open_v2(p.constData(), &c.h, c.flags, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_busy_handler(c.h, &waitForLock, &c);
        ok = registerCollations(c.h);
    }
    if (ok && c.keyed)
        ok = sqlite3_key(c.h, c.key.data(), int(c.key.size())) == SQLITE_OK;
    if (ok) {
        ok = sqlite3_exec(c.h, "SELECT count(*) FROM sqlite_master; PRAGMA foreign_keys = OFF;", nullptr, nullptr, nullptr)
             == SQLITE_OK;
        endWait(c);
    }
    if (ok) {
        try {
            for (const Attached &a : c.attached)
                exec(QStringLiteral("ATTACH DATABASE ? AS %1 KEY ?").arg(a.schema), {a.path, QString::fromUtf8(a.key)});
        } catch (const Error &) {
            ok = false;
        }
    }
    if (!ok) {
        c.closeHandle();
        throw Error(motivo);
    }
}

int Database::transactionDepth() const { return m_conn ? m_conn->depth : 0; }

bool Database::inTransaction() const { return m_conn && m_conn->h && !sqlite3_get_autocommit(m_conn->h); }

void Database::attach(const QString &path, const QString &schema, const QString &key) const
{
    if (!isIdentifierWord(schema))
        throw Error(QStringLiteral("Nome di database non valido: %1").arg(schema));
    if (!QFileInfo::exists(path))
        throw Error(QStringLiteral("Impossibile trovare il file \"%1\"").arg(path));
    exec(QStringLiteral("ATTACH DATABASE ? AS %1 KEY ?").arg(schema), {path, key});
    QByteArray used = key.toUtf8();
    try {
        scalar(QStringLiteral("SELECT count(*) FROM %1.sqlite_master").arg(schema));
    } catch (const Error &) {
        // Not readable with the key: a plain file, or a wrong key.
        OPENSSL_cleanse(used.data(), size_t(used.size()));
        used.clear();
        exec(QStringLiteral("DETACH DATABASE %1").arg(schema));
        exec(QStringLiteral("ATTACH DATABASE ? AS %1 KEY ''").arg(schema), {path});
        try {
            scalar(QStringLiteral("SELECT count(*) FROM %1.sqlite_master").arg(schema));
        } catch (const Error &) {
            exec(QStringLiteral("DETACH DATABASE %1").arg(schema));
            throw Error(QStringLiteral("Impossibile aprire il database \"%1\": il file non è valido "
                                       "oppure la password non è corretta")
                            .arg(path));
        }
    }
    conn().attached.push_back({schema, path, used});
}

void Database::detach(const QString &schema) const
{
    if (!isIdentifierWord(schema))
        throw Error(QStringLiteral("Nome di database non valido: %1").arg(schema));
    exec(QStringLiteral("DETACH DATABASE %1").arg(schema));
    auto &a = conn().attached;
    for (auto it = a.begin(); it != a.end(); ++it)
        if (it->schema.compare(schema, Qt::CaseInsensitive) == 0) {
            OPENSSL_cleanse(it->key.data(), size_t(it->key.size()));
            a.erase(it);
            break;
        }
}

void setLockWaitObserver(std::function<void(bool)> observer) { observerSlot() = std::move(observer); }
std::function<void(bool)> lockWaitObserver() { return observerSlot(); }

QStringList Database::tables(const QString &schema) const
{
    QStringList out;
    for (const Row &r : query(QStringLiteral("SELECT name FROM %1sqlite_master WHERE type IN ('table','view') "
                                             "AND name NOT LIKE 'sqlite_%' ORDER BY name")
                                  .arg(schemaPrefix(schema))))
        out << r.at(0).toString();
    return out;
}

std::optional<QString> Database::tableName(const QString &table, const QString &schema) const
{
    try {
        const QString wanted = table.toUpper();
        for (const QString &t : tables(schema))
            if (t.toUpper() == wanted)
                return t;
    } catch (const Error &e) {
        // A file held by another writer says nothing of its tables.
        if (e.code() == kCodeBusy || e.code() == kCodeLocked)
            throw;
    }
    return std::nullopt;
}

bool Database::hasTable(const QString &table, const QString &schema) const
{
    return tableName(table, schema).has_value();
}

QList<Column> Database::columns(const QString &table, const QString &schema) const
{
    const std::optional<QString> stored = tableName(table, schema);
    if (!stored)
        throw Error(QStringLiteral("Tabella non trovata: %1").arg(table));
    QList<Column> out;
    for (const Row &r : query(QStringLiteral("PRAGMA %1table_info(%2)").arg(schemaPrefix(schema), quoteIdentifier(*stored)))) {
        Column c;
        c.name = r.value("name").toString();
        c.declared = r.value("type").toString();
        c.type = columnTypeFromDeclared(c.declared);
        c.notNull = r.value("notnull").toLongLong() != 0;
        c.defaultValue = r.value("dflt_value");
        c.primaryKeyIndex = int(r.value("pk").toLongLong());
        out << c;
    }
    return out;
}

bool Database::hasColumn(const QString &table, const QString &column, const QString &schema) const
{
    try {
        const QString wanted = column.toUpper();
        for (const Column &c : columns(table, schema))
            if (c.name.toUpper() == wanted)
                return true;
    } catch (const Error &e) {
        if (e.code() == kCodeBusy || e.code() == kCodeLocked)
            throw;
    }
    return false;
}

void Database::addColumn(const QString &table, const QString &column, ColumnType type, int size,
                         const QVariant &defaultValue) const
{
    const std::optional<QString> stored = tableName(table);
    if (!stored)
        throw Error(QStringLiteral("Tabella non trovata: %1").arg(table));
    QString sql = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                      .arg(quoteIdentifier(*stored), quoteIdentifier(column), declaredType(type, size));
    if (defaultValue.isValid() && !defaultValue.isNull())
        sql += QStringLiteral(" DEFAULT ") + sqlLiteral(defaultValue);
    exec(sql);
}

// ---- transaction --------------------------------------------------------------------------

Transaction::Transaction(const Database &db) : m_db(db) { m_db.begin(); }

Transaction::~Transaction()
{
    if (!m_done) {
        try {
            m_db.rollback();
        } catch (const Error &) {
            // The connection is gone: nothing is left to undo.
        }
    }
}

void Transaction::commit()
{
    m_db.commit();
    m_done = true;
}

} // namespace db
