// The case list of a large archive: 10,000 cases with 20 movements each, read with the movement
// count of every case, in the number order and in a text order. Target: well under a second.

#include "archive_lists/ElencoPratiche.h"
#include "schema/Schema.h"

#include <QDate>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace archive_lists;

namespace {

// Builds an archive once, then times reading its whole case list in two sort orders. Each read is
// checked for its number of rows and for the movement count of the last row, so a fast but wrong
// list is reported as an error.
constexpr int kPratiche = 10000;
// Keep this a multiple of 5, or the count expected in the benchmark no longer matches the rows
// inserted.
constexpr int kMovimenti = 20;

const db::Database &archivio()
{
    // Declared before the database so that it is destroyed after it.
    static QTemporaryDir cartella;
    static const db::Database d = [] {
        db::Database a = schema::CreaArchivio(cartella.filePath(QStringLiteral("VelsorRiv.mdb")), QStringLiteral("k"),
                                              false, QDate(2026, 1, 1));
        db::Transaction t(a);
        for (int i = 1; i <= kPratiche; ++i) {
            const int anno = 2000 + i % 27;
            const QString chiave = ChiaveDi(i, anno, 1);
            // Names repeat, with 311 creditors over 10,000 cases, so the text order has many ties
            // to settle.
            a.exec(QStringLiteral("INSERT INTO Dati (Anno, Numero, ProgressivoPratica, Chiave, Creditore, Debitore, "
                                  "Causale, CalcoloTassoUsura) VALUES (?, ?, 1, ?, ?, ?, ?, ?)"),
                   {anno, i, chiave, QStringLiteral("Creditore %1").arg(i % 311), QStringLiteral("Debitore %1").arg(i % 97),
                    QStringLiteral("Causale del credito %1").arg(i % 13), i % 4 == 0});
            // Every fifth row, from m = 0, is marked TassoDebitore: rows 0, 5, 10 and 15 of the
            // 20.
            for (int m = 0; m < kMovimenti; ++m)
                a.exec(QStringLiteral("INSERT INTO ScalTot (Chiave, Data, Anticipo, AnticipoE, TassoDebitore) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       {chiave, QStringLiteral("2010-01-%1").arg(m % 28 + 1, 2, 10, QLatin1Char('0')), 1000.0 * m,
                        0.5 * m, m % 5 == 0});
        }
        t.commit();
        return a;
    }();
    return d;
}

void ElencoConMovimenti(benchmark::State &state)
{
    const db::Database &a = archivio();
    const auto ordine = static_cast<OrdinamentoElenco>(state.range(0));
    for (auto _ : state) {
        const QList<RigaPratica> righe =
            CaricaElencoPratiche(a, CriterioElenco::Tutte, ordine, FonteMovimenti::ContaScalTot);
        benchmark::DoNotOptimize(righe.size());
        // The marked rows are left out of the count: 20 - 20 / 5 = 16 movements.
        if (righe.size() != kPratiche || righe.back().Movimenti != kMovimenti - kMovimenti / 5)
            state.SkipWithError("wrong list");
    }
}
BENCHMARK(ElencoConMovimenti)
    ->Arg(int(OrdinamentoElenco::Numero))
    ->Arg(int(OrdinamentoElenco::Creditore))
    ->Unit(benchmark::kMillisecond);

} // namespace
