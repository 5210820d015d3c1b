/*
 * Builds the main window (menus, button bar, status bar, MDI area) and sends each choice to its
 * work. Many entries only name a window: esegui looks the name up in a table filled through
 * RegistraComando, so this code needs no knowledge of the window it opens. Saving, restoring,
 * deleting or opening stored cases first passes ConsentiAccesso, which may ask for the password.
 * Actions and menus are found again by their text name, so creaMenu must run before voce or menu
 * is used. Options live in the archive and are copied to check marks and to the shared state m_g.
 * On closing, the child windows go first, then the archive.
 */
#include "main_window/ui/MDIMain.h"

#include "foundation/PosizioneFinestre.h"
#include "foundation/Preferenze.h"
#include "foundation/db/Database.h"
#include "foundation/numeric/CodificaTesto.h"
#include "foundation/ui/Desktop.h"
#include "foundation/ui/Guida.h"
#include "foundation/ui/Messaggi.h"
#include "foundation/ui/TastiFunzione.h"
#include "main_window/AggiornamentoOnLine.h"
#include "main_window/Avvio.h"
#include "main_window/NormativaTassi.h"
#include "main_window/ui/About.h"
#include "main_window/ui/Chiusura.h"
#include "main_window/ui/ComuneFinestre.h"
#include "main_window/ui/DatiUtente.h"
#include "main_window/ui/ExToolTip.h"
#include "main_window/ui/Preferenze.h"
#include "main_window/ui/frmLogin.h"
#include "main_window/ui/msgAggiornamento.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>
#include <QThread>
#include <QToolBar>

namespace {

// The table is a local static, created the first time it is asked for. A command can therefore be
// registered even while other static objects are still being initialised, whatever the order of
// the source files.
QHash<QString, MDIMain::Comando> &comandi()
{
    static QHash<QString, MDIMain::Comando> c;
    return c;
}

// A null answer reads as false even though true is passed as the third argument, so a null never
// turns an option on.
bool preferenza(const StatoGlobale &g, const QString &campo)
{
    const QVariant v = LeggiPreferenza(g.dbArchivio, campo, true);
    return v.isNull() ? false : v.toBool();
}

// Joins the lines with CR LF and puts none after the last: three lines give two breaks. The
// literals are read as UTF-8, so accented letters survive.
QString righe(std::initializer_list<const char *> l)
{
    QStringList r;
    for (const char *s : l)
        r << QString::fromUtf8(s);
    return r.join(QStringLiteral("\r\n"));
}

} // namespace

// Registering a name a second time replaces the earlier command. The table belongs to the program
// and not to a window, so registrations can be made before the main window exists.
void MDIMain::RegistraComando(const QString &strFinestra, Comando comando) { comandi()[strFinestra] = std::move(comando); }

// The message is the same for any window; the name is accepted only so that callers can say what
// was asked for.
void MDIMain::FunzioneNonDisponibile(const QString &strFinestra)
{
    Q_UNUSED(strFinestra);
    MsgFunzioneNonDisponibile();
}

// For code that holds no pointer to the main window: it is searched for among the top-level
// widgets and the first one found runs the command. With no main window the request is dropped
// without a message. The password gate is not applied here, so a caller that needs it must pass it
// beforehand.
void MDIMain::EseguiComando(const QString &strFinestra, const QVariant &argomento)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<MDIMain *>(w)) {
            m->esegui(strFinestra, argomento);
            return;
        }
}

// These keys repeat by hand the shortcuts given to itmDottrina, itmGiurisprudenza and
// itmBloccoNote in creaMenu; a change there has to be made here too.
QString MDIMain::TestoTasti()
{
    return QStringLiteral("F2 = Dottrina  |  F3 = Giurisprudenza  |  F6 = Blocco note");
}

MDIMain::MDIMain(StatoGlobale &g, About *about, QWidget *parent)
    : QMainWindow(parent), m_g(g), m_about(about), m_protezione(std::make_unique<protezione::ProtezioneAccesso>(g))
{
    setObjectName(QStringLiteral("MDIMain"));
    // Stays true until PrimaAttivazione has run to its end, which can take more than one
    // activation.
    m_bPrimaAttivazione = true;
    setWindowTitle(g.strTitoloVersione);
    setWindowIcon(finestre::IconaEdizione(g));
    m_g.arrNormativaTassi = NormativaTassi();
    // Comes before the first preferenza call of this constructor, which is the one inside
    // allineaBarra.
    avvio::PreparaPreferenzeMainWindow(g.dbArchivio);

    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    const QSize desktop = finestre::DimensioniDesktop();
    // The picture depends on the desktop width and on the edition. An empty path or a failed load
    // leaves m_sfondo null, and aggiornaSfondo then paints a plain colour.
    const QString sfondo =
        finestre::PercorsoImmagine(g, avvio::NomeFileSfondoPerDesktop(desktop.width(), g.bEdizioneUsura));
    if (sfondo.isEmpty() || !m_sfondo.load(sfondo))
        m_sfondo = QPixmap();
    aggiornaSfondo();
    // The picture follows the area's size, so it covers any desktop.
    m_mdi->viewport()->installEventFilter(this);
    setCentralWidget(m_mdi);

    // The order counts: creaBarra makes the bar that allineaBarra places, and the look-ups by name
    // further down find only what creaMenu has already added.
    creaMenu();
    creaBarra();
    creaStato();
    allineaBarra();

    // setChecked emits toggled but not triggered, and aggiungi connects triggered. Setting the
    // marks here therefore does not run commuta and writes nothing back to the archive.
    voce(QStringLiteral("itmPrefPulsantiAiuto"))->setChecked(preferenza(g, QStringLiteral("MostraPulsantiAiuto")));
    voce(QStringLiteral("itmPrefAggiornamentoOnLine"))->setChecked(preferenza(g, QStringLiteral("AvvisoAggiornamentoOnLine")));
    voce(QStringLiteral("itmPrefInfoInsDatiGiuridiciUsura"))
        ->setChecked(preferenza(g, QStringLiteral("InfoInsDatiGiuridiciUsura")));
    voce(QStringLiteral("itmPrefInfoInsPagamentiUsura"))->setChecked(preferenza(g, QStringLiteral("InfoInsPagamentiUsura")));
    QAction *proteggi = voce(QStringLiteral("itmProteggiAccesso"));
    proteggi->setVisible(m_protezione->bProtezioneDisponibile);
    proteggi->setChecked(m_protezione->ProteggiConPassword());

    m_toolTip = new ExToolTip(this);

    // creaBarra labels the buttons without looking at the edition; the fourth one gets its final
    // text and colour here.
    const bool u = g.bEdizioneUsura;
    QFont f = m_cmdMenu[3]->font();
    f.setBold(true);
    m_cmdMenu[3]->setFont(f);
    m_cmdMenu[3]->setText(u ? QStringLiteral("Calcolo del tasso (di usura)") : QStringLiteral("Calcolo completo"));
    QPalette pal = m_cmdMenu[3]->palette();
    pal.setColor(QPalette::ButtonText, u ? QColor(255, 0, 0) : QColor(0, 0, 0));
    m_cmdMenu[3]->setPalette(pal);
    // Both menus are built in either edition and one of the two is hidden, so voce and menu find
    // every name whatever the edition.
    menu(QStringLiteral("mnuEsperto"))->menuAction()->setVisible(!u);
    menu(QStringLiteral("mnuUsura"))->menuAction()->setVisible(u);
    // The hidden case menu's shortcuts would open cases in the other mode: they go with it.
    for (const char *n : {"itmNuovaPratica", "itmModificaPratica", "itmSelezionaPratica"})
        voce(QString::fromLatin1(n))->setEnabled(!u);
    // The restore command exists in two shapes: a submenu offering recent and old backups, and a
    // single entry that asks for "Nuovo" only. The usury edition shows the single entry, both in
    // the File menu and in the pop-up of the bar.
    menu(QStringLiteral("itmRipristino"))->menuAction()->setVisible(!u);
    voce(QStringLiteral("itmRipristinoUsura"))->setVisible(u);
    menu(QStringLiteral("itmRipristino2"))->menuAction()->setVisible(!u);
    voce(QStringLiteral("itmRipristinoUsura2"))->setVisible(u);

    // The checker is created once and receives the addresses as they are now. It answers through
    // its two signals, so the window does not wait for it after Avvia.
    m_verifica = new aggiornamento::VerificaAggiornamenti(aggiornamento::LeggiIndirizzi(g), this);
    connect(m_verifica, &aggiornamento::VerificaAggiornamenti::connessioneAssente, this, [this] {
        const int r = MsgPersonalizzato(QStringLiteral("Non è stata rilevata la connessione ad Internet oppure\r"
                                                       "l'indirizzo del server di aggiornamento non è corretto"),
                                        m_g.strTitoloVersione, kIconaAttenzione, false, 0, false,
                                        {QStringLiteral("&Riprova"), QStringLiteral("Annulla")});
        // 0 is the position of the first button, "&Riprova". Another failure emits the signal
        // again and the question comes back, until the user gives a different answer.
        if (r == 0)
            m_verifica->Avvia();
    });
    connect(m_verifica, &aggiornamento::VerificaAggiornamenti::dateLette, this, &MDIMain::MostraAvvisoAggiornamento);

    // Function keys of the main window: F8, F9 and F10 come through the shared handler; the
    // others are the menus' shortcuts.
    qApp->installEventFilter(this);
    // The observer keeps a pointer to this window, so it must be taken away before the window is
    // gone; the destructor does that first.
    db::setLockWaitObserver([this](bool inAttesa) { AttesaArchivio(inAttesa); });
}

