/*
 * Counts in SQL the ScalTot rows of one case whose TassoDebitore is 0 or null; a null result
 * counts as 0.
 */
#include "schedules/ContaMovimenti.h"

namespace schedules {

int ContaMovimentiCreditore(const db::Database &dbArchivio, const QString &chiave)
{
    const QVariant n = dbArchivio.scalar(
        QStringLiteral("SELECT Count(*) AS TotaleMovimenti FROM ScalTot WHERE Chiave = ? "
                       "AND (TassoDebitore = 0 OR TassoDebitore IS NULL)"),
        {chiave});
    return n.isNull() ? 0 : n.toInt();
}

} // namespace schedules
