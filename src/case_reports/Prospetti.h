#pragma once

// The four case reports: the summary of the accounting situation, the concise report (plain and
// with the usury thresholds) and the analytic report, each built for the print preview into a
// report::Document or typed into a Word document from our templates.
//
// Preview builders (the CreaProspetto of their preview window) replace the document's content
// with the whole report, page frame included. Word bodies fill the document that
// EseguiEsportazioneWord has made from the template (header and footer already typed); they
// throw word::Error on a template that lacks what they need, and the shared protocol then saves
// nothing. Neither reads anything but the record.
//
// A record without results prints nothing: the preview builders write the heading and the
// notice kNessunRisultato, the Word bodies refuse with it (the dispatch never gets that far).

#include "case_reports/DatiStampa.h"

#include "foundation/report/Document.h"
#include "foundation/word/AutomazioneWord.h"

#include <functional>

namespace case_reports {

void CreaRiepilogo(report::Document &doc, const DatiStampaPratica &dati);
void CreaSintetico(report::Document &doc, const DatiStampaPratica &dati);
void CreaSinteticoConUsura(report::Document &doc, const DatiStampaPratica &dati);
void CreaAnalitico(report::Document &doc, const DatiStampaPratica &dati);

// Templates of the Word route.
inline constexpr char kModelloRiepilogo[] = "Riepilogo.dot";
inline constexpr char kModelloAnalitico[] = "Analitico.dot";
inline constexpr char kBloccoAnalitico[] = "Analitico2.doc";
// "Sintetico.dot", "Sintetico 2.dot" (revaluation column), "Sintetico con usura.dot" (threshold
// column), "Sintetico con usura 2.dot" (both).
QString ModelloSintetico(bool bConRivalutazione, bool bConUsura);

void StampaRiepilogoConWord(AutomazioneWord &word, const DatiStampaPratica &dati);
void StampaSinteticaConWord(AutomazioneWord &word, const DatiStampaPratica &dati, bool bConRivalutazione,
                            bool bConUsura);

// Called before each period block after the first with the blocks filled and the total; an
// answer of false stops the export there (the user's Annulla).
using AvanzamentoStampa = std::function<bool(int fatti, int totale)>;
struct EsitoAnaliticaWord
{
    int blocchi = 0;          // period blocks in the document, each one filled
    bool bInterrotta = false; // stopped by the user before the last period
};
// Two period blocks a page, the first two with the case summary.
EsitoAnaliticaWord StampaAnaliticaConWord(AutomazioneWord &word, const DatiStampaPratica &dati,
                                          const AvanzamentoStampa &avanzamento = {});

} // namespace case_reports
