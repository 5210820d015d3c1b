/*
 * Pins down the edge cases of the small text helpers: splitting on a separator, counting and
 * replacing a character, left padding, and searching lists. The larger sets of cases are tables
 * run in a loop, where the row's name is added to the failure message; the rest are direct
 * assertions. Inputs and results are literals, so a new case needs only a new row or line.
 */
#include "foundation/numeric/Testi.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace num;

struct FieldCase
{
    const char *name;
    const char *text;
    const char *separator;
    int n;
    const char *expected;
};

TEST(Testi, EstraiCampo)
{
    // Fields count from 1. Past the last field the last one is returned, and below 1 the result is
    // empty; but a text without the separator comes back whole for whatever n is tried here, 0
    // included. Blanks after the separator are kept, as in " 05-03-2009".
    const FieldCase cases[] = {
        {"first", "a/b/c", "/", 1, "a"},
        {"second", "a/b/c", "/", 2, "b"},
        {"third", "a/b/c", "/", 3, "c"},
        {"past the end gives the last", "a/b/c", "/", 5, "c"},
        {"no separator, any n", "abc", "/", 7, "abc"},
        {"no separator, n 0", "abc", "/", 0, "abc"},
        {"n 0", "a/b", "/", 0, ""},
        {"n negative", "a/b", "/", -1, ""},
        {"empty piece between separators", "a//c", "/", 2, ""},
        {"trailing separator", "a/b/", "/", 3, ""},
        {"settings line", "Nome=Mario Rossi", "=", 2, "Mario Rossi"},
        {"label and value", "Data: 05-03-2009", ":", 2, " 05-03-2009"},
        {"tab", "1\t2009\tRossi", "\t", 3, "Rossi"},
        {"amount decimals", "1234,56", ",", 2, "56"},
        {"empty separator", "a/b", "", 2, "a/b"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EstraiCampo(QString::fromUtf8(c.text), QString::fromUtf8(c.separator), c.n),
                  QString::fromUtf8(c.expected))
            << c.name;
}

TEST(Testi, ContaESostituisciCarattere)
{
    EXPECT_EQ(ContaCarattere("1.234.567", "."), 2);
    EXPECT_EQ(ContaCarattere("abc", ""), 0);
    EXPECT_EQ(ContaCarattere("abab", "ab"), 0); // only single characters count
    // Without a third argument the character is removed. A search text of two characters matches
    // nothing, so the last case returns its input unchanged.
    EXPECT_EQ(SostituisciCarattere("1.234", "."), "1234");
    EXPECT_EQ(SostituisciCarattere("&Stampa", "&"), "Stampa");
    EXPECT_EQ(SostituisciCarattere("a-b-c", "-", "--"), "a--b--c");
    EXPECT_EQ(SostituisciCarattere("a-b", "ab", "x"), "a-b");
}

struct PadCase
{
    const char *name;
    const char *text;
    int width;
    const char *fill;
    const char *expected;
};

TEST(Testi, RiempiASinistra)
{
    // The text is trimmed, then padded on the left or cut on the right. Cutting keeps the leading
    // characters, so "123456" at width 4 becomes "1234" and the final digits are lost.
    const PadCase cases[] = {
        {"padded", "12", 4, "0", "0012"},
        {"blanks trimmed first", " 12 ", 4, "0", "0012"},
        {"cut to width", "123456", 4, "0", "1234"},
        {"exact width", "1234", 4, "0", "1234"},
        {"first fill character only", "7", 3, "xy", "xx7"},
        {"case number", "12", 7, "0", "0000012"},
        {"empty text", "", 2, "0", "00"},
        {"empty fill pads nothing", "12", 4, "", "12"},
        {"width 0", "12", 0, "0", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RiempiASinistra(QString::fromUtf8(c.text), c.width, QString::fromUtf8(c.fill)),
                  QString::fromUtf8(c.expected))
            << c.name;
    // The case key: number to 7, year, progressive to 4.
    EXPECT_EQ(RiempiASinistra(12, 7, "0") + "2009" + RiempiASinistra(1, 4, "0"), "000001220090001");
}

TEST(Testi, CercaInElenco)
{
    // An item matches when it begins with the searched text, ignoring case unless the third
    // argument is true. The first match wins, so an empty search gives 0, or -1 when the list
    // itself is empty.
    const QStringList months{"GEN", "FEB", "MAR"};
    EXPECT_EQ(CercaInElenco(months, ""), 0);
    EXPECT_EQ(CercaInElenco({}, ""), -1);
    EXPECT_EQ(CercaInElenco(months, "gen"), 0);
    EXPECT_EQ(CercaInElenco(months, "gen", true), -1);
    EXPECT_EQ(CercaInElenco(months, "MA"), 2);
    EXPECT_EQ(CercaInElenco(months, "MARZO"), -1); // longer than the item
    EXPECT_EQ(CercaInElenco({"città", "Città vecchia"}, QString::fromUtf8("CITTÀ V")), 1);
    EXPECT_EQ(CercaInElenco({"1 mese", "3 mesi", "6 mesi"}, "6 mesi"), 2);
}

TEST(Testi, PosizioneInVettoreEOpzioneSelezionata)
{
    const QStringList switches{"/CUD", "/X"};
    // Unlike CercaInElenco, this needs the whole item with the same case: neither "/cud" nor "/CU"
    // finds "/CUD".
    EXPECT_EQ(PosizioneInVettore("/X", switches), 1);
    EXPECT_EQ(PosizioneInVettore("/cud", switches), -1); // case counts
    EXPECT_EQ(PosizioneInVettore("/CU", switches), -1);
    // The index of the first true is returned. With none set the result is the list's size, here
    // 3, so callers must not use it as an index unchecked.
    EXPECT_EQ(OpzioneSelezionata({false, false, false}), 3);
    EXPECT_EQ(OpzioneSelezionata({false, true, true}), 1);
    EXPECT_EQ(OpzioneSelezionata({}), 0);
}
