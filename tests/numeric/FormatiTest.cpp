/*
 * Checks how numbers, dates and lengths become text or whole units, mostly through tables of
 * value, pattern and expected text. formatNumber is the base: formatAndReadBack reads its text
 * again as a number, FormattaValore chooses by the value's type whether to apply the pattern, and
 * TestoLireDaEuro must write exactly what formatNumber would. Output uses Italian separators and
 * month names. Roundings differ by function: patterns take halves away from zero, while
 * MillimetriInTwip takes them to even.
 */
#include "foundation/numeric/Formati.h"
#include "foundation/numeric/Numeric.h"
#include "foundation/numeric/Valori.h"

#include "QtPrinters.h"

#include <QDateTime>
#include <cmath>
#include <limits>
#include <gtest/gtest.h>

using namespace num;

namespace {

// One row of the pattern table. Rounding works on the decimal form of the value: the double
// nearest to 2.675 lies slightly below it, yet the row expects 2,68 and not 2,67.
struct PatternCase
{
    const char *name;
    double value;
    // The pattern is written with a comma for thousands and a point for decimals, the reverse of
    // the output. A comma after the last digit place divides by a thousand: 1234567 with "#,##0,"
    // becomes 1234.567 and is written 1.235.
    const char *pattern;
    // An empty text is a real expectation: "#" shows no digit for 0.4, which rounds to zero, where
    // "0" would show one.
    const char *expected;
};

// Italian separators under the en_US test locale; halves away from zero on the decimal form.
const PatternCase kPatternCases[] = {
    // Euro amounts
    {"euro", 1234.5, "#,##0.00", "1.234,50"},
    {"euro millions", 1234567.891, "#,##0.00", "1.234.567,89"},
    {"euro negative", -1234.5, "#,##0.00", "-1.234,50"},
    {"euro below one", 0.5, "#,##0.00", "0,50"},
    {"euro tie decimal form", 2.675, "#,##0.00", "2,68"},
    {"euro tie 1.005", 1.005, "#,##0.00", "1,01"},
    {"euro carry", 999.995, "#,##0.00", "1.000,00"},
    {"euro negative tie", -2.675, "#,##0.00", "-2,68"},
    {"negative rounding to zero has no sign", -0.004, "#,##0.00", "0,00"},
    {"big grouped", 123456789012.34, "###,###,##0.00", "123.456.789.012,34"},
    // Lire amounts and counts
    {"lire", 1936270.0, "#,##0", "1.936.270"},
    {"lire tie", 2.5, "#,##0", "3"},
    {"lire below half", 0.4, "#,##0", "0"},
    {"count", 1234.0, "###,##0", "1.234"},
    {"count small", 12.0, "###,##0", "12"},
    // rates and coefficients
    {"rate 4", 7.5, "##0.0000", "7,5000"},
    {"rate 3", 2.0625, "##0.000", "2,063"},
    {"rate 3 below one", 0.25, "##0.000", "0,250"},
    {"rate 3 no hundreds", 12.3456, "###0.000", "12,346"},
    {"index", 134.45, "##0.00", "134,45"},
    {"one decimal", 12.65, "##0.0", "12,7"},
    {"five decimals", 516.456899, "#,##0.00000", "516,45690"},
    {"six decimals", 1.0234565, "##0.000000", "1,023457"},
    {"leading zero fixed", 0.5, "0.000", "0,500"},
    {"four decimals fixed", 3.14159, "0.0000", "3,1416"},
    {"no grouping in plain", 1234567.0, "##0.00", "1234567,00"},
    // twelve zeros, case numbers
    {"twelve zeros", 1234567.0, "000000000000", "000001234567"},
    {"six zeros", 42.0, "000000", "000042"},
    {"one zero tie", 2.5, "0", "3"},
    {"one zero negative tie", -0.5, "0", "-1"},
    {"five decimals plain", 1.000005, "##0.00000", "1,00001"},
    {"grouped no decimals", 1234567890.0, "###,###,##0", "1.234.567.890"},
    {"three zeros", 7.0, "000", "007"},
    {"hash five", 12.0, "#####", "12"},
    {"hash four", 2009.0, "####", "2009"},
    {"hash alone tiny", 0.4, "#", ""},
    // optional decimals and literals
    {"optional decimals kept", 2.5, "0.0##", "2,5"},
    {"optional decimals used", 2.125, "0.0##", "2,125"},
    {"percent", 0.075, "0.00%", "7,50%"},
    {"literal suffix", 12.5, "0.00 \"%\"", "12,50 %"},
    {"literal between digits", 1234.0, "00-00", "12-34"},
    {"literal between digits padded", 5.0, "00-00", "00-05"},
    {"extra digits go to the leftmost placeholder", 123456.0, "00-00", "1234-56"},
    {"escaped literal", 5.0, "\\L\\. #,##0", "L. 5"},
    {"thousands scaling", 1234567.0, "#,##0,", "1.235"},
    // sections
    {"negative section", -5.0, "0.00;(0.00)", "(5,00)"},
    {"zero section", 0.0, "0.00;-0.00;\"zero\"", "zero"},
    {"empty negative section uses first", -5.0, "0.00;;\"zero\"", "-5,00"},
    // named formats
    {"Standard", 1234.5, "Standard", "1.234,50"},
    {"Fixed", 1234.5, "Fixed", "1234,50"},
    {"Percent", 0.1234, "Percent", "12,34%"},
    {"Currency", -1234.5, "Currency", "-€ 1.234,50"},
    {"General Number", 1234.5, "General Number", "1234,5"},
    {"empty pattern is general", 2.75, "", "2,75"},
};

} // namespace

