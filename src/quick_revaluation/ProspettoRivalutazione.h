#pragma once

// The printed report of a quick revaluation: the data of the calculation, the index series, the
// two indices and the linking coefficient, the results in Euro and in Lire with their
// percentages, and the rate periods with their days. Usually one page; a long list of rate
// periods goes on to further pages, each with the program's title and the page label.

#include "foundation/report/Document.h"
#include "quick_revaluation/RivalutazioneRapida.h"

#include <QString>

namespace quick_revaluation {

struct OpzioniProspettoRivalutazione
{
    // The calculator of the case window prints its amounts table with a label column of 90 mm
    // and an Euro column of 35 mm (95 and 30 mm otherwise), and its own preview window
    // ("StampaRivalutazioneModale") keeps the frame values.
    bool bModale = false;
    QString strSimboloEuro;
    QString strTitolo;     // the program's title and version, on every page
    QString strRigaUtente; // "Nome - Società" of the registered user, on every page
};

// The preview window of the mode: "StampaRivalutazione" or "StampaRivalutazioneModale".
QString NomeAnteprimaRivalutazione(bool bModale);

// The line of the interest applied: "Legale", "Convenzionale del 5,50% annuo", ...
QString DescrizioneInteresseProspetto(const DatiRivalutazioneRapida &dati);
// "Indice da utilizzare per la rivalutazione: " + the series, or "Non applicata rivalutazione
// monetaria".
QString RigaIndiceProspetto(int intIndice);
// The bold line above the title when the indices are not current; empty otherwise.
QString AvvisoIndiciProspetto(const TestiRisultato &testi);

// Builds the whole report, page frame included, into an empty document.
void CreaProspettoRivalutazione(report::Document &doc, const DatiRivalutazioneRapida &dati,
                                const TestiRisultato &testi, const OpzioniProspettoRivalutazione &opzioni);

} // namespace quick_revaluation
