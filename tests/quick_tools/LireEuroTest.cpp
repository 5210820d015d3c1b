/*
 * Pins how the Lira and Euro amounts are converted, formatted and put into a sentence at the fixed
 * rate of 1936,27. The first test covers the number texts, and the sentence tests build on that
 * same formatting. Sentences are built from two amounts passed in together, with the active field
 * choosing which comes first.
 */
#include "foundation_ui/FakeDesktop.h"
#include "quick_tools/LireEuro.h"

#include <gtest/gtest.h>

using namespace quick_tools;

// 1.000.000 / 1936,27 = 516,4569; 516,46 * 1936,27 = 1.000.006,0; 1 * 1936,27 = 1.936,27.
TEST(LireEuro, MirrorsAtTheFixedRate)
{
    EXPECT_EQ(TestoEuroDaLire(1000000), "516,46");
    EXPECT_EQ(TestoLireDaEuro(516.46), "1.000.006");
    EXPECT_EQ(TestoLireDaEuro(1), "1.936");
    EXPECT_EQ(TestoEuroDaLire(1), "0,00");
    EXPECT_EQ(TestoEuroDaLire(968), "0,50"); // 0,49993 rounds up at the cent
    EXPECT_EQ(TestoEuro(QStringLiteral("€"), 1234.5), "€. 1.234,50");
    EXPECT_EQ(TestoLire(1234567), "L. 1.234.567");
}

TEST(LireEuro, ConverterSentences)
{
    // lire and euro are both inputs: 516,46 stands beside 1.000.000 in one case and 1.000.006 in
    // another, and each is printed as given.
    struct Caso
    {
        const char *nome;
        double lire, euro;
        bool lettere;
        CampoAttivo campo;
        QString frase;
    };
    const Caso casi[] = {
        {"Lire first", 1000000, 516.46, false, CampoAttivo::Lire, QStringLiteral("Lire 1.000.000 pari ad Euro 516,46")},
        {"Euro first", 1000006, 516.46, false, CampoAttivo::Euro, QStringLiteral("Euro 516,46 pari a Lire 1.000.006")},
        {"Euro first when nothing was entered", 1936, 1, false, CampoAttivo::Nessuno, QStringLiteral("Euro 1,00 pari a Lire 1.936")},
        {"Lire first in words", 1000000, 516.46, true, CampoAttivo::Lire,
         QStringLiteral("Lire 1.000.000 (unmilione) pari ad Euro 516,46 (cinquecentosedici virgola quarantasei)")},
        {"Euro first in words", 1000006, 516.46, true, CampoAttivo::Euro,
         QStringLiteral("Euro 516,46 (cinquecentosedici virgola quarantasei) pari a Lire 1.000.006 (unmilionesei)")},
        {"leading zero of the cents", 96813, 50.0, true, CampoAttivo::Euro,
         QStringLiteral("Euro 50,00 (cinquanta virgola zero) pari a Lire 96.813 (novantaseimilaottocentotredici)")},
        {"a cent", 19, 0.01, true, CampoAttivo::Euro,
         QStringLiteral("Euro 0,01 (zero virgola zero uno) pari a Lire 19 (diciannove)")},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // value_or turns a missing sentence into a readable mismatch, so the remaining cases still
        // run.
        EXPECT_EQ(FraseConversione(c.lire, c.euro, c.lettere, c.campo).value_or(QStringLiteral("<none>")), c.frase);
    }
}

// A whole amount is read from its formatted form, never from the typed "5": its decimals are
// "00", not the integer part again.
TEST(LireEuro, WholeEuroAmountInWords)
{
    EXPECT_EQ(EuroInLettere(5), "cinque virgola zero");
    // Cents below ten keep their zero in words, so ,05 is "zero cinque", while ,00 is a single
    // "zero".
    EXPECT_EQ(EuroInLettere(1234.05), "milleduecentotrentaquattro virgola zero cinque");
}

TEST(LireEuro, NoSentenceWhenAnAmountIsZero)
{
    EXPECT_FALSE(FraseConversione(1, 0, false, CampoAttivo::Lire).has_value()); // 1 Lira is 0,00 Euro
    // Zero Lire suppresses the sentence even though the active Euro field holds 5.
    EXPECT_FALSE(FraseConversione(0, 5, true, CampoAttivo::Euro).has_value());
}
