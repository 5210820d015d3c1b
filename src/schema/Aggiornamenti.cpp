#include "schema/Schema.h"

#include "schema/Catalogo.h"
#include "schema/Ricostruzione.h"

#include <charconv>
#include <iterator>
#include <cstdlib>
#include <string>
#include <utility>

namespace schema {

using namespace detail;

namespace detail {

void inserisciRigaPreferenze(const db::Database &db)
{
    db.exec(QStringLiteral("INSERT INTO Preferenze (SimboloEuro, AllineaPulsantiInAlto, MostraNovità, MostraCopyRight, "
                           "MemorizzaFinestre, UtilizzaWord, Risoluzione, MostraPulsantiAiuto, UnitàBackup) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {QStringLiteral("€"), true, true, true, true, true, QStringLiteral("1024x768"), true, QStringLiteral("A:\\")});
}

} // namespace detail

namespace {

// The text codes of the older numeric codes 0 to 12 of a case's special rate.
const char *const kCodiciNumerici[] = {"MORA7", "MORA9",     "UFFI",          "PRIM",  "INPS",
                                       "OOPP",  "EURIBOR",   "FONDIARIO",     "RIMBORSI", "RITARDO",
                                       "DILAZIONI", "MORAPAGAMENTO", "LIBERO"};

const QString kDati = QStringLiteral("Dati");
const QString kEsaurite = QStringLiteral("PraticheEsaurite");

// One step of the start-up: its changes and its checkpoint in one transaction.
template <class F>
void passo(const db::Database &db, const OpzioniAvvio &o, const QString &nome, F &&azione)
{
    db::Transaction tr(db);
    azione();
    if (o.puntoDiControllo)
        o.puntoDiControllo(nome);
    tr.commit();
}

std::optional<db::Column> colonna(const db::Database &db, const QString &table, const QString &name)
{
    if (!db.hasTable(table))
        return std::nullopt;
    const QList<db::Column> cols = db.columns(table);
    const int i = posizioneColonna(cols, name);
    if (i < 0)
        return std::nullopt;
    return cols.at(i);
}

// A work column "tmp_X" left by an interrupted change of an older release may hold the only
// copy of X's values (X dropped, or re-added and still empty): its values go back into X, then
// it goes. X keeps its own value where it has one.
void ripiegaColonnaDiLavoro(const db::Database &db, const OpzioniAvvio &o, const QString &table,
                            const QString &x, const QString &declaredWhenMissing, const QString &nomePasso)
{
    const QString tmp = QStringLiteral("tmp_") + x;
    if (!db.hasColumn(table, tmp))
        return;
    passo(db, o, nomePasso, [&] {
        QList<ColonnaNuova> cols = colonneAttuali(db, table);
        const int t = posizioneColonna(cols, tmp);
        const int i = posizioneColonna(cols, x);
        const QString qt = db::quoteIdentifier(cols.at(t).nome);
        if (i < 0) {
            cols[t] = ColonnaNuova{x, declaredWhenMissing, QStringLiteral("0"), qt};
        } else {
            const QString qx = db::quoteIdentifier(cols.at(i).nome);
            cols[i].origine = QStringLiteral("CASE WHEN %1 IS NULL THEN %2 ELSE %1 END").arg(qx, qt);
            cols.removeAt(t);
        }
        ricostruisciTabella(db, table, cols);
    });
}

// ---- A: purge ------------------------------------------------------------------------------

// The index on the case key of each case table that lacks it (an archive of an older release):
// the purge reads and clears the tables by key. Part of the purge's step.
void indiciChiave(const db::Database &db)
{
    for (const QString &t : {kDati, kEsaurite, QStringLiteral("ScalTot"), QStringLiteral("Scaglioni"),
                             QStringLiteral("RaccoltaInformazioni")}) {
        const std::optional<QString> nome = db.tableName(t);
        if (!nome || !db.hasColumn(*nome, QStringLiteral("Chiave")))
            continue;
        const QVariant c = db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = ? COLLATE NOCASE"),
                                     {*nome + QStringLiteral("_Chiave")});
        if (c.toInt() == 0)
            db.exec(IstruzioneIndiceChiave(*nome));
    }
}

std::vector<PraticaEpurata> epura(const db::Database &db, const OpzioniAvvio &o, std::vector<PraticaEpurata> &tenute)
{
    std::vector<PraticaEpurata> epurate;
    // "x & "" = """ of the stored statements: true when the amount is empty. In SQLite NULL || ''
    // is NULL, so the test is written with ifnull.
    auto vuoto = [](const char *c) { return QStringLiteral("ifnull(%1, '') = ''").arg(QLatin1String(c)); };
    QString where =
        QStringLiteral("((Capitale = 0 AND CapitaleE = 0 AND Precetto = 0 AND PrecettoE = 0) "
                       "OR ((Capitale = 0 OR %1) AND Precetto > 0) "
                       "OR (Capitale > 0 AND (Precetto = 0 OR %2)) "
                       "OR ((CapitaleE = 0 OR %3) AND PrecettoE > 0) "
                       "OR (CapitaleE > 0 AND (PrecettoE = 0 OR %4)))")
            .arg(vuoto("Capitale"), vuoto("Precetto"), vuoto("CapitaleE"), vuoto("PrecettoE"));
    // A row that holds a start date went through a save: never removed by a start. What the
    // repair below cannot complete is kept and named.
    const bool conData = db.hasColumn(kDati, QStringLiteral("DataInizio"));
    const QString incompleta = where;
    if (conData)
        where += QStringLiteral(" AND DataInizio IS NULL");
    QVariantList params;
    if (o.bRete) {
        // Another workstation may be entering this case right now: spare what changed lately.
        const QDateTime adesso = o.adesso.isValid() ? o.adesso : QDateTime::currentDateTime();
        where += QStringLiteral(" AND (UltimaModifica IS NULL OR UltimaModifica < ?)");
        params << db::dateTimeToStorage(adesso.addDays(-1));
    }
    passo(db, o, QStringLiteral("A"), [&] {
        indiciChiave(db);
        // A case a save stored (its legal data hold a start date) whose gross amount an earlier
        // release left at 0: its gross amount is the capital, as a save stores it now, and the
        // case is not one to remove.
        // Likewise one with its capital at 0 and its gross amount given: the capital is the gross
        // amount, as the panel's default takes the gross amount from the capital.
        if (conData)
            for (const auto &[capitale, lordo] : {std::pair{"Capitale", "Precetto"}, std::pair{"CapitaleE", "PrecettoE"}}) {
                db.exec(QStringLiteral("UPDATE Dati SET %2 = %1 WHERE DataInizio IS NOT NULL AND %1 > 0 AND (%2 = 0 OR %3)")
                            .arg(QLatin1String(capitale), QLatin1String(lordo), vuoto(lordo)));
                db.exec(QStringLiteral("UPDATE Dati SET %1 = %2 WHERE DataInizio IS NOT NULL AND %2 > 0 AND (%1 = 0 OR %3)")
                            .arg(QLatin1String(capitale), QLatin1String(lordo), vuoto(capitale)));
            }
        QStringList chiavi;
        epurate.clear(); // a step run again after a failure lists its cases once
        tenute.clear();
        // An archive of an older release may lack the creditor's or the progressive's column.
        const auto sePresente = [&](const char *c, const char *altrimenti) {
            return QLatin1String(db.hasColumn(kDati, QLatin1String(c)) ? c : altrimenti);
        };
        const QString scelta = QStringLiteral("SELECT Chiave, Numero, Anno, %1 AS Progressivo, %2 FROM Dati WHERE ")
                                   .arg(sePresente("ProgressivoPratica", "1"), sePresente("Creditore", "NULL"));
        const auto pratica = [](const db::Row &r) {
            return PraticaEpurata{r.at(1).toInt(), r.at(2).toInt(), r.at(3).isNull() ? 1 : r.at(3).toInt(), r.at(4).toString()};
        };
        for (const db::Row &r : db.query(scelta + where + QStringLiteral(" ORDER BY Anno, Numero, Progressivo"), params)) {
            if (!r.at(0).isNull() && !chiavi.contains(r.at(0).toString()))
                chiavi << r.at(0).toString();
            epurate.push_back(pratica(r));
        }
        if (conData)
            for (const db::Row &r : db.query(scelta + '(' + incompleta
                                             + QStringLiteral(") AND DataInizio IS NOT NULL ORDER BY Anno, Numero, Progressivo")))
                tenute.push_back(pratica(r));
        db.exec(QStringLiteral("DELETE FROM Dati WHERE ") + where, params);
        // The next new case may get the same key: it must not inherit the purged case's ledger,
        // brackets or texts. Rows still used by another case of that key stay.
        const bool esaurite = db.hasTable(kEsaurite);
        QStringList cancellazioni;
        for (const QString &t : {QStringLiteral("ScalTot"), QStringLiteral("Scaglioni"),
                                QStringLiteral("RaccoltaInformazioni")})
            if (db.hasTable(t))
                cancellazioni << QStringLiteral("DELETE FROM %1 WHERE Chiave = ?").arg(t);
        for (const QString &chiave : chiavi) {
            if (db.scalar(QStringLiteral("SELECT count(*) FROM Dati WHERE Chiave = ?"), {chiave}).toInt() > 0)
                continue;
            if (esaurite
                && db.scalar(QStringLiteral("SELECT count(*) FROM PraticheEsaurite WHERE Chiave = ?"), {chiave}).toInt() > 0)
                continue;
            for (const QString &sql : cancellazioni)
                db.exec(sql, {chiave});
        }
    });
    return epurate;
}

// ---- C: upgrades ---------------------------------------------------------------------------

void aggiungiEuroScaglioni(const db::Database &db, const OpzioniAvvio &o, const QString &colonnaE,
                           const QString &colonnaLire, const QString &nomePasso)
{
    if (db.hasColumn(QStringLiteral("Scaglioni"), colonnaE))
        return;
    passo(db, o, nomePasso, [&] {
        QList<ColonnaNuova> cols = colonneAttuali(db, QStringLiteral("Scaglioni"));
        // Placed with the other limits: ImportoMinimoE, ImportoMassimoE right after ImportoMassimo.
        int at = posizioneColonna(cols, QStringLiteral("ImportoMinimoE"));
        if (at >= 0 && colonnaE == QLatin1String("ImportoMassimoE"))
            ++at;
        else if (at < 0 || colonnaE == QLatin1String("ImportoMinimoE"))
            at = posizioneColonna(cols, QStringLiteral("ImportoMassimo")) + 1;
        if (at <= 0)
            at = int(cols.size());
        const QString lire = db::quoteIdentifier(colonnaLire);
        // A Lire band gets its Euro value (Currency: four decimals kept), a Euro band copies its
        // own limit, any other band stays empty.
        cols.insert(at, ColonnaNuova{colonnaE, db::declaredType(db::ColumnType::Currency), QStringLiteral("0"),
                                     QStringLiteral("CASE WHEN Valuta = 'L' THEN round(%1 / 1936.27, 4) "
                                                    "WHEN Valuta = 'E' THEN %1 ELSE NULL END")
                                         .arg(lire)});
        ricostruisciTabella(db, QStringLiteral("Scaglioni"), cols);
    });
}

void siNoInByte(const db::Database &db, const OpzioniAvvio &o, const QString &table, const QString &x,
                const QString &nomePasso)
{
    ripiegaColonnaDiLavoro(db, o, table, x, db::declaredType(db::ColumnType::Byte), nomePasso + QStringLiteral(":tmp"));
    const std::optional<db::Column> c = colonna(db, table, x);
    if (!c)
        throw db::Error(QStringLiteral("La tabella %1 non ha la colonna %2").arg(table, x));
    if (c->type != db::ColumnType::YesNo)
        return;
    passo(db, o, nomePasso, [&] {
        QList<ColonnaNuova> cols = colonneAttuali(db, table);
        const int i = posizioneColonna(cols, x);
        const QString q = db::quoteIdentifier(cols.at(i).nome);
        // True (any non-zero) -> 1 fixed rate, False -> 0 variable; 2 exists only in the new type.
        cols[i] = ColonnaNuova{cols.at(i).nome, db::declaredType(db::ColumnType::Byte), QStringLiteral("0"),
                               QStringLiteral("CASE WHEN %1 <> 0 THEN 1 WHEN %1 = 0 THEN 0 ELSE NULL END").arg(q)};
        ricostruisciTabella(db, table, cols);
    });
}

void codiceTasso(const db::Database &db, const OpzioniAvvio &o, const QString &table, const QString &vecchia,
                 const QString &nuova, const QString &nomePasso)
{
    if (db.hasColumn(table, nuova))
        return;
    if (!db.hasColumn(table, vecchia))
        throw db::Error(QStringLiteral("La tabella %1 non ha la colonna %2").arg(table, vecchia));
    passo(db, o, nomePasso, [&] {
        QList<ColonnaNuova> cols = colonneAttuali(db, table);
        const int p = posizioneColonna(cols, vecchia);
        const QString q = db::quoteIdentifier(cols.at(p).nome);
        QString expr = QStringLiteral("CASE %1").arg(q);
        for (int i = 0; i < int(std::size(kCodiciNumerici)); ++i)
            expr += QStringLiteral(" WHEN %1 THEN '%2'").arg(i).arg(QLatin1String(kCodiciNumerici[i]));
        // 255: no special rate; any other number has no code.
        expr += QStringLiteral(" WHEN 255 THEN '' ELSE NULL END");
        cols.insert(p + 1, ColonnaNuova{nuova, db::declaredType(db::ColumnType::Text, 50), {}, expr});
        ricostruisciTabella(db, table, cols);
    });
}

void aggiungiConValore(const db::Database &db, const OpzioniAvvio &o, const QString &table, const QString &name,
                       db::ColumnType type, const QVariant &defaultValue, const QVariant &valore,
                       const QString &nomePasso)
{
    if (db.hasColumn(table, name))
        return;
    passo(db, o, nomePasso, [&] {
        db.addColumn(table, name, type, 0, defaultValue);
        db.exec(QStringLiteral("UPDATE %1 SET %2 = ?").arg(db::quoteIdentifier(table), db::quoteIdentifier(name)),
                {valore});
    });
}

void creaSeManca(const db::Database &db, const OpzioniAvvio &o, const QString &table, const QString &nomePasso)
{
    if (db.hasTable(table))
        return;
    passo(db, o, nomePasso, [&] { CreaTabella(db, table); });
}

// ---- amount conversion ---------------------------------------------------------------------

// The decimal a SINGLE column showed for a value: its shortest form as a float (2.675 stays
// 2.675, although the float itself is 2.67499995...), so rounding it gives what the user typed
// and saw: 2.68.
double decimaleDelSingle(double stored)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, static_cast<float>(stored));
    // Read back without the C library's locale: strtod would stop at the "." on an Italian machine.
    double decimale = stored;
    std::from_chars(buf, res.ptr, decimale);
    return decimale;
}

void convertiImporti(const db::Database &db, const OpzioniAvvio &o, const QString &table, const QString &nomePasso)
{
    static const QStringList kImporti = {QStringLiteral("Capitale"), QStringLiteral("Precetto"),
                                         QStringLiteral("CapitaleE"), QStringLiteral("PrecettoE")};
    for (const QString &x : kImporti)
        ripiegaColonnaDiLavoro(db, o, table, x, db::declaredType(db::ColumnType::Double),
                               nomePasso + QStringLiteral(":tmp_") + x);

    for (const QString &x : kImporti) {
        const std::optional<db::Column> c = colonna(db, table, x);
        if (!c)
            throw db::Error(QStringLiteral("La tabella %1 non ha la colonna %2").arg(table, x));
        if (c->type != db::ColumnType::Single)
            continue;
        const bool euro = x.endsWith('E');
        const bool nullInZero = euro && table == kDati;
        passo(db, o, nomePasso + ':' + x, [&] {
            QList<ColonnaNuova> cols = colonneAttuali(db, table);
            const int i = posizioneColonna(cols, x);
            cols[i].dichiarato = db::declaredType(db::ColumnType::Double);
            cols[i].defaultSql = QStringLiteral("0");
            ricostruisciTabella(db, table, cols);
            const QString q = db::quoteIdentifier(c->name);
            const QString update = QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(db::quoteIdentifier(table), q);
            for (const db::Row &r :
                 db.query(QStringLiteral("SELECT rowid, %1 FROM %2").arg(q, db::quoteIdentifier(table)))) {
                const QVariant v = r.at(1);
                QVariant nuovo;
                if (v.isNull()) {
                    if (!nullInZero)
                        continue; // an empty Lire amount, or Euro amount of a finished case, stays empty
                    nuovo = 0.0;
                } else {
                    nuovo = num::roundHalfAwayFromZero(decimaleDelSingle(v.toDouble()), euro ? 2 : 0);
                }
                db.exec(update, {nuovo, r.at(0)});
            }
        });
    }
}

} // namespace

