/*
 * Checks cell access and the row tests on two grids: a map standing in for a control, and a Qt
 * item model behind ModelCellGrid. CellaGriglia takes the row first and passes it on to CellGrid
 * as column, then row. The row tests read their cells through the same interface.
 */
#include "foundation/numeric/Griglia.h"

#include "QtPrinters.h"

#include <QMap>
#include <QStandardItemModel>
#include <gtest/gtest.h>

using namespace num;

namespace {

// A grid of texts keyed by (column, row).
class FakeGrid final : public CellGrid
{
public:
    // QMap::value gives an empty text for a cell that was never written, and does not add it to
    // the map.
    QString cellText(int column, int row) const override { return cells.value({column, row}); }
    void setCellValue(int column, int row, const QVariant &value) override { cells[{column, row}] = value.toString(); }
    QMap<QPair<int, int>, QString> cells;
};

} // namespace

TEST(Griglia, CellaGrigliaTakesRowBeforeColumn)
{
    FakeGrid g;
    EXPECT_TRUE(CellaGriglia(g, 2, 5, QStringLiteral("05-03-2009")));
    EXPECT_EQ(g.cells.value({5, 2}), "05-03-2009");
    EXPECT_EQ(CellaGriglia(g, 2, 5).toString(), "05-03-2009");
    EXPECT_EQ(CellaGriglia(g, 5, 2).toString(), ""); // empty cell reads as the empty text
}

struct RowCase
{
    const char *name;
    QList<int> filledColumns;
    bool empty;
    bool incomplete;
};

// Columns 5 and 7 do not make a row count as filled. A complete row needs 1, 2, 3, 4 and 6.
TEST(Griglia, EmptyAndIncompleteMovementRows)
{
    const RowCase cases[] = {
        {"nothing", {}, true, true},
        {"only column 5", {5}, true, true},
        {"only columns 5 and 7", {5, 7}, true, true},
        {"only the date", {1}, false, true},
        {"all but the rate", {1, 2, 3, 4}, false, true},
        {"the five columns", {1, 2, 3, 4, 6}, false, false},
    };
    for (const auto &c : cases) {
        FakeGrid g;
        for (int col : c.filledColumns)
            g.cells[{col, 3}] = QStringLiteral("x");
        EXPECT_EQ(RigaGrigliaVuota(g, 3), c.empty) << c.name;
        EXPECT_EQ(RigaGrigliaIncompleta(g, 3), c.incomplete) << c.name;
    }
}

TEST(Griglia, ModelCellGridNumbersFromOne)
{
    QStandardItemModel model(2, 6);
    ModelCellGrid grid(model);
    CellaGriglia(grid, 1, 4, QStringLiteral("1.234,50"));
    EXPECT_EQ(model.data(model.index(0, 3)).toString(), "1.234,50");
    EXPECT_EQ(CellaGriglia(grid, 1, 4).toString(), "1.234,50");
    // Reading outside the model gives an empty text, but writing there throws.
    EXPECT_EQ(CellaGriglia(grid, 9, 9).toString(), "");
    EXPECT_THROW(CellaGriglia(grid, 9, 9, 1), std::out_of_range);
}
