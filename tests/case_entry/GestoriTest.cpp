// The answer controls' own handlers: clicks, the rate list, the boxes left by the user.

#include "BancoPannelli.h"

#include "case_entry/TipoTasso.h"
#include "ledger/Errori.h"
#include "ledger/Riferimenti.h"

#include <gtest/gtest.h>

using namespace case_entry;
using casetest::Banco;
using casetest::OpzioniBanco;
using num::Currency;

namespace {

// A case on the rate panels: interest, other rates, variable rates.
void suiTassi(Banco &b)
{
    MembriPratica &m = b.w->membri();
    m.bInteressi = true;
    m.creditore.bInteresseLegale = m.debitore.bInteresseLegale = false;
    b.w->ingressi().creditore.optTipoTasso.scelta = 1;
    b.w->ingressi().debitore.optTipoTasso.scelta = 1;
}

// "Tasso mora commerciale" after a BOT choice reads the late-payment rate, not the BOT yield; the
// click clears every kind and the free rate.
TEST(Gestori, TipoTassoAzzeraOgniTipo)
{
    Banco b;
    suiTassi(b);
    b.w->SelezionaVoceTasso(Lato::Creditore, 3);
    ASSERT_TRUE(b.w->membri().creditore.bTas_Rendimento_BOT);
    b.w->SelezionaOpzione(QStringLiteral("optTipoTasso"), 2);
    const MembriLato &c = b.w->membri().creditore;
    EXPECT_TRUE(c.bTas_Mora);
    EXPECT_FALSE(c.bTas_Rendimento_BOT);
    EXPECT_FALSE(c.bInteresseLegale);
    EXPECT_TRUE(b.tassi.ultima.bTas_Mora);
    EXPECT_FALSE(b.tassi.ultima.bTas_Rendimento_BOT);
    EXPECT_EQ(b.w->ingressi().creditore.lblTassoAnnuale, QStringLiteral("Tasso annuale di interesse al 15-01-2009: 3,000"));

    b.w->SelezionaVoceTasso(Lato::Creditore, kVoceLibero);
    ASSERT_TRUE(c.bTassoLibero);
    b.w->SelezionaOpzione(QStringLiteral("optTipoTasso"), 1);
    EXPECT_FALSE(c.bTassoLibero);
    EXPECT_FALSE(c.TipoSpeciale());
    EXPECT_EQ(b.w->ingressi().creditore.lblTassoAnnuale, QStringLiteral("Tasso annuale di interesse al 15-01-2009: --"));

    // The legal rate is the conventional rate; the debtor's "Altri tassi" has none.
    b.tassi.tasso = 2.5f;
    b.w->SelezionaOpzione(QStringLiteral("optTipoTasso"), 0);
    EXPECT_TRUE(c.bInteresseLegale);
    EXPECT_EQ(c.curTassoConvenzionale, Currency::fromDouble(2.5));
    b.w->membri().debitore.curTassoConvenzionale = Currency::fromWhole(9);
    b.w->SelezionaOpzione(QStringLiteral("optTipoTasso_Deb"), 1);
    EXPECT_EQ(b.w->membri().debitore.curTassoConvenzionale, Currency{});
    b.w->SelezionaOpzione(QStringLiteral("optTipoTasso_Deb"), 2);
    EXPECT_EQ(b.w->membri().debitore.curTassoConvenzionale, Currency::fromDouble(2.5));
    EXPECT_TRUE(b.w->membri().debitore.bTas_Mora);
}

// A disabled option or list entry cannot be chosen.
TEST(Gestori, VociDisabilitateNonSceglibili)
{
    Banco b;
    suiTassi(b);
    b.w->ingressi().creditore.optTipoTasso.abilitate[2] = false;
    b.w->SelezionaOpzione(QStringLiteral("optTipoTasso"), 2);
    EXPECT_EQ(b.w->ingressi().creditore.optTipoTasso.scelta, 1);
    b.w->ingressi().creditore.lstTassoAbilitate[kVoceEuribor] = false;
    b.w->SelezionaVoceTasso(Lato::Creditore, kVoceEuribor);
    EXPECT_EQ(b.w->ingressi().creditore.lstTasso, -1);
    EXPECT_FALSE(b.w->membri().creditore.bTas_Euribor);
    b.w->SelezionaVoceTasso(Lato::Creditore, kVociTasso); // none
    b.w->SelezionaVoceTasso(Lato::Creditore, -1);
    EXPECT_EQ(b.w->ingressi().creditore.lstTasso, -1);
    b.w->SelezionaOpzione(QStringLiteral("optNonEsiste"), 0);
}

TEST(Gestori, RigaDelTassoScelto)
{
    Banco b(OpzioniBanco{.inizio = QDate(2003, 3, 15)});
    suiTassi(b);
    b.tassi.tasso = 4.75f;
    b.w->SelezionaVoceTasso(Lato::Creditore, kVocePrimeRate);
    IngressiLato &c = b.w->ingressi().creditore;
    EXPECT_EQ(c.lbl, QStringLiteral("Tasso prime-rate interbancario al 15-03-2003: 4,75%"));
    EXPECT_FALSE(c.txtTassoConvenzionaleVisibile);
    EXPECT_EQ(b.w->membri().creditore.curTassoConvenzionale, Currency::fromDouble(4.75));

    // Euribor by its fixing rule.
    b.w->ingressi().txtDataInizio = QDate(2005, 1, 10);
    ledger::OpzioniEuribor &e = b.caso.EuriborPratica;
    const auto euribor = [&](const QString &regola) {
        e.strFrequenza = regola;
        b.w->SelezionaVoceTasso(Lato::Creditore, kVoceEuribor);
        return c.lbl;
    };
    EXPECT_EQ(euribor(ledger::kFrequenzaMediaMensile), QStringLiteral("Media GENNAIO 2005 Tasso Euribor: 2,188%"));
    EXPECT_EQ(euribor(ledger::kFrequenzaTrimestrale), QString());
    EXPECT_EQ(euribor(ledger::kFrequenzaPrimoGiorno), QStringLiteral("Tasso Euribor al 01-01-2005: 2,188%"));
    // The last-day rule reads the fixing of the last day of the month before: the line names it.
    EXPECT_EQ(euribor(ledger::kFrequenzaUltimoGiorno), QStringLiteral("Tasso Euribor al 31-12-2004: 2,188%"));
    EXPECT_EQ(b.w->Vista().righe[17].valore, QStringLiteral("Euribor 360/a 6 mesi/Ultimo giorno di ogni mese"));
    EXPECT_TRUE(b.w->Vista().righe[17].testoRidotto);

    // The debtor list writes its own line.
    suiTassi(b);
    b.w->membri().bTassoDebitore = true;
    b.w->SelezionaVoceTasso(Lato::Debitore, 2);
    EXPECT_EQ(b.w->ingressi().debitore.lbl, QStringLiteral("Tasso ufficiale di riferimento al 10-01-2005: 4,75%"));
    EXPECT_EQ(c.lbl, QStringLiteral("Tasso Euribor al 31-12-2004: 2,188%"));
}

// The free rate: its box shows the side's conventional rate as it stands, 0 while the side's
// rate question has no answer.
TEST(Gestori, TassoLibero)
{
    {
        // Not answered yet: 0, whatever the entry chosen before looked up (3 %).
        Banco b;
        suiTassi(b);
        b.avvia();
        b.w->SelezionaVoceTasso(Lato::Creditore, 2);
        ASSERT_EQ(b.w->membri().creditore.curTassoConvenzionale, Currency::fromWhole(3));
        VistaWizard v = b.w->SelezionaVoceTasso(Lato::Creditore, kVoceLibero);
        IngressiLato &c = b.w->ingressi().creditore;
        EXPECT_TRUE(c.txtTassoConvenzionaleVisibile);
        EXPECT_TRUE(c.lbl.isEmpty());
        EXPECT_EQ(b.w->membri().creditore.curTassoConvenzionale, Currency{});
        EXPECT_EQ(c.txtTassoConvenzionale, Currency{});
        EXPECT_EQ(v.fuoco, QStringLiteral("txtTassoConvenzionale"));
    }
    {
        // Walked to the list with "Altri tassi": the rate of the entry shown before (3 %), not
        // what the box held (6,5 typed earlier).
        Banco b;
        b.avvia();
        b.cammina({{15, casetest::opzione("optTipoTasso", 1)},
                   {17, [](ControlloreDatiGiuridici &w) {
                        w.SelezionaVoceTasso(Lato::Creditore, kVoceLibero);
                        w.ingressi().creditore.txtTassoConvenzionale = Currency::fromDouble(6.5);
                        w.SelezionaVoceTasso(Lato::Creditore, 2);
                        w.SelezionaVoceTasso(Lato::Creditore, kVoceLibero);
                        w.ingressi().creditore.txtTassoConvenzionale = Currency::fromDouble(6.5);
                    }}});
        // The answer recorded is the rate typed last.
        EXPECT_EQ(b.w->stato().righe[17].valore, QStringLiteral("Convenzionale libero (6,500)"));
        EXPECT_EQ(b.caso.PraticaCorrente.TassoConvenzionale, Currency::fromDouble(6.5));
        b.w->ClicRiga(17);
        ASSERT_EQ(b.w->Vista().pannelloVisibile, 17);
        b.w->SelezionaVoceTasso(Lato::Creditore, 2);
        b.w->SelezionaVoceTasso(Lato::Creditore, kVoceLibero);
        EXPECT_EQ(b.w->ingressi().creditore.txtTassoConvenzionale, Currency::fromWhole(3));
        EXPECT_EQ(b.w->membri().creditore.curTassoConvenzionale, Currency::fromWhole(3));
    }
}

// Euribor options outside the program's lists: the lookup's message, the choice kept without a
// rate; the options dialog on "&Avanti" can mend them.
TEST(Gestori, OpzioniEuriborNonValide)
{
    struct TassiRotti : casetest::TassiFissi
    {
        float EuriborAllaData(schedules::Lato, const QDate &, const ledger::OpzioniEuribor &o) const override
        {
            if (o.strGiorni != QLatin1String("360"))
                throw ledger::ErroreMotore(QStringLiteral("Base Euribor non prevista: ") + o.strGiorni);
            return 1.5f;
        }
    };
    Banco b;
    TassiRotti tassi;
    ControlloreDatiGiuridici w(b.caso, b.w->ambiente(), tassi, b.finestra, PannelliDatiGiuridici());
    w.ingressi() = b.w->ingressi();
    w.membri() = b.w->membri();
    w.membri().bInteressi = true;
    w.membri().creditore.bInteresseLegale = false;
    w.ingressi().creditore.optTipoTasso.scelta = 1;
    w.PreparaRiepilogoPannelli();
    b.caso.EuriborPratica.strGiorni = QStringLiteral("999");
    w.SelezionaVoceTasso(Lato::Creditore, kVoceEuribor);
    EXPECT_EQ(b.finestra.errori, QStringList{QStringLiteral("Base Euribor non prevista: 999")});
    EXPECT_EQ(w.ingressi().creditore.lstTasso, kVoceEuribor);
    EXPECT_TRUE(w.membri().creditore.bTas_Euribor);
    EXPECT_EQ(w.membri().creditore.curTassoConvenzionale, Currency{});

    // Reached by the panel itself, from a remembered answer: the same, and the panel shows.
    w.stato().arrValoriPannelli[17] = kVoceEuribor;
    w.stato().intPannelloCorrente = 17;
    EXPECT_TRUE(w.MostraPannello(17));
    EXPECT_EQ(b.finestra.errori.size(), 2);
    // "&Avanti": the options dialog sets sound options, and the answer is recorded.
    b.finestra.opzioni = ledger::OpzioniEuribor{};
    w.ingressi().txtDataInizio = QDate(2009, 1, 15);
    w.Avanti();
    EXPECT_EQ(w.stato().righe[17].valore, QStringLiteral("Euribor 360/a 6 mesi/1° giorno di ogni mese (1,500)"));
}

// The fixed rate left in its box is the conventional rate of both rate panels.
TEST(Gestori, TassoFisso)
{
    Banco b;
    suiTassi(b);
    b.avvia();
    VistaWizard v = b.w->SelezionaOpzione(QStringLiteral("optTassoVF"), 1);
    EXPECT_EQ(v.fuoco, QStringLiteral("txtTasso1"));
    EXPECT_EQ(b.w->ingressi().creditore.lblTasso1, QStringLiteral("Tasso annuale di interesse dal 15-01-2009"));
    b.w->ingressi().creditore.txtTasso1 = Currency::fromDouble(5.125);
    b.w->LasciaTasso1(Lato::Creditore);
    EXPECT_EQ(b.w->membri().creditore.curTassoConvenzionale, Currency::fromDouble(5.125));
    EXPECT_EQ(b.w->ingressi().creditore.txtTassoConvenzionale, Currency::fromDouble(5.125));
    EXPECT_EQ(b.w->membri().debitore.curTassoConvenzionale, Currency{});
}

TEST(Gestori, ImportiDigitati)
{
    EXPECT_EQ(LeggiImporto(QStringLiteral("1.234,56")), 1234.56);
    EXPECT_EQ(LeggiImporto(QStringLiteral("1234,5")), 1234.5);
    EXPECT_EQ(LeggiImporto(QString()), 0.0);
    EXPECT_EQ(LeggiImporto(QStringLiteral("  ")), 0.0);
    for (const char *t : {",", "-5", "+5", "1,2,3", "12a", "1E3", "--"})
        EXPECT_FALSE(LeggiImporto(QString::fromLatin1(t))) << t;

    Banco b;
    b.avvia();
    EXPECT_TRUE(b.w->LasciaImporto(QStringLiteral("txtCapitale"), QStringLiteral("25.000,00")));
    EXPECT_DOUBLE_EQ(b.w->ingressi().txtCapitale, 25000);
    EXPECT_FALSE(b.w->LasciaImporto(QStringLiteral("txtCapitale"), QStringLiteral("-3")));
    EXPECT_EQ(b.finestra.attenzioni, QStringList{kMsgImportoNonValido});
    EXPECT_EQ(b.w->Vista().fuoco, QStringLiteral("txtCapitale"));
    EXPECT_DOUBLE_EQ(b.w->ingressi().txtCapitale, 25000); // nothing recorded
}

TEST(Gestori, TassiDigitati)
{
    // A point is the decimal comma: "1.5" is 1,5, never 15.
    EXPECT_EQ(LeggiTasso(QStringLiteral("1.5")), Currency::fromDouble(1.5));
    EXPECT_EQ(LeggiTasso(QStringLiteral("1,5")), Currency::fromDouble(1.5));
    EXPECT_EQ(LeggiTasso(QStringLiteral("0,0625")), Currency::fromUnits(625));
    EXPECT_EQ(LeggiTasso(QStringLiteral(",5")), Currency::fromDouble(0.5));
    EXPECT_EQ(LeggiTasso(QStringLiteral("7,")), Currency::fromWhole(7));
    EXPECT_EQ(LeggiTasso(QString()), Currency{});
    for (const char *t : {"-1", "1,23456", "1.2.3", "1,5%", "abc"})
        EXPECT_FALSE(LeggiTasso(QString::fromLatin1(t))) << t;
}

TEST(Gestori, DataIniziale)
{
    Banco b(OpzioniBanco{.fine = QDate(2005, 5, 9)});
    b.avvia();
    IngressiPannelli &in = b.w->ingressi();
    // Two-digit years; an empty box is accepted.
    EXPECT_TRUE(b.w->ValidaDataInizio(QStringLiteral("03-03-05")));
    EXPECT_EQ(in.txtDataInizio, QDate(2005, 3, 3));
    EXPECT_TRUE(b.w->ValidaDataInizio(QStringLiteral("  -  -    ")));
    EXPECT_FALSE(in.txtDataInizio);
    EXPECT_TRUE(b.finestra.muta());

    // A date that does not exist: said, nothing recorded, focus back.
    in.txtDataInizio = QDate(2005, 1, 1);
    EXPECT_FALSE(b.w->ValidaDataInizio(QStringLiteral("31-02-2005")));
    EXPECT_EQ(b.finestra.attenzioni, QStringList{kMsgDataNonValida});
    EXPECT_EQ(in.txtDataInizio, QDate(2005, 1, 1));
    EXPECT_EQ(b.w->Vista().fuoco, QStringLiteral("txtDataInizio"));

    // After the final date: asked. No keeps what was typed, refused, the focus back; Yes takes it
    // and empties the final date, for the next panel to ask again. Equal: accepted.
    b.finestra.attenzioni.clear();
    const QString domanda = QStringLiteral("La data iniziale non può essere\nsuccessiva alla data finale (09-05-2005).\n"
                                           "Si vuole indicare una nuova data finale?");
    b.finestra.scelte = {1};
    EXPECT_FALSE(b.w->ValidaDataInizio(QStringLiteral("10-05-2005")));
    EXPECT_EQ(b.finestra.domande, QStringList{domanda});
    EXPECT_TRUE(b.finestra.attenzioni.isEmpty());
    EXPECT_EQ(in.txtDataInizio, QDate(2005, 5, 10));
    EXPECT_EQ(in.txtDataFine, QDate(2005, 5, 9));
    EXPECT_EQ(b.w->Vista().fuoco, QStringLiteral("txtDataInizio"));
    b.finestra.scelte = {0};
    EXPECT_TRUE(b.w->ValidaDataInizio(QStringLiteral("10-05-2005")));
    EXPECT_EQ(b.finestra.domande.size(), 2);
    EXPECT_EQ(in.txtDataInizio, QDate(2005, 5, 10));
    EXPECT_FALSE(in.txtDataFine);
    EXPECT_FALSE(b.caso.PraticaCorrente.DataFine);
    in.txtDataFine = QDate(2005, 5, 9);
    EXPECT_TRUE(b.w->ValidaDataInizio(QStringLiteral("09-05-2005")));
    EXPECT_EQ(b.finestra.domande.size(), 2);

    // Before the indices: the notice of the covered dates, or in an implied-rate case the limit.
    EXPECT_FALSE(b.w->ValidaDataInizio(QStringLiteral("31-12-1956")));
    EXPECT_EQ(b.finestra.informazioni, QStringList{ledger::TestoAvvisoDateRivalutazione(b.w->ambiente().datDataLimite)});
    EXPECT_FALSE(in.txtDataInizio);
    EXPECT_TRUE(b.w->ValidaDataInizio(QStringLiteral("01-01-1957")));

    Banco i(OpzioniBanco{.implicito = true});
    EXPECT_FALSE(i.w->ValidaDataInizio(QStringLiteral("31-12-1956")));
    EXPECT_EQ(i.finestra.attenzioni, QStringList{QStringLiteral("La data iniziale non può essere\nanteriore al 01-01-1957")});
}

TEST(Gestori, DataFinale)
{
    Banco b(OpzioniBanco{.inizio = QDate(2005, 5, 10)});
    b.avvia();
    IngressiPannelli &in = b.w->ingressi();
    EXPECT_TRUE(b.w->ValidaDataFine(QStringLiteral("10-05-2005")));
    EXPECT_EQ(in.txtDataFine, QDate(2005, 5, 10));
    EXPECT_EQ(b.caso.PraticaCorrente.DataFine, QDate(2005, 5, 10));
    EXPECT_EQ(b.w->Vista().righe[3].valore, QStringLiteral("10-05-2005"));
    EXPECT_EQ(b.w->stato().arrValoriPannelli[3], ValorePannello(QDate(2005, 5, 10)));
    EXPECT_FALSE(b.w->Vista().righe[3].valoreVisibile); // its visibility is not the box's

    EXPECT_FALSE(b.w->ValidaDataFine(QStringLiteral("09-05-2005")));
    EXPECT_EQ(b.finestra.attenzioni, QStringList{TestoDataFinaleAntecedente()});
    EXPECT_FALSE(in.txtDataFine);
    EXPECT_TRUE(b.w->ValidaDataFine(QStringLiteral("  -  -    ")));
    EXPECT_FALSE(b.w->ValidaDataFine(QStringLiteral("12-13-2005")));
    EXPECT_EQ(b.finestra.attenzioni.last(), kMsgDataNonValida);

    // Written by another window.
    b.w->CambiaDataFine(QDate(2012, 1, 31));
    EXPECT_EQ(in.txtDataFine, QDate(2012, 1, 31));
    EXPECT_EQ(b.caso.PraticaCorrente.DataFine, QDate(2012, 1, 31));
}

// Another category after the closing panel: panel 35 open again.
TEST(Gestori, CategoriaRiapreIlPannello)
{
    Banco b;
    b.avvia();
    b.cammina({{15, casetest::opzione("optTipoTasso", 1)},
               {16, [](ControlloreDatiGiuridici &w) {
                    w.SelezionaOpzione(QStringLiteral("optTassoVF"), 1);
                    w.ingressi().creditore.txtTasso1 = Currency::fromWhole(10);
                }},
               {32, casetest::opzione("optTassoUsura", 0)},
               {34, [](ControlloreDatiGiuridici &w) { w.ScegliCategoria(0); }}});
    ASSERT_EQ(b.w->Vista().pannelloVisibile, kPannelloFinale);
    ASSERT_TRUE(b.w->Vista().righe[34].risposto);
    b.w->ClicRiga(34);
    const VistaWizard v = b.w->ScegliCategoria(1);
    EXPECT_EQ(b.w->ingressi().grdCategorie->Categoria, QStringLiteral("Mutui"));
    EXPECT_TRUE(v.bAvantiAbilitato);
    EXPECT_FALSE(v.bFineAbilitato);
    EXPECT_FALSE(v.righe[34].risposto);
    EXPECT_TRUE(v.righe[34].valore.isEmpty());
    EXPECT_EQ(b.w->stato().intPannelloCorrente, 34);
    EXPECT_EQ(b.w->Avanti().pannelloVisibile, kPannelloFinale);
    EXPECT_EQ(b.caso.PraticaCorrente.CategoriaOperazione, 2);
}

TEST(Gestori, Valuta)
{
    Banco b;
    b.avvia();
    VistaWizard v = b.w->ScegliValuta(0);
    EXPECT_EQ(b.w->membri().intValuta, 0);
    EXPECT_TRUE(b.w->ingressi().Lire());
    EXPECT_EQ(v.fuoco, QStringLiteral("txtCapitale"));
    b.w->ScegliValuta(1);
    EXPECT_EQ(b.w->membri().intValuta, 1);
}

TEST(Gestori, StampaNelleImpostazioni)
{
    casetest::Programma p;
    ScegliStampa(p.g, 1);
    EXPECT_EQ(p.g.Impostazioni()->value(QStringLiteral("Preferenze/Stampa")).toString(), QStringLiteral("VSPrint"));
    ScegliStampa(p.g, 0);
    EXPECT_EQ(p.g.Impostazioni()->value(QStringLiteral("Preferenze/Stampa")).toString(), QStringLiteral("Word"));
}

} // namespace
