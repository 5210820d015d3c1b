/*
 * Builds the Word templates from their sources once per run and checks that they have the
 * bookmarks, table shapes, texts and print layout the exports depend on. The first test that asks
 * for the built files triggers the build and later tests in the same process share the result, so
 * edited documents are saved to a folder of their own. Structure is checked with raw XML queries
 * on the built files, cursor moves and replacements by replaying an export's editing steps. The
 * replayed documents are saved and read back, so the texts asserted at the end are those that
 * reached the file.
 */
#include "DocxProbe.h"

#include "foundation/word/Document.h"
#include "foundation/word/TemplateWriter.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstring>

using namespace word;

namespace {

// The sources in the checkout (this file's folder is tests/word), else the copy beside the tests.
QString sourceFolder()
{
    // The compiler may give __FILE__ as a relative path. It is then resolved against the current
    // directory, and if that leads nowhere the copy beside the executable is used.
    const QString checkout = QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../../resources/templates");
    if (QFileInfo(checkout).isDir())
        return QDir::cleanPath(checkout);
    // applicationDirPath needs a live QCoreApplication, so this function must not run during
    // static initialisation.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/resources/templates");
}

// The member order matters: folder comes first because the initialiser of names already uses
// folder.path(). The names are bare, such as Tassi.dot, and path() turns one into a full path.
struct Built {
    testsupport::TempFolder folder;
    QStringList names = buildTemplates(sourceFolder(), folder.path());
    QString path(const QString &name) const { return QDir(folder.path()).filePath(name); }
};

const Built &built()
{
    // A function-local static is built on the first call, from inside a running test, and lives
    // until the process exits, so its paths stay usable in later tests.
    static const Built b;
    return b;
}

// Gives a null node when no bookmark has the name. The node is only a handle into doc, which must
// outlive it.
pugi::xml_node bookmarkStart(const pugi::xml_document &doc, const QString &name)
{
    // The name is placed in a single-quoted XPath literal, so it must not contain a single quote
    // itself.
    const std::string xpath = "//w:bookmarkStart[@w:name='" + name.toStdString() + "']";
    return doc.select_node(xpath.c_str()).node();
}

// The search starts at n itself and stops at the nearest match, so a cell of a nested table leads
// to the inner table. A null n gives a null node, which lets calls be chained without a check
// between them.
pugi::xml_node ancestor(pugi::xml_node n, const char *name)
{
    for (; n; n = n.parent()) {
        if (std::strcmp(n.name(), name) == 0)
            return n;
    }
    return {};
}

// Where a bookmark sits in its table: the table's row count, the bookmark's row and its
// cell's index in Word's cell order, and the cell count of its row.
struct CellPlace {
    // These defaults are also the answer for a bookmark that is missing or stands outside a table.
    int rows = 0, row = -1, cellIndex = -1, cellsInRow = 0;
};

// The index runs on across the rows, while the cell count starts again in each. In a table of two
// rows with nine cells each, the first row takes indexes 0 to 8, so the first cell of the second
// row has row 1, cellIndex 9 and cellsInRow 9. A cell that spans columns is one w:tc and counts
// once.
CellPlace placeOf(const pugi::xml_document &doc, const QString &bookmark)
{
    CellPlace place;
    const pugi::xml_node tc = ancestor(bookmarkStart(doc, bookmark), "w:tc");
    const pugi::xml_node table = ancestor(tc, "w:tbl");
    int index = 0;
    for (pugi::xml_node tr : table.children("w:tr")) {
        int cells = 0;
        for (pugi::xml_node c : tr.children("w:tc")) {
            if (c == tc) {
                // rows is not yet raised for the current row, so here it equals the zero-based row
                // number.
                place.row = place.rows;
                place.cellIndex = index;
            }
            ++cells;
            ++index;
        }
        // The row's count is complete only after the inner loop, so it can't be stored when the
        // cell itself is met.
        if (tr == tc.parent())
            place.cellsInRow = cells;
        ++place.rows;
    }
    return place;
}

} // namespace

