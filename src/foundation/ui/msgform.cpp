/*
 * Builds a message dialog from public members that the caller fills in beforehand. The first
 * setVisible(true) runs carica, which measures the screen and the texts, hands the measures to
 * calcolaLayout and creates the controls from the rectangles it returns. Arithmetic stays in twips
 * until inPixel turns the results into pixels. A button stores its index in pressed and ends the
 * dialog as accepted, while reject stores the last index. The controls are made once, so a text or
 * caption changed after the first showing does not reach the screen.
 */
#include "foundation/ui/msgform.h"

#include "foundation/numeric/Numeric.h"
#include "foundation/ui/PosizioneWidget.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace {

// Design of the window, in twips.
constexpr double kLarghezzaProgetto = 4590;
constexpr double kSchermoProgetto = 12000; // the design refers to a screen this wide
// Position of a window that is not centred. Unlike the width, it is not scaled to the screen: at
// 15 twips a pixel it is 191 pixels from the left and 164 from the top.
constexpr double kSinistraProgetto = 2865;
constexpr double kAltoProgetto = 2460;
constexpr double kSinistraEtichetta = 930;
constexpr double kAltoEtichetta = 240;
constexpr double kLarghezzaEtichetta = 3495;
constexpr double kSinistraPulsante = 195;
constexpr double kLarghezzaPulsante = 1245;
constexpr double kAltezzaPulsante = 405;
constexpr double kSpazioPulsanti = 150;
// Caption and borders of a dialog: the design's heights are outer heights, its tops count from
// the client area.
constexpr double kBordoVerticale = 405;

// Point sizes, both multiplied by sngCoefficienteFont in carica.
constexpr double kFontFinestra = 8.25;
constexpr double kFontPulsanti = 9;

// (x rounded to a whole twip) \ 2, as integer division truncates.
double meta(double x)
{
    // The rounding comes first and sends halves to the even number: 3.5 becomes 4 and gives 2, 2.5
    // becomes 2 and gives 1. An odd whole number loses its half, so 2295 gives 1147.
    return static_cast<double>(static_cast<qint64>(num::roundHalfEven(x, 0)) / 2);
}

// Gives the caption as it is drawn, for measuring its width; the button itself receives the
// caption with its ampersands. Doubled ampersands are parked under a control character first, or
// the removal of the single ones would take them too: "&Salva && esci" becomes "Salva & esci".
QString senzaAcceleratori(QString s)
{
    s.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    s.remove(QLatin1Char('&'));
    s.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return s;
}

QPixmap icona(int intIcona)
{
    QPixmap px(32, 32);
    px.fill(Qt::transparent);
    // Any number outside 1 to 4 gives a fully transparent picture, so the label can take the
    // result without a test.
    if (intIcona < 1 || intIcona > 4)
        return px;
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("Times New Roman"));
    f.setBold(true);
    f.setPixelSize(20);
    p.setFont(f);
    auto fumetto = [&](const QString &segno) {
        QPainterPath path;
        path.addEllipse(QRectF(1.5, 1.5, 29, 23));
        QPolygonF coda;
        coda << QPointF(8, 20) << QPointF(6, 30.5) << QPointF(15, 23);
        path.addPolygon(coda);
        // Merges the ellipse and the tail into one outline; otherwise the pen would also draw
        // their edges where they overlap.
        path = path.simplified();
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawPath(path);
        p.setPen(QColor(0, 0, 255));
        p.drawText(QRectF(1.5, 1.5, 29, 23), Qt::AlignCenter, segno);
    };
    switch (intIcona) {
    case 1: // red disc with a white cross
        p.setPen(QPen(QColor(128, 0, 0), 1));
        p.setBrush(QColor(255, 0, 0));
        p.drawEllipse(QRectF(1.5, 1.5, 29, 29));
        p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 10), QPointF(22, 22));
        p.drawLine(QPointF(22, 10), QPointF(10, 22));
        break;
    case 2:
        fumetto(QStringLiteral("?"));
        break;
    case 3: { // yellow triangle with a black exclamation mark
        QPolygonF t;
        t << QPointF(16, 1.5) << QPointF(30.5, 29.5) << QPointF(1.5, 29.5);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(255, 255, 0));
        p.drawPolygon(t);
        p.setPen(Qt::black);
        p.drawText(QRectF(1.5, 8, 29, 22), Qt::AlignCenter, QStringLiteral("!"));
        break;
    }
    case 4:
        fumetto(QStringLiteral("i"));
        break;
    }
    return px;
}

