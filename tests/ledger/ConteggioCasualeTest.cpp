// Random cases over every option the walk has: each must compute without error, give finite
// amounts, be repeatable, and leave its input untouched. Fixed seed: the same cases every run.

#include "ConteggioFixture.h"
#include "Fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace ledger;
using namespace conteggiotest;

namespace {

// NaN and infinities both fail isfinite, so one bad amount among those listed rejects the record;
// other fields of the record are not looked at.
bool finito(const RisultatoMovimento &r)
{
    for (double x : {r.dblSommaDovuta, r.dblCapitale, r.dblInteressi, r.dblRivalutazionePeriodo, r.dblTasso,
                     r.dblInteressiPeriodo, r.dblResiduo, r.dblCapitaleResiduo, r.dblInteressiResidui,
                     r.dblAccessoriResidui, r.dblRivalutazioneResidua, r.dblInteressiSoglia})
        if (!std::isfinite(x))
            return false;
    return true;
}

TEST(ConteggioCasuale, EveryOptionComputes)
{
    // Keep this shared pointer alive for the whole loop: caso() stores only the plain pointer it
    // gets from it.
    auto ref = riferimenti(riferimentiCompleti());
    // All cases draw from this one generator, so adding, removing or reordering a draw changes
    // every case after it.
    std::mt19937 g(7081996);
    // True in about su cases out of 100: si(30) holds for remainders 0 to 29. Each call uses up
    // one draw.
    auto si = [&](int su) { return int(g() % 100) < su; };
    int tetti = 0;
    for (int prova = 0; prova < 300; ++prova) {
        SCOPED_TRACE(prova);
        // Starts run to 19-03-2003 and ends at the latest to 05-06-2011, so no case outlives the
        // made-up tables, which reach the end of 2011 or later.
        const QDate inizio = QDate(1995, 1, 1).addDays(int(g() % 3000));
        // The added 1 keeps the end after the start, so giorni below is at least 1.
        const QDate fine = inizio.addDays(1 + int(g() % 3000));
        // Both dates are placeholders, overwritten just below.
        DatiConteggio c = caso(ref, si(10) ? 0 : 1000 + double(g() % 100000), "01-01-2000", "01-01-2000",
                               double(g() % 8000) / 100);
        c.parametri.txtDataInizio = inizio;
        c.parametri.txtDataFine = fine;
        c.parametri.txtPrecetto = c.parametri.txtCapitale + (si(30) ? double(g() % 500) : 0);
        c.parametri.optValutaLire = si(15);
        c.parametri.creditore.bTas_INPS = si(30);
        // The && keeps the two creditor kinds exclusive, and skips the draw when the first is set.
        c.parametri.creditore.bTas_Rimborsi = !c.parametri.creditore.bTas_INPS && si(10);
        c.parametri.bCapitalizzazione = si(30);
        c.parametri.bTassoDebitore = c.pratica.TassoDebitore = si(40);
        c.parametri.bytTassoFisso_Deb = std::uint8_t(g() % 2);
        c.pratica.TassoConvenzionale_Deb = num::Currency::fromWhole(std::int64_t(g() % 5));
        c.parametri.bTassoUsura = si(40);
        c.parametri.bPrimoGiornoProduttivo = si(50);
        c.pratica.SuperamentoSoglia = int(g() % 2);
        // The only category riferimentiCompleti() defines.
        c.pratica.CategoriaOperazione = 1;
        c.pratica.RivalutazioneSuCapitale = si(40);
        // Each option needs the one before it: 40 %, then 30 % and 50 % of those, leave Rendistato
        // on in about 6 % of cases.
        c.pratica.MaggiorDanno = c.pratica.RivalutazioneSuCapitale && si(30);
        c.pratica.Rendistato = c.pratica.MaggiorDanno && si(50);
        c.pratica.IndiciDaUtilizzare = int(g() % 2);
        c.pratica.CalcoloSuCapitaleRivalutato = si(30);
        c.pratica.Metodo = int(g() % 2);
        c.pratica.MesiDi30GG = si(20);
        c.pratica.GiorniInAnno = si(20) ? 360 : 365;
        c.bEdizioneUsura = si(15);
        const int giorni = int(inizio.daysTo(fine));
        // Social-security cases at late-payment rates high enough to reach the cap.
        const float scala = c.parametri.creditore.bTas_INPS ? 6.0f : 1.0f;
        for (int i = 0, n = int(g() % 30); i < n; ++i) {
            const double importo = double(int(g() % 4000) - 2500);
            RigaScalare r = movimento("01-01-2000", importo, si(80) ? std::optional<float>(scala * float(g() % 1500) / 100) : std::nullopt,
                                      si(30));
            // Rows come unsorted and may fall outside the case: with giorni 100 the offset runs
            // from -10 to 109, that is 9 days past the end.
            r.Data = inizio.addDays(int(g() % (giorni + 20)) - 10);
            r.Accessorio = importo > 0 && si(20);
            c.movimenti.push_back(r);
        }
        for (int i = 0, n = int(g() % 30); i < n; ++i) {
            static const char *causali[] = {"decorre nuovo tasso", "cambio tasso usura", "capitalizzazione al",
                                            "rivalutazione al"};
            RigaScalare r = generata("01-01-2000", causali[g() % 4], si(70) ? std::optional<float>(scala * float(g() % 1500) / 100) : std::nullopt,
                                     si(30), si(50) ? std::optional<float>(float(g() % 800) / 100) : std::nullopt);
            r.Data = inizio.addDays(int(g() % (giorni + 20)) - 10);
            if (si(50))
                r.Chiave = QStringLiteral("VELSOR");
            c.righeGenerate.push_back(r);
        }
        const DatiConteggio prima = c;
        const EsitoConteggio e = CalcolaPratica(c);
        // The message dereferences errore only when the assertion fails, which is when it holds a
        // value.
        ASSERT_FALSE(e.errore) << e.errore->toStdString();
        ASSERT_GE(e.arrRisultati.numeroRecord(), 1);
        // Records count from 1, and intNumero must match the position.
        for (int k = 1; k <= e.arrRisultati.numeroRecord(); ++k) {
            ASSERT_TRUE(finito(e.arrRisultati.record(k))) << k;
            ASSERT_EQ(e.arrRisultati.record(k).intNumero, k);
        }
        EXPECT_EQ(e.arrRisultati.record(e.arrRisultati.numeroRecord()).datAl.isValid(), true);
        EXPECT_EQ(c.movimenti, prima.movimenti);
        EXPECT_EQ(c.righeGenerate, prima.righeGenerate);
        for (const RigaScalare &r : e.scal)
            tetti += r.Causale == kCausaleTettoSanzioni;
        const EsitoConteggio ancora = CalcolaPratica(c);
        ASSERT_EQ(ancora.arrRisultati.numeroRecord(), e.arrRisultati.numeroRecord());
        EXPECT_EQ(ancora.totali, e.totali);
        EXPECT_EQ(ancora.scal, e.scal);
    }
    // Without this check, a change to the draws or rates could leave the cap untested while
    // everything still passed.
    EXPECT_GT(tetti, 10); // the cap's re-entry is among the paths walked
}

} // namespace
