// The case list, the case-number prompt, the open-by-number loop and the finished-case list,
// offscreen, with stand-ins for the case header, the duplication options and the case window.

#include "archive_lists/ElencoPratiche.h"
#include "archive_lists/SelezioneNumero.h"
#include "archive_lists/ui/Comandi.h"
#include "archive_lists/ui/EliminaPratiche.h"
#include "archive_lists/ui/FinestrePratica.h"
#include "archive_lists/ui/ModelloPratiche.h"
#include "archive_lists/ui/RisultatoRicerca.h"
#include "archive_lists/ui/SelezionaPratica.h"
#include "foundation/Globali.h"
#include "foundation/ui/msgform.h"
#include "main_window/ui/MDIMain.h"
#include "schema/Schema.h"
#include "support/TestSupport.h"

#include "foundation_ui/FakeDesktop.h"

#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QStatusBar>
#include <gtest/gtest.h>

using namespace archive_lists;

namespace {

// What the stand-ins of case entry were asked, in order.
struct Chiamata
{
    // Tells which of the other fields were filled: "Opzioni" sets nothing more, "DatiPratica" goes
    // as far as bStampaDirettamente, and "Testata" fills them all.
    QString finestra; // "Testata", "Opzioni", "DatiPratica"
    QString strStato;
    QString chiave;
    bool bStampaDirettamente = false;
    QString numero, anno, progressivo;
    int opzione = 0;
};

struct Elenchi : ::testing::Test
{
    // Members are destroyed in reverse order, so the folder declared first outlives the archive
    // opened inside it.
    testsupport::TempFolder tmp;
    StatoGlobale g;
    // Built from g, so it has to come after it; the same holds for `scoped` and `desktop`.
    AmbitoGlobali ambito{g};
    case_entry::CasoAperto caso;
    FakeDesktop desktop;
    desktop::ScopedDesktop scoped{desktop};

    QList<Chiamata> chiamate;
    QString azioneTestata = QStringLiteral("OK");
    QString chiaveRisposta; // empty: the key asked
    int opzioneDuplicazione = 0;
    // What the stand-in header sees in PraticaCorrente when it is shown.
    ledger::SchedaPratica praticaAllaTestata;
    std::unique_ptr<AmbitoFinestrePratica> finestre;

    // Dialogs: texts of the message boxes; the prompt answered by `numero`/`anno` or cancelled.
    QStringList messaggi;
    // Called for dialogs that are neither message boxes nor msgform; while it is empty, such a
    // dialog gets no answer.
    std::function<void(QDialog &)> risposta;
    bool siAllaDomanda = true;
    QStringList domande;
    // The index of the button pressed in a msgform: 3 is "&Annulla" in the four choices offered
    // for a case that does not exist.
    int sceltaMsgPersonalizzato = 3;

    void SetUp() override
    {
        // The edition and the paths are set before the globals are initialised. The archive comes
        // last; its key "k" is needed again by the test that opens a second connection.
        ImpostaEdizione(g, false, QStringLiteral("1.2.3"));
        g.strCartellaProgramma = tmp.file(QStringLiteral("dati"));
        g.strCartellaRisorse = tmp.file(QStringLiteral("risorse"));
        g.strFileImpostazioni = tmp.file(QStringLiteral("impostazioni.ini"));
        InizializzaVariabiliGlobali(g);
        g.dbArchivio = schema::CreaArchivio(tmp.file(QStringLiteral("VelsorRiv.mdb")), QStringLiteral("k"), false,
                                            QDate(2026, 1, 1));
        FinestrePratica f;
        f.Testata = [this](const RichiestaTestata &r, QWidget *) {
            chiamate << Chiamata{QStringLiteral("Testata"), r.strStato, r.strChiavePratica, r.bStampaDirettamente,
                                 r.txtNumero, r.txtAnno, r.txtProgressivo, r.intOpzioniDuplicazione};
            // A copy taken at the moment of the call, since the command may change the open case
            // after the header has closed.
            praticaAllaTestata = caso.PraticaCorrente;
            return RispostaTestata{azioneTestata, chiaveRisposta.isEmpty() ? r.strChiavePratica : chiaveRisposta};
        };
        f.OpzioniDuplicazione = [this](QWidget *) {
            chiamate << Chiamata{QStringLiteral("Opzioni")};
            return opzioneDuplicazione;
        };
        f.DatiPratica = [this](const QString &stato, const QString &chiave, bool stampa, QWidget *) {
            chiamate << Chiamata{QStringLiteral("DatiPratica"), stato, chiave, stampa};
        };
        finestre = std::make_unique<AmbitoFinestrePratica>(f);
        // A question box is answered with Yes or No and goes to `domande`; other message boxes and
        // msgform texts go to `messaggi`, so a test can check that a warning appeared without a
        // question.
        desktop.answer = [this](QDialog &d) {
            if (auto *mb = qobject_cast<QMessageBox *>(&d)) {
                if (mb->objectName() == QStringLiteral("MsgDomanda")) {
                    domande << mb->text();
                    mb->button(siAllaDomanda ? QMessageBox::Yes : QMessageBox::No)->click();
                    return;
                }
                messaggi << mb->text();
                return;
            }
            if (auto *f = dynamic_cast<msgform *>(&d)) {
                messaggi << f->strMessaggio;
                // The choice has to be in place before done() ends the dialog: the result is
                // Accepted whichever button is meant, so the index alone tells them apart.
                f->pressed = sceltaMsgPersonalizzato;
                f->done(QDialog::Accepted);
                return;
            }
            if (risposta)
                risposta(d);
        };
    }

    void pratica(qint32 numero, int anno, int progressivo, const QString &creditore = {}, bool usura = false)
    {
        // Writes a row in Dati and nothing else, so a case made here has no movements. The columns
        // start with the year, whereas ChiaveDi takes the number first.
        g.dbArchivio.exec(QStringLiteral("INSERT INTO Dati (Anno, Numero, ProgressivoPratica, Chiave, Creditore, "
                                         "Debitore, Causale, CalcoloTassoUsura) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                          {anno, numero, progressivo, ChiaveDi(numero, anno, progressivo), creditore,
                           QStringLiteral("Debitore %1").arg(numero), QStringLiteral("Causale"), usura});
    }

