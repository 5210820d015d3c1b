/*
 * Ties the case form to the rest of the program without direct calls: two commands are registered
 * by name with the main window, which hands itself to their handlers as parent, and the case lists
 * receive the function that opens a case.
 */
#include "case_form/ui/Comandi.h"

#include "case_form/ui/DatiPratica.h"
#include "case_form/ui/Scaglioni.h"

#include "archive_lists/ui/FinestrePratica.h"
#include "main_window/ui/MDIMain.h"

void RegistraComandiCaseForm()
{
    MDIMain::RegistraComando(QStringLiteral("Scaglioni"), [](MDIMain &principale, const QVariant &argomento) {
        case_form::ApriScaglioni(&principale, argomento.toBool());
    });
    MDIMain::RegistraComando(QStringLiteral("CreaNuovaPratica"), [](MDIMain &principale, const QVariant &) {
        case_form::CreaNuovaPratica(&principale);
    });
    // The case lists and the open-by-number loop open their cases in the case window.
    archive_lists::FinestrePratica finestre;
    // The lambda captures nothing, so the stored copy does not depend on this function's locals.
    finestre.DatiPratica = [](const QString &strStato, const QString &strChiavePratica, bool bStampaDirettamente,
                              QWidget *parent) { case_form::ApriPratica(strStato, strChiavePratica, bStampaDirettamente, parent); };
    archive_lists::ImpostaFinestrePratica(finestre);
}
