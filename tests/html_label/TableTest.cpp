#include "html_label/Render.h"

#include "Fakes.h"
#include "numeric/QtPrinters.h"

#include <gtest/gtest.h>

// Table geometry by hand, with the fake metrics of Fakes.h (text 12 high at 10 points).

using namespace html;
using htmltest::LaidOut;

namespace {

QString page(const QString &body) { return QStringLiteral("<html><body>") + body + QStringLiteral("</body></html>"); }

struct Frame
{
    int left, top, right, bottom;
    bool sunken;
    bool operator==(const Frame &) const = default;
};

// The frames drawn, read back from their four lines each.
std::vector<Frame> frames(const LaidOut &l)
{
    const std::vector<DrawOp> lines = l.surface.lines();
    std::vector<Frame> f;
    for (size_t i = 0; i + 3 < lines.size(); i += 4)
        f.push_back({int(lines[i].x), int(lines[i].y), lines[i].x2, lines[i + 1].y2,
                     lines[i].colour == kSystemButtonShadow});
    return f;
}

std::vector<int> cellWidths(const LaidOut &l)
{
    std::vector<int> w;
    for (const HTMLElement &e : l.doc.udtElements)
        if (e.lngKind == KindCell)
            w.push_back(e.intCellWidth);
    return w;
}

TEST(HtmlTable, ThreeCellsOfThreeHundredPixels)
{
    // A = 300 - 2 - 2 - 6 - 4 = 286; 286 \ 3 = 95 each, 285 in all, scaled to 95.33, drawn 95.
    // The table stands at L = 4, Y = 4.
    const LaidOut l(page(QStringLiteral("<table width=300 border=1><tr><td>a</td><td>b</td><td>c</td></tr></table>")),
                    400);
    EXPECT_EQ(cellWidths(l), (std::vector<int>{95, 95, 95}));
    // Row top Y+1, its height 1 + the text (Y+5 .. Y+17) + half the padding and the border = 18.
    const std::vector<Frame> f = frames(l);
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(f[0], (Frame{4 + 3, 4 + 2, 4 + 99, 4 + 19, true}));
    EXPECT_EQ(f[1], (Frame{4 + 102, 4 + 2, 4 + 198, 4 + 19, true}));
    EXPECT_EQ(f[2], (Frame{4 + 201, 4 + 2, 4 + 297, 4 + 19, true}));
    EXPECT_EQ(f[3], (Frame{4, 4, 4 + 300, 4 + 21, false}));
    const DrawOp *a = l.surface.text(QStringLiteral("a"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->x, 4 + 5);
    EXPECT_EQ(a->y, 4 + 5);
    EXPECT_EQ(l.surface.text(QStringLiteral("b"))->x, 4 + 104);
    // The table's box reaches a line below its frame.
    EXPECT_EQ(l.element(QStringLiteral("<table width=300 border=1>")).lngBottom, 4 + 21 - 1 + 16 + 4);
    EXPECT_EQ(l.element(QStringLiteral("<table width=300 border=1>")).lngPixelWidth, 300);
}

TEST(HtmlTable, TextAfterATableStartsAtTheLeftBelowIt)
{
    const LaidOut l(page(QStringLiteral("<table width=300 border=1><tr><td>a</td><td>b</td></tr></table>dopo")), 400);
    const DrawOp *after = l.surface.text(QStringLiteral("dopo"));
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->x, 4);
    EXPECT_EQ(after->y, 4 + 21);
}

TEST(HtmlTable, WidthsInPerCentAndSpans)
{
    // No WIDTH: the whole text area less 8, twice the border and one spacing: 400 - 8 - 4 - 2 - 2.
    const LaidOut whole(page(QStringLiteral("<table border=1><tr><td>a</td></tr></table>")), 400);
    EXPECT_EQ(whole.element(QStringLiteral("<table border=1>")).lngPixelWidth, 384);

    // COLSPAN 2 spans two columns plus one cell's borders and one spacing; the second row sets
    // the columns.
    const LaidOut span(page(QStringLiteral("<table width=300 border=1><tr><td colspan=2>a</td><td>b</td></tr>"
                                           "<tr><td>c</td><td>d</td><td>e</td></tr></table>")),
                       400);
    EXPECT_EQ(cellWidths(span), (std::vector<int>{194, 95, 95, 95, 95}));

    // Every row spanned: the columns are split equally, 290 / 2.
    const LaidOut equal(page(QStringLiteral("<table width=300 border=1><tr><td colspan=2>a</td></tr></table>")), 400);
    EXPECT_EQ(cellWidths(equal), (std::vector<int>{4 + 145 + 145}));

    // Cell widths in per cent and pixels, the rest shared: A = 400 - 2 - 2 - 6 - 4 = 386.
    const LaidOut mixed(page(QStringLiteral("<table width=400 border=1><tr><td width=25%>a</td><td width=100px>b</td>"
                                            "<td>c</td></tr></table>")),
                        500);
    // 96.5 + 100 given; the third gets round(386 - 196.5) \ 1 = 190 (189.5 to even); 386.5 in all.
    EXPECT_EQ(cellWidths(mixed), (std::vector<int>{96, 100, 190}));
}

TEST(HtmlTable, CellsWiderThanAPixelWidth)
{
    const LaidOut l(page(QStringLiteral("<table width=100 border=1><tr><td width=80>a</td><td width=80>b</td></tr></table>")),
                    400);
    EXPECT_EQ(cellWidths(l), (std::vector<int>{80, 80}));
    EXPECT_EQ(l.element(QStringLiteral("<table width=100 border=1>")).lngPixelWidth, 160);
    // The frame follows the cells as they are laid out: right edge of the second cell + 1 + 1.
    const std::vector<Frame> f = frames(l);
    ASSERT_FALSE(f.empty());
    EXPECT_EQ(f.back().left, 4);
    EXPECT_EQ(f.back().right, 4 + 170);
}

TEST(HtmlTable, NoBorderNoFrames)
{
    const LaidOut l(page(QStringLiteral("<table><tr><td>a</td><td>b</td></tr></table>")), 400);
    EXPECT_TRUE(l.surface.lines().empty());
    EXPECT_EQ(l.surface.texts(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST(HtmlTable, CentredTables)
{
    // Inside CENTER: centred in the text area, and centring comes back after it.
    const LaidOut l(page(QStringLiteral("<center><table width=100><tr><td>a</td></tr></table>b</center>")), 300);
    EXPECT_EQ(l.surface.text(QStringLiteral("a"))->x, 102 + 3);
    EXPECT_EQ(l.surface.text(QStringLiteral("b"))->x, 148.5);
    // Wider than the text area: at the left edge.
    const LaidOut wide(page(QStringLiteral("<table width=500 align=center><tr><td>a</td></tr></table>")), 300);
    EXPECT_EQ(wide.surface.text(QStringLiteral("a"))->x, 4 + 3);
}

TEST(HtmlTable, CellAlignment)
{
    const LaidOut l(page(QStringLiteral("<table width=200><tr><td align=right>ab</td><td align=center>c</td></tr></table>")),
                    400);
    // Two cells of 96 (A = 200 - 2 - 2 = 196, 98 each... scaled): see the widths first.
    const std::vector<int> w = cellWidths(l);
    ASSERT_EQ(w.size(), 2u);
    const int right = 4 + 1 + w[0] - 2; // the first cell's right edge
    EXPECT_EQ(l.surface.text(QStringLiteral("ab"))->x, right - 14);
}

TEST(HtmlTable, RowsGrowWithTheirTallestCell)
{
    // One cell of two lines: the row is two lines high, the next row starts below it.
    const LaidOut l(page(QStringLiteral("<table width=100 border=1><tr><td>uno due tre</td><td>x</td></tr>"
                                        "<tr><td>sotto</td></tr></table>")),
                    400);
    const DrawOp *under = l.surface.text(QStringLiteral("sotto"));
    ASSERT_NE(under, nullptr);
    const DrawOp *second = l.surface.text(QStringLiteral("tre"));
    ASSERT_NE(second, nullptr);
    EXPECT_GT(under->y, second->y + 12);

    // A cell holding only a picture is as tall as the picture.
    const LaidOut pic(page(QStringLiteral("<table width=200 border=1><tr><td><img src=p></td></tr></table>")), 400, 200,
                      false, {{QStringLiteral("p"), {10, 10}}});
    const std::vector<Frame> f = frames(pic);
    ASSERT_EQ(f.size(), 2u);
    // The picture stands at 9 + 2 down to 21; the cell frame ends below it.
    EXPECT_GE(f[0].bottom, 9 + 2 + 10 + 2);
}

TEST(HtmlTable, TwoTablesOneLineApart)
{
    const LaidOut l(page(QStringLiteral("<table width=100 border=1><tr><td>a</td></tr></table>"
                                        "<table width=100 border=1><tr><td>b</td></tr></table>")),
                    400);
    const std::vector<Frame> f = frames(l);
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(f[3].top, f[1].bottom + 16);
}

TEST(HtmlTable, NestedTableInACell)
{
    const LaidOut l(page(QStringLiteral("<table width=300 border=1><tr><td>fuori<table width=100 border=1>"
                                        "<tr><td>dentro</td></tr></table></td><td>b</td></tr></table>")),
                    400);
    const DrawOp *inner = l.surface.text(QStringLiteral("dentro"));
    const DrawOp *outer = l.surface.text(QStringLiteral("fuori"));
    ASSERT_TRUE(inner && outer);
    EXPECT_GT(inner->y, outer->y);
    EXPECT_GE(inner->x, outer->x);
    EXPECT_EQ(frames(l).size(), 2u + 2u + 1u);
}

} // namespace
