/*
 * Shows the usury rows in one table view, taking data in from the database and sending clicks out
 * as signals. carica() reads the rows and imposta() puts them in the model and scrolls to the end.
 * The row numbers that rigaSelezionata() returns and rimuovi() takes are positions in the model's
 * own list, with no sorting layer between, so a reload or a removal can make an old number point
 * elsewhere. Column positions shift with the threshold column, so they are asked of the model.
 */
#include "rate_tables/ui/GrigliaUsura.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace rate_tables {

GrigliaUsura::GrigliaUsura(bool bSoglia, QColor coloreUtente, const QString &strSimboloEuro, QWidget *parent)
    : QWidget(parent), m_modello(new ModelloUsura(bSoglia, coloreUtente, strSimboloEuro, this))
{
    m_grdUsura = new QTableView(this);
    m_grdUsura->setObjectName(QStringLiteral("grdUsura"));
    m_grdUsura->setModel(m_modello);
    m_grdUsura->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grdUsura->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grdUsura->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grdUsura->setWordWrap(false);
    m_grdUsura->setTextElideMode(Qt::ElideRight);
    m_grdUsura->verticalHeader()->setDefaultSectionSize(m_grdUsura->fontMetrics().height() + 6);
    m_grdUsura->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grdUsura->verticalHeader()->hide();
    m_grdUsura->horizontalHeader()->setHighlightSections(false);
    // Hidden columns stay in the model, and the model decides which they are, since the same
    // position holds another column once the threshold is present.
    for (int c = 0; c < m_modello->columnCount(); ++c)
        m_grdUsura->setColumnHidden(c, m_modello->nascosta(c));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_grdUsura);
    connect(m_grdUsura, &QTableView::clicked, this, &GrigliaUsura::cliccata);
    connect(m_grdUsura, &QTableView::doubleClicked, this, &GrigliaUsura::doppioClic);
    // This must come after setModel(), which gives the view a new selection model. The selection
    // signal covers moves by keyboard; clicked covers a click on the row already selected, which
    // changes no selection.
    connect(m_grdUsura->selectionModel(), &QItemSelectionModel::selectionChanged, this, &GrigliaUsura::cliccata);
}

// The read finishes before imposta() is entered, so an exception leaves the model untouched.
void GrigliaUsura::carica(const db::Database &archivio) { imposta(CaricaTassiUsura(archivio)); }

void GrigliaUsura::imposta(QList<RigaUsura> righe)
{
    m_modello->imposta(std::move(righe));
    m_grdUsura->scrollToBottom();
}

int GrigliaUsura::righe() const { return m_modello->rowCount(); }

std::optional<int> GrigliaUsura::rigaSelezionata() const
{
    const QModelIndexList sel = m_grdUsura->selectionModel()->selectedRows();
    if (sel.isEmpty())
        return std::nullopt;
    return sel.first().row();
}

// Empty only when the list has no rows; the row is returned as a copy, so it outlives a later
// reload.
std::optional<RigaUsura> GrigliaUsura::rigaDiRiferimento() const
{
    if (const auto r = rigaSelezionata())
        return m_modello->righe().at(*r);
    if (m_modello->righe().isEmpty())
        return std::nullopt;
    return m_modello->righe().last();
}

void GrigliaUsura::rimuovi(int riga) { m_modello->rimuovi(riga); }

void GrigliaUsura::larghezzeColonne()
{
    const int w = m_grdUsura->viewport()->width();
    if (w <= 0)
        return;
    const bool soglia = m_modello->conSoglia();
    // Columns are named by their place in the full list; colonna() gives -1 for the threshold when
    // it is absent, and that width is skipped. Widths are cut to whole pixels.
    const auto larghezza = [&](ModelloUsura::Colonna c, double quota) {
        const int col = m_modello->colonna(c);
        if (col >= 0)
            m_grdUsura->setColumnWidth(col, int(w * quota));
    };
    // Shares of the grid's width: dates, category, band, then the rates share what is left.
    larghezza(ModelloUsura::ColDal, soglia ? 0.0875 : 0.1034);
    larghezza(ModelloUsura::ColAl, soglia ? 0.0875 : 0.1034);
    larghezza(ModelloUsura::ColCategoria, soglia ? 0.3695 : 0.4167);
    larghezza(ModelloUsura::ColScaglione, soglia ? 0.2480 : 0.2731);
    larghezza(ModelloUsura::ColTasso, soglia ? 0.0809 : 0.0800);
    larghezza(ModelloUsura::ColSoglia, 0.0809);
    // The last visible column takes the remainder: without the threshold, a width of 1000 gives
    // 103, 103, 416 and 273, leaving 105 for the average.
    m_grdUsura->horizontalHeader()->setStretchLastSection(true);
}

void GrigliaUsura::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    larghezzeColonne();
}

void GrigliaUsura::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    larghezzeColonne();
    // Scrolling done while the grid was hidden used a size that may since have changed, so it is
    // repeated here; each show returns to the end.
    m_grdUsura->scrollToBottom();
}

} // namespace rate_tables
