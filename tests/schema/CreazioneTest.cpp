/*
 * Checks how archives are created, opened, copied within and upgraded, mostly with real keyed
 * files in temporary folders. The NuovoArchivio tests each start from a freshly created archive
 * and look at its tables, defaults, seed rows and view. The CreaArchivio and ApriArchivio tests
 * work on the files themselves: passwords, editions, permissions, and what happens when a file is
 * already there. The CreaTabella tests need no file and run in memory. As in the coefficient
 * tests, dumps or raw bytes taken before and after show that a refused or needless operation
 * changed nothing.
 */
#include "Fixtures.h"
#include "schema/Schema.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Passed to each creation as the limit date; it comes back as the latest DataFineMax of the
// coefficient table.
const QDate kLimite(2010, 3, 15);

// The test framework builds a new object of this class for each test, so every test has its own
// folder and archive and may insert or delete rows without affecting the others.
class NuovoArchivio : public ::testing::Test
{
protected:
    // Must stay declared before db: members are initialised in order and the archive's path comes
    // from this folder. They are destroyed in reverse order, so the database goes before the
    // folder that holds its file.
    testsupport::TempFolder folder;
    db::Database db = schema::CreaArchivio(folder.file(QStringLiteral("VelsorRiv.mdb")), QStringLiteral("chiave"), false,
                                           kLimite);
};

TEST(NomiFile, EditionsKeepTheirFileNames)
{
    // The flag chooses the edition, and with it the file name. It is the same flag that the calls
    // creating and opening archives take.
    EXPECT_EQ(schema::NomeArchivio(true), QStringLiteral("VelsorUsura.mdb"));
    EXPECT_EQ(schema::NomeArchivio(false), QStringLiteral("VelsorRiv.mdb"));
    EXPECT_EQ(schema::NomeDatabaseLavoro(), QStringLiteral("Scal.mdb"));
}

TEST_F(NuovoArchivio, HoldsEveryTableAndTheView)
{
    const QStringList expected = {
        "CategorieOperazioni", "CoefficientiDiCorrezione", "Dati", "IndiciCollettivitàNazionale",
        "IndiciCostoCostruzioni", "IndiciCostoVita", "IndiciCostoVitaBolzano", "IndiciPrezziConsumoBolzano",
        "IndiciPrezziProduzione", "IndiciScalaMobile", "Preferenze", "PraticheEsaurite", "RaccoltaInformazioni",
        "Rendimento_BOT", "Rendistato", "Salvataggi", "Scaglioni", "Scal", "ScalTot", "Tas_Dilazioni",
        "Tas_Euribor360", "Tas_Euribor365", "Tas_Fondiario", "Tas_INPS", "Tas_Lega", "Tas_Mora", "Tas_MoraPagamento",
        "Tas_OOPP", "Tas_Prim", "Tas_Rimborsi", "Tas_Ritardo", "Tas_Uffi", "Tas_Usura", "qryTassiSoglia"};
    // The list ends with the view, so hasTable has to answer for views as well as for tables.
    for (const QString &t : expected)
        EXPECT_TRUE(db.hasTable(t)) << t.toStdString();
    // These two are not part of a new archive. Other tests here make them on demand, TassiDebitori
    // through CreaTabella and Temp from DdlRigaScalare.
    EXPECT_FALSE(db.hasTable(QStringLiteral("TassiDebitori")));
    EXPECT_FALSE(db.hasTable(QStringLiteral("Temp")));
    EXPECT_TRUE(db.isKeyed());
}

