/*
 * Works out what a present-day sum was worth at an earlier date, and shows the result in a second
 * window. The calculator keeps a Euro and a Lire box in step; Calcola settles the field checks,
 * reads the controls into one record, computes with data loaded at that moment, and then either
 * reports a refusal or passes the result on. The result window keeps a copy, from which its
 * fields, preview, Word document and clipboard text are made, so Mostra has to run before its
 * commands. Both windows exist as child or modal, and the mode of the calculator carries over to
 * the result.
 */
#include "quick_tools/ui/Devalutazione.h"

#include "foundation/TestiTemporanei.h"
#include "foundation/numeric/Formati.h"
#include "foundation/numeric/Orologio.h"
#include "foundation/report/ui/AperturaAnteprima.h"
#include "foundation/ui/Desktop.h"
#include "foundation/ui/Messaggi.h"
#include "foundation/ui/TastiFunzione.h"
#include "main_window/ui/ComuneFinestre.h"
#include "main_window/ui/MDIMain.h"
#include "quick_tools/LireEuro.h"
#include "quick_tools/Prospetti.h"
#include "quick_tools/ui/Stampe.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using quick_tools::Avviso;
using quick_tools::CaptionIndice;
using quick_tools::CorniceProspetto;
using quick_tools::DatiDevalutazione;
using quick_tools::EsitoCampoData;
using quick_tools::EsitoDevalutazione;
using quick_tools::kNumeroOpzioniIndice;
using quick_tools::TestoEuroDaLire;
using quick_tools::TestoLireDaEuro;

namespace {

// The name identifies the window: its stored placement and the search for an open one depend on
// it. MostraDevalutazione spells out the child's name again, and the two must stay equal, or an
// open calculator would not be found.
QString nomeCalcolatore(ModoFinestra m)
{
    return m == ModoFinestra::Figlia ? QStringLiteral("Devalutazione") : QStringLiteral("DevalutazioneModale");
}

// Used both to name the result window and to look for it in Calcola, so that a new calculation
// reuses the open one.
QString nomeRisultato(ModoFinestra m)
{
    return m == ModoFinestra::Figlia ? QStringLiteral("RisultatoDevalutazione")
                                     : QStringLiteral("RisultatoDevalutazioneModale");
}

// Names the preview, separately for each mode; the same name is also passed to the report builder.
QString nomeStampa(ModoFinestra m)
{
    return m == ModoFinestra::Figlia ? QStringLiteral("StampaDevalutazione") : QStringLiteral("StampaDevalutazioneModale");
}

// A read-only box rather than a label, so the user can select and copy the figure. ClickFocus
// keeps it out of the Tab sequence.
QLineEdit *casellaRisultato(QWidget *parent, const char *nome)
{
    auto *t = new QLineEdit(parent);
    t->setObjectName(QString::fromLatin1(nome));
    t->setReadOnly(true);
    t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    t->setFont(f);
    t->setFocusPolicy(Qt::ClickFocus);
    return t;
}

QLabel *etichetta(QWidget *parent, const char *nome, const QString &testo = {})
{
    auto *l = new QLabel(testo, parent);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}


// The default source of the reference data: the archive, read with the program's limit date.
ledger::DatiRiferimento caricaDallArchivio(const StatoGlobale &g)
{
    return ledger::CaricaDatiRiferimento(g.dbArchivio, g.datDataLimite);
}

// The value in the note has red in its lowest byte, so C0 is the red component here and green and
// blue are 0.
const QColor kRossoAvviso(0xC0, 0x00, 0x00); // &H000000C0

} // namespace

// ---- the calculator ------------------------------------------------------------------------------

