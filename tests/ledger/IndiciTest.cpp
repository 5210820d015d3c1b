/*
 * Checks how published index series are looked up by date and turned into revaluation coefficients
 * and percentages. A test fills a Contenuto by hand, moves it into a DatiRiferimento and queries
 * that. UltimoIndiceDisponibile is tested first, since a coefficient is a ratio of two index
 * values; the coefficient then goes to PercentualeRivalutazione. The tests share no state:
 * riferimenti() and catena() build a new set at each call. Expected values are worked by hand, so
 * a change in a rounding step shows up in the last digits.
 */
#include "Fixture.h"
#include "ledger/Errori.h"
#include "ledger/Riferimenti.h"

#include <gtest/gtest.h>

using namespace ledger;
using ledgertest::anno;
using ledgertest::annoCostante;
using ledgertest::d;

namespace {

// These numbers are positions in Contenuto::indici and are also passed to the engine as the series
// argument, so both uses must agree.
constexpr int kCostoVita = 0;
constexpr int kScalaMobile = 1;
// No test fills this series: it stands for one that exists but has no years.
constexpr int kCostruzioni = 4;

// Series 0: 2008 full (Jan 100 ... Dec 111), 2009 published to March, with a hole in February.
DatiRiferimento riferimenti()
{
    DatiRiferimento::Contenuto c;
    // A month at 0 counts as not published. anno() zeroes the twelve months before copying the
    // list, so 2009 has nothing after March. The third decimal of 123.456 is there to make the
    // rounding to 123.46 visible.
    c.indici[kCostoVita] = {
        anno(2008, {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111}),
        anno(2009, {123.456f, 0, 125}),
    };
    return DatiRiferimento(std::move(c));
}

TEST(UltimoIndiceDisponibile, Casi)
{
    const DatiRiferimento ref = riferimenti();
    struct Caso { const char *nome; const char *data; double valore; int anno; const char *mese; bool aggiornato; };
    // The flag holds while the date is strictly before the end of the found month plus two months.
    // March gives 31-05-2009, so 15-05 passes and 31-05 does not; January gives 31-03-2009, so
    // 20-02 passes.
    const Caso casi[] = {
        {"mese pubblicato", "15-03-2009", 125, 2009, "MAR", true},
        {"due mesi dopo l'ultimo: ancora aggiornato", "15-05-2009", 125, 2009, "MAR", true},
        {"31-05: 31-03 + 2 mesi non e' piu' aggiornato", "31-05-2009", 125, 2009, "MAR", false},
        {"mese a zero saltato, arrotondato a 2 decimali", "20-02-2009", 123.46, 2009, "GEN", true},
        {"anno oltre l'ultimo: dicembre dell'ultimo anno", "15-01-2011", 0, 0, "", false},
        {"27-02-2009 legge gennaio (febbraio a zero)", "27-02-2009", 123.46, 2009, "GEN", true},
    };
    for (const Caso &c : casi) {
        const IndiceDisponibile i = UltimoIndiceDisponibile(ref, d(c.data), kCostoVita);
        // An anno of 0 marks the row whose expectations are the literals in this branch; its own
        // valore and mese are not compared.
        if (c.anno == 0) { // past the last year: December 2009 is 0, walks back to March
            EXPECT_EQ(i.dblValore, 125) << c.nome;
            EXPECT_EQ(i.strMese, QStringLiteral("MAR")) << c.nome;
            EXPECT_FALSE(i.bAggiornato) << c.nome;
            continue;
        }
        EXPECT_DOUBLE_EQ(i.dblValore, c.valore) << c.nome;
        EXPECT_EQ(i.intAnnoIndice, c.anno) << c.nome;
        EXPECT_EQ(i.strMese, QString::fromLatin1(c.mese)) << c.nome;
        EXPECT_EQ(i.bAggiornato, c.aggiornato) << c.nome;
    }
}

// The currency rule: last day of the found month plus two months (month ends fall back).
TEST(UltimoIndiceDisponibile, AggiornatoAiFineMese)
{
    DatiRiferimento::Contenuto c;
    // Ten leading zeros put 110 in November and 111 in December; the single value of 2009 is
    // January.
    c.indici[kCostoVita] = {anno(2008, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 110, 111}),
                            anno(2009, {112})};
    const DatiRiferimento ref(std::move(c));
    // January 2009 value: current up to 30-03-2009.
    EXPECT_TRUE(UltimoIndiceDisponibile(ref, d("30-03-2009"), kCostoVita).bAggiornato);
    // 31-01-2009 plus two months is 31-03-2009, and the limit day itself is already out.
    EXPECT_FALSE(UltimoIndiceDisponibile(ref, d("31-03-2009"), kCostoVita).bAggiornato);
    // December 2008 read for a date of December: current; 31-12-2008 + 2 months = 28-02-2009.
    EXPECT_TRUE(UltimoIndiceDisponibile(ref, d("31-12-2008"), kCostoVita).bAggiornato);
}

