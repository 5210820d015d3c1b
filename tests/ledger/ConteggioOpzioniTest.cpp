// Case options of the calculation, each on a small hand-computed case.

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

TEST(ConteggioOpzioni, FirstPeriodRate)
{
    DatiRiferimento::Contenuto rc;
    rc.euribor[0].push_back(ledgertest::euribor("01-01-2010", 1.2345f));
    auto ref = riferimenti(rc);
    // Late-payment code "MORA9" adds 9 points to the conventional 2.5.
    {
        DatiConteggio c = caso(ref, 1000, "01-01-2010", "31-12-2010", 2.5);
        c.pratica.TassoDaUtilizzare = 1;
        EXPECT_EQ(calcola(c).arrRisultati.record(1).dblTasso, 11.5);
    }
    // Euribor 6 months of 01-01-2010 (1.2345, to 4 decimals) plus 1.5 points.
    {
        DatiConteggio c = caso(ref, 1000, "15-01-2010", "31-12-2010", 0);
        c.parametri.creditore.bTas_Euribor = true;
        c.pratica.VariazioneTasso = num::Currency::fromUnits(15000);
        EXPECT_NEAR(calcola(c).arrRisultati.record(1).dblTasso, 2.7345, 1e-12);
    }
}

// Tax refunds: every period after the first counts 180 days and bears rate / 100 of its base.
TEST(ConteggioOpzioni, TaxRefundHalfYears)
{
    auto ref = riferimenti();
    DatiConteggio c = caso(ref, 1000, "01-01-2010", "31-12-2010", 0);
    c.parametri.creditore.bTas_Rimborsi = true;
    c.righeGenerate = {generata("30-06-2010", "semestre", 2.5f)};
    const EsitoConteggio e = calcola(c);
    ASSERT_EQ(e.arrRisultati.numeroRecord(), 2);
    EXPECT_EQ(e.arrRisultati.record(1).intGiorni, 180); // 01-01 -> 30-06 by the calendar
    EXPECT_EQ(e.arrRisultati.record(1).dblInteressiPeriodo, 0);
    EXPECT_EQ(e.arrRisultati.record(2).intGiorni, 180); // 184 calendar days
    EXPECT_NEAR(e.arrRisultati.record(2).dblInteressiPeriodo, 25, kTol);
}

// Months of 30 days: 31-01-2005 -> 28-02-2005 is 30 days, and later periods count from the day
// after the previous row: 01-03 -> 31-03 is 30.
TEST(ConteggioOpzioni, MonthsOf30Days)
{
    auto ref = riferimenti();
    DatiConteggio c = caso(ref, 1000, "31-01-2005", "31-03-2005", 10);
    c.pratica.MesiDi30GG = true;
    c.righeGenerate = {generata("28-02-2005", "riga")};
    const EsitoConteggio e = calcola(c);
    ASSERT_EQ(e.arrRisultati.numeroRecord(), 2);
    EXPECT_EQ(e.arrRisultati.record(1).intGiorni, 30);
    EXPECT_EQ(e.arrRisultati.record(2).intGiorni, 30);
    EXPECT_NEAR(e.arrRisultati.record(2).dblInteressiPeriodo, 10.0 / 100 / 365 * 30 * 1000, kTol);
}

// Interest on the capital revalued to the final date ("Integrale", "Assoluto"). Costo vita 100 to
// June 2010, 105 July to November, 110 in December: 1,000 from 01-01-2010 is worth 1.1 times at
// 31-12-2010, a new sum of 500 on 01-07-2010 1.047619 times (110 / 105 to 6 decimals).
TEST(ConteggioOpzioni, InterestOnTheCapitalRevaluedToTheFinalDate)
{
    DatiRiferimento::Contenuto rc;
    rc.indici[0].push_back(ledgertest::anno(2010, {100, 100, 100, 100, 100, 100, 105, 105, 105, 105, 105, 110}));
    auto ref = riferimenti(rc);
    DatiConteggio c = caso(ref, 1000, "01-01-2010", "31-12-2010", 10);
    c.pratica.CalcoloSuCapitaleRivalutato = true;
    c.movimenti = {movimento("01-07-2010", 500, 10.0f), movimento("01-10-2010", -700, 10.0f, true)};
    const EsitoConteggio e = calcola(c);
    // P1 181 days on 1.1 x 1,000; P2 92 days on 1.1 x 1,000 + 1.047619 x 500; P3 91 days after
    // 700 paid to capital: 800 left, the new sum keeps its 500, the initial capital 300.
    const double base[] = {1100, 1100 + 1.047619 * 500, 1.047619 * 500 + 1.1 * 300};
    const int giorni[] = {181, 92, 91};
    ASSERT_EQ(e.arrRisultati.numeroRecord(), 3);
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(e.arrRisultati.record(k).intGiorni, giorni[k - 1]);
        EXPECT_NEAR(e.arrRisultati.record(k).dblCapitaleFruttifero, base[k - 1], kTol);
        EXPECT_NEAR(e.arrRisultati.record(k).dblInteressiPeriodo, 10.0 / 100 / 365 * giorni[k - 1] * base[k - 1], kTol);
    }
}

