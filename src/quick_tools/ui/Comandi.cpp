/*
 * Plugs the quick tools into the main window: commands registered by name open the calculators in
 * its area, and the function-key action opens the converter in the mode it receives.
 */
#include "quick_tools/ui/Comandi.h"

#include "foundation/ui/TastiFunzione.h"
#include "main_window/ui/MDIMain.h"
#include "quick_tools/ui/Ammortamento.h"
#include "quick_tools/ui/Conversione.h"
#include "quick_tools/ui/Devalutazione.h"

void RegistraComandiQuickTools()
{
    MDIMain::RegistraComando(QStringLiteral("Devalutazione"), [](MDIMain &m, const QVariant &) {
        MostraDevalutazione(m.mdiArea(), Globali());
    });
    MDIMain::RegistraComando(QStringLiteral("Ammortamento"), [](MDIMain &m, const QVariant &) {
        MostraAmmortamento(m.mdiArea(), Globali());
    });
    AzioniTastiFunzione azioni;
    azioni.MostraConvertitore = [](const QString &strModo) { MostraConvertitoreQuickTools(strModo); };
    ImpostaAzioniTastiFunzione(azioni);
}

void MostraDevalutazioneModale(QWidget *parent)
{
    // The dialog is a local: EseguiModale has to return before it is destroyed.
    Devalutazione calcolatore(Globali(), ModoFinestra::Modale, parent);
    calcolatore.EseguiModale();
}
