#include "ArchivioPratiche.h"

#include "case_entry/TestataPratica.h"

#include <QStringList>

namespace casetest {

void Archivio::pratica(qint32 numero, int anno, int progressivo, const QVariantMap &altri) const
{
    QStringList colonne = {"Anno", "Numero", "ProgressivoPratica", "Chiave"};
    QVariantList valori = {anno, numero, progressivo,
                           case_entry::ChiaveDaCaselle(QString::number(numero), QString::number(anno),
                                                       QString::number(progressivo))};
    QStringList segni = {"?", "?", "?", "?"};
    for (auto it = altri.begin(); it != altri.end(); ++it) {
        colonne << db::quoteIdentifier(it.key());
        valori << it.value();
        segni << QStringLiteral("?");
    }
    db.exec(QStringLiteral("INSERT INTO Dati (%1) VALUES (%2)").arg(colonne.join(','), segni.join(',')), valori);
}

qint32 Archivio::conta(const QString &tabella, const QString &chiave) const
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Chiave = ?").arg(db::quoteIdentifier(tabella)), {chiave})
        .toInt();
}

} // namespace casetest
