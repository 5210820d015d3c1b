// Rows dated by the calendar alone: re-revaluation, capitalisation and usury quarters.

#include "Fixture.h"

#include "schedules/RigheCapitalizzazione.h"
#include "schedules/RigheRivalutazione.h"
#include "schedules/TrimestriUsura.h"

#include <gtest/gtest.h>

using namespace schedules;
using schedtest::d;
using schedtest::periodo;

namespace {

// Gives the dates a monthly case expects: the last day of each month of anno, as text. daysInMonth
// is asked of the 1st, which exists in every month, so February comes out as 28 in 2005 and 29 in
// 2004.
QStringList fineMese(int anno)
{
    QStringList out;
    for (int m = 1; m <= 12; ++m)
        out << ledger::TestoData(QDate(anno, m, QDate(anno, m, 1).daysInMonth()));
    return out;
}

// The year-end and month-end answers fill whole calendar years, so 20-11-2004 to 15-01-2005
// expects 24 dates, some before the start and some after the end. The 365-day answer instead
// repeats the start's day and month in later years. Comparing the whole list makes an extra or
// missing row fail too.
TEST(RigheRivalutazione, DatePerRisposta)
{
    struct Caso { const char *nome; const char *inizio; const char *fine; int risposta; QStringList attese; };
    const Caso casi[] = {
        // The first year and the last are covered whole; the preparation drops 31-12-2003 later.
        {"annuale 15-03-2000 -> 10-02-2003", "15-03-2000", "10-02-2003", kRivalutazioneAnnuale,
         {"31-12-2000", "31-12-2001", "31-12-2002", "31-12-2003"}},
        {"mensile nel 2005: febbraio al 28", "10-01-2005", "20-10-2005", kRivalutazioneMensile, fineMese(2005)},
        {"mensile nel 2004: febbraio al 29", "10-01-2004", "20-10-2004", kRivalutazioneMensile, fineMese(2004)},
        {"mensile a cavallo d'anno: 24 righe", "20-11-2004", "15-01-2005", kRivalutazioneMensile,
         fineMese(2004) + fineMese(2005)},
        {"dopo 365 giorni: nessuna nell'anno iniziale", "15-03-2000", "20-06-2002", kRivalutazioneDopo365,
         {"15-03-2001", "15-03-2002"}},
        {"dopo 365 giorni nello stesso anno: nessuna", "15-03-2000", "20-11-2000", kRivalutazioneDopo365, {}},
        // A 29 February start: its anniversary in a common year is the 28th, never an invalid date.
        {"dopo 365 giorni dal 29-02", "29-02-2000", "10-03-2004", kRivalutazioneDopo365,
         {"28-02-2001", "28-02-2002", "28-02-2003", "29-02-2004"}},
        {"risposta fuori elenco: nessuna", "15-03-2000", "20-11-2002", 3, {}},
    };
    for (const Caso &c : casi) {
        // A fresh ledger for each case, because the builder adds to the rows it is given.
        ledger::Scal scal;
        InserisciRivalutazioniViaVia(scal, periodo(c.inizio, c.fine), c.risposta);
        EXPECT_EQ(schedtest::date(scal), c.attese) << c.nome;
        for (const ledger::RigaScalare &r : scal) {
            // Tasso is optional: the check is that no rate has been set, which differs from a rate
            // of 0.
            EXPECT_TRUE(r.TassoAuto && !r.TassoDebitore && !r.Tasso && !r.AnticipoE) << c.nome;
            EXPECT_TRUE(r.Data.isValid()) << c.nome;
        }
    }
}

TEST(RigheRivalutazione, Causali)
{
    ledger::Scal scal;
    const auto p = periodo("15-03-2000", "10-02-2001");
    InserisciRivalutazioniViaVia(scal, p, kRivalutazioneAnnuale);
    // Adds to the two year-end rows (2000 and 2001) already there. The single row expected here
    // shows that years are counted, not elapsed days: 2001 gets its row although the anniversary,
    // 15-03-2001, falls after the end, 10-02-2001.
    InserisciRivalutazioniViaVia(scal, p, kRivalutazioneDopo365);
    ASSERT_EQ(scal.size(), 3u);
    EXPECT_EQ(scal[0].Causale, QStringLiteral("calcolo int. a fine anno (via via rivalut.)"));
    EXPECT_EQ(scal[2].Causale, QStringLiteral("calcolo int. dopo un anno (via via rivalut.)"));
    // Without this, front() below would still be a year-end row.
    scal.clear();
    InserisciRivalutazioniViaVia(scal, periodo("15-03-2000", "10-04-2000"), kRivalutazioneMensile);
    EXPECT_EQ(scal.front().Causale, QStringLiteral("calcolo int. a fine mese (via via rivalut.)"));
}

// Periods are again filled by whole years: a start on 15-05-2004 still expects 31-03-2004, and an
// end on 20-11-2006 still expects 31-12-2006.
TEST(RigheCapitalizzazione, DatePerScelta)
{
    struct Caso { const char *nome; const char *inizio; const char *fine; int scelta; QStringList attese; };
    const Caso casi[] = {
        {"trimestrale 15-05-2004 -> 10-08-2005", "15-05-2004", "10-08-2005", 1,
         {"31-03-2004", "30-06-2004", "30-09-2004", "31-12-2004", "31-03-2005", "30-06-2005", "30-09-2005",
          "31-12-2005"}},
        {"semestrale nel 2006", "10-01-2006", "20-11-2006", 2, {"30-06-2006", "31-12-2006"}},
        {"annuale 01-01-2000 -> 31-12-2002", "01-01-2000", "31-12-2002", 3, {"31-12-2000", "31-12-2001", "31-12-2002"}},
        {"nessuna capitalizzazione", "01-01-2000", "31-12-2002", 0, {}},
        // A stored answer outside the list indexes nothing.
        {"scelta fuori elenco", "01-01-2000", "31-12-2002", 7, {}},
        {"scelta negativa", "01-01-2000", "31-12-2002", -1, {}},
    };
    for (const Caso &c : casi) {
        ledger::Scal scal;
        InserisciCapitalizzazioni(scal, periodo(c.inizio, c.fine), c.scelta);
        EXPECT_EQ(schedtest::date(scal), c.attese) << c.nome;
        // The text must name the row's own date, so a date changed without its description fails.
        for (const ledger::RigaScalare &r : scal)
            EXPECT_EQ(r.Causale, QStringLiteral("capitalizzazione al ") + ledger::TestoData(r.Data)) << c.nome;
    }
}

// A quarter counts when it starts no later than the period's end and ends no earlier than its
// start; its row is dated the day before the quarter begins. From 15-02-2005, the quarter starting
// 01-01-2005 gives 31-12-2004, while the one ending 31-12-2004 gives nothing.
TEST(TrimestriUsura, UnaRigaPerTrimestreCheToccaIlPeriodo)
{
    ledger::DatiRiferimento::Contenuto c;
    // The two entries for 01-04-2005 are kept apart by the July one, so dropping only adjacent
    // duplicates would leave an extra row.
    c.tassiUsura = {
        schedtest::trimestre("01-10-2004", "31-12-2004"),
        // Several categories and bands of one quarter give one row.
        schedtest::trimestre("01-01-2005", "31-03-2005", 1), schedtest::trimestre("01-01-2005", "31-03-2005", 2),
        schedtest::trimestre("01-04-2005", "30-06-2005", 1), schedtest::trimestre("01-07-2005", "30-09-2005", 3),
        schedtest::trimestre("01-04-2005", "30-06-2005", 2), schedtest::trimestre("01-10-2005", "31-12-2005"),
    };
    const ledger::DatiRiferimento ref(std::move(c));
    struct Caso { const char *nome; const char *inizio; const char *fine; QStringList attese; };
    // The middle cases pin the end date as inclusive: ending on 01-07-2005 brings in the quarter
    // starting that day, ending on 30-06-2005 does not.
    const Caso casi[] = {
        // The quarter holding the start gives a row before the start.
        {"15-02-2005 -> 10-08-2005", "15-02-2005", "10-08-2005", {"31-12-2004", "31-03-2005", "30-06-2005"}},
        {"trimestre che inizia nel giorno finale", "15-02-2005", "01-07-2005", {"31-12-2004", "31-03-2005", "30-06-2005"}},
        {"trimestre che inizia il giorno dopo la fine", "15-02-2005", "30-06-2005", {"31-12-2004", "31-03-2005"}},
        {"nessun trimestre nel periodo", "01-01-2007", "31-12-2007", {}},
    };
    for (const Caso &k : casi) {
        ledger::Scal scal;
        InserisciCambiTassoUsura(scal, ref, periodo(k.inizio, k.fine));
        EXPECT_EQ(schedtest::date(scal), k.attese) << k.nome;
        for (const ledger::RigaScalare &r : scal) {
            EXPECT_EQ(r.Causale, ledger::kCausaleCambioTassoUsura) << k.nome;
            // The row only marks the change: both the rate and the threshold stay unset.
            EXPECT_TRUE(r.TassoAuto && !r.Tasso && !r.TassoSoglia) << k.nome;
        }
    }
}

// Quarters are the same only if both start and end match. These two share 01-04-2011 but end on
// different days, and both touch May, so two rows with the same date are expected and must not be
// merged.
TEST(TrimestriUsura, StessoInizioFineDiversaDueRighe)
{
    ledger::DatiRiferimento::Contenuto c;
    c.tassiUsura = {schedtest::trimestre("01-04-2011", "13-05-2011"), schedtest::trimestre("01-04-2011", "30-06-2011")};
    const ledger::DatiRiferimento ref(std::move(c));
    ledger::Scal scal;
    InserisciCambiTassoUsura(scal, ref, periodo("01-05-2011", "31-05-2011"));
    // The extra parentheses stop the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(schedtest::date(scal), (QStringList{"31-03-2011", "31-03-2011"}));
}

} // namespace
