// The calculation of whole cases, each computed by hand period by period. Days are calendar days
// between the rows; interest is rate / 100 / 365 * days * base.

#include "ConteggioFixture.h"
#include "Fixture.h"

#include "ledger/Riferimenti.h"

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

// Fixed 5 %, 10,000 from 01-01-2010 to 31-12-2010, 1,000 paid on 01-07-2010 to interest first.
TEST(Conteggio, FixedRateWithOnePayment)
{
    auto ref = riferimenti();
    DatiConteggio c = caso(ref, 10000, "01-01-2010", "31-12-2010", 5);
    c.movimenti = {movimento("01-07-2010", -1000, 5.0f)};
    const EsitoConteggio e = calcola(c);

    // Period 1: 181 days, I1 = 0.05 / 365 * 181 * 10000 = 247.945205...; the payment clears the
    // interest and 752.054794... of capital: C = 9247.945205...
    // Period 2: 183 days on that capital, I2 = 231.832051...; total 9479.777257...
    const double I1 = 5.0 / 100 / 365 * 181 * 10000;
    const double C1 = 10000 - (1000 - I1);
    const double I2 = 5.0 / 100 / 365 * 183 * C1;
    ASSERT_EQ(e.arrRisultati.numeroRecord(), 2);
    const RisultatoMovimento &r1 = e.arrRisultati.record(1);
    EXPECT_EQ(r1.intGiorni, 181);
    EXPECT_EQ(r1.datDal, d("01-01-2010"));
    EXPECT_NEAR(r1.dblInteressiPeriodo, 247.945205, kTol);
    EXPECT_NEAR(r1.dblCapitaleResiduo, 9247.945205, kTol);
    EXPECT_EQ(r1.dblInteressiResidui, 0);
    EXPECT_EQ(r1.dblImporto, -1000);
    EXPECT_EQ(r1.dblTasso, 5);
    const RisultatoMovimento &r2 = e.arrRisultati.record(2);
    EXPECT_EQ(r2.intGiorni, 183);
    EXPECT_NEAR(r2.dblInteressiPeriodo, I2, kTol);
    EXPECT_NEAR(r2.dblResiduo, 9479.777257, kTol);
    EXPECT_EQ(r2.strCausale, QStringLiteral("data finale del conteggio"));
    EXPECT_NEAR(e.totali.dblTotInt, I1 + I2, kTol);
    EXPECT_NEAR(e.totali.dblTotInt, 479.777257, kTol);
    EXPECT_EQ(e.totali.dblTotaleVersamentiEuro, -1000);
    EXPECT_EQ(e.totali.dblTotaleVersamenti, 0);
    EXPECT_EQ(e.effetti.Movimenti, 2);
}

// 4 % with half-yearly capitalisation, 10,000 from 01-01-2011, 100 paid on 31-01-2011.
TEST(Conteggio, HalfYearlyCapitalisation)
{
    auto ref = riferimenti();
    DatiConteggio c = caso(ref, 10000, "01-01-2011", "31-12-2011", 4);
    c.pratica.Anatocismo = 2;
    c.parametri.bCapitalizzazione = true;
    c.movimenti = {movimento("31-01-2011", -100, 4.0f)};
    c.righeGenerate = {generata("30-06-2011", "capitalizzazione al 30-06-2011"),
                       generata("31-12-2011", "capitalizzazione al 31-12-2011")};
    const EsitoConteggio e = calcola(c);

    // P1 30 days: I = 32.876712, C = 10000 - 67.123288 = 9932.876712.
    // P2 150 days: I = 163.280165; capitalised on 30-06: C = 10096.156877.
    // P3 184 days: I = 203.582780; capitalised on 31-12: C = 10299.739657.
    // The final row on 31-12 would follow with 0 days ("capitalizzazione" sorts before "zdata"):
    // the case ends with the capitalisation, no period of no days after it.
    ASSERT_EQ(e.arrRisultati.numeroRecord(), 3);
    EXPECT_NEAR(e.arrRisultati.record(1).dblCapitaleResiduo, 9932.876712, kTol);
    EXPECT_NEAR(e.arrRisultati.record(2).dblInteressiPeriodo, 163.280165, kTol);
    EXPECT_NEAR(e.arrRisultati.record(2).dblCapitaleResiduo, 10096.156877, kTol);
    EXPECT_EQ(e.arrRisultati.record(2).dblInteressiResidui, 0);
    EXPECT_EQ(e.arrRisultati.record(3).intGiorni, 184);
    EXPECT_NEAR(e.arrRisultati.record(3).dblInteressiPeriodo, 203.582780, kTol);
    EXPECT_NEAR(e.arrRisultati.record(3).dblCapitaleResiduo, 10299.739657, kTol);
    EXPECT_EQ(e.arrRisultati.record(3).datAl, QDate(2011, 12, 31));
    EXPECT_EQ(e.effetti.Movimenti, 3);
}