// Year ends: January not yet published reads December of the year before; a date in the last
// year's December after a published December reads it.
TEST(UltimoIndiceDisponibile, FineAnno)
{
    DatiRiferimento::Contenuto c;
    // The empty list still creates the year 2009, with twelve zero months, so the search has to
    // step back across the year boundary instead of finding no row.
    c.indici[kCostoVita] = {anno(2008, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 110, 111}), anno(2009, {})};
    const DatiRiferimento ref(std::move(c));
    const IndiceDisponibile gennaio = UltimoIndiceDisponibile(ref, d("15-01-2009"), kCostoVita);
    EXPECT_EQ(gennaio.dblValore, 111);
    EXPECT_EQ(gennaio.intAnnoIndice, 2008);
    EXPECT_EQ(gennaio.strMese, QStringLiteral("DIC"));
    EXPECT_TRUE(gennaio.bAggiornato); // 15-01-2009 < 28-02-2009
    // 31 December plus two months has no 31 February to land on and falls back to 28-02-2009,
    // which is excluded; the day before is still current.
    EXPECT_FALSE(UltimoIndiceDisponibile(ref, d("28-02-2009"), kCostoVita).bAggiornato);
    EXPECT_TRUE(UltimoIndiceDisponibile(ref, d("27-02-2009"), kCostoVita).bAggiornato);
    EXPECT_EQ(UltimoIndiceDisponibile(ref, d("31-12-2008"), kCostoVita).dblValore, 111);
    // The date's own month is accepted once published, and a later one is not: December's 111 must
    // not be read here.
    EXPECT_EQ(UltimoIndiceDisponibile(ref, d("30-11-2008"), kCostoVita).dblValore, 110);
}

TEST(UltimoIndiceDisponibile, NessunIndiceSenzaErrori)
{
    DatiRiferimento::Contenuto c;
    // The 50 is in March 1959, after the February date queried below, so it must not be picked up
    // even though nothing earlier is published.
    c.indici[kCostoVita] = {anno(1957, {0}), anno(1959, {0, 0, 50})}; // 1958 missing
    const DatiRiferimento ref(std::move(c));
    // Before 1957: value 0 with the date's own year and month.
    const IndiceDisponibile prima = UltimoIndiceDisponibile(ref, d("15-06-1950"), kCostoVita);
    EXPECT_EQ(prima.dblValore, 0);
    EXPECT_EQ(prima.intAnnoIndice, 1950);
    EXPECT_EQ(prima.strMese, QStringLiteral("GIU"));
    // Nothing published down to 1957, across a missing year: 0, the walk's start year, "DIC".
    const IndiceDisponibile niente = UltimoIndiceDisponibile(ref, d("15-02-1959"), kCostoVita);
    EXPECT_EQ(niente.dblValore, 0);
    EXPECT_EQ(niente.intAnnoIndice, 1959);
    EXPECT_EQ(niente.strMese, QStringLiteral("DIC"));
    // An empty series: no index, no error.
    EXPECT_EQ(UltimoIndiceDisponibile(ref, d("15-02-1999"), kCostruzioni).dblValore, 0);
    EXPECT_FALSE(UltimoAnnoIndici(ref, kCostruzioni));
    // The last year is that of the last row, although most of its months are still 0.
    EXPECT_EQ(UltimoAnnoIndici(ref, kCostoVita), 1959);
    // An unknown series number is an error, unlike the empty series above, which answers 0.
    EXPECT_THROW(UltimoIndiceDisponibile(ref, d("15-02-1999"), 7), ErroreMotore);
}

