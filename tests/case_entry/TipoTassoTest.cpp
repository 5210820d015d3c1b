/*
 * Calls ImpostaTipoTasso with list positions and checks what it leaves in one party's MembriLato
 * and in its RigaRiepilogo: which rate flag is on, the wording shown and whether the text is
 * reduced. Each call works on the state left by the one before, so the tests start from flags
 * already set or chain several choices on the same objects to prove that old state is cleared.
 * IndiceTabellaTassi is checked on its own as a plain mapping from position to table index.
 */
#include "case_entry/TipoTasso.h"

#include <gtest/gtest.h>

using namespace case_entry;

namespace {

// The one flag each entry sets; 16 sets bTassoLibero.
TEST(ImpostaTipoTasso, OgniVoceIlSuoTipo)
{
    // The pointer to member lets each row name the flag it expects, so one loop can check them
    // all.
    struct Caso { int voce; bool MembriLato::*tipo; const char *testo; };
    const Caso casi[] = {
        {0, &MembriLato::bTas_Mora, "Mora (aumentato di 7 punti)"},
        {1, &MembriLato::bTas_Mora, "Mora (aumentato di 9 punti)"},
        {2, &MembriLato::bTas_Uffi, "Ufficiale di riferimento"},
        {3, &MembriLato::bTas_Rendimento_BOT, "Rendimento BOT (al lordo)"},
        {4, &MembriLato::bTas_Rendimento_BOT, "Rendimento BOT (al netto imposte)"},
        {5, &MembriLato::bTas_Rendistato, "Rendistato (al lordo)"},
        {6, &MembriLato::bTas_Rendistato, "Rendistato (al netto imposte)"},
        {7, &MembriLato::bTas_Prim, "Prime-rate"},
        {8, &MembriLato::bTas_INPS, "Mora previdenziale"},
        {9, &MembriLato::bTas_OOPP, "Opere pubbliche"},
        {10, &MembriLato::bTas_Euribor, "Euribor 360/a 6 mesi/1° giorno di ogni mese"},
        {11, &MembriLato::bTas_Fondiario, "Fondiario"},
        {12, &MembriLato::bTas_Rimborsi, "Rimborsi degli Uffici ai contribuenti"},
        {13, &MembriLato::bTas_Ritardo, "Ritardata iscrizione a ruolo"},
        {14, &MembriLato::bTas_Dilazioni, "Dilazione dei pagamenti"},
        {15, &MembriLato::bTas_MoraPagamento, "Mora su cartelle esattoriali"},
        {16, &MembriLato::bTassoLibero, "Convenzionale libero"},
        {17, &MembriLato::bTas_Mora, "Mora dal 2013 (aumentato di 8 punti)"},
        {18, &MembriLato::bTas_Mora, "Mora dal 2013 (aumentato di 10 punti)"},
    };
    // The fourteen flags that exclude one another. A new rate flag must be added here too, or one
    // left on by mistake would go uncounted. bInteresseLegale is absent because a choice must not
    // touch it.
    bool MembriLato::*const tutti[] = {
        &MembriLato::bTas_Prim,     &MembriLato::bTas_Uffi,      &MembriLato::bTas_Rendistato,
        &MembriLato::bTas_Rendimento_BOT, &MembriLato::bTas_INPS, &MembriLato::bTas_OOPP,
        &MembriLato::bTas_Mora,     &MembriLato::bTas_Euribor,   &MembriLato::bTas_Fondiario,
        &MembriLato::bTas_Rimborsi, &MembriLato::bTas_Ritardo,   &MembriLato::bTas_Dilazioni,
        &MembriLato::bTas_MoraPagamento, &MembriLato::bTassoLibero,
    };
    for (const Caso &c : casi) {
        MembriLato lato;
        // A flag of every kind set beforehand: the choice leaves exactly one.
        for (auto f : tutti)
            lato.*f = true;
        lato.bInteresseLegale = true;
        RigaRiepilogo riga;
        ImpostaTipoTasso(lato, riga, c.voce, ledger::OpzioniEuribor{});
        // All fourteen start on, so a call that set its own flag without clearing the others would
        // give 14 here, not 1.
        int accesi = 0;
        for (auto f : tutti)
            accesi += lato.*f ? 1 : 0;
        EXPECT_EQ(accesi, 1) << c.voce;
        // The count alone would also accept one wrong flag.
        EXPECT_TRUE(lato.*(c.tipo)) << c.voce;
        EXPECT_TRUE(lato.bInteresseLegale) << c.voce;
        EXPECT_EQ(riga.valore, QString::fromUtf8(c.testo)) << c.voce;
        EXPECT_EQ(riga.testoRidotto, c.voce == 10) << c.voce;
    }
}

TEST(ImpostaTipoTasso, LiberoDopoEuribor)
{
    MembriLato lato;
    RigaRiepilogo riga;
    ledger::OpzioniEuribor e;
    e.strGiorni = QStringLiteral("365");
    e.strColonna = QStringLiteral("3 mesi");
    // These options replace both variable parts of the wording: the default "360/a 6 mesi" becomes
    // "365/a 3 mesi".
    ImpostaTipoTasso(lato, riga, 10, e);
    EXPECT_EQ(riga.valore, QStringLiteral("Euribor 365/a 3 mesi/1° giorno di ogni mese"));
    EXPECT_TRUE(riga.testoRidotto);
    // The same lato and riga carry over from the Euribor choice, so this call has to undo both its
    // flag and the reduced text.
    ImpostaTipoTasso(lato, riga, 16, e);
    EXPECT_FALSE(lato.TipoSpeciale());
    EXPECT_TRUE(lato.bTassoLibero);
    EXPECT_FALSE(riga.testoRidotto);
    EXPECT_EQ(riga.valore, QStringLiteral("Convenzionale libero"));
    ImpostaTipoTasso(lato, riga, 0, e);
    EXPECT_TRUE(lato.bTas_Mora);
    EXPECT_FALSE(lato.bTassoLibero);
}

// Outside the list (0..18) only the font goes back to normal.
TEST(ImpostaTipoTasso, VoceFuoriElenco)
{
    // The values just below and just above the list, and one far beyond it.
    for (int voce : {-1, 19, 255}) {
        MembriLato lato;
        lato.bTas_Euribor = true;
        RigaRiepilogo riga;
        riga.valore = QStringLiteral("Euribor 360/a 6 mesi/1° giorno di ogni mese");
        riga.testoRidotto = true;
        const MembriLato prima = lato;
        ImpostaTipoTasso(lato, riga, voce, ledger::OpzioniEuribor{});
        EXPECT_EQ(lato, prima) << voce;
        EXPECT_EQ(riga.valore, QStringLiteral("Euribor 360/a 6 mesi/1° giorno di ogni mese")) << voce;
        EXPECT_FALSE(riga.testoRidotto) << voce;
    }
}

TEST(ImpostaTipoTasso, IlDebitoreNonToccaIlCreditore)
{
    MembriPratica m;
    m.creditore.bTas_Uffi = true;
    m.bTassoUsura = true;
    RigaRiepilogo riga;
    // Stops at 16 so that the last call leaves the debtor on bTassoLibero, as checked after the
    // loop; 17 would switch it back to bTas_Mora.
    for (int voce = 0; voce < 17; ++voce) {
        ImpostaTipoTasso(m.debitore, riga, voce, ledger::OpzioniEuribor{});
        EXPECT_TRUE(m.creditore.bTas_Uffi);
        EXPECT_FALSE(m.creditore.bTassoLibero);
        EXPECT_TRUE(m.bTassoUsura);
    }
    EXPECT_TRUE(m.debitore.bTassoLibero);
}

TEST(IndiceTabellaTassi, NomiDellaRigaDelTasso)
{
    // Positions that differ only in surcharge or in gross and net share an index: 0 and 1 give 7,
    // 3 and 4 give 2, 5 and 6 give 3.
    const int attesi[] = {7, 7, 1, 2, 2, 3, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13};
    for (int v = 0; v < 16; ++v)
        EXPECT_EQ(IndiceTabellaTassi(v), attesi[v]) << v;
    // No position from 0 to 15 maps to 0, so 0 can stand for no choice.
    EXPECT_EQ(IndiceTabellaTassi(-1), 0);
}

} // namespace
