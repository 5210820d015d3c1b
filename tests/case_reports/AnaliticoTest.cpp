#include "Lettura.h"
#include "Pratiche.h"

#include "case_reports/Prospetti.h"
#include "case_reports/TestiProspetti.h"

#include <gtest/gtest.h>

using namespace case_reports;
using namespace casereportstest;

namespace {

// The first cell of each of the 23 rows of block i.
QStringList etichette(const report::Document &doc, int i)
{
    QStringList out;
    for (const QStringList &riga : tabella(doc, i))
        out << riga.value(0);
    return out;
}

} // namespace

TEST(ProspettoAnalitico, BlockOfAPeriodInEuroAndLire)
{
    const DatiStampaPratica dati = stampa(praticaInteressi());
    report::Document doc;
    CreaAnalitico(doc, dati);
    ASSERT_EQ(tabelle(doc).size(), 4) << "one block per result";
    const auto b = tabella(doc, 0);
    ASSERT_EQ(b.size(), 23);
    // Spanned cells are one cell: rows 9, 12, 13, 22 and 23 hold a single one.
    EXPECT_EQ(b.at(0), (QStringList{"Movimento n. 1: dal 01-01-2021 al 01-04-2021 (gg. 90)", "", "", "EURO", "LIRE"}));
    EXPECT_EQ(b.at(1), (QStringList{"A) SOMMA DOVUTA", "Valuta originaria in Euro", "2.000,00", "3.872.540"}));
    EXPECT_EQ(b.at(7), (QStringList{"B) RIVALUTAZIONE", "0,00", "0"}));
    EXPECT_EQ(b.at(8), QStringList{"ISTAT: --"});
    EXPECT_EQ(b.at(9), (QStringList{"C) INTERESSI al 10,0000% annuo (su capitale residuo)", "49,32", "95.487"}));
    EXPECT_EQ(b.at(13), (QStringList{"D) TOTALE (residuo + interessi) A) + C)", "2.049,32", "3.968.027"}));
    EXPECT_EQ(b.at(14), (QStringList{"E) -- Pagamento eseguito il 01-04-2021 (con imputazione ad interessi ex art. 1194 c.c.)",
                                     "-516,46", "-1.000.000"}));
    EXPECT_EQ(b.at(15), (QStringList{"Causale movimento: acconto in lire", "Valuta originaria in Lire"}));
    EXPECT_EQ(b.at(16), (QStringList{"RESIDUO COMPLESSIVO D) + E)", "", "", "1.532,86", "2.968.027"}));
    EXPECT_EQ(b.at(21), QStringList{""});

    // The currency of the case on the first block only; a later period starts the day after.
    const auto b2 = tabella(doc, 1);
    EXPECT_EQ(b2.at(1).at(1), QString());
    EXPECT_EQ(b2.at(0).at(0), QStringLiteral("Movimento n. 2: dal 02-04-2021 al 01-07-2021 (gg. 91)"));
    // A period ending on its own start shows that date after ": dal ".
    EXPECT_EQ(tabella(doc, 2).at(0).at(0), QStringLiteral("Movimento n. 3: dal 01-07-2021 al 01-07-2021 (gg. 0)"));
    EXPECT_EQ(tabella(doc, 2).at(14).at(0), QStringLiteral("E) -- Pagamento eseguito il 01-07-2021 (con imputazione al capitale)"));
    // The final row moves nothing and names no currency.
    const auto ultimo = tabella(doc, 3);
    EXPECT_EQ(ultimo.at(14), (QStringList{"E) -- Movimento contabile (senza importo) del 31-12-2021", "0,00", "0"}));
    EXPECT_EQ(ultimo.at(15), (QStringList{"Causale movimento: data finale del conteggio", ""}));
}

