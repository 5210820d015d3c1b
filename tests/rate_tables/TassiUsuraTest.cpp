// Usury averages: band wording, thresholds, the list's rows and the editor's writes.

#include "Archivi.h"
#include "Stampa.h"
#include "foundation/Errore.h"
#include "foundation/numeric/Valori.h"
#include "ledger/DatiRiferimento.h"
#include "ledger/Riferimenti.h"
#include "rate_tables/TabelleTassi.h"
#include "rate_tables/TassiUsura.h"
#include "schema/data/DatiRiferimento.h"
#include "schema/data/ImportaDatiRiferimento.h"

#include <gtest/gtest.h>
#include <QHash>
#include <cmath>

using namespace rate_tables;
using tabelletest::ArchivioPiccolo;

namespace {

num::Currency c(double v) { return num::Currency::fromDouble(v); }

// The end date is the day before the same day three months on: 01-01-2010 gives 31-03-2010. From
// 14-05-2011 it gives 13-08-2011, not the real end of that split quarter, which does not matter to
// the thresholds because they depend on the start date.
RigaUsura riga(const QDate &dal, double medio)
{
    RigaUsura r;
    r.PeriodoDal = dal;
    r.PeriodoAl = dal.addMonths(3).addDays(-1);
    r.TassoMedio = num::asSingle(medio);
    return r;
}

// Input as the editor would pass it, for the second quarter of 2026. ImportoMinimo is left at its
// default, which the tests below expect to read as 0, so a band with a lower limit has to set it
// afterwards.
TassoUsuraDigitato digitato(double massimo, double medio, int categoria = 1)
{
    TassoUsuraDigitato d;
    d.PeriodoDal = QDate(2026, 4, 1);
    d.PeriodoAl = QDate(2026, 6, 30);
    d.IDCategoriaOperazione = categoria;
    d.ImportoMassimo = c(massimo);
    d.TassoMedio = medio;
    return d;
}

} // namespace

// The wording depends on which ends of the band are open. A minimum of 0 leaves the lower end
// open, a very large maximum leaves the upper end open, and a negative minimum gives no text.
TEST(TassiUsura, BandWording)
{
    // A maximum of 999.999.998 is still written as an amount, whereas 999999998.5 already counts
    // as no upper limit. The cases on both sides fix that boundary.
    struct Caso
    {
        double minimo, massimo;
        const char *valuta, *testo;
    } casi[] = {
        // The examples of the list.
        {0, 15000, "E", "fino a €. 15.000,00"},
        {0, 999999999, "E", "qualsiasi importo"},
        {5000000, 999999999, "L", "oltre L. 5.000.000"},
        {15000, 50000, "E", "da €. 15.000,00 a €. 50.000,00"},
        // The limits.
        {0, 999999998, "E", "fino a €. 999.999.998,00"},
        {0, 1e12, "E", "qualsiasi importo"},
        {1, 999999999, "E", "oltre €. 1,00"},
        {1, 999999998, "E", "da €. 1,00 a €. 999.999.998,00"},
        {0.5, 999999998.5, "E", "oltre €. 0,50"},
        {-1, 5000, "E", ""},
        // Lire bands: the code is the symbol, no decimals.
        {0, 10000000, "L", "fino a L. 10.000.000"},
        {10000000, 50000000, "L", "da L. 10.000.000 a L. 50.000.000"},
    };
    for (const Caso &k : casi)
        EXPECT_EQ(DescriviClasseImporto(c(k.minimo), c(k.massimo), QString::fromUtf8(k.valuta), QStringLiteral("€")),
                  QString::fromUtf8(k.testo))
            << k.minimo << " " << k.massimo;
    // For code "E" the symbol comes from the caller's last argument, so passing "EUR" changes the
    // text. For "L" the code itself is printed, whatever symbol is passed.
    EXPECT_EQ(DescriviClasseImporto(c(0), c(5000), QStringLiteral("E"), QStringLiteral("EUR")),
              QStringLiteral("fino a EUR. 5.000,00"));
}

