#include "archive/Backup.h"
#include "archive/CopiaSalvata.h"
#include "archive/Fixture.h"

#include "foundation/Errore.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace archive;

namespace {

struct Copie
{
    testsupport::TempFolder tmp;
    QString archivio = tmp.file("dati/VelsorRiv.mdb");
    QString base = tmp.file("chiavetta");
    db::Database live;

    Copie()
    {
        QDir().mkpath(tmp.file("dati"));
        QDir().mkpath(base);
        live = prova::NuovoArchivio(archivio);
        for (int n = 1; n <= 3; ++n)
            prova::InserisciCaso(live, {n});
    }

    // One save as the command makes it.
    bool salva(QString *errore = nullptr)
    {
        Backup b;
        b.setTable("Salvataggi");
        b.setDbPassword(prova::kChiave);
        b.setDB(live);
        b.setSourceFile(archivio);
        b.selectBaseFolder([&](const QString &) { return base + '/'; });
        b.setBackupFolder("Backup Velsor Interessi e Rivalutazione");
        b.setBackupFile("VelsorRiv.mdb");
        b.setVersione("1.2.2");
        b.setIdEdizione(IdEdizione(false));
        b.setBackupTables("Dati|Preferenze|RaccoltaInformazioni|Scaglioni|ScalTot");
        b.execBackup();
        if (errore)
            *errore = b.errorMessage();
        return b.ok();
    }
    QString cartella() const { return base + "/Backup Velsor Interessi e Rivalutazione"; }
    QStringList file() const { return QDir(cartella()).entryList(QDir::Files, QDir::Name); }
};

} // namespace

TEST(Backup, CopyKeepsTheFiveTablesKeyedAndMarked)
{
    Copie c;
    // A table spelt in another case is still one of the five; others go.
    c.live.exec("ALTER TABLE ScalTot RENAME TO x_scaltot");
    c.live.exec("ALTER TABLE x_scaltot RENAME TO SCALTOT");
    ASSERT_TRUE(c.salva());
    EXPECT_EQ(c.file(), QStringList{"VelsorRiv.mdb"});
    EXPECT_EQ(testsupport::permissionBits(c.cartella() + "/VelsorRiv.mdb"), 0600);

    // Not readable without the key.
    EXPECT_THROW(db::Database::open(c.cartella() + "/VelsorRiv.mdb", "altra", db::OpenMode::ReadOnly), db::Error);
    const db::Database copia = db::Database::open(c.cartella() + "/VelsorRiv.mdb", prova::kChiave, db::OpenMode::ReadOnly);
    EXPECT_TRUE(copia.isKeyed());
    QStringList tabelle = copia.tables();
    tabelle.sort(Qt::CaseInsensitive);
    EXPECT_EQ(tabelle, (QStringList{"Dati", "Preferenze", "RaccoltaInformazioni", "Scaglioni", "SCALTOT"}));
    EXPECT_EQ(copia.scalar("PRAGMA application_id").toLongLong(), kIdInteressi);
    EXPECT_EQ(copia.scalar("PRAGMA user_version").toLongLong(), 10202);
    EXPECT_EQ(prova::Tabella(copia, "Dati", "rowid"), prova::Tabella(c.live, "Dati", "rowid"));
    EXPECT_EQ(prova::Tabella(copia, "SCALTOT", "rowid"), prova::Tabella(c.live, "SCALTOT", "rowid"));
    // The indexes come along: the key of Dati is still unique in the copy.
    EXPECT_TRUE(copia.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Dati'").toInt() >= 1);

    // The log row, last, in the archive itself.
    const db::Rows log = c.live.query("SELECT IDBackup, Percorso, Pratiche, Versione_Major, Versione_Minor, "
                                      "Versione_Revision FROM Salvataggi");
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].at(0).toInt(), 1);
    EXPECT_EQ(log[0].at(1).toString(), c.cartella());
    EXPECT_EQ(log[0].at(2).toInt(), 3);
    EXPECT_EQ(QStringList({log[0].at(3).toString(), log[0].at(4).toString(), log[0].at(5).toString()}).join('.'), "1.2.2");
}

