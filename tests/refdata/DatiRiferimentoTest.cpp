#include "schema/data/DatiRiferimento.h"
#include "schema/data/ImportaDatiRiferimento.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <cmath>

using namespace refdata;

TEST(DatiRiferimento, UsuryThresholdFormulaByDate)
{
    struct Caso
    {
        const char *nome;
        double tegm;
        QDate dal;
        double soglia;
    } casi[] = {
        // Fixed-rate mortgages, TEGM 4.68, second quarter of 2011 split on 14-05-2011 (Bank of Italy).
        {"x 1.5 up to 13-05-2011", 4.68, QDate(2011, 4, 1), 7.02},
        {"x 1.25 + 4 from 14-05-2011", 4.68, QDate(2011, 5, 14), 9.85},
        // Above 16 % the + 8 cap bites: 20 x 1.25 + 4 = 29 > 28.
        {"+ 8 cap", 20.0, QDate(2020, 1, 1), 28.0},
        {"cap and formula meet at 16", 16.0, QDate(2020, 1, 1), 24.0},
        {"last day of the old formula", 10.0, QDate(2011, 5, 13), 15.0},
    };
    for (const Caso &c : casi)
        EXPECT_NEAR(sogliaUsura(c.tegm, c.dal), c.soglia, 1e-12) << c.nome;
}

// Every threshold the data publish agrees with the formula of its period. The Bank of Italy's
// CSV prints 2015-Q2 to 2025-Q3 (but 2018-Q1) to 2 decimals; the other periods carry the legal
// figure to 4 decimals (the decrees of 2018-Q1 and from 2025-Q4 round TEGMs of 4 decimals).
TEST(DatiRiferimento, PublishedThresholdsFollowTheFormula)
{
    const DatiRiferimento d = LeggiDatiRiferimento(CartellaDatiRiferimento(), QDate(2027, 12, 31));
    ASSERT_EQ(d.tassiUsura.size(), 1659);
    int vecchie = 0, nuove = 0;
    for (const TassoUsura &t : d.tassiUsura) {
        const bool dueDecimali = t.periodoDal >= QDate(2015, 4, 1) && t.periodoDal <= QDate(2025, 7, 1)
                                 && t.periodoDal != QDate(2018, 1, 1);
        const double soglia = sogliaUsura(t.tassoMedio, t.periodoDal);
        EXPECT_LE(std::abs(soglia - t.sogliaPubblicata), dueDecimali ? 0.005 + 1e-9 : 0.0001 + 1e-9)
            << "row " << t.id << " from " << t.periodoDal.toString(Qt::ISODate).toStdString() << " TEGM " << t.tassoMedio
            << " published " << t.sogliaPubblicata << " formula " << soglia;
        (t.periodoDal < inizioSogliaDl70() ? vecchie : nuove)++;
    }
    // 2010-Q1 to 2011-05-13: 145 rows on the old formula (the file's "originario").
    EXPECT_EQ(vecchie, 145);
    EXPECT_EQ(nuove, 1514);
}

TEST(DatiRiferimento, Euribor365FromThe360Figure)
{
    struct Caso
    {
        const char *nome;
        double t360, t365;
    } casi[] = {
        {"positive", 3.23, 3.275},      // 3.274861...
        {"negative", -0.310, -0.314},   // -0.314305...: the example of EMMI's basis change
        {"half up", 0.036, 0.037},      // 0.0365 exactly
        {"half away from zero", -0.036, -0.037},
        {"zero", 0.0, 0.0},
        {"more decimals than published", 1.23456, 1.252},
    };
    for (const Caso &c : casi)
        EXPECT_DOUBLE_EQ(euribor365(c.t360), c.t365) << c.nome;
}

namespace {

// The shipped folder with its three Euribor files replaced.
QString cartellaConEuribor(const testsupport::TempFolder &tmp, const QByteArray &emmi, const QByteArray &dodici,
                           const QByteArray &dopo)
{
    const QString dati = tmp.file(QStringLiteral("dati"));
    const QDir da(CartellaDatiRiferimento());
    QDir().mkpath(QDir(dati).filePath(QStringLiteral("euribor")));
    for (const QString &f : da.entryList(QDir::Files))
        QFile::copy(da.filePath(f), QDir(dati).filePath(f));
    testsupport::writeFile(QDir(dati).filePath(QStringLiteral("euribor/euribor_daily_act360_1998-2021.csv")), emmi);
    testsupport::writeFile(QDir(dati).filePath(QStringLiteral("euribor/euribor12m_daily_1999-2025.csv")), dodici);
    testsupport::writeFile(QDir(dati).filePath(QStringLiteral("euribor/euribor_daily_act360_2021-2025.csv")), dopo);
    return dati;
}

constexpr int k1w = 0, k1m = 3, k3m = 5, k6m = 8, k12m = 14;

} // namespace

