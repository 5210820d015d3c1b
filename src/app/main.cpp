// Program entry of both editions: the edition is fixed when the executable is built.

#include "foundation/Globali.h"
#include "foundation/numeric/CodificaTesto.h"
#include "foundation/ui/Desktop.h"
#include "foundation/ui/Messaggi.h"
#include "main_window/Avvio.h"
#include "main_window/ui/About.h"
#include "main_window/ui/ComuneFinestre.h"
#include "main_window/ui/DatiUtente.h"
#include "main_window/ui/ErroreFatale.h"
#include "main_window/ui/MDIMain.h"

#include <QApplication>
#include <memory>

#ifndef VELSOR_EDIZIONE_USURA
#error "VELSOR_EDIZIONE_USURA must be 0 or 1"
#endif

static constexpr bool bEdizioneUsura = VELSOR_EDIZIONE_USURA != 0;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The caption of the second-copy message, shown before the title is set.
    QApplication::setApplicationDisplayName(QStringLiteral("Velsor"));
    StatoGlobale &g = Globali();
    int passo = avvio::kPassoAltraIstanza;
    std::unique_ptr<avvio::BloccoIstanza> blocco;
    std::unique_ptr<About> about;
    std::unique_ptr<MDIMain> principale;
    try {
        // The edition is known from the build; the lock is per edition, so it is named first.
        ImpostaEdizione(g, bEdizioneUsura, QStringLiteral(VELSOR_VERSION));
        blocco = std::make_unique<avvio::BloccoIstanza>(CartellaProgrammaPredefinita(g), g.strEdizione);
        if (!blocco->Acquisisci()) {
            passo = avvio::kPassoMessaggioIstanza;
            MsgInformazione(QStringLiteral("L'applicazione è già in esecuzione"));
            return 0;
        }
        passo = avvio::kPassoTitoloApplicazione;
        QApplication::setApplicationDisplayName(g.strTitoloVersione);
        passo = avvio::kPassoRete;
        g.bRete = LeggiModalitaRete(g);
        passo = avvio::kPassoInfoSistema;
        g.objInfoSistema.emplace();
        passo = avvio::kPassoUtenteRegistrato;
        if (g.Impostazioni()->value(QStringLiteral("Utente/Nome")).toString().isEmpty()) {
            passo = avvio::kPassoDatiUtente;
            DatiUtente d(g);
            finestre::Esegui(d);
            passo = avvio::kPassoDatiUtenteRilasciato;
        }
        passo = avvio::kPassoSchermataIniziale;
        about = std::make_unique<About>(g);
        avvio::OpzioniSequenza opzioni;
        opzioni.argomenti = QApplication::arguments().mid(1);
        opzioni.desktop = finestre::DimensioniDesktop();
        opzioni.mostraDatiUtente = [&g] {
            DatiUtente d(g);
            const auto s = g.Impostazioni();
            d.strUserName = num::DecodificaTesto(s->value(QStringLiteral("Utente/Nome")).toString());
            d.strUserCompany = num::DecodificaTesto(s->value(QStringLiteral("Utente/Società")).toString());
            finestre::Esegui(d);
        };
        if (about->Carica(opzioni).bTerminaPerCud)
            return 0;
        if (about->exec() != QDialog::Accepted)
            return 0; // closed by its close box: the main window never opens
        principale = std::make_unique<MDIMain>(g, about.get());
        QObject::connect(principale.get(), &MDIMain::chiuso, &app, &QCoreApplication::quit, Qt::QueuedConnection);
        principale->showMaximized();
    } catch (const avvio::ErroreAvvio &e) {
        RegistraErroreFatale(g, e.descrizione(), avvio::EventoMain(), e.passo());
    } catch (const std::exception &e) {
        RegistraErroreFatale(g, QString::fromUtf8(e.what()), avvio::EventoMain(), passo);
    }
    QApplication::setQuitOnLastWindowClosed(false);
    return app.exec();
}
