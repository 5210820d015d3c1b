#include "archive/Backup.h"

#include "archive/CopiaSalvata.h"

#include "foundation/Errore.h"
#include "foundation/FunzioniDatabase.h"
#include "foundation/files/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>
#include <cerrno>
#include <cstdio>
#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace archive {

namespace {

std::atomic<bool> g_soloCollegamento{false};

const QString kSchemaCopia = QStringLiteral("copia");

QString unisci(const QString &cartella, const QString &nome)
{
    return cartella.endsWith('/') ? cartella + nome : cartella + '/' + nome;
}

// "CREATE TABLE x ..." / "CREATE UNIQUE INDEX x ON t ..." made for the attached copy.
QString nelloSchemaCopia(const QString &sql)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*CREATE\\s+(UNIQUE\\s+)?(TABLE|INDEX)\\s+(IF\\s+NOT\\s+EXISTS\\s+)?"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(sql);
    if (!m.hasMatch())
        throw db::Error(QStringLiteral("Definizione non riconosciuta: %1").arg(sql.left(60)));
    return sql.left(m.capturedEnd()) + kSchemaCopia + '.' + sql.mid(m.capturedEnd());
}

// Never over a file: the test that the name is free and the rename are one step, so a file that
// appears meanwhile is not replaced.
bool rinomina(const QString &da, const QString &a, QString *motivo)
{
    const QByteArray origine = QFile::encodeName(da), destinazione = QFile::encodeName(a);
    errno = 0;
    int r = -1;
    if (g_soloCollegamento.load())
        errno = EINVAL;
    else
        r = ::renameat2(AT_FDCWD, origine.constData(), AT_FDCWD, destinazione.constData(), RENAME_NOREPLACE);
    if (r != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // A file system without that rename: a new link fails when the name is taken.
        r = ::link(origine.constData(), destinazione.constData());
        if (r == 0 && ::unlink(origine.constData()) != 0) {
            const int e = errno;
            ::unlink(destinazione.constData());
            errno = e;
            r = -1;
        } else if (r != 0 && (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS)) {
            // Nor links (a removable drive's file system): the narrowest test there is.
            if (QFileInfo::exists(a)) {
                errno = EEXIST;
            } else {
                errno = 0;
                r = std::rename(origine.constData(), destinazione.constData());
            }
        }
    }
    if (r != 0) {
        const int e = errno;
        *motivo = e == EEXIST ? QStringLiteral("il file \"%1\" esiste già").arg(a)
                              : QStringLiteral("impossibile rinominare \"%1\" in \"%2\": %3").arg(da, a, files::systemErrorText(e));
        return false;
    }
    return true;
}


// The note of a copy under way, one row a copy folder: written before the partial file is made
// (Fase 1: the copy is being written), then, in the transaction that writes the log as it will
// be, the renames still to be made (Fase 2). A start, or the next copy, settles what a kill left.
const QString kDiario = QString::fromLatin1(kTabellaCopieInCorso);
constexpr int kFaseScrittura = 1;
constexpr int kFaseRinomine = 2;

struct RigaDiario
{
    QString cartella, copia, parziale, precedente;
    QVariant idPrecedente, idNuovo;
    int fase = 0;
};

RigaDiario comeRiga(const db::Row &r)
{
    RigaDiario g;
    g.cartella = r.value(QStringLiteral("Cartella")).toString();
    g.copia = r.value(QStringLiteral("Copia")).toString();
    g.parziale = r.value(QStringLiteral("Parziale")).toString();
    g.precedente = r.value(QStringLiteral("Precedente")).toString();
    g.idPrecedente = r.value(QStringLiteral("IDPrecedente"));
    g.idNuovo = r.value(QStringLiteral("IDNuovo"));
    g.fase = int(r.value(QStringLiteral("Fase")).toLongLong());
    return g;
}

bool esiste(const QString &f) { return QFileInfo::exists(f); }

