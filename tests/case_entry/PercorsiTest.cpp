// Walks through the 35 legal-data panels with their real bodies: which panels a case is asked, and
// that the replay at the end of the legal data rebuilds exactly what the walk recorded.

#include "BancoPannelli.h"

#include "case_entry/Parametri.h"
#include "case_entry/TipoTasso.h"

#include <gtest/gtest.h>

using namespace case_entry;
using casetest::Banco;
using casetest::OpzioniBanco;
using casetest::opzione;
using casetest::Risposte;
using casetest::tassoFisso;
using casetest::voce;

namespace {

using Passo = std::function<void(ControlloreDatiGiuridici &)>;

Passo insieme(std::initializer_list<Passo> passi)
{
    std::vector<Passo> v(passi);
    return [v](ControlloreDatiGiuridici &w) {
        for (const Passo &p : v)
            p(w);
    };
}

struct Scenario
{
    const char *nome;
    OpzioniBanco opzioni;
    Risposte risposte;
    std::vector<int> percorso;
    std::function<void(Banco &)> prima = {};
};

const OpzioniBanco kUsura{.usura = true};
const OpzioniBanco kImplicito{.implicito = true};
const OpzioniBanco kImplicitoUsura{.usura = true, .implicito = true};
const OpzioniBanco kDopo1995{.inizio = QDate(1996, 3, 1)};

std::vector<Scenario> scenari()
{
    const Lato C = Lato::Creditore, D = Lato::Debitore;
    return {
        {"ValutaSoloInteressi", {}, {}, {0, 1, 2, 3, 4, 5, 6, 8, 15, 22, 29, 31, 35}},
        // A value debt skips panel 6 and is asked the revaluation; via-via shows 14, not 13.
        {"ValoreViaVia", {}, {{4, opzione("optCredito", 1)}},
         {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 14, 15, 22, 29, 35}},
        {"ValoreIntegralmente", {}, {{4, opzione("optCredito", 1)}, {12, opzione("optTipoRivalutazione", 0)}},
         {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 15, 22, 29, 35}},
        {"ValoreSoloRivalutazione", {}, {{4, opzione("optCredito", 1)}, {10, opzione("optRivPiuInteressi", 1)}},
         {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 22, 35}},
        // Greater damage adds the index series and skips the question of interest on revaluation.
        {"MaggiorDanno", {}, {{6, opzione("optSoloInteressi", 1)}}, {0, 1, 2, 3, 4, 5, 6, 8, 9, 15, 22, 29, 35}},
        {"MaggiorDannoBOT", {}, {{6, opzione("optSoloInteressi", 3)}}, {0, 1, 2, 3, 4, 5, 6, 8, 9, 15, 22, 29, 35}},
        // Public labour credit from 1995: its notice, greater damage forced on panel 6.
        {"LavoroPubblicoDal1995", kDopo1995, {{4, opzione("optCredito", 3)}},
         {0, 1, 2, 3, 4, 5, 6, 8, 9, 15, 22, 29, 35}},
        {"SenzaVincoli", {}, {{4, opzione("optCredito", 6)}, {7, opzione("optRivSuCapitale", 1)}},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 15, 22, 29, 31, 35}},
        {"TassoFisso", {}, {{15, opzione("optTipoTasso", 1)}, {16, tassoFisso(C, 5.25)}},
         {0, 1, 2, 3, 4, 5, 6, 8, 15, 16, 22, 29, 31, 32, 35}},
        {"PrimeRateAumentatoConMinimo", {},
         {{15, opzione("optTipoTasso", 1)},
          {17, voce(C, kVocePrimeRate)},
          {19, opzione("optSegnoTasso", 1)},
          {20, [](ControlloreDatiGiuridici &w) { w.ingressi().creditore.txtPunti = num::Currency::fromDouble(1.5); }},
          {21, [](ControlloreDatiGiuridici &w) { w.ingressi().creditore.txtTassoMin = num::Currency::fromWhole(5); }}},
         {0, 1, 2, 3, 4, 5, 6, 8, 15, 16, 17, 18, 19, 20, 21, 22, 29, 31, 32, 35}},
        {"UfficialeDiminuito", {},
         {{15, opzione("optTipoTasso", 1)},
          {17, voce(C, 2)},
          {19, opzione("optSegnoTasso", 2)},
          {20, [](ControlloreDatiGiuridici &w) { w.ingressi().creditore.txtPunti = num::Currency::fromDouble(0.5); }}},
         {0, 1, 2, 3, 4, 5, 6, 8, 15, 16, 17, 18, 19, 20, 21, 22, 29, 31, 32, 35}},
        {"RimborsiFiscali", {}, {{15, opzione("optTipoTasso", 1)}, {17, voce(C, 12)}},
         {0, 1, 2, 3, 4, 5, 6, 8, 15, 16, 17, 18, 22, 29, 31, 35}},
        {"Euribor", {}, {{15, opzione("optTipoTasso", 1)}, {17, voce(C, kVoceEuribor)}},
         {0, 1, 2, 3, 4, 5, 6, 8, 15, 16, 17, 18, 19, 21, 22, 31, 32, 35},
         [](Banco &b) { b.finestra.opzioni = ledger::OpzioniEuribor{}; }},
        {"MoraCommerciale", {}, {{15, opzione("optTipoTasso", 2)}},
         {0, 1, 2, 3, 4, 5, 6, 8, 15, 17, 18, 22, 29, 31, 35}},
        {"VerificaUsuraConCategoria", {},
         {{15, opzione("optTipoTasso", 1)},
          {16, tassoFisso(C, 12)},
          {32, opzione("optTassoUsura", 0)},
          {33, opzione("optSuperamentoSoglia", 1)},
          {34, [](ControlloreDatiGiuridici &w) { w.ScegliCategoria(1); }}},
         {0, 1, 2, 3, 4, 5, 6, 8, 15, 16, 22, 29, 31, 32, 33, 34, 35}},
        {"AnnoCommerciale", {}, {{29, opzione("optGiorniInAnno", 1)}, {30, opzione("optMesi30Giorni", 0)}},
         {0, 1, 2, 3, 4, 5, 6, 8, 15, 22, 29, 30, 31, 35}},
        {"TassoDebitoreUfficiale", {},
         {{22, opzione("optTassoDebitore", 0)}, {23, opzione("optTipoTasso_Deb", 1)}, {25, voce(D, 2)}},
         {0, 1, 2, 3, 4, 5, 6, 8, 15, 22, 23, 24, 25, 26, 28, 29, 31, 35}},
        {"TassoDebitoreFisso", {},
         {{22, opzione("optTassoDebitore", 0)}, {23, opzione("optTipoTasso_Deb", 1)}, {24, tassoFisso(D, 9)}},
         {0, 1, 2, 3, 4, 5, 6, 8, 15, 22, 23, 24, 29, 31, 35}},
        {"TassoDebitoreLegale", {}, {{22, opzione("optTassoDebitore", 0)}},
         {0, 1, 2, 3, 4, 5, 6, 8, 15, 22, 23, 29, 31, 35}},
        // The usury edition never asks the gross amount nor the base of the calculation.
        {"EdizioneUsura", kUsura, {}, {0, 2, 3, 4, 5, 6, 15, 22, 29, 31, 35}},
        // An implied-rate case: a loan at a fixed rate, no credit type, no revaluation, no debtor rate.
        {"TassoImplicito", kImplicito, {}, {0, 1, 2, 3, 5, 8, 29, 32, 35}},
        {"TassoImplicitoEdizioneUsura", kImplicitoUsura, {}, {0, 2, 3, 5, 29, 32, 35}},
        {"TassoImplicitoConVerificaUsura", kImplicitoUsura,
         {{32, opzione("optTassoUsura", 0)}, {34, [](ControlloreDatiGiuridici &w) { w.ScegliCategoria(0); }}},
         {0, 2, 3, 5, 29, 32, 34, 35}},
    };
}

