// An archive of an older layout, brought up to date at start, against a new archive: the same
// columns, types, defaults and keys; and a start killed inside any one of its steps leaves the
// archive exactly as it was before that step.

#include "Fixtures.h"
#include "schema/Schema.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <utility>

namespace {

using fixtures::inserisci;

const QDate kLimite(2010, 3, 15);

// "name TYPE default x" per column, in table order.
QStringList descrizione(const db::Database &db, const QString &table)
{
    QStringList out;
    for (const db::Column &c : db.columns(table))
        out << c.name + ' ' + c.declared + QStringLiteral(" default ")
                   + (c.defaultValue.isNull() ? QStringLiteral("none") : c.defaultValue.toString());
    return out;
}

// The table's unique indexes as "columns" texts (their names differ only by where they were made).
QStringList chiavi(const db::Database &db, const QString &table)
{
    QStringList out;
    for (const db::Row &r : db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND "
                                                    "tbl_name = ? AND sql IS NOT NULL ORDER BY name"),
                                     {table})) {
        QStringList cols;
        for (const db::Row &c : db.query(QStringLiteral("PRAGMA index_info(%1)").arg(db::quoteIdentifier(r.at(0).toString()))))
            cols << c.value(QStringLiteral("name")).toString();
        out << cols.join(',');
    }
    return out;
}

// The oldest layout with something for every step to do: a complete Lire case with a fixed rate
// and a numeric rate code, a Euro case with single amounts, an incomplete case for the purge,
// a finished case, a Lire bracket with its ledger row.
db::Database archivioVecchioPieno()
{
    db::Database db = db::Database::openMemory();
    fixtures::creaArchivioVecchio(db);
    inserisci(db, "Dati", {{"Anno", 2001}, {"Numero", 1}, {"ProgressivoPratica", 1}, {"Chiave", "000000120010001"},
                           {"Euro", false}, {"Capitale", 1000000.0}, {"Precetto", 1200000.5}, {"CapitaleE", 0.0},
                           {"PrecettoE", 0.0}, {"TassoFisso", true}, {"TassoFisso_Deb", false},
                           {"TassoDaUtilizzare", 3}, {"TassoDaUtilizzare_Deb", 6}});
    inserisci(db, "Dati", {{"Anno", 2002}, {"Numero", 2}, {"ProgressivoPratica", 1}, {"Chiave", "000000220020001"},
                           {"Euro", true}, {"Capitale", 0.0}, {"Precetto", 0.0}, {"CapitaleE", 12.34},
                           {"PrecettoE", 99.99}, {"TassoFisso", false}, {"TassoFisso_Deb", true},
                           {"TassoDaUtilizzare", 255}});
    inserisci(db, "Dati", {{"Anno", 2002}, {"Numero", 3}, {"ProgressivoPratica", 1}, {"Chiave", "000000320020001"},
                           {"Euro", true}, {"Capitale", 0.0}, {"Precetto", 0.0}, {"CapitaleE", 0.0},
                           {"PrecettoE", 0.0}});
    inserisci(db, "PraticheEsaurite",
              {{"Anno", 2000}, {"Numero", 9}, {"ProgressivoPratica", 1}, {"Chiave", "000000920000001"}, {"Euro", false},
               {"Capitale", 250.5}, {"Precetto", -250.5}, {"TassoFisso", true}, {"TassoDaUtilizzare", 0},
               {"TassoDaUtilizzare_Deb", 13}});
    db.exec(QStringLiteral("INSERT INTO Scaglioni (IDScaglione, Chiave, ImportoMinimo, ImportoMassimo, Tasso, Valuta) "
                           "VALUES (1, '000000120010001', 0, 1936270, 5.5, 'L')"));
    db.exec(QStringLiteral("INSERT INTO ScalTot (Chiave, Data, Anticipo, AnticipoE, Causale, TassoAuto, ValutaOriginaria) "
                           "VALUES ('000000120010001', '2001-06-01', -1936270, -1000, 'Pagamento', 0, 'L')"));
    return db;
}

