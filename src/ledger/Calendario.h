#pragma once

// Calendar arithmetic shared by the engine, the Euribor and index lookups and the date fields.
// Gregorian calendar throughout; day counts are 32-bit (a 16-bit count overflows after 89 years).

#include <QDate>
#include <QString>

namespace ledger {

// Days of d's month, 28 to 31.
int GiorniDelMese(const QDate &d);
// True when d is the last day of its month.
bool FineMese(const QDate &d);
// Days from `da` to `a`, both included, every month counted as 30 days (the "30/360" convention
// used when the case asks for conventional 30-day months). A start on the 31st contributes 0 days
// for its month; an end on a month's last day (28-02 of a common year included) counts as day 30.
// Equals 30 * n + E - d1 + 1, n being the months between the two dates.
int GiorniConMesiDi30(const QDate &da, const QDate &a);
// True when the text "dd-mm-yyyy" (or "dd/mm/yyyy") is a real date: day 1 to the month's length,
// month 1 to 12. "05-13-2009" is not valid (no day/month swap as a lenient reader would do).
bool DataValida(const QString &testo);

// Calendar days from `da` to `a` (a - da), as the date difference of the platform.
int GiorniTra(const QDate &da, const QDate &a);

// "dd-mm-yyyy" (or with "/") read as day, month, year; a null date when it is no date.
QDate LeggiData(const QString &testo);
// The date as "dd-mm-yyyy"; an empty text for a null date.
QString TestoData(const QDate &d);

// 31-12-1997: the sliding-scale index series ends here (L. 27-12-1997 n. 449).
inline QDate dataFineScalaMobile() { return QDate(1997, 12, 31); }
// 31-12-2004: the last day of the A.B.I. prime-rate survey; a prime-rate case gets no rate after it.
inline QDate dataFinePrimeRate() { return QDate(2004, 12, 31); }
// 01-01-1957: the first date covered by the ISTAT index series.
inline QDate datInizioIndici() { return QDate(1957, 1, 1); }

} // namespace ledger
