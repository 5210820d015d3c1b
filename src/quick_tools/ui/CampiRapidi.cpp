/*
 * Gives the quick tool windows their common behaviour: amount boxes, access keys, checks on
 * leaving a field, placement and closing. At its first show a window installs itself as event
 * filter on its children, so it sees keys before the focused control and notices when a field
 * loses the focus. That field waits in m_daVerificare until a zero timer, or a caller that cannot
 * wait, runs VerificaInSospeso. m_verificando holds back new checks while one is running, and
 * m_chiusa ends them once chiusura has begun.
 */
#include "quick_tools/ui/CampiRapidi.h"

#include "foundation/numeric/Formati.h"
#include "foundation/numeric/Valori.h"
#include "foundation/ui/CasellaNumero.h"
#include "foundation/ui/Desktop.h"
#include "foundation/ui/FinestraFiglia.h"
#include "foundation/ui/Guida.h"
#include "foundation/ui/Messaggi.h"
#include "foundation/ui/PosizioneWidget.h"
#include "foundation/ui/TastiFunzione.h"
#include "main_window/ui/ComuneFinestre.h"
#include "main_window/ui/MDIMain.h"
#include "main_window/ui/Preferenze.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QValidator>

#include <algorithm>

namespace {

// Any count other than 0 gives two decimals.
QString formato(int decimali) { return decimali == 0 ? QStringLiteral("#,##0") : QStringLiteral("#,##0.00"); }

} // namespace

// ---- CampoImporto ---------------------------------------------------------------------------------

CampoImporto::CampoImporto(int intDecimali, QWidget *parent) : QLineEdit(parent), m_decimali(intDecimali)
{
    // Every character of an amount, no length limit: the window checks the whole text when the
    // box is left and before it computes.
    campi::ImpostaNumero(this, num::LimiteImporto(intDecimali, num::MassimoImporto(intDecimali)));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    impostaValore(0);
    SelezionaTestoAlFuoco(this);
}

// A text that cannot be read as a number gives 0, the same as a real zero. Callers that must tell
// them apart run the number checks first.
double CampoImporto::valore() const
{
    return num::parseItalianNumber(text()).value_or(0.0);
}

void CampoImporto::impostaValore(double v)
{
    setText(num::formatNumber(v, formato(m_decimali)));
}

void CampoImporto::focusOutEvent(QFocusEvent *e)
{
    // Shown formatted once left, as the amount the box holds; a text the rule refuses stays as
    // typed for correction.
    if (const std::optional<double> v = campi::NumeroAccettato(this)) {
        const QString formattato = num::formatNumber(*v, formato(m_decimali));
        // An unchanged text is not written again, so leaving the box untouched sends no
        // textChanged.
        if (formattato != text())
            setText(formattato);
    }
    QLineEdit::focusOutEvent(e);
}

QPushButton *CreaPulsante(QWidget *parent, const char *nome, const QString &testo)
{
    auto *b = new QPushButton(testo, parent);
    b->setObjectName(QString::fromLatin1(nome));
    // In a dialog a push button would otherwise become the default one and answer Enter from other
    // fields; here keyPressEvent decides what Enter does.
    b->setAutoDefault(false);
    b->setMinimumHeight(36);
    return b;
}

void MostraAvviso(bool bAttenzione, const QString &testo)
{
    if (bAttenzione)
        MsgAttenzione(testo);
    else
        MsgInformazione(testo);
}

// ---- FinestraRapida -------------------------------------------------------------------------------

FinestraRapida::FinestraRapida(StatoGlobale &g, const QString &strNome, QWidget *parent)
    : QDialog(parent), m_g(g), m_nome(strNome)
{
    setObjectName(strNome);
    setWindowIcon(finestre::IconaEdizione(g));
    // Esc and F1 are claimed from the main window's shortcuts in tastoFinestra and then handled in
    // keyPressEvent.
    m_tastiPropri << QKeyCombination(Qt::Key_Escape) << QKeyCombination(Qt::Key_F1);
}

// Finds the first enabled control, visible within this window, whose text carries the letter. A
// label counts just when it has an enabled buddy, which is what lets attiva use buddy() without a
// test.
QWidget *FinestraRapida::controlloDelTasto(QChar c) const
{
    if (c.isNull())
        return nullptr;
    for (QWidget *w : findChildren<QWidget *>()) {
        if (!w->isVisibleTo(const_cast<FinestraRapida *>(this)) || !w->isEnabled())
            continue;
        QString testo;
        if (auto *l = qobject_cast<QLabel *>(w)) {
            if (!l->buddy() || !l->buddy()->isEnabled())
                continue;
            testo = l->text();
        } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            testo = b->text();
        } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
            testo = g->title();
        } else {
            continue;
        }
        if (figlie::LetteraAccesso(testo) == c)
            return w;
    }
    return nullptr;
}

