/*
 * Two dialogs guard the sensitive data: one takes the password, the other asks whether to have one
 * and opens the first when the answer is yes. The login window has three modes: first password,
 * check and change. Apri picks one of the first two from the stored state, and Modifica switches
 * to the third. Conferma passes the boxes and the two mode flags to ConfermaLogin and acts on the
 * outcome it returns. The event filter reads the same flags to decide what Enter does and when the
 * current password is checked early.
 */
#include "main_window/ui/frmLogin.h"

#include "foundation/Errore.h"
#include "foundation/ui/Messaggi.h"
#include "foundation/ui/TastiFunzione.h"
#include "main_window/ui/ComuneFinestre.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using protezione::CampoLogin;
using protezione::EsitoLogin;

namespace {

// The capitals are applied on textEdited, which Qt emits for the user's edits and not for setText,
// so the handler does not call itself. For the same reason a text set from code would stay as
// given.
QLineEdit *casella(const char *nome, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(nome));
    e->setEchoMode(QLineEdit::Password);
    e->setMaxLength(protezione::kLunghezzaMassima);
    // Typed in capitals, whatever the keyboard.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        const QString m = t.toUpper();
        if (m != t) {
            // setText sends the cursor to the end; without the saved position, a letter typed in
            // the middle would throw the next ones to the end.
            const int c = e->cursorPosition();
            e->setText(m);
            e->setCursorPosition(c);
        }
    });
    SelezionaTestoAlFuoco(e);
    return e;
}

} // namespace

// Builds the frames of every mode and leaves the choice to Apri, so strCaption and bSenzaModifica
// must be set between construction and the first show. The window hints ask for a title but no
// close button. p is kept by reference and must outlive the window.
frmLogin::frmLogin(StatoGlobale &g, protezione::ProtezioneAccesso &p, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_g(g), m_p(p)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Accesso a dati sensibili"));
    setWindowIcon(finestre::IconaEdizione(g));
    auto *v = new QVBoxLayout(this);
    m_lblImpostata = new QLabel(QStringLiteral("Password già impostata dall'utente"), this);
    v->addWidget(m_lblImpostata);
    m_fraNuova = new QWidget(this);
    auto *fn = new QFormLayout(m_fraNuova);
    txtPrimaPassword = casella("txtPrimaPassword", m_fraNuova);
    txtConfermaPrimaPassword = casella("txtConfermaPrimaPassword", m_fraNuova);
    fn->addRow(QStringLiteral("Digitare la password:"), txtPrimaPassword);
    m_lblConferma = new QLabel(QStringLiteral("Conferma password:"), m_fraNuova);
    fn->addRow(m_lblConferma, txtConfermaPrimaPassword);
    v->addWidget(m_fraNuova);
    m_fraModifica = new QWidget(this);
    auto *fm = new QFormLayout(m_fraModifica);
    txtPassword = casella("txtPassword", m_fraModifica);
    txtNuovaPassword = casella("txtNuovaPassword", m_fraModifica);
    txtConfermaPassword = casella("txtConfermaPassword", m_fraModifica);
    fm->addRow(QStringLiteral("Digitare la password:"), txtPassword);
    fm->addRow(QStringLiteral("Nuova password:"), txtNuovaPassword);
    fm->addRow(QStringLiteral("Conferma password:"), txtConfermaPassword);
    v->addWidget(m_fraModifica);
    m_lblIstruzioni = new QLabel(this);
    m_lblIstruzioni->setObjectName(QStringLiteral("lblIstruzioni"));
    m_lblIstruzioni->setWordWrap(true);
    QPalette pal = m_lblIstruzioni->palette();
    pal.setColor(QPalette::WindowText, Qt::blue);
    m_lblIstruzioni->setPalette(pal);
    QFont fi = m_lblIstruzioni->font();
    fi.setPointSizeF(9.75);
    m_lblIstruzioni->setFont(fi);
    v->addWidget(m_lblIstruzioni);
    auto *h = new QHBoxLayout;
    cmdConferma = new QPushButton(QStringLiteral("&Conferma"), this);
    cmdConferma->setObjectName(QStringLiteral("cmdMenu0"));
    cmdModifica = new QPushButton(QStringLiteral("&Modifica"), this);
    cmdModifica->setObjectName(QStringLiteral("cmdMenu2"));
    cmdAnnulla = new QPushButton(QStringLiteral("&Annulla"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdMenu1"));
    for (QPushButton *b : {cmdConferma, cmdModifica, cmdAnnulla}) {
        // Without this, Enter could click a button that QDialog had made its default; here the
        // event filter alone gives Enter its meaning in the boxes.
        b->setAutoDefault(false);
        h->addWidget(b);
    }
    v->addLayout(h);
    connect(cmdConferma, &QPushButton::clicked, this, &frmLogin::Conferma);
    connect(cmdModifica, &QPushButton::clicked, this, &frmLogin::Modifica);
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] {
        bLoginOK = false;
        reject();
    });
    for (QLineEdit *e : {txtPrimaPassword, txtConfermaPrimaPassword, txtPassword, txtNuovaPassword, txtConfermaPassword})
        e->installEventFilter(this);
}

