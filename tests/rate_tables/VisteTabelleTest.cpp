// What the read-only views read and hand on, headless: the chooser's options, the rate view's
// entries, the index and Euribor loaders, a case's Euribor options, the printed index and Euribor
// lists read back from the laid-out document, and their Word exports read back from the files.

#include "Archivi.h"
#include "foundation/report/Document.h"
#include "rate_tables/ElenchiViste.h"
#include "rate_tables/EsportazioniWord.h"
#include "rate_tables/EsportazioniWordViste.h"
#include "rate_tables/OpzioniEuriborCaso.h"
#include "rate_tables/SceltaTassi.h"
#include "rate_tables/VisteTabelle.h"
#include "word/DocxProbe.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace rate_tables;
using report::mmFromTwips;

namespace {

// ---- the chooser -------------------------------------------------------------------------------

struct CasoScelta
{
    // Position in the list that OpzioniScelta returns; it is also printed when a check fails, so
    // the broken option can be told from the log.
    int opzione;
    VistaScelta vista;
    // What the number means depends on vista: a rate kind for Tassi, a tab for Euribor, creditor
    // or debtor for Scaglioni.
    int valore;
};

// The table below has one row for each of the 17 options, so inserting, dropping or moving an
// option in the chooser makes at least one row fail.
TEST(SceltaTassi, RateOptionsOpenTheirWindows)
{
    const QList<OpzioneScelta> &o = OpzioniScelta(kSceltaTassi);
    // A fatal check, because the loop and the captions below read fixed positions with at(), which
    // must not go past the end of the list.
    ASSERT_EQ(o.size(), 17);
    using V = VistaScelta;
    const CasoScelta casi[] = {
        // 0-7: the rate view of the kind of the same number
        {0, V::Tassi, 0}, {1, V::Tassi, 1}, {2, V::Tassi, 2}, {3, V::Tassi, 3},
        {4, V::Tassi, 4}, {5, V::Tassi, 5}, {6, V::Tassi, 6}, {7, V::Tassi, 7},
        // 8, 9: the Euribor view on its 360-day and 365-day tab
        {8, V::Euribor, 0}, {9, V::Euribor, 1},
        // 10-14: kinds 9-13, one less than the option (kind 8 never reaches the rate view)
        {10, V::Tassi, 9}, {11, V::Tassi, 10}, {12, V::Tassi, 11}, {13, V::Tassi, 12}, {14, V::Tassi, 13},
        // 15, 16: the case's brackets, creditor then debtor
        {15, V::Scaglioni, 0}, {16, V::Scaglioni, 1},
    };
    // Vista and valore are compared separately, so a failure tells whether the wrong window opens
    // or the right window opens on the wrong content.
    for (const CasoScelta &c : casi) {
        EXPECT_EQ(o.at(c.opzione).vista, c.vista) << c.opzione;
        EXPECT_EQ(o.at(c.opzione).valore, c.valore) << c.opzione;
    }
    // Captions are sampled at the first option, at option 10 and at the last. Option 10 is the
    // first one whose kind number differs from its position (it opens kind 9), so its caption
    // shows that text and kind moved together.
    EXPECT_EQ(o.at(0).strDidascalia, QStringLiteral("Tasso di interesse legale (art. 1284 c.c.)"));
    EXPECT_EQ(o.at(10).strDidascalia, QStringLiteral("Tasso di mora del Credito Fondiario"));
    EXPECT_EQ(o.at(16).strDidascalia, QStringLiteral("Tasso debitore variabile a scaglioni indicati dall'utente"));
}

TEST(SceltaTassi, IndexOptionsOpenSeriesZeroToFive)
{
    // Besides the named constant, 7 and -1 must also give the six index options: a frame number of
    // that sort gets the index list, not an empty one.
    for (int frame : {kSceltaIndici, 7, -1}) {
        const QList<OpzioneScelta> &o = OpzioniScelta(frame);
        ASSERT_EQ(o.size(), 6) << frame;
        // For the index options position and series number are the same, so unlike the rate
        // options there is no shift to keep in mind here.
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(o.at(i).vista, VistaScelta::Indice);
            EXPECT_EQ(o.at(i).valore, i);
        }
    }
    // The ampersand belongs to the stored caption. Qt button and label texts use it to mark the
    // shortcut letter, so a comparison with the caption has to include it.
    EXPECT_EQ(OpzioniScelta(kSceltaIndici).at(0).strDidascalia,
              QStringLiteral("c.d. C&osto della vita (famiglie operai ed impiegati: FOI)"));
}

// The handler is set through a free function and so outlives a single call. The test goes through
// its whole life: none set, one set, and cleared again.
TEST(SceltaTassi, SkipActivationReachesOnlyARegisteredCaseWindow)
{
    SaltaEventoActivate(true); // none registered: nothing to reach, nothing fails
    QList<bool> valori;
    // The lambda keeps a reference to the local list, so it may stay registered only as long as
    // that list exists.
    ImpostaSaltaEventoActivate([&](bool b) { valori << b; });
    SaltaEventoActivate(true);
    SaltaEventoActivate(false);
    // An empty function takes the handler away again. Without this step a later call, even from
    // another test, would write into a list that is gone.
    ImpostaSaltaEventoActivate({});
    SaltaEventoActivate(true);
    // Four calls were made but two values arrived: the first call came before the registration and
    // the last one after the removal.
    EXPECT_EQ(valori, (QList<bool>{true, false}));
}

// ---- the all-rates view ------------------------------------------------------------------------

