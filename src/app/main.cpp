// Program entry of both editions: the edition is fixed when the executable is built.

#include "archive_lists/ui/Comandi.h"
#include "case_form/ui/Comandi.h"
#include "archive/ui/Comandi.h"
#include "foundation/Globali.h"
#include "foundation/ui/Messaggi.h"
#include "main_window/Avvio.h"
#include "main_window/ui/About.h"
#include "main_window/ui/ErroreFatale.h"
#include "main_window/ui/MDIMain.h"
#include "main_window/ui/Programma.h"
#include "main_window/ui/TraduzioniQt.h"
#include "quick_revaluation/ui/Comandi.h"
#include "quick_tools/ui/Comandi.h"
#include "rate_tables/ui/Comandi.h"

#include <QApplication>

#ifndef VELSOR_EDIZIONE_USURA
#error "VELSOR_EDIZIONE_USURA must be 0 or 1"
#endif

static constexpr bool bEdizioneUsura = VELSOR_EDIZIONE_USURA != 0;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    CaricaTraduzioniQt(app);
    RegistraComandiQuickRevaluation();
    RegistraComandiQuickTools();
    RegistraComandiArchive();
    RegistraComandiCaseForm();
    RegistraComandiRateTables();
    RegistraComandiArchiveLists();
    // The caption of a box shown before the edition is known.
    ImpostaTitoloMessaggi(QStringLiteral("Velsor"));
    StatoGlobale &g = Globali();
    EsitoMain esito;
    try {
        esito = EseguiMain(g, bEdizioneUsura, QStringLiteral(VELSOR_VERSION), QApplication::arguments().mid(1));
    } catch (const avvio::ErroreAvvio &e) {
        // An archive in use that the user chose not to wait for: told already, nothing fatal.
        if (!e.annullato())
            RegistraErroreFatale(g, e.descrizione(), avvio::EventoMain(), e.passo(), e.dettaglio());
    } catch (const std::exception &e) {
        RegistraErroreFatale(g, QString::fromUtf8(e.what()), avvio::EventoMain(), avvio::kPassoAltraIstanza);
    }
    if (!esito.principale)
        return 0;
    QObject::connect(esito.principale.get(), &MDIMain::chiuso, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    esito.principale->showMaximized();
    QApplication::setQuitOnLastWindowClosed(false);
    return app.exec();
}
