#pragma once

// The number of movements of a saved case, for the list of archived cases.

#include "foundation/db/Database.h"

#include <QString>

namespace schedules {

// The rows of ScalTot of the case key (compared whole: another progressive of the same number
// and year does not count) that are not debtor rows, always read from the case archive. 32-bit:
// no overflow past 32767 rows.
int ContaMovimentiCreditore(const db::Database &dbArchivio, const QString &chiave);

} // namespace schedules
