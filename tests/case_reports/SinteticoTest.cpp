/*
 * Puts cases with known figures through the calculation and checks what the two concise reports
 * print for them. stampa turns a case into the record the reports read, a Crea function writes it
 * into an empty document, and the helpers of Lettura.h read the tables and paragraphs back. When
 * there are results, table 0 holds the header and the period rows, table 1 the band of totals, and
 * the closing statement follows as paragraphs. Cell texts are compared literally, with CRLF
 * between the lines of a cell, so a change of wording, rounding or line order shows up here.
 */
#include "Lettura.h"
#include "Pratiche.h"

#include "case_reports/Prospetti.h"
#include "case_reports/TestiProspetti.h"

#include <gtest/gtest.h>

using namespace case_reports;
using namespace casereportstest;

// The figures of praticaInteressi, by hand (10 % a year, 365 days, 1 € = 1.936,27 L):
//  P1 01-01 -> 01-04, 90 days on 2.000,00: 49,315068; the 1.000.000 L (516,4569 €) pay it and
//     466,... of capital: 1.532,858168 left;
//  P2 -> 01-07, 91 days on 1.532,858168: 38,216464 (unpaid: the 100,00 € go to capital);
//  P3 01-07 -> 01-07, 0 days: + 500,00 - 100,00 = 1.932,858168;
//  P4 -> 31-12, 183 days: 96,907684; balance 1.932,858168 + 38,216464 + 96,907684 = 2.067,982316.
TEST(ProspettoSintetico, InterestOnlyCaseRowByRow)
{
    const DatiStampaPratica dati = stampa(praticaInteressi());
    // Three movements and the final date give four results; the row indexes below rely on it.
    ASSERT_EQ(dati.numeroRisultati(), 4);
    report::Document doc;
    CreaSintetico(doc, dati);
    const auto righe = tabella(doc, 0);
    ASSERT_EQ(righe.size(), 5) << "the header and every result once";
    EXPECT_EQ(righe.at(0), (QStringList{"N.", "Dal - Al", "Capitale puro", "gg.", "Tasso", "Interessi", "Movimento",
                                        "Causale", "Saldo"}));
    // Lire are converted from the unrounded euro amount: 49,315068 x 1.936,27 gives 95.487, where
    // the printed 49,32 would give 95.497.
    EXPECT_EQ(righe.at(1), (QStringList{
                               "1",
                               r({"dal", "01-01-2021", "al", "01-04-2021"}),
                               r({"€. 2.000,00", "L. 3.872.540", "Valuta orig. in Euro"}),
                               "90",
                               "10,0000%",
                               r({"€. 49,32", "L. 95.487"}),
                               r({"€. -516,46", "L. -1.000.000", "Valuta orig. in Lire"}),
                               r({"pagamento (con imputazione ad interessi ex art. 1194 c.c.)", "acconto in lire"}),
                               r({"€. 1.532,86", "L. 2.968.027"}),
                           }));
    // The new sum's description keeps its bar: a cell of its own, not two.
    EXPECT_EQ(righe.at(2).size(), 9);
    EXPECT_EQ(righe.at(2).at(7), r({"nuova somma aggiunta (capitale)", "fattura 7 | spese"}));
    EXPECT_EQ(righe.at(2).at(2), r({"€. 1.532,86", "L. 2.968.027"})) << "the currency line on the first row only";
    // Two rows on 01-07: the second shows that date twice.
    EXPECT_EQ(righe.at(3).at(1), r({"dal", "01-07-2021", "al", "01-07-2021"}));
    // This payment's description is empty, and its line is still written: the cell ends with a
    // line break.
    EXPECT_EQ(righe.at(3).at(7), r({"pagamento (con imputazione al capitale)", ""}));
    // The last row is the final date's: nothing moves, no currency line.
    EXPECT_EQ(righe.at(4).at(1), r({"dal", "02-07-2021", "al", "31-12-2021"}));
    // The row starts on 02-07, the day after the previous one ended, so counting both ends from
    // there gives the 183 days behind 96,91.
    EXPECT_EQ(righe.at(4).at(5), r({"€. 96,91", "L. 187.639"}));
    EXPECT_EQ(righe.at(4).at(6), r({"€. 0,00", "L. 0"}));
    EXPECT_EQ(righe.at(4).at(7), r({"", "data finale del conteggio"}));
    EXPECT_EQ(righe.at(4).at(8), r({"€. 2.067,98", "L. 4.004.172"}));

    // The band: the interest column as printed, 49,32 + 38,22 + 0,00 + 96,91 = 184,45 and
    // 95.487 + 73.997 + 0 + 187.639 = 357.123 (the exact sum, 184,439216, rounds to 184,44 and
    // L. 357.124); the payments of both currencies together.
    const ledger::TotaliConteggio &t = dati.totali();
    // The calculation's own total stays unrounded. The tolerance is far below a cent, so a total
    // added up from printed amounts, 184,45, would not pass.
    EXPECT_NEAR(t.dblTotInt, 49.315068 + 38.216464 + 96.907684, 1e-5);
    const auto banda = tabella(doc, 1);
    ASSERT_EQ(banda.size(), 3);
    // Payments add up as 516,4569 + 100,00 = 616,46 in euro and 1.000.000 + 193.627 = 1.193.627 in
    // lire.
    EXPECT_EQ(banda.at(0), (QStringList{"TOTALI", r({"€. 184,45", "L. 357.123", "", "(interessi complessivi)"}),
                                        r({"€. -616,46", "L. -1.193.627", "", "(pagamenti complessivi)"}), "",
                                        r({"€. 2.067,98", "L. 4.004.172", "", "(saldo finale)"})}));
    // Five empty cells: a blank row between the totals and the new capital.
    EXPECT_EQ(banda.at(1), QStringList(5));
    EXPECT_EQ(banda.at(2).at(2), r({"€. 500,00", "L. 968.135", "", "(nuovi capitali complessivi)"}));

    const QStringList p = paragrafi(doc);
    ASSERT_GE(p.size(), 3);
    // The closing statement is read from the end, so paragraphs added to the heading do not
    // disturb it; the size check above keeps the start of the slice from going negative.
    EXPECT_EQ(p.mid(p.size() - 3), (QStringList{"Il saldo complessivo alla data del 31-12-2021 è pari a:",
                                                 "€. 2.067,98 (euro duemilasessantasette e novantotto centesimi)",
                                                 "L. 4.004.172 (lire quattromilioniquattromilacentosettantadue)"}));
}

