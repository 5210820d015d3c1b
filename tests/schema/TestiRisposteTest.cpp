/*
 * Pins down how one case record becomes its 34 answer texts, and how those texts reach the
 * RaccoltaInformazioni table. The rules are table-driven: each row takes the same base record,
 * changes a few fields and compares only the panels it lists. The number formats are checked by
 * direct calls, without a record. The rebuild tests put cases into Dati of a fresh archive, run
 * the rebuild and read the rows back with SQL, so they also cover stale rows, long texts and a
 * failure half way.
 */
#include "Fixtures.h"
#include "schema/Schema.h"
#include "schema/TestiRisposte.h"
#include "support/TestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

using schema::RecordDati;
using Testo = std::optional<QString>;
// Stands for a null text, which is not the same as an empty one. A panel listed with it must have
// no value, while a panel left out of the list is not checked at all.
const Testo nessuno;

// A Euro case with the legal creditor rate and nothing special: the starting point of each row.
RecordDati base()
{
    // Fields not assigned here keep what RecordDati starts with, so a row whose texts depend on
    // one of them must set it itself.
    RecordDati r;
    r.Chiave = QStringLiteral("000000120090001");
    r.Euro = true;
    r.CapitaleE = 1000.0;
    r.PrecettoE = 1200.0;
    r.DataInizio = QDate(2005, 1, 31);
    r.DataFine = QDate(2009, 12, 1);
    r.TipoCredito = 0;
    r.TipoTasso = 0;
    r.InteresseLegale = true;
    r.TassoFisso = 0;
    r.TipoVariazioneTasso = 0;
    r.TipoVariazioneTasso_Deb = 0;
    // This flag reads the other way round from a C++ bool: 1 gives "No" in panel 21 and 0 gives
    // "Sì". VerificaUsura below works alike, 0 asking for the check.
    r.TassoDebitore = 1;
    r.TipoTasso_Deb = 0;
    r.InteresseLegale_Deb = true;
    r.TassoFisso_Deb = 0;
    r.GiorniInAnno = 365;
    r.Anatocismo = 0;
    r.VerificaUsura = 1;
    r.SuperamentoSoglia = 0;
    r.Metodo = 0;
    r.PeriodoRivalutazione = 0;
    return r;
}

// Moves the creditor side from the legal rate to a variable conventional one. Call it first in a
// row's change: it sets TassoFisso back to 0, so a row that wants a fixed rate must assign 1
// afterwards.
void tassoVariabile(RecordDati &r, const char *codice)
{
    r.InteresseLegale = false;
    r.TipoTasso = 1;
    r.TassoFisso = 0;
    // An empty code leaves the optional holding an empty string, which is not the same as no
    // value. The null-code row therefore resets the field after this call.
    r.TassoDaUtilizzare_19_1_9 = QString::fromUtf8(codice);
}

// One row of the rule table. The change is applied to a fresh base record, so rows cannot
// influence each other and their order does not matter.
struct Caso
{
    // Becomes part of the test's name once its punctuation is replaced, so two rows must still
    // differ after that replacement.
    const char *name;
    std::function<void(RecordDati &)> change;
    std::map<int, Testo> expected; // Pannello -> text; rows not listed are not checked
};

class Righe : public ::testing::TestWithParam<Caso>
{
};

TEST_P(Righe, FollowTheRuleTable)
{
    const Caso &c = GetParam();
    RecordDati r = base();
    c.change(r);
    const QList<Testo> testi = schema::TestiRisposte(r, QStringLiteral("€"));
    // Must stop the test rather than just record a failure, because the loop below indexes the
    // list by panel number, up to 33.
    ASSERT_EQ(testi.size(), 34);
    for (const auto &[p, atteso] : c.expected)
        EXPECT_EQ(testi.at(p).value_or("<null>").toStdString(), atteso.value_or("<null>").toStdString())
            << "Pannello " << p;
}

// Days, column and frequency are joined with fixed separators: "360", "6 mesi" and "1° giorno di
// ogni mese" give this text. With all three missing the separators remain, hence "Euribor /a /" in
// a later row.
const QString kEuribor = QStringLiteral("Euribor 360/a 6 mesi/1° giorno di ogni mese");

