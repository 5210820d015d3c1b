/*
 * Runs the window that lists the saved cases and starts the commands on them. CaricaElencoPratiche
 * reads the archive into the model, then refreshes caption and buttons. A command on one case gets
 * its row from rigaCorrente, sends a request to the header window and, if the answer is ok, opens
 * the case window with the resulting key. The case windows share m_caso with the list, and
 * risposta carries the last search over to Nuova. The opener must set strCriterio and bUsura
 * before the window is shown, since loading and Nuova read them.
 */
#include "archive_lists/ui/RisultatoRicerca.h"

#include "archive_lists/EliminazionePratiche.h"
#include "archive_lists/ProspettoRisultato.h"
#include "archive_lists/SelezioneNumero.h"
#include "archive_lists/ui/FinestrePratica.h"
#include "archive_lists/ui/ModelloPratiche.h"
#include "archive_lists/ui/StampaRisultato.h"
#include "foundation/ui/Messaggi.h"
#include "foundation/ui/PosizioneWidget.h"
#include "foundation/ui/StampeProgramma.h"
#include "foundation/ui/TastiFunzione.h"
#include "ledger/PraticaCorrente.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace archive_lists {

namespace {

// Both the name handed to the base class and the one ElencoAperto looks for, so the open list is
// found again through this one constant.
const QString kNome = QStringLiteral("RisultatoRicerca");
constexpr int kArgomentoGuida = 2241;

const QString kSuggerimentoGriglia = QStringLiteral(
    "Click sull'intestazione della colonna per cambiare l'ordine di visualizzazione - Doppio click su una riga per "
    "modificare");

} // namespace

// Builds the widgets without reading the archive; Caricamento does that, once the opener has set
// the criterion. caso is kept by reference and must outlive the window.
RisultatoRicerca::RisultatoRicerca(StatoGlobale &g, case_entry::CasoAperto &caso, QWidget *parent)
    : FinestraElenco(g, kNome, kArgomentoGuida, parent), m_caso(caso)
{
    setWindowTitle(QStringLiteral("Selezione tra le pratiche esistenti"));
    ImpostaPosizionePredefinita(0.9, 0.7, 1200);
    // Makes moves over the bare window arrive with no button pressed, so event() can clear the
    // hint.
    setMouseTracking(true);

    m_modello = new ModelloPratiche(ModelloPratiche::Disposizione::Ricerca, this);
    grdRisultato = NuovaGrigliaPratiche(this, m_modello);
    grdRisultato->horizontalHeader()->setSectionsClickable(true);
    grdRisultato->horizontalHeader()->setHighlightSections(false);
    grdRisultato->setContextMenuPolicy(Qt::CustomContextMenu);
    AdattaColonne(*grdRisultato, *m_modello);
    // Sorting is a new read of the archive in the chosen order; the view itself sorts nothing.
    connect(grdRisultato->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int colonna) {
        // The movements column (and any other) keeps the current order.
        CaricaElencoPratiche(OrdinamentoDaColonna(colonna).value_or(m_ordinamento));
    });
    connect(grdRisultato, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.isValid())
            Modifica();
    });
    connect(grdRisultato, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        QMenu menu(this);
        QAction *stampa = menu.addAction(QStringLiteral("&Stampa l'elenco delle pratiche"));
        // This action lives as long as the menu. With the menu closed, Ctrl+P is caught by event()
        // and eventFilter().
        stampa->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
        if (menu.exec(grdRisultato->viewport()->mapToGlobal(p)) == stampa)
            StampaElenco();
    });

    struct Pulsante
    {
        // The place in cmdMenu, which differs from the order on screen: the array below runs left
        // to right. Each index from 0 to 6 must appear once, as the connections that follow use
        // all seven pointers.
        int indice;
        const char *testo;
        QStyle::StandardPixmap icona;
    };
    const Pulsante pulsanti[] = {
        {5, "&Nuova", QStyle::SP_FileIcon},
        {0, "&Modifica", QStyle::SP_FileDialogDetailedView},
        {1, "C&erca", QStyle::SP_FileDialogContentsView},
        {6, "&Duplica", QStyle::SP_FileDialogNewFolder},
        {2, "&Cancella", QStyle::SP_TrashIcon},
        {3, "&Visualizza\nStampa", QStyle::SP_DialogSaveButton},
        {4, "C&hiudi", QStyle::SP_DialogCloseButton},
    };
    auto *riga = new QHBoxLayout;
    imgHelp = CreaPulsanteAiuto();
    riga->addWidget(imgHelp, 0, Qt::AlignBottom);
    riga->addStretch(1);
    for (const Pulsante &p : pulsanti) {
        auto *b = new QPushButton(style()->standardIcon(p.icona), QString::fromUtf8(p.testo), this);
        b->setObjectName(QStringLiteral("cmdMenu%1").arg(p.indice));
        b->setAutoDefault(false);
        b->setMinimumSize(92, 48);
        b->setMouseTracking(true);
        cmdMenu[p.indice] = b;
        riga->addWidget(b);
    }
    connect(cmdMenu[0], &QPushButton::clicked, this, &RisultatoRicerca::Modifica);
    connect(cmdMenu[1], &QPushButton::clicked, this, &RisultatoRicerca::Cerca);
    connect(cmdMenu[2], &QPushButton::clicked, this, &RisultatoRicerca::Cancella);
    connect(cmdMenu[3], &QPushButton::clicked, this, &RisultatoRicerca::VisualizzaStampa);
    connect(cmdMenu[4], &QPushButton::clicked, this, &RisultatoRicerca::Chiudi);
    connect(cmdMenu[5], &QPushButton::clicked, this, &RisultatoRicerca::Nuova);
    connect(cmdMenu[6], &QPushButton::clicked, this, &RisultatoRicerca::Duplica);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);

    auto *v = new QVBoxLayout(this);
    v->addWidget(grdRisultato, 1);
    v->addLayout(riga);
    v->addWidget(StatusBar);
    v->setContentsMargins(6, 6, 6, 0);

    cmdMenu[0]->setEnabled(false);
    cmdMenu[2]->setEnabled(false);
    cmdMenu[6]->setEnabled(false);
}