Devalutazione::Devalutazione(StatoGlobale &g, ModoFinestra modo, QWidget *parent)
    : FinestraRapida(g, nomeCalcolatore(modo), parent), m_modo(modo)
{
    setWindowTitle(QStringLiteral("Devalutazione monetaria"));
    // The child is raised by 1200 twips, five sixths of an inch; the dialog stays at the centre.
    ImpostaPosizionePredefinita(0.6, 0.733, modo == ModoFinestra::Figlia ? 1200 : 0);
    // Kept as a function so that the data are loaded when Calcola asks for them, not when the
    // window opens. It holds g by reference, so g must outlive the window.
    caricaRiferimenti = [&g] { return caricaDallArchivio(g); };
    // Just the child has a main window whose status bar can show the keys.
    m_bTastiNellaBarra = modo == ModoFinestra::Figlia;

    txtDataInizio = new CampoData(this);
    txtDataInizio->setObjectName(QStringLiteral("txtDataInizio"));
    txtDataFine = new CampoData(this);
    txtDataFine->setObjectName(QStringLiteral("txtDataFine"));
    auto *lblInizio = new QLabel(QStringLiteral("&Data (precedente) alla quale \"devalutare\" il credito"), this);
    lblInizio->setBuddy(txtDataInizio);
    auto *lblFine = new QLabel(QStringLiteral("Data (odierna) del credito a \"&valori attuali\" (rivalutato)"), this);
    lblFine->setBuddy(txtDataFine);
    QToolButton *cmdCalendario = PulsanteCalendario(txtDataInizio, QStringLiteral("cmdCalendario"), Qt::TabFocus, this);
    QToolButton *cmdCalendario2 = PulsanteCalendario(txtDataFine, QStringLiteral("cmdCalendario2"), Qt::TabFocus, this);
    // The sample has one digit more than a full date, and 16 pixels are added for the frame.
    for (CampoData *c : {txtDataInizio, txtDataFine})
        c->setFixedWidth(c->fontMetrics().horizontalAdvance(QStringLiteral("00-00-00000")) + 16);

    auto *date = new QGridLayout;
    date->addWidget(lblInizio, 0, 0);
    date->addWidget(txtDataInizio, 0, 1);
    date->addWidget(cmdCalendario, 0, 2);
    date->addWidget(lblFine, 1, 0);
    date->addWidget(txtDataFine, 1, 1);
    date->addWidget(cmdCalendario2, 1, 2);
    date->setColumnStretch(3, 1);
    date->addWidget(CreaPulsanteAiuto(g, m_intArgomentoGuida, this), 0, 4, 2, 1, Qt::AlignRight | Qt::AlignTop);

    auto *somma = new QGroupBox(QStringLiteral("&Somma da devalutare"), this);
    // The Euro box takes two decimals and the Lire box none; the conversion handlers below write
    // into them under the same rule.
    txtSommaE = new CampoImporto(2, somma);
    txtSommaE->setObjectName(QStringLiteral("txtSommaE"));
    txtSomma = new CampoImporto(0, somma);
    txtSomma->setObjectName(QStringLiteral("txtSomma"));
    auto *gs = new QGridLayout(somma);
    gs->addWidget(new QLabel(QStringLiteral("EURO"), somma), 0, 0);
    gs->addWidget(txtSommaE, 0, 1);
    gs->addWidget(new QLabel(QStringLiteral("LIRE"), somma), 1, 0);
    gs->addWidget(txtSomma, 1, 1);
    gs->setColumnStretch(2, 1);
    for (CampoImporto *c : {txtSommaE, txtSomma})
        c->setMinimumWidth(c->fontMetrics().horizontalAdvance(QStringLiteral("000.000.000.000,00")) + 16);

    auto *indici = new QGroupBox(QStringLiteral(" Indici da utilizzare per la devalutazione "), this);
    auto *gi = new QVBoxLayout(indici);
    // The common parent makes the buttons exclusive. The position in the array is the index number
    // that LeggiDati hands to the calculation, so the order must match that of CaptionIndice.
    for (int i = 0; i < kNumeroOpzioniIndice; ++i) {
        optIndice[static_cast<size_t>(i)] = new QRadioButton(CaptionIndice(i), indici);
        optIndice[static_cast<size_t>(i)]->setObjectName(QStringLiteral("optIndice%1").arg(i));
        gi->addWidget(optIndice[static_cast<size_t>(i)]);
    }
    // Hidden rather than left out, so that the options after it keep their numbers.
    optIndice[6]->setVisible(false); // never offered
    // With one option checked from the start, and exclusive buttons, the user cannot end up with
    // none.
    optIndice[0]->setChecked(true);

    cmdMenu[0] = CreaPulsante(this, "cmdMenu0", QStringLiteral("&Calcola"));
    cmdMenu[1] = CreaPulsante(this, "cmdMenu1", QStringLiteral("C&hiudi"));
    auto *pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(cmdMenu[0]);
    pulsanti->addWidget(cmdMenu[1]);

    auto *v = new QVBoxLayout(this);
    v->addLayout(date);
    v->addWidget(somma);
    v->addWidget(indici);
    v->addStretch(1);
    v->addLayout(pulsanti);

    connect(cmdMenu[0], &QPushButton::clicked, this, &Devalutazione::Calcola);
    connect(cmdMenu[1], &QPushButton::clicked, this, &FinestraRapida::Chiudi);
    // Only the field the user is in drives the other one.
    connect(txtSomma, &QLineEdit::textEdited, this, [this] {
        // setText does not emit textEdited, so the two handlers cannot call each other in a loop.
        // With 193.627 typed in Lire, the Euro box receives 100.
        if (m_strValutaCorrente != QLatin1String("Euro"))
            txtSommaE->setText(TestoEuroDaLire(txtSomma->valore()));
    });
    connect(txtSommaE, &QLineEdit::textEdited, this, [this] {
        if (m_strValutaCorrente != QLatin1String("Lire"))
            txtSomma->setText(TestoLireDaEuro(txtSommaE->valore()));
    });
    // The amount boxes need the filter for the record of the current currency, which eventFilter
    // keeps from their FocusIn events.
    for (QWidget *w : {static_cast<QWidget *>(txtDataInizio), static_cast<QWidget *>(txtDataFine),
                       static_cast<QWidget *>(txtSomma), static_cast<QWidget *>(txtSommaE)})
        w->installEventFilter(this);
    // The two dates are checked by VerificaCampo when left. Passing the close button lets the user
    // leave a wrong date by closing, without a message.
    VerificaAllUscita({txtDataInizio, txtDataFine}, cmdMenu[1]);

    // Written by code and not by leaving the field, so no check runs here; the date is checked
    // when the user leaves it or through Calcola.
    txtDataFine->impostaData(num::Oggi());
    // Tab goes through the dates and then the sum, Euro before Lire. Each call continues from the
    // widget placed by the previous one.
    setTabOrder(txtDataInizio, txtDataFine);
    setTabOrder(txtDataFine, txtSommaE);
    setTabOrder(txtSommaE, txtSomma);
    InoltraTastiFunzione(this);
}