// Expected texts: the case answer-text rules (panel captions in the comments of each case).
INSTANTIATE_TEST_SUITE_P(
    Casi, Righe,
    ::testing::Values(
        Caso{"the plain case",
             [](RecordDati &) {},
             {{0, "€. 1.000,00"}, {1, "€. 1.200,00"}, {2, "31-01-2005"}, {3, "01-12-2009"}, {4, "Credito di valuta"},
              {5, "No"}, {6, "Solo interessi"}, {7, nessuno}, {8, "Capitale + Accessori"}, {9, nessuno},
              {15, "Legale"}, {16, nessuno}, {17, nessuno}, {21, "No"}, {22, "Legale"}, {23, nessuno},
              {28, "365"}, {29, nessuno}, {30, "Nessuna"}, {31, nessuno}, {32, nessuno}, {33, nessuno}}},
        Caso{"a Lire case shows only the Lire amounts",
             [](RecordDati &r) {
                 // CapitaleE and PrecettoE keep their base values, so the row also proves that the
                 // Euro amounts are ignored once the flag is off. Lire are written without
                 // decimals: 2000000.4 becomes "L. 2.000.000".
                 r.Euro = false;
                 r.Capitale = 1936270.0;
                 r.Precetto = 2000000.4;
             },
             {{0, "L. 1.936.270"}, {1, "L. 2.000.000"}}},
        Caso{"credit type 8 is no known type but above 0",
             [](RecordDati &r) {
                 // Panel 6 answers for type 0 and panel 7 for types above 0. An unknown 8 thus
                 // gets no name in panel 4 and nothing in panel 6, yet still says "Sì" in panel 7.
                 r.TipoCredito = 8;
                 r.RivalutazioneSuCapitale = true;
             },
             {{4, nessuno}, {6, nessuno}, {7, "Sì"}}},
        Caso{"labour credit, revaluation step by step every month",
             [](RecordDati &r) {
                 r.TipoCredito = 3;
                 r.RivalutazioneSuCapitale = true;
                 r.IndiciDaUtilizzare = 2;
                 r.RivalutazioneEInteressi = true;
                 r.CalcoloSuCapitaleRivalutato = true;
                 // Step by step fills the period in panel 14 and leaves the method in panel 13
                 // null; the whole revaluation of the next row does the opposite. Panel 30 goes
                 // null here although Anatocismo is still 0, which reads "Nessuna" in the plain
                 // case.
                 r.RivalutazioneViaVia = true;
                 r.PeriodoRivalutazione = 1;
             },
             {{4, "Credito di lavoro (rapporti pubblici) maturato dal 1-1-1995"}, {6, nessuno}, {7, "Sì"},
              {9, "Prezzi al consumo"}, {10, "Sì"}, {11, "Sul capitale rivalutato"}, {12, "Via-via"}, {13, nessuno},
              {14, "Mensilmente"}, {30, nessuno}}},
        Caso{"whole revaluation with an empty method reads Frazionato",
             [](RecordDati &r) {
                 r.RivalutazioneSuCapitale = true;
                 r.RivalutazioneEInteressi = true;
                 r.CalcoloSuCapitaleRivalutato = true;
                 // A missing method must not leave panel 13 null: it reads as "Frazionato". The
                 // credit type is still 0 here, so panel 10 stays null even with
                 // RivalutazioneEInteressi set.
                 r.Metodo.reset();
                 r.MaggiorDanno = true;
             },
             {{6, "Interessi e maggior danno (art. 1224 2° co. c.c.)"}, {10, nessuno}, {12, "Integrale"},
              {13, "Frazionato"}, {14, nessuno}}},
        Caso{"Euribor with the default options",
             [](RecordDati &r) {
                 tassoVariabile(r, "EURIBOR");
                 r.Euribor_Giorni = QStringLiteral("360");
                 r.Euribor_Colonna = QStringLiteral("6 mesi");
                 r.Euribor_Frequenza = QStringLiteral("1° giorno di ogni mese");
                 // Panel 28 is expected to read "365" although 360 is stored, with panel 29
                 // telling that months follow the calendar. The bond row below also has 360 but
                 // sets MesiDi30GG, and there panel 28 reads "360".
                 r.GiorniInAnno = 360;
             },
             {{15, "Convenzionale"}, {16, "Variabile"}, {17, kEuribor}, {18, "Standard"}, {19, nessuno},
              {20, nessuno}, {28, "365"}, {29, "Mesi di numero gg. come da calendario"}}},
        Caso{"Euribor with empty options adds nothing for them",
             [](RecordDati &r) { tassoVariabile(r, "EURIBOR"); },
             {{17, "Euribor /a /"}}},
        Caso{"government bond yield: points but no name",
             [](RecordDati &r) {
                 tassoVariabile(r, "RENDLORDO");
                 // The direction comes from this type, not from the sign of the points: 2 with
                 // 0.75 gives "Diminuito" and "0,75", while 1 gives "Aumentato". Type 0 reads
                 // "Standard" and leaves the points null.
                 r.TipoVariazioneTasso = 2;
                 r.VariazioneTasso = num::Currency::fromDouble(0.75);
                 r.GiorniInAnno = 360;
                 r.MesiDi30GG = true;
             },
             {{17, nessuno}, {18, "Diminuito"}, {19, "0,75"}, {20, nessuno}, {28, "360"},
              {29, "Mesi tutti di 30 gg. convenzionali (360/360)"}}},
        Caso{"prime rate raised by points with a minimum",
             [](RecordDati &r) {
                 tassoVariabile(r, "PRIM");
                 r.TipoVariazioneTasso = 1;
                 r.VariazioneTasso = num::Currency::fromDouble(1.5);
                 // Panel 20 is filled only because a minimum is given; the bond row above has none
                 // and expects null.
                 r.TassoMinimo = num::Currency::fromDouble(3);
             },
             {{17, "Prime-rate"}, {18, "Aumentato"}, {19, "1,5"}, {20, "3"}}},
        Caso{"no special rate: empty code",
             [](RecordDati &r) { tassoVariabile(r, ""); },
             {{16, "Variabile"}, {17, nessuno}, {18, nessuno}, {19, nessuno}, {20, nessuno}, {28, "365"},
              {30, "Nessuna"}, {31, "No"}}},
        Caso{"no special rate: null code",
             [](RecordDati &r) {
                 tassoVariabile(r, "");
                 r.TassoDaUtilizzare_19_1_9.reset();
             },
             {{17, nessuno}, {18, nessuno}, {28, "365"}, {30, "Nessuna"}, {31, "No"}}},
        Caso{"fixed conventional rate",
             [](RecordDati &r) {
                 tassoVariabile(r, "LIBERO");
                 // Assigned after the helper, which had set it to 0. A fixed rate goes into panel
                 // 16 with three decimals, 5.5 as "5,500", and the code's name in panel 17
                 // disappears even though a code is stored.
                 r.TassoFisso = 1;
                 r.TassoConvenzionale = num::Currency::fromDouble(5.5);
             },
             {{16, "Fisso (5,500)"}, {17, nessuno}, {18, nessuno}}},
        Caso{"fixed rate without its value",
             [](RecordDati &r) {
                 tassoVariabile(r, "LIBERO");
                 r.TassoFisso = 1;
                 // The brackets are written even when there is no rate to put in them, so the text
                 // is "Fisso ()" and not null.
                 r.TassoConvenzionale.reset();
             },
             {{16, "Fisso ()"}}},
        Caso{"brackets count as variable",
             [](RecordDati &r) {
                 tassoVariabile(r, "LIBERO");
                 // Of the values tried here only 1 reads as fixed; 2 is treated like 0, so the
                 // code's name comes back in panel 17.
                 r.TassoFisso = 2;
             },
             {{16, "Variabile"}, {17, "Convenzionale libero"}}},
        Caso{"late-payment rate of D.Lgs. 231/2002 has no fixed/variable row",
             [](RecordDati &r) {
                 r.InteresseLegale = false;
                 r.TipoTasso = 2;
             },
             {{15, "Mora (D.Lgs. n. 231/2002)"}, {16, nessuno}}},
        Caso{"social security rate: no capitalisation row",
             [](RecordDati &r) {
                 tassoVariabile(r, "INPS");
                 // Anatocismo has a value, so the null in panel 30 must come from the rate code
                 // and not from a missing answer.
                 r.Anatocismo = 2;
             },
             {{17, "Mora previdenziale"}, {30, nessuno}}},
        Caso{"tax rates have no usury check",
             [](RecordDati &r) {
                 tassoVariabile(r, "RIMBORSI");
                 // Asks for the check, yet panel 31 stays null for this code while panel 32 still
                 // tells what happens above the threshold. On the legal rate, in the next row,
                 // both are null.
                 r.VerificaUsura = 0;
             },
             {{17, "Rimborsi degli uffici ai contribuenti"}, {31, nessuno}, {32, "Mostra solo un avviso"}}},
        Caso{"usury check asked on the legal rate gives no usury rows",
             [](RecordDati &r) { r.VerificaUsura = 0; },
             {{31, nessuno}, {32, nessuno}, {33, nessuno}}},
        Caso{"usury check with a category not found",
             [](RecordDati &r) {
                 tassoVariabile(r, "LIBERO");
                 r.VerificaUsura = 0;
                 r.SuperamentoSoglia = 1;
                 // The "#ERR#" marker counts as no category: panel 33 must be null and never show
                 // the marker to the user.
                 r.CategoriaOperazione = QStringLiteral("#ERR#");
             },
             {{31, "Sì"}, {32, "Sost. tasso-soglia a tasso convenzionale"}, {33, nessuno}}},
        Caso{"usury check with its category",
             [](RecordDati &r) {
                 tassoVariabile(r, "MORA7");
                 r.VerificaUsura = 0;
                 r.CategoriaOperazione = QStringLiteral("Factoring");
             },
             {{17, "Mora (aumentato di 7 punti)"}, {31, "Sì"}, {33, "Factoring"}}},
        Caso{"debtor side written whatever TassoDebitore says",
             [](RecordDati &r) {
                 // Panel 21 says "No", but panels 22 to 27 are still worked out from the debtor
                 // fields. Code that skipped them when the flag is 1 would break this row.
                 r.TassoDebitore = 1;
                 r.InteresseLegale_Deb = false;
                 r.TipoTasso_Deb = 1;
                 r.TassoDaUtilizzare_19_1_9_Deb = QStringLiteral("UFFI");
                 r.TipoVariazioneTasso_Deb = 0;
                 r.TassoMinimo_Deb = num::Currency::fromDouble(2.25);
             },
             {{21, "No"}, {22, "Convenzionale"}, {23, "Variabile"}, {24, "Ufficiale di riferimento"},
              {25, "Standard"}, {26, nessuno}, {27, "2,25"}}},
        Caso{"debtor Euribor takes the debtor options",
             [](RecordDati &r) {
                 r.TassoDebitore = 0;
                 r.InteresseLegale_Deb = false;
                 r.TipoTasso_Deb = 1;
                 r.TassoDaUtilizzare_19_1_9_Deb = QStringLiteral("EURIBOR");
                 r.Euribor_Giorni_Deb = QStringLiteral("365");
                 r.Euribor_Colonna_Deb = QStringLiteral("3 mesi");
                 r.Euribor_Frequenza_Deb = QStringLiteral("Trim. 1° gen/1° apr/1° lug/1° ott");
                 r.Euribor_Giorni = QStringLiteral("360"); // the creditor side's, not used
             },
             {{21, "Sì"}, {24, "Euribor 365/a 3 mesi/Trim. 1° gen/1° apr/1° lug/1° ott"}, {28, "365"}}},
        Caso{"missing values compare with nothing",
             [](RecordDati &r) {
                 tassoVariabile(r, "OOPP");
                 r.TipoVariazioneTasso.reset();
                 r.TipoCredito.reset();
                 r.TipoTasso.reset();
                 // Only 0 reads as "Sì", so a missing flag falls to "No" instead of null. The
                 // missing amount is the other exception in this row: it is written as zero, "€.
                 // 0,00".
                 r.TassoDebitore.reset();
                 r.GiorniInAnno.reset();
                 r.Anatocismo.reset();
                 r.DataInizio.reset();
                 r.CapitaleE.reset();
             },
             {{0, "€. 0,00"}, {2, nessuno}, {4, nessuno}, {6, nessuno}, {7, nessuno}, {15, nessuno}, {21, "No"},
              // A sign never answered says nothing, not "Diminuito".
              {16, nessuno}, {18, nessuno}, {19, nessuno}, {28, nessuno}, {29, nessuno}, {30, nessuno}}}),
    [](const ::testing::TestParamInfo<Caso> &info) {
        // GoogleTest accepts only letters, digits and underscores in parameter names, so "the
        // plain case" becomes "the_plain_case".
        std::string n;
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can hold for bytes outside ASCII.
        for (const char *p = info.param.name; *p; ++p)
            n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return n;
    });

