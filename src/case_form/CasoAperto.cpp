/*
 * Keeps one provider for the whole program and asks it afresh at each call, so callers get the
 * case as it is now.
 */
#include "case_form/CasoAperto.h"

namespace case_form {
namespace {

FornitoreCasoAperto &fornitore()
{
    static FornitoreCasoAperto f;
    return f;
}

} // namespace

void ImpostaCasoAperto(FornitoreCasoAperto f)
{
    fornitore() = std::move(f);
}

std::optional<CasoPerScaglioni> CasoAperto()
{
    const FornitoreCasoAperto &f = fornitore();
    if (!f)
        return std::nullopt;
    std::optional<CasoPerScaglioni> caso = f();
    // A key of blanks alone counts as no case.
    if (caso && caso->strChiave.trimmed().isEmpty())
        return std::nullopt;
    return caso;
}

} // namespace case_form
