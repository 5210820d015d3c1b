// The case reports of long cases: the concise report of a 5,000-result case laid out (target
// under 300 ms), the analytic report of 1,000 periods, 23,000 table rows (under 1 s), and that
// report filled into its Word template and saved (under 5 s). The cases are computed once by
// the engine; only the reports are timed.

#include "case_reports/Prospetti.h"
#include "case_reports/Stampe.h"
#include "ledger/Conteggio.h"

#include "foundation/report/Renderer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace case_reports;

namespace {

// The layout measures text: it needs a GUI application, without a display.
void applicazione()
{
    static QGuiApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char nome[] = "velsor_bench";
        static char *argv[] = {nome, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

// 100.000,00 € at 5 % from 01-01-2000, a payment of 10,00 € every `passo` days: `risultati`
// results in all, the last the final date's.
DatiStampaPratica pratica(int risultati, int passo)
{
    static const ledger::DatiRiferimento ref;
    ledger::DatiConteggio c;
    c.ref = &ref;
    c.pratica.Numero = 1;
    c.pratica.Anno = 2024;
    c.pratica.GiorniInAnno = 365;
    c.pratica.TassoDaUtilizzare = 255;
    c.pratica.TassoDaUtilizzare_Deb = 255;
    c.pratica.CategoriaOperazione = -1;
    c.pratica.TassoFisso = 1;
    c.pratica.TassoConvenzionale = num::Currency::fromWhole(5);
    c.parametri.bytTassoFisso = 1;
    c.parametri.curTassoConvenzionale = num::Currency::fromWhole(5);
    c.parametri.txtCapitale = c.parametri.txtPrecetto = 100000;
    const QDate inizio(2000, 1, 1);
    const QDate fine = inizio.addDays(qint64(passo) * risultati);
    c.parametri.txtDataInizio = inizio;
    c.parametri.txtDataFine = fine;
    for (int i = 1; i < risultati; ++i) {
        ledger::RigaScalare r;
        r.Data = inizio.addDays(qint64(passo) * i);
        r.Anticipo = r.AnticipoE = -10;
        r.Tasso = 5.0f;
        r.Causale = QStringLiteral("rata %1").arg(i);
        r.ValutaOriginaria = QStringLiteral("E");
        c.movimenti.push_back(r);
    }
    DatiStampaPratica d;
    d.esito = ledger::CalcolaPratica(c);
    d.pratica = CampiPratica::da(c.pratica);
    d.pratica.DataInizio = d.txtDataInizio = inizio;
    d.pratica.DataFine = d.txtDataFine = fine;
    d.bValutaEuro = true;
    d.datDataLimite = QDate(2099, 12, 31);
    d.oggi = QDate(2026, 1, 15);
    d.strTestoRiepilogo = QStringLiteral("Numero: 1/2024\r\nPratica: Rossi contro Bianchi");
    d.strTitolo = QStringLiteral("Velsor Interessi v1.2.2");
    d.strRigaUtente = QStringLiteral("Mario Rossi - Studio Rossi");
    return d;
}

const DatiStampaPratica &pratica5000()
{
    static const DatiStampaPratica d = pratica(5000, 2);
    return d;
}

const DatiStampaPratica &pratica1000()
{
    static const DatiStampaPratica d = pratica(1000, 7);
    return d;
}

void BM_SinteticoCinquemilaRisultati(benchmark::State &state)
{
    applicazione();
    const DatiStampaPratica &d = pratica5000();
    if (d.numeroRisultati() != 5000)
        state.SkipWithError("the case does not have 5,000 results");
    for (auto _ : state) {
        auto doc = std::make_unique<report::Document>();
        CreaSintetico(*doc, d);
        benchmark::DoNotOptimize(doc->pageCount());
        state.PauseTiming(); // laid out: freeing it is not the report's time
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SinteticoCinquemilaRisultati)->Unit(benchmark::kMillisecond);

using ScriviPdf = bool (*)(const report::Document &, const QString &, QString *, const report::PdfInfo &);

void sinteticoPdf(benchmark::State &state, ScriviPdf scrivi)
{
    applicazione();
    report::Document doc;
    CreaSintetico(doc, pratica5000());
    QTemporaryDir cartella;
    const QString pdf = cartella.filePath(QStringLiteral("sintetico.pdf"));
    for (auto _ : state) {
        QString errore;
        if (!scrivi(doc, pdf, &errore, {})) {
            state.SkipWithError(errore.toStdString().c_str());
            break;
        }
    }
    state.counters["pages"] = doc.pageCount();
    state.counters["pdf_kB"] = double(QFileInfo(pdf).size()) / 1024.0;
}

// The same report, laid out once, written as PDF (target under 300 ms).
void BM_SinteticoCinquemilaRisultatiPdf(benchmark::State &state) { sinteticoPdf(state, report::writePdf); }
BENCHMARK(BM_SinteticoCinquemilaRisultatiPdf)->Unit(benchmark::kMillisecond);

// The same, painted through QPdfWriter as the documents our writer cannot draw are: the figures
// to set the writer's against on the same load.
void BM_SinteticoCinquemilaRisultatiPdfQt(benchmark::State &state) { sinteticoPdf(state, report::writePdfPainted); }
BENCHMARK(BM_SinteticoCinquemilaRisultatiPdfQt)->Unit(benchmark::kMillisecond);

void BM_AnaliticoMillePeriodi(benchmark::State &state)
{
    applicazione();
    const DatiStampaPratica &d = pratica1000();
    if (d.numeroRisultati() != 1000)
        state.SkipWithError("the case does not have 1,000 periods");
    for (auto _ : state) {
        auto doc = std::make_unique<report::Document>();
        CreaAnalitico(*doc, d);
        benchmark::DoNotOptimize(doc->pageCount());
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AnaliticoMillePeriodi)->Unit(benchmark::kMillisecond);

void BM_AnaliticoMillePeriodiInWord(benchmark::State &state)
{
    applicazione();
    const DatiStampaPratica &d = pratica1000();
    // The program's templates, built beside the executables.
    const QString modelli = QCoreApplication::applicationDirPath() + QStringLiteral("/resources/Modelli");
    QTemporaryDir documenti;
    for (auto _ : state) {
        AutomazioneWord word(ImpostazioniWord{modelli, documenti.path(), [](const QString &) { return true; }});
        const EsitoStampaWord e = EseguiStampaWord(word, d, ScegliStampa(2, true, d.pratica));
        if (e.esportazione.stato != EsitoEsportazioneWord::Stato::Completata) {
            state.SkipWithError(e.esportazione.strMessaggio.toStdString().c_str());
            break;
        }
        state.PauseTiming();
        QFile::remove(e.esportazione.strDocumento);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AnaliticoMillePeriodiInWord)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
