/*
 * Turns the menu commands and a function key into windows, looking for an open window before
 * building a new one. No list of open windows is kept here: the main window's MDI area is searched
 * each time for the maintenance windows, and VisTassoUsura::Aperta() answers for the usury view.
 * RegistraComandiRateTables() ties the command names to the Apri functions and must run before
 * those commands can be used.
 */
#include "rate_tables/ui/Comandi.h"

#include "foundation/ui/Desktop.h"
#include "foundation/ui/TastiFunzione.h"
#include "main_window/ui/MDIMain.h"
#include "rate_tables/ui/AggIndiciISTAT.h"
#include "rate_tables/ui/AggTassi.h"
#include "rate_tables/ui/AggTassoUsura.h"
#include "rate_tables/ui/ComandiViste.h"
#include "rate_tables/ui/Comune.h"
#include "rate_tables/ui/VisTassoUsura.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace rate_tables {

namespace {

// Returns the first sub-window content that is a T and satisfies the predicate, or null. The type
// test comes first, so the predicate can read T's own members.
template <typename T, typename F>
T *cerca(MDIMain &principale, F &&corrisponde)
{
    for (QMdiSubWindow *s : principale.mdiArea()->subWindowList())
        if (auto *w = qobject_cast<T *>(s->widget()); w && corrisponde(*w))
            return w;
    return nullptr;
}

// Works for both sorts of window: a child of the MDI area is activated through its sub-window,
// while for a top-level window the cast gives null and only the last two calls act.
void porta(QWidget *w)
{
    auto *s = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    if (s && s->mdiArea()) {
        // Activating a minimized sub-window would leave it minimized, so it is restored first.
        if (s->isMinimized())
            s->showNormal();
        s->mdiArea()->setActiveSubWindow(s);
    }
    w->raise();
    w->activateWindow();
}

void mostraFiglia(MDIMain &principale, QWidget *w)
{
    QMdiSubWindow *s = principale.mdiArea()->addSubWindow(w);
    // The content goes with its sub-window on closing, so cerca stops finding it and the next
    // command builds a new one.
    s->setAttribute(Qt::WA_DeleteOnClose);
    s->setWindowIcon(w->windowIcon());
    s->show();
    w->show();
}

} // namespace

AggTassi *FinestraAggTassi(MDIMain &principale, int intElemento)
{
    return cerca<AggTassi>(principale, [intElemento](const AggTassi &w) { return w.intElemento() == intElemento; });
}

AggIndiciISTAT *FinestraAggIndiciISTAT(MDIMain &principale, int intIndice)
{
    return cerca<AggIndiciISTAT>(principale, [intIndice](const AggIndiciISTAT &w) { return w.intIndice() == intIndice; });
}

AggTassoUsura *FinestraAggTassoUsura(MDIMain &principale)
{
    return cerca<AggTassoUsura>(principale, [](const AggTassoUsura &) { return true; });
}

void ApriAggTassi(MDIMain &principale, int intElemento)
{
    if (AggTassi *w = FinestraAggTassi(principale, intElemento)) {
        porta(w);
        return;
    }
    mostraFiglia(principale, new AggTassi(Globali(), intElemento));
}

void ApriAggIndiciISTAT(MDIMain &principale, int intIndice)
{
    if (AggIndiciISTAT *w = FinestraAggIndiciISTAT(principale, intIndice)) {
        porta(w);
        return;
    }
    mostraFiglia(principale, new AggIndiciISTAT(Globali(), intIndice));
}

void ApriAggTassoUsura(MDIMain &principale)
{
    if (AggTassoUsura *w = FinestraAggTassoUsura(principale)) {
        porta(w);
        return;
    }
    mostraFiglia(principale, new AggTassoUsura(Globali()));
}

void ApriVisTassoUsura(bool bModale)
{
    // An open view wins over bModale: F10 pressed while the menu's modeless view is open only
    // brings that one forward.
    if (VisTassoUsura *v = VisTassoUsura::Aperta()) {
        porta(v);
        return;
    }
    if (bModale) {
        // The modal view lives on the stack and ends with this block; the modeless one below must
        // outlive the function, so it is on the heap and deletes itself on closing.
        VisTassoUsura v(Globali(), QApplication::activeWindow());
        desktop::current().execDialog(v);
        return;
    }
    // Not a child of the main window: a window of its own, over it.
    auto *v = new VisTassoUsura(Globali(), QApplication::activeWindow());
    v->setAttribute(Qt::WA_DeleteOnClose);
    v->setModal(false);
    v->show();
}

} // namespace rate_tables

void RegistraComandiRateTables()
{
    using namespace rate_tables;
    // The argument becomes the kind through toInt(): 3 opens or finds the window of kind 3, and an
    // empty or non-numeric argument counts as 0.
    MDIMain::RegistraComando(QStringLiteral("AggTassi"),
                             [](MDIMain &m, const QVariant &a) { ApriAggTassi(m, a.toInt()); });
    MDIMain::RegistraComando(QStringLiteral("AggIndiciISTAT"),
                             [](MDIMain &m, const QVariant &a) { ApriAggIndiciISTAT(m, a.toInt()); });
    MDIMain::RegistraComando(QStringLiteral("AggTassoUsura"), [](MDIMain &m, const QVariant &) { ApriAggTassoUsura(m); });
    MDIMain::RegistraComando(QStringLiteral("VisTassoUsura"), [](MDIMain &, const QVariant &) { ApriVisTassoUsura(false); });
    AzioniTastiFunzione azioni;
    azioni.VisTassoUsura = [] { Esegui([] { ApriVisTassoUsura(true); }); };
    ImpostaAzioniTastiFunzione(azioni);
    RegistraComandiViste();
}
