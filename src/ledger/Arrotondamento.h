#pragma once

// The two roundings of the numeric kit with a fast path for the lookups that run once or more per
// ledger row. The answer is always the kit's: when the scaled value's fraction is clearly away
// from one half, the decision cannot depend on the decimal form and k / 10^n (correctly rounded,
// as the kit's text-to-number step is) is the same double; near a tie the kit decides.

#include "foundation/numeric/Numeric.h"

#include <cmath>

namespace ledger::detail {

inline double arrotonda(double valore, int decimali, bool pariPiuVicino)
{
    static constexpr double kPotenze[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
    if (valore != 0.0 && decimali >= 0 && decimali <= 12 && std::isfinite(valore)) {
        const double p = kPotenze[decimali];
        const double s = std::fabs(valore) * p;
        if (s < 1e15) {
            const double intera = std::floor(s);
            const double frazione = s - intera;
            // The product and the value's shortest decimal form each differ from the exact
            // scaled value by far less than this margin.
            const double margine = 1e-9 + s * 1e-15;
            if (std::fabs(frazione - 0.5) > margine) {
                const double k = frazione > 0.5 ? intera + 1.0 : intera;
                const double r = k / p;
                return valore < 0 ? -r : r;
            }
        }
    }
    return pariPiuVicino ? num::roundHalfEven(valore, decimali) : num::roundHalfAwayFromZero(valore, decimali);
}

// "Rounded to n decimals": half to even.
inline double arrotondaPari(double valore, int decimali) { return arrotonda(valore, decimali, true); }
// A pattern read back: half away from zero at the pattern's decimals.
inline double arrotondaFormato(double valore, int decimali) { return arrotonda(valore, decimali, false); }

} // namespace ledger::detail