// The expected texts fix the comma for decimals and the dot for thousands. Amounts in Euro have
// two decimals, Lire none and rates three, while TestoNumero keeps only the decimals the value
// needs.
TEST(FormeTesto, ItalianWhateverTheLocale)
{
    EXPECT_EQ(schema::TestoImportoEuro(12.5, "€"), QStringLiteral("€. 12,50"));
    EXPECT_EQ(schema::TestoImportoEuro(1234567.891, "E"), QStringLiteral("E. 1.234.567,89"));
    EXPECT_EQ(schema::TestoImportoEuro(0.125, "€"), QStringLiteral("€. 0,13")); // halves away from zero
    EXPECT_EQ(schema::TestoImportoLire(1000), QStringLiteral("L. 1.000"));
    // An exact tie: rounding halves to even would give 2.500 here, so this line tells the two
    // rules apart.
    EXPECT_EQ(schema::TestoImportoLire(2500.5), QStringLiteral("L. 2.501"));
    EXPECT_EQ(schema::TestoTasso(num::Currency::fromDouble(2.75)), QStringLiteral("2,750"));
    EXPECT_EQ(schema::TestoTasso(num::Currency::fromDouble(12.3456)), QStringLiteral("12,346"));
    EXPECT_EQ(schema::TestoNumero(num::Currency::fromDouble(1.5)), QStringLiteral("1,5"));
    EXPECT_EQ(schema::TestoNumero(num::Currency::fromDouble(0.0025)), QStringLiteral("0,0025"));
    EXPECT_EQ(schema::TestoNumero(num::Currency::fromWhole(2)), QStringLiteral("2"));
}

