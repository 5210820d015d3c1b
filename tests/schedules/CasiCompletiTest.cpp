// Whole cases: the generated rows built when the legal data are closed, then the calculation of
// the case over them. Expected values are computed by hand, period by period: interest is
// rate / 100 / 365 * days * capital on a capital that no payment touches.

#include "Fixture.h"

#include "schedules/Schedules.h"

#include "ledger/Conteggio.h"
#include "ledger/Riferimenti.h"

#include <gtest/gtest.h>

using namespace schedules;
using ledger::TabellaTassi;
using schedtest::d;
using schedtest::tasso;

namespace {

constexpr double kTol = 1e-6;

// The rates stand in Single columns: 11.2 computes as 11.19999980926...
double interessi(double tassoAnnuo, int giorni, double capitale)
{
    return num::asSingle(tassoAnnuo) / 100 / 365 * giorni * capitale;
}

ledger::DatiRiferimento tabelle()
{
    ledger::DatiRiferimento::Contenuto c;
    auto tab = [&](TabellaTassi t) -> std::vector<ledger::RigaTasso> & { return c.tassi[static_cast<size_t>(t)]; };
    tab(TabellaTassi::Tas_Lega) = {tasso("01-01-2004", 2.5f, "Saggio legale"), tasso("01-01-2008", 3.0f, "Saggio legale")};
    tab(TabellaTassi::Tas_Mora) = {tasso("01-07-2007", 4.0f, "BCE"), tasso("01-01-2008", 4.2f, "BCE")};
    tab(TabellaTassi::Tas_Prim) = {tasso("01-06-2004", 3.0f, "Prime")};
    tab(TabellaTassi::Tas_Rimborsi) = {tasso("01-01-2003", 2.5f), tasso("01-01-2006", 1.375f)};
    c.euribor[0] = {schedtest::fixing("01-01-2005", 2.0f), schedtest::fixing("01-02-2005", 2.2f),
                    schedtest::fixing("01-03-2005", 2.4f), schedtest::fixing("01-04-2005", 2.6f)};
    const QString chiave = QStringLiteral("000001220240001");
    c.scaglioni = {schedtest::scaglione(1, chiave, "01-01-2005", "30-06-2005", 5.0),
                   schedtest::scaglione(2, chiave, "01-07-2005", "31-12-2005", 4.0),
                   schedtest::scaglione(3, chiave, "01-01-2005", "31-12-2005", 9.0, true)};
    return ledger::DatiRiferimento(std::move(c));
}

ParametriGenerazione caso(const char *inizio, const char *fine, double capitale)
{
    ParametriGenerazione p = schedtest::caso(inizio, fine);
    p.finestra.bytTassoFisso = 0;
    p.pratica.TassoFisso = 0;
    p.pratica.DataInizio = schedtest::d(inizio);
    p.pratica.DataFine = schedtest::d(fine);
    p.pratica.CapitaleE = capitale;
    p.pratica.PrecettoE = capitale;
    p.pratica.Euro = true;
    p.finestra.txtCapitale = capitale;
    p.finestra.txtPrecetto = capitale;
    return p;
}

// The legal data of a new case closed (the generated rows built on an empty ledger), then the
// calculate command with the movements of the grid.
ledger::EsitoConteggio calcola(const ledger::DatiRiferimento &ref, ParametriGenerazione p, ledger::Scal movimenti = {})
{
    ledger::Scal scal;
    GeneraRigheAutomatiche(scal, ref, p);
    ledger::DatiConteggio c;
    c.ref = &ref;
    c.pratica = p.pratica;
    c.parametri = p.finestra;
    c.righeGenerate = RigheGenerate(scal);
    EXPECT_EQ(c.righeGenerate.size(), scal.size());
    c.movimenti = std::move(movimenti);
    ledger::EsitoConteggio e = ledger::CalcolaPratica(c);
    EXPECT_FALSE(e.errore) << e.errore.value_or(QString()).toStdString();
    return e;
}

struct Periodo
{
    const char *al;
    int giorni;
    double tasso;
};

void confronta(const ledger::EsitoConteggio &e, const std::vector<Periodo> &periodi, double capitale, const char *nome)
{
    ASSERT_EQ(e.arrRisultati.numeroRecord(), int(periodi.size())) << nome;
    double totale = 0;
    for (int k = 1; k <= int(periodi.size()); ++k) {
        const Periodo &p = periodi[size_t(k - 1)];
        const ledger::RisultatoMovimento &r = e.arrRisultati.record(k);
        EXPECT_EQ(r.datAl, d(p.al)) << nome << " record " << k;
        EXPECT_EQ(r.intGiorni, p.giorni) << nome << " record " << k;
        EXPECT_NEAR(r.dblTasso, p.tasso, 1e-4) << nome << " record " << k;
        EXPECT_NEAR(r.dblInteressiPeriodo, interessi(p.tasso, p.giorni, capitale), kTol) << nome << " record " << k;
        totale += interessi(p.tasso, p.giorni, capitale);
    }
    EXPECT_NEAR(e.totali.dblTotInt, totale, kTol) << nome;
}

TEST(CasiCompleti, TassoLegale)
{
    const ledger::DatiRiferimento ref = tabelle();
    ParametriGenerazione p = caso("01-07-2007", "30-06-2008", 10000);
    p.finestra.creditore.bInteresseLegale = true;
    p.pratica.InteresseLegale = true;
    p.finestra.curTassoConvenzionale = num::Currency::fromDouble(2.5); // the rate at the start
    // 183 days at 2.5 % to 31-12-2007, 182 at 3 % from 01-01-2008.
    confronta(calcola(ref, p), {{"31-12-2007", 183, 2.5}, {"30-06-2008", 182, 3.0}}, 10000, "legale");
}

TEST(CasiCompleti, MoraPiuSette)
{
    const ledger::DatiRiferimento ref = tabelle();
    ParametriGenerazione p = caso("01-10-2007", "31-03-2008", 10000);
    p.finestra.creditore.bTas_Mora = true;
    p.finestra.intTassoSpeciale = 0;
    p.pratica.TassoDaUtilizzare = 0;
    p.pratica.TipoTasso = 2;
    p.finestra.curTassoConvenzionale = num::Currency::fromWhole(4); // the base rate at the start
    // 91 days at 4 + 7 to 31-12-2007, 91 days at 4.2 + 7 from 01-01-2008.
    confronta(calcola(ref, p), {{"31-12-2007", 91, 11.0}, {"31-03-2008", 91, 11.2}}, 10000, "mora + 7");
}

TEST(CasiCompleti, EuriborConPunti)
{
    const ledger::DatiRiferimento ref = tabelle();
    ParametriGenerazione p = caso("15-01-2005", "15-03-2005", 10000);
    p.finestra.creditore.bTas_Euribor = true;
    p.pratica.bTas_Euribor = true;
    p.finestra.sngPunti = 1.5f;
    p.pratica.TipoVariazioneTasso = 1;
    p.pratica.VariazioneTasso = num::Currency::fromDouble(1.5);
    // Fixings 2.0 (January), 2.2 (February), 2.4 (March), each + 1.5 points.
    confronta(calcola(ref, p), {{"31-01-2005", 16, 3.5}, {"28-02-2005", 28, 3.7}, {"15-03-2005", 15, 3.9}}, 10000,
              "Euribor + 1,5");
}

TEST(CasiCompleti, ScaglioniDaEntrambiILati)
{
    const ledger::DatiRiferimento ref = tabelle();
    ParametriGenerazione p = caso("01-01-2005", "31-12-2005", 10000);
    p.finestra.bytTassoFisso = 2;
    p.pratica.TassoFisso = 2;
    p.finestra.bTassoDebitore = true;
    p.pratica.TassoDebitore = true;
    p.finestra.bytTassoFisso_Deb = 2;
    p.pratica.TassoFisso_Deb = 2;
    // The brackets typed from 01-01-2005 (both sides; their rows fall the day before the case,
    // whose opening reads the first bracket) and from 01-07-2005: 5 % from 02-01 to 30-06
    // (180 days), 4 % from 01-07, the first day typed, to 31-12 (184 days).
    confronta(calcola(ref, p), {{"30-06-2005", 180, 5.0}, {"31-12-2005", 184, 4.0}}, 10000, "scaglioni");

    // A payment that turns the capital negative puts the debtor brackets in force.
    const ledger::EsitoConteggio e = calcola(ref, p, {schedtest::movimento("31-03-2005", -12000.0)});
    const ledger::RisultatoMovimento &ultimo = e.arrRisultati.record(e.arrRisultati.numeroRecord());
    EXPECT_EQ(ultimo.datAl, d("31-12-2005"));
    EXPECT_NEAR(ultimo.dblTasso, 9.0, 1e-4);
    EXPECT_LT(ultimo.dblCapitaleResiduo, 0);
}

// The prime rate ends on 31-12-2004: the row of that day carries 0 into 2005, not the last prime
// rate, so nothing accrues after it.
TEST(CasiCompleti, PrimeRateFinoAl2004)
{
    const ledger::DatiRiferimento ref = tabelle();
    ParametriGenerazione p = caso("01-10-2004", "31-03-2005", 10000);
    p.finestra.creditore.bTas_Prim = true;
    p.pratica.bTas_Prim = true;
    p.finestra.curTassoConvenzionale = num::Currency::fromWhole(3);
    confronta(calcola(ref, p), {{"31-12-2004", 91, 3.0}, {"31-03-2005", 90, 0.0}}, 10000, "prime");
}

// Tax refunds (art. 44 D.P.R. 602/1973): no interest for the first full half-year nor for the
// closing part; the full half-year 01-01-2006 to 30-06-2006 bears its rate once.
TEST(CasiCompleti, RimborsiPerSemestri)
{
    const ledger::DatiRiferimento ref = tabelle();
    ParametriGenerazione p = caso("15-03-2005", "20-10-2006", 10000);
    p.finestra.creditore.bTas_Rimborsi = true;
    p.pratica.TassoDaUtilizzare = 12;
    const ledger::EsitoConteggio e = calcola(ref, p);
    ASSERT_EQ(e.arrRisultati.numeroRecord(), 4);
    EXPECT_EQ(e.arrRisultati.record(1).datAl, d("30-06-2005"));
    EXPECT_EQ(e.arrRisultati.record(1).dblInteressiPeriodo, 0);
    EXPECT_EQ(e.arrRisultati.record(2).dblInteressiPeriodo, 0);
    EXPECT_NEAR(e.arrRisultati.record(3).dblInteressiPeriodo, num::asSingle(1.375) / 100 * 10000, kTol);
    EXPECT_EQ(e.arrRisultati.record(4).dblInteressiPeriodo, 0);
    EXPECT_NEAR(e.totali.dblTotInt, 137.5, kTol);
}

// Paid after 30 June: the first full half-year is 01-01-2006 to 30-06-2006 and bears nothing;
// only the second half of 2006 bears its rate once.
TEST(CasiCompleti, RimborsiInizioDopoGiugno)
{
    const ledger::DatiRiferimento ref = tabelle();
    ParametriGenerazione p = caso("15-09-2005", "31-12-2006", 10000);
    p.finestra.creditore.bTas_Rimborsi = true;
    p.pratica.TassoDaUtilizzare = 12;
    const ledger::EsitoConteggio e = calcola(ref, p);
    ASSERT_GE(e.arrRisultati.numeroRecord(), 3);
    EXPECT_EQ(e.arrRisultati.record(2).datAl, d("30-06-2006"));
    EXPECT_EQ(e.arrRisultati.record(2).dblInteressiPeriodo, 0);
    EXPECT_NEAR(e.totali.dblTotInt, 137.5, kTol);
}

// A fixed rate with half-yearly capitalisation and no movement: the capitalisation rows carry
// the fixed rate, so the second half-year accrues at 4 % on the capitalised sum.
TEST(CasiCompleti, TassoFissoConCapitalizzazione)
{
    const ledger::DatiRiferimento ref = tabelle();
    ParametriGenerazione p = caso("01-01-2011", "31-12-2011", 10000);
    p.finestra.bytTassoFisso = 1;
    p.pratica.TassoFisso = 1;
    p.finestra.curTassoConvenzionale = num::Currency::fromWhole(4);
    p.pratica.TassoConvenzionale = num::Currency::fromWhole(4);
    p.pratica.Anatocismo = 2;
    p.finestra.bCapitalizzazione = true;
    const ledger::EsitoConteggio e = calcola(ref, p);
    // 180 days to 30-06: 197.260274, capitalised: 10197.260274; 184 days on it: 205.617873.
    const double i1 = interessi(4, 180, 10000);
    const double i2 = interessi(4, 184, 10000 + i1);
    ASSERT_GE(e.arrRisultati.numeroRecord(), 2);
    EXPECT_NEAR(e.arrRisultati.record(1).dblInteressiPeriodo, i1, kTol);
    EXPECT_NEAR(e.arrRisultati.record(1).dblCapitaleResiduo, 10000 + i1, kTol);
    EXPECT_NEAR(e.arrRisultati.record(2).dblInteressiPeriodo, i2, kTol);
    EXPECT_NEAR(e.totali.dblTotInt, i1 + i2, kTol);
}

} // namespace

