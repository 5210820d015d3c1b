/*
 * Exercises the report engine from layout to its output files: text, tables, shapes and page
 * frames are built through Document and read back as positioned page items, RTF, PDF or a saved
 * file. Positions are compared in twips, 1440 to the inch, with millimetre values worked out by
 * hand. Many tests begin with openConcise, add content at the current position and draw the frame
 * once the number of pages is settled. A table opened with startTable is held back until endTable,
 * so settings and moves made in between still affect it. Tests that need pdftotext, LibreOffice or
 * pdftoppm are skipped where these are not installed.
 */
#include "foundation/report/Document.h"
#include "foundation/report/ExportNames.h"
#include "foundation/report/Renderer.h"
#include "foundation/report/RtfWriter.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>

using namespace report;

namespace {

// 0.5 / 25.4 * 1440 = 28.35. This is the slack for texts that the frame ends at a given
// millimetre.
constexpr double kHalfMm = 28.35; // twips

// Compares whole item texts, and a paragraph of several lines is stored as one item per line, so
// the caller has to ask for a single printed line. Where a page repeats a text, the first one is
// returned.
std::optional<PageItem> findText(const Document &doc, int page, const QString &text)
{
    for (const PageItem &item : doc.page(page).texts())
        if (item.text == text)
            return item;
    return std::nullopt;
}

// The opening the concise case report uses: A4 portrait, margins 10, 10, 20, 20 mm, y 25, x 10.
void openConcise(Document &doc)
{
    doc.setPaperSize(PaperSize::A4);
    doc.setOrientation(Orientation::Portrait);
    doc.startDoc();
    doc.setFontName(QStringLiteral("Arial"));
    doc.setFontSize(10);
    // On a sheet of 210 by 297 mm these margins let the text run from 10 to 200 mm across and down
    // to 277 mm, the limits many tests below compare with.
    doc.setMarginLeft("10mm");
    doc.setMarginRight("10mm");
    doc.setMarginTop("20mm");
    doc.setMarginBottom("20mm");
    doc.setHeaderDistance("12.5mm");
    doc.setFooterDistance("12.5mm");
    // 5 mm below the top margin, so the first page starts lower than the ones after it, which
    // begin at the margin.
    doc.setCurrentY("25mm");
    doc.setCurrentX("10mm");
    doc.setTextAlign(TextAlign::Left);
}

// Returned by value, so a test can change single fields before drawing. The footer line at 28.5 cm
// lies below the end of the body at 27.7 cm, which keeps the two apart on a portrait page.
PageFrame conciseFrame()
{
    PageFrame f;
    f.title = QStringLiteral("Prodotto v1.2.3");
    f.userLine = QStringLiteral("Mario Rossi - Studio Rossi");
    f.footerY = "28.5cm";
    f.labelRightMm = 185;
    return f;
}

} // namespace