// Checks how the columns, widths and row heights change with the kind of case and the report
// chosen. Each entry pairs a case with the layout it must give, and the same checks run on all of
// them. The usury report has one column more than the concise one for the same kind of case, and
// revaluation or greater damage adds another.
TEST(ProspettoSintetico, LayoutsAndWidths)
{
    struct Caso {
        const char *nome;
        Pratica pratica;
        bool usura;
        // Expected width of both tables, in millimetres.
        double mm;
        const char *quarta;  // fourth heading
        int colonne;
    };
    const QList<Caso> casi{
        {"interest only", praticaInteressi(), false, 186, "gg.", 9},
        {"revaluation", praticaRivalutazione(false), false, 186, "Rivalutazione", 10},
        {"greater damage without revaluation on capital", [] {
             // Starts from the case with both settings on and turns one off, so greater damage
             // alone has to bring in the fourth column.
             Pratica p = praticaRivalutazione(true);
             p.conteggio.pratica.RivalutazioneSuCapitale = false;
             return p;
         }(),
         false, 186, "Maggior danno", 10},
        {"usury, interest only", praticaUsura(0), true, 191, "gg.", 10},
        {"usury with revaluation", [] {
             Pratica p = praticaUsura(0);
             p.conteggio.pratica.RivalutazioneSuCapitale = true;
             return p;
         }(),
         true, 196, "Rivalutazione", 11},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const DatiStampaPratica dati = stampa(c.pratica);
        report::Document doc;
        if (c.usura)
            CreaSinteticoConUsura(doc, dati);
        else
            CreaSintetico(doc, dati);
        const auto t = tabelle(doc);
        ASSERT_EQ(t.size(), 2);
        // The width is the sum of the first row's cells, here the header; for the band it is the
        // TOTALI row.
        EXPECT_NEAR(larghezzaMm(*t.at(0)), c.mm, 0.01);
        EXPECT_NEAR(larghezzaMm(*t.at(1)), c.mm, 0.01) << "the band as wide as the rows";
        const QStringList intestazione = celle(*t.at(0)).at(0);
        ASSERT_EQ(intestazione.size(), c.colonne);
        EXPECT_EQ(intestazione.at(3), QString::fromUtf8(c.quarta));
        // "Capitale puro" is left to the nine-column layout: the concise report of a case with
        // interest alone.
        EXPECT_EQ(intestazione.at(2), QString::fromUtf8(c.usura || c.colonne == 10 ? "Capitale" : "Capitale puro"));
        // Counted from the right because four columns follow the threshold in both usury layouts:
        // index 5 of 10 columns, index 6 of 11.
        if (c.usura)
            EXPECT_EQ(intestazione.at(c.colonne - 5), QStringLiteral("Tasso-soglia\r\n(L.108/96)"));
        // Rows of 6 points, the header of 8 and centred, every row at least 25 or 20 mm.
        EXPECT_EQ(t.at(0)->rows.at(0).cells.at(0).fontSize, 8);
        EXPECT_EQ(t.at(0)->rows.at(0).cells.at(0).align, 7);
        EXPECT_EQ(t.at(0)->rows.at(1).cells.at(0).fontSize, 6);
        // The lower height goes with layouts that have no revaluation or damage column. Ten
        // columns alone do not tell: in the usury report they mean interest only (20 mm), in the
        // concise one they include revaluation or damage (25 mm).
        EXPECT_NEAR(report::mmFromTwips(t.at(0)->rows.at(1).minHeight), c.colonne == 9 || (c.usura && c.colonne == 10) ? 20 : 25, 0.01);
    }
}

