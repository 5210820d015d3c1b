/*
 * Collects the data of a fixed-instalment loan, has CalcolaPianoAmmortamento compute the plan and
 * shows it in a second window, in Lire or in Euro. Amounts exist once per currency: on input the
 * box being typed in rewrites its twin, and the result window fills two label-and-grid pairs and
 * shows one of them. Calcola lets the field checks of FinestraRapida finish first, then passes
 * what LeggiDati gathered to the computation and the plan to RisultatoAmmortamento::Mostra. The
 * result window keeps its own copy of the plan, and both ways of printing start from that copy, so
 * later edits in the calculator do not change what is printed.
 */
#include "quick_tools/ui/Ammortamento.h"

#include "foundation/ui/CasellaNumero.h"

#include "foundation/numeric/Formati.h"
#include "foundation/numeric/Orologio.h"
#include "foundation/numeric/Valori.h"
#include "foundation/report/ui/AperturaAnteprima.h"
#include "foundation/ui/CasellaNumero.h"
#include "foundation/ui/Messaggi.h"
#include "foundation/ui/PosizioneWidget.h"
#include "foundation/ui/TastiFunzione.h"
#include "main_window/ui/ComuneFinestre.h"
#include "main_window/ui/MDIMain.h"
#include "quick_tools/LireEuro.h"
#include "quick_tools/Prospetti.h"
#include "quick_tools/ui/Stampe.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTableView>
#include <QValidator>
#include <QVBoxLayout>

using namespace quick_tools;

namespace {

// The arrow takes no focus, so a click leaves the user's box focused and starts no check on
// leaving it. With auto-repeat a button held down keeps sending clicked, and each signal makes one
// step.
QToolButton *freccia(QWidget *parent, Qt::ArrowType verso, const char *nome)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(nome));
    b->setArrowType(verso);
    b->setFixedSize(18, 12);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRepeat(true);
    return b;
}

// Adding the field and the arrows to these layouts makes them children of the new container; the
// window's member pointers stay valid. The first arrow goes on top, and the trailing stretch keeps
// the group at the left of its cell.
QWidget *conFrecce(QWidget *parent, QLineEdit *campo, QToolButton *frecce[2])
{
    auto *w = new QWidget(parent);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(1);
    h->addWidget(campo);
    auto *v = new QVBoxLayout;
    v->setSpacing(0);
    v->addWidget(frecce[0]);
    v->addWidget(frecce[1]);
    h->addLayout(v);
    h->addStretch(1);
    return w;
}


} // namespace

// ---- the calculator ------------------------------------------------------------------------------

