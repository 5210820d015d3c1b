/*
 * Opens an earlier archive and lets the import walk or count its tables the same way whichever
 * format the file has. ApriArchivioPrecedente picks the reader from the file's content, checks
 * that the Dati table is there, and hands over an object that owns the open database. Both readers
 * report a failed walk as db::Error, while failures to open come out as Errore with a message for
 * the user.
 */
#include "archive_lists/ArchivioPrecedente.h"

#include "foundation/Errore.h"

#include <QFileInfo>

namespace archive_lists {

void ArchivioPrecedenteVelsor::perOgniRiga(const QString &tabella,
                                           const std::function<bool(const db::Row &)> &riga) const
{
    // The stored spelling of the name is looked up first: a table name cannot be a bound
    // parameter, so the resolved name is quoted into the SQL text.
    const std::optional<QString> nome = m_db.tableName(tabella);
    if (!nome)
        throw db::Error(QStringLiteral("La tabella %1 non esiste").arg(tabella));
    // The key fields of a case also as stored (a bare expression carries no declared kind), ahead of
    // the rest, where a name met twice reads its first: a whole number of any width, a fraction or
    // a word comes as it is, never narrowed on the way.
    QString chiavi;
    // With all three columns present the list becomes "+Anno AS Anno, +Numero AS Numero,
    // +ProgressivoPratica AS ProgressivoPratica, " before the star. Positions in a Dati row
    // therefore shift by three, so its fields must be read by name.
    if (nome->compare(QLatin1String("Dati"), Qt::CaseInsensitive) == 0)
        for (const char *c : {"Anno", "Numero", "ProgressivoPratica"})
            if (m_db.hasColumn(*nome, QString::fromLatin1(c)))
                chiavi += QStringLiteral("+%1 AS %1, ").arg(QLatin1String(c));
    for (const db::Row &r :
         m_db.query(QStringLiteral("SELECT %1* FROM %2 ORDER BY rowid").arg(chiavi, db::quoteIdentifier(*nome))))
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

ArchivioPrecedenteJet::ArchivioPrecedenteJet(jet::Database database) : m_db(std::move(database)) {}

QString ArchivioPrecedenteJet::percorso() const { return m_db.path(); }

bool ArchivioPrecedenteJet::esisteTabella(const QString &tabella) const { return m_db.hasTable(tabella); }

bool ArchivioPrecedenteJet::esisteCampo(const QString &tabella, const QString &campo) const
{
    return m_db.hasColumn(tabella, campo);
}

void ArchivioPrecedenteJet::perOgniRiga(const QString &tabella,
                                        const std::function<bool(const db::Row &)> &riga) const
{
    // Only the reader's own error type is translated; a db::Error thrown by the callback passes
    // through unchanged.
    try {
        m_db.forEachRow(tabella, riga);
    } catch (const jet::Error &e) {
        throw db::Error(e.message());
    }
}

qint32 ArchivioPrecedenteJet::conta(const QString &tabella) const
{
    // The upper-case key makes "Dati" and "DATI" share one stored count.
    const QString k = tabella.toUpper();
    if (const auto it = m_conteggi.constFind(k); it != m_conteggi.cend())
        return *it;
    qint32 n = 0;
    perOgniRiga(tabella, [&n](const db::Row &) {
        ++n;
        return true;
    });
    // Stored only after a complete walk: if the walk throws, nothing is kept and the next call
    // counts again.
    m_conteggi.insert(k, n);
    return n;
}

std::unique_ptr<ArchivioPrecedente> ApriArchivioPrecedente(const QString &percorso, const QString &chiaveArchivio)
{
    const QString nome = QStringLiteral("\"") + percorso + QStringLiteral("\"");
    if (!QFileInfo(percorso).isFile())
        throw Errore(QStringLiteral("Il file ") + nome + QStringLiteral(" non esiste"));
    // A file recognised as Jet either returns or throws inside this branch; it is never retried as
    // the other format, and chiaveArchivio plays no part in it.
    if (jet::Database::looksLikeJet(percorso)) {
        try {
            jet::Database j = jet::Database::open(percorso);
            if (!j.hasTable(QStringLiteral("Dati")))
                throw Errore(QStringLiteral("Il file ") + nome + QStringLiteral(" non è un archivio delle pratiche"));
            return std::make_unique<ArchivioPrecedenteJet>(std::move(j));
        } catch (const jet::Error &e) {
            // The reader's one message names the file and what is wrong with it.
            throw Errore(e.message());
        }
    }
    // Declared outside the try so that the opened database outlives it and can be moved into the
    // returned object.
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