// 1.000,00 € at 12 % against a threshold of 9 %, 89 days: 29,260274 at the agreed rate, 21,945205
// at the threshold; the threshold replaces the rate only with SuperamentoSoglia 1.
TEST(ProspettoSintetico, UsuryColumnsAndTheInterestShown)
{
    struct Caso {
        // Goes into the case's SuperamentoSoglia before the calculation, so it changes the
        // interest itself and not just the wording.
        int superamento;
        const char *interessi;
        const char *verdetto;
    };
    const QList<Caso> casi{
        {1, "€. 21,95\r\nL. 42.492", "Tasso convenzionale sostituito con tasso-soglia"},
        {0, "€. 29,26\r\nL. 56.656", "ALLARME: il tasso convenzionale supera il tasso-soglia"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.superamento);
        const DatiStampaPratica dati = stampa(praticaUsura(c.superamento));
        // Both reports are drawn from the same record and must show the same interest; the
        // threshold column moves it from index 5 to index 6.
        for (bool conUsura : {false, true}) {
            report::Document doc;
            conUsura ? CreaSinteticoConUsura(doc, dati) : CreaSintetico(doc, dati);
            const auto righe = tabella(doc, 0);
            ASSERT_EQ(righe.size(), 3);
            EXPECT_EQ(righe.at(1).at(conUsura ? 6 : 5), QString::fromUtf8(c.interessi));
            if (conUsura) {
                // The verdict shares the cell of the agreed rate, which stays at 12,0000% even
                // when the interest was worked out at the threshold.
                EXPECT_EQ(righe.at(1).at(4), QStringLiteral("12,0000%\r\n") + QString::fromUtf8(c.verdetto));
                EXPECT_EQ(righe.at(1).at(5), QStringLiteral("9,0000%"));
                // The case's table holds 6,0 and 8,4, and the thresholds printed are one and a
                // half times those: 9,0 and 12,6. The agreed 12 % exceeds the first and not the
                // second.
                EXPECT_EQ(righe.at(2).at(5), QStringLiteral("12,6000%"));
            }
        }
    }
    // The band of the usury report: two rows, the labels beside the figures.
    const DatiStampaPratica dati = stampa(praticaUsura(1));
    report::Document doc;
    CreaSinteticoConUsura(doc, dati);
    const auto banda = tabella(doc, 1);
    ASSERT_EQ(banda.size(), 2);
    EXPECT_EQ(banda.at(0).at(3), QStringLiteral("(pagamenti)"));
    EXPECT_EQ(banda.at(1).at(3), QStringLiteral("(nuovi crediti)"));
    // Compared with the rows' own text rather than a fixed figure, so the two tables have to
    // agree.
    EXPECT_EQ(banda.at(0).at(4), tabella(doc, 0).last().last()) << "the last Saldo";
}

// A quarter past the averages table has no threshold: its row says so, never "0,0000%", which
// would read as a threshold of nothing.
TEST(ProspettoSintetico, APeriodWithNoThresholdPrintsThatThereIsNone)
{
    Pratica p = praticaUsura(1);
    p.conteggio.parametri.txtDataFine = d("30-09-2010");
    // The row generated on 30-06 cuts the longer case where the table ends. Without it, April to
    // September would be a single period and the quarter without a threshold would have no row of
    // its own.
    p.conteggio.righeGenerate.push_back(generata("30-06-2010", "cambio tasso usura"));
    const DatiStampaPratica dati = stampa(p);
    report::Document doc;
    CreaSinteticoConUsura(doc, dati);
    const auto righe = tabella(doc, 0);
    ASSERT_EQ(righe.size(), 4);
    EXPECT_EQ(righe.at(2).at(5), QStringLiteral("12,6000%"));
    EXPECT_EQ(righe.at(3).at(5), QStringLiteral("non disponibile"));
}