TEST_F(NuovoArchivio, CaseTablesHaveTheirColumnsInOrder)
{
    const QStringList dati = fixtures::nomiColonne(db, QStringLiteral("Dati"));
    // Stops the test on a wrong count, because the positions read below would then be meaningless
    // or out of range.
    ASSERT_EQ(dati.size(), 64);
    // Comparing with ColonneDati shows that table and list agree; the literal names at fixed
    // positions below also pin the list itself, which could otherwise drift together with the
    // table.
    EXPECT_EQ(dati, schema::ColonneDati());
    EXPECT_EQ(dati.first(), QStringLiteral("Anno"));
    EXPECT_EQ(dati.at(25), QStringLiteral("TassoDaUtilizzare"));
    EXPECT_EQ(dati.at(26), QStringLiteral("TassoDaUtilizzare_19_1_9"));
    EXPECT_EQ(dati.last(), QStringLiteral("Rendimento_BOT"));
    // Cases are copied from Dati to PraticheEsaurite, so the two must keep the same columns in the
    // same order.
    EXPECT_EQ(fixtures::nomiColonne(db, QStringLiteral("PraticheEsaurite")), dati);
    EXPECT_EQ(fixtures::nomiColonne(db, QStringLiteral("Scal")), schema::ColonneRigaScalare());
    EXPECT_EQ(fixtures::nomiColonne(db, QStringLiteral("ScalTot")), schema::ColonneRigaScalare());
    EXPECT_EQ(fixtures::nomiColonne(db, QStringLiteral("Scaglioni")),
              QStringList({"IDScaglione", "Chiave", "DataInizio", "DataFine", "ImportoMinimo", "ImportoMassimo",
                           "ImportoMinimoE", "ImportoMassimoE", "Tasso", "Valuta", "TassoDebitore"}));

    // Pairs a column of Dati with the type its table definition declares.
    struct Tipo
    {
        const char *column;
        const char *declared;
    };
    // SQLite accepts any type name and keeps it as written, so the declared text itself is
    // compared.
    for (const Tipo &t : {Tipo{"Anno", "SMALLINT"}, Tipo{"Numero", "LONG"}, Tipo{"Euro", "YESNO"},
                          Tipo{"Capitale", "DOUBLE"}, Tipo{"TassoDaUtilizzare", "BYTE"}, Tipo{"TassoFisso", "BYTE"},
                          Tipo{"VariazioneTasso", "CURRENCY"}, Tipo{"UltimaModifica", "DATETIME"},
                          Tipo{"Annotazioni", "MEMO"}, Tipo{"TassoUsura", "CURRENCY"}})
        EXPECT_EQ(fixtures::tipoColonna(db, "Dati", t.column), QString::fromUtf8(t.declared)) << t.column;
}

TEST_F(NuovoArchivio, HeaderInsertTakesTheDefaults)
{
    // The case header writes only the first nine columns.
    db.exec(QStringLiteral("INSERT INTO Dati (Anno, Numero, ProgressivoPratica, Chiave, Creditore, Debitore, Causale, "
                           "Euro, UltimaModifica) VALUES (2009, 1, 1, '000000120090001', 'A', 'B', 'C', ?, ?)"),
            {true, QDateTime(QDate(2009, 5, 1), QTime(10, 0))});
    const db::Row r = *db.queryOne(QStringLiteral("SELECT * FROM Dati"));
    // Columns left out of the insert get zero or false, except Euribor_Colonna, which has no
    // default and stays null.
    EXPECT_EQ(r["TassoFisso"].toInt(), 0);
    EXPECT_EQ(db::toCurrency(r["TassoUsura"]), num::Currency());
    EXPECT_TRUE(r["Euribor_Colonna"].isNull());
    EXPECT_FALSE(r["PrimoGiornoProduttivo"].toBool());
    EXPECT_EQ(r["Capitale"].toDouble(), 0.0);
    // The key refuses a second case with the same year, number and progressive.
    EXPECT_THROW(db.exec(QStringLiteral("INSERT INTO Dati (Anno, Numero, ProgressivoPratica) VALUES (2009, 1, 1)")),
                 db::Error);
}

