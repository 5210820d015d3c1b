#include "Fixture.h"

#include "schedules/ScalaTassiCreditore.h"
#include "schedules/ScalaTassiDebitore.h"

#include "ledger/Riferimenti.h"

#include <gtest/gtest.h>

using namespace schedules;
using ledger::TabellaTassi;
using schedtest::d;
using schedtest::tasso;

namespace {

const QString kChiave = QStringLiteral("000001220240001");

ledger::DatiRiferimento tabelle()
{
    ledger::DatiRiferimento::Contenuto c;
    auto tab = [&](TabellaTassi t) -> std::vector<ledger::RigaTasso> & { return c.tassi[static_cast<size_t>(t)]; };
    tab(TabellaTassi::Tas_Lega) = {tasso("01-01-2008", 3.0f, "T", "UTENTE")};
    tab(TabellaTassi::Tas_Uffi) = {tasso("01-03-2008", 3.5f, "TUR"), tasso("01-06-2008", 2.0f, "TUR"),
                                   schedtest::senzaValore("01-09-2008", "TUR vuoto"), tasso("01-11-2008", 0.0f, "TUR")};
    tab(TabellaTassi::Tas_Mora) = {tasso("01-01-2005", 2.5f, "BCE")};
    tab(TabellaTassi::Tas_Prim) = {tasso("01-06-2004", 2.5f, "Prime")};
    c.rendimentoBOT = {schedtest::rendimento("01-07-2003", 2.4, 2.1)};
    c.scaglioni = {schedtest::scaglione(1, kChiave, "01-01-2005", "30-06-2005", 9.0, true),
                   schedtest::scaglione(2, kChiave, "01-01-2005", "30-06-2005", 8.0, true),
                   schedtest::scaglione(3, kChiave, "01-07-2005", "31-12-2005", 7.0, true),
                   schedtest::scaglione(4, kChiave, "01-03-2005", "31-12-2005", 4.0, false)};
    return ledger::DatiRiferimento(std::move(c));
}

ParametriGenerazione debitore(const char *inizio = "15-01-2008", const char *fine = "31-12-2008")
{
    ParametriGenerazione p = schedtest::caso(inizio, fine);
    p.finestra.bTassoDebitore = true;
    p.finestra.curTassoConvenzionale_Deb = num::Currency::fromWhole(6);
    return p;
}

struct Atteso
{
    const char *data;
    const char *causale;
    float tasso;
};

void confronta(const ledger::Scal &scal, const std::vector<Atteso> &attese, const char *nome)
{
    ledger::Scal righe;
    for (const ledger::RigaScalare &r : schedtest::inOrdine(scal))
        if (r.TassoDebitore)
            righe.push_back(r);
    ASSERT_EQ(righe.size(), attese.size()) << nome;
    for (size_t i = 0; i < attese.size(); ++i) {
        EXPECT_EQ(ledger::TestoData(righe[i].Data), QString::fromLatin1(attese[i].data)) << nome << " row " << i;
        EXPECT_EQ(righe[i].Causale.value_or(QString()), QString::fromUtf8(attese[i].causale)) << nome << " row " << i;
        EXPECT_EQ(righe[i].Tasso_Deb.value_or(-1.0f), attese[i].tasso) << nome << " row " << i;
    }
}

TEST(ScalaTassiDebitore, CopiaEPassaggi)
{
    const ledger::DatiRiferimento ref = tabelle();
    struct Caso { const char *nome; ParametriGenerazione p; std::vector<Atteso> attese; };
    std::vector<Caso> casi;
    {
        // One day back, " debitore dal ", the table row's key; the legal rate takes the points
        // with no minimum and keeps the copied text.
        ParametriGenerazione p = debitore();
        p.finestra.debitore.bInteresseLegale = true;
        p.finestra.debitore.bTas_Mora = true; // the legal rate is tested first
        p.finestra.sngPunti_Deb = -1.0f;
        p.sngTassoMinimo_Deb = 5.0f;
        casi.push_back({"legale", p, {{"31-12-2007", "T debitore dal 01-01-2008", 2.0f}}});
    }
    {
        // Table rate 3.5 + 1 point: 4.5 quoting 3,5; 2 - 3 with no minimum: 0 with the minimum
        // text; a row with no rate carries the rate before it, already held at the minimum; a
        // rate of 0 % is a change like any other: 0 + 1 = 1, 0 - 3 held at the minimum.
        ParametriGenerazione p = debitore();
        p.finestra.debitore.bTas_Uffi = true;
        p.finestra.sngPunti_Deb = 1.0f;
        casi.push_back({"T.U.R. + 1",
                        p,
                        {{"29-02-2008", "decorre nuovo T.U.R. debitore: 3,5%", 4.5f},
                         {"31-05-2008", "decorre nuovo T.U.R. debitore: 2%", 3.0f},
                         {"31-08-2008", "TUR vuoto debitore dal 01-09-2008", 3.0f},
                         {"31-10-2008", "decorre nuovo T.U.R. debitore: 0%", 1.0f}}});
        p.finestra.sngPunti_Deb = -3.0f;
        casi.push_back({"T.U.R. - 3, nessun minimo",
                        p,
                        {{"29-02-2008", "decorre nuovo T.U.R. debitore: 3,5%", 0.5f},
                         {"31-05-2008", "decorre tasso debitore minimo (e non 2%)", 0.0f},
                         {"31-08-2008", "TUR vuoto debitore dal 01-09-2008", 0.0f},
                         {"31-10-2008", "decorre tasso debitore minimo (e non 0%)", 0.0f}}});
        // Exactly at the minimum: the normal text.
        p.finestra.sngPunti_Deb = 0.5f;
        p.sngTassoMinimo_Deb = 2.5f;
        casi.push_back({"T.U.R. uguale al minimo",
                        p,
                        {{"29-02-2008", "decorre nuovo T.U.R. debitore: 3,5%", 4.0f},
                         {"31-05-2008", "decorre nuovo T.U.R. debitore: 2%", 2.5f},
                         {"31-08-2008", "TUR vuoto debitore dal 01-09-2008", 2.5f},
                         {"31-10-2008", "decorre tasso debitore minimo (e non 0%)", 2.5f}}});
    }
    {
        ParametriGenerazione p = debitore();
        p.finestra.debitore.bTas_Mora = true;
        p.intTassoSpeciale_Deb = 0;
        p.finestra.sngPunti_Deb = 4.0f; // ignored by the late-payment rate
        p.sngTassoMinimo_Deb = 20.0f;
        casi.push_back({"mora + 7", p, {{"31-12-2004", "decorre nuovo tasso mora (D.Lgs. 231/02) debitore aumentato di 7 punti: 9,5%", 9.5f}}});
        // The entries for transactions from 01-01-2013.
        p.intTassoSpeciale_Deb = 17;
        casi.push_back({"mora + 8", p, {{"31-12-2004", "decorre nuovo tasso mora (D.Lgs. 231/02) debitore aumentato di 8 punti: 10,5%", 10.5f}}});
        p.intTassoSpeciale_Deb = 18;
        casi.push_back({"mora + 10", p, {{"31-12-2004", "decorre nuovo tasso mora (D.Lgs. 231/02) debitore aumentato di 10 punti: 12,5%", 12.5f}}});
    }
    {
        // The debtor's own gross/net choice, whatever the creditor took.
        ParametriGenerazione p = debitore();
        p.finestra.debitore.bTas_Rendimento_BOT = true;
        p.intTassoSpeciale_Deb = 4;
        p.finestra.creditore.bInteresseLegale = true;
        p.finestra.intTassoSpeciale = 3;
        casi.push_back({"BOT netto", p, {{"30-06-2003", "decorre nuovo tasso RENDIMENTO BOT debitore (al netto imposte): 2,1%", 2.1f}}});
        p.intTassoSpeciale_Deb = 3;
        casi.push_back({"BOT lordo", p, {{"30-06-2003", "decorre nuovo tasso RENDIMENTO BOT debitore (al lordo): 2,4%", 2.4f}}});
    }
    for (const Caso &c : casi) {
        ledger::Scal scal;
        InserisciTassiDebitore(scal, ref, c.p);
        confronta(scal, c.attese, c.nome);
        for (const ledger::RigaScalare &r : scal) {
            EXPECT_TRUE(r.TassoAuto && r.TassoDebitore) << c.nome;
            EXPECT_FALSE(r.Tasso) << c.nome;
        }
    }
}

TEST(ScalaTassiDebitore, TestoDellaCopiaDeiRendimenti)
{
    ParametriGenerazione p = debitore();
    p.finestra.debitore.bTas_Rendimento_BOT = true;
    p.intTassoSpeciale_Deb = 4;
    // A yield with no value is no change: the pass leaves the copy's text and carries the rate
    // before it. A yield of 0 % is a change to 0.
    ledger::DatiRiferimento::Contenuto c;
    ledger::RigaRendimento vuoto = schedtest::rendimento("01-08-2003", 0.0, 0.0);
    vuoto.bLordoSenzaValore = vuoto.bNettoSenzaValore = true;
    c.rendimentoBOT = {schedtest::rendimento("01-07-2003", 2.4, 2.1), vuoto, schedtest::rendimento("01-09-2003", 2.4, 0.0)};
    ledger::Scal scal;
    InserisciTassiDebitore(scal, ledger::DatiRiferimento(std::move(c)), p);
    ASSERT_EQ(scal.size(), 3u);
    EXPECT_EQ(scal[1].Causale, QStringLiteral("Rendimento dei BOT al 0% dal 01-08-2003"));
    EXPECT_EQ(scal[1].Chiave, QStringLiteral("VELSOR"));
    EXPECT_EQ(scal[1].Tasso_Deb, 2.1f); // carried from the row before
    EXPECT_EQ(scal[2].Causale, QStringLiteral("decorre nuovo tasso RENDIMENTO BOT debitore (al netto imposte): 0%"));
    EXPECT_EQ(scal[2].Tasso_Deb, 0.0f);
}

TEST(ScalaTassiDebitore, ChiusuraPrimeRate)
{
    const ledger::DatiRiferimento ref = tabelle();
    ParametriGenerazione p = debitore("15-07-2004", "31-12-2004");
    p.finestra.debitore.bTas_Prim = true;
    ledger::Scal scal;
    InserisciTassiDebitore(scal, ref, p);
    EXPECT_EQ(scal.size(), 1u);
    p.finestra.txtDataFine = d("01-01-2005");
    scal.clear();
    InserisciTassiDebitore(scal, ref, p);
    confronta(scal,
              {{"31-05-2004", "decorre nuovo prime-rate debitore: 2,5%", 2.5f},
               {"31-12-2004", "Ultimo giorno di rilevazione del tasso Prime-Rate", 0.0f}},
              "prime");
}

// The debtor rows after the end row take its 0, not the last prime rate; rows of the other side
// are not touched.
TEST(ScalaTassiDebitore, ChiusuraPrimeRateNonPortaIlTassoNel2005)
{
    const ledger::DatiRiferimento ref = tabelle();
    ParametriGenerazione p = debitore("15-07-2004", "31-03-2005");
    p.finestra.debitore.bTas_Prim = true;
    ledger::RigaScalare prima = schedtest::movimento("10-12-2004", -100.0);
    prima.TassoDebitore = true;
    ledger::RigaScalare dopo = schedtest::movimento("15-02-2005", -100.0);
    dopo.TassoDebitore = true;
    ledger::RigaScalare creditore = schedtest::movimento("20-02-2005", -100.0);
    creditore.Tasso_Deb = 2.5f;
    ledger::Scal scal = {prima, dopo, creditore};
    InserisciTassiDebitore(scal, ref, p);
    confronta(scal,
              {{"31-05-2004", "decorre nuovo prime-rate debitore: 2,5%", 2.5f},
               {"10-12-2004", "pagamento", 2.5f},
               {"31-12-2004", "Ultimo giorno di rilevazione del tasso Prime-Rate", 0.0f},
               {"15-02-2005", "pagamento", 0.0f}},
              "fine prime-rate debitore");
    EXPECT_EQ(scal[2].Tasso_Deb, 2.5f);
}

TEST(ScalaTassiDebitore, SenzaTabella)
{
    const ledger::DatiRiferimento ref = tabelle();
    ledger::Scal base = {schedtest::movimento("10-03-2005", -100.0, 7.0f)};
    base.back().TassoDebitore = true;
    base.back().Tasso_Deb = 1.0f;

    // Tax refunds and the free rate: nothing changes, not even a carry.
    for (bool rimborsi : {true, false}) {
        ParametriGenerazione p = debitore("15-01-2005", "31-12-2005");
        p.finestra.bytTassoFisso_Deb = 2;
        p.finestra.debitore.bTas_Rimborsi = rimborsi;
        p.bTassoLibero_Deb = !rimborsi;
        ledger::Scal scal = base;
        InserisciTassiDebitore(scal, ref, p);
        EXPECT_EQ(scal, base) << rimborsi;
    }

    // Brackets: two start rows (two brackets share a start), the creditor's add none; the
    // rows carry from the conventional debtor rate and a later user row takes the rate in force.
    ParametriGenerazione p = debitore("15-01-2005", "31-12-2005");
    p.finestra.bytTassoFisso_Deb = 2;
    ledger::Scal scal = base;
    InserisciTassiDebitore(scal, ref, p);
    confronta(scal,
              {{"31-12-2004", "Decorrenza tasso debitore a scaglioni", 6.0f},
               {"10-03-2005", "pagamento", 6.0f},
               {"30-06-2005", "Decorrenza tasso debitore a scaglioni", 6.0f}},
              "scaglioni");

    // A fixed debtor rate: no bracket rows, only the final carry.
    p.finestra.bytTassoFisso_Deb = 1;
    scal = base;
    InserisciTassiDebitore(scal, ref, p);
    confronta(scal, {{"10-03-2005", "pagamento", 6.0f}}, "fisso");
}

// Only debtor rows are walked: creditor rows neither give nor take a debtor rate, and on one date
// a generated debtor row comes before a user's debtor row, which takes its new rate.
TEST(ScalaTassiDebitore, SoloRigheDebitore)
{
    const ledger::DatiRiferimento ref = tabelle();
    ParametriGenerazione p = debitore("15-01-2008", "31-12-2008");
    p.finestra.debitore.bTas_Euribor = true;
    ledger::Scal scal;
    ledger::RigaScalare eur = RigaGenerata(d("31-01-2008"), QStringLiteral("Decorre tasso Euribor debitore a 6 mesi dal 01-02-2008"));
    eur.Tasso_Deb = 4.25f;
    eur.TassoDebitore = true;
    scal.push_back(eur);
    ledger::RigaScalare cred = RigaGenerata(d("15-01-2008"), QStringLiteral("capitalizzazione al 15-01-2008"));
    cred.Tasso_Deb = 9.0f; // a creditor row with a stray debtor rate: not read
    scal.push_back(cred);
    ledger::RigaScalare utente = schedtest::movimento("31-01-2008", -50.0);
    utente.TassoDebitore = true;
    scal.push_back(utente);
    ledger::RigaScalare prima = schedtest::movimento("20-01-2008", -50.0);
    prima.TassoDebitore = true;
    scal.push_back(prima);
    InserisciTassiDebitore(scal, ref, p);
    confronta(scal,
              {{"20-01-2008", "pagamento", 6.0f},
               {"31-01-2008", "Decorre tasso Euribor debitore a 6 mesi dal 01-02-2008", 4.25f},
               {"31-01-2008", "pagamento", 4.25f}},
              "Euribor debitore");
    EXPECT_EQ(scal[1].Tasso_Deb, 9.0f);
}

} // namespace

