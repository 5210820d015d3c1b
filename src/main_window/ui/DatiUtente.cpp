/*
 * Asks for the user's name and address and stores them encoded in the settings. The caller fills
 * strUserName and strUserCompany before showing the dialog; Apri copies them into the fields once,
 * and from then on the event filter steers the keyboard between the two fields. m_ultimoCampo
 * remembers the field last in focus, even after the focus has gone to a button, and
 * campoLasciabile judges that field. Conferma writes the settings and accepts only when the write
 * succeeded. The privacy notice is a separate read-only dialog opened from the link.
 */
#include "main_window/ui/DatiUtente.h"

#include "foundation/numeric/CodificaTesto.h"
#include "foundation/ui/Messaggi.h"
#include "foundation/ui/TastiFunzione.h"
#include "main_window/ui/ComuneFinestre.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// A coloured notice box. The label must fill its own background, otherwise the Window colour set
// in the palette would not show. Colours have blue in the high byte: 0xC0FFFF is red 255, green
// 255, blue 192, a pale yellow, and 0xC0C0FF is a pale red.
QLabel *pannello(const QString &testo, qint32 colore, bool grassetto, QWidget *parent)
{
    auto *l = new QLabel(testo, parent);
    l->setWordWrap(true);
    l->setAutoFillBackground(true);
    l->setMargin(6);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, finestre::Colore(colore));
    p.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(p);
    QFont f = l->font();
    f.setBold(grassetto);
    l->setFont(f);
    return l;
}

} // namespace

