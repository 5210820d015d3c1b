/*
 * Shows the header of a case (number, year, parties, description) and leaves its rules and its
 * writing to a TestataPratica, keeping for itself the boxes, the focus and the messages. The
 * caller sets the public fields first; the first show runs Apri, which creates that object and
 * fills the boxes. Leaving the number or the year queues a check, and Conferma empties that queue
 * before it asks for the write. An accepted header is copied into PraticaCorrente and the global
 * flags, and done settles strAzione for the caller.
 */
#include "case_entry/ui/DatiTestataPratica.h"

#include "foundation/Errore.h"
#include "foundation/Preferenze.h"
#include "foundation/db/Database.h"
#include "foundation/ui/Guida.h"
#include "foundation/ui/Messaggi.h"
#include "foundation/ui/PosizioneWidget.h"
#include "main_window/ui/ComuneFinestre.h"

#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace case_entry {
namespace {

constexpr int kArgomentoTestata = 2242;

// The length given here also cuts text set by the program, not just typed text, so it must be no
// shorter than what the box has to show.
QLineEdit *nuovaCasella(QWidget *parent, const char *nome, int lunghezza)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(lunghezza);
    QFont f = e->font();
    f.setBold(true);
    f.setPointSizeF(9.75);
    e->setFont(f);
    return e;
}

// Tells whether a key may reach the number or year box: "5" passes, "a" does not, and an empty
// text passes. The comparison is with '0' to '9' rather than isDigit, which would also take the
// digits of other scripts.
bool cifraOComando(const QString &testo)
{
    // Keys that carry no printable character (arrows, Delete, Ctrl+V ...) are not typing.
    if (testo.isEmpty() || !testo.at(0).isPrint())
        return true;
    return testo.size() == 1 && testo.at(0) >= u'0' && testo.at(0) <= u'9';
}

} // namespace