TEST(ProspettoAnalitico, ColoursSpansAndHeights)
{
    report::Document doc;
    CreaAnalitico(doc, stampa(praticaUsura(1)));
    const report::FlowBlock &b = *tabelle(doc).at(0);
    ASSERT_EQ(b.rows.size(), 23);
    const QColor grigio(192, 192, 192), chiaro(224, 224, 224), rosso(255, 0, 0);
    EXPECT_EQ(b.rows.at(1).cells.at(1).fore, rosso) << "Valuta originaria";
    EXPECT_EQ(b.rows.at(1).cells.at(2).back, chiaro);
    EXPECT_EQ(b.rows.at(2).cells.at(3).back, grigio);
    EXPECT_EQ(b.rows.at(10).cells.at(1).back, chiaro) << "the threshold interest, with the usury check";
    EXPECT_EQ(b.rows.at(11).cells.at(0).fore, rosso);
    EXPECT_TRUE(b.rows.at(11).cells.at(0).bold);
    EXPECT_EQ(b.rows.at(11).cells.at(0).align, 7);
    EXPECT_EQ(b.rows.at(0).cells.at(0).fontSize, 6);
    EXPECT_TRUE(b.rows.at(0).cells.at(3).bold);
    EXPECT_NEAR(report::mmFromTwips(b.rows.at(5).minHeight), 4, 0.01);
    EXPECT_NEAR(larghezzaMm(b), 182.5, 0.01);

    report::Document senza;
    CreaAnalitico(senza, stampa(praticaInteressi()));
    EXPECT_FALSE(tabelle(senza).at(0)->rows.at(10).cells.value(1).back.isValid()) << "no usury check, no shade";
}

// Two periods a page: the third, fifth ... open a page 50 mm from its top; the fourth follows
// the third after two empty lines.
TEST(ProspettoAnalitico, TwoPeriodsAPage)
{
    report::Document doc;
    CreaAnalitico(doc, stampa(praticaMensile(5)));
    const auto t = tabelle(doc);
    ASSERT_EQ(t.size(), 6);
    const double y50 = report::twipsFromMm(50);
    EXPECT_EQ(t.at(0)->page, 0);
    EXPECT_EQ(t.at(1)->page, 0);
    EXPECT_EQ(t.at(2)->page, 1);
    EXPECT_NEAR(t.at(2)->top, y50, 1);
    EXPECT_EQ(t.at(3)->page, 1);
    EXPECT_GT(t.at(3)->top, t.at(2)->bottom);
    EXPECT_EQ(t.at(4)->page, 2);
    EXPECT_NEAR(t.at(4)->top, y50, 1);
    EXPECT_EQ(doc.pageCount(), 3);
    // One empty paragraph before the first two blocks, two before the others.
    int vuoti = 0;
    for (const report::FlowBlock &b : doc.flow())
        if (b.kind == report::FlowBlock::Kind::Paragraph && b.text.isEmpty())
            ++vuoti;
    EXPECT_EQ(vuoti, 1 /* heading */ + 1 + 1 + 2 * 4);
}

TEST(ProspettoAnalitico, NegativeCapitalAndItsInterest)
{
    report::Document doc;
    CreaAnalitico(doc, stampa(praticaNegativa()));
    ASSERT_EQ(tabelle(doc).size(), 2);
    const QStringList primo = etichette(doc, 0);
    EXPECT_EQ(primo.at(21), QString::fromUtf8(kCapitaleNegativo));
    const QStringList secondo = etichette(doc, 1);
    EXPECT_EQ(secondo.at(9), QStringLiteral("C) INTERESSI PASSIVI al 10,0000% annuo (su capitale negativo)"));

    // With the usury check: C1) and C2), the threshold line keeping "residuo".
    Pratica p = praticaNegativa();
    p.conteggio.parametri.bTassoUsura = true;
    report::Document usura;
    CreaAnalitico(usura, stampa(p));
    const QStringList u = etichette(usura, 1);
    EXPECT_EQ(u.at(9), QStringLiteral("C1) INTERESSI PASSIVI al 10,0000% annuo (su capitale negativo)"));
    // No threshold for the period: said as the concise report says it, with no amounts.
    EXPECT_EQ(u.at(10), QStringLiteral("C2) TASSO-SOGLIA non disponibile"));
    EXPECT_EQ(tabella(usura, 1).at(10), (QStringList{"C2) TASSO-SOGLIA non disponibile", "", ""}));
}

