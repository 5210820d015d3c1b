#pragma once

// What every window that prints shares, whichever report it prints: the route the preference
// chooses, the user line of the page frames, the program's Word settings and the outcome of a
// Word export told to the user.

#include "foundation/Globali.h"
#include "foundation/word/AutomazioneWord.h"

#include <QString>
#include <functional>

// Word unless the preference "UtilizzaWord" holds False: True, a Null value and an archive
// without a row of Preferenze all send the report to Word. Read at every print command.
bool UtilizzaWord(const StatoGlobale &g);

// The route of a print: Word where it is chosen (`bWordScelto`: the preference, the case's
// option) and the desktop has a program to show a .docx (desktop::Desktop::canOpen); on a machine
// with none the report goes to the program's own preview, which needs nothing else.
bool PercorsoWord(bool bWordScelto);
// The route the preference "UtilizzaWord" chooses, read at every print command.
inline bool PercorsoWord(const StatoGlobale &g) { return PercorsoWord(UtilizzaWord(g)); }

// "Nome - Società" of the registered user: the user line of every printed page and Word footer.
QString RigaUtenteProspetti(const StatoGlobale &g);

// The program's Word settings: our templates folder, the folder of exported reports, a saved
// document opened with `apri` (unset: the desktop's default handler).
ImpostazioniWord ImpostazioniWordProgramma(const StatoGlobale &g, std::function<bool(const QString &)> apri = {});

// Tells the user how a Word export ended: Word missing and a document saved but not opened with
// MsgAttenzione, a failure with MsgErrore; nothing for an export that completed and was opened,
// nor for one Word declined to start. True when a document was saved. `attenzione` and `errore`
// stand in for MsgAttenzione and MsgErrore when given.
using AvvisoUtente = std::function<void(const QString &)>;
bool MostraEsitoWord(EsitoEsportazioneWord::Stato stato, const QString &strMessaggio, const AvvisoUtente &attenzione = {},
                     const AvvisoUtente &errore = {});
inline bool MostraEsitoWord(const EsitoEsportazioneWord &esito, const AvvisoUtente &attenzione = {},
                            const AvvisoUtente &errore = {})
{
    return MostraEsitoWord(esito.stato, esito.strMessaggio, attenzione, errore);
}