// Each new copy sends the previous newest one to the number above the highest present.
TEST(Backup, PreviousCopiesTakeTheNextFreeNumber)
{
    Copie c;
    ASSERT_TRUE(c.salva());
    ASSERT_TRUE(c.salva());
    EXPECT_EQ(c.file(), (QStringList{"VelsorRiv.mdb", "VelsorRiv1.mdb"}));
    ASSERT_TRUE(c.salva());
    EXPECT_EQ(c.file(), (QStringList{"VelsorRiv.mdb", "VelsorRiv1.mdb", "VelsorRiv2.mdb"}));
    // A gap left by hand: the count would have said 2 again, over an existing copy.
    QFile::remove(c.cartella() + "/VelsorRiv1.mdb");
    ASSERT_TRUE(c.salva());
    EXPECT_EQ(c.file(), (QStringList{"VelsorRiv.mdb", "VelsorRiv2.mdb", "VelsorRiv3.mdb"}));
    // Numbered copies without a newest one: the new copy simply takes the plain name.
    QFile::remove(c.cartella() + "/VelsorRiv.mdb");
    ASSERT_TRUE(c.salva());
    EXPECT_EQ(c.file(), (QStringList{"VelsorRiv.mdb", "VelsorRiv2.mdb", "VelsorRiv3.mdb"}));
    EXPECT_EQ(c.live.scalar("SELECT count(*) FROM Salvataggi").toInt(), 5);
}

// Every log row keeps leading to the copy it logged, however many copies follow in its folder.
TEST(Backup, ALogRowFollowsItsCopyWhenItIsNumbered)
{
    Copie c;
    const QString F = c.cartella();
    const auto percorsi = [&] {
        QStringList p;
        for (const db::Row &r : c.live.query("SELECT Percorso FROM Salvataggi ORDER BY IDBackup"))
            p << r.at(0).toString();
        return p;
    };
    const auto copia = [&](int id) { return CercaCopiaDelSalvataggio(c.live, "Salvataggi", id, "VelsorRiv.mdb"); };
    const auto pratiche = [](const QString &file) {
        return db::Database::open(file, prova::kChiave, db::OpenMode::ReadOnly).scalar("SELECT count(*) FROM Dati").toInt();
    };

    ASSERT_TRUE(c.salva());
    prova::InserisciCaso(c.live, {4});
    ASSERT_TRUE(c.salva());
    EXPECT_EQ(percorsi(), (QStringList{F + "/VelsorRiv1.mdb", F}));
    prova::InserisciCaso(c.live, {5});
    ASSERT_TRUE(c.salva());
    EXPECT_EQ(percorsi(), (QStringList{F + "/VelsorRiv1.mdb", F + "/VelsorRiv2.mdb", F}));
    // Each row leads to the copy of its own moment.
    const int attese[] = {3, 4, 5};
    for (int id : {1, 2, 3}) {
        const CopiaDelSalvataggio k = copia(id);
        ASSERT_TRUE(k.trovata);
        EXPECT_FALSE(k.superata);
        EXPECT_EQ(pratiche(k.file), attese[id - 1]) << "row " << id << ": " << k.file.toStdString();
    }
    EXPECT_EQ(copia(3).file, F + "/VelsorRiv.mdb");
    EXPECT_FALSE(copia(9).trovata);

    // The highest numbered copy deleted by hand: its row keeps the number, which is not given again.
    QFile::remove(F + "/VelsorRiv2.mdb");
    ASSERT_TRUE(c.salva());
    EXPECT_EQ(c.file(), (QStringList{"VelsorRiv.mdb", "VelsorRiv1.mdb", "VelsorRiv3.mdb"}));
    EXPECT_EQ(percorsi().mid(1), (QStringList{F + "/VelsorRiv2.mdb", F + "/VelsorRiv3.mdb", F}));
}