const QList<RigaPratica> &RisultatoRicerca::righe() const { return m_modello->righe(); }

void RisultatoRicerca::Caricamento()
{
    CaricaElencoPratiche(OrdinamentoElenco::Numero);
    if (m_modello->rowCount() > 0)
        selezionaRiga(0);
    // Connected once, after setModel has given the view its selection model; later resets of the
    // data keep that same object. The first row was selected before this connection, hence the
    // direct call that follows.
    connect(grdRisultato->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &RisultatoRicerca::aggiornaPulsanti);
    aggiornaPulsanti();
    grdRisultato->setFocus();
}

void RisultatoRicerca::CaricaElencoPratiche(OrdinamentoElenco ordinamento)
{
    m_ordinamento = ordinamento;
    QList<RigaPratica> righe;
    qint32 totale = 0;
    // Rows and total are read in one attempt, and a failure of either repeats both if the user
    // agrees. On a refusal the model, the total and the caption stay as they were.
    for (;;) {
        try {
            // The qualified name reaches the free function, which the member of the same name
            // would otherwise hide.
            righe = archive_lists::CaricaElencoPratiche(m_g.dbArchivio, strCriterio, ordinamento, FonteMovimenti::ContaScalTot);
            totale = ContaPratiche(m_g.dbArchivio);
            break;
        } catch (const db::Error &e) {
            if (!RiprovaLettura(e))
                return;
        }
    }
    grdRisultato->setUpdatesEnabled(false);
    m_modello->Imposta(std::move(righe));
    grdRisultato->setUpdatesEnabled(true);
    m_intTotale = totale;
    aggiornaCaption();
    cmdMenu[3]->setEnabled(m_modello->rowCount() > 0);
    // A model reset clears the selection without a selectionChanged signal, so the buttons have to
    // be refreshed by hand.
    aggiornaPulsanti();
}

