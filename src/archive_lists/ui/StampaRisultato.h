#pragma once

// "Stampa risultato della ricerca": the printed list of the listed cases in the print preview,
// with printing, PDF and RTF.

#include "archive_lists/ProspettoRisultato.h"
#include "foundation/Globali.h"

class QWidget;

namespace archive_lists {

// Builds the list and shows it modally; a failure is reported and nothing is shown.
void ApriStampaRisultato(StatoGlobale &g, const ProspettoRisultato &prospetto, QWidget *parent);

} // namespace archive_lists