    // The prompt answers with these texts and "&OK" (or Esc when numero is null).
    void rispondi(const char *numero, const char *anno)
    {
        // The lambda keeps the two pointers and not the texts, so they must outlive it; the tests
        // pass literals. It stays in force for later prompts until it is replaced.
        risposta = [numero, anno](QDialog &d) {
            auto *s = qobject_cast<SelezionaPratica *>(&d);
            if (!s)
                return;
            if (!numero) {
                pressKey(s->txtNumero, Qt::Key_Escape);
                return;
            }
            // Fixes the day before OK() completes a short year, so the result does not depend on
            // the clock.
            s->oggi = QDate(2026, 5, 4);
            s->txtNumero->setText(QString::fromUtf8(numero));
            s->txtAnno->setText(QString::fromUtf8(anno));
            s->OK();
        };
    }

    std::unique_ptr<RisultatoRicerca> apri(CriterioElenco criterio = CriterioElenco::Tutte, bool bUsura = false)
    {
        auto w = std::make_unique<RisultatoRicerca>(g, caso);
        // The criterion and the mode are set before show(), because the rows already follow them
        // when this function returns. The fixed size keeps scroll positions comparable.
        w->strCriterio = criterio;
        w->bUsura = bUsura;
        w->resize(1000, 600);
        w->show();
        return w;
    }

