#include "Fixture.h"

#include "schedules/ScalaTassiCreditore.h"

#include "ledger/Conteggio.h"

#include <gtest/gtest.h>

using namespace schedules;
using ledger::TabellaTassi;
using schedtest::d;
using schedtest::tasso;

namespace {

ledger::DatiRiferimento tabelle()
{
    ledger::DatiRiferimento::Contenuto c;
    auto tab = [&](TabellaTassi t) -> std::vector<ledger::RigaTasso> & { return c.tassi[static_cast<size_t>(t)]; };
    tab(TabellaTassi::Tas_Prim) = {tasso("01-03-2004", 2.75f, "Prime"), tasso("01-09-2004", 0.5f, "Prime"),
                                   schedtest::senzaValore("01-11-2004", "Prime vuoto"), tasso("01-12-2004", 3.0f, "Prime", "UTENTE")};
    tab(TabellaTassi::Tas_Lega) = {tasso("01-01-2004", 2.5f, "Saggio legale"), tasso("01-01-2008", 3.0f, "Saggio legale")};
    tab(TabellaTassi::Tas_Mora) = {tasso("01-07-2004", 2.01f, "BCE"), tasso("01-01-2005", 2.5f, "BCE")};
    tab(TabellaTassi::Tas_Uffi) = {tasso("01-03-2004", 3.5f, "TUR")};
    c.rendimentoBOT = {schedtest::rendimento("01-07-2003", 2.4, 2.1)};
    c.rendistato = {schedtest::rendimento("01-07-2003", 3.4, 3.25)};
    const QString chiave = QStringLiteral("000001220240001");
    c.scaglioni = {schedtest::scaglione(3, chiave, "01-01-2005", "31-12-2005", 5.0),
                   schedtest::scaglione(1, chiave, "01-01-2005", "31-12-2005", 4.0),
                   schedtest::scaglione(2, chiave, "01-01-2006", "31-12-2006", 3.0),
                   schedtest::scaglione(4, chiave, "01-02-2005", "31-12-2005", 9.0, true),
                   schedtest::scaglione(5, QStringLiteral("000001320240001"), "01-03-2005", "31-12-2005", 9.0)};
    return ledger::DatiRiferimento(std::move(c));
}

struct Atteso
{
    const char *data;
    const char *causale;
    float tasso;
};

void confronta(const ledger::Scal &scal, const std::vector<Atteso> &attese, const char *nome)
{
    const ledger::Scal righe = schedtest::inOrdine(scal);
    ASSERT_EQ(righe.size(), attese.size()) << nome;
    for (size_t i = 0; i < attese.size(); ++i) {
        EXPECT_EQ(ledger::TestoData(righe[i].Data), QString::fromLatin1(attese[i].data)) << nome << " row " << i;
        EXPECT_EQ(righe[i].Causale.value_or(QString()), QString::fromUtf8(attese[i].causale)) << nome << " row " << i;
        EXPECT_EQ(righe[i].Tasso.value_or(-1.0f), attese[i].tasso) << nome << " row " << i;
    }
}

ParametriGenerazione prime(float punti, float minimo)
{
    ParametriGenerazione p = schedtest::caso("15-03-2004", "31-12-2004");
    p.finestra.bytTassoFisso = 0;
    p.finestra.creditore.bTas_Prim = true;
    p.finestra.sngPunti = punti;
    p.finestra.sngTassoMinimo = minimo;
    return p;
}

TEST(ScalaTassiCreditore, PuntiEMinimo)
{
    const ledger::DatiRiferimento ref = tabelle();
    struct Caso { const char *nome; ParametriGenerazione p; std::vector<Atteso> attese; };
    const std::vector<Caso> casi = {
        // A row with no rate is not a change: it carries the rate before it and keeps the copied
        // text. A user row on a change date comes after it and takes the new rate.
        {"prime + 1 punto, minimo 2", prime(1.0f, 2.0f),
         {{"29-02-2004", "decorre nuovo prime-rate: 2,75%", 3.75f},
          {"31-08-2004", "decorre tasso minimo (e non 0,5%)", 2.0f},
          {"31-10-2004", "Prime vuoto dal 01-11-2004", 2.0f},
          {"30-11-2004", "decorre nuovo prime-rate: 3%", 4.0f},
          {"30-11-2004", "pagamento", 4.0f}}},
        // Rate + points equal to the minimum is not below it.
        {"uguale al minimo", prime(0.5f, 1.0f),
         {{"29-02-2004", "decorre nuovo prime-rate: 2,75%", 3.25f},
          {"31-08-2004", "decorre nuovo prime-rate: 0,5%", 1.0f},
          {"31-10-2004", "Prime vuoto dal 01-11-2004", 1.0f},
          {"30-11-2004", "decorre nuovo prime-rate: 3%", 3.5f},
          {"30-11-2004", "pagamento", 3.5f}}},
        // Negative points with no minimum stop at 0 with the minimum text.
        {"punti negativi, nessun minimo", prime(-1.0f, 0.0f),
         {{"29-02-2004", "decorre nuovo prime-rate: 2,75%", 1.75f},
          {"31-08-2004", "decorre tasso minimo (e non 0,5%)", 0.0f},
          {"31-10-2004", "Prime vuoto dal 01-11-2004", 0.0f},
          {"30-11-2004", "decorre nuovo prime-rate: 3%", 2.0f},
          {"30-11-2004", "pagamento", 2.0f}}},
    };
    for (const Caso &c : casi) {
        ledger::Scal scal = {schedtest::movimento("30-11-2004", -100.0, 7.0f)};
        InserisciTassiCreditore(scal, ref, c.p);
        confronta(scal, c.attese, c.nome);
        for (const ledger::RigaScalare &r : scal)
            if (r.Causale != QStringLiteral("pagamento")) {
                EXPECT_TRUE(r.TassoAuto) << c.nome; // whatever the table row holds
                EXPECT_EQ(r.AnticipoE, 0.0) << c.nome;
            }
    }
}

TEST(ScalaTassiCreditore, DataDelCambio)
{
    const ledger::DatiRiferimento ref = tabelle();
    ParametriGenerazione p = prime(0.0f, 0.0f);
    p.pratica.DecorrenzaGiornoSuccessivoCambio = true;
    ledger::Scal scal;
    InserisciTassiCreditore(scal, ref, p);
    EXPECT_EQ(schedtest::date(scal).first(), QStringLiteral("01-03-2004")); // on the table date
    EXPECT_EQ(scal.back().Chiave, QStringLiteral("UTENTE"));

    // The legal rate always stands the day before, and takes points without a minimum.
    ParametriGenerazione legale = schedtest::caso("15-03-2004", "31-12-2008");
    legale.pratica.DecorrenzaGiornoSuccessivoCambio = true;
    legale.finestra.creditore.bInteresseLegale = true;
    legale.finestra.sngPunti = -3.0f;
    legale.finestra.sngTassoMinimo = 1.0f;
    scal.clear();
    InserisciTassiCreditore(scal, ref, legale);
    confronta(scal, {{"31-12-2003", "Saggio legale dal 01-01-2004", -0.5f}, {"31-12-2007", "Saggio legale dal 01-01-2008", 0.0f}},
              "legale");
}

TEST(ScalaTassiCreditore, MoraERendimenti)
{
    const ledger::DatiRiferimento ref = tabelle();
    ParametriGenerazione mora = schedtest::caso("15-07-2004", "31-12-2004");
    mora.finestra.creditore.bTas_Mora = true;
    mora.finestra.sngPunti = 5.0f; // not used by the late-payment rate
    mora.intTassoSpeciale_Deb = 1;
    struct Caso { const char *nome; int scelta; std::vector<Atteso> attese; };
    const Caso casi[] = {
        {"MORA7", 0,
         {{"30-06-2004", "decorre nuovo tasso mora (D.Lgs. 231/02) aumentato di 7 punti: 9,01%", 9.01f},
          {"31-12-2004", "decorre nuovo tasso mora (D.Lgs. 231/02) aumentato di 7 punti: 9,5%", 9.5f}}},
        {"MORA9", 1,
         {{"30-06-2004", "decorre nuovo tasso mora (D.Lgs. 231/02) aumentato di 9 punti: 11,01%", 11.01f},
          {"31-12-2004", "decorre nuovo tasso mora (D.Lgs. 231/02) aumentato di 9 punti: 11,5%", 11.5f}}},
        {"MORA8", 17,
         {{"30-06-2004", "decorre nuovo tasso mora (D.Lgs. 231/02) aumentato di 8 punti: 10,01%", 10.01f},
          {"31-12-2004", "decorre nuovo tasso mora (D.Lgs. 231/02) aumentato di 8 punti: 10,5%", 10.5f}}},
        {"MORA10", 18,
         {{"30-06-2004", "decorre nuovo tasso mora (D.Lgs. 231/02) aumentato di 10 punti: 12,01%", 12.01f},
          {"31-12-2004", "decorre nuovo tasso mora (D.Lgs. 231/02) aumentato di 10 punti: 12,5%", 12.5f}}},
        {"altra scelta: 0 punti", 16,
         {{"30-06-2004", "decorre nuovo tasso mora (D.Lgs. 231/02) aumentato di 0 punti: 2,01%", 2.01f},
          {"31-12-2004", "decorre nuovo tasso mora (D.Lgs. 231/02) aumentato di 0 punti: 2,5%", 2.5f}}},
    };
    for (const Caso &c : casi) {
        mora.finestra.intTassoSpeciale = c.scelta;
        ledger::Scal scal;
        InserisciTassiCreditore(scal, ref, mora);
        confronta(scal, c.attese, c.nome);
    }

    ParametriGenerazione bot = schedtest::caso("15-07-2003", "31-12-2004");
    bot.finestra.creditore.bTas_Rendimento_BOT = true;
    bot.finestra.intTassoSpeciale = 4;
    ledger::Scal scal;
    InserisciTassiCreditore(scal, ref, bot);
    confronta(scal, {{"30-06-2003", "decorre nuovo tasso RENDIMENTO BOT (al netto imposte): 2,1%", 2.1f}}, "BOT netto");
    EXPECT_EQ(scal[0].Chiave, QStringLiteral("VELSOR"));

    ParametriGenerazione rend = schedtest::caso("15-07-2003", "31-12-2004");
    rend.finestra.creditore.bTas_Rendistato = true;
    rend.finestra.intTassoSpeciale = 5;
    rend.pratica.DecorrenzaGiornoSuccessivoCambio = true;
    scal.clear();
    InserisciTassiCreditore(scal, ref, rend);
    confronta(scal, {{"01-07-2003", "decorre nuovo tasso RENDISTATO (al lordo): 3,4%", 3.4f}}, "Rendistato lordo");
}

// The prime-rate survey ended on 31-12-2004: a case running past it closes with a 0 row there.
TEST(ScalaTassiCreditore, FinePrimeRate)
{
    const ledger::DatiRiferimento ref = tabelle();
    ParametriGenerazione p = prime(0.0f, 0.0f);
    ledger::Scal scal;
    InserisciTassiCreditore(scal, ref, p);
    EXPECT_EQ(scal.size(), 4u); // final date 31-12-2004: no end row

    p.finestra.txtDataFine = d("01-01-2005");
    scal.clear();
    InserisciTassiCreditore(scal, ref, p);
    ASSERT_EQ(scal.size(), 5u);
    EXPECT_EQ(scal.back().Data, d("31-12-2004"));
    EXPECT_EQ(scal.back().Causale, kCausaleFinePrime);
    EXPECT_EQ(scal.back().Tasso, 0.0f);
    EXPECT_TRUE(scal.back().TassoAuto);
}

// The rows after the end row (a user row on that day comes after it, the first day without a
// prime rate counts from the 1st) take its 0, not the last prime rate; a row before keeps it.
TEST(ScalaTassiCreditore, FinePrimeRateNonPortaIlTassoNel2005)
{
    const ledger::DatiRiferimento ref = tabelle();
    ParametriGenerazione p = prime(1.0f, 0.0f);
    p.finestra.txtDataFine = d("31-03-2005");
    ledger::Scal scal = {schedtest::movimento("30-12-2004", -10.0), schedtest::movimento("31-12-2004", -10.0),
                         schedtest::movimento("15-02-2005", -10.0)};
    InserisciTassiCreditore(scal, ref, p);
    confronta(scal,
              {{"29-02-2004", "decorre nuovo prime-rate: 2,75%", 3.75f},
               {"31-08-2004", "decorre nuovo prime-rate: 0,5%", 1.5f},
               {"31-10-2004", "Prime vuoto dal 01-11-2004", 1.5f},
               {"30-11-2004", "decorre nuovo prime-rate: 3%", 4.0f},
               {"30-12-2004", "pagamento", 4.0f},
               {"31-12-2004", "Ultimo giorno di rilevazione del tasso Prime-Rate", 0.0f},
               {"31-12-2004", "pagamento", 0.0f},
               {"15-02-2005", "pagamento", 0.0f}},
              "fine prime-rate");
}

TEST(ScalaTassiCreditore, SenzaTabella)
{
    const ledger::DatiRiferimento ref = tabelle();
    // Free conventional rate: the ledger stays exactly as it was.
    ParametriGenerazione libero = schedtest::caso("15-03-2004", "31-12-2005");
    libero.finestra.bTassoLibero = true;
    ledger::Scal scal = {schedtest::movimento("30-11-2004", -100.0, 7.0f)};
    const ledger::Scal prima = scal;
    InserisciTassiCreditore(scal, ref, libero);
    EXPECT_EQ(scal, prima);
    // The tax-refund kind: rates come from the half-year builder.
    ParametriGenerazione rimborsi = libero;
    rimborsi.finestra.bTassoLibero = false;
    rimborsi.finestra.creditore.bTas_Rimborsi = true;
    InserisciTassiCreditore(scal, ref, rimborsi);
    EXPECT_EQ(scal, prima);

    // Brackets: one row per distinct start date of the case's creditor brackets, on the day
    // before it (the bracket's rate runs from its first day), then the carry from the
    // conventional rate.
    ParametriGenerazione scaglioni = schedtest::caso("15-03-2004", "31-12-2006");
    scaglioni.finestra.bytTassoFisso = 2;
    scaglioni.finestra.curTassoConvenzionale = num::Currency::fromDouble(4.5);
    scal.clear();
    InserisciTassiCreditore(scal, ref, scaglioni);
    confronta(scal,
              {{"31-12-2004", "Decorrenza tasso creditore a scaglioni", 4.5f},
               {"31-12-2005", "Decorrenza tasso creditore a scaglioni", 4.5f}},
              "scaglioni");
    EXPECT_EQ(scal[0].Chiave, QStringLiteral("VELSOR"));
    EXPECT_EQ(scal[0].TassoSoglia, 0.0);
    EXPECT_EQ(scal[0].ValutaOriginaria, QString());
    EXPECT_FALSE(scal[0].TassoDebitore);
}

// Euribor or a fixed rate: generated rows with their own rate keep it, every other row takes the
// rate in force, capitalisation rows included (left unrated they would pass 0 on).
TEST(ScalaTassiCreditore, RiportoFinale)
{
    const ledger::DatiRiferimento ref;
    ParametriGenerazione p = schedtest::caso("15-01-2005", "31-12-2005");
    p.finestra.creditore.bTas_Euribor = true;
    p.finestra.bytTassoFisso = 0;
    ledger::Scal scal;
    auto generata = [](const char *data, const char *causale, std::optional<float> t) {
        ledger::RigaScalare r = RigaGenerata(d(data), QString::fromUtf8(causale));
        r.Tasso = t;
        return r;
    };
    scal.push_back(generata("31-03-2005", "capitalizzazione al 31-03-2005", std::nullopt));
    scal.push_back(generata("30-06-2005", "capitalizzazione al 30-06-2005", std::nullopt));
    scal.push_back(generata("31-12-2004", "Decorre tasso Euribor a 6 mesi dal 01-01-2005", 2.2f));
    scal.push_back(generata("31-03-2005", "Decorre tasso Euribor a 6 mesi dal 01-04-2005", 2.4f));
    scal.push_back(schedtest::movimento("10-05-2005", -100.0, 9.0f));
    InserisciTassiCreditore(scal, ref, p);
    // The capitalisation rows are left empty for the completion (-1 here); the Euribor row of
    // 31-03-2005 comes before the other row of its day; the payment takes the rate in force.
    confronta(scal,
              {{"31-12-2004", "Decorre tasso Euribor a 6 mesi dal 01-01-2005", 2.2f},
               {"31-03-2005", "Decorre tasso Euribor a 6 mesi dal 01-04-2005", 2.4f},
               {"31-03-2005", "capitalizzazione al 31-03-2005", -1.0f},
               {"10-05-2005", "pagamento", 2.4f},
               {"30-06-2005", "capitalizzazione al 30-06-2005", -1.0f}},
              "Euribor");
    // The completion before the calculation gives the capitalisation of 31-03-2005 the rate that
    // counts from 01-04-2005, the one of its day's change.
    ledger::CompletaTassiScal(scal, p.finestra.curTassoConvenzionale, p.finestra.curTassoConvenzionale_Deb);
    // (Both rows of 31-03-2005 now bring a rate: they keep the order they were written in.)
    confronta(scal,
              {{"31-12-2004", "Decorre tasso Euribor a 6 mesi dal 01-01-2005", 2.2f},
               {"31-03-2005", "capitalizzazione al 31-03-2005", 2.4f},
               {"31-03-2005", "Decorre tasso Euribor a 6 mesi dal 01-04-2005", 2.4f},
               {"10-05-2005", "pagamento", 2.4f},
               {"30-06-2005", "capitalizzazione al 30-06-2005", 2.4f}},
              "Euribor completed");

    // A fixed rate runs on past the capitalisations: the first row takes the conventional rate,
    // the payment after an unrated capitalisation row still the rate in force, and the
    // completion rates the capitalisations.
    ParametriGenerazione fisso = schedtest::caso("15-01-2005", "31-12-2005");
    ledger::Scal conCap = {generata("31-03-2005", "capitalizzazione al 31-03-2005", std::nullopt),
                           schedtest::movimento("10-05-2005", -100.0, std::nullopt),
                           generata("30-06-2005", "capitalizzazione al 30-06-2005", std::nullopt)};
    InserisciTassiCreditore(conCap, ref, fisso);
    EXPECT_FALSE(conCap[0].Tasso);
    EXPECT_EQ(conCap[1].Tasso, 5.0f);
    EXPECT_FALSE(conCap[2].Tasso);
    ledger::CompletaTassiScal(conCap, fisso.finestra.curTassoConvenzionale, fisso.finestra.curTassoConvenzionale_Deb);
    for (const ledger::RigaScalare &r : conCap)
        EXPECT_EQ(r.Tasso, 5.0f) << r.Causale->toStdString();
}

} // namespace

