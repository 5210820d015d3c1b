// Second hand computation of whole cases: revaluation on capital and costs carried from one
// period to the next, interest on the revalued capital, greater damage below the interest, the
// closing snap of a total under a cent, and the usury replacement in the totals.

#include "ConteggioFixture.h"
#include "Fixture.h"

#include <gtest/gtest.h>

using namespace ledger;
using namespace conteggiotest;

namespace {

constexpr double kTol = 1e-6;

EsitoConteggio calcola(const DatiConteggio &c)
{
    EsitoConteggio e = CalcolaPratica(c);
    EXPECT_FALSE(e.errore) << e.errore.value_or(QString()).toStdString();
    return e;
}

// Costo vita 100 through 2009 and to November 2010, 103.5 in December 2010 and through November
// 2011, 107.64 (103.5 x 1.04) in December 2011.
std::shared_ptr<const DatiRiferimento> dueAnni()
{
    DatiRiferimento::Contenuto c;
    c.indici[0].push_back(ledgertest::annoCostante(2009, 100));
    c.indici[0].push_back(ledgertest::anno(2010, {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 103.5f}));
    c.indici[0].push_back(ledgertest::anno(2011, {103.5f, 103.5f, 103.5f, 103.5f, 103.5f, 103.5f, 103.5f, 103.5f,
                                                  103.5f, 103.5f, 103.5f, 107.64f}));
    return riferimenti(std::move(c));
}

// 1,000 of capital and 200 of costs (gross 1,200) at 2 % from 01-01-2010 to 31-12-2011, a rate
// row on 31-12-2010. Revaluation on "Capitale + Accessori":
//   P1 364 days, 3.5 %: (1000 + 0 + 200) x 3.5 % = 42;
//   P2 365 days, 4 %: (1000 + 42 + 200) x 4 % = 49.68 (the accrued revaluation is revalued too).
// Interest on the revalued capital, "Via-via" (or the "Frazionato" method), same base plus the
// period's revaluation: P1 (1000 + 0 + 42 + 200) x 2 % x 364 / 365 = 24.771945;
// P2 (1000 + 42 + 49.68 + 200) x 2 % = 25.8336. On the pure capital: 1200 x 2 % x 364 / 365 and
// 1200 x 2 %.
struct CasoRivalutato
{
    const char *nome;
    bool suRivalutato;
    bool viaVia;
    int metodo;
    double interessi1, interessi2;
};

TEST(ConteggioRicontrollo, RevaluationOnCapitalAndCostsCarriedForward)
{
    const CasoRivalutato casi[] = {
        {"interest on the pure capital", false, false, 0, 1200 * 0.02 * 364 / 365, 1200 * 0.02},
        {"interest on the revalued capital, via-via", true, true, 0, 1242 * 0.02 * 364 / 365, 1291.68 * 0.02},
        {"interest on the revalued capital, frazionato", true, false, 1, 1242 * 0.02 * 364 / 365, 1291.68 * 0.02},
    };
    auto ref = dueAnni();
    for (const CasoRivalutato &k : casi) {
        SCOPED_TRACE(k.nome);
        DatiConteggio c = caso(ref, 1000, "01-01-2010", "31-12-2011", 2);
        c.parametri.txtPrecetto = 1200;
        c.pratica.RivalutazioneSuCapitale = true;
        c.pratica.CalcoloSuCapitaleRivalutato = k.suRivalutato;
        c.pratica.RivalutazioneViaVia = k.viaVia;
        c.pratica.Metodo = k.metodo;
        c.righeGenerate = {generata("31-12-2010", "decorre nuovo tasso", 2.0f)};
        const EsitoConteggio e = calcola(c);
        ASSERT_EQ(e.arrRisultati.numeroRecord(), 2);
        const RisultatoMovimento &r1 = e.arrRisultati.record(1);
        const RisultatoMovimento &r2 = e.arrRisultati.record(2);
        EXPECT_EQ(r1.dblAccessori, 200);
        EXPECT_EQ(r1.dblPercRivalutazione, 3.5);
        EXPECT_NEAR(r1.dblRivalutazionePeriodo, 42, 1e-5);
        EXPECT_NEAR(r1.dblInteressiPeriodo, k.interessi1, kTol);
        EXPECT_NEAR(r1.dblRivalutazioneResidua, 42, 1e-9);
        EXPECT_EQ(r2.intGiorni, 365);
        EXPECT_EQ(r2.dblPercRivalutazione, 4);
        EXPECT_NEAR(r2.dblRivalutazione, 42, 1e-9);
        EXPECT_NEAR(r2.dblRivalutazionePeriodo, 49.68, 1e-5);
        EXPECT_NEAR(r2.dblInteressiPeriodo, k.interessi2, kTol);
        EXPECT_NEAR(r2.dblRivalutazioneResidua, 91.68, 1e-9);
        EXPECT_NEAR(r2.dblCapitaleResiduo, 1000, 1e-9);
        EXPECT_NEAR(r2.dblAccessoriResidui, 200, 1e-9);
        EXPECT_NEAR(r2.dblResiduo, 1200 + 91.68 + k.interessi1 + k.interessi2, kTol);
        EXPECT_NEAR(e.totali.dblTotRiv, 91.68, 1e-9);
        EXPECT_NEAR(e.totali.dblTotInt, k.interessi1 + k.interessi2, kTol);
    }
}

// Greater damage by revaluation below the interest: 3.5 % of 1,000 is 35, the interest at 5 % for
// 364 days 49.863014: no greater damage, the note of the lower measure.
TEST(ConteggioRicontrollo, GreaterDamageBelowTheInterest)
{
    auto ref = dueAnni(); // the case holds a plain pointer to it
    DatiConteggio c = caso(ref, 1000, "01-01-2010", "31-12-2010", 5);
    c.pratica.MaggiorDanno = true;
    c.pratica.RivalutazioneSuCapitale = true;
    const EsitoConteggio e = calcola(c);
    ASSERT_EQ(e.arrRisultati.numeroRecord(), 1);
    const RisultatoMovimento &r = e.arrRisultati.record(1);
    EXPECT_EQ(r.dblRivalutazionePeriodo, 0);
    EXPECT_NEAR(r.dblInteressiPeriodo, 1000 * 0.05 * 364 / 365, kTol);
    EXPECT_EQ(r.strNota, QStringLiteral("La rivalutazione monetaria nel periodo è pari a €. 35,00, importo che è "
                                        "inferiore agli interessi legali maturati (€. 49,86) e non vi è il "
                                        "\"maggior danno\""));
    EXPECT_EQ(e.totali.dblTotRiv, 0);
    EXPECT_NEAR(r.dblResiduo, 1000 + 1000 * 0.05 * 364 / 365, kTol);
}

// 1,000 at 10 % for 73 days is 20; a payment of 1,019.996 leaves 0.004, which is no debt: the
// total becomes 0 and the period's interest in the totals drops to 19.996, while the record
// keeps the interest at the rate.
TEST(ConteggioRicontrollo, TotalBelowACentIsSnappedToZero)
{
    auto ref = riferimenti();
    DatiConteggio c = caso(ref, 1000, "01-01-2021", "31-12-2021", 10);
    c.movimenti = {movimento("15-03-2021", -1019.996, 10.0f)};
    const EsitoConteggio e = calcola(c);
    ASSERT_EQ(e.arrRisultati.numeroRecord(), 2);
    const RisultatoMovimento &r = e.arrRisultati.record(1);
    EXPECT_EQ(r.intGiorni, 73);
    EXPECT_NEAR(r.dblInteressiPeriodo, 20, kTol);
    EXPECT_EQ(r.dblResiduo, 0);
    EXPECT_NEAR(r.dblCapitaleResiduo, 0, 1e-9);
    EXPECT_NEAR(r.dblInteressiResidui, 0, 1e-9);
    EXPECT_NEAR(e.arrRisultati.record(2).dblInteressiPeriodo, 0, 1e-9);
    EXPECT_NEAR(e.totali.dblTotInt, 19.996, 1e-9);
}

// Usury replacement over two periods: 1,000 at 12 % from 01-01-2010 against thresholds of 9 % and
// 12.6 % (the usury quarter opening on 01-04-2010). P1 89 days: the threshold interest
// 21.945205 replaces 29.260274 in the balances and the totals. P2 91 days at 12 % on the capital
// 1,000 is within 12.6 %: 29.917808.
TEST(ConteggioRicontrollo, UsuryReplacementReachesTheTotals)
{
    DatiRiferimento::Contenuto rc;
    // Average rates 6 and 8.4 in the first two quarters of 2010, category 1: thresholds 9 and 12.6.
    rc.tassiUsura.push_back({d("01-01-2010"), d("31-03-2010"), 1, QStringLiteral("E"), 0.0, 1e12, 6.0});
    rc.tassiUsura.push_back({d("01-04-2010"), d("30-06-2010"), 1, QStringLiteral("E"), 0.0, 1e12, num::asSingle(8.4)});
    rc.categorie.push_back({1, QStringLiteral("Mutui")});
    auto ref = riferimenti(std::move(rc));
    DatiConteggio c = caso(ref, 1000, "01-01-2010", "30-06-2010", 12);
    c.parametri.bTassoUsura = true;
    c.pratica.SuperamentoSoglia = 1;
    c.pratica.CategoriaOperazione = 1;
    c.righeGenerate = {generata("31-03-2010", "cambio tasso usura")};
    const EsitoConteggio e = calcola(c);
    ASSERT_EQ(e.arrRisultati.numeroRecord(), 2);
    const double T1 = 1000 * 0.09 * 89 / 365;
    const double I2 = 1000 * 0.12 * 91 / 365;
    const RisultatoMovimento &r1 = e.arrRisultati.record(1);
    const RisultatoMovimento &r2 = e.arrRisultati.record(2);
    EXPECT_EQ(r1.strMessaggioUsura, QStringLiteral("Tasso convenzionale sostituito con tasso-soglia"));
    EXPECT_NEAR(r1.dblInteressiPeriodo, 1000 * 0.12 * 89 / 365, kTol);
    EXPECT_NEAR(r1.dblInteressiResidui, T1, kTol);
    EXPECT_NEAR(r2.dblInteressi, T1, kTol);
    EXPECT_EQ(r2.intGiorni, 91);
    EXPECT_EQ(r2.dblTassoSoglia, 12.6);
    EXPECT_EQ(r2.strMessaggioUsura, QStringLiteral("Si applica il tasso convenzionale"));
    EXPECT_NEAR(r2.dblInteressiPeriodo, I2, kTol);
    EXPECT_NEAR(r2.dblInteressiSoglia, 1000 * 0.126 * 91 / 365, kTol);
    EXPECT_NEAR(r2.dblResiduo, 1000 + T1 + I2, kTol);
    EXPECT_NEAR(e.totali.dblTotInt, T1 + I2, kTol);
}

// Greater damage by revaluation across 31-12-1997 on the scala mobile series, at rate 0: P1 1997
// 100 -> 110 is 10 % of 1,000 = 100; P2 on costo vita 200 -> 204 is 2 % of the capital alone
// (1,000, not 1,100 with the accrued revaluation as in plain revaluation) = 20. The record marks
// the switch and the notice is shown once.
TEST(ConteggioRicontrollo, GreaterDamageAcrossTheIndexSwitch)
{
    DatiRiferimento::Contenuto rc;
    rc.indici[1].push_back(ledgertest::anno(1997, {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 110}));
    rc.indici[0].push_back(ledgertest::anno(1997, {190, 190, 190, 190, 190, 190, 190, 190, 190, 190, 190, 200}));
    rc.indici[0].push_back(ledgertest::anno(1998, {201, 202, 202, 203, 203, 204, 0, 0, 0, 0, 0, 0}));
    auto ref = riferimenti(std::move(rc));
    DatiConteggio c = caso(ref, 1000, "01-01-1997", "30-06-1998", 0);
    c.pratica.MaggiorDanno = true;
    c.pratica.RivalutazioneSuCapitale = true;
    c.pratica.IndiciDaUtilizzare = 1;
    c.righeGenerate = {generata("31-12-1997", "passaggio agli indici costo vita")};
    const EsitoConteggio e = calcola(c);
    ASSERT_EQ(e.arrRisultati.numeroRecord(), 2);
    EXPECT_NEAR(e.arrRisultati.record(1).dblRivalutazionePeriodo, 100, 1e-9);
    EXPECT_FALSE(e.arrRisultati.record(1).bIndiciCostoVita);
    EXPECT_EQ(e.arrRisultati.record(2).dblPercRivalutazione, 2);
    EXPECT_NEAR(e.arrRisultati.record(2).dblRivalutazionePeriodo, 20, 1e-9);
    EXPECT_TRUE(e.arrRisultati.record(2).bIndiciCostoVita);
    EXPECT_NEAR(e.arrRisultati.record(2).dblRivalutazioneResidua, 120, 1e-9);
    EXPECT_NEAR(e.totali.dblTotRiv, 120, 1e-9);
    EXPECT_EQ(e.avvisi, QStringList{QStringLiteral("Attenzione: dal 01-01-1998 si utilizzano gli indici del c.d. \"Costo Vita\"")});
}

} // namespace