// With the defaults there are no linking coefficients and the limit date is null; a null limit
// must not cut off the 1998 dates used below.
DatiRiferimento catena(std::vector<RigaCoefficiente> coefficienti = {}, QDate limite = {})
{
    DatiRiferimento::Contenuto c;
    // Series 1 has no row after 1997, so a later end date can only be reached through series 0,
    // whose December 1997 value of 105 is the base for the 120 of 1998.
    c.indici[kScalaMobile] = {annoCostante(1990, 100), anno(1997, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 110.2f})};
    c.indici[kCostoVita] = {annoCostante(1990, 50), annoCostante(1991, 55), anno(1997, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 105}),
                            annoCostante(1998, 120)};
    c.coefficienti = std::move(coefficienti);
    c.datDataLimite = limite;
    return DatiRiferimento(std::move(c));
}

// The worked chain: series 1 from 100 to 110.2 at 31-12-1997, series 0 from 105 to 120;
// r1 = 1.102, r2 = 120 / 105 = 1.14286 (5 decimals), c = 1.259432, percentage 25.9432.
TEST(CoefficienteRivalutazione, CatenaAl31121997)
{
    const DatiRiferimento ref = catena();
    const auto c = CoefficienteRivalutazione(ref, d("15-06-1990"), d("15-06-1998"), kScalaMobile);
    EXPECT_TRUE(c.avviso.isEmpty());
    // The quotient is rounded before the product: 1.102 x 1.14286 gives 1.259432, while an
    // unrounded 120 / 105 would give 1.259429.
    EXPECT_DOUBLE_EQ(c.valore, 1.259432);
    EXPECT_DOUBLE_EQ(PercentualeRivalutazione(c.valore), 25.9432);
    // Ending on 31-12-1997 itself: no chaining, 110.2 / 100.
    EXPECT_DOUBLE_EQ(CoefficienteRivalutazione(ref, d("15-06-1990"), d("31-12-1997"), kScalaMobile).valore, 1.102);
    // 01-01-1998 chains: 1.102 x 120 / 105.
    EXPECT_DOUBLE_EQ(CoefficienteRivalutazione(ref, d("15-06-1990"), d("01-01-1998"), kScalaMobile).valore, 1.259432);
    // Series 0 never chains: 120 / 50.
    EXPECT_DOUBLE_EQ(CoefficienteRivalutazione(ref, d("15-06-1990"), d("15-06-1998"), kCostoVita).valore, 2.4);
}