TEST_F(NuovoArchivio, YieldTablesHoldTheirSeedRows)
{
    // The expected size of a yield table and its oldest and newest rows, with gross and net
    // yields.
    struct Caso
    {
        const char *table;
        int rows;
        QDate first, last;
        double lordoFirst, nettoFirst, lordoLast, nettoLast;
    };
    // Netto = Lordo x 0.875 to four decimals: 11.069 -> 9.685375 -> 9.6854; Treasury bills round
    // halves up: 4.306 -> 3.76775 -> 3.7678.
    const Caso casi[] = {
        {"Rendistato", 244, QDate(1988, 3, 1), QDate(2008, 6, 1), 11.069, 9.6854, 5.016, 4.389},
        {"Rendimento_BOT", 248, QDate(1988, 3, 1), QDate(2008, 10, 1), 10.5, 9.1875, 4.306, 3.7678},
    };
    // The row counts fit one row a month without gaps: March 1988 to February 2008 is 240 months,
    // four more reach June 2008 (244) and eight more reach October 2008 (248).
    for (const Caso &c : casi) {
        const QString t = QString::fromUtf8(c.table);
        SCOPED_TRACE(c.table);
        // A table name cannot be bound as a parameter, so it is put into the text; it comes from
        // the fixed array above. The order by date makes first and last the oldest and newest
        // rows.
        const db::Rows rows = db.query(QStringLiteral("SELECT * FROM %1 ORDER BY Data").arg(t));
        ASSERT_EQ(rows.size(), c.rows);
        EXPECT_EQ(rows.first()["Data"].toDate(), c.first);
        EXPECT_EQ(rows.last()["Data"].toDate(), c.last);
        // Yields are compared as Currency values on both sides, so binary fractions in the double
        // literals do not matter.
        EXPECT_EQ(db::toCurrency(rows.first()["Lordo"]), num::Currency::fromDouble(c.lordoFirst));
        EXPECT_EQ(db::toCurrency(rows.first()["Netto"]), num::Currency::fromDouble(c.nettoFirst));
        EXPECT_EQ(db::toCurrency(rows.last()["Lordo"]), num::Currency::fromDouble(c.lordoLast));
        EXPECT_EQ(db::toCurrency(rows.last()["Netto"]), num::Currency::fromDouble(c.nettoLast));
        // Counting the rows that have this tax and key, and expecting the full total, checks the
        // two columns in every row with one query.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE Imposta = 12.5 AND Chiave = 'VELSOR'").arg(t))
                      .toInt(),
                  c.rows);
    }
    // A half at the fifth decimal: 11.274 x 0.875 = 9.86475, half to even in Rendistato.
    EXPECT_EQ(db::toCurrency(db.scalar(QStringLiteral("SELECT Netto FROM Rendistato WHERE Data = '1988-05-01'"))),
              num::Currency::fromDouble(9.8648));
    // 10.990 x 0.875 = 9.61625 -> 9.6163 in the bills table.
    EXPECT_EQ(db::toCurrency(db.scalar(QStringLiteral("SELECT Netto FROM Rendimento_BOT WHERE Data = '1988-06-01'"))),
              num::Currency::fromDouble(9.6163));
    // A user row without Chiave gets "VELSOR"; a second row of a date is refused.
    db.exec(QStringLiteral("INSERT INTO Rendistato (Data, Lordo, Imposta, Netto) VALUES ('2008-07-01', 5, 12.5, 4.375)"));
    // July 2008 is the month after the last seed row, so the first insert finds its date free and
    // the second one, for the same date, does not.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Chiave FROM Rendistato WHERE Data = '2008-07-01'")).toString(),
              QStringLiteral("VELSOR"));
    EXPECT_THROW(db.exec(QStringLiteral("INSERT INTO Rendistato (Data, Lordo) VALUES ('2008-07-01', 1)")), db::Error);
}