namespace {

// The debtor twin: a capital made negative by a payment runs at the debtor prime rate to
// 31-12-2004 and at 0 after it, also when the movement before that day carries the prime rate.
TEST(CasiCompleti, PrimeRateDebitoreFinoAl2004)
{
    const ledger::DatiRiferimento ref = tabelle();
    ParametriGenerazione p = caso("01-10-2004", "31-03-2005", 1000);
    p.finestra.creditore.bInteresseLegale = true;
    p.pratica.InteresseLegale = true;
    p.finestra.curTassoConvenzionale = num::Currency::fromDouble(2.5);
    p.finestra.bTassoDebitore = true;
    p.pratica.TassoDebitore = true;
    p.finestra.debitore.bTas_Prim = true;
    p.pratica.bTas_Prim_Deb = true;
    p.finestra.curTassoConvenzionale_Deb = num::Currency::fromWhole(3);
    ledger::RigaScalare pagamento = schedtest::movimento("15-10-2004", -2000.0, 2.5f);
    pagamento.Tasso_Deb = 3.0f; // the grid's debtor rate: the one in force on the day
    const ledger::EsitoConteggio e = calcola(ref, p, {pagamento});
    ASSERT_EQ(e.arrRisultati.numeroRecord(), 3);
    EXPECT_EQ(e.arrRisultati.record(2).datAl, d("31-12-2004"));
    EXPECT_NEAR(e.arrRisultati.record(2).dblTasso, 3.0, 1e-4);
    EXPECT_LT(e.arrRisultati.record(2).dblInteressiPeriodo, 0);
    EXPECT_EQ(e.arrRisultati.record(3).intGiorni, 90);
    EXPECT_EQ(e.arrRisultati.record(3).dblTasso, 0);
    EXPECT_EQ(e.arrRisultati.record(3).dblInteressiPeriodo, 0);
}

// Hand case for the end of the prime rate with a movement after it: the movement comes from the
// grid with the rate in force the grid read (the last prime rate), yet from 01-01-2005 nothing
// accrues on either side, before or after the movement.
TEST(CasiCompleti, PrimeRateMovimentoDopoIl2004)
{
    const ledger::DatiRiferimento ref = tabelle();
    {
        ParametriGenerazione p = caso("01-10-2004", "31-03-2005", 10000);
        p.finestra.creditore.bTas_Prim = true;
        p.pratica.bTas_Prim = true;
        p.finestra.curTassoConvenzionale = num::Currency::fromWhole(3);
        const ledger::EsitoConteggio e = calcola(ref, p, {schedtest::movimento("15-02-2005", 1000.0, 3.0f)});
        // 91 days at 3 % on 10000 to 31-12-2004; 46 and 44 days at 0.
        confronta(e, {{"31-12-2004", 91, 3.0}, {"15-02-2005", 46, 0.0}, {"31-03-2005", 44, 0.0}}, 10000, "creditore");
    }
}

// The debtor twin: a debtor movement dated in 2005 that the grid rated at the last prime rate
// must not carry it on to the final date (the periods after 31-12-2004 accrue nothing).
TEST(CasiCompleti, PrimeRateDebitoreMovimentoDopoIl2004)
{
    const ledger::DatiRiferimento ref = tabelle();
    {
        ParametriGenerazione p = caso("01-10-2004", "31-03-2005", 1000);
        p.finestra.creditore.bInteresseLegale = true;
        p.pratica.InteresseLegale = true;
        p.finestra.curTassoConvenzionale = num::Currency::fromDouble(2.5);
        p.finestra.bTassoDebitore = true;
        p.pratica.TassoDebitore = true;
        p.finestra.debitore.bTas_Prim = true;
        p.pratica.bTas_Prim_Deb = true;
        p.finestra.curTassoConvenzionale_Deb = num::Currency::fromWhole(3);
        ledger::RigaScalare primo = schedtest::movimento("15-10-2004", -2000.0, 2.5f);
        primo.Tasso_Deb = 3.0f;
        ledger::RigaScalare secondo = schedtest::movimento("15-02-2005", -100.0, 2.5f);
        secondo.Tasso_Deb = 3.0f;
        const ledger::EsitoConteggio e = calcola(ref, p, {primo, secondo});
        ASSERT_EQ(e.arrRisultati.numeroRecord(), 4);
        EXPECT_EQ(e.arrRisultati.record(2).datAl, d("31-12-2004"));
        EXPECT_NEAR(e.arrRisultati.record(2).dblTasso, 3.0, 1e-4);
        for (int k = 3; k <= 4; ++k) {
            EXPECT_EQ(e.arrRisultati.record(k).dblTasso, 0) << k;
            EXPECT_EQ(e.arrRisultati.record(k).dblInteressiPeriodo, 0) << k;
        }
        EXPECT_EQ(e.arrRisultati.record(4).datAl, d("31-03-2005"));
    }
}

} // namespace

