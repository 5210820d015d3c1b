#pragma once

// A fresh case archive in a temporary folder, with helpers to fill it.

#include "foundation/db/Database.h"
#include "support/TestSupport.h"

#include <QString>
#include <QVariantMap>

namespace listtest {

struct Archivio
{
    testsupport::TempFolder tmp;
    db::Database db;

    explicit Archivio(const QString &nome = QStringLiteral("VelsorRiv.mdb"));

    // A Dati row with its key; `altri` sets further columns.
    void pratica(qint32 numero, int anno, int progressivo = 1, const QVariantMap &altri = {}) const;
    // n rows of ScalTot under the key (creditor rows unless debitore).
    void movimenti(const QString &chiave, int n, bool debitore = false) const;
    void raccolta(const QString &chiave, int pannelli) const;
    void scaglione(const QString &chiave, int id) const;
    qint32 conta(const QString &tabella, const QString &chiave) const;
    qint32 conta(const QString &tabella) const;
};

} // namespace listtest
