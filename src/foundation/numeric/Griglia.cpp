/*
 * Maps cells numbered from 1 onto a Qt item model, and tests whether a movements row is empty or
 * incomplete through the CellGrid interface alone, so those tests work on any adapter.
 */
#include "foundation/numeric/Griglia.h"

#include <QAbstractItemModel>
#include <stdexcept>

namespace num {
namespace {

constexpr int kMovementColumns[] = {1, 2, 3, 4, 6};

} // namespace

QString ModelCellGrid::cellText(int column, int row) const
{
    const QModelIndex index = m_model.index(row - 1, column - 1);
    if (!index.isValid())
        return QString();
    return m_model.data(index, Qt::DisplayRole).toString();
}

void ModelCellGrid::setCellValue(int column, int row, const QVariant &value)
{
    const QModelIndex index = m_model.index(row - 1, column - 1);
    // Both failures surface as one exception, so a normal return means that the model accepted the
    // value.
    if (!index.isValid() || !m_model.setData(index, value, Qt::EditRole))
        throw std::out_of_range("cella " + std::to_string(column) + "," + std::to_string(row)
                                + " non scrivibile");
}

QVariant CellaGriglia(const CellGrid &grid, int row, int column)
{
    return grid.cellText(column, row);
}

bool CellaGriglia(CellGrid &grid, int row, int column, const QVariant &value)
{
    grid.setCellValue(column, row, value);
    return true;
}

bool RigaGrigliaVuota(const CellGrid &grid, int row)
{
    for (int c : kMovementColumns)
        if (!grid.cellText(c, row).isEmpty())
            return false;
    return true;
}

// A completely empty row is incomplete too; to find partly filled rows, RigaGrigliaVuota must also
// be false.
bool RigaGrigliaIncompleta(const CellGrid &grid, int row)
{
    for (int c : kMovementColumns)
        if (grid.cellText(c, row).isEmpty())
            return true;
    return false;
}

} // namespace num