// 1,000 at 10 % from 01-01-2021; 1,500 paid on 01-04-2021 puts the case on the debtor side, whose
// rate comes from the ledger's debtor rates (2 % on the payment row, 3 % from 30-09-2021).
TEST(Conteggio, PaymentLargerThanTheDebt)
{
    auto ref = riferimenti();
    DatiConteggio c = caso(ref, 1000, "01-01-2021", "31-12-2021", 10);
    c.pratica.TassoDebitore = true;
    c.parametri.bTassoDebitore = true;
    c.parametri.bytTassoFisso_Deb = 0;
    RigaScalare pagamento = movimento("01-04-2021", -1500, 10.0f);
    pagamento.Tasso_Deb = 2.0f;
    c.movimenti = {pagamento};
    c.righeGenerate = {generata("30-06-2021", "decorre nuovo tasso", 12.0f),
                       generata("30-09-2021", "decorre nuovo tasso debitore", std::nullopt, true, 3.0f)};
    const EsitoConteggio e = calcola(c);

    // P1 90 days: I = 24.657534; the payment leaves C = 1000 - (1500 - 24.657534) = -475.342466.
    // The creditor row of 30-06 is skipped; P2 01-04 -> 30-09, 182 days at 2 %; P3 92 days at 3 %.
    const double I1 = 10.0 / 100 / 365 * 90 * 1000;
    const double C1 = 1000 - (1500 - I1);
    ASSERT_EQ(e.arrRisultati.numeroRecord(), 3);
    EXPECT_NEAR(e.arrRisultati.record(1).dblCapitaleResiduo, -475.342466, kTol);
    EXPECT_TRUE(e.arrRisultati.record(1).bCapitaleNegativo);
    EXPECT_EQ(e.arrRisultati.record(2).datAl, d("30-09-2021"));
    EXPECT_EQ(e.arrRisultati.record(2).intGiorni, 182);
    EXPECT_EQ(e.arrRisultati.record(2).dblTasso, 2);
    EXPECT_NEAR(e.arrRisultati.record(2).dblInteressiPeriodo, 2.0 / 100 / 365 * 182 * C1, kTol);
    EXPECT_EQ(e.arrRisultati.record(3).dblTasso, 3);
    EXPECT_NEAR(e.arrRisultati.record(3).dblInteressiPeriodo, 3.0 / 100 / 365 * 92 * C1, kTol);
    EXPECT_NEAR(e.arrRisultati.record(3).dblInteressiResidui,
                2.0 / 100 / 365 * 182 * C1 + 3.0 / 100 / 365 * 92 * C1, kTol);
}

DatiRiferimento::Contenuto riferimentiRivalutazione()
{
    DatiRiferimento::Contenuto c;
    // Costo vita: 100 in 2009, 100 in January 2010 rising to 103.5 in December 2010.
    c.indici[0].push_back(ledgertest::annoCostante(2009, 100));
    c.indici[0].push_back(ledgertest::anno(2010, {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 103.5f}));
    // Net Rendistato 4 % every month of 2010 and January 2011.
    for (int m = 1; m <= 12; ++m)
        c.rendistato.push_back({QDate(2010, m, 1), 5.0, 4.0, QStringLiteral("VELSOR")});
    c.rendistato.push_back({QDate(2011, 1, 1), 5.0, 4.0, QStringLiteral("VELSOR")});
    return c;
}

struct CasoDanno
{
    const char *nome;
    bool rendistato;
    double capitale;
    double danno;         // greater damage of the year
    const char *inizioNota;
};

