#include "archive_lists/ui/FinestraElenco.h"
#include "foundation/ui/Messaggi.h"

#include "archive_lists/ElencoPratiche.h"
#include "foundation/Preferenze.h"
#include "foundation/ui/Desktop.h"
#include "foundation/ui/Guida.h"
#include "foundation/ui/PosizioneWidget.h"
#include "foundation/ui/TastiFunzione.h"
#include "main_window/ui/ComuneFinestre.h"
#include "main_window/ui/MDIMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

namespace archive_lists {

namespace {

QChar letteraAccesso(const QString &testo)
{
    for (qsizetype i = 0; i + 1 < testo.size(); ++i) {
        if (testo.at(i) != u'&')
            continue;
        if (testo.at(i + 1) == u'&') {
            ++i;
            continue;
        }
        return testo.at(i + 1).toLower();
    }
    return {};
}

} // namespace

FinestraElenco::FinestraElenco(StatoGlobale &g, const QString &strNome, int intArgomentoGuida, QWidget *parent)
    : QWidget(parent), m_g(g), m_nome(strNome), m_intArgomentoGuida(intArgomentoGuida)
{
    setObjectName(strNome);
    setWindowIcon(finestre::IconaEdizione(g));
}

QMdiSubWindow *FinestraElenco::sottoFinestra() const { return qobject_cast<QMdiSubWindow *>(parentWidget()); }

void FinestraElenco::MostraFiglia(QMdiArea *area)
{
    QMdiSubWindow *s = sottoFinestra();
    if (!s && area) {
        s = area->addSubWindow(this);
        s->setAttribute(Qt::WA_DeleteOnClose);
        s->setObjectName(m_nome);
        s->setWindowIcon(windowIcon());
        // A window of the area that closes puts the main window's keys back: the list's return
        // when it is the active one again.
        connect(area, &QMdiArea::subWindowActivated, this, [this, s](QMdiSubWindow *attiva) {
            if (attiva == s && m_caricata && !m_chiusa)
                MostraTastiElenco();
        });
    }
    if (!s) {
        setAttribute(Qt::WA_DeleteOnClose);
        show();
        raise();
        activateWindow();
        return;
    }
    if (s->isMinimized())
        s->showNormal();
    s->show();
    area->setActiveSubWindow(s);
    s->raise();
}

void FinestraElenco::Chiudi()
{
    if (QMdiSubWindow *s = sottoFinestra())
        s->close();
    else
        close();
}

QWidget *FinestraElenco::aperta(QMdiArea *area, const QString &strNome)
{
    if (!area)
        return nullptr;
    for (QMdiSubWindow *s : area->subWindowList()) {
        auto *f = qobject_cast<FinestraElenco *>(s->widget());
        if (f && f->nome() == strNome && !f->m_chiusa)
            return f;
    }
    return nullptr;
}

void FinestraElenco::ImpostaPosizionePredefinita(double fL, double fA, double twipSopraCentro)
{
    m_frazioneL = fL;
    m_frazioneA = fA;
    m_sopraCentro = twipSopraCentro;
}

QToolButton *FinestraElenco::CreaPulsanteAiuto()
{
    auto *b = new QToolButton(this);
    b->setObjectName(QStringLiteral("imgHelp"));
    b->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    b->setIconSize(QSize(24, 24));
    b->setAutoRaise(true);
    b->setToolTip(QStringLiteral("Guida"));
    b->setFocusPolicy(Qt::NoFocus);
    bool mostra = true;
    if (m_g.dbArchivio.isOpen()) {
        try {
            const QVariant v = LeggiPreferenza(m_g.dbArchivio, QStringLiteral("MostraPulsantiAiuto"), true);
            mostra = !v.isNull() && v.toBool();
        } catch (const std::exception &) {
            // A preference that cannot be read leaves the picture shown.
        }
    }
    b->setVisible(mostra);
    const int argomento = m_intArgomentoGuida;
    connect(b, &QToolButton::clicked, this, [this, argomento] { MostraArgomentoManuale(this, QStringLiteral("Main"), argomento); });
    return b;
}

QLabel *FinestraElenco::pannelloTasti() const
{
    auto *m = qobject_cast<MDIMain *>(window());
    return m ? m->pannelloTasti() : nullptr;
}

void FinestraElenco::MostraTastiElenco()
{
    if (QLabel *p = pannelloTasti())
        p->setText(kTastiElenco);
}

void FinestraElenco::posiziona()
{
    if (RipristinaPosizioneFinestra(*this, m_nome, MemoriaFinestreProgramma()))
        return;
    QMdiSubWindow *s = sottoFinestra();
    QRect zona;
    if (s && s->mdiArea())
        zona = QRect(QPoint(0, 0), s->mdiArea()->viewport()->size());
    else if (QScreen *schermo = screen() ? screen() : QGuiApplication::primaryScreen())
        zona = schermo->availableGeometry();
    if (zona.isEmpty())
        return;
    QWidget *w = s ? static_cast<QWidget *>(s) : this;
    const int larghezza = std::min(zona.width(), int(zona.width() * m_frazioneL));
    const int altezza = std::min(zona.height(), int(zona.height() * m_frazioneA));
    const int x = zona.x() + (zona.width() - larghezza) / 2;
    const int y = zona.y() + std::max(0, (zona.height() - altezza) / 2 - int(m_sopraCentro / kTwipPerPixel));
    w->setGeometry(x, y, larghezza, altezza);
}

void FinestraElenco::showEvent(QShowEvent *e)
{
    if (!m_caricata) {
        m_caricata = true;
        for (QWidget *w : findChildren<QWidget *>())
            w->installEventFilter(this);
        InoltraTastiFunzione(this);
        posiziona();
        MostraTastiElenco();
        Caricamento();
    }
    QWidget::showEvent(e);
}

void FinestraElenco::closeEvent(QCloseEvent *e)
{
    if (!m_chiusa) {
        m_chiusa = true;
        Scaricamento();
        if (QLabel *p = pannelloTasti())
            p->setText(MDIMain::TestoTasti());
        SalvaPosizioneFinestra(*this, m_nome, MemoriaFinestreProgramma());
    }
    QWidget::closeEvent(e);
}

bool FinestraElenco::tastoAccesso(QEvent *e)
{
    auto *k = static_cast<QKeyEvent *>(e);
    const Qt::KeyboardModifiers m = k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool semplice = m == Qt::NoModifier;
    if (semplice && (k->key() == Qt::Key_Escape || (k->key() == Qt::Key_F1 && m_intArgomentoGuida > 0))) {
        if (e->type() == QEvent::KeyPress) {
            if (k->key() == Qt::Key_Escape)
                Chiudi();
            else
                MostraArgomentoManuale(this, QStringLiteral("Main"), m_intArgomentoGuida);
        }
        e->accept();
        return true;
    }
    if (semplice && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
        // Enter presses the button that has the focus.
        auto *b = qobject_cast<QPushButton *>(QApplication::focusWidget());
        if (!b || !isAncestorOf(b))
            return false;
        if (e->type() == QEvent::KeyPress)
            b->click();
        e->accept();
        return true;
    }
    if (m != Qt::AltModifier || k->key() < Qt::Key_A || k->key() > Qt::Key_Z)
        return false;
    const QChar lettera = QChar(u'a' + (k->key() - Qt::Key_A));
    for (QAbstractButton *b : findChildren<QAbstractButton *>()) {
        if (!b->isVisibleTo(this) || !b->isEnabled() || letteraAccesso(b->text()) != lettera)
            continue;
        // The window's own access keys come before the main window's menus.
        if (e->type() == QEvent::KeyPress) {
            b->setFocus(Qt::ShortcutFocusReason);
            b->click();
        }
        e->accept();
        return true;
    }
    return false;
}

bool FinestraElenco::event(QEvent *e)
{
    if ((e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) && tastoAccesso(e))
        return true;
    return QWidget::event(e);
}

bool FinestraElenco::eventFilter(QObject *o, QEvent *e)
{
    if ((e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) && o != this && tastoAccesso(e))
        return true;
    return QWidget::eventFilter(o, e);
}


} // namespace archive_lists
