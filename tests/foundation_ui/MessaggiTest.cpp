/*
 * Checks the message windows on three levels: the layout arithmetic of msgform, the answer each
 * click or key gives, and the measured size of real QMessageBox windows. The layout tests pass in
 * fixed measuring functions, so their numbers do not depend on fonts or the screen. Where a
 * message function opens a dialog, ScopedDesktop puts a FakeDesktop in place first, and its answer
 * callback plays the user while the dialog is shown. The callback copies out what the test needs,
 * and the assertions on those values run after the message function has returned.
 */
#include "FakeDesktop.h"
#include "foundation/ui/Messaggi.h"
#include "foundation/ui/msgform.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Captions measured as 100 twips per character, a message of 300 twips per 3000 of width.
msgform::Misure misure(double schermoW = 12000, double schermoH = 9000)
{
    msgform::Misure m;
    m.larghezzaSchermo = schermoW;
    m.altezzaSchermo = schermoH;
    m.larghezzaTesto = [](const QString &t) { return 100.0 * t.size(); };
    // This height is the same for any width asked, so the window heights expected below do not
    // change when a row of buttons widens the window.
    m.altezzaMessaggio = [](double) { return 855.0; };
    return m;
}

TEST(msgformLayout, OneCaptionIsCentredAndAtLeastTheDesignWidth)
{
    // On the design's 12000-twip screen the window keeps its design width, 4590.
    const auto l = msgform::calcolaLayout({"OK"}, true, misure());
    EXPECT_EQ(l.finestra.width(), 4590);
    ASSERT_EQ(l.pulsanti.size(), 1);
    EXPECT_EQ(l.pulsanti[0].width(), 1245) << "200 + 1000 is below the design width";
    // Integer division: 3345 / 2 gives 1672, so the layout has to drop the half twip.
    EXPECT_EQ(l.pulsanti[0].left(), (4590 - 1245) / 2);
    // Height: label 855 + top 240 + 2000; buttons 1200 above the bottom edge.
    EXPECT_EQ(l.finestra.height(), 3095);
    EXPECT_EQ(l.pulsanti[0].top(), 3095 - 1200);
    EXPECT_EQ(l.finestra.left(), (12000 - 4590) / 2);
    // Again rounded down: 5905 / 2 gives 2952.
    EXPECT_EQ(l.finestra.top(), (9000 - 3095) / 2);
}

TEST(msgformLayout, WideRowGrowsTheWindowAndStaysCentred)
{
    // Widths: 16*100+1000 = 2600, then 20*100+500 = 2500 and 2500; row from 195:
    // 195 + 2600 + 150 + 2500 + 150 + 2500 = 8095, + 250 = 8345 > 4590.
    const QStringList captions{QString(16, 'a'), QString(20, 'b'), QString(20, 'c')};
    const auto l = msgform::calcolaLayout(captions, true, misure());
    EXPECT_EQ(l.finestra.width(), 8345);
    // The label takes what is left after 930 and 250 twips are set aside: 7165.
    EXPECT_EQ(l.etichetta.width(), 8345 - 930 - 250);
    const double row = 2 * 150 + 2600 + 2500 + 2500;
    // The row is 7900 wide, leaving 445 to share; half of it, 222.5, is rounded down to 222. The
    // row is therefore centred afresh and does not start at the 195 used to work out the window's
    // width.
    EXPECT_EQ(l.pulsanti[0].left(), std::floor((8345 - row) / 2));
    EXPECT_EQ(l.pulsanti[1].left(), l.pulsanti[0].right() + 150);
    EXPECT_EQ(l.pulsanti[2].left(), l.pulsanti[1].right() + 150);
    // The first button adds 1000 to its caption and is at least 1245 wide; later ones add 500 and
    // have no such floor.
    EXPECT_EQ(l.pulsanti[2].width(), 2500) << "no minimum width after the first button";
}

TEST(msgformLayout, NotCentredOpensAtTheDesignPosition)
{
    const auto l = msgform::calcolaLayout({"OK"}, false, misure(24000, 18000));
    // The position is not scaled with the screen, although the width is: 4590 x 24000 / 12000 =
    // 9180.
    EXPECT_EQ(l.finestra.topLeft(), QPointF(2865, 2460));
    EXPECT_EQ(l.finestra.width(), 9180) << "scaled to a screen twice the design's";
}