// 2 % interest for 364 days against the measure of the damage; art. 1224 c. 2 c.c.
TEST(Conteggio, GreaterDamage)
{
    // By revaluation: 1,000 revalued 3.5 % (index 100 -> 103.5) is 35; interest
    // 1000 * 0.02 * 364 / 365 = 19.945205; greater damage 15.054795.
    // By Rendistato: 10,000 at 4 % net, monthly stretches of 31, 28, 31, 30, 31, 30, 31, 31, 30,
    // 31, 30 and 30 days (364 in all) = 398.904110; interest 199.452055; damage 199.452055.
    const double rendistato = 10000 * 0.04 * 364 / 365;
    const CasoDanno casi[] = {
        {"by revaluation", false, 1000, 35 - 1000 * 0.02 * 364 / 365, "La rivalutazione monetaria nel periodo è pari a €. 35,00"},
        {"by net Rendistato", true, 10000, rendistato - 10000 * 0.02 * 364 / 365,
         "Il tasso di rendimento netto dei Titoli di Stato (Rendistato pluriennali) nel periodo è pari a €. 398,90"},
    };
    auto ref = riferimenti(riferimentiRivalutazione());
    for (const CasoDanno &k : casi) {
        SCOPED_TRACE(k.nome);
        DatiConteggio c = caso(ref, k.capitale, "01-01-2010", "31-12-2010", 2);
        c.pratica.MaggiorDanno = true;
        c.pratica.RivalutazioneSuCapitale = true;
        c.pratica.Rendistato = k.rendistato;
        const EsitoConteggio e = calcola(c);
        ASSERT_EQ(e.arrRisultati.numeroRecord(), 1);
        const RisultatoMovimento &r = e.arrRisultati.record(1);
        EXPECT_NEAR(r.dblRivalutazionePeriodo, k.danno, 1e-5);
        EXPECT_NEAR(e.totali.dblTotRiv, k.danno, 1e-5);
        EXPECT_TRUE(r.strNota.startsWith(QString::fromUtf8(k.inizioNota))) << r.strNota.toStdString();
        EXPECT_TRUE(r.strNota.contains(QStringLiteral("ed il \"maggior danno\" è pari al differenziale di")));
    }
}

// Sliding scale to 31-12-1997, costo vita after: 1,000 revalued 10 % in 1997 on scala mobile
// (100 -> 110), then 2 % on costo vita (200 -> 204) on capital plus revaluation 1,100: 22.
TEST(Conteggio, IndexSwitchOn31December1997)
{
    DatiRiferimento::Contenuto rc;
    rc.indici[1].push_back(ledgertest::anno(1997, {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 110}));
    rc.indici[0].push_back(ledgertest::anno(1997, {190, 190, 190, 190, 190, 190, 190, 190, 190, 190, 190, 200}));
    rc.indici[0].push_back(ledgertest::anno(1998, {201, 202, 202, 203, 203, 204, 0, 0, 0, 0, 0, 0}));
    auto ref = riferimenti(rc);
    DatiConteggio c = caso(ref, 1000, "01-01-1997", "30-06-1998", 0);
    c.pratica.RivalutazioneSuCapitale = true;
    c.pratica.IndiciDaUtilizzare = 1;
    c.righeGenerate = {generata("31-12-1997", "passaggio agli indici costo vita")};

    for (int volta = 1; volta <= 2; ++volta) { // a second calculation starts from the case's series again
        SCOPED_TRACE(volta);
        const EsitoConteggio e = calcola(c);
        ASSERT_EQ(e.arrRisultati.numeroRecord(), 2);
        EXPECT_NEAR(e.arrRisultati.record(1).dblRivalutazionePeriodo, 100, kTol);
        EXPECT_FALSE(e.arrRisultati.record(1).bIndiciCostoVita);
        EXPECT_EQ(e.arrRisultati.record(2).dblPercRivalutazione, 2);
        EXPECT_NEAR(e.arrRisultati.record(2).dblRivalutazionePeriodo, 22, kTol);
        EXPECT_TRUE(e.arrRisultati.record(2).bIndiciCostoVita);
        EXPECT_EQ(e.arrRisultati.record(2).strMeseIndiceFinale, QStringLiteral("GIU"));
        EXPECT_NEAR(e.totali.dblTotRiv, 122, kTol);
        EXPECT_EQ(e.avvisi, QStringList{QStringLiteral("Attenzione: dal 01-01-1998 si utilizzano gli indici del c.d. \"Costo Vita\"")});
    }
}

