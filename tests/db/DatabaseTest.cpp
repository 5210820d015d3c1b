/*
 * Checks the database layer on real temporary files and in memory: how values are stored and read
 * back, how keyed and plain files open, how transaction levels nest and which messages an error
 * carries. Tests about keys look at the raw bytes of the file as well as at what the connection
 * returns. For that the writing connection is a temporary or sits in its own block, so that it is
 * closed before the file is read or opened again. Failures are expected as an Error, whose message
 * is for the user and whose detail keeps the engine's words.
 */
#include "foundation/db/Database.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace db;

namespace {

// Makes a file with one column for each kind of value under test and returns the connection still
// open. An empty key makes a plain file. Used as a temporary, the connection closes at the end of
// the statement.
Database makeSample(const QString &path, const QString &key)
{
    Database d = Database::open(path, key, OpenMode::Create);
    d.execScript("CREATE TABLE \"Dati\" (\"Numero\" LONG, \"Anno\" SMALLINT, \"Euro\" YESNO, "
                 "\"Importo\" CURRENCY, \"Tasso\" SINGLE, \"DataInizio\" DATETIME, \"Creditore\" TEXT(50));");
    return d;
}

} // namespace

TEST(Database, ValuesRoundTripByColumnKind)
{
    testsupport::TempFolder tmp;
    Database d = makeSample(tmp.file("a.db"), "chiave");
    d.exec("INSERT INTO Dati VALUES (?,?,?,?,?,?,?)",
           {12, 2009, true, QVariant::fromValue(num::Currency::fromDouble(1234.5678)), 2.1, QDate(2008, 2, 1), "Rossi"});
    const Row r = *d.queryOne("SELECT * FROM Dati");
    // The column was created as "Numero": names in a row are found whatever their case.
    EXPECT_EQ(r["numero"].toInt(), 12);
    EXPECT_EQ(r["Euro"].typeId(), QMetaType::Bool);
    EXPECT_TRUE(r["Euro"].toBool());
    // The comparison is made by the engine on the stored value, so it shows that true is written
    // as -1 and not as 1.
    EXPECT_EQ(d.scalar("SELECT Euro FROM Dati WHERE Euro = -1").toBool(), true);
    // Currency counts ten-thousandths, so 1234.5678 comes back as exactly 12345678 units.
    EXPECT_EQ(toCurrency(r["Importo"]), num::Currency::fromUnits(12345678));
    // A SINGLE column keeps single precision: 2.1 comes back as about 2.0999999, and a comparison
    // with the double 2.1 would fail.
    EXPECT_EQ(r["Tasso"].toDouble(), num::asSingle(2.1));
    EXPECT_EQ(r["DataInizio"].toDate(), QDate(2008, 2, 1));
    EXPECT_EQ(r["Creditore"].toString(), "Rossi");
    // A name that is not in the row throws, so a misspelt column cannot pass for an empty value.
    EXPECT_THROW(r["Manca"], Error);
}

TEST(Database, KeyedFileNeedsTheKeyAndPlainFileOpensAnyway)
{
    testsupport::TempFolder tmp;
    makeSample(tmp.file("k.db"), "chiave").exec("INSERT INTO Dati (Numero) VALUES (1)");
    // A plain SQLite file starts with this text; in a keyed file even the header is unreadable.
    EXPECT_FALSE(testsupport::readFile(tmp.file("k.db")).startsWith("SQLite format 3"));
    EXPECT_THROW(Database::open(tmp.file("k.db"), "sbagliata"), Error);
    EXPECT_THROW(Database::open(tmp.file("k.db"), ""), Error);
    EXPECT_EQ(Database::open(tmp.file("k.db"), "chiave").scalar("SELECT count(*) FROM Dati").toInt(), 1);

    makeSample(tmp.file("p.db"), "").exec("INSERT INTO Dati (Numero) VALUES (1)");
    EXPECT_TRUE(testsupport::readFile(tmp.file("p.db")).startsWith("SQLite format 3"));
    // Without KeyRequired, a password given for a plain file is no obstacle: the file opens and
    // isKeyed tells that it has no key.
    Database plain = Database::open(tmp.file("p.db"), "chiave");
    EXPECT_FALSE(plain.isKeyed());
    EXPECT_EQ(plain.scalar("SELECT count(*) FROM Dati").toInt(), 1);
}

