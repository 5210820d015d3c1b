/*
 * Serves case records to a table view and gathers the ones picked for deletion. The model keeps
 * the records in a list and maps a column number to a field through one of two order tables, so
 * cells, headers, hidden columns and widths follow the layout given at construction. Imposta
 * replaces the rows, Rimuovi takes some out. The free functions build the view, fit its columns to
 * the viewport at every resize, and turn a selection and a yes into row numbers paired with
 * records.
 */
#include "archive_lists/ui/ModelloPratiche.h"
#include "foundation/ui/Messaggi.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>
#include <algorithm>

namespace archive_lists {

namespace {

// The position in the table is the column number. Both tables must hold each of the eight fields
// once: the column count is fixed at 8 and colonna() searches them.
constexpr ModelloPratiche::Campo kRicerca[] = {
    ModelloPratiche::NumeroMostrato, ModelloPratiche::NumeroPratica, ModelloPratiche::AnnoPratica,
    ModelloPratiche::Progressivo,    ModelloPratiche::Movimenti,     ModelloPratiche::Creditore,
    ModelloPratiche::Debitore,       ModelloPratiche::Causale,
};
constexpr ModelloPratiche::Campo kEsaurite[] = {
    ModelloPratiche::NumeroMostrato, ModelloPratiche::Movimenti,     ModelloPratiche::Creditore,
    ModelloPratiche::Debitore,       ModelloPratiche::Causale,       ModelloPratiche::NumeroPratica,
    ModelloPratiche::AnnoPratica,    ModelloPratiche::Progressivo,
};

QString intestazione(ModelloPratiche::Campo c)
{
    switch (c) {
    case ModelloPratiche::NumeroMostrato:
        return QStringLiteral("Numero pratica");
    case ModelloPratiche::NumeroPratica:
        return QStringLiteral("NumeroPratica");
    case ModelloPratiche::AnnoPratica:
        return QStringLiteral("AnnoPratica");
    case ModelloPratiche::Progressivo:
        return QStringLiteral("ProgressivoPratica");
    case ModelloPratiche::Movimenti:
        return QStringLiteral("Mov.");
    case ModelloPratiche::Creditore:
        return QStringLiteral("Creditore");
    case ModelloPratiche::Debitore:
        return QStringLiteral("Debitore");
    case ModelloPratiche::Causale:
        return QStringLiteral("Causale del credito");
    }
    return {};
}

} // namespace

ModelloPratiche::ModelloPratiche(Disposizione disposizione, QObject *parent)
    : QAbstractTableModel(parent), m_disposizione(disposizione)
{
}

void ModelloPratiche::Imposta(QList<RigaPratica> righe)
{
    // A reset makes the views drop their selection and current row, so a caller that wants them
    // back must note them first.
    beginResetModel();
    m_righe = std::move(righe);
    endResetModel();
}

void ModelloPratiche::Rimuovi(QList<int> righe)
{
    // Highest first, so a removal never shifts a row still to go. With 1 and 3 in rising order,
    // taking out 1 would move old row 3 to 2, and the second step would hit its neighbour.
    std::sort(righe.begin(), righe.end(), std::greater<int>());
    for (int r : righe) {
        // A row out of range is skipped; a duplicate would pass this test and take out the row
        // that moved into the gap.
        if (r < 0 || r >= m_righe.size())
            continue;
        beginRemoveRows({}, r, r);
        m_righe.removeAt(r);
        endRemoveRows();
    }
}

ModelloPratiche::Campo ModelloPratiche::campo(int colonna) const
{
    // No range check here: colonna must be 0 to 7, which headerData tests before it calls.
    return m_disposizione == Disposizione::Ricerca ? kRicerca[colonna] : kEsaurite[colonna];
}

int ModelloPratiche::colonna(Campo c) const
{
    // The inverse of campo(): Movimenti, for instance, is column 4 in Ricerca and column 1 in
    // Esaurite.
    for (int i = 0; i < 8; ++i)
        if (campo(i) == c)
            return i;
    return -1;
}

bool ModelloPratiche::nascosta(int colonna) const
{
    const Campo c = campo(colonna);
    return c == NumeroPratica || c == AnnoPratica || c == Progressivo;
}

int ModelloPratiche::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_righe.size()); }

int ModelloPratiche::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 8; }

