/*
 * Shows the input window of the quick revaluation, checks what is typed and, on Calcola, runs the
 * calculation and opens the result window. One checked field at a time is pending in
 * m_campoInSospeso: it is checked when the focus or an access key moves on, and a refusal brings
 * the focus back to it. The calculation checks the dates and numbers again, takes a snapshot of
 * the window with Dati(), and passes it to the coverage warning, the engine and the result window
 * in turn. The Euro and Lire boxes mirror each other, with strValutaAttiva naming the one that
 * drives. The same class serves as an MDI child or as a modal dialog; the mode decides its object
 * name, help topic, key panel text and default placement.
 */
#include "quick_revaluation/ui/Rivalutazione.h"

#include "case_form/ui/Avviso2.h"
#include "foundation/PosizioneFinestre.h"
#include "foundation/Preferenze.h"
#include "foundation/numeric/Formati.h"
#include "foundation/numeric/Testi.h"
#include "foundation/numeric/Valori.h"
#include "foundation/numeric/LimitiNumero.h"
#include "foundation/ui/CasellaNumero.h"
#include "foundation/ui/Guida.h"
#include "foundation/ui/Messaggi.h"
#include "foundation/ui/PosizioneWidget.h"
#include "foundation/ui/TastiFunzione.h"
#include "ledger/Calendario.h"
#include "ledger/Errori.h"
#include "main_window/ui/ComuneFinestre.h"
#include "main_window/ui/MDIMain.h"
#include "quick_revaluation/ui/RisultatoRivalutazione.h"
#include "schedules/CampiData.h"
#include "schedules/ui/CampoData.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

using namespace quick_revaluation;

namespace quick_revaluation {
// The name becomes the window's object name, under which its position is saved and restored, so
// the two modes remember separate positions.
QString NomeFinestraRivalutazione(Modo modo)
{
    return modo == Modo::Figlia ? QStringLiteral("Rivalutazione") : QStringLiteral("RivalutazioneModale");
}
} // namespace quick_revaluation

