#include "archive/ui/Comandi.h"

#include "archive/ui/RipristinoVecchio.h"
#include "archive/ui/Salvataggio.h"
#include "archive/ui/frmRestore.h"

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
}
