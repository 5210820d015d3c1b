#include "ArchivioDiProva.h"
#include "schema/Schema.h"
#include "schema/data/ImportaDatiRiferimento.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace refdata;

namespace {

const QDate kDataLimite(2027, 12, 21);

QString cartella() { return CartellaDatiRiferimento(); }

struct ArchivioImportato
{
    testsupport::TempFolder tmp;
    db::Database a;
    RiepilogoImportazione riepilogo;
    ArchivioImportato()
    {
        a = refdatatest::nuovoArchivio(tmp.file("VelsorRiv.mdb"), kDataLimite);
        riepilogo = ImportaDatiRiferimento(a, cartella(), {kDataLimite});
    }
};

// One archive for the read-only tests: the import takes a few seconds.
ArchivioImportato &importato()
{
    static ArchivioImportato x;
    return x;
}

db::Row primaRiga(const db::Database &a, const QString &tabella, const QString &ordine)
{
    return *a.queryOne(QStringLiteral("SELECT * FROM %1 ORDER BY %2 LIMIT 1").arg(tabella, ordine));
}
db::Row ultimaRiga(const db::Database &a, const QString &tabella, const QString &ordine)
{
    return *a.queryOne(QStringLiteral("SELECT * FROM %1 ORDER BY %2 DESC LIMIT 1").arg(tabella, ordine));
}

} // namespace

// Counts, first and last rows: from the files of the data folder (see its README).
TEST(ImportaDatiRiferimento, EveryTableGetsItsRows)
{
    const db::Database &a = importato().a;
    struct Caso
    {
        QString tabella;
        qlonglong righe;
        QString ordine;
        QString colonna;
        QVariant primo, primoValore, ultimo, ultimoValore;
    } casi[] = {
        // legal_rate.csv: 24 rows, 5 % from 21-04-1942 to 1.6 % from 01-01-2026.
        {"Tas_Lega", 24, "Data", "Tasso", QDate(1942, 4, 21), 5.0, QDate(2026, 1, 1), 1.6},
        // ecb_mro.csv: 63 changes, 3 % from 01-01-1999 to 2.65 % from 16-09-2026.
        {"Tas_Uffi", 63, "Data", "Tasso", QDate(1999, 1, 1), 3.0, QDate(2026, 9, 16), 2.65},
        // late_payment_231_2002.csv: 49 half-years, reference rate without the points.
        {"Tas_Mora", 49, "Data", "Tasso", QDate(2002, 7, 1), 3.35, QDate(2026, 7, 1), 2.4},
        // The 248 built-in rows from March 1988 + November 2008 (auction of 10-10-2008, 3.062) to
        // November 2026 (auction of 09-10-2026, 3.175): 217 months.
        {"Rendimento_BOT", 248 + 217, "Data", "Lordo", QDate(1988, 3, 1), 10.5, QDate(2026, 11, 1), 3.175},
        // istat_foi_monthly.csv: years 1947 to 2026.
        {"IndiciCostoVita", 80, "Anno", "GEN", 1947, 51.68, 2026, 100.4},
        // EMMI history from 30-12-1998; after it the 12-month series to 31-12-2025 and the 1-week
        // to 6-month file to 30-06-2025, merged by date (each of the 1,007 dates of the latter is
        // one of the 1,144 of the former); a carried row on each first of the month without a
        // fixing: 5,776 + 1,144 + 130. The last row, 31-12-2025, holds 12 months alone.
        {"Tas_Euribor360", 7050, "Data", "6mesi", QDate(1998, 12, 30), 3.23, QDate(2025, 12, 31), QVariant()},
        // 3.23 x 365 / 360 = 3.27486...
        {"Tas_Euribor365", 7050, "Data", "6mesi", QDate(1998, 12, 30), 3.275, QDate(2025, 12, 31), QVariant()},
        // usury_tegm_quarterly.csv: 1,659 rows, 2010-Q1 to 2026-Q3.
        {"Tas_Usura", 1659, "IDTassoUsura", "TassoMedio", 1, 12.85, 1659, 14.48},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.tabella.toStdString());
        EXPECT_EQ(a.scalar("SELECT COUNT(*) FROM " + c.tabella).toLongLong(), c.righe);
        const db::Row p = primaRiga(a, c.tabella, c.ordine), u = ultimaRiga(a, c.tabella, c.ordine);
        EXPECT_EQ(p[c.ordine], c.primo);
        EXPECT_EQ(u[c.ordine], c.ultimo);
        // Currency columns hold the exact figure, Single columns its float.
        auto confronta = [](const QVariant &letto, const QVariant &atteso) {
            if (letto.metaType() == QMetaType::fromType<num::Currency>())
                EXPECT_EQ(letto.value<num::Currency>(), num::Currency::fromDouble(atteso.toDouble()));
            else
                EXPECT_DOUBLE_EQ(letto.toDouble(), num::asSingle(atteso.toDouble()));
        };
        confronta(p[c.colonna], c.primoValore);
        if (c.ultimoValore.isValid())
            confronta(u[c.colonna], c.ultimoValore);
        else
            EXPECT_TRUE(u[c.colonna].isNull()) << "a tenor the data lack stays empty";
    }
    EXPECT_EQ(importato().riepilogo.value("Rendimento_BOT"), 217);
}