namespace {

// Put in the key panel when the child window is first shown; scarica() puts the main window's text
// back.
const QString kTastiFiglia = QStringLiteral(
    "F1 = Help  |  F2 = Dottrina  |  F3 = Giurisprudenza  |  F6 = Blocco note  |  F8 = Visualizza tassi  |  "
    "F9 = Visualizza indici");

// Reads a box leniently: text that does not parse counts as 0, so a caller that must tell a bad
// number from zero has to run regolaNumero() first.
double valoreCampo(const QLineEdit *c)
{
    QString t = c->text();
    // A comma just typed has no decimals yet: "12," is read as "12", so the mirrored amount does
    // not drop to 0 between two keystrokes.
    if (t.endsWith(u','))
        t.chop(1);
    return num::parseItalianNumber(t).value_or(0);
}

// The object name is the field's own; the width is that of a sample date with one digit to spare,
// plus 16 pixels for the frame.
campi::CampoData *campoData(const char *nome, QWidget *parent)
{
    auto *c = new campi::CampoData(parent);
    c->setObjectName(QString::fromLatin1(nome));
    // Typed from its first position when empty, wherever the focus put the caret.
    c->impostaSelezionaAlFuoco(false);
    c->setMaximumWidth(c->fontMetrics().horizontalAdvance(QStringLiteral("00-00-00000")) + 16);
    return c;
}

// Every character of a number, no length limit: the whole text is checked when the box is left
// (the rule of every number box).
QLineEdit *campoNumero(const char *nome, const num::LimiteNumero &limite, QWidget *parent)
{
    // ImpostaNumero ties the limit to the box. regolaNumero() looks it up again with LimiteCasella
    // and dereferences the answer, so a box added to that check must be made here.
    auto *c = new QLineEdit(parent);
    c->setObjectName(QString::fromLatin1(nome));
    c->setAlignment(Qt::AlignRight);
    campi::ImpostaNumero(c, limite);
    return c;
}

QLabel *grassetto(const QString &testo, QWidget *parent)
{
    auto *l = new QLabel(testo, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

Rivalutazione::Rivalutazione(StatoGlobale &g, Modo modo, QLabel *pannelloTasti, QWidget *parent)
    : QDialog(parent), m_g(g), m_modo(modo), m_pannelloTasti(pannelloTasti)
{
    setObjectName(NomeFinestraRivalutazione(modo));
    setWindowTitle(QStringLiteral("Rivalutazione rapida"));
    setWindowIcon(finestre::IconaEdizione(g));
    crea();
    // The connection hangs on m_collegamenti, not on the window: members are destroyed before the
    // QDialog base deletes the child widgets, so focus changes during that deletion no longer
    // reach cambioFuoco().
    connect(qApp, &QApplication::focusChanged, &m_collegamenti,
            [this](QWidget *vecchio, QWidget *nuovo) { cambioFuoco(vecchio, nuovo); });
    InoltraTastiFunzione(this);
}

Rivalutazione::~Rivalutazione() = default;

// Builds the controls, then the connections, the tab order and the event filter, and sets the
// initial values last. Those last writes therefore already pass through the mirror between the two
// currency boxes.
void Rivalutazione::crea()
{
    auto *v = new QVBoxLayout(this);

    // Dates and capital on the left, the start-day choice on the right.
    auto *alto = new QHBoxLayout;
    auto *g = new QGridLayout;
    txtDataInizio = campoData("txtDataInizio", this);
    txtDataFine = campoData("txtDataFine", this);
    // Reached by the mouse only (Tab and Enter go from one date field to the next); the click
    // takes the focus, so that the field being left is checked first.
    cmdCalendario = campi::PulsanteCalendario(txtDataInizio, QStringLiteral("cmdCalendario"), Qt::ClickFocus, this);
    cmdCalendario2 = campi::PulsanteCalendario(txtDataFine, QStringLiteral("cmdCalendario2"), Qt::ClickFocus, this);
    auto *lblInizio = new QLabel(QStringLiteral("&Data da cui far decorrere il calcolo (dies a quo)"), this);
    lblInizio->setBuddy(txtDataInizio);
    auto *lblFine = new QLabel(QStringLiteral("Data &finale (dies ad quem)"), this);
    lblFine->setBuddy(txtDataFine);
    imgHelp0 = new QLabel(this);
    imgHelp0->setObjectName(QStringLiteral("imgHelp0"));
    imgHelp0->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(20, 20));
    imgHelp0->setCursor(Qt::PointingHandCursor);
    // Without focus of its own, a click on the icon leaves the pending field pending and
    // unchecked.
    imgHelp0->setFocusPolicy(Qt::NoFocus);
    imgHelp0->installEventFilter(this);
    g->addWidget(lblInizio, 0, 0);
    g->addWidget(txtDataInizio, 0, 1);
    g->addWidget(cmdCalendario, 0, 2);
    g->addWidget(imgHelp0, 0, 3);
    g->addWidget(lblFine, 1, 0);
    g->addWidget(txtDataFine, 1, 1);
    g->addWidget(cmdCalendario2, 1, 2);

    // No access key here: Alt+C is "&Calcola"'s, and a shared one would only move the focus.
    auto *lblCapitale = grassetto(QStringLiteral("Capitale per il calcolo"), this);
    txtSommaE = campoNumero("txtSommaE", num::LimiteImporto(2, kMassimoEuro), this);
    txtSomma = campoNumero("txtSomma", num::LimiteImporto(0, kMassimoLire), this);
    g->addWidget(lblCapitale, 2, 0, 2, 1);
    g->addWidget(grassetto(QStringLiteral("EURO"), this), 2, 2, 1, 2);
    g->addWidget(txtSommaE, 2, 1);
    g->addWidget(grassetto(QStringLiteral("LIRE"), this), 3, 2, 1, 2);
    g->addWidget(txtSomma, 3, 1);
    g->setColumnStretch(0, 1);
    alto->addLayout(g, 1);

    auto *produttivo = new QGroupBox(this);
    auto *vp = new QVBoxLayout(produttivo);
    vp->addWidget(new QLabel(QStringLiteral("Interessi anche sul giorno iniziale?"), produttivo));
    auto *hp = new QHBoxLayout;
    auto *gruppoP = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        optProduttivo[i] = new QRadioButton(i == 0 ? QStringLiteral("Sì") : QStringLiteral("No"), produttivo);
        optProduttivo[i]->setObjectName(QStringLiteral("optProduttivo%1").arg(i));
        gruppoP->addButton(optProduttivo[i], i);
        hp->addWidget(optProduttivo[i]);
    }
    vp->addLayout(hp);
    alto->addWidget(produttivo, 0, Qt::AlignTop);
    v->addLayout(alto);

    auto *indici = new QGroupBox(QStringLiteral(" Indici da utilizzare per la rivalutazione "), this);
    auto *vi = new QVBoxLayout(indici);
    auto *gruppoI = new QButtonGroup(this);
    for (int k = 0; k < kNumeroOpzioniIndice; ++k) {
        optIndice[k] = new QRadioButton(DidascaliaIndice(k), indici);
        optIndice[k]->setObjectName(QStringLiteral("optIndice%1").arg(k));
        gruppoI->addButton(optIndice[k], k);
        vi->addWidget(optIndice[k]);
        // A hidden option is still created, so the position in optIndice stays equal to the index
        // number that Dati() reports.
        optIndice[k]->setVisible(IndiceVisibile(k));
    }
    v->addWidget(indici);

    auto *tassi = new QGroupBox(QStringLiteral(" Tasso di interesse da applicare "), this);
    auto *gt = new QGridLayout(tassi);
    auto *gruppoT = new QButtonGroup(this);
    for (int i = 0; i < kNumeroTipiInteresse; ++i) {
        // The position of the button is cast to TipoInteresse here, in proponiMora() and in
        // Dati(), so the order of the array and that of the enumeration must change together.
        optInteressi[i] = new QRadioButton(DidascaliaTipoInteresse(static_cast<TipoInteresse>(i)), tassi);
        optInteressi[i]->setObjectName(QStringLiteral("optInteressi%1").arg(i));
        gruppoT->addButton(optInteressi[i], i);
        // The clicked signal does not fire on setChecked(), so neither the state at load nor a
        // choice made by proponiMora() goes through sceltaInteressi().
        connect(optInteressi[i], &QRadioButton::clicked, this, [this, i] { sceltaInteressi(i); });
    }
    txtIntConv = campoNumero("txtIntConv", num::LimiteTasso(4, 99), tassi);
    txtIntConv->setMaximumWidth(txtIntConv->fontMetrics().horizontalAdvance(QStringLiteral("000,00000")) + 16);
    UpDown1 = new QWidget(tassi);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    auto *vu = new QVBoxLayout(UpDown1);
    vu->setContentsMargins(0, 0, 0, 0);
    vu->setSpacing(0);
    cmdSu = new QToolButton(UpDown1);
    cmdSu->setObjectName(QStringLiteral("cmdSu"));
    cmdSu->setArrowType(Qt::UpArrow);
    cmdGiu = new QToolButton(UpDown1);
    cmdGiu->setObjectName(QStringLiteral("cmdGiu"));
    cmdGiu->setArrowType(Qt::DownArrow);
    for (QToolButton *b : {cmdSu, cmdGiu}) {
        // The arrows change the rate while the focus stays where it is, so a click on them does
        // not trigger the check of the pending field.
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(16, 11);
        vu->addWidget(b);
    }
    connect(cmdSu, &QToolButton::clicked, this, [this] { passoTasso(1); });
    connect(cmdGiu, &QToolButton::clicked, this, [this] { passoTasso(-1); });
    gt->addWidget(optInteressi[0], 0, 0);
    gt->addWidget(optInteressi[1], 0, 1);
    auto *hc = new QHBoxLayout;
    hc->addWidget(txtIntConv);
    hc->addWidget(UpDown1);
    hc->addStretch();
    gt->addLayout(hc, 1, 1);
    // The late-payment kinds in two rows: the transactions to 31-12-2012, then those from 2013.
    gt->addWidget(optInteressi[2], 0, 2);
    gt->addWidget(optInteressi[3], 0, 3);
    gt->addWidget(optInteressi[4], 1, 2);
    gt->addWidget(optInteressi[5], 1, 3);
    v->addWidget(tassi);

    auto *h = new QHBoxLayout;
    cmdMenu[0] = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), QStringLiteral("&Calcola"), this);
    cmdMenu[1] = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("C&hiudi"), this);
    h->addStretch();
    for (int i = 0; i < 2; ++i) {
        cmdMenu[i]->setObjectName(QStringLiteral("cmdMenu%1").arg(i));
        // In a QDialog an auto-default button would answer Enter pressed in a field; here Enter
        // moves to the next control instead, through eventFilter().
        cmdMenu[i]->setAutoDefault(false);
        h->addWidget(cmdMenu[i]);
    }
    h->addStretch();
    v->addStretch();
    v->addLayout(h);
    connect(cmdMenu[0], &QPushButton::clicked, this, &Rivalutazione::cmdCalcola);
    connect(cmdMenu[1], &QPushButton::clicked, this, &Rivalutazione::cmdChiudi);

    // The box typed in drives the other; the mirrored write does not echo back.
    connect(txtSomma, &QLineEdit::textChanged, &m_collegamenti, [this] {
        // While the Lire box has the focus, typing here rewrites the Euro box, and that box's own
        // handler stops because strValutaAttiva is "Lire". When no currency is active yet both
        // conditions let a change through, and m_specchio alone stops the two boxes from rewriting
        // each other endlessly.
        if (strValutaAttiva != QLatin1String("Euro") && !m_specchio) {
            m_specchio = true;
            txtSommaE->setText(SpecchioEuro(valoreCampo(txtSomma)));
            m_specchio = false;
        }
    });
    connect(txtSommaE, &QLineEdit::textChanged, &m_collegamenti, [this] {
        if (strValutaAttiva != QLatin1String("Lire") && !m_specchio) {
            m_specchio = true;
            txtSomma->setText(SpecchioLire(valoreCampo(txtSommaE)));
            m_specchio = false;
        }
    });
    // Shown formatted once left; a text the rule refuses stays as typed for correction.
    connect(txtSomma, &QLineEdit::editingFinished, &m_collegamenti, [this] {
        if (const std::optional<double> v = campi::NumeroAccettato(txtSomma))
            txtSomma->setText(num::formatNumber(*v, QStringLiteral("#,##0")));
    });
    connect(txtSommaE, &QLineEdit::editingFinished, &m_collegamenti, [this] {
        if (const std::optional<double> v = campi::NumeroAccettato(txtSommaE))
            txtSommaE->setText(num::formatNumber(*v, QStringLiteral("#,##0.00")));
    });

    // The order is set by hand because the rate box was created after all the interest buttons but
    // must follow its own button, optInteressi[1]. Enter uses this chain too, through
    // focusNextChild(). The calendar buttons are left out, since they take focus by click.
    QList<QWidget *> ordine = {txtDataInizio, txtDataFine, txtSommaE, txtSomma, optProduttivo[0], optProduttivo[1]};
    for (QRadioButton *o : optIndice)
        ordine << o;
    ordine << optInteressi[0] << optInteressi[1] << txtIntConv << optInteressi[2] << optInteressi[3] << optInteressi[4]
           << optInteressi[5] << cmdMenu[0] << cmdMenu[1];
    for (int i = 1; i < ordine.size(); ++i)
        setTabOrder(ordine.at(i - 1), ordine.at(i));

    // Every control of the window goes through the filter: the access keys of buttons and
    // labels reach it before the control acts.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);

    // The state at load.
    optProduttivo[0]->setChecked(true);
    optIndice[0]->setChecked(true);
    optInteressi[0]->setChecked(true);
    txtSommaE->setText(QStringLiteral("0,00"));
    txtSomma->setText(QStringLiteral("0"));
    txtIntConv->clear();
    // The rate can be typed once the agreed rate is chosen; until then the box is disabled and
    // regolaNumero() skips it.
    txtIntConv->setEnabled(false);
    UpDown1->setEnabled(false);
    // The calculation ends today unless changed, while the start date is left for the user to
    // type.
    ScriviCampoData(txtDataFine, ledger::TestoData(QDate::currentDate()));
    ScriviCampoData(txtDataInizio, schedules::kMascheraDataVuota);
    // No currency drives until one of the two boxes gets the focus. cmdCalcola() then takes the
    // Euro box as the one typed in.
    strValutaAttiva.clear();
    const QVariant aiuto = LeggiPreferenza(m_g.dbArchivio, QStringLiteral("MostraPulsantiAiuto"), true);
    // A null preference value hides the icon, whatever toBool() would make of it.
    imgHelp0->setVisible(aiuto.isNull() ? false : aiuto.toBool());
}

