#pragma once

// How the archive copies plug into the main window: "SalvataggioArchivio" (Ctrl+B and the
// "Salvataggio pratiche" pop-up) and "RipristinoArchivio", whose argument picks the restore:
// "Nuovo" the restore window of the logged copies, "Vecchio" an old-format copy from removable
// media. The main window's access gate stays in front of both. A start settles an archive copy
// that a kill cut short (CompletaCopieInterrotte) and names to the user what it could not settle.
void RegistraComandiArchive();

#include "archive/Backup.h"

#include <QString>

namespace archive::ui {
// What the settlement could not settle, told to the user: each copy left unsettled with its
// folder that could not be reached, each copy left while another station is connected (to be
// completed once this station is alone), and each failure; "" when all was settled.
QString TestoCopieNonCompletate(const EsitoCopieInterrotte &esito);
} // namespace archive::ui