TEST(WordTemplateSources, EveryExportFindsItsBookmarks)
{
    struct Case {
        QString name;
        // An empty list is a requirement too: that template must have no bookmarks at all.
        QStringList bookmarks;
    };
    const QList<Case> cases{
        {QStringLiteral("Riepilogo.dot"),
         {"dati", "datafinale", "inizio", "datainiziale", "datafinale2", "capitale", "inizio2"}},
        {QStringLiteral("Sintetico.dot"), {"datipratica", "inizio", "totalepagamenti", "totalecrediti", "saldo"}},
        {QStringLiteral("Sintetico 2.dot"),
         {"datipratica", "inizio", "totalerivalutazione", "totalepagamenti", "totalecrediti", "saldo"}},
        {QStringLiteral("Sintetico con usura.dot"), {"datipratica", "inizio", "totalepagamenti", "totalecrediti", "saldo"}},
        {QStringLiteral("Sintetico con usura 2.dot"),
         {"datipratica", "inizio", "totalerivalutazione", "totalepagamenti", "totalecrediti", "saldo"}},
        {QStringLiteral("Analitico.dot"), {"dati"}},
        {QStringLiteral("Analitico2.doc"), {}},
        {QStringLiteral("Tassi.dot"), {"tasso", "inizio"}},
        {QStringLiteral("Rendistato.dot"), {"tasso", "inizio"}},
        {QStringLiteral("Indici ISTAT.dot"), {"indice", "inizio", "indice2", "inizio2"}},
        {QStringLiteral("Euribor.dot"), {"anno", "inizio"}},
        {QStringLiteral("Vadez.dot"), {}},
        {QStringLiteral("Rivalutazione rapida.dot"),
         {"messaggio", "datainiziale", "datafinale", "sommaeuro", "sommalire", "interesse", "indice", "indiceinizio",
          "indicefine", "coefficiente", "rivalutazione", "tassi", "intcapitalepuro", "intcapitalerivalutato"}},
        {QStringLiteral("Devalutazione rapida.dot"),
         {"messaggio", "datainiziale", "datafinale", "sommaeuro", "sommalire", "indice", "indiceinizio", "indicefine",
          "coefficiente", "datafinale2", "devalutazione", "datainiziale2", "percentualedevalutazione"}},
        {QStringLiteral("Ammortamento.dot"), {"scelte", "inizio", "risposta"}},
    };
    QStringList expectedNames;
    for (const Case &c : cases)
        expectedNames << c.name;
    // Both sides are sorted, so order is ignored, but a missing, extra or repeated name fails. A
    // newly built template therefore needs an entry in cases.
    expectedNames.sort();
    QStringList names = built().names;
    names.sort();
    EXPECT_EQ(names, expectedNames);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        Document doc = Document::fromTemplate(built().path(c.name));
        QStringList have = doc.bookmarkNames();
        QStringList want = c.bookmarks;
        have.sort();
        want.sort();
        EXPECT_EQ(have, want);
    }
}