// After EMMI's history the 12-month compilation and the 1-week to 6-month file give one row per
// date, each tenor from the file that has it; over EMMI's span EMMI's row holds alone.
TEST(DatiRiferimento, EuriborFilesMergedByDate)
{
    testsupport::TempFolder tmp;
    const QString dati = cartellaConEuribor(tmp,
        "quote_date,euribor_1w,euribor_1m,euribor_3m,euribor_6m,euribor_12m\n"
        "2021-07-13,-0.567,-0.56,-0.546,-0.513,-0.486\n"
        "2021-07-14,-0.567,-0.559,-0.546,-0.513,-0.484\n",
        "date,rate_percent\n"
        "2021-07-14,-0.999\n" // EMMI has the date: its -0.484 holds
        "2021-07-15,-0.485\n"
        "2021-07-16,-0.484\n"
        "2021-07-19,-0.483\n" // a date the other file lacks
        "2021-07-30,-0.48\n"
        "2021-08-02,-0.481\n"
        "2021-08-31,-0.47\n"
        "2021-10-04,-0.46\n",
        "quote_date,euribor_1w,euribor_1m,euribor_3m,euribor_6m\n"
        "2021-07-15,-0.57,-0.557,-0.548,-0.513\n"
        "2021-07-16,,-0.557,-0.548,\n"   // 1 week and 6 months missing that day
        "2021-07-17,,-0.557,-0.548,\n"   // Saturday repeating the day before
        "2021-07-20,-0.566,-0.558,-0.543,-0.518\n" // only in this file
        "2021-07-30,-0.564,-0.556,-0.544,-0.523\n"); // its last fixing
    const DatiRiferimento d = LeggiDatiRiferimento(dati, QDate(2027, 12, 31));
    using T = std::optional<double>;
    const T n;
    struct Atteso
    {
        QDate data;
        T w1, m1, m3, m6, m12;
        bool ricavato;
    } attesi[] = {
        {QDate(2021, 7, 13), -0.567, -0.56, -0.546, -0.513, -0.486, false},
        {QDate(2021, 7, 14), -0.567, -0.559, -0.546, -0.513, -0.484, false},
        {QDate(2021, 7, 15), -0.57, -0.557, -0.548, -0.513, -0.485, false},
        {QDate(2021, 7, 16), n, -0.557, -0.548, n, -0.484, false},
        // The Saturday carries the Friday whole, 12 months included.
        {QDate(2021, 7, 17), n, -0.557, -0.548, n, -0.484, true},
        {QDate(2021, 7, 19), n, n, n, n, -0.483, false},
        {QDate(2021, 7, 20), -0.566, -0.558, -0.543, -0.518, n, false},
        {QDate(2021, 7, 30), -0.564, -0.556, -0.544, -0.523, -0.48, false},
        // Sunday 01-08-2021 carries 30-07-2021, every tenor it has.
        {QDate(2021, 8, 1), -0.564, -0.556, -0.544, -0.523, -0.48, true},
        {QDate(2021, 8, 2), n, n, n, n, -0.481, false},
        {QDate(2021, 8, 31), n, n, n, n, -0.47, false},
        // After the file's last fixing the carried firsts hold 12 months alone.
        {QDate(2021, 9, 1), n, n, n, n, -0.47, true},
        {QDate(2021, 10, 1), n, n, n, n, -0.47, true},
        {QDate(2021, 10, 4), n, n, n, n, -0.46, false},
    };
    ASSERT_EQ(d.euribor360.size(), int(std::size(attesi)));
    for (int i = 0; i < d.euribor360.size(); ++i) {
        const FixingEuribor &x = d.euribor360.at(i);
        const Atteso &a = attesi[i];
        SCOPED_TRACE(a.data.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(x.data, a.data);
        EXPECT_EQ(x.tassi[k1w], a.w1);
        EXPECT_EQ(x.tassi[k1m], a.m1);
        EXPECT_EQ(x.tassi[k3m], a.m3);
        EXPECT_EQ(x.tassi[k6m], a.m6);
        EXPECT_EQ(x.tassi[k12m], a.m12);
        EXPECT_EQ(x.tassoRicavato, a.ricavato);
        // The 365-day table: the same rows, each figure converted.
        const FixingEuribor &y = d.euribor365.at(i);
        EXPECT_EQ(y.data, x.data);
        for (int k : {k1w, k1m, k3m, k6m, k12m})
            EXPECT_EQ(y.tassi[k], x.tassi[k] ? T(euribor365(*x.tassi[k])) : n);
    }
}

// A weekend row of the 1-week to 6-month file with figures of its own, or a row without any
// figure, stops the reading with the file and the line.
TEST(DatiRiferimento, EuriborLaterFileRefusesBadRows)
{
    const QByteArray emmi = "quote_date,euribor_1w,euribor_1m,euribor_3m,euribor_6m,euribor_12m\n"
                            "2021-07-14,-0.567,-0.559,-0.546,-0.513,-0.484\n";
    const QByteArray dodici = "date,rate_percent\n2021-07-15,-0.485\n";
    struct Caso
    {
        const char *nome;
        QByteArray dopo;
        QString messaggio;
    } casi[] = {
        {"sunday with figures of its own", "quote_date,euribor_1w,euribor_1m,euribor_3m,euribor_6m\n"
                                           "2021-07-16,-0.562,-0.557,-0.548,-0.513\n"
                                           "2021-07-18,-0.562,-0.55,-0.548,-0.513\n",
         "Il file dei dati di riferimento \"euribor/euribor_daily_act360_2021-2025.csv\" non è valido alla riga 3: il "
         "18-07-2021 è un sabato o una domenica, e i tassi non ripetono quelli del giorno precedente."},
        {"no figure", "quote_date,euribor_1w,euribor_1m,euribor_3m,euribor_6m\n2021-07-16,,,,\n",
         "Il file dei dati di riferimento \"euribor/euribor_daily_act360_2021-2025.csv\" non è valido alla riga 2: la "
         "riga non ha alcun tasso."},
        {"repeated date", "quote_date,euribor_1w,euribor_1m,euribor_3m,euribor_6m\n"
                          "2021-07-16,-0.562,-0.557,-0.548,-0.513\n"
                          "2021-07-16,-0.562,-0.557,-0.548,-0.515\n",
         "Il file dei dati di riferimento \"euribor/euribor_daily_act360_2021-2025.csv\" non è valido alla riga 3: la data "
         "16-07-2021 non segue la precedente 16-07-2021 (le righe vanno in ordine crescente, una per data)."},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        testsupport::TempFolder tmp;
        try {
            LeggiDatiRiferimento(cartellaConEuribor(tmp, emmi, dodici, c.dopo), QDate(2027, 12, 31));
            ADD_FAILURE() << "accepted";
        } catch (const ErroreDatiRiferimento &e) {
            EXPECT_EQ(e.message(), c.messaggio);
        }
    }
}

// The shipped 2021-2025 file: 1,007 dates from 15-07-2021 to 30-06-2025, each with 1 week, 1, 3
// and 6 months.
TEST(DatiRiferimento, EuriborShippedLaterFile)
{
    const DatiRiferimento d = LeggiDatiRiferimento(CartellaDatiRiferimento(), QDate(2027, 12, 31));
    int righe = 0;
    QDate prima, ultima;
    for (const FixingEuribor &x : d.euribor360) {
        if (x.data <= QDate(2021, 7, 14) || x.tassoRicavato || !x.tassi[k3m])
            continue;
        ++righe;
        if (!prima.isValid())
            prima = x.data;
        ultima = x.data;
        EXPECT_TRUE(x.tassi[k1w] && x.tassi[k1m] && x.tassi[k6m] && x.tassi[k12m])
            << x.data.toString(Qt::ISODate).toStdString();
    }
    EXPECT_EQ(righe, 1007);
    EXPECT_EQ(prima, QDate(2021, 7, 15));
    EXPECT_EQ(ultima, QDate(2025, 6, 30));
}