// Both names on one file: a rename made as a link and an unlink (rinomina), cut short between
// the two.
bool stessoFile(const QString &a, const QString &b)
{
    struct stat x {}, y {};
    return ::stat(QFile::encodeName(a).constData(), &x) == 0 && ::stat(QFile::encodeName(b).constData(), &y) == 0
        && x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

// Completes such a rename from da to a: the old name goes.
void completaCollegamento(const QString &da, const QString &a)
{
    if (stessoFile(da, a))
        ::unlink(QFile::encodeName(da).constData());
}

void rimuoviParziale(const QString &parziale)
{
    QFile::remove(parziale + QStringLiteral("-journal"));
    QFile::remove(parziale);
}

void togliDiario(const db::Database &d, const QString &cartella)
{
    d.exec(QStringLiteral("DELETE FROM %1 WHERE Cartella = ?").arg(kDiario), {cartella});
}

// The copy given up: the previous copy back under the plain name, the log as before the copy,
// the note back to Fase 1 (so that a kill from here on only leaves a partial file to remove),
// then the partial file and the note go.
void annullaCopia(const db::Database &d, const QString &tabella, const RigaDiario &g)
{
    QString ignorato;
    // The previous copy back under the plain name, also when it had stepped aside half-way.
    if (!g.precedente.isEmpty())
        completaCollegamento(g.precedente, g.copia);
    if (!g.precedente.isEmpty() && !esiste(g.copia) && esiste(g.precedente))
        rinomina(g.precedente, g.copia, &ignorato);
    {
        db::Transaction tr(d);
        const QString t = db::quoteIdentifier(tabella);
        if (g.idPrecedente.isValid() && !g.idPrecedente.isNull() && esiste(g.copia))
            d.exec(QStringLiteral("UPDATE %1 SET Percorso = ? WHERE IDBackup = ?").arg(t), {g.cartella, g.idPrecedente});
        if (g.idNuovo.isValid() && !g.idNuovo.isNull())
            d.exec(QStringLiteral("DELETE FROM %1 WHERE IDBackup = ?").arg(t), {g.idNuovo});
        d.exec(QStringLiteral("UPDATE %1 SET Fase = %2 WHERE Cartella = ?").arg(kDiario).arg(kFaseScrittura), {g.cartella});
        tr.commit();
    }
    rimuoviParziale(g.parziale);
    togliDiario(d, g.cartella);
}

// The renames a logged copy still needs, each made only when the files show it is still to be
// made, so that a start after a kill at any point between them carries on from there. A rename
// that fails gives the copy up (annullaCopia).
bool completaRinomine(const db::Database &d, const QString &tabella, const RigaDiario &g, QString *motivo)
{
    // A rename cut short between its link and its unlink is finished first: otherwise the copy
    // would look taken by the name it was moving to.
    if (!g.precedente.isEmpty())
        completaCollegamento(g.copia, g.precedente);
    completaCollegamento(g.parziale, g.copia);
    if (esiste(g.parziale)) {
        bool fatto = true;
        if (!g.precedente.isEmpty() && esiste(g.copia) && !esiste(g.precedente))
            fatto = rinomina(g.copia, g.precedente, motivo);
        if (fatto)
            fatto = rinomina(g.parziale, g.copia, motivo);
        if (fatto) {
            QString ignorato;
            files::syncFile(g.copia, &ignorato);
        } else {
            const QString perche = *motivo;
            annullaCopia(d, tabella, g);
            *motivo = perche;
            return false;
        }
    }
    // The partial file's own journal, should the engine have left one.
    QFile::remove(g.parziale + QStringLiteral("-journal"));
    togliDiario(d, g.cartella);
    return true;
}
} // namespace

Backup::Backup() : m_backupTables{QString()} {}

void Backup::richiedi(int numero) const
{
    static const char *const nomi[] = {"setTable", "backupTables", "setDB", "backupFolder", "backupFile",
                                       "sourceFile", "baseFolder", "dbPassword", "versione"};
    throw Errore(QStringLiteral("Non è stata impostata la proprietà \"%1\"").arg(QLatin1String(nomi[numero - 6301])),
                 numero);
}

void Backup::richiediRegistro() const
{
    if (m_setTable.isEmpty())
        richiedi(6301);
    if (!m_db.isOpen())
        richiedi(6303);
}

void Backup::riuscito()
{
    m_ok = true;
    m_errorMessage.clear();
}

void Backup::fallito(const QString &motivo)
{
    m_ok = false;
    m_errorMessage = motivo;
}