// Follows one revaluation through the places where it is printed: its own column, the capital
// column that includes it, and the band. The usury report is then drawn for the same case, because
// it alone puts the percentage above the amount.
TEST(ProspettoSintetico, RevaluationAndItsPercentage)
{
    // 1.000,00 € revalued 3,5 % in 2010: 35,00 €.
    const DatiStampaPratica dati = stampa(praticaRivalutazione(false));
    report::Document doc;
    CreaSintetico(doc, dati);
    const auto righe = tabella(doc, 0);
    // No movements, so the header is followed by the single period that ends on the final date.
    ASSERT_EQ(righe.size(), 2);
    EXPECT_EQ(righe.at(1).at(3), r({"€. 35,00", "L. 67.769"}));
    EXPECT_EQ(righe.at(1).at(2), r({"€. 1.035,00", "L. 2.004.039", "Valuta orig. in Euro"})) << "capital and its revaluation";
    // With revaluation in the case, the band's second cell holds its total; in an interest-only
    // case that place belongs to the interest.
    EXPECT_EQ(tabella(doc, 1).at(0).at(1), r({"€. 35,00", "L. 67.769", "", "(rivalutazione complessiva)"}));

    Pratica usura = praticaRivalutazione(false);
    usura.conteggio.parametri.bTassoUsura = true;
    report::Document conUsura;
    CreaSinteticoConUsura(conUsura, stampa(usura));
    // The index goes from 100 to 103,5, hence +3,5000%.
    EXPECT_EQ(tabella(conUsura, 0).at(1).at(3), r({"(+3,5000%)", "€. 35,00", "L. 67.769"}));
}

// Checks which rows carry the notes on the prime rate and on negative capital, and which report
// prints them. The notes follow the movement's own lines in the Causale cell, so their order
// matters to the comparison.
TEST(ProspettoSintetico, NotesOnPrimeRateAndCapital)
{
    // The capital goes negative on 01-04-2021; a prime-rate case after 2004.
    DatiStampaPratica dati = stampa(praticaNegativa());
    // Set on the record after the calculation, so the figures remain those of the agreed rate and
    // just the note depends on it.
    dati.pratica.bTas_Prim = true;
    report::Document doc;
    CreaSintetico(doc, dati);
    const auto righe = tabella(doc, 0);
    ASSERT_EQ(righe.size(), 3);
    EXPECT_EQ(righe.at(1).at(7), r({"pagamento (con imputazione al capitale)", "pagamento",
                                    "Dalla data del 1° gennaio 2005 il tasso prime-rate non è più rilevato dall'A.B.I. e non è più calcolabile",
                                    "Il capitale è andato in segno negativo. Verranno computati interessi passivi e rivalutazione negativa"}));
    // The usury report prints neither note.
    report::Document usura;
    CreaSinteticoConUsura(usura, dati);
    // Causale is at index 8 here because of the threshold column, and in this report the cell
    // opens with an empty line.
    EXPECT_EQ(tabella(usura, 0).at(1).at(8), r({"", "pagamento (con imputazione al capitale)", "pagamento"}));

    // Rows up to 31-12-2004 carry no prime-rate note.
    Pratica p = praticaInteressi();
    p.conteggio = conteggiotest::caso(p.ref, 1000, "01-07-2004", "30-06-2005", 5);
    // The payment splits the case on the last day without the note: one row ends on 31-12-2004,
    // the next on 30-06-2005.
    p.conteggio.movimenti = {movimento("31-12-2004", -100, 5.0f)};
    dati = stampa(p);
    // The record has just been replaced by a new one, so the setting has to be made again.
    dati.pratica.bTas_Prim = true;
    report::Document prime;
    CreaSintetico(prime, dati);
    const auto righePrime = tabella(prime, 0);
    ASSERT_EQ(righePrime.size(), 3);
    EXPECT_FALSE(righePrime.at(1).at(7).contains(QStringLiteral("prime-rate")));
    EXPECT_TRUE(righePrime.at(2).at(7).contains(QStringLiteral("prime-rate")));
}

