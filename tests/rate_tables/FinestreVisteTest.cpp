// The read-only views, offscreen: the chooser of F8 and F9 and what each option opens, the modal
// rate view, the all-rates view, the index views, the Euribor view and a case's Euribor options.

#include "Archivi.h"
#include "foundation_ui/FakeDesktop.h"

#include "case_form/CasoAperto.h"
#include "foundation/Errore.h"
#include "foundation/Preferenze.h"
#include "foundation/report/ui/AnteprimaProspetto.h"
#include "foundation/ui/Desktop.h"
#include "foundation/ui/TastiFunzione.h"
#include "main_window/ui/MDIMain.h"
#include "rate_tables/SceltaTassi.h"
#include "rate_tables/VisteTabelle.h"
#include "rate_tables/ui/Comandi.h"
#include "rate_tables/ui/ComandiViste.h"
#include "rate_tables/ui/Comune.h"
#include "rate_tables/ui/GrigliaTassi.h"
#include "rate_tables/ui/IntestazioneGruppi.h"
#include "rate_tables/ui/ModelliViste.h"
#include "rate_tables/ui/OpzioniTassoEuribor.h"
#include "rate_tables/ui/SceltaTassiDaVisualizzare.h"
#include "rate_tables/ui/VisTassiModale.h"
#include "rate_tables/ui/VisualizzazioneEuribor.h"
#include "rate_tables/ui/VisualizzazioneIndici.h"
#include "rate_tables/ui/VisualizzazioneTassi.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

using namespace rate_tables;

namespace {

// The background that the modal view's tests expect on a row entered by the user. The hex value
// beside it is in blue-green-red order: 80 is blue 128, the two FF are green and red 255.
const QColor kGiallo(255, 255, 128); // lngColoreRigheUtente &H80FFFF

// Common ground of the tests below: a small archive with its globals, and a fake desktop that
// answers dialogs in place of a user. Members are destroyed in reverse order, so the two scope
// objects end before the archive and the desktop they were built on. Keep that order when adding a
// member.
struct FinestreViste : ::testing::Test
{
    tabelletest::ArchivioPiccolo f;
    AmbitoGlobali ambito{f.g};
    FakeDesktop desktop;
    desktop::ScopedDesktop scoped{desktop};
    QStringList dialoghi; // object names, in order
    QStringList messaggi; // texts of the message boxes
    // What a test does with each dialog that is not a message box.
    std::function<void(QDialog &)> risposta;

    FinestreViste()
    {
        // The name is noted before anything else, so `dialoghi` also lists message boxes, under
        // the name "MsgBox". A test that expects no dialog at all can therefore compare this one
        // list.
        desktop.answer = [this](QDialog &d) {
            dialoghi << d.objectName();
            // A message box stops here and never reaches `risposta`, so a test's handler may cast
            // straight to the dialog it expects.
            if (auto *m = qobject_cast<QMessageBox *>(&d)) {
                messaggi << m->text();
                return;
            }
            // Calling an empty std::function throws, and several tests set no handler. Their
            // dialogs are then only recorded by name.
            if (risposta)
                risposta(d);
        };
    }
    ~FinestreViste() override
    {
        // Both hooks live outside the fixture and outlast it. Tests put lambdas in them, one of
        // which refers to a list local to the test, so they are emptied before the next test can
        // trigger them.
        ImpostaSaltaEventoActivate({});
        case_form::ImpostaCasoAperto({});
    }

    // Printing tests call this before `VisualizzaStampa`. With the preference off, printing opens
    // the preview dialog, whose document `leggiAnteprima` can read. The test on missing templates
    // leaves it out on purpose and gets the Word message.
    void anteprima() { ScriviPreferenza(f.a(), QStringLiteral("UtilizzaWord"), false); }

    // Adds one row a month from `dal`, with rates rising by an eighth and the key alternating from
    // VELSOR. The second row (i = 1) is thus 01-02-1990, 1.125, UTENTE, "  riga 2 ". The blanks
    // around the description let a test see how a view trims and pads it.
    void tassi(const QString &tabella, int righe, const QDate &dal = QDate(1990, 1, 1))
    {
        // A table name cannot be a bound parameter, so it is put into the statement text, while
        // the values are bound.
        for (int i = 0; i < righe; ++i)
            f.a().exec(QStringLiteral("INSERT INTO %1 (Data, Tasso, Chiave, Causale, TassoAuto) VALUES (?, ?, ?, ?, ?)")
                           .arg(tabella),
                       {dal.addMonths(i), 1.0 + i / 8.0, i % 2 ? QStringLiteral("UTENTE") : QStringLiteral("VELSOR"),
                        QStringLiteral("  riga %1 ").arg(i + 1), true});
    }

    // Adds consecutive years with only January and December filled. January rises by one a year
    // from 100, and December is 101.25 except in the last year, where it is 0. With 1980 and 20,
    // the rows run to 1999, whose January is 119 and December 0.
    void anni(const QString &tabella, int primo, int quanti)
    {
        for (int a = primo; a < primo + quanti; ++a)
            f.a().exec(QStringLiteral("INSERT INTO %1 (Anno, GEN, DIC) VALUES (?, ?, ?)").arg(db::quoteIdentifier(tabella)),
                       {a, 100.0 + a - primo, a == primo + quanti - 1 ? 0.0 : 101.25});
    }

    // Adds a coefficient valid for start dates within one year from `dal`: 01-01-1990 gives the
    // range up to 31-12-1990. The range of end dates is the same for each row. `indice` is the
    // position of the series among the index view's tabs, as the tests with 0, 3 and 5 rely on.
    void coefficiente(int indice, const QDate &dal, double c)
    {
        f.a().exec(QStringLiteral("INSERT INTO CoefficientiDiCorrezione (Indice, DataInizioMin, DataInizioMax, DataFineMin, "
                                  "DataFineMax, Coefficiente) VALUES (?, ?, ?, ?, ?, ?)"),
                   {indice, dal, dal.addYears(1).addDays(-1), QDate(2011, 1, 1), QDate(2027, 12, 31), c});
    }

    // Adds one day's fixing with the two outermost tenors only; the columns between stay unset.
    // The 12-month rate is a QVariant so that a null can stand for a missing rate. The two column
    // names start with a digit and so must be quoted in SQL.
    void fixing(const QString &tabella, const QDate &d, double settimana, const QVariant &dodici)
    {
        f.a().exec(QStringLiteral("INSERT INTO %1 (Data, \"1settimana\", \"12mesi\", TassoRicavato) VALUES (?, ?, ?, 0)")
                       .arg(tabella),
                   {d, settimana, dodici});
    }

    // The document of the preview window that opens, with its caption.
    std::function<void(QDialog &)> leggiAnteprima(report::Document &doc, QString &caption)
    {
        // The results go out through references, so `doc` and `caption` must live as long as the
        // handler is installed. They are filled while the preview is open, and the test reads them
        // once the printing call has returned. Another kind of dialog leaves both as they were.
        return [&doc, &caption](QDialog &d) {
            if (auto *a = qobject_cast<AnteprimaProspetto *>(&d)) {
                doc = a->documento();
                caption = a->windowTitle();
            }
        };
    }

