#pragma once

// A new archive's reference tables, as the archive creation makes them: the tables the import
// fills, empty, with the built-in rows a new archive already holds (yield rows up to October
// 2008, the eleven operation categories, built-in linking windows).

#include "foundation/db/Database.h"

#include <QDate>
#include <QStringList>

namespace refdatatest {

db::Database nuovoArchivio(const QString &path, const QDate &dataLimite);

// Row count of every table of the archive, by name: what a failed import must leave as it was.
QMap<QString, qlonglong> conteggi(const db::Database &a);

} // namespace refdatatest