DatiTestataPratica::DatiTestataPratica(StatoGlobale &g, CasoAperto &caso, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_g(g), m_caso(caso)
{
    setObjectName(QStringLiteral("DatiTestataPratica"));
    setWindowTitle(QStringLiteral("Dati della pratica"));
    setWindowIcon(finestre::IconaEdizione(g));

    // The number and the year take every digit typed: one too many is refused with the reason
    // when the box is left, never cut.
    m_txtNumero = nuovaCasella(this, "txtNumero", 32767);
    m_txtAnno = nuovaCasella(this, "txtAnno", 32767);
    m_txtProgressivo = nuovaCasella(this, "txtProgressivo", kLunghezzaProgressivo);
    m_txtCreditore = nuovaCasella(this, "txtCreditore", kLunghezzaCreditore);
    m_txtDebitore = nuovaCasella(this, "txtDebitore", kLunghezzaDebitore);
    m_txtCausaleCredito = nuovaCasella(this, "txtCausaleCredito", kLunghezzaCausale);
    // The box keeps a value even while hidden, because caselle() reads it along with the others.
    m_txtProgressivo->setReadOnly(true);
    m_txtProgressivo->setText(QStringLiteral("1"));
    QPalette grigio = m_txtProgressivo->palette();
    grigio.setColor(QPalette::Base, finestre::Colore(0xE0E0E0));
    m_txtProgressivo->setPalette(grigio);
    m_txtProgressivo->setMaximumWidth(60);
    m_txtNumero->setMaximumWidth(110);
    m_txtAnno->setMaximumWidth(70);
    m_lblTrattino = new QLabel(QStringLiteral("--"), this);
    m_lblTrattino->setObjectName(QStringLiteral("lblTrattino"));
    m_lblTrattino->hide();
    m_txtProgressivo->hide();

    auto *griglia = new QGridLayout;
    auto *riga = new QHBoxLayout;
    riga->addWidget(m_txtNumero);
    riga->addWidget(new QLabel(QStringLiteral("/"), this));
    riga->addWidget(m_txtAnno);
    riga->addWidget(m_lblTrattino);
    riga->addWidget(m_txtProgressivo);
    riga->addStretch();
    griglia->addWidget(new QLabel(QStringLiteral("Numero della pratica"), this), 0, 0);
    griglia->addLayout(riga, 0, 1);
    griglia->addWidget(new QLabel(QStringLiteral("Creditore"), this), 1, 0);
    griglia->addWidget(m_txtCreditore, 1, 1);
    griglia->addWidget(new QLabel(QStringLiteral("Debitore"), this), 2, 0);
    griglia->addWidget(m_txtDebitore, 2, 1);
    griglia->addWidget(new QLabel(QStringLiteral("Causale del credito"), this), 3, 0);
    griglia->addWidget(m_txtCausaleCredito, 3, 1);
    griglia->setColumnStretch(1, 1);

    auto *nota = new QLabel(QStringLiteral("N.B.: Tutte le caselle sono facoltative; anche quella del \"Numero della "
                                           "pratica\", se non specificata, viene assegnata automaticamente"),
                            this);
    nota->setObjectName(QStringLiteral("Label6"));
    nota->setWordWrap(true);
    nota->setAlignment(Qt::AlignCenter);
    QFont fn = nota->font();
    fn.setBold(true);
    nota->setFont(fn);
    QPalette pn = nota->palette();
    pn.setColor(QPalette::WindowText, Qt::red);
    nota->setPalette(pn);

    m_imgHelp = new QToolButton(this);
    m_imgHelp->setObjectName(QStringLiteral("imgHelp0"));
    m_imgHelp->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    m_imgHelp->setIconSize(QSize(24, 24));
    m_imgHelp->setAutoRaise(true);
    m_imgHelp->setFocusPolicy(Qt::NoFocus);
    m_imgHelp->setToolTip(QStringLiteral("Aiuto"));
    connect(m_imgHelp, &QToolButton::clicked, this,
            [this] { MostraArgomentoManuale(this, QStringLiteral("Main"), kArgomentoTestata); });
    m_cmdAvanti = new QPushButton(QStringLiteral("&Avanti"), this);
    m_cmdAvanti->setObjectName(QStringLiteral("cmdMenu0"));
    m_cmdChiudi = new QPushButton(QStringLiteral("C&hiudi"), this);
    m_cmdChiudi->setObjectName(QStringLiteral("cmdMenu1"));
    // Push buttons in a QDialog are auto-default, so Enter could press one; in this dialog Enter
    // moves on to the next box instead.
    m_cmdAvanti->setAutoDefault(false);
    m_cmdChiudi->setAutoDefault(false);
    connect(m_cmdAvanti, &QPushButton::clicked, this, &DatiTestataPratica::Conferma);
    connect(m_cmdChiudi, &QPushButton::clicked, this, &QDialog::reject);
    auto *pulsanti = new QHBoxLayout;
    pulsanti->addWidget(m_imgHelp);
    pulsanti->addStretch();
    pulsanti->addWidget(m_cmdAvanti);
    pulsanti->addWidget(m_cmdChiudi);

    auto *v = new QVBoxLayout(this);
    v->addLayout(griglia);
    v->addSpacing(16);
    v->addWidget(nota);
    v->addStretch();
    v->addLayout(pulsanti);

    // Enter follows this same chain through focusNextChild, so a change here changes both keys.
    // The progressive comes last, after the buttons.
    setTabOrder(m_txtNumero, m_txtAnno);
    setTabOrder(m_txtAnno, m_txtCreditore);
    setTabOrder(m_txtCreditore, m_txtDebitore);
    setTabOrder(m_txtDebitore, m_txtCausaleCredito);
    setTabOrder(m_txtCausaleCredito, m_cmdAvanti);
    setTabOrder(m_cmdAvanti, m_cmdChiudi);
    setTabOrder(m_cmdChiudi, m_txtProgressivo);
    for (QLineEdit *e : {m_txtNumero, m_txtAnno, m_txtCreditore, m_txtDebitore, m_txtCausaleCredito})
        e->installEventFilter(this);
    // The connection belongs to m_collegamenti, not to the dialog: as a member it is destroyed
    // before the QWidget base deletes the child boxes, so focus changes caused by that deletion no
    // longer reach this lambda.
    connect(qApp, &QApplication::focusChanged, &m_collegamenti,
            [this](QWidget *prima, QWidget *dopo) { fuocoCambiato(prima, dopo); });
}

DatiTestataPratica::~DatiTestataPratica() = default;

// Meant to be called before the dialog is shown: Apri hands these texts to the header object and
// then overwrites the boxes with what it answers.
void DatiTestataPratica::ImpostaCaselle(const QString &numero, const QString &anno, const QString &progressivo)
{
    m_txtNumero->setText(numero);
    m_txtAnno->setText(anno);
    m_txtProgressivo->setText(progressivo);
}

CaselleTestata DatiTestataPratica::caselle() const
{
    CaselleTestata c;
    c.txtNumero = m_txtNumero->text();
    c.txtAnno = m_txtAnno->text();
    c.txtProgressivo = m_txtProgressivo->text();
    c.txtCreditore = m_txtCreditore->text();
    c.txtDebitore = m_txtDebitore->text();
    c.txtCausaleCredito = m_txtCausaleCredito->text();
    return c;
}

void DatiTestataPratica::mostraCaselle(const CaselleTestata &c)
{
    m_txtNumero->setText(c.txtNumero);
    m_txtAnno->setText(c.txtAnno);
    m_txtProgressivo->setText(c.txtProgressivo);
    m_txtCreditore->setText(c.txtCreditore);
    m_txtDebitore->setText(c.txtDebitore);
    m_txtCausaleCredito->setText(c.txtCausaleCredito);
}

QLineEdit *DatiTestataPratica::casella(CasellaTestata c) const
{
    switch (c) {
    case CasellaTestata::Numero: return m_txtNumero;
    case CasellaTestata::Anno: return m_txtAnno;
    case CasellaTestata::Creditore: return m_txtCreditore;
    case CasellaTestata::Debitore: return m_txtDebitore;
    case CasellaTestata::Causale: return m_txtCausaleCredito;
    }
    return m_txtNumero;
}

// An empty message means there is nothing to report, and the focus stays where it is. While the
// message is up m_inVerifica makes fuocoCambiato ignore focus changes, so the box itself cannot
// queue another check.
void DatiTestataPratica::avviso(const AvvisoTestata &a)
{
    if (a.messaggio.isEmpty())
        return;
    m_inVerifica = true;
    MsgAttenzione(a.messaggio);
    m_inVerifica = false;
    if (a.fuoco)
        casella(*a.fuoco)->setFocus();
}

// Does its work once. The flag is set before anything can fail, so a failed opening is not tried
// again: later calls just answer whether a header object exists.
bool DatiTestataPratica::Apri()
{
    if (m_aperto)
        return bool(m_testata);
    m_aperto = true;
    const std::optional<ModoTestata> modo = ModoDaStato(strStato);
    if (!modo) {
        MsgErrore(QStringLiteral("Modalità di apertura della pratica non valida: \"%1\"").arg(strStato));
        return false;
    }
    try {
        m_testata = std::make_unique<TestataPratica>(m_g.dbArchivio, *modo);
        // The boxes as they stand go in, including any text from ImpostaCaselle, and the answer
        // decides what they show and whether number and year can be edited.
        const AperturaTestata a = m_testata->Apri(strChiavePratica, intOpzioniDuplicazione, m_g.bCalcoloTassoUsura, caselle());
        setWindowTitle(a.caption);
        mostraCaselle(a.caselle);
        // An opening that gives no currency leaves the global one as it was.
        if (a.bValutaEuro)
            m_g.bValutaEuro = *a.bValutaEuro;
        for (QLineEdit *e : {m_txtNumero, m_txtAnno}) {
            e->setReadOnly(a.numeroAnnoSolaLettura);
            if (a.numeroAnnoSolaLettura) {
                QPalette p = e->palette();
                // A disabled colour of 0 counts as not set and gives way to the grey used for the
                // progressive.
                p.setColor(QPalette::Base, finestre::Colore(m_g.lngColoreDisattivato ? m_g.lngColoreDisattivato : 0xE0E0E0));
                e->setPalette(p);
            }
        }
        m_lblTrattino->setVisible(a.progressivoVisibile);
        m_txtProgressivo->setVisible(a.progressivoVisibile);
        m_imgHelp->setVisible(m_g.dbArchivio.isOpen()
                              ? LeggiPreferenza(m_g.dbArchivio, QStringLiteral("MostraPulsantiAiuto"), true).toBool()
                              : true);
    } catch (const Errore &e) {
        // Dropping the object is what marks the opening as failed: the focus checks, Conferma and
        // the direct confirmation all do nothing without it.
        m_testata.reset();
        MsgErrore(e.messaggio());
        return false;
    } catch (const db::Error &e) {
        m_testata.reset();
        MsgErrore(e.message());
        return false;
    }

    // The implied-rate caption is long: the window shows it whole, also over a stored placement.
    AlmenoLargaQuantoIlTitolo(*this);
    if (!RipristinaPosizioneFinestra(*this, objectName(), MemoriaFinestreProgramma())) {
        // With no stored placement the window takes half the width and 53% of the height of the
        // work area, unless its minimum is larger. On an area of 1920 by 1040 that is 960 by 551,
        // placed 480 from the left and 244 from the top, plus the fixed downward shift.
        const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
        const QRect area = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
        const QSize d(int(area.width() * 0.5), int(area.height() * 0.53));
        resize(d.expandedTo(minimumSizeHint()));
        move(area.x() + (area.width() - width()) / 2,
             area.y() + (area.height() - height()) / 2 + 1000 / kTwipPerPixel);
    }
    // Must follow the restore or the resize above, since it freezes whatever size the window has
    // at this point.
    setFixedSize(size());
    m_txtNumero->setFocus();
    return true;
}

// A failed opening closes the dialog through a zero timer, because during the show event the modal
// loop that reject has to end may not be running yet.
void DatiTestataPratica::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!m_aperto && !Apri())
        QTimer::singleShot(0, this, &QDialog::reject);
}