    // Joins the texts of the pages into one list. `contains` on it compares whole items, so a
    // search for part of a text needs `filter`, as the test on the printed blanks does.
    static QStringList testiPagine(const report::Document &doc)
    {
        QStringList out;
        for (int p = 0; p < doc.pageCount(); ++p)
            out << doc.pageTexts(p);
        return out;
    }
};

// ---- the chooser -------------------------------------------------------------------------------

// What the chooser's options opened, as text: "tassi 9", "euribor 1", "indice IndiciCostoVita", ...
struct Aperture
{
    QStringList aperte;
    // Whether the chooser is to believe a case is open. The callback reads it at the moment of the
    // call, so a test may change it between two openings.
    bool caso = false;
    // Gives the chooser callbacks that only write a line in `aperte`, so no real window opens and
    // the order of openings can be compared as text. The callbacks hold `this`: the object must
    // outlive the chooser that uses them.
    AperturaViste viste()
    {
        AperturaViste a;
        a.vistaTassi = [this](QWidget *, int k) { aperte << QStringLiteral("tassi %1").arg(k); };
        a.vistaEuribor = [this](QWidget *, int t) { aperte << QStringLiteral("euribor %1").arg(t); };
        a.vistaIndice = [this](QWidget *, const QString &t) { aperte << QStringLiteral("indice ") + t; };
        a.scaglioni = [this](QWidget *, bool d) { aperte << QStringLiteral("scaglioni %1").arg(d ? "debitore" : "creditore"); };
        a.casoAperto = [this] { return caso; };
        return a;
    }
};

// One form serves both keys, and the constructor's argument decides which of its two frames shows.
// The form itself is never shown here, so the test asks `isHidden`, which gives a frame's own
// state; `isVisible` would be false for both.
TEST_F(FinestreViste, ChooserFramesAndFirstOption)
{
    SceltaTassiDaVisualizzare f8(kSceltaTassi);
    EXPECT_EQ(f8.windowTitle(), QStringLiteral("Visualizzazione tassi e indici"));
    EXPECT_FALSE(f8.fraTasso()->isHidden());
    EXPECT_TRUE(f8.fraIndice()->isHidden());
    EXPECT_EQ(f8.fraTasso()->title(), QStringLiteral(" Tasso da visualizzare "));
    // Seventeen buttons means option numbers 0 to 16, the last two being the bracket options.
    EXPECT_EQ(f8.fraTasso()->findChildren<QRadioButton *>().size(), 17);
    EXPECT_TRUE(f8.optTasso(0)->isChecked());
    EXPECT_EQ(f8.optTasso(0)->text(), QStringLiteral("Tasso di interesse legale (art. 1284 c.c.)"));
    EXPECT_EQ(f8.opzioneSelezionata(), 0);
    EXPECT_TRUE(f8.cmdOK()->isDefault());

    SceltaTassiDaVisualizzare f9(kSceltaIndici);
    EXPECT_TRUE(f9.fraTasso()->isHidden());
    EXPECT_FALSE(f9.fraIndice()->isHidden());
    EXPECT_EQ(f9.fraIndice()->findChildren<QRadioButton *>().size(), 6);
    EXPECT_TRUE(f9.optIndice(0)->isChecked());
    // The ampersand is part of the button's text: Qt keeps the shortcut mark in what `text()`
    // returns.
    EXPECT_EQ(f9.optIndice(0)->text(), QStringLiteral("c.d. C&osto della vita (famiglie operai ed impiegati: FOI)"));
}

// With no placement stored, the chooser opens at 47,5 % by 76,6 % of the screen, the Euribor
// options at half its width and height, in the middle (never below what their layout asks).
TEST_F(FinestreViste, ChooserAndEuriborOptionsOpenAtTheirShareOfTheScreen)
{
    const QRect schermo = QGuiApplication::primaryScreen()->availableGeometry();
    const auto quota = [&](QWidget &w, double fl, double fa) {
        // The fraction is cut off, not rounded. On a screen 800 by 800 the chooser's share is 380
        // by 612, since 0.766 times 800 is 612.8.
        const QSize q(int(schermo.width() * fl), int(schermo.height() * fa));
        // `expandedTo` takes the larger value for width and height separately. A share of 380 by
        // 612 with a size hint of 420 by 500 gives 420 by 612.
        EXPECT_EQ(w.size(), q.expandedTo(w.sizeHint()).expandedTo(w.minimumSize())) << w.objectName().toStdString();
        EXPECT_GE(w.width(), q.width());
        EXPECT_GE(w.height(), q.height());
    };
    SceltaTassiDaVisualizzare f8(kSceltaTassi);
    f8.show();
    quota(f8, 0.475, 0.766);
    f8.close();
    OpzioniTassoEuribor o(f.g, false, ledger::OpzioniEuribor{});
    o.show();
    quota(o, 0.5, 0.5);
    // The offset of the available area is added because a screen need not start at 0,0. The halves
    // are integer divisions, so an odd remainder leaves the extra pixel on the right or at the
    // bottom.
    EXPECT_EQ(o.pos(), QPoint(schermo.x() + (schermo.width() - o.width()) / 2, schermo.y() + (schermo.height() - o.height()) / 2));
    o.close();
}

// Every option opens its window; the chooser then comes back with the same option selected.
TEST_F(FinestreViste, ChooserOpensEachOptionsWindowAndComesBack)
{
    // One row of the table: the frame passed to the chooser, the option number within it, and the
    // line expected in `aperte`.
    struct Caso
    {
        int frame;
        int opzione;
        const char *aperta;
    };
    // An option's number is not always the number handed to the view. Rate options 0, 3 and 7 pass
    // their own number, 8 and 9 open the Euribor view on tab 0 or 1, and after those two the
    // number falls by one: 10 opens kind 9 and 14 opens kind 13. The index options pass a table
    // name.
    const Caso casi[] = {
        {1, 0, "tassi 0"},    {1, 3, "tassi 3"},     {1, 7, "tassi 7"},      {1, 8, "euribor 0"},
        {1, 9, "euribor 1"},  {1, 10, "tassi 9"},    {1, 14, "tassi 13"},    {1, 15, "scaglioni creditore"},
        {1, 16, "scaglioni debitore"}, {0, 0, "indice IndiciCostoVita"}, {0, 5, "indice IndiciCostoVitaBolzano"},
    };
    for (const Caso &c : casi) {
        Aperture a;
        // Options 15 and 16 open nothing without a case, so the flag is set for the whole table.
        a.caso = true;
        int volte = 0;
        bool stessa = false;
        // The handler runs twice for each row. The first time it picks the option and confirms;
        // the second time, when the chooser has come back, it notes whether the option is still
        // selected and cancels, which ends the round.
        risposta = [&](QDialog &d) {
            auto *s = qobject_cast<SceltaTassiDaVisualizzare *>(&d);
            // Inside a lambda a failed ASSERT leaves only the lambda, not the test.
            ASSERT_TRUE(s);
            QRadioButton *o = c.frame == 1 ? s->optTasso(c.opzione) : s->optIndice(c.opzione);
            if (volte++ == 0) {
                o->setChecked(true);
                s->cmdOK()->click();
            } else {
                // Read before the cancel click, while the chooser is still open with the selection
                // it came back with.
                stessa = o->isChecked();
                s->cmdAnnulla()->click();
            }
        };
        MostraSceltaTassi(c.frame, nullptr, a.viste());
        EXPECT_EQ(a.aperte, QStringList{QString::fromUtf8(c.aperta)}) << c.opzione;
        EXPECT_EQ(volte, 2) << c.opzione;
        EXPECT_TRUE(stessa) << "option " << c.opzione << " still selected";
    }
}

TEST_F(FinestreViste, BracketOptionsOnlyWithACaseOpen)
{
    Aperture a;
    // Starts at the opposite of the expected result, so the check after the call also proves that
    // the handler ran.
    bool offerte = true;
    risposta = [&](QDialog &d) {
        auto *s = qobject_cast<SceltaTassiDaVisualizzare *>(&d);
        offerte = s->optTasso(15)->isEnabled() && s->optTasso(16)->isEnabled();
        // Even selected by hand, no editor opens without a case.
        s->optTasso(16)->setChecked(true);
        s->cmdOK()->click();
        // The chooser returns after OK even when nothing was opened. From here on the handler only
        // cancels; if it kept pressing OK, the chooser would keep coming back.
        risposta = [](QDialog &d2) { static_cast<SceltaTassiDaVisualizzare &>(d2).cmdAnnulla()->click(); };
    };
    MostraSceltaTassi(kSceltaTassi, nullptr, a.viste());
    EXPECT_FALSE(offerte);
    EXPECT_TRUE(a.aperte.isEmpty());

    // Now with a case open: this time it is enough to read the state of the two options and
    // cancel, since opening them is covered by the table test above.
    a.caso = true;
    risposta = [&](QDialog &d) {
        auto *s = qobject_cast<SceltaTassiDaVisualizzare *>(&d);
        offerte = s->optTasso(15)->isEnabled() && s->optTasso(16)->isEnabled();
        s->cmdAnnulla()->click();
    };
    MostraSceltaTassi(kSceltaTassi, nullptr, a.viste());
    EXPECT_TRUE(offerte);
}

// "&OK" sets the case window's bSaltaEventoActivate; "&Annulla", Esc and the close box clear it.
TEST_F(FinestreViste, ChooserSetsAndClearsTheCaseWindowsActivationSkip)
{
    // The three ways of leaving the chooser without a choice. They must have the same effect on
    // the flag, so one loop runs them all.
    const std::function<void(SceltaTassiDaVisualizzare &)> chiusure[] = {
        [](SceltaTassiDaVisualizzare &s) { s.cmdAnnulla()->click(); },
        [](SceltaTassiDaVisualizzare &s) { pressKey(&s, Qt::Key_Escape); },
        [](SceltaTassiDaVisualizzare &s) { s.close(); },
    };
    for (const auto &chiudi : chiusure) {
        QList<bool> valori;
        // Registered again in each round because `valori` is a new list each time and the lambda
        // holds a reference to it.
        ImpostaSaltaEventoActivate([&](bool b) { valori << b; });
        Aperture a;
        int volte = 0;
        risposta = [&](QDialog &d) {
            auto &s = static_cast<SceltaTassiDaVisualizzare &>(d);
            // OK on the first opening sets the flag; the way of closing under test is used when
            // the chooser returns.
            if (volte++ == 0)
                s.cmdOK()->click();
            else
                chiudi(s);
        };
        MostraSceltaTassi(kSceltaTassi, nullptr, a.viste());
        // The order matters as much as the values: true from OK, then false from the closing. A
        // second true or a missing false fails here.
        EXPECT_EQ(valori, (QList<bool>{true, false}));
        EXPECT_EQ(a.aperte, QStringList{QStringLiteral("tassi 0")});
    }
}

// F8 and F9 from the main window; the bracket option runs the case window's "Scaglioni".
TEST_F(FinestreViste, FunctionKeysAndMenuItems)
{
    MDIMain m(f.g);
    m.show();
    // The key actions and commands are shared by the whole program, so leftovers of another test
    // are cleared before the real ones are registered.
    AzzeraAzioniTastiFunzione();
    RegistraComandiRateTables();
    QList<bool> scaglioni;
    // Takes the place of the case window's command and notes its argument, true for debtor
    // brackets. The lambda refers to a local list, which is why the command is emptied again at
    // the end of the test.
    MDIMain::RegistraComando(QStringLiteral("Scaglioni"),
                             [&](MDIMain &, const QVariant &a) { scaglioni << a.toBool(); });
    // Supplies an open case, without which the chooser would keep the bracket options disabled.
    // The fixture's destructor removes it.
    case_form::ImpostaCasoAperto([] {
        case_form::CasoPerScaglioni c;
        c.strChiave = QStringLiteral("000001220260001");
        return std::optional<case_form::CasoPerScaglioni>(c);
    });

    int frame = -1;
    int volte = 0;
    risposta = [&](QDialog &d) {
        auto *s = qobject_cast<SceltaTassiDaVisualizzare *>(&d);
        // Only the chooser is answered here; another dialog would be recorded by name and
        // otherwise ignored.
        if (!s)
            return;
        frame = s->intFrame();
        // The count goes up only for the rate chooser, because `&&` stops at the first false. F8
        // therefore picks the debtor brackets once and cancels on the return, while the index
        // chooser of F9 is cancelled at once.
        if (frame == kSceltaTassi && volte++ == 0) {
            s->optTasso(16)->setChecked(true);
            s->cmdOK()->click();
        } else {
            s->cmdAnnulla()->click();
        }
    };
    // The key goes in by reference. The handler sets it to 0 to say it has used it, hence the
    // variable and the check on the next lines.
    int tasto = Qt::Key_F8;
    GestisciTastiFunzione(tasto, Qt::NoModifier, &m);
    EXPECT_EQ(tasto, 0);
    EXPECT_EQ(frame, kSceltaTassi);
    EXPECT_EQ(scaglioni, QList<bool>{true});
    tasto = Qt::Key_F9;
    GestisciTastiFunzione(tasto, Qt::NoModifier, &m);
    EXPECT_EQ(frame, kSceltaIndici);

    // The menu's three views, each a fresh modal window; the key list while one is open.
    QStringList tasti;
    // Reads the key list while the view is still open; once it closes, the main window's own text
    // is back, as checked further down.
    risposta = [&](QDialog &) { tasti << m.pannelloTasti()->text(); };
    // Drops the chooser's openings recorded so far, so that the list compared below holds just the
    // three views.
    dialoghi.clear();
    for (const char *voce : {"itmVisualizzazioneTassi", "itmVisualizzazioneISTAT", "itmVisualizzazioneEuribor"})
        m.voce(QString::fromLatin1(voce))->trigger();
    EXPECT_EQ(dialoghi, (QStringList{"VisualizzazioneTassi", "VisualizzazioneIndici", "VisualizzazioneEuribor"}));
    // The rate and index views name F8 and F9 in the main window's key list while they are open.
    EXPECT_EQ(tasti, (QStringList{TestoTastiTabelle(), TestoTastiTabelle(), MDIMain::TestoTasti()}));
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join(" / ").toStdString();
    EXPECT_EQ(m.pannelloTasti()->text(), MDIMain::TestoTasti());
    // Removes the lambda before `scaglioni`, which it refers to, goes out of scope.
    MDIMain::RegistraComando(QStringLiteral("Scaglioni"), {});
}

// ---- the modal rate view -----------------------------------------------------------------------

TEST_F(FinestreViste, ModalRateViewListWithoutEditing)
{
    // Two rows are enough for both cases: the first has the key VELSOR, the second UTENTE, and
    // only the second must be coloured.
    tassi(QStringLiteral("Tas_Lega"), 2);
    VisTassiModale v(f.g, 0);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Visualizzazione Tasso di interesse legale"));
    // Counting the buttons shows that the view has nothing for adding, changing or deleting: there
    // is only print and close.
    EXPECT_EQ(v.findChildren<QPushButton *>().size(), 2);
    EXPECT_EQ(v.cmdMenu(0)->text(), QStringLiteral("&Visualizza/Stampa"));
    EXPECT_EQ(v.cmdMenu(1)->text(), QStringLiteral("C&hiudi"));
    EXPECT_TRUE(v.cmdMenu(0)->isEnabled());
    const QAbstractItemModel *m = v.griglia()->grdTassi()->model();
    ASSERT_EQ(m->rowCount(), 2);
    // An invalid value means the model gives no colour, so the table paints its normal background.
    EXPECT_FALSE(m->index(0, 0).data(Qt::BackgroundRole).isValid()) << "supplied row plain";
    EXPECT_EQ(m->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), kGiallo);
    EXPECT_TRUE(v.griglia()->grdTassi()->isColumnHidden(ModelloTassi::ColChiave));

