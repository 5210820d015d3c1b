/*
 * Checks that reference data read from a database gives the lookups the right answers, and that a
 * ledger row survives a trip through a table. archivio() builds a fresh in-memory archive for each
 * test that calls it, and CaricaDatiRiferimento turns it into the object the lookups take. One
 * test covers the values; another covers the order of load, later writes, close and first lookup
 * for the tables read on demand. The expected numbers follow from the few rows inserted in
 * archivio(), so changing a row there means reworking them.
 */
#include "Fixture.h"
#include "ledger/Riferimenti.h"
#include "ledger/RigaScalare.h"

#include <gtest/gtest.h>

using namespace ledger;
using ledgertest::d;

namespace {

// A tiny archive with the reference tables' names and column kinds.
db::Database archivio()
{
    db::Database db = db::Database::openMemory();
    QString mesi;
    // The month names become column names and need quoting, since SET is an SQL keyword.
    for (int m = 1; m <= 12; ++m)
        mesi += QStringLiteral(", %1 SINGLE").arg(db::quoteIdentifier(NomeMeseIndice(m)));
    // Columns follow the numeric order of DurataEuribor; the inserts below name no columns and
    // rely on that order.
    QString durate;
    for (int i = 0; i < kNumeroDurateEuribor; ++i)
        durate += QStringLiteral(", %1 SINGLE").arg(db::quoteIdentifier(ColonnaEuribor(static_cast<DurataEuribor>(i))));
    // Tas_Uffi is left out on purpose of the first test, which expects an empty table for it. The
    // view uses an inner join, so a Tas_Usura row shows up there only if its category exists in
    // CategorieOperazioni. The two-argument arg() fills %1 and %2 in a single pass.
    db.execScript(QStringLiteral(
        "CREATE TABLE Tas_Lega (Data DATETIME, Tasso SINGLE, Chiave TEXT(15), Causale TEXT(255), TassoAuto YESNO);"
        "CREATE TABLE Tas_Prim (Data DATETIME, Tasso SINGLE, Chiave TEXT(15), Causale TEXT(255), TassoAuto YESNO);"
        "CREATE TABLE Rendistato (Data DATETIME, Lordo CURRENCY, Imposta CURRENCY, Netto CURRENCY, Chiave TEXT(15));"
        "CREATE TABLE Tas_Euribor360 (Data DATETIME%1, TassoRicavato YESNO);"
        "CREATE TABLE Tas_Euribor365 (Data DATETIME%1, TassoRicavato YESNO);"
        "CREATE TABLE CategorieOperazioni (IDCategoriaOperazione LONG, CategoriaOperazione TEXT(255));"
        "CREATE TABLE Tas_Usura (IDTassoUsura LONG, PeriodoDal DATETIME, PeriodoAl DATETIME, IDCategoriaOperazione LONG, "
        "ImportoMinimo SINGLE, ImportoMassimo SINGLE, TassoMedio SINGLE, Causale TEXT(255), TassoAuto YESNO, ValutaOriginaria TEXT(1));"
        "CREATE VIEW qryTassiSoglia AS SELECT T.IDTassoUsura, T.PeriodoDal, T.PeriodoAl, T.IDCategoriaOperazione, "
        "C.CategoriaOperazione, T.ImportoMinimo, T.ImportoMassimo, T.TassoMedio, T.TassoAuto, T.ValutaOriginaria "
        "FROM Tas_Usura T INNER JOIN CategorieOperazioni C ON T.IDCategoriaOperazione = C.IDCategoriaOperazione;"
        "CREATE TABLE IndiciCostoVita (Anno SMALLINT%2);"
        "CREATE TABLE IndiciScalaMobile (Anno SMALLINT%2);"
        "CREATE TABLE \"IndiciCollettivitàNazionale\" (Anno SMALLINT%2);"
        "CREATE TABLE CoefficientiDiCorrezione (Indice SMALLINT, DataFineMin DATETIME, DataFineMax DATETIME, "
        "DataInizioMin DATETIME, DataInizioMax DATETIME, Coefficiente SINGLE);"
        "CREATE TABLE Scaglioni (IDScaglione LONG, Chiave TEXT(15), DataInizio DATETIME, DataFine DATETIME, "
        "ImportoMinimo CURRENCY, ImportoMassimo CURRENCY, ImportoMinimoE CURRENCY, ImportoMassimoE CURRENCY, "
        "Tasso CURRENCY, Valuta TEXT(1), TassoDebitore YESNO);")
                      .arg(durate, mesi));

    // The later date goes in first, so the date order expected by the test cannot come from
    // insertion order.
    db.exec(QStringLiteral("INSERT INTO Tas_Lega VALUES (?, ?, 'VELSOR', 'legale', -1), (?, ?, 'VELSOR', 'legale', -1)"),
            {QDate(2008, 1, 1), 3.0, QDate(2004, 1, 1), 2.5});
    db.exec(QStringLiteral("INSERT INTO Tas_Prim VALUES (?, ?, 'VELSOR', 'prime', -1)"), {QDate(2004, 3, 1), 2.1});
    db.exec(QStringLiteral("INSERT INTO Rendistato VALUES (?, 11, 12.5, 1, 'VELSOR'), (?, 11, 12.5, 2, 'VELSOR')"),
            {QDate(2000, 3, 1), QDate(2000, 4, 1)});
    QString segnaposto;
    for (int i = 0; i < kNumeroDurateEuribor; ++i)
        segnaposto += QStringLiteral(", ?");
    // Both tables get the same two rows, with column i holding valore + i: on 2 March column 0 is
    // 2.3 and column 8 is 10.3. Only the 1 March row is flagged TassoRicavato.
    for (const char *tabella : {"Tas_Euribor360", "Tas_Euribor365"}) {
        for (const auto &[data, valore, ricavato] : {std::tuple{QDate(2005, 3, 1), 2.1, true}, std::tuple{QDate(2005, 3, 2), 2.3, false}}) {
            QVariantList p{data};
            for (int i = 0; i < kNumeroDurateEuribor; ++i)
                p << valore + i;
            p << ricavato;
            db.exec(QStringLiteral("INSERT INTO %1 VALUES (?%2, ?)").arg(QString::fromLatin1(tabella), segnaposto), p);
        }
    }
    db.exec(QStringLiteral("INSERT INTO CategorieOperazioni VALUES (3, 'Aperture di credito in conto corrente')"));
    // One row has its limit in euro (E), the other in lire (L): 10,000,000 / 1936.27 is 5164.57
    // euro, the limit probed in the first test.
    db.exec(QStringLiteral("INSERT INTO Tas_Usura VALUES (1, ?, ?, 3, 0, 5000, 9.87, 'x', -1, 'E'), "
                           "(2, ?, ?, 3, 0, 10000000, 12, 'x', -1, 'L')"),
            {QDate(2010, 4, 1), QDate(2010, 6, 30), QDate(1997, 4, 1), QDate(1997, 6, 30)});
    db.exec(QStringLiteral("INSERT INTO IndiciCostoVita (Anno, GEN, FEB, MAR) VALUES (2009, 123.456, 0, 125)"));
    // These months are set to an explicit 0, whereas the other index table leaves its unfilled
    // months NULL, so the lookups meet both kinds of gap.
    db.exec(QStringLiteral("UPDATE IndiciCostoVita SET APR = 0, MAG = 0, GIU = 0, LUG = 0, AGO = 0, \"SET\" = 0, OTT = 0, NOV = 0, DIC = 0"));
    db.exec(QStringLiteral("INSERT INTO \"IndiciCollettivitàNazionale\" (Anno, GEN) VALUES (2001, 77)"));
    // The end-date bounds come before the start-date bounds. The second row's start window
    // contains the first's, so a start in 1990 with an end from 1991 to 2026 matches both.
    db.exec(QStringLiteral("INSERT INTO CoefficientiDiCorrezione VALUES (0, ?, ?, ?, ?, 1.2345678), (0, ?, ?, ?, ?, 2)"),
            {QDate(1991, 1, 1), QDate(2026, 12, 31), QDate(1990, 1, 1), QDate(1990, 12, 31),
             QDate(1991, 1, 1), QDate(2026, 12, 31), QDate(1990, 1, 1), QDate(2026, 12, 31)});
    // The lira bounds stay 0 and the euro bounds carry the brackets, which meet one cent apart:
    // 10000 and 10000.01.
    db.exec(QStringLiteral("INSERT INTO Scaglioni VALUES (1, 'K', ?, ?, 0, 0, 0, 10000, 5, 'E', 0), "
                           "(2, 'K', ?, ?, 0, 0, 10000.01, 999999999999.99, 4, 'E', 0)"),
            {QDate(2005, 1, 1), QDate(2005, 12, 31), QDate(2005, 1, 1), QDate(2005, 12, 31)});
    return db;
}

// The same answers through the archive as from the in-memory fixtures of the other tests.
TEST(CaricaDatiRiferimento, DallArchivio)
{
    const db::Database db = archivio();
    const DatiRiferimento ref = CaricaDatiRiferimento(db, d("31-12-2026"));

    // An assertion that stops the test, because front() on an empty table would be undefined.
    ASSERT_EQ(ref.tassi(TabellaTassi::Tas_Lega).size(), 2u);
    EXPECT_EQ(ref.tassi(TabellaTassi::Tas_Lega).front().Data, d("01-01-2004")); // read in date order
    SceltaTassoLato s;
    EXPECT_EQ(TassoCreditoreAllaData(ref, s, d("15-06-2008")), 3.0f);
    SceltaTassoLato prime;
    prime.bTas_Prim = true;
    // 2.1 went through a SINGLE column, so widening it to double gives the nearest float, not the
    // double 2.1.
    EXPECT_DOUBLE_EQ(TassoCreditoreAllaData(ref, prime, d("15-06-2008")), 2.0999999046325684); // Single
    EXPECT_TRUE(ref.tassi(TabellaTassi::Tas_Uffi).empty()); // a table the archive lacks

    // 36500 at the March net rate of 1% over 365 days earns 1 a day, and 5 to 20 March is 15 days.
    EXPECT_DOUBLE_EQ(InteressiRendistato(ref, d("05-03-2000"), d("20-03-2000"), 36500, false, true, 365), 15);

    OpzioniEuribor o;
    o.strFrequenza = kFrequenzaMediaMensile;
    // The default column is the one at index 8. The expected 10.3 comes from 2 March alone;
    // averaging in the flagged 1 March row (10.1) would give 10.2.
    EXPECT_EQ(TassoEuriborAllaData(ref, QStringLiteral("10-03-2005"), o), static_cast<float>(num::roundHalfAwayFromZero(2.3 + 8, 3)));
    o.strFrequenza = kFrequenzaPrimoGiorno;
    o.strGiorni = QStringLiteral("365");
    o.strColonna = QStringLiteral("1 settimana");
    // First-day mode does take the flagged 1 March row, at column 0.
    EXPECT_EQ(TassoEuriborAllaData(ref, QStringLiteral("10-03-2005"), o), 2.1f);
    EXPECT_EQ(UltimaDataEuribor(ref), d("02-03-2005"));

    // The threshold is the average rate times 1.5: 9.87 gives 14.805 and 12 gives 18. Amounts
    // equal to the upper limit still match (5000, and 5164.57 for the lira row), while one cent
    // more finds no row and returns 0.
    EXPECT_DOUBLE_EQ(CalcolaTassoSoglia(ref, d("14-04-2010"), 5000, 3), 14.805);
    EXPECT_DOUBLE_EQ(CalcolaTassoSoglia(ref, d("14-04-1997"), 5164.57, 3), 18.0);
    EXPECT_DOUBLE_EQ(CalcolaTassoSoglia(ref, d("14-04-1997"), 5164.58, 3), 0);
    ASSERT_EQ(ref.categorie().size(), 1u);

    const IndiceDisponibile i = UltimoIndiceDisponibile(ref, d("20-02-2009"), 0);
    // February holds 0, which counts as not available, and March is after the date asked for, so
    // January's 123.456 is used, rounded to two decimals.
    EXPECT_DOUBLE_EQ(i.dblValore, 123.46);
    EXPECT_EQ(i.strMese, QStringLiteral("GEN"));
    // Index 2 reads the table whose only value is January 2001, so the search goes back over
    // years, not just months.
    EXPECT_DOUBLE_EQ(UltimoIndiceDisponibile(ref, d("20-02-2009"), 2).dblValore, 77);
    // The first matching linking row counts.
    EXPECT_DOUBLE_EQ(LeggiCoefficienteDiCorrezione(ref, d("01-06-1990"), d("01-06-1995"), 0), 1.23457);

    EXPECT_EQ(TassoScaglione(ref, QStringLiteral("K"), d("01-06-2005"), num::Currency::fromDouble(10000), false),
              num::Currency::fromDouble(5));
    EXPECT_EQ(TassoScaglione(ref, QStringLiteral("K"), d("01-06-2005"), num::Currency::fromDouble(10000.01), false),
              num::Currency::fromDouble(4));
}

// The Euribor fixings and the brackets are read when a lookup first asks for them: a case switched
// to a Euribor or bracket rate after its window opened finds the tables as they stand then, every
// copy of the data shares that one read, and the read needs no handle but the data's own.
TEST(CaricaDatiRiferimento, EuriborEScaglioniLettiAlPrimoUso)
{
    db::Database db = archivio();
    const DatiRiferimento ref = CaricaDatiRiferimento(db, d("31-12-2026"));
    // Copied before any lookup, so the copy can see the rows read later only if both share the
    // same store.
    const DatiRiferimento copia = ref;

    // Written after the load, before the first lookup (as the Euribor editor or the bracket
    // window would): seen.
    QString segnaposto;
    QVariantList p{QDate(2005, 4, 1)};
    for (int i = 0; i < kNumeroDurateEuribor; ++i) {
        segnaposto += QStringLiteral(", ?");
        p << 3.5 + i;
    }
    p << false;
    // Only the 360 table gets the April row, which is why the sizes checked below are 3 and 2.
    db.exec(QStringLiteral("INSERT INTO Tas_Euribor360 VALUES (?%1, ?)").arg(segnaposto), p);
    db.exec(QStringLiteral("INSERT INTO Scaglioni VALUES (3, 'J', ?, ?, 0, 0, 0, 500, 7, 'E', 0)"),
            {QDate(2006, 1, 1), QDate(2006, 12, 31)});
    // The close has to stay between the inserts, which need this handle, and the first lookup,
    // which must work without it.
    db.close();

    OpzioniEuribor o;
    o.strFrequenza = kFrequenzaPrimoGiorno;
    o.strColonna = QStringLiteral("1 settimana");
    // The options leave strGiorni at its default, and 3.5 exists only in the 360 table, so this
    // also pins that default.
    EXPECT_EQ(TassoEuriborAllaData(copia, QStringLiteral("10-04-2005"), o), 3.5f);
    EXPECT_EQ(UltimaDataEuribor(copia), d("01-04-2005"));
    EXPECT_EQ(TassoScaglione(copia, QStringLiteral("J"), d("01-06-2006"), num::Currency::fromDouble(100), false),
              num::Currency::fromDouble(7));
    ASSERT_EQ(copia.scaglioni().size(), 3u);
    ASSERT_EQ(copia.euribor(BaseEuribor::Giorni360).size(), 3u);
    ASSERT_EQ(copia.euribor(BaseEuribor::Giorni365).size(), 2u);

    // The original reads what its copy read; the rows stay where they are.
    EXPECT_EQ(&ref.euribor(BaseEuribor::Giorni360), &copia.euribor(BaseEuribor::Giorni360));
    EXPECT_EQ(&ref.scaglioni(), &copia.scaglioni());
    EXPECT_EQ(ref.euribor(BaseEuribor::Giorni360).front().Data, d("01-03-2005")); // in date order
    EXPECT_TRUE(ref.euribor(BaseEuribor::Giorni360).front().TassoRicavato);
    EXPECT_EQ(ref.scaglioni().back().Chiave, QStringLiteral("J"));
}

TEST(RigaScalare, DaUnRecordDiScal)
{
    db::Database db = db::Database::openMemory();
    db.execScript(QStringLiteral("CREATE TABLE Scal (Tasso SINGLE, TassoSoglia DOUBLE, Tasso_Deb SINGLE, Data DATETIME, "
                                 "Anticipo DOUBLE, AnticipoE DOUBLE, Chiave TEXT(15), Causale TEXT(255), TassoAuto YESNO, "
                                 "ValutaOriginaria TEXT(1), ImputazioneACapitale YESNO, TassoDebitore YESNO, Accessorio YESNO);"));
    // TassoSoglia, Tasso_Deb and Chiave are left unset here, so the final comparison also covers
    // how unset fields are written and read back.
    RigaScalare r;
    r.Tasso = 2.1f;
    r.Data = QDate(2010, 3, 31);
    r.Anticipo = -1000000;
    r.AnticipoE = -516.45688;
    r.Causale = QStringLiteral("pagamento");
    r.ValutaOriginaria = QStringLiteral("L");
    r.ImputazioneACapitale = true;
    // The insert names no columns, so ValoriRiga must return its thirteen values in the order of
    // the CREATE TABLE above; a new field has to be added in both places.
    db.exec(QStringLiteral("INSERT INTO Scal VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"), ValoriRiga(r));
    const auto righe = db.query(QStringLiteral("SELECT * FROM Scal"));
    ASSERT_EQ(righe.size(), 1);
    EXPECT_EQ(RigaDaRecord(righe.front()), r); // empty stays empty, 2.1 stays its Single
}

} // namespace
