/*
 * The window of an open case, a shell around ModelloPratica and ComandiPratica: it builds five
 * tabs, turns clicks and keys into commands, and aggiorna() copies the model's texts into the
 * widgets. The opposite direction passes through RichiesteDatiPratica, by which the model opens
 * dialogs, moves tabs and sets the focus. Requests, model and commands are created in that order
 * because each is given the one before, and the tabs are then built on the model. A window is
 * constructed, loaded by Carica, shown and activated once; it is then driven by commands until
 * chiudi ends it.
 */
#include "case_form/ui/DatiPratica.h"

#include "case_form/CasoAperto.h"
#include "case_form/ScritturaMovimenti.h"
#include "case_form/ui/Avviso2.h"
#include "case_form/ui/CorrezioneDataFinale.h"
#include "case_form/ui/Risposte.h"
#include "case_form/ui/Scaglioni.h"
#include "case_form/ui/SchedaMovimenti.h"
#include "case_form/ui/SchedeInformative.h"

#include "case_reports/ui/PulsantiStampe.h"

#include "rate_tables/SceltaTassi.h"
#include "rate_tables/ui/OpzioniTassoEuribor.h"

#include "case_entry/GestoriRisposte.h"
#include "case_entry/ui/Annotazioni.h"
#include "case_entry/ui/AperturaPratica.h"
#include "case_entry/ui/PagineDatiGiuridici.h"
#include "case_entry/ui/RichiesteFinestra.h"
#include "case_entry/ui/RiepilogoDatiPratica.h"
#include "case_entry/ui/SchedaDatiGiuridici.h"

#include "main_window/ui/ComuneFinestre.h"
#include "main_window/ui/MDIMain.h"
#include "main_window/ui/Preferenze.h"
#include "quick_revaluation/ui/Comandi.h"
#include "quick_tools/ui/Comandi.h"

#include "foundation/Errore.h"
#include "foundation/Preferenze.h"
#include "foundation/ui/Desktop.h"
#include "foundation/ui/Guida.h"
#include "foundation/ui/FinestraFiglia.h"
#include "foundation/ui/Messaggi.h"
#include "foundation/ui/PosizioneWidget.h"
#include "foundation/ui/StampeProgramma.h"
#include "foundation/ui/TastiFunzione.h"

#include "ledger/Calendario.h"
#include "ledger/Errori.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>
#include <QTimer>
#include <QVBoxLayout>

namespace case_form {
namespace {

// Shown on the main window's key panel while a case is open: Carica writes it and chiudi puts the
// main window's own text back.
const QString kTastiPratica = QStringLiteral(
    "F1 = Help  |  F2 = Dottrina  |  F3 = Giur.  |  F8 = Tassi  |  F9 = Indici  |  F10 = Vadez  |  F11 = Riv.rapida  |  "
    "F12 = Dev.rapida");
// Manual topic opened by F1 anywhere in this window, see eventFilter.
constexpr int kArgomentoFinestra = 2240;
// Manual topics of the help buttons on the tabs.
constexpr int kArgomentoSchede = 2243;
constexpr int kArgomentoRiepilogo = 2293;
constexpr int kArgomentoDettaglio = 2294;

// The text is taken by value because replace() edits in place: the model's string keeps its CR LF
// pairs and the label gets plain line feeds.
QString righe(QString testo) { return testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// A heading with help button `numero` at its right, opening the manual at `argomento`.
QHBoxLayout *conAiuto(QLabel *intestazione, const StatoGlobale &g, int numero, int argomento, QToolButton *&aiuto)
{
    // The button is also handed back through the reference, since Carica later shows or hides it
    // according to the user's preference.
    auto *riga = new QHBoxLayout;
    riga->addWidget(intestazione, 1);
    aiuto = figlie::CreaPulsanteAiuto(g, argomento, intestazione->parentWidget());
    aiuto->setObjectName(QStringLiteral("imgHelp%1").arg(numero));
    riga->addWidget(aiuto, 0, Qt::AlignRight | Qt::AlignTop);
    return riga;
}

// Boxes that only display: read-only, and without focus, so Tab and the mouse pass them by and the
// keyboard stays with the wizard and the grid.
QLineEdit *casella(QWidget *parent, const QString &nome)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setMinimumWidth(130);
    e->setMaximumWidth(170);
    return e;
}

QLabel *etichetta(QWidget *parent, const QString &nome, const QString &testo = {})
{
    auto *l = new QLabel(testo, parent);
    l->setObjectName(nome);
    return l;
}

void grassetto(QWidget *w, bool b = true)
{
    QFont f = w->font();
    f.setBold(b);
    w->setFont(f);
}

QPushButton *pulsante(QWidget *parent, const QString &nome, const QString &testo)
{
    auto *p = new QPushButton(testo, parent);
    p->setObjectName(nome);
    // Otherwise Enter in a dialog could press the button when it has the focus or comes next in
    // line.
    p->setAutoDefault(false);
    return p;
}

// The context object ends the connection when it is destroyed, so a callback that captures it is
// not called afterwards.
QMetaObject::Connection collegaClic(QPushButton *p, QObject *ctx, std::function<void()> f)
{
    return QObject::connect(p, &QPushButton::clicked, ctx, std::move(f));
}

} // namespace

// What the model asks of the window: the program's message boxes and dialogs, and the window's
// own screen.
class RichiesteDatiPratica : public RichiesteCaso
{
public:
    // The general case-entry requests do most of the work. The three functions set here give them
    // what they can't know: the open case, this window as parent, and the tab that shows the
    // progress.
    RichiesteDatiPratica(DatiPratica &w, StatoGlobale &g) : m_w(w), m_g(g), m_base(&w, g.dbArchivio)
    {
        // The key received is not used: the editor works on the case that CasoAperto() returns,
        // and without an open case nothing happens.
        m_base.editorScaglioni = [this](const QString &, case_entry::Lato lato) {
            if (const std::optional<CasoPerScaglioni> caso = CasoAperto()) {
                ApriScaglioni(&m_w, *caso, lato == case_entry::Lato::Debitore);
                try {
                    // The editor may have changed the brackets, so the model rereads what it
                    // derives from them. A database failure is reported here and does not travel
                    // back into the code that asked for the editor.
                    m_w.modello().RicaricaRiferimenti();
                } catch (const db::Error &e) {
                    MsgErrore(e.message());
                }
            }
        };
        m_base.opzioniEuribor = [this](case_entry::Lato lato, const ledger::OpzioniEuribor &attuali) {
            return rate_tables::ChiediOpzioniEuribor(&m_w, lato == case_entry::Lato::Debitore, attuali);
        };
        // The model exists before the tab does, so a progress report that comes while the window
        // is being built is dropped.
        m_base.progresso = [this](int p) {
            if (m_w.schedaDatiGiuridici)
                m_w.schedaDatiGiuridici->MostraProgresso(p);
        };
    }

