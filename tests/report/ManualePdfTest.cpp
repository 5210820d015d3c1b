#include "foundation/report/ManualePdf.h"
#include "support/LetturaPdf.h"

#include <QAbstractTextDocumentLayout>
#include <QMap>
#include <QProcess>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>
#include <gtest/gtest.h>

namespace report {
namespace {

constexpr qreal kPagina = 600;

qreal yRiga(const QTextDocument &doc, const QTextBlock &b, int i)
{
    const QRectF r = doc.documentLayout()->blockBoundingRect(b);
    return r.top() - b.layout()->boundingRect().top() + b.layout()->lineAt(i).y();
}

int pagina(qreal y)
{
    return static_cast<int>(std::floor(y / kPagina));
}

// A topic of the manual after `prima` lines of another one, on pages kPagina high.
QString manuale(int prima)
{
    QString h = QStringLiteral("<a name=\"a\"></a><h2>Primo</h2>");
    for (int i = 0; i < prima; ++i)
        h += QStringLiteral("<p>Riga %1</p>").arg(i);
    h += QStringLiteral("<h3>Regola</h3><p>Un paragrafo abbastanza lungo da andare a capo più volte nella "
                        "larghezza stretta della pagina di prova, e quindi da spezzare.</p>"
                        "<h3>Argomenti collegati</h3><ul><li>Uno</li><li>Due</li></ul>"
                        "<div style=\"page-break-before: always\"><a name=\"b\"></a><h2>Secondo</h2><p>Fine.</p></div>");
    return h;
}

// For every length of what comes before, the breaks moved leave no heading at the foot of a
// page, no paragraph split across two, and no page of the first topic with a mere line of it.
TEST(ImpaginaManuale, HeadingsKeepTheirTextParagraphsStayWholeAndTopicsEndOnAFairShare)
{
    int mossi = 0;
    for (int prima = 0; prima < 70; ++prima) {
        QTextDocument doc;
        doc.setPageSize(QSizeF(200, kPagina));
        doc.setHtml(manuale(prima));
        ImpaginaManuale(doc, kPagina, {QStringLiteral("a"), QStringLiteral("b")});
        doc.pageCount();
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            mossi += (b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) && b.text() != "Secondo";
        QTextBlock secondo;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            const int n = b.layout()->lineCount();
            if (n == 0)
                continue;
            if (b.text() == QStringLiteral("Secondo"))
                secondo = b;
            EXPECT_EQ(pagina(yRiga(doc, b, 0)), pagina(yRiga(doc, b, n - 1))) << prima << " " << b.text().toStdString();
            if (b.blockFormat().headingLevel() > 0) {
                const QTextBlock s = b.next();
                ASSERT_TRUE(s.isValid());
                EXPECT_EQ(pagina(yRiga(doc, b, 0)), pagina(yRiga(doc, s, 0))) << prima << " " << b.text().toStdString();
            }
        }
        // Every page of the first topic after its first one holds at least a fifth of a page of it:
        // a break moved up for the last page takes back those it pushed further down.
        ASSERT_TRUE(secondo.isValid());
        QMap<int, qreal> occupato;
        for (QTextBlock b = doc.begin(); b != secondo; b = b.next())
            for (int i = 0; i < b.layout()->lineCount(); ++i)
                occupato[pagina(yRiga(doc, b, i))] += b.layout()->lineAt(i).height();
        for (auto it = occupato.cbegin(); it != occupato.cend(); ++it)
            if (it.key() > 0)
                EXPECT_GE(it.value(), kPagina * 0.2 - 30) << prima << " page " << it.key();
        QTextBlock ultimo = secondo.previous();
        while (ultimo.layout()->lineCount() == 0)
            ultimo = ultimo.previous();
        const qreal fondo = yRiga(doc, ultimo, ultimo.layout()->lineCount() - 1) + ultimo.layout()->lineAt(0).height();
        const int p = pagina(fondo - 1);
        if (p > 0)
            EXPECT_GE(fondo - p * kPagina, kPagina * 0.2) << prima;
        const QHash<QString, int> pagine = PagineAncore(doc, kPagina, {QStringLiteral("a"), QStringLiteral("b")});
        EXPECT_EQ(pagine.value(QStringLiteral("a")), 1);
        EXPECT_EQ(pagine.value(QStringLiteral("b")), pagina(yRiga(doc, secondo, 0)) + 1) << prima;
    }
    // Some lengths needed a break moved.
    EXPECT_GT(mossi, 0);
}

// The last page of a topic holds a share of its text, not only a last paragraph and its list of
// related topics; a table shorter than half a page is never split, and goes with its heading.
TEST(ImpaginaManuale, RelatedTopicsAloneAndTableTailsNeverEndAPage)
{
    int spostate = 0;
    for (int prima = 0; prima < 70; ++prima) {
        QString h = QStringLiteral("<a name=\"a\"></a><h2>Primo</h2>");
        for (int i = 0; i < prima; ++i)
            h += QStringLiteral("<p>Riga %1</p>").arg(i);
        h += QStringLiteral("<h3>Tasti</h3><table border=\"1\">");
        for (int r = 0; r < 8; ++r)
            h += QStringLiteral("<tr><td>F%1</td><td>Cella</td></tr>").arg(r);
        h += QStringLiteral("</table>");
        for (int i = 0; i < prima; ++i)
            h += QStringLiteral("<p>Dopo %1</p>").arg(i);
        h += QStringLiteral("<p>Ultimo paragrafo, abbastanza lungo da andare a capo nella pagina stretta.</p>"
                            "<h3>Argomenti collegati</h3><ul>");
        for (int i = 0; i < 8; ++i)
            h += QStringLiteral("<li>Collegato %1</li>").arg(i);
        h += QStringLiteral("</ul><div style=\"page-break-before: always\"><a name=\"b\"></a><h2>Secondo</h2></div>");
        QTextDocument doc;
        doc.setPageSize(QSizeF(200, kPagina));
        doc.setHtml(h);
        ImpaginaManuale(doc, kPagina, {QStringLiteral("a"), QStringLiteral("b")});
        doc.pageCount();
        QList<int> pagineTabella;
        QTextBlock intestazioneTasti, collegati, secondo;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            if (b.layout()->lineCount() == 0)
                continue;
            const int pg = pagina(yRiga(doc, b, 0));
            if (b.text() == "Tasti")
                intestazioneTasti = b;
            if (b.text() == "Secondo")
                secondo = b;
            if (b.text().startsWith("F") && b.text().size() == 2)
                pagineTabella << pg;
            if (b.text() == "Argomenti collegati")
                collegati = b;
        }
        ASSERT_EQ(pagineTabella.size(), 8) << prima;
        EXPECT_EQ(pagineTabella.front(), pagineTabella.back()) << prima;
        EXPECT_EQ(pagina(yRiga(doc, intestazioneTasti, 0)), pagineTabella.front()) << prima;
        ASSERT_TRUE(collegati.isValid() && secondo.isValid());
        QTextBlock ultimo = secondo.previous();
        while (ultimo.layout()->lineCount() == 0)
            ultimo = ultimo.previous();
        const int finale = pagina(yRiga(doc, ultimo, ultimo.layout()->lineCount() - 1));
        // The topic's text reaches a fifth of the way down its last page.
        QTextBlock corpo = collegati.previous();
        while (corpo.layout()->lineCount() == 0)
            corpo = corpo.previous();
        const qreal fondoTesto = yRiga(doc, corpo, corpo.layout()->lineCount() - 1) + corpo.layout()->lineAt(0).height();
        if (finale > 0)
            EXPECT_GE(fondoTesto - finale * kPagina, kPagina * 0.2) << prima;
        spostate += finale > 0;
    }
    EXPECT_GT(spostate, 0);
}

