/*
 * Checks how the rate for a date and an amount is found among a case's brackets, and the check
 * made before a calculation that such a rate can be found. The lookup narrows by case key and by
 * creditor or debtor side, then takes the period holding the date, or the latest one, and lastly
 * the band of the amount. If no rate can be determined it throws, whereas the prior check returns
 * the message as an optional value, empty when there is nothing to report.
 */
#include "Fixture.h"
#include "ledger/Errori.h"
#include "ledger/Riferimenti.h"

#include <gtest/gtest.h>

using namespace ledger;
using ledgertest::d;

namespace {

const QString kChiave = QStringLiteral("000001220090001");
// Upper limit for a top band, far above the amounts used in these tests.
const num::Currency kSenzaMassimo = num::Currency::fromDouble(999999999999.99);

num::Currency c(double v) { return num::Currency::fromDouble(v); }

// The maximum is passed as Currency, unlike the minimum, so that kSenzaMassimo can be given
// directly. By default a bracket is on the creditor side of kChiave.
RigaScaglione scaglione(int id, const char *dal, const char *al, double min, num::Currency max, double tasso,
                        bool debitore = false, const QString &chiave = kChiave)
{
    RigaScaglione r;
    r.IDScaglione = id;
    r.Chiave = chiave;
    r.DataInizio = d(dal);
    r.DataFine = d(al);
    r.ImportoMinimoE = c(min);
    r.ImportoMassimoE = max;
    r.Tasso = c(tasso);
    r.TassoDebitore = debitore;
    return r;
}

// The 2006 bands start at 1000 and stop at 50,000, and the 2008 ones stop at 20,000, which leaves
// room for amounts outside every band. No bracket of this case covers 2007.
DatiRiferimento riferimenti()
{
    DatiRiferimento::Contenuto k;
    k.scaglioni = {
        scaglione(1, "01-01-2005", "31-12-2005", 0, c(10000), 5),
        scaglione(2, "01-01-2005", "31-12-2005", 10000.01, kSenzaMassimo, 4),
        scaglione(3, "01-01-2006", "31-12-2006", 1000, c(10000), 6),
        scaglione(4, "01-01-2006", "31-12-2006", 10000.01, c(50000), 3),
        // A gap in 2007, then the latest period.
        scaglione(5, "01-01-2008", "31-12-2008", 0, c(10000), 7),
        scaglione(6, "01-01-2008", "31-12-2008", 10000.01, c(20000), 8),
        // Another case's bracket never counts.
        scaglione(7, "01-01-2005", "31-12-2008", 0, kSenzaMassimo, 99, false, QStringLiteral("altra")),
        scaglione(8, "01-01-2005", "31-12-2005", 0, kSenzaMassimo, 12, true),
    };
    return DatiRiferimento(std::move(k));
}

TEST(TassoScaglione, Casi)
{
    const DatiRiferimento ref = riferimenti();
    struct Caso { const char *nome; const char *data; double importo; bool debitore; double atteso; };
    // Two fallbacks can combine. On 15-06-2009 no period holds the date, so 2008 is used; 30,000
    // then exceeds both its bands, and the one with the highest maximum, 20,000, gives 8. The
    // debtor side is read only when the amount is below zero and the flag is set, so zero stays
    // with the creditors.
    const Caso casi[] = {
        {"ultimo giorno del primo periodo", "31-12-2005", 5000, false, 5},
        {"primo giorno del secondo periodo", "01-01-2006", 5000, false, 6},
        {"estremo 10.000 incluso", "15-06-2005", 10000, false, 5},
        {"10.000,01 nella banda dopo", "15-06-2005", 10000.01, false, 4},
        {"negativo senza tasso debitore: scaglioni creditori", "15-06-2005", -20000, false, 4},
        {"sotto ogni banda: la banda col massimo piu' alto", "15-06-2006", 500, false, 3},
        {"nel buco tra periodi: l'ultimo periodo, banda dell'importo", "15-06-2007", 15000, false, 8},
        {"prima del primo periodo: l'ultimo periodo, mai il primo", "15-06-2004", 5000, false, 7},
        {"dopo l'ultimo periodo, fuori banda: banda massima", "15-06-2009", 30000, false, 8},
        {"negativo con tasso debitore: scaglioni debitori", "15-06-2005", -20000, true, 12},
        {"zero legge i creditori", "15-06-2005", 0, true, 5},
    };
    for (const Caso &k : casi)
        EXPECT_EQ(TassoScaglione(ref, kChiave, d(k.data), c(k.importo), k.debitore), c(k.atteso)) << k.nome;
}

// Euro bands as the bracket editor writes them: band 2 starts one cent above band 1's maximum.
// A balance in between (1.000,004, as a Lire amount converted to 5 decimals gives) lies above
// band 1 and belongs to band 2, in the date's period and in the latest one alike.
TEST(TassoScaglione, UnSaldoTraDueBandeVaNellaBandaSopra)
{
    DatiRiferimento::Contenuto k;
    k.scaglioni = {scaglione(1, "01-01-2005", "31-12-2005", 0.01, c(1000), 5),
                   scaglione(2, "01-01-2005", "31-12-2005", 1000.01, c(5000), 4),
                   scaglione(3, "01-01-2005", "31-12-2005", 5000.01, kSenzaMassimo, 3)};
    const DatiRiferimento ref(std::move(k));
    struct Caso { const char *nome; const char *data; num::Currency importo; double atteso; };
    // Units are ten-thousandths, so 10000040 is 1.000,004: above band 1's maximum of 1.000,00 yet
    // below band 2's minimum of 1.000,01. Testing only for an amount between minimum and maximum
    // would find no band and fall back to the highest one, giving 3 instead of 4.
    const Caso casi[] = {
        {"1.000,00: banda 1", "15-06-2005", num::Currency::fromUnits(10000000), 5},
        {"1.000,004: banda 2", "15-06-2005", num::Currency::fromUnits(10000040), 4},
        {"1.000,01: banda 2", "15-06-2005", num::Currency::fromUnits(10000100), 4},
        {"5.000,0001: banda 3", "15-06-2005", num::Currency::fromUnits(50000001), 3},
        {"dopo il periodo, 1.000,004: banda 2", "15-06-2006", num::Currency::fromUnits(10000040), 4},
        {"sotto la prima banda: la banda col massimo più alto", "15-06-2005", num::Currency::fromUnits(50), 3},
    };
    for (const Caso &x : casi)
        EXPECT_EQ(TassoScaglione(ref, kChiave, d(x.data), x.importo, false), c(x.atteso)) << x.nome;
}

TEST(TassoScaglione, NessunoScaglioneDelLatoEUnErroreChiaro)
{
    DatiRiferimento::Contenuto k;
    k.scaglioni = {scaglione(1, "01-01-2005", "31-12-2005", 0, kSenzaMassimo, 5)};
    const DatiRiferimento ref(std::move(k));
    // The exception is caught by hand because its message is checked too; FAIL reports a lookup
    // that returns normally.
    try {
        TassoScaglione(ref, kChiave, d("15-06-2005"), c(-100), true);
        FAIL() << "a debtor rate with no debtor bracket must not give a rate";
    } catch (const ErroreMotore &e) {
        EXPECT_EQ(e.messaggio(), QStringLiteral("Nessuno scaglione di tasso debitore inserito per la pratica: inserire gli "
                                                "scaglioni prima di eseguire il calcolo."));
    }
    // The same condition found before the calculation.
    EXPECT_EQ(VerificaScaglioni(ref, kChiave, 2, 2, true).value_or(QString()),
              QStringLiteral("Nessuno scaglione di tasso debitore inserito per la pratica: inserire gli "
                             "scaglioni prima di eseguire il calcolo."));
    // Without the debtor rate the creditor bracket suffices, and there is one.
    EXPECT_FALSE(VerificaScaglioni(ref, kChiave, 2, 2, false));
    // The fourth argument is 0 instead of 2, and the missing debtor brackets are no longer
    // reported even though the debtor rate applies.
    EXPECT_FALSE(VerificaScaglioni(ref, kChiave, 2, 0, true));
    // The key "altra" has no brackets at all: a third argument of 2 gives a message, while 1 below
    // gives none.
    EXPECT_TRUE(VerificaScaglioni(ref, QStringLiteral("altra"), 2, 0, false));
    EXPECT_FALSE(VerificaScaglioni(ref, QStringLiteral("altra"), 1, 0, false));
}

// Debtor brackets in a case whose record applies no debtor rate: a negative capital reads the
// creditor brackets, so the check before the calculation looks for those, as the lookup will.
TEST(TassoScaglione, LaVerificaGuardaIlLatoCheLaRicercaLegge)
{
    DatiRiferimento::Contenuto k;
    k.scaglioni = {scaglione(1, "01-01-2005", "31-12-2005", 0, kSenzaMassimo, 12, true)};
    const DatiRiferimento ref(std::move(k));
    // The only bracket is on the debtor side, but with the flag false even -100 is looked up among
    // the creditors, where nothing is found.
    EXPECT_THROW(TassoScaglione(ref, kChiave, d("15-06-2005"), c(-100), false), ErroreMotore);
    EXPECT_EQ(VerificaScaglioni(ref, kChiave, 0, 2, false).value_or(QString()),
              QStringLiteral("Nessuno scaglione di tasso creditore inserito per la pratica: inserire gli "
                             "scaglioni prima di eseguire il calcolo."));
    // With the flag true the same amount and date reach the debtor bracket at 12, and the prior
    // check below agrees.
    EXPECT_EQ(TassoScaglione(ref, kChiave, d("15-06-2005"), c(-100), true), c(12));
    EXPECT_FALSE(VerificaScaglioni(ref, kChiave, 0, 2, true));
}

TEST(TassoScaglione, PeriodiSovrappostiSenzaUltimoPeriodoNonDannoTasso)
{
    DatiRiferimento::Contenuto k;
    // The latest start, 01-01-2006, and the latest end, 31-12-2007, belong to different brackets,
    // so neither of them is the latest period that dates outside both would fall back on.
    k.scaglioni = {scaglione(1, "01-01-2005", "31-12-2007", 0, kSenzaMassimo, 5),
                   scaglione(2, "01-01-2006", "31-12-2006", 0, kSenzaMassimo, 4)};
    const DatiRiferimento ref(std::move(k));
    // Both brackets cover this date and amount; the expected rate is that of the first, 5 rather
    // than 4.
    EXPECT_EQ(TassoScaglione(ref, kChiave, d("15-06-2006"), c(100), false), c(5)); // covered: fine
    EXPECT_THROW(TassoScaglione(ref, kChiave, d("15-06-2008"), c(100), false), ErroreMotore);
    // The prior check knows no dates, so it reports this case even though a lookup inside the
    // covered years would succeed.
    EXPECT_TRUE(VerificaScaglioni(ref, kChiave, 2, 0, false));
}

} // namespace