    // From here to Progresso the calls are passed on unchanged; the ones after it use this window
    // or the program's dialogs directly.
    void Attenzione(const QString &t) override { m_base.Attenzione(t); }
    void Informazione(const QString &t, const QString &titolo) override { m_base.Informazione(t, titolo); }
    int Scelta(const QString &t, const QString &titolo, int icona, const QStringList &p) override
    {
        return m_base.Scelta(t, titolo, icona, p);
    }
    void Errore(const QString &t) override { m_base.Errore(t); }
    void Manuale(int a) override { m_base.Manuale(a); }
    void EditorScaglioni(const QString &chiave, case_entry::Lato lato) override { m_base.EditorScaglioni(chiave, lato); }
    int ContaScaglioni(const QString &chiave, case_entry::Lato lato) override { return m_base.ContaScaglioni(chiave, lato); }
    std::optional<ledger::OpzioniEuribor> OpzioniEuribor(case_entry::Lato lato, const ledger::OpzioniEuribor &a) override
    {
        return m_base.OpzioniEuribor(lato, a);
    }
    void Progresso(int p) override { m_base.Progresso(p); }

    bool Domanda(const QString &testo) override { return DomandaSiNo(testo, &m_w); }
    void Notizia(const QString &testo) override { MsgInformazione(testo); }
    void Segnale() override { desktop::current().beep(); }
    void AvvisoCopertura() override
    {
        // The notice gets this window as parent and lives just for this call; the calculation that
        // asked for it continues when it closes.
        Avviso2 a(m_g, &m_w);
        finestre::Esegui(a);
    }
    void MostraSchedaInformativa(SchedaInformativa s) override { case_form::MostraSchedaInformativa(m_g, s, &m_w); }
    void Annotazioni() override
    {
        // A copy, not a reference: the dialog edits the same case record, and a reference would
        // compare the new notes with themselves.
        const QString prima = m_w.modello().pratica().Annotazioni;
        case_entry::ApriAnnotazioni(m_w.modello().pratica(), &m_w);
        // Notes changed are a change of the case: the time of the last save goes.
        if (m_w.modello().pratica().Annotazioni != prima)
            m_w.m_stato->clear();
    }
    case_entry::ControlloreDatiGiuridici::EsitoFine FineDatiGiuridici(case_entry::ControlloreDatiGiuridici &w) override
    {
        // With the tab present the question goes through it; before it exists the controller
        // answers directly.
        return m_w.schedaDatiGiuridici ? m_w.schedaDatiGiuridici->FineDatiGiuridici() : w.FineDatiGiuridici();
    }
    void LeggiControlli() override { m_w.leggiControlli(); }
    void MostraWizard(const case_entry::VistaWizard &v) override
    {
        if (m_w.schedaDatiGiuridici)
            m_w.schedaDatiGiuridici->Mostra(v);
    }
    void FuocoWizard(const case_entry::VistaWizard &v) override
    {
        // The wizard may ask for focus while there is no control named, no panel showing, or no
        // window on screen yet. In those cases the focus is left where it is.
        if (!m_w.schedaDatiGiuridici || !v.fuoco || v.pannelloVisibile < 0 || !m_w.isVisible())
            return;
        if (QWidget *c = m_w.schedaDatiGiuridici->pagina(v.pannelloVisibile)->Controllo(*v.fuoco))
            c->setFocus(Qt::OtherFocusReason);
    }
    void SelezionaScheda(int scheda) override { m_w.selezionaScheda(scheda); }
    void Aggiorna() override { m_w.aggiorna(); }
    void Fuoco(const QString &c) override { m_w.fuoco(c); }
    void CellaAttiva(int r, int c) override { m_w.cellaAttiva(r, c); }
    void Chiudi() override { m_w.chiudi(); }
    void Stato(const QString &testo) override { m_w.m_stato->setText(testo); }

private:
    DatiPratica &m_w;
    StatoGlobale &m_g;
    case_entry::RichiesteFinestra m_base;
};


DatiPratica::DatiPratica(StatoGlobale &g, case_entry::CasoAperto &caso, QLabel *pannelloTasti, QWidget *parent)
    : QDialog(parent), m_g(g), m_pannelloTasti(pannelloTasti)
{
    setObjectName(QStringLiteral("DatiPratica"));
    setWindowIcon(finestre::IconaEdizione(g));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);

    // The model takes a reference to the requests and the commands take one to the model, so this
    // order can't be changed.
    m_richieste = std::make_unique<RichiesteDatiPratica>(*this, g);
    m_modello = std::make_unique<ModelloPratica>(g, caso, *m_richieste);
    m_comandi = std::make_unique<ComandiPratica>(*m_modello);
    // The rate-view chooser (F8, F9) keeps the activation from acting while its view is open.
    rate_tables::ImpostaSaltaEventoActivate([this](bool b) { m_modello->membri().bSaltaEventoActivate = b; });

    auto *principale = new QVBoxLayout(this);
    principale->addWidget(creaTestata());
    pctTassoUsura = etichetta(this, QStringLiteral("pctTassoUsura"), QStringLiteral("Calcolo del tasso di usura (da ricavare)"));
    pctTassoUsura->setAlignment(Qt::AlignCenter);
    pctTassoUsura->setStyleSheet(QStringLiteral("background: #FFFF80; color: #C00000; padding: 3px;"));
    grassetto(pctTassoUsura);
    principale->addWidget(pctTassoUsura);

    SftTabs = new QTabWidget(this);
    SftTabs->setObjectName(QStringLiteral("SftTabs"));
    // Built on the model's wizard, for which the model has to exist already; this also ends the
    // time in which the requests find no tab.
    schedaDatiGiuridici = new case_entry::SchedaDatiGiuridici(
        m_modello->wizard(), case_entry::FabbricaPagineDatiGiuridici(m_modello->wizard()), SftTabs);
    // The order of the addTab calls is the numbering the model works with: intScheda is passed
    // straight to setCurrentIndex, and the index of a clicked tab straight to CambiaScheda. A tab
    // inserted in between would shift both.
    SftTabs->addTab(schedaDatiGiuridici, CaptionScheda(kSchedaDatiGiuridici));
    SftTabs->addTab(creaPagamenti(), CaptionScheda(kSchedaPagamenti));
    SftTabs->addTab(creaRiepilogo(), CaptionScheda(kSchedaRiepilogo));
    SftTabs->addTab(creaDettaglio(), CaptionScheda(kSchedaDettaglio));
    SftTabs->addTab(creaStampe(), CaptionScheda(kSchedaStampe));
    // What the tabs are for, at the end of the tab bar.
    m_imgHelp26 = figlie::CreaPulsanteAiuto(g, kArgomentoSchede, SftTabs);
    m_imgHelp26->setObjectName(QStringLiteral("imgHelp26"));
    m_imgHelp26->setIconSize(QSize(18, 18));
    SftTabs->setCornerWidget(m_imgHelp26, Qt::TopRightCorner);
    principale->addWidget(SftTabs, 1);
    m_stato = new QLabel(this);
    m_stato->setObjectName(QStringLiteral("StatusBar"));
    m_stato->setFrameShape(QFrame::Panel);
    m_stato->setFrameShadow(QFrame::Sunken);
    principale->addWidget(m_stato);
    // Comes last for two reasons: it searches the tabs for their finished input widgets, and the
    // first addTab already emits currentChanged, which must not yet be taken for a click of the
    // user.
    collega();
}

DatiPratica::~DatiPratica()
{
    // The stored function captures this window and writes to its model, so it is withdrawn before
    // the model goes.
    rate_tables::ImpostaSaltaEventoActivate({});
    // chiudi has usually done this already, and removing a filter twice has no effect. It is
    // needed here for a window destroyed without passing through chiudi.
    qApp->removeEventFilter(this);
    // The commands refer to the model, so they go first.
    m_comandi.reset();
    m_modello.reset();
}

