#include "rate_tables/ui/Campi.h"

#include "foundation/numeric/Formati.h"
#include "foundation/numeric/Valori.h"
#include "foundation/ui/TastiFunzione.h"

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

ValidatoreNumero::ValidatoreNumero(double massimo, int decimali, QObject *parent)
    : QValidator(parent), m_massimo(massimo), m_decimali(decimali)
{
}

QValidator::State ValidatoreNumero::validate(QString &input, int &) const
{
    const QString t = input.trimmed();
    if (t.isEmpty())
        return Acceptable;
    int virgole = 0, decimali = 0;
    for (QChar c : t) {
        if (c == QLatin1Char(',')) {
            if (++virgole > 1 || m_decimali == 0)
                return Invalid;
        } else if (c == QLatin1Char('.')) {
            if (virgole)
                return Invalid;
        } else if (c.isDigit()) {
            if (virgole && ++decimali > m_decimali)
                return Invalid;
        } else {
            return Invalid;
        }
    }
    QString cifre = t;
    cifre.remove(QLatin1Char('.'));
    if (cifre == QLatin1String(",") )
        return Intermediate;
    if (cifre.endsWith(QLatin1Char(',')))
        cifre.chop(1);
    if (cifre.startsWith(QLatin1Char(',')))
        cifre.prepend(QLatin1Char('0'));
    const std::optional<double> v = num::parseItalianNumber(cifre);
    if (!v)
        return Intermediate;
    return *v <= m_massimo ? Acceptable : Invalid;
}

CampoNumero::CampoNumero(double massimo, int decimali, const QString &formato, QWidget *parent)
    : QLineEdit(parent), m_formato(formato)
{
    setValidator(new ValidatoreNumero(massimo, decimali, this));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SelezionaTestoAlFuoco(this);
    connect(this, &QLineEdit::textEdited, this, &CampoNumero::valoreModificato);
}

std::optional<double> CampoNumero::valore() const
{
    QString t = text().trimmed();
    if (t.isEmpty())
        return std::nullopt;
    t.remove(QLatin1Char('.'));
    if (t.startsWith(QLatin1Char(',')))
        t.prepend(QLatin1Char('0'));
    if (t.endsWith(QLatin1Char(',')))
        t.chop(1);
    return num::parseItalianNumber(t);
}

void CampoNumero::impostaValore(std::optional<double> v)
{
    setText(v ? num::formatNumber(*v, m_formato) : QString());
}

void CampoNumero::impostaBloccato(bool bloccato)
{
    m_bloccato = bloccato;
    setReadOnly(bloccato);
}

void CampoNumero::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    const std::optional<double> v = valore();
    if (!v && bVuotoZero && !m_bloccato) {
        impostaValore(0.0);
        Q_EMIT valoreModificato();
    } else if (v) {
        impostaValore(v);
    }
}

void CampoNumero::keyPressEvent(QKeyEvent *e)
{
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