TEST(ProspettoAnalitico, UsuryLinesAndVerdict)
{
    const DatiStampaPratica dati = stampa(praticaUsura(1));
    report::Document doc;
    CreaAnalitico(doc, dati);
    const auto b = tabella(doc, 0);
    EXPECT_EQ(b.at(9), (QStringList{"C1) INTERESSI al 12,0000% annuo (su capitale residuo)", "29,26", "56.656"}));
    EXPECT_EQ(b.at(10), (QStringList{"C2) INTERESSI al 9,0000% calcolati con il tasso-soglia annuo (su capitale residuo)",
                                     "21,95", "42.492"}));
    EXPECT_EQ(b.at(11), QStringList{"* * * Tasso convenzionale sostituito con tasso-soglia * * *"});
    // The threshold replaced the rate: D) counts the threshold's interest, as the residue and the
    // detail on screen do, so that D) + E) is the residue.
    EXPECT_EQ(b.at(13), (QStringList{"D) TOTALE (residuo + interessi) A) + C)", "1.021,95", "1.978.762"}));
    EXPECT_EQ(b.at(16).mid(3), (QStringList{"1.021,95", "1.978.762"}));
    // Where the case only flags the excess, D) counts the agreed rate's interest.
    report::Document segnala;
    CreaAnalitico(segnala, stampa(praticaUsura(0)));
    EXPECT_EQ(tabella(segnala, 0).at(13), (QStringList{"D) TOTALE (residuo + interessi) A) + C)", "1.029,26", "1.992.926"}));
}

TEST(ProspettoAnalitico, RevaluationAndIndices)
{
    // 1.000,00 € revalued from 100 to 103,5: 35,00 €; interest 2 % for 364 days 19,945205.
    DatiStampaPratica dati = stampa(praticaRivalutazione(true));
    report::Document doc;
    CreaAnalitico(doc, dati);
    const QStringList e = etichette(doc, 0);
    EXPECT_EQ(e.at(7), QStringLiteral("B) MAGGIOR DANNO"));
    EXPECT_TRUE(e.at(8).startsWith(QStringLiteral("ISTAT: "))) << e.at(8).toStdString();
    EXPECT_EQ(e.at(13), QStringLiteral("D) TOTALE (residuo + rivalutazione + interessi) A) + B) + C)"));
    EXPECT_EQ(e.at(11), QStringLiteral("N.B.: ") + dati.risultato(0).strNota) << "the greater-damage explanation";

    dati = stampa(praticaRivalutazione(false));
    report::Document riv;
    CreaAnalitico(riv, dati);
    const auto b = tabella(riv, 0);
    EXPECT_EQ(b.at(7), (QStringList{"B) RIVALUTAZIONE", "35,00", "67.769"}));
    EXPECT_EQ(b.at(8), QStringList{"ISTAT: GEN.2010 = 100 -- DIC.2010 = 103,5 -- Coeff. = 1"});
    // D) adds all three: 1.000,00 + 35,00 + 19,95.
    EXPECT_EQ(b.at(13), (QStringList{"D) TOTALE (residuo + rivalutazione + interessi) A) + B) + C)", "1.054,95", "2.042.659"}));
    EXPECT_EQ(b.at(22), QStringList{""}) << "the index is a published one";
    // An index not yet published is named in the last row.
    dati.esito.arrRisultati.record(1).bIndiceAggiornato = false;
    report::Document vecchio;
    CreaAnalitico(vecchio, dati);
    EXPECT_EQ(tabella(vecchio, 0).at(22).at(0),
              QStringLiteral("INDICI ISTAT NON AGGIORNATI. Ultimo indice disponibile utilizzato: DIC 2010 = 103,5"));
}

