#pragma once

// The case lists as the main window opens them: "ApriArchivioPratiche" (the list of the cases of
// the menu's kind; the argument is bUsura), "ApriPraticaPerNumero" (the case-number prompt and
// what its answer opens; bUsura) and "EliminaPratiche" (the finished cases). The main window's
// access gate runs before each. The import from an earlier installation is opened by no menu.

#include "archive_lists/ui/SelezionaPratica.h"
#include "case_entry/CasoAperto.h"
#include "foundation/Globali.h"

#include <functional>

class QWidget;

void RegistraComandiArchiveLists();

namespace archive_lists {

// Opening a case by its number, after the gate: the prompt, then for an existing number and
// year the case header and the case window in "Modifica"; for a missing one the choice of
// "&Seleziona" (the list of every case), "&Correggi numero" (the prompt again), "&Nuova pratica"
// (a new case with that number and year) and "&Annulla". The open case is reset before every
// prompt. risposta is where the prompt answers (the main window's strNumero and strAnno).
void ApriPraticaPerNumero(StatoGlobale &g, case_entry::CasoAperto &caso, RispostaNumero &risposta, bool bUsura,
                          QWidget *parent, const std::function<void()> &mostraElenco);

// The four choices offered for a number that does not exist, in their order.
const QStringList &SceltePraticaInesistente();

} // namespace archive_lists
