#include "case_form/ui/Comandi.h"

#include "case_form/ui/Scaglioni.h"

#include "main_window/ui/MDIMain.h"

void RegistraComandiCaseForm()
{
    MDIMain::RegistraComando(QStringLiteral("Scaglioni"), [](MDIMain &principale, const QVariant &argomento) {
        case_form::ApriScaglioni(&principale, argomento.toBool());
    });
}