MDIMain::~MDIMain()
{
    // Clearing the observer first means no new wait can be announced while the window is being
    // taken apart. The call after it then ends a wait still showing, which would otherwise leave
    // the wait cursor on the whole application.
    db::setLockWaitObserver({});
    AttesaArchivio(false);
    // The members that eventFilter reads are about to be destroyed, so the application must stop
    // sending it events.
    qApp->removeEventFilter(this);
}

// Only changes of state are acted on, so setOverrideCursor and restoreOverrideCursor stay paired:
// true, true, false pushes one cursor and pops one. Calls from another thread are ignored because
// widgets may be touched only from their own.
void MDIMain::AttesaArchivio(bool inAttesa)
{
    // Told from inside the engine: nothing here may use the database or run the event loop.
    if (QThread::currentThread() != thread() || inAttesa == m_bAttesaArchivio)
        return;
    m_bAttesaArchivio = inAttesa;
    if (inAttesa) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        statusBar()->showMessage(avvio::TestoAttesaArchivio());
        // repaint draws at once. The text would otherwise wait for the event loop, which does not
        // turn while the engine is holding this thread, and would appear when the wait is already
        // over.
        statusBar()->repaint();
    } else {
        QApplication::restoreOverrideCursor();
        statusBar()->clearMessage();
    }
}

// An unknown name gives a null pointer, and the callers use the result without testing it. A name
// passed here must match, letter by letter, one given to aggiungi.
QAction *MDIMain::voce(const QString &nome) const { return m_voci.value(nome); }
QMenu *MDIMain::menu(const QString &nome) const { return m_menu.value(nome); }

// Adds an entry and files it under its object name, the key that voce searches. Names must be
// unique over all the menus: a second entry with the same name would take the place of the first
// in m_voci, though both would still show.
QAction *MDIMain::aggiungi(QMenu *m, const char *nome, const QString &testo, const QKeySequence &tasto,
                           std::function<void()> azione)
{
    QAction *a = m->addAction(testo);
    a->setObjectName(QString::fromLatin1(nome));
    if (!tasto.isEmpty()) {
        a->setShortcut(tasto);
        // Application-wide, so the key also works while another window of the program has the
        // focus. A modal dialog still blocks it.
        a->setShortcutContext(Qt::ApplicationShortcut);
    }
    // triggered carries the new check state; the wrapper drops it, so an action that needs the
    // state reads it from its QAction, as commuta does.
    connect(a, &QAction::triggered, this, [azione = std::move(azione)] { azione(); });
    m_voci.insert(a->objectName(), a);
    return a;
}

// With a null m the menu is attached to nothing but the window that owns it: the caller either
// adds it to the menu bar or opens it as a pop-up. The name is also given to the menu's own
// action, the one that is hidden or shown by edition.
QMenu *MDIMain::sottomenu(QMenu *m, const char *nome, const QString &testo)
{
    QMenu *s = m ? m->addMenu(testo) : new QMenu(testo, this);
    s->setObjectName(QString::fromLatin1(nome));
    s->menuAction()->setObjectName(QString::fromLatin1(nome));
    m_menu.insert(s->objectName(), s);
    return s;
}

// A name that was never registered, or was registered with an empty function, leads to the "not
// available" message. Errors derived from std::exception end here as a message, because an
// exception must not travel up through Qt's event handling. There is no password check: see
// eseguiProtetto.
void MDIMain::esegui(const QString &strFinestra, const QVariant &argomento)
{
    const auto it = comandi().constFind(strFinestra);
    if (it == comandi().cend() || !*it) {
        FunzioneNonDisponibile(strFinestra);
        return;
    }
    try {
        (*it)(*this, argomento);
    } catch (const std::exception &e) {
        MsgErrore(QString::fromUtf8(e.what()));
    }
}

// When access is refused nothing is run, and no message is given from here.
void MDIMain::eseguiProtetto(const QString &strFinestra, const QVariant &argomento)
{
    if (ConsentiAccesso())
        esegui(strFinestra, argomento);
}

// Runs after the click has already flipped the mark, so isChecked is the value to store. If
// writing fails the mark is flipped back to agree with the archive: an option that was on, clicked
// off and not saved shows as on again. That second change does not emit triggered, so it does not
// call this method again.
void MDIMain::commuta(const char *nomeVoce, const char *campo)
{
    QAction *a = voce(QString::fromLatin1(nomeVoce));
    try {
        ScriviPreferenza(m_g.dbArchivio, QString::fromUtf8(campo), a->isChecked());
    } catch (const std::exception &e) {
        a->setChecked(!a->isChecked());
        MsgErrore(QString::fromUtf8(e.what()));
    }
}