TEST(ImportaDatiRiferimento, SuppliedRowsAreProtected)
{
    const db::Database &a = importato().a;
    for (const char *t : {"Tas_Lega", "Tas_Uffi", "Tas_Mora"}) {
        EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Chiave <> 'VELSOR' OR TassoAuto <> -1").arg(t)).toInt(), 0) << t;
    }
    EXPECT_EQ(a.scalar("SELECT COUNT(*) FROM Rendimento_BOT WHERE Chiave <> 'VELSOR'").toInt(), 0);
    EXPECT_EQ(a.scalar("SELECT COUNT(*) FROM Tas_Usura WHERE TassoAuto <> -1 OR ValutaOriginaria <> 'E'").toInt(), 0);
    EXPECT_EQ(a.scalar("SELECT Causale FROM Tas_Lega WHERE Data = '2024-01-01'").toString(), "Tasso legale 2,5%");
}

TEST(ImportaDatiRiferimento, YieldRowsAfterTheBuiltInOnes)
{
    const db::Database &a = importato().a;
    struct Caso
    {
        const char *nome;
        QDate data;
        double lordo, imposta, netto;
    } casi[] = {
        // Built-in row, untouched.
        {"last built-in row", QDate(2008, 10, 1), 4.306, 12.5, 3.7678},
        // 3.062 x 0.875 = 2.67925: halves upward.
        {"first auction month", QDate(2008, 11, 1), 3.062, 12.5, 2.6793},
        // January 2012 had two auctions (12-01 at 2.735, 27-01 at 2.214, 331 days): the first.
        {"two auctions in a month", QDate(2012, 2, 1), 2.735, 12.5, 2.3931},
        // A negative yield bears no withholding tax: auction of 13-03-2020 at -0.116 (see file).
        {"last month", QDate(2026, 11, 1), 3.175, 12.5, 2.7781},
    };
    for (const Caso &c : casi) {
        const auto r = a.queryOne("SELECT * FROM Rendimento_BOT WHERE Data = ?", {c.data});
        ASSERT_TRUE(r) << c.nome;
        EXPECT_EQ(db::toCurrency(r->value("Lordo")), num::Currency::fromDouble(c.lordo)) << c.nome;
        EXPECT_EQ(db::toCurrency(r->value("Imposta")), num::Currency::fromDouble(c.imposta)) << c.nome;
        EXPECT_EQ(db::toCurrency(r->value("Netto")), num::Currency::fromDouble(c.netto)) << c.nome;
    }
    // Every negative or zero gross yield has its net equal to it.
    EXPECT_EQ(a.scalar("SELECT COUNT(*) FROM Rendimento_BOT WHERE Lordo <= 0 AND Netto <> Lordo").toInt(), 0);
    EXPECT_GT(a.scalar("SELECT COUNT(*) FROM Rendimento_BOT WHERE Lordo < 0").toInt(), 0);
}

TEST(ImportaDatiRiferimento, CategoriesKeepTheElevenFirst)
{
    const db::Database &a = importato().a;
    // 11 built-in + 22 published names, of which three are built-in names in capitals.
    EXPECT_EQ(a.scalar("SELECT COUNT(*) FROM CategorieOperazioni").toInt(), 30);
    EXPECT_EQ(a.scalar("SELECT CategoriaOperazione FROM CategorieOperazioni WHERE IDCategoriaOperazione = 1").toString(),
              "Anticipi, sconti commerciali e altri finanziamenti alle imprese effettuati dalle banche");
    EXPECT_EQ(a.scalar("SELECT CategoriaOperazione FROM CategorieOperazioni WHERE IDCategoriaOperazione = 12").toString(),
              "SCOPERTI SENZA AFFIDAMENTO (dal 1° gennaio 2010)");
    // "APERTURE DI CREDITO IN CONTO CORRENTE" attaches to the built-in "Aperture di credito ...".
    EXPECT_EQ(a.scalar("SELECT IDCategoriaOperazione FROM Tas_Usura WHERE IDTassoUsura = 1").toInt(), 3);
    // Every average has its category, and no band has its limits upside down.
    EXPECT_EQ(a.scalar("SELECT COUNT(*) FROM Tas_Usura t LEFT JOIN CategorieOperazioni c "
                       "ON t.IDCategoriaOperazione = c.IDCategoriaOperazione WHERE c.IDCategoriaOperazione IS NULL").toInt(), 0);
    EXPECT_EQ(a.scalar("SELECT COUNT(*) FROM Tas_Usura WHERE ImportoMinimo >= ImportoMassimo").toInt(), 0);
}

