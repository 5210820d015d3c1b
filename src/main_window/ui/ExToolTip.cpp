/*
 * A tooltip drawn by hand, as a rectangle or a balloon, with optional shadow and translucency.
 * ShowToolTip arms it for one owner widget; the owner's mouse events and the timer's ticks are fed
 * to m_logica, which decides when the hint should exist. After each such step sincronizza brings
 * the real timer and hint window in line with that decision, and mostra paints a new hint into an
 * image. The window reports its own destruction back to m_logica, so the two stay in agreement.
 */
#include "main_window/ui/ExToolTip.h"

#include <QApplication>
#include <QBitmap>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QToolTip>

namespace {

// Width of the widest line by the height of all lines; an empty text still counts as one line.
// Only "\r\n" separates lines, as in the drawing code of mostra, and the two must stay alike.
QSize misura(const QFont &f, const QString &t)
{
    const QFontMetrics fm(f);
    int w = 0;
    const QStringList righe = t.split(QStringLiteral("\r\n"));
    for (const QString &r : righe)
        w = qMax(w, fm.horizontalAdvance(r));
    return QSize(w, fm.height() * int(righe.size()));
}

// Shows a finished picture. It has no parent widget, so ExToolTip deletes it, and it appears
// without taking the focus from the window being used.
class FinestraHint : public QWidget
{
public:
    FinestraHint(const QPixmap &immagine)
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_immagine(immagine)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_DeleteOnClose);
        setObjectName(QStringLiteral("BALLOON-TOOLTIP"));
        resize(immagine.size());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.drawPixmap(0, 0, m_immagine);
    }

private:
    QPixmap m_immagine;
};

} // namespace

ExToolTip::ExToolTip(QObject *parent) : QObject(parent)
{
    reimposta();
    m_timer.setInterval(tooltip::kPeriodoMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { Tick(QCursor::pos()); });
}

// Deleting the hint fires its destroyed handler, which uses m_logica; in the destructor's body
// that member is still alive.
ExToolTip::~ExToolTip()
{
    if (m_hint)
        delete m_hint.data();
}

// Puts fonts, colours and picture back to the defaults. It runs again after a mouse press or a
// reset by m_logica, so a custom look must then be set anew.
void ExToolTip::reimposta()
{
    Font = QToolTip::font();
    TextColor = QToolTip::palette().color(QPalette::ToolTipText);
    BackColor = QToolTip::palette().color(QPalette::ToolTipBase);
    GradientColorStart = BackColor;
    // The desktop has no colour of its own here: the palette's dark shade stands for it.
    GradientColorEnd = QGuiApplication::palette().color(QPalette::Dark);
    Picture = QPixmap();
}

void ExToolTip::ShowToolTip(QWidget *owner, const QString &Title, const QString &Text, int Icon, int Opacity)
{
    // One owner is watched at a time; the former one stops feeding events here.
    if (m_owner)
        m_owner->removeEventFilter(this);
    m_owner = owner;
    // A blank stands for a missing title; mostra trims it and lays the hint out as untitled.
    m_titolo = Title.isEmpty() ? QStringLiteral(" ") : Title;
    m_testo = Text;
    m_icona = Icon;
    m_opacita = qBound(0, Opacity, 100);
    if (m_logica.Arma() && owner) {
        // Without tracking, move events would arrive only while a button is held down.
        owner->setMouseTracking(true);
        owner->installEventFilter(this);
    }
    sincronizza();
}

// Watches without consuming, so the owner works as usual. Leaving the widget is not handled here:
// Tick finds out by comparing positions.
bool ExToolTip::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_owner) {
        if (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter) {
            m_logica.MovimentoMouse(true);
            sincronizza();
        } else if (e->type() == QEvent::MouseButtonPress) {
            m_logica.PulsanteMouse();
            reimposta();
            sincronizza();
        }
    }
    return QObject::eventFilter(o, e);
}

void ExToolTip::Tick(const QPoint &puntatore)
{
    const bool sopra = m_owner && m_owner->isVisible() &&
                       m_owner->rect().contains(m_owner->mapFromGlobal(puntatore));
    // A reset inside m_logica is recognised by its counter changing across the call. The look is
    // restored before mostra, so a hint shown on this tick is painted with it.
    const int r = m_logica.reimpostazioni();
    const bool daMostrare = m_logica.Tick(puntatore, sopra);
    if (m_logica.reimpostazioni() != r)
        reimposta();
    if (daMostrare)
        mostra();
    sincronizza();
}