// Rows that meet on the final date end the case there: no period of no days follows them at the
// rate of after the end. Legal rate 2,5 % in 2007 (3 % from 01-01-2008, whose row falls on the
// final date), capitalised every quarter or half-year: the last capitalisation falls on the
// final date. Interest is worked here period by period on the capital that the capitalisations
// before it raised; the totals are those the walk always gave.
TEST(CasiCompleti, NessunPeriodoVuotoAllaDataFinale)
{
    const ledger::DatiRiferimento ref = tabelle();
    struct Caso
    {
        const char *nome;
        int anatocismo;
        std::vector<Periodo> periodi;
    };
    const Caso casi[] = {
        {"half-yearly", 2, {{"30-06-2007", 180, 2.5}, {"31-12-2007", 184, 2.5}}},
        {"quarterly", 1, {{"31-03-2007", 89, 2.5}, {"30-06-2007", 91, 2.5}, {"30-09-2007", 92, 2.5}, {"31-12-2007", 92, 2.5}}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ParametriGenerazione p = caso("01-01-2007", "31-12-2007", 10000);
        p.finestra.creditore.bInteresseLegale = true;
        p.pratica.InteresseLegale = true;
        p.finestra.curTassoConvenzionale = num::Currency::fromDouble(2.5);
        p.pratica.Anatocismo = c.anatocismo;
        p.finestra.bCapitalizzazione = true;
        const ledger::EsitoConteggio e = calcola(ref, p);
        ASSERT_EQ(e.arrRisultati.numeroRecord(), int(c.periodi.size()));
        EXPECT_EQ(e.effetti.Movimenti, int(c.periodi.size()));
        double capitale = 10000, totale = 0;
        for (int k = 1; k <= int(c.periodi.size()); ++k) {
            SCOPED_TRACE(k);
            const Periodo &atteso = c.periodi[size_t(k - 1)];
            const ledger::RisultatoMovimento &r = e.arrRisultati.record(k);
            EXPECT_EQ(r.datAl, d(atteso.al));
            EXPECT_EQ(r.intGiorni, atteso.giorni);
            EXPECT_NEAR(r.dblTasso, atteso.tasso, 1e-4);
            const double i = interessi(atteso.tasso, atteso.giorni, capitale);
            EXPECT_NEAR(r.dblInteressiPeriodo, i, kTol);
            totale += i;
            capitale += i;
            EXPECT_NEAR(r.dblCapitaleResiduo, capitale, kTol);
        }
        EXPECT_NEAR(e.totali.dblTotInt, totale, kTol);
        // The detail ends with the capitalisation of the final date.
        EXPECT_EQ(e.arrRisultati.record(e.arrRisultati.numeroRecord()).strCausale, "capitalizzazione al 31-12-2007");
    }
}

// The creditor side at a fixed 3 % is in force from the opening; the debtor side follows the
// late-payment rate, whose change of 01-01-2008 stands on 31-12-2007, the first row of the case.
// A payment of 1000 on that day closes the opening period itself, under its own description;
// on a day of its own the debtor row still closes that period, as before. The figures are the
// same either way: 10000 at 3 % for 91 days is 74.794521, the payment leaves 9074.794521.
TEST(CasiCompleti, CambioDebitoreNelGiornoDiUnPagamento)
{
    const ledger::DatiRiferimento ref = tabelle();
    ParametriGenerazione p = caso("01-10-2007", "31-03-2008", 10000);
    p.finestra.bytTassoFisso = 1;
    p.pratica.TassoFisso = 1;
    p.finestra.curTassoConvenzionale = num::Currency::fromWhole(3);
    p.finestra.bTassoDebitore = true;
    p.pratica.TassoDebitore = true;
    p.finestra.debitore.bTas_Mora = true;
    p.pratica.bTas_Mora_Deb = true;
    p.finestra.curTassoConvenzionale_Deb = num::Currency::fromWhole(4);
    const QString debitore = QStringLiteral("decorre nuovo tasso mora (D.Lgs. 231/02) debitore aumentato di 0 punti: 4,2%");
    const double I1 = interessi(3, 91, 10000);
    const double C1 = 10000 - (1000 - I1);
    struct Voce
    {
        const char *dal, *al;
        int giorni;
        QString causale;
        double interessi;
    };
    struct Caso
    {
        const char *pagamento;
        std::vector<Voce> periodi;
        double totale; // worked out by hand
    };
    const Caso casi[] = {
        {"31-12-2007",
         {{"01-10-2007", "31-12-2007", 91, "pagamento", I1},
          {"31-12-2007", "31-03-2008", 91, "data finale del conteggio", interessi(3, 91, C1)}},
         74.794521 + 67.874491},
        // 92 days at 3 % on 10000 before the payment, 90 after it on what it leaves.
        {"01-01-2008",
         {{"01-10-2007", "31-12-2007", 91, debitore, I1},
          {"31-12-2007", "01-01-2008", 1, "pagamento", interessi(3, 1, 10000)},
          {"01-01-2008", "31-03-2008", 90, "data finale del conteggio",
           interessi(3, 90, 10000 - (1000 - interessi(3, 92, 10000)))}},
         74.794521 + 0.821918 + 67.134697},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.pagamento);
        const ledger::EsitoConteggio e = calcola(ref, p, {schedtest::movimento(c.pagamento, -1000.0, 3.0f)});
        ASSERT_EQ(e.arrRisultati.numeroRecord(), int(c.periodi.size()));
        double totale = 0;
        for (int k = 1; k <= int(c.periodi.size()); ++k) {
            SCOPED_TRACE(k);
            const Voce &v = c.periodi[size_t(k - 1)];
            const ledger::RisultatoMovimento &r = e.arrRisultati.record(k);
            EXPECT_EQ(r.datDal, d(v.dal));
            EXPECT_EQ(r.datAl, d(v.al));
            EXPECT_EQ(r.intGiorni, v.giorni);
            EXPECT_EQ(r.strCausale, v.causale);
            EXPECT_NEAR(r.dblTasso, 3.0, 1e-4);
            EXPECT_NEAR(r.dblInteressiPeriodo, v.interessi, kTol);
            EXPECT_FALSE(r.bCapitaleNegativo);
            totale += v.interessi;
        }
        EXPECT_NEAR(e.totali.dblTotInt, totale, kTol);
        EXPECT_NEAR(e.totali.dblTotInt, c.totale, 2e-6);
        EXPECT_EQ(e.totali.dblTotaleVersamentiEuro, -1000);
    }
}