// The debtor side on the late-payment rate of the 2013 law over the ECB reference rate at 0 %
// (2016-2022): the 0 rows are changes, at the points alone (0 + 8 = 8 %), each a day before its
// table date; a row with no value changes nothing.
TEST(ScalaTassiDebitore, MoraConRiferimentoZero)
{
    ledger::DatiRiferimento::Contenuto c;
    c.tassi[static_cast<size_t>(TabellaTassi::Tas_Mora)] = {tasso("01-01-2016", 0.5f, "BCE"), tasso("01-07-2016", 0.0f, "BCE"),
                                                              schedtest::senzaValore("01-01-2017", "BCE vuoto"),
                                                              tasso("01-01-2023", 2.5f, "BCE")};
    const ledger::DatiRiferimento ref(std::move(c));
    ParametriGenerazione p = debitore("20-04-2016", "15-09-2023");
    p.finestra.creditore.bInteresseLegale = true;
    p.finestra.debitore.bTas_Mora = true;
    p.intTassoSpeciale_Deb = ledger::kVoceMora8;
    ledger::Scal scal;
    InserisciTassiDebitore(scal, ref, p);
    confronta(scal,
              {{"31-12-2015", "decorre nuovo tasso mora (D.Lgs. 231/02) debitore aumentato di 8 punti: 8,5%", 8.5f},
               {"30-06-2016", "decorre nuovo tasso mora (D.Lgs. 231/02) debitore aumentato di 8 punti: 8%", 8.0f},
               {"31-12-2016", "BCE vuoto debitore dal 01-01-2017", 8.0f},
               {"31-12-2022", "decorre nuovo tasso mora (D.Lgs. 231/02) debitore aumentato di 8 punti: 10,5%", 10.5f}},
              "riferimento 0");
}