// Records the currency of the amount box that takes the focus. Other controls do not change it,
// and the event then goes to the base class, which handles the checks on leaving.
bool Devalutazione::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn) {
        if (o == txtSomma)
            m_strValutaCorrente = QStringLiteral("Lire");
        else if (o == txtSommaE)
            m_strValutaCorrente = QStringLiteral("Euro");
    }
    return FinestraRapida::eventFilter(o, e);
}

// Checks one date against the other and applies the outcome to the window. The cast relies on the
// callers: just the two date boxes are listed for checking, and Calcola passes a CampoData. A
// field of another type would need its own branch.
bool Devalutazione::VerificaCampo(QWidget *w)
{
    auto *campo = static_cast<CampoData *>(w);
    CampoData *altra = campo == txtDataFine ? txtDataInizio : txtDataFine;
    const EsitoCampoData e = quick_tools::VerificaCampoData(campo->testo(), campo == txtDataFine, altra->testo(), m_g.datDataLimite);
    // The check may return the text in another form; the box is rewritten when it differs.
    if (e.strTesto != campo->testo())
        campo->setText(e.strTesto);
    // Notices are shown whether or not the date is accepted: an accepted date can carry one too.
    for (const Avviso &a : e.avvisi)
        MostraAvviso(a.tipo == Avviso::Tipo::Attenzione, a.testo);
    // Without a set of flags the options keep their present state. The loop starts at 2, so
    // options 0 and 1 stay enabled whatever the dates are.
    if (e.abilitate)
        for (int i = 2; i < kNumeroOpzioniIndice; ++i)
            optIndice[static_cast<size_t>(i)]->setEnabled((*e.abilitate)[static_cast<size_t>(i)]);
    // This runs while InVerifica() is true, so bringing the focus back does not start another
    // check.
    if (!e.bAccettato)
        campo->setFocus(Qt::OtherFocusReason);
    return e.bAccettato;
}

