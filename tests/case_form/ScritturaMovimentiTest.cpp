/*
 * Checks how the movements grid is written to the Scal ledger table and read back.
 * ScriviMovimentiScal replaces the user rows (TassoAuto 0) with one row for each dated movement,
 * leaves generated rows alone and refreshes the model's own ledger; CaricaGrigliaMovimenti turns
 * stored rows back into grid rows in date order. Grid row 1 is the original capital, so movements
 * start at row 2 and the first stored row belongs to it. The model needs its context before the
 * capital row is written, and rates left empty are filled by EliminaRigheIncomplete before a save
 * whose result is compared with the grid.
 */
#include "Fixture.h"

#include "case_form/ScritturaMovimenti.h"

#include "schema/Schema.h"

#include "foundation/db/Database.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace case_form;
using namespace casetest;

namespace {

// Each test has its own in-memory database and a grid that already holds the original capital in
// row 1.
struct Scrittura : ::testing::Test
{
    db::Database db = db::Database::openMemory();
    const NomeTabella scal{QStringLiteral("Scal")};
    MovimentiModel m;

    void SetUp() override
    {
        schema::CreaTabelleLavoro(db);
        m.ImpostaContesto(contesto());
        m.ScriviCapitaleOriginario();
    }
    // Stores a row without going through the model, to prepare what an earlier save or the rate
    // generation left. The thirteen placeholders must match kColonneScal, in the order
    // ValoriRiga() uses.
    void inserisci(const ledger::RigaScalare &r)
    {
        QStringList colonne;
        for (const char *c : ledger::kColonneScal)
            colonne << QString::fromLatin1(c);
        db.exec(QStringLiteral("INSERT INTO Scal (%1) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)").arg(colonne.join(u',')),
                ledger::ValoriRiga(r));
    }
    // User movements in the order they were inserted, which is the grid order after a write.
    // Generated rows are filtered out.
    db::Rows utente() const
    {
        return db.query(QStringLiteral("SELECT * FROM Scal WHERE TassoAuto = 0 ORDER BY rowid"));
    }
};

TEST_F(Scrittura, ValoriDiUnaRiga)
{
    ContestoGriglia k = contesto();
    k.datDataInizio = d("01-01-1995");
    // A debtor rate applies: row 5 carries one.
    k.bTassoDebitore = true;
    m.ImpostaContesto(k);
    // Dated 2001, so the typed amount is in Lire; the rows from 2003 are in Euro. Points separate
    // thousands and the comma marks decimals.
    movimento(m, 2, "15-03-2001", kPagamento, "1.000.000", QStringLiteral("5,5"));
    movimento(m, 3, "15-03-2003", kNuovoCapitale, "2.500,00");
    movimento(m, 4, "15-04-2003", kAccessorio, "80");
    movimento(m, 5, "15-05-2003", kPagamento, "10");
    digita(m, kColImputazione, 5, kAlCapitale);
    digita(m, kColTassoDeb, 5, QStringLiteral("12,125"));
    // An apostrophe and double quotes together: the text must come back unchanged, which it would
    // not if it were pasted into the SQL.
    digita(m, kColCausale, 5, QStringLiteral("L'acconto \"saldo\""));
    inserisci(rigaTasso("01-01-1995", 7.0f));

    ASSERT_EQ(ScriviMovimentiScal(db, scal, m), 4);
    const db::Rows r = utente();
    ASSERT_EQ(r.size(), 4);
    // 1.000.000 / 1936,27 = 516,4568990..., to 5 decimals half to even.
    EXPECT_EQ(r[0]["Data"].toDate(), d("15-03-2001"));
    // Typed as positive, stored as negative: the sign marks a payment.
    EXPECT_DOUBLE_EQ(r[0]["Anticipo"].toDouble(), -1000000);
    EXPECT_DOUBLE_EQ(r[0]["AnticipoE"].toDouble(), -516.4569);
    EXPECT_EQ(r[0]["ValutaOriginaria"].toString(), QStringLiteral("L"));
    EXPECT_FLOAT_EQ(float(r[0]["Tasso"].toDouble()), 5.5f);
    EXPECT_FALSE(r[0]["ImputazioneACapitale"].toBool());

    // A Euro movement keeps 0 on the Lire side. The conversion shown above goes from Lire to Euro
    // and has no counterpart here.
    EXPECT_DOUBLE_EQ(r[1]["Anticipo"].toDouble(), 0);
    EXPECT_DOUBLE_EQ(r[1]["AnticipoE"].toDouble(), 2500);
    EXPECT_EQ(r[1]["ValutaOriginaria"].toString(), QStringLiteral("E"));
    EXPECT_FALSE(r[1]["Accessorio"].toBool());

    // A new capital and an accessory are both stored as positive amounts, so this flag is what
    // tells them apart.
    EXPECT_TRUE(r[2]["Accessorio"].toBool());
    EXPECT_FALSE(r[2]["ImputazioneACapitale"].toBool());

    EXPECT_TRUE(r[3]["ImputazioneACapitale"].toBool());
    EXPECT_DOUBLE_EQ(r[3]["AnticipoE"].toDouble(), -10);
    EXPECT_FLOAT_EQ(float(r[3]["Tasso_Deb"].toDouble()), 12.125f);
    EXPECT_EQ(r[3]["Causale"].toString(), QStringLiteral("L'acconto \"saldo\""));
    EXPECT_FALSE(r[3]["TassoAuto"].toBool());
    EXPECT_FALSE(r[3]["TassoDebitore"].toBool()) << "the table's default";

    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM Scal WHERE TassoAuto <> 0")).toInt(), 1)
        << "generated rows are never touched";
    // The four movements and the generated row.
    EXPECT_EQ(m.Scal().size(), 5u) << "the model's ledger is the one written";
}

// With nothing but the capital row in the grid, the write still runs: it returns 0 and deletes the
// user row, while the generated one stays. An empty grid therefore means no movements, not nothing
// to do.
TEST_F(Scrittura, SoloLaRigaUnoCancellaIMovimenti)
{
    inserisci(rigaTasso("15-03-2005", 3.0f, false));
    inserisci(rigaTasso("01-01-2005", 3.0f, true));
    EXPECT_EQ(ScriviMovimentiScal(db, scal, m), 0);
    EXPECT_TRUE(utente().isEmpty());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM Scal")).toInt(), 1);
}

TEST_F(Scrittura, UnaRigaSenzaDataNonSiScrive)
{
    // The state after a rate edit, while other rows are still being typed.
    movimento(m, 2, "15-03-2005", kPagamento, "100");
    // Row 3 has a type, an amount and a rate but no date, and row 4 is empty. Both are skipped
    // without an error, so a write can happen while the user is still typing; the returned count
    // leaves them out.
    m.ImpostaNumeroRighe(4);
    digita(m, kColTipo, 3, kNuovoCapitale);
    digita(m, kColImporto, 3, QStringLiteral("50"));
    digita(m, kColTassoCred, 3, QStringLiteral("4"));
    EXPECT_EQ(ScriviMovimentiScal(db, scal, m), 1);
    EXPECT_EQ(utente().size(), 1);
}

TEST_F(Scrittura, UnErroreLasciaScalComEra)
{
    inserisci(rigaTasso("15-03-2005", 3.0f, false));
    inserisci(rigaTasso("01-01-2005", 3.0f, true));
    const db::Rows prima = db.query(QStringLiteral("SELECT * FROM Scal ORDER BY rowid"));
    const ledger::Scal copia = LeggiScal(db, scal);
    // Gives the model the ledger as stored, so the check at the end can show that a failed write
    // does not replace it.
    m.ImpostaScal(copia);
    movimento(m, 2, "15-03-2005", kPagamento, "100");
    movimento(m, 3, "16-03-2005", kPagamento, "200");
    movimento(m, 4, "17-03-2005", kPagamento, "300");
    // The trigger stops the third movement, 300 typed and -300 stored. By then the old user row
    // has been deleted and two new ones inserted, so the failure falls halfway through the work.
    db.execScript(QStringLiteral("CREATE TRIGGER terza BEFORE INSERT ON Scal WHEN NEW.AnticipoE = -300 "
                                 "BEGIN SELECT RAISE(ABORT, 'disco pieno'); END;"));
    EXPECT_THROW(ScriviMovimentiScal(db, scal, m), db::Error);
    EXPECT_EQ(db.query(QStringLiteral("SELECT * FROM Scal ORDER BY rowid")).size(), prima.size());
    // Compared value by value in rowid order: an equal count alone would also fit a table where
    // the old row had been swapped for a new one.
    for (int i = 0; i < prima.size(); ++i)
        EXPECT_EQ(db.query(QStringLiteral("SELECT * FROM Scal ORDER BY rowid"))[i].values(), prima[i].values());
    // The model's ledger changes after a successful write and not before, or grid and table would
    // disagree after an error.
    EXPECT_EQ(m.Scal(), copia);
    EXPECT_EQ(db.transactionDepth(), 0);
}

// What is written and loaded again must give the same grid, cell by cell. The rows cover Lire and
// Euro, the three types, both imputations and typed as well as filled rates.
TEST_F(Scrittura, AndataERitorno)
{
    ContestoGriglia k = contesto();
    k.datDataInizio = d("01-01-1995");
    m.ImpostaContesto(k);
    m.ScriviCapitaleOriginario();
    movimento(m, 2, "15-03-2001", kPagamento, "1.000.000", QStringLiteral("5,125"));
    movimento(m, 3, "15-03-2003", kNuovoCapitale, "2.500,55");
    movimento(m, 4, "15-04-2003", kAccessorio, "80");
    movimento(m, 5, "15-05-2003", kPagamento, "10");
    digita(m, kColImputazione, 5, kAlCapitale);
    // 12,123 has no exact binary form, so getting the same text back depends on the three decimals
    // used when the rate is shown.
    digita(m, kColTassoDeb, 5, QStringLiteral("12,123"));
    digita(m, kColCausale, 5, QStringLiteral("acconto"));
    // As the calculation and the save do: the empty debtor rates are filled first.
    ASSERT_EQ(m.EliminaRigheIncomplete(), std::nullopt);
    const int n = ScriviMovimentiScal(db, scal, m);
    // Taken after the empty rates were filled. An earlier copy would differ from the reloaded grid
    // in those cells.
    const QList<RigaMovimento> prima = m.Righe();

    MovimentiModel riaperta;
    riaperta.ImpostaContesto(k);
    // The count comes from the write, as it would from the stored case; 0 would load nothing.
    CaricaGrigliaMovimenti(db, scal, riaperta, n);
    EXPECT_EQ(riaperta.Righe(), prima);
}

TEST_F(Scrittura, CaricamentoDellaGriglia)
{
    // A new case: nothing is loaded, the grid is not cleared.
    MovimentiModel nuova;
    // Three rows and a text typed by hand: with a count of 0 the call returns without touching
    // them.
    nuova.ImpostaNumeroRighe(3);
    digita(nuova, kColCausale, 2, QStringLiteral("resta"));
    CaricaGrigliaMovimenti(db, scal, nuova, 0);
    EXPECT_EQ(nuova.NumeroRighe(), 3);
    EXPECT_EQ(nuova.Riga(2).causale, QStringLiteral("resta"));

    // Movements counted but no user row left: the capital and an empty row 2.
    CaricaGrigliaMovimenti(db, scal, m, 1);
    EXPECT_EQ(m.NumeroRighe(), 2);
    EXPECT_EQ(m.Riga(1).causale, kCapitaleOriginario);
    EXPECT_EQ(m.Riga(2), RigaMovimento{});

    // A Lire payment with ImputazioneACapitale Null; a Euro new capital; an accessory with a
    // negative amount; a row with ValutaOriginaria Null.
    db.exec(QStringLiteral("INSERT INTO Scal (Data, Anticipo, AnticipoE, Tasso, Tasso_Deb, TassoAuto, ValutaOriginaria, "
                           "ImputazioneACapitale, Accessorio) VALUES ('2001-05-10', -1000, -0.52, 5, 0, 0, 'L', NULL, 0)"));
    // Inserted before the 2002 row but dated after it, so insertion order and date order differ.
    db.exec(QStringLiteral("INSERT INTO Scal (Data, Anticipo, AnticipoE, Tasso, Tasso_Deb, TassoAuto, ValutaOriginaria, "
                           "Accessorio, Causale) VALUES ('2003-02-01', 0, 500.5, 5, 0, 0, 'E', 0, 'nuova somma')"));
    db.exec(QStringLiteral("INSERT INTO Scal (Data, Anticipo, AnticipoE, Tasso, Tasso_Deb, TassoAuto, ValutaOriginaria, "
                           "Accessorio) VALUES ('2002-06-01', 0, -20, 5, 0, 0, 'E', -1)"));
    // The two amounts disagree on purpose, 99 in Lire and 7 in Euro, so the one shown tells which
    // column was read.
    db.exec(QStringLiteral("INSERT INTO Scal (Data, Anticipo, AnticipoE, Tasso, Tasso_Deb, TassoAuto, ValutaOriginaria, "
                           "Accessorio) VALUES ('2004-01-01', 99, 7, 0, 0, 0, NULL, 0)"));
    // A generated row: it gets no line in the grid but counts in the model's ledger, which makes
    // five rows there with the four movements.
    db.exec(QStringLiteral("INSERT INTO Scal (Data, Tasso, TassoAuto) VALUES ('2001-01-01', 8, -1)"));
    CaricaGrigliaMovimenti(db, scal, m, 4);
    ASSERT_EQ(m.NumeroRighe(), 5);
    EXPECT_EQ(m.Riga(2).tipo, kPagamento);
    EXPECT_EQ(m.Riga(2).valuta, kLire);
    // Lire are shown without decimals, and a payment keeps its minus sign.
    EXPECT_EQ(m.cellText(kColImporto, 2), QStringLiteral("-1.000"));
    EXPECT_EQ(m.Riga(2).imputazione, kAdInteressi);
    // Model indexes start at 0 while grid rows and columns start at 1, hence index(1,
    // kColImputazione - 1) for row 2. A payment lets the user choose the imputation; the accessory
    // below does not.
    EXPECT_TRUE(m.flags(m.index(1, kColImputazione - 1)) & Qt::ItemIsEditable);
    EXPECT_EQ(m.Riga(2).tassoCred, QStringLiteral("5,000"));
    EXPECT_EQ(m.Riga(2).tassoDeb, QStringLiteral("0,000"));

    EXPECT_EQ(m.Riga(3).tipo, kAccessorio) << "in date order";
    EXPECT_EQ(m.Riga(3).imputazione, kAdInteressi);
    EXPECT_FALSE(m.flags(m.index(2, kColImputazione - 1)) & Qt::ItemIsEditable);

    EXPECT_EQ(m.Riga(4).tipo, kNuovoCapitale);
    EXPECT_EQ(m.Riga(4).valuta, kEuro);
    EXPECT_EQ(m.cellText(kColImporto, 4), QStringLiteral("500,50"));
    EXPECT_TRUE(m.Riga(4).imputazione.isEmpty());
    EXPECT_EQ(m.Riga(4).causale, QStringLiteral("nuova somma"));

    EXPECT_EQ(m.Riga(5).valuta, kEuro) << "a Null currency is Euro, from AnticipoE";
    EXPECT_EQ(m.cellText(kColImporto, 5), QStringLiteral("7,00"));
    EXPECT_EQ(m.Scal().size(), 5u);

    ContestoGriglia k = contesto();
    // In the usury calculation the creditor rate takes four decimals, so 5,000 becomes 5,0000,
    // while the debtor rate keeps three. The context has to be set before loading, as the texts
    // are built then.
    k.bCalcoloTassoUsura = true;
    m.ImpostaContesto(k);
    CaricaGrigliaMovimenti(db, scal, m, 4);
    EXPECT_EQ(m.Riga(2).tassoCred, QStringLiteral("5,0000"));
    EXPECT_EQ(m.Riga(2).tassoDeb, QStringLiteral("0,000"));
    EXPECT_EQ(m.Riga(5).tassoCred, QStringLiteral("0,0000"));
}

// The sign of an amount normally separates a payment from a new capital, and 0 gives no such hint.
// Each type must still survive the trip through the table.
TEST_F(Scrittura, UnImportoZeroTieneIlSuoTipo)
{
    // Movements of 0, as typed, in both currencies: each comes back of its own kind, also after
    // the ledger is written again from memory (as the rebuild of the generated rows does).
    ContestoGriglia k = contesto();
    k.datDataInizio = d("01-01-1995");
    m.ImpostaContesto(k);
    m.ScriviCapitaleOriginario();
    movimento(m, 2, "15-03-2001", kPagamento, "0");
    movimento(m, 3, "16-03-2001", kPagamento, "0");
    digita(m, kColImputazione, 3, kAlCapitale);
    movimento(m, 4, "17-03-2001", kNuovoCapitale, "0");
    movimento(m, 5, "15-03-2005", kPagamento, "0");
    movimento(m, 6, "16-03-2005", kPagamento, "0");
    digita(m, kColImputazione, 6, kAlCapitale);
    movimento(m, 7, "17-03-2005", kNuovoCapitale, "0");
    movimento(m, 8, "18-03-2005", kAccessorio, "0");
    ASSERT_EQ(m.EliminaRigheIncomplete(), std::nullopt);
    const int n = ScriviMovimentiScal(db, scal, m);
    ASSERT_EQ(n, 7);
    const QList<RigaMovimento> prima = m.Righe();
    struct Atteso
    {
        QString tipo;
        QString imputazione;
        QString valuta;
    };
    const Atteso attesi[] = {{kPagamento, kAdInteressi, kLire},  {kPagamento, kAlCapitale, kLire},
                             {kNuovoCapitale, QString(), kLire}, {kPagamento, kAdInteressi, kEuro},
                             {kPagamento, kAlCapitale, kEuro},   {kNuovoCapitale, QString(), kEuro},
                             {kAccessorio, QString(), kEuro}};
    // prima[0] is the capital, so movement i is at prima[i + 1] and in grid row i + 2.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(prima[i + 1].tipo, attesi[i].tipo) << "row " << i + 2;
        EXPECT_EQ(prima[i + 1].imputazione, attesi[i].imputazione) << "row " << i + 2;
        EXPECT_EQ(prima[i + 1].valuta, attesi[i].valuta) << "row " << i + 2;
    }
    // Every reader takes the amounts as 0.
    for (const db::Row &r : utente()) {
        EXPECT_EQ(r["Anticipo"].toDouble(), 0.0);
        EXPECT_EQ(r["AnticipoE"].toDouble(), 0.0);
        EXPECT_FALSE(r["AnticipoE"].isNull());
    }