void RisultatoRicerca::aggiornaCaption()
{
    setWindowTitle(CaptionElenco(m_modello->rowCount(), m_intTotale, m_g.bCalcoloTassoUsura));
    // The frame in the main window has a title of its own; there is none while the list is outside
    // an area.
    if (QMdiSubWindow *s = sottoFinestra())
        s->setWindowTitle(windowTitle());
}

void RisultatoRicerca::selezionaRiga(int r)
{
    const QModelIndex i = m_modello->index(r, 0);
    // Replaces the former selection with this one whole row and makes it current, so both notions
    // of "the row" agree afterwards. r must be a listed row, which is why the callers test for an
    // empty list. Column 0 is visible in this layout, as the scroll needs.
    grdRisultato->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    grdRisultato->scrollTo(i);
}

void RisultatoRicerca::aggiornaPulsanti()
{
    // The commands on a case are off while the list is empty (at load and once its last case is
    // deleted); "&Duplica" with rows but no selection answers that a case must be selected.
    const bool righe = m_modello->rowCount() > 0;
    const bool selezione = righe && grdRisultato->selectionModel() && grdRisultato->selectionModel()->hasSelection();
    cmdMenu[0]->setEnabled(selezione);
    cmdMenu[2]->setEnabled(selezione);
    cmdMenu[3]->setEnabled(righe);
    cmdMenu[6]->setEnabled(righe);
}

std::optional<int> RisultatoRicerca::rigaCorrente(bool bSelezione)
{
    if (m_modello->rowCount() == 0)
        return std::nullopt;
    const QModelIndexList scelte = grdRisultato->selectionModel()->selectedRows();
    if (bSelezione && scelte.isEmpty()) {
        MsgAttenzione(kMsgSelezionarePratica);
        grdRisultato->setFocus();
        return std::nullopt;
    }
    // The selection is a condition, not the answer: the current row comes first. With rows 2 and 5
    // selected and 5 clicked last, the result is 5. Without a current row it is the first selected
    // one, and failing that row 0, reached just when bSelezione is false.
    const QModelIndex corrente = grdRisultato->currentIndex();
    if (corrente.isValid())
        return corrente.row();
    if (!scelte.isEmpty())
        return scelte.first().row();
    return 0;
}

void RisultatoRicerca::ricaricaMantenendoPosizione()
{
    // Row and scroll position are noted before the reload, because the reset loses them. The place
    // is kept by number, not by case: if a change moves the case in the order, another one may now
    // stand there.
    const QModelIndex corrente = grdRisultato->currentIndex();
    const int riga = corrente.isValid() ? corrente.row() : 0;
    const int cima = grdRisultato->verticalScrollBar()->value();
    CaricaElencoPratiche(m_ordinamento);
    if (m_modello->rowCount() == 0)
        return;
    // The list may have become shorter: row 9 of ten becomes row 8 when nine are left.
    selezionaRiga(std::min(riga, m_modello->rowCount() - 1));
    // After the selection, whose own scrolling could move the view.
    grdRisultato->verticalScrollBar()->setValue(cima);
}

namespace {

// The windows of case entry put their own keys on the main window's panel, and the main window's
// as they close: the list's come back however the command ends.
class TastiDopoFinestre
{
public:
    explicit TastiDopoFinestre(std::function<void()> ripristina) : m_ripristina(std::move(ripristina)) {}
    // Runs on every way out of the scope, early returns and exceptions included. Copying is
    // deleted so the keys are restored once per command. The function must be neither empty nor
    // throwing, since an exception leaving a destructor ends the program.
    ~TastiDopoFinestre() { m_ripristina(); }
    TastiDopoFinestre(const TastiDopoFinestre &) = delete;
    TastiDopoFinestre &operator=(const TastiDopoFinestre &) = delete;

private:
    std::function<void()> m_ripristina;
};

} // namespace