Ammortamento::Ammortamento(StatoGlobale &g, QWidget *parent) : FinestraRapida(g, QStringLiteral("Ammortamento"), parent)
{
    setWindowTitle(QStringLiteral("Ammortamento di mutuo a rata fissa"));
    ImpostaPosizionePredefinita(0.55, 0.667, 1200);
    // Read by the base window at its first show, so it has to be set before then: the main
    // window's key panel takes the quick tools' text and gets its own back on closing.
    m_bTastiNellaBarra = true;

    // In each pair of amounts the Euro box has two decimals and the Lire box none.
    txtSommaE = new CampoImporto(2, this);
    txtSommaE->setObjectName(QStringLiteral("txtSommaE"));
    txtSomma = new CampoImporto(0, this);
    txtSomma->setObjectName(QStringLiteral("txtSomma"));
    txtTasso = new QLineEdit(this);
    txtTasso->setObjectName(QStringLiteral("txtTasso"));
    // Giving the box a numeric limit also makes it one of the number boxes that FinestraRapida
    // checks when the focus leaves them, so it needs no entry in VerificaAllUscita.
    campi::ImpostaNumero(txtTasso, num::LimiteTasso(4, 100));
    txtTasso->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtTasso->setFixedWidth(70);
    SelezionaTestoAlFuoco(txtTasso);
    UpDown1[0] = freccia(this, Qt::UpArrow, "UpDown1Su");
    UpDown1[1] = freccia(this, Qt::DownArrow, "UpDown1Giu");
    txtDataInizio = new CampoData(this);
    txtDataInizio->setObjectName(QStringLiteral("txtDataInizio"));
    // The sample has one digit more than a date with a four-digit year, and 16 pixels are added
    // for the frame and margins.
    txtDataInizio->setFixedWidth(txtDataInizio->fontMetrics().horizontalAdvance(QStringLiteral("00-00-00000")) + 16);
    QToolButton *cmdCalendario = PulsanteCalendario(txtDataInizio, QStringLiteral("cmdCalendario"), Qt::TabFocus, this);
    cboFrequenza = new QComboBox(this);
    cboFrequenza->setObjectName(QStringLiteral("cboFrequenza"));
    // The entries keep the order of Frequenze(), because the combo's index is used as an index
    // into that list in scriviOpzioni and goes unchanged into the data of the computation.
    for (const VoceFrequenza &f : Frequenze())
        cboFrequenza->addItem(QString::fromUtf8(f.testo));
    // A combo box selects its first entry as soon as one is added, so the empty choice has to be
    // restored after the loop. Until the user picks a frequency the index stays -1.
    cboFrequenza->setCurrentIndex(-1);
    // The two radio buttons are children of this box, which makes them exclusive between
    // themselves without a button group.
    auto *modalita = new QGroupBox(QStringLiteral(" Modalità di pagamento prima rata "), this);
    optModalita[0] = new QRadioButton(QStringLiteral("&Anticipata"), modalita);
    optModalita[0]->setObjectName(QStringLiteral("optModalita0"));
    optModalita[1] = new QRadioButton(QStringLiteral("&Posticipata"), modalita);
    optModalita[1]->setObjectName(QStringLiteral("optModalita1"));
    optModalita[1]->setChecked(true);
    auto *gm = new QVBoxLayout(modalita);
    gm->addWidget(optModalita[0]);
    gm->addWidget(optModalita[1]);
    txtRate = new QLineEdit(this);
    txtRate->setObjectName(QStringLiteral("txtRate"));
    campi::ImpostaNumero(txtRate, num::LimiteIntero(999));
    txtRate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtRate->setFixedWidth(70);
    SelezionaTestoAlFuoco(txtRate);
    UpDown2[0] = freccia(this, Qt::UpArrow, "UpDown2Su");
    UpDown2[1] = freccia(this, Qt::DownArrow, "UpDown2Giu");
    txtImportoRataE = new CampoImporto(2, this);
    txtImportoRataE->setObjectName(QStringLiteral("txtImportoRataE"));
    // FinestraRapida::keyPressEvent reads this property: Enter in this box leaves the focus where
    // it is instead of moving to the next field.
    txtImportoRataE->setProperty("invioFermo", true);
    txtImportoRata = new CampoImporto(0, this);
    txtImportoRata->setObjectName(QStringLiteral("txtImportoRata"));
    for (CampoImporto *c : {txtSommaE, txtSomma, txtImportoRataE, txtImportoRata})
        c->setMinimumWidth(c->fontMetrics().horizontalAdvance(QStringLiteral("000.000.000.000,00")) + 16);

    auto *g0 = new QGridLayout;
    int r = 0;
    g0->addWidget(new QLabel(QStringLiteral("Somma da pagare"), this), r, 0);
    g0->addWidget(new QLabel(QStringLiteral("Euro"), this), r, 1);
    g0->addWidget(txtSommaE, r, 2);
    g0->addWidget(CreaPulsanteAiuto(g, m_intArgomentoGuida, this), r, 4, 2, 1, Qt::AlignRight | Qt::AlignTop);
    ++r;
    g0->addWidget(new QLabel(QStringLiteral("Lire"), this), r, 1);
    g0->addWidget(txtSomma, r, 2);
    ++r;
    auto *lblTasso = new QLabel(QStringLiteral("&Tasso annuo (%)"), this);
    lblTasso->setBuddy(txtTasso);
    g0->addWidget(lblTasso, r, 0);
    g0->addWidget(conFrecce(this, txtTasso, UpDown1), r, 2);
    ++r;
    auto *lblData = new QLabel(QStringLiteral("&Data di inizio"), this);
    lblData->setBuddy(txtDataInizio);
    auto *riquadroData = new QHBoxLayout;
    riquadroData->addWidget(txtDataInizio);
    riquadroData->addWidget(cmdCalendario);
    riquadroData->addStretch(1);
    g0->addWidget(lblData, r, 0);
    g0->addLayout(riquadroData, r, 2);
    ++r;
    auto *lblFrequenza = new QLabel(QStringLiteral("&Frequenza dei pagamenti"), this);
    lblFrequenza->setBuddy(cboFrequenza);
    g0->addWidget(lblFrequenza, r, 0);
    g0->addWidget(cboFrequenza, r, 2);
    ++r;
    g0->addWidget(modalita, r, 0, 1, 4);
    ++r;
    auto *lblRate = new QLabel(QStringLiteral("&Numero delle rate"), this);
    lblRate->setBuddy(txtRate);
    g0->addWidget(lblRate, r, 0);
    g0->addWidget(conFrecce(this, txtRate, UpDown2), r, 2);
    ++r;
    g0->addWidget(new QLabel(QStringLiteral("oppure importo della rata"), this), r, 0);
    g0->addWidget(new QLabel(QStringLiteral("Euro"), this), r, 1);
    g0->addWidget(txtImportoRataE, r, 2);
    ++r;
    g0->addWidget(new QLabel(QStringLiteral("Lire"), this), r, 1);
    g0->addWidget(txtImportoRata, r, 2);
    // Apart from the payment box that spans it, column 3 is empty. It takes the spare width, which
    // keeps the fields together at the left and the help button at the right edge.
    g0->setColumnStretch(3, 1);

    cmdMenu[0] = CreaPulsante(this, "cmdMenu0", QStringLiteral("&Calcola"));
    cmdMenu[0]->setStatusTip(QStringLiteral("Avvia il calcolo per l'ammortamento del debito"));
    cmdMenu[1] = CreaPulsante(this, "cmdMenu1", QStringLiteral("C&hiudi"));
    cmdMenu[1]->setStatusTip(QStringLiteral("Chiude la finestra corrente"));
    for (QToolButton *b : UpDown1)
        b->setStatusTip(QStringLiteral("Click per aumentare o diminuire il tasso di un punto"));
    for (QToolButton *b : UpDown2)
        b->setStatusTip(QStringLiteral("Click per aumentare o diminuire di una unità il numero di rate"));
    auto *pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(cmdMenu[0]);
    pulsanti->addWidget(cmdMenu[1]);
    // The window has a status bar of its own, filled by event() from the status tips set above.
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);

    auto *v = new QVBoxLayout(this);
    v->addLayout(g0);
    v->addStretch(1);
    v->addLayout(pulsanti);
    v->addWidget(StatusBar);

    connect(cmdMenu[0], &QPushButton::clicked, this, &Ammortamento::Calcola);
    connect(cmdMenu[1], &QPushButton::clicked, this, &FinestraRapida::Chiudi);
    // The arrows pass just a direction; limits and empty text are dealt with in passoTasso and
    // passoRate.
    connect(UpDown1[0], &QToolButton::clicked, this, [this] { passoTasso(1); });
    connect(UpDown1[1], &QToolButton::clicked, this, [this] { passoTasso(-1); });
    connect(UpDown2[0], &QToolButton::clicked, this, [this] { passoRate(1); });
    connect(UpDown2[1], &QToolButton::clicked, this, [this] { passoRate(-1); });
    // The Lire/Euro pairs: only the field the user is in drives its twin.
    connect(txtSomma, &QLineEdit::textEdited, this, [this] {
        // The test excludes the other currency instead of requiring this one, so the conversion
        // also works while no amount box has had the focus and the string is empty. textEdited
        // reports typing but not setText, so writing the twin does not start a conversion back.
        if (m_strValutaAttiva != QLatin1String("Euro"))
            txtSommaE->setText(TestoEuroDaLire(txtSomma->valore()));
    });
    connect(txtSommaE, &QLineEdit::textEdited, this, [this] {
        if (m_strValutaAttiva != QLatin1String("Lire"))
            txtSomma->setText(TestoLireDaEuro(txtSommaE->valore()));
    });
    connect(txtImportoRata, &QLineEdit::textEdited, this, [this] {
        if (m_strValutaAttiva != QLatin1String("Euro"))
            txtImportoRataE->setText(TestoEuroDaLire(txtImportoRata->valore()));
    });
    connect(txtImportoRataE, &QLineEdit::textEdited, this, [this] {
        if (m_strValutaAttiva != QLatin1String("Lire"))
            txtImportoRata->setText(TestoLireDaEuro(txtImportoRataE->valore()));
    });
    // The number of instalments and the instalment exclude each other.
    connect(txtImportoRata, &QLineEdit::textChanged, &m_collegamenti, [this] {
        // Listening to the Lire box covers the Euro box too: typing there writes this one with
        // setText, and textChanged, unlike textEdited, reports that as well. A non-zero amount
        // disables the number of instalments together with its arrows, which would otherwise still
        // change it.
        const bool senzaImporto = txtImportoRata->valore() == 0;
        txtRate->setEnabled(senzaImporto);
        for (QToolButton *b : UpDown2)
            b->setEnabled(senzaImporto);
    });
    connect(txtRate, &QLineEdit::textChanged, &m_collegamenti, [this] {
        // A count of zero means no count. Stepping down from 1 writes "0", which is cleared here;
        // the nested signal then finds an empty text and enables the two amount boxes again.
        // Without the return the outer call would repeat that work.
        if (txtRate->text() == QLatin1String("0")) {
            txtRate->clear();
            return; // the clear comes back here
        }
        const bool senzaRate = txtRate->text().isEmpty();
        txtImportoRata->setEnabled(senzaRate);
        txtImportoRataE->setEnabled(senzaRate);
    });
    // activated reports a choice made by the user, so the setCurrentIndex(-1) above and other
    // changes from code do not rewrite the captions.
    connect(cboFrequenza, &QComboBox::activated, this, [this] { scriviOpzioni(); });
    // The first show installs this filter on every child anyway. Qt keeps one registration per
    // filter object, so these boxes are not filtered twice, and the active currency is already
    // followed before the window is shown.
    for (QWidget *w : {static_cast<QWidget *>(txtSomma), static_cast<QWidget *>(txtSommaE),
                       static_cast<QWidget *>(txtImportoRata), static_cast<QWidget *>(txtImportoRataE),
                       static_cast<QWidget *>(txtDataInizio)})
        w->installEventFilter(this);
    // The date is not a number box, so it has to be listed to be checked on leaving. Going from it
    // to the Close button starts no check, so a wrong date does not hold the window open.
    VerificaAllUscita({txtDataInizio}, cmdMenu[1]);
    // The chain runs from top to bottom with Euro before Lire. Enter follows it as well, since the
    // base window turns that key into focusNextChild.
    setTabOrder(txtSommaE, txtSomma);
    setTabOrder(txtSomma, txtTasso);
    setTabOrder(txtTasso, txtDataInizio);
    setTabOrder(txtDataInizio, cboFrequenza);
    setTabOrder(cboFrequenza, optModalita[0]);
    setTabOrder(optModalita[0], optModalita[1]);
    setTabOrder(optModalita[1], txtRate);
    setTabOrder(txtRate, txtImportoRataE);
    setTabOrder(txtImportoRataE, txtImportoRata);
    setTabOrder(txtImportoRata, cmdMenu[0]);
    setTabOrder(cmdMenu[0], cmdMenu[1]);
    InoltraTastiFunzione(this);
}

