#pragma once

// Archives the reference-table tests write on: a small new one (tables and built-in rows only)
// with a program state of its own, and one shared copy with the shipped reference data.

#include "foundation/Globali.h"
#include "foundation/db/Database.h"
#include "support/TestSupport.h"

#include <QDate>
#include <QList>
#include <QVariantList>

namespace tabelletest {

inline const QDate kDataLimite(2027, 12, 31);

// A program state in a temporary folder, with its name tables filled, and a new archive without
// reference data: the rate tables empty, the yield tables with their built-in rows.
struct ArchivioPiccolo
{
    testsupport::TempFolder tmp;
    StatoGlobale g;

    explicit ArchivioPiccolo(bool usura = false);
    const db::Database &a() const { return g.dbArchivio; }

    // Every row of a table as stored, in rowid order: what a refused write must leave as it was.
    QList<QVariantList> righe(const QString &tabella) const;
    // A supplied plain row ("VELSOR") and a supplied usury row (TassoAuto True).
    void tassoFornito(const QString &tabella, const QDate &data, double tasso) const;
    qint32 usuraFornita(const QDate &dal, const QDate &al, int categoria, double minimo, double massimo,
                        double medio) const;
};

// The archive a first start creates, with every shipped table; read-only for the tests.
const db::Database &archivioCompleto();

} // namespace tabelletest
