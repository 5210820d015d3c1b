/*
 * Creates archives through the schema's own routine and takes snapshots of them that can be
 * compared with ==.
 */
#include "ArchivioDiProva.h"

#include "schema/Schema.h"

namespace refdatatest {

db::Database nuovoArchivio(const QString &path, const QDate &dataLimite, bool bEdizioneUsura)
{
    return schema::CreaArchivio(path, QStringLiteral("chiavediprova"), bEdizioneUsura, dataLimite);
}

Istantanea istantanea(const db::Database &a)
{
    Istantanea out;
    for (const QString &t : a.tables())
        out.righe[t] = a.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::quoteIdentifier(t))).toLongLong();
    // The fixed order matters: the lists compare element by element, so the same rows in another
    // order would differ.
    for (const db::Row &r : a.query(QStringLiteral("SELECT * FROM CoefficientiDiCorrezione ORDER BY rowid")))
        out.coefficienti.append(r.values());
    return out;
}

} // namespace refdatatest