// The sliding-scale series without its indices (it ships empty): 1997 is revalued on the cost of
// living, 190 -> 200: 200 / 190 x 100 - 100 = 5,263158 -> 5,2632 % of 1.000 = 52,632; then 1998 as
// before, 2 % of 1.052,632 = 21,05264; 73,68464 in all, and the notice names the period.
TEST(Conteggio, SlidingScaleWithoutIndicesRevaluesOnCostOfLiving)
{
    DatiRiferimento::Contenuto rc;
    rc.indici[0].push_back(ledgertest::anno(1997, {190, 190, 190, 190, 190, 190, 190, 190, 190, 190, 190, 200}));
    rc.indici[0].push_back(ledgertest::anno(1998, {201, 202, 202, 203, 203, 204, 0, 0, 0, 0, 0, 0}));
    auto ref = riferimenti(rc);
    DatiConteggio c = caso(ref, 1000, "01-01-1997", "30-06-1998", 0);
    c.pratica.RivalutazioneSuCapitale = true;
    c.pratica.IndiciDaUtilizzare = 1;
    c.righeGenerate = {generata("31-12-1997", "passaggio agli indici costo vita")};
    const EsitoConteggio e = calcola(c);
    ASSERT_EQ(e.arrRisultati.numeroRecord(), 2);
    const RisultatoMovimento &r1 = e.arrRisultati.record(1);
    EXPECT_EQ(r1.dblPercRivalutazione, 5.2632);
    EXPECT_NEAR(r1.dblRivalutazionePeriodo, 52.632, kTol);
    EXPECT_EQ(r1.dblIndiceIniziale, 190);
    EXPECT_EQ(r1.dblIndiceFinale, 200);
    EXPECT_TRUE(r1.bScalaMobileSuFOI);
    EXPECT_NEAR(e.arrRisultati.record(2).dblRivalutazionePeriodo, 21.05264, kTol);
    EXPECT_FALSE(e.arrRisultati.record(2).bScalaMobileSuFOI);
    EXPECT_NEAR(e.totali.dblTotRiv, 73.68464, kTol);
    const QString avviso = QStringLiteral(
        "Attenzione: la serie Scala mobile (indici \"sindacali\") non contiene gli indici del periodo dal 01-01-1997 al "
        "31-12-1997: per quel periodo la rivalutazione è calcolata sugli indici del costo della vita (FOI); i valori "
        "mancanti si inseriscono dal menu \"Aggiornamento Indici e Tassi\" (fino a dicembre 1997).");
    EXPECT_TRUE(e.avvisi.contains(avviso)) << e.avvisi.join(u'|').toStdString();
    EXPECT_TRUE(e.avvisiTabelle.contains(avviso));
    // The coefficient to the final date (capital revalued to the end) falls back the same way.
    const CoefficienteRivalutazioneCalcolato k = CoefficienteRivalutazione(*ref, d("01-01-1997"), d("30-06-1998"), 1);
    EXPECT_NEAR(k.valore, 1.073684, 1e-12); // 204 / 190 = 1,0736842
    EXPECT_TRUE(k.avviso.contains(QStringLiteral("calcolata sugli indici del costo della vita (FOI)"))) << k.avviso.toStdString();
}

// A Lire case: 1,936,270 L (1,000 €) at 10 %, 193,627 L (100 €) paid on 01-04-2021.
TEST(Conteggio, LireAmounts)
{
    auto ref = riferimenti();
    DatiConteggio c = caso(ref, 1936270, "01-01-2021", "31-12-2021", 10);
    c.parametri.optValutaLire = true;
    c.movimenti = {movimentoLire("01-04-2021", -193627, 10.0f)};
    const EsitoConteggio e = calcola(c);
    // P1 90 days on 1,000: 24.657534; C = 1000 - 75.342466 = 924.657534; P2 274 days: 69.412...
    const double C1 = 1000 - (100 - 10.0 / 100 / 365 * 90 * 1000);
    ASSERT_EQ(e.arrRisultati.numeroRecord(), 2);
    EXPECT_EQ(e.arrRisultati.record(1).dblCapitale, 1000);
    EXPECT_EQ(e.arrRisultati.record(1).dblImporto, -193627); // in the currency entered
    EXPECT_EQ(e.arrRisultati.record(1).strValutaOriginaria, QStringLiteral("L"));
    EXPECT_NEAR(e.arrRisultati.record(1).dblCapitaleResiduo, C1, kTol);
    EXPECT_NEAR(e.arrRisultati.record(2).dblInteressiPeriodo, 10.0 / 100 / 365 * 274 * C1, kTol);
    EXPECT_EQ(e.totali.dblTotaleVersamenti, -193627);
    EXPECT_EQ(e.totali.dblTotaleVersamentiEuro, 0);

    // 1,000,000 L opens at 516.4569 (516.456899... to 5 decimals).
    c.parametri.txtCapitale = c.parametri.txtPrecetto = 1000000;
    EXPECT_NEAR(calcola(c).arrRisultati.record(1).dblCapitale, 516.4569, 1e-9);
}