// Rows logged for one folder before rows followed their copies: only the newest knows its file.
TEST(Backup, AnOvertakenFolderRowTellsNoFile)
{
    Copie c;
    ASSERT_TRUE(c.salva());
    c.live.exec("INSERT INTO Salvataggi VALUES (7, '2001-02-03 04:05:06', ?, 0, 1, 2, 2)", {c.cartella()});
    const CopiaDelSalvataggio vecchia = CercaCopiaDelSalvataggio(c.live, "Salvataggi", 7, "VelsorRiv.mdb");
    EXPECT_TRUE(vecchia.trovata);
    EXPECT_TRUE(vecchia.superata);
    EXPECT_TRUE(vecchia.file.isEmpty());
    EXPECT_EQ(CercaCopiaDelSalvataggio(c.live, "Salvataggi", 1, "VelsorRiv.mdb").file, c.cartella() + "/VelsorRiv.mdb");
    // The next copy numbers the newest one, and moves only the newest row of the folder with it.
    ASSERT_TRUE(c.salva());
    EXPECT_EQ(c.live.scalar("SELECT Percorso FROM Salvataggi WHERE IDBackup = 1").toString(), c.cartella() + "/VelsorRiv1.mdb");
    EXPECT_EQ(c.live.scalar("SELECT Percorso FROM Salvataggi WHERE IDBackup = 7").toString(), c.cartella());
    EXPECT_TRUE(CercaCopiaDelSalvataggio(c.live, "Salvataggi", 7, "VelsorRiv.mdb").superata);
}

TEST(Backup, AFailedCopyLeavesTheOlderCopiesAndNoPartialFile)
{
    Copie c;
    ASSERT_TRUE(c.salva());
    const QByteArray prima = testsupport::readFile(c.cartella() + "/VelsorRiv.mdb");
    {
        // A disk that fills up while the copy is written.
        testsupport::FileSizeLimit pieno(4096);
        QString errore;
        EXPECT_FALSE(c.salva(&errore));
        EXPECT_FALSE(errore.isEmpty());
    }
    EXPECT_EQ(c.file(), QStringList{"VelsorRiv.mdb"});
    EXPECT_EQ(testsupport::readFile(c.cartella() + "/VelsorRiv.mdb"), prima);
    EXPECT_EQ(c.live.scalar("SELECT count(*) FROM Salvataggi").toInt(), 1);
    EXPECT_EQ(c.live.scalar("SELECT Percorso FROM Salvataggi").toString(), c.cartella()) << "the row still leads to its copy";
    EXPECT_EQ(c.live.transactionDepth(), 0);
    EXPECT_EQ(c.live.tables().contains("copia"), false);
}

TEST(Backup, MissingSettingsAreNamed)
{
    Copie c;
    Backup b;
    try {
        b.setDB(c.live);
        ADD_FAILURE();
    } catch (const Errore &e) {
        EXPECT_EQ(e.numero(), 6301);
        EXPECT_EQ(e.messaggio(), "Non è stata impostata la proprietà \"setTable\"");
    }
    b.setTable("Salvataggi");
    b.setDB(c.live);
    b.setBackupTables("Dati");
    try {
        b.execBackup();
        ADD_FAILURE();
    } catch (const Errore &e) {
        EXPECT_EQ(e.numero(), 6302);
    }
    b.setBackupTables("Dati|Preferenze");
    try {
        b.execBackup();
        ADD_FAILURE();
    } catch (const Errore &e) {
        EXPECT_EQ(e.numero(), 6304);
    }
}

TEST(Backup, LogListingAndRows)
{
    Copie c;
    Backup b;
    b.setTable("Salvataggi");
    b.setDB(c.live);
    b.getBackups();
    EXPECT_TRUE(b.ok());
    EXPECT_FALSE(b.found());
    c.live.exec("INSERT INTO Salvataggi VALUES (1, '2008-01-02 10:00:00', '/a/Backup', 5, 1, 2, 0)");
    c.live.exec("INSERT INTO Salvataggi VALUES (2, '2009-03-04', '/b/Backup', 70000, 1, 2, 2)");
    EXPECT_EQ(b.getBackups(QString("DESC")),
              (QStringList{"2|04/03/2009|/b/Backup|70000|1.2.2", "1|02/01/2008 10:00:00|/a/Backup|5|1.2.0"}));
    EXPECT_EQ(b.getBackups().first().left(2), "1|");
    b.getBackup(7);
    EXPECT_TRUE(b.ok());
    EXPECT_FALSE(b.found());
    b.getBackup(2);
    EXPECT_TRUE(b.found());
    EXPECT_EQ(b.Pratiche(), 70000);
    EXPECT_EQ(b.percorso(), "/b/Backup");
    b.deleteBackup(1);
    EXPECT_EQ(c.live.scalar("SELECT count(*) FROM Salvataggi").toInt(), 1);
}

