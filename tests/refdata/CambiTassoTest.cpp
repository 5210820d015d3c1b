// Whole cases over the published tables a new archive ships with, where a generated row without a
// rate of its own (capitalisation, via-via revaluation, usury quarter) falls on the same day as a
// rate change. The new rate must run from the day after the change, on whichever row of that day
// the walk leaves last. Every expected figure is computed by hand, period by period:
//   interest = rate / 100 / 365 * days * capital,
// days = the calendar difference between the two dates, the capital growing by the interest
// accrued at each capitalisation date.
//
// Rates used (legal_rate.csv, late_payment_231_2002.csv, the D.M. MEF and the MEF communiqués):
//   legal rate: 3 % in 2008-2009, 1 % in 2010, 1,5 % in 2011, 2,5 % in 2012-2013;
//   ECB reference of D.Lgs. 231/2002 by half-year: 2007 3,58 / 4,07; 2008 4,2 / 4,1;
//   2009 2,5 / 1,0; 2011 1,0 / 1,25; 2012 1,0 / 1,0 (each plus 7 points under "MORA7").
// The legal rate counts from 1 January: its row stands on 31 December, the day the yearly and
// quarterly capitalisations fall on; the late-payment rate changes on 1 January and 1 July, its
// rows on 31 December and 30 June, where the half-yearly capitalisations and the usury quarters
// fall.

#include "ArchivioDiProva.h"
#include "schedules/Fixture.h"

#include "ledger/Conteggio.h"
#include "ledger/DatiRiferimento.h"
#include "schedules/Schedules.h"
#include "schema/data/ImportaDatiRiferimento.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using schedtest::d;
using schedules::ParametriGenerazione;

namespace {

const QDate kDataLimite(2027, 12, 21);

struct Archivio
{
    testsupport::TempFolder tmp;
    db::Database a;
    ledger::DatiRiferimento ref;
    Archivio()
    {
        a = refdatatest::nuovoArchivio(tmp.file("VelsorRiv.mdb"), kDataLimite);
        refdata::ImportaDatiRiferimento(a, refdata::CartellaDatiRiferimento(), {kDataLimite});
        ref = ledger::CaricaDatiRiferimento(a, kDataLimite);
    }
};

const Archivio &archivio()
{
    static Archivio x;
    return x;
}

// A rate as the ledger holds it: a Single.
double sng(double v) { return static_cast<double>(static_cast<float>(v)); }
// A table rate plus whole points, added as Singles as the schedule adds them.
double sngPiu(double v, int punti) { return static_cast<double>(static_cast<float>(v) + static_cast<float>(punti)); }

ParametriGenerazione caso(const char *inizio, const char *fine, double capitale)
{
    ParametriGenerazione p = schedtest::caso(inizio, fine);
    p.finestra.bytTassoFisso = 0;
    p.pratica.TassoFisso = 0;
    p.pratica.DataInizio = d(inizio);
    p.pratica.DataFine = d(fine);
    p.pratica.CapitaleE = capitale;
    p.pratica.PrecettoE = capitale;
    p.pratica.Euro = true;
    p.finestra.txtCapitale = capitale;
    p.finestra.txtPrecetto = capitale;
    return p;
}

void legale(ParametriGenerazione &p, double tassoIniziale)
{
    p.finestra.creditore.bInteresseLegale = true;
    p.pratica.InteresseLegale = true;
    p.pratica.TipoTasso = 0;
    p.finestra.curTassoConvenzionale = num::Currency::fromDouble(tassoIniziale);
}

void moraPiuSette(ParametriGenerazione &p, double baseIniziale)
{
    p.finestra.creditore.bTas_Mora = true;
    p.pratica.bTas_Mora = true;
    p.finestra.intTassoSpeciale = 0;
    p.pratica.TassoDaUtilizzare = 0;
    p.pratica.TipoTasso = 2;
    p.finestra.curTassoConvenzionale = num::Currency::fromDouble(baseIniziale);
}

// Anatocismo: 1 every three months, 2 every six, 3 every twelve.
void capitalizzazione(ParametriGenerazione &p, int anatocismo)
{
    p.pratica.Anatocismo = anatocismo;
    p.finestra.bCapitalizzazione = true;
}

// The legal data closed on a new case (generated rows built on an empty ledger), then the
// calculate command with the grid's movements.
ledger::EsitoConteggio calcola(ParametriGenerazione p, ledger::Scal movimenti = {})
{
    const ledger::DatiRiferimento &ref = archivio().ref;
    ledger::Scal scal;
    schedules::GeneraRigheAutomatiche(scal, ref, p);
    ledger::DatiConteggio c;
    c.ref = &ref;
    c.pratica = p.pratica;
    c.parametri = p.finestra;
    c.righeGenerate = schedules::RigheGenerate(scal);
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
    bool capitalizza = false; // a capitalisation falls on the period's last day
};

// Compares every period of more than 0 days with the hand-computed one, in order, and checks
// that the rows of 0 days (further rows of the same day) accrue nothing.
void confronta(const ledger::EsitoConteggio &e, const std::vector<Periodo> &attesi, double capitaleIniziale)
{
    std::vector<const ledger::RisultatoMovimento *> periodi;
    for (int k = 1; k <= e.arrRisultati.numeroRecord(); ++k) {
        const ledger::RisultatoMovimento &r = e.arrRisultati.record(k);
        if (r.intGiorni != 0)
            periodi.push_back(&r);
        else
            EXPECT_EQ(r.dblInteressiPeriodo, 0) << "record " << k << " of 0 days";
    }
    ASSERT_EQ(periodi.size(), attesi.size());
    double capitale = capitaleIniziale;
    double maturati = 0;
    double totale = 0;
    for (size_t i = 0; i < attesi.size(); ++i) {
        const Periodo &p = attesi[i];
        const ledger::RisultatoMovimento &r = *periodi[i];
        const double interessi = p.tasso / 100 / 365 * p.giorni * capitale;
        SCOPED_TRACE(std::string("period to ") + p.al);
        EXPECT_EQ(r.datAl, d(p.al));
        EXPECT_EQ(r.intGiorni, p.giorni);
        EXPECT_NEAR(r.dblTasso, p.tasso, 1e-4); // the record shows the rate to 4 decimals
        EXPECT_NEAR(r.dblInteressiPeriodo, interessi, 1e-6);
        maturati += interessi;
        totale += interessi;
        if (p.capitalizza) {
            capitale += maturati;
            maturati = 0;
        }
    }
    EXPECT_NEAR(e.totali.dblTotInt, totale, 1e-6);
}

} // namespace

