/*
 * Shows the rates of one kind in one of two stacked grids, chosen by m_tipo.bRendimento. Each grid
 * has its own model, and loading, counting, removing and reading the last date go to the model of
 * the grid in front. Changing the kind with impostaTipo only switches grids, so carica must follow
 * to fetch the rows of the new kind.
 */
#include "rate_tables/ui/GrigliaTassi.h"

#include <QHeaderView>
#include <QStackedLayout>
#include <QTableView>

namespace rate_tables {

namespace {

QTableView *nuovaGriglia(QWidget *parent, const QString &nome, QAbstractItemModel *modello, int colonnaChiave)
{
    auto *v = new QTableView(parent);
    v->setObjectName(nome);
    v->setModel(modello);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setAlternatingRowColors(false);
    v->verticalHeader()->setDefaultSectionSize(v->fontMetrics().height() + 6);
    v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    v->verticalHeader()->hide();
    v->horizontalHeader()->setHighlightSections(false);
    // Hiding works only after setModel, since the header has no columns before it. The key stays
    // in the model for the code that needs it.
    v->setColumnHidden(colonnaChiave, true);
    v->setWordWrap(false);
    return v;
}

} // namespace

GrigliaTassi::GrigliaTassi(TipoTasso tipo, QColor coloreUtente, QWidget *parent)
    : QWidget(parent), m_tipo(std::move(tipo)), m_tassi(new ModelloTassi(coloreUtente, this)),
      m_rendimenti(new ModelloRendimenti(coloreUtente, this))
{
    m_grdTassi = nuovaGriglia(this, QStringLiteral("grdTassi"), m_tassi, ModelloTassi::ColChiave);
    m_grdTassi_Rend = nuovaGriglia(this, QStringLiteral("grdTassi_Rend"), m_rendimenti, ModelloRendimenti::ColChiave);
    m_pila = new QStackedLayout(this);
    m_pila->setContentsMargins(0, 0, 0, 0);
    m_pila->addWidget(m_grdTassi);
    m_pila->addWidget(m_grdTassi_Rend);
    // griglia() reads m_tipo, which the initializer list has already filled.
    m_pila->setCurrentWidget(griglia());
    for (QTableView *v : {m_grdTassi, m_grdTassi_Rend}) {
        connect(v, &QTableView::clicked, this, &GrigliaTassi::cliccata);
        connect(v, &QTableView::doubleClicked, this, &GrigliaTassi::doppioClic);
        // Keyboard moves change the selection without a click, and a click on the selected row
        // changes no selection, so both signals are needed; one click on another row can therefore
        // reach cliccata twice. The selection model belongs to the model set in nuovaGriglia: a
        // later setModel would replace it and lose this connection.
        connect(v->selectionModel(), &QItemSelectionModel::selectionChanged, this, &GrigliaTassi::cliccata);
    }
}

void GrigliaTassi::impostaTipo(TipoTasso tipo)
{
    m_tipo = std::move(tipo);
    m_pila->setCurrentWidget(griglia());
    // Widths are set just for the grid in front, so the one now shown needs them computed for the
    // current size.
    larghezzeColonne();
}

QTableView *GrigliaTassi::griglia() const { return m_tipo.bRendimento ? m_grdTassi_Rend : m_grdTassi; }

void GrigliaTassi::carica(const db::Database &archivio)
{
    // The other model is left untouched and keeps the rows of its last load.
    if (m_tipo.bRendimento)
        m_rendimenti->imposta(CaricaRendimenti(archivio, m_tipo));
    else
        m_tassi->imposta(CaricaTassi(archivio, m_tipo));
    griglia()->scrollToBottom();
}

int GrigliaTassi::righe() const { return m_tipo.bRendimento ? m_rendimenti->rowCount() : m_tassi->rowCount(); }

std::optional<int> GrigliaTassi::rigaSelezionata() const
{
    // No sorting proxy lies between view and model, so this row number can be passed straight to
    // rimuovi or used on the model's rows.
    const QModelIndexList sel = griglia()->selectionModel()->selectedRows();
    if (sel.isEmpty())
        return std::nullopt;
    return sel.first().row();
}

// Takes the last row without comparing dates, so it relies on the loaded rows being in date order;
// an empty list gives nothing.
std::optional<QDate> GrigliaTassi::ultimaData() const
{
    if (m_tipo.bRendimento)
        return m_rendimenti->righe().isEmpty() ? std::nullopt : std::optional<QDate>(m_rendimenti->righe().last().Data);
    return m_tassi->righe().isEmpty() ? std::nullopt : std::optional<QDate>(m_tassi->righe().last().Data);
}

// Expects a valid row of the list in front. No archive is passed here, so the stored record is the
// caller's concern.
void GrigliaTassi::rimuovi(int riga)
{
    if (m_tipo.bRendimento)
        m_rendimenti->rimuovi(riga);
    else
        m_tassi->rimuovi(riga);
}

void GrigliaTassi::larghezzeColonne()
{
    // Shares of the grid's width; the last shown column takes the rest.
    const int w = griglia()->viewport()->width();
    // Before the first layout there may be no width to share; showEvent computes the columns
    // again.
    if (w <= 0)
        return;
    if (m_tipo.bRendimento) {
        QTableView *v = m_grdTassi_Rend;
        v->setColumnWidth(ModelloRendimenti::ColData, int(w * 0.208));
        v->setColumnWidth(ModelloRendimenti::ColLordo, int(w * 0.251));
        v->setColumnWidth(ModelloRendimenti::ColImposta, int(w * 0.251));
        v->horizontalHeader()->setStretchLastSection(true);
    } else {
        QTableView *v = m_grdTassi;
        // For a width of 400 the date gets int(83.6) = 83 and the rate int(65.2) = 65, leaving 252
        // for what follows.
        v->setColumnWidth(ModelloTassi::ColData, int(w * 0.209));
        v->setColumnWidth(ModelloTassi::ColTasso, int(w * 0.163));
        v->horizontalHeader()->setStretchLastSection(true);
    }
}

void GrigliaTassi::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    larghezzeColonne();
}

void GrigliaTassi::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    larghezzeColonne();
    // A scroll made by carica before the grid had its final size may not have reached the end, so
    // it is repeated on showing.
    griglia()->scrollToBottom();
}

} // namespace rate_tables
