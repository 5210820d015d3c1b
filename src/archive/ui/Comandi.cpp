#include "archive/ui/Comandi.h"

#include "archive/ui/RipristinoVecchio.h"
#include "archive/ui/Salvataggio.h"
#include "archive/ui/frmRestore.h"

#include "archive/Backup.h"

#include "foundation/FunzioniFile.h"
#include "main_window/Avvio.h"
#include "main_window/ui/MDIMain.h"

void RegistraComandiArchive()
{
    MDIMain::RegistraComando(QStringLiteral("SalvataggioArchivio"),
                             [](MDIMain &, const QVariant &) { archive::ui::SalvaArchivioPratiche(Globali()); });
    MDIMain::RegistraComando(QStringLiteral("RipristinoArchivio"), [](MDIMain &m, const QVariant &argomento) {
        if (argomento.toString() == QLatin1String("Vecchio"))
            archive::ui::RipristinaVecchiSalvataggi(Globali(), &m);
        else
            archive::ui::ApriRipristino(Globali(), &m);
    });
    // A copy cut short by a kill is settled before the archive is used, unless another station
    // is connected (its copy may be under way).
    avvio::RegistraLavoroAllAvvio([](StatoGlobale &g) {
        if (ContaUtentiCollegati(g) < 2)
            archive::CompletaCopieInterrotte(g.dbArchivio);
    });
}