// At 0 % no interest accrues, so the balance is simply 1.000,00 - 2.234,56 = -1.234,56. The
// closing lines carry the minus sign in the figures, while the amount in words is written without
// it.
TEST(ProspettoSintetico, NegativeBalanceClosesWithSignedFigures)
{
    const DatiStampaPratica dati = stampa(praticaSaldoNegativo());
    report::Document doc;
    CreaSintetico(doc, dati);
    const QStringList p = paragrafi(doc);
    EXPECT_EQ(p.mid(p.size() - 2), (QStringList{"€. -1.234,56 (euro milleduecentotrentaquattro e cinquantasei centesimi)",
                                                 "L. -2.390.441 (lire duemilionitrecentonovantamilaquattrocentoquarantuno)"}));
}

// The band and the closing lines stay on one page, also for a case whose rows fill the page.
TEST(ProspettoSintetico, TotalsAndClosingOnOnePage)
{
    // Each further payment adds a row, so the band meets a different amount of free space at the
    // foot of the page.
    for (int pagamenti : {6, 7, 8, 9, 10, 11}) {
        SCOPED_TRACE(pagamenti);
        report::Document doc;
        CreaSintetico(doc, stampa(praticaMensile(pagamenti)));
        const auto t = tabelle(doc);
        ASSERT_EQ(t.size(), 2);
        const report::FlowBlock &banda = *t.at(1);
        // Equal first and last page means the band was not split.
        EXPECT_EQ(banda.page, banda.endPage);
        EXPECT_EQ(doc.flow().last().endPage, banda.page) << "the closing statement with the band";
        // The band has to be on the last page of the document, with no page after it.
        EXPECT_TRUE(doc.pageTexts(doc.pageCount() - 1).contains(QStringLiteral("TOTALI")));
    }
}

// Checks that a calculation error replaces the whole report body with a single-page notice.
TEST(ProspettoSintetico, NoResultsPrintsTheNoticeOnly)
{
    DatiStampaPratica dati = stampa(praticaInteressi());
    // The results already computed stay in the record; the error text alone has to keep the tables
    // from being drawn.
    dati.esito.errore = QStringLiteral("La data finale del conteggio non è una data valida.");
    report::Document doc;
    CreaSintetico(doc, dati);
    EXPECT_TRUE(tabelle(doc).isEmpty());
    EXPECT_TRUE(paragrafi(doc).contains(QString::fromUtf8(kNessunRisultato)));
    EXPECT_EQ(doc.pageCount(), 1);
}

// The Lire implied-rate case: the concise rows print each period's interest as computed, the last
// one 345,78 EUR (L. 669.531), and the final balance what the figures leave.
TEST(ProspettoSintetico, ImpliedRateInLirePrintsThePeriodsAsComputedAndTheirSum)
{
    const DatiStampaPratica dati = stampa(praticaTassoRicavatoLire());
    for (bool conUsura : {false, true}) {
        SCOPED_TRACE(conUsura);
        report::Document doc;
        conUsura ? CreaSinteticoConUsura(doc, dati) : CreaSintetico(doc, dati);
        const auto righe = tabella(doc, 0);
        // The last repayment falls on the final date itself, so the three periods need no further
        // row for that date.
        ASSERT_EQ(righe.size(), 4);
        const int colonna = conUsura ? 6 : 5;
        EXPECT_EQ(righe.at(1).at(colonna), QStringLiteral("€. 474,45\r\nL. 918.664"));
        EXPECT_EQ(righe.at(2).at(colonna), QStringLiteral("€. 470,91\r\nL. 911.815"));
        EXPECT_EQ(righe.at(3).at(colonna), QStringLiteral("€. 345,78\r\nL. 669.531"));
        // Interest of L. 2.500.011 on L. 10.000.000, less L. 12.500.000 repaid, leaves L. 11,
        // which is 0,0057 € and prints as 0,01.
        EXPECT_TRUE(righe.at(3).last().contains(QStringLiteral("0,01"))) << righe.at(3).last().toStdString();
        // The total under the column is its sum in each currency: 474,45 + 470,91 + 345,78 =
        // 1.291,14 and 918.664 + 911.815 + 669.531 = 2.500.010 (not the exact 1.291,15 and
        // L. 2.500.011).
        const auto banda = tabella(doc, 1);
        ASSERT_FALSE(banda.isEmpty());
        // Just the start of the cell is compared, since the figures come before the rest of its
        // text.
        EXPECT_TRUE(banda.at(0).at(1).startsWith(QStringLiteral("€. 1.291,14\r\nL. 2.500.010"))) << banda.at(0).at(1).toStdString();
    }
}
