/*
 * Shows the summary text of a case in a dialog: three bold header lines and a two-column grid of
 * panels and values. The constructor has DividiRiepilogo split the text, fills the widgets once
 * and then restores the saved window position. From there an event filter keeps the columns as
 * wide as the grid, and closing stores the position for the next opening.
 */
#include "case_entry/ui/RiepilogoDatiPratica.h"

#include "case_entry/RiepilogoDati.h"

#include "foundation/ui/Desktop.h"
#include "foundation/ui/PosizioneWidget.h"
#include "main_window/ui/ComuneFinestre.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace case_entry {
namespace {

// Serves as object name and as the key for both restoring and saving the position; the two calls
// must use the same key or the saved position is not found.
const QString kNome = QStringLiteral("RiepilogoDatiPratica");

} // namespace

RiepilogoDatiPratica::RiepilogoDatiPratica(const QString &testo, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(kNome);
    setWindowTitle(QStringLiteral("Visualizzazione dei dati della pratica"));
    setSizeGripEnabled(true);
    const RiepilogoDati r = DividiRiepilogo(testo);

    m_numero = new QLabel(r.numero, this);
    m_numero->setObjectName(QStringLiteral("lblNumero"));
    m_pratica = new QLabel(r.pratica, this);
    m_pratica->setObjectName(QStringLiteral("lblPratica"));
    m_causale = new QLabel(r.causale, this);
    m_causale->setObjectName(QStringLiteral("lblCausale"));
    for (QLabel *l : {m_numero, m_pratica, m_causale}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        // Plain text keeps QLabel from reading case data that contains tags as rich text.
        l->setTextFormat(Qt::PlainText);
    }
    m_chiudi = new QPushButton(QStringLiteral("C&hiudi"), this);
    m_chiudi->setObjectName(QStringLiteral("cmdChiudi"));
    connect(m_chiudi, &QPushButton::clicked, this, &QDialog::accept);

    m_griglia = new QTableWidget(int(r.righe.size()), 2, this);
    m_griglia->setObjectName(QStringLiteral("grdDati"));
    m_griglia->setHorizontalHeaderLabels({QStringLiteral("Pannello"), QStringLiteral("Valore")});
    m_griglia->verticalHeader()->hide();
    m_griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_griglia->setWordWrap(false);
    m_griglia->verticalHeader()->setDefaultSectionSize(m_griglia->fontMetrics().height() + 6);
    // The viewport is watched, not the table, because its width already excludes the frame and a
    // vertical scroll bar.
    m_griglia->viewport()->installEventFilter(this);
    for (int i = 0; i < r.righe.size(); ++i) {
        m_griglia->setItem(i, 0, new QTableWidgetItem(r.righe[i].pannello));
        m_griglia->setItem(i, 1, new QTableWidgetItem(r.righe[i].valore));
    }

    auto *testa = new QHBoxLayout;
    auto *righe = new QVBoxLayout;
    righe->addWidget(m_numero);
    righe->addWidget(m_pratica);
    righe->addWidget(m_causale);
    testa->addLayout(righe, 1);
    testa->addWidget(m_chiudi, 0, Qt::AlignTop);
    auto *v = new QVBoxLayout(this);
    v->addLayout(testa);
    v->addWidget(m_griglia, 1);

    // Comes after the layout is built; the default size and centring apply only when no position
    // could be restored. On a 1920 x 1040 available area that gives 1248 x 655.
    if (!RipristinaPosizioneFinestra(*this, kNome, MemoriaFinestreProgramma())) {
        const QRect a = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                         : QRect(0, 0, 1024, 768);
        resize(int(a.width() * 0.65), int(a.height() * 0.63));
        CentraFinestra(*this);
    }
}

bool RiepilogoDatiPratica::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_griglia->viewport() && e->type() == QEvent::Resize) {
        // The step caption takes about half of the grid, the answer the rest.
        const int larghezza = m_griglia->viewport()->width();
        // The second column takes the remainder, so truncation leaves no gap: a width of 1000
        // gives 509 and 491.
        const int prima = int(larghezza * 0.50919701);
        m_griglia->setColumnWidth(0, prima);
        m_griglia->setColumnWidth(1, larghezza - prima);
    }
    // The event goes on to the base class, so the viewport still handles its own resize.
    return QDialog::eventFilter(o, e);
}

// Both accept (the button) and reject (Esc or the title bar's close) end here, so one override
// covers them. The position is saved before QDialog::done hides the window.
void RiepilogoDatiPratica::done(int r)
{
    SalvaPosizioneFinestra(*this, kNome, MemoriaFinestreProgramma());
    QDialog::done(r);
}

void ApriRiepilogoDatiPratica(const QString &testo, QWidget *parent)
{
    RiepilogoDatiPratica r(testo, parent);
    desktop::current().execDialog(r);
}

} // namespace case_entry