// CustomizeWindowHint with the title hint alone gives a title bar without a close box.
DatiUtente::DatiUtente(StatoGlobale &g, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_g(g)
{
    // Also the key under which the placement is stored, so Apri and done depend on it.
    setObjectName(QStringLiteral("DatiUtente"));
    setWindowTitle(QStringLiteral("Identificazione utente"));
    setWindowIcon(finestre::IconaEdizione(g));
    auto *v = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_txtUtente = new QLineEdit(this);
    m_txtUtente->setObjectName(QStringLiteral("txtUtente"));
    m_txtUtente->setMaxLength(50);
    m_txtSocieta = new QLineEdit(this);
    m_txtSocieta->setObjectName(QStringLiteral("txtSocietà"));
    m_txtSocieta->setMaxLength(60);
    // Wide enough to show a name of its 50 characters (of an ordinary letter's width).
    const int larghezza = m_txtUtente->fontMetrics().horizontalAdvance(QString(50, u'n')) + 12;
    m_txtUtente->setMinimumWidth(larghezza);
    m_txtSocieta->setMinimumWidth(larghezza);
    form->addRow(QStringLiteral("* Cognome e Nome (ovvero Ragione sociale)"), m_txtUtente);
    form->addRow(QStringLiteral("* Indirizzo/Località"), m_txtSocieta);
    v->addLayout(form);
    v->addWidget(pannello(QStringLiteral("ATTENZIONE: Cognome e Nome sono registrati solo all'interno del programma e "
                                         "compaiono nelle stampe; nessun dato personale viene trasmesso o utilizzato "
                                         "dalla Casa Editrice Brenval"),
                          0xC0FFFF, false, this));
    v->addWidget(pannello(QStringLiteral("ATTENZIONE: I campi con asterisco * sono obbligatori"), 0xC0C0FF, true, this));
    // The "#" target leads nowhere: the label does not open links by itself, so a click just emits
    // linkActivated, which shows the notice.
    auto *privacy = new QLabel(QStringLiteral("<a href=\"#\" style=\"color:#0000FF\">Informativa sulla privacy</a>"), this);
    privacy->setObjectName(QStringLiteral("lblPrivacy"));
    // Keeps the link out of the focus chain, so that clicking it leaves the focus in the field
    // being edited.
    privacy->setFocusPolicy(Qt::NoFocus);
    privacy->setCursor(Qt::PointingHandCursor);
    connect(privacy, &QLabel::linkActivated, this, [this] {
        // The notice lives on the stack: Esegui is modal, so it returns before the notice is
        // destroyed.
        InformativaPrivacy p(m_g, this);
        finestre::Esegui(p);
    });
    v->addWidget(privacy);
    auto *h = new QHBoxLayout;
    auto *conferma = new QPushButton(QStringLiteral("&Conferma"), this);
    conferma->setObjectName(QStringLiteral("cmdMenu0"));
    auto *annulla = new QPushButton(QStringLiteral("&Annulla"), this);
    annulla->setObjectName(QStringLiteral("cmdMenu1"));
    // Buttons in a dialog are auto-default unless told otherwise, and Enter could then press one
    // of them. Here Enter belongs to the fields, as handled in eventFilter.
    conferma->setAutoDefault(false);
    annulla->setAutoDefault(false);
    h->addStretch();
    h->addWidget(conferma);
    h->addWidget(annulla);
    v->addLayout(h);
    connect(conferma, &QPushButton::clicked, this, &DatiUtente::Conferma);
    connect(annulla, &QPushButton::clicked, this, &DatiUtente::Annulla);
    for (QLineEdit *c : {m_txtUtente, m_txtSocieta}) {
        // The dialog sees the fields' events before they do, which lets it swallow keys such as
        // Tab.
        c->installEventFilter(this);
        SelezionaTestoAlFuoco(c);
    }
}

// m_aperto makes a second call harmless: showEvent runs again when a hidden dialog is shown once
// more, and copying the members again would overwrite what the user has typed. Values assigned to
// the members after the first call therefore have no effect on the fields.
void DatiUtente::Apri()
{
    if (m_aperto)
        return;
    m_aperto = true;
    m_txtUtente->setText(strUserName);
    m_txtSocieta->setText(strUserCompany);
    finestre::PosizionaDialogo(*this, objectName());
    // Set by hand because the focus event arrives only once the window is active, while
    // campoLasciabile needs a field from the start.
    m_ultimoCampo = m_txtUtente;
    m_txtUtente->setFocus();
}

void DatiUtente::showEvent(QShowEvent *e)
{
    // Filled and placed before the base class handles the event, so the dialog appears with its
    // data and in its final position.
    Apri();
    QDialog::showEvent(e);
}

// Judges the field last in focus and not the other one. With the name filled and the address still
// empty it returns true while the name was the last field; Conferma therefore tests both. On
// failure the focus goes back to the empty field after the message.
bool DatiUtente::campoLasciabile()
{
    if (m_ultimoCampo && m_ultimoCampo->text().isEmpty()) {
        MsgAttenzione(m_ultimoCampo == m_txtUtente ? QStringLiteral("Il campo \"Cognome e Nome\" è obbligatorio")
                                                   : QStringLiteral("Il campo \"Indirizzo/Località\" è obbligatorio"));
        m_ultimoCampo->setFocus();
        return false;
    }
    return true;
}

bool DatiUtente::eventFilter(QObject *o, QEvent *e)
{
    auto *campo = qobject_cast<QLineEdit *>(o);
    // Recorded and then passed on, since the field still needs the event to show its cursor and
    // selection.
    if (campo && e->type() == QEvent::FocusIn) {
        m_ultimoCampo = campo;
    } else if (campo && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // A typed double quote is dropped before it reaches the field.
        if (k->text() == QStringLiteral("\""))
            return true;
        // Enter in the address, the last field, confirms: the user has nowhere else to go.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && campo == m_txtSocieta) {
            Conferma();
            return true;
        }
        // Moves between the two fields by hand. From the name, Enter or Tab goes to the address
        // and Backtab stays put; from the address, Tab and Backtab both go to the name. An empty
        // field holds the focus after its message.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Tab ||
            k->key() == Qt::Key_Backtab) {
            if (campoLasciabile()) {
                const bool avanti = k->key() != Qt::Key_Backtab;
                QLineEdit *altro = campo == m_txtUtente ? m_txtSocieta : m_txtUtente;
                if (avanti || campo == m_txtSocieta)
                    altro->setFocus(Qt::TabFocusReason);
            }
            // Swallowed even when the focus stayed, otherwise the dialog's own Tab order would
            // move it on to the buttons.
            return true;
        }
    } else if (campo && e->type() == QEvent::MouseButtonPress && campo != m_ultimoCampo) {
        if (!campoLasciabile())
            return true;
    }
    return QDialog::eventFilter(o, e);
}

