/*
 * Checks Italian amounts in words, written without spaces, from integers, doubles, Currency and
 * texts with points between thousands. ImportoInLettere reads the digits before the comma, up to
 * twelve characters, and answers a fixed message for what it cannot write; a null is the exception
 * and throws. A caller that wants cents splits the text at the comma and makes two calls, the
 * second with decimali set.
 */
#include "foundation/numeric/ImportoInLettere.h"
#include "foundation/numeric/Numeric.h"
#include "foundation/numeric/Valori.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace num;

namespace {

// The rows fix the joins that are easy to get wrong. Tens drop their vowel before uno and otto
// (ventuno, ventotto) but cento keeps it (centouno, centootto). One thousand is mille, while more
// take mila; one million is unmilione, with no space.
struct WordsCase
{
    const char *value; // as the callers pass it: a text with "." separators
    // Set for the digits after a comma, where a leading zero changes the value: "05" is then "zero
    // cinque", not "cinque". A text of zeros alone stays a single "zero".
    bool decimali;
    const char *words;
};

// The worked examples of the amount-in-words rules, every row.
const WordsCase kWorkedExamples[] = {
    {"0", false, "zero"},
    {"1", false, "uno"},
    {"17", false, "diciassette"},
    {"21", false, "ventuno"},
    {"23", false, "ventitre"},
    {"28", false, "ventotto"},
    {"81", false, "ottantuno"},
    {"101", false, "centouno"},
    {"108", false, "centootto"},
    {"1.000", false, "mille"},
    {"1.001", false, "milleuno"},
    {"1.100", false, "millecento"},
    {"2.008", false, "duemilaotto"},
    {"11.000", false, "undicimila"},
    {"21.000", false, "ventunomila"},
    {"101.101", false, "centounomilacentouno"},
    {"1.000.000", false, "unmilione"},
    {"1.001.000", false, "unmilionemille"},
    {"31.000.000", false, "trentunomilioni"},
    {"1.000.000.000", false, "unmiliardo"},
    {"2.001.001.001", false, "duemiliardiunmilionemilleuno"},
    {"1.234.567", false, "unmilioneduecentotrentaquattromilacinquecentosessantasette"},
    {"999.999.999.999", false,
     "novecentonovantanovemiliardinovecentonovantanovemilioninovecentonovantanovemilanovecentonovantanove"},
    {"05", false, "cinque"},
    {"05", true, "zero cinque"},
    {"01", true, "zero uno"},
    {"007", true, "zero zero sette"},
    {"00", true, "zero"},
    {"50", true, "cinquanta"},
    {"10", true, "dieci"},
};

} // namespace

TEST(ImportoInLettere, WorkedExamples)
{
    for (const auto &c : kWorkedExamples)
        EXPECT_EQ(ImportoInLettere(QString::fromLatin1(c.value), 1, c.decimali), QString::fromLatin1(c.words))
            << c.value << (c.decimali ? " (decimali)" : "");
}

TEST(ImportoInLettere, SameWordsForNumberAndTexts)
{
    const QString words = QStringLiteral("unmilioneduecentotrentaquattromilacinquecentosessantasette");
    EXPECT_EQ(ImportoInLettere(1234567), words);
    EXPECT_EQ(ImportoInLettere(1234567.0), words);
    EXPECT_EQ(ImportoInLettere(QVariant::fromValue(Currency::fromWhole(1234567))), words);
    EXPECT_EQ(ImportoInLettere(QStringLiteral("1.234.567")), words);
    EXPECT_EQ(ImportoInLettere(QStringLiteral("1234567")), words);
}

TEST(ImportoInLettere, TwelveDigitsAtMost)
{
    const QString nonCalcolabile = QString::fromLatin1(kValoreNonCalcolabile);
    EXPECT_EQ(nonCalcolabile, "** Valore non calcolabile **");
    EXPECT_EQ(ImportoInLettere(QStringLiteral("1.000.000.000.000")), nonCalcolabile);
    // 1e12 has thirteen digits, one more than fits.
    EXPECT_EQ(ImportoInLettere(1e12), nonCalcolabile);
    EXPECT_EQ(ImportoInLettere(1e15), nonCalcolabile); // not "uno" from "1E+15"
    EXPECT_EQ(ImportoInLettere(999999999999.0), ImportoInLettere(QStringLiteral("999.999.999.999")));
    // A leading zero counts towards the twelve characters.
    EXPECT_EQ(ImportoInLettere(QStringLiteral("0123456789012")), nonCalcolabile);
    EXPECT_EQ(ImportoInLettere(QStringLiteral("012345678901")), // twelve characters
              "dodicimiliarditrecentoquarantacinquemilioniseicentosettantottomilanovecentouno");
}

TEST(ImportoInLettere, WhatCannotBeWritten)
{
    const QString nonCalcolabile = QString::fromLatin1(kValoreNonCalcolabile);
    EXPECT_EQ(ImportoInLettere(QStringLiteral("abc")), nonCalcolabile);
    EXPECT_EQ(ImportoInLettere(QString()), nonCalcolabile);
    EXPECT_EQ(ImportoInLettere(true), nonCalcolabile);
    EXPECT_EQ(ImportoInLettere(QStringLiteral("-5")), nonCalcolabile); // callers pass absolute values
    EXPECT_EQ(ImportoInLettere(-5), nonCalcolabile);
    // A null is the caller's error and throws, while an empty text gets the message.
    EXPECT_THROW(ImportoInLettere(QVariant()), ConversionError);
}

TEST(ImportoInLettere, FractionsReadOnlyTheLeadingDigits)
{
    EXPECT_EQ(ImportoInLettere(QStringLiteral("12,5")), "dodici");
    EXPECT_EQ(ImportoInLettere(12.5), "dodici");
    // Written out, this value is 1E-05, whose leading digit would read as "uno"; the answer has to
    // be zero.
    EXPECT_EQ(ImportoInLettere(0.00001), "zero");
}

// How the concise report writes a balance: integer part, " e ", cents, " centesimi".
TEST(ImportoInLettere, EuroAndCents)
{
    // The text splits into "1.234" and "05". Without decimali the cents would read "cinque" and
    // lose their zero.
    const QString amount = QStringLiteral("1.234,05");
    const QString words = ImportoInLettere(amount.section(u',', 0, 0)) + " e "
        + ImportoInLettere(amount.section(u',', 1, 1), 1, true) + " centesimi";
    EXPECT_EQ(words, "milleduecentotrentaquattro e zero cinque centesimi");
}