// Gives a date field without a single digit one fixed form, the empty mask. A half-typed date has
// digits and is passed on as displayed, so that the date rules judge it rather than taking it for
// empty.
QString Rivalutazione::TestoCampoData(const QLineEdit *campo)
{
    const QString t = campo->displayText();
    for (QChar c : t)
        if (c.isDigit())
            return t;
    return schedules::kMascheraDataVuota;
}

// The reverse of TestoCampoData(): the empty mask is stored as an empty text, so writing back what
// was read leaves an empty field empty.
void Rivalutazione::ScriviCampoData(QLineEdit *campo, const QString &testo)
{
    campo->setText(testo == schedules::kMascheraDataVuota ? QString() : testo);
}

// Runs at the first show: a remembered position wins, otherwise the window gets a default size and
// place in its MDI area or on the screen.
void Rivalutazione::carica()
{
    // A show event can come more than once; a later one must not move a window the user has
    // placed.
    if (m_caricata)
        return;
    m_caricata = true;
    if (m_modo == Modo::Figlia && m_pannelloTasti)
        m_pannelloTasti->setText(kTastiFiglia);
    if (RipristinaPosizioneFinestra(*this, objectName(), MemoriaFinestreProgramma()))
        return;
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (m_modo == Modo::Figlia && sub && sub->mdiArea()) {
        const QSize area = sub->mdiArea()->viewport()->size();
        // 60% of the width and 75% of the height, but not less than the window needs: in an area
        // of 1000 by 800 that is 600 by 600. The cut to the area comes last, so on a small area
        // the area wins over the size hint.
        const QSize d(std::max(int(area.width() * 0.6), sub->sizeHint().width()),
                      std::max(int(area.height() * 0.75), sub->sizeHint().height()));
        sub->resize(d.boundedTo(area));
        // 1200 twips above the centred position.
        sub->move(std::max(0, (area.width() - sub->width()) / 2),
                  std::max(0, (area.height() - sub->height()) / 2 - 1200 / kTwipPerPixel));
        return;
    }
    const QScreen *s = screen();
    // A window without a screen is placed as if on one of 1024 by 768. The origin is added when
    // moving because the available area need not start at 0,0.
    const QRect a = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    const QSize d(std::max(int(a.width() * 0.6), sizeHint().width()), std::max(int(a.height() * 0.75), sizeHint().height()));
    resize(d.boundedTo(a.size()));
    move(a.x() + (a.width() - width()) / 2, a.y() + (a.height() - height()) / 2);
}

