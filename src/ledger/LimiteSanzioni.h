#pragma once

// The 200 % cap on the civil sanctions of unpaid social-security contributions: interest at the
// social-security late-payment rate stops growing once it reaches twice the capital. From the
// crossing date the ledger carries the legal-rate history instead of the supplied rate changes,
// and the balances restart from three times the capital of the period.

#include "ledger/DatiRiferimento.h"
#include "ledger/RigaScalare.h"
#include "ledger/StatoConteggio.h"

#include "foundation/numeric/Numeric.h"

#include <QDate>
#include <optional>

namespace ledger {

// Days between the crossing and the end of the period: the excess over the cap divided by the
// period's daily interest, rounded half to even, at most the days of the period. A period with
// no days or no positive interest cannot be split: 0 days (the crossing is the row's date).
int GiorniIndietroTetto(double eccedenza, double interessiPeriodo, int giorniPeriodo);

struct RicostruzioneTetto
{
    Scal scal;
    int rigaMarcata = -1;     // index in scal of the crossing row
    std::vector<char> fatte;  // by index in scal: the row was already processed in this pass
};

// The ledger rebuilt from the crossing date. The row at index `rigaCorrente` becomes the crossing
// row (re-dated, "raggiunto 200% sanzioni civili", generated, key "xxxxxxxxxxxxxxx"); the rows
// dated from the crossing date lose the supplied rate changes (generated rows keyed "VELSOR")
// and gain the legal-rate history of Tas_Lega (each row dated the day before the rate starts,
// "#NN" tagged in the result pass), keyed rows other than "VELSOR" carry the rate of the row
// before them, rows after the final date go, and empty rates are carried from the row before.
// When the row met is the final row, a new final row at `dataFine` closes the rebuilt ledger.
// `fatte` (by index in scal, or empty) marks the rows the walk has processed in this pass; the
// marks follow the rows into the rebuilt ledger, so that a row of the crossing day that the walk
// has passed is not walked again.
RicostruzioneTetto RicostruisciDaSuperamento(const Scal &scal, int rigaCorrente, const QDate &dataSuperamento,
                                             const QDate &dataFine, const std::vector<RigaTasso> &tasLega,
                                             Passo passo, num::Currency curTassoConvenzionale,
                                             const std::vector<char> &fatte = {});

} // namespace ledger