TEST(VisteTabelle, RateViewEntriesInOrder)
{
    const QList<VoceVistaTassi> &v = VociVistaTassi();
    ASSERT_EQ(v.size(), 13);
    // The view's order is not the numeric one: kind 7 stands second, straight after kind 0, and 8
    // is absent. From position 8 on, the kind is the position plus one, as with position 9 and
    // kind 10.
    const int tipi[] = {0, 7, 1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13};
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(v.at(i).intElemento, tipi[i]) << i;
    EXPECT_EQ(v.at(1).strDidascalia, QStringLiteral("Tasso legale di mora (D. Lgs. n. 231/2002)"));
    EXPECT_EQ(v.at(9).strDidascalia,
              QStringLiteral("Tasso per rimborsi degli Uffici ai contribuenti (art. 44 D.P.R. 602/1973)"));
    // Ties the constant to the entry whose caption was just checked. Position 9 holds kind 10 in
    // the list above, so the constant must be 10 as well.
    EXPECT_EQ(v.at(9).intElemento, kTipoTassoSemestrale);
    EXPECT_EQ(v.at(12).strDidascalia, QStringLiteral("Tasso di mora su cartelle esattoriali (art. 30 D.P.R. 602/73)"));
}

// The stored text is trimmed first and then gets exactly three blanks in front. Blanks already in
// the data therefore do not add up, and an empty or blank text still yields the three blanks.
TEST(VisteTabelle, DescriptionsAfterThreeBlanks)
{
    const std::pair<const char *, const char *> casi[] = {
        {"Tasso legale 5%", "   Tasso legale 5%"},
        {"  Tasso legale 5%  ", "   Tasso legale 5%"},
        {"", "   "},
        {"   ", "   "},
    };
    for (const auto &[dato, atteso] : casi)
        EXPECT_EQ(CausaleVista(QString::fromUtf8(dato)), QString::fromUtf8(atteso)) << dato;
    // TassiVista applies the same rule to whole rows: " a " becomes three blanks and "a", while
    // the key passes through unchanged.
    const QList<RigaTasso> r = TassiVista({{QDate(2020, 1, 1), 0.05, QStringLiteral(" a "), QStringLiteral("VELSOR"), false}});
    EXPECT_EQ(r.at(0).Causale, QStringLiteral("   a"));
    EXPECT_EQ(r.at(0).Chiave, QStringLiteral("VELSOR"));
}

// ---- ISTAT series ------------------------------------------------------------------------------

TEST(VisteTabelle, SeriesOnlyByTheirTableName)
{
    tabelletest::ArchivioPiccolo f;
    // Seven series can be found by table name, one more than the six the chooser offers. The
    // seventh, number 6, has an empty tab caption, as the last check of this test shows.
    for (int i = 0; i < 7; ++i) {
        const auto s = SerieDellaTabella(f.g, f.g.arrTabelleIndici.at(i));
        // The result may hold nothing, so it has to be checked before the next line dereferences
        // it.
        ASSERT_TRUE(s) << i;
        EXPECT_EQ(s->intIndice, i);
    }
    EXPECT_EQ(SerieDellaTabella(f.g, QStringLiteral("IndiciCostoVita"))->strTitolo, QStringLiteral("Costo della vita"));
    // The name must match exactly. Lower case, a trailing blank, a name outside the series or
    // further SQL after a valid name each find no series, so the loaders get their table name from
    // the known list and not from the caller's text.
    for (const char *t : {"", "indicicostovita", "Tas_Lega", "IndiciCostoVita; DROP TABLE Dati", "IndiciCostoVita "})
        EXPECT_FALSE(SerieDellaTabella(f.g, QString::fromUtf8(t))) << t;
    EXPECT_EQ(DidascaliaVistaIndice(*SerieDellaTabella(f.g, f.g.arrTabelleIndici.at(5))),
              QStringLiteral("Visualizzazione indice ISTAT - Costo della vita Provincia di Bolzano"));
    EXPECT_EQ(DidascaliaSchedaIndici(1), QStringLiteral("Scala mobile (indici \"sindacali\")"));
    EXPECT_TRUE(DidascaliaSchedaIndici(6).isEmpty());
}

// The rows go in as 2024, 1995, 2010 and must come out by year, so the order has to come from the
// loader and not from the insertion.
TEST(VisteTabelle, YearsAscendingWithUnpublishedMonthsAsZero)
{
    tabelletest::ArchivioPiccolo f;
    const SerieIndici s = SerieDelTipo(f.g, 2);
    // A table name cannot be bound as a query parameter; it is quoted as an identifier and put
    // into the statement text.
    const QString t = db::quoteIdentifier(s.strTabella);
    f.a().exec(QStringLiteral("INSERT INTO %1 (Anno, GEN, FEB) VALUES (2024, 119.3, 119.4)").arg(t));
    f.a().exec(QStringLiteral("INSERT INTO %1 (Anno, GEN) VALUES (1995, 101.35)").arg(t));
    f.a().exec(QStringLiteral("INSERT INTO %1 (Anno) VALUES (2010)").arg(t));
    const QList<AnnoIndici> anni = CaricaAnniIndici(f.a(), s);
    // Three is the count of the rows inserted above, so the test also relies on this series having
    // no rows of its own in the small archive.
    ASSERT_EQ(anni.size(), 3);
    EXPECT_EQ(anni.at(0).Anno, 1995);
    EXPECT_EQ(anni.at(1).Anno, 2010);
    EXPECT_EQ(anni.at(2).Anno, 2024);
    // 101.35 has no exact Single form; the nearest one is about 101.3499985. The text has to be
    // rounded to two decimals, since cutting it off would give 101,34.
    EXPECT_EQ(TestoIndice(anni.at(0).mesi[0]), QStringLiteral("101,35")) << "a Single read back to its two decimals";
    // The 2010 row was written with its year alone, and its December reads as zero. Euribor tenors
    // follow another rule: there a missing value stays empty.
    EXPECT_EQ(TestoIndice(anni.at(1).mesi[11]), QStringLiteral("0,00"));
    EXPECT_EQ(TestoIndice(anni.at(2).mesi[1]), QStringLiteral("119,40"));
}

