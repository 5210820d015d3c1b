#include "foundation/numeric/Numeric.h"

#include <gtest/gtest.h>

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
