/*
 * Appends the rows that make the calculation close a period at year ends, month ends or
 * anniversaries of the start, according to the answer given. Rows are added in date order at the
 * end of the ledger, which is not sorted here.
 */
#include "schedules/RigheRivalutazione.h"

#include <algorithm>

namespace schedules {

void InserisciRivalutazioniViaVia(ledger::Scal &scal, const PeriodoCaso &periodo, int PeriodoRivalutazione)
{
    const int y0 = periodo.inizio.year();
    const int y1 = periodo.fine.year();
    switch (PeriodoRivalutazione) {
    case kRivalutazioneAnnuale:
        for (int y = y0; y <= y1; ++y)
            scal.push_back(RigaGenerata(QDate(y, 12, 31), QStringLiteral("calcolo int. a fine anno (via via rivalut.)")));
        break;
    case kRivalutazioneMensile:
        for (int y = y0; y <= y1; ++y)
            for (int m = 1; m <= 12; ++m) {
                const QDate primo(y, m, 1);
                scal.push_back(RigaGenerata(QDate(y, m, primo.daysInMonth()),
                                            QStringLiteral("calcolo int. a fine mese (via via rivalut.)")));
            }
        break;
    case kRivalutazioneDopo365:
        // The first anniversary falls in the year after the start, so a case that ends in its
        // starting year gets no row.
        for (int y = y0 + 1; y <= y1; ++y) {
            // The anniversary of a 29 February start does not exist in a common year: the year
            // is over on 28 February.
            const int m = periodo.inizio.month();
            // A start on 29-02-2020 gives min(29, 28) = 28 in 2021, and the 29th again in 2024.
            const int g = std::min(periodo.inizio.day(), QDate(y, m, 1).daysInMonth());
            scal.push_back(RigaGenerata(QDate(y, m, g), QStringLiteral("calcolo int. dopo un anno (via via rivalut.)")));
        }
        break;
    default:
        break;
    }
}

} // namespace schedules