// Notes the currency of the amount box that gets the focus, which decides the direction of the
// conversions. Moving to the rate or the date leaves the last value standing. Every event still
// goes on to the base filter, where the access keys and the checks on leaving a field are handled.
bool Ammortamento::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn) {
        if (o == txtSomma || o == txtImportoRata)
            m_strValutaAttiva = QStringLiteral("Lire");
        else if (o == txtSommaE || o == txtImportoRataE)
            m_strValutaAttiva = QStringLiteral("Euro");
    }
    return FinestraRapida::eventFilter(o, e);
}

// Qt sends a status tip to the widget under the pointer and then up through its parents. Taking it
// here shows it in this window's bar and keeps it from the main window; the empty tip sent when
// the pointer leaves clears the bar.
bool Ammortamento::event(QEvent *e)
{
    if (e->type() == QEvent::StatusTip) {
        StatusBar->showMessage(static_cast<QStatusTipEvent *>(e)->tip());
        return true;
    }
    return FinestraRapida::event(e);
}

// The argument is ignored because the start date is the one field this window lists. The text
// returned by VerificaDataInizio replaces the typed one when they differ, even if a message
// follows. True means the date may be left and lets Calcola go on.
bool Ammortamento::VerificaCampo(QWidget *)
{
    const EsitoDataInizio e = VerificaDataInizio(txtDataInizio->testo(), num::Oggi());
    if (e.strTesto != txtDataInizio->testo())
        txtDataInizio->impostaTesto(e.strTesto);
    if (e.messaggio) {
        // Verifica holds m_verificando while this runs, so the focus changes caused by the message
        // and by the return to the date do not queue another check.
        MsgAttenzione(*e.messaggio);
        txtDataInizio->setFocus(Qt::OtherFocusReason);
    } else {
        // An accepted date may differ from the one the radio captions show, so they are rewritten.
        scriviOpzioni();
    }
    return !e.messaggio;
}