void ConvertiImportiDati(const db::Database &dbArchivio, const OpzioniAvvio &opzioni)
{
    convertiImporti(dbArchivio, opzioni, kDati, QStringLiteral("C12"));
}

void ConvertiImportiPraticheEsaurite(const db::Database &dbArchivio, const OpzioniAvvio &opzioni)
{
    convertiImporti(dbArchivio, opzioni, kEsaurite, QStringLiteral("C13"));
}

QVariant CodiceTassoDaNumero(const QVariant &numero)
{
    if (!numero.isValid() || numero.isNull())
        return {};
    bool ok = false;
    const qlonglong n = numero.toLongLong(&ok);
    if (!ok)
        return {};
    if (n == 255)
        return QString();
    if (n >= 0 && n < qlonglong(std::size(kCodiciNumerici)))
        return QString::fromLatin1(kCodiciNumerici[n]);
    return {};
}

void AggiungiCampoImputazioneACapitale(const db::Database &dbArchivio, const QString &strNomeTabella)
{
    try {
        if (!dbArchivio.hasColumn(strNomeTabella, QStringLiteral("ImputazioneACapitale")))
            dbArchivio.addColumn(strNomeTabella, QStringLiteral("ImputazioneACapitale"), db::ColumnType::YesNo, 0, false);
    } catch (const db::Error &) {
        // Optional column: an archive that cannot take it keeps working without it.
    }
}

