#include "html_label/Render.h"

#include "Fakes.h"
#include "numeric/QtPrinters.h"

#include <gtest/gtest.h>

// Positions computed by hand from the fake metrics: 7 pixels a character and 12 a line of text
// at 10 points, so a layout line is 16, an indent step 14, and the text area starts at 4, 4.

using namespace html;
using htmltest::LaidOut;

namespace {

QString page(const QString &body) { return QStringLiteral("<html><body>") + body + QStringLiteral("</body></html>"); }

struct Placed
{
    QString text;
    double x, y;
};

void expectPlaced(const LaidOut &l, const std::vector<Placed> &expected)
{
    for (const Placed &p : expected) {
        const DrawOp *op = l.surface.text(p.text);
        ASSERT_NE(op, nullptr) << p.text.toStdString() << " not drawn; drawn: "
                               << l.surface.texts().join(u'|').toStdString();
        EXPECT_EQ(op->x, p.x) << p.text.toStdString();
        EXPECT_EQ(op->y, p.y) << p.text.toStdString();
    }
}

TEST(HtmlLayout, DocumentWithoutBodyShowsOnlyTheBackground)
{
    for (const char *text : {"<html>plain<b>text</b></html>", "<body>a</body>"}) {
        const LaidOut l(QString::fromUtf8(text));
        EXPECT_TRUE(l.surface.ops.empty()) << text;
        EXPECT_EQ(l.surface.cleared, std::vector<qint32>{kSystemButtonFace}) << text;
    }
}

TEST(HtmlLayout, CommaAfterBoldTakesNoBlank)
{
    const LaidOut l(page(QStringLiteral("<b>word</b>, next <b>end</b>. ok")));
    expectPlaced(l, {{QStringLiteral("word"), 4, 4}, {QStringLiteral(","), 32, 4}, {QStringLiteral(" next"), 39, 4},
                     {QStringLiteral(" end"), 74, 4}, {QStringLiteral("."), 102, 4}, {QStringLiteral(" ok"), 109, 4}});
    EXPECT_TRUE(l.surface.text(QStringLiteral("word"))->font.bold);
    EXPECT_FALSE(l.surface.text(QStringLiteral(","))->font.bold);
}

TEST(HtmlLayout, AWordFourPixelsWideKeepsTheBlankAfterIt)
{
    // At 6.4 points "i" is 4.48 pixels: the next word starts 4 pixels into the line and still
    // takes its blank ("I conteggi", not "Iconteggi").
    const LaidOut l(page(QStringLiteral("<font size=-3>i</font> conteggi")));
    expectPlaced(l, {{QStringLiteral("i"), 4, 4}, {QStringLiteral(" conteggi"), 8, 4}});
}

TEST(HtmlLayout, WordWiderThanTheLineMovesDownWhole)
{
    // Text area 4..96: the 112-pixel word leaves the first line empty and reaches past the edge.
    const LaidOut l(page(QStringLiteral("abcdefghijklmnop x")), 100);
    expectPlaced(l, {{QStringLiteral("abcdefghijklmnop"), 4, 20}, {QStringLiteral("x"), 4, 36}});
}

TEST(HtmlLayout, WrappingBreaksBeforeTheWordThatWouldReachTheEdge)
{
    // "uno" ends at 25, " due" at 53, " tre" at 81; " quattro" would end at 137 > 96.
    const LaidOut l(page(QStringLiteral("uno due tre quattro")), 100);
    expectPlaced(l, {{QStringLiteral("uno"), 4, 4}, {QStringLiteral(" due"), 25, 4}, {QStringLiteral(" tre"), 53, 4},
                     {QStringLiteral("quattro"), 4, 20}});
    EXPECT_EQ(l.element(QStringLiteral("uno due tre quattro")).lngBottom, 20 + 16 + 4);
}

TEST(HtmlLayout, CentredRunsEndWithALineBreak)
{
    const LaidOut l(page(QStringLiteral("<center>uno <b>due</b></center>fine")));
    // (300 - 4 - 28) / 2 + 4 for "uno " with its trailing blank, (296 - 21) / 2 + 4 for "due".
    expectPlaced(l, {{QStringLiteral("uno "), 138, 4}, {QStringLiteral("due"), 141.5, 20}, {QStringLiteral("fine"), 4, 36}});
    EXPECT_TRUE(l.surface.text(QStringLiteral("due"))->font.bold);
}

TEST(HtmlLayout, OrderedListsNumberAgainAndWrapUnderTheText)
{
    const LaidOut l(page(QStringLiteral("<ol><li>a<li>b</ol><ol><li>c</ol>")));
    EXPECT_EQ(l.surface.texts(), (QStringList{QStringLiteral("1. "), QStringLiteral("a"), QStringLiteral("2. "),
                                              QStringLiteral("b"), QStringLiteral("1. "), QStringLiteral("c")}));
    EXPECT_EQ(l.element(QStringLiteral("<li>"), 1).intNumber, 2);
    EXPECT_EQ(l.element(QStringLiteral("<li>"), 2).intNumber, 1);
    EXPECT_TRUE(l.element(QStringLiteral("<li>"), 2).blnNumbered);
    // The list opens a blank line; the marker stands one step in, the text after "W. ".
    expectPlaced(l, {{QStringLiteral("1. "), 18, 36}, {QStringLiteral("a"), 39, 36}, {QStringLiteral("2. "), 18, 52}});
    EXPECT_EQ(l.surface.text(QStringLiteral("1. "), 1)->y, 84);
    EXPECT_EQ(l.element(QStringLiteral("<li>")).lngIndent, 14);

    const LaidOut w(page(QStringLiteral("<ol><li>uno due tre</ol>")), 120);
    expectPlaced(w, {{QStringLiteral("uno"), 39, 36}, {QStringLiteral(" due"), 60, 36}, {QStringLiteral("tre"), 39, 52}});
}

TEST(HtmlLayout, BulletsAndItemsOutsideAList)
{
    const LaidOut l(page(QStringLiteral("<ul><li>voce</ul><li>fuori")));
    const QString bullet = QString(QChar(0x2022)) + QStringLiteral("  ");
    expectPlaced(l, {{bullet, 18, 36}, {QStringLiteral("voce"), 39, 36}});
    // /UL closes with a blank line (to 52); the stray item goes one line lower, at no indent.
    const DrawOp *outside = l.surface.text(bullet, 1);
    ASSERT_NE(outside, nullptr);
    EXPECT_EQ(outside->x, 4);
    EXPECT_EQ(outside->y, 68);
    EXPECT_EQ(l.surface.text(QStringLiteral("fuori"))->x, 25);
}

TEST(HtmlLayout, ImageWithoutPictureShowsItsAltText)
{
    const LaidOut l(page(QStringLiteral("a <img alt=Logo src=none> b <img src=none>c")));
    // "[Logo]" at 11; then the room of "[Logo] " (49) and no more: " b" at 60.
    expectPlaced(l, {{QStringLiteral("a"), 4, 4}, {QStringLiteral("[Logo]"), 11, 4}, {QStringLiteral(" b"), 60, 4},
                     {QStringLiteral(" c"), 74, 4}});
    EXPECT_EQ(l.surface.loads, (QStringList{QStringLiteral("none"), QStringLiteral("none")}));
}

TEST(HtmlLayout, PicturesLowerTheirLineByTheirBorder)
{
    const LaidOut l(page(QStringLiteral("<img src=p border=2>x")), 300, 200, false, {{QStringLiteral("p"), {10, 10}}});
    const auto pictures = [&] {
        std::vector<DrawOp> p;
        for (const DrawOp &op : l.surface.ops)
            if (op.type == DrawOp::Type::Picture)
                p.push_back(op);
        return p;
    }();
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(std::make_tuple(pictures[0].x, pictures[0].y, pictures[0].w, pictures[0].h),
              std::make_tuple(8.0, 8.0, 10.0, 10.0));
    expectPlaced(l, {{QStringLiteral(" x"), 22, 6}});
    EXPECT_EQ(l.element(QStringLiteral("<img src=p border=2>")).lngWidth, 10);
    // The sunken frame from (6, 6) to (18, 18).
    const std::vector<DrawOp> frame = l.surface.lines();
    ASSERT_EQ(frame.size(), 4u);
    EXPECT_EQ(std::make_tuple(frame[0].x, frame[0].y, frame[0].x2), std::make_tuple(6.0, 6.0, 18));
    EXPECT_EQ(frame[0].colour, kSystemButtonShadow);
}

TEST(HtmlLayout, HeadingsAndTheirEnds)
{
    // First in the document: no line before it. H1 is 17.2 points: a line of round(20.64) + 4.
    const LaidOut first(page(QStringLiteral("<h1>T</h1>x")));
    expectPlaced(first, {{QStringLiteral("T"), 4, 4}, {QStringLiteral("x"), 4, 29}});
    EXPECT_EQ(first.surface.text(QStringLiteral("T"))->font.size, 17.2f);
    EXPECT_TRUE(first.surface.text(QStringLiteral("T"))->font.bold);
    EXPECT_FALSE(first.surface.text(QStringLiteral("x"))->font.bold);
    // After text: one line of the heading's own height (16 points: 19 + 4) first.
    const LaidOut later(page(QStringLiteral("a<h2>T</h2>")));
    expectPlaced(later, {{QStringLiteral("T"), 4, 27}});
    // BIG's end tag breaks the line and ends bold, like a heading's.
    const LaidOut big(page(QStringLiteral("<b>a<big>b</big>c</b>")));
    expectPlaced(big, {{QStringLiteral("a"), 4, 4}, {QStringLiteral(" b"), 11, 4}, {QStringLiteral("c"), 4, 20}});
    EXPECT_EQ(big.surface.text(QStringLiteral(" b"))->font.size, 11.0f);
    EXPECT_FALSE(big.surface.text(QStringLiteral("c"))->font.bold);
}

TEST(HtmlLayout, FontEndResetsTheWholeFont)
{
    const LaidOut l(page(QStringLiteral("<b>a<font color=red size=4>b</font>c</b>")));
    const DrawOp *b = l.surface.text(QStringLiteral(" b"));
    const DrawOp *c = l.surface.text(QStringLiteral(" c"));
    ASSERT_TRUE(b && c);
    EXPECT_TRUE(b->font.bold);
    EXPECT_EQ(b->colour, 255);
    EXPECT_EQ(b->font.size, 11.2f);
    EXPECT_FALSE(c->font.bold);
    EXPECT_EQ(c->colour, 0);
}

TEST(HtmlLayout, RuleAndParagraphs)
{
    const LaidOut l(page(QStringLiteral("<p>a</p><hr><p>b")));
    // <p> opens a line (20), </p> a blank one (36); the rule at 36, 5 pixels; <p> one line more.
    expectPlaced(l, {{QStringLiteral("a"), 4, 20}, {QStringLiteral("b"), 4, 57}});
    const std::vector<DrawOp> rule = l.surface.lines();
    ASSERT_EQ(rule.size(), 1u);
    EXPECT_EQ(std::make_tuple(rule[0].x, rule[0].y, rule[0].x2, rule[0].y2), std::make_tuple(4.0, 36.0, 296, 36));
}

TEST(HtmlLayout, LinksColoursUnderlineAndHitAreas)
{
    const QString text = page(QStringLiteral("ab <a href=x>cd ef</a> gh"));
    const LaidOut on(text, 300, 200, true);
    const DrawOp *blank = on.surface.text(QStringLiteral(" "));
    ASSERT_NE(blank, nullptr);
    EXPECT_FALSE(blank->font.underline) << "the blank before the first word";
    EXPECT_EQ(blank->x, 18);
    const DrawOp *cd = on.surface.text(QStringLiteral("cd"));
    ASSERT_NE(cd, nullptr);
    EXPECT_EQ(cd->x, 25);
    EXPECT_TRUE(cd->font.underline);
    EXPECT_EQ(cd->colour, kColourBlue);
    EXPECT_TRUE(on.surface.text(QStringLiteral(" ef"))->font.underline);
    EXPECT_FALSE(on.surface.text(QStringLiteral(" gh"))->font.underline);
    EXPECT_EQ(on.surface.text(QStringLiteral(" gh"))->colour, 0);
    const HTMLElement &a = on.element(QStringLiteral("<a href=x>"));
    EXPECT_EQ(std::make_tuple(a.lngLeft, a.lngTop, a.lngRight, a.lngBottom), std::make_tuple(18, 4, 60, 16));

    // Anchors off: the link is plain text.
    const LaidOut off(text, 300, 200, false);
    EXPECT_FALSE(off.surface.text(QStringLiteral(" cd"))->font.underline);
    EXPECT_EQ(off.surface.text(QStringLiteral(" cd"))->colour, 0);
}

TEST(HtmlLayout, LinkRectanglesAcrossALineBreak)
{
    // Broken after its first word: the area reaches to the right edge of the text area (96).
    const LaidOut after(page(QStringLiteral("<a href=x>uno due tre quattro</a>")), 100, 200, true);
    const HTMLElement &a = after.element(QStringLiteral("<a href=x>"));
    EXPECT_EQ(std::make_tuple(a.lngLeft, a.lngTop, a.lngRight, a.lngBottom), std::make_tuple(4, 4, 96, 32));
    // Its first word breaks: the area starts on the new line and ends with that word.
    const LaidOut first(page(QStringLiteral("abcdefghijkl <a href=x>mnopqr</a>")), 100, 200, true);
    const HTMLElement &b = first.element(QStringLiteral("<a href=x>"));
    EXPECT_EQ(std::make_tuple(b.lngLeft, b.lngTop, b.lngRight, b.lngBottom), std::make_tuple(4, 20, 46, 32));
    expectPlaced(first, {{QStringLiteral("mnopqr"), 4, 20}});
    EXPECT_TRUE(first.surface.text(QStringLiteral("mnopqr"))->font.underline);
}

TEST(HtmlLayout, ScrolledRepaintDrawsLikeTheFullOne)
{
    const QString text = page(QStringLiteral(
        "<h2>Titolo della pagina</h2><b>uno due tre quattro cinque sei sette otto nove dieci undici dodici "
        "tredici quattordici</b><p><font color=red>rosso</font> <i>corsivo lungo lungo lungo lungo lungo</i>"
        "<ul><li>voce una<li><u>voce due sottolineata</u></ul>fine"));
    const LaidOut l(text, 150, 60);
    ASSERT_GT(l.surface.ops.size(), 10u);
    for (const int offset : {0, 20, 40, 75, 130}) {
        htmltest::FakeSurface view(150, 60);
        HTMLDocument doc = l.doc;
        mRenderDocument(doc, false, l.settings, htmltest::FakeMetrics(), view, offset);
        std::vector<DrawOp> expected;
        for (DrawOp op : l.surface.ops) {
            const double bottom = op.y + (op.type == DrawOp::Type::Text ? 1.2 * op.font.size : 1);
            if (bottom < offset || op.y > offset + 60)
                continue;
            op.y -= offset;
            if (op.type == DrawOp::Type::Line)
                op.y2 -= offset;
            expected.push_back(op);
        }
        EXPECT_EQ(view.ops, expected) << "offset " << offset;
    }
    // A view that starts inside the bold run still draws it bold (the line at 56).
    htmltest::FakeSurface view(150, 60);
    HTMLDocument doc = l.doc;
    mRenderDocument(doc, false, l.settings, htmltest::FakeMetrics(), view, 50);
    ASSERT_FALSE(view.ops.empty());
    EXPECT_TRUE(view.ops.front().font.bold);
}

TEST(HtmlLayout, PaintBeforeLayoutOrBelowTheDocumentDrawsOnlyTheBackground)
{
    HTMLDocument doc;
    doc.setDocumentHTML(page(QStringLiteral("testo")), {});
    htmltest::FakeSurface view;
    mRenderDocument(doc, false, {}, htmltest::FakeMetrics(), view, 0);
    EXPECT_TRUE(view.ops.empty());
    mRenderDocument(doc, true, {}, htmltest::FakeMetrics(), view, 0);
    mRenderDocument(doc, false, {}, htmltest::FakeMetrics(), view, 5000);
    EXPECT_TRUE(view.ops.empty());
    EXPECT_EQ(view.cleared.size(), 3u);
}

TEST(HtmlLayout, BackgroundPictureUnderTheText)
{
    HTMLDocument doc;
    doc.setDocumentHTML(QStringLiteral("<html><body background=tile>x</body></html>"), {});
    htmltest::FakeSurface view(100, 40);
    view.pictures[QStringLiteral("tile")] = {50, 25};
    mRenderDocument(doc, true, {}, htmltest::FakeMetrics(), view);
    ASSERT_FALSE(view.ops.empty());
    EXPECT_EQ(view.ops.front().type, DrawOp::Type::Picture);
    EXPECT_EQ(view.ops.back().text, QStringLiteral("x"));
    // Scrolled by 30: the tiles move up by 30 modulo 25.
    mRenderDocument(doc, false, {}, htmltest::FakeMetrics(), view, 30);
    EXPECT_EQ(view.ops.front().y, -5);
}

TEST(HtmlLayout, BadStructureEndsTheWalkQuietly)
{
    // A cell with no table open: what came before stays, nothing after is laid out.
    const LaidOut cell(page(QStringLiteral("a<td>b</td>c")));
    EXPECT_EQ(cell.surface.texts(), QStringList{QStringLiteral("a")});
    EXPECT_EQ(cell.element(QStringLiteral("c")).lngBottom, 0);

    // Seventeen nested lists: sixteen items drawn.
    QString lists;
    for (int i = 0; i < 17; ++i)
        lists += QStringLiteral("<ul><li>x");
    const LaidOut deep(page(lists));
    EXPECT_EQ(deep.surface.texts().count(QStringLiteral("x")), 16);

    // Eighteen cells in a row: the table is outside the model.
    QString row = QStringLiteral("a<table><tr>");
    for (int i = 0; i < 18; ++i)
        row += QStringLiteral("<td>c</td>");
    const LaidOut wide(page(row + QStringLiteral("</tr></table>z")));
    EXPECT_EQ(wide.surface.texts(), QStringList{QStringLiteral("a")});

    // Seventeen nested tables.
    QString tables;
    for (int i = 0; i < 17; ++i)
        tables += QStringLiteral("<table><tr><td>t");
    const LaidOut nested(page(tables));
    EXPECT_EQ(nested.surface.texts().count(QStringLiteral("t")), 16);

    // After a FONT element a failing element is skipped and the walk goes on.
    const LaidOut font(page(QStringLiteral("<font color=red>a</font><tr>b")));
    EXPECT_EQ(font.surface.texts(), (QStringList{QStringLiteral("a"), QStringLiteral(" b")}));

    // A stray list end is taken; a second one finds no list level and ends the walk.
    const LaidOut stray(page(QStringLiteral("</center></font></ul>x</ol>y")));
    EXPECT_EQ(stray.surface.texts(), QStringList{QStringLiteral("x")});
    const LaidOut empty(QStringLiteral("<html><body></body></html>"));
    EXPECT_TRUE(empty.surface.ops.empty());
}

TEST(HtmlLayout, HugePicturesEndTheWalk)
{
    const QMap<QString, PictureSize> pictures{{QStringLiteral("p"), {10, 10}}};
    const LaidOut huge(page(QStringLiteral("a<img src=p width=2147483647 height=2147483647>b")), 300, 200, false, pictures);
    EXPECT_EQ(huge.surface.texts(), QStringList{QStringLiteral("a")});
    const LaidOut large(page(QStringLiteral("a<img src=p width=5000 height=90000>b")), 300, 200, false, pictures);
    EXPECT_EQ(large.surface.texts(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST(HtmlLayout, FormScriptAndStyleTextIsNotDrawn)
{
    const LaidOut l(page(QStringLiteral("a<script>var x = 1;</script><style>p {}</style><b>b</b>")));
    EXPECT_EQ(l.surface.texts(), (QStringList{QStringLiteral("a"), QStringLiteral(" b")}));
}

TEST(HtmlLayout, BlockQuoteIndents)
{
    const LaidOut l(page(QStringLiteral("a<blockquote>citazione lunga lunga</blockquote>b")), 150);
    // Two lines down (blank line), one step in; wrapped lines at the same indent.
    expectPlaced(l, {{QStringLiteral("citazione"), 18, 36}, {QStringLiteral(" lunga"), 81, 36},
                     {QStringLiteral("lunga"), 18, 52}, {QStringLiteral("b"), 4, 68}});
}

TEST(HtmlLayout, DocumentBottomIsTheLowestBox)
{
    const LaidOut l(page(QStringLiteral("a<br>b<br>c")));
    // "c" on the line at 36: 36 + 16 + 4.
    EXPECT_EQ(documentBottom(l.doc), 56);
    EXPECT_EQ(documentBottom(LaidOut(QString()).doc), 0);
}

} // namespace
