/*
 * Shows the outcome of a quick revaluation and offers it as a printout, a Word document or a text
 * on the clipboard. The constructor turns the result into display texts once; the boxes, the rate
 * grid and the outputs then all work from those texts and from the stored inputs, so they agree
 * with each other. The widgets are built before they are filled, and a timer blinks a warning
 * while the indices are out of date. Closing stops the timer and saves the window position.
 */
#include "quick_revaluation/ui/RisultatoRivalutazione.h"

#include "foundation/PosizioneFinestre.h"
#include "foundation/Preferenze.h"
#include "foundation/report/ExportNames.h"
#include "foundation/report/IstanzeAnteprima.h"
#include "foundation/report/ui/AperturaAnteprima.h"
#include "foundation/TestiTemporanei.h"
#include "foundation/ui/Guida.h"
#include "foundation/ui/Messaggi.h"
#include "foundation/ui/PosizioneWidget.h"
#include "foundation/ui/StampeProgramma.h"
#include "foundation/ui/TastiFunzione.h"
#include "foundation/word/AutomazioneWord.h"
#include "main_window/ui/ComuneFinestre.h"
#include "main_window/ui/Preferenze.h"
#include "quick_revaluation/ProspettoRivalutazione.h"
#include "quick_revaluation/TestoMotivazione.h"
#include "quick_revaluation/WordRivalutazione.h"

#include <QClipboard>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

using namespace quick_revaluation;

namespace quick_revaluation {

ModelloTassi::ModelloTassi(QList<QStringList> righe, QObject *parent)
    : QAbstractTableModel(parent), m_righe(std::move(righe))
{
}

// The model is a flat table: a valid parent is a cell, and cells have no children. The same holds
// for the columns.
int ModelloTassi::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_righe.size()); }

int ModelloTassi::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : NumeroColonne; }

QVariant ModelloTassi::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // The row must exist, since at() does not tolerate a bad index, but a row with too few texts
    // simply shows an empty cell through value().
    if (role == Qt::DisplayRole)
        return m_righe.at(index.row()).value(index.column());
    // The comparison relies on the column order: the two dates come before Tasso and are centred,
    // while Tasso and Giorni are right-aligned so that their digits line up. The flags become a
    // plain int for the QVariant.
    if (role == Qt::TextAlignmentRole)
        return int((index.column() >= Tasso ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter);
    return {};
}

QVariant ModelloTassi::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char *titoli[] = {"Dal", "Al", "Tasso", "Giorni"};
    // The array is indexed by column, so a column added to the model needs its title here in the
    // same position.
    return section >= 0 && section < NumeroColonne ? QString::fromLatin1(titoli[section]) : QVariant();
}

// The name serves as the object name and as the key under which the position is loaded and saved,
// so the child and the modal form each remember their own place.
QString NomeFinestraRisultato(Modo modo)
{
    return modo == Modo::Figlia ? QStringLiteral("RisultatoRivalutazione") : QStringLiteral("RisultatoRivalutazioneModale");
}

} // namespace quick_revaluation