void MDIMain::creaMenu()
{
    QMenuBar *mb = menuBar();
    const QKeySequence nessuno;

    QMenu *file = sottomenu(nullptr, "mnuFile", QStringLiteral("&File"));
    mb->addMenu(file);
    aggiungi(file, "itmSalvataggio", QStringLiteral("&Salva l'archivio delle pratiche con nome..."),
             QKeySequence(Qt::CTRL | Qt::Key_B), [this] { eseguiProtetto(QStringLiteral("SalvataggioArchivio")); });
    // Both entries run the same command; the argument alone tells it which generation of backups
    // to expect.
    QMenu *rip = sottomenu(file, "itmRipristino", QStringLiteral("&Ripristina l'archivio delle pratiche..."));
    aggiungi(rip, "itmRipNuovo", QStringLiteral("Ripristina da salvataggi dopo luglio 2008"), nessuno,
             [this] { eseguiProtetto(QStringLiteral("RipristinoArchivio"), QStringLiteral("Nuovo")); });
    aggiungi(rip, "itmRipVecchio", QStringLiteral("Ripristina da vecchi salvataggi ante luglio 2008"), nessuno,
             [this] { eseguiProtetto(QStringLiteral("RipristinoArchivio"), QStringLiteral("Vecchio")); });
    aggiungi(file, "itmRipristinoUsura", QStringLiteral("&Ripristina l'archivio delle pratiche..."), nessuno,
             [this] { eseguiProtetto(QStringLiteral("RipristinoArchivio"), QStringLiteral("Nuovo")); });
    aggiungi(file, "itmElimina", QStringLiteral("&Elimina pratiche esaurite..."), QKeySequence(Qt::CTRL | Qt::Key_E),
             [this] { eseguiProtetto(QStringLiteral("EliminaPratiche"), QString()); });
    file->addSeparator();
    aggiungi(file, "itmProteggiAccesso", QStringLiteral("&Proteggi l'accesso ai dati sensibili..."),
             QKeySequence(Qt::CTRL | Qt::Key_P), [this] { ProteggiAccesso(); })
        ->setCheckable(true);
    file->addSeparator();
    // Goes through closeEvent, so leaving from the menu asks the same question as the title-bar
    // box.
    aggiungi(file, "itmUscita", QStringLiteral("&Uscita"), nessuno, [this] { close(); });

    QMenu *veloce = sottomenu(nullptr, "mnuVeloce", QStringLiteral("Calcolo &rapido"));
    mb->addMenu(veloce);
    aggiungi(veloce, "itmInteressi", QStringLiteral("Calcolo interessi legali e/o &rivalutazione"),
             QKeySequence(Qt::CTRL | Qt::Key_L), [this] { esegui(QStringLiteral("Rivalutazione")); });
    aggiungi(veloce, "itmDevalutazione", QStringLiteral("Calcolo &devalutazione"), QKeySequence(Qt::CTRL | Qt::Key_Z),
             [this] { esegui(QStringLiteral("Devalutazione")); });
    aggiungi(veloce, "itmAmmortamento", QStringLiteral("&Ammortamento di un debito a rata fissa"),
             QKeySequence(Qt::CTRL | Qt::Key_A), [this] { esegui(QStringLiteral("Ammortamento")); });

    QMenu *esperto = sottomenu(nullptr, "mnuEsperto", QStringLiteral("Calcolo co&mpleto"));
    mb->addMenu(esperto);
    aggiungi(esperto, "itmNuovaPratica", QStringLiteral("&Nuova pratica..."), QKeySequence(Qt::CTRL | Qt::Key_N),
             [this] { CreaNuovaPratica(false); });
    aggiungi(esperto, "itmModificaPratica", QStringLiteral("&Modificare pratica (con numero)..."),
             QKeySequence(Qt::CTRL | Qt::Key_M), [this] { ApriPraticaPerNumero(false); });
    aggiungi(esperto, "itmSelezionaPratica", QStringLiteral("&Selezionare da archivio pratiche..."),
             QKeySequence(Qt::CTRL | Qt::Key_S), [this] { ApriArchivioPratiche(false); });
    // The counterpart of mnuEsperto: same three methods, with true in place of false. The entries
    // have no shortcuts, because Ctrl+N, Ctrl+M and Ctrl+S belong to the other menu.
    QMenu *usura = sottomenu(nullptr, "mnuUsura", QStringLiteral("Calcolo usura"));
    mb->addMenu(usura);
    aggiungi(usura, "itmNuovaPratica_Usura", QStringLiteral("Nuova pratica..."), nessuno, [this] { CreaNuovaPratica(true); });
    aggiungi(usura, "itmModificaPratica_Usura", QStringLiteral("Modificare pratica (con numero)..."), nessuno,
             [this] { ApriPraticaPerNumero(true); });
    aggiungi(usura, "itmSelezionaPratica_Usura", QStringLiteral("Selezionare da archivio pratiche..."), nessuno,
             [this] { ApriArchivioPratiche(true); });

    QMenu *agg = sottomenu(nullptr, "mnuAggIndiciTassi", QStringLiteral("&Aggiornamento Indici e Tassi"));
    mb->addMenu(agg);
    QMenu *manuale = sottomenu(agg, "itmManuale", QStringLiteral("Aggiornamento manuale t&assi legali e speciali"));
    // A row with a null nome stands for a separator. indice is the number handed to AggTassi and
    // is not the position in the menu: the second row carries 7, the row after the separator 1,
    // and no row carries 8. Rows can be moved freely, but their numbers must stay with them.
    struct Tasso { const char *nome; const char *testo; int indice; };
    const Tasso tassi[] = {
        {"itmTassoLegale", "Tasso di interesse l&egale (art. 1284 c.c.)", 0},
        {"itmTassoMora231", "Tasso legale di mo&ra (D. Lgs. n. 231/2002)", 7},
        {nullptr, nullptr, -1},
        {"itmTassoRiferimento", "Tasso &ufficiale di riferimento - ex TUS - (B.Italia-B.C.Europea)", 1},
        {"itmRendimento_BOT", "Tasso di rendimento dei BOT", 2},
        {"itmRendistato", "Tasso di rendimento dei titoli di Stato", 3},
        {"itmTassoPrimeRate", "Tasso &Prime-Rate interbancario (A.B.I.)", 4},
        {"itmTassoDifferimento", "Tasso di &differimento e more previdenziali (INPS)", 5},
        {"itmTassoMora", "Tasso di mora appalto &opere pubbliche (D.P.R. 1063/62)", 6},
        {"itmTassoFondiario", "Tasso di mora del Credito Fondiario", 9},
        {"itmTassoRimborsi", "Tasso per i rimborsi degli Uffici ai contribuenti (D.P.R. 602/1973)", 10},
        {"itmTassoRitardo", "Tasso Ritardo a ruolo (art. 20 D.P.R. 602/73)", 11},
        {"itmTassoDilazioni", "Tasso Dilazioni (art. 21 D.P.R. 602/73)", 12},
        {"itmTassoMoraPagamento", "Tasso di mora nei pagamenti (art. 30 D.P.R. 602/73)", 13},
    };
    for (const Tasso &t : tassi) {
        if (!t.nome) {
            manuale->addSeparator();
            continue;
        }
        // Copied into the lambda by value: the table is local to this method and no longer exists
        // when the entry is clicked.
        const int i = t.indice;
        aggiungi(manuale, t.nome, QString::fromUtf8(t.testo), nessuno, [this, i] { esegui(QStringLiteral("AggTassi"), i); });
    }
    aggiungi(agg, "itmTassoEuribor", QStringLiteral("Aggiornamento manuale tasso &Euribor"), nessuno,
             [] { MsgInformazione(QStringLiteral("Tassi aggiornabili solo via Internet")); });
    // The entries of this submenu share one command and differ by the number passed to it, from 0
    // for the cost of living to 6 for consumer prices in Bolzano.
    QMenu *istat = sottomenu(agg, "itmAggiornamentoIndici", QStringLiteral("Aggiornamento manuale indici IS&TAT"));
    aggiungi(istat, "itmCostoVita", QStringLiteral("&Costo della vita (famiglie operai ed impiegati: FOI)"), nessuno,
             [this] { esegui(QStringLiteral("AggIndiciISTAT"), 0); });
    // The notice of the abolition comes first; the values up to 12-1997 are still typed in the editor.
    aggiungi(istat, "itmScalaMobile", QStringLiteral("&Scala mobile (indici \"sindacali\")"), nessuno, [this] {
        MsgInformazione(QStringList{QStringLiteral("Gi indici sindacali della c.d. scala mobile non sono"),
                                    QStringLiteral("più aggiornabili in quanto abrogati dall'art. 54 comma 12°"),
                                    QStringLiteral("della legge 27 dicembre 1997 n. 449 con decorrenza"),
                                    QStringLiteral("1° gennaio 1998 e sostituiti, con quella decorrenza,"),
                                    QStringLiteral("dagli indici del costo della vita (FOI)")}
                            .join(u'\r'));
        esegui(QStringLiteral("AggIndiciISTAT"), 1);
    });
    aggiungi(istat, "itmPrezziConsumo", QStringLiteral("&Prezzi al consumo (Collettività nazionale : NIC)"), nessuno,
             [this] { esegui(QStringLiteral("AggIndiciISTAT"), 2); });
    istat->addSeparator();
    aggiungi(istat, "itmPrezziProduzione", QStringLiteral("Prezzi alla produzione di prodotti industriali"), nessuno,
             [this] { esegui(QStringLiteral("AggIndiciISTAT"), 3); });
    aggiungi(istat, "itmCostoCostruzioni", QStringLiteral("Costo delle costruzioni residenziali"), nessuno,
             [this] { esegui(QStringLiteral("AggIndiciISTAT"), 4); });
    aggiungi(istat, "itmCostoVitaBolzano",
             QStringLiteral("Costo della vita (famiglie operai ed impiegati: FOI) Provincia di Bolzano"), nessuno,
             [this] { esegui(QStringLiteral("AggIndiciISTAT"), 5); });
    aggiungi(istat, "itmPrezziConsumoBolzano", QStringLiteral("Prezzi al consumo Provincia di Bolzano"), nessuno,
             [this] { esegui(QStringLiteral("AggIndiciISTAT"), 6); })
        ->setVisible(false);
    aggiungi(agg, "itmAggiornamentoUsura", QStringLiteral("Aggiornamento manuale Tassi di &usura"), nessuno,
             [this] { esegui(QStringLiteral("AggTassoUsura")); });

    QMenu *vis = sottomenu(nullptr, "mnuVisIndiciTassi", QStringLiteral("Visuali&zzazione Indici e Tassi"));
    mb->addMenu(vis);
    aggiungi(vis, "itmVisualizzazioneTassi", QStringLiteral("Visualizzazione t&assi legali e speciali"), nessuno,
             [this] { esegui(QStringLiteral("VisualizzazioneTassi")); });
    aggiungi(vis, "itmVisualizzazioneEuribor", QStringLiteral("Visualizzazione tasso &Euribor"), nessuno,
             [this] { esegui(QStringLiteral("VisualizzazioneEuribor")); });
    aggiungi(vis, "itmVisualizzazioneISTAT", QStringLiteral("Visualizzazione indici IS&TAT"), nessuno,
             [this] { esegui(QStringLiteral("VisualizzazioneIndici")); });
    aggiungi(vis, "itmVisualizzazioneUsura", QStringLiteral("Visualizzazione Tassi di &usura"), nessuno,
             [this] { esegui(QStringLiteral("VisTassoUsura")); });

    QMenu *pref = sottomenu(nullptr, "mnuPreferenze", QStringLiteral("&Preferenze"));
    mb->addMenu(pref);
    aggiungi(pref, "itmPrefSimboloEuro", QStringLiteral("Simbolo dell'&Euro"), nessuno, [this] {
        Pref_SimboloEuro d(m_g, this);
        finestre::Esegui(d);
        // Read again however the dialog was closed. If it stored nothing, the old symbol simply
        // comes back.
        m_g.strSimboloEuro = LeggiPreferenza(m_g.dbArchivio, QStringLiteral("SimboloEuro"), QStringLiteral("€")).toString();
    });
    aggiungi(pref, "itmPrefFinestre", QStringLiteral("&Finestre"), nessuno, [this] {
        Pref_Finestre d(m_g, this);
        finestre::Esegui(d);
        // Moves the bar at once if its side was changed, without a restart; the copy in m_g is
        // refreshed next for the code that reads it there.
        allineaBarra();
        m_g.bMemorizzaFinestre = preferenza(m_g, QStringLiteral("MemorizzaFinestre"));
    });
    aggiungi(pref, "itmPrefStampe", QStringLiteral("&Stampe"), nessuno, [this] {
        Pref_Stampe d(m_g, this);
        finestre::Esegui(d);
    });
    // commuta depends on the check state, so an entry connected to it must be made checkable; on a
    // plain action isChecked would stay false and each click would store false. The initial marks
    // are set later, by the constructor.
    aggiungi(pref, "itmPrefPulsantiAiuto", QStringLiteral("&Pulsanti di aiuto"), QKeySequence(Qt::CTRL | Qt::Key_H),
             [this] { commuta("itmPrefPulsantiAiuto", "MostraPulsantiAiuto"); })
        ->setCheckable(true);
    aggiungi(pref, "itmPrefAggiornamentoOnLine", QStringLiteral("Avviso di disponibilità degli aggiornamenti on line"),
             nessuno, [this] { commuta("itmPrefAggiornamentoOnLine", "AvvisoAggiornamentoOnLine"); })
        ->setCheckable(true);
    aggiungi(pref, "itmPrefInfoInsDatiGiuridiciUsura",
             QStringLiteral("Informazioni inserimento dati giuridici (calcolo usura)"), nessuno,
             [this] { commuta("itmPrefInfoInsDatiGiuridiciUsura", "InfoInsDatiGiuridiciUsura"); })
        ->setCheckable(true);
    aggiungi(pref, "itmPrefInfoInsPagamentiUsura",
             QStringLiteral("Informazioni inserimento pagamenti e/o nuovi capitali (calcolo usura)"), nessuno,
             [this] { commuta("itmPrefInfoInsPagamentiUsura", "InfoInsPagamentiUsura"); })
        ->setCheckable(true);

    QMenu *doc = sottomenu(nullptr, "mnuDocumentazione", QStringLiteral("&Documentazione"));
    mb->addMenu(doc);
    aggiungi(doc, "itmDottrina", QStringLiteral("&Dottrina"), QKeySequence(Qt::Key_F2), [this] { ApriGuidaDottrina(this); });
    aggiungi(doc, "itmGiurisprudenza", QStringLiteral("&Giurisprudenza"), QKeySequence(Qt::Key_F3),
             [this] { ApriGuidaGiurisprudenza(this); });
    aggiungi(doc, "itmManualeSintesi", QStringLiteral("&Manuale di utilizzo (sintesi - file .PDF)"), nessuno,
             [this] { apriPdf(); });

    QMenu *uti = sottomenu(nullptr, "mnuUtilità", QStringLiteral("&Utilità"));
    mb->addMenu(uti);
    aggiungi(uti, "itmConversione", QStringLiteral("Conversione &valuta"), QKeySequence(Qt::Key_F5),
             [] { MostraConvertitore(QStringLiteral("Modeless")); });
    aggiungi(uti, "itmCalcolatrice", QStringLiteral("&Calcolatrice"), QKeySequence(Qt::Key_F4),
             [] { AvviaCalcolatrice(); });
    aggiungi(uti, "itmBloccoNote", QStringLiteral("&Blocco note"), QKeySequence(Qt::Key_F6),
             [] { AvviaBloccoNote(); });
    uti->addSeparator();
    aggiungi(uti, "itmFinestre", QStringLiteral("&Ripristina posizione finestre"), nessuno,
             [this] { RipristinaPosizioneFinestre(); });
    aggiungi(uti, "itmModDatiUtente", QStringLiteral("&Modifica i dati dell'utente"), nessuno,
             [this] { ModificaDatiUtente(); });

    // Read once, while the menu is built, and copied into the lambdas below. A later change of the
    // settings does not reach these entries, whereas AggiornamentoGlobale reads the addresses anew
    // each time.
    const aggiornamento::IndirizziServizio ind = aggiornamento::LeggiIndirizzi(m_g);
    // An address the installation has not set is told, never a click that does nothing.
    const auto apri = [](const QUrl &u) {
        if (!aggiornamento::IndirizzoApribile(u))
            MsgInformazione(QString::fromUtf8(aggiornamento::kTestoServizioNonConfigurato));
        else
            finestre::ApriIndirizzo(u);
    };
    QMenu *web = sottomenu(nullptr, "mnuInternet", QStringLiteral("&Internet"));
    mb->addMenu(web);
    // Without a site name the label falls back to a generic wording. The ampersand stands just
    // before the inserted text, so its first letter becomes the access key: "d" in the fallback
    // case.
    const QString sito = ind.NomeSito();
    aggiungi(web, "itmInternetSitoBrenval",
             QStringLiteral("Sito Web &") + (sito.isEmpty() ? QStringLiteral("dell'editore") : sito), nessuno,
             [ind, apri] { apri(QUrl(ind.strSitoEditore)); });
    aggiungi(web, "itmInternetPaginaRivalutazione", QStringLiteral("Pagina Web Velsor-Interessi e &Rivalutazione"), nessuno,
             [ind, apri] { apri(QUrl(ind.strPaginaRivalutazione)); });
    aggiungi(web, "itmInternetPaginaDanno", QStringLiteral("Pagina Web Velsor-&Danno alla persona"), nessuno,
             [ind, apri] { apri(QUrl(ind.strPaginaDanno)); });
    aggiungi(web, "itmInternetPaginaTassi", QStringLiteral("Pagine Web Velsor-&Tassi ed Indici ISTAT"), nessuno,
             [ind, apri] { apri(QUrl(ind.strPaginaTassi)); });
    web->addSeparator();
    aggiungi(web, "itmInternetAggGlobale", QStringLiteral("Aggiornamento glo&bale dal Web (programma, indici e tassi)"),
             nessuno, [this] { AggiornamentoGlobale(); });
    web->addSeparator();
    // PaginaNovita is asked only when there is a download address to build on; otherwise an empty
    // QUrl is passed and apri decides what to tell the user.
    aggiungi(web, "itmInternetNovita", QStringLiteral("Controllare le ultime novità on line"), nessuno,
             [this, ind, apri] { apri(ind.strSitoDownload.isEmpty() ? QUrl() : ind.PaginaNovita(m_g.strEdizione)); });
    aggiungi(web, "itmInternetSAT", QStringLiteral("Scrivere all'assisten&za tecnica (e-mail)"), nessuno,
             [this, ind, apri] { apri(ind.MessaggioAssistenza(m_g.strTitoloVersione)); });

    QMenu *guida = sottomenu(nullptr, "mnuGuida", QStringLiteral("&Guida"));
    mb->addMenu(guida);
    aggiungi(guida, "itmManualeOperativo", QStringLiteral("&Manuale operativo"), QKeySequence(Qt::Key_F1),
             [] { MostraSommarioManuale(QStringLiteral("Main")); });
    guida->addSeparator();
    aggiungi(guida, "itmElencoAgenzie", QStringLiteral("&Elenco delle Agenzie Brenval"), nessuno, [this] {
        // The list does not come with this version.
        const QString p = m_g.PercorsoRisorsa(QStringLiteral("Agenzie/centri_brenval.html"));
        if (!QFileInfo(p).isFile())
            FunzioneNonDisponibile(QStringLiteral("ElencoAgenzie"));
        else if (!finestre::ApriFileLocale(p))
            MsgAttenzione(QStringLiteral("Non esiste alcuna associazione per il tipo di file specificato"));
    });
    aggiungi(guida, "itmInfo", QStringLiteral("In&formazioni su..."), nessuno, [this] {
        // The window is handed to the constructor and may be absent, in which case the entry does
        // nothing. raise brings it to the front when it is already open behind others.
        if (m_about) {
            m_about->show();
            m_about->raise();
        }
    });

    // This menu and mnuCalcoloRapido are not put on the menu bar; buttons 6 and 2 open them as
    // pop-ups. Their entries repeat commands found elsewhere, so they carry names of their own, to
    // keep the keys of m_voci distinct, and no shortcuts, since Qt treats a key shared by two
    // active actions as ambiguous and triggers neither.
    QMenu *salv = sottomenu(nullptr, "mnuSalvataggioPratiche", QStringLiteral("SalvataggioPratiche"));
    aggiungi(salv, "itmSalvataggio2", QStringLiteral("&Salva l'archivio delle pratiche con nome..."), nessuno,
             [this] { eseguiProtetto(QStringLiteral("SalvataggioArchivio")); });
    QMenu *rip2 = sottomenu(salv, "itmRipristino2", QStringLiteral("&Ripristina l'archivio delle pratiche..."));
    aggiungi(rip2, "itmRipNuovo2", QStringLiteral("Ripristina da salvataggi dopo luglio 2008"), nessuno,
             [this] { eseguiProtetto(QStringLiteral("RipristinoArchivio"), QStringLiteral("Nuovo")); });
    aggiungi(rip2, "itmRipVecchio2", QStringLiteral("Ripristina da vecchi salvataggi ante luglio 2008"), nessuno,
             [this] { eseguiProtetto(QStringLiteral("RipristinoArchivio"), QStringLiteral("Vecchio")); });
    aggiungi(salv, "itmRipristinoUsura2", QStringLiteral("&Ripristina l'archivio delle pratiche..."), nessuno,
             [this] { eseguiProtetto(QStringLiteral("RipristinoArchivio"), QStringLiteral("Nuovo")); });

    QMenu *rapido = sottomenu(nullptr, "mnuCalcoloRapido", QStringLiteral("Calcolo rapido"));
    aggiungi(rapido, "itmCalcoloRapido_Rivalutazione", QStringLiteral("Rivalutazione rapida"), nessuno,
             [this] { esegui(QStringLiteral("Rivalutazione")); });
    aggiungi(rapido, "itmCalcoloRapido_Devalutazione", QStringLiteral("Devalutazione rapida"), nessuno,
             [this] { esegui(QStringLiteral("Devalutazione")); });
}