TEST(CambiTasso, LegaleConCapitalizzazioneAnnuale)
{
    // Each year at its own rate, the interest of the year before capitalised on 31 December.
    ParametriGenerazione p = caso("01-07-2009", "30-06-2013", 10000);
    legale(p, 3.0);
    capitalizzazione(p, 3);
    confronta(calcola(p),
              {{"31-12-2009", 183, 3.0, true},
               {"31-12-2010", 365, 1.0, true},
               {"31-12-2011", 365, 1.5, true},
               {"31-12-2012", 366, 2.5, true},
               {"30-06-2013", 181, 2.5}},
              10000);
}

TEST(CambiTasso, LegaleConCapitalizzazioneTrimestrale)
{
    // The first quarter of 2010, 2011 and 2012 already at the year's new rate.
    ParametriGenerazione p = caso("01-10-2009", "31-03-2012", 10000);
    legale(p, 3.0);
    capitalizzazione(p, 1);
    confronta(calcola(p),
              {{"31-12-2009", 91, 3.0, true},
               {"31-03-2010", 90, 1.0, true},
               {"30-06-2010", 91, 1.0, true},
               {"30-09-2010", 92, 1.0, true},
               {"31-12-2010", 92, 1.0, true},
               {"31-03-2011", 90, 1.5, true},
               {"30-06-2011", 91, 1.5, true},
               {"30-09-2011", 92, 1.5, true},
               {"31-12-2011", 92, 1.5, true},
               {"31-03-2012", 91, 2.5, true}},
              10000);
}

TEST(CambiTasso, MoraPiuSetteConCapitalizzazioneSemestrale)
{
    // Each half-year at its own reference rate plus 7; the first one at the rate of the case
    // window (3,58 + 7), the later ones at the table's Singles plus 7.
    ParametriGenerazione p = caso("01-01-2007", "31-12-2009", 10000);
    moraPiuSette(p, 3.58);
    capitalizzazione(p, 2);
    confronta(calcola(p),
              {{"30-06-2007", 180, 3.58 + 7, true},
               {"31-12-2007", 184, sngPiu(4.07, 7), true},
               {"30-06-2008", 182, sngPiu(4.2, 7), true},
               {"31-12-2008", 184, sngPiu(4.1, 7), true},
               {"30-06-2009", 181, sngPiu(2.5, 7), true},
               {"31-12-2009", 184, sngPiu(1.0, 7), true}},
              10000);
}

