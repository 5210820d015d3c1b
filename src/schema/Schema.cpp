/*
 * Creates, opens and checks the program's SQLite files: the archive of either edition and the work
 * database. New files pass through creaFile, which fills a temporary file in one transaction,
 * syncs it, renames it and opens it again; the callers supply the filling as a function. Existing
 * archives pass through ApriArchivio, which opens them with the key and then has VerificaArchivio
 * look at their content. The ApriOCrea functions choose between the two paths by whether the file
 * exists. Tables come from the shared definitions, and seed rows are inserted in the same
 * transaction as their tables.
 */
#include "schema/Schema.h"

#include "foundation/files/WholeFile.h"

#include "schema/Catalogo.h"
#include "schema/Semi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace schema {

using namespace detail;

QString NomeArchivio(bool bEdizioneUsura)
{
    return bEdizioneUsura ? QStringLiteral("VelsorUsura.mdb") : QStringLiteral("VelsorRiv.mdb");
}

QString NomeDatabaseLavoro() { return QStringLiteral("Scal.mdb"); }

const QStringList &ColonneRigaScalare()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QStringList c = tabellaRigaScalare(QStringLiteral("Scal")).nomiColonne();
    return c;
}

QString DdlRigaScalare(const QString &table, const QString &schemaName)
{
    return istruzioniCreazione(tabellaRigaScalare(table), schemaName).first();
}

const QStringList &ColonneDati()
{
    static const QStringList c = tabellaDati().nomiColonne();
    return c;
}

int CopiaRighe(const db::Database &db, const QString &from, const QString &to, const QString &where,
               const QVariantList &params)
{
    // Names are matched without regard to case and taken in the target's spelling. A column found
    // in only one of the tables is left out, so one that only the target has receives its default.
    const QList<db::Column> source = db.columns(from);
    QStringList names;
    for (const db::Column &c : db.columns(to)) {
        for (const db::Column &s : source)
            if (s.name.toUpper() == c.name.toUpper()) {
                names << db::quoteIdentifier(c.name);
                break;
            }
    }
    if (names.isEmpty())
        throw db::Error(QStringLiteral("Le tabelle %1 e %2 non hanno colonne comuni").arg(from, to));
    const QString list = names.join(", ");
    // The same list names the target columns and the selected ones, so each value lands under its
    // own name even when the two tables order their columns differently.
    QString sql = QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                      .arg(db::quoteIdentifier(to), list, db::quoteIdentifier(from));
    if (!where.isEmpty())
        sql += ' ' + where;
    return db.exec(sql, params);
}

namespace {

// Opens no transaction of its own: its callers hold one, so a failure halfway through the
// statements leaves nothing behind.
void creaDaDefinizione(const db::Database &db, const DefinizioneTabella &t, const QString &schemaName = {})
{
    for (const QString &sql : istruzioniCreazione(t, schemaName))
        db.exec(sql);
}

void inserisciRendimenti(const db::Database &db, const QString &table, std::span<const SemeRendimento> semi,
                         bool arrotondaMetaInSu)
{
    const QString sql = QStringLiteral("INSERT INTO %1 (Data, Lordo, Imposta, Netto, Chiave) VALUES (?, ?, ?, ?, ?)")
                            .arg(db::quoteIdentifier(table));
    // Currency units are ten-thousandths, hence 125000 for 12.50 here and the factor 10 that turns
    // Lordo's thousandths into units below.
    const num::Currency imposta = num::Currency::fromUnits(125000); // 12.50 %
    for (const SemeRendimento &s : semi) {
        // Netto = Lordo x 0.875, computed exactly in millionths and then taken to four decimals.
        const std::int64_t milionesimi = std::int64_t(s.lordoMillesimi) * 875;
        // For 11.069 the product is 9685375 millionths: 96853 units with 75 left over, rounded up
        // to 9.6854. A tie comes with 11.070, whose product 9686250 leaves exactly 50 over 96862:
        // bills go up to 9.6863, while bonds stay at 9.6862 because the unit is already even.
        std::int64_t unita = milionesimi / 100;
        const std::int64_t resto = milionesimi % 100;
        // Treasury bills round halves up; the bond yields take the storage's half-to-even.
        if (resto > 50 || (resto == 50 && (arrotondaMetaInSu || unita % 2 != 0)))
            ++unita;
        db.exec(sql, {QDate(s.anno, s.mese, 1), QVariant::fromValue(num::Currency::fromUnits(s.lordoMillesimi * 10)),
                      QVariant::fromValue(imposta), QVariant::fromValue(num::Currency::fromUnits(unita)),
                      QStringLiteral("VELSOR")});
    }
}

void inserisciCoefficienti(const db::Database &db, const QDate &datDataLimite)
{
    const QString sql = QStringLiteral("INSERT INTO CoefficientiDiCorrezione (Indice, DataFineMin, DataFineMax, "
                                       "DataInizioMin, DataInizioMax, Coefficiente) VALUES (?, ?, ?, ?, ?, ?)");
    // Dates whose year is 0 become datDataLimite, so the rows depend on the date passed in. The
    // factor is narrowed to single precision before it is stored.
    for (const SemeCoefficiente &s : semiCoefficienti())
        db.exec(sql, {s.indice, s.fineMin.risolvi(datDataLimite), s.fineMax.risolvi(datDataLimite),
                      s.inizioMin.risolvi(datDataLimite), s.inizioMax.risolvi(datDataLimite),
                      num::asSingle(s.coefficiente)});
}

} // namespace