TEST(ImportaDatiRiferimento, CoefficientWindowsForEveryBase)
{
    const db::Database &a = importato().a;
    // 13 periods of the FOI series (12 bases, the 1989 base cut at February 1992): 13 x 14 / 2;
    // then the sliding-scale (10) and whole-nation (21) windows.
    EXPECT_EQ(a.scalar("SELECT COUNT(*) FROM CoefficientiDiCorrezione WHERE Indice = 0").toInt(), 91);
    EXPECT_EQ(a.scalar("SELECT COUNT(*) FROM CoefficientiDiCorrezione WHERE Indice = 1").toInt(), 10);
    EXPECT_EQ(a.scalar("SELECT COUNT(*) FROM CoefficientiDiCorrezione WHERE Indice = 2").toInt(), 21);
    // The open ends carry datDataLimite, and they are the greatest DataFineMax.
    EXPECT_EQ(a.scalar("SELECT MAX(DataFineMax) FROM CoefficientiDiCorrezione").toDate(), kDataLimite);
    EXPECT_EQ(a.scalar("SELECT COUNT(*) FROM CoefficientiDiCorrezione WHERE DataInizioMax = ?", {kDataLimite}).toInt(), 3);
    // Windows of one family never overlap: a pair of dates finds one row at most.
    EXPECT_EQ(a.scalar("SELECT COUNT(*) FROM CoefficientiDiCorrezione x JOIN CoefficientiDiCorrezione y "
                       "ON x.Indice = y.Indice AND x.rowid < y.rowid AND x.DataFineMin <= y.DataFineMax "
                       "AND y.DataFineMin <= x.DataFineMax AND x.DataInizioMin <= y.DataInizioMax "
                       "AND y.DataInizioMin <= x.DataInizioMax").toInt(), 0);
    struct Caso
    {
        const char *nome;
        int indice;
        QDate inizio, fine;
        double coefficiente;
    } casi[] = {
        // Table 7 of ISTAT: 1995=100 -> 2010=100 1.373, 2010 -> 2015 1.071, 2015 -> 2025 1.214.
        {"1995 base to 2025 base", 0, QDate(2009, 1, 1), QDate(2026, 1, 1), 1.373 * 1.071 * 1.214},
        {"1992 base to 1995 base", 0, QDate(1993, 1, 1), QDate(1996, 6, 1), 1.141},
        // Across February 1992: the tobacco factor, once.
        {"with tobacco to without", 0, QDate(1992, 1, 1), QDate(1992, 2, 1), 1.0009},
        {"1989 base with tobacco to 1992 base", 0, QDate(1991, 1, 1), QDate(1993, 1, 1), 1.189 * 1.0009},
        {"same period", 0, QDate(2020, 1, 1), QDate(2025, 12, 1), 1.0},
        // Whole-nation series across February 1992: the tobacco factor.
        {"whole nation C3 to C2", 2, QDate(1991, 6, 1), QDate(1993, 6, 1), 1.0009},
        {"sliding scale B4 to B2", 1, QDate(1960, 1, 1), QDate(1990, 1, 1), 8.4444},
    };
    for (const Caso &c : casi) {
        const db::Rows r = a.query("SELECT Coefficiente FROM CoefficientiDiCorrezione WHERE Indice = ? AND "
                                   "DataInizioMin <= ? AND DataInizioMax >= ? AND DataFineMin <= ? AND DataFineMax >= ?",
                                   {c.indice, c.inizio, c.inizio, c.fine, c.fine});
        ASSERT_EQ(r.size(), 1) << c.nome;
        EXPECT_DOUBLE_EQ(r.at(0).at(0).toDouble(), num::asSingle(c.coefficiente)) << c.nome;
    }
}

