#include "case_entry/ui/CampiPannelli.h"

#include "case_entry/GestoriRisposte.h"

#include "foundation/numeric/Formati.h"
#include "foundation/ui/CasellaNumero.h"
#include "foundation/ui/TastiFunzione.h"
#include "schedules/CampiData.h"
#include "schedules/ui/CampoData.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace case_entry {
namespace {

int g_sospensioni = 0;

bool tastoInvio(const QKeyEvent *e)
{
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
           && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
}

} // namespace

CasellaPannello::CasellaPannello(QWidget *parent) : QLineEdit(parent) {}

void CasellaPannello::Sospendi(bool sospeso)
{
    g_sospensioni += sospeso ? 1 : -1;
}

bool CasellaPannello::Sospesa() { return g_sospensioni > 0; }

void CasellaPannello::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    if (e->reason() != Qt::MouseFocusReason) {
        // Now, not later: keys typed ahead (the next answer right after Enter) are already on
        // their way and must replace the text, not be selected and replaced in turn.
        SelezionaTesto(this);
        return;
    }
    // After the press, which places the cursor; not once typing has begun.
    QPointer<CasellaPannello> casella = this;
    const QString prima = text();
    QTimer::singleShot(0, this, [casella, prima] {
        if (casella && casella->hasFocus() && casella->text() == prima)
            SelezionaTesto(casella.data());
    });
}

void CasellaPannello::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    // A message box, a menu or another program taking the focus is no leaving of the box.
    if (Sospesa() || e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason)
        return;
    const QWidget *verso = QApplication::focusWidget();
    if (verso && verso->window() != window())
        return;
    Q_EMIT lasciata();
}

void CasellaPannello::keyPressEvent(QKeyEvent *e)
{
    if (tastoInvio(e)) {
        e->accept();
        Q_EMIT invio();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

// ---- amounts ----------------------------------------------------------------------------------

CasellaImporto::CasellaImporto(QWidget *parent) : CasellaPannello(parent)
{
    setAlignment(Qt::AlignRight);
    ImpostaDecimali(2);
}

void CasellaImporto::ImpostaDecimali(int decimali)
{
    if (decimali == m_decimali && validator())
        return;
    const bool cambiati = decimali != m_decimali;
    const std::optional<double> prima = valore();
    m_decimali = decimali;
    // Every character of an amount, with no length limit: what does not fit is refused with the
    // reason when the box is left, never cut while typing.
    campi::ImpostaCaratteriNumero(this, limite());
    // The amount in the currency's own form.
    if (cambiati && prima)
        MostraValore(*prima, true);
}

num::LimiteNumero CasellaImporto::limite() const
{
    return num::LimiteImporto(m_decimali, num::MassimoImporto(m_decimali));
}

void CasellaImporto::MostraValore(double v, bool riscrivi)
{
    // A text the rule refuses stays for correction.
    if (!riscrivi && (valore() == v || !valore()))
        return;
    setText(v == 0 ? QString()
                   : num::formatNumber(v, m_decimali > 0 ? QStringLiteral("#,##0.00") : QStringLiteral("#,##0")));
}

std::optional<double> CasellaImporto::valore() const
{
    const num::EsitoNumero e = num::VerificaNumero(text(), limite());
    if (!e.accettabile())
        return std::nullopt;
    return e.valore;
}

// ---- rates ------------------------------------------------------------------------------------

CasellaTasso::CasellaTasso(QWidget *parent) : CasellaPannello(parent)
{
    setAlignment(Qt::AlignRight);
    // Every character of a rate, with no length limit: the wizard checks the whole text when the
    // box is left or its panel confirmed.
    campi::ImpostaCaratteriNumero(this, num::LimiteTasso(4, num::kMassimoTassoPratica));
}

void CasellaTasso::keyPressEvent(QKeyEvent *e)
{
    // The point, of either keyboard, is the decimal comma.
    if (e->text() == QLatin1String(".")) {
        QKeyEvent virgola(e->type(), Qt::Key_Comma, e->modifiers() & ~Qt::KeypadModifier, QStringLiteral(","));
        CasellaPannello::keyPressEvent(&virgola);
        e->accept();
        return;
    }
    CasellaPannello::keyPressEvent(e);
}

void CasellaTasso::MostraValore(double v)
{
    if (valore() == v && !text().isEmpty())
        return;
    setText(num::formatNumber(v, QStringLiteral("##0.00##")));
}

std::optional<double> CasellaTasso::valore() const
{
    if (const std::optional<num::Currency> c = LeggiTasso(text()))
        return c->toDouble();
    return std::nullopt;
}

// ---- dates ------------------------------------------------------------------------------------

CasellaData::CasellaData(QWidget *parent) : CasellaPannello(parent)
{
    setInputMask(QStringLiteral("00-00-0000; "));
    setText(QString());
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00-00-00000")) + 16);
    setMaximumWidth(minimumWidth() + 24);
}

bool CasellaData::vuota() const
{
    for (const QChar c : text())
        if (c.isDigit())
            return false;
    return true;
}

std::optional<QDate> CasellaData::data() const
{
    if (vuota())
        return std::nullopt;
    return num::parseDate(schedules::NormalizzaData(displayText()));
}

void CasellaData::MostraData(const std::optional<QDate> &d)
{
    if (d ? data() == d : vuota())
        return;
    setText(d ? num::formatDate(*d) : QString());
}

void CasellaData::ApriCalendario()
{
    campi::ApriCalendario(this);
    setFocus(Qt::OtherFocusReason);
    Q_EMIT lasciata();
}

void CasellaData::mousePressEvent(QMouseEvent *e)
{
    CasellaPannello::mousePressEvent(e);
    campi::CursoreAllInizioSeVuota(this);
}

void CasellaData::keyPressEvent(QKeyEvent *e)
{
    if (campi::GestisciTastoData(this, e, [this] { ApriCalendario(); })) {
        e->accept();
        return;
    }
    CasellaPannello::keyPressEvent(e);
}

} // namespace case_entry
