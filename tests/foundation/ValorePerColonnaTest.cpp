#include "foundation/FunzioniDatabase.h"

#include <gtest/gtest.h>

using CT = db::ColumnType;

namespace {

struct Caso
{
    const char *nome;
    QVariant valore;
    CT tipo;
    QVariant atteso; // invalid: the value does not convert
};

} // namespace

// What a key or a preference value becomes before it is bound: the form its column stores, or
// nothing when it does not fit the column (so the caller answers "#ERR#" or refuses the write).
TEST(ValorePerColonna, ConvertsToTheColumnKindOrGivesNothing)
{
    const Caso casi[] = {
        {"Italian decimal comma", QString("12,5"), CT::Double, 12.5},
        {"plain form the code writes", QString("12.5"), CT::Double, 12.5},
        {"Long from text", QString("42"), CT::Long, qlonglong(42)},
        {"Integer half to even", 2.5, CT::Integer, qlonglong(2)},
        {"Byte in range", 255, CT::Byte, qlonglong(255)},
        {"Byte out of range", 300, CT::Byte, QVariant()},
        {"Integer out of range", 40000, CT::Integer, QVariant()},
        {"Long out of range", 3e9, CT::Long, QVariant()},
        {"number from junk", QString("abc"), CT::Long, QVariant()},
        {"empty text is no number", QString(""), CT::Double, QVariant()},
        {"Currency to four decimals", QString("1.234,56789"), CT::Currency,
         QVariant::fromValue(num::Currency::fromUnits(12345679))},
        {"Currency beyond its range", QString("1E300"), CT::Currency, QVariant()},
        {"Single as stored", 2.1, CT::Single, num::asSingle(2.1)},
        {"Single beyond its range", 1e300, CT::Single, QVariant()},
        {"Yes/No from Italian word", QString("Vero"), CT::YesNo, true},
        {"Yes/No from number", 0, CT::YesNo, false},
        {"Yes/No from junk", QString("forse"), CT::YesNo, QVariant()},
        {"date day first", QString("01-02-2008"), CT::Date, QDate(2008, 2, 1)},
        {"date that does not exist", QString("31-02-2008"), CT::Date, QVariant()},
        {"text from number", 12, CT::Text, QString("12")},
        {"null stays nothing", QVariant(), CT::Text, QVariant()},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(ValorePerColonna(c.valore, c.tipo), c.atteso) << c.nome;
}
