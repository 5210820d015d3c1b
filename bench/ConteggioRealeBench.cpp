// Whole cases computed on the shipped reference tables, with the generated rows the legal data
// write when they are closed (GeneraRigheAutomatiche) and movements of uneven amounts:
//  - "viavia": 40 years at the legal rate with the FOI revaluation month by month, quarterly
//    capitalisation, the debtor side at the ECB rate, the usury check replacing the rate;
//  - "integrale": the same on the capital revalued to the final date ("Integrale", "Assoluto"),
//    a new sum every fourth movement.
// Each at about 5,000 and 50,000 ledger rows. The calculate command's whole work is timed (the
// preparation and both passes); peak_MB is the heap one calculation holds at its highest.

#include "PiccoMemoria.h"

#include "ledger/Conteggio.h"
#include "schedules/GeneraRigheAutomatiche.h"
#include "schema/data/ImportaDatiRiferimento.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace ledger;

namespace {

const QDate kDataLimite(2027, 12, 31);

const DatiRiferimento &tabelle()
{
    static const DatiRiferimento ref = [] {
        QTemporaryDir tmp;
        const db::Database a = refdata::CreaArchivioConDatiRiferimento(tmp.filePath(QStringLiteral("VelsorRiv.mdb")),
                                                                       QStringLiteral("chiavediprova"), false, kDataLimite,
                                                                       refdata::CartellaDatiRiferimento());
        return CaricaDatiRiferimento(a, kDataLimite);
    }();
    return ref;
}

enum class Tipo { ViaVia, Integrale };

// The case with its generated rows and enough movements for `righe` ledger rows in all.
DatiConteggio caso(Tipo tipo, int righe)
{
    schedules::ParametriGenerazione p;
    p.strStato = QStringLiteral("Nuovo");
    SchedaPratica &s = p.pratica;
    ParametriCaso &w = p.finestra;
    s.Numero = 1;
    s.Anno = 2024;
    s.ProgressivoPratica = 1;
    s.Euro = true;
    s.CapitaleE = s.PrecettoE = 150000;
    s.DataInizio = QDate(1985, 1, 1);
    s.DataFine = QDate(2024, 12, 31);
    s.TipoCredito = 1;
    s.GiorniInAnno = 365;
    s.RivalutazioneSuCapitale = true;
    s.IndiciDaUtilizzare = 0;
    s.RivalutazioneEInteressi = true;
    s.CalcoloSuCapitaleRivalutato = true;
    s.RivalutazioneViaVia = tipo == Tipo::ViaVia;
    s.PeriodoRivalutazione = 1;
    s.Metodo = 0;
    s.InteresseLegale = true;
    s.TipoTasso = 1;
    s.TassoDaUtilizzare = 255;
    s.TassoDaUtilizzare_Deb = 255;
    s.TassoDebitore = true;
    s.bTas_Mora_Deb = true;
    s.Anatocismo = tipo == Tipo::ViaVia ? 1 : 0;
    s.VerificaUsura = true;
    s.SuperamentoSoglia = 1;
    s.CategoriaOperazione = 3; // overdraft facilities
    w.creditore.bInteresseLegale = true;
    w.debitore.bTas_Mora = true;
    w.bTassoDebitore = true;
    w.bytTassoFisso = 0;
    w.bytTassoFisso_Deb = 0;
    w.curTassoConvenzionale = num::Currency::fromDouble(15); // the legal rate of 1985
    w.curTassoConvenzionale_Deb = num::Currency::fromDouble(3.25);
    w.bTassoUsura = true;
    w.bCapitalizzazione = tipo == Tipo::ViaVia;
    w.bValore = true;
    w.txtCapitale = 150000;
    w.txtPrecetto = 152345.67;
    w.txtDataInizio = s.DataInizio;
    w.txtDataFine = s.DataFine;

    Scal scal;
    schedules::GeneraRigheAutomatiche(scal, tabelle(), p);

    DatiConteggio c;
    c.ref = &tabelle();
    c.pratica = p.pratica;
    c.parametri = p.finestra;
    c.righeGenerate = schedules::RigheGenerate(scal);
    const int movimenti = std::max(0, righe - int(c.righeGenerate.size()) - 1);
    const QDate inizio = *s.DataInizio;
    const qint64 giorni = inizio.daysTo(*s.DataFine);
    for (int i = 0; i < movimenti; ++i) {
        RigaScalare r;
        r.Data = inizio.addDays(1 + qint64(i) * (giorni - 1) / movimenti);
        // Payments of uneven cents, a new sum now and then; the debt stays open, now and then
        // above the payments' reach, so both sides run.
        const bool nuovo = tipo == Tipo::Integrale ? i % 4 == 3 : i % 9 == 4;
        const double scala = 2000.0 / std::max(movimenti, 1);
        const double importo = nuovo ? (4321.17 + (i % 13) * 101.03) * scala : -(2345.61 + (i % 17) * 57.29) * scala;
        r.Anticipo = r.AnticipoE = num::roundHalfEven(importo, 2);
        r.Causale = importo < 0 ? QStringLiteral("pagamento n. %1").arg(i) : QStringLiteral("nuovo capitale");
        r.ValutaOriginaria = QStringLiteral("E");
        r.ImputazioneACapitale = i % 11 == 0;
        c.movimenti.push_back(r);
    }
    return c;
}

void BM_ConteggioReale(benchmark::State &state)
{
    const DatiConteggio c = caso(Tipo(state.range(0)), int(state.range(1)));
    size_t righe = 0;
    int avvisi = 0;
    for (auto _ : state) {
        EsitoConteggio e = CalcolaPratica(c);
        if (e.errore) {
            state.SkipWithError(e.errore->toStdString().c_str());
            break;
        }
        righe = e.scal.size();
        avvisi = int(e.avvisi.size());
        benchmark::DoNotOptimize(e.totali);
    }
    picco::avvia();
    {
        EsitoConteggio e = CalcolaPratica(c);
        benchmark::DoNotOptimize(e.totali);
    }
    state.counters["peak_MB"] = double(picco::ferma()) / (1024.0 * 1024.0);
    state.counters["ledger_rows"] = double(righe);
    state.counters["notices"] = avvisi;
}
BENCHMARK(BM_ConteggioReale)
    ->ArgNames({"integrale", "rows"})
    ->Args({0, 5000})
    ->Args({0, 50000})
    ->Args({1, 5000})
    ->Args({1, 50000})
    ->Unit(benchmark::kMillisecond);

} // namespace