TEST(ReportLength, ParsesTheUnitsTheBuildersWrite)
{
    struct Case { const char *name; const char *text; double twips; };
    // Millimetres become value / 25.4 * 1440, so 10 mm gives 566.929; a point is 20 twips, so 12pt
    // gives 240.
    const Case cases[] = {
        {"millimetres", "10mm", 566.929},
        {"centimetres", "0.75cm", 425.197},
        {"decimal millimetres", "12.5mm", 708.661},
        {"inches", "1in", 1440},
        {"points", "12pt", 240},
        {"bare number is twips", "567", 567},
        {"blank before the unit", "28.45 cm", 16129.13},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(Length(c.text).twips(), c.twips, 0.01) << c.name;
    // The whole unit has to match: "mm" with one more letter is refused and not read as 10 mm. A
    // text without a number is refused as well.
    EXPECT_THROW(Length("10 mmm"), std::invalid_argument);
    EXPECT_THROW(Length("dieci"), std::invalid_argument);
}

TEST(ReportFonts, ArialAndTimesAreDrawnWithTheirLiberationTwins)
{
    // The Liberation fonts have the same character widths as Arial and Times New Roman, so lines
    // break where they would with the originals.
    EXPECT_EQ(substituteFamily(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(substituteFamily(QStringLiteral("Times New Roman")),
              QStringLiteral("Liberation Serif"));
    // The installed font is really the one used, else every measurement below is off.
    EXPECT_EQ(QFontInfo(FontSpec{}.toQFont()).family(), QStringLiteral("Liberation Sans"));
}

TEST(ReportParagraph, LinesStartAtThePositionAndFollowTheFont)
{
    Document doc;
    openConcise(doc);
    doc.paragraph(QStringLiteral("SITUAZIONE CONTABILE\r\nseconda riga"));
    const auto first = findText(doc, 0, QStringLiteral("SITUAZIONE CONTABILE"));
    const auto second = findText(doc, 0, QStringLiteral("seconda riga"));
    ASSERT_TRUE(first && second);
    EXPECT_NEAR(first->rect.left(), twipsFromMm(10), 0.5);
    EXPECT_NEAR(first->rect.top(), twipsFromMm(25), 0.5);
    EXPECT_NEAR(second->rect.top() - first->rect.top(), lineHeight(doc.font()), 0.5);
    // After a paragraph x goes back to the left margin, so the next one starts there without
    // another setCurrentX.
    EXPECT_NEAR(doc.currentX(), doc.marginLeft(), 0.5);
}

TEST(ReportParagraph, AlignmentAndSpacing)
{
    Document doc;
    openConcise(doc);
    doc.setTextAlign(TextAlign::Center);
    doc.setSpaceAfter("10mm");
    doc.paragraph(QStringLiteral("TITOLO"));
    // Space after belongs to the paragraph printed while it is set, so it is cleared here to keep
    // the second paragraph from getting it too.
    doc.setSpaceAfter("0mm");
    doc.setSpaceBefore("5mm");
    doc.setTextAlign(TextAlign::Right);
    doc.paragraph(QStringLiteral("a destra"));
    const auto title = findText(doc, 0, QStringLiteral("TITOLO"));
    const auto right = findText(doc, 0, QStringLiteral("a destra"));
    ASSERT_TRUE(title && right);
    // Centred between the margins (10 mm .. 200 mm).
    EXPECT_NEAR(title->rect.center().x(), twipsFromMm(105), 1);
    EXPECT_NEAR(right->rect.right(), twipsFromMm(200), 1);
    const double lh = lineHeight(doc.font());
    // The two spaces add up and neither replaces the other: 25 mm, one line, the 10 mm after the
    // title and the 5 mm before this text.
    EXPECT_NEAR(right->rect.top(), twipsFromMm(25) + lh + twipsFromMm(10) + twipsFromMm(5), 1);
}

TEST(ReportParagraph, LongTextWrapsAtTheRightMarginAndBreaksPages)
{
    Document doc;
    openConcise(doc);
    const QString words = QStringLiteral("parola ").repeated(400);
    doc.paragraph(words);
    ASSERT_GE(doc.pageCount(), 1);
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const PageItem &t : doc.page(p).texts()) {
            // 200 mm is the 210 mm sheet less its right margin. The extra twip, here and for the
            // bottom edge, allows for rounding.
            EXPECT_LE(t.rect.right(), twipsFromMm(200) + 1);
            EXPECT_LE(t.rect.bottom(), twipsFromMm(297 - 20) + 1);
        }
    // The wrapped text has filled part of page 1; sixty single lines more run past its end, and
    // the last of them must land on page 2 without opening a third.
    for (int i = 0; i < 60; ++i)
        doc.paragraph(QStringLiteral("riga %1").arg(i));
    EXPECT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(findText(doc, 1, QStringLiteral("riga 59")));
}

TEST(ReportFrame, EveryPageCarriesTitleUserAndPageLabel)
{
    Document doc;
    openConcise(doc);
    doc.paragraph(QStringLiteral("prima"));
    doc.newPage();
    doc.paragraph(QStringLiteral("seconda"));
    doc.newPage();
    doc.paragraph(QStringLiteral("terza"));
    doc.endDoc();
    // One call draws the frame on all pages. It comes after the last page has been made, so each
    // label can name the total: "Pagina 2 di 3" on page 2.
    doc.drawPageFrame(conciseFrame());
    ASSERT_EQ(doc.pageCount(), 3);
    for (int p = 0; p < 3; ++p) {
        const QString label = QStringLiteral("Pagina %1 di 3").arg(p + 1);
        const auto l = findText(doc, p, label);
        const auto t = findText(doc, p, QStringLiteral("Prodotto v1.2.3"));
        const auto u = findText(doc, p, QStringLiteral("Mario Rossi - Studio Rossi"));
        ASSERT_TRUE(l && t && u) << label.toStdString();
        // The label ends at 185 mm within the half millimetre its rounded width allows.
        EXPECT_NEAR(l->rect.right(), twipsFromMm(185), kHalfMm);
        EXPECT_NEAR(l->rect.top(), Length("28.5cm").twips(), 0.5);
        // conciseFrame gives no height for the title; 0.75 cm is the value used when the caller
        // sets none.
        EXPECT_NEAR(t->rect.top(), Length("0.75cm").twips(), 0.5);
        EXPECT_NEAR(t->rect.left(), twipsFromMm(10), 0.5);
        EXPECT_TRUE(t->font.bold);
        EXPECT_FALSE(u->font.bold);
        EXPECT_NEAR(u->rect.top(), Length("28.5cm").twips(), 0.5);
    }
    // The title comes first in the page's text although the frame was drawn after the body.
    EXPECT_EQ(doc.pageText(0).split('\n').first(), QStringLiteral("Prodotto v1.2.3"));
}

TEST(ReportFrame, OnePageReportAndEmptyUser)
{
    Document doc;
    openConcise(doc);
    doc.paragraph(QStringLiteral("sola"));
    PageFrame f = conciseFrame();
    // A user line that holds nothing but its separator is printed as given and not dropped.
    f.userLine = QStringLiteral(" - ");
    // There is no endDoc before this: the frame can be drawn on a document that is still open, and
    // the page being written counts in the total.
    doc.drawPageFrame(f);
    EXPECT_TRUE(findText(doc, 0, QStringLiteral("Pagina 1 di 1")));
    EXPECT_TRUE(findText(doc, 0, QStringLiteral(" - ")));
}

TEST(ReportFrame, LandscapeFooterStaysOnThePage)
{
    // The landscape lists give the portrait footer line 28.45 cm; the page is 21 cm high.
    Document doc;
    doc.setOrientation(Orientation::Landscape);
    doc.startDoc();
    doc.paragraph(QStringLiteral("Euribor"));
    PageFrame f = conciseFrame();
    f.footerY = "28.45cm";
    f.labelRightMm = 277;
    doc.drawPageFrame(f);
    const auto l = findText(doc, 0, QStringLiteral("Pagina 1 di 1"));
    ASSERT_TRUE(l);
    // 1.25 cm above the bottom edge, as on the portrait page.
    EXPECT_NEAR(l->rect.top(), twipsFromMm(210 - 12.5), 1);
    EXPECT_LE(l->rect.bottom(), twipsFromMm(210));
    EXPECT_NEAR(l->rect.right(), twipsFromMm(277), kHalfMm);
}

TEST(ReportTable, ColumnsFollowTheFormatString)
{
    Document doc;
    openConcise(doc);
    doc.setTableBorder(TableBorder::TopBottom);
    doc.startTable();
    // Each column is a sign and a width: ^ centres, > aligns right, < aligns left, and | divides
    // the columns. The widths add up from the left margin, so the columns start at 10, 40, 60 and
    // 70 mm and the table ends at 170 mm.
    doc.addTable(QStringLiteral("^30mm|>20mm|^10mm|<100mm"),
                 QStringLiteral("Data|Tasso||Causale"),
                 QStringLiteral("01-01-2009|3,000||Legge\r\nseconda riga"));
    // The height is a lower bound: the body row has two lines in its last cell and grows past 5 mm
    // to hold them.
    doc.tableCell(TableCellSetting::RowHeight, Cells::all(), QStringLiteral("5mm"));
    doc.endTable();
    const auto data = findText(doc, 0, QStringLiteral("01-01-2009"));
    const auto tasso = findText(doc, 0, QStringLiteral("3,000"));
    const auto causale = findText(doc, 0, QStringLiteral("Legge"));
    const auto seconda = findText(doc, 0, QStringLiteral("seconda riga"));
    const auto header = findText(doc, 0, QStringLiteral("Data"));
    ASSERT_TRUE(data && tasso && causale && seconda && header);
    EXPECT_NEAR(data->rect.center().x(), twipsFromMm(10 + 15), 1);         // centred in 10..40
    // The 40 twips in the checks below are the gap between a cell's edge and its text:
    // right-aligned text ends 40 before the 60 mm edge, left-aligned text starts 40 after the 70
    // mm edge. Centred text does not depend on it.
    EXPECT_NEAR(tasso->rect.right(), twipsFromMm(60) - 40, 1);            // right in 40..60
    EXPECT_NEAR(causale->rect.left(), twipsFromMm(70) + 40, 1);           // left in 70..170
    EXPECT_GT(data->rect.top(), header->rect.top());
    EXPECT_NEAR(seconda->rect.top() - causale->rect.top(), lineHeight(doc.font()), 0.5);
    EXPECT_GT(doc.currentY(), twipsFromMm(25 + 10)); // two rows of at least 5 mm
}

TEST(ReportTable, WiderThanTheTextAreaIsKeptWhole)
{
    struct Case { const char *name; double widthMm; double expectedLeftMm; };
    const Case cases[] = {
        // The concise report with usury: 196 mm on a 190 mm text width runs into the margin.
        {"into the right margin", 196, 10},
        // Wider than the paper's room from the margin: moved left, never shrunk.
        {"moved left to stay on the paper", 205, 5},
    };
    for (const Case &c : cases) {
        Document doc;
        openConcise(doc);
        // The second column is 50 mm and the first takes the rest: 196 mm becomes 146 + 50.
        const QString format = QStringLiteral(">%1mm|>%2mm").arg(c.widthMm - 50).arg(50);
        // addTable without startTable prints a complete table at once, so its texts can be looked
        // up straight away. The null header text gives it no header row.
        doc.addTable(format, QString(), QStringLiteral("a|fine"));
        const auto a = findText(doc, 0, QStringLiteral("a"));
        const auto fine = findText(doc, 0, QStringLiteral("fine"));
        ASSERT_TRUE(a && fine) << c.name;
        // The table stays at the 10 mm margin as long as it ends on the paper: 10 + 196 = 206 is
        // within 210 mm. 10 + 205 = 215 is not, so the table moves 5 mm to the left and ends at
        // the paper's edge.
        EXPECT_NEAR(fine->rect.right(), twipsFromMm(c.expectedLeftMm + c.widthMm) - 40, 1)
            << c.name;
        EXPECT_NEAR(a->rect.right(), twipsFromMm(c.expectedLeftMm + c.widthMm - 50) - 40, 1)
            << c.name;
    }
}

TEST(ReportTable, LongTableContinuesOnNewPagesWithWholeRows)
{
    Document doc;
    openConcise(doc);
    doc.setTableBorder(TableBorder::Grid);
    doc.startTable();
    // 120 rows of at least 5 mm make 600 mm. A page has 257 mm between its margins, so the table
    // cannot take fewer than three pages.
    for (int i = 1; i <= 120; ++i)
        doc.addTable(QStringLiteral("<30mm|>30mm"), QStringLiteral("Anno|Valore"),
                     QStringLiteral("%1|riga").arg(i));
    doc.tableCell(TableCellSetting::RowHeight, Cells::all(), QStringLiteral("5mm"));
    doc.endTable();
    doc.drawPageFrame(conciseFrame());
    ASSERT_GE(doc.pageCount(), 3);
    for (int p = 0; p < doc.pageCount(); ++p) {
        EXPECT_TRUE(findText(doc, p, QStringLiteral("Anno"))) << "header on page " << p + 1;
        for (const PageItem &item : doc.page(p).items)
            if (item.kind == PageItem::Kind::Box)
                EXPECT_LE(item.rect.bottom(), twipsFromMm(277) + 0.5) << "page " << p + 1;
        EXPECT_TRUE(findText(doc, p,
                             QStringLiteral("Pagina %1 di %2").arg(p + 1).arg(doc.pageCount())));
    }
    // Each body row prints "riga" once, so the sum shows that page changes neither lost a row nor
    // repeated one.
    int rows = 0;
    for (int p = 0; p < doc.pageCount(); ++p)
        rows += int(doc.pageTexts(p).count(QStringLiteral("riga")));
    EXPECT_EQ(rows, 120);
}

TEST(ReportTable, CellSettingsByRowCellAndRange)
{
    Document doc;
    openConcise(doc);
    doc.setFontSize(6);
    doc.setTableBorder(TableBorder::Grid);
    doc.startTable();
    const QString format = QStringLiteral("<+72.5mm|>+27.5mm|>+27.5mm|>+27.5mm|>+27.5mm");
    doc.addTable(format, QStringLiteral("||||"), QStringLiteral("Movimento n. 1|||EURO|LIRE"));
    doc.addTable(format, QStringLiteral("||||"),
                 QStringLiteral("A) SOMMA DOVUTA|Valuta originaria in Euro||1.000,00|1.936.270"));
    doc.addTable(format, QStringLiteral("||||"), QStringLiteral("ISTAT: --||||"));
    doc.tableCell(TableCellSetting::RowHeight, Cells::all(), QStringLiteral("4mm"));
    // A range is first row, first column, last row, last column. Body rows and columns count from
    // 1, so this is row 1, columns 2 to 5, and "Movimento n. 1" in column 1 is left alone.
    doc.tableCell(TableCellSetting::FontBold, Cells::range(1, 2, 1, 5), true);
    doc.tableCell(TableCellSetting::Align, Cells::range(1, 2, 1, 5), TextAlign::Center);
    // The cell takes over the column to its right: 27.5 + 27.5 = 55 mm, starting at 82.5 mm from
    // the paper's edge.
    doc.tableCell(TableCellSetting::ColSpan, Cells::cell(2, 2), 2);
    // A plain number is taken as a colour with red in its lowest byte; a QColor is accepted too,
    // as the next setting shows.
    doc.tableCell(TableCellSetting::ForeColor, Cells::range(2, 2, 2, 3), 255); // RGB(255, 0, 0)
    doc.tableCell(TableCellSetting::BackColor, Cells::range(2, 4, 2, 5), QColor(224, 224, 224));
    doc.tableCell(TableCellSetting::ColSpan, Cells::cell(3, 1), 5);
    // Size 8 goes to the header row alone; the body keeps the document's 6 points, which the check
    // on the "Valuta" cell confirms.
    doc.tableCell(TableCellSetting::FontSize, Cells::row(0), 8);
    doc.tableCell(TableCellSetting::Setting41, Cells::cell(3, 1), 2);
    doc.endTable();

    const auto euro = findText(doc, 0, QStringLiteral("EURO"));
    ASSERT_TRUE(euro);
    EXPECT_TRUE(euro->font.bold);
    // Centred in column 4, which starts at 10 + 72.5 + 27.5 + 27.5 mm.
    EXPECT_NEAR(euro->rect.center().x(), twipsFromMm(137.5 + 13.75), 1);
    const auto valuta = findText(doc, 0, QStringLiteral("Valuta originaria in Euro"));
    ASSERT_TRUE(valuta);
    EXPECT_EQ(valuta->color, QColor(255, 0, 0));
    EXPECT_EQ(valuta->font.size, 6);
    // Two boxes are expected, columns 4 and 5 of row 2: the fill must stop at the range and not
    // spread over the row.
    int greyBoxes = 0;
    for (const PageItem &item : doc.page(0).items)
        if (item.kind == PageItem::Kind::Box && item.fill == QColor(224, 224, 224)) {
            ++greyBoxes;
            EXPECT_NEAR(item.rect.height(), twipsFromMm(4), 0.5);
        }
    EXPECT_EQ(greyBoxes, 2);
    // The spanned cell 2 of row 2 is one box of 55 mm.
    bool spanned = false;
    for (const PageItem &item : doc.page(0).items)
        if (item.kind == PageItem::Kind::Box &&
            std::abs(item.rect.left() - twipsFromMm(10 + 72.5)) < 1 &&
            std::abs(item.rect.width() - twipsFromMm(55)) < 1)
            spanned = true;
    EXPECT_TRUE(spanned);
}

TEST(ReportTable, BadSettingValuesAreRefusedWhereGiven)
{
    Document doc;
    doc.startDoc();
    doc.startTable();
    doc.addTable(QStringLiteral("<30mm"), QString(), QStringLiteral("x"));
    // A value that cannot be used throws from tableCell itself, so the error points at the
    // builder's line and does not wait for endTable. The table stays open and can be ended
    // normally.
    EXPECT_THROW(doc.tableCell(TableCellSetting::Align, Cells::all(), 9), std::invalid_argument);
    EXPECT_THROW(doc.tableCell(TableCellSetting::RowHeight, Cells::all(), QStringLiteral("alto")),
                 std::invalid_argument);
    doc.endTable();
    // The column format is read during the call as well, so a width that is no number throws here.
    EXPECT_THROW(doc.addTable(QStringLiteral("<trenta"), QString(), QStringLiteral("x")),
                 std::invalid_argument);
}

TEST(ReportTable, NoBodyRowsPrintsNothing)
{
    Document doc;
    openConcise(doc);
    // A table without rows must leave no border behind and must not move the position, or the text
    // after it would start lower for no visible reason.
    const double y = doc.currentY();
    doc.startTable();
    doc.endTable();
    EXPECT_TRUE(doc.page(0).items.isEmpty());
    EXPECT_EQ(doc.currentY(), y);
}

TEST(ReportShapes, TextBoxesRectanglesLinesAndTextWidth)
{
    Document doc;
    doc.startDoc();
    doc.setFontSize(12);
    doc.setPenStyle(PenStyle::Thin);
    doc.setBrushStyle(BrushStyle::Transparent);
    doc.setTextAlign(TextAlign::CenterMiddle);
    // The four lengths are left, top, width and height, so the centre is at 170 + 30 / 2 = 185 mm
    // and 35 + 5 / 2 = 37.5 mm. drawRectangle differs: it takes two opposite corners.
    doc.drawTextBox(QStringLiteral("Coefficiente"), "170mm", "35mm", "30mm", "5mm", true, true,
                    true);
    doc.drawRectangle("10mm", "30mm", "90mm", "40mm");
    doc.drawLine("15mm", "100mm", "195mm", "100mm");
    const auto box = findText(doc, 0, QStringLiteral("Coefficiente"));
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->rect.center().x(), twipsFromMm(185), 1);
    EXPECT_NEAR(box->rect.center().y(), twipsFromMm(37.5), 1);
    EXPECT_NEAR(doc.textWidth(QStringLiteral("Coefficiente")), box->rect.width(), 0.01);
    // Adding a comparison adds 0 or 1. The outline of the text box and the rectangle make two
    // boxes.
    int boxes = 0, lines = 0;
    for (const PageItem &item : doc.page(0).items) {
        boxes += item.kind == PageItem::Kind::Box;
        lines += item.kind == PageItem::Kind::Line;
        if (item.kind == PageItem::Kind::Box)
            EXPECT_FALSE(item.fill.isValid()); // transparent brush
    }
    EXPECT_EQ(boxes, 2);
    EXPECT_EQ(lines, 1);
    // Width of a text in twips: 10-point "Pagina 1 di 3" in Arial is about 17 mm.
    Document d2;
    d2.setFontSize(10);
    // The range is a wide one, 17 to 25 mm, enough to catch a width given in another unit. The
    // second document has not been started: measuring needs a font but no page.
    EXPECT_NEAR(mmFromTwips(d2.textWidth(QStringLiteral("Pagina 1 di 3"))), 21.0, 4.0);
}

TEST(ReportShapes, NewPageThenPositionPlacesTheNextTable)
{
    // The analytic report: a new page and y = 50 mm between the rows and the end of a table.
    Document doc;
    openConcise(doc);
    doc.startTable();
    doc.addTable(QStringLiteral("<50mm"), QString(), QStringLiteral("blocco 3"));
    doc.newPage();
    doc.setCurrentY("50mm");
    // The row was added while page 1 was current, but the table is printed from here, at the
    // position reached by now: page 2, 50 mm down. The 20 twips in the check below are the room
    // above the text inside a cell.
    doc.endTable();
    ASSERT_EQ(doc.pageCount(), 2);
    const auto b = findText(doc, 1, QStringLiteral("blocco 3"));
    ASSERT_TRUE(b);
    EXPECT_NEAR(b->rect.top(), twipsFromMm(50) + 20, 0.5);
}

TEST(ReportOverlay, RefusesPagesOutsideTheDocument)
{
    Document doc;
    doc.startDoc();
    doc.endDoc();
    // Overlay pages count from 1. This document has one page, so both 2 and 0 lie outside it.
    EXPECT_THROW(doc.startOverlay(2), std::out_of_range);
    EXPECT_THROW(doc.startOverlay(0), std::out_of_range);
}

TEST(ReportPdf, StartsWithPdfAndHasOnePagePerDocumentPage)
{
    testsupport::TempFolder folder;
    Document doc;
    openConcise(doc);
    doc.paragraph(QStringLiteral("Capitale rivalutato: €. 1.000,00 città"));
    doc.newPage();
    doc.paragraph(QStringLiteral("seconda pagina"));
    doc.newPage();
    doc.paragraph(QStringLiteral("terza pagina"));
    doc.drawPageFrame(conciseFrame());
    const QString path = folder.file(QStringLiteral("prova.pdf"));
    QString error;
    ASSERT_TRUE(writePdf(doc, path, &error)) << error.toStdString();
    const QByteArray pdf = testsupport::readFile(path);
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // The PDF's page tree is marked "/Type /Pages", so each pattern includes the character after
    // the word: a newline, a blank, a slash or an angle bracket. Counting "/Type /Page" alone
    // would count the tree as a page too.
    const auto pages = pdf.count(QByteArrayLiteral("/Type /Page\n")) +
                       pdf.count(QByteArrayLiteral("/Type /Page ")) +
                       pdf.count(QByteArrayLiteral("/Type /Page/")) +
                       pdf.count(QByteArrayLiteral("/Type /Page>"));
    EXPECT_EQ(pages, 3);
}

TEST(ReportPdf, TextReadsBackWithPdftotext)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext not installed: text of the PDF not checked";
    testsupport::TempFolder folder;
    Document doc;
    openConcise(doc);
    doc.paragraph(QStringLiteral("Capitale rivalutato: €. 1.000,00 città"));
    // Two pages are left without body text, so "Pagina 3 di 3" in the PDF also shows that the
    // frame reaches a page with nothing else on it.
    doc.newPage();
    doc.newPage();
    doc.drawPageFrame(conciseFrame());
    const QString path = folder.file(QStringLiteral("prova.pdf"));
    ASSERT_TRUE(writePdf(doc, path));
    QProcess proc;
    // The dash makes pdftotext write to standard output, which is read as UTF-8 so that accents
    // and the euro sign can be compared.
    proc.start(pdftotext, {path, QStringLiteral("-")});
    ASSERT_TRUE(proc.waitForFinished(30000));
    const QString text = QString::fromUtf8(proc.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("Pagina 3 di 3")));
    EXPECT_TRUE(text.contains(QStringLiteral("città")));
    EXPECT_TRUE(text.contains(QStringLiteral("€. 1.000,00")));
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    // pdfinfo is distributed together with pdftotext, so once the first has been found a missing
    // second is a failure and no reason to skip.
    ASSERT_FALSE(pdfinfo.isEmpty());
    proc.start(pdfinfo, {path});
    ASSERT_TRUE(proc.waitForFinished(30000));
    const QString info = QString::fromUtf8(proc.readAllStandardOutput());
    // The word boundary after the 3 keeps a count such as 30 from passing.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\b")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
    // The file says what it is and who made it.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+prova\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Creator:\\s+Prodotto v1\\.2\\.3\\n")))) << info.toStdString();
    // The first file was written without these two texts: its title came from the file name
    // without its ending and its creator from the title of the frame. Given here, they take the
    // place of both.
    ASSERT_TRUE(writePdf(doc, path, nullptr, {QStringLiteral("Stampa del riepilogo"), QStringLiteral("Velsor Interessi v1.2.2")}));
    proc.start(pdfinfo, {path});
    ASSERT_TRUE(proc.waitForFinished(30000));
    const QString info2 = QString::fromUtf8(proc.readAllStandardOutput());
    EXPECT_TRUE(info2.contains(QRegularExpression(QStringLiteral("Title:\\s+Stampa del riepilogo\\n"))))
        << info2.toStdString();
    EXPECT_TRUE(info2.contains(QRegularExpression(QStringLiteral("Creator:\\s+Velsor Interessi v1\\.2\\.2\\n"))))
        << info2.toStdString();
}

