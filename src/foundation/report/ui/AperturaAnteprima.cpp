/*
 * Turns the name of a preview instance into a full set of options and runs the window they
 * describe. MostraAnteprimaProgramma gets the options from OpzioniAnteprimaProgramma and hands
 * them to EseguiAnteprima, which also accepts options made elsewhere. The window reaches
 * placement, manual and message boxes only through std::function members of its options, which the
 * small helpers here fill.
 */
#include "foundation/report/ui/AperturaAnteprima.h"

#include "foundation/PosizioneFinestre.h"
#include "foundation/ui/Desktop.h"
#include "foundation/ui/Guida.h"
#include "foundation/ui/Messaggi.h"
#include "foundation/ui/PosizioneWidget.h"
#include "foundation/ui/TastiFunzione.h"

#include <QKeyEvent>
#include <memory>

namespace {

// The manual's topic of F1 in the save dialog.
constexpr int kArgomentoSalvaFile = 2303;

// The returned function holds its own copy of the name, because it is called long after the
// caller's string may be gone.
std::function<bool(QWidget &)> caricaPosizione(const QString &nome)
{
    return [nome](QWidget &w) { return RipristinaPosizioneFinestra(w, nome, MemoriaFinestreProgramma()); };
}

std::function<void(QWidget &)> salvaPosizione(const QString &nome)
{
    return [nome](QWidget &w) { SalvaPosizioneFinestra(w, nome, MemoriaFinestreProgramma()); };
}

std::function<void()> guida(int argomento)
{
    return [argomento] { MostraArgomentoManuale(nullptr, QStringLiteral("Main"), argomento); };
}

} // namespace

bool EseguiAnteprima(const OpzioniAnteprima &opzioni, const CreaProspetto &builder, QWidget *parent,
                     const std::function<void(const QString &)> &errore)
{
    // Declared outside the try so that the window outlives it. Only the construction is guarded:
    // an exception leaving execDialog goes on to the caller.
    std::unique_ptr<AnteprimaProspetto> anteprima;
    try {
        anteprima = std::make_unique<AnteprimaProspetto>(opzioni, builder, parent);
    } catch (const std::exception &e) {
        CursoreNormale();
        const QString testo = QStringLiteral("Non è stato possibile preparare il prospetto:\n") + QString::fromUtf8(e.what());
        errore ? errore(testo) : MsgErrore(testo);
        return false;
    }
    desktop::current().execDialog(*anteprima);
    return true;
}

std::optional<OpzioniAnteprima> OpzioniAnteprimaProgramma(const StatoGlobale &g, const QString &strIstanza,
                                                          const AperturaAnteprima &apertura)
{
    const std::optional<report::IstanzaAnteprima> istanza = report::istanzaAnteprima(strIstanza);
    if (!istanza)
        return std::nullopt;
    OpzioniAnteprima o = opzioniIstanza(*istanza);
    // With a caption "A - " and a completion "B" the window is titled "A - B"; an instance without
    // the flag ignores the completion.
    if (istanza->bCaptionDaCompletare)
        o.strCaption += apertura.strCompletamento;
    o.strCartellaEsportati = g.CartellaProspettiEsportati();
    o.strTitoloVersione = g.strTitoloVersione;
    o.icona = apertura.icona;
    o.caricaPosizione = caricaPosizione(istanza->strNome);
    o.salvaPosizione = salvaPosizione(istanza->strNome);
    // Topic 0 stands for no topic, and mostraGuida then stays as opzioniIstanza left it.
    if (istanza->intArgomentoGuida)
        o.mostraGuida = guida(istanza->intArgomentoGuida);
    o.tastiFunzione = [](QWidget &w, QKeyEvent &e) {
        int tasto = e.key();
        GestisciTastiFunzione(tasto, e.modifiers(), &w);
    };
    o.msgErrore = [](const QString &t) { MsgErrore(t); };
    o.msgAttenzione = [](const QString &t) { MsgAttenzione(t); };
    // The name is fixed, so all instances share one stored placement for the save dialog, while
    // each preview window has its own under strNome.
    o.caricaPosizioneSalva = caricaPosizione(QStringLiteral("SalvaFile"));
    o.salvaPosizioneSalva = salvaPosizione(QStringLiteral("SalvaFile"));
    o.mostraGuidaSalva = guida(kArgomentoSalvaFile);
    return o;
}

bool MostraAnteprimaProgramma(const StatoGlobale &g, const QString &strIstanza, const CreaProspetto &builder,
                              QWidget *parent, const AperturaAnteprima &apertura)
{
    const std::optional<OpzioniAnteprima> o = OpzioniAnteprimaProgramma(g, strIstanza, apertura);
    // An unknown name ends here, before the builder has run.
    if (!o) {
        MsgErrore(QStringLiteral("Finestra di stampa non prevista: %1").arg(strIstanza));
        return false;
    }
    return EseguiAnteprima(*o, builder, parent);
}
