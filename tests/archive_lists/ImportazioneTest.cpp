// The import of an earlier installation's cases, on two small archives of our own format; the
// reading of a Jet file on the Jet reader's public sample (which holds no cases).

#include "archive_lists/ElencoPratiche.h"
#include "archive_lists/Importazione.h"
#include "foundation/Errore.h"
#include "schema/Schema.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace archive_lists;

namespace {

// Passed as the current time wherever the import takes one, so that results can be compared
// exactly: UltimaModifica of an imported case must equal it, and a whole run records its day in
// the settings as "04-05-2026".
const QDateTime kAdesso(QDate(2026, 5, 4), QTime(10, 30, 0));

// A Jet 4 file of five small tables (Fruit, Fruit Salad, ...), no case among them.
QString campioneJet() { return QStringLiteral(VELSOR_TEST_SOURCE_DIR "/jet/data/fruit.mdb"); }

// Shared ground of the TEST_F cases. g.dbArchivio is the live archive that receives the import,
// precedente a second one in a neighbouring folder. A test fills both with SQL, calls one pass or
// the whole EseguiImportazione, then reads the live tables and the list eventi. GoogleTest builds
// a new fixture for each test, so no rows, settings or events carry over between them.
struct Importazione : ::testing::Test
{
    // Declared first and so destroyed last: the archives held by g and precedente, whose files lie
    // in this folder, go before it does.
    testsupport::TempFolder tmp;
    StatoGlobale g;
    // Built from g and therefore declared after it. Members are initialised in order of
    // declaration and destroyed in reverse, so g outlives ambito.
    AmbitoGlobali ambito{g};
    QString cartellaPrecedente;
    db::Database precedente;
    // What the run told the window.
    QStringList eventi;
    // SetUp assigns four callbacks that write to eventi. The progress callback, avanzamento, is
    // assigned in ConteggiOltre32767 alone; the other tests leave it as constructed.
    OsservatoreImportazione o;

    // The order matters: the edition and the folders come first, then the global variables, then
    // the settings entry with the archive's password, and last the two archives created with that
    // password.
    void SetUp() override
    {
        ImpostaEdizione(g, false, QStringLiteral("1.2.3"));
        g.strCartellaProgramma = tmp.file(QStringLiteral("programma"));
        g.strCartellaRisorse = tmp.file(QStringLiteral("risorse"));
        g.strFileImpostazioni = tmp.file(QStringLiteral("impostazioni.ini"));
        InizializzaVariabiliGlobali(g);
        // Assigned after InizializzaVariabiliGlobali, so the temporary folder is what counts
        // whatever that call left here. The folder must exist before the archive is created in it.
        g.strCartellaDati = tmp.file(QStringLiteral("dati"));
        QDir().mkpath(g.strCartellaDati);
        // Stored before g.PasswordArchivio() is first called. Both archives are created with what
        // that returns, and apriPrecedente opens the earlier one with the same value.
        g.Impostazioni()->setValue(QString::fromLatin1(kChiavePasswordArchivio), QStringLiteral("chiave-prova"));
        g.dbArchivio = schema::CreaArchivio(g.PercorsoArchivio(), g.PasswordArchivio(), false, QDate(2026, 1, 1));

        cartellaPrecedente = tmp.file(QStringLiteral("Velsor 14 per Windows"));
        QDir().mkpath(cartellaPrecedente);
        // Same file name as the live archive, in another folder. The import is given only the
        // folder and looks for this name, so an archive called anything else is not found (see
        // CartelleRifiutate).
        precedente = schema::CreaArchivio(QDir(cartellaPrecedente).filePath(g.strNomeDatabase), g.PasswordArchivio(),
                                          false, QDate(2026, 1, 1));
        // Added by hand to the earlier archive alone. The cases pass reads the overdraft brackets
        // from it and fails when it is absent, as TabellaMancante checks.
        schema::CreaTabella(precedente, QStringLiteral("TassiDebitori"));

        // The number is that of the pass, 2 for the cases and 3 for the movements. Entries stand
        // in the order of the calls, so comparing the whole list also proves that no error or
        // extra step came between: a pass that went well leaves just "inizio 2", "ok 2".
        o.inizio = [this](int l) { eventi << QStringLiteral("inizio %1").arg(l); };
        o.completata = [this](int l) { eventi << QStringLiteral("ok %1").arg(l); };
        o.fallita = [this](int l) { eventi << QStringLiteral("ko %1").arg(l); };
        o.errore = [this](const QString &titolo, const QString &testo) { eventi << titolo + u'|' + testo; };
    }

