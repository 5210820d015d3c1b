#pragma once

// Thin layer over SQLCipher that stands in for the archive's database engine.
//
// Storage conventions, relied on by every table of the archive:
//  - Yes/No is stored as -1 (True) and 0 (False), so "ORDER BY x" puts True first and
//    "ORDER BY x DESC" False first, as the stored files always did. SQLite 3.15 has no TRUE/FALSE
//    keywords: write "= -1" / "= 0" or bind a bool.
//  - Dates are stored as text "yyyy-MM-dd" (with " HH:mm:ss" when a time is kept), so text
//    ordering is chronological.
//  - Currency is stored as a REAL already rounded to 4 decimals and read back as num::Currency,
//    which recovers the exact value.
//  - Every value goes in as a bound parameter; identifiers are quoted with quoteIdentifier() and
//    come only from the program's own lists.
//
// Declared column types keep the engine's column kinds, so reads convert by kind:
//   YESNO, BYTE, SMALLINT (Integer), LONG, CURRENCY, SINGLE, DOUBLE, DATETIME, TEXT(n), MEMO, FLOAT.

#include "foundation/numeric/Numeric.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <cstdint>
#include <functional>
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

Q_DECLARE_METATYPE(num::Currency)

namespace db {

// The engine's column type codes, as the archive's column descriptors use them.
enum class ColumnType : int {
    YesNo = 1,
    Byte = 2,
    Integer = 3,
    Long = 4,
    Currency = 5,
    Single = 6,
    Double = 7,
    Date = 8,
    Text = 10,
    Memo = 12,
    Float = 21,
};

// "TEXT(50)", "CURRENCY", ... for DDL.
QString declaredType(ColumnType type, int size = 0);
// The kind of a declared type; empty for anything the program did not declare.
std::optional<ColumnType> columnTypeFromDeclared(const QString &declared);

class Error : public std::runtime_error
{
public:
    Error(const QString &message, int code = 0, const QString &detail = QString());
    // Italian text the user may read: never holds the key. A failure of the engine reads as an
    // Italian sentence only; the engine's own text is in detail().
    QString message() const { return m_message; }
    // SQLite's primary result code, 0 when the error is ours.
    int code() const { return m_code; }
    // For the log: the statement that failed and the engine's text; empty for our own errors.
    QString detail() const { return m_detail; }

private:
    QString m_message;
    int m_code;
    QString m_detail;
};

// The result code of a file held by another connection (SQLITE_BUSY).
inline constexpr int kCodeBusy = 5;
// The result code of a table held by another connection of this process (SQLITE_LOCKED).
inline constexpr int kCodeLocked = 6;
// The result code of a file the engine finds damaged (SQLITE_CORRUPT).
inline constexpr int kCodeDanneggiato = 11;

// The Italian sentence for an engine result code (SQLITE_FULL: "Spazio su disco esaurito: ..."),
// what the user reads of an engine failure.
QString engineErrorSentence(int code);

struct Column
{
    QString name;
    QString declared;
    std::optional<ColumnType> type;
    bool notNull = false;
    QVariant defaultValue; // as written in the DDL, null when none
    int primaryKeyIndex = 0; // 1-based position in the primary key, 0 when not part of it
};

// One result row: values converted by the column's declared kind.
class Row
{
public:
    Row() = default;
    Row(std::shared_ptr<const QStringList> names, QVariantList values);
    // The same, with the position of each name as spelled (the rows of one query share it;
    // only for names that differ from each other also without regard to case).
    Row(std::shared_ptr<const QStringList> names, std::shared_ptr<const QHash<QString, int>> positions,
        QVariantList values);

    int size() const { return int(m_values.size()); }
    const QVariant &at(int i) const { return m_values.at(i); }
    // Column by name, without regard to case; a missing name throws db::Error.
    const QVariant &value(const QString &name) const;
    bool has(const QString &name) const;
    QVariant operator[](const QString &name) const { return value(name); }
    const QStringList &names() const { return *m_names; }
    const QVariantList &values() const { return m_values; }

private:
    int indexOf(const QString &name) const;
    std::shared_ptr<const QStringList> m_names;
    std::shared_ptr<const QHash<QString, int>> m_positions;
    QVariantList m_values;
};

using Rows = QList<Row>;

enum class OpenMode {
    ReadWrite,   // the file must exist
    ReadOnly,    // the file must exist; nothing is ever written
    Create,      // created when missing (keyed with the key given)
};

// Whether an existing file that the key does not read may open as plain SQLite.
enum class Keying {
    PlainAllowed, // scratch and imported files
    KeyRequired,  // the archive and what holds the cases: only keyed
};

class Connection;

// The key of one new file derived once from the password, with the salt the file will keep in its
// first bytes, as the engine would derive it: what creates the file and opens it again (after
// the rename of a file built under a temporary name) without deriving it a second time. Held in
// memory only, never logged, shown or written; wiped when the last copy goes. The file it makes
// is the same as one keyed with the password: the password alone opens it.
class DerivedKey
{
public:
    // A new random salt and the key derived from `password` with it. Throws db::Error when no
    // salt or key can be made.
    static DerivedKey forNewFile(const QString &password);

private:
    friend class Database;
    DerivedKey() = default;
    std::shared_ptr<const std::vector<char>> m_chiaveGrezza; // the engine's raw-key form of key and salt
};

// A handle on an open database; copies share the connection, which closes with the last copy.
class Database
{
public:
    Database() = default;

