#include "ArchivioPratiche.h"

#include "case_entry/ControlloreDatiGiuridici.h"
#include "case_entry/Parametri.h"
#include "case_entry/ScriviValorePannello.h"
#include "case_entry/TipoTasso.h"
#include "ledger/Errori.h"

#include <gtest/gtest.h>

#include <set>

using namespace case_entry;

namespace {

// The case window as the wizard sees it: answers scripted, requests recorded.
struct Finestra : RichiestePratica
{
    QStringList attenzioni, informazioni, errori;
    QList<int> manuali;
    QList<int> progressi;
    QList<Lato> editor;
    QList<Lato> euribor;
    int scaglioniCreditore = 0, scaglioniDebitore = 0;
    QList<int> scelte; // answers of the custom message box, in order (then 0)
    std::optional<ledger::OpzioniEuribor> opzioni;

    void Attenzione(const QString &t) override { attenzioni << t; }
    void Informazione(const QString &t, const QString &) override { informazioni << t; }
    int Scelta(const QString &, const QString &, int, const QStringList &) override
    {
        return scelte.isEmpty() ? 0 : scelte.takeFirst();
    }
    void Errore(const QString &t) override { errori << t; }
    void Manuale(int a) override { manuali << a; }
    void EditorScaglioni(const QString &, Lato l) override { editor << l; }
    int ContaScaglioni(const QString &, Lato l) override
    {
        return l == Lato::Creditore ? scaglioniCreditore : scaglioniDebitore;
    }
    std::optional<ledger::OpzioniEuribor> OpzioniEuribor(Lato l, const ledger::OpzioniEuribor &) override
    {
        euribor << l;
        return opzioni;
    }
    void Progresso(int p) override { progressi << p; }
};

// Rates that fail at will.
struct TassiRotti : casetest::TassiFissi
{
    bool rotto = false;
    float TassoAllaData(schedules::Lato l, ledger::SceltaTassoLato &s, const QDate &d) const override
    {
        if (rotto)
            throw ledger::ErroreMotore(QStringLiteral("Tabella dei tassi illeggibile"));
        return TassiFissi::TassoAllaData(l, s, d);
    }
};

// A fixture of panels: each applies unless listed as skipped; the rate panels follow the
// answers as the real ones do (16 and 17 only for "Altri tassi", 17 only for variable rates,
// 33 and 34 only with the usury check); panel 5 refuses "NON produttivo" on demand.
struct Banco
{
    casetest::Archivio archivio;
    ledger::PraticaAperta caso;
    Finestra finestra;
    TassiRotti tassi;
    std::set<int> saltati;
    int controlli = 0;
    bool rifiutaPannello5 = false;
    std::unique_ptr<ControlloreDatiGiuridici> w;

    explicit Banco(bool usura = false)
    {
        caso.PraticaCorrente.Chiave = QStringLiteral("000001520090001");
        TabellaPannelli t;
        for (int i = 0; i < kNumeroPannelli; ++i) {
            t.Registra(i, {[this, i](ControlloreDatiGiuridici &c) { return applica(c, i); },
                           [this, i](ControlloreDatiGiuridici &) -> std::optional<Rifiuto> {
                               ++controlli;
                               if (i == 5 && rifiutaPannello5)
                                   return Rifiuto{QStringLiteral("Risposta non ammessa"), QStringLiteral("optProduttivo")};
                               return std::nullopt;
                           }});
        }
        w = std::make_unique<ControlloreDatiGiuridici>(caso, casetest::ambiente(usura), tassi, finestra, std::move(t));
        // As an opener and the load of a new case leave them: every group on its first option,
        // no debtor rate, no usury check.
        ledger::AzzeraVariabiliPratica(caso, false, false);
        caso.PraticaCorrente.Chiave = QStringLiteral("000001520090001");
        AzzeraOpzioniPratica(w->membri());
        IngressiPannelli &in = w->ingressi();
        for (GruppoOpzioni *g : {&in.optValuta, &in.optCredito, &in.optProduttivo, &in.optSoloInteressi,
                                 &in.optRivSuCapitale, &in.optRivSuCosa, &in.optIndice, &in.optRivPiuInteressi,
                                 &in.optCapitalePuro, &in.optTipoRivalutazione, &in.optMetodo,
                                 &in.optMetodoRivalutazione, &in.optDecorrenzaInteressi, &in.optGiorniInAnno,
                                 &in.optMesi30Giorni, &in.optCapit, &in.optSuperamentoSoglia})
            g->scelta = 0;
        for (IngressiLato *l : {&in.creditore, &in.debitore})
            l->optTipoTasso.scelta = l->optTassoVF.scelta = l->optSegnoTasso.scelta = 0;
        in.optTassoDebitore.scelta = 1;
        in.optTassoUsura.scelta = 1;
        w->PreparaRiepilogoPannelli();
        w->ingressi().txtCapitale = 1000;
        w->ingressi().optValuta.scelta = 1;
        w->ingressi().txtDataInizio = QDate(2009, 1, 15);
        w->ingressi().txtDataFine = QDate(2010, 6, 30);
    }

