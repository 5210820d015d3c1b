#pragma once

#include <QString>
#include <QVariant>

namespace num {

// What `ImportoInLettere` answers for an amount it cannot write.
inline constexpr char kValoreNonCalcolabile[] = "** Valore non calcolabile **";

// `ImportoInLettere`: a whole amount up to 999.999.999.999 in Italian words run together
// ("ventunomila", "unmilionemille", "centouno"), as legal documents repeat a sum in letters.
// value: a number, or a text of digits possibly with "." thousands separators. Only the
// leading digits are read ("12,5" gives "dodici"); callers split amounts at the decimal comma.
// bDecimali: the text follows a decimal comma, so one or two leading zeros are spoken
// ("05" -> "zero cinque", "007" -> "zero zero sette", "00" -> "zero").
// A text that is not a number, more than 12 characters once the "." are removed (leading
// zeros count), or a negative amount gives "** Valore non calcolabile **". A null value throws
// ConversionError (InvalidNull). Only Italian (lingua 1) is written; other languages are
// written in Italian too.
QString ImportoInLettere(const QVariant &value, int lingua = 1, bool bDecimali = false);

} // namespace num