namespace {

const QColor kBianco(0xFF, 0xFF, 0xFF);
const QColor kRossoScuro(0xC0, 0x00, 0x00);

// Builds a result box: read-only, so the figures can be selected and copied but not altered. The
// object name equals the member's name.
QLineEdit *casella(const char *nome, QWidget *parent)
{
    auto *c = new QLineEdit(parent);
    c->setObjectName(QString::fromLatin1(nome));
    c->setReadOnly(true);
    c->setAlignment(Qt::AlignRight);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    c->setFont(f);
    return c;
}

QLabel *etichetta(const char *nome, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

QLabel *didascalia(const QString &testo, QWidget *parent)
{
    auto *l = new QLabel(testo, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// Base is the palette role a line edit paints behind its text. The palette is copied, changed and
// set back, so the other colours of the widget survive.
void sfondo(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

} // namespace

// m_testi is computed from m_dati and not from the parameter, which has already been moved from.
// This works only while m_dati is declared before m_testi in the class, because members are
// initialised in declaration order.
RisultatoRivalutazione::RisultatoRivalutazione(StatoGlobale &g, Modo modo, DatiRivalutazioneRapida dati,
                                               const RisultatoRivalutazioneRapida &risultato, QWidget *parent)
    : QDialog(parent), m_g(g), m_modo(modo), m_dati(std::move(dati)),
      m_testi(TestiRisultatoRivalutazione(m_dati, risultato, g.strSimboloEuro))
{
    setObjectName(NomeFinestraRisultato(modo));
    setWindowTitle(QStringLiteral("Rivalutazione rapida (calcoli)"));
    setWindowIcon(finestre::IconaEdizione(g));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    setFont(f);
    // The opener is held in a replaceable function, which both the Word export and the text file
    // use; cmdTestoMotivazione also copes with it being empty.
    apriFile = [](const QString &percorso) { return finestre::ApriFileLocale(percorso); };
    // crea() must run first: riempi() writes straight into the widgets without checking that they
    // exist. The grid is the exception, as it takes its rows from m_testi while it is being
    // created.
    crea();
    riempi();
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(500);
    connect(&Timer1, &QTimer::timeout, this, &RisultatoRivalutazione::Lampeggia);
    // With up-to-date indices the warning label stays hidden, so there is nothing to blink and the
    // timer is left idle.
    if (m_testi.bIndiciNonAggiornati)
        Timer1.start();
    InoltraTastiFunzione(this);
}

// Lays out the window from top to bottom: input summary, indices with the warning beside them,
// amounts in Euro and Lire, rate grid with its note, and buttons. The texts that depend on the
// result are left to riempi(), apart from the grid rows.
void RisultatoRivalutazione::crea()
{
    auto *v = new QVBoxLayout(this);

    auto *dati = new QGroupBox(QStringLiteral(" Dati per il calcolo "), this);
    auto *gd = new QGridLayout(dati);
    lblDataInizio = etichetta("lblDataInizio", dati);
    lblDataFine = etichetta("lblDataFine", dati);
    lblSomma = etichetta("lblSomma", dati);
    lblIndice = etichetta("lblIndice", dati);
    lblInteresse = etichetta("lblInteresse", dati);
    const QList<QPair<QString, QLabel *>> righeDati = {
        {QStringLiteral("Data da cui far decorrere il calcolo (dies a quo):"), lblDataInizio},
        {QStringLiteral("Data finale (dies ad quem):"), lblDataFine},
        {QStringLiteral("Somma da rivalutare:"), lblSomma},
        {QStringLiteral("Indici da utilizzare per la rivalutazione:"), lblIndice},
        {QStringLiteral("Interesse da applicare:"), lblInteresse},
    };
    for (int i = 0; i < righeDati.size(); ++i) {
        gd->addWidget(didascalia(righeDati.at(i).first, dati), i, 0);
        gd->addWidget(righeDati.at(i).second, i, 1);
    }
    gd->setColumnStretch(1, 1);
    v->addWidget(dati);

    auto *gi = new QGridLayout;
    txtIndiceInizio = casella("txtIndiceInizio", this);
    txtIndiceFine = casella("txtIndiceFine", this);
    txtCoeffCorrezione = casella("txtCoeffCorrezione", this);
    lblPeriodoInizio = etichetta("lblPeriodoInizio", this);
    lblPeriodoFine = etichetta("lblPeriodoFine", this);
    gi->addWidget(new QLabel(QStringLiteral("Indice \"a quo\""), this), 0, 0);
    gi->addWidget(new QLabel(QStringLiteral("Indice \"ad quem\""), this), 0, 1);
    gi->addWidget(new QLabel(QStringLiteral("Coefficiente di correzione"), this), 0, 2);
    gi->addWidget(txtIndiceInizio, 1, 0);
    gi->addWidget(txtIndiceFine, 1, 1);
    gi->addWidget(txtCoeffCorrezione, 1, 2);
    gi->addWidget(lblPeriodoInizio, 2, 0, Qt::AlignHCenter);
    gi->addWidget(lblPeriodoFine, 2, 1, Qt::AlignHCenter);
    lblIndiceNonCorretto = etichetta("lblIndiceNonCorretto", this);
    lblIndiceNonCorretto->setAlignment(Qt::AlignCenter);
    // A label does not paint its own background by default; without this the dark red would not
    // show and the white text would be hard to read.
    lblIndiceNonCorretto->setAutoFillBackground(true);
    lblIndiceNonCorretto->setMargin(4);
    {
        QPalette p = lblIndiceNonCorretto->palette();
        p.setColor(QPalette::Window, kRossoScuro);
        p.setColor(QPalette::WindowText, kBianco);
        lblIndiceNonCorretto->setPalette(p);
        QFont fb = lblIndiceNonCorretto->font();
        fb.setBold(true);
        lblIndiceNonCorretto->setFont(fb);
    }
    // Spans the three rows of titles, boxes and periods in the fourth column, which takes the
    // spare width.
    gi->addWidget(lblIndiceNonCorretto, 0, 3, 3, 1);
    gi->setColumnStretch(3, 1);
    v->addLayout(gi);

    auto *gr = new QGridLayout;
    gr->addWidget(new QLabel(QStringLiteral("EURO"), this), 0, 1, Qt::AlignHCenter);
    gr->addWidget(new QLabel(QStringLiteral("LIRE"), this), 0, 2, Qt::AlignHCenter);
    txtRivalutazioneE = casella("txtRivalutazioneE", this);
    txtRivalutazione = casella("txtRivalutazione", this);
    txtSommaRivalutataE = casella("txtSommaRivalutataE", this);
    txtSommaRivalutata = casella("txtSommaRivalutata", this);
    txtRivalutazioneEquoCanoneE = casella("txtRivalutazioneEquoCanoneE", this);
    txtRivalutazioneEquoCanone = casella("txtRivalutazioneEquoCanone", this);
    txtIntLegSuCapitaleE = casella("txtIntLegSuCapitaleE", this);
    txtIntLegSuCapitale = casella("txtIntLegSuCapitale", this);
    txtSommaCapitaleInteressiE = casella("txtSommaCapitaleInteressiE", this);
    txtSommaCapitaleInteressi = casella("txtSommaCapitaleInteressi", this);
    lblPercRivalutazione = etichetta("lblPercRivalutazione", this);
    lblPercEC = etichetta("lblPercEC", this);
    lblPercInt = etichetta("lblPercInt", this);
    // These two captions are kept as members because riempi() replaces their wording with that of
    // the result; the other row captions are fixed.
    lblIntSuCapitalePuro = didascalia(QStringLiteral("Interessi sul capitale"), this);
    lblIntSuCapitalePuro->setObjectName(QStringLiteral("lblIntSuCapitalePuro"));
    lblSommaCapitaleInteressi = didascalia(QStringLiteral("Capitale + interessi maturati"), this);
    lblSommaCapitaleInteressi->setObjectName(QStringLiteral("lblSommaCapitaleInteressi"));
    struct Riga
    {
        QLabel *didascalia;
        QLineEdit *euro;
        QLineEdit *lire;
        QLabel *percentuale;
    };
    // A null percentage marks a row without one; the loop below then leaves the fourth column of
    // that row empty.
    const Riga righe[] = {
        {didascalia(QStringLiteral("Rivalutazione"), this), txtRivalutazioneE, txtRivalutazione, lblPercRivalutazione},
        {didascalia(QStringLiteral("Somma rivalutata (capitale + rivalutazione)"), this), txtSommaRivalutataE,
         txtSommaRivalutata, nullptr},
        {didascalia(QStringLiteral("Somma rivalutata al 75% (equo canone non abitativo)"), this),
         txtRivalutazioneEquoCanoneE, txtRivalutazioneEquoCanone, lblPercEC},
        {lblIntSuCapitalePuro, txtIntLegSuCapitaleE, txtIntLegSuCapitale, lblPercInt},
        {lblSommaCapitaleInteressi, txtSommaCapitaleInteressiE, txtSommaCapitaleInteressi, nullptr},
    };
    // Row 0 already holds the EURO and LIRE headings.
    int r = 1;
    for (const Riga &riga : righe) {
        gr->addWidget(riga.didascalia, r, 0);
        gr->addWidget(riga.euro, r, 1);
        gr->addWidget(riga.lire, r, 2);
        if (riga.percentuale)
            gr->addWidget(riga.percentuale, r, 3);
        ++r;
    }
    gr->setColumnStretch(0, 3);
    gr->setColumnStretch(1, 2);
    gr->setColumnStretch(2, 2);
    gr->setColumnStretch(3, 1);
    v->addLayout(gr);

    auto *basso = new QHBoxLayout;
    grdTassi = new QTableView(this);
    grdTassi->setObjectName(QStringLiteral("grdTassi"));
    // The view does not take ownership of a model set on it, so the model is made its child and is
    // destroyed along with it. It keeps its own list of rows: a later change to m_testi would not
    // reach the grid.
    grdTassi->setModel(new ModelloTassi(m_testi.grdTassi, grdTassi));
    grdTassi->verticalHeader()->hide();
    grdTassi->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdTassi->setSelectionBehavior(QAbstractItemView::SelectRows);
    // colonneGriglia() fits the four columns to the visible width, so there is nothing to scroll
    // sideways.
    grdTassi->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Label9 = etichetta("Label9", this);
    Label9->setWordWrap(true);
    {
        QPalette p = Label9->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 0xFF));
        Label9->setPalette(p);
    }
    basso->addWidget(grdTassi, 3);
    basso->addWidget(Label9, 2, Qt::AlignTop);
    v->addLayout(basso, 1);

    auto *h = new QHBoxLayout;
    // The index is the button's identity (0 preview or print, 1 close, 2 reasoned text) and ends
    // up in its object name; it is not its place on screen.
    cmdMenu[0] = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                 QStringLiteral("&Visualizza/Stampa"), this);
    cmdMenu[2] = new QPushButton(
        QStringLiteral("Crea testo-motivazione in memoria per incollarla (Ctrl-V) in un qualsiasi testo"), this);
    cmdMenu[1] = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("C&hiudi"), this);
    // This list sets the order from left to right, with the close button last. Turning autoDefault
    // off keeps Enter from pressing one of these buttons while the focus is elsewhere in the
    // dialog.
    for (int i : {0, 2, 1}) {
        cmdMenu[i]->setObjectName(QStringLiteral("cmdMenu%1").arg(i));
        cmdMenu[i]->setAutoDefault(false);
        h->addWidget(cmdMenu[i]);
    }
    v->addLayout(h);
    connect(cmdMenu[0], &QPushButton::clicked, this, &RisultatoRivalutazione::cmdStampa);
    // reject() ends in done(), so this button, Esc and the title bar's close box all stop the
    // timer and save the position.
    connect(cmdMenu[1], &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdMenu[2], &QPushButton::clicked, this, &RisultatoRivalutazione::cmdTestoMotivazione);
}