    bool applica(ControlloreDatiGiuridici &c, int i) const
    {
        if (saltati.count(i))
            return false;
        const IngressiPannelli &in = c.ingressi();
        switch (i) {
        case 16: return in.creditore.optTipoTasso.scelta == 1;
        case 17:
        case 19:
        case 20:
        case 21: return in.creditore.optTipoTasso.scelta == 1 && in.creditore.optTassoVF.scelta == 0;
        case 23:
        case 24:
        case 25:
        case 26:
        case 27:
        case 28: return c.membri().bTassoDebitore;
        case 33:
        case 34: return c.membri().bTassoUsura;
        default: return true;
        }
    }

    std::vector<int> storia() const
    {
        std::vector<int> v;
        for (int s : w->stato().arrPannelliVisitati)
            if (s != -1)
                v.push_back(s);
        return v;
    }

    // "&Avanti" until panel `fino` is the current one.
    VistaWizard avantiFino(int fino)
    {
        VistaWizard v = w->Vista();
        for (int k = 0; k < 40 && w->stato().intPannelloCorrente < fino; ++k)
            v = w->Avanti();
        return v;
    }
};

TEST(ControlloreDatiGiuridici, AvvioSulPrimoPannello)
{
    Banco b;
    const VistaWizard v = b.w->Avvia();
    EXPECT_EQ(v.pannelloVisibile, 0);
    EXPECT_EQ(v.rigaEvidenziata, 0);
    EXPECT_FALSE(v.bIndietroAbilitato);
    EXPECT_TRUE(v.bAvantiAbilitato);
    EXPECT_TRUE(v.bFineAbilitato); // capital above 0 and a start date
    EXPECT_FALSE(v.fuoco);         // no focus before the window's activation
    EXPECT_EQ(b.w->Attiva().fuoco, QStringLiteral("txtCapitale"));

    Banco senzaData;
    senzaData.w->ingressi().txtDataInizio.reset();
    EXPECT_FALSE(senzaData.w->Avvia().bFineAbilitato);
}

// Shown 0, 1, 2, 3, 5: back returns to 3, the skipped 4 was never in the history.
TEST(ControlloreDatiGiuridici, IndietroLungoIlPercorso)
{
    Banco b;
    b.saltati = {4};
    b.w->Avvia();
    b.w->Attiva();
    VistaWizard v = b.avantiFino(5);
    EXPECT_EQ(v.pannelloVisibile, 5);
    EXPECT_EQ(b.storia(), (std::vector<int>{0, 1, 2, 3, 5}));
    EXPECT_TRUE(v.righe[3].risposto);
    EXPECT_FALSE(v.righe[4].risposto);
    EXPECT_TRUE(v.bIndietroAbilitato);
    EXPECT_EQ(v.fuoco, QStringLiteral("optProduttivo"));

    v = b.w->Indietro();
    EXPECT_EQ(v.pannelloVisibile, 3);
    EXPECT_EQ(b.w->stato().intPannelloCorrente, 3);
    EXPECT_EQ(b.storia(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(v.bAvantiAbilitato);
    EXPECT_FALSE(v.bFineAbilitato);
    // The answer of 3 is remembered for the panel, but its line and the later ones are grey
    // again until it is answered anew; the earlier lines stay answered.
    EXPECT_FALSE(v.righe[3].risposto);
    EXPECT_FALSE(v.righe[3].valoreVisibile);
    EXPECT_TRUE(Ricordato(b.w->stato().arrValoriPannelli[3]));
    EXPECT_TRUE(v.righe[2].risposto);
    EXPECT_FALSE(v.righe[5].risposto);

    v = b.w->Indietro();
    v = b.w->Indietro();
    v = b.w->Indietro();
    EXPECT_EQ(v.pannelloVisibile, 0);
    EXPECT_FALSE(v.bIndietroAbilitato);
    v = b.w->Indietro(); // only panel 0 left: stays on panel 0
    EXPECT_EQ(v.pannelloVisibile, 0);
    EXPECT_EQ(b.storia(), (std::vector<int>{0}));
}

TEST(ControlloreDatiGiuridici, FinoAlPannelloFinale)
{
    Banco b;
    b.w->Avvia();
    b.w->Attiva();
    const VistaWizard v = b.avantiFino(kPannelloFinale);
    EXPECT_EQ(v.pannelloVisibile, kPannelloFinale);
    EXPECT_EQ(v.rigaEvidenziata, -1);
    EXPECT_FALSE(v.bAvantiAbilitato);
    EXPECT_TRUE(v.bFineAbilitato);
    EXPECT_EQ(v.fuoco, QStringLiteral("cmdMenu(2)"));
    // Default answers: legal rate, no debtor rate, usury check "Si" (option 0 not chosen: "No").
    EXPECT_EQ(b.storia().back(), kPannelloFinale);
    EXPECT_EQ(b.w->Avanti().pannelloVisibile, kPannelloFinale);
}

// A click on an answered line goes back to it and greys the later lines; passing line 31 turns the
// usury check off. Grey lines do nothing.
TEST(ControlloreDatiGiuridici, ClicSuUnaRiga)
{
    Banco b;
    b.w->Avvia();
    b.w->ingressi().optTassoUsura.scelta = 0;
    b.avantiFino(34);
    ASSERT_TRUE(b.w->membri().bTassoUsura);
    ASSERT_TRUE(b.caso.PraticaCorrente.VerificaUsura);

    // Line 32 (after 31): the usury check stays.
    VistaWizard v = b.w->ClicRiga(32);
    EXPECT_EQ(v.pannelloVisibile, 32);
    EXPECT_TRUE(b.w->membri().bTassoUsura);
    EXPECT_FALSE(v.righe[33].risposto);
    EXPECT_TRUE(v.righe[31].risposto);
    b.avantiFino(34);

    const auto storiaPrima = b.w->stato().arrPannelliVisitati;
    v = b.w->ClicRiga(34); // not answered yet
    EXPECT_EQ(b.w->stato().arrPannelliVisitati, storiaPrima);
    EXPECT_EQ(v.pannelloVisibile, 34);

    v = b.w->ClicRiga(9);
    EXPECT_EQ(v.pannelloVisibile, 9);
    EXPECT_EQ(b.storia().back(), 9);
    EXPECT_EQ(b.storia().size(), 10u);
    for (int i = 10; i < kNumeroPannelli; ++i)
        EXPECT_FALSE(v.righe[i].risposto) << i;
    EXPECT_TRUE(v.righe[9].risposto);
    EXPECT_FALSE(b.w->membri().bTassoUsura);
    EXPECT_FALSE(b.caso.PraticaCorrente.VerificaUsura);
    EXPECT_TRUE(v.bAvantiAbilitato);
    EXPECT_FALSE(v.bFineAbilitato);
    // The remembered answers stay for the way forward.
    EXPECT_TRUE(Ricordato(b.w->stato().arrValoriPannelli[12]));
}

TEST(ControlloreDatiGiuridici, EdizioneUsuraSetteRighe)
{
    Banco b(true);
    std::vector<int> visibili;
    for (int i = 0; i < kNumeroPannelli; ++i)
        if (b.w->Vista().righe[i].visibile)
            visibili.push_back(i);
    EXPECT_EQ(visibili, (std::vector<int>{0, 2, 3, 5, 29, 32, 34}));
    b.w->Avvia();
    b.avantiFino(6);
    const VistaWizard v = b.w->ClicRiga(4); // hidden in this edition
    EXPECT_EQ(v.pannelloVisibile, 6);
    b.w->FineDatiGiuridici();
    EXPECT_EQ(b.w->Vista().righe[4].visibile, false);
    EXPECT_EQ(b.w->Vista().righe[29].visibile, true);
}

TEST(ControlloreDatiGiuridici, RifiutoDelControllo)
{
    Banco b;
    b.rifiutaPannello5 = true;
    b.w->Avvia();
    b.w->Attiva();
    VistaWizard v = b.avantiFino(5);
    v = b.w->Avanti();
    EXPECT_EQ(v.pannelloVisibile, 5);
    EXPECT_EQ(b.finestra.attenzioni, QStringList{QStringLiteral("Risposta non ammessa")});
    EXPECT_EQ(v.fuoco, QStringLiteral("optProduttivo"));
    EXPECT_FALSE(v.righe[5].risposto);
}

// Brackets chosen: the editor opens; with none entered the panel is recorded and the wizard stays.
TEST(ControlloreDatiGiuridici, EditorDegliScaglioni)
{
    Banco b;
    b.w->Avvia();
    b.w->ingressi().creditore.optTipoTasso.scelta = 1;
    b.w->ingressi().creditore.optTassoVF.scelta = 2;
    b.avantiFino(16);
    VistaWizard v = b.w->Avanti();
    EXPECT_EQ(b.finestra.editor, QList<Lato>{Lato::Creditore});
    EXPECT_EQ(v.pannelloVisibile, 16);
    EXPECT_TRUE(v.righe[16].risposto);
    EXPECT_EQ(v.righe[16].valore, QStringLiteral("Variabile a scaglioni"));
    b.finestra.scaglioniCreditore = 2;
    v = b.w->Avanti();
    EXPECT_EQ(v.pannelloVisibile, 18); // 17 is for variable rates only
}

TEST(ControlloreDatiGiuridici, EuriborEPrimeRate)
{
    Banco b;
    b.w->Avvia();
    b.w->ingressi().creditore.optTipoTasso.scelta = 1;
    b.w->ingressi().creditore.optTassoVF.scelta = 0;
    b.w->ingressi().creditore.lstTasso = kVoceEuribor;
    b.avantiFino(17);
    ledger::OpzioniEuribor o;
    o.strColonna = QStringLiteral("3 mesi");
    b.finestra.opzioni = o;
    VistaWizard v = b.w->Avanti();
    EXPECT_EQ(b.finestra.euribor, QList<Lato>{Lato::Creditore});
    EXPECT_EQ(b.caso.EuriborPratica.strColonna, QStringLiteral("3 mesi"));
    EXPECT_EQ(v.pannelloVisibile, 18);
    EXPECT_EQ(v.righe[17].valore, QStringLiteral("Euribor 360/a 3 mesi/1° giorno di ogni mese (2,188)"));

    // Options closed without a tenor: the wizard stays.
    b.w->ClicRiga(17);
    b.caso.EuriborPratica.strColonna.clear();
    b.finestra.opzioni.reset();
    v = b.w->Avanti();
    EXPECT_EQ(v.pannelloVisibile, 17);

    // The prime rate with a final date after 2004: the notice, the manual as long as asked.
    b.w->ingressi().creditore.lstTasso = kVocePrimeRate;
    b.finestra.scelte = {1, 1, 0};
    v = b.w->Avanti();
    EXPECT_EQ(b.finestra.manuali, (QList<int>{kArgomentoPrimeRate, kArgomentoPrimeRate}));
    EXPECT_EQ(v.pannelloVisibile, 18);
    b.w->ingressi().txtDataFine = QDate(2004, 12, 31);
    b.w->ClicRiga(17);
    b.finestra.scelte = {1};
    b.w->Avanti();
    EXPECT_EQ(b.finestra.manuali.size(), 2); // no notice up to 31-12-2004
}

// The replay records every panel again from the controls, with no check, side dialog or focus.
TEST(ControlloreDatiGiuridici, RiesecuzioneSenzaControlli)
{
    Banco b;
    b.w->Avvia();
    b.w->Attiva();
    b.w->ingressi().creditore.optTipoTasso.scelta = 1;
    b.w->ingressi().creditore.optTassoVF.scelta = 2;
    b.finestra.scaglioniCreditore = 1;
    b.w->ingressi().optCredito.scelta = 3; // its notice comes again with the replay
    b.avantiFino(kPannelloFinale);
    const MembriPratica camminata = b.w->membri();
    const ledger::SchedaPratica praticaCamminata = b.caso.PraticaCorrente;
    const int controlliPrima = b.controlli;
    b.finestra.editor.clear();
    b.finestra.informazioni.clear();

    const auto esito = b.w->FineDatiGiuridici();
    EXPECT_TRUE(esito.completata);
    EXPECT_EQ(b.controlli, controlliPrima);
    EXPECT_TRUE(b.finestra.editor.isEmpty());
    EXPECT_EQ(b.finestra.informazioni, QStringList{TestoAvvisoLavoroPubblico()});
    EXPECT_FALSE(esito.vista.fuoco);
    EXPECT_EQ(b.finestra.progressi.front(), 0);
    EXPECT_EQ(b.finestra.progressi.back(), 34);
    EXPECT_EQ(esito.vista.pannelloVisibile, kPannelloFinale);
    EXPECT_TRUE(b.caso.PraticaCorrente.Calcolata);
    EXPECT_FALSE(b.w->stato().bControlloInCorso);
    EXPECT_TRUE(b.w->stato().bFuocoConsentito);
    // The walk and the replay agree.
    EXPECT_EQ(b.w->membri(), camminata);
    ledger::SchedaPratica atteso = praticaCamminata;
    CopiaFlagInPratica(camminata, atteso);
    atteso.Calcolata = true;
    // The gross amount left empty: the scripted checks of the walk give it no default, the replay
    // gives it the capital as the real check does.
    EXPECT_EQ(praticaCamminata.PrecettoE, 0);
    atteso.Precetto = atteso.Capitale;
    atteso.PrecettoE = atteso.CapitaleE;
    EXPECT_EQ(b.caso.PraticaCorrente, atteso);
    EXPECT_EQ(b.w->ingressi().txtPrecetto, 1000);
}

// A rate kind left by an earlier list choice, the list no longer on the path (fixed rate): the
// replay leaves no kind set, so no refund half-years are built.
TEST(ControlloreDatiGiuridici, RiesecuzioneTipoDiTassoAbbandonato)
{
    Banco b;
    b.w->Avvia();
    b.w->ingressi().creditore.optTipoTasso.scelta = 1;
    b.w->ingressi().creditore.optTassoVF.scelta = 0;
    b.w->ingressi().creditore.lstTasso = 12; // tax refunds
    b.avantiFino(18);
    ASSERT_TRUE(b.w->membri().creditore.bTas_Rimborsi);
    b.w->ClicRiga(16);
    b.w->ingressi().creditore.optTassoVF.scelta = 1;
    b.w->membri().creditore.bTas_Rimborsi = true; // as a handler might leave it
    b.avantiFino(kPannelloFinale);
    ASSERT_TRUE(b.w->FineDatiGiuridici().completata);
    EXPECT_FALSE(b.w->membri().creditore.TipoSpeciale());
    EXPECT_EQ(b.w->membri().creditore.bytTassoFisso, 1);
    EXPECT_FALSE(CatturaParametri(b.w->membri(), b.w->ingressi(), b.caso).finestra.creditore.bTas_Rimborsi);
}

// Brackets chosen once, then left off the path (the legal rate: panel 16 no longer asked): the end
// of the legal data is not refused for brackets nobody uses.
TEST(ControlloreDatiGiuridici, ScaglioniAbbandonati)
{
    Banco b;
    b.w->Avvia();
    b.w->ingressi().creditore.optTipoTasso.scelta = 1;
    b.w->ingressi().creditore.optTassoVF.scelta = 2;
    b.finestra.scaglioniCreditore = 1;
    b.avantiFino(18);
    ASSERT_EQ(b.w->membri().creditore.bytTassoFisso, 2);
    b.w->ClicRiga(15);
    b.w->ingressi().creditore.optTipoTasso.scelta = 0;
    b.avantiFino(kPannelloFinale);
    b.finestra.scaglioniCreditore = 0; // the brackets were deleted meanwhile
    EXPECT_TRUE(b.w->FineDatiGiuridici().completata);
    EXPECT_TRUE(b.finestra.attenzioni.isEmpty());
    EXPECT_EQ(b.w->membri().creditore.bytTassoFisso, 0);
}

// Brackets still on the path and none entered: refused with its message, every record as before.
TEST(ControlloreDatiGiuridici, ScaglioniMancantiRifiutati)
{
    Banco b;
    b.w->Avvia();
    b.w->ingressi().creditore.optTipoTasso.scelta = 1;
    b.w->ingressi().creditore.optTassoVF.scelta = 2;
    b.finestra.scaglioniCreditore = 1;
    b.avantiFino(kPannelloFinale);
    b.finestra.scaglioniCreditore = 0;
    b.caso.PraticaCorrente.Salvata = true;
    const MembriPratica membri = b.w->membri();
    const StatoWizard stato = b.w->stato();
    const ledger::SchedaPratica pratica = b.caso.PraticaCorrente;
    const auto esito = b.w->FineDatiGiuridici();
    EXPECT_FALSE(esito.completata);
    EXPECT_EQ(b.finestra.attenzioni, QStringList{TestoScaglioniMancanti(Lato::Creditore)});
    EXPECT_EQ(TestoScaglioniMancanti(Lato::Creditore),
              QStringLiteral("E' stato scelto di applicare il tasso creditore a scaglioni\nma non è stato indicato "
                             "alcuno scaglione"));
    EXPECT_EQ(b.w->membri(), membri);
    EXPECT_EQ(b.w->stato(), stato);
    EXPECT_EQ(b.caso.PraticaCorrente, pratica);
}

// A rate that cannot be read stops the command with its message and changes nothing.
TEST(ControlloreDatiGiuridici, ErroreDellaTabellaDeiTassi)
{
    Banco b;
    b.w->Avvia();
    b.w->ingressi().creditore.optTipoTasso.scelta = 1;
    b.w->ingressi().creditore.lstTasso = 2;
    b.avantiFino(17);
    const StatoWizard stato = b.w->stato();
    const MembriPratica membri = b.w->membri();
    b.tassi.rotto = true;
    const VistaWizard v = b.w->Avanti();
    EXPECT_EQ(b.finestra.errori, QStringList{QStringLiteral("Tabella dei tassi illeggibile")});
    EXPECT_EQ(v.pannelloVisibile, 17);
    EXPECT_EQ(b.w->stato(), stato);
    EXPECT_EQ(b.w->membri(), membri);

    b.tassi.rotto = false;
    b.avantiFino(kPannelloFinale);
    b.tassi.rotto = true;
    const ledger::SchedaPratica pratica = b.caso.PraticaCorrente;
    EXPECT_FALSE(b.w->FineDatiGiuridici().completata);
    EXPECT_EQ(b.finestra.errori.size(), 2);
    EXPECT_EQ(b.caso.PraticaCorrente, pratica);
    EXPECT_FALSE(b.w->stato().bControlloInCorso);
}

TEST(ArgomentoAiutoPannello, IconeDeiPannelli)
{
    struct Caso { int pannello; int argomento; };
    const Caso casi[] = {{0, 2244}, {4, 2248}, {5, 2253}, {8, 2257}, {9, 2256}, {17, 2265}, {18, 2277},
                         {22, 2281}, {23, 2266}, {24, 2267}, {25, 2269}, {26, 2270}, {27, 2271}, {28, 2273},
                         {29, 2282}, {30, 2276}, {31, 2238}, {32, 2284}, {34, 2284}};
    for (const Caso &c : casi)
        EXPECT_EQ(ArgomentoAiutoPannello(c.pannello), c.argomento) << c.pannello;
    for (int i : {-1, 35})
        EXPECT_FALSE(ArgomentoAiutoPannello(i)) << i;
}

} // namespace
