#pragma once

// Archives in the layouts of older releases, built by hand for the upgrade tests, and a dump
// of a whole database for before/after comparisons.

#include "foundation/db/Database.h"

#include <QString>
#include <QStringList>

namespace fixtures {

// Every table's DDL, columns and rows (in rowid order), as text: equal dumps, equal archives.
QString dump(const db::Database &db);

// Column names of a table, in order.
QStringList nomiColonne(const db::Database &db, const QString &table);
// Declared type of one column ("" when missing).
QString tipoColonna(const db::Database &db, const QString &table, const QString &column);

// The oldest layout the upgrades know: Dati and PraticheEsaurite with Yes/No TassoFisso and
// TassoFisso_Deb, numeric rate codes only, SINGLE amounts and none of the later Yes/No columns;
// Scaglioni without the Euro limits; no yield tables; Preferenze without the information-sheet
// columns and without rows; plus ScalTot, RaccoltaInformazioni and an older-layout
// CoefficientiDiCorrezione (start dates before end dates).
void creaArchivioVecchio(const db::Database &db);

// Inserts a Dati (or PraticheEsaurite) row of the old layout with the given values; the other
// columns keep their defaults. values: column -> value.
void inserisci(const db::Database &db, const QString &table, const QVariantMap &values);

} // namespace fixtures
