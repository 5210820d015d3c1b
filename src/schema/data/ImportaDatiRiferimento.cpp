/*
 * Loads the reference data into an archive, and finds or creates the archive that needs it. Both
 * import routes end in importa, which checks the tables, then writes inside one transaction and
 * commits last. One route reads the files before touching an archive already open; the other reads
 * them on a second thread while schema::CreaArchivio prepares a new one. Categories are written
 * before the usury rates, because those rows need the archive's category identifiers.
 * UltimaDataIndici works the other way, reading back from the stored indices how far they reach.
 */
#include "schema/data/ImportaDatiRiferimento.h"

#include "foundation/files/WholeFile.h"

#include "schema/Schema.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QHash>
#include <algorithm>
#include <future>

namespace refdata {

namespace {

// Written to the Chiave column of the rate and Rendimento_BOT rows the import adds.
const QString kVelsor = QStringLiteral("VELSOR");

void richiediTabella(const db::Database &a, const QString &tabella)
{
    if (!a.hasTable(tabella))
        throw ErroreDatiRiferimento(QStringLiteral("Nell'archivio manca la tabella \"%1\": i dati di riferimento "
                                                   "non sono stati caricati.").arg(tabella));
}

// The existence check comes first, so that a missing table is reported by its own message and not
// as a failed count.
void richiediTabellaVuota(const db::Database &a, const QString &tabella)
{
    richiediTabella(a, tabella);
    const qlonglong n = a.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::quoteIdentifier(tabella))).toLongLong();
    if (n > 0)
        throw ErroreDatiRiferimento(QStringLiteral("La tabella \"%1\" dell'archivio contiene già %2 righe: i dati di "
                                                   "riferimento si caricano solo in un archivio nuovo.").arg(tabella).arg(n));
}

// One placeholder for each column, in the order of colonne; the values given to exec must follow
// that same order.
QString insert(const QString &tabella, const QStringList &colonne)
{
    QStringList nomi, segnaposto;
    for (const QString &c : colonne) {
        nomi << db::quoteIdentifier(c);
        segnaposto << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(db::quoteIdentifier(tabella), nomi.join(','), segnaposto.join(','));
}

// The rows of one table written a block at a time, in their order: one statement for up to 50
// rows (and no more parameters than the engine takes in one statement).
class InserimentoABlocchi
{
public:
    // The row count is the smaller of 50 and what the parameter limit allows: 10 columns give 999
    // / 10 = 99, cut to 50, while 30 columns give 33. The inner max avoids a division by zero and
    // the outer one keeps at least one row in a block.
    InserimentoABlocchi(const db::Database &a, const QString &tabella, const QStringList &colonne)
        : m_a(a), m_tabella(tabella), m_colonne(colonne),
          m_righePerBlocco(std::max(1, std::min(50, int(kMassimoParametri / std::max<qsizetype>(1, colonne.size())))))
    {
    }
    // The values of all held rows form one flat list, so riga must have exactly one value per
    // column, in the constructor's order. A full block is written at once.
    void aggiungi(const QVariantList &riga)
    {
        m_valori << riga;
        if (++m_righe == m_righePerBlocco)
            scrivi();
    }
    // Writes the rows still held.
    void fine()
    {
        if (m_righe > 0)
            scrivi();
    }

private:
    static constexpr int kMassimoParametri = 999;
    void scrivi()
    {
        const bool blocco = m_righe == m_righePerBlocco;
        QString &sql = blocco ? m_sqlBlocco : m_sqlUltimo;
        // The text for a full block is built once and reused. A shorter block has its own text,
        // rebuilt only when its row count differs from the one it was built for, since the number
        // of placeholder groups must match the rows bound.
        if (sql.isEmpty() || (!blocco && m_righeUltimo != m_righe)) {
            if (!blocco)
                m_righeUltimo = m_righe;
            QStringList nomi, segnaposto, righe;
            for (const QString &c : m_colonne) {
                nomi << db::quoteIdentifier(c);
                segnaposto << QStringLiteral("?");
            }
            const QString riga = u'(' + segnaposto.join(u',') + u')';
            for (int i = 0; i < m_righe; ++i)
                righe << riga;
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(db::quoteIdentifier(m_tabella), nomi.join(u','), righe.join(u','));
        }
        m_a.exec(sql, m_valori);
        m_valori.clear();
        m_righe = 0;
    }
    // Held by reference, so the database must outlive this object.
    const db::Database &m_a;
    QString m_tabella;
    QStringList m_colonne;
    int m_righePerBlocco;
    int m_righe = 0;
    int m_righeUltimo = 0;
    QVariantList m_valori;
    QString m_sqlBlocco, m_sqlUltimo;
};

int scriviTassi(const db::Database &a, const QString &tabella, const QList<TassoInVigore> &righe)
{
    // Supplied rows: "VELSOR" protects them from the editors; TassoAuto True marks them as the
    // rate changes the schedule builder turns into ledger rows.
    const QString sql = insert(tabella, {"Data", "Tasso", "Chiave", "Causale", "TassoAuto"});
    for (const TassoInVigore &t : righe)
        a.exec(sql, {t.data, t.tasso, kVelsor, t.causale, true});
    return int(righe.size());
}

} // namespace