// The calculation's thresholds, hand-computed: x 1,5 to 13-05-2011, then min(x 1,25 + 4, + 8).
TEST(TassiUsura, ThresholdsFollowTheLawOfTheQuarter)
{
    // The start date selects the rule and also the number of decimals: three under the old rule,
    // four under the new. The + 8 cap takes over above an average of 16, where both formulas give
    // 24; at 20 they give 29 and 28, so 28 is shown.
    struct Caso
    {
        const char *nome;
        QDate dal;
        double medio;
        const char *soglia;
    } casi[] = {
        {"2,5 in 2010", QDate(2010, 1, 1), 2.5, "3,750"},
        {"12,345 in 2008", QDate(2008, 1, 1), 12.345, "18,518"}, // 18,5175 to three decimals
        {"last quarter of the old rule", QDate(2011, 4, 1), 9.5, "14,250"},
        {"9,50 from 14-05-2011", QDate(2011, 5, 14), 9.5, "15,8750"},   // 11,875 + 4
        {"20,00: the + 8 cap", QDate(2020, 1, 1), 20, "28,0000"},        // 29 > 28
        {"16: rule and cap meet", QDate(2020, 1, 1), 16, "24,0000"},
        {"11,07 in 2026", QDate(2026, 1, 1), 11.07, "17,8375"},
    };
    for (const Caso &k : casi) {
        EXPECT_EQ(TestoSoglia(riga(k.dal, k.medio)), QString::fromUtf8(k.soglia)) << k.nome;
        // The list and the engine must agree exactly, with no tolerance, or the user would see a
        // threshold other than the one applied in the calculation.
        EXPECT_EQ(SogliaUsura(riga(k.dal, k.medio)), ledger::SogliaDaTassoMedio(num::asSingle(k.medio), k.dal)) << k.nome;
    }
    EXPECT_EQ(TestoTassoMedio(riga(QDate(2010, 1, 1), 2.5)), QStringLiteral("2,500"));
    RigaUsura senza = riga(QDate(2010, 1, 1), 0);
    // A missing average is not the same as an average of 0: it gives empty texts, not a threshold
    // worked out from zero.
    senza.TassoMedio.reset();
    EXPECT_EQ(TestoSoglia(senza), QString());
    EXPECT_EQ(TestoTassoMedio(senza), QString());
}

// The rule changes between 13 and 14 May 2011, and the status texts are tried on both sides of
// that day. The heading depends on the rows listed, since one list can span both rules.
TEST(TassiUsura, StatusLinesAndHeadingNameTheRuleInForce)
{
    EXPECT_EQ(TestoRegolaSoglia(QDate(2010, 1, 1)), QStringLiteral("Il tasso-soglia è dato dal tasso medio aumentato del 50%"));
    EXPECT_EQ(TestoRegolaSogliaVista(QDate(2011, 5, 13)),
              QStringLiteral("Il tasso-soglia è calcolato aumentando del 50% il tasso medio"));
    EXPECT_TRUE(TestoRegolaSoglia(QDate(2011, 5, 14)).contains(QStringLiteral("25% più 4 punti")));
    EXPECT_TRUE(TestoRegolaSogliaVista(QDate(2026, 1, 1)).contains(QStringLiteral("8 punti")));
    const RigaUsura vecchia = riga(QDate(2010, 1, 1), 2), nuova = riga(QDate(2020, 1, 1), 2);
    // An empty list has no date to go by and gets the heading of the old rule.
    EXPECT_EQ(IntestazioneSoglia({}), QStringLiteral("(tassi medi + 50%)"));
    EXPECT_EQ(IntestazioneSoglia({vecchia}), QStringLiteral("(tassi medi + 50%)"));
    EXPECT_EQ(IntestazioneSoglia({nuova}), QStringLiteral("(tassi medi + 25% + 4 punti, max + 8 punti)"));
    EXPECT_EQ(IntestazioneSoglia({vecchia, nuova}),
              QStringLiteral("(tassi medi + 50%; dal 14-05-2011 + 25% + 4 punti, max + 8 punti)"));
}

