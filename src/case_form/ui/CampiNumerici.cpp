#include "case_form/ui/CampiNumerici.h"

#include "foundation/numeric/Formati.h"
#include "foundation/numeric/Valori.h"
#include "foundation/ui/Desktop.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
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
    campo->installEventFilter(new FiltroInvio(campo));
}

// ---- numbers ---------------------------------------------------------------------------------------

CampoNumero::CampoNumero(int decimali, num::Currency massimo, QWidget *parent)
    : QLineEdit(parent), m_massimo(massimo), m_decimali(decimali)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(this, &QLineEdit::editingFinished, this, &CampoNumero::conferma);
}

void CampoNumero::ImpostaValore(num::Currency valore)
{
    m_valore = valore;
    setText(testo(valore));
}

void CampoNumero::ImpostaDecimali(int decimali)
{
    m_decimali = decimali;
    setText(testo(m_valore));
}

void CampoNumero::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    if (!isReadOnly())
        selezionaDopo(this);
}

void CampoNumero::conferma()
{
    if (isReadOnly())
        return;
    const QString t = normale(text().trimmed());
    const std::optional<double> v = t.isEmpty() ? std::optional<double>(0.0) : num::parseItalianNumber(t);
    const num::Currency nuovo
        = v ? num::Currency::fromDouble(num::roundHalfAwayFromZero(*v, m_decimali)) : num::Currency{};
    if (!v || *v < 0 || nuovo > m_massimo) {
        desktop::current().beep();
        ImpostaValore(m_valore);
        return;
    }
    const bool cambiato = nuovo != m_valore;
    ImpostaValore(nuovo);
    if (cambiato)
        Q_EMIT valoreDigitato(nuovo);
}

CampoImporto::CampoImporto(QWidget *parent) : CampoNumero(2, num::Currency::fromWhole(999999999999LL), parent)
{
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]{0,24}")), this));
    ImpostaValore(num::Currency{});
}

QString CampoImporto::Testo(num::Currency valore, int decimali)
{
    return num::formatNumber(valore.toDouble(), decimali == 0 ? QStringLiteral("#,##0") : QStringLiteral("#,##0.00"));
}

CampoTasso::CampoTasso(int decimali, QWidget *parent) : CampoNumero(decimali, num::Currency::fromWhole(100), parent)
{
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,3}([,.][0-9]{0,%1})?").arg(decimali)), this));
    ImpostaValore(num::Currency{});
}

QString CampoTasso::testo(num::Currency valore) const
{
    QString schema = QStringLiteral("##0");
    if (decimali() > 0)
        schema += u'.' + QString(decimali(), u'0');
    return num::formatNumber(valore.toDouble(), schema);
}

QString CampoTasso::normale(const QString &digitato) const
{
    QString t = digitato;
    return t.replace(u'.', u',');
}

void CampoTasso::keyPressEvent(QKeyEvent *e)
{
    // A point typed (the numeric keypad's, say) is the decimal comma.
    if (e->text() == QStringLiteral(".")) {
        QKeyEvent virgola(e->type(), Qt::Key_Comma, e->modifiers(), QStringLiteral(","));
        QLineEdit::keyPressEvent(&virgola);
        return;
    }
    QLineEdit::keyPressEvent(e);
}

} // namespace case_form
