/*
 * Checks the PDF files writePdf produces, both when the program's own writer makes them and when
 * the document goes through Qt's painting instead. The tests build a Document, write it to a
 * temporary folder and examine the result: its look, words and fonts against Qt's version, its
 * cross-reference table, its bytes over repeated writes. The /Producer entry tells the two routes
 * apart, so changing that string in the writer means changing it here. Checks that need external
 * tools are skipped or left out when the tools are not installed.
 */
#include "foundation/report/Document.h"
#include "foundation/report/Renderer.h"
#include "support/PdfCompare.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace report {
namespace {

// A document with every kind of item the pages hold: texts in the three families, bold, "€" and
// accented letters, clipped text, thin, solid, dashed and no pens, fills, rounded boxes, colours,
// and a landscape page.
void everyKind(Document &doc)
{
    doc.setPaperSize(PaperSize::A4);
    doc.setOrientation(Orientation::Portrait);
    doc.startDoc();
    doc.setMarginLeft("10mm");
    doc.setMarginRight("10mm");
    doc.setMarginTop("20mm");
    doc.setMarginBottom("20mm");
    // Starts the text 5 mm below the 20 mm top margin.
    doc.setCurrentY("25mm");
    doc.setTextAlign(TextAlign::Left);
    const QString families[] = {QStringLiteral("Arial"), QStringLiteral("Times New Roman"),
                                QStringLiteral("Courier New")};
    for (const QString &family : families) {
        doc.setFontName(family);
        // Each family is written in regular at 9 points and in bold at 12, which makes six
        // paragraphs and six different faces to embed.
        for (const bool bold : {false, true}) {
            doc.setFontBold(bold);
            doc.setFontSize(bold ? 12 : 9);
            doc.paragraph(QStringLiteral("Capitale rivalutato nella città: €. 1.000,00 — àèéìòù ÀÈÉÌÒÙ «perché» ç"));
        }
    }
    doc.setFontName(QStringLiteral("Arial"));
    doc.setFontBold(false);
    doc.setFontSize(10);
    doc.setTableBorder(TableBorder::Grid);
    doc.startTable();
    // The four columns add up to 155 mm, inside the 190 mm that the two 10 mm margins leave on a
    // portrait A4 page.
    const QString format = QStringLiteral("<+72.5mm|>+27.5mm|>+27.5mm|^+27.5mm");
    doc.addTable(format, QStringLiteral("Descrizione|Euro|Lire|Nota"),
                 QStringLiteral("A) SOMMA DOVUTA|1.000,00|1.936.270|sì"));
    doc.addTable(format, QStringLiteral("Descrizione|Euro|Lire|Nota"),
                 QStringLiteral("Interessi legali al 31/12/2025|12.345.678,91|23.904.567.890|—"));
    // The cell settings come after the rows they refer to and before endTable closes the table.
    doc.tableCell(TableCellSetting::FontBold, Cells::row(0), true);
    doc.tableCell(TableCellSetting::ForeColor, Cells::cell(2, 2), 255);
    doc.tableCell(TableCellSetting::BackColor, Cells::range(1, 2, 2, 3), QColor(224, 224, 224));
    doc.endTable();
    const PenStyle pens[] = {PenStyle::Solid, PenStyle::Thin, PenStyle::Dash, PenStyle::None};
    // Four columns of shapes, one for each pen, 35 mm wide and 10 mm apart: they start at 15, 60,
    // 105 and 150 mm, so the last one ends at 185 mm, still on the 210 mm page.
    double x = 15;
    for (const PenStyle pen : pens) {
        doc.setPenStyle(pen);
        doc.setPenColor(pen == PenStyle::Dash ? QColor(0, 0, 255) : Qt::black);
        // Only the thin pen goes with a transparent brush, so that outlines without a fill are
        // covered; with PenStyle::None the fill is all there is to see.
        doc.setBrushStyle(pen == PenStyle::Thin ? BrushStyle::Transparent : BrushStyle::Solid);
        doc.setBrushColor(QColor(255, 255, 200));
        const auto mm = [](double v) { return Length::fromMm(v); };
        doc.drawRectangle(mm(x), mm(120), mm(x + 35), mm(140));
        doc.drawRectangle(mm(x), mm(145), mm(x + 35), mm(165), mm(4), mm(3));
        // One slanting line and one level line, since antialiasing treats them differently.
        doc.drawLine(mm(x), mm(170), mm(x + 35), mm(175));
        doc.drawLine(mm(x), mm(180), mm(x + 35), mm(180));
        x += 45;
    }
    doc.setPenStyle(PenStyle::Thin);
    doc.setTextAlign(TextAlign::CenterMiddle);
    doc.drawTextBox(QStringLiteral("Un testo troppo lungo per la sua casella, tagliato ai bordi"),
                    Length::fromMm(15), Length::fromMm(190), Length::fromMm(30), Length::fromMm(8),
                    false, true, true);
    doc.setTextAlign(TextAlign::Right);
    doc.setCurrentY("210mm");
    doc.paragraph(QStringLiteral("Totale dovuto €. 98.765,43"));
    // The orientation is changed before newPage so that it applies to the new page and leaves the
    // first one portrait. The box below reaches 270 mm across, which only the landscape sheet can
    // hold.
    doc.setOrientation(Orientation::Landscape);
    doc.newPage();
    doc.setTextAlign(TextAlign::Left);
    doc.paragraph(QStringLiteral("Pagina orizzontale: età, però, più"));
    doc.setPenStyle(PenStyle::Solid);
    doc.drawRectangle(Length::fromMm(20), Length::fromMm(60), Length::fromMm(270), Length::fromMm(190),
                      Length::fromMm(5), Length::fromMm(5));
    doc.endDoc();
    PageFrame f;
    f.title = QStringLiteral("Prodotto v1.2.3");
    f.userLine = QStringLiteral("Mario Rossi - Studio Rossi");
    // The frame is added after endDoc, once the pages are complete.
    doc.drawPageFrame(f);
}

// pdftoppm draws pages, pdftotext extracts words and pdffonts lists fonts: the comparison covers
// all three, so one missing tool is enough to skip it.
bool popplerInstalled()
{
    return !testsupport::popplerTool("pdftoppm").isEmpty() && !testsupport::popplerTool("pdftotext").isEmpty() &&
           !testsupport::popplerTool("pdffonts").isEmpty();
}

// Our PDF against the one Qt paints of the same document: the same pages at 150 dpi but for
// antialiasing (glyph edges rasterised at another fraction of a pixel), the same words within
// 0,05 pt, the fonts embedded as subsets with their text.
void expectSameAsPainted(const Document &doc, const QString &folder)
{
    const testsupport::PdfComparison c = testsupport::comparePdfWithPainted(doc, folder);
    // An ASSERT in a helper leaves only the helper; here that is enough, because the calling test
    // does nothing afterwards.
    ASSERT_TRUE(c.error.isEmpty()) << c.error.toStdString();
    EXPECT_EQ(c.pages, doc.pageCount());
    // Measured: at most 73 levels, and 0,01 % of a page more than 32 levels apart.
    EXPECT_LE(c.largest, 96);
    // A share of 0.001 is a tenth of one per cent: about 2,170 of the 2.17 million pixels of an A4
    // page at 150 dpi.
    EXPECT_LE(c.beyond32Share, 0.001);
    EXPECT_LE(c.wordDistance, 0.05);
    EXPECT_FALSE(c.fonts.isEmpty());
    static const QRegularExpression subsetName(QStringLiteral("^[A-Z]{6}\\+Liberation(Sans|Serif|Mono)"));
    for (const QStringList &row : c.fonts) {
        ASSERT_GE(row.size(), 7) << row.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(subsetName.match(row[0]).hasMatch()) << row[0].toStdString();
        // The columns are counted from the end because the font type may contain a blank. The last
        // five fields are embedded, subset, unicode, object number and generation. In
        // "ABCDEF+LiberationSans CID TrueType Identity-H yes yes yes 12 0" there are nine fields,
        // and the three from index 4 are the ones wanted.
        EXPECT_EQ(row.mid(row.size() - 5, 3), QStringList({QStringLiteral("yes"), QStringLiteral("yes"), QStringLiteral("yes")}))
            << row.join(QLatin1Char(' ')).toStdString();
    }
}

TEST(ReportPdfWriter, DrawsEveryKindOfItemAsQtPaintsIt)
{
    if (!popplerInstalled())
        GTEST_SKIP() << "poppler-utils not installed";
    testsupport::TempFolder folder;
    Document doc;
    everyKind(doc);
    expectSameAsPainted(doc, folder.path());
}

TEST(ReportPdfWriter, CrossReferencesPointAtTheirObjects)
{
    testsupport::TempFolder folder;
    Document doc;
    everyKind(doc);
    const QString path = folder.file(QStringLiteral("x.pdf"));
    ASSERT_TRUE(writePdf(doc, path));
    const QByteArray pdf = testsupport::readFile(path);
    // A PDF is read from its end: the last startxref is followed by the byte offset of the
    // cross-reference table. The 10 added below is the length of "startxref" with its newline.
    const qsizetype start = pdf.lastIndexOf("startxref\n");
    ASSERT_GT(start, 0);
    const qsizetype xref = pdf.mid(start + 10).split('\n').value(0).toLongLong();
    ASSERT_TRUE(pdf.mid(xref).startsWith("xref\n0 "));
    const QList<QByteArray> lines = pdf.mid(xref).split('\n');
    // lines[0] is "xref" and lines[1] is "0 N", N being the number of entries; the entry of object
    // i is therefore lines[2 + i].
    const int count = lines[1].split(' ').value(1).toInt();
    // A count that could not be read would be 0, and the loop below would then pass without
    // checking anything.
    ASSERT_GT(count, 10);
    // Starts from 1 because entry 0 heads the list of free objects and has no object to point at.
    for (int i = 1; i < count; ++i) {
        // The first ten digits of an entry are the offset: "0000000123 00000 n" puts the object at
        // byte 123.
        const qsizetype at = lines[2 + i].left(10).toLongLong();
        EXPECT_TRUE(pdf.mid(at).startsWith(QByteArray::number(i) + " 0 obj\n")) << "object " << i;
    }
    // /Size counts entry 0 too, so it equals the table's count. The blank after the number keeps
    // 12 from matching 123.
    EXPECT_TRUE(pdf.contains("/Size " + QByteArray::number(count) + " "));
    const QString qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    // The offsets are already checked by now; only the tool's own verdict is skipped.
    if (qpdf.isEmpty())
        GTEST_SKIP() << "qpdf not installed: structure not checked";
    QProcess proc;
    proc.start(qpdf, {QStringLiteral("--check"), path});
    ASSERT_TRUE(proc.waitForFinished(30000));
    // The output is read in the message only on failure, so after a success the next line still
    // finds all of it.
    EXPECT_EQ(proc.exitCode(), 0) << proc.readAllStandardOutput().toStdString();
    EXPECT_TRUE(proc.readAllStandardOutput().contains("No syntax or stream encoding errors"));
}

// Pages are compressed on several threads: the file must not depend on which thread took which.
TEST(ReportPdfWriter, TheSameDocumentGivesTheSameBytes)
{
    testsupport::TempFolder folder;
    Document doc;
    doc.startDoc();
    for (int i = 0; i < 2000; ++i)
        doc.paragraph(QStringLiteral("Riga %1: €. %2,00 città").arg(i).arg(i * 7));
    doc.endDoc();
    // One or two pages would not give several threads anything to share out.
    ASSERT_GT(doc.pageCount(), 20);
    static const QRegularExpression date(QStringLiteral("/CreationDate \\([^)]*\\)"));
    const QString path = folder.file(QStringLiteral("a.pdf"));
    // Writes to the same path each time and drops the creation date, which changes from one write
    // to the next. Latin-1 turns each byte into one character, so comparing the strings compares
    // the bytes.
    const auto written = [&] {
        EXPECT_TRUE(writePdf(doc, path));
        return QString::fromLatin1(testsupport::readFile(path)).remove(date);
    };
    const QString first = written();
    // Makes sure that the file came from the writer under test, and that the date really was
    // removed.
    EXPECT_TRUE(first.contains(QLatin1String("/Producer (Velsor")));
    EXPECT_FALSE(first.contains(QLatin1String("/CreationDate")));
    // The write above is number 1, so these are numbers 2 to 6.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(written() == first) << "write " << i + 2;
}

// What the writer cannot draw as Qt does goes, whole, through Qt's painting: characters Qt would
// take from a fallback font or shape, invisible controls, translucent colours.
TEST(ReportPdfWriter, WhatItCannotDrawExactlyIsPaintedByQt)
{
    struct Case
    {
        const char *name;
        QString text;
        QColor color;
    };
    // Each row has a single feature that rules out the writer. The combining accent spells the
    // letter as "a" followed by U+0300, and U+1D400 takes two UTF-16 units in a QString.
    const Case cases[] = {
        {"no glyph in the font", QStringLiteral("importo \u4E07"), Qt::black},
        {"right to left", QStringLiteral("\u05E9\u05DC\u05D5\u05DD"), Qt::black},
        {"combining accent", QStringLiteral("citta\u0300"), Qt::black},
        {"soft hyphen", QStringLiteral("rivaluta\u00ADzione"), Qt::black},
        {"control character", QStringLiteral("a\u0007b"), Qt::black},
        {"outside the basic plane", QStringLiteral("\U0001D400"), Qt::black},
        {"translucent colour", QStringLiteral("città"), QColor(255, 0, 0, 128)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempFolder folder;
        Document doc;
        doc.startDoc();
        // The first page holds only text the writer can draw, so the check on the producer shows
        // that one cell on page two sends the entire document through Qt.
        doc.paragraph(QStringLiteral("prima pagina, città"));
        doc.newPage();
        doc.setTableBorder(TableBorder::Grid);
        doc.startTable();
        doc.addTable(QStringLiteral("<+50mm"), QStringLiteral(""), c.text);
        // The colour goes on the cell that holds the case's text; for all rows but the last it is
        // plain black.
        doc.tableCell(TableCellSetting::ForeColor, Cells::cell(1, 1), c.color);
        doc.endTable();
        doc.endDoc();
        const QString path = folder.file(QStringLiteral("x.pdf"));
        QString error;
        ASSERT_TRUE(writePdf(doc, path, &error)) << error.toStdString();
        const QByteArray pdf = testsupport::readFile(path);
        EXPECT_FALSE(pdf.contains("/Producer (Velsor")) << "written by the document's own writer";
        if (const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo")); !pdfinfo.isEmpty()) {
            QProcess proc;
            proc.start(pdfinfo, {path});
            ASSERT_TRUE(proc.waitForFinished(30000));
            // Both pages must survive the change of route. The \b keeps 2 from matching 20.
            EXPECT_TRUE(QString::fromUtf8(proc.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\b"))));
        }
    }
    // The same document without the character is the writer's own.
    testsupport::TempFolder folder;
    Document doc;
    doc.startDoc();
    doc.paragraph(QStringLiteral("prima pagina, città"));
    doc.endDoc();
    ASSERT_TRUE(writePdf(doc, folder.file(QStringLiteral("x.pdf"))));
    // Without this positive check, the negative ones above would also pass if the producer string
    // were simply different.
    EXPECT_TRUE(testsupport::readFile(folder.file(QStringLiteral("x.pdf"))).contains("/Producer (Velsor"));
}

// A font with PostScript outlines (no glyf table) is not one the writer embeds.
TEST(ReportPdfWriter, AFontWithoutTrueTypeOutlinesIsPaintedByQt)
{
    FontSpec outlines;
    outlines.name = QStringLiteral("Nimbus Sans");
    // Qt substitutes another font when the one asked for is missing, so the family name is
    // compared before the font is trusted to be the right one. An empty glyf table then confirms
    // that its outlines are not TrueType.
    const QRawFont raw = QRawFont::fromFont(outlines.toQFont());
    if (!raw.isValid() || raw.familyName() != outlines.name || !raw.fontTable("glyf").isEmpty())
        GTEST_SKIP() << "no font with PostScript outlines installed (fonts-urw-base35)";
    testsupport::TempFolder folder;
    Document doc;
    doc.startDoc();
    doc.setFontName(outlines.name);
    doc.paragraph(QStringLiteral("città €. 1.000,00"));
    doc.endDoc();
    const QString path = folder.file(QStringLiteral("x.pdf"));
    QString error;
    ASSERT_TRUE(writePdf(doc, path, &error)) << error.toStdString();
    EXPECT_FALSE(testsupport::readFile(path).contains("/Producer (Velsor"));
}

} // namespace
} // namespace report