TEST(WordTemplateSources, TablesHaveTheShapeTheExportsMoveThrough)
{
    struct Case {
        const char *what;
        QString name;
        QString bookmark;
        // rows includes heading rows, so a heading with one body row is 2. row and cellIndex count
        // from zero: below a heading of 16 cells, the first body cell has index 16.
        int rows, row, cellIndex, cellsInRow;
    };
    // -1: not fixed by the export.
    const QList<Case> cases{
        {"summary totals: 8 rows of 3, Euro cell of row 1", QStringLiteral("Riepilogo.dot"), QStringLiteral("inizio"), 8, 0, 1, 3},
        {"summary totals: row 4 label", QStringLiteral("Riepilogo.dot"), QStringLiteral("datafinale2"), 8, 3, 9, 3},
        {"summary movements: 5 columns, one body row", QStringLiteral("Riepilogo.dot"), QStringLiteral("inizio2"), 2, 1, 5, 5},
        {"concise: 9 cells a row", QStringLiteral("Sintetico.dot"), QStringLiteral("inizio"), 2, 1, 9, 9},
        {"concise with revaluation: 10", QStringLiteral("Sintetico 2.dot"), QStringLiteral("inizio"), 2, 1, 10, 10},
        {"concise with usury: 10", QStringLiteral("Sintetico con usura.dot"), QStringLiteral("inizio"), 2, 1, 10, 10},
        {"concise with both: 11", QStringLiteral("Sintetico con usura 2.dot"), QStringLiteral("inizio"), 2, 1, 11, 11},
        {"concise totals: payments and balance follow", QStringLiteral("Sintetico.dot"), QStringLiteral("totalepagamenti"), 3, 0, 1, 5},
        {"concise totals with revaluation", QStringLiteral("Sintetico 2.dot"), QStringLiteral("totalepagamenti"), 3, 0, 3, 7},
        {"concise totals with usury", QStringLiteral("Sintetico con usura.dot"), QStringLiteral("totalepagamenti"), 3, 0, 1, 5},
        {"concise totals with both", QStringLiteral("Sintetico con usura 2.dot"), QStringLiteral("totalepagamenti"), 3, 0, 3, 7},
        // The lists below their heading row, which repeats on every page.
        {"plain rates: first cell of 3", QStringLiteral("Tassi.dot"), QStringLiteral("inizio"), 2, 1, 3, 3},
        {"yield rates: first cell of 4", QStringLiteral("Rendistato.dot"), QStringLiteral("inizio"), 2, 1, 4, 4},
        {"indices: first cell of 13", QStringLiteral("Indici ISTAT.dot"), QStringLiteral("inizio"), 2, 1, 13, 13},
        {"coefficients: first cell of 5", QStringLiteral("Indici ISTAT.dot"), QStringLiteral("inizio2"), 2, 1, 5, 5},
        {"Euribor: first cell of 16", QStringLiteral("Euribor.dot"), QStringLiteral("inizio"), 2, 1, 16, 16},
        {"amortisation: one row of 6", QStringLiteral("Ammortamento.dot"), QStringLiteral("inizio"), 2, 1, 6, 6},
        {"quick revaluation results: 5 rows of 4, Euro cell", QStringLiteral("Rivalutazione rapida.dot"),
         QStringLiteral("rivalutazione"), 6, 1, 5, 4},
        {"quick revaluation rates: one row of 4", QStringLiteral("Rivalutazione rapida.dot"), QStringLiteral("tassi"), 2, 1, 4, 4},
        {"devaluation: value cells follow", QStringLiteral("Devalutazione rapida.dot"), QStringLiteral("devalutazione"), -1, -1, -1, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DocxProbe probe(built().path(c.name));
        // A failed ASSERT leaves the whole test, so the cases after it are not run, while a failed
        // EXPECT lets the loop go on.
        ASSERT_TRUE(probe.valid());
        const CellPlace p = placeOf(probe.main(), c.bookmark);
        if (c.rows >= 0)
            EXPECT_EQ(p.rows, c.rows);
        if (c.row >= 0)
            EXPECT_EQ(p.row, c.row);
        if (c.cellIndex >= 0)
            EXPECT_EQ(p.cellIndex, c.cellIndex);
        // This has no -1 exemption, so a missing bookmark fails even where the other three values
        // are left open: placeOf then gives 0 cells.
        EXPECT_EQ(p.cellsInRow, c.cellsInRow);
    }
}

TEST(WordTemplateSources, ConciseHeadingsHoldTheTextsTheExportReplaces)
{
    for (const QString &name : {QStringLiteral("Sintetico.dot"), QStringLiteral("Sintetico 2.dot"),
                                QStringLiteral("Sintetico con usura.dot"), QStringLiteral("Sintetico con usura 2.dot")}) {
        SCOPED_TRACE(name.toStdString());
        Document doc = Document::fromTemplate(built().path(name));
        doc.goToBookmark(QStringLiteral("datipratica"));
        EXPECT_TRUE(doc.find(QStringLiteral("Capitale puro")));
        // Comparing for equality checks absence as well: the two names ending in 2.dot must have
        // this text and the other two must not.
        EXPECT_EQ(doc.find(QStringLiteral("Maggior danno")), name.endsWith(QLatin1String("2.dot")));
    }
}

// The concise report ends with its totals and the final balance in words: a page break never
// parts them, nor splits the sentence.
TEST(WordTemplateSources, ConciseTotalsStayWithTheClosingSentence)
{
    for (const QString &name : {QStringLiteral("Sintetico.dot"), QStringLiteral("Sintetico 2.dot"),
                                QStringLiteral("Sintetico con usura.dot"), QStringLiteral("Sintetico con usura 2.dot")}) {
        SCOPED_TRACE(name.toStdString());
        DocxProbe probe(built().path(name));
        ASSERT_TRUE(probe.valid());
        const pugi::xml_node totals = ancestor(bookmarkStart(probe.main(), QStringLiteral("totalepagamenti")), "w:tbl");
        // Without this check a null node would give both loops below nothing to visit, and they
        // would pass.
        ASSERT_TRUE(totals);
        // keepNext ties a paragraph to the one after it. Set throughout the table, it holds the
        // rows together and binds the last row to the text below.
        for (const auto &p : totals.select_nodes(".//w:p"))
            EXPECT_TRUE(p.node().select_node("w:pPr/w:keepNext").node());
        for (pugi::xml_node p = totals.next_sibling(); p; p = p.next_sibling()) {
            if (std::strcmp(p.name(), "w:p") != 0)
                continue;
            EXPECT_TRUE(p.select_node("w:pPr/w:keepLines").node());
            // The chain must end at the paragraph with "saldo", which may not have keepNext, while
            // the other paragraphs after the totals must. Text added between the table and that
            // paragraph has to carry keepNext too.
            const bool closing = bool(p.select_node("w:bookmarkStart[@w:name='saldo']").node());
            EXPECT_EQ(bool(p.select_node("w:pPr/w:keepNext").node()), !closing);
        }
        const pugi::xml_node results = ancestor(bookmarkStart(probe.main(), QStringLiteral("inizio")), "w:tbl");
        EXPECT_FALSE(results.select_node(".//w:keepNext").node()) << "the results run on over the pages";
    }
}

// The analytic report: three periods, two blocks a page; each block reached by 26 lines up.
TEST(WordTemplateSources, AnalyticBlocksAreFilledCellByCell)
{
    Document doc = Document::fromTemplate(built().path(QStringLiteral("Analitico.dot")));
    doc.goToBookmark(QStringLiteral("dati"));
    doc.typeText(QStringLiteral("Numero: 1/2026"));
    doc.typeParagraph();
    const QString block = built().path(QStringLiteral("Analitico2.doc"));
    // Typing left the cursor at "dati", so it has to go to the end before the block is inserted.
    doc.moveToEnd();
    doc.insertFile(block);
    // Insertion leaves the cursor below the block. Its table has 26 rows, so 26 lines up is the
    // first row, where c1 is.
    doc.moveUpLines(26);
    for (int i = 0; i < 3; ++i) {
        doc.typeText(QStringLiteral("Movimento n. %1").arg(i + 1)); // c1
        // Moves count cells across row ends: c1 + 3 = c4, c4 + 26 = c30, c30 + 30 = c60. The row
        // checks at the end find these at the start of rows 1, 10 and 23, so adding or removing a
        // cell in the block shifts the later targets.
        doc.moveToNextCell(3);
        doc.typeText(QStringLiteral("A) SOMMA DOVUTA"));             // c4
        doc.moveToNextCell(26);
        // A move leaves the target cell's text selected, which is why deleteSelection can empty
        // it. The comparison also proves that the count landed on the right cell.
        EXPECT_EQ(doc.selectedText(), QStringLiteral("C2) INTERESSI al tasso-soglia")) << "c30";
        doc.deleteSelection();
        doc.moveToNextCell(30);
        doc.typeText(QStringLiteral("nota"));                        // c60
        if (i < 2) {
            doc.moveToEnd();
            // Of the two rounds that add a block, only i = 1 gets here: blocks 1 and 2 share a
            // page and block 3 starts the next, hence the single page break expected below.
            if (i % 2 == 1)
                doc.insertPageBreak();
            doc.insertFile(block);
            doc.moveUpLines(26);
        }
    }
    testsupport::TempFolder out;
    doc.save(out.file(QStringLiteral("a.docx")));
    DocxProbe probe(out.file(QStringLiteral("a.docx")));
    ASSERT_EQ(probe.tableCount(), 3);
    EXPECT_EQ(probe.pageBreaks(), 1);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto rows = probe.table(i);
        ASSERT_EQ(rows.size(), 26);
        EXPECT_EQ(rows.value(0).value(0), QStringLiteral("Movimento n. %1").arg(i + 1));
        EXPECT_EQ(rows.value(1).value(0), QStringLiteral("A) SOMMA DOVUTA"));
        // Qt treats a null and an empty string as equal, so an empty cell matches QString().
        EXPECT_EQ(rows.value(10).value(0), QString()) << "c30 cleared";
        EXPECT_EQ(rows.value(23).value(0), QStringLiteral("nota"));
    }
}

