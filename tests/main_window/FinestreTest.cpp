/*
 * Drives the main window and its dialogs without a person at the screen, checking captions, stored
 * preferences, password gating, and start-up and closing behaviour. The fixture builds an edition,
 * runs the start sequence on its archive and then installs a fake desktop, which hands the dialogs
 * that open to a callback. That callback records object names and message texts, then runs the
 * test's own answer, which typically presses a button by name. Tests share state through the
 * globals in the fixture, the archive and settings behind them, and the static command registry of
 * the main window. Values a window reads while it is built must therefore be written before the
 * window is constructed.
 */
#include "ProvaMainWindow.h"
#include "foundation_ui/FakeDesktop.h"

#include "foundation/PosizioneFinestre.h"
#include "foundation/Preferenze.h"
#include "foundation/db/Database.h"
#include "foundation/numeric/CodificaTesto.h"
#include "foundation/ui/TastiFunzione.h"
#include "main_window/AggiornamentoOnLine.h"
#include "main_window/Avvio.h"
#include "main_window/ui/About.h"
#include "main_window/ui/Chiusura.h"
#include "main_window/ui/ComuneFinestre.h"
#include "main_window/ui/DatiUtente.h"
#include "main_window/ui/ExToolTip.h"
#include "main_window/ui/MDIMain.h"
#include "main_window/ui/Preferenze.h"
#include "main_window/ui/frmLogin.h"
#include "main_window/ui/msgAggiornamento.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QCheckBox>
#include <QRadioButton>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// Presses a dialog's button through its object name, so tests do not depend on captions or
// positions. It has to return void because ASSERT_TRUE leaves the function with a plain return.
// With an unknown name the failure is recorded and the click is skipped, but the calling test goes
// on.
void premi(QDialog &d, const char *nome)
{
    // findChild searches the whole child tree and returns null when no push button has this name.
    auto *b = d.findChild<QPushButton *>(QString::fromLatin1(nome));
    ASSERT_TRUE(b) << nome;
    b->click();
}

// Common ground of the tests: globals, archive, fake desktop and the record of what was shown.
// Members are destroyed in reverse order, so the scopes declared after the objects they are built
// on end before those objects do.
struct Finestre : ::testing::Test
{
    StatoDiProva p;
    // Held by pointer so that prepara can end one scope and begin another within the same test.
    std::unique_ptr<AmbitoGlobali> ambito;
    FakeDesktop desktop;
    // Declared after the desktop it is constructed with, so it is gone before that desktop is
    // destroyed.
    std::unique_ptr<desktop::ScopedDesktop> scoped;
    QStringList dialoghi; // object names, in order
    QStringList messaggi; // texts of the message boxes
    // The test's reply to a dialog, run after the dialog has been recorded. While it is empty,
    // dialogs are recorded and no button is pressed, which the tests use as the case of a window
    // closed without an answer.
    std::function<void(QDialog &)> risposta;

    // Starts from the interest edition; tests of the usury edition call prepara(true) again before
    // they build their window.
    void SetUp() override { prepara(false); }

    // Builds a fresh start of the chosen edition and may be called repeatedly in one test. It does
    // not empty dialoghi and messaggi or reset risposta, so a test that loops over editions clears
    // what it counts.
    void prepara(bool usura)
    {
        // The old scope and the open archive go first, because the next lines change the edition
        // and run the start sequence again on the same globals.
        ambito.reset();
        p.g.dbArchivio.close();
        ImpostaEdizione(p.g, usura, QStringLiteral("1.2.2"));
        ambito = std::make_unique<AmbitoGlobali>(p.g);
        avvio::OpzioniSequenza o;
        o.oggi = QDate::currentDate();
        // A fixed desktop size keeps results that depend on it, such as the scaled status-bar
        // width, independent of the real screen.
        o.desktop = QSize(1024, 768);
        avvio::EseguiSequenzaAvvio(p.g, o);
        // Name and texts are noted before the reply runs, so the record is complete even if the
        // reply closes the dialog or changes it.
        desktop.answer = [this](QDialog &d) {
            dialoghi << d.objectName();
            // Message texts come from two kinds of dialog: standard message boxes, and the
            // program's own dialogs that carry a label named lblMessaggio. A dialog with neither
            // adds its name to dialoghi and nothing to messaggi.
            if (auto *m = qobject_cast<QMessageBox *>(&d))
                messaggi << m->text();
            if (auto *l = d.findChild<QLabel *>(QStringLiteral("lblMessaggio")))
                messaggi << l->text();
            // Calling an empty std::function would throw, hence the test.
            if (risposta)
                risposta(d);
        };
        // The previous scope goes first, or its destructor would put the real desktop back.
        scoped.reset();
        // Assigning the new object straight over the old one would construct the new scope before
        // destroying the old, which is the wrong order here.
        scoped = std::make_unique<desktop::ScopedDesktop>(desktop);
    }
    // Takes the fake desktop away while the globals are still in scope, the reverse of the order
    // in prepara.
    void TearDown() override
    {
        scoped.reset();
        ambito.reset();
    }
};