// The counterpart of carica(), guarded in the same way, so that closing by more than one route
// restores the panel and saves the position once.
void Rivalutazione::scarica()
{
    if (m_scaricata)
        return;
    m_scaricata = true;
    if (m_modo == Modo::Figlia && m_pannelloTasti)
        m_pannelloTasti->setText(MDIMain::TestoTasti());
    SalvaPosizioneFinestra(*this, objectName(), MemoriaFinestreProgramma());
}

void Rivalutazione::showEvent(QShowEvent *e)
{
    carica();
    QDialog::showEvent(e);
}

void Rivalutazione::done(int r)
{
    // Before QDialog::done() hides the window, so the position saved is that of the window still
    // on screen.
    scarica();
    QDialog::done(r);
    // For an MDI child, done() hides just the dialog and the frame around it must be closed as
    // well. In the modal case the parent is no subwindow and the cast gives null.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
}

void Rivalutazione::cmdChiudi() { done(QDialog::Rejected); }

void Rivalutazione::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        cmdChiudi();
        return;
    }
    if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
        // The child window opens topic 2258 and the modal one 2238; the help icon opens 2238 in
        // both.
        guida(m_modo == Modo::Figlia ? 2258 : 2238);
        return;
    }
    QDialog::keyPressEvent(e);
}

