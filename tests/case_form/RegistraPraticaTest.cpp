// The case save and the removal of an abandoned case, on an archive of their own.

#include "Fixture.h"

#include "case_form/RegistraPratica.h"

#include "schema/Schema.h"

#include "foundation/Errore.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace case_form;
using casetest::d;

namespace {

// Reads as number 12 in seven digits, year 2009 in four and progressive 1 in four. The removal
// test builds its second case the same way, with 0000013 in front.
const QString kChiave = QStringLiteral("000001220090001");

// Chiave is left unset on purpose: a row from here has no key until inserisci() or the save gives
// it one, so a count by key shows whether the save did so.
ledger::RigaScalare riga(const char *data, double euro, bool automatica = false)
{
    ledger::RigaScalare r;
    r.Data = d(data);
    r.AnticipoE = euro;
    r.Tasso = 3.0f;
    r.TassoAuto = automatica;
    // A generated row has no original currency and stores NULL; a user row here is in Euro.
    r.ValutaOriginaria = automatica ? std::nullopt : std::optional<QString>(QStringLiteral("E"));
    r.Causale = QStringLiteral("riga");
    return r;
}

// gtest builds a new fixture for each test, so each one starts from its own folder and archive and
// may delete rows or leave the file changed. SetUp() stores an already saved case and fills dati
// with different values, so a column that was written can be told from one left as it was.
struct Registra : ::testing::Test
{
    testsupport::TempFolder tmp;
    // Declared after tmp, so it is destroyed first: members go in reverse order, and the
    // connection closes before the folder object does.
    db::Database db = schema::CreaArchivio(tmp.file(QStringLiteral("VelsorRiv.mdb")), QStringLiteral("k"), false,
                                           QDate(2026, 3, 31));
    const NomeTabella scal{QStringLiteral("Scal")};
    DatiRegistrazione dati;

    void SetUp() override
    {
        // These values are markers. 777 and 888 sit in the Lire pair while dati is a Euro case,
        // and the rate codes, category and Euribor columns are texts that dati does not carry.
        // Finding them after a save means that the save left those columns alone.
        db.exec(QStringLiteral("INSERT INTO Dati (Anno, Numero, ProgressivoPratica, Chiave, Capitale, Precetto, "
                               "CategoriaOperazione, TassoDaUtilizzare_19_1_9, TassoDaUtilizzare_19_1_9_Deb, "
                               "Euribor_Colonna, Euribor_Colonna_Deb) VALUES (2009, 12, 1, ?, 777, 888, 'Mutui', 'UFFI', "
                               "'PRIM', '3 mesi', '12 mesi')"),
                {kChiave});
        // What an earlier save left: index rows, saved movements, the ledger.
        for (int i = 0; i < 35; ++i)
            db.exec(QStringLiteral("INSERT INTO RaccoltaInformazioni (Chiave, Pannello, Valore) VALUES (?, ?, 'vecchio')"),
                    {kChiave, i});
        // One old row in ScalTot, then one user row and one generated row in Scal. The save has to
        // replace the first two and keep the third. The old rows are also what lets the failure
        // test work, because a BEFORE DELETE trigger fires per row and stays silent on an empty
        // table.
        inserisci(QStringLiteral("ScalTot"), riga("01-01-2005", 5));
        inserisci(QStringLiteral("Scal"), riga("01-01-2005", 5));
        inserisci(QStringLiteral("Scal"), riga("31-12-2009", 0, true));

        ledger::SchedaPratica &p = dati.pratica;
        p.Anno = 2009;
        p.Numero = 12;
        p.ProgressivoPratica = 1;
        p.Chiave = kChiave;
        // Without this flag RegistraPratica returns nullopt and writes nothing, as
        // NienteSenzaDatiGiuridiciCompleti checks.
        p.Calcolata = true;
        p.Euro = true;
        p.CapitaleE = 1000;
        p.PrecettoE = 1100;
        p.DataInizio = d("01-01-2009");
        p.DataFine = d("31-12-2010");
        // 255 means that the rate column is not to be written at all. It differs from -1, which
        // writes NULL.
        p.TassoDaUtilizzare = 255;
        p.TassoDaUtilizzare_Deb = 255;
        // No category chosen: the stored name stays.
        p.CategoriaOperazione = -1;
        p.GiorniInAnno = 365;
        dati.righeUtente = {riga("15-03-2009", -100), riga("15-06-2009", 200)};
    }

