// The read-only views refilling a grid with the shipped data, as a choice of kind, tab or year
// does: the table read and the model reset once (target < 100 ms each). The rate kind is the
// late-payment table, the series the cost-of-living one with its linking coefficients, the year
// the busiest of the Euribor history on both bases.

#include "rate_tables/TabelleTassi.h"
#include "rate_tables/VisteTabelle.h"
#include "rate_tables/ui/Modelli.h"
#include "rate_tables/ui/ModelliViste.h"
#include "schema/data/ImportaDatiRiferimento.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// tmp is declared before g, so g, which holds the open archive, is destroyed first and the
// temporary folder is removed after it.
struct Archivio
{
    QTemporaryDir tmp;
    StatoGlobale g;
    Archivio()
    {
        ImpostaEdizione(g, false, QStringLiteral("1.2.2"));
        InizializzaVariabiliGlobali(g);
        g.dbArchivio = refdata::CreaArchivioConDatiRiferimento(tmp.filePath(QStringLiteral("VelsorRiv.mdb")),
                                                             QStringLiteral("chiavediprova"), false, QDate(2027, 12, 31),
                                                             refdata::CartellaDatiRiferimento());
    }
};

// Both statics are built on the first call and shared by the later ones. The application is
// completed before the archive, so it is also destroyed after it.
Archivio &archivio()
{
    static std::unique_ptr<QGuiApplication> app = [] {
        // Qt picks its platform when the application is constructed, so the variable must be set
        // before that. A value already in the environment is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // QGuiApplication takes argc by reference and needs it and argv for as long as it lives,
        // so they are static rather than locals of the lambda.
        static int argc = 1;
        static char nome[] = "velsor_bench";
        static char *argv[] = {nome, nullptr};
        return std::make_unique<QGuiApplication>(argc, argv);
    }();
    static Archivio a;
    return a;
}

void BM_VistaTassiSceltaDelTipo(benchmark::State &state)
{
    // Fetched before the loop: the first call creates the archive, and that must not be timed.
    Archivio &a = archivio();
    const rate_tables::TipoTasso tipo = rate_tables::TipoDelTasso(a.g, 7);
    rate_tables::ModelloTassi modello(QColor(255, 255, 255));
    for (auto _ : state) {
        // Each pass reads the table again, turns the rows into their view form and hands them to
        // the same model, so the time covers the query as well as the refill.
        modello.imposta(rate_tables::TassiVista(rate_tables::CaricaTassi(a.g.dbArchivio, tipo)));
        benchmark::DoNotOptimize(modello.rowCount());
    }
    state.counters["righe"] = double(modello.rowCount());
}
BENCHMARK(BM_VistaTassiSceltaDelTipo)->Unit(benchmark::kMillisecond);

void BM_VistaIndiciCambioScheda(benchmark::State &state)
{
    Archivio &a = archivio();
    const rate_tables::SerieIndici serie = rate_tables::SerieDelTipo(a.g, 0);
    rate_tables::ModelloIndici indici;
    rate_tables::ModelloCoefficienti coefficienti;
    for (auto _ : state) {
        // Indices and coefficients are both reloaded in one pass, so the time reported is the sum
        // of the two refills.
        indici.imposta(rate_tables::CaricaAnniIndici(a.g.dbArchivio, serie));
        coefficienti.imposta(rate_tables::CaricaCoefficienti(a.g.dbArchivio, serie));
        benchmark::DoNotOptimize(indici.rowCount() + coefficienti.rowCount());
    }
    state.counters["anni"] = double(indici.rowCount());
    state.counters["coefficienti"] = double(coefficienti.rowCount());
}
BENCHMARK(BM_VistaIndiciCambioScheda)->Unit(benchmark::kMillisecond);

void BM_VistaEuriborCambioAnno(benchmark::State &state)
{
    Archivio &a = archivio();
    rate_tables::ModelloEuribor m360;
    rate_tables::ModelloEuribor m365;
    for (auto _ : state) {
        // The same year is read once for each day-count base, into separate models, and both reads
        // fall in one timed pass.
        m360.imposta(rate_tables::CaricaEuribor(a.g.dbArchivio, rate_tables::BaseEuribor::Giorni360, 2008));
        m365.imposta(rate_tables::CaricaEuribor(a.g.dbArchivio, rate_tables::BaseEuribor::Giorni365, 2008));
        benchmark::DoNotOptimize(m360.rowCount() + m365.rowCount());
    }
    // Taken after the loop, so it describes the last refill: 250 rows in each model would show as
    // 500.
    state.counters["righe"] = double(m360.rowCount() + m365.rowCount());
}
BENCHMARK(BM_VistaEuriborCambioAnno)->Unit(benchmark::kMillisecond);

} // namespace
