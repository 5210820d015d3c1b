// The start-up's work on the archive, without windows, from the archive's opening to the start
// screen (EseguiSequenzaAvvio), its integrity check included: on an archive of 10,000 saved cases (40 ledger rows each, brackets
// for one case in ten, the answer texts of a start before), alone and with 1,000 incomplete cases
// for the purge (target < 1 s, aim < 300 ms; < 1.5 s with the purge); the first start, which
// creates the archive with its reference data (< 300 ms); the reference-data load a calculation
// starts with, on the same archive (< 30 ms; the Euribor tables and the brackets are read at their
// first lookup, measured apart). Each start works on a fresh copy of the archive.

#include "PiccoMemoria.h"

#include "foundation/Globali.h"
#include "ledger/DatiRiferimento.h"
#include "main_window/Avvio.h"
#include "schema/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

void installazione(StatoGlobale &g, const QString &cartella)
{
    ImpostaEdizione(g, false, QStringLiteral("1.2.2"));
    g.strCartellaProgramma = cartella + QStringLiteral("/dati");
    g.strCartellaRisorse = cartella + QStringLiteral("/risorse");
    g.strFileImpostazioni = cartella + QStringLiteral("/impostazioni.ini");
}

avvio::OpzioniSequenza opzioni()
{
    avvio::OpzioniSequenza o;
    o.oggi = QDate(2026, 3, 2);
    o.desktop = QSize(1280, 1024);
    return o;
}

QString chiave(int numero, int anno)
{
    return QStringLiteral("%1%2%3").arg(numero, 7, 10, QLatin1Char('0')).arg(anno).arg(1, 4, 10, QLatin1Char('0'));
}

const char *const kCodici[] = {"", "MORA7", "UFFI", "PRIM", "INPS", "EURIBOR", "RIMBORSI", "LIBERO"};