TEST(Backup, BaseFolderChoice)
{
    Backup b;
    b.selectBaseFolder([](const QString &titolo) {
        EXPECT_EQ(titolo, "Selezionare una cartella in cui salvare i dati di Velsor");
        return QString("/media/usb/");
    });
    EXPECT_EQ(b.baseFolder(), "/media/usb");
    EXPECT_TRUE(b.ok());
    b.selectBaseFolder([](const QString &) { return QString("/"); });
    EXPECT_EQ(b.baseFolder(), "/");
    b.setBackupFolder("Backup Velsor Vadez");
    EXPECT_EQ(b.cartellaCopie(), "/Backup Velsor Vadez");
    b.selectBaseFolder([](const QString &) { return QString(); });
    EXPECT_EQ(b.baseFolder(), "");
}

// The restore window's search: only a file a restore would take is logged.
TEST(Backup, AFoundFileIsLoggedOnlyWhenARestoreWouldTakeIt)
{
    Copie c;
    ASSERT_TRUE(c.salva());
    c.live.exec("DELETE FROM Salvataggi");
    const QString buona = c.cartella();
    const QString spazzatura = c.tmp.file("altro/Backup Velsor Interessi e Rivalutazione");
    const QString vuota = c.tmp.file("vuota/Backup Velsor Interessi e Rivalutazione");
    testsupport::writeFile(spazzatura + "/VelsorRiv.mdb", "non sono un archivio, solo testo qualunque");
    // An archive of the right key but with no cases table.
    QDir().mkpath(vuota);
    db::Database::open(vuota + "/VelsorRiv.mdb", prova::kChiave, db::OpenMode::Create).exec("CREATE TABLE x (a)");

    Backup b;
    b.setTable("Salvataggi");
    b.setDbPassword(prova::kChiave);
    b.setDB(c.live);
    b.setBackupFile("VelsorRiv.mdb");
    const QList<Backup::CopiaTrovata> esito = b.registraCopieTrovate({spazzatura, buona, vuota}, false, "1.2.2");
    ASSERT_TRUE(b.ok()) << b.errorMessage().toStdString();
    ASSERT_EQ(esito.size(), 3);
    EXPECT_FALSE(esito[0].registrata);
    EXPECT_TRUE(esito[0].motivo.contains(spazzatura + "/VelsorRiv.mdb")) << esito[0].motivo.toStdString();
    EXPECT_TRUE(esito[1].registrata);
    EXPECT_FALSE(esito[2].registrata);
    EXPECT_TRUE(esito[2].motivo.contains("manca la tabella Dati")) << esito[2].motivo.toStdString();
    const db::Rows log = c.live.query("SELECT Percorso, Pratiche, Versione_Major, Versione_Minor, Versione_Revision "
                                      "FROM Salvataggi");
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].at(0).toString(), buona);
    EXPECT_EQ(log[0].at(1).toInt(), 3);
    // The version that made the copy, from its identity mark: 1.2.2, never 0.0.0.
    EXPECT_EQ(log[0].at(2).toInt(), 1);
    EXPECT_EQ(log[0].at(3).toInt(), 2);
    EXPECT_EQ(log[0].at(4).toInt(), 2);
    EXPECT_TRUE(b.registrato(buona));
    EXPECT_FALSE(b.registrato(spazzatura));

    // A folder already logged is passed over without a reason.
    const QList<Backup::CopiaTrovata> ancora = b.registraCopieTrovate({buona}, false, "1.2.2");
    ASSERT_EQ(ancora.size(), 1);
    EXPECT_FALSE(ancora[0].registrata);
    EXPECT_TRUE(ancora[0].motivo.isEmpty());
    EXPECT_EQ(c.live.scalar("SELECT count(*) FROM Salvataggi").toInt(), 1);
}