    // Puts a row straight into a table, bypassing the save. The column list comes from
    // kColonneScal and the values from ValoriRiga(), so both must keep the same order, and the
    // thirteen placeholders must follow any change in their number.
    void inserisci(const QString &tabella, const ledger::RigaScalare &r)
    {
        QStringList colonne;
        for (const char *c : ledger::kColonneScal)
            colonne << QString::fromLatin1(c);
        ledger::RigaScalare copia = r;
        // The key goes on ScalTot rows alone. Scal rows stay without one, so finding it there
        // later proves that the save filled it, on the kept generated row too.
        if (tabella == QStringLiteral("ScalTot"))
            copia.Chiave = kChiave;
        db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)").arg(tabella, colonne.join(u',')),
                ledger::ValoriRiga(copia));
    }

    QVariant dato(const char *colonna) const
    {
        // A column name cannot be a bound parameter, so it is put into the text; the key is bound.
        return db.scalar(QStringLiteral("SELECT %1 FROM Dati WHERE Chiave = ?").arg(QString::fromLatin1(colonna)), {kChiave});
    }

    // The answer texts in a fixed order, so that two readings can be compared as lists. NULL is
    // spelled out because toString() would turn it into the same empty text as an empty answer.
    QStringList testi() const
    {
        QStringList s;
        for (const db::Row &r : db.query(QStringLiteral("SELECT Chiave, Pannello, Valore FROM RaccoltaInformazioni "
                                                        "ORDER BY Chiave, Pannello")))
            s << r.at(0).toString() + u'|' + r.at(1).toString() + u'|'
                     + (r.at(2).isNull() ? QStringLiteral("<null>") : r.at(2).toString());
        return s;
    }

    // Every row of the tables the save writes, as text.
    QStringList istantanea() const
    {
        // Two equal snapshots mean that nothing was written. Ordering by rowid also brings out
        // rows that were deleted and inserted again in another order, which a count would miss.
        QStringList s;
        for (const char *t : {"Dati", "RaccoltaInformazioni", "Scal", "ScalTot", "Scaglioni"})
            for (const db::Row &r : db.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QString::fromLatin1(t)))) {
                QStringList celle;
                for (const QVariant &v : r.values())
                    celle << v.toString();
                s << QString::fromLatin1(t) + u':' + celle.join(u'|');
            }
        return s;
    }
};

// Saving the same data twice has to give the same archive. The second pass would show rows added
// instead of replaced: four in ScalTot rather than two, or five in Scal rather than three.
TEST_F(Registra, ScriveTuttoUnaVoltaSola)
{
    for (int volta = 0; volta < 2; ++volta) {
        // The result is the number of user movements, here the two in righeUtente. The generated
        // row is not counted.
        ASSERT_EQ(RegistraPratica(db, scal, dati), 2);
        // The answer texts are those the start-up rebuild writes from the stored row.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM RaccoltaInformazioni WHERE Chiave = ?"), {kChiave}).toInt(), 34);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT Valore FROM RaccoltaInformazioni WHERE Chiave = ? AND Pannello = 0"),
                            {kChiave})
                      .toString(),
                  QStringLiteral("€. 1.000,00"));
        // The rebuild recomputes the texts from the stored Dati row. Equality therefore ties the
        // save's own formatting to it: if the two drifted apart, the answers would change at the
        // next start-up without anyone editing the case.
        const QStringList salvati = testi();
        schema::RicostruisciRaccoltaInformazioni(db, QStringLiteral("€"));
        EXPECT_EQ(testi(), salvati);
        // Only the user rows reach ScalTot; every ledger row carries the key.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM ScalTot WHERE Chiave = ?"), {kChiave}).toInt(), 2);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM ScalTot WHERE TassoAuto <> 0")).toInt(), 0);
        // Three is the two new movements plus the generated row kept from SetUp(). The total below
        // is three as well, so no row without a key remains and the old user row is gone.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Scal WHERE Chiave = ?"), {kChiave}).toInt(), 3);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Scal")).toInt(), 3);
        EXPECT_EQ(dato("Movimenti").toInt(), 2);
    }
    // A Euro case leaves the Lire pair as stored.
    EXPECT_DOUBLE_EQ(dato("CapitaleE").toDouble(), 1000);
    EXPECT_DOUBLE_EQ(dato("PrecettoE").toDouble(), 1100);
    EXPECT_DOUBLE_EQ(dato("Capitale").toDouble(), 777);
    EXPECT_DOUBLE_EQ(dato("Precetto").toDouble(), 888);
    EXPECT_EQ(dato("DataInizio").toDate(), QDate(2009, 1, 1));
    // Not written by the replay (255) or no category: as stored.
    EXPECT_EQ(dato("TassoDaUtilizzare_19_1_9").toString(), QStringLiteral("UFFI"));
    EXPECT_EQ(dato("TassoDaUtilizzare_19_1_9_Deb").toString(), QStringLiteral("PRIM"));
    EXPECT_EQ(dato("CategoriaOperazione").toString(), QStringLiteral("Mutui"));
    // dati sets neither Euribor flag, so these columns are left out of the update.
    EXPECT_EQ(dato("Euribor_Colonna").toString(), QStringLiteral("3 mesi"));
}