TEST(ImportaDatiRiferimento, EuriborRowsForEveryFirstOfTheMonth)
{
    const db::Database &a = importato().a;
    // From January 1999 to December 2025: 324 months, each with a row on its first day.
    EXPECT_EQ(a.scalar("SELECT COUNT(*) FROM Tas_Euribor360 WHERE Data >= '1999-01-01' AND substr(Data, 9, 2) = '01'").toInt(), 324);
    struct Caso
    {
        const char *nome;
        QDate data;
        const char *colonna;
        QVariant t360, t365;
        bool ricavato;
    } casi[] = {
        // A fixing (EMMI): 6 months on 01-10-2008, 5.405; x 365/360 = 5.48007.
        {"fixing", QDate(2008, 10, 1), "6mesi", 5.405, 5.480, false},
        // New Year's Day 1999 repeats 31-12-1998: a carried row, left out of monthly means.
        {"closing day", QDate(1999, 1, 1), "12mesi", 3.213, 3.258, true},
        // Easter Monday 2000 repeats the fixing of 20-04-2000.
        {"holiday row", QDate(2000, 4, 24), "6mesi", 4.121, 4.178, true},
        // The fixing of 02-01-2014, misdated 01-02-2014 in the compilation (see the README).
        {"misdated row put back", QDate(2014, 1, 2), "6mesi", 0.387, 0.392, false},
        // Sunday 01-03-2015 has no fixing: Friday 27-02-2015 carried (6 months 0.11).
        {"first of month carried", QDate(2015, 3, 1), "6mesi", 0.11, 0.112, true},
        {"saturday first of month carried", QDate(2014, 2, 1), "6mesi", 0.396, 0.402, true},
        // After EMMI's history the 2021-2025 file: 6 months on 01-03-2022 -0.496; x 365/360 =
        // -0.50288... -> -0.503.
        {"six months after EMMI", QDate(2022, 3, 1), "6mesi", -0.496, -0.503, false},
        // Its last fixing, 30-06-2025: 1 month 1.934 -> 1.96086... -> 1.961; 1 week 1.911 ->
        // 1.93754... -> 1.938.
        {"last fixing of the file", QDate(2025, 6, 30), "1mese", 1.934, 1.961, false},
        {"one week, last fixing", QDate(2025, 6, 30), "1settimana", 1.911, 1.938, false},
        // Sunday 01-06-2025: Friday 30-05-2025 carried, 6 months 2.069 -> 2.09773... -> 2.098.
        {"first of month carried, 2025", QDate(2025, 6, 1), "6mesi", 2.069, 2.098, true},
        // The second row the source dates 22-05-2025 holds the fixing of 23-05-2025 (see the
        // README): 2.101 -> 2.13018... -> 2.130.
        {"repeated date put back", QDate(2025, 5, 23), "6mesi", 2.101, 2.130, false},
        // 31-12-2024, a fixing day the file lacks: 12 months alone. The first of January that
        // carries it takes each other tenor from its own latest fixing, 30-12-2024: 3 months
        // 2.678 -> x 365/360 = 2.71519... -> 2.715; 1 week 2.912 -> 2.95244... -> 2.952;
        // 12 months that of 31-12-2024, 2.46 -> 2.49416... -> 2.494.
        {"day the file lacks", QDate(2024, 12, 31), "3mesi", QVariant(), QVariant(), false},
        {"carried day the file lacks", QDate(2025, 1, 1), "3mesi", 2.678, 2.715, true},
        {"carried day the file lacks, 1 week", QDate(2025, 1, 1), "1settimana", 2.912, 2.952, true},
        {"carried day the file lacks, 12 months", QDate(2025, 1, 1), "12mesi", 2.46, 2.494, true},
        // After 30-06-2025 only the 12-month series: no 6 months carried past its end.
        {"only twelve months later", QDate(2025, 9, 1), "6mesi", QVariant(), QVariant(), false},
        {"carried after the end", QDate(2025, 11, 1), "6mesi", QVariant(), QVariant(), true},
        // A negative figure: halves away from zero on the 365 basis.
        {"negative", QDate(2019, 4, 1), "3mesi", -0.31, -0.314, false},
    };
    for (const Caso &c : casi) {
        for (const char *t : {"Tas_Euribor360", "Tas_Euribor365"}) {
            const auto r = a.queryOne(QStringLiteral("SELECT * FROM %1 WHERE Data = ?").arg(t), {c.data});
            ASSERT_TRUE(r) << c.nome << " " << t;
            const QVariant atteso = QString(t).endsWith("360") ? c.t360 : c.t365;
            if (atteso.isValid())
                EXPECT_DOUBLE_EQ(r->value(c.colonna).toDouble(), num::asSingle(atteso.toDouble())) << c.nome << " " << t;
            else
                EXPECT_TRUE(r->value(c.colonna).isNull()) << c.nome << " " << t;
            EXPECT_EQ(r->value("TassoRicavato").toBool(), c.ricavato) << c.nome << " " << t;
        }
    }
    // After EMMI's history each of 1 week, 1, 3 and 6 months has the file's 1,007 fixings and the
    // 20 firsts of the month that carry one of them (01-11-2025, past the file's end, carries none).
    for (const char *col : {"1settimana", "1mese", "3mesi", "6mesi"})
        EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM Tas_Euribor360 WHERE Data > '2021-07-14' AND \"%1\" IS NOT NULL")
                               .arg(col)).toInt(), 1027) << col;
    EXPECT_EQ(a.scalar("SELECT MAX(Data) FROM Tas_Euribor360 WHERE \"3mesi\" IS NOT NULL").toDate(), QDate(2025, 6, 30));
    // The columns no source has stay empty everywhere.
    EXPECT_EQ(a.scalar("SELECT COUNT(*) FROM Tas_Euribor360 WHERE \"2settimane\" IS NOT NULL OR \"9mesi\" IS NOT NULL").toInt(), 0);
}

