#include "foundation/db/Database.h"
#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace db;

// A statement that fails with OR ROLLBACK makes the engine undo the whole transaction by
// itself, as a full disk or an I/O error does: the levels must still close one by one, and a
// commit must not claim the lost work as saved.
TEST(DatabaseFailure, EngineRollbackClosesTheLevelsAndRefusesTheCommit)
{
    Database d = Database::openMemory();
    d.execScript("CREATE TABLE T (x LONG PRIMARY KEY);");
    d.exec("INSERT INTO T VALUES (1)");

    d.begin();
    d.exec("INSERT INTO T VALUES (2)");
    d.begin();
    EXPECT_THROW(d.exec("INSERT OR ROLLBACK INTO T VALUES (1)"), Error);
    EXPECT_THROW(d.commit(), Error) << "the inner commit would report undone work as saved";
    EXPECT_EQ(d.transactionDepth(), 2);
    d.rollback();
    d.rollback();
    EXPECT_EQ(d.transactionDepth(), 0);
    EXPECT_EQ(d.scalar("SELECT group_concat(x) FROM T").toString(), "1");

    // The levels work again afterwards.
    d.begin();
    d.exec("INSERT INTO T VALUES (3)");
    d.commit();
    EXPECT_EQ(d.transactionDepth(), 0);
    EXPECT_EQ(d.scalar("SELECT group_concat(x) FROM T").toString(), "1,3");
}

TEST(DatabaseFailure, TransactionObjectAfterAnEngineRollback)
{
    Database d = Database::openMemory();
    d.execScript("CREATE TABLE T (x LONG PRIMARY KEY);");
    d.exec("INSERT INTO T VALUES (1)");
    {
        Transaction t(d);
        d.exec("INSERT INTO T VALUES (2)");
        EXPECT_THROW(d.exec("INSERT OR ROLLBACK INTO T VALUES (1)"), Error);
        EXPECT_THROW(t.commit(), Error);
    }
    EXPECT_EQ(d.transactionDepth(), 0);
    EXPECT_EQ(d.scalar("SELECT count(*) FROM T").toInt(), 1);
}

// A failed statement inside a level leaves the level open and the earlier rows of it undone by
// the rollback: nothing half-written.
TEST(DatabaseFailure, FailedStatementInsideATransactionLeavesNothingHalfWritten)
{
    testsupport::TempFolder tmp;
    {
        Database d = Database::open(tmp.file("a.db"), "chiave", OpenMode::Create);
        d.execScript("CREATE TABLE T (x LONG PRIMARY KEY);");
        d.exec("INSERT INTO T VALUES (1)");
        try {
            Transaction t(d);
            d.exec("INSERT INTO T VALUES (2)");
            d.exec("INSERT INTO T VALUES (1)"); // duplicate key
            t.commit();
            FAIL() << "duplicate key accepted";
        } catch (const Error &) {
        }
        EXPECT_EQ(d.transactionDepth(), 0);
    }
    // Read back from the file, not from the connection that did the work.
    EXPECT_EQ(Database::open(tmp.file("a.db"), "chiave").scalar("SELECT group_concat(x) FROM T").toString(), "1");
}

TEST(DatabaseFailure, WrongKeyLeavesTheKeyedFileByteForByte)
{
    testsupport::TempFolder tmp;
    {
        Database d = Database::open(tmp.file("k.mdb"), "chiave", OpenMode::Create);
        d.execScript("CREATE TABLE Dati (Numero LONG);");
        d.exec("INSERT INTO Dati VALUES (7)");
    }
    const QByteArray before = testsupport::readFile(tmp.file("k.mdb"));
    for (const OpenMode mode : {OpenMode::ReadWrite, OpenMode::ReadOnly, OpenMode::Create}) {
        try {
            Database::open(tmp.file("k.mdb"), "sbagliata", mode);
            FAIL() << "opened with a wrong key";
        } catch (const Error &e) {
            EXPECT_TRUE(e.message().contains("la password non è corretta")) << e.message().toStdString();
            EXPECT_FALSE(e.message().contains("sbagliata"));
        }
    }
    EXPECT_EQ(testsupport::readFile(tmp.file("k.mdb")), before);
    EXPECT_EQ(Database::open(tmp.file("k.mdb"), "chiave").scalar("SELECT Numero FROM Dati").toInt(), 7);
}

