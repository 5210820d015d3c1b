// Every way through the legal data that changes what the calculation reads, answered on the real
// panels as a user does and calculated through the case window's model, against the same case
// built by hand for the engine (the case record and the window's parameters written out field
// by field, the generated rows built from them). Every figure of the two calculations must agree;
// the case is then saved, opened again from the archive and calculated again, to the same figures.
// Rates, points and minimums are typed as text, as the user types them ("2,5").
//
// The archive holds the reference data the program ships with. The case: 10.000,00 Euro, the
// first day bears interest, no movements; each path says its dates and its answers.
//
// The worked case of greater damage (art. 1224, second paragraph), 01-01-2020 to 01-01-2025 at
// the legal rate against the FOI index, is checked by hand below: each period's revaluation is
// the capital times the index ratio less one, as a percentage rounded to 4 decimals; the greater
// damage is what it exceeds the period's legal interest by.
//   2020 (01-01 .. 31-12) Jan 102,7 -> Dec 102,3: no revaluation.
//   2021 Dec 2020 102,3 -> Dec 2021 106,2: 3,8123 % = 381,23; interest 0,01 % x 365/365 = 1,00;
//        greater damage 380,23.
//   2022 106,2 -> Dec 2022 118,2: 11,2994 % = 1.129,94; interest 1,25 % = 125,00; 1.004,94.
//   2023 118,2 -> 118,9: 0,5922 % = 59,22 below 5 % = 500,00: none.
//   2024 118,9 -> 120,2: 1,0934 % = 109,34 below 2,5 % x 366/365 = 250,68: none.
//   2025, one day: Dec 2024 120,2 -> Jan 2025 120,9: 0,5824 % = 58,24; interest
//        2 % x 1/365 = 0,547945; 57,692055.
//   Total 380,23 + 1.004,94 + 57,692055 = 1.442,862055.

#include "BancoPratica.h"
#include "Fixture.h"
#include "case_entry/RisposteWizard.h"

#include "case_entry/GestoriRisposte.h"
#include "case_entry/TipoTasso.h"

#include "schedules/GeneraRigheAutomatiche.h"

#include "ledger/Conteggio.h"

#include "rate_tables/OpzioniEuriborCaso.h"
#include "rate_tables/VisteTabelle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

using namespace case_form;
using namespace casetest;
using case_entry::ControlloreDatiGiuridici;
using case_entry::Lato;

namespace {

const QString kScoperto = QStringLiteral("Aperture di credito in conto corrente");

// The row of the category grid that shows this name.
Risposta categoria(const QString &nome)
{
    return [nome](ControlloreDatiGiuridici &w) {
        const auto &righe = w.ingressi().righeCategorie;
        for (int i = 0; i < int(righe.size()); ++i)
            if (righe[size_t(i)].Categoria == nome)
                w.ScegliCategoria(i);
    };
}

// A rate as the user types it in its box ("2,5"), read as the box's page reads it.
num::Currency digitato(const char *testo)
{
    const std::optional<num::Currency> t = case_entry::LeggiTasso(QString::fromUtf8(testo));
    EXPECT_TRUE(t) << testo;
    return t.value_or(num::Currency());
}

Risposta punti(const char *t)
{
    return [t](ControlloreDatiGiuridici &w) { w.ingressi().creditore.txtPunti = digitato(t); };
}

Risposta minimo(const char *t)
{
    return [t](ControlloreDatiGiuridici &w) { w.ingressi().creditore.txtTassoMin = digitato(t); };
}

// "Fisso" on the side's fixed/variable panel and the rate typed in its box, then left.
Risposta fisso(Lato lato, const char *t)
{
    return [lato, t](ControlloreDatiGiuridici &w) {
        w.SelezionaOpzione(lato == Lato::Creditore ? QStringLiteral("optTassoVF") : QStringLiteral("optTassoVF_Deb"), 1);
        w.ingressi().lato(lato).txtTasso1 = digitato(t);
        w.LasciaTasso1(lato);
    };
}

// The free rate of the side's list chosen and typed beside it.
Risposta libero(Lato lato, const char *t)
{
    return [lato, t](ControlloreDatiGiuridici &w) {
        w.SelezionaVoceTasso(lato, case_entry::kVoceLibero);
        w.ingressi().lato(lato).txtTassoConvenzionale = digitato(t);
    };
}

// The case built by hand: what the engine and the generated rows read.
struct AMano
{
    schedules::ParametriGenerazione p;
    ledger::SchedaPratica &c = p.pratica;
    ledger::ParametriCaso &f = p.finestra;

    AMano() = default;
    AMano(const AMano &o) : p(o.p) {}