// With the capital exactly 0 the creditor side is in force: the debtor-schedule row is skipped,
// the creditor-schedule row is processed.
TEST(ConteggioOpzioni, ZeroCapitalKeepsTheCreditorSide)
{
    auto ref = riferimenti();
    DatiConteggio c = caso(ref, 1000, "01-01-2021", "31-12-2021", 10);
    c.pratica.TassoDebitore = true;
    c.parametri.bTassoDebitore = true;
    c.movimenti = {movimento("01-04-2021", -1000, 10.0f, true)};
    c.righeGenerate = {generata("30-06-2021", "decorre nuovo tasso", 12.0f),
                       generata("30-09-2021", "decorre nuovo tasso debitore", std::nullopt, true, 3.0f)};
    const EsitoConteggio e = calcola(c);
    ASSERT_EQ(e.arrRisultati.numeroRecord(), 3);
    EXPECT_TRUE(e.arrRisultati.record(1).bCapitaleAzzerato);
    EXPECT_FALSE(e.arrRisultati.record(1).bCapitaleNegativo);
    EXPECT_EQ(e.arrRisultati.record(2).datAl, d("30-06-2021"));
    EXPECT_EQ(e.arrRisultati.record(3).datAl, d("31-12-2021"));
}

// Usury edition: a payment that brings the capital to 0 before the final date shows, as the
// period's interest, what it paid beyond the total due at the start of the period (1,000 paid to
// capital on a total of 1,000: 0, though 24.657534 accrued); once per calculation.
TEST(ConteggioOpzioni, UsuryEditionClosingBeforeTheFinalDate)
{
    auto ref = riferimenti();
    DatiConteggio c = caso(ref, 1000, "01-01-2021", "31-12-2021", 10);
    c.bEdizioneUsura = true;
    c.movimenti = {movimento("01-04-2021", -1000, 10.0f, true), movimento("01-05-2021", 0, 10.0f)};
    const Scal scal = PreparaScalare(c, c.parametri.curTassoConvenzionale);
    const EsitoConteggio e = EseguiConteggio(c, scal, c.parametri.curTassoConvenzionale);
    ASSERT_EQ(e.arrRisultati.numeroRecord(), 3);
    EXPECT_EQ(e.arrRisultati.record(1).dblInteressiPeriodo, 0);
    EXPECT_NEAR(e.arrRisultati.record(1).dblInteressiResidui, 10.0 / 100 / 365 * 90 * 1000, kTol);
    EXPECT_NEAR(e.totali.dblTotInt, 10.0 / 100 / 365 * 90 * 1000, kTol); // the totals are not amended
    // The second zero-capital row (01-05) keeps its record: its total due is the interest left.
    EXPECT_NEAR(e.arrRisultati.record(2).dblSommaDovuta, 10.0 / 100 / 365 * 90 * 1000, kTol);
    EXPECT_EQ(e.arrRisultati.record(2).dblInteressiPeriodo, 0);
}

} // namespace