// What the start-up purge removes is never stored: a gross amount of 0 is the capital, and a case
// without a capital is refused with nothing written.
TEST_F(Registra, LordoZeroEPrendeIlCapitaleSenzaCapitaleNonRegistra)
{
    // Euro side first: PrecettoE is 0 and CapitaleE is 1000, so 1000 is stored as the gross
    // amount.
    ledger::SchedaPratica &p = dati.pratica;
    p.PrecettoE = 0;
    ASSERT_TRUE(RegistraPratica(db, scal, dati));
    EXPECT_DOUBLE_EQ(dato("PrecettoE").toDouble(), 1000);
    // The same rule on the Lire pair. CapitaleE still holds 1000, so reading 1936270 shows that
    // the replacement comes from the capital of the case's own currency.
    p.Euro = false;
    p.Capitale = 1936270;
    p.Precetto = 0;
    ASSERT_TRUE(RegistraPratica(db, scal, dati));
    EXPECT_DOUBLE_EQ(dato("Precetto").toDouble(), 1936270);

    // Taken after two good saves, so the refusals below are measured against a complete case.
    const QStringList prima = istantanea();
    for (const bool euro : {true, false}) {
        p.Euro = euro;
        // Both capitals are cleared, so the other currency cannot stand in for the missing one.
        // The gross amounts stay at 500 to show that they do not replace a capital either.
        p.Capitale = p.CapitaleE = 0;
        p.Precetto = p.PrecettoE = 500;
        try {
            RegistraPratica(db, scal, dati);
            // ADD_FAILURE records the failure and goes on, so the second currency is still tried;
            // FAIL would leave the test at the first.
            ADD_FAILURE() << "a case without a capital was stored";
        } catch (const Errore &e) {
            EXPECT_EQ(e.messaggio(), kMsgCapitaleMancante);
        }
    }
    EXPECT_EQ(istantanea(), prima);
    // Runs the start-up pass on the result: the case must still be there, since a stored zero
    // amount would make the purge remove it.
    schema::AggiornaArchivioAllAvvio(db);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM Dati")).toInt(), 1);
}