    MovimentiModel riaperta;
    riaperta.ImpostaContesto(k);
    CaricaGrigliaMovimenti(db, scal, riaperta, n);
    EXPECT_EQ(riaperta.Righe(), prima);

    // Empties the table and fills it again from the rows in memory. The type must therefore be
    // kept by RigaScalare and ValoriRiga() too, not just by the statement that first wrote it.
    const ledger::Scal letto = LeggiScal(db, scal);
    db.exec(QStringLiteral("DELETE FROM Scal"));
    for (const ledger::RigaScalare &r : letto)
        inserisci(r);
    MovimentiModel rigenerata;
    rigenerata.ImpostaContesto(k);
    CaricaGrigliaMovimenti(db, scal, rigenerata, n);
    // Grid rows count from 1 and the list from 0, so row r is compared with prima[r - 1].
    for (int r = 2; r <= 8; ++r)
        EXPECT_EQ(rigenerata.Riga(r).tipo, prima[r - 1].tipo) << "row " << r;
}

TEST_F(Scrittura, UnImportoZeroDellaFormaPrecedente)
{
    // Rows of 0 as earlier saves wrote them, both amounts 0: a new capital, unless imputed to
    // capital, which only a payment is.
    db.exec(QStringLiteral("INSERT INTO Scal (Data, Anticipo, AnticipoE, Tasso, Tasso_Deb, TassoAuto, ValutaOriginaria, "
                           "ImputazioneACapitale, Accessorio) VALUES ('2003-05-10', 0, 0, 5, 0, 0, 'E', 0, 0)"));
    db.exec(QStringLiteral("INSERT INTO Scal (Data, Anticipo, AnticipoE, Tasso, Tasso_Deb, TassoAuto, ValutaOriginaria, "
                           "ImputazioneACapitale, Accessorio) VALUES ('2003-05-11', 0, 0, 5, 0, 0, 'E', -1, 0)"));
    // The two stored rows differ in ImputazioneACapitale apart from the date, so that flag alone
    // decides between new capital and payment.
    CaricaGrigliaMovimenti(db, scal, m, 2);
    ASSERT_EQ(m.NumeroRighe(), 3);
    EXPECT_EQ(m.Riga(2).tipo, kNuovoCapitale);
    EXPECT_TRUE(m.Riga(2).imputazione.isEmpty());
    EXPECT_EQ(m.Riga(3).tipo, kPagamento);
    EXPECT_EQ(m.Riga(3).imputazione, kAlCapitale);
    EXPECT_EQ(m.cellText(kColImporto, 3), QStringLiteral("0,00"));
}

