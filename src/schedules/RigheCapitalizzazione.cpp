/*
 * Turns the compounding choice into a step in months and appends one generated row at each step's
 * month end, over whole calendar years.
 */
#include "schedules/RigheCapitalizzazione.h"

#include "ledger/Calendario.h"

namespace schedules {

int MesiAnatocismo(int Anatocismo)
{
    static constexpr int kMesi[] = {0, 3, 6, 12};
    if (Anatocismo < 0 || Anatocismo > 3)
        return 0;
    return kMesi[Anatocismo];
}

void InserisciCapitalizzazioni(ledger::Scal &scal, const PeriodoCaso &periodo, int Anatocismo)
{
    const int mesi = MesiAnatocismo(Anatocismo);
    // A step of 0 would never advance the month loop below, so it must leave here.
    if (mesi == 0)
        return;
    for (int y = periodo.inizio.year(); y <= periodo.fine.year(); ++y)
        for (int m = mesi; m <= 12; m += mesi) {
            const QDate d(y, m, QDate(y, m, 1).daysInMonth());
            scal.push_back(RigaGenerata(d, QStringLiteral("capitalizzazione al ") + ledger::TestoData(d)));
        }
}

} // namespace schedules