// Follows answers whose stored form differs from the one in memory. The case is in Lire and uses
// Euribor on the debtor side alone, so each half also shows what is left untouched on the other.
TEST_F(Registra, ColonneDelleRisposte)
{
    ledger::SchedaPratica &p = dati.pratica;
    p.Euro = false;
    p.Capitale = 1936270;
    p.Precetto = 2000000;
    p.VariazioneTasso = num::Currency::fromDouble(-1.5);
    p.VariazioneTasso_Deb = num::Currency::fromDouble(2.25);
    p.VerificaUsura = true;
    p.TassoDebitore = false;
    // Position 16 in the code table is LIBERO; -1 on the debtor side empties the column, replacing
    // the PRIM stored by SetUp().
    p.TassoDaUtilizzare = 16;
    p.TassoDaUtilizzare_Deb = -1;
    p.TassoFisso = 2;
    dati.bTas_Euribor_Deb = true;
    dati.EuriborPratica_Deb.strColonna = QStringLiteral("1 mese");
    ASSERT_TRUE(RegistraPratica(db, scal, dati));
    EXPECT_FALSE(dato("Euro").toBool());
    EXPECT_DOUBLE_EQ(dato("Capitale").toDouble(), 1936270);
    EXPECT_DOUBLE_EQ(dato("Precetto").toDouble(), 2000000);
    // p.CapitaleE still holds 1000 from SetUp(), so reading 0 shows that a Lire save does not
    // write the Euro pair.
    EXPECT_DOUBLE_EQ(dato("CapitaleE").toDouble(), 0);
    // The sign is dropped on the way in: -1.5 is stored as 1.5, while 2.25 stays as it is. Code
    // that reads this column cannot take the direction of the variation from it.
    EXPECT_EQ(dato("VariazioneTasso").value<num::Currency>(), num::Currency::fromDouble(1.5));
    EXPECT_EQ(dato("VariazioneTasso_Deb").value<num::Currency>(), num::Currency::fromDouble(2.25));
    // Both flags are stored inverted: VerificaUsura true becomes 0 and TassoDebitore false becomes
    // 1. Reading or writing them directly would swap their meaning.
    EXPECT_EQ(dato("VerificaUsura").toInt(), 0);
    EXPECT_EQ(dato("TassoDebitore").toInt(), 1);
    EXPECT_EQ(dato("TassoFisso").toInt(), 2);
    EXPECT_EQ(dato("TassoDaUtilizzare_19_1_9").toString(), QStringLiteral("LIBERO"));
    EXPECT_TRUE(dato("TassoDaUtilizzare_19_1_9_Deb").isNull());
    // Only the side on Euribor writes its three columns.
    EXPECT_EQ(dato("Euribor_Colonna").toString(), QStringLiteral("3 mesi"));
    EXPECT_EQ(dato("Euribor_Colonna_Deb").toString(), QStringLiteral("1 mese"));
    EXPECT_EQ(dato("Euribor_Giorni_Deb").toString(), QStringLiteral("360"));
}

// The result is an optional inside an optional. An empty outer one means leave the column alone,
// an empty inner one means write NULL, and a text is the code to store.
TEST_F(Registra, CodiciDeiTassi)
{
    // The position in this list is the number held in TassoDaUtilizzare, so 2 gives UFFI and 18
    // gives MORA10. Reordering the codes would change the rate of cases being saved.
    const char *codici[] = {"MORA7", "MORA9", "UFFI", "RENDBOTLORDO", "RENDBOTNETTO", "RENDLORDO", "RENDNETTO", "PRIM",
                            "INPS", "OOPP", "EURIBOR", "FONDIARIO", "RIMBORSI", "RITARDO", "DILAZIONI",
                            "MORAPAGAMENTO", "LIBERO", "MORA8", "MORA10"};
    for (int i = 0; i < 19; ++i)
        EXPECT_EQ(CodiceTassoDaRegistrare(i), std::optional<std::optional<QString>>(QString::fromLatin1(codici[i])));
    // The inner optional is spelled out because a bare nullopt would compare with the outer level
    // and mean the opposite: column not written.
    EXPECT_EQ(CodiceTassoDaRegistrare(-1), std::optional<std::optional<QString>>(std::optional<QString>()));
    EXPECT_EQ(CodiceTassoDaRegistrare(255), std::nullopt);
    // 19 is the first number past the table and is treated like 255, so an unknown rate does not
    // overwrite the stored code.
    EXPECT_EQ(CodiceTassoDaRegistrare(19), std::nullopt);
}

