#pragma once

#include "foundation/Globali.h"

namespace archive::ui {

// "&Salva l'archivio delle pratiche con nome..." (Ctrl+B): refuses while another user is
// connected, asks for a base folder, makes and logs a copy of the open archive, tells the outcome.
void SalvaArchivioPratiche(StatoGlobale &g);

// The copy folder of the edition, "Backup Velsor Vadez" or "Backup Velsor Interessi e
// Rivalutazione".
QString CartellaCopieEdizione(const StatoGlobale &g);

} // namespace archive::ui