// Writes the dates that follow from the start date and the period into the two radio captions. It
// needs both a frequency and a valid date; if either is missing the captions stay as they were.
// The test on f also keeps -1 from being cast to a huge index.
void Ammortamento::scriviOpzioni()
{
    const int f = cboFrequenza->currentIndex();
    const QDate d = txtDataInizio->data().value_or(QDate());
    if (f < 0 || !d.isValid())
        return;
    optModalita[0]->setText(CaptionAnticipata(d));
    optModalita[1]->setText(CaptionPosticipata(d, Frequenze()[static_cast<size_t>(f)].intMesiPeriodo));
}

// An empty or unreadable rate counts as 0, and the result is held between 0 and 100. From 99.5 a
// step up gives 100.5, written as 100; from 0.25 a step down gives -0.75, written as 0.
void Ammortamento::passoTasso(int verso)
{
    const double v = num::parseItalianNumber(txtTasso->text()).value_or(0) + verso;
    txtTasso->setText(num::toGeneralText(std::clamp(v, 0.0, 100.0)));
}

// toInt gives 0 for an empty text, so the first step up writes 1. A step up from 999 stays at 999,
// and a step down from 1 writes "0", which the textChanged handler turns into an empty box.
void Ammortamento::passoRate(int verso)
{
    const int n = std::clamp(txtRate->text().toInt() + verso, 0, 999);
    txtRate->setText(QString::number(n));
}