// Every shipped quarter shows, prints and exports the threshold the decrees published. The Bank
// of Italy's file prints 2015-Q2 to 2025-Q3 (but 2018-Q1) to two decimals; the decree of 2018-Q1
// rounds its four-decimal averages' thresholds either way in the last digit (8,8307 gives
// 15,0383, 5,3278 gives 10,6598), so those agree to 0,0001.
TEST(TassiUsura, ShippedQuartersShowTheirPublishedThresholds)
{
    const QList<RigaUsura> righe = CaricaTassiUsura(tabelletest::archivioCompleto());
    // The exact count guards against rows lost or doubled in the import. It has to be updated
    // whenever the shipped data gains or loses rows.
    ASSERT_EQ(righe.size(), 1659);
    const refdata::DatiRiferimento dati =
        refdata::LeggiDatiRiferimento(refdata::CartellaDatiRiferimento(), tabelletest::kDataLimite);
    // Published thresholds by row id. The archive keeps the ids of the reference data, so a row is
    // matched by its key and not by its position.
    QHash<int, double> pubblicate;
    for (const refdata::TassoUsura &t : dati.tassiUsura)
        pubblicate.insert(t.id, t.sogliaPubblicata);
    for (const RigaUsura &r : righe) {
        ASSERT_TRUE(pubblicate.contains(r.IDTassoUsura)) << r.IDTassoUsura;
        EXPECT_TRUE(r.fornita());
        // Both ends of the range are start dates of quarters and are included. The first quarter
        // of 2018 is taken out because it has a tolerance of its own.
        const bool dueDecimali = r.PeriodoDal >= QDate(2015, 4, 1) && r.PeriodoDal <= QDate(2025, 7, 1)
                                 && r.PeriodoDal != QDate(2018, 1, 1);
        // 0.005 is half a unit of the second decimal. 0.0001 is one unit of the fourth: 8,8307 x
        // 1,25 + 4 = 15,038375 shows as 15,0384 against the published 15,0383. The other quarters
        // must match; the 1e-9 added below just absorbs binary error.
        const double tolleranza = dueDecimali ? 0.005 : r.PeriodoDal == QDate(2018, 1, 1) ? 0.0001 : 0;
        // The displayed text is parsed back and compared, so the rounding done for display is
        // tested along with the formula.
        const double mostrata = *num::parseItalianNumber(TestoSoglia(r));
        EXPECT_LE(std::abs(mostrata - pubblicate.value(r.IDTassoUsura)), tolleranza + 1e-9)
            << "row " << r.IDTassoUsura << " " << TestoSoglia(r).toStdString();
    }
}