DatiRiferimento::Contenuto riferimentiUsura()
{
    DatiRiferimento::Contenuto c;
    // Average rates 6 and 8.4 in the first two quarters of 2010: thresholds 9 and 12.6.
    c.tassiUsura.push_back({d("01-01-2010"), d("31-03-2010"), 1, QStringLiteral("E"), 0.0, 1e12, 6.0});
    c.tassiUsura.push_back({d("01-04-2010"), d("30-06-2010"), 1, QStringLiteral("E"), 0.0, 1e12, num::asSingle(8.4)});
    c.categorie.push_back({1, QStringLiteral("Mutui")});
    return c;
}

struct CasoUsura
{
    const char *nome;
    double tasso;
    int superamento;
    const char *verdetto;
    bool sostituito;
};

// 1,000 from 01-01-2010 to 31-03-2010 (89 days) against a threshold of 9 %; a usury-quarter row
// on 31-03 opens the second quarter, threshold 12.6 %, to 30-06 (91 days).
TEST(Conteggio, UsuryVerdicts)
{
    const CasoUsura casi[] = {
        {"above, warning only", 12, 0, "ALLARME: il tasso convenzionale supera il tasso-soglia", false},
        {"above, replaced", 12, 1, "Tasso convenzionale sostituito con tasso-soglia", true},
        {"within, warning only", 8, 0, "Il tasso convenzionale rientra nel tasso-soglia", false},
        {"within, replace option", 8, 1, "Si applica il tasso convenzionale", false},
    };
    auto ref = riferimenti(riferimentiUsura());
    for (const CasoUsura &k : casi) {
        SCOPED_TRACE(k.nome);
        DatiConteggio c = caso(ref, 1000, "01-01-2010", "30-06-2010", k.tasso);
        c.parametri.bTassoUsura = true;
        c.pratica.SuperamentoSoglia = k.superamento;
        c.pratica.CategoriaOperazione = 1;
        c.righeGenerate = {generata("31-03-2010", "cambio tasso usura")};
        const EsitoConteggio e = calcola(c);
        ASSERT_EQ(e.arrRisultati.numeroRecord(), 2);
        const RisultatoMovimento &r = e.arrRisultati.record(1);
        const double I0 = k.tasso / 100 / 365 * 89 * 1000;
        const double T = 9.0 / 100 / 365 * 89 * 1000; // 21.945205
        EXPECT_EQ(r.dblTassoSoglia, 9);
        EXPECT_EQ(r.strMessaggioUsura, QString::fromUtf8(k.verdetto));
        EXPECT_NEAR(r.dblInteressiPeriodo, I0, kTol); // the record shows the conventional interest
        EXPECT_NEAR(r.dblInteressiSoglia, T, kTol);
        EXPECT_NEAR(r.dblResiduo, 1000 + (k.sostituito ? T : I0), kTol);
        EXPECT_EQ(r.dblTasso, k.tasso);
        EXPECT_EQ(e.arrRisultati.record(2).dblTassoSoglia, 12.6);
        EXPECT_EQ(e.arrRisultati.record(2).strCausale, QStringLiteral("data finale del conteggio"));
        // The threshold pass relabelled the quarter row, with the Italian decimal comma.
        bool trovata = false;
        for (const RigaScalare &riga : e.scal)
            if (riga.Data == d("31-03-2010")) {
                trovata = true;
                EXPECT_EQ(riga.Causale.value_or(QString()), QStringLiteral("cambio tasso usura al 12,6% dal 01-04-2010"));
                EXPECT_EQ(riga.TassoSoglia.value_or(0), 12.6);
            }
        EXPECT_TRUE(trovata);
        // The case's own rows are untouched: the next calculation relabels again from the plain text.
        EXPECT_EQ(c.righeGenerate[0].Causale.value_or(QString()), QStringLiteral("cambio tasso usura"));
    }
}