QString Backup::stem() const { return m_backupFile.left(m_backupFile.size() - 4); }
QString Backup::ext() const { return m_backupFile.right(4); }

QString Backup::cartellaCopie() const { return unisci(m_baseFolder, m_backupFolder); }

QString Backup::TestoData(const QDateTime &d)
{
    if (d.time() == QTime(0, 0))
        return d.date().toString(QStringLiteral("dd/MM/yyyy"));
    return d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

void Backup::setPercorso(const QString &p)
{
    m_baseFolder = p;
    if (m_baseFolder.size() > 1 && m_baseFolder.endsWith('/'))
        m_baseFolder.chop(1);
}

void Backup::setDB(const db::Database &archivio)
{
    if (m_setTable.isEmpty())
        richiedi(6301);
    if (!archivio.isOpen())
        throw Errore(QStringLiteral("L'archivio delle pratiche non è aperto"));
    m_db = archivio;
    if (m_db.hasTable(m_setTable))
        return;
    try {
        db::Transaction tr(m_db);
        const QString t = db::quoteIdentifier(m_setTable);
        m_db.exec(QStringLiteral("CREATE TABLE %1 (IDBackup LONG DEFAULT 0, Data DATETIME, Percorso TEXT(255) DEFAULT '', "
                                 "Pratiche LONG DEFAULT 0, Versione_Major BYTE DEFAULT 0, Versione_Minor BYTE DEFAULT 0, "
                                 "Versione_Revision BYTE DEFAULT 0)")
                      .arg(t));
        m_db.exec(QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (IDBackup)")
                      .arg(db::quoteIdentifier(m_setTable + QStringLiteral("_PrimaryKey")), t));
        tr.commit();
        riuscito();
    } catch (const db::Error &e) {
        fallito(e.message());
    }
}

QStringList Backup::getBackups(const std::optional<QString> &ordine)
{
    richiediRegistro();
    const QString parola = (ordine ? *ordine : m_collatingOrder).trimmed().toUpper();
    QStringList out;
    m_found = false;
    try {
        const QString verso = parola == QLatin1String("DESC") ? QStringLiteral("DESC") : QStringLiteral("ASC");
        for (const db::Row &r : m_db.query(QStringLiteral("SELECT IDBackup, Data, Percorso, Pratiche, Versione_Major, "
                                                          "Versione_Minor, Versione_Revision FROM %1 ORDER BY Data %2, "
                                                          "IDBackup %2")
                                               .arg(db::quoteIdentifier(m_setTable), verso))) {
            m_found = true;
            const QVariant d = r.value(QStringLiteral("Data"));
            const QString data = d.typeId() == QMetaType::QDateTime ? TestoData(d.toDateTime())
                               : d.typeId() == QMetaType::QDate   ? TestoData(QDateTime(d.toDate(), QTime(0, 0)))
                                                                  : d.toString();
            out << QStringList{QString::number(r.at(0).toLongLong()), data, r.at(2).toString(),
                               QString::number(r.at(3).toLongLong()),
                               QStringLiteral("%1.%2.%3").arg(r.at(4).toLongLong()).arg(r.at(5).toLongLong()).arg(
                                   r.at(6).toLongLong())}
                       .join('|');
        }
        riuscito();
    } catch (const db::Error &e) {
        fallito(e.message());
        out.clear();
    }
    return out;
}

void Backup::getBackup(qint32 id)
{
    richiediRegistro();
    m_found = false;
    try {
        const std::optional<db::Row> r = m_db.queryOne(
            QStringLiteral("SELECT * FROM %1 WHERE IDBackup = ?").arg(db::quoteIdentifier(m_setTable)), {id});
        if (r) {
            m_found = true;
            m_idbackup = qint32(r->value(QStringLiteral("IDBackup")).toLongLong());
            const QVariant d = r->value(QStringLiteral("Data"));
            m_data = d.typeId() == QMetaType::QDate ? QDateTime(d.toDate(), QTime(0, 0)) : d.toDateTime();
            m_baseFolder = r->value(QStringLiteral("Percorso")).toString();
            m_pratiche = qint32(r->value(QStringLiteral("Pratiche")).toLongLong());
            m_versione = QStringLiteral("%1.%2.%3")
                             .arg(r->value(QStringLiteral("Versione_Major")).toLongLong())
                             .arg(r->value(QStringLiteral("Versione_Minor")).toLongLong())
                             .arg(r->value(QStringLiteral("Versione_Revision")).toLongLong());
        }
        riuscito();
    } catch (const db::Error &e) {
        fallito(e.message());
    }
}

void Backup::save()
{
    richiediRegistro();
    if (m_versione.isEmpty())
        richiedi(6309);
    try {
        QStringList parti = m_versione.split('.');
        while (parti.size() < 3)
            parti << QStringLiteral("0");
        QVariantList numeri;
        for (int i = 0; i < 3; ++i) {
            bool ok = false;
            const int n = parti.at(i).trimmed().toInt(&ok);
            if (!ok || n < 0 || n > 255)
                throw db::Error(QStringLiteral("Versione non valida: %1").arg(m_versione));
            numeri << n;
        }
        db::Transaction tr(m_db);
        const qint32 id = ProssimoIdentificativo(m_db, m_setTable, QStringLiteral("IDBackup"));
        m_db.exec(QStringLiteral("INSERT INTO %1 (IDBackup, Data, Percorso, Pratiche, Versione_Major, Versione_Minor, "
                                 "Versione_Revision) VALUES (?, ?, ?, ?, ?, ?, ?)")
                      .arg(db::quoteIdentifier(m_setTable)),
                  {id, m_data, cartellaCopie(), m_pratiche, numeri.at(0), numeri.at(1), numeri.at(2)});
        tr.commit();
        m_idbackup = id;
        riuscito();
    } catch (const std::exception &e) {
        const auto *d = dynamic_cast<const db::Error *>(&e);
        fallito(d ? d->message() : QString::fromUtf8(e.what()));
    }
}

void Backup::deleteBackup(qint32 id)
{
    richiediRegistro();
    try {
        m_db.exec(QStringLiteral("DELETE FROM %1 WHERE IDBackup = ?").arg(db::quoteIdentifier(m_setTable)), {id});
        riuscito();
    } catch (const db::Error &e) {
        fallito(e.message());
    }
}

bool Backup::registrato(const QString &percorso) const
{
    richiediRegistro();
    return m_db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE Percorso = ?").arg(db::quoteIdentifier(m_setTable)),
                       {percorso})
               .toLongLong()
         > 0;
}