// Numbers 0 to 2 belong to the legal-data tab. The buttons created in this window are 3, 7 and 9
// to 16.
QPushButton *DatiPratica::cmdMenu(int i) const
{
    if (i == 0 || i == 1 || i == 2)
        return schedaDatiGiuridici->cmdMenu(i);
    return m_cmdMenu.at(size_t(i));
}

QPushButton *DatiPratica::cmdPulsante(int i) const { return m_stampe->cmdPulsante(i); }

// Button numbers run across the whole window, while the owners are separate: the print area counts
// its own from 0, so 35 becomes its button 1. An unknown number gives null.
QToolButton *DatiPratica::imgHelp(int i) const
{
    switch (i) {
    case 26: return m_imgHelp26;
    case 27:
    case 29:
    case 31: return schedaMovimenti->imgHelp(i);
    case 32: return m_imgHelp32;
    case 33: return m_imgHelp33;
    case 34:
    case 35:
    case 36: return m_stampe->imgHelp(i - 34);
    default: return nullptr;
    }
}

QWidget *DatiPratica::creaTestata()
{
    auto *f = new QGroupBox(QStringLiteral(" Dati della pratica "), this);
    f->setObjectName(QStringLiteral("Frame3"));
    auto *g = new QGridLayout(f);
    const char *const didascalie[] = {"Numero:", "Creditore:", "Debitore:", "Causale:"};
    const int posizioni[][2] = {{0, 0}, {0, 2}, {1, 2}, {1, 0}};
    // Captions take the even label numbers and values the odd ones, and aggiorna() relies on it:
    // for i = 1 the caption "Creditore:" is label 2 and its value label 3. The positions are row
    // and caption column, with the value one column to the right.
    for (int i = 0; i < 4; ++i) {
        m_lblTestata[size_t(2 * i)] = etichetta(f, QStringLiteral("lblTestata%1").arg(2 * i), QString::fromUtf8(didascalie[i]));
        QLabel *v = etichetta(f, QStringLiteral("lblTestata%1").arg(2 * i + 1));
        grassetto(v);
        // Lets the user select and copy the case data, which a plain label does not allow.
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_lblTestata[size_t(2 * i + 1)] = v;
        g->addWidget(m_lblTestata[size_t(2 * i)], posizioni[i][0], posizioni[i][1]);
        g->addWidget(v, posizioni[i][0], posizioni[i][1] + 1);
    }
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 2);
    auto *pulsanti = new QHBoxLayout;
    m_cmdMenu[3] = pulsante(f, QStringLiteral("cmdMenu3"), QStringLiteral("Ann&otazioni sulla pratica"));
    m_cmdMenu[7] = pulsante(f, QStringLiteral("cmdMenu7"), QStringLiteral("&Registra"));
    m_cmdMenu[9] = pulsante(f, QStringLiteral("cmdMenu9"), QStringLiteral("C&hiudi"));
    for (int i : {3, 7, 9})
        pulsanti->addWidget(m_cmdMenu[size_t(i)]);
    g->addLayout(pulsanti, 0, 4, 2, 1);
    return f;
}

QWidget *DatiPratica::creaPagamenti()
{
    auto *w = new QWidget(this);
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    // The tab works directly on the model's movements, so no copy has to be kept in step between
    // grid and commands.
    schedaMovimenti = new SchedaMovimenti(m_modello->movimenti(), w);
    l->addWidget(schedaMovimenti, 1);
    auto *sotto = new QHBoxLayout;
    sotto->setContentsMargins(9, 0, 9, 9);
    // Always created, but shown by Carica just in a case whose rate is to be derived; the same
    // goes for the label beside it.
    cmdCalcoloTassoUsura2 = pulsante(w, QStringLiteral("cmdCalcoloTassoUsura2"),
                                     QStringLiteral("Calcolo per\ndeterminare il\ntasso praticato"));
    cmdCalcoloTassoUsura2->setStyleSheet(QStringLiteral("background: #FFFF00; padding: 4px 10px;"));
    lblCalcoloTassoUsura = etichetta(w, QStringLiteral("lblCalcoloTassoUsura"));
    grassetto(lblCalcoloTassoUsura);
    m_cmdMenu[11] = pulsante(w, QStringLiteral("cmdMenu11"), QStringLiteral("Prosegui\n&Fine inserimento"));
    m_cmdMenu[11]->setMinimumHeight(46);
    sotto->addWidget(cmdCalcoloTassoUsura2);
    sotto->addWidget(lblCalcoloTassoUsura);
    sotto->addStretch();
    sotto->addWidget(m_cmdMenu[11]);
    l->addLayout(sotto);
    return w;
}

