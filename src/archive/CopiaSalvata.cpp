/*
 * Reads a saved archive through one interface, whether it is an SQLite file or a Jet file, and
 * checks it before a restore writes anything. ApriCopiaSalvata picks the reader from the file's
 * contents and ControllaCopia tests the opened copy; casi() then lists the cases, rigaCaso() gives
 * a case's full row and righe() its child rows. CasoSalvato::riga ties a case to the reader that
 * produced it: a rowid in one, a list position in the other. The readers fill mutable caches from
 * const methods, so a copy must not change while it is open.
 */
#include "archive/CopiaSalvata.h"

#include "foundation/Errore.h"
#include "ledger/PraticaCorrente.h"

#include <QFileInfo>
#include <algorithm>

namespace archive {

namespace {

const QString kDati = QStringLiteral("Dati");

// Decides which child table is read in IDScaglione order; the letter case is ignored because
// callers may spell table names either way.
bool eScaglioni(const QString &t) { return t.compare(QStringLiteral("Scaglioni"), Qt::CaseInsensitive) == 0; }

// The form of a table name used as cache key, so that "Dati" and "DATI" share one entry.
QString chiaveIndice(const QString &t) { return t.toUpper(); }

// Null and missing values count as 0, so rows without a number sort before those with a positive
// one.
qint64 intero(const QVariant &v) { return v.isValid() && !v.isNull() ? v.toLongLong() : 0; }

QString testo(const QVariant &v) { return v.isValid() && !v.isNull() ? v.toString() : QString(); }

// A case of the copy from its stored key fields, or its refusal by name.
CasoSalvato caso(const QVariant &numero, const QVariant &anno, const QVariant &progressivo, const QVariant &chiave)
{
    // Filled by the reader of the key fields with the reason for a refusal, which ends the message
    // below.
    QString motivo;
    const std::optional<ledger::CampiChiavePratica> k =
        ledger::LeggiCampiChiavePratica(numero, anno, progressivo, &motivo);
    // The message quotes the values as stored, since no valid numbers exist at this point. A
    // progressive of 1 or none is left out: 12/2008 for the first case, 12/2008-2 for the second.
    if (!k) {
        const QString p = testo(progressivo);
        throw Errore(QStringLiteral("La pratica n. %1/%2%3 della copia (chiave \"%4\") non può essere ripristinata: %5")
                         .arg(testo(numero), testo(anno), p.isEmpty() || p == QLatin1String("1") ? QString() : u'-' + p,
                              testo(chiave), motivo));
    }
    // riga and UltimaModifica stay at their defaults here; the two casi() methods set them, each
    // from its own kind of storage.
    CasoSalvato c;
    c.Numero = k->Numero;
    c.Anno = k->Anno;
    c.ProgressivoPratica = k->ProgressivoPratica;
    c.Chiave = testo(chiave);
    return c;
}

void ordina(QList<CasoSalvato> &casi)
{
    // Compares year first, then number, then progressive: 9/2007 comes before 1/2008, and 1/2008
    // before 1/2008-2. Rows with equal keys keep the order in which they were read.
    std::stable_sort(casi.begin(), casi.end(), [](const CasoSalvato &a, const CasoSalvato &b) {
        return std::tie(a.Anno, a.Numero, a.ProgressivoPratica) < std::tie(b.Anno, b.Numero, b.ProgressivoPratica);
    });
}

} // namespace

qint32 IdEdizione(bool bEdizioneUsura) { return bEdizioneUsura ? kIdUsura : kIdInteressi; }

// Packs the three parts two decimal digits at a time: "1.2.2" goes 1, then 102, then 10202. Codes
// therefore compare as plain integers in version order.
qint32 CodiceVersione(const QString &versione)
{
    const QStringList p = versione.trimmed().split('.');
    // Exactly three parts are required, so "1.2" gives 0, which ControllaCopia takes as "version
    // unknown" and does not compare.
    if (p.size() != 3)
        return 0;
    qint32 codice = 0;
    for (const QString &x : p) {
        bool ok = false;
        const int n = x.toInt(&ok);
        // A part above 99 would spill into the one before it: 1.2.100 would come out as 10300, the
        // code of 1.3.0.
        if (!ok || n < 0 || n > 99)
            return 0;
        codice = codice * 100 + n;
    }
    return codice;
}

// ---- our own copies -------------------------------------------------------------------------

CopiaArchivio::CopiaArchivio(const QString &percorso, const QString &chiaveArchivio)
    : m_db(db::Database::open(percorso, chiaveArchivio, db::OpenMode::ReadOnly))
{
    // One read transaction for the life of the object: the copy is read as one state, and its
    // pages stay in the cache from one query to the next.
    m_db.exec(QStringLiteral("PRAGMA cache_size = -32768"));
    m_db.begin();
}

// The reference points into m_colonne, and a later call for another table may move the entries:
// use it at once, as campo() does, and do not keep it.
const QHash<QString, std::optional<db::ColumnType>> &CopiaArchivio::colonne(const QString &tabella) const
{
    const QString k = chiaveIndice(tabella);
    auto it = m_colonne.find(k);
    if (it == m_colonne.end()) {
        QHash<QString, std::optional<db::ColumnType>> c;
        if (m_db.hasTable(tabella))
            for (const db::Column &x : m_db.columns(tabella))
                c.insert(x.name.toUpper(), x.type);
        // A table the copy lacks is stored too, with no columns, so campo() answers "no such
        // column" for it without an error.
        it = m_colonne.insert(k, c);
    }
    return *it;
}

// Remembers a "no" as well as a "yes"; the open read transaction keeps either answer true for the
// life of the object.
bool CopiaArchivio::esisteTabella(const QString &tabella) const
{
    const QString k = chiaveIndice(tabella);
    auto it = m_tabelle.find(k);
    if (it == m_tabelle.end())
        it = m_tabelle.insert(k, m_db.hasTable(tabella));
    return *it;
}

std::optional<std::optional<db::ColumnType>> CopiaArchivio::campo(const QString &tabella, const QString &nome) const
{
    const QHash<QString, std::optional<db::ColumnType>> &c = colonne(tabella);
    const auto it = c.constFind(nome.toUpper());
    if (it == c.cend())
        return std::nullopt;
    // The stored kind is wrapped once more on return: a column of unknown kind gives a filled
    // outer optional around an empty one, and esisteCampo() still answers true.
    return *it;
}

// Reads Dati in one pass, turning each row into a CasoSalvato and keeping the full row for
// rigaCaso(). The first case that caso() refuses ends the whole reading with its exception.
QList<CasoSalvato> CopiaArchivio::casi() const
{
    // Asked once before the loop: a copy may lack this column, and its cases then keep an invalid
    // UltimaModifica.
    const bool ultima = esisteCampo(kDati, QStringLiteral("UltimaModifica"));
    QList<CasoSalvato> out;
    // Each call starts afresh, so the cached rows match the list returned last.
    m_dati.clear();
    // The key fields also as stored (a bare expression carries no declared kind): a whole number of
    // any width, a fraction or a word, never narrowed on the way.
    for (const db::Row &r : m_db.query(QStringLiteral("SELECT rowid AS velsor_riga, +Numero AS velsor_numero, +Anno AS "
                                                      "velsor_anno, +ProgressivoPratica AS velsor_progressivo, * FROM Dati "
                                                      "ORDER BY Anno, Numero, ProgressivoPratica"))) {
        // Positions 0 to 3 are the aliased expressions at the head of the SELECT; changing their
        // order there means changing these indexes. The aliases keep them apart from the table's
        // own columns, which "*" adds after them.
        CasoSalvato c = caso(r.at(1), r.at(2), r.at(3), r.value(QStringLiteral("Chiave")));
        c.riga = r.at(0).toLongLong();
        if (ultima)
            c.UltimaModifica = r.value(QStringLiteral("UltimaModifica"));
        out << c;
        m_dati.insert(c.riga, r);
    }
    // The SQL order goes by the values as stored, where SQLite puts text after numbers; this one
    // goes by the integers that caso() made of them.
    ordina(out);
    return out;
}

// Expects a case from casi() of this same copy, because riga is a rowid here.
db::Row CopiaArchivio::rigaCaso(const CasoSalvato &caso) const
{
    const auto it = m_dati.constFind(caso.riga);
    if (it != m_dati.cend())
        return *it;
    // Reached when casi() has not cached the row, for instance because a refused case stopped it
    // early.
    const std::optional<db::Row> r = m_db.queryOne(QStringLiteral("SELECT * FROM Dati WHERE rowid = ?"), {caso.riga});
    if (!r)
        throw db::Error(QStringLiteral("Nessun record corrente: la pratica %1 non è più nella copia").arg(caso.Chiave), 3021);
    return *r;
}

// The first call for a table reads its keys in one scan and groups the rowids by key; later calls
// go straight to the rows by rowid. Without this, each case would cost a full scan of the table.
db::Rows CopiaArchivio::righe(const QString &tabella, const QString &chiave) const
{
    const QString k = chiaveIndice(tabella);
    auto it = m_indici.find(k);
    if (it == m_indici.end()) {
        // The name cannot be bound as a parameter, so the stored spelling is looked up and quoted
        // before it goes into the SQL text.
        const std::optional<QString> nome = m_db.tableName(tabella);
        if (!nome)
            throw db::Error(QStringLiteral("La copia non contiene la tabella %1").arg(tabella), 3078);
        Indice indice;
        indice.nome = db::quoteIdentifier(*nome);
        // rowid breaks ties between equal IDScaglione values, and stands alone when the copy's
        // table has no such column.
        indice.ordine = eScaglioni(tabella) && esisteCampo(tabella, QStringLiteral("IDScaglione"))
                            ? QStringLiteral("IDScaglione, rowid")
                            : QStringLiteral("rowid");
        // The rowids are appended in this order, so each key's list is already sorted. Rows with a
        // null Chiave belong to no case and are left out.
        for (const db::Row &r : m_db.query(QStringLiteral("SELECT rowid, Chiave FROM %1 ORDER BY %2").arg(indice.nome, indice.ordine)))
            if (!r.at(1).isNull())
                indice.righe[r.at(1).toString()] << r.at(0).toLongLong();
        it = m_indici.insert(k, indice);
    }
    db::Rows out;
    // An unknown key gives an empty list: the loop does not run and the result has no rows.
    const QList<qint64> ids = it->righe.value(chiave);
    // SQLite takes at most 999 values in one statement.
    for (qsizetype i = 0; i < ids.size(); i += 500) {
        // Reads in blocks well under that limit: 1200 rows take three statements, of 500, 500 and
        // 200.
        const QList<qint64> parte = ids.mid(i, 500);
        QStringList segni;
        QVariantList valori;
        for (qint64 id : parte) {
            segni << QStringLiteral("?");
            valori << id;
        }
        // IN promises no order, so the sort is repeated within the block. As the ids were cut from
        // a sorted list, the blocks joined one after another keep the order of the whole.
        out << m_db.query(QStringLiteral("SELECT * FROM %1 WHERE rowid IN (%2) ORDER BY %3")
                              .arg(it->nome, segni.join(','), it->ordine),
                          valori);
    }
    return out;
}

db::Rows CopiaArchivio::tutte(const QString &tabella) const
{
    const std::optional<QString> nome = m_db.tableName(tabella);
    if (!nome)
        throw db::Error(QStringLiteral("La copia non contiene la tabella %1").arg(tabella), 3078);
    return m_db.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(db::quoteIdentifier(*nome)));
}