    // An empty table: nothing to print.
    VisTassiModale vuota(f.g, 13);
    EXPECT_FALSE(vuota.cmdMenu(0)->isEnabled());
    // Kinds this view does not cover are refused in the constructor, before a window can show.
    // Euribor has a view of its own, and 14 lies just past 13, which the line above still accepts.
    EXPECT_THROW(VisTassiModale(f.g, kTipoEuribor), Errore);
    EXPECT_THROW(VisTassiModale(f.g, 14), Errore);
}

// Yield kinds such as 3 use a second grid in place of the ordinary one, so the colouring of user
// rows is checked there too.
TEST_F(FinestreViste, ModalRateViewColoursUserYieldRows)
{
    const TipoTasso t = TipoDelTasso(f.g, 3);
    // The date lies far ahead so that the new row comes last, whatever yields the archive already
    // holds. The test then looks at the last row without knowing how many there are.
    InserisciRendimento(f.a(), t, QDate(2031, 1, 1), num::Currency::fromDouble(4), num::Currency::fromDouble(12.5),
                        CalcolaNetto(num::Currency::fromDouble(4), num::Currency::fromDouble(12.5)));
    VisTassiModale v(f.g, 3);
    EXPECT_TRUE(v.griglia()->grdTassi()->isHidden());
    const QAbstractItemModel *m = v.griglia()->grdTassi_Rend()->model();
    ASSERT_GT(m->rowCount(), 0);
    EXPECT_EQ(m->index(m->rowCount() - 1, 0).data(Qt::BackgroundRole).value<QColor>(), kGiallo);
}