// Copies the prepared texts into the widgets and sets the colours that depend on the result's
// flags. It formats nothing: a figure that looks wrong on screen has to be traced back to
// TestiRisultatoRivalutazione.
void RisultatoRivalutazione::riempi()
{
    const TestiRisultato &t = m_testi;
    lblDataInizio->setText(t.lblDataInizio);
    lblDataFine->setText(t.lblDataFine);
    lblSomma->setText(t.lblSomma);
    lblIndice->setText(t.lblIndice);
    lblInteresse->setText(t.lblInteresse);
    txtIndiceInizio->setText(t.txtIndiceInizio);
    lblPeriodoInizio->setText(t.lblPeriodoInizio);
    txtIndiceFine->setText(t.txtIndiceFine);
    lblPeriodoFine->setText(t.lblPeriodoFine);
    txtCoeffCorrezione->setText(t.txtCoeffCorrezione);
    // One flag drives three signs of outdated indices: this highlight, the visibility of the
    // warning label and, in the constructor, the blinking.
    sfondo(txtCoeffCorrezione, t.bIndiciNonAggiornati ? finestre::Colore(m_g.lngColoreEvidenziato) : kBianco);
    lblIndiceNonCorretto->setText(t.lblIndiceNonCorretto);
    lblIndiceNonCorretto->setVisible(t.bIndiciNonAggiornati);
    const QColor grigio = finestre::Colore(m_g.lngColoreDisattivato);
    txtRivalutazioneE->setText(t.txtRivalutazioneE);
    txtRivalutazione->setText(t.txtRivalutazione);
    // Only the Lire box is greyed; the Euro box beside it keeps its normal background.
    if (t.bRivalutazioneDisattivata)
        sfondo(txtRivalutazione, grigio);
    lblPercRivalutazione->setText(t.lblPercRivalutazione);
    txtSommaRivalutataE->setText(t.txtSommaRivalutataE);
    txtSommaRivalutata->setText(t.txtSommaRivalutata);
    txtRivalutazioneEquoCanoneE->setText(t.txtRivalutazioneEquoCanoneE);
    txtRivalutazioneEquoCanone->setText(t.txtRivalutazioneEquoCanone);
    sfondo(txtRivalutazioneEquoCanone, t.bEquoCanoneDisattivato ? grigio : kBianco);
    lblPercEC->setText(t.lblPercEC);
    lblIntSuCapitalePuro->setText(t.lblIntSuCapitalePuro);
    lblSommaCapitaleInteressi->setText(t.lblSommaCapitaleInteressi);
    txtIntLegSuCapitaleE->setText(t.txtIntLegSuCapitaleE);
    txtIntLegSuCapitale->setText(t.txtIntLegSuCapitale);
    lblPercInt->setText(t.lblPercInt);
    txtSommaCapitaleInteressiE->setText(t.txtSommaCapitaleInteressiE);
    txtSommaCapitaleInteressi->setText(t.txtSommaCapitaleInteressi);
    Label9->setText(t.Label9);
}

