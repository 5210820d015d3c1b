#pragma once

// The print tab "Stampe" of the case window: its three buttons (cmdPulsante 0 summary, 1 concise,
// 2 analytic) and its two routes (optStampe 0 Word, 1 the internal preview) lead here.
//
//   PreparaStampa(pulsante, bWord, dati)      the report and its flags; an implied-rate case
//                                             searches its rate again first; no results: a notice
//   CreaProspettoPratica(doc, dati, tipo)     the preview route: the builder of the report window
//   EseguiStampaWord(word, dati, scelta, ...) the Word route: the shared export protocol with the
//                                             report's template and body
//
// The window only shows what comes back: the preview modally, the notices and errors.

#include "case_reports/DatiStampa.h"
#include "case_reports/Prospetti.h"

#include "foundation/report/Document.h"
#include "foundation/word/AutomazioneWord.h"

#include <QString>
#include <optional>

namespace case_reports {

enum class TipoProspetto { Riepilogo, Sintetico, SinteticoConUsura, Analitico };

struct SceltaStampa
{
    TipoProspetto prospetto = TipoProspetto::Riepilogo;
    bool bWord = false;
    // The concise report in Word: the revaluation (or greater-damage) column, the threshold column.
    bool bConRivalutazione = false;
    bool bConUsura = false;

    bool operator==(const SceltaStampa &) const = default;
};

// The pure choice of a button: 0 summary, 1 concise (with the usury column when the case checks
// usury), 2 analytic; bWord the route. Throws std::invalid_argument for another button.
SceltaStampa ScegliStampa(int pulsante, bool bWord, const CampiPratica &pratica);

struct PreparazioneStampa
{
    SceltaStampa scelta;
    // An implied-rate case searched its rate again (every print does, on either route): the
    // case window writes a rate found into its conventional rate and the grid's rate cells. The
    // results printed are those of the last calculation.
    bool bTassoRicercato = false;
    std::optional<ledger::EsitoTassoRicavato> tassoRicavato;
    // Not empty: show it (MsgAttenzione) and print nothing.
    QString strMessaggio;

    bool stampa() const { return strMessaggio.isEmpty(); }
};
PreparazioneStampa PreparaStampa(int pulsante, bool bWord, const DatiStampaPratica &dati);

// The preview window of each report ("StampaRiepilogo", "StampaSintetica", ...), for its
// caption, file prefix and page frame.
QString IstanzaProspetto(TipoProspetto prospetto);
// The name of the Word document and of a file saved from the preview, before its date and time:
// "Riepilogo pratica 12-2025", with "-2" for a second progressive; without the case part while
// the case has no number.
QString NomeDocumentoProspetto(TipoProspetto prospetto, const CampiPratica &pratica);
QString ModelloProspetto(const SceltaStampa &scelta);

// The builder of the report's window.
void CreaProspettoPratica(report::Document &doc, const DatiStampaPratica &dati, TipoProspetto prospetto);

struct EsitoStampaWord
{
    EsitoEsportazioneWord esportazione;
    // The analytic export stopped by the user: the document holds the periods filled so far and
    // was saved and opened; show kStampaInterrotta.
    bool bInterrottaDallUtente = false;
};
// The case reports skip the presence test: the export fails with its message when a template is
// missing. avanzamento serves the analytic report only.
EsitoStampaWord EseguiStampaWord(AutomazioneWord &word, const DatiStampaPratica &dati, const SceltaStampa &scelta,
                                 const AvanzamentoStampa &avanzamento = {});

} // namespace case_reports
