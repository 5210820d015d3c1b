/*
 * Checks what the wizard records when a panel is answered: the text of the summary row, the
 * updated members, the fields of the case and the code by which the answer is remembered.
 * ScriviValorePannello gets the panel index and the current state and returns a ScritturaPannello
 * with the new state. The Scrittore helper feeds that result into the next call, so a sequence of
 * writes acts like a user going through the panels. Many tests therefore first plant values of an
 * earlier answer and check that the new one clears them. Panel indices count from 0, and the order
 * of the writes matters wherever a later panel builds on an earlier one.
 */
#include "ArchivioPratiche.h"

#include "case_entry/ScriviValorePannello.h"

#include <gtest/gtest.h>

using namespace case_entry;
using num::Currency;

namespace {

// Holds the complete state of one walk through the panels. Tests fill in the controls through
// "in", plant earlier answers in "m" and then call scrivi; a fresh object means a fresh case.
struct Scrittore
{
    MembriPratica m;
    IngressiPannelli in;
    ledger::PraticaAperta caso;
    AmbienteWizard amb = casetest::ambiente();
    // Takes the place of the rate lookup: a test sets the rate to be answered and can read back
    // the last date asked for and the number of calls.
    casetest::TassiFissi tassi;

    // Writes panel i and keeps the outcome. The row is not carried over: unless the caller passes
    // one, each write starts from an empty row, so text found in the result was put there by this
    // write.
    ScritturaPannello scrivi(int i, const RigaRiepilogo &riga = {})
    {
        ScritturaPannello s = ScriviValorePannello(i, m, in, caso, riga, amb, tassi);
        // Members and case must both be taken over, or the next panel would work on the state
        // before this answer.
        m = s.membri;
        caso.PraticaCorrente = s.pratica;
        return s;
    }
};

TEST(ScriviValorePannello, CapitaleInLireEInEuro)
{
    Scrittore w;
    w.in.optValuta.scelta = 0;
    w.in.txtCapitale = 1936270;
    ScritturaPannello s = w.scrivi(0);
    EXPECT_EQ(s.riga.valore, QStringLiteral("L. 1.936.270"));
    EXPECT_TRUE(s.riga.risposto);
    EXPECT_TRUE(s.riga.valoreVisibile);
    // In Lire the typed amount goes to Capitale and its conversion to CapitaleE; in Euro the
    // amount goes to CapitaleE and Capitale becomes 0.
    EXPECT_EQ(s.pratica.Capitale, 1936270);
    EXPECT_EQ(s.pratica.CapitaleE, 1000); // 1.936.270 / 1.936,27
    EXPECT_FALSE(s.pratica.Euro);
    // The code keeps the amount as typed, in the currency chosen, and not the converted one.
    EXPECT_EQ(std::get<double>(*s.codice), 1936270);

    // 1.000.000 Lire: 516,4568990...; half to even at 5 decimals.
    w.in.txtPrecetto = 1000000;
    // Panel 1 has no currency choice in this test: it follows the Lire option still set for panel
    // 0.
    s = w.scrivi(1);
    EXPECT_DOUBLE_EQ(s.pratica.PrecettoE, 516.45690);
    EXPECT_FALSE(s.pratica.Euro);

    w.in.optValuta.scelta = 1;
    w.in.txtCapitale = 1234.5;
    s = w.scrivi(0);
    EXPECT_EQ(s.riga.valore, QStringLiteral("€. 1.234,50"));
    // The 1.936.270 Lire of the first write must not survive next to the new Euro amount.
    EXPECT_EQ(s.pratica.Capitale, 0);
    EXPECT_EQ(s.pratica.CapitaleE, 1234.5);
    EXPECT_TRUE(s.pratica.Euro);
}

TEST(ScriviValorePannello, Date)
{
    Scrittore w;
    w.in.txtDataInizio = QDate(2009, 3, 15);
    ScritturaPannello s = w.scrivi(2);
    EXPECT_EQ(s.riga.valore, QStringLiteral("15-03-2009"));
    EXPECT_EQ(s.pratica.DataInizio, QDate(2009, 3, 15));
    EXPECT_EQ(std::get<QDate>(*s.codice), QDate(2009, 3, 15));
    // The end date was left empty: the case gets no date and the row no text, rather than an
    // invalid date printed.
    s = w.scrivi(3);
    EXPECT_FALSE(s.pratica.DataFine);
    EXPECT_TRUE(s.riga.valore.isEmpty());
}

// The credit-type table: flags, series, texts and tooltips, notices.
TEST(ScriviValorePannello, TipoDiCredito)
{
    // The rows below are filled by position, so a field added or moved here shifts every row. An
    // empty "completo" means that the row keeps no separate complete text.
    struct Caso { int tipo; bool valuta, valore, l1, l2, p1, p2, sv; int serie; bool legale; const char *testo;
                  const char *completo; int avvisi; };
    // Some rules hold across the rows: exactly one of valuta and valore is true, and series 1 goes
    // together with legal interest. Row 3, for example, sets valuta, l2, series 1 and legal
    // interest and gives one notice.
    const Caso casi[] = {
        {0, true, false, false, false, false, false, false, 0, false, "Credito di valuta", "", 0},
        {1, false, true, false, false, false, false, false, 0, false, "Credito di valore", "", 0},
        {2, false, true, true, false, false, false, false, 1, true, "Credito di lavoro (rapporti pubblici) maturato...",
         "Credito di lavoro (rapporti pubblici) maturato entro il 31-12-1994", 0},
        {3, true, false, false, true, false, false, false, 1, true, "Credito di lavoro (rapporti pubblici) maturato...",
         "Credito di lavoro (rapporti pubblici) maturato dal 1-1-1995", 1},
        {4, false, true, false, false, true, false, false, 1, true, "Credito previdenziale maturato entro...",
         "Credito previdenziale maturato entro il 31-12-1991", 0},
        {5, true, false, false, false, false, true, false, 1, true, "Credito previdenziale maturato dal 31-12-1991",
         "Credito previdenziale maturato dal 31-12-1991", 1},
        // "Senza vincoli" records the values of the replay's reset, whatever came before.
        {6, true, false, false, false, false, false, true, 0, false, "Senza vincoli", "", 0},
        {7, false, true, true, false, false, false, false, 1, true, "Credito di lavoro derivante da rapporti privati", "",
         0},
    };
    for (const Caso &c : casi) {
        Scrittore w;
        // Planting valore and series 4 makes a branch fail that sets its own flags without
        // clearing the others. For type 0, valore must go back to false and the series to 0.
        w.m.bCreditoDiValore = true; // left by an earlier answer
        w.m.bCreditoDiValuta = false;
        w.m.intIndiciDaUtilizzare = 4;
        w.in.optCredito.scelta = c.tipo;
        const ScritturaPannello s = w.scrivi(4);
        EXPECT_EQ(s.membri.intTipoCredito, c.tipo);
        EXPECT_EQ(s.pratica.TipoCredito, c.tipo);
        EXPECT_EQ(s.membri.bCreditoDiValuta, c.valuta) << c.tipo;
        EXPECT_EQ(s.membri.bCreditoDiValore, c.valore) << c.tipo;
        EXPECT_EQ(s.membri.bLavoro1, c.l1) << c.tipo;
        EXPECT_EQ(s.membri.bLavoro2, c.l2) << c.tipo;
        EXPECT_EQ(s.membri.bPrevid1, c.p1) << c.tipo;
        EXPECT_EQ(s.membri.bPrevid2, c.p2) << c.tipo;
        EXPECT_EQ(s.membri.bSenzaVincoli, c.sv) << c.tipo;
        EXPECT_EQ(s.membri.intIndiciDaUtilizzare, c.serie) << c.tipo;
        EXPECT_EQ(s.membri.creditore.bInteresseLegale, c.legale) << c.tipo;
        // Greater damage is switched on by the same two types that give a notice, 3 and 5.
        EXPECT_EQ(s.membri.bMaggiorDanno, c.tipo == 3 || c.tipo == 5) << c.tipo;
        EXPECT_EQ(s.riga.valore, QString::fromUtf8(c.testo)) << c.tipo;
        EXPECT_EQ(s.riga.valoreCompleto, QString::fromUtf8(c.completo)) << c.tipo;
        EXPECT_EQ(s.avvisi.size(), c.avvisi) << c.tipo;
    }
    Scrittore w;
    w.in.optCredito.scelta = 2;
    // The save stores the whole text for a cut one.
    EXPECT_EQ(w.scrivi(4).riga.TestoDaRegistrare(),
              QStringLiteral("Credito di lavoro (rapporti pubblici) maturato entro il 31-12-1994"));
    w.in.optCredito.scelta = 3;
    EXPECT_EQ(w.scrivi(4).avvisi, QStringList{TestoAvvisoLavoroPubblico()});
    // Notices belong to a single write: after type 3, type 5 returns its own text alone and not
    // both.
    w.in.optCredito.scelta = 5;
    EXPECT_EQ(w.scrivi(4).avvisi, QStringList{TestoAvvisoPrevidenziale()});
}

TEST(ScriviValorePannello, SoloInteressiOMaggiorDanno)
{
    Scrittore w;
    // Points and step-by-step revaluation are planted here because the greater damage choice has
    // to clear them.
    w.m.creditore.sngPunti = 2;
    w.m.bRivalutazioneViaVia = true;
    w.in.optSoloInteressi.scelta = 2;
    ScritturaPannello s = w.scrivi(6);
    EXPECT_EQ(s.riga.valore, QStringLiteral("Maggior danno (1224 c.c.) (RENDISTATO)"));
    EXPECT_TRUE(s.pratica.MaggiorDanno);
    EXPECT_TRUE(s.pratica.Rendistato);
    EXPECT_FALSE(s.pratica.Rendimento_BOT);
    EXPECT_TRUE(s.membri.bRivalutazioneSoloSuCapitale);
    EXPECT_EQ(s.membri.creditore.sngPunti, 0.0f);
    EXPECT_FALSE(s.membri.bRivalutazioneViaVia);
    // Back to interest only: no greater damage measure is left behind.
    w.in.optSoloInteressi.scelta = 0;
    // The case carried over from the first write still has MaggiorDanno and Rendistato set, so
    // this write has to take them back itself.
    s = w.scrivi(6);
    EXPECT_EQ(s.riga.valore, QStringLiteral("Solo interessi"));
    EXPECT_FALSE(s.pratica.MaggiorDanno);
    EXPECT_FALSE(s.pratica.Rendistato);
    EXPECT_TRUE(s.membri.bInteressi);
}

// "No" to revaluation and interest: a fixed rate of 0, no rate kind, no capitalisation.
TEST(ScriviValorePannello, SoloRivalutazione)
{
    Scrittore w;
    // Rate kinds, a rate of 5 and capitalisation are left from earlier answers; any of them
    // surviving would bring interest back into a case that wants none.
    w.m.creditore.bTas_Rimborsi = w.m.creditore.bTas_Uffi = true;
    w.m.creditore.curTassoConvenzionale = Currency::fromWhole(5);
    w.m.intAnatocismo = 2;
    w.in.optRivPiuInteressi.scelta = 1;
    const ScritturaPannello s = w.scrivi(10);
    EXPECT_EQ(s.riga.valore, QStringLiteral("Solo rivalutazione monetaria, senza interessi"));
    EXPECT_EQ(s.membri.creditore.bytTassoFisso, 1);
    EXPECT_EQ(s.membri.creditore.curTassoConvenzionale, Currency{});
    EXPECT_FALSE(s.membri.creditore.TipoSpeciale());
    EXPECT_EQ(s.membri.intAnatocismo, 0);
    EXPECT_FALSE(s.membri.bInteressi);
    // The code is the chosen option's index, from which the panel can be set again; it is not the
    // text of the row.
    EXPECT_EQ(IndiceRicordato(*s.codice), 1);
}

// A special rate at the start date, then its points and minimum: the conventional rate takes both,
// PraticaCorrente keeps the start-date rate.
TEST(ScriviValorePannello, TassoPuntiEMinimo)
{
    Scrittore w;
    w.in.txtDataInizio = QDate(2009, 3, 15);
    w.in.creditore.lstTasso = 2; // official reference rate
    w.tassi.tasso = 3.5f;
    ScritturaPannello s = w.scrivi(17);
    EXPECT_EQ(s.riga.valore, QStringLiteral("Ufficiale di riferimento (3,500)"));
    EXPECT_TRUE(s.membri.creditore.bTas_Uffi);
    EXPECT_FALSE(s.membri.creditore.bInteresseLegale);
    // The rate is looked up for the start date of the case, so panel 17 needs that date to be
    // filled in beforehand.
    EXPECT_EQ(w.tassi.ultimaData, QDate(2009, 3, 15));
    EXPECT_EQ(s.membri.creditore.curTassoConvenzionale, Currency::fromDouble(3.5));
    EXPECT_EQ(s.pratica.TassoConvenzionale, Currency::fromDouble(3.5));
    EXPECT_EQ(s.pratica.TassoDaUtilizzare, 2);
    EXPECT_EQ(IndiceRicordato(*s.codice), 2);

    // The sign is an answer of its own: the points are typed without one, and this option makes
    // 1,50 count as -1.5 when panel 20 is written.
    w.in.creditore.optSegnoTasso.scelta = 2; // "Diminuito"
    s = w.scrivi(19);
    EXPECT_EQ(s.riga.valore, QStringLiteral("Diminuito"));
    w.in.creditore.txtPunti = Currency::fromDouble(1.5);
    s = w.scrivi(20);
    EXPECT_EQ(s.riga.valore, QStringLiteral("-1,50"));
    EXPECT_EQ(s.membri.creditore.sngPunti, -1.5f);
    // 3.5 - 1.5 = 2.
    EXPECT_EQ(s.membri.creditore.curTassoConvenzionale, Currency::fromWhole(2));
    EXPECT_EQ(s.pratica.VariazioneTasso, Currency::fromDouble(-1.5));

    // A minimum below the rate leaves it, one above replaces it.
    w.in.creditore.txtTassoMin = Currency::fromDouble(1.75);
    // The minimum is compared with the rate after the points, not with the 3.5 of the start date:
    // 1.75 is below 2 and changes nothing, while 2.25 is above 2 and replaces it, although it is
    // below 3.5.
    s = w.scrivi(21);
    EXPECT_EQ(s.riga.valore, QStringLiteral("1,75"));
    EXPECT_EQ(s.membri.creditore.curTassoConvenzionale, Currency::fromWhole(2));
    w.in.creditore.txtTassoMin = Currency::fromDouble(2.25);
    s = w.scrivi(21);
    EXPECT_EQ(s.membri.creditore.curTassoConvenzionale, Currency::fromDouble(2.25));
    EXPECT_EQ(s.pratica.TassoMinimo, Currency::fromDouble(2.25));
    EXPECT_EQ(s.pratica.TassoConvenzionale, Currency::fromDouble(3.5));
}

TEST(ScriviValorePannello, TassoLiberoEEuribor)
{
    Scrittore w;
    w.in.txtDataInizio = QDate(2009, 3, 15);
    w.in.creditore.lstTasso = 16;
    w.in.creditore.txtTassoConvenzionale = Currency::fromDouble(6.125);
    ScritturaPannello s = w.scrivi(17);
    EXPECT_EQ(s.riga.valore, QStringLiteral("Convenzionale libero (6,125)"));
    // Entry 16 takes its rate from the box, so no lookup may happen even though a start date is
    // present.
    EXPECT_EQ(w.tassi.chiamate, 0);
    EXPECT_EQ(s.membri.creditore.curTassoConvenzionale, Currency::fromDouble(6.125));

    w.in.creditore.lstTasso = 10;
    s = w.scrivi(17);
    EXPECT_EQ(s.riga.valore, QStringLiteral("Euribor 360/a 6 mesi/1° giorno di ogni mese (2,188)"));
    EXPECT_TRUE(s.riga.testoRidotto);
    // The free rate of 6.125 from the previous write must give way to the rate of the new entry.
    EXPECT_EQ(s.membri.creditore.curTassoConvenzionale, Currency::fromDouble(2.188));
}

TEST(ScriviValorePannello, TassoDebitore)
{
    Scrittore w;
    w.in.txtDataInizio = QDate(2009, 3, 15);
    w.m.creditore.bTas_Prim = true;
    w.in.debitore.lstTasso = 15;
    w.tassi.tasso = 2.75f;
    ScritturaPannello s = w.scrivi(25);
    EXPECT_TRUE(s.membri.debitore.bTas_MoraPagamento);
    // The two sides have separate members: choosing a rate kind for the debtor must leave the
    // creditor's alone.
    EXPECT_TRUE(s.membri.creditore.bTas_Prim);
    EXPECT_EQ(s.pratica.TassoDaUtilizzare_Deb, 15);
    EXPECT_EQ(s.pratica.TassoConvenzionale_Deb, Currency::fromDouble(2.75));
    // The label states the rate with two decimals, unlike the three used in the row texts of the
    // rate list.
    EXPECT_EQ(s.lbl_Deb, QStringLiteral("Tasso di mora su cartelle esattoriali al 15-03-2009: 2,75%"));

    w.in.debitore.lstTasso = 16;
    w.in.debitore.txtTassoConvenzionale = Currency::fromWhole(9);
    s = w.scrivi(25);
    // A free rate has no label, so the one from the previous write must not remain.
    EXPECT_EQ(s.lbl_Deb, QString());
    EXPECT_EQ(s.membri.debitore.curTassoConvenzionale, Currency::fromWhole(9));

    // The legal rate on the debtor side clears its points and minimum.
    w.m.debitore.sngPunti = 1;
    w.m.debitore.sngTassoMinimo = 4;
    w.in.debitore.optTipoTasso.scelta = 0;
    s = w.scrivi(23);
    EXPECT_EQ(s.membri.debitore.sngPunti, 0.0f);
    EXPECT_EQ(s.membri.debitore.sngTassoMinimo, 0.0f);
    // Entry 16 was the debtor's last list choice; the legal rate has to end that free rate too.
    EXPECT_FALSE(s.membri.debitore.bTassoLibero);
    EXPECT_TRUE(s.pratica.InteresseLegale_Deb);
    EXPECT_EQ(s.pratica.TipoTasso_Deb, 0);
}

// A fixed rate or brackets rule out every rate kind of an earlier list choice.
TEST(ScriviValorePannello, FissoOScaglioni)
{
    // The option index is stored unchanged as the form of the rate: 1 is fixed, 2 is by brackets.
    for (int forma : {1, 2}) {
        Scrittore w;
        w.m.creditore.bTas_Rimborsi = w.m.creditore.bTas_Rendistato = w.m.creditore.bTassoLibero = true;
        w.in.creditore.optTassoVF.scelta = forma;
        w.in.creditore.txtTassoConvenzionale = Currency::fromDouble(7.5);
        const ScritturaPannello s = w.scrivi(16);
        EXPECT_FALSE(s.membri.creditore.TipoSpeciale()) << forma;
        EXPECT_FALSE(s.membri.creditore.bTassoLibero) << forma;
        EXPECT_EQ(s.membri.creditore.bytTassoFisso, forma);
        EXPECT_EQ(s.pratica.TassoFisso, forma);
        // The typed rate is recorded for brackets as well, although the row text then leaves it
        // out.
        EXPECT_EQ(s.pratica.TassoConvenzionale, Currency::fromDouble(7.5));
        EXPECT_EQ(s.riga.valore, forma == 1 ? QStringLiteral("Fisso (7,500)") : QStringLiteral("Variabile a scaglioni"));
    }
}

TEST(ScriviValorePannello, GiorniCapitalizzazioneUsura)
{
    Scrittore w;
    w.in.optGiorniInAnno.scelta = 1;
    ScritturaPannello s = w.scrivi(29);
    EXPECT_EQ(s.riga.valore, QStringLiteral("360"));
    EXPECT_EQ(s.pratica.GiorniInAnno, 360);
    // The code is the option's index 1, while the case stores the 360 days it stands for.
    EXPECT_EQ(IndiceRicordato(*s.codice), 1);

    w.in.optCapit.scelta = 1;
    s = w.scrivi(31);
    EXPECT_EQ(s.riga.valore, QStringLiteral("Trim. (31.3/30.6/30.9/31.12)"));
    EXPECT_TRUE(s.membri.bCapitalizzazione);

    // Usury check "No": panels 33 and 34 only turn their caption black.
    w.in.optTassoUsura.scelta = 1;
    s = w.scrivi(32);
    EXPECT_EQ(s.riga.valore, QStringLiteral("No"));
    EXPECT_FALSE(s.pratica.VerificaUsura);
    EXPECT_EQ(IndiceRicordato(*s.codice), 1);
    // Both controls are filled in on purpose: what keeps the two panels from writing is the "No"
    // given at panel 32, not an empty input.
    w.in.optSuperamentoSoglia.scelta = 1;
    w.in.grdCategorie = VoceCategoria{3, QStringLiteral("Mutui")};
    for (int i : {33, 34}) {
        s = w.scrivi(i);
        EXPECT_TRUE(s.riga.risposto) << i;
        EXPECT_FALSE(s.riga.valoreVisibile) << i;
        EXPECT_TRUE(s.riga.valore.isEmpty()) << i;
        // With no code there is nothing to remember for a panel that was passed over.
        EXPECT_FALSE(s.codice) << i;
    }
    // Category 3 was selected in the grid and still must not reach the case.
    EXPECT_EQ(s.pratica.CategoriaOperazione, 0);

    w.in.optTassoUsura.scelta = 0;
    // The result is not looked at, but the call is needed: it stores the "Yes" that lets panel 33
    // write.
    w.scrivi(32);
    s = w.scrivi(33);
    EXPECT_EQ(s.riga.valore, QStringLiteral("Sost. tasso-soglia a tasso convenzionale"));
    EXPECT_EQ(s.pratica.SuperamentoSoglia, 1);
}

// A category name of 41 characters shows 40 and "..."; one of 40 shows whole.
TEST(ScriviValorePannello, CategoriaLunga)
{
    Scrittore w;
    // Stands for a "Yes" at panel 32; without it panel 34 would record no category.
    w.m.bTassoUsura = true;
    const QString quaranta = QString(40, u'a');
    w.in.grdCategorie = VoceCategoria{7, quaranta};
    ScritturaPannello s = w.scrivi(34);
    EXPECT_EQ(s.riga.valore, quaranta);
    EXPECT_EQ(s.pratica.CategoriaOperazione, 7);
    // The case stores the category's number, whereas the code remembers its name.
    EXPECT_EQ(std::get<QString>(*s.codice), quaranta);
    w.in.grdCategorie = VoceCategoria{8, quaranta + u'b'};
    s = w.scrivi(34);
    // The cut concerns the display alone: 40 characters and three dots are shown, while all 41
    // stay in the complete text that gets saved.
    EXPECT_EQ(s.riga.valore, quaranta + QStringLiteral("..."));
    EXPECT_EQ(s.riga.valoreCompleto, quaranta + u'b');
    EXPECT_EQ(s.riga.TestoDaRegistrare(), quaranta + u'b');
}

} // namespace