// Reads the colour back from the label, so it reports the phase of the blinking at the moment of
// the call: white when legible, dark red when blended into the background.
QColor RisultatoRivalutazione::coloreAvviso() const
{
    return lblIndiceNonCorretto->palette().color(QPalette::WindowText);
}

void RisultatoRivalutazione::Lampeggia()
{
    // The flag starts False and the text white: the first tick keeps it white, so the warning
    // stays visible for its first second; then it alternates with the background colour.
    m_lampeggio = !m_lampeggio;
    QPalette p = lblIndiceNonCorretto->palette();
    // The dark red is also the label's background, so the text vanishes while the label keeps its
    // place. Hiding the label instead could make the layout jump at each tick.
    p.setColor(QPalette::WindowText, m_lampeggio ? kBianco : kRossoScuro);
    lblIndiceNonCorretto->setPalette(p);
}

// Restores the saved position at the first showing only; if the dialog is hidden and shown again
// it stays where the user left it. The columns are fitted at every showing, once the base class
// has handled the event.
void RisultatoRivalutazione::showEvent(QShowEvent *e)
{
    if (!m_posizionata) {
        m_posizionata = true;
        finestre::Posiziona(*this, objectName(), 0.8, 0.9);
    }
    QDialog::showEvent(e);
    colonneGriglia();
}

