#pragma once

// The Euribor options of one side of a case as its dialog shows and writes them: the tenor (the
// Euribor tables' column), the rule that picks the fixing date, the day basis (which table).
// The dialog writes only its lists' own texts and "360" or "365", which the calculation compares
// character for character; a stored text the lists lack is shown as no choice and written back
// empty, so the case's wizard keeps asking for a tenor.

#include "ledger/PraticaCorrente.h"

#include <QString>
#include <QStringList>

namespace rate_tables {

// "1° giorno di ogni mese", "Ultimo giorno di ogni mese", "Media mensile mese per mese",
// "Trim. 1° gen/1° apr/1° lug/1° ott", in the list's order.
const QStringList &RegoleFixingEuribor();

// What the dialog's controls hold: the tenor and rule list positions (-1: no choice) and the
// basis option.
struct SceltaEuribor
{
    int intDurata = -1;
    int intRegola = -1;
    bool b365 = false;
    bool operator==(const SceltaEuribor &) const = default;
};

// The choice a stored record opens with: an empty tenor selects "1 settimana" and an empty rule
// "1° giorno di ogni mese"; otherwise the first entry that begins with the stored text, without
// regard to letter case ("ultimo giorno di ogni mese" finds "Ultimo giorno di ogni mese"), or no
// choice; "365 giorni" unless the basis is empty or "360".
SceltaEuribor SceltaIniziale(const ledger::OpzioniEuribor &opzioni);
// What "&Conferma" writes: the entries' texts (empty for no choice) and "360" or "365".
ledger::OpzioniEuribor OpzioniDellaScelta(const SceltaEuribor &scelta);

// "Opzioni Tasso Euribor", or "Opzioni Tasso Euribor debitore" for the debtor side.
QString DidascaliaOpzioniEuribor(bool bEuriborDebitore);
inline constexpr int kArgomentoOpzioniEuribor = 2272;

} // namespace rate_tables
