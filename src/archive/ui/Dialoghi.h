#pragma once

// The small dialogs the archive commands share: the folder picker, the Retry/Cancel and
// OK/Cancel questions, the restore's error box. Each runs through the desktop (desktop::current),
// so a test answers it without a user.

#include "archive/Backup.h"
#include "archive/Unione.h"

#include <QString>

class QWidget;

namespace archive::ui {

// The system's folder browser: only folders, open at strIniziale (the home folder when it is
// empty or gone). "" when cancelled.
QString fstrBrowseForFolder(const QString &strTitle, QWidget *parent = nullptr, const QString &strIniziale = {});
// The picker the commands use: a clsDIALOGS object made for the one choice (so its remembered
// settings are read and written back around it) and its folder browser at strIniziale, or the
// picker a test put in place.
SceltaCartella SceltaCartellaCorrente(const QString &strIniziale = {});
void ImpostaSceltaCartella(SceltaCartella scelta); // empty: the system's again

enum class Icona { Nessuna, Domanda, Informazione };
// Retry / Cancel: true for Retry.
bool RiprovaAnnulla(const QString &testo, const QString &titolo, Icona icona = Icona::Nessuna);
// OK / Cancel: true for OK; bAnnullaPredefinito puts the default on Cancel.
bool OkAnnulla(const QString &testo, const QString &titolo, bool bAnnullaPredefinito = false);
// Yes / No with No the default: true for Yes.
bool SiNo(const QString &testo, const QString &titolo);

// A failure during a restore: a beep, "Errore #n", the description quoted, Retry and Cancel.
bool ErroreRipristinoRiprova(const ErroreRipristino &e);

// Texts of the messages: lines the way the box shows them.
QString Righe(const QString &testoConCr);

} // namespace archive::ui
