#pragma once

// Schema changes that SQLite 3.15 cannot make in place (drop, retype, rename or move a column)
// are made by rebuilding the table: a new table with the wanted columns, filled from the old one,
// which is then dropped and replaced. Internal to the schema library.

#include "foundation/db/Database.h"

#include <QList>
#include <QString>

namespace schema::detail {

struct ColonnaNuova
{
    QString nome;
    QString dichiarato; // declared type, e.g. "BYTE"
    QString defaultSql; // DEFAULT literal, empty for none
    QString origine;    // SQL expression over the old table's columns, empty for NULL
};

// The table's columns as they are, each taken from itself: the starting point of a change.
QList<ColonnaNuova> colonneAttuali(const db::Database &db, const QString &table);

// Replaces the table by one with these columns in this order, keeping its rows, its indexes
// (those whose columns still exist) and its primary key. Runs in its own savepoint: on failure
// the table is as before.
void ricostruisciTabella(const db::Database &db, const QString &table, const QList<ColonnaNuova> &colonne);

// Position of a column (0-based, names without regard to case), -1 when missing.
int posizioneColonna(const QList<db::Column> &cols, const QString &name);
int posizioneColonna(const QList<ColonnaNuova> &cols, const QString &name);

} // namespace schema::detail
