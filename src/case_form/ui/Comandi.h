#pragma once

// The windows of the case form that open from the main window: the rate-bracket editor under the
// name "Scaglioni" (the argument: true for the debtor side), which the rate-view chooser (F8)
// opens on the open case, and "CreaNuovaPratica" ("Nuova pratica": the header of a new case, then
// the case window); and the case window of the case lists and of the open-by-number loop.
void RegistraComandiCaseForm();
