/*
 * Checks the rebuild and the extension of the correction coefficient table on in-memory databases.
 * Most tests build a table in an older layout with tabellaVecchia, run
 * RicreaCoefficientiDiCorrezione with kLimite, and then read back column order, row counts and
 * looked-up factors. The extension tests go one step further and move the limit date of the
 * rebuilt rows. Where nothing may change, the whole database is dumped before and after the call
 * and the two dumps are compared.
 */
#include "Fixtures.h"
#include "schema/Schema.h"

#include <gtest/gtest.h>

namespace {

// The rebuild writes this date as the end of the periods that are still open. A lookup with a
// later end date would match no row and give 1, so the dates looked up below all lie before it.
const QDate kLimite(2010, 3, 15);

// The coefficient a revaluation of a family from start to end reads (1 when no row matches).
double coefficiente(const db::Database &db, int indice, const QDate &inizio, const QDate &fine)
{
    // BETWEEN includes both ends, so the last day of a period still belongs to it.
    const QVariant v = db.scalar(QStringLiteral("SELECT Coefficiente FROM CoefficientiDiCorrezione WHERE Indice = ? "
                                                "AND ? BETWEEN DataInizioMin AND DataInizioMax "
                                                "AND ? BETWEEN DataFineMin AND DataFineMax"),
                                 {indice, inizio, fine});
    // The column holds single precision, so a stored 6.0192 comes back as a double slightly off
    // 6.0192. Rounding to five decimals removes that error and lets the tests compare with plain
    // decimal literals.
    return v.isNull() ? 1.0 : num::roundHalfAwayFromZero(v.toDouble(), 5);
}

// Has the same six columns as the current layout, but the start dates come before the end dates,
// so the order alone must trigger the rebuild. Its single row, with 1.5, would raise the counts
// below if it survived.
db::Database tabellaVecchia()
{
    db::Database db = db::Database::openMemory();
    db.exec(QStringLiteral("CREATE TABLE CoefficientiDiCorrezione (Indice SMALLINT, DataInizioMin DATETIME, "
                           "DataInizioMax DATETIME, DataFineMin DATETIME, DataFineMax DATETIME, Coefficiente SINGLE)"));
    db.exec(QStringLiteral("INSERT INTO CoefficientiDiCorrezione VALUES (0, '1990-01-01', '1991-12-31', '1992-01-01', "
                           "'2009-01-01', 1.5)"));
    return db;
}

TEST(RicreaCoefficienti, OlderLayoutGetsTheCurrentOneAndTheBuiltInRows)
{
    db::Database db = tabellaVecchia();
    schema::RicreaCoefficientiDiCorrezione(db, kLimite);
    EXPECT_EQ(fixtures::nomiColonne(db, "CoefficientiDiCorrezione"),
              QStringList({"Indice", "DataFineMin", "DataFineMax", "DataInizioMin", "DataInizioMax", "Coefficiente"}));
    // A family of n periods has one row for each start period paired with the same or a later end
    // period, n(n+1)/2 in all: 10 periods give 55, 4 give 10 and 6 give 21, together 86.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM CoefficientiDiCorrezione").toInt(), 86);
    for (auto [indice, righe] : {std::pair{0, 55}, std::pair{1, 10}, std::pair{2, 21}})
        EXPECT_EQ(db.scalar("SELECT count(*) FROM CoefficientiDiCorrezione WHERE Indice = ?", {indice}).toInt(), righe);

    // Family 0, start period 01-01-1977..31-12-1980, end period 01-01-1996..datDataLimite.
    const db::Row r = *db.queryOne("SELECT * FROM CoefficientiDiCorrezione WHERE Indice = 0 AND "
                                   "DataInizioMin = '1977-01-01' AND DataFineMin = '1996-01-01'");
    EXPECT_EQ(r["DataFineMax"].toDate(), kLimite);
    EXPECT_EQ(r["DataInizioMax"].toDate(), QDate(1980, 12, 31));
    // Read without the helper's rounding, so the expected value must go through single precision
    // too.
    EXPECT_EQ(r["Coefficiente"].toDouble(), num::asSingle(6.0192));
    // The first row is the same-period row of the newest period of family 0.
    const db::Row first = *db.queryOne("SELECT * FROM CoefficientiDiCorrezione ORDER BY rowid LIMIT 1");
    EXPECT_EQ(first["DataInizioMin"].toDate(), QDate(1996, 1, 1));
    EXPECT_EQ(first["DataInizioMax"].toDate(), kLimite);
    EXPECT_EQ(first["Coefficiente"].toDouble(), 1.0);

    // One lookup with the factor it must give; the name is printed when it fails.
    struct Caso
    {
        const char *name;
        int indice;
        QDate inizio, fine;
        double atteso;
    };
    // The two cases around the end of 1992 differ by one day of the start date and so read
    // different rows, 1.3566 and 1.141. The 1.0 within C3 is a same-period factor, while the 1.0
    // of family 3 is the helper's answer when no row matches.
    const Caso casi[] = {
        {"family 0, A7 to A1", 0, QDate(1980, 6, 15), QDate(2000, 3, 10), 6.0192},
        {"family 1, B4 to B2", 1, QDate(1957, 1, 1), QDate(1992, 1, 31), 8.4444},
        {"family 2, within C3", 2, QDate(1991, 1, 1), QDate(1992, 1, 31), 1.0},
        {"last day of A3 is in A3", 0, QDate(1992, 12, 31), QDate(2000, 1, 1), 1.3566},
        {"the next day is in A2", 0, QDate(1993, 1, 1), QDate(2000, 1, 1), 1.141},
        {"families 3 to 6 have none", 3, QDate(1980, 1, 1), QDate(2000, 1, 1), 1.0},
    };
    for (const Caso &c : casi)
        EXPECT_DOUBLE_EQ(coefficiente(db, c.indice, c.inizio, c.fine), c.atteso) << c.name;
}

TEST(RicreaCoefficienti, CurrentLayoutIsLeftAloneEvenWhenEmpty)
{
    db::Database db = db::Database::openMemory();
    // The columns are already in the current order. The decision rests on the columns and not on
    // the rows, so the built-in rows must not be added here.
    db.exec("CREATE TABLE CoefficientiDiCorrezione (Indice SMALLINT, DataFineMin DATETIME, DataFineMax DATETIME, "
            "DataInizioMin DATETIME, DataInizioMax DATETIME, Coefficiente SINGLE)");
    const QString before = fixtures::dump(db);
    schema::RicreaCoefficientiDiCorrezione(db, kLimite);
    EXPECT_EQ(fixtures::dump(db), before);
}

TEST(RicreaCoefficienti, TheNameTestIsCaseSensitive)
{
    db::Database db = db::Database::openMemory();
    // Only the capitals of datafinemin differ from the current layout. SQLite itself ignores case
    // in column names, so the difference shows only when the names are compared as text.
    db.exec("CREATE TABLE CoefficientiDiCorrezione (Indice SMALLINT, datafinemin DATETIME, DataFineMax DATETIME, "
            "DataInizioMin DATETIME, DataInizioMax DATETIME, Coefficiente SINGLE)");
    schema::RicreaCoefficientiDiCorrezione(db, kLimite);
    EXPECT_EQ(fixtures::nomiColonne(db, "CoefficientiDiCorrezione").at(1), QStringLiteral("DataFineMin"));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM CoefficientiDiCorrezione").toInt(), 86);
}

TEST(RicreaCoefficienti, AFailureLeavesTheOldTable)
{
    db::Database db = tabellaVecchia();
    // The rebuild's scratch name is taken: it fails after the rows were deleted.
    db.exec("CREATE TABLE CoefficientiDiCorrezione__nuova (x)");
    // Taken after the scratch table exists, so equality proves both that the old row came back and
    // that the table in the way was not dropped.
    const QString before = fixtures::dump(db);
    EXPECT_THROW(schema::RicreaCoefficientiDiCorrezione(db, kLimite), db::Error);
    EXPECT_EQ(fixtures::dump(db), before);
    // A depth of zero shows that the failed rebuild left no transaction open on the connection.
    EXPECT_EQ(db.transactionDepth(), 0);
}

TEST(EstendiCoefficienti, MovesTheOpenEnds)
{
    db::Database db = tabellaVecchia();
    schema::RicreaCoefficientiDiCorrezione(db, kLimite);
    // Later than kLimite, so rows that were moved can be told from rows that were not.
    const QDate nuovo(2011, 5, 2);
    schema::EstendiCoefficientiDiCorrezione(db, nuovo);
    // Every row whose end period is current (10 + 4 + 6, one per start period of each family),
    // and the start of the three rows whose start period is current too.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM CoefficientiDiCorrezione WHERE DataFineMax = ?", {nuovo}).toInt(),
              10 + 4 + 6);
    // These are the newest same-period rows, one for each family, where start and end are both
    // still open.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM CoefficientiDiCorrezione WHERE DataInizioMax = ?", {nuovo}).toInt(), 3);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM CoefficientiDiCorrezione WHERE DataFineMax = ?", {kLimite}).toInt(), 0);
}