    // Greater damage on the index series, the yields or the BOT, as a money debt with interest.
    void maggiorDanno(bool rendistato = false, bool bot = false)
    {
        c.MaggiorDanno = true;
        c.Rendistato = rendistato;
        c.Rendimento_BOT = bot;
        c.RivalutazioneSuCapitale = true;
    }
    // A value debt revalued with interest on top.
    void valore()
    {
        c.TipoCredito = 1;
        f.bValuta = false;
        f.bValore = true;
        c.RivalutazioneSuCapitale = true;
        c.RivalutazioneSoloSuCapitale = true;
        c.RivalutazioneEInteressi = true;
    }
    void altriTassi()
    {
        c.InteresseLegale = false;
        c.TipoTasso = 1;
        f.creditore.bInteresseLegale = false;
    }
    void fisso(double tasso)
    {
        altriTassi();
        c.TassoFisso = 1;
        c.TassoConvenzionale = num::Currency::fromDouble(tasso);
        f.bytTassoFisso = 1;
        f.curTassoConvenzionale = num::Currency::fromDouble(tasso);
    }
};

struct Percorso
{
    const char *nome;
    const char *inizio;
    const char *fine;
    double legaleIniziale; // the legal rate at the start date
    Risposte risposte;
    std::vector<int> pannelli;
    std::function<void(AMano &)> aMano;
    const char *capitale = "10.000,00"; // typed on panels 0 and 1
    bool lire = false;                  // the capital in Lire (then typed as "10.000.000")
    // What the Euribor options dialog is confirmed with, when the path chooses Euribor.
    std::optional<rate_tables::SceltaEuribor> euribor = std::nullopt;
};

// 10.000,00 Euro from the start date, a money debt at the legal rate, interest only, 365-day
// years, calendar months, the first day bearing interest, no capitalisation, no debtor rate, no
// usury check: the answers every path starts from.
AMano base(const Percorso &s, const ledger::SchedaPratica &identita)
{
    AMano a;
    a.p.strStato = QStringLiteral("Nuovo");
    ledger::SchedaPratica &c = a.c;
    c.Numero = identita.Numero;
    c.Anno = identita.Anno;
    c.ProgressivoPratica = identita.ProgressivoPratica;
    c.Chiave = identita.Chiave;
    c.Euro = !s.lire;
    if (s.lire) {
        c.Capitale = c.Precetto = 10000000;
        c.CapitaleE = c.PrecettoE = num::roundHalfEven(num::lireToEuro(10000000), 5);
    } else {
        c.CapitaleE = 10000;
        c.PrecettoE = 10000;
    }
    c.DataInizio = d(s.inizio);
    c.DataFine = d(s.fine);
    c.TipoCredito = 0;
    c.GiorniInAnno = 365;
    c.TassoDaUtilizzare = 255;
    c.TassoDaUtilizzare_Deb = 255;
    c.CategoriaOperazione = -1;
    c.PrimoGiornoProduttivo = true;
    c.InteresseLegale = true;
    c.bInteressi = true;
    ledger::ParametriCaso &f = a.f;
    f.creditore.bInteresseLegale = true;
    f.curTassoConvenzionale = num::Currency::fromDouble(s.legaleIniziale);
    f.bPrimoGiornoProduttivo = true;
    f.bValuta = true;
    f.txtCapitale = f.txtPrecetto = s.lire ? 10000000 : 10000;
    f.optValutaLire = s.lire;
    f.txtDataInizio = d(s.inizio);
    f.txtDataFine = d(s.fine);
    return a;
}

const std::vector<int> kDenaro{0, 1, 2, 3, 4, 5, 6, 8};

std::vector<int> piu(std::vector<int> a, std::initializer_list<int> b)
{
    a.insert(a.end(), b);
    return a;
}

const char *const kDa = "01-01-2020";
const char *const kA = "01-01-2025";

// A fixed creditor rate of 5,25 %, capitalised as option `anatocismo` of the capitalisation panel.
Percorso capitalizzato(const char *nome, int anatocismo)
{
    return {nome, kDa, kA, 0.05,
            {{15, opzione("optTipoTasso", 1)},
             {16, fisso(Lato::Creditore, "5,25")},
             {31, opzione("optCapit", anatocismo)}},
            piu(kDenaro, {15, 16, 22, 29, 31, 32, 35}),
            [anatocismo](AMano &m) {
                m.fisso(5.25);
                m.c.Anatocismo = anatocismo;
                m.f.bCapitalizzazione = true;
            }};
}

// A fixed creditor rate of 30 % checked against the overdraft threshold; `superamento`: the option
// chosen on the exceeding panel (nothing: the one proposed, a warning only).
Percorso usura(const char *nome, std::optional<int> superamento)
{
    Risposte r{{15, opzione("optTipoTasso", 1)},
               {16, fisso(Lato::Creditore, "30")},
               {32, opzione("optTassoUsura", 0)},
               {34, categoria(kScoperto)}};
    if (superamento)
        r[33] = opzione("optSuperamentoSoglia", *superamento);
    return {nome, kDa, kA, 0.05, r, piu(kDenaro, {15, 16, 22, 29, 31, 32, 33, 34, 35}),
            [superamento](AMano &m) {
                m.fisso(30);
                m.c.VerificaUsura = true;
                if (superamento)
                    m.c.SuperamentoSoglia = *superamento;
                m.f.bTassoUsura = true;
            }};
}

std::vector<Percorso> percorsi()
{
    const Lato C = Lato::Creditore, D = Lato::Debitore;
    const char *const da = kDa;
    const char *const a = kA;
    return {
        {"SoloInteressiLegali", da, a, 0.05, {}, piu(kDenaro, {15, 22, 29, 31, 35}), [](AMano &) {}},
        {"MaggiorDannoIstat", da, a, 0.05, {{6, opzione("optSoloInteressi", 1)}}, piu(kDenaro, {9, 15, 22, 29, 35}),
         [](AMano &m) { m.maggiorDanno(); }},
        {"MaggiorDannoIstatSoloCapitale", da, a, 0.05,
         {{6, opzione("optSoloInteressi", 1)}, {8, opzione("optRivSuCosa", 0)}}, piu(kDenaro, {9, 15, 22, 29, 35}),
         [](AMano &m) {
             m.maggiorDanno();
             m.c.RivalutazioneSoloSuCapitale = true;
         }},
        {"MaggiorDannoRendistato", "01-01-2004", "31-12-2007", 2.5, {{6, opzione("optSoloInteressi", 2)}},
         piu(kDenaro, {9, 15, 22, 29, 35}), [](AMano &m) { m.maggiorDanno(true, false); }},
        {"MaggiorDannoBOT", "01-01-2004", "31-12-2010", 2.5, {{6, opzione("optSoloInteressi", 3)}},
         piu(kDenaro, {9, 15, 22, 29, 35}), [](AMano &m) { m.maggiorDanno(false, true); }},
        // Greater damage measured on another index series.
        {"MaggiorDannoPrezziAlConsumo", da, a, 0.05,
         {{6, opzione("optSoloInteressi", 1)}, {9, opzione("optIndice", 2)}}, piu(kDenaro, {9, 15, 22, 29, 35}),
         [](AMano &m) {
             m.maggiorDanno();
             m.c.IndiciDaUtilizzare = 2;
         }},
        // A public-employment labour credit from 1995 and a welfare credit from 1992: greater
        // damage forced, on the sliding-scale series.
        {"LavoroPubblicoDal1995", da, a, 0.05, {{4, opzione("optCredito", 3)}}, piu(kDenaro, {9, 15, 22, 29, 35}),
         [](AMano &m) {
             m.c.TipoCredito = 3;
             m.f.bLavoro2 = true;
             m.maggiorDanno();
             m.c.IndiciDaUtilizzare = 1;
         }},
        {"PrevidenzialeDal1992", da, a, 0.05, {{4, opzione("optCredito", 5)}}, piu(kDenaro, {9, 15, 22, 29, 35}),
         [](AMano &m) {
             m.c.TipoCredito = 5;
             m.f.bPrevid2 = true;
             m.maggiorDanno();
             m.c.IndiciDaUtilizzare = 1;
         }},
        {"PrevidenzialeSoloInteressi", da, a, 0.05,
         {{4, opzione("optCredito", 5)}, {6, opzione("optSoloInteressi", 0)}}, piu(kDenaro, {15, 22, 29, 31, 35}),
         [](AMano &m) {
             m.c.TipoCredito = 5;
             m.f.bPrevid2 = true;
             m.c.IndiciDaUtilizzare = 1;
         }},
        // Value debts: the revaluation with interest on the pure or the revalued capital.
        {"ValoreInteressiSulCapitalePuro", da, a, 0.05,
         {{4, opzione("optCredito", 1)}, {11, opzione("optCapitalePuro", 0)}},
         {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 15, 22, 29, 35}, [](AMano &m) { m.valore(); }},
        {"ValoreAncheSugliAccessori", da, a, 0.05,
         {{4, opzione("optCredito", 1)}, {8, opzione("optRivSuCosa", 1)}, {11, opzione("optCapitalePuro", 0)}},
         {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 15, 22, 29, 35},
         [](AMano &m) {
             m.valore();
             m.c.RivalutazioneSoloSuCapitale = false;
         }},
        {"ValoreIntegraleAssoluto", da, a, 0.05,
         {{4, opzione("optCredito", 1)}, {12, opzione("optTipoRivalutazione", 0)}},
         {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 15, 22, 29, 35},
         [](AMano &m) {
             m.valore();
             m.c.CalcoloSuCapitaleRivalutato = true;
         }},
        {"ValoreIntegraleFrazionato", da, a, 0.05,
         {{4, opzione("optCredito", 1)}, {12, opzione("optTipoRivalutazione", 0)}, {13, opzione("optMetodo", 1)}},
         {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 15, 22, 29, 35},
         [](AMano &m) {
             m.valore();
             m.c.CalcoloSuCapitaleRivalutato = true;
             m.c.Metodo = 1;
         }},
        {"ValoreViaViaAnnuale", da, a, 0.05, {{4, opzione("optCredito", 1)}},
         {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 14, 15, 22, 29, 35},
         [](AMano &m) {
             m.valore();
             m.c.CalcoloSuCapitaleRivalutato = true;
             m.c.RivalutazioneViaVia = true;
         }},
        {"ValoreViaViaMensile", da, a, 0.05, {{4, opzione("optCredito", 1)}, {14, opzione("optMetodoRivalutazione", 1)}},
         {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 14, 15, 22, 29, 35},
         [](AMano &m) {
             m.valore();
             m.c.CalcoloSuCapitaleRivalutato = true;
             m.c.RivalutazioneViaVia = true;
             m.c.PeriodoRivalutazione = 1;
         }},
        {"ValoreViaViaDopo365Giorni", da, a, 0.05,
         {{4, opzione("optCredito", 1)}, {14, opzione("optMetodoRivalutazione", 2)}},
         {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 14, 15, 22, 29, 35},
         [](AMano &m) {
             m.valore();
             m.c.CalcoloSuCapitaleRivalutato = true;
             m.c.RivalutazioneViaVia = true;
             m.c.PeriodoRivalutazione = 2;
         }},
        // The revaluation absorbs the interest: no rate questions, a fixed rate of 0.
        {"ValoreSoloRivalutazione", da, a, 0.05, {{4, opzione("optCredito", 1)}, {10, opzione("optRivPiuInteressi", 1)}},
         {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 22, 35},
         [](AMano &m) {
             m.valore();
             m.c.RivalutazioneEInteressi = false;
             m.c.bInteressi = false;
             m.c.InteresseLegale = false;
             m.c.TassoFisso = 1;
             m.f.creditore.bInteresseLegale = false;
             m.f.bytTassoFisso = 1;
             m.f.curTassoConvenzionale = {};
         }},
        {"ValoreSenzaRivalutazione", da, a, 0.05, {{4, opzione("optCredito", 1)}, {7, opzione("optRivSuCapitale", 1)}},
         {0, 1, 2, 3, 4, 5, 7, 8, 15, 22, 29, 31, 35},
         [](AMano &m) {
             m.valore();
             m.c.RivalutazioneSuCapitale = false;
             m.c.RivalutazioneEInteressi = false;
         }},
        // A private labour credit: a value debt on the sliding-scale series, at the legal rate.
        {"LavoroPrivato", da, a, 0.05, {{4, opzione("optCredito", 7)}},
         {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 14, 15, 22, 29, 35},
         [](AMano &m) {
             m.valore();
             m.c.TipoCredito = 7;
             m.f.bLavoro1 = true;
             m.c.IndiciDaUtilizzare = 1;
             m.c.CalcoloSuCapitaleRivalutato = true;
             m.c.RivalutazioneViaVia = true;
         }},
        // No constraints: interest only, then the revaluation asked after all.
        {"SenzaVincoliRivalutazione", da, a, 0.05,
         {{4, opzione("optCredito", 6)},
          {7, opzione("optRivSuCapitale", 0)},
          {10, opzione("optRivPiuInteressi", 0)},
          {11, opzione("optCapitalePuro", 0)}},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15, 22, 29, 35},
         [](AMano &m) {
             m.c.TipoCredito = 6;
             m.f.bSenzaVincoli = true;
             m.c.RivalutazioneSuCapitale = true;
             m.c.RivalutazioneEInteressi = true;
         }},
        // The day counts.
        {"AnnoCommerciale", da, a, 0.05, {{29, opzione("optGiorniInAnno", 1)}}, piu(kDenaro, {15, 22, 29, 30, 31, 35}),
         [](AMano &m) { m.c.GiorniInAnno = 360; }},
        {"AnnoCommercialeMesiDi30Giorni", da, a, 0.05,
         {{29, opzione("optGiorniInAnno", 1)}, {30, opzione("optMesi30Giorni", 0)}},
         piu(kDenaro, {15, 22, 29, 30, 31, 35}),
         [](AMano &m) {
             m.c.GiorniInAnno = 360;
             m.c.MesiDi30GG = true;
         }},
        {"PrimoGiornoNonProduttivo", da, a, 0.05, {{5, opzione("optProduttivo", 1)}},
         piu(kDenaro, {15, 22, 29, 31, 35}),
         [](AMano &m) {
             m.c.PrimoGiornoProduttivo = false;
             m.f.bPrimoGiornoProduttivo = false;
         }},
        // The creditor rate kinds.
        capitalizzato("TassoFissoCapitalizzazioneTrimestrale", 1),
        capitalizzato("TassoFissoCapitalizzazioneAnnuale", 3),
        usura("UsuraSoloAvviso", std::nullopt),
        usura("UsuraSostituzione", 1),
        // The reference rate, 0 % on 01-01-2020, raised by 2 points, against a minimum of 2,5.
        {"UfficialeAumentatoConMinimo", da, a, 0.05,
         {{15, opzione("optTipoTasso", 1)},
          {17, voce(C, 2)},
          {19, opzione("optSegnoTasso", 1)},
          {20, punti("2")},
          {21, minimo("2,5")}},
         piu(kDenaro, {15, 16, 17, 18, 19, 20, 21, 22, 29, 31, 32, 35}),
         [](AMano &m) {
             m.altriTassi();
             m.c.TassoDaUtilizzare = 2;
             m.c.DecorrenzaGiornoSuccessivoCambio = true;
             m.c.TipoVariazioneTasso = 1;
             m.c.VariazioneTasso = num::Currency::fromDouble(2);
             m.c.TassoMinimo = num::Currency::fromDouble(2.5);
             m.c.TassoConvenzionale = {};
             m.f.creditore.bTas_Uffi = true;
             m.f.creditore.lstTasso = 2;
             m.f.intTassoSpeciale = 2;
             m.f.sngPunti = 2;
             m.f.sngTassoMinimo = 2.5f;
             m.f.curTassoConvenzionale = num::Currency::fromDouble(2.5);
         }},
        // A free conventional rate typed beside the list.
        {"ConvenzionaleLibero", da, a, 0.05,
         {{15, opzione("optTipoTasso", 1)},
          {17, libero(C, "7,5")}},
         piu(kDenaro, {15, 16, 17, 18, 22, 29, 31, 32, 35}),
         [](AMano &m) {
             m.altriTassi();
             m.c.TassoDaUtilizzare = case_entry::kVoceLibero;
             m.c.DecorrenzaGiornoSuccessivoCambio = true;
             m.c.TassoConvenzionale = num::Currency::fromDouble(7.5);
             m.c.bTassoLibero = true;
             m.f.bTassoLibero = true;
             m.f.creditore.lstTasso = case_entry::kVoceLibero;
             m.f.intTassoSpeciale = case_entry::kVoceLibero;
             m.f.curTassoConvenzionale = num::Currency::fromDouble(7.5);
         }},
        // The same rate changing on the day it is published.
        {"UfficialeStessoGiorno", da, a, 0.05,
         {{15, opzione("optTipoTasso", 1)}, {17, voce(C, 2)}, {18, opzione("optDecorrenzaInteressi", 1)}},
         piu(kDenaro, {15, 16, 17, 18, 19, 21, 22, 29, 31, 32, 35}),
         [](AMano &m) {
             m.altriTassi();
             m.c.TassoDaUtilizzare = 2;
             m.c.TassoConvenzionale = {};
             m.f.creditore.bTas_Uffi = true;
             m.f.creditore.lstTasso = 2;
             m.f.intTassoSpeciale = 2;
             m.f.curTassoConvenzionale = {};
         }},
        // Late payment in commercial transactions: the reference rate of the half-year, 0 % in
        // 2020, is the case's rate; the generated rows add the 9 points of the entry.
        {"MoraCommerciale", da, a, 0.05, {{15, opzione("optTipoTasso", 2)}, {17, voce(C, case_entry::kVoceMora9)}},
         piu(kDenaro, {15, 17, 18, 22, 29, 31, 35}),
         [](AMano &m) {
             m.c.InteresseLegale = false;
             m.c.TipoTasso = 2;
             m.c.TassoDaUtilizzare = 1;
             m.c.DecorrenzaGiornoSuccessivoCambio = true;
             m.c.TassoConvenzionale = {};
             m.f.creditore.bInteresseLegale = false;
             m.f.creditore.bTas_Mora = true;
             m.f.creditore.lstTasso = 1;
             m.f.intTassoSpeciale = 1;
             m.f.curTassoConvenzionale = {};
         }},
        // The debtor side.
        {"DebitoreLegale", da, a, 0.05, {{22, opzione("optTassoDebitore", 0)}},
         piu(kDenaro, {15, 22, 23, 29, 31, 35}),
         [](AMano &m) {
             m.c.TassoDebitore = true;
             m.c.InteresseLegale_Deb = true;
             m.f.bTassoDebitore = true;
             m.f.debitore.bInteresseLegale = true;
             m.f.curTassoConvenzionale_Deb = num::Currency::fromDouble(0.05);
         }},
        {"DebitoreFisso", da, a, 0.05,
         {{22, opzione("optTassoDebitore", 0)}, {23, opzione("optTipoTasso_Deb", 1)}, {24, fisso(D, "9")}},
         piu(kDenaro, {15, 22, 23, 24, 29, 31, 35}),
         [](AMano &m) {
             m.c.TassoDebitore = true;
             m.c.TipoTasso_Deb = 1;
             m.c.TassoFisso_Deb = 1;
             m.c.TassoConvenzionale_Deb = num::Currency::fromDouble(9);
             m.f.bTassoDebitore = true;
             m.f.bytTassoFisso_Deb = 1;
             m.f.curTassoConvenzionale_Deb = num::Currency::fromDouble(9);
         }},
        // The kinds offered only for earlier start dates: a public-employment labour credit
        // that fell due by 1994 and a welfare credit by 1991, value debts on the sliding-scale
        // series at the legal rate (5 % on 01-01-1990 and on 01-01-1988).
        {"LavoroPubblicoFinoAl1994", "01-01-1990", "31-12-1994", 5.0, {{4, opzione("optCredito", 2)}},
         {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 14, 15, 22, 29, 35},
         [](AMano &m) {
             m.valore();
             m.c.TipoCredito = 2;
             m.f.bLavoro1 = true;
             m.c.IndiciDaUtilizzare = 1;
             m.c.CalcoloSuCapitaleRivalutato = true;
             m.c.RivalutazioneViaVia = true;
         }},
        {"PrevidenzialeFinoAl1991", "01-01-1988", "31-12-1991", 5.0, {{4, opzione("optCredito", 4)}},
         {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 14, 15, 22, 29, 35},
         [](AMano &m) {
             m.valore();
             m.c.TipoCredito = 4;
             m.f.bPrevid1 = true;
             m.c.IndiciDaUtilizzare = 1;
             m.c.CalcoloSuCapitaleRivalutato = true;
             m.c.RivalutazioneViaVia = true;
         }},
        // A case in Lire at the legal rate, 10 % on 01-01-1995.
        {"LireInteressiLegali", "01-01-1995", "31-12-2001", 10.0, {}, piu(kDenaro, {15, 22, 29, 31, 35}),
         [](AMano &) {}, "10.000.000", true},
        // The debtor side's free rate typed beside its list, its late-payment rate and its fixed
        // rate with quarterly capitalisation.
        {"DebitoreLibero", da, a, 0.05,
         {{22, opzione("optTassoDebitore", 0)}, {23, opzione("optTipoTasso_Deb", 1)}, {25, libero(D, "9,5")}},
         piu(kDenaro, {15, 22, 23, 24, 25, 29, 31, 35}),
         [](AMano &m) {
             m.c.TassoDebitore = true;
             m.c.TipoTasso_Deb = 1;
             m.c.TassoDaUtilizzare_Deb = case_entry::kVoceLibero;
             m.c.TassoConvenzionale_Deb = num::Currency::fromDouble(9.5);
             m.c.bTassoLibero_Deb = true;
             m.p.bTassoLibero_Deb = true;
             m.f.bTassoDebitore = true;
             m.f.debitore.lstTasso = case_entry::kVoceLibero;
             m.p.intTassoSpeciale_Deb = case_entry::kVoceLibero;
             m.f.curTassoConvenzionale_Deb = num::Currency::fromDouble(9.5);
         }},
        {"DebitoreMora", da, a, 0.05,
         {{22, opzione("optTassoDebitore", 0)}, {23, opzione("optTipoTasso_Deb", 2)}, {25, voce(D, case_entry::kVoceMora9)}},
         piu(kDenaro, {15, 22, 23, 25, 29, 31, 35}),
         [](AMano &m) {
             m.c.TassoDebitore = true;
             m.c.TipoTasso_Deb = 2;
             m.c.TassoDaUtilizzare_Deb = case_entry::kVoceMora9;
             m.c.bTas_Mora_Deb = true;
             m.f.bTassoDebitore = true;
             m.f.debitore.bTas_Mora = true;
             m.f.debitore.lstTasso = case_entry::kVoceMora9;
             m.p.intTassoSpeciale_Deb = case_entry::kVoceMora9;
         }},
        {"DebitoreFissoCapitalizzato", da, a, 0.05,
         {{22, opzione("optTassoDebitore", 0)},
          {23, opzione("optTipoTasso_Deb", 1)},
          {24, fisso(D, "9")},
          {31, opzione("optCapit", 1)}},
         piu(kDenaro, {15, 22, 23, 24, 29, 31, 35}),
         [](AMano &m) {
             m.c.TassoDebitore = true;
             m.c.TipoTasso_Deb = 1;
             m.c.TassoFisso_Deb = 1;
             m.c.TassoConvenzionale_Deb = num::Currency::fromDouble(9);
             m.c.Anatocismo = 1;
             m.f.bTassoDebitore = true;
             m.f.bytTassoFisso_Deb = 1;
             m.f.curTassoConvenzionale_Deb = num::Currency::fromDouble(9);
             m.f.bCapitalizzazione = true;
         }},
        {"DebitoreUfficiale", da, a, 0.05,
         {{22, opzione("optTassoDebitore", 0)}, {23, opzione("optTipoTasso_Deb", 1)}, {25, voce(D, 2)}},
         piu(kDenaro, {15, 22, 23, 24, 25, 26, 28, 29, 31, 35}),
         [](AMano &m) {
             m.c.TassoDebitore = true;
             m.c.TipoTasso_Deb = 1;
             m.c.TassoDaUtilizzare_Deb = 2;
             m.f.bTassoDebitore = true;
             m.f.debitore.bTas_Uffi = true;
             m.f.debitore.lstTasso = 2;
             m.p.intTassoSpeciale_Deb = 2;
         }},
        // The 3-month Euribor, first-day fixing, 365-day basis, confirmed in its options dialog
        // (figures by hand below).
        {"Euribor3Mesi", "01-01-2023", "31-12-2023", 0.05,
         {{15, opzione("optTipoTasso", 1)}, {17, voce(C, case_entry::kVoceEuribor)}},
         piu(kDenaro, {15, 16, 17, 18, 19, 21, 22, 31, 32, 35}),
         [](AMano &m) {
             m.altriTassi();
             m.c.TassoDaUtilizzare = case_entry::kVoceEuribor;
             m.c.DecorrenzaGiornoSuccessivoCambio = true;
             m.c.TassoConvenzionale = {};
             m.f.creditore.bTas_Euribor = true;
             m.f.creditore.euribor = {QStringLiteral("3 mesi"), QStringLiteral("1° giorno di ogni mese"), QStringLiteral("365")};
             m.f.creditore.lstTasso = case_entry::kVoceEuribor;
             m.f.intTassoSpeciale = case_entry::kVoceEuribor;
             m.f.curTassoConvenzionale = {};
         },
         "10.000,00", false, rate_tables::SceltaEuribor{5, 0, true}},
    };
}