// ---- the rebuild on an archive -------------------------------------------------------------

class Ricostruzione : public ::testing::Test
{
protected:
    // Gives the case both Lire and Euro amounts, so the flag alone decides which pair is shown.
    // The key is the number padded to seven digits plus a fixed tail: 1 gives 000000120090001, the
    // form the SQL below spells out.
    void caso(int numero, bool euro)
    {
        fixtures::inserisci(db, "Dati",
                            {{"Anno", 2009}, {"Numero", numero}, {"Chiave", QStringLiteral("%1").arg(numero, 7, 10, QChar('0')) + "20090001"},
                             {"Euro", euro}, {"Capitale", 1000.0}, {"CapitaleE", 12.5}, {"Precetto", 2000.0},
                             {"PrecettoE", 20.0}, {"DataInizio", QDate(2009, 1, 1)}});
    }
    // Must stay declared before db: members are built in this order and destroyed in reverse, so
    // the folder exists before the archive is created and outlasts the open database.
    testsupport::TempFolder folder;
    db::Database db = schema::CreaArchivio(folder.file("VelsorRiv.mdb"), "k", false, QDate(2010, 1, 1));
};

TEST_F(Ricostruzione, WritesThirtyFourRowsPerCaseAndDropsStaleOnes)
{
    caso(1, true);
    caso(2, false);
    // No case in Dati has this key, so the rebuild has to remove the row rather than only replace
    // the rows of the cases it finds.
    db.exec("INSERT INTO RaccoltaInformazioni VALUES ('000000920090001', 0, 'old')");
    schema::RicostruisciRaccoltaInformazioni(db, "E");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM RaccoltaInformazioni").toInt(), 68);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM RaccoltaInformazioni WHERE Chiave = '000000920090001'").toInt(), 0);
    for (const char *k : {"000000120090001", "000000220090001"}) {
        const db::Rows rows = db.query("SELECT Pannello FROM RaccoltaInformazioni WHERE Chiave = ? ORDER BY Pannello", {k});
        ASSERT_EQ(rows.size(), 34);
        // With the rows sorted and exactly 34 of them, matching each position to its number proves
        // there are no gaps and no duplicates.
        for (int i = 0; i < 34; ++i)
            EXPECT_EQ(rows.at(i).at(0).toInt(), i);
    }
    EXPECT_EQ(db.scalar("SELECT Valore FROM RaccoltaInformazioni WHERE Chiave = '000000120090001' AND Pannello = 0")
                  .toString(),
              QStringLiteral("E. 12,50"));
    EXPECT_EQ(db.scalar("SELECT Valore FROM RaccoltaInformazioni WHERE Chiave = '000000220090001' AND Pannello = 0")
                  .toString(),
              QStringLiteral("L. 1.000"));
    // A panel without a text still has its row, holding a null. The count of 34 above shows the
    // row exists, so this null is a stored value and not a missing row.
    EXPECT_TRUE(db.scalar("SELECT Valore FROM RaccoltaInformazioni WHERE Chiave = '000000220090001' AND Pannello = 7")
                    .isNull());
    // No cases, no rows.
    db.exec("DELETE FROM Dati");
    schema::RicostruisciRaccoltaInformazioni(db, "E");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM RaccoltaInformazioni").toInt(), 0);
}

