#pragma once

// Answers to the legal-data panels as a user gives them, through the controls' handlers, for the
// walks of the wizard (keyed by panel index: no entry, the answer proposed).

#include "case_entry/ControlloreDatiGiuridici.h"

#include "foundation/numeric/Numeric.h"

#include <functional>
#include <map>

namespace casetest {

using Risposta = std::function<void(case_entry::ControlloreDatiGiuridici &)>;
using Risposte = std::map<int, Risposta>;

// Option i of a group, as the user clicks it.
inline Risposta opzione(const char *gruppo, int i)
{
    return [gruppo, i](case_entry::ControlloreDatiGiuridici &w) { w.SelezionaOpzione(QString::fromLatin1(gruppo), i); };
}

// Entry v of the side's rate list, chosen.
inline Risposta voce(case_entry::Lato lato, int v)
{
    return [lato, v](case_entry::ControlloreDatiGiuridici &w) { w.SelezionaVoceTasso(lato, v); };
}

// "Fisso" on the side's fixed/variable panel and the rate typed in its box, then left.
inline Risposta tassoFisso(case_entry::Lato lato, double tasso)
{
    return [lato, tasso](case_entry::ControlloreDatiGiuridici &w) {
        w.SelezionaOpzione(lato == case_entry::Lato::Creditore ? QStringLiteral("optTassoVF")
                                                               : QStringLiteral("optTassoVF_Deb"),
                           1);
        w.ingressi().lato(lato).txtTasso1 = num::Currency::fromDouble(tasso);
        w.LasciaTasso1(lato);
    };
}

} // namespace casetest
