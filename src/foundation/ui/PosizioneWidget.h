#pragma once

#include "foundation/PosizioneFinestre.h"

class QWidget;
class QRect;
class QMargins;

// Window placement of real windows: what "Finestre.ini" holds, taken from and given to a widget.
// The file counts in twips; on screen a twip is 1/15 of a device-independent pixel (96 per inch),
// so the stored numbers keep their meaning whatever the screen's scale factor.
//
// For a top-level window the numbers are those of the client area, inside the frame, taken with
// geometry() and given back with setGeometry(): the frame is the desktop's, not known before the
// window shows and on X11 reported late if at all, so a measure with it would move or grow the
// window by the frame at every opening. A widget shown inside a QMdiSubWindow is placed through
// its sub-window, frame included, counting from the main window's client area.

PosizioneFinestra PosizioneAttuale(const QWidget &finestra);
void ApplicaPosizione(QWidget &finestra, const PosizioneFinestra &posizione);

// Called when a window closes, whatever the preference.
void SalvaPosizioneFinestra(const QWidget &finestra, const QString &strNomeFinestra,
                            const MemoriaFinestre &memoria);
// Called when a window opens: true when a stored placement was applied, false when the window
// must take its default one.
bool RipristinaPosizioneFinestra(QWidget &finestra, const QString &strNomeFinestra,
                                 const MemoriaFinestre &memoria);

// Makes the window's minimum width enough for its whole title beside the title bar's buttons,
// however small its content; call it once the title is set, before sizing the window.
void AlmenoLargaQuantoIlTitolo(QWidget &finestra);

// 815 twips above the centre of the screen; a child of the main window centres in its area.
void CentraFinestra(QWidget &finestra);

// The place a window takes inside an area (the screen's available area, a child's area): its
// inner rectangle `finestra` made no larger than the area less the frame `cornice`, then moved
// so that the frame lies wholly inside it. A window already inside keeps its place and size.
QRect DentroArea(const QRect &finestra, const QRect &area, const QMargins &cornice);
// Brings the window inside the screen's available area (a child of the main window inside its
// area), whatever placement it was given: a size stored on a larger screen, a centring above the
// top. Every placement above ends with it.
void TieniDentroLoSchermo(QWidget &finestra);
