/*
 * Answers the wizard's requests by passing each on: texts and questions go to the message boxes,
 * help topics to the manual, the bracket count to the archive. The bracket editor, the Euribor
 * options and the replay progress go to function members that the owner may set at any time, since
 * they are looked up at each call.
 */
#include "case_entry/ui/RichiesteFinestra.h"

#include "case_entry/TestataPratica.h"
#include "foundation/ui/Desktop.h"
#include "foundation/ui/Guida.h"
#include "foundation/ui/Messaggi.h"

#include <QApplication>
#include <QMessageBox>

namespace case_entry {

RichiesteFinestra::RichiesteFinestra(QWidget *finestra, db::Database archivio)
    : m_finestra(finestra), m_archivio(std::move(archivio))
{
}

void RichiesteFinestra::Attenzione(const QString &testo) { MsgAttenzione(testo); }

void RichiesteFinestra::Informazione(const QString &testo, const QString &titolo)
{
    QMessageBox box(QMessageBox::Information, titolo, testo, QMessageBox::Ok, m_finestra);
    desktop::current().execDialog(box);
}

int RichiesteFinestra::Scelta(const QString &testo, const QString &titolo, int icona, const QStringList &pulsanti)
{
    return MsgPersonalizzato(testo, titolo, icona, true, 0, false, pulsanti);
}

bool RichiesteFinestra::Domanda(const QString &testo) { return MsgDomandaSiNo(testo, false, m_finestra); }

void RichiesteFinestra::Errore(const QString &testo) { MsgErrore(testo); }

void RichiesteFinestra::Manuale(int argomento) { MostraArgomentoManuale(m_finestra, QStringLiteral("main"), argomento); }

void RichiesteFinestra::EditorScaglioni(const QString &chiave, Lato lato)
{
    // An unset function makes the request a no-op; calling an empty std::function would throw
    // std::bad_function_call.
    if (editorScaglioni)
        editorScaglioni(chiave, lato);
}

int RichiesteFinestra::ContaScaglioni(const QString &chiave, Lato lato)
{
    // The side becomes a flag: Lato::Debitore passes true, any other value false.
    return ContaScaglioniPratica(m_archivio, chiave, lato == Lato::Debitore);
}

std::optional<ledger::OpzioniEuribor> RichiesteFinestra::OpzioniEuribor(Lato lato, const ledger::OpzioniEuribor &attuali)
{
    // With no function set the answer is nullopt, not the current options in attuali.
    return opzioniEuribor ? opzioniEuribor(lato, attuali) : std::nullopt;
}

void RichiesteFinestra::Progresso(int pannello)
{
    if (progresso)
        progresso(pannello);
}

} // namespace case_entry