void RisultatoRicerca::Modifica()
{
    // Needs a name: an unnamed temporary would be destroyed on this very line. Declared first, it
    // is destroyed last, after the other locals.
    const TastiDopoFinestre tasti([this] { MostraTastiElenco(); });
    const std::optional<int> r = rigaCorrente(true);
    if (!r)
        return;
    const QString chiave = m_modello->riga(*r).Chiave();
    const FinestrePratica f = FinestreCorrenti();
    RichiestaTestata richiesta;
    richiesta.strStato = QStringLiteral("Modifica");
    richiesta.strChiavePratica = chiave;
    const RispostaTestata risposta = f.Testata(richiesta, this);
    if (!risposta.ok())
        return;
    // The header's key wins when it gives one; an empty one means the row's key still holds.
    f.DatiPratica(QStringLiteral("Modifica"), risposta.strChiavePratica.isEmpty() ? chiave : risposta.strChiavePratica,
                  false, this);
    ricaricaMantenendoPosizione();
}

void RisultatoRicerca::Cerca()
{
    // The answer goes into the member, so a later "&Nuova" can start from the number searched
    // here.
    ChiediNumeroPratica(m_g, risposta, true, this);
    if (risposta.strNumero.isEmpty() || risposta.strNumero == kTuttePratiche)
        return;
    // Painting must be switched on again on both ways out, found and not found.
    grdRisultato->setUpdatesEnabled(false);
    // Looks through the listed rows, not the archive: a case the criterion left out counts as not
    // found.
    const std::optional<qsizetype> trovata = CercaPratica(m_modello->righe(), risposta.strNumero, risposta.strAnno);
    if (trovata) {
        selezionaRiga(int(*trovata));
        grdRisultato->setUpdatesEnabled(true);
        cmdMenu[0]->setFocus();
        return;
    }
    grdRisultato->setUpdatesEnabled(true);
    MsgInformazione(TestoPraticaInesistente(risposta.strNumero, risposta.strAnno));
    if (m_modello->rowCount() > 0)
        selezionaRiga(0);
    // The next likely step is a new case, and Nuova will propose the number and year just
    // searched.
    cmdMenu[5]->setFocus();
}

void RisultatoRicerca::Cancella()
{
    // With false the rows stay in the order picked, and the deletions receive the cases in that
    // order.
    const std::optional<PraticheScelte> scelte =
        PraticheDaCancellare(this, *grdRisultato, *m_modello, kMsgSelezionarePratica, false);
    if (!scelte)
        return;
    CursoreClessidra();
    const EsitoRimozione esito = EliminaPraticheSelezionate(m_g.dbArchivio, scelte->pratiche);
    CursoreNormale();
    // Only the cases really deleted leave the list; the row that takes the first one's place is
    // the current one, so the keyboard goes on from there.
    const int primo = *std::min_element(scelte->righe.begin(), scelte->righe.end());
    // The count of deletions is taken as a run from the front, which works because rows and cases
    // share one order. With 7, 2 and 4 picked and two done, rows 7 and 2 leave, and old row 3, now
    // at 2, becomes current.
    m_modello->Rimuovi(scelte->righe.mid(0, esito.eseguite));
    if (m_modello->rowCount() > 0)
        selezionaRiga(std::min(primo, m_modello->rowCount() - 1));
    // The counts follow the list: the cases deleted are gone from both.
    m_intTotale = std::max<qint32>(0, m_intTotale - qint32(esito.eseguite));
    aggiornaCaption();
    aggiornaPulsanti();
    // Shown last, so that behind the message the list and the counts already reflect the deletions
    // made.
    if (esito.errore)
        MsgErrore(*esito.errore);
}

