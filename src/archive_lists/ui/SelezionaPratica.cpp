/*
 * Asks for a case number and year in a modal dialog and writes the answer straight into the
 * caller's RispostaNumero. OK() completes a short year, hands both texts to ConfermaSelezione,
 * then either warns and stays open or stores the answer and accepts. Accepting, cancelling and
 * closing all end in done(), where m_risposto tells whether an answer has already been written.
 * Keys take two routes: eventFilter sees those of the two fields first, and keyPressEvent gets
 * what reaches the dialog itself.
 */
#include "archive_lists/ui/SelezionaPratica.h"

#include "archive_lists/ElencoPratiche.h"
#include "archive_lists/SelezioneNumero.h"
#include "foundation/ui/Desktop.h"
#include "foundation/ui/Messaggi.h"
#include "foundation/ui/TastiFunzione.h"
#include "main_window/ui/ComuneFinestre.h"
#include "main_window/ui/MDIMain.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace archive_lists {

namespace {

const QString kTastiPrincipale = QStringLiteral(
    "F2 = Dottrina  |  F3 = Giurisprudenza  |  F6 = Blocco note  |  F8 = Visualizza tassi  |  F9 = Visualizza indici");

// The pattern also matches an empty text, so a field can be cleared. The validator is a child of
// the field and is deleted with it.
QLineEdit *campo(QWidget *parent, const char *nome)
{
    auto *c = new QLineEdit(parent);
    c->setObjectName(QString::fromLatin1(nome));
    // Every digit typed: one too many is refused with the reason at "&OK", never cut.
    c->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), c));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    c->setFont(f);
    c->setAlignment(Qt::AlignRight);
    SelezionaTestoAlFuoco(c);
    return c;
}

// Finds the main window by type among the top-level widgets. The answer is null when there is
// none, and pannello() then does nothing.
MDIMain *principale()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<MDIMain *>(w))
            return m;
    return nullptr;
}

} // namespace

