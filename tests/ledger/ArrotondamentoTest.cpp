/*
 * Pins two ways of rounding a double to n decimals, first on hand-picked cases, then by comparing
 * 50,000 pseudo-random values with num::detail::roundByDigits, whose last argument selects ties to
 * even (true) or away from zero (false).
 */
#include "ledger/Arrotondamento.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace ledger;

namespace {

// The engine's roundings are the kit's, ties decided on the decimal form included.
TEST(Arrotondamento, CasiNoti)
{
    // The double nearest 2.675 lies just below it, so 2.68 comes out only if the tie is judged on
    // the decimal digits.
    EXPECT_EQ(detail::arrotondaFormato(2.675, 2), 2.68);
    EXPECT_EQ(detail::arrotondaPari(0.125, 2), 0.12);
    EXPECT_EQ(detail::arrotondaFormato(0.125, 2), 0.13);
    EXPECT_EQ(detail::arrotondaFormato(-0.125, 2), -0.13);
    EXPECT_EQ(detail::arrotondaPari(2.5, 0), 2.0);
    EXPECT_EQ(detail::arrotondaFormato(10000000 / 1936.27, 2), 5164.57);
    EXPECT_EQ(detail::arrotondaPari(1.14285714, 5), 1.14286);
}

TEST(Arrotondamento, ValoriCasualiComeIlKit)
{
    std::mt19937_64 gen(20261221);
    std::uniform_real_distribution<double> dist(-100000.0, 100000.0);
    for (int i = 0; i < 50000; ++i) {
        const double v = dist(gen) / std::pow(10.0, i % 7);
        const int n = i % 8;
        ASSERT_EQ(detail::arrotondaPari(v, n), num::detail::roundByDigits(v, n, true)) << v << " " << n;
        ASSERT_EQ(detail::arrotondaFormato(v, n), num::detail::roundByDigits(v, n, false)) << v << " " << n;
        // Values of few decimals, where the ties are.
        const double t = std::round(v * 1000.0) / 1000.0;
        // Three decimals cut to at most two: a t such as 0.125 is a tie when n % 3 is 2.
        ASSERT_EQ(detail::arrotondaPari(t, n % 3), num::detail::roundByDigits(t, n % 3, true)) << t;
        ASSERT_EQ(detail::arrotondaFormato(t, n % 3), num::detail::roundByDigits(t, n % 3, false)) << t;
    }
}

} // namespace
