/*
 * Checks the plain-text template language from source to finished document. Most tests parse a
 * source, write it as a template, open a document from it, fill its bookmarks and cells, save, and
 * read the result back through DocxProbe. Text is compared as strings, while layout is checked on
 * the raw XML attributes. One test stays at the parser and compares the error messages for lines
 * it must refuse. Each test that saves works in a temporary folder of its own.
 */
#include "DocxProbe.h"

#include "foundation/word/Document.h"
#include "foundation/word/TemplateWriter.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace word;

TEST(WordTemplateSource, ReadableSourceGivesTheTemplate)
{
    // The source mixes plain statements with each escape: \| is a pipe inside a cell, \t a tab, \l
    // a line break, and doubled braces are literal braces instead of a bookmark.
    const QString source = QStringLiteral(
        "# rate table\n"
        "font: Times New Roman 11\n"
        "header: Intestazione del modello\n"
        "center: TASSO {tasso}\n"
        "p:\n"
        "widths: 2000 3000 3000\n"
        "| Data | Tasso \\| annuo | Note\\tfine |\n"
        "| {inizio} | | |\n"
        "\n"
        "bold: Totale {{lordo}}\\lsu due righe\n"
        "autotext: tabella\n"
        "p: Trimestre dal _ al _\n"
        "end\n"
        "p: ultimo\n");
    const TemplateSpec def = parseTemplateSource(source);
    EXPECT_EQ(def.fontFamily, QStringLiteral("Times New Roman"));
    EXPECT_EQ(def.fontSizePoints, 11.0);
    EXPECT_EQ(def.headerText, QStringLiteral("Intestazione del modello"));
    // The five blocks are the centred line, the empty paragraph, the table, the bold line and the
    // last paragraph. The paragraph between "autotext:" and "end" goes to autoText instead, which
    // is why the table sits at index 2 and "ultimo" is the fifth block.
    ASSERT_EQ(def.body.size(), 5);
    ASSERT_EQ(def.autoText.size(), 1);
    EXPECT_EQ(def.autoText.first().name, QStringLiteral("tabella"));
    const auto &table = std::get<TableSpec>(def.body.at(2));
    // Widths written without a unit are taken as twips.
    EXPECT_EQ(table.columnWidthsTwips, (QList<int>{2000, 3000, 3000}));

    testsupport::TempFolder folder;
    const QString path = folder.file(QStringLiteral("Tassi.dot"));
    writeTemplate(def, path);
    Document doc = Document::fromTemplate(path);
    // "lordo" must not be listed, because its doubled braces make it plain text.
    EXPECT_EQ(doc.bookmarkNames(), (QStringList{QStringLiteral("tasso"), QStringLiteral("inizio")}));
    doc.goToBookmark(QStringLiteral("tasso"));
    doc.typeText(QStringLiteral("LEGALE"));
    doc.goToBookmark(QStringLiteral("inizio"));
    doc.typeText(QStringLiteral("01-01-2026"));
    // One step from the "inizio" cell reaches the second column of the same row, so "2,500" lands
    // under "Tasso | annuo" and the third cell stays empty.
    doc.moveToNextCell(1);
    doc.typeText(QStringLiteral("2,500"));
    doc.save(folder.file(QStringLiteral("out.docx")));

    DocxProbe probe(folder.file(QStringLiteral("out.docx")));
    EXPECT_EQ(probe.headerText(), QStringLiteral("Intestazione del modello"));
    // The stored autotext paragraph must not show up in the body, and the \l escape comes back as
    // \v within a single paragraph.
    EXPECT_EQ(probe.paragraphs(), (QStringList{QStringLiteral("TASSO LEGALE"), QString(),
                                               QStringLiteral("Totale {lordo}\vsu due righe"), QStringLiteral("ultimo")}));
    EXPECT_EQ(probe.table(0), (QList<QStringList>{
                                  {QStringLiteral("Data"), QStringLiteral("Tasso | annuo"), QStringLiteral("Note\tfine")},
                                  {QStringLiteral("01-01-2026"), QStringLiteral("2,500"), QString()},
                              }));
}

