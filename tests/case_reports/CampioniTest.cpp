#include "Pratiche.h"

#include "case_reports/Stampe.h"
#include "foundation/report/Renderer.h"
#include "foundation/report/RtfWriter.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace case_reports;
using namespace casereportstest;

namespace {

QString modelli()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/resources/Modelli"));
}

// With VELSOR_CAMPIONI set, every sample is also copied there to be looked at.
void conserva(const QString &path)
{
    const QString dove = qEnvironmentVariable("VELSOR_CAMPIONI");
    if (dove.isEmpty())
        return;
    QDir().mkpath(dove);
    const QString dest = QDir(dove).filePath(QFileInfo(path).fileName());
    QFile::remove(dest);
    QFile::copy(path, dest);
}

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
            const QString base = folder.file(QStringLiteral("%1-%2").arg(QString::fromLatin1(c.nome)).arg(pulsante));
            ASSERT_TRUE(report::writePdf(doc, base + QStringLiteral(".pdf")));
            ASSERT_TRUE(report::writeRtf(doc, base + QStringLiteral(".rtf")));
            conserva(base + QStringLiteral(".pdf"));
            conserva(base + QStringLiteral(".rtf"));
            const QString testo = pdfText(base + QStringLiteral(".pdf"));
            if (!testo.isEmpty()) {
                EXPECT_TRUE(testo.contains(QStringLiteral("Pagina 1 di %1").arg(doc.pageCount()))) << testo.toStdString();
            }

            AutomazioneWord word(ImpostazioniWord{modelli(), folder.file(QStringLiteral("Documenti")),
                                                  [](const QString &) { return true; }});
            const EsitoStampaWord esito =
                EseguiStampaWord(word, c.dati, ScegliStampa(pulsante, true, c.dati.pratica));
            ASSERT_EQ(esito.esportazione.stato, EsitoEsportazioneWord::Stato::Completata)
                << esito.esportazione.strMessaggio.toStdString();
            const QString docx = base + QStringLiteral(".docx");
            QFile::rename(esito.esportazione.strDocumento, docx);
            conserva(docx);
        }
    }
}
