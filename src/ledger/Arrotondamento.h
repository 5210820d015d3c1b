#pragma once

// The two roundings of the numeric kit under the names the engine uses at each call.

#include "foundation/numeric/Numeric.h"

namespace ledger::detail {

// "Rounded to n decimals": half to even.
inline double arrotondaPari(double valore, int decimali) { return num::roundHalfEven(valore, decimali); }
// A pattern read back: half away from zero at the pattern's decimals.
inline double arrotondaFormato(double valore, int decimali) { return num::roundHalfAwayFromZero(valore, decimali); }

} // namespace ledger::detail
