#include "schedules/SemestriRimborsi.h"

#include "ledger/Calendario.h"

#include <algorithm>

namespace schedules {

float TassoRimborsiAllaData(const ledger::DatiRiferimento &ref, const QDate &giorno)
{
    const auto &righe = ref.tassi(ledger::TabellaTassi::Tas_Rimborsi);
    if (righe.empty())
        return 0.0f;
    auto it = std::upper_bound(righe.begin(), righe.end(), giorno,
                               [](const QDate &g, const ledger::RigaTasso &r) { return g < r.Data; });
    if (it == righe.begin())
        return righe.front().Tasso;
    return (it - 1)->Tasso;
}

void InserisciSemestriRimborsi(ledger::Scal &scal, const ledger::DatiRiferimento &ref, const PeriodoCaso &periodo,
                               Lato lato)
{
    const bool debitore = lato == Lato::Debitore;
    const QString testo = debitore ? QStringLiteral("Cambio tasso debitore per prossimo %1° semestre %2 (intero)")
                                   : QStringLiteral("Cambio tasso per prossimo %1° semestre %2 (intero)");
    const QDate &s = periodo.inizio;
    const QDate &f = periodo.fine;

    // 1. The half-year rows, in date order; remembered by position.
    std::vector<size_t> mie;
    for (int y = s.year(); y <= f.year(); ++y) {
        mie.push_back(scal.size());
        ledger::RigaScalare primo = RigaGenerata(QDate(y - 1, 12, 31), testo.arg(1).arg(y));
        primo.TassoDebitore = debitore;
        scal.push_back(std::move(primo));
        if (QDate(y, 7, 1) <= f) {
            mie.push_back(scal.size());
            ledger::RigaScalare secondo = RigaGenerata(QDate(y, 6, 30), testo.arg(2).arg(y));
            secondo.TassoDebitore = debitore;
            scal.push_back(std::move(secondo));
        }
    }

    // 2. Every row present gets the side's rate of the day after it.
    for (ledger::RigaScalare &r : scal) {
        if (!r.Data.isValid())
            continue;
        const float tasso = TassoRimborsiAllaData(ref, r.Data.addDays(1));
        (debitore ? r.Tasso_Deb : r.Tasso) = tasso;
    }

    // 3. The half-year that contains the start is not a full one.
    if (!mie.empty() && scal[mie.front()].Data < s) {
        const size_t tolta = mie.front();
        scal.erase(scal.begin() + static_cast<std::ptrdiff_t>(tolta));
        mie.erase(mie.begin());
        for (size_t &p : mie)
            if (p > tolta)
                --p;
    }
    if (mie.empty())
        return;
    auto marca = [&](size_t pos, const QString &causale) {
        ledger::RigaScalare &r = scal[pos];
        r.Causale = causale;
        (debitore ? r.Tasso_Deb : r.Tasso) = 0.0f;
    };
    // The first full half-year is the first that begins after the start: its row is the first
    // dated on or after it. For a start after 30 June the 30 June row lies before the start (the
    // calculation drops it), so the marker goes to the row of 31 December.
    const auto primoIntero = std::find_if(mie.begin(), mie.end(), [&](size_t pos) { return scal[pos].Data >= s; });
    if (primoIntero != mie.end())
        marca(*primoIntero, debitore ? kPrimoSemestreSenzaInteressiDebitore : kPrimoSemestreSenzaInteressi);

    // 4. A closing part shorter than a half-year bears no interest.
    const ledger::RigaScalare &ultima = scal[mie.back()];
    if (ledger::GiorniTra(ultima.Data, f) < 180)
        marca(mie.back(), debitore ? kPorzioneSemestreDebitore : kPorzioneSemestre);
}

void InserisciSemestriRimborsiDebitore(ledger::Scal &scal, const ledger::DatiRiferimento &ref,
                                       const PeriodoCaso &periodo)
{
    InserisciSemestriRimborsi(scal, ref, periodo, Lato::Debitore);
}

} // namespace schedules