// Builds the summary tab without figures; aggiornaRiepilogo fills it. The number of a box is its
// index in the model's text arrays and not its row on screen: box 7 stands in the third row of
// amounts.
QWidget *DatiPratica::creaRiepilogo()
{
    auto *w = new QWidget(this);
    auto *v = new QVBoxLayout(w);
    lblTitolo = etichetta(w, QStringLiteral("lblTitolo"), QStringLiteral("SITUAZIONE CONTABILE AL"));
    lblTitolo->setAlignment(Qt::AlignCenter);
    QFont ft = lblTitolo->font();
    ft.setBold(true);
    ft.setPointSizeF(ft.pointSizeF() + 2);
    lblTitolo->setFont(ft);
    v->addLayout(conAiuto(lblTitolo, m_g, 32, kArgomentoRiepilogo, m_imgHelp32));

    auto *g = new QGridLayout;
    g->setHorizontalSpacing(12);
    QLabel *lire = etichetta(w, QStringLiteral("Label41"), QStringLiteral("LIRE"));
    QLabel *euro = etichetta(w, QStringLiteral("Label40"), QStringLiteral("EURO"));
    for (QLabel *h : {lire, euro}) {
        h->setAlignment(Qt::AlignCenter);
        grassetto(h);
    }
    g->addWidget(lire, 0, 2);
    g->addWidget(euro, 0, 3);
    for (int i = 0; i < kRigheSituazione; ++i) {
        m_txtImporto[size_t(i)] = casella(w, QStringLiteral("txtImporto%1").arg(i));
        m_txtImportoE[size_t(i)] = casella(w, QStringLiteral("txtImportoE%1").arg(i));
    }
    lblCapitali = etichetta(w, QStringLiteral("lblCapitali"));
    lblInteressi = etichetta(w, QStringLiteral("lblInteressi"));
    lblMaturati = etichetta(w, QStringLiteral("lblMaturati"));
    lblPercInteressi = etichetta(w, QStringLiteral("lblPercInteressi"));
    lblRivalutazione = etichetta(w, QStringLiteral("lblRivalutazione"));
    lblPercRivalutazione = etichetta(w, QStringLiteral("lblPercRivalutazione"));
    Label44 = etichetta(w, QStringLiteral("Label44"));
    lblVersamenti = etichetta(w, QStringLiteral("lblVersamenti"));
    QLabel *originale = etichetta(w, QStringLiteral("lblCreditoOriginale"), QStringLiteral("Credito complessivo originale:"));
    QLabel *totale = etichetta(w, QStringLiteral("Label33"), QStringLiteral("Totale capitale:"));
    QLabel *saldo = etichetta(w, QStringLiteral("Label43"), QStringLiteral("A SALDO TOTALE RESIDUANO:"));
    grassetto(totale);
    grassetto(saldo);
    grassetto(m_txtImporto[7]);
    grassetto(m_txtImportoE[7]);
    grassetto(m_txtImporto[6]);
    grassetto(m_txtImportoE[6]);

    // One row of the table: the number of the amount box, its caption, and optionally a text
    // beside the caption and a percentage after the amounts.
    struct Riga { int indice; QLabel *didascalia; QLabel *accanto; QLabel *percentuale; };
    QList<Riga> ordine = {{0, originale, nullptr, nullptr},
                          {1, lblCapitali, nullptr, nullptr},
                          {7, totale, nullptr, nullptr},
                          {2, lblInteressi, lblMaturati, lblPercInteressi},
                          {3, lblRivalutazione, nullptr, lblPercRivalutazione},
                          {4, Label44, nullptr, nullptr},
                          {5, lblVersamenti, nullptr, nullptr},
                          {6, saldo, nullptr, nullptr}};
    // Asked while the window is being built, before Carica runs. The rows are not rearranged
    // later, so the model must already know the kind of case here.
    const bool ricavato = m_modello->bCalcoloTassoUsura();
    if (ricavato) {
        // The interest row stands where the balance stands in other cases.
        const Riga interessi = ordine.takeAt(3);
        // Position 3 holds the row of box 2. Appended, it comes after the row of box 6, which is
        // hidden further down for this kind of case, so it is the last row the user sees.
        ordine.append(interessi);
    }
    int r = 1;
    for (const Riga &riga : ordine) {
        g->addWidget(riga.didascalia, r, 0);
        if (riga.accanto)
            g->addWidget(riga.accanto, r, 1);
        g->addWidget(m_txtImporto[size_t(riga.indice)], r, 2);
        g->addWidget(m_txtImportoE[size_t(riga.indice)], r, 3);
        if (riga.percentuale)
            g->addWidget(riga.percentuale, r, 4);
        // An empty row of 8 pixels sets off the groups. Box 7 stands in grid row 3, so row 4
        // becomes the gap and the next amount goes to row 5.
        if (riga.indice == 7 || riga.indice == 5)
            g->setRowMinimumHeight(++r, 8);
        ++r;
    }
    g->setColumnStretch(5, 1);
    v->addLayout(g);

    auto *dicui = new QHBoxLayout;
    Label42 = etichetta(w, QStringLiteral("Label42"), QStringLiteral("di cui:"));
    lblDiCui = etichetta(w, QStringLiteral("lblDiCui"));
    lblDiCui->setWordWrap(true);
    lblDiCui->setMinimumHeight(40);
    lblDiCui->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    dicui->addWidget(Label42, 0, Qt::AlignTop);
    dicui->addWidget(lblDiCui, 1);
    v->addLayout(dicui);
    v->addStretch();
    auto *sotto = new QHBoxLayout;
    sotto->addStretch();
    m_cmdMenu[10] = pulsante(w, QStringLiteral("cmdMenu10"), QStringLiteral("&Prosegui al prossimo quadro"));
    sotto->addWidget(m_cmdMenu[10]);
    v->addLayout(sotto);

    // The widgets are hidden, not left out, so aggiornaRiepilogo can write to the full set without
    // asking for the kind of case. An explicit hide() also survives the later show of the window.
    if (ricavato) {
        for (QWidget *x : {static_cast<QWidget *>(lblMaturati), static_cast<QWidget *>(lblRivalutazione),
                           static_cast<QWidget *>(Label44), static_cast<QWidget *>(saldo),
                           static_cast<QWidget *>(lblPercRivalutazione)})
            x->hide();
        for (int i : {3, 4, 6}) {
            m_txtImporto[size_t(i)]->hide();
            m_txtImportoE[size_t(i)]->hide();
        }
    }
    return w;
}

