#pragma once

// The reasoned text of a quick revaluation, in Italian, ready to be pasted into a deed or a letter:
// a paragraph on the revaluation, one on the interest and one on the 75 % update of the rents of
// non-residential leases (art. 32 L. 27-7-1978 n. 392). Built from the inputs and the texts of the
// result; nothing is computed again.

#include "quick_revaluation/RivalutazioneRapida.h"

#include <QString>

namespace quick_revaluation {

// The whole text; lines end with CR LF. The three parts are always written, the third one too
// when the result has no 75 % figure (its percentage and amount are then empty).
QString TestoMotivazione(const DatiRivalutazioneRapida &dati, const TestiRisultato &testi,
                         const QString &strSimboloEuro);

} // namespace quick_revaluation
