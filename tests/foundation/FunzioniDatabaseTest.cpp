/*
 * Checks the database helpers of the foundation layer on real databases, in memory wherever no
 * file is needed: table and column lookups, filtered counts, lookups by key, proposals for the
 * next number, nested transactions and columns added with their stored properties. No test uses
 * another's data, so they run in any order. The tests on archive files and on an attached file
 * keep a StatoDiProva, whose folder holds the files and whose state supplies the password. The
 * transaction test alone works through a registered global state, which must be in place before
 * its first call.
 */
#include "FondazioneTestSupport.h"

#include "foundation/Errore.h"
#include "foundation/FunzioniDatabase.h"

#include <gtest/gtest.h>

namespace {

// The primary key is year, number and progressive together, so the same case number can return in
// another year or with another progressive. The numbering tests build on exactly that.
db::Database archivioConDati()
{
    db::Database d = db::Database::openMemory();
    d.execScript("CREATE TABLE Dati (Numero LONG, Anno SMALLINT, ProgressivoPratica SMALLINT, Chiave TEXT(15), "
                 "DataInizio DATETIME, Creditore TEXT(50), PRIMARY KEY (Anno, Numero, ProgressivoPratica));");
    return d;
}

// The arguments run number, year, progressive, while the primary key starts with the year; a call
// such as (5, 2009, 2) is case 5 of 2009, progressive 2. The other columns stay Null.
void aggiungiPratica(const db::Database &d, int numero, int anno, int progressivo = 1)
{
    d.exec("INSERT INTO Dati (Numero, Anno, ProgressivoPratica) VALUES (?, ?, ?)", {numero, anno, progressivo});
}

TEST(EsisteTabella, IgnoresCaseAndNeverFails)
{
    db::Database d = archivioConDati();
    // The accented letter matters: "à" and "À" lie outside ASCII, so a comparison that folds only
    // ASCII letters would miss this table when it is looked up in capitals.
    d.exec("CREATE TABLE \"IndiciCollettivitàNazionale\" (Anno SMALLINT)");
    EXPECT_TRUE(EsisteTabella(d, "dati"));
    EXPECT_TRUE(EsisteTabella(d, "INDICICOLLETTIVITÀNAZIONALE"));
    EXPECT_FALSE(EsisteTabella(d, "Manca"));
    EXPECT_FALSE(EsisteTabella(db::Database(), "Dati")); // closed handle: no message, no throw
    EXPECT_TRUE(EsisteCampo(d, "DATI", "progressivopratica"));
    EXPECT_FALSE(EsisteCampo(d, "Dati", "Manca"));
    // A missing table answers false here too, so a caller can ask about a column without first
    // asking about its table.
    EXPECT_FALSE(EsisteCampo(d, "Manca", "Numero"));
}

TEST(ContaRecord, EmptyFilteredAndOldStyleYesNo)
{
    db::Database d = db::Database::openMemory();
    d.exec("CREATE TABLE Scal (Tasso DOUBLE, TassoAuto YESNO, Causale TEXT(50))");
    EXPECT_EQ(ContaRecord(d, "Scal"), 0);
    // Row 1 carries both the flag true and the text "True", which lets the combined filter below
    // tell a replaced word from quoted text.
    d.exec("INSERT INTO Scal VALUES (?, ?, ?)", {2.5, true, "True"});
    d.exec("INSERT INTO Scal VALUES (?, ?, ?)", {0.0, false, "x"});
    d.exec("INSERT INTO Scal VALUES (?, ?, ?)", {3.0, false, "y"});
    EXPECT_EQ(ContaRecord(d, "Scal"), 3);
    EXPECT_EQ(ContaRecord(d, "Scal", Filtro{"Tasso > 0", {}}), 2);
    // The filter's False has to become the stored 0, as CondizioneSql does, before the database
    // sees it. Rows 2 and 3 hold false, hence 2.
    EXPECT_EQ(ContaRecord(d, "Scal", Filtro{"TassoAuto = False", {}}), 2);
    // Only the first True may be replaced. If the quoted one became -1 as well, no Causale would
    // match and the count would be 0 instead of 1.
    EXPECT_EQ(ContaRecord(d, "Scal", Filtro{"TassoAuto = True AND Causale = 'True'", {}}), 1);
    EXPECT_EQ(ContaRecord(d, "Scal", Filtro{"Tasso > ?", {10.0}}), 0);
    // A value that looks like SQL stays a value.
    EXPECT_EQ(ContaRecord(d, "Scal", Filtro{"Causale = ?", {"x' OR '1'='1"}}), 0);
    // Unlike EsisteTabella, counting throws on a missing table or column, so a result of 0 can be
    // read as "no rows" and not as a failure.
    EXPECT_THROW(ContaRecord(d, "Manca"), db::Error);
    EXPECT_THROW(ContaRecord(d, "Scal", Filtro{"Manca = 1", {}}), db::Error);
}

TEST(CondizioneSql, ReplacesOnlyBareWords)
{
    struct Caso { const char *in, *out; };
    // Case is ignored, so "false" becomes 0 just as "True" becomes -1. Text in quotes, a name in
    // brackets and a longer word such as TrueValue must come through untouched, or the filter
    // would compare with another value or name another column.
    const Caso casi[] = {
        {"CalcoloTassoUsura = True", "CalcoloTassoUsura = -1"},
        {"TassoAuto = false", "TassoAuto = 0"},
        {"Causale = 'True' AND [False] = 1", "Causale = 'True' AND [False] = 1"},
        {"TrueValue = 1", "TrueValue = 1"},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(CondizioneSql(c.in), c.out) << c.in;
}

TEST(ProssimoIdentificativo, HighestKeyPlusOne)
{
    db::Database d = db::Database::openMemory();
    d.exec("CREATE TABLE Scaglioni (IDScaglione LONG PRIMARY KEY, Nome TEXT(10))");
    // An empty table has no highest key; numbering then starts from 1.
    EXPECT_EQ(ProssimoIdentificativo(d, "Scaglioni", "IDScaglione"), 1);
    for (int k : {1, 7, 2})
        d.exec("INSERT INTO Scaglioni (IDScaglione) VALUES (?)", {k});
    // Keys 1, 7 and 2 give 8. Counting rows would propose 4, and adding one to the last key
    // inserted would propose 3, leaving the result to depend on gaps and on insertion order.
    EXPECT_EQ(ProssimoIdentificativo(d, "Scaglioni", "IDScaglione"), 8);
    EXPECT_THROW(ProssimoIdentificativo(d, "Scaglioni", "Manca"), db::Error);
    EXPECT_THROW(ProssimoIdentificativo(d, "Manca", "IDScaglione"), db::Error);
}

TEST(CercaValore, OneKeyOfEachKind)
{
    db::Database d = db::Database::openMemory();
    d.exec("CREATE TABLE T (Id LONG, Nome TEXT(20), Data DATETIME, Flag YESNO, Peso SINGLE, Nota MEMO, "
           "Importo CURRENCY, Vuoto TEXT(5), Piccolo BYTE)");
    // 2.1 is stored in single precision, roughly 2.0999999, while one case below searches with the
    // double 2.1. A plain comparison of the two would find nothing.
    d.exec("INSERT INTO T VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
           {1, "Mutui", QDate(2008, 2, 1), true, num::asSingle(2.1), "nota lunga",
            QVariant::fromValue(num::Currency::fromDouble(12.5)), QVariant(), 7});
    // Row 2 is the counterpart for several cases: its Vuoto is empty text where row 1 has Null,
    // and its memo "altra" and zero amount are values that the last two cases look for.
    d.exec("INSERT INTO T VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
           {2, "Leasing", QDate(2009, 3, 1), false, 1.5, "altra", QVariant::fromValue(num::Currency()), "", 8});

    struct Caso { const char *nome; const char *risultato; const char *chiave; QVariant valore; QVariant atteso; };
    // A failed lookup returns kValoreErrore instead of throwing, and a Null found in a matching
    // row returns an empty QVariant, so callers can tell the two apart. Text dates are read day
    // first: "01-02-2008" is 1 February, and "31-02-2008" fails because no such day exists. The
    // memo and currency cases name values that row 2 really holds, so their error comes from the
    // kind of key and not from a missing row.
    const Caso casi[] = {
        {"text by long key", "Nome", "Id", 2, "Leasing"},
        {"long by text key, any case", "Id", "Nome", "mutui", 1},
        {"date key as Italian text", "Nome", "Data", "01-02-2008", "Mutui"},
        {"date key as date", "Id", "Data", QDate(2009, 3, 1), 2},
        {"yes/no key", "Nome", "Flag", true, "Mutui"},
        {"single key as written", "Nome", "Peso", 2.1, "Mutui"},
        {"long key as text", "Nome", "Id", "2", "Leasing"},
        {"date result", "Data", "Id", 1, QDate(2008, 2, 1)},
        {"yes/no result", "Flag", "Id", 1, true},
        {"currency result", "Importo", "Id", 1, QVariant::fromValue(num::Currency::fromDouble(12.5))},
        {"byte result", "Piccolo", "Id", 2, 8},
        {"null result is empty", "Vuoto", "Id", 1, QVariant()},
        {"empty text stays text", "Vuoto", "Id", 2, ""},
        {"no matching row", "Nome", "Id", 99, kValoreErrore},
        {"key that is not a number", "Nome", "Id", "abc", kValoreErrore},
        {"date key that is not a date", "Nome", "Data", "31-02-2008", kValoreErrore},
        {"missing result column", "Manca", "Id", 1, kValoreErrore},
        {"missing key column", "Nome", "Manca", 1, kValoreErrore},
        {"memo as only key", "Nome", "Nota", "altra", kValoreErrore},
        {"currency as only key", "Nome", "Importo", 0, kValoreErrore},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(CercaValore(d, "T", c.risultato, c.chiave, c.valore), c.atteso) << c.nome;
    // A missing table and a closed handle end in the same error value as a missing column, again
    // without an exception.
    EXPECT_EQ(CercaValore(d, "Manca", "Nome", "Id", 1), kValoreErrore);
    EXPECT_EQ(CercaValore(db::Database(), "T", "Nome", "Id", 1), kValoreErrore);
}

TEST(CercaValore, SeveralKeys)
{
    db::Database d = db::Database::openMemory();
    d.exec("CREATE TABLE T (A LONG, B TEXT(5), C BYTE, R TEXT(5))");
    d.exec("INSERT INTO T VALUES (1, 'y', 5, 'uno-y')");
    d.exec("INSERT INTO T VALUES (1, 'x', 6, 'uno-x')");
    d.exec("INSERT INTO T VALUES (2, 'x', 7, 'due-x')");
    // Names and values are split at the semicolons and paired by position: A = 1 and B = 'x'.
    // Either key alone fits two rows; only both together single out "uno-x".
    EXPECT_EQ(CercaValore(d, "T", "R", "A;B", "1;x"), "uno-x");
    // Both 2 and "y" occur in the table but never in the same row, so the keys have to be joined
    // with AND.
    EXPECT_EQ(CercaValore(d, "T", "R", "A;B", "2;y"), kValoreErrore);
    // A Byte key among several is left out of the filter.
    EXPECT_EQ(CercaValore(d, "T", "R", "B;C", "y;99"), "uno-y");
    // "uno" cannot be a value of the LONG column A, and one unusable key fails the whole lookup
    // even though "x" is valid.
    EXPECT_EQ(CercaValore(d, "T", "R", "A;B", "uno;x"), kValoreErrore);
}

TEST(ContaPraticheArchivio, KeyedPlainMissingAndWithoutDati)
{
    StatoDiProva p;
    const QString key = p.g.PasswordArchivio();
    {
        // The inner block ends the life of these handles before the counts below open the same
        // files again.
        db::Database keyed = db::Database::open(p.tmp.file("keyed.mdb"), key, db::OpenMode::Create);
        keyed.exec("CREATE TABLE Dati (Numero LONG)");
        keyed.exec("INSERT INTO Dati VALUES (1)");
        keyed.exec("INSERT INTO Dati VALUES (2)");
        db::Database plain = db::Database::open(p.tmp.file("plain.mdb"), QString(), db::OpenMode::Create);
        plain.exec("CREATE TABLE Dati (Numero LONG)");
        plain.exec("INSERT INTO Dati VALUES (1)");
        db::Database::open(p.tmp.file("senzadati.mdb"), key, db::OpenMode::Create).exec("CREATE TABLE X (a LONG)");
        db::Database other = db::Database::open(p.tmp.file("altra.mdb"), "PASSWORDALTRA", db::OpenMode::Create);
        other.exec("CREATE TABLE Dati (Numero LONG)");
    }
    testsupport::writeFile(p.tmp.file("junk.mdb"), "non è un archivio");
    // The bytes are kept so that the check further down can show that trying to open a file which
    // is no archive leaves it as it was.
    const QByteArray prima = testsupport::readFile(p.tmp.file("junk.mdb"));

    // The result is a QVariant because "cannot be counted" differs from "no cases": the archive
    // with another password gives 0 when that password is passed and an invalid value when it is
    // not.
    EXPECT_EQ(ContaPraticheArchivio(p.g, p.tmp.file("keyed.mdb")), QVariant(2));
    // This file was created without a password, yet the count works with the same call as for the
    // keyed one.
    EXPECT_EQ(ContaPraticheArchivio(p.g, p.tmp.file("plain.mdb")), QVariant(1));
    EXPECT_EQ(ContaPraticheArchivio(p.g, p.tmp.file("altra.mdb"), QString("PASSWORDALTRA")), QVariant(0));
    EXPECT_FALSE(ContaPraticheArchivio(p.g, p.tmp.file("altra.mdb")).isValid());
    EXPECT_FALSE(ContaPraticheArchivio(p.g, p.tmp.file("senzadati.mdb")).isValid());
    EXPECT_FALSE(ContaPraticheArchivio(p.g, p.tmp.file("manca.mdb")).isValid());
    EXPECT_FALSE(ContaPraticheArchivio(p.g, p.tmp.file("junk.mdb")).isValid());
    EXPECT_EQ(testsupport::readFile(p.tmp.file("junk.mdb")), prima);
    // Counting must not create the file it was asked about, or a mistyped path would leave an
    // empty archive behind.
    EXPECT_FALSE(QFileInfo::exists(p.tmp.file("manca.mdb")));
}

TEST(ProssimoNumeroPratica, ContinuesTheYearOfTheMostRecentCase)
{
    const QDate oggi(2009, 6, 15);
    db::Database d = archivioConDati();
    // With no cases at all the number starts from 1 and the year comes from the date passed in.
    EXPECT_EQ(ProssimoNumeroPratica(d, oggi), "1/2009");
    aggiungiPratica(d, 40, 2008);
    // The year follows the archive and not the calendar: with 40/2008 as the only case, the
    // proposal in June 2009 is still 41/2008.
    EXPECT_EQ(ProssimoNumeroPratica(d, oggi), "41/2008");
    aggiungiPratica(d, 12, 2008);
    aggiungiPratica(d, 3, 2009);
    // 2009 is now the latest year and its highest number is 3, so the proposal is 4/2009. The
    // larger 40 belongs to 2008 and no longer counts.
    EXPECT_EQ(ProssimoNumeroPratica(d, oggi), "4/2009");
}

TEST(ProssimoProgressivoPratica, HighestProgressivePlusOne)
{
    db::Database d = archivioConDati();
    EXPECT_EQ(ProssimoProgressivoPratica(d, 5, 2009), 1);
    aggiungiPratica(d, 5, 2009, 1);
    aggiungiPratica(d, 5, 2009, 2);
    aggiungiPratica(d, 5, 2008, 7); // another year does not count
    EXPECT_EQ(ProssimoProgressivoPratica(d, 5, 2009), 3);

    // Progressive 2 deleted: counting rows would propose 3, the key of a case that exists.
    aggiungiPratica(d, 5, 2009, 3);
    d.exec("DELETE FROM Dati WHERE Numero = 5 AND Anno = 2009 AND ProgressivoPratica = 2");
    EXPECT_EQ(ProssimoProgressivoPratica(d, 5, 2009), 4);

    // 32767 is the largest value of a 16-bit SMALLINT. The next progressive would not fit the
    // column, so the function throws Errore instead of returning a number that cannot be stored.
    aggiungiPratica(d, 6, 2009, 32767);
    EXPECT_THROW(ProssimoProgressivoPratica(d, 6, 2009), Errore);
}

TEST(Transazioni, NestAndRollBackTheInnermostLevel)
{
    StatoGlobale g;
    g.dbArchivio = db::Database::openMemory();
    g.dbArchivio.exec("CREATE TABLE T (a LONG)");
    // The three transaction functions take no database: they reach g.dbArchivio through the state
    // registered here, so this has to precede the first of them.
    AmbitoGlobali ambito(g);

    // Two levels are open when 2 is inserted, and the cancel undoes just the inner one. The second
    // inner level confirms 3, then the last confirm closes the outer level, leaving 1 and 3.
    IniziaTransazione();
    g.dbArchivio.exec("INSERT INTO T VALUES (1)");
    IniziaTransazione();
    g.dbArchivio.exec("INSERT INTO T VALUES (2)");
    AnnullaTransazione();
    IniziaTransazione();
    g.dbArchivio.exec("INSERT INTO T VALUES (3)");
    ConfermaTransazione();
    ConfermaTransazione();
    EXPECT_EQ(g.dbArchivio.scalar("SELECT group_concat(a) FROM T").toString(), "1,3");

    // The inner commit becomes durable only with the outer one.
    IniziaTransazione();
    IniziaTransazione();
    g.dbArchivio.exec("INSERT INTO T VALUES (4)");
    ConfermaTransazione();
    AnnullaTransazione();
    // Row 4 was confirmed inside but fell with the outer level, so the two earlier rows remain.
    EXPECT_EQ(ContaRecord(g.dbArchivio, "T"), 2);

    // Every level has been closed by now. Confirming or cancelling with none open throws, which
    // also shows that the calls above were balanced.
    EXPECT_THROW(ConfermaTransazione(), db::Error);
    EXPECT_THROW(AnnullaTransazione(), db::Error);
}

// ---- AggiungiCampo ---------------------------------------------------------------------------

TEST(AggiungiCampo, YesNoWithFormatAndNoPosition)
{
    db::Database d = db::Database::openMemory();
    d.exec("CREATE TABLE Preferenze (SimboloEuro TEXT(1))");
    // The row exists before the column does, so the test can see what AggiungiCampo gives to rows
    // already stored.
    d.exec("INSERT INTO Preferenze VALUES ('E')");
    // As the main window passes it: Yes/No, format "True/False", default empty, position null.
    AggiungiCampo(d, "Preferenze", QVariantList{"AvvisoAggiornamentoOnLine", 1, "True/False", "", QVariant()});
    ASSERT_TRUE(EsisteCampo(d, "Preferenze", "AvvisoAggiornamentoOnLine"));
    EXPECT_EQ(ProprietaCampo(d, "Preferenze", "AvvisoAggiornamentoOnLine", "Format"), "True/False");
    // The descriptor does not mention DisplayControl; the function adds it by itself to a Yes/No
    // column.
    EXPECT_EQ(ProprietaCampo(d, "Preferenze", "AvvisoAggiornamentoOnLine", "DisplayControl").toInt(), 106);
    // A null position stores no property at all, which is why the value read back is invalid and
    // not 0.
    EXPECT_FALSE(ProprietaCampo(d, "Preferenze", "AvvisoAggiornamentoOnLine", "OrdinalPosition").isValid());
    EXPECT_FALSE(ProprietaCampo(d, "Preferenze", "AvvisoAggiornamentoOnLine", "DecimalPlaces").isValid());
    // A Yes/No column is never Null: the existing row reads False until the caller fills it.
    EXPECT_EQ(d.scalar("SELECT AvvisoAggiornamentoOnLine FROM Preferenze"), QVariant(false));
    // If the old row held Null, this comparison would not be true for it and the count would be 0.
    EXPECT_EQ(ContaRecord(d, "Preferenze", Filtro{"AvvisoAggiornamentoOnLine = False", {}}), 1);
    d.exec("UPDATE Preferenze SET AvvisoAggiornamentoOnLine = ?", {true});
    EXPECT_EQ(d.scalar("SELECT AvvisoAggiornamentoOnLine FROM Preferenze"), QVariant(true));

    // With a default of its own, that value.
    AggiungiCampo(d, "Preferenze", QVariantList{"MostraNovità", 1, "Vero/Falso", true, QVariant()});
    EXPECT_EQ(d.scalar("SELECT \"MostraNovità\" FROM Preferenze"), QVariant(true));
}

TEST(AggiungiCampo, CurrencyWithDecimalsDefaultAndPosition)
{
    db::Database d = db::Database::openMemory();
    d.exec("CREATE TABLE Scaglioni (IDScaglione LONG PRIMARY KEY, Chiave TEXT(15))");
    d.exec("INSERT INTO Scaglioni (IDScaglione) VALUES (1)");
    // The entries are name, type, decimal places, format, default and position. A Yes/No
    // descriptor has no decimal places, so its format comes third and every later entry moves up
    // by one.
    const QVariantList desc{"ImportoMinimoE", 5, 2, "Standard", 0, 7};
    AggiungiCampo(d, "Scaglioni", desc);
    ASSERT_TRUE(EsisteCampo(d, "Scaglioni", "ImportoMinimoE"));
    EXPECT_EQ(ProprietaCampo(d, "Scaglioni", "ImportoMinimoE", "Format"), "Standard");
    EXPECT_EQ(ProprietaCampo(d, "Scaglioni", "ImportoMinimoE", "DecimalPlaces").toInt(), 2);
    EXPECT_EQ(ProprietaCampo(d, "Scaglioni", "ImportoMinimoE", "OrdinalPosition").toInt(), 7);
    // The insert leaves the new column out, so the value read next is the default of 0, returned
    // as a currency amount.
    d.exec("INSERT INTO Scaglioni (IDScaglione) VALUES (2)");
    EXPECT_EQ(d.scalar("SELECT ImportoMinimoE FROM Scaglioni WHERE IDScaglione = 2"),
              QVariant::fromValue(num::Currency()));

    // A second call changes nothing.
    const QList<db::Column> prima = d.columns("Scaglioni");
    // The name differs only in case, so it counts as the existing column. The other decimals,
    // format, default and position are all ignored, not merged into what is stored.
    AggiungiCampo(d, "Scaglioni", QVariantList{"importominimoe", 5, 4, "Fixed", 9, 2});
    EXPECT_EQ(d.columns("Scaglioni").size(), prima.size());
    EXPECT_EQ(ProprietaCampo(d, "Scaglioni", "ImportoMinimoE", "Format"), "Standard");
}

TEST(AggiungiCampo, TextSizeMissingTableAndNullDecimals)
{
    db::Database d = db::Database::openMemory();
    d.exec("CREATE TABLE Dati (Numero LONG)");
    // For a text column the third entry is the size, which ends up in the declared type as
    // TEXT(50). The three nulls after it leave format, default and position unset.
    AggiungiCampo(d, "Dati", QVariantList{"Note", 10, 50, QVariant(), QVariant(), QVariant()});
    bool trovato = false;
    for (const db::Column &c : d.columns("Dati"))
        if (c.name == "Note") {
            trovato = true;
            EXPECT_EQ(c.declared, "TEXT(50)");
        }
    EXPECT_TRUE(trovato);
    EXPECT_FALSE(ProprietaCampo(d, "Dati", "Note", "Format").isValid());

    // A missing table: nothing created, nothing reported.
    AggiungiCampo(d, "Manca", QVariantList{"X", 1, "Vero/Falso", QVariant(), QVariant()});
    EXPECT_FALSE(EsisteTabella(d, "Manca"));

    // Null decimal places: the property is skipped, the column is there.
    AggiungiCampo(d, "Dati", QVariantList{"TassoUsura", 5, QVariant(), "Standard", 0, QVariant()});
    EXPECT_TRUE(EsisteCampo(d, "Dati", "TassoUsura"));
    EXPECT_FALSE(ProprietaCampo(d, "Dati", "TassoUsura", "DecimalPlaces").isValid());
    EXPECT_EQ(ProprietaCampo(d, "Dati", "TassoUsura", "Format"), "Standard");

    // Junk descriptors do nothing.
    AggiungiCampo(d, "Dati", QVariantList{});
    // The first type is not a number and the second matches no kind of column. Such a list must be
    // passed over without an exception, since a throw would end the test here.
    AggiungiCampo(d, "Dati", QVariantList{"Y", "abc"});
    AggiungiCampo(d, "Dati", QVariantList{"Z", 99});
    EXPECT_FALSE(EsisteCampo(d, "Dati", "Y"));
    EXPECT_FALSE(EsisteCampo(d, "Dati", "Z"));
}

TEST(AggiungiCampo, WorkTableInTheAttachedFile)
{
    StatoDiProva p;
    const QString key = p.g.PasswordArchivio();
    // The handle is a temporary and ends with this statement, before the same file is attached
    // under the name "lavoro".
    db::Database::open(p.tmp.file("lavoro.mdb"), key, db::OpenMode::Create).exec("CREATE TABLE Scal (Chiave TEXT(15))");
    db::Database d = db::Database::openMemory();
    d.attach(p.tmp.file("lavoro.mdb"), "lavoro", key);
    // The qualified name directs both the new column and its properties to the attached file; with
    // the bare table name the search would not be tied to it.
    const NomeTabella scal("lavoro", "Scal");
    AggiungiCampo(d, scal, QVariantList{"ImputazioneACapitale", 1, "Vero/Falso", QVariant(), QVariant()});
    EXPECT_TRUE(EsisteCampo(d, scal, "ImputazioneACapitale"));
    EXPECT_FALSE(EsisteTabella(d, "ProprietaCampi")); // kept beside the table, in its own file
    EXPECT_EQ(ProprietaCampo(d, scal, "ImputazioneACapitale", "DisplayControl").toInt(), 106);
}

} // namespace
