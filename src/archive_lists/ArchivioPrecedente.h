#pragma once

// The archive of an earlier installation, as the import reads it: tables and columns by name
// (any letter case) and the rows of a table one after the other, as db::Row records. It is only
// ever read.
//
// Older installations kept a Jet file; a newer one keeps an archive of our own format.
// ApriArchivioPrecedente tells them apart by the file's first bytes.

#include "foundation/db/Database.h"
#include "foundation/jet/JetDatabase.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>

namespace archive_lists {

class ArchivioPrecedente
{
public:
    virtual ~ArchivioPrecedente() = default;

    virtual QString percorso() const = 0;
    virtual bool esisteTabella(const QString &tabella) const = 0;
    virtual bool esisteCampo(const QString &tabella, const QString &campo) const = 0;
    // Every row of the table in the order the file keeps them; the callback answers false to
    // stop. Throws db::Error (or Errore) when the table cannot be read.
    virtual void perOgniRiga(const QString &tabella, const std::function<bool(const db::Row &)> &riga) const = 0;
    virtual qint32 conta(const QString &tabella) const = 0;
};

// An archive of our own format, opened read-only on a connection of its own (with the
// installation's key, or as a plain file).
class ArchivioPrecedenteVelsor final : public ArchivioPrecedente
{
public:
    explicit ArchivioPrecedenteVelsor(db::Database database) : m_db(std::move(database)) {}

    QString percorso() const override { return m_db.path(); }
    bool esisteTabella(const QString &tabella) const override { return m_db.hasTable(tabella); }
    bool esisteCampo(const QString &tabella, const QString &campo) const override
    {
        return m_db.hasColumn(tabella, campo);
    }
    void perOgniRiga(const QString &tabella, const std::function<bool(const db::Row &)> &riga) const override;
    qint32 conta(const QString &tabella) const override;

private:
    db::Database m_db;
};

// A Jet file of an older installation, read through the Jet reader. Its
// values come in the kinds the database layer gives ours (Currency exact, dates as QDate or
// QDateTime, Yes/No as bool); a zero-length text reads as Null. The reader's failures come back as
// db::Error, as they do for an archive of our own format.
class ArchivioPrecedenteJet final : public ArchivioPrecedente
{
public:
    explicit ArchivioPrecedenteJet(jet::Database database);

    QString percorso() const override;
    bool esisteTabella(const QString &tabella) const override;
    bool esisteCampo(const QString &tabella, const QString &campo) const override;
    void perOgniRiga(const QString &tabella, const std::function<bool(const db::Row &)> &riga) const override;
    // The file keeps no count: the rows are walked, once per table (the file does not change
    // while it is read).
    qint32 conta(const QString &tabella) const override;

private:
    jet::Database m_db;
    mutable QHash<QString, qint32> m_conteggi;
};

// Opens the earlier archive for reading. Throws Errore with an Italian message when the file is
// missing, is not an archive (no Dati table), cannot be read with the key, or is a damaged Jet file;
// nothing is changed. A Jet file opens through the Jet reader (its password does not keep the
// reader out), anything else as an archive of our own format.
std::unique_ptr<ArchivioPrecedente> ApriArchivioPrecedente(const QString &percorso, const QString &chiaveArchivio);

} // namespace archive_lists