TEST(ReportPdf, UnwritablePathIsReported)
{
    Document doc;
    doc.startDoc();
    doc.paragraph(QStringLiteral("x"));
    QString error;
    // The folder does not exist, so no file can be created. The failure comes back as false with a
    // text and not as an exception.
    EXPECT_FALSE(writePdf(doc, QStringLiteral("/nonexistent-folder/x.pdf"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(ReportFiles, AFullDiskIsAFailureAndLeavesTheEarlierFileWhole)
{
    // Each form of the document, written once, then again onto a disk with no room left.
    testsupport::TempFolder folder;
    Document doc;
    openConcise(doc);
    // 200 lines make each form larger than the limit of 2048 bytes, which the size check at the
    // end confirms. A smaller file would be written whole and would not meet the limit at all.
    for (int i = 0; i < 200; ++i)
        doc.paragraph(QStringLiteral("Riga %1 del prospetto, abbastanza lunga da riempire il disco").arg(i));
    doc.drawPageFrame(conciseFrame());
    struct Form
    {
        const char *name;
        std::function<bool(const QString &, QString *)> write;
    };
    const Form forms[] = {
        {"pdf", [&](const QString &p, QString *e) { return writePdf(doc, p, e); }},
        {"rtf", [&](const QString &p, QString *e) { return writeRtf(doc, p, e); }},
        {"saved document", [&](const QString &p, QString *e) { return doc.save(p, e); }},
    };
    for (const Form &f : forms) {
        const QString path = folder.file(QString::fromUtf8(f.name));
        testsupport::writeFile(path, "prima versione");
        {
            // The limit ends with this block, so the second write further down goes through.
            testsupport::FileSizeLimit disk(2048);
            QString error;
            EXPECT_FALSE(f.write(path, &error)) << f.name;
            // The full disk is imitated by a limit on file size, hence a text about a file that is
            // too large.
            EXPECT_EQ(error, QStringLiteral("file troppo grande")) << f.name;
        }
        // The old content has to survive, so a writer must not empty or replace the target before
        // the new data is complete.
        EXPECT_EQ(testsupport::readFile(path), "prima versione") << f.name;
        QString error;
        ASSERT_TRUE(f.write(path, &error)) << f.name << error.toStdString();
        EXPECT_GT(QFileInfo(path).size(), 2048) << f.name;
        // Octal 0600: the owner can read and write, and no one else has access.
        EXPECT_EQ(testsupport::permissionBits(path), 0600) << f.name;
    }
}

TEST(ReportRtf, EscapesItalianCharactersAsCodePage1252)
{
    struct Case { const char *name; QString text; QByteArray rtf; };
    const Case cases[] = {
        {"grave accents", QStringLiteral("città è già più però"),
         "citt\\'e0 \\'e8 gi\\'e0 pi\\'f9 per\\'f2"},
        {"capital with accent", QStringLiteral("È"), "\\'c8"},
        {"euro sign is 0x80", QStringLiteral("€. 516,46"), "\\'80. 516,46"},
        {"degree sign", QStringLiteral("1° gennaio"), "1\\'b0 gennaio"},
        {"RTF specials", QStringLiteral("a\\b{c}"), "a\\\\b\\{c\\}"},
        {"line break", QStringLiteral("dal\r\nal"), "dal\\line al"},
        {"outside 1252", QStringLiteral("\u0394"), "\\u916?"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(rtfEscape(c.text), c.rtf) << c.name;
}

TEST(ReportRtf, HoldsTextsTablesAndThePageFrame)
{
    testsupport::TempFolder folder;
    Document doc;
    openConcise(doc);
    doc.setFontBold(true);
    doc.paragraph(QStringLiteral("N.B.: Indici ISTAT e tassi non aggiornati alla data del conteggio"));
    doc.setFontBold(false);
    doc.setTableBorder(TableBorder::Grid);
    doc.startTable();
    doc.addTable(QStringLiteral(">+7.5mm|<+35mm"), QStringLiteral("N.|Causale"),
                 QStringLiteral("1|Il capitale si è azzerato"));
    doc.tableCell(TableCellSetting::BackColor, Cells::cell(1, 2), QColor(192, 192, 192));
    doc.endTable();
    doc.newPage();
    doc.paragraph(QStringLiteral("seconda"));
    doc.drawPageFrame(conciseFrame());
    const QString path = folder.file(QStringLiteral("prova.rtf"));
    QString error;
    ASSERT_TRUE(writeRtf(doc, path, &error)) << error.toStdString();
    const QByteArray rtf = testsupport::readFile(path);
    // \ansicpg1252 names the code page by which a reader decodes the \' bytes; with another one
    // the accented letters would come out as different characters.
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    EXPECT_TRUE(rtf.contains("\\b N.B.: Indici ISTAT"));
    EXPECT_TRUE(rtf.contains("Il capitale si \\'e8 azzerato\\cell"));
    EXPECT_TRUE(rtf.contains("\\cellx"));
    EXPECT_TRUE(rtf.contains("\\clcbpat"));
    EXPECT_TRUE(rtf.contains("\\red192\\green192\\blue192"));
    EXPECT_TRUE(rtf.contains("\\pagebb"));
    EXPECT_TRUE(rtf.contains("{\\header"));
    EXPECT_TRUE(rtf.contains("Prodotto v1.2.3"));
    EXPECT_TRUE(rtf.contains("Mario Rossi - Studio Rossi"));
    // NUMPAGES is a field that the reader works out, so the total stays right when its own line
    // breaks lead to another number of pages.
    EXPECT_TRUE(rtf.contains("{\\field{\\*\\fldinst NUMPAGES}"));
    // The sheet and margins in twips: 210 mm is 11906, 297 mm is 16838 and 10 mm is 567.
    EXPECT_TRUE(rtf.contains("\\paperw11906\\paperh16838\\margl567\\margr567"));
    // Braces balance outside escapes, so a reader sees one well-formed group.
    int depth = 0;
    for (int i = 0; i < rtf.size(); ++i) {
        // A backslash takes the next character with it, so escaped braces, \{ and \}, are passed
        // over and do not count as groups.
        if (rtf[i] == '\\') { ++i; continue; }
        if (rtf[i] == '{') ++depth;
        if (rtf[i] == '}') { --depth; ASSERT_GE(depth, 0); }
    }
    EXPECT_EQ(depth, 0);
    // Where char is signed, bytes from 0x80 up are negative and would pass the comparison, hence
    // the cast.
    for (char ch : rtf)
        ASSERT_LT(static_cast<unsigned char>(ch), 0x80) << "RTF must be 7-bit";
}

TEST(ReportExportNames, PrefixAndTimeWithoutSeparators)
{
    struct Case { const char *name; QString prefix; QDateTime when; QString expected; };
    // After the prefix come day, month, year, hour and minute with nothing between them: 3 March
    // 2009 at 14:05 gives 030320091405. Hours run from 00 to 23, and the prefix brings its own
    // blank at the end.
    const Case cases[] = {
        {"afternoon", QStringLiteral("Riepilogo "), QDateTime(QDate(2009, 3, 3), QTime(14, 5)),
         QStringLiteral("Riepilogo 030320091405")},
        {"midnight hour is 00", QStringLiteral("Tassi "), QDateTime(QDate(2024, 12, 31), QTime(0, 9)),
         QStringLiteral("Tassi 311220240009")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(nomeFileSuggerito(c.prefix, c.when), c.expected) << c.name;
    EXPECT_EQ(cartellaEsportati(QStringLiteral("/home/u/dati")),
              QStringLiteral("/home/u/dati/Prospetti/Esportati"));
}

TEST(ReportDocumentFile, SavedDocumentLoadsBackWithoutItsBuilder)
{
    testsupport::TempFolder folder;
    Document doc;
    openConcise(doc);
    doc.paragraph(QStringLiteral("Il capitale si è azzerato"));
    doc.addTable(QStringLiteral("<50mm|>30mm"), QStringLiteral("Voce|Importo"),
                 QStringLiteral("Interessi|€. 10,00"));
    doc.newPage();
    doc.paragraph(QStringLiteral("seconda"));
    doc.drawPageFrame(conciseFrame());
    const QString path = folder.file(QStringLiteral("Temp.rmf"));
    ASSERT_TRUE(doc.save(path));

    // A second document that nothing was built in, so what is compared can come from nowhere but
    // the file.
    Document back;
    ASSERT_TRUE(back.load(path));
    ASSERT_EQ(back.pageCount(), 2);
    for (int p = 0; p < 2; ++p)
        EXPECT_EQ(back.pageText(p), doc.pageText(p));
    // Equal RTF asks more than equal page texts: it depends on fonts, tables, margins and the
    // frame as well.
    EXPECT_EQ(toRtf(back), toRtf(doc));

    // Loaded into a document that already has content, so that the test shows the file is judged
    // before the old pages are given up.
    testsupport::writeFile(folder.file(QStringLiteral("altro.rmf")), "non un prospetto");
    QString error;
    EXPECT_FALSE(back.load(folder.file(QStringLiteral("altro.rmf")), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(back.pageCount(), 2) << "a failed load keeps the document";
}

TEST(ReportTable, HeaderNeverStaysAloneAtTheFootOfAPage)
{
    Document doc;
    openConcise(doc);
    // Outside startTable each call is a table with a header of its own, so headers meet the foot
    // of a page again and again and one left behind would show.
    for (int i = 0; i < 150; ++i)
        doc.addTable(QStringLiteral("<60mm|>40mm"), QStringLiteral("Voce|Importo"),
                     QStringLiteral("Riga %1|1,00").arg(i));
    ASSERT_GT(doc.pageCount(), 1);
    for (int p = 0; p < doc.pageCount(); ++p) {
        const QStringList texts = doc.pageTexts(p);
        // "Importo" is the header's second cell. It would be the last text of the page if the body
        // row under it had gone to the next one.
        EXPECT_NE(texts.last(), QStringLiteral("Importo")) << "page " << p + 1;
    }
}

TEST(ReportRtf, OnePageBreakForEveryNewPage)
{
    // The index list's pattern: a table, a new page with a heading and boxes, a page of boxes only.
    Document doc;
    openConcise(doc);
    doc.addTable(QStringLiteral(">14mm|>14mm"), QStringLiteral("Anno|GEN"),
                 QStringLiteral("2009|100,00"));
    doc.newPage();
    doc.text(QStringLiteral("Coefficienti correttivi di raccordo"));
    doc.drawTextBox(QStringLiteral("il"), "10mm", "35mm", "40mm", "5mm");
    doc.newPage();
    doc.drawTextBox(QStringLiteral("e il"), "50mm", "35mm", "40mm", "5mm");
    doc.newPage();
    doc.addTable(QStringLiteral("<30mm"), QString(), QStringLiteral("dopo"));
    doc.drawPageFrame(conciseFrame());
    ASSERT_EQ(doc.pageCount(), 4);
    const QByteArray rtf = toRtf(doc);
    // Four pages need three breaks, also before page 3, which has no paragraph or table to carry
    // one, just a box.
    EXPECT_EQ(rtf.count("\\pagebb"), 3) << rtf.toStdString();
    // The break is a property of the paragraph that starts the page; a separate \page in addition
    // would break twice.
    EXPECT_FALSE(rtf.contains("\\page\\"));
    // Each page's boxes are anchored before the next page begins.
    const auto box = rtf.indexOf("e il\\par");
    const auto lastBreak = rtf.lastIndexOf("\\pagebb");
    // The last break starts page 4, and this box belongs to page 3.
    EXPECT_LT(box, lastBreak);
    // \pvpg and \phpg measure from the edges of the page: 50 mm across is 2835 twips and 35 mm
    // down is 1984, whatever the text around the box does.
    EXPECT_TRUE(rtf.contains("\\pvpg\\phpg\\posx2835\\posy1984"));
}

TEST(ReportFrame, LabelEndingPastTheRightMarginStaysOneLine)
{
    // The frame's label ends where the report says, even beyond the right margin; wrapping it
    // at the margin split it into "Pagina 1" and "di 1".
    struct Case { const char *name; Orientation orientation; const char *rightMargin; double labelRightMm; };
    // Both labels end beyond the text area: 297 - 25 = 272 mm against 277, and 210 - 30 = 180 mm
    // against 190.
    const Case cases[] = {
        {"landscape list, label at 277 mm, right margin 25 mm", Orientation::Landscape, "25mm", 277},
        {"portrait, label at 190 mm, right margin 30 mm", Orientation::Portrait, "30mm", 190},
    };
    for (const Case &c : cases) {
        Document doc;
        doc.setOrientation(c.orientation);
        doc.startDoc();
        doc.setMarginLeft("10mm");
        doc.setMarginRight(c.rightMargin);
        doc.paragraph(QStringLiteral("contenuto"));
        PageFrame f = conciseFrame();
        f.footerY = "28.45cm";
        f.labelRightMm = c.labelRightMm;
        doc.drawPageFrame(f);
        const auto l = findText(doc, 0, QStringLiteral("Pagina 1 di 1"));
        ASSERT_TRUE(l) << c.name << ": " << doc.pageTexts(0).join('|').toStdString();
        EXPECT_NEAR(l->rect.right(), twipsFromMm(c.labelRightMm), kHalfMm) << c.name;
        // Drawing the frame must leave the caller's right margin in force, since text printed
        // later wraps at it.
        EXPECT_NEAR(doc.marginRight(), Length(c.rightMargin).twips(), 0.5) << "margin restored";
    }
}

TEST(ReportRtf, TablesKeepTheirFontAndWholeRows)
{
    Document doc;
    openConcise(doc);
    // openConcise chose Arial, but no text is printed in it, so it does not take the first place
    // in the RTF font table.
    doc.setFontName(QStringLiteral("Times New Roman"));
    doc.startTable();
    doc.addTable(QStringLiteral("<40mm|>30mm"), QStringLiteral("Voce|Importo"),
                 QStringLiteral("Interessi|€. 10,00"));
    doc.endTable();
    const QByteArray rtf = toRtf(doc);
    // Font 0 is the first one named: the table's.
    EXPECT_TRUE(rtf.contains("{\\f0\\froman\\fcharset0 Times New Roman;}")) << rtf.toStdString();
    // \fs counts half points, so size 10 is written as \fs20.
    EXPECT_TRUE(rtf.contains("\\intbl\\ql\\f0\\fs20 Interessi\\cell"));
    // The layout never splits a row across pages; neither may the reader.
    EXPECT_EQ(rtf.count("\\trowd"), rtf.count("\\trkeep"));
}

TEST(ReportFrame, TextAtTheRightOfTheHeaderLine)
{
    // The search-result list prints the publisher on the title line, ending at 190 mm.
    Document doc;
    doc.startDoc();
    doc.setMarginLeft("10mm");
    doc.setMarginRight("10mm");
    doc.paragraph(QStringLiteral("RISULTATO DELLA RICERCA"));
    PageFrame f = conciseFrame();
    f.footerY = "28.45cm";
    f.labelRightMm = 190;
    f.titleRight = QStringLiteral("Editore S.p.A.");
    doc.drawPageFrame(f);
    const auto r = findText(doc, 0, f.titleRight);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->font.bold);
    EXPECT_NEAR(r->rect.top(), Length("0.75cm").twips(), 0.5);
    EXPECT_NEAR(r->rect.right(), twipsFromMm(190), kHalfMm);
    // In the RTF both texts stand in one header paragraph with a tab between them, so they share a
    // line there too.
    EXPECT_TRUE(toRtf(doc).contains("Prodotto v1.2.3\\tab Editore S.p.A.\\par}"));

    // Without it the header line holds the title alone.
    Document plain;
    plain.startDoc();
    plain.paragraph(QStringLiteral("x"));
    plain.drawPageFrame(conciseFrame());
    EXPECT_EQ(plain.pageTexts(0).size(), 4); // content, title, user line, label
}

TEST(ReportRtf, FilledTextBoxKeepsItsColourAndOutline)
{
    testsupport::TempFolder folder;
    Document doc;
    openConcise(doc);
    doc.setBrushColor(QColor(192, 224, 255));
    doc.drawTextBox(QStringLiteral("pieno"), "10mm", "30mm", "40mm", "6mm", true, true, true);
    // Without the three flags the box is text alone: it gets neither fill nor outline although a
    // brush colour and a pen are set.
    doc.drawTextBox(QStringLiteral("vuoto"), "60mm", "30mm", "40mm", "6mm");
    // Without a pen the outline goes, while the fill, which comes from the brush, must stay.
    doc.setPenStyle(PenStyle::None);
    doc.drawTextBox(QStringLiteral("senza bordo"), "110mm", "30mm", "40mm", "6mm", true, true, true);
    const QByteArray rtf = toRtf(doc);
    // Cuts out the control words of one box, from the last \pvpg before its text up to the text. A
    // fill or outline found there cannot belong to a neighbouring box.
    const auto frame = [&rtf](const char *text) {
        const auto end = rtf.indexOf(QByteArray(text) + "\\par");
        return rtf.mid(rtf.lastIndexOf("\\pvpg", end), end - rtf.lastIndexOf("\\pvpg", end));
    };
    EXPECT_TRUE(rtf.contains("\\red192\\green224\\blue255"));
    EXPECT_TRUE(frame("pieno").contains("\\cbpat"));
    EXPECT_TRUE(frame("pieno").contains("\\box\\brdrs"));
    EXPECT_FALSE(frame("vuoto").contains("\\cbpat"));
    EXPECT_FALSE(frame("vuoto").contains("\\box"));
    EXPECT_TRUE(frame("senza bordo").contains("\\cbpat"));
    EXPECT_FALSE(frame("senza bordo").contains("\\box"));

    // The saved document keeps them.
    const QString path = folder.file(QStringLiteral("Temp.rmf"));
    ASSERT_TRUE(doc.save(path));
    Document back;
    ASSERT_TRUE(back.load(path));
    EXPECT_EQ(toRtf(back), rtf);
}

// A totals band and its closing lines: kept on one page, moved whole when they would run over.
TEST(ReportKeepTogether, BlockThatWouldRunOverStartsOnANewPage)
{
    const auto band = [](Document &doc) {
        // 5 mm of space and three rows of 8 mm make 29 mm, and the empty line and the closing line
        // come on top.
        doc.keepTogether([&] {
            doc.setSpaceBefore("5mm");
            doc.paragraph(QString());
            // The space is set and cleared inside the block, so the gap moves with it and the
            // lines that follow do not get it as well.
            doc.setSpaceBefore("0mm");
            doc.startTable();
            for (int r = 1; r <= 3; ++r)
                doc.addTable(QStringLiteral("<40mm|>30mm"), QStringLiteral("|"),
                             QStringLiteral("TOTALI %1|€. 10,00").arg(r));
            doc.tableCell(TableCellSetting::RowHeight, Cells::all(), QStringLiteral("8mm"));
            doc.endTable();
            doc.paragraph(QStringLiteral("Il saldo complessivo"));
        });
    };
    struct Case {
        const char *what;
        double startMm;  // where the block starts on page 1
        int pageOfBand;  // 1-based
        int pages;
    };
    // 297 mm less the 20 mm margin: the page ends at 277 mm; the block is about 35 mm tall.
    const QList<Case> cases{
        {"fits where it is", 200, 1, 1},
        {"would cross the foot of the page", 260, 2, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Document doc;
        openConcise(doc);
        // The line printed before the block takes up most of these 5 mm, so the block itself
        // begins close to startMm.
        doc.setCurrentY(Length::fromMm(c.startMm - 5));
        doc.paragraph(QStringLiteral("riga prima"));
        band(doc);
        doc.endDoc();
        ASSERT_EQ(doc.pageCount(), c.pages);
        for (const QString &text : {QStringLiteral("TOTALI 1"), QStringLiteral("TOTALI 3"), QStringLiteral("Il saldo complessivo")})
            EXPECT_TRUE(findText(doc, c.pageOfBand - 1, text)) << text.toStdString();
        EXPECT_TRUE(findText(doc, 0, QStringLiteral("riga prima")));
        // The move is the layout's: the RTF asks no page break of its own for it.
        EXPECT_FALSE(toRtf(doc).contains("\\pagebb"));
    }
}

TEST(ReportKeepTogether, BlockTallerThanAPageRunsOnFromTheTopOnce)
{
    Document doc;
    openConcise(doc);
    doc.paragraph(QStringLiteral("prima"));
    doc.keepTogether([&] {
        doc.startTable();
        // 40 rows of 10 mm are 400 mm, more than the 257 mm of one page and less than the 514 mm
        // of two. Started at the top of page 2, the table therefore ends on page 3.
        for (int r = 1; r <= 40; ++r)
            doc.addTable(QStringLiteral("<40mm"), QStringLiteral(""), QStringLiteral("riga %1").arg(r));
        doc.tableCell(TableCellSetting::RowHeight, Cells::all(), QStringLiteral("10mm"));
        doc.endTable();
    });
    doc.endDoc();
    // Moved once to a fresh page, then run on: no empty page, no endless retry.
    EXPECT_TRUE(findText(doc, 0, QStringLiteral("prima")));
    EXPECT_TRUE(findText(doc, 1, QStringLiteral("riga 1")));
    EXPECT_TRUE(findText(doc, doc.pageCount() - 1, QStringLiteral("riga 40")));
    EXPECT_EQ(doc.pageCount(), 3);
}

TEST(ReportRtf, KeptBlocksAndSpaceAfterReachTheReader)
{
    Document doc;
    openConcise(doc);
    doc.setSpaceAfter("5mm");
    doc.paragraph(QStringLiteral("intestazione"));
    doc.setSpaceAfter("0mm");
    doc.paragraph(QStringLiteral("subito sotto"));
    doc.keepTogether([&] {
        doc.startTable();
        doc.addTable(QStringLiteral("<40mm|>30mm"), QStringLiteral("|"), QStringLiteral("TOTALI|1"));
        doc.addTable(QStringLiteral("<40mm|>30mm"), QStringLiteral("|"), QStringLiteral("|2"));
        doc.endTable();
        doc.paragraph(QStringLiteral("Il saldo"));
        doc.paragraph(QStringLiteral("in lettere"));
    });
    doc.paragraph(QStringLiteral("dopo"));
    doc.endDoc();
    const QByteArray rtf = toRtf(doc);
    // 5 mm after the heading: 283 twips, written on the paragraph, not lost.
    EXPECT_TRUE(rtf.contains("\\sa283\\f0\\fs20 intestazione\\par")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\ql\\f0\\fs20 subito sotto\\par"));
    // Both rows keep with what follows; the lines of the statement keep together.
    EXPECT_EQ(rtf.count("\\trkeepfollow"), 2);
    // A reader lays the text out anew, so the block needs control words of its own: \trkeepfollow
    // and \keepn tie a row or paragraph to what comes next, and \keep stops a paragraph from being
    // split. The last line ends the chain with \keep alone, and "dopo", outside the block, has
    // neither.
    EXPECT_TRUE(rtf.contains("\\intbl\\keepn\\ql\\f0\\fs20 TOTALI\\cell"));
    EXPECT_TRUE(rtf.contains("\\ql\\keep\\keepn\\f0\\fs20 Il saldo\\par"));
    EXPECT_TRUE(rtf.contains("\\ql\\keep\\f0\\fs20 in lettere\\par")) << "the last line keeps with nothing after it";
    EXPECT_TRUE(rtf.contains("\\ql\\f0\\fs20 dopo\\par"));
}

TEST(ReportWrap, WordTooLongForTheColumnBreaksAfterItsHyphen)
{
    const FontSpec font{QStringLiteral("Arial"), 8, false};
    // Wide enough for ten characters, so a cut by width alone would fall inside "soglia". The
    // break has to go back to the hyphen and give "Tasso-" and "soglia".
    const double width = QFontMetricsF(font.toQFont()).horizontalAdvance(QStringLiteral("Tasso-sogl"));
    EXPECT_EQ(wrapText(QStringLiteral("Tasso-soglia"), font, width), (QStringList{"Tasso-", "soglia"}));
    // Without a hyphen the word is cut where it stops fitting.
    EXPECT_EQ(wrapText(QStringLiteral("Tassosoglia"), font, width).size(), 2);
}

namespace {

// A line wrapped the plain way: each candidate measured anew, character by character from the
// left (a text with a character past the measured ones as a whole).
QStringList wrapMeasuringEachCandidate(const QString &line, const FontSpec &font, double width)
{
    const QFontMetricsF fm(font.toQFont());
    // Each call walks through the whole text again. That is the repeated work a running width
    // avoids, and it makes this version simple enough to serve as the reference.
    const auto w = [&fm](const QString &t) {
        double sum = 0;
        for (const QChar c : t) {
            // The euro sign, U+20AC, lies below this bound. The sum sign in one of the sample
            // words, U+2211, lies above it and sends the whole text to a single measurement.
            if (c.unicode() >= 0x2200)
                return fm.horizontalAdvance(t);
            sum += fm.horizontalAdvance(c);
        }
        return sum;
    };
    // A line that fits is returned as it is, with all its blanks.
    if (w(line) <= width)
        return {line};
    QStringList out;
    QString current;
    // Tells "no word yet" from an empty first word, which a leading blank produces. Asking whether
    // current is empty would lose that blank.
    bool started = false;
    // split keeps empty parts: two blanks in a row give an empty word between them, and joining
    // with one blank on each side restores both.
    for (const QString &word : line.split(QLatin1Char(' '))) {
        const QString candidate = started ? current + QLatin1Char(' ') + word : word;
        // The first word is taken without measuring; if it is too wide, the loop further down cuts
        // it.
        if (!started || w(candidate) <= width) {
            current = candidate;
            started = true;
        } else {
            out << current;
            current = word;
        }
        // Cuts a piece wider than the column. n starts at 1, so each turn removes at least one
        // character even in a column narrower than that, and the loop ends when the rest fits or
        // is a single character.
        while (w(current) > width && current.size() > 1) {
            int n = 1;
            while (n < current.size() && w(current.left(n + 1)) <= width)
                ++n;
            // Looks for the last hyphen among the characters that fit and breaks after it. In
            // "Tasso-soglia" with n = 10 the hyphen is at index 5, so n becomes 6. A hyphen in
            // first place is passed over, as it would leave a piece with nothing but the hyphen.
            const int hyphen = int(current.left(n).lastIndexOf(QLatin1Char('-')));
            if (hyphen > 0 && hyphen + 1 < current.size())
                n = hyphen + 1;
            out << current.left(n);
            current = current.mid(n);
        }
    }
    out << current;
    return out;
}

} // namespace

// Wrapping keeps a running width of the line instead of measuring each candidate anew: the same
// lines for words of every kind, runs of spaces, spaces at the ends, words wider than the column.
TEST(ReportWrap, RunningWidthWrapsAsMeasuringEachCandidate)
{
    // The awkward cases are all in the list: an empty word, a single letter, a hyphen, brackets, a
    // word wider than the narrow columns and a character measured with its whole text.
    const QStringList words{QStringLiteral("pagamento"), QStringLiteral("(con"), QStringLiteral("imputazione"),
                            QStringLiteral("€."), QStringLiteral("1.234,56"), QStringLiteral("Tasso-soglia"),
                            QStringLiteral("c.c.)"), QStringLiteral("città"), QString(), QStringLiteral("a"),
                            QStringLiteral("Precisazioneassaiprolissa"), QStringLiteral("x\u2211y"), QStringLiteral("ii")};
    const FontSpec fonts[] = {{QStringLiteral("Arial"), 6, false}, {QStringLiteral("Arial"), 8, true},
                              {QStringLiteral("Times New Roman"), 10, false}};
    // A fixed start value makes every run test the same 3000 lines, so a failure can be repeated.
    // It must not be zero: shifts and exclusive ors would keep it zero for good.
    std::uint32_t x = 2463534242u;
    const auto next = [&x](std::uint32_t n) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x % n;
    };
    int wrapped = 0;
    for (int i = 0; i < 3000; ++i) {
        QString line;
        const int n = 1 + int(next(9));
        for (int k = 0; k < n; ++k) {
            // Each word after the first gets a separator, a double blank about once in five; the
            // first word gets a leading one about once in six lines.
            if (k > 0 || next(6) == 0)
                line += next(5) == 0 ? QStringLiteral("  ") : QStringLiteral(" ");
            line += words.at(int(next(std::uint32_t(words.size()))));
        }
        if (next(6) == 0)
            line += QLatin1Char(' ');
        const FontSpec &font = fonts[next(3)];
        // Widths run from 150 to 2649 twips, about 2.6 to 47 mm, so some columns are narrower than
        // a single word and others hold several.
        const double width = 150 + next(2500);
        const QStringList expected = wrapMeasuringEachCandidate(line, font, width);
        wrapped += expected.size() > 1;
        ASSERT_EQ(wrapText(line, font, width), expected) << line.toStdString() << " in " << width;
    }
    // Checks the test itself: had nearly all lines fitted without a break, the comparison would
    // have shown little.
    EXPECT_GT(wrapped, 1000);
}

// The layout adds the characters' advances up; drawing must give the same widths.
TEST(ReportFonts, TextWidthIsTheWidthTheTextIsDrawnWith)
{
    for (const FontSpec &font : {FontSpec{QStringLiteral("Arial"), 6, false}, FontSpec{QStringLiteral("Arial"), 10, true},
                                 FontSpec{QStringLiteral("Times New Roman"), 12, true}}) {
        Document doc;
        doc.startDoc();
        doc.setFontName(font.name);
        doc.setFontSize(font.size);
        doc.setFontBold(font.bold);
        const QFontMetricsF fm(font.toQFont());
        // The samples hold pairs such as AV, Wa and To, which a font may draw closer together, and
        // fi and fl, which it may join into one sign. Either would make the drawn width differ
        // from the sum of the single characters.
        for (const QString &text : {QStringLiteral("€. -1.234,56"), QStringLiteral("Pagina 12 di 345"),
                                    QStringLiteral("AVVISO: Tè, città, Wa To fi fl"), QStringLiteral("L. 2.390.441")})
            EXPECT_DOUBLE_EQ(doc.textWidth(text), fm.horizontalAdvance(text)) << text.toStdString();
    }
}

namespace {

// The drawing objects of an RTF text, each from "{\shp" to its closing brace.
QList<QByteArray> rtfShapes(const QByteArray &rtf)
{
    QList<QByteArray> out;
    // The search goes on one character after the last start, so each group is found once. A group
    // that is not closed before the text ends is left out, and the number of shapes then comes out
    // too small.
    for (qsizetype from = rtf.indexOf("{\\shp{"); from >= 0; from = rtf.indexOf("{\\shp{", from + 1)) {
        int depth = 0;
        for (qsizetype i = from; i < rtf.size(); ++i) {
            if (rtf[i] == '\\') {
                ++i;
                continue;
            }
            depth += rtf[i] == '{' ? 1 : rtf[i] == '}' ? -1 : 0;
            // The first character is the opening brace, so depth is 1 from the start and comes
            // back to 0 at the brace that closes this group, not at one nested in it.
            if (depth == 0) {
                out << rtf.mid(from, i + 1 - from);
                break;
            }
        }
    }
    return out;
}

// A number a shape gives: a control word ("shptop") or a property ("lineWidth"); -1 when missing.
qlonglong shapeValue(const QByteArray &shape, const char *name)
{
    const QString s = QString::fromLatin1(shape);
    const QString n = QRegularExpression::escape(QString::fromLatin1(name));
    // The control word, such as \shptop567, is tried first. If there is none, the name is looked
    // for as a property, a group {\sp{\sn name}{\sv number}}.
    QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("\\\\%1(-?\\d+)").arg(n)).match(s);
    if (!m.hasMatch())
        m = QRegularExpression(QStringLiteral("\\{\\\\sp\\{\\\\sn %1\\}\\{\\\\sv (-?\\d+)\\}\\}").arg(n)).match(s);
    // The table of expected values uses -1 in the same sense, so a property that has to be absent
    // is checked like any number.
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

} // namespace

// A rule drawn 10 mm under the text, a red dashed upright, a rising stroke, a filled rounded box:
// drawing objects across from the paper's edge and down from a paragraph of one twip where the
// flow stood, so a reader keeps them beside the same text.
TEST(ReportRtf, LinesAndRectanglesAreDrawingObjectsBesideTheirText)
{
    testsupport::TempFolder folder;
    Document doc;
    openConcise(doc);
    doc.paragraph(QStringLiteral("sopra"));
    // The shapes hang on a paragraph at this height, so the tops expected for page 1 are distances
    // from here and not from the edge of the page.
    const double flow = doc.currentY();
    doc.drawLine("10mm", Length::fromTwips(flow + 567), "200mm", Length::fromTwips(flow + 567));
    doc.setPenStyle(PenStyle::Dash);
    doc.setPenColor(QColor(255, 0, 0));
    doc.drawLine("100mm", "60mm", "100mm", "90mm");
    doc.setPenStyle(PenStyle::Thin);
    doc.setPenColor(Qt::black);
    // Runs from the lower left to the upper right. A shape is stored by its upper left and lower
    // right corners, so the direction would be lost without the flip, the 1 in the flipH column.
    doc.drawLine("20mm", "90mm", "60mm", "70mm");
    doc.setPenStyle(PenStyle::None);
    doc.setBrushColor(QColor(192, 224, 255));
    doc.drawRectangle("30mm", "100mm", "80mm", "120mm", "2mm", "2mm");
    doc.setSpaceBefore("10mm");
    doc.paragraph(QStringLiteral("sotto"));
    doc.setSpaceBefore("0mm");
    doc.newPage();
    doc.setPenStyle(PenStyle::Solid);
    doc.drawLine("10mm", "30mm", "200mm", "30mm");
    doc.drawPageFrame(conciseFrame());
    doc.startOverlay(1);
    doc.drawLine("10mm", "280mm", "200mm", "280mm"); // overlays stay off the RTF
    doc.endOverlay();

    const QByteArray rtf = toRtf(doc);
    const QList<QByteArray> shapes = rtfShapes(rtf);
    ASSERT_EQ(shapes.size(), 5) << rtf.toStdString();
    struct Expected {
        const char *name;
        qlonglong left, top, right, bottom, type, flipH, width, color, dashing, line, filled;
    };
    const qlonglong top = qRound64(twipsFromMm(60) - flow); // from the paragraph under "sopra"
    const qlonglong boxTop = qRound64(twipsFromMm(100) - flow);
    // Line widths are in EMU, 12700 to the point: 9525 is 0.75 pt and 6350 is 0.5 pt. Colours have
    // red in the lowest byte, so pure red is 255. Shape type 20 is a line and 2 a rounded
    // rectangle, whose line properties are absent because it was drawn without a pen.
    const Expected expected[] = {
        {"rule", 567, 567, 11339, 567, 20, 0, 9525, 0, -1, 1, 0},
        {"upright", 5669, top, 5669, top + 1701, 20, 0, 6350, 255, 1, 1, 0},
        {"rising", 1134, top + 567, 3402, top + 1701, 20, 1, 6350, 0, -1, 1, 0},
        {"box", 1701, boxTop, 4535, boxTop + 1134, 2, -1, -1, -1, -1, 0, 1},
        {"next page", 567, 567, 11339, 567, 20, 0, 9525, 0, -1, 1, 0}, // 30 mm, margin at 20 mm
    };
    for (int i = 0; i < 5; ++i) {
        const Expected &e = expected[i];
        const QByteArray &s = shapes.at(i);
        SCOPED_TRACE(e.name);
        EXPECT_EQ(shapeValue(s, "shpleft"), e.left);
        EXPECT_NEAR(shapeValue(s, "shptop"), e.top, 1);
        EXPECT_EQ(shapeValue(s, "shpright"), e.right);
        EXPECT_NEAR(shapeValue(s, "shpbottom"), e.bottom, 1);
        EXPECT_TRUE(s.contains("\\shpbxpage\\shpbxignore\\shpbypara\\shpbyignore\\shpwr3"));
        // The two "ignore" words above tell a reader to go by these properties instead: 1 across
        // is the page, 2 down is the paragraph.
        EXPECT_EQ(shapeValue(s, "posrelh"), 1);
        EXPECT_EQ(shapeValue(s, "posrelv"), 2);
        EXPECT_EQ(shapeValue(s, "shapeType"), e.type);
        EXPECT_EQ(shapeValue(s, "fFlipH"), e.flipH);
        EXPECT_EQ(shapeValue(s, "lineWidth"), e.width);
        EXPECT_EQ(shapeValue(s, "lineColor"), e.color);
        EXPECT_EQ(shapeValue(s, "lineDashing"), e.dashing);
        EXPECT_EQ(shapeValue(s, "fLine"), e.line);
        EXPECT_EQ(shapeValue(s, "fFilled"), e.filled);
    }
    EXPECT_EQ(shapeValue(shapes.at(3), "fillColor"), 192 | 224 << 8 | 255 << 16);
    // The rounding is a share of the shorter side in units of 21600: 2 / 20 * 21600 = 2160.
    EXPECT_EQ(shapeValue(shapes.at(3), "adjustValue"), 2160); // 2 mm of the 20 mm side

    // The four shapes of page 1 share one anchor; the text under them still starts 10 mm below,
    // the anchor's twip taken off its space before. The shape of page 2 starts that page.
    const qsizetype anchor = rtf.indexOf("\\sl-1\\slmult0\\fs2 {\\shp");
    // A negative \sl is an exact line height, so the anchor paragraph is one twip tall. The text
    // after it asks for 10 mm, 567 twips, and is written with 567 - 1 = 566.
    ASSERT_GE(anchor, 0);
    EXPECT_LT(rtf.indexOf("sopra\\par"), anchor);
    EXPECT_TRUE(rtf.contains("\\sb566\\f0\\fs20 sotto\\par"));
    EXPECT_TRUE(rtf.contains("\\pard\\plain\\pagebb\\sb0\\sa0\\sl-1\\slmult0\\fs2 {\\shp"));

    // The saved document keeps them.
    const QString path = folder.file(QStringLiteral("Temp.rmf"));
    ASSERT_TRUE(doc.save(path));
    Document back;
    ASSERT_TRUE(back.load(path));
    EXPECT_EQ(toRtf(back), rtf);
}

namespace {

// A file opened in LibreOffice Writer and printed to PDF; empty when it did not convert.
QString pdfFromWriter(const QString &file, const testsupport::TempFolder &folder)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    QProcess proc;
    // A profile inside the temporary folder keeps this run apart from a LibreOffice that is
    // already open and from the user's own settings.
    proc.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + folder.file(QStringLiteral("profilo")),
                         QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                         QStringLiteral("--outdir"), folder.file(QStringLiteral("writer")), file});
    if (!proc.waitForFinished(180000))
        return {};
    // The converter names its result after the input: riga.rtf becomes writer/riga.pdf.
    const QString pdf = folder.file(QStringLiteral("writer/") + QFileInfo(file).completeBaseName() + QStringLiteral(".pdf"));
    // Success is judged by the file being there; the exit code of the program is not looked at.
    return QFileInfo::exists(pdf) ? pdf : QString();
}

// Where the first page of a PDF has a dark rule from x1 to x2 (mm): the top of each run of such
// pixel rows, in mm from the top of the page, read at 150 dpi.
QList<double> rulesOnFirstPage(const QString &pdf, double x1, double x2)
{
    QProcess proc;
    proc.start(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")),
               {QStringLiteral("-gray"), QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-f"),
                QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf});
    if (!proc.waitForFinished(60000))
        return {};
    const QByteArray pgm = proc.readAllStandardOutput();
    // "P5\n<w> <h>\n255\n" and the pixels.
    const QList<QByteArray> head = pgm.left(40).split('\n');
    if (head.size() < 4 || head.at(0) != "P5")
        return {};
    const QList<QByteArray> size = head.at(1).split(' ');
    const int w = size.value(0).toInt(), h = size.value(1).toInt();
    // The lengths of the three header lines and their three newlines give the offset of the first
    // pixel.
    const qsizetype start = head.at(0).size() + head.at(1).size() + head.at(2).size() + 3;
    // With one byte per pixel there must be w * h bytes after the header. This is checked first
    // because the loop below reads the rows through a plain pointer.
    if (w <= 0 || h <= 0 || pgm.size() < start + qsizetype(w) * h)
        return {};
    const double perMm = 150 / 25.4;
    // Two pixels are left out at each end, so blurred ends do not spoil a rule: 15 to 195 mm,
    // pixels 88 to 1151, is read from 90 to 1149.
    const int from = int(x1 * perMm) + 2, to = int(x2 * perMm) - 2;
    QList<double> rules;
    bool inRule = false;
    for (int y = 0; y < h; ++y) {
        const uchar *row = reinterpret_cast<const uchar *>(pgm.constData() + start + qsizetype(y) * w);
        // Grey runs from 0, black, to 255, white. All the pixels in the range have to be dark, so
        // a row through a line of text fails at the gaps between its letters.
        const bool dark = std::all_of(row + from, row + to, [](uchar v) { return v < 160; });
        // Just the first row of a run is noted, so a rule several pixels thick counts once.
        if (dark && !inRule)
            rules << y / perMm;
        inRule = dark;
    }
    return rules;
}

} // namespace

// What a user sees: the RTF opened in LibreOffice shows the rule, 10 mm under the text above it.
TEST(ReportRtf, RuleShowsInWriterWhereTheReportDrawsIt)
{
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "LibreOffice or pdftoppm not installed: the RTF not opened";
    testsupport::TempFolder folder;
    Document doc;
    openConcise(doc);
    for (int i = 1; i <= 5; ++i)
        doc.paragraph(QStringLiteral("riga %1").arg(i));
    const double rule = doc.currentY() + twipsFromMm(10);
    doc.drawLine("15mm", Length::fromTwips(rule), "195mm", Length::fromTwips(rule));
    doc.setSpaceBefore("10mm");
    doc.paragraph(QStringLiteral("sotto"));
    doc.drawPageFrame(conciseFrame());
    const QString rtf = folder.file(QStringLiteral("riga.rtf"));
    ASSERT_TRUE(writeRtf(doc, rtf));
    const QString pdf = pdfFromWriter(rtf, folder);
    ASSERT_FALSE(pdf.isEmpty());
    const QList<double> rules = rulesOnFirstPage(pdf, 15, 195);
    // Exactly one: a lost rule fails, and so does a second dark line across the same width.
    ASSERT_EQ(rules.size(), 1);
    // One millimetre is about six pixels at 150 dpi. A rule hung on the wrong line of text would
    // be off by a line height, about 4 mm, and fail.
    EXPECT_NEAR(rules.first(), mmFromTwips(rule), 1.0);
}

// A table centred or ended at the right margin stands there on the page, and the RTF asks the
// reader the same (\trqc, \trqr); one wider than the text area stays at the left margin as it
// always did, and the RTF gives its place.
TEST(ReportTable, CentredAndRightAlignedTables)
{
    struct Case {
        const char *name;
        TableAlign align;
        double widthMm, leftMm;
        const char *row; // how each RTF row starts
    };
    // Concise opening: 10 mm margins, 190 mm of text.
    const Case cases[] = {
        {"left", TableAlign::Left, 150, 10, "\\trowd\\trgaph40\\trkeep\\trleft0\\trrh"},
        {"centred", TableAlign::Center, 150, 30, "\\trowd\\trgaph40\\trkeep\\trqc\\trleft0\\trrh"},
        {"right", TableAlign::Right, 150, 50, "\\trowd\\trgaph40\\trkeep\\trqr\\trleft0\\trrh"},
        {"centred, as wide as the text", TableAlign::Center, 190, 10, "\\trowd\\trgaph40\\trkeep\\trqc\\trleft0\\trrh"},
        {"centred, wider than the text", TableAlign::Center, 196, 10, "\\trowd\\trgaph40\\trkeep\\trleft0\\trrh"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Document doc;
        openConcise(doc);
        doc.setTableAlign(c.align);
        doc.setTableBorder(TableBorder::Grid);
        doc.startTable();
        for (int i = 0; i < 2; ++i)
            doc.addTable(QStringLiteral("<%1mm|>50mm").arg(c.widthMm - 50), QStringLiteral("Voce|Importo"),
                         QStringLiteral("riga %1|fine").arg(i));
        doc.tableCell(TableCellSetting::RowHeight, Cells::all(), QStringLiteral("6mm"));
        doc.endTable();
        doc.paragraph(QStringLiteral("dopo"));
        // The grid gives each cell a box, so the smallest left edge among the boxes is that of the
        // table.
        double left = 1e9;
        for (const PageItem &item : doc.page(0).items)
            if (item.kind == PageItem::Kind::Box)
                left = std::min(left, item.rect.left());
        EXPECT_NEAR(left, twipsFromMm(c.leftMm), 1);
        EXPECT_EQ(doc.tableAlign(), c.align); // until changed
        const auto dopo = findText(doc, 0, QStringLiteral("dopo"));
        ASSERT_TRUE(dopo);
        EXPECT_NEAR(dopo->rect.left(), twipsFromMm(10), 1) << "the text after it at the margin";
        const QByteArray rtf = toRtf(doc);
        // One header and two body rows. RTF states the alignment row by row, so the start expected
        // for this case has to occur three times as well.
        EXPECT_EQ(rtf.count("\\trowd"), 3);
        EXPECT_EQ(rtf.count(c.row), 3) << rtf.toStdString();
    }
}

// A builder that moves the left margin while it lays a block out: the RTF page has the
// document's last margin, and the block keeps the place it had on the page.
TEST(ReportRtf, BlocksKeepThePlaceTheyWereLaidOutAt)
{
    testsupport::TempFolder folder;
    Document doc;
    openConcise(doc);
    doc.setMarginLeft("25mm");
    doc.setCurrentX("25mm");
    doc.paragraph(QStringLiteral("rientrato"));
    doc.addTable(QStringLiteral("<40mm|>40mm"), QString(), QStringLiteral("a|b"));
    doc.setMarginLeft("10mm");
    doc.setCurrentX("5mm");
    doc.paragraph(QStringLiteral("sporgente"));
    const QByteArray rtf = toRtf(doc);
    EXPECT_TRUE(rtf.contains("\\margl567"));
    // Indents are written from the document's last margin: 25 - 10 = 15 mm is 850 twips, and 5 -
    // 10 = -5 mm is -283, a text that begins outside the margin.
    EXPECT_TRUE(rtf.contains("\\li850\\f0\\fs20 rientrato\\par")) << rtf.toStdString();
    // The cell edges count from that margin too: 15 + 40 = 55 mm is 3118 twips and 15 + 80 = 95 mm
    // is 5386.
    EXPECT_TRUE(rtf.contains("\\trleft850\\cellx3118\\cellx5386"));
    EXPECT_TRUE(rtf.contains("\\li-283\\f0\\fs20 sporgente\\par"));

    // The saved document keeps it.
    const QString path = folder.file(QStringLiteral("Temp.rmf"));
    ASSERT_TRUE(doc.save(path));
    Document back;
    ASSERT_TRUE(back.load(path));
    // The RTF is worked out from the place kept for each block, so it comes out the same only if
    // the saved file stores those places.
    EXPECT_EQ(toRtf(back), rtf);
}