// Usury edition: 1,000 lent on 01-01-2020, 1,100 repaid on 31-12-2020 (365 days). The implied
// rate is 10.0001 (at 10 the capital left is exactly 0, which is no hit); the case is computed at
// that rate: 100.001 of interest, and the 0.001 the repayment leaves is the residue: no figure is
// taken off to close the loan at 0.
TEST(Conteggio, UsuryEditionComputesAtTheImpliedRate)
{
    auto ref = riferimenti();
    DatiConteggio c = caso(ref, 1000, "01-01-2020", "31-12-2020", 3);
    c.bEdizioneUsura = true;
    c.movimenti = {movimento("31-12-2020", -1100, 3.0f)};
    const EsitoConteggio e = calcola(c);
    ASSERT_TRUE(e.effetti.tassoRicavato);
    EXPECT_EQ(e.effetti.tassoRicavato->tasso, num::Currency::fromUnits(100001));
    EXPECT_EQ(e.effetti.tassoRicavato->residuo, num::Currency{});
    EXPECT_EQ(e.effetti.curTassoConvenzionale, num::Currency::fromUnits(100001));
    // The repayment on the final date closes the one period.
    ASSERT_EQ(e.arrRisultati.numeroRecord(), 1);
    EXPECT_NEAR(e.arrRisultati.record(1).dblInteressiPeriodo, 100.001, kTol);
    EXPECT_EQ(e.arrRisultati.record(1).dblImporto, -1100);
    EXPECT_NEAR(e.arrRisultati.record(1).dblCapitaleResiduo, 0.001, kTol);
    EXPECT_NEAR(e.arrRisultati.record(1).dblResiduo, 0.001, kTol);
    EXPECT_NEAR(e.totali.dblTotInt, 100.001, kTol);
}

// Usury edition without an implied rate: the calculation goes on at the case's own 3 % and says
// why, in the notice and in what it hands back. 20,000 repaid of 1,000 leave no capital at any
// rate up to 1000 %: 1,000 for 365 days, 30.00. 2,700 repaid of 5,000 do not even repay the
// capital: 5,000 for 181 days, 74.38356..., then 2,300 plus the interest left for 184.
TEST(Conteggio, UsuryEditionWithoutImpliedRate)
{
    struct Caso
    {
        const char *nome;
        double capitale;
        const char *data;
        double importo;
        const char *motivo;
        double interessi; // of the first period
    } casi[] = {
        {"no rate up to 1000 %", 1000, "31-12-2020", -20000,
         "a nessun tasso fino al 1000% le somme restituite lasciano un capitale da restituire", 1000 * 0.03},
        {"payments below the capital", 5000, "30-06-2020", -2700,
         "i pagamenti non rimborsano neppure il capitale (anche senza interessi restano da restituire 2.300,00 Euro)",
         5000 * 0.03 * 181 / 365},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        auto ref = riferimenti();
        DatiConteggio c = caso(ref, k.capitale, "01-01-2020", "31-12-2020", 3);
        c.bEdizioneUsura = true;
        c.movimenti = {movimento(k.data, k.importo, 3.0f)};
        const EsitoConteggio e = calcola(c);
        EXPECT_FALSE(e.effetti.tassoRicavato);
        EXPECT_FALSE(e.effetti.curTassoConvenzionale);
        const QString motivo = QString::fromUtf8(k.motivo);
        ASSERT_FALSE(e.avvisi.isEmpty());
        EXPECT_TRUE(e.avvisi[0].contains(motivo)) << e.avvisi[0].toStdString();
        EXPECT_EQ(e.effetti.tassoNonRicavato, motivo);
        ASSERT_GE(e.arrRisultati.numeroRecord(), 1);
        EXPECT_EQ(e.arrRisultati.record(1).dblTasso, 3);
        EXPECT_NEAR(e.arrRisultati.record(1).dblInteressiPeriodo, k.interessi, kTol);
    }
}

// The usury edition on the final date with a capital of 0 and the capital an earlier implied-rate
// search left (5): the record stands as computed, nothing is taken off it.
TEST(Conteggio, ClosingAdjustmentOnTheFirstRecord)
{
    auto ref = riferimenti();
    DatiConteggio c = caso(ref, 0, "01-01-2020", "31-12-2020", 3);
    c.bEdizioneUsura = true;
    c.curResiduoTassoRicavato = num::Currency::fromWhole(5);
    Scal scal = PreparaScalare(c, c.parametri.curTassoConvenzionale);
    const EsitoConteggio e = EseguiConteggio(c, scal, c.parametri.curTassoConvenzionale);
    ASSERT_EQ(e.arrRisultati.numeroRecord(), 1);
    EXPECT_EQ(e.arrRisultati.record(1).dblSommaDovuta, 0);
    EXPECT_EQ(e.arrRisultati.record(1).dblInteressi, 0);
    EXPECT_EQ(e.arrRisultati.record(1).dblResiduo, 0);
}

