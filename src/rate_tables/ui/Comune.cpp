/*
 * Gives the reference-table windows their common behaviour without requiring a common base class:
 * free functions take the window and attach what it needs. PreparaFinestra comes first, as it sets
 * the object name and hangs a key filter on the application that lives as long as the window.
 * Closing and placing look at the parent to tell a child of the MDI area from a top-level window.
 * Esegui is the shared error boundary that turns exceptions into messages.
 */
#include "rate_tables/ui/Comune.h"

#include "foundation/Errore.h"
#include "foundation/Preferenze.h"
#include "foundation/FunzioniDatabase.h"
#include "foundation/ui/Desktop.h"
#include "foundation/ui/Guida.h"
#include "foundation/ui/Messaggi.h"
#include "foundation/ui/PosizioneWidget.h"
#include "foundation/ui/StampeProgramma.h"
#include "foundation/ui/TastiFunzione.h"
#include "main_window/ui/ComuneFinestre.h"
#include "main_window/ui/MDIMain.h"
#include "main_window/ui/Preferenze.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

namespace rate_tables {

namespace {

MDIMain *principale()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<MDIMain *>(w))
            return m;
    return nullptr;
}

// Esc and Ctrl+S of a window, whichever of its controls has the focus. Ctrl+S is claimed before
// the shortcuts are looked at, so the main window's own Ctrl+S never runs from here.
class TastiFinestra : public QObject
{
public:
    // The filter sits on the application because the key goes to whichever control has the focus.
    // As a child of the window it is destroyed, and thereby uninstalled, with it.
    TastiFinestra(QWidget &finestra, std::function<void()> chiudi, bool preferenze)
        : QObject(&finestra), m_finestra(finestra), m_chiudi(std::move(chiudi)), m_preferenze(preferenze)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // A key can arrive twice: first as ShortcutOverride, where accepting it tells Qt to
        // deliver it as a normal key instead of firing a shortcut, then as KeyPress, where the
        // action runs. Acting on both would run the command twice.
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride)
            return false;
        // Qt also sends keys to window objects that are not widgets; they are passed over, which
        // also makes the cast below valid.
        if (!o->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(o);
        // The sub-window around a child of the main window holds the focus while none of its
        // controls does.
        if (w != &m_finestra && !m_finestra.isAncestorOf(w) && w != m_finestra.parentWidget())
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        if (QAbstractButton *b = pulsanteDelTasto(*k)) {
            // A child of the main window shares its menu bar's Alt keys: its own buttons come first.
            if (e->type() == QEvent::ShortcutOverride) {
                e->accept();
                return true;
            }
            // A disabled button still consumes its key, so the main menu does not open in its
            // place.
            if (b->isEnabled()) {
                // Moving the focus first makes the field being edited go through its focus-out
                // handling before the click arrives.
                b->setFocus(Qt::ShortcutFocusReason);
                b->animateClick();
            }
            return true;
        }
        // The keypad flag is masked out, but any other modifier disqualifies the key: Ctrl+Shift+S
        // passes through.
        const bool ctrlS =
            m_preferenze && k->key() == Qt::Key_S && (k->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
        const bool esc = m_chiudi && k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier;
        if (!ctrlS && !esc)
            return false;
        if (e->type() == QEvent::ShortcutOverride) {
            e->accept();
            return true;
        }
        if (ctrlS)
            MostraPreferenzeStampa(&m_finestra);
        else if (m_chiudi)
            m_chiudi();
        return true;
    }

private:
    // Finds the visible button whose mnemonic matches an Alt key, or null. A top-level window gets
    // null, which leaves its mnemonics to Qt. For Alt+C the key code gives 'C', lowered to "&c",
    // and a button "&Chiudi", lowered to "&chiudi", contains it. If two visible buttons share a
    // letter, the first in findChildren order wins.
    QAbstractButton *pulsanteDelTasto(const QKeyEvent &k) const
    {
        if (k.modifiers() != Qt::AltModifier || !qobject_cast<QMdiSubWindow *>(m_finestra.parentWidget()))
            return nullptr;
        QChar c;
        if ((k.key() >= Qt::Key_A && k.key() <= Qt::Key_Z) || (k.key() >= Qt::Key_0 && k.key() <= Qt::Key_9))
            c = QChar(k.key()).toLower();
        else
            return nullptr;
        const QString tasto = QLatin1Char('&') + c;
        for (QAbstractButton *b : m_finestra.findChildren<QAbstractButton *>())
            if (b->isVisible() && b->text().toLower().contains(tasto))
                return b;
        return nullptr;
    }

    QWidget &m_finestra;
    std::function<void()> m_chiudi;
    bool m_preferenze;
};