// A key derived once for a new file makes the file the password makes: the password alone opens
// it, the key opens it again and no other file, and each new file gets a salt of its own.
TEST(Database, ADerivedKeyMakesTheFileThePasswordMakes)
{
    testsupport::TempFolder tmp;
    const DerivedKey k = DerivedKey::forNewFile("chiave");
    {
        Database d = Database::openWithKey(tmp.file("d.db"), k, OpenMode::Create);
        EXPECT_TRUE(d.isKeyed());
        d.execScript("CREATE TABLE T (x LONG);");
        d.exec("INSERT INTO T VALUES (42)");
    }
    EXPECT_FALSE(testsupport::readFile(tmp.file("d.db")).startsWith("SQLite format 3"));
    // KeyRequired keeps this from passing on a plain file, which the default keying would open
    // with whatever password.
    const Database conPassword = Database::open(tmp.file("d.db"), "chiave", OpenMode::ReadOnly, Keying::KeyRequired);
    EXPECT_EQ(conPassword.scalar("SELECT x FROM T").toInt(), 42);
    EXPECT_EQ(Database::openWithKey(tmp.file("d.db"), k, OpenMode::ReadOnly, Keying::KeyRequired).scalar("SELECT x FROM T").toInt(), 42);
    EXPECT_THROW(Database::open(tmp.file("d.db"), "sbagliata", OpenMode::ReadOnly, Keying::KeyRequired), Error);

    // The same password gives a different key, because the salt is new. The first 16 bytes, where
    // the salt stands, must therefore differ between the two files, and this key must not open the
    // first one.
    const DerivedKey altra = DerivedKey::forNewFile("chiave");
    Database::openWithKey(tmp.file("e.db"), altra, OpenMode::Create).execScript("CREATE TABLE T (x LONG);");
    EXPECT_NE(testsupport::readFile(tmp.file("d.db")).left(16), testsupport::readFile(tmp.file("e.db")).left(16));
    EXPECT_THROW(Database::openWithKey(tmp.file("d.db"), altra, OpenMode::ReadOnly, Keying::KeyRequired), Error);
    EXPECT_EQ(Database::open(tmp.file("e.db"), "chiave", OpenMode::ReadOnly, Keying::KeyRequired).scalar("SELECT count(*) FROM T").toInt(), 0);
    EXPECT_THROW(DerivedKey::forNewFile(""), Error);

    // Passwords longer than a digest block, and with letters beyond ASCII, alike.
    for (const QString &password : {QString(70, u'k'), QStringLiteral("Città di Bolzano €"), QStringLiteral("KQWZRTVMBXLP")}) {
        // The length of the password names the file, which works because the three lengths differ:
        // 70, 18 and 12. A password added with one of these lengths would meet a file that already
        // exists.
        const QString file = tmp.file(QStringLiteral("f%1.db").arg(password.size()));
        Database::openWithKey(file, DerivedKey::forNewFile(password), OpenMode::Create).execScript("CREATE TABLE T (x LONG);");
        // The query makes the check cover reading the file with the key, and not just opening it.
        EXPECT_NO_THROW(Database::open(file, password, OpenMode::ReadOnly, Keying::KeyRequired).scalar("SELECT count(*) FROM T"))
            << password.toStdString();
    }
}

TEST(Database, DatesStoredInTheFormsTheFormatWrites)
{
    // The dates sit at the edges of the form: years padded to four digits, a leap day, a year of
    // five digits, a year before Christ and an invalid date, for which QDate gives an empty text.
    // In each case the result must equal what QDate's own formatting writes.
    for (const QDate &g : {QDate(1, 1, 1), QDate(999, 12, 31), QDate(1999, 1, 9), QDate(2024, 2, 29), QDate(9999, 12, 31),
                           QDate(10000, 1, 1), QDate(-44, 3, 15), QDate()})
        EXPECT_EQ(dateToStorage(g), g.toString(QStringLiteral("yyyy-MM-dd"))) << g.toString(Qt::ISODate).toStdString();
}

