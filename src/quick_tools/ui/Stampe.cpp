#include "quick_tools/ui/Stampe.h"

#include "foundation/Preferenze.h"
#include "foundation/report/Document.h"
#include "foundation/report/IstanzeAnteprima.h"
#include "foundation/report/ui/AnteprimaProspetto.h"
#include "foundation/ui/Attendere.h"
#include "foundation/ui/Desktop.h"
#include "foundation/ui/Messaggi.h"
#include "foundation/ui/PosizioneWidget.h"
#include "foundation/ui/StampeProgramma.h"
#include "foundation/ui/TastiFunzione.h"
#include "foundation/word/AutomazioneWord.h"
#include "main_window/ui/ComuneFinestre.h"

#include <QKeyEvent>

quick_tools::CorniceProspetto CorniceProgramma(const StatoGlobale &g)
{
    return {g.strTitoloVersione, RigaUtenteProspetti(g)};
}

bool ApriAnteprima(StatoGlobale &g, const QString &istanza, const std::function<void(report::Document &)> &builder,
                   QWidget *parent)
{
    const std::optional<report::IstanzaAnteprima> i = report::istanzaAnteprima(istanza);
    if (!i)
        throw std::invalid_argument("unknown preview window");
    OpzioniAnteprima o = opzioniIstanza(*i);
    o.strCartellaEsportati = g.CartellaProspettiEsportati();
    o.strTitoloVersione = g.strTitoloVersione;
    o.icona = finestre::IconaEdizione(g);
    const QString nome = o.strNomeFinestra;
    o.caricaPosizione = [nome](QWidget &w) { return RipristinaPosizioneFinestra(w, nome, MemoriaFinestreProgramma()); };
    o.salvaPosizione = [nome](QWidget &w) { SalvaPosizioneFinestra(w, nome, MemoriaFinestreProgramma()); };
    o.caricaPosizioneSalva = [](QWidget &w) {
        return RipristinaPosizioneFinestra(w, QStringLiteral("SalvaFile"), MemoriaFinestreProgramma());
    };
    o.salvaPosizioneSalva = [](QWidget &w) { SalvaPosizioneFinestra(w, QStringLiteral("SalvaFile"), MemoriaFinestreProgramma()); };
    o.tastiFunzione = [](QWidget &w, QKeyEvent &e) {
        int tasto = e.key();
        GestisciTastiFunzione(tasto, e.modifiers(), &w);
    };
    o.msgErrore = [](const QString &t) { MsgErrore(t); };
    o.msgAttenzione = [](const QString &t) { MsgAttenzione(t); };
    std::unique_ptr<AnteprimaProspetto> anteprima;
    try {
        anteprima = std::make_unique<AnteprimaProspetto>(o, builder, parent);
    } catch (const std::exception &e) {
        MsgErrore(QStringLiteral("Non è stato possibile preparare il prospetto:\n") + QString::fromUtf8(e.what()));
        return false;
    }
    desktop::current().execDialog(*anteprima);
    return true;
}

bool EseguiWord(StatoGlobale &g, const QString &modello, bool bAttesa, const std::function<bool(const QString &)> &apri,
                const std::function<void(AutomazioneWord &)> &corpo)
{
    AutomazioneWord word(ImpostazioniWordProgramma(g, apri));
    EsportazioneWord e;
    e.strModello = modello;
    e.strIntestazione = g.strTitoloVersione;
    e.strPiePagina = RigaUtenteProspetti(g);
    if (bAttesa)
        e.mostraAttesa = AttesaWord();
    return MostraEsitoWord(EseguiEsportazioneWord(word, e, corpo));
}