// An older release stopped in the middle of its own changes: CapitaleE dropped with its values
// only in tmp_CapitaleE, TassoFisso_Deb re-added empty with its flags in tmp_TassoFisso_Deb.
db::Database archivioInterrotto()
{
    db::Database db = archivioVecchioPieno();
    for (const char *t : {"Dati", "PraticheEsaurite"}) {
        const QString table = QString::fromUtf8(t);
        db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN tmp_CapitaleE DOUBLE").arg(table));
        db.exec(QStringLiteral("UPDATE %1 SET tmp_CapitaleE = round(CapitaleE, 2)").arg(table));
        db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN tmp_TassoFisso_Deb BYTE").arg(table));
        db.exec(QStringLiteral("UPDATE %1 SET tmp_TassoFisso_Deb = CASE WHEN TassoFisso_Deb <> 0 THEN 1 ELSE 0 END").arg(table));
        // What DROP COLUMN did there: the other columns keep their types and defaults.
        QStringList defs, names;
        for (const db::Column &c : db.columns(table)) {
            if (c.name == QLatin1String("CapitaleE") || c.name == QLatin1String("TassoFisso_Deb"))
                continue;
            defs << c.name + ' ' + c.declared + (c.defaultValue.isNull() ? QString() : " DEFAULT " + c.defaultValue.toString());
            names << c.name;
        }
        db.exec(QStringLiteral("CREATE TABLE x (%1)").arg(defs.join(", ")));
        db.exec(QStringLiteral("INSERT INTO x SELECT %1 FROM %2").arg(names.join(", "), table));
        db.exec(QStringLiteral("DROP TABLE %1").arg(table));
        db.exec(QStringLiteral("ALTER TABLE x RENAME TO %1").arg(table));
        if (table == QLatin1String("Dati"))
            db.exec(QStringLiteral("CREATE UNIQUE INDEX Dati_PrimaryKey ON Dati (Anno, Numero, ProgressivoPratica)"));
        db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN TassoFisso_Deb BYTE").arg(table));
    }
    return db;
}

TEST(StratoVecchio, BroughtUpToDateHasTheLayoutOfANewArchive)
{
    testsupport::TempFolder folder;
    const db::Database nuovo = schema::CreaArchivio(folder.file(QStringLiteral("VelsorRiv.mdb")), QStringLiteral("k"),
                                                    false, kLimite);
    const db::Database vecchio = archivioVecchioPieno();
    schema::AggiornaArchivioAllAvvio(vecchio);

    for (const char *t : {"Dati", "PraticheEsaurite", "Scaglioni", "Rendistato", "Rendimento_BOT"}) {
        const QString table = QString::fromUtf8(t);
        SCOPED_TRACE(t);
        EXPECT_EQ(descrizione(vecchio, table), descrizione(nuovo, table));
        EXPECT_EQ(chiavi(vecchio, table), chiavi(nuovo, table));
    }
    // Preferenze: the older row keeps its own defaults; AvvisoAggiornamentoOnLine is the main
    // window's to add.
    QStringList pref = fixtures::nomiColonne(nuovo, QStringLiteral("Preferenze"));
    pref.removeAll(QStringLiteral("AvvisoAggiornamentoOnLine"));
    EXPECT_EQ(fixtures::nomiColonne(vecchio, QStringLiteral("Preferenze")), pref);
    // The yield tables hold the same seed rows.
    for (const char *t : {"Rendistato", "Rendimento_BOT"}) {
        const QString sql = QStringLiteral("SELECT * FROM %1 ORDER BY Data").arg(QString::fromUtf8(t));
        const db::Rows a = vecchio.query(sql), b = nuovo.query(sql);
        ASSERT_EQ(a.size(), b.size()) << t;
        for (int i = 0; i < a.size(); ++i)
            ASSERT_EQ(a.at(i).values(), b.at(i).values()) << t << " row " << i;
    }
}

