/*
 * Exercises the saving, restoring and centring of window placements with real widgets and a
 * Finestre.ini in a temporary folder. A test shows a window, saves it under a section name,
 * compares the text of the file, then restores the section into another window or the same one and
 * compares geometry. What is stored is the inner rectangle in twips, 15 to a pixel, or the
 * subwindow's rectangle for a child of the MDI area. Further tests check the pure geometry that
 * brings a rectangle inside an area, with the frame counted.
 */
#include "foundation/ui/PosizioneWidget.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

using testsupport::readFile;
using testsupport::TempFolder;

namespace {

TEST(PosizioneWidget, ClosedWindowReopensWhereItWas)
{
    TempFolder dir;
    // The second member is the preference that turns the memory on; the last check of this test
    // passes false against the same folder.
    const MemoriaFinestre memoria{dir.path(), true};
    QRect frame;
    QPoint dentro;
    {
        QWidget w;
        w.resize(300, 200);
        w.move(40, 60);
        w.show();
        // Both positions are copied while the window is shown, because it is destroyed at the end
        // of this block and the checks come later.
        frame = w.frameGeometry();
        dentro = w.geometry().topLeft();
        SalvaPosizioneFinestra(w, "AggTassi", memoria);
    }
    // 300 x 200 pixels inside the frame, the frame at 40, 60 and 2 pixels wide on the offscreen
    // platform, so the inside at 42, 62; 15 twips a pixel.
    ASSERT_EQ(frame.topLeft(), QPoint(40, 60));
    ASSERT_EQ(dentro, QPoint(42, 62));
    // Top and Left come from the inside of the frame, not from move(): 62 x 15 = 930 and 42 x 15 =
    // 630. Storing the frame's corner and restoring it as the inner one would shift the window at
    // each opening.
    EXPECT_EQ(readFile(dir.file("Finestre.ini")),
              "[AggTassi]\nWidth=4500\nHeight=3000\nTop=930\nLeft=630\nWindowState=0\n");
    QWidget again;
    ASSERT_TRUE(RipristinaPosizioneFinestra(again, "AggTassi", memoria));
    again.show();
    EXPECT_EQ(again.frameGeometry(), frame) << "no growth by the frame from one opening to the next";

    QWidget other;
    // The section was written above, so the false result comes from the preference and not from a
    // missing entry.
    EXPECT_FALSE(RipristinaPosizioneFinestra(other, "AggTassi", {dir.path(), false})) << "preference off";
}

// A window placed from its showEvent has its native window already, with no frame known yet on
// X11: opened and closed again and again it stays where it was.
class PostoAllaMostra : public QDialog
{
public:
    PostoAllaMostra(const MemoriaFinestre &m) : m_memoria(m) {}
    // accept() ends here too. The placement is saved before QDialog::done hides the window, while
    // its geometry is still that of a shown one.
    void done(int r) override
    {
        SalvaPosizioneFinestra(*this, "DatiTestataPratica", m_memoria);
        QDialog::done(r);
    }

protected:
    void showEvent(QShowEvent *e) override
    {
        QDialog::showEvent(e);
        // On the first opening the file has no such section, the call returns false and the fixed
        // size and place apply. Later openings find what done() wrote.
        if (!RipristinaPosizioneFinestra(*this, "DatiTestataPratica", m_memoria)) {
            resize(320, 180);
            move(100, 289);
        }
    }

private:
    MemoriaFinestre m_memoria;
};

TEST(PosizioneWidget, WindowPlacedWhenShownStaysPutOverManyOpenings)
{
    TempFolder dir;
    const MemoriaFinestre memoria{dir.path(), true};
    QRect first;
    // The folder is shared by the four rounds, so each opening after the first reads what the one
    // before it saved. An error of a few pixels would show in the second round and add up in the
    // later ones.
    for (int volta = 0; volta < 4; ++volta) {
        PostoAllaMostra d(memoria);
        d.show();
        // Lets pending move and resize events arrive before the geometry is read.
        QCoreApplication::processEvents();
        if (volta == 0)
            first = d.geometry();
        EXPECT_EQ(d.geometry(), first) << "opening " << volta + 1;
        d.accept();
    }
    // The size is known, 320 x 15 = 4800 and 180 x 15 = 2700. The position is taken from the first
    // opening, since the platform may not put the window exactly where it was asked to.
    EXPECT_EQ(readFile(dir.file("Finestre.ini")),
              QStringLiteral("[DatiTestataPratica]\nWidth=4800\nHeight=2700\nTop=%1\nLeft=%2\nWindowState=0\n")
                  .arg(first.top() * 15).arg(first.left() * 15).toUtf8());
}

TEST(PosizioneWidget, MaximisedWindowKeepsThePlaceItGoesBackTo)
{
    TempFolder dir;
    const MemoriaFinestre memoria{dir.path(), true};
    QRect normal;
    {
        QWidget w;
        w.setGeometry(70, 90, 300, 200);
        w.show();
        QCoreApplication::processEvents();
        normal = w.geometry();
        w.showMaximized();
        QCoreApplication::processEvents();
        // Had maximising left the geometry alone, the file below would look right even if the
        // maximised rectangle were saved.
        ASSERT_NE(w.geometry(), normal);
        SalvaPosizioneFinestra(w, "Prospetto", memoria);
    }
    // The rectangle is the one from before maximising, 90 x 15 = 1350 and 70 x 15 = 1050;
    // WindowState=2 alone records that the window was maximised.
    EXPECT_EQ(readFile(dir.file("Finestre.ini")),
              "[Prospetto]\nWidth=4500\nHeight=3000\nTop=1350\nLeft=1050\nWindowState=2\n");
    QWidget again;
    ASSERT_TRUE(RipristinaPosizioneFinestra(again, "Prospetto", memoria));
    again.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(again.isMaximized());
    // Leaving the maximised state exposes the normal rectangle that the restore had to set as
    // well.
    again.showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(again.geometry(), normal);
}

TEST(PosizioneWidget, ChildOfTheMainWindowCountsFromItsArea)
{
    TempFolder dir;
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    auto *content = new QWidget;
    QMdiSubWindow *sub = area.addSubWindow(content);
    sub->setGeometry(30, 45, 400, 300);
    sub->show();
    // The content widget is passed, yet the stored rectangle is that of the subwindow around it,
    // in the area's coordinates: 400 x 15 = 6000 wide, 45 x 15 = 675 from the top.
    SalvaPosizioneFinestra(*content, "Rivalutazione", {dir.path(), true});
    EXPECT_EQ(readFile(dir.file("Finestre.ini")),
              "[Rivalutazione]\nWidth=6000\nHeight=4500\nTop=675\nLeft=450\nWindowState=0\n");

    // Moved away first, so that a restore that did nothing would fail the next check.
    sub->setGeometry(0, 0, 100, 100);
    ASSERT_TRUE(RipristinaPosizioneFinestra(*content, "Rivalutazione", {dir.path(), true}));
    EXPECT_EQ(sub->geometry(), QRect(30, 45, 400, 300));

    CentraFinestra(*content);
    EXPECT_EQ(sub->geometry().left(), (area.viewport()->width() - 400) / 2);
}

// The inner rectangle of a window brought inside an area, a frame of 4, 30, 4, 4 pixels around
// it: no larger than the area less the frame, then moved until the frame is inside.
TEST(PosizioneWidget, DentroAreaOnTheScreensOfThePrograms)
{
    const QMargins cornice(4, 30, 4, 4);
    struct Caso
    {
        const char *nome;
        QRect finestra, area, atteso;
    };
    // With the frame taken off, 1600 x 1000 leaves 1600 - 4 - 4 = 1592 by 1000 - 30 - 4 = 966.
    // Past the edges the size stays and the corner moves back: 1024 - 4 - 400 = 620, 768 - 4 - 300
    // = 464. Under a panel the top is 28 + 30 = 58.
    const Caso casi[] = {
        {"inside stays", {100, 100, 600, 400}, {0, 0, 1024, 768}, {100, 100, 600, 400}},
        {"2250 x 1107 on 1600 x 1000", {0, 0, 2250, 1107}, {0, 0, 1600, 1000}, {4, 30, 1592, 966}},
        {"2250 x 1107 on 1024 x 768", {0, 0, 2250, 1107}, {0, 0, 1024, 768}, {4, 30, 1016, 734}},
        {"past the right and bottom edges", {900, 700, 400, 300}, {0, 0, 1024, 768}, {620, 464, 400, 300}},
        {"left of the screen and above it", {-200, -54, 400, 300}, {0, 0, 1024, 768}, {4, 30, 400, 300}},
        {"a panel above the area", {10, 0, 800, 600}, {0, 28, 1600, 972}, {10, 58, 800, 600}},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(DentroArea(c.finestra, c.area, cornice), c.atteso) << c.nome;
}

// A placement stored on a larger screen, or left of it: the window opens inside the screen, a
// child of the main window inside its area.
TEST(PosizioneWidget, OversizedStoredPlacementOpensInside)
{
    TempFolder dir;
    const MemoriaFinestre memoria{dir.path(), true};
    // In twips: 33750 / 15 = 2250 wide, 16605 / 15 = 1107 high, and -1500 / 15 = 100 pixels left
    // of the screen.
    PosizioneFinestra enorme;
    enorme.Width = 33750;
    enorme.Height = 16605;
    enorme.Left = -1500;
    enorme.Top = 0;
    // This overload takes the folder and the values directly, so a placement can be stored that no
    // window on this screen had.
    ASSERT_TRUE(SalvaPosizioneFinestra(dir.path(), "About", enorme));
    QWidget w;
    ASSERT_TRUE(RipristinaPosizioneFinestra(w, "About", memoria));
    w.show();
    QCoreApplication::processEvents();
    const QRect schermo = w.screen()->availableGeometry();
    EXPECT_TRUE(schermo.contains(w.frameGeometry())) << w.frameGeometry().width() << "x" << w.frameGeometry().height();
    // Closed, it stores what it took, and opens the same next time: no growth.
    SalvaPosizioneFinestra(w, "About", memoria);
    const QRect preso = w.geometry();
    QWidget again;
    ASSERT_TRUE(RipristinaPosizioneFinestra(again, "About", memoria));
    again.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(again.geometry(), preso);

    QMdiArea area;
    area.resize(800, 500);
    area.show();
    auto *content = new QWidget;
    QMdiSubWindow *sub = area.addSubWindow(content);
    sub->show();
    ASSERT_TRUE(RipristinaPosizioneFinestra(*content, "About", memoria));
    // A subwindow's geometry is relative to the viewport, hence a rectangle starting at 0, 0.
    EXPECT_TRUE(QRect(QPoint(0, 0), area.viewport()->size()).contains(sub->geometry()))
        << sub->geometry().width() << "x" << sub->geometry().height();
}

TEST(PosizioneWidget, CentredTopLevelSitsAboveTheMiddle)
{
    QWidget w;
    w.resize(300, 200);
    CentraFinestra(w);
    const QSize screen = w.screen()->geometry().size();
    // The window was not shown, so it has no frame yet and frameGeometry() is still 300 wide.
    EXPECT_EQ(w.frameGeometry().left(), (screen.width() - 300) / 2);
    // 815 twips are 54.3 pixels.
    EXPECT_EQ(w.frameGeometry().top(), qRound((screen.height() - 200) / 2.0 - 815.0 / 15));
}

} // namespace