TEST_F(Registra, CategoriaPerNomeMaiIlSegnoDiErrore)
{
    // The id is read from the archive, so the test does not depend on how the categories are
    // numbered.
    const QVariant id = db.scalar(QStringLiteral("SELECT IDCategoriaOperazione FROM CategorieOperazioni "
                                                 "ORDER BY IDCategoriaOperazione LIMIT 1"));
    const QString nome = db.scalar(QStringLiteral("SELECT CategoriaOperazione FROM CategorieOperazioni WHERE "
                                                  "IDCategoriaOperazione = ?"),
                                   {id})
                             .toString();
    // With an empty name the comparisons below would prove little.
    ASSERT_FALSE(nome.isEmpty());
    dati.pratica.CategoriaOperazione = id.toInt();
    ASSERT_TRUE(RegistraPratica(db, scal, dati));
    EXPECT_EQ(dato("CategoriaOperazione").toString(), nome);
    // An id that is not in the table does not stop the save: the name written just before stays,
    // and no error mark takes its place.
    dati.pratica.CategoriaOperazione = 987654;
    ASSERT_TRUE(RegistraPratica(db, scal, dati));
    EXPECT_EQ(dato("CategoriaOperazione").toString(), nome);
}

// A case not yet calculated is no error. The empty result tells the caller that nothing was saved,
// which differs from 0, a save without movements.
TEST_F(Registra, NienteSenzaDatiGiuridiciCompleti)
{
    const QStringList prima = istantanea();
    dati.pratica.Calcolata = false;
    EXPECT_EQ(RegistraPratica(db, scal, dati), std::nullopt);
    EXPECT_EQ(istantanea(), prima);
}

// The Dati row is gone while its answers and ledger rows remain. The save must notice before it
// replaces those, or it would leave movements for a case that does not exist.
TEST_F(Registra, PraticaScomparsaDallArchivio)
{
    db.exec(QStringLiteral("DELETE FROM Dati"));
    const QStringList prima = istantanea();
    try {
        RegistraPratica(db, scal, dati);
        FAIL() << "registrata una pratica che non c'è";
    } catch (const Errore &e) {
        EXPECT_EQ(e.messaggio(), kMsgPraticaNonTrovata);
    }
    EXPECT_EQ(istantanea(), prima);
}

// Each statement of the save fails in turn: the archive and the ledger stay as they were.
TEST_F(Registra, UnaIstruzioneCheFallisceNonLasciaNulla)
{
    // One entry for each kind of statement and table that the save touches. A new statement in the
    // save needs its entry here, or its failure goes untested.
    const char *eventi[] = {"UPDATE ON Dati",  "DELETE ON RaccoltaInformazioni", "INSERT ON RaccoltaInformazioni",
                            "DELETE ON Scal",  "INSERT ON Scal",                 "UPDATE ON Scal",
                            "DELETE ON ScalTot", "INSERT ON ScalTot"};
    const QStringList prima = istantanea();
    for (const char *evento : eventi) {
        // In SQLite, RAISE(ABORT) undoes the failing statement and leaves the transaction open
        // with the earlier changes in it. The unchanged snapshot is thus owed to the save's own
        // rollback, not to the trigger.
        db.exec(QStringLiteral("CREATE TRIGGER guasto BEFORE %1 BEGIN SELECT RAISE(ABORT, 'disco guasto'); END")
                    .arg(QString::fromLatin1(evento)));
        EXPECT_THROW(RegistraPratica(db, scal, dati), db::Error) << evento;
        // Dropped before the next round, so each failure is tried alone and the name is free
        // again.
        db.exec(QStringLiteral("DROP TRIGGER guasto"));
        EXPECT_EQ(istantanea(), prima) << evento;
        // A transaction left open would make the next save run inside it and lose its commit.
        EXPECT_EQ(db.transactionDepth(), 0);
    }
}

// 5 and 8 are SQLite's codes for a busy and a read-only database, and each gets advice of its own.
// 19, the constraint code that RAISE(ABORT) yields, takes the general message, which quotes the
// database text and says that no data was stored.
TEST_F(Registra, MessaggiDiErrore)
{
    EXPECT_TRUE(MessaggioErroreRegistrazione(db::Error(QStringLiteral("database is locked"), 5))
                    .contains(QStringLiteral("in uso da parte di un'altra postazione")));
    EXPECT_TRUE(MessaggioErroreRegistrazione(db::Error(QStringLiteral("attempt to write a readonly database"), 8))
                    .contains(QStringLiteral("sola lettura")));
    const QString altro = MessaggioErroreRegistrazione(db::Error(QStringLiteral("disco guasto"), 19));
    EXPECT_TRUE(altro.startsWith(QStringLiteral("Impossibile registrare la pratica: disco guasto")));
    EXPECT_TRUE(altro.contains(QStringLiteral("Nessun dato")));
}

