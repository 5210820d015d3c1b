#pragma once

// The commands of the reference tables in the main window's menus and function keys:
//   "AggTassi" (argument: the TabellaTassi kind), "AggIndiciISTAT" (the TabellaIndici series),
//   "AggTassoUsura", "VisTassoUsura" (the menu's modeless view), and F10 (the view, modally);
//   and the read-only views with F8 and F9 (ComandiViste.h).
// Each maintenance window is bound to its kind or series: choosing one already open brings it to
// the front, another kind or series opens its own window.

class MDIMain;
class QWidget;

namespace rate_tables {
class AggIndiciISTAT;
class AggTassi;
class AggTassoUsura;

// The open window of that kind, series or the usury list, when there is one.
AggTassi *FinestraAggTassi(MDIMain &principale, int intElemento);
AggIndiciISTAT *FinestraAggIndiciISTAT(MDIMain &principale, int intIndice);
AggTassoUsura *FinestraAggTassoUsura(MDIMain &principale);

void ApriAggTassi(MDIMain &principale, int intElemento);
void ApriAggIndiciISTAT(MDIMain &principale, int intIndice);
void ApriAggTassoUsura(MDIMain &principale);
// The view from the menu (modeless) or from F10 (modal); an open view comes to the front.
void ApriVisTassoUsura(bool bModale);
} // namespace rate_tables

void RegistraComandiRateTables();