TEST(WordTemplateSource, UnreadableLinesAreNamed)
{
    struct Case {
        const char *name;
        QString source;
        QString message;
    };
    // The message must carry the line number, counted from 1, and the line as written. The first
    // case puts a good line before the bad one to prove the counting; "10 dieci" shows that one
    // bad width condemns the whole line.
    const QList<Case> cases{
        {"unknown statement", QStringLiteral("p: ok\ntitolo: x"),
         QStringLiteral("Riga 2 del sorgente del modello non valida: titolo: x")},
        {"font without size", QStringLiteral("font: Arial"), QStringLiteral("Riga 1 del sorgente del modello non valida: font: Arial")},
        {"bad width", QStringLiteral("widths: 10 dieci"), QStringLiteral("Riga 1 del sorgente del modello non valida: widths: 10 dieci")},
        {"width with a decimal comma", QStringLiteral("widths: 7,5mm"), QStringLiteral("Riga 1 del sorgente del modello non valida: widths: 7,5mm")},
        {"unknown alignment", QStringLiteral("align: l x"), QStringLiteral("Riga 1 del sorgente del modello non valida: align: l x")},
        {"margins without unit", QStringLiteral("margins: 15 15 20 20"), QStringLiteral("Riga 1 del sorgente del modello non valida: margins: 15 15 20 20")},
        {"keep neither on nor off", QStringLiteral("keep: sempre"), QStringLiteral("Riga 1 del sorgente del modello non valida: keep: sempre")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            parseTemplateSource(c.source);
            // Reached only when the parser throws nothing. The failure is not fatal, so the
            // remaining cases still run, and SCOPED_TRACE tells which one was accepted.
            ADD_FAILURE() << "accepted";
        } catch (const Error &e) {
            EXPECT_EQ(e.description(), c.message);
        }
    }
}

namespace {

std::string attr(pugi::xml_node n, const char *path, const char *name)
{
    // A path that matches nothing yields a null node, whose attribute reads as "", so a missing
    // element shows up as a failed comparison.
    return n.select_node(path).node().attribute(name).value();
}

} // namespace