QString CartellaDatiRiferimento()
{
    // The same places as the program's other read-only resources: the folder VELSOR_RESOURCES_DIR
    // names, else "resources" beside the executable (build tree), else the install prefix's share folder.
    const QString env = qEnvironmentVariable("VELSOR_RESOURCES_DIR");
    // The variable wins even when the folder it names has no data in it; existence is tested only
    // for the folder beside the executable.
    if (!env.isEmpty())
        return QDir(env).filePath(QStringLiteral("data"));
    // applicationDirPath needs a QCoreApplication object; without one the search starts from the
    // current folder.
    const QString bin = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    const QString accanto = QDir(bin).filePath(QStringLiteral("resources/data"));
    if (QFileInfo(accanto).isDir())
        return accanto;
    // For an executable in /usr/bin this gives /usr/share/velsor/data.
    return QDir::cleanPath(bin + QStringLiteral("/../share/velsor/data"));
}

namespace {

// Both import routes take their limit from here, so a null date means the same in each.
QDate dataLimiteImportazione(const OpzioniImportazione &opzioni)
{
    return opzioni.dataLimite.isValid() ? opzioni.dataLimite : QDate::currentDate().addYears(1);
}

RiepilogoImportazione importa(db::Database &archivio, const DatiRiferimento &dati);

} // namespace

RiepilogoImportazione ImportaDatiRiferimento(db::Database &archivio, const QString &cartella,
                                             const OpzioniImportazione &opzioni)
{
    // The argument is evaluated first: a file that cannot be read or parsed throws before importa
    // looks at the archive.
    return importa(archivio, LeggiDatiRiferimento(cartella, dataLimiteImportazione(opzioni)));
}

