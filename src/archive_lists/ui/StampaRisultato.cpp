/*
 * Shows the search result in a modal print preview. It fills an OpzioniAnteprima with the
 * program's values and with callbacks through which the preview reaches window positions, function
 * keys and message boxes. The document itself is built by the function handed to
 * AnteprimaProspetto.
 */
#include "archive_lists/ui/StampaRisultato.h"

#include "foundation/report/ui/AnteprimaProspetto.h"
#include "foundation/ui/Messaggi.h"
#include "foundation/ui/PosizioneWidget.h"
#include "foundation/ui/TastiFunzione.h"
#include "main_window/ui/ComuneFinestre.h"

#include <QKeyEvent>

namespace archive_lists {


void ApriStampaRisultato(StatoGlobale &g, const ProspettoRisultato &prospetto, QWidget *parent)
{
    const QString nome = QStringLiteral("StampaRisultato");
    const std::optional<report::IstanzaAnteprima> istanza = report::istanzaAnteprima(nome);
    // Without a registered instance of this name the preview starts from the default options.
    OpzioniAnteprima o = istanza ? opzioniIstanza(*istanza) : OpzioniAnteprima{};
    o.strCartellaEsportati = g.CartellaProspettiEsportati();
    o.strTitoloVersione = g.strTitoloVersione;
    o.icona = finestre::IconaEdizione(g);
    // The name is captured by value because the callback is stored in the options and must hold
    // its own copy.
    o.caricaPosizione = [nome](QWidget &w) { return RipristinaPosizioneFinestra(w, nome, MemoriaFinestreProgramma()); };
    o.salvaPosizione = [nome](QWidget &w) { SalvaPosizioneFinestra(w, nome, MemoriaFinestreProgramma()); };
    o.caricaPosizioneSalva = [](QWidget &w) {
        return RipristinaPosizioneFinestra(w, QStringLiteral("SalvaFile"), MemoriaFinestreProgramma());
    };
    o.salvaPosizioneSalva = [](QWidget &w) { SalvaPosizioneFinestra(w, QStringLiteral("SalvaFile"), MemoriaFinestreProgramma()); };
    o.tastiFunzione = [](QWidget &w, QKeyEvent &k) {
        int tasto = k.key();
        GestisciTastiFunzione(tasto, k.modifiers(), &w);
    };
    o.msgErrore = [](const QString &m) { MsgErrore(m); };
    o.msgAttenzione = [](const QString &m) { MsgAttenzione(m); };
    // Covers both building the preview and running it; exceptions not derived from std::exception
    // pass through.
    try {
        // The function keeps its own copy of the data, so it does not depend on the caller's
        // object.
        AnteprimaProspetto finestra(o, [prospetto](report::Document &doc) { CreaProspettoRisultato(doc, prospetto); },
                                    parent);
        finestre::Esegui(finestra);
    } catch (const std::exception &e) {
        MsgErrore(QStringLiteral("La stampa sarà annullata a causa del seguente errore:\n") + QString::fromUtf8(e.what()));
    }
}

} // namespace archive_lists