// Rows run from the oldest quarter to the newest and by category name within a quarter, while the
// list of quarters runs the other way. ASSERT stops at the first pair out of order instead of
// reporting a long run of them.
TEST(TassiUsura, ListOrderAndQuarters)
{
    const db::Database &a = tabelletest::archivioCompleto();
    const QList<RigaUsura> righe = CaricaTassiUsura(a);
    for (qsizetype i = 1; i < righe.size(); ++i) {
        const RigaUsura &p = righe.at(i - 1), &r = righe.at(i);
        ASSERT_LE(p.PeriodoDal, r.PeriodoDal);
        // Names are compared within one quarter, in upper case and by the rules of the locale, so
        // accents and case do not upset the order as a comparison of character codes would.
        if (p.PeriodoDal == r.PeriodoDal && p.PeriodoAl == r.PeriodoAl)
            ASSERT_LE(p.CategoriaOperazione.toUpper().localeAwareCompare(r.CategoriaOperazione.toUpper()), 0)
                << p.CategoriaOperazione.toStdString() << " / " << r.CategoriaOperazione.toStdString();
    }
    const QList<Trimestre> trimestri = TrimestriUsura(a);
    ASSERT_FALSE(trimestri.isEmpty());
    EXPECT_GT(trimestri.first().dal, trimestri.last().dal); // newest first
    EXPECT_EQ(trimestri.last().testo(), QStringLiteral("01-01-2010 - 31-03-2010"));
    // Two dates of 10 characters and a separator of 3 make 23.
    EXPECT_EQ(trimestri.last().testo().size(), 23);
    // The second quarter of 2011 is split on 14-05-2011: two quarters, each listed once.
    EXPECT_TRUE(trimestri.contains(Trimestre{QDate(2011, 4, 1), QDate(2011, 5, 13)}));
    // The split keeps each quarter under a single threshold rule, as the new one starts on
    // 14-05-2011.
    EXPECT_TRUE(trimestri.contains(Trimestre{QDate(2011, 5, 14), QDate(2011, 6, 30)}));
    const QList<RigaUsura> q = CaricaTassiUsura(a, trimestri.last());
    ASSERT_FALSE(q.isEmpty());
    for (const RigaUsura &r : q)
        EXPECT_TRUE(trimestri.last().contiene(r));
    // The filter needs both dates to match. An end one day early, 30-03 for 31-03, finds nothing
    // even though it overlaps a stored quarter.
    EXPECT_TRUE(CaricaTassiUsura(a, Trimestre{QDate(2010, 1, 1), QDate(2010, 3, 30)}).isEmpty());
}

// The editor's list starts with the eleven fixed captions in their own order, each with the key
// found in the archive, followed by the archive's further categories.
TEST(TassiUsura, EditorCategories)
{
    ArchivioPiccolo f;
    const QList<CategoriaOperazione> piccolo = CategorieEditor(f.a());
    ASSERT_EQ(piccolo.size(), 11);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(piccolo[i].strNome, CategorieOpzioni().at(i));
        // In this archive the key is the caption's position plus one, which the later tests rely
        // on: category 7 is caption 6.
        EXPECT_EQ(piccolo[i].id, i + 1);
    }
    // The shipped archive adds the categories published since 2010 after the eleven.
    const QList<CategoriaOperazione> completo = CategorieEditor(tabelletest::archivioCompleto());
    ASSERT_GT(completo.size(), 11);
    EXPECT_EQ(completo.mid(0, 11), piccolo);
    for (const CategoriaOperazione &k : completo.mid(11)) {
        EXPECT_GT(*k.id, 11);
        // A category whose name is already among the fixed captions must not be listed a second
        // time.
        EXPECT_FALSE(CategorieOpzioni().contains(k.strNome));
    }
    // A caption the archive lacks has no key.
    f.a().exec(QStringLiteral("DELETE FROM CategorieOperazioni WHERE IDCategoriaOperazione = 6"));
    // Key 6 belongs to the caption at position 5. The caption keeps its place in the list and just
    // loses its id, so the id has to be checked before it is dereferenced.
    EXPECT_FALSE(CategorieEditor(f.a()).at(5).id);
}