TEST(VisteTabelle, CoefficientsOfTheSeriesInStoredOrder)
{
    tabelletest::ArchivioPiccolo f;
    // Clears what the archive brings along, so that the counts and positions below depend on the
    // four rows of this test alone.
    f.a().exec(QStringLiteral("DELETE FROM CoefficientiDiCorrezione"));
    // Takes the series, the first start date and the coefficient, and derives the end of the start
    // range as five years later less one day: 01-01-2001 gives 31-12-2005. The range of end dates
    // is the same for each row.
    const auto riga = [&](int indice, const QDate &im, double c) {
        f.a().exec(QStringLiteral("INSERT INTO CoefficientiDiCorrezione (Indice, DataInizioMin, DataInizioMax, DataFineMin, "
                                  "DataFineMax, Coefficiente) VALUES (?, ?, ?, ?, ?, ?)"),
                   {indice, im, im.addYears(5).addDays(-1), QDate(2011, 1, 1), QDate(2027, 12, 31), c});
    };
    riga(4, QDate(2001, 1, 1), 1.3002);
    // A row of another series placed between those of series 4. It must be left out, which makes
    // the expected count three although four rows are stored.
    riga(0, QDate(1990, 1, 1), 9.9);
    riga(4, QDate(1990, 1, 1), 2.4240241);
    riga(4, QDate(1995, 1, 1), 1.0);
    const QList<CoefficienteRaccordo> c = CaricaCoefficienti(f.a(), SerieDelTipo(f.g, 4));
    ASSERT_EQ(c.size(), 3);
    // Dates are written day-month-year with hyphens, and the coefficient with a decimal comma and
    // no padding zeros.
    EXPECT_EQ(TestiCoefficiente(c.at(0)),
              (QStringList{"01-01-2001", "31-12-2005", "01-01-2011", "31-12-2027", "1,3002"}));
    EXPECT_EQ(c.at(1).DataInizioMin, QDate(1990, 1, 1)) << "stored order, not date order";
    // The value inserted was 2.4240241; a Single carries about seven significant digits, so the
    // text ends at 2,424024.
    EXPECT_EQ(TestiCoefficiente(c.at(1)).at(4), QStringLiteral("2,424024")) << "the Single as stored";
    // A whole coefficient prints without decimals, unlike the index values, which keep two
    // decimals even when they are zero.
    EXPECT_EQ(TestiCoefficiente(c.at(2)).at(4), QStringLiteral("1"));
    // No row was inserted for series 3, and the loader answers with an empty list.
    EXPECT_TRUE(CaricaCoefficienti(f.a(), SerieDelTipo(f.g, 3)).isEmpty());
}

// ---- Euribor -----------------------------------------------------------------------------------

TEST(VisteTabelle, EuriborYearsFrom1998ToToday)
{
    // The date is passed in and not read from the clock, so the result stays the same whenever the
    // test runs. Both ends count: 1998 to 2026 is 29 years.
    const QList<int> anni = AnniEuribor(QDate(2026, 3, 5));
    ASSERT_EQ(anni.size(), 29);
    EXPECT_EQ(anni.first(), 1998);
    EXPECT_EQ(anni.last(), 2026);
    EXPECT_EQ(DurateEuribor().size(), kDurateEuribor);
    // Positions 0 to 2 are the tenors of one to three weeks and the months follow, so a month's
    // position is its number plus 2: six months at 8, twelve months at 14. The tassi array is
    // indexed the same way.
    EXPECT_EQ(DurateEuribor().at(8), QStringLiteral("6 mesi"));
}

TEST(VisteTabelle, EuriborFixingsOfOneYearMissingTenorsStayEmpty)
{
    tabelletest::ArchivioPiccolo f;
    // Inserts one fixing with its one-week and twelve-month rates. These column names begin with a
    // digit, so SQL accepts them only in quotes.
    const auto fixing = [&](const QString &tabella, const QDate &d, const QVariant &settimana, const QVariant &dodici) {
        f.a().exec(QStringLiteral("INSERT INTO %1 (Data, \"1settimana\", \"12mesi\", TassoRicavato) VALUES (?, ?, ?, ?)")
                       .arg(tabella),
                   {d, settimana, dodici, true});
    };
    // The dates sit right at the edges of 2008: the last day of 2007 and the first of 2009 must
    // stay out, the last day of 2008 must come in. The December row is stored before the January
    // one, so the loader has to sort by date.
    fixing(QStringLiteral("Tas_Euribor360"), QDate(2007, 12, 31), 4.5, 4.75);
    // A default-constructed QVariant is bound as NULL, which stands for a rate that was not fixed
    // on that day.
    fixing(QStringLiteral("Tas_Euribor360"), QDate(2008, 12, 31), 2.5, QVariant());
    fixing(QStringLiteral("Tas_Euribor360"), QDate(2008, 1, 2), 4.2, -0.25);
    fixing(QStringLiteral("Tas_Euribor360"), QDate(2009, 1, 1), 2.0, 3.0);
    // Same year but the 365-day table: it must not show up in the 360-day result, which would then
    // have three rows.
    fixing(QStringLiteral("Tas_Euribor365"), QDate(2008, 6, 2), 4.1, 5.0);

    const QList<FixingEuribor> r = CaricaEuribor(f.a(), BaseEuribor::Giorni360, 2008);
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r.at(0).Data, QDate(2008, 1, 2));
    EXPECT_EQ(r.at(1).Data, QDate(2008, 12, 31));
    EXPECT_EQ(TestoTassoEuribor(r.at(0).tassi[0]), QStringLiteral("4,200"));
    // Rates can be negative, and the sign has to survive both the loading and the formatting with
    // three decimals.
    EXPECT_EQ(TestoTassoEuribor(r.at(0).tassi[14]), QStringLiteral("-0,250"));
    EXPECT_EQ(TestoTassoEuribor(r.at(0).tassi[3]), QString()) << "a tenor the table lacks is not 0 %";
    // The twelve-month rate stored as NULL comes back as an empty optional and not as zero, so it
    // can be told from a real rate of 0 %.
    EXPECT_FALSE(r.at(1).tassi[14].has_value());
    const QList<FixingEuribor> r365 = CaricaEuribor(f.a(), BaseEuribor::Giorni365, 2008);
    ASSERT_EQ(r365.size(), 1);
    EXPECT_EQ(TestoTassoEuribor(r365.at(0).tassi[14]), QStringLiteral("5,000"));
    EXPECT_TRUE(CaricaEuribor(f.a(), BaseEuribor::Giorni360, 2010).isEmpty());
}