// Takes a snapshot of the controls without judging it: a missing date becomes an invalid QDate and
// an empty amount 0, and refusing them is left to the calculation.
DatiDevalutazione Devalutazione::LeggiDati() const
{
    DatiDevalutazione d;
    d.datDataInizio = txtDataInizio->data().value_or(QDate());
    d.datDataFine = txtDataFine->data().value_or(QDate());
    d.dblSommaLire = txtSomma->valore();
    d.dblSommaEuro = txtSommaE->valore();
    // Valid options run from 0 to kNumeroOpzioniIndice - 1, so this starting value means that none
    // is checked.
    d.intIndice = kNumeroOpzioniIndice;
    for (int i = 0; i < kNumeroOpzioniIndice; ++i)
        if (optIndice[static_cast<size_t>(i)]->isChecked()) {
            d.intIndice = i;
            break;
        }
    return d;
}

// The order matters: checks first, because they can rewrite the dates, then the reading, the
// calculation and the result. Each early return leaves the calculator open with the user's input
// in place.
void Devalutazione::Calcola()
{
    // A click that lands while a date's notice is up waits for nothing: the check decides.
    if (InVerifica())
        return;
    // The field being left is checked first; a refusal stops here.
    if (!VerificaInSospeso() || !VerificaNumeri())
        return;
    // The command can be given by a key while a date still has the focus. That field was not left,
    // so no check is pending for it and it has to be checked here.
    if (auto *c = qobject_cast<CampoData *>(focusWidget()); c && !Verifica(c))
        return;
    const DatiDevalutazione dati = LeggiDati();
    EsitoDevalutazione esito;
    CursoreClessidra();
    try {
        // Loading is inside the try as well, so an archive that cannot be read ends in the same
        // message as a failed calculation. The cursor goes back to normal before either outcome is
        // shown.
        esito = quick_tools::CalcolaDevalutazione(caricaRiferimenti(), dati);
    } catch (const std::exception &e) {
        CursoreNormale();
        MsgErrore(QString::fromUtf8(e.what()));
        return;
    }
    CursoreNormale();
    if (esito.rifiuto) {
        MostraAvviso(esito.rifiuto->tipo == Avviso::Tipo::Attenzione, esito.rifiuto->testo);
        using Campo = EsitoDevalutazione::Campo;
        // The refusal names the field at fault; whatever is not one of the dates sends the user to
        // the Euro amount.
        QWidget *fuoco = esito.campo == Campo::DataInizio ? static_cast<QWidget *>(txtDataInizio)
                         : esito.campo == Campo::DataFine ? static_cast<QWidget *>(txtDataFine)
                                                          : static_cast<QWidget *>(txtSommaE);
        // The user has just seen one notice; an ordinary focus change could run the check of the
        // field being left and raise another.
        FuocoSenzaVerifica(fuoco);
        return;
    }
    // From here on the code relies on the calculation having set risultato whenever it gives no
    // refusal. The note is shown before the result window opens.
    if (esito.risultato->bNotaScalaMobile)
        MsgInformazione(QString::fromUtf8(quick_tools::kNotaScalaMobile));
    QMdiSubWindow *sotto = sottoFinestra();
    // A calculator made as a child but not sitting in an area goes on to the dialog below.
    if (m_modo == ModoFinestra::Figlia && sotto && sotto->mdiArea()) {
        QMdiArea *area = sotto->mdiArea();
        // The search is by name and returns the base type. The cast holds as long as no other
        // class takes the name given by nomeRisultato.
        auto *r = static_cast<RisultatoDevalutazione *>(Aperta(area, nomeRisultato(m_modo)));
        if (!r)
            r = new RisultatoDevalutazione(m_g, m_modo);
        // Filled before it is shown, so a new window does not appear with empty fields.
        r->Mostra(*esito.risultato); // the whole window, also when it was open
        r->MostraFiglia(area);
        return;
    }
    // The dialog is a local with the calculator as parent: it stays over it, and the calculator is
    // usable again when it closes.
    RisultatoDevalutazione r(m_g, ModoFinestra::Modale, this);
    r.Mostra(*esito.risultato);
    r.EseguiModale();
}

