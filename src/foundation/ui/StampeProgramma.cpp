/*
 * Settles what every print shares: Word is used only when it is both chosen and usable on this
 * desktop, and an export's final state becomes at most one message plus a saved-or-not answer.
 */
#include "foundation/ui/StampeProgramma.h"

#include "foundation/Preferenze.h"
#include "foundation/ui/Desktop.h"
#include "foundation/ui/Messaggi.h"

#include <QDesktopServices>
#include <QUrl>

bool UtilizzaWord(const StatoGlobale &g)
{
    // A Null must be tested apart, because toBool() on a null QVariant gives false and would turn
    // Word off.
    const QVariant v = LeggiPreferenza(g.dbArchivio, QStringLiteral("UtilizzaWord"), true);
    return v.isNull() || v.toBool();
}

bool PercorsoWord(bool bWordScelto)
{
    return bWordScelto && desktop::current().canOpen(QStringLiteral("docx"));
}

QString RigaUtenteProspetti(const StatoGlobale &g)
{
    const IdentitaUtente u = LeggiUtente(g);
    return TestoPiePaginaWord(u.Nome, u.Società);
}

ImpostazioniWord ImpostazioniWordProgramma(const StatoGlobale &g, std::function<bool(const QString &)> apri)
{
    // Calling an empty std::function throws std::bad_function_call, so an unset opener is replaced
    // before it is handed on.
    if (!apri)
        apri = [](const QString &p) { return QDesktopServices::openUrl(QUrl::fromLocalFile(p)); };
    return {g.strCartellaModelli, g.CartellaProspettiEsportati(), std::move(apri)};
}

bool MostraEsitoWord(EsitoEsportazioneWord::Stato stato, const QString &strMessaggio, const AvvisoUtente &attenzione,
                     const AvvisoUtente &errore)
{
    const auto avvisa = [&](const QString &t) { attenzione ? attenzione(t) : MsgAttenzione(t); };
    using Stato = EsitoEsportazioneWord::Stato;
    switch (stato) {
    case Stato::Completata:
        // The message of a completed export says where a document that did not open was saved.
        if (!strMessaggio.isEmpty())
            avvisa(strMessaggio);
        // True even after a warning: the document exists although it did not open.
        return true;
    case Stato::WordNonDisponibile:
        avvisa(strMessaggio);
        return false;
    case Stato::Annullata:
        errore ? errore(strMessaggio) : MsgErrore(strMessaggio);
        return false;
    // Any text in strMessaggio is dropped here.
    case Stato::Interrotta:
        return false;
    }
    // A state without a case above counts as nothing saved, silently.
    return false;
}
