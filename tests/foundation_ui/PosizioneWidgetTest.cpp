#include "foundation/ui/PosizioneWidget.h"
#include "support/TestSupport.h"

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
    const MemoriaFinestre memoria{dir.path(), true};
    QRect frame;
    {
        QWidget w;
        w.resize(300, 200);
        w.move(40, 60);
        w.show();
        frame = w.frameGeometry();
        SalvaPosizioneFinestra(w, "AggTassi", memoria);
    }
    // 300 x 200 pixels inside the frame, the frame at 40, 60; 15 twips a pixel.
    EXPECT_EQ(readFile(dir.file("Finestre.ini")),
              "[AggTassi]\nWidth=4500\nHeight=3000\nTop=900\nLeft=600\nWindowState=0\n");
    QWidget again;
    ASSERT_TRUE(RipristinaPosizioneFinestra(again, "AggTassi", memoria));
    again.show();
    EXPECT_EQ(again.frameGeometry(), frame) << "no growth by the frame from one opening to the next";

    QWidget other;
    EXPECT_FALSE(RipristinaPosizioneFinestra(other, "AggTassi", {dir.path(), false})) << "preference off";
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
    SalvaPosizioneFinestra(*content, "Rivalutazione", {dir.path(), true});
    EXPECT_EQ(readFile(dir.file("Finestre.ini")),
              "[Rivalutazione]\nWidth=6000\nHeight=4500\nTop=675\nLeft=450\nWindowState=0\n");

    sub->setGeometry(0, 0, 100, 100);
    ASSERT_TRUE(RipristinaPosizioneFinestra(*content, "Rivalutazione", {dir.path(), true}));
    EXPECT_EQ(sub->geometry(), QRect(30, 45, 400, 300));

    CentraFinestra(*content);
    EXPECT_EQ(sub->geometry().left(), (area.viewport()->width() - 400) / 2);
}

TEST(PosizioneWidget, CentredTopLevelSitsAboveTheMiddle)
{
    QWidget w;
    w.resize(300, 200);
    CentraFinestra(w);
    const QSize screen = w.screen()->geometry().size();
    EXPECT_EQ(w.frameGeometry().left(), (screen.width() - 300) / 2);
    // 815 twips are 54.3 pixels.
    EXPECT_EQ(w.frameGeometry().top(), qRound((screen.height() - 200) / 2.0 - 815.0 / 15));
}

} // namespace
