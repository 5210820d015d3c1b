// The answer texts at start-up: written again only when the version of the texts or the Euro
// symbol they were written with changed; otherwise the table must end exactly as a full rebuild
// leaves it.

#include "Fixtures.h"

#include "schema/Schema.h"
#include "schema/TestiRisposte.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

const char *const kCodici[] = {"", "MORA7", "UFFI", "PRIM", "INPS", "EURIBOR", "RIMBORSI", "LIBERO", "RENDLORDO"};

QString chiave(int numero) { return QStringLiteral("%1").arg(numero, 7, 10, QChar('0')) + QStringLiteral("20090001"); }

// Every row of the table, sorted, as text (nulls told apart from empty texts).
QStringList contenuto(const db::Database &db)
{
    QStringList s;
    for (const db::Row &r : db.query("SELECT Chiave, Pannello, Valore FROM RaccoltaInformazioni ORDER BY Chiave, Pannello, Valore"))
        s << r.at(0).toString() + u'|' + r.at(1).toString() + u'|'
                 + (r.at(2).isNull() ? QStringLiteral("<null>") : r.at(2).toString());
    return s;
}

// What a full rebuild with the same symbol writes, on a copy of the table's source.
QStringList dopoRicostruzione(const db::Database &db, const QString &simbolo)
{
    db::Transaction tr(db);
    schema::RicostruisciRaccoltaInformazioni(db, simbolo);
    QStringList s = contenuto(db);
    return s; // rolled back: the table stays as it was
}

class TestiAvvio : public ::testing::Test
{
protected:
    // A case with answers spread over what users choose, so that most rules give a text.
    void caso(int i)
    {
        const QString codice = QString::fromLatin1(kCodici[i % 9]);
        db.exec("INSERT INTO Dati (Anno, Numero, ProgressivoPratica, Chiave, Euro, Capitale, CapitaleE, Precetto, "
                "PrecettoE, DataInizio, DataFine, TipoCredito, MaggiorDanno, RivalutazioneSuCapitale, "
                "IndiciDaUtilizzare, RivalutazioneEInteressi, CalcoloSuCapitaleRivalutato, RivalutazioneViaVia, Metodo, "
                "PeriodoRivalutazione, InteresseLegale, TassoDaUtilizzare_19_1_9, TassoFisso, TipoVariazioneTasso, "
                "VariazioneTasso, TassoMinimo, TassoConvenzionale, GiorniInAnno, MesiDi30GG, Anatocismo, VerificaUsura, "
                "SuperamentoSoglia, CategoriaOperazione, TipoTasso, Euribor_Colonna, Euribor_Frequenza, Euribor_Giorni, "
                "TassoDebitore, TipoTasso_Deb, InteresseLegale_Deb, TassoFisso_Deb, TassoDaUtilizzare_19_1_9_Deb) "
                "VALUES (2009,?,1,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                {i, chiave(i), i % 3 != 0, 1000.0 * i, 12.5 * i, 2000.0 * i, 20.25 * i, QDate(2009, 1, 1).addDays(i),
                 QDate(2012, 6, 30), i % 9, i % 2 == 0, i % 3 == 0, i % 7, i % 4 < 2, i % 5 < 3, i % 2 == 1, i % 2,
                 i % 3, i % 4 == 0, codice, i % 3, i % 3, 0.5 * (i % 5), i % 3, 2.5 + 0.125 * i, i % 2 ? 365 : 360,
                 i % 4 == 1, i % 5, i % 2, i % 3 == 0, i % 6 ? QVariant(QStringLiteral("Mutui")) : QVariant(QStringLiteral("#ERR#")),
                 i % 3, codice == "EURIBOR" ? QVariant("6 mesi") : QVariant(),
                 codice == "EURIBOR" ? QVariant("1° giorno di ogni mese") : QVariant(),
                 codice == "EURIBOR" ? QVariant("360") : QVariant(), i % 2, (i + 1) % 3, i % 5 == 0, (i + 1) % 2,
                 QString::fromLatin1(kCodici[(i + 4) % 9])});
    }
    QString versione() const
    {
        const db::Row r = db.query("SELECT VersioneTestiRisposte, SimboloEuroTestiRisposte FROM Preferenze").value(0);
        return r.at(0).toString() + u'|' + r.at(1).toString();
    }
    testsupport::TempFolder folder;
    db::Database db = schema::CreaArchivio(folder.file("VelsorRiv.mdb"), "k", false, QDate(2010, 1, 1));
};