void RisultatoRivalutazione::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    colonneGriglia();
}

// Shares the viewport width among the columns by fixed fractions. At 600 pixels each date gets 133
// and the rate 152, which leaves 182 for the days, less the margin of 240 twips. The last column
// thus absorbs the rounding, and the lower bound of 0 prevents a negative width in a very narrow
// window.
void RisultatoRivalutazione::colonneGriglia()
{
    const int w = grdTassi->viewport()->width();
    const int data = int(w * 0.22251305);
    const int tasso = int(w * 0.25349446);
    grdTassi->setColumnWidth(ModelloTassi::Dal, data);
    grdTassi->setColumnWidth(ModelloTassi::Al, data);
    grdTassi->setColumnWidth(ModelloTassi::Tasso, tasso);
    grdTassi->setColumnWidth(ModelloTassi::Giorni, std::max(0, w - 2 * data - tasso - 240 / kTwipPerPixel));
}

// The position is saved before the base class closes the dialog, while the window still has its
// on-screen geometry.
void RisultatoRivalutazione::done(int r)
{
    Timer1.stop();
    finestre::SalvaPosizione(*this, objectName());
    QDialog::done(r);
}

void RisultatoRivalutazione::keyPressEvent(QKeyEvent *e)
{
    // Masking out the other modifiers, such as the keypad one, lets the comparisons below be
    // exact: Ctrl+S opens the print settings, while Ctrl+Shift+S goes on to the base class.
    const auto mod = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (e->key() == Qt::Key_F1 && mod == Qt::NoModifier) {
        MostraArgomentoManuale(this, QStringLiteral("Main"), 2238);
        return;
    }
    if (e->key() == Qt::Key_S && mod == Qt::ControlModifier) {
        Pref_Stampe d(m_g, this);
        finestre::Esegui(d);
        return;
    }
    // Needed for the keys not handled above: it is QDialog that turns Esc into a rejection.
    QDialog::keyPressEvent(e);
}