    // Opens a file with the key; a file that is not keyed opens as plain SQLite when the key does
    // not read it, unless keying is KeyRequired. Throws db::Error with an Italian message when the
    // file is missing (except for Create), is not a database, or the key is wrong; the file is
    // then left as it was.
    static Database open(const QString &path, const QString &key, OpenMode mode = OpenMode::ReadWrite,
                         Keying keying = Keying::PlainAllowed);
    // The same with a key derived already: only the file it was made for opens with it.
    static Database openWithKey(const QString &path, const DerivedKey &key, OpenMode mode = OpenMode::ReadWrite,
                                Keying keying = Keying::PlainAllowed);
    // A private in-memory database, for scratch work and tests.
    static Database openMemory();

    bool isOpen() const { return bool(m_conn); }
    QString path() const;
    bool isKeyed() const;
    void close();
    // The file's own application number (SQLite's application_id): what kind of file of ours
    // it is; 0 when never set.
    std::uint32_t applicationId() const;
    void setApplicationId(std::uint32_t id) const;

    // Runs a statement; answers the number of rows changed.
    int exec(const QString &sql, const QVariantList &params = {}) const;
    // Runs several statements with no parameters (DDL scripts).
    void execScript(const QString &sql) const;
    Rows query(const QString &sql, const QVariantList &params = {}) const;
    std::optional<Row> queryOne(const QString &sql, const QVariantList &params = {}) const;
    // First column of the first row; null when there is no row.
    QVariant scalar(const QString &sql, const QVariantList &params = {}) const;
    qint64 lastInsertRowId() const;

    // Nested transactions: each level is a savepoint. commit() and rollback() end the innermost
    // level; with none open they throw db::Error. Attached files are covered too.
    // A commit of the outermost level that fails (the file held by another reader) leaves the
    // transaction open for another try or the rollback; one that ends with the engine still in a
    // transaction undoes it and fails. The rollback of the outermost level (or of any level the
    // engine cannot undo alone) undoes the whole transaction and gives up the file's locks,
    // opening the connection again when nothing else does: after it the connection is never left
    // inside a transaction.
    void begin() const;
    void commit() const;
    void rollback() const;
    int transactionDepth() const;
    // Whether the engine still holds the transaction the levels belong to: some failures (a full
    // disk, an I/O error) make it undo the whole transaction itself, and what runs after that
    // would be written outside any transaction.
    bool inTransaction() const;

    // Attaches another file under a schema name (letters, digits and '_' only).
    void attach(const QString &path, const QString &schema, const QString &key) const;
    void detach(const QString &schema) const;

    // Names are compared without regard to case, "à" included; failures answer false.
    bool hasTable(const QString &table, const QString &schema = {}) const;
    bool hasColumn(const QString &table, const QString &column, const QString &schema = {}) const;
    // The stored name of a table or column, as the file spells it.
    std::optional<QString> tableName(const QString &table, const QString &schema = {}) const;
    QList<Column> columns(const QString &table, const QString &schema = {}) const;
    QStringList tables(const QString &schema = {}) const;

    // Adds a column; the default is written into the DDL as a literal of the column's kind.
    void addColumn(const QString &table, const QString &column, ColumnType type, int size = 0,
                   const QVariant &defaultValue = {}) const;

    bool operator==(const Database &o) const { return m_conn == o.m_conn; }

private:
    explicit Database(std::shared_ptr<Connection> conn) : m_conn(std::move(conn)) {}
    static Database openKeyed(const QString &path, const char *key, int keySize, OpenMode mode, Keying keying);
    void abandonTransaction(Connection &c) const;
    void reopen(Connection &c) const;
    Connection &conn() const;
    std::shared_ptr<Connection> m_conn;
};

// Rolls back unless commit() was called: the shape of every multi-row change.
class Transaction
{
public:
    explicit Transaction(const Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();

private:
    Database m_db;
    bool m_done = false;
};

// Told when a statement starts waiting for a lock another connection holds (true, once the wait
// has lasted a moment) and when that wait ends (false): a sign on screen that the program works.
// Called on the thread that runs the statement, from inside the engine: it must not use the
// database.
void setLockWaitObserver(std::function<void(bool waiting)> observer);
std::function<void(bool waiting)> lockWaitObserver();

// A collation every connection has: text equal without regard to case, accented letters
// included ("CITTÀ" = "città"), as the archive's engine compared texts. SQLite's own NOCASE folds
// A-Z only. For queries ("x = ? COLLATE SENZAMAIUSCOLE"); never declare it in a table or index.
inline constexpr const char *kCollazioneSenzaMaiuscole = "SENZAMAIUSCOLE";

// "[name]"-safe identifier for SQL text: double-quoted, inner quotes doubled.
QString quoteIdentifier(const QString &name);
// A literal for DDL defaults: numbers as numbers, texts quoted, bools -1/0, null as NULL.
QString sqlLiteral(const QVariant &value);

// Storage forms.
QString dateToStorage(const QDate &d);
QString dateTimeToStorage(const QDateTime &dt);
QVariant toStorage(const QVariant &value);
num::Currency toCurrency(const QVariant &value);

} // namespace db
