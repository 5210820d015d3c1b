#pragma once

// The final-date correction: the case's final date moved forward, to at least the date of a
// movement or of a bracket that lies after it.

#include <QDate>
#include <QString>
#include <optional>

namespace case_form {

// "Modificare opportunamente la data finale del conteggio, spostandola almeno alla data del "
// followed by the date the caller needs.
QString TestoCorrezioneDataFinale(const QString &strNuovaData);

// The check of "Conferma" on the date box's text: the message when it is empty (or no date) or
// earlier than the case's start; nothing when the date may be written. Any date from the start on
// is accepted, earlier than the one asked for included.
std::optional<QString> ControllaNuovaDataFinale(const QString &testo, const QDate &datDataInizio);

} // namespace case_form
