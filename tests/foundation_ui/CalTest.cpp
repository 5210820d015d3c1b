/*
 * Drives the calendar dialog as a user would and checks what it writes into the line edit it
 * serves. Each case points txt at a field before show(), because the dialog takes its starting
 * date from that field's text; today's date is passed in. Clicks and list changes move the
 * dialog's own selection, and the field changes when the choice is confirmed, while closing leaves
 * it alone. Grid and Open run over tables of cases, and Picker shares one field and a temporary
 * folder for the stored placement.
 */
#include "FakeDesktop.h"
#include "foundation/ui/Cal.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

using testsupport::readFile;
using testsupport::TempFolder;
using testsupport::writeFile;

namespace {

// A fixed today keeps the results independent of the clock. It also ends the year list, which
// starts at 1900, so 2010 is at index 110.
const QDate kOggi(2010, 3, 20);

// The button that shows day g of the month on screen.
QPushButton *giorno(Cal &cal, int g)
{
    // Finds the button by its text, as a day's position changes with the month. Unused buttons are
    // blank and cannot match; a day the month lacks gives nullptr, so callers ask for days that
    // are on screen.
    for (int i = 0; i < Cal::kPulsanti; ++i)
        if (cal.cmdGiorno(i)->text() == QString::number(g))
            return cal.cmdGiorno(i);
    return nullptr;
}

struct GridCase
{
    const char *name;
    int year, month;
    // Button 0 is a Monday and button 6 a Sunday. The last button is first + days - 1: 31 days
    // from a Saturday give 5 + 31 - 1 = 35.
    int firstButton;
    int lastButton;
};

// Weekdays from any calendar: 1-3-2010 Monday, 1-8-2010 Sunday, 1-5-2010 Saturday (31 days),
// 1-2-2009 Sunday (28 days), 1-2-2004 Sunday (leap year).
const GridCase kGrids[] = {
    {"month beginning on a Monday", 2010, 3, 0, 30},
    {"month beginning on a Sunday", 2010, 8, 6, 36},
    {"31 days from a Saturday use the sixth row", 2010, 5, 5, 35},
    {"February of a common year", 2009, 2, 6, 33},
    {"February of a leap year", 2004, 2, 6, 34},
};

class Grid : public ::testing::TestWithParam<GridCase>
{
};

TEST_P(Grid, DaysGoInConsecutiveButtonsFromTheWeekday)
{
    const GridCase &c = GetParam();
    EXPECT_EQ(Cal::PrimoPulsante(c.year, c.month), c.firstButton);
    // The first of the month is enough to bring that month on screen.
    QLineEdit field(QDate(c.year, c.month, 1).toString("dd-MM-yyyy"));
    Cal cal(nullptr, {}, kOggi);
    cal.txt = &field;
    cal.show();
    for (int i = 0; i < Cal::kPulsanti; ++i) {
        // Buttons outside the month must be both blank and disabled, at either end of the grid.
        const bool used = i >= c.firstButton && i <= c.lastButton;
        EXPECT_EQ(cal.cmdGiorno(i)->text(), used ? QString::number(i - c.firstButton + 1) : QString()) << i;
        EXPECT_EQ(cal.cmdGiorno(i)->isEnabled(), used) << i;
    }
    cal.reject();
}

INSTANTIATE_TEST_SUITE_P(Cases, Grid, ::testing::ValuesIn(kGrids), [](const auto &info) {
    std::string n = info.param.name;
    // Test names may hold only letters, digits and underscores, so spaces and punctuation are
    // replaced. The cast is needed because isalnum is undefined for negative char values.
    for (char &ch : n)
        if (!isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return n;
});

struct OpenCase
{
    const char *name;
    const char *field;
    const char *mask; // input mask of the field, or nullptr
    QDate expected;
    int yearIndex; // -1: no year selected
};

const OpenCase kOpen[] = {
    {"empty mask opens on today", "", "99-99-9999", kOggi, 110},
    {"empty text opens on today", "", nullptr, kOggi, 110},
    {"field date", "15-08-2003", nullptr, QDate(2003, 8, 15), 103},
    {"invalid date opens on today", "31-02-2003", nullptr, kOggi, 110},
    {"not a date opens on today", "domani", nullptr, kOggi, 110},
    {"year before the list", "10-06-1850", nullptr, QDate(1850, 6, 10), -1},
};

class Open : public ::testing::TestWithParam<OpenCase>
{
};

TEST_P(Open, StartsOnTheFieldsDateOrToday)
{
    const OpenCase &c = GetParam();
    QLineEdit field;
    // With this mask an empty field does not read as empty text: the separators remain, giving
    // "--". The dialog must still take it as no date.
    if (c.mask)
        field.setInputMask(c.mask);
    field.setText(c.field);
    // Read back from the field, not taken from the case, because the mask may change the text.
    const QString before = field.text();
    Cal cal(nullptr, {}, kOggi);
    cal.txt = &field;
    cal.show();
    EXPECT_EQ(cal.selezione(), c.expected);
    EXPECT_EQ(cal.strData, c.expected.toString("dd-MM-yyyy"));
    EXPECT_EQ(cal.cboMese()->currentText(), cal.cboMese()->itemText(c.expected.month() - 1));
    // The index is year - 1900, so 2003 gives 103. The year 1850 is kept as the selection although
    // the list cannot show it.
    EXPECT_EQ(cal.cboAnno()->currentIndex(), c.yearIndex);
    QPushButton *b = giorno(cal, c.expected.day());
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->font().bold());
    EXPECT_EQ(cal.cmdGiorno(cal.pulsanteEvidenziato()), b);
    EXPECT_EQ(cal.lblOggi()->text(), "Oggi: 20-03-2010");
    cal.reject();
    EXPECT_EQ(field.text(), before) << "closing leaves the field as it was";
}

INSTANTIATE_TEST_SUITE_P(Cases, Open, ::testing::ValuesIn(kOpen), [](const auto &info) {
    std::string n = info.param.name;
    for (char &ch : n)
        if (!isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return n;
});

class Picker : public ::testing::Test
{
protected:
    void open(const QString &text)
    {
        field.setText(text);
        // A new dialog for each call, so a test may open more than once. The false turns off
        // taking the stored placement, while closing still writes one into the temporary folder.
        cal = std::make_unique<Cal>(nullptr, MemoriaFinestre{dir.path(), false}, kOggi);
        cal->txt = &field;
        cal->show();
    }
    TempFolder dir;
    QLineEdit field;
    // Declared last and so destroyed first, while the field it points to still exists.
    std::unique_ptr<Cal> cal;
};

TEST_F(Picker, YearListRunsFrom1900ToThisYear)
{
    open("");
    EXPECT_EQ(cal->cboAnno()->count(), 2010 - 1900 + 1);
    EXPECT_EQ(cal->cboAnno()->itemText(0), "1900");
    EXPECT_EQ(cal->cboAnno()->itemText(cal->cboAnno()->count() - 1), "2010");
    EXPECT_EQ(cal->cboMese()->itemText(0), "Gennaio");
    EXPECT_EQ(cal->cboMese()->itemText(11), "Dicembre");
    EXPECT_EQ(cal->windowTitle(), "Calendario");
}

TEST_F(Picker, PickingFiveInMarch2010WritesTheDate)
{
    open("18-03-2010");
    giorno(*cal, 5)->click();
    // The click moves the highlighted button to 5, yet the bold type stays on 18, the day the grid
    // was drawn with.
    EXPECT_EQ(cal->cmdGiorno(cal->pulsanteEvidenziato()), giorno(*cal, 5));
    EXPECT_TRUE(giorno(*cal, 18)->font().bold()) << "no redraw on a click";
    cal->cmdConferma()->click();
    EXPECT_EQ(field.text(), "05-03-2010");
    EXPECT_FALSE(cal->isVisible());
}

TEST_F(Picker, EnterOnConfermaConfirms)
{
    open("18-03-2010");
    giorno(*cal, 7)->click();
    pressKey(cal->cmdConferma(), Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(field.text(), "07-03-2010");
}

TEST_F(Picker, EnterInTheYearListConfirmsAtOnce)
{
    open("15-08-2003");
    // Changes the year alone, so the day and month must come through unchanged when Enter confirms
    // from the list.
    cal->cboAnno()->setCurrentIndex(cal->cboAnno()->findText("2005"));
    pressKey(cal->cboAnno(), Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(field.text(), "15-08-2005");
}

TEST_F(Picker, EscClosesAsTheCloseBoxAndKeepsTheDate)
{
    // Esc is tried from a day button and from the dialog itself. Day 5 is picked first, so a
    // mistaken confirmation would show as 05-08-2003.
    for (const bool dalGiorno : {true, false}) {
        open("15-08-2003");
        giorno(*cal, 5)->click();
        if (dalGiorno)
            pressKey(giorno(*cal, 9), Qt::Key_Escape);
        else
            pressKey(cal.get(), Qt::Key_Escape);
        EXPECT_FALSE(cal->isVisible());
        EXPECT_EQ(cal->result(), QDialog::Rejected);
        EXPECT_EQ(field.text(), "15-08-2003");
    }
}

TEST_F(Picker, LetterOnAFocusedDayConfirmsTheSelectedDay)
{
    open("15-08-2003");
    giorno(*cal, 5)->click();
    // The key goes to day 9 while day 5 is selected: the selection is what gets written, not the
    // button with the focus.
    pressKey(giorno(*cal, 9), Qt::Key_X, Qt::NoModifier, "x");
    EXPECT_EQ(field.text(), "05-08-2003");
}

TEST_F(Picker, OggiJumpsToTodayInGridAndLists)
{
    open("15-08-2003");
    // A label has no click() to call, so the press and the release are sent to it by hand.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(cal->lblOggi(), &press);
    QApplication::sendEvent(cal->lblOggi(), &release);
    EXPECT_EQ(cal->selezione(), kOggi);
    EXPECT_EQ(cal->cboMese()->currentText(), "Marzo");
    EXPECT_EQ(cal->cboAnno()->currentText(), "2010");
    EXPECT_EQ(cal->cmdGiorno(cal->pulsanteEvidenziato())->text(), "20");
    EXPECT_EQ(Cal::PrimoPulsante(2010, 3), 0);
    // March 2010 begins at button 0, so day 20 is at index 19.
    EXPECT_EQ(cal->cmdGiorno(19)->text(), "20");
}

TEST_F(Picker, DayTheNewMonthLacksBecomesItsLastDay)
{
    open("31-01-2009");
    cal->cboMese()->setCurrentIndex(1); // Febbraio
    // Day 31 does not exist in February 2009 and becomes 28. Moving on to 2008 gives 28 and not
    // 29: the original 31 is not remembered.
    EXPECT_EQ(cal->selezione(), QDate(2009, 2, 28));
    EXPECT_EQ(cal->cmdGiorno(cal->pulsanteEvidenziato())->text(), "28");
    cal->cboAnno()->setCurrentIndex(cal->cboAnno()->findText("2008"));
    EXPECT_EQ(cal->selezione(), QDate(2008, 2, 28)) << "the day keeps its number once clamped";
    cal->cmdConferma()->click();
    EXPECT_EQ(field.text(), "28-02-2008");
}

TEST_F(Picker, ClosingStoresThePlacement)
{
    open("");
    cal->reject();
    // The placement is stored on closing even though this fixture has the preference off, which
    // governs reading it back.
    EXPECT_TRUE(readFile(dir.file("Finestre.ini")).startsWith("[Cal]\nWidth="));
}

TEST(CalPlacement, StoredPlacementIsTakenWhenThePreferenceIsOn)
{
    TempFolder dir;
    // A placement inside the test screen (800 x 800): stored ones past it are brought inside.
    writeFile(dir.file("Finestre.ini"), "[Cal]\nWidth=9000\nHeight=7500\nTop=1500\nLeft=2250\nWindowState=0\n");
    Cal on(nullptr, {dir.path(), true}, kOggi);
    on.show();
    // 2250 / 15 = 150 and 1500 / 15 = 100. With 9000 / 15 = 600 and 7500 / 15 = 500 the window
    // ends at 750 by 600, inside the screen, so nothing is shifted.
    EXPECT_EQ(on.geometry().topLeft(), QPoint(150, 100)) << "twips / 15, inside the frame";
    EXPECT_EQ(on.size(), QSize(600, 500));
    on.reject();
    Cal off(nullptr, {dir.path(), false}, kOggi);
    off.show();
    // The same file with the preference off: the stored size must be ignored.
    EXPECT_NE(off.size(), QSize(600, 500));
    off.reject();
}

} // namespace