    // Reads the window's rows in list order. A progressive of 1 is left out of the text:
    // "12/2009", but "12/2009-3" for the third.
    static QStringList mostrati(const RisultatoRicerca &w)
    {
        QStringList out;
        for (const RigaPratica &r : w.righe())
            out << r.NumeroPratica();
        return out;
    }
    // Gives -1 when the grid has no current row.
    static int corrente(const RisultatoRicerca &w) { return w.grdRisultato->currentIndex().row(); }
};

TEST_F(Elenchi, CaptionENumeri)
{
    {
        // On an empty list the four commands that need a case (0, 2, 3 and 6) are off, while 1 and
        // 5 stay on.
        auto w = apri();
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Selezione tra le pratiche esistenti - [0 pratiche trovate su 0]"));
        EXPECT_FALSE(w->cmdMenu[3]->isEnabled());
        EXPECT_FALSE(w->cmdMenu[0]->isEnabled());
        EXPECT_FALSE(w->cmdMenu[2]->isEnabled());
        EXPECT_FALSE(w->cmdMenu[6]->isEnabled());
        EXPECT_TRUE(w->cmdMenu[5]->isEnabled());
        EXPECT_TRUE(w->cmdMenu[1]->isEnabled());
        // On an empty list the commands that need a row do nothing; the search answers "non esiste".
        w->Modifica();
        w->Duplica();
        w->Cancella();
        EXPECT_TRUE(chiamate.isEmpty());
        EXPECT_TRUE(messaggi.isEmpty());
        rispondi("7", "2009");
        w->Cerca();
        EXPECT_EQ(messaggi, QStringList{QStringLiteral("La pratica n. 7/2009 non esiste")});
        // After a failed search the focus is on "&Nuova", ready to create the case that was not
        // found.
        EXPECT_EQ(w->focusWidget(), w->cmdMenu[5]);
    }
    pratica(12, 2009, 1, QStringLiteral("Rossi"));
    {
        auto w = apri();
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Selezione tra le pratiche esistenti - [1 pratica trovata su 1]"));
    }
    pratica(12, 2009, 3, QStringLiteral("Bianchi"), true);
    pratica(7, 2009, 1, QStringLiteral("Alfa"));
    // Case 12/2009-3 was stored with the usury flag, so this criterion drops it: two are shown,
    // while the second count still covers the three in the archive.
    auto w = apri(CriterioElenco::SenzaCalcoloTassoUsura);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Selezione tra le pratiche esistenti - [2 pratiche trovate su 3]"));
    EXPECT_EQ(mostrati(*w), (QStringList{"12/2009", "7/2009"}));
    // The hidden identity columns and the shown ones.
    const QAbstractItemModel *m = w->grdRisultato->model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Numero pratica"));
    EXPECT_EQ(m->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Mov."));
    EXPECT_EQ(m->headerData(7, Qt::Horizontal).toString(), QStringLiteral("Causale del credito"));
    // Columns 1 to 3 are hidden in the view only; the model still gives their values, as the two
    // checks below show.
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(w->grdRisultato->isColumnHidden(c), c >= 1 && c <= 3) << c;
    EXPECT_EQ(m->index(0, 1).data().toString(), QStringLiteral("12"));
    EXPECT_EQ(m->index(0, 2).data().toString(), QStringLiteral("2009"));
    // The first row is selected at opening.
    EXPECT_EQ(corrente(*w), 0);
    EXPECT_TRUE(w->cmdMenu[0]->isEnabled());
    EXPECT_TRUE(w->cmdMenu[2]->isEnabled());
    EXPECT_TRUE(w->cmdMenu[3]->isEnabled());
    EXPECT_TRUE(w->cmdMenu[6]->isEnabled());

    g.bCalcoloTassoUsura = true;
    // The opposite criterion keeps just the flagged case, and the caption gets the suffix of that
    // mode.
    auto u = apri(CriterioElenco::CalcoloTassoUsura, true);
    EXPECT_EQ(mostrati(*u), QStringList{"12/2009-3"});
    EXPECT_EQ(u->windowTitle(), QStringLiteral("Selezione tra le pratiche esistenti - [1 pratica trovata su 3] - "
                                               "Calcolo del tasso (di usura)"));
}

TEST_F(Elenchi, OrdinePerIntestazione)
{
    pratica(1, 2020, 1, QStringLiteral("Zeta"));
    pratica(2, 2020, 1, QStringLiteral("alfa"));
    pratica(3, 2019, 1, QStringLiteral("Beta"));
    auto w = apri();
    // The order at opening is latest year first, and within a year the highest number first.
    EXPECT_EQ(mostrati(*w), (QStringList{"2/2020", "1/2020", "3/2019"}));
    QHeaderView *h = w->grdRisultato->horizontalHeader();
    // The signal is emitted directly, so no mouse position matters. By creditor, "alfa" comes
    // before "Beta" although a comparison by character code would put the small letter last.
    Q_EMIT h->sectionClicked(5);
    EXPECT_EQ(mostrati(*w), (QStringList{"2/2020", "3/2019", "1/2020"}));
    // "Mov." keeps the order and reads the list again (a new case shows up).
    pratica(4, 2018, 1, QStringLiteral("Gamma"));
    Q_EMIT h->sectionClicked(4);
    // "Gamma" lands between "Beta" and "Zeta", so the list was read again and kept the order by
    // creditor.
    EXPECT_EQ(mostrati(*w), (QStringList{"2/2020", "3/2019", "4/2018", "1/2020"}));
    // Column 0 brings back the order at opening, with the case added meanwhile in its place at the
    // end.
    Q_EMIT h->sectionClicked(0);
    EXPECT_EQ(mostrati(*w), (QStringList{"2/2020", "1/2020", "3/2019", "4/2018"}));
}

TEST_F(Elenchi, ModificaRiapreLaStessaPosizione)
{
    for (int i = 1; i <= 80; ++i)
        pratica(i, 2010, 1);
    auto w = apri();
    // Within the one year the list runs from 80 down to 1, so row 60 is case 20, the key expected
    // below.
    const QModelIndex i = w->grdRisultato->model()->index(60, 0);
    w->grdRisultato->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    w->grdRisultato->verticalScrollBar()->setValue(45);
    // Read back because the scroll bar may limit the 45 asked for; the comparison after the
    // command needs the value really reached.
    const int cima = w->grdRisultato->verticalScrollBar()->value();
    w->Modifica();
    ASSERT_EQ(chiamate.size(), 2);
    EXPECT_EQ(chiamate[0].finestra, QStringLiteral("Testata"));
    EXPECT_EQ(chiamate[0].strStato, QStringLiteral("Modifica"));
    EXPECT_EQ(chiamate[0].chiave, ChiaveDi(20, 2010, 1));
    EXPECT_FALSE(chiamate[0].bStampaDirettamente);
    EXPECT_EQ(chiamate[1].finestra, QStringLiteral("DatiPratica"));
    EXPECT_EQ(chiamate[1].strStato, QStringLiteral("Modifica"));
    EXPECT_EQ(chiamate[1].chiave, ChiaveDi(20, 2010, 1));
    // The row and the scroll position are both checked: restoring just the current row could leave
    // it at another height in the grid.
    EXPECT_EQ(corrente(*w), 60);
    EXPECT_EQ(w->grdRisultato->verticalScrollBar()->value(), cima);

    // A cancelled header opens no case window; Enter in the grid and a double click are "&Modifica".
    chiamate.clear();
    azioneTestata = QStringLiteral("Annulla");
    w->grdRisultato->setFocus();
    pressKey(w->grdRisultato, Qt::Key_Return);
    Q_EMIT w->grdRisultato->doubleClicked(w->grdRisultato->currentIndex());
    // Two entries for two gestures: each opened the header, and "Annulla" kept the case window
    // from following.
    ASSERT_EQ(chiamate.size(), 2);
    EXPECT_EQ(chiamate[0].finestra, QStringLiteral("Testata"));
    EXPECT_EQ(chiamate[1].finestra, QStringLiteral("Testata"));

    // With rows but none selected: the warning.
    w->grdRisultato->clearSelection();
    chiamate.clear();
    // Clearing the selection does not move the current row, so the commands must look at the
    // selection to know that no case is picked.
    w->Modifica();
    w->Duplica();
    EXPECT_TRUE(chiamate.isEmpty());
    EXPECT_EQ(messaggi, (QStringList{kMsgSelezionarePratica, kMsgSelezionarePratica}));
    EXPECT_FALSE(w->cmdMenu[0]->isEnabled());
}

// The whole list asked from the number dialog shows every case; its own "&Nuova" keeps the mode
// the last list of a case menu was given.
TEST_F(Elenchi, LElencoInteroTieneIlModoDellUltimoElenco)
{
    {
        // The four blocks depend on their order, because the mode outlives the main window: this
        // one sets it to true, the second finds it so, the third sets it to false and the fourth
        // finds that.
        MDIMain m(g);
        EXPECT_TRUE(MostraRisultatoRicerca(m.mdiArea(), g, caso, CriterioElenco::CalcoloTassoUsura, true)->bUsura);
    }
    {
        MDIMain m(g);
        // An absent value means "keep the mode of the last list", which is different from passing
        // false.
        RisultatoRicerca *tutte = MostraRisultatoRicerca(m.mdiArea(), g, caso, CriterioElenco::Tutte, std::nullopt);
        EXPECT_EQ(tutte->strCriterio, CriterioElenco::Tutte);
        EXPECT_TRUE(tutte->bUsura);
    }
    {
        MDIMain m(g);
        EXPECT_FALSE(MostraRisultatoRicerca(m.mdiArea(), g, caso, CriterioElenco::SenzaCalcoloTassoUsura, false)->bUsura);
    }
    {
        MDIMain m(g);
        EXPECT_FALSE(MostraRisultatoRicerca(m.mdiArea(), g, caso, CriterioElenco::Tutte, std::nullopt)->bUsura);
    }
}

// The case header and the case window put their own keys on the main window's panel (and the
// main window's as they close): back in the list, its keys are there again.
TEST_F(Elenchi, TastiDellElencoDopoLaFinestraDellaPratica)
{
    pratica(1, 2010, 1);
    MDIMain m(g);
    m.show();
    RisultatoRicerca *w = MostraRisultatoRicerca(m.mdiArea(), g, caso, CriterioElenco::Tutte, false);
    ASSERT_NE(w, nullptr);
    // Lets the pending window events run before the key panel is read.
    QApplication::processEvents();
    EXPECT_EQ(m.pannelloTasti()->text(), kTastiElenco);
    FinestrePratica f = FinestreCorrenti();
    // Imitates a case window: its own keys as it opens, the main window's as it closes. The list
    // has to put its keys back afterwards.
    f.DatiPratica = [&](const QString &, const QString &, bool, QWidget *) {
        m.pannelloTasti()->setText(QStringLiteral("tasti della pratica"));
        m.pannelloTasti()->setText(MDIMain::TestoTasti());
    };
    // Copied before f.Testata is replaced; the new function hands over to this one and would
    // otherwise call itself.
    const auto testata = f.Testata;
    f.Testata = [&](const RichiestaTestata &r, QWidget *p) {
        m.pannelloTasti()->setText(MDIMain::TestoTasti());
        return testata(r, p);
    };
    const AmbitoFinestrePratica stand(f);
    // Both answers are tried, because after "Annulla" a command ends without the case window and
    // must still restore the keys.
    for (const QString &azione : {QStringLiteral("OK"), QStringLiteral("Annulla")}) {
        azioneTestata = azione;
        // Picks the first row again for each answer, since three of the four commands need a
        // selected case.
        w->grdRisultato->selectionModel()->setCurrentIndex(w->grdRisultato->model()->index(0, 0),
                                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        for (const auto &comando : {&RisultatoRicerca::Modifica, &RisultatoRicerca::Nuova, &RisultatoRicerca::Duplica,
                                    &RisultatoRicerca::VisualizzaStampa}) {
            (w->*comando)();
            EXPECT_EQ(m.pannelloTasti()->text(), kTastiElenco) << azione.toStdString();
        }
    }

    // Another window of the area (the printed list's preview) that puts the main window's keys
    // back as it closes.
    auto *altra = new QWidget;
    // The other window becomes the active one while the panel changes; making the list active
    // again is what should bring its keys back.
    QMdiSubWindow *sotto = m.mdiArea()->addSubWindow(altra);
    sotto->setAttribute(Qt::WA_DeleteOnClose);
    sotto->show();
    m.mdiArea()->setActiveSubWindow(sotto);
    m.pannelloTasti()->setText(QStringLiteral("tasti dell'anteprima"));
    m.pannelloTasti()->setText(MDIMain::TestoTasti());
    m.mdiArea()->setActiveSubWindow(w->sottoFinestra());
    EXPECT_EQ(m.pannelloTasti()->text(), kTastiElenco);

    // Closing the list gives the panel back to the main window; the pending events are run first
    // so that the closing is complete.
    w->Chiudi();
    QApplication::processEvents();
    EXPECT_EQ(m.pannelloTasti()->text(), MDIMain::TestoTasti());
}

TEST_F(Elenchi, CercaENuova)
{
    pratica(7, 2009, 1);
    pratica(12, 2009, 1);
    pratica(12, 2009, 2);
    auto w = apri();
    // 07/09 finds 7/2009: compared as numbers, the year completed.
    rispondi("07", "09");
    w->Cerca();
    EXPECT_TRUE(messaggi.isEmpty());
    // The number stays as typed, while the year is completed in the answer itself; the leading
    // zero does not hinder the search.
    EXPECT_EQ(w->risposta.strNumero, QStringLiteral("07"));
    EXPECT_EQ(w->risposta.strAnno, QStringLiteral("2009"));
    EXPECT_EQ(w->righe().at(corrente(*w)).NumeroPratica(), QStringLiteral("7/2009"));
    EXPECT_EQ(w->focusWidget(), w->cmdMenu[0]);

    rispondi("7", "2009");
    w->Cerca();
    EXPECT_EQ(w->righe().at(corrente(*w)).NumeroPratica(), QStringLiteral("7/2009"));

    // Not listed: the message, back to the first row, the focus on "&Nuova", which pre-fills it.
    rispondi("15", "2009");
    w->Cerca();
    EXPECT_EQ(messaggi, QStringList{QStringLiteral("La pratica n. 15/2009 non esiste")});
    // A failed search leaves the row found before and goes to the top of the list.
    EXPECT_EQ(corrente(*w), 0);
    EXPECT_EQ(w->focusWidget(), w->cmdMenu[5]);
    w->Nuova();
    ASSERT_EQ(chiamate.size(), 2);
    EXPECT_EQ(chiamate[0].strStato, QStringLiteral("Nuovo"));
    EXPECT_EQ(chiamate[0].numero, QStringLiteral("15"));
    EXPECT_EQ(chiamate[0].anno, QStringLiteral("2009"));
    // The search asks for no progressive; "&Nuova" proposes 1 with the number and year that were
    // not found.
    EXPECT_EQ(chiamate[0].progressivo, QStringLiteral("1"));
    EXPECT_EQ(chiamate[1].finestra, QStringLiteral("DatiPratica"));
    EXPECT_EQ(chiamate[1].strStato, QStringLiteral("Nuovo"));

    // A cancelled search, or one with both fields empty, changes nothing and pre-fills nothing.
    for (const char *numero : {static_cast<const char *>(nullptr), ""}) {
        chiamate.clear();
        messaggi.clear();
        rispondi(numero, "");
        w->Cerca();
        EXPECT_TRUE(messaggi.isEmpty());
        // The 15/2009 searched for earlier must not come back here: it was used up or replaced by
        // the empty answer.
        w->Nuova();
        ASSERT_FALSE(chiamate.isEmpty());
        EXPECT_TRUE(chiamate[0].numero.isEmpty());
        EXPECT_TRUE(chiamate[0].anno.isEmpty());
    }
}

TEST_F(Elenchi, NuovaDaMenuUsura)
{
    pratica(1, 2020, 1, {}, true);
    // The global flag starts out contrary to the mode of the window, so it can only become true
    // through "&Nuova".
    g.bCalcoloTassoUsura = false;
    auto w = apri(CriterioElenco::CalcoloTassoUsura, true);
    // A leftover number in the open case, to show that it is cleared before the header sees it.
    caso.PraticaCorrente.Numero = 99;
    w->Nuova();
    EXPECT_TRUE(g.bCalcoloTassoUsura);
    EXPECT_TRUE(praticaAllaTestata.CalcoloTassoUsura);
    EXPECT_EQ(praticaAllaTestata.Numero, 0); // the open case was reset
}

// The picked cases go to the removal once the user says yes: in the order picked, or from the top
// of the list down for the finished-case list; nothing without a pick (a warning) or a yes.
TEST_F(Elenchi, PraticheDaCancellareNellOrdineChiesto)
{
    // The function is tried on a bare grid with the search layout, without a list window around
    // it.
    QWidget finestra;
    auto *griglia = new QTableView(&finestra);
    ModelloPratiche modello(ModelloPratiche::Disposizione::Ricerca);
    griglia->setModel(&modello);
    griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    griglia->setSelectionMode(QAbstractItemView::MultiSelection);
    // An empty list ends the call with no message; with rows but no pick, further down, there is a
    // warning.
    EXPECT_FALSE(PraticheDaCancellare(&finestra, *griglia, modello, kMsgSelezionarePratica, false)) << "empty list";
    EXPECT_TRUE(messaggi.isEmpty());
    QList<RigaPratica> righe;
    for (int n : {10, 20, 30})
        righe << RigaPratica{n, 2009};
    modello.Imposta(righe);
    EXPECT_FALSE(PraticheDaCancellare(&finestra, *griglia, modello, kMsgSelezionarePratica, false));
    EXPECT_EQ(messaggi, QStringList{kMsgSelezionarePratica});
    // In multi-selection mode the second pick does not undo the first. Picking 2 before 0 makes
    // the two orders differ: {2, 0} as picked, {0, 2} from the top.
    griglia->selectRow(2);
    griglia->selectRow(0);
    siAllaDomanda = false;
    EXPECT_FALSE(PraticheDaCancellare(&finestra, *griglia, modello, kMsgSelezionarePratica, false)) << "no";
    siAllaDomanda = true;
    for (const bool dallAlto : {false, true}) {
        const std::optional<PraticheScelte> s = PraticheDaCancellare(&finestra, *griglia, modello, kMsgSelezionarePratica, dallAlto);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->righe, dallAlto ? (QList<int>{0, 2}) : (QList<int>{2, 0}));
        ASSERT_EQ(s->pratiche.size(), 2);
        EXPECT_EQ(s->pratiche[0].Numero, dallAlto ? 10 : 30);
        EXPECT_EQ(s->pratiche[1].Numero, dallAlto ? 30 : 10);
    }
    // One refusal and two confirmations: the calls without rows or without a pick returned before
    // the question.
    EXPECT_EQ(domande.size(), 3);
}

TEST_F(Elenchi, CancellaSoloLeRigheCancellate)
{
    pratica(3, 2020, 1);
    pratica(2, 2020, 1);
    pratica(1, 2020, 1);
    // Makes the database refuse to delete the movements of 2/2020. A row trigger fires only when
    // there is such a row, hence the insert that follows.
    g.dbArchivio.exec(QStringLiteral("CREATE TRIGGER rifiuta BEFORE DELETE ON ScalTot WHEN OLD.Chiave = '%1' "
                                     "BEGIN SELECT RAISE(ABORT, 'rifiutata'); END")
                          .arg(ChiaveDi(2, 2020, 1)));
    g.dbArchivio.exec(QStringLiteral("INSERT INTO ScalTot (Chiave) VALUES (?)"), {ChiaveDi(2, 2020, 1)});
    auto w = apri();
    QItemSelectionModel *s = w->grdRisultato->selectionModel();
    // Adds to the first row, which is selected at opening, so three cases are picked with two
    // calls.
    s->select(w->grdRisultato->model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    s->select(w->grdRisultato->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);

    // No: nothing changes.
    siAllaDomanda = false;
    w->grdRisultato->setFocus();
    pressKey(w->grdRisultato, Qt::Key_Delete);
    EXPECT_EQ(domande, QStringList{QStringLiteral("Si conferma la cancellazione delle 3 pratiche selezionate?")});
    EXPECT_EQ(w->righe().size(), 3);

    // Yes: 3/2020 goes, 2/2020 is refused and stays whole, 1/2020 is not touched.
    siAllaDomanda = true;
    // The cases go in list order and the run stops at the first refusal, so 1/2020 stays even
    // though nothing prevents its removal.
    w->Cancella();
    EXPECT_EQ(mostrati(*w), (QStringList{"2/2020", "1/2020"}));
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_TRUE(messaggi[0].startsWith(QStringLiteral("La pratica n. 2/2020 non è stata cancellata"))) << messaggi[0].toStdString();
    // The refused case still has its row in Dati, so a failed removal does not leave half a case.
    EXPECT_EQ(ContaPratiche(g.dbArchivio), 2);
    // The caption's counts follow the list: the case deleted is gone from both.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Selezione tra le pratiche esistenti - [2 pratiche trovate su 2]"));

    domande.clear();
    // Replaces the selection with the single row of 1/2020, which also changes the question to its
    // singular form.
    w->grdRisultato->selectionModel()->setCurrentIndex(w->grdRisultato->model()->index(1, 0),
                                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    w->Cancella();
    EXPECT_EQ(domande, QStringList{QStringLiteral("Si conferma la cancellazione della pratica selezionata?")});
    EXPECT_EQ(mostrati(*w), QStringList{"2/2020"});
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Selezione tra le pratiche esistenti - [1 pratica trovata su 1]"));
    EXPECT_TRUE(w->cmdMenu[6]->isEnabled());

    // The last case gone, the commands on a case are off.
    g.dbArchivio.exec(QStringLiteral("DROP TRIGGER rifiuta"));
    // No row is picked here: the removal above left 2/2020 selected, and without the trigger it
    // can now go.
    w->Cancella();
    EXPECT_TRUE(mostrati(*w).isEmpty());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Selezione tra le pratiche esistenti - [0 pratiche trovate su 0]"));
    for (int i : {0, 2, 3, 6})
        EXPECT_FALSE(w->cmdMenu[i]->isEnabled()) << i;
}

TEST_F(Elenchi, VisualizzaStampaImpostaLaPratica)
{
    pratica(12, 2009, 3, QStringLiteral("Banca"));
    auto w = apri();
    w->VisualizzaStampa();
    ASSERT_EQ(chiamate.size(), 2);
    // The header already finds the case of the current row loaded, taken from the snapshot made
    // when it was called.
    EXPECT_EQ(praticaAllaTestata.Numero, 12);
    EXPECT_EQ(praticaAllaTestata.Anno, 2009);
    EXPECT_EQ(praticaAllaTestata.ProgressivoPratica, 3);
    EXPECT_EQ(praticaAllaTestata.Chiave, QStringLiteral("000001220090003"));
    EXPECT_EQ(praticaAllaTestata.Creditore, QStringLiteral("Banca"));
    // Marked as calculated and saved, and both calls carry the request to print directly.
    EXPECT_TRUE(praticaAllaTestata.Calcolata);
    EXPECT_TRUE(praticaAllaTestata.Salvata);
    EXPECT_TRUE(chiamate[0].bStampaDirettamente);
    EXPECT_EQ(chiamate[1].strStato, QStringLiteral("Modifica"));
    EXPECT_TRUE(chiamate[1].bStampaDirettamente);
    // Its hint says what it does: the reports of the case on the current row, not of the list.
    QEvent entra(QEvent::Enter);
    // The hint is shown when the pointer enters the button, so an Enter event is sent to it in
    // place of a mouse move.
    QApplication::sendEvent(w->cmdMenu[3], &entra);
    EXPECT_EQ(w->StatusBar->currentMessage(), QStringLiteral("Visualizza e stampa i prospetti della pratica selezionata"));
}

TEST_F(Elenchi, Duplica)
{
    pratica(12, 2009, 1);
    auto w = apri();
    // -1 means that the options were cancelled; the command then stops before the header.
    opzioneDuplicazione = -1;
    w->Duplica();
    ASSERT_EQ(chiamate.size(), 1);
    EXPECT_EQ(chiamate[0].finestra, QStringLiteral("Opzioni"));

    // The header cancelled: no case window, the list not read again.
    chiamate.clear();
    opzioneDuplicazione = 1;
    azioneTestata = QStringLiteral("Annulla");
    w->Duplica();
    ASSERT_EQ(chiamate.size(), 2);
    EXPECT_EQ(chiamate[1].strStato, QStringLiteral("Duplica"));
    EXPECT_EQ(chiamate[1].opzione, 1);
    EXPECT_EQ(chiamate[1].chiave, ChiaveDi(12, 2009, 1));

    // Confirmed: the case window opens the copy; the list shows it afterwards.
    chiamate.clear();
    azioneTestata = QStringLiteral("OK");
    chiaveRisposta = ChiaveDi(12, 2009, 2);
    pratica(12, 2009, 2);
    w->Duplica();
    ASSERT_EQ(chiamate.size(), 3);
    EXPECT_EQ(chiamate[2].finestra, QStringLiteral("DatiPratica"));
    EXPECT_EQ(chiamate[2].strStato, QStringLiteral("Duplica"));
    // The case window gets the key answered by the header, not that of the case copied.
    EXPECT_EQ(chiamate[2].chiave, ChiaveDi(12, 2009, 2));
    // Within one number and year the progressives rise, unlike the numbers, which fall.
    EXPECT_EQ(mostrati(*w), (QStringList{"12/2009", "12/2009-2"}));
}

TEST_F(Elenchi, EscChiude)
{
    pratica(1, 2020, 1);
    auto w = apri();
    w->grdRisultato->setFocus();
    pressKey(w->grdRisultato, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

// ---- the prompt -------------------------------------------------------------------------------

TEST_F(Elenchi, PromptRisposte)
{
    // One way of leaving the prompt: the action, the number and year expected in the answer, and
    // whether the prompt should still be open.
    struct Caso
    {
        const char *nome;
        std::function<void(SelezionaPratica &)> azione;
        QString numero, anno;
        bool aperto = false;
    };
    // "-" stands for a confirmation with both boxes empty and an empty number for a cancellation,
    // so the caller can tell them apart; the year is untouched in both. The short years give the
    // latest year up to 2026 that ends in the digits typed: 9 gives 2019 and 27 gives 1927.
    const Caso casi[] = {
        {"both empty", [](SelezionaPratica &s) { s.OK(); }, "-", "prima"},
        {"number and short year",
         [](SelezionaPratica &s) {
             s.txtNumero->setText("15");
             s.txtAnno->setText("9");
             s.OK();
         },
         "15", "2019"},
        {"year 27", [](SelezionaPratica &s) {
             s.txtNumero->setText("007");
             s.txtAnno->setText("27");
             s.OK();
         },
         "007", "1927"},
        {"Esc in the year", [](SelezionaPratica &s) {
             s.txtAnno->setText("2009");
             pressKey(s.txtAnno, Qt::Key_Escape);
         },
         "", "prima"},
        {"Annulla", [](SelezionaPratica &s) { s.cmdAnnulla->click(); }, "", "prima"},
        {"closed by the window manager", [](SelezionaPratica &s) { s.close(); }, "", "prima"},
        {"number without year", [](SelezionaPratica &s) {
             s.txtNumero->setText("15");
             s.OK();
         },
         "prima", "prima", true},
    };
    for (const Caso &c : casi) {
        // Both fields start with a marker, so one the prompt did not write can be told from one it
        // emptied.
        RispostaNumero r{QStringLiteral("prima"), QStringLiteral("prima")};
        SelezionaPratica s(g, r, false);
        s.oggi = QDate(2026, 5, 4);
        s.show();
        c.azione(s);
        EXPECT_EQ(r.strNumero, c.numero) << c.nome;
        EXPECT_EQ(r.strAnno, c.anno) << c.nome;
        EXPECT_EQ(s.isVisible(), c.aperto) << c.nome;
    }
    // One message for the whole table: the number without a year is the only case that is refused.
    EXPECT_EQ(messaggi, QStringList{kMsgNumeroEAnno});
}

TEST_F(Elenchi, PromptCampi)
{
    RispostaNumero r;
    g.bCalcoloTassoUsura = true;
    // The third argument changes the title from "Modifica" to "Ricerca"; the suffix comes from the
    // global flag.
    SelezionaPratica s(g, r, false);
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Modifica della pratica - Calcolo del tasso (di usura)"));
    SelezionaPratica dallElenco(g, r, true);
    EXPECT_EQ(dallElenco.windowTitle(), QStringLiteral("Ricerca della pratica - Calcolo del tasso (di usura)"));
    s.oggi = QDate(2026, 5, 4);
    s.show();
    // Focus changes, which the checks below rely on, need an active window.
    QApplication::setActiveWindow(&s);
    // Typing letters, a sign or a point changes nothing; a paste cannot bring them either.
    s.txtNumero->setFocus();
    for (const char *t : {"1", "a", "-", ".", "2"})
        QTest::keyClicks(s.txtNumero, QString::fromLatin1(t));
    EXPECT_EQ(s.txtNumero->text(), QStringLiteral("12"));
    s.txtNumero->selectAll();
    // The selected "12" would be replaced by a valid paste; one with a letter is refused whole and
    // not reduced to "45".
    s.txtNumero->insert(QStringLiteral("4x5"));
    EXPECT_EQ(s.txtNumero->text(), QStringLiteral("12"));
    // No length limit that cuts: a digit too many is kept, for "&OK" to refuse it with the reason.
    EXPECT_GT(s.txtNumero->maxLength(), 7);
    EXPECT_GT(s.txtAnno->maxLength(), 4);
    // Enter moves on; leaving the year completes it, except towards "&Annulla".
    pressKey(s.txtNumero, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s.txtAnno);
    QTest::keyClicks(s.txtAnno, QStringLiteral("98"));
    s.cmdAnnulla->setFocus();
    // On the way to "&Annulla" the year stays as typed; the same move towards "&OK" turns 98 into
    // 1998.
    EXPECT_EQ(s.txtAnno->text(), QStringLiteral("98"));
    s.txtAnno->setFocus();
    s.cmdOK->setFocus();
    EXPECT_EQ(s.txtAnno->text(), QStringLiteral("1998"));
    EXPECT_TRUE(s.cmdOK->isDefault());
}

// A number or a year with a digit too many, typed with no pause: kept whole, and "&OK" refuses it
// with the limit, the focus on that box.
TEST_F(Elenchi, PromptNumeroOltreIlLimite)
{
    RispostaNumero r;
    SelezionaPratica s(g, r, false);
    s.oggi = QDate(2026, 5, 4);
    s.show();
    QApplication::setActiveWindow(&s);
    s.txtNumero->setFocus();
    // Eight digits against a limit of seven. Cutting the text would leave 3006200, a valid number
    // that nobody meant.
    QTest::keyClicks(s.txtNumero, QStringLiteral("30062003"));
    EXPECT_EQ(s.txtNumero->text(), QStringLiteral("30062003"));
    // Keys go to the widget that has the focus, as they would for a user, so this Enter has to
    // move to the year for the next digits to land there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(s.txtAnno, QStringLiteral("2009"));
    messaggi.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(messaggi, QStringList{QStringLiteral("Il numero indicato supera il massimo consentito (9999999)")});
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(s.txtNumero->text(), QStringLiteral("30062003"));
    EXPECT_EQ(s.focusWidget(), s.txtNumero);
    // The number is now within its limit, so the check goes on to the year, whose five digits
    // exceed 9999.
    s.txtNumero->setText(QStringLiteral("3006"));
    s.txtAnno->setText(QStringLiteral("20091"));
    messaggi.clear();
    s.OK();
    EXPECT_EQ(messaggi, QStringList{QStringLiteral("L'anno indicato supera il massimo consentito (9999)")});
    EXPECT_EQ(s.focusWidget(), s.txtAnno);
    s.txtAnno->setText(QStringLiteral("2009"));
    s.OK();
    // Earlier refusals leave no trace: once both boxes are valid the prompt closes and answers.
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(r.strNumero, QStringLiteral("3006"));
    EXPECT_EQ(r.strAnno, QStringLiteral("2009"));
}

// Number, Enter, year, Enter: the prompt answers at the second Enter, the year completed.
TEST_F(Elenchi, PromptInvioDallAnnoConferma)
{
    RispostaNumero r;
    SelezionaPratica s(g, r, false);
    s.oggi = QDate(2026, 5, 4);
    s.show();
    QApplication::setActiveWindow(&s);
    s.txtNumero->setFocus();
    QTest::keyClicks(s.txtNumero, QStringLiteral("12"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), s.txtAnno);
    QTest::keyClicks(s.txtAnno, QStringLiteral("25"));
    // This Enter does two things in order: it completes 25 to 2025, then confirms, so the answer
    // holds the full year.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(s.result(), QDialog::Accepted);
    EXPECT_EQ(r.strNumero, QStringLiteral("12"));
    EXPECT_EQ(r.strAnno, QStringLiteral("2025"));
}

// ---- open by number ---------------------------------------------------------------------------

struct ApriPerNumero : Elenchi
{
    // Counts how often the whole list was asked for; the function passed below opens no window.
    int elenchi = 0;
    QStringList prompt; // answers given, in order: "numero/anno", "" for Esc
    // Hides the fixture's function that opens the list. The local `risposta` is the number answer
    // and not the dialog handler of the same name.
    void apri(bool bUsura = false)
    {
        RispostaNumero risposta;
        ApriPraticaPerNumero(g, caso, risposta, bUsura, nullptr, [this] { ++elenchi; });
    }
    void risposte(QList<std::pair<const char *, const char *>> r)
    {
        // The queue is shared because copies of a std::function copy what it captured; this way
        // each prompt takes the next answer whichever copy is called.
        auto coda = std::make_shared<QList<std::pair<const char *, const char *>>>(std::move(r));
        risposta = [this, coda](QDialog &d) {
            auto *s = qobject_cast<SelezionaPratica *>(&d);
            // With the queue used up the prompt gets no answer from here.
            if (!s || coda->isEmpty())
                return;
            const auto [n, a] = coda->takeFirst();
            // Recorded before the null test, so `prompt` also counts the ones closed with Esc.
            prompt << QString::fromUtf8(n);
            if (!n) {
                pressKey(s, Qt::Key_Escape);
                return;
            }
            s->oggi = QDate(2026, 5, 4);
            s->txtNumero->setText(QString::fromUtf8(n));
            s->txtAnno->setText(QString::fromUtf8(a));
            s->OK();
        };
    }
};

TEST_F(ApriPerNumero, EsistenteApreProgressivoUno)
{
    pratica(15, 2009, 1);
    pratica(15, 2009, 2);
    risposte({{"15", "09"}});
    apri();
    ASSERT_EQ(chiamate.size(), 2);
    EXPECT_EQ(chiamate[0].strStato, QStringLiteral("Modifica"));
    // The key is seven digits of number, four of year and four of progressive: 0000015, 2009,
    // 0001. Progressive 2 exists as well but is not the one opened.
    EXPECT_EQ(chiamate[0].chiave, QStringLiteral("000001520090001"));
    EXPECT_EQ(chiamate[1].finestra, QStringLiteral("DatiPratica"));
    EXPECT_EQ(chiamate[1].chiave, QStringLiteral("000001520090001"));
    EXPECT_EQ(elenchi, 0);
}

TEST_F(ApriPerNumero, VuotoMostraLElencoEscAnnulla)
{
    risposte({{"", ""}});
    apri();
    // Both boxes empty ask for the list; Esc, below, leaves the count at 1 and opens nothing.
    EXPECT_EQ(elenchi, 1);
    EXPECT_TRUE(chiamate.isEmpty());
    risposte({{nullptr, nullptr}});
    apri();
    EXPECT_EQ(elenchi, 1);
    EXPECT_TRUE(chiamate.isEmpty());
}

TEST_F(ApriPerNumero, InesistenteLeQuattroScelte)
{
    // "&Correggi numero" asks again, "&Annulla" ends.
    sceltaMsgPersonalizzato = 1;
    // The second answer is needed because correcting the number opens the prompt again; its Esc
    // ends the loop.
    risposte({{"5", "2020"}, {nullptr, nullptr}});
    apri();
    EXPECT_EQ(prompt.size(), 2);
    EXPECT_EQ(messaggi.value(0), QStringLiteral("La pratica n. 5/2020 non esiste"));
    EXPECT_TRUE(chiamate.isEmpty());

    // Index 0, the list: it is asked for through the callback, and no case window opens.
    sceltaMsgPersonalizzato = 0; // "&Seleziona"
    risposte({{"5", "2020"}});
    apri();
    EXPECT_EQ(elenchi, 1);

    sceltaMsgPersonalizzato = 3; // "&Annulla"
    risposte({{"5", "2020"}});
    apri();
    EXPECT_EQ(elenchi, 1);
    EXPECT_TRUE(chiamate.isEmpty());

    // "&Nuova pratica": the header in "Nuovo" with number, year and 1; then the case it added,
    // as a new case (the proposals of a new case, as from the list's "Nuova").
    sceltaMsgPersonalizzato = 2;
    // The header may answer with another key than the one proposed; the case window must open
    // 6/2020 and not 5/2020.
    chiaveRisposta = ChiaveDi(6, 2020, 1); // the user changed the number in the header
    risposte({{"5", "20"}});
    // Passing true must reach the open case before the header is shown, as the flag in its
    // snapshot proves.
    apri(true);
    ASSERT_EQ(chiamate.size(), 2);
    EXPECT_EQ(chiamate[0].strStato, QStringLiteral("Nuovo"));
    EXPECT_EQ(chiamate[0].numero, QStringLiteral("5"));
    EXPECT_EQ(chiamate[0].anno, QStringLiteral("2020"));
    EXPECT_EQ(chiamate[0].progressivo, QStringLiteral("1"));
    EXPECT_TRUE(praticaAllaTestata.CalcoloTassoUsura);
    EXPECT_EQ(chiamate[1].strStato, QStringLiteral("Nuovo"));
    EXPECT_EQ(chiamate[1].chiave, ChiaveDi(6, 2020, 1));
    EXPECT_EQ(SceltePraticaInesistente(),
              (QStringList{"&Seleziona", "&Correggi numero", "&Nuova pratica", "&Annulla"}));
}

// ---- finished cases ---------------------------------------------------------------------------

TEST_F(Elenchi, PraticheEsauriteDallAltoInBasso)
{
    pratica(1, 2020, 1);
    pratica(2, 2020, 2);
    pratica(3, 2020, 1);
    // No movement rows exist, so the 4 expected for case 2 can only come from this column.
    g.dbArchivio.exec(QStringLiteral("UPDATE Dati SET Movimenti = Numero * 2"));
    EliminaPratiche w(g);
    w.resize(900, 500);
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Selezione delle pratiche da eliminare"));
    const QAbstractItemModel *m = w.grdRisultato->model();
    EXPECT_EQ(m->index(1, 0).data().toString(), QStringLiteral("2/2020-2"));
    EXPECT_EQ(m->index(1, 1).data().toString(), QStringLiteral("4")); // the stored count
    // This list hides columns 5 to 7, whereas the case list hides 1 to 3.
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(w.grdRisultato->isColumnHidden(c), c >= 5) << c;
    // Unlike the case list, this one opens with no row selected, so a removal right away ends in
    // the warning.
    EXPECT_FALSE(w.grdRisultato->selectionModel()->hasSelection());

    w.Cancella();
    EXPECT_EQ(messaggi, QStringList{kMsgSelezionareAlmenoUnaPratica});

    // Picked bottom first: moved from the top down all the same.
    QItemSelectionModel *s = w.grdRisultato->selectionModel();
    s->select(m->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    s->select(m->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Notes each case as it enters PraticheEsaurite; read back by rowid, the notes show the order
    // in which the cases were moved.
    g.dbArchivio.exec(QStringLiteral("CREATE TRIGGER ordine AFTER INSERT ON PraticheEsaurite "
                                     "BEGIN INSERT INTO RaccoltaInformazioni (Chiave, Pannello) VALUES (NEW.Chiave, 0); END"));
    w.grdRisultato->setFocus();
    pressKey(w.grdRisultato, Qt::Key_Delete);
    EXPECT_EQ(domande, QStringList{QStringLiteral("Si conferma la cancellazione delle 2 pratiche selezionate?")});
    EXPECT_EQ(w.modello()->rowCount(), 1);
    EXPECT_EQ(w.modello()->riga(0).NumeroPratica(), QStringLiteral("2/2020-2"));
    const db::Rows ordine = g.dbArchivio.query(QStringLiteral("SELECT Chiave FROM RaccoltaInformazioni ORDER BY rowid"));
    ASSERT_EQ(ordine.size(), 2);
    // Case 3 stands at the top of the list and goes first although it was picked second to last
    // row down: the order of picking has no effect here.
    EXPECT_EQ(ordine[0].at(0).toString(), ChiaveDi(3, 2020, 1));
    EXPECT_EQ(ordine[1].at(0).toString(), ChiaveDi(1, 2020, 1));
    // The two cases have left Dati, not just the grid.
    EXPECT_EQ(ContaPratiche(g.dbArchivio), 1);
}

// A list read while another station holds the archive: the user is told, with "Riprova"; after
// the other station has finished, the retry reads the cases. Both lists; each waits the busy
// timeout.
TEST_F(Elenchi, AListThatFoundTheArchiveInUseIsReadAgainAtRiprova)
{
    pratica(1, 2020, 1);
    pratica(2, 2020, 1);
    // A second connection to the same file, with the key given in SetUp, plays the other station.
    db::Database altra = db::Database::open(g.dbArchivio.path(), QStringLiteral("k"));
    QStringList visti;
    // Replaces the fixture's handler for this test; messages now go to `visti`.
    desktop.answer = [&](QDialog &d) {
        if (auto *f = dynamic_cast<msgform *>(&d)) {
            visti << f->strMessaggio;
            // The lock is released before "Riprova" is chosen, since the new reading starts when
            // the dialog ends.
            altra.execScript("COMMIT;"); // the other station has finished
            f->pressed = 0; // "Riprova"
            f->done(QDialog::Accepted);
        }
    };
    const QString atteso = QStringLiteral("Non è stato possibile leggere l'elenco delle pratiche:\n"
                                          "I dati sono in uso da un'altra postazione o da un altro programma: "
                                          "riprovare più tardi");
    {
        altra.execScript("BEGIN EXCLUSIVE;");
        const auto w = apri();
        // Exactly one message: the first reading failed and the second succeeded.
        EXPECT_EQ(visti, QStringList{atteso});
        EXPECT_EQ(mostrati(*w), (QStringList{QStringLiteral("2/2020"), QStringLiteral("1/2020")}));
    }
    visti.clear();
    {
        // The COMMIT in the handler ended the first lock, so it is taken again for the second
        // list.
        altra.execScript("BEGIN EXCLUSIVE;");
        EliminaPratiche w(g);
        w.resize(900, 500);
        w.show();
        EXPECT_EQ(visti, QStringList{atteso});
        EXPECT_EQ(w.modello()->rowCount(), 2);
    }
}

} // namespace