// Takes effect once per window, whether called directly or by showEvent: a second show would
// otherwise drop the change mode and reset bLoginOK. With no password stored, the first frame
// shows two boxes, password and confirmation; with one stored, it shows just txtPrimaPassword,
// which then serves for the check.
void frmLogin::Apri()
{
    if (m_aperto)
        return;
    m_aperto = true;
    bLoginOK = false;
    m_bNuovaPassword = !m_p.PasswordImpostata();
    m_bModifica = false;
    m_fraNuova->setVisible(true);
    m_fraModifica->setVisible(false);
    m_lblImpostata->setVisible(!m_bNuovaPassword);
    m_lblConferma->setVisible(m_bNuovaPassword);
    txtConfermaPrimaPassword->setVisible(m_bNuovaPassword);
    cmdModifica->setEnabled(!m_bNuovaPassword && !bSenzaModifica);
    if (!strCaption.isEmpty())
        setWindowTitle(strCaption);
    const QString chiusura = QStringLiteral("Se si vuole evitare che venga richiesta la password ogni volta che si accede "
                                            "a dati sensibili è sufficiente togliere la spunta dalla voce \"Proteggi "
                                            "l'accesso ai dati sensibili...\" dal menu \"File\".");
    m_lblIstruzioni->setText(m_bNuovaPassword ? QStringLiteral("E' necessario digitare la password che sarà utilizzata per "
                                                               "proteggere l'accesso ai dati sensibili.\n") + chiusura
                                              : chiusura);
    finestre::PosizionaDialogo(*this, objectName());
    txtPrimaPassword->setFocus();
}

// Qt sends this event just before the window appears, so mode, texts and position are settled by
// then.
void frmLogin::showEvent(QShowEvent *e)
{
    Apri();
    QDialog::showEvent(e);
}

// Nessuno gives null, and Conferma then leaves the focus where it is.
QLineEdit *frmLogin::campo(CampoLogin c) const
{
    switch (c) {
    case CampoLogin::PrimaPassword: return txtPrimaPassword;
    case CampoLogin::ConfermaPrimaPassword: return txtConfermaPrimaPassword;
    case CampoLogin::Password: return txtPassword;
    case CampoLogin::NuovaPassword: return txtNuovaPassword;
    case CampoLogin::ConfermaPassword: return txtConfermaPassword;
    case CampoLogin::Nessuno: break;
    }
    return nullptr;
}

// There is no way back to the plain check in the same window: the button goes off and Apri does
// not run its steps twice. A text already typed in txtPrimaPassword stays in its hidden box and is
// still passed on by Conferma, with bModifica telling the modes apart.
void frmLogin::Modifica()
{
    m_bModifica = true;
    m_fraNuova->setVisible(false);
    m_fraModifica->setVisible(true);
    m_lblImpostata->setVisible(false);
    cmdModifica->setEnabled(false);
    txtPassword->setFocus();
}

// Avviso keeps the window open, Concesso closes it with accept, Rifiutato closes it with reject
// except in the change mode. So in the plain check a single refused password ends the window.
void frmLogin::Conferma()
{
    protezione::CampiLogin c;
    c.bNuovaPassword = m_bNuovaPassword;
    c.bModifica = m_bModifica;
    c.txtPrimaPassword = txtPrimaPassword->text();
    c.txtConfermaPrimaPassword = txtConfermaPrimaPassword->text();
    c.txtPassword = txtPassword->text();
    c.txtNuovaPassword = txtNuovaPassword->text();
    c.txtConfermaPassword = txtConfermaPassword->text();
    EsitoLogin e;
    try {
        e = protezione::ConfermaLogin(c, m_p);
    } catch (const Errore &err) {
        // Nothing was stored: the window stays open with the reason.
        MsgErrore(err.messaggio());
        return;
    }
    switch (e.tipo) {
    case EsitoLogin::Avviso:
        MsgAttenzione(e.messaggio);
        // The box due to get the focus tells which pair to empty: PrimaPassword stands for the
        // first password and its confirmation, any other value for the new password and its
        // confirmation. txtPassword keeps its text, so the current password need not be typed
        // again.
        if (e.bSvuota) {
            if (e.fuoco == CampoLogin::PrimaPassword) {
                txtPrimaPassword->clear();
                txtConfermaPrimaPassword->clear();
            } else {
                txtNuovaPassword->clear();
                txtConfermaPassword->clear();
            }
        }
        if (QLineEdit *f = campo(e.fuoco))
            f->setFocus();
        return;
    case EsitoLogin::Rifiutato:
        MsgErrore(e.messaggio);
        if (m_bModifica) {
            // A wrong current password in the change mode: try again in the same window.
            txtPassword->clear();
            txtPassword->setFocus();
            return;
        }
        bLoginOK = false;
        reject();
        return;
    case EsitoLogin::Concesso:
        // msgChiediPassword reads this flag, not the dialog's result, once the window has closed.
        bLoginOK = true;
        if (!e.messaggio.isEmpty())
            MsgInformazione(e.messaggio);
        accept();
        return;
    }
}