void FinestraRapida::attiva(QWidget *w)
{
    if (auto *l = qobject_cast<QLabel *>(w)) {
        l->buddy()->setFocus(Qt::ShortcutFocusReason);
    } else if (auto *b = qobject_cast<QPushButton *>(w)) {
        b->setFocus(Qt::ShortcutFocusReason);
        // The animated click lands about a tenth of a second later, so the check queued by the
        // focus change on the line above runs before the button's action.
        b->animateClick();
    } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        b->setFocus(Qt::ShortcutFocusReason);
        b->click();
    } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
        // Walks the focus chain once round from the group and stops at the first child that Tab
        // could reach; if there is none the focus does not move.
        for (QWidget *c = g->nextInFocusChain(); c && c != g; c = c->nextInFocusChain())
            if (g->isAncestorOf(c) && c->isEnabled() && c->isVisibleTo(this) && (c->focusPolicy() & Qt::TabFocus)) {
                c->setFocus(Qt::ShortcutFocusReason);
                break;
            }
    }
}

// A key arrives twice. Accepting its ShortcutOverride makes Qt deliver it as a key press instead
// of triggering a menu; the press then activates the control. Own keys such as Esc match in the
// first pass but not in the second, so they go on to keyPressEvent.
bool FinestraRapida::tastoFinestra(QEvent *e)
{
    auto *k = static_cast<QKeyEvent *>(e);
    QWidget *controllo = controlloDelTasto(figlie::LetteraDelTasto(*k));
    if (e->type() == QEvent::ShortcutOverride) {
        // Other modifiers, such as the keypad's, are dropped so that they do not spoil the
        // comparison.
        const Qt::KeyboardModifiers m = k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        // The window's own keys and access keys come before the main window's menus.
        if (controllo || m_tastiPropri.contains(QKeyCombination(m, Qt::Key(k->key())))) {
            e->accept();
            return true;
        }
        return false;
    }
    if (controllo) {
        e->accept();
        attiva(controllo);
        return true;
    }
    return false;
}

bool FinestraRapida::event(QEvent *e)
{
    if ((e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) && tastoFinestra(e))
        return true;
    return QDialog::event(e);
}

bool FinestraRapida::eventFilter(QObject *o, QEvent *e)
{
    // A control would keep an access key to itself (a text box takes the letter).
    if ((e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) && o != this && tastoFinestra(e))
        return true;
    if (e->type() == QEvent::FocusOut && !m_verificando && !m_chiusa) {
        // The listed fields, and every number box.
        auto *numero = qobject_cast<QLineEdit *>(o);
        const bool verificato = m_campiVerificati.contains(static_cast<QWidget *>(o))
                                || (numero && campi::LimiteCasella(numero) && !numero->isReadOnly());
        // Switching to another window or opening a popup takes the focus without the user having
        // left the field, so neither starts a check.
        const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
        if (verificato && r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason
            && (!m_chiudiSenzaVerifica || QApplication::focusWidget() != m_chiudiSenzaVerifica)) {
            m_daVerificare = static_cast<QWidget *>(o);
            // The check may show a message, so it waits until the focus change is complete. If the
            // window is destroyed first, the timer's call is dropped.
            QTimer::singleShot(0, this, [this] { VerificaInSospeso(); });
        }
    }
    return QDialog::eventFilter(o, e);
}

void FinestraRapida::VerificaAllUscita(const QList<QWidget *> &campi, QWidget *chiudi)
{
    m_campiVerificati = campi;
    m_chiudiSenzaVerifica = chiudi;
}

bool FinestraRapida::VerificaCampo(QWidget *) { return true; }

// The field is taken and cleared before it is checked, so of the timer and a direct caller the
// second finds nothing and gets true. A field destroyed meanwhile also counts as passed.
bool FinestraRapida::VerificaInSospeso()
{
    const QPointer<QWidget> campo = m_daVerificare;
    m_daVerificare.clear();
    // A window on its way out checks nothing more.
    return !campo || m_chiusa || Verifica(campo);
}

// The numeric rule comes first; VerificaCampo runs just for listed fields that pass it. The flag
// covers the messages too, whose focus changes would otherwise queue new checks.
bool FinestraRapida::Verifica(QWidget *campo)
{
    m_verificando = true;
    auto *numero = qobject_cast<QLineEdit *>(campo);
    bool ok = !numero || campi::ControllaNumero(numero);
    if (ok && m_campiVerificati.contains(campo))
        ok = VerificaCampo(campo);
    m_verificando = false;
    return ok;
}

bool FinestraRapida::VerificaNumeri()
{
    m_verificando = true;
    const bool ok = campi::VerificaNumeri(this);
    m_verificando = false;
    return ok;
}

// Moves the focus from code without checking the field being left.
void FinestraRapida::FuocoSenzaVerifica(QWidget *campo)
{
    m_verificando = true;
    campo->setFocus(Qt::OtherFocusReason);
    m_verificando = false;
}

