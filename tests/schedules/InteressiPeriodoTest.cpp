#include "Fixture.h"

#include "schedules/InteressiPeriodo.h"

#include "ledger/Errori.h"

#include <gtest/gtest.h>

using namespace schedules;
using ledger::TabellaTassi;
using schedtest::d;
using schedtest::t;
using schedtest::tasso;

namespace {

ledger::DatiRiferimento storia()
{
    ledger::DatiRiferimento::Contenuto c;
    c.tassi[static_cast<size_t>(TabellaTassi::Tas_Lega)] = {tasso("01-01-2004", 2.5f), tasso("01-01-2008", 3.0f)};
    c.tassi[static_cast<size_t>(TabellaTassi::Tas_Mora)] = {tasso("01-07-2007", 4.0f), tasso("01-01-2008", 4.2f)};
    return ledger::DatiRiferimento(std::move(c));
}

struct Periodo
{
    float tasso;
    int giorni;
    const char *dal;
    const char *al;
};

void confronta(const InteressiCalcolati &e, const std::vector<Periodo> &attesi, int limite, const char *nome)
{
    ASSERT_EQ(e.dettaglio.limiteSuperiore(), limite) << nome;
    for (size_t i = 0; i < attesi.size(); ++i) {
        const size_t k = i + 2;
        EXPECT_EQ(e.dettaglio.arrTassiPeriodo[k], attesi[i].tasso) << nome << " element " << k;
        EXPECT_EQ(e.dettaglio.arrGiorniPeriodo[k], attesi[i].giorni) << nome << " element " << k;
        EXPECT_EQ(e.dettaglio.arrDalPeriodo[k], d(attesi[i].dal)) << nome << " element " << k;
        EXPECT_EQ(e.dettaglio.arrAlPeriodo[k], d(attesi[i].al)) << nome << " element " << k;
    }
    // The element past the sub-periods stays empty; elements 0 and 1 are never written.
    EXPECT_EQ(e.dettaglio.arrTassiPeriodo[0], 0.0f) << nome;
    EXPECT_EQ(e.dettaglio.arrGiorniPeriodo[1], 0) << nome;
}

TEST(InteressiLegaliPeriodo, SottoperiodiSullaStoria)
{
    const ledger::DatiRiferimento ref = storia();
    const num::Currency conv = num::Currency::fromWhole(6);
    struct Caso
    {
        const char *nome;
        const char *inizio, *fine;
        double capitale;
        bool primoGiorno;
        std::vector<Periodo> attesi;
        int limite;
        double interessi;
    };
    const Caso casi[] = {
        // A change from 01-01-2008: 199 days at 2.5 to 31-12-2007, 182 at 3 from 01-01-2008.
        // 2.5 * 10000 / 100 / 365 * 199 = 136.301369..., 3 * 10000 / 100 / 365 * 182 = 149.589041...
        {"cambio dal 01-01-2008", "15-06-2007", "30-06-2008", 10000, false,
         {{2.5f, 199, "15-06-2007", "31-12-2007"}, {3.0f, 182, "01-01-2008", "30-06-2008"}}, 4,
         136.30137 + 149.58904},
        {"con il giorno iniziale", "15-06-2007", "30-06-2008", 10000, true,
         {{2.5f, 200, "15-06-2007", "31-12-2007"}, {3.0f, 182, "01-01-2008", "30-06-2008"}}, 4,
         136.98630 + 149.58904},
        {"inizio uguale alla fine", "10-03-2008", "10-03-2008", 10000, false, {{3.0f, 0, "10-03-2008", "10-03-2008"}}, 3, 0},
        {"inizio uguale alla fine, giorno iniziale", "10-03-2008", "10-03-2008", 10000, true,
         {{3.0f, 1, "10-03-2008", "10-03-2008"}}, 3, 0.82192},
        // The change row of 31-12-2007 falls before the start and is dropped: 3 % throughout.
        {"cambio nel giorno iniziale", "01-01-2008", "31-01-2008", 10000, false, {{3.0f, 30, "01-01-2008", "31-01-2008"}},
         3, 24.65753},
        // The change row stands on the start: the start carries the new rate, a 0-day first part.
        {"cambio il giorno dopo l'inizio", "31-12-2007", "31-01-2008", 10000, false,
         {{3.0f, 0, "31-12-2007", "31-12-2007"}, {3.0f, 31, "01-01-2008", "31-01-2008"}}, 4, 25.47945},
        // The change row stands on the end and comes after it: a last element of 0 days.
        {"cambio il giorno dopo la fine", "01-12-2007", "31-12-2007", 10000, false,
         {{2.5f, 30, "01-12-2007", "31-12-2007"}, {3.0f, 0, "31-12-2007", "31-12-2007"}}, 4, 20.54795},
        // Before the history the conventional rate of the case window runs.
        {"prima della storia", "15-12-2003", "14-01-2004", 10000, false,
         {{6.0f, 16, "15-12-2003", "31-12-2003"}, {2.5f, 14, "01-01-2004", "14-01-2004"}}, 4, 26.30137 + 9.58904},
        // The capital is used in whole units: 1000.5 counts as 1001.
        {"capitale con decimali", "01-01-2008", "31-01-2008", 1000.5, false, {{3.0f, 30, "01-01-2008", "31-01-2008"}}, 3,
         2.46822},
        {"fine prima dell'inizio", "31-01-2008", "01-01-2008", 10000, false, {}, 1, 0},
    };
    for (const Caso &c : casi) {
        const InteressiCalcolati e = InteressiLegaliPeriodo(ref, t(c.inizio), t(c.fine), c.capitale, c.primoGiorno, conv);
        confronta(e, c.attesi, c.limite, c.nome);
        EXPECT_NEAR(e.interessi, c.interessi, 1e-9) << c.nome;
    }
}

TEST(InteressiLegaliPeriodo, StoriaVuotaETasseMora)
{
    const ledger::DatiRiferimento vuoto;
    const InteressiCalcolati e = InteressiLegaliPeriodo(vuoto, t("01-01-2008"), t("31-01-2008"), 10000, false,
                                                        num::Currency::fromDouble(4.5));
    confronta(e, {{4.5f, 30, "01-01-2008", "31-01-2008"}}, 3, "storia vuota");

    // Late payment + 7: every history rate carries the points, the conventional rate none.
    const ledger::DatiRiferimento ref = storia();
    const InteressiCalcolati m = InteressiMoraPeriodo(ref, t("15-06-2007"), t("31-01-2008"), 10000, 7, false,
                                                      num::Currency::fromWhole(1));
    confronta(m,
              {{1.0f, 15, "15-06-2007", "30-06-2007"}, {11.0f, 184, "01-07-2007", "31-12-2007"},
               {11.2f, 31, "01-01-2008", "31-01-2008"}},
              5, "mora + 7");
    EXPECT_THROW(InteressiLegaliPeriodo(ref, t("31-02-2008"), t("31-03-2008"), 1, false, {}), ledger::ErroreMotore);
}

TEST(InteresseSemplice, TassoFisso)
{
    // 10000 * 5 / 100 / 365 * 364 = 498.630136..., pattern to 5 decimals.
    InteressiCalcolati e = InteresseSemplice(t("01-01-2010"), t("31-12-2010"), 10000, 5, false);
    EXPECT_NEAR(e.interessi, 498.63014, 1e-9);
    confronta(e, {{5.0f, 364, "01-01-2010", "31-12-2010"}}, 3, "fisso");
    e = InteresseSemplice(t("01-01-2010"), t("31-12-2010"), 10000, 5, true);
    EXPECT_NEAR(e.interessi, 500.0, 1e-9);
    // The capital is not rounded here: 1000.5 at 3 % for 30 days.
    e = InteresseSemplice(t("01-01-2008"), t("31-01-2008"), 1000.5, 3, false);
    EXPECT_NEAR(e.interessi, 2.46699, 1e-9);
    e = InteresseSemplice(t("10-03-2008"), t("10-03-2008"), 1000, 3, true);
    EXPECT_EQ(e.dettaglio.arrGiorniPeriodo[2], 1);
}

} // namespace