TEST(Database, BadFilesGiveItalianMessageAndStayUntouched)
{
    testsupport::TempFolder tmp;
    testsupport::writeFile(tmp.file("junk.mdb"), "questo non è un database");
    try {
        Database::open(tmp.file("junk.mdb"), "chiave");
        FAIL() << "opened a junk file";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().startsWith("Impossibile aprire l'archivio")) << e.message().toStdString();
        EXPECT_FALSE(e.message().contains("chiave"));
    }
    // The refused open must not have turned the file into a database or written a header over it.
    EXPECT_EQ(testsupport::readFile(tmp.file("junk.mdb")), QByteArray("questo non è un database"));
    EXPECT_THROW(Database::open(tmp.file("manca.mdb"), "chiave"), Error);
    // The default mode does not create: a wrong path must fail without leaving a new empty archive
    // behind.
    EXPECT_FALSE(QFile::exists(tmp.file("manca.mdb")));
}

TEST(Database, NestedTransactionsUndoTheInnermostLevel)
{
    Database d = Database::openMemory();
    d.execScript("CREATE TABLE T (x LONG);");
    d.begin();
    d.exec("INSERT INTO T VALUES (1)");
    d.begin();
    d.exec("INSERT INTO T VALUES (2)");
    // Closes the second level alone: row 2 goes, row 1 stays and the outer level is still open.
    d.rollback();
    d.begin();
    d.exec("INSERT INTO T VALUES (3)");
    // An inner commit only joins row 3 to the outer level; nothing is final until depth 0.
    d.commit();
    EXPECT_EQ(d.transactionDepth(), 1);
    d.rollback(); // the outer rollback takes the inner commit with it
    EXPECT_EQ(d.scalar("SELECT count(*) FROM T").toInt(), 0);
    // At depth 0 there is no level to close, so both calls throw, which brings a begin without its
    // pair to light.
    EXPECT_THROW(d.commit(), Error);
    EXPECT_THROW(d.rollback(), Error);
    {
        // Leaving the block without a commit rolls the level back, so row 4 is gone and only 5 is
        // left at the end.
        Transaction t(d);
        d.exec("INSERT INTO T VALUES (4)");
    } // not committed
    {
        Transaction t(d);
        d.exec("INSERT INTO T VALUES (5)");
        t.commit();
    }
    EXPECT_EQ(d.scalar("SELECT group_concat(x) FROM T").toString(), "5");
}

TEST(Database, OneTransactionCoversAnAttachedFile)
{
    testsupport::TempFolder tmp;
    Database work = Database::open(tmp.file("Scal.mdb"), "chiave", OpenMode::Create);
    work.execScript("CREATE TABLE Scal (Tasso SINGLE);");
    // Closed before the attach, so that no second connection holds the file during the
    // transaction.
    work.close();
    Database d = makeSample(tmp.file("arch.mdb"), "chiave");
    d.attach(tmp.file("Scal.mdb"), "lavoro", "chiave");
    d.begin();
    d.exec("INSERT INTO lavoro.Scal VALUES (1.5)");
    d.exec("INSERT INTO Dati (Numero) VALUES (1)");
    // A single rollback has to empty both files, the attached one and the main one.
    d.rollback();
    EXPECT_EQ(d.scalar("SELECT count(*) FROM lavoro.Scal").toInt(), 0);
    EXPECT_EQ(d.scalar("SELECT count(*) FROM Dati").toInt(), 0);
    EXPECT_TRUE(d.hasTable("scal", "lavoro"));
    // An alias that carries more SQL is refused with an Error.
    EXPECT_THROW(d.attach(tmp.file("Scal.mdb"), "x; DROP TABLE Dati", "chiave"), Error);
}