// Rounds to the nearest pixel: 405 twips at 15 a pixel are 27.
int pixel(double twip)
{
    return static_cast<int>(std::lround(twip / kTwipPerPixel));
}

// Position and size are rounded separately, so two buttons of equal width in twips stay equal in
// pixels wherever they stand.
QRect inPixel(const QRectF &r)
{
    return QRect(pixel(r.left()), pixel(r.top()), pixel(r.width()), pixel(r.height()));
}

} // namespace

msgform::msgform(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    // FormCaricata looks windows up by object name.
    setObjectName(QStringLiteral("msgform"));
}

// Uses nothing but its arguments, so it can run without a window. The width follows the screen:
// 28800 twips across give 4590 / 12000 * 28800 = 11016 for the window and 8388 for the label.
msgform::Layout msgform::calcolaLayout(const QStringList &arrPulsanti, bool bCentered, const Misure &m)
{
    Layout l;
    double larghezza = kLarghezzaProgetto / kSchermoProgetto * m.larghezzaSchermo;
    double larghezzaEtichetta = larghezza * kLarghezzaEtichetta / kLarghezzaProgetto;
    const double altezzaEtichetta = m.altezzaMessaggio(larghezzaEtichetta);
    // The height grows with the message. A message 600 high gives a window of 2840 and buttons at
    // 1640; they end at 2045, within a client area of 2840 - 405 = 2435.
    const double altezza = altezzaEtichetta + kAltoEtichetta + 2000;
    const double altoPulsanti = altezza - 1200;

    // With no captions there is still one rectangle, for a blank button, so the first element read
    // below exists.
    const QStringList didascalie = arrPulsanti.isEmpty() ? QStringList{QString()} : arrPulsanti;
    QList<double> larghezze;
    // The first button has a minimum width and more padding than the others: a caption 200 wide
    // gives max(1245, 1200) = 1245 here, but 700 in a later position.
    larghezze << std::max(kLarghezzaPulsante, m.larghezzaTesto(didascalie[0]) + 1000);
    QList<double> sinistre;
    if (didascalie.size() == 1) {
        sinistre << meta(larghezza - larghezze[0]);
    } else {
        // A trial row starting at the design's left margin, made to find how wide the window must
        // be. The positions are replaced once that width is known.
        sinistre << kSinistraPulsante;
        for (qsizetype i = 1; i < didascalie.size(); ++i) {
            sinistre << sinistre[i - 1] + larghezze[i - 1] + kSpazioPulsanti;
            larghezze << m.larghezzaTesto(didascalie[i]) + 500;
        }
        larghezza = std::max(larghezza, sinistre.last() + larghezze.last() + 250);
        larghezzaEtichetta = larghezza - kSinistraEtichetta - 250;
        double somma = 0;
        for (double w : larghezze)
            somma += w;
        const double n = static_cast<double>(didascalie.size() - 1);
        // Centres the whole row. Buttons of 1245 and 900 with one gap take 2295; in a window of
        // 4590 the first starts at 1147 and the second at 1147 + 1245 + 150 = 2542.
        sinistre[0] = meta(larghezza - (n * kSpazioPulsanti + somma));
        for (qsizetype i = 1; i < didascalie.size(); ++i)
            sinistre[i] = sinistre[i - 1] + larghezze[i - 1] + kSpazioPulsanti;
    }
    for (qsizetype i = 0; i < didascalie.size(); ++i)
        l.pulsanti << QRectF(sinistre[i], altoPulsanti, larghezze[i], kAltezzaPulsante);

    double sinistra = kSinistraProgetto;
    double alto = kAltoProgetto;
    if (bCentered) {
        sinistra = meta(m.larghezzaSchermo - larghezza);
        alto = meta(m.altezzaSchermo - altezza);
    }
    l.finestra = QRectF(sinistra, alto, larghezza, altezza);
    l.etichetta = QRectF(kSinistraEtichetta, kAltoEtichetta, larghezzaEtichetta, altezzaEtichetta);
    return l;
}