// The grid keeps the key in a hidden column, so the test makes sure that printing, which does not
// depend on what is hidden on screen, leaves it out as well.
TEST_F(FinestreViste, ModalRateViewPrintsTheListWithoutItsKeys)
{
    tassi(QStringLiteral("Tas_Fondiario"), 3);
    anteprima();
    report::Document doc;
    QString caption;
    risposta = leggiAnteprima(doc, caption);
    VisTassiModale v(f.g, 9);
    v.VisualizzaStampa();
    EXPECT_EQ(dialoghi, QStringList{QStringLiteral("StampaTassi")});
    EXPECT_EQ(caption, QStringLiteral("Stampa Tasso di mora del Credito Fondiario"));
    const QStringList t = testiPagine(doc);
    EXPECT_TRUE(t.contains(QStringLiteral("TASSO DI MORA DEL CREDITO FONDIARIO")));
    // The third row: two months after the first, 01-01-1990. Finding it shows that the list was
    // printed to its end.
    EXPECT_TRUE(t.contains(QStringLiteral("01-03-1990")));
    EXPECT_FALSE(t.contains(QStringLiteral("VELSOR")));
    EXPECT_FALSE(t.contains(QStringLiteral("UTENTE")));
}

// ---- the all-rates view ------------------------------------------------------------------------

TEST_F(FinestreViste, RateViewKindsLabelAndNote)
{
    // Set before the view is built. The Windows line ending is there to see that the note shows a
    // single line break, not two.
    f.g.arrNormativaTassi[10] = QStringLiteral("Art. 44 D.P.R. 602/1973\r\nsemestrale");
    VisualizzazioneTassi v(f.g);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Visualizzazione Tassi"));
    // Thirteen entries, whose position is not the same as the kind of rate. `VociVistaTassi` maps
    // one to the other: position 9, for example, is kind 10, so the note stored above under 10
    // appears there.
    ASSERT_EQ(v.lstTasso()->count(), 13);
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(v.lstTasso()->item(i)->text(), VociVistaTassi().at(i).strDidascalia);
    EXPECT_EQ(v.intTassoVisualizzato(), 0) << "it opens on the legal rate";
    EXPECT_TRUE(v.lblTassoSemestrale()->isHidden());
    EXPECT_TRUE(v.txtAnnotazioni()->isReadOnly());
    EXPECT_EQ(v.txtAnnotazioni()->palette().color(QPalette::Base), QColor(255, 255, 198));

    // Goes through the whole list: the half-yearly remark shows for one kind only, and exactly one
    // of the two grids is visible, chosen by `TipoRendimento`.
    for (int pos = 0; pos < 13; ++pos) {
        v.lstTasso()->setCurrentRow(pos);
        const int tipo = VociVistaTassi().at(pos).intElemento;
        EXPECT_EQ(v.intTassoVisualizzato(), tipo) << pos;
        EXPECT_EQ(v.lblTassoSemestrale()->isHidden(), tipo != kTipoTassoSemestrale) << pos;
        EXPECT_EQ(v.griglia()->grdTassi()->isHidden(), TipoRendimento(tipo)) << pos;
        EXPECT_EQ(v.griglia()->grdTassi_Rend()->isHidden(), !TipoRendimento(tipo)) << pos;
    }
    v.lstTasso()->setCurrentRow(9);
    EXPECT_EQ(v.txtAnnotazioni()->toPlainText(), QStringLiteral("Art. 44 D.P.R. 602/1973\nsemestrale"));
    EXPECT_EQ(v.lblTassoSemestrale()->text(), QStringLiteral("(*) Tasso semestrale e non annuale"));
}

// In contrast to the modal view, this one does not tell user rows from supplied ones, so here the
// background must be the same for both.
TEST_F(FinestreViste, RateViewRowsAlikeAndDescriptionsAfterThreeBlanks)
{
    tassi(QStringLiteral("Tas_Lega"), 2);
    VisualizzazioneTassi v(f.g);
    const QAbstractItemModel *m = v.griglia()->grdTassi()->model();
    ASSERT_EQ(m->rowCount(), 2);
    // Stored as "  riga 1 ": the description is trimmed on both sides and then gets three blanks
    // in front.
    EXPECT_EQ(m->index(0, ModelloTassi::ColCausale).data().toString(), QStringLiteral("   riga 1"));
    // A user row looks like a supplied one: both on the grid's own background.
    const QColor fondo = v.griglia()->grdTassi()->palette().color(QPalette::Base);
    for (int r = 0; r < 2; ++r) {
        const QVariant b = m->index(r, 0).data(Qt::BackgroundRole);
        // A model may give no colour or give the base colour itself; on screen the two look alike,
        // so both are accepted.
        EXPECT_EQ(b.isValid() ? b.value<QColor>() : fondo, fondo) << r;
    }
    EXPECT_TRUE(v.griglia()->grdTassi()->isColumnHidden(ModelloTassi::ColChiave));
}