TEST(StratoVecchio, ValuesOfEveryCaseColumnAfterTheUpgrade)
{
    const db::Database db = archivioVecchioPieno();
    schema::AggiornaArchivioAllAvvio(db);
    // Case 3 had no amounts at all: purged.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(Numero) FROM (SELECT Numero FROM Dati ORDER BY Numero)"))
                  .toString(),
              QStringLiteral("1,2"));

    struct Atteso
    {
        const char *table;
        int numero;
        const char *column;
        QVariant value; // null: the column holds null
    };
    const Atteso attesi[] = {
        // Lire case: amounts to whole Lire, fixed flag 1, codes mapped, old codes kept.
        {"Dati", 1, "Capitale", 1000000.0},
        {"Dati", 1, "Precetto", 1200001.0},
        {"Dati", 1, "TassoFisso", 1},
        {"Dati", 1, "TassoFisso_Deb", 0},
        {"Dati", 1, "TassoDaUtilizzare", 3},
        {"Dati", 1, "TassoDaUtilizzare_19_1_9", "PRIM"},
        {"Dati", 1, "TassoDaUtilizzare_Deb", 6},
        {"Dati", 1, "TassoDaUtilizzare_19_1_9_Deb", "EURIBOR"},
        {"Dati", 1, "PrimoGiornoProduttivo", true},
        {"Dati", 1, "DecorrenzaGiornoSuccessivoCambio", true},
        {"Dati", 1, "CalcoloTassoUsura", false},
        {"Dati", 1, "TassoUsura", QVariant::fromValue(num::Currency())},
        {"Dati", 1, "Rendistato", false},
        {"Dati", 1, "Rendimento_BOT", false},
        // Euro case: the doubles nearest to the cents the single showed; 255 is no special rate.
        {"Dati", 2, "CapitaleE", 12.34},
        {"Dati", 2, "PrecettoE", 99.99},
        {"Dati", 2, "TassoFisso", 0},
        {"Dati", 2, "TassoFisso_Deb", 1},
        {"Dati", 2, "TassoDaUtilizzare_19_1_9", ""},
        {"Dati", 2, "TassoDaUtilizzare_19_1_9_Deb", ""}, // the old debtor column's default 255
        // Finished case: halves away from zero, an empty Euro amount stays empty, 13 has no code.
        {"PraticheEsaurite", 9, "Capitale", 251.0},
        {"PraticheEsaurite", 9, "Precetto", -251.0},
        {"PraticheEsaurite", 9, "CapitaleE", QVariant()},
        {"PraticheEsaurite", 9, "TassoFisso", 1},
        {"PraticheEsaurite", 9, "TassoDaUtilizzare_19_1_9", "MORA7"},
        {"PraticheEsaurite", 9, "TassoDaUtilizzare_19_1_9_Deb", QVariant()},
        {"PraticheEsaurite", 9, "PrimoGiornoProduttivo", true},
        {"PraticheEsaurite", 9, "Rendimento_BOT", false},
    };
    for (const Atteso &a : attesi) {
        const QVariant v = db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE Numero = ?")
                                         .arg(db::quoteIdentifier(QString::fromUtf8(a.column)), QString::fromUtf8(a.table)),
                                     {a.numero});
        SCOPED_TRACE(std::string(a.table) + " " + std::to_string(a.numero) + " " + a.column);
        EXPECT_EQ(v.isNull(), a.value.isNull()) << v.toString().toStdString();
        if (!a.value.isNull())
            EXPECT_EQ(v, a.value) << v.toString().toStdString();
    }
    // The bracket gets its Euro limits; the kept case keeps its ledger row.
    const db::Row s = *db.queryOne(QStringLiteral("SELECT * FROM Scaglioni"));
    EXPECT_EQ(db::toCurrency(s["ImportoMinimoE"]), num::Currency());
    EXPECT_EQ(db::toCurrency(s["ImportoMassimoE"]), num::Currency::fromWhole(1000));
    EXPECT_EQ(db::toCurrency(s["Tasso"]), num::Currency::fromDouble(5.5));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM ScalTot")).toInt(), 1);
}