TEST(DatabaseFailure, StatementErrorsNeverCarryTheKey)
{
    testsupport::TempFolder tmp;
    Database work = Database::open(tmp.file("Scal.mdb"), "segreta", OpenMode::Create);
    work.execScript("CREATE TABLE Scal (x LONG);");
    work.close();
    Database d = Database::open(tmp.file("a.mdb"), "segreta", OpenMode::Create);
    d.attach(tmp.file("Scal.mdb"), "lavoro", "segreta");
    try {
        d.attach(tmp.file("Scal.mdb"), "lavoro", "segreta"); // already attached
        FAIL() << "attached twice";
    } catch (const Error &e) {
        EXPECT_FALSE(e.message().contains("segreta")) << e.message().toStdString();
    }
}

TEST(DatabaseFailure, CreatingInAMissingFolderSaysSoAndLeavesNothing)
{
    testsupport::TempFolder tmp;
    const QString path = tmp.file("manca/nuovo.mdb");
    try {
        Database::open(path, "chiave", OpenMode::Create);
        FAIL() << "created in a missing folder";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().startsWith("Impossibile creare l'archivio")) << e.message().toStdString();
        EXPECT_FALSE(e.message().contains("password")) << "nothing to do with the key";
    }
    EXPECT_FALSE(QFile::exists(path));
}

// Another connection holding the file exclusively (a workstation in the middle of a commit, a
// compacting tool): the message says so instead of blaming the key. Waits the busy timeout once.
TEST(DatabaseFailure, ArchiveHeldByAnotherWriterIsNotCalledInvalid)
{
    testsupport::TempFolder tmp;
    Database holder = Database::open(tmp.file("a.mdb"), "chiave", OpenMode::Create);
    holder.execScript("CREATE TABLE Dati (Numero LONG); BEGIN EXCLUSIVE;");
    try {
        Database::open(tmp.file("a.mdb"), "chiave", OpenMode::ReadOnly);
        FAIL() << "read a file held exclusively";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains("bloccato")) << e.message().toStdString();
        EXPECT_FALSE(e.message().contains("password")) << e.message().toStdString();
    }
    holder.execScript("COMMIT;");
    EXPECT_EQ(Database::open(tmp.file("a.mdb"), "chiave", OpenMode::ReadOnly).scalar("SELECT count(*) FROM Dati").toInt(), 0);
}

// A table looked for while another station holds the file for its write: the lock is told as
// such, never as a table that is not there. Waits the busy timeout once.
TEST(DatabaseFailure, ATableLookedForWhileAnotherStationWritesIsInUseNotMissing)
{
    testsupport::TempFolder tmp;
    Database una = Database::open(tmp.file("a.mdb"), "chiave", OpenMode::Create);
    una.exec("CREATE TABLE Preferenze (SimboloEuro TEXT(5))");
    Database altra = Database::open(tmp.file("a.mdb"), "chiave");
    una.execScript("BEGIN EXCLUSIVE; INSERT INTO Preferenze VALUES ('E');");
    try {
        altra.columns("Preferenze");
        FAIL() << "read while the other station writes";
    } catch (const Error &e) {
        EXPECT_EQ(e.code(), kCodeBusy);
        EXPECT_FALSE(e.message().contains("non trovata")) << e.message().toStdString();
    }
    una.execScript("COMMIT;");
    EXPECT_TRUE(altra.hasTable("Preferenze"));
    EXPECT_EQ(altra.columns("Preferenze").size(), 1);
}

// Two stations on one archive file: a write while the other holds its write transaction waits
// the busy timeout, then says so in Italian alone; the engine's words go to the detail.
TEST(DatabaseFailure, AWriteWhileAnotherStationWritesIsItalianThroughout)
{
    testsupport::TempFolder tmp;
    Database una = Database::open(tmp.file("a.mdb"), "chiave", OpenMode::Create);
    una.exec("CREATE TABLE Dati (Numero LONG)");
    Database altra = Database::open(tmp.file("a.mdb"), "chiave");
    una.execScript("BEGIN IMMEDIATE; INSERT INTO Dati VALUES (1);");
    try {
        altra.exec("INSERT INTO Dati VALUES (2)");
        FAIL() << "written while the other station writes";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("I dati sono in uso da un'altra postazione o da un altro programma: riprovare più tardi"));
        EXPECT_EQ(e.code(), kCodeBusy);
        EXPECT_TRUE(e.detail().contains("database is locked")) << e.detail().toStdString();
    }
    una.execScript("COMMIT;");
    altra.exec("INSERT INTO Dati VALUES (2)");
    EXPECT_EQ(una.scalar("SELECT count(*) FROM Dati").toInt(), 2);
}