void ExToolTip::sincronizza()
{
    // Starting a running timer would begin its interval again, and steady mouse movement could
    // then hold off the tick indefinitely.
    if (m_logica.timerAttivo() && !m_timer.isActive())
        m_timer.start();
    else if (!m_logica.timerAttivo())
        m_timer.stop();
    if (!m_logica.hintPresente() && m_hint)
        delete m_hint.data();
}

namespace {

constexpr int kOmbra = 4; // offset of the drop shadow, pixels

// The outline of a shape one pixel wide: its pixels with a neighbour outside it.
bool bordo(const QImage &forma, int x, int y)
{
    // Positions beyond the image count as outside, so a full rectangle gets its outermost pixels
    // as border.
    auto dentro = [&](int a, int b) {
        return a >= 0 && b >= 0 && a < forma.width() && b < forma.height() && forma.pixelIndex(a, b) == 1;
    };
    return dentro(x, y) && !(dentro(x - 1, y) && dentro(x + 1, y) && dentro(x, y - 1) && dentro(x, y + 1));
}

} // namespace

void ExToolTip::mostra()
{
    const auto &pr = m_logica.proprieta;
    QFont grassetto = Font;
    grassetto.setBold(true);
    const bool icona = m_icona != 0;
    const bool titoloVuoto = m_titolo.trimmed().isEmpty();
    const QSize dt = misura(grassetto, m_titolo), dx = misura(Font, m_testo);
    const QSize d = tooltip::DimensioniHint(dt, dx, icona, pr.IconSize, titoloVuoto);
    QScreen *s = QGuiApplication::screenAt(QCursor::pos());
    if (!s)
        s = QGuiApplication::primaryScreen();
    const QSize schermo = s ? s->geometry().size() : QSize(1024, 768);
    const QPoint puntatore = QCursor::pos();
    const tooltip::Geometria g = tooltip::Posiziona(puntatore, d, schermo, pr.ToolTipStyle);
    // With the tail on top, t pushes icon and texts 17 pixels down into the body.
    const int W = g.finestra.width(), Ht = g.finestra.height(), t = g.codaSopra() ? 17 : 0;
    const int ombra = pr.Shadow ? kOmbra : 0;

    // The shape: the rectangle, or the balloon with its tail.
    QImage forma(W, Ht, QImage::Format_Mono);
    forma.fill(pr.ToolTipStyle == 0 ? 1 : 0);
    if (pr.ToolTipStyle != 0)
        for (int y = 0; y < Ht; ++y)
            for (int x = 0; x < W; ++x)
                if (tooltip::PixelDelBalloon(x, y, W, d.height(), g.codaSopra(), g.codaSinistra()))
                    forma.setPixel(x, y, 1);

    // The shadow needs extra room to the right and below: a 200 x 80 hint becomes a 204 x 84
    // image.
    QImage img(W + ombra, Ht + ombra, QImage::Format_RGB32);
    img.fill(Qt::black);
    {
        QPainter p(&img);
        const QRect area(0, 0, W, Ht);
        if (pr.BackStyle == 1) {
            p.fillRect(area, BackColor);
        } else if (pr.BackStyle == 4) {
            if (!Picture.isNull())
                p.fillRect(area, QBrush(Picture));
        } else {
            // The alpha byte is stripped for the calculation and put back when the pen is set.
            // Style 2 runs the gradient from left to right, the remaining styles from top to
            // bottom.
            const unsigned a = GradientColorStart.rgb() & 0xFFFFFF, b = GradientColorEnd.rgb() & 0xFFFFFF;
            const bool orizzontale = pr.BackStyle == 2;
            const int span = orizzontale ? W : Ht;
            for (int i = 0; i <= span; ++i) {
                p.setPen(QColor(QRgb(0xFF000000u | tooltip::ColoreGradiente(a, b, i, span))));
                if (orizzontale)
                    p.drawLine(i, 0, i, Ht - 1);
                else
                    p.drawLine(0, i, W - 1, i);
            }
        }
        if (icona) {
            const QStyle::StandardPixmap sp = m_icona == 1   ? QStyle::SP_MessageBoxCritical
                                              : m_icona == 2 ? QStyle::SP_MessageBoxWarning
                                                             : QStyle::SP_MessageBoxInformation;
            QApplication::style()->standardIcon(sp).paint(&p, QRect(12, 8 + t, pr.IconSize, pr.IconSize));
        }
        const tooltip::PosizioniTesti pos =
            tooltip::PosizionaTesti(misura(Font, m_titolo).height(), icona, pr.IconSize, titoloVuoto, t);
        p.setPen(TextColor);
        auto righe = [&p](const QFont &f, QPoint angolo, const QString &testo) {
            p.setFont(f);
            const QFontMetrics fm(f);
            // drawText places the baseline, so the ascent is added to get from the top corner to
            // the first line.
            int y = angolo.y() + fm.ascent();
            for (const QString &r : testo.split(QStringLiteral("\r\n"))) {
                p.drawText(angolo.x(), y, r);
                y += fm.height();
            }
        };
        righe(grassetto, pos.titolo, m_titolo);
        righe(Font, pos.testo, m_testo);
    }
    // Drawn after background, icon and texts, so that none of them covers the outline.
    const QRgb bordoColore = TextColor.rgb();
    for (int y = 0; y < Ht; ++y)
        for (int x = 0; x < W; ++x)
            if (bordo(forma, x, y))
                img.setPixel(x, y, bordoColore);

    // What lies beneath, for the blend and the shadow; without a copy of the screen (no display,
    // or a platform that refuses it) the window's own opacity does the blend.
    const QRect sotto(g.finestra.topLeft(), img.size());
    QImage schermata;
    // Taken before the new hint is shown, otherwise it would appear in its own background. The
    // coordinates are relative to the screen.
    if (s && (m_opacita < 100 || ombra))
        schermata = s->grabWindow(0, sotto.x() - s->geometry().x(), sotto.y() - s->geometry().y(), sotto.width(),
                                  sotto.height())
                        .toImage()
                        .convertToFormat(QImage::Format_RGB32);
    // Sizes differ when the grab failed, and also on a screen with scaled pixels, where the copy
    // is larger; both use the fallback. With full opacity and no shadow there is no copy, and none
    // is needed.
    const bool copia = schermata.size() == img.size();

    QBitmap maschera;
    QImage m(img.size(), QImage::Format_Mono);
    // Index 1 black: the bitmap's set pixels, the ones the mask keeps.
    m.setColorCount(2);
    m.setColor(0, qRgb(255, 255, 255));
    m.setColor(1, qRgb(0, 0, 0));
    m.fill(0);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const bool corpo = x < W && y < Ht && forma.pixelIndex(x, y) == 1;
            // The shadow is the shape moved 4 pixels right and down: pixel 4, 4 is shaded by 0, 0,
            // unless the body itself covers it.
            const bool dOmbra = ombra && x >= ombra && y >= ombra && forma.pixelIndex(x - ombra, y - ombra) == 1;
            if (corpo)
                m.setPixel(x, y, 1);
            else if (dOmbra) {
                m.setPixel(x, y, 1);
                const unsigned nero = 0xFF000000u;
                unsigned fondo = copia ? schermata.pixel(x, y) : 0xFFC0C0C0u, r = 0;
                tooltip::Miscela(&nero, &fondo, &r, 1, 35);
                img.setPixel(x, y, r | 0xFF000000u);
            }
        }
    // Blends the body's W x Ht area in place with the screen copy; the strip added for the shadow
    // keeps its own blend.
    if (copia && m_opacita < 100)
        for (int y = 0; y < Ht; ++y) {
            auto *riga = reinterpret_cast<unsigned *>(img.scanLine(y));
            const auto *base = reinterpret_cast<const unsigned *>(schermata.constScanLine(y));
            tooltip::Miscela(riga, base, riga, W, m_opacita);
        }
    maschera = QBitmap::fromImage(m);

    auto *h = new FinestraHint(QPixmap::fromImage(img));
    // A plain rectangle without shadow already fills its window and needs no mask.
    if (pr.ToolTipStyle != 0 || ombra)
        h->setMask(maschera);
    // Applies only without a copy, since pixels blended above would otherwise be made translucent
    // twice.
    if (!copia && m_opacita < 100)
        h->setWindowOpacity(m_opacita / 100.0);
    h->move(g.finestra.topLeft());
    // Connected before the hint is shown, so m_logica hears of its end whichever way it is
    // destroyed.
    connect(h, &QObject::destroyed, this, [this] { m_logica.HintDistrutto(); });
    m_hint = h;
    m_logica.HintCreato();
    h->show();
}
