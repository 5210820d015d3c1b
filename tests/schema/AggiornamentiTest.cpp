/*
 * Builds databases in the layout of an old release, runs schema::AggiornaArchivioAllAvvio on them
 * and checks what the start leaves behind. The flow is mostly the same: insert old rows, start,
 * then read back values, declared column types and column order. The groups follow the order of
 * the upgrade: the purge of incomplete cases (A), the default preferences (B), the schema steps
 * (C), then starts that were interrupted. Because a start may be repeated at any time, several
 * tests run it twice and compare results or full dumps. A few call single conversion functions
 * directly on small tables made by hand.
 */
#include "Fixtures.h"
#include "schema/Schema.h"

#include <gtest/gtest.h>

namespace {

using fixtures::inserisci;
using fixtures::nomiColonne;
using fixtures::tipoColonna;

// Googletest builds a new fixture object for each test, so each one starts from its own empty
// in-memory archive and no test sees the rows of another.
class ArchivioVecchio : public ::testing::Test
{
protected:
    // Runs before the test body, so the old tables already exist when caso() inserts into them;
    // the upgrade itself is left to the test, which can add old rows first.
    void SetUp() override { fixtures::creaArchivioVecchio(db); }
    // A complete Lire case of the old layout.
    void caso(int numero, QVariantMap extra = {}, const QString &table = QStringLiteral("Dati"))
    {
        // The defaults form a case the purge keeps: the Lire pair is complete and the Euro pair is
        // 0. There is no DataInizio, so a test that zeroes one Lire amount gets a header open to
        // removal. Chiave is the number padded to 7 digits plus a fixed tail: 7 gives
        // 000000720010001, 15 characters. It depends on numero alone, so overriding
        // ProgressivoPratica does not change the key.
        QVariantMap v{{"Anno", 2001},
                      {"Numero", numero},
                      {"ProgressivoPratica", 1},
                      {"Chiave", QStringLiteral("%1").arg(numero, 7, 10, QChar('0')) + "20010001"},
                      {"Euro", false},
                      {"Capitale", 1000000.0},
                      {"Precetto", 1200000.0},
                      {"CapitaleE", 0.0},
                      {"PrecettoE", 0.0}};
        // Entries of extra replace a default or add a column. An empty QVariant replaces it too,
        // which is how the tests store an empty amount instead of 0.
        for (auto it = extra.begin(); it != extra.end(); ++it)
            v[it.key()] = it.value();
        inserisci(db, table, v);
    }
    // Looks a row up by Numero alone, so a test must not use a number twice in one table. A
    // missing row throws, which googletest reports as a failure of that test with the number and
    // table named.
    db::Row riga(const QString &table, int numero)
    {
        const std::optional<db::Row> r =
            db.queryOne(QStringLiteral("SELECT * FROM %1 WHERE Numero = ?").arg(table), {numero});
        // Without this check the dereference below would read an empty optional when the purge has
        // removed a row the test expected to find.
        if (!r)
            throw std::runtime_error("no row " + std::to_string(numero) + " in " + table.toStdString());
        return *r;
    }
    db::Database db = db::Database::openMemory();
};

// ---- A: purge ------------------------------------------------------------------------------

TEST_F(ArchivioVecchio, PurgeRemovesCasesWithoutTheirAmounts)
{
    // One combination of the four amounts and whether a row holding it outlives the start. None of
    // these rows has a start date, so the amounts alone decide.
    struct Caso
    {
        const char *name;
        QVariant capitale, precetto, capitaleE, precettoE;
        bool kept;
    };
    const QVariant null;
    // A row stays when one currency has both capital and gross amount, whatever the other holds:
    // 1000/1200 with Euro 0/0 is kept. Half a pair does not count: 500 with gross 0 goes, and so
    // does 100 with PrecettoE 0. Zero and empty differ in one respect: four zeros are removed,
    // four empty amounts are kept.
    const Caso casi[] = {
        {"all four 0", 0.0, 0.0, 0.0, 0.0, false},
        {"Capitale empty, Precetto 500", null, 500.0, 0.0, 0.0, false},
        {"Capitale 0, Precetto 500", 0.0, 500.0, null, null, false},
        {"Lire capital without gross", 500.0, 0.0, null, null, false},
        {"Lire capital, gross empty", 500.0, null, null, null, false},
        {"CapitaleE 100, PrecettoE 0", 0.0, 0.0, 100.0, 0.0, false},
        {"CapitaleE empty, PrecettoE 50", null, null, null, 50.0, false},
        {"Lire complete, Euro 0", 1000.0, 1200.0, 0.0, 0.0, true},
        {"Euro complete, Lire 0", 0.0, 0.0, 100.0, 120.0, true},
        {"all four empty", null, null, null, null, true},
    };
    // Numero is the position in the table, starting at 1. The second loop restarts n and walks the
    // same order, so it asks for the right row even after others have been deleted.
    int n = 0;
    for (const Caso &c : casi)
        caso(++n, {{"Capitale", c.capitale}, {"Precetto", c.precetto}, {"CapitaleE", c.capitaleE},
                   {"PrecettoE", c.precettoE}});
    schema::AggiornaArchivioAllAvvio(db);
    n = 0;
    // Counting instead of calling riga() lets a removed row be an expected result, since riga()
    // throws when nothing is found.
    for (const Caso &c : casi)
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM Dati WHERE Numero = ?"), {++n}).toInt(), c.kept ? 1 : 0)
            << c.name;
}

TEST_F(ArchivioVecchio, PurgeNamesEveryCaseItRemoves)
{
    // Number 7 goes in before number 3, while the message expected below lists 3 first: the names
    // come out in case order, not in order of insertion.
    caso(7, {{"Capitale", 0.0}, {"Precetto", 0.0}, {"Creditore", QStringLiteral("Verdi Anna")}});
    caso(3, {{"Precetto", 0.0}, {"ProgressivoPratica", 2}, {"Creditore", QStringLiteral("Neri Luca")}});
    caso(5, {}); // complete: kept and not named
    const schema::EsitoAggiornamento e = schema::AggiornaArchivioAllAvvio(db);
    ASSERT_EQ(e.epurate.size(), 2u);
    // The progressive number is shown only when it is not 1: case 3 with ProgressivoPratica 2
    // reads 3/2001-2, while case 7 with the default 1 reads 7/2001.
    EXPECT_EQ(schema::TestoPraticheEpurate(e.epurate),
              QStringLiteral("All'avvio sono state eliminate dall'archivio 2 pratiche il cui inserimento non era stato "
                             "completato (importo del capitale o importo lordo mancante):\n"
                             "- pratica n. 3/2001-2 (creditore Neri Luca)\n"
                             "- pratica n. 7/2001 (creditore Verdi Anna)"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(Numero) FROM Dati")).toString(), QStringLiteral("5"));
    // A second start finds nothing more to remove.
    EXPECT_TRUE(schema::AggiornaArchivioAllAvvio(db).epurate.empty());
    // No purged case gives an empty text, so a caller can use that to tell that there is nothing
    // to report.
    EXPECT_TRUE(schema::TestoPraticheEpurate({}).isEmpty());
}

// A case an earlier release saved with its gross amount left at 0 (it has its start date) is
// mended, not removed: the gross amount takes the capital. A header no save completed goes.
TEST_F(ArchivioVecchio, PurgeMendsASavedCaseWithoutItsGrossAmount)
{
    caso(1, {{"Precetto", 0.0}, {"DataInizio", QDate(2001, 1, 1)}});
    // The same repair on the Euro pair, with the gross amount empty instead of 0: PrecettoE takes
    // the 10000 of CapitaleE.
    caso(2, {{"Euro", true}, {"Capitale", 0.0}, {"Precetto", 0.0}, {"CapitaleE", 10000.0}, {"PrecettoE", QVariant()},
             {"DataInizio", QDate(2020, 1, 1)}});
    // Same amounts as case 1 but no DataInizio. The start date is the one thing that separates a
    // repaired case from a removed one.
    caso(3, {{"Precetto", 0.0}});
    const schema::EsitoAggiornamento e = schema::AggiornaArchivioAllAvvio(db);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(Numero) FROM Dati")).toString(), QStringLiteral("1,2"));
    // The capital comes from the defaults of caso(), 1000000, and is copied into the gross amount
    // that was stored as 0.
    EXPECT_DOUBLE_EQ(riga("Dati", 1)["Precetto"].toDouble(), 1000000);
    EXPECT_DOUBLE_EQ(riga("Dati", 2)["PrecettoE"].toDouble(), 10000);
    EXPECT_DOUBLE_EQ(riga("Dati", 2)["Precetto"].toDouble(), 0); // its Lire pair is all 0: left as it is
    ASSERT_EQ(e.epurate.size(), 1u);
    EXPECT_EQ(e.epurate.front().Numero, 3);
}

// No row that holds a start date is removed by a start (copies of earlier releases and the import
// of the earlier program bring some with the capital at 0): the capital takes the gross amount,
// and one still incomplete is kept and named.
TEST_F(ArchivioVecchio, PurgeNeverRemovesACaseWithAStartDate)
{
    // The amounts before the start and the two capitals expected after it. The gross amounts are
    // input only, being the source from which a missing capital is filled.
    struct Caso
    {
        const char *name;
        QVariant capitale, precetto, capitaleE, precettoE;
        double capitaleDopo, capitaleEDopo;
    };
    const QVariant null;
    // The repair works within one currency: a gross of 500 Lire gives a capital of 500 Lire and
    // leaves CapitaleE at 0. The last row has no amount to take from, so it stays incomplete and
    // must turn up in the list of kept cases.
    const Caso casi[] = {
        {"Capitale 0, Precetto 500", 0.0, 500.0, 0.0, 0.0, 500, 0},
        {"Capitale empty, Precetto 500", null, 500.0, null, null, 500, 0},
        {"CapitaleE 0, PrecettoE 50.25", 0.0, 0.0, 0.0, 50.25, 0, 50.25},
        {"all four 0", 0.0, 0.0, 0.0, 0.0, 0, 0},
    };
    int n = 0;
    for (const Caso &c : casi) {
        ++n;
        caso(n, {{"Capitale", c.capitale}, {"Precetto", c.precetto}, {"CapitaleE", c.capitaleE}, {"PrecettoE", c.precettoE},
                 {"DataInizio", QDate(2001, 2, 1)}, {"Creditore", QStringLiteral("Creditore %1").arg(n)}});
    }
    caso(9, {{"Capitale", 0.0}, {"Precetto", 0.0}}); // no start date: a header no save completed
    // The result carries two separate lists: epurate for the rows deleted and tenute for the
    // incomplete rows left in place. Case 9 belongs to the first, case 4 to the second.
    const schema::EsitoAggiornamento e = schema::AggiornaArchivioAllAvvio(db);
    n = 0;
    for (const Caso &c : casi) {
        const db::Row r = riga("Dati", ++n);
        EXPECT_DOUBLE_EQ(r["Capitale"].toDouble(), c.capitaleDopo) << c.name;
        EXPECT_DOUBLE_EQ(r["CapitaleE"].toDouble(), c.capitaleEDopo) << c.name;
    }
    ASSERT_EQ(e.epurate.size(), 1u);
    EXPECT_EQ(e.epurate.front().Numero, 9);
    ASSERT_EQ(e.tenute.size(), 1u);
    // Compared as UTF-8 bytes because of the accented letter in the plain literal. With one case
    // in the list, the heading is in the singular.
    EXPECT_EQ(schema::TestoPraticheIncompleteTenute(e.tenute).toStdString(),
              "Nell'archivio è rimasta una pratica registrata senza l'importo del capitale e l'importo lordo; "
              "completarla o eliminarla:\n"
              "- pratica n. 4/2001 (creditore Creditore 4)");
    EXPECT_TRUE(schema::TestoPraticheIncompleteTenute({}).isEmpty());
    // The next start removes nothing either, and names the kept case again.
    const schema::EsitoAggiornamento dopo = schema::AggiornaArchivioAllAvvio(db);
    // The kept case is still incomplete, so it is named again at each start until somebody
    // completes or deletes it.
    EXPECT_TRUE(dopo.epurate.empty());
    EXPECT_EQ(dopo.tenute.size(), 1u);
}

// ScalTot and Scaglioni rows are tied to a case only by Chiave, and Dati and PraticheEsaurite can
// hold the same key. Deleting by key without looking at the finished cases would strip one of them
// of its rows.
TEST_F(ArchivioVecchio, PurgeTakesThePurgedCaseRowsButNotFinishedCases)
{
    caso(1, {{"Capitale", 0.0}, {"Precetto", 0.0}});
    caso(2, {{"Capitale", 0.0}, {"Precetto", 0.0}});
    caso(2, {}, QStringLiteral("PraticheEsaurite")); // same key, already finished
    int id = 0;
    // These are the keys caso() builds for numbers 1 and 2. Each gets one ScalTot row and one
    // bracket; id supplies a different IDScaglione for each bracket, as that column is a key.
    for (const char *k : {"000000120010001", "000000220010001"}) {
        db.exec(QStringLiteral("INSERT INTO ScalTot (Chiave, Data, AnticipoE) VALUES (?, '2001-01-01', 10)"), {k});
        db.exec(QStringLiteral("INSERT INTO Scaglioni (IDScaglione, Chiave) VALUES (?, ?)"), {++id, k});
    }
    schema::AggiornaArchivioAllAvvio(db);
    // Both headers leave Dati, number 2 included: the finished case protects the dependent rows,
    // not the incomplete header that shares its key.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM Dati")).toInt(), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM ScalTot WHERE Chiave = '000000120010001'")).toInt(), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM Scaglioni WHERE Chiave = '000000120010001'")).toInt(), 0);
    // The finished case of the same key keeps its rows.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM ScalTot WHERE Chiave = '000000220010001'")).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM PraticheEsaurite")).toInt(), 1);
}

// On a network another workstation may still be filling in a new case, whose amounts are 0 until
// it is saved. The purge therefore has to look at how long ago the row was modified.
TEST_F(ArchivioVecchio, NetworkPurgeSparesCasesJustEntered)
{
    // A fixed moment passed in through the options keeps the ages exact and the result independent
    // of the clock of the machine.
    const QDateTime adesso(QDate(2009, 6, 1), QTime(12, 0));
    // Modified 600 seconds before adesso, so it is spared; the next one, with the same amounts, is
    // three days old and goes.
    caso(1, {{"Capitale", 0.0}, {"Precetto", 0.0}, {"UltimaModifica", adesso.addSecs(-600)}});
    caso(2, {{"Capitale", 0.0}, {"Precetto", 0.0}, {"UltimaModifica", adesso.addDays(-3)}});
    schema::OpzioniAvvio o;
    o.bRete = true;
    o.adesso = adesso;
    schema::AggiornaArchivioAllAvvio(db, o);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(Numero) FROM Dati")).toString(), QStringLiteral("1"));
}

// ---- B: preferences ------------------------------------------------------------------------

TEST_F(ArchivioVecchio, EmptyPreferencesGetTheDefaultRowAndTheSheetColumns)
{
    // No preference row is inserted first, so the start has to supply one, and the later steps
    // that add preference columns have to fill that same row.
    schema::AggiornaArchivioAllAvvio(db);
    const db::Rows rows = db.query(QStringLiteral("SELECT * FROM Preferenze"));
    ASSERT_EQ(rows.size(), 1);
    const db::Row &p = rows.first();
    EXPECT_EQ(p["SimboloEuro"].toString(), QStringLiteral("€"));
    EXPECT_EQ(p["Risoluzione"].toString(), QStringLiteral("1024x768"));
    EXPECT_EQ(p["UnitàBackup"].toString(), QStringLiteral("A:\\"));
    // The last two names are columns added by the upgrade. They must read true in the default row
    // as well, just like the flags written when the row was made.
    for (const char *c : {"AllineaPulsantiInAlto", "MostraNovità", "MostraCopyRight", "MemorizzaFinestre", "UtilizzaWord",
                          "MostraPulsantiAiuto", "InfoInsDatiGiuridiciUsura", "InfoInsPagamentiUsura"})
        EXPECT_TRUE(p[QString::fromUtf8(c)].toBool()) << c;
}

TEST_F(ArchivioVecchio, ExistingPreferencesAreLeftAlone)
{
    // Two identical rows show that the start neither adds its default row to a table that has some
    // nor reduces the table to one row.
    db.exec(QStringLiteral("INSERT INTO Preferenze (SimboloEuro, MostraNovità) VALUES ('E', 0)"));
    db.exec(QStringLiteral("INSERT INTO Preferenze (SimboloEuro, MostraNovità) VALUES ('E', 0)"));
    schema::AggiornaArchivioAllAvvio(db);
    // MostraNovità keeps the 0 of the user, while the new InfoInsPagamentiUsura is filled with -1,
    // the stored form of True. Both rows must meet all the conditions.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM Preferenze WHERE SimboloEuro = 'E' AND MostraNovità = 0 "
                                       "AND InfoInsPagamentiUsura = -1"))
                  .toInt(),
              2);
}