// What a start finds after a copy stopped at each of its stages (the kill-point sweep runs every
// point; here the stages by hand, with the states the copy's note records).
TEST(Backup, AStartSettlesACopyCutShort)
{
    Copie c;
    ASSERT_TRUE(c.salva());
    const QString F = c.cartella();
    // Noted, partial file half-written: removed with the engine's journal of it.
    archive::CreaTabellaCopieInCorso(c.live);
    c.live.exec("INSERT INTO SalvataggiInCorso VALUES (?, ?, ?, '', NULL, NULL, 1)",
                {F, F + "/VelsorRiv.mdb", F + "/VelsorRiv.mdb.parziale"});
    testsupport::writeFile(F + "/VelsorRiv.mdb.parziale", "mezza");
    testsupport::writeFile(F + "/VelsorRiv.mdb.parziale-journal", "mezzo");
    EsitoCopieInterrotte e = CompletaCopieInterrotte(c.live);
    EXPECT_EQ(e.rimosse, 1);
    EXPECT_EQ(c.file(), QStringList{"VelsorRiv.mdb"});
    EXPECT_EQ(c.live.scalar("SELECT count(*) FROM SalvataggiInCorso").toInt(), 0);

    // Logged, renames not made, on a drive not mounted now: left for later, then finished.
    ASSERT_TRUE(QFile::copy(F + "/VelsorRiv.mdb", c.tmp.file("nuova.mdb")));
    prova::InserisciCaso(c.live, {4});
    ASSERT_TRUE(c.salva());
    ASSERT_EQ(c.file(), (QStringList{"VelsorRiv.mdb", "VelsorRiv1.mdb"}));
    // Back to the moment after the log's transaction: the new copy still partial, the old one plain.
    ASSERT_TRUE(QFile::rename(F + "/VelsorRiv.mdb", F + "/VelsorRiv.mdb.parziale"));
    ASSERT_TRUE(QFile::rename(F + "/VelsorRiv1.mdb", F + "/VelsorRiv.mdb"));
    c.live.exec("INSERT INTO SalvataggiInCorso VALUES (?, ?, ?, ?, 1, 2, 2)",
                {F, F + "/VelsorRiv.mdb", F + "/VelsorRiv.mdb.parziale", F + "/VelsorRiv1.mdb"});
    const QString altrove = c.tmp.file("smontata");
    ASSERT_TRUE(QDir().rename(c.base, altrove));
    e = CompletaCopieInterrotte(c.live);
    EXPECT_EQ(e.sospese, QStringList{F});
    EXPECT_EQ(c.live.scalar("SELECT count(*) FROM SalvataggiInCorso").toInt(), 1);
    ASSERT_TRUE(QDir().rename(altrove, c.base));
    e = CompletaCopieInterrotte(c.live);
    EXPECT_EQ(e.completate, 1);
    EXPECT_TRUE(e.errori.isEmpty());
    EXPECT_EQ(c.file(), (QStringList{"VelsorRiv.mdb", "VelsorRiv1.mdb"}));
    const auto pratiche = [](const QString &file) {
        return db::Database::open(file, prova::kChiave, db::OpenMode::ReadOnly).scalar("SELECT count(*) FROM Dati").toInt();
    };
    EXPECT_EQ(pratiche(CercaCopiaDelSalvataggio(c.live, "Salvataggi", 1, "VelsorRiv.mdb").file), 3);
    EXPECT_EQ(pratiche(CercaCopiaDelSalvataggio(c.live, "Salvataggi", 2, "VelsorRiv.mdb").file), 4);

    // A rename that cannot be made (the numbered name taken by hand): the copy is given up and
    // the log is as before it.
    c.live.exec("DELETE FROM Salvataggi WHERE IDBackup = 2");
    c.live.exec("UPDATE Salvataggi SET Percorso = ? WHERE IDBackup = 1", {F});
    ASSERT_TRUE(QFile::remove(F + "/VelsorRiv.mdb"));
    ASSERT_TRUE(QFile::rename(F + "/VelsorRiv1.mdb", F + "/VelsorRiv.mdb"));
    ASSERT_TRUE(QFile::copy(c.tmp.file("nuova.mdb"), F + "/VelsorRiv.mdb.parziale"));
    c.live.exec("INSERT INTO Salvataggi VALUES (2, '2009-01-01 10:00:00', ?, 3, 1, 2, 2)", {F});
    c.live.exec("UPDATE Salvataggi SET Percorso = ? WHERE IDBackup = 1", {F + "/VelsorRiv1.mdb"});
    c.live.exec("INSERT INTO SalvataggiInCorso VALUES (?, ?, ?, ?, 1, 2, 2)",
                {F, F + "/VelsorRiv.mdb", F + "/VelsorRiv.mdb.parziale", F + "/VelsorRiv1.mdb"});
    QDir().mkpath(F + "/VelsorRiv1.mdb"); // a folder where the numbered copy would go
    e = CompletaCopieInterrotte(c.live);
    EXPECT_EQ(e.errori.size(), 1);
    EXPECT_EQ(c.live.scalar("SELECT count(*) FROM Salvataggi").toInt(), 1);
    EXPECT_EQ(c.live.scalar("SELECT Percorso FROM Salvataggi").toString(), F);
    EXPECT_FALSE(QFileInfo::exists(F + "/VelsorRiv.mdb.parziale"));
    EXPECT_EQ(pratiche(F + "/VelsorRiv.mdb"), 3);
    EXPECT_EQ(c.live.scalar("SELECT count(*) FROM SalvataggiInCorso").toInt(), 0);
}

