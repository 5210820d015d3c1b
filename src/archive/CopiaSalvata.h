#pragma once

// A saved archive copy as the restores read it: a copy made by this program (an SQLCipher file
// keyed with the archive key, or a plain one), or the Jet file of an older
// installation. Either way the merges see the same thing: tables and columns by name (any letter
// case), the cases in key order, and the rows of a case's child tables by its key, as db::Row
// records. A copy is only ever read.

#include "foundation/db/Database.h"
#include "foundation/jet/JetDatabase.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace archive {

// Identity marks written into every copy (SQLite header fields application_id and user_version),
// read back before a restore: the edition that made it and the program version as
// major * 10000 + minor * 100 + revision. A file without marks (an older or a foreign-made copy)
// carries 0 in both and is accepted on its contents.
inline constexpr qint32 kIdInteressi = 0x56524956; // "VRIV"
inline constexpr qint32 kIdUsura = 0x56555352;     // "VUSR"
qint32 IdEdizione(bool bEdizioneUsura);
// "1.2.2" -> 10202; a text that is not a version gives 0.
qint32 CodiceVersione(const QString &versione);

// One saved case as the walk of a restore meets it: its key fields read whole and within what the
// archive allows, the values the merge both matches and writes.
struct CasoSalvato
{
    qint32 Numero = 0;
    qint32 Anno = 0;
    qint32 ProgressivoPratica = 0;
    QString Chiave;
    QVariant UltimaModifica; // as stored: null or empty when the copy has none
    qint64 riga = 0;         // where the copy keeps it (for rigaCaso)
};

class CopiaSalvata
{
public:
    virtual ~CopiaSalvata() = default;

    virtual QString percorso() const = 0;
    virtual bool esisteTabella(const QString &tabella) const = 0;
    // A column of the copy: empty when the table has none of that name, else its kind (itself
    // empty for a kind that is not one of ours).
    virtual std::optional<std::optional<db::ColumnType>> campo(const QString &tabella, const QString &campo) const = 0;
    bool esisteCampo(const QString &tabella, const QString &nome) const { return campo(tabella, nome).has_value(); }
    std::optional<db::ColumnType> tipoCampo(const QString &tabella, const QString &nome) const
    {
        const auto c = campo(tabella, nome);
        return c ? *c : std::nullopt;
    }

    // The copy's Dati in (Anno, Numero, ProgressivoPratica) order. Throws Errore, naming the case,
    // for a case whose number, year or progressive is missing, is no whole number or lies outside
    // what the archive allows.
    virtual QList<CasoSalvato> casi() const = 0;
    // The whole Dati row of a case met by casi().
    virtual db::Row rigaCaso(const CasoSalvato &caso) const = 0;
    // Rows of a child table whose Chiave equals the key, in the order they were stored
    // (IDScaglione for Scaglioni). Throws db::Error when the copy lacks the table.
    virtual db::Rows righe(const QString &tabella, const QString &chiave) const = 0;
    // Every row of a small table (Preferenze). Throws db::Error when the copy lacks it.
    virtual db::Rows tutte(const QString &tabella) const = 0;
};

// A copy in our own format, opened read-only (with the key first, then as a plain file).
class CopiaArchivio final : public CopiaSalvata
{
public:
    CopiaArchivio(const QString &percorso, const QString &chiaveArchivio);
    const db::Database &database() const { return m_db; }

    QString percorso() const override { return m_db.path(); }
    bool esisteTabella(const QString &tabella) const override;
    std::optional<std::optional<db::ColumnType>> campo(const QString &tabella, const QString &campo) const override;
    QList<CasoSalvato> casi() const override;
    db::Row rigaCaso(const CasoSalvato &caso) const override;
    db::Rows righe(const QString &tabella, const QString &chiave) const override;
    db::Rows tutte(const QString &tabella) const override;

private:
    // Columns of a table by their upper-case name.
    const QHash<QString, std::optional<db::ColumnType>> &colonne(const QString &tabella) const;
    db::Database m_db;
    mutable QHash<QString, QHash<QString, std::optional<db::ColumnType>>> m_colonne;
    // Per child table: its name as stored and the rowids of each key, read once (the copy has
    // no index on Chiave).
    struct Indice
    {
        QString nome;
        QString ordine;
        QHash<QString, QList<qint64>> righe;
    };
    mutable QHash<QString, Indice> m_indici;
    mutable QHash<QString, bool> m_tabelle;
    // The Dati rows read by casi(), by rowid: a restore reads each of them once more.
    mutable QHash<qint64, db::Row> m_dati;
};

// A Jet copy of the earlier program; its tables are small and read whole on first use.
class CopiaJet final : public CopiaSalvata
{
public:
    explicit CopiaJet(const QString &percorso);

    QString percorso() const override { return m_db.path(); }
    bool esisteTabella(const QString &tabella) const override;
    std::optional<std::optional<db::ColumnType>> campo(const QString &tabella, const QString &campo) const override;
    QList<CasoSalvato> casi() const override;
    db::Row rigaCaso(const CasoSalvato &caso) const override;
    db::Rows righe(const QString &tabella, const QString &chiave) const override;
    db::Rows tutte(const QString &tabella) const override;

private:
    const db::Rows &tabella(const QString &nome) const;
    mutable QHash<QString, QHash<QString, std::optional<db::ColumnType>>> m_colonne;
    jet::Database m_db;
    mutable QHash<QString, db::Rows> m_righe;
    mutable QHash<QString, QHash<QString, QList<int>>> m_indici;
};

// The program version a copy carries in its identity mark (major * 10000 + minor * 100 +
// revision); 0 for a copy with no mark (a Jet file, an older or a foreign-made copy).
qint32 VersioneCopia(const CopiaSalvata &copia);

// Opens a copy of either kind, by what the file holds. Throws Errore with an Italian message.
std::unique_ptr<CopiaSalvata> ApriCopiaSalvata(const QString &percorso, const QString &chiaveArchivio);

// What a restore must know of a copy before it writes anything: it opens, is whole
// (quick_check), holds Dati with its key columns, and was made by this edition and by this or an
// earlier version, and holds the cases its log row records, when it has one. Throws Errore naming
// what is wrong.
struct AttesaCopia
{
    bool bEdizioneUsura = false;
    QString versioneProgramma; // "1.2.2"
    std::optional<qint32> pratiche; // the cases the copy's log row records
};
void ControllaCopia(const CopiaSalvata &copia, const AttesaCopia &attesa);

} // namespace archive
