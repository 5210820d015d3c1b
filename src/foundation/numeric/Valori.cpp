#include "foundation/numeric/Valori.h"

#include <QDateTime>
#include <QTime>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace num {
namespace {

const char *messageFor(ConversionError::Kind kind)
{
    switch (kind) {
    case ConversionError::Kind::TypeMismatch: return "Tipo non corrispondente";
    case ConversionError::Kind::Overflow: return "Overflow";
    case ConversionError::Kind::InvalidNull: return "Utilizzo non valido di Null";
    }
    return "Errore di conversione";
}

// A Currency holds up to 922.337.203.685.477,5807; a double that close to the edge scales to
// 2^63 and no longer fits, so doubles stop half a unit short of it.
constexpr double kCurrencyLimit = 922337203685477.5;

enum class Parsed { Ok, NotANumber, OutOfRange };

Parsed parseText(const QString &text, double &out);

double textToDouble(const QString &text)
{
    double v = 0.0;
    switch (parseText(text, v)) {
    case Parsed::Ok: return v;
    case Parsed::OutOfRange: throw ConversionError(ConversionError::Kind::Overflow, text);
    case Parsed::NotANumber: break;
    }
    throw ConversionError(ConversionError::Kind::TypeMismatch, text);
}

// The number a value converts to, or 0 for the kinds that count as 0. Throws for bad texts.
double convertible(const QVariant &value)
{
    switch (kindOf(value)) {
    case ValueKind::Number: return *numberOf(value);
    case ValueKind::Text: {
        const QString t = value.toString();
        return t.isEmpty() ? 0.0 : textToDouble(t);
    }
    default: return 0.0;
    }
}

// Day serial of the desktop's date values: days since 30-12-1899, the time as a fraction.
double dateSerial(const QVariant &value)
{
    static const QDate epoch(1899, 12, 30);
    const int id = value.metaType().id();
    if (id == QMetaType::QDate)
        return double(epoch.daysTo(value.toDate()));
    if (id == QMetaType::QTime)
        return QTime(0, 0).msecsTo(value.toTime()) / 86400000.0;
    const QDateTime dt = value.toDateTime();
    return double(epoch.daysTo(dt.date())) + QTime(0, 0).msecsTo(dt.time()) / 86400000.0;
}

// -1 a < b, 0 equal, 1 a > b; nullopt when a null makes the comparison unanswerable.
std::optional<int> compareLoose(const QVariant &a, const QVariant &b)
{
    auto numeric = [](const QVariant &v) -> std::optional<double> {
        switch (kindOf(v)) {
        case ValueKind::Number: return numberOf(v);
        case ValueKind::Date: return dateSerial(v);
        case ValueKind::Other:
            if (v.metaType().id() == QMetaType::Bool)
                return v.toBool() ? -1.0 : 0.0;
            return std::nullopt;
        default: return std::nullopt;
        }
    };
    const ValueKind ka = kindOf(a), kb = kindOf(b);
    if (ka == ValueKind::Null || kb == ValueKind::Null)
        return std::nullopt;
    const std::optional<double> na = numeric(a), nb = numeric(b);
    if (na && nb)
        return *na < *nb ? -1 : (*na > *nb ? 1 : 0);
    if (ka == ValueKind::Text && kb == ValueKind::Text) {
        const int c = QString::compare(a.toString(), b.toString(), Qt::CaseSensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    if (na && kb == ValueKind::Text)
        return -1;
    if (nb && ka == ValueKind::Text)
        return 1;
    return std::nullopt;
}

} // namespace

ConversionError::ConversionError(Kind kind, const QString &value)
    : std::runtime_error(messageFor(kind)), m_kind(kind), m_value(value)
{
}

ValueKind kindOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return ValueKind::Null;
    const QMetaType type = value.metaType();
    if (type == QMetaType::fromType<Currency>())
        return ValueKind::Number;
    switch (type.id()) {
    case QMetaType::Nullptr:
        return ValueKind::Null;
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        return ValueKind::Number;
    case QMetaType::QString:
        return ValueKind::Text;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        return ValueKind::Date;
    default:
        return ValueKind::Other;
    }
}

std::optional<double> numberOf(const QVariant &value)
{
    if (kindOf(value) != ValueKind::Number)
        return std::nullopt;
    if (value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>().toDouble();
    switch (value.metaType().id()) {
    case QMetaType::ULong:
    case QMetaType::ULongLong: return double(value.toULongLong());
    case QMetaType::Float:
    case QMetaType::Double: return value.toDouble();
    default: return double(value.toLongLong());
    }
}

namespace {

// The power of ten of a number in C notation ("-12.5e3" -> 5): how many digits it has before
// its point, plus its exponent. Only its sign matters to the caller.
long decimalMagnitude(const std::string &c)
{
    std::size_t i = c[0] == '-' ? 1 : 0;
    long before = 0;
    bool significant = false;
    for (; i < c.size() && c[i] != '.' && c[i] != 'e'; ++i) {
        significant = significant || c[i] != '0';
        if (significant)
            ++before;
    }
    if (!significant && i < c.size() && c[i] == '.') {
        // 0.000ddd: the leading zeros after the point count against it.
        for (++i; i < c.size() && c[i] == '0'; ++i)
            --before;
    }
    const std::size_t e = c.find('e');
    long exponent = 0;
    if (e != std::string::npos) {
        const char *first = c.data() + e + 1;
        if (*first == '+')
            ++first;
        // An exponent beyond long is itself far out of range; saturate.
        if (std::from_chars(first, c.data() + c.size(), exponent).ec == std::errc::result_out_of_range)
            exponent = *first == '-' ? -100000 : 100000;
    }
    return before + exponent;
}

Parsed parseText(const QString &text, double &out)
{
    const QString t = text.trimmed();
    std::string c; // the same number in C notation, for std::from_chars
    int i = 0;
    const int n = int(t.size());
    if (i < n && (t[i] == u'+' || t[i] == u'-')) {
        if (t[i] == u'-')
            c += '-';
        ++i;
    }
    int digits = 0;
    while (i < n) {
        if (t[i].isDigit() && t[i].unicode() < 128) {
            c += char(t[i].unicode());
            ++digits;
            ++i;
        } else if (t[i] == u'.' && digits > 0 && i + 1 < n && t[i + 1].isDigit()) {
            ++i; // thousands separator
        } else {
            break;
        }
    }
    if (i < n && t[i] == u',') {
        c += '.';
        ++i;
        while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
            c += char(t[i].unicode());
            ++digits;
            ++i;
        }
    }
    if (digits == 0)
        return Parsed::NotANumber;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        std::string e = "e";
        int j = i + 1;
        if (j < n && (t[j] == u'+' || t[j] == u'-'))
            e += char(t[j++].unicode());
        int expDigits = 0;
        while (j < n && t[j].isDigit() && t[j].unicode() < 128) {
            e += char(t[j++].unicode());
            ++expDigits;
        }
        if (expDigits == 0)
            return Parsed::NotANumber;
        c += e;
        i = j;
    }
    if (i != n)
        return Parsed::NotANumber;
    // Read without the C library's locale, which would want a decimal comma on an Italian machine.
    double v = 0.0;
    const auto res = std::from_chars(c.data(), c.data() + c.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // Beyond the double's range one way or the other: too large is an overflow, too small
        // is zero, as a typed 1E-400 always was.
        if (decimalMagnitude(c) > 0)
            return Parsed::OutOfRange;
        v = c[0] == '-' ? -0.0 : 0.0;
    } else if (res.ec != std::errc() || res.ptr != c.data() + c.size() || !std::isfinite(v)) {
        return Parsed::OutOfRange;
    }
    out = v;
    return Parsed::Ok;
}

} // namespace