// The usury export of several quarters: each further quarter from "tabella", five lines up.
TEST(WordTemplateSources, UsuryQuartersFromTheAutoTextEntry)
{
    Document doc = Document::fromTemplate(built().path(QStringLiteral("Vadez.dot")));
    // q is also the month digit in the dates. Round 1 fills the table the template already holds,
    // round 2 the one inserted from the entry.
    for (int q = 1; q <= 2; ++q) {
        SCOPED_TRACE(q);
        for (const QString &date : {QStringLiteral("01-0%1-2026").arg(q), QStringLiteral("31-0%1-2026").arg(q)}) {
            // find selects the underscore placeholder and typeText replaces it. The placeholders
            // come in the order start date, end date, category, so the typing must keep that
            // order.
            ASSERT_TRUE(doc.find(QStringLiteral("_")));
            doc.typeText(date);
        }
        ASSERT_TRUE(doc.find(QStringLiteral("_")));
        doc.typeText(QStringLiteral("Mutui"));
        doc.moveToNextCell(1);
        doc.typeText(QStringLiteral("oltre 5.000"));
        if (q == 1) {
            doc.moveToEnd();
            doc.insertPageBreak();
            doc.insertAutoText(QStringLiteral("tabella"));
            // The next round searches from the cursor, which therefore has to return to the top of
            // the inserted entry, above its first placeholder.
            doc.moveUpLines(5);
        }
    }
    testsupport::TempFolder out;
    doc.save(out.file(QStringLiteral("v.docx")));
    DocxProbe probe(out.file(QStringLiteral("v.docx")));
    // Comparing the whole filtered list also checks that there are exactly two such lines, in
    // quarter order.
    EXPECT_EQ(probe.paragraphs().filter(QStringLiteral("Periodo di applicazione")),
              (QStringList{QStringLiteral("Periodo di applicazione: dal 01-01-2026 al 31-01-2026"),
                           QStringLiteral("Periodo di applicazione: dal 01-02-2026 al 31-02-2026")}));
    ASSERT_EQ(probe.tableCount(), 2);
    EXPECT_EQ(probe.table(0).value(1).value(0), QStringLiteral("Mutui"));
    EXPECT_EQ(probe.table(1).value(1).value(1), QStringLiteral("oltre 5.000"));
}

