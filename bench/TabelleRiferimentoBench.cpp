// The usury averages as the maintenance list and the printed list handle them: the 1,659 shipped
// rows loaded into the list's model (target < 100 ms) and their whole-archive report laid out
// (about 60 landscape pages or more; target < 300 ms).

#include "foundation/report/Document.h"
#include "rate_tables/ElenchiStampati.h"
#include "rate_tables/TassiUsura.h"
#include "rate_tables/ui/Modelli.h"
#include "schema/data/ImportaDatiRiferimento.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// One archive with the shipped data for every benchmark of this file, and the application the
// report layout measures its fonts with.
struct Dati
{
    QTemporaryDir tmp;
    db::Database archivio;
    QList<rate_tables::RigaUsura> righe;

    Dati()
    {
        archivio = refdata::CreaArchivioConDatiRiferimento(tmp.filePath(QStringLiteral("VelsorUsura.mdb")),
                                                          QStringLiteral("chiavediprova"), true, QDate(2027, 12, 31),
                                                          refdata::CartellaDatiRiferimento());
        righe = rate_tables::CaricaTassiUsura(archivio);
    }
};

Dati &dati()
{
    static std::unique_ptr<QGuiApplication> app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char nome[] = "velsor_bench";
        static char *argv[] = {nome, nullptr};
        return std::make_unique<QGuiApplication>(argc, argv);
    }();
    static Dati d;
    return d;
}

void BM_CaricaTassiUsuraNelModello(benchmark::State &state)
{
    Dati &d = dati();
    rate_tables::ModelloUsura modello(false, QColor(255, 255, 128), QStringLiteral("€"));
    for (auto _ : state) {
        modello.imposta(rate_tables::CaricaTassiUsura(d.archivio));
        benchmark::DoNotOptimize(modello.rowCount());
    }
    state.counters["righe"] = double(modello.rowCount());
}
BENCHMARK(BM_CaricaTassiUsuraNelModello)->Unit(benchmark::kMillisecond);

void BM_ElencoUsuraTuttoLArchivio(benchmark::State &state)
{
    Dati &d = dati();
    rate_tables::ElencoUsura elenco;
    elenco.righe = d.righe;
    elenco.strSimboloEuro = QStringLiteral("€");
    elenco.strTitolo = QStringLiteral("Velsor Vadez v1.2.2");
    int pagine = 0;
    for (auto _ : state) {
        report::Document doc;
        rate_tables::CreaElencoUsura(doc, elenco);
        pagine = doc.pageCount();
        benchmark::DoNotOptimize(pagine);
    }
    state.counters["pagine"] = pagine;
}
BENCHMARK(BM_ElencoUsuraTuttoLArchivio)->Unit(benchmark::kMillisecond);

} // namespace
