/*
 * Fills a new archive with rows for the list tests, by plain SQL and not through the functions
 * under test. The helpers for child tables take a key and do not look for its case, so a test can
 * also write rows that belong to no case in Dati.
 */
#include "Archivio.h"

#include "archive_lists/ElencoPratiche.h"
#include "schema/Schema.h"

#include <QDate>
#include <QStringList>

namespace listtest {

// The folder is declared before the database, so it exists when the file is created and is removed
// after the database object is destroyed.
Archivio::Archivio(const QString &nome)
    : db(schema::CreaArchivio(tmp.file(nome), QStringLiteral("k"), false, QDate(2026, 1, 1)))
{
}

void Archivio::pratica(qint32 numero, int anno, int progressivo, const QVariantMap &altri) const
{
    QStringList colonne = {"Anno", "Numero", "ProgressivoPratica", "Chiave"};
    QVariantList valori = {anno, numero, progressivo, archive_lists::ChiaveDi(numero, anno, progressivo)};
    QStringList segni = {"?", "?", "?", "?"};
    // Column, value and placeholder are added together, so the three lists stay the same length:
    // one extra column gives five of each. Names are quoted because they cannot be bound.
    for (auto it = altri.begin(); it != altri.end(); ++it) {
        colonne << db::quoteIdentifier(it.key());
        valori << it.value();
        segni << QStringLiteral("?");
    }
    db.exec(QStringLiteral("INSERT INTO Dati (%1) VALUES (%2)").arg(colonne.join(','), segni.join(',')), valori);
}

void Archivio::movimenti(const QString &chiave, int n, bool debitore) const
{
    // The day wraps after 28 to stay valid: row 0 is 2009-01-01, row 27 is 2009-01-28 and row 28
    // is the first again.
    for (int i = 0; i < n; ++i)
        db.exec(QStringLiteral("INSERT INTO ScalTot (Chiave, Data, Anticipo, AnticipoE, TassoDebitore) "
                               "VALUES (?, ?, ?, ?, ?)"),
                {chiave, QStringLiteral("2009-01-%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0')), 1000.0 * (i + 1),
                 0.5 * (i + 1), debitore});
}

void Archivio::raccolta(const QString &chiave, int pannelli) const
{
    for (int p = 0; p < pannelli; ++p)
        db.exec(QStringLiteral("INSERT INTO RaccoltaInformazioni (Chiave, Pannello, Valore) VALUES (?, ?, ?)"),
                {chiave, p, QStringLiteral("risposta %1").arg(p)});
}

void Archivio::scaglione(const QString &chiave, int id) const
{
    db.exec(QStringLiteral("INSERT INTO Scaglioni (IDScaglione, Chiave, Tasso, Valuta, TassoDebitore) "
                           "VALUES (?, ?, ?, ?, ?)"),
            {id, chiave, 5.5, QStringLiteral("E"), false});
}

qint32 Archivio::conta(const QString &tabella, const QString &chiave) const
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Chiave = ?").arg(db::quoteIdentifier(tabella)),
                     {chiave})
        .toInt();
}

qint32 Archivio::conta(const QString &tabella) const
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::quoteIdentifier(tabella))).toInt();
}

} // namespace listtest