    // A case of the earlier archive.
    void pratica(const db::Database &d, qint32 numero, int anno, int progressivo, const QVariantMap &altri = {})
    {
        // Ten columns that each case gets. An entry of altri with one of these names replaces the
        // value in place; another name is appended to both lists, so no column is named twice.
        // {"Creditore", "Live"} makes an eleventh column, while {"Capitale", 5} would still give
        // ten.
        QStringList colonne = {"Anno", "Numero", "ProgressivoPratica", "Chiave", "DataInizio", "DataFine", "Capitale",
                               "CapitaleE", "Precetto", "PrecettoE"};
        // The key comes from the same three numbers as the row, so a test can attach index rows,
        // brackets or movements to the case by calling ChiaveDi again.
        QVariantList valori = {anno,         numero, progressivo, ChiaveDi(numero, anno, progressivo),
                               "2003-02-01", "2009-12-31", 1936270.0, 1000.0, 1936270.0, 1000.0};
        for (auto it = altri.begin(); it != altri.end(); ++it) {
            const int i = int(colonne.indexOf(it.key()));
            if (i >= 0) {
                valori[i] = it.value();
                continue;
            }
            colonne << it.key();
            valori << it.value();
        }
        QStringList nomi;
        for (const QString &c : colonne)
            nomi << db::quoteIdentifier(c);
        // One placeholder for each column, with the values bound by position: colonne and valori
        // must stay the same length and in the same order. Names are quoted into the text, values
        // are not.
        d.exec(QStringLiteral("INSERT INTO Dati (%1) VALUES (%2)")
                   .arg(nomi.join(','), QStringList(colonne.size(), QStringLiteral("?")).join(',')),
               valori);
    }
    // Opens the earlier file anew through the import's own entry point, while precedente stays
    // open on it. In a call such as ImportaTabellaDati(..., *apriPrecedente(), ...) the temporary
    // pointer lives until the full expression ends, which covers the whole pass.
    std::unique_ptr<ArchivioPrecedente> apriPrecedente()
    {
        return ApriArchivioPrecedente(QDir(cartellaPrecedente).filePath(g.strNomeDatabase), g.PasswordArchivio());
    }
    // Reads one live case by its three numbers. A missing case is recorded as a failure with its
    // number and year, and an empty row is returned, so the test goes on to report its other
    // checks instead of reading an empty optional.
    db::Row live(qint32 numero, int anno, int progressivo = 1)
    {
        const std::optional<db::Row> r = g.dbArchivio.queryOne(
            QStringLiteral("SELECT * FROM Dati WHERE Numero = ? AND Anno = ? AND ProgressivoPratica = ?"),
            {numero, anno, progressivo});
        EXPECT_TRUE(r.has_value()) << numero << "/" << anno;
        return r.value_or(db::Row());
    }
    // First value of the result as an integer, where a null gives 0. It serves for single values
    // as well as counts: PassoCasiFallitoNienteMovimentiNeConteggi reads an Anticipo with it.
    qint32 conta(const char *sql, const QVariantList &p = {})
    {
        return g.dbArchivio.scalar(QString::fromUtf8(sql), p).toInt();
    }
};

// Column by column, what the cases pass writes, converts, clears or leaves alone, on six earlier
// cases of which one, 44, already exists in the live archive.
TEST_F(Importazione, MappaturaDati)
{
    const QString c42 = ChiaveDi(42, 2003, 1);
    struct Caso
    {
        qint32 numero;
        QVariant tassoFisso;
        QVariant codice; // TassoDaUtilizzare_19_1_9
        int tassoFissoAtteso;
        const char *colonnaEuribor; // null: not written
    };
    // TassoFisso comes down to 0 or 1: null, 0 and an empty text give 0, true and 5 give 1. Of the
    // rate codes, 11 chooses "12 mesi", also when stored as the text "11", and 10 chooses "6
    // mesi". Code 6, a null and a word choose no Euribor column.
    const Caso casi[] = {
        {42, QVariant(), 11, 0, "12 mesi"},
        {43, true, 10, 1, "6 mesi"},
        {44, 5, 6, 1, nullptr},
        {45, 0, QVariant(), 0, nullptr},
        // A text rate code is some other rate, not a failure of the whole pass.
        {46, 0, QStringLiteral("EURIBOR"), 0, nullptr},
        {47, QStringLiteral(""), QStringLiteral("11"), 0, "12 mesi"},
    };
    // The debtor columns are filled with values unlike those expected afterwards (2, "3 mesi",
    // true and 0 against 0, null, false and 1), so a pass that merely copied them would be caught.
    for (const Caso &c : casi)
        pratica(precedente, c.numero, 2003, 1,
                {{"TassoFisso", c.tassoFisso},
                 {"TassoDaUtilizzare_19_1_9", c.codice},
                 {"Creditore", QStringLiteral("Creditore %1").arg(c.numero)},
                 {"TipoTasso_Deb", 2},
                 {"Euribor_Colonna_Deb", QStringLiteral("3 mesi")},
                 {"InteresseLegale_Deb", true},
                 {"TassoDebitore", 0},
                 {"Movimenti", 7},
                 {"Annotazioni", QStringLiteral("nota")}});
    // The earlier archive keeps keys of its own form: the rebuilt one is 15 characters.
    precedente.exec(QStringLiteral("UPDATE Dati SET Chiave = 'vecchia42' WHERE Numero = 42"));
    // A live case outside the mapping's columns, under an Euribor option of its own.
    g.dbArchivio.exec(QStringLiteral("INSERT INTO Dati (Anno, Numero, ProgressivoPratica, Chiave, CalcoloTassoUsura, "
                                     "Euribor_Colonna, Creditore) VALUES (2003, 44, 1, ?, -1, 'x', 'vecchio')"),
                      {ChiaveDi(44, 2003, 1)});

    const EsitoDati e = ImportaTabellaDati(g.dbArchivio, *apriPrecedente(), kAdesso, o);
    ASSERT_TRUE(e.ok) << eventi.join('\n').toStdString();
    // The two counts do not overlap: 42, 43, 45, 46 and 47 are new, while 44 was already live and
    // counts as modified.
    EXPECT_EQ(e.intPraticheImportate, 5);
    EXPECT_EQ(e.intPraticheModificate, 1);
    EXPECT_EQ(eventi, (QStringList{"inizio 2", "ok 2"}));

    const db::Row r42 = live(42, 2003);
    // Seven digits of number, four of year, four of progressive: 0000042, 2003, 0001. The literal
    // fixes the layout independently of ChiaveDi, which the next check then ties to it. The
    // earlier row held "vecchia42", so the key was rebuilt and not copied.
    EXPECT_EQ(r42.value("Chiave").toString(), QStringLiteral("000004220030001"));
    EXPECT_EQ(r42.value("Chiave").toString(), c42);
    for (const Caso &c : casi) {
        const db::Row r = live(c.numero, 2003);
        EXPECT_EQ(r.value("TassoFisso").toInt(), c.tassoFissoAtteso) << c.numero;
        // A null skips the Euribor checks for that case. Case 44, where an option existed
        // beforehand, is checked separately after the loop.
        if (c.colonnaEuribor) {
            EXPECT_EQ(r.value("Euribor_Colonna").toString(), QString::fromUtf8(c.colonnaEuribor)) << c.numero;
            EXPECT_EQ(r.value("Euribor_Frequenza").toString(), QStringLiteral("1° giorno di ogni mese"));
            EXPECT_EQ(r.value("Euribor_Giorni").toString(), QStringLiteral("360"));
        }
        // No debtor rate; the debtor side cleared.
        EXPECT_EQ(r.value("TassoDebitore").toInt(), 1) << c.numero;
        EXPECT_EQ(r.value("TipoTasso_Deb").toInt(), 0);
        EXPECT_FALSE(r.value("InteresseLegale_Deb").toBool());
        EXPECT_TRUE(r.value("Euribor_Colonna_Deb").isNull());
        EXPECT_FALSE(r.value("RivalutazioneSoloSuCapitale").toBool());
        EXPECT_EQ(r.value("UltimaModifica").toDateTime(), kAdesso);
        EXPECT_EQ(r.value("Movimenti").toInt(), 7);
        EXPECT_EQ(r.value("Annotazioni").toString(), QStringLiteral("nota"));
        EXPECT_EQ(r.value("Creditore").toString(), QStringLiteral("Creditore %1").arg(c.numero));
        EXPECT_EQ(r.value("DataInizio").toDate(), QDate(2003, 2, 1));
        EXPECT_DOUBLE_EQ(r.value("Capitale").toDouble(), 1936270.0);
    }
    // The overwritten case keeps what the mapping does not write; its Euribor option stays when
    // the earlier code is not Euribor.
    const db::Row r44 = live(44, 2003);
    // The live row was given -1 here, which reads as true. Its survival shows that the case is
    // updated in place; deleting and inserting it again would have lost the value.
    EXPECT_TRUE(r44.value("CalcoloTassoUsura").toBool());
    EXPECT_EQ(r44.value("Euribor_Colonna").toString(), QStringLiteral("x"));
    // Six and not seven: the earlier 44 went into the live row with the same key.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Dati"), 6);
}

// The rows that hang on a case by its key. Case 7 is in both archives, 8 only in the earlier one
// and without such rows, 9 only in the live one. Imported cases have their index rows and brackets
// replaced as a set; a case the import does not meet keeps its own.
TEST_F(Importazione, IndiceEScaglioni)
{
    pratica(precedente, 7, 2005, 1);
    pratica(precedente, 8, 2005, 1);
    const QString k7 = ChiaveDi(7, 2005, 1), k8 = ChiaveDi(8, 2005, 1), k9 = ChiaveDi(9, 2005, 1);
    for (int p = 0; p < 3; ++p)
        precedente.exec(QStringLiteral("INSERT INTO RaccoltaInformazioni (Chiave, Pannello, Valore) VALUES (?, ?, ?)"),
                        {k7, p, QStringLiteral("nuovo %1").arg(p)});
    // Case 7: two overdraft rows; the first with its brackets 1 and 2 filled as well.
    precedente.exec(QStringLiteral("INSERT INTO TassiDebitori (Chiave, ScopertoDa_0, ScopertoFinoA_0, TassoDebitore_0, "
                                   "ScopertoDa_1, ScopertoFinoA_1, TassoDebitore_1, ScopertoDa_2, ScopertoFinoA_2, "
                                   "TassoDebitore_2) VALUES (?, 0, 5000, 12.5, 5000, 10000, 13.25, 10000, 0, 14)"),
                    {k7});
    // This row names bracket 0 only. Brackets 1 and 2, left out of the insert, must yield nothing,
    // which is why case 7 ends with four brackets and not six.
    precedente.exec(QStringLiteral("INSERT INTO TassiDebitori (Chiave, ScopertoDa_0, ScopertoFinoA_0, TassoDebitore_0) "
                                   "VALUES (?, 100, 200, 9.875)"),
                    {k7});
    // Live: case 7 with its own index rows and a bracket; case 9 the earlier archive does not hold.
    g.dbArchivio.exec(QStringLiteral("INSERT INTO Dati (Anno, Numero, ProgressivoPratica, Chiave) VALUES (2005, 7, 1, ?)"), {k7});
    g.dbArchivio.exec(QStringLiteral("INSERT INTO Dati (Anno, Numero, ProgressivoPratica, Chiave) VALUES (2005, 9, 1, ?)"), {k9});
    // The live index row has panel 0, as has one of the three imported ones. If the old rows were
    // not removed, case 7 would end with four instead of three.
    for (const QString &k : {k7, k9}) {
        g.dbArchivio.exec(QStringLiteral("INSERT INTO RaccoltaInformazioni (Chiave, Pannello, Valore) VALUES (?, 0, 'vivo')"), {k});
        g.dbArchivio.exec(QStringLiteral("INSERT INTO ScalTot (Chiave, Anticipo) VALUES (?, 1)"), {k});
    }
    // The explicit identifiers make the later numbering predictable. The highest in the table is
    // 41, and it belongs to case 9, so new brackets must be numbered past those of every case and
    // not just past those of case 7.
    g.dbArchivio.exec(QStringLiteral("INSERT INTO Scaglioni (IDScaglione, Chiave, Tasso) VALUES (40, ?, 1)"), {k7});
    g.dbArchivio.exec(QStringLiteral("INSERT INTO Scaglioni (IDScaglione, Chiave, Tasso) VALUES (41, ?, 1)"), {k9});

    ASSERT_TRUE(ImportaTabellaDati(g.dbArchivio, *apriPrecedente(), kAdesso, o).ok);
    const db::Rows indice = g.dbArchivio.query(
        QStringLiteral("SELECT Pannello, Valore FROM RaccoltaInformazioni WHERE Chiave = ? ORDER BY Pannello"), {k7});
    // A fatal check, since the next line indexes the list; on a shorter one the test stops here.
    ASSERT_EQ(indice.size(), 3);
    EXPECT_EQ(indice[2].value("Valore").toString(), QStringLiteral("nuovo 2"));
    const db::Rows scaglioni = g.dbArchivio.query(
        QStringLiteral("SELECT * FROM Scaglioni WHERE Chiave = ? ORDER BY IDScaglione"), {k7});
    // Every filled bracket: three of the first row, one of the second; the live one replaced.
    ASSERT_EQ(scaglioni.size(), 4);
    // Lower limit, upper limit and rate, in the order in which the brackets are written. A zero
    // limit does not make a bracket empty: the first starts from 0 and the third has 0 as its
    // upper limit, yet both are expected.
    const double attesi[][3] = {{0, 5000, 12.5}, {5000, 10000, 13.25}, {10000, 0, 14}, {100, 200, 9.875}};
    for (int i = 0; i < 4; ++i) {
        const db::Row &s = scaglioni[i];
        // Numbering goes on from 41, the highest identifier before the import, giving 42, 43, 44
        // and 45. The 40 freed by the replaced bracket is not used again.
        EXPECT_EQ(s.value("IDScaglione").toInt(), 42 + i);
        // The overdraft rows inserted above carry no dates: a bracket takes the start and end of
        // its case, here the defaults set by pratica.
        EXPECT_EQ(s.value("DataInizio").toDate(), QDate(2003, 2, 1));
        EXPECT_EQ(s.value("DataFine").toDate(), QDate(2009, 12, 31));
        // Both sides are brought to num::Currency, so the check compares amounts and not the form
        // in which the column stores them. ImportoMinimo and ImportoMinimoE receive the same
        // figure, with no conversion between them, and Valuta is "E".
        EXPECT_EQ(db::toCurrency(s.value("ImportoMinimo")), num::Currency::fromDouble(attesi[i][0])) << i;
        EXPECT_EQ(db::toCurrency(s.value("ImportoMinimoE")), num::Currency::fromDouble(attesi[i][0])) << i;
        EXPECT_EQ(db::toCurrency(s.value("ImportoMassimo")), num::Currency::fromDouble(attesi[i][1])) << i;
        EXPECT_EQ(db::toCurrency(s.value("Tasso")), num::Currency::fromDouble(attesi[i][2])) << i;
        EXPECT_EQ(s.value("Valuta").toString(), QStringLiteral("E"));
        EXPECT_FALSE(s.value("TassoDebitore").toBool());
    }
    // Case 8 had no index rows nor scale; case 9 is untouched.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM RaccoltaInformazioni WHERE Chiave = ?", {k8}), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM RaccoltaInformazioni WHERE Chiave = ?", {k9}), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Scaglioni WHERE Chiave = ?", {k9}), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ScalTot WHERE Chiave = ?", {k9}), 1);

    // A second import replaces the brackets again instead of adding more.
    ASSERT_TRUE(ImportaTabellaDati(g.dbArchivio, *apriPrecedente(), kAdesso, o).ok);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Scaglioni WHERE Chiave = ?", {k7}), 4);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM RaccoltaInformazioni WHERE Chiave = ?", {k7}), 3);
}