// Builds the tab that shows one movement at a time: amounts on the left, counters and navigation
// on the right. Box and label numbers match the indexes of the model's view, so aggiornaDettaglio
// can copy them in a loop.
QWidget *DatiPratica::creaDettaglio()
{
    auto *w = new QWidget(this);
    auto *h = new QHBoxLayout(w);
    auto *sinistra = new QVBoxLayout;
    h->addLayout(sinistra, 1);

    for (int i = 0; i < kBoxDettaglio; ++i) {
        // There is no box 11. The refresh skips numbers without a box, so the numbering can keep
        // this gap.
        if (i == 11)
            continue;
        m_text[size_t(i)] = casella(w, QStringLiteral("Text%1").arg(i));
        m_textE[size_t(i)] = casella(w, QStringLiteral("TextE%1").arg(i));
    }
    // The labels that exist on this tab; the refresh tests each number before it writes, as it
    // does for the boxes.
    for (int i : {4, 7, 15, 21, 22, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 45})
        m_label[size_t(i)] = etichetta(w, QStringLiteral("Label%1").arg(i));

    lblPeriodoMovimento = etichetta(w, QStringLiteral("lblPeriodoMovimento"));
    grassetto(lblPeriodoMovimento);
    lblValutaCapitale = etichetta(w, QStringLiteral("lblValutaCapitale"));
    lblValutaMovimento = etichetta(w, QStringLiteral("lblValutaMovimento"));
    for (QLabel *l : {lblValutaCapitale, lblValutaMovimento})
        l->setStyleSheet(QStringLiteral("color: #000080;"));
    sinistra->addLayout(conAiuto(lblPeriodoMovimento, m_g, 33, kArgomentoDettaglio, m_imgHelp33));

    auto *g = new QGridLayout;
    g->setVerticalSpacing(2);
    QLabel *lire = etichetta(w, QStringLiteral("Label3"), QStringLiteral("LIRE"));
    QLabel *euro = etichetta(w, QStringLiteral("Label4E"), QStringLiteral("EURO"));
    for (QLabel *l : {lire, euro}) {
        l->setAlignment(Qt::AlignCenter);
        grassetto(l);
    }
    g->addWidget(lire, 0, 2);
    g->addWidget(euro, 0, 3);
    // One line of the table: label and box are numbers, with -1 for none; "sotto" is a note that
    // takes a row of its own beneath, and "rientro" indents a component of the amount above.
    struct Riga { int label; int box; QWidget *sotto; bool rientro; };
    const Riga ordine[] = {
        {38, 1, lblValutaCapitale, false}, {37, 2, nullptr, true},  {36, 3, nullptr, true},
        {7, 6, nullptr, true},             {35, 4, nullptr, true},  {34, 5, m_label[33], false},
        {32, 7, nullptr, false},           {15, 0, nullptr, false}, {31, -1, nullptr, false},
        {30, 9, nullptr, false},           {29, 10, m_label[28], false}, {-1, -1, lblValutaMovimento, false},
        {27, 12, nullptr, false},          {26, 13, nullptr, true}, {25, 14, nullptr, true},
        {45, 8, nullptr, true},            {22, 15, nullptr, true},
    };
    int r = 1;
    // The row counter moves once per entry and once more for a note. Label 38 takes row 1 and
    // lblValutaCapitale row 2, so label 37 lands on row 3.
    for (const Riga &riga : ordine) {
        if (riga.label >= 0) {
            QLabel *l = m_label[size_t(riga.label)];
            l->setIndent(riga.rientro ? 24 : 0);
            g->addWidget(l, r, 0, 1, 2);
            if (riga.label == 38 || riga.label == 30 || riga.label == 27)
                grassetto(l);
        }
        if (riga.box >= 0) {
            g->addWidget(m_text[size_t(riga.box)], r, 2);
            g->addWidget(m_textE[size_t(riga.box)], r, 3);
        }
        // The entry with neither label nor box uses this too: row 15 stays without widgets and
        // lblValutaMovimento goes to row 16, apart from the block above.
        if (riga.sotto) {
            ++r;
            g->addWidget(riga.sotto, r, 0, 1, 2);
        }
        ++r;
    }
    m_label[31]->setWordWrap(true);
    // A day's rows may name several descriptions, a user's one runs long: they wrap.
    m_label[28]->setWordWrap(true);
    m_label[31]->setStyleSheet(QStringLiteral("color: #C00000;"));
    grassetto(m_text[9]);
    grassetto(m_textE[9]);
    grassetto(m_text[12]);
    grassetto(m_textE[12]);
    g->setColumnStretch(1, 1);
    sinistra->addLayout(g);

    m_label[21]->setStyleSheet(QStringLiteral("color: #C00000;"));
    grassetto(m_label[21]);
    sinistra->addWidget(m_label[21]);
    auto *messaggio = new QFrame(w);
    m_shpMessaggio = messaggio;
    messaggio->setObjectName(QStringLiteral("shpMessaggio"));
    // The selector names the frame because a rule without one would also be applied to the label
    // inside and draw a second border around it.
    messaggio->setStyleSheet(QStringLiteral("#shpMessaggio { background: #FFFF80; border: 1px solid #C00000; }"));
    auto *lm = new QHBoxLayout(messaggio);
    lblMessaggio = etichetta(messaggio, QStringLiteral("lblMessaggio"));
    lblMessaggio->setWordWrap(true);
    lm->addWidget(lblMessaggio);
    messaggio->hide();
    sinistra->addWidget(messaggio);
    auto *shape4 = new QFrame(w);
    m_shape4 = shape4;
    shape4->setObjectName(QStringLiteral("Shape4"));
    auto *l4 = new QHBoxLayout(shape4);
    m_label[4]->setWordWrap(true);
    l4->addWidget(m_label[4]);
    // Hidden until aggiornaDettaglio finds a warning for it; the colours and the text are chosen
    // there.
    shape4->hide();
    sinistra->addWidget(shape4);
    sinistra->addStretch();

    // The counters and the navigation.
    auto *destra = new QVBoxLayout;
    auto *frame = new QGroupBox(w);
    frame->setObjectName(QStringLiteral("Frame6"));
    auto *fl = new QVBoxLayout(frame);
    // The list gives the order on screen from top to bottom, which differs from the label numbers.
    for (int i : {42, 39, 40, 41}) {
        m_label[size_t(i)]->setWordWrap(true);
        fl->addWidget(m_label[size_t(i)]);
    }
    grassetto(m_label[42]);
    grassetto(m_label[41]);
    // The number of each button is also the command it sends, see collega. On screen they run from
    // the first movement, 15, down to the last, 12.
    const std::pair<int, const char *> navigazione[] = {{15, "&Primo movimento"},
                                                        {14, "Mo&vimento prec."},
                                                        {13, "Movimento &succ."},
                                                        {12, "&Ultimo movimento"}};
    for (const auto &[i, testo] : navigazione) {
        m_cmdMenu[size_t(i)] = pulsante(frame, QStringLiteral("cmdMenu%1").arg(i), QString::fromUtf8(testo));
        fl->addWidget(m_cmdMenu[size_t(i)]);
    }
    destra->addWidget(frame);
    destra->addStretch();
    m_cmdMenu[16] = pulsante(w, QStringLiteral("cmdMenu16"), QStringLiteral("&Prosegui al prossimo quadro"));
    destra->addWidget(m_cmdMenu[16]);
    h->addLayout(destra);

    // Removes three rows as wholes: label 7 with box 6, label 34 with box 5 and its note 33, and
    // label 45 with box 8. Leaving out one part would leave a caption without a figure, or the
    // reverse.
    if (m_modello->bCalcoloTassoUsura()) {
        for (int i : {7, 34, 45, 33})
            m_label[size_t(i)]->hide();
        for (int i : {5, 6, 8}) {
            m_text[size_t(i)]->hide();
            m_textE[size_t(i)]->hide();
        }
    }
    return w;
}

QWidget *DatiPratica::creaStampe()
{
    auto *w = new QWidget(this);
    auto *v = new QVBoxLayout(w);
    auto *percorso = new QGroupBox(QStringLiteral("Modalità di stampa"), w);
    auto *pv = new QVBoxLayout(percorso);
    // The two buttons share a parent, which makes them exclusive. Neither is checked here; the
    // first aggiorna() does it from the model.
    m_optStampe[0] = new QRadioButton(QStringLiteral("Crea un documento Word (.docx) e lo apre con il programma di videoscrittura predefinito"), percorso);
    m_optStampe[1] = new QRadioButton(
        QStringLiteral("Utilizza modello interno di visualizzazione (formattazione meno accurata ma più veloce in "
                       "visualizzazione)"),
        percorso);
    for (int i = 0; i < 2; ++i) {
        m_optStampe[size_t(i)]->setObjectName(QStringLiteral("optStampe%1").arg(i));
        pv->addWidget(m_optStampe[size_t(i)]);
    }
    v->addWidget(percorso);
    // The print buttons fetch what they need through these functions at the moment of use, so they
    // follow the latest calculation and the print mode then selected, and know nothing of this
    // window.
    case_reports::CollegamentiStampe collegamenti;
    // The record of the case after the tab's replay: the last calculation and the summary shown.
    collegamenti.cattura = [this] { return m_modello->DatiStampa(); };
    collegamenti.percorsoWord = [this] { return PercorsoWord(m_optStampe[0]->isChecked()); };
    // A rate derived while printing goes back through the commands, like the one from the button
    // on the payments tab.
    collegamenti.applicaTassoRicavato = [this](const ledger::EsitoTassoRicavato &t) { m_comandi->ApplicaTassoRicavato(t); };
    collegamenti.impostazioniWord = [this] { return ImpostazioniWordProgramma(m_g); };
    m_stampe = new case_reports::PulsantiStampe(std::move(collegamenti), w);
    m_stampe->setObjectName(QStringLiteral("areaPulsantiStampe"));
    v->addWidget(m_stampe);
    v->addStretch();
    return w;
}

