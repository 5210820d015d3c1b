/*
 * Decides when a balloon tooltip appears and goes, and computes its size, place, shape and colours
 * without touching a window. Arma arms it, a mouse move onto the owner starts the timer, and Tick
 * counts first the time at rest and then the time on show in the same counter. Tick answers true
 * once; the caller then makes the window and must report it with HintCreato, or the time on show
 * never runs. The free functions keep no state between calls apart from a constant table:
 * DimensioniHint feeds Posiziona, whose tail directions select the shape in PixelDelBalloon.
 */
#include "main_window/LogicaToolTip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace tooltip {

// Updates the state alone, through HintDistrutto. The test matters because HintDistrutto also
// clears Alive: without it, leaving the owner before the hint appeared would disarm the tooltip.
void LogicaToolTip::distruggiHint()
{
    if (m_hint)
        HintDistrutto();
}

bool LogicaToolTip::Arma()
{
    // With a hint on show the call only closes it, which leaves Alive false, so a second call is
    // needed to arm again.
    if (m_hint) {
        m_timer = false;
        distruggiHint();
        return false;
    }
    // Forgetting the stay makes the next move over the owner count as an entry, which is what
    // starts the timer.
    m_dentro = false;
    m_mostrato = false;
    Alive = true;
    return true;
}

void LogicaToolTip::MovimentoMouse(bool sopraProprietario)
{
    // Only the entry starts the timer. Later moves inside change nothing here, since Tick finds
    // out by itself whether the pointer rests.
    if (sopraProprietario && !m_dentro) {
        m_dentro = true;
        m_timer = true;
    } else if (!sopraProprietario) {
        // The timer is left running so that the next ticks can notice the exit, close the hint and
        // stop.
        m_dentro = false;
    }
}

void LogicaToolTip::PulsanteMouse()
{
    m_timer = false;
    distruggiHint();
    m_dentro = false;
    reset();
    // Must follow distruggiHint, which clears Alive when a hint was on show. m_mostrato is not
    // touched, so a hint already shown in this stay does not come back until the pointer leaves or
    // Arma is called.
    Alive = true;
}

// Works in two phases told apart by m_mostrato: before the hint it counts ticks with an unmoved
// pointer, afterwards ticks with the hint on show.
bool LogicaToolTip::Tick(const QPoint &puntatore, bool sopraProprietario)
{
    if (!m_timer)
        return false;
    if (m_dentro && !m_mostrato) {
        m_precedente = m_ultimo;
        m_ultimo = puntatore;
        if (m_ultimo == m_precedente) {
            ++m_contatore;
            // The comparison is strict: with DelayTime 1500, 100 ticks give exactly 1500 and do
            // not pass, and the 101st gives 1515 and does.
            if (m_contatore * kPeriodoMs > proprieta.DelayTime) {
                // The counter starts again from zero because it now measures the time on show.
                m_contatore = 0;
                const bool mostra = Alive;
                // Set even when Alive is false, so the chance is spent for this stay either way.
                m_mostrato = true;
                return mostra;
            }
            return false;
        }
        // A moved pointer restarts the rest from zero and goes on to the exit test below, which
        // resting ticks do not reach.
        m_contatore = 0;
    }
    // Leaving the owner ends the stay and puts the properties back to their defaults. If a hint
    // was on show, Alive is now false too, and entering again shows nothing until the tooltip is
    // armed or a button is pressed.
    if (!sopraProprietario) {
        m_timer = false;
        distruggiHint();
        m_dentro = false;
        m_mostrato = false;
        reset();
    } else if (m_contatore * kPeriodoMs >= proprieta.KillTime) {
        // With KillTime 7800 this is reached at a count of 520. The timer stays on so that the
        // exit is still noticed, and m_mostrato stays true so that the hint does not reappear
        // under a resting pointer.
        distruggiHint();
        reset();
    } else if (m_dentro && m_hint) {
        ++m_contatore;
    }
    return false;
}

// A title of 100 x 14, a text of 180 x 30 and a 16 pixel icon give max(100 + 41, 180) + 20 = 200
// wide and 14 + 16 + 30 + 13 = 73 high. The tail's 17 rows are not included; Posiziona adds them.
QSize DimensioniHint(const QSize &titolo, const QSize &testo, bool bIcona, int iconSize, bool bTitoloVuoto)
{
    int larghezza = titolo.width() + (bIcona ? iconSize + 25 : 0);
    int altezza = titolo.height() + (bIcona ? iconSize : 0) + testo.height();
    if (testo.width() > larghezza)
        larghezza = testo.width();
    if (!bTitoloVuoto)
        altezza += 13;
    return QSize(larghezza + 20, altezza);
}