// The late-payment table holds the ECB reference without the points, and the reference was 0
// from the second half of 2016 to the end of 2022: those half-years are 0 + 7 = 7 %, not the
// 7,5 % of the last half-year with a reference above 0 carried on.
TEST(ScalaTassiCreditore, MoraConRiferimentoZero)
{
    ledger::DatiRiferimento::Contenuto c;
    c.tassi[static_cast<size_t>(TabellaTassi::Tas_Mora)] = {
        tasso("01-01-2016", 0.5f, "BCE"), tasso("01-07-2016", 0.0f, "BCE"), tasso("01-01-2017", 0.0f, "BCE"),
        tasso("01-01-2023", 2.5f, "BCE")};
    const ledger::DatiRiferimento ref(std::move(c));
    ParametriGenerazione p = schedtest::caso("20-04-2016", "15-09-2023");
    p.finestra.creditore.bTas_Mora = true;
    p.finestra.intTassoSpeciale = 0;
    ledger::Scal scal;
    InserisciTassiCreditore(scal, ref, p);
    confronta(scal,
              {{"31-12-2015", "decorre nuovo tasso mora (D.Lgs. 231/02) aumentato di 7 punti: 7,5%", 7.5f},
               {"30-06-2016", "decorre nuovo tasso mora (D.Lgs. 231/02) aumentato di 7 punti: 7%", 7.0f},
               {"31-12-2016", "decorre nuovo tasso mora (D.Lgs. 231/02) aumentato di 7 punti: 7%", 7.0f},
               {"31-12-2022", "decorre nuovo tasso mora (D.Lgs. 231/02) aumentato di 7 punti: 9,5%", 9.5f}},
              "riferimento 0");
}