TEST_F(NuovoArchivio, CategoriesCoefficientsAndPreferences)
{
    // Ordered by number, so index 2 is category 3, the one the threshold view test joins to.
    const db::Rows cat = db.query(QStringLiteral("SELECT * FROM CategorieOperazioni ORDER BY IDCategoriaOperazione"));
    ASSERT_EQ(cat.size(), 11);
    EXPECT_EQ(cat.at(2)["CategoriaOperazione"].toString(), QStringLiteral("Aperture di credito in conto corrente"));
    // Checks that the longest name is stored whole and not cut to a column width.
    EXPECT_EQ(cat.at(1)["CategoriaOperazione"].toString().size(), 111); // the longest name

    // A new archive already holds the same 86 built-in rows that the rebuild gives an older one,
    // so no rebuild is needed after creation.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM CoefficientiDiCorrezione")).toInt(), 86);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT max(DataFineMax) FROM CoefficientiDiCorrezione")).toDate(), kLimite);

    const db::Rows pref = db.query(QStringLiteral("SELECT * FROM Preferenze"));
    ASSERT_EQ(pref.size(), 1);
    const db::Row &p = pref.first();
    EXPECT_EQ(p["SimboloEuro"].toString(), QStringLiteral("€"));
    EXPECT_EQ(p["Risoluzione"].toString(), QStringLiteral("1024x768"));
    EXPECT_EQ(p["UnitàBackup"].toString(), QStringLiteral("A:\\"));
    // Preferences that must be on in a new archive. Some names contain accented letters, so they
    // are converted from UTF-8 before the lookup.
    for (const char *c : {"AllineaPulsantiInAlto", "MostraNovità", "MostraCopyright", "MemorizzaFinestre",
                          "UtilizzaWord", "MostraPulsantiAiuto", "InfoInsDatiGiuridiciUsura", "InfoInsPagamentiUsura",
                          "AvvisoAggiornamentoOnLine"})
        EXPECT_TRUE(p[QString::fromUtf8(c)].toBool()) << c;
}

TEST_F(NuovoArchivio, ThresholdViewJoinsRatesAndCategories)
{
    // The fourth value is the category: 3 exists, while 99 in the next insert lies outside the
    // eleven seeded ones. The -1 is a true value, read back as such through TassoAuto below.
    db.exec(QStringLiteral("INSERT INTO Tas_Usura VALUES (1, '2009-01-01', '2009-03-31', 3, 0, 5000, 12.5, 'x', -1, 'E')"));
    db.exec(QStringLiteral("INSERT INTO Tas_Usura VALUES (2, '2009-01-01', '2009-03-31', 99, 0, 5000, 9, 'x', -1, 'E')"));
    const db::Rows rows = db.query(QStringLiteral("SELECT * FROM qryTassiSoglia"));
    ASSERT_EQ(rows.size(), 1); // inner join: the row of an unknown category is not shown
    const db::Row &r = rows.first();
    // The names are checked in order too, with the category's name placed right after its number.
    EXPECT_EQ(r.names(), QStringList({"IDTassoUsura", "PeriodoDal", "PeriodoAl", "IDCategoriaOperazione",
                                      "CategoriaOperazione", "ImportoMinimo", "ImportoMassimo", "TassoMedio",
                                      "TassoAuto", "ValutaOriginaria"}));
    EXPECT_EQ(r["CategoriaOperazione"].toString(), QStringLiteral("Aperture di credito in conto corrente"));
    EXPECT_EQ(r["PeriodoDal"].toDate(), QDate(2009, 1, 1));
    EXPECT_EQ(r["TassoAuto"].toBool(), true);
}