// Creates the eight buttons and connects them by position. The order of testi is therefore
// binding: the connections below, the constructor and eventFilter all refer to a button by its
// index.
void MDIMain::creaBarra()
{
    m_barra = new QToolBar(QStringLiteral("Picture1"), this);
    m_barra->setObjectName(QStringLiteral("Picture1"));
    m_barra->setMovable(false);
    m_barra->setFloatable(false);
    auto *contenitore = new QWidget(m_barra);
    auto *griglia = new QGridLayout(contenitore);
    griglia->setContentsMargins(0, 0, 0, 0);
    griglia->setSpacing(0);
    const char *testi[] = {"Guida - Manuale Operativo (F1)", "Ammortamento mutuo", "Calcolo rapido", "Calcolo completo",
                           "Calcolatrice (F4)", "Conversione valuta (F5)", "Salvataggio pratiche",
                           "Aggiornamento via Internet"};
    for (int i = 0; i < 8; ++i) {
        auto *b = new QPushButton(QString::fromUtf8(testi[i]), contenitore);
        b->setObjectName(QStringLiteral("cmdMenu") + QString::number(i));
        // A click on the bar leaves the focus where it was, for instance in the field being edited
        // in a child window.
        b->setFocusPolicy(Qt::NoFocus);
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(9.75);
        f.setBold(i == 2 || i == 3);
        b->setFont(f);
        QPalette p = b->palette();
        p.setColor(QPalette::Button, finestre::Colore(0xC6FFFF));
        b->setPalette(p);
        b->setAutoFillBackground(true);
        b->setMinimumHeight(22);
        // Four buttons to a row: index 5 goes to row 1, column 1, and index 3 closes row 0.
        griglia->addWidget(b, i / 4, i % 4);
        m_cmdMenu[i] = b;
    }
    connect(m_cmdMenu[0], &QPushButton::clicked, this, [] { MostraSommarioManuale(QStringLiteral("Main")); });
    connect(m_cmdMenu[1], &QPushButton::clicked, this, [this] { esegui(QStringLiteral("Ammortamento")); });
    // popup returns at once, unlike exec; the chosen entry runs through its own action.
    connect(m_cmdMenu[2], &QPushButton::clicked, this,
            [this] { menu(QStringLiteral("mnuCalcoloRapido"))->popup(QCursor::pos()); });
    // Opens whichever of the two menus belongs to the edition, the same one the constructor leaves
    // visible on the menu bar.
    connect(m_cmdMenu[3], &QPushButton::clicked, this, [this] {
        menu(m_g.bEdizioneUsura ? QStringLiteral("mnuUsura") : QStringLiteral("mnuEsperto"))->popup(QCursor::pos());
    });
    connect(m_cmdMenu[4], &QPushButton::clicked, this, [] { AvviaCalcolatrice(); });
    connect(m_cmdMenu[5], &QPushButton::clicked, this, [] { MostraConvertitore(QStringLiteral("Modeless")); });
    // "Salvataggio pratiche" acts on the press of any mouse button, never on a click.
    m_cmdMenu[6]->installEventFilter(this);
    connect(m_cmdMenu[7], &QPushButton::clicked, this, [this] { AggiornamentoGlobale(); });
    // Without tracking, Qt reports mouse moves only while a button is held down, and the balloon
    // in eventFilter would never be armed by the pointer just passing over.
    m_cmdMenu[3]->setMouseTracking(true);
    m_cmdMenu[3]->installEventFilter(this);
    m_barra->addWidget(contenitore);
}

