#include "Fixture.h"
#include "ledger/Riferimenti.h"

#include <gtest/gtest.h>

using namespace ledger;
using ledgertest::d;

namespace {

// Monthly yields 01-01-2000 .. 01-07-2000: month m has Netto m and Lordo 10 + m.
DatiRiferimento riferimenti(int ultimoMese = 7)
{
    DatiRiferimento::Contenuto c;
    for (int m = 1; m <= ultimoMese; ++m)
        c.rendistato.push_back({QDate(2000, m, 1), 10.0 + m, double(m), QStringLiteral("VELSOR")});
    c.rendimentoBOT.push_back({QDate(2000, 3, 1), 0, 36.5, QStringLiteral("VELSOR")});
    c.rendimentoBOT.push_back({QDate(2000, 4, 1), 0, 0, QStringLiteral("VELSOR")});
    return DatiRiferimento(std::move(c));
}

// Capital 36,500 on a 365-day year: a day at yield y earns y exactly, so the expected value is the
// sum of days x yield of each stretch (15-03 -> 20-06-2000: 17 x 3 + 30 x 4 + 31 x 5 + 19 x 6).
TEST(InteressiRendistato, Tratti)
{
    const DatiRiferimento ref = riferimenti();
    struct Caso { const char *nome; const char *da; const char *a; bool primo; double atteso; };
    const Caso casi[] = {
        {"esempio marzo-giugno", "15-03-2000", "20-06-2000", false, 17 * 3 + 30 * 4 + 31 * 5 + 19 * 6},
        {"esempio con primo giorno", "15-03-2000", "20-06-2000", true, 18 * 3 + 30 * 4 + 31 * 5 + 19 * 6},
        {"stesso mese", "05-03-2000", "20-03-2000", false, 15 * 3},
        {"stesso mese con primo giorno", "05-03-2000", "20-03-2000", true, 16 * 3},
        {"inizio il primo del mese", "01-03-2000", "15-04-2000", false, 31 * 3 + 14 * 4},
        {"fine il primo del mese", "15-03-2000", "01-05-2000", false, 17 * 3 + 30 * 4},
        {"stesso primo del mese: una riga sola", "01-03-2000", "01-03-2000", true, 0},
        {"un giorno a meta' mese con primo giorno", "10-03-2000", "10-03-2000", true, 3},
        {"inizio prima della tabella", "15-12-1999", "15-01-2000", false, 31 * 1},
        {"entrambe prima della tabella", "01-10-1999", "15-11-1999", false, 0},
        {"inizio nel mese dell'ultima riga: una riga sola", "15-07-2000", "20-08-2000", true, 0},
        {"inizio dopo il mese dell'ultima riga: nessuna riga", "15-08-2000", "20-09-2000", true, 0},
    };
    for (const Caso &c : casi)
        EXPECT_DOUBLE_EQ(InteressiRendistato(ref, d(c.da), d(c.a), 36500, c.primo, true, 365), c.atteso) << c.nome;
}

TEST(InteressiRendistato, TabellaNonAggiornata)
{
    // Rows up to 01-06-2000 only: the stretch from 01-05 to 20-06 goes at May's yield and June's
    // row only closes the walk.
    const DatiRiferimento ref = riferimenti(6);
    EXPECT_DOUBLE_EQ(InteressiRendistato(ref, d("15-03-2000"), d("20-06-2000"), 36500, false, true, 365),
                     17 * 3 + 30 * 4 + 50 * 5);
    // Both dates inside the last month of the table: one row, no interest.
    EXPECT_DOUBLE_EQ(InteressiRendistato(ref, d("05-06-2000"), d("20-06-2000"), 36500, false, true, 365), 0);
}

TEST(InteressiRendistato, LordoEBase360)
{
    const DatiRiferimento ref = riferimenti();
    // 36,000 on 360 days: a day at yield y earns y.
    EXPECT_DOUBLE_EQ(InteressiRendistato(ref, d("05-03-2000"), d("20-03-2000"), 36000, false, true, 360), 15 * 3);
    EXPECT_DOUBLE_EQ(InteressiRendistato(ref, d("05-03-2000"), d("20-03-2000"), 36500, false, false, 365), 15 * 13);
    // BOT table: 1000 at 36.5 % for 10 days = 10.
    EXPECT_DOUBLE_EQ(InteressiRendimentoBOT(ref, d("05-03-2000"), d("15-03-2000"), 1000, false, true, 365), 10);
}

// Rounding: each stretch to 7 decimals, the total to 6, half to even. 1000 at 1 % for 1 day on
// 365 days is 0.0273972602...: 0.0273973 per stretch, 0.027397 in total.
TEST(InteressiRendistato, Arrotondamenti)
{
    DatiRiferimento::Contenuto c;
    c.rendistato = {{QDate(2000, 3, 1), 1, 1, {}}, {QDate(2000, 4, 1), 1, 1, {}}};
    const DatiRiferimento ref(std::move(c));
    EXPECT_DOUBLE_EQ(InteressiRendistato(ref, d("10-03-2000"), d("11-03-2000"), 1000, false, true, 365), 0.027397);
}

} // namespace
