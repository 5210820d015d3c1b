#include "case_form/ui/Comandi.h"

#include "case_form/ui/DatiPratica.h"
#include "case_form/ui/Scaglioni.h"

#include "main_window/ui/MDIMain.h"

void RegistraComandiCaseForm()
{
    MDIMain::RegistraComando(QStringLiteral("Scaglioni"), [](MDIMain &principale, const QVariant &argomento) {
        case_form::ApriScaglioni(&principale, argomento.toBool());
    });
    MDIMain::RegistraComando(QStringLiteral("CreaNuovaPratica"), [](MDIMain &principale, const QVariant &) {
        case_form::CreaNuovaPratica(&principale);
    });
}
