#pragma once

#include <QVariant>

class QAbstractItemModel;

// Cell access for the spreadsheet grids of the windows (movements, brackets, tables). The
// helpers see a grid only through CellGrid, so they run without widgets; a window hands its
// model over through ModelCellGrid or its own adapter.
namespace num {

// Columns and rows are numbered from 1, as the grids number their data cells.
class CellGrid
{
public:
    virtual ~CellGrid() = default;
    // The cell's text; "" for an empty cell.
    virtual QString cellText(int column, int row) const = 0;
    virtual void setCellValue(int column, int row, const QVariant &value) = 0;
};

// A grid over an item model: column c and row r are the model's column c - 1 and row r - 1,
// read with the display role and written with the edit role. Cells outside the model read as
// empty; writing one throws std::out_of_range, as does a write the model refuses.
class ModelCellGrid final : public CellGrid
{
public:
    explicit ModelCellGrid(QAbstractItemModel &model) : m_model(model) {}
    QString cellText(int column, int row) const override;
    void setCellValue(int column, int row, const QVariant &value) override;

private:
    QAbstractItemModel &m_model;
};

// `CellaGriglia`: the cell's value as the grid gives it (its text). Row before column, unlike
// the grid's own operations.
QVariant CellaGriglia(const CellGrid &grid, int row, int column);
// `CellaGriglia` with a value: writes it into the cell and returns true.
bool CellaGriglia(CellGrid &grid, int row, int column, const QVariant &value);

// Movements grid: columns 1, 2, 3, 4 and 6 hold date, kind of movement, currency, amount and
// creditor rate; the others are not looked at.
// `RigaGrigliaVuota`: all five of them are empty. `RigaGrigliaIncompleta`: at least one is.
bool RigaGrigliaVuota(const CellGrid &grid, int row);
bool RigaGrigliaIncompleta(const CellGrid &grid, int row);

} // namespace num
