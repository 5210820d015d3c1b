// A whole case computed: a 40-year case with 2,000 movements, monthly rate changes on both sides,
// month-end re-revaluation and mid-month rate rows, quarterly usury and capitalisation rows,
// revaluation and the usury check on; and the same case ten times denser. Both passes and the
// preparation are timed together, as the calculate command runs them. Also the implied-rate
// search over 2,000 movements.

#include "ledger/Conteggio.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

using namespace ledger;

namespace {

const DatiRiferimento &riferimenti()
{
    static const DatiRiferimento ref = [] {
        DatiRiferimento::Contenuto c;
        float v = 10.0f;
        for (int a = 1957; a <= 2026; ++a) {
            AnnoIndici anno;
            anno.Anno = a;
            for (int m = 0; m < 12; ++m) {
                v *= 1.003f;
                anno.mesi[size_t(m)] = v;
            }
            c.indici[0].push_back(anno);
        }
        for (QDate dal(1997, 4, 1); dal < QDate(2026, 10, 1); dal = dal.addMonths(3))
            for (int b = 0; b < 2; ++b)
                c.tassiUsura.push_back({dal, dal.addMonths(3).addDays(-1), 1, QStringLiteral("E"), b == 0 ? 0.0 : 5000.01,
                                        b == 0 ? 5000.0 : 1e12, num::asSingle(9.0 + b)});
        c.categorie.push_back({1, QStringLiteral("Mutui")});
        for (int a = 1960; a <= 2024; a += 2)
            c.tassi[size_t(TabellaTassi::Tas_Lega)].push_back(
                {QDate(a, 1, 1), float(2 + a % 5), QStringLiteral("VELSOR"), QStringLiteral("interesse legale")});
        return DatiRiferimento(std::move(c));
    }();
    return ref;
}

RigaScalare generata(const QDate &data, const QString &causale, std::optional<float> tasso, bool debitore = false)
{
    RigaScalare r;
    r.Data = data;
    r.Causale = causale;
    r.TassoAuto = true;
    r.TassoDebitore = debitore;
    if (debitore)
        r.Tasso_Deb = tasso;
    else
        r.Tasso = tasso;
    r.Chiave = QStringLiteral("VELSOR");
    return r;
}

// `fattore` times as many rows of every kind over the same 40 years; with `debitore` the payments
// exceed the debt early and the case runs on the debtor side, rated from the ledger.
DatiConteggio caso(int fattore, bool debitore)
{
    DatiConteggio c;
    c.ref = &riferimenti();
    c.pratica.GiorniInAnno = 365;
    c.pratica.TassoDaUtilizzare = 255;
    c.pratica.CategoriaOperazione = 1;
    c.pratica.RivalutazioneSuCapitale = true;
    c.pratica.IndiciDaUtilizzare = 0;
    c.pratica.Anatocismo = 1;
    c.pratica.TassoDebitore = true;
    c.parametri.bTassoDebitore = true;
    c.parametri.bytTassoFisso = 0;
    c.parametri.bytTassoFisso_Deb = 0;
    c.parametri.bCapitalizzazione = true;
    c.parametri.bTassoUsura = true;
    c.parametri.curTassoConvenzionale = num::Currency::fromWhole(6);
    c.parametri.txtCapitale = 100000;
    c.parametri.txtPrecetto = 105000;
    c.parametri.txtDataInizio = QDate(1985, 1, 1);
    c.parametri.txtDataFine = QDate(2024, 12, 31);
    const QDate inizio(1985, 1, 1);
    const int giorni = int(inizio.daysTo(QDate(2024, 12, 31)));

    c.righeGenerate.reserve(size_t(2240 * fattore));
    c.movimenti.reserve(size_t(2000 * fattore));
    auto spargi = [&](int quante, auto crea) {
        for (int i = 0; i < quante; ++i)
            crea(inizio.addDays(qint64(i + 1) * giorni / (quante + 1)), i);
    };
    spargi(480 * fattore, [&](QDate d, int i) { c.righeGenerate.push_back(generata(d, QStringLiteral("decorre nuovo tasso"), 4.0f + float(i % 7))); });
    spargi(480 * fattore, [&](QDate d, int i) { c.righeGenerate.push_back(generata(d, QStringLiteral("decorre nuovo tasso debitore"), 1.0f + float(i % 3), true)); });
    spargi(480 * fattore, [&](QDate d, int i) { c.righeGenerate.push_back(generata(d, QStringLiteral("decorre tasso Euribor"), 3.0f + float(i % 4))); });
    spargi(480 * fattore, [&](QDate d, int) { c.righeGenerate.push_back(generata(d, QStringLiteral("rivalutazione al ") + d.toString(QStringLiteral("dd-MM-yyyy")), std::nullopt)); });
    spargi(160 * fattore, [&](QDate d, int) { c.righeGenerate.push_back(generata(d, QStringLiteral("cambio tasso usura"), std::nullopt)); });
    spargi(160 * fattore, [&](QDate d, int) { c.righeGenerate.push_back(generata(d, QStringLiteral("capitalizzazione al ") + d.toString(QStringLiteral("dd-MM-yyyy")), std::nullopt)); });
    spargi(2000 * fattore, [&](QDate d, int i) {
        RigaScalare r;
        r.Data = d;
        const double importo = debitore ? (i % 4 == 3 ? 2500.0 / fattore : -1500.0 / fattore)
                                        : (i % 4 == 3 ? 3500.0 / fattore : -1000.0 / fattore);
        r.Anticipo = r.AnticipoE = importo;
        r.Tasso = 6.0f;
        r.Causale = importo < 0 ? QStringLiteral("pagamento") : QStringLiteral("nuovo capitale");
        r.ValutaOriginaria = QStringLiteral("E");
        c.movimenti.push_back(r);
    });
    return c;
}

void BM_CalcolaPratica(benchmark::State &state)
{
    const DatiConteggio c = caso(int(state.range(0)), state.range(1) != 0);
    rusage prima{};
    getrusage(RUSAGE_SELF, &prima);
    size_t righe = 0;
    for (auto _ : state) {
        EsitoConteggio e = CalcolaPratica(c);
        if (e.errore)
            state.SkipWithError(e.errore->toStdString().c_str());
        righe = e.scal.size();
        benchmark::DoNotOptimize(e.totali);
    }
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    state.counters["ledger_rows"] = double(righe);
    state.counters["peak_MB"] = double(uso.ru_maxrss) / 1024.0;
    state.counters["input_MB"] = double(prima.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_CalcolaPratica)
    ->ArgNames({"size", "debtor"})
    ->Args({1, 0})
    ->Args({10, 0})
    ->Args({1, 1})
    ->Args({10, 1})
    ->Unit(benchmark::kMillisecond);

void BM_TassoRicavato(benchmark::State &state)
{
    DatiTassoRicavato dati;
    dati.capitaleEuro = 100000;
    dati.dataInizio = QDate(1985, 1, 1);
    // Weekly instalments that leave the implied rate just below a whole step (3.9777): the fine
    // scan runs through 9,777 of its 10,000 steps, close to the longest search.
    for (int i = 1; i <= 2000; ++i)
        dati.movimenti.push_back({dati.dataInizio.addDays(i * 7), -97.5});
    for (auto _ : state)
        benchmark::DoNotOptimize(CalcolaTassoRicavato(dati));
    const auto esito = CalcolaTassoRicavato(dati);
    state.counters["rate_pct"] = esito ? esito->tasso.toDouble() : -1;
}
BENCHMARK(BM_TassoRicavato)->Unit(benchmark::kMillisecond);

} // namespace
