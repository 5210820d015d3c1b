/*
 * Checks the opening settings and frame values of the report kinds against literal numbers, and
 * what they produce once applied to a document. aperturaProspetto picks the settings of a kind,
 * apriProspetto applies them to a Document, and cornice turns the same settings into the frame
 * that drawPageFrame prints. The frame comes after the body because its page labels carry the
 * total number of pages. The remaining tests cover the warning about indices that are out of date:
 * which dates call for it and how the case heading prints it.
 */
#include "foundation/report/AperturaProspetto.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

// Compares whole texts and returns a copy of the first match, so the result stays valid when the
// document changes later; nullopt when the page has no such text.
std::optional<PageItem> findText(const Document &doc, int page, const QString &text)
{
    for (const PageItem &item : doc.page(page).texts())
        if (item.text == text)
            return item;
    return std::nullopt;
}

} // namespace

// The reports' table of opening settings and frame values.
TEST(AperturaProspetto, OpeningAndFrameOfEveryReport)
{
    struct Case
    {
        const char *name;
        Prospetto prospetto;
        double left, right, top, bottom; // mm
        double firstY, firstX;           // mm; -1 not set
        double size;
        TextAlign align;
        double footerCm, labelMm;
        Orientation orientation;
    };
    // The numbers are written out here and not read from the table under test, so a changed
    // setting fails until its row is changed as well.
    const Case cases[] = {
        {"summary", Prospetto::Riepilogo, 15, 15, 20, 20, 25, 15, 10, TextAlign::Left, 28.45, 190, Orientation::Portrait},
        {"concise", Prospetto::Sintetico, 10, 10, 20, 20, 25, 10, 10, TextAlign::Left, 28.5, 185, Orientation::Portrait},
        {"concise with usury", Prospetto::SinteticoConUsura, 10, 10, 20, 20, 25, 10, 10, TextAlign::Left, 28.5, 185, Orientation::Portrait},
        {"analytic", Prospetto::Analitico, 15, 15, 15, 15, 15, 15, 8, TextAlign::LeftTop, 28.5, 185, Orientation::Portrait},
        {"rate list", Prospetto::ElencoTassi, 20, 20, 20, 20, 25, -1, 12, TextAlign::Center, 28.45, 180, Orientation::Portrait},
        {"index list", Prospetto::ElencoIndici, 10, 10, 20, 20, 20, -1, 12, TextAlign::Center, 28.45, 190, Orientation::Portrait},
    };
    for (const Case &c : cases) {
        const AperturaProspetto a = aperturaProspetto(c.prospetto);
        // A new document for each case, so that a setting left by the report before cannot hide
        // one that apriProspetto does not make.
        Document doc;
        apriProspetto(doc, a);
        EXPECT_NEAR(doc.marginLeft(), twipsFromMm(c.left), 0.5) << c.name;
        EXPECT_NEAR(doc.marginRight(), twipsFromMm(c.right), 0.5) << c.name;
        EXPECT_NEAR(doc.marginTop(), twipsFromMm(c.top), 0.5) << c.name;
        EXPECT_NEAR(doc.marginBottom(), twipsFromMm(c.bottom), 0.5) << c.name;
        // Positions are compared in twips, 1440 to the inch: 25 mm is 25 / 25.4 * 1440 = 1417.3.
        // Half a twip of tolerance covers rounding to whole twips and nothing more.
        EXPECT_NEAR(doc.currentY(), twipsFromMm(c.firstY), 0.5) << c.name;
        // Where no x is given, the position starts at the left margin.
        EXPECT_NEAR(doc.currentX(), twipsFromMm(c.firstX > 0 ? c.firstX : c.left), 0.5) << c.name;
        EXPECT_EQ(doc.font().name, QStringLiteral("Arial")) << c.name;
        EXPECT_EQ(doc.font().size, c.size) << c.name;
        EXPECT_EQ(doc.textAlign(), c.align) << c.name;
        EXPECT_EQ(doc.orientation(), c.orientation) << c.name;
        const PageFrame f = cornice(a, QStringLiteral("Prodotto v1.2.2"), QStringLiteral(" - "));
        // The factor 10 turns centimetres into the millimetres that twipsFromMm takes: 28.45 cm is
        // 284.5 mm, about 16129 twips.
        EXPECT_NEAR(f.footerY.twips(), twipsFromMm(c.footerCm * 10), 0.5) << c.name;
        EXPECT_EQ(f.labelRightMm, c.labelMm) << c.name;
    }
}

