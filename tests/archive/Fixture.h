#pragma once

// Archives for the copy and restore tests: a full archive of the current layout with a few
// cases, and helpers to read tables back as text.

#include "foundation/db/Database.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QString>

namespace prova {

inline const QString kChiave = QStringLiteral("chiave-di-prova-12");

// A new, empty archive of the current layout at path.
db::Database NuovoArchivio(const QString &path, const QString &key = kChiave);

struct Caso
{
    qint32 Numero = 1;
    qint16 Anno = 2008;
    qint16 Progressivo = 1;
    QDateTime UltimaModifica = QDateTime(QDate(2008, 5, 1), QTime(10, 0));
    QString Creditore = QStringLiteral("Rossi");
    int righeScalTot = 2;
    int scaglioni = 1;
};
QString ChiaveDi(const Caso &c);
// The case with its ledger rows and brackets (no index rows: RicostruisciRaccoltaInformazioni).
void InserisciCaso(const db::Database &d, const Caso &c);

// A table as text, one line a row ordered by the columns given, columns as stored.
QString Tabella(const db::Database &d, const QString &tabella, const QString &ordine, const QStringList &escluse = {});

} // namespace prova
