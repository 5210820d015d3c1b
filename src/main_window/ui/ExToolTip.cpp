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

QSize misura(const QFont &f, const QString &t)
{
    const QFontMetrics fm(f);
    int w = 0;
    const QStringList righe = t.split(QStringLiteral("\r\n"));
    for (const QString &r : righe)
        w = qMax(w, fm.horizontalAdvance(r));
    return QSize(w, fm.height() * int(righe.size()));
}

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

ExToolTip::~ExToolTip()
{
    if (m_hint)
        delete m_hint.data();
}

void ExToolTip::reimposta()
{
    Font = QToolTip::font();
    TextColor = QToolTip::palette().color(QPalette::ToolTipText);
    BackColor = QToolTip::palette().color(QPalette::ToolTipBase);
}

void ExToolTip::ShowToolTip(QWidget *owner, const QString &Title, const QString &Text, int Icon, int Opacity)
{
    if (m_owner)
        m_owner->removeEventFilter(this);
    m_owner = owner;
    m_titolo = Title.isEmpty() ? QStringLiteral(" ") : Title;
    m_testo = Text;
    m_icona = Icon;
    m_opacita = qBound(0, Opacity, 100);
    if (m_logica.Arma() && owner) {
        owner->setMouseTracking(true);
        owner->installEventFilter(this);
    }
    sincronizza();
}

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
    if (m_logica.timerAttivo() && !m_timer.isActive())
        m_timer.start();
    else if (!m_logica.timerAttivo())
        m_timer.stop();
    if (!m_logica.hintPresente() && m_hint)
        delete m_hint.data();
}

void ExToolTip::mostra()
{
    const auto &pr = m_logica.proprieta;
    QFont grassetto = Font;
    grassetto.setBold(true);
    const bool icona = m_icona != 0;
    const QSize dt = misura(grassetto, m_titolo), dx = misura(Font, m_testo);
    const QSize d = tooltip::DimensioniHint(dt, dx, icona, pr.IconSize, m_titolo.trimmed().isEmpty());
    const QScreen *s = QGuiApplication::screenAt(QCursor::pos());
    if (!s)
        s = QGuiApplication::primaryScreen();
    const QSize schermo = s ? s->geometry().size() : QSize(1024, 768);
    const QPoint puntatore = QCursor::pos();
    const tooltip::Geometria g = tooltip::Posiziona(puntatore, d, schermo, pr.ToolTipStyle);
    const int W = g.finestra.width(), Ht = g.finestra.height(), t = g.codaSopra() ? 17 : 0;

    QPixmap img(W, Ht);
    img.fill(BackColor);
    QPainter p(&img);
    p.setPen(TextColor);
    QBitmap maschera;
    if (pr.ToolTipStyle != 0) {
        QImage m(W, Ht, QImage::Format_Mono);
        m.fill(0);
        for (int y = 0; y < Ht; ++y)
            for (int x = 0; x < W; ++x)
                if (tooltip::PixelDelBalloon(x, y, W, d.height(), g.codaSopra(), g.codaSinistra()))
                    m.setPixel(x, y, 1);
        maschera = QBitmap::fromImage(m);
        p.setClipRegion(QRegion(maschera));
    }
    p.drawRect(0, t, W - 1, d.height() - 1);
    if (icona) {
        const QStyle::StandardPixmap sp = m_icona == 1   ? QStyle::SP_MessageBoxCritical
                                          : m_icona == 2 ? QStyle::SP_MessageBoxWarning
                                                         : QStyle::SP_MessageBoxInformation;
        QApplication::style()->standardIcon(sp).paint(&p, QRect(12, 8 + t, pr.IconSize, pr.IconSize));
    }
    p.setFont(grassetto);
    const QFontMetrics fm(grassetto);
    const int xTitolo = icona ? pr.IconSize + 20 + t : 10;
    const int yTitolo = icona ? 1 + pr.IconSize / 2 + t : 6 + t;
    int y = yTitolo + fm.ascent();
    for (const QString &r : m_titolo.split(QStringLiteral("\r\n"))) {
        p.drawText(xTitolo, y, r);
        y += fm.height();
    }
    p.setFont(Font);
    const QFontMetrics fr(Font);
    int yt = dt.height() + (icona ? pr.IconSize : 3) + t + 5 + fr.ascent();
    for (const QString &r : m_testo.split(QStringLiteral("\r\n"))) {
        p.drawText(10, yt, r);
        yt += fr.height();
    }
    p.end();

    auto *h = new FinestraHint(img);
    if (!maschera.isNull())
        h->setMask(maschera);
    h->setWindowOpacity(m_opacita / 100.0);
    h->move(g.finestra.topLeft());
    connect(h, &QObject::destroyed, this, [this] { m_logica.HintDistrutto(); });
    m_hint = h;
    m_logica.HintCreato();
    h->show();
}
