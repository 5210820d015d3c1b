#pragma once

// Rates read back from the work ledger: the rate in force at a date (UltimoTassoScal,
// UltimoTassoDebitoreScal) and the carry of the previous row's rate (RiportaTassoPrecedente,
// TassoRigaPrecedente). They read the ledger as it is at the call, so each call sees every change
// made before it; an empty rate read back by a lookup counts as 0.

#include "ledger/RigaScalare.h"

#include "foundation/numeric/Numeric.h"

#include <vector>

namespace ledger {

// The rate in force at datData on the side of the capital's sign: creditor when curCapitale > 0,
// debtor when it is 0 or below (a zero capital reads the debtor side). Rows dated on or before the
// date, of that side (TassoDebitore), other than capitalisation rows ("capitalizzazione*"), in
// Data then TassoAuto order: the last one's Tasso or Tasso_Deb, so on the latest date a user row
// wins over a generated one. 0 when there is none.
num::Currency UltimoTassoScal(const Scal &scal, const QDate &datData, num::Currency curCapitale);
// The highest Tasso_Deb among the rows of the latest date on or before datData, whatever their
// side or kind; 0 when there is none.
num::Currency UltimoTassoDebitoreScal(const Scal &scal, const QDate &datData);

// A cursor over the ledger in one read order: the rows of `scal` at `ordine`, standing on
// `posizione`. The caller owns it and positions it.
struct CursoreScal
{
    Scal *scal = nullptr;
    std::vector<int> ordine;
    int posizione = 0;

    CursoreScal() = default;
    CursoreScal(Scal &s, OrdineScal o) : scal(&s), ordine(OrdinaScal(s, o)) {}
    bool fine() const { return posizione < 0 || posizione >= int(ordine.size()); }
    RigaScalare &corrente() const { return (*scal)[static_cast<size_t>(ordine.at(static_cast<size_t>(posizione)))]; }
};

// The previous row's rate of the side (Tasso, or Tasso_Deb when bDebitore) written into the current
// row and returned, as a Single; on the first row the side's conventional rate
// (curTassoConvenzionale or curTassoConvenzionale_Deb). A previous row whose rate is still empty
// is looked through: the nearest earlier row with a rate gives it, the conventional rate when
// there is none. The cursor stays on the current row.
float RiportaTassoPrecedente(CursoreScal &rs, bool bDebitore, num::Currency curTassoConvenzionale,
                             num::Currency curTassoConvenzionale_Deb);
// The same value, written nowhere.
float TassoRigaPrecedente(const CursoreScal &rs, bool bDebitore, num::Currency curTassoConvenzionale,
                          num::Currency curTassoConvenzionale_Deb);

} // namespace ledger