// Checks the menu tree against a table of object names, captions and shortcuts, then what is
// visible in the interest edition, the tool strip captions and the initial state of the toggles.
TEST_F(Finestre, MainWindowHasEveryMenuItemWithItsCaptionAndShortcut)
{
    MDIMain w(p.g);
    w.show();
    // An empty key sequence in the table is a check too: the item must have no shortcut. Captions
    // are compared including their ampersands, which mark the mnemonic letters.
    struct Voce { const char *nome; const char *testo; QKeySequence tasto; };
    const Voce voci[] = {
        {"itmSalvataggio", "&Salva l'archivio delle pratiche con nome...", QKeySequence("Ctrl+B")},
        {"itmRipNuovo", "Ripristina da salvataggi dopo luglio 2008", {}},
        {"itmRipVecchio", "Ripristina da vecchi salvataggi ante luglio 2008", {}},
        {"itmRipristinoUsura", "&Ripristina l'archivio delle pratiche...", {}},
        {"itmElimina", "&Elimina pratiche esaurite...", QKeySequence("Ctrl+E")},
        {"itmProteggiAccesso", "&Proteggi l'accesso ai dati sensibili...", QKeySequence("Ctrl+P")},
        {"itmUscita", "&Uscita", {}},
        {"itmInteressi", "Calcolo interessi legali e/o &rivalutazione", QKeySequence("Ctrl+L")},
        {"itmDevalutazione", "Calcolo &devalutazione", QKeySequence("Ctrl+Z")},
        {"itmAmmortamento", "&Ammortamento di un debito a rata fissa", QKeySequence("Ctrl+A")},
        {"itmNuovaPratica", "&Nuova pratica...", QKeySequence("Ctrl+N")},
        {"itmModificaPratica", "&Modificare pratica (con numero)...", QKeySequence("Ctrl+M")},
        {"itmSelezionaPratica", "&Selezionare da archivio pratiche...", QKeySequence("Ctrl+S")},
        {"itmNuovaPratica_Usura", "Nuova pratica...", {}},
        {"itmModificaPratica_Usura", "Modificare pratica (con numero)...", {}},
        {"itmSelezionaPratica_Usura", "Selezionare da archivio pratiche...", {}},
        {"itmTassoLegale", "Tasso di interesse l&egale (art. 1284 c.c.)", {}},
        {"itmTassoMora231", "Tasso legale di mo&ra (D. Lgs. n. 231/2002)", {}},
        {"itmTassoRiferimento", "Tasso &ufficiale di riferimento - ex TUS - (B.Italia-B.C.Europea)", {}},
        {"itmRendimento_BOT", "Tasso di rendimento dei BOT", {}},
        {"itmRendistato", "Tasso di rendimento dei titoli di Stato", {}},
        {"itmTassoPrimeRate", "Tasso &Prime-Rate interbancario (A.B.I.)", {}},
        {"itmTassoDifferimento", "Tasso di &differimento e more previdenziali (INPS)", {}},
        {"itmTassoMora", "Tasso di mora appalto &opere pubbliche (D.P.R. 1063/62)", {}},
        {"itmTassoFondiario", "Tasso di mora del Credito Fondiario", {}},
        {"itmTassoRimborsi", "Tasso per i rimborsi degli Uffici ai contribuenti (D.P.R. 602/1973)", {}},
        {"itmTassoRitardo", "Tasso Ritardo a ruolo (art. 20 D.P.R. 602/73)", {}},
        {"itmTassoDilazioni", "Tasso Dilazioni (art. 21 D.P.R. 602/73)", {}},
        {"itmTassoMoraPagamento", "Tasso di mora nei pagamenti (art. 30 D.P.R. 602/73)", {}},
        {"itmTassoEuribor", "Aggiornamento manuale tasso &Euribor", {}},
        {"itmCostoVita", "&Costo della vita (famiglie operai ed impiegati: FOI)", {}},
        {"itmScalaMobile", "&Scala mobile (indici \"sindacali\")", {}},
        {"itmPrezziConsumo", "&Prezzi al consumo (Collettività nazionale : NIC)", {}},
        {"itmPrezziProduzione", "Prezzi alla produzione di prodotti industriali", {}},
        {"itmCostoCostruzioni", "Costo delle costruzioni residenziali", {}},
        {"itmCostoVitaBolzano", "Costo della vita (famiglie operai ed impiegati: FOI) Provincia di Bolzano", {}},
        {"itmPrezziConsumoBolzano", "Prezzi al consumo Provincia di Bolzano", {}},
        {"itmAggiornamentoUsura", "Aggiornamento manuale Tassi di &usura", {}},
        {"itmVisualizzazioneTassi", "Visualizzazione t&assi legali e speciali", {}},
        {"itmVisualizzazioneEuribor", "Visualizzazione tasso &Euribor", {}},
        {"itmVisualizzazioneISTAT", "Visualizzazione indici IS&TAT", {}},
        {"itmVisualizzazioneUsura", "Visualizzazione Tassi di &usura", {}},
        {"itmPrefSimboloEuro", "Simbolo dell'&Euro", {}},
        {"itmPrefFinestre", "&Finestre", {}},
        {"itmPrefStampe", "&Stampe", {}},
        {"itmPrefPulsantiAiuto", "&Pulsanti di aiuto", QKeySequence("Ctrl+H")},
        {"itmPrefAggiornamentoOnLine", "Avviso di disponibilità degli aggiornamenti on line", {}},
        {"itmPrefInfoInsDatiGiuridiciUsura", "Informazioni inserimento dati giuridici (calcolo usura)", {}},
        {"itmPrefInfoInsPagamentiUsura", "Informazioni inserimento pagamenti e/o nuovi capitali (calcolo usura)", {}},
        {"itmDottrina", "&Dottrina", QKeySequence("F2")},
        {"itmGiurisprudenza", "&Giurisprudenza", QKeySequence("F3")},
        {"itmManualeSintesi", "&Manuale di utilizzo (sintesi - file .PDF)", {}},
        {"itmConversione", "Conversione &valuta", QKeySequence("F5")},
        {"itmCalcolatrice", "&Calcolatrice", QKeySequence("F4")},
        {"itmBloccoNote", "&Blocco note", QKeySequence("F6")},
        {"itmFinestre", "&Ripristina posizione finestre", {}},
        {"itmModDatiUtente", "&Modifica i dati dell'utente", {}},
        {"itmInternetPaginaRivalutazione", "Pagina Web Velsor-Interessi e &Rivalutazione", {}},
        {"itmInternetPaginaDanno", "Pagina Web Velsor-&Danno alla persona", {}},
        {"itmInternetPaginaTassi", "Pagine Web Velsor-&Tassi ed Indici ISTAT", {}},
        {"itmInternetAggGlobale", "Aggiornamento glo&bale dal Web (programma, indici e tassi)", {}},
        {"itmInternetNovita", "Controllare le ultime novità on line", {}},
        {"itmInternetSAT", "Scrivere all'assisten&za tecnica (e-mail)", {}},
        {"itmManualeOperativo", "&Manuale operativo", QKeySequence("F1")},
        {"itmElencoAgenzie", "&Elenco delle Agenzie Brenval", {}},
        {"itmInfo", "In&formazioni su...", {}},
        {"itmSalvataggio2", "&Salva l'archivio delle pratiche con nome...", {}},
        {"itmRipNuovo2", "Ripristina da salvataggi dopo luglio 2008", {}},
        {"itmRipVecchio2", "Ripristina da vecchi salvataggi ante luglio 2008", {}},
        {"itmRipristinoUsura2", "&Ripristina l'archivio delle pratiche...", {}},
        {"itmCalcoloRapido_Rivalutazione", "Rivalutazione rapida", {}},
        {"itmCalcoloRapido_Devalutazione", "Devalutazione rapida", {}},
    };
    for (const Voce &v : voci) {
        // Items are looked up by object name; the assertion stops the test before a null action
        // could be used, and names the missing entry.
        QAction *a = w.voce(QString::fromLatin1(v.nome));
        ASSERT_TRUE(a) << v.nome;
        // The table's narrow strings are read as UTF-8, which matters for captions with accented
        // letters such as "Collettività".
        EXPECT_EQ(a->text(), QString::fromUtf8(v.testo)) << v.nome;
        EXPECT_EQ(a->shortcut(), v.tasto) << v.nome;
    }
    EXPECT_TRUE(w.voce("itmInternetSitoBrenval")->text().startsWith("Sito Web "));
    // This item is in the table above, so it exists with its caption, yet it must stay hidden.
    EXPECT_FALSE(w.voce("itmPrezziConsumoBolzano")->isVisible());

    // Collects the captions of the visible menus in bar order, so a single comparison covers
    // presence, order and the absence of extra menus.
    QStringList barra;
    for (QAction *a : w.menuBar()->actions())
        if (a->isVisible())
            barra << a->text();
    EXPECT_EQ(barra, (QStringList{"&File", "Calcolo &rapido", "Calcolo co&mpleto", "&Aggiornamento Indici e Tassi",
                                  "Visuali&zzazione Indici e Tassi", "&Preferenze", "&Documentazione", "&Utilità",
                                  "&Internet", "&Guida"}));
    // Interest edition: the restore submenus, not the single entries.
    EXPECT_TRUE(w.menu("itmRipristino")->menuAction()->isVisible());
    EXPECT_FALSE(w.voce("itmRipristinoUsura")->isVisible());
    EXPECT_TRUE(w.menu("itmRipristino2")->menuAction()->isVisible());
    EXPECT_FALSE(w.voce("itmRipristinoUsura2")->isVisible());

    const char *pulsanti[] = {"Guida - Manuale Operativo (F1)", "Ammortamento mutuo", "Calcolo rapido",
                              "Calcolo completo", "Calcolatrice (F4)", "Conversione valuta (F5)",
                              "Salvataggio pratiche", "Aggiornamento via Internet"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(w.pulsante(i)->text(), QString::fromUtf8(pulsanti[i])) << i;

    // New archive: the four toggles ticked, protection off.
    for (const char *n : {"itmPrefPulsantiAiuto", "itmPrefAggiornamentoOnLine", "itmPrefInfoInsDatiGiuridiciUsura",
                          "itmPrefInfoInsPagamentiUsura"})
        EXPECT_TRUE(w.voce(n)->isChecked()) << n;
    EXPECT_TRUE(w.voce("itmProteggiAccesso")->isVisible());
    EXPECT_FALSE(w.voce("itmProteggiAccesso")->isChecked());
    EXPECT_EQ(w.toolBarArea(w.barraPulsanti()), Qt::TopToolBarArea);
    EXPECT_EQ(p.g.arrNormativaTassi.size(), 15);
}

// The mirror image of the visibility checks for the interest edition: the usury case menu replaces
// the expert one, and the single restore entry replaces the submenu.
TEST_F(Finestre, UsuryEditionShowsItsCaseMenuAndButton)
{
    // Repeats the preparation done by SetUp, and must come before the window is built because the
    // edition decides which entries it shows.
    prepara(true);
    MDIMain w(p.g);
    EXPECT_EQ(w.pulsante(3)->text(), "Calcolo del tasso (di usura)");
    EXPECT_TRUE(w.menu("mnuUsura")->menuAction()->isVisible());
    EXPECT_FALSE(w.menu("mnuEsperto")->menuAction()->isVisible());
    EXPECT_TRUE(w.voce("itmRipristinoUsura")->isVisible());
    EXPECT_FALSE(w.menu("itmRipristino")->menuAction()->isVisible());
    // The version in the title is the one prepara passes to ImpostaEdizione.
    EXPECT_EQ(w.windowTitle(), "Velsor Vadez v1.2.2");
}

TEST_F(Finestre, StatusBarShowsTheUserAndTheKeys)
{
    // The name is stored in encoded form and before the window exists; the panel must then show it
    // decoded.
    p.g.Impostazioni()->setValue("Utente/Nome", num::CodificaTesto("Rossi Mario"));
    MDIMain w(p.g);
    EXPECT_EQ(w.pannelloUtente()->text(), "Rossi Mario");
    EXPECT_EQ(w.pannelloUtente()->toolTip(), "Rossi Mario");
    // 2880 twips scaled from an 800-pixel desktop to 1024.
    EXPECT_EQ(w.pannelloUtente()->width(), int(2880.0 * 1024 / 800 / 15));
    EXPECT_EQ(w.pannelloTasti()->text(), "F2 = Dottrina  |  F3 = Giurisprudenza  |  F6 = Blocco note");
}

// Walks through three ways of answering the exit screen: no button, the cancelling one and the
// confirming one. Only the last may close the window, emit chiuso and close the archive.
TEST_F(Finestre, ClosingGoesThroughTheExitScreen)
{
    MDIMain w(p.g);
    w.show();
    int chiuso = 0;
    QObject::connect(&w, &MDIMain::chiuso, [&] { ++chiuso; });
    // Planting "OK" beforehand shows that close() resets the answer before it opens the exit
    // screen; otherwise the unanswered screen below would count as a confirmation.
    w.strAzione = "OK"; // an earlier answer must not count
    EXPECT_FALSE(w.close()) << "closed by its title-bar box: cancel";
    // value(0) yields an empty string when the list is empty, so a screen that did not open shows
    // up as a failed comparison and not as an access out of range.
    EXPECT_EQ(dialoghi.value(0), "Chiusura");
    // cmdMenu1 declines to leave, so close() must return false and leave "Annulla" in strAzione.
    risposta = [](QDialog &d) { premi(d, "cmdMenu1"); };
    EXPECT_FALSE(w.close());
    EXPECT_EQ(w.strAzione, "Annulla");
    risposta = [](QDialog &d) { premi(d, "cmdMenu0"); };
    EXPECT_TRUE(w.close());
    // One emission in total: the two refused attempts above must not have signalled anything.
    EXPECT_EQ(chiuso, 1);
    EXPECT_FALSE(p.g.dbArchivio.isOpen());
}

// With the MostraCopyRight preference off, closing asks through a message dialog whose buttons are
// cmdPulsante0 for yes and cmdPulsante1 for no.
TEST_F(Finestre, WithoutTheExitScreenAYesNoQuestion)
{
    // Written before the window is built and before the first close, so both attempts below meet
    // the same preference.
    ScriviPreferenza(p.g.dbArchivio, "MostraCopyRight", false);
    MDIMain w(p.g);
    w.show();
    risposta = [](QDialog &d) { premi(d, "cmdPulsante1"); };
    EXPECT_FALSE(w.close());
    EXPECT_EQ(messaggi.value(0), "Fine della sessione di lavoro");
    risposta = [](QDialog &d) { premi(d, "cmdPulsante0"); };
    EXPECT_TRUE(w.close());
}

TEST_F(Finestre, ExitScreenTextsAndBlinkingLine)
{
    // A date far in the past makes the indices count as out of date whatever day the test runs. It
    // has to be stored before the exit screen is built.
    p.g.Impostazioni()->setValue("Aggiornamento/Indici", "01-01-2000");
    Chiusura c(p.g);
    EXPECT_EQ(c.windowTitle(), "Velsor Interessi v1.2.2");
    EXPECT_TRUE(c.rigaIndici()->text().endsWith(" -- AGGIORNARE GLI INDICI --"));
    EXPECT_TRUE(c.rigaIndici()->lampeggia());
}

// Covers three outcomes of an item: no registered command gives a notice, a registered one
// receives its argument, and some items answer with a fixed message of their own.
TEST_F(Finestre, CommandsOfLaterWindowsSayNotYetAvailable)
{
    MDIMain w(p.g);
    // No handler has been registered for this item at this point, so the window must answer with a
    // message.
    w.voce("itmInteressi")->trigger();
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_TRUE(messaggi[0].contains("non è ancora disponibile"));

    QVariant ricevuto;
    // Registered after the window was built, so the item has to look its command up when it is
    // triggered and not when the menu is created.
    MDIMain::RegistraComando("AggTassi", [&](MDIMain &, const QVariant &a) { ricevuto = a; });
    w.voce("itmTassoMora231")->trigger();
    // Several rate items share the AggTassi command and are told apart by the number passed with
    // it; this one passes 7.
    EXPECT_EQ(ricevuto.toInt(), 7);
    w.voce("itmTassoEuribor")->trigger();
    EXPECT_EQ(messaggi.last(), "Tassi aggiornabili solo via Internet");
    // Remembers where the new messages begin, so the check reads the first one this item adds and
    // tolerates others after it.
    const qsizetype prima = messaggi.size();
    w.voce("itmScalaMobile")->trigger();
    ASSERT_GT(messaggi.size(), prima);
    EXPECT_TRUE(messaggi[prima].startsWith("Gi indici sindacali della c.d. scala mobile non sono\rpiù aggiornabili"));
}

// Items whose window or address this version does not have: each says so, none is silent.
TEST_F(Finestre, SmallDialogsAreWideEnoughForTheirWholeTitle)
{
    protezione::ProtezioneAccesso pa(p.g);
    frmLogin f(p.g, pa);
    // The caption is given before Apri, and the dialog must then be at least as wide as that long
    // title needs.
    f.strCaption = "Accesso ai dati sensibili dell'archivio delle pratiche di Velsor Interessi";
    f.Apri();
    // The title is measured with the dialog's font in bold, which generally takes more room than
    // the regular weight, and the dialog must be wider than that measure.
    QFont grassetto = f.font();
    grassetto.setBold(true);
    EXPECT_GT(f.width(), QFontMetrics(grassetto).horizontalAdvance(f.windowTitle()));
}

// For both editions, first with pictures and then without: the background must be a picture fitted
// to the area, or else the edition's plain colour.
TEST_F(Finestre, TheBackgroundCoversTheAreaAndEachEditionKeepsItsColour)
{
    for (const bool usura : {false, true}) {
        prepara(usura);
        // Set after prepara and before the window is built, so the window finds the pictures in
        // this folder.
        p.g.strCartellaRisorse = CartellaRisorsePredefinita(); // the pictures the program ships
        {
            MDIMain w(p.g);
            w.resize(1900, 1000);
            w.show();
            // Lets the pending resize and layout events run, so that the viewport has its final
            // size when it is compared with the picture.
            QApplication::processEvents();
            const QBrush b = w.mdiArea()->background();
            ASSERT_FALSE(b.texture().isNull()) << "a picture for a desktop of any width";
            // Equal sizes mean that the brush, which repeats its texture, shows exactly one copy
            // with no gap and no second tile.
            EXPECT_EQ(b.texture().size(), w.mdiArea()->viewport()->size());
        }
        // Without its pictures the area takes the edition's own colour.
        p.g.strCartellaRisorse = p.tmp.file("senza-immagini");
        // A folder that does not exist stands for missing pictures; the earlier window has already
        // been destroyed at the end of its block.
        MDIMain w(p.g);
        const QBrush b = w.mdiArea()->background();
        // A brush made from a colour has a null texture, which separates the fallback from a
        // picture that failed to fit.
        EXPECT_TRUE(b.texture().isNull());
        EXPECT_EQ(b.color(), usura ? QColor(0x28, 0x60, 0x3C) : QColor(0, 57, 121));
    }
}

// Triggers menu items, tool buttons and function keys that have nothing to open, and requires
// exactly one message from each of them.
TEST_F(Finestre, ItemsKeysAndButtonsWithoutTheirWindowAreNeverSilent)
{
    // Function-key actions are not tied to one window object, so those set earlier are cleared
    // before they could answer in place of the notice.
    AzzeraAzioniTastiFunzione();
    p.g.bAggiornamentoOnLine = true; // a version that may update on line, but with no address set
    MDIMain w(p.g);
    const QString nonDisponibile = "Questa funzione non è ancora disponibile in questa versione del programma";
    const QString nonConfigurato = QString::fromUtf8(aggiornamento::kTestoServizioNonConfigurato);
    struct Caso
    {
        const char *voce;
        QString atteso;
    };
    const Caso casi[] = {
        {"itmConversione", nonDisponibile},
        {"itmElencoAgenzie", nonDisponibile},
        {"itmInternetSitoBrenval", nonConfigurato},
        {"itmInternetPaginaRivalutazione", nonConfigurato},
        {"itmInternetPaginaDanno", nonConfigurato},
        {"itmInternetPaginaTassi", nonConfigurato},
        {"itmInternetAggGlobale", nonConfigurato},
        {"itmInternetNovita", nonConfigurato},
        {"itmInternetSAT", nonConfigurato},
    };
    for (const Caso &c : casi) {
        // Emptied in each round so that comparing the whole list proves one message and no more.
        messaggi.clear();
        w.voce(QString::fromLatin1(c.voce))->trigger();
        EXPECT_EQ(messaggi, QStringList{c.atteso}) << c.voce;
    }
    // Button 5 is the currency conversion, which has no window here, and button 7 the update,
    // which has no address; each must give the same text as its menu item.
    for (int i : {5, 7}) {
        messaggi.clear();
        w.pulsante(i)->click();
        EXPECT_EQ(messaggi, QStringList{i == 5 ? nonDisponibile : nonConfigurato}) << "cmdMenu" << i;
    }
    for (const int tasto : {int(Qt::Key_F8), int(Qt::Key_F9), int(Qt::Key_F10)}) {
        messaggi.clear();
        // The loop variable is const, so the handler is given a modifiable copy.
        int key = tasto;
        GestisciTastiFunzione(key, Qt::NoModifier, &w);
        EXPECT_EQ(messaggi, QStringList{nonDisponibile}) << tasto;
    }
    // No address of a real service is built in.
    const aggiornamento::IndirizziServizio ind = aggiornamento::LeggiIndirizzi(p.g);
    // With no address configured, the whole set must report itself as such, and each address
    // checked below must be empty.
    EXPECT_FALSE(ind.Configurato());
    for (const QString &a : {ind.strHost, ind.strSitoEditore, ind.strPaginaRivalutazione, ind.strPaginaDanno,
                             ind.strPaginaTassi, ind.strSitoDownload, ind.strEmailAssistenza, ind.strEmailProdotto})
        EXPECT_TRUE(a.isEmpty()) << a.toStdString();
    EXPECT_EQ(w.voce("itmInternetSitoBrenval")->text(), "Sito Web &dell'editore");
}

// Follows the password gate through a run: two refusals, a new case let through without a
// password, then one correct answer that opens the way for later commands.
TEST_F(Finestre, AccessGateAsksOnceThenLetsEveryCaseCommandThrough)
{
    // One counter for four commands, because it matters how many got past the gate and not which
    // ones.
    int aperti = 0;
    for (const char *c : {"CreaNuovaPratica", "ApriPraticaPerNumero", "ApriArchivioPratiche", "EliminaPratiche"})
        MDIMain::RegistraComando(QString::fromLatin1(c), [&](MDIMain &, const QVariant &) { ++aperti; });
    {
        // The password and the protection state are stored through a separate object that ends
        // with this block; the window built afterwards has to find both in the settings.
        protezione::ProtezioneAccesso pa(p.g);
        pa.ImpostaPassword("ROSSI");
        pa.ScriviStato(true);
    }
    MDIMain w(p.g);
    EXPECT_TRUE(w.voce("itmProteggiAccesso")->isChecked());
    // Other dialogs, such as the message about a wrong password, are left unanswered on purpose.
    risposta = [](QDialog &d) {
        if (d.objectName() == "frmLogin") {
            d.findChild<QLineEdit *>("txtPrimaPassword")->setText("VERDI");
            premi(d, "cmdMenu0");
        }
    };
    w.ApriPraticaPerNumero(false);
    EXPECT_EQ(aperti, 0);
    EXPECT_TRUE(messaggi.contains("La password non è corretta"));
    w.voce("itmElimina")->trigger();
    EXPECT_EQ(aperti, 0) << "deleting cases is gated too";
    // One login for opening by number and one for deleting: a refusal is not remembered, so the
    // next command asks again.
    EXPECT_EQ(dialoghi.count("frmLogin"), 2);
    // A new case shows nothing stored: it opens without the password, access still not granted.
    w.CreaNuovaPratica(true);
    EXPECT_EQ(aperti, 1);
    // The argument true given to CreaNuovaPratica must reach the globals as the usury calculation
    // flag.
    EXPECT_TRUE(p.g.bCalcoloTassoUsura);
    EXPECT_EQ(dialoghi.count("frmLogin"), 2);
    risposta = [](QDialog &d) {
        if (d.objectName() == "frmLogin") {
            d.findChild<QLineEdit *>("txtPrimaPassword")->setText("ROSSI");
            premi(d, "cmdMenu0");
        }
    };
    // The third login, now with the right password. The menu item on the next line passes without
    // asking.
    w.ApriArchivioPratiche(false);
    w.voce("itmSelezionaPratica")->trigger();
    // The new case counted 1; the archive opened directly and again from the menu adds 2.
    EXPECT_EQ(aperti, 3);
    EXPECT_EQ(dialoghi.count("frmLogin"), 3) << "asked once per run after the grant";
}

// Goes through the menu items that reach stored case data, including the second copies in other
// menus and the usury twins, and expects a login in front of each one.
TEST_F(Finestre, EveryCaseDataCommandPassesTheGate)
{
    QStringList eseguiti;
    for (const char *c : {"CreaNuovaPratica", "ApriPraticaPerNumero", "ApriArchivioPratiche", "EliminaPratiche",
                          "SalvataggioArchivio", "RipristinoArchivio"})
        MDIMain::RegistraComando(QString::fromLatin1(c),
                                 [&eseguiti, c](MDIMain &, const QVariant &) { eseguiti << QString::fromLatin1(c); });
    {
        protezione::ProtezioneAccesso pa(p.g);
        pa.ImpostaPassword("ROSSI");
        pa.ScriviStato(true);
    }
    MDIMain w(p.g);
    // The login window closed without an answer: access refused.
    const char *voci[] = {"itmSalvataggio", "itmRipNuovo", "itmRipVecchio", "itmRipristinoUsura", "itmElimina",
                          "itmModificaPratica", "itmSelezionaPratica", "itmModificaPratica_Usura",
                          "itmSelezionaPratica_Usura", "itmSalvataggio2", "itmRipNuovo2", "itmRipVecchio2",
                          "itmRipristinoUsura2"};
    int attese = 0;
    for (const char *v : voci) {
        // QAction::trigger does nothing on a disabled action, so without this the twins would pass
        // unnoticed with no login at all.
        w.voce(v)->setEnabled(true); // the usury twins are disabled in this edition; the gate is what is tested
        w.voce(v)->trigger();
        // The expected count rises by one per item, so a failure names the very item that skipped
        // the login or asked twice. After the loop it stands at 13.
        EXPECT_EQ(dialoghi.count("frmLogin"), ++attese) << v;
    }
    EXPECT_TRUE(eseguiti.isEmpty()) << eseguiti.join(", ").toStdString();
    // Only a new case is let through without the password: it shows nothing stored.
    for (const char *v : {"itmNuovaPratica", "itmNuovaPratica_Usura"}) {
        w.voce(v)->setEnabled(true);
        w.voce(v)->trigger();
    }
    // Unchanged at 13 after the two new-case items, which shows that they did not ask.
    EXPECT_EQ(dialoghi.count("frmLogin"), attese);
    EXPECT_EQ(eseguiti, (QStringList{"CreaNuovaPratica", "CreaNuovaPratica"}));
    // The handlers refer to the local list, and the registry outlives this test, so they are
    // replaced by empty ones before the list goes away.
    for (const char *c : {"CreaNuovaPratica", "ApriPraticaPerNumero", "ApriArchivioPratiche", "EliminaPratiche",
                          "SalvataggioArchivio", "RipristinoArchivio"})
        MDIMain::RegistraComando(QString::fromLatin1(c), {});
}

// Beyond opening cases, the access password guards the archive copy, both restores and the
// deletion of finished cases: a wrong password runs none of them, the right one each with its own
// argument, and is asked once.
TEST_F(Finestre, AccessPasswordGuardsTheArchiveCopyBothRestoresAndTheDeletion)
{
    QStringList eseguiti;
    for (const char *c : {"SalvataggioArchivio", "RipristinoArchivio", "EliminaPratiche"})
        MDIMain::RegistraComando(QString::fromLatin1(c), [&eseguiti, c](MDIMain &, const QVariant &a) {
            // Joins command and argument, for example "RipristinoArchivio:Nuovo". A command
            // without an argument leaves nothing after the colon, as in "SalvataggioArchivio:".
            eseguiti << QString::fromLatin1(c) + u':' + a.toString();
        });
    {
        protezione::ProtezioneAccesso pa(p.g);
        pa.ImpostaPassword("ROSSI");
        pa.ScriviStato(true);
    }
    MDIMain w(p.g);
    QString password = "VERDI";
    // The password is captured by reference, so assigning a new one further down changes the reply
    // without installing another handler.
    risposta = [&password](QDialog &d) {
        if (d.objectName() == "frmLogin") {
            d.findChild<QLineEdit *>("txtPrimaPassword")->setText(password);
            premi(d, "cmdMenu0");
        }
    };
    const char *voci[] = {"itmSalvataggio", "itmRipNuovo", "itmRipVecchio", "itmElimina"};
    for (const char *v : voci)
        w.voce(v)->trigger();
    EXPECT_TRUE(eseguiti.isEmpty()) << eseguiti.join(", ").toStdString();
    // Four items with a wrong password give four logins, four messages and no command run.
    EXPECT_EQ(dialoghi.count("frmLogin"), 4);
    EXPECT_EQ(messaggi.count("La password non è corretta"), 4);
    password = "ROSSI";
    for (const char *v : voci)
        w.voce(v)->trigger();
    // Both restore items run the same command and differ in the argument alone, so this comparison
    // would reveal the two being swapped.
    EXPECT_EQ(eseguiti, (QStringList{"SalvataggioArchivio:", "RipristinoArchivio:Nuovo", "RipristinoArchivio:Vecchio",
                                     "EliminaPratiche:"}));
    // The first item of the second round asks for the fifth time; the other three run on the
    // access it obtained.
    EXPECT_EQ(dialoghi.count("frmLogin"), 5) << "asked once, then granted for the run";
    for (const char *c : {"SalvataggioArchivio", "RipristinoArchivio", "EliminaPratiche"})
        MDIMain::RegistraComando(QString::fromLatin1(c), {});
}

// Switching protection on takes two dialogs in a row, a question and then the password window.
// Giving up at the second must leave everything as it was.
TEST_F(Finestre, ProtectionSwitchedOnOnlyWithAPassword)
{
    MDIMain w(p.g);
    // "&SI", then the password window cancelled.
    risposta = [](QDialog &d) {
        // cmdMenu0 agrees to the question; cmdMenu1 then cancels the password window that follows
        // it.
        if (d.objectName() == "msgChiediPassword")
            premi(d, "cmdMenu0");
        else if (d.objectName() == "frmLogin")
            premi(d, "cmdMenu1");
    };
    w.voce("itmProteggiAccesso")->trigger();
    // Triggering a checkable action flips its tick, so after a cancelled attempt the window has to
    // put it back.
    EXPECT_FALSE(w.voce("itmProteggiAccesso")->isChecked());
    EXPECT_EQ(p.g.Impostazioni()->value("Preferenze/ProteggiConPassword").toString(), "0");
    // "&SI" with a password set.
    risposta = [](QDialog &d) {
        if (d.objectName() == "msgChiediPassword") {
            premi(d, "cmdMenu0");
        } else if (d.objectName() == "frmLogin") {
            // Setting a first password needs the same text in both boxes before it can be
            // confirmed.
            d.findChild<QLineEdit *>("txtPrimaPassword")->setText("ABC");
            d.findChild<QLineEdit *>("txtConfermaPrimaPassword")->setText("ABC");
            premi(d, "cmdMenu0");
        }
    };
    w.voce("itmProteggiAccesso")->trigger();
    EXPECT_TRUE(w.voce("itmProteggiAccesso")->isChecked());
    // Checked through VerificaPassword and not by comparing text, so the test does not depend on
    // the form in which the password is stored.
    EXPECT_TRUE(protezione::VerificaPassword("ABC", p.g.Impostazioni()->value("Preferenze/Password").toString()));
}

TEST_F(Finestre, PasswordBoxesTakeCapitalsAndTenCharacters)
{
    protezione::ProtezioneAccesso pa(p.g);
    frmLogin f(p.g, pa);
    f.Apri();
    EXPECT_EQ(f.windowTitle(), "Accesso a dati sensibili");
    f.show();
    f.txtPrimaPassword->setFocus();
    // Types twelve lower-case letters as key events, the way a user would. The box must keep the
    // first ten and turn them into capitals, so k and l are lost.
    for (QChar c : QStringLiteral("abcdefghijkl"))
        pressKey(f.txtPrimaPassword, 0, Qt::NoModifier, QString(c));
    EXPECT_EQ(f.txtPrimaPassword->text(), "ABCDEFGHIJ");
    EXPECT_EQ(f.txtPrimaPassword->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(f.cmdModifica->isEnabled()) << "no password to change yet";
}

// One flag is set and the other is not, so a single dialog shows both texts and both colours: red
// for what must be updated, green for what is current.
TEST_F(Finestre, UpdateNoticeShowsBothStatesAndAnswers)
{
    msgAggiornamento d(p.g);
    // The flags are set before Apri, which turns them into the label texts and colours.
    d.bIndiciDaAggiornare = true;
    d.bEseguibileDaAggiornare = false;
    d.Apri();
    EXPECT_EQ(d.windowTitle(), "Aggiornamento dei dati");
    EXPECT_EQ(d.lblAggiornaIndici->text(), "DA AGGIORNARE");
    EXPECT_EQ(d.lblAggiornaEseguibile->text(), "AGGIORNATO");
    EXPECT_EQ(d.lblAggiornaIndici->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(d.lblAggiornaEseguibile->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    // The answer starts as "Annulla", so closing the notice without pressing a button counts as
    // declining.
    EXPECT_EQ(d.strAzione, "Annulla");
    d.show();
    premi(d, "cmdAggiornaOra");
    EXPECT_EQ(d.strAzione, "Aggiorna");
}

// First tries to confirm with one field missing, then with both, and finally edits the stored name
// from the main window.
TEST_F(Finestre, UserDataRequiresBothFieldsAndStoresThemEncoded)
{
    DatiUtente d(p.g);
    d.Apri();
    d.show();
    d.txtUtente()->setText("Rossi Mario");
    d.Conferma();
    EXPECT_TRUE(messaggi.contains("Il campo \"Indirizzo/Località\" è obbligatorio") ||
                messaggi.contains("Entrambi i campi sono obbligatori"));
    // A refused confirmation must not store the half that was filled in.
    EXPECT_FALSE(p.g.Impostazioni()->contains("Utente/Nome"));
    d.txtSocieta()->setText("Milano");
    d.Conferma();
    const IdentitaUtente u = LeggiUtente(p.g);
    EXPECT_EQ(u.Nome, "Rossi Mario");
    EXPECT_EQ(u.Società, "Milano");
    // The raw setting must differ from the typed name, whereas LeggiUtente above returned it in
    // clear.
    EXPECT_NE(p.g.Impostazioni()->value("Utente/Nome").toString(), "Rossi Mario");

    MDIMain w(p.g);
    risposta = [](QDialog &dlg) {
        if (dlg.objectName() == "DatiUtente") {
            // The cast relies on the object name checked just before, since the reply receives a
            // plain QDialog.
            auto &du = static_cast<DatiUtente &>(dlg);
            EXPECT_EQ(du.txtUtente()->text(), "Rossi Mario");
            du.txtUtente()->setText("Bianchi Anna");
            du.Conferma();
        }
    };
    w.ModificaDatiUtente();
    // The panel must follow the change in the window that is already open, not merely in the next
    // one built.
    EXPECT_EQ(w.pannelloUtente()->text(), "Bianchi Anna");
}

// Three separate dialogs: Enter moving through the fields and confirming, Esc at a first start,
// and Esc while changing stored data. The blocks share the settings, so their order matters.
TEST_F(Finestre, EnterConfirmsTheIdentityAndEscClosesItWhenChanging)
{
    {
        DatiUtente d(p.g);
        d.Apri();
        d.show();
        // Keyboard focus belongs to the active window; without this the hasFocus check further
        // down could fail for reasons unrelated to the dialog.
        QApplication::setActiveWindow(&d);
        // Wide enough for the 50 characters of a name.
        EXPECT_GE(d.txtUtente()->width(), d.txtUtente()->fontMetrics().horizontalAdvance(QString(50, u'n')));
        d.txtUtente()->setFocus();
        d.txtUtente()->setText("Rossi Mario");
        pressKey(d.txtUtente(), Qt::Key_Return);
        EXPECT_TRUE(d.isVisible()) << "Enter in the name moves on";
        EXPECT_TRUE(d.txtSocieta()->hasFocus());
        d.txtSocieta()->setText("Milano");
        pressKey(d.txtSocieta(), Qt::Key_Return);
        EXPECT_EQ(d.result(), QDialog::Accepted) << "Enter in the last field confirms";
        EXPECT_EQ(LeggiUtente(p.g).Nome, "Rossi Mario");
    }
    {
        // At the first start Esc is the close box too: nothing stored, the next start asks again.
        const QVariant registrato = p.g.Impostazioni()->value("Utente/Nome");
        // Removing the stored name recreates the situation of a first start, in which there is no
        // earlier identity to fall back on.
        p.g.Impostazioni()->remove("Utente/Nome");
        DatiUtente d(p.g);
        d.Apri();
        d.show();
        d.txtUtente()->setText("Bianchi");
        pressKey(&d, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_TRUE(p.g.Impostazioni()->value("Utente/Nome").toString().isEmpty());
        // Puts back the name saved at the top of the block, which the next block expects to find
        // unchanged.
        p.g.Impostazioni()->setValue("Utente/Nome", registrato);
    }
    {
        DatiUtente d(p.g);
        // Puts the dialog into its changing mode, and has to be set before Apri.
        d.strAzione = "Modifica";
        d.Apri();
        d.show();
        d.txtUtente()->setText("Altro Nome");
        pressKey(&d, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_EQ(LeggiUtente(p.g).Nome, "Rossi Mario") << "nothing stored";
    }
}

// Esc closes the password window as "&Annulla" does, from a box with a password half typed, in
// each of its modes.
TEST_F(Finestre, EscClosesThePasswordWindowAsAnnulla)
{
    protezione::ProtezioneAccesso pa(p.g);
    // The first round has no password stored, so the window is there to set one; the second has
    // one and asks for it. The same access object serves both rounds.
    for (const bool impostata : {false, true}) {
        if (impostata)
            pa.ImpostaPassword("ROSSI");
        frmLogin f(p.g, pa);
        f.show();
        QApplication::processEvents();
        // Set to true beforehand, so the later check shows that Esc clears the flag and does not
        // simply leave its starting value.
        f.bLoginOK = true;
        f.txtPrimaPassword->setText("ROS");
        pressKey(f.txtPrimaPassword, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible()) << impostata;
        EXPECT_EQ(f.result(), QDialog::Rejected) << impostata;
        EXPECT_FALSE(f.bLoginOK) << impostata;
    }
}

// With no password stored there are two boxes. Enter in the first must move on and keep the window
// open; Enter in the second must accept and set bLoginOK.
TEST_F(Finestre, EnterInTheLastPasswordBoxConfirms)
{
    protezione::ProtezioneAccesso pa(p.g);
    frmLogin f(p.g, pa);
    f.Apri();
    f.show();
    f.txtPrimaPassword->setText("ROSSI");
    pressKey(f.txtPrimaPassword, Qt::Key_Return);
    EXPECT_TRUE(f.isVisible()) << "Enter in the first box moves on";
    f.txtConfermaPrimaPassword->setText("ROSSI");
    pressKey(f.txtConfermaPrimaPassword, Qt::Key_Return);
    EXPECT_TRUE(f.bLoginOK);
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

// The edition's icon lies in the resources, whose folder the start-up itself finds: the start
// screen still carries it, and so does every window of the program that has no parent (the help
// window, message boxes shown before any window).
TEST_F(Finestre, StartScreenAndParentlessWindowsCarryTheEditionsIcon)
{
    // A small picture written to a temporary folder stands in for the edition's icon, so the test
    // needs no installed resources.
    const QString risorse = p.tmp.file(QStringLiteral("risorse-icona"));
    QDir().mkpath(risorse + QStringLiteral("/icons"));
    QImage icona(16, 16, QImage::Format_ARGB32);
    icona.fill(Qt::darkBlue);
    ASSERT_TRUE(icona.save(risorse + QStringLiteral("/icons/_Velsor2009.png")));
    const QByteArray prima = qgetenv("VELSOR_RESOURCES_DIR");
    // Points the start-up to that folder through the environment. The earlier value is kept,
    // because the variable belongs to the whole process and not to this test.
    qputenv("VELSOR_RESOURCES_DIR", risorse.toUtf8());
    // The application icon is shared by the process as well; it is saved here and put back at the
    // end.
    const QIcon iconaApp = QApplication::windowIcon();
    // Carica runs the start sequence, which opens the archive itself, so the one opened by the
    // fixture is closed first.
    p.g.dbArchivio.close();
    p.g.strCartellaRisorse.clear(); // as at a real start: the start-up finds the folder
    About a(p.g);
    avvio::OpzioniSequenza o;
    o.oggi = QDate::currentDate();
    o.desktop = QSize(1280, 1024);
    a.Carica(o);
    EXPECT_FALSE(a.windowIcon().isNull());
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    QWidget libera;
    // A widget without parent or icon of its own falls back to the application icon, which is how
    // such windows come to carry it.
    EXPECT_FALSE(libera.windowIcon().isNull());
    QApplication::setWindowIcon(iconaApp);
    // qgetenv gives an empty array for a variable that was not set, so an empty earlier value is
    // restored by removing the variable.
    if (prima.isEmpty())
        qunsetenv("VELSOR_RESOURCES_DIR");
    else
        qputenv("VELSOR_RESOURCES_DIR", prima);
}

// Cases that came in from outside the windows have no answer texts: the start writes them, and
// the start screen, already on the screen, says so while it works.
TEST_F(Finestre, StartScreenSaysWhatTheStartUpIsDoing)
{
    // Adds three cases directly in the table, bypassing the windows. For n = 1 the key is
    // "0000001", padded to seven digits, followed by "20250001", that is "000000120250001".
    for (int n = 1; n <= 3; ++n)
        p.g.dbArchivio.exec("INSERT INTO Dati (Anno, Numero, ProgressivoPratica, Chiave, Euro, Capitale, CapitaleE, Precetto, PrecettoE) "
                            "VALUES (2025, ?, 1, ?, -1, 0, 100, 0, 120)",
                            {n, QStringLiteral("%1").arg(n, 7, 10, QChar('0')) + "20250001"});
    // Clears the answer texts altogether, so that the start has to write them for the three new
    // cases.
    p.g.dbArchivio.exec("DELETE FROM RaccoltaInformazioni");
    p.g.dbArchivio.close();
    About a(p.g);
    avvio::OpzioniSequenza o;
    o.oggi = QDate::currentDate();
    o.desktop = QSize(1280, 1024);
    QStringList detti;
    // Called by the start sequence while it works; at each step the status label must exist and
    // the start screen must be visible.
    o.avanzamento = [&](const QString &testo) {
        auto *l = a.findChild<QLabel *>("lblStato");
        ASSERT_TRUE(l);
        EXPECT_TRUE(a.isVisible()) << testo.toStdString();
        detti << testo;
    };
    a.Carica(o);
    EXPECT_TRUE(detti.contains("Apertura dell'archivio delle pratiche...")) << detti.join('\n').toStdString();
    EXPECT_TRUE(detti.contains("Aggiornamento dei testi di ricerca delle pratiche: 0 di 3"));
    // Progress runs from "0 di 3" to "3 di 3", and the last thing said must be the completed
    // count.
    EXPECT_EQ(detti.last(), "Aggiornamento dei testi di ricerca delle pratiche: 3 di 3");
    // Each of the 3 cases gets 34 rows of texts, 102 in total; a case left out or written twice
    // would change the number.
    EXPECT_EQ(p.g.dbArchivio.scalar("SELECT count(*) FROM RaccoltaInformazioni").toInt(), 3 * 34);
    // Then the screen is whole, hidden until its caller shows it modal.
    EXPECT_FALSE(a.findChild<QLabel *>("lblStato"));
    EXPECT_TRUE(a.findChild<QPushButton *>("cmdMenu0"));
    // Having been visible during loading, the screen must be hidden again when Carica returns.
    EXPECT_FALSE(a.isVisible());
}

// The same dialog serves twice: the first press accepts and signals, later presses merely close
// it.
TEST_F(Finestre, StartScreenAcceptsOnceThenActsAsInformationBox)
{
    p.g.dbArchivio.close();
    About a(p.g);
    avvio::OpzioniSequenza o;
    o.oggi = QDate::currentDate();
    o.desktop = QSize(1280, 1024);
    a.Carica(o);
    int accettato = 0;
    QObject::connect(&a, &About::accettato, [&] { ++accettato; });
    a.show();
    auto *ok = a.findChild<QPushButton *>("cmdMenu0");
    EXPECT_EQ(ok->text(), "&Accetto e proseguo");
    ok->click();
    EXPECT_EQ(accettato, 1);
    // The caption changes with the acceptance, marking that the dialog now acts as an information
    // box.
    EXPECT_EQ(ok->text(), "&OK");
    EXPECT_FALSE(a.isVisible());
    a.show();
    ok->click();
    // Still 1: a second press on the reused dialog must not announce another acceptance.
    EXPECT_EQ(accettato, 1);
    EXPECT_FALSE(a.isVisible());
}

TEST_F(Finestre, BalloonOfTheFourthButton)
{
    MDIMain w(p.g);
    w.show();
    // A made-up mouse move inside the button, with no button held, stands for the pointer resting
    // there; sent directly, it does not depend on the real pointer.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w.pulsante(3), &move);
    EXPECT_TRUE(w.toolTip()->Alive());
    EXPECT_EQ(w.toolTip()->Font.family(), "Verdana");
    EXPECT_EQ(w.toolTip()->logica().proprieta.KillTime, 23400);
}

// Changes the same preferences twice, leaving once through the closing button and once through the
// confirming one, then checks that a new window and the euro dialog follow the stored values.
TEST_F(Finestre, PreferenceDialogsWriteOnConfirmOnly)
{
    {
        Pref_Finestre d(p.g);
        EXPECT_TRUE(d.optAllinea[0]->isChecked());
        EXPECT_FALSE(d.chkCopyright->isChecked());
        EXPECT_TRUE(d.chkSalvaPosizione->isChecked());
        d.chkCopyright->setChecked(true);
        d.optAllinea[1]->setChecked(true);
        d.show();
        premi(d, "cmdMenu1"); // "C&hiudi"
    }
    // The value passed last is the opposite of the expected one, so a column that could not be
    // read would not pass as correct. The other checks of stored preferences follow the same
    // pattern.
    EXPECT_TRUE(LeggiPreferenza(p.g.dbArchivio, "MostraCopyRight", false).toBool());
    {
        Pref_Finestre d(p.g);
        d.chkCopyright->setChecked(true);
        d.optAllinea[1]->setChecked(true);
        d.show();
        premi(d, "cmdMenu0");
    }
    // The box means "do not show", so ticking it stores False in a column whose name says "show".
    EXPECT_FALSE(LeggiPreferenza(p.g.dbArchivio, "MostraCopyRight", true).toBool());
    EXPECT_FALSE(LeggiPreferenza(p.g.dbArchivio, "AllineaPulsantiInAlto", true).toBool());
    EXPECT_TRUE(LeggiPreferenza(p.g.dbArchivio, "MostraNovità", false).toBool()) << "unchanged";

    MDIMain w(p.g);
    // The window was built after AllineaPulsantiInAlto became False, so the strip starts at the
    // bottom.
    EXPECT_EQ(w.toolBarArea(w.barraPulsanti()), Qt::BottomToolBarArea);

    ScriviPreferenza(p.g.dbArchivio, "SimboloEuro", "EUR");
    {
        Pref_SimboloEuro d(p.g);
        EXPECT_TRUE(d.optEuro[1]->isChecked()) << "any other symbol shows option 1";
        d.show();
        premi(d, "cmdMenu0");
    }
    // Confirming writes the option shown and not the text found: "EUR" selects option 1, and
    // option 1 stores "E".
    EXPECT_EQ(LeggiPreferenza(p.g.dbArchivio, "SimboloEuro", "").toString(), "E");
}

// ---- case commands: what comes before the gate ----------------------------------------------

TEST_F(Finestre, ArchiveListDoesNothingWhileTheUsuryThresholdViewIsOpen)
{
    // Counts how often the archive list is really opened, on both sides of the gate.
    int aperti = 0;
    MDIMain::RegistraComando("ApriArchivioPratiche", [&](MDIMain &, const QVariant &) { ++aperti; });
    {
        protezione::ProtezioneAccesso pa(p.g);
        pa.ImpostaPassword("ROSSI");
        pa.ScriviStato(true);
    }
    MDIMain w(p.g);
    auto vista = std::make_unique<QWidget>();
    // The window is not told about this widget, so it has to be found by its object name.
    vista->setObjectName("VisTassoUsura");
    vista->show();
    w.ApriArchivioPratiche(true);
    EXPECT_EQ(aperti, 0);
    EXPECT_EQ(dialoghi.count("frmLogin"), 0) << "not even the password is asked";
    EXPECT_TRUE(messaggi.isEmpty());

    // Destroying the view lifts the block; the same call must now ask for the password and open
    // the list.
    vista.reset();
    risposta = [](QDialog &d) {
        if (d.objectName() == "frmLogin") {
            d.findChild<QLineEdit *>("txtPrimaPassword")->setText("ROSSI");
            premi(d, "cmdMenu0");
        }
    };
    w.ApriArchivioPratiche(true);
    EXPECT_EQ(aperti, 1);
    EXPECT_EQ(dialoghi.count("frmLogin"), 1);
}

TEST_F(Finestre, NewCaseAndOpenByNumberCloseTheArchiveListFirst)
{
    // Empty handlers are enough: what matters is what the window does before it runs the command.
    MDIMain::RegistraComando("CreaNuovaPratica", [](MDIMain &, const QVariant &) {});
    MDIMain::RegistraComando("ApriPraticaPerNumero", [](MDIMain &, const QVariant &) {});
    MDIMain w(p.g);
    w.show();
    // Both commands have the same signature, so pointers to them let one loop body test the two
    // alike.
    for (const auto comando : {&MDIMain::CreaNuovaPratica, &MDIMain::ApriPraticaPerNumero}) {
        auto *lista = new QWidget;
        lista->setObjectName("RisultatoRicerca");
        // The area wraps the list in a sub-window, and that frame is what must disappear when a
        // case is created or opened.
        QMdiSubWindow *s = w.mdiArea()->addSubWindow(lista);
        s->show();
        // Without this check a list that had not appeared would pass the test as if it had been
        // closed.
        ASSERT_TRUE(s->isVisible());
        (w.*comando)(false);
        EXPECT_FALSE(s->isVisible());
    }
}

// ---- preference dialogs ----------------------------------------------------------------------

TEST_F(Finestre, WindowPreferencesConfirmedUnchangedKeepTheirColumns)
{
    struct Caso { const char *nome; bool alto, novita, copyright, memorizza; };
    const Caso casi[] = {
        {"new archive", true, true, true, true},
        {"all off", false, false, false, false},
        {"mixed", false, true, false, true},
        {"mixed the other way", true, false, true, false},
    };
    for (const Caso &c : casi) {
        ScriviPreferenza(p.g.dbArchivio, "AllineaPulsantiInAlto", c.alto);
        ScriviPreferenza(p.g.dbArchivio, "MostraNovità", c.novita);
        ScriviPreferenza(p.g.dbArchivio, "MostraCopyRight", c.copyright);
        ScriviPreferenza(p.g.dbArchivio, "MemorizzaFinestre", c.memorizza);
        Pref_Finestre d(p.g);
        // Shown as the dialog's table says: the two "Non mostrare" boxes are ticked when the column is False.
        EXPECT_EQ(d.optAllinea[0]->isChecked(), c.alto) << c.nome;
        EXPECT_EQ(d.optAllinea[1]->isChecked(), !c.alto) << c.nome;
        EXPECT_EQ(d.chkNovita->isChecked(), !c.novita) << c.nome;
        EXPECT_EQ(d.chkCopyright->isChecked(), !c.copyright) << c.nome;
        EXPECT_EQ(d.chkSalvaPosizione->isChecked(), c.memorizza) << c.nome;
        d.show();
        premi(d, "cmdMenu0");
        // The value read back is compared with the one written at the top of the round, with its
        // opposite as the fallback.
        EXPECT_EQ(LeggiPreferenza(p.g.dbArchivio, "AllineaPulsantiInAlto", !c.alto).toBool(), c.alto) << c.nome;
        EXPECT_EQ(LeggiPreferenza(p.g.dbArchivio, "MostraNovità", !c.novita).toBool(), c.novita) << c.nome;
        EXPECT_EQ(LeggiPreferenza(p.g.dbArchivio, "MostraCopyRight", !c.copyright).toBool(), c.copyright) << c.nome;
        EXPECT_EQ(LeggiPreferenza(p.g.dbArchivio, "MemorizzaFinestre", !c.memorizza).toBool(), c.memorizza) << c.nome;
    }
}

// A null column is neither True nor False, so no box is ticked and the alignment stays at its
// first option. Confirming then turns that display into definite values.
TEST_F(Finestre, WindowPreferencesOfNullColumnsShowTheDesignState)
{
    for (const char *c : {"AllineaPulsantiInAlto", "MostraNovità", "MostraCopyRight", "MemorizzaFinestre"})
        ScriviPreferenza(p.g.dbArchivio, c, QVariant());
    Pref_Finestre d(p.g);
    EXPECT_TRUE(d.optAllinea[0]->isChecked());
    EXPECT_FALSE(d.chkNovita->isChecked()) << "ticked only when the column is False";
    EXPECT_FALSE(d.chkCopyright->isChecked()) << "ticked only when the column is False";
    EXPECT_FALSE(d.chkSalvaPosizione->isChecked()) << "ticked only when the column is True";
    d.show();
    premi(d, "cmdMenu0");
    // The two unticked "Non mostrare" boxes are stored as True and the unticked MemorizzaFinestre
    // as False, so null columns do not all end with the same value.
    EXPECT_TRUE(LeggiPreferenza(p.g.dbArchivio, "AllineaPulsantiInAlto", false).toBool());
    EXPECT_TRUE(LeggiPreferenza(p.g.dbArchivio, "MostraNovità", false).toBool());
    EXPECT_TRUE(LeggiPreferenza(p.g.dbArchivio, "MostraCopyRight", false).toBool());
    EXPECT_FALSE(LeggiPreferenza(p.g.dbArchivio, "MemorizzaFinestre", true).toBool());
}

TEST_F(Finestre, EuroSymbolShownAndStoredByTheTwoOptions)
{
    // Each case names the stored text, the option it selects and the text that confirming leaves
    // behind; the last two can differ from the first.
    struct Caso { const char *nome; const char *memorizzato; int opzione; const char *confermato; };
    const Caso casi[] = {
        {"graphic symbol", "€", 0, "€"},
        {"letter E", "E", 1, "E"},
        {"any other text shows option 1 and stores E", "EUR", 1, "E"},
        {"empty keeps the design state and stores the symbol", "", 0, "€"},
    };
    for (const Caso &c : casi) {
        ScriviPreferenza(p.g.dbArchivio, "SimboloEuro", QString::fromUtf8(c.memorizzato));
        Pref_SimboloEuro d(p.g);
        EXPECT_TRUE(d.optEuro[c.opzione]->isChecked()) << c.nome;
        // There are two options, 0 and 1, so 1 minus the index gives the one that must be off.
        EXPECT_FALSE(d.optEuro[1 - c.opzione]->isChecked()) << c.nome;
        d.show();
        premi(d, "cmdMenu0");
        EXPECT_EQ(LeggiPreferenza(p.g.dbArchivio, "SimboloEuro", "").toString(), QString::fromUtf8(c.confermato)) << c.nome;
    }
}

// From either starting value, the opposite option is chosen twice: closing must keep the old
// value, confirming must store the new one.
TEST_F(Finestre, PrintPreferenceChoosesWordOrTheInternalPreview)
{
    for (const bool word : {true, false}) {
        ScriviPreferenza(p.g.dbArchivio, "UtilizzaWord", word);
        Pref_Stampe d(p.g);
        EXPECT_EQ(d.optStampe[0]->isChecked(), word);
        EXPECT_EQ(d.optStampe[1]->isChecked(), !word);
        // Picks the option that is not selected: index 1 when word is true, index 0 otherwise.
        d.optStampe[word ? 1 : 0]->setChecked(true);
        d.show();
        premi(d, "cmdMenu1"); // "C&hiudi" writes nothing
        EXPECT_EQ(LeggiPreferenza(p.g.dbArchivio, "UtilizzaWord", !word).toBool(), word);
        Pref_Stampe e(p.g);
        e.optStampe[word ? 1 : 0]->setChecked(true);
        e.show();
        premi(e, "cmdMenu0");
        EXPECT_EQ(LeggiPreferenza(p.g.dbArchivio, "UtilizzaWord", word).toBool(), !word);
    }
}

// Changes preferences through the menu and expects the open window and the globals to follow at
// once, without a restart.
TEST_F(Finestre, PreferenceMenuItemsReadTheirColumnsBackWhenTheDialogCloses)
{
    MDIMain w(p.g);
    w.show();
    risposta = [](QDialog &d) {
        if (d.objectName() == "Pref_SimboloEuro") {
            static_cast<Pref_SimboloEuro &>(d).optEuro[1]->setChecked(true);
            premi(d, "cmdMenu0");
        }
    };
    w.voce("itmPrefSimboloEuro")->trigger();
    EXPECT_EQ(p.g.strSimboloEuro, "E");

    risposta = [](QDialog &d) {
        if (d.objectName() == "Pref_Finestre") {
            auto &f = static_cast<Pref_Finestre &>(d);
            f.optAllinea[1]->setChecked(true);
            f.chkSalvaPosizione->setChecked(false);
            f.chkCopyright->setChecked(true);
            premi(d, "cmdMenu0");
        }
    };
    w.voce("itmPrefFinestre")->trigger();
    // The strip must move to the bottom in the window already on the screen.
    EXPECT_EQ(w.toolBarArea(w.barraPulsanti()), Qt::BottomToolBarArea);
    EXPECT_FALSE(p.g.bMemorizzaFinestre);

    // "Non mostrare la finestra di chiusura": the next close asks the question instead.
    dialoghi.clear();
    // Answers no to the question, so the window stays open and its messages can be examined.
    risposta = [](QDialog &d) { premi(d, "cmdPulsante1"); };
    EXPECT_FALSE(w.close());
    EXPECT_FALSE(dialoghi.contains("Chiusura"));
    EXPECT_EQ(messaggi.value(0), "Fine della sessione di lavoro");
}

// Triggers each toggle twice and follows the tick and the column together, down and up again.
TEST_F(Finestre, PreferenceTogglesFlipTheirColumn)
{
    MDIMain w(p.g);
    const std::pair<const char *, const char *> voci[] = {
        {"itmPrefPulsantiAiuto", "MostraPulsantiAiuto"},
        {"itmPrefAggiornamentoOnLine", "AvvisoAggiornamentoOnLine"},
        {"itmPrefInfoInsDatiGiuridiciUsura", "InfoInsDatiGiuridiciUsura"},
        {"itmPrefInfoInsPagamentiUsura", "InfoInsPagamentiUsura"},
    };
    for (const auto &[voce, campo] : voci) {
        QAction *a = w.voce(voce);
        // The round starts from a ticked toggle; from any other state the expectations below would
        // be reversed.
        ASSERT_TRUE(a->isChecked()) << voce;
        a->trigger();
        EXPECT_FALSE(a->isChecked()) << voce;
        EXPECT_FALSE(LeggiPreferenza(p.g.dbArchivio, campo, true).toBool()) << campo;
        a->trigger();
        EXPECT_TRUE(LeggiPreferenza(p.g.dbArchivio, campo, false).toBool()) << campo;
    }
    // The usury entry sheets switch their preference off behind the main window; activation reads it again.
    ScriviPreferenza(p.g.dbArchivio, "InfoInsPagamentiUsura", false);
    // The column was changed directly in the archive, so the menu still shows the old tick until
    // the activation reads it again.
    w.PrimaAttivazione();
    EXPECT_FALSE(w.voce("itmPrefInfoInsPagamentiUsura")->isChecked());
}

// ---- activation, utilities, protection from the menu ------------------------------------------

// Another station writing to the archive as the main window comes forward: the user reads that
// the archive is in use, with a retry, and no routine's name; the retry after the other station
// finished reads the preferences. Waits the busy timeout once.
TEST_F(Finestre, ActivationWhileAnotherStationWritesOffersARetry)
{
    MDIMain w(p.g);
    // Changed after the window was built, so an unticked item at the end can only come from a
    // successful reading during activation.
    ScriviPreferenza(p.g.dbArchivio, "InfoInsPagamentiUsura", false);
    db::Database altra = db::Database::open(p.g.dbArchivio.path(), p.g.PasswordArchivio());
    // The exclusive transaction on a second connection keeps the window's connection from reading
    // until it is committed. The update writes the value already stored, so it does not affect the
    // final check.
    altra.execScript("BEGIN EXCLUSIVE; UPDATE Preferenze SET InfoInsPagamentiUsura = 0;");
    int volte = 0;
    // Replies to the retry dialog alone, but counts each dialog, so an additional one would be
    // noticed.
    risposta = [&](QDialog &d) {
        ++volte;
        if (d.objectName() != "msgform")
            return;
        // The lock has to be released before the button is pressed, or the retry would run into
        // the same wait again.
        altra.execScript("COMMIT;"); // the other station has finished
        d.findChild<QPushButton *>("cmdPulsante0")->click();
    };
    w.Attivazione();
    ASSERT_EQ(messaggi.size(), 1) << messaggi.join(" | ").toStdString();
    EXPECT_EQ(dialoghi, QStringList{"msgform"});
    EXPECT_TRUE(messaggi[0].startsWith("L'archivio delle pratiche è in uso da un'altra postazione")) << messaggi[0].toStdString();
    // The message is meant for the user, so it must not contain traces of table, form or line.
    for (const char *non : {"Tabella non trovata", "MDIForm", "alla riga"})
        EXPECT_FALSE(messaggi[0].contains(QLatin1String(non))) << non;
    EXPECT_EQ(volte, 1);
    EXPECT_FALSE(w.voce("itmPrefInfoInsPagamentiUsura")->isChecked()) << "read on the retry";
}

// While a statement waits for the archive another station holds, the main window shows the busy
// pointer and says so in its status bar; both go when the wait ends. Waits the busy timeout once.
TEST_F(Finestre, AWaitForTheArchiveShowsTheBusyPointerAndAStatusLineWhileItLasts)
{
    MDIMain w(p.g);
    w.show();
    // Takes the observer installed by the window just built, so that it can be wrapped and later
    // put back.
    const std::function<void(bool)> dellaFinestra = db::lockWaitObserver();
    ASSERT_TRUE(dellaFinestra) << "the main window hears of no wait";
    QStringList visto;
    // Sums up pointer and status line in one string: "1 " and the text while waiting, "0 " alone
    // when neither is shown.
    const auto stato = [&] {
        const bool clessidra = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        return QString::number(clessidra) + ' ' + w.statusBar()->currentMessage();
    };
    // Passes the notice to the window first and records afterwards, so what is noted is the state
    // the window has produced.
    db::setLockWaitObserver([&](bool attesa) {
        dellaFinestra(attesa);
        visto << stato();
    });
    db::Database altra = db::Database::open(p.g.dbArchivio.path(), p.g.PasswordArchivio());
    altra.execScript("BEGIN EXCLUSIVE;");
    // The other station does not let go during this statement, so it ends with an error once the
    // timeout is over, and the end of the wait must be reported even then.
    EXPECT_THROW(p.g.dbArchivio.scalar("SELECT count(*) FROM Dati"), db::Error);
    altra.execScript("COMMIT;");
    // Puts the window's own observer back, since the wrapper refers to variables of this test.
    db::setLockWaitObserver(dellaFinestra);
    // Exactly two entries: one at the start of the wait and one at its end.
    EXPECT_EQ(visto, (QStringList{"1 " + avvio::TestoAttesaArchivio(), "0 "}));
    EXPECT_EQ(stato(), "0 ");
}

TEST_F(Finestre, NewsTopicOpensOnTheFirstActivationOnly)
{
    MDIMain w(p.g);
    // A static flag that asks for the news topic, set by hand here in place of a start that would
    // request it.
    About::bMostraNovita = true;
    w.PrimaAttivazione();
    // No manual in the test's resources: the help service's warning shows that it was asked.
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_TRUE(messaggi[0].startsWith("Non trovo il file")) << messaggi[0].toStdString();
    EXPECT_FALSE(About::bMostraNovita) << "cleared even though the help failed";
    About::bMostraNovita = true;
    // The flag is set once more, yet the message count must stay at 1: after its first activation
    // the window no longer looks at it.
    w.PrimaAttivazione();
    EXPECT_EQ(messaggi.size(), 1) << "a later activation opens nothing";
    // Being static, the flag would carry over into other tests if it stayed set.
    About::bMostraNovita = false;
}

// Resets the stored placements twice, with the file present and with it already gone; both must
// pass without a message.
TEST_F(Finestre, ResetWindowPlacementsDeletesTheFileOnce)
{
    const QString ini = PercorsoFileFinestre(p.g.strCartellaProgramma);
    PosizioneFinestra pos;
    pos.Width = 6000;
    pos.Height = 4000;
    // Writes a real placement first, so that there is a file to delete.
    ASSERT_TRUE(SalvaPosizioneFinestra(p.g.strCartellaProgramma, "Pref_Stampe", pos));
    ASSERT_TRUE(QFileInfo::exists(ini));
    MDIMain w(p.g);
    w.voce("itmFinestre")->trigger();
    EXPECT_FALSE(QFileInfo::exists(ini));
    // The second time there is nothing to delete, which must not be treated as an error.
    w.voce("itmFinestre")->trigger();
    EXPECT_FALSE(QFileInfo::exists(ini));
    EXPECT_TRUE(messaggi.isEmpty()) << "no message either time";
}

TEST_F(Finestre, TurningProtectionOffFromTheMenuNeedsTheRightPassword)
{
    {
        protezione::ProtezioneAccesso pa(p.g);
        pa.ImpostaPassword("ROSSI");
        pa.ScriviStato(true);
    }
    MDIMain w(p.g);
    QAction *a = w.voce("itmProteggiAccesso");
    ASSERT_TRUE(a->isChecked());
    QString caption;
    // Builds a reply for a given password. It also keeps the window title in caption, because the
    // dialog is gone by the time the test can check it.
    const auto login = [&caption](const char *password) {
        return [&caption, password](QDialog &d) {
            if (d.objectName() == "frmLogin") {
                caption = d.windowTitle();
                d.findChild<QLineEdit *>("txtPrimaPassword")->setText(password);
                premi(d, "cmdMenu0");
            }
        };
    };
    risposta = login("VERDI");
    a->trigger();
    // The action's tick flips by itself on the trigger, so after a refusal the window has to tick
    // it again.
    EXPECT_TRUE(a->isChecked()) << "a wrong password leaves it on";
    EXPECT_EQ(caption, "Richiesta password");
    EXPECT_EQ(p.g.Impostazioni()->value("Preferenze/ProteggiConPassword").toString(), "1");
    risposta = login("ROSSI");
    a->trigger();
    EXPECT_FALSE(a->isChecked());
    // Switching protection off also removes the stored password, so switching it on later means
    // choosing a new one.
    EXPECT_FALSE(p.g.Impostazioni()->contains("Preferenze/Password"));
    EXPECT_FALSE(w.protezione().bAccessoConsentito);
}

// ---- tool strip, start screen keys, PDF manual ----------------------------------------------

TEST_F(Finestre, ToolStripButtonsOpenTheirMenusAndWindows)
{
    for (const bool usura : {false, true}) {
        prepara(usura);
        int ammortamento = 0;
        MDIMain::RegistraComando("Ammortamento", [&](MDIMain &, const QVariant &) { ++ammortamento; });
        MDIMain w(p.g);
        w.show();
        w.pulsante(1)->click();
        EXPECT_EQ(ammortamento, 1);

        w.pulsante(2)->click();
        EXPECT_TRUE(w.menu("mnuCalcoloRapido")->isVisible());
        // An open popup takes the mouse and keyboard, so it is hidden before the next button is
        // tried.
        w.menu("mnuCalcoloRapido")->hide();

        // The fourth button pops up the running edition's case menu.
        w.pulsante(3)->click();
        // The fourth button is the same in both editions, but its menu is not; the other edition's
        // menu must stay closed.
        QMenu *casi = w.menu(usura ? "mnuUsura" : "mnuEsperto");
        EXPECT_TRUE(casi->isVisible()) << usura;
        EXPECT_FALSE(w.menu(usura ? "mnuEsperto" : "mnuUsura")->isVisible()) << usura;
        casi->hide();

        // "Salvataggio pratiche": the space bar does nothing, any mouse button pops the menu up at once.
        QMenu *salv = w.menu("mnuSalvataggioPratiche");
        // A focused push button normally reacts to the space bar with a click; this one must not.
        pressKey(w.pulsante(6), Qt::Key_Space, Qt::NoModifier, " ");
        EXPECT_FALSE(salv->isVisible());
        // Sends just the press of the right button and no release, so the menu has to open on the
        // press itself.
        QMouseEvent destro(QEvent::MouseButtonPress, QPointF(3, 3), w.pulsante(6)->mapToGlobal(QPointF(3, 3)),
                           Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(w.pulsante(6), &destro);
        EXPECT_TRUE(salv->isVisible());
        QStringList voci;
        for (QAction *a : salv->actions())
            if (a->isVisible())
                voci << a->text();
        // The visible captions agree in both editions, although the restore entry is a submenu in
        // one and a single item in the other.
        EXPECT_EQ(voci, (QStringList{"&Salva l'archivio delle pratiche con nome...",
                                     "&Ripristina l'archivio delle pratiche..."}))
            << usura;
        salv->hide();
        // The handler refers to the counter of this round, so it is removed before the counter
        // goes out of scope.
        MDIMain::RegistraComando("Ammortamento", {});
    }
}

// Enter and Esc have the same effect on the start screen: one acceptance, an accepted result and
// the caption of the information box.
TEST_F(Finestre, StartScreenAcceptsWithEnterAndWithEsc)
{
    for (const int tasto : {int(Qt::Key_Return), int(Qt::Key_Escape)}) {
        // Closed in each round, because each new start screen opens the archive again through
        // Carica.
        p.g.dbArchivio.close();
        About a(p.g);
        avvio::OpzioniSequenza o;
        o.oggi = QDate::currentDate();
        o.desktop = QSize(1024, 768);
        a.Carica(o);
        int accettato = 0;
        QObject::connect(&a, &About::accettato, [&] { ++accettato; });
        a.show();
        pressKey(&a, tasto);
        EXPECT_EQ(accettato, 1) << tasto;
        EXPECT_EQ(a.result(), QDialog::Accepted) << tasto;
        EXPECT_EQ(a.findChild<QPushButton *>("cmdMenu0")->text(), "&OK") << tasto;
    }
}

// Placements stored larger than the screen (33750 x 16605 twips, 2250 x 1107 pixels: what a
// start once made of 21600 on a 1600-pixel desktop), and left of it: the start and exit screens
// and the dialogs open inside the screen's available area, their buttons with them.
TEST_F(Finestre, WindowsStoredLargerThanTheScreenOpenInsideIt)
{
    PosizioneFinestra enorme;
    enorme.Width = 33750;
    enorme.Height = 16605;
    // At 15 twips per pixel this is 200 pixels left of the screen, and the top below is 600 pixels
    // down, so position and size both need correcting.
    enorme.Left = -3000;
    enorme.Top = 9000;
    for (const char *nome : {"About", "Chiusura", "frmLogin"})
        ASSERT_TRUE(SalvaPosizioneFinestra(p.g.strCartellaProgramma, nome, enorme));
    const QRect schermo = QGuiApplication::primaryScreen()->availableGeometry();
    // Shows a dialog and compares it with the available screen area, including its frame. Visible
    // buttons are checked as well, since a dialog made smaller could leave them outside its edge.
    const auto dentro = [&](QDialog &d) {
        d.show();
        QApplication::processEvents();
        EXPECT_TRUE(schermo.contains(d.frameGeometry()))
            << d.objectName().toStdString() << " at " << d.frameGeometry().x() << "," << d.frameGeometry().y() << " "
            << d.frameGeometry().width() << "x" << d.frameGeometry().height();
        // Button positions are relative to their parent, so they are converted to screen
        // coordinates before the comparison.
        for (QPushButton *b : d.findChildren<QPushButton *>())
            if (b->isVisible())
                EXPECT_TRUE(schermo.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size())))
                    << d.objectName().toStdString() << " " << b->text().toStdString();
        d.hide();
    };
    {
        Chiusura c(p.g);
        dentro(c);
    }
    {
        protezione::ProtezioneAccesso pa(p.g);
        frmLogin f(p.g, pa);
        dentro(f);
    }
    p.g.dbArchivio.close();
    About a(p.g);
    avvio::OpzioniSequenza o;
    o.oggi = QDate::currentDate();
    o.desktop = QSize(1024, 768);
    a.Carica(o);
    dentro(a);
}

// The summary manual where no program shows a PDF: the user is told where the file is, in each
// edition.
TEST_F(Finestre, PdfManualWithNothingToShowItSaysWhereItIs)
{
    for (const bool usura : {false, true}) {
        prepara(usura);
        const QString pdf = p.g.CartellaGuida() + (usura ? "/Manuale_Velsor_Vadez.pdf" : "/Manuale_Velsor_Interessi.pdf");
        // The file has to exist but not to be readable as a manual, because the fake desktop is
        // told not to open it.
        testsupport::writeFile(pdf, "%PDF-1.4\n");
        // Makes the fake desktop behave as if no program were associated with this extension.
        desktop.noOpener = {QStringLiteral("pdf")};
        MDIMain w(p.g);
        messaggi.clear();
        w.voce("itmManualeSintesi")->trigger();
        ASSERT_EQ(messaggi.size(), 1) << usura;
        EXPECT_EQ(messaggi[0], "Il manuale si trova in \"" + pdf +
                                   "\", ma non è stato possibile aprirlo con il programma predefinito per i file PDF.");
        desktop.noOpener.clear();
    }
}

// Here no manual is written, so the other branch of the command is taken: the file is missing, and
// the message names the one belonging to the edition.
TEST_F(Finestre, MissingPdfManualNamesTheEditionsFile)
{
    for (const bool usura : {false, true}) {
        prepara(usura);
        MDIMain w(p.g);
        messaggi.clear();
        w.voce("itmManualeSintesi")->trigger();
        // Named by its place under the program's folders, never by the path of this machine.
        const QString atteso =
            usura ? QStringLiteral("Guida/Manuale_Velsor_Vadez.pdf") : QStringLiteral("Guida/Manuale_Velsor_Interessi.pdf");
        ASSERT_EQ(messaggi.size(), 1);
        EXPECT_EQ(messaggi[0], "Non trovo il file \"" + atteso + '"');
    }
}

// Stored colour numbers: 192 dark red, &H8000 dark green; the blink alternates dark red with
// the button face every second.
TEST_F(Finestre, IndicesStatusLineColoursAndBlinking)
{
    finestre::RigaIndici r;
    // The second member of the pair decides colour and blinking; false means the indices are up to
    // date.
    r.Imposta({"Gli indici e i tassi sono aggiornati alla data del 01-09-2009", false});
    // The number is read with red in its low byte and green in the next: &H8000 is 32768, or 128 *
    // 256, hence green 128, while 192 is plain red 192.
    EXPECT_EQ(r.palette().color(QPalette::WindowText), QColor(0, 128, 0));
    EXPECT_FALSE(r.lampeggia());

    r.Imposta({"Gli indici e i tassi sono aggiornati alla data del 31-08-2009 -- AGGIORNARE GLI INDICI --", true});
    EXPECT_EQ(r.palette().color(QPalette::WindowText), QColor(192, 0, 0));
    EXPECT_TRUE(r.lampeggia());
    // The tick is called by hand, so the alternation is tested without waiting for the timer.
    r.Tick();
    // Text in the colour of the button face blends into the background, which produces the dark
    // half of the blink.
    EXPECT_EQ(r.palette().color(QPalette::WindowText), QApplication::palette().color(QPalette::Button));
    r.Tick();
    EXPECT_EQ(r.palette().color(QPalette::WindowText), QColor(192, 0, 0));
}

TEST_F(Finestre, HeaderPictureMissingLeavesThePlainDarkBlueBox)
{
    // The test's resources hold no pictures; a 1440-pixel desktop takes the 1024 box.
    QWidget w;
    // The width passed in selects the box by steps, so 1440 falls back to the box named pct1024.
    QLabel *l = finestre::CreaIntestazione(p.g, 1440, &w);
    EXPECT_EQ(l->objectName(), "pct1024");
    EXPECT_TRUE(l->pixmap().isNull());
    // Without a picture the label must paint its own background, otherwise the blue set in its
    // palette would not appear.
    EXPECT_TRUE(l->autoFillBackground());
    EXPECT_EQ(l->palette().color(QPalette::Window), QColor(0, 57, 121));
}

// Esc on the exit screen must equal the cancelling button: the window stays visible, the answer is
// "Annulla" and the archive remains open for further work.
TEST_F(Finestre, EscOnTheExitScreenResumesWork)
{
    MDIMain w(p.g);
    w.show();
    risposta = [](QDialog &d) {
        if (d.objectName() == "Chiusura")
            pressKey(&d, Qt::Key_Escape);
    };
    EXPECT_FALSE(w.close());
    EXPECT_EQ(w.strAzione, "Annulla");
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(p.g.dbArchivio.isOpen());
}

} // namespace
