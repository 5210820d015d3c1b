/*
 * Checks the decisions taken before a print, without looking at any printed page. ScegliStampa
 * turns the button, the Word flag and the case's fields into a SceltaStampa, and ModelloProspetto
 * turns such a choice into the name of a template. PreparaStampa starts from the whole print data
 * of a calculated case and ends either with a print or with a message for the user, searching for
 * the implied rate on the way when the case asks for it.
 */
#include "Pratiche.h"

#include "case_reports/Stampe.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace case_reports;
using namespace casereportstest;

TEST(DispatchStampe, ButtonRouteAndCaseChooseTheReport)
{
    struct Caso {
        const char *nome;
        int pulsante;
        bool word, usura, maggiorDanno, rivalutazione;
        SceltaStampa attesa;
    };
    using T = TipoProspetto;
    // The expected values read: report, Word, second column, usury. Only button 1 looks at the
    // case's fields: the first row sets all three and still expects a plain summary. Greater
    // damage or revaluation alone is enough for the second column, which ModelloProspetto later
    // turns into the " 2" templates.
    const QList<Caso> casi{
        {"summary, preview", 0, false, true, true, true, {T::Riepilogo, false, false, false}},
        {"summary, Word", 0, true, false, false, false, {T::Riepilogo, true, false, false}},
        {"concise, preview", 1, false, false, false, true, {T::Sintetico, false, true, false}},
        {"concise with usury, preview", 1, false, true, false, false, {T::SinteticoConUsura, false, false, true}},
        {"concise, Word, greater damage and no revaluation", 1, true, false, true, false, {T::Sintetico, true, true, false}},
        {"concise, Word, both columns", 1, true, true, false, true, {T::SinteticoConUsura, true, true, true}},
        {"concise, Word, interest only", 1, true, false, false, false, {T::Sintetico, true, false, false}},
        {"analytic, preview", 2, false, true, false, false, {T::Analitico, false, false, false}},
        {"analytic, Word", 2, true, false, false, false, {T::Analitico, true, false, false}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        CampiPratica p;
        p.VerificaUsura = c.usura;
        p.MaggiorDanno = c.maggiorDanno;
        p.RivalutazioneSuCapitale = c.rivalutazione;
        EXPECT_EQ(ScegliStampa(c.pulsante, c.word, p), c.attesa);
    }
    // The buttons run from 0 to 2; another number throws instead of falling back on some report.
    EXPECT_THROW(ScegliStampa(3, true, CampiPratica{}), std::invalid_argument);
    EXPECT_EQ(ModelloProspetto({T::SinteticoConUsura, true, true, true}), QStringLiteral("Sintetico con usura 2.dot"));
    EXPECT_EQ(ModelloProspetto({T::Sintetico, true, true, false}), QStringLiteral("Sintetico 2.dot"));
    EXPECT_EQ(ModelloProspetto({T::SinteticoConUsura, true, false, true}), QStringLiteral("Sintetico con usura.dot"));
    EXPECT_EQ(IstanzaProspetto(T::SinteticoConUsura), QStringLiteral("StampaSinteticaConUsura"));
}

// 1.000,00 € lent on 01-01-2020 and 1.100,00 € repaid on 31-12-2020: the rate is searched again
// before every print of an implied-rate case, on either route, and only then.
TEST(DispatchStampe, ImpliedRateSearchedAgainBeforeEveryPrint)
{
    DatiStampaPratica dati = stampa(praticaInteressi());
    ledger::DatiTassoRicavato ricerca;
    ricerca.capitaleEuro = 1000;
    ricerca.dataInizio = QDate(2020, 1, 1);
    ricerca.movimenti = {{QDate(2020, 12, 31), -1100}};
    dati.tassoDaRicavare = ricerca;
    for (bool word : {false, true}) {
        for (int pulsante = 0; pulsante <= 2; ++pulsante) {
            SCOPED_TRACE(std::to_string(word) + " " + std::to_string(pulsante));
            // The search data stay in dati for both calls, so the flag alone has to decide whether
            // the search runs.
            dati.bCalcoloTassoUsura = false;
            EXPECT_FALSE(PreparaStampa(pulsante, word, dati).bTassoRicercato);
            dati.bCalcoloTassoUsura = true;
            const PreparazioneStampa p = PreparaStampa(pulsante, word, dati);
            EXPECT_TRUE(p.bTassoRicercato);
            // Stops the test here when there is no rate, because the next check dereferences it.
            ASSERT_TRUE(p.tassoRicavato);
            // At 10 % the capital is exactly repaid, which is no hit: 10,0001.
            EXPECT_EQ(p.tassoRicavato->tasso, num::Currency::fromUnits(100001));
            EXPECT_TRUE(p.stampa());
        }
    }
}

TEST(DispatchStampe, NoResultsGetsTheNoticeOnEitherRoute)
{
    DatiStampaPratica dati = stampa(praticaInteressi());
    dati.esito = ledger::EsitoConteggio{};
    for (bool word : {false, true}) {
        const PreparazioneStampa p = PreparaStampa(1, word, dati);
        EXPECT_FALSE(p.stampa());
        EXPECT_EQ(p.strMessaggio, QStringLiteral("Nessun risultato da stampare: eseguire prima il calcolo della pratica."));
    }
    // This case has been calculated and has its results; the error text alone must be enough to
    // refuse the print.
    dati = stampa(praticaInteressi());
    dati.esito.errore = QStringLiteral("La data finale del conteggio non è una data valida.");
    EXPECT_FALSE(PreparaStampa(2, false, dati).stampa());
}