TEST(EstendiCoefficienti, AnEmptyOrMissingTableIsNoError)
{
    db::Database db = db::Database::openMemory();
    EXPECT_NO_THROW(schema::EstendiCoefficientiDiCorrezione(db, kLimite));
    // The second state to tolerate: the table exists but has no rows. The count below shows that
    // extending does not fill it.
    db.exec("CREATE TABLE CoefficientiDiCorrezione (Indice SMALLINT, DataFineMin DATETIME, DataFineMax DATETIME, "
            "DataInizioMin DATETIME, DataInizioMax DATETIME, Coefficiente SINGLE)");
    EXPECT_NO_THROW(schema::EstendiCoefficientiDiCorrezione(db, kLimite));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM CoefficientiDiCorrezione").toInt(), 0);
}

} // namespace

// The whole-nation family chains: linking C3 to C2 and then C2 to C4 must give C3 to C4
// (1,3192 = 1,0009 x 1,318), the same factor as the row above it (1,2781 / 1,277).
TEST(RicreaCoefficienti, WholeNationFamilyChainsAcrossFebruary1992)
{
    db::Database db = tabellaVecchia();
    schema::RicreaCoefficientiDiCorrezione(db, kLimite);
    const double c2c3 = coefficiente(db, 2, QDate(1991, 6, 1), QDate(1993, 6, 1));
    const double c2c4 = coefficiente(db, 2, QDate(1988, 6, 1), QDate(1993, 6, 1));
    EXPECT_NEAR(c2c3, 1.0009, 1e-5);
    // The factors are rounded to four decimals, so their quotient is not exact: 1.3192 / 1.0009 is
    // about 1.31801. The tolerance is therefore wider than the one for the single factor above.
    EXPECT_NEAR(c2c4 / c2c3, 1.318, 5e-4);
}
