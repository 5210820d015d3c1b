/*
 * Places child windows and supplies their access-key and help-button helpers. The functions keep
 * no state of their own: a window counts as a child when its direct parent is a sub-window, and
 * otherwise it is placed on the screen as a top-level one. That makes the order matter, since a
 * window has to be put in the area before it is positioned.
 */
#include "foundation/ui/FinestraFiglia.h"

#include "foundation/Preferenze.h"
#include "foundation/ui/Guida.h"
#include "foundation/ui/PosizioneWidget.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

namespace figlie {

QMdiSubWindow *SottoFinestra(const QWidget &finestra) { return qobject_cast<QMdiSubWindow *>(finestra.parentWidget()); }

bool MostraNellArea(QWidget &finestra, QMdiArea *area, Qt::WindowFlags flags)
{
    return MostraNellArea(finestra, area, flags, [](QMdiSubWindow *) {});
}

void Posiziona(QWidget &finestra, const QString &strNome, const PosizionePredefinita &p)
{
    if (RipristinaPosizioneFinestra(finestra, strNome, MemoriaFinestreProgramma()))
        return;
    QMdiSubWindow *s = SottoFinestra(finestra);
    QRect zona;
    // A sub-window's geometry is relative to the viewport, so the zone starts at 0,0; a screen's
    // zone keeps its own offset.
    if (s && s->mdiArea())
        zona = QRect(QPoint(0, 0), s->mdiArea()->viewport()->size());
    else if (QScreen *schermo = finestra.screen() ? finestra.screen() : QGuiApplication::primaryScreen())
        zona = schermo->availableGeometry();
    if (zona.isEmpty())
        return;
    QWidget *w = s ? static_cast<QWidget *>(s) : &finestra;
    const QSize minimo = p.almenoMinimo ? w->minimumSizeHint() : QSize(0, 0);
    // The zone's size wins over the minimum: a fraction of 0.6 with a minimum of 700 gives 700 in
    // a zone 1000 wide, but 500 in one of 500.
    const int larghezza = std::min(zona.width(), std::max(minimo.width(), int(zona.width() * p.frazioneLarghezza)));
    const int altezza = std::min(zona.height(), std::max(minimo.height(), int(zona.height() * p.frazioneAltezza)));
    const int x = zona.x() + (zona.width() - larghezza) / 2;
    // With 200 pixels above the centred window, a raise of 50 leaves 150, and one of 250 stops at
    // 0 so that the title stays reachable.
    const int y = zona.y() + std::max(0, (zona.height() - altezza) / 2 - int(p.twipSopraCentro / kTwipPerPixel));
    w->setGeometry(x, y, larghezza, altezza);
}

QChar LetteraAccesso(const QString &testo)
{
    for (qsizetype i = 0; i + 1 < testo.size(); ++i) {
        if (testo.at(i) != u'&')
            continue;
        // A double "&" is a literal one and is skipped as a pair: "R&&D &Apri" gives "a". The
        // loop's bound ignores an "&" at the very end.
        if (testo.at(i + 1) == u'&') {
            ++i;
            continue;
        }
        return testo.at(i + 1).toLower();
    }
    return {};
}

QChar LetteraDelTasto(const QKeyEvent &k)
{
    // Alt must be the only one of the three held, so Ctrl+Alt+A gives null. The result is lower
    // case, ready to compare with LetteraAccesso, but only A to Z can match.
    if ((k.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != Qt::AltModifier)
        return {};
    if (k.key() >= Qt::Key_A && k.key() <= Qt::Key_Z)
        return QChar(u'a' + (k.key() - Qt::Key_A));
    return {};
}

bool MostraPulsantiAiuto(const StatoGlobale &g)
{
    if (!g.dbArchivio.isOpen())
        return true;
    try {
        const QVariant v = LeggiPreferenza(g.dbArchivio, QStringLiteral("MostraPulsantiAiuto"), true);
        // A stored null hides the pictures, unlike a failed read, which shows them.
        return !v.isNull() && v.toBool();
    } catch (const std::exception &) {
        // A preference that cannot be read leaves the pictures shown.
        return true;
    }
}

// Needs a parent, whose style supplies the icon. The preference is read once, at creation, so a
// later change does not affect an existing button.
QToolButton *CreaPulsanteAiuto(const StatoGlobale &g, int intArgomento, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QStringLiteral("imgHelp"));
    b->setIcon(parent->style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    b->setIconSize(QSize(24, 24));
    b->setAutoRaise(true);
    b->setToolTip(QStringLiteral("Guida"));
    // A click leaves the focus in the field the user was filling.
    b->setFocusPolicy(Qt::NoFocus);
    b->setVisible(MostraPulsantiAiuto(g));
    QObject::connect(b, &QToolButton::clicked, parent, [parent, intArgomento] {
        MostraArgomentoManuale(parent, QStringLiteral("Main"), intArgomento);
    });
    return b;
}

} // namespace figlie