// The user's name gets a fixed width, and the key list, added with stretch 1, takes the rest of
// the bar.
void MDIMain::creaStato()
{
    QStatusBar *sb = statusBar();
    QFont f = sb->font();
    f.setPointSize(8);
    sb->setFont(f);
    m_pnlUtente = new QLabel(sb);
    m_pnlUtente->setObjectName(QStringLiteral("Utente"));
    m_pnlUtente->setFrameShape(QFrame::Panel);
    m_pnlUtente->setFrameShadow(QFrame::Sunken);
    m_pnlUtente->setText(LeggiUtente(m_g).Nome);
    // 2880 twips on an 800-pixel desktop, proportionally more on a wider one; fixed at load.
    const float larghezza = m_g.sngLarghezzaSchermo > 0 ? m_g.sngLarghezzaSchermo : float(finestre::DimensioniDesktop().width());
    // The 15 converts twips to pixels. On 800 pixels the panel is 2880 / 15 = 192 wide; on 1920 it
    // is 460.8, cut to 460. When m_g holds no width, the size of the desktop is used.
    m_pnlUtente->setFixedWidth(int(2880.0 * larghezza / 800.0 / 15.0));
    // The panel does not grow with its text, so a long name can be cut; the tooltip gives it
    // whole.
    m_pnlUtente->setToolTip(m_pnlUtente->text());
    m_pnlTasti = new QLabel(TestoTasti(), sb);
    m_pnlTasti->setObjectName(QStringLiteral("Tasti"));
    m_pnlTasti->setFrameShape(QFrame::Panel);
    m_pnlTasti->setFrameShadow(QFrame::Sunken);
    sb->addWidget(m_pnlUtente);
    sb->addWidget(m_pnlTasti, 1);
}

