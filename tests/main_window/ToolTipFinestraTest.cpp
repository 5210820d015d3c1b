#include "main_window/ui/ExToolTip.h"

#include <QApplication>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Shows the hint of a button at once: a zero rest delay shows it on the first still tick.
QImage mostra(ExToolTip &t, QWidget &pulsante)
{
    t.ShowToolTip(&pulsante, "Titolo", "Una riga\r\nUn'altra riga", 0, 100);
    t.setDelayTime(0);
    const QPoint dentro = pulsante.mapToGlobal(QPoint(5, 5));
    QEvent entra(QEvent::Enter);
    QApplication::sendEvent(&pulsante, &entra);
    for (int i = 0; i < 3 && !t.hint(); ++i)
        t.Tick(dentro);
    return t.hint() ? t.hint()->grab().toImage() : QImage();
}

class ToolTipFinestra : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pulsante.resize(80, 30);
        pulsante.move(200, 200);
        pulsante.show();
    }
    QPushButton pulsante{"Calcolo completo"};
    ExToolTip t;
};

TEST_F(ToolTipFinestra, GradientFromLeftToRight)
{
    t.GradientColorStart = QColor(0, 0, 0);
    t.GradientColorEnd = QColor(0, 0, 255);
    t.setBackStyle(2);
    const QImage img = mostra(t, pulsante);
    ASSERT_FALSE(img.isNull());
    const int y = img.height() - 3;
    // Inside the frame: dark at the left, blue at the right, the middle in between.
    EXPECT_LT(qBlue(img.pixel(2, y)), 10);
    EXPECT_GT(qBlue(img.pixel(img.width() - 3, y)), 245);
    EXPECT_NEAR(qBlue(img.pixel(img.width() / 2, y)), 128, 3);
    EXPECT_EQ(qBlue(img.pixel(2, y)), qBlue(img.pixel(2, 2))) << "vertical lines";
}

TEST_F(ToolTipFinestra, GradientFromTopToBottom)
{
    t.GradientColorStart = QColor(255, 0, 0);
    t.GradientColorEnd = QColor(0, 0, 0);
    t.setBackStyle(3);
    const QImage img = mostra(t, pulsante);
    ASSERT_FALSE(img.isNull());
    EXPECT_GT(qRed(img.pixel(img.width() - 3, 2)), 240);
    EXPECT_LT(qRed(img.pixel(img.width() - 3, img.height() - 3)), 15);
}

TEST_F(ToolTipFinestra, PictureTiledAndNoBackgroundWithout)
{
    QPixmap quadri(4, 4);
    quadri.fill(QColor(0, 200, 0));
    t.Picture = quadri;
    t.setBackStyle(4);
    QImage img = mostra(t, pulsante);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.pixel(img.width() - 3, img.height() - 3), QColor(0, 200, 0).rgb());
    delete t.hint();
    // No picture: nothing is painted under the text, neither the picture nor the back colour.
    ExToolTip senza;
    senza.setBackStyle(4);
    img = mostra(senza, pulsante);
    ASSERT_FALSE(img.isNull());
    EXPECT_NE(img.pixel(img.width() - 3, img.height() - 3), QColor(0, 200, 0).rgb());
    EXPECT_NE(img.pixel(img.width() - 3, img.height() - 3), senza.BackColor.rgb());
}

TEST_F(ToolTipFinestra, BalloonMaskKeepsTheBodyAndCutsTheCorners)
{
    t.setToolTipStyle(1);
    const QImage img = mostra(t, pulsante);
    ASSERT_FALSE(img.isNull());
    const QRegion maschera = t.hint()->mask();
    ASSERT_FALSE(maschera.isEmpty());
    EXPECT_TRUE(maschera.contains(QPoint(img.width() / 2, img.height() / 2)));
    EXPECT_FALSE(maschera.contains(QPoint(0, 0)));
    EXPECT_FALSE(maschera.contains(QPoint(img.width() - 1, img.height() - 1)));
    // The frame follows the outline in the text colour.
    const QRgb bordo = t.TextColor.rgb();
    EXPECT_TRUE(img.pixel(img.width() / 2, 0) == bordo || img.pixel(img.width() / 2, img.height() - 1) == bordo);
}

TEST_F(ToolTipFinestra, ShadowBesideTheShape)
{
    const QImage senza = mostra(t, pulsante);
    ASSERT_FALSE(senza.isNull());
    delete t.hint();
    ExToolTip conOmbra;
    conOmbra.setShadow(true);
    const QImage con = mostra(conOmbra, pulsante);
    ASSERT_FALSE(con.isNull());
    EXPECT_EQ(con.size(), senza.size() + QSize(4, 4));
    // The hint's mask keeps the shadow under the lower right edge and leaves the corner above it.
    const QRegion maschera = conOmbra.hint()->mask();
    EXPECT_TRUE(maschera.contains(QPoint(con.width() - 1, con.height() - 1)));
    EXPECT_FALSE(maschera.contains(QPoint(con.width() - 1, 1)));
    EXPECT_LT(qGray(con.pixel(con.width() - 1, con.height() - 1)), qGray(senza.pixel(2, 2)));
}

} // namespace