// Connects the widgets with the commands, once, at the end of construction. The searches below
// find just the widgets that exist by then: a page added to the legal-data tab later would have to
// be connected separately.
void DatiPratica::collega()
{
    collegaClic(m_cmdMenu[3], this, [this] { comando(kCmdAnnotazioni); });
    collegaClic(m_cmdMenu[7], this, [this] { comando(kCmdRegistra); });
    collegaClic(m_cmdMenu[9], this, [this] { comando(kCmdChiudi); });
    collegaClic(m_cmdMenu[10], this, [this] { comando(kCmdProsegui2); });
    collegaClic(m_cmdMenu[11], this, [this] { comando(kCmdCalcola); });
    // For these five the button number is the command number. It is captured by value because the
    // loop variable is gone when the click comes.
    for (int i = 12; i <= 16; ++i)
        collegaClic(m_cmdMenu[size_t(i)], this, [this, i] { comando(i); });
    connect(schedaDatiGiuridici, &case_entry::SchedaDatiGiuridici::fineRichiesta, this,
            [this] { comando(kCmdFineDatiGiuridici); });
    connect(schedaDatiGiuridici, &case_entry::SchedaDatiGiuridici::riepilogoRichiesto, this, [this] {
        // The answers on the pages reach the model when they are read, so this comes first;
        // otherwise the summary could show the answers from before the last edit.
        schedaDatiGiuridici->LeggiPagine();
        case_entry::ApriRiepilogoDatiPratica(m_modello->TestoRiepilogo(), this);
    });
    // The calculation may move the tab and the focus. The queued call lets the grid finish
    // handling its own event first.
    connect(schedaMovimenti->griglia(), &GrigliaMovimenti::calcoloRichiesto, this,
            [this] { QTimer::singleShot(0, this, [this] { comando(kCmdCalcola); }); });
    // The time of the last save stays on the status line only until the user changes the case:
    // a movement, or an answer of the legal data.
    const auto modificata = [this] { m_stato->clear(); };
    connect(schedaMovimenti->griglia(), &GrigliaMovimenti::modificata, this, modificata);
    // textEdited, and activated for the combo boxes, come from the user alone. When the program
    // fills the pages, the time of the last save therefore stays on the status line.
    for (QLineEdit *e : schedaDatiGiuridici->findChildren<QLineEdit *>())
        connect(e, &QLineEdit::textEdited, this, modificata);
    // Checkable buttons hold an answer; the others start an action, and pressing them is no change
    // of the case.
    for (QAbstractButton *b : schedaDatiGiuridici->findChildren<QAbstractButton *>())
        if (b->isCheckable())
            connect(b, &QAbstractButton::clicked, this, modificata);
    for (QComboBox *c : schedaDatiGiuridici->findChildren<QComboBox *>())
        connect(c, &QComboBox::activated, this, modificata);
    for (QAbstractItemView *v : schedaDatiGiuridici->findChildren<QAbstractItemView *>())
        connect(v, &QAbstractItemView::clicked, this, modificata);
    AzioniGriglia azioni;
    azioni.ScriviMovimenti = [this](MovimentiModel &m) { ScriviMovimentiScal(m_g, m); };
    // The grid found a date after the final one and proposes a new one. With no open case the
    // request is dropped; otherwise the dialog checks the date against the start date and the case
    // writes it where it belongs.
    azioni.CorreggiDataFinale = [this](const QDate &proposta) {
        const std::optional<CasoPerScaglioni> caso = CasoAperto();
        if (!caso)
            return;
        ApriCorrezioneDataFinale(this, ledger::TestoData(proposta), caso->datDataInizio,
                                 [caso](const QString &testo) { caso->ScriviDataFinale(testo); });
    };
    schedaMovimenti->griglia()->ImpostaAzioni(std::move(azioni));
    // Lets eventFilter see the mouse press on this button before its click is handled.
    cmdCalcoloTassoUsura2->installEventFilter(this);
    collegaClic(cmdCalcoloTassoUsura2, this, [this] { m_comandi->CalcolaTassoRicavato(); });
    connect(SftTabs, &QTabWidget::currentChanged, this, [this](int nuova) {
        // Set while the window itself moves the tab, so that its own setCurrentIndex is not taken
        // for a click.
        if (m_interno)
            return;
        // Every change of tab goes through the plan: the tab stays until the commands move it.
        m_interno = true;
        // The signal arrives when the tab has already changed, so it is first put back. With tab 1
        // current and tab 2 clicked, the window returns to 1 and CambiaScheda(2) is queued; if
        // that is turned down, the user is still on tab 1.
        SftTabs->setCurrentIndex(m_modello->intScheda);
        m_interno = false;
        QTimer::singleShot(0, this, [this, nuova] {
            m_comandi->CambiaScheda(nuova);
        });
    });
    // The clicked signal answers the user's choice alone, so the choice is not stored again when
    // aggiorna() sets the buttons from the model.
    for (int i = 0; i < 2; ++i)
        connect(m_optStampe[size_t(i)], &QRadioButton::clicked, this, [this, i] {
            m_modello->bStampaWord = i == 0;
            case_entry::ScegliStampa(m_g, i);
        });
}

// Loads the case before the window is shown. Each of the three error types is reported here and
// gives false, and the caller then drops the window without showing it. The rest runs just after a
// successful load, because it depends on the data of the case.
bool DatiPratica::Carica(const AperturaPratica &apertura)
{
    try {
        m_comandi->Carica(apertura);
    } catch (const ::Errore &e) {
        MsgErrore(e.messaggio());
        return false;
    } catch (const db::Error &e) {
        MsgErrore(e.message());
        return false;
    } catch (const ledger::ErroreMotore &e) {
        MsgErrore(e.messaggio());
        return false;
    }
    // A preference that was never stored counts as true, so the help buttons show by default.
    const bool mostra = LeggiPreferenza(m_g.dbArchivio, QStringLiteral("MostraPulsantiAiuto"), true).toBool();
    schedaMovimenti->ImpostaMostraPulsantiAiuto(mostra);
    m_stampe->ImpostaMostraPulsantiAiuto(mostra);
    for (QToolButton *b : {m_imgHelp26, m_imgHelp32, m_imgHelp33})
        b->setVisible(mostra);
    const bool ricavato = m_modello->bCalcoloTassoUsura();
    // The widgets for deriving the rate appear or disappear together.
    cmdCalcoloTassoUsura2->setVisible(ricavato);
    lblCalcoloTassoUsura->setVisible(ricavato);
    pctTassoUsura->setVisible(ricavato);
    posiziona();
    if (m_pannelloTasti)
        m_pannelloTasti->setText(kTastiPratica);
    aggiorna();
    return true;
}

void DatiPratica::posiziona()
{
    // A stored placement wins over the default size computed below.
    if (RipristinaPosizioneFinestra(*this, objectName(), MemoriaFinestreProgramma()))
        return;
    const QSize schermo = finestre::DimensioniDesktop();
    // Default: nine tenths of the desktop's width, centred, and 85 percent of its height, from the
    // top edge. A desktop of 1920 by 1080 gives 1728 by 918 at 96 from the left.
    const int larghezza = int(schermo.width() * 0.9);
    const int altezza = int(schermo.height() * 0.85);
    resize(larghezza, altezza);
    move((schermo.width() - larghezza) / 2, 0);
    TieniDentroLoSchermo(*this);
}

void DatiPratica::comando(int indice)
{
    m_comandi->Comando(indice);
}

// Called by the model through LeggiControlli when it needs the current state of the controls,
// which otherwise stays in the widgets: the wizard's answers, the insertion mode, the month step
// and the print mode.
void DatiPratica::leggiControlli()
{
    if (schedaDatiGiuridici)
        schedaDatiGiuridici->LeggiPagine();
    ModelloPratica &m = *m_modello;
    m.modoInserimento = schedaMovimenti->modoInserimento();
    m.intMesiIncremento = schedaMovimenti->mesiIncremento();
    // Word is also the answer while neither button is checked, as before the first aggiorna(); the
    // internal viewer needs its own button checked.
    m.bStampaWord = m_optStampe[0]->isChecked() || !m_optStampe[1]->isChecked();
}

// The move the commands ask for. The flag lets it pass the currentChanged handler, which would
// otherwise put the old tab back.
void DatiPratica::selezionaScheda(int i)
{
    m_interno = true;
    SftTabs->setCurrentIndex(i);
    m_interno = false;
}