// The PDF is read back as a reader would: the outline's entries and the links lead to the page
// of their anchor, and the contents list the pages.
TEST(ManualeInPdf, OutlineLinksAndPageNumbersLeadToTheirTopics)
{
    const HtmlManuale html = [](const QHash<QString, int> &pagine) {
        QString h = QStringLiteral("<h1><a name=\"sommario\"></a>Prova</h1><p><a href=\"#t2\">Secondo</a> %1</p>")
                        .arg(pagine.value(QStringLiteral("t2")));
        h += QStringLiteral("<div style=\"page-break-before: always\"><a name=\"t1\"></a><h2>Primo</h2>");
        for (int i = 0; i < 80; ++i)
            h += QStringLiteral("<p>Riga %1 del primo</p>").arg(i);
        h += QStringLiteral("</div><div style=\"page-break-before: always\"><a name=\"t2\"></a><h2>Secondo</h2>"
                            "<p>Vedi <a href=\"#t1\">Primo</a>.</p></div>");
        return h;
    };
    const QList<VoceSommario> sommario{{QStringLiteral("Sommario"), QStringLiteral("sommario"), {}},
                                       {QStringLiteral("Argomenti è"), QStringLiteral("t1"),
                                        {{QStringLiteral("Primo"), QStringLiteral("t1"), {}},
                                         {QStringLiteral("Secondo"), QStringLiteral("t2"), {}}}}};
    const QByteArray pdf = ManualeInPdf(html, QStringLiteral("Prova"), sommario);
    const testsupport::LetturaPdf l = testsupport::LeggiPdf(pdf);
    ASSERT_TRUE(l.errore.isEmpty()) << l.errore.toStdString();
    // Eighty paragraphs take the first topic over three pages: the second one opens page 5.
    EXPECT_EQ(l.pagine, 5);
    ASSERT_EQ(l.voci.size(), 4);
    const testsupport::VocePdf attese[] = {{"Sommario", 1, 0}, {"Argomenti è", 2, 0}, {"Primo", 2, 1}, {"Secondo", 5, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(l.voci[i].titolo, attese[i].titolo) << i;
        EXPECT_EQ(l.voci[i].pagina, attese[i].pagina) << i;
        EXPECT_EQ(l.voci[i].livello, attese[i].livello) << i;
    }
    ASSERT_EQ(l.collegamenti.size(), 2);
    EXPECT_EQ(l.collegamenti[0].pagina, 1);
    EXPECT_EQ(l.collegamenti[0].destinazione, 5);
    EXPECT_EQ(l.collegamenti[1].pagina, 5);
    EXPECT_EQ(l.collegamenti[1].destinazione, 2);
    // The contents say where the second topic is.
    QProcess testo;
    testo.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                              QStringLiteral("1"), QStringLiteral("-"), QStringLiteral("-")});
    ASSERT_TRUE(testo.waitForStarted());
    testo.write(pdf);
    testo.closeWriteChannel();
    ASSERT_TRUE(testo.waitForFinished(60000));
    EXPECT_TRUE(QString::fromUtf8(testo.readAllStandardOutput()).simplified().startsWith("Prova Secondo 5 1"));
}

// A link to an anchor the document does not hold is a fault of the manual, not a dead link.
TEST(ManualeInPdf, LinkToAMissingAnchorIsAnError)
{
    const HtmlManuale html = [](const QHash<QString, int> &) {
        return QStringLiteral("<h1><a name=\"sommario\"></a>Prova</h1><p><a href=\"#manca\">Manca</a></p>");
    };
    EXPECT_THROW(ManualeInPdf(html, QStringLiteral("Prova"), {}), std::runtime_error);
}

} // namespace
} // namespace report