namespace {

// The table checks run before the transaction opens. From then on an exception from any write
// skips the commit at the end, so the tables are filled together or not at all.
RiepilogoImportazione importa(db::Database &archivio, const DatiRiferimento &dati)
{

    // A new archive: the tables the data fill hold nothing yet. The category list and the
    // linking windows may hold their built-in rows, which the import completes or replaces.
    for (const char *t : {"Tas_Lega", "Tas_Uffi", "Tas_Mora", "IndiciCostoVita", "Tas_Euribor360", "Tas_Euribor365",
                          "Tas_Usura"})
        richiediTabellaVuota(archivio, QString::fromLatin1(t));
    for (const char *t : {"Rendimento_BOT", "CategorieOperazioni", "CoefficientiDiCorrezione"})
        richiediTabella(archivio, QString::fromLatin1(t));

    RiepilogoImportazione riepilogo;
    db::Transaction tx(archivio);

    riepilogo["Tas_Lega"] = scriviTassi(archivio, QStringLiteral("Tas_Lega"), dati.tassoLegale);
    riepilogo["Tas_Uffi"] = scriviTassi(archivio, QStringLiteral("Tas_Uffi"), dati.tassoUfficiale);
    riepilogo["Tas_Mora"] = scriviTassi(archivio, QStringLiteral("Tas_Mora"), dati.tassoMora);

    {
        // Months after the built-in rows, and after any row already there.
        QDate ultima = ultimoRendimentoBotIncorporato();
        const QVariant max = archivio.scalar(QStringLiteral("SELECT MAX(\"Data\") FROM \"Rendimento_BOT\""));
        // Only the first ten characters count, so a stored time after the date does no harm. An
        // empty table gives an invalid date, and the built-in limit stands.
        const QDate presente = QDate::fromString(max.toString().left(10), QStringLiteral("yyyy-MM-dd"));
        if (presente.isValid() && presente > ultima)
            ultima = presente;
        const QString sql = insert(QStringLiteral("Rendimento_BOT"), {"Data", "Lordo", "Imposta", "Netto", "Chiave"});
        int n = 0;
        for (const RendimentoMensile &m : dati.rendimentoBot) {
            // The limit itself is excluded: with ultima at 2020-06-30, a row of that day is
            // skipped and one of 2020-07-31 is written. The summary counts only the rows written.
            if (m.data <= ultima)
                continue;
            archivio.exec(sql, {m.data, QVariant::fromValue(m.lordo), QVariant::fromValue(m.imposta),
                                QVariant::fromValue(m.netto), kVelsor});
            ++n;
        }
        riepilogo["Rendimento_BOT"] = n;
    }

    {
        // The year, then the months from January to December: y.mesi must supply its values in
        // this order, as they are bound by position.
        QStringList colonne = {"Anno"};
        for (const char *m : {"GEN", "FEB", "MAR", "APR", "MAG", "GIU", "LUG", "AGO", "SET", "OTT", "NOV", "DIC"})
            colonne << QString::fromLatin1(m);
        const QString sql = insert(QStringLiteral("IndiciCostoVita"), colonne);
        for (const IndiceAnnuale &y : dati.indiciCostoVita) {
            QVariantList v = {y.anno};
            for (double x : y.mesi)
                v << x;
            archivio.exec(sql, v);
        }
        riepilogo["IndiciCostoVita"] = int(dati.indiciCostoVita.size());
    }

    {
        const QString sql = insert(QStringLiteral("CoefficientiDiCorrezione"),
                                   {"Indice", "DataFineMin", "DataFineMax", "DataInizioMin", "DataInizioMax", "Coefficiente"});
        // The windows follow the bases of the series as shipped, so the built-in ones go.
        archivio.exec(QStringLiteral("DELETE FROM \"CoefficientiDiCorrezione\""));
        for (const FinestraCoefficiente &w : dati.coefficienti)
            archivio.exec(sql, {w.indice, w.dataFineMin, w.dataFineMax, w.dataInizioMin, w.dataInizioMax, w.coefficiente});
        riepilogo["CoefficientiDiCorrezione"] = int(dati.coefficienti.size());
    }

    // The two Euribor tables share one layout. The pairs hold pointers, so the lists of fixings
    // are not copied.
    for (const auto &[tabella, righe] : {std::pair{QStringLiteral("Tas_Euribor360"), &dati.euribor360},
                                          std::pair{QStringLiteral("Tas_Euribor365"), &dati.euribor365}}) {
        QStringList colonne = {"Data"};
        for (const char *c : kColonneEuribor)
            colonne << QString::fromLatin1(c);
        colonne << QStringLiteral("TassoRicavato");
        InserimentoABlocchi ins(archivio, tabella, colonne);
        QVariantList v;
        for (const FixingEuribor &x : *righe) {
            v.clear();
            v << x.data;
            // A missing fixing goes in as an empty QVariant, which keeps it distinct from a rate
            // of zero. The order of x.tassi must match kColonneEuribor.
            for (const auto &t : x.tassi)
                v << (t ? QVariant(*t) : QVariant());
            v << x.tassoRicavato;
            ins.aggiungi(v);
        }
        ins.fine();
        riepilogo[tabella] = int(righe->size());
    }

    // Categories: the rows already there keep their identifiers; the usury averages point to
    // the category of the same name, and the others are added after them.
    QHash<int, int> idCategoria; // data identifier -> archive identifier
    {
        QList<CategoriaOperazione> presenti;
        int massimo = 0;
        for (const db::Row &r : archivio.query(QStringLiteral(
                 "SELECT IDCategoriaOperazione, CategoriaOperazione FROM CategorieOperazioni ORDER BY IDCategoriaOperazione"))) {
            presenti.append({r.at(0).toInt(), r.at(1).toString()});
            // The highest identifier in use, from which new ones are numbered; an empty table
            // leaves 0, so the first category added gets 1.
            massimo = std::max(massimo, r.at(0).toInt());
        }
        const QString sql = insert(QStringLiteral("CategorieOperazioni"), {"IDCategoriaOperazione", "CategoriaOperazione"});
        int n = 0;
        for (const CategoriaOperazione &c : dati.categorie) {
            // Names are matched without regard to case. When several rows match, the query's order
            // makes the lowest identifier win.
            auto it = std::find_if(presenti.cbegin(), presenti.cend(), [&](const CategoriaOperazione &p) {
                return p.nome.compare(c.nome, Qt::CaseInsensitive) == 0;
            });
            if (it != presenti.cend()) {
                idCategoria.insert(c.id, it->id);
                continue;
            }
            // If the archive holds 1 to 3 and the data bring an unknown name under 10, the row is
            // written as 4 and idCategoria maps 10 to 4.
            const int id = ++massimo;
            archivio.exec(sql, {id, c.nome});
            // Makes the new row visible to the search, so a later data category of the same name
            // maps to it and adds no second row.
            presenti.append({id, c.nome});
            idCategoria.insert(c.id, id);
            ++n;
        }
        riepilogo["CategorieOperazioni"] = n;
    }

    {
        InserimentoABlocchi ins(archivio, QStringLiteral("Tas_Usura"),
                                {"IDTassoUsura", "PeriodoDal", "PeriodoAl", "IDCategoriaOperazione", "ImportoMinimo",
                                 "ImportoMassimo", "TassoMedio", "Causale", "TassoAuto", "ValutaOriginaria"});
        const QString causale = QStringLiteral("tasso effettivo globale medio rilevato (L. 108/1996)");
        // Needs the finished idCategoria: t.categoria is the identifier used by the data files and
        // must be translated into the archive's own.
        for (const TassoUsura &t : dati.tassiUsura)
            ins.aggiungi({t.id, t.periodoDal, t.periodoAl, idCategoria.value(t.categoria), t.importoMinimo, t.importoMassimo,
                          t.tassoMedio, causale, true, QStringLiteral("E")});
        ins.fine();
        riepilogo["Tas_Usura"] = int(dati.tassiUsura.size());
    }

    tx.commit();
    return riepilogo;
}

} // namespace