namespace detail {
// Shared with the coefficient rebuild.
void inserisciCoefficientiPredefiniti(const db::Database &db, const QDate &datDataLimite)
{
    inserisciCoefficienti(db, datDataLimite);
}
void inserisciRigaPreferenze(const db::Database &db);
} // namespace detail

void InserisciPreferenzePredefinite(const db::Database &db) { inserisciRigaPreferenze(db); }

void CreaTabella(const db::Database &db, const QString &strNomeTabella)
{
    const DefinizioneTabella *t = nullptr;
    if (strNomeTabella == QLatin1String("TassiDebitori"))
        t = &tabellaTassiDebitori();
    else if (strNomeTabella == QLatin1String("Scaglioni"))
        t = &tabellaScaglioni();
    else if (strNomeTabella == QLatin1String("Rendistato") || strNomeTabella == QLatin1String("Rendimento_BOT"))
        t = &tabellaRendimenti(strNomeTabella);
    else
        return;

    // Table and seed rows stand or fall together. During the creation of an archive this
    // transaction is nested in the one creaFile holds around the filling.
    db::Transaction tr(db);
    creaDaDefinizione(db, *t);
    if (strNomeTabella == QLatin1String("Rendistato"))
        inserisciRendimenti(db, strNomeTabella, semiRendistato(), false);
    else if (strNomeTabella == QLatin1String("Rendimento_BOT"))
        inserisciRendimenti(db, strNomeTabella, semiRendimentoBot(), true);
    tr.commit();
}

namespace {

// Builds a database under a temporary name and puts it in place only once it is complete.
db::Database creaFile(const QString &path, const QString &key, const std::function<void(const db::Database &)> &fill,
                      const std::function<void(db::Database &)> &completa = {})
{
    // Checked before anything is written, so an existing file is neither opened nor replaced.
    if (QFileInfo::exists(path))
        throw db::Error(QStringLiteral("Il file \"%1\" esiste già").arg(path));
    // The temporary file sits beside the final one, so the rename stays within one folder. A
    // leftover of an interrupted creation is deleted first, since its tables would make the
    // filling fail.
    const QString temp = path + QStringLiteral(".creazione");
    QFile::remove(temp);
    // Derived once: the same key opens the file again under its name.
    std::optional<db::DerivedKey> chiave;
    // With an empty key chiave stays unset, and apri falls back to the plain open call.
    if (!key.isEmpty())
        chiave = db::DerivedKey::forNewFile(key);
    auto apri = [&](const QString &file, db::OpenMode modo) {
        return chiave ? db::Database::openWithKey(file, *chiave, modo) : db::Database::open(file, key, modo);
    };
    try {
        db::Database db = apri(temp, db::OpenMode::Create);
        // The temporary file is never taken for a database (the next creation removes it): while
        // it is built its journal stays in memory and nothing is synced; once complete it is
        // synced whole, and only then renamed. Each part is still one transaction.
        db.exec(QStringLiteral("PRAGMA synchronous = OFF"));
        db.query(QStringLiteral("PRAGMA journal_mode = MEMORY"));
        {
            db::Transaction tr(db);
            fill(db);
            tr.commit();
        }
        // Runs after the commit, outside the filling's transaction, so completa has to open its
        // own. If it throws, the whole temporary file is still discarded.
        if (completa)
            completa(db);
        // Closed before the sync and the rename, so this connection no longer holds the file when
        // its name changes.
        db.close();
        if (QString motivo; !files::syncFile(temp, &motivo))
            throw db::Error(QStringLiteral("Impossibile creare il file \"%1\": %2").arg(path, motivo));
    } catch (...) {
        // db is local to the try block, so unwinding has already destroyed the connection when the
        // file is removed.
        QFile::remove(temp);
        throw;
    }
    // QFile::rename does not overwrite, so a file that appeared at path after the first check is
    // kept and the creation fails instead.
    if (!QFile::rename(temp, path)) {
        QFile::remove(temp);
        throw db::Error(QStringLiteral("Impossibile creare il file \"%1\"").arg(path));
    }
    return apri(path, db::OpenMode::ReadWrite);
}

} // namespace