// The ledger may live in an attached database. Both databases have a Scal table, so a name without
// its schema would reach the one in main.
TEST(ScritturaRete, LaTabellaDelDatabaseDiLavoro)
{
    testsupport::TempFolder cartella;
    const QString percorso = cartella.file(QStringLiteral("Scal.mdb"));
    // Closed at once, so that the attached connection is the only one using the file.
    schema::CreaDatabaseLavoro(percorso, QStringLiteral("chiave")).close();
    db::Database archivio = db::Database::openMemory();
    schema::CreaTabelleLavoro(archivio);
    archivio.attach(percorso, QStringLiteral("lavoro"), QStringLiteral("chiave"));
    MovimentiModel m;
    m.ImpostaContesto(contesto());
    m.ScriviCapitaleOriginario();
    movimento(m, 2, "15-03-2005", kPagamento, "100");
    // The two-part name carries the schema given to attach().
    const NomeTabella lavoro(QStringLiteral("lavoro"), QStringLiteral("Scal"));
    EXPECT_EQ(ScriviMovimentiScal(archivio, lavoro, m), 1);
    EXPECT_EQ(archivio.scalar(QStringLiteral("SELECT count(*) FROM lavoro.Scal")).toInt(), 1);
    // The write, and the deletion that comes with it, went to the attached table alone.
    EXPECT_EQ(archivio.scalar(QStringLiteral("SELECT count(*) FROM main.Scal")).toInt(), 0);
}

} // namespace