// Goes from the latest year backwards, and in each year from December to January, stopping at the
// first value above zero. If the latest year has values up to MAG and the later months are null or
// 0, the result is 31 May of that year.
std::optional<QDate> UltimaDataIndici(const db::Database &archivio)
{
    if (!archivio.hasTable(QStringLiteral("IndiciCostoVita")))
        return std::nullopt;
    static const char *const kMesi[] = {"GEN", "FEB", "MAR", "APR", "MAG", "GIU",
                                        "LUG", "AGO", "SET", "OTT", "NOV", "DIC"};
    for (const db::Row &r : archivio.query(QStringLiteral("SELECT * FROM IndiciCostoVita ORDER BY Anno DESC"))) {
        const int anno = r.value(QStringLiteral("Anno")).toInt();
        for (int m = 12; m >= 1; --m) {
            const QVariant v = r.value(QString::fromLatin1(kMesi[m - 1]));
            if (!v.isNull() && v.toDouble() > 0) {
                // The first of the month serves to check the year and to get the month's length,
                // so February 2024 ends on the 29th. A year that makes no valid date, such as 0,
                // is passed over.
                const QDate primo(anno, m, 1);
                if (primo.isValid())
                    return QDate(anno, m, primo.daysInMonth());
            }
        }
    }
    return std::nullopt;
}

db::Database CreaArchivioConDatiRiferimento(const QString &path, const QString &key, bool bEdizioneUsura,
                                            const QDate &datDataLimite, const QString &cartella)
{
    // Imported into the temporary file: a start killed half-way leaves no archive without rates
    // under the real name, only a temporary file the next creation replaces.
    // The files are read while the key is derived and the tables made: neither waits for the other.
    const QDate dataLimite = dataLimiteImportazione({datDataLimite});
    // The thread works on its own copies of the folder and the date. If creation fails before the
    // callback runs, the destructor of letti still waits for the reading to end, as futures from
    // std::async do.
    std::future<DatiRiferimento> letti =
        std::async(std::launch::async, [cartella, dataLimite] { return LeggiDatiRiferimento(cartella, dataLimite); });
    // letti.get() waits for the reader and rethrows its exception here, inside the creation, so
    // bad data make the creation fail too. It can be called only once, so the callback must not
    // run twice. The import summary is dropped.
    return schema::CreaArchivio(path, key, bEdizioneUsura, datDataLimite,
                                [&](db::Database &archivio) { importa(archivio, letti.get()); });
}

db::Database ApriOCreaArchivio(const QString &strCartellaDati, const QString &key, bool bEdizioneUsura,
                               const QDate &datDataLimite, const QString &cartella)
{
    // An empty folder name would make the path relative to the current folder, and an archive
    // could be opened or created there.
    if (strCartellaDati.isEmpty())
        throw db::Error(QStringLiteral("La cartella dell'archivio non è impostata"));
    const QString path = QDir(strCartellaDati).filePath(schema::NomeArchivio(bEdizioneUsura));
    // An archive already present is opened as it is: nothing is imported and cartella is not used.
    if (QFileInfo::exists(path))
        return schema::ApriArchivio(path, key, bEdizioneUsura);
    if (!files::makePrivateFolder(strCartellaDati))
        throw db::Error(QStringLiteral("Impossibile creare la cartella \"%1\"").arg(strCartellaDati));
    return CreaArchivioConDatiRiferimento(path, key, bEdizioneUsura, datDataLimite, cartella);
}

} // namespace refdata
