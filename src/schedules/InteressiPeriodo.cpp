/*
 * Computes interest between two dates, either across a rate history or at one fixed rate, with the
 * sub-periods behind the total. For a history, the changes and two marker rows for start and end
 * go into a private list, which is sorted twice: once to carry rates into the markers, once to
 * walk the periods. The legal and late-payment functions differ only in the table and the points
 * they pass in.
 */
#include "schedules/InteressiPeriodo.h"

#include "ledger/Calendario.h"
#include "ledger/Errori.h"

#include <algorithm>

namespace schedules {
namespace {

// Stops the calculation with an error that quotes the text, so the code after it can rely on valid
// dates.
QDate dataObbligatoria(const QString &testo)
{
    const QDate d = ledger::LeggiData(testo);
    if (!d.isValid())
        throw ledger::ErroreMotore(QStringLiteral("Data non valida: \"%1\".").arg(testo));
    return d;
}

// A row of the scratch ledger: only what the walk over a rate history reads.
struct RigaStoria
{
    QDate Data;
    float Tasso = 0;
    double Anticipo = 0;
    bool TassoAuto = false;
    int ordine = 0; // insertion order: ties keep it
};

InteressiCalcolati interessiSuStoria(const std::vector<ledger::RigaTasso> &storia, const QDate &inizio,
                                     const QDate &fine, double capitale, int punti, bool primoGiorno,
                                     num::Currency conv)
{
    std::vector<RigaStoria> righe;
    int n = 0;
    // A row with no value is no change; a rate of 0 % is a rate (with its points).
    for (const ledger::RigaTasso &t : storia)
        if (!t.bSenzaValore)
            righe.push_back({t.Data.addDays(-1), t.Tasso + static_cast<float>(punti), 0, true, n++});
    // Only the start row carries the capital. Start is numbered before end, so when both fall on
    // the same date the start still comes first.
    righe.push_back({inizio, 0, capitale, false, n++});
    righe.push_back({fine, 0, 0, false, n++});

    // Carry in the ledger's carry order: generated rows first on a date.
    std::sort(righe.begin(), righe.end(), [](const RigaStoria &a, const RigaStoria &b) {
        if (a.Data != b.Data)
            return a.Data < b.Data;
        // With the generated row first, a start or end row on the same date picks up the rate of
        // that change, which applies from the following day.
        if (a.TassoAuto != b.TassoAuto)
            return a.TassoAuto;
        return a.ordine < b.ordine;
    });
    for (size_t i = 0; i < righe.size(); ++i)
        if (!righe[i].TassoAuto)
            righe[i].Tasso = i == 0 ? static_cast<float>(conv.toDouble()) : righe[i - 1].Tasso;

    // Must follow the carry: changes before the start are dropped here, but the start row has
    // already taken the rate of the last one. When the end precedes the start, both markers go too
    // and the list is empty.
    std::erase_if(righe, [&](const RigaStoria &r) { return r.Data < inizio || r.Data > fine; });
    // Walk order: on a date the user rows first, so the start row always opens the walk.
    std::sort(righe.begin(), righe.end(), [](const RigaStoria &a, const RigaStoria &b) {
        if (a.Data != b.Data)
            return a.Data < b.Data;
        if (a.TassoAuto != b.TassoAuto)
            return !a.TassoAuto;
        return a.ordine < b.ordine;
    });

    InteressiCalcolati out;
    const int righeTenute = int(righe.size());
    // Sub-periods are stored at the number of the row that closes them, counted from 1, so the
    // highest index used is righeTenute and one cleared element remains after it.
    out.dettaglio.dimensiona(righeTenute + 1);
    float tasso = 0;
    double cap = 0;
    QDate precedente;
    for (int i = 1; i <= righeTenute; ++i) {
        const RigaStoria &r = righe[static_cast<size_t>(i - 1)];
        // The first row closes no period; it only sets the opening rate, capital and date.
        if (i == 1) {
            tasso = r.Tasso;
            cap = num::roundHalfAwayFromZero(r.Anticipo, 0);
            precedente = r.Data;
            continue;
        }
        int giorni = ledger::GiorniTra(precedente, r.Data);
        if (i == 2 && primoGiorno)
            ++giorni;
        // The rate is still the one in force before this row, which takes over only at the end of
        // the loop. With 1000 at 3 % for 73 days the result is 6; counting the first day makes it
        // 74 days and 6.08219.
        const double interesse = static_cast<double>(tasso) * cap / 100.0 / 365.0 * giorni;
        // Each sub-period is rounded before it is added, so the total equals the sum of rounded
        // parts.
        out.interessi += num::roundHalfEven(interesse, 5);
        const auto k = static_cast<size_t>(i);
        out.dettaglio.arrTassiPeriodo[k] = tasso;
        out.dettaglio.arrGiorniPeriodo[k] = giorni;
        // Later periods start the day after the previous row. Two rows on one date would put that
        // start past the end, so it is pulled back to the row's date.
        QDate dal = i == 2 ? precedente : precedente.addDays(1);
        if (dal > r.Data)
            dal = r.Data;
        out.dettaglio.arrDalPeriodo[k] = dal;
        out.dettaglio.arrAlPeriodo[k] = r.Data;
        tasso = r.Tasso;
        precedente = r.Data;
    }
    return out;
}

} // namespace

void DettaglioInteressi::dimensiona(int limite)
{
    // The argument is the highest index, so the size is one more; a negative limit gives empty
    // arrays.
    const auto n = static_cast<size_t>(std::max(limite + 1, 0));
    arrTassiPeriodo.assign(n, 0.0f);
    arrGiorniPeriodo.assign(n, 0);
    arrDalPeriodo.assign(n, QDate());
    arrAlPeriodo.assign(n, QDate());
}

InteressiCalcolati InteressiLegaliPeriodo(const ledger::DatiRiferimento &ref, const QString &inizio,
                                          const QString &fine, double capitale, bool primoGiorno,
                                          num::Currency curTassoConvenzionale)
{
    return interessiSuStoria(ref.tassi(ledger::TabellaTassi::Tas_Lega), dataObbligatoria(inizio),
                             dataObbligatoria(fine), capitale, 0, primoGiorno, curTassoConvenzionale);
}

InteressiCalcolati InteressiMoraPeriodo(const ledger::DatiRiferimento &ref, const QString &inizio, const QString &fine,
                                        double capitale, int punti, bool primoGiorno,
                                        num::Currency curTassoConvenzionale)
{
    // The points go to the history alone, so a start before the first change keeps the bare
    // conventional rate.
    return interessiSuStoria(ref.tassi(ledger::TabellaTassi::Tas_Mora), dataObbligatoria(inizio),
                             dataObbligatoria(fine), capitale, punti, primoGiorno, curTassoConvenzionale);
}

InteressiCalcolati InteresseSemplice(const QString &inizio, const QString &fine, double capitale, double tasso,
                                     bool primoGiorno)
{
    const QDate da = dataObbligatoria(inizio);
    const QDate a = dataObbligatoria(fine);
    InteressiCalcolati out;
    // Gives the same layout as a history without changes: indexes 0 to 3 with the single period at
    // 2, so one reader serves both.
    out.dettaglio.dimensiona(3);
    int giorni = ledger::GiorniTra(da, a);
    if (primoGiorno)
        ++giorni;
    // One rounding on the whole span, for example 1000 at 2.5 % for 146 days gives 10.
    out.interessi = num::roundHalfAwayFromZero(capitale * tasso / 100.0 / 365.0 * giorni, 5);
    out.dettaglio.arrTassiPeriodo[2] = static_cast<float>(tasso);
    out.dettaglio.arrGiorniPeriodo[2] = giorni;
    out.dettaglio.arrDalPeriodo[2] = da;
    out.dettaglio.arrAlPeriodo[2] = a;
    return out;
}

} // namespace schedules