// A commit refused because another connection holds a read of the file past the busy timeout:
// the save fails, and the connection is left outside any transaction, holding no lock. Once the
// reader ends, the next save reaches the file, as a third connection reads it back. Waits the
// busy timeout once.
TEST(DatabaseFailure, ACommitRefusedUnderAnotherReadLeavesNoTransactionAndTheNextSaveReachesTheFile)
{
    testsupport::TempFolder tmp;
    Database una = Database::open(tmp.file("a.mdb"), "chiave", OpenMode::Create);
    una.exec("CREATE TABLE Dati (Numero LONG)");
    Database lettore = Database::open(tmp.file("a.mdb"), "chiave");
    lettore.begin();
    EXPECT_EQ(lettore.scalar("SELECT count(*) FROM Dati").toInt(), 0);
    try {
        Transaction t(una);
        una.exec("INSERT INTO Dati VALUES (1)");
        t.commit();
        FAIL() << "committed under another connection's read";
    } catch (const Error &e) {
        EXPECT_EQ(e.code(), kCodeBusy) << e.detail().toStdString();
    }
    EXPECT_EQ(una.transactionDepth(), 0);
    EXPECT_FALSE(una.inTransaction()) << "the refused save keeps the file's lock";
    lettore.rollback();

    {
        Transaction t(una);
        una.exec("INSERT INTO Dati VALUES (2)");
        t.commit();
    }
    EXPECT_FALSE(una.inTransaction());
    const Database terza = Database::open(tmp.file("a.mdb"), "chiave", OpenMode::ReadOnly);
    EXPECT_EQ(terza.scalar("SELECT group_concat(Numero) FROM Dati").toString(), "2");
}

// Nested levels under the same refused commit: the outermost rollback undoes them all, and no
// later level nests in what is left.
TEST(DatabaseFailure, TheOutermostRollbackAfterARefusedCommitUndoesTheWholeTransaction)
{
    testsupport::TempFolder tmp;
    Database una = Database::open(tmp.file("a.mdb"), "chiave", OpenMode::Create);
    una.exec("CREATE TABLE Dati (Numero LONG)");
    Database lettore = Database::open(tmp.file("a.mdb"), "chiave");
    lettore.begin();
    lettore.scalar("SELECT count(*) FROM Dati");
    una.begin();
    una.exec("INSERT INTO Dati VALUES (1)");
    una.begin();
    una.exec("INSERT INTO Dati VALUES (2)");
    una.commit();
    EXPECT_THROW(una.commit(), Error);
    EXPECT_EQ(una.transactionDepth(), 1) << "the level stays for another try or the rollback";
    EXPECT_TRUE(una.inTransaction());
    una.rollback();
    EXPECT_FALSE(una.inTransaction());
    lettore.rollback();
    EXPECT_EQ(lettore.scalar("SELECT count(*) FROM Dati").toInt(), 0);
}

// The wait for a lock held elsewhere is told as it starts and as it ends, once each.
TEST(DatabaseFailure, AWaitForAnotherConnectionsLockIsToldWhileItLasts)
{
    testsupport::TempFolder tmp;
    Database una = Database::open(tmp.file("a.mdb"), "chiave", OpenMode::Create);
    una.exec("CREATE TABLE Dati (Numero LONG)");
    Database altra = Database::open(tmp.file("a.mdb"), "chiave");
    QList<bool> detto;
    setLockWaitObserver([&](bool attesa) { detto << attesa; });
    una.exec("INSERT INTO Dati VALUES (1)");
    EXPECT_TRUE(detto.isEmpty()) << "no wait, nothing told";
    altra.execScript("BEGIN IMMEDIATE; INSERT INTO Dati VALUES (2);");
    EXPECT_THROW(una.exec("INSERT INTO Dati VALUES (3)"), Error);
    EXPECT_EQ(detto, (QList<bool>{true, false}));
    altra.execScript("COMMIT;");
    setLockWaitObserver({});
}
