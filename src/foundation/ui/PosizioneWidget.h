#pragma once

#include "foundation/PosizioneFinestre.h"

class QWidget;

// Window placement of real windows: what "Finestre.ini" holds, taken from and given to a widget.
// The file counts in twips; on screen a twip is 1/15 of a device-independent pixel (96 per inch),
// so the stored numbers keep their meaning whatever the screen's scale factor.
//
// For a top-level window the numbers are those of the client area, inside the frame, taken with
// geometry() and given back with setGeometry(): the frame is the desktop's, not known before the
// window shows and on X11 reported late if at all, so a measure with it would move or grow the
// window by the frame at every opening. A widget shown inside a QMdiSubWindow is placed through
// its sub-window, frame included, counting from the main window's client area.

inline constexpr int kTwipPerPixel = 15;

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
