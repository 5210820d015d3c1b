/*
 * Gives the printed page frame and the Word export the same two lines, the program title and the
 * registered user's row, and runs the export through to its message.
 */
#include "quick_tools/ui/Stampe.h"

#include "foundation/report/Document.h"
#include "foundation/ui/Attendere.h"
#include "foundation/ui/Messaggi.h"
#include "foundation/ui/StampeProgramma.h"
#include "foundation/word/AutomazioneWord.h"

quick_tools::CorniceProspetto CorniceProgramma(const StatoGlobale &g)
{
    return {g.strTitoloVersione, RigaUtenteProspetti(g)};
}

bool EseguiWord(StatoGlobale &g, const QString &modello, bool bAttesa, const std::function<bool(const QString &)> &apri,
                const std::function<void(AutomazioneWord &)> &corpo)
{
    AutomazioneWord word(ImpostazioniWordProgramma(g, apri));
    EsportazioneWord e;
    e.strModello = modello;
    e.strIntestazione = g.strTitoloVersione;
    e.strPiePagina = RigaUtenteProspetti(g);
    if (bAttesa)
        e.mostraAttesa = AttesaWord();
    // The export finishes before its outcome is shown, so the caller gets the answer after the
    // message.
    return MostraEsitoWord(EseguiEsportazioneWord(word, e, corpo));
}
