// The implied rate of a loan: simple interest on the capital, payments to interest first.

#include "ConteggioFixture.h"

#include <gtest/gtest.h>

#include <random>

using namespace ledger;
using namespace conteggiotest;

namespace {

struct CasoRicavato
{
    const char *nome;
    double capitale;
    std::vector<MovimentoTassoRicavato> movimenti;
    std::optional<std::int64_t> tasso; // units of 0.0001 %
    double residuo;
};

TEST(TassoRicavato, Cases)
{
    const CasoRicavato casi[] = {
        // 1,000 lent on 01-01-2020, 1,100 repaid after 365 days: at 10 % exactly the capital left
        // is 0, which is no hit; at 10.0001 it is 0.001 > 0.
        {"repaid with 10 % exactly", 1000, {{d("31-12-2020"), -1100}}, 100001, 0},
        // 1,099.9995 repaid: at 9.9999 the capital left is -0.0005, at 10 it is +0.0005: 10 %.
        {"a 10 % loan over one year", 1000, {{d("31-12-2020"), -1099.9995}}, 100000, 0},
        // Payments that do not even repay the capital imply no rate: every rate leaves one.
        {"no movement", 1000, {}, std::nullopt, 0},
        {"payments smaller than the capital", 1000, {{d("30-06-2020"), -300}}, std::nullopt, 0},
        {"5,000 lent, 2,700 repaid", 5000, {{d("30-06-2020"), -2700}}, std::nullopt, 0},
        // A sum lent after the last payment is never repaid.
        {"a new sum after the payments", 1000, {{d("30-06-2020"), -1200}, {d("01-07-2020"), 500}}, std::nullopt, 0},
        // The capital repaid to the cent with nothing over: the least rate of the grid.
        {"the capital repaid exactly", 1000, {{d("30-06-2020"), -400}, {d("31-12-2020"), -600}}, 1, 0},
        // Two movements on one date: the second has no days and no interest; 600 + 500 on
        // 31-12-2020 is the 1,100 case again.
        {"two movements on one date", 1000, {{d("31-12-2020"), -600}, {d("31-12-2020"), -500}}, 100001, 0},
        // A new sum of 1,000 after 182 days adds to the capital, the interest carried apart; the
        // payment of 2,150 after 183 more days leaves a capital once r x (1000 x 182 + 2000 x 183)
        // / 36500 exceeds 150: r > 9.990876, so 9.9909 (150.000365 of interest, 0.000365 left).
        {"a new sum between", 1000, {{d("01-07-2020"), 1000}, {d("31-12-2020"), -2150}}, 99909, 0},
        // Payments that cover capital and interest even at 1000 %: no rate.
        {"no rate up to 1000 %", 1000, {{d("31-12-2020"), -20000}}, std::nullopt, 0},
    };
    for (const CasoRicavato &k : casi) {
        SCOPED_TRACE(k.nome);
        DatiTassoRicavato dati;
        dati.capitaleEuro = k.capitale;
        dati.dataInizio = d("01-01-2020");
        dati.movimenti = k.movimenti;
        const auto esito = CalcolaTassoRicavato(dati);
        ASSERT_EQ(bool(esito), bool(k.tasso));
        if (!esito)
            continue;
        EXPECT_EQ(esito->tasso.units(), *k.tasso) << esito->tasso.toString().toStdString();
        EXPECT_EQ(esito->residuo, num::Currency::fromDouble(k.residuo));
    }
}

TEST(TassoRicavato, InputFromTheCase)
{
    // A Lire capital of 1,936,270 is 1,000 Euro; movements are taken in date order, however the
    // grid held them, and generated rows are not movements.
    Scal movimenti = {movimento("31-12-2020", -600, 1.0f), movimento("30-06-2020", -500, 1.0f),
                      generata("31-03-2020", "cambio tasso usura")};
    const DatiTassoRicavato dati = DatiTassoRicavatoDaMovimenti(1936270, true, d("01-01-2020"), false, 365, movimenti);
    EXPECT_EQ(dati.capitaleEuro, 1000);
    ASSERT_EQ(dati.movimenti.size(), 2u);
    const auto esito = CalcolaTassoRicavato(dati);
    ASSERT_TRUE(esito);
    // 1,000 for 181 days, then what is left for 184 days, must exceed what 1,100 repays: the first
    // rate of the grid where it does.
    auto residuo = [](double r) {
        const double I1 = r / 100 * 1000 / 365 * 181;
        double B = 1000, E = B + I1 - 500;
        double A = B > E ? E : B, D = E - A;
        const double I2 = r / 100 * A / 365 * 184;
        E = D + A + I2 - 600;
        return A > E ? E : A;
    };
    const double r = esito->tasso.toDouble();
    EXPECT_GT(residuo(r), 0);
    EXPECT_LE(residuo(r - 0.0001), 0);
}

// The usury manual's examples, as the wizard makes them (first day productive, as proposed):
// 10,000 lent on 01-01-2025 earn 1,000 at 10 % up to 31-12-2025 (365 days), so 11,000 repays
// exactly at 10 % and the rate found is 10.0001; 12,000 is 20.0001. From 31-12-2024 the same
// 11,000 runs 366 days: 1,000 x 365 / 366 / 100 = 9.97268 %, so 9.9727.
TEST(TassoRicavato, TheUsuryManualsExamples)
{
    const struct
    {
        const char *inizio;
        double pagamento;
        std::int64_t tasso;
    } casi[] = {{"01-01-2025", 11000, 100001}, {"01-01-2025", 12000, 200001}, {"31-12-2024", 11000, 99727}};
    for (const auto &k : casi) {
        SCOPED_TRACE(k.inizio);
        DatiTassoRicavato dati;
        dati.capitaleEuro = 10000;
        dati.dataInizio = d(k.inizio);
        dati.bPrimoGiornoProduttivo = true;
        dati.movimenti = {{d("31-12-2025"), -k.pagamento}};
        const auto esito = CalcolaTassoRicavato(dati);
        ASSERT_TRUE(esito);
        EXPECT_EQ(esito->tasso.units(), k.tasso) << esito->tasso.toString().toStdString();
    }
}

TEST(TassoRicavato, ManyMovements)
{
    // More movements than a fixed list of 999 would hold: 2,000 monthly instalments.
    DatiTassoRicavato dati;
    dati.capitaleEuro = 100000;
    dati.dataInizio = d("01-01-2000");
    for (int i = 1; i <= 2000; ++i)
        dati.movimenti.push_back({dati.dataInizio.addDays(i * 7), -60});
    const auto esito = CalcolaTassoRicavato(dati);
    ASSERT_TRUE(esito);
    EXPECT_GT(esito->tasso, num::Currency{});
}

// The search by halving against the search step by step, on random loans: instalments that end
// near, below and above the capital's interest, new sums, a start after some movements (a period
// that runs backwards), capitals that go negative, both year bases. Each must give the same
// rate and the same residual, or nothing for both.
TEST(TassoRicavato, HalvingFindsTheRateOfTheStepByStepSearch)
{
    std::mt19937 gen(20261227);
    auto intero = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen); };
    auto reale = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(gen); };
    int trovati = 0, nessuno = 0;
    for (int caso = 0; caso < 1500; ++caso) {
        DatiTassoRicavato dati;
        dati.capitaleEuro = num::roundHalfEven(reale(-500, 200000), intero(0, 1) ? 2 : 5);
        dati.dataInizio = QDate(1990, 1, 1).addDays(intero(0, 8000));
        dati.bPrimoGiornoProduttivo = intero(0, 1);
        dati.GiorniInAnno = intero(0, 1) ? 360 : 365;
        const int n = intero(1, 40);
        const int passo = intero(1, 120);
        // An instalment around what the capital's interest at a random rate would ask.
        const double tasso = reale(0.01, 40);
        const double rata = std::max(1.0, dati.capitaleEuro) * (tasso / 100 * passo / 365 + reale(0, 1.5) / n);
        QDate data = dati.dataInizio.addDays(intero(0, 3) == 0 ? -intero(1, 60) : intero(0, 30));
        for (int i = 0; i < n; ++i) {
            const int tipo = intero(0, 9);
            const double importo = tipo == 0 ? num::roundHalfEven(reale(1, 50000), 2)   // a new sum
                                 : tipo == 1 ? 0.0
                                             : -num::roundHalfEven(rata * reale(0.5, 1.5), 2);
            dati.movimenti.push_back({data, importo});
            data = data.addDays(intero(0, 2 * passo));
        }
        SCOPED_TRACE("case " + std::to_string(caso));
        const auto veloce = CalcolaTassoRicavato(dati);
        const auto passi = CalcolaTassoRicavatoPassoPasso(dati);
        ASSERT_EQ(veloce.has_value(), passi.has_value());
        if (veloce) {
            EXPECT_EQ(veloce->tasso.units(), passi->tasso.units());
            EXPECT_EQ(veloce->residuo.units(), passi->residuo.units());
            ++trovati;
        } else {
            ++nessuno;
        }
    }
    // Both outcomes were met.
    EXPECT_GT(trovati, 300);
    EXPECT_GT(nessuno, 0);

    // A long loan whose rate lies just below a whole step (3,9777 %).
    DatiTassoRicavato lungo;
    lungo.capitaleEuro = 100000;
    lungo.dataInizio = d("01-01-1985");
    for (int i = 1; i <= 2000; ++i)
        lungo.movimenti.push_back({lungo.dataInizio.addDays(i * 7), -97.5});
    const auto veloce = CalcolaTassoRicavato(lungo);
    ASSERT_TRUE(veloce);
    EXPECT_EQ(veloce->tasso.units(), 39777);
    EXPECT_EQ(veloce, CalcolaTassoRicavatoPassoPasso(lungo));
}

