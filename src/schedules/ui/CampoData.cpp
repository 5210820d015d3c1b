/*
 * Runs a masked date box: key, mouse and focus events pass through the line edit, while the date
 * rules come from the schedules functions, which work on the displayed text. Leaving the box leads
 * to convalida, which normalises the text, asks regola and stores the answer with the text it
 * judged. The calendar button asks convalida first and can reuse that answer. The key and cursor
 * helpers take a plain QLineEdit, so they also serve boxes of other classes.
 */
#include "schedules/ui/CampoData.h"

#include "foundation/ui/Cal.h"
#include "foundation/ui/Desktop.h"
#include "foundation/ui/TastiFunzione.h"
#include "ledger/Calendario.h"
#include "schedules/CampiData.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

namespace campi {

namespace {

const char kSenzaConvalida[] = "velsorSenzaConvalida";

schedules::TastoData tastoData(const QKeyEvent *e)
{
    using schedules::TastoData;
    const bool tastierino = e->modifiers() & Qt::KeypadModifier;
    switch (e->key()) {
    case Qt::Key_D: return TastoData::D;
    case Qt::Key_F2: return TastoData::F2;
    case Qt::Key_Plus: return tastierino ? TastoData::PiuTastierino : TastoData::Altro;
    case Qt::Key_Minus: return tastierino ? TastoData::MenoTastierino : TastoData::Altro;
    case Qt::Key_Home: return TastoData::Home;
    case Qt::Key_End: return TastoData::End;
    default: return TastoData::Altro;
    }
}

int statoMaiuscole(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? schedules::kMaiuscolo : 0) | (m & Qt::ControlModifier ? schedules::kControllo : 0)
           | (m & Qt::AltModifier ? schedules::kAlt : 0);
}

} // namespace

CampoData::CampoData(QWidget *parent) : QLineEdit(parent)
{
    // A 0 permits a digit without requiring one, so a half-typed date can stay in the box until
    // convalida judges it.
    setInputMask(QStringLiteral("00-00-0000; "));
    setText(QString());
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00-00-00000")) + 16);
}

void CampoData::impostaTesto(const QString &testo)
{
    setText(testo == schedules::kMascheraDataVuota ? QString() : testo);
    // The masked text always shows its separators, so a cleared string matches no text and the
    // next convalida runs the check.
    m_testoControllato.clear();
}

bool CampoData::vuoto() const
{
    for (QChar c : displayText())
        if (c.isDigit())
            return false;
    return true;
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

void CampoData::impostaData(const QDate &d) { impostaTesto(d.isValid() ? ledger::TestoData(d) : QString()); }

void CampoData::NonConvalida(QWidget *w) { w->setProperty(kSenzaConvalida, true); }

bool CampoData::convalida(bool forza)
{
    if (!m_controlloUscita)
        return true;
    // A message opened by regola can move the focus and lead back here; the nested call gets the
    // previous answer instead of asking again.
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
    // Stored after the rewriting, so an unforced call on the normalised text finds it checked.
    // Text that is no date leaves an empty box with the answer false: an unforced call still
    // refuses, a forced one passes.
    m_testoControllato = displayText();
    m_esito = ok;
    m_inControllo = false;
    return ok;
}

void ApriCalendario(QLineEdit *campo)
{
    Cal cal(campo->window(), MemoriaFinestreProgramma());
    cal.txt = campo;
    desktop::current().execDialog(cal);
}

void CampoData::ApriCalendario(bool bFuocoAlCampo)
{
    // Without campi:: the member would hide the free function and this would convert to bool,
    // calling itself without end.
    campi::ApriCalendario(this);
    if (bFuocoAlCampo)
        setFocus(Qt::OtherFocusReason);
}

void CampoData::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    // After the mouse press that gave the focus, which would place the cursor instead.
    QPointer<CampoData> campo = this;
    if (m_selezionaAlFuoco)
        QTimer::singleShot(0, this, [campo] {
            if (campo)
                SelezionaTesto(campo.data());
        });
    else if (vuoto())
        // Unless typing has begun meanwhile: a grid's editor gets the key that opened it.
        QTimer::singleShot(0, this, [campo] {
            if (campo && campo->vuoto())
                campo->setCursorPosition(0);
        });
}

void CampoData::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    // A popup or a switch of window is no departure from the box, and a focus loss while regola
    // runs must not start a second check.
    if (!m_controlloUscita || m_inControllo || e->reason() == Qt::PopupFocusReason
        || e->reason() == Qt::ActiveWindowFocusReason)
        return;
    // Qt has already recorded the new focus widget when this event arrives, so verso is where the
    // focus is going.
    QWidget *verso = QApplication::focusWidget();
    if (!verso || verso == this || verso->property(kSenzaConvalida).toBool() || verso->window() != window())
        return;
    if (!convalida(true)) {
        // Back into the box once the focus change under way has ended.
        QTimer::singleShot(0, this, [this] {
            setFocus(Qt::OtherFocusReason);
            selectAll();
        });
    }
}

void CampoData::keyPressEvent(QKeyEvent *e)
{
    if (bInvioSegue && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        focusNextChild();
        return;
    }
    if (GestisciTastoData(this, e, [this] { ApriCalendario(); })) {
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void CampoData::mousePressEvent(QMouseEvent *e)
{
    QLineEdit::mousePressEvent(e);
    CursoreAllInizioSeVuota(this);
}

void CursoreAllInizioSeVuota(QLineEdit *campo)
{
    for (const QChar c : campo->displayText())
        if (c.isDigit())
            return;
    // setCursorPosition would drop a selection, such as the one made on taking the focus.
    if (!campo->hasSelectedText())
        campo->setCursorPosition(0);
}

bool GestisciTastoData(QLineEdit *campo, const QKeyEvent *e, const std::function<void()> &apriCalendario)
{
    const schedules::TastoData tasto = tastoData(e);
    if (tasto == schedules::TastoData::Altro)
        return false;
    const schedules::EsitoTastiData esito =
        schedules::GestisciTastiData(campo->displayText(), tasto, statoMaiuscole(e->modifiers()));
    switch (esito.azione) {
    case schedules::EsitoTastiData::Azione::Nessuna: return false;
    // setText keeps m_testoControllato, so convalida checks again when the new text differs from
    // it.
    case schedules::EsitoTastiData::Azione::ScriviTesto: campo->setText(esito.testo); return true;
    case schedules::EsitoTastiData::Azione::ApriCalendario: apriCalendario(); return true;
    }
    return false;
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
    // The last square starts at 7 + 3 * 5.5 = 23.5 across and 14.5 + 2 * 4.5 = 23.5 down, within
    // the frame that ends at 28.5.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            g.drawRect(QRectF(7 + c * 5.5, 14.5 + r * 4.5, 3, 2.5));
    return QIcon(p);
}

QToolButton *PulsanteCalendario(CampoData *campo, const QString &strNome, Qt::FocusPolicy fuoco, QWidget *parent)
{
    auto *b = new QToolButton(parent ? parent : campo->parentWidget());
    b->setObjectName(strNome);
    b->setIcon(IconaCalendario());
    b->setToolTip(QStringLiteral("Calendario"));
    b->setFocusPolicy(fuoco);
    QObject::connect(b, &QToolButton::clicked, campo, [campo, fuoco] {
        // A button without focus causes no focus-out, so the check runs here; one that takes the
        // focus has usually run it already, and the unforced call reuses the answer.
        if (campo->convalida())
            campo->ApriCalendario(fuoco == Qt::NoFocus);
    });
    return b;
}

} // namespace campi