// Turns the control names used by the model into widgets. A name it doesn't recognise, or a
// control that is hidden or disabled, leaves the focus where it is.
void DatiPratica::fuoco(const QString &controllo)
{
    if (!isVisible())
        return;
    QWidget *w = nullptr;
    if (controllo == QStringLiteral("grdInserimenti"))
        w = schedaMovimenti->griglia();
    else if (controllo.startsWith(QStringLiteral("cmdMenu(")))
        w = cmdMenu(controllo.mid(8, controllo.size() - 9).toInt());
    else if (controllo.startsWith(QStringLiteral("cmdPulsante(")))
        w = cmdPulsante(controllo.mid(12, controllo.size() - 13).toInt());
    if (w && w->isVisible() && w->isEnabled())
        w->setFocus(Qt::OtherFocusReason);
}

void DatiPratica::cellaAttiva(int riga, int colonna) { schedaMovimenti->griglia()->ImpostaCellaAttiva(riga, colonna); }

// Copies the model into the widgets and never the reverse, so it can be repeated at any time after
// a command. Answers still sitting in the controls must have been read by leggiControlli before.
void DatiPratica::aggiorna()
{
    const ModelloPratica &m = *m_modello;
    const ledger::SchedaPratica &p = m.pratica();
    setWindowTitle(m.Caption());
    m_lblTestata[1]->setText(m.NumeroPratica());
    m_lblTestata[3]->setText(u' ' + p.Creditore);
    m_lblTestata[5]->setText(u' ' + p.Debitore);
    m_lblTestata[7]->setText(u' ' + p.Causale);
    const ContestoGriglia &k = m.movimenti().Contesto();
    schedaMovimenti->lblTassoApplicato()->setText(k.creditore.lblTassoApplicato);
    schedaMovimenti->lblTassoApplicato_Deb()->setText(k.debitore.lblTassoApplicato);
    schedaMovimenti->AggiornaContatoriMovimenti();
    // The label is visible for this kind of case alone, so its text is composed just then.
    if (m.bCalcoloTassoUsura())
        lblCalcoloTassoUsura->setText(righe(m.EtichettaTassoRicavato()));
    aggiornaRiepilogo();
    aggiornaDettaglio();
    for (int i = 0; i < 2; ++i) {
        // Blocks the signals while the program sets the buttons. The comparison below checks
        // button 0 when Word is chosen and button 1 when it is not.
        const QSignalBlocker b(m_optStampe[size_t(i)]);
        m_optStampe[size_t(i)]->setChecked(m.bStampaWord == (i == 0));
    }
}

// The heading and the caption of the added sums fall back to a fixed text when the model has none,
// as before a calculation. The other texts are copied even when empty, which clears what an
// earlier calculation left.
void DatiPratica::aggiornaRiepilogo()
{
    const TestiSituazione &t = m_modello->situazione;
    lblTitolo->setText(t.lblTitolo.isEmpty() ? QStringLiteral("SITUAZIONE CONTABILE AL") : t.lblTitolo);
    for (int i = 0; i < kRigheSituazione; ++i) {
        m_txtImporto[size_t(i)]->setText(t.txtImporto[size_t(i)]);
        m_txtImportoE[size_t(i)]->setText(t.txtImportoE[size_t(i)]);
    }
    lblCapitali->setText(t.lblCapitali.isEmpty() ? QStringLiteral("Nuove somme aggiunte:") : t.lblCapitali);
    lblInteressi->setText(t.lblInteressi);
    lblMaturati->setText(t.lblMaturati);
    lblPercInteressi->setText(t.lblPercInteressi);
    lblRivalutazione->setText(t.lblRivalutazione);
    lblPercRivalutazione->setText(t.lblPercRivalutazione);
    Label44->setText(t.Label44);
    lblVersamenti->setText(t.lblVersamenti);
    Label42->setVisible(t.Label42Visibile);
    lblDiCui->setText(t.lblDiCui);
}

void DatiPratica::aggiornaDettaglio()
{
    const ModelloPratica &m = *m_modello;
    const VistaDettaglio &v = m.dettaglio;
    const TotaliDettaglio &t = m.totaliDettaglio;
    for (int i = 0; i < kBoxDettaglio; ++i) {
        // A number without a box, such as 11.
        if (!m_text[size_t(i)])
            continue;
        m_text[size_t(i)]->setText(v.Text[size_t(i)]);
        m_textE[size_t(i)]->setText(v.TextE[size_t(i)]);
    }
    for (int i = 0; i < kLabelDettaglio; ++i)
        if (m_label[size_t(i)] && i != 4 && i != 39 && i != 40 && i != 41)
            m_label[size_t(i)]->setText(righe(v.Label[size_t(i)]));
    m_label[39]->setText(righe(t.Label39));
    m_label[40]->setText(t.Label40);
    m_label[41]->setText(righe(t.Label41));
    lblPeriodoMovimento->setText(v.lblPeriodoMovimento);
    lblValutaCapitale->setText(v.lblValutaCapitale);
    lblValutaMovimento->setText(v.lblValutaMovimento);
    // The threshold line only with the usury check.
    for (QWidget *w : {static_cast<QWidget *>(m_label[15]), static_cast<QWidget *>(m_text[0]),
                       static_cast<QWidget *>(m_textE[0])})
        w->setVisible(v.sogliaVisibile || !m.haRisultati());
    // An empty style sheet takes the red off again when the user moves on to a movement without
    // it.
    m_label[15]->setStyleSheet(v.label15RossoScuro ? QStringLiteral("color: rgb(192, 0, 0);") : QString());
    const auto colore = [](ColoreCasella c) {
        return c == ColoreCasella::Pulsante ? QStringLiteral("QLineEdit { background: palette(button); }") : QString();
    };
    // Both currencies of a line change together, and each refresh sets the style anew, so the grey
    // of one movement does not stay on the next.
    m_text[0]->setStyleSheet(colore(v.avvisi.riga0));
    m_textE[0]->setStyleSheet(colore(v.avvisi.riga0));
    m_text[7]->setStyleSheet(colore(v.avvisi.riga7));
    m_textE[7]->setStyleSheet(colore(v.avvisi.riga7));
    lblMessaggio->setText(v.avvisi.lblMessaggio);
    m_shpMessaggio->setVisible(v.avvisi.lblMessaggioVisibile);
    // Text, text colour and background are set together in both cases, because the same strip
    // serves both warnings and may still carry the look of the other.
    switch (v.avvisi.label4) {
    case AvvisiDettaglio::Label4::Nascosto: m_shape4->hide(); break;
    case AvvisiDettaglio::Label4::CostoVita:
        m_label[4]->setText(kAvvisoCostoVita);
        m_label[4]->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
        m_shape4->setStyleSheet(QStringLiteral("#Shape4 { background: #800000; }"));
        m_shape4->show();
        break;
    case AvvisiDettaglio::Label4::PrimeRate:
        m_label[4]->setText(kAvvisoPrimeRate);
        m_label[4]->setStyleSheet(QStringLiteral("color: black; font-weight: normal;"));
        m_shape4->setStyleSheet(QStringLiteral("#Shape4 { background: #FFFF80; }"));
        m_shape4->show();
        break;
    }
    // Nothing to walk through without a calculation.
    const bool risultati = m.haRisultati();
    // The four navigation buttons alone; number 16, which leads to the next tab, stays enabled.
    for (int i = 12; i <= 15; ++i)
        m_cmdMenu[size_t(i)]->setEnabled(risultati);
}