TEST_F(NuovoArchivio, LedgerRowsByPositionAndCopiesByName)
{
    // The bracket schedule's positional row lands column by column.
    db.exec(QStringLiteral("INSERT INTO Scal VALUES (0, 0, 0, '2005-01-01', 0, 0.00, 'VELSOR', "
                           "'Decorrenza tasso creditore a scaglioni', -1, '', 0, 0, 0)"));
    // TassoAuto is 0 here and -1 in the row above, so the filtered copy below must take this row
    // and leave the other.
    db.exec(QStringLiteral("INSERT INTO Scal VALUES (2.5, 0, 0, '2005-02-01', -1936270, -1000, 'K', 'Pagamento', 0, "
                           "'L', -1, 0, 0)"));
    const db::Row r = *db.queryOne(QStringLiteral("SELECT * FROM Scal WHERE Chiave = 'VELSOR'"));
    EXPECT_EQ(r["Data"].toDate(), QDate(2005, 1, 1));
    EXPECT_EQ(r["Causale"].toString(), QStringLiteral("Decorrenza tasso creditore a scaglioni"));
    EXPECT_TRUE(r["TassoAuto"].toBool());
    EXPECT_EQ(r["ValutaOriginaria"].toString(), QString(""));

    // CopiaRighe returns the number of rows copied; the filter's values are bound in the order of
    // its question marks.
    EXPECT_EQ(schema::CopiaRighe(db, "Scal", "ScalTot", "WHERE TassoAuto = ?", {false}), 1);
    const db::Row t = *db.queryOne(QStringLiteral("SELECT * FROM ScalTot"));
    // The values are compared as whole rows, so a column that was lost or landed in the wrong
    // place would show.
    EXPECT_EQ(t.values(), db.queryOne(QStringLiteral("SELECT * FROM Scal WHERE Chiave = 'K'"))->values());

    // Temp is made from the shared definition and copied both ways unchanged.
    db.exec(schema::DdlRigaScalare(QStringLiteral("Temp")));
    // Without a filter both rows are copied.
    EXPECT_EQ(schema::CopiaRighe(db, "Scal", "Temp"), 2);
    // Emptied first, so the rows found afterwards can only have come from Temp.
    db.exec(QStringLiteral("DELETE FROM Scal"));
    EXPECT_EQ(schema::CopiaRighe(db, "Temp", "Scal"), 2);
    // Compared with the copy taken into ScalTot earlier, since the original row was deleted.
    EXPECT_EQ(db.query(QStringLiteral("SELECT * FROM Scal WHERE Chiave = 'K'")).first().values(), t.values());
}

TEST_F(NuovoArchivio, CaseMovesToFinishedCasesWithEveryValue)
{
    // Sets values of several kinds, text, amounts, numbers and a flag; the columns not named take
    // their defaults and must be copied as well.
    fixtures::inserisci(db, "Dati", {{"Anno", 2009}, {"Numero", 7}, {"ProgressivoPratica", 1},
                                     {"Chiave", "000000720090001"}, {"CapitaleE", 12.34}, {"TassoFisso", 2},
                                     {"TassoDaUtilizzare_19_1_9", "EURIBOR"}, {"Rendistato", true}});
    // Year, number and progressive together form the key of Dati, so the filter can match one case
    // at most.
    EXPECT_EQ(schema::CopiaRighe(db, "Dati", "PraticheEsaurite", "WHERE Anno = ? AND Numero = ? AND ProgressivoPratica = ?",
                                 {2009, 7, 1}),
              1);
    // The case is still in Dati after the copy: CopiaRighe does not delete, so moving a case needs
    // a separate delete.
    EXPECT_EQ(db.queryOne(QStringLiteral("SELECT * FROM PraticheEsaurite"))->values(),
              db.queryOne(QStringLiteral("SELECT * FROM Dati"))->values());
}

TEST_F(NuovoArchivio, StartUpOnACurrentArchiveChangesNothing)
{
    // A complete case, so the purge has nothing to take either.
    fixtures::inserisci(db, "Dati", {{"Anno", 2009}, {"Numero", 1}, {"Chiave", "000000120090001"}, {"CapitaleE", 100.0},
                                     {"PrecettoE", 120.0}});
    // Taken after the case is inserted, so the comparison covers the user's data as well as the
    // seed rows and the table definitions.
    const QString before = fixtures::dump(db);
    schema::AggiornaArchivioAllAvvio(db);
    EXPECT_EQ(fixtures::dump(db), before);
}