// Each FOI value in the base of its month, as ISTAT publishes it (istat_foi_monthly.csv): the
// months either side of every change of base in the 1990s and after; months not yet published 0.
TEST(ImportaDatiRiferimento, FoiValuesInTheBaseOfTheirMonth)
{
    const db::Database &a = importato().a;
    struct Caso
    {
        const char *nome;
        int anno;
        const char *mese;
        double valore;
    } casi[] = {
        {"1961 base, two decimals", 1961, "DIC", 101.78},
        {"one decimal from 1962", 1962, "GEN", 102.7},
        {"last month with tobacco", 1992, "GEN", 116.7},
        {"first month without tobacco, same base", 1992, "FEB", 116.9},
        {"last month of the 1992 base", 1995, "DIC", 116.7},
        {"first month of the 1995 base", 1996, "GEN", 102.4},
        {"last month of the 1995 base", 2010, "DIC", 138.4},
        {"first month of the 2010 base", 2011, "GEN", 101.2},
        {"last month of the 2015 base", 2025, "DIC", 121.5},
        {"latest published month", 2026, "SET", 104.3},
        {"not yet published", 2026, "OTT", 0.0},
        {"not yet published, year end", 2026, "DIC", 0.0},
    };
    for (const Caso &c : casi) {
        const QVariant v = a.scalar(QStringLiteral("SELECT %1 FROM IndiciCostoVita WHERE Anno = ?").arg(db::quoteIdentifier(c.mese)), {c.anno});
        ASSERT_TRUE(v.isValid() && !v.isNull()) << c.nome;
        EXPECT_DOUBLE_EQ(v.toDouble(), num::asSingle(c.valore)) << c.nome;
    }
    // One row per year, no year missing.
    EXPECT_EQ(a.scalar("SELECT MAX(Anno) - MIN(Anno) + 1 FROM IndiciCostoVita").toInt(), 80);
}

// What the data do not cover ships with its columns and no rows (see the data folder's README),
// so users fill it through the table editors; the yields keep their built-in rows.
TEST(ImportaDatiRiferimento, UncoveredTablesShipEmpty)
{
    const db::Database &a = importato().a;
    const QStringList vuote = {"Tas_Prim", "Tas_INPS", "Tas_OOPP", "Tas_Fondiario", "Tas_Rimborsi", "Tas_Ritardo",
                               "Tas_Dilazioni", "Tas_MoraPagamento", "IndiciScalaMobile",
                               QString::fromUtf8("IndiciCollettivitàNazionale"), "IndiciPrezziProduzione",
                               "IndiciCostoCostruzioni", "IndiciCostoVitaBolzano", "IndiciPrezziConsumoBolzano"};
    for (const QString &t : vuote) {
        ASSERT_TRUE(a.hasTable(t)) << t.toStdString();
        EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::quoteIdentifier(t))).toInt(), 0) << t.toStdString();
        // The columns of the layout the editors write, as the tables the data fill.
        QStringList colonne, attese;
        for (const db::Column &c : a.columns(t))
            colonne << c.name;
        for (const db::Column &c : a.columns(t.startsWith("Tas_") ? QStringLiteral("Tas_Lega") : QStringLiteral("IndiciCostoVita")))
            attese << c.name;
        EXPECT_EQ(colonne, attese) << t.toStdString();
    }
    // Rendistato: the 244 built-in months only (March 1988 to June 2008).
    EXPECT_EQ(a.scalar("SELECT COUNT(*) FROM Rendistato").toInt(), 244);
    EXPECT_EQ(a.scalar("SELECT MAX(Data) FROM Rendistato").toDate(), QDate(2008, 6, 1));
    EXPECT_FALSE(importato().riepilogo.contains("Rendistato"));
}

// The eleven categories the usury editor offers come first, in its order; the later official
// ones follow them.
TEST(ImportaDatiRiferimento, TheElevenCategoriesInTheEditorsOrder)
{
    const db::Database &a = importato().a;
    for (int i = 0; i < int(kCategorieBase.size()); ++i)
        EXPECT_EQ(a.scalar("SELECT CategoriaOperazione FROM CategorieOperazioni WHERE IDCategoriaOperazione = ?", {i + 1}).toString(),
                  QString::fromUtf8(kCategorieBase[i]))
            << "order " << i;
    EXPECT_EQ(a.scalar("SELECT MIN(IDCategoriaOperazione) FROM CategorieOperazioni").toInt(), 1);
    EXPECT_EQ(a.scalar("SELECT COUNT(DISTINCT CategoriaOperazione) FROM CategorieOperazioni").toInt(),
              a.scalar("SELECT COUNT(*) FROM CategorieOperazioni").toInt());
}

