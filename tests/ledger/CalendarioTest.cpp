/*
 * Checks the date helpers against known calendar facts: month lengths, month ends, the 30/360 day
 * count, which texts are dates, and signed day differences. The tests share no state. Those that
 * need a QDate mostly build it from day-first text through d(), so a change in LeggiData shows up
 * in them too.
 */
#include "ledger/Calendario.h"

#include <gtest/gtest.h>

using namespace ledger;

namespace {

QDate d(const char *testo) { return LeggiData(QString::fromLatin1(testo)); }

TEST(Calendario, GiorniDelMese)
{
    struct Caso { const char *nome; const char *data; int atteso; };
    const Caso casi[] = {
        {"febbraio bisestile", "10-02-2008", 29},
        {"febbraio comune", "28-02-2009", 28},
        {"febbraio 2000 (divisibile per 400)", "01-02-2000", 29},
        {"febbraio 1900 (secolare non bisestile)", "01-02-1900", 28},
        {"dicembre", "15-12-2009", 31},
        {"aprile", "30-04-2009", 30},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(GiorniDelMese(d(c.data)), c.atteso) << c.nome;
}

TEST(Calendario, FineMese)
{
    EXPECT_TRUE(FineMese(d("28-02-2009")));
    EXPECT_TRUE(FineMese(d("29-02-2008")));
    EXPECT_FALSE(FineMese(d("28-02-2008")));
    EXPECT_TRUE(FineMese(d("31-12-2009")));
    EXPECT_FALSE(FineMese(d("30-12-2009")));
}

// Expected values: the worked cases of the 30/360 count (start part 31 - d1, full months of 30,
// end part 30 at a month end, else the day).
TEST(Calendario, GiorniConMesiDi30)
{
    // Within one month the full months come to -1: 05-03 to 20-03 gives (31 - 5) - 30 + 20 = 16,
    // and a single day gives 21 - 30 + 10 = 1. Across months, 15-03 to 14-04 gives 16 + 0 + 14 =
    // 30.
    struct Caso { const char *nome; const char *da; const char *a; int atteso; };
    const Caso casi[] = {
        {"anno intero", "01-01-2005", "31-12-2005", 360},
        {"gennaio intero", "01-01-2005", "31-01-2005", 30},
        {"mese a cavallo", "15-03-2005", "14-04-2005", 30},
        {"dentro un mese", "05-03-2005", "20-03-2005", 16},
        {"febbraio intero comune", "01-02-2009", "28-02-2009", 30},
        {"febbraio intero bisestile", "01-02-2008", "29-02-2008", 30},
        {"28 febbraio bisestile non e' fine mese", "01-02-2008", "28-02-2008", 28},
        {"inizio il 31 non conta", "31-01-2005", "28-02-2005", 30},
        {"stesso giorno", "10-03-2005", "10-03-2005", 1},
        {"piu' anni", "01-01-2004", "31-12-2006", 1080},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(GiorniConMesiDi30(d(c.da), d(c.a)), c.atteso) << c.nome;
}

TEST(Calendario, DataValida)
{
    struct Caso { const char *testo; bool atteso; };
    // Both separators are accepted, while an input mask left blank, with only its dashes, is no
    // date.
    const Caso casi[] = {
        {"31-04-2009", false}, {"29-02-2009", false}, {"00-01-2009", false}, {"05-13-2009", false},
        {"non una data", false}, {"", false}, {"  -  -    ", false}, {"29-02-2008", true},
        {"31/12/2009", true}, {"01-01-1957", true},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(DataValida(QString::fromLatin1(c.testo)), c.atteso) << c.testo;
}

TEST(Calendario, GiorniTraSuAnniBisestiliEAlDiLaDei16Bit)
{
    // Here the end day is not counted, unlike in GiorniConMesiDi30, where a day paired with itself
    // gives 1.
    EXPECT_EQ(GiorniTra(d("01-01-2008"), d("01-01-2009")), 366);
    EXPECT_EQ(GiorniTra(d("01-01-2009"), d("01-01-2010")), 365);
    // Reversed arguments give a negative count, here the 28 days of February 2009.
    EXPECT_EQ(GiorniTra(d("01-03-2009"), d("01-02-2009")), -28);
    // 1900 -> 2000 is 36,524 days; a 16-bit count would overflow past 32,767.
    EXPECT_EQ(GiorniTra(d("01-01-1900"), d("01-01-2000")), 36524);
}

TEST(Calendario, TestoDataSempreGgMmAaaa)
{
    EXPECT_EQ(TestoData(QDate(2005, 3, 1)), QStringLiteral("01-03-2005"));
    // QString compares null and empty as equal, so either result passes for a null date.
    EXPECT_EQ(TestoData(QDate()), QString());
    EXPECT_EQ(LeggiData(QStringLiteral("01/03/2005")), QDate(2005, 3, 1));
}

} // namespace