QList<Backup::CopiaTrovata> Backup::registraCopieTrovate(const QStringList &cartelle, bool bEdizioneUsura,
                                                         const QString &versioneProgramma,
                                                         const std::function<void(const QString &file)> &controllo)
{
    richiediRegistro();
    if (m_backupFile.isEmpty())
        richiedi(6305);
    QList<CopiaTrovata> esito;
    try {
        db::Transaction tr(m_db);
        for (const QString &cartella : cartelle) {
            CopiaTrovata c;
            c.cartella = cartella;
            c.file = unisci(cartella, m_backupFile);
            if (registrato(cartella)) {
                esito << c;
                continue;
            }
            qint64 pratiche = 0;
            if (controllo)
                controllo(c.file);
            qint32 versione = 0;
            try {
                const std::unique_ptr<CopiaSalvata> copia = ApriCopiaSalvata(c.file, m_dbPassword);
                ControllaCopia(*copia, {bEdizioneUsura, versioneProgramma});
                pratiche = copia->casi().size();
                versione = VersioneCopia(*copia);
            } catch (const Errore &e) {
                c.motivo = e.messaggio();
            } catch (const db::Error &e) {
                c.motivo = e.message();
            }
            if (c.motivo.isEmpty()) {
                // The version the copy's mark records; 0.0.0 where it has none.
                m_db.exec(QStringLiteral("INSERT INTO %1 (IDBackup, Data, Percorso, Pratiche, Versione_Major, Versione_Minor, "
                                         "Versione_Revision) VALUES (?, ?, ?, ?, ?, ?, ?)")
                              .arg(db::quoteIdentifier(m_setTable)),
                          {ProssimoIdentificativo(m_db, m_setTable, QStringLiteral("IDBackup")), QFileInfo(c.file).lastModified(),
                           cartella, pratiche, versione / 10000, versione / 100 % 100, versione % 100});
                c.registrata = true;
            }
            esito << c;
        }
        tr.commit();
        riuscito();
    } catch (const std::exception &e) {
        const auto *d = dynamic_cast<const db::Error *>(&e);
        const auto *f = dynamic_cast<const Errore *>(&e);
        fallito(d ? d->message() : f ? f->messaggio() : QString::fromUtf8(e.what()));
        for (CopiaTrovata &c : esito)
            c.registrata = false;
    }
    return esito;
}