// ---- bad input ------------------------------------------------------------------------------

namespace {

// The data folder copied, with one line of one file replaced.
void copiaCartella(const QString &da, const QString &a)
{
    QDir().mkpath(a);
    for (const QFileInfo &f : QDir(da).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (f.isDir())
            copiaCartella(f.filePath(), QDir(a).filePath(f.fileName()));
        else
            QFile::copy(f.filePath(), QDir(a).filePath(f.fileName()));
    }
}

void sostituisciRiga(const QString &file, int riga, const QByteArray &testo)
{
    QList<QByteArray> righe = testsupport::readFile(file).split('\n');
    righe[riga - 1] = testo;
    QFile::remove(file);
    testsupport::writeFile(file, righe.join('\n'));
}

} // namespace

TEST(ImportaDatiRiferimento, MalformedRowChangesNothing)
{
    struct Caso
    {
        const char *nome;
        const char *file;
        int riga;
        QByteArray testo;
        QString messaggio;
    } casi[] = {
        {"rate not a number", "ecb_mro.csv", 5, "2000-02-04,3,25,fixed_rate",
         "Il file dei dati di riferimento \"ecb_mro.csv\" non è valido alla riga 5: attesi 3 campi, trovati 4."},
        {"decimal comma", "legal_rate.csv", 3, "1990-12-16,\"10,0\",x",
         "Il file dei dati di riferimento \"legal_rate.csv\" non è valido alla riga 3: il valore \"10,0\" della colonna "
         "\"rate_percent\" non è un numero (atteso con il punto decimale, per esempio 2.5)."},
        {"impossible date", "late_payment_231_2002.csv", 2, "2002-13-01,2002-12-31,3.35,7,10.35,x",
         "Il file dei dati di riferimento \"late_payment_231_2002.csv\" non è valido alla riga 2: la data \"2002-13-01\" "
         "della colonna \"from\" non è valida (atteso AAAA-MM-GG)."},
        {"rate not the sum", "late_payment_231_2002.csv", 3, "2003-01-01,2003-06-30,2.85,7,9.95,x",
         "Il file dei dati di riferimento \"late_payment_231_2002.csv\" non è valido alla riga 3: il tasso 9.95 non è la "
         "somma del riferimento 2.85 e dei punti 7."},
        {"index in the wrong base", "istat_foi_monthly.csv", 543, "1992-02,116.9,1992=100",
         "Il file dei dati di riferimento \"istat_foi_monthly.csv\" non è valido alla riga 543: il valore è in base "
         "\"1992=100\", ma nel mese 1992-02 è in vigore la base \"1989=100\"."},
        {"month missing", "istat_foi_monthly.csv", 543, "1992-03,116.9,1989=100",
         "Il file dei dati di riferimento \"istat_foi_monthly.csv\" non è valido alla riga 543: il mese 1992-03 non segue "
         "il precedente 1992-01 (i mesi vanno in ordine, senza salti)."},
        {"unknown band", "usury_tegm_quarterly.csv", 100, "2011-01-01,2011-03-31,FACTORING,fino a tanti euro,5.1,7.65,originario",
         "Il file dei dati di riferimento \"usury_tegm_quarterly.csv\" non è valido alla riga 100: la fascia di importo "
         "\"fino a tanti euro\" non è riconosciuta."},
        {"dates out of order", "euribor/euribor_daily_act360_1998-2021.csv", 4, "1998-12-29,3.245,3.254,3.245,3.233,3.213",
         "Il file dei dati di riferimento \"euribor/euribor_daily_act360_1998-2021.csv\" non è valido alla riga 4: la data "
         "29-12-1998 non segue la precedente 31-12-1998 (le righe vanno in ordine crescente, una per data)."},
        {"link to the previous base missing", "istat_foi_bases.csv", 3, "1966=100,1967-01,",
         "Il file dei dati di riferimento \"istat_foi_bases.csv\" non è valido alla riga 3: manca il coefficiente di "
         "raccordo alla base precedente."},
        {"auctions out of order", "bot12_auctions.csv", 3, "2001-12-31,3.495,2002-02-15,2003-02-14,IT0003239503,364,x,7000,x",
         "Il file dei dati di riferimento \"bot12_auctions.csv\" non è valido alla riga 3: le aste non sono in ordine di data."},
        // The threshold formula follows the date: a period from 14-05-2011 is on the D.L. 70/2011 one.
        {"regime not that of the period", "usury_tegm_quarterly.csv", 147,
         "2011-05-14,2011-06-30,APERTURE DI CREDITO IN CONTO CORRENTE,fino a 5.000 euro,11.1,16.65,originario",
         "Il file dei dati di riferimento \"usury_tegm_quarterly.csv\" non è valido alla riga 147: il regime \"originario\" "
         "non è quello del periodo (\"dl70-2011\")."},
        {"rate out of range", "euribor/euribor12m_daily_1999-2025.csv", 3, "1999-01-04,320.9",
         "Il file dei dati di riferimento \"euribor/euribor12m_daily_1999-2025.csv\" non è valido alla riga 3: il valore "
         "320.9 della colonna \"rate_percent\" è fuori dall'intervallo ammesso (da -10 a 100)."},
        {"figures of its own on a sunday", "euribor/euribor_daily_act360_1998-2021.csv", 5, "1999-01-03,3.1,3.2,3.3,3.4,3.5",
         "Il file dei dati di riferimento \"euribor/euribor_daily_act360_1998-2021.csv\" non è valido alla riga 5: il "
         "03-01-1999 è un sabato o una domenica, e i tassi non ripetono quelli del giorno precedente."},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        testsupport::TempFolder tmp;
        const QString dati = tmp.file("dati");
        copiaCartella(cartella(), dati);
        sostituisciRiga(QDir(dati).filePath(c.file), c.riga, c.testo);
        db::Database a = refdatatest::nuovoArchivio(tmp.file("a.mdb"), kDataLimite);
        const auto prima = refdatatest::istantanea(a);
        try {
            ImportaDatiRiferimento(a, dati, {kDataLimite});
            ADD_FAILURE() << "accepted";
        } catch (const ErroreDatiRiferimento &e) {
            EXPECT_EQ(e.message(), c.messaggio);
        }
        EXPECT_EQ(refdatatest::istantanea(a), prima);
        EXPECT_EQ(a.transactionDepth(), 0);
    }
}

