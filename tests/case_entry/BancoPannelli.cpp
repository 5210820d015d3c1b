/*
 * Sets up a new case under the real wizard and walks its panels. The constructor loads the case
 * and fills the inputs, avvia shows the first panel, and cammina then answers and advances, so
 * avvia comes first.
 */
#include "BancoPannelli.h"

namespace casetest {

using namespace case_entry;

Banco::Banco(const OpzioniBanco &o)
{
    AmbienteWizard a = ambiente(o.usura);
    a.bCalcoloTassoUsura = o.implicito;
    ledger::AzzeraVariabiliPratica(caso, false, o.implicito);
    caso.PraticaCorrente.Chiave = QStringLiteral("000001520090001");
    w = std::make_unique<ControlloreDatiGiuridici>(caso, a, tassi, finestra, PannelliDatiGiuridici());
    // This state makes the load give starting values, so an unopened database will do.
    w->membri().strStato = QStringLiteral("Nuovo");
    w->PreparaRiepilogoPannelli();
    CaricaPratica(*w, db::Database{}, NomeTabella(QStringLiteral("Scal")));
    w->ingressi().txtCapitale = o.capitale;
    w->ingressi().txtDataInizio = o.inizio;
    w->ingressi().txtDataFine = o.fine;
    w->ingressi().righeCategorie = {{1, QStringLiteral("Aperture di credito in conto corrente")},
                                    {2, QStringLiteral("Mutui")}};
}

void Banco::avvia()
{
    w->Avvia();
    w->Attiva();
}

std::vector<int> Banco::cammina(const Risposte &risposte)
{
    std::vector<int> percorso;
    // The bound ends the walk even if panels were to repeat.
    for (int k = 0; k <= kPannelloFinale; ++k) {
        const int i = w->Vista().pannelloVisibile;
        percorso.push_back(i);
        if (i == kPannelloFinale)
            break;
        // Panels without a given answer keep their current inputs.
        if (auto r = risposte.find(i); r != risposte.end())
            r->second(*w);
        if (w->Avanti().pannelloVisibile == i)
            break; // refused: the walk stops there
    }
    return percorso;
}

} // namespace casetest
