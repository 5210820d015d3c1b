#pragma once

// How the archive copies plug into the main window: "SalvataggioArchivio" (Ctrl+B and the
// "Salvataggio pratiche" pop-up) and "RipristinoArchivio", whose argument picks the restore:
// "Nuovo" the restore window of the logged copies, "Vecchio" an old-format copy from removable
// media. The main window's access gate stays in front of both. A start settles an archive copy
// that a kill cut short (CompletaCopieInterrotte).
void RegistraComandiArchive();
