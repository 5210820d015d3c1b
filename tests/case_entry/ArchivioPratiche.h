#pragma once

// A fresh archive in a temporary folder, with helpers to put cases into it.

#include "foundation/db/Database.h"
#include "schema/Schema.h"
#include "support/TestSupport.h"

#include <QDate>
#include <QVariantMap>

namespace casetest {

struct Archivio
{
    testsupport::TempFolder tmp;
    db::Database db = schema::CreaArchivio(tmp.file(QStringLiteral("VelsorRiv.mdb")), QStringLiteral("k"), false,
                                           QDate(2026, 1, 1));

    // A Dati row with its key; `altri` sets further columns.
    void pratica(qint32 numero, int anno, int progressivo, const QVariantMap &altri = {}) const;
    qint32 conta(const QString &tabella, const QString &chiave) const;
};

} // namespace casetest
