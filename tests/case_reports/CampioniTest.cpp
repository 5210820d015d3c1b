/*
 * Builds sample cases, prints them as PDF, RTF and Word documents in a temporary folder, and
 * checks the results with outside programs where these are installed. The first test lays each
 * report out once as a `report::Document`, writes PDF and RTF from it, then produces the Word form
 * separately through `EseguiStampaWord`. The second converts a concise report's RTF and Word forms
 * to PDF with LibreOffice and searches the text. Both read PDFs through `pdfText`, and the first
 * hands its files to `conserva`.
 */
#include "Pratiche.h"

#include "case_reports/Prospetti.h"
#include "case_reports/Stampe.h"
#include "foundation/report/Renderer.h"
#include "foundation/report/RtfWriter.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace case_reports;
using namespace casereportstest;

namespace {

QString modelli()
{
    // The templates are looked up beside the test executable, not in the working directory, so the
    // tests can be started from any folder.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/resources/Modelli"));
}

// With VELSOR_CAMPIONI set, every sample is also copied there to be looked at.
void conserva(const QString &path)
{
    // Unset and empty both mean no copies.
    const QString dove = qEnvironmentVariable("VELSOR_CAMPIONI");
    if (dove.isEmpty())
        return;
    QDir().mkpath(dove);
    const QString dest = QDir(dove).filePath(QFileInfo(path).fileName());
    // `QFile::copy` refuses to overwrite, so without this removal a second run would leave the
    // earlier sample in place.
    QFile::remove(dest);
    QFile::copy(path, dest);
}

// Returns an empty string when pdftotext is not installed, so a caller must decide whether that
// skips its text checks. The "-" argument sends the text to standard output, and `-layout` keeps
// words printed side by side on one line.
QString pdfText(const QString &path)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        return {};
    QProcess proc;
    proc.start(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    proc.waitForFinished(30000);
    return QString::fromUtf8(proc.readAllStandardOutput());
}

} // namespace

// Every report of two cases, on both routes, as files a user opens.
TEST(CampioniProspetti, EveryReportOnBothRoutes)
{
    testsupport::TempFolder folder;
    struct Caso {
        const char *nome;
        DatiStampaPratica dati;
    };
    const QList<Caso> casi{
        {"interessi", stampa(praticaInteressi())},
        {"rivalutazione", stampa(praticaRivalutazione(false))},
        {"usura", stampa(praticaUsura(1))},
        {"mensile", stampa(praticaMensile(30))},
    };
    for (const Caso &c : casi) {
        for (int pulsante = 0; pulsante <= 2; ++pulsante) {
            SCOPED_TRACE(std::string(c.nome) + " " + std::to_string(pulsante));
            const SceltaStampa anteprima = ScegliStampa(pulsante, false, c.dati.pratica);
            report::Document doc;
            CreaProspettoPratica(doc, c.dati, anteprima.prospetto);
            // Case name and `pulsante` make the name unique, for example "usura-2". `conserva`
            // puts all samples in one folder under their bare file names, so equal names would
            // replace one another.
            const QString base = folder.file(QStringLiteral("%1-%2").arg(QString::fromLatin1(c.nome)).arg(pulsante));
            ASSERT_TRUE(report::writePdf(doc, base + QStringLiteral(".pdf")));
            ASSERT_TRUE(report::writeRtf(doc, base + QStringLiteral(".rtf")));
            conserva(base + QStringLiteral(".pdf"));
            conserva(base + QStringLiteral(".rtf"));
            const QString testo = pdfText(base + QStringLiteral(".pdf"));
            if (!testo.isEmpty()) {
                // Ties the printed total to the layout: a document of 3 pages must read "Pagina 1
                // di 3".
                EXPECT_TRUE(testo.contains(QStringLiteral("Pagina 1 di %1").arg(doc.pageCount()))) << testo.toStdString();
            }

            AutomazioneWord word(ImpostazioniWord{modelli(), folder.file(QStringLiteral("Documenti")),
                                                  [](const QString &) { return true; }});
            const EsitoStampaWord esito =
                EseguiStampaWord(word, c.dati, ScegliStampa(pulsante, true, c.dati.pratica));
            // Stops here on failure, because the steps below need the document named in
            // `strDocumento`.
            ASSERT_EQ(esito.esportazione.stato, EsitoEsportazioneWord::Stato::Completata)
                << esito.esportazione.strMessaggio.toStdString();
            const QString docx = base + QStringLiteral(".docx");
            // Moves the Word document beside its PDF and RTF under the same base name, so the
            // three forms of a sample stay together.
            QFile::rename(esito.esportazione.strDocumento, docx);
            conserva(docx);
        }
    }
}

// A user opens what the program wrote in LibreOffice Writer: the Word and RTF forms of a concise
// report convert, and their pages read as the report does.
TEST(CampioniProspetti, WordAndRtfOpenInWriter)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "LibreOffice or pdftotext not installed: documents not opened";
    testsupport::TempFolder folder;
    const DatiStampaPratica dati = stampa(praticaInteressi());
    report::Document doc;
    CreaSintetico(doc, dati);
    const QString rtf = folder.file(QStringLiteral("sintetico.rtf"));
    ASSERT_TRUE(report::writeRtf(doc, rtf));
    AutomazioneWord word(ImpostazioniWord{modelli(), folder.file(QStringLiteral("Documenti")), [](const QString &) { return true; }});
    const EsitoStampaWord esito = EseguiStampaWord(word, dati, ScegliStampa(1, true, dati.pratica));
    ASSERT_EQ(esito.esportazione.stato, EsitoEsportazioneWord::Stato::Completata);
    for (const QString &file : {rtf, esito.esportazione.strDocumento}) {
        SCOPED_TRACE(file.toStdString());
        // One output folder per suffix, "pdf-rtf" and "pdf-docx" for instance, so the second
        // conversion cannot replace the first even if the base names match.
        const QString uscita = folder.file(QStringLiteral("pdf-") + QFileInfo(file).suffix());
        QProcess proc;
        // A profile of its own keeps this run apart from a LibreOffice the user already has open,
        // which could otherwise take over the request. Both conversions share it, so the first
        // must end before the second starts.
        proc.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + folder.file(QStringLiteral("profilo")),
                             QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                             QStringLiteral("--outdir"), uscita, file});
        ASSERT_TRUE(proc.waitForFinished(180000));
        const QString pdf = QDir(uscita).filePath(QFileInfo(file).completeBaseName() + QStringLiteral(".pdf"));
        // The file itself is the proof of success, since finishing in time does not show that
        // anything was converted.
        ASSERT_TRUE(QFileInfo::exists(pdf)) << proc.readAllStandardError().toStdString();
        const QString testo = pdfText(pdf);
        for (const char *atteso : {"Pagina 1 di 1", "Mario Rossi - Studio Rossi", "Velsor Interessi v1.2.2", "€. -616,46",
                                   "L. -1.193.627", "Il saldo complessivo alla data del 31-12-2021 è pari a:",
                                   "duemilasessantasette e novantotto centesimi"})
            EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();
    }
}
