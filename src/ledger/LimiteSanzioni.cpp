#include "ledger/LimiteSanzioni.h"

#include "ledger/Calendario.h"
#include "ledger/TassiScal.h"

#include "foundation/numeric/Testi.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ledger {

int GiorniIndietroTetto(double eccedenza, double interessiPeriodo, int giorniPeriodo)
{
    if (giorniPeriodo <= 0 || !(interessiPeriodo > 0) || !(eccedenza > 0))
        return 0;
    const double giornaliero = interessiPeriodo / giorniPeriodo;
    const double giorni = num::roundHalfEven(eccedenza / giornaliero, 0);
    if (!std::isfinite(giorni))
        return 0;
    return int(std::min<double>(giorni, giorniPeriodo));
}

namespace {

struct RigaMarcabile
{
    RigaScalare riga;
    bool marcata = false;
    char fatta = 0;
    bool tassoLegale = false; // a row of the legal-rate history inserted here
};

const QString kChiaveVelsor = QStringLiteral("VELSOR");

} // namespace

RicostruzioneTetto RicostruisciDaSuperamento(const Scal &scal, int rigaCorrente, const QDate &dataSuperamento,
                                             const QDate &dataFine, const std::vector<RigaTasso> &tasLega,
                                             Passo passo, num::Currency curTassoConvenzionale,
                                             const std::vector<char> &fatte)
{
    // The crossing row keeps its amounts, rates and flags; it counts as a generated row from now.
    // When the cap is met on the final row, the period still runs to the final date: a new final
    // row closes the rebuilt ledger.
    const bool finaleMarcata = rigaCorrente >= 0 && size_t(rigaCorrente) < scal.size()
                               && EFinale(scal[size_t(rigaCorrente)].Causale);
    Scal prima;
    std::vector<char> fattePrima;
    std::vector<RigaMarcabile> temp;
    prima.reserve(scal.size() + tasLega.size());
    for (int i = 0; i < int(scal.size()); ++i) {
        RigaScalare r = scal[size_t(i)];
        const bool marcata = i == rigaCorrente;
        if (marcata) {
            r.Data = dataSuperamento;
            r.Causale = kCausaleTettoSanzioni;
            r.TassoAuto = true;
            r.Chiave = kChiaveTettoSanzioni;
        }
        const char fatta = size_t(i) < fatte.size() ? fatte[size_t(i)] : 0;
        if (r.Data.isValid() && r.Data >= dataSuperamento) {
            // The supplied rate changes of both sides go; everything else of those days stays.
            if (!(r.TassoAuto && r.Chiave && *r.Chiave == kChiaveVelsor))
                temp.push_back({std::move(r), marcata, fatta});
        } else {
            prima.push_back(std::move(r));
            fattePrima.push_back(fatta);
        }
    }

    // The whole legal-rate history, numbered in the order read; the period filter comes later.
    int n = 0;
    for (const RigaTasso &t : tasLega) {
        RigaScalare r;
        r.Tasso = t.Tasso;
        r.TassoSoglia = 0.0;
        r.Data = t.Data.addDays(-1);
        r.Chiave = t.Chiave;
        const QString testo = t.Causale + QStringLiteral(" dal ") + TestoData(t.Data);
        r.Causale = passo == Passo::Risultati
                        ? QStringLiteral("#") + num::RiempiASinistra(QString::number(n), 2, QStringLiteral("0")) + testo
                        : testo;
        r.TassoAuto = true;
        temp.push_back({std::move(r), false, 0, true});
        ++n;
    }

    if (finaleMarcata) {
        RigaScalare finale;
        finale.Data = dataFine;
        finale.Causale = kCausaleFinale;
        finale.TassoAuto = true;
        finale.Tasso_Deb = scal[size_t(rigaCorrente)].Tasso_Deb;
        temp.push_back({std::move(finale), false, 0});
    }

    // Carry in Data, TassoAuto order over the keyed rows other than "VELSOR" (the crossing row and
    // the rows typed by the user in a rate table included); rows without a key keep their rate.
    std::vector<int> ordine(temp.size());
    for (int i = 0; i < int(temp.size()); ++i)
        ordine[size_t(i)] = i;
    std::stable_sort(ordine.begin(), ordine.end(), [&](int a, int b) {
        const RigaScalare &x = temp[size_t(a)].riga;
        const RigaScalare &y = temp[size_t(b)].riga;
        if (x.Data != y.Data)
            return x.Data < y.Data;
        return x.TassoAuto && !y.TassoAuto;
    });
    for (size_t p = 0; p < ordine.size(); ++p) {
        RigaScalare &r = temp[size_t(ordine[p])].riga;
        if (!r.Chiave || *r.Chiave == kChiaveVelsor)
            continue;
        if (p == 0) {
            r.Tasso = static_cast<float>(curTassoConvenzionale.toDouble());
        } else {
            const std::optional<float> &v = temp[size_t(ordine[p - 1])].riga.Tasso;
            r.Tasso = v ? *v : 0.0f;
        }
    }

    RicostruzioneTetto esito;
    esito.scal = std::move(prima);
    esito.fatte = std::move(fattePrima);
    for (RigaMarcabile &m : temp) {
        // A legal rate that starts the day after the final date opens no period.
        if (m.riga.Data < dataSuperamento || m.riga.Data > dataFine || (m.tassoLegale && m.riga.Data == dataFine))
            continue;
        if (m.marcata)
            esito.rigaMarcata = int(esito.scal.size());
        esito.scal.push_back(std::move(m.riga));
        esito.fatte.push_back(m.fatta);
    }

    // Empty creditor rates take the rate of the row before, in the carry order.
    CursoreScal rs(esito.scal, OrdineScal::Riporto);
    for (rs.posizione = 0; !rs.fine(); ++rs.posizione)
        if (!rs.corrente().Tasso)
            RiportaTassoPrecedente(rs, false, curTassoConvenzionale, num::Currency{});
    return esito;
}

} // namespace ledger