TEST_F(Ricostruzione, TheLongestCategoryNameIsWrittenWhole)
{
    // 111 characters: the longest of the eleven operation categories.
    const QString categoria = db.scalar("SELECT CategoriaOperazione FROM CategorieOperazioni WHERE "
                                        "IDCategoriaOperazione = 2").toString();
    // Guards the premise of the test: a shorter category would pass without proving anything about
    // long texts.
    ASSERT_EQ(categoria.size(), 111);
    caso(1, true);
    // Panels 31 and 33 are null on the legal rate, so the case needs a conventional rate and the
    // check asked for (0) before its category can appear.
    db.exec("UPDATE Dati SET InteresseLegale = 0, TipoTasso = 1, TassoDaUtilizzare_19_1_9 = 'LIBERO', "
            "VerificaUsura = 0, CategoriaOperazione = ?",
            {categoria});
    // Rules out that Dati itself cut the name, so a short text in panel 33 can only arise later,
    // in the rebuild.
    EXPECT_EQ(db.scalar("SELECT CategoriaOperazione FROM Dati").toString(), categoria);
    schema::RicostruisciRaccoltaInformazioni(db, "€");
    EXPECT_EQ(db.scalar("SELECT Valore FROM RaccoltaInformazioni WHERE Pannello = 33").toString(), categoria);
    EXPECT_EQ(db.scalar("SELECT Valore FROM RaccoltaInformazioni WHERE Pannello = 31").toString(), QStringLiteral("Sì"));
}

