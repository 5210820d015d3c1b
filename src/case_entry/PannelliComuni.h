#pragma once

// What the panel bodies share: the remembered option of a panel, the kind of case, and the
// registration of a body with its check.

#include "case_entry/PannelliDatiGiuridici.h"

namespace case_entry::dettaglio {

inline std::optional<int> ricordato(const ControlloreDatiGiuridici &w, int i)
{
    return IndiceRicordato(w.stato().arrValoriPannelli[std::size_t(i)]);
}

inline bool implicito(const ControlloreDatiGiuridici &w) { return w.ambiente().bCalcoloTassoUsura; }

inline void registra(TabellaPannelli &t, int i, bool (*mostra)(ControlloreDatiGiuridici &))
{
    t.Registra(i, {mostra, [i](ControlloreDatiGiuridici &w) { return ControllaPannello(w, i); }});
}

} // namespace case_entry::dettaglio