// The first visible row is the row count less 17: row 23 of 40; 17 rows or fewer from the first.
TEST_F(FinestreViste, RateViewScrollsToTheLatestRows)
{
    // Forty rows less 17 is row 23, which is index 22. With 17 rows the difference is 0, the first
    // row.
    tassi(QStringLiteral("Tas_Prim"), 40);
    tassi(QStringLiteral("Tas_INPS"), 17);
    VisualizzazioneTassi v(f.g);
    v.show();
    // From row 23 to row 40 there are 18 rows. If that many fitted in the window, the scroll bar
    // would reach its end before row 23 came to the top, so the window is kept low.
    v.resize(900, 300); // fewer than 18 rows in sight
    // Lets the new size take effect first, since how far a table can scroll depends on its height.
    QApplication::processEvents();
    v.lstTasso()->setCurrentRow(5); // Tas_Prim
    QTableView *g = v.griglia()->grdTassi();
    // `rowAt(0)` gives the row at the upper edge of the visible area, counted from 0.
    EXPECT_EQ(g->rowAt(0), 22);
    v.lstTasso()->setCurrentRow(6); // Tas_INPS
    EXPECT_EQ(g->rowAt(0), 0);
    v.close();
}

// The print follows the screen: the note above the list, descriptions with their leading blanks,
// no key.
TEST_F(FinestreViste, RateViewPrintsNoteAndBlanksNeverTheKey)
{
    tassi(QStringLiteral("Tas_Lega"), 2);
    f.g.arrNormativaTassi[0] = QStringLiteral("Art. 1284 c.c.");
    anteprima();
    report::Document doc;
    QString caption;
    risposta = leggiAnteprima(doc, caption);
    VisualizzazioneTassi v(f.g);
    v.VisualizzaStampa();
    EXPECT_EQ(caption, QStringLiteral("Stampa Tasso di interesse legale"));
    const QStringList t = testiPagine(doc);
    EXPECT_TRUE(t.contains(QStringLiteral("Art. 1284 c.c.")));
    // `filter` searches within the texts, so it finds the item together with its blanks.
    // `value(0)` gives an empty string when nothing matches, which makes the check fail with the
    // printed texts as its message rather than read past the end of the list.
    EXPECT_TRUE(t.filter(QStringLiteral("riga 1")).value(0).startsWith(QStringLiteral("   "))) << t.join(" / ").toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("VELSOR")));
}

TEST_F(FinestreViste, RateViewWithoutTemplatesWarnsOfWord)
{
    // Points to a folder that does not exist in the test's temporary directory. The preview is not
    // switched on here, so printing looks for its Word template and finds none.
    f.g.strCartellaModelli = f.tmp.file(QStringLiteral("nessuna"));
    VisualizzazioneTassi v(f.g);
    v.VisualizzaStampa();
    // An ASSERT, because the next line reads the first message and must not run on an empty list.
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_TRUE(messaggi.at(0).startsWith(QStringLiteral("Non è possibile creare il documento Word (.docx)")));
}