QString DescriviPraticaEpurata(const PraticaEpurata &p)
{
    QString t = QStringLiteral("n. %1/%2").arg(p.Numero).arg(p.Anno);
    if (p.ProgressivoPratica > 1)
        t += QStringLiteral("-%1").arg(p.ProgressivoPratica);
    const QString creditore = p.Creditore.trimmed();
    return t + QStringLiteral(" (creditore ") + (creditore.isEmpty() ? QStringLiteral("non indicato") : creditore) + u')';
}

QString TestoPraticheEpurate(const std::vector<PraticaEpurata> &epurate)
{
    if (epurate.empty())
        return {};
    QStringList righe{epurate.size() == 1
                          ? QStringLiteral("All'avvio è stata eliminata dall'archivio una pratica il cui inserimento "
                                           "non era stato completato (importo del capitale o importo lordo mancante):")
                          : QStringLiteral("All'avvio sono state eliminate dall'archivio %1 pratiche il cui inserimento "
                                           "non era stato completato (importo del capitale o importo lordo mancante):")
                                .arg(epurate.size())};
    for (const PraticaEpurata &p : epurate)
        righe << QStringLiteral("- pratica ") + DescriviPraticaEpurata(p);
    return righe.join(u'\n');
}

QString TestoPraticheIncompleteTenute(const std::vector<PraticaEpurata> &tenute)
{
    if (tenute.empty())
        return {};
    QStringList righe{tenute.size() == 1
                          ? QStringLiteral("Nell'archivio è rimasta una pratica registrata senza l'importo del capitale "
                                           "e l'importo lordo; completarla o eliminarla:")
                          : QStringLiteral("Nell'archivio sono rimaste %1 pratiche registrate senza l'importo del capitale "
                                           "e l'importo lordo; completarle o eliminarle:")
                                .arg(tenute.size())};
    for (const PraticaEpurata &p : tenute)
        righe << QStringLiteral("- pratica ") + DescriviPraticaEpurata(p);
    return righe.join(u'\n');
}