void RisultatoRicerca::VisualizzaStampa()
{
    const TastiDopoFinestre tasti([this] { MostraTastiElenco(); });
    // No selection is required here: only an empty list stops the command.
    const std::optional<int> r = rigaCorrente(false);
    if (!r)
        return;
    const RigaPratica riga = m_modello->riga(*r);
    // The shared case is filled from the row before the header opens. The key is computed from p,
    // so year, number and progressive have to be set first.
    ledger::SchedaPratica &p = m_caso.PraticaCorrente;
    p.Anno = riga.Anno;
    p.Numero = riga.Numero;
    p.ProgressivoPratica = riga.ProgressivoPratica;
    p.Chiave = ledger::ChiavePratica(p);
    p.Creditore = riga.Creditore;
    p.Debitore = riga.Debitore;
    p.Causale = riga.Causale;
    p.Calcolata = true;
    p.Salvata = true;
    const FinestrePratica f = FinestreCorrenti();
    RichiestaTestata richiesta;
    richiesta.strStato = QStringLiteral("Modifica");
    richiesta.strChiavePratica = p.Chiave;
    richiesta.bStampaDirettamente = true;
    const RispostaTestata risposta = f.Testata(richiesta, this);
    if (!risposta.ok())
        return;
    // The third argument is true here and false in the other commands, in step with
    // bStampaDirettamente. No reload follows, so selection and scroll position stay untouched.
    f.DatiPratica(QStringLiteral("Modifica"), risposta.strChiavePratica.isEmpty() ? richiesta.strChiavePratica
                                                                               : risposta.strChiavePratica,
                  true, this);
}

void RisultatoRicerca::Nuova()
{
    const TastiDopoFinestre tasti([this] { MostraTastiElenco(); });
    // Only switches the mode on: with bUsura false the global mode stays as it is. It must come
    // before the reset below, which receives the mode.
    if (bUsura)
        m_g.bCalcoloTassoUsura = true;
    ledger::AzzeraVariabiliPratica(m_caso, false, m_g.bCalcoloTassoUsura);
    RichiestaTestata richiesta;
    richiesta.strStato = QStringLiteral("Nuovo");
    // Only a number and year that were searched; "-" or a cancelled search leave the boxes empty.
    if (!risposta.strNumero.isEmpty() && risposta.strNumero != kTuttePratiche && !risposta.strAnno.isEmpty()) {
        richiesta.txtNumero = risposta.strNumero;
        richiesta.txtAnno = risposta.strAnno;
    }
    richiesta.txtProgressivo = QStringLiteral("1");
    const FinestrePratica f = FinestreCorrenti();
    const RispostaTestata r = f.Testata(richiesta, this);
    if (!r.ok())
        return;
    // There is no listed row to fall back on, so the header's key is passed as it comes.
    f.DatiPratica(QStringLiteral("Nuovo"), r.strChiavePratica, false, this);
    // Drops a close request set in the meantime; otherwise the next activation would close the
    // list.
    bChiudiFinestra = false;
    // The plain reload leaves no row selected, so "&Modifica" and "&Cancella" are off until one is
    // picked.
    CaricaElencoPratiche(m_ordinamento);
}

void RisultatoRicerca::Duplica()
{
    const TastiDopoFinestre tasti([this] { MostraTastiElenco(); });
    const std::optional<int> r = rigaCorrente(true);
    if (!r)
        return;
    const QString chiave = m_modello->riga(*r).Chiave();
    const FinestrePratica f = FinestreCorrenti();
    const int intOpzioniDuplicazione = f.OpzioniDuplicazione(this);
    // -1 ends the command before any header is opened.
    if (intOpzioniDuplicazione == -1)
        return;
    RichiestaTestata richiesta;
    richiesta.strStato = QStringLiteral("Duplica");
    richiesta.strChiavePratica = chiave;
    richiesta.intOpzioniDuplicazione = intOpzioniDuplicazione;
    const RispostaTestata risposta = f.Testata(richiesta, this);
    if (!risposta.ok())
        return;
    // The copy the header has just made.
    const QString copia = risposta.strChiavePratica.isEmpty() ? ledger::ChiavePratica(m_caso.PraticaCorrente)
                                                              : risposta.strChiavePratica;
    f.DatiPratica(QStringLiteral("Duplica"), copia, false, this);
    ricaricaMantenendoPosizione();
}

void RisultatoRicerca::StampaElenco()
{
    const ProspettoRisultato prospetto{m_modello->righe(), m_g.strTitoloVersione, RigaUtenteProspetti(m_g)};
    ApriStampaRisultato(m_g, prospetto, this);
}

void RisultatoRicerca::suggerimento(const QString &testo)
{
    // Mouse moves come in streams; comparing first avoids setting the same message over and over.
    if (StatusBar->currentMessage() != testo)
        StatusBar->showMessage(testo);
}