TEST_F(Ricostruzione, AFailureLeavesTheOldRowsAndNoTransaction)
{
    caso(1, true);
    caso(2, true);
    schema::RicostruisciRaccoltaInformazioni(db, "€");
    const QString before = fixtures::dump(db);
    // Turns the cases to Lire, so rows written by the failed rebuild would differ from the old
    // ones and could not pass unnoticed.
    db.exec("UPDATE Dati SET Euro = 0");
    // Fails on one row in the middle of the second case. In SQLite, ABORT undoes only the failing
    // statement and leaves the transaction open, so bringing back the rows already deleted or
    // written is up to the rebuild's own rollback.
    db.exec("CREATE TRIGGER guasto BEFORE INSERT ON RaccoltaInformazioni WHEN NEW.Chiave = '000000220090001' "
            "AND NEW.Pannello = 20 BEGIN SELECT RAISE(ABORT, 'disco pieno'); END");
    EXPECT_THROW(schema::RicostruisciRaccoltaInformazioni(db, "€"), db::Error);
    // A transaction left open would swallow the statements that follow, and later work would never
    // be committed.
    EXPECT_EQ(db.transactionDepth(), 0);
    // The trigger and the changed flag are put back before comparing, so the answer rows are what
    // a difference would have to come from.
    db.exec("DROP TRIGGER guasto");
    db.exec("UPDATE Dati SET Euro = -1");
    EXPECT_EQ(fixtures::dump(db), before);
}

} // namespace