// The factory runs when no calculator is open in the area; otherwise the open one comes forward
// with what the user had typed.
void MostraDevalutazione(QMdiArea *area, StatoGlobale &g)
{
    FinestraRapida::ApriFiglia(area, QStringLiteral("Devalutazione"),
                               [&g] { return new Devalutazione(g, ModoFinestra::Figlia); });
}

// ---- the result window ---------------------------------------------------------------------------

RisultatoDevalutazione::RisultatoDevalutazione(StatoGlobale &g, ModoFinestra modo, QWidget *parent)
    : FinestraRapida(g, nomeRisultato(modo), parent), m_modo(modo)
{
    setWindowTitle(QStringLiteral("Devalutazione monetaria (calcoli)"));
    ImpostaPosizionePredefinita(0.8, 0.8, 1000);
    // Opens files for both the Word document and the text file; held as a function, so another
    // opener can be put in its place.
    apriFile = [](const QString &p) { return finestre::ApriFileLocale(p); };

    auto *dati = new QGroupBox(QStringLiteral(" Dati per il calcolo "), this);
    auto *gd = new QGridLayout(dati);
    lblDataInizio = etichetta(dati, "lblDataInizio");
    lblDataFine = etichetta(dati, "lblDataFine");
    lblSomma = etichetta(dati, "lblSomma");
    lblIndice = etichetta(dati, "lblIndice");
    // Captions and value labels are two parallel arrays: entry i of each makes row i, so a new row
    // has to be added to both, and to the loop's limit.
    const QString didascalie[] = {QStringLiteral("Data (precedente) alla quale \"devalutare\" il credito:"),
                                  QStringLiteral("Data (odierna) del credito a \"valori attuali\" (rivalutato):"),
                                  QStringLiteral("Somma da devalutare:"),
                                  QStringLiteral("Indici da utilizzare per la devalutazione:")};
    QLabel *valori[] = {lblDataInizio, lblDataFine, lblSomma, lblIndice};
    for (int i = 0; i < 4; ++i) {
        gd->addWidget(new QLabel(didascalie[i], dati), i, 0);
        QFont f = valori[i]->font();
        f.setBold(true);
        valori[i]->setFont(f);
        gd->addWidget(valori[i], i, 1);
    }
    gd->setColumnStretch(1, 1);

    txtIndiceInizio = casellaRisultato(this, "txtIndiceInizio");
    txtIndiceFine = casellaRisultato(this, "txtIndiceFine");
    txtCoeffCorrezione = casellaRisultato(this, "txtCoeffCorrezione");
    lblPeriodoInizio = etichetta(this, "lblPeriodoInizio");
    lblPeriodoFine = etichetta(this, "lblPeriodoFine");
    for (QLabel *l : {lblPeriodoInizio, lblPeriodoFine})
        l->setAlignment(Qt::AlignCenter);
    lblIndiceNonCorretto = etichetta(this, "lblIndiceNonCorretto");
    lblIndiceNonCorretto->setAlignment(Qt::AlignCenter);
    // A label does not fill its background by default; without this the red of the warning would
    // not show.
    lblIndiceNonCorretto->setAutoFillBackground(true);
    lblIndiceNonCorretto->setMargin(4);
    {
        QFont f = lblIndiceNonCorretto->font();
        f.setBold(true);
        lblIndiceNonCorretto->setFont(f);
    }
    // Stays hidden until Mostra receives a result whose index is not up to date.
    lblIndiceNonCorretto->setVisible(false);
    auto *gi = new QGridLayout;
    gi->addWidget(new QLabel(QStringLiteral("Indice \"a quo\""), this), 0, 0, Qt::AlignCenter);
    gi->addWidget(new QLabel(QStringLiteral("Indice \"ad quem\""), this), 0, 1, Qt::AlignCenter);
    gi->addWidget(new QLabel(QStringLiteral("Coefficiente di correzione"), this), 0, 2, Qt::AlignCenter);
    gi->addWidget(txtIndiceInizio, 1, 0);
    gi->addWidget(txtIndiceFine, 1, 1);
    gi->addWidget(txtCoeffCorrezione, 1, 2);
    gi->addWidget(lblPeriodoInizio, 2, 0);
    gi->addWidget(lblPeriodoFine, 2, 1);
    gi->addWidget(lblIndiceNonCorretto, 0, 3, 3, 1);
    gi->setColumnStretch(3, 1);

    lblCapitaleAttuale = etichetta(this, "lblCapitaleAttuale");
    lblValoreDevalutato = etichetta(this, "lblValoreDevalutato");
    for (QLabel *l : {lblCapitaleAttuale, lblValoreDevalutato})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblPercDevalutazione = etichetta(this, "lblPercDevalutazione");
    txtValoreAttualeE = casellaRisultato(this, "txtValoreAttualeE");
    txtValoreAttuale = casellaRisultato(this, "txtValoreAttuale");
    txtValoreDevalutatoE = casellaRisultato(this, "txtValoreDevalutatoE");
    txtValoreDevalutato = casellaRisultato(this, "txtValoreDevalutato");
    auto *gv = new QGridLayout;
    gv->addWidget(new QLabel(QStringLiteral("EURO"), this), 0, 1, Qt::AlignCenter);
    gv->addWidget(new QLabel(QStringLiteral("LIRE"), this), 0, 2, Qt::AlignCenter);
    gv->addWidget(lblCapitaleAttuale, 1, 0);
    gv->addWidget(txtValoreAttualeE, 1, 1);
    gv->addWidget(txtValoreAttuale, 1, 2);
    gv->addWidget(lblValoreDevalutato, 2, 0);
    gv->addWidget(txtValoreDevalutatoE, 2, 1);
    gv->addWidget(txtValoreDevalutato, 2, 2);
    gv->addWidget(lblPercDevalutazione, 2, 3);
    gv->setColumnStretch(0, 1);
    // Reserves the width of a long percentage, so that the columns do not shift when a new result
    // is shown in the same window.
    gv->setColumnMinimumWidth(3, fontMetrics().horizontalAdvance(QStringLiteral("(- 100,0000%)")) + 8);

    auto *label9 = etichetta(this, "Label9",
                             QStringLiteral("N.B.: Per calcolare gli interessi sulla somma \"via via rivalutata\" (anno per "
                                            "anno o mese per mese: Cass. S.U. 1712/95), utilizzare la procedura "
                                            "\"Calcolo completo\""));
    label9->setWordWrap(true);
    {
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(9.75);
        label9->setFont(f);
        QPalette p = label9->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 0xFF));
        label9->setPalette(p);
    }

    cmdMenu[0] = CreaPulsante(this, "cmdMenu0", QStringLiteral("&Visualizza/Stampa"));
    // Created between the other two because Tab follows the order of creation, which here matches
    // the order on screen. Number 1 remains the close button, as in the calculator.
    cmdMenu[2] = CreaPulsante(this, "cmdMenu2",
                          QStringLiteral("Crea testo-motivazione in memoria per incollarla (Ctrl-V) in un qualsiasi testo"));
    cmdMenu[1] = CreaPulsante(this, "cmdMenu1", QStringLiteral("C&hiudi"));
    auto *pulsanti = new QHBoxLayout;
    pulsanti->addWidget(cmdMenu[0]);
    pulsanti->addWidget(cmdMenu[2], 1);
    pulsanti->addWidget(cmdMenu[1]);

    auto *v = new QVBoxLayout(this);
    auto *alto = new QHBoxLayout;
    alto->addWidget(dati, 1);
    alto->addWidget(CreaPulsanteAiuto(g, m_intArgomentoGuida, this), 0, Qt::AlignTop);
    v->addLayout(alto);
    v->addLayout(gi);
    v->addSpacing(8);
    v->addLayout(gv);
    v->addStretch(1);
    v->addWidget(label9);
    v->addLayout(pulsanti);

    // A change every half second makes a full blink of one second. The timer is started by Mostra,
    // not here.
    Timer1.setInterval(500);
    connect(&Timer1, &QTimer::timeout, this, &RisultatoDevalutazione::Lampeggia);
    connect(cmdMenu[0], &QPushButton::clicked, this, &RisultatoDevalutazione::VisualizzaStampa);
    connect(cmdMenu[2], &QPushButton::clicked, this, &RisultatoDevalutazione::CreaTestoMotivazione);
    connect(cmdMenu[1], &QPushButton::clicked, this, &FinestraRapida::Chiudi);
    m_bPreferenzeStampa = true;
    InoltraTastiFunzione(this);
}