TEST(Formati, PatternTable)
{
    // The expected texts need fromUtf8 because the € of the Currency row takes three bytes; read
    // as Latin-1 it would become three characters.
    for (const auto &c : kPatternCases)
        EXPECT_EQ(formatNumber(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected))
            << c.name << ": " << c.value << " with " << c.pattern;
}

TEST(Formati, ReadBackRoundsHalfAwayFromZeroToThePatternDecimals)
{
    EXPECT_DOUBLE_EQ(formatAndReadBack(2.675, "#,##0.00"), 2.68);
    EXPECT_DOUBLE_EQ(formatAndReadBack(1234567.891, "#,##0.00"), 1234567.89);
    // 1000000 / 1936.27 is 516.456899..., which at five decimals is 516.45690, so the number read
    // back is 516.4569.
    EXPECT_DOUBLE_EQ(formatAndReadBack(1000000.0 / 1936.27, "#,##0.00000"), 516.4569);
    EXPECT_DOUBLE_EQ(formatAndReadBack(-0.00005, "##0.0000"), -0.0001);
    EXPECT_DOUBLE_EQ(formatAndReadBack(2.0625, "##0.000"), 2.063);
    // Infinity has no figure to read back and throws. NaN, which goes through formatNumber below,
    // gives an empty text instead.
    EXPECT_THROW(formatAndReadBack(std::numeric_limits<double>::infinity(), "#,##0.00"), ConversionError);
    // The pattern writes nothing for 0.4, and an empty text cannot be read as a number.
    EXPECT_THROW(formatAndReadBack(0.4, "#"), ConversionError);
    EXPECT_EQ(formatNumber(std::nan(""), "#,##0.00"), "");
    EXPECT_EQ(patternDecimals("#,##0.00000"), 5);
    EXPECT_EQ(patternDecimals("#,##0"), 0);
    // A named format has no digit places to count, so its two decimals come from its name.
    EXPECT_EQ(patternDecimals("Standard"), 2);
}

// One value with its text in both precisions: up to 15 significant digits as a Double, up to 7 as
// a Single.
struct GeneralCase
{
    const char *name;
    double value;
    // A value that passed through a Single shows its noise here: 2.1 comes back as
    // 2,09999990463257, while seven digits give 2,1 again.
    const char *doubleText;
    // The exponent appears once the whole part has more digits than the precision holds:
    // 123456789012345 is plain as a Double but 1,234568E+14 as a Single.
    const char *singleText;
};

