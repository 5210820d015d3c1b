#pragma once

// What the main window's child windows share, whatever their kind (a list, a quick tool): a
// sub-window of the main window's area (a top-level window where there is none, as in tests),
// their placement kept in "Finestre.ini" under the window's name with a default one of their
// own, the help picture, and access keys ("&Letter") that win over the main window's menus.

#include "foundation/Globali.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QString>

class QKeyEvent;
class QToolButton;
class QWidget;

namespace figlie {

// The sub-window the widget runs in, if any.
QMdiSubWindow *SottoFinestra(const QWidget &finestra);

// Puts the widget in a sub-window of the area (made the first time, deleted on close, with the
// widget's icon) and brings it forward. False, doing nothing, when there is neither a sub-window
// nor an area. `nuova` is called with the sub-window when it has just been made.
template <typename Fn>
bool MostraNellArea(QWidget &finestra, QMdiArea *area, Qt::WindowFlags flags, Fn &&nuova);
bool MostraNellArea(QWidget &finestra, QMdiArea *area, Qt::WindowFlags flags = {});

// The open window of type T named strNome in the area (T has nome() and Chiusa()).
template <typename T>
T *Aperta(QMdiArea *area, const QString &strNome)
{
    if (!area)
        return nullptr;
    for (QMdiSubWindow *s : area->subWindowList()) {
        auto *f = qobject_cast<T *>(s->widget());
        if (f && f->nome() == strNome && !f->Chiusa())
            return f;
    }
    return nullptr;
}

// The default placement when nothing is stored.
struct PosizionePredefinita
{
    double frazioneLarghezza;
    double frazioneAltezza;
    double twipSopraCentro = 0;
    // The window never smaller than its minimum size hint.
    bool almenoMinimo = false;
};

// The stored placement of strNome, or the default: fractions of the area (the screen for a
// top-level window), centred horizontally, the top raised by the given twips above the centre.
void Posiziona(QWidget &finestra, const QString &strNome, const PosizionePredefinita &predefinita);

// The letter after the first single "&" of a caption, lower case; null when there is none.
QChar LetteraAccesso(const QString &testo);
// The letter of Alt+letter (no Shift or Ctrl); null for any other key.
QChar LetteraDelTasto(const QKeyEvent &tasto);

// The preference MostraPulsantiAiuto of the program's archive; true when the archive is not open
// or the preference cannot be read.
bool MostraPulsantiAiuto(const StatoGlobale &g);
// The help picture: opens the manual at the topic; shown as MostraPulsantiAiuto says.
QToolButton *CreaPulsanteAiuto(const StatoGlobale &g, int intArgomento, QWidget *parent);

template <typename Fn>
bool MostraNellArea(QWidget &finestra, QMdiArea *area, Qt::WindowFlags flags, Fn &&nuova)
{
    QMdiSubWindow *s = SottoFinestra(finestra);
    if (!s) {
        if (!area)
            return false;
        s = area->addSubWindow(&finestra, flags);
        s->setAttribute(Qt::WA_DeleteOnClose);
        s->setWindowIcon(finestra.windowIcon());
        nuova(s);
    }
    if (s->isMinimized())
        s->showNormal();
    s->show();
    if (QMdiArea *a = s->mdiArea())
        a->setActiveSubWindow(s);
    s->raise();
    return true;
}

} // namespace figlie