std::optional<double> parseItalianNumber(const QString &text)
{
    double v = 0.0;
    if (parseText(text, v) != Parsed::Ok)
        return std::nullopt;
    return v;
}

bool isNumericText(const QString &text)
{
    return parseItalianNumber(text).has_value();
}

Currency ValoreInCur(const QVariant &value)
{
    const int id = value.metaType().id();
    if (kindOf(value) == ValueKind::Number) {
        if (value.metaType() == QMetaType::fromType<Currency>())
            return value.value<Currency>();
        if (id != QMetaType::Float && id != QMetaType::Double) {
            // Integers convert exactly, without passing through a double.
            const bool isUnsigned = id == QMetaType::ULong || id == QMetaType::ULongLong;
            const qulonglong u = value.toULongLong();
            const qlonglong s = value.toLongLong();
            constexpr qlonglong limit = std::numeric_limits<qlonglong>::max() / Currency::kScale;
            if ((isUnsigned && u > qulonglong(limit)) || (!isUnsigned && (s > limit || s < -limit)))
                throw ConversionError(ConversionError::Kind::Overflow, value.toString());
            return Currency::fromWhole(isUnsigned ? qlonglong(u) : s);
        }
    }
    const double v = convertible(value);
    if (v == 0.0)
        return Currency();
    if (!(std::abs(v) < kCurrencyLimit))
        throw ConversionError(ConversionError::Kind::Overflow, value.toString());
    return Currency::fromDouble(v);
}

float ValoreInSng(const QVariant &value)
{
    const double v = convertible(value);
    if (std::abs(v) > double(FLT_MAX))
        throw ConversionError(ConversionError::Kind::Overflow, value.toString());
    return float(v);
}

double ValoreInDbl(const QVariant &value)
{
    return convertible(value);
}

QVariant MinoreTra(const QVariant &a, const QVariant &b)
{
    const std::optional<int> c = compareLoose(a, b);
    return c && *c < 0 ? a : b;
}

QVariant MaggioreTra(const QVariant &a, const QVariant &b)
{
    const std::optional<int> c = compareLoose(a, b);
    return c && *c > 0 ? a : b;
}

} // namespace num