// A greater-damage case names the carried figure as the screen does ("Maggior danno", "Maggior
// danno residuo"), and the summary report its total; at the yields of Rendistato it prints no
// ISTAT line and no index notice, for it reads no index.
TEST(ProspettoAnalitico, GreaterDamageNamesItsFigureAsTheScreenDoes)
{
    for (const bool rendistato : {false, true}) {
        SCOPED_TRACE(rendistato);
        Pratica p = praticaRivalutazione(true);
        p.conteggio.pratica.Rendistato = rendistato;
        DatiStampaPratica dati = stampa(p);
        ASSERT_GT(dati.numeroRisultati(), 0);
        dati.esito.arrRisultati.record(1).bIndiceAggiornato = false;
        report::Document doc;
        CreaAnalitico(doc, dati);
        const QStringList e = etichette(doc, 0);
        EXPECT_EQ(e.at(4), QStringLiteral("     Maggior danno"));
        EXPECT_EQ(e.at(19), QStringLiteral("     Maggior danno residuo"));
        EXPECT_EQ(e.at(8).startsWith(QStringLiteral("ISTAT: ")), !rendistato) << e.at(8).toStdString();
        EXPECT_EQ(e.at(22).startsWith(QStringLiteral("INDICI ISTAT NON AGGIORNATI")), !rendistato) << e.at(22).toStdString();

        report::Document riepilogo;
        CreaRiepilogo(riepilogo, dati);
        const auto totali = tabella(riepilogo, 0);
        EXPECT_EQ(totali.at(3).at(0), QStringLiteral("Maggior danno totale maturato"));
        EXPECT_EQ(totali.at(5).at(0), QStringLiteral("*** INTERESSI E MAGGIOR DANNO TOTALI"));
    }
    // A revaluation keeps its own names.
    report::Document riv;
    CreaAnalitico(riv, stampa(praticaRivalutazione(false)));
    EXPECT_EQ(etichette(riv, 0).at(4), QStringLiteral("     Rivalutazione"));
    EXPECT_EQ(etichette(riv, 0).at(19), QStringLiteral("     Rivalutazione residua"));
}

// The Lire implied-rate case worked by hand (see ConteggioTest): each period's interest is the
// printed rate on its capital and days, and the last block's residue is what D) and E) leave,
// 0,01 EUR (L. 11), not a 0 made by taking it off the interest.
TEST(ProspettoAnalitico, ImpliedRateInLireAddsUp)
{
    const DatiStampaPratica dati = stampa(praticaTassoRicavatoLire());
    report::Document doc;
    CreaAnalitico(doc, dati);
    ASSERT_EQ(tabelle(doc).size(), 3);
    const char *interessi[] = {"918.664", "911.815", "669.531"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto b = tabella(doc, i);
        EXPECT_TRUE(b.at(9).at(0).startsWith(QStringLiteral("C) INTERESSI al 11,4833% annuo"))) << b.at(9).at(0).toStdString();
        EXPECT_EQ(b.at(9).last(), QString::fromLatin1(interessi[i]));
    }
    const auto ultimo = tabella(doc, 2);
    EXPECT_EQ(ultimo.at(1).mid(2), (QStringList{"3.011,19", "5.830.479"}));
    EXPECT_EQ(ultimo.at(13).mid(1), (QStringList{"3.356,98", "6.500.011"}));
    EXPECT_EQ(ultimo.at(14).mid(1), (QStringList{"-3.356,97", "-6.500.000"}));
    EXPECT_EQ(ultimo.at(16), (QStringList{"RESIDUO COMPLESSIVO D) + E)", "", "", "0,01", "11"}));
}
