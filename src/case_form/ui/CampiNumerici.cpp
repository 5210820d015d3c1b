#include "case_form/ui/CampiNumerici.h"

#include "foundation/numeric/Formati.h"
#include "foundation/numeric/Valori.h"
#include "foundation/ui/Cal.h"
#include "foundation/ui/Desktop.h"
#include "foundation/ui/TastiFunzione.h"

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

// ---- amounts ----------------------------------------------------------------------------------------

CampoImporto::CampoImporto(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]{0,24}")), this));
    ImpostaValore(num::Currency{});
    connect(this, &QLineEdit::editingFinished, this, &CampoImporto::conferma);
}

QString CampoImporto::Testo(num::Currency valore, int decimali)
{
    return num::formatNumber(valore.toDouble(), decimali == 0 ? QStringLiteral("#,##0") : QStringLiteral("#,##0.00"));
}

void CampoImporto::ImpostaValore(num::Currency valore)
{
    m_valore = valore;
    setText(Testo(valore, m_decimali));
}

void CampoImporto::ImpostaDecimali(int decimali)
{
    m_decimali = decimali;
    setText(Testo(m_valore, m_decimali));
}

void CampoImporto::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    if (!isReadOnly())
        selezionaDopo(this);
}

void CampoImporto::conferma()
{
    if (isReadOnly())
        return;
    const QString t = text().trimmed();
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

// ---- rates -------------------------------------------------------------------------------------------

CampoTasso::CampoTasso(int decimali, QWidget *parent) : QLineEdit(parent), m_decimali(decimali)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,3}([,.][0-9]{0,%1})?").arg(decimali)), this));
    ImpostaValore(num::Currency{});
    connect(this, &QLineEdit::editingFinished, this, &CampoTasso::conferma);
}

void CampoTasso::ImpostaValore(num::Currency valore)
{
    m_valore = valore;
    QString schema = QStringLiteral("##0");
    if (m_decimali > 0)
        schema += u'.' + QString(m_decimali, u'0');
    setText(num::formatNumber(valore.toDouble(), schema));
}

void CampoTasso::keyPressEvent(QKeyEvent *e)
{
    // A point typed on the numeric keypad is the decimal comma.
    if (e->text() == QStringLiteral(".")) {
        QKeyEvent virgola(e->type(), Qt::Key_Comma, e->modifiers(), QStringLiteral(","));
        QLineEdit::keyPressEvent(&virgola);
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void CampoTasso::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    selezionaDopo(this);
}

void CampoTasso::conferma()
{
    QString t = text().trimmed();
    t.replace(u'.', u',');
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

// ---- dates -------------------------------------------------------------------------------------------

CampoData::CampoData(QWidget *parent, bool bSelezionaAlFuoco) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("00-00-0000"));
    InstallaTastiData(this);
    if (bSelezionaAlFuoco)
        SelezionaTestoAlFuoco(this);
}

QString CampoData::testo() const
{
    QString t = text();
    t.remove(u' ');
    return t == QStringLiteral("--") ? QString() : text();
}

} // namespace case_form
