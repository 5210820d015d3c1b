#pragma once

// Removing listed cases from the working archive: deleting them with everything stored under
// their key (the case list's "&Cancella"), or moving their Dati row into the table of finished
// cases PraticheEsaurite (the finished-case window's "&Cancella").
//
// Each case is one db::Transaction: it goes whole or stays whole. A list of cases is worked in
// the order given and stops at the first case that fails, so the cases before it are done, that
// one is as it was, and the ones after it are not touched.

#include "archive_lists/ElencoPratiche.h"

#include <QList>
#include <QString>
#include <optional>

namespace archive_lists {

// Deletes the case's Dati row, then its ScalTot, RaccoltaInformazioni and Scaglioni rows.
// Throws db::Error with nothing deleted.
void EliminaPratica(const db::Database &archivio, const RigaPratica &pratica);

// Copies the case's Dati row into PraticheEsaurite (every column the two tables share, by name)
// and deletes it from Dati. The case's ScalTot, Scaglioni and RaccoltaInformazioni rows stay
// under its key. Throws db::Error with nothing copied or deleted.
void ArchiviaPraticaEsaurita(const db::Database &archivio, const RigaPratica &pratica);

struct EsitoRimozione
{
    // How many of the cases given, from the first, were removed.
    qsizetype eseguite = 0;
    // Why the next one was not; empty when every case was removed.
    std::optional<QString> errore;
};

EsitoRimozione EliminaPraticheSelezionate(const db::Database &archivio, const QList<RigaPratica> &pratiche);
EsitoRimozione ArchiviaPraticheEsaurite(const db::Database &archivio, const QList<RigaPratica> &pratiche);

// The message of a case that could not be removed: which case, and the engine's reason.
QString TestoErroreRimozione(const RigaPratica &pratica, const QString &motivo);

} // namespace archive_lists