// The real end of the window, reached when the close command has been carried out. The placement
// is stored while the window is still in place, and the key panel and the application filter are
// given back before the dialog ends.
void DatiPratica::chiudi()
{
    // Set first: from here on an activation starts nothing, and a close event goes to QDialog
    // instead of back to the close command.
    m_chiusa = true;
    finestre::SalvaPosizione(*this, objectName());
    if (m_pannelloTasti)
        m_pannelloTasti->setText(MDIMain::TestoTasti());
    qApp->removeEventFilter(this);
    // done() is called directly because reject() is redirected to the close command here.
    done(QDialog::Accepted);
}

void DatiPratica::reject()
{
    // Esc: "C&hiudi" with its questions.
    comando(kCmdChiudi);
}

// A close event is refused and turned into the close command, which can ask about unsaved changes.
// If the closing goes ahead, it comes back through chiudi, which sets m_chiusa.
void DatiPratica::closeEvent(QCloseEvent *e)
{
    if (m_chiusa) {
        QDialog::closeEvent(e);
        return;
    }
    // The title-bar box is "C&hiudi".
    e->ignore();
    comando(kCmdChiudi);
}

void DatiPratica::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    m_modello->bVisibile = true;
    // What follows is done for the first show alone; repeating it would queue the first
    // activation, and a direct print, a second time.
    if (m_mostrata)
        return;
    m_mostrata = true;
    // Enter belongs to the wizard and to the grid, never to a default button.
    for (QPushButton *p : findChildren<QPushButton *>())
        p->setAutoDefault(false);
    InoltraTastiFunzione(this);
    // Installed on the application because a key goes to the child with the focus, and a filter on
    // the window would miss what that child handles itself.
    qApp->installEventFilter(this);
    // The first activation once the window is on screen: it may show an information sheet.
    QTimer::singleShot(0, this, [this] {
        // Opens event() to later activations. The one that comes with the first show is ignored
        // there, so the first activation runs once, from here.
        m_attivata = true;
        m_comandi->Attivazione();
        // Comes after the activation, so that any sheet shown by it has been closed before
        // printing starts.
        if (m_modello->apertura.bStampaDirettamente)
            m_comandi->StampaDiretta();
    });
}

// Passes the activation on to the commands and then lets QDialog handle the event as usual.
bool DatiPratica::event(QEvent *e)
{
    // Back in the foreground (a dialog of its own closed): the focus by tab. While a command runs
    // the activation does nothing, so the command's own focus stands.
    if (e->type() == QEvent::WindowActivate && m_attivata && !m_chiusa)
        m_comandi->Attivazione();
    return QDialog::event(e);
}

// Serves two purposes: the mouse press on the derived-rate button, and the keys of the whole
// window. As an application filter it sees the events of all windows, so the keys are first
// narrowed down to widgets of this one while it is active.
bool DatiPratica::eventFilter(QObject *o, QEvent *e)
{
    // Set at the press, hence before the click starts the calculation; the event goes on to the
    // button. A click made from the keyboard does not set it.
    if (o == cmdCalcoloTassoUsura2 && e->type() == QEvent::MouseButtonPress)
        m_modello->bMessaggioTassoRicavato = true;
    if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) && o->isWidgetType() &&
        static_cast<QWidget *>(o)->window() == this && isActiveWindow()) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Keeps just Shift, Ctrl and Alt, so that other flags, such as the keypad's, don't stop a
        // plain key from being recognised.
        const Qt::KeyboardModifiers mod = k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        const bool tastoRapido = k->key() == Qt::Key_F11 || k->key() == Qt::Key_F12;
        if (e->type() == QEvent::KeyPress && !k->isAutoRepeat()) {
            // A shifted F11 whose Shift is let go first arrives unshifted at the release.
            if (tastoRapido)
                m_tastoConModificatori = mod == Qt::NoModifier ? 0 : k->key();
            if (k->key() == Qt::Key_F1 && mod == Qt::NoModifier) {
                MostraArgomentoManuale(this, QStringLiteral("Main"), kArgomentoFinestra);
                return true;
            }
            if (k->key() == Qt::Key_S && mod == Qt::ControlModifier) {
                Pref_Stampe d(m_g, this);
                finestre::Esegui(d);
                return true;
            }
        }
        // The rest of a Shift+F11: the press stored F11, and the release is swallowed even if
        // Shift has been let go and it now looks plain. Without this it would open the quick
        // revaluation below. A plain press stores 0 and passes.
        if (e->type() == QEvent::KeyRelease && !k->isAutoRepeat() && tastoRapido && m_tastoConModificatori == k->key()) {
            m_tastoConModificatori = 0;
            return true;
        }
        // These two act on release and skip auto-repeat, so holding the key down opens one window
        // and not a series.
        if (e->type() == QEvent::KeyRelease && !k->isAutoRepeat() && mod == Qt::NoModifier) {
            if (k->key() == Qt::Key_F11) {
                RivalutazioneModale(this);
                return true;
            }
            if (k->key() == Qt::Key_F12) {
                MostraDevalutazioneModale(this);
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

// Opens the case on the program's single current case and returns when the window is closed. The
// window is a local object, so if an error escapes it is destroyed before the message below
// appears.
void ApriPratica(const QString &strStato, const QString &strChiavePratica, bool bStampaDirettamente, QWidget *parent)
{
    StatoGlobale &g = Globali();
    case_entry::CasoAperto &caso = case_entry::CasoCorrente();
    QLabel *tasti = nullptr;
    // Looks for the main window, whose key panel the case window writes to. It also becomes the
    // parent when the caller gave none; when there is no main window, the panel stays null and is
    // not written.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<MDIMain *>(w)) {
            tasti = m->pannelloTasti();
            if (!parent)
                parent = m;
        }
    // A stored case opens as saved: closing it without a change asks nothing.
    if (strStato == QStringLiteral("Modifica"))
        caso.PraticaCorrente.Salvata = true;
    try {
        DatiPratica finestra(g, caso, tasti, parent);
        // Carica has already told the user why, so nothing more is shown.
        if (!finestra.Carica({strStato, strChiavePratica, bStampaDirettamente}))
            return;
        finestre::Esegui(finestra);
    } catch (const db::Error &e) {
        MsgErrore(QStringLiteral("Impossibile aprire la pratica: ") + e.message());
    } catch (const ledger::ErroreMotore &e) {
        MsgErrore(QStringLiteral("Impossibile aprire la pratica: ") + e.messaggio());
    }
}

// Starts a new case in three steps: empty the current case, ask for the header, open the window
// under the key the header dialog returns.
void CreaNuovaPratica(QWidget *parent)
{
    StatoGlobale &g = Globali();
    case_entry::CasoAperto &caso = case_entry::CasoCorrente();
    ledger::AzzeraVariabiliPratica(caso, false, g.bCalcoloTassoUsura);
    // Results and totals are cleared as well, so that figures of the case opened before do not
    // turn up in the new one.
    caso.arrRisultati.azzera();
    caso.totali = {};
    case_entry::RichiestaTestata r;
    r.strStato = QStringLiteral("Nuovo");
    const case_entry::RispostaTestata risposta = case_entry::ApriTestataPratica(g, caso, r, parent);
    // When the header is given up no window opens, and the current case stays emptied.
    if (!risposta.ok())
        return;
    // With "Nuovo" as its state, ApriPratica does not mark the case as saved, unlike a stored one.
    ApriPratica(QStringLiteral("Nuovo"), risposta.strChiavePratica, false, parent);
}

} // namespace case_form
