/*
 * Number boxes that keep a value and its display apart: comparing text() with testo(m_valore)
 * tells whether something else has been typed. Leaving a box runs from focusOutEvent through
 * lasciata to Verifica, at once for a text that fits and by way of the event queue otherwise.
 * Verifica is the single place that takes typed text into the value and emits valoreDigitato. The
 * subclasses supply the display pattern and the limit as virtual functions, so their constructors,
 * not the base one, write the first text.
 */
#include "case_form/ui/CampiNumerici.h"

#include "foundation/numeric/Formati.h"
#include "foundation/numeric/Valori.h"
#include "foundation/ui/CasellaNumero.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

namespace case_form {
namespace {

class FiltroInvio : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
                // The keystroke becomes a Tab, which moves the focus on.
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                // sendEvent delivers before it returns, so the event may live on the stack. The
                // Tab passes this same filter again and falls through; returning true afterwards
                // keeps Enter from reaching a default button.
                QCoreApplication::sendEvent(o, &tab);
                return true;
            }
        }
        return false;
    }
};

void selezionaDopo(QLineEdit *campo)
{
    // After the mouse press that gave the focus has placed the cursor.
    QTimer::singleShot(0, campo, [campo] { campo->selectAll(); });
}

} // namespace

void InvioComeTab(QWidget *campo)
{
    // The filter is a child of the widget it watches and is deleted with it.
    campo->installEventFilter(new FiltroInvio(campo));
}

// ---- numbers ---------------------------------------------------------------------------------------

CampoNumero::CampoNumero(int decimali, num::Currency massimo, QWidget *parent)
    : QLineEdit(parent), m_massimo(massimo), m_decimali(decimali)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void CampoNumero::ImpostaValore(num::Currency valore)
{
    // Setting the value from code does not emit valoreDigitato, so a receiver of that signal can
    // write boxes without calling itself.
    m_valore = valore;
    setText(testo(valore));
}

void CampoNumero::ImpostaDecimali(int decimali)
{
    if (decimali == m_decimali)
        return;
    // Just the display is rebuilt, from the stored value: text typed but not yet taken is
    // replaced.
    m_decimali = decimali;
    setText(testo(m_valore));
}

void CampoNumero::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    if (!isReadOnly())
        selezionaDopo(this);
}

void CampoNumero::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    // A message box, a menu or another window taking the focus is no leaving of the box.
    if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason)
        lasciata();
}

bool CampoNumero::Accettabile() const
{
    // The value's own text passes without being parsed, so a box the user merely walks through is
    // not refused.
    return isReadOnly() || text() == testo(m_valore) || campi::NumeroAccettato(this, limite()).has_value();
}

void CampoNumero::lasciata()
{
    if (isReadOnly())
        return;
    // Taken at once when it fits, so that a command clicked meanwhile reads it.
    if (Accettabile()) {
        Verifica();
        return;
    }
    // Refused once the focus has settled: the message then brings it back.
    m_daVerificare = true;
    // With the box as context the call is dropped if the box is destroyed first. The flag is
    // cleared by Verifica, so a command that checks the box in the meantime does not lead to a
    // second message.
    QTimer::singleShot(0, this, [this] {
        if (m_daVerificare)
            Verifica();
    });
}

bool CampoNumero::Verifica()
{
    m_daVerificare = false;
    if (isReadOnly() || text() == testo(m_valore))
        return true;
    // On refusal the value and the text both stay as they are, and the caller learns it from the
    // result.
    if (!campi::ControllaNumero(this, limite()))
        return false;
    const num::Currency nuovo = num::Currency::fromDouble(campi::NumeroAccettato(this, limite()).value_or(0));
    // Compared before the value is overwritten. Typing "5" over "5,00" merely restores the display
    // and emits nothing; a real change is announced once valore() already returns the new figure.
    const bool cambiato = nuovo != m_valore;
    ImpostaValore(nuovo);
    if (cambiato)
        Q_EMIT valoreDigitato(nuovo);
    return true;
}

CampoImporto::CampoImporto(QWidget *parent) : CampoNumero(2, num::Currency::fromWhole(999999999999LL), parent)
{
    campi::ImpostaCaratteriNumero(this, limite());
    ImpostaValore(num::Currency{});
}

num::LimiteNumero CampoImporto::limite() const { return num::LimiteImporto(decimali(), massimo().toDouble()); }

QString CampoImporto::Testo(num::Currency valore, int decimali)
{
    return num::formatNumber(valore.toDouble(), decimali == 0 ? QStringLiteral("#,##0") : QStringLiteral("#,##0.00"));
}

CampoTasso::CampoTasso(int decimali, QWidget *parent) : CampoNumero(decimali, num::Currency::fromWhole(100), parent)
{
    campi::ImpostaCaratteriNumero(this, limite());
    ImpostaValore(num::Currency{});
}

num::LimiteNumero CampoTasso::limite() const { return num::LimiteTasso(decimali(), massimo().toDouble()); }

QString CampoTasso::testo(num::Currency valore) const
{
    // Three decimals give "##0.000"; with none the point is left out as well.
    QString schema = QStringLiteral("##0");
    if (decimali() > 0)
        schema += u'.' + QString(decimali(), u'0');
    return num::formatNumber(valore.toDouble(), schema);
}

void CampoTasso::keyPressEvent(QKeyEvent *e)
{
    // A point typed (the numeric keypad's, say) is the decimal comma.
    if (e->text() == QStringLiteral(".")) {
        // A new event is needed because the line edit inserts the event's text, not its key.
        QKeyEvent virgola(e->type(), Qt::Key_Comma, e->modifiers(), QStringLiteral(","));
        QLineEdit::keyPressEvent(&virgola);
        return;
    }
    QLineEdit::keyPressEvent(e);
}

} // namespace case_form
