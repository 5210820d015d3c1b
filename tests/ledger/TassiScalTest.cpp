/*
 * Pins how a rate is found again among the rows of a Scal. Two lookups go by date: one returns the
 * rate in force for the side that the capital selects (positive for the creditor, zero or negative
 * for the debtor), the other the highest debtor rate of the latest date reached. Two more go by
 * cursor position and look to the preceding row: one writes what it finds into the current row,
 * the other leaves rows and cursor untouched.
 */
#include "Fixture.h"
#include "ledger/TassiScal.h"

#include <gtest/gtest.h>

using namespace ledger;
using ledgertest::d;

namespace {

num::Currency c(double v) { return num::Currency::fromDouble(v); }

// The defaults give a generated creditor row; auto_ false makes it a user row, which wins over a
// generated one of the same date.
RigaScalare riga(const char *data, std::optional<float> tasso, std::optional<float> tassoDeb, bool auto_ = true,
                 bool debitore = false, const char *causale = "cambio tasso")
{
    RigaScalare r;
    r.Data = d(data);
    r.Tasso = tasso;
    r.Tasso_Deb = tassoDeb;
    r.TassoAuto = auto_;
    r.TassoDebitore = debitore;
    r.Causale = QString::fromLatin1(causale);
    return r;
}

TEST(UltimoTassoScal, Casi)
{
    const Scal scal = {
        riga("31-12-2004", 3.0f, 0.0f),
        riga("30-06-2005", 3.5f, 0.0f),                          // generated creditor row
        riga("30-06-2005", 4.25f, 9.0f, false),                  // user row on the same date
        riga("30-06-2005", 0.0f, 11.0f, true, true),             // debtor schedule
        riga("31-12-2005", 0.0f, 12.0f, true, true, "capitalizzazione al 31-12-2005"),
        riga("31-12-2005", 0.0f, 7.0f, true, true),
        riga("31-12-2005", 0.0f, 5.0f, true, true),
    };
    struct Caso { const char *nome; const char *data; double capitale; double atteso; };
    // On 31-12-2005 the debtor rows hold 12, 7 and 5: the 12 is passed over for its causale, and 5
    // wins as the last row, not as the highest.
    const Caso casi[] = {
        {"una riga datata esattamente alla data e' inclusa", "31-12-2004", 100, 3.0},
        {"riga utente e generata sulla stessa data: vince l'utente", "30-06-2005", 100, 4.25},
        {"capitale zero legge il lato debitore", "30-06-2005", 0, 11.0},
        {"capitalizzazione mai letta; l'ultima riga debitrice", "31-12-2005", -100, 5.0},
        {"nessuna riga prima della data", "30-12-2004", 100, 0},
    };
    for (const Caso &k : casi)
        EXPECT_EQ(UltimoTassoScal(scal, d(k.data), c(k.capitale)), c(k.atteso)) << k.nome;
    // A Single rate read back: 2.1 stored is 2.0999999..., to 4 decimals 2.1.
    EXPECT_EQ(UltimoTassoScal({riga("01-01-2005", 2.1f, 0.0f)}, d("01-01-2005"), c(1)), c(2.1));
}

TEST(UltimoTassoDebitoreScal, IlPiuAltoDellUltimaData)
{
    // The 30-06 row stands last and holds the highest rate, yet 31-12 gives 12: the latest date is
    // settled first, whatever the row order, and the maximum is taken within it.
    const Scal scal = {
        riga("31-12-2005", 0.0f, 5.0f), riga("31-12-2005", 0.0f, 7.0f, false),
        riga("31-12-2005", 0.0f, 12.0f, true, true, "capitalizzazione al 31-12-2005"),
        riga("30-06-2005", 0.0f, 20.0f),
    };
    EXPECT_EQ(UltimoTassoDebitoreScal(scal, d("31-12-2005")), c(12)); // capitalisation rows count here
    EXPECT_EQ(UltimoTassoDebitoreScal(scal, d("30-12-2005")), c(20));
    EXPECT_EQ(UltimoTassoDebitoreScal({riga("31-12-2005", 0.0f, 5.0f), riga("31-12-2005", 0.0f, 7.0f)},
                                      d("31-12-2005")),
              c(7));
    EXPECT_EQ(UltimoTassoDebitoreScal({}, d("31-12-2005")), c(0));
}

TEST(RiportaTassoPrecedente, PrimaRigaERigheConsecutive)
{
    Scal scal = {riga("01-01-2005", 6.5f, 0.0f), riga("01-02-2005", 0.0f, 0.0f), riga("01-03-2005", 0.0f, 0.0f),
                 riga("01-04-2005", 0.0f, 0.0f)};
    CursoreScal rs(scal, OrdineScal::Riporto);
    // The first row takes the conventional rate of the side.
    EXPECT_EQ(RiportaTassoPrecedente(rs, true, c(8), c(12.5)), 12.5f);
    EXPECT_EQ(scal[0].Tasso_Deb, 12.5f);
    // Rows 1 to 3 start at 0, so 6.5 can only come down from row 0, not from the conventional 8.
    for (rs.posizione = 1; !rs.fine(); ++rs.posizione)
        EXPECT_EQ(RiportaTassoPrecedente(rs, false, c(8), c(12.5)), 6.5f);
    for (const RigaScalare &r : scal)
        EXPECT_EQ(r.Tasso, 6.5f);
}

TEST(TassoRigaPrecedente, NonScriveNulla)
{
    Scal scal = {riga("01-01-2005", 6.5f, 1.0f), riga("01-02-2005", 0.0f, 0.0f)};
    const Scal prima = scal;
    CursoreScal rs(scal, OrdineScal::Riporto);
    rs.posizione = 1;
    EXPECT_EQ(TassoRigaPrecedente(rs, false, c(8), c(9)), 6.5f);
    EXPECT_EQ(TassoRigaPrecedente(rs, true, c(8), c(9)), 1.0f);
    // With no row before it, the first row yields the conventional rate, 8, even though it holds
    // 6.5 itself.
    rs.posizione = 0;
    EXPECT_EQ(TassoRigaPrecedente(rs, false, c(8), c(9)), 8.0f);
    EXPECT_EQ(scal, prima);
    EXPECT_EQ(rs.posizione, 0);
}

} // namespace
