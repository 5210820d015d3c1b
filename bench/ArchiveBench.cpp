// Copies and restores of a full archive of 10,000 cases (three ledger rows, one bracket and the
// 34 index rows each). Targets: the copy within 2 s, its restore into an empty archive within
// 10 s (both restores of the program share that path).

#include "archive/Backup.h"
#include "archive/CopiaSalvata.h"
#include "archive/Ripristino.h"
#include "schema/Schema.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace archive;

namespace {

// Times three operations on one shared archive that is built on first use: copying it, restoring
// that copy into a new archive, and rebuilding its index. The fixture fills the source archive,
// rebuilds the index and makes one reference copy. The copy benchmark repeats that step into new
// folders, while the restore benchmark reads the reference copy. Copies are opened with the same
// key the archives are created with, so both sides share this constant.
const QString kChiave = QStringLiteral("chiave-banco-prova");

struct Banco
{
    // Declared first so that it is destroyed last: the folder is removed only after the archive
    // handle inside it is gone.
    QTemporaryDir dir;
    db::Database archivio;
    QString copia;

    Banco()
    {
        archivio = schema::CreaArchivio(dir.filePath(QStringLiteral("VelsorRiv.mdb")), kChiave, false, QDate(2030, 12, 31));
        db::Transaction tr(archivio);
        for (int n = 1; n <= 10000; ++n) {
            // Seven digits of number, the year, four digits of progressive: case 1 becomes
            // 000000120080001. The ledger and bracket rows carry the same key, which ties them to
            // their case.
            const QString k = QStringLiteral("%1%2%3").arg(n, 7, 10, QChar('0')).arg(2008).arg(1, 4, 10, QChar('0'));
            archivio.exec(QStringLiteral("INSERT INTO Dati (Anno, Numero, ProgressivoPratica, Chiave, Creditore, Debitore, "
                                         "UltimaModifica, CapitaleE, PrecettoE, DataInizio, DataFine) VALUES (2008, ?, 1, ?, "
                                         "'Creditore', 'Debitore', '2008-05-01 10:00:00', 1000, 1200, '2001-01-01', "
                                         "'2008-12-31')"),
                          {n, k});
            for (int i = 0; i < 3; ++i)
                archivio.exec(QStringLiteral("INSERT INTO ScalTot (Tasso, Data, AnticipoE, Chiave, Causale) VALUES (2.5, ?, ?, ?, "
                                             "'Pagamento')"),
                              {QDate(2001, 1 + i, 1), 100.0 * (i + 1), k});
            archivio.exec(QStringLiteral("INSERT INTO Scaglioni (IDScaglione, Chiave, DataInizio, DataFine, ImportoMassimoE, "
                                         "Tasso, Valuta) VALUES (?, ?, '2001-01-01', '2008-12-31', 5000, 9.5, 'E')"),
                          {n, k});
        }
        tr.commit();
        // Must come before the copy, because RaccoltaInformazioni is among the tables copied.
        schema::RicostruisciRaccoltaInformazioni(archivio, QStringLiteral("€"));
        copia = copiaUna(dir.filePath(QStringLiteral("copie")));
    }

    QString copiaUna(const QString &base)
    {
        // Clears what an earlier run left under the same base, so each copy starts from an empty
        // folder. This removal is part of the time measured by the copy benchmark.
        QDir(base).removeRecursively();
        QDir().mkpath(base);
        Backup b;
        b.setTable(QStringLiteral("Salvataggi"));
        b.setDbPassword(kChiave);
        b.setDB(archivio);
        b.setSourceFile(archivio.path());
        b.setBaseFolder(base);
        b.setBackupFolder(QStringLiteral("Backup Velsor Interessi e Ruzezivorarur"));
        b.setBackupFile(QStringLiteral("VelsorRiv.mdb"));
        b.setVersione(QStringLiteral("1.2.2"));
        b.setBackupTables(QStringLiteral("Dati|Preferenze|RaccoltaInformazioni|Scaglioni|ScalTot"));
        b.execBackup();
        // Ends the whole program, since the restore benchmark depends on a valid copy.
        if (!b.ok())
            qFatal("copy failed: %s", qPrintable(b.errorMessage()));
        // Repeats the folder and file names given to the Backup above; change them together.
        return base + QStringLiteral("/Backup Velsor Interessi e Ruzezivorarur/VelsorRiv.mdb");
    }
};

Banco &banco()
{
    // Built on the first call, which each benchmark makes before its loop, so the filling is not
    // timed.
    static Banco b;
    return b;
}

void BM_CopiaArchivio10000(benchmark::State &state)
{
    Banco &b = banco();
    int i = 0;
    for (auto _ : state)
        b.copiaUna(b.dir.filePath(QStringLiteral("giro%1").arg(i++)));
}
BENCHMARK(BM_CopiaArchivio10000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RipristinoInArchivioVuoto10000(benchmark::State &state)
{
    Banco &b = banco();
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration gets a new file, created with the clock stopped, so that all 10,000 cases
        // count as added.
        const db::Database vuoto =
            schema::CreaArchivio(b.dir.filePath(QStringLiteral("vuoto%1.mdb").arg(i++)), kChiave, false, QDate(2030, 12, 31));
        state.ResumeTiming();
        const std::unique_ptr<CopiaSalvata> c = ApriCopiaSalvata(b.copia, kChiave);
        // The version matches the one copiaUna sets on the copy. Opening and checking the copy are
        // timed along with the restore.
        ControllaCopia(*c, {false, QStringLiteral("1.2.2")});
        RichiestaRipristino r;
        r.dataCopia = QDateTime::currentDateTime();
        const EsitoRipristino e = RipristinaCopia(vuoto, *c, r);
        if (!e.eseguito || e.aggiunte != 10000)
            state.SkipWithError("restore failed");
    }
}
BENCHMARK(BM_RipristinoInArchivioVuoto10000)->Unit(benchmark::kMillisecond)->Iterations(2);

// The index rebuild alone, which every restore runs at its end.
void BM_RicostruzioneIndice10000(benchmark::State &state)
{
    // The constructor has already filled this index, so the run measures a rebuild over existing
    // rows.
    Banco &b = banco();
    for (auto _ : state)
        schema::RicostruisciRaccoltaInformazioni(b.archivio, QStringLiteral("€"));
}
BENCHMARK(BM_RicostruzioneIndice10000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
