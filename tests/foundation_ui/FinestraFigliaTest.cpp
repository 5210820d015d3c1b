/*
 * Checks the helpers that handle child windows in an MDI area: the access letter of a caption, the
 * letter carried by an Alt key press, the help button's visibility, and showing, finding and
 * placing a window. The window tests use Nominata, a widget with a name and a closing flag. They
 * show it with MostraNellArea first, because SottoFinestra, Aperta and Posiziona are then checked
 * on the sub-window made there. The moc include on the last line is needed because Nominata
 * declares Q_OBJECT inside a .cpp file.
 */
#include "foundation/Globali.h"
#include "foundation/ui/FinestraFiglia.h"

#include <QKeyEvent>
#include <QMdiArea>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(LetteraAccesso, TheLetterAfterTheFirstSingleAmpersand)
{
    const struct
    {
        const char *testo;
        QChar lettera;
    } casi[] = {
        {"&Stampa", u's'}, {"Elimina &pratiche", u'p'}, {"R&&D &Chiudi", u'c'},
        {"Nessuna", QChar()}, {"Fine&", QChar()}, {"&&", QChar()}, {"", QChar()},
    };
    // A doubled ampersand stands for a literal one and is skipped as a pair, so "R&&D &Chiudi"
    // gives c, not d. An ampersand with nothing after it gives a null QChar. The letter comes back
    // in lower case: "&Stampa" gives s.
    for (const auto &c : casi)
        EXPECT_EQ(figlie::LetteraAccesso(QString::fromUtf8(c.testo)), c.lettera) << c.testo;
}

TEST(LetteraDelTasto, OnlyAltWithALetter)
{
    EXPECT_EQ(figlie::LetteraDelTasto(QKeyEvent(QEvent::KeyPress, Qt::Key_S, Qt::AltModifier)), u's');
    // The keypad flag is ignored next to Alt, whereas Shift or Ctrl next to Alt makes the result
    // null.
    EXPECT_EQ(figlie::LetteraDelTasto(QKeyEvent(QEvent::KeyPress, Qt::Key_Z, Qt::AltModifier | Qt::KeypadModifier)), u'z');
    EXPECT_TRUE(figlie::LetteraDelTasto(QKeyEvent(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier)).isNull());
    EXPECT_TRUE(figlie::LetteraDelTasto(QKeyEvent(QEvent::KeyPress, Qt::Key_S, Qt::AltModifier | Qt::ShiftModifier)).isNull());
    EXPECT_TRUE(figlie::LetteraDelTasto(QKeyEvent(QEvent::KeyPress, Qt::Key_S, Qt::AltModifier | Qt::ControlModifier)).isNull());
    EXPECT_TRUE(figlie::LetteraDelTasto(QKeyEvent(QEvent::KeyPress, Qt::Key_5, Qt::AltModifier)).isNull());
}

// Shown unless the preference says otherwise; an archive whose preference cannot be read (no such
// field) leaves the picture shown instead of failing the window that asks for it.
TEST(CreaPulsanteAiuto, HiddenOnlyByAStoredFalse)
{
    QWidget finestra;
    StatoGlobale g;
    EXPECT_FALSE(figlie::CreaPulsanteAiuto(g, 5, &finestra)->isHidden()) << "no archive";
    g.dbArchivio = db::Database::openMemory();
    // The table has a row but lacks the MostraPulsantiAiuto column, so reading the preference
    // fails here.
    g.dbArchivio.exec("CREATE TABLE Preferenze (AltroCampo YESNO)");
    g.dbArchivio.exec("INSERT INTO Preferenze VALUES (0)");
    QToolButton *b = nullptr;
    EXPECT_NO_THROW(b = figlie::CreaPulsanteAiuto(g, 5, &finestra));
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->isHidden()) << "unreadable preference";
    g.dbArchivio.exec("ALTER TABLE Preferenze ADD COLUMN MostraPulsantiAiuto YESNO");
    g.dbArchivio.exec("UPDATE Preferenze SET MostraPulsantiAiuto = -1");
    EXPECT_FALSE(figlie::CreaPulsanteAiuto(g, 5, &finestra)->isHidden());
    g.dbArchivio.exec("UPDATE Preferenze SET MostraPulsantiAiuto = 0");
    b = figlie::CreaPulsanteAiuto(g, 5, &finestra);
    EXPECT_TRUE(b->isHidden());
    EXPECT_EQ(b->objectName(), "imgHelp");
    EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
}

// The accessors nome() and Chiusa() are what lets Aperta be instantiated for this type; the flag
// is public so that a test can set it directly.
class Nominata : public QWidget
{
    Q_OBJECT
public:
    explicit Nominata(QString n) : m_nome(std::move(n)) {}
    const QString &nome() const { return m_nome; }
    bool Chiusa() const { return chiusa; }
    bool chiusa = false;

private:
    QString m_nome;
};

TEST(FinestraFiglia, ShownInTheAreaOnceAndFoundByName)
{
    QMdiArea area;
    area.resize(800, 600);
    auto *a = new Nominata("A");
    int nuove = 0;
    EXPECT_FALSE(figlie::MostraNellArea(*a, nullptr)) << "no area, no sub-window";
    // The callback runs for a newly made sub-window. The second call still returns true but makes
    // none, so the count stays at 1.
    EXPECT_TRUE(figlie::MostraNellArea(*a, &area, {}, [&](QMdiSubWindow *) { ++nuove; }));
    EXPECT_TRUE(figlie::MostraNellArea(*a, &area, {}, [&](QMdiSubWindow *) { ++nuove; }));
    EXPECT_EQ(nuove, 1);
    EXPECT_EQ(area.subWindowList().size(), 1);
    QMdiSubWindow *s = figlie::SottoFinestra(*a);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(figlie::Aperta<Nominata>(&area, "A"), a);
    EXPECT_EQ(figlie::Aperta<Nominata>(&area, "B"), nullptr);
    a->chiusa = true;
    EXPECT_EQ(figlie::Aperta<Nominata>(&area, "A"), nullptr) << "closing";
    EXPECT_EQ(figlie::Aperta<Nominata>(nullptr, "A"), nullptr);
}

// With nothing stored the window takes its fractions of the area, centred.
TEST(FinestraFiglia, DefaultPlacementInTheArea)
{
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    auto *a = new Nominata("FinestraFigliaTestA");
    figlie::MostraNellArea(*a, &area);
    figlie::Posiziona(*a, a->nome(), {0.5, 0.5});
    // The viewport is the reference, not the area, whose frame would be counted too. The divisions
    // are integer ones: a viewport 801 wide would give a width of 400 and a left edge of 200.
    const QSize zona = area.viewport()->size();
    QMdiSubWindow *s = figlie::SottoFinestra(*a);
    EXPECT_EQ(s->geometry(), QRect((zona.width() - zona.width() / 2) / 2, (zona.height() - zona.height() / 2) / 2,
                                   zona.width() / 2, zona.height() / 2));
}

} // namespace

#include "FinestraFigliaTest.moc"