EsitoAggiornamento AggiornaArchivioAllAvvio(const db::Database &dbArchivio, const OpzioniAvvio &o)
{
    EsitoAggiornamento esito;
    const db::Database &db = dbArchivio;

    // An older release stopped in the middle of a column change may have left a case table
    // without an amount column, its values only in the work column: put them back first, or
    // the purge itself could not run.
    for (const QString &table : {kDati, kEsaurite}) {
        if (!db.hasTable(table))
            continue;
        for (const char *x : {"Capitale", "Precetto", "CapitaleE", "PrecettoE"})
            ripiegaColonnaDiLavoro(db, o, table, QString::fromUtf8(x), db::declaredType(db::ColumnType::Double),
                                   QStringLiteral("R:") + table + ':' + QString::fromUtf8(x));
    }

    esito.epurate = epura(db, o, esito.tenute);

    passo(db, o, QStringLiteral("B"), [&] {
        if (db.scalar(QStringLiteral("SELECT count(*) AS NumeroRecord FROM Preferenze")).toLongLong() == 0)
            inserisciRigaPreferenze(db);
    });

    creaSeManca(db, o, QStringLiteral("Scaglioni"), QStringLiteral("C1"));
    aggiungiEuroScaglioni(db, o, QStringLiteral("ImportoMinimoE"), QStringLiteral("ImportoMinimo"), QStringLiteral("C2"));
    aggiungiEuroScaglioni(db, o, QStringLiteral("ImportoMassimoE"), QStringLiteral("ImportoMassimo"), QStringLiteral("C3"));

    siNoInByte(db, o, kDati, QStringLiteral("TassoFisso"), QStringLiteral("C4"));
    siNoInByte(db, o, kEsaurite, QStringLiteral("TassoFisso"), QStringLiteral("C5"));
    siNoInByte(db, o, kDati, QStringLiteral("TassoFisso_Deb"), QStringLiteral("C6"));
    siNoInByte(db, o, kEsaurite, QStringLiteral("TassoFisso_Deb"), QStringLiteral("C7"));

    const QString vecchio = QStringLiteral("TassoDaUtilizzare"), nuovo = QStringLiteral("TassoDaUtilizzare_19_1_9");
    const QString vecchioDeb = vecchio + QStringLiteral("_Deb"), nuovoDeb = nuovo + QStringLiteral("_Deb");
    codiceTasso(db, o, kDati, vecchio, nuovo, QStringLiteral("C8"));
    codiceTasso(db, o, kEsaurite, vecchio, nuovo, QStringLiteral("C9"));
    codiceTasso(db, o, kDati, vecchioDeb, nuovoDeb, QStringLiteral("C10"));
    codiceTasso(db, o, kEsaurite, vecchioDeb, nuovoDeb, QStringLiteral("C11"));

    ConvertiImportiDati(db, o);
    ConvertiImportiPraticheEsaurite(db, o);

    using CT = db::ColumnType;
    struct Aggiunta
    {
        const char *tabella;
        const char *colonna;
        CT tipo;
        QVariant valore;
        const char *passo;
    };
    const QVariant vero(true), falso(false);
    const Aggiunta prima[] = {
        {"Dati", "PrimoGiornoProduttivo", CT::YesNo, vero, "C14"},
        {"PraticheEsaurite", "PrimoGiornoProduttivo", CT::YesNo, vero, "C15"},
        {"Dati", "DecorrenzaGiornoSuccessivoCambio", CT::YesNo, vero, "C16"},
        {"PraticheEsaurite", "DecorrenzaGiornoSuccessivoCambio", CT::YesNo, vero, "C17"},
        {"Dati", "CalcoloTassoUsura", CT::YesNo, falso, "C18"},
        {"PraticheEsaurite", "CalcoloTassoUsura", CT::YesNo, falso, "C19"},
        {"Dati", "TassoUsura", CT::Currency, 0, "C20"},
        {"PraticheEsaurite", "TassoUsura", CT::Currency, 0, "C21"},
    };
    auto aggiungi = [&](const Aggiunta &a) {
        // Yes/No columns default to False and TassoUsura to 0 for rows inserted later.
        const QVariant def = a.tipo == CT::YesNo ? QVariant(false) : QVariant(0);
        aggiungiConValore(db, o, QString::fromUtf8(a.tabella), QString::fromUtf8(a.colonna), a.tipo, def, a.valore,
                          QString::fromUtf8(a.passo));
    };
    for (const Aggiunta &a : prima)
        aggiungi(a);

    creaSeManca(db, o, QStringLiteral("Rendistato"), QStringLiteral("C22"));
    aggiungi({"Dati", "Rendistato", CT::YesNo, falso, "C23"});
    aggiungi({"PraticheEsaurite", "Rendistato", CT::YesNo, falso, "C24"});
    creaSeManca(db, o, QStringLiteral("Rendimento_BOT"), QStringLiteral("C25"));
    aggiungi({"Dati", "Rendimento_BOT", CT::YesNo, falso, "C26"});
    aggiungi({"PraticheEsaurite", "Rendimento_BOT", CT::YesNo, falso, "C27"});

    // The information sheets are shown until the user turns them off.
    aggiungiConValore(db, o, QStringLiteral("Preferenze"), QStringLiteral("InfoInsDatiGiuridiciUsura"), CT::YesNo,
                      true, vero, QStringLiteral("C28"));
    aggiungiConValore(db, o, QStringLiteral("Preferenze"), QStringLiteral("InfoInsPagamentiUsura"), CT::YesNo, true,
                      vero, QStringLiteral("C29"));

    // What the answer texts were written with; empty until the next rebuild records it.
    if (!db.hasColumn(QStringLiteral("Preferenze"), QStringLiteral("VersioneTestiRisposte"))
        || !db.hasColumn(QStringLiteral("Preferenze"), QStringLiteral("SimboloEuroTestiRisposte")))
        passo(db, o, QStringLiteral("C30"), [&] {
            if (!db.hasColumn(QStringLiteral("Preferenze"), QStringLiteral("VersioneTestiRisposte")))
                db.addColumn(QStringLiteral("Preferenze"), QStringLiteral("VersioneTestiRisposte"), CT::Long, 0, QVariant());
            if (!db.hasColumn(QStringLiteral("Preferenze"), QStringLiteral("SimboloEuroTestiRisposte")))
                db.addColumn(QStringLiteral("Preferenze"), QStringLiteral("SimboloEuroTestiRisposte"), CT::Text, 10,
                             QVariant());
        });
    return esito;
}

} // namespace schema
