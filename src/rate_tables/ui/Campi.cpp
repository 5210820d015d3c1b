#include "rate_tables/ui/Campi.h"

#include "foundation/numeric/Formati.h"
#include "foundation/numeric/Valori.h"
#include "foundation/ui/Cal.h"
#include "foundation/ui/Desktop.h"
#include "foundation/ui/TastiFunzione.h"
#include "ledger/Calendario.h"
#include "schedules/CampiData.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QToolButton>

namespace rate_tables {

namespace {

const char kSenzaConvalida[] = "velsorSenzaConvalida";

bool invio(const QKeyEvent *e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

} // namespace

// ---- CampoData --------------------------------------------------------------------------------

CampoData::CampoData(QWidget *parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("00-00-0000; "));
    setText(QString());
    InstallaTastiData(this);
    // Selecting on focus-in must wait until the mouse press has placed the cursor.
    SelezionaTestoAlFuoco(this);
    const int w = fontMetrics().horizontalAdvance(QStringLiteral("00-00-00000")) + 16;
    setMinimumWidth(w);
}

bool CampoData::vuoto() const
{
    return displayText() == schedules::kMascheraDataVuota || text().remove(QLatin1Char('-')).trimmed().isEmpty();
}

std::optional<QDate> CampoData::data() const
{
    if (vuoto())
        return std::nullopt;
    const QDate d = ledger::LeggiData(schedules::NormalizzaData(displayText()));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

void CampoData::impostaData(const QDate &d)
{
    setText(d.isValid() ? ledger::TestoData(d) : QString());
    m_testoControllato.clear();
}

void CampoData::NonConvalida(QWidget *w) { w->setProperty(kSenzaConvalida, true); }

bool CampoData::convalida(bool forza)
{
    if (m_inControllo)
        return m_esito;
    if (!forza && displayText() == m_testoControllato)
        return m_esito;
    m_inControllo = true;
    bool ok = true;
    if (!vuoto()) {
        const QString normale = schedules::NormalizzaData(displayText());
        if (normale == schedules::kMascheraDataVuota) {
            setText(QString());
            ok = false;
        } else {
            setText(normale);
            if (regola)
                ok = regola(ledger::LeggiData(normale));
        }
    }
    m_testoControllato = displayText();
    m_esito = ok;
    m_inControllo = false;
    return ok;
}

void CampoData::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    if (m_inControllo || e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason)
        return;
    QWidget *verso = QApplication::focusWidget();
    if (!verso || verso == this || verso->property(kSenzaConvalida).toBool() || verso->window() != window())
        return;
    if (!convalida(true)) {
        // Back into the field once the focus change under way has ended.
        QTimer::singleShot(0, this, [this] {
            setFocus(Qt::OtherFocusReason);
            selectAll();
        });
    }
}

void CampoData::keyPressEvent(QKeyEvent *e)
{
    if (invio(e) && e->modifiers() == Qt::NoModifier) {
        focusNextChild();
        return;
    }
    QLineEdit::keyPressEvent(e);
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

QToolButton *PulsanteCalendario(CampoData *campo, const QString &strNome)
{
    auto *b = new QToolButton(campo->parentWidget());
    b->setObjectName(strNome);
    b->setIcon(IconaCalendario());
    b->setToolTip(QStringLiteral("Calendario"));
    b->setFocusPolicy(Qt::NoFocus);
    QObject::connect(b, &QToolButton::clicked, campo, [campo] {
        if (campo->convalida())
            ApriCalendario(campo);
    });
    return b;
}

void ApriCalendario(CampoData *campo)
{
    Cal c(campo->window());
    c.txt = campo;
    desktop::current().execDialog(c);
    campo->setFocus();
}

QIcon IconaCalendario()
{
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(60, 60, 60), 1.5));
    g.setBrush(Qt::white);
    g.drawRoundedRect(QRectF(3.5, 5.5, 25, 23), 2, 2);
    g.setBrush(QColor(200, 40, 40));
    g.drawRect(QRectF(3.5, 5.5, 25, 6));
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(80, 80, 80));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            g.drawRect(QRectF(7 + c * 5.5, 14.5 + r * 4.5, 3, 2.5));
    return QIcon(p);
}

} // namespace rate_tables
