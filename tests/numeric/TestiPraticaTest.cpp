/*
 * Checks the text summary built from a RiepilogoPratica and the captions that name the original
 * currency. The summary tests start from one minimal case, fill in the fields they need and
 * compare with literal text joined by CRLF, so a change of wording, order or line ending fails.
 * The caption tests call their functions directly. No state passes between tests.
 */
#include "foundation/numeric/TestiPratica.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace num;

namespace {

// Returned by value, so each test changes its own copy. The parties and Causale stay unset and
// come out as "--".
RiepilogoPratica caso12del2009()
{
    RiepilogoPratica p;
    p.Numero = 12;
    p.Anno = 2009;
    p.ProgressivoPratica = 1;
    return p;
}

} // namespace

TEST(TestiPratica, HeaderLines)
{
    RiepilogoPratica p = caso12del2009();
    EXPECT_EQ(TestoRiepilogoPratica(p), "Numero: 12/2009\r\nPratica: --\r\nCausale: --");
    // Progressive 1 leaves the number as 12/2009, while 2 appends "-2".
    p.ProgressivoPratica = 2;
    p.Causale = QStringLiteral("Fattura 7");
    EXPECT_EQ(TestoRiepilogoPratica(p), "Numero: 12/2009-2\r\nPratica: --\r\nCausale: Fattura 7");
}

TEST(TestiPratica, Parties)
{
    struct Case { const char *name; const char *creditore; const char *debitore; const char *line; };
    const Case cases[] = {
        {"none", "", "", "Pratica: --"},
        {"creditor only", "Rossi", "", "Pratica: Rossi (creditore)"},
        {"debtor only", "", "Bianchi", "Pratica: Bianchi (debitore)"},
        {"both", "Rossi", "Bianchi", "Pratica: Rossi contro Bianchi"},
    };
    for (const auto &c : cases) {
        RiepilogoPratica p = caso12del2009();
        p.Creditore = QString::fromUtf8(c.creditore);
        p.Debitore = QString::fromUtf8(c.debitore);
        // Index 1 is the line after the number, so the rows need not repeat the rest of the
        // summary.
        EXPECT_EQ(TestoRiepilogoPratica(p).split("\r\n").at(1), QString::fromUtf8(c.line)) << c.name;
    }
}

TEST(TestiPratica, AnsweredPanelsOnlyWithFullAnswersAndIndexTail)
{
    RiepilogoPratica p = caso12del2009();
    // These entries start with the last field false, which must keep their answers out of the
    // summary; the three replaced below set it to true.
    for (int i = 0; i < 12; ++i)
        p.pannelli.append({QStringLiteral("%1. Pannello:").arg(i + 1), QStringLiteral("r%1").arg(i + 1), {}, false});
    p.pannelli[0] = {"1. Primo capitale puro originario:", "L. 1.000.000", {}, true};
    // A filled third field is printed in place of the shortened second one; where it is empty, the
    // second is printed.
    p.pannelli[2] = {"3. Categoria:", "Aperture di credito in conto corrente per impor...",
                     "Aperture di credito in conto corrente per importi fino a 5.000 euro", true};
    p.pannelli[9] = {"10. Indici per la rivalutazione:", "FOI", {}, true};
    p.ultimoIndice = {QStringLiteral("GEN"), 2009, 134.5};
    EXPECT_EQ(TestoRiepilogoPratica(p),
              "Numero: 12/2009\r\nPratica: --\r\nCausale: --\r\n"
              "1. Primo capitale puro originario: L. 1.000.000\r\n"
              "3. Categoria: Aperture di credito in conto corrente per importi fino a 5.000 euro\r\n"
              "10. Indici per la rivalutazione: FOI (ultimo indice disponibile: GEN 2009 = 134,5)");
}

TEST(TestiPratica, CurrencyCaptions)
{
    EXPECT_EQ(DidascaliaValutaPratica(true), "Valuta orig. in Lire");
    EXPECT_EQ(DidascaliaValutaPratica(false), "Valuta orig. in Euro");
    // A zero amount gives no caption even with a currency code. The sign does not matter, and an
    // empty code reads as Euro.
    EXPECT_EQ(DidascaliaValutaMovimento("L", 0.0), "");
    EXPECT_EQ(DidascaliaValutaMovimento("L", -500000.0), "Valuta orig. in Lire");
    EXPECT_EQ(DidascaliaValutaMovimento("E", 12.5), "Valuta orig. in Euro");
    EXPECT_EQ(DidascaliaValutaMovimento("", 12.5), "Valuta orig. in Euro");
}

// A series that holds no index says so instead of "DIC 1999 = 0"; what follows the index (the
// sliding scale's later periods on FOI) goes inside the brackets.
TEST(TestiPratica, IndexTailWithoutIndexAndWithWhatFollows)
{
    RiepilogoPratica p = caso12del2009();
    p.pannelli.append({"1. Pannello:", "r1", {}, false});
    // The bound is inclusive: the list ends up with kPannelloIndici + 1 entries, so the assignment
    // after the loop stays in range.
    for (int i = 1; i <= num::kPannelloIndici; ++i)
        p.pannelli.append({QStringLiteral("%1. Pannello:").arg(i + 1), QStringLiteral("r"), {}, false});
    p.pannelli[num::kPannelloIndici] = {"10. Indici per la rivalutazione:", "Scala mobile", {}, true};
    p.ultimoIndice = {QStringLiteral("DIC"), 1997, 120.0, QStringLiteral("; periodi successivi sugli indici FOI: GIU 2009 = 135,4")};
    EXPECT_TRUE(TestoRiepilogoPratica(p).endsWith(
        "10. Indici per la rivalutazione: Scala mobile (ultimo indice disponibile: DIC 1997 = 120; periodi successivi "
        "sugli indici FOI: GIU 2009 = 135,4)"));
    // A value of 0 stands for no index, and the month and year are then left out although they are
    // set.
    p.ultimoIndice = {QStringLiteral("DIC"), 1999, 0.0, {}};
    EXPECT_TRUE(TestoRiepilogoPratica(p).endsWith("Scala mobile (nessun indice disponibile)"));
}
