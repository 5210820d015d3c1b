/*
 * Checks the waiting window through the function AttesaWord() returns: calling it with true shows
 * one window and with false takes it away. The window is looked for among the application's
 * top-level widgets, since the caller gets no pointer to it.
 */
#include "foundation/ui/Attendere.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

QList<Attendere *> finestreAttesa()
{
    QList<Attendere *> out;
    // Hidden windows are skipped, because a closed one may still be in the list.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *a = dynamic_cast<Attendere *>(w); a && a->isVisible())
            out << a;
    return out;
}

} // namespace

TEST(Attendere, ShowsItsTextAboveEverythingWithoutTitleBarAndGoesAway)
{
    auto attesa = AttesaWord();
    attesa(true);
    const QList<Attendere *> shown = finestreAttesa();
    ASSERT_EQ(shown.size(), 1);
    const Attendere *a = shown.first();
    EXPECT_EQ(a->testo(), QStringLiteral("Sto scrivendo il prospetto in un documento Word (.docx)\nAttendere, prego..."));
    EXPECT_TRUE(a->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(a->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(a->windowTitle().isEmpty());
    // At 15 twips to a pixel, 5610 / 15 = 374 and 1125 / 15 = 75.
    EXPECT_EQ(a->size(), QSize(374, 75)); // 5610 x 1125 twips
    attesa(false);
    EXPECT_TRUE(finestreAttesa().isEmpty());
}