// A failure halfway through the cases pass must undo the whole pass. Twelve cases are offered,
// each with an index row and a bracket, and the tenth is refused by the live archive.
TEST_F(Importazione, GuastoAlDecimoCaso)
{
    for (int i = 1; i <= 12; ++i) {
        pratica(precedente, i, 2010, 1);
        precedente.exec(QStringLiteral("INSERT INTO RaccoltaInformazioni (Chiave, Pannello, Valore) VALUES (?, 0, 'x')"),
                        {ChiaveDi(i, 2010, 1)});
        precedente.exec(QStringLiteral("INSERT INTO TassiDebitori (Chiave, ScopertoDa_0) VALUES (?, 1)"),
                        {ChiaveDi(i, 2010, 1)});
    }
    // In SQLite, RAISE(ABORT) undoes only the statement that fired the trigger and leaves the
    // transaction open with its earlier changes. Removing the cases already inserted therefore
    // depends on the pass rolling back.
    g.dbArchivio.exec(QStringLiteral("CREATE TRIGGER rifiuta BEFORE INSERT ON Dati WHEN NEW.Numero = 10 "
                                     "BEGIN SELECT RAISE(ABORT, 'caso rifiutato'); END"));
    const EsitoDati e = ImportaTabellaDati(g.dbArchivio, *apriPrecedente(), kAdesso, o);
    EXPECT_FALSE(e.ok);
    // The count is that of the cases that remain, so it is 0 although nine inserts had succeeded
    // before the refusal.
    EXPECT_EQ(e.intPraticheImportate, 0);
    // Start, error, failure, in that order. The middle entry is the title and the text joined by a
    // bar, hence the separate checks on its beginning, middle and end.
    ASSERT_EQ(eventi.size(), 3);
    EXPECT_EQ(eventi[0], QStringLiteral("inizio 2"));
    EXPECT_TRUE(eventi[1].startsWith(QStringLiteral("Errore #")));
    EXPECT_TRUE(eventi[1].contains(QStringLiteral("l'importazione dei dati dalla tabella \"DATI\":\n\"")));
    // The engine's refusal in Italian (its own words are for the log).
    EXPECT_TRUE(eventi[1].contains(db::engineErrorSentence(19))) << eventi[1].toStdString();
    EXPECT_TRUE(eventi[1].endsWith(QStringLiteral("\"\n\nLe eventuali modifiche verranno annullate")));
    EXPECT_EQ(eventi[2], QStringLiteral("ko 2"));
    // The nine cases written before it are gone with their index rows and brackets.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Dati"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM RaccoltaInformazioni"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Scaglioni"), 0);
    // No transaction may stay open after a failure, or later writes on this connection would join
    // it and not be committed.
    EXPECT_EQ(g.dbArchivio.transactionDepth(), 0);
}