// The residual of the last search belongs to the open case: a new or opened case starts from 0,
// the check of the legal data keeps it with the case's implied rate.
TEST(TassoRicavato, ResidualBelongsToTheOpenCase)
{
    PraticaAperta pratica;
    pratica.curResiduoTassoRicavato = num::Currency::fromWhole(12);
    AzzeraVariabiliPratica(pratica, true, true);
    EXPECT_EQ(pratica.curResiduoTassoRicavato, num::Currency::fromWhole(12));
    AzzeraVariabiliPratica(pratica, false, true);
    EXPECT_EQ(pratica.curResiduoTassoRicavato, num::Currency{});
}

// Why no rate was found: the capital the payments leave with no interest, to cents, or no rate
// up to 1000 %.
TEST(TassoRicavato, WhyNoRate)
{
    DatiTassoRicavato dati;
    dati.capitaleEuro = 5000;
    dati.dataInizio = d("01-01-2020");
    dati.movimenti = {{d("30-06-2020"), -2700}};
    EXPECT_EQ(CapitaleNonRimborsato(dati), num::Currency::fromWhole(2300));
    EXPECT_EQ(MessaggioTassoNonRicavato(dati),
              QStringLiteral("Non è stato possibile ricavare il tasso annuo applicato: i pagamenti non rimborsano "
                             "neppure il capitale (anche senza interessi restano da restituire 2.300,00 Euro).\r"
                             "Il tasso convenzionale della pratica non è stato modificato."));
    // A Lire capital of 10,000,000 with 8,000,000 repaid: 2,000,000 L are 1,032.91 Euro.
    const Scal lire = {movimento("30-06-2001", -4131.65519, 1.0f)};
    const DatiTassoRicavato inLire = DatiTassoRicavatoDaMovimenti(10000000, true, d("01-01-1999"), false, 365, lire);
    EXPECT_EQ(CapitaleNonRimborsato(inLire), num::Currency::fromUnits(10329100));
    EXPECT_FALSE(CalcolaTassoRicavato(inLire));

    dati.movimenti = {{d("31-12-2020"), -100000}};
    EXPECT_FALSE(CapitaleNonRimborsato(dati));
    EXPECT_FALSE(CalcolaTassoRicavato(dati));
    EXPECT_EQ(MessaggioTassoNonRicavato(dati),
              QStringLiteral("Non è stato possibile ricavare il tasso annuo applicato: a nessun tasso fino al 1000% "
                             "le somme restituite lasciano un capitale da restituire.\r"
                             "Il tasso convenzionale della pratica non è stato modificato."));
}

TEST(TassoRicavato, Texts)
{
    EXPECT_TRUE(MessaggioTassoRicavato(num::Currency::fromUnits(100001))
                    .startsWith(QStringLiteral("Velsor ha calcolato e ricavato che il tasso annuo applicato è pari al 10,0001%.\r")));
    EXPECT_TRUE(MessaggioTassoRicavato(num::Currency::fromWhole(7))
                    .endsWith(QStringLiteral("l'applicazione del tasso ricavato dal programma.")));
    EXPECT_EQ(EtichettaTassoRicavato(num::Currency::fromWhole(7)), QStringLiteral("Tasso annuo\n\"ricavato\"\n7,0000%"));
}

} // namespace