void Rivalutazione::guida(int argomento) { MostraArgomentoManuale(this, QStringLiteral("main"), argomento); }

// Turns the field named by a refusal into its widget. The return after the switch covers a value
// outside the enumeration, so mostraRifiuto() gets a widget to focus in every case.
QWidget *Rivalutazione::campoDi(Campo campo) const
{
    switch (campo) {
    case Campo::DataInizio:
        return txtDataInizio;
    case Campo::DataFine:
        return txtDataFine;
    case Campo::Somma:
        return txtSomma;
    case Campo::TassoConvenzionale:
        return txtIntConv;
    case Campo::SommaEuro:
        return txtSommaE;
    }
    return txtDataInizio;
}

// The fields that can become pending. A control missing here is not checked when the focus leaves
// it, whatever controlla() knows about it.
bool Rivalutazione::campoControllato(const QObject *o) const
{
    return o == txtDataInizio || o == txtDataFine || o == txtIntConv || o == txtSommaE || o == txtSomma;
}

// Controls that may be used while the pending field is wrong: Chiudi, since leaving needs no valid
// data, and the rate arrows, which change the very value to be checked. The field stays pending
// meanwhile.
bool Rivalutazione::esente(const QWidget *w) const
{
    return w == cmdMenu[1] || (UpDown1 && UpDown1->isAncestorOf(w)) || w == UpDown1;
}

// Returns nothing for a widget that is not a number box, so controlla() can call it first for any
// field.
std::optional<Rifiuto> Rivalutazione::regolaNumero(QWidget *campo) const
{
    // A number box by the rule of every number box: what does not fit is refused with the reason.
    for (const auto &[casella, nome] : {std::pair{txtSommaE, Campo::SommaEuro}, std::pair{txtSomma, Campo::Somma},
                                        std::pair{txtIntConv, Campo::TassoConvenzionale}}) {
        // A disabled box is passed over: a rate that does not apply must not block the
        // calculation.
        if (campo != casella || !casella->isEnabled())
            continue;
        const num::EsitoNumero e = num::VerificaNumero(casella->text(), *campi::LimiteCasella(casella));
        if (e.stato == num::EsitoNumero::Stato::Rifiutato)
            return Rifiuto{Rifiuto::Tipo::Attenzione, e.messaggio, nome, false};
    }
    return std::nullopt;
}

// Checks one field and returns the refusal, if there is one, without showing it, so each caller
// chooses when the message appears. It is not a pure test: it rewrites the dates, enables or
// disables indices and may switch the interest kind.
std::optional<Rifiuto> Rivalutazione::controlla(QWidget *campo)
{
    if (std::optional<Rifiuto> r = regolaNumero(campo))
        return r;
    const DatiRivalutazioneRapida d = Dati();
    if (campo == txtDataInizio) {
        const EsitoControlloData e = ControllaDataInizio(TestoCampoData(txtDataInizio), TestoCampoData(txtDataFine),
                                                         d.datInizioIndici, d.datDataLimite);
        // Written back even when refused, and before applicaDisponibilitaIndici(), which reads the
        // dates from the fields and not from this result.
        ScriviCampoData(txtDataInizio, e.strTesto);
        if (e.bAggiornaIndici)
            applicaDisponibilitaIndici();
        // A refused start date must not change the interest kind.
        if (!e.rifiuto)
            proponiMora(ledger::LeggiData(e.strTesto));
        return e.rifiuto;
    }
    if (campo == txtDataFine) {
        const EsitoControlloData e =
            ControllaDataFine(TestoCampoData(txtDataFine), TestoCampoData(txtDataInizio), d.datDataLimite);
        ScriviCampoData(txtDataFine, e.strTesto);
        if (e.bAggiornaIndici)
            applicaDisponibilitaIndici();
        return e.rifiuto;
    }
    // An empty rate is refused while the agreed rate is chosen; with another kind the box is meant
    // to be empty.
    if (campo == txtIntConv && optInteressi[1]->isChecked() && txtIntConv->text().isEmpty())
        return Rifiuto{Rifiuto::Tipo::Attenzione, MessaggioTassoMancante(), Campo::TassoConvenzionale, false};
    return std::nullopt;
}