qint32 Backup::countFiles() const
{
    if (m_backupFolder.isEmpty())
        richiedi(6304);
    if (m_backupFile.isEmpty())
        richiedi(6305);
    return qint32(QDir(cartellaCopie()).entryList({stem() + '*' + ext()}, QDir::Files | QDir::Hidden).size());
}

bool Backup::backupFolderExists() const
{
    if (m_backupFolder.isEmpty())
        richiedi(6304);
    if (m_baseFolder.isEmpty())
        richiedi(6307);
    return QFileInfo::exists(cartellaCopie());
}

bool Backup::backupFileExists() const
{
    if (m_backupFolder.isEmpty())
        richiedi(6304);
    if (m_backupFile.isEmpty())
        richiedi(6305);
    if (m_baseFolder.isEmpty())
        richiedi(6307);
    return QFileInfo(unisci(cartellaCopie(), m_backupFile)).isFile();
}

void Backup::createBackupFolder() const
{
    if (m_backupFolder.isEmpty())
        richiedi(6304);
    if (m_baseFolder.isEmpty())
        richiedi(6307);
    // One level only: the base folder is the user's and must exist.
    if (!QFileInfo(m_baseFolder).isDir())
        throw Errore(QStringLiteral("Impossibile trovare il percorso \"%1\"").arg(m_baseFolder), 76);
    if (!QDir(m_baseFolder).mkdir(m_backupFolder) && !QFileInfo(cartellaCopie()).isDir())
        throw Errore(QStringLiteral("Impossibile creare la cartella \"%1\"").arg(cartellaCopie()), 75);
    files::restrictToOwner(cartellaCopie());
}

qint32 Backup::getPratiche() const
{
    if (!m_db.isOpen())
        richiedi(6303);
    return qint32(m_db.scalar(QStringLiteral("SELECT COUNT(*) AS NumeroPratiche FROM Dati")).toLongLong());
}