// Can be called again on an open window: it writes each result field anew and sets the warning on
// or off, so nothing of the previous result remains.
void RisultatoDevalutazione::Mostra(const quick_tools::RisultatoDevalutazione &r)
{
    // The print and text commands read this copy, not the fields on screen.
    m_risultato = r;
    // The first button gets the focus for a window about to open; one already on screen keeps the
    // focus where the user left it.
    if (!isVisible())
        cmdMenu[0]->setFocus(Qt::OtherFocusReason);
    const QString simbolo = m_g.strSimboloEuro;
    lblDataInizio->setText(r.TestoDataInizio());
    lblDataFine->setText(r.TestoDataFine());
    lblSomma->setText(r.TestoSomma(simbolo));
    lblIndice->setText(r.TestoIndice());
    txtIndiceInizio->setText(r.TestoIndiceInizio());
    lblPeriodoInizio->setText(r.TestoPeriodoInizio());
    txtIndiceFine->setText(r.TestoIndiceFine());
    lblPeriodoFine->setText(r.TestoPeriodoFine());
    txtCoeffCorrezione->setText(r.TestoCoeffCorrezione());
    QPalette p = txtCoeffCorrezione->palette();
    // The coefficient is highlighted when its index is not up to date, the same condition that
    // shows the warning below.
    p.setColor(QPalette::Base, r.bIndiceAggiornato() ? QColor(Qt::white) : finestre::Colore(m_g.lngColoreEvidenziato));
    txtCoeffCorrezione->setPalette(p);
    lblCapitaleAttuale->setText(r.TestoCapitaleAttuale());
    txtValoreAttuale->setText(r.TestoValoreAttuale());
    txtValoreAttualeE->setText(r.TestoValoreAttualeE());
    lblValoreDevalutato->setText(r.TestoValoreDevalutatoLabel());
    txtValoreDevalutato->setText(r.TestoValoreDevalutato());
    txtValoreDevalutatoE->setText(r.TestoValoreDevalutatoE());
    lblPercDevalutazione->setText(r.TestoPercentuale());
    if (r.bIndiceAggiornato()) {
        // The previous result may have left the warning blinking, so the timer has to be stopped
        // as well as the label hidden.
        Timer1.stop();
        lblIndiceNonCorretto->setVisible(false);
        lblIndiceNonCorretto->clear();
    } else {
        lblIndiceNonCorretto->setText(r.TestoAvvisoIndice());
        // Lampeggia inverts the flag first: from false it becomes true, so the warning appears at
        // once in white on red. Half a second later the timer makes it false and the text
        // vanishes.
        bLampeggio = false;
        Lampeggia();
        lblIndiceNonCorretto->setVisible(true);
        Timer1.start();
    }
}