TEST(Formati, GeneralForm)
{
    const GeneralCase cases[] = {
        {"two and three quarters", 2.75, "2,75", "2,75"},
        {"whole", 3.0, "3", "3"},
        {"ten", 10.0, "10", "10"},
        {"binary noise hidden", 0.1 + 0.2, "0,3", "0,3"},
        {"single of 2.1", asSingle(2.1), "2,09999990463257", "2,1"},
        {"single 12.6", asSingle(12.6), "12,6000003814697", "12,6"},
        {"index value", 134.5, "134,5", "134,5"},
        {"negative", -7.125, "-7,125", "-7,125"},
        {"small", 0.0005, "0,0005", "0,0005"},
        {"large double", 123456789012345.0, "123456789012345", "1,234568E+14"},
        {"exponent", 1e15, "1E+15", "1E+15"},
        {"tiny", 0.00001, "1E-05", "1E-05"},
        {"zero", 0.0, "0", "0"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(toGeneralText(c.value), QString::fromUtf8(c.doubleText)) << c.name;
        EXPECT_EQ(toGeneralTextSingle(c.value), QString::fromUtf8(c.singleText)) << c.name;
    }
    // A Double beyond the Single's range has no Single text: an overflow, like the conversion.
    EXPECT_THROW(toGeneralTextSingle(1e39), ConversionError);
    EXPECT_THROW(toGeneralTextSingle(-1e300), ConversionError);
    // The value refused as a Single is an ordinary Double.
    EXPECT_EQ(toGeneralText(1e39), "1E+39");
    // Infinity is not treated as an overflow: it gives an empty text, unlike the finite values
    // above.
    EXPECT_EQ(toGeneralTextSingle(std::numeric_limits<double>::infinity()), "");
}

// One value as a display cell receives it.
struct DisplayCase
{
    const char *name;
    // The type held by the variant decides the result. A numeric zero gives a bare "0" whatever
    // the pattern, and so does the text "0", but the text "0,0" goes through the pattern and gives
    // "0,00". Nulls, dates and Booleans give an empty text; a null of type double must not pass
    // for zero. Text that is not a number comes back unchanged.
    QVariant value;
    const char *pattern;
    const char *expected;
};

TEST(Formati, FormattaValore)
{
    const DisplayCase cases[] = {
        {"zero whatever the pattern", 0.0, "#,##0.00", "0"},
        {"zero integer", 0, "##0.000", "0"},
        {"zero currency", QVariant::fromValue(Currency()), "#,##0.00", "0"},
        {"amount", 1234.5, "#,##0.00", "1.234,50"},
        {"currency amount", QVariant::fromValue(Currency::fromUnits(12345678)), "#,##0.00", "1.234,57"},
        {"single rate", QVariant::fromValue<float>(7.5f), "##0.0000", "7,5000"},
        {"count", 1234, "###,##0", "1.234"},
        {"text 0", QStringLiteral("0"), "#,##0.00", "0"},
        {"numeric text", QStringLiteral("1234,5"), "#,##0.00", "1.234,50"},
        {"numeric text reading zero", QStringLiteral("0,0"), "#,##0.00", "0,00"},
        {"other text unchanged", QStringLiteral("abc"), "#,##0.00", "abc"},
        {"empty text unchanged", QString(), "#,##0.00", ""},
        {"null", QVariant(), "#,##0.00", ""},
        {"typed null", QVariant(QMetaType::fromType<double>()), "#,##0.00", ""},
        {"date", QDate(2009, 3, 12), "#,##0.00", ""},
        {"Boolean", true, "#,##0.00", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormattaValore(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected)) << c.name;
}

TEST(Formati, Dates)
{
    // Day, month, minute and second have one digit each, so a lost leading zero would show.
    const QDateTime dt(QDate(2009, 3, 5), QTime(14, 7, 9));
    EXPECT_EQ(formatDate(QDate(2009, 3, 5)), "05-03-2009");
    EXPECT_EQ(formatDate(QDate()), "");
    // After the year mm is the month, so minutes are written nn here.
    EXPECT_EQ(formatDateTime(dt, "dd-mm-yyyy hh:nn"), "05-03-2009 14:07");
    EXPECT_EQ(formatDateTime(dt, "ddmmyyyyhhnn"), "050320091407");
    EXPECT_EQ(formatDateTime(dt, "dd/mm/yyyy hh:nn:ss"), "05/03/2009 14:07:09");
    EXPECT_EQ(formatDateTime(dt, "hh:mm:ss"), "14:07:09"); // m after h is minutes
    EXPECT_EQ(formatDate(QDate(2009, 3, 5), "dd-mm-yy"), "05-03-09");
    EXPECT_EQ(formatDate(QDate(2009, 3, 5), "d mmmm yyyy"), "5 marzo 2009");
    EXPECT_EQ(formatDate(QDate(2009, 3, 5), "dddd d mmm"), QString::fromUtf8("giovedì 5 mar"));
    EXPECT_EQ(monthAbbreviation(1), "GEN");
    EXPECT_EQ(monthAbbreviation(12), "DIC");
    // A month outside 1 to 12 gives an empty text, not an error.
    EXPECT_EQ(monthAbbreviation(13), "");
}

TEST(Formati, ParseDate)
{
    EXPECT_EQ(parseDate("05-03-2009"), QDate(2009, 3, 5));
    // Blanks around the date, slashes and single digits are accepted.
    EXPECT_EQ(parseDate(" 5/3/2009 "), QDate(2009, 3, 5));
    EXPECT_EQ(parseDate("29-02-2008"), QDate(2008, 2, 29));
    EXPECT_FALSE(parseDate("29-02-2009")); // not a leap year
    EXPECT_FALSE(parseDate("  -  -    ")); // the empty date mask
    // Both separators must be the same.
    EXPECT_FALSE(parseDate("05-03/2009"));
    EXPECT_FALSE(parseDate("2009-03-05"));
    // The year needs four digits, so the short "dd-mm-yy" form that formatDate can write does not
    // read back.
    EXPECT_FALSE(parseDate("05-03-09"));
}

TEST(Formati, MillimetriInTwip)
{
    // The factor is 56.7 twips per millimetre: 10 * 56.7 = 567.
    EXPECT_EQ(MillimetriInTwip(10), 567);
    EXPECT_EQ(MillimetriInTwip(5), 284);   // 283.5, half to even
    EXPECT_EQ(MillimetriInTwip(15), 850);  // 850.5, half to even
    EXPECT_EQ(MillimetriInTwip(0), 0);
    EXPECT_EQ(MillimetriInTwip(-10), -567);
    EXPECT_EQ(MillimetriInTwip(37874000), 2147455800); // near the 32-bit edge, still fits
    // 40000000 * 56.7 = 2268000000, beyond the 2147483647 an int can hold, so it throws instead of
    // wrapping round.
    EXPECT_THROW(MillimetriInTwip(40000000), ConversionError);
    EXPECT_THROW(MillimetriInTwip(std::numeric_limits<int>::min()), ConversionError);
}

// The Lire and Euro boxes' mirrors at 1936,27 Lire per Euro, figures worked by hand.
TEST(Formati, LireEuroMirrors)
{
    EXPECT_EQ(num::TestoEuroDaLire(1000000), "516,46");     // 516,4563...
    EXPECT_EQ(num::TestoEuroDaLire(968), "0,50");           // 0,49993... up at the cent
    EXPECT_EQ(num::TestoEuroDaLire(0), "0,00");
    EXPECT_EQ(num::TestoEuroDaLire(1936270000), "1.000.000,00");
    // The two mirrors are not inverses: 1000000 Lire show as 516,46 Euro, and 516.46 Euro show as
    // 1.000.006 Lire. Writing one box's text back into the other would shift the amount.
    EXPECT_EQ(num::TestoLireDaEuro(516.46), "1.000.006");   // 1.000.006,0042
    EXPECT_EQ(num::TestoLireDaEuro(0.5), "968");            // 968,135
    EXPECT_EQ(num::TestoLireDaEuro(1000), "1.936.270");
}

TEST(Formati, LireOfAEuroFigureAreItsProductFormattedInWholeLire)
{
    // Hand figures: x * 1936,27 to the nearest lira, halves away from zero, with a sign.
    struct Caso { double euro; const char *lire; };
    // The pairs around half a lira fix both rounding and sign: 0.0002 * 1936.27 = 0.387 gives "0",
    // without a minus for the negative, while 0.0003 gives 0.58 and so "1" or "-1".
    const Caso casi[] = {
        {0, "0"}, {1, "1.936"}, {516.46, "1.000.006"}, {361.1216, "699.229"}, {361.12, "699.226"},
        {-516.46, "-1.000.006"}, {0.0002, "0"}, {-0.0002, "0"}, {0.0003, "1"}, {-0.0003, "-1"},
        {1e9, "1.936.270.000.000"}, {123.456789, "239.046"},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(num::TestoLireDaEuro(c.euro), QString::fromLatin1(c.lire)) << c.euro;
    // The same text the general pattern writes, over a spread of cents and fractions of a cent.
    for (int i = -200000; i <= 200000; i += 7) {
        // In C++ i % 5 takes the sign of i, so the added fraction moves the amount away from zero
        // on both sides. The step of 7 varies the thousandths and the fraction together.
        const double euro = i / 1000.0 + 0.00037 * (i % 5);
        EXPECT_EQ(num::TestoLireDaEuro(euro), num::formatNumber(euro * num::kLirePerEuro, QStringLiteral("#,##0"))) << euro;
    }
    // The product is about 1.9E+17, above 2^53, where a double no longer holds every whole number;
    // both routes must still write the same digits.
    EXPECT_EQ(num::TestoLireDaEuro(1e14), num::formatNumber(1e14 * num::kLirePerEuro, QStringLiteral("#,##0")));
}