// Takes the boxes as they stand and judges nothing: a missing date becomes an invalid QDate, a
// missing frequency -1 and a missing count 0. Calcola calls it after the number and date checks;
// completeness is left to the computation.
DatiAmmortamento Ammortamento::LeggiDati() const
{
    DatiAmmortamento d;
    d.dblSommaLire = txtSomma->valore();
    d.dblSommaEuro = txtSommaE->valore();
    // The rate travels as text, so an empty box remains distinct from a typed zero.
    d.strTasso = txtTasso->text().trimmed();
    d.datDataInizio = txtDataInizio->data().value_or(QDate());
    d.intFrequenza = cboFrequenza->currentIndex();
    d.bRataAnticipata = optModalita[0]->isChecked();
    d.intNumeroRate = txtRate->text().toInt();
    // The count of instalments wins over the amount. With 24 in the count the amount passed is 0,
    // whatever its box holds; with the count empty the amount is read, in Lire.
    d.dblImportoRataLire = d.intNumeroRate > 0 ? 0 : txtImportoRata->valore();
    return d;
}

// Works in stages, and each can end the call: the check left over from the last field, all number
// boxes, the start date, then the computation. The order lets the user see the message of the
// first failing stage instead of several in a row.
void Ammortamento::Calcola()
{
    // A click that lands while the date's message is up does nothing: the check decides.
    if (InVerifica())
        return;
    // Clicking the button took the focus from a field and queued its check on a timer. Running it
    // here makes it come before the computation, and the timer then finds nothing left to do.
    if (!VerificaInSospeso() || !VerificaNumeri())
        return;
    // The date being left, or one that holds no date, is checked before anything else.
    if ((focusWidget() == txtDataInizio || (!txtDataInizio->vuoto() && !txtDataInizio->data())) && !Verifica(txtDataInizio))
        return;
    CursoreClessidra();
    const EsitoAmmortamento esito = CalcolaPianoAmmortamento(LeggiDati());
    // The normal cursor comes back before the messages below, which would otherwise appear under
    // the hourglass.
    CursoreNormale();
    if (!esito.piano) {
        MsgAttenzione(esito.strMessaggio);
        // Just the message about missing fields moves the focus, to the first amount in Lire;
        // after other failures it stays where it was.
        if (esito.strMessaggio == QLatin1String(kTuttiICampiObbligatori))
            txtSomma->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Either currency's plan can carry the flag, and one message serves both. It informs without
    // stopping: the plan is still shown.
    if (esito.piano->bNonCopreInteressi || esito.piano->euro.bNonCopreInteressi)
        MsgInformazione(QString::fromUtf8(kMessaggioNonCopre));
    QMdiSubWindow *sotto = sottoFinestra();
    if (sotto && sotto->mdiArea()) {
        QMdiArea *area = sotto->mdiArea();
        // The window is looked up by name and cast without a check, so "RisultatoAmmortamento"
        // must remain the name of this class alone. An open result window is reused and its plan
        // replaced.
        auto *r = static_cast<RisultatoAmmortamento *>(Aperta(area, QStringLiteral("RisultatoAmmortamento")));
        if (!r)
            r = new RisultatoAmmortamento(m_g);
        // Filling comes before showing: the window appears complete, and Mostra gives the print
        // button the initial focus just while the window is not visible.
        r->Mostra(*esito.piano);
        r->MostraFiglia(area);
        return;
    }
    // Outside the main window (a test host): a window of its own.
    auto *r = new RisultatoAmmortamento(m_g, this);
    // No pointer to this window is kept, so it deletes itself when closed. On this path each
    // computation opens a new one.
    r->setAttribute(Qt::WA_DeleteOnClose);
    r->setWindowFlag(Qt::Window);
    r->Mostra(*esito.piano);
    r->show();
}

// The lambda runs just when no calculator is open, and before ApriFiglia returns, so capturing g
// by reference is enough.
void MostraAmmortamento(QMdiArea *area, StatoGlobale &g)
{
    FinestraRapida::ApriFiglia(area, QStringLiteral("Ammortamento"), [&g] { return new Ammortamento(g); });
}

// ---- the plan's model ----------------------------------------------------------------------------

ModelloPiano::ModelloPiano(Valuta valuta, QObject *parent) : QAbstractTableModel(parent), m_valuta(valuta) {}

// The reset calls must enclose the assignment: the attached grid then drops its old indexes and
// selection and reads the row count again.
void ModelloPiano::Imposta(const QList<RigaPiano> &righe)
{
    beginResetModel();
    m_righe = righe;
    endResetModel();
}

// The table is flat: a valid parent is a cell, and cells have no children, so both counts are 0
// for it.
int ModelloPiano::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_righe.size()); }
int ModelloPiano::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 6; }

