#pragma once

// A read-only reader of Jet databases (.mdb, Jet 3 and Jet 4), the files of older installations:
// archive copies on removable media and the archives themselves. It sits
// on mdbtools' libmdb and hands rows back in the database layer's own record, db::Row, so that
// whatever reads our archives reads these the same way.
//
// Use:
//   const jet::Database j = jet::Database::open(path);      // throws jet::Error (Italian text)
//   if (j.hasTable("Dati"))
//       for (const db::Row &r : j.rows("Dati"))              // every row, in the file's order
//           r.value("Chiave").toString();                   // columns by name, any letter case
//   j.forEachRow("ScalTot", [](const db::Row &r) { ...; return true; }); // stream; false stops
//
// The file is never written: libmdb opens it read-only, and a password set on the file does not
// stop the reading (Jet only checks it, it does not encrypt with it).
//
// Values take the kinds the database layer gives for the matching column kind:
//   Yes/No -> bool; Byte, Integer, Long -> int; Currency -> num::Currency (exact, 4 decimals);
//   Single -> double holding the single's value; Double -> double; Date -> QDate when the time
//   is midnight, else QDateTime; Text, Memo -> QString; Binary -> QByteArray; replication ids
//   and Numeric -> their text. A Null is a null QVariant; so is a zero-length text (libmdb does
//   not tell the two apart) and an OLE object (pictures and documents: never read).
// Numbers and dates are decoded from their bytes, never through the C library's formatting, so
// the machine's locale plays no part.
//
// Names compare without regard to letter case, like the engine that wrote the files. System
// tables ("MSys...") are never listed.
//
// A file that is not a Jet database, is cut short or is damaged is refused with one jet::Error,
// "Il file "…" è danneggiato o non è un archivio leggibile". libmdb itself is not made for damaged
// files (a wrong byte can send it past its buffers or round a loop for ever), so open() first has
// the whole file walked in a child process under a limit of processor time, and reads it here only
// when that walk ended well; every libmdb answer is checked besides. A walk still going past a
// deadline of wall-clock time is ended and the file refused, and so is a file when no child
// process can be started: each with a message of its own. While it waits for the walk the window
// keeps repainting.

#include "foundation/db/Database.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace jet {

class Error : public std::runtime_error
{
public:
    explicit Error(const QString &message);
    // Italian text for the user.
    QString message() const { return m_message; }

private:
    QString m_message;
};

// Column type codes as Jet stores them.
enum class JetType : int {
    Bool = 0x01,
    Byte = 0x02,
    Integer = 0x03,
    Long = 0x04,
    Money = 0x05,
    Single = 0x06,
    Double = 0x07,
    DateTime = 0x08,
    Binary = 0x09,
    Text = 0x0a,
    Ole = 0x0b,
    Memo = 0x0c,
    RepId = 0x0f,
    Numeric = 0x10,
    Complex = 0x12,
};

struct Column
{
    QString name;
    int jetType = 0;                   // JetType code as stored (unknown codes kept)
    std::optional<db::ColumnType> type; // the database layer's kind; empty for binary, OLE, ids
    int size = 0;                       // bytes (text: the declared length in bytes)
};

class Handle;

// An open file; copies share the handle, which closes with the last copy.
class Database
{
public:
    Database() = default;

    // Opens the file read-only. Throws jet::Error when it is missing, is not a Jet database, is
    // cut short or cannot be read to its end.
    static Database open(const QString &path);
    // Whether the first page of the file carries the Jet signature (no full check).
    static bool looksLikeJet(const QString &path);
    // The processor time the trial walk of open() may take; 0 (the default): 2 s plus 0.1 s a
    // megabyte of file. For tests.
    static void setCheckCpuLimit(int milliseconds);
    // The time open() waits for the trial walk before it ends it and refuses the file; 0 (the
    // default): 5 s plus 0.2 s a megabyte, and never less than the processor time allowed plus
    // 3 s. For tests.
    static void setCheckDeadline(int milliseconds);
    // What the trial's child does instead of the walk, for tests: sleep (no processor time) or
    // work (all processor time) for a minute and then answer that the file was read; or the
    // child cannot be started at all.
    enum class CheckTrial { Walk, Sleep, Work, NoChild };
    static void setCheckTrial(CheckTrial trial);

    bool isOpen() const { return bool(m_h); }
    QString path() const;
    // "Jet 3" (Access 97 and earlier) or "Jet 4" (Access 2000 and later).
    QString format() const;

    // User tables, in the catalog's order.
    QStringList tables() const;
    std::optional<QString> tableName(const QString &table) const;
    bool hasTable(const QString &table) const;
    // Throws jet::Error for a table that does not exist.
    QList<Column> columns(const QString &table) const;
    bool hasColumn(const QString &table, const QString &column) const;

    // Every row of the table, in the file's order. Throws jet::Error for a missing table.
    db::Rows rows(const QString &table) const;
    // The same one row at a time; the callback answers false to stop.
    void forEachRow(const QString &table, const std::function<bool(const db::Row &)> &callback) const;

private:
    std::shared_ptr<Handle> m_h;
};

// The value of a fixed-size column from its stored bytes (little-endian as Jet writes them):
// Byte, Integer, Long, Money, Single, Double and DateTime. Empty for another type or too few bytes.
QVariant decodeFixed(JetType type, const QByteArray &bytes);

// A Jet date (days since 30-12-1899, the fraction the time of day; before that day the time
// counts forward from the whole day) as QDate at midnight or as QDateTime, to the second.
QVariant dateFromJet(double days);

} // namespace jet
