/*
 * Sends rate rows to Word or to the preview window, as PercorsoWord decides at each call. The Word
 * branches work under the hourglass and end by showing the outcome; the preview branches fill a
 * plain structure and hand over a callback that draws it into the report. The usury print first
 * asks which quarter is wanted and stops there when the user cancels.
 */
#include "rate_tables/ui/Stampe.h"

#include "foundation/ui/Desktop.h"
#include "foundation/ui/TastiFunzione.h"
#include "rate_tables/ElenchiStampati.h"
#include "rate_tables/EsportazioniWord.h"
#include "foundation/report/ui/AperturaAnteprima.h"
#include "foundation/ui/StampeProgramma.h"
#include "main_window/ui/ComuneFinestre.h"
#include "rate_tables/ui/Comune.h"
#include "rate_tables/ui/OpzioniStampaUsura.h"

namespace rate_tables {

void StampaTassi(QWidget *parent, const TipoTasso &tipo, const QList<RigaTasso> &tassi,
                 const QList<RigaRendimento> &rendimenti, bool bNormativaInWord)
{
    StatoGlobale &g = Globali();
    if (PercorsoWord(g)) {
        AutomazioneWord word(ImpostazioniWordProgramma(g));
        CursoreClessidra();
        // No note and an empty note are kept apart: nullopt means none was asked for, while a kind
        // without a text gives an empty string.
        const std::optional<QString> nota =
            bNormativaInWord ? std::optional<QString>(g.arrNormativaTassi.value(tipo.intElemento)) : std::nullopt;
        const EsitoEsportazioneWord e = EsportaTassiWord(word, TestiPagina(g), tipo, tassi, rendimenti, nota);
        // The normal cursor comes back before the outcome is shown, so a message does not appear
        // under the hourglass.
        CursoreNormale();
        MostraEsitoWord(e.stato, e.strMessaggio);
        return;
    }
    ElencoTassi elenco;
    elenco.tipo = tipo;
    // The preview receives the legal note in every case; bNormativaInWord affects the Word branch
    // alone.
    elenco.strNormativa = g.arrNormativaTassi.value(tipo.intElemento);
    elenco.tassi = tassi;
    elenco.rendimenti = rendimenti;
    elenco.strTitolo = TitoloProspetto(g);
    elenco.strRigaUtente = RigaUtenteProspetti(g);
    // The callback holds its own copy of elenco, so it does not depend on this function's local
    // variable.
    MostraAnteprimaProgramma(g, QStringLiteral("StampaTassi"),
                             [elenco](report::Document &doc) { CreaElencoTassi(doc, elenco); },
                             parent, {finestre::IconaEdizione(g), tipo.strNome});
}

void StampaTassiUsura(QWidget *parent, const QList<RigaUsura> &righeLista, bool bUnDocumento)
{
    StatoGlobale &g = Globali();
    const bool word = PercorsoWord(g);
    QList<Trimestre> trimestri;
    // When the quarters cannot be read there is nothing to offer, so the print ends before the
    // dialog opens.
    if (!Esegui([&] { trimestri = TrimestriUsura(g.dbArchivio); }))
        return;
    OpzioniStampaUsura opzioni(trimestri, parent);
    desktop::current().execDialog(opzioni);
    if (opzioni.strAzione != QLatin1String("OK"))
        return;
    const std::optional<Trimestre> trimestre = opzioni.trimestre();
    if (!word) {
        ElencoUsura elenco;
        // The whole list is passed even when one quarter was chosen; the choice travels beside it
        // in trimestre.
        elenco.righe = righeLista;
        elenco.trimestre = trimestre;
        elenco.strSimboloEuro = g.strSimboloEuro;
        elenco.strTitolo = TitoloProspetto(g);
        elenco.strRigaUtente = RigaUtenteProspetti(g);
        MostraAnteprimaProgramma(g, QStringLiteral("StampaTassiUsura"),
                                 [elenco](report::Document &doc) { CreaElencoUsura(doc, elenco); },
                                 parent, {finestre::IconaEdizione(g)});
        return;
    }
    // Word reads the archive itself, the chosen quarter's rows or every row.
    QList<RigaUsura> righe;
    // An empty trimestre selects the overload that loads every row.
    if (!Esegui([&] { righe = trimestre ? CaricaTassiUsura(g.dbArchivio, *trimestre) : CaricaTassiUsura(g.dbArchivio); }))
        return;
    CursoreClessidra();
    // The single document shares one AutomazioneWord created here, whereas the export by quarter
    // is given just the settings.
    if (bUnDocumento) {
        AutomazioneWord w(ImpostazioniWordProgramma(g));
        const EsitoEsportazioneWord e = EsportaUsuraInUnDocumento(w, TestiPagina(g), righe, g.strSimboloEuro);
        CursoreNormale();
        MostraEsitoWord(e.stato, e.strMessaggio);
    } else {
        const EsitoUsuraWord e = EsportaUsuraPerTrimestre(ImpostazioniWordProgramma(g), TestiPagina(g), righe, g.strSimboloEuro);
        CursoreNormale();
        MostraEsitoWord(e.stato, e.strMessaggio);
    }
}

} // namespace rate_tables