// Each display request formats the whole row in the model's currency and takes one cell of it, so
// nothing is cached and a reset is enough to change the content. Column 1 is centred; 0 and 2 to 5
// are aligned right.
QVariant ModelloPiano::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return CelleRiga(m_righe.at(index.row()), m_valuta)[static_cast<size_t>(index.column())];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter | (index.column() == 1 ? Qt::AlignHCenter : Qt::AlignRight));
    return {};
}

// Row headers and sections outside 0 to 5 go to the base class, so the titles are indexed within
// their six entries.
QVariant ModelloPiano::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= 6)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return IntestazioniPiano()[static_cast<size_t>(section)];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignCenter);
    return {};
}

// ---- the result window ---------------------------------------------------------------------------

RisultatoAmmortamento::RisultatoAmmortamento(StatoGlobale &g, QWidget *parent)
    : FinestraRapida(g, QStringLiteral("RisultatoAmmortamento"), parent),
      m_modelloLire(new ModelloPiano(Valuta::Lire, this)),
      m_modelloEuro(new ModelloPiano(Valuta::Euro, this))
{
    setWindowTitle(QStringLiteral("Ammortamento di mutuo a rata fissa (calcolo)"));
    ImpostaPosizionePredefinita(0.675, 0.767, 815);
    apriFile = [](const QString &p) { return finestre::ApriFileLocale(p); };

    lblTesto = new QLabel(this);
    lblTesto->setObjectName(QStringLiteral("lblTesto"));
    lblTestoE = new QLabel(this);
    lblTestoE->setObjectName(QStringLiteral("lblTestoE"));
    grdRate = new QTableView(this);
    grdRate->setObjectName(QStringLiteral("grdRate"));
    // Each grid keeps its own model for the window's whole life. Changing currency just swaps
    // which grid is visible, with no reload.
    grdRate->setModel(m_modelloLire);
    grdRateE = new QTableView(this);
    grdRateE->setObjectName(QStringLiteral("grdRateE"));
    grdRateE->setModel(m_modelloEuro);
    for (QLabel *l : {lblTesto, lblTestoE}) {
        l->setWordWrap(true);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    for (QTableView *t : {grdRate, grdRateE}) {
        t->verticalHeader()->setVisible(false);
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        t->horizontalHeader()->setHighlightSections(false);
        // No horizontal bar is needed as long as larghezzeColonne shares out the width of the grid
        // among the columns.
        t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 8);
    }
    optValuta[1] = CreaPulsante(this, "optValuta1", QStringLiteral("Euro"));
    optValuta[0] = CreaPulsante(this, "optValuta0", QStringLiteral("Lire"));
    // Checkable and auto-exclusive, the two buttons act like a radio pair, and their state is the
    // one record of the currency shown.
    for (QPushButton *b : optValuta) {
        b->setCheckable(true);
        b->setAutoExclusive(true);
        b->setMinimumHeight(24);
    }
    auto *label1 = new QLabel(QStringLiteral("In base alle formule finanziarie utilizzate il tasso di periodo è il tasso "
                                             "annuo c.d. \"convertibile\" (e non il c.d. \"effettivo\")."),
                              this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setWordWrap(true);
    {
        // The palette is copied, changed in one role and set back, so the label's other colours
        // remain.
        QPalette p = label1->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 0xFF));
        label1->setPalette(p);
    }
    cmdMenu[0] = CreaPulsante(this, "cmdMenu0", QStringLiteral("&Visualizza/Stampa"));
    cmdMenu[1] = CreaPulsante(this, "cmdMenu1", QStringLiteral("C&hiudi"));
    for (QPushButton *b : cmdMenu)
        b->setMinimumSize(110, 48);

    auto *v = new QVBoxLayout(this);
    v->addWidget(lblTesto);
    v->addWidget(lblTestoE);
    // Both grids have the same stretch, but a hidden widget takes no room in a layout, so the
    // visible one gets all the free height.
    v->addWidget(grdRate, 1);
    v->addWidget(grdRateE, 1);
    auto *basso = new QGridLayout;
    auto *valute = new QHBoxLayout;
    valute->setSpacing(0);
    valute->addWidget(optValuta[1]);
    valute->addWidget(optValuta[0]);
    valute->addStretch(1);
    basso->addLayout(valute, 0, 0);
    basso->addWidget(label1, 1, 0);
    basso->addWidget(cmdMenu[0], 0, 1, 2, 1);
    basso->addWidget(cmdMenu[1], 0, 2, 2, 1);
    basso->setColumnStretch(0, 1);
    v->addLayout(basso);

    connect(optValuta[0], &QPushButton::clicked, this, [this] { MostraValuta(Valuta::Lire); });
    connect(optValuta[1], &QPushButton::clicked, this, [this] { MostraValuta(Valuta::Euro); });
    connect(cmdMenu[0], &QPushButton::clicked, this, &RisultatoAmmortamento::VisualizzaStampa);
    connect(cmdMenu[1], &QPushButton::clicked, this, &FinestraRapida::Chiudi);
    // This touches both labels, both grids and both buttons, so it has to follow their creation.
    // It makes Euro the currency shown at first.
    MostraValuta(Valuta::Euro);
    // Turns on Ctrl+S for the print preferences. The base window registers the key at its first
    // show, so the flag must be set by then.
    m_bPreferenzeStampa = true;
    InoltraTastiFunzione(this);
}