TEST(msgformLayout, LongMessageMakesTheWindowTaller)
{
    msgform::Misure m = misure();
    m.altezzaMessaggio = [](double) { return 3000.0; };
    const auto l = msgform::calcolaLayout({"OK"}, true, m);
    // 3000 for the message + 240 + 2000, the same sum as for a short message.
    EXPECT_EQ(l.finestra.height(), 5240);
    // Button positions are relative to the window, so the window's height is taken from its edges
    // before the button's top is subtracted: 5240 - 4040 = 1200.
    EXPECT_EQ(l.finestra.bottom() - l.finestra.top() - l.pulsanti[0].top(), 1200);
}

// One user action and the index it must return. `focus` is passed to MsgPersonalizzato as the
// button to start on, while `on` picks the button the test itself acts upon.
struct AnswerCase
{
    const char *name;
    QStringList buttons;
    int focus;
    enum { Click, Escape, Enter, Space } how;
    int on; // button clicked, or that has the focus for keys
    int expected;
};

// Esc answers with the last index whichever button it is sent to: 3 of four buttons, even from
// button 1, and 0 when there is a single button.
const AnswerCase kAnswers[] = {
    {"click first of four", {"&Seleziona", "&Correggi numero", "&Nuova pratica", "&Annulla"}, 0, AnswerCase::Click, 0, 0},
    {"click third of four", {"&Seleziona", "&Correggi numero", "&Nuova pratica", "&Annulla"}, 0, AnswerCase::Click, 2, 2},
    {"Esc with four answers the last", {"&Seleziona", "&Correggi numero", "&Nuova pratica", "&Annulla"}, 0,
     AnswerCase::Escape, 0, 3},
    {"Esc on another button too", {"&Seleziona", "&Correggi numero", "&Nuova pratica", "&Annulla"}, 1,
     AnswerCase::Escape, 1, 3},
    {"Enter presses the focused button", {" Si ", "  No  "}, 1, AnswerCase::Enter, 1, 1},
    {"space presses the focused button", {" Si ", "  No  "}, 0, AnswerCase::Space, 0, 0},
    {"Esc with one button", {"Prosegui"}, 0, AnswerCase::Escape, 0, 0},
};

class Answer : public ::testing::TestWithParam<AnswerCase>
{
};