// The movements pass works by key alone and needs no case in either Dati: the live one is empty
// here. k1 has a case and a movement in the earlier archive, k2 a movement without a case, and k3
// exists only among the live movements.
TEST_F(Importazione, Movimenti)
{
    pratica(precedente, 1, 2001, 1);
    const QString k1 = ChiaveDi(1, 2001, 1), k2 = ChiaveDi(2, 2001, 1), k3 = ChiaveDi(3, 2001, 1);
    precedente.exec(QStringLiteral("INSERT INTO ScalTot (Chiave, Data, Anticipo, AnticipoE, Causale, TassoAuto, "
                                   "ValutaOriginaria, ImputazioneACapitale, Tasso, TassoSoglia) "
                                   "VALUES (?, '2001-05-02', 123456789, 63759.63, 'Acconto', -1, 'L', 0, 3.5, 7.25)"),
                    {k1});
    // A movement of a case the earlier Dati lacks replaces that key's live movements too.
    precedente.exec(QStringLiteral("INSERT INTO ScalTot (Chiave, Data, Anticipo, AnticipoE) VALUES (?, '2001-06-01', NULL, '')"),
                    {k2});
    // Each key starts with a live movement of 5 whose TassoDebitore is set. Both values differ
    // from what the imported rows should hold, so an old row left behind or partly overwritten
    // would show.
    for (const QString &k : {k1, k2, k3})
        g.dbArchivio.exec(QStringLiteral("INSERT INTO ScalTot (Chiave, Anticipo, TassoDebitore) VALUES (?, 5, -1)"), {k});

    ASSERT_TRUE(ImportaTabellaScalTot(g.dbArchivio, *apriPrecedente(), o)) << eventi.join('\n').toStdString();
    EXPECT_EQ(eventi, (QStringList{"inizio 3", "ok 3"}));
    const db::Rows m1 = g.dbArchivio.query(QStringLiteral("SELECT * FROM ScalTot WHERE Chiave = ?"), {k1});
    ASSERT_EQ(m1.size(), 1);
    // The amount keeps its value (through single precision it would read 123,456,792).
    EXPECT_EQ(m1[0].value("Anticipo").toDouble(), 123456789.0);
    EXPECT_EQ(m1[0].value("AnticipoE").toDouble(), 63759.63);
    EXPECT_EQ(m1[0].value("Data").toDate(), QDate(2001, 5, 2));
    EXPECT_EQ(m1[0].value("Causale").toString(), QStringLiteral("Acconto"));
    EXPECT_TRUE(m1[0].value("TassoAuto").toBool());
    EXPECT_EQ(m1[0].value("ValutaOriginaria").toString(), QStringLiteral("L"));
    EXPECT_FLOAT_EQ(m1[0].value("TassoSoglia").toFloat(), 7.25f);
    // Not written: the table's defaults.
    EXPECT_FALSE(m1[0].value("TassoDebitore").toBool());
    const db::Rows m2 = g.dbArchivio.query(QStringLiteral("SELECT Anticipo, AnticipoE FROM ScalTot WHERE Chiave = ?"), {k2});
    ASSERT_EQ(m2.size(), 1);
    // The earlier row had a null in Anticipo and an empty text in AnticipoE. Both are read as a
    // zero amount, and neither stops the pass.
    EXPECT_EQ(m2[0].at(0).toDouble(), 0.0);
    EXPECT_EQ(m2[0].at(1).toDouble(), 0.0);
    // Other live cases keep theirs.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ScalTot WHERE Chiave = ?", {k3}), 1);
}