// Direct printing confirms by itself at the first activation, once the dialog has opened properly.
// m_attivato keeps later activations, such as the return from a message box, from confirming
// again. If the confirmation is refused, the dialog stays open for the user.
bool DatiTestataPratica::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate && !m_attivato) {
        m_attivato = true;
        if (bStampaDirettamente && m_testata)
            QTimer::singleShot(0, this, &DatiTestataPratica::Conferma);
    }
    return QDialog::event(e);
}

// Leaving the number or the year box, for any control of the dialog but "C&hiudi". The test runs
// once the focus has settled (a click on "&Avanti" runs it first), never inside the mouse press
// that moved the focus.
void DatiTestataPratica::fuocoCambiato(QWidget *prima, QWidget *dopo)
{
    // A null `dopo` means the focus left the program, and another window means a message or a
    // different dialog: neither counts as leaving the box.
    if (!m_testata || m_inVerifica || !dopo || dopo->window() != this || dopo == m_cmdChiudi)
        return;
    if (prima != m_txtNumero && prima != m_txtAnno)
        return;
    m_lasciate << prima;
    QTimer::singleShot(0, this, [this] { verificaLasciate(); });
}

// Checks the boxes left, oldest first, and answers false at the first refusal or error. Both the
// timer and Conferma call it: whichever comes first empties the queue, and the other finds nothing
// to do and gets true. That way "&Avanti" cannot overtake a pending check.
bool DatiTestataPratica::verificaLasciate()
{
    while (!m_lasciate.isEmpty()) {
        QWidget *lasciata = m_lasciate.takeFirst();
        CaselleTestata c = caselle();
        AvvisoTestata a;
        try {
            a = lasciata == m_txtNumero ? m_testata->LasciaNumero(c) : m_testata->LasciaAnno(c);
        } catch (const db::Error &e) {
            // The queue is emptied before the message, not after: the message runs its own event
            // loop, in which a timer still pending could start this method again on the remaining
            // boxes.
            m_lasciate.clear();
            MsgErrore(e.message());
            return false;
        } catch (const Errore &e) {
            m_lasciate.clear();
            MsgErrore(e.messaggio());
            return false;
        }
        // Written back before any warning, so that what the check changed in the texts is already
        // visible when the focus returns to the box.
        mostraCaselle(c);
        if (!a.messaggio.isEmpty()) {
            m_lasciate.clear();
            avviso(a);
            return false;
        }
    }
    return true;
}

