#pragma once

// Numbers written into ledger descriptions ("decorre nuovo prime-rate: 2,75%", "cambio tasso usura
// al 12,6%"): the general number form under Italian settings, whatever the machine's locale:
// as many decimals as needed, decimal comma, no thousands separator, a leading "-" when negative.
// A Single shows at most 7 significant digits and a Double at most 15, so 2.1 stored in a Single
// still reads "2,1" although its double is 2.0999999046.

#include <QString>

namespace ledger {

QString TestoNumeroSingle(float valore);
QString TestoNumeroDouble(double valore);

} // namespace ledger
