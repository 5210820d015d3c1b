#pragma once

// What the start-up windows share: the edition's icon and pictures, the blinking indices-status
// line, default placements and opening addresses on the desktop.

#include "foundation/Globali.h"
#include "main_window/Avvio.h"

#include <QColor>
#include <QIcon>
#include <QLabel>
#include <QTimer>
#include <QUrl>

class QDialog;
class QWidget;

namespace finestre {

// The edition's icon from the resources; a missing file gives the empty icon (the window still opens).
QIcon IconaEdizione(const StatoGlobale &g);
// A picture of the resources' "images" folder, or empty when missing.
QString PercorsoImmagine(const StatoGlobale &g, const QString &nome);

// A stored colour number (blue, green, red bytes from the high end).
inline QColor Colore(qint32 c) { return QColor::fromRgb(ColoreRgb(c)); }
// The main window's colour where no picture shows: the interest edition's dark blue (&H793900),
// the usury edition's own green, that of its pictures.
inline QColor ColoreSfondo(bool bEdizioneUsura) { return bEdizioneUsura ? QColor(0x28, 0x60, 0x3C) : Colore(0x793900); }

// The indices-status line: dark green, or dark red blinking every second with the button-face
// colour.
class RigaIndici : public QLabel
{
    Q_OBJECT
public:
    explicit RigaIndici(QWidget *parent = nullptr);
    void Imposta(const avvio::RigaAggiornamento &riga);
    bool lampeggia() const { return m_timer.isActive(); }
    void Tick();

private:
    void colore(const QColor &c);
    QTimer m_timer;
    bool m_inverti = false;
};

// The header picture of the start and exit screens: the picture for the desktop width, or the
// dark-blue box when it is missing.
QLabel *CreaIntestazione(const StatoGlobale &g, int larghezzaDesktop, QWidget *parent);

// The desktop's size in pixels.
QSize DimensioniDesktop();

// Stored placement when there is one, else a fraction of the screen, centred exactly.
void Posiziona(QWidget &w, const QString &nome, double frazioneLarghezza, double frazioneAltezza);
// Stored placement, else the design size scaled to the screen and centred 815 twips above.
void PosizionaDialogo(QWidget &w, const QString &nome);
void SalvaPosizione(const QWidget &w, const QString &nome);

// Opens a web page or mail link with the desktop; anything else is refused without a word.
bool ApriIndirizzo(const QUrl &u);

// Opens an existing file of ours with the desktop's handler; false when missing or refused.
bool ApriFileLocale(const QString &percorso);

// Runs a dialog modally through the desktop (tests answer it there).
int Esegui(QDialog &d);

} // namespace finestre
