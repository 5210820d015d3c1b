#include "schema/data/DatiRiferimento.h"
#include "schema/data/ImportaDatiRiferimento.h"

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