// Ends in one of four ways: an accepted header closes the dialog with "OK", while a refusal, an
// error or a "no" to the question leaves it open with strAzione unchanged.
void DatiTestataPratica::Conferma()
{
    if (!m_testata || !verificaLasciate())
        return;
    CaselleTestata c = caselle();
    EsitoConferma e;
    try {
        e = m_testata->Conferma(c);
        // Changed by another station since the dialog read it: over that change only if told so.
        if (!e.confermata && !e.domanda.isEmpty()) {
            if (!MsgDomandaSiNo(e.domanda, false, this))
                return;
            // The second call allows the overwrite. Its outcome replaces the first and goes
            // through the same handling below, so it can still be refused.
            e = m_testata->Conferma(c, true);
        }
    } catch (const db::Error &err) {
        MsgErrore(err.message());
        return;
    } catch (const Errore &err) {
        MsgErrore(err.messaggio());
        return;
    }
    mostraCaselle(c);
    if (!e.confermata) {
        avviso(e.rifiuto);
        return;
    }
    const TestataConfermata &t = *e.confermata;
    // This field came in as the key to open or to copy from; from here on it is the key of the
    // confirmed case, which the caller reads.
    strChiavePratica = t.strChiavePratica;
    ledger::SchedaPratica &pc = m_caso.PraticaCorrente;
    pc.Numero = t.Numero;
    pc.Anno = t.Anno;
    pc.ProgressivoPratica = t.ProgressivoPratica;
    pc.Chiave = t.strChiavePratica;
    pc.Creditore = t.Creditore;
    pc.Debitore = t.Debitore;
    pc.Causale = t.Causale;
    // The global flag follows the case only when duplicating; the open case takes its own value in
    // every mode.
    if (m_testata->modo() == ModoTestata::Duplica)
        m_g.bCalcoloTassoUsura = t.CalcoloTassoUsura;
    pc.CalcoloTassoUsura = t.CalcoloTassoUsura;
    if (t.bValutaEuro)
        m_g.bValutaEuro = *t.bValutaEuro;
    // Set before accept, because done turns anything other than "OK" into "Annulla".
    strAzione = QStringLiteral("OK");
    accept();
}

// Sees the keys of the five editable boxes before they do. Enter is swallowed after moving the
// focus, so it never reaches the dialog. In the number and year, other characters than digits are
// dropped, but combinations with Ctrl or Alt pass, so copy and paste keep working.
bool DatiTestataPratica::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        if ((o == m_txtNumero || o == m_txtAnno) && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            && !cifraOComando(k->text()))
            return true;
    }
    return QDialog::eventFilter(o, e);
}

void DatiTestataPratica::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F1) {
        MostraArgomentoManuale(this, QStringLiteral("Main"), kArgomentoTestata);
        return;
    }
    QDialog::keyPressEvent(e);
}

// Accept and reject both come through here, so "C&hiudi", Esc and the title-bar box need no code
// of their own to answer "Annulla". The placement is saved before the base class hides the window.
void DatiTestataPratica::done(int r)
{
    if (strAzione != QStringLiteral("OK"))
        strAzione = QStringLiteral("Annulla");
    SalvaPosizioneFinestra(*this, objectName(), MemoriaFinestreProgramma());
    QDialog::done(r);
}

} // namespace case_entry