TEST_F(FinestreViste, RateViewKeys)
{
    // Created on the heap because the window deletes itself on closing. The QPointer turns null
    // when that happens, so the test can ask about the window without touching freed memory.
    VisualizzazioneTassi *v = new VisualizzazioneTassi(f.g);
    v->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<VisualizzazioneTassi> guardia(v);
    v->show();
    // Three presses that differ only in their modifiers must open the print settings once, so just
    // one of the combinations may answer.
    pressKey(v->lstTasso(), Qt::Key_S, Qt::ControlModifier);
    pressKey(v->lstTasso(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    pressKey(v->lstTasso(), Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(dialoghi, QStringList{QStringLiteral("Pref_Stampe")});
    pressKey(v->lstTasso(), Qt::Key_Escape);
    QApplication::processEvents();
    // The deletion may still be pending after `processEvents`, so a window that is gone and one
    // that is merely hidden both count as closed.
    EXPECT_TRUE(guardia.isNull() || !guardia->isVisible()) << "Esc closes the window";
    // Frees the window if its deletion is still pending. If it is gone the pointer is null, and
    // deleting null does nothing.
    delete guardia.data();
}

// ---- the index views ---------------------------------------------------------------------------

TEST_F(FinestreViste, IndexViewTabsSwitchSeries)
{
    // The archive comes with coefficients of its own; without them the row counts below depend
    // only on what the test adds.
    f.a().exec(QStringLiteral("DELETE FROM CoefficientiDiCorrezione"));
    anni(QStringLiteral("IndiciCostoVita"), 1980, 20);
    anni(QStringLiteral("IndiciPrezziProduzione"), 2020, 3);
    // The later period goes in first, so that stored order and date order differ and the test can
    // tell which one the view keeps.
    coefficiente(0, QDate(1990, 1, 1), 1.5);
    coefficiente(0, QDate(1980, 1, 1), 2.25);
    coefficiente(3, QDate(2020, 1, 1), 1.0);
    VisualizzazioneIndici v(f.g);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Visualizzazione Indici"));
    ASSERT_TRUE(v.SftTabs1());
    ASSERT_EQ(v.SftTabs1()->count(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(v.SftTabs1()->tabText(i), DidascaliaSchedaIndici(i));
    EXPECT_EQ(v.strTabellaCorrente(), QStringLiteral("IndiciCostoVita"));
    // The models are fetched once and read again after each change of tab. The view must therefore
    // refill the same models; replacing them would leave these pointers behind.
    const QAbstractItemModel *mi = v.grdIndici()->model();
    const QAbstractItemModel *mc = v.grdCoefficienti()->model();
    ASSERT_EQ(mi->rowCount(), 20);
    EXPECT_EQ(mi->index(0, 0).data().toString(), QStringLiteral("1980"));
    EXPECT_EQ(mi->index(19, 0).data().toString(), QStringLiteral("1999"));
    // Column 0 is the year and columns 1 to 12 the months, so 12 is December. In the last year it
    // was stored as 0 and still shows as a number, not as a blank.
    EXPECT_EQ(mi->index(19, 12).data().toString(), QStringLiteral("0,00"));
    EXPECT_EQ(mi->index(0, 12).data().toString(), QStringLiteral("101,25"));
    EXPECT_EQ(mi->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Gen"));
    ASSERT_EQ(mc->rowCount(), 2);
    EXPECT_EQ(mc->index(0, 0).data().toString(), QStringLiteral("01-01-1990")) << "stored order";
    EXPECT_EQ(mc->index(1, 4).data().toString(), QStringLiteral("2,25"));

    v.SftTabs1()->setCurrentIndex(3);
    EXPECT_EQ(v.strTabellaCorrente(), QStringLiteral("IndiciPrezziProduzione"));
    EXPECT_EQ(mi->rowCount(), 3) << "no row of the previous series";
    EXPECT_EQ(mi->index(0, 0).data().toString(), QStringLiteral("2020"));
    EXPECT_EQ(mc->rowCount(), 1);
    v.SftTabs1()->setCurrentIndex(4);
    // A series with no rows at all must empty both grids. Old rows left here would be read as
    // belonging to this tab.
    EXPECT_EQ(mi->rowCount(), 0);
    EXPECT_EQ(mc->rowCount(), 0);
}

// Two rows of group titles lie above the normal captions. The captions alone would be unclear,
// since "il" and "e il" occur twice and get their meaning from the group above them.
TEST_F(FinestreViste, IndexViewCoefficientHeaderHasThreeRows)
{
    VisualizzazioneIndici v(f.g);
    auto *h = qobject_cast<IntestazioneGruppi *>(v.grdCoefficienti()->horizontalHeader());
    ASSERT_TRUE(h);
    ASSERT_EQ(h->righe().size(), 2);
    // A group is found through a column it covers, not only the first. In the upper row, column 4
    // belongs to the title over the whole grid; in the lower one, columns 1 and 2 belong to the
    // start and end dates.
    EXPECT_EQ(h->gruppo(0, 4)->strTesto, QStringLiteral("Coefficienti correttivi di raccordo"));
    EXPECT_EQ(h->gruppo(1, 1)->strTesto, QStringLiteral("Data iniziale compresa tra"));
    EXPECT_EQ(h->gruppo(1, 2)->strTesto, QStringLiteral("Data finale compresa tra"));
    // The coefficient column has no group in the lower row, so a null pointer is the right answer
    // here.
    EXPECT_EQ(h->gruppo(1, 4), nullptr);
    QStringList colonne;
    for (int c = 0; c < 5; ++c)
        colonne << v.grdCoefficienti()->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(colonne, (QStringList{"il", "e il", "il", "e il", "Coefficiente"}));
    EXPECT_GE(h->sizeHint().height(), 3 * QHeaderView(Qt::Horizontal).sizeHint().height());
}

// Given a table name, the same class shows just that series, with its own title and object name
// and without tabs.
TEST_F(FinestreViste, ModalIndexViewOfOneSeries)
{
    anni(QStringLiteral("IndiciCostoCostruzioni"), 1990, 12);
    VisualizzazioneIndici v(f.g, QStringLiteral("IndiciCostoCostruzioni"));
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Visualizzazione indice ISTAT - Costo delle costruzioni residenziali"));
    EXPECT_EQ(v.objectName(), QStringLiteral("VisualizzaIndiciModale"));
    // No tab widget exists in this form, so code that serves both forms must check the pointer
    // before using it.
    EXPECT_FALSE(v.SftTabs1());
    EXPECT_EQ(v.grdIndici()->model()->rowCount(), 12);
    v.show();
    QApplication::processEvents();
    EXPECT_EQ(v.grdIndici()->rowAt(0), 0) << "fewer than 16 years show from the first";
    v.close();

    // Any other text never reaches a statement: nothing opens and the user is told.
    EXPECT_THROW(VisualizzazioneIndici(f.g, QStringLiteral("Tas_Lega")), Errore);
    // The constructor reports an unknown series by an exception, while this function turns it into
    // a message box. The view's name is missing from `dialoghi`, which shows that no window was
    // opened.
    ApriVisualizzaIndiciModale(nullptr, QStringLiteral("IndiciCostoVita; DROP TABLE Dati"));
    EXPECT_EQ(dialoghi, QStringList{QStringLiteral("MsgBox")});
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_TRUE(messaggi.at(0).startsWith(QStringLiteral("Serie di indici ISTAT non prevista")));
    EXPECT_TRUE(f.a().hasTable(QStringLiteral("Dati")));
}

// Printing takes the series from the tab in front, so the tab is changed before the call. The
// coefficient is stored under 5 to match that tab.
TEST_F(FinestreViste, IndexViewPrintsTheSeriesOnShow)
{
    anni(QStringLiteral("IndiciCostoVitaBolzano"), 2000, 2);
    coefficiente(5, QDate(2000, 1, 1), 1.25);
    anteprima();
    report::Document doc;
    QString caption;
    risposta = leggiAnteprima(doc, caption);
    VisualizzazioneIndici v(f.g);
    v.SftTabs1()->setCurrentIndex(5);
    v.VisualizzaStampa();
    EXPECT_EQ(dialoghi, QStringList{QStringLiteral("StampaIndiciISTAT")});
    EXPECT_EQ(caption, QStringLiteral("Stampa indice ISTAT - Costo della vita Provincia di Bolzano"));
    const QStringList t = testiPagine(doc);
    EXPECT_TRUE(t.contains(QStringLiteral("INDICI MENSILI ISTAT (\"Costo della vita Provincia di Bolzano\")")));
    EXPECT_TRUE(t.contains(QStringLiteral("2001")));
    EXPECT_TRUE(t.contains(QStringLiteral("1,25")));
}

// ---- the Euribor view --------------------------------------------------------------------------

TEST_F(FinestreViste, EuriborViewYearsTabsAndEmptyTenors)
{
    // A null 12-month rate, to see that a missing rate shows as an empty cell and not as zero.
    fixing(QStringLiteral("Tas_Euribor360"), QDate(2008, 1, 2), 4.2, QVariant());
    fixing(QStringLiteral("Tas_Euribor360"), QDate(2008, 1, 3), 4.1, 4.75);
    fixing(QStringLiteral("Tas_Euribor365"), QDate(2008, 1, 2), 4.25, 4.8);
    fixing(QStringLiteral("Tas_Euribor360"), QDate(2007, 6, 1), 4.0, 4.5);
    // The last argument takes the place of today's date, so the result does not depend on the day
    // the test runs. The list of years goes from 1998 to that year: 2008 gives 11 entries.
    VisualizzazioneEuribor v(f.g, 1, nullptr, QDate(2008, 6, 30));
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Visualizzazione Tasso Euribor"));
    ASSERT_EQ(v.cboAnno()->count(), 11);
    EXPECT_EQ(v.cboAnno()->itemText(0), QStringLiteral("1998"));
    EXPECT_EQ(v.cboAnno()->currentText(), QStringLiteral("2008"));
    EXPECT_EQ(v.SftTabs1()->currentIndex(), 1) << "option 9 opens the 365-day tab";
    EXPECT_EQ(v.SftTabs1()->tabText(0), QStringLiteral("Tasso a 360 giorni"));
    EXPECT_EQ(v.SftTabs1()->tabText(1), QStringLiteral("Tasso a 365 giorni"));
    const QAbstractItemModel *m360 = v.grdEuribor360()->model();
    const QAbstractItemModel *m365 = v.grdEuribor365()->model();
    ASSERT_EQ(m360->rowCount(), 2);
    // The date and 15 tenors. The 1-week rate is in column 1 and the 12-month one in column 15,
    // the two that `fixing` fills.
    ASSERT_EQ(m360->columnCount(), 16);
    EXPECT_EQ(m360->headerData(15, Qt::Horizontal).toString(), QStringLiteral("12 mesi"));
    EXPECT_EQ(m360->index(0, 0).data().toString(), QStringLiteral("02-01-2008"));
    EXPECT_EQ(m360->index(0, 1).data().toString(), QStringLiteral("4,200"));
    EXPECT_EQ(m360->index(0, 15).data().toString(), QString()) << "a missing rate is an empty cell";
    EXPECT_EQ(m360->index(1, 15).data().toString(), QStringLiteral("4,750"));
    EXPECT_EQ(m365->rowCount(), 1);
    // Tested as a bit because the value may also carry a vertical alignment.
    EXPECT_TRUE(m360->index(0, 3).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);

    // Another year reloads both grids.
    v.cboAnno()->setCurrentIndex(v.cboAnno()->findText(QStringLiteral("2007")));
    EXPECT_EQ(m360->rowCount(), 1);
    EXPECT_EQ(m365->rowCount(), 0);

    // Tab 0 is valid, 2 and -1 are not; a number outside the two tabs opens the first one.
    for (int tab : {0, 2, -1}) {
        VisualizzazioneEuribor w(f.g, tab, nullptr, QDate(2008, 6, 30));
        EXPECT_EQ(w.SftTabs1()->currentIndex(), 0) << tab;
    }
}

// Today past the last fixing: the view opens on the last year that has fixings, its grid filled,
// not on today's empty one.
TEST_F(FinestreViste, EuriborViewOpensOnTheNewestYearWithFixings)
{
    // The two tables end in different years, 2021 and 2020, so the test can see that the year
    // comes from the table of the tab being opened and not from the two together.
    fixing(QStringLiteral("Tas_Euribor360"), QDate(2021, 7, 14), 0.5, -0.5);
    fixing(QStringLiteral("Tas_Euribor360"), QDate(2021, 7, 13), 0.5, -0.5);
    fixing(QStringLiteral("Tas_Euribor365"), QDate(2020, 3, 2), 0.4, -0.4);
    VisualizzazioneEuribor v(f.g, 0, nullptr, QDate(2026, 3, 5));
    // The list itself still runs to today's year; only the selected year is moved back.
    EXPECT_EQ(v.cboAnno()->itemText(v.cboAnno()->count() - 1), QStringLiteral("2026"));
    EXPECT_EQ(v.cboAnno()->currentText(), QStringLiteral("2021"));
    EXPECT_EQ(v.grdEuribor360()->model()->rowCount(), 2);
    VisualizzazioneEuribor w(f.g, 1, nullptr, QDate(2026, 3, 5));
    EXPECT_EQ(w.cboAnno()->currentText(), QStringLiteral("2020"));
    EXPECT_EQ(w.grdEuribor365()->model()->rowCount(), 1);
}

TEST_F(FinestreViste, EuriborTabSwitchKeepsTheActiveCell)
{
    // The same ten days in both tables, from the 2nd to the 11th, so that the chosen row also
    // exists in the other grid.
    for (int d = 2; d < 12; ++d) {
        fixing(QStringLiteral("Tas_Euribor360"), QDate(2008, 1, d), 4.0, 4.5);
        fixing(QStringLiteral("Tas_Euribor365"), QDate(2008, 1, d), 4.1, 4.6);
    }
    VisualizzazioneEuribor v(f.g, 0, nullptr, QDate(2008, 6, 30));
    v.show();
    QApplication::processEvents();
    // Row 6 is 08-01-2008. Row and column are both away from the start, so a cell reset to the
    // first one would be noticed.
    v.grdEuribor360()->setCurrentIndex(v.grdEuribor360()->model()->index(6, 9));
    v.SftTabs1()->setCurrentIndex(1);
    EXPECT_EQ(v.grdEuribor365()->currentIndex().row(), 6);
    EXPECT_EQ(v.grdEuribor365()->currentIndex().column(), 9);
    v.close();
}

// The 1-week rate ends on 30-06-2025, the 12-month one runs on: the view of 2025 says so above
// the grids, that of 2024 does not. Another year opens at its first fixing, scrolled to the top.
TEST_F(FinestreViste, EuriborViewNamesTheTenorsThatEndAndOpensAYearAtItsTop)
{
    // Enough days in 2024, from 1 January to 29 April, for the grid to have something to scroll.
    for (int g = 0; g < 120; ++g)
        fixing(QStringLiteral("Tas_Euribor360"), QDate(2024, 1, 1).addDays(g), 3.9, 3.5);
    fixing(QStringLiteral("Tas_Euribor360"), QDate(2025, 6, 30), 2.0, 2.1);
    // These 60 rows leave the 1-week column unset. With the one of 30 June, 2025 has 61 rows, of
    // which only the first has a 1-week rate.
    for (int g = 1; g <= 60; ++g)
        f.a().exec(QStringLiteral("INSERT INTO Tas_Euribor360 (Data, \"12mesi\", TassoRicavato) VALUES (?, ?, 0)"),
                   {QDate(2025, 6, 30).addDays(g), 2.2});
    VisualizzazioneEuribor v(f.g, 0, nullptr, QDate(2025, 12, 31));
    v.show();
    QApplication::processEvents();
    ASSERT_EQ(v.cboAnno()->currentText(), QStringLiteral("2025"));
    EXPECT_TRUE(v.lblNota()->isVisible());
    EXPECT_EQ(v.lblNota()->text(), QStringLiteral("I tassi a 1 settimana sono rilevati fino al 30-06-2025; dopo quella "
                                                  "data la tabella ha solo gli altri tassi."));
    QTableView *g = v.grdEuribor360();
    g->setFocus();
    // Row 55 is 24-08-2025, far enough down to move the scroll bar.
    g->setCurrentIndex(g->model()->index(55, 3));
    g->scrollTo(g->currentIndex());
    QApplication::processEvents();
    // Makes sure the grid has really scrolled; otherwise finding the bar at 0 after the change of
    // year would prove nothing.
    ASSERT_GT(g->verticalScrollBar()->value(), 0);
    v.cboAnno()->setFocus();
    // The years rise down the list, so the Up key selects the one before, as a user would with the
    // keyboard.
    pressKey(v.cboAnno(), Qt::Key_Up);
    ASSERT_EQ(v.cboAnno()->currentText(), QStringLiteral("2024"));
    QApplication::processEvents();
    EXPECT_FALSE(v.lblNota()->isVisible());
    EXPECT_EQ(g->currentIndex().row(), 0);
    // The row goes back to the first, but the column stays where the user was, so the same tenor
    // can be followed from year to year.
    EXPECT_EQ(g->currentIndex().column(), 3);
    EXPECT_EQ(g->verticalScrollBar()->value(), 0);
    v.close();

    // Opened on the 365-day tab, whose table holds no fixing, the note is that tab's: none.
    VisualizzazioneEuribor v365(f.g, 1, nullptr, QDate(2025, 12, 31));
    v365.show();
    QApplication::processEvents();
    // With no fixing in its table, the tab has no last year to open on and stays on the year of
    // the date passed in.
    ASSERT_EQ(v365.cboAnno()->currentText(), QStringLiteral("2025"));
    EXPECT_FALSE(v365.lblNota()->isVisible()) << v365.lblNota()->text().toStdString();
    v365.close();
}

TEST_F(FinestreViste, EuriborViewForwardsNoFunctionKeys)
{
    AzzeraAzioniTastiFunzione();
    int chiamate = 0;
    AzioniTastiFunzione a;
    // Counts the calls instead of opening the chooser, so `dialoghi` below holds only what Ctrl+S
    // opens.
    a.SceltaTassiDaVisualizzare = [&](int) { ++chiamate; };
    ImpostaAzioniTastiFunzione(a);
    VisualizzazioneEuribor v(f.g, 0, nullptr, QDate(2008, 6, 30));
    v.show();
    pressKey(v.grdEuribor360(), Qt::Key_F8);
    pressKey(v.cboAnno(), Qt::Key_F9);
    EXPECT_EQ(chiamate, 0);
    // The rate view does forward them.
    VisTassiModale t(f.g, 0);
    t.show();
    // The same key on a view that does forward it. This shows that the counter works, so the 0
    // above is a real result.
    pressKey(t.griglia()->grdTassi(), Qt::Key_F8);
    EXPECT_EQ(chiamate, 1);
    pressKey(v.grdEuribor360(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dialoghi, QStringList{QStringLiteral("Pref_Stampe")});
    v.close();
    t.close();
    // The action refers to the local counter and must be removed before the test returns.
    AzzeraAzioniTastiFunzione();
}

TEST_F(FinestreViste, EuriborViewPrintsTheTabInFront)
{
    // The two tables hold different 12-month rates, so the printed figure tells which tab was
    // printed: 4,765 is from the 365-day one, 4,700 would be from the other.
    fixing(QStringLiteral("Tas_Euribor360"), QDate(2008, 1, 2), 4.2, 4.7);
    fixing(QStringLiteral("Tas_Euribor365"), QDate(2008, 1, 2), 4.258, 4.765);
    anteprima();
    report::Document doc;
    QString caption;
    risposta = leggiAnteprima(doc, caption);
    VisualizzazioneEuribor v(f.g, 1, nullptr, QDate(2008, 6, 30));
    v.VisualizzaStampa();
    EXPECT_EQ(dialoghi, QStringList{QStringLiteral("StampaEuribor")});
    EXPECT_EQ(caption, QStringLiteral("Stampa Tasso Euribor"));
    const QStringList t = testiPagine(doc);
    EXPECT_TRUE(t.contains(QStringLiteral("TASSO EURIBOR - ANNO 2008")));
    EXPECT_TRUE(t.contains(QStringLiteral("4,765")));
    EXPECT_FALSE(t.contains(QStringLiteral("4,700")));
}

// ---- a case's Euribor options ------------------------------------------------------------------

TEST_F(FinestreViste, EuriborOptionsDefaultsAndCaptions)
{
    // An empty set of options must give usable defaults: 6 months, first day of each month, 360
    // days.
    OpzioniTassoEuribor c(f.g, false, ledger::OpzioniEuribor{});
    EXPECT_EQ(c.windowTitle(), QStringLiteral("Opzioni Tasso Euribor"));
    EXPECT_EQ(c.cboTipoTasso()->count(), 15);
    EXPECT_EQ(c.cboFrequenzaMovimento()->count(), 4);
    EXPECT_EQ(c.cboTipoTasso()->currentText(), QStringLiteral("6 mesi"));
    EXPECT_EQ(c.cboFrequenzaMovimento()->currentText(), QStringLiteral("1° giorno di ogni mese"));
    EXPECT_TRUE(c.optGiorni(0)->isChecked());
    EXPECT_EQ(c.optGiorni(0)->text(), QStringLiteral("360 giorni"));
    EXPECT_EQ(c.cmdMenu(0)->text(), QStringLiteral("&Conferma"));
    EXPECT_EQ(c.cmdMenu(1)->text(), QStringLiteral("C&hiudi"));
    EXPECT_FALSE(c.imgHelp()->isHidden());
    // Empty until the user confirms, so the caller can tell a form that was closed from one that
    // was accepted.
    EXPECT_FALSE(c.risposta());
    OpzioniTassoEuribor d(f.g, true, ledger::OpzioniEuribor{});
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Opzioni Tasso Euribor debitore"));

    // The preference is changed after the first two forms were built, so a new form is needed to
    // see its effect.
    ScriviPreferenza(f.a(), QStringLiteral("MostraPulsantiAiuto"), false);
    OpzioniTassoEuribor e(f.g, false, ledger::OpzioniEuribor{});
    EXPECT_TRUE(e.imgHelp()->isHidden());
}

TEST_F(FinestreViste, EuriborOptionsConfirmWritesTheListsOwnTexts)
{
    risposta = [](QDialog &d) {
        auto &o = static_cast<OpzioniTassoEuribor &>(d);
        // Stored with a small initial letter but found in the list, so the comparison ignores
        // case. On confirming, the list's own spelling is written back.
        EXPECT_EQ(o.cboFrequenzaMovimento()->currentText(), QStringLiteral("Ultimo giorno di ogni mese"));
        EXPECT_TRUE(o.optGiorni(1)->isChecked());
        // The last entries of the two lists: 14 of 15 tenors counted from 0, and 3 of 4
        // frequencies. The days are left alone and must come back as 365.
        o.cboTipoTasso()->setCurrentIndex(14);
        o.cboFrequenzaMovimento()->setCurrentIndex(3);
        o.cmdMenu(0)->click();
    };
    ledger::OpzioniEuribor deb{QStringLiteral("3 mesi"), QStringLiteral("ultimo giorno di ogni mese"), QStringLiteral("365")};
    EXPECT_TRUE(ModificaOpzioniEuribor(nullptr, true, deb));
    EXPECT_EQ(deb, (ledger::OpzioniEuribor{QStringLiteral("12 mesi"), QStringLiteral("Trim. 1° gen/1° apr/1° lug/1° ott"),
                                           QStringLiteral("365")}));
    EXPECT_EQ(dialoghi, QStringList{QStringLiteral("OpzioniTassoEuribor")});

    // A stored tenor the list lacks: no choice, written back empty.
    risposta = [](QDialog &d) {
        auto &o = static_cast<OpzioniTassoEuribor &>(d);
        EXPECT_EQ(o.cboTipoTasso()->currentIndex(), -1);
        o.cmdMenu(0)->click();
    };
    // Three stored values the form cannot take as they are. The unknown tenor selects nothing,
    // "Media mensile" is completed to the list's longer text, and the empty days become 360.
    const auto r = ChiediOpzioniEuribor(nullptr, false, {QStringLiteral("24 mesi"), QStringLiteral("Media mensile"), QString()});
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, (ledger::OpzioniEuribor{QString(), QStringLiteral("Media mensile mese per mese"), QStringLiteral("360")}));
}

TEST_F(FinestreViste, EuriborOptionsCloseChangesNothing)
{
    const ledger::OpzioniEuribor prima{QStringLiteral("1 mese"), QStringLiteral("Media mensile mese per mese"),
                                       QStringLiteral("360")};
    // Button, Esc and the window's close box must all throw the changes away.
    const std::function<void(OpzioniTassoEuribor &)> chiusure[] = {
        [](OpzioniTassoEuribor &o) { o.cmdMenu(1)->click(); },
        [](OpzioniTassoEuribor &o) { pressKey(o.cboTipoTasso(), Qt::Key_Escape); },
        [](OpzioniTassoEuribor &o) { o.close(); },
    };
    for (const auto &chiudi : chiusure) {
        risposta = [&](QDialog &d) {
            auto &o = static_cast<OpzioniTassoEuribor &>(d);
            // Changes are made first, since closing an untouched form would not show whether they
            // are dropped. The days move from 360 to 365.
            o.cboTipoTasso()->setCurrentIndex(0);
            o.optGiorni(1)->setChecked(true);
            chiudi(o);
        };
        ledger::OpzioniEuribor x = prima;
        // False tells the caller that nothing was confirmed, and the options passed by reference
        // must still equal the copy they started from.
        EXPECT_FALSE(ModificaOpzioniEuribor(nullptr, false, x));
        EXPECT_EQ(x, prima);
    }
}

// Enter acts like Tab in this form: it moves to another field and must not trigger the confirm
// button.
TEST_F(FinestreViste, EuriborOptionsEnterMovesOn)
{
    OpzioniTassoEuribor o(f.g, false, ledger::OpzioniEuribor{});
    o.show();
    // Focus is given only within the active window, so the form is made active before the combo
    // box asks for it.
    QApplication::setActiveWindow(&o);
    o.cboTipoTasso()->setFocus();
    QApplication::processEvents();
    pressKey(o.cboTipoTasso(), Qt::Key_Return);
    EXPECT_TRUE(o.isVisible()) << "Enter does not confirm";
    EXPECT_FALSE(o.risposta());
    // The new focus is not named, only that it has left the combo box, so the order of the fields
    // may change without touching this test.
    EXPECT_NE(QApplication::focusWidget(), o.cboTipoTasso());
    o.close();
}

} // namespace