TEST(TassiUsura, ANewRowIsTheUsersInEuro)
{
    ArchivioPiccolo f;
    // A supplied row is stored first, so the new row has to take the next key, 2. Its later
    // quarter also puts it second in the list.
    f.usuraFornita(QDate(2026, 1, 1), QDate(2026, 3, 31), 3, 0, 999999999, 10);
    const qint32 id = InserisciTassoUsura(f.a(), digitato(15000, 0));
    EXPECT_EQ(id, 2);
    const QList<RigaUsura> righe = CaricaTassiUsura(f.a());
    ASSERT_EQ(righe.size(), 2);
    const RigaUsura &r = righe.at(1);
    EXPECT_EQ(r.IDTassoUsura, id);
    // Here a row typed by the user has TassoAuto false, unlike in the statutory rate tables, where
    // it is true.
    EXPECT_FALSE(r.TassoAuto);
    EXPECT_EQ(r.ValutaOriginaria, QStringLiteral("E"));
    EXPECT_EQ(r.ImportoMinimo, num::Currency());
    EXPECT_EQ(r.CategoriaOperazione, CategorieOpzioni().at(0));
    EXPECT_EQ(r.TassoMedio, 0.0); // a rate of 0 is a value
    EXPECT_EQ(DescriviClasseImporto(r.ImportoMinimo, r.ImportoMassimo, r.ValutaOriginaria, QStringLiteral("€")),
              QStringLiteral("fino a €. 15.000,00"));
    EXPECT_EQ(f.a().scalar(QStringLiteral("SELECT Causale FROM Tas_Usura WHERE IDTassoUsura = ?"), {id}).toString(),
              QStringLiteral("tasso di usura inserito dall'utente"));

    // A huge maximum reads "qualsiasi importo" (a start later than the end is refused, below).
    const qint32 id2 = InserisciTassoUsura(f.a(), digitato(1e12, 9.65, 3));
    // LeggiTassoUsura returns the row in the shape the editor works with, plus the category name:
    // key 3 comes back as the caption at position 2.
    const auto letta = LeggiTassoUsura(f.a(), id2);
    ASSERT_TRUE(letta);
    EXPECT_EQ(letta->dati.PeriodoDal, QDate(2026, 4, 1));
    EXPECT_EQ(letta->strCategoria, CategorieOpzioni().at(2));
    EXPECT_FLOAT_EQ(float(letta->dati.TassoMedio), 9.65f);
    EXPECT_EQ(DescriviClasseImporto(letta->dati.ImportoMinimo, letta->dati.ImportoMassimo, QStringLiteral("E"), "€"),
              QStringLiteral("qualsiasi importo"));
}

TEST(TassiUsura, ModifyKeepsTheKeyAndRewritesTheRest)
{
    ArchivioPiccolo f;
    const qint32 id = InserisciTassoUsura(f.a(), digitato(5000, 12));
    // Description and currency are changed by hand so that the modify has something to put back.
    // Unlike the rate and yield tables, where a modify keeps the tags, this one resets both to the
    // values of a user's row in euro.
    f.a().exec(QStringLiteral("UPDATE Tas_Usura SET Causale = 'altro', ValutaOriginaria = 'L' WHERE IDTassoUsura = ?"), {id});
    TassoUsuraDigitato d = digitato(50000, 10.5, 7);
    d.ImportoMinimo = c(5000);
    ModificaTassoUsura(f.a(), id, d);
    const auto r = CaricaTassiUsura(f.a()).at(0);
    EXPECT_EQ(r.IDTassoUsura, id);
    EXPECT_EQ(r.CategoriaOperazione, CategorieOpzioni().at(6));
    EXPECT_EQ(r.ValutaOriginaria, QStringLiteral("E"));
    EXPECT_EQ(TestoTassoMedio(r), QStringLiteral("10,500"));
    EXPECT_EQ(f.a().scalar(QStringLiteral("SELECT Causale FROM Tas_Usura")).toString(), kCausaleUsuraUtente);
    EXPECT_EQ(DescriviClasseImporto(r.ImportoMinimo, r.ImportoMassimo, r.ValutaOriginaria, QStringLiteral("€")),
              QStringLiteral("da €. 5.000,00 a €. 50.000,00"));
    // What the calculation reads: the band's threshold on a day of the quarter, x 1,25 + 4.
    const ledger::DatiRiferimento ref = ledger::CaricaDatiRiferimento(f.a(), tabelletest::kDataLimite);
    // 10,5 x 1,25 + 4 = 17,125, below the cap of 18,5. The amount of 10000 falls inside the band
    // from 5000 to 50000, and 1 May lies inside the quarter.
    EXPECT_DOUBLE_EQ(ledger::CalcolaTassoSoglia(ref, QDate(2026, 5, 1), 10000, 7), 17.125);
}

