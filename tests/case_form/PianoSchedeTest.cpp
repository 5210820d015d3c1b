/*
 * Exercises the planning of a move between the case window's tabs. Each test fills a set of
 * conditions, passes it to PianificaPassaggio and checks the returned plan: whether the move is
 * allowed, which commands are run again, whether the grid is written, and which refusal, notice or
 * sheet is shown. The tests share no state, so their order does not matter.
 */
#include "case_form/PianoSchede.h"

#include <gtest/gtest.h>

using namespace case_form;

namespace {

// Sets the capital and start date flag because a move off tab 0 is refused without it. Other
// conditions keep their defaults, and the grid cases below rely on bVisibile being true by
// default.
CondizioniPassaggio da(int partenza, int arrivo)
{
    CondizioniPassaggio c;
    c.partenza = partenza;
    c.arrivo = arrivo;
    c.bCapitaleEDataInizio = true;
    return c;
}

TEST(PianoSchede, IndiceScheda)
{
    EXPECT_EQ(IndiceScheda(QStringLiteral("Pagamenti e/o Nuovi Capitali")), 1);
    EXPECT_EQ(IndiceScheda(QStringLiteral("Stampe")), 4);
    // The caption must match exactly: one trailing space is enough to give -1.
    EXPECT_EQ(IndiceScheda(QStringLiteral("Stampe ")), -1);
    EXPECT_EQ(IndiceScheda(QString()), -1);
    for (int i = 0; i < kNumeroSchede; ++i)
        EXPECT_EQ(IndiceScheda(CaptionScheda(i)), i);
}

TEST(PianoSchede, ComandiRieseguitiPerLeSchedeSaltate)
{
    struct Caso { int da; int a; QList<int> comandi; bool griglia; };
    // Each tab entered going forward adds its own command: 2 for tab 1, 11 for tab 2, 10 for tab
    // 3, 16 for tab 4. So 0 to 3 gives 2, 11, 10, while going back gives none. The grid is written
    // only when the move starts from tab 1, not when it passes over it.
    const Caso casi[] = {
        {0, 1, {2}, false},
        {0, 3, {2, 11, 10}, false},
        {0, 4, {2, 11, 10, 16}, false},
        {1, 2, {11}, true},
        {1, 4, {11, 10, 16}, true},
        {2, 3, {10}, false},
        {3, 1, {}, false},
        {4, 0, {}, false},
    };
    for (const Caso &c : casi) {
        const PianoPassaggio p = PianificaPassaggio(da(c.da, c.a));
        EXPECT_TRUE(p.consentito) << c.da << "->" << c.a;
        EXPECT_TRUE(p.eliminaIncomplete);
        EXPECT_EQ(p.comandi, c.comandi) << c.da << "->" << c.a;
        EXPECT_EQ(p.scriviGriglia, c.griglia) << c.da << "->" << c.a;
    }
    // Off screen the grid is not written when tab 1 is left.
    CondizioniPassaggio nascosta = da(1, 2);
    nascosta.bVisibile = false;
    EXPECT_FALSE(PianificaPassaggio(nascosta).scriviGriglia);
}

TEST(PianoSchede, IlComandoCheSelezionaLaSchedaNonERieseguito)
{
    CondizioniPassaggio c = da(0, 1);
    // With bPassaggio set, 0 to 1 loses its usual command 2 and is allowed even without a capital.
    c.bPassaggio = true;
    c.bCapitaleEDataInizio = false;
    PianoPassaggio p = PianificaPassaggio(c);
    EXPECT_TRUE(p.consentito);
    EXPECT_TRUE(p.comandi.isEmpty());
    EXPECT_FALSE(p.scriviGriglia);
    c = da(1, 2);
    c.bPassaggio = true;
    p = PianificaPassaggio(c);
    EXPECT_TRUE(p.comandi.isEmpty());
    EXPECT_FALSE(p.scriviGriglia);
}

TEST(PianoSchede, RifiutiPrimaDelPassaggio)
{
    CondizioniPassaggio c = da(3, 1);
    // With both flags set the creditor message wins; the debtor one appears once the first flag is
    // cleared. This refusal applies to backward moves too and leaves incomplete rows alone.
    c.bScaglioniCreditoreMancanti = true;
    c.bScaglioniDebitoreMancanti = true;
    PianoPassaggio p = PianificaPassaggio(c);
    EXPECT_FALSE(p.consentito);
    EXPECT_FALSE(p.eliminaIncomplete);
    EXPECT_EQ(p.rifiuto, QStringLiteral("E' stato scelto di applicare il tasso creditore a scaglioni\n"
                                        "ma non è stato indicato alcuno scaglione"));
    c.bScaglioniCreditoreMancanti = false;
    EXPECT_TRUE(PianificaPassaggio(c).rifiuto.contains(QStringLiteral("debitore")));

    for (int arrivo = 1; arrivo < kNumeroSchede; ++arrivo) {
        CondizioniPassaggio senza = da(0, arrivo);
        senza.bCapitaleEDataInizio = false;
        p = PianificaPassaggio(senza);
        EXPECT_FALSE(p.consentito);
        // Unlike the refusal above, this one still asks for incomplete rows to be removed.
        EXPECT_TRUE(p.eliminaIncomplete);
        EXPECT_EQ(p.rifiuto, kMsgDatiObbligatori);
        EXPECT_EQ(p.rifiuto.count(u'\n'), 3);
    }
    // Without a capital the later tabs can still be left, and tab 0 reached.
    CondizioniPassaggio indietro = da(2, 0);
    indietro.bCapitaleEDataInizio = false;
    EXPECT_TRUE(PianificaPassaggio(indietro).consentito);
}

TEST(PianoSchede, AvvisoDiCoperturaESchedeInformative)
{
    for (int arrivo = 0; arrivo < kNumeroSchede; ++arrivo) {
        // Tab 0 is reached from tab 1, so that every pass is a real change of tab.
        CondizioniPassaggio c = da(arrivo == 0 ? 1 : 0, arrivo);
        c.bFuoriCopertura = true;
        EXPECT_EQ(PianificaPassaggio(c).avvisoCopertura, arrivo != 0) << arrivo;
        EXPECT_FALSE(PianificaPassaggio(c).scheda) << arrivo;
        c.bFuoriCopertura = false;
        EXPECT_FALSE(PianificaPassaggio(c).avvisoCopertura);
        // An implied-rate case never shows the notice; it shows its sheets on tabs 0 and 1.
        c.bFuoriCopertura = true;
        c.bCalcoloTassoUsura = true;
        const PianoPassaggio p = PianificaPassaggio(c);
        EXPECT_FALSE(p.avvisoCopertura);
        if (arrivo == 0)
            EXPECT_EQ(p.scheda, SchedaInformativa::DatiGiuridici);
        else if (arrivo == 1)
            EXPECT_EQ(p.scheda, SchedaInformativa::Pagamenti);
        else
            EXPECT_FALSE(p.scheda);
    }
    CondizioniPassaggio spente = da(0, 1);
    spente.bCalcoloTassoUsura = true;
    // Switching off bInfoPagamenti suppresses the sheet that 0 to 1 would otherwise show.
    spente.bInfoPagamenti = false;
    EXPECT_FALSE(PianificaPassaggio(spente).scheda);
    CondizioniPassaggio nascosta = da(1, 0);
    nascosta.bCalcoloTassoUsura = true;
    // Off screen, even the tab 0 sheet is withheld.
    nascosta.bVisibile = false;
    EXPECT_FALSE(PianificaPassaggio(nascosta).scheda);
}

} // namespace
