#pragma once

// The read-only views as the main window's menu "Visuali&zzazione Indici e Tassi" and the function
// keys F8 and F9 open them; each opening makes a new window, shown modally and released when it
// closes:
//   "VisualizzazioneTassi"    every rate table with its legal note, from the legal rate;
//   "VisualizzazioneIndici"   the ISTAT series, a tab each, from the first;
//   "VisualizzazioneEuribor"  the Euribor fixings of the current year, from the 360-day tab;
//   F8 / F9                   the rate-and-index chooser on its rates or its series.

class QString;
class QWidget;

namespace rate_tables {

void ApriVisualizzazioneTassi(QWidget *parent);
void ApriVisualizzazioneIndici(QWidget *parent);
void ApriVisualizzazioneEuribor(QWidget *parent, int intTab);
// The chooser's targets: one rate kind, one series by its table name (anything that is not a
// series table is refused with a message).
void ApriVisTassiModale(QWidget *parent, int intElemento);
void ApriVisualizzaIndiciModale(QWidget *parent, const QString &strTabella);
// F8 (intFrame 1) and F9 (0), over the window in front.
void ApriSceltaTassiDaVisualizzare(int intFrame);

// Registers the three menu commands and F8/F9; RegistraComandiRateTables() calls it.
void RegistraComandiViste();

} // namespace rate_tables
