/*
 * Builds a list of named recipes, each able to fill an empty document, then works through the
 * list. Each document goes to the comparison helper, which writes the PDF twice into a temporary
 * folder and returns the measures. Those measures are printed first and then held to fixed limits.
 */
#include "Pratiche.h"

#include "case_reports/Prospetti.h"

#include "support/PdfCompare.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

using namespace case_reports;
using namespace casereportstest;

namespace {

// Every report of the sample cases written by the document's own PDF writer and painted through
// Qt, compared page by page. Slow (every page drawn twice at 150 dpi): run when
// VELSOR_CONFRONTO_PDF is set; VELSOR_CONFRONTO_PDF_DOCUMENTO may name a saved document to
// compare as well, and VELSOR_CONFRONTO_PDF_CARTELLA a folder where both forms of each are kept.
TEST(ConfrontoPdf, ReportsWrittenAsQtPaintsThem)
{
    if (!qEnvironmentVariableIsSet("VELSOR_CONFRONTO_PDF"))
        GTEST_SKIP() << "set VELSOR_CONFRONTO_PDF to compare the reports' PDF forms";
    struct Voce
    {
        std::string nome;
        // Filling is put off until the entry's turn, so one case at a time is calculated and
        // drawn.
        std::function<void(report::Document &)> crea;
    };
    std::vector<Voce> voci;
    for (const Caso &caso : kCasi)
        for (const Prospetto &p : kProspetti)
            voci.push_back({std::string(caso.nome) + " " + p.nome, [&caso, p](report::Document &doc) {
                                // The case is held by reference, which stays valid because kCasi
                                // has static storage; the report entry is copied.
                                p.crea(doc, stampa(caso.pratica()));
                            }});
    const QString tenute = qEnvironmentVariable("VELSOR_CONFRONTO_PDF_CARTELLA");
    const QString salvato = qEnvironmentVariable("VELSOR_CONFRONTO_PDF_DOCUMENTO");
    if (!salvato.isEmpty())
        voci.push_back({salvato.toStdString(), [&salvato](report::Document &doc) {
                            QString errore;
                            ASSERT_TRUE(doc.load(salvato, &errore)) << errore.toStdString();
                        }});
    for (const Voce &v : voci) {
        SCOPED_TRACE(v.nome);
        report::Document doc;
        v.crea(doc);
        testsupport::TempFolder cartella;
        const testsupport::PdfComparison c = testsupport::comparePdfWithPainted(doc, cartella.path());
        ASSERT_TRUE(c.error.isEmpty()) << c.error.toStdString();
        if (!tenute.isEmpty()) {
            // The last path part with spaces turned to dashes: "interessi riepilogo" is kept as
            // interessi-riepilogo-own.pdf and interessi-riepilogo-painted.pdf.
            const QString nome = QString::fromStdString(v.nome).section(QLatin1Char('/'), -1).replace(QLatin1Char(' '), QLatin1Char('-'));
            QDir().mkpath(tenute);
            for (const char *forma : {"own", "painted"}) {
                const QString verso = tenute + QLatin1Char('/') + nome + QLatin1Char('-') + QLatin1String(forma) + QStringLiteral(".pdf");
                // QFile::copy does not overwrite, so without this a second run would keep the old
                // PDF.
                QFile::remove(verso);
                QFile::copy(cartella.path() + QLatin1Char('/') + QLatin1String(forma) + QStringLiteral(".pdf"), verso);
            }
        }
        // Printed ahead of the limits, so an entry that exceeds one still shows its measures.
        std::printf("%-32s %4d pages, largest %3d, beyond 32: %6lld (page share at most %.5f%%), "
                    "beyond 64: %5lld, words within %.4f pt, %d fonts\n",
                    v.nome.c_str(), c.pages, c.largest, (long long)c.beyond32, 100 * c.beyond32Share,
                    (long long)c.beyond64, c.wordDistance, int(c.fonts.size()));
        std::fflush(stdout);
        EXPECT_LE(c.wordDistance, 0.05);
        EXPECT_LE(c.largest, 96);
        // A share of the page, not a percentage: 0.001 is printed above as 0.10000%.
        EXPECT_LE(c.beyond32Share, 0.001);
        // A subset font's name begins with six letters and a plus, as in ABCDEF+Name. The three
        // flags are counted from the end of the row, and the size tests come first to keep the
        // indexes in range.
        for (const QStringList &row : c.fonts)
            EXPECT_TRUE(row.size() >= 7 && row[0].size() > 7 && row[0][6] == QLatin1Char('+') &&
                        row.mid(row.size() - 5, 3) == QStringList({QStringLiteral("yes"), QStringLiteral("yes"), QStringLiteral("yes")}))
                << row.join(QLatin1Char(' ')).toStdString();
    }
}

} // namespace
