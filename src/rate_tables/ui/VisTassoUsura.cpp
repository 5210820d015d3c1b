/*
 * Shows the usury averages with a status line that follows the row in use, and keeps track of the
 * one open view. The constructor loads the grid, writes the first status text and registers the
 * view; a click on the grid then refreshes the text. While the view is open it replaces the
 * program's function key text, and done() puts that back, saves the position and withdraws the
 * registration.
 */
#include "rate_tables/ui/VisTassoUsura.h"

#include "foundation/ui/PosizioneWidget.h"
#include "foundation/ui/TastiFunzione.h"
#include "main_window/ui/MDIMain.h"
#include "rate_tables/TassiUsura.h"
#include "rate_tables/ui/Comune.h"
#include "rate_tables/ui/GrigliaUsura.h"
#include "rate_tables/ui/Stampe.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace rate_tables {

namespace {
// A QPointer turns null by itself when the dialog is destroyed, so Aperta() cannot return a
// dangling pointer even if done() never ran.
QPointer<VisTassoUsura> g_aperta;
}

VisTassoUsura *VisTassoUsura::Aperta() { return g_aperta.data(); }

VisTassoUsura::VisTassoUsura(StatoGlobale &g, QWidget *parent) : QDialog(parent), m_g(g)
{
    PreparaFinestra(*this, QStringLiteral("VisTassoUsura"), [this] { reject(); });
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    setWindowTitle(QStringLiteral("Visualizzazione Tasso di usura"));
    m_griglia = new GrigliaUsura(true, QColor::fromRgb(ColoreRgb(g.lngColoreRigheUtente)), g.strSimboloEuro, this);
    m_cmdMenu[0] = new QPushButton(QStringLiteral("&Visualizza/Stampa"), this);
    m_cmdMenu[1] = new QPushButton(QStringLiteral("C&hiudi"), this);
    auto *pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    for (int i = 0; i < 2; ++i) {
        m_cmdMenu[i]->setObjectName(QStringLiteral("cmdMenu%1").arg(i));
        m_cmdMenu[i]->setAutoDefault(false);
        // The minimum is one and a half times the natural size, in whole pixels: a hint 75 wide
        // gives 112.
        m_cmdMenu[i]->setMinimumSize(m_cmdMenu[i]->sizeHint().width() * 3 / 2, m_cmdMenu[i]->sizeHint().height() * 3 / 2);
        pulsanti->addWidget(m_cmdMenu[i]);
    }
    pulsanti->addStretch(1);
    m_stato = new QLabel(this);
    m_stato->setObjectName(QStringLiteral("StatusBar"));
    m_stato->setFrameShape(QFrame::StyledPanel);
    m_stato->setFrameShadow(QFrame::Sunken);
    m_stato->setMinimumHeight(m_stato->fontMetrics().height() + 6);
    auto *l = new QVBoxLayout(this);
    l->addWidget(m_griglia, 1);
    l->addLayout(pulsanti);
    l->addWidget(m_stato);

    connect(m_cmdMenu[0], &QPushButton::clicked, this, &VisTassoUsura::VisualizzaStampa);
    connect(m_cmdMenu[1], &QPushButton::clicked, this, &QDialog::reject);
    connect(m_griglia, &GrigliaUsura::cliccata, this, &VisTassoUsura::aggiornaRiga);

    CursoreClessidra();
    Esegui([this] { m_griglia->carica(m_g.dbArchivio); });
    CursoreNormale();
    m_cmdMenu[0]->setEnabled(m_griglia->righe() > 0);
    // No click has happened yet, so the status line is filled by hand once the rows are in.
    aggiornaRiga();
    g_aperta = this;
}

// The threshold rule depends on a date: the start of the reference row's period or, when there is
// no such row, today.
void VisTassoUsura::aggiornaRiga()
{
    const std::optional<RigaUsura> r = m_griglia->rigaDiRiferimento();
    m_stato->setText(TestoRegolaSogliaVista(r ? r->PeriodoDal : QDate::currentDate()));
}

// Passing true asks for a single Word document.
void VisTassoUsura::VisualizzaStampa() { StampaTassiUsura(this, m_griglia->modello()->righe(), true); }

void VisTassoUsura::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m_aperta)
        return;
    m_aperta = true;
    ImpostaTestoTasti(TestoTastiTabelle());
    // A remembered position wins; the default size and place below apply when none is restored.
    if (RipristinaPosizioneFinestra(*this, objectName(), MemoriaFinestreProgramma()))
        return;
    const QRect a = screen() ? screen()->availableGeometry() : QRect(0, 0, 1280, 1024);
    // On a free area of 1920 by 1040 at the origin the window becomes 1728 by 780, placed at 96,
    // 50. On one 600 high the top would come to -5, so it is held at the upper edge.
    const QSize d(int(a.width() * 0.9), int(a.height() * 0.75));
    resize(d);
    // Centred, 1200 twips (80 pixels) above the middle.
    move(a.x() + (a.width() - d.width()) / 2, std::max(a.y(), a.y() + (a.height() - d.height()) / 2 - 80));
}

void VisTassoUsura::done(int r)
{
    ImpostaTestoTasti(MDIMain::TestoTasti());
    SalvaPosizioneTabella(*this, objectName());
    // The comparison keeps a closing view from clearing the registration of another one opened
    // since.
    if (g_aperta == this)
        g_aperta = nullptr;
    QDialog::done(r);
}

} // namespace rate_tables
