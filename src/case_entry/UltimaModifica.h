#pragma once

// The stamp of a case's last change (Dati.UltimaModifica), as two stations sharing one archive
// use it: each remembers the stamp it read, and a write over a stamp that has changed since asks
// first. Every write moves the stamp on, so that a change is always seen.

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace case_entry {

// A stored UltimaModifica as a date and time (nothing when empty or not a date).
std::optional<QDateTime> LeggiUltimaModifica(const QVariant &stored);

// The stamp a write gives the case: `adesso` (invalid: now) to the second, or one second past the
// stored stamp when that is not earlier (another station's clock ahead, two writes in a second).
QDateTime NuovaUltimaModifica(const QVariant &stored, const QDateTime &adesso);

// "La pratica è stata modificata da un'altra postazione il 27-12-2026 alle 11:58: sovrascrivere
// le modifiche dell'altra postazione?" for the stamp the other station wrote.
QString DomandaModificataAltrove(const QVariant &stored);

} // namespace case_entry