TEST_F(Registra, ArchivioInSolaLettura)
{
    // Closed first, so that the read-only connection is the only one on the file.
    db.close();
    db::Database sola = db::Database::open(tmp.file(QStringLiteral("VelsorRiv.mdb")), QStringLiteral("k"), db::OpenMode::ReadOnly);
    try {
        RegistraPratica(sola, scal, dati);
        FAIL() << "registrata in un archivio in sola lettura";
    } catch (const db::Error &e) {
        EXPECT_TRUE(MessaggioErroreRegistrazione(e).contains(QStringLiteral("sola lettura")))
            << MessaggioErroreRegistrazione(e).toStdString();
    }
    // dato() reads through db, so the fixture's connection is opened again to look at the file.
    db = db::Database::open(tmp.file(QStringLiteral("VelsorRiv.mdb")), QStringLiteral("k"));
    EXPECT_EQ(dato("Movimenti").toInt(), 0);
}

// Every save stamps the case: now to the second, or one second past a stamp that is not earlier
// (another station's clock ahead, two saves in one second), so that a change is always seen.
TEST_F(Registra, OgniRegistrazioneCambiaIlTimbro)
{
    // The cases build on each other, since each save starts from the stamp the previous one left.
    // 11:58:30.250 is cut to 11:58:30. 11:58:30.900 is cut to the same second, so it becomes
    // 11:58:31. 11:50:00 lies before that stamp and gives 11:58:32. The next day is later and is
    // taken as it is. Changing their order changes the expected values.
    const struct
    {
        QDateTime adesso;
        QDateTime atteso;
    } casi[] = {
        {QDateTime(QDate(2026, 12, 27), QTime(11, 58, 30, 250)), QDateTime(QDate(2026, 12, 27), QTime(11, 58, 30))},
        {QDateTime(QDate(2026, 12, 27), QTime(11, 58, 30, 900)), QDateTime(QDate(2026, 12, 27), QTime(11, 58, 31))},
        {QDateTime(QDate(2026, 12, 27), QTime(11, 50, 0)), QDateTime(QDate(2026, 12, 27), QTime(11, 58, 32))},
        {QDateTime(QDate(2026, 12, 28), QTime(9, 0, 0)), QDateTime(QDate(2026, 12, 28), QTime(9, 0, 0))},
    };
    for (const auto &c : casi) {
        dati.adesso = c.adesso;
        QVariant scritta;
        ASSERT_TRUE(RegistraPratica(db, scal, dati, &scritta));
        EXPECT_EQ(LeggiUltimaModifica(dato("UltimaModifica")), c.atteso) << c.adesso.toString().toStdString();
        // The stamp handed back is the stored value itself, so the caller can keep it as the one
        // last read without another query.
        EXPECT_EQ(scritta, dato("UltimaModifica"));
    }
}

