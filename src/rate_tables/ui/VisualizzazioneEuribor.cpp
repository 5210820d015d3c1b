/*
 * Shows one year of Euribor fixings in two grids, one per day basis, without editing. Choosing a
 * year reloads both models, whichever tab is in front, while the note and the print follow the
 * front tab alone. Index 0 stands for 360 days and 1 for 365 in the tabs, grids and models alike,
 * and that shared numbering must hold. The constructor relies on its order of connections: the
 * year handler is attached before the opening year is selected, the tab handler after the opening
 * tab.
 */
#include "rate_tables/ui/VisualizzazioneEuribor.h"

#include "foundation/ui/TastiFunzione.h"
#include "rate_tables/ui/Comune.h"
#include "rate_tables/ui/ModelliViste.h"
#include "rate_tables/ui/VisteComuni.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace rate_tables {

VisualizzazioneEuribor::VisualizzazioneEuribor(StatoGlobale &g, int intTab, QWidget *parent, const QDate &oggi)
    : QDialog(parent), m_g(g)
{
    PreparaFinestra(*this, QStringLiteral("VisualizzazioneEuribor"), [this] { reject(); }, true, false);
    setWindowTitle(QStringLiteral("Visualizzazione Tasso Euribor"));

    m_cboAnno = new QComboBox(this);
    m_cboAnno->setObjectName(QStringLiteral("cboAnno"));
    QFont f = m_cboAnno->font();
    f.setBold(true);
    m_cboAnno->setFont(f);
    // The year is stored as item data as well as text: intAnno reads it back from there and
    // findData searches it.
    for (int a : AnniEuribor(oggi))
        m_cboAnno->addItem(QString::number(a), a);
    auto *lblAnno = new QLabel(QStringLiteral("&Anno"), this);
    lblAnno->setBuddy(m_cboAnno);

    m_schede = new QTabWidget(this);
    m_schede->setObjectName(QStringLiteral("SftTabs1"));
    const char *nomi[] = {"grdEuribor360", "grdEuribor365"};
    const char *schede[] = {"Tasso a 360 giorni", "Tasso a 365 giorni"};
    for (int i = 0; i < 2; ++i) {
        m_modello[i] = new ModelloEuribor(this);
        auto *v = new QTableView(m_schede);
        v->setObjectName(QString::fromLatin1(nomi[i]));
        v->setModel(m_modello[i]);
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        v->setSelectionMode(QAbstractItemView::SingleSelection);
        // Sixteen columns in 8-point type, each as wide as its header and figures.
        QFont piccolo = v->font();
        piccolo.setPointSizeF(8);
        v->setFont(piccolo);
        v->horizontalHeader()->setFont(piccolo);
        v->setWordWrap(false);
        v->verticalHeader()->hide();
        // The row height is measured after the smaller font is set, so the rows shrink with it.
        v->verticalHeader()->setDefaultSectionSize(v->fontMetrics().height() + 6);
        v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        // This must follow setModel, because the column fitter connects to the model it finds on
        // the view.
        AdattaColonne(v);
        m_grd[i] = v;
        m_schede->addTab(v, QString::fromUtf8(schede[i]));
    }

    m_cmdMenu[0] = PulsanteVista(QStringLiteral("&Visualizza/Stampa"), 0, this);
    m_cmdMenu[1] = PulsanteVista(QStringLiteral("C&hiudi"), 1, this);
    connect(m_cmdMenu[0], &QPushButton::clicked, this, &VisualizzazioneEuribor::VisualizzaStampa);
    connect(m_cmdMenu[1], &QPushButton::clicked, this, &QDialog::reject);

    auto *alto = new QHBoxLayout;
    alto->addWidget(lblAnno);
    alto->addWidget(m_cboAnno);
    alto->addStretch(1);
    auto *pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(m_cmdMenu[0]);
    pulsanti->addWidget(m_cmdMenu[1]);
    pulsanti->addStretch(1);
    // The note label has to exist before the year handler is connected, since each load ends by
    // writing to it.
    m_lblNota = new QLabel(this);
    m_lblNota->setObjectName(QStringLiteral("lblNota"));
    m_lblNota->setWordWrap(true);
    m_lblNota->hide();
    auto *l = new QVBoxLayout(this);
    l->addLayout(alto);
    l->addWidget(m_lblNota);
    l->addWidget(m_schede, 1);
    l->addLayout(pulsanti);

    // Selecting the opening year further down changes the index, and through this connection that
    // fills the grids.
    connect(m_cboAnno, &QComboBox::currentIndexChanged, this, &VisualizzazioneEuribor::CaricaEuribor);
    // A year picked from the open list hands the focus to the grid in front; one stepped to with
    // the arrow keys leaves it in the list, for the next step.
    m_cboAnno->view()->installEventFilter(this);
    m_cboAnno->installEventFilter(this);
    // Unlike currentIndexChanged, activated comes only from the user, so selecting a year in code
    // never moves the focus. The flag is cleared after each choice and set again when the list
    // next opens.
    connect(m_cboAnno, &QComboBox::activated, this, [this] {
        if (m_dallElenco && isVisible())
            m_grd[m_schede->currentIndex()]->setFocus();
        m_dallElenco = false;
    });
    // It opens on the newest year with fixings of the tab shown first, not on an empty grid.
    int anno = oggi.year();
    // If the search fails, anno keeps the current year it was given above.
    Esegui([&] { anno = AnnoInizialeEuribor(g.dbArchivio, intTab == 1 ? BaseEuribor::Giorni365 : BaseEuribor::Giorni360, oggi); });
    m_cboAnno->setCurrentIndex(m_cboAnno->findData(anno));
    m_schede->setCurrentIndex(intTab == 1 ? 1 : 0);
    // Recorded before cambiaScheda is connected, so the first switch by the user knows which grid
    // it leaves.
    m_schedaPrecedente = m_schede->currentIndex();
    connect(m_schede, &QTabWidget::currentChanged, this, &VisualizzazioneEuribor::cambiaScheda);
    aggiornaNota(); // the years were loaded before the tab shown first was chosen
}

