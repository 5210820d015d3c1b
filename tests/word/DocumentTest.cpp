/*
 * Exercises Document directly: a template is written from a TemplateSpec, or put together part by
 * part as a Package, then opened with Document::fromTemplate, edited, saved and read back with
 * DocxProbe. Edits depend on their order, since find, goToBookmark and the cell and line moves set
 * the cursor or selection that the next typeText or deleteSelection works on. The later tests
 * cover refusals, where a template is turned down or a save fails; they check the Error thrown
 * and, for failed saves, that no file appears or the existing one keeps its bytes.
 */
#include "DocxProbe.h"

#include "foundation/word/Document.h"
#include "foundation/word/Package.h"
#include "foundation/word/TemplateWriter.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace word;

namespace {

struct Saved {
    testsupport::TempFolder folder;
    QString path = folder.file(QStringLiteral("out.docx"));
};

// Writes the spec under the given name in the folder and returns the path. Tests that need two
// templates in one folder pass different names, since the default would overwrite the first; the
// name also matters where an error message quotes it.
QString makeTemplate(const testsupport::TempFolder &folder, const TemplateSpec &def,
                     const QString &name = QStringLiteral("modello.dot"))
{
    const QString path = folder.file(name);
    writeTemplate(def, path);
    return path;
}

// The usury table's template: dates and the first cell found by their "_" placeholders; the
// AutoText entry "tabella" holds the same five lines for each further quarter.
QList<BlockSpec> quarterBlocks()
{
    // The tests rely on two counts here: five lines, with the table's two rows counting one each,
    // and three underscores, two in the dates and one in the first body cell. Changing either
    // means changing moveUpLines(5) or the three searches of fill.
    return {ParagraphSpec::parse(QStringLiteral("Tassi soglia")), ParagraphSpec{},
            ParagraphSpec::parse(QStringLiteral("Trimestre dal _ al _")),
            TableSpec::fromRows({{QStringLiteral("Categoria"), QStringLiteral("Classe"), QStringLiteral("Tasso medio"),
                                  QStringLiteral("Soglia")},
                                 {QStringLiteral("_"), QString(), QString(), QString()}})};
}

} // namespace

TEST(WordDocument, TextIsEscapedAndKeepsItsCharacters)
{
    testsupport::TempFolder folder;
    TemplateSpec def;
    def.body << ParagraphSpec::parse(QStringLiteral("{testo}"));
    Document doc = Document::fromTemplate(makeTemplate(folder, def));
    doc.goToBookmark(QStringLiteral("testo"));
    // Accents, euro sign, XML specials, a character XML cannot hold (dropped), leading blanks.
    doc.typeText(QStringLiteral("  Società & <Figli> \"àèéìòù\" €. 1.234,56\x01 'fine'"));
    const QString out = folder.file(QStringLiteral("out.docx"));
    doc.save(out);

    DocxProbe probe(out);
    ASSERT_TRUE(probe.valid());
    // The two leading blanks survive and the control character is gone, leaving one blank before
    // 'fine'.
    EXPECT_EQ(probe.bookmarkText(QStringLiteral("testo")), QStringLiteral("  Società & <Figli> \"àèéìòù\" €. 1.234,56 'fine'"));
    // The probe gives back decoded text, so the bytes are looked at too: C3 A0 is à in UTF-8, and
    // the ampersand and angle brackets must stand as entities.
    const QByteArray xml = probe.part(QStringLiteral("word/document.xml"));
    EXPECT_TRUE(xml.contains("Societ\xC3\xA0 &amp; &lt;Figli&gt;")) << xml.toStdString();
}