// A table the pass needs is missing. This is found before the pass announces itself, so the error
// is already the first event and there are two in all, against three when a pass breaks off
// midway.
TEST_F(Importazione, TabellaMancante)
{
    pratica(precedente, 1, 2001, 1);
    precedente.exec(QStringLiteral("DROP TABLE TassiDebitori"));
    EXPECT_FALSE(ImportaTabellaDati(g.dbArchivio, *apriPrecedente(), kAdesso, o).ok);
    ASSERT_EQ(eventi.size(), 2);
    EXPECT_TRUE(eventi[0].contains(QStringLiteral("TassiDebitori"))) << eventi[0].toStdString();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Dati"), 0);
}

// Takes the registered user over from the earlier settings. The name keeps its key, while the
// earlier "Utente/Località" goes into the present "Utente/Società": with both present, "ENC-loc"
// must end up there. The stored texts are carried over as they are.
TEST_F(Importazione, DatiUtente)
{
    struct Caso
    {
        const char *nome;
        QVariantMap precedenti;
        QString nome_, societa;
    };
    const Caso casi[] = {
        {"both", {{"Utente/Nome", "ENC-nome"}, {"Utente/Località", "ENC-loc"}}, "ENC-nome", "ENC-loc"},
        // A key the earlier settings lack leaves the registered user as it was.
        {"name only", {{"Utente/Nome", "ENC-altro"}}, "ENC-altro", "attuale-soc"},
        {"none", {}, "attuale-nome", "attuale-soc"},
    };
    for (const Caso &c : casi) {
        // A new folder for each case, so that keys written for one are not found in the files of
        // the next.
        testsupport::TempFolder t;
        QSettings prima(t.file("precedenti.ini"), QSettings::IniFormat);
        for (auto it = c.precedenti.begin(); it != c.precedenti.end(); ++it)
            prima.setValue(it.key(), it.value());
        QSettings attuali(t.file("attuali.ini"), QSettings::IniFormat);
        attuali.setValue("Utente/Nome", "attuale-nome");
        attuali.setValue("Utente/Società", "attuale-soc");
        ImportaDatiUtente(prima, attuali);
        EXPECT_EQ(attuali.value("Utente/Nome").toString(), c.nome_) << c.nome;
        EXPECT_EQ(attuali.value("Utente/Società").toString(), c.societa) << c.nome;
    }
}

// ---- a whole run ------------------------------------------------------------------------------

TEST_F(Importazione, CartelleRifiutate)
{
    const QString vuota = tmp.file("vuota");
    QDir().mkpath(vuota);
    // The archive under another name.
    QFile::copy(QDir(cartellaPrecedente).filePath(g.strNomeDatabase), QDir(vuota).filePath("Archivio.mdb"));
    // The text as typed in the path field and the exact message expected. Each of these refusals
    // also sets focusPercorso.
    struct Caso
    {
        QString testo;
        QString messaggio;
    };
    // Blanks alone count as an empty path. The second folder exists but holds the archive only as
    // "Archivio.mdb". The third is the live folder with a final slash, which is dropped both for
    // the comparison and in the message.
    const Caso casi[] = {
        {"   ", kMsgPercorsoVuoto},
        {vuota, QStringLiteral("Il percorso \"") + vuota + QStringLiteral("\" non fa\nriferimento ad una versione precedente")},
        {g.strCartellaDati + "/", QStringLiteral("Il percorso \"") + g.strCartellaDati
                                      + QStringLiteral("\" è quello dell'archivio in uso:\nindicare la cartella della versione precedente")},
    };
    for (const Caso &c : casi) {
        const EsitoImportazione e = EseguiImportazione(g, c.testo, o, nullptr, kAdesso);
        EXPECT_EQ(e.stato, EsitoImportazione::Stato::Rifiutata) << c.testo.toStdString();
        EXPECT_EQ(e.messaggio, c.messaggio);
        EXPECT_TRUE(e.focusPercorso);
    }
    // Blanks around it and a final separator are dropped.
    const CartellaPrecedente c = VerificaCartellaPrecedente(g, QStringLiteral("  ") + cartellaPrecedente + QStringLiteral("/  "));
    EXPECT_EQ(c.cartella, cartellaPrecedente);
    EXPECT_FALSE(c.rifiuto.has_value());
    // A refused path is reported through the returned result alone, with no call to the observer,
    // and comes before the safety copy is made.
    EXPECT_TRUE(eventi.isEmpty());
    EXPECT_FALSE(QFile::exists(PercorsoCopiaSicurezza(g)));
}