TEST(CambiTasso, MoraPiuSetteConVerificaUsura)
{
    // The usury quarters of 2011-2012 (one split on 14-05-2011, when the formula changed) end on
    // the days the late-payment rate changes: the quarter from 01-07-2011 runs at 8,25, the one
    // from 01-01-2012 at 8. Revolving credit over 5.000 euro: every threshold is above 18 %, so
    // the check keeps the rate.
    ParametriGenerazione p = caso("01-01-2011", "31-12-2012", 10000);
    moraPiuSette(p, 1.0);
    p.finestra.bTassoUsura = true;
    p.pratica.VerificaUsura = true;
    p.pratica.CategoriaOperazione =
        archivio()
            .a.scalar(QStringLiteral("SELECT IDCategoriaOperazione FROM CategorieOperazioni WHERE "
                                     "CategoriaOperazione LIKE 'CREDITO REVOLVING%'"))
            .toInt();
    ASSERT_GT(p.pratica.CategoriaOperazione, 0);
    const ledger::EsitoConteggio e = calcola(p);
    confronta(e,
              {{"31-03-2011", 89, 8.0},
               {"13-05-2011", 43, 8.0},
               {"30-06-2011", 48, 8.0},
               {"30-09-2011", 92, sngPiu(1.25, 7)},
               {"31-12-2011", 92, sngPiu(1.25, 7)},
               {"31-03-2012", 91, 8.0},
               {"30-06-2012", 91, 8.0},
               {"30-09-2012", 92, 8.0},
               {"31-12-2012", 92, 8.0}},
              10000);
    for (int k = 1; k <= e.arrRisultati.numeroRecord(); ++k)
        if (e.arrRisultati.record(k).intGiorni > 0)
            EXPECT_GT(e.arrRisultati.record(k).dblTassoSoglia, 18.0) << "record " << k;
}

TEST(CambiTasso, LegaleConRivalutazioneViaVia)
{
    // The year-end rows of the via-via revaluation fall on the legal rate's change days.
    // Interest on the capital alone, so that each period reads rate, days and 10.000.
    ParametriGenerazione p = caso("01-07-2009", "30-06-2012", 10000);
    legale(p, 3.0);
    p.pratica.RivalutazioneEInteressi = true;
    p.pratica.RivalutazioneViaVia = true;
    p.pratica.PeriodoRivalutazione = 0;
    p.pratica.IndiciDaUtilizzare = 0;
    p.pratica.TipoCredito = 0;
    confronta(calcola(p),
              {{"31-12-2009", 183, 3.0}, {"31-12-2010", 365, 1.0}, {"31-12-2011", 365, 1.5}, {"30-06-2012", 182, 2.5}},
              10000);
}

TEST(CambiTasso, LatoDebitoreLegale)
{
    // A payment of 20.000 on the first day leaves a capital of -10.000, on which the debtor's
    // legal rate runs: 3 % to 31-12-2009, then 1 % in 2010 (a fall: the highest rate of the day
    // is no longer the new one) and 1,5 % in 2011.
    ParametriGenerazione p = caso("01-07-2009", "31-12-2011", 10000);
    legale(p, 3.0);
    p.finestra.bTassoDebitore = true;
    p.pratica.TassoDebitore = true;
    p.finestra.bytTassoFisso_Deb = 0;
    p.pratica.TassoFisso_Deb = 0;
    p.finestra.debitore.bInteresseLegale = true;
    p.pratica.InteresseLegale_Deb = true;
    p.finestra.curTassoConvenzionale_Deb = num::Currency::fromDouble(3.0);
    ledger::RigaScalare pagamento = schedtest::movimento("01-07-2009", -20000.0);
    const ledger::EsitoConteggio e = calcola(p, {pagamento});
    confronta(e, {{"31-12-2009", 183, 3.0}, {"31-12-2010", 365, 1.0}, {"31-12-2011", 365, 1.5}}, -10000);
}
