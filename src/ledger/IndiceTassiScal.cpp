#include "ledger/IndiceTassiScal.h"

#include <algorithm>
#include <map>

namespace ledger {
namespace {

num::Currency comeCurrency(const std::optional<float> &v)
{
    return num::Currency::fromDouble(v ? static_cast<double>(*v) : 0.0);
}

} // namespace

IndiceTassiScal::IndiceTassiScal(const Scal &scal)
{
    // Each date's winner follows the rules of the scans, met in ledger order.
    for (int lato = 0; lato < 2; ++lato) {
        const bool debitore = lato == 1;
        std::map<QDate, const RigaScalare *> vincitori;
        for (const RigaScalare &r : scal) {
            if (!r.Data.isValid() || r.TassoDebitore != debitore || ECapitalizzazione(r.Causale))
                continue;
            const RigaScalare *&v = vincitori[r.Data];
            // Data then TassoAuto ascending: a user row wins over a generated row of its date.
            if (!v || !(r.TassoAuto && !v->TassoAuto))
                v = &r;
        }
        m_lato[lato].reserve(vincitori.size());
        for (const auto &[data, r] : vincitori)
            m_lato[lato].emplace_back(data, comeCurrency(debitore ? r->Tasso_Deb : r->Tasso));
    }
    std::map<QDate, const RigaScalare *> vincitori;
    for (const RigaScalare &r : scal) {
        if (!r.Data.isValid())
            continue;
        const RigaScalare *&v = vincitori[r.Data];
        if (!v || (r.Tasso_Deb && (!v->Tasso_Deb || *r.Tasso_Deb >= *v->Tasso_Deb)))
            v = &r;
    }
    m_debitore.reserve(vincitori.size());
    for (const auto &[data, r] : vincitori)
        m_debitore.emplace_back(data, comeCurrency(r->Tasso_Deb));
}

num::Currency IndiceTassiScal::cerca(const Serie &serie, const QDate &data)
{
    auto it = std::upper_bound(serie.begin(), serie.end(), data,
                               [](const QDate &d, const std::pair<QDate, num::Currency> &e) { return d < e.first; });
    if (it == serie.begin())
        return {};
    return std::prev(it)->second;
}

num::Currency IndiceTassiScal::UltimoTassoScal(const QDate &datData, num::Currency curCapitale) const
{
    return cerca(m_lato[curCapitale > num::Currency{} ? 0 : 1], datData);
}

num::Currency IndiceTassiScal::UltimoTassoDebitoreScal(const QDate &datData) const
{
    return cerca(m_debitore, datData);
}

} // namespace ledger