class Percorsi : public ::testing::TestWithParam<Scenario>
{
};

// The panels shown, and the replay's records equal to the walk's.
TEST_P(Percorsi, PannelliMostratiERiesecuzione)
{
    const Scenario &s = GetParam();
    Banco b(s.opzioni);
    if (s.prima)
        s.prima(b);
    b.avvia();
    EXPECT_EQ(b.cammina(s.risposte), s.percorso);
    EXPECT_TRUE(b.finestra.attenzioni.isEmpty()) << b.finestra.attenzioni.join(u'|').toStdString();
    EXPECT_TRUE(b.finestra.errori.isEmpty()) << b.finestra.errori.join(u'|').toStdString();

    const MembriPratica camminata = b.w->membri();
    ledger::SchedaPratica attesa = b.caso.PraticaCorrente;
    CopiaFlagInPratica(camminata, attesa);
    attesa.Calcolata = true;
    const auto esito = b.w->FineDatiGiuridici();
    ASSERT_TRUE(esito.completata);
    EXPECT_EQ(b.w->membri(), camminata);
    EXPECT_EQ(b.caso.PraticaCorrente, attesa);
}

INSTANTIATE_TEST_SUITE_P(Pannelli, Percorsi, ::testing::ValuesIn(scenari()),
                         [](const ::testing::TestParamInfo<Scenario> &i) { return std::string(i.param.nome); });