// The path of that name; a name no path has is a fault of the test.
Percorso percorso(const char *nome)
{
    const std::vector<Percorso> tutti = percorsi();
    const auto i = std::find_if(tutti.begin(), tutti.end(), [nome](const Percorso &p) { return p.nome == std::string(nome); });
    if (i == tutti.end())
        throw std::invalid_argument(std::string("nessun percorso di nome ") + nome);
    return *i;
}

// The answers of panels 0 to 3, as typed; the other panels take the answer of the path or the
// one proposed.
void risposteIniziali(ControlloreDatiGiuridici &w, int pannello, const Percorso &s)
{
    switch (pannello) {
    case 0:
        w.ScegliValuta(s.lire ? 0 : 1);
        w.LasciaImporto(QStringLiteral("txtCapitale"), QString::fromLatin1(s.capitale));
        break;
    case 1: w.LasciaImporto(QStringLiteral("txtPrecetto"), QString::fromLatin1(s.capitale)); break;
    case 2: w.ValidaDataInizio(QString::fromLatin1(s.inizio)); break;
    case 3: w.ValidaDataFine(QString::fromLatin1(s.fine)); break;
    default: break;
    }
}

// The fields of the case record the calculation and the generated rows read.
void ConfrontaPratica(const ledger::SchedaPratica &a, const ledger::SchedaPratica &m)
{
#define CAMPO(x) EXPECT_EQ(a.x, m.x) << #x
    CAMPO(TipoCredito);
    CAMPO(MaggiorDanno);
    CAMPO(Rendistato);
    CAMPO(Rendimento_BOT);
    CAMPO(RivalutazioneSuCapitale);
    CAMPO(RivalutazioneSoloSuCapitale);
    CAMPO(IndiciDaUtilizzare);
    CAMPO(CalcoloSuCapitaleRivalutato);
    CAMPO(RivalutazioneViaVia);
    CAMPO(Metodo);
    CAMPO(PeriodoRivalutazione);
    CAMPO(GiorniInAnno);
    CAMPO(MesiDi30GG);
    CAMPO(Anatocismo);
    CAMPO(TassoDebitore);
    CAMPO(TassoDaUtilizzare);
    CAMPO(VariazioneTasso);
    CAMPO(TassoConvenzionale_Deb);
    CAMPO(SuperamentoSoglia);
    CAMPO(CategoriaOperazione);
    CAMPO(DecorrenzaGiornoSuccessivoCambio);
    CAMPO(VerificaUsura);
    CAMPO(PrimoGiornoProduttivo);
#undef CAMPO
}