// What makes a document fit to file: a page label in the footer, widths from the report, headings
// that repeat, rows kept whole, amounts against the right edge, bold titles.
TEST(WordTemplateSource, TablesAndFooterAreLaidOutForPrinting)
{
    // The first table uses "fit", where the widths are proportions of the text width; the second
    // gives absolute widths. The margins read left, then right, as the checks on w:pgMar below
    // show.
    const QString source = QStringLiteral(
        "page: landscape\n"
        "margins: 10mm 15mm 20mm 20mm\n"
        "title: PROSPETTO {titolo}\n"
        "widths: fit 7.5mm 15mm 22.5mm\n"
        "align: r c r\n"
        "heading: 1\n"
        "| N. | Dal - Al | Importo |\n"
        "| {inizio} | | |\n"
        "\n"
        "widths: 20mm 30.5mm\n"
        "| !Totale | 1.000,00 |\n");
    testsupport::TempFolder folder;
    const QString path = folder.file(QStringLiteral("t.dot"));
    writeTemplate(parseTemplateSource(source), path);
    Document doc = Document::fromTemplate(path);
    doc.editFooter();
    doc.typeText(QStringLiteral("Mario Rossi - Studio"));
    doc.editMain();
    doc.goToBookmark(QStringLiteral("inizio"));
    doc.typeText(QStringLiteral("1"));
    // From the first of three cells, two steps reach the end of the row and the third creates the
    // new one, leaving the cursor in its first cell.
    doc.moveToNextCell(3); // past the last cell: a new row like the last one
    doc.typeText(QStringLiteral("2"));
    doc.save(folder.file(QStringLiteral("out.docx")));

    DocxProbe probe(folder.file(QStringLiteral("out.docx")));
    ASSERT_TRUE(probe.valid());
    // The typed text is followed by a tab that leads to the page label. Both numbers are the
    // stored results of fields, so the plain text alone would not tell them from typed digits; the
    // w:fldSimple checks below do.
    EXPECT_EQ(probe.footerText(), QStringLiteral("Mario Rossi - Studio\tPagina 1 di 1"));
    pugi::xml_document footer;
    const QByteArray footerXml = probe.part(QStringLiteral("word/footer1.xml"));
    ASSERT_TRUE(footer.load_buffer(footerXml.constData(), size_t(footerXml.size())));
    const auto fields = footer.select_nodes("//w:fldSimple");
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(std::string(fields[0].node().attribute("w:instr").value()), " PAGE ");
    EXPECT_EQ(std::string(fields[1].node().attribute("w:instr").value()), " NUMPAGES ");
    // The label ends at the right margin of a landscape A4 page with margins of 10 and 15 mm.
    EXPECT_EQ(attr(footer, "//w:tabs/w:tab", "w:val"), "right");
    // A4 landscape is 297 mm or 16838 twips wide; less 567 for 10 mm and 850 for 15 mm, that
    // leaves 15421.
    EXPECT_EQ(attr(footer, "//w:tabs/w:tab", "w:pos"), "15421");
    EXPECT_EQ(attr(probe.main(), "//w:sectPr/w:pgMar", "w:left"), "567");
    EXPECT_EQ(attr(probe.main(), "//w:sectPr/w:pgMar", "w:right"), "850");
    // The title line a filler types into the page header is bold.
    pugi::xml_document header;
    const QByteArray headerXml = probe.part(QStringLiteral("word/header1.xml"));
    ASSERT_TRUE(header.load_buffer(headerXml.constData(), size_t(headerXml.size())));
    // Nothing is typed into the header here, so there is no run to inspect and the bold is looked
    // for in the properties of the paragraph mark.
    EXPECT_TRUE(header.select_node("//w:p/w:pPr/w:rPr/w:b").node());

    const pugi::xml_node body = probe.main().document_element().child("w:body");
    const pugi::xml_node title = body.child("w:p");
    EXPECT_EQ(attr(title, "w:pPr/w:jc", "w:val"), "center");
    EXPECT_TRUE(title.select_node("w:r/w:rPr/w:b").node());
    // w:sz counts half-points, so 24 means 12 points.
    EXPECT_EQ(attr(title, "w:r/w:rPr/w:sz", "w:val"), "24");

    const auto tables = body.select_nodes("w:tbl");
    ASSERT_EQ(tables.size(), 2u);
    const pugi::xml_node rows = tables[0].node();
    // 7.5 : 15 : 22.5 of the 15421 twips of text width; cells keep 1 mm at their sides.
    QList<int> grid;
    for (pugi::xml_node col : rows.child("w:tblGrid").children("w:gridCol"))
        grid << col.attribute("w:w").as_int();
    // The parts add up to 45, so the shares are a sixth, a third and a half: 2570, 5140 and 7711
    // after rounding. They must sum to exactly 15421 for the table to fill the text width.
    EXPECT_EQ(grid, (QList<int>{2570, 5140, 7711}));
    EXPECT_EQ(attr(rows, "w:tblPr/w:tblCellMar/w:left", "w:w"), "57");
    QList<int> given;
    for (pugi::xml_node col : tables[1].node().child("w:tblGrid").children("w:gridCol"))
        given << col.attribute("w:w").as_int();
    // Absolute widths are only converted, not stretched: 20 mm is 1134 twips and 30.5 mm is 1729.
    EXPECT_EQ(given, (QList<int>{1134, 1729}));

    int r = 0;
    for (pugi::xml_node tr : rows.children("w:tr")) {
        SCOPED_TRACE(r);
        EXPECT_TRUE(tr.select_node("w:trPr/w:cantSplit").node()) << "rows never split";
        EXPECT_EQ(bool(tr.select_node("w:trPr/w:tblHeader").node()), r == 0) << "only the heading repeats";
        QStringList jc;
        // A cell without w:jc adds an empty string, so the list keeps one entry for each cell and
        // a missing alignment shows at its own column.
        for (pugi::xml_node tc : tr.children("w:tc"))
            jc << QString::fromUtf8(tc.select_node("w:p/w:pPr/w:jc").node().attribute("w:val").value());
        if (r == 0) {
            // Heading cells are centred whatever "align: r c r" says; that setting applies to the
            // rows below.
            EXPECT_EQ(jc, (QStringList{"center", "center", "center"}));
            EXPECT_TRUE(tr.select_node("w:tc/w:p/w:r/w:rPr/w:b").node()) << "headings bold";
        } else {
            EXPECT_EQ(jc, (QStringList{"right", "center", "right"})) << "the added row keeps the columns' alignment";
        }
        ++r;
    }
    // Heading, template row and added row. The count also proves that the loop above really ran.
    EXPECT_EQ(r, 3);
    EXPECT_EQ(probe.table(0).value(2).value(0), QStringLiteral("2"));
    EXPECT_TRUE(tables[1].node().select_node("w:tr/w:tc/w:p/w:r/w:rPr/w:b").node()) << "\"!\" makes a cell bold";
}