QMdiSubWindow *FinestraRapida::sottoFinestra() const { return figlie::SottoFinestra(*this); }

bool FinestraRapida::Figlia() const { return sottoFinestra() != nullptr; }

// In the main window the surrounding sub-window has to close, or its empty frame would remain.
void FinestraRapida::Chiudi()
{
    if (QMdiSubWindow *s = sottoFinestra())
        s->close();
    else
        reject();
}

void FinestraRapida::MostraFiglia(QMdiArea *area)
{
    figlie::MostraNellArea(*this, area, m_flagsSottoFinestra);
}

int FinestraRapida::EseguiModale()
{
    setModal(true);
    return desktop::current().execDialog(*this);
}

FinestraRapida *FinestraRapida::Aperta(QMdiArea *area, const QString &strNome)
{
    return figlie::Aperta<FinestraRapida>(area, strNome);
}

FinestraRapida *FinestraRapida::ApriFiglia(QMdiArea *area, const QString &strNome,
                                           const std::function<FinestraRapida *()> &crea)
{
    FinestraRapida *f = Aperta(area, strNome);
    if (!f)
        f = crea();
    f->MostraFiglia(area);
    return f;
}

// Null outside the main window, so callers test the result.
QLabel *FinestraRapida::pannelloTasti() const
{
    if (!Figlia())
        return nullptr;
    auto *m = qobject_cast<MDIMain *>(window());
    return m ? m->pannelloTasti() : nullptr;
}

// Just stores the values; posiziona uses them at the first show, so a later call has no effect.
void FinestraRapida::ImpostaPosizionePredefinita(double fL, double fA, double twipSopraCentro)
{
    m_frazioneL = fL;
    m_frazioneA = fA;
    m_sopraCentro = twipSopraCentro;
}

void FinestraRapida::posiziona()
{
    figlie::Posiziona(*this, m_nome, {m_frazioneL, m_frazioneA, m_sopraCentro, true});
}

// The setup runs once, at the first show. Children created after it are not filtered unless their
// creator installs the filter.
void FinestraRapida::showEvent(QShowEvent *e)
{
    if (!m_posizionata) {
        m_posizionata = true;
        for (QWidget *w : findChildren<QWidget *>())
            w->installEventFilter(this);
        posiziona();
        if (QLabel *p = m_bTastiNellaBarra ? pannelloTasti() : nullptr)
            p->setText(QString::fromUtf8(kTastiStrumentiRapidi));
        if (m_bPreferenzeStampa)
            TastoProprio(QKeyCombination(Qt::ControlModifier, Qt::Key_S));
        Caricamento();
    }
    QDialog::showEvent(e);
}

void FinestraRapida::keyPressEvent(QKeyEvent *e)
{
    const bool nessunModificatore = (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) == 0;
    // Handled here because the dialog's own Esc would reject the dialog without closing the
    // sub-window around it.
    if (e->key() == Qt::Key_Escape && nessunModificatore) {
        e->accept();
        Chiudi();
        return;
    }
    if (e->key() == Qt::Key_F1 && nessunModificatore && m_intArgomentoGuida > 0) {
        e->accept();
        MostraArgomentoManuale(this, QStringLiteral("Main"), m_intArgomentoGuida);
        return;
    }
    if (m_bPreferenzeStampa && e->key() == Qt::Key_S
        && (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) == Qt::ControlModifier) {
        e->accept();
        Pref_Stampe preferenze(m_g, this);
        desktop::current().execDialog(preferenze);
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter presses the button that has the focus and moves on from a field, like Tab.
        e->accept();
        QWidget *fuoco = focusWidget();
        // Radio buttons are left out, so Enter on one moves on as from a field.
        if (auto *b = qobject_cast<QAbstractButton *>(fuoco); b && !qobject_cast<QRadioButton *>(b)) {
            b->click();
            return;
        }
        if (fuoco && !fuoco->property("invioFermo").toBool())
            focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Runs once although closing can arrive twice: QDialog's close event may itself call reject, which
// leads to done. The flag is set first so that focus changes during the unloading queue no check.
// The position is saved here, before the base class hides the window.
void FinestraRapida::chiusura()
{
    if (m_chiusa)
        return;
    m_chiusa = true;
    Scaricamento();
    if (QLabel *p = m_bTastiNellaBarra ? pannelloTasti() : nullptr)
        p->setText(MDIMain::TestoTasti());
    SalvaPosizioneFinestra(*this, m_nome, MemoriaFinestreProgramma());
}

void FinestraRapida::closeEvent(QCloseEvent *e)
{
    chiusura();
    QDialog::closeEvent(e);
}

void FinestraRapida::done(int r)
{
    chiusura();
    QDialog::done(r);
}