TEST(StratoVecchio, AnUpgradedCaseMovesToFinishedCasesWithEveryValue)
{
    for (auto make : {&archivioVecchioPieno, &archivioInterrotto}) {
        const db::Database db = make();
        schema::AggiornaArchivioAllAvvio(db);
        const db::Row prima = *db.queryOne(QStringLiteral("SELECT * FROM Dati WHERE Numero = 2"));
        EXPECT_EQ(schema::CopiaRighe(db, QStringLiteral("Dati"), QStringLiteral("PraticheEsaurite"),
                                     QStringLiteral("WHERE Anno = ? AND Numero = ? AND ProgressivoPratica = ?"),
                                     {2002, 2, 1}),
                  1);
        const db::Row dopo = *db.queryOne(QStringLiteral("SELECT * FROM PraticheEsaurite WHERE Numero = 2"));
        ASSERT_EQ(dopo.names(), prima.names());
        EXPECT_EQ(dopo.values(), prima.values());
    }
}

// Every step that a start runs on a fixture, in order, with the archive as the step leaves it.
QList<std::pair<QString, QString>> passiCompleti(const db::Database &db)
{
    QList<std::pair<QString, QString>> out;
    schema::OpzioniAvvio o;
    o.puntoDiControllo = [&](const QString &p) { out.append({p, fixtures::dump(db)}); };
    schema::AggiornaArchivioAllAvvio(db, o);
    return out;
}

TEST(StratoVecchio, AStartKilledInsideAnyStepLeavesTheArchiveAsBeforeIt)
{
    struct Fixture
    {
        const char *name;
        db::Database (*make)();
    };
    for (const Fixture &f : {Fixture{"oldest layout", &archivioVecchioPieno},
                             Fixture{"interrupted older release", &archivioInterrotto}}) {
        SCOPED_TRACE(f.name);
        const db::Database straight = f.make();
        const QString iniziale = fixtures::dump(straight);
        const QList<std::pair<QString, QString>> passi = passiCompleti(straight);
        const QString completo = fixtures::dump(straight);
        ASSERT_GE(passi.size(), 28); // the purge, the row, C2 ... C29, the conversions column by column
        if (QString::fromUtf8(f.name).startsWith(QLatin1String("interrupted")))
            EXPECT_TRUE(std::any_of(passi.begin(), passi.end(), [](const auto &p) { return p.first.contains("tmp"); }));

        for (int k = 0; k < passi.size(); ++k) {
            const QString passo = passi.at(k).first;
            SCOPED_TRACE(passo.toStdString());
            const db::Database db = f.make();
            schema::OpzioniAvvio o;
            o.puntoDiControllo = [&](const QString &p) {
                if (p == passo)
                    throw db::Error(QStringLiteral("processo terminato"));
            };
            EXPECT_THROW(schema::AggiornaArchivioAllAvvio(db, o), db::Error);
            EXPECT_EQ(db.transactionDepth(), 0);
            // Exactly what the steps before it left.
            EXPECT_EQ(fixtures::dump(db), k == 0 ? iniziale : passi.at(k - 1).second);
            // The next start finishes the work.
            schema::AggiornaArchivioAllAvvio(db);
            EXPECT_EQ(fixtures::dump(db), completo);
        }
        // And one more start changes nothing.
        schema::AggiornaArchivioAllAvvio(straight);
        EXPECT_EQ(fixtures::dump(straight), completo);
    }
}

TEST(StratoVecchio, InterruptedOlderReleaseLosesNoValue)
{
    const db::Database db = archivioInterrotto();
    schema::AggiornaArchivioAllAvvio(db);
    for (const char *t : {"Dati", "PraticheEsaurite"}) {
        SCOPED_TRACE(t);
        const QString table = QString::fromUtf8(t);
        EXPECT_FALSE(db.hasColumn(table, QStringLiteral("tmp_CapitaleE")));
        EXPECT_FALSE(db.hasColumn(table, QStringLiteral("tmp_TassoFisso_Deb")));
        EXPECT_EQ(fixtures::tipoColonna(db, table, QStringLiteral("CapitaleE")), QStringLiteral("DOUBLE"));
        EXPECT_EQ(fixtures::tipoColonna(db, table, QStringLiteral("TassoFisso_Deb")), QStringLiteral("BYTE"));
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT CapitaleE FROM Dati WHERE Numero = 2")).toDouble(), 12.34);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT TassoFisso_Deb FROM Dati WHERE Numero = 1")).toInt(), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT TassoFisso_Deb FROM Dati WHERE Numero = 2")).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM Dati")).toInt(), 2);
}

} // namespace
