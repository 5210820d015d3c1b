#pragma once

// Interest between two dates for the quick calculators: over the history of the legal rate
// (art. 1284 c.c.), over the late-payment rate of D.Lgs. 231/2002 with 7 or 9 points, or at one
// fixed rate; with the detail of the sub-periods the result window lists. The open case's ledger
// is never touched: the history is laid out in a scratch ledger of its own.

#include "ledger/DatiRiferimento.h"

#include "foundation/numeric/Numeric.h"

#include <QDate>
#include <QString>
#include <vector>

namespace schedules {

// The detail arrays, all of the same size. Sub-period i sits at element i from 2 on (elements 0
// and 1 are never written); a reader lists the elements up to the last one whose rate is above 0.
// Day counts are 32-bit: a 16-bit count would overflow on spans of more than 89 years.
struct DettaglioInteressi
{
    std::vector<float> arrTassiPeriodo;  // annual rate, percent
    std::vector<int> arrGiorniPeriodo;   // days
    std::vector<QDate> arrDalPeriodo;    // first day
    std::vector<QDate> arrAlPeriodo;     // last day

    void dimensiona(int limiteSuperiore); // indexes 0..limiteSuperiore, every element cleared
    int limiteSuperiore() const { return int(arrTassiPeriodo.size()) - 1; }
};

struct InteressiCalcolati
{
    double interessi = 0; // total, in the capital's unit (no further rounding)
    DettaglioInteressi dettaglio;
};

// Interest over Tas_Lega from `inizio` to `fine` (texts "dd-mm-yyyy"). Each change stands the day
// before its date; a sub-period's interest is rate * capital / 100 / 365 * days rounded to 5
// decimals half to even, on the capital rounded to whole units (pattern "#,##0"); the year has
// 365 days whatever the case says. `primoGiorno` adds the start day to the first sub-period.
// Before the first change of the history the rate is `curTassoConvenzionale`, the conventional
// rate of the case window the calculator was opened from (0 elsewhere). An end before the start
// gives 0 and an empty detail (indexes 0..1). Throws ledger::ErroreMotore on a text that is no
// date.
InteressiCalcolati InteressiLegaliPeriodo(const ledger::DatiRiferimento &ref, const QString &inizio,
                                          const QString &fine, double capitale, bool primoGiorno,
                                          num::Currency curTassoConvenzionale);
// The same over Tas_Mora with `punti` (7 or 9) added to every rate of the history; the
// conventional rate before the history carries no points.
InteressiCalcolati InteressiMoraPeriodo(const ledger::DatiRiferimento &ref, const QString &inizio, const QString &fine,
                                        double capitale, int punti, bool primoGiorno,
                                        num::Currency curTassoConvenzionale);
// Simple interest at `tasso` (percent a year) over the whole span: capital * rate / 100 / 365 *
// days, pattern "#,##0.00000" (halves away from zero); the capital unrounded. Detail element 2.
InteressiCalcolati InteresseSemplice(const QString &inizio, const QString &fine, double capitale, double tasso,
                                     bool primoGiorno);

} // namespace schedules