// What the walks leave in the records: values a reader can check by hand.
TEST(Percorsi, ValoriRegistrati)
{
    {
        // Greater damage on a money debt: the revaluation question is not asked, and the case
        // record takes what the answer settles, through the walk and the replay alike.
        Banco b;
        b.avvia();
        b.cammina({{6, opzione("optSoloInteressi", 1)}});
        for (int volta = 0; volta < 2; ++volta) {
            const ledger::SchedaPratica &pc = b.caso.PraticaCorrente;
            EXPECT_TRUE(pc.MaggiorDanno) << volta;
            EXPECT_TRUE(pc.RivalutazioneSuCapitale) << volta;
            EXPECT_FALSE(pc.RivalutazioneEInteressi) << volta;
            EXPECT_FALSE(pc.CalcoloSuCapitaleRivalutato) << volta;
            EXPECT_FALSE(pc.RivalutazioneViaVia) << volta;
            EXPECT_EQ(pc.IndiciDaUtilizzare, 0) << volta;
            if (volta == 0)
                ASSERT_TRUE(b.w->FineDatiGiuridici().completata);
        }
    }
    {
        // 3 % at the start date, raised by 1,5 points, against a minimum of 5: the minimum wins.
        Banco b;
        b.avvia();
        b.cammina({{15, opzione("optTipoTasso", 1)},
                   {17, voce(Lato::Creditore, kVocePrimeRate)},
                   {19, opzione("optSegnoTasso", 1)},
                   {20, [](ControlloreDatiGiuridici &w) { w.ingressi().creditore.txtPunti = num::Currency::fromDouble(1.5); }},
                   {21, [](ControlloreDatiGiuridici &w) { w.ingressi().creditore.txtTassoMin = num::Currency::fromWhole(5); }}});
        const MembriLato &c = b.w->membri().creditore;
        EXPECT_TRUE(c.bTas_Prim);
        EXPECT_FLOAT_EQ(c.sngPunti, 1.5f);
        EXPECT_EQ(c.curTassoConvenzionale, num::Currency::fromWhole(5));
        EXPECT_EQ(b.caso.PraticaCorrente.TassoConvenzionale, num::Currency::fromWhole(3));
        EXPECT_EQ(b.w->stato().righe[17].valore, QStringLiteral("Prime-rate (3,000)"));
    }
    {
        // Lowered by 0,5: 3 - 0,5 = 2,5, no minimum asked of a kind that has none.
        Banco b;
        b.avvia();
        b.cammina({{15, opzione("optTipoTasso", 1)},
                   {17, voce(Lato::Creditore, 9)},
                   {19, opzione("optSegnoTasso", 2)},
                   {20, [](ControlloreDatiGiuridici &w) { w.ingressi().creditore.txtPunti = num::Currency::fromDouble(0.5); }}});
        EXPECT_FLOAT_EQ(b.w->membri().creditore.sngPunti, -0.5f);
        EXPECT_EQ(b.w->membri().creditore.curTassoConvenzionale, num::Currency::fromDouble(2.5));
        EXPECT_EQ(b.caso.PraticaCorrente.VariazioneTasso, num::Currency::fromDouble(-0.5));
    }
    {
        // The usury edition in Lire: the gross amount is the capital, 1.000.000 / 1936,27 to 5 decimals.
        Banco b(OpzioniBanco{.usura = true, .capitale = 1000000});
        b.avvia();
        b.cammina({{0, opzione("optValuta", 0)}});
        EXPECT_DOUBLE_EQ(b.caso.PraticaCorrente.PrecettoE, 516.4569);
        EXPECT_DOUBLE_EQ(b.caso.PraticaCorrente.Precetto, 1000000);
        EXPECT_DOUBLE_EQ(b.w->ingressi().txtPrecetto, 1000000);
        EXPECT_EQ(b.w->stato().arrValoriPannelli[1], ValorePannello(1000000.0));
        EXPECT_TRUE(b.caso.PraticaCorrente.RivalutazioneSoloSuCapitale);
    }
    {
        // An implied-rate case: a money debt with interest only, no revaluation, a fixed rate,
        // "Altri tassi", no debtor rate, no capitalisation.
        Banco b(OpzioniBanco{.implicito = true});
        b.avvia();
        b.cammina();
        const MembriPratica &m = b.w->membri();
        EXPECT_TRUE(m.bCreditoDiValuta);
        EXPECT_TRUE(m.bInteressi);
        EXPECT_FALSE(m.bRivalutazioneSuCapitale);
        EXPECT_FALSE(m.bMaggiorDanno);
        EXPECT_EQ(m.creditore.bytTassoFisso, 1);
        EXPECT_FALSE(m.creditore.bInteresseLegale);
        EXPECT_EQ(b.w->ingressi().creditore.optTipoTasso.scelta, 1);
        EXPECT_FALSE(m.bTassoDebitore);
        EXPECT_EQ(m.intAnatocismo, 0);
    }
}

} // namespace