TEST_F(TestiAvvio, SavedCasesAreNotWrittenAgainAndMatchAFullRebuild)
{
    // A new archive: the marker is empty, so the first start writes the table and records it.
    EXPECT_EQ(versione(), QStringLiteral("|"));
    EXPECT_TRUE(schema::AggiornaTestiRisposteAllAvvio(db, "€"));
    EXPECT_EQ(versione(), QString::number(schema::kVersioneTestiRisposte) + "|€");

    // Cases saved one by one, as the case save writes them.
    for (int i = 1; i <= 40; ++i) {
        caso(i);
        schema::ScriviTestiRisposte(db, chiave(i));
    }
    const QStringList salvati = contenuto(db);
    ASSERT_EQ(salvati.size(), 40 * 34);
    EXPECT_FALSE(schema::AggiornaTestiRisposteAllAvvio(db, "€"));
    EXPECT_EQ(contenuto(db), salvati);
    EXPECT_EQ(contenuto(db), dopoRicostruzione(db, "€"));
    EXPECT_EQ(versione(), QString::number(schema::kVersioneTestiRisposte) + "|€");
}

TEST_F(TestiAvvio, RowsOutOfStepWithDatiAreMendedWithoutARebuild)
{
    for (int i = 1; i <= 6; ++i)
        caso(i);
    schema::RicostruisciRaccoltaInformazioni(db, "€");
    // A case that left Dati (its rows stay behind), one added without texts, one with the 35
    // rows of an earlier release's save, and a key shared by two rows.
    db.exec("DELETE FROM Dati WHERE Numero = 1");
    caso(7);
    db.exec("DELETE FROM RaccoltaInformazioni WHERE Chiave = ?", {chiave(2)});
    for (int p = 0; p < 35; ++p)
        db.exec("INSERT INTO RaccoltaInformazioni VALUES (?, ?, 'vecchio')", {chiave(2), p});
    caso(8);
    db.exec("UPDATE Dati SET Chiave = ? WHERE Numero = 8", {chiave(3)});
    EXPECT_FALSE(schema::AggiornaTestiRisposteAllAvvio(db, "€"));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM RaccoltaInformazioni WHERE Chiave = ?", {chiave(1)}).toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM RaccoltaInformazioni WHERE Chiave = ?", {chiave(3)}).toInt(), 68);
    EXPECT_EQ(contenuto(db), dopoRicostruzione(db, "€"));
}

// Cases brought in from outside (a restore, an import): many keys without texts, mended in groups
// of keys rather than one by one, and the progress a start screen shows told as it goes.
TEST_F(TestiAvvio, ManyCasesWithoutTextsAreMendedAndTheProgressIsTold)
{
    {
        db::Transaction tr(db);
        for (int i = 1; i <= 1200; ++i)
            caso(i);
        tr.commit();
    }
    schema::RicostruisciRaccoltaInformazioni(db, "€");
    const QStringList intera = contenuto(db);
    ASSERT_EQ(intera.size(), 1200 * 34);
    struct Caso
    {
        const char *nome;
        int unoOgni; // the cases whose texts went
        qint64 senzaTesti;
    };
    // Fewer than half: their keys are looked up, 500 to a statement; most of them: Dati read once.
    for (const Caso c : {Caso{"one in two, over two groups of keys", 2, 600}, Caso{"five in six", 6, 1000}}) {
        SCOPED_TRACE(c.nome);
        if (c.unoOgni == 2)
            db.exec("DELETE FROM RaccoltaInformazioni WHERE Chiave IN (SELECT Chiave FROM Dati WHERE Numero % 2 = 0)");
        else
            db.exec("DELETE FROM RaccoltaInformazioni WHERE Chiave IN (SELECT Chiave FROM Dati WHERE Numero % 6 <> 0)");
        QList<std::pair<qint64, qint64>> detti;
        EXPECT_FALSE(schema::AggiornaTestiRisposteAllAvvio(db, "€", [&](qint64 fatti, qint64 totale) {
            detti.append({fatti, totale});
        }));
        EXPECT_EQ(contenuto(db), intera);
        ASSERT_GE(detti.size(), 2);
        EXPECT_EQ(detti.first(), std::make_pair(qint64(0), c.senzaTesti));
        EXPECT_EQ(detti.last(), std::make_pair(c.senzaTesti, c.senzaTesti));
        for (qsizetype i = 1; i < detti.size(); ++i)
            EXPECT_GT(detti.at(i).first, detti.at(i - 1).first);
    }
    // Nothing out of step: nothing to tell.
    int volte = 0;
    EXPECT_FALSE(schema::AggiornaTestiRisposteAllAvvio(db, "€", [&](qint64, qint64) { ++volte; }));
    EXPECT_EQ(volte, 0);
}