// An archive made before its key was derived once at the creation (the engine derived it from
// the password, twice): tests/schema/data/ArchivioCreatoPrima.mdb, password "chiave", one case.
// It still opens, passes the checks, gives its case back and takes the start-up's upgrades.
TEST(CreaArchivio, AnArchiveMadeBeforeStillOpens)
{
    testsupport::TempFolder folder;
    const QString path = folder.file(QStringLiteral("VelsorRiv.mdb"));
    // Works on a copy, because the start-up writes to the archive and the stored sample must stay
    // as it is for the next run.
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELSOR_TEST_SOURCE_DIR "/schema/data/ArchivioCreatoPrima.mdb"), path));
    // QFile::copy also copies the permissions, so a read-only source tree would give a read-only
    // archive and the upgrades could not be written.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    // The wrong password is tried first on the same file, so the next line also shows that a
    // refused attempt does not spoil it.
    EXPECT_THROW(schema::ApriArchivio(path, QStringLiteral("altra"), false), db::Error);
    db::Database a = schema::ApriArchivio(path, QStringLiteral("chiave"), false);
    EXPECT_TRUE(a.isKeyed());
    EXPECT_EQ(a.applicationId(), schema::IdApplicazioneArchivio(false));
    // Read before the start-up runs, because the purge removes this case.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT Creditore FROM Dati WHERE Chiave = ?"), {QStringLiteral("000000720200001")}).toString(),
              QStringLiteral("Rossi S.p.A."));
    // (The case, saved without movements, is one the start-up purges.)
    EXPECT_NO_THROW(schema::AggiornaArchivioAllAvvio(a));
    // The upgrades must keep exactly one preferences row, neither losing it nor adding a second.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT count(*) FROM Preferenze")).toInt(), 1);
    // Closed first, so that the refusal below comes from opening the file afresh as the other
    // edition.
    a.close();
    EXPECT_THROW(schema::ApriArchivio(path, QStringLiteral("chiave"), true), db::Error); // the other edition's
}

TEST(CreaArchivio, RefusesAnExistingFileAndOpensItInstead)
{
    testsupport::TempFolder folder;
    const QString path = folder.file(QStringLiteral("VelsorUsura.mdb"));
    {
        // The block ends the database object's life before the file is looked at and opened again.
        db::Database db = schema::ApriOCreaArchivio(folder.path(), QStringLiteral("k"), true, kLimite);
        // Replaces the default 1024x768 with a recognisable value. Finding 800x600 at the end
        // proves that the second call opened this file and did not make a new one.
        db.exec(QStringLiteral("UPDATE Preferenze SET Risoluzione = '800x600'"));
    }
    EXPECT_TRUE(QFileInfo::exists(path));
    // No file with this suffix may be left beside the finished archive.
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".creazione")));
    // CreaArchivio insists on a new file, while ApriOCreaArchivio on the next line accepts the
    // existing one.
    EXPECT_THROW(schema::CreaArchivio(path, QStringLiteral("k"), true, kLimite), db::Error);
    db::Database again = schema::ApriOCreaArchivio(folder.path(), QStringLiteral("k"), true, kLimite);
    EXPECT_EQ(again.scalar(QStringLiteral("SELECT Risoluzione FROM Preferenze")).toString(), QStringLiteral("800x600"));
}

TEST(CreaArchivio, NoFolderIsRefusedAndAMissingOneIsMade)
{
    // An empty data folder would put the archive at the root of the file system.
    EXPECT_THROW(schema::ApriOCreaArchivio(QString(), QStringLiteral("k"), false, kLimite), db::Error);
    testsupport::TempFolder folder;
    // Two levels are missing, so the call has to make the parent folder as well as the last one.
    const QString cartella = folder.file(QStringLiteral("Dati/Velsor"));
    const db::Database db = schema::ApriOCreaArchivio(cartella, QStringLiteral("k"), false, kLimite);
    EXPECT_EQ(db.path(), QDir(cartella).filePath(QStringLiteral("VelsorRiv.mdb")));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM Dati")).toInt(), 0);
}

TEST(CreaArchivio, ArchiveWorkDatabaseAndFolderAreTheOwnersOnly)
{
    testsupport::TempFolder folder;
    const QString cartella = folder.file(QStringLiteral("Dati/Velsor"));
    const db::Database db = schema::ApriOCreaArchivio(cartella, QStringLiteral("k"), false, kLimite);
    // Octal modes: 0600 lets only the owner read and write the file, and 0700 adds the bit that a
    // folder needs to be entered.
    EXPECT_EQ(testsupport::permissionBits(db.path()), 0600);
    EXPECT_EQ(testsupport::permissionBits(cartella), 0700);
    // The folder made on the way must be as closed as the last one, not left with the default
    // mode.
    EXPECT_EQ(testsupport::permissionBits(folder.file(QStringLiteral("Dati"))), 0700);
    const db::Database lavoro = schema::ApriOCreaDatabaseLavoro(folder.path(), QStringLiteral("k"));
    EXPECT_EQ(testsupport::permissionBits(lavoro.path()), 0600);
}