// Both g and frmChiamante are kept as references, so they must outlive the dialog. The window
// flags ask for a title bar without a close button.
SelezionaPratica::SelezionaPratica(StatoGlobale &g, RispostaNumero &frmChiamante, bool bDaElenco, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_g(g),
      m_chiamante(frmChiamante), m_bDaElenco(bDaElenco)
{
    // showEvent() and done() pass this name when they place the window and save its position, so
    // the two must keep seeing the same one.
    setObjectName(QStringLiteral("SelezionaPratica"));
    setWindowIcon(finestre::IconaEdizione(g));
    QString caption = bDaElenco ? QStringLiteral("Ricerca della pratica") : QStringLiteral("Modifica della pratica");
    if (g.bCalcoloTassoUsura)
        caption += QStringLiteral(" - Calcolo del tasso (di usura)");
    setWindowTitle(caption);

    txtNumero = campo(this, "txtNumero");
    txtAnno = campo(this, "txtAnno");
    auto *etichetta = new QLabel(QStringLiteral("&Numero della pratica"), this);
    etichetta->setBuddy(txtNumero);
    auto *barra = new QLabel(QStringLiteral("/"), this);
    QFont f = barra->font();
    f.setBold(true);
    barra->setFont(f);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdAnnulla = new QPushButton(QStringLiteral("&Annulla"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    // Push buttons in a QDialog are auto-default unless told otherwise: "&Annulla" would take over
    // the default role from "&OK" on getting the focus.
    for (QPushButton *b : {cmdOK, cmdAnnulla})
        b->setAutoDefault(false);
    // Drawn as the button Enter presses from the year.
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &SelezionaPratica::OK);
    connect(cmdAnnulla, &QPushButton::clicked, this, &SelezionaPratica::Annulla);

    auto *campi = new QHBoxLayout;
    campi->addWidget(etichetta);
    campi->addWidget(txtNumero, 2);
    campi->addWidget(barra);
    campi->addWidget(txtAnno, 1);
    auto *pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(cmdOK);
    pulsanti->addWidget(cmdAnnulla);
    auto *v = new QVBoxLayout(this);
    v->addStretch(1);
    v->addLayout(campi);
    v->addStretch(1);
    v->addLayout(pulsanti);

    // A focus-out event goes to the field alone and does not rise to the dialog, so a filter is
    // needed to see it.
    for (QWidget *w : {static_cast<QWidget *>(txtNumero), static_cast<QWidget *>(txtAnno)})
        w->installEventFilter(this);
    InoltraTastiFunzione(this);
    // Enter in the number relies on this order: focusNextChild() in eventFilter() lands on the
    // year because it comes next.
    setTabOrder(txtNumero, txtAnno);
    setTabOrder(txtAnno, cmdOK);
    setTabOrder(cmdOK, cmdAnnulla);
    txtNumero->setFocus();
}

void SelezionaPratica::pannello(const QString &testo)
{
    if (MDIMain *m = principale())
        m->pannelloTasti()->setText(testo);
}

void SelezionaPratica::showEvent(QShowEvent *e)
{
    // A window can be shown more than once; the flag keeps a later show from moving it back to its
    // stored place.
    if (!m_posizionata) {
        m_posizionata = true;
        finestre::Posiziona(*this, objectName(), 0.346, 0.233);
        pannello(m_bDaElenco ? kTastiElenco : kTastiPrincipale);
    }
    QDialog::showEvent(e);
}

// An empty year stays empty, so that OK() can still tell "both fields empty" from "one field
// missing". The same text may pass here twice, on leaving the field and again in OK().
void SelezionaPratica::completaAnno()
{
    if (!txtAnno->text().isEmpty())
        txtAnno->setText(CompletaAnnoSelezione(txtAnno->text(), oggi));
}

// The caller's members are written only after both refusals have been ruled out, so a refused
// entry leaves them as they were.
void SelezionaPratica::OK()
{
    // An access key presses "&OK" without the focus leaving the year: complete it here too.
    completaAnno();
    const ConfermaNumero c = ConfermaSelezione(txtNumero->text(), txtAnno->text());
    if (c.bIncompleta) {
        MsgAttenzione(kMsgNumeroEAnno);
        txtNumero->setFocus();
        return;
    }
    if (!c.strMotivo.isEmpty()) {
        MsgAttenzione(c.strMotivo);
        QLineEdit *campo = c.bFuocoAnno ? txtAnno : txtNumero;
        // setFocus() does nothing when the field already has the focus, so the text is selected
        // explicitly and the next digit typed replaces it.
        campo->setFocus();
        campo->selectAll();
        return;
    }
    m_chiamante.strNumero = c.strNumero;
    // The year is optional in the outcome: when there is none, the caller keeps the year it had.
    if (c.strAnno)
        m_chiamante.strAnno = *c.strAnno;
    // Must come before accept(), which calls done(): with the flag still false, done() would clear
    // the number just stored.
    m_risposto = true;
    accept();
}

// The empty number is the sign of a cancel; the caller's year is not touched.
void SelezionaPratica::Annulla()
{
    m_chiamante.strNumero.clear();
    m_risposto = true;
    reject();
}

bool SelezionaPratica::eventFilter(QObject *o, QEvent *e)
{
    if (o == txtAnno && e->type() == QEvent::FocusOut) {
        // "&Annulla" does not validate the field it is reached from.
        QWidget *verso = QApplication::focusWidget();
        // Switching to another window or opening a context menu does not end the typing: a year
        // left at "19" for a moment must not be completed under the user.
        if (verso != cmdAnnulla && static_cast<QFocusEvent *>(e)->reason() != Qt::ActiveWindowFocusReason
            && static_cast<QFocusEvent *>(e)->reason() != Qt::PopupFocusReason)
            completaAnno();
    }
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Enter on the numeric keypad carries KeypadModifier, so that bit is masked out; with
        // Ctrl, Shift or Alt the key goes on to the field.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // From the number Enter moves on to the year; from the year, the last field, it
            // confirms: a second Enter on a button the user cannot see focused is no answer.
            if (o == txtAnno)
                OK();
            else
                focusNextChild();
            // The key stops here. Passed on, it would rise from the field to keyPressEvent().
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void SelezionaPratica::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        Annulla();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter presses the button that has the focus; QDialog would press a default one.
        if (auto *b = qobject_cast<QPushButton *>(focusWidget()))
            b->click();
        // Enter is consumed even when no button has the focus, so it never reaches QDialog's own
        // handling.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void SelezionaPratica::done(int r)
{
    // Closed another way (the window manager): as "&Annulla".
    if (!m_risposto)
        m_chiamante.strNumero.clear();
    m_risposto = true;
    // The case list keeps its own keys in the panel; otherwise the main window's text replaces the
    // one set in showEvent().
    if (!m_bDaElenco)
        pannello(MDIMain::TestoTasti());
    // Saved before the base class hides the window, and whatever the result.
    finestre::SalvaPosizione(*this, objectName());
    QDialog::done(r);
}

// The outcome is read from risposta, not from a return value: an empty strNumero means cancelled.
void ChiediNumeroPratica(StatoGlobale &g, RispostaNumero &risposta, bool bDaElenco, QWidget *parent)
{
    SelezionaPratica dialogo(g, risposta, bDaElenco, parent);
    desktop::current().execDialog(dialogo);
}

} // namespace archive_lists