bool RisultatoRicerca::event(QEvent *e)
{
    // The flag is cleared before closing, so an activation raised by the close itself cannot start
    // a second one.
    if (e->type() == QEvent::WindowActivate && bChiudiFinestra) {
        bChiudiFinestra = false;
        Chiudi();
        return true;
    }
    if (e->type() == QEvent::MouseMove)
        suggerimento(QString());
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Equality on the three masked modifiers accepts Ctrl+P but not Ctrl+Shift+P, and ignores
        // others such as the keypad flag.
        if (k->key() == Qt::Key_P && (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))
                                         == Qt::ControlModifier) {
            StampaElenco();
            return true;
        }
    }
    // Accepting the override makes Qt deliver the key as an ordinary key press, which the branch
    // above handles, instead of firing a shortcut.
    if (e->type() == QEvent::ShortcutOverride) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_P && (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))
                                         == Qt::ControlModifier) {
            e->accept();
            return true;
        }
    }
    return FinestraElenco::event(e);
}

bool RisultatoRicerca::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::Enter || e->type() == QEvent::MouseMove) {
        if (o == cmdMenu[0])
            suggerimento(QStringLiteral("Modifica la pratica selezionata"));
        else if (o == cmdMenu[2])
            suggerimento(QStringLiteral("Elimina la pratica selezionata"));
        else if (o == cmdMenu[3])
            suggerimento(QStringLiteral("Visualizza e stampa i prospetti della pratica selezionata"));
        else if (o == cmdMenu[4])
            suggerimento(QStringLiteral("Chiude la finestra corrente"));
        else if (o == grdRisultato || o == grdRisultato->viewport())
            suggerimento(kSuggerimentoGriglia);
    }
    // The filter sees these keys before the grid, which would otherwise apply its own handling.
    if (o == grdRisultato && (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride)) {
        auto *k = static_cast<QKeyEvent *>(e);
        // The keypad's Enter carries a keypad modifier, which is outside this mask, so it counts
        // as a plain key too.
        const bool semplice = (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) == 0;
        if (semplice && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Delete)) {
            // One keystroke can arrive twice, as override and as press. The first is just claimed
            // and the second acts, so the command runs once.
            if (e->type() == QEvent::KeyPress) {
                // Cancella copes with an empty list itself; Enter is tested here and, with no
                // rows, is swallowed without effect.
                if (k->key() == Qt::Key_Delete)
                    Cancella();
                else if (m_modello->rowCount() > 0)
                    Modifica();
            }
            e->accept();
            return true;
        }
        // Handled here while the grid has the focus. Returning true stops the key from travelling
        // on to event(), which would print again.
        if (k->key() == Qt::Key_P && (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))
                                         == Qt::ControlModifier) {
            if (e->type() == QEvent::KeyPress)
                StampaElenco();
            e->accept();
            return true;
        }
    }
    return FinestraElenco::eventFilter(o, e);
}



RisultatoRicerca *ElencoAperto(QMdiArea *area) { return FinestraElenco::Aperta<RisultatoRicerca>(area, kNome); }

RisultatoRicerca *MostraRisultatoRicerca(QMdiArea *area, StatoGlobale &g, case_entry::CasoAperto &caso,
                                         CriterioElenco criterio, std::optional<bool> bUsura)
{
    // Outlives the windows, for the whole run of the program. After a call with true, a call
    // without a value opens a new list with true. It is updated even when a list is already open,
    // but that window keeps its own bUsura.
    static bool bUsuraUltimoElenco = false;
    if (bUsura)
        bUsuraUltimoElenco = *bUsura;
    RisultatoRicerca *f = ElencoAperto(area);
    if (!f) {
        f = new RisultatoRicerca(g, caso);
        f->strCriterio = criterio;
        f->bUsura = bUsuraUltimoElenco;
    }
    // Comes after the assignments above, because the loading reads strCriterio.
    f->MostraFiglia(area);
    return f;
}

} // namespace archive_lists
