#pragma once

#include <QString>
#include <Qt>
#include <functional>

class QAbstractSpinBox;
class QLineEdit;
class QObject;
class QWidget;

// The system-wide function keys and the small keyboard and pointer services every window uses.

// The windows the function keys open. Most belong to other parts of the program, which register
// them at start-up, in any order; a key whose window nobody registered gives the notice
// MsgFunzioneNonDisponibile.
struct AzioniTastiFunzione
{
    std::function<void(const QString &strModo)> MostraConvertitore; // "Modeless" or "Modal"
    std::function<void(int intFrame)> SceltaTassiDaVisualizzare;    // 1 a rate, 0 an index; modal
    std::function<void()> VisTassoUsura;                            // modal
};
// Sets the members that are not empty; the others keep what was registered before.
void ImpostaAzioniTastiFunzione(const AzioniTastiFunzione &azioni);
// Forgets every registration (tests start from none).
void AzzeraAzioniTastiFunzione();

// Key-up handler of the data-entry, result, table, list and preview windows. Acts only when no
// Shift, Ctrl or Alt key is held:
//   F2 doctrine guide, F3 case-law guide,
//   F4 calculator and F6 text editor (not from a child of the main window: its menu has them),
//   F5 converter (modeless from a child of the main window, modal elsewhere),
//   F8 choose a rate to view, F9 choose an index to view, F10 usury thresholds.
// F5, F8 and F9 set KeyCode to 0; other keys leave it as it was. F1 is each window's own.
void GestisciTastiFunzione(int &KeyCode, Qt::KeyboardModifiers Shift, QWidget *finestra);

// Forwards the key-up events of the window and of its controls to GestisciTastiFunzione, before
// the control with the focus sees them.
void InoltraTastiFunzione(QWidget *finestra);

// True when the window is a child of the main window (shown in a sub-window of its area).
bool FinestraFiglia(const QWidget *finestra);

// "Modeless": the converter as a child of the main window; anything else: modal.
void MostraConvertitore(const QString &strModo);

// The desktop's calculator and text editor, looked up on the PATH under a fixed list of names;
// a warning when none is found or it cannot start.
void AvviaCalcolatrice();
void AvviaBloccoNote();

void CursoreClessidra();
void CursoreNormale();

// Selects the whole text; SelezionaTestoAlFuoco does it each time the field takes the focus,
// by the keyboard or the mouse.
void SelezionaTesto(QLineEdit *campo);
void SelezionaTesto(QAbstractSpinBox *campo);
void SelezionaTestoAlFuoco(QLineEdit *campo);

// True when the typed character is among strCaratteriConsentiti (without regard to letter case)
// or is the backspace (8).
bool TastoConsentito(int KeyAscii, const QString &strCaratteriConsentiti);
// The code of the character's capital form; unchanged when it has none.
int TastoMaiuscolo(int KeyAscii);

// True when a window of that name (its object name) exists in the program.
bool FormCaricata(const QString &strNomeFinestra);
