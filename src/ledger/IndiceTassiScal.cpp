#include "ledger/IndiceTassiScal.h"

#include <algorithm>

namespace ledger {

IndiceTassiScal::IndiceTassiScal(const Scal &scal) : IndiceTassiScal(scal, OrdinaScal(scal, OrdineScal::Conteggio)) {}

namespace {

std::vector<char> righeCapitalizzazione(const Scal &scal)
{
    std::vector<char> c(scal.size());
    for (size_t i = 0; i < scal.size(); ++i)
        c[i] = ECapitalizzazione(scal[i].Causale);
    return c;
}

} // namespace

IndiceTassiScal::IndiceTassiScal(const Scal &scal, const std::vector<int> &perData)
    : IndiceTassiScal(scal, perData, righeCapitalizzazione(scal))
{
}

IndiceTassiScal::IndiceTassiScal(const Scal &scal, const std::vector<int> &perData,
                                 const std::vector<char> &capitalizzazione)
    : IndiceTassiScal(LeggiChiaviScal(scal), perData, capitalizzazione)
{
}

IndiceTassiScal::IndiceTassiScal(const ChiaviScal &chiavi, const std::vector<int> &perData,
                                 const std::vector<char> &capitalizzazione)
{
    for (Serie *s : {&m_lato[0], &m_lato[1], &m_debitore}) {
        s->giorni.reserve(perData.size());
        s->tassi.reserve(perData.size());
    }
    // Each date's winner follows the rules of the scans: on a side, the last row of the date in
    // ledger order, a user row before any generated row (Data then TassoAuto ascending); over
    // every row, the highest Tasso_Deb of the date (0 when no row of the date has one).
    for (size_t inizio = 0; inizio < perData.size();) {
        const qint64 giorno = chiavi.giorni[size_t(perData[inizio])];
        size_t fine = inizio + 1;
        while (fine < perData.size() && chiavi.giorni[size_t(perData[fine])] == giorno)
            ++fine;
        if (QDate::fromJulianDay(giorno).isValid()) {
            int utente[2] = {-1, -1}, generata[2] = {-1, -1};
            std::optional<float> massimo;
            for (size_t k = inizio; k < fine; ++k) {
                const int i = perData[k];
                const std::optional<float> &tassoDeb = chiavi.tassoDeb[size_t(i)];
                if (tassoDeb && (!massimo || *tassoDeb >= *massimo))
                    massimo = tassoDeb;
                if (capitalizzazione[size_t(i)])
                    continue;
                int &v = (chiavi.tassoAuto[size_t(i)] ? generata : utente)[chiavi.tassoDebitore[size_t(i)] ? 1 : 0];
                v = std::max(v, i);
            }
            for (int lato = 0; lato < 2; ++lato) {
                const int vincitore = utente[lato] >= 0 ? utente[lato] : generata[lato];
                if (vincitore < 0)
                    continue;
                m_lato[lato].giorni.push_back(giorno);
                m_lato[lato].tassi.push_back((lato ? chiavi.tassoDeb : chiavi.tasso)[size_t(vincitore)].value_or(0.0f));
            }
            m_debitore.giorni.push_back(giorno);
            m_debitore.tassi.push_back(massimo.value_or(0.0f));
        }
        inizio = fine;
    }
}

num::Currency IndiceTassiScal::Serie::cerca(const QDate &data) const
{
    // The entry is the last one on or before the day: the one of the last answer or the next few
    // after it in a walk, else found by halving.
    const qint64 g = data.toJulianDay();
    size_t k = ultimo;
    if (k < giorni.size() && giorni[k] <= g) {
        for (int passi = 0; passi < 4 && k + 1 < giorni.size() && giorni[k + 1] <= g; ++passi)
            ++k;
        if (k + 1 < giorni.size() && giorni[k + 1] <= g)
            k = size_t(std::upper_bound(giorni.begin() + ptrdiff_t(k), giorni.end(), g) - giorni.begin()) - 1;
    } else {
        const auto it = std::upper_bound(giorni.begin(), giorni.end(), g);
        if (it == giorni.begin())
            return {};
        k = size_t(it - giorni.begin()) - 1;
    }
    ultimo = k;
    if (convertito != k) {
        convertito = k;
        valore = num::Currency::fromDouble(static_cast<double>(tassi[k]));
    }
    return valore;
}

num::Currency IndiceTassiScal::UltimoTassoScal(const QDate &datData, num::Currency curCapitale) const
{
    return m_lato[curCapitale > num::Currency{} ? 0 : 1].cerca(datData);
}

num::Currency IndiceTassiScal::UltimoTassoDebitoreScal(const QDate &datData) const
{
    return m_debitore.cerca(datData);
}

} // namespace ledger