void RisultatoRivalutazione::cmdStampa()
{
    bool word = true;
    try {
        // Decides between Word and the built-in preview. If the decision throws, its message is
        // shown and nothing is printed, rather than falling back to either route.
        word = PercorsoWord(m_g);
    } catch (const std::exception &e) {
        MsgErrore(QString::fromUtf8(e.what()));
        return;
    }
    if (word)
        stampaConWord();
    else
        anteprima();
}

void RisultatoRivalutazione::stampaConWord()
{
    // The Word session object lives only for this export and is released after the outcome has
    // been shown.
    AutomazioneWord word(ImpostazioniWordProgramma(m_g, apriFile));
    MostraEsitoWord(EsportaRivalutazioneInWord(word, m_dati, m_testi, m_g.strSimboloEuro, m_g.strTitoloVersione,
                                               RigaUtenteProspetti(m_g)));
}

void RisultatoRivalutazione::anteprima()
{
    OpzioniProspettoRivalutazione p;
    p.bModale = m_modo == Modo::Modale;
    p.strSimboloEuro = m_g.strSimboloEuro;
    p.strTitolo = m_g.strTitoloVersione;
    p.strRigaUtente = RigaUtenteProspetti(m_g);
    // The report callback captures these copies by value and never touches the dialog's members,
    // so it stays usable however long the preview keeps it.
    const DatiRivalutazioneRapida dati = m_dati;
    const TestiRisultato testi = m_testi;
    MostraAnteprimaProgramma(
        m_g, NomeAnteprimaRivalutazione(m_modo == Modo::Modale),
        [dati, testi, p](report::Document &doc) { CreaProspettoRivalutazione(doc, dati, testi, p); }, this,
        {finestre::IconaEdizione(m_g)});
}

void RisultatoRivalutazione::cmdTestoMotivazione()
{
    const QString testo = TestoMotivazione(m_dati, m_testi, m_g.strSimboloEuro);
    // The text is copied before the question is asked, so it is ready to paste whatever the
    // answer, and even if writing or opening the file fails later.
    QGuiApplication::clipboard()->setText(testo);
    const int r = MsgPersonalizzato(DomandaVisualizzaTesto(), m_g.strTitoloVersione, kIconaDomanda, false, 0, false,
                                    {QStringLiteral("&Sì"), QStringLiteral("&No")});
    // The result is the position of the chosen button in the list above: 0 is "Sì", and anything
    // else ends here.
    if (r != 0)
        return;
    // The text opens in the desktop's text editor from a file of its own: no keystrokes are
    // sent to whatever window happens to be active. The file goes when the program ends.
    const QString nome = QStringLiteral("Rivalutazione rapida %1.txt")
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyyHHmmss")));
    QString percorso, errore;
    // The file name carries the time down to the second, so texts requested in different seconds
    // get different names. On failure the reason is shown and no attempt is made to open the file.
    if (!ScriviTestoTemporaneo(nome, testo.toUtf8(), percorso, &errore)) {
        MsgErrore(QStringLiteral("Non è stato possibile scrivere il file \"%1\":\n%2").arg(percorso, errore));
        return;
    }
    // A missing opener and one that reports failure are treated alike. The user gets a notice and
    // not an error, since the clipboard still holds the text.
    if (!apriFile || !apriFile(percorso))
        MsgAttenzione(QStringLiteral("Il testo è negli appunti; non è stato possibile aprire il file \"%1\".").arg(percorso));
}