namespace {

struct CasoImputazione
{
    const char *nome;
    double precetto;
    std::vector<RigaScalare> movimenti;
    double capitaleDopo, interessiDopo, accessoriDopo; // after the last movement
};

// Imputation of movements (art. 1194 c.c.). 1,000 from 01-01-2021: 25 % to 15-03-2021 (73 days,
// 50 of interest), 5 % to 27-05-2021 (73 days, 10 of interest), where the movement stands.
TEST(ConteggioOpzioni, Imputation)
{
    RigaScalare cambio = movimento("15-03-2021", 0, 5.0f);
    RigaScalare accessorio = movimento("27-05-2021", 50, 5.0f);
    accessorio.Accessorio = true;
    const CasoImputazione casi[] = {
        // 100 paid to interest first: the 60 of interest, then 40 of capital.
        {"to interest first", 1000, {cambio, movimento("27-05-2021", -100, 5.0f)}, 960, 0, 0},
        {"to capital", 1000, {cambio, movimento("27-05-2021", -100, 5.0f, true)}, 900, 60, 0},
        // Gross 1,020: 20 of costs; a new cost of 50 makes them 70, the capital stays.
        {"a new accessory", 1020, {cambio, accessorio}, 1000, 60, 70},
        // 100 paid to interest first with 20 of costs: interest 60, costs 20, capital 20.
        {"costs before capital", 1020, {cambio, movimento("27-05-2021", -100, 5.0f)}, 980, 0, 0},
    };
    auto ref = riferimenti();
    for (const CasoImputazione &k : casi) {
        SCOPED_TRACE(k.nome);
        DatiConteggio c = caso(ref, 1000, "01-01-2021", "31-12-2021", 25);
        c.parametri.txtPrecetto = k.precetto;
        c.pratica.RivalutazioneSoloSuCapitale = true; // interest on the capital, not on the costs
        c.movimenti = k.movimenti;
        const EsitoConteggio e = calcola(c);
        ASSERT_EQ(e.arrRisultati.numeroRecord(), 3);
        const RisultatoMovimento &r = e.arrRisultati.record(2);
        EXPECT_NEAR(r.dblInteressi, 50, kTol);
        EXPECT_NEAR(r.dblCapitaleResiduo, k.capitaleDopo, kTol);
        EXPECT_NEAR(r.dblInteressiResidui, k.interessiDopo, kTol);
        EXPECT_NEAR(r.dblAccessoriResidui, k.accessoriDopo, kTol);
    }
}

// On the debtor side (capital -200, interest -5) a new capital of 300 first offsets the interest,
// then the capital: interest 0, capital 95. The -5 is 2.5 % on -200 for the 365 days of 2021.
TEST(ConteggioOpzioni, DebtorSideOffsetByANewCapital)
{
    auto ref = riferimenti();
    DatiConteggio c = caso(ref, 1000, "01-01-2021", "31-03-2022", 10);
    c.pratica.TassoDebitore = true;
    c.pratica.TassoConvenzionale_Deb = num::Currency::fromUnits(25000);
    c.parametri.bTassoDebitore = true;
    c.parametri.bytTassoFisso_Deb = 1;
    c.movimenti = {movimento("01-01-2021", -1200, 10.0f, true), movimento("01-01-2022", 300, 10.0f)};
    const EsitoConteggio e = calcola(c);
    ASSERT_EQ(e.arrRisultati.numeroRecord(), 3);
    const RisultatoMovimento &r = e.arrRisultati.record(2);
    EXPECT_NEAR(r.dblInteressiPeriodo, -5, kTol);
    EXPECT_EQ(r.dblInteressiResidui, 0);
    EXPECT_NEAR(r.dblCapitaleResiduo, 95, kTol);
    EXPECT_FALSE(r.bCapitaleNegativo);
}

} // namespace

// A series that starts after the case (here in 2011, the case from 2010, twelve months of
// payments) leaves every period that starts before its first index unrevalued, for one cause:
// one notice, at the first such period, not one per period; the periods after it are revalued.
TEST(ConteggioOpzioni, OneNoticePerSeriesWithoutAnIndex)
{
    DatiRiferimento::Contenuto rc;
    rc.indici[2].push_back(ledgertest::anno(2011, {100, 100, 100, 100, 100, 100, 102, 102, 102, 102, 102, 104}));
    auto ref = riferimenti(rc);
    DatiConteggio c = caso(ref, 1000, "01-01-2010", "31-12-2011", 2);
    c.pratica.RivalutazioneSuCapitale = true;
    c.pratica.IndiciDaUtilizzare = 2;
    for (int m = 1; m <= 23; ++m)
        c.movimenti.push_back(movimento("01-01-2000", -10, 2.0f));
    for (int m = 1; m <= 23; ++m)
        c.movimenti[size_t(m - 1)].Data = QDate(2010, 1, 15).addMonths(m - 1);
    const EsitoConteggio e = calcola(c);
    ASSERT_EQ(e.arrRisultati.numeroRecord(), 24);
    // The series named as the menus name it.
    EXPECT_EQ(e.avvisi, QStringList{QStringLiteral("Attenzione: non è disponibile l'indice ISTAT (Prezzi al consumo "
                                                   "(Collettività nazionale : NIC)) "
                                                   "al 01-01-2010; i periodi che iniziano prima del primo indice pubblicato "
                                                   "non sono stati rivalutati.")});
    for (int k = 1; k <= 12; ++k)
        EXPECT_EQ(e.arrRisultati.record(k).dblRivalutazionePeriodo, 0) << k;
    EXPECT_GT(e.totali.dblTotRiv, 0); // July and December 2011
}
