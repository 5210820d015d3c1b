#include "foundation/numeric/Numeric.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <random>
#include <string>

using namespace num;

namespace {

struct RoundCase
{
    const char *name;
    double value;
    int decimals;
    double halfEven;
    double awayFromZero;
};

// Ties decided on the decimal text of the double: 2.675 is a tie, not 2.67499999...
const RoundCase kRoundCases[] = {
    {"tie to even down", 0.125, 2, 0.12, 0.13},
    {"tie to even up", 0.135, 2, 0.14, 0.14},
    {"binary below tie", 2.675, 2, 2.68, 2.68},
    {"binary below tie even", 2.665, 2, 2.66, 2.67},
    {"negative tie", -2.5, 0, -2.0, -3.0},
    {"half unit", 0.5, 0, 0.0, 1.0},
    {"carry through nines", 9.995, 2, 10.0, 10.0},
    {"not a tie", 1.2351, 2, 1.24, 1.24},
    {"already short", 3.1, 4, 3.1, 3.1},
    {"tiny", 0.00004, 4, 0.0, 0.0},
    {"tiny tie", 0.00005, 4, 0.0, 0.0001},
    {"large", 123456789.125, 2, 123456789.12, 123456789.13},
    {"lire division", 1000000.0 / 1936.27, 2, 516.46, 516.46},
};

} // namespace

TEST(Numeric, RoundingTable)
{
    for (const auto &c : kRoundCases) {
        EXPECT_DOUBLE_EQ(roundHalfEven(c.value, c.decimals), c.halfEven) << c.name << " value " << c.value;
        EXPECT_DOUBLE_EQ(roundHalfAwayFromZero(c.value, c.decimals), c.awayFromZero) << c.name << " value " << c.value;
    }
}

TEST(Numeric, CurrencyIsExactToFourDecimals)
{
    EXPECT_EQ(Currency::fromDouble(0.1).units(), 1000);
    EXPECT_EQ(Currency::fromDouble(1.23455).units(), 12346); // tie, 6 is even
    EXPECT_EQ(Currency::fromDouble(1.23445).units(), 12344);
    EXPECT_EQ(Currency::fromDouble(-1.5).toString(), "-1.5");
    Currency sum;
    for (int i = 0; i < 10; ++i)
        sum += Currency::fromDouble(0.1);
    EXPECT_EQ(sum, Currency::fromWhole(1));
}

TEST(Numeric, SingleAndLire)
{
    EXPECT_NE(asSingle(2.1), 2.1);
    EXPECT_NEAR(asSingle(2.1), 2.1, 1e-6);
    // 1.000.000 Lire -> 516,46 Euro; 516,46 Euro -> 1.000.006 Lire (rate fixed at 1936,27).
    EXPECT_DOUBLE_EQ(roundHalfEven(lireToEuro(1000000), 2), 516.46);
    EXPECT_DOUBLE_EQ(roundHalfEven(euroToLire(516.46), 0), 1000006.0);
    EXPECT_DOUBLE_EQ(euroToLire(1000), 1936270.0);
}

namespace {

// Both roundings against the digit-by-digit decision, which the fast path must never contradict.
void confrontaConLeCifre(double v, int n)
{
    const double pari = num::detail::roundByDigits(v, n, true);
    const double lontano = num::detail::roundByDigits(v, n, false);
    // Bit for bit: a -0.0 against a 0.0 is a difference too.
    ASSERT_EQ(std::bit_cast<std::uint64_t>(roundHalfEven(v, n)), std::bit_cast<std::uint64_t>(pari))
        << std::setprecision(17) << v << " to " << n << " decimals, half to even";
    ASSERT_EQ(std::bit_cast<std::uint64_t>(roundHalfAwayFromZero(v, n)), std::bit_cast<std::uint64_t>(lontano))
        << std::setprecision(17) << v << " to " << n << " decimals, half away from zero";
    if (std::fabs(v) < 1e14)
        ASSERT_EQ(Currency::fromDouble(v).units(), std::llround(num::detail::roundByDigits(v, 4, true) * 1e4))
            << std::setprecision(17) << v << " as Currency";
}

} // namespace

TEST(Numeric, FastRoundingAgreesWithTheDigitsOnALargeRandomSet)
{
    std::mt19937_64 gen(13);
    std::uniform_real_distribution<double> esponente(-7.0, 14.5);
    std::uniform_int_distribution<int> decimali(0, 12);
    std::uniform_int_distribution<std::int64_t> cifre(0, 999999999999LL);
    for (int i = 0; i < 200000; ++i) {
        // Any magnitude, either sign.
        const double v = (i % 2 ? -1 : 1) * std::pow(10.0, esponente(gen));
        confrontaConLeCifre(v, decimali(gen));

        // Exact decimal ties "m5" at the decimal after n, and the doubles either side of them.
        const int n = i % 9;
        const std::int64_t m = cifre(gen) % 100000000LL;
        const std::string testo = std::to_string(m) + "5e-" + std::to_string(n + 1);
        double pareggio = 0;
        std::from_chars(testo.data(), testo.data() + testo.size(), pareggio);
        confrontaConLeCifre(pareggio, n);
        confrontaConLeCifre(-pareggio, n);
        confrontaConLeCifre(std::nextafter(pareggio, 0.0), n);
        confrontaConLeCifre(std::nextafter(pareggio, 1e300), n);

        // Values of few decimals rounded to fewer, and the products the engine forms: an amount
        // times a rate over the days of a period, Lire into Euro.
        const double importo = double(cifre(gen) % 100000000LL) / 100.0;
        confrontaConLeCifre(importo, i % 2);
        confrontaConLeCifre(importo * (0.01 * (i % 1500)) / 36500.0 * (i % 366), i % 8);
        confrontaConLeCifre(importo / 1936.27, 5);
        confrontaConLeCifre(importo / 1936.27, 2);
    }
}

TEST(Numeric, RoundingOfSpecialValuesIsUnchanged)
{
    for (const double v : {0.0, -0.0, std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                           1e15, 1e300, 5e-324})
        for (const int n : {0, 2, 12, 13, 20})
            confrontaConLeCifre(v, n);
    EXPECT_TRUE(std::isnan(roundHalfEven(std::nan(""), 2)));
    EXPECT_TRUE(std::signbit(roundHalfEven(-0.001, 2)));
}