// Clears the field if asked, shows the message in the style of its kind, then returns the focus to
// the field with its text selected for retyping. Clearing applies to the dates; a number stays for
// correction.
void Rivalutazione::mostraRifiuto(const Rifiuto &r)
{
    QWidget *campo = campoDi(r.campo);
    if (r.bSvuotaCampo) {
        if (auto *c = qobject_cast<QLineEdit *>(campo); c == txtDataInizio || c == txtDataFine)
            ScriviCampoData(c, schedules::kMascheraDataVuota);
    }
    switch (r.tipo) {
    case Rifiuto::Tipo::AvvisoDate:
        MsgInformazione(r.strMessaggio);
        break;
    case Rifiuto::Tipo::Attenzione:
        MsgAttenzione(r.strMessaggio);
        break;
    case Rifiuto::Tipo::RegolaNormativa:
        MsgPersonalizzato(r.strMessaggio, m_g.strTitoloVersione, kIconaInformazione, true, 0, true,
                          {QStringLiteral("Prosegui")});
        break;
    }
    campo->setFocus(Qt::OtherFocusReason);
    if (auto *c = qobject_cast<QLineEdit *>(campo))
        c->selectAll();
    // Set after the message has closed: the refused field is pending again, and the next attempt
    // to leave it repeats the check.
    m_campoInSospeso = campoControllato(campo) ? campo : nullptr;
}

// Tells whether an access key may act on the control it leads to. With nothing pending, a check
// already running, the pending field itself or an exempt control as target, it may; otherwise the
// pending field must pass first.
bool Rivalutazione::lascia(QWidget *verso)
{
    QWidget *campo = m_campoInSospeso;
    if (!campo || m_inControllo || verso == campo || esente(verso))
        return true;
    // Focus changes set off by the check itself find the flag set and start no second check. It is
    // lowered before the message is shown.
    m_inControllo = true;
    const std::optional<Rifiuto> r = controlla(campo);
    m_inControllo = false;
    if (!r) {
        m_campoInSospeso = nullptr;
        return true;
    }
    mostraRifiuto(*r);
    return false;
}

// The focus event of the new control comes before this signal: the pending field is the one to
// check, whatever control the focus reached.
void Rivalutazione::cambioFuoco(QWidget *, QWidget *nuovo)
{
    // Focus going to another window or to none, as when a message opens, is no departure from the
    // field, which stays pending for when the focus returns.
    if (!nuovo || !isAncestorOf(nuovo) || m_inControllo)
        return;
    if (m_campoInSospeso && nuovo != m_campoInSospeso && !esente(nuovo)) {
        QPointer<QWidget> campo = m_campoInSospeso;
        m_inControllo = true;
        const std::optional<Rifiuto> r = controlla(campo);
        m_inControllo = false;
        if (r) {
            // The focus goes back at once; the click that moved it is dropped, and the message
            // waits until the event that moved the focus is over.
            m_ignoraClic = true;
            // This call comes back into cambioFuoco() with the pending field as the new one, where
            // no condition applies, so it does not loop.
            campo->setFocus(Qt::OtherFocusReason);
            // The refusal is copied into the lambda because the local one is gone when the timer
            // fires. With the window as context, the call is dropped if the window is destroyed
            // first.
            QTimer::singleShot(0, this, [this, rifiuto = *r] {
                m_ignoraClic = false;
                mostraRifiuto(rifiuto);
            });
            return;
        }
        m_campoInSospeso = nullptr;
    }
    // A field that passed has just been released, so the control reached takes its place if it is
    // a checked one; on any other control nothing is pending.
    if (!m_campoInSospeso && campoControllato(nuovo))
        m_campoInSospeso = nuovo;
}

