// The one rule of the number boxes: the whole text read against the box's limit, with the reason
// for what does not fit.

#include "foundation/numeric/LimitiNumero.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace num;

namespace {

using Stato = EsitoNumero::Stato;

// One text typed into a box, the limit it is read against and the whole outcome expected.
struct Caso
{
    const char *testo;
    LimiteNumero limite;
    Stato stato;
    // Zero for an empty or refused text, so the value means nothing without the state. A rate
    // awaiting confirmation already carries its value.
    double valore;
    // Empty for Vuoto and Valido. For DaConfermare it is a question to put to the user, for
    // Rifiutato the reason.
    const char *messaggio;
};

const LimiteNumero kEuro = LimiteImporto(2, MassimoImporto(2));
const LimiteNumero kLire = LimiteImporto(0, MassimoImporto(0));
// The ceiling is 999,9999, but a rate above 100 comes back as DaConfermare: 100 passes, 100,0001
// asks.
const LimiteNumero kTassoPratica = LimiteTasso(4, kMassimoTassoPratica);
// With the ceiling at 100 nothing is left to confirm: 100,01 is refused outright.
const LimiteNumero kTassoScaglione = LimiteTasso(2, 100);

// The same point reads differently by kind: in an amount it groups thousands, so "1.234,56" is
// 1234.56, while in a rate "6.5" is six and a half.
const Caso kCasi[] = {
    {"", kEuro, Stato::Vuoto, 0, ""},
    {"  ", kTassoPratica, Stato::Vuoto, 0, ""},
    {"1.234,56", kEuro, Stato::Valido, 1234.56, ""},
    {"999.999.999.999,99", kEuro, Stato::Valido, 999999999999.99, ""},
    {"1.000.000.000.000", kEuro, Stato::Rifiutato, 0,
     "L'importo indicato supera il massimo consentito (999.999.999.999,99)"},
    {"12345678901234567890", kEuro, Stato::Rifiutato, 0,
     "L'importo indicato supera il massimo consentito (999.999.999.999,99)"},
    {"1,005", kEuro, Stato::Rifiutato, 0, "L'importo indicato ha più decimali di quelli consentiti (2)"},
    {"1,500", kEuro, Stato::Valido, 1.5, ""}, // a zero adds no figure
    {"1936270", kLire, Stato::Valido, 1936270, ""},
    {"1,5", kLire, Stato::Rifiutato, 0, "L'importo indicato ha più decimali di quelli consentiti (nessuno)"},
    {"-5", kEuro, Stato::Rifiutato, 0, "L'importo indicato non è valido"},
    {",", kEuro, Stato::Rifiutato, 0, "L'importo indicato non è valido"},
    {"1,2,3", kEuro, Stato::Rifiutato, 0, "L'importo indicato non è valido"},
    // The date typed into the fixed rate of question 17.
    {"30062003", kTassoPratica, Stato::Rifiutato, 0, "Il tasso indicato supera il massimo consentito (999,9999%)"},
    {"999,9999", kTassoPratica, Stato::DaConfermare, 999.9999,
     "Il tasso indicato (999,9999%) supera il 100% annuo.\nConfermare il tasso?"},
    {"100", kTassoPratica, Stato::Valido, 100, ""},
    {"100,0001", kTassoPratica, Stato::DaConfermare, 100.0001,
     "Il tasso indicato (100,0001%) supera il 100% annuo.\nConfermare il tasso?"},
    {"6.5", kTassoPratica, Stato::Valido, 6.5, ""}, // a rate's point is its comma
    {"0,0625", kTassoPratica, Stato::Valido, 0.0625, ""},
    {"1,23456", kTassoPratica, Stato::Rifiutato, 0, "Il tasso indicato ha più decimali di quelli consentiti (4)"},
    // The bracket editor's rate: "1234" and "30062003" were cut to "123" and "300".
    {"1234", kTassoScaglione, Stato::Rifiutato, 0, "Il tasso indicato supera il massimo consentito (100%)"},
    {"100,01", kTassoScaglione, Stato::Rifiutato, 0, "Il tasso indicato supera il massimo consentito (100%)"},
    {"4,5", kTassoScaglione, Stato::Valido, 4.5, ""},
    {"1000", LimiteIntero(999), Stato::Rifiutato, 0, "Il numero indicato supera il massimo consentito (999)"},
    {"12345678", LimiteIntero(9999999), Stato::Rifiutato, 0,
     "Il numero indicato supera il massimo consentito (9999999)"},
    {"20091", LimiteIntero(9999, LimiteNumero::Genere::Anno), Stato::Rifiutato, 0,
     "L'anno indicato supera il massimo consentito (9999)"},
    {"200,01", LimiteIndice(2, 200), Stato::Rifiutato, 0, "L'indice indicato supera il massimo consentito (200)"},
};

// Empty because the cases carry all the data; TEST_P needs a fixture class to receive them.
class Limiti : public ::testing::TestWithParam<Caso>
{
};

TEST_P(Limiti, IlTestoInteroControllatoControIlLimite)
{
    const Caso &c = GetParam();
    // The messages contain accented letters, so the texts pass through fromUtf8 on both sides.
    const EsitoNumero e = VerificaNumero(QString::fromUtf8(c.testo), c.limite);
    EXPECT_EQ(e.stato, c.stato) << c.testo;
    EXPECT_DOUBLE_EQ(e.valore, c.valore) << c.testo;
    EXPECT_EQ(e.messaggio, QString::fromUtf8(c.messaggio)) << c.testo;
}

// Without this line the TEST_P above would have no cases to run.
INSTANTIATE_TEST_SUITE_P(Caselle, Limiti, ::testing::ValuesIn(kCasi));

// What a box lets through while typing: no sign, no letter, and no length limit.
TEST(LimitiCaratteri, NessunLimiteDiLunghezza)
{
    // The star sets no length, so a text that is too long reaches VerificaNumero whole and is
    // refused with a reason instead of being cut to another number.
    EXPECT_EQ(CaratteriNumero(kEuro), QStringLiteral("[0-9.,]*"));
    // No decimals, no comma; the point stays for the thousands.
    EXPECT_EQ(CaratteriNumero(kLire), QStringLiteral("[0-9.]*"));
    EXPECT_EQ(CaratteriNumero(kTassoScaglione), QStringLiteral("[0-9.,]*"));
    // A plain integer takes neither separator.
    EXPECT_EQ(CaratteriNumero(LimiteIntero(999)), QStringLiteral("[0-9]*"));
}

} // namespace
