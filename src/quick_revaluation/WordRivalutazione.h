#pragma once

// The Word document of a quick revaluation, made from the template "Rivalutazione rapida.dot":
// fourteen bookmarks, a result table of five rows of four cells (caption, Euro, Lire,
// percentage) walked cell by cell from the Euro cell of its first row, and a rate table of one
// row that grows with the rate periods.

#include "foundation/word/AutomazioneWord.h"
#include "quick_revaluation/RivalutazioneRapida.h"

#include <QString>
#include <QStringList>

namespace quick_revaluation {

inline constexpr char kModelloRivalutazione[] = "Rivalutazione rapida.dot";

// The nineteen cells of the result table from the bookmark "rivalutazione", in walking order;
// an empty entry is a cell left untouched (the captions of rows 2 to 5 and the percentages of
// rows 2 and 4).
QStringList CelleRisultatoWord(const TestiRisultato &testi, const QString &strSimboloEuro);

// The body: every bookmark in its order, each visited even when nothing is typed there.
void CorpoWordRivalutazione(AutomazioneWord &word, const DatiRivalutazioneRapida &dati, const TestiRisultato &testi,
                            const QString &strSimboloEuro);

// The whole export: presence test, the template, header (title and version) and footer (the
// registered user), the body; the document is saved and handed to the desktop.
EsitoEsportazioneWord EsportaRivalutazioneInWord(AutomazioneWord &word, const DatiRivalutazioneRapida &dati,
                                                const TestiRisultato &testi, const QString &strSimboloEuro,
                                                const QString &strTitolo, const QString &strRigaUtente);

} // namespace quick_revaluation