// ---- Jet copies -----------------------------------------------------------------------------

CopiaJet::CopiaJet(const QString &percorso) : m_db(jet::Database::open(percorso)) {}

// Loads a table on first use and keeps it for the life of the object, so row positions stay valid
// as identifiers. The reference must not be held across the loading of another table, which may
// move the entries of m_righe.
const db::Rows &CopiaJet::tabella(const QString &nome) const
{
    const QString k = chiaveIndice(nome);
    auto it = m_righe.find(k);
    if (it == m_righe.end()) {
        try {
            it = m_righe.insert(k, m_db.rows(nome));
        } catch (const jet::Error &e) {
            // Callers of the interface expect db::Error for a table that cannot be had, so the Jet
            // error is translated. Nothing is cached on failure, and the next call tries again.
            throw db::Error(e.message(), 3078);
        }
    }
    return *it;
}

bool CopiaJet::esisteTabella(const QString &tabella) const { return m_db.hasTable(tabella); }

std::optional<std::optional<db::ColumnType>> CopiaJet::campo(const QString &tabella, const QString &nome) const
{
    const QString k = chiaveIndice(tabella);
    auto it = m_colonne.find(k);
    if (it == m_colonne.end()) {
        QHash<QString, std::optional<db::ColumnType>> c;
        // A table the copy lacks has no columns; one it cannot read is a damaged copy.
        if (m_db.hasTable(tabella)) {
            try {
                for (const jet::Column &x : m_db.columns(tabella))
                    c.insert(x.name.toUpper(), x.type);
            } catch (const jet::Error &e) {
                // Thrown before the insert below, so a failed reading is not remembered as a table
                // without columns.
                throw db::Error(e.message(), 3343);
            }
        }
        it = m_colonne.insert(k, c);
    }
    const auto c = it->constFind(nome.toUpper());
    if (c == it->cend())
        return std::nullopt;
    return *c;
}

