#include "Fixture.h"

#include "case_form/MovimentiModel.h"
#include "case_form/TassiRighe.h"

#include <gtest/gtest.h>

using namespace case_form;
using namespace casetest;

namespace {

ledger::Scal ledgerDiProva()
{
    ledger::Scal s;
    s.push_back(rigaTasso("01-01-2000", 2.5f, true, 8.0f));
    // Two generated rows of one date in the wrong Causale order, then a user row of that date:
    // the user row is the last of the day.
    ledger::RigaScalare b = rigaTasso("01-01-2005", 3.0f);
    b.Causale = QStringLiteral("b variazione");
    ledger::RigaScalare a = rigaTasso("01-01-2005", 3.1f);
    a.Causale = QStringLiteral("A variazione");
    s.push_back(b);
    s.push_back(rigaTasso("01-01-2005", 3.25f, false, 9.0f));
    s.push_back(a);
    s.push_back(rigaTasso("01-07-2008", 4.0f, true, 0.0f));
    // A row without a rate never counts.
    ledger::RigaScalare vuota;
    vuota.Data = d("01-01-2009");
    s.push_back(vuota);
    return s;
}

TEST(TassoInVigore, Casi)
{
    const ledger::Scal scal = ledgerDiProva();
    ContestoGriglia k = contesto();
    k.creditore.curTassoConvenzionale = c(2);
    k.debitore.curTassoConvenzionale = c(7);
    struct Caso { const char *nome; LatoGriglia lato; const char *data; double atteso; };
    const Caso casi[] = {
        {"prima di ogni riga: il tasso convenzionale", LatoGriglia::Creditore, "31-12-1999", 2},
        {"il giorno della prima riga", LatoGriglia::Creditore, "01-01-2000", 2.5},
        {"tra due righe", LatoGriglia::Creditore, "31-12-2004", 2.5},
        {"lo stesso giorno: l'ultima riga del giorno", LatoGriglia::Creditore, "01-01-2005", 3.25},
        {"dopo l'ultima riga", LatoGriglia::Creditore, "01-01-2010", 4},
        {"debitore prima di ogni riga", LatoGriglia::Debitore, "31-12-1999", 7},
        {"debitore: solo le righe col suo tasso", LatoGriglia::Debitore, "01-01-2010", 9},
    };
    for (const Caso &x : casi)
        EXPECT_DOUBLE_EQ(TassoInVigore(scal, k, x.lato, d(x.data)), double(float(x.atteso))) << x.nome;

    // Without the user row, the generated rows of the day in Causale order without regard to case:
    // "A variazione" before "b variazione", although stored the other way round.
    ledger::Scal generate = scal;
    generate.erase(generate.begin() + 2);
    EXPECT_DOUBLE_EQ(TassoInVigore(generate, k, LatoGriglia::Creditore, d("01-01-2005")), double(3.0f));
}

TEST(TassoInVigore, LedgerVuotoEScaglioni)
{
    ContestoGriglia k = contesto();
    k.creditore.txtTassoConvenzionale = c(7.5);
    EXPECT_DOUBLE_EQ(TassoInVigore({}, k, LatoGriglia::Creditore, d("15-03-2005")), 7.5);
    k.creditore.txtTassoConvenzionale.reset();
    EXPECT_DOUBLE_EQ(TassoInVigore({}, k, LatoGriglia::Creditore, d("15-03-2005")), 0);
    k.creditore.bytTassoFisso = kTassiScaglioni;
    EXPECT_DOUBLE_EQ(TassoInVigore(ledgerDiProva(), k, LatoGriglia::Creditore, d("15-03-2005")), 0);
}

TEST(TassoBloccato, PerFormaEGenere)
{
    struct Caso { const char *nome; std::uint8_t forma; bool ledger::SceltaTassoLato::*genere; bool bloccato; };
    const Caso casi[] = {
        {"variabili, nessun genere", kTassiVariabili, nullptr, false},
        {"tasso fisso", kTassoFisso, nullptr, true},
        {"scaglioni", kTassiScaglioni, nullptr, true},
        {"legale", kTassiVariabili, &ledger::SceltaTassoLato::bInteresseLegale, true},
        {"mora", kTassiVariabili, &ledger::SceltaTassoLato::bTas_Mora, true},
        {"Euribor", kTassiVariabili, &ledger::SceltaTassoLato::bTas_Euribor, true},
        {"Rendistato resta aperto", kTassiVariabili, &ledger::SceltaTassoLato::bTas_Rendistato, false},
        {"rimborsi restano aperti", kTassiVariabili, &ledger::SceltaTassoLato::bTas_Rimborsi, false},
    };
    for (const Caso &x : casi) {
        ContestoGriglia k = contesto();
        k.debitore.bytTassoFisso = x.forma;
        if (x.genere)
            k.debitore.scelta.*x.genere = true;
        EXPECT_EQ(TassoBloccato(k, LatoGriglia::Debitore), x.bloccato) << x.nome;
        EXPECT_FALSE(TassoBloccato(k, LatoGriglia::Creditore)) << x.nome << ": the other side is its own";
    }
}

struct TassiGriglia : ::testing::Test
{
    MovimentiModel m;
    ContestoGriglia k = contesto();
    void prepara()
    {
        m.ImpostaContesto(k);
        m.ImpostaScal(ledgerDiProva());
        m.ScriviCapitaleOriginario();
        m.ImpostaNumeroRighe(4);
        m.ScriviData(2, QStringLiteral("01-01-2005"));
        m.ScriviData(3, QStringLiteral("15-03-2009"));
    }
};

TEST_F(TassiGriglia, CelleDellaRiga)
{
    k.creditore.curTassoConvenzionale = c(2);
    prepara();
    EXPECT_EQ(m.Riga(1).tassoCred, QStringLiteral("2,500")) << "row 1 at the start date";
    m.TassoCreditoreRiga(2);
    EXPECT_EQ(m.Riga(2).tassoCred, QStringLiteral("3,250"));
    EXPECT_TRUE(m.flags(m.index(1, kColTassoCred - 1)) & Qt::ItemIsEditable);
    m.TassoCreditoreRiga(4);
    EXPECT_TRUE(m.Riga(4).tassoCred.isEmpty()) << "a row without a date keeps its cell";
}

TEST_F(TassiGriglia, ScaglioniEQuattroDecimali)
{
    k.creditore.bytTassoFisso = kTassiScaglioni;
    k.bCalcoloTassoUsura = true;
    prepara();
    m.TassoCreditoreRiga(2);
    m.TassoDebitoreRiga(2);
    EXPECT_EQ(m.Riga(2).tassoCred, QStringLiteral("0,0000"));
    EXPECT_FALSE(m.flags(m.index(1, kColTassoCred - 1)) & Qt::ItemIsEditable);
    EXPECT_EQ(m.Riga(2).tassoDeb, QStringLiteral("9,000")) << "the debtor is still looked up";

    k.creditore.bytTassoFisso = kTassiVariabili;
    prepara();
    m.TassoCreditoreRiga(3);
    EXPECT_EQ(m.Riga(3).tassoCred, QStringLiteral("4,0000"));
    EXPECT_EQ(TestoTasso(k, LatoGriglia::Creditore, 5.5), QStringLiteral("5,5000"));
    EXPECT_EQ(TestoTasso(k, LatoGriglia::Debitore, 5.5), QStringLiteral("5,500"));
}

TEST_F(TassiGriglia, Aggiornamento)
{
    prepara();
    const RigaMovimento capitale = m.Riga(1);
    m.setCellValue(kColTassoCred, 2, QStringLiteral("99,000"));
    m.AggiornaTassiGriglia();
    EXPECT_EQ(m.Riga(1), capitale);
    EXPECT_EQ(m.Riga(2).tassoCred, QStringLiteral("3,250")) << "the user row of the date";
    EXPECT_EQ(m.Riga(3).tassoCred, QStringLiteral("4,000")) << "no user row on or after: the rate in force";
    EXPECT_EQ(m.Riga(2).tassoDeb, QStringLiteral("0,000")) << "no debtor rate";
    EXPECT_EQ(m.Riga(4), RigaMovimento{});

    k.bTassoDebitore = true;
    prepara();
    m.AggiornaTassiGriglia();
    EXPECT_EQ(m.Riga(2).tassoDeb, QStringLiteral("9,000"));

    // Every row of the ledger belongs to the debtor schedule: the typed conventional rate.
    k.creditore.txtTassoConvenzionale = c(6);
    prepara();
    ledger::Scal soloDebitore = {rigaTasso("01-01-2000", 5.0f, true, 5.0f, true)};
    m.ImpostaScal(soloDebitore);
    m.AggiornaTassiGriglia();
    EXPECT_EQ(m.Riga(2).tassoCred, QStringLiteral("6,000"));

    // The free rate: the user row of the same date only.
    k.creditore.bTassoLibero = true;
    prepara();
    m.AggiornaTassiGriglia();
    EXPECT_EQ(m.Riga(2).tassoCred, QStringLiteral("3,250"));
    EXPECT_EQ(m.Riga(3).tassoCred, QStringLiteral("4,000"));
}

// A table's 0 % is a rate: the generated row of the ECB reference rate at 0 (16-03-2016) is the
// rate in force after it, on either side, not the 0,05 % before it; a user row's 0 where no rate
// applies is none. A locked side reads the program's rows only: a user row keeps the rate typed
// under the case's earlier rate kind (ECB + 1) and the refresh writes the new kind's (late
// payment + 8), as it writes the rate of a changed date.
TEST_F(TassiGriglia, ZeroPerCentoELatoBloccato)
{
    ledger::Scal scal = {rigaTasso("09-09-2014", 0.05f), rigaTasso("15-03-2016", 0.0f),
                         rigaTasso("09-09-2014", 0.05f, true, 1.05f, true), rigaTasso("15-03-2016", 0.0f, true, 1.0f, true),
                         rigaTasso("01-06-2016", 0.0f, false, 0.0f)};
    k.bTassoDebitore = true;
    EXPECT_DOUBLE_EQ(TassoInVigore(scal, k, LatoGriglia::Creditore, d("01-01-2021")), 0.0);
    EXPECT_DOUBLE_EQ(TassoInVigore(scal, k, LatoGriglia::Debitore, d("01-01-2021")), double(1.0f));

    // Late payment + 8 on the debtor side: its generated rows, and the payment of 01-01-2021
    // written under ECB + 1 with 1,05 %.
    k.debitore.scelta.bTas_Mora = true;
    k.datDataFine = d("31-12-2021");
    ledger::Scal mora = {rigaTasso("31-12-2020", 0.0f, true, 8.0f, true), rigaTasso("30-06-2021", 0.0f, true, 8.0f, true)};
    ledger::RigaScalare pagamento = rigaTasso("01-01-2021", 2.0f, false, 1.05f);
    pagamento.Causale = QStringLiteral("pagamento");
    mora.push_back(pagamento);
    EXPECT_DOUBLE_EQ(TassoInVigore(mora, k, LatoGriglia::Debitore, d("01-01-2021")), 8.0);
    m.ImpostaContesto(k);
    m.ImpostaScal(mora);
    m.ScriviCapitaleOriginario();
    m.ImpostaNumeroRighe(3);
    m.ScriviData(2, QStringLiteral("01-01-2021"));
    m.setCellValue(kColTassoDeb, 2, QStringLiteral("1,050"));
    m.AggiornaTassiGriglia();
    EXPECT_EQ(m.Riga(2).tassoDeb, QStringLiteral("8,000"));
    EXPECT_FALSE(m.flags(m.index(1, kColTassoDeb - 1)) & Qt::ItemIsEditable);
}

} // namespace