TEST(WordDocument, TypingControlCharacters)
{
    struct Case {
        const char *name;
        QString typed;
        QStringList paragraphs;
    };
    // Paragraph ends and line breaks differ here: CR, LF or the pair starts a new paragraph, while
    // character 11 and tab stay inside one, so the last case yields one paragraph and not two.
    const QList<Case> cases{
        {"CR LF is one new paragraph", QStringLiteral("uno\r\ndue"), {QStringLiteral("uno"), QStringLiteral("due")}},
        {"lone CR and LF", QStringLiteral("a\rb\nc"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {"character 11 is a line break, tab a tab", QStringLiteral("a\vb\tc"), {QStringLiteral("a\vb\tc")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempFolder folder;
        TemplateSpec def;
        def.body << ParagraphSpec::parse(QStringLiteral("Prima"));
        Document doc = Document::fromTemplate(makeTemplate(folder, def));
        // The cursor is moved off the template text and given a paragraph of its own, so "Prima"
        // must come back unchanged ahead of the typed ones.
        doc.moveToEnd();
        doc.typeParagraph();
        doc.typeText(c.typed);
        doc.save(folder.file(QStringLiteral("out.docx")));
        DocxProbe probe(folder.file(QStringLiteral("out.docx")));
        EXPECT_EQ(probe.paragraphs(), QStringList{QStringLiteral("Prima")} + c.paragraphs);
    }
}

TEST(WordDocument, FindSelectsTheNextOccurrenceAndTypingReplacesIt)
{
    testsupport::TempFolder folder;
    TemplateSpec def;
    def.body << TableSpec::fromRows({{QStringLiteral("Periodo"), QStringLiteral("Capitale puro"),
                                       QStringLiteral("Maggior danno")}});
    def.body << ParagraphSpec::parse(QStringLiteral("Dal _ al _; resta _"));
    Document doc = Document::fromTemplate(makeTemplate(folder, def));

    // The search runs forward from the cursor, which is at the start of a fresh document, and
    // leaves the match selected, so the next typeText takes its place. The cursor then stands
    // after the typed text, where the next search begins.
    EXPECT_TRUE(doc.find(QStringLiteral("Capitale puro")));
    EXPECT_EQ(doc.selectedText(), QStringLiteral("Capitale puro"));
    doc.typeText(QStringLiteral("Capitale"));
    EXPECT_TRUE(doc.find(QStringLiteral("maggior DANNO"))) << "the search ignores letter case";
    doc.typeText(QStringLiteral("Rivalutazione"));
    EXPECT_TRUE(doc.find(QStringLiteral("_")));
    doc.typeText(QStringLiteral("01-01-2026"));
    EXPECT_TRUE(doc.find(QStringLiteral("_")));
    doc.typeText(QStringLiteral("31-03-2026"));
    EXPECT_FALSE(doc.find(QStringLiteral("Capitale puro"))) << "the search does not wrap";
    // Not found: the cursor stayed after the last typed text.
    doc.typeText(QStringLiteral("!"));
    doc.save(folder.file(QStringLiteral("out.docx")));

    DocxProbe probe(folder.file(QStringLiteral("out.docx")));
    EXPECT_EQ(probe.table(0), (QList<QStringList>{{QStringLiteral("Periodo"), QStringLiteral("Capitale"),
                                                   QStringLiteral("Rivalutazione")}}));
    // The "!" stands right after the second date. A failed search that moved the cursor or
    // selected something would have put it elsewhere or replaced text.
    EXPECT_EQ(probe.paragraphs().value(0), QStringLiteral("Dal 01-01-2026 al 31-03-2026!; resta _"));
}

TEST(WordDocument, ReplaceSelectionOffTypesBeforeTheFoundText)
{
    testsupport::TempFolder folder;
    TemplateSpec def;
    def.body << ParagraphSpec::parse(QStringLiteral("Valore: _"));
    Document doc = Document::fromTemplate(makeTemplate(folder, def));
    // With the option off the match stays in the document and the typed text goes in front of it:
    // "_" becomes "3,5_".
    doc.setReplaceSelection(false);
    ASSERT_TRUE(doc.find(QStringLiteral("_")));
    doc.typeText(QStringLiteral("3,5"));
    doc.save(folder.file(QStringLiteral("out.docx")));
    EXPECT_EQ(DocxProbe(folder.file(QStringLiteral("out.docx"))).paragraphs().value(0), QStringLiteral("Valore: 3,5_"));
}

TEST(WordDocument, CellMovesSelectTheCellAndDeleteKeepsAnEmptyCell)
{
    testsupport::TempFolder folder;
    TemplateSpec def;
    def.body << TableSpec::fromRows({{QStringLiteral("{inizio}"), QStringLiteral("testo del modello"), QString(),
                                       QStringLiteral("da cancellare")}});
    Document doc = Document::fromTemplate(makeTemplate(folder, def));
    doc.goToBookmark(QStringLiteral("inizio"));
    doc.typeText(QStringLiteral("A"));
    // A cell move selects the cell's content, so typing or deleting straight after it acts on the
    // whole cell.
    doc.moveToNextCell(1);
    EXPECT_EQ(doc.selectedText(), QStringLiteral("testo del modello"));
    doc.typeText(QStringLiteral("B"));   // replaces the cell's text
    doc.moveToNextCell(1);
    doc.deleteSelection();               // an empty cell: only its mark is selected, nothing goes
    doc.typeText(QStringLiteral("C"));
    doc.moveToNextCell(1);
    doc.deleteSelection();
    // Past the last cell: a new row like the last one, its first cell selected.
    doc.moveToNextCell(2);
    doc.typeText(QStringLiteral("F"));
    doc.save(folder.file(QStringLiteral("out.docx")));

    DocxProbe probe(folder.file(QStringLiteral("out.docx")));
    // Two moves from the fourth cell: the first adds the row and lands in its first cell, the
    // second lands in its second, where F is typed. The new row has the same four cells but none
    // of the text above it.
    EXPECT_EQ(probe.table(0), (QList<QStringList>{
                                  {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QString()},
                                  {QString(), QStringLiteral("F"), QString(), QString()},
                              }));
    EXPECT_EQ(probe.bookmarkText(QStringLiteral("inizio")), QStringLiteral("A"));
    EXPECT_EQ(QString::fromUtf8(probe.part(QStringLiteral("word/document.xml"))).count(QStringLiteral("w:name=\"inizio\"")), 1)
        << "the new row does not copy the bookmark";
}

TEST(WordDocument, FormattingOfTypedText)
{
    testsupport::TempFolder folder;
    TemplateSpec def;
    // Runs are given as text, bookmark name and bold. The second run has no text and is there to
    // carry the bookmark qui.
    def.body << ParagraphSpec{{{QStringLiteral("Titolo "), {}, true}, {QString(), QStringLiteral("qui"), true}},
                               Alignment::Center};
    Document doc = Document::fromTemplate(makeTemplate(folder, def));
    doc.goToBookmark(QStringLiteral("qui"));
    doc.typeText(QStringLiteral("grassetto come il modello"));
    doc.moveToEnd();
    doc.typeParagraph();
    doc.typeParagraph();
    doc.setBold(false);
    doc.setAlignment(Alignment::Left);
    doc.setFont(QStringLiteral("Arial"), 10);
    doc.typeText(QStringLiteral("Nota di legge"));
    doc.save(folder.file(QStringLiteral("out.docx")));

    DocxProbe probe(folder.file(QStringLiteral("out.docx")));
    const auto paragraphs = probe.main().document_element().child("w:body").children("w:p");
    std::vector<pugi::xml_node> ps(paragraphs.begin(), paragraphs.end());
    ASSERT_EQ(ps.size(), 3u);
    EXPECT_STREQ(ps[0].child("w:pPr").child("w:jc").attribute("w:val").value(), "center");
    // The text typed at the bookmark takes the bold of the text before it.
    EXPECT_TRUE(ps[0].last_child().previous_sibling().child("w:rPr").child("w:b"));
    EXPECT_STREQ(ps[2].child("w:pPr").child("w:jc").attribute("w:val").value(), "left");
    const pugi::xml_node props = ps[2].child("w:r").child("w:rPr");
    // Properties in schema order: fonts, bold, size.
    std::vector<std::string> order;
    for (pugi::xml_node c : props.children())
        order.push_back(c.name());
    EXPECT_EQ(order, (std::vector<std::string>{"w:rFonts", "w:b", "w:bCs", "w:sz", "w:szCs"}));
    // Bold off is written as an element with value 0. Leaving the element out would hand the
    // choice to the style.
    EXPECT_STREQ(props.child("w:b").attribute("w:val").value(), "0");
    EXPECT_STREQ(props.child("w:rFonts").attribute("w:ascii").value(), "Arial");
    // The file holds sizes in half points: 10 points are written as 20.
    EXPECT_STREQ(props.child("w:sz").attribute("w:val").value(), "20");
}

TEST(WordDocument, AutoTextAfterAPageBreakAndLinesUpReachItsPlaceholders)
{
    testsupport::TempFolder folder;
    TemplateSpec def;
    def.body = quarterBlocks();
    def.autoText << AutoTextSpec{QStringLiteral("tabella"), quarterBlocks()};
    Document doc = Document::fromTemplate(makeTemplate(folder, def, QStringLiteral("Vadez.dot")));

    // Fills one quarter from the cursor on: three underscores in document order, then the cell
    // after the last one. An ASSERT inside a lambda leaves the lambda and not the test, so a
    // failed search is reported but the lines after the call still run.
    const auto fill = [&](const QString &from, const QString &to, const QString &category) {
        ASSERT_TRUE(doc.find(QStringLiteral("_")));
        doc.typeText(from);
        ASSERT_TRUE(doc.find(QStringLiteral("_")));
        doc.typeText(to);
        ASSERT_TRUE(doc.find(QStringLiteral("_")));
        doc.typeText(category);
        doc.moveToNextCell(1);
        doc.typeText(QStringLiteral("fino a 5.000"));
    };
    fill(QStringLiteral("01-01-2026"), QStringLiteral("31-03-2026"), QStringLiteral("Mutui"));
    doc.moveToEnd();
    doc.insertPageBreak();
    doc.insertAutoText(QStringLiteral("TABELLA")); // entry names ignore letter case
    doc.moveUpLines(5);                            // title, empty line, dates, two table rows
    // Searches go forward, so without the move up this one would start below the inserted block
    // and miss its underscores.
    fill(QStringLiteral("01-04-2026"), QStringLiteral("30-06-2026"), QStringLiteral("Leasing"));
    doc.save(folder.file(QStringLiteral("out.docx")));

    DocxProbe probe(folder.file(QStringLiteral("out.docx")));
    EXPECT_EQ(probe.pageBreaks(), 1);
    ASSERT_EQ(probe.tableCount(), 2);
    EXPECT_EQ(probe.table(0).value(1).mid(0, 2), (QStringList{QStringLiteral("Mutui"), QStringLiteral("fino a 5.000")}));
    EXPECT_EQ(probe.table(1).value(1).mid(0, 2), (QStringList{QStringLiteral("Leasing"), QStringLiteral("fino a 5.000")}));
    EXPECT_TRUE(probe.paragraphs().contains(QStringLiteral("Trimestre dal 01-01-2026 al 31-03-2026")));
    EXPECT_TRUE(probe.paragraphs().contains(QStringLiteral("Trimestre dal 01-04-2026 al 30-06-2026")));
}

TEST(WordDocument, InsertedFileBlocksAreReachedByLinesUp)
{
    testsupport::TempFolder folder;
    TemplateSpec main;
    main.body << ParagraphSpec::parse(QStringLiteral("{dati}"));
    TemplateSpec block;
    // The three rows have different widths: one cell, then two and two. That decides the cell
    // counts used below.
    block.body << TableSpec::fromRows({{QStringLiteral("{blocco}")}, {QString(), QString()}, {QString(), QString()}});
    const QString blockFile = makeTemplate(folder, block, QStringLiteral("Analitico2.doc"));
    Document doc = Document::fromTemplate(makeTemplate(folder, main, QStringLiteral("Analitico.dot")));
    doc.goToBookmark(QStringLiteral("dati"));
    doc.typeText(QStringLiteral("Riepilogo"));
    for (int i = 1; i <= 3; ++i) {
        doc.moveToEnd();
        // The third block goes after a page break, which must not add to the lines counted back
        // over the block.
        if (i == 3)
            doc.insertPageBreak();
        doc.insertFile(blockFile);
        doc.moveUpLines(3);                    // the block's three rows
        doc.typeText(QStringLiteral("Movimento n. %1").arg(i));
        // From the single cell of row one, the first move gives row two, first cell, and the
        // second gives row two, second cell, read back as value(1).value(1).
        doc.moveToNextCell(2);
        doc.typeText(QStringLiteral("%1,00").arg(i));
    }
    doc.save(folder.file(QStringLiteral("out.docx")));

    DocxProbe probe(folder.file(QStringLiteral("out.docx")));
    ASSERT_EQ(probe.tableCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(probe.table(i).value(0), QStringList{QStringLiteral("Movimento n. %1").arg(i + 1)});
        EXPECT_EQ(probe.table(i).value(1).value(1), QStringLiteral("%1,00").arg(i + 1));
    }
    EXPECT_EQ(probe.pageBreaks(), 1);
    // The block's bookmark came in once; its copies were dropped as duplicates.
    EXPECT_EQ(QString::fromUtf8(probe.part(QStringLiteral("word/document.xml"))).count(QStringLiteral("w:name=\"blocco\"")), 1);
}

TEST(WordDocument, HeaderAndFooterAreAddedWhenTheTemplateHasNone)
{
    testsupport::TempFolder folder;
    // Built by hand from three parts, the content types, the package relationships and the body,
    // so that the template has no header, no footer and no section properties that could refer to
    // them.
    Package p;
    p.setPart(QStringLiteral("[Content_Types].xml"),
              "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
              "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
              "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
              "<Override PartName=\"/word/document.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>");
    p.setPart(QStringLiteral("_rels/.rels"),
              "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
              "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"word/document.xml\"/></Relationships>");
    p.setPart(QStringLiteral("word/document.xml"),
              "<?xml version=\"1.0\"?><w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
              "<w:body><w:p><w:r><w:t>Corpo</w:t></w:r></w:p></w:body></w:document>");
    p.write(folder.file(QStringLiteral("nudo.docx")));

    Document doc = Document::fromTemplate(folder.file(QStringLiteral("nudo.docx")));
    // editHeader and editFooter move the typing into another part, and editMain brings it back to
    // the body; without that return the next body text would go into the header or footer.
    doc.editHeader();
    doc.typeText(QStringLiteral("Intestazione"));
    doc.editMain();
    doc.editFooter();
    doc.typeText(QStringLiteral("Piè di pagina"));
    doc.editMain();
    doc.moveToEnd();
    doc.typeText(QStringLiteral(" finale"));
    doc.save(folder.file(QStringLiteral("out.docx")));

    DocxProbe probe(folder.file(QStringLiteral("out.docx")));
    EXPECT_EQ(probe.headerText(), QStringLiteral("Intestazione"));
    EXPECT_EQ(probe.footerText(), QStringLiteral("Piè di pagina"));
    EXPECT_EQ(probe.paragraphs(), QStringList{QStringLiteral("Corpo finale")});
    // A part added to the package also needs its own content type entry; the default for xml files
    // would say only application/xml.
    EXPECT_EQ(probe.contentTypeOf(QStringLiteral("/word/header1.xml")),
              QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml"));
    // The header and footer show in Word through these references in the section properties, so
    // adding the parts alone is not enough.
    const auto sect = probe.main().document_element().child("w:body").child("w:sectPr");
    EXPECT_TRUE(sect.child("w:headerReference"));
    EXPECT_TRUE(sect.child("w:footerReference"));
}

TEST(WordDocument, TemplatesWithMacrosOrOutsideLinksAreRefused)
{
    struct Case {
        const char *name;
        QString part;
        QByteArray content;
        ErrorCode code;
        QString message;
    };
    // The spaced, single-quoted TargetMode means the same in XML as the usual form, so a search of
    // the bytes for one spelling would miss it. A relationships part that cannot be parsed is
    // refused too, as an invalid package.
    const QList<Case> cases{
        {"macro project", QStringLiteral("word/vbaProject.bin"), "x", ErrorCode::MacroContent,
         QStringLiteral("Il modello \"m.dot\" contiene macro e non viene usato.")},
        {"external relationship", QStringLiteral("word/_rels/settings.xml.rels"),
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/attachedTemplate\" "
         "Target=\"file:///C:/altro.dot\" TargetMode=\"External\"/></Relationships>",
         ErrorCode::ExternalLink, QStringLiteral("Il modello \"m.dot\" contiene collegamenti a file esterni e non viene usato.")},
        {"external relationship, attribute spaced and single-quoted", QStringLiteral("word/_rels/document.xml.rels"),
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId9\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" "
         "Target=\"http://example.invalid/x.png\" TargetMode = 'External' /></Relationships>",
         ErrorCode::ExternalLink, QStringLiteral("Il modello \"m.dot\" contiene collegamenti a file esterni e non viene usato.")},
        {"relationships that do not read", QStringLiteral("word/_rels/settings.xml.rels"), "<Relationships><Relation",
         ErrorCode::InvalidPackage, QStringLiteral("Il modello \"m.dot\" non è un documento Word (DOCX) valido.")},
        {"not a zip", QString(), {}, ErrorCode::InvalidPackage,
         QStringLiteral("Il modello \"m.dot\" non è un documento Word (DOCX) valido.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempFolder folder;
        const QString path = makeTemplate(folder, TemplateSpec{}, QStringLiteral("m.dot"));
        // An empty part name marks the case where the whole file is replaced by plain text. The
        // other cases put one part into a template that is otherwise accepted, so the refusal can
        // be laid to that part.
        if (c.part.isEmpty()) {
            testsupport::writeFile(path, "testo qualsiasi");
        } else {
            Package p = Package::read(path, QStringLiteral("il modello"));
            p.setPart(c.part, c.content);
            p.write(path);
        }
        try {
            Document::fromTemplate(path);
            ADD_FAILURE() << "accepted";
        } catch (const Error &e) {
            EXPECT_EQ(e.code(), c.code);
            EXPECT_EQ(e.description(), c.message);
        }
    }
}

// A package with two entries of one name: one would be filled and the other written. The second
// name is made by renaming an entry in the file's bytes (local header and central directory).
TEST(WordDocument, TwoEntriesOfOneNameAreRefused)
{
    testsupport::TempFolder folder;
    const QString path = makeTemplate(folder, TemplateSpec{}, QStringLiteral("m.dot"));
    Package p = Package::read(path, QStringLiteral("il modello"));
    // This name is as long as word/document.xml, so swapping one for the other in the bytes leaves
    // the offsets and sizes in the zip valid.
    p.setPart(QStringLiteral("word/documenX.xml"), p.part(QStringLiteral("word/document.xml")));
    p.write(path);
    QByteArray bytes = testsupport::readFile(path);
    // Two hits are the two places where a zip stores an entry name. More would mean that the
    // replacement also touches content, fewer that the name is not where expected.
    ASSERT_EQ(bytes.count("word/documenX.xml"), 2);
    bytes.replace("word/documenX.xml", "word/document.xml");
    testsupport::writeFile(path, bytes);
    try {
        Document::fromTemplate(path);
        ADD_FAILURE() << "accepted";
    } catch (const Error &e) {
        EXPECT_EQ(e.code(), ErrorCode::InvalidPackage);
    }
    // Names differing only in case are one part name too.
    p.removePart(QStringLiteral("word/documenX.xml"));
    // The package object still held the entry added earlier, so that one was removed first, and
    // the difference in letter case is now the only clash.
    p.setPart(QStringLiteral("WORD/document.xml"), p.part(QStringLiteral("word/document.xml")));
    p.write(path);
    EXPECT_THROW(Document::fromTemplate(path), Error);
}

TEST(WordDocument, SaveToAnUnwritablePlaceLeavesNoFile)
{
    testsupport::TempFolder folder;
    Document doc = Document::fromTemplate(makeTemplate(folder, TemplateSpec{}));
    const QString target = folder.file(QStringLiteral("manca/out.docx"));
    EXPECT_THROW(doc.save(target), Error);
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST(WordDocument, AFullDiskIsReportedAndTheEarlierDocumentStays)
{
    testsupport::TempFolder folder;
    Document doc = Document::fromTemplate(makeTemplate(folder, TemplateSpec{}));
    const QString target = folder.file(QStringLiteral("out.docx"));
    doc.save(target);
    const QByteArray before = testsupport::readFile(target);
    ASSERT_FALSE(before.isEmpty());
    EXPECT_EQ(testsupport::permissionBits(target), 0600);
    // The numbers change from one round to the next, so the text stays large after compression and
    // the new file exceeds the limit set below.
    for (int i = 0; i < 300; ++i)
        doc.typeText(QStringLiteral("Testo che non si comprime bene %1 %2 ").arg(i * 7919).arg(i * 104729));
    {
        // Lets a file grow to 100 bytes over the size of the first save, less than the new
        // document needs. The limit must end with this block, since the last save depends on it.
        testsupport::FileSizeLimit disk(before.size() + 100);
        try {
            doc.save(target);
            ADD_FAILURE() << "saved onto a full disk";
        } catch (const Error &e) {
            EXPECT_EQ(e.code(), ErrorCode::SaveFailed);
            EXPECT_TRUE(e.description().endsWith(QStringLiteral(": file troppo grande."))) << e.description().toStdString();
        }
    }
    EXPECT_EQ(testsupport::readFile(target), before);
    // The document in memory must still be usable after a failed save. The size of the new file
    // then confirms that the limit really was too small for it.
    doc.save(target);
    EXPECT_GT(testsupport::readFile(target).size(), before.size() + 100);
}

TEST(WordDocument, SavingOverTheTemplateIsRefused)
{
    testsupport::TempFolder folder;
    const QString path = makeTemplate(folder, TemplateSpec{});
    const QByteArray before = testsupport::readFile(path);
    Document doc = Document::fromTemplate(path);
    // The edit makes the document differ from the template, so a save that went through would show
    // in the bytes.
    doc.typeText(QStringLiteral("modifica"));
    try {
        doc.save(path);
        ADD_FAILURE() << "saved over the template";
    } catch (const Error &e) {
        EXPECT_EQ(e.code(), ErrorCode::SaveFailed);
    }
    EXPECT_EQ(testsupport::readFile(path), before);
}
