// Statutory rate tables: kinds, loading, the one-row writes and what they refuse.

#include "Archivi.h"
#include "Stampa.h"
#include "foundation/Errore.h"
#include "foundation/TabelleTassi.h"
#include "foundation/numeric/Valori.h"
#include "ledger/DatiRiferimento.h"
#include "ledger/Riferimenti.h"
#include "rate_tables/TabelleTassi.h"

#include <gtest/gtest.h>

using namespace rate_tables;
using tabelletest::ArchivioPiccolo;

namespace {

// Row dates a year apart. The rate functions find a row by its date, so each constant stands for a
// separate row.
const QDate d2020(2020, 1, 1), d2021(2021, 1, 1), d2022(2022, 1, 1);

// What a call must do to a refused write: throw Errore with that message and leave the table.
template <typename F>
void rifiutata(const ArchivioPiccolo &f, const QString &tabella, const QString &messaggio, F &&scrittura)
{
    // The snapshot must be taken before the call, so that a write which changes a row and then
    // throws still shows up in the comparison below.
    const auto prima = f.righe(tabella);
    try {
        scrittura();
        // ADD_FAILURE records the failure without leaving the function, so the table is still
        // compared afterwards. An exception of another type is not caught here and ends the test.
        ADD_FAILURE() << "no refusal, expected: " << messaggio.toStdString();
    } catch (const Errore &e) {
        EXPECT_EQ(e.messaggio(), messaggio);
    }
    EXPECT_EQ(f.righe(tabella), prima) << "the table changed";
}

} // namespace

// The index is the position of a kind in the two name lists of the global state. TipoDelTasso
// turns it into the table, the display name and the family flag that the other functions go by.
TEST(TabelleTassi, KindsComeFromTheNameTablesByACheckedIndex)
{
    ArchivioPiccolo f;
    struct Caso
    {
        int tipo;
        const char *tabella;
        bool rendimento;
    } casi[] = {{0, "Tas_Lega", false}, {2, "Rendimento_BOT", true}, {3, "Rendistato", true},
                {7, "Tas_Mora", false}, {13, "Tas_MoraPagamento", false}};
    for (const Caso &c : casi) {
        const TipoTasso t = TipoDelTasso(f.g, c.tipo);
        EXPECT_EQ(t.strTabella, QString::fromUtf8(c.tabella));
        EXPECT_EQ(t.bRendimento, c.rendimento) << c.tipo;
        // The display name sits at the same index as the table name, so the two lists must stay in
        // the same order.
        EXPECT_EQ(t.strNome, f.g.arrNomiTassi.at(c.tipo));
    }
    EXPECT_EQ(TipoDelTasso(f.g, 0).strCausaleUtente, QStringLiteral("Tasso legale (inserito dall'utente)"));
    // The 8 lies between the accepted 7 and 13, so a check of the lower and upper bounds alone
    // would let it through.
    for (int tipo : {-1, 8, 14, 99})
        EXPECT_THROW(TipoDelTasso(f.g, tipo), Errore) << tipo;
    // Index 0 is accepted above with the fixture's state and refused here with a
    // default-constructed one, so the check has to look at the state it is given and not just at
    // the number.
    StatoGlobale vuoto;
    EXPECT_THROW(TipoDelTasso(vuoto, 0), Errore);
}

