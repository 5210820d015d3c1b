/*
 * Pins which rate the reference tables give on a day for one side's choice of rate type. The flag
 * set in SceltaTassoLato picks the table, lstTasso picks gross or net for the yields, and the
 * frequency rule picks which Euribor fixings of the month count. The call can change the struct it
 * is given, so the tests check its legal-rate flag afterwards as well as the rate returned.
 */
#include "Fixture.h"
#include "ledger/Errori.h"
#include "ledger/Riferimenti.h"

#include <gtest/gtest.h>

using namespace ledger;
using ledgertest::d;
using ledgertest::euribor;

namespace {

DatiRiferimento riferimenti()
{
    DatiRiferimento::Contenuto c;
    auto &lega = c.tassi[static_cast<size_t>(TabellaTassi::Tas_Lega)];
    lega = {{d("01-01-2004"), 2.5f, "VELSOR", ""}, {d("01-01-2008"), 3.0f, "VELSOR", ""},
            {d("01-01-2010"), 1.0f, "UTENTE", ""}};
    c.tassi[static_cast<size_t>(TabellaTassi::Tas_Mora)] = {{d("01-07-2005"), 2.05f, "VELSOR", ""}};
    c.rendimentoBOT = {{d("01-03-2005"), 2.2, 1.925, "VELSOR"}};
    c.rendistato = {{d("01-03-2005"), 3.3, 2.8875, "VELSOR"}};
    // The fixing of 02-03 is stored last, out of date order, so the expected results cannot rest
    // on row position. The other series stay empty: a choice left at its default has to read this
    // one.
    c.euribor[0] = {euribor("01-03-2005", 2.1f), euribor("15-03-2005", 2.15f), euribor("31-03-2005", 2.2f),
                    euribor("02-03-2005", 2.3f)};
    return DatiRiferimento(std::move(c));
}

TEST(TassoCreditoreAllaData, RigaInVigore)
{
    const DatiRiferimento ref = riferimenti();
    SceltaTassoLato s;
    s.bInteresseLegale = true;
    struct Caso { const char *nome; const char *data; float atteso; };
    // A day before the first row takes that row's rate, 2.5, and not 0; 0 is what a table without
    // rows gives.
    const Caso casi[] = {
        {"prima della prima riga: la prima", "15-06-2000", 2.5f},
        {"dopo l'ultima: l'ultima", "15-06-2020", 1.0f},
        {"uguale a una data", "01-01-2008", 3.0f},
        {"il giorno prima", "31-12-2007", 2.5f},
    };
    for (const Caso &c : casi) {
        EXPECT_EQ(TassoCreditoreAllaData(ref, s, d(c.data)), c.atteso) << c.nome;
        EXPECT_TRUE(s.bInteresseLegale);
    }
}

// The wizard's line on the ECB reference rate: a 0 % row is the rate in force; a row with no value
// is no change, the row before it stands.
TEST(TassoCreditoreAllaData, ZeroPerCentoERigaSenzaValore)
{
    DatiRiferimento::Contenuto c;
    RigaTasso vuota{d("01-01-2023"), 0.0f, "UTENTE", ""};
    // The row carries 0.0 just like the real 0 % row of 16-03-2016, and this flag is what tells
    // them apart: 01-06-2023 goes back to the 0.5 of 27-07-2022.
    vuota.bSenzaValore = true;
    c.tassi[static_cast<size_t>(TabellaTassi::Tas_Uffi)] = {{d("10-09-2014"), 0.05f, "VELSOR", ""},
                                                              {d("16-03-2016"), 0.0f, "VELSOR", ""},
                                                              {d("27-07-2022"), 0.5f, "VELSOR", ""}, vuota};
    const DatiRiferimento ref(std::move(c));
    SceltaTassoLato s;
    s.bTas_Uffi = true;
    EXPECT_EQ(TassoCreditoreAllaData(ref, s, d("01-01-2020")), 0.0f);
    EXPECT_EQ(TassoCreditoreAllaData(ref, s, d("01-06-2023")), 0.5f);
    EXPECT_EQ(TassoCreditoreAllaData(ref, s, d("27-07-2022")), 0.5f);
    EXPECT_EQ(TassoCreditoreAllaData(ref, s, d("01-01-2015")), 0.05f);
}

TEST(TassoCreditoreAllaData, NessunTipoSceltoLeggeIlLegale)
{
    const DatiRiferimento ref = riferimenti();
    SceltaTassoLato s;
    // The legal table's row of 01-01-2008 answers, and the flag is on in the caller's struct on
    // return. The throw below therefore happens with a type already chosen: it is the date that is
    // refused.
    EXPECT_EQ(TassoCreditoreAllaData(ref, s, d("15-06-2008")), 3.0f);
    EXPECT_TRUE(s.bInteresseLegale);
    // An empty start date is no date to read a rate at.
    EXPECT_THROW(TassoCreditoreAllaData(ref, s, QDate()), ErroreMotore);
}

TEST(TassoCreditoreAllaData, TipiSpeciali)
{
    const DatiRiferimento ref = riferimenti();
    SceltaTassoLato mora;
    mora.bTas_Mora = true;
    mora.bInteresseLegale = false;
    mora.lstTasso = 1; // late-payment + 9 points: the base rate all the same
    EXPECT_EQ(TassoCreditoreAllaData(ref, mora, d("15-09-2005")), 2.05f);
    EXPECT_FALSE(mora.bInteresseLegale);
    mora.lstTasso = 0; // + 7 points: the same base rate
    EXPECT_EQ(TassoCreditoreAllaData(ref, mora, d("15-09-2005")), 2.05f);

    struct Caso { const char *nome; bool bot; int voce; float atteso; };
    // The yield rows are dated the first of the month, so 15-03 reads the row of 01-03; gross and
    // net are two values stored in that row.
    const Caso casi[] = {
        {"BOT voce 3: lordo", true, 3, 2.2f}, {"BOT voce 4: netto", true, 4, 1.925f},
        {"Rendistato voce 5: lordo", false, 5, 3.3f}, {"Rendistato voce 6: netto", false, 6, 2.8875f},
    };
    for (const Caso &c : casi) {
        SceltaTassoLato s;
        (c.bot ? s.bTas_Rendimento_BOT : s.bTas_Rendistato) = true;
        s.lstTasso = c.voce;
        EXPECT_EQ(TassoCreditoreAllaData(ref, s, d("15-03-2005")), c.atteso) << c.nome;
    }
    // No rows were loaded for this table: the result is 0, not an exception as for an empty date.
    SceltaTassoLato vuota;
    vuota.bTas_Fondiario = true;
    EXPECT_EQ(TassoCreditoreAllaData(ref, vuota, d("15-03-2005")), 0.0f);
}

// 15-03-2005: first-day rule reads 01-03, last-day rule 31-03, quarterly the date itself, the
// mean the real fixings of March (2.1, 2.3, 2.15, 2.2 -> 2.1875 -> 2.188 half to even on 2.1875).
TEST(TassoDebitoreAllaData, Euribor)
{
    const DatiRiferimento ref = riferimenti();
    struct Caso { const char *nome; const QString &regola; float atteso; };
    // All four rules are asked for the same day and expect different values, so one rule taken for
    // another would show.
    const Caso casi[] = {
        {"primo giorno", kFrequenzaPrimoGiorno, 2.1f},
        {"ultimo giorno del mese stesso", kFrequenzaUltimoGiorno, 2.2f},
        {"trimestrale: la data stessa", kFrequenzaTrimestrale, 2.15f},
        {"media mensile", kFrequenzaMediaMensile, 2.188f},
    };
    for (const Caso &c : casi) {
        SceltaTassoLato s;
        s.bTas_Euribor = true;
        s.euribor.strFrequenza = c.regola;
        EXPECT_EQ(TassoDebitoreAllaData(ref, s, d("15-03-2005")), c.atteso) << c.nome;
        EXPECT_FALSE(s.bInteresseLegale);
    }
    SceltaTassoLato s;
    s.bTas_Euribor = true;
    // The last character is the letter O, not a zero: an unknown value must raise ErroreMotore
    // rather than fall back to some series.
    s.euribor.strGiorni = QStringLiteral("36O");
    EXPECT_THROW(TassoDebitoreAllaData(ref, s, d("15-03-2005")), ErroreMotore);
}

} // namespace