// Rows on one date make one boundary: the legal rate's changes (rows on 31-12-1996 and
// 31-12-1998), the year-end steps of a revaluation step by step and the switch of index series
// on 31-12-1997 all meet at year ends, and a payment may meet them too. The detail shows one
// period a year, each closed by every row of its last day; the figures are those of the walk.
// 10.000 from 01-01-1996 to 31-12-1999, interest on the capital alone: 10 % in 1996, 5 % in
// 1997 and 1998, 2,5 % in 1999, 365 days each (1.000 + 500 + 500 + 250). Revaluation step by
// step on the capital and the revaluation before: sliding scale 100 -> 104 (4 %) in 1996,
// 104 -> 109,2 (5 %) in 1997, then the cost of living 200 -> 210 -> 220,5 (5 % a year):
// 400 + 520 + 546 + 573,30. A payment of 1.000 on 31-12-1997 goes to the interest, which it
// does not exceed: the totals stay, the residue loses it.
TEST(CasiCompleti, RigheDelloStessoGiornoUnSoloConfine)
{
    ledger::DatiRiferimento::Contenuto c;
    c.tassi[static_cast<size_t>(TabellaTassi::Tas_Lega)] = {
        tasso("16-12-1990", 10.0f, "Saggio legale"), tasso("01-01-1997", 5.0f, "Saggio legale"),
        tasso("01-01-1999", 2.5f, "Saggio legale")};
    const auto anno = [](int a, float gennaio, float dicembre) {
        ledger::AnnoIndici r;
        r.Anno = a;
        r.mesi.fill(gennaio);
        r.mesi[11] = dicembre;
        return r;
    };
    c.indici[1] = {anno(1996, 100, 104), anno(1997, 104, 109.2f)};
    c.indici[0] = {anno(1996, 190, 195), anno(1997, 195, 200), anno(1998, 200, 210), anno(1999, 210, 220.5f)};
    const ledger::DatiRiferimento ref(std::move(c));
    ParametriGenerazione p = caso("01-01-1996", "31-12-1999", 10000);
    p.finestra.creditore.bInteresseLegale = true;
    p.pratica.InteresseLegale = true;
    p.finestra.curTassoConvenzionale = num::Currency::fromWhole(10);
    p.pratica.RivalutazioneSuCapitale = true;
    p.pratica.RivalutazioneViaVia = true;
    p.pratica.PeriodoRivalutazione = kRivalutazioneAnnuale;
    p.pratica.IndiciDaUtilizzare = 1;

    const QString fineAnno = QStringLiteral("calcolo int. a fine anno (via via rivalut.)");
    const QString cambioIndici = kCausaleCambioIndici;
    struct Voce
    {
        const char *dal, *al;
        double interessi, rivalutazione, importo;
        QString causale;
    };
    struct Caso
    {
        const char *nome;
        ledger::Scal movimenti;
        std::vector<Voce> periodi;
    };
    const Caso casi[] = {
        {"generated rows only",
         {},
         {{"01-01-1996", "31-12-1996", 1000, 400, 0, QStringLiteral("Saggio legale dal 01-01-1997; ") + fineAnno},
          {"31-12-1996", "31-12-1997", 500, 520, 0, fineAnno + QStringLiteral("; ") + cambioIndici},
          {"31-12-1997", "31-12-1998", 500, 546, 0, QStringLiteral("Saggio legale dal 01-01-1999; ") + fineAnno},
          {"31-12-1998", "31-12-1999", 250, 573.3, 0, QStringLiteral("data finale del conteggio")}}},
        {"a payment on the day of the switch",
         {schedtest::movimento("31-12-1997", -1000.0)},
         {{"01-01-1996", "31-12-1996", 1000, 400, 0, QStringLiteral("Saggio legale dal 01-01-1997; ") + fineAnno},
          {"31-12-1996", "31-12-1997", 500, 520, -1000,
           fineAnno + QStringLiteral("; ") + cambioIndici + QStringLiteral("; pagamento")},
          {"31-12-1997", "31-12-1998", 500, 546, 0, QStringLiteral("Saggio legale dal 01-01-1999; ") + fineAnno},
          {"31-12-1998", "31-12-1999", 250, 573.3, 0, QStringLiteral("data finale del conteggio")}}},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        const ledger::EsitoConteggio e = calcola(ref, p, k.movimenti);
        ASSERT_EQ(e.arrRisultati.numeroRecord(), int(k.periodi.size()));
        EXPECT_EQ(e.effetti.Movimenti, int(k.periodi.size()));
        double residuo = 10000, interessiTot = 0, rivalutazioneTot = 0;
        for (int n = 1; n <= int(k.periodi.size()); ++n) {
            SCOPED_TRACE(n);
            const Voce &v = k.periodi[size_t(n - 1)];
            const ledger::RisultatoMovimento &r = e.arrRisultati.record(n);
            EXPECT_EQ(r.intNumero, n);
            EXPECT_EQ(r.datDal, d(v.dal));
            EXPECT_EQ(r.datAl, d(v.al));
            EXPECT_EQ(r.intGiorni, 365);
            EXPECT_EQ(r.strCausale, v.causale);
            EXPECT_NEAR(r.dblSommaDovuta, residuo, 1e-6);
            EXPECT_NEAR(r.dblInteressiPeriodo, v.interessi, 1e-6);
            EXPECT_NEAR(r.dblRivalutazionePeriodo, v.rivalutazione, 1e-6);
            EXPECT_EQ(r.dblImporto, v.importo);
            residuo += v.interessi + v.rivalutazione + v.importo;
            EXPECT_NEAR(r.dblResiduo, residuo, 1e-6);
            interessiTot += v.interessi;
            rivalutazioneTot += v.rivalutazione;
        }
        EXPECT_NEAR(e.totali.dblTotInt, interessiTot, 1e-6);
        EXPECT_NEAR(e.totali.dblTotRiv, rivalutazioneTot, 1e-6);
        EXPECT_NEAR(e.totali.dblTotRiv, 2039.3, 1e-6);
    }
}

