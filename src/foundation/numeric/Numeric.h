#pragma once

#include <QString>
#include <compare>
#include <cstdint>

// The numeric kit used everywhere amounts, rates and indices are computed.
//
// Two roundings exist and must not be mixed up:
//  - roundHalfEven: what "rounded to n decimals" means (banker's rounding), e.g. 0.125 -> 0.12;
//  - roundHalfAwayFromZero: what a value formatted with a pattern and read back gives, e.g.
//    0.125 -> 0.13.
// Both decide on the shortest decimal form of the double, so 2.675 counts as 2.675 (not as the
// binary 2.67499999...): roundHalfAwayFromZero(2.675, 2) is 2.68.
namespace num {

namespace detail {

// The rounding decided on the value's shortest decimal form, digit by digit (halfEven: a tie
// goes to the even digit, else away from zero). Always right, and slow: the kit takes it only
// where roundScaled cannot decide.
double roundByDigits(double value, int decimals, bool halfEven);

// The fast path of both roundings: when the scaled value's fraction is clearly away from one
// half, the decision cannot depend on the decimal form, and k / 10^n (a correctly rounded
// division, as reading "ke-n" is) is the very double the digit path gives. roundScaledUnits
// gives k, roundScaled k / 10^n with the value's sign. False near a tie, for large or
// non-finite values and for decimals outside 0..12.
inline bool roundScaledUnits(double value, int decimals, double &units)
{
    static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
    if (decimals < 0 || decimals > 12 || !(value == value) || value == 0.0)
        return false;
    const double s = (value < 0 ? -value : value) * kPowers[decimals];
    if (!(s < 1e15)) // infinities included
        return false;
    const double whole = static_cast<double>(static_cast<std::int64_t>(s));
    const double fraction = s - whole;
    // The product and the value's shortest decimal form each differ from the exact scaled
    // value by far less than this margin.
    const double margin = 1e-9 + s * 1e-15;
    const double distance = fraction > 0.5 ? fraction - 0.5 : 0.5 - fraction;
    if (!(distance > margin))
        return false;
    units = fraction > 0.5 ? whole + 1.0 : whole; // of 10^-decimals, without the sign
    return true;
}

inline bool roundScaled(double value, int decimals, double &out)
{
    static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
    if (value == 0.0 && decimals >= 0 && decimals <= 12) {
        out = value; // -0.0 stays -0.0
        return true;
    }
    double units;
    if (!roundScaledUnits(value, decimals, units))
        return false;
    const double r = units / kPowers[decimals];
    out = value < 0 ? -r : r;
    return true;
}

} // namespace detail

inline double roundHalfEven(double value, int decimals)
{
    double r;
    return detail::roundScaled(value, decimals, r) ? r : detail::roundByDigits(value, decimals, true);
}

inline double roundHalfAwayFromZero(double value, int decimals)
{
    double r;
    return detail::roundScaled(value, decimals, r) ? r : detail::roundByDigits(value, decimals, false);
}

// A value stored in a Single (32-bit) column or variable, seen again as a double:
// asSingle(2.1) is 2.0999999046325684.
inline double asSingle(double value) { return static_cast<double>(static_cast<float>(value)); }

// Lire per Euro, fixed on 31-12-1998.
inline constexpr double kLirePerEuro = 1936.27;
inline double lireToEuro(double lire) { return lire / kLirePerEuro; }
inline double euroToLire(double euro) { return euro * kLirePerEuro; }

// An exact amount with four decimals, as the Currency columns and variables hold it.
// Conversions from double round half to even at the fourth decimal.
class Currency
{
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Currency() = default;
    // k / 10^4 times 10^4 lies within an ulp of k, so the units of a fast rounding are k itself.
    static Currency fromDouble(double value)
    {
        double units;
        if (detail::roundScaledUnits(value, 4, units))
            return fromUnits(static_cast<std::int64_t>(value < 0 ? -units : units));
        return fromDoubleByDigits(value);
    }
    static constexpr Currency fromUnits(std::int64_t units) { Currency c; c.m_units = units; return c; }
    static constexpr Currency fromWhole(std::int64_t whole) { return fromUnits(whole * kScale); }

    constexpr std::int64_t units() const { return m_units; }
    double toDouble() const { return static_cast<double>(m_units) / kScale; }
    // "1234.5" style, for test messages and SQL debugging (never for the user).
    QString toString() const;

    constexpr Currency operator-() const { return fromUnits(-m_units); }
    constexpr Currency operator+(Currency o) const { return fromUnits(m_units + o.m_units); }
    constexpr Currency operator-(Currency o) const { return fromUnits(m_units - o.m_units); }
    Currency &operator+=(Currency o) { m_units += o.m_units; return *this; }
    Currency &operator-=(Currency o) { m_units -= o.m_units; return *this; }
    constexpr auto operator<=>(const Currency &) const = default;

private:
    static Currency fromDoubleByDigits(double value);
    std::int64_t m_units = 0;
};

} // namespace num