// ---- C: every step on the oldest layout ----------------------------------------------------

TEST_F(ArchivioVecchio, BracketsGetTheirEuroLimits)
{
    struct Caso
    {
        int id;
        const char *valuta;
        double min, max;
        QVariant minE, maxE;
    };
    // In the last bracket 1000 / 1936.27 is about 0.51646 and is stored as 0.5165; rounding to
    // cents would give 0.52. The bracket with no currency keeps empty Euro limits, since nothing
    // tells whether to divide or copy.
    const Caso casi[] = {
        {1, "L", 1000 * 1936.27, 2000 * 1936.27, 1000.0, 2000.0}, // Lire: divided by 1936.27
        {2, "E", 500, 900, 500.0, 900.0},                         // Euro: copied
        {3, "", 500, 900, QVariant(), QVariant()},                // no currency: stays empty
        {4, "L", 1000, 1000, 0.5165, 0.5165},                     // four decimals kept
    };
    for (const Caso &c : casi)
        db.exec(QStringLiteral("INSERT INTO Scaglioni (IDScaglione, Chiave, ImportoMinimo, ImportoMassimo, Valuta) "
                               "VALUES (?, 'K', ?, ?, ?)"),
                {c.id, c.min, c.max, QString::fromUtf8(c.valuta)});
    schema::AggiornaArchivioAllAvvio(db);
    // The Euro limits sit right after the Lire ones. SQLite appends a column added by ALTER TABLE
    // at the end, so this order needs the table to be rebuilt, which is why the key is checked
    // again further down.
    EXPECT_EQ(nomiColonne(db, "Scaglioni"),
              QStringList({"IDScaglione", "Chiave", "DataInizio", "DataFine", "ImportoMinimo", "ImportoMassimo",
                           "ImportoMinimoE", "ImportoMassimoE", "Tasso", "Valuta", "TassoDebitore"}));
    EXPECT_EQ(tipoColonna(db, "Scaglioni", "ImportoMinimoE"), QStringLiteral("CURRENCY"));
    for (const Caso &c : casi) {
        const db::Row r = *db.queryOne(QStringLiteral("SELECT * FROM Scaglioni WHERE IDScaglione = ?"), {c.id});
        SCOPED_TRACE(c.id);
        if (c.minE.isNull()) {
            EXPECT_TRUE(r["ImportoMinimoE"].isNull());
            EXPECT_TRUE(r["ImportoMassimoE"].isNull());
        } else {
            // Both sides are turned into Currency before comparing, so the test is on the
            // four-decimal amount and not on the last bits of a double.
            EXPECT_EQ(db::toCurrency(r["ImportoMinimoE"]), num::Currency::fromDouble(c.minE.toDouble()));
            EXPECT_EQ(db::toCurrency(r["ImportoMassimoE"]), num::Currency::fromDouble(c.maxE.toDouble()));
        }
    }
    // The key survives the rebuild; later rows get 0.
    EXPECT_THROW(db.exec(QStringLiteral("INSERT INTO Scaglioni (IDScaglione) VALUES (1)")), db::Error);
    // The default of the new columns applies to rows inserted from now on. It has to be 0 here
    // although bracket 3, which existed before, keeps its empty limits.
    db.exec(QStringLiteral("INSERT INTO Scaglioni (IDScaglione) VALUES (9)"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ImportoMassimoE FROM Scaglioni WHERE IDScaglione = 9")).value<num::Currency>(),
              num::Currency());
}

TEST_F(ArchivioVecchio, FixedRateFlagBecomesByte)
{
    // The flags are crossed between the two cases, so a conversion that mixed up the creditor and
    // debtor columns would show.
    caso(1, {{"TassoFisso", true}, {"TassoFisso_Deb", false}});
    caso(2, {{"TassoFisso", false}, {"TassoFisso_Deb", true}});
    caso(3, {{"TassoFisso", true}, {"TassoFisso_Deb", true}}, QStringLiteral("PraticheEsaurite"));
    const QStringList before = nomiColonne(db, "Dati");
    schema::AggiornaArchivioAllAvvio(db);
    for (const char *t : {"Dati", "PraticheEsaurite"})
        for (const char *c : {"TassoFisso", "TassoFisso_Deb"})
            EXPECT_EQ(tipoColonna(db, t, c), QStringLiteral("BYTE")) << t << c;
    // True becomes exactly 1, not the -1 that a Yes/No column can hold, because the byte is now a
    // code compared by value.
    EXPECT_EQ(riga("Dati", 1)["TassoFisso"].toInt(), 1);
    EXPECT_EQ(riga("Dati", 1)["TassoFisso_Deb"].toInt(), 0);
    EXPECT_EQ(riga("Dati", 2)["TassoFisso"].toInt(), 0);
    EXPECT_EQ(riga("Dati", 2)["TassoFisso_Deb"].toInt(), 1);
    EXPECT_EQ(riga("PraticheEsaurite", 3)["TassoFisso"].toInt(), 1);
    // Same place in the column order; a later row gets 0.
    const QStringList after = nomiColonne(db, "Dati");
    EXPECT_EQ(after.indexOf("TassoFisso"), before.indexOf("TassoFisso") + 1); // after the new code column
    caso(4);
    EXPECT_EQ(riga("Dati", 4)["TassoFisso"].toInt(), 0);
}

// The upgrade adds a text code beside each numeric rate code and keeps the number. Both tables and
// both sides have to be translated by the same mapping.
TEST_F(ArchivioVecchio, NumericRateCodesBecomeTextCodes)
{
    struct Caso
    {
        int numero;
        int vecchio;
        QVariant codice;
    };
    // Two codes give no name, in different ways: 255 becomes an empty text, while 13, which has no
    // translation, leaves the new column NULL.
    const Caso casi[] = {{1, 0, "MORA7"}, {2, 3, "PRIM"}, {3, 12, "LIBERO"}, {4, 255, ""}, {5, 13, QVariant()},
                         {6, 6, "EURIBOR"}, {7, 11, "MORAPAGAMENTO"}};
    for (const Caso &c : casi) {
        caso(c.numero, {{"TassoDaUtilizzare", c.vecchio}, {"TassoDaUtilizzare_Deb", c.vecchio}});
        caso(c.numero, {{"TassoDaUtilizzare", c.vecchio}, {"TassoDaUtilizzare_Deb", c.vecchio}},
             QStringLiteral("PraticheEsaurite"));
    }
    schema::AggiornaArchivioAllAvvio(db);
    for (const char *t : {"Dati", "PraticheEsaurite"}) {
        const QStringList cols = nomiColonne(db, t);
        // The position matters as well as the presence: the new column directly follows the one it
        // translates, on the creditor and on the debtor side.
        EXPECT_EQ(cols.indexOf("TassoDaUtilizzare_19_1_9"), cols.indexOf("TassoDaUtilizzare") + 1) << t;
        EXPECT_EQ(cols.indexOf("TassoDaUtilizzare_19_1_9_Deb"), cols.indexOf("TassoDaUtilizzare_Deb") + 1) << t;
        for (const Caso &c : casi) {
            const db::Row r = riga(QString::fromUtf8(t), c.numero);
            SCOPED_TRACE(c.vecchio);
            EXPECT_EQ(r["TassoDaUtilizzare"].toInt(), c.vecchio); // the old column stays
            // Emptiness is tested apart from the text because a NULL also reads as an empty
            // string; toString() alone could not tell code 13 from code 255.
            EXPECT_EQ(r["TassoDaUtilizzare_19_1_9"].isNull(), c.codice.isNull());
            EXPECT_EQ(r["TassoDaUtilizzare_19_1_9"].toString(), c.codice.toString());
            EXPECT_EQ(r["TassoDaUtilizzare_19_1_9_Deb"].toString(), c.codice.toString());
        }
    }
}

TEST_F(ArchivioVecchio, SingleAmountsBecomeWholeLireAndCents)
{
    struct Caso
    {
        const char *name;
        QVariant capitale, capitaleE, precettoE;
        QVariant attesoCapitale, attesoCapitaleE, attesoPrecettoE;
    };
    const QVariant null;
    // Euro amounts held only approximately in single precision come back to the cent; Lire to
    // whole units, halves away from zero, from the decimal the single showed (2.675, not
    // 2.67499995); an empty Euro amount of Dati becomes 0.
    const Caso casi[] = {
        {"cents", 250.0, 12.34, 99.99, 250.0, 12.34, 99.99},
        {"tenth", 250.5, 0.1, 1.005, 251.0, 0.1, 1.01},
        {"negative half", -250.5, -0.125, 2.675, -251.0, -0.13, 2.68},
        {"empty", null, null, 0.0, null, 0.0, 0.0},
        {"eight digits", 12345678.0, 1.0, 1.0, 12345678.0, 1.0, 1.0},
    };
    int n = 0;
    // Precetto is set to 1 so that the Lire pair is complete and the purge leaves the row for the
    // conversion. In the row with an empty capital it is empty too; that combination, with
    // PrecettoE 0, also outlives the purge.
    for (const Caso &c : casi)
        caso(++n, {{"Capitale", c.capitale}, {"Precetto", c.capitale.isNull() ? QVariant() : QVariant(1.0)},
                   {"CapitaleE", c.capitaleE}, {"PrecettoE", c.precettoE}});
    caso(1, {{"CapitaleE", null}, {"Capitale", null}}, QStringLiteral("PraticheEsaurite"));
    // Taken before the start to prove that the amount columns keep their place although their type
    // changes.
    const QStringList before = nomiColonne(db, "Dati");
    schema::AggiornaArchivioAllAvvio(db);

    for (const char *c : {"Capitale", "CapitaleE", "Precetto", "PrecettoE"}) {
        EXPECT_EQ(tipoColonna(db, "Dati", c), QStringLiteral("DOUBLE")) << c;
        EXPECT_EQ(tipoColonna(db, "PraticheEsaurite", c), QStringLiteral("DOUBLE")) << c;
        EXPECT_EQ(nomiColonne(db, "Dati").indexOf(c), before.indexOf(c)) << c;
    }
    n = 0;
    for (const Caso &c : casi) {
        const db::Row r = riga("Dati", ++n);
        SCOPED_TRACE(c.name);
        // A NULL converts to 0, so the null state is compared before the number.
        EXPECT_EQ(r["Capitale"].isNull(), c.attesoCapitale.isNull());
        // Exact equality is intended here and below. A single simply widened to double would give
        // about 0.100000001 for 0.1 and fail; the stored value must be the double nearest to the
        // decimal.
        EXPECT_EQ(r["Capitale"].toDouble(), c.attesoCapitale.toDouble());
        EXPECT_EQ(r["CapitaleE"].toDouble(), c.attesoCapitaleE.toDouble());
        EXPECT_EQ(r["PrecettoE"].toDouble(), c.attesoPrecettoE.toDouble());
    }
    // A finished case keeps an empty Euro amount empty.
    EXPECT_TRUE(riga("PraticheEsaurite", 1)["CapitaleE"].isNull());
    // Later rows get 0.
    inserisci(db, "Dati", {{"Anno", 2002}, {"Numero", 99}});
    EXPECT_EQ(riga("Dati", 99)["PrecettoE"].toDouble(), 0.0);
}

// Calls the two conversions without the rest of the start, so no other step can touch the tables
// and the effect on each column type is seen alone.
TEST(ConvertiImporti, OnlySingleColumnsChangeAndAnEmptyTableStaysEmpty)
{
    db::Database db = db::Database::openMemory();
    // Mixed types on purpose: the first two amounts are already DOUBLE and the Euro ones are still
    // SINGLE, so the choice has to be made column by column.
    db.exec(QStringLiteral("CREATE TABLE Dati (Numero LONG, Capitale DOUBLE DEFAULT 0, Precetto DOUBLE DEFAULT 0, "
                           "CapitaleE SINGLE, PrecettoE SINGLE, Chiave TEXT(15))"));
    db.exec(QStringLiteral("CREATE TABLE PraticheEsaurite (Numero LONG, Capitale SINGLE, Precetto SINGLE, "
                           "CapitaleE SINGLE, PrecettoE SINGLE, Chiave TEXT(15))"));
    // 250.4 and 300.6 would turn into 250 and 301 if the Lire rounding ran on them. The Euro
    // values are stored as the approximations a single gives, to be brought back to 99.99 and 0.1.
    db.exec(QStringLiteral("INSERT INTO Dati VALUES (1, 250.4, 300.6, ?, ?, 'K')"), {num::asSingle(99.99), 0.1f});
    schema::ConvertiImportiDati(db);
    schema::ConvertiImportiPraticheEsaurite(db);
    // Capitale and Precetto were DOUBLE already: their values are not rounded.
    const db::Row r = *db.queryOne(QStringLiteral("SELECT * FROM Dati"));
    EXPECT_EQ(r["Capitale"].toDouble(), 250.4);
    EXPECT_EQ(r["Precetto"].toDouble(), 300.6);
    EXPECT_EQ(r["CapitaleE"].toDouble(), 99.99);
    EXPECT_EQ(r["PrecettoE"].toDouble(), 0.1);
    EXPECT_EQ(nomiColonne(db, "Dati"), QStringList({"Numero", "Capitale", "Precetto", "CapitaleE", "PrecettoE", "Chiave"}));
    for (const char *c : {"Capitale", "Precetto", "CapitaleE", "PrecettoE"})
        EXPECT_EQ(tipoColonna(db, "PraticheEsaurite", c), QStringLiteral("DOUBLE")) << c;
    // The empty table has its column types changed like the other, without gaining a row.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM PraticheEsaurite")).toInt(), 0);
    // Converted tables are left alone.
    const QString after = fixtures::dump(db);
    schema::ConvertiImportiDati(db);
    schema::ConvertiImportiPraticheEsaurite(db);
    EXPECT_EQ(fixtures::dump(db), after);
}

TEST_F(ArchivioVecchio, LaterColumnsAreAddedAndFilled)
{
    caso(1);
    caso(1, {}, QStringLiteral("PraticheEsaurite"));
    schema::AggiornaArchivioAllAvvio(db);
    struct Caso
    {
        const char *column;
        const char *declared;
        QVariant value;
    };
    // The value each column must have in a row that existed before the upgrade. The first two are
    // true there, while a row inserted afterwards gets False: filling the old rows and setting the
    // default are separate matters.
    const Caso casi[] = {
        {"PrimoGiornoProduttivo", "YESNO", true}, {"DecorrenzaGiornoSuccessivoCambio", "YESNO", true},
        {"CalcoloTassoUsura", "YESNO", false},    {"TassoUsura", "CURRENCY", QVariant::fromValue(num::Currency())},
        {"Rendistato", "YESNO", false},          {"Rendimento_BOT", "YESNO", false},
    };
    for (const char *t : {"Dati", "PraticheEsaurite"})
        for (const Caso &c : casi) {
            SCOPED_TRACE(std::string(t) + "." + c.column);
            EXPECT_EQ(tipoColonna(db, t, c.column), QString::fromUtf8(c.declared));
            EXPECT_EQ(riga(QString::fromUtf8(t), 1)[QString::fromUtf8(c.column)], c.value);
        }
    // The two tables end with the same columns in the same order: a case moves by a whole-row copy.
    EXPECT_EQ(nomiColonne(db, "Dati"), nomiColonne(db, "PraticheEsaurite"));
    // A new column in the case tables changes this count and has to be added to both tables and to
    // ColonneDati() as well.
    EXPECT_EQ(nomiColonne(db, "Dati").size(), 64);
    const QStringList dati = nomiColonne(db, "Dati");
    // Compared as sets, so this checks the names and not their order; the order is covered by the
    // comparison of the two tables above.
    EXPECT_EQ(QSet<QString>(dati.begin(), dati.end()),
              QSet<QString>(schema::ColonneDati().begin(), schema::ColonneDati().end()));
    // The key of Dati survives every rebuild.
    EXPECT_THROW(caso(1), db::Error);
    // A row inserted later gets False in the new Yes/No columns.
    caso(5);
    EXPECT_FALSE(riga("Dati", 5)["PrimoGiornoProduttivo"].toBool());
}

TEST_F(ArchivioVecchio, MissingYieldTablesAreCreatedWithTheirSeeds)
{
    schema::AggiornaArchivioAllAvvio(db);
    // The counts pin the number of seed rows, so extending the seeds means changing these figures
    // too.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM Rendistato")).toInt(), 244);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM Rendimento_BOT")).toInt(), 248);
    EXPECT_FALSE(db.hasTable(QStringLiteral("TassiDebitori")));
}

TEST_F(ArchivioVecchio, MissingBracketTableIsCreatedComplete)
{
    db.exec(QStringLiteral("DROP TABLE Scaglioni"));
    schema::AggiornaArchivioAllAvvio(db);
    // The same 11 columns the upgraded bracket table ends with: a table created from nothing must
    // not lack the Euro limits that the upgrade adds to an old one.
    EXPECT_EQ(nomiColonne(db, "Scaglioni").size(), 11);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM Scaglioni")).toInt(), 0);
}

// The case tables get an index on the case key: the purge, the save and the removal of a case
// find a case's rows through it instead of reading the whole table.
TEST_F(ArchivioVecchio, CaseTablesAreSearchedByKeyThroughAnIndex)
{
    // Dropping a table in SQLite drops its indexes as well, so the indexes have to be present
    // after the steps that rebuild tables, not only before them.
    schema::AggiornaArchivioAllAvvio(db);
    for (const char *t : {"Dati", "PraticheEsaurite", "ScalTot", "Scaglioni", "RaccoltaInformazioni"}) {
        // Collects the last column of each plan row, where SQLite describes the access path. A
        // read of the whole table shows as a SCAN and names no index, so the search below would
        // fail.
        QString piano;
        for (const db::Row &r : db.query(QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM %1 WHERE Chiave = ?")
                                             .arg(QLatin1String(t)),
                                         {QStringLiteral("000000120010001")}))
            piano += r.values().last().toString() + ' ';
        EXPECT_TRUE(piano.contains(QStringLiteral("USING INDEX"))) << t << ": " << piano.toStdString();
    }
}

TEST_F(ArchivioVecchio, SecondStartChangesNothing)
{
    // The values give the conversions something to do at the first start. A step that ran again on
    // its own result, or added rows twice, would change the dump.
    caso(1, {{"TassoFisso", true}, {"TassoDaUtilizzare", 3}, {"CapitaleE", 12.34}});
    caso(2, {}, QStringLiteral("PraticheEsaurite"));
    db.exec(QStringLiteral("INSERT INTO Scaglioni (IDScaglione, ImportoMinimo, Valuta) VALUES (1, 1936.27, 'L')"));
    schema::AggiornaArchivioAllAvvio(db);
    const QString first = fixtures::dump(db);
    schema::AggiornaArchivioAllAvvio(db);
    EXPECT_EQ(fixtures::dump(db), first);
}

// ---- failures ------------------------------------------------------------------------------

// An old archive with one case and one bracket that every step has something to do on.
db::Database archivioDiProva()
{
    db::Database db = db::Database::openMemory();
    fixtures::creaArchivioVecchio(db);
    // The complete Euro pair carries the case past the purge. The fixed-rate flag, the numeric
    // rate code and the single amounts then give the conversion steps work, and the Lire bracket
    // below does so for the Euro limits.
    inserisci(db, "Dati", {{"Anno", 2001}, {"Numero", 1}, {"ProgressivoPratica", 1}, {"Chiave", "000000120010001"},
                           {"Euro", true}, {"Capitale", 0.0}, {"Precetto", 0.0}, {"CapitaleE", 12.34},
                           {"PrecettoE", 20.0}, {"TassoFisso", true}, {"TassoDaUtilizzare", 3}});
    db.exec(QStringLiteral("INSERT INTO Scaglioni (IDScaglione, ImportoMinimo, Valuta) VALUES (1, 1936.27, 'L')"));
    return db;
}

TEST(StepFailure, LeavesTheStepUndoneAndTheNextStartCompletesIt)
{
    // The dump of an upgrade that was never interrupted is the reference for all the interrupted
    // ones.
    db::Database straight = archivioDiProva();
    schema::AggiornaArchivioAllAvvio(straight);
    const QString complete = fixtures::dump(straight);

    // Each step fails after its changes and before its commit, as a killed process would.
    for (const char *step : {"A", "C2", "C4", "C8", "C12:CapitaleE", "C14", "C22", "C28"}) {
        const QString s = QString::fromUtf8(step);
        SCOPED_TRACE(step);
        // A new archive for each step, so that a failure at one point is not hidden by what an
        // earlier round of the loop has completed.
        db::Database db = archivioDiProva();
        schema::OpzioniAvvio o;
        QString reached;
        // The hook receives the name of each step. Recording it before the throw proves that the
        // start stopped at the wanted step and went no further; a name that is never reached
        // throws nothing and fails the next check.
        o.puntoDiControllo = [&](const QString &p) {
            reached = p;
            if (p == s)
                throw db::Error(QStringLiteral("interrotto"));
        };
        EXPECT_THROW(schema::AggiornaArchivioAllAvvio(db, o), db::Error);
        EXPECT_EQ(reached, s);
        // The exception must have rolled back whatever was open. A transaction left behind would
        // hold back the commits of the next start on the same connection.
        EXPECT_EQ(db.transactionDepth(), 0);

        // What the failed step would have changed is not there.
        if (s == "A") {
            // A is the first step, so the archive must equal an untouched one in full. The later
            // steps check only their own change, as the steps before them have been committed.
            EXPECT_EQ(fixtures::dump(db), fixtures::dump(archivioDiProva()));
        }
        if (s == "C2") {
            EXPECT_FALSE(db.hasColumn("Scaglioni", "ImportoMinimoE"));
        }
        if (s == "C4") {
            EXPECT_EQ(tipoColonna(db, "Dati", "TassoFisso"), QStringLiteral("YESNO"));
        }
        if (s == "C8") {
            EXPECT_FALSE(db.hasColumn("Dati", "TassoDaUtilizzare_19_1_9"));
        }
        if (s == "C12:CapitaleE") {
            EXPECT_EQ(tipoColonna(db, "Dati", "CapitaleE"), QStringLiteral("SINGLE"));
            // Still the raw single value, not yet 12.34: the type and the contents of the column
            // are undone together.
            EXPECT_EQ(db.scalar("SELECT CapitaleE FROM Dati").toDouble(), num::asSingle(12.34));
            EXPECT_EQ(tipoColonna(db, "Dati", "Capitale"), QStringLiteral("DOUBLE")); // the step before it holds
        }
        if (s == "C14") {
            EXPECT_FALSE(db.hasColumn("Dati", "PrimoGiornoProduttivo"));
        }
        if (s == "C22") {
            // The table is created and filled in one step, so after a failure it must be gone, not
            // left empty: a later start that found it might take it as done.
            EXPECT_FALSE(db.hasTable("Rendistato"));
        }
        if (s == "C28") {
            EXPECT_FALSE(db.hasColumn("Preferenze", "InfoInsDatiGiuridiciUsura"));
        }

        // The next start ends where one uninterrupted start would have.
        schema::AggiornaArchivioAllAvvio(db);
        // Comparing whole dumps shows that the steps already committed were not applied twice and
        // that the interrupted one was carried out in full.
        EXPECT_EQ(fixtures::dump(db), complete);
    }
}

TEST_F(ArchivioVecchio, WorkColumnsOfAnInterruptedOlderConversionAreFoldedBack)
{
    // An older release stopped after dropping CapitaleE: its values live only in tmp_CapitaleE.
    db.exec(QStringLiteral("DROP TABLE Dati"));
    // The leftover layout is written by hand: CapitaleE is missing, PrecettoE is there, and both
    // have a work column. The Lire amounts are 0 and there is no start date, so the rows outlast
    // the purge only if their Euro amounts count.
    db.exec(QStringLiteral("CREATE TABLE Dati (Anno SMALLINT, Numero LONG, ProgressivoPratica SMALLINT, Chiave TEXT(15), "
                           "Euro YESNO, UltimaModifica DATETIME, Capitale DOUBLE, Precetto DOUBLE, PrecettoE DOUBLE, "
                           "TassoDaUtilizzare BYTE, TassoFisso BYTE, TassoDaUtilizzare_Deb BYTE, TassoFisso_Deb BYTE, "
                           "tmp_CapitaleE DOUBLE, tmp_PrecettoE DOUBLE)"));
    // ... and PrecettoE re-added but not yet filled.
    db.exec(QStringLiteral("INSERT INTO Dati VALUES (2001, 1, 1, 'K1', -1, NULL, 0, 0, NULL, 255, 0, 255, 0, 12.34, 20)"));
    // Here PrecettoE already holds 30 and its work column 99, a conflict that shows which of the
    // two is kept.
    db.exec(QStringLiteral("INSERT INTO Dati VALUES (2001, 2, 1, 'K2', -1, NULL, 0, 0, 30, 255, 0, 255, 0, 5, 99)"));
    schema::AggiornaArchivioAllAvvio(db);
    EXPECT_FALSE(db.hasColumn("Dati", "tmp_CapitaleE"));
    EXPECT_FALSE(db.hasColumn("Dati", "tmp_PrecettoE"));
    EXPECT_EQ(tipoColonna(db, "Dati", "CapitaleE"), QStringLiteral("DOUBLE"));
    // Comes from the work column, the only place that held it. PrecettoE below was NULL in this
    // row and so takes the 20 of its own work column.
    EXPECT_EQ(riga("Dati", 1)["CapitaleE"].toDouble(), 12.34);
    EXPECT_EQ(riga("Dati", 1)["PrecettoE"].toDouble(), 20.0);
    EXPECT_EQ(riga("Dati", 2)["PrecettoE"].toDouble(), 30.0); // its own value wins
}

TEST_F(ArchivioVecchio, FixedRateFlagLeftOnlyInItsWorkColumnIsRestored)
{
    // Stopped after "DROP COLUMN TassoFisso": the flags live only in tmp_TassoFisso.
    caso(1, {{"TassoFisso", true}});
    caso(2, {{"TassoFisso", false}});
    db.exec(QStringLiteral("ALTER TABLE Dati ADD COLUMN tmp_TassoFisso BYTE"));
    // Repeats what the older conversion did before it stopped: any non-zero flag becomes 1, so a
    // True stored as -1 gives the same code.
    db.exec(QStringLiteral("UPDATE Dati SET tmp_TassoFisso = CASE WHEN TassoFisso <> 0 THEN 1 ELSE 0 END"));
    QStringList cols = nomiColonne(db, "Dati");
    cols.removeAll("TassoFisso");
    // Copying all columns but one stands in for DROP COLUMN. CREATE TABLE AS keeps neither the key
    // nor the declared types, so the start also has to cope with a Dati table that has lost them.
    db.exec(QStringLiteral("CREATE TABLE x AS SELECT %1 FROM Dati").arg(cols.join(", ")));
    db.exec(QStringLiteral("DROP TABLE Dati"));
    db.exec(QStringLiteral("ALTER TABLE x RENAME TO Dati"));

    schema::AggiornaArchivioAllAvvio(db);
    EXPECT_FALSE(db.hasColumn("Dati", "tmp_TassoFisso"));
    // The column is back under its own name and already has the type the normal conversion gives,
    // with the values taken from the work column.
    EXPECT_EQ(tipoColonna(db, "Dati", "TassoFisso"), QStringLiteral("BYTE"));
    EXPECT_EQ(riga("Dati", 1)["TassoFisso"].toInt(), 1);
    EXPECT_EQ(riga("Dati", 2)["TassoFisso"].toInt(), 0);
}

TEST_F(ArchivioVecchio, ImputationColumnIsAddedOnce)
{
    db.exec(QStringLiteral("CREATE TABLE Vecchia (Data DATETIME)"));
    // The second call finds the column in place and must neither fail nor add another; the third
    // names a table that does not exist and must not throw.
    schema::AggiungiCampoImputazioneACapitale(db, "Vecchia");
    schema::AggiungiCampoImputazioneACapitale(db, "Vecchia");
    schema::AggiungiCampoImputazioneACapitale(db, "Manca"); // errors are ignored
    EXPECT_EQ(nomiColonne(db, "Vecchia"), QStringList({"Data", "ImputazioneACapitale"}));
    db.exec(QStringLiteral("INSERT INTO Vecchia (Data) VALUES ('2000-01-01')"));
    // The new column has a default: a row that does not mention it reads False, not NULL.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ImputazioneACapitale FROM Vecchia")), QVariant(false));
}

} // namespace