// The view opens on the newest year up to today's with a fixing on its basis; a row without any
// tenor is none; an empty table leaves today's year.
TEST(VisteTabelle, EuriborViewOpensOnTheNewestYearWithFixings)
{
    tabelletest::ArchivioPiccolo f;
    const QDate oggi(2026, 3, 5);
    // Has to run before the first insertion, because it checks the answer for a table that is
    // still empty.
    EXPECT_EQ(AnnoInizialeEuribor(f.a(), BaseEuribor::Giorni360, oggi), 2026);
    const auto fixing = [&](const QString &tabella, const QDate &d, const QVariant &settimana) {
        f.a().exec(QStringLiteral("INSERT INTO %1 (Data, \"1settimana\", TassoRicavato) VALUES (?, ?, ?)").arg(tabella),
                   {d, settimana, true});
    };
    fixing(QStringLiteral("Tas_Euribor360"), QDate(2021, 7, 14), 1.5);
    fixing(QStringLiteral("Tas_Euribor360"), QDate(2024, 2, 1), QVariant()); // no tenor: no fixing
    fixing(QStringLiteral("Tas_Euribor365"), QDate(2019, 12, 31), 2.0);
    fixing(QStringLiteral("Tas_Euribor365"), QDate(2027, 1, 4), 2.0); // after today's year
    // The 2024 row is newer but holds no tenor, so the search goes on back to 2021.
    EXPECT_EQ(AnnoInizialeEuribor(f.a(), BaseEuribor::Giorni360, oggi), 2021);
    // Each basis is searched in its own table: the 2021 row of the other basis does not count, and
    // the 2027 row lies after today's year, which leaves 2019.
    EXPECT_EQ(AnnoInizialeEuribor(f.a(), BaseEuribor::Giorni365, oggi), 2019);
    // With today moved into 2027 the row that was passed over above is accepted. What decides is
    // the year of the date, nothing else about the row changed.
    EXPECT_EQ(AnnoInizialeEuribor(f.a(), BaseEuribor::Giorni365, QDate(2027, 6, 1)), 2027);
}

TEST(VisteTabelle, ShippedEuriborYear)
{
    const QList<FixingEuribor> r = CaricaEuribor(tabelletest::archivioCompleto(), BaseEuribor::Giorni360, 2008);
    // Fixings are made on business days, of which a year has a little over 250. Being fatal, the
    // check also guarantees that first() below has a row to return.
    ASSERT_GT(r.size(), 250);
    for (qsizetype i = 0; i < r.size(); ++i) {
        EXPECT_EQ(r.at(i).Data.year(), 2008);
        if (i > 0) {
            // Strictly less, so the check covers two rules at once: the rows are in date order and
            // no date appears twice.
            EXPECT_LT(r.at(i - 1).Data, r.at(i).Data);
        }
    }
    // The data hold 1 week, 1, 3, 6 and 12 months; the other tenors stay empty.
    EXPECT_TRUE(r.first().tassi[0].has_value());
    EXPECT_FALSE(r.first().tassi[1].has_value());
    EXPECT_TRUE(r.first().tassi[14].has_value());
}

// The shipped data: 1 week, 1, 3 and 6 months end on 30-06-2025, the 12 months run to the end of
// the year; the tenors the data never hold are not named.
TEST(VisteTabelle, ShippedEuriborTenorsThatEnd)
{
    const QString nota = QStringLiteral("I tassi a 1 settimana, 1 mese, 3 mesi, 6 mesi sono rilevati fino al 30-06-2025; "
                                        "dopo quella data la tabella ha solo gli altri tassi.");
    // Both bases must give the same sentence, since the same tenors end on the same day in the two
    // tables.
    for (BaseEuribor b : {BaseEuribor::Giorni360, BaseEuribor::Giorni365}) {
        EXPECT_EQ(NotaTenoriEuribor(tabelletest::archivioCompleto(), b, 2025), nota);
        // The note still appears in a year after the tenors have ended, when their columns are
        // empty throughout.
        EXPECT_EQ(NotaTenoriEuribor(tabelletest::archivioCompleto(), b, 2026), nota);
        // In a year before the end the columns are still filled, so there is nothing to explain
        // and the text is empty.
        EXPECT_EQ(NotaTenoriEuribor(tabelletest::archivioCompleto(), b, 2024), QString());
    }
}

// ---- a case's Euribor options ------------------------------------------------------------------