QVariant ModelloPratiche::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_righe.size())
        return {};
    const RigaPratica &r = m_righe.at(index.row());
    const Campo c = campo(index.column());
    if (role == Qt::TextAlignmentRole)
        return c == Movimenti ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    // The tooltip repeats the cell's text, so one cut by a narrow column can still be read whole.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (c) {
    case NumeroMostrato:
        return r.NumeroPratica();
    case NumeroPratica:
        return QString::number(r.Numero);
    case AnnoPratica:
        return QString::number(r.Anno);
    case Progressivo:
        return QString::number(r.ProgressivoPratica);
    case Movimenti:
        return QString::number(r.Movimenti);
    case Creditore:
        return r.Creditore;
    case Debitore:
        return r.Debitore;
    case Causale:
        return r.Causale;
    }
    return {};
}

QVariant ModelloPratiche::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return {};
    return section >= 0 && section < 8 ? intestazione(campo(section)) : QVariant();
}

namespace {

void larghezze(QTableView &griglia, const ModelloPratiche &m)
{
    const int w = griglia.viewport()->width();
    if (w <= 0)
        return;
    // Fractions are cut to whole pixels and the description takes the remainder: a width of 1000
    // gives 151, 74, 239 and 239, leaving 297. At 100 the remainder is 32, so the minimum of 60
    // applies and the columns overrun the view.
    const int numero = int(w * 0.151885), mov = int(w * 0.074508), parte = int(w * 0.23928);
    griglia.setColumnWidth(m.colonna(ModelloPratiche::NumeroMostrato), numero);
    griglia.setColumnWidth(m.colonna(ModelloPratiche::Movimenti), mov);
    griglia.setColumnWidth(m.colonna(ModelloPratiche::Creditore), parte);
    griglia.setColumnWidth(m.colonna(ModelloPratiche::Debitore), parte);
    griglia.setColumnWidth(m.colonna(ModelloPratiche::Causale), std::max(w - numero - mov - 2 * parte, 60));
}

// A child of the grid, so it is destroyed with it. The model is held by reference and must live as
// long as the grid can be resized.
class Adattatore : public QObject
{
public:
    Adattatore(QTableView &griglia, const ModelloPratiche &m) : QObject(&griglia), m_griglia(griglia), m_modello(m) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Resize)
            larghezze(m_griglia, m_modello);
        return false;
    }

private:
    QTableView &m_griglia;
    const ModelloPratiche &m_modello;
};

} // namespace

void AdattaColonne(QTableView &griglia, const ModelloPratiche &m)
{
    // The grid must already have its model, or there are no columns to hide. Call this once for a
    // grid: each call installs one more filter.
    for (int c = 0; c < m.columnCount(); ++c)
        griglia.setColumnHidden(c, m.nascosta(c));
    griglia.viewport()->installEventFilter(new Adattatore(griglia, m));
    larghezze(griglia, m);
}

QTableView *NuovaGrigliaPratiche(QWidget *parent, ModelloPratiche *modello)
{
    auto *griglia = new QTableView(parent);
    griglia->setObjectName(QStringLiteral("grdRisultato"));
    // The view does not take ownership of the model; the caller keeps it alive.
    griglia->setModel(modello);
    griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    griglia->setSelectionMode(QAbstractItemView::ExtendedSelection);
    griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    griglia->setAlternatingRowColors(true);
    griglia->setWordWrap(false);
    griglia->verticalHeader()->setVisible(false);
    griglia->verticalHeader()->setDefaultSectionSize(griglia->fontMetrics().height() + 6);
    return griglia;
}

std::optional<PraticheScelte> PraticheDaCancellare(QWidget *finestra, QTableView &griglia, const ModelloPratiche &modello,
                                                   const QString &strMsgNessuna, bool bDallAlto)
{
    if (modello.rowCount() == 0)
        return std::nullopt;
    PraticheScelte scelte;
    for (const QModelIndex &i : griglia.selectionModel()->selectedRows())
        scelte.righe << i.row();
    if (scelte.righe.isEmpty()) {
        MsgAttenzione(strMsgNessuna);
        griglia.setFocus();
        return std::nullopt;
    }
    if (!MsgDomandaSiNo(DomandaCancellazione(scelte.righe.size()), false, finestra))
        return std::nullopt;
    // Sorted before the records are collected, so that entry n of righe and entry n of pratiche
    // are the same case.
    if (bDallAlto)
        std::sort(scelte.righe.begin(), scelte.righe.end());
    for (int r : scelte.righe)
        scelte.pratiche << modello.riga(r);
    return scelte;
}

} // namespace archive_lists
