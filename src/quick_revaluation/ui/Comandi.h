#pragma once

class QWidget;

// The quick revaluation calculator in the main window: "Rivalutazione" (menu item "Calcolo
// interessi legali e/o &rivalutazione", Ctrl+L, the tool button's "Rivalutazione rapida") opens
// the calculator as the one child window of its kind, or brings forward the one already open.
void RegistraComandiQuickRevaluation();

// The calculator of the case window (F11): a new modal dialog over `finestraPratica`, shown until
// the user closes it and then dropped. It reads and writes nothing of the open case: the interest
// is computed on a rate history of its own, never in the case's work ledger.
void RivalutazioneModale(QWidget *finestraPratica);