// Blinks by painting the text in the colour of its background. The label stays visible and keeps
// its space, so the layout does not move at each tick.
void RisultatoDevalutazione::Lampeggia()
{
    bLampeggio = !bLampeggio;
    QPalette p = lblIndiceNonCorretto->palette();
    p.setColor(QPalette::Window, kRossoAvviso);
    p.setColor(QPalette::WindowText, bLampeggio ? QColor(Qt::white) : kRossoAvviso);
    lblIndiceNonCorretto->setPalette(p);
}

void RisultatoDevalutazione::VisualizzaStampa()
{
    // Word is used when its path is found; otherwise the program's own preview does the work.
    if (PercorsoWord(m_g)) {
        StampaConWord();
        return;
    }
    // Copies, captured by value below: the preview does not depend on this window, and a later
    // Mostra does not change a report already open.
    const quick_tools::RisultatoDevalutazione r = m_risultato;
    const QString simbolo = m_g.strSimboloEuro;
    const CorniceProspetto cornice = CorniceProgramma(m_g);
    const QString istanza = nomeStampa(m_modo);
    MostraAnteprimaProgramma(
        m_g, istanza,
        [r, simbolo, cornice, istanza](report::Document &doc) {
            quick_tools::CreaProspettoDevalutazione(doc, r, simbolo, cornice, istanza);
        },
        this, {finestre::IconaEdizione(m_g)});
}