TEST(Database, TableAndColumnTestsIgnoreCaseAccentsIncluded)
{
    Database d = Database::openMemory();
    d.execScript("CREATE TABLE \"IndiciCollettivitàNazionale\" (\"Anno\" SMALLINT, \"MostraNovità\" YESNO);");
    // SQLite by itself folds only ASCII letters, so matching "À" with "à" depends on the layer's
    // own comparison of names.
    EXPECT_TRUE(d.hasTable("INDICICOLLETTIVITÀNAZIONALE"));
    EXPECT_TRUE(d.hasTable("indicicollettivitànazionale"));
    EXPECT_TRUE(d.hasColumn("indicicollettivitànazionale", "mostranovità"));
    EXPECT_FALSE(d.hasColumn("indicicollettivitànazionale", "Manca"));
    EXPECT_FALSE(d.hasTable("Manca"));
    // A missing table answers false here and does not throw.
    EXPECT_FALSE(d.hasColumn("Manca", "Anno"));
    // The table is found under another casing than the one it was created with. The quote inside
    // the default value has to be escaped, or the statement would break; the row inserted next
    // leaves the column out and so reads the default back.
    d.addColumn("indicicollettivitànazionale", "Nota", ColumnType::Text, 50, "x'y");
    d.exec("INSERT INTO \"IndiciCollettivitàNazionale\" (Anno) VALUES (1)");
    EXPECT_EQ(d.scalar("SELECT Nota FROM \"IndiciCollettivitàNazionale\"").toString(), "x'y");
}

TEST(Database, EngineMessagesReachTheUserAsAnItalianSentence)
{
    testsupport::TempFolder tmp;
    Database d = makeSample(tmp.file("k.db"), "chiave");
    try {
        d.exec("SELECT * FROM Manca");
        FAIL() << "ran";
    } catch (const Error &e) {
        // Italian throughout: the engine's English stays in the detail, for the log.
        EXPECT_EQ(e.message(), QStringLiteral("I dati non hanno la forma attesa da questa versione del programma"));
        EXPECT_TRUE(e.detail().startsWith("SELECT * FROM Manca: no such table")) << e.detail().toStdString();
    }
    // Made before the limit is set, because adding a table may itself make the file grow.
    d.exec("CREATE TABLE Grande (x BLOB)");
    {
        // The limit equals the present size, so the file cannot grow, and a blob of a million
        // bytes does not fit in the pages it has. The block lifts the limit again before the test
        // goes on.
        testsupport::FileSizeLimit pieno(QFileInfo(tmp.file("k.db")).size());
        try {
            d.exec("INSERT INTO Grande VALUES (zeroblob(1000000))");
            // The sentence is looked up from the code that was caught, so the test holds whichever
            // code the engine gives for the failed write.
            FAIL() << "written onto a full disk";
        } catch (const Error &e) {
            // Whatever the engine's words, the user reads ours alone.
            EXPECT_EQ(e.message(), engineErrorSentence(e.code())) << e.message().toStdString();
            EXPECT_FALSE(e.detail().isEmpty());
        }
    }
    // 13 is SQLite's code for a full database or disk.
    EXPECT_EQ(engineErrorSentence(13), QStringLiteral("Spazio su disco esaurito: l'operazione sui dati non è stata eseguita"));
}

TEST(Database, KeyRequiredRefusesAPlainFileAndWritesNothing)
{
    testsupport::TempFolder tmp;
    makeSample(tmp.file("p.db"), "").exec("INSERT INTO Dati (Numero) VALUES (1)");
    const QByteArray prima = testsupport::readFile(tmp.file("p.db"));
    EXPECT_THROW(Database::open(tmp.file("p.db"), "chiave", OpenMode::ReadWrite, Keying::KeyRequired), Error);
    // An empty password is no way round KeyRequired: the plain file is refused all the same.
    EXPECT_THROW(Database::open(tmp.file("p.db"), "", OpenMode::ReadWrite, Keying::KeyRequired), Error);
    EXPECT_EQ(testsupport::readFile(tmp.file("p.db")), prima);
    makeSample(tmp.file("k.db"), "chiave");
    EXPECT_TRUE(Database::open(tmp.file("k.db"), "chiave", OpenMode::ReadWrite, Keying::KeyRequired).isKeyed());
}