int VisualizzazioneEuribor::intAnno() const { return m_cboAnno->currentIndex() < 0 ? 0 : m_cboAnno->currentData().toInt(); }

BaseEuribor VisualizzazioneEuribor::base() const
{
    return m_schede->currentIndex() == 1 ? BaseEuribor::Giorni365 : BaseEuribor::Giorni360;
}

// Reloads both grids for the selected year, keeping each one's active column but going back to its
// first row. With no year selected it leaves everything as it is.
void VisualizzazioneEuribor::CaricaEuribor()
{
    const int anno = intAnno();
    if (anno == 0)
        return;
    CursoreClessidra();
    int colonne[2];
    // The columns are read before the new rows replace the old ones. A grid without a current cell
    // reports column -1, which becomes 0.
    for (int i = 0; i < 2; ++i)
        colonne[i] = std::max(m_grd[i]->currentIndex().column(), 0);
    // The list is declared inside the loop, so a failed read on one basis cannot pass on the rows
    // of the other. The qualified name calls the free loading function, not this method.
    for (BaseEuribor b : {BaseEuribor::Giorni360, BaseEuribor::Giorni365}) {
        QList<FixingEuribor> righe;
        // A table that cannot be read shows no row, never another year's.
        Esegui([&] { righe = rate_tables::CaricaEuribor(m_g.dbArchivio, b, anno); });
        modello(b)->imposta(std::move(righe));
    }
    // Another year opens at its first fixing, not where the last one was scrolled to.
    for (int i = 0; i < 2; ++i) {
        QTableView *v = m_grd[i];
        if (v->model()->rowCount() > 0)
            v->setCurrentIndex(v->model()->index(0, colonne[i]));
        v->scrollToTop();
    }
    aggiornaNota();
    CursoreNormale();
}

void VisualizzazioneEuribor::aggiornaNota()
{
    QString nota;
    // A failed read leaves the text empty, and an empty note hides the label.
    Esegui([&] { nota = NotaTenoriEuribor(m_g.dbArchivio, base(), intAnno()); });
    m_lblNota->setText(nota);
    m_lblNota->setVisible(!nota.isEmpty());
}

// Carries the active cell over to the grid that comes to the front, so the same position can be
// compared on both bases.
void VisualizzazioneEuribor::cambiaScheda(int indice)
{
    aggiornaNota();
    const int precedente = m_schedaPrecedente;
    // Updated before the early return, so switches made while the window is hidden are followed
    // too.
    m_schedaPrecedente = indice;
    if (!isVisible() || indice < 0 || indice > 1 || precedente == indice)
        return;
    const QModelIndex attiva = m_grd[precedente]->currentIndex();
    QTableView *v = m_grd[indice];
    if (attiva.isValid() && v->model()->rowCount() > 0) {
        // The grids may differ in length: leaving row 250 for a grid of 240 rows lands on row 239,
        // in the same column.
        const QModelIndex i = v->model()->index(std::min(attiva.row(), v->model()->rowCount() - 1), attiva.column());
        v->setCurrentIndex(i);
        v->scrollTo(i);
    }
    v->setFocus();
}

void VisualizzazioneEuribor::VisualizzaStampa()
{
    // The rows come from the model rather than from a new read, so the print matches the grid on
    // screen.
    StampaEuribor(this, intAnno(), modello(base())->righe());
}

// Tells how a year is being chosen: showing the drop-down list sets m_dallElenco, a key pressed on
// the closed combo clears it. The events are only watched and go on to the base class.
bool VisualizzazioneEuribor::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_cboAnno->view() && e->type() == QEvent::Show)
        m_dallElenco = true;
    else if (o == m_cboAnno && e->type() == QEvent::KeyPress)
        m_dallElenco = false;
    return QDialog::eventFilter(o, e);
}

void VisualizzazioneEuribor::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Placement happens on the first show alone; a later one keeps the size and position the user
    // left.
    if (m_aperta)
        return;
    m_aperta = true;
    PosizionaVista(*this, 0.9, 0.9, CentraturaVista::Esatta);
}

// Closing by button or by Esc passes through reject and ends here. The placement is saved under
// the object name, the key it is looked up by, while the window is still open.
void VisualizzazioneEuribor::done(int r)
{
    SalvaPosizioneTabella(*this, objectName());
    QDialog::done(r);
}

} // namespace rate_tables