void MDIMain::allineaBarra()
{
    // removeToolBar takes the bar out of the layout and hides it without deleting it. That is why
    // show is needed once it has been added on the chosen side.
    removeToolBar(m_barra);
    addToolBar(preferenza(m_g, QStringLiteral("AllineaPulsantiInAlto")) ? Qt::TopToolBarArea : Qt::BottomToolBarArea, m_barra);
    m_barra->show();
}

// Shows the login form and returns its outcome, also left in the member bLoginOK. The caption does
// double duty: only the exact text "Richiesta password" sets bSenzaModifica, so rewording it in a
// caller would change how the form behaves too.
bool MDIMain::login(const QString &strCaption)
{
    frmLogin f(m_g, *m_protezione, this);
    f.strCaption = strCaption;
    f.bSenzaModifica = strCaption == QStringLiteral("Richiesta password");
    // Reset before the form opens, so a success from an earlier login is not still readable while
    // this one is pending.
    bLoginOK = false;
    finestre::Esegui(f);
    bLoginOK = f.bLoginOK;
    return bLoginOK;
}

// The decision is left to m_protezione. The form is passed to it as a function, so it appears only
// if m_protezione finds that it has to ask.
bool MDIMain::ConsentiAccesso()
{
    return m_protezione->ConsentiAccesso([this] { return login(QString()); });
}

// The list of cases may be an MDI child, recognised by its own name or by that of the widget
// inside it, or a separate top-level window; both places are searched. Each loop works on the list
// Qt returned at its start, so closing a window does not disturb it.
void MDIMain::chiudiArchivioPratiche()
{
    const QString nome = QStringLiteral("RisultatoRicerca");
    for (QMdiSubWindow *s : m_mdi->subWindowList())
        if (s->objectName() == nome || (s->widget() && s->widget()->objectName() == nome))
            s->close();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == nome && w->isVisible())
            w->close();
}

// The mode goes into m_g before the command starts, so code that reads it there and code that
// takes the argument agree.
void MDIMain::CreaNuovaPratica(bool bUsura)
{
    chiudiArchivioPratiche();
    // No gate: a new case shows nothing stored (the header refuses a number already in use).
    m_g.bCalcoloTassoUsura = bUsura;
    esegui(QStringLiteral("CreaNuovaPratica"), bUsura);
}

// The list is closed before the password is asked, so it stays closed after a refusal. The mode
// changes only once access is granted: a refused attempt leaves the current one in force.
void MDIMain::ApriPraticaPerNumero(bool bUsura)
{
    chiudiArchivioPratiche();
    if (!ConsentiAccesso())
        return;
    m_g.bCalcoloTassoUsura = bUsura;
    esegui(QStringLiteral("ApriPraticaPerNumero"), bUsura);
}

// Unlike the two methods above, it does not close a list already open. As there, the mode is
// touched only after every check has passed.
void MDIMain::ApriArchivioPratiche(bool bUsura)
{
    // The usury-threshold view and the list do not go together: nothing happens, not even the gate.
    if (FormCaricata(QStringLiteral("VisTassoUsura")))
        return;
    if (!ConsentiAccesso())
        return;
    m_g.bCalcoloTassoUsura = bUsura;
    esegui(QStringLiteral("ApriArchivioPratiche"), bUsura);
}