std::uint32_t IdApplicazioneArchivio(bool bEdizioneUsura)
{
    // "VLRU" and "VLRI" in the header's big-endian bytes.
    return bEdizioneUsura ? 0x564C5255u : 0x564C5249u;
}

namespace {

QString nomeEdizione(bool bEdizioneUsura)
{
    return bEdizioneUsura ? QStringLiteral("Velsor Vadez") : QStringLiteral("Velsor Interessi");
}

db::Error nonEArchivio(const QString &path, bool bEdizioneUsura, const QString &motivo)
{
    return db::Error(QStringLiteral("Il file \"%1\" non è l'archivio di %2 (%3): il file è stato lasciato com'è")
                         .arg(path, nomeEdizione(bEdizioneUsura), motivo));
}

} // namespace

// The first failed test decides the message. The key and the table Dati are tested before the
// mark, so an unmarked file has already shown both by the time its id of 0 is accepted.
void VerificaArchivio(const db::Database &archivio, bool bEdizioneUsura)
{
    const QString path = archivio.path();
    if (!archivio.isKeyed())
        throw nonEArchivio(path, bEdizioneUsura, QStringLiteral("non è cifrato"));
    if (!archivio.hasTable(QStringLiteral("Dati")))
        throw nonEArchivio(path, bEdizioneUsura, QStringLiteral("non contiene la tabella delle pratiche"));
    const std::uint32_t id = archivio.applicationId();
    // Tested ahead of the general mismatch below, so that the message can name the other edition
    // instead of calling the file foreign.
    if (id == IdApplicazioneArchivio(!bEdizioneUsura))
        throw nonEArchivio(path, bEdizioneUsura, QStringLiteral("è l'archivio di ") + nomeEdizione(!bEdizioneUsura));
    if (id != 0 && id != IdApplicazioneArchivio(bEdizioneUsura))
        throw nonEArchivio(path, bEdizioneUsura, QStringLiteral("è un file di un altro programma"));
}

db::Database ApriArchivio(const QString &path, const QString &key, bool bEdizioneUsura, db::OpenMode mode)
{
    db::Database archivio;
    try {
        archivio = db::Database::open(path, key, mode, db::Keying::KeyRequired);
    } catch (const db::Error &e) {
        // Held by someone else, damaged, or not there: those messages say it already.
        if (e.code() == db::kCodeBusy || e.code() == db::kCodeDanneggiato || !QFileInfo(path).isFile())
            throw;
        // Whatever other error the open gives is reported as one refusal listing the possible
        // causes, since a wrong key and a file that is no database are not told apart here.
        throw nonEArchivio(path, bEdizioneUsura,
                           QStringLiteral("non si apre con la password dell'archivio: non è cifrato, è cifrato "
                                          "con un'altra password oppure non è un archivio"));
    }
    try {
        VerificaArchivio(archivio, bEdizioneUsura);
    } catch (...) {
        // Closed at once on refusal, so the rejected file is not held while the error travels up.
        archivio.close();
        throw;
    }
    return archivio;
}