Geometria Posiziona(const QPoint &c, const QSize &d, const QSize &schermo, int toolTipStyle)
{
    Geometria g;
    const int W = d.width(), H = d.height();
    if (c.x() + W <= schermo.width()) {
        g.x0 = c.x() + 1;
        g.hx = 17;
    } else {
        g.x0 = c.x() - W;
        g.hx = -17;
    }
    bool sopra;
    // No room below forces the hint above, even when the space above is short as well. Otherwise
    // it goes above if at least 20 pixels remain over it.
    if (c.y() + H > schermo.height())
        sopra = true;
    else
        sopra = !(c.y() - H - 20 < 0);
    if (sopra) {
        g.y0 = c.y() - H;
        g.vy = -17;
    } else {
        g.y0 = c.y() + 1;
        g.vy = 17;
    }
    // A rectangle has no tail, so the offsets are cleared after they have served to pick the side;
    // the window is then exactly H high.
    if (toolTipStyle == 0) {
        g.hx = 0;
        g.vy = 0;
    }
    // For a 200 x 73 balloon with the pointer at (100, 200) on a 1024 x 768 screen, x0 is 101 and
    // y0 is 127, so the window is at (84, 110), 200 x 90, and its bottom edge meets the pointer's
    // row.
    g.finestra = QRect(g.x0 - g.hx, g.y0 + g.vy, W, H + std::abs(g.vy));
    return g;
}

bool PixelDelBalloon(int x, int y, int W, int H, bool codaSopra, bool codaSinistra)
{
    if (x < 0 || x >= W || y < 0 || y >= H + 17)
        return false;
    // The body starts below the tail strip when the tail is on top, and at row 0 otherwise.
    const int t = codaSopra ? 17 : 0;
    if (y < t || y >= t + H) {
        // The tail strip: d counts from the outer edge.
        const int d = codaSopra ? y : (H + 16 - y);
        // The tail is one pixel wide at its tip and gains one per row towards the body: on the
        // left, d = 0 gives x = 18 and d = 16 gives 18 to 34. On the right it grows leftwards from
        // W - 18.
        return codaSinistra ? (x >= 18 && x < 19 + d) : (x >= W - 18 - d && x < W - 17);
    }
    const int r = y - t;
    const int b = t + H - 1 - y;
    // The cuts are not symmetric: the second row loses four pixels on the left at the top but
    // three at the bottom, so the two edges cannot share one table without the flag.
    auto angolo = [&](int riga, bool alto) {
        // Left and right cut of the body's rows nearest an edge.
        switch (riga) {
        case 0: return x < 5 || x >= W - 5;
        case 1: return alto ? (x < 4 || x >= W - 3) : (x < 3 || x >= W - 3);
        case 2: return x < 2 || x >= W - 2;
        case 3:
        case 4: return x < 1 || x >= W - 1;
        default: return false;
        }
    };
    return !(angolo(r, true) || angolo(b, false));
}

unsigned ColoreGradiente(unsigned inizio, unsigned fine, int i, int span)
{
    unsigned r = 0;
    for (int shift : {16, 8, 0}) {
        const float a = float((inizio >> shift) & 0xFF), b = float((fine >> shift) & 0xFF);
        const float v = span > 0 ? a + float(i) * (b - a) / float(span) : a;
        // nearbyint rounds halves to even under the default rounding mode.
        const long c = std::lround(std::nearbyint(v));
        r |= unsigned(std::clamp(c, 0L, 255L)) << shift;
    }
    return r;
}

// Each pixel is computed in full before it is stored, so the result may be the same buffer as
// either input. An opacity outside 0 to 100 is brought to the nearer limit.
void Miscela(const unsigned *hint, const unsigned *schermo, unsigned *risultato, long n, int opacita)
{
    const int o = std::clamp(opacita, 0, 100);
    // v x p / 100 for every weight and channel value, built on the first call: the shadow asks
    // for one pixel at a time.
    using Tabella = std::array<std::array<unsigned char, 256>, 101>;
    static const Tabella P = [] {
        Tabella t{};
        for (int p = 0; p <= 100; ++p)
            for (int v = 0; v < 256; ++v)
                t[p][v] = static_cast<unsigned char>(std::nearbyint(double(v) * p / 100.0));
        return t;
    }();
    for (long k = 0; k < n; ++k) {
        unsigned out = schermo[k] & 0xFF000000u;
        for (int shift : {16, 8, 0}) {
            // Both products are rounded separately, so the sum can pass 255: white on white at 50
            // gives 128 + 128 = 256, which the minimum below brings back.
            const int a = P[o][(hint[k] >> shift) & 0xFF] + P[100 - o][(schermo[k] >> shift) & 0xFF];
            out |= unsigned(std::min(a, 255)) << shift;
        }
        risultato[k] = out;
    }
}

// With a 16 pixel icon, a title 14 high and t = 17, the title goes to (53, 26) and the text to
// (10, 52). With an icon, t moves the title sideways as well as down. A blank title without an
// icon and with t = 0 puts the text at 14 / 2 - 5 + 5 = 7.
PosizioniTesti PosizionaTesti(int hTitolo, bool bIcona, int iconSize, bool bTitoloVuoto, int t)
{
    PosizioniTesti p;
    p.titolo = bIcona ? QPoint(iconSize + 20 + t, int(std::nearbyint(1 + iconSize / 2.0 + t))) : QPoint(10, 6 + t);
    if (!bTitoloVuoto)
        p.testo = QPoint(10, hTitolo + (bIcona ? iconSize : 3) + t + 5);
    else
        p.testo = QPoint(10, int(std::nearbyint(hTitolo / 2.0 - 5 + t)) + (bIcona ? iconSize : 0) + 5);
    return p;
}

} // namespace tooltip
