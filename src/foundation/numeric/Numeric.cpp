/*
 * The digit-by-digit side of the numeric kit. roundByDigits settles the roundings that the fast
 * path declines, and Currency reaches it through roundHalfEven when a double lies too near a tie.
 * Currency::toString turns the stored ten-thousandths back into text.
 */
#include "foundation/numeric/Numeric.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace num {
namespace detail {

// Rounds the shortest decimal form of value at the given decimals: digits are handled as text,
// so no binary error enters the decision.
double roundByDigits(double value, int decimals, bool halfEven)
{
    // Infinities and NaN print without an exponent, which the parsing below relies on finding.
    if (!std::isfinite(value) || value == 0.0)
        return value;
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string s(buf, res.ptr);
    // s: [-]d[.ddd]e[+-]xx
    bool negative = s[0] == '-';
    if (negative)
        s.erase(0, 1);
    auto ePos = s.find('e');
    int exponent = std::atoi(s.c_str() + ePos + 1);
    std::string digits;
    for (size_t i = 0; i < ePos; ++i)
        if (s[i] != '.')
            digits += s[i];
    // value = 0.digits * 10^(exponent+1); digits kept = those at or above 10^-decimals.
    int keep = exponent + 1 + decimals;
    // 2.675 at 2 decimals has digits 2675 and exponent 0, so keep is 3. Below 0 the value is under
    // a tenth of the last unit: 0.004 at 1 decimal gives -1.
    if (keep < 0)
        return negative ? -0.0 : 0.0;
    if (keep >= static_cast<int>(digits.size()))
        return negative ? -std::abs(value) : std::abs(value);
    std::string kept = digits.substr(0, keep);
    char first = digits[keep];
    bool restNonZero = digits.find_first_not_of('0', keep + 1) != std::string::npos;
    bool up;
    if (first > '5' || (first == '5' && restNonZero))
        up = true;
    else if (first < '5')
        up = false;
    else if (!halfEven)
        up = true;
    else
        up = !kept.empty() && ((kept.back() - '0') % 2 == 1);
    // With keep at 0 a value can still round up: 0.06 at 1 decimal turns this "0" into "1", read
    // as 0.1.
    if (kept.empty())
        kept = "0";
    // The carry runs through the nines: 9.995 at 2 decimals keeps "999", which becomes "1000", and
    // "1000e-2" reads as 10.
    if (up) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[i] == '9') {
            kept[i] = '0';
            --i;
        }
        if (i < 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[i];
    }
    const std::string out = kept + "e" + std::to_string(-decimals);
    double rounded = 0.0;
    // Locale-free reading: strtod would follow the machine's decimal point.
    std::from_chars(out.data(), out.data() + out.size(), rounded);
    return negative ? -rounded : rounded;
}

} // namespace detail

Currency Currency::fromDoubleByDigits(double value)
{
    return fromUnits(static_cast<std::int64_t>(std::llround(roundHalfEven(value, 4) * kScale)));
}

QString Currency::toString() const
{
    // The sign is set aside because the quotient alone would lose it: -5000 units have whole part
    // 0 and must print "-0.5".
    std::int64_t a = m_units < 0 ? -m_units : m_units;
    QString s = QString::number(a / kScale);
    std::int64_t frac = a % kScale;
    if (frac != 0) {
        // Leading zeros must be restored before trailing ones go: 10500 units leave 500, then
        // "0500", then "05", giving "1.05".
        QString f = QString::number(frac).rightJustified(4, '0');
        while (f.endsWith('0'))
            f.chop(1);
        s += '.' + f;
    }
    return m_units < 0 ? '-' + s : s;
}

} // namespace num
