/*
 * Builds the tab's screen and runs its loop: a scrolling summary beside a stack of panel pages,
 * with the commands and the progress box below the stack. A command lets the current page settle a
 * pending number, reads the pages into the wizard's inputs, calls the wizard and passes the view
 * it returns to Mostra, which redraws pages, rows, buttons and focus. Mostra fills the pages from
 * those inputs again, so edits meant to be kept are read before it. A page's place in m_pagine,
 * its place in the stack and its panel number are one and the same index.
 */
#include "case_entry/ui/SchedaDatiGiuridici.h"

#include "foundation/Globali.h"
#include "foundation/ui/FinestraFiglia.h"
#include "foundation/ui/Guida.h"
#include "main_window/ui/ComuneFinestre.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcutEvent>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace case_entry {
namespace {

const QColor kGrigio = QColor::fromRgb(0x808080); // a summary line not answered yet
// The marked row's background; fromRgb takes a value without alpha as fully opaque, so six digits
// are enough.
const QColor kEvidenziato = QColor::fromRgb(0xFFF2B0);

// Works on a copy of the label's own palette and replaces WindowText alone, so the other colour
// roles stay as they were.
void coloreTesto(QLabel *l, const QColor &c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

} // namespace

// The wizard is held by reference and must outlive this widget. The pages are made before the help
// icons are set, because that call goes through m_pagine, and the summary labels before the scroll
// area, whose width is taken from one of them.
SchedaDatiGiuridici::SchedaDatiGiuridici(ControlloreDatiGiuridici &wizard, FabbricaPagine fabbrica, QWidget *parent)
    : QWidget(parent), m_w(wizard)
{
    setObjectName(QStringLiteral("SchedaDatiGiuridici"));

    // The summary list.
    auto *lista = new QWidget;
    lista->setObjectName(QStringLiteral("Riepilogo"));
    auto *vl = new QVBoxLayout(lista);
    vl->setContentsMargins(2, 2, 2, 2);
    vl->setSpacing(0);
    for (int i = 0; i < kNumeroPannelli; ++i) {
        auto *riga = new QFrame(lista);
        riga->setObjectName(QStringLiteral("riga%1").arg(i));
        // Without this the row would not paint the Window colour that Mostra gives it, and the
        // highlight would show as a frame only.
        riga->setAutoFillBackground(true);
        riga->setFrameShape(QFrame::NoFrame);
        auto *h = new QHBoxLayout(riga);
        h->setContentsMargins(4, 1, 4, 1);
        auto *c = new QLabel(CaptionRiepilogo(i), riga);
        c->setObjectName(QStringLiteral("lblPannello%1").arg(i));
        auto *v = new QLabel(riga);
        v->setObjectName(QStringLiteral("lblValore%1").arg(i));
        v->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // A long answer keeps its whole width: the list scrolls sideways to it (and the tooltip holds it).
        c->setMinimumWidth(c->fontMetrics().horizontalAdvance(CaptionRiepilogo(5)) + 8);
        QFont fv = v->font();
        fv.setBold(true);
        v->setFont(fv);
        coloreTesto(v, QColor::fromRgb(0x000080));
        h->addWidget(c);
        h->addWidget(v, 1);
        // The mouse goes to the labels and not to the frame behind them, so both are watched;
        // eventFilter finds the row again by comparing the pointers stored below.
        c->installEventFilter(this);
        v->installEventFilter(this);
        m_righe[i] = riga;
        m_lblPannello[i] = c;
        m_lblValore[i] = v;
        vl->addWidget(riga);
    }
    // The stretch takes the spare height, which keeps the rows together at the top and the link at
    // the bottom.
    vl->addStretch();
    auto *riepilogoDati = new QLabel(QStringLiteral("<a href=\"#\">Visualizza i dati della pratica</a>"), lista);
    riepilogoDati->setObjectName(QStringLiteral("lblRiepilogoDati"));
    connect(riepilogoDati, &QLabel::linkActivated, this, &SchedaDatiGiuridici::riepilogoRichiesto);
    vl->addWidget(riepilogoDati);
    auto *scorri = new QScrollArea(this);
    scorri->setObjectName(QStringLiteral("scrRiepilogo"));
    scorri->setWidget(lista);
    scorri->setWidgetResizable(true);
    scorri->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // One width whatever the answers: a long line scrolls instead of squeezing the panels. Beside
    // the widest panel it leaves the case window narrower than a 1024-pixel screen.
    scorri->setFixedWidth(m_lblPannello[5]->minimumWidth() + 200);
    scorri->setFrameShape(QFrame::StyledPanel);
    m_riepilogo = scorri;

    // The panels.
    m_pannelli = new QStackedWidget(this);
    // Pages enter the stack in index order, which is what lets setCurrentIndex take a panel number
    // and currentIndex() select from m_pagine. The loop includes kPannelloFinale, the closing
    // panel.
    for (int i = 0; i <= kPannelloFinale; ++i) {
        PaginaPannello *p = fabbrica ? fabbrica(i, m_pannelli) : nullptr;
        if (!p)
            p = new PaginaPannello(i, m_pannelli);
        connect(p, &PaginaPannello::invio, this, &SchedaDatiGiuridici::invio);
        // An edit reads the pages and redraws from the wizard's present view without moving to
        // another panel, so the summary follows the answers while the user stays where they are.
        connect(p, &PaginaPannello::modificato, this, [this] {
            LeggiPagine();
            Mostra(m_w.Vista());
        });
        // A panel without a manual topic gives an empty optional, and the request then opens
        // nothing.
        connect(p, &PaginaPannello::aiutoRichiesto, this, [this](int indice) {
            if (const std::optional<int> argomento = ArgomentoAiutoPannello(indice))
                MostraArgomentoManuale(this, QStringLiteral("main"), *argomento);
        });
        m_pagine[i] = p;
        m_pannelli->addWidget(p);
    }

    ImpostaMostraPulsantiAiuto(figlie::MostraPulsantiAiuto(Globali()));

    // The progress box of the replay.
    m_pctControlloDati = new QWidget(this);
    m_pctControlloDati->setObjectName(QStringLiteral("pctControlloDati"));
    auto *hp = new QHBoxLayout(m_pctControlloDati);
    auto *lblControllo = new QLabel(QStringLiteral("Controllo dei dati in corso..."), m_pctControlloDati);
    lblControllo->setObjectName(QStringLiteral("lblControlloInCorso"));
    m_progresso = new QProgressBar(m_pctControlloDati);
    m_progresso->setObjectName(QStringLiteral("ProgressBar"));
    // The maximum is the last panel index, not the count, so MostraProgresso can pass a panel
    // number straight to the bar.
    m_progresso->setRange(0, kNumeroPannelli - 1);
    hp->addWidget(lblControllo);
    hp->addWidget(m_progresso, 1);
    m_pctControlloDati->hide();

    // The commands.
    const char *const testi[] = {"I&ndietro", "&Avanti", "Prosegui\n&Fine inserimento"};
    auto *hb = new QHBoxLayout;
    hb->addStretch();
    for (int i = 0; i < 3; ++i) {
        auto *b = new QPushButton(QString::fromUtf8(testi[i]), this);
        b->setObjectName(QStringLiteral("cmdMenu%1").arg(i));
        // Keeps Enter typed elsewhere in a dialog from pressing one of these buttons; Enter on a
        // page comes through invio instead, and on a focused button through eventFilter.
        b->setAutoDefault(false);
        b->setMinimumWidth(110);
        b->installEventFilter(this);
        m_cmdMenu[i] = b;
        hb->addWidget(b);
    }
    connect(m_cmdMenu[0], &QPushButton::clicked, this, &SchedaDatiGiuridici::Indietro);
    connect(m_cmdMenu[1], &QPushButton::clicked, this, &SchedaDatiGiuridici::Avanti);
    // The third command does not run the replay itself: it signals the window, which calls
    // FineDatiGiuridici back and goes on from its outcome.
    connect(m_cmdMenu[2], &QPushButton::clicked, this, &SchedaDatiGiuridici::fineRichiesta);

    auto *destra = new QVBoxLayout;
    destra->addWidget(m_pannelli, 1);
    destra->addWidget(m_pctControlloDati);
    destra->addLayout(hb);
    auto *tutto = new QHBoxLayout(this);
    tutto->addWidget(scorri);
    tutto->addLayout(destra, 1);
}

// Stops before kPannelloFinale, since the closing panel has no icon to switch. The pages must
// exist already.
void SchedaDatiGiuridici::ImpostaMostraPulsantiAiuto(bool mostra)
{
    for (int i = 0; i < kPannelloFinale; ++i)
        m_pagine[i]->aiuto()->setVisible(mostra);
}

// Reads the hidden pages too, not just the one in view, so the wizard's inputs match the whole
// stack before it decides anything.
void SchedaDatiGiuridici::LeggiPagine()
{
    for (PaginaPannello *p : m_pagine)
        p->Leggi(m_w.ingressi());
}

// Draws a whole view: pages, summary rows, commands, then focus. Focus comes last because it goes
// only to an enabled control, and the page and the buttons have their new state by then.
void SchedaDatiGiuridici::Mostra(const VistaWizard &v)
{
    for (int i = 0; i <= kPannelloFinale; ++i) {
        m_pagine[i]->Mostra(m_w.ingressi());
        m_pagine[i]->istruzioni()->setText(v.istruzioni[i]);
        m_pagine[i]->istruzioni()->setVisible(!v.istruzioni[i].isEmpty());
    }
    // A negative index names no panel: the page in view stays.
    if (v.pannelloVisibile >= 0)
        m_pannelli->setCurrentIndex(v.pannelloVisibile);

    for (int i = 0; i < kNumeroPannelli; ++i) {
        const RigaRiepilogo &r = v.righe[i];
        m_righe[i]->setVisible(r.visibile);
        coloreTesto(m_lblPannello[i], r.risposto ? QColor(Qt::black) : kGrigio);
        QLabel *val = m_lblValore[i];
        val->setText(r.valoreVisibile ? r.valore : QString());
        val->setVisible(r.valoreVisibile);
        // The tooltip prefers the complete answer and falls back on the text of the row when there
        // is none; a hidden value loses its tooltip as well.
        val->setToolTip(r.valoreVisibile ? (r.valoreCompleto.isEmpty() ? r.valore : r.valoreCompleto) : QString());
        // Starts from the caption's font, which is never reduced, and not from the value's own.
        // Repeated calls therefore do not shrink the text step by step: with a 9-point caption a
        // reduced value is 7 points each time, not 7 and then 5. The floor is 5 points.
        QFont f = m_lblPannello[i]->font();
        f.setBold(true);
        if (r.testoRidotto)
            f.setPointSizeF(qMax(5.0, f.pointSizeF() - 2));
        val->setFont(f);
        // The hand marks the answered rows, but a click on an unanswered one is passed on too; the
        // wizard decides what it does.
        const Qt::CursorShape cursore = r.risposto ? Qt::PointingHandCursor : Qt::ArrowCursor;
        m_lblPannello[i]->setCursor(cursore);
        val->setCursor(cursore);
        QPalette p = m_righe[i]->palette();
        p.setColor(QPalette::Window, i == v.rigaEvidenziata ? kEvidenziato : palette().color(QPalette::Base));
        m_righe[i]->setPalette(p);
        m_righe[i]->setFrameShape(i == v.rigaEvidenziata ? QFrame::Box : QFrame::NoFrame);
    }
    m_evidenziata = v.rigaEvidenziata;

    m_cmdMenu[0]->setEnabled(v.bIndietroAbilitato);
    m_cmdMenu[1]->setEnabled(v.bAvantiAbilitato);
    m_cmdMenu[2]->setEnabled(v.bFineAbilitato);

    // No value leaves the focus alone. The third command is named here because it belongs to the
    // tab; other names are looked up on the visible page, and a name not found or a disabled
    // control changes nothing.
    if (v.fuoco) {
        QWidget *w = nullptr;
        if (*v.fuoco == QStringLiteral("cmdMenu(2)"))
            w = m_cmdMenu[2];
        else if (v.pannelloVisibile >= 0)
            w = m_pagine[v.pannelloVisibile]->Controllo(*v.fuoco);
        if (w && w->isEnabled())
            w->setFocus(Qt::OtherFocusReason);
    }
}

// The pages are not read first here, unlike in Attiva: they have not been shown the loaded case
// yet, so data goes from the wizard to the screen and not back.
void SchedaDatiGiuridici::Avvia()
{
    Mostra(m_w.Avvia());
}

void SchedaDatiGiuridici::Attiva()
{
    LeggiPagine();
    Mostra(m_w.Attiva());
}

// Moves on only if the page accepts its pending edit. On a refusal the present view is drawn again
// and neither the pages are read nor the wizard advanced.
void SchedaDatiGiuridici::Avanti()
{
    if (!m_pagine[m_pannelli->currentIndex()]->ConfermaModifica()) {
        Mostra(m_w.Vista());
        return;
    }
    LeggiPagine();
    Mostra(m_w.Avanti());
}

// Returns true when it has dealt with the request, so that Indietro and ClicRiga stop there. With
// no number pending it changes nothing.
bool SchedaDatiGiuridici::numeroInSospeso()
{
    // A number the rule refused stays on its page, told again, until it is corrected.
    PaginaPannello *p = m_pagine[m_pannelli->currentIndex()];
    if (!p->NumeroInSospeso())
        return false;
    p->ConfermaModifica();
    Mostra(m_w.Vista());
    return true;
}

void SchedaDatiGiuridici::Indietro()
{
    if (numeroInSospeso())
        return;
    LeggiPagine();
    Mostra(m_w.Indietro());
}

void SchedaDatiGiuridici::ClicRiga(int i)
{
    if (numeroInSospeso())
        return;
    LeggiPagine();
    Mostra(m_w.ClicRiga(i));
}

// Painted with repaint and not update, because the replay runs inside one call and the event loop
// does not get to a deferred paint in the meantime.
void SchedaDatiGiuridici::MostraProgresso(int pannello)
{
    m_progresso->setValue(pannello);
    m_progresso->repaint();
}

// A pending edit that is refused ends the call before the replay, with an outcome marked not
// completed and the unchanged view. Otherwise the replay runs synchronously between showing and
// hiding the progress box, and its view is drawn before the outcome goes back to the caller.
ControlloreDatiGiuridici::EsitoFine SchedaDatiGiuridici::FineDatiGiuridici()
{
    if (!m_pagine[m_pannelli->currentIndex()]->ConfermaModifica()) {
        Mostra(m_w.Vista());
        return {false, m_w.Vista()};
    }
    LeggiPagine();
    // Override cursors are stacked, so this one needs exactly one restoreOverrideCursor after the
    // replay.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_progresso->setValue(0);
    m_pctControlloDati->show();
    m_pctControlloDati->repaint();
    ControlloreDatiGiuridici::EsitoFine e = m_w.FineDatiGiuridici();
    m_pctControlloDati->hide();
    QApplication::restoreOverrideCursor();
    Mostra(e.vista);
    return e;
}

// Enter on a page means the next panel while that command is enabled, otherwise the end of the
// data if that one is; with both disabled it does nothing.
void SchedaDatiGiuridici::invio()
{
    if (m_cmdMenu[1]->isEnabled())
        Avanti();
    else if (m_cmdMenu[2]->isEnabled())
        Q_EMIT fineRichiesta();
}

bool SchedaDatiGiuridici::eventFilter(QObject *o, QEvent *e)
{
    for (QPushButton *b : m_cmdMenu) {
        if (o != b)
            continue;
        // The accelerator presses the command at once, not after the pressed look has been
        // shown: a key typed right after it (Enter on the next panel) goes to the panel it opens.
        if (e->type() == QEvent::Shortcut && !static_cast<QShortcutEvent *>(e)->isAmbiguous()) {
            if (b->isEnabled())
                b->click();
            // Consumed even when the button is disabled, so the default handling of the shortcut
            // does not follow.
            return true;
        }
        // Enter on a focused command presses it (the end of the legal data is focused when the
        // closing panel is reached).
        if (e->type() == QEvent::KeyPress) {
            const auto *k = static_cast<QKeyEvent *>(e);
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
                && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))) {
                if (b->isEnabled())
                    b->click();
                return true;
            }
        }
        return QWidget::eventFilter(o, e);
    }
    // The click counts on release of the left button, on either the caption or the value of a row.
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
        for (int i = 0; i < kNumeroPannelli; ++i) {
            if (o == m_lblPannello[i] || o == m_lblValore[i]) {
                ClicRiga(i);
                return true;
            }
        }
    }
    return QWidget::eventFilter(o, e);
}

} // namespace case_entry