// The ECB reference rate at 0 % from 16-03-2016 to 26-07-2022 (the shipped table's figures), 0,5 %
// from 27-07-2022; 10.000,00 over 2022, the start day bearing interest, each change counting
// from the day after its row (the row dated the day before the table date). By hand, day by
// day: 01-01 to 26-07 is 207 days at the 0 % row plus the points, 27-07 to 31-12 is 158 days at
// 0,5 % plus the points (both from the 0 % row: the 0,05 % of 2014 is never carried over it):
//   + 1 point:    207 days at 1 %    = 56,712329 and 158 days at 1,5 %  = 64,931507: 121,643836
//   - 0,25 point: 207 days at 0 %    (max(0 - 0,25; 0))  and 158 days at 0,25 % = 10,821918
//   no points:    207 days at 0 %    and 158 days at 0,5 % = 21,643836
// The same on the debtor side's rows (a table row is a change whatever its rate).
TEST(CasiCompleti, RiferimentoBceAZeroPerCento)
{
    ledger::DatiRiferimento::Contenuto c;
    c.tassi[static_cast<size_t>(TabellaTassi::Tas_Uffi)] = {tasso("10-09-2014", 0.05f, "BCE"), tasso("16-03-2016", 0.0f, "BCE"),
                                                              tasso("27-07-2022", 0.5f, "BCE")};
    const ledger::DatiRiferimento ref(std::move(c));
    const struct
    {
        const char *nome;
        float punti;
        double primo, secondo;
    } casi[] = {{"+ 1", 1.0f, 1.0, 1.5}, {"- 0,25", -0.25f, 0.0, 0.25}, {"nessun punto", 0.0f, 0.0, 0.5}};
    for (const auto &k : casi) {
        SCOPED_TRACE(k.nome);
        ParametriGenerazione p = caso("01-01-2022", "31-12-2022", 10000);
        p.finestra.creditore.bTas_Uffi = true;
        p.finestra.intTassoSpeciale = 2;
        p.finestra.sngPunti = k.punti;
        p.finestra.sngTassoMinimo = 0.0f;
        p.finestra.bPrimoGiornoProduttivo = p.pratica.PrimoGiornoProduttivo = true;
        p.finestra.curTassoConvenzionale = num::Currency::fromDouble(k.primo);
        const ledger::EsitoConteggio e = calcola(ref, p);
        confronta(e, {{"26-07-2022", 207, k.primo}, {"31-12-2022", 158, k.secondo}}, 10000, k.nome);

        // The debtor side's rows of the same table.
        ParametriGenerazione q = caso("01-01-2022", "31-12-2022", 10000);
        q.finestra.creditore.bInteresseLegale = true;
        q.finestra.bTassoDebitore = q.pratica.TassoDebitore = true;
        q.finestra.debitore.bTas_Uffi = true;
        q.intTassoSpeciale_Deb = 2;
        q.finestra.sngPunti_Deb = k.punti;
        q.sngTassoMinimo_Deb = 0.0f;
        ledger::Scal scal;
        GeneraRigheAutomatiche(scal, ref, q);
        std::vector<float> debitori;
        for (const ledger::RigaScalare &r : schedtest::inOrdine(scal))
            if (r.TassoDebitore)
                debitori.push_back(r.Tasso_Deb.value_or(-1.0f));
        EXPECT_EQ(debitori, (std::vector<float>{num::asSingle(0.05 + k.punti) < 0 ? 0.0f : float(0.05f + k.punti),
                                                float(k.primo), float(k.secondo)}));
    }
}