// Reached from the button and from Enter in the address. The strUserName and strUserCompany
// members keep their opening values: after acceptance the new data is in the settings.
void DatiUtente::Conferma()
{
    if (!campoLasciabile())
        return;
    // Catches the field that campoLasciabile did not look at: name typed, address untouched, then
    // a click on the button passes the first test and stops here.
    if (m_txtUtente->text().isEmpty() || m_txtSocieta->text().isEmpty()) {
        MsgAttenzione(QStringLiteral("Entrambi i campi sono obbligatori"));
        m_txtUtente->setFocus();
        m_ultimoCampo = m_txtUtente;
        return;
    }
    // One settings object is kept for writing, sync and status, so that the status read below is
    // that of this very write.
    auto s = m_g.Impostazioni();
    s->setValue(QStringLiteral("Utente/Nome"), num::CodificaTesto(m_txtUtente->text()));
    s->setValue(QStringLiteral("Utente/Società"), num::CodificaTesto(m_txtSocieta->text()));
    // setValue may hold the values in memory; sync forces them out, so that a failure shows up
    // now. In that case the dialog stays open with the typed text.
    s->sync();
    if (s->status() != QSettings::NoError) {
        MsgErrore(QStringLiteral("Impossibile registrare i dati dell'utente"));
        return;
    }
    accept();
}

// Applies the same check as Conferma to the last field, then leaves without touching the settings.
void DatiUtente::Annulla()
{
    if (!campoLasciabile())
        return;
    reject();
}

// The fields don't use Esc, so it reaches the dialog from there too. This way out skips
// campoLasciabile, so an empty field doesn't hold the user.
void DatiUtente::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        // As the close box: nothing is stored (at the first start the next start asks again).
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Accepting and rejecting both pass here; the placement is stored before the base class hides the
// window.
void DatiUtente::done(int r)
{
    finestre::SalvaPosizione(*this, objectName());
    QDialog::done(r);
}

// The global state serves just for the window icon. Unlike the user dialog, this one asks for a
// close box.
InformativaPrivacy::InformativaPrivacy(StatoGlobale &g, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("InformativaPrivacy"));
    setWindowTitle(QStringLiteral("Informativa sulla privacy"));
    setWindowIcon(finestre::IconaEdizione(g));
    auto *v = new QVBoxLayout(this);
    // No margins and no frame, so the white text area fills the whole window.
    v->setContentsMargins(0, 0, 0, 0);
    auto *t = new QPlainTextEdit(this);
    t->setObjectName(QStringLiteral("txtPrivacy"));
    t->setReadOnly(true);
    t->setFrameShape(QFrame::NoFrame);
    t->setPlainText(Testo());
    QPalette p = t->palette();
    p.setColor(QPalette::Base, Qt::white);
    t->setPalette(p);
    v->addWidget(t);
    finestre::Posiziona(*this, objectName(), 0.65, 0.69);
}