TEST(Conteggio, WalkEdgeCases)
{
    auto ref = riferimenti();
    // Only the final row: one period from the start date to the final date.
    {
        const EsitoConteggio e = calcola(caso(ref, 1000, "01-01-2021", "31-12-2021", 10));
        ASSERT_EQ(e.arrRisultati.numeroRecord(), 1);
        EXPECT_EQ(e.arrRisultati.record(1).intGiorni, 364);
        EXPECT_EQ(e.arrRisultati.upperBound(), 1);
    }
    // A payment on the final date sorts after the final row and takes its label; the two rows of
    // that day make one boundary: the one period ends with the payment, which keeps its name.
    {
        DatiConteggio c = caso(ref, 1000, "01-01-2021", "31-12-2021", 10);
        c.movimenti = {movimento("31-12-2021", -100, 10.0f)};
        const EsitoConteggio e = calcola(c);
        ASSERT_EQ(e.arrRisultati.numeroRecord(), 1);
        const RisultatoMovimento &r = e.arrRisultati.record(1);
        EXPECT_EQ(r.dblImporto, -100);
        EXPECT_EQ(r.strCausale, QStringLiteral("data finale del conteggio; pagamento"));
        EXPECT_EQ(r.intGiorni, 364);
        EXPECT_NEAR(r.dblResiduo, 1000 + 10.0 / 100 / 365 * 364 * 1000 - 100, kTol);
        EXPECT_EQ(e.effetti.Movimenti, 1);
    }
    // First day productive: the first period counts its first day.
    {
        DatiConteggio c = caso(ref, 1000, "01-01-2021", "11-01-2021", 10);
        c.parametri.bPrimoGiornoProduttivo = true;
        EXPECT_EQ(calcola(c).arrRisultati.record(1).intGiorni, 11);
    }
}

TEST(Conteggio, FailuresChangeNothing)
{
    auto ref = riferimenti();
    DatiConteggio c = caso(ref, 1000, "01-01-2021", "31-12-2021", 10);
    c.movimenti = {movimento("01-04-2021", -100, 10.0f)};
    const DatiConteggio prima = c;
    c.parametri.txtDataFine = std::nullopt; // the final-date box holds no date
    EsitoConteggio e = CalcolaPratica(c);
    ASSERT_TRUE(e.errore);
    EXPECT_EQ(*e.errore, QStringLiteral("La data finale del conteggio non è indicata."));
    EXPECT_EQ(e.arrRisultati.numeroRecord(), 0);
    EXPECT_EQ(c.movimenti, prima.movimenti);

    c = prima;
    c.pratica.GiorniInAnno = 0;
    e = CalcolaPratica(c);
    ASSERT_TRUE(e.errore);
    EXPECT_EQ(*e.errore, QStringLiteral("I giorni dell'anno della pratica (0) devono essere 360 o 365."));

    // Brackets chosen with none entered: stopped before anything is computed.
    c = prima;
    c.parametri.bytTassoFisso = 2;
    e = CalcolaPratica(c);
    EXPECT_TRUE(e.errore);
    EXPECT_EQ(e.arrRisultati.numeroRecord(), 0);
}

// Editing a movement and calculating again gives what a first calculation of the edited case
// gives: nothing of the earlier calculation is carried into the next.
TEST(Conteggio, RecalculationAfterEditingAMovement)
{
    auto ref = riferimenti(riferimentiUsura());
    DatiConteggio c = caso(ref, 1000, "01-01-2010", "30-06-2010", 12);
    c.parametri.bTassoUsura = true;
    c.pratica.CategoriaOperazione = 1;
    c.movimenti = {movimento("15-02-2010", 500, 12.0f)};
    c.righeGenerate = {generata("31-03-2010", "cambio tasso usura")};
    const EsitoConteggio primo = calcola(c);
    c.movimenti[0].Anticipo = c.movimenti[0].AnticipoE = -300;
    const EsitoConteggio secondo = calcola(c);
    const DatiConteggio nuovo = c;
    const EsitoConteggio fresco = calcola(nuovo);
    ASSERT_EQ(secondo.arrRisultati.numeroRecord(), fresco.arrRisultati.numeroRecord());
    for (int k = 1; k <= fresco.arrRisultati.numeroRecord(); ++k)
        EXPECT_EQ(secondo.arrRisultati.record(k), fresco.arrRisultati.record(k)) << k;
    EXPECT_EQ(secondo.totali, fresco.totali);
    EXPECT_EQ(secondo.scal, fresco.scal);
    EXPECT_NE(primo.totali, secondo.totali);
}

} // namespace

