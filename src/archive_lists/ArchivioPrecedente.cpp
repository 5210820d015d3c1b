#include "archive_lists/ArchivioPrecedente.h"

#include "foundation/Errore.h"

#include <QFile>
#include <QFileInfo>

namespace archive_lists {

void ArchivioPrecedenteVelsor::perOgniRiga(const QString &tabella,
                                           const std::function<bool(const db::Row &)> &riga) const
{
    const std::optional<QString> nome = m_db.tableName(tabella);
    if (!nome)
        throw db::Error(QStringLiteral("La tabella %1 non esiste").arg(tabella));
    for (const db::Row &r : m_db.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(db::quoteIdentifier(*nome))))
        if (!riga(r))
            return;
}

qint32 ArchivioPrecedenteVelsor::conta(const QString &tabella) const
{
    const std::optional<QString> nome = m_db.tableName(tabella);
    if (!nome)
        throw db::Error(QStringLiteral("La tabella %1 non esiste").arg(tabella));
    return qint32(m_db.scalar(QStringLiteral("SELECT Count(*) FROM %1").arg(db::quoteIdentifier(*nome))).toLongLong());
}

bool FileJet(const QString &percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray testa = f.read(20);
    if (testa.size() < 20)
        return false;
    const QByteArray firma = testa.mid(4, 15);
    return firma == QByteArrayLiteral("Standard Jet DB") || firma == QByteArrayLiteral("Standard ACE DB");
}

std::unique_ptr<ArchivioPrecedente> ApriArchivioPrecedente(const QString &percorso, const QString &chiaveArchivio)
{
    const QString nome = QStringLiteral("\"") + percorso + QStringLiteral("\"");
    if (!QFileInfo(percorso).isFile())
        throw Errore(QStringLiteral("Il file ") + nome + QStringLiteral(" non esiste"));
    if (FileJet(percorso))
        throw Errore(QStringLiteral("L'archivio ") + nome
                     + QStringLiteral(" è nel formato della versione per Windows, che questa versione del programma "
                                      "non sa ancora leggere"));
    db::Database d;
    try {
        d = db::Database::open(percorso, chiaveArchivio, db::OpenMode::ReadOnly);
        if (!d.hasTable(QStringLiteral("Dati")))
            throw Errore(QStringLiteral("Il file ") + nome + QStringLiteral(" non è un archivio delle pratiche"));
    } catch (const db::Error &e) {
        throw Errore(QStringLiteral("Non è possibile leggere l'archivio ") + nome + QStringLiteral(":\n") + e.message(),
                     e.code());
    }
    return std::make_unique<ArchivioPrecedenteVelsor>(std::move(d));
}

} // namespace archive_lists