TEST(OpzioniEuriborCaso, StoredTextsAndWhatConfirmWrites)
{
    // Each case follows one record through both directions: the stored texts, the selection the
    // dialog starts with, and the texts written back if it is confirmed unchanged.
    struct Caso
    {
        const char *nome;
        ledger::OpzioniEuribor dato;
        // Tenor position, rule position and a flag that is true for the 365-day basis. A position
        // of -1 means that nothing is selected.
        SceltaEuribor scelta;
        ledger::OpzioniEuribor scritto;
    };
    // Builds a record from tenor, fixing rule and basis. The texts are decoded as UTF-8 because
    // the rules contain the degree sign.
    const auto o = [](const char *c, const char *f, const char *g) {
        return ledger::OpzioniEuribor{QString::fromUtf8(c), QString::fromUtf8(f), QString::fromUtf8(g)};
    };
    // Texts are matched by their beginning, ignoring letter case, and the first entry that fits
    // wins: "1" finds "1 settimana" at 0 before "1 mese" at 3. An empty text begins every entry
    // and so selects position 0. "13 mesi" fits none, gives -1 and is written back as an empty
    // text. For the basis an empty text counts as 360, whereas "366" ends up as 365.
    const Caso casi[] = {
        {"reset of the case", ledger::OpzioniEuribor{}, {8, 0, false}, o("6 mesi", "1° giorno di ogni mese", "360")},
        {"empty record", o("", "", ""), {0, 0, false}, o("1 settimana", "1° giorno di ogni mese", "360")},
        {"other letter case", o("12 MESI", "ultimo giorno di ogni mese", "365"), {14, 1, true},
         o("12 mesi", "Ultimo giorno di ogni mese", "365")},
        {"first entry that begins with the text", o("1", "Media", "360"), {0, 2, false},
         o("1 settimana", "Media mensile mese per mese", "360")},
        {"unknown texts", o("13 mesi", "Ogni giorno", "366"), {-1, -1, true}, o("", "", "365")},
        {"quarterly", o("3 mesi", "Trim. 1° gen/1° apr/1° lug/1° ott", "360"), {5, 3, false},
         o("3 mesi", "Trim. 1° gen/1° apr/1° lug/1° ott", "360")},
    };
    for (const Caso &c : casi) {
        const SceltaEuribor s = SceltaIniziale(c.dato);
        EXPECT_EQ(s, c.scelta) << c.nome;
        // Writing back normalises the record: a shortened or differently cased text is replaced by
        // the full entry of the list, so a confirm without changes can still alter what is stored.
        EXPECT_EQ(OpzioniDellaScelta(s), c.scritto) << c.nome;
    }
    // Four rules means positions 0 to 3, and each of them is the selection of some case above.
    EXPECT_EQ(RegoleFixingEuribor().size(), 4);
    EXPECT_EQ(DidascaliaOpzioniEuribor(false), QStringLiteral("Opzioni Tasso Euribor"));
    EXPECT_EQ(DidascaliaOpzioniEuribor(true), QStringLiteral("Opzioni Tasso Euribor debitore"));
}

// ---- printed lists -----------------------------------------------------------------------------

QList<QStringList> celleTabelle(const report::Document &doc)
{
    QList<QStringList> out;
    for (const report::FlowBlock &b : doc.flow())
        if (b.kind == report::FlowBlock::Kind::Table)
            for (const report::FlowRow &r : b.rows) {
                QStringList riga;
                for (const report::FlowCell &c : r.cells)
                    riga << c.text;
                out << riga;
            }
    return out;
}

// The box items of a page whose top lies at y (mm), lefts in mm.
QList<int> sinistreBoxA(const report::Page &p, double y)
{
    QList<int> out;
    // Positions are kept in twips, about 0.0176 mm each. Rounding to a whole twip shifts a value
    // by less than 0.01 mm, so the tolerance absorbs that and still keeps rows 5 mm apart
    // separate.
    for (const report::PageItem &i : p.items)
        if (i.kind == report::PageItem::Kind::Box && std::abs(mmFromTwips(i.rect.top()) - y) < 0.01)
            out << qRound(mmFromTwips(i.rect.left()));
    // Sorted, so that the expected lists do not depend on the order in which the boxes were drawn.
    std::sort(out.begin(), out.end());
    return out;
}

// Makes rows that can be told apart: the start date moves by n days and the value by n hundredths,
// so n = 0 gives 1, n = 1 gives 1,01 and n = 47 gives 1,47.
CoefficienteRaccordo coefficiente(int n)
{
    return {QDate(1990, 1, 1).addDays(n), QDate(1990, 12, 31), QDate(2011, 1, 1), QDate(2027, 12, 31), 1.0 + n / 100.0};
}

