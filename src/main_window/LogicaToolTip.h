#pragma once

// The balloon tooltip without windows: the tick logic that decides when the hint shows and goes,
// the measuring, the placement beside the pointer and the balloon's pixel shape.
//
// Times are milliseconds. The timer ticks every kPeriodoMs; the rest delay and the display time
// count the time the pointer has rested, in whole ticks. The defaults are counts of ticks of
// about 15.6 ms each: 100 ticks rest (about 1.5 s), 500 ticks on show (about 7.8 s).

#include <QPoint>
#include <QRect>
#include <QSize>

namespace tooltip {

inline constexpr int kPeriodoMs = 15;
inline constexpr int kDelayTimePredefinito = 1500;
inline constexpr int kKillTimePredefinito = 7800;

// Properties that every reset puts back.
struct Proprieta
{
    int DelayTime = kDelayTimePredefinito; // ms at rest before the hint shows
    int KillTime = kKillTimePredefinito;   // ms on show before it goes
    int BackStyle = 1;
    int ToolTipStyle = 0;                  // 0 rectangle, else balloon
    bool Shadow = false;
    int IconSize = 16;
    // The colours and the picture are the window's: QtCore has no colour type.
};

// States of the component, as the window reads them after every event.
class LogicaToolTip
{
public:
    Proprieta proprieta;
    bool Alive = false;

    // ShowToolTip: true when it armed; false when a hint window existed and was only closed.
    bool Arma();
    // A mouse move over the owner window (sopraProprietario: the window under the pointer is it).
    void MovimentoMouse(bool sopraProprietario);
    // A mouse button pressed on the owner.
    void PulsanteMouse();
    // One tick: the pointer's screen position and whether it is over the owner. True when the
    // hint is to be shown now.
    bool Tick(const QPoint &puntatore, bool sopraProprietario);
    // The hint window was destroyed (by us or by the system).
    void HintDistrutto() { m_hint = false; Alive = false; }

    bool timerAttivo() const { return m_timer; }
    bool hintPresente() const { return m_hint; }
    bool dentro() const { return m_dentro; }
    bool mostrato() const { return m_mostrato; }
    int contatore() const { return m_contatore; }
    // Counts the resets, so the window knows when to put its own properties back.
    int reimpostazioni() const { return m_reimpostazioni; }

    // The hint could be shown (the display step made the window).
    void HintCreato() { m_hint = true; }

private:
    void reset()
    {
        proprieta = Proprieta();
        ++m_reimpostazioni;
    }
    void distruggiHint();

    bool m_timer = false;
    bool m_hint = false;
    bool m_dentro = false;
    bool m_mostrato = false;
    int m_contatore = 0; // ticks
    int m_reimpostazioni = 0;
    QPoint m_ultimo{-1, -1};
    QPoint m_precedente{-1, -1};
};

// Width and body height from the measured title and text; an icon adds IconSize + 25 to the
// title's width and IconSize to the height; a title that is not blank adds 13.
QSize DimensioniHint(const QSize &titolo, const QSize &testo, bool bIcona, int iconSize, bool bTitoloVuoto);

struct Geometria
{
    int x0 = 0, y0 = 0; // anchor
    int hx = 0, vy = 0; // tail offsets, -17, 0 or +17
    QRect finestra;     // the hint window on the screen
    bool codaSopra() const { return vy > 0; }
    bool codaSinistra() const { return hx > 0; }
};
// Beside the pointer: right of it when it fits, else left; below only when there is no room above.
Geometria Posiziona(const QPoint &puntatore, const QSize &dimensioni, const QSize &schermo, int toolTipStyle);

// True when the pixel (x, y) of the window W x (H + 17) belongs to the balloon.
bool PixelDelBalloon(int x, int y, int W, int H, bool codaSopra, bool codaSinistra);

// Line i of a gradient over span lines: each of red, green and blue is start + i x (end - start) /
// span in single precision, to the nearest integer with halves to even. Colours are 0xRRGGBB.
unsigned ColoreGradiente(unsigned inizio, unsigned fine, int i, int span);

// The hint weighed against the screen beneath it, pixel by pixel and channel by channel:
// min(v x o / 100 + s x (100 - o) / 100, 255), each product to the nearest with halves to even.
// Pixels are 0xAARRGGBB; the fourth byte of the result is the screen's. n pixels.
void Miscela(const unsigned *hint, const unsigned *schermo, unsigned *risultato, long n, int opacita);

// Top-left corners of the title and of the text inside the hint. hTitolo is the title's height in
// the regular weight; t is 17 when the tail is on top.
struct PosizioniTesti
{
    QPoint titolo, testo;
};
PosizioniTesti PosizionaTesti(int hTitolo, bool bIcona, int iconSize, bool bTitoloVuoto, int t);

} // namespace tooltip