// Earlier archives that cannot be read, or can be read but hold no cases. Each must be refused
// with its own message before the run touches the live archive, the backup or the settings.
TEST_F(Importazione, ArchiviIllegibili)
{
    const QString file = QDir(cartellaPrecedente).filePath(g.strNomeDatabase);
    // Closed first, because the steps below overwrite or remove the file it has open.
    precedente.close();
    struct Caso
    {
        const char *nome;
        // Puts the file for one case in place. Each step replaces the whole file at the same path,
        // so no case depends on what the previous one left there.
        std::function<void()> prepara;
        const char *contiene;
    };
    const Caso casi[] = {
        {"not a database", [&] { testsupport::writeFile(file, QByteArray(4096, 'x')); }, "Non è possibile leggere l'archivio"},
        {"another key",
         [&] {
             QFile::remove(file);
             schema::CreaArchivio(file, QStringLiteral("altra-chiave"), false, QDate(2026, 1, 1));
         },
         "Non è possibile leggere l'archivio"},
        {"no Dati table",
         [&] {
             QFile::remove(file);
             db::Database d = db::Database::open(file, g.PasswordArchivio(), db::OpenMode::Create);
             d.exec(QStringLiteral("CREATE TABLE Altro (x)"));
         },
         "non è un archivio delle pratiche"},
        // A Jet file is read through the Jet reader: one without the cases' table is no archive,
        // one cut short is refused before anything is read.
        {"a Jet file without cases",
         [&] { testsupport::writeFile(file, testsupport::readFile(campioneJet())); },
         "non è un archivio delle pratiche"},
        {"a Jet file with a damaged table definition",
         [&] {
             QByteArray guasto = testsupport::readFile(campioneJet());
             // Flips the eight bits of the byte at offset 8247 (2 * 4096 + 55), so the byte
             // differs whatever it was before. The length stays the same, which sets this case
             // apart from the file cut short.
             guasto[2 * 4096 + 55] = char(guasto[2 * 4096 + 55] ^ 0xff);
             testsupport::writeFile(file, guasto);
         },
         "è danneggiato o non è un archivio leggibile"},
        {"a Jet file cut short",
         [&] {
             const QByteArray intero = testsupport::readFile(campioneJet());
             testsupport::writeFile(file, intero.left(intero.size() - 1000));
         },
         "è danneggiato o non è un archivio leggibile"},
    };
    // The bytes of the live archive before the first attempt, compared once after the last, so a
    // change made by any of the cases would be found.
    const QByteArray vivo = testsupport::readFile(g.PercorsoArchivio());
    for (const Caso &c : casi) {
        c.prepara();
        const EsitoImportazione e = EseguiImportazione(g, cartellaPrecedente, o, nullptr, kAdesso);
        EXPECT_EQ(e.stato, EsitoImportazione::Stato::Rifiutata) << c.nome;
        EXPECT_TRUE(e.messaggio.contains(QString::fromUtf8(c.contiene))) << c.nome << ": " << e.messaggio.toStdString();
    }
    EXPECT_TRUE(eventi.isEmpty());
    EXPECT_FALSE(QFile::exists(PercorsoCopiaSicurezza(g)));
    EXPECT_EQ(testsupport::readFile(g.PercorsoArchivio()), vivo);
    // A refused run leaves no date in the settings, unlike one that finds the archive readable but
    // empty (see NessunaPratica).
    EXPECT_TRUE(g.Impostazioni()->value("Installazione/Importazione dati").toString().isEmpty());
}

// An earlier archive another program holds locked (a write under way): the reading gives up after
// the engine's wait with the message, and nothing is copied or changed.
TEST_F(Importazione, ArchivioBloccato)
{
    pratica(precedente, 1, 2001, 1);
    // The lock is held through precedente while the import reads through a handle of its own, so
    // SQLite treats them as two separate users of the file. The COMMIT after the run releases it.
    precedente.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    const QByteArray vivo = testsupport::readFile(g.PercorsoArchivio());
    const EsitoImportazione e = EseguiImportazione(g, cartellaPrecedente, o, nullptr, kAdesso);
    precedente.exec(QStringLiteral("COMMIT"));
    EXPECT_EQ(e.stato, EsitoImportazione::Stato::Rifiutata);
    EXPECT_TRUE(e.messaggio.startsWith(QStringLiteral("Non è possibile leggere l'archivio"))) << e.messaggio.toStdString();
    EXPECT_TRUE(eventi.isEmpty());
    EXPECT_FALSE(QFile::exists(PercorsoCopiaSicurezza(g)));
    EXPECT_EQ(testsupport::readFile(g.PercorsoArchivio()), vivo);
    EXPECT_TRUE(g.Impostazioni()->value("Installazione/Importazione dati").toString().isEmpty());
}

// A readable archive without cases is an outcome of its own and not a refusal. Both passes are
// marked as failed with no error text, no safety copy is made since nothing will be written, yet
// the date of the run is recorded.
TEST_F(Importazione, NessunaPratica)
{
    const EsitoImportazione e = EseguiImportazione(g, cartellaPrecedente, o, nullptr, kAdesso);
    EXPECT_EQ(e.stato, EsitoImportazione::Stato::NessunaPratica);
    EXPECT_EQ(e.messaggio, QStringLiteral("Non ci sono pratiche da importare"));
    EXPECT_EQ(eventi, (QStringList{"ko 2", "ko 3"}));
    EXPECT_FALSE(QFile::exists(PercorsoCopiaSicurezza(g)));
    EXPECT_EQ(g.Impostazioni()->value("Installazione/Importazione dati").toString(), QStringLiteral("04-05-2026"));
}

