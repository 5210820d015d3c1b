/*
 * Shows the yearly values of one ISTAT index series above its linking coefficients, either with a
 * tab per series or for a single series fixed at construction. Both constructors set the object
 * name, call costruisci and then load; a null m_schede marks the single-series form from then on.
 * The series in m_serie drives the loading, the title and the print, so it changes before a reload
 * and never without one. Rows reach the grids only through CaricaIndici.
 */
#include "rate_tables/ui/VisualizzazioneIndici.h"

#include "foundation/Errore.h"
#include "foundation/ui/TastiFunzione.h"
#include "main_window/ui/MDIMain.h"
#include "rate_tables/VisteTabelle.h"
#include "rate_tables/ui/Comune.h"
#include "rate_tables/ui/IntestazioneGruppi.h"
#include "rate_tables/ui/ModelliViste.h"
#include "rate_tables/ui/VisteComuni.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

namespace rate_tables {

namespace {

QTableView *griglia(const QString &nome, QAbstractItemModel *modello, QWidget *parent)
{
    auto *v = new QTableView(parent);
    v->setObjectName(nome);
    v->setModel(modello);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setWordWrap(false);
    v->verticalHeader()->hide();
    v->verticalHeader()->setDefaultSectionSize(v->fontMetrics().height() + 6);
    v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Every column takes an equal share of the width, so these grids do without AdattaColonne.
    v->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return v;
}

// Turns an unknown table name into an exception. It runs in the constructor's initializer list, so
// the failure comes before any child widget is made or any row is read.
SerieIndici serieDellaTabella(const StatoGlobale &g, const QString &strTabella)
{
    const std::optional<SerieIndici> s = SerieDellaTabella(g, strTabella);
    if (!s)
        throw Errore(QStringLiteral("Serie di indici ISTAT non prevista: \"%1\"").arg(strTabella));
    return *s;
}

} // namespace

VisualizzazioneIndici::VisualizzazioneIndici(StatoGlobale &g, QWidget *parent)
    : QDialog(parent), m_g(g), m_serie(SerieDelTipo(g, 0))
{
    setObjectName(QStringLiteral("VisualizzazioneIndici"));
    // The tab bar is made before costruisci, which adds it to the layout only if it exists.
    m_schede = new QTabBar(this);
    m_schede->setObjectName(QStringLiteral("SftTabs1"));
    m_schede->setExpanding(false);
    m_schede->setElideMode(Qt::ElideNone);
    m_schede->setUsesScrollButtons(true);
    // A tab's position is also the series type that cambiaScheda passes to SerieDelTipo, so the
    // tabs must stay in that order.
    for (int i = 0; i < kSerieVisualizzate; ++i)
        m_schede->addTab(DidascaliaSchedaIndici(i));
    costruisci();
    setWindowTitle(QStringLiteral("Visualizzazione Indici"));
    // Adding the first tab already emits currentChanged. Connecting only now avoids a load before
    // the grids exist, which is why the first load is called explicitly.
    connect(m_schede, &QTabBar::currentChanged, this, &VisualizzazioneIndici::cambiaScheda);
    CaricaIndici();
}

VisualizzazioneIndici::VisualizzazioneIndici(StatoGlobale &g, const QString &strTabella, QWidget *parent)
    : QDialog(parent), m_g(g), m_serie(serieDellaTabella(g, strTabella))
{
    // A name of its own keeps this form's stored placement apart from that of the tabbed one.
    setObjectName(QStringLiteral("VisualizzaIndiciModale"));
    costruisci();
    setWindowTitle(DidascaliaVistaIndice(m_serie));
    CaricaIndici();
}

void VisualizzazioneIndici::costruisci()
{
    PreparaFinestra(*this, objectName(), [this] { reject(); });
    m_indici = new ModelloIndici(this);
    m_coefficienti = new ModelloCoefficienti(this);
    m_grdIndici = griglia(QStringLiteral("grdIndici"), m_indici, this);
    m_grdCoefficienti = griglia(QStringLiteral("grdCoefficienti"), m_coefficienti, this);
    // Each group gives its caption with its first and last column: the top one spans columns 0 to
    // 4, the second row pairs 0 with 1 and 2 with 3. Column 4 has no group in that second row.
    m_grdCoefficienti->setHorizontalHeader(new IntestazioneGruppi(
        {{{QStringLiteral("Coefficienti correttivi di raccordo"), 0, 4}},
         {{QStringLiteral("Data iniziale compresa tra"), 0, 1}, {QStringLiteral("Data finale compresa tra"), 2, 3}}},
        m_grdCoefficienti));
    // The new header replaces the one set up by griglia, so the stretch mode has to be set again.
    m_grdCoefficienti->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    m_cmdMenu[0] = PulsanteVista(QStringLiteral("&Visualizza/Stampa"), 0, this);
    m_cmdMenu[1] = PulsanteVista(QStringLiteral("C&hiudi"), 1, this);
    connect(m_cmdMenu[0], &QPushButton::clicked, this, &VisualizzazioneIndici::VisualizzaStampa);
    connect(m_cmdMenu[1], &QPushButton::clicked, this, &QDialog::reject);

    auto *basso = new QHBoxLayout;
    basso->addWidget(m_grdCoefficienti, 3);
    basso->addStretch(1);
    basso->addWidget(m_cmdMenu[0], 0, Qt::AlignBottom);
    basso->addWidget(m_cmdMenu[1], 0, Qt::AlignBottom);
    auto *l = new QVBoxLayout(this);
    if (m_schede)
        l->addWidget(m_schede);
    l->addWidget(m_grdIndici, 3);
    l->addLayout(basso, 2);
}

void VisualizzazioneIndici::cambiaScheda(int indice)
{
    // The lookup fills a local first: if it fails, m_serie still describes the rows on show.
    SerieIndici s;
    if (!Esegui([&] { s = SerieDelTipo(m_g, indice); }))
        return;
    m_serie = s;
    CaricaIndici();
}

void VisualizzazioneIndici::CaricaIndici()
{
    CursoreClessidra();
    QList<AnnoIndici> anni;
    QList<CoefficienteRaccordo> coefficienti;
    // Both reads share one outcome: if the coefficients fail after the years were read, the years
    // are dropped too.
    const bool ok = Esegui([&] {
        anni = CaricaAnniIndici(m_g.dbArchivio, m_serie);
        coefficienti = CaricaCoefficienti(m_g.dbArchivio, m_serie);
    });
    // Never the rows of another series under this one's title.
    if (!ok) {
        anni.clear();
        coefficienti.clear();
    }
    m_indici->imposta(std::move(anni));
    m_coefficienti->imposta(std::move(coefficienti));
    // With 70 years the first visible row is 70 - 15 - 1 = 54; with 10 the result is -6, which
    // shows the list from the top.
    MostraDallaRiga(m_grdIndici, m_indici->rowCount() - kAnniSopraUltimo - 1);
    m_grdCoefficienti->scrollToTop();
    CursoreNormale();
}

void VisualizzazioneIndici::VisualizzaStampa()
{
    StampaIndici(this, m_serie.strTitolo, m_indici->anni(), m_coefficienti->coefficienti());
}

void VisualizzazioneIndici::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m_aperta)
        return;
    m_aperta = true;
    // Only the tabbed form replaces the function-key text, and done puts it back under the same
    // condition.
    if (m_schede) {
        ImpostaTestoTasti(TestoTastiTabelle());
        PosizionaVista(*this, 0.98, 0.93, CentraturaVista::Esatta);
    } else {
        PosizionaVista(*this, 0.775, 0.8, CentraturaVista::SopraIlCentro);
    }
    m_grdIndici->setFocus();
    // The load scrolled the grid before the window had its final size, so the position is set
    // again here.
    MostraDallaRiga(m_grdIndici, m_indici->rowCount() - kAnniSopraUltimo - 1);
}

void VisualizzazioneIndici::done(int r)
{
    if (m_schede)
        ImpostaTestoTasti(MDIMain::TestoTasti());
    // Saved before the base class closes the dialog, under the name that PosizionaVista looks up.
    SalvaPosizioneTabella(*this, objectName());
    QDialog::done(r);
}

} // namespace rate_tables