db::Database CreaArchivio(const QString &path, const QString &key, bool bEdizioneUsura, const QDate &datDataLimite)
{
    return CreaArchivio(path, key, bEdizioneUsura, datDataLimite, {});
}

db::Database CreaArchivio(const QString &path, const QString &key, bool bEdizioneUsura, const QDate &datDataLimite,
                          const std::function<void(db::Database &)> &completa)
{
    // The date becomes the open end of the coefficient rows, so an invalid one is refused before
    // any file is created.
    if (!datDataLimite.isValid())
        throw db::Error(QStringLiteral("Data limite non valida per la creazione dell'archivio"));
    // The lambda captures by reference, which holds because creaFile calls it before returning.
    // The mark is set inside the filling's transaction, together with the tables.
    return creaFile(path, key, [&](const db::Database &db) {
        // Both editions keep the same tables; the mark tells their archives apart.
        db.setApplicationId(IdApplicazioneArchivio(bEdizioneUsura));
        for (const DefinizioneTabella &t : tabelleArchivio())
            creaDaDefinizione(db, t);
        db.exec(istruzioneVistaTassiSoglia());
        // CreaTabella throws on an existing table, so these three must stay out of the list that
        // the loop above creates.
        CreaTabella(db, QStringLiteral("Scaglioni"));
        CreaTabella(db, QStringLiteral("Rendistato"));
        CreaTabella(db, QStringLiteral("Rendimento_BOT"));
        const QStringList &categorie = CategorieOperazioni();
        // The id is the list position plus one: reordering or inserting categories would change
        // the meaning of the ids in new archives compared with existing ones.
        for (int i = 0; i < categorie.size(); ++i)
            db.exec(QStringLiteral("INSERT INTO CategorieOperazioni (IDCategoriaOperazione, CategoriaOperazione) "
                                   "VALUES (?, ?)"),
                    {i + 1, categorie.at(i)});
        inserisciCoefficienti(db, datDataLimite);
        inserisciRigaPreferenze(db);
    }, completa);
}

db::Database ApriOCreaArchivio(const QString &strCartellaDati, const QString &key, bool bEdizioneUsura,
                               const QDate &datDataLimite)
{
    if (strCartellaDati.isEmpty())
        throw db::Error(QStringLiteral("La cartella dell'archivio non è impostata"));
    const QString path = QDir(strCartellaDati).filePath(NomeArchivio(bEdizioneUsura));
    // An existing file is only ever opened: when ApriArchivio refuses it, the error reaches the
    // caller and no new archive takes its place.
    if (QFileInfo::exists(path))
        return ApriArchivio(path, key, bEdizioneUsura);
    if (!files::makePrivateFolder(strCartellaDati))
        throw db::Error(QStringLiteral("Impossibile creare la cartella \"%1\"").arg(strCartellaDati));
    return CreaArchivio(path, key, bEdizioneUsura, datDataLimite);
}

void CreaTabelleLavoro(const db::Database &db, const QString &schemaName)
{
    // Makes the call repeatable. schemaName goes to both the test and the creation, so a Scal in
    // another attached schema does not count.
    if (db.hasTable(QStringLiteral("Scal"), schemaName))
        return;
    db.exec(DdlRigaScalare(QStringLiteral("Scal"), schemaName));
}

db::Database CreaDatabaseLavoro(const QString &path, const QString &key)
{
    return creaFile(path, key, [](const db::Database &db) { CreaTabelleLavoro(db); });
}

db::Database ApriOCreaDatabaseLavoro(const QString &cartella, const QString &key)
{
    const QString path = QDir(cartella).filePath(NomeDatabaseLavoro());
    if (!QFileInfo::exists(path)) {
        if (!files::makePrivateFolder(cartella))
            throw db::Error(QStringLiteral("Impossibile creare la cartella \"%1\"").arg(cartella));
        return CreaDatabaseLavoro(path, key);
    }
    db::Database db = db::Database::open(path, key, db::OpenMode::ReadWrite);
    // Costs one lookup when Scal is there, and supplies it in a work database that lacks it.
    CreaTabelleLavoro(db);
    return db;
}

} // namespace schema