ElencoIndici elencoIndici(int coefficienti)
{
    ElencoIndici e;
    e.strTitoloSerie = QStringLiteral("Costo della vita");
    // Values stand in the first and the last month of 1996, so a shift of the month columns would
    // be seen at either end.
    e.anni = {{1995, {101.35, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}, {1996, {102, 102.1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 104.9}}};
    for (int i = 0; i < coefficienti; ++i)
        e.coefficienti << coefficiente(i);
    e.strTitolo = QStringLiteral("Velsor Interessi v1.2.2");
    e.strRigaUtente = QStringLiteral("Mario Rossi - Studio");
    return e;
}

// Compares with the whole text of an item. A longer text that merely contains the words does not
// count, which the checks for absent texts rely on.
bool haTesto(const report::Page &p, const QString &t)
{
    for (const report::PageItem &i : p.items)
        if (i.kind == report::PageItem::Kind::Text && i.text == t)
            return true;
    return false;
}

TEST(ElenchiViste, IndexListMonthlyTableThenCoefficientsOnANewPage)
{
    report::Document doc;
    // One row more than a coefficient page can take, which forces the break the rest of the test
    // looks at.
    CreaElencoIndici(doc, elencoIndici(48));
    // The monthly table is the one table in the flow. The coefficients are drawn as boxes at fixed
    // positions and are checked through the page items further down.
    EXPECT_EQ(celleTabelle(doc), (QList<QStringList>{
                                     {"Anno", "GEN", "FEB", "MAR", "APR", "MAG", "GIU", "LUG", "AGO", "SET", "OTT", "NOV", "DIC"},
                                     {"1995", "101,35", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00",
                                      "0,00", "0,00", "0,00"},
                                     {"1996", "102,00", "102,10", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00",
                                      "0,00", "0,00", "104,90"},
                                 }));
    // 48 coefficients: 47 on the first coefficient page, one on the next.
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_TRUE(haTesto(doc.page(0), QStringLiteral("INDICI MENSILI ISTAT (\"Costo della vita\")")));
    // 01-01-1990 is the start date of the first coefficient, so finding it here would mean that
    // the second part began on the monthly page.
    EXPECT_FALSE(haTesto(doc.page(0), QStringLiteral("01-01-1990"))) << "no coefficient on the monthly page";
    const QString titolo = QStringLiteral("Coefficienti correttivi di raccordo (\"Costo della vita\")");
    EXPECT_TRUE(haTesto(doc.page(1), titolo));
    EXPECT_FALSE(haTesto(doc.page(2), titolo)) << "the heading is not repeated";
    for (int p : {1, 2}) {
        // The column header, unlike the heading, has to be drawn again on each coefficient page.
        for (const char *t : {"Data iniziale compresa tra", "Data finale compresa tra", "il", "e il", "Coefficiente"})
            EXPECT_TRUE(haTesto(doc.page(p), QString::fromUtf8(t))) << p << t;
        // The two rectangles round the date pairs and the "Coefficiente" box.
        EXPECT_EQ(sinistreBoxA(doc.page(p), 30), (QList<int>{10, 90})) << p;
        EXPECT_EQ(sinistreBoxA(doc.page(p), 35), (QList<int>{170})) << p;
        // The first row of every page at y 40 mm, its five boxes at the columns' lefts.
        EXPECT_EQ(sinistreBoxA(doc.page(p), 40), (QList<int>{10, 50, 90, 130, 170})) << p;
    }
    // The header's labels centred over their columns: "il" over 10-50 and 90-130 mm, "e il" over
    // 50-90 and 130-170 mm.
    QList<int> il, eIl;
    // Turns the centre of a label into a column number. The columns are 40 mm wide and start at 10
    // mm, so their centres lie at 30, 70, 110 and 150 mm, and dividing by 40 and cutting off gives
    // 0, 1, 2 and 3.
    for (const report::PageItem &i : doc.page(2).items)
        if (i.kind == report::PageItem::Kind::Text && (i.text == QStringLiteral("il") || i.text == QStringLiteral("e il")))
            (i.text == QStringLiteral("il") ? il : eIl) << int(mmFromTwips(i.rect.center().x()) / 40);
    EXPECT_EQ(il, (QList<int>{0, 2}));
    EXPECT_EQ(eIl, (QList<int>{1, 3}));
    // Rows are 5 mm high and the first lies at 40 mm, so the 47th lies at 40 + 46 × 5 = 270 mm.
    EXPECT_EQ(sinistreBoxA(doc.page(1), 270), (QList<int>{10, 50, 90, 130, 170})) << "the 47th row";
    // 45 mm is where a second row would be; no box there means the page holds a single row.
    EXPECT_TRUE(sinistreBoxA(doc.page(2), 45).isEmpty()) << "the 48th row alone on the last page";
    EXPECT_TRUE(haTesto(doc.page(1), QStringLiteral("1,01")));
    // The value of the last coefficient, n = 47, which proves that the row carried over is the
    // right one and was not lost at the break.
    EXPECT_TRUE(haTesto(doc.page(2), QStringLiteral("1,47")));
    EXPECT_TRUE(haTesto(doc.page(2), QStringLiteral("Pagina 3 di 3")));
}

TEST(ElenchiViste, IndexListPagesOfTheCoefficientPart)
{
    struct Caso
    {
        int coefficienti;
        // One monthly page plus one for each 47 coefficients begun, but at least one: 47 gives 1 +
        // 1, 48 gives 1 + 2, 95 gives 1 + 3, and 0 still gives 2.
        int pagine;
    };
    // No page is begun without a row for it: 47 rows fill one page exactly.
    for (const Caso c : {Caso{0, 2}, Caso{1, 2}, Caso{47, 2}, Caso{48, 3}, Caso{94, 3}, Caso{95, 4}}) {
        report::Document doc;
        CreaElencoIndici(doc, elencoIndici(c.coefficienti));
        EXPECT_EQ(doc.pageCount(), c.pagine) << c.coefficienti;
        // Every coefficient page has its header, even without rows.
        EXPECT_TRUE(haTesto(doc.page(doc.pageCount() - 1), QStringLiteral("Data iniziale compresa tra"))) << c.coefficienti;
    }
}

// Fills just the first and the last of the fifteen tenors. The thirteen between them stay empty,
// so the tests see both how a rate and how a gap is written.
FixingEuribor fixing(const QDate &d, double dodici)
{
    FixingEuribor f;
    f.Data = d;
    f.tassi[0] = 4.2;
    f.tassi[14] = dodici;
    return f;
}

TEST(ElenchiViste, EuriborListLandscapeTwentyFivePlusFifteenSixteenMm)
{
    // The list carries its year separately from the fixings, because the title needs it even when
    // there are no rows to take it from.
    ElencoEuribor e{2008, {fixing(QDate(2008, 1, 2), 4.75), fixing(QDate(2008, 1, 3), 4.748)},
                    QStringLiteral("Velsor Interessi v1.2.2"), QStringLiteral("Mario Rossi - Studio")};
    report::Document doc;
    CreaTassiEuribor(doc, e);
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.page(0).orientation, report::Orientation::Landscape);
    EXPECT_TRUE(haTesto(doc.page(0), QStringLiteral("TASSO EURIBOR - ANNO 2008"))) << "the basis is not named";
    const QList<QStringList> c = celleTabelle(doc);
    // The header row and the two fixings. The check is fatal since the rows are then read by
    // position.
    ASSERT_EQ(c.size(), 3);
    EXPECT_EQ(c.at(0), (QStringList{"Data", "1 SETT.", "2 SETT.", "3 SETT.", "1 MESE", "2 MESI", "3 MESI", "4 MESI",
                                    "5 MESI", "6 MESI", "7 MESI", "8 MESI", "9 MESI", "10 MESI", "11 MESI", "12 MESI"}));
    EXPECT_EQ(c.at(1), (QStringList{"02-01-2008", "4,200", "", "", "", "", "", "", "", "", "", "", "", "", "", "4,750"}));
    // Column widths: 25 mm for the date, 16 mm for each tenor.
    for (const report::FlowBlock &b : doc.flow())
        if (b.kind == report::FlowBlock::Kind::Table) {
            // One date cell and fifteen tenor cells. Together they take 25 + 15 × 16 = 265 mm,
            // more than the 210 mm an upright A4 page is wide.
            ASSERT_EQ(b.rows.at(1).cells.size(), 16);
            EXPECT_NEAR(mmFromTwips(b.rows.at(1).cells.at(0).width), 25, 0.01);
            for (int i = 1; i < 16; ++i)
                EXPECT_NEAR(mmFromTwips(b.rows.at(1).cells.at(i).width), 16, 0.01) << i;
        }
    // The page label ends at 277 mm from the left edge.
    for (const report::PageItem &i : doc.page(0).items)
        if (i.kind == report::PageItem::Kind::Text && i.text == QStringLiteral("Pagina 1 di 1")) {
            EXPECT_NEAR(mmFromTwips(i.rect.right()), 277, 1.0);
        }
    EXPECT_TRUE(haTesto(doc.page(0), QStringLiteral("Mario Rossi - Studio")));
}

