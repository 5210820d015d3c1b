/*
 * Exercises the reset of an open case in its full and its conserving mode, and the text key built
 * from a case's number, year and progressive. Both reset tests start from the same filled case,
 * call the reset once and read the result back from that object, which is changed in place. The
 * second argument picks the mode: false also wipes identity, notes and Euribor options, true keeps
 * them and clears the calculation inputs.
 */
#include "ledger/PraticaCorrente.h"

#include <gtest/gtest.h>

using namespace ledger;

namespace {

// Values differ from what the resets should leave, such as 360 days against 365 and category 4
// against -1, so a field that a reset skips shows up. A field newly covered by a reset needs a
// filled value here, or its check could pass untouched.
PraticaAperta praticaCompilata()
{
    PraticaAperta p;
    SchedaPratica &s = p.PraticaCorrente;
    s.Numero = 12;
    s.Anno = 2009;
    s.ProgressivoPratica = 1;
    s.Chiave = QStringLiteral("000001220090001");
    s.Creditore = QStringLiteral("Rossi");
    s.Annotazioni = QStringLiteral("note");
    s.Euro = true;
    s.TassoUsura = num::Currency::fromDouble(12.5);
    s.GiaCalcolata = true;
    s.Calcolata = true;
    s.Salvata = true;
    s.CapitaleE = 1000;
    s.DataInizio = QDate(2009, 1, 1);
    s.TassoFisso = 2;
    s.GiorniInAnno = 360;
    s.MesiDi30GG = true;
    s.bTas_Prim = true;
    s.VerificaUsura = true;
    s.CategoriaOperazione = 4;
    s.TassoConvenzionale = num::Currency::fromDouble(7.5);
    p.EuriborPratica.strColonna = QStringLiteral("3 mesi");
    p.EuriborPratica_Deb.strGiorni = QStringLiteral("365");
    return p;
}

TEST(AzzeraVariabiliPratica, AzzeramentoCompleto)
{
    PraticaAperta p = praticaCompilata();
    AzzeraVariabiliPratica(p, false, true);
    const SchedaPratica &s = p.PraticaCorrente;
    EXPECT_EQ(p.EuriborPratica, OpzioniEuribor{});
    EXPECT_EQ(p.EuriborPratica_Deb.strColonna, QStringLiteral("6 mesi"));
    EXPECT_EQ(p.EuriborPratica_Deb.strFrequenza, QStringLiteral("1° giorno di ogni mese"));
    // The filled case has the two day counts the other way round, 365 here and 360 in
    // GiorniInAnno, so both must really be rewritten.
    EXPECT_EQ(p.EuriborPratica_Deb.strGiorni, QStringLiteral("360"));
    EXPECT_EQ(s.GiorniInAnno, 365);
    EXPECT_EQ(s.TassoDaUtilizzare, 255);
    EXPECT_EQ(s.TassoDaUtilizzare_Deb, 255);
    EXPECT_EQ(s.CategoriaOperazione, -1);
    EXPECT_TRUE(s.CalcoloTassoUsura); // copied from bCalcoloTassoUsura
    EXPECT_FALSE(s.GiaCalcolata);
    EXPECT_EQ(s.Numero, 0);
    EXPECT_TRUE(s.Chiave.isEmpty());
    EXPECT_TRUE(s.Annotazioni.isEmpty());
    EXPECT_FALSE(s.Euro);
    EXPECT_EQ(s.TassoUsura, num::Currency{});
    EXPECT_EQ(s.TassoFisso, 0);
    EXPECT_FALSE(s.bTas_Prim);
}

TEST(AzzeraVariabiliPratica, AzzeramentoCheConservaLaPratica)
{
    PraticaAperta p = praticaCompilata();
    AzzeraVariabiliPratica(p, true, false);
    const SchedaPratica &s = p.PraticaCorrente;
    EXPECT_EQ(s.Numero, 12);
    EXPECT_EQ(s.Chiave, QStringLiteral("000001220090001"));
    EXPECT_EQ(s.Creditore, QStringLiteral("Rossi"));
    EXPECT_EQ(s.Annotazioni, QStringLiteral("note"));
    EXPECT_TRUE(s.Euro);
    EXPECT_EQ(s.TassoUsura, num::Currency::fromDouble(12.5));
    EXPECT_TRUE(s.GiaCalcolata);
    EXPECT_EQ(p.EuriborPratica.strColonna, QStringLiteral("3 mesi"));
    EXPECT_EQ(p.EuriborPratica_Deb.strGiorni, QStringLiteral("365"));
    // Wizard answers, Calcolata and Salvata are cleared.
    EXPECT_FALSE(s.Calcolata);
    EXPECT_FALSE(s.Salvata);
    EXPECT_EQ(s.CapitaleE, 0);
    EXPECT_FALSE(s.DataInizio);
    EXPECT_EQ(s.TassoFisso, 0);
    EXPECT_EQ(s.GiorniInAnno, 365);
    EXPECT_FALSE(s.MesiDi30GG);
    EXPECT_FALSE(s.VerificaUsura);
    EXPECT_EQ(s.CategoriaOperazione, -1);
    EXPECT_EQ(s.TassoConvenzionale, num::Currency{});
}

TEST(SchedaPratica, ChiaveDellaPratica)
{
    SchedaPratica s;
    s.Numero = 12;
    s.Anno = 2009;
    s.ProgressivoPratica = 1;
    // Zero-padded parts joined without separators: 0000012, 2009 and 0001 give the 15 characters.
    EXPECT_EQ(ChiavePratica(s), QStringLiteral("000001220090001"));
    EXPECT_EQ(ChiavePratica(s).size(), 15);
}

} // namespace