TEST(ApriArchivio, OnlyThisEditionsKeyedArchiveOpensAndAnyOtherFileIsLeftAsItWas)
{
    testsupport::TempFolder folder;
    const QString cartella = folder.path();
    const QString path = folder.file(QStringLiteral("VelsorRiv.mdb"));
    // One file that must be refused: prepara puts it at path, and motivo is the reason the error
    // message must contain.
    struct Caso
    {
        const char *nome;
        std::function<void()> prepara;
        const char *motivo;
    };
    // The reason depends on how far the checks get. A plain database fails at the password, while
    // an empty file passes that step and fails for lack of the case table. An archive of the other
    // edition has the right password and table and is refused for its edition.
    const Caso casi[] = {
        {"plain SQLite file with a case table",
         [&] { db::Database::open(path, QString(), db::OpenMode::Create).exec(QStringLiteral("CREATE TABLE Dati (Numero LONG)")); },
         "non si apre con la password dell'archivio"},
        {"empty file", [&] { testsupport::writeFile(path, QByteArray()); }, "non contiene la tabella delle pratiche"},
        {"keyed with another password",
         [&] { schema::CreaArchivio(path, QStringLiteral("altra"), false, kLimite).close(); },
         "non si apre con la password dell'archivio"},
        {"keyed without the case table",
         [&] { db::Database::open(path, QStringLiteral("k"), db::OpenMode::Create).exec(QStringLiteral("CREATE TABLE X (a LONG)")); },
         "non contiene la tabella delle pratiche"},
        {"the other edition's archive",
         [&] { schema::CreaArchivio(path, QStringLiteral("k"), true, kLimite).close(); }, "è l'archivio di Velsor Vadez"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // Clears the file of the previous case; CreaArchivio in some of the preparations refuses a
        // path that already exists.
        QFile::remove(path);
        c.prepara();
        // Read after the preparation and before the attempt, so any write made while opening shows
        // as a difference.
        const QByteArray prima = testsupport::readFile(path);
        try {
            schema::ApriOCreaArchivio(cartella, QStringLiteral("k"), false, kLimite);
            // Reached only when the call did not throw, which would mean that the file was
            // accepted.
            ADD_FAILURE() << "opened";
        } catch (const db::Error &e) {
            // The message must name the file and this edition's program before the reason, which
            // is checked separately below.
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Il file \"") + path + QStringLiteral("\" non è l'archivio di Velsor Interessi (")))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.motivo))) << e.message().toStdString();
        }
        EXPECT_EQ(testsupport::readFile(path), prima) << "the file was changed";
        // Hidden files are counted too, so a journal or a half-made archive left in the folder
        // would raise the count above one.
        EXPECT_EQ(QDir(cartella).entryList(QDir::Files | QDir::Hidden).size(), 1) << "a file was added beside it";
    }

    // This edition's archive opens, and carries its mark.
    QFile::remove(path);
    // Closed at once, so the next line opens a finished file from disk.
    schema::CreaArchivio(path, QStringLiteral("k"), false, kLimite).close();
    const db::Database db = schema::ApriOCreaArchivio(cartella, QStringLiteral("k"), false, kLimite);
    EXPECT_EQ(db.applicationId(), schema::IdApplicazioneArchivio(false));
    // The marks must differ, or an archive of one edition could not be told from the other's by
    // its mark.
    EXPECT_NE(schema::IdApplicazioneArchivio(false), schema::IdApplicazioneArchivio(true));
}

