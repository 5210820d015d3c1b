#pragma once

// How the quick tools plug into the program.

class QWidget;

// The main window's commands "Devalutazione" (Ctrl+Z, the "Calcolo rapido" pop-up) and
// "Ammortamento" (Ctrl+A, the tool button), both modeless children brought to the front when
// already open, and the converter of F5, the menu item "Conversione &valuta" and its tool button.
void RegistraComandiQuickTools();

// F12 of the case window: the devaluation calculator as a modal dialog over `parent`, with its
// own modal result window and preview. Returns when the user closes it; nothing of the case is
// read or written.
void MostraDevalutazioneModale(QWidget *parent);
