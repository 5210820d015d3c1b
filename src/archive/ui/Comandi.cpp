/*
 * Binds the archive's save and restore commands to the main window and queues the start-up job
 * that settles interrupted copies. Registration runs none of this work: the lambdas act when a
 * command is issued or when the program starts. The job passes the settlement's outcome to
 * TestoCopieNonCompletate, and a warning appears only if that text is not empty.
 */
#include "archive/ui/Comandi.h"

#include "archive/ui/RipristinoVecchio.h"
#include "archive/ui/Salvataggio.h"
#include "archive/ui/frmRestore.h"

#include "archive/Backup.h"
#include "archive/ui/Dialoghi.h"

#include "foundation/FunzioniFile.h"
#include "foundation/ui/Messaggi.h"
#include "main_window/Avvio.h"
#include "main_window/ui/MDIMain.h"

namespace archive::ui {

// Builds one paragraph per entry, in a fixed order: unreachable folders, postponed folders, then
// failures. One unreachable folder and one failure give two paragraphs with a blank line between
// them. The breaks are bare "\r", so the text must go through Righe before it is shown.
QString TestoCopieNonCompletate(const EsitoCopieInterrotte &esito)
{
    QStringList parti;
    for (const QString &cartella : esito.sospese)
        parti << QStringLiteral("Il salvataggio dell'archivio nella cartella\r%1\rè stato interrotto e non può essere "
                                "completato ora: la cartella non è raggiungibile (unità non collegata?).\rFinché non "
                                "viene completato, con la cartella raggiungibile, le sue copie non possono essere "
                                "ripristinate.")
                     .arg(cartella);
    for (const QString &cartella : esito.rinviate)
        parti << QStringLiteral("Il salvataggio dell'archivio nella cartella\r%1\rnon risulta completato. Se è stato "
                                "interrotto, sarà completato quando nessun'altra postazione sarà collegata "
                                "all'archivio;\rfinché non viene completato, le copie di quella cartella non possono "
                                "essere ripristinate.")
                     .arg(cartella);
    for (const QString &errore : esito.errori)
        parti << QStringLiteral("Un salvataggio dell'archivio interrotto non è stato completato:\r%1").arg(errore);
    // Joining an empty list gives "", which the start-up job takes as nothing to tell.
    return parti.join(QStringLiteral("\r\r"));
}

} // namespace archive::ui

void RegistraComandiArchive()
{
    MDIMain::RegistraComando(QStringLiteral("SalvataggioArchivio"),
                             [](MDIMain &, const QVariant &) { archive::ui::SalvaArchivioPratiche(Globali()); });
    MDIMain::RegistraComando(QStringLiteral("RipristinoArchivio"), [](MDIMain &m, const QVariant &argomento) {
        // Only the exact word "Vecchio" picks the old format; any other argument, a missing one
        // included, opens the restore window.
        if (argomento.toString() == QLatin1String("Vecchio"))
            archive::ui::RipristinaVecchiSalvataggi(Globali(), &m);
        else
            archive::ui::ApriRipristino(Globali(), &m);
    });
    // A copy cut short by a kill is settled before the archive is used, unless another station
    // is connected (its copy may be under way): then the user is told it waits.
    // Once, however often the commands are registered: the user is told once.
    static bool registrato = false;
    // The guard covers the start-up job alone: the two commands above are registered again on each
    // call.
    if (registrato)
        return;
    registrato = true;
    avvio::RegistraLavoroAllAvvio([](StatoGlobale &g) {
        const archive::EsitoCopieInterrotte esito =
            archive::CompletaCopieInterrotteAllAvvio(g.dbArchivio, ContaUtentiCollegati(g));
        if (const QString testo = archive::ui::TestoCopieNonCompletate(esito); !testo.isEmpty())
            MsgAttenzione(archive::ui::Righe(testo));
    });
}
