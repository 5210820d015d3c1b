/*
 * Shows one rate table read-only and passes its rows to the print. The constructor resolves the
 * kind, builds the grid for it and loads it once, so the print works on the rows already in the
 * grid without reading the archive again. Placement waits for the first showing, and done() saves
 * it at each close.
 */
#include "rate_tables/ui/VisTassiModale.h"

#include "foundation/ui/PosizioneWidget.h"
#include "foundation/ui/TastiFunzione.h"
#include "rate_tables/ui/Comune.h"
#include "rate_tables/ui/GrigliaTassi.h"
#include "rate_tables/ui/Stampe.h"
#include "rate_tables/ui/VisteComuni.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace rate_tables {

// The kind is resolved in the initializer list, so a kind that throws stops the construction
// before any control is made.
VisTassiModale::VisTassiModale(StatoGlobale &g, int intElemento, QWidget *parent)
    : QDialog(parent), m_g(g), m_tipo(TipoDelTasso(g, intElemento))
{
    PreparaFinestra(*this, QStringLiteral("VisTassiModale"), [this] { reject(); });
    setWindowTitle(QStringLiteral("Visualizzazione ") + m_tipo.strNome);
    m_griglia = new GrigliaTassi(m_tipo, QColor::fromRgb(ColoreRgb(g.lngColoreRigheUtente)), this);
    m_stato = RigaStato(this);
    m_cmdMenu[0] = PulsanteVista(QStringLiteral("&Visualizza/Stampa"), 0, this);
    m_cmdMenu[1] = PulsanteVista(QStringLiteral("C&hiudi"), 1, this);
    SuggerimentoPulsante(m_cmdMenu[0], m_stato, QStringLiteral("Stampa"));
    SuggerimentoPulsante(m_cmdMenu[1], m_stato, QStringLiteral("Chiude la finestra corrente"));

    auto *colonna = new QVBoxLayout;
    colonna->addWidget(m_cmdMenu[0]);
    colonna->addWidget(m_cmdMenu[1]);
    colonna->addStretch(1);
    auto *corpo = new QHBoxLayout;
    corpo->addWidget(m_griglia, 1);
    corpo->addLayout(colonna);
    auto *l = new QVBoxLayout(this);
    l->addLayout(corpo, 1);
    l->addWidget(m_stato);

    connect(m_cmdMenu[0], &QPushButton::clicked, this, &VisTassiModale::VisualizzaStampa);
    connect(m_cmdMenu[1], &QPushButton::clicked, this, &QDialog::reject);

    CursoreClessidra();
    Esegui([this] { m_griglia->carica(m_g.dbArchivio); });
    CursoreNormale();
    // Must follow the loading, since the row count decides whether there is anything to print.
    m_cmdMenu[0]->setEnabled(m_griglia->righe() > 0);
}

// Rates and yields sit in two models, and both are handed over together with the kind. The note
// argument keeps its default, so the Word document goes without the legal note.
void VisTassiModale::VisualizzaStampa()
{
    StampaTassi(this, m_tipo, m_griglia->modelloTassi()->righe(), m_griglia->modelloRendimenti()->righe());
}

// The m_aperta flag limits focus and placement to the first showing, so a window shown again stays
// where the user left it.
void VisTassiModale::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m_aperta)
        return;
    m_aperta = true;
    m_griglia->griglia()->setFocus();
    PosizionaVista(*this, 0.675, 0.6, CentraturaVista::SopraIlCentro);
}

// Both buttons' paths and Esc close through here, so this is the one place that saves the
// position.
void VisTassiModale::done(int r)
{
    SalvaPosizioneTabella(*this, objectName());
    QDialog::done(r);
}

} // namespace rate_tables
