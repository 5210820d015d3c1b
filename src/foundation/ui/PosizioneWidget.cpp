#include "foundation/ui/PosizioneWidget.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

const QWidget &bersaglio(const QWidget &finestra)
{
    if (auto *sub = qobject_cast<const QMdiSubWindow *>(finestra.parentWidget()))
        return *sub;
    return finestra;
}

QWidget &bersaglio(QWidget &finestra)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(finestra.parentWidget()))
        return *sub;
    return finestra;
}

int pixel(double twip)
{
    return static_cast<int>(std::lround(twip / kTwipPerPixel));
}

// The desktop's frame of a top-level window, known once it has been shown; before that (and on
// X11 until the window manager tells) a title bar and thin borders are allowed for.
QMargins cornice(const QWidget &t)
{
    if (!t.isWindow())
        return {};
    const QRect fuori = t.frameGeometry();
    const QRect dentro = t.geometry();
    const QMargins m(dentro.left() - fuori.left(), dentro.top() - fuori.top(), fuori.right() - dentro.right(),
                     fuori.bottom() - dentro.bottom());
    if (t.testAttribute(Qt::WA_WState_Created) && m != QMargins())
        return m;
    return QMargins(4, 30, 4, 4);
}

// The screen's available area for a top-level window (the screen its centre falls on), or the
// area a child is shown in.
QRect areaDisponibile(const QWidget &t)
{
    // An area not on screen yet has no size of its own to keep a child inside.
    if (!t.isWindow())
        return t.parentWidget() && t.parentWidget()->isVisible() ? QRect(QPoint(0, 0), t.parentWidget()->size())
                                                                   : QRect();
    QScreen *s = QGuiApplication::screenAt(t.geometry().center());
    if (!s)
        s = t.screen();
    if (!s)
        s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

} // namespace

PosizioneFinestra PosizioneAttuale(const QWidget &finestra)
{
    const QWidget &t = bersaglio(finestra);
    PosizioneFinestra p;
    p.WindowState = t.isMinimized() ? kFinestraRidotta : t.isMaximized() ? kFinestraIngrandita : kFinestraNormale;
    // The client area, not the frame: see the header.
    QRect r = t.geometry();
    // A maximised window keeps the place it goes back to, so that it does not reopen maximised
    // and then un-maximise to the whole screen.
    if (p.WindowState != kFinestraNormale && t.isWindow() && t.normalGeometry().isValid())
        r = t.normalGeometry();
    const QPoint angolo = r.topLeft();
    const QSize dimensione = r.size();
    p.Width = dimensione.width() * kTwipPerPixel;
    p.Height = dimensione.height() * kTwipPerPixel;
    p.Top = angolo.y() * kTwipPerPixel;
    p.Left = angolo.x() * kTwipPerPixel;
    return p;
}

void ApplicaPosizione(QWidget &finestra, const PosizioneFinestra &p)
{
    QWidget &t = bersaglio(finestra);
    t.resize(std::max(1, pixel(p.Width)), std::max(1, pixel(p.Height)));
    // setGeometry, not move: move counts the frame only while the native window is not made yet
    // (a window placed from its showEvent already has one, with no frame known), so the window
    // would open one title bar higher each time.
    t.setGeometry(QRect(QPoint(pixel(p.Left), pixel(p.Top)), t.size()));
    TieniDentroLoSchermo(finestra);
    Qt::WindowStates s = t.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (p.WindowState == kFinestraIngrandita)
        s |= Qt::WindowMaximized;
    t.setWindowState(s);
}

void SalvaPosizioneFinestra(const QWidget &finestra, const QString &strNomeFinestra,
                            const MemoriaFinestre &memoria)
{
    // A refused write only means the default placement next time.
    (void)SalvaPosizioneFinestra(memoria.strCartellaProgramma, strNomeFinestra, PosizioneAttuale(finestra));
}

bool RipristinaPosizioneFinestra(QWidget &finestra, const QString &strNomeFinestra,
                                 const MemoriaFinestre &memoria)
{
    const auto p = PosizioneDaRipristinare(memoria, strNomeFinestra);
    if (!p)
        return false;
    ApplicaPosizione(finestra, *p);
    return true;
}

void AlmenoLargaQuantoIlTitolo(QWidget &finestra)
{
    // Title bars draw their text bold; 120 pixels leave room for the icon and the three buttons.
    QFont titolo = finestra.font();
    titolo.setBold(true);
    const int larghezza = QFontMetrics(titolo).horizontalAdvance(finestra.windowTitle()) + 120;
    finestra.setMinimumWidth(std::max(finestra.minimumWidth(), larghezza));
}

void CentraFinestra(QWidget &finestra)
{
    QWidget &t = bersaglio(finestra);
    QSize area;
    if (!t.isWindow() && t.parentWidget())
        area = t.parentWidget()->size();
    else if (QScreen *s = t.screen())
        area = s->geometry().size();
    else
        return;
    const QSize outer = t.frameGeometry().size();
    const PuntoTwip p = PosizioneCentrata(area.width() * kTwipPerPixel, area.height() * kTwipPerPixel,
                                          outer.width() * kTwipPerPixel, outer.height() * kTwipPerPixel);
    // For a child the 815 twips above the middle would push a small area's window off its top.
    const int top = t.isWindow() ? pixel(p.Top) : std::max(0, pixel(p.Top));
    t.move(pixel(p.Left), top);
    TieniDentroLoSchermo(finestra);
}

QRect DentroArea(const QRect &finestra, const QRect &area, const QMargins &c)
{
    if (area.isEmpty())
        return finestra;
    const int larghezzaMassima = std::max(1, area.width() - c.left() - c.right());
    const int altezzaMassima = std::max(1, area.height() - c.top() - c.bottom());
    QRect r = finestra;
    r.setSize(QSize(std::min(r.width(), larghezzaMassima), std::min(r.height(), altezzaMassima)));
    const int sinistra = area.left() + c.left();
    const int alto = area.top() + c.top();
    r.moveTo(std::clamp(r.left(), sinistra, sinistra + larghezzaMassima - r.width()),
             std::clamp(r.top(), alto, alto + altezzaMassima - r.height()));
    return r;
}

void TieniDentroLoSchermo(QWidget &finestra)
{
    QWidget &t = bersaglio(finestra);
    const QRect area = areaDisponibile(t);
    if (area.isEmpty())
        return;
    const QRect r = DentroArea(t.geometry(), area, cornice(t));
    if (r != t.geometry())
        t.setGeometry(r);
}