TEST(ElenchiViste, EuriborYearWithoutFixingsPrintsTheTitleAlone)
{
    report::Document doc;
    // An empty list of fixings is a valid input and still has to give one page.
    CreaTassiEuribor(doc, ElencoEuribor{2026, {}, QStringLiteral("Velsor"), QString()});
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(celleTabelle(doc).isEmpty());
    EXPECT_TRUE(haTesto(doc.page(0), QStringLiteral("TASSO EURIBOR - ANNO 2026")));
    // "Data" is the first header cell of the table, so its absence shows that the header is left
    // out too and not just the rows.
    EXPECT_FALSE(haTesto(doc.page(0), QStringLiteral("Data")));
}

// ---- Word --------------------------------------------------------------------------------------

struct Cartelle
{
    // Must stay the first member: members are initialised in the order of their declaration, and
    // the settings below take the output path from it. It also has to live until the probe has
    // read the document.
    testsupport::TempFolder tmp;
    // Templates are read from the program's default resource folder while documents are written
    // under the temporary one. The callback answers true to whatever text it is given.
    ImpostazioniWord impostazioni{CartellaRisorsePredefinita() + QStringLiteral("/Modelli"),
                                  tmp.file(QStringLiteral("Documenti")), [](const QString &) { return true; }};
    TestiPaginaWord pagina{QStringLiteral("Velsor Interessi v1.2.2"), QStringLiteral("Mario Rossi - Studio")};
};

TEST(EsportazioniWordViste, IndexSeriesBothTables)
{
    Cartelle c;
    AutomazioneWord word(c.impostazioni);
    const ElencoIndici e = elencoIndici(2);
    const auto esito = EsportaIndiciWord(word, c.pagina, e.strTitoloSerie, e.anni, e.coefficienti);
    // The message of the export is printed on failure. The check is fatal because the document
    // path is used right after it.
    ASSERT_EQ(esito.stato, EsitoEsportazioneWord::Stato::Completata) << esito.strMessaggio.toStdString();
    DocxProbe p(esito.strDocumento);
    ASSERT_TRUE(p.valid());
    EXPECT_EQ(p.headerText(), QStringLiteral("Velsor Interessi v1.2.2"));
    EXPECT_EQ(p.bookmarkText(QStringLiteral("indice")), QStringLiteral("Costo della vita"));
    // The series title goes to two bookmarks of the template, one for each table, and both have to
    // be filled.
    EXPECT_EQ(p.bookmarkText(QStringLiteral("indice2")), QStringLiteral("Costo della vita"));
    ASSERT_EQ(p.tableCount(), 2);
    // The first row is the heading that comes with the template, so the comparison starts at the
    // second.
    EXPECT_EQ(p.table(0).mid(1), (QList<QStringList>{
                                     {"1995", "101,35", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00",
                                      "0,00", "0,00", "0,00"},
                                     {"1996", "102,00", "102,10", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00",
                                      "0,00", "0,00", "104,90"},
                                 }));
    // The coefficients are written as in the views, without padding zeros: 1.0 becomes "1" and
    // 1.01 becomes "1,01".
    EXPECT_EQ(p.table(1).mid(1), (QList<QStringList>{
                                     {"01-01-1990", "31-12-1990", "01-01-2011", "31-12-2027", "1"},
                                     {"02-01-1990", "31-12-1990", "01-01-2011", "31-12-2027", "1,01"},
                                 }));
}

TEST(EsportazioniWordViste, IndexSeriesWithoutCoefficientsWritesNothingAtInizio2)
{
    Cartelle c;
    AutomazioneWord word(c.impostazioni);
    const ElencoIndici e = elencoIndici(0);
    // The monthly rows are passed as usual and only the coefficients are empty, so the export has
    // to complete with its second table left as the template has it.
    const auto esito = EsportaIndiciWord(word, c.pagina, e.strTitoloSerie, e.anni, {});
    ASSERT_EQ(esito.stato, EsitoEsportazioneWord::Stato::Completata) << esito.strMessaggio.toStdString();
    DocxProbe p(esito.strDocumento);
    // Both tables belong to the template, so the second one is present even without data for it.
    ASSERT_EQ(p.tableCount(), 2);
    const QList<QStringList> tabella = p.table(1);
    ASSERT_EQ(tabella.size(), 2) << "the heading and the template's empty row";
    for (const QString &cella : tabella.at(1))
        EXPECT_TRUE(cella.isEmpty());
}

