/*
 * Rebuilds a table from a list of wanted columns: it reads the present shape, composes the new DDL
 * and copies the rows with one INSERT ... SELECT. colonneAttuali gives a list that can be edited
 * and handed to ricostruisciTabella, and posizioneColonna matches old and new columns by name
 * alone. The key order and the index statements are read before the transaction opens, because
 * DROP TABLE takes the indexes with it.
 */
#include "schema/Ricostruzione.h"

#include <QRegularExpression>

namespace schema::detail {

int posizioneColonna(const QList<db::Column> &cols, const QString &name)
{
    for (int i = 0; i < cols.size(); ++i)
        if (cols.at(i).name.toUpper() == name.toUpper())
            return i;
    return -1;
}

int posizioneColonna(const QList<ColonnaNuova> &cols, const QString &name)
{
    for (int i = 0; i < cols.size(); ++i)
        if (cols.at(i).nome.toUpper() == name.toUpper())
            return i;
    return -1;
}

QList<ColonnaNuova> colonneAttuali(const db::Database &db, const QString &table)
{
    QList<ColonnaNuova> out;
    // origine is the quoted old name, so changing nome alone renames the column and still carries
    // its values over.
    for (const db::Column &c : db.columns(table))
        out << ColonnaNuova{c.name, c.declared, c.defaultValue.isNull() ? QString() : c.defaultValue.toString(),
                            db::quoteIdentifier(c.name)};
    return out;
}

namespace {

// The columns an index statement names between its last parentheses.
QStringList colonneIndice(const QString &sql)
{
    // For CREATE INDEX i ON t ("A" DESC, b) the result is A and b.
    const int open = sql.lastIndexOf('(');
    const int close = sql.lastIndexOf(')');
    QStringList out;
    if (open < 0 || close < open)
        return out;
    for (QString part : sql.mid(open + 1, close - open - 1).split(',')) {
        part = part.trimmed();
        // The sort direction goes first, otherwise the closing quote would not be the last
        // character when the quotes are cut below.
        part.remove(QRegularExpression(QStringLiteral("\\s+(ASC|DESC)$"), QRegularExpression::CaseInsensitiveOption));
        if (part.size() >= 2 && (part.startsWith('"') || part.startsWith('[') || part.startsWith('`')))
            part = part.mid(1, part.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        out << part;
    }
    return out;
}

} // namespace

void ricostruisciTabella(const db::Database &db, const QString &table, const QList<ColonnaNuova> &colonne)
{
    const std::optional<QString> stored = db.tableName(table);
    if (!stored)
        throw db::Error(QStringLiteral("Tabella non trovata: %1").arg(table));
    const QList<db::Column> vecchie = db.columns(*stored);

    QStringList pk;
    // primaryKeyIndex counts from 1 in key order, which may differ from column order. The loop
    // ends at the first position no column holds, so a table without a key leaves pk empty.
    for (int k = 1;; ++k) {
        QString found;
        for (const db::Column &c : vecchie)
            if (c.primaryKeyIndex == k)
                found = c.name;
        if (found.isEmpty())
            break;
        pk << found;
    }

    QStringList indici;
    // Indexes SQLite makes itself for PRIMARY KEY or UNIQUE have a null sql and cannot be
    // replayed.
    for (const db::Row &r : db.query(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND "
                                                    "tbl_name = ? AND sql IS NOT NULL"),
                                     {*stored})) {
        const QString sql = r.at(0).toString();
        bool ok = true;
        for (const QString &c : colonneIndice(sql))
            ok = ok && posizioneColonna(colonne, c) >= 0;
        if (ok)
            indici << sql;
    }

    QStringList defs, names, sources;
    for (const ColonnaNuova &c : colonne) {
        QString d = db::quoteIdentifier(c.nome) + ' ' + c.dichiarato;
        if (!c.defaultSql.isEmpty())
            d += QStringLiteral(" DEFAULT ") + c.defaultSql;
        defs << d;
        names << db::quoteIdentifier(c.nome);
        // The NULL keeps sources as long as names, since the INSERT pairs them by position.
        sources << (c.origine.isEmpty() ? QStringLiteral("NULL") : c.origine);
    }
    // A key that loses one column is dropped whole, as the remaining columns might hold
    // duplicates.
    bool pkKept = !pk.isEmpty();
    for (const QString &c : pk)
        pkKept = pkKept && posizioneColonna(colonne, c) >= 0;
    if (pkKept) {
        QStringList q;
        for (const QString &c : pk)
            q << db::quoteIdentifier(c);
        defs << QStringLiteral("PRIMARY KEY (%1)").arg(q.join(", "));
    }

    const QString nuova = *stored + QStringLiteral("__nuova");
    db::Transaction tr(db);
    db.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(db::quoteIdentifier(nuova), defs.join(", ")));
    db.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                .arg(db::quoteIdentifier(nuova), names.join(", "), sources.join(", "), db::quoteIdentifier(*stored)));
    db.exec(QStringLiteral("DROP TABLE %1").arg(db::quoteIdentifier(*stored)));
    db.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(db::quoteIdentifier(nuova), db::quoteIdentifier(*stored)));
    // The index statements name the original table, so they can run only after the rename.
    for (const QString &sql : indici)
        db.exec(sql);
    tr.commit();
}

} // namespace schema::detail
