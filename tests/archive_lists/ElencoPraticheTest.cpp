/*
 * Tests the list of cases, the prompt that opens a case by number, and the removal of cases by
 * deletion or by a move to PraticheEsaurite. The fixtures derive from Archivio, so each test works
 * on its own fresh database and passes its db member to the functions under test. Removal is
 * checked with faults made by database triggers, which show that each case is handled as a unit:
 * those before the fault stay done, the failing one is put back whole, and later ones are not
 * touched.
 */
#include "Archivio.h"

#include "archive_lists/ElencoPratiche.h"
#include "archive_lists/EliminazionePratiche.h"
#include "archive_lists/SelezioneNumero.h"

#include <gtest/gtest.h>

using namespace archive_lists;
using listtest::Archivio;

namespace archive_lists {
// Has to live in the namespace of RigaPratica, because GoogleTest finds it by argument-dependent
// lookup. It makes failed comparisons readable.
void PrintTo(const RigaPratica &r, std::ostream *os)
{
    *os << r.NumeroPratica().toStdString() << " mov " << r.Movimenti << " " << r.Creditore.toStdString();
}
} // namespace archive_lists

namespace {

// Reduces the rows to their displayed numbers, so an expected order can be written as a list of
// texts.
QStringList numeri(const QList<RigaPratica> &righe)
{
    QStringList out;
    for (const RigaPratica &r : righe)
        out << r.NumeroPratica();
    return out;
}

QVariantMap parti(const char *creditore, const char *debitore, const char *causale, bool usura = false)
{
    return {{"Creditore", QString::fromUtf8(creditore)},
            {"Debitore", QString::fromUtf8(debitore)},
            {"Causale", QString::fromUtf8(causale)},
            {"CalcoloTassoUsura", usura}};
}

// Five cases of two years, one with three progressives, one of the usury kind.
struct Elenco : Archivio
{
    // Progressive 3 goes in before 2, so the expected order cannot come from the order of
    // insertion. The flag of the usury filter is set on 12/2009-2 and 7/2009.
    Elenco()
    {
        pratica(12, 2009, 1, parti("Rossi", "Bianchi", "Fattura 12", false));
        pratica(12, 2009, 3, parti("alfa srl", "Verdi", "Canoni", false));
        pratica(12, 2009, 2, parti("Zeta", "Neri", "affitto", true));
        pratica(7, 2009, 1, parti("Banca", "albero", "Mutuo", true));
        pratica(3, 2010, 1, parti("Comune", "Gialli", "Tributi", false));
    }
};

TEST(ElencoPratiche, NumeroMostrato)
{
    // Progressive 1 is left out of the displayed number and later ones follow a dash.
    EXPECT_EQ((RigaPratica{12, 2009, 1}).NumeroPratica(), QStringLiteral("12/2009"));
    EXPECT_EQ((RigaPratica{12, 2009, 3}).NumeroPratica(), QStringLiteral("12/2009-3"));
    // The key pads the number to seven digits and the year and progressive to four: 42, 2003 and 1
    // become 0000042, 2003 and 0001. The next line fills the number's whole width.
    EXPECT_EQ((RigaPratica{42, 2003, 1}).Chiave(), QStringLiteral("000004220030001"));
    EXPECT_EQ((RigaPratica{9999999, 2026, 12}).Chiave(), QStringLiteral("999999920260012"));
}

TEST(ElencoPratiche, OrdiniEFiltri)
{
    Elenco a;
    struct Caso
    {
        const char *nome;
        CriterioElenco criterio;
        OrdinamentoElenco ordine;
        QStringList attesi;
    };
    // Number order puts later years first, then higher numbers, then lower progressives: 3/2010
    // comes before 12/2009, which comes before 12/2009-2. In the text orders a comparison by
    // character code would put "alfa srl" after "Zeta", while here it has to come first.
    const Caso casi[] = {
        {"newest first", CriterioElenco::Tutte, OrdinamentoElenco::Numero,
         {"3/2010", "12/2009", "12/2009-2", "12/2009-3", "7/2009"}},
        // Without regard to case; equal texts would keep the number order.
        {"by creditor", CriterioElenco::Tutte, OrdinamentoElenco::Creditore,
         {"12/2009-3", "7/2009", "3/2010", "12/2009", "12/2009-2"}},
        {"by debtor", CriterioElenco::Tutte, OrdinamentoElenco::Debitore,
         {"7/2009", "12/2009", "3/2010", "12/2009-2", "12/2009-3"}},
        {"by description", CriterioElenco::Tutte, OrdinamentoElenco::Causale,
         {"12/2009-2", "12/2009-3", "12/2009", "7/2009", "3/2010"}},
        {"usury menu", CriterioElenco::CalcoloTassoUsura, OrdinamentoElenco::Numero, {"12/2009-2", "7/2009"}},
        {"full-calculation menu", CriterioElenco::SenzaCalcoloTassoUsura, OrdinamentoElenco::Numero,
         {"3/2010", "12/2009", "12/2009-3"}},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(numeri(CaricaElencoPratiche(a.db, c.criterio, c.ordine, FonteMovimenti::ContaScalTot)), c.attesi)
            << c.nome;
    EXPECT_EQ(ContaPratiche(a.db), 5);
}

TEST(ElencoPratiche, MovimentiECelleVuote)
{
    Archivio a;
    // The stored counts 9 and 4 differ on purpose from the ScalTot rows, 3 creditor rows and none,
    // so the two sources cannot be confused.
    a.pratica(1, 2020, 1, {{"Movimenti", 9}});
    a.pratica(2, 2020, 1, {{"Movimenti", 4}});
    a.movimenti(ChiaveDi(1, 2020, 1), 3);
    a.movimenti(ChiaveDi(1, 2020, 1), 2, true); // debtor rows do not count
    // Another progressive of the same number is another case.
    a.movimenti(ChiaveDi(1, 2020, 2), 5);
    const QList<RigaPratica> contati =
        CaricaElencoPratiche(a.db, CriterioElenco::Tutte, OrdinamentoElenco::Numero, FonteMovimenti::ContaScalTot);
    ASSERT_EQ(contati.size(), 2);
    // Row 0 is case 2, because higher numbers come first. The comparison also covers the fields
    // left at their defaults.
    EXPECT_EQ(contati[0], (RigaPratica{2, 2020, 1, 0}));
    EXPECT_EQ(contati[1], (RigaPratica{1, 2020, 1, 3}));
    const QList<RigaPratica> memorizzati =
        CaricaElencoPratiche(a.db, CriterioElenco::Tutte, OrdinamentoElenco::Numero, FonteMovimenti::ColonnaMovimenti);
    EXPECT_EQ(memorizzati[0].Movimenti, 4);
    EXPECT_EQ(memorizzati[1].Movimenti, 9);
    // Null texts are empty cells.
    EXPECT_TRUE(contati[0].Creditore.isEmpty());
}

TEST(ElencoPratiche, Caption)
{
    // Zero takes the plural and 1 the singular. Large counts are written without a thousands
    // separator, and the flag adds the usury ending.
    EXPECT_EQ(CaptionElenco(0, 0, false), QStringLiteral("Selezione tra le pratiche esistenti - [0 pratiche trovate su 0]"));
    EXPECT_EQ(CaptionElenco(1, 12, false), QStringLiteral("Selezione tra le pratiche esistenti - [1 pratica trovata su 12]"));
    EXPECT_EQ(CaptionElenco(40000, 40001, true),
              QStringLiteral("Selezione tra le pratiche esistenti - [40000 pratiche trovate su 40001] - "
                             "Calcolo del tasso (di usura)"));
}

TEST(ElencoPratiche, OrdinePerColonna)
{
    EXPECT_EQ(OrdinamentoDaColonna(0), OrdinamentoElenco::Numero);
    EXPECT_EQ(OrdinamentoDaColonna(5), OrdinamentoElenco::Creditore);
    EXPECT_EQ(OrdinamentoDaColonna(6), OrdinamentoElenco::Debitore);
    EXPECT_EQ(OrdinamentoDaColonna(7), OrdinamentoElenco::Causale);
    // Columns without an order of their own, and -1, give no value, so a caller has to handle the
    // empty result before sorting.
    for (int c : {1, 2, 3, 4, 8, -1})
        EXPECT_FALSE(OrdinamentoDaColonna(c).has_value()) << c;
}

TEST(ElencoPratiche, CercaComeNumeri)
{
    const QList<RigaPratica> righe = {{12, 2009, 1}, {12, 2009, 2}, {7, 2009, 1}, {7, 2010, 1}};
    struct Caso
    {
        const char *numero, *anno;
        std::optional<qsizetype> atteso;
    };
    const Caso casi[] = {
        {"7", "2009", 2},
        {"07", "2009", 2},   // a leading zero no longer hides a listed case
        {"0000007", "2010", 3},
        {"12", "2009", 0},   // the first progressive listed
        {"7", "2011", std::nullopt},
        {"", "2009", std::nullopt},
        {"7a", "2009", std::nullopt},
    };
    // The result is a position in the list, not a case number: 7/2010 is found at 3. Texts are
    // compared as numbers, so "07" finds 7, while an empty text or "7a" finds nothing.
    for (const Caso &c : casi)
        EXPECT_EQ(CercaPratica(righe, QString::fromUtf8(c.numero), QString::fromUtf8(c.anno)), c.atteso)
            << c.numero << "/" << c.anno;
    EXPECT_EQ(CercaPratica({}, QStringLiteral("7"), QStringLiteral("2009")), std::nullopt);
    // The message repeats the number as typed, zero included, although the search reads it as 7.
    EXPECT_EQ(TestoPraticaInesistente(QStringLiteral("07"), QStringLiteral("2009")),
              QStringLiteral("La pratica n. 07/2009 non esiste"));
}

TEST(ElencoPratiche, Domande)
{
    EXPECT_EQ(DomandaCancellazione(1), QStringLiteral("Si conferma la cancellazione della pratica selezionata?"));
    EXPECT_EQ(DomandaCancellazione(2), QStringLiteral("Si conferma la cancellazione delle 2 pratiche selezionate?"));
    EXPECT_EQ(DomandaCancellazione(3), QStringLiteral("Si conferma la cancellazione delle 3 pratiche selezionate?"));
}

// ---- the prompt -------------------------------------------------------------------------------

TEST(SelezionaPratica, Conferma)
{
    // Two empty fields are a valid answer, marked by "-" as the number and no year. This differs
    // from one filled field, which is incomplete and returns an empty number.
    ConfermaNumero c = ConfermaSelezione({}, {});
    EXPECT_FALSE(c.bIncompleta);
    EXPECT_EQ(c.strNumero, QStringLiteral("-"));
    EXPECT_FALSE(c.strAnno.has_value());

    for (auto [n, y] : {std::pair{"15", ""}, std::pair{"", "2009"}}) {
        c = ConfermaSelezione(QString::fromUtf8(n), QString::fromUtf8(y));
        EXPECT_TRUE(c.bIncompleta) << n << "/" << y;
        EXPECT_TRUE(c.strNumero.isEmpty());
    }
    c = ConfermaSelezione(QStringLiteral("007"), QStringLiteral("2009"));
    EXPECT_EQ(c.strNumero, QStringLiteral("007")); // as typed
    EXPECT_EQ(c.strAnno, QStringLiteral("2009"));
}

TEST(SelezionaPratica, CompletaAnno)
{
    const QDate oggi(2026, 5, 4);
    // A short year becomes the latest one ending in the typed digits that is not after today's. In
    // 2026, "6" gives 2026 but "7" gives 2017, "27" gives 1927, and "027" goes back to 1027
    // because 2027 is still to come. Four digits are kept even when they lie in the future, and an
    // empty text stays empty.
    const std::pair<const char *, const char *> casi[] = {
        {"7", "2017"}, {"5", "2025"}, {"6", "2026"}, {"9", "2019"}, {"98", "1998"}, {"09", "2009"},
        {"26", "2026"}, {"27", "1927"}, {"026", "2026"}, {"027", "1027"}, {"2031", "2031"}, {"", ""},
    };
    for (auto [typed, atteso] : casi)
        EXPECT_EQ(CompletaAnnoSelezione(QString::fromUtf8(typed), oggi), QString::fromUtf8(atteso)) << typed;
}

TEST(SelezionaPratica, ChiaveDaAprire)
{
    Archivio a;
    a.pratica(15, 2009, 1);
    a.pratica(15, 2009, 2);
    a.pratica(16, 2009, 3); // progressive 1 deleted: the lowest one left opens
    a.pratica(16, 2009, 5);
    // With no progressive typed, the lowest one present opens, here 1. For number 16 that is 3, so
    // the key cannot be built by assuming 1; it has to be looked up.
    EXPECT_EQ(ChiaveDaAprire(a.db, QStringLiteral("15"), QStringLiteral("2009")), QStringLiteral("000001520090001"));
    EXPECT_EQ(ChiaveDaAprire(a.db, QStringLiteral("0015"), QStringLiteral("2009")), QStringLiteral("000001520090001"));
    EXPECT_EQ(ChiaveDaAprire(a.db, QStringLiteral("16"), QStringLiteral("2009")), QStringLiteral("000001620090003"));
    EXPECT_EQ(ChiaveDaAprire(a.db, QStringLiteral("15"), QStringLiteral("2010")), std::nullopt);
    EXPECT_EQ(ChiaveDaAprire(a.db, QStringLiteral("x"), QStringLiteral("2009")), std::nullopt);
}

// ---- deletion and move ------------------------------------------------------------------------

// Three cases with rows in every table that follows a case.
struct TrePratiche : Archivio
{
    // Initialized before the constructor body, which loops over it. The third case has progressive
    // 2, so code that assumed 1 would miss its rows.
    QList<RigaPratica> righe = {{1, 2020, 1}, {2, 2020, 1}, {3, 2020, 2}};
    TrePratiche()
    {
        int id = 1;
        for (const RigaPratica &r : righe) {
            pratica(r.Numero, r.Anno, r.ProgressivoPratica,
                    {{"Creditore", QStringLiteral("Creditore %1").arg(r.Numero)}, {"Movimenti", 2}});
            // These amounts, two movements, three answers and one bracket, are the ones
            // figliIntatti expects; change both together.
            movimenti(r.Chiave(), 2);
            raccolta(r.Chiave(), 3);
            scaglione(r.Chiave(), id++);
        }
    }
    bool inDati(const RigaPratica &r) const
    {
        // Exactly one row is required, so a duplicated case fails as well as a missing one.
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Dati WHERE Chiave = ?"), {r.Chiave()}).toInt() == 1;
    }
    void figliIntatti(const RigaPratica &r) const
    {
        EXPECT_EQ(conta("ScalTot", r.Chiave()), 2) << r.Numero;
        EXPECT_EQ(conta("RaccoltaInformazioni", r.Chiave()), 3) << r.Numero;
        EXPECT_EQ(conta("Scaglioni", r.Chiave()), 1) << r.Numero;
    }
};

TEST(EliminaPratiche, OgniTabellaDellaPratica)
{
    TrePratiche a;
    // The first and third cases are chosen so that the one between them shows whether the deletion
    // keeps to the selected keys.
    const EsitoRimozione e = EliminaPraticheSelezionate(a.db, {a.righe[0], a.righe[2]});
    EXPECT_EQ(e.eseguite, 2);
    EXPECT_FALSE(e.errore.has_value());
    for (const RigaPratica &r : {a.righe[0], a.righe[2]}) {
        EXPECT_FALSE(a.inDati(r));
        for (const char *t : {"ScalTot", "RaccoltaInformazioni", "Scaglioni"})
            EXPECT_EQ(a.conta(QString::fromLatin1(t), r.Chiave()), 0) << t;
    }
    EXPECT_TRUE(a.inDati(a.righe[1]));
    a.figliIntatti(a.righe[1]);
}

TEST(EliminaPratiche, GuastoSullaSeconda)
{
    TrePratiche a;
    // The engine refuses the last of the four deletions of case 2.
    a.db.exec(QStringLiteral("CREATE TRIGGER rifiuta BEFORE DELETE ON Scaglioni WHEN OLD.Chiave = '%1' "
                             "BEGIN SELECT RAISE(ABORT, 'cancellazione rifiutata'); END")
                  .arg(a.righe[1].Chiave()));
    // Case 1 is committed before case 2 fails, so eseguite is 1. The rows already deleted for case
    // 2 must come back, and the loop must stop before case 3.
    const EsitoRimozione e = EliminaPraticheSelezionate(a.db, a.righe);
    EXPECT_EQ(e.eseguite, 1);
    ASSERT_TRUE(e.errore.has_value());
    EXPECT_TRUE(e.errore->startsWith(QStringLiteral("La pratica n. 2/2020 non è stata cancellata:\n")))
        << e.errore->toStdString();
    // The engine's refusal in Italian (its own words are for the log).
    EXPECT_TRUE(e.errore->endsWith(db::engineErrorSentence(19))) << e.errore->toStdString();
    EXPECT_FALSE(a.inDati(a.righe[0]));
    EXPECT_EQ(a.conta("ScalTot", a.righe[0].Chiave()), 0);
    // The second whole, the third untouched.
    for (const RigaPratica &r : {a.righe[1], a.righe[2]}) {
        EXPECT_TRUE(a.inDati(r));
        a.figliIntatti(r);
    }
    // A transaction left open after the error would make later work on this connection part of it.
    EXPECT_EQ(a.db.transactionDepth(), 0);
}

TEST(ArchiviaPraticheEsaurite, CopiaIdenticaEFigliRestano)
{
    TrePratiche a;
    // Sets a number, a text and a date that the fixture leaves out, so the comparison covers real
    // values of several kinds.
    a.db.exec(QStringLiteral("UPDATE Dati SET TassoUsura = 12.3456, Annotazioni = 'nota', DataInizio = '2009-03-01'"));
    // Read before the move, because Dati is empty afterwards. Both queries sort by Numero, which
    // lets the rows be paired by index.
    const db::Rows prima = a.db.query(QStringLiteral("SELECT * FROM Dati ORDER BY Numero"));
    const EsitoRimozione e = ArchiviaPraticheEsaurite(a.db, a.righe);
    EXPECT_EQ(e.eseguite, 3);
    EXPECT_EQ(a.conta("Dati"), 0);
    const db::Rows dopo = a.db.query(QStringLiteral("SELECT * FROM PraticheEsaurite ORDER BY Numero"));
    ASSERT_EQ(dopo.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // Compares by column name, so the two tables may keep their columns in a different order.
        for (const QString &c : prima[i].names())
            EXPECT_EQ(dopo[i].value(c), prima[i].value(c)) << c.toStdString();
        // The child rows keep the same key and stay in their own tables, where the finished case
        // can still find them.
        a.figliIntatti(a.righe[i]);
    }
}

TEST(ArchiviaPraticheEsaurite, GuastoSullaSeconda)
{
    TrePratiche a;
    // The copy of case 2 succeeds, its deletion is refused: the copy must go too.
    a.db.exec(QStringLiteral("CREATE TRIGGER rifiuta BEFORE DELETE ON Dati WHEN OLD.Numero = 2 "
                             "BEGIN SELECT RAISE(ABORT, 'spostamento rifiutato'); END"));
    EsitoRimozione e = ArchiviaPraticheEsaurite(a.db, a.righe);
    EXPECT_EQ(e.eseguite, 1);
    ASSERT_TRUE(e.errore.has_value());
    EXPECT_FALSE(a.inDati(a.righe[0]));
    EXPECT_TRUE(a.inDati(a.righe[1]));
    EXPECT_TRUE(a.inDati(a.righe[2]));
    // The total of one excludes a leftover copy of case 2, and the next check shows that the
    // single row is case 1.
    EXPECT_EQ(a.conta("PraticheEsaurite"), 1);
    EXPECT_EQ(a.conta("PraticheEsaurite", a.righe[0].Chiave()), 1);

    // A second run after the fault is gone moves each case once: no duplicate of case 2.
    a.db.exec(QStringLiteral("DROP TRIGGER rifiuta"));
    // The second run gets the two cases still in Dati. Case 1 was moved in the first run, and the
    // loop below checks that it too is still there once.
    e = ArchiviaPraticheEsaurite(a.db, {a.righe[1], a.righe[2]});
    EXPECT_EQ(e.eseguite, 2);
    for (const RigaPratica &r : a.righe)
        EXPECT_EQ(a.conta("PraticheEsaurite", r.Chiave()), 1) << r.Numero;
}

} // namespace