TEST_P(Answer, MsgPersonalizzatoReturnsTheIndex)
{
    const AnswerCase &c = GetParam();
    FakeDesktop fake;
    desktop::ScopedDesktop use(fake);
    QStringList seen;
    fake.answer = [&](QDialog &d) {
        // The cast to a reference throws if another kind of dialog was opened, so the test fails
        // instead of going on with a wrong type.
        auto &f = dynamic_cast<msgform &>(d);
        for (QPushButton *b : f.pulsanti())
            seen << b->text();
        QPushButton *b = f.pulsanti().at(c.on);
        switch (c.how) {
        case AnswerCase::Click:
            b->click();
            break;
        case AnswerCase::Escape:
            // The key is sent to the button, which has no use for Escape; Qt then passes the event
            // up to the window.
            pressKey(b, Qt::Key_Escape);
            break;
        case AnswerCase::Enter:
            // The focus is moved first, so that Return is tested on the button that holds it.
            b->setFocus();
            pressKey(b, Qt::Key_Return, Qt::NoModifier, "\r");
            break;
        case AnswerCase::Space:
            // A push button goes down when space is pressed and clicks when it is released, so
            // this case depends on pressKey sending both events.
            pressKey(b, Qt::Key_Space, Qt::NoModifier, " ");
            break;
        }
    };
    EXPECT_EQ(MsgPersonalizzato("La pratica n. 5/2009 non esiste", "Velsor", kIconaAttenzione, true, c.focus, false,
                                c.buttons),
              c.expected);
    // The captions must come back unchanged, with their ampersands and padding blanks, in the
    // order they were passed.
    EXPECT_EQ(seen, c.buttons) << "captions left to right";
    EXPECT_EQ(fake.beeps, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Answer, ::testing::ValuesIn(kAnswers), [](const auto &info) {
    // Test names allow letters, digits and underscores only, so "Esc with one button" becomes
    // Esc_with_one_button.
    std::string n = info.param.name;
    for (char &ch : n)
        if (!isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return n;
});

// Drives msgform directly, without MsgPersonalizzato or a fake desktop. The fields are filled
// before show(), and the title, label and buttons are examined afterwards.
TEST(msgform, ShownWindowHoldsTheTextButtonsAndFocus)
{
    msgform f;
    f.strTitolo = "Titolo";
    // The carriage return must reach the label as a line feed, as the text check below expects.
    f.strMessaggio = "Prima riga\rseconda riga";
    f.intIcona = kIconaDomanda;
    f.bCentered = true;
    f.intPulsanteConFuoco = 1;
    f.arrPulsanti = {" Si ", "  No  "};
    f.sngCoefficienteFont = 1.2f;
    f.show();
    EXPECT_EQ(f.windowTitle(), "Titolo");
    EXPECT_EQ(f.findChild<QLabel *>("lblMessaggio")->text(), "Prima riga\nseconda riga");
    ASSERT_EQ(f.pulsanti().size(), 2);
    EXPECT_TRUE(f.pulsanti()[0]->isVisible() && f.pulsanti()[1]->isVisible());
    // Some platforms give the test window no focus at all; the second half of the condition
    // accepts that case, but not focus on another widget.
    EXPECT_TRUE(f.pulsanti()[1]->hasFocus() || QApplication::focusWidget() == nullptr);
    EXPECT_LT(f.pulsanti()[0]->geometry().right(), f.pulsanti()[1]->geometry().left());
    EXPECT_LE(f.pulsanti()[1]->geometry().right(), f.width());
    EXPECT_FALSE(f.windowFlags() & Qt::WindowCloseButtonHint);
    f.reject();
    EXPECT_EQ(f.pressed, 1) << "a close that is not a button answers the last";
}

// Pairs a message function with the icon it must show. The functions share one signature, text and
// beep flag, so a plain function pointer is enough.
struct NoticeCase
{
    const char *name;
    void (*show)(const QString &, bool);
    bool beep;
    QMessageBox::Icon icon;
};

const NoticeCase kNotices[] = {
    {"information", MsgInformazione, true, QMessageBox::Information},
    {"warning", MsgAttenzione, true, QMessageBox::Warning},
    {"warning without beep", MsgAttenzione, false, QMessageBox::Warning},
    {"error", MsgErrore, true, QMessageBox::Critical},
};

class Notice : public ::testing::TestWithParam<NoticeCase>
{
};

TEST_P(Notice, OkBoxWithTitleIconAndBeep)
{
    const NoticeCase &c = GetParam();
    FakeDesktop fake;
    desktop::ScopedDesktop use(fake);
    // The display name belongs to the whole application, so it is saved here and put back after
    // the call; otherwise later tests would see this title.
    const QString before = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName("Velsor Interessi v1.2.2");
    QMessageBox::Icon icon{};
    QString title, text;
    int buttons = 0;
    fake.answer = [&](QDialog &d) {
        auto &box = dynamic_cast<QMessageBox &>(d);
        icon = box.icon();
        title = box.windowTitle();
        text = box.text();
        buttons = static_cast<int>(box.buttons().size());
        // The click closes the box, so the fake desktop finds it hidden and does not reject it.
        box.button(QMessageBox::Ok)->click();
    };
    c.show("Non trovo il file", c.beep);
    QGuiApplication::setApplicationDisplayName(before);
    EXPECT_EQ(fake.dialogs, 1);
    EXPECT_EQ(fake.beeps, c.beep ? 1 : 0);
    EXPECT_EQ(icon, c.icon);
    EXPECT_EQ(title, "Velsor Interessi v1.2.2");
    EXPECT_EQ(text, "Non trovo il file");
    EXPECT_EQ(buttons, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, Notice, ::testing::ValuesIn(kNotices), [](const auto &info) {
    std::string n = info.param.name;
    for (char &ch : n)
        if (!isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return n;
});

} // namespace

namespace {

// A line of about `px` pixels in the box's font.
QString rigaLarga(const QFontMetricsF &fm, qreal px, const QString &parola)
{
    // Adds words as long as one more, with its blank, stays under px, so the line ends up short of
    // px by about a word at most. If even the first word does not fit, the result is empty.
    QString r;
    while (fm.horizontalAdvance(r + ' ' + parola) < px)
        r += (r.isEmpty() ? QString() : QStringLiteral(" ")) + parola;
    return r;
}

// lineeAttese counts the lines the text has by its own breaks, lineeMostrate those it takes when
// wrapped to the label's width. They are equal when no line had to be wrapped.
struct Misurata
{
    int lineeAttese = 0;
    int lineeMostrate = 0;
    int larghezzaBox = 0;
    int larghezzaSchermo = 0;
};

// Shows `testo` through `show` and counts the lines the label lays out in the width it was given.
Misurata misura(const std::function<void(const QString &)> &show, const QString &testo)
{
    FakeDesktop fake;
    desktop::ScopedDesktop use(fake);
    Misurata m;
    fake.answer = [&](QDialog &d) {
        // This is the object name QMessageBox gives to its text label.
        auto *label = d.findChild<QLabel *>("qt_msgbox_label");
        // A failed ASSERT leaves just this lambda; misura still returns, with the fields at zero.
        ASSERT_NE(label, nullptr);
        // Lets pending layout and resize events run before the width is read.
        QApplication::processEvents();
        const QFontMetrics fm(label->font());
        const int w = label->contentsRect().width();
        // The height of 100000 sets no limit in practice, so the text's height divided by the line
        // spacing is the number of lines. The next line measures without the wrap flag, so there
        // only the line feeds start new lines.
        m.lineeMostrate = fm.boundingRect(QRect(0, 0, w, 100000), Qt::TextWordWrap, testo).height() / fm.lineSpacing();
        m.lineeAttese = fm.boundingRect(QRect(0, 0, 100000, 100000), 0, testo).height() / fm.lineSpacing();
        m.larghezzaBox = d.width();
        m.larghezzaSchermo = d.screen()->availableGeometry().width();
    };
    show(testo);
    return m;
}

} // namespace

TEST(MsgBox, HandBrokenLinesAreNotWrappedAgain)
{
    const QFontMetricsF fm(QApplication::font());
    // Lines wider than the box's usual 500 px, yet within the screen.
    const QString testo = rigaLarga(fm, 580, "restituite") + '\n' + rigaLarga(fm, 620, "analiticamente") + '\n' +
                          "ultima riga.";
    // The lambdas give the functions one shape, with the beep off for the first two and the
    // question's answer dropped. Nobody presses a button in these boxes; the fake desktop rejects
    // them after measuring.
    const std::pair<const char *, std::function<void(const QString &)>> boxes[] = {
        {"information", [](const QString &t) { MsgInformazione(t, false); }},
        {"error", [](const QString &t) { MsgErrore(t, false); }},
        {"question", [](const QString &t) { MsgDomandaSiNo(t, true); }},
    };
    for (const auto &[nome, show] : boxes) {
        const Misurata m = misura(show, testo);
        EXPECT_EQ(m.lineeAttese, 3) << nome;
        EXPECT_EQ(m.lineeMostrate, m.lineeAttese) << nome << ": a hand-broken line was wrapped again";
    }
}

TEST(MsgBox, LineWiderThanTheScreenStaysWithinIt)
{
    const QFontMetricsF fm(QApplication::font());
    // 3000 is the target width in pixels of a single line without breaks.
    const Misurata m = misura([](const QString &t) { MsgAttenzione(t, false); }, rigaLarga(fm, 3000, "parola"));
    EXPECT_GT(m.lineeMostrate, 1) << "too wide for any screen: it wraps";
    EXPECT_LE(m.larghezzaBox, m.larghezzaSchermo);
}

TEST(MsgBox, ShortMessageLeavesRoomForTheWholeCaption)
{
    const QString before = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName("Velsor Interessi v1.2.2");
    const std::pair<const char *, std::function<void(const QString &)>> boxes[] = {
        {"error", [](const QString &t) { MsgErrore(t, false); }},
        {"information", [](const QString &t) { MsgInformazione(t, false); }},
        {"question", [](const QString &t) { MsgDomandaSiNo(t, true); }},
    };
    for (const auto &[nome, show] : boxes) {
        // A new fake for each box keeps its callback tied to this round's local variables, which
        // it captures by reference.
        FakeDesktop fake;
        desktop::ScopedDesktop use(fake);
        int larghezza = 0;
        int titolo = 0;
        fake.answer = [&](QDialog &d) {
            d.show(); // the box takes its size when shown
            QApplication::processEvents();
            QFont f = d.font();
            f.setBold(true);
            // The 1.2 enlarges the box's own font, so the required width follows the font in use
            // and is no fixed number of pixels.
            f.setPointSizeF(f.pointSizeF() * 1.2);
            const QFontMetrics fm(f);
            // The caption in a larger bold font, as title bars draw it, with the icon and three
            // buttons on each side of a centred title.
            titolo = fm.horizontalAdvance(d.windowTitle()) + 6 * fm.height();
            larghezza = d.width();
            // Once hidden, the box is not rejected by the fake desktop and its result stays 0.
            d.hide();
        };
        show("Password errata");
        EXPECT_GE(larghezza, titolo) << nome << ": the title bar would cut the caption";
    }
    QGuiApplication::setApplicationDisplayName(before);
}