void MDIMain::ProteggiAccesso()
{
    QAction *a = voce(QStringLiteral("itmProteggiAccesso"));
    // The check mark was flipped by the click; the command decides it.
    const bool prima = !a->isChecked();
    // CommutaProtezione receives the state before the click and calls back for the login or for
    // the password question if it needs them. What it returns is the mark to show. Example: the
    // mark is off and the click turns it on, so prima is false; if the operation throws, the mark
    // goes back to off.
    try {
        const bool segno = m_protezione->CommutaProtezione(
            prima, [this](const QString &c) { return login(c); },
            [this] {
                msgChiediPassword d(m_g, *m_protezione, this);
                intAzione = 1;
                finestre::Esegui(d);
                intAzione = d.intAzione;
                return intAzione;
            });
        a->setChecked(segno);
    } catch (const std::exception &e) {
        a->setChecked(prima);
        MsgErrore(QString::fromUtf8(e.what()));
    }
}

// Two conditions come first, each with its own message: the edition must allow online updates and
// the addresses must be set. Avvia then only starts the check; the result arrives later, in
// MostraAvvisoAggiornamento or in the retry question set up by the constructor.
void MDIMain::AggiornamentoGlobale()
{
    if (!m_g.bAggiornamentoOnLine) {
        MsgInformazione(QStringLiteral("Questa versione non consente l'aggiornamento on line"));
        return;
    }
    if (!aggiornamento::LeggiIndirizzi(m_g).Configurato()) {
        MsgInformazione(QString::fromUtf8(aggiornamento::kTestoServizioNonConfigurato));
        return;
    }
    m_verifica->Avvia();
}

// Compares the dates read from the server with those of the installation and lets the user decide.
// Nothing is downloaded here: the answer "Aggiorna" opens the update page for this edition, and
// any other answer ends the matter.
void MDIMain::MostraAvvisoAggiornamento(const aggiornamento::DateServite &date)
{
    const aggiornamento::Esito e = aggiornamento::ConfrontaDate(m_g, date);
    msgAggiornamento d(m_g, this);
    d.bIndiciDaAggiornare = e.bIndiciDaAggiornare;
    d.bEseguibileDaAggiornare = e.bEseguibileDaAggiornare;
    d.strEventoChiamante = m_verifica->strEventoChiamante();
    // While the dialog is open the member reads as a refusal; the real answer replaces it
    // afterwards.
    strAzione = QStringLiteral("Annulla");
    finestre::Esegui(d);
    strAzione = d.strAzione;
    if (strAzione == QStringLiteral("Aggiorna"))
        finestre::ApriIndirizzo(aggiornamento::LeggiIndirizzi(m_g).PaginaAggiornamento(m_g.strEdizione));
}

void MDIMain::ModificaDatiUtente()
{
    DatiUtente d(m_g, this);
    d.strAzione = QStringLiteral("Modifica");
    const auto s = m_g.Impostazioni();
    // Name and company are kept encoded in the settings and must be decoded before they are put in
    // the form's fields.
    d.strUserName = num::DecodificaTesto(s->value(QStringLiteral("Utente/Nome")).toString());
    d.strUserCompany = num::DecodificaTesto(s->value(QStringLiteral("Utente/Società")).toString());
    finestre::Esegui(d);
    // Taken from the stored data and not from the dialog, so a cancelled change leaves the old
    // name. The tooltip has to follow, as it holds its own copy of the text.
    m_pnlUtente->setText(LeggiUtente(m_g).Nome);
    m_pnlUtente->setToolTip(m_pnlUtente->text());
}

// Saved positions live in a file of their own, and deleting it makes them forgotten. If the file
// is not there nothing is done, and the About window keeps its size too.
void MDIMain::RipristinaPosizioneFinestre()
{
    const QString ini = PercorsoFileFinestre(m_g.strCartellaProgramma);
    if (!QFileInfo::exists(ini))
        return;
    QFile::remove(ini);
    if (m_about)
        m_about->RipristinaDimensioni();
}

// The file name depends on the edition: the usury one looks for Manuale_Velsor_Vadez.pdf in the
// guide folder. A missing file and a file that cannot be opened get different messages, since in
// the second case the user can still open it by hand.
void MDIMain::apriPdf()
{
    const QString p = m_g.CartellaGuida() + QStringLiteral("/Manuale_Velsor_") +
                      (m_g.bEdizioneUsura ? QStringLiteral("Vadez") : QStringLiteral("Interessi")) + QStringLiteral(".pdf");
    if (!QFileInfo::exists(p)) {
        MsgAttenzione(QStringLiteral("Non trovo il file \"") + m_g.LuogoRisorsa(p) + u'"');
        return;
    }
    // Where nothing here shows a PDF, the user is told where the manual is, to open it elsewhere.
    if (!desktop::current().canOpen(QStringLiteral("pdf")) || !finestre::ApriFileLocale(p))
        MsgAttenzione(QStringLiteral("Il manuale si trova in \"%1\", ma non è stato possibile aprirlo con il programma "
                                     "predefinito per i file PDF.")
                          .arg(QDir::toNativeSeparators(p)));
}

// Brings the window into line with the archive: bar position, check marks and the copies kept in
// m_g. It only reads; setChecked does not set off commuta.
void MDIMain::ApplicaPreferenze()
{
    allineaBarra();
    // The same pairs of entry and field are passed to commuta in creaMenu. A new option of this
    // kind has to be added in both places, and in the constructor for its initial mark.
    static const std::pair<const char *, const char *> segni[] = {
        {"itmPrefPulsantiAiuto", "MostraPulsantiAiuto"},
        {"itmPrefAggiornamentoOnLine", "AvvisoAggiornamentoOnLine"},
        {"itmPrefInfoInsDatiGiuridiciUsura", "InfoInsDatiGiuridiciUsura"},
        {"itmPrefInfoInsPagamentiUsura", "InfoInsPagamentiUsura"},
    };
    for (const auto &[nomeVoce, campo] : segni)
        voce(QString::fromLatin1(nomeVoce))->setChecked(preferenza(m_g, QString::fromLatin1(campo)));
    // A null symbol becomes an empty string.
    const QVariant euro = LeggiPreferenza(m_g.dbArchivio, QStringLiteral("SimboloEuro"), QStringLiteral("€"));
    m_g.strSimboloEuro = euro.isNull() ? QString() : euro.toString();
    m_g.bMemorizzaFinestre = preferenza(m_g, QStringLiteral("MemorizzaFinestre"));
}

// The two usury marks are refreshed at each activation, because they come before the test; the
// rest is done once.
void MDIMain::PrimaAttivazione()
{
    voce(QStringLiteral("itmPrefInfoInsDatiGiuridiciUsura"))
        ->setChecked(preferenza(m_g, QStringLiteral("InfoInsDatiGiuridiciUsura")));
    voce(QStringLiteral("itmPrefInfoInsPagamentiUsura"))->setChecked(preferenza(m_g, QStringLiteral("InfoInsPagamentiUsura")));
    // While the import window is open the first activation is left for the one after it.
    if (!m_bPrimaAttivazione || m_g.bImportaDatiAperto)
        return;
    if (About::bMostraNovita) {
        // Lowered before the topic is shown: opening another window changes the activation and can
        // bring control back here, and the topic would then be shown again.
        About::bMostraNovita = false;
        MostraArgomentoManuale(this, QStringLiteral("main"), 2223);
    }
    // Reached only if nothing above has thrown, so a failed attempt leaves the first activation
    // still to be done and the retry in Attivazione repeats it.
    m_bPrimaAttivazione = false;
}