void msgform::carica()
{
    m_caricata = true;
    // Changing a window flag hides a window already on the screen, so this has to come before
    // QDialog::setVisible.
    if (bOnTop)
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (arrPulsanti.isEmpty())
        arrPulsanti << QStringLiteral("OK");
    // showEvent uses this index without a check. With two buttons 5 becomes 1 and -1 becomes 0;
    // the list has at least one caption by now, so the upper bound is never negative.
    intPulsanteConFuoco = std::clamp(intPulsanteConFuoco, 0, static_cast<int>(arrPulsanti.size() - 1));

    QFont fontFinestra(QStringLiteral("Arial"));
    fontFinestra.setPointSizeF(kFontFinestra * sngCoefficienteFont);
    setFont(fontFinestra);
    QFont fontPulsanti(QStringLiteral("Arial"));
    fontPulsanti.setPointSizeF(kFontPulsanti * sngCoefficienteFont);

    setWindowTitle(strTitolo);
    QString testo = strMessaggio;
    // The pair goes first, or each "\r\n" would end up as two line breaks.
    testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));

    const QFontMetricsF fm(fontFinestra);
    Misure misure;
    const QScreen *s = screen();
    const QSize schermo = s ? s->geometry().size() : QSize(1024, 768);
    misure.larghezzaSchermo = schermo.width() * kTwipPerPixel;
    misure.altezzaSchermo = schermo.height() * kTwipPerPixel;
    // Both functions hold references to locals of this method, so misure must not outlive it.
    misure.larghezzaTesto = [&](const QString &t) {
        return fm.horizontalAdvance(senzaAcceleratori(t)) * kTwipPerPixel;
    };
    misure.altezzaMessaggio = [&](double larghezza) {
        // The huge height leaves the width as the one limit on wrapping. The result is rounded up
        // to a whole pixel so that the last line is not cut.
        const QRectF r = fm.boundingRect(QRectF(0, 0, larghezza / kTwipPerPixel, 1e6),
                                         Qt::TextWordWrap, testo);
        return std::ceil(r.height()) * kTwipPerPixel;
    };
    const Layout l = calcolaLayout(arrPulsanti, bCentered, misure);

    m_immagine = new QLabel(this);
    m_immagine->setGeometry(inPixel(QRectF(210, 90, 480, 480)));
    m_immagine->setPixmap(icona(intIcona));

    m_messaggio = new QLabel(testo, this);
    m_messaggio->setObjectName(QStringLiteral("lblMessaggio"));
    m_messaggio->setWordWrap(true);
    // Shows the message literally, even when it contains something that looks like HTML.
    m_messaggio->setTextFormat(Qt::PlainText);
    m_messaggio->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_messaggio->setFont(fontFinestra);
    m_messaggio->setGeometry(inPixel(l.etichetta));

    for (qsizetype i = 0; i < arrPulsanti.size(); ++i) {
        auto *b = new QPushButton(arrPulsanti[i], this);
        b->setObjectName(QStringLiteral("cmdPulsante%1").arg(i));
        b->setFont(fontPulsanti);
        // Lets Enter press the button that has the focus.
        b->setAutoDefault(true);
        b->setGeometry(inPixel(l.pulsanti[i]));
        // A copy for each button, since the click comes long after the loop has ended. Every
        // button closes with Accepted, the cancelling one too, so the answer is in pressed and not
        // in the dialog's result.
        const int indice = static_cast<int>(i);
        connect(b, &QPushButton::clicked, this, [this, indice] {
            pressed = indice;
            done(QDialog::Accepted);
        });
        m_pulsanti << b;
    }
    for (qsizetype i = 1; i < m_pulsanti.size(); ++i)
        setTabOrder(m_pulsanti[i - 1], m_pulsanti[i]);

    // The layout's height is the outer one and setFixedSize wants the client area, hence the
    // subtraction. move takes the outer corner, so the position needs none.
    setFixedSize(pixel(l.finestra.width()), std::max(1, pixel(l.finestra.height() - kBordoVerticale)));
    move(pixel(l.finestra.left()), pixel(l.finestra.top()));
}

void msgform::setVisible(bool visible)
{
    // Before the first showing, so that the controls made here are shown with the window.
    if (visible && !m_caricata)
        carica();
    QDialog::setVisible(visible);
}

void msgform::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs at each showing, so a window shown again starts from the chosen button and not from the
    // one last used.
    m_pulsanti[intPulsanteConFuoco]->setFocus(Qt::ActiveWindowFocusReason);
}

void msgform::keyPressEvent(QKeyEvent *event)
{
    // Swallows F1 here; the other keys go on to QDialog, which turns Esc into reject.
    if (event->key() == Qt::Key_F1) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// A button click ends through done and does not pass here, so its index is kept. Three buttons
// give 2; a list still empty gives 0.
void msgform::reject()
{
    // Esc, or any close that is not a button: the last choice, the one that cancels.
    pressed = static_cast<int>(std::max<qsizetype>(arrPulsanti.size(), 1) - 1);
    QDialog::reject();
}