namespace {

// Panels answered up to (not including) `fino`, as given; then "Fine inserimento".
ControlloreDatiGiuridici::EsitoFine fineDopo(Banco &b, const Risposte &risposte, int fino)
{
    b.avvia();
    for (int k = 0; k <= kPannelloFinale; ++k) {
        const int i = b.w->Vista().pannelloVisibile;
        if (i >= fino)
            break;
        if (auto r = risposte.find(i); r != risposte.end())
            r->second(*b.w);
        if (b.w->Avanti().pannelloVisibile == i)
            break;
    }
    return b.w->FineDatiGiuridici();
}

} // namespace

// "Fine inserimento" before the sign of the rate is shown: the sign never answered is "Standard"
// (no points), not the last option of its group; so for the debtor's. A new case after one
// answered "Diminuito" on the debtor's sign starts with no answer of it.
TEST(Percorsi, SegnoMaiRispostoStandardENuovaPraticaSenzaRisposteDellaPrecedente)
{
    const Lato C = Lato::Creditore, D = Lato::Debitore;
    Banco primo;
    const Risposte tutte = {{15, opzione("optTipoTasso", 1)},
                            {17, voce(C, 2)},
                            {22, opzione("optTassoDebitore", 0)},
                            {23, opzione("optTipoTasso_Deb", 1)},
                            {25, voce(D, 2)},
                            {26, opzione("optSegnoTasso_Deb", 2)},
                            {27, [](ControlloreDatiGiuridici &w) {
                                 w.ingressi().debitore.txtPunti = num::Currency::fromDouble(0.5);
                             }}};
    ASSERT_TRUE(fineDopo(primo, tutte, kPannelloFinale).completata);
    EXPECT_EQ(primo.caso.PraticaCorrente.TipoVariazioneTasso_Deb, 2);
    EXPECT_EQ(primo.w->stato().righe[26].valore, QStringLiteral("Diminuito"));

    // The next case, as "Nuova pratica" opens it: the open case reset, a window of its own.
    Banco nuovo;
    ASSERT_TRUE(fineDopo(nuovo, {{15, opzione("optTipoTasso", 1)}, {17, voce(C, 2)}}, 19).completata);
    EXPECT_EQ(nuovo.caso.PraticaCorrente.TipoVariazioneTasso, 0);
    EXPECT_EQ(nuovo.caso.PraticaCorrente.VariazioneTasso, num::Currency{});
    EXPECT_EQ(nuovo.w->stato().righe[19].valore, QStringLiteral("Standard"));
    EXPECT_EQ(nuovo.w->membri().creditore.intSegnoTasso, 0);
    for (int i = 22; i <= 28; ++i)
        EXPECT_FALSE(nuovo.w->stato().righe[size_t(i)].valore.contains(QStringLiteral("Diminuito"))) << i;

    // The sign's group with no option selected at the end, as the tab's read of a page never
    // shown leaves it: the rate is standard, no points come off it.
    Banco senza;
    senza.avvia();
    for (int k = 0; k <= kPannelloFinale && senza.w->Vista().pannelloVisibile < 19; ++k) {
        const int i = senza.w->Vista().pannelloVisibile;
        if (i == 15)
            opzione("optTipoTasso", 1)(*senza.w);
        if (i == 17)
            voce(C, 2)(*senza.w);
        senza.w->Avanti();
    }
    senza.w->ingressi().creditore.optSegnoTasso.scelta = -1;
    senza.w->ingressi().creditore.txtPunti = num::Currency::fromDouble(0.5);
    ASSERT_TRUE(senza.w->FineDatiGiuridici().completata);
    EXPECT_EQ(senza.w->stato().righe[19].valore, QStringLiteral("Standard"));
    EXPECT_EQ(senza.caso.PraticaCorrente.TipoVariazioneTasso, 0);
    EXPECT_EQ(senza.w->membri().creditore.sngPunti, 0.0f);
}