// A band of totals and the sentence under it move to the next page together instead of leaving
// the last lines of the sentence alone on a page of their own.
TEST(WordTemplateSource, KeptBlocksStayTogetherOnOnePage)
{
    // Two tables, one before and one inside the kept stretch, so the same document shows both
    // behaviours. The stretch covers the totals, an empty paragraph and the {saldo} paragraph.
    const QString source = QStringLiteral(
        "| {inizio} | |\n"
        "p: prima\n"
        "keep: on\n"
        "| !Totale | {totale} |\n"
        "| | |\n"
        "p:\n"
        "p: {saldo}\n"
        "keep: off\n"
        "p: dopo\n");
    testsupport::TempFolder folder;
    const QString path = folder.file(QStringLiteral("t.dot"));
    writeTemplate(parseTemplateSource(source), path);
    Document doc = Document::fromTemplate(path);
    doc.goToBookmark(QStringLiteral("saldo"));
    // The vertical tab is a line break inside the paragraph, so the sentence has two lines but
    // stays one paragraph, which is what keepLines needs to hold it together.
    doc.typeText(QStringLiteral("Il saldo \u00e8 pari a:") + QChar(11) + QStringLiteral("\u20ac. 1.000,00"));
    doc.goToBookmark(QStringLiteral("inizio"));
    // Two steps from the first cell of a two-cell row pass its end and add a row, whose paragraphs
    // must be as unkept as those they follow.
    doc.moveToNextCell(2); // a row added to a table that is not kept
    doc.save(folder.file(QStringLiteral("out.docx")));

    DocxProbe probe(folder.file(QStringLiteral("out.docx")));
    ASSERT_TRUE(probe.valid());
    const pugi::xml_node body = probe.main().document_element().child("w:body");
    // The first value tells whether a paragraph stays on the page of the next one, the second
    // whether its own lines stay together.
    const auto keeps = [](pugi::xml_node p) {
        return std::make_pair(bool(p.select_node("w:pPr/w:keepNext").node()), bool(p.select_node("w:pPr/w:keepLines").node()));
    };
    const auto tables = body.select_nodes("w:tbl");
    ASSERT_EQ(tables.size(), 2u);
    for (const auto &p : tables[0].node().select_nodes(".//w:p"))
        EXPECT_EQ(keeps(p.node()), std::make_pair(false, false)) << "the results table breaks where it must";
    int cells = 0;
    for (const auto &p : tables[1].node().select_nodes(".//w:p")) {
        // The last row needs keepNext as well, since it is what ties the table to the paragraphs
        // below it.
        EXPECT_EQ(keeps(p.node()), std::make_pair(true, true)) << "every row of the totals, the last one too";
        ++cells;
    }
    // Two rows of two cells with a paragraph each; a count of 0 would mean the checks above never
    // ran.
    EXPECT_EQ(cells, 4);
    QList<std::pair<bool, bool>> top;
    QStringList texts;
    for (pugi::xml_node p : body.children("w:p")) {
        top << keeps(p);
        texts << probeParagraphText(p);
    }
    EXPECT_EQ(texts, (QStringList{QStringLiteral("prima"), QString(),
                                  QStringLiteral("Il saldo \u00e8 pari a:") + QChar(11) + QStringLiteral("\u20ac. 1.000,00"),
                                  QStringLiteral("dopo")}));
    // The empty paragraph passes the chain on to the sentence, which ends it: keepLines without
    // keepNext, so "dopo" may fall on another page.
    EXPECT_EQ(top, (QList<std::pair<bool, bool>>{{false, false}, {true, true}, {false, true}, {false, false}}))
        << "the last kept paragraph is whole but free of what follows";
}