TEST(EsportazioniWordViste, EuriborSixteenCellsARowAMissingTenorEmpty)
{
    Cartelle c;
    AutomazioneWord word(c.impostazioni);
    // The second fixing has a negative twelve-month rate, which must reach the document as
    // "-0,100" with its sign and three decimals.
    const auto esito =
        EsportaEuriborWord(word, c.pagina, 2008, {fixing(QDate(2008, 1, 2), 4.75), fixing(QDate(2008, 1, 3), -0.1)});
    ASSERT_EQ(esito.stato, EsitoEsportazioneWord::Stato::Completata) << esito.strMessaggio.toStdString();
    DocxProbe p(esito.strDocumento);
    ASSERT_TRUE(p.valid());
    EXPECT_EQ(p.bookmarkText(QStringLiteral("anno")), QStringLiteral("2008"));
    ASSERT_EQ(p.tableCount(), 1);
    // An empty tenor still takes its cell. If it were skipped, the twelve-month rate would slide
    // to the left under the wrong heading.
    EXPECT_EQ(p.table(0).mid(1), (QList<QStringList>{
                                     {"02-01-2008", "4,200", "", "", "", "", "", "", "", "", "", "", "", "", "", "4,750"},
                                     {"03-01-2008", "4,200", "", "", "", "", "", "", "", "", "", "", "", "", "", "-0,100"},
                                 }));
}

TipoTasso tipoDi(int i, const QString &nome)
{
    TipoTasso t;
    t.intElemento = i;
    t.strTabella = QStringLiteral("x");
    t.strNome = nome;
    // Derived from the kind and not passed in, so that the flag cannot contradict it. In the tests
    // below kind 0 is exported with rate rows and kind 3 with yield rows.
    t.bRendimento = TipoRendimento(i);
    return t;
}

// The all-rates view's export: the note under the title, the descriptions with their blanks, the
// key never.
TEST(EsportazioniWordViste, RateViewThreeCellsWithNoteAndBlanks)
{
    Cartelle c;
    AutomazioneWord word(c.impostazioni);
    // The rows pass through TassiVista, as they do for the view, which puts the three blanks
    // before the descriptions, including the empty one of the second row.
    const QList<RigaTasso> righe = TassiVista({{QDate(2020, 1, 1), 0.05, QStringLiteral("Tasso legale 0,05%"),
                                                QStringLiteral("VELSOR"), false},
                                               {QDate(2021, 1, 1), 0.01, QString(), QStringLiteral("UTENTE"), true}});
    // The note holds a CR LF line break and has to come out as two paragraphs, not as one with a
    // break inside it.
    const auto esito = EsportaTassiWord(word, c.pagina, tipoDi(0, QStringLiteral("Tasso di interesse legale")), righe, {},
                                        QStringLiteral("Art. 1284 c.c.\r\nD.M. del Ministro"));
    ASSERT_EQ(esito.stato, EsitoEsportazioneWord::Stato::Completata) << esito.strMessaggio.toStdString();
    DocxProbe p(esito.strDocumento);
    ASSERT_TRUE(p.valid());
    const QStringList par = p.paragraphs();
    // The title is the name of the kind in capitals. The position is looked up because the note is
    // checked relative to it.
    const qsizetype titolo = par.indexOf(QStringLiteral("TASSO DI INTERESSE LEGALE"));
    // indexOf returns -1 when nothing is found, and the slice below would then start at the wrong
    // place; on failure the paragraphs are printed.
    ASSERT_GE(titolo, 0) << par.join(QStringLiteral(" / ")).toStdString();
    // An empty paragraph separates the title from the two lines of the note.
    EXPECT_EQ(par.mid(titolo + 1, 3), (QStringList{QString(), QStringLiteral("Art. 1284 c.c."), QStringLiteral("D.M. del Ministro")}));
    ASSERT_EQ(p.tableCount(), 1);
    EXPECT_EQ(p.table(0).mid(1), (QList<QStringList>{{"01-01-2020", "0,050", "   Tasso legale 0,05%"},
                                                      {"01-01-2021", "0,010", "   "}}));
    // The keys are searched in the raw XML of the document body, so they would be found outside
    // the table cells as well.
    const QString xml = QString::fromUtf8(p.part(QStringLiteral("word/document.xml")));
    EXPECT_FALSE(xml.contains(QStringLiteral("VELSOR")));
    EXPECT_FALSE(xml.contains(QStringLiteral("UTENTE")));
}

TEST(EsportazioniWordViste, RateViewYieldsFourCells)
{
    Cartelle c;
    AutomazioneWord word(c.impostazioni);
    // Yields are held as Currency, a fixed-point type, and not as double like the rates.
    const auto cur = [](double v) { return num::Currency::fromDouble(v); };
    // The rate list is left empty and the yields are passed in its place, the reverse of the test
    // above.
    const auto esito = EsportaTassiWord(word, c.pagina, tipoDi(3, QStringLiteral("Tasso di rendimento dei titoli di Stato")),
                                        {}, {{QDate(2008, 10, 1), cur(4.512), cur(12.5), cur(3.948), QStringLiteral("VELSOR")}},
                                        QStringLiteral("Nota"));
    ASSERT_EQ(esito.stato, EsitoEsportazioneWord::Stato::Completata) << esito.strMessaggio.toStdString();
    DocxProbe p(esito.strDocumento);
    ASSERT_EQ(p.tableCount(), 1);
    // The three figures have different numbers of decimals: three for the first, two for the
    // second and six for the third, so 3.948 is written as 3,948000. The key is left out here too.
    EXPECT_EQ(p.table(0).mid(1), (QList<QStringList>{{"01-10-2008", "4,512", "12,50", "3,948000"}}));
    EXPECT_TRUE(p.paragraphs().contains(QStringLiteral("Nota")));
}

} // namespace
