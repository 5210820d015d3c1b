/*
 * Checks the store of calculation results, the cleaning of descriptions for display, and the
 * counts and column sums taken from the stored records. Records are written by number from 1, and
 * writing a lower number than before starts a shorter result that drops what followed. The at
 * method counts from 0 instead and can reach one empty element past the last record.
 */
#include "ledger/RisultatoMovimento.h"

#include <gtest/gtest.h>

using namespace ledger;

namespace {

RisultatoMovimento conImporto(double importo, const char *valuta)
{
    RisultatoMovimento r;
    r.dblImporto = importo;
    r.strValutaOriginaria = QString::fromLatin1(valuta);
    return r;
}

TEST(ArrRisultati, CinqueRecordDannoLimiteSuperioreCinque)
{
    ArrRisultati arr;
    EXPECT_EQ(arr.upperBound(), 0);
    for (int k = 1; k <= 5; ++k) {
        RisultatoMovimento r;
        r.intNumero = k;
        arr.scrivi(k, r);
    }
    EXPECT_EQ(arr.upperBound(), 5);
    for (int p = 0; p < 5; ++p)
        EXPECT_EQ(arr.at(p).intNumero, p + 1);
    EXPECT_EQ(arr.at(5), RisultatoMovimento{}); // the spare element
}

TEST(ArrRisultati, UnCalcoloPiuCortoNonLasciaRecordVecchi)
{
    ArrRisultati arr;
    for (int k = 1; k <= 5; ++k)
        arr.scrivi(k, RisultatoMovimento{});
    arr.scrivi(1, RisultatoMovimento{});
    arr.scrivi(2, RisultatoMovimento{});
    EXPECT_EQ(arr.upperBound(), 2);

    // The spare of the shorter calculation is empty, not the old third record.
    ArrRisultati vecchio;
    for (int k = 1; k <= 5; ++k) {
        RisultatoMovimento r;
        r.intNumero = k;
        vecchio.scrivi(k, r);
    }
    RisultatoMovimento primo;
    primo.intNumero = 1;
    // Going back to record 1 cuts off the other four. Position 1 below is where record 2 stood, so
    // a leftover would show intNumero 2.
    vecchio.scrivi(1, primo);
    EXPECT_EQ(vecchio.upperBound(), 1);
    EXPECT_EQ(vecchio.at(1), RisultatoMovimento{});
}

TEST(ArrRisultati, RiscritturaDelloStessoRecordConservaIFlagDellAvanzamento)
{
    ArrRisultati arr;
    RisultatoMovimento r;
    r.dblInteressiPeriodo = 10;
    arr.scrivi(1, r);
    // The flag is set on the stored record only; r never receives it. The second write must
    // therefore take the new interest, 12, while keeping the flag already in the store.
    arr.record(1).bCapitaleAzzerato = true;
    r.dblInteressiPeriodo = 12;
    arr.scrivi(1, r);
    EXPECT_TRUE(arr.record(1).bCapitaleAzzerato);
    EXPECT_EQ(arr.record(1).dblInteressiPeriodo, 12);
    // Unlike at, record does not reach the spare element: with one record written, number 2
    // throws.
    EXPECT_THROW(arr.record(2), std::out_of_range);
}

TEST(RisultatoMovimento, CausaleSenzaMarcatori)
{
    // Only the leading "z" goes, while the "#" loses its two digits with it.
    EXPECT_EQ(CausaleRisultato(QStringLiteral("zdata finale del conteggio")), QStringLiteral("data finale del conteggio"));
    EXPECT_EQ(CausaleRisultato(QStringLiteral("#03tasso legale al 3%")), QStringLiteral("tasso legale al 3%"));
    EXPECT_EQ(CausaleRisultato(QStringLiteral("pagamento")), QStringLiteral("pagamento"));
    EXPECT_EQ(CausaleRisultato(std::nullopt), QString());
}

// Example of the result counts and sums: 1000 E, 0, -300 E, 2,000,000 L.
TEST(RisultatoMovimento, ConteggiPerIlRiepilogo)
{
    ArrRisultati arr;
    const RisultatoMovimento righe[] = {conImporto(1000, "E"), conImporto(0, "E"), conImporto(-300, "E"),
                                        conImporto(2000000, "L")};
    int k = 0;
    for (const auto &r : righe)
        arr.scrivi(++k, r);
    // The positive amounts 1000 E and 2,000,000 L count as new sums, -300 E as a payment, and the
    // zero as neither.
    EXPECT_EQ(ContaNuoviCapitali(arr), 2);
    EXPECT_EQ(ContaPagamenti(arr), 1);
    // The columns as printed: 1.000,00 + 1.032,91 € and 1.936.270 + 2.000.000 L; -300,00 € and
    // -580.881 L.
    EXPECT_EQ(ColonnaNuoveSomme(arr), (SommaColonna{203291, 3936270}));
    // The pair holds euro cents and whole lire, each amount converted at 1936.27: -300 euro gives
    // -30000 cents and -580,881 lire.
    EXPECT_EQ(ColonnaPagamenti(arr), (SommaColonna{-30000, -580881}));
    EXPECT_EQ(ContaNuoviCapitali(ArrRisultati{}), 0);
}

} // namespace