// Event filter for one button that writes its hint into the status line. It returns false
// throughout, so the button still receives its events, and the guarded pointer covers a label
// destroyed before the button.
class Suggerimento : public QObject
{
public:
    Suggerimento(QObject *parent, QLabel *riga, QString testo) : QObject(parent), m_riga(riga), m_testo(std::move(testo)) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (!m_riga)
            return false;
        if (e->type() == QEvent::Enter)
            m_riga->setText(m_testo);
        else if (e->type() == QEvent::Leave)
            m_riga->clear();
        return false;
    }

private:
    QPointer<QLabel> m_riga;
    QString m_testo;
};

} // namespace

QString TestoTastiTabelle()
{
    return QStringLiteral("F1 = Help  |  F2 = Dottrina  |  F3 = Giurisprudenza  |  F6 = Blocco note  |  "
                          "F8 = Visualizza tassi  |  F9 = Visualizza indici");
}

void ImpostaTestoTasti(const QString &testo)
{
    if (MDIMain *m = principale(); m && m->pannelloTasti())
        m->pannelloTasti()->setText(testo);
}

void PreparaFinestra(QWidget &w, const QString &strNome, const std::function<void()> &chiudi, bool bPreferenzeStampa,
                     bool bTastiFunzione)
{
    w.setObjectName(strNome);
    w.setWindowIcon(finestre::IconaEdizione(Globali()));
    // The filter is owned by w, so the pointer is not kept. With an empty chiudi, Esc is left to
    // the window's own handling.
    if (chiudi || bPreferenzeStampa)
        new TastiFinestra(w, chiudi, bPreferenzeStampa);
    if (bTastiFunzione)
        InoltraTastiFunzione(&w);
}

void ChiudiFinestra(QWidget &w)
{
    // Closing the sub-window also closes the widget inside it, so the widget's closeEvent still
    // runs and can still refuse.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w.parentWidget()))
        sub->close();
    else
        w.close();
}

void PosizionaFinestra(QWidget &w, const QString &strNome, double fl, double fa)
{
    auto *sub = qobject_cast<QMdiSubWindow *>(w.parentWidget());
    if (!sub) {
        finestre::Posiziona(w, strNome, fl, fa);
        return;
    }
    if (RipristinaPosizioneFinestra(w, strNome, MemoriaFinestreProgramma()))
        return;
    // The area can be empty before the main window has been laid out; the desktop size then stands
    // in, or the window would shrink to its minimum.
    QSize area = sub->mdiArea() ? sub->mdiArea()->viewport()->size() : QSize();
    if (area.isEmpty())
        area = finestre::DimensioniDesktop();
    // The screen's share, kept inside the main window's area.
    const QSize schermo = finestre::DimensioniDesktop();
    // With a 1920x1080 screen, shares 0.5 and 0.75 and an area of 900x850, the wanted 960x810
    // becomes 900x810. The minimum size hint is applied afterwards and may exceed the area.
    const QSize d(std::min(int(schermo.width() * fl), area.width()), std::min(int(schermo.height() * fa), area.height()));
    sub->resize(d.expandedTo(sub->minimumSizeHint()));
    CentraFinestra(w);
}

void SalvaPosizioneTabella(const QWidget &w, const QString &strNome)
{
    // Must use the same name and store as PosizionaFinestra, or the saved placement is not found
    // again.
    SalvaPosizioneFinestra(w, strNome, MemoriaFinestreProgramma());
}

void SuggerimentoPulsante(QAbstractButton *pulsante, QLabel *riga, const QString &testo)
{
    pulsante->installEventFilter(new Suggerimento(pulsante, riga, testo));
}

void MostraPreferenzeStampa(QWidget *parent)
{
    Pref_Stampe d(Globali(), parent);
    finestre::Esegui(d);
}

QString TitoloProspetto(const StatoGlobale &g) { return g.strTitoloVersione; }

TestiPaginaWord TestiPagina(const StatoGlobale &g) { return {TitoloProspetto(g), RigaUtenteProspetti(g)}; }

// False means the error has already been shown, so callers just stop. The program's own error
// types are tried before std::exception to show their own text; an exception outside these three
// types passes through to the caller. An empty comando throws std::bad_function_call and is
// reported like the rest.
bool Esegui(const std::function<void()> &comando)
{
    try {
        comando();
        return true;
    } catch (const Errore &e) {
        MsgErrore(e.messaggio());
    } catch (const db::Error &e) {
        MsgErrore(e.message());
    } catch (const std::exception &e) {
        MsgErrore(QString::fromUtf8(e.what()));
    }
    return false;
}

} // namespace rate_tables