TEST(TassiUsura, SuppliedRowsAndBadRowsAreRefused)
{
    ArchivioPiccolo f;
    const qint32 fornita = f.usuraFornita(QDate(2026, 1, 1), QDate(2026, 3, 31), 3, 0, 5000, 10);
    const qint32 utente = InserisciTassoUsura(f.a(), digitato(5000, 12));
    // One snapshot serves all the refusals, since none of them may change the table. It holds the
    // supplied row and the user's.
    const auto prima = f.righe(QStringLiteral("Tas_Usura"));
    const auto rifiuta = [&](const QString &messaggio, const std::function<void()> &scrittura) {
        try {
            scrittura();
            ADD_FAILURE() << "no refusal: " << messaggio.toStdString();
        } catch (const Errore &e) {
            EXPECT_EQ(e.messaggio(), messaggio);
        }
        EXPECT_EQ(f.righe(QStringLiteral("Tas_Usura")), prima);
    };
    // The input is otherwise acceptable, so the refusal can come just from the row being a
    // supplied one.
    rifiuta(kNonModificabile, [&] { ModificaTassoUsura(f.a(), fornita, digitato(1, 1)); });
    rifiuta(kNonCancellabile, [&] { CancellaTassoUsura(f.a(), fornita); });
    rifiuta(QStringLiteral("Il tasso di usura 99 non è più presente nell'archivio"), [&] { CancellaTassoUsura(f.a(), 99); });
    rifiuta(QStringLiteral("La categoria di operazioni scelta non è presente nell'archivio"),
            [&] { InserisciTassoUsura(f.a(), digitato(5000, 1, 999)); });
    rifiuta(QStringLiteral("La categoria di operazioni scelta non è presente nell'archivio"),
            [&] { ModificaTassoUsura(f.a(), utente, digitato(5000, 1, 999)); });
    // A maximum of 0 counts as not filled in, whereas an average rate of 0 is accepted as a value.
    rifiuta(QStringLiteral("E' necessario indicare l'importo massimo"), [&] { InserisciTassoUsura(f.a(), digitato(0, 1)); });
    // A quarter that ends before it starts.
    TassoUsuraDigitato rovescio = digitato(5000, 12);
    // The end is the day before the start, the smallest reversal there can be. Insert and modify
    // must both refuse it.
    rovescio.PeriodoDal = QDate(2026, 10, 1);
    rovescio.PeriodoAl = QDate(2026, 9, 30);
    rifiuta(kMessaggioFineAnterioreUsura, [&] { InserisciTassoUsura(f.a(), rovescio); });
    rifiuta(kMessaggioFineAnterioreUsura, [&] { ModificaTassoUsura(f.a(), utente, rovescio); });
    // Deleting the user's own row does succeed, which shows that the refusals above were not a
    // general failure to write.
    CancellaTassoUsura(f.a(), utente);
    ASSERT_EQ(CaricaTassiUsura(f.a()).size(), 1);
    EXPECT_EQ(CaricaTassiUsura(f.a()).at(0).IDTassoUsura, fornita);
    // A stored row whose category key matches nothing opens with no category.
    f.a().exec(QStringLiteral("UPDATE Tas_Usura SET IDCategoriaOperazione = 999"));
    // The row must still be found when its category key has no match. A lookup that joined
    // strictly on the category would lose it, and the editor could not open it.
    ASSERT_TRUE(LeggiTassoUsura(f.a(), fornita));
    EXPECT_EQ(LeggiTassoUsura(f.a(), fornita)->strCategoria, QString());
    EXPECT_TRUE(LeggiTassoUsura(f.a(), fornita)->TassoAuto);
    // Reading an unknown key returns an empty result, while deleting one throws.
    EXPECT_FALSE(LeggiTassoUsura(f.a(), 12345));
}