TEST(AperturaProspetto, LabelOfTheConciseReportEndsFiveMillimetresLeftOfTheSummarys)
{
    // Builds a whole one-page report of the given kind and measures where the printed label ends,
    // so settings, frame and layout are tested together. A missing label is reported by
    // EXPECT_TRUE and gives 0, since ASSERT_TRUE cannot be used in a lambda that returns a value.
    auto labelRight = [](Prospetto p) {
        const AperturaProspetto a = aperturaProspetto(p);
        Document doc;
        apriProspetto(doc, a);
        doc.paragraph(QStringLiteral("contenuto"));
        doc.endDoc();
        doc.drawPageFrame(cornice(a, QStringLiteral("Prodotto v1.2.2"), QStringLiteral(" - ")));
        const auto l = findText(doc, 0, QStringLiteral("Pagina 1 di 1"));
        EXPECT_TRUE(l);
        return l ? l->rect.right() : 0.0;
    };
    // The label's left edge is a whole millimetre, its width rounded: both end alike.
    EXPECT_NEAR(labelRight(Prospetto::Riepilogo) - labelRight(Prospetto::Sintetico), twipsFromMm(5), 1);
    // A single label has no second one to cancel its rounding, so it is held to half a millimetre,
    // 28.35 twips.
    EXPECT_NEAR(labelRight(Prospetto::ElencoTassi), twipsFromMm(180), 28.35);
}