// A new case opened and its panels answered as the path says, through the case window's
// commands, until panel `arrivo` (or the closing panel) is shown; `mostrati` gets the panels shown.
void Rispondi(BancoPratica &b, const Percorso &s, int arrivo, std::vector<int> *mostrati = nullptr)
{
    b.nuovaPratica(7, 2025);
    b.pannelliReali = true;
    if (s.euribor)
        b.finestra.allEuribor = [e = *s.euribor](Lato, const ledger::OpzioniEuribor &) {
            return rate_tables::OpzioniDellaScelta(e);
        };
    b.apriNuova();
    ControlloreDatiGiuridici &w = b.m().wizard();
    for (int passi = 0; passi <= case_entry::kPannelloFinale; ++passi) {
        const int p = w.Vista().pannelloVisibile;
        if (mostrati)
            mostrati->push_back(p);
        if (p == arrivo || p == case_entry::kPannelloFinale)
            break;
        risposteIniziali(w, p, s);
        if (auto r = s.risposte.find(p); r != s.risposte.end())
            r->second(w);
        ASSERT_TRUE(b.c().Comando(kCmdAvanti));
        ASSERT_NE(w.Vista().pannelloVisibile, p) << "il pannello " << p << " non accetta la risposta: "
                                                 << (b.finestra.attenzioni + b.finestra.errori).join(u'|').toStdString();
    }
}