TEST_F(TestiAvvio, AChangedSymbolOrVersionRebuilds)
{
    for (int i = 1; i <= 5; ++i)
        caso(i);
    ASSERT_TRUE(schema::AggiornaTestiRisposteAllAvvio(db, "€"));
    // The user chose another symbol: every Euro amount is written with it.
    EXPECT_TRUE(schema::AggiornaTestiRisposteAllAvvio(db, "E"));
    EXPECT_EQ(versione(), QString::number(schema::kVersioneTestiRisposte) + "|E");
    EXPECT_EQ(db.scalar("SELECT Valore FROM RaccoltaInformazioni WHERE Chiave = ? AND Pannello = 0", {chiave(1)}).toString(),
              QStringLiteral("E. 12,50"));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM RaccoltaInformazioni WHERE Valore LIKE '€%'").toInt(), 0);
    EXPECT_FALSE(schema::AggiornaTestiRisposteAllAvvio(db, "E"));

    // Texts of another version, or the marker forgotten by an import, are written again.
    db.exec("UPDATE RaccoltaInformazioni SET Valore = 'vecchio'");
    db.exec("UPDATE Preferenze SET VersioneTestiRisposte = ?", {schema::kVersioneTestiRisposte - 1});
    EXPECT_TRUE(schema::AggiornaTestiRisposteAllAvvio(db, "E"));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM RaccoltaInformazioni WHERE Valore = 'vecchio'").toInt(), 0);
    db.exec("UPDATE RaccoltaInformazioni SET Valore = 'vecchio'");
    schema::AnnullaVersioneTestiRisposte(db);
    EXPECT_TRUE(schema::AggiornaTestiRisposteAllAvvio(db, "E"));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM RaccoltaInformazioni WHERE Valore = 'vecchio'").toInt(), 0);
    EXPECT_EQ(versione(), QString::number(schema::kVersioneTestiRisposte) + "|E");
}

TEST_F(TestiAvvio, ACaseSavedWritesTheRecordedSymbol)
{
    caso(1);
    schema::RicostruisciRaccoltaInformazioni(db, "E");
    db.exec("UPDATE Dati SET CapitaleE = 99.5, Euro = -1");
    schema::ScriviTestiRisposte(db, chiave(1));
    EXPECT_EQ(db.scalar("SELECT Valore FROM RaccoltaInformazioni WHERE Chiave = ? AND Pannello = 0", {chiave(1)}).toString(),
              QStringLiteral("E. 99,50"));
    // A key without a Dati row loses its rows.
    db.exec("DELETE FROM Dati");
    schema::ScriviTestiRisposte(db, chiave(1));
    EXPECT_EQ(db.scalar("SELECT count(*) FROM RaccoltaInformazioni").toInt(), 0);
}

TEST(TestiAvvioArchivioVecchio, TheUpgradeAddsTheMarkerAndTheFirstStartRebuilds)
{
    db::Database db = db::Database::openMemory();
    fixtures::creaArchivioVecchio(db);
    for (int n = 1; n <= 3; ++n) {
        fixtures::inserisci(db, "Dati", {{"Anno", 2009}, {"Numero", n}, {"ProgressivoPratica", 1}, {"Chiave", chiave(n)},
                                         {"Euro", n != 2}, {"Capitale", 1000.0 * n}, {"Precetto", 1500.0 * n},
                                         {"CapitaleE", 10.0 * n}, {"PrecettoE", 15.0 * n},
                                         {"DataInizio", QDate(2009, 1, 1)}, {"TassoDaUtilizzare", 2}});
        // The rows an earlier release's save left: 35 texts of the wizard's own.
        for (int p = 0; p < 35; ++p)
            db.exec("INSERT INTO RaccoltaInformazioni VALUES (?, ?, 'riepilogo')", {chiave(n), p});
    }
    schema::AggiornaArchivioAllAvvio(db);
    ASSERT_TRUE(db.hasColumn("Preferenze", "VersioneTestiRisposte"));
    ASSERT_TRUE(db.hasColumn("Preferenze", "SimboloEuroTestiRisposte"));
    EXPECT_TRUE(db.scalar("SELECT VersioneTestiRisposte FROM Preferenze").isNull());
    EXPECT_TRUE(schema::AggiornaTestiRisposteAllAvvio(db, "€"));
    const QStringList prima = contenuto(db);
    EXPECT_EQ(prima.size(), 3 * 34);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM RaccoltaInformazioni WHERE Valore = 'riepilogo'").toInt(), 0);
    // The next start of the upgraded archive keeps the table as it is.
    schema::AggiornaArchivioAllAvvio(db);
    EXPECT_FALSE(schema::AggiornaTestiRisposteAllAvvio(db, "€"));
    EXPECT_EQ(contenuto(db), prima);
    EXPECT_EQ(contenuto(db), dopoRicostruzione(db, "€"));
}

} // namespace