void RisultatoDevalutazione::StampaConWord()
{
    // Unlike the preview, the function passed below captures by reference, so it is valid during
    // this call and must not be kept for later.
    const quick_tools::RisultatoDevalutazione r = m_risultato;
    const QString simbolo = m_g.strSimboloEuro;
    EseguiWord(m_g, QString::fromLatin1(quick_tools::kModelloDevalutazione), false, apriFile,
               [&](AutomazioneWord &w) { quick_tools::CompilaWordDevalutazione(w, r, simbolo); });
}

// Puts the text on the clipboard first, then offers to open it. Answering no, or a failure with
// the file, does not take the text off the clipboard.
void RisultatoDevalutazione::CreaTestoMotivazione()
{
    const QString testo = quick_tools::TestoMotivazione(m_risultato, m_g.strSimboloEuro);
    QClipboard *appunti = QGuiApplication::clipboard();
    appunti->clear();
    appunti->setText(testo);

    if (!MsgDomandaSiNo(DomandaVisualizzaTesto(), true, this))
        return;
    // The text goes into a file of its own, opened by the desktop's text editor: no keystrokes
    // are sent to whatever window is in front. The file goes when the program ends.
    const QString nome = QStringLiteral("Devalutazione %1.txt")
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyyhhmmss")));
    QString percorso, errore;
    // The name carries date and time to the second, which tells apart texts made at different
    // moments. percorso is filled by the call and is used in the messages on failure too.
    if (!ScriviTestoTemporaneo(nome, testo.toUtf8(), percorso, &errore)) {
        MsgErrore(QStringLiteral("Non è stato possibile scrivere il file \"%1\":\n%2").arg(percorso, errore));
        return;
    }
    // The file is already written at this point, so a failed opening gives a warning with its
    // path, not an error.
    if (!apriFile(percorso))
        MsgAttenzione(QStringLiteral("Il testo è stato salvato in \"%1\", ma non è stato possibile aprirlo con il "
                                     "programma predefinito.")
                          .arg(percorso));
}