// The path walked to the end of the legal data, the legal data closed and the case calculated.
void Percorri(BancoPratica &b, const Percorso &s)
{
    std::vector<int> mostrati;
    Rispondi(b, s, case_entry::kPannelloFinale, &mostrati);
    if (::testing::Test::HasFatalFailure())
        return;
    EXPECT_EQ(mostrati, s.pannelli);
    ASSERT_TRUE(b.c().CambiaScheda(kSchedaPagamenti))
        << (b.finestra.errori + b.finestra.attenzioni).join(u'|').toStdString();
    ASSERT_TRUE(b.c().Comando(kCmdCalcola)) << b.finestra.errori.join(u'|').toStdString();
    ASSERT_TRUE(b.m().haRisultati());
}

void PrintTo(const Percorso &p, std::ostream *os) { *os << p.nome; }

} // namespace

namespace ledger {
// What a reader needs to see of a record that differs.
void PrintTo(const RisultatoMovimento &r, std::ostream *os)
{
    *os << r.datDal.toString(QStringLiteral("dd-MM-yyyy")).toStdString() << ".."
        << r.datAl.toString(QStringLiteral("dd-MM-yyyy")).toStdString() << " gg " << r.intGiorni << " tasso "
        << r.dblTasso << " interessi " << r.dblInteressiPeriodo << " rivalutazione " << r.dblRivalutazionePeriodo
        << " (" << r.dblPercRivalutazione << "%) soglia " << r.dblTassoSoglia << " / " << r.dblInteressiSoglia
        << " residuo " << r.dblResiduo << " [" << r.strCausale.toStdString() << "] [" << r.strNota.toStdString()
        << "] [" << r.strMessaggioUsura.toStdString() << "]";
}
} // namespace ledger