// Can be called again on an open window: the copy kept for printing, both grids and both texts are
// replaced together, while the currency shown stays as the user left it.
void RisultatoAmmortamento::Mostra(const PianoAmmortamento &piano)
{
    m_piano = piano;
    // On a window already on screen the focus is left where the user has it.
    if (!isVisible())
        cmdMenu[0]->setFocus(Qt::OtherFocusReason);
    m_modelloLire->Imposta(piano.righe);
    m_modelloEuro->Imposta(piano.euro.righe);
    // The plan's text separates its lines with carriage returns, which are turned into newlines
    // for the label. The replacement works on a temporary copy because the plan is const.
    lblTesto->setText(QString(piano.strTesto).replace(u'\r', u'\n'));
    lblTestoE->setText(QString(piano.strTestoE).replace(u'\r', u'\n'));
    larghezzeColonne();
}

Valuta RisultatoAmmortamento::valuta() const { return optValuta[0]->isChecked() ? Valuta::Lire : Valuta::Euro; }

void RisultatoAmmortamento::MostraValuta(Valuta v)
{
    const bool lire = v == Valuta::Lire;
    // Qt does not uncheck the checked button of an auto-exclusive pair directly. Going from Lire
    // to Euro, the first call is ignored and the second, checking Euro, unchecks Lire; going back,
    // the first call does both. The pair ends up right either way.
    optValuta[0]->setChecked(lire);
    optValuta[1]->setChecked(!lire);
    lblTesto->setVisible(lire);
    grdRate->setVisible(lire);
    lblTestoE->setVisible(!lire);
    grdRateE->setVisible(!lire);
    // The grid just made visible may have had another width while it was hidden.
    larghezzeColonne();
}