// A copy that fails after the log already names it (the rename refused, then the log cannot be
// taken back): the failure is reported and the complete partial file stays for the start, which
// gives the copy up, so that every row still leads to a file holding the cases it records.
TEST(Backup, ACopyThatFailsOnceLoggedIsSettledByTheNextStart)
{
    Copie c;
    ASSERT_TRUE(c.salva());
    prova::InserisciCaso(c.live, {4});
    ASSERT_TRUE(c.salva());
    prova::InserisciCaso(c.live, {5});
    const QString F = c.cartella();
    // The next numbered name taken by a folder, and the log's way back refused.
    ASSERT_TRUE(QDir().mkpath(F + "/VelsorRiv2.mdb"));
    c.live.exec("CREATE TRIGGER guasto BEFORE UPDATE ON SalvataggiInCorso WHEN NEW.Fase = 1 "
                "BEGIN SELECT RAISE(ABORT, 'guasto'); END");
    EXPECT_FALSE(c.salva());
    // Nor may a new copy into the folder take the partial file's name while it is unsettled.
    QString errore;
    EXPECT_FALSE(c.salva(&errore));
    EXPECT_TRUE(errore.contains("non è stato completato")) << errore.toStdString();
    c.live.exec("DROP TRIGGER guasto");

    const EsitoCopieInterrotte e = CompletaCopieInterrotte(c.live);
    EXPECT_EQ(e.errori.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(F + "/VelsorRiv.mdb.parziale"));
    EXPECT_EQ(c.live.scalar("SELECT count(*) FROM SalvataggiInCorso").toInt(), 0);
    const auto pratiche = [](const QString &file) {
        return db::Database::open(file, prova::kChiave, db::OpenMode::ReadOnly).scalar("SELECT count(*) FROM Dati").toInt();
    };
    const db::Rows log = c.live.query("SELECT IDBackup, Pratiche FROM Salvataggi ORDER BY IDBackup");
    ASSERT_EQ(log.size(), 2);
    for (const db::Row &r : log) {
        const CopiaDelSalvataggio s = CercaCopiaDelSalvataggio(c.live, "Salvataggi", r.at(0).toInt(), "VelsorRiv.mdb");
        ASSERT_TRUE(QFileInfo(s.file).isFile()) << s.file.toStdString();
        EXPECT_EQ(pratiche(s.file), r.at(1).toInt()) << s.file.toStdString();
    }
}

// Another station's write holds the archive: the copy fails at its first write of the note,
// says so, and leaves no copy folder of its own behind; a folder that was there stays.
TEST(Backup, ACopyThatFailsUnderAHeldLockLeavesNothing)
{
    Copie c;
    c.live.exec("PRAGMA busy_timeout = 0");
    db::Database altra = db::Database::open(c.archivio, prova::kChiave);
    altra.exec("BEGIN IMMEDIATE");
    QString errore;
    EXPECT_FALSE(c.salva(&errore));
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(c.cartella()));
    EXPECT_TRUE(QDir(c.base).isEmpty());

    altra.exec("ROLLBACK");
    ASSERT_TRUE(c.salva());
    altra.exec("BEGIN IMMEDIATE");
    prova::InserisciCaso(altra, {4});
    EXPECT_FALSE(c.salva());
    EXPECT_EQ(c.file(), QStringList{"VelsorRiv.mdb"});
    altra.exec("ROLLBACK");
}