// The engine keeps its own copy of the table names, as its library links nothing of the
// program's state: the table and display names it writes into its notices are those the rate
// tables show.
TEST(TabelleTassi, TheEngineNamesTheTablesAsTheProgramDoes)
{
    ArchivioPiccolo f;
    // The program's lists hold one entry more than the engine's. The sizes are asserted first
    // because the loop indexes both lists, and that extra last entry is not compared.
    ASSERT_EQ(f.g.arrTabelleTassi.size(), ledger::kNumeroTabelleTassi + 1);
    ASSERT_EQ(f.g.arrNomiTassi.size(), ledger::kNumeroTabelleTassi + 1);
    for (int i = 0; i < ledger::kNumeroTabelleTassi; ++i) {
        // The cast relies on the enumerators being numbered in list order. Reordering the enum or
        // the lists alone would pair a table with another table's name.
        const auto t = static_cast<ledger::TabellaTassi>(i);
        EXPECT_EQ(ledger::NomeTabellaTassi(t), f.g.arrTabelleTassi.at(i)) << i;
        EXPECT_EQ(ledger::NomeVisibileTabellaTassi(t), f.g.arrNomiTassi.at(i)) << i;
        // Both read the one list.
        EXPECT_EQ(f.g.arrTabelleTassi.at(i), QString::fromUtf8(kTabelleTassi.at(size_t(i)).tabella)) << i;
        EXPECT_EQ(f.g.arrNomiTassi.at(i), QString::fromUtf8(kTabelleTassi.at(size_t(i)).nome)) << i;
    }
    // The loop just compares the lists with one another, so a name wrong in all of them would
    // pass. These two literals pin one table name and one display name.
    EXPECT_EQ(ledger::NomeTabellaTassi(ledger::TabellaTassi::Tas_Euribor), QStringLiteral("Tas_Euribor"));
    EXPECT_EQ(ledger::NomeVisibileTabellaTassi(ledger::TabellaTassi::Tas_Prim), QStringLiteral("Tasso prime-rate interbancario"));
}

// An insert supplies more than the date and rate: it tags the row UTENTE and takes the Causale
// text from the kind, the same text TipoDelTasso gives for index 0.
TEST(TabelleTassi, FirstRowOfAnEmptyTableIsTheUsers)
{
    ArchivioPiccolo f;
    const TipoTasso legale = TipoDelTasso(f.g, 0);
    ASSERT_TRUE(CaricaTassi(f.a(), legale).isEmpty());
    InserisciTasso(f.a(), legale, d2020, 0.05);
    const QList<RigaTasso> righe = CaricaTassi(f.a(), legale);
    ASSERT_EQ(righe.size(), 1);
    EXPECT_EQ(righe[0].Data, d2020);
    EXPECT_EQ(righe[0].Chiave, QStringLiteral("UTENTE"));
    EXPECT_EQ(righe[0].Causale, QStringLiteral("Tasso legale (inserito dall'utente)"));
    // TassoAuto is true on a row the user entered here, so it does not tell supplied rows from the
    // user's; fornita() does. In the usury table a row entered by the user has TassoAuto false.
    EXPECT_TRUE(righe[0].TassoAuto);
    EXPECT_FALSE(righe[0].fornita());
    EXPECT_EQ(TestoTasso(righe[0].Tasso), QStringLiteral("0,050"));
}

// Code that took 0 for a missing rate would drop the row or refuse the insert. The size is
// asserted before the row is indexed.
TEST(TabelleTassi, ARateOfZeroIsAValue)
{
    ArchivioPiccolo f;
    const TipoTasso prime = TipoDelTasso(f.g, 4);
    InserisciTasso(f.a(), prime, d2020, 0);
    ASSERT_EQ(CaricaTassi(f.a(), prime).size(), 1);
    EXPECT_EQ(CaricaTassi(f.a(), prime)[0].Tasso, 0.0);
}

// The list shows three decimals and "&Modifica" hands that text back: a third decimal the user
// typed survives any number of modifies, and the calculation reads it.
TEST(TabelleTassi, AThirdDecimalSurvivesModify)
{
    ArchivioPiccolo f;
    const TipoTasso legale = TipoDelTasso(f.g, 0);
    // 2.675 has no exact binary form, and a text of two decimals would change it at the first pass
    // through the loop.
    InserisciTasso(f.a(), legale, d2020, 2.675);
    for (int i = 0; i < 3; ++i) {
        const RigaTasso r = CaricaTassi(f.a(), legale).at(0);
        ASSERT_EQ(TestoTasso(r.Tasso), QStringLiteral("2,675"));
        // Dereferencing the parse result relies on the assertion above, which has already fixed
        // the text as 2,675.
        const double mostrato = *num::parseItalianNumber(TestoTasso(r.Tasso));
        // Old and new date are the same, so the check for a date already present must not count
        // the row being modified.
        ModificaTasso(f.a(), legale, r.Data, r.Data, mostrato);
    }
    EXPECT_EQ(TestoTasso(CaricaTassi(f.a(), legale).at(0).Tasso), QStringLiteral("2,675"));
    const ledger::DatiRiferimento ref = ledger::CaricaDatiRiferimento(f.a(), tabelletest::kDataLimite);
    // A single row after three modifies shows that each one rewrote the row and added none. The
    // engine holds the rate in single precision, hence the exact comparison with 2.675f.
    ASSERT_EQ(ref.tassi(ledger::TabellaTassi::Tas_Lega).size(), 1u);
    EXPECT_EQ(ref.tassi(ledger::TabellaTassi::Tas_Lega).front().Tasso, 2.675f);
}

