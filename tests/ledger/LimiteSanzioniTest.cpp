// The 200 % cap on civil sanctions: crossing date, rebuilt ledger, balances restarting at three
// times the capital.

#include "ConteggioFixture.h"

#include "ledger/LimiteSanzioni.h"

#include <gtest/gtest.h>

using namespace ledger;
using namespace conteggiotest;

namespace {

struct CasoGiorni
{
    const char *nome;
    double eccedenza, interessiPeriodo;
    int giorniPeriodo;
    int atteso;
};

TEST(LimiteSanzioni, DaysBack)
{
    // Interest of the period 300 over 150 days: 2.00 a day.
    const CasoGiorni casi[] = {
        {"excess 50: 25 days", 50, 300, 150, 25},
        {"excess 51: 25.5 days, to even", 51, 300, 150, 26},
        {"excess 49: 24.5 days, to even", 49, 300, 150, 24},
        {"exactly at the cap", 0, 300, 150, 0},
        {"a period without days", 50, 300, 0, 0},
        {"a period without interest", 50, 0, 150, 0},
        {"never before the period's start", 1000, 300, 150, 150},
    };
    for (const CasoGiorni &k : casi)
        EXPECT_EQ(GiorniIndietroTetto(k.eccedenza, k.interessiPeriodo, k.giorniPeriodo), k.atteso) << k.nome;
}

DatiRiferimento::Contenuto legale()
{
    DatiRiferimento::Contenuto c;
    auto tasso = [](const char *data, float t) {
        return RigaTasso{d(data), t, QStringLiteral("VELSOR"), QStringLiteral("interesse legale")};
    };
    c.tassi[size_t(TabellaTassi::Tas_Lega)] = {tasso("01-01-2004", 2.5f), tasso("01-01-2008", 3.0f),
                                               tasso("01-01-2010", 1.0f)};
    return c;
}

// The social-security case of the tests below, from 01-01-2005 to fine: 1,000 at the INPS rate,
// whose row of 23-10-2007 (73 %) is supplied.
DatiConteggio casoInps(const std::shared_ptr<const DatiRiferimento> &ref, const char *fine)
{
    DatiConteggio c = caso(ref, 1000, "01-01-2005", fine, 73);
    c.parametri.creditore.bTas_INPS = true;
    c.parametri.bytTassoFisso = 0;
    RigaScalare inps = generata("23-10-2007", "decorre nuovo tasso INPS", 73.0f);
    inps.Chiave = QStringLiteral("VELSOR");
    c.righeGenerate = {inps};
    return c;
}

// A social-security case: 1,000 at 73 % a year, 2.00 a day, from 01-01-2005. The supplied rate
// row on 23-10-2007 (1,025 days) closes a period of 2,050 of interest: 50 over the cap of 2,000,
// 25 days back, crossing on 28-09-2007 after exactly 1,000 days. From there the legal rate:
// 2.5 % (in force since 01-01-2004) to 31-12-2007, 3 % to the final date, on 3 x 1,000.
TEST(LimiteSanzioni, CrossingDateAndRestart)
{
    auto ref = riferimenti(legale());
    DatiConteggio c = casoInps(ref, "30-06-2008");
    ASSERT_EQ(d("01-01-2005").daysTo(d("23-10-2007")), 1025);

    const EsitoConteggio e = CalcolaPratica(c);
    ASSERT_FALSE(e.errore) << e.errore->toStdString();
    ASSERT_EQ(e.arrRisultati.numeroRecord(), 3);
    const RisultatoMovimento &r1 = e.arrRisultati.record(1);
    EXPECT_EQ(r1.datAl, d("28-09-2007"));
    EXPECT_EQ(r1.intGiorni, 1000);
    EXPECT_NEAR(r1.dblInteressiPeriodo, 2000, 1e-6);
    EXPECT_EQ(r1.strCausale, kCausaleTettoSanzioni);
    EXPECT_NEAR(r1.dblCapitaleResiduo, 3000, 1e-9);
    EXPECT_NEAR(r1.dblResiduo, 3000, 1e-9);
    EXPECT_EQ(r1.dblInteressiResidui, 0);

    const RisultatoMovimento &r2 = e.arrRisultati.record(2);
    EXPECT_EQ(r2.datAl, d("31-12-2007"));
    EXPECT_EQ(r2.strCausale, QStringLiteral("interesse legale dal 01-01-2008")); // "#01" tag removed
    EXPECT_EQ(r2.dblTasso, 2.5);
    EXPECT_NEAR(r2.dblInteressiPeriodo, 2.5 / 100 / 365 * 94 * 3000, 1e-6);
    const RisultatoMovimento &r3 = e.arrRisultati.record(3);
    EXPECT_EQ(r3.dblTasso, 3);
    EXPECT_NEAR(r3.dblInteressiPeriodo, 3.0 / 100 / 365 * 182 * 3000, 1e-6);

    // The case's own rows are untouched, so a second calculation gives the same records.
    ASSERT_EQ(c.righeGenerate.size(), 1u);
    EXPECT_EQ(c.righeGenerate[0].Data, d("23-10-2007"));
    const EsitoConteggio di_nuovo = CalcolaPratica(c);
    ASSERT_EQ(di_nuovo.arrRisultati.numeroRecord(), 3);
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(di_nuovo.arrRisultati.record(k), e.arrRisultati.record(k)) << k;
}

// The same case ending on 31-12-2009, the eve of the 1 % legal rate of 2010: the legal-rate row
// the cap brings for 01-01-2010 opens no period. The last period runs from 31-12-2007 to the
// final date, 731 days at 3 % on 3,000: 180.2465...; no record of 0 days at 1 % after it.
TEST(LimiteSanzioni, NoLegalRateRowOnTheFinalDate)
{
    auto ref = riferimenti(legale());
    DatiConteggio c = casoInps(ref, "31-12-2009");

    const EsitoConteggio e = CalcolaPratica(c);
    ASSERT_FALSE(e.errore) << e.errore->toStdString();
    ASSERT_EQ(e.arrRisultati.numeroRecord(), 3);
    const RisultatoMovimento &r3 = e.arrRisultati.record(3);
    EXPECT_EQ(r3.datDal, d("31-12-2007"));
    EXPECT_EQ(r3.datAl, d("31-12-2009"));
    EXPECT_EQ(r3.intGiorni, 731);
    EXPECT_EQ(r3.dblTasso, 3);
    EXPECT_NEAR(r3.dblInteressiPeriodo, 3.0 / 100 / 365 * 731 * 3000, 1e-6);
    EXPECT_EQ(r3.strCausale, QStringLiteral("data finale del conteggio"));
    EXPECT_NEAR(e.totali.dblTotInt, 2000 + 2.5 / 100 / 365 * 94 * 3000 + 3.0 / 100 / 365 * 731 * 3000, 1e-6);
}

// A user movement is the row where the cap is reached: it moves to the crossing date in this
// calculation only, and is counted once in every later one (its new sum too).
TEST(LimiteSanzioni, RedatedMovementIsNeverCountedTwice)
{
    auto ref = riferimenti(legale());
    DatiConteggio c = caso(ref, 1000, "01-01-2005", "30-06-2008", 73);
    c.parametri.creditore.bTas_INPS = true;
    // 1,150 days to 25-02-2008 give 2,300 of interest: 100 over the cap of 2 x 1,100 (the new sum
    // counts), 50 days back: crossing on 06-01-2008.
    c.movimenti = {movimento("25-02-2008", 100, 73.0f)};
    const EsitoConteggio primo = CalcolaPratica(c);
    ASSERT_FALSE(primo.errore);
    int spostati = 0;
    for (const RigaScalare &r : primo.scal)
        if (r.Causale == kCausaleTettoSanzioni) {
            ++spostati;
            EXPECT_EQ(r.AnticipoE, 100);
            EXPECT_EQ(r.Data, d("06-01-2008"));
        }
    EXPECT_EQ(spostati, 1);
    const EsitoConteggio secondo = CalcolaPratica(c);
    EXPECT_EQ(secondo.totali, primo.totali);
    EXPECT_EQ(secondo.totali.dblSommaNuoviCapitali, 100);
    EXPECT_EQ(secondo.arrRisultati.numeroRecord(), primo.arrRisultati.numeroRecord());
}

// The social-security case above with the usury check replacing the rate: a threshold of 30 %
// (average rate 20) puts 1000 x 30 % x 1,000 / 365 = 821.917808 of interest on the crossing row
// the threshold pass made at 28-09-2007, far below the cap of 2,000: the result pass does not
// restart the balances there. The legal rates from the crossing date stay (the threshold pass
// rebuilt the ledger), and the capital stays 1,000.
TEST(LimiteSanzioni, UsuryReplacedInterestBelowTheCap)
{
    DatiRiferimento::Contenuto rc = legale();
    rc.tassiUsura.push_back({d("01-01-2005"), d("31-12-2008"), 1, QStringLiteral("E"), 0.0, 1e12, 20.0});
    rc.categorie.push_back({1, QStringLiteral("Mutui")});
    auto ref = riferimenti(std::move(rc));
    DatiConteggio c = casoInps(ref, "30-06-2008");
    c.parametri.bTassoUsura = true;
    c.pratica.SuperamentoSoglia = 1;
    c.pratica.CategoriaOperazione = 1;

    const EsitoConteggio e = CalcolaPratica(c);
    ASSERT_FALSE(e.errore) << e.errore->toStdString();
    ASSERT_EQ(e.arrRisultati.numeroRecord(), 3);
    const RisultatoMovimento &r1 = e.arrRisultati.record(1);
    const double T = 1000 * 0.30 * 1000 / 365;
    EXPECT_EQ(r1.datAl, d("28-09-2007"));
    EXPECT_EQ(r1.strMessaggioUsura, QStringLiteral("Tasso convenzionale sostituito con tasso-soglia"));
    EXPECT_NEAR(r1.dblInteressiResidui, T, 1e-6);
    EXPECT_NEAR(r1.dblCapitaleResiduo, 1000, 1e-9);
    const RisultatoMovimento &r2 = e.arrRisultati.record(2);
    EXPECT_EQ(r2.dblTasso, 2.5);
    EXPECT_NEAR(r2.dblInteressiPeriodo, 2.5 / 100 / 365 * 94 * 1000, 1e-6);
    EXPECT_NEAR(e.arrRisultati.record(3).dblCapitaleResiduo, 1000, 1e-9);
}

// A crossing on the day of a movement the walk has already processed: 1,000 at 164.25 % (4.50 a
// day) from 01-01-2005; 10 paid to capital after 444 days, when the interest is 1,998; 56 days
// later the interest is 1,998 + 56 x 4.455 = 2,247.48, 247.48 over the cap, 55.55 days back:
// 56, the payment's own day. The payment stays counted once. The result pass walks the rebuilt
// ledger, where the crossing row (generated) comes before the payment of its day: the balances
// restart at 3 x 1,000 (interest 1,998 is a fraction of a day below the cap, the crossing row is
// the threshold pass's), then the payment takes 10 off the capital. The two rows of that day make
// one boundary: one record names both.
TEST(LimiteSanzioni, CrossingOnTheDayOfAProcessedMovement)
{
    auto ref = riferimenti(legale());
    const QDate pagamento = d("01-01-2005").addDays(444);
    const QDate fine = pagamento.addDays(56);
    DatiConteggio c = caso(ref, 1000, "01-01-2005", "01-01-2005", 164.25);
    c.parametri.txtDataFine = fine;
    c.parametri.creditore.bTas_INPS = true;
    RigaScalare r = movimento("01-01-2005", -10, 164.25f, true);
    r.Data = pagamento;
    c.movimenti = {r};
    const EsitoConteggio e = CalcolaPratica(c);
    ASSERT_FALSE(e.errore) << e.errore->toStdString();
    EXPECT_EQ(e.totali.dblTotaleVersamentiEuro, -10);
    ASSERT_EQ(e.arrRisultati.numeroRecord(), 2);
    const RisultatoMovimento &r1 = e.arrRisultati.record(1);
    EXPECT_EQ(r1.datAl, pagamento);
    EXPECT_EQ(r1.intGiorni, 444);
    EXPECT_EQ(r1.strCausale, kCausaleTettoSanzioni + QStringLiteral("; pagamento"));
    EXPECT_EQ(r1.dblImporto, -10);
    EXPECT_NEAR(r1.dblCapitaleResiduo, 2990, 1e-9);
    EXPECT_EQ(r1.dblInteressiResidui, 0);
    // The cap was met on the final row: the period still runs to the final date. (The payment
    // keeps the rate it carries, as user movements after the crossing do.)
    EXPECT_EQ(e.arrRisultati.record(2).datAl, fine);
    EXPECT_EQ(e.arrRisultati.record(2).intGiorni, 56);
    EXPECT_EQ(e.arrRisultati.record(2).strCausale, QStringLiteral("data finale del conteggio"));
}

// The cap met on the final row: the crossing row takes its place and a new final row still
// closes the period. 1,000 at 73 % from 01-01-2005 to 23-10-2007 (1,025 days): crossing on
// 28-09-2007, then 25 days at the legal 2.5 % on 3,000 to the final date.
TEST(LimiteSanzioni, MetOnTheFinalRow)
{
    auto ref = riferimenti(legale());
    DatiConteggio c = caso(ref, 1000, "01-01-2005", "23-10-2007", 73);
    c.parametri.creditore.bTas_INPS = true;
    const EsitoConteggio e = CalcolaPratica(c);
    ASSERT_FALSE(e.errore);
    ASSERT_EQ(e.arrRisultati.numeroRecord(), 2);
    EXPECT_EQ(e.arrRisultati.record(1).datAl, d("28-09-2007"));
    EXPECT_EQ(e.arrRisultati.record(1).strCausale, kCausaleTettoSanzioni);
    EXPECT_EQ(e.arrRisultati.record(2).datAl, d("23-10-2007"));
    EXPECT_EQ(e.arrRisultati.record(2).strCausale, QStringLiteral("data finale del conteggio"));
    EXPECT_NEAR(e.arrRisultati.record(2).dblInteressiPeriodo, 2.5 / 100 / 365 * 25 * 3000, 1e-6);
}

// No capital at all: 200 % of nothing caps nothing, and nothing divides by a zero daily interest.
TEST(LimiteSanzioni, NoCapital)
{
    auto ref = riferimenti(legale());
    DatiConteggio c = caso(ref, 0, "01-01-2005", "30-06-2008", 73);
    c.parametri.creditore.bTas_INPS = true;
    const EsitoConteggio e = CalcolaPratica(c);
    ASSERT_FALSE(e.errore);
    ASSERT_EQ(e.arrRisultati.numeroRecord(), 1);
    EXPECT_EQ(e.arrRisultati.record(1).strCausale, QStringLiteral("data finale del conteggio"));
}

// Not a social-security case: the cap never acts, whatever the interest.
TEST(LimiteSanzioni, OtherRateKinds)
{
    auto ref = riferimenti(legale());
    DatiConteggio c = caso(ref, 1000, "01-01-2005", "30-06-2008", 73);
    c.parametri.debitore.bTas_INPS = true;
    const EsitoConteggio e = CalcolaPratica(c);
    ASSERT_EQ(e.arrRisultati.numeroRecord(), 1);
    EXPECT_GT(e.arrRisultati.record(1).dblInteressiResidui, 2000);
}

TEST(LimiteSanzioni, RebuiltLedger)
{
    // The row met is re-dated and marked; the supplied rate changes from the crossing date go;
    // the legal-rate rows come in the day before each rate starts, tagged in the result pass.
    Scal scal = {generata("10-01-2005", "prima", 5.0f), generata("01-03-2005", "punto", 5.0f),
                 generata("31-12-2007", "decorre tasso", 9.0f), movimento("15-01-2008", -50, 9.0f)};
    scal[2].Chiave = QStringLiteral("VELSOR");
    const auto tasLega = legale().tassi[size_t(TabellaTassi::Tas_Lega)];
    const RicostruzioneTetto r = RicostruisciDaSuperamento(scal, 1, d("01-02-2005"), d("31-12-2009"), tasLega,
                                                           Passo::Risultati, num::Currency::fromWhole(4));
    ASSERT_GE(r.rigaMarcata, 0);
    const RigaScalare &marcata = r.scal[size_t(r.rigaMarcata)];
    EXPECT_EQ(marcata.Data, d("01-02-2005"));
    EXPECT_EQ(marcata.Chiave, kChiaveTettoSanzioni);
    EXPECT_TRUE(marcata.TassoAuto);
    EXPECT_EQ(marcata.Tasso, 2.5f); // carried from the legal rate in force (the row of 31-12-2003)
    QStringList causali;
    for (const RigaScalare &x : r.scal)
        causali << x.Causale.value_or(QString());
    EXPECT_TRUE(causali.contains(QStringLiteral("#01interesse legale dal 01-01-2008")));
    EXPECT_FALSE(causali.contains(QStringLiteral("#00interesse legale dal 01-01-2004"))); // before the crossing
    // On the final date: its rate would apply only after the case's end, so it opens no period.
    EXPECT_FALSE(causali.contains(QStringLiteral("#02interesse legale dal 01-01-2010")));
    EXPECT_FALSE(causali.contains(QStringLiteral("decorre tasso")));
    EXPECT_TRUE(causali.contains(QStringLiteral("pagamento")));
}

} // namespace