QList<CasoSalvato> CopiaJet::casi() const
{
    const db::Rows &righe = tabella(kDati);
    QList<CasoSalvato> out;
    for (int i = 0; i < righe.size(); ++i) {
        const db::Row &r = righe.at(i);
        // A column the row lacks reads as an invalid value, so caso() is the one place that judges
        // missing key fields. The name hides the method campo() inside this loop.
        auto campo = [&r](const char *nome) {
            const QString n = QString::fromLatin1(nome);
            return r.has(n) ? r.value(n) : QVariant();
        };
        CasoSalvato c = caso(campo("Numero"), campo("Anno"), campo("ProgressivoPratica"), campo("Chiave"));
        // The position in the cached table, taken before sorting: ordina() moves the cases, while
        // riga still points at the right row.
        c.riga = i;
        if (r.has(QStringLiteral("UltimaModifica")))
            c.UltimaModifica = r.value(QStringLiteral("UltimaModifica"));
        out << c;
    }
    ordina(out);
    return out;
}

db::Row CopiaJet::rigaCaso(const CasoSalvato &caso) const
{
    const db::Rows &righe = tabella(kDati);
    // The list has no lookup by key to fail, so the range is tested here, with the same error
    // number as in the other reader.
    if (caso.riga < 0 || caso.riga >= righe.size())
        throw db::Error(QStringLiteral("Nessun record corrente: la pratica %1 non è più nella copia").arg(caso.Chiave), 3021);
    return righe.at(int(caso.riga));
}

