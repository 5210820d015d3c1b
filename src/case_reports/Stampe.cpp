/*
 * Turns a press of a print button into a finished report, in the preview or in Word. ScegliStampa
 * maps the button and the case's flags to a SceltaStampa, and PreparaStampa adds the derived rate
 * and any message that stops the print. From that choice, CreaProspettoPratica calls the preview
 * builder, while EseguiStampaWord picks the template and document name and runs the matching Word
 * body inside the shared export. The two column flags travel in the choice, so the template and
 * the body that fills it agree.
 */
#include "case_reports/Stampe.h"

#include "case_reports/TestiProspetti.h"

#include <stdexcept>
#include <string>

namespace case_reports {

SceltaStampa ScegliStampa(int pulsante, bool bWord, const CampiPratica &pratica)
{
    // The column flags are set for button 1 alone; the other reports keep the defaults of
    // SceltaStampa.
    SceltaStampa s;
    s.bWord = bWord;
    switch (pulsante) {
    case 0:
        s.prospetto = TipoProspetto::Riepilogo;
        break;
    case 1:
        s.prospetto = pratica.VerificaUsura ? TipoProspetto::SinteticoConUsura : TipoProspetto::Sintetico;
        // The Word templates: a column for revaluation or greater damage, one for the threshold.
        s.bConRivalutazione = pratica.MaggiorDanno || pratica.RivalutazioneSuCapitale;
        s.bConUsura = pratica.VerificaUsura;
        break;
    case 2:
        s.prospetto = TipoProspetto::Analitico;
        break;
    default:
        throw std::invalid_argument("print button " + std::to_string(pulsante) + " (0, 1 or 2)");
    }
    return s;
}

PreparazioneStampa PreparaStampa(int pulsante, bool bWord, const DatiStampaPratica &dati)
{
    PreparazioneStampa p;
    p.scelta = ScegliStampa(pulsante, bWord, dati.pratica);
    // Both conditions are needed: the second makes sure there is something to dereference. The
    // rate is worked out before the check for results, so p can hold a rate and a message
    // together.
    if (dati.bCalcoloTassoUsura && dati.tassoDaRicavare) {
        p.bTassoRicercato = true;
        p.tassoRicavato = ledger::CalcolaTassoRicavato(*dati.tassoDaRicavare);
    }
    // A failed or missing calculation prints nothing, on either route.
    if (!dati.haRisultati())
        p.strMessaggio = QString::fromUtf8(kNessunRisultato);
    return p;
}

QString IstanzaProspetto(TipoProspetto prospetto)
{
    switch (prospetto) {
    case TipoProspetto::Riepilogo: return QStringLiteral("StampaRiepilogo");
    case TipoProspetto::Sintetico: return QStringLiteral("StampaSintetica");
    case TipoProspetto::SinteticoConUsura: return QStringLiteral("StampaSinteticaConUsura");
    case TipoProspetto::Analitico: return QStringLiteral("StampaAnalitica");
    }
    // Reached just by a value outside the enumeration, since each named report returns above.
    return QString();
}

QString ModelloProspetto(const SceltaStampa &scelta)
{
    switch (scelta.prospetto) {
    case TipoProspetto::Riepilogo: return QString::fromUtf8(kModelloRiepilogo);
    case TipoProspetto::Sintetico:
    // The flags, not the report type, choose among the four concise templates: greater damage
    // without the usury check gives "Sintetico 2.dot".
    case TipoProspetto::SinteticoConUsura: return ModelloSintetico(scelta.bConRivalutazione, scelta.bConUsura);
    case TipoProspetto::Analitico: return QString::fromUtf8(kModelloAnalitico);
    }
    return QString();
}

void CreaProspettoPratica(report::Document &doc, const DatiStampaPratica &dati, TipoProspetto prospetto)
{
    switch (prospetto) {
    case TipoProspetto::Riepilogo: CreaRiepilogo(doc, dati); return;
    case TipoProspetto::Sintetico: CreaSintetico(doc, dati); return;
    case TipoProspetto::SinteticoConUsura: CreaSinteticoConUsura(doc, dati); return;
    case TipoProspetto::Analitico: CreaAnalitico(doc, dati); return;
    }
}

QString NomeDocumentoProspetto(TipoProspetto prospetto, const CampiPratica &pratica)
{
    // Case number 12 of year 2003 with progressive 2 gives "Sintetico pratica 12-2003-2". A
    // progressive of 1 or less adds no suffix, and a case without a positive number keeps the bare
    // report name.
    QString nome;
    switch (prospetto) {
    case TipoProspetto::Riepilogo: nome = QStringLiteral("Riepilogo"); break;
    case TipoProspetto::Sintetico: nome = QStringLiteral("Sintetico"); break;
    case TipoProspetto::SinteticoConUsura: nome = QStringLiteral("Sintetico con usura"); break;
    case TipoProspetto::Analitico: nome = QStringLiteral("Analitico"); break;
    }
    if (pratica.Numero > 0) {
        nome += QStringLiteral(" pratica %1-%2").arg(pratica.Numero).arg(pratica.Anno);
        if (pratica.ProgressivoPratica > 1)
            nome += u'-' + QString::number(pratica.ProgressivoPratica);
    }
    return nome;
}

EsitoStampaWord EseguiStampaWord(AutomazioneWord &word, const DatiStampaPratica &dati, const SceltaStampa &scelta,
                                 const AvanzamentoStampa &avanzamento)
{
    EsportazioneWord esportazione;
    esportazione.strModello = ModelloProspetto(scelta);
    esportazione.strNomeDocumento = NomeDocumentoProspetto(scelta.prospetto, dati.pratica);
    esportazione.bTestPresenza = false;
    esportazione.strIntestazione = dati.strTitolo;
    esportazione.strPiePagina = dati.strRigaUtente;
    EsitoStampaWord esito;
    // The body writes the user's stop into esito while the export is still running. The assignment
    // replaces the esportazione member alone, so the flag survives it.
    esito.esportazione = EseguiEsportazioneWord(word, esportazione, [&](AutomazioneWord &w) {
        switch (scelta.prospetto) {
        case TipoProspetto::Riepilogo:
            StampaRiepilogoConWord(w, dati);
            break;
        case TipoProspetto::Sintetico:
        case TipoProspetto::SinteticoConUsura:
            StampaSinteticaConWord(w, dati, scelta.bConRivalutazione, scelta.bConUsura);
            break;
        case TipoProspetto::Analitico:
            esito.bInterrottaDallUtente = StampaAnaliticaConWord(w, dati, avanzamento).bInterrotta;
            break;
        }
    });
    // A stop by the user counts just for an export that was completed, with the periods filled so
    // far; with any other outcome the state tells what happened and the flag is cleared.
    if (esito.esportazione.stato != EsitoEsportazioneWord::Stato::Completata)
        esito.bInterrottaDallUtente = false;
    return esito;
}

} // namespace case_reports