namespace {

class ConteggioDalleRisposte : public ::testing::TestWithParam<Percorso>
{
};

TEST_P(ConteggioDalleRisposte, StessiRisultatiDelCasoScrittoAMano)
{
    const Percorso &s = GetParam();
    BancoPratica b(false, false, false, true);
    Percorri(b, s);
    if (::testing::Test::HasFatalFailure())
        return;
    const ledger::EsitoConteggio &dalleRisposte = b.m().esito();

    // The same case written out by hand.
    AMano m = base(s, b.m().pratica());
    if (s.aMano)
        s.aMano(m);
    if (m.c.VerificaUsura) {
        m.c.CategoriaOperazione = b.g.dbArchivio
                                      .scalar(QStringLiteral("SELECT IDCategoriaOperazione FROM CategorieOperazioni "
                                                             "WHERE CategoriaOperazione = ?"),
                                              {kScoperto})
                                      .toInt();
    }
    ConfrontaPratica(m.c, b.m().pratica());
    ledger::Scal generate;
    schedules::GeneraRigheAutomatiche(generate, b.m().riferimenti(), m.p);
    ledger::DatiConteggio dati;
    dati.ref = &b.m().riferimenti();
    dati.pratica = m.c;
    dati.parametri = m.f;
    dati.righeGenerate = generate;
    const ledger::EsitoConteggio aMano = ledger::CalcolaPratica(dati);
    ASSERT_FALSE(aMano.errore) << aMano.errore->toStdString();

    EXPECT_EQ(dalleRisposte.totali, aMano.totali);
    EXPECT_EQ(dalleRisposte.avvisi, aMano.avvisi);
    ASSERT_EQ(dalleRisposte.arrRisultati.numeroRecord(), aMano.arrRisultati.numeroRecord());
    for (int i = 0; i <= aMano.arrRisultati.upperBound(); ++i)
        EXPECT_EQ(dalleRisposte.arrRisultati.at(i), aMano.arrRisultati.at(i)) << "risultato " << i;
    // A path that computes nothing proves nothing: every case here bears interest or revaluation.
    EXPECT_GT(aMano.totali.dblTotInt + aMano.totali.dblTotRiv, 0);

    // Saved, opened again from the archive and calculated again: the same figures.
    const ledger::EsitoConteggio registrato = dalleRisposte;
    const ledger::SchedaPratica pratica = b.m().pratica();
    ASSERT_TRUE(b.c().Comando(kCmdRegistra)) << b.finestra.errori.join(u'|').toStdString();
    ASSERT_TRUE(b.c().Comando(kCmdChiudi));
    b.caso.PraticaCorrente.Salvata = true;
    b.apri({QStringLiteral("Modifica"), pratica.Chiave, false});
    ASSERT_TRUE(b.c().CambiaScheda(kSchedaPagamenti)) << b.finestra.errori.join(u'|').toStdString();
    ASSERT_TRUE(b.c().Comando(kCmdCalcola)) << b.finestra.errori.join(u'|').toStdString();
    ConfrontaPratica(b.m().pratica(), pratica);
    const ledger::EsitoConteggio &riaperto = b.m().esito();
    EXPECT_EQ(riaperto.totali, registrato.totali);
    EXPECT_EQ(riaperto.avvisi, registrato.avvisi);
    ASSERT_EQ(riaperto.arrRisultati.numeroRecord(), registrato.arrRisultati.numeroRecord());
    for (int i = 0; i <= registrato.arrRisultati.upperBound(); ++i)
        EXPECT_EQ(riaperto.arrRisultati.at(i), registrato.arrRisultati.at(i)) << "risultato riaperto " << i;
}

// The 3-month Euribor over 2023 at its first-day fixing on the 365-day basis, figures by hand from
// resources/data/euribor: each month takes the fixing of its first day, or of the latest day before
// it that has one; the 365-day rate is the 360-day one x 365/360 on thousandths, halves away from
// zero; interest = 10.000 x rate x days / 365, the month's days from its first day.
//   Jan  30-12-2022 2,132 -> 2,162  31 d  18,362192
//   Feb  01-02-2023 2,483 -> 2,517  28 d  19,308493
//   Mar  01-03-2023 2,783 -> 2,822  31 d  23,967671
//   Apr  31-03-2023 3,038 -> 3,080  30 d  25,315068
//   May  28-04-2023 3,265 -> 3,310  31 d  28,112329
//   Jun  01-06-2023 3,462 -> 3,510  30 d  28,849315
//   Jul  30-06-2023 3,577 -> 3,627  31 d  30,804658
//   Aug  01-08-2023 3,723 -> 3,775  31 d  32,061644
//   Sep  01-09-2023 3,770 -> 3,822  30 d  31,413699
//   Oct  29-09-2023 3,952 -> 4,007  31 d  34,032055
//   Nov  01-11-2023 3,953 -> 4,008  30 d  32,942466
//   Dec  01-12-2023 3,960 -> 4,015  31 d  34,100000
//   Total 339,269589; the tab shows the column as printed, 18,36 + 19,31 + 23,97 + 25,32 +
//   28,11 + 28,85 + 30,80 + 32,06 + 31,41 + 34,03 + 32,94 + 34,10 = 339,26.
TEST(ConteggioDalleRisposteEuribor, IlCasoCalcolatoAMano)
{
    const Percorso s = percorso("Euribor3Mesi");
    BancoPratica b(false, false, false, true);
    Percorri(b, s);
    if (HasFatalFailure())
        return;
    const double tassi[] = {2.162, 2.517, 2.822, 3.08, 3.31, 3.51, 3.627, 3.775, 3.822, 4.007, 4.008, 4.015};
    const ledger::EsitoConteggio &e = b.m().esito();
    std::vector<const ledger::RisultatoMovimento *> periodi;
    for (int i = 1; i <= e.arrRisultati.numeroRecord(); ++i)
        if (e.arrRisultati.record(i).intGiorni != 0)
            periodi.push_back(&e.arrRisultati.record(i));
    ASSERT_EQ(periodi.size(), 12u);
    for (int m = 0; m < 12; ++m) {
        const QDate fineMese(2023, m + 1, QDate(2023, m + 1, 1).daysInMonth());
        EXPECT_EQ(periodi[size_t(m)]->datAl, fineMese) << m;
        EXPECT_EQ(periodi[size_t(m)]->intGiorni, fineMese.day()) << m;
        EXPECT_NEAR(periodi[size_t(m)]->dblTasso, tassi[m], 1e-6) << m;
    }
    EXPECT_NEAR(e.totali.dblTotInt, 339.269589, 1e-5);
    EXPECT_EQ(b.m().situazione.txtImportoE[2], QStringLiteral("339,26"));
}

// The 1-month Euribor from 01-01-2025 through the case window (first-day fixing, 360-day table),
// on the shipped tables, whose 1-month series ends on 30-06-2025. A case to 31-01-2025 is
// calculated without a notice, at the fixing of 01-01-2025 carried from 30-12-2024: 10.000 x
// 2,867 % x 31 / 365 = 24,349863. A case to 31-12-2025 is calculated too: from July the rate of
// June runs on and the notice names those days, before the result; no box stops it.
TEST(ConteggioDalleRisposteEuribor, UnMeseDal2025)
{
    for (const char *fine : {"31-01-2025", "31-12-2025"}) {
        SCOPED_TRACE(fine);
        Percorso s = percorso("Euribor3Mesi");
        s.inizio = "01-01-2025";
        s.fine = fine;
        s.legaleIniziale = 0.02;
        s.euribor = rate_tables::SceltaEuribor{3, 0, false};
        BancoPratica b(false, false, false, true);
        Percorri(b, s);
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(b.finestra.errori.isEmpty()) << b.finestra.errori.join(u'|').toStdString();
        const ledger::EsitoConteggio &e = b.m().esito();
        ASSERT_FALSE(e.errore);
        QStringList euribor;
        for (const QString &a : e.avvisiTabelle)
            if (a.contains(QStringLiteral("Euribor")))
                euribor << a;
        if (fine == std::string("31-01-2025")) {
            EXPECT_TRUE(euribor.isEmpty()) << euribor.join(u'|').toStdString();
            EXPECT_NEAR(e.totali.dblTotInt, 24.349863, 1e-5);
        } else {
            ASSERT_EQ(euribor.size(), 1);
            EXPECT_TRUE(euribor.front().contains(QStringLiteral("Euribor a 1 mese (base 360 giorni, 1° giorno di ogni "
                                                                "mese) per il periodo dal 01-07-2025 al 31-12-2025")))
                << euribor.front().toStdString();
            EXPECT_GT(e.totali.dblTotInt, 0);
        }
    }
}

// A start past the series of 1 week to 6 months (01-07-2025): the line under the list says the
// table has no rate at that date and names the one that runs on (01-06-2025's, carried from
// 30-05-2025), never a rate of 0.
TEST(ConteggioDalleRisposteEuribor, LaRigaDelTassoDiceCheLaTabellaNonHaIlTasso)
{
    Percorso s = percorso("Euribor3Mesi");
    s.inizio = "01-07-2025";
    s.fine = "31-12-2025";
    s.legaleIniziale = 0.02;
    s.euribor = rate_tables::SceltaEuribor{3, 0, false};
    BancoPratica b(false, false, false, true);
    Rispondi(b, s, 18);
    if (HasFatalFailure())
        return;
    const QString &riga = b.m().wizard().ingressi().creditore.lbl;
    const QString testo = QStringLiteral("al 01-07-2025: nessun tasso nella tabella a questa data (vale l'ultimo che la "
                                         "tabella ha prima di essa: ");
    ASSERT_TRUE(riga.contains(testo)) << riga.toStdString();
    const QString valore = riga.mid(riga.indexOf(testo) + testo.size());
    EXPECT_TRUE(valore == QStringLiteral("1,996%)") || valore == QStringLiteral("2,069%)")) << riga.toStdString();
}

// The worked case, figures by hand (at the head of this file).
TEST(ConteggioDalleRisposteMaggiorDanno, IlCasoCalcolatoAMano)
{
    const Percorso s = percorso("MaggiorDannoIstat");
    BancoPratica b(false, false, false, true);
    Percorri(b, s);
    if (HasFatalFailure())
        return;
    const ledger::EsitoConteggio &e = b.m().esito();
    std::map<QDate, double> danno;
    for (int k = 1; k <= e.arrRisultati.numeroRecord(); ++k)
        danno[e.arrRisultati.record(k).datAl] += e.arrRisultati.record(k).dblRivalutazionePeriodo;
    EXPECT_DOUBLE_EQ(danno[QDate(2020, 12, 31)], 0);
    EXPECT_NEAR(danno[QDate(2021, 12, 31)], 380.23, 1e-9);
    EXPECT_NEAR(danno[QDate(2022, 12, 31)], 1004.94, 1e-9);
    EXPECT_DOUBLE_EQ(danno[QDate(2023, 12, 31)], 0);
    EXPECT_DOUBLE_EQ(danno[QDate(2024, 12, 31)], 0);
    EXPECT_NEAR(danno[QDate(2025, 1, 1)], 57.69205, 1e-9);
    EXPECT_NEAR(e.totali.dblTotRiv, 1442.862055, 1e-5);
    EXPECT_EQ(b.m().situazione.lblRivalutazione, QStringLiteral("Maggior danno totale:"));
    EXPECT_EQ(b.m().situazione.txtImportoE[3], QStringLiteral("1.442,86"));

    QString nota2021;
    for (int k = 1; k <= e.arrRisultati.numeroRecord(); ++k)
        if (e.arrRisultati.record(k).datAl == QDate(2021, 12, 31))
            nota2021 = e.arrRisultati.record(k).strNota;
    EXPECT_EQ(nota2021, QStringLiteral("La rivalutazione monetaria nel periodo è pari a €. 381,23, importo che è "
                                       "superiore agli interessi (€. 1,00) ed il \"maggior danno\" è pari al "
                                       "differenziale di €. 380,23"));
}

INSTANTIATE_TEST_SUITE_P(Percorsi, ConteggioDalleRisposte, ::testing::ValuesIn(percorsi()),
                         [](const ::testing::TestParamInfo<Percorso> &i) { return std::string(i.param.nome); });

} // namespace