void Backup::execBackup()
{
    if (m_backupTables.size() < 2)
        richiedi(6302);
    if (!m_db.isOpen())
        richiedi(6303);
    if (m_backupFolder.isEmpty())
        richiedi(6304);
    if (m_backupFile.isEmpty())
        richiedi(6305);
    if (m_sourceFile.isEmpty())
        richiedi(6306);
    if (m_baseFolder.isEmpty())
        richiedi(6307);
    if (m_dbPassword.isEmpty())
        richiedi(6308);

    const QString F = cartellaCopie();
    const QString C = unisci(F, m_backupFile);
    const QString parziale = C + QStringLiteral(".parziale");
    bool attaccata = false;
    // The partial file is this copy's own while its note is at Fase 1; once the log names it
    // (or when an earlier copy's note still holds the name) only the settlement may remove it.
    bool annotata = false;
    // A failed copy leaves no folder of its own behind.
    bool cartellaCreata = false;
    try {
        // A copy cut short earlier is settled first: its renames decide the numbers below. One
        // into this folder that could not be settled keeps its note, which a new copy would
        // overwrite, taking its partial file's name.
        const EsitoCopieInterrotte prima = CompletaCopieInterrotte(m_db, m_setTable);
        if (QFileInfo(F).isDir() && m_db.hasTable(kDiario)
            && m_db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE Cartella = ?").arg(kDiario), {F}).toLongLong() > 0)
            throw Errore(QStringLiteral("Il salvataggio precedente nella cartella \"%1\" non è stato completato: %2")
                             .arg(F, prima.errori.join(QStringLiteral("; "))));
        if (!backupFolderExists()) {
            createBackupFolder();
            cartellaCreata = true;
        }
        rimuoviParziale(parziale);
        // Noted before the partial file exists, so that a start after a kill removes it.
        {
            db::Transaction tr(m_db);
            CreaTabellaCopieInCorso(m_db);
            m_db.exec(QStringLiteral("DELETE FROM %1 WHERE Cartella = ?").arg(kDiario), {F});
            m_db.exec(QStringLiteral("INSERT INTO %1 (Cartella, Copia, Parziale, Precedente, Fase) VALUES (?, ?, ?, '', %2)")
                          .arg(kDiario)
                          .arg(kFaseScrittura),
                      {F, C, parziale});
            tr.commit();
        }
        annotata = true;
        QString motivo;
        if (!files::createPrivateFile(parziale, &motivo))
            throw Errore(QStringLiteral("Impossibile creare il file \"%1\": %2").arg(parziale, motivo));

        // The tables to keep, as the archive spells them.
        QStringList tabelle;
        for (const QString &t : m_db.tables())
            for (const QString &k : m_backupTables)
                if (!k.isEmpty() && t.compare(k, Qt::CaseInsensitive) == 0 && !tabelle.contains(t))
                    tabelle << t;

        m_db.attach(parziale, kSchemaCopia, m_dbPassword);
        attaccata = true;
        qint32 pratiche = 0;
        {
            // One read of the archive: the copy is one state of it.
            db::Transaction tr(m_db);
            for (const QString &t : tabelle) {
                const db::Rows ddl = m_db.query(
                    QStringLiteral("SELECT type, sql FROM main.sqlite_master WHERE tbl_name = ? AND sql IS NOT NULL "
                                   "AND type IN ('table', 'index') ORDER BY type = 'index', name"),
                    {t});
                for (const db::Row &r : ddl)
                    m_db.exec(nelloSchemaCopia(r.at(1).toString()));
                m_db.exec(QStringLiteral("INSERT INTO %1.%2 SELECT * FROM main.%2").arg(kSchemaCopia, db::quoteIdentifier(t)));
            }
            pratiche = getPratiche();
            m_db.exec(QStringLiteral("PRAGMA %1.application_id = %2").arg(kSchemaCopia).arg(m_idEdizione));
            m_db.exec(QStringLiteral("PRAGMA %1.user_version = %2").arg(kSchemaCopia).arg(CodiceVersione(m_versione)));
            tr.commit();
        }
        m_db.detach(kSchemaCopia);
        attaccata = false;

        {
            const db::Database prova = db::Database::open(parziale, m_dbPassword, db::OpenMode::ReadOnly);
            if (prova.scalar(QStringLiteral("PRAGMA quick_check")).toString() != QLatin1String("ok")
                || (prova.hasTable(QStringLiteral("Dati"))
                    && prova.scalar(QStringLiteral("SELECT COUNT(*) FROM Dati")).toLongLong() != pratiche))
                throw Errore(QStringLiteral("La copia \"%1\" non corrisponde all'archivio").arg(parziale));
        }
        // On the disk before the log names it: from here on a start completes the copy.
        if (!files::syncFile(parziale, &motivo))
            throw Errore(QStringLiteral("Impossibile scrivere il file \"%1\": %2").arg(parziale, motivo));

        m_data = QDateTime::currentDateTime();
        m_data.setTime(QTime(m_data.time().hour(), m_data.time().minute(), m_data.time().second()));
        m_pratiche = pratiche;

        // The log as it will be once the previous newest copy has stepped aside, to the number
        // after the highest, and the new one has taken the plain name: its row follows it, the
        // new copy's row is added, and the note says which renames are still to be made. All in
        // one transaction; the renames come after it (see CompletaCopieInterrotte).
        const QString tabella = db::quoteIdentifier(m_setTable);
        db::Transaction tr(m_db);
        QString precedente;
        QVariant idPrecedente;
        if (QFileInfo::exists(C)) {
            const QRegularExpression numerata(QStringLiteral("^%1(\\d+)%2$")
                                                  .arg(QRegularExpression::escape(stem()),
                                                       QRegularExpression::escape(ext())),
                                              QRegularExpression::CaseInsensitiveOption);
            QStringList nomi = QDir(F).entryList(QDir::Files | QDir::Hidden);
            // A numbered copy deleted by hand keeps its row: its number is not given again.
            const QString prefisso = unisci(F, QString());
            for (const db::Row &r : m_db.query(QStringLiteral("SELECT Percorso FROM %1 WHERE substr(Percorso, 1, ?) = ?").arg(tabella),
                                               {qint64(prefisso.size()), prefisso}))
                nomi << r.at(0).toString().mid(prefisso.size());
            qint64 massimo = 0;
            for (const QString &f : nomi) {
                const QRegularExpressionMatch m = numerata.match(f);
                if (m.hasMatch())
                    massimo = std::max(massimo, m.captured(1).toLongLong());
            }
            precedente = unisci(F, stem() + QString::number(massimo + 1) + ext());
            const QVariant riga = m_db.scalar(
                QStringLiteral("SELECT IDBackup FROM %1 WHERE Percorso = ? ORDER BY Data DESC, IDBackup DESC LIMIT 1").arg(tabella),
                {F});
            if (riga.isValid() && !riga.isNull()) {
                m_db.exec(QStringLiteral("UPDATE %1 SET Percorso = ? WHERE IDBackup = ?").arg(tabella), {precedente, riga});
                idPrecedente = riga;
            }
        }
        save();
        if (!m_ok)
            throw Errore(m_errorMessage);
        m_db.exec(QStringLiteral("UPDATE %1 SET Fase = %2, Precedente = ?, IDPrecedente = ?, IDNuovo = ? WHERE Cartella = ?")
                      .arg(kDiario)
                      .arg(kFaseRinomine),
                  {precedente, idPrecedente, m_idbackup, F});
        tr.commit();
        annotata = false;

        const RigaDiario riga{F, C, parziale, precedente, idPrecedente, m_idbackup, kFaseRinomine};
        if (!completaRinomine(m_db, m_setTable, riga, &motivo))
            throw Errore(motivo);
        riuscito();
    } catch (const std::exception &e) {
        if (attaccata) {
            try {
                m_db.detach(kSchemaCopia);
            } catch (const db::Error &) {
            }
        }
        if (annotata) {
            rimuoviParziale(parziale);
            try {
                m_db.exec(QStringLiteral("DELETE FROM %1 WHERE Cartella = ? AND Fase = %2").arg(kDiario).arg(kFaseScrittura), {F});
            } catch (const db::Error &) {
                // The next start removes it.
            }
        }
        // Only while it is empty: a partial file the log names stays for the settlement.
        if (cartellaCreata)
            QDir().rmdir(F);
        const auto *d = dynamic_cast<const db::Error *>(&e);
        const auto *f = dynamic_cast<const Errore *>(&e);
        fallito(d ? d->message() : f ? f->messaggio() : QString::fromUtf8(e.what()));
    }
}

QString Backup::cartellaMemorizzata() const
{
    if (m_setTable.isEmpty() || !m_db.isOpen() || !m_db.hasTable(m_setTable))
        return {};
    for (const db::Row &r : m_db.query(QStringLiteral("SELECT Percorso FROM %1 ORDER BY Data DESC, IDBackup DESC")
                                           .arg(db::quoteIdentifier(m_setTable)))) {
        QString copia = r.at(0).toString();
        if (copia.isEmpty())
            continue;
        // A numbered copy's row names its file, inside the copy folder.
        if (QFileInfo(copia).isFile())
            copia = QFileInfo(copia).absolutePath();
        const QString base = QFileInfo(copia).absolutePath();
        if (QFileInfo(copia).isDir() && QFileInfo(base).isDir())
            return base;
    }
    return {};
}

void Backup::selectBaseFolder(const SceltaCartella &scelta, const QString &titolo)
{
    try {
        const QString p = scelta ? scelta(titolo) : QString();
        setPercorso(p);
        if (!m_baseFolder.isEmpty() && !m_sourceFile.isEmpty()) {
            const qint64 libero = SpazioLiberoKB(m_baseFolder);
            const qint64 dimensione = (QFileInfo(m_sourceFile).size() + 512) / 1024;
            if (dimensione >= libero) {
                fallito(QStringLiteral("Non c'è spazio sufficiente sull'unità selezionata"));
                return;
            }
        }
        riuscito();
    } catch (const std::exception &e) {
        fallito(QString::fromUtf8(e.what()));
    }
}

CopiaDelSalvataggio CercaCopiaDelSalvataggio(const db::Database &archivio, const QString &tabella, qint32 idBackup,
                                             const QString &nomeFile)
{
    CopiaDelSalvataggio c;
    const QString t = db::quoteIdentifier(tabella);
    const std::optional<db::Row> riga =
        archivio.queryOne(QStringLiteral("SELECT Percorso, Pratiche FROM %1 WHERE IDBackup = ?").arg(t), {idBackup});
    if (!riga || riga->at(0).isNull())
        return c;
    c.trovata = true;
    c.percorso = riga->at(0).toString();
    if (!riga->at(1).isNull())
        c.pratiche = qint32(riga->at(1).toLongLong());
    // A folder is "Backup ..." and never ends like the copy file; a numbered copy's row names it.
    const bool numerata = c.percorso.endsWith(nomeFile.right(4), Qt::CaseInsensitive);
    c.cartella = numerata ? c.percorso.left(std::max<qsizetype>(c.percorso.lastIndexOf('/'), 0)) : c.percorso;
    c.inSospeso = archivio.hasTable(kDiario)
                  && archivio.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE Cartella = ?").arg(kDiario), {c.cartella})
                             .toLongLong()
                         > 0;
    if (numerata) {
        c.file = c.percorso;
        return c;
    }
    const QVariant ultima = archivio.scalar(
        QStringLiteral("SELECT IDBackup FROM %1 WHERE Percorso = ? ORDER BY Data DESC, IDBackup DESC LIMIT 1").arg(t),
        {c.percorso});
    if (ultima.toLongLong() != idBackup) {
        c.superata = true;
        return c;
    }
    c.file = unisci(c.percorso, nomeFile);
    return c;
}

EsitoCopieInterrotte CompletaCopieInterrotte(const db::Database &archivio, const QString &tabella)
{
    EsitoCopieInterrotte esito;
    db::Rows note;
    try {
        if (!archivio.isOpen() || !archivio.hasTable(kDiario))
            return esito;
        note = archivio.query(QStringLiteral("SELECT * FROM %1 ORDER BY Cartella").arg(kDiario));
    } catch (const db::Error &e) {
        esito.errori << e.message();
        return esito;
    }
    for (const db::Row &r : note) {
        const RigaDiario g = comeRiga(r);
        try {
            if (g.fase != kFaseRinomine) {
                // Cut short while it was written: nothing of it was logged.
                rimuoviParziale(g.parziale);
                togliDiario(archivio, g.cartella);
                ++esito.rimosse;
                continue;
            }
            if (!QFileInfo(g.cartella).isDir()) {
                // A drive not mounted now: left for a later start.
                esito.sospese << g.cartella;
                continue;
            }
            QString motivo;
            if (completaRinomine(archivio, tabella, g, &motivo))
                ++esito.completate;
            else
                esito.errori << motivo;
        } catch (const std::exception &e) {
            const auto *d = dynamic_cast<const db::Error *>(&e);
            esito.errori << (d ? d->message() : QString::fromUtf8(e.what()));
        }
    }
    return esito;
}

EsitoCopieInterrotte CompletaCopieInterrotteAllAvvio(const db::Database &archivio, int postazioniCollegate,
                                                     const QString &tabella)
{
    if (postazioniCollegate < 2)
        return CompletaCopieInterrotte(archivio, tabella);
    EsitoCopieInterrotte esito;
    try {
        if (archivio.isOpen() && archivio.hasTable(kDiario))
            for (const db::Row &r : archivio.query(QStringLiteral("SELECT Cartella FROM %1 ORDER BY Cartella").arg(kDiario)))
                esito.rinviate << r.at(0).toString();
    } catch (const db::Error &e) {
        esito.errori << e.message();
    }
    return esito;
}

void RinominaSoloConCollegamento(bool si) { g_soloCollegamento.store(si); }

void CreaTabellaCopieInCorso(const db::Database &archivio)
{
    archivio.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (Cartella TEXT PRIMARY KEY, Copia TEXT, Parziale TEXT, "
                                 "Precedente TEXT, IDPrecedente LONG, IDNuovo LONG, Fase LONG)")
                      .arg(kDiario));
}

qint64 SpazioLiberoKB(const QString &cartella)
{
    const QStorageInfo s(cartella);
    if (!s.isValid() || !s.isReady())
        return 0;
    return s.bytesAvailable() / 1024;
}

} // namespace archive
