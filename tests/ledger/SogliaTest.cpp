#include "Fixture.h"
#include "ledger/Riferimenti.h"

#include <gtest/gtest.h>

using namespace ledger;
using ledgertest::d;

namespace {

RigaTassoUsura banda(const char *dal, const char *al, int categoria, const char *valuta, double min, double max, float tm)
{
    RigaTassoUsura r;
    r.PeriodoDal = d(dal);
    r.PeriodoAl = d(al);
    r.IDCategoriaOperazione = categoria;
    r.ValutaOriginaria = QString::fromLatin1(valuta);
    r.ImportoMinimo = num::asSingle(min);
    r.ImportoMassimo = num::asSingle(max);
    r.TassoMedio = static_cast<double>(tm);
    return r;
}

DatiRiferimento riferimenti()
{
    DatiRiferimento::Contenuto c;
    c.tassiUsura = {
        banda("01-04-2010", "30-06-2010", 3, "E", 0, 5000, 9.87f),
        banda("01-04-2010", "30-06-2010", 3, "E", 5000.01, 1e12, 8.0f),
        banda("01-07-2010", "30-09-2010", 3, "E", 0, 1e12, 10.0f),
        // Lire bands: 10,000,000 L is 5,164.57 Euro at cents.
        banda("01-04-1997", "30-06-1997", 3, "L", 0, 10000000, 12.0f),
        banda("01-04-1997", "30-06-1997", 3, "L", 10000000, 1e12, 11.0f),
        // The quarter of the change of law, split on 14-05-2011 with the same average rate.
        banda("01-04-2011", "13-05-2011", 9, "E", 0, 1e12, 4.68f),
        banda("14-05-2011", "30-06-2011", 9, "E", 0, 1e12, 4.68f),
        banda("01-07-2011", "30-09-2011", 9, "E", 0, 1e12, 11.07f),
        // Overlapping bands of one quarter: the first row read wins.
        banda("01-10-2011", "31-12-2011", 9, "E", 0, 1e12, 5.0f),
        banda("01-10-2011", "31-12-2011", 9, "E", 0, 1e12, 6.0f),
        // A high average rate: the cap of 8 points is the lower of the two.
        banda("01-01-2012", "31-03-2012", 9, "E", 0, 1e12, 20.0f),
    };
    return DatiRiferimento(std::move(c));
}

// Expected thresholds: TM * 1.5 to 3 decimals up to 13-05-2011 (L. 108/1996 art. 2 c. 4),
// min(TM * 1.25 + 4, TM + 8) from 14-05-2011 (D.L. 70/2011 art. 8); the Bank of Italy series
// gives 7.02 then 9.85 for TM 4.68 on the two halves of the split quarter.
TEST(CalcolaTassoSoglia, Casi)
{
    const DatiRiferimento ref = riferimenti();
    struct Caso { const char *nome; const char *data; double importo; int categoria; double atteso; };
    const Caso casi[] = {
        {"TM 9.87 da 14.805", "14-04-2010", 1000, 3, 14.805},
        {"importo negativo per valore assoluto", "14-04-2010", -1000, 3, 14.805},
        {"estremo superiore incluso", "14-04-2010", 5000, 3, 14.805},
        {"estremo inferiore incluso", "14-04-2010", 5000.01, 3, 12.0},
        {"importo nello scarto tra le bande", "14-04-2010", 5000.005, 3, 0},
        {"giorno prima del trimestre da' quel trimestre", "31-03-2010", 1000, 3, 14.805},
        {"data uguale a PeriodoAl da' il trimestre dopo", "30-06-2010", 1000, 3, 15.0},
        {"nessun trimestre", "15-01-2009", 1000, 3, 0},
        {"categoria nessuna (-1)", "14-04-2010", 1000, -1, 0},
        {"banda in Lire: 5.164,57 dentro", "14-04-1997", 5164.57, 3, 18.0},
        {"banda in Lire: 5.164,58 fuori", "14-04-1997", 5164.58, 3, 16.5},
        {"prima meta' del trimestre 2011: x 1.5", "12-05-2011", 1000, 9, 7.02},
        {"seconda meta' del trimestre 2011: 1.25 + 4", "13-05-2011", 1000, 9, 9.85},
        {"quattro decimali della legge 70/2011", "15-07-2011", 1000, 9, 17.8375},
        {"bande sovrapposte: vince la prima", "15-10-2011", 1000, 9, 10.25},
        {"TM + 8 quando e' il minore", "15-01-2012", 1000, 9, 28.0},
    };
    for (const Caso &c : casi)
        EXPECT_DOUBLE_EQ(CalcolaTassoSoglia(ref, d(c.data), c.importo, c.categoria), c.atteso) << c.nome;
}

TEST(CalcolaTassoSoglia, SogliaDaTassoMedioPerData)
{
    EXPECT_DOUBLE_EQ(SogliaDaTassoMedio(num::asSingle(9.87), d("13-05-2011")), 14.805);
    EXPECT_DOUBLE_EQ(SogliaDaTassoMedio(num::asSingle(9.87), d("14-05-2011")), 16.3375);
}

// A first period starting on 01-04-1997 has no threshold; from 02-04-1997 it is looked up (the
// row date 02-04 reads the quarter holding 03-04-1997).
TEST(CalcolaTassoSoglia, PrimoPeriodoDal02041997)
{
    const DatiRiferimento ref = riferimenti();
    EXPECT_EQ(SogliaPrimoPeriodo(ref, d("01-04-1997"), 1000, 3), 0.0);
    EXPECT_DOUBLE_EQ(SogliaPrimoPeriodo(ref, d("02-04-1997"), 1000, 3), 18.0);
    EXPECT_DOUBLE_EQ(SogliaPrimoPeriodo(ref, d("14-07-2011"), 1000, 9), 17.8375); // four decimals kept
    EXPECT_DOUBLE_EQ(SogliaLetta(14.805), 14.805);
}

// A quarter of 2011 the archive holds unsplit: the formula follows the day the threshold is
// asked for, so the reduced threshold applies from 14-05-2011 as the law says.
TEST(CalcolaTassoSoglia, TrimestreNonDivisoSegueIlGiorno)
{
    DatiRiferimento::Contenuto c;
    c.tassiUsura = {banda("01-04-2011", "30-06-2011", 9, "E", 0, 1e12, 4.68f)};
    const DatiRiferimento ref(std::move(c));
    EXPECT_DOUBLE_EQ(CalcolaTassoSoglia(ref, d("31-03-2011"), 1000, 9), 7.02);
    EXPECT_DOUBLE_EQ(CalcolaTassoSoglia(ref, d("12-05-2011"), 1000, 9), 7.02);
    EXPECT_DOUBLE_EQ(CalcolaTassoSoglia(ref, d("13-05-2011"), 1000, 9), 9.85);
}

TEST(CalcolaTassoSoglia, BandaConEstremoVuotoNonCorrisponde)
{
    DatiRiferimento::Contenuto c;
    RigaTassoUsura r = banda("01-04-2010", "30-06-2010", 3, "E", 0, 5000, 9.87f);
    r.ImportoMassimo.reset();
    c.tassiUsura = {r};
    EXPECT_EQ(CalcolaTassoSoglia(DatiRiferimento(std::move(c)), d("14-04-2010"), 100, 3), 0.0);
}

} // namespace