// One case of the archive: options spread over what users choose, so that every answer text
// occurs; an incomplete case has no amounts.
void inserisciPratica(const db::Database &a, int i, bool incompleta)
{
    const int anno = 2000 + i % 25;
    const int numero = i / 25 + 1;
    const QString k = chiave(numero, anno);
    const bool euro = i % 5 != 0;
    const double capitale = incompleta ? 0 : 1000 + (i * 7919 % 500000) + 0.25 * (i % 4);
    const QDate inizio = QDate(1980, 1, 1).addDays(i * 37 % 12000);
    const QString codice = QString::fromLatin1(kCodici[i % 8]);
    a.exec(QStringLiteral(
               "INSERT INTO Dati (Anno, Numero, ProgressivoPratica, Chiave, Creditore, Debitore, Causale, Euro, "
               "UltimaModifica, Capitale, CapitaleE, Precetto, PrecettoE, DataInizio, DataFine, TipoCredito, "
               "MaggiorDanno, RivalutazioneSuCapitale, IndiciDaUtilizzare, RivalutazioneEInteressi, "
               "CalcoloSuCapitaleRivalutato, RivalutazioneViaVia, Metodo, PeriodoRivalutazione, InteresseLegale, "
               "TassoDaUtilizzare_19_1_9, TassoFisso, TipoVariazioneTasso, VariazioneTasso, TassoMinimo, "
               "TassoConvenzionale, GiorniInAnno, MesiDi30GG, Anatocismo, VerificaUsura, SuperamentoSoglia, "
               "CategoriaOperazione, Movimenti, TipoTasso, Euribor_Colonna, Euribor_Frequenza, Euribor_Giorni, "
               "TassoDebitore, TipoTasso_Deb, InteresseLegale_Deb, TassoFisso_Deb, TassoConvenzionale_Deb, "
               "TassoDaUtilizzare_19_1_9_Deb, PrimoGiornoProduttivo) "
               "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
           {anno, numero, 1, k, QStringLiteral("Creditore %1 S.p.A.").arg(i), QStringLiteral("Debitore %1").arg(i),
            QStringLiteral("Decreto ingiuntivo n. %1").arg(i), euro, QDateTime(QDate(2020, 1, 1).addDays(i % 2000), QTime(10, 30)),
            euro ? 0.0 : capitale * 1936.27, euro ? capitale : 0.0, euro ? 0.0 : capitale * 1936.27 * 1.02,
            euro ? capitale * 1.02 : 0.0, inizio, inizio.addDays(365 + i % 9000), i % 8, i % 7 == 0, i % 3 == 0, i % 2,
            i % 3 == 0 && i % 2 == 0, i % 6 == 0, i % 12 == 0, i % 2, i % 3, i % 4 == 0, codice, i % 3, i % 3,
            QVariant::fromValue(num::Currency::fromDouble(0.5 * (i % 5))), QVariant::fromValue(num::Currency::fromDouble(i % 3)),
            QVariant::fromValue(num::Currency::fromDouble(2.5 + (i % 40) * 0.125)), i % 6 ? 365 : 360, i % 12 == 0,
            i % 4, i % 2, i % 2, QStringLiteral("Aperture di credito in conto corrente"), 40, i % 3,
            codice == QLatin1String("EURIBOR") ? QVariant(QStringLiteral("6 mesi")) : QVariant(),
            codice == QLatin1String("EURIBOR") ? QVariant(QStringLiteral("1° giorno di ogni mese")) : QVariant(),
            codice == QLatin1String("EURIBOR") ? QVariant(QStringLiteral("360")) : QVariant(), i % 2, i % 3, i % 5 == 0,
            i % 2, QVariant::fromValue(num::Currency::fromDouble(1.25 * (i % 7))), QString::fromLatin1(kCodici[(i + 3) % 8]),
            i % 2 == 0});
    const QString scal = QStringLiteral("INSERT INTO ScalTot (Tasso, TassoSoglia, Tasso_Deb, Data, Anticipo, AnticipoE, "
                                        "Chiave, Causale, TassoAuto, ValutaOriginaria, ImputazioneACapitale, "
                                        "TassoDebitore, Accessorio) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)");
    for (int r = 0; r < (incompleta ? 3 : 40); ++r) {
        const bool auto_ = r % 3 == 0;
        a.exec(scal, {2.5 + r % 4, QVariant(), auto_ ? QVariant(1.5) : QVariant(), inizio.addDays(r * 30),
                      auto_ ? QVariant() : QVariant(-100.0 - r), auto_ ? QVariant() : QVariant(-100.0 - r), k,
                      auto_ ? QStringLiteral("decorre nuovo tasso") : QStringLiteral("pagamento"), auto_,
                      QStringLiteral("E"), false, false, false});
    }
    if (i % 10 == 0) {
        for (int b = 0; b < 4; ++b)
            a.exec(QStringLiteral("INSERT INTO Scaglioni (IDScaglione, Chiave, DataInizio, DataFine, ImportoMinimo, ImportoMassimo, "
                                  "ImportoMinimoE, ImportoMassimoE, Tasso, Valuta, TassoDebitore) "
                                  "VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
                   {i / 10 * 4 + b + 1, k, inizio, inizio.addYears(10), b * 10000.0, b * 10000.0 + 9999.99, b * 10000.0,
                    b * 10000.0 + 9999.99, QVariant::fromValue(num::Currency::fromDouble(3 + b)), QStringLiteral("E"), b == 3});
    }
}

// An installation that has started before, with an archive of `pratiche` saved cases and
// `incomplete` more to purge: made once, then copied for every start.
struct Archivio
{
    QTemporaryDir tmp;
    QString copia; // the archive as the last start left it

    Archivio(int pratiche, int incomplete)
    {
        {
            StatoGlobale g;
            installazione(g, tmp.path());
            avvio::EseguiSequenzaAvvio(g, opzioni());
            const db::Database &a = g.dbArchivio;
            db::Transaction tr(a);
            for (int i = 0; i < pratiche + incomplete; ++i)
                inserisciPratica(a, i, i >= pratiche);
            tr.commit();
            schema::RicostruisciRaccoltaInformazioni(a, g.strSimboloEuro);
            copia = tmp.filePath(QStringLiteral("copia.mdb"));
            QFile::copy(g.PercorsoArchivio(), copia);
        }
    }
};

Archivio &archivio(int pratiche, int incomplete)
{
    static std::map<std::pair<int, int>, std::unique_ptr<Archivio>> archivi;
    auto &a = archivi[{pratiche, incomplete}];
    if (!a)
        a = std::make_unique<Archivio>(pratiche, incomplete);
    return *a;
}

void BM_AvvioArchivio(benchmark::State &state)
{
    Archivio &a = archivio(int(state.range(0)), int(state.range(1)));
    qint64 testi = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto g = std::make_unique<StatoGlobale>();
        installazione(*g, a.tmp.path());
        const QString percorso = a.tmp.path() + QStringLiteral("/dati/") + g->strNomeDatabase;
        QFile::remove(percorso);
        QFile::copy(a.copia, percorso);
        state.ResumeTiming();
        avvio::EseguiSequenzaAvvio(*g, opzioni());
        state.PauseTiming();
        testi = g->dbArchivio.scalar(QStringLiteral("SELECT count(*) FROM RaccoltaInformazioni")).toLongLong();
        g.reset();
        state.ResumeTiming();
    }
    state.counters["answer_rows"] = double(testi);
}
BENCHMARK(BM_AvvioArchivio)
    ->ArgNames({"cases", "incomplete"})
    ->Args({10000, 0})
    ->Args({10000, 100})
    ->Args({10000, 1000})
    ->Unit(benchmark::kMillisecond);

// The integrity check of the start (PRAGMA quick_check, every page of the archive read and its
// cipher checked) on the 10,000 cases alone, its share of the start above.
void BM_ControlloIntegrita(benchmark::State &state)
{
    Archivio &a = archivio(10000, 0);
    StatoGlobale g;
    installazione(g, a.tmp.path());
    const QString percorso = a.tmp.path() + QStringLiteral("/dati/") + g.strNomeDatabase;
    QFile::remove(percorso);
    QFile::copy(a.copia, percorso);
    for (auto _ : state) {
        state.PauseTiming();
        g.dbArchivio = db::Database::open(percorso, g.PasswordArchivio(), db::OpenMode::ReadWrite);
        state.ResumeTiming();
        avvio::ControllaIntegritaArchivio(g);
        state.PauseTiming();
        g.dbArchivio.close();
        state.ResumeTiming();
    }
    state.counters["MB"] = double(QFileInfo(percorso).size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ControlloIntegrita)->Unit(benchmark::kMillisecond);

// The whole rebuild of the answer texts, as a start runs it when the Euro symbol or the version of
// the texts changed, on the 10,000 cases.
void BM_RicostruzioneTesti(benchmark::State &state)
{
    Archivio &a = archivio(10000, 0);
    StatoGlobale g;
    installazione(g, a.tmp.path());
    avvio::EseguiSequenzaAvvio(g, opzioni());
    for (auto _ : state)
        schema::RicostruisciRaccoltaInformazioni(g.dbArchivio, g.strSimboloEuro);
    state.counters["answer_rows"] =
        double(g.dbArchivio.scalar(QStringLiteral("SELECT count(*) FROM RaccoltaInformazioni")).toLongLong());
}
BENCHMARK(BM_RicostruzioneTesti)->Unit(benchmark::kMillisecond);

// The start after cases came into the archive from outside its windows (a restore, an import, an
// archive from another machine): their answer texts are missing and the start writes them. On
// 12,000 cases, all of them or one in ten without texts (target: no slower than the whole
// rebuild, about 2 s; aim < 1 s for all of them).
void BM_RiparazioneTesti(benchmark::State &state)
{
    Archivio &a = archivio(12000, 0);
    StatoGlobale g;
    installazione(g, a.tmp.path());
    avvio::EseguiSequenzaAvvio(g, opzioni());
    const int passo = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        g.dbArchivio.exec(QStringLiteral("DELETE FROM RaccoltaInformazioni WHERE Chiave IN "
                                         "(SELECT Chiave FROM Dati WHERE rowid % ? = 0)"),
                          {passo});
        state.ResumeTiming();
        schema::AggiornaTestiRisposteAllAvvio(g.dbArchivio, g.strSimboloEuro);
    }
    state.counters["answer_rows"] =
        double(g.dbArchivio.scalar(QStringLiteral("SELECT count(*) FROM RaccoltaInformazioni")).toLongLong());
}
BENCHMARK(BM_RiparazioneTesti)->ArgNames({"one_in"})->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_PrimoAvvio(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto tmp = std::make_unique<QTemporaryDir>();
        auto g = std::make_unique<StatoGlobale>();
        installazione(*g, tmp->path());
        state.ResumeTiming();
        avvio::EseguiSequenzaAvvio(*g, opzioni());
        state.PauseTiming();
        g.reset();
        tmp.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PrimoAvvio)->Unit(benchmark::kMillisecond);

void BM_CaricaDatiRiferimento(benchmark::State &state)
{
    Archivio &a = archivio(10000, 0);
    StatoGlobale g;
    installazione(g, a.tmp.path());
    avvio::EseguiSequenzaAvvio(g, opzioni());
    for (auto _ : state) {
        const ledger::DatiRiferimento ref = ledger::CaricaDatiRiferimento(g.dbArchivio, g.datDataLimite);
        benchmark::DoNotOptimize(ref.tassiUsura().size());
    }
    picco::avvia();
    {
        const ledger::DatiRiferimento ref = ledger::CaricaDatiRiferimento(g.dbArchivio, g.datDataLimite);
        benchmark::DoNotOptimize(ref.tassiUsura().size());
    }
    state.counters["peak_MB"] = double(picco::ferma()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_CaricaDatiRiferimento)->Unit(benchmark::kMillisecond);

// What the first lookup of a Euribor or bracket rate adds: both Euribor tables and the
// brackets of the whole archive.
void BM_CaricaEuriborEScaglioni(benchmark::State &state)
{
    Archivio &a = archivio(10000, 0);
    StatoGlobale g;
    installazione(g, a.tmp.path());
    avvio::EseguiSequenzaAvvio(g, opzioni());
    size_t fixing = 0, scaglioni = 0;
    for (auto _ : state) {
        const auto euribor = ledger::CaricaEuribor(g.dbArchivio);
        const auto righe = ledger::CaricaScaglioni(g.dbArchivio);
        fixing = euribor[0].size() + euribor[1].size();
        scaglioni = righe.size();
    }
    state.counters["fixings"] = double(fixing);
    state.counters["brackets"] = double(scaglioni);
}
BENCHMARK(BM_CaricaEuriborEScaglioni)->Unit(benchmark::kMillisecond);

} // namespace