TEST(CoefficienteRivalutazione, CoefficienteDiRaccordo)
{
    RigaCoefficiente r;
    // The row applies only if the series matches, the start date is in the first window and the
    // end date in the second.
    r.Indice = kCostoVita;
    r.DataInizioMin = d("01-01-1990");
    r.DataInizioMax = d("31-12-1990");
    r.DataFineMin = d("01-01-1991");
    r.DataFineMax = d("31-12-1999");
    r.Coefficiente = num::asSingle(1.2345678);
    const DatiRiferimento ref = catena({r}, d("31-12-1998"));
    // Pattern "##0.00000" on the Single 1.2345678: 1.23457.
    EXPECT_DOUBLE_EQ(LeggiCoefficienteDiCorrezione(ref, d("01-01-1990"), d("31-12-1991"), kCostoVita), 1.23457);
    // Outside the windows: 1; other series: 1; after datDataLimite: 0.
    EXPECT_DOUBLE_EQ(LeggiCoefficienteDiCorrezione(ref, d("01-01-1989"), d("31-12-1991"), kCostoVita), 1);
    EXPECT_DOUBLE_EQ(LeggiCoefficienteDiCorrezione(ref, d("01-01-1990"), d("31-12-1991"), kScalaMobile), 1);
    // 01-01-1999 is still inside the row's end window, so the 0 shows that the limit date is
    // checked ahead of the row.
    EXPECT_DOUBLE_EQ(LeggiCoefficienteDiCorrezione(ref, d("01-01-1990"), d("01-01-1999"), kCostoVita), 0);
    // 55 / 50 x 1.23457 = 1.358027, pattern to 6 decimals.
    EXPECT_DOUBLE_EQ(CoefficienteRivalutazione(ref, d("15-06-1990"), d("15-06-1991"), kCostoVita).valore, 1.358027);
    // The 0 carries through the product, where the indices alone would give 120 / 50 = 2.4.
    EXPECT_DOUBLE_EQ(CoefficienteRivalutazione(ref, d("15-06-1990"), d("15-01-1999"), kCostoVita).valore, 0);

    // A copy answers alike after its source is gone.
    std::optional<DatiRiferimento> origine(ref);
    const DatiRiferimento copia = *origine;
    // Destroying the source would leave dangling any pointer the copy kept into it; a coefficient
    // and an index are read because they come from separate containers.
    origine.reset();
    EXPECT_DOUBLE_EQ(LeggiCoefficienteDiCorrezione(copia, d("01-01-1990"), d("31-12-1991"), kCostoVita), 1.23457);
    EXPECT_DOUBLE_EQ(UltimoIndiceDisponibile(copia, d("15-06-1991"), kCostoVita).dblValore, 55);
}

TEST(CoefficienteRivalutazione, IndiceMancanteDaAvvisoENessunaDivisionePerZero)
{
    const DatiRiferimento ref = catena();
    // 1985 precedes the first year of the series, so the starting index is 0 and would be the
    // divisor. The result is a value of 0 with a warning, not an exception.
    const auto c = CoefficienteRivalutazione(ref, d("15-06-1985"), d("15-06-1991"), kCostoVita);
    EXPECT_EQ(c.valore, 0);
    EXPECT_EQ(c.avviso, QStringLiteral("Indice ISTAT (IndiciCostoVita) non disponibile al 15-06-1985: rivalutazione non calcolata."));
    EXPECT_EQ(PercentualeRivalutazione(c.valore), 0);
    // The chained route must give the warning too when its starting index is missing.
    EXPECT_FALSE(CoefficienteRivalutazione(ref, d("15-06-1985"), d("15-06-1998"), kScalaMobile).avviso.isEmpty());
    EXPECT_THROW(CoefficienteRivalutazione(ref, d("15-06-1990"), d("15-06-1991"), -1), ErroreMotore);
}

TEST(PercentualeRivalutazione, MaiNegativaESettantacinquePerCento)
{
    // 0.98 would be a fall of 2 %, which is held at 0.
    EXPECT_EQ(PercentualeRivalutazione(0.98), 0);
    EXPECT_DOUBLE_EQ(PercentualeRivalutazione(1.035), 3.5);
    // 103.46 / 100 = 1.0346 -> 3.46 % -> 3.5 (one decimal) -> 75 % = 2.625.
    EXPECT_DOUBLE_EQ(*PercentualeRivalutazione75(100, 103.46, 1), 2.625);
    EXPECT_DOUBLE_EQ(*PercentualeRivalutazione75(100, 97, 1), 0);
    // A zero base gives no result at all, distinct from the 0 above, which is a computed
    // percentage; callers must test before dereferencing.
    EXPECT_FALSE(PercentualeRivalutazione75(0, 97, 1));
}

TEST(AvvisoDateRivalutazione, Testo)
{
    // The comparison is exact, including the line breaks and the two spaces before the final date.
    EXPECT_EQ(TestoAvvisoDateRivalutazione(d("21-12-2027")),
              QStringLiteral("Date utilizzabili per la rivalutazione\nmonetaria: dal 01-01-1957 fino al  21-12-2027.\n"
                             "Date successive possono essere utilizzate\nsolo per il calcolo degli interessi."));
}

} // namespace