namespace {

// A rate kind whose table holds nothing at the start date (the public-works rate ships empty):
// the line under the list says so instead of showing the lookup's 0 as a rate.
TEST(ConteggioDalleRisposteTabelle, LaRigaDelTassoDiceCheLaTabellaNonHaIlTasso)
{
    BancoPratica b(false, false, false, true);
    const Percorso s{"OperePubbliche", kDa, kA, 0.05, {{15, opzione("optTipoTasso", 1)}}, {}, {}};
    constexpr int kVoceOperePubbliche = 9;
    Rispondi(b, s, 17);
    if (HasFatalFailure())
        return;
    ControlloreDatiGiuridici &w = b.m().wizard();
    ASSERT_EQ(w.Vista().pannelloVisibile, 17);
    w.SelezionaVoceTasso(Lato::Creditore, kVoceOperePubbliche);
    EXPECT_TRUE(w.ingressi().creditore.lbl.contains(QStringLiteral("al 01-01-2020: nessun tasso nella tabella")))
        << w.ingressi().creditore.lbl.toStdString();
    // A table that holds the rate shows it as before.
    w.SelezionaVoceTasso(Lato::Creditore, 2);
    EXPECT_FALSE(w.ingressi().creditore.lbl.contains(QStringLiteral("nessun tasso")))
        << w.ingressi().creditore.lbl.toStdString();
    EXPECT_TRUE(w.ingressi().creditore.lbl.endsWith(QStringLiteral(": 0%"))) << w.ingressi().creditore.lbl.toStdString();
}

// The revaluation question of the case window names the last month its series holds, read from
// the archive's indices (the shipped FOI series ends at September 2026).
TEST(ConteggioDalleRisposteTabelle, LaDomandaDellaRivalutazioneNominaLUltimoIndice)
{
    BancoPratica b(false, false, false, true);
    const Percorso s{"Valore", kDa, kA, 0.05, {{4, opzione("optCredito", 1)}}, {}, {}};
    Rispondi(b, s, 7);
    if (HasFatalFailure())
        return;
    ControlloreDatiGiuridici &w = b.m().wizard();
    ASSERT_EQ(w.Vista().pannelloVisibile, 7);
    EXPECT_TRUE(w.Vista().istruzioni[7].contains(QStringLiteral("\"Costo della vita\" fino a settembre 2026")))
        << w.Vista().istruzioni[7].toStdString();
}

// Delete on a rate cell of the payments grid, after the answers that give the side its rate: the
// free conventional rate may be emptied, a fixed rate may not, and the debtor column only where a
// debtor rate applies.
TEST(ConteggioDalleRisposteTabelle, IlTassoLiberoSiCancellaDallaGriglia)
{
    // A free debtor rate beside the legal creditor rate.
    const Percorso debitoreLibero{"DebitoreLibero", kDa, kA, 0.05,
                                  {{22, opzione("optTassoDebitore", 0)},
                                   {23, opzione("optTipoTasso_Deb", 1)},
                                   {25, libero(Lato::Debitore, "9")}},
                                  {}, {}};
    const struct
    {
        Percorso percorso;
        bool creditore, debitore;
    } casi[] = {
        {percorso("ConvenzionaleLibero"), true, false},
        {percorso("TassoFissoCapitalizzazioneTrimestrale"), false, false},
        {percorso("SoloInteressiLegali"), false, false},
        {debitoreLibero, false, true},
    };
    for (const auto &k : casi) {
        BancoPratica b(false, false, false, true);
        Rispondi(b, k.percorso, case_entry::kPannelloFinale);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(b.c().CambiaScheda(kSchedaPagamenti)) << k.percorso.nome;
        b.movimento(2, "30-06-2021", kPagamento, "1.000,00");
        MovimentiModel &g = b.m().movimenti();
        // The row left: its rates filled in, as the grid does.
        g.CompletaTassiRiga(2);
        ASSERT_FALSE(g.cellText(kColTassoCred, 2).isEmpty()) << k.percorso.nome;
        ASSERT_FALSE(g.cellText(kColTassoDeb, 2).isEmpty()) << k.percorso.nome;
        EXPECT_EQ(g.CancellaCella(kColTassoCred, 2), k.creditore) << k.percorso.nome;
        EXPECT_EQ(g.cellText(kColTassoCred, 2).isEmpty(), k.creditore) << k.percorso.nome;
        EXPECT_EQ(g.CancellaCella(kColTassoDeb, 2), k.debitore) << k.percorso.nome;
        EXPECT_EQ(g.cellText(kColTassoDeb, 2).isEmpty(), k.debitore) << k.percorso.nome;
    }
}

// Late payment in commercial transactions over whole years, on the shipped table (the ECB
// reference rate of each half-year as the Gazzetta publishes it), figures by hand: each half-year
// at the reference rate plus the entry's points, interest = capital x rate x days / 365, the first
// day bearing interest (181 days to 30-06, 184 to 31-12), each rate from the first day of its
// half-year.
//   7.300,00 over 2013, ECB 0,75 and 0,50:
//     transactions to 2012, + 7: 7.300 x 7,75% x 181/365 = 280,55 + 7.300 x 7,50% x 184/365 = 276,00
//                                = 556,55
//     transactions from 2013, + 8: 8,75% -> 316,75 + 8,50% -> 312,80 = 629,55
//   10.000,00 over 2023, + 8, ECB 2,50 and 4,00 (10,50% and 12,00%, the Gazzetta's):
//     10.000 x 10,5% x 181/365 = 520,684932 + 10.000 x 12% x 184/365 = 604,931507 = 1.125,616438,
//     shown 1.125,62 (the halves are not rounded one by one).
TEST(ConteggioDalleRisposteMora, DalDuemilaTrediciOttoPunti)
{
    const struct
    {
        const char *nome, *inizio, *fine, *capitale;
        int voce;              // the entry chosen; -1 the one the list proposes
        int proposta;          // the entry the list proposes
        double primo, secondo; // the rates of the two halves
        int giorni1, giorni2;
        double interessi;
        const char *mostrati;
        const char *riga;      // the line under the list
        const char *cambio;    // the change row's text of 01-07
    } casi[] = {
        {"2013 da transazione del 2012", "01-01-2013", "31-12-2013", "7.300,00", case_entry::kVoceMora7,
         case_entry::kVoceMora8, 7.75, 7.5, 181, 184, 280.55 + 276.00, "556,55",
         "Tasso di riferimento BCE (D.Lgs. 231/02) al 01-01-2013: 0,75% + 7 punti = 7,75%",
         "decorre nuovo tasso mora (D.Lgs. 231/02) aumentato di 7 punti: 7,5%"},
        {"2013", "01-01-2013", "31-12-2013", "7.300,00", -1, case_entry::kVoceMora8, 8.75, 8.5, 181, 184,
         316.75 + 312.80, "629,55", "Tasso di riferimento BCE (D.Lgs. 231/02) al 01-01-2013: 0,75% + 8 punti = 8,75%",
         "decorre nuovo tasso mora (D.Lgs. 231/02) aumentato di 8 punti: 8,5%"},
        // The tab shows the interest column as the reports print it: 520,68 + 604,93 = 1.125,61
        // (the exact 1.125,616 is the quick calculator's 1.125,62, which prints no period's interest);
        // 619,86 + 705,75 = 1.325,61.
        {"2023", "01-01-2023", "31-12-2023", "10.000,00", -1, case_entry::kVoceMora8, 10.5, 12.0, 181, 184,
         520.684932 + 604.931507, "1.125,61",
         "Tasso di riferimento BCE (D.Lgs. 231/02) al 01-01-2023: 2,5% + 8 punti = 10,5%",
         "decorre nuovo tasso mora (D.Lgs. 231/02) aumentato di 8 punti: 12%"},
        {"2023 prodotti deperibili", "01-01-2023", "31-12-2023", "10.000,00", case_entry::kVoceMora10,
         case_entry::kVoceMora8, 12.5, 14.0, 181, 184, 619.863014 + 705.753425, "1.325,61",
         "Tasso di riferimento BCE (D.Lgs. 231/02) al 01-01-2023: 2,5% + 10 punti = 12,5%",
         "decorre nuovo tasso mora (D.Lgs. 231/02) aumentato di 10 punti: 14%"},
        // A case before 2013 keeps the 2002 entry as the list's proposal.
        //   2012 is a leap year: 10.000 x 8% x 366/365 = 802,191781.
        {"2012", "01-01-2012", "31-12-2012", "10.000,00", -1, case_entry::kVoceMora7, 8.0, 8.0, 182, 184,
         802.191781, "802,19",
         "Tasso di riferimento BCE (D.Lgs. 231/02) al 01-01-2012: 1% + 7 punti = 8%",
         "decorre nuovo tasso mora (D.Lgs. 231/02) aumentato di 7 punti: 8%"},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.nome);
        // Each half-year's rate from its first day (1 January, 1 July): the change counts on the
        // day it bears.
        Risposte risposte{{15, opzione("optTipoTasso", 2)}, {18, opzione("optDecorrenzaInteressi", 1)}};
        if (k.voce >= 0)
            risposte[17] = voce(Lato::Creditore, k.voce);
        Percorso s{"Mora", k.inizio, k.fine, 0, risposte, piu(kDenaro, {15, 17, 18, 22, 29, 31, 35}), {}, k.capitale};
        BancoPratica b(false, false, false, true);
        Rispondi(b, s, 17);
        if (HasFatalFailure())
            return;
        ControlloreDatiGiuridici &w = b.m().wizard();
        ASSERT_EQ(w.Vista().pannelloVisibile, 17);
        const case_entry::IngressiLato &il = w.ingressi().creditore;
        EXPECT_EQ(il.lstTasso, k.proposta);
        // Only the late-payment entries may be chosen, the 2013 ones among them.
        for (int v = 0; v < case_entry::kVociTasso; ++v)
            EXPECT_EQ(il.lstTassoAbilitate[size_t(v)], case_entry::VoceMora(v)) << v;

        BancoPratica c(false, false, false, true);
        Percorri(c, s);
        if (HasFatalFailure())
            return;
        ControlloreDatiGiuridici &w2 = c.m().wizard();
        EXPECT_EQ(w2.ingressi().creditore.lbl, QString::fromUtf8(k.riga));
        const ledger::EsitoConteggio &e = c.m().esito();
        std::vector<const ledger::RisultatoMovimento *> periodi;
        for (int i = 1; i <= e.arrRisultati.numeroRecord(); ++i)
            if (e.arrRisultati.record(i).intGiorni != 0)
                periodi.push_back(&e.arrRisultati.record(i));
        ASSERT_EQ(periodi.size(), 2u);
        EXPECT_EQ(periodi[0]->intGiorni, k.giorni1);
        EXPECT_EQ(periodi[1]->intGiorni, k.giorni2);
        EXPECT_NEAR(periodi[0]->dblTasso, k.primo, 1e-9);
        EXPECT_NEAR(periodi[1]->dblTasso, k.secondo, 1e-9);
        EXPECT_NEAR(e.totali.dblTotInt, k.interessi, 1e-5);
        EXPECT_EQ(c.m().situazione.txtImportoE[2], QString::fromLatin1(k.mostrati));
        bool cambio = false;
        for (int i = 1; i <= e.arrRisultati.numeroRecord(); ++i)
            cambio = cambio || e.arrRisultati.record(i).strCausale == QString::fromUtf8(k.cambio);
        EXPECT_TRUE(cambio) << k.cambio;
        // Saved under its own code.
        const int registrata = k.voce >= 0 ? k.voce : k.proposta;
        EXPECT_EQ(c.m().pratica().TassoDaUtilizzare, registrata);
    }
}

} // namespace
