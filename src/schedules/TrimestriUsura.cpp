/*
 * Gathers the usury quarters that overlap the case, sorts them, drops repeats and appends one
 * boundary row for each, leaving the ledger's earlier rows where they are.
 */
#include "schedules/TrimestriUsura.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace schedules {

void InserisciCambiTassoUsura(ledger::Scal &scal, const ledger::DatiRiferimento &ref, const PeriodoCaso &periodo)
{
    const QDate &s = periodo.inizio;
    const QDate &f = periodo.fine;
    std::vector<std::pair<QDate, QDate>> trimestri;
    for (const ledger::RigaTassoUsura &r : ref.tassiUsura()) {
        const QDate &dal = r.PeriodoDal;
        const QDate &al = r.PeriodoAl;
        if (!dal.isValid() || !al.isValid())
            continue;
        // With dal not after al this means al >= s and dal <= f, so partly covered quarters pass
        // too.
        if ((dal >= s || al >= s) && (dal <= f || al <= f))
            trimestri.emplace_back(dal, al);
    }
    std::sort(trimestri.begin(), trimestri.end());
    trimestri.erase(std::unique(trimestri.begin(), trimestri.end()), trimestri.end());
    for (const auto &[dal, al] : trimestri)
        scal.push_back(RigaGenerata(GiornoPrima(dal), ledger::kCausaleCambioTassoUsura));
}

} // namespace schedules
