#pragma once

// A new archive as the program creates it, and what a failed import must leave as it was.

#include "foundation/db/Database.h"

#include <QDate>
#include <QMap>
#include <QString>

namespace refdatatest {

db::Database nuovoArchivio(const QString &path, const QDate &dataLimite, bool bEdizioneUsura = false);

// Row count of every table of the archive, by name, and the linking windows in full.
struct Istantanea
{
    QMap<QString, qlonglong> righe;
    QList<QVariantList> coefficienti;
    bool operator==(const Istantanea &) const = default;
};
Istantanea istantanea(const db::Database &a);

} // namespace refdatatest