// ModificaTasso takes the date that finds the row, then the date to give it. Moving 2020 to 2022
// must leave one row, with the new date and rate but the old Chiave and TassoAuto.
TEST(TabelleTassi, ModifyMovesTheRowAndKeepsItsTags)
{
    ArchivioPiccolo f;
    const TipoTasso legale = TipoDelTasso(f.g, 0);
    InserisciTasso(f.a(), legale, d2020, 1.5);
    ModificaTasso(f.a(), legale, d2020, d2022, 1.25);
    const QList<RigaTasso> righe = CaricaTassi(f.a(), legale);
    ASSERT_EQ(righe.size(), 1);
    EXPECT_EQ(righe[0].Data, d2022);
    EXPECT_EQ(righe[0].Tasso, 1.25);
    EXPECT_EQ(righe[0].Chiave, QStringLiteral("UTENTE"));
    EXPECT_TRUE(righe[0].TassoAuto);
}

TEST(TabelleTassi, RefusedWritesChangeNothing)
{
    // The table starts with a supplied row in 2020 and the user's rows in 2021 and 2022. Each
    // refusal below is compared with the state just before it, so the cases do not depend on one
    // another.
    ArchivioPiccolo f;
    const TipoTasso legale = TipoDelTasso(f.g, 0);
    f.tassoFornito(QStringLiteral("Tas_Lega"), d2020, 5);
    InserisciTasso(f.a(), legale, d2021, 3);
    InserisciTasso(f.a(), legale, d2022, 2);
    const QString tab = QStringLiteral("Tas_Lega");
    rifiutata(f, tab, MessaggioDataPresente(d2021), [&] { InserisciTasso(f.a(), legale, d2021, 4); });
    rifiutata(f, tab, MessaggioDataPresente(d2020), [&] { InserisciTasso(f.a(), legale, d2020, 4); });
    // A row moved onto a date the table holds, the supplied row's included.
    rifiutata(f, tab, MessaggioDataPresente(d2021), [&] { ModificaTasso(f.a(), legale, d2022, d2021, 2); });
    // The message is about the date and not about protection: the row being changed is the user's,
    // and the supplied one merely occupies the target date.
    rifiutata(f, tab, MessaggioDataPresente(d2020), [&] { ModificaTasso(f.a(), legale, d2022, d2020, 2); });
    // The supplied row resists at the statement, whatever the window allowed.
    rifiutata(f, tab, kNonModificabile, [&] { ModificaTasso(f.a(), legale, d2020, d2020, 9); });
    // The target date 2019 is free, so protection of the supplied row is the one reason left for
    // the refusal.
    rifiutata(f, tab, kNonModificabile, [&] { ModificaTasso(f.a(), legale, d2020, QDate(2019, 1, 1), 9); });
    rifiutata(f, tab, kNonCancellabile, [&] { CancellaTasso(f.a(), legale, d2020); });
    // A row no longer there.
    const QString assente = QStringLiteral("Il tasso del 01-01-2023 non è più presente nell'archivio");
    // The message names the date that was looked up, 01-01-2023, and not the target date in 2024.
    rifiutata(f, tab, assente, [&] { ModificaTasso(f.a(), legale, QDate(2023, 1, 1), QDate(2024, 1, 1), 2); });
    rifiutata(f, tab, assente, [&] { CancellaTasso(f.a(), legale, QDate(2023, 1, 1)); });
    // The braces make a null QDate, which is refused before it can become a row without a date.
    rifiutata(f, tab, QStringLiteral("E' necessario indicare la data"), [&] { InserisciTasso(f.a(), legale, {}, 2); });
}

