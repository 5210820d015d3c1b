#include "html_label/Colours.h"

#include "Fakes.h"
#include "numeric/QtPrinters.h"

#include <gtest/gtest.h>

using namespace html;

namespace {

TEST(HtmlColours, ColourValues)
{
    struct Case
    {
        const char *value;
        std::optional<qint32> colour;
    };
    const Case cases[] = {
        {"teal", 128 * 256 + 128 * 65536},
        {"TEAL", 128 * 256 + 128 * 65536},
        {"#FF0000", 255},
        {"ff0000", 255},
        {"#0000FF", 255 * 65536},
        {"#abc", packedColour(171, 12, 188)}, // slices "ab", "c", "bc"
        {"#Red", 0},                          // no hexadecimal digits: a name, "#" and all
        {"red", 255},
        {"grey", 0},
        {" red", 0},
        {"Dark Red", 0},
        {"silver", packedColour(0xC0, 0xC0, 0xC0)},
        {"#ab", std::nullopt},                // a slice left empty: unreadable
        {"#", 0},                             // nothing left after the "#": a name, black
    };
    for (const Case &c : cases)
        EXPECT_EQ(colourOfAttribute(QString::fromUtf8(c.value)), c.colour) << c.value;
}

TEST(HtmlColours, BackgroundTiles)
{
    // 100 x 50 on 250 x 120 at offset 30: rows 0..3 (120 / 50 + 1 = 3.4 gives 3), columns 0..2
    // (250 / 100 = 2.5 gives 2, halves to even).
    htmltest::FakeSurface s(250, 120);
    s.pictures[QStringLiteral("tile")] = {100, 50};
    mDrawBackground(s, QStringLiteral("tile"), 30);
    std::vector<std::pair<double, double>> corners;
    for (const DrawOp &op : s.ops) {
        corners.emplace_back(op.x, op.y);
        EXPECT_EQ(op.w, 100);
        EXPECT_EQ(op.h, 50);
    }
    std::vector<std::pair<double, double>> expected;
    for (double y : {-30, 20, 70, 120})
        for (double x : {0, 100, 200})
            expected.emplace_back(x, y);
    EXPECT_EQ(corners, expected);

    // A picture as tall as the surface at offset 0: rows = 2, so three rows are drawn.
    htmltest::FakeSurface tall(100, 120);
    tall.pictures[QStringLiteral("t")] = {100, 120};
    mDrawBackground(tall, QStringLiteral("t"), 0);
    EXPECT_EQ(tall.ops.size(), 3u * 2u);

    // No picture, or one of 0 pixels: nothing.
    htmltest::FakeSurface none(100, 100);
    none.pictures[QStringLiteral("flat")] = {100, 0};
    mDrawBackground(none, QStringLiteral("missing"), 0);
    mDrawBackground(none, QStringLiteral("flat"), 0);
    EXPECT_TRUE(none.ops.empty());
}

TEST(HtmlColours, Frames)
{
    for (const qint32 back : {kColourWhite, kSystemButtonFace, packedColour(1, 2, 3)}) {
        const qint32 highlight = back == kColourWhite ? kSystemButtonFace : kColourWhite;
        htmltest::FakeSurface s;
        mDrawBorder3D(s, back, true, 10, 20, 50, 60);
        const std::vector<DrawOp> l = s.lines();
        ASSERT_EQ(l.size(), 4u);
        // Shadow above and left, highlight right and below (one pixel past the corner).
        EXPECT_EQ(l[0].colour, kSystemButtonShadow);
        EXPECT_EQ(l[1].colour, kSystemButtonShadow);
        EXPECT_EQ(l[2].colour, highlight);
        EXPECT_EQ(l[3].colour, highlight);
        EXPECT_EQ(std::make_tuple(l[3].x, l[3].y, l[3].x2, l[3].y2), std::make_tuple(10.0, 60.0, 51, 60));
        htmltest::FakeSurface r;
        mDrawBorder3D(r, back, false, 10, 20, 50, 60);
        EXPECT_EQ(r.lines()[0].colour, highlight);
        EXPECT_EQ(r.lines()[3].colour, kSystemButtonShadow);
    }
}

} // namespace
