#include "foundation/numeric/CodificaTesto.h"

#include "QtPrinters.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace num;

namespace {

// Splits a stored form into its groups, checking that each begins with its own length.
QStringList groups(const QString &stored)
{
    QStringList out;
    int i = 0;
    while (i < stored.size()) {
        const int n = stored[i].digitValue();
        if (n < 1 || i + 1 + n > stored.size())
            return {};
        out << stored.mid(i, n + 1);
        i += n + 1;
    }
    return out;
}

} // namespace

TEST(CodificaTesto, RoundTrip)
{
    const char *const texts[] = {
        "Mario Rossi", "Società", "Studio Legale \"Bianchi & Verdi\" s.r.l.", "àèéìòù ÀÈÉÌÒÙ ç ß",
        "€ ‘virgolette’ – …", "Ÿ", "\t~\x7f", "x",
    };
    for (const char *t : texts) {
        const QString clear = QString::fromUtf8(t);
        const QString stored = CodificaTesto(clear);
        EXPECT_EQ(DecodificaTesto(stored), clear) << t;
        EXPECT_EQ(groups(stored).size(), clear.size()) << t;
        for (const QString &g : groups(stored)) {
            EXPECT_TRUE(g.size() == 5 || g.size() == 6) << t;
            for (QChar c : g.mid(1))
                EXPECT_TRUE(c >= u'A' && c <= u'Z') << t;
        }
    }
    EXPECT_EQ(CodificaTesto(""), "");
    EXPECT_EQ(DecodificaTesto(""), "");
}

TEST(CodificaTesto, DifferentStoredFormsDecodeAlike)
{
    QRandomGenerator first(1), second(2);
    const QString a = CodificaTesto("Società", first);
    const QString b = CodificaTesto("Società", second);
    EXPECT_NE(a, b);
    EXPECT_EQ(DecodificaTesto(a), QString::fromUtf8("Società"));
    EXPECT_EQ(DecodificaTesto(b), QString::fromUtf8("Società"));
}

// Stored forms already written must stay readable: fixed by hand.
// "A" (65) with multiplier 20: d = (333 - 65) * 20 = 5360, N = 53 20 60 = 532060
// = 1*26^4 + 4*26^3 + 7*26^2 + 1*26 + 22 -> "BEHBW".
// "à" (224) with multiplier 15: d = 109 * 15 = 1635, N = 161535 = 9*26^3 + 4*26^2 + 24*26 + 23
// -> "JEYX".
TEST(CodificaTesto, KnownStoredForms)
{
    EXPECT_EQ(DecodificaTesto("5BEHBW"), "A");
    EXPECT_EQ(DecodificaTesto("4JEYX"), QString::fromUtf8("à"));
    EXPECT_EQ(DecodificaTesto("5BEHBW4JEYX"), QString::fromUtf8("Aà"));
}

TEST(CodificaTesto, DamagedFormsGiveTextNeverAnError)
{
    EXPECT_EQ(DecodificaTesto("x5BEHBW"), "A");       // a letter where a length belongs is skipped
    EXPECT_EQ(DecodificaTesto("5BEHBW5BEH"), "A");    // a group cut short at the end
    EXPECT_EQ(DecodificaTesto("5BEHB!4JEYX"), QString::fromUtf8("à")); // a bad character spoils its group
    EXPECT_EQ(DecodificaTesto("1A"), "");             // too small a number
    EXPECT_EQ(DecodificaTesto("5ZZZZZ"), "");         // not a product of the scheme
    EXPECT_EQ(DecodificaTesto("Mario Rossi"), "");    // clear text left from before
}

TEST(CodificaTesto, OutsideTheCodePageBecomesQuestionMark)
{
    EXPECT_EQ(DecodificaTesto(CodificaTesto(QString::fromUtf8("Łódź"))), QString::fromUtf8("?ód?"));
}
