/*
 * Drives the tooltip's timing by hand, one Tick at a time, and checks its sizes, placement, shape,
 * colours and text positions as plain calculations. A hint's life runs in a fixed order: Arma,
 * MovimentoMouse to start the timer, Tick until it answers true, then HintCreato, which the test
 * calls itself to report that the hint exists. From then on the same Tick measures the display
 * time. The drawing functions take everything they need as arguments, so those tests share no
 * state with the timing ones.
 */
#include "main_window/LogicaToolTip.h"

#include <gtest/gtest.h>

using namespace tooltip;

namespace {

// Ticks at rest until the hint is due; answers how many it took.
int riposa(LogicaToolTip &t, const QPoint &p, int massimo = 10000)
{
    // Counting from 1 keeps a real answer apart from -1. A position p that differs from the last
    // one costs an extra tick, because that tick just takes the position.
    for (int i = 1; i <= massimo; ++i)
        if (t.Tick(p, true))
            return i;
    return -1;
}

TEST(ToolTip, ShowsAfterTheRestDelayAndGoesAfterTheDisplayTime)
{
    LogicaToolTip t;
    ASSERT_TRUE(t.Arma());
    EXPECT_TRUE(t.Alive);
    t.MovimentoMouse(true);
    EXPECT_TRUE(t.timerAttivo());
    t.proprieta.DelayTime = 150;
    // The first tick takes the position, then 11 still ticks of 15 ms pass 150 ms.
    EXPECT_EQ(riposa(t, {10, 10}), 12);
    // Tick has just said that the hint is due. HintCreato reports that it exists, and the ticks
    // after it count towards KillTime.
    t.HintCreato();
    EXPECT_TRUE(t.mostrato());
    t.proprieta.KillTime = 300;
    int tick = 0;
    // The cap of 1000 makes a hint that stays open fail on the count below instead of hanging the
    // test.
    while (t.hintPresente() && tick < 1000) {
        t.Tick({10, 10}, true);
        ++tick;
    }
    EXPECT_EQ(tick, 21); // 20 ticks counted (300 ms), the next one closes
    EXPECT_FALSE(t.Alive);
    EXPECT_TRUE(t.timerAttivo()) << "stays expired while the pointer stays";
    EXPECT_FALSE(t.Tick({10, 10}, true));
}

TEST(ToolTip, MovingResetsTheRestDelay)
{
    LogicaToolTip t;
    t.Arma();
    t.MovimentoMouse(true);
    t.proprieta.DelayTime = 60;
    for (int i = 0; i < 4; ++i)
        t.Tick({i, 0}, true);
    EXPECT_EQ(t.contatore(), 0);
    // The loop ended at (3, 0), so no tick goes to taking the position: four still ticks make 60
    // ms and the fifth shows the hint.
    EXPECT_EQ(riposa(t, {3, 0}), 5);
}

TEST(ToolTip, ZeroDelayShowsOnTheFirstStillTick)
{
    LogicaToolTip t;
    t.Arma();
    t.MovimentoMouse(true);
    t.proprieta.DelayTime = 0;
    EXPECT_FALSE(t.Tick({5, 5}, true));
    EXPECT_TRUE(t.Tick({5, 5}, true));
}

TEST(ToolTip, LeavingDuringTheDelayStopsAndResetsButStaysAlive)
{
    LogicaToolTip t;
    t.Arma();
    t.MovimentoMouse(true);
    // A changed KillTime lets the last check see that leaving puts the default back.
    t.proprieta.KillTime = 23400;
    t.Tick({1, 1}, true);
    t.Tick({40, 40}, false); // leaving moves the pointer
    EXPECT_FALSE(t.timerAttivo());
    EXPECT_TRUE(t.Alive);
    EXPECT_EQ(t.proprieta.KillTime, kKillTimePredefinito);
}

TEST(ToolTip, ButtonPressClosesTheHintUntilThePointerLeaves)
{
    LogicaToolTip t;
    t.Arma();
    t.MovimentoMouse(true);
    ASSERT_GT(riposa(t, {2, 2}), 0);
    t.HintCreato();
    t.PulsanteMouse();
    EXPECT_FALSE(t.hintPresente());
    EXPECT_TRUE(t.Alive);
    EXPECT_FALSE(t.timerAttivo());
    // Moving inside again does not lift the block left by the press; a tick with the pointer
    // outside does.
    t.MovimentoMouse(true);
    EXPECT_EQ(riposa(t, {2, 2}, 500), -1) << "not again while the pointer stays";
    t.Tick({2, 2}, false);
    t.MovimentoMouse(true);
    EXPECT_GT(riposa(t, {2, 2}), 0);
}

TEST(ToolTip, ArmingWhileAHintExistsOnlyClosesIt)
{
    LogicaToolTip t;
    t.Arma();
    t.MovimentoMouse(true);
    riposa(t, {2, 2});
    t.HintCreato();
    // This call is spent on closing the old hint and answers false, so a new hint needs a second
    // Arma, as at the end of the test.
    EXPECT_FALSE(t.Arma());
    EXPECT_FALSE(t.hintPresente());
    EXPECT_FALSE(t.timerAttivo());
    EXPECT_TRUE(t.Arma());
}

TEST(ToolTip, MeasuredSize)
{
    // Title 100 x 13, text 150 x 39, icon 16: W = max(100 + 41, 150) + 20, H = 13 + 16 + 39 + 13.
    EXPECT_EQ(DimensioniHint({100, 13}, {150, 39}, true, 16, false), QSize(170, 81));
    // Here the title decides the width: 140 + 41 = 181 beats 50, and 181 + 20 = 201.
    EXPECT_EQ(DimensioniHint({140, 13}, {50, 13}, true, 16, false), QSize(201, 55));
    // Without an icon the 16 passed for its size counts for nothing: the width is 50 + 20 = 70 and
    // the height 13 + 13 = 26.
    EXPECT_EQ(DimensioniHint({3, 13}, {50, 13}, false, 16, true), QSize(70, 26));
}

TEST(ToolTip, PlacementBesideThePointer)
{
    const QSize schermo(1024, 768);
    struct Caso { const char *nome; QPoint c; int hx, vy; QRect finestra; };
    const Caso casi[] = {
        {"room right and above", {100, 300}, 17, -17, QRect(84, 183, 200, 117)},
        {"right edge: to the left", {900, 300}, -17, -17, QRect(717, 183, 200, 117)},
        {"top edge: below, tail on top", {100, 50}, 17, 17, QRect(84, 68, 200, 117)},
        {"bottom edge: above", {100, 700}, 17, -17, QRect(84, 583, 200, 117)},
    };
    for (const Caso &c : casi) {
        // Style 1 adds 17 rows for the tail, so a body of 100 gives a window of 117. For a pointer
        // at (100, 300) the left edge is 100 - 16 = 84 and the top 300 - 117 = 183. At x = 900 a
        // width of 200 would pass 1024, so the window goes left: 900 - 200 + 17 = 717.
        const Geometria g = Posiziona(c.c, {200, 100}, schermo, 1);
        EXPECT_EQ(g.hx, c.hx) << c.nome;
        EXPECT_EQ(g.vy, c.vy) << c.nome;
        EXPECT_EQ(g.finestra, c.finestra) << c.nome;
    }
    // Style 0 has no tail: the window keeps its height of 100 and starts one pixel right of the
    // pointer.
    const Geometria r = Posiziona({100, 300}, {200, 100}, schermo, 0);
    EXPECT_EQ(r.finestra, QRect(101, 200, 200, 100));
}

TEST(ToolTip, BalloonShape)
{
    // H is the body alone; the tail takes 17 further rows. It narrows by a pixel a row, from
    // column 34 at row H to column 18 at row H + 16.
    const int W = 100, H = 50;
    // Tail at the bottom on the left: its point is the outermost row.
    EXPECT_TRUE(PixelDelBalloon(18, H + 16, W, H, false, true));
    EXPECT_FALSE(PixelDelBalloon(19, H + 16, W, H, false, true));
    EXPECT_TRUE(PixelDelBalloon(34, H, W, H, false, true));
    EXPECT_FALSE(PixelDelBalloon(35, H, W, H, false, true));
    // Tail on top on the right.
    EXPECT_TRUE(PixelDelBalloon(W - 18, 0, W, H, true, false));
    EXPECT_FALSE(PixelDelBalloon(W - 19, 0, W, H, true, false));
    // Corners of the body.
    EXPECT_FALSE(PixelDelBalloon(4, 0, W, H, false, true));
    EXPECT_TRUE(PixelDelBalloon(5, 0, W, H, false, true));
    EXPECT_FALSE(PixelDelBalloon(3, 1, W, H, false, true));
    EXPECT_TRUE(PixelDelBalloon(4, 1, W, H, false, true));
    // Top and bottom corners are not mirror images: the second row from the top starts at column
    // 4, the second from the bottom at column 3.
    EXPECT_FALSE(PixelDelBalloon(2, H - 2, W, H, false, true));
    EXPECT_TRUE(PixelDelBalloon(3, H - 2, W, H, false, true));
    EXPECT_FALSE(PixelDelBalloon(W - 1, 4, W, H, false, true));
    EXPECT_TRUE(PixelDelBalloon(0, 5, W, H, false, true));
}

TEST(ToolTip, GradientLinesRoundHalvesToEven)
{
    // Red from 0 to 255 over 10 lines: line 5 is 127.5 -> 128, line 3 is 76.5 -> 76.
    EXPECT_EQ(ColoreGradiente(0x000000, 0xFF0000, 0, 10), 0x000000u);
    EXPECT_EQ(ColoreGradiente(0x000000, 0xFF0000, 3, 10), 0x4C0000u);
    EXPECT_EQ(ColoreGradiente(0x000000, 0xFF0000, 5, 10), 0x800000u);
    EXPECT_EQ(ColoreGradiente(0x000000, 0xFF0000, 10, 10), 0xFF0000u);
    // Each channel on its own, downwards too: green 200 -> 100 and blue 10 -> 20 over 4 lines.
    EXPECT_EQ(ColoreGradiente(0x00C80A, 0x006414, 1, 4), 0x00AF0Cu); // 175, 12.5 -> 12
}

TEST(ToolTip, BlendWeighsTheHintAgainstTheScreen)
{
    struct Caso { const char *nome; unsigned hint, schermo; int o; unsigned atteso; };
    const Caso casi[] = {
        {"opaque hint", 0xFF102030, 0xFFA0B0C0, 100, 0xFF102030},
        {"only the screen", 0xFF102030, 0xFFA0B0C0, 0, 0xFFA0B0C0},
        {"half and half", 0xFF0000C8, 0xFF000064, 50, 0xFF000096},   // 100 + 50
        {"a third", 0xFF0000C8, 0xFF000064, 33, 0xFF000085},          // 66 + 67
        {"halves to even", 0xFF000001, 0xFF000003, 50, 0xFF000002},   // 0.5 -> 0, 1.5 -> 2
        {"saturates", 0xFFFFFFFF, 0xFFFFFFFF, 50, 0xFFFFFFFF},        // 128 + 128 -> 255
        {"fourth byte of the screen", 0xFF000000, 0x7F000000, 40, 0x7F000000},
    };
    for (const Caso &c : casi) {
        unsigned r = 0;
        // Each share is rounded before the two are added, which is why white over white reaches
        // 256 and has to be held at 255.
        Miscela(&c.hint, &c.schermo, &r, 1, c.o);
        EXPECT_EQ(r, c.atteso) << c.nome;
    }
}

TEST(ToolTip, TextPositions)
{
    // Title 13 high, icon 16, tail at the bottom.
    PosizioniTesti p = PosizionaTesti(13, true, 16, false, 0);
    // The icon pushes the title right: 10 + 16 + 10 = 36.
    EXPECT_EQ(p.titolo, QPoint(36, 9));
    EXPECT_EQ(p.testo, QPoint(10, 13 + 16 + 5));
    p = PosizionaTesti(13, false, 16, false, 17);
    EXPECT_EQ(p.titolo, QPoint(10, 23));
    EXPECT_EQ(p.testo, QPoint(10, 13 + 3 + 17 + 5));
    // A blank title: the text rises to half the title's height less 5 (6.5 - 5 = 1.5 -> 2).
    p = PosizionaTesti(13, false, 16, true, 0);
    EXPECT_EQ(p.testo, QPoint(10, 2 + 5));
    p = PosizionaTesti(15, true, 24, true, 17);
    // The tail's 17 goes in before the rounding; rounding 2.5 first would give 2 + 17 = 19.
    EXPECT_EQ(p.testo, QPoint(10, 20 + 24 + 5)); // 7.5 - 5 + 17 = 19.5 -> 20
}

} // namespace