TEST(CreaArchivio, WorkDatabaseHoldsScal)
{
    testsupport::TempFolder folder;
    db::Database lavoro = schema::ApriOCreaDatabaseLavoro(folder.path(), QStringLiteral("k"));
    EXPECT_EQ(QFileInfo(lavoro.path()).fileName(), QStringLiteral("Scal.mdb"));
    EXPECT_EQ(fixtures::nomiColonne(lavoro, QStringLiteral("Scal")), schema::ColonneRigaScalare());
    // The work database holds this one table and none of the archive's.
    EXPECT_EQ(lavoro.tables(), QStringList({"Scal"}));

    // Attached to the archive's connection, the same call is a no-op.
    db::Database archivio = db::Database::openMemory();
    // Attached under the name lavoro, which the next two calls use to reach the tables of the work
    // file instead of those of the main database.
    archivio.attach(lavoro.path(), QStringLiteral("lavoro"), QStringLiteral("k"));
    schema::CreaTabelleLavoro(archivio, QStringLiteral("lavoro"));
    EXPECT_TRUE(archivio.hasTable(QStringLiteral("Scal"), QStringLiteral("lavoro")));
}

// ---- CreaTabella ---------------------------------------------------------------------------

TEST(CreaTabella, NamesAreComparedExactly)
{
    db::Database db = db::Database::openMemory();
    // Names that differ only in capitals, the empty name and Dati, which this function does not
    // make, are passed over without an error and without a table.
    for (const char *name : {"scaglioni", "RENDISTATO", "Dati", ""})
        schema::CreaTabella(db, QString::fromUtf8(name));
    EXPECT_TRUE(db.tables().isEmpty());

    schema::CreaTabella(db, QStringLiteral("TassiDebitori"));
    // One key column and three groups of three, numbered 0 to 2, make ten columns.
    EXPECT_EQ(fixtures::nomiColonne(db, QStringLiteral("TassiDebitori")),
              QStringList({"Chiave", "ScopertoDa_0", "ScopertoFinoA_0", "TassoDebitore_0", "ScopertoDa_1",
                           "ScopertoFinoA_1", "TassoDebitore_1", "ScopertoDa_2", "ScopertoFinoA_2", "TassoDebitore_2"}));
}

TEST(CreaTabella, ScaglioniDefaultsAndKey)
{
    db::Database db = db::Database::openMemory();
    schema::CreaTabella(db, QStringLiteral("Scaglioni"));
    // Leaves out the amounts and the flag, so the checks below read what the table's defaults
    // supply.
    db.exec(QStringLiteral("INSERT INTO Scaglioni (IDScaglione, Chiave, Valuta) VALUES (1, '', '')"));
    const db::Row r = *db.queryOne(QStringLiteral("SELECT * FROM Scaglioni"));
    for (const char *c : {"ImportoMinimo", "ImportoMassimo", "ImportoMinimoE", "ImportoMassimoE", "Tasso"})
        EXPECT_EQ(db::toCurrency(r[QString::fromUtf8(c)]), num::Currency()) << c;
    EXPECT_FALSE(r["TassoDebitore"].toBool());
    // toBool would also accept an integer 0, so the type is checked separately: the value must
    // come back as a real boolean.
    EXPECT_EQ(r["TassoDebitore"].typeId(), QMetaType::Bool);
    EXPECT_THROW(db.exec(QStringLiteral("INSERT INTO Scaglioni (IDScaglione) VALUES (1)")), db::Error);
}

TEST(CreaTabella, AnExistingTableFailsAndChangesNothing)
{
    db::Database db = db::Database::openMemory();
    // The existing table has one column and one row, unlike the real layout, so replacing it or
    // adding to it would change the dump.
    db.exec(QStringLiteral("CREATE TABLE Rendistato (Data DATETIME)"));
    db.exec(QStringLiteral("INSERT INTO Rendistato VALUES ('2000-01-01')"));
    const QString before = fixtures::dump(db);
    EXPECT_THROW(schema::CreaTabella(db, QStringLiteral("Rendistato")), db::Error);
    EXPECT_EQ(fixtures::dump(db), before);
    // The failed call must also close any transaction it opened, or later work on this connection
    // would run inside it.
    EXPECT_EQ(db.transactionDepth(), 0);
}

} // namespace