// Works like the SQLite reader but indexes positions in the loaded table instead of rowids. The
// index goes into a map of its own, so the reference to the rows stays valid.
db::Rows CopiaJet::righe(const QString &nomeTabella, const QString &chiave) const
{
    const db::Rows &tutte = tabella(nomeTabella);
    const QString k = chiaveIndice(nomeTabella);
    auto it = m_indici.find(k);
    if (it == m_indici.end()) {
        QHash<QString, QList<int>> indice;
        for (int i = 0; i < tutte.size(); ++i) {
            // In a table without a Chiave column no row enters the index, and each key then gives
            // an empty result.
            const QVariant c = tutte.at(i).has(QStringLiteral("Chiave")) ? tutte.at(i).value(QStringLiteral("Chiave")) : QVariant();
            if (!c.isNull())
                indice[c.toString()] << i;
        }
        // Positions were collected in file order, which is the order wanted elsewhere. Here the
        // stable sort keeps that order between equal IDScaglione values, and null ones count as 0.
        if (eScaglioni(nomeTabella)) {
            for (QList<int> &l : indice)
                std::stable_sort(l.begin(), l.end(), [&](int a, int b) {
                    return intero(tutte.at(a).value(QStringLiteral("IDScaglione")))
                         < intero(tutte.at(b).value(QStringLiteral("IDScaglione")));
                });
        }
        it = m_indici.insert(k, indice);
    }
    db::Rows out;
    for (int i : it->value(chiave))
        out << tutte.at(i);
    return out;
}

db::Rows CopiaJet::tutte(const QString &nomeTabella) const { return tabella(nomeTabella); }

// ---- opening and checking -------------------------------------------------------------------

std::unique_ptr<CopiaSalvata> ApriCopiaSalvata(const QString &percorso, const QString &chiaveArchivio)
{
    // Tested first so that a missing path, or a directory, gets a message of its own instead of a
    // database error.
    if (!QFileInfo(percorso).isFile())
        throw Errore(QStringLiteral("Impossibile trovare il file \"%1\"").arg(percorso), 53);
    try {
        // Decided by content and not by file extension, before SQLite gets to see the file.
        if (jet::Database::looksLikeJet(percorso))
            return std::make_unique<CopiaJet>(percorso);
        return std::make_unique<CopiaArchivio>(percorso, chiaveArchivio);
    } catch (const jet::Error &e) {
        // Both engines' errors leave as Errore with one number, so the caller need not know which
        // kind of file failed.
        throw Errore(e.message(), 3343);
    } catch (const db::Error &e) {
        throw Errore(e.message(), 3343);
    }
}