// Two stations on one archive file, each on its own connection: the later save of a case the
// other has saved since it read it writes nothing until told to overwrite.
TEST_F(Registra, DuePostazioniNonSiSovrascrivonoSenzaChiedere)
{
    // A second connection to the same file stands for the other station: it sees what db has
    // committed and nothing else.
    db::Database altra = db::Database::open(tmp.file(QStringLiteral("VelsorRiv.mdb")), QStringLiteral("k"));
    const NomeTabella scalAltra{QStringLiteral("Scal")};
    // Both read the case as it is.
    const std::optional<QVariant> letta = UltimaModificaArchiviata(db, dati.pratica);
    ASSERT_TRUE(letta);
    DatiRegistrazione sua = dati;
    sua.ultimaModificaLetta = UltimaModificaArchiviata(altra, dati.pratica);
    // 360 here and 365 in dati tell whose save the archive holds.
    sua.pratica.GiorniInAnno = 360;
    sua.adesso = QDateTime(QDate(2026, 12, 27), QTime(11, 58, 7));
    ASSERT_TRUE(RegistraPratica(altra, scalAltra, sua));

    // Read before the other station saved, so it no longer matches the archive and the save must
    // stop.
    dati.ultimaModificaLetta = letta;
    dati.pratica.GiorniInAnno = 365;
    dati.adesso = QDateTime(QDate(2026, 12, 27), QTime(12, 5, 0));
    const QStringList prima = istantanea();
    QVariant vista;
    try {
        RegistraPratica(db, scal, dati);
        FAIL() << "overwrote the other station's save";
    } catch (const PraticaModificataAltrove &e) {
        EXPECT_EQ(e.domanda(), QStringLiteral("La pratica è stata modificata da un'altra postazione il 27-12-2026 alle "
                                              "11:58: sovrascrivere le modifiche dell'altra postazione?"));
        // The exception carries the stamp it found. Handing it back as the one last read is how
        // the user's consent reaches the next save. It covers that one change: a third save in
        // between would bring the question up again.
        vista = e.ultimaModifica();
    }
    EXPECT_EQ(istantanea(), prima);
    EXPECT_EQ(altra.scalar(QStringLiteral("SELECT GiorniInAnno FROM Dati WHERE Chiave = ?"), {kChiave}).toInt(), 360);

    // Told to overwrite that save: written, and stamped anew.
    dati.ultimaModificaLetta = vista;
    QVariant scritta;
    ASSERT_TRUE(RegistraPratica(db, scal, dati, &scritta));
    EXPECT_EQ(altra.scalar(QStringLiteral("SELECT GiorniInAnno FROM Dati WHERE Chiave = ?"), {kChiave}).toInt(), 365);
    EXPECT_EQ(LeggiUltimaModifica(scritta), QDateTime(QDate(2026, 12, 27), QTime(12, 5, 0)));
    // The other station, still holding its own stamp, is asked in turn.
    sua.ultimaModificaLetta = UltimaModificaArchiviata(altra, dati.pratica);
    EXPECT_NE(sua.ultimaModificaLetta, std::optional<QVariant>(vista));
    // A copy of the other station's data with the 11:58:07 stamp, while the archive now holds
    // 12:05:00. Consent given for the older save does not carry over to the newer one.
    EXPECT_THROW(RegistraPratica(altra, scalAltra, [&] {
                     DatiRegistrazione vecchia = sua;
                     vecchia.ultimaModificaLetta = vista;
                     return vecchia;
                 }()),
                 PraticaModificataAltrove);
    // Whether the save would change the case does not count the stamp, nor ask.
    EXPECT_FALSE(RegistrazioneCambierebbe(db, scal, dati));
    // The stamp is out of date again, yet the check answers false and does not throw, because the
    // contents equal what was saved last.
    dati.ultimaModificaLetta = vista;
    EXPECT_FALSE(RegistrazioneCambierebbe(db, scal, dati));
}

// Removal is all or nothing as well. The Scaglioni row gives the trigger something to fire on, and
// case 13 is there to show that a neighbour is left alone.
TEST_F(Registra, PraticaAbbandonataTolta)
{
    db.exec(QStringLiteral("INSERT INTO Scaglioni (IDScaglione, Chiave, TassoDebitore) VALUES (1, ?, 0)"), {kChiave});
    db.exec(QStringLiteral("INSERT INTO Dati (Anno, Numero, ProgressivoPratica, Chiave) VALUES (2009, 13, 1, '000001320090001')"));
    db.exec(QStringLiteral("CREATE TRIGGER guasto BEFORE DELETE ON Scaglioni BEGIN SELECT RAISE(ABORT, 'no'); END"));
    const QStringList prima = istantanea();
    // The failure may come after other tables were already emptied, so the equal snapshot shows
    // that those deletions were rolled back too.
    EXPECT_THROW(EliminaPratica(db, dati.pratica), db::Error);
    EXPECT_EQ(istantanea(), prima);
    db.exec(QStringLiteral("DROP TRIGGER guasto"));
    EliminaPratica(db, dati.pratica);
    for (const char *t : {"Dati", "RaccoltaInformazioni", "ScalTot", "Scaglioni"})
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Chiave = ?").arg(QString::fromLatin1(t)), {kChiave})
                      .toInt(),
                  0)
            << t;
    // The remaining row is case 13.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Dati")).toInt(), 1);
}

} // namespace
