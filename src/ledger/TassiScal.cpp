/*
 * Answers rate queries by two routes. The two lookups scan the whole ledger once and keep the best
 * row so far, so its storage order matters only between rows that tie. The carry instead walks
 * backwards through the cursor's order, and since it writes into the ledger, rows filled front to
 * back hand their rate on.
 */
#include "ledger/TassiScal.h"

#include <stdexcept>

namespace ledger {
namespace {

num::Currency comeCurrency(const std::optional<float> &v)
{
    return num::Currency::fromDouble(v ? static_cast<double>(*v) : 0.0);
}

} // namespace

num::Currency UltimoTassoScal(const Scal &scal, const QDate &datData, num::Currency curCapitale)
{
    const bool debitore = !(curCapitale > num::Currency{});
    const RigaScalare *ultima = nullptr;
    for (const RigaScalare &r : scal) {
        // An invalid QDate sorts before every valid one, so it would pass the date test without
        // its own check.
        if (!r.Data.isValid() || r.Data > datData || r.TassoDebitore != debitore || ECapitalizzazione(r.Causale))
            continue;
        // Data, then TassoAuto ascending (generated rows first): a later-or-equal key takes over.
        if (!ultima || r.Data > ultima->Data || (r.Data == ultima->Data && !(r.TassoAuto && !ultima->TassoAuto)))
            ultima = &r;
    }
    if (!ultima)
        return {};
    // An empty rate on the chosen row gives 0; no earlier row is tried.
    return comeCurrency(debitore ? ultima->Tasso_Deb : ultima->Tasso);
}

num::Currency UltimoTassoDebitoreScal(const Scal &scal, const QDate &datData)
{
    const RigaScalare *ultima = nullptr;
    for (const RigaScalare &r : scal) {
        if (!r.Data.isValid() || r.Data > datData)
            continue;
        // A later date wins even with an empty rate. Within one date, 5, empty, 7 gives 7.
        if (!ultima || r.Data > ultima->Data)
            ultima = &r;
        else if (r.Data == ultima->Data && r.Tasso_Deb && (!ultima->Tasso_Deb || *r.Tasso_Deb >= *ultima->Tasso_Deb))
            ultima = &r;
    }
    if (!ultima)
        return {};
    return comeCurrency(ultima->Tasso_Deb);
}

float TassoRigaPrecedente(const CursoreScal &rs, bool bDebitore, num::Currency conv, num::Currency convDeb)
{
    // Also stops a default-built cursor, before its null scal is dereferenced.
    if (rs.fine())
        throw std::logic_error("TassoRigaPrecedente: the cursor stands on no row");
    // A row still without a rate (a capitalisation row, left for the completion) passes on the
    // rate in force before it, not a 0 that would stop the interest.
    for (int i = rs.posizione - 1; i >= 0; --i) {
        const RigaScalare &prec = (*rs.scal)[static_cast<size_t>(rs.ordine[static_cast<size_t>(i)])];
        const std::optional<float> &v = bDebitore ? prec.Tasso_Deb : prec.Tasso;
        // A stored 0 counts as a rate and ends the search.
        if (v)
            return *v;
    }
    return static_cast<float>((bDebitore ? convDeb : conv).toDouble());
}

float RiportaTassoPrecedente(CursoreScal &rs, bool bDebitore, num::Currency conv, num::Currency convDeb)
{
    const float valore = TassoRigaPrecedente(rs, bDebitore, conv, convDeb);
    RigaScalare &r = rs.corrente();
    (bDebitore ? r.Tasso_Deb : r.Tasso) = valore;
    return valore;
}

} // namespace ledger