// Repeats PrimaAttivazione for as long as the archive is busy or locked and the user presses the
// first button. Other errors are shown once and end the loop. Nothing derived from std::exception
// gets out, as the caller is an event handler.
void MDIMain::Attivazione()
{
    for (;;) {
        try {
            PrimaAttivazione();
            return;
        } catch (const db::Error &ex) {
            if (ex.code() != db::kCodeBusy && ex.code() != db::kCodeLocked) {
                MsgInformazione(ex.message());
                return;
            }
            // Another station is writing: a moment later the archive is free again.
            if (MsgPersonalizzato(avvio::TestoArchivioInUso(), m_g.strTitoloVersione, kIconaAttenzione, true, 0, true,
                                  {QStringLiteral("&Riprova"), QStringLiteral("&Annulla")}) != 0)
                return;
        } catch (const std::exception &ex) {
            MsgInformazione(QString::fromUtf8(ex.what()));
            return;
        }
    }
}

void MDIMain::changeEvent(QEvent *e)
{
    // Qt sends this event both when the window becomes active and when it stops being so;
    // isActiveWindow keeps only the first case.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        Attivazione();
    QMainWindow::changeEvent(e);
}

void MDIMain::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    // A resize can arrive when the archive is not open, for instance after closeEvent has closed
    // it, and then there is nothing to check.
    if (!m_g.dbArchivio.isOpen())
        return;
    try {
        // It is given the size of the desktop, not of the window: the resize serves only as the
        // occasion to look whether the screen has changed.
        avvio::CambioRisoluzione(m_g, finestre::DimensioniDesktop());
    } catch (const std::exception &ex) {
        MsgErrore(QString::fromUtf8(ex.what()));
    }
}

void MDIMain::aggiornaSfondo()
{
    // The scaling below always starts from the picture as loaded, so repeated resizes do not add
    // up losses. An area with no width or height cannot hold a scaled picture and gets the plain
    // colour until the next resize.
    const QSize area = m_mdi->viewport()->size();
    if (m_sfondo.isNull() || area.isEmpty()) {
        m_mdi->setBackground(QBrush(finestre::ColoreSfondo(m_g.bEdizioneUsura)));
        return;
    }
    // Scaled to cover the whole area, the overflow cut evenly on both sides.
    const QPixmap scalata = m_sfondo.scaled(area, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    // Example: a 1600 x 1200 picture on a 1920 x 1000 area is scaled by 1.2 to 1920 x 1440, then
    // cut from x 0 and y 220, leaving out 220 rows above and 220 below.
    m_mdi->setBackground(QBrush(scalata.copy((scalata.width() - area.width()) / 2,
                                             (scalata.height() - area.height()) / 2, area.width(), area.height())));
}

// Installed on the whole application, so it sees the events of each object in this thread and its
// tests must stay cheap. The viewport and buttons 3 and 6 also have it installed directly: an
// event let through the first time comes back a second time, so each branch has to bear being run
// twice. Returning true stops the event there.
bool MDIMain::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_mdi->viewport() && e->type() == QEvent::Resize)
        aggiornaSfondo();
    // The press is swallowed, so the button never goes down and never emits clicked; the menu is
    // the whole reaction.
    if (o == m_cmdMenu[6] && e->type() == QEvent::MouseButtonPress) {
        menu(QStringLiteral("mnuSalvataggioPratiche"))->popup(QCursor::pos());
        return true;
    }
    // The release that belongs to a swallowed press is swallowed too, and keys cannot work the
    // button either.
    if (o == m_cmdMenu[6] && (e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::KeyPress))
        return true;
    if (o == m_cmdMenu[3] && e->type() == QEvent::MouseMove) {
        // Arms the balloon on the first move and again only after the previous one is over.
        // Without the test, each small movement of the pointer would call ShowToolTip again on a
        // hint still alive.
        if (!(m_bBalloonMostrato && m_toolTip->Alive())) {
            m_bBalloonMostrato = true;
            m_toolTip->Font.setFamily(QStringLiteral("Verdana"));
            // About 23 seconds: 1500 ticks of the balloon's timer.
            m_toolTip->setKillTime(23400);
            const bool u = m_g.bEdizioneUsura;
            const QString testo =
                u ? righe({"Questa sezione permette di ricavare il tasso di interesse",
                           "(di \"usura\") quando questo non è espressamente indicato", "(dato \"ignoto\").",
                           "Basta conoscere solo il capitale erogato (anche in date",
                           "diverse) ed i pagamenti eseguiti (o anche soltanto quelli", "\"promessi\")."})
                  : righe({"Conteggi più complessi con TASSI SPECIALI variabili",
                           "(mora per crediti commerciali, T.U.R., Euribor,",
                           "prime rate, tassi tributari...), RIVALUTAZIONE MONETARIA",
                           "con vari indici ISTAT (costo vita, costo fabbricati,",
                           "produzione industriale) e con PAGAMENTI INTERMEDI",
                           "(con imputazione dei pagamenti) o maturazione di nuovi",
                           "capitali (es. più cambiali periodiche e ripetitive)"});
            m_toolTip->ShowToolTip(m_cmdMenu[3],
                                   u ? QStringLiteral("Calcolo del tasso (di usura)") : QStringLiteral("Calcolo completo"),
                                   testo, 2, 100);
        }
        // The move goes on to the button, which still needs it for its own drawing.
        return false;
    }
    if (e->type() == QEvent::KeyRelease) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Qt also delivers the key to the native window object, which is not a QWidget. There the
        // cast gives null and the event passes on, so a key is not handled twice.
        QWidget *w = qobject_cast<QWidget *>(o);
        // Child windows pass their own keys on; only the main window's own widgets come here.
        bool figlia = false;
        // Walks up from the widget through its parents; a QMdiSubWindow on the way means the key
        // belongs to a child window.
        for (QWidget *a = w; a && !figlia; a = a->parentWidget())
            figlia = qobject_cast<QMdiSubWindow *>(a) != nullptr;
        // window() == this leaves out dialogs and other separate windows, which the walk above
        // does not recognise. Repeats are skipped because a key held down produces a series of
        // releases, and the function must run once.
        if (w && !figlia && w->window() == this && !k->isAutoRepeat() &&
            (k->key() == Qt::Key_F8 || k->key() == Qt::Key_F9 || k->key() == Qt::Key_F10)) {
            int codice = k->key();
            GestisciTastiFunzione(codice, k->modifiers(), this);
            return true;
        }
    }
    return QMainWindow::eventFilter(o, e);
}

// Asks for confirmation in one of two ways, depending on a preference: the exit screen or a plain
// question. A refusal ignores the event and leaves window, children and archive as they were.
void MDIMain::closeEvent(QCloseEvent *e)
{
    bool prosegui = true;
    if (preferenza(m_g, QStringLiteral("MostraCopyRight"))) {
        Chiusura c(m_g, this);
        // Closed by its title-bar box, the exit screen answers "Annulla".
        strAzione = QStringLiteral("Annulla");
        finestre::Esegui(c);
        strAzione = c.strAzione;
        prosegui = strAzione != QStringLiteral("Annulla");
    } else {
        // 0 is the position of "&Sì"; a different answer keeps the program open.
        prosegui = MsgPersonalizzato(QStringLiteral("Fine della sessione di lavoro"), m_g.strTitoloVersione, kIconaDomanda,
                                     false, 0, false, {QStringLiteral("&Sì"), QStringLiteral("&No")}) == 0;
    }
    if (!prosegui) {
        e->ignore();
        return;
    }
    // The children are closed while the archive is still open, since closing one may need to read
    // or write it.
    m_mdi->closeAllSubWindows();
    // Closing may only hide a child, or the child may refuse. What is still listed is deleted now,
    // so that no child window outlives the connection.
    for (QMdiSubWindow *w : m_mdi->subWindowList())
        delete w;
    m_g.dbArchivio.close();
    e->accept();
    // Emitted last: whoever listens finds the archive already closed and the event accepted.
    Q_EMIT chiuso();
}
