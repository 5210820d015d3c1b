/*
 * Carries a list window from its first showing to its closing. The first show event installs the
 * key filters, places the window and calls Caricamento; the first close event calls Scaricamento,
 * puts the main window's text back on the key panel and stores the placement. Two flags,
 * m_caricata and m_chiusa, make each half run once and tell the activation handler when the list's
 * keys may be written. Keys arrive through event for the window itself and through eventFilter for
 * its children, and both hand them to tastoAccesso.
 */
#include "archive_lists/ui/FinestraElenco.h"
#include "foundation/ui/Messaggi.h"

#include "archive_lists/ElencoPratiche.h"
#include "foundation/db/Database.h"
#include "foundation/ui/Desktop.h"
#include "foundation/ui/FinestraFiglia.h"
#include "foundation/ui/Guida.h"
#include "foundation/ui/PosizioneWidget.h"
#include "foundation/ui/TastiFunzione.h"
#include "main_window/ui/ComuneFinestre.h"
#include "main_window/ui/MDIMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>

namespace archive_lists {

FinestraElenco::FinestraElenco(StatoGlobale &g, const QString &strNome, int intArgomentoGuida, QWidget *parent)
    : QWidget(parent), m_g(g), m_nome(strNome), m_intArgomentoGuida(intArgomentoGuida)
{
    setObjectName(strNome);
    setWindowIcon(finestre::IconaEdizione(g));
}

QMdiSubWindow *FinestraElenco::sottoFinestra() const { return figlie::SottoFinestra(*this); }

void FinestraElenco::MostraFiglia(QMdiArea *area)
{
    const bool inArea = figlie::MostraNellArea(*this, area, {}, [this, area](QMdiSubWindow *s) {
        s->setObjectName(m_nome);
        // A window of the area that closes puts the main window's keys back: the list's return
        // when it is the active one again.
        connect(area, &QMdiArea::subWindowActivated, this, [this, s](QMdiSubWindow *attiva) {
            // The signal also comes with null when no sub-window is active, and that never equals
            // s. Once m_chiusa is set the panel stays as closeEvent leaves it.
            if (attiva == s && m_caricata && !m_chiusa)
                MostraTastiElenco();
        });
    });
    if (!inArea) {
        // With no area the window stands alone and deletes itself on closing, so a pointer to it
        // must not be used after Chiudi.
        setAttribute(Qt::WA_DeleteOnClose);
        show();
        raise();
        activateWindow();
    }
}

void FinestraElenco::Chiudi()
{
    // Closing the sub-window closes the widget inside it too, so closeEvent runs on either path.
    if (QMdiSubWindow *s = sottoFinestra())
        s->close();
    else
        close();
}

// Only stores the values: posiziona reads them at the first showing, so a call after that changes
// nothing.
void FinestraElenco::ImpostaPosizionePredefinita(double fL, double fA, double twipSopraCentro)
{
    m_frazioneL = fL;
    m_frazioneA = fA;
    m_sopraCentro = twipSopraCentro;
}

QToolButton *FinestraElenco::CreaPulsanteAiuto()
{
    return figlie::CreaPulsanteAiuto(m_g, m_intArgomentoGuida, this);
}

QLabel *FinestraElenco::pannelloTasti() const
{
    // Outside a main window, as when the list is top level, the cast gives null and the callers
    // leave the panel alone.
    auto *m = qobject_cast<MDIMain *>(window());
    return m ? m->pannelloTasti() : nullptr;
}

void FinestraElenco::MostraTastiElenco()
{
    if (QLabel *p = pannelloTasti())
        p->setText(kTastiElenco);
}

void FinestraElenco::posiziona()
{
    figlie::Posiziona(*this, m_nome, {m_frazioneL, m_frazioneA, m_sopraCentro});
}

void FinestraElenco::showEvent(QShowEvent *e)
{
    if (!m_caricata) {
        // Set before the loading, so that a show event arriving while Caricamento runs does not
        // load a second time.
        m_caricata = true;
        // Only the children that exist by now get the filter; a widget made in Caricamento or
        // later is not covered by this loop.
        for (QWidget *w : findChildren<QWidget *>())
            w->installEventFilter(this);
        InoltraTastiFunzione(this);
        posiziona();
        MostraTastiElenco();
        Caricamento();
    }
    QWidget::showEvent(e);
}

void FinestraElenco::closeEvent(QCloseEvent *e)
{
    if (!m_chiusa) {
        // Set first: Chiusa() is already true inside Scaricamento, and a second close event skips
        // the whole block.
        m_chiusa = true;
        Scaricamento();
        if (QLabel *p = pannelloTasti())
            p->setText(MDIMain::TestoTasti());
        SalvaPosizioneFinestra(*this, m_nome, MemoriaFinestreProgramma());
    }
    QWidget::closeEvent(e);
}

// Sees each key twice, as ShortcutOverride and then as KeyPress. Accepting the first makes Qt
// deliver the key as a plain press instead of firing a menu shortcut; only the press acts. True
// means the key is used up.
bool FinestraElenco::tastoAccesso(QEvent *e)
{
    auto *k = static_cast<QKeyEvent *>(e);
    // The keypad flag is masked out, so Enter on the keypad still counts as a key without
    // modifiers.
    const Qt::KeyboardModifiers m = k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool semplice = m == Qt::NoModifier;
    if (semplice && (k->key() == Qt::Key_Escape || (k->key() == Qt::Key_F1 && m_intArgomentoGuida > 0))) {
        if (e->type() == QEvent::KeyPress) {
            if (k->key() == Qt::Key_Escape)
                Chiudi();
            else
                MostraArgomentoManuale(this, QStringLiteral("Main"), m_intArgomentoGuida);
        }
        e->accept();
        return true;
    }
    if (semplice && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
        // Enter presses the button that has the focus.
        auto *b = qobject_cast<QPushButton *>(QApplication::focusWidget());
        // Without a focused button of this window, Enter is left to the widget that has the focus.
        if (!b || !isAncestorOf(b))
            return false;
        if (e->type() == QEvent::KeyPress)
            b->click();
        e->accept();
        return true;
    }
    const QChar lettera = figlie::LetteraDelTasto(*k);
    if (lettera.isNull())
        return false;
    for (QAbstractButton *b : findChildren<QAbstractButton *>()) {
        // Hidden or disabled buttons are passed over, so their letter can still reach the main
        // window. Where two buttons share a letter, the first one found takes it.
        if (!b->isVisibleTo(this) || !b->isEnabled() || figlie::LetteraAccesso(b->text()) != lettera)
            continue;
        // The window's own access keys come before the main window's menus.
        if (e->type() == QEvent::KeyPress) {
            b->setFocus(Qt::ShortcutFocusReason);
            b->click();
        }
        e->accept();
        return true;
    }
    return false;
}

bool FinestraElenco::event(QEvent *e)
{
    if ((e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) && tastoAccesso(e))
        return true;
    return QWidget::event(e);
}

bool FinestraElenco::eventFilter(QObject *o, QEvent *e)
{
    // The window's own events are left to event, which makes the same test.
    if ((e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) && o != this && tastoAccesso(e))
        return true;
    return QWidget::eventFilter(o, e);
}


bool FinestraElenco::RiprovaLettura(const db::Error &e)
{
    const QString testo = QStringLiteral("Non è stato possibile leggere l'elenco delle pratiche:\n") + e.message();
    // Only a busy or locked archive is worth a second try; any other error is shown and ends the
    // reading.
    if (e.code() != db::kCodeBusy && e.code() != db::kCodeLocked) {
        MsgErrore(testo);
        return false;
    }
    // Another station's write ends in a moment: the list is read again at the user's word.
    return MsgPersonalizzato(testo, m_g.strTitoloVersione, kIconaAttenzione, true, 0, true,
                             {QStringLiteral("&Riprova"), QStringLiteral("&Annulla")})
           == 0;
}

} // namespace archive_lists
