/*
 * Helpers shared by the start-up windows: resource look-ups that tolerate missing files, the
 * indices line, window placement and hand-over to the desktop. Placement first tries the position
 * stored under the window's name and computes a default when there is none; SalvaPosizione writes
 * to the same store, so both sides must use the same name. RigaIndici runs on its own timer, which
 * Imposta starts or stops.
 */
#include "main_window/ui/ComuneFinestre.h"

#include "foundation/PosizioneFinestre.h"
#include "foundation/ui/Desktop.h"
#include "foundation/ui/PosizioneWidget.h"
#include "main_window/AggiornamentoOnLine.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPalette>
#include <QPixmap>
#include <QScreen>

#include <algorithm>

namespace finestre {

QIcon IconaEdizione(const StatoGlobale &g)
{
    const QString p = g.PercorsoRisorsa(QStringLiteral("icons/") + avvio::NomeIconaEdizione(g.bEdizioneUsura) + QStringLiteral(".png"));
    return QFileInfo::exists(p) ? QIcon(p) : QIcon();
}

QString PercorsoImmagine(const StatoGlobale &g, const QString &nome)
{
    // Without this test an empty name would give the "images/" folder itself, which passes the
    // existence check.
    if (nome.isEmpty())
        return {};
    const QString p = g.PercorsoRisorsa(QStringLiteral("images/") + nome);
    return QFileInfo::exists(p) ? p : QString();
}

RigaIndici::RigaIndici(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setObjectName(QStringLiteral("lblAggiornamento"));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    setFont(f);
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &RigaIndici::Tick);
}

void RigaIndici::colore(const QColor &c)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, c);
    setPalette(p);
}

void RigaIndici::Imposta(const avvio::RigaAggiornamento &riga)
{
    setText(riga.testo);
    // Colore(192) is 0x0000C0, red 192; Colore(0x8000) is green 128. Setting the colour here also
    // ends a blink caught in its hidden phase.
    if (riga.bDaAggiornare) {
        colore(Colore(192));
        m_timer.start();
    } else {
        colore(Colore(0x8000));
        m_timer.stop();
    }
}

void RigaIndici::Tick()
{
    m_inverti = !m_inverti;
    colore(m_inverti ? QApplication::palette().color(QPalette::Button) : Colore(192));
}

QLabel *CreaIntestazione(const StatoGlobale &g, int larghezzaDesktop, QWidget *parent)
{
    auto *l = new QLabel(parent);
    const int w = avvio::LarghezzaIntestazione(larghezzaDesktop);
    l->setObjectName(QStringLiteral("pct") + QString::number(w));
    l->setAlignment(Qt::AlignCenter);
    const QString p = PercorsoImmagine(g, avvio::NomeFileIntestazione(larghezzaDesktop, g.bEdizioneUsura));
    QPixmap px;
    // Shrinks wide pictures and leaves narrow ones at their size: 1520 x 200 becomes 760 x 100,
    // while 600 stays 600. A file that exists but can't be decoded falls to the coloured box too.
    if (!p.isEmpty() && px.load(p)) {
        l->setPixmap(px.scaledToWidth(qMin(px.width(), 760), Qt::SmoothTransformation));
    } else {
        l->setAutoFillBackground(true);
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, Colore(0x793900));
        l->setPalette(pal);
        l->setMinimumHeight(96);
    }
    return l;
}

QSize DimensioniDesktop()
{
    const QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->geometry().size() : QSize(1024, 768);
}

namespace {
// Unlike DimensioniDesktop, this leaves out the space taken by task bars and docks.
QRect areaSchermo()
{
    const QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}
} // namespace

void Posiziona(QWidget &w, const QString &nome, double fl, double fa)
{
    if (RipristinaPosizioneFinestra(w, nome, MemoriaFinestreProgramma()))
        return;
    // On a free area of 1920 x 1040 at 0, 0 with both fractions 0.8, the window becomes 1536 x 832
    // at 192, 104.
    const QRect a = areaSchermo();
    const QSize d(int(a.width() * fl), int(a.height() * fa));
    w.resize(d);
    w.move(a.x() + (a.width() - d.width()) / 2, a.y() + (a.height() - d.height()) / 2);
    TieniDentroLoSchermo(w);
}

void PosizionaDialogo(QWidget &w, const QString &nome)
{
    // The minimum width comes first, so that it holds for a restored size and for adjustSize
    // alike.
    AlmenoLargaQuantoIlTitolo(w);
    if (RipristinaPosizioneFinestra(w, nome, MemoriaFinestreProgramma()))
        return;
    w.adjustSize();
    CentraFinestra(w);
}

void SalvaPosizione(const QWidget &w, const QString &nome)
{
    SalvaPosizioneFinestra(w, nome, MemoriaFinestreProgramma());
}

bool ApriIndirizzo(const QUrl &u)
{
    if (!aggiornamento::IndirizzoApribile(u))
        return false;
    return QDesktopServices::openUrl(u);
}

bool ApriFileLocale(const QString &percorso)
{
    // A folder is refused as well, since isFile is true for files alone.
    if (!QFileInfo(percorso).isFile())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(percorso));
}

int Esegui(QDialog &d) { return desktop::current().execDialog(d); }

} // namespace finestre
