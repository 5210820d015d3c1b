/*
 * Checks how QVariant values become double, single and Currency, how Italian number texts are
 * read, and how two values are compared. One table feeds the same input to the three conversions,
 * so they must agree on what counts as 0. Separate tests cover four-decimal rounding, the error
 * raised for bad text or overflow, and the bare parser, which reports failure by returning no
 * value instead of throwing. The last test covers the choice of the lesser or greater value.
 */
#include "foundation/numeric/Valori.h"

#include "QtPrinters.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace num;

namespace {

// One expected value serves the three targets, so a row must hold a number that four decimals
// represent exactly; otherwise the Currency result would differ by rounding.
struct ConversionCase
{
    const char *name;
    QVariant value;
    double expected; // for all three conversions
};

// The kinds that count as 0, numbers of every width and Italian texts.
const ConversionCase kConversionCases[] = {
    {"null (db NULL)", QVariant(), 0.0},
    {"typed null", QVariant(QMetaType::fromType<int>()), 0.0},
    {"empty text", QString(), 0.0},
    {"True", true, 0.0},
    {"False", false, 0.0},
    {"date", QDate(2009, 3, 12), 0.0},
    {"date and time", QDateTime(QDate(2009, 3, 12), QTime(10, 0)), 0.0},
    {"list", QVariantList{1, 2}, 0.0},
    {"byte", QVariant::fromValue<uchar>(200), 200.0},
    {"16-bit", QVariant::fromValue<short>(-32000), -32000.0},
    {"32-bit", 123456, 123456.0},
    {"64-bit", QVariant::fromValue<qlonglong>(1234567890123LL), 1234567890123.0},
    {"single", QVariant::fromValue<float>(2.5f), 2.5},
    {"double", 12.5, 12.5},
    {"currency", QVariant::fromValue(Currency::fromUnits(125000)), 12.5},
    {"zero double", 0.0, 0.0},
    {"decimal comma", QStringLiteral("12,5"), 12.5},
    {"grouped", QStringLiteral("1.234,5"), 1234.5},
    {"blanks and sign", QStringLiteral("  -7,25 "), -7.25},
    {"leading comma", QStringLiteral(",5"), 0.5},
    {"exponent", QStringLiteral("1,5E3"), 1500.0},
    // The dot is a thousands separator in the Italian reading, never a decimal point.
    {"dot is grouping", QStringLiteral("12.5"), 125.0},
};

} // namespace

TEST(Valori, ConversionTable)
{
    for (const auto &c : kConversionCases) {
        EXPECT_DOUBLE_EQ(ValoreInDbl(c.value), c.expected) << c.name;
        // Compared exactly, after narrowing the expected double to single precision.
        EXPECT_EQ(ValoreInSng(c.value), float(c.expected)) << c.name;
        EXPECT_EQ(ValoreInCur(c.value), Currency::fromDouble(c.expected)) << c.name;
    }
}

TEST(Valori, CurrencyRoundsToFourDecimalsHalfEven)
{
    // The units are ten-thousandths: 1.23455 is 12345.5 units and goes to the even 12346, while
    // 1.23445 is 12344.5 and goes down to 12344.
    EXPECT_EQ(ValoreInCur(1.23455).units(), 12346);
    EXPECT_EQ(ValoreInCur(QStringLiteral("1,23445")).units(), 12344);
    // Gives 9,000,000,000,000,000,000 units, still below the 64-bit limit of about 9.223e18.
    EXPECT_EQ(ValoreInCur(QVariant::fromValue<qlonglong>(900000000000000LL)).units(), 900000000000000LL * 10000);
}

TEST(Valori, SingleBehavesAsSingle)
{
    EXPECT_EQ(double(ValoreInSng(2.1)), asSingle(2.1));
}

struct ErrorCase
{
    const char *name;
    QVariant value;
    ConversionError::Kind kind;
    const char *message;
};

