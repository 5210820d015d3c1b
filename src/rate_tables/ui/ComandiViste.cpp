/*
 * Opens the read-only views as modal dialogs, from the menu, from F8 and F9 and from the chooser.
 * Each Apri function for a view passes mostra a small factory, so that building the window, where
 * errors can arise, happens under Esegui and the dialog runs only if it was built. The chooser
 * receives its targets as callbacks from apertureProgramma(), which lead back to the same Apri
 * functions.
 */
#include "rate_tables/ui/ComandiViste.h"

#include "case_form/CasoAperto.h"
#include "foundation/ui/Desktop.h"
#include "foundation/ui/TastiFunzione.h"
#include "main_window/ui/MDIMain.h"
#include "rate_tables/ui/Comune.h"
#include "rate_tables/ui/SceltaTassiDaVisualizzare.h"
#include "rate_tables/ui/VisTassiModale.h"
#include "rate_tables/ui/VisualizzazioneEuribor.h"
#include "rate_tables/ui/VisualizzazioneIndici.h"
#include "rate_tables/ui/VisualizzazioneTassi.h"

#include <QApplication>
#include <memory>

namespace rate_tables {

namespace {

// Builds the window (a failure is shown and nothing opens), then shows it modally.
template <typename F>
void mostra(F &&crea)
{
    // The pointer is declared outside the guarded call so that the dialog survives it; it is
    // destroyed when mostra returns, after the modal run.
    std::unique_ptr<QDialog> d;
    if (!Esegui([&] { d = crea(); }) || !d)
        return;
    desktop::current().execDialog(*d);
}

// The chooser gets these as plain functions, so it needs no knowledge of the concrete views or of
// the case. The vista callbacks report their own construction errors through mostra, so such a
// failure does not end the chooser.
AperturaViste apertureProgramma()
{
    AperturaViste a;
    a.vistaTassi = [](QWidget *p, int k) { ApriVisTassiModale(p, k); };
    a.vistaEuribor = [](QWidget *p, int t) { ApriVisualizzazioneEuribor(p, t); };
    a.vistaIndice = [](QWidget *p, const QString &t) { ApriVisualizzaIndiciModale(p, t); };
    // The case window's part registers the editor; the main window runs it.
    a.scaglioni = [](QWidget *, bool bDebitore) { MDIMain::EseguiComando(QStringLiteral("Scaglioni"), bDebitore); };
    a.casoAperto = [] { return case_form::CasoAperto().has_value(); };
    return a;
}

} // namespace

void ApriVisualizzazioneTassi(QWidget *parent)
{
    // Capturing by reference is sound because mostra calls the factory before it returns; a
    // factory kept for later would need copies.
    mostra([&] { return std::make_unique<VisualizzazioneTassi>(Globali(), parent); });
}

void ApriVisualizzazioneIndici(QWidget *parent)
{
    mostra([&] { return std::make_unique<VisualizzazioneIndici>(Globali(), parent); });
}

void ApriVisualizzazioneEuribor(QWidget *parent, int intTab)
{
    mostra([&] { return std::make_unique<VisualizzazioneEuribor>(Globali(), intTab, parent); });
}

void ApriVisTassiModale(QWidget *parent, int intElemento)
{
    mostra([&] { return std::make_unique<VisTassiModale>(Globali(), intElemento, parent); });
}

void ApriVisualizzaIndiciModale(QWidget *parent, const QString &strTabella)
{
    // The same class as the menu's ISTAT view, through the constructor that also takes a table
    // name.
    mostra([&] { return std::make_unique<VisualizzazioneIndici>(Globali(), strTabella, parent); });
}

void ApriSceltaTassiDaVisualizzare(int intFrame)
{
    MostraSceltaTassi(intFrame, QApplication::activeWindow(), apertureProgramma());
}

void RegistraComandiViste()
{
    MDIMain::RegistraComando(QStringLiteral("VisualizzazioneTassi"),
                             [](MDIMain &m, const QVariant &) { ApriVisualizzazioneTassi(&m); });
    MDIMain::RegistraComando(QStringLiteral("VisualizzazioneIndici"),
                             [](MDIMain &m, const QVariant &) { ApriVisualizzazioneIndici(&m); });
    // The menu starts on tab 0, while the chooser passes the tab it wants.
    MDIMain::RegistraComando(QStringLiteral("VisualizzazioneEuribor"),
                             [](MDIMain &m, const QVariant &) { ApriVisualizzazioneEuribor(&m, 0); });
    AzioniTastiFunzione azioni;
    // This outer Esegui covers the chooser itself; errors in building a view are already caught
    // inside mostra.
    azioni.SceltaTassiDaVisualizzare = [](int intFrame) { Esegui([intFrame] { ApriSceltaTassiDaVisualizzare(intFrame); }); };
    ImpostaAzioniTastiFunzione(azioni);
}

} // namespace rate_tables
