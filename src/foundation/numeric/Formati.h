#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

// Number and date texts, always in the Italian conventions ("1.234,56", "dd-mm-yyyy"),
// whatever locale the machine runs under. Pure functions: nothing to set up or reset.
namespace num {

// A number written with a picture pattern of the desktop's format language:
//  - "0" a digit always written, "#" a digit written only when significant;
//  - "." the decimal separator (written ","), "," between integer digits groups thousands
//    (written "."); commas right before the decimal point divide by 1000 each;
//  - "%" multiplies by 100 and is written; "\x" and "..." are literal; other characters are
//    literal;
//  - up to three sections "positive;negative;zero" (the negative one written without sign);
//  - the named formats "General Number", "Standard", "Fixed", "Percent" and "Currency".
// The value is rounded half away from zero to the pattern's decimals, decided on the decimal
// form of the double: formatNumber(2.675, "0.00") is "2,68". A value that rounds to zero gets
// no minus sign. The empty pattern gives the general form. An infinite or NaN value gives "".
QString formatNumber(double value, const QString &pattern);

// "Formatted with the pattern and read back": the number formatNumber writes, as a double, so
// rounded half away from zero to the pattern's decimals. For number patterns only: a text that
// does not read back (literals, or "" from an all-"#" pattern) throws TypeMismatch, an infinite
// or NaN value throws Overflow.
double formatAndReadBack(double value, const QString &pattern);

// What a Lire box and its Euro twin show of each other, at 1936,27 Lire per Euro: Lire as Euro
// "#,##0.00" (1.000.000 -> "516,46"), Euro as whole Lire "#,##0" (1 -> "1.936"); an exact half
// rounds away from zero.
QString TestoEuroDaLire(double dblLire);
QString TestoLireDaEuro(double dblEuro);

// Number of decimals a pattern writes (its placeholders after the decimal point).
int patternDecimals(const QString &pattern);

// General form of a number, as the desktop writes it into a text: no grouping, no trailing
// zeros, decimal comma; at most 15 significant digits for a Double (2.75 -> "2,75",
// 0.1 + 0.2 -> "0,3"), 7 for a Single (asSingle(2.1) -> "2,1"); exponent form "1E+15" for
// magnitudes from 1E15 and below 1E-4. An infinite or NaN value gives "". A finite value beyond
// the Single's range throws ConversionError (Overflow) from toGeneralTextSingle.
QString toGeneralText(double value);
QString toGeneralTextSingle(double value);

// `FormattaValore`: the display text of a loosely typed value.
//  - a number equal to 0 and the text "0" give "0", whatever the pattern;
//  - other numbers, and texts that read as Italian numbers, are formatted with the pattern;
//  - other texts, the empty one included, come back unchanged;
//  - null, dates, Booleans and other kinds give "".
QString FormattaValore(const QVariant &value, const QString &pattern);

// Dates and times with the desktop's date pattern tokens: d dd ddd dddd, m mm mmm mmmm (month;
// minutes when right after an hour token or right before a seconds token), yy yyyy, h hh, n nn
// (minutes), s ss; "\x" and "..." are literal, other characters literal. Italian names
// ("gen", "gennaio", "lun", "lunedì"). A null date gives "".
QString formatDate(const QDate &date, const QString &pattern = QStringLiteral("dd-mm-yyyy"));
QString formatDateTime(const QDateTime &dateTime, const QString &pattern);

// A date typed as day, month and year: "dd-mm-yyyy", also with one-digit day or month and with
// "/" or "." in place of "-". Empty for anything else and for dates that do not exist.
std::optional<QDate> parseDate(const QString &text);

// Upper-case three-letter month name of the index tables: 1 -> "GEN" ... 12 -> "DIC".
QString monthAbbreviation(int month);

// `MillimetriInTwip`: millimetres in twips of the print layout, x 56.7 rounded half to even.
// The factor is 56.7, not 1440 / 25.4: 10 mm are 567 twips. A result beyond 32 bits (more than
// 37.874 km) throws ConversionError (Overflow).
int MillimetriInTwip(int millimetres);

} // namespace num