// Usury edition, by hand: L. 10.000.000 (5.164,56899 EUR) lent on 15-03-1999, first day
// productive, L. 3.000.000 (1.549,37070) repaid on 31-12-1999 and on 31-12-2000, L. 6.500.000
// (3.356,96984) on 31-12-2001, the final date. The implied rate is 11,4833 % (the root is
// 11,48326 %); at it, interest first:
//   292 days  5.164,56899 x 11,4833 % x 292 / 365 = 474,450361  (L. 918.664)
//   366 days  4.089,648651 x 11,4833 % x 366 / 365 = 470,913280 (L. 911.815)
//   365 days  3.011,191231 x 11,4833 % = 345,784129             (L. 669.531)
// and the last repayment leaves 3.011,191231 + 345,784129 - 3.356,96984 = 0,005520 (L. 10,7):
// the residue the records show. No interest is taken off to close the loan at 0.
TEST(Conteggio, UsuryEditionLireImpliedRateFiguresAddUp)
{
    auto ref = riferimenti();
    DatiConteggio c = caso(ref, 10000000, "15-03-1999", "31-12-2001", 3);
    c.parametri.optValutaLire = true;
    c.pratica.Euro = false;
    c.parametri.bPrimoGiornoProduttivo = true;
    c.bEdizioneUsura = true;
    c.movimenti = {movimentoLire("31-12-1999", -3000000, 3.0f), movimentoLire("31-12-2000", -3000000, 3.0f),
                   movimentoLire("31-12-2001", -6500000, 3.0f)};
    const EsitoConteggio e = calcola(c);
    ASSERT_TRUE(e.effetti.tassoRicavato);
    EXPECT_EQ(e.effetti.tassoRicavato->tasso, num::Currency::fromUnits(114833));
    EXPECT_EQ(e.effetti.tassoRicavato->residuo, num::Currency::fromDouble(0.01));
    struct Periodo
    {
        int giorni;
        double capitale, interessi, residuo;
    } periodi[] = {{292, 5164.56899, 474.450361, 4089.648651},
                   {366, 4089.648651, 470.913280, 3011.191231},
                   {365, 3011.191231, 345.784129, 0.005520}};
    ASSERT_EQ(e.arrRisultati.numeroRecord(), 3);
    double somma = 0;
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const RisultatoMovimento &r = e.arrRisultati.record(k);
        const Periodo &p = periodi[k - 1];
        EXPECT_EQ(r.intGiorni, p.giorni);
        EXPECT_NEAR(r.dblTasso, 11.4833, 1e-9);
        EXPECT_NEAR(r.dblCapitaleFruttifero, p.capitale, 1e-6);
        EXPECT_NEAR(r.dblInteressiPeriodo, p.interessi, 1e-6);
        // Every period's interest is its rate on its capital and days (the rate a Single,
        // 11,4833002..., a few millionths of a euro); its residue is what the figures leave.
        EXPECT_NEAR(r.dblInteressiPeriodo, r.dblTasso / 100 * r.dblCapitaleFruttifero / 365 * r.intGiorni, 1e-5);
        EXPECT_NEAR(r.dblResiduo, p.residuo, 1e-6);
        EXPECT_NEAR(r.dblResiduo, r.dblCapitale + r.dblInteressiPeriodo + r.dblImporto / num::kLirePerEuro, 1e-5);
        somma += r.dblInteressiPeriodo;
    }
    EXPECT_NEAR(e.totali.dblTotInt, somma, 1e-9);
    EXPECT_NEAR(e.totali.dblTotInt, 1291.147770, 1e-6);
    EXPECT_NEAR(e.arrRisultati.record(3).dblCapitaleResiduo, 0.005520, 1e-6);
}
