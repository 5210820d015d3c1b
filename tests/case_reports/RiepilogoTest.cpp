#include "Lettura.h"
#include "Pratiche.h"

#include "case_reports/Prospetti.h"

#include <gtest/gtest.h>

using namespace case_reports;
using namespace casereportstest;

namespace {

// 2.000,00 € at 10 % in 2021: 1.936.270 L (1.000,00 €) paid on 01-04-2021, then a payment of
// 50,00 € without a description.
Pratica praticaRiepilogo()
{
    Pratica p;
    p.ref = conteggiotest::riferimenti();
    p.conteggio = conteggiotest::caso(p.ref, 2000, "01-01-2021", "31-12-2021", 10);
    ledger::RigaScalare lire = movimentoLire("01-04-2021", -1936270, 10.0f);
    lire.Causale = QStringLiteral("acconto");
    ledger::RigaScalare senza = movimento("01-09-2021", -50, 10.0f, true);
    senza.Causale = QString();
    p.conteggio.movimenti = {lire, senza};
    return p;
}

} // namespace

TEST(ProspettoRiepilogo, TotalsOfTheTabAndTheMovements)
{
    const DatiStampaPratica dati = stampa(praticaRiepilogo());
    report::Document doc;
    CreaRiepilogo(doc, dati);
    EXPECT_TRUE(paragrafi(doc).contains(QStringLiteral("SITUAZIONE CONTABILE AL 31-12-2021")));

    // The totals tab's texts, copied as they are.
    const auto totali = tabella(doc, 0);
    ASSERT_EQ(totali.size(), 9);
    EXPECT_EQ(totali.at(0), (QStringList{"*** CREDITO COMPLESSIVO ORIGINALE", "€. " + dati.txtImportoE.at(0),
                                         "L. " + dati.txtImporto.at(0)}));
    EXPECT_EQ(totali.at(0).at(1), QStringLiteral("€. 2.000,00"));
    EXPECT_EQ(totali.at(3), (QStringList{"Rivalutazione totale maturata", "", ""}));
    EXPECT_EQ(totali.at(4).at(0), QStringLiteral("(dal 01-01-2021 al 31-12-2021)"));
    EXPECT_EQ(totali.at(6), (QStringList{"*** IMPORTI DA DEDURRE", "€. -1.050,00", "L. -2.033.084"}));
    EXPECT_EQ(totali.at(8).at(0), QStringLiteral("A SALDO TOTALE RESIDUANO"));
    EXPECT_EQ(totali.at(8).at(1), "€. " + dati.txtImportoE.at(6));

    const QStringList p = paragrafi(doc);
    const auto diCui = p.indexOf(QStringLiteral("di cui:"));
    ASSERT_GE(diCui, 0);
    EXPECT_EQ(p.value(diCui + 1), dati.lblDiCui);

    // One row per movement with an amount; the final row has none.
    const auto movimenti = tabella(doc, 1);
    ASSERT_EQ(movimenti.size(), 3);
    EXPECT_EQ(movimenti.at(0), (QStringList{"Tasso", "Data", "Importo", "", "Causale movimento"}));
    // The movement dates in the short form of the Italian desktop.
    EXPECT_EQ(movimenti.at(1), (QStringList{"10,0000", "01/04/2021", r({"€. -1.000,00", "L. -1.936.270"}), "(pagamento)",
                                            r({"acconto", "(con imputazione ad interessi ex art. 1194 c.c.)"})}));
    EXPECT_EQ(movimenti.at(2).at(4), r({"", "(con imputazione al capitale)"})) << "an empty description starts with the break";
    EXPECT_EQ(tabelle(doc).at(1)->rows.at(0).cells.at(0).align, 7);
}

TEST(ProspettoRiepilogo, ImpliedRateCaseAndCaseWithoutMovements)
{
    DatiStampaPratica dati = stampa(praticaRiepilogo());
    dati.bCalcoloTassoUsura = true;
    report::Document doc;
    CreaRiepilogo(doc, dati);
    EXPECT_FALSE(paragrafi(doc).contains(QStringLiteral("di cui:")));
    EXPECT_TRUE(paragrafi(doc).contains(dati.lblDiCui));

    // Only the final row, without amount: the section title and no table under it.
    Pratica senza = praticaRiepilogo();
    senza.conteggio.movimenti.clear();
    report::Document vuoto;
    CreaRiepilogo(vuoto, stampa(senza));
    EXPECT_TRUE(paragrafi(vuoto).contains(QStringLiteral("SINTESI DEI MOVIMENTI CONTABILI")));
    EXPECT_EQ(tabelle(vuoto).size(), 1);
}

// A case on the public-works rate, whose table ships empty: every report carries the calculation's
// notice of the table and the period among the notes of its heading.
TEST(ProspettoRiepilogo, TablesWithoutValuesInTheNotesOfEveryReport)
{
    Pratica p = praticaRiepilogo();
    p.conteggio.parametri.creditore.bTas_OOPP = true;
    const DatiStampaPratica dati = stampa(p);
    ASSERT_EQ(dati.esito.avvisiTabelle.size(), 1);
    const QString nota = dati.esito.avvisiTabelle.front();
    EXPECT_TRUE(nota.contains(QStringLiteral("\"Tasso di mora appalto opere pubbliche\"")));
    EXPECT_TRUE(nota.contains(QStringLiteral("dal 01-01-2021 al 31-12-2021")));
    for (auto crea : {CreaRiepilogo, CreaSintetico, CreaSinteticoConUsura, CreaAnalitico}) {
        report::Document doc;
        crea(doc, dati);
        EXPECT_TRUE(paragrafi(doc).contains(nota));
    }
    // A case whose tables hold its period has no such note.
    report::Document doc;
    const DatiStampaPratica completa = stampa(praticaRiepilogo());
    EXPECT_TRUE(completa.esito.avvisiTabelle.isEmpty());
    CreaRiepilogo(doc, completa);
    EXPECT_FALSE(paragrafi(doc).join(u'\n').contains(QStringLiteral("non contiene")));
}
