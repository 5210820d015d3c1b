// The ledger as the walk receives it: rows inside the case period, one final row, rates carried
// and completed, new sums loaded.

#include "ConteggioFixture.h"

#include <gtest/gtest.h>

using namespace ledger;
using namespace conteggiotest;

namespace {

const RigaScalare *riga(const Scal &scal, const char *data, const QString &causale)
{
    for (const RigaScalare &r : scal)
        if (r.Data == d(data) && r.Causale.value_or(QString()) == causale)
            return &r;
    return nullptr;
}

int finali(const Scal &scal)
{
    return int(std::count_if(scal.begin(), scal.end(), [](const RigaScalare &r) { return r.Causale == kCausaleFinale; }));
}

TEST(PreparaScalare, RowsOutsideThePeriodAndTheOldFinalRow)
{
    auto ref = riferimenti();
    DatiConteggio c = caso(ref, 1000, "01-01-2021", "31-12-2021", 5);
    c.movimenti = {movimento("01-01-2021", -10, 5.0f), movimento("31-12-2021", -20, 5.0f),
                   movimento("31-12-2020", -30, 5.0f), movimento("01-01-2022", -40, 5.0f)};
    c.righeGenerate = {generata("30-06-2021", "zdata finale del conteggio")}; // left by an earlier calculation
    const Scal scal = PreparaScalare(c, c.parametri.curTassoConvenzionale);
    ASSERT_EQ(scal.size(), 3u);
    EXPECT_TRUE(riga(scal, "01-01-2021", QStringLiteral("pagamento")));
    EXPECT_TRUE(riga(scal, "31-12-2021", QStringLiteral("pagamento")));
    EXPECT_EQ(finali(scal), 1);
    EXPECT_TRUE(riga(scal, "31-12-2021", kCausaleFinale));
}

// A case ending on the eve of a rate change: the rows that bring the next rate, on either side,
// and the next quarter's usury row are dated on the final date and open no period; a payment,
// a capitalisation and a re-revaluation row of that day stay.
TEST(PreparaScalare, RateRowsOnTheFinalDateOpenNoPeriod)
{
    auto ref = riferimenti();
    DatiConteggio c = caso(ref, 1000, "01-01-2025", "31-12-2025", 2);
    c.movimenti = {movimento("31-12-2025", -20, std::nullopt)};
    c.righeGenerate = {generata("30-06-2025", "Saggio legale dal 01-07-2025", 2.5f),
                       generata("31-12-2025", "Saggio legale dal 01-01-2026", 1.6f),
                       generata("31-12-2025", "tasso debitore dal 01-01-2026", std::nullopt, true, 9.0f),
                       generata("31-12-2025", "cambio tasso usura"),
                       generata("31-12-2025", "capitalizzazione al 31-12-2025"),
                       generata("31-12-2025", "calcolo int. a fine anno (via via rivalut.)")};
    const Scal scal = PreparaScalare(c, c.parametri.curTassoConvenzionale);
    ASSERT_EQ(scal.size(), 5u);
    EXPECT_TRUE(riga(scal, "30-06-2025", QStringLiteral("Saggio legale dal 01-07-2025")));
    EXPECT_FALSE(riga(scal, "31-12-2025", QStringLiteral("Saggio legale dal 01-01-2026")));
    EXPECT_FALSE(riga(scal, "31-12-2025", QStringLiteral("tasso debitore dal 01-01-2026")));
    EXPECT_FALSE(riga(scal, "31-12-2025", QStringLiteral("cambio tasso usura")));
    EXPECT_TRUE(riga(scal, "31-12-2025", QStringLiteral("capitalizzazione al 31-12-2025")));
    EXPECT_TRUE(riga(scal, "31-12-2025", QStringLiteral("calcolo int. a fine anno (via via rivalut.)")));
    EXPECT_TRUE(riga(scal, "31-12-2025", QStringLiteral("pagamento")));
    // The final row goes on at the rate in force, not at next year's.
    EXPECT_EQ(riga(scal, "31-12-2025", kCausaleFinale)->Tasso, 2.5f);
}

// The hand case of a whole calculation: 10,000 from 01-01-2025 to 31-12-2025 at the legal 2 %,
// the 1.6 % of 2026 brought by a row dated 31-12-2025. One period of 364 days (first day not
// counted): 10,000 x 2 % x 364 / 365 = 199.4520548; no period "dal 31-12-2025 al 31-12-2025".
TEST(PreparaScalare, NoPeriodOfNoDaysAtTheNextRate)
{
    auto ref = riferimenti();
    DatiConteggio c = caso(ref, 10000, "01-01-2025", "31-12-2025", 2);
    c.righeGenerate = {generata("31-12-2024", "Saggio legale dal 01-01-2025", 2.0f),
                       generata("31-12-2025", "Saggio legale dal 01-01-2026", 1.6f)};
    const EsitoConteggio e = CalcolaPratica(c);
    ASSERT_FALSE(e.errore) << e.errore->toStdString();
    ASSERT_EQ(e.arrRisultati.numeroRecord(), 1);
    const RisultatoMovimento &r = e.arrRisultati.record(1);
    EXPECT_EQ(r.datDal, d("01-01-2025"));
    EXPECT_EQ(r.datAl, d("31-12-2025"));
    EXPECT_EQ(r.intGiorni, 364);
    EXPECT_EQ(r.dblTasso, 2);
    EXPECT_NEAR(r.dblInteressiPeriodo, 10000 * 0.02 * 364 / 365, 1e-7);
    EXPECT_NEAR(e.totali.dblTotInt, 199.4520548, 1e-7);
    EXPECT_EQ(r.strCausale, QStringLiteral("data finale del conteggio"));
}

struct CasoTassi
{
    const char *nome;
    std::vector<std::optional<float>> prima; // Tasso of rows dated 01-02, 01-03, 01-04, 01-05
    std::vector<float> dopo;
};

// The rate of each row applies from the row on; a generated row's rate of 0 is a rate (a table's
// 0 %), an empty one is completed from the rate before it.
TEST(PreparaScalare, RatesCarriedAndCompleted)
{
    const CasoTassi casi[] = {
        {"zero after 8 is 0 %", {8.0f, 0.0f, 6.0f, 6.0f}, {8, 0, 6, 6}},
        {"empty after 8 takes 8", {8.0f, std::nullopt, 6.0f, 6.0f}, {8, 8, 6, 6}},
        // Hand case for a run of empty rates: a fixed 8 % case with two generated rows that carry
        // no rate. Taking 0 for the second (the loaded value of the empty row before it) would
        // stop interest from 01-04 to the end of the case; the rate in force carries on.
        {"a run of empty rates keeps the rate in force", {8.0f, std::nullopt, std::nullopt, 6.0f}, {8, 8, 8, 6}},
        // No earlier row: the case's conventional rate (5), not an element before the first.
        {"empty first row takes the conventional rate", {std::nullopt, 7.0f, 7.0f, 7.0f}, {5, 7, 7, 7}},
    };
    auto ref = riferimenti();
    const char *date[] = {"01-02-2021", "01-03-2021", "01-04-2021", "01-05-2021"};
    for (const CasoTassi &k : casi) {
        SCOPED_TRACE(k.nome);
        DatiConteggio c = caso(ref, 1000, "01-01-2021", "31-12-2021", 5);
        for (size_t i = 0; i < 4; ++i) {
            RigaScalare r = generata(date[i], "riga");
            r.Tasso = k.prima[i];
            r.Tasso_Deb = 0.0f;
            c.righeGenerate.push_back(r);
        }
        const Scal scal = PreparaScalare(c, c.parametri.curTassoConvenzionale);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(riga(scal, date[i], QStringLiteral("riga"))->Tasso, k.dopo[i]) << date[i];
        EXPECT_EQ(riga(scal, "31-12-2021", kCausaleFinale)->Tasso, k.dopo[3]);
    }
}

// A 0 that holds no rate is still carried: a user row's 0 (a debtor cell where no debtor rate
// applies) and the other side of a generated row; a generated row's own 0 is a rate on its side.
TEST(PreparaScalare, ZeroThatHoldsNoRateIsCarried)
{
    auto ref = riferimenti();
    DatiConteggio c = caso(ref, 1000, "01-01-2021", "31-12-2021", 5);
    RigaScalare otto = generata("01-02-2021", "riga", 8.0f, false, 3.0f);
    RigaScalare utente = movimento("01-03-2021", -10, 0.0f);
    utente.Tasso_Deb = 0.0f;
    RigaScalare debitore = generata("01-04-2021", "riga debitore", 0.0f, true, 0.0f);
    c.righeGenerate = {otto, debitore};
    c.movimenti = {utente};
    const Scal scal = PreparaScalare(c, c.parametri.curTassoConvenzionale);
    const RigaScalare *u = riga(scal, "01-03-2021", QStringLiteral("pagamento"));
    ASSERT_TRUE(u);
    EXPECT_EQ(u->Tasso, 8.0f);
    EXPECT_EQ(u->Tasso_Deb, 3.0f);
    const RigaScalare *g = riga(scal, "01-04-2021", QStringLiteral("riga debitore"));
    ASSERT_TRUE(g);
    EXPECT_EQ(g->Tasso, 8.0f);     // the creditor side of a debtor row holds no rate of its own
    EXPECT_EQ(g->Tasso_Deb, 0.0f); // its own side's 0 is a rate
}

TEST(PreparaScalare, OnlyTheFinalRow)
{
    auto ref = riferimenti();
    const DatiConteggio c = caso(ref, 1000, "01-01-2021", "31-12-2021", 5);
    const Scal scal = PreparaScalare(c, c.parametri.curTassoConvenzionale);
    ASSERT_EQ(scal.size(), 1u);
    EXPECT_EQ(scal[0].Tasso, 0.0f);
    EXPECT_EQ(scal[0].Tasso_Deb, 0.0f);
    EXPECT_TRUE(scal[0].TassoAuto);
}

TEST(PreparaScalare, TaxRefundCase)
{
    auto ref = riferimenti();
    DatiConteggio c = caso(ref, 1000, "15-03-2005", "20-10-2006", 0);
    c.parametri.creditore.bTas_Rimborsi = true;
    RigaScalare primo = generata("30-06-2005", "Prossimo: primo semestre intero senza interessi (art. 44)", 0.0f);
    c.righeGenerate = {generata("31-12-2004", "semestre", 2.5f), primo, generata("31-12-2005", "semestre")};
    const Scal scal = PreparaScalare(c, c.parametri.curTassoConvenzionale);
    const RigaScalare *finale = riga(scal, "20-10-2006", kCausaleFinale);
    EXPECT_EQ(finale->Tasso, 0.0f);
    EXPECT_EQ(finale->Tasso_Deb, 0.0f);
    EXPECT_EQ(riga(scal, "30-06-2005", *primo.Causale)->Tasso, 0.0f);       // keeps its 0
    EXPECT_EQ(riga(scal, "31-12-2005", QStringLiteral("semestre"))->Tasso, std::nullopt); // no completion
}

TEST(PreparaScalare, PrimeRateEndsOn31December2004)
{
    auto ref = riferimenti();
    DatiConteggio c = caso(ref, 1000, "01-01-2004", "30-06-2005", 0);
    c.parametri.creditore.bTas_Prim = true;
    c.righeGenerate = {generata("30-06-2004", "decorre nuovo prime-rate: 4,5%", 4.5f, false, 4.5f),
                       generata("31-12-2004", "Ultimo giorno di rilevazione del tasso Prime-Rate", 0.0f, false, 4.5f),
                       generata("31-03-2005", "riga", 4.5f, false, 4.5f)};
    const Scal scal = PreparaScalare(c, c.parametri.curTassoConvenzionale);
    // The last day of the prime rate keeps its 0 (no prime rate from 01-01-2005), whatever the
    // carry would give it; rows after it have both rates 0, the final row included.
    const RigaScalare *ultimo = riga(scal, "31-12-2004", QStringLiteral("Ultimo giorno di rilevazione del tasso Prime-Rate"));
    EXPECT_EQ(ultimo->Tasso, 0.0f);
    EXPECT_EQ(ultimo->Tasso_Deb, 4.5f);
    EXPECT_EQ(riga(scal, "31-03-2005", QStringLiteral("riga"))->Tasso, 0.0f);
    EXPECT_EQ(riga(scal, "31-03-2005", QStringLiteral("riga"))->Tasso_Deb, 0.0f);
    EXPECT_EQ(riga(scal, "30-06-2005", kCausaleFinale)->Tasso, 0.0f);
    EXPECT_EQ(riga(scal, "30-06-2004", QStringLiteral("decorre nuovo prime-rate: 4,5%"))->Tasso, 4.5f);
}

TEST(PreparaScalare, PrimeRateCaseStartingIn2005ClearsTheConventionalRate)
{
    auto ref = riferimenti();
    DatiConteggio c = caso(ref, 1000, "01-01-2005", "31-12-2005", 4);
    c.parametri.creditore.bTas_Prim = true;
    c.parametri.bytTassoFisso = 0;
    const EsitoConteggio e = CalcolaPratica(c);
    ASSERT_FALSE(e.errore);
    EXPECT_EQ(e.arrRisultati.record(1).dblTasso, 0);
    EXPECT_EQ(e.effetti.curTassoConvenzionale, num::Currency{});
}

TEST(PreparaScalare, NewCapitalsInDateOrder)
{
    Scal scal = {movimento("01-03-2021", 500, 5.0f), movimento("01-01-2021", 1000, 5.0f),
                 movimento("01-02-2021", 0, 5.0f), movimento("15-02-2021", -50, 5.0f)};
    scal.push_back(generata("01-04-2021", "senza importo"));
    const NuoviCapitali n = CaricaNuoviCapitali(scal);
    EXPECT_EQ(n.importi, (std::vector<double>{1000, 500}));
    EXPECT_EQ(n.date, (std::vector<QDate>{d("01-01-2021"), d("01-03-2021")}));
    EXPECT_EQ(n.somma, 1500);
}

} // namespace
