// Reference lookups of the ledger engine over a full 1957-2026 reference set: each is called once
// or more per ledger row and per period, so each must stay well under a microsecond.

#include "ledger/Riferimenti.h"

#include <benchmark/benchmark.h>

using namespace ledger;

namespace {

const DatiRiferimento &riferimenti()
{
    static const DatiRiferimento ref = [] {
        DatiRiferimento::Contenuto c;
        for (int t = 0; t < kNumeroTabelleIndici; ++t) {
            float v = 10.0f + t;
            for (int a = 1957; a <= 2026; ++a) {
                AnnoIndici anno;
                anno.Anno = a;
                for (int m = 0; m < 12; ++m) {
                    v *= 1.003f;
                    // The last year published to September, the rest not yet.
                    anno.mesi[static_cast<size_t>(m)] = (a == 2026 && m > 8) ? 0.0f : v;
                }
                c.indici[static_cast<size_t>(t)].push_back(anno);
            }
        }
        // Linking windows: one per base change of every series, as the shipped table has.
        const int basi[] = {1961, 1966, 1970, 1976, 1989, 1995, 2010, 2015, 2025};
        for (int t = 0; t < kNumeroTabelleIndici; ++t)
            for (size_t i = 0; i + 1 < std::size(basi); ++i)
                for (size_t j = i + 1; j < std::size(basi); ++j)
                    c.coefficienti.push_back({t, QDate(basi[i], 1, 1), QDate(basi[i + 1] - 1, 12, 31),
                                              QDate(basi[j], 1, 1), QDate(2026, 12, 31), 1.0 + 0.1 * double(j - i)});
        // Quarterly usury rates from 02-04-1997, 11 categories x 2 bands.
        for (QDate dal(1997, 4, 1); dal < QDate(2026, 10, 1); dal = dal.addMonths(3)) {
            for (int cat = 0; cat < 11; ++cat) {
                for (int b = 0; b < 2; ++b) {
                    RigaTassoUsura r;
                    r.PeriodoDal = dal;
                    r.PeriodoAl = dal.addMonths(3).addDays(-1);
                    r.IDCategoriaOperazione = cat;
                    r.ValutaOriginaria = dal.year() < 2002 ? QStringLiteral("L") : QStringLiteral("E");
                    r.ImportoMinimo = b == 0 ? 0.0 : 5000.01;
                    r.ImportoMassimo = b == 0 ? 5000.0 : 1e12;
                    r.TassoMedio = num::asSingle(5.0 + cat * 0.5 + b);
                    c.tassiUsura.push_back(r);
                }
            }
        }
        c.datDataLimite = QDate(2026, 12, 31);
        return DatiRiferimento(std::move(c));
    }();
    return ref;
}

// Dates spread over the whole range, so that no lookup is served by a lucky position.
QDate data(int i)
{
    return QDate(1958, 1, 15).addDays((i * 7919) % 25000);
}

void BM_UltimoIndiceDisponibile(benchmark::State &state)
{
    const DatiRiferimento &ref = riferimenti();
    int i = 0;
    for (auto _ : state)
        {
        benchmark::DoNotOptimize(UltimoIndiceDisponibile(ref, data(i), i % kNumeroTabelleIndici));
        ++i;
    }
}
BENCHMARK(BM_UltimoIndiceDisponibile);

void BM_CoefficienteRivalutazione(benchmark::State &state)
{
    const DatiRiferimento &ref = riferimenti();
    int i = 0;
    for (auto _ : state) {
        const QDate a = data(i), b = data(i + 1);
        ++i;
        benchmark::DoNotOptimize(CoefficienteRivalutazione(ref, std::min(a, b), std::max(a, b), i % 2));
    }
}
BENCHMARK(BM_CoefficienteRivalutazione);

void BM_LeggiCoefficienteDiCorrezione(benchmark::State &state)
{
    const DatiRiferimento &ref = riferimenti();
    int i = 0;
    for (auto _ : state) {
        const QDate a = data(i), b = data(i + 1);
        ++i;
        benchmark::DoNotOptimize(LeggiCoefficienteDiCorrezione(ref, std::min(a, b), std::max(a, b), i % kNumeroTabelleIndici));
    }
}
BENCHMARK(BM_LeggiCoefficienteDiCorrezione);

void BM_CalcolaTassoSoglia(benchmark::State &state)
{
    const DatiRiferimento &ref = riferimenti();
    int i = 0;
    for (auto _ : state) {
        const QDate g = QDate(1997, 4, 1).addDays((i * 7919) % 10700);
        benchmark::DoNotOptimize(CalcolaTassoSoglia(ref, g, 1000.0 + (i % 9000), i % 11));
        ++i;
    }
}
BENCHMARK(BM_CalcolaTassoSoglia);

} // namespace