// The quick calculator's late-payment history: the ECB reference rate of 0 % (2016-2022) is a
// rate, the points alone (0 + 8 = 8 %), not the 0,05 % before it; a row with no value is no
// change. 10.000 over 01-01-2022 to 31-12-2022, no start day: 364 days at 8 % = 797,808219 (the
// row of 01-07-2022 without a value neither changes the rate nor splits the period).
TEST(InteressiLegaliPeriodo, MoraSuRiferimentoAZero)
{
    ledger::DatiRiferimento::Contenuto c;
    c.tassi[static_cast<size_t>(TabellaTassi::Tas_Mora)] = {tasso("01-07-2015", 0.05f), tasso("01-01-2016", 0.0f),
                                                              schedtest::senzaValore("01-07-2022", "vuoto"),
                                                              tasso("01-01-2023", 2.5f)};
    const ledger::DatiRiferimento ref(std::move(c));
    const InteressiCalcolati m = InteressiMoraPeriodo(ref, t("01-01-2022"), t("31-12-2022"), 10000, 8, false, {});
    confronta(m, {{8.0f, 364, "01-01-2022", "31-12-2022"}}, 4, "mora + 8 su BCE 0");
    EXPECT_NEAR(m.interessi, 10000 * 0.08 / 365 * 364, 1e-5);
}
