/*
 * Connects the calculator window to the program in two ways: as a main window command and as a
 * modal dialog. The command looks for an open child window by object name and builds a new one
 * only when none is found; the modal form shares no window with it.
 */
#include "quick_revaluation/ui/Comandi.h"

#include "foundation/Globali.h"
#include "main_window/ui/ComuneFinestre.h"
#include "main_window/ui/MDIMain.h"
#include "quick_revaluation/ui/Rivalutazione.h"

#include <QMdiArea>
#include <QMdiSubWindow>

using quick_revaluation::Modo;

namespace {

void ApriRivalutazione(MDIMain &principale)
{
    QMdiArea *area = principale.mdiArea();
    const QString nome = quick_revaluation::NomeFinestraRivalutazione(Modo::Figlia);
    for (QMdiSubWindow *sub : area->subWindowList()) {
        if (sub->widget() && sub->widget()->objectName() == nome) {
            if (sub->isMinimized())
                sub->showNormal();
            area->setActiveSubWindow(sub);
            return;
        }
    }
    auto *finestra = new Rivalutazione(Globali(), Modo::Figlia, principale.pannelloTasti());
    QMdiSubWindow *sub = area->addSubWindow(finestra);
    // Closing destroys the subwindow, so a later search by name finds nothing and a new calculator
    // is built.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(finestra->windowIcon());
    finestra->show();
    sub->show();
}

} // namespace

void RegistraComandiQuickRevaluation()
{
    MDIMain::RegistraComando(QStringLiteral("Rivalutazione"),
                             [](MDIMain &principale, const QVariant &) { ApriRivalutazione(principale); });
}

void RivalutazioneModale(QWidget *finestraPratica)
{
    Rivalutazione finestra(Globali(), Modo::Modale, nullptr, finestraPratica);
    finestre::Esegui(finestra);
}