// Enter is swallowed by returning true, so neither the box nor the dialog handles it a second
// time. A focus change is passed on even after a failed check, so that the box completes its own
// handling.
bool frmLogin::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter in the last box of the mode confirms; in the others it moves on, as Tab.
            QLineEdit *ultimo = m_bModifica ? txtConfermaPassword
                                            : (m_bNuovaPassword ? txtConfermaPrimaPassword : txtPrimaPassword);
            if (o == ultimo)
                Conferma();
            else
                focusNextChild();
            return true;
        }
    } else if (o == txtPassword && e->type() == QEvent::FocusOut && m_bModifica && !txtPassword->text().isEmpty()) {
        auto *f = static_cast<QFocusEvent *>(e);
        // Qt records the new focus widget before it sends FocusOut, so this is where the focus is
        // going, or null when no widget takes it.
        QWidget *verso = QApplication::focusWidget();
        // No check when the window merely loses activation or a popup such as the context menu
        // opens, nor on the way to "&Annulla", which must stay reachable with a wrong password
        // typed. Enter moves on through focusNextChild, so it does lead to the check.
        if (f->reason() != Qt::ActiveWindowFocusReason && f->reason() != Qt::PopupFocusReason && verso != cmdAnnulla &&
            !m_p.Verifica(txtPassword->text())) {
            MsgErrore(QStringLiteral("La password non è corretta"));
            // An empty box is not checked on leaving, so the user is not held here; Conferma
            // passes the empty text on to ConfermaLogin.
            txtPassword->clear();
            txtPassword->setFocus();
        }
    }
    return QDialog::eventFilter(o, e);
}

void frmLogin::keyPressEvent(QKeyEvent *e)
{
    // Esc answers "&Annulla", as the window's other way out without a password.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // The click runs the button's own handler, which clears bLoginOK before closing; the Esc
        // handling of QDialog would reject without it.
        cmdAnnulla->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

// The handler of the yes button captures g and p by reference, so both must outlive the dialog.
// The object name is set first because it is also the name under which the position is looked up
// and saved.
msgChiediPassword::msgChiediPassword(StatoGlobale &g, protezione::ProtezioneAccesso &p, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("msgChiediPassword"));
    setWindowTitle(g.strTitoloVersione);
    setWindowIcon(finestre::IconaEdizione(g));
    auto *v = new QVBoxLayout(this);
    auto *l = new QLabel(QStringList{QStringLiteral("L'archivio di ") + g.strTitoloProdotto + QStringLiteral(" contiene dati che"),
                                     QStringLiteral("potrebbero essere considerati \"sensibili\" ai sensi della"),
                                     QStringLiteral("Legge 30 giugno 2003, n. 196."),
                                     QStringLiteral("Se si intende proteggere il proprio archivio con una password"),
                                     QStringLiteral("di accesso scegliere \"SI, voglio accedere con password\","),
                                     QStringLiteral("altrimenti scegliere l'altra opzione."),
                                     QStringLiteral("In ogni caso sarà sempre possibile cambiare la propria scelta"),
                                     QStringLiteral("anche in un momento successivo accedendo all'apposita voce"),
                                     QStringLiteral("del menu \"File\".")}
                             .join(u'\n'),
                         this);
    l->setObjectName(QStringLiteral("Label1"));
    v->addWidget(l);
    auto *h = new QHBoxLayout;
    auto *si = new QPushButton(QStringLiteral("&SI, voglio accedere con password"), this);
    si->setObjectName(QStringLiteral("cmdMenu0"));
    auto *no = new QPushButton(QStringLiteral("&NO, voglio accedere liberamente"), this);
    no->setObjectName(QStringLiteral("cmdMenu1"));
    h->addWidget(si);
    h->addWidget(no);
    v->addLayout(h);
    // The login window takes this dialog's parent, since the dialog itself is hidden by then.
    // Whatever happens there, the question closes too: leaving without a password gives intAzione
    // 1 and does not bring the question back.
    connect(si, &QPushButton::clicked, this, [this, &g, &p] {
        hide();
        frmLogin login(g, p, parentWidget());
        finestre::Esegui(login);
        // Protection comes on only with a password to protect it.
        intAzione = login.bLoginOK ? 0 : 1;
        accept();
    });
    connect(no, &QPushButton::clicked, this, [this] {
        intAzione = 1;
        accept();
    });
    finestre::PosizionaDialogo(*this, objectName());
}

// QDialog would take Esc as a reject and close the question without either button having been
// pressed.
void msgChiediPassword::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(e);
}

// accept and reject both pass through done, so one place saves the position for either.
void msgChiediPassword::done(int r)
{
    finestre::SalvaPosizione(*this, objectName());
    QDialog::done(r);
}