TEST(AperturaProspetto, WarningWhenAnyDateIsPastTheTablesLimit)
{
    // The limit day itself still counts as covered: 30 June 2026 gives no warning and 1 July does.
    // Each of the three dates can raise the warning alone, and an invalid QDate, as in a case
    // without dates, raises none.
    const QDate limite(2026, 6, 30);
    struct Case { const char *name; QDate inizio, fine, oggi; bool avviso; };
    const Case cases[] = {
        {"all within", QDate(2020, 1, 1), QDate(2026, 6, 30), QDate(2026, 6, 30), false},
        {"only today past the limit", QDate(2020, 1, 1), QDate(2025, 1, 1), QDate(2026, 7, 1), true},
        {"end date past the limit", QDate(2020, 1, 1), QDate(2026, 7, 1), QDate(2026, 1, 1), true},
        {"start date past the limit", QDate(2026, 7, 1), QDate(2020, 1, 1), QDate(2026, 1, 1), true},
        {"empty case dates", QDate(), QDate(), QDate(2026, 1, 1), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IndiciNonAggiornati(c.inizio, c.fine, c.oggi, limite), c.avviso) << c.name;
}

TEST(AperturaProspetto, CaseHeadingWithAndWithoutTheWarning)
{
    for (bool avviso : {true, false}) {
        const AperturaProspetto a = aperturaProspetto(Prospetto::Sintetico);
        Document doc;
        apriProspetto(doc, a);
        // The heading is one text with a line break in it and is printed as one item per line,
        // which is why the expected list holds two entries for it.
        intestazioneCaso(doc, QStringLiteral("Pratica n. 12/2026\r\nCreditore: Rossi"), avviso);
        // Read before the next paragraph is printed, so that the check on "dopo" can show that the
        // following text starts exactly where the heading left the position.
        const double after = doc.currentY();
        doc.paragraph(QStringLiteral("dopo"));
        const QStringList texts = doc.pageTexts(0);
        QStringList expected{QStringLiteral("Pratica n. 12/2026"), QStringLiteral("Creditore: Rossi")};
        if (avviso)
            expected << QString::fromUtf8(kAvvisoIndiciNonAggiornati);
        // The heading closes with an empty line whether or not the warning is printed.
        expected << QString() << QStringLiteral("dopo");
        EXPECT_EQ(texts, expected) << avviso;
        if (avviso) {
            const auto nb = findText(doc, 0, QString::fromUtf8(kAvvisoIndiciNonAggiornati));
            ASSERT_TRUE(nb);
            EXPECT_TRUE(nb->font.bold);
            // 5 mm after the warning, none after the empty line.
            const auto empty = doc.page(0).texts().at(3);
            // Index 3 is that empty line: the two heading lines are 0 and 1, the warning is 2.
            EXPECT_NEAR(empty.rect.top() - nb->rect.bottom(), twipsFromMm(5), 1);
        }
        const auto dopo = findText(doc, 0, QStringLiteral("dopo"));
        ASSERT_TRUE(dopo);
        EXPECT_NEAR(dopo->rect.top(), after, 0.5);
        // Bold belongs to the warning alone; left on, it would carry over to the body of the
        // report.
        EXPECT_FALSE(doc.font().bold);
    }
}

TEST(AperturaProspetto, ConciseReportOverSeveralPagesCarriesItsFrameEverywhere)
{
    // A sample concise report: opening, case heading, a 196 mm table of 80 periods, the frame.
    const AperturaProspetto a = aperturaProspetto(Prospetto::Sintetico);
    Document doc;
    apriProspetto(doc, a);
    intestazioneCaso(doc, QStringLiteral("Pratica n. 12/2026\r\nCreditore: Rossi"), true);
    doc.setTableBorder(TableBorder::Grid);
    doc.startTable();
    // Each call adds one body row with the same format and header, and the calls between
    // startTable and endTable make a single table. The columns come to 25 + 25 + 36 + 30 + 40 + 40
    // = 196 mm, 6 mm more than the 190 mm between the 10 mm margins.
    for (int i = 1; i <= 80; ++i)
        doc.addTable(QStringLiteral("^+25mm|^25mm|>+36mm|>30mm|>40mm|>40mm"),
                     QStringLiteral("Dal|Al|Capitale|Tasso|Interessi|Totale"),
                     QStringLiteral("01-01-2020|31-01-2020|€. %1,00|2,75|€. 1,00|€. %1,00").arg(i));
    // Row 0 is the header; body rows count from 1. The setting has to come before endTable, which
    // lays the table out.
    doc.tableCell(TableCellSetting::FontBold, Cells::row(0), true);
    doc.endTable();
    doc.endDoc();
    doc.drawPageFrame(cornice(a, QStringLiteral("Prodotto v1.2.2"), QStringLiteral("Mario Rossi - Studio")));

    const int n = doc.pageCount();
    // A single page would pass the loop below without testing that header and frame are repeated.
    ASSERT_GE(n, 2);
    int rows = 0;
    for (int p = 0; p < n; ++p) {
        const QStringList texts = doc.pageTexts(p);
        EXPECT_TRUE(texts.contains(QStringLiteral("Pagina %1 di %2").arg(p + 1).arg(n))) << p + 1;
        EXPECT_TRUE(texts.contains(QStringLiteral("Prodotto v1.2.2"))) << p + 1;
        EXPECT_TRUE(texts.contains(QStringLiteral("Mario Rossi - Studio"))) << p + 1;
        // Exactly one: a page without the header fails, and so does a page that prints it twice.
        EXPECT_EQ(texts.count(QStringLiteral("Capitale")), 1) << "header on page " << p + 1;
        // Each row holds this date once, so the sum over the pages counts rows: below 80 some were
        // lost at a page change, above 80 some were printed twice.
        rows += int(texts.count(QStringLiteral("01-01-2020")));
        // Nothing of the body runs into the footer line.
        for (const PageItem &item : doc.page(p).texts())
            if (!item.text.startsWith(QStringLiteral("Pagina")) && item.text != QStringLiteral("Mario Rossi - Studio"))
                EXPECT_LE(item.rect.bottom(), doc.page(p).size.height() - doc.marginBottom() + 0.5) << item.text.toStdString();
    }
    EXPECT_EQ(rows, 80) << "every row printed once";
}
