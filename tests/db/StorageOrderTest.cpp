/*
 * Each test writes typed values through bound parameters into a table of a new database, then
 * reads them back or lets SQL compare them, so that both the stored form and its conversion are
 * checked. Sorting, ranges and equality are done by the database itself, never by C++ code, since
 * a value that merely round-trips could still sort or match wrongly. The tests share no state and
 * may run in any order.
 */
#include "foundation/db/Database.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace db;

// The storage forms the archive's queries rely on: dates order chronologically as stored,
// Yes/No orders True first in ascending order (-1 before 0), Currency comes back exact.
TEST(StorageOrder, DatesSortChronologicallyAcrossYearsMonthsAndDays)
{
    Database d = Database::openMemory();
    d.execScript("CREATE TABLE T (Data DATETIME);");
    // Inserted out of order; as "dd-mm-yyyy" texts they would sort 01-02-2009 first.
    for (const QDate &x : {QDate(2009, 2, 1), QDate(1999, 12, 31), QDate(2009, 1, 15), QDate(1957, 1, 1),
                           QDate(2010, 10, 2)})
        d.exec("INSERT INTO T VALUES (?)", {x});
    QList<QDate> got;
    for (const Row &r : d.query("SELECT Data FROM T ORDER BY Data"))
        got << r.at(0).toDate();
    EXPECT_EQ(got, (QList<QDate>{QDate(1957, 1, 1), QDate(1999, 12, 31), QDate(2009, 1, 15), QDate(2009, 2, 1),
                                 QDate(2010, 10, 2)}));
    // BETWEEN takes in both ends. Of the five dates only 15-01-2009 and 01-02-2009 fall inside, so
    // the count is 2.
    EXPECT_EQ(d.scalar("SELECT count(*) FROM T WHERE Data BETWEEN ? AND ?", {QDate(2009, 1, 1), QDate(2009, 12, 31)})
                  .toInt(),
              2);
    // A date with a time of day still sorts after the bare date of the same day.
    d.exec("INSERT INTO T VALUES (?)", {QDateTime(QDate(2009, 2, 1), QTime(10, 30))});
    // Descending, the rows start 02-10-2010, 01-02-2009 10:30, 01-02-2009, so OFFSET 1 must give
    // the one with the time. Were the bare date placed after it, that would come back instead.
    EXPECT_EQ(d.scalar("SELECT Data FROM T ORDER BY Data DESC LIMIT 1 OFFSET 1").toDateTime(),
              QDateTime(QDate(2009, 2, 1), QTime(10, 30)));
}

TEST(StorageOrder, YesNoIsMinusOneAndZeroSoTrueSortsFirst)
{
    Database d = Database::openMemory();
    d.execScript("CREATE TABLE T (Id LONG, Si YESNO);");
    d.exec("INSERT INTO T VALUES (1, ?), (2, ?), (3, ?)", {false, true, false});
    // The literal -1 tests the number as stored; comparing with QVariant(true) tests that the
    // column is read back as a boolean.
    EXPECT_EQ(d.scalar("SELECT Si FROM T WHERE Id = 2 AND Si = -1"), QVariant(true));
    // Rows 1 and 3 are both false, so Id breaks the tie and the expected text is fixed.
    EXPECT_EQ(d.scalar("SELECT group_concat(Id) FROM (SELECT Id FROM T ORDER BY Si, Id)").toString(), "2,1,3");
    EXPECT_EQ(d.scalar("SELECT group_concat(Id) FROM (SELECT Id FROM T ORDER BY Si DESC, Id)").toString(), "1,3,2");
    EXPECT_EQ(d.scalar("SELECT count(*) FROM T WHERE Si = ?", {true}).toInt(), 1);
}

TEST(StorageOrder, CurrencyRoundTripsExactlyToFourDecimals)
{
    Database d = Database::openMemory();
    d.execScript("CREATE TABLE T (Importo CURRENCY);");
    const struct
    {
        const char *name;
        // Counted in ten-thousandths: 12345678 is 1234.5678, and 3000 is 0.3, which 0.1 + 0.2 in
        // binary floating point misses.
        qint64 units;
    } cases[] = {
        {"one ten-thousandth", 1},
        {"cents", 12345678},
        {"negative", -98765432},
        {"a hundred billion Lire, whole", 100000000000LL * 10000},
        {"just below 1E11 with four decimals", 999999999999999LL},
        {"a tenth and a fifth, as sums give them", 3000},
    };
    for (const auto &c : cases) {
        // Leaves a single row, so the scalar below can only read the value of this case.
        d.exec("DELETE FROM T");
        d.exec("INSERT INTO T VALUES (?)", {QVariant::fromValue(num::Currency::fromUnits(c.units))});
        // Whole units are compared, with no tolerance that could hide a rounding error.
        EXPECT_EQ(toCurrency(d.scalar("SELECT Importo FROM T")).units(), c.units) << c.name;
    }
}

TEST(StorageOrder, TextsEqualWithoutRegardToCaseAccentedLettersIncluded)
{
    testsupport::TempFolder tmp;
    // The collation must work on a memory database and on one in a file alike. The folder is
    // declared first, so it outlives the database kept in it.
    for (Database d : {Database::openMemory(), Database::open(tmp.file("k.mdb"), "chiave", OpenMode::Create)}) {
        d.execScript("CREATE TABLE T (Nome TEXT(50));");
        d.exec("INSERT INTO T VALUES ('Città di Castello'), ('Perù'), ('Roma')");
        const struct
        {
            const char *asked;
            int found;
        } cases[] = {
            {"CITTÀ DI CASTELLO", 1}, // SQLite's NOCASE would miss the À
            {"città di castello", 1},
            {"PERÙ", 1},
            {"roma", 1},
            {"Citta di Castello", 0}, // an accent is a letter of its own
            {"Rom", 0},
        };
        // A collation name is an SQL identifier and cannot be bound like the text, hence its
        // insertion into the statement.
        const QString sql = QStringLiteral("SELECT count(*) FROM T WHERE Nome = ? COLLATE %1").arg(kCollazioneSenzaMaiuscole);
        for (const auto &c : cases)
            EXPECT_EQ(d.scalar(sql, {QString::fromUtf8(c.asked)}).toInt(), c.found) << c.asked;
    }
}