TEST(Valori, BadTextsAndOverflowsThrowToTheCaller)
{
    const ErrorCase cases[] = {
        {"letters", QStringLiteral("abc"), ConversionError::Kind::TypeMismatch, "Tipo non corrispondente"},
        {"two commas", QStringLiteral("1,2,3"), ConversionError::Kind::TypeMismatch, "Tipo non corrispondente"},
        {"lonely dot", QStringLiteral("."), ConversionError::Kind::TypeMismatch, "Tipo non corrispondente"},
        {"blank", QStringLiteral("   "), ConversionError::Kind::TypeMismatch, "Tipo non corrispondente"},
        {"beyond double", QStringLiteral("1E400"), ConversionError::Kind::Overflow, "Overflow"},
    };
    for (const auto &c : cases) {
        // Caught by hand because the kind, the message and the offending text are checked as well
        // as the type. The failure line is reached only when nothing is thrown.
        try {
            ValoreInDbl(c.value);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const ConversionError &e) {
            EXPECT_EQ(e.kind(), c.kind) << c.name;
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message)) << c.name;
            EXPECT_EQ(e.value(), c.value.toString()) << c.name;
        }
    }
    // Overflow depends on the target: 1e16 is an ordinary double but does not fit in Currency, and
    // 1e39 exceeds a single's maximum of about 3.4e38.
    EXPECT_THROW(ValoreInCur(1e16), ConversionError);
    EXPECT_THROW(ValoreInCur(QVariant::fromValue<qlonglong>(1000000000000000LL)), ConversionError);
    EXPECT_THROW(ValoreInSng(1e39), ConversionError);
    // The edge of the 64-bit unit count, 9,223,372,036,854,775,807: this value makes ...770,000
    // units and fits, while .6 more makes about ...776,000 and does not.
    EXPECT_NO_THROW(ValoreInCur(922337203685477.0));
    EXPECT_THROW(ValoreInCur(922337203685477.6), ConversionError);
    EXPECT_THROW(ValoreInCur(QStringLiteral("-922.337.203.685.478")), ConversionError);
}

TEST(Valori, ItalianReadingIgnoresTheMachineLocale)
{
    // The test main runs under en_US: "1,5" must still be one and a half.
    EXPECT_EQ(parseItalianNumber(QStringLiteral("1,5")), 1.5);
    EXPECT_EQ(parseItalianNumber(QStringLiteral("1.000.000")), 1000000.0);
    EXPECT_FALSE(parseItalianNumber(QStringLiteral("1,5 %")));
    // Empty text has no value here, although ValoreInDbl turns an empty QString into 0.
    EXPECT_FALSE(parseItalianNumber(QStringLiteral("")));
    EXPECT_FALSE(isNumericText(QStringLiteral("12a")));
    // The whole number, on an Italian machine (comma) as on an English one (point).
    EXPECT_EQ(parseItalianNumber(QStringLiteral("2,75")), 2.75);
    EXPECT_EQ(parseItalianNumber(QStringLiteral("-1.234,5678")), -1234.5678);
    EXPECT_EQ(parseItalianNumber(QStringLiteral("1,5E+3")), 1500.0);
    // Beyond the double: too large is out of range, too small is zero.
    EXPECT_FALSE(parseItalianNumber(QStringLiteral("1E+400")));
    EXPECT_EQ(parseItalianNumber(QStringLiteral("1E-400")), 0.0);
    EXPECT_EQ(parseItalianNumber(QStringLiteral("0,0001E-400")), 0.0);
}

// The lesser field is what MinoreTra must return for a and b, and greater what MaggioreTra must
// return.
struct CompareCase
{
    const char *name;
    QVariant a, b;
    QVariant lesser, greater;
};

TEST(Valori, MinoreTraMaggioreTra)
{
    const QString t1 = QStringLiteral("abc"), t2 = QStringLiteral("abd");
    // The first argument is returned only when it is strictly lesser or greater; otherwise the
    // second is, so a null on either side yields b, even when b is the null. True counts as -1
    // here, whereas the conversions above read it as 0.
    const CompareCase cases[] = {
        {"numbers", 2, 3.5, 2, 3.5},
        {"tie gives b", 3, 3.0, 3.0, 3.0},
        {"texts by code", t1, t2, t1, t2},
        {"upper before lower", QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("B"), QStringLiteral("a")},
        {"number below text", 5, t1, 5, t1},
        {"null a gives b", QVariant(), 1, 1, 1},
        {"null b gives b", 1, QVariant(), QVariant(), QVariant()},
        {"currency with double", QVariant::fromValue(Currency::fromUnits(15000)), 1.4, 1.4,
         QVariant::fromValue(Currency::fromUnits(15000))},
        {"True is -1", true, 0, true, 0},
    };
    for (const auto &c : cases) {
        // QVariant equality converts between numeric types, so the tie row passes whichever side
        // is returned; the metatype checks after the loop settle which one it was.
        EXPECT_EQ(MinoreTra(c.a, c.b), c.lesser) << c.name;
        EXPECT_EQ(MaggioreTra(c.a, c.b), c.greater) << c.name;
    }
    // Equal values: b comes back, recognisable by its type.
    EXPECT_EQ(MinoreTra(3, 3.0).metaType(), QMetaType::fromType<double>());
    EXPECT_EQ(MaggioreTra(3, 3.0).metaType(), QMetaType::fromType<double>());
}