// Every document the program writes starts from one of these: each footer carries the page
// label, no table row breaks across pages, and no heading stands alone in a table of its own.
TEST(WordTemplateSources, EveryTemplateIsLaidOutForPrinting)
{
    for (const QString &name : built().names) {
        SCOPED_TRACE(name.toStdString());
        DocxProbe probe(built().path(name));
        ASSERT_TRUE(probe.valid());
        pugi::xml_document footer;
        // The built files keep their .dot and .doc names but are packages with parts such as this
        // one.
        const QByteArray xml = probe.part(QStringLiteral("word/footer1.xml"));
        ASSERT_TRUE(footer.load_buffer(xml.constData(), size_t(xml.size())));
        // The attribute must match exactly, spaces included, so a NUMPAGES field can't satisfy the
        // PAGE check.
        EXPECT_TRUE(footer.select_node("//w:fldSimple[@w:instr=' PAGE ']").node());
        EXPECT_TRUE(footer.select_node("//w:fldSimple[@w:instr=' NUMPAGES ']").node());
        for (const auto &tr : probe.main().select_nodes("//w:tr"))
            EXPECT_TRUE(tr.node().select_node("w:trPr/w:cantSplit").node());
        for (const auto &tbl : probe.main().select_nodes("//w:tbl")) {
            const auto rows = tbl.node().select_nodes("w:tr");
            const auto headings = tbl.node().select_nodes("w:tr[w:trPr/w:tblHeader]");
            // The comparison is strict: one heading in a table of two rows passes as 1 < 2, a lone
            // heading row fails as 1 < 1, and a table without headings passes with 0.
            EXPECT_LT(headings.size(), rows.size()) << "a heading row with no row under it";
        }
    }
}