// Only "VELSOR" exactly protects a row: another tag, a lower-case one or none is the user's.
TEST(TabelleTassi, EveryTagButVelsorIsTheUsers)
{
    ArchivioPiccolo f;
    const TipoTasso legale = TipoDelTasso(f.g, 0);
    // The first QVariant is null and is stored as NULL. In SQL a plain "Chiave <> 'VELSOR'" is not
    // true for NULL, so a statement protecting rows that way would wrongly shield this one.
    const QVariant chiavi[] = {QVariant(), QStringLiteral(""), QStringLiteral("velsor"), QStringLiteral("ALTRO")};
    QDate d = d2020;
    for (const QVariant &c : chiavi) {
        f.a().exec(QStringLiteral("INSERT INTO Tas_Lega (Data, Tasso, Chiave) VALUES (?, 1, ?)"), {d, c});
        d = d.addYears(1);
    }
    // The date goes back to the start so that the second loop meets each tag on the date the first
    // loop gave it.
    d = d2020;
    for (const QVariant &c : chiavi) {
        SCOPED_TRACE(c.toString().toStdString());
        ModificaTasso(f.a(), legale, d, d, 7);
        // Tasso is read with plain SQL, so the check on the write does not lean on CaricaTassi.
        EXPECT_EQ(f.a().scalar(QStringLiteral("SELECT Tasso FROM Tas_Lega WHERE Data = ?"), {d}).toDouble(), 7.0);
        CancellaTasso(f.a(), legale, d);
        d = d.addYears(1);
    }
    EXPECT_TRUE(CaricaTassi(f.a(), legale).isEmpty());
}

TEST(TabelleTassi, YieldRowsKeepTheirTagOnModify)
{
    ArchivioPiccolo f;
    const TipoTasso bot = TipoDelTasso(f.g, 2);
    // These supplied rows are kept for the whole test: they give the free date, serve as protected
    // targets and are compared again at the end.
    const QList<RigaRendimento> forniti = CaricaRendimenti(f.a(), bot);
    ASSERT_FALSE(forniti.isEmpty()); // the built-in months
    EXPECT_TRUE(forniti.first().fornita());
    // The month after the last supplied one is free and sorts last, which is why last() finds the
    // new row in the reloaded list.
    const QDate nuova = forniti.last().Data.addMonths(1);
    const auto c = [](double v) { return num::Currency::fromDouble(v); };
    // The insert takes the net yield as an argument, so the caller works it out with CalcolaNetto.
    // 8,321 at 12,5% gives 7,2809.
    InserisciRendimento(f.a(), bot, nuova, c(8.321), c(12.5), CalcolaNetto(c(8.321), c(12.5)));
    RigaRendimento r = CaricaRendimenti(f.a(), bot).last();
    EXPECT_EQ(r.Data, nuova);
    EXPECT_EQ(r.Chiave, QStringLiteral("UTENTE"));
    EXPECT_EQ(TestoLordo(r.Lordo), QStringLiteral("8,321"));
    EXPECT_EQ(TestoImposta(r.Imposta), QStringLiteral("12,50"));
    EXPECT_EQ(TestoNetto(r.Netto), QStringLiteral("7,280900"));

    // A row the user tagged otherwise keeps that tag.
    f.a().exec(QStringLiteral("UPDATE Rendimento_BOT SET Chiave = 'ALTRO' WHERE Data = ?"), {nuova});
    // The row moves one month on with new figures: 5 x 12,5 / 100 = 0,625, and 5 - 0,625 = 4,375.
    // The tag set by hand above must survive.
    ModificaRendimento(f.a(), bot, nuova, nuova.addMonths(1), c(5), c(12.5), CalcolaNetto(c(5), c(12.5)));
    r = CaricaRendimenti(f.a(), bot).last();
    EXPECT_EQ(r.Data, nuova.addMonths(1));
    EXPECT_EQ(r.Chiave, QStringLiteral("ALTRO"));
    EXPECT_EQ(TestoNetto(r.Netto), QStringLiteral("4,375000"));

    const QString tab = QStringLiteral("Rendimento_BOT");
    rifiutata(f, tab, kNonModificabile,
              [&] { ModificaRendimento(f.a(), bot, forniti.first().Data, forniti.first().Data, c(1), c(1), c(1)); });
    // CancellaTasso serves both families, whereas loading, inserting and modifying have separate
    // functions for rates and yields.
    rifiutata(f, tab, kNonCancellabile, [&] { CancellaTasso(f.a(), bot, forniti.first().Data); });
    rifiutata(f, tab, MessaggioDataPresente(forniti.last().Data),
              [&] { ModificaRendimento(f.a(), bot, r.Data, forniti.last().Data, c(1), c(1), c(1)); });
    CancellaTasso(f.a(), bot, r.Data);
    // With the user's row deleted the list must equal the first one in full, which shows that no
    // supplied month was altered on the way.
    EXPECT_EQ(CaricaRendimenti(f.a(), bot), forniti);
}