// Sizes both grids, the hidden one included. Called after a new plan, a change of currency and a
// resize.
void RisultatoAmmortamento::larghezzeColonne()
{
    // Fixed shares of the grid's width; "Capitale" takes what is left, less 240 twips.
    static constexpr double quote[] = {0.07978186, 0.15566653, 0.18287328, 0.18287328, 0.18287328};
    for (QTableView *t : {grdRate, grdRateE}) {
        // Before the first layout the viewport may have no width yet; the grid's own width then
        // stands in for it.
        const int w = t->viewport()->width() > 0 ? t->viewport()->width() : t->width();
        int usata = 0;
        for (int c = 0; c < 5; ++c) {
            // Each share is cut down to whole pixels. With a width of 800 the five columns get 63,
            // 124, 146, 146 and 146, together 625, so 175 pixels less the fixed allowance remain
            // for the last one.
            const int l = int(quote[c] * w);
            t->setColumnWidth(c, l);
            usata += l;
        }
        // The floor of 20 keeps the last column visible, and its width positive, when the window
        // is very narrow.
        t->setColumnWidth(5, std::max(20, w - usata - 240 / kTwipPerPixel));
    }
}

void RisultatoAmmortamento::resizeEvent(QResizeEvent *e)
{
    FinestraRapida::resizeEvent(e);
    larghezzeColonne();
}

// Prints through Word or through the preview, as PercorsoWord decides, and closes the window when
// the chosen route reports success. A false result leaves the plan open.
void RisultatoAmmortamento::VisualizzaStampa()
{
    if (PercorsoWord(m_g)) {
        // A document that could not be made leaves the plan on screen.
        if (StampaConWord())
            Chiudi();
        return;
    }
    // The builder captures copies of the plan, currency, symbol and page frame, so the report does
    // not depend on the state of this window when it is built.
    const PianoAmmortamento p = m_piano;
    const Valuta v = valuta();
    const QString simbolo = m_g.strSimboloEuro;
    const CorniceProspetto cornice = CorniceProgramma(m_g);
    if (MostraAnteprimaProgramma(
            m_g, QStringLiteral("StampaAmmortamento"),
            [p, v, simbolo, cornice](report::Document &doc) { CreaProspettoAmmortamento(doc, p, v, simbolo, cornice); },
            this, {finestre::IconaEdizione(m_g)}))
        Chiudi();
}

// The currency is the one on screen at the moment of the call. The lambda captures the local
// copies by reference, so it relies on being run before EseguiWord returns; a new plan given to
// Mostra in the meantime would not alter the document.
bool RisultatoAmmortamento::StampaConWord()
{
    const PianoAmmortamento p = m_piano;
    const Valuta v = valuta();
    const QString simbolo = m_g.strSimboloEuro;
    return EseguiWord(m_g, QString::fromLatin1(kModelloAmmortamento), true, apriFile,
                      [&](AutomazioneWord &w) { CompilaWordAmmortamento(w, p, v, simbolo); });
}
