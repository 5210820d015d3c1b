/*
 * Checks the plain records behind the case window and the functions that work on them: the current
 * case, the history of shown panels, the summary row, the remembered option index, the option
 * reset and the parameters handed to the schedule generation. The tests build their records as
 * locals and compare them after a call. The state they share is the program's open case, which the
 * first test replaces inside a scope and expects back afterwards. Within the history test the
 * steps depend on one another, since a single history runs through the whole body.
 */
#include "case_entry/CasoAperto.h"
#include "case_entry/Parametri.h"
#include "case_entry/StatoWizard.h"

#include <gtest/gtest.h>

using namespace case_entry;

namespace {

// Compares addresses, not contents: two cases with equal fields would not show whether the current
// one was really switched.
TEST(CasoCorrente, UnoPerProgrammaEUnoPerProva)
{
    CasoAperto &programma = CasoCorrente();
    CasoAperto mio;
    mio.PraticaCorrente.Chiave = QStringLiteral("000001520090002");
    {
        // The inner braces are part of the test: the end of this object's life puts the program's
        // case back, so the last check must stand outside them.
        AmbitoCaso ambito(mio);
        EXPECT_EQ(&CasoCorrente(), &mio);
        // The engine's reset takes the open case as it is.
        ledger::AzzeraVariabiliPratica(CasoCorrente(), true, false);
        EXPECT_EQ(CasoCorrente().PraticaCorrente.Chiave, QStringLiteral("000001520090002"));
    }
    EXPECT_EQ(&CasoCorrente(), &programma);
}

// Shown 0, 1, 2, 3, 5 (4 skipped): back frees 5 and 3 and answers 3; showing 3 again gives 0..3.
TEST(StoriaPannelli, IndietroLungoIlPercorso)
{
    StatoWizard s;
    for (int p : {0, 1, 2, 3, 5})
        AggiungiPannelloVisitato(s.arrPannelliVisitati, p);
    EXPECT_EQ(TogliPannelloVisitato(s.arrPannelliVisitati), 3);
    EXPECT_EQ(s.arrPannelliVisitati[2], 2);
    // A free slot holds -1, not 0, because 0 is a valid panel index.
    EXPECT_EQ(s.arrPannelliVisitati[3], -1);
    AggiungiPannelloVisitato(s.arrPannelliVisitati, 3);
    EXPECT_EQ(s.arrPannelliVisitati[3], 3);
    EXPECT_EQ(s.arrPannelliVisitati[4], -1);

    // Only panel 0: back answers 0 and empties the history; an empty one answers 0 too.
    SvuotaStoria(s.arrPannelliVisitati);
    AggiungiPannelloVisitato(s.arrPannelliVisitati, 0);
    EXPECT_EQ(TogliPannelloVisitato(s.arrPannelliVisitati), 0);
    EXPECT_EQ(s.arrPannelliVisitati[0], -1);
    // The answer 0 does not tell a history that held panel 0 from an empty one; a caller that
    // needs the difference must look at slot 0 first.
    EXPECT_EQ(TogliPannelloVisitato(s.arrPannelliVisitati), 0);

    // A full history ignores further panels.
    for (int p = 0; p < 40; ++p)
        AggiungiPannelloVisitato(s.arrPannelliVisitati, p);
    // The step back above left the history empty, so panel p lands in slot p. Slot 35 holding 35
    // shows room for at least 36 panels, and the adds up to 39 must not write past the end.
    EXPECT_EQ(s.arrPannelliVisitati[35], 35);

    // Without this the full history would ignore the five panels added next.
    SvuotaStoria(s.arrPannelliVisitati);
    for (int p : {0, 2, 9, 12, 15})
        AggiungiPannelloVisitato(s.arrPannelliVisitati, p);
    // The argument is a panel index, not a slot: 9 sits in slot 2, so slots 2 to 4 (9, 12, 15) are
    // freed and 0, 2 stay.
    TogliPannelliDa(s.arrPannelliVisitati, 9);
    EXPECT_EQ(s.arrPannelliVisitati[1], 2);
    EXPECT_EQ(s.arrPannelliVisitati[2], -1);
    EXPECT_EQ(s.arrPannelliVisitati[4], -1);
}

TEST(RigaRiepilogo, TestoDaRegistrare)
{
    RigaRiepilogo r;
    r.valore = QStringLiteral("Credito di lavoro (rapporti pubblici) maturato...");
    r.valoreCompleto = QStringLiteral("Credito di lavoro (rapporti pubblici) maturato entro il 31-12-1994");
    EXPECT_EQ(r.TestoDaRegistrare(), r.valoreCompleto);
    r.valore = QStringLiteral("Credito di valuta");
    // The complete text wins whenever it is not empty, so a row that gets a new short text must
    // also drop the old complete one.
    r.valoreCompleto.clear();
    EXPECT_EQ(r.TestoDaRegistrare(), QStringLiteral("Credito di valuta"));
    EXPECT_EQ(CaptionRiepilogo(0), QStringLiteral("1. Primo capitale puro originario:"));
    EXPECT_EQ(CaptionRiepilogo(34), QStringLiteral("35. Categoria di operazioni:"));
    // Indices count from 0 and the printed numbers from 1, so 34 is the last caption; an index
    // past it gives an empty string.
    EXPECT_TRUE(CaptionRiepilogo(35).isEmpty());
}

TEST(ValorePannello, UnMenoUnoNonERicordato)
{
    EXPECT_FALSE(IndiceRicordato(ValorePannello{}));
    EXPECT_FALSE(IndiceRicordato(ValorePannello{-1}));
    // The result is an optional, so an index must be tested for presence and not for being
    // nonzero.
    EXPECT_EQ(IndiceRicordato(ValorePannello{3}), 3);
    EXPECT_FALSE(IndiceRicordato(ValorePannello{QStringLiteral("x")}));
}

// The reset leaves no rate kind of an earlier list choice on either side: a case moved to a fixed
// rate after the tax-refund rate no longer builds refund half-years.
TEST(AzzeraOpzioniPratica, OgniTipoDiTassoDiEntrambiILati)
{
    MembriPratica m;
    // Every field gets a value unlike the expected one, so a field the reset forgets shows up on
    // the side concerned.
    for (MembriLato *l : {&m.creditore, &m.debitore}) {
        l->bTas_Rimborsi = l->bTas_Rendistato = l->bTas_Rendimento_BOT = l->bTas_Ritardo = true;
        l->bTas_Dilazioni = l->bTas_MoraPagamento = l->bTas_Prim = l->bTassoLibero = true;
        l->bytTassoFisso = 2;
        l->intTassoSpeciale = 12;
        l->sngPunti = 1.5f;
        l->intSegnoTasso = 1;
        l->bInteresseLegale = false;
    }
    m.bTassoUsura = m.bSenzaVincoli = m.bCapitalizzazione = true;
    m.intGiorniInAnno = 360;
    AzzeraOpzioniPratica(m);
    for (const MembriLato *l : {&m.creditore, &m.debitore}) {
        EXPECT_FALSE(l->TipoSpeciale());
        EXPECT_FALSE(l->bTassoLibero);
        EXPECT_TRUE(l->bInteresseLegale);
        EXPECT_EQ(l->bytTassoFisso, 0);
        // The reset value is 255, so a test against zero does not recognise a side that was reset.
        EXPECT_EQ(l->intTassoSpeciale, 255);
        EXPECT_EQ(l->sngPunti, 0.0f);
        EXPECT_EQ(l->intSegnoTasso, 0);
    }
    EXPECT_TRUE(m.bCreditoDiValuta);
    EXPECT_TRUE(m.bRivalutazioneEInteressi);
    EXPECT_FALSE(m.bTassoUsura);
    EXPECT_FALSE(m.bSenzaVincoli);
    EXPECT_EQ(m.intGiorniInAnno, 365);
}

// Three sources meet here: the members give flags and rates, the panel inputs give list choices,
// amounts and dates, and the open case gives the key and the Euribor settings. The creditor's rate
// becomes the window's plain conventional rate, while several debtor values go into separate
// fields ending in _Deb.
TEST(CatturaParametri, DaiRecordDellaFinestra)
{
    MembriPratica m;
    m.strStato = QStringLiteral("Modifica");
    m.creditore.bTas_Mora = true;
    m.creditore.bInteresseLegale = false;
    m.creditore.intTassoSpeciale = 1;
    m.creditore.curTassoConvenzionale = num::Currency::fromDouble(9.5);
    m.debitore.bTassoLibero = true;
    m.debitore.intTassoSpeciale = 16;
    m.debitore.sngTassoMinimo = 4.0f;
    m.bTassoDebitore = true;
    m.bCreditoDiValore = true;
    IngressiPannelli in;
    in.creditore.lstTasso = 1;
    in.txtCapitale = 1936270;
    in.optValuta.scelta = 0;
    in.txtDataInizio = QDate(2009, 1, 15);
    ledger::PraticaAperta caso;
    caso.PraticaCorrente.Chiave = QStringLiteral("000001520090002");
    caso.EuriborPratica_Deb.strGiorni = QStringLiteral("365");

    const schedules::ParametriGenerazione p = CatturaParametri(m, in, caso);
    EXPECT_EQ(p.strStato, QStringLiteral("Modifica"));
    EXPECT_EQ(p.pratica.Chiave, QStringLiteral("000001520090002"));
    EXPECT_TRUE(p.finestra.creditore.bTas_Mora);
    EXPECT_EQ(p.finestra.creditore.lstTasso, 1);
    EXPECT_EQ(p.finestra.debitore.euribor.strGiorni, QStringLiteral("365"));
    EXPECT_EQ(p.finestra.curTassoConvenzionale, num::Currency::fromDouble(9.5));
    EXPECT_TRUE(p.finestra.bTassoDebitore);
    EXPECT_TRUE(p.finestra.bValore);
    // Option 0 of the currency group means Lire, as in the panel writer.
    EXPECT_TRUE(p.finestra.optValutaLire);
    EXPECT_EQ(p.finestra.txtCapitale, 1936270);
    EXPECT_EQ(p.finestra.txtDataInizio, QDate(2009, 1, 15));
    // The end date was never filled in, and must arrive as missing rather than as some default
    // day.
    EXPECT_FALSE(p.finestra.txtDataFine);
    EXPECT_TRUE(p.bTassoLibero_Deb);
    EXPECT_EQ(p.intTassoSpeciale_Deb, 16);
    EXPECT_EQ(p.sngTassoMinimo_Deb, 4.0f);
}

} // namespace