// A kind never reaches the other family's statements.
TEST(TabelleTassi, EachFamilyHasItsOwnStatements)
{
    // The wrong pairings are tried in both directions: kinds 2 and 3 are yields, kind 0 is a rate.
    // A default-constructed kind is refused too, so a caller has to get one from TipoDelTasso.
    ArchivioPiccolo f;
    EXPECT_THROW(CaricaTassi(f.a(), TipoDelTasso(f.g, 3)), Errore);
    EXPECT_THROW(CaricaRendimenti(f.a(), TipoDelTasso(f.g, 0)), Errore);
    EXPECT_THROW(InserisciTasso(f.a(), TipoDelTasso(f.g, 2), d2020, 1), Errore);
    EXPECT_THROW(CaricaTassi(f.a(), TipoTasso{}), Errore);
}

// Net yield in fixed point, 4 decimals, half to even at both roundings.
TEST(TabelleTassi, NetYield)
{
    // TestoNetto prints six decimals while the result is rounded to four, so each expected text
    // ends in two zeros.
    struct Caso
    {
        const char *nome;
        double lordo, imposta;
        const char *netto;
    } casi[] = {
        {"5 and 12,5", 5, 12.5, "4,375000"},
        // 8,321 x 12,5 = 104,0125; / 100 = 1,040125 -> 1,0401; 8,321 - 1,0401.
        {"8,321 and 12,5", 8.321, 12.5, "7,280900"},
        // 2,5 x 0,01 = 0,025; / 100 = 0,00025 -> 0,0002 (tie to even), not 0,0003.
        {"tie at the division", 2.5, 0.01, "2,499800"},
        // 1,0001 x 0,5 = 0,50005 -> 0,5000 (tie to even); / 100 = 0,005.
        {"tie at the product", 1.0001, 0.5, "0,995100"},
        {"no tax", 3.2, 0, "3,200000"},
        {"no gross", 0, 12.5, "0,000000"},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(TestoNetto(CalcolaNetto(num::Currency::fromDouble(c.lordo), num::Currency::fromDouble(c.imposta))),
                  QString::fromUtf8(c.netto))
            << c.nome;
}

TEST(TabelleTassi, Texts)
{
    EXPECT_EQ(TestoData(QDate(2026, 1, 1)), QStringLiteral("01-01-2026"));
    EXPECT_EQ(TestoTasso(2.5), QStringLiteral("2,500"));
    // Widened back to double, the single nearest to 2.675 lies slightly below it. Rounding to
    // three decimals still gives 2,675.
    EXPECT_EQ(TestoTasso(num::asSingle(2.675)), QStringLiteral("2,675"));
    EXPECT_EQ(TestoTasso(12), QStringLiteral("12,000"));
    // Currency holds the fourth decimal, but the text of the gross yield drops it: 0,1234 reads
    // 0,123.
    EXPECT_EQ(TestoLordo(num::Currency::fromDouble(0.1234)), QStringLiteral("0,123"));
    EXPECT_EQ(TestoImposta(num::Currency::fromDouble(12.5)), QStringLiteral("12,50"));
}