// A run from end to end: safety copy, cases, movements, user data and the date in the settings.
TEST_F(Importazione, CorsaCompleta)
{
    pratica(precedente, 1, 2001, 1);
    precedente.exec(QStringLiteral("INSERT INTO ScalTot (Chiave, Anticipo) VALUES (?, 10)"), {ChiaveDi(1, 2001, 1)});
    // A live case the earlier archive does not hold. It must remain beside the imported one, hence
    // the two cases counted at the end.
    g.dbArchivio.exec(QStringLiteral("INSERT INTO Dati (Anno, Numero, ProgressivoPratica, Chiave) VALUES (2020, 5, 1, ?)"),
                      {ChiaveDi(5, 2020, 1)});
    // Read after the live case is inserted and before the run, so the safety copy can be compared
    // with it byte by byte.
    const QByteArray prima = testsupport::readFile(g.PercorsoArchivio());
    QSettings precedenti(tmp.file("precedenti.ini"), QSettings::IniFormat);
    precedenti.setValue("Utente/Nome", "ENC");

    const EsitoImportazione e = EseguiImportazione(g, cartellaPrecedente, o, &precedenti, kAdesso);
    ASSERT_EQ(e.stato, EsitoImportazione::Stato::Eseguita);
    ASSERT_TRUE(e.dati.has_value());
    EXPECT_EQ(e.dati->intPraticheImportate, 1);
    EXPECT_TRUE(e.movimenti);
    EXPECT_EQ(eventi, (QStringList{"inizio 2", "ok 2", "inizio 3", "ok 3"}));
    // The safety copy holds the archive as it was before the run.
    EXPECT_EQ(PercorsoCopiaSicurezza(g), g.CartellaBackup() + QStringLiteral("/VelsorRiv.mdk"));
    EXPECT_EQ(testsupport::readFile(PercorsoCopiaSicurezza(g)), prima);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Dati"), 2);
    EXPECT_EQ(g.Impostazioni()->value("Utente/Nome").toString(), QStringLiteral("ENC"));
    EXPECT_EQ(g.Impostazioni()->value("Installazione/Importazione dati").toString(), QStringLiteral("04-05-2026"));
}

// When the cases pass fails, the movements pass must not start.
TEST_F(Importazione, PassoCasiFallitoNienteMovimentiNeConteggi)
{
    pratica(precedente, 1, 2001, 1);
    precedente.exec(QStringLiteral("INSERT INTO ScalTot (Chiave, Anticipo) VALUES (?, 10)"), {ChiaveDi(1, 2001, 1)});
    // Same key as the earlier movement but 99 instead of 10. Had the movements pass run, it would
    // have replaced this row and the last check would read 10.
    g.dbArchivio.exec(QStringLiteral("INSERT INTO ScalTot (Chiave, Anticipo) VALUES (?, 99)"), {ChiaveDi(1, 2001, 1)});
    g.dbArchivio.exec(QStringLiteral("CREATE TRIGGER rifiuta BEFORE INSERT ON Dati BEGIN SELECT RAISE(ABORT, 'no'); END"));
    const EsitoImportazione e = EseguiImportazione(g, cartellaPrecedente, o, nullptr, kAdesso);
    // The state says only that the run took place. The failure of the passes shows in dati, which
    // is empty, and in movimenti, which is false.
    EXPECT_EQ(e.stato, EsitoImportazione::Stato::Eseguita);
    EXPECT_FALSE(e.dati.has_value());
    EXPECT_FALSE(e.movimenti);
    // "inizio 2", the error, "ko 2" and "ko 3". There is no "inizio 3": the movements are marked
    // as failed without being started.
    ASSERT_EQ(eventi.size(), 4);
    EXPECT_EQ(eventi[2], QStringLiteral("ko 2"));
    EXPECT_EQ(eventi[3], QStringLiteral("ko 3"));
    // The live movements are untouched.
    EXPECT_EQ(conta("SELECT Anticipo FROM ScalTot"), 99);
}

// 33000 cases, more than a signed 16-bit counter can hold (32767), to check that neither the count
// nor the progress overflows.
TEST_F(Importazione, ConteggiOltre32767)
{
    {
        // One transaction for all the inserts, since otherwise SQLite would commit each by itself,
        // which is far slower. It is committed and goes out of scope before the import opens the
        // file.
        db::Transaction t(precedente);
        for (int i = 1; i <= 33000; ++i)
            precedente.exec(QStringLiteral("INSERT INTO Dati (Anno, Numero, ProgressivoPratica, Chiave) VALUES (2010, ?, 1, ?)"),
                            {i, ChiaveDi(i, 2010, 1)});
        t.commit();
    }
    // Starting from -1, a value no finished pass reports, so the checks at the end also prove that
    // the callback was called.
    int ultimaPercentuale = -1, ultimaBarra = -1;
    o.avanzamento = [&](int, int barra, int p) {
        ultimaBarra = barra;
        ultimaPercentuale = p;
    };
    const EsitoDati e = ImportaTabellaDati(g.dbArchivio, *apriPrecedente(), kAdesso, o);
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(e.intPraticheImportate, 33000);
    EXPECT_EQ(ultimaPercentuale, 100);
    EXPECT_EQ(ultimaBarra, kFineBarra);
}

} // namespace

