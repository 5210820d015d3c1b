#include "main_window/ui/Programma.h"

#include "foundation/db/Database.h"
#include "foundation/numeric/CodificaTesto.h"
#include "foundation/ui/Messaggi.h"
#include "main_window/ui/About.h"
#include "main_window/ui/ComuneFinestre.h"
#include "main_window/ui/DatiUtente.h"
#include "main_window/ui/MDIMain.h"

#include <QApplication>

namespace {

// Runs one step; any failure leaves with that step's number.
template <typename F> void passo(int numero, F &&f)
{
    try {
        f();
    } catch (const avvio::ErroreAvvio &) {
        throw;
    } catch (const db::Error &e) {
        throw avvio::ErroreAvvio(e.message(), numero, e.detail());
    } catch (const std::exception &e) {
        throw avvio::ErroreAvvio(QString::fromUtf8(e.what()), numero);
    }
}

} // namespace

EsitoMain EseguiMain(StatoGlobale &g, bool bEdizioneUsura, const QString &strVersione, const QStringList &argomenti)
{
    EsitoMain esito;
    // The edition is known from the build; the lock is per edition, so the names come first. They
    // only fill the state: nothing is read or written before the lock is held.
    passo(avvio::kPassoEdizione, [&] { ImpostaEdizione(g, bEdizioneUsura, strVersione); });
    // The caption of the boxes, not the application's display name: the platform would append
    // that to every window title a second time. Set before the lock, so that a box about the
    // lock or its folder carries the edition as every later one does.
    passo(avvio::kPassoTitoloApplicazione, [&] { ImpostaTitoloMessaggi(g.strTitoloVersione); });
    auto blocco = std::make_unique<avvio::BloccoIstanza>(
        g.strCartellaProgramma.isEmpty() ? CartellaProgrammaPredefinita(g) : g.strCartellaProgramma, g.strEdizione);
    bool libero = false;
    passo(avvio::kPassoAltraIstanza, [&] { libero = blocco->Acquisisci(); });
    if (!libero) {
        passo(avvio::kPassoMessaggioIstanza, [] { MsgInformazione(QStringLiteral("L'applicazione è già in esecuzione")); });
        return esito;
    }
    esito.blocco = std::move(blocco);

    passo(avvio::kPassoRete, [&] { g.bRete = LeggiModalitaRete(g); });
    passo(avvio::kPassoInfoSistema, [&] { g.objInfoSistema.emplace(); });
    bool senzaNome = false;
    passo(avvio::kPassoUtenteRegistrato,
          [&] { senzaNome = g.Impostazioni()->value(QStringLiteral("Utente/Nome")).toString().isEmpty(); });
    if (senzaNome) {
        // Whatever the dialog answers, the start goes on; the next start asks again.
        passo(avvio::kPassoDatiUtente, [&] {
            DatiUtente d(g);
            finestre::Esegui(d);
        });
    }

    passo(avvio::kPassoSchermataIniziale, [&] {
        esito.about = std::make_unique<About>(g);
        avvio::OpzioniSequenza opzioni;
        opzioni.argomenti = argomenti;
        opzioni.desktop = finestre::DimensioniDesktop();
        // An archive another station holds for a moment (its copy, its save) is waited for, as
        // the main window waits for it.
        opzioni.riprova = [&g](const QString &testo) {
            return MsgPersonalizzato(testo, g.strTitoloVersione, kIconaAttenzione, true, 0, true,
                                     {QStringLiteral("&Riprova"), QStringLiteral("&Annulla")})
                   == 0;
        };
        opzioni.mostraDatiUtente = [&g] {
            DatiUtente d(g);
            const auto s = g.Impostazioni();
            d.strUserName = num::DecodificaTesto(s->value(QStringLiteral("Utente/Nome")).toString());
            d.strUserCompany = num::DecodificaTesto(s->value(QStringLiteral("Utente/Società")).toString());
            finestre::Esegui(d);
        };
        const avvio::EsitoSequenza sequenza = esito.about->Carica(opzioni);
        if (sequenza.bTerminaPerCud)
            return;
        if (finestre::Esegui(*esito.about) != QDialog::Accepted)
            return; // closed by its close box: the main window never opens
        esito.principale = std::make_unique<MDIMain>(g, esito.about.get());
        if (!sequenza.strAvvisoEpurazione.isEmpty())
            MsgAttenzione(sequenza.strAvvisoEpurazione);
    });
    return esito;
}