TEST(ImportaDatiRiferimento, DatabaseFailureRollsEverythingBack)
{
    testsupport::TempFolder tmp;
    db::Database a = refdatatest::nuovoArchivio(tmp.file("a.mdb"), kDataLimite);
    // The last table written refuses a row.
    a.exec("CREATE TRIGGER rifiuta BEFORE INSERT ON Tas_Usura WHEN NEW.IDTassoUsura = 1000 "
           "BEGIN SELECT RAISE(ABORT, 'rifiutata'); END");
    const auto prima = refdatatest::istantanea(a);
    EXPECT_THROW(ImportaDatiRiferimento(a, cartella(), {kDataLimite}), db::Error);
    EXPECT_EQ(refdatatest::istantanea(a), prima);
    // The built-in windows are still there.
    EXPECT_EQ(a.scalar("SELECT COUNT(*) FROM CoefficientiDiCorrezione WHERE Indice = 0").toInt(), 55);
}

TEST(ImportaDatiRiferimento, RefusesAnArchiveThatHoldsRates)
{
    testsupport::TempFolder tmp;
    db::Database a = refdatatest::nuovoArchivio(tmp.file("a.mdb"), kDataLimite);
    a.exec("INSERT INTO Tas_Lega (Data, Tasso, Chiave, Causale, TassoAuto) "
           "VALUES ('2027-01-01', 1.5, 'UTENTE', 'Tasso legale (inserito dall''utente)', -1)");
    const auto prima = refdatatest::istantanea(a);
    try {
        ImportaDatiRiferimento(a, cartella(), {kDataLimite});
        ADD_FAILURE() << "accepted";
    } catch (const ErroreDatiRiferimento &e) {
        EXPECT_EQ(e.message(), "La tabella \"Tas_Lega\" dell'archivio contiene già 1 righe: i dati di riferimento si "
                               "caricano solo in un archivio nuovo.");
    }
    EXPECT_EQ(refdatatest::istantanea(a), prima);
}

TEST(ImportaDatiRiferimento, MissingFolderOrFile)
{
    testsupport::TempFolder tmp;
    db::Database a = refdatatest::nuovoArchivio(tmp.file("a.mdb"), kDataLimite);
    EXPECT_THROW(ImportaDatiRiferimento(a, tmp.file("manca"), {kDataLimite}), ErroreDatiRiferimento);
    const QString dati = tmp.file("dati");
    copiaCartella(cartella(), dati);
    QFile::remove(QDir(dati).filePath("usury_tegm_quarterly.csv"));
    try {
        ImportaDatiRiferimento(a, dati, {kDataLimite});
        ADD_FAILURE() << "accepted";
    } catch (const ErroreDatiRiferimento &e) {
        EXPECT_TRUE(e.message().startsWith("Il file dei dati di riferimento \"usury_tegm_quarterly.csv\" non si trova"))
            << e.what();
    }
    EXPECT_EQ(a.scalar("SELECT COUNT(*) FROM Tas_Lega").toInt(), 0);
}

