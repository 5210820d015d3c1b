#pragma once

// What the quick tools print and export: the two reports built into a report::Document (shown
// by the preview windows "StampaDevalutazione", "StampaDevalutazioneModale" and
// "StampaAmmortamento") and the bodies of their Word documents, filled from the templates
// "Devalutazione rapida.dot" and "Ammortamento.dot". Both read only the result record, which
// holds the inputs the result was computed from.
//
// The report page: A4 portrait, "Arial" 10 points, margins 15 mm left and right, 20 mm top and
// bottom, first line 25 mm from the top; the page frame carries the program title and version
// at 0.75 cm, the user at 28.45 cm and "Pagina p di n" ending at 190 mm.

#include "quick_tools/Ammortamento.h"
#include "quick_tools/Devalutazione.h"

#include <QString>

class AutomazioneWord;

namespace report {
class Document;
}

namespace quick_tools {

// The page frame's title line ("Velsor Interessi v1.2.2") and user line ("Nome - Società").
struct CorniceProspetto
{
    QString strTitolo;
    QString strRigaUtente;
};

// The devaluation report. istanza: "StampaDevalutazione" or "StampaDevalutazioneModale".
void CreaProspettoDevalutazione(report::Document &doc, const RisultatoDevalutazione &r, const QString &strSimboloEuro,
                                const CorniceProspetto &cornice,
                                const QString &istanza = QStringLiteral("StampaDevalutazione"));

// The amortisation report in the currency the result window shows.
void CreaProspettoAmmortamento(report::Document &doc, const PianoAmmortamento &piano, Valuta valuta,
                               const QString &strSimboloEuro, const CorniceProspetto &cornice);

inline constexpr char kModelloDevalutazione[] = "Devalutazione rapida.dot";
inline constexpr char kModelloAmmortamento[] = "Ammortamento.dot";

// The texts typed at the bookmarks of "Devalutazione rapida.dot", in the order they are filled;
// a bookmark followed by more than one text steps one table cell to the right between them.
struct ValoreSegnalibro
{
    QString strSegnalibro;
    QStringList testi; // one per cell; an empty list types nothing
    bool operator==(const ValoreSegnalibro &) const = default;
};
QList<ValoreSegnalibro> SegnalibriDevalutazione(const RisultatoDevalutazione &r, const QString &strSimboloEuro);

// The body of each Word document, run by EseguiEsportazioneWord after the header and footer.
void CompilaWordDevalutazione(AutomazioneWord &word, const RisultatoDevalutazione &r, const QString &strSimboloEuro);
// "scelte" (the data line), "inizio" (the plan, six cells a row, the table growing by one row
// for each further instalment) and "risposta" (the summary, a paragraph a line).
void CompilaWordAmmortamento(AutomazioneWord &word, const PianoAmmortamento &piano, Valuta valuta,
                             const QString &strSimboloEuro);

} // namespace quick_tools