// Statements are kept for their next use: the same text must still see the table as it is now
// (a column added, a table dropped and made again with other columns), give no rows of an
// earlier run, keep no value bound by an earlier run, and many different texts must not pile up.
TEST(Database, StatementsRunAgainSeeTheTableAsItIsNow)
{
    Database d = Database::openMemory();
    d.exec(QStringLiteral("CREATE TABLE t (a INTEGER)"));
    // The same two texts are run again throughout the test, so that a statement kept from an
    // earlier run is what gets used.
    const QString inserisci = QStringLiteral("INSERT INTO t (a) VALUES (?)");
    const QString leggi = QStringLiteral("SELECT * FROM t WHERE a >= ? ORDER BY a");
    for (int i = 1; i <= 3; ++i)
        d.exec(inserisci, {i});
    // With 1, 2 and 3 in the table, a bound of 2 gives two rows and then a bound of 3 gives one. A
    // value or a row left from the first run would change the second count.
    EXPECT_EQ(d.query(leggi, {2}).size(), 2);
    EXPECT_EQ(d.query(leggi, {3}).size(), 1);
    // Without the check, the 3 bound by the run before could be used again in silence.
    EXPECT_THROW(d.query(leggi), Error); // the count of parameters is checked on every run

    d.addColumn(QStringLiteral("t"), QStringLiteral("b"), ColumnType::Text, 10);
    // The kept SELECT * was first run when the table had one column; it must now return both.
    const Rows dopo = d.query(leggi, {1});
    ASSERT_EQ(dopo.size(), 3);
    EXPECT_EQ(dopo.first().names(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));

    d.exec(QStringLiteral("DROP TABLE t"));
    // With the table gone the kept statement must fail, not answer from what it knew before.
    EXPECT_THROW(d.query(leggi, {1}), Error);
    d.exec(QStringLiteral("CREATE TABLE t (a TEXT, c DATE)"));
    d.exec(QStringLiteral("INSERT INTO t (a, c) VALUES (?, ?)"), {QStringLiteral("9"), QDate(2024, 2, 29)});
    const Rows nuova = d.query(QStringLiteral("SELECT * FROM t"));
    ASSERT_EQ(nuova.size(), 1);
    EXPECT_EQ(nuova.first().value(QStringLiteral("c")).toDate(), QDate(2024, 2, 29)); // the new column's type

    // The number is part of the text, so this makes a thousand different statements. Each must
    // still give its own result: for i = 41, the text "SELECT 41 + ?" with 1 gives 42.
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(d.scalar(QStringLiteral("SELECT %1 + ?").arg(i), {1}).toInt(), i + 1);
    {
        Transaction tr(d);
        d.exec(inserisci.arg(0), {QStringLiteral("x")});
        tr.commit();
    }
    // The row "9" and the row "x", added through the INSERT text first used on the dropped table.
    EXPECT_EQ(d.scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 2);
}

// Dates come back as dates whatever the form they were stored in; a text that is no date stays
// the text it is.
TEST(Database, DateColumnsReadEveryStoredForm)
{
    Database d = Database::openMemory();
    d.exec(QStringLiteral("CREATE TABLE t (n INTEGER, d DATETIME)"));
    // A date alone reads as a QDate and a date with a time as a QDateTime. The last three stay
    // text: a day that is not in the calendar, ten characters with the digits misplaced, and
    // slashes for dashes. The right length is therefore not enough to make a date.
    const struct { const char *testo; QVariant atteso; } casi[] = {
        {"2024-02-29", QDate(2024, 2, 29)},
        {"0001-01-01", QDate(1, 1, 1)},
        {"1999-12-31 00:00:00", QDateTime(QDate(1999, 12, 31), QTime(0, 0))},
        {"2023-02-30", QStringLiteral("2023-02-30")},
        {"2023-1-015", QStringLiteral("2023-1-015")},
        {"2023/01/15", QStringLiteral("2023/01/15")},
    };
    // Numbers the rows from 1 in the order of the cases, so that the sorted result can be compared
    // with them by index.
    int n = 0;
    for (const auto &c : casi)
        d.exec(QStringLiteral("INSERT INTO t (n, d) VALUES (?, ?)"), {++n, QString::fromLatin1(c.testo)});
    const Rows righe = d.query(QStringLiteral("SELECT d FROM t ORDER BY n"));
    ASSERT_EQ(righe.size(), int(std::size(casi)));
    for (int i = 0; i < righe.size(); ++i)
        EXPECT_EQ(righe.at(i).at(0), casi[i].atteso) << casi[i].testo;
}