TEST(ImportaDatiRiferimento, NewArchiveComesWithItsDataOrNotAtAll)
{
    testsupport::TempFolder tmp;
    {
        db::Database a = ApriOCreaArchivio(tmp.path(), "chiave", true, kDataLimite);
        EXPECT_TRUE(a.path().endsWith("VelsorUsura.mdb"));
        EXPECT_EQ(a.scalar("SELECT COUNT(*) FROM Tas_Lega").toInt(), 24);
    }
    // An existing archive is opened as it is.
    {
        db::Database a = ApriOCreaArchivio(tmp.path(), "chiave", true, kDataLimite);
        EXPECT_EQ(a.scalar("SELECT COUNT(*) FROM Tas_Lega").toInt(), 24);
    }
    // Data that cannot be read leave no archive behind.
    EXPECT_THROW(ApriOCreaArchivio(tmp.path(), "chiave", false, kDataLimite, tmp.file("manca")), ErroreDatiRiferimento);
    EXPECT_FALSE(QFile::exists(tmp.file("VelsorRiv.mdb")));
}

// A start killed after the archive's tables were made and before its reference data were in:
// the archive must not yet stand under its name, or the next start would take it as complete.
TEST(ImportaDatiRiferimento, TheArchiveTakesItsNameOnlyWithItsData)
{
    testsupport::TempFolder tmp;
    const QString path = tmp.file("VelsorRiv.mdb");
    // Stop where a kill would: during the reference data.
    const auto interrotta = [&](db::Database &a) {
        EXPECT_FALSE(QFile::exists(path)) << "visible before its data";
        ImportaDatiRiferimento(a, cartella(), {kDataLimite});
        throw std::runtime_error("processo terminato");
    };
    EXPECT_THROW(schema::CreaArchivio(path, "chiave", false, kDataLimite, interrotta), std::runtime_error);
    EXPECT_FALSE(QFile::exists(path));
    // What a kill leaves at most is the temporary file; the next start builds the archive anew.
    testsupport::writeFile(path + ".creazione", "resto di una creazione interrotta");
    db::Database a = ApriOCreaArchivio(tmp.path(), "chiave", false, kDataLimite);
    EXPECT_EQ(a.scalar("SELECT COUNT(*) FROM Tas_Lega").toInt(), 24);
    EXPECT_GT(a.scalar("SELECT COUNT(*) FROM Tas_Usura").toInt(), 0);
    EXPECT_FALSE(QFile::exists(path + ".creazione"));
}

// At every start the open ends move to the new date limit: the import's windows take part.
TEST(ImportaDatiRiferimento, OpenWindowsFollowTheDateLimit)
{
    testsupport::TempFolder tmp;
    db::Database a = refdatatest::nuovoArchivio(tmp.file("a.mdb"), kDataLimite);
    ImportaDatiRiferimento(a, cartella(), {kDataLimite});
    const QDate dopo = kDataLimite.addYears(1);
    schema::EstendiCoefficientiDiCorrezione(a, dopo);
    // Every end window of the latest period (13 FOI start periods, 4 sliding-scale, 6 whole-nation).
    EXPECT_EQ(a.scalar("SELECT COUNT(*) FROM CoefficientiDiCorrezione WHERE DataFineMax = ?", {dopo}).toInt(), 13 + 4 + 6);
    EXPECT_EQ(a.scalar("SELECT COUNT(*) FROM CoefficientiDiCorrezione WHERE DataInizioMax = ?", {dopo}).toInt(), 3);
    EXPECT_EQ(a.scalar("SELECT COUNT(*) FROM CoefficientiDiCorrezione WHERE DataFineMax = ? OR DataInizioMax = ?",
                       {kDataLimite, kDataLimite}).toInt(), 0);
}

// Where the program finds the data: beside the executable in the build tree, or in the folder the
// resources variable names.
TEST(ImportaDatiRiferimento, DataFolderFollowsTheResources)
{
    const QByteArray prima = qgetenv("VELSOR_RESOURCES_DIR");
    EXPECT_EQ(QDir(cartella()).canonicalPath(),
              QDir(QCoreApplication::applicationDirPath() + "/resources/data").canonicalPath());
    testsupport::TempFolder tmp;
    qputenv("VELSOR_RESOURCES_DIR", tmp.path().toUtf8());
    const QString altrove = CartellaDatiRiferimento();
    if (prima.isEmpty())
        qunsetenv("VELSOR_RESOURCES_DIR");
    else
        qputenv("VELSOR_RESOURCES_DIR", prima);
    EXPECT_EQ(altrove, QDir(tmp.path()).filePath("data"));
}
