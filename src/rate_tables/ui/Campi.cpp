/*
 * Builds the edit boxes of the table editors and ties a number box's text to its numeric limit.
 * The constructor hands the limit to the shared rule in campi, and both valore() and the focus-out
 * handler go back to that rule to judge the text. Edits are reported through valoreModificato;
 * leaving the box checks the text first and then rewrites it with m_formato.
 */
#include "rate_tables/ui/Campi.h"

#include "foundation/numeric/Formati.h"
#include "foundation/numeric/Valori.h"
#include "foundation/ui/CasellaNumero.h"
#include "foundation/ui/TastiFunzione.h"

#include <QApplication>

#include <QFocusEvent>
#include <QKeyEvent>

namespace rate_tables {

namespace {

bool invio(const QKeyEvent *e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

} // namespace

CampoData *NuovoCampoData(QWidget *parent)
{
    auto *c = new CampoData(parent);
    c->impostaControlloUscita(true);
    return c;
}

// ---- numbers ----------------------------------------------------------------------------------

CampoNumero::CampoNumero(const num::LimiteNumero &limite, const QString &formato, QWidget *parent)
    : QLineEdit(parent), m_formato(formato)
{
    campi::ImpostaNumero(this, limite);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SelezionaTestoAlFuoco(this);
    // textEdited follows the user's edits and not setText, so impostaValore can load a value
    // without reporting a change.
    connect(this, &QLineEdit::textEdited, this, &CampoNumero::valoreModificato);
}

std::optional<double> CampoNumero::valore() const
{
    if (text().trimmed().isEmpty())
        return std::nullopt;
    return campi::NumeroAccettato(this);
}

void CampoNumero::impostaValore(std::optional<double> v)
{
    setText(v ? num::formatNumber(*v, m_formato) : QString());
}

void CampoNumero::impostaBloccato(bool bloccato)
{
    // Read-only alone is not enough: the flag also turns off the check on leaving, the zero for an
    // empty box and the normal key handling.
    m_bloccato = bloccato;
    setReadOnly(bloccato);
}

void CampoNumero::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    if (!m_bloccato && e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason) {
        // Leaving for "Chiudi" (or another window) checks nothing.
        const QWidget *verso = QApplication::focusWidget();
        const bool esente = !verso || verso == this || verso->property("velsorSenzaConvalida").toBool()
                            || verso->window() != window();
        if (!esente && !campi::ControllaNumero(this))
            return;
    }
    // A text the rule refuses stays as typed, for correction.
    if (!text().trimmed().isEmpty() && !campi::NumeroAccettato(this))
        return;
    const std::optional<double> v = valore();
    // impostaValore goes through setText, which emits no textEdited, so the step from empty to 0
    // is reported by hand; rewriting an existing value below is not a change.
    if (!v && bVuotoZero && !m_bloccato) {
        impostaValore(0.0);
        Q_EMIT valoreModificato();
    } else if (v) {
        impostaValore(v);
    }
}

void CampoNumero::keyPressEvent(QKeyEvent *e)
{
    // The key stops here even with bInvioSegue off, so no returnPressed is emitted and a
    // surrounding dialog does not press its default button.
    if (invio(e) && e->modifiers() == Qt::NoModifier) {
        if (bInvioSegue)
            focusNextChild();
        return;
    }
    if (m_bloccato) {
        // Moving about is allowed; typing is not.
        if (e->text().isEmpty() || e->matches(QKeySequence::Copy) || e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)
            QLineEdit::keyPressEvent(e);
        return;
    }
    if ((e->modifiers() & Qt::KeypadModifier) && (e->key() == Qt::Key_Period || e->key() == Qt::Key_Comma)) {
        insert(QStringLiteral(","));
        return;
    }
    QLineEdit::keyPressEvent(e);
}

} // namespace rate_tables