// The mark exists just in the SQLite header, so a Jet copy answers 0 without being read.
qint32 VersioneCopia(const CopiaSalvata &copia)
{
    const auto *a = dynamic_cast<const CopiaArchivio *>(&copia);
    return a ? qint32(a->database().scalar(QStringLiteral("PRAGMA user_version")).toLongLong()) : 0;
}

// Goes from the file to its contents: integrity, edition and version for an SQLite copy, then
// table, columns and number of cases for both kinds. The first failure throws, so later checks may
// rely on the earlier ones.
void ControllaCopia(const CopiaSalvata &copia, const AttesaCopia &attesa)
{
    const QString p = copia.percorso();
    if (const auto *a = dynamic_cast<const CopiaArchivio *>(&copia)) {
        const db::Database &d = a->database();
        QString esito;
        try {
            // SQLite answers with the single word "ok" for a sound file and with a description
            // otherwise. An exception counts as damage too: its text lands in esito and fails the
            // comparison.
            esito = d.scalar(QStringLiteral("PRAGMA quick_check")).toString();
        } catch (const db::Error &e) {
            esito = e.message();
        }
        if (esito != QLatin1String("ok"))
            throw Errore(QStringLiteral("Il file \"%1\" è danneggiato o incompleto").arg(p), 3049);
        const qint32 id = qint32(d.scalar(QStringLiteral("PRAGMA application_id")).toLongLong());
        if (id != 0 && id != IdEdizione(attesa.bEdizioneUsura)) {
            // Tells the other edition's mark from a wholly foreign one. The name put in the
            // message is that of the edition that made the file, hence the choice opposite to the
            // one expected.
            if (id == IdEdizione(!attesa.bEdizioneUsura))
                throw Errore(QStringLiteral("Il file \"%1\" è un salvataggio dell'altra edizione del programma (%2)")
                                 .arg(p, attesa.bEdizioneUsura ? QStringLiteral("Velsor Interessi")
                                                               : QStringLiteral("Velsor Vadez")));
            throw Errore(QStringLiteral("Il file \"%1\" non è un salvataggio di questo programma").arg(p));
        }
        const qint32 versione = VersioneCopia(copia);
        const qint32 nostra = CodiceVersione(attesa.versioneProgramma);
        // Compared when both versions are known. With 10202 here, a copy marked 10300 is refused,
        // and the message unpacks it as 1, then 103 % 100 = 3, then 0: 1.3.0.
        if (versione != 0 && nostra != 0 && versione > nostra)
            throw Errore(QStringLiteral("Il file \"%1\" è stato salvato da una versione più recente del programma (%2.%3.%4): "
                                        "aggiornare il programma prima di ripristinarlo")
                             .arg(p)
                             .arg(versione / 10000)
                             .arg(versione / 100 % 100)
                             .arg(versione % 100));
    }
    if (!copia.esisteTabella(kDati))
        throw Errore(QStringLiteral("Il file \"%1\" non contiene l'archivio delle pratiche (manca la tabella Dati)").arg(p));
    // Must come before casi() below, whose query names these columns and would fail with a bare
    // SQL error if one were missing.
    for (const char *c : {"Anno", "Numero", "ProgressivoPratica", "Chiave"})
        if (!copia.esisteCampo(kDati, QString::fromUtf8(c)))
            throw Errore(QStringLiteral("Il file \"%1\" non contiene l'archivio delle pratiche (manca la colonna %2 "
                                        "della tabella Dati)")
                             .arg(p, QString::fromUtf8(c)));
    // A file that does not hold the cases its row records is not that row's copy.
    if (attesa.pratiche)
        if (const qsizetype n = copia.casi().size(); n != *attesa.pratiche)
            throw Errore(QStringLiteral("il file di salvataggio %1\rcontiene %2 pratiche, mentre il salvataggio scelto "
                                        "ne registra %3:\rnon è la copia di questa riga.")
                             .arg(p)
                             .arg(n)
                             .arg(*attesa.pratiche));
}

} // namespace archive