// The Jet file as the passes read it: tables and columns by name in any letter case, the rows in
// the file's order with their values, the count by walking them, the reader's failures as db::Error.
TEST(ArchivioPrecedenteJet, TabelleCampiERighe)
{
    const ArchivioPrecedenteJet a(jet::Database::open(campioneJet()));
    EXPECT_EQ(a.percorso(), campioneJet());
    EXPECT_TRUE(a.esisteTabella(QStringLiteral("FRUIT")));
    EXPECT_TRUE(a.esisteTabella(QStringLiteral("fruit salad")));
    EXPECT_FALSE(a.esisteTabella(QStringLiteral("Dati")));
    // MSysObjects is the catalogue that Jet keeps inside the file itself. System tables are
    // treated as absent, so only the user's tables can be found by name.
    EXPECT_FALSE(a.esisteTabella(QStringLiteral("MSysObjects")));
    EXPECT_TRUE(a.esisteCampo(QStringLiteral("Fruit"), QStringLiteral("vit a")));
    EXPECT_FALSE(a.esisteCampo(QStringLiteral("Fruit"), QStringLiteral("Chiave")));
    // Asking about a column of a missing table is answered with false. Reading or counting such a
    // table throws instead, as the last two checks show, so a pass must ask before it reads.
    EXPECT_FALSE(a.esisteCampo(QStringLiteral("Dati"), QStringLiteral("Chiave")));

    // 37 fruits, Apple first and Tomato last, as mdb-export lists them.
    EXPECT_EQ(a.conta(QStringLiteral("Fruit")), 37);
    EXPECT_EQ(a.conta(QStringLiteral("Veggie Salad")), 4);
    EXPECT_EQ(a.conta(QStringLiteral("FRUIT")), 37); // counted once, whatever the letter case
    QStringList nomi;
    // The visitor returns true to go on and false to stop. Letter case is ignored for the table
    // name and also for the column names looked up in the row.
    a.perOgniRiga(QStringLiteral("fruit"), [&](const db::Row &r) {
        nomi << r.value(QStringLiteral("FRUIT")).toString();
        if (nomi.size() == 2)
            EXPECT_EQ(r.value(QStringLiteral("Vit A")), QVariant(420)); // Apricot
        return true;
    });
    ASSERT_EQ(nomi.size(), 37);
    EXPECT_EQ(nomi.first(), QStringLiteral("Apple"));
    EXPECT_EQ(nomi.last(), QStringLiteral("Tomato"));
    int viste = 0;
    // The counter goes up before it is compared: rows one and two return true, row three returns
    // false and ends the walk. The row that stops it has been visited too, so the total is 3.
    a.perOgniRiga(QStringLiteral("Fruit"), [&](const db::Row &) { return ++viste < 3; });
    EXPECT_EQ(viste, 3);

    EXPECT_THROW(a.conta(QStringLiteral("Dati")), db::Error);
    EXPECT_THROW(a.perOgniRiga(QStringLiteral("ScalTot"), [](const db::Row &) { return true; }), db::Error);
}

// Opening picks the reader by the file's first bytes, whatever the file is called.
TEST(ArchivioPrecedenteJet, ApertoDalLettoreJet)
{
    testsupport::TempFolder t;
    const QString file = t.file(QStringLiteral("VelsorRiv.mdb"));
    testsupport::writeFile(file, testsupport::readFile(campioneJet()));
    // Caught by hand because the message is checked as well as the type. An exception of another
    // type is not caught here and fails the test.
    try {
        ApriArchivioPrecedente(file, QStringLiteral("chiave"));
        ADD_FAILURE() << "a Jet file without Dati opened";
    } catch (const Errore &e) {
        EXPECT_EQ(e.messaggio(), QStringLiteral("Il file \"") + file + QStringLiteral("\" non è un archivio delle pratiche"));
    }
    // The file is only read.
    EXPECT_EQ(testsupport::readFile(file), testsupport::readFile(campioneJet()));
}

// An earlier case whose number, year or progressive is beyond what the archive allows (once
// narrowed, 67544 would have been 2008): the cases pass fails by the case's name before anything
// is written, and the live case 1/2008 keeps its values.
TEST_F(Importazione, ChiaveFuoriDaiLimitiRifiutata)
{
    struct Caso
    {
        const char *impostazione;
        const char *parola;
    };
    // Each whole number would turn into a part of the live key 1/2008/1 if narrowed: 67544 - 65536
    // = 2008 and 65537 - 65536 = 1 in 16 bits, 4294967297 - 4294967296 = 1 in 32 bits. The year
    // 2008.5 would become 2008 by dropping the fraction. Each would then overwrite the live case
    // unnoticed.
    const Caso casi[] = {
        {"Anno = 67544", "la pratica n. 1/67544 (chiave \"000000120080001\") non può essere importata: l'anno 67544 non è "
                         "di quattro cifre"},
        {"ProgressivoPratica = 65537", "il progressivo 65537 non è compreso tra 1 e 9999"},
        {"Numero = 4294967297", "il numero 4294967297 non è compreso tra 1 e 9999999"},
        {"Anno = 2008.5", "l'anno \"2008.5\" non è un numero intero"},
    };
    pratica(g.dbArchivio, 1, 2008, 1, {{"Creditore", "Live"}});
    g.dbArchivio.exec(QStringLiteral("INSERT INTO RaccoltaInformazioni (Chiave, Pannello, Valore) VALUES (?, 0, 'live')"),
                      {ChiaveDi(1, 2008, 1)});
    const QByteArray prima = testsupport::readFile(g.PercorsoArchivio());
    for (const Caso &c : casi) {
        // Starts again from an empty table, so that the value altered for the previous case does
        // not remain.
        precedente.exec(QStringLiteral("DELETE FROM Dati"));
        // A valid case placed before the faulty one. Were the limits checked only as each case is
        // written, this one would already have been inserted when the fault is met.
        pratica(precedente, 2, 2010, 1);
        pratica(precedente, 1, 2008, 1, {{"Creditore", "Precedente"}});
        // Changes the one column and leaves Chiave as pratica built it, which is why the first
        // message can quote the key of 2008 next to the year 67544.
        precedente.exec(QStringLiteral("UPDATE Dati SET %1 WHERE Numero = 1").arg(QLatin1String(c.impostazione)));
        // The list grows over the whole test, so it is emptied before each pass for the count and
        // the positions below to hold.
        eventi.clear();
        const EsitoDati e = ImportaTabellaDati(g.dbArchivio, *apriPrecedente(), kAdesso, o);
        EXPECT_FALSE(e.ok) << c.impostazione;
        ASSERT_EQ(eventi.size(), 3) << c.impostazione;
        EXPECT_TRUE(eventi[1].contains(QString::fromUtf8(c.parola))) << eventi[1].toStdString();
        EXPECT_EQ(eventi[2], QStringLiteral("ko 2"));
        // Comparing the bytes is stricter than counting rows: it also covers the live index row
        // and the other tables.
        EXPECT_EQ(testsupport::readFile(g.PercorsoArchivio()), prima) << c.impostazione;
        EXPECT_EQ(live(1, 2008).value("Creditore").toString(), QStringLiteral("Live"));
        EXPECT_EQ(conta("SELECT COUNT(*) FROM Dati"), 1);
    }
}