bool Rivalutazione::eventFilter(QObject *o, QEvent *e)
{
    switch (e->type()) {
    case QEvent::FocusIn:
        // An earlier field still pending must not be replaced here, or it would escape the check
        // that cambioFuoco() makes right after.
        if (campoControllato(o) && !m_campoInSospeso)
            m_campoInSospeso = static_cast<QWidget *>(o);
        // The box entered becomes the driving one: from now on its changes are mirrored and those
        // of the other are not.
        if (o == txtSomma)
            strValutaAttiva = QStringLiteral("Lire");
        else if (o == txtSommaE)
            strValutaAttiva = QStringLiteral("Euro");
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The focus has been sent back but the message is still waiting; a press let through now
        // would work a control the user was not allowed to reach.
        if (m_ignoraClic)
            return true;
        if (o == imgHelp0) {
            guida(2238);
            return true;
        }
        break;
    case QEvent::Shortcut:
        // An access key acts before any focus moves: the pending field is checked first.
        if (o->isWidgetType()) {
            auto *verso = static_cast<QWidget *>(o);
            // The access key of a label leads to its buddy, so that is the control to compare with
            // the pending field. Alt+F, for instance, counts as a move to txtDataFine.
            if (auto *l = qobject_cast<QLabel *>(verso); l && l->buddy())
                verso = l->buddy();
            // Swallowing the event keeps the control from acting: with a wrong start date pending,
            // Alt+C shows the refusal and does not start the calculation.
            if (!lascia(verso))
                return true;
        }
        break;
    case QEvent::ShortcutOverride:
        // F1 is the window's own topic, ahead of the main window's menu item.
        if (static_cast<QKeyEvent *>(e)->key() == Qt::Key_F1 &&
            (static_cast<QKeyEvent *>(e)->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0) {
            // Accepting the override makes Qt send F1 as an ordinary key press, which reaches
            // keyPressEvent(), instead of trying it as a shortcut.
            e->accept();
            return true;
        }
        break;
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter moves on from the fields, the indices and the interest kinds. On the two
            // start-day buttons and the command buttons it takes its normal course.
            const bool avanza = o == txtDataInizio || o == txtDataFine || o == txtSommaE || o == txtSomma ||
                                o == txtIntConv || std::find(std::begin(optIndice), std::end(optIndice), o) != std::end(optIndice) ||
                                std::find(std::begin(optInteressi), std::end(optInteressi), o) != std::end(optInteressi);
            if (avanza) {
                // The event is consumed, so a number box does not see Enter; it is reformatted by
                // the editingFinished that losing the focus sends.
                focusNextChild();
                return true;
            }
        }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(o, e);
}

// Needs both dates: while one is missing or invalid the options keep the state they had.
void Rivalutazione::applicaDisponibilitaIndici()
{
    const QDate inizio = ledger::LeggiData(TestoCampoData(txtDataInizio));
    const QDate fine = ledger::LeggiData(TestoCampoData(txtDataFine));
    if (!inizio.isValid() || !fine.isValid())
        return;
    const auto abilitati = IndiciAbilitati(inizio, fine);
    for (int k = 0; k < kNumeroOpzioniIndice; ++k)
        optIndice[k]->setEnabled(abilitati[static_cast<size_t>(k)]);
}

// Replaces the chosen interest kind with the one MoraAllaData() gives for the start date, if it
// differs.
void Rivalutazione::proponiMora(const QDate &inizio)
{
    if (!inizio.isValid() || inizio == m_inizioProposta)
        return;
    // Remembered so that each new date is proposed once. If the user goes back to another kind,
    // the second check of the same date in cmdCalcola() leaves that choice alone.
    m_inizioProposta = inizio;
    for (int i = 0; i < kNumeroTipiInteresse; ++i)
        if (optInteressi[i]->isChecked()) {
            const auto proposta = static_cast<int>(MoraAllaData(static_cast<TipoInteresse>(i), inizio));
            if (proposta != i)
                optInteressi[proposta]->setChecked(true);
            return;
        }
}

void Rivalutazione::sceltaInteressi(int i)
{
    if (i == static_cast<int>(TipoInteresse::Convenzionale)) {
        // Enabled before the focus is given, because a disabled widget cannot take it.
        txtIntConv->setEnabled(true);
        UpDown1->setEnabled(true);
        txtIntConv->setFocus(Qt::OtherFocusReason);
    } else {
        // Cleared as well as disabled, so that Dati() does not pick up a rate left over from an
        // earlier choice.
        txtIntConv->clear();
        txtIntConv->setEnabled(false);
        UpDown1->setEnabled(false);
    }
}

void Rivalutazione::passoTasso(int delta)
{
    // Steps by one whole point within the box's own ceiling of 99: 98,5 goes up to 99, 0,5 goes
    // down to 0, and an empty box counts as 0, so the first step up gives 1.
    const double v = std::clamp(valoreCampo(txtIntConv) + delta, 0.0, 99.0);
    txtIntConv->setText(num::toGeneralText(v));
}

// A snapshot of the window with no checks of its own: an unreadable amount arrives as 0 and an
// unreadable date as whatever LeggiData() returns, so the field checks have to come before it is
// used for a calculation.
DatiRivalutazioneRapida Rivalutazione::Dati() const
{
    DatiRivalutazioneRapida d;
    d.datDataInizio = ledger::LeggiData(schedules::NormalizzaData(TestoCampoData(txtDataInizio)));
    d.datDataFine = ledger::LeggiData(schedules::NormalizzaData(TestoCampoData(txtDataFine)));
    d.dblSommaLire = valoreCampo(txtSomma);
    d.dblSommaEuro = valoreCampo(txtSommaE);
    QList<bool> indici;
    for (QRadioButton *o : optIndice)
        indici << o->isChecked();
    // Whatever OpzioneSelezionata() returns past the end is cut to the last option, so the index
    // stays within the list.
    d.intIndice = std::min(num::OpzioneSelezionata(indici), kNumeroOpzioniIndice - 1);
    for (int i = 0; i < kNumeroTipiInteresse; ++i)
        if (optInteressi[i]->isChecked()) {
            d.interesse = static_cast<TipoInteresse>(i);
            break;
        }
    // An empty box leaves the member as constructed, so a missing rate is not turned into a typed
    // 0.
    if (!txtIntConv->text().isEmpty())
        d.dblTassoConvenzionale = valoreCampo(txtIntConv);
    d.bGiornoInizialeProduttivo = optProduttivo[0]->isChecked();
    // Without a valid global date the structure keeps its own starting value.
    if (m_g.datInizioIndici.isValid())
        d.datInizioIndici = m_g.datInizioIndici;
    d.datDataLimite = m_g.datDataLimite;
    d.bCalcoloTassoUsura = m_g.bCalcoloTassoUsura;
    return d;
}

// Goes through checks, coverage warning, calculation and result window; the first refusal stops it
// with the focus on the field concerned.
void Rivalutazione::cmdCalcola()
{
    // The field with the focus first, then both dates again: a date picked in the calendar
    // reached its field without a check.
    for (QWidget *campo : {static_cast<QWidget *>(txtDataInizio), static_cast<QWidget *>(txtDataFine)}) {
        if (const std::optional<Rifiuto> r = controlla(campo)) {
            mostraRifiuto(*r);
            return;
        }
    }
    // The amount typed before its mirror, which follows it.
    const bool lire = strValutaAttiva == QLatin1String("Lire");
    // With Lire active an amount too large is reported on the Lire box, where it was typed, and
    // not on the Euro box computed from it.
    for (QWidget *campo : {static_cast<QWidget *>(lire ? txtSomma : txtSommaE),
                           static_cast<QWidget *>(lire ? txtSommaE : txtSomma), static_cast<QWidget *>(txtIntConv)}) {
        if (const std::optional<Rifiuto> r = regolaNumero(campo)) {
            mostraRifiuto(*r);
            return;
        }
    }
    // Read after the checks, since these can rewrite the dates and change the interest kind.
    const DatiRivalutazioneRapida dati = Dati();
    if (const std::optional<Rifiuto> r = VerificaRivalutazioneRapida(dati)) {
        mostraRifiuto(*r);
        return;
    }
    // The data has passed, so the focus changes caused by the windows that follow must not start
    // another field check.
    m_campoInSospeso = nullptr;
    // Before the calculation: the user learns the tables end early whatever comes of it.
    if (RichiedeAvvisoCopertura(dati)) {
        Avviso2 avviso(m_g, this);
        finestre::Esegui(avviso);
    }

    RisultatoRivalutazioneRapida risultato;
    CursoreClessidra();
    try {
        // The reference tables are read once for this calculation; nothing is written.
        const ledger::DatiRiferimento ref = ledger::CaricaDatiRiferimento(m_g.dbArchivio, m_g.datDataLimite);
        risultato = CalcolaRivalutazioneRapida(ref, dati);
    } catch (const ledger::ErroreMotore &e) {
        // The hourglass is taken off on each way out, and before the message, so that the user
        // does not answer it under a busy cursor.
        CursoreNormale();
        MsgAttenzione(e.messaggio());
        return;
    } catch (const std::exception &e) {
        CursoreNormale();
        MsgErrore(QStringLiteral("Il calcolo non è stato eseguito a causa del seguente errore:\n") +
                  QString::fromUtf8(e.what()));
        return;
    }
    CursoreNormale();

    if (risultato.bNotaScalaMobile)
        MsgInformazione(TestoNotaScalaMobile());

    // The result window gets the same snapshot the calculation used, so what it shows matches the
    // result whatever the input fields hold. It lives on the stack, and this method ends when it
    // is closed.
    RisultatoRivalutazione finestra(m_g, m_modo, dati, risultato, this);
    finestre::Esegui(finestra);
}