QString InformativaPrivacy::Testo()
{
    // P ends a paragraph with an empty line after it, R ends a line; the numbered items of the
    // article use R to stay together.
    const QString P = QStringLiteral("\r\n\r\n"), R = QStringLiteral("\r\n");
    return QStringLiteral("Informativa ai sensi dell'art. 13 D.lgs. 196/2003 sulla tutela dei dati personali") + P +
           QStringLiteral("Il D.lgs. 30 giugno 2003 n. 196 (\"Codice in materia di protezione dei dati personali\") "
                          "prevede la tutela delle persone e di altri soggetti rispetto al trattamento dei dati personali.") + P +
           QStringLiteral("Secondo la legge indicata, tale trattamento sarà improntato ai principi di correttezza, liceità e "
                          "trasparenza e di tutela della Sua riservatezza e dei Suoi diritti.") + P +
           QStringLiteral("I dati da Lei forniti verranno trattati per adempiere agli obblighi contrattuali e agli obblighi "
                          "previsti dalle norme civilistiche e fiscali, nonché per informarLa e aggiornarLa sulla produzione "
                          "e sulla distribuzione editoriale della Casa Editrice.") + P +
           QStringLiteral("I dati sono raccolti presso l'interessato o presso terzi, per telefono o in via telematica, con "
                          "strumenti elettronici, moduli e cedole, ovvero da pubblici registri, elenchi, atti o documenti "
                          "conoscibili da chiunque.") + P +
           QStringLiteral("Il trattamento avviene in archivi cartacei ed elettronici, con l'adozione di tutte le misure di "
                          "sicurezza prescritte dalla legge e in particolare delle misure minime di sicurezza di cui "
                          "all'allegato B del Codice.") + P +
           QStringLiteral("Il conferimento dei dati è obbligatorio per l'adempimento degli obblighi contrattuali e di legge; "
                          "l'eventuale rifiuto può comportare la mancata o parziale esecuzione del contratto.") + P +
           QStringLiteral("I dati non saranno comunicati ad altri soggetti, al di fuori degli incaricati nominati dalla Casa "
                          "Editrice Brenval, titolare del trattamento, e della sua rete di vendita, il cui elenco completo è "
                          "disponibile sul sito Internet della Casa Editrice.") + P +
           QStringLiteral("Titolare del trattamento è la Casa Editrice Brenval, con sede legale in Milano.") + P +
           QStringLiteral("In ogni momento potrà esercitare i Suoi diritti nei confronti del titolare del trattamento, ai "
                          "sensi dell'art. 7 del D.lgs. 196/2003, che per Sua comodità riproduciamo integralmente.") + P +
           QStringLiteral("Decreto Legislativo n.196/2003, Art. 7 - Diritto di accesso ai dati personali ed altri diritti") + R +
           QStringLiteral("1.  L'interessato ha diritto di ottenere la conferma dell'esistenza o meno di dati personali che lo "
                          "riguardano, anche se non ancora registrati, e la loro comunicazione in forma intelligibile.") + R +
           QStringLiteral("2.  L'interessato ha diritto di ottenere l'indicazione:") + R +
           QStringLiteral("a.  dell'origine dei dati personali;") + R +
           QStringLiteral("b.  delle finalità e modalità del trattamento;") + R +
           QStringLiteral("c.  della logica applicata in caso di trattamento effettuato con l'ausilio di strumenti elettronici;") + R +
           QStringLiteral("d.  degli estremi identificativi del titolare, dei responsabili e del rappresentante designato;") + R +
           QStringLiteral("e.  dei soggetti o delle categorie di soggetti ai quali i dati personali possono essere comunicati "
                          "o che possono venirne a conoscenza.") + R +
           QStringLiteral("3.  L'interessato ha diritto di ottenere:") + R +
           QStringLiteral("a.  l'aggiornamento, la rettificazione ovvero, quando vi ha interesse, l'integrazione dei dati;") + R +
           QStringLiteral("b.  la cancellazione, la trasformazione in forma anonima o il blocco dei dati trattati in violazione "
                          "di legge;") + R +
           QStringLiteral("c.  l'attestazione che le operazioni di cui alle lettere a) e b) sono state portate a conoscenza di "
                          "coloro ai quali i dati sono stati comunicati o diffusi.") + R +
           QStringLiteral("4.  L'interessato ha diritto di opporsi, in tutto o in parte:") + R +
           QStringLiteral("a.  per motivi legittimi al trattamento dei dati personali che lo riguardano, ancorché pertinenti "
                          "allo scopo della raccolta;") + R +
           QStringLiteral("b.  al trattamento di dati personali che lo riguardano a fini di invio di materiale pubblicitario o "
                          "di vendita diretta o per il compimento di ricerche di mercato o di comunicazione commerciale.");
}
