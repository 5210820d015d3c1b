/*
 * Carries an old-format restore from the user's command to the final message. It wraps the
 * program's dialogs as callbacks, has RaccogliCopiaVecchia build the work file, then passes the
 * result to UnisciCopiaVecchia with the live archive. The busy cursor is a stack in Qt, so each
 * message first takes off the cursor set here, and work that goes on afterwards puts it back.
 */
#include "archive/ui/RipristinoVecchio.h"

#include "archive/CopiaSalvata.h"
#include "archive/Ripristino.h"
#include "archive/VecchioFormato.h"
#include "archive/ui/Dialoghi.h"
#include "archive/ui/UnitaRemovibili.h"
#include "archive/ui/frmRestore.h"

#include "foundation/Errore.h"
#include "foundation/FunzioniFile.h"
#include "foundation/ui/Messaggi.h"
#include "main_window/ui/ComuneFinestre.h"

#include <QApplication>

namespace archive::ui {

namespace {

// The replacement drive chooser, empty unless ImpostaSceltaUnita has set one. The callback below
// reads it at each request, so a change takes effect at the next question.
std::function<QString()> &sceltaDiProva()
{
    static std::function<QString()> s;
    return s;
}

} // namespace

void ImpostaSceltaUnita(std::function<QString()> scelta) { sceltaDiProva() = std::move(scelta); }

void RipristinaVecchiSalvataggi(StatoGlobale &g, QWidget *parent)
{
    const QString titolo = g.strTitoloVersione;
    DialoghiVecchioFormato d;
    d.scegliUnita = [parent]() -> QString {
        if (sceltaDiProva())
            return sceltaDiProva()();
        // A fresh answer every time: never the drive of an earlier run.
        UnitaRemovibili f(parent);
        f.strUnità.clear();
        finestre::Esegui(f);
        return f.strUnità;
    };
    d.riprovaAnnulla = [titolo](const QString &t) { return RiprovaAnnulla(t, titolo); };
    d.riprovaAnnullaDomanda = [titolo](const QString &t) { return RiprovaAnnulla(t, titolo, Icona::Domanda); };
    d.okAnnulla = [titolo](const QString &t) { return OkAnnulla(t, titolo); };
    d.okAnnullaNo = [titolo](const QString &t) { return OkAnnulla(t, titolo, true); };
    d.attenzione = [](const QString &t) { MsgAttenzione(Righe(t)); };
    // The count includes this station, so 2 means that one other is connected.
    d.altrePostazioni = [&g] { return ContaUtentiCollegati(g) >= 2; };
    d.clessidra = [](bool on) {
        if (on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };

    ImpostazioniVecchioFormato imp;
    imp.percorsoArchivio = g.PercorsoArchivio();
    imp.nomeArchivio = g.strNomeDatabase;
    imp.cartellaBackup = g.CartellaBackup();
    imp.archivio = g.dbArchivio;
    // The callbacks hold g by reference and parent as a bare pointer; they are used within this
    // call, while both are alive.
    const CopiaRaccolta raccolta = RaccogliCopiaVecchia(imp, d);
    if (!raccolta.pronta)
        return;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        RichiestaRipristino r;
        // May be an invalid date, when the copy's Backup.info holds none.
        r.dataCopia = raccolta.data;
        // ErroreRipristinoRiprova has taken the busy cursor off. It is set again only for a retry;
        // after a refusal it stays off.
        r.riprova = [](const ErroreRipristino &e) {
            const bool si = ErroreRipristinoRiprova(e);
            if (si)
                QApplication::setOverrideCursor(Qt::WaitCursor);
            return si;
        };
        // The warning of a refusal is shown without the busy cursor.
        d.attenzione = [](const QString &t) {
            // The cursor is put back after the message because the code after the merge takes one
            // off. This version replaces the earlier callback only now, since the gathering
            // handles its cursor through clessidra.
            QApplication::restoreOverrideCursor();
            MsgAttenzione(Righe(t));
            QApplication::setOverrideCursor(Qt::WaitCursor);
        };
        const std::optional<EsitoRipristino> unione = UnisciCopiaVecchia(
            raccolta, g.dbArchivio, g.PasswordArchivio(), {g.bEdizioneUsura, QStringLiteral(VELSOR_VERSION)}, r, d);
        QApplication::restoreOverrideCursor();
        // No value means another station was connected, and attenzione has already said so.
        if (!unione)
            return;
        const EsitoRipristino &esito = *unione;
        // The merge ended without being carried out, for which only the plain message is shown.
        if (!esito.eseguito) {
            MsgAttenzione(kTestoNonEseguito);
            return;
        }
        // Done only after a completed merge, and before the success message holds the program up.
        ApplicaPreferenzeRipristinate(g);
        MsgInformazione(Righe(TestoRipristinoEseguito(esito)));
    } catch (const Errore &e) {
        // Restoring is harmless even when the cursor is already off: Qt ignores the call on an
        // empty stack.
        QApplication::restoreOverrideCursor();
        MsgAttenzione(Righe(kTestoNonEseguito + QStringLiteral(":\r") + e.messaggio()));
    } catch (const std::exception &e) {
        QApplication::restoreOverrideCursor();
        MsgAttenzione(Righe(kTestoNonEseguito + QStringLiteral(":\r") + QString::fromUtf8(e.what())));
    }
}

} // namespace archive::ui
