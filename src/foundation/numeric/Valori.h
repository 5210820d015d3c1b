#pragma once

#include "foundation/numeric/Numeric.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>
#include <stdexcept>

// Loosely typed values: what database columns and controls hand over, carried in a QVariant.
//
// How each kind is recognised:
//  - null: an invalid QVariant (what db::Database gives for NULL), a typed null, or nullptr;
//  - number: bool excluded, any integer width, float, double, num::Currency;
//  - text: QString (the empty text is a text, not a null);
//  - date: QDate, QDateTime, QTime;
//  - anything else (bool, lists, byte arrays, ...) is "another kind".
// A control never reaches this layer: the window passes its value (text, checked state, ...).
namespace num {

// A text that is not a number, or a number outside the range of the result type. Thrown by value
// so that the command that started the work can show the message and go on.
class ConversionError final : public std::runtime_error
{
public:
    enum class Kind { TypeMismatch, Overflow, InvalidNull };
    ConversionError(Kind kind, const QString &value);
    Kind kind() const { return m_kind; }
    // The value that did not convert, as text.
    const QString &value() const { return m_value; }
    // The Italian text the user reads: "Tipo non corrispondente", "Overflow",
    // "Utilizzo non valido di Null".
    QString message() const { return QString::fromUtf8(what()); }

private:
    Kind m_kind;
    QString m_value;
};

enum class ValueKind { Null, Number, Text, Date, Other };
ValueKind kindOf(const QVariant &value);

// Reads a number under the fixed Italian conventions, whatever the machine's locale: "," is the
// decimal separator and "." the thousands separator, wherever it stands in the integer part.
// Blanks around the text, a leading sign and an exponent ("1,5E3") are accepted.
// Warning: "12.5" reads as 125, as it does on an Italian desktop.
// Empty when the text is not a number or is outside the range of a double.
std::optional<double> parseItalianNumber(const QString &text);
bool isNumericText(const QString &text);

// The value of a number kind as a double (Currency exactly to its 4 decimals); nullopt otherwise.
std::optional<double> numberOf(const QVariant &value);

// Null, date, Boolean and other kinds give 0; numbers convert; texts are read as Italian
// numbers, the empty text giving 0. A text that is not a number throws TypeMismatch, a value
// beyond the result type throws Overflow.
Currency ValoreInCur(const QVariant &value);
float ValoreInSng(const QVariant &value);
double ValoreInDbl(const QVariant &value);

// a when a < b (MinoreTra) or a > b (MaggioreTra), otherwise b; ties and nulls give b.
// Numbers (Booleans as -1/0, dates as day serials) compare by value, texts by character codes,
// and a number is always below a text.
QVariant MinoreTra(const QVariant &a, const QVariant &b);
QVariant MaggioreTra(const QVariant &a, const QVariant &b);

} // namespace num
