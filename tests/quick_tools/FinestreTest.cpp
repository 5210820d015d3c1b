/*
 * Drives the quick-tool windows as a user would, on a temporary archive with fixture indices, a
 * fixed date and a fake desktop that records and answers dialogs. A test opens a window in the
 * fixture's MDI area, fills in its fields, calls or clicks its command and then looks up the
 * result window by name. Closed windows are deleted through posted events, so a test has to flush
 * those before it checks that a window is gone. The last part repeats one typing scenario over a
 * table of number boxes.
 */
#include "quick_tools/FixtureIndici.h"
#include "quick_tools/Modelli.h"

#include "foundation/PosizioneFinestre.h"
#include "foundation/Preferenze.h"
#include "foundation/TestiTemporanei.h"
#include "foundation/numeric/Orologio.h"
#include "foundation/report/ui/AnteprimaProspetto.h"
#include "foundation/ui/TastiFunzione.h"
#include "foundation/word/AutomazioneWord.h"
#include "foundation/word/TemplateWriter.h"
#include "main_window/ProvaMainWindow.h"
#include "quick_tools/ui/Ammortamento.h"
#include "quick_tools/ui/Comandi.h"
#include "quick_tools/ui/Conversione.h"
#include "quick_tools/ui/Devalutazione.h"
#include "foundation/numeric/Valori.h"
#include "schema/Schema.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QSettings>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <cmath>
#include <gtest/gtest.h>

using quicktest::d;

namespace {

// Types into a field as the user would: the key events reach the field and its edits signal.
void scrivi(QLineEdit *campo, const QString &testo)
{
    // The focus event is sent directly, so the field prepares for editing even when its window is
    // not the active one. Selecting the content afterwards makes the first key replace the old
    // text.
    QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(campo, &entra);
    campo->selectAll();
    // A character that is not a digit goes out with the comma's key code but with its own text, so
    // this helper suits digits and decimal commas.
    for (QChar c : testo)
        pressKey(campo, c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_Comma, Qt::NoModifier, QString(c));
}

// Common ground for the window tests. Members are destroyed in reverse order, so the MDI area and
// its windows go first, then the desktop hook, and the program state they refer to goes last.
struct Finestre : ::testing::Test
{
    // Today, as the windows read it: a day long past, so that a window reading the machine's
    // clock instead shows another date.
    const QDate oggi{2025, 6, 30};
    // The clock is built from oggi, which must stay declared before it because members are
    // initialised in declaration order. The last second of the day still has to count as that day.
    num::OrologioFisso orologio{QDateTime(oggi, QTime(23, 59, 59))};
    StatoDiProva p;
    std::unique_ptr<AmbitoGlobali> ambito;
    FakeDesktop desktop;
    std::unique_ptr<desktop::ScopedDesktop> scoped;
    QStringList messaggi;
    QStringList dialoghi;
    // A test sets this to act on each dialog as it appears, for instance to press a button or
    // close it. Left empty, dialogs are just recorded.
    std::function<void(QDialog &)> risposta;
    QMdiArea area;

    // The order matters: folders and limit date come first because the archive is created from
    // them, and the state is published as the current one after the archive exists. The dialog
    // handler is set before the fake desktop is installed.
    void SetUp() override
    {
        QDir().mkpath(p.g.strCartellaProgramma);
        p.g.strCartellaDati = p.g.strCartellaProgramma;
        p.g.datDataLimite = d("31-01-2010");
        p.g.strSimboloEuro = QStringLiteral("€");
        p.g.lngColoreEvidenziato = 0xC0C0FF;
        p.g.strCartellaModelli = p.tmp.file(QStringLiteral("Modelli"));
        quicktest::costruisciModelli(p.g.strCartellaModelli);
        p.g.dbArchivio = schema::CreaArchivio(p.g.PercorsoArchivio(), p.g.PasswordArchivio(), false, p.g.datDataLimite);
        ambito = std::make_unique<AmbitoGlobali>(p.g);
        // Each dialog's object name is recorded in order of appearance, and a message box also
        // leaves its text. Recording happens before the test's own answer runs, so a dialog opened
        // from inside that answer is listed after its opener.
        desktop.answer = [this](QDialog &dlg) {
            dialoghi << dlg.objectName();
            if (auto *m = qobject_cast<QMessageBox *>(&dlg))
                messaggi << m->text();
            if (risposta)
                risposta(dlg);
        };
        scoped = std::make_unique<desktop::ScopedDesktop>(desktop);
        area.resize(1000, 800);
        area.show();
        AzzeraAzioniTastiFunzione();
    }

    // No event loop runs between tests, so deletions posted by closing windows are carried out
    // here, while the state those windows use still exists. Function-key actions are reset as
    // well, so that one test's registrations do not reach the next.
    void TearDown() override
    {
        area.closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AzzeraAzioniTastiFunzione();
    }

    // The choice is stored in the archive's preferences and read when printing starts, so a test
    // can switch it while a result window is open.
    void usaWord(bool si) { ScriviPreferenza(p.g.dbArchivio, QStringLiteral("UtilizzaWord"), si); }

    // Finds an open window by its object name and gives null when there is none, which the tests
    // use to prove that a window was closed or not opened. The cast is unchecked, so the type
    // asked for must fit the name.
    template <class T>
    T *aperta(const char *nome)
    {
        return static_cast<T *>(FinestraRapida::Aperta(&area, QString::fromLatin1(nome)));
    }

    // Opens the calculator and replaces its loader of reference data with the fixture indices.
    // This has to happen before the first calculation, or the figures would not be the
    // hand-computed ones.
    Devalutazione *calcolatore()
    {
        MostraDevalutazione(&area, p.g);
        auto *c = aperta<Devalutazione>("Devalutazione");
        c->caricaRiferimenti = [] { return quicktest::indici(); };
        return c;
    }

    // The dates are set without typing or leaving the fields, so the checks made on leaving do not
    // run and even a wrong pair reaches the calculation. The sum is typed, because the edit is
    // what fills in the Euro field.
    static void compila(Devalutazione *c, const char *inizio, const char *fine, const char *lire)
    {
        c->txtDataInizio->setText(QString::fromLatin1(inizio));
        c->txtDataFine->setText(QString::fromLatin1(fine));
        scrivi(c->txtSomma, QString::fromLatin1(lire));
    }
};

} // namespace

TEST_F(Finestre, DevaluationChildWindowShowsAndRewritesItsResult)
{
    Devalutazione *c = calcolatore();
    EXPECT_EQ(c->windowTitle(), "Devalutazione monetaria");
    EXPECT_TRUE(c->Figlia());
    // The end date is proposed from the fixed clock and the start is left blank, so a fresh window
    // is not yet ready to calculate.
    EXPECT_EQ(c->txtDataFine->testo(), QStringLiteral("30-06-2025"));
    EXPECT_TRUE(c->txtDataInizio->vuoto());
    EXPECT_TRUE(c->optIndice[0]->isChecked());
    // isVisibleTo asks whether the button would show if its window did, so the answer does not
    // depend on what is really on the screen.
    EXPECT_FALSE(c->optIndice[6]->isVisibleTo(c));

    compila(c, "15-03-1990", "28-02-2009", "1000000");
    EXPECT_EQ(c->txtSommaE->text(), "516,46"); // the Lire field drives the Euro one
    c->Calcola();
    auto *r = aperta<RisultatoDevalutazione>("RisultatoDevalutazione");
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->Figlia());
    EXPECT_EQ(r->lblSomma->text(), "€. 516,46 (L. 1.000.000)");
    EXPECT_EQ(r->txtIndiceInizio->text(), "101,2");
    EXPECT_EQ(r->lblPeriodoFine->text(), "(DIC 2008)");
    EXPECT_EQ(r->txtValoreAttualeE->text(), "516,46");
    EXPECT_EQ(r->txtValoreDevalutato->text(), "724.617");
    EXPECT_EQ(r->txtValoreDevalutatoE->text(), "374,23");
    EXPECT_EQ(r->lblPercDevalutazione->text(), "(- 27,5383%)");
    // Not current: highlighted coefficient, the warning shown and blinking every 500 ms.
    EXPECT_TRUE(r->lblIndiceNonCorretto->isVisibleTo(r));
    EXPECT_TRUE(r->Timer1.isActive());
    EXPECT_EQ(r->Timer1.interval(), 500);
    // The highlight colour is stored as 0xC0C0FF with red in the lowest byte, so it reads blue C0,
    // green C0, red FF and becomes QColor(0xFF, 0xC0, 0xC0), a light red.
    EXPECT_EQ(r->txtCoeffCorrezione->palette().color(QPalette::Base), QColor(0xFF, 0xC0, 0xC0));
    const QColor prima = r->lblIndiceNonCorretto->palette().color(QPalette::WindowText);
    // The blink step is called directly, so the test does not wait half a second for the timer.
    r->Lampeggia();
    EXPECT_NE(r->lblIndiceNonCorretto->palette().color(QPalette::WindowText), prima);

    // A second calculation with a current end index rewrites the window and stops the warning.
    c->txtDataFine->setText(QStringLiteral("27-02-2009"));
    c->Calcola();
    // The same window object is reused, so a pointer taken after the first calculation stays valid
    // and a second result window does not pile up.
    EXPECT_EQ(aperta<RisultatoDevalutazione>("RisultatoDevalutazione"), r);
    EXPECT_EQ(r->lblDataFine->text(), "27-02-2009");
    EXPECT_FALSE(r->lblIndiceNonCorretto->isVisibleTo(r));
    EXPECT_FALSE(r->Timer1.isActive());
    EXPECT_EQ(r->txtCoeffCorrezione->palette().color(QPalette::Base), QColor(Qt::white));

    // The result keeps its inputs once the calculator is edited and closed.
    c->txtSomma->setText(QStringLiteral("5"));
    c->Chiudi();
    // The calculator is really destroyed here, so the checks below prove that the result window
    // holds its own inputs and does not look back at the fields.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(aperta<Devalutazione>("Devalutazione"));
    EXPECT_EQ(r->risultato().dati.dblSommaLire, 1000000);
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join(u'|').toStdString();
}

TEST_F(Finestre, DevaluationRefusalsKeepTheFocusOnTheField)
{
    Devalutazione *c = calcolatore();
    // The end date is already proposed but the start date and the sum are missing, and this gives
    // a single notice, not one for each empty field.
    c->Calcola();
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_EQ(messaggi.at(0), QString::fromUtf8(quick_tools::kMessaggioCampiObbligatori));
    EXPECT_FALSE(aperta<RisultatoDevalutazione>("RisultatoDevalutazione"));

    // End date typed first, then a later start: refused at "&Calcola", no double minus.
    messaggi.clear();
    compila(c, "15-03-2005", "15-03-1990", "1000000");
    c->Calcola();
    // The whole list is compared, so a second notice after the first would fail the test as well.
    EXPECT_EQ(messaggi, QStringList{QString::fromUtf8(quick_tools::kMessaggioOrdineDate)});
    EXPECT_FALSE(aperta<RisultatoDevalutazione>("RisultatoDevalutazione"));

    // After the covered dates: the dates notice, no "devalued value 0".
    messaggi.clear();
    compila(c, "15-03-1990", "01-02-2010", "1000000");
    c->Calcola();
    EXPECT_EQ(messaggi, QStringList{ledger::TestoAvvisoDateRivalutazione(d("31-01-2010"))});
    EXPECT_FALSE(aperta<RisultatoDevalutazione>("RisultatoDevalutazione"));
}

TEST_F(Finestre, DevaluationSlidingScaleNoteThenResult)
{
    Devalutazione *c = calcolatore();
    compila(c, "15-03-1990", "15-03-2005", "1000000");
    c->optIndice[1]->setChecked(true);
    c->Calcola();
    // The note about the sliding scale informs and does not refuse: it is shown and the
    // calculation still ends in a result window. The fake desktop records the note, while the
    // result is a child window and leaves no entry.
    EXPECT_EQ(messaggi, QStringList{QString::fromUtf8(quick_tools::kNotaScalaMobile)});
    auto *r = aperta<RisultatoDevalutazione>("RisultatoDevalutazione");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->lblIndice->text(), "Indici scala mobile-sindacali (fino al 31/12/1997)");
    EXPECT_EQ(r->txtValoreDevalutato->text(), "735.632");
}

TEST_F(Finestre, DevaluationPreviewAndWordExport)
{
    Devalutazione *c = calcolatore();
    compila(c, "15-03-1990", "28-02-2009", "1000000");
    c->Calcola();
    auto *r = aperta<RisultatoDevalutazione>("RisultatoDevalutazione");
    ASSERT_TRUE(r);

    // With Word switched off, printing opens a preview dialog. It is inspected from inside the
    // dialog handler, since its document is at hand while the dialog is running.
    usaWord(false);
    QStringList pagine;
    risposta = [&](QDialog &dlg) {
        if (auto *a = qobject_cast<AnteprimaProspetto *>(&dlg)) {
            pagine << a->documento().pageText(0);
            EXPECT_EQ(a->testoEtichetta(), "Pagina 1 di 1");
        }
    };
    r->VisualizzaStampa();
    EXPECT_EQ(dialoghi.last(), "StampaDevalutazione");
    ASSERT_EQ(pagine.size(), 1);
    EXPECT_TRUE(pagine.at(0).contains("Aggiornare gli indici ISTAT! Ultimo indice disponibile: DIC 2008 = 136,4"));
    EXPECT_TRUE(pagine.at(0).contains("L. 724.617\t(- 27,5383%)"));

    usaWord(true);
    QStringList aperti;
    // The step that would open the finished document is replaced by one that notes the path and
    // reports success, so no outside program starts. The file itself is really written, as the
    // check for its existence shows.
    r->apriFile = [&](const QString &f) {
        aperti << f;
        return true;
    };
    r->VisualizzaStampa();
    ASSERT_EQ(aperti.size(), 1);
    // Just the start and the extension of the name are fixed here; what stands between them is
    // left open.
    EXPECT_TRUE(QFileInfo(aperti.at(0)).fileName().startsWith("Devalutazione rapida ")) << aperti.at(0).toStdString();
    EXPECT_TRUE(aperti.at(0).endsWith(".docx"));
    EXPECT_TRUE(QFileInfo::exists(aperti.at(0)));

    // A missing template: the Word message, nothing opened, the window stays.
    QFile::remove(QDir(p.g.strCartellaModelli).filePath(QStringLiteral("Devalutazione rapida.dot")));
    messaggi.clear();
    r->VisualizzaStampa();
    // The message ends with the cause of the error, so only its fixed opening is compared. The
    // list of opened files still holds the one from the successful export.
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_TRUE(messaggi.at(0).startsWith("La stampa sarà annullata a causa del seguente errore:"));
    EXPECT_EQ(aperti.size(), 1);
    EXPECT_TRUE(aperta<RisultatoDevalutazione>("RisultatoDevalutazione"));
}

TEST_F(Finestre, ReasonedTextOnTheClipboardAndInAFile)
{
    Devalutazione *c = calcolatore();
    compila(c, "15-03-1990", "27-02-2009", "1000000");
    c->Calcola();
    auto *r = aperta<RisultatoDevalutazione>("RisultatoDevalutazione");
    ASSERT_TRUE(r);
    QStringList aperti;
    r->apriFile = [&](const QString &f) {
        aperti << f;
        return true;
    };
    // The expected text comes from the same function the window uses. Its wording is tested with
    // the calculation; here it matters that it reaches the clipboard and the file unchanged.
    const QString atteso = quick_tools::TestoMotivazione(r->risultato(), QStringLiteral("€"));
    // "No" comes first, so the single file counted after the loop can only come from "Sì". The
    // clipboard gets the text with either answer.
    for (bool si : {false, true}) {
        SCOPED_TRACE(si);
        // The button is found by its caption, access-key mark included. If the dialog were not a
        // message box, the ASSERT would leave this handler only, and the checks after it would
        // still run.
        risposta = [si](QDialog &dlg) {
            auto *m = qobject_cast<QMessageBox *>(&dlg);
            ASSERT_TRUE(m);
            for (QAbstractButton *b : m->buttons())
                if (b->text() == (si ? QStringLiteral("&Sì") : QStringLiteral("&No")))
                    b->click();
        };
        r->CreaTestoMotivazione();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), atteso);
    }
    ASSERT_EQ(aperti.size(), 1); // only the "Sì"
    QFile f(aperti.at(0));
    // The file is read as raw bytes, without text mode, so its CR LF line ends are compared as
    // written.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), atteso);
    // The file is closed before the temporary texts are removed, because Windows does not delete a
    // file that is still open.
    f.close();
    // In the folder of this run, removed with it when the program ends.
    EXPECT_EQ(QFileInfo(aperti.at(0)).absolutePath(), CartellaTestiTemporanei());
    RimuoviTestiTemporanei();
    EXPECT_FALSE(QFileInfo::exists(aperti.at(0)));
}

TEST_F(Finestre, DevaluationModalFromTheCaseWindow)
{
    QStringList risultati;
    // One handler serves both dialogs and runs nested: Calcola, called while the calculator is
    // being answered, opens the result dialog, whose branch reads the value and closes it before
    // Calcola returns. The calculator is closed last.
    risposta = [&](QDialog &dlg) {
        if (auto *c = qobject_cast<Devalutazione *>(&dlg)) {
            EXPECT_EQ(c->modo(), ModoFinestra::Modale);
            EXPECT_FALSE(c->Figlia());
            c->caricaRiferimenti = [] { return quicktest::indici(); };
            compila(c, "15-03-1990", "27-02-2009", "1000000");
            c->Calcola();
            c->Chiudi();
        } else if (auto *r = qobject_cast<RisultatoDevalutazione *>(&dlg)) {
            risultati << r->txtValoreDevalutato->text();
            r->Chiudi();
        }
    };
    QWidget caso;
    MostraDevalutazioneModale(&caso);
    // The modal forms have names of their own, so they are not confused with the child windows,
    // and the list also shows the order in which they opened.
    EXPECT_EQ(dialoghi, (QStringList{"DevalutazioneModale", "RisultatoDevalutazioneModale"}));
    EXPECT_EQ(risultati, QStringList{"724.617"});
    EXPECT_TRUE(area.subWindowList().isEmpty());
}

TEST_F(Finestre, AmortisationPlanInBothCurrencies)
{
    MostraAmmortamento(&area, p.g);
    auto *a = aperta<Ammortamento>("Ammortamento");
    ASSERT_TRUE(a);
    // No frequency is preselected, so the user has to choose one before a plan can be made;
    // payment at the end of the period is the preset mode.
    EXPECT_EQ(a->cboFrequenza->currentIndex(), -1);
    EXPECT_TRUE(a->optModalita[1]->isChecked());
    a->Calcola();
    EXPECT_EQ(messaggi, QStringList{"Tutti i campi sono obbligatori"});

    scrivi(a->txtSomma, QStringLiteral("1000000"));
    EXPECT_EQ(a->txtSommaE->text(), "516,46");
    a->txtTasso->setText(QStringLiteral("12"));
    a->txtDataInizio->setText(QStringLiteral("30-04-2009"));
    a->cboFrequenza->setCurrentIndex(0);
    // Qt emits activated for a choice made by the user and not for setCurrentIndex, so the signal
    // is sent by hand to make the window rewrite the two captions.
    Q_EMIT a->cboFrequenza->activated(0);
    // 30-04-2009 is the last day of April, so one month later is the last day of May, 31-05-2009,
    // and not the 30th.
    EXPECT_EQ(a->optModalita[1]->text(), "&Posticipata al 31-05-2009");
    EXPECT_EQ(a->optModalita[0]->text(), "&Anticipata al 30-04-2009");
    a->txtRate->setText(QStringLiteral("12"));
    EXPECT_FALSE(a->txtImportoRata->isEnabled());
    messaggi.clear();
    a->Calcola();
    EXPECT_TRUE(messaggi.isEmpty());
    auto *r = aperta<RisultatoAmmortamento>("RisultatoAmmortamento");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->valuta(), quick_tools::Valuta::Euro);
    EXPECT_TRUE(r->grdRateE->isVisibleTo(r));
    EXPECT_FALSE(r->grdRate->isVisibleTo(r));
    EXPECT_EQ(r->grdRateE->model()->rowCount(), 12);
    // Row 1, column 2 is the capital left after the first instalment. In Lire: interest 1% of
    // 1.000.000 = 10.000, capital 88.849 - 10.000 = 78.849, left 921.151. Both grids are filled
    // whichever one is shown.
    EXPECT_EQ(r->grdRateE->model()->index(1, 2).data().toString(), "475,73");
    EXPECT_EQ(r->grdRate->model()->index(1, 2).data().toString(), "921.151");
    EXPECT_EQ(r->grdRate->model()->headerData(2, Qt::Horizontal).toString(), "Capitale residuo");
    r->optValuta[0]->click();
    EXPECT_EQ(r->valuta(), quick_tools::Valuta::Lire);
    EXPECT_TRUE(r->grdRate->isVisibleTo(r));
    EXPECT_TRUE(r->lblTesto->text().startsWith("Il debitore dovrà pagare la rata ogni mese per 12 volte.\n"));

    // The preview prints the currency shown; the window then closes.
    usaWord(false);
    QStringList pagine;
    risposta = [&](QDialog &dlg) {
        if (auto *pr = qobject_cast<AnteprimaProspetto *>(&dlg))
            pagine << pr->documento().pageText(0);
    };
    r->VisualizzaStampa();
    ASSERT_EQ(pagine.size(), 1);
    // Second row in Lire: interest is 1% of 921.151 = 9.211,51, rounded to 9.212, and the capital
    // is the rest of the instalment, 88.849 - 9.212 = 79.637.
    EXPECT_TRUE(pagine.at(0).contains("2\t30-06-2009\t921.151\t88.849\t9.212\t79.637"));
    // Printing closes the plan's window, unlike the devaluation result, which stays open. The
    // flush carries out the posted deletion before the lookup.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(aperta<RisultatoAmmortamento>("RisultatoAmmortamento"));
}

// 100.000,00 Euro typed in Euro at 5 % in 240 monthly instalments: the Euro grid is the walk in
// cents, so every row's instalment is its interest plus its capital, the capitals repay the
// 100.000,00 and the instalments make the total the summary states; the preview prints the same.
// Row 1: 100.000 * 5 / 1200 = 416,667 -> 416,67, capital 659,96 - 416,67 = 243,29.
TEST_F(Finestre, AmortisationEuroViewAddsUp)
{
    MostraAmmortamento(&area, p.g);
    auto *a = aperta<Ammortamento>("Ammortamento");
    ASSERT_TRUE(a);
    scrivi(a->txtSommaE, QStringLiteral("100000"));
    EXPECT_EQ(a->txtSomma->text(), "193.627.000");
    scrivi(a->txtTasso, QStringLiteral("5"));
    a->txtDataInizio->setText(QStringLiteral("30-01-2009"));
    a->cboFrequenza->setCurrentIndex(0);
    Q_EMIT a->cboFrequenza->activated(0);
    scrivi(a->txtRate, QStringLiteral("240"));
    // The button is clicked here instead of calling Calcola, so its connection is covered too.
    a->cmdMenu[0]->click();
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join(u'|').toStdString();
    auto *r = aperta<RisultatoAmmortamento>("RisultatoAmmortamento");
    ASSERT_TRUE(r);
    QAbstractItemModel *m = r->grdRateE->model();
    ASSERT_EQ(m->rowCount(), 240);
    // Reads a displayed cell back and turns it into whole cents, so the sums below are exact
    // integer comparisons. Each cell read must hold an Italian-format number, because the parsed
    // value is dereferenced unchecked.
    const auto cella = [m](int riga, int colonna) {
        return std::llround(*num::parseItalianNumber(m->index(riga, colonna).data().toString()) * 100);
    };
    EXPECT_EQ(m->index(0, 3).data().toString(), "659,96");
    EXPECT_EQ(m->index(0, 4).data().toString(), "416,67");
    EXPECT_EQ(m->index(0, 5).data().toString(), "243,29");
    long long capitali = 0, rate = 0;
    // Columns: 2 is the capital still owed, 3 the instalment, 4 its interest, 5 its capital. The
    // last row is left out of the fixed-instalment check because it takes whatever is left, and
    // the first has no earlier row to continue from.
    for (int i = 0; i < 240; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(cella(i, 3), cella(i, 4) + cella(i, 5));
        if (i < 239)
            EXPECT_EQ(cella(i, 3), 65996);
        if (i > 0)
            EXPECT_EQ(cella(i, 2), cella(i - 1, 2) - cella(i - 1, 5));
        capitali += cella(i, 5);
        rate += cella(i, 3);
    }
    EXPECT_EQ(capitali, 10000000);
    // 239 instalments of 659,96 make 157.730,44, and the last one of 658,15 brings the total to
    // 158.388,59. Less the capital of 100.000,00, that leaves the 58.388,59 of interest in the
    // summary.
    EXPECT_EQ(rate, 15838859);
    EXPECT_TRUE(r->lblTestoE->text().endsWith(
        "Euro 158.388,59, di cui Euro 58.388,59 per interessi ed Euro 100.000,00 per capitale."));
    // The Lire grid stays the whole-Lire walk.
    EXPECT_EQ(r->grdRate->model()->index(0, 3).data().toString(), "1.277.852");

    usaWord(false);
    // A plan of 240 rows may run over several pages, so the text of all of them is joined before
    // searching.
    QString testo;
    risposta = [&](QDialog &dlg) {
        if (auto *pr = qobject_cast<AnteprimaProspetto *>(&dlg))
            for (int i = 0; i < pr->documento().pageCount(); ++i)
                testo += pr->documento().pageText(i);
    };
    r->cmdMenu[0]->click();
    // The first due date falls back to 28 February because that month has no 30th, yet the last is
    // again the 30th: a short month does not shift the dates after it.
    EXPECT_TRUE(testo.contains("1\t28-02-2009\t100.000,00\t659,96\t416,67\t243,29"));
    EXPECT_TRUE(testo.contains("240\t30-01-2029\t655,42\t658,15\t2,73\t655,42"));
    // The summary's lines are wrapped on the page.
    EXPECT_TRUE(testo.simplified().contains("Euro 158.388,59, di cui Euro 58.388,59 per interessi ed Euro 100.000,00"))
        << testo.right(400).toStdString();
}

// An impossible start date is not turned into today: the date message, the focus kept, the
// text left for the user to mend; "&Calcola" is refused the same way.
TEST_F(Finestre, AmortisationImpossibleStartDateKeepsTheFocus)
{
    MostraAmmortamento(&area, p.g);
    auto *a = aperta<Ammortamento>("Ammortamento");
    ASSERT_TRUE(a);
    // Qt reports a focus widget just for the active window, so the area is activated before the
    // focus is checked.
    QApplication::setActiveWindow(&area);
    a->txtDataInizio->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), a->txtDataInizio);
    // Typing starts at the first position of the mask. Eight digits are enough, since the field
    // steps over the dashes by itself.
    a->txtDataInizio->setCursorPosition(0);
    for (char c : QByteArray("31022009"))
        pressKey(a->txtDataInizio, Qt::Key_0 + (c - '0'), Qt::NoModifier, QString(QChar::fromLatin1(c)));
    EXPECT_EQ(a->txtDataInizio->testo(), "31-02-2009");
    a->cboFrequenza->setFocus(Qt::TabFocusReason);
    // Whatever was posted while the field was being left, the return of the focus included, is
    // carried out before the state is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(messaggi, QStringList{"La data è in un formato non valido"});
    EXPECT_EQ(a->focusWidget(), a->txtDataInizio);
    // The amortisation window keeps the wrong text for correction, whereas the devaluation's check
    // blanks the field.
    EXPECT_EQ(a->txtDataInizio->testo(), "31-02-2009");

    scrivi(a->txtSomma, QStringLiteral("1000000"));
    a->txtTasso->setText(QStringLiteral("12"));
    a->cboFrequenza->setCurrentIndex(0);
    a->txtRate->setText(QStringLiteral("12"));
    // The notice from leaving the field is cleared, so the one expected next must come from the
    // calculation itself.
    messaggi.clear();
    a->Calcola();
    QCoreApplication::processEvents();
    EXPECT_EQ(messaggi, QStringList{"La data è in un formato non valido"});
    EXPECT_EQ(a->focusWidget(), a->txtDataInizio);
    EXPECT_FALSE(aperta<RisultatoAmmortamento>("RisultatoAmmortamento"));

    // Mended, the plan is made; an empty date left still takes today's.
    a->txtDataInizio->setText(QStringLiteral("28-02-2009"));
    messaggi.clear();
    a->Calcola();
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join(u'|').toStdString();
    EXPECT_TRUE(aperta<RisultatoAmmortamento>("RisultatoAmmortamento"));
    // The plan just made has opened its own window, so the activation and the focus are brought
    // back to the input window before the field is left once more.
    QApplication::setActiveWindow(&area);
    a->sottoFinestra()->setFocus();
    a->txtDataInizio->setFocus(Qt::TabFocusReason);
    a->txtDataInizio->impostaTesto(QStringLiteral("  -  -    "));
    a->cboFrequenza->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(a->txtDataInizio->data(), oggi);
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join(u'|').toStdString();
}

// The devaluation's refusal of an impossible date says first that it is none.
TEST_F(Finestre, DevaluationImpossibleDateSaysSoFirst)
{
    Devalutazione *c = calcolatore();
    QApplication::setActiveWindow(&area);
    c->txtDataInizio->setFocus(Qt::TabFocusReason);
    c->txtDataInizio->setText(QStringLiteral("31-02-2009"));
    // Moving the focus to the other date is what triggers the check. The refusal and the covered
    // dates come as one message, so exactly one is expected.
    c->txtDataFine->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_EQ(messaggi.at(0), "La data è in un formato non valido.\n\n" + ledger::TestoAvvisoDateRivalutazione(d("31-01-2010")));
    EXPECT_EQ(c->focusWidget(), c->txtDataInizio);
}

TEST_F(Finestre, AmortisationInstalmentFieldsExcludeEachOther)
{
    MostraAmmortamento(&area, p.g);
    auto *a = aperta<Ammortamento>("Ammortamento");
    // The number of instalments and their amount are alternatives: filling one disables the other,
    // and a zero counts as not filled. 10.000 / 1936,27 gives the 5,16 shown in Euro.
    scrivi(a->txtImportoRata, QStringLiteral("10000"));
    EXPECT_FALSE(a->txtRate->isEnabled());
    EXPECT_EQ(a->txtImportoRataE->text(), "5,16");
    a->txtImportoRata->setText(QStringLiteral("0"));
    EXPECT_TRUE(a->txtRate->isEnabled());
    a->txtRate->setText(QStringLiteral("0")); // a typed 0 is cleared
    EXPECT_EQ(a->txtRate->text(), "");
    EXPECT_TRUE(a->txtImportoRata->isEnabled());

    // An instalment that only pays the interest: the notice, then the one row it has.
    scrivi(a->txtSomma, QStringLiteral("1000000"));
    a->txtTasso->setText(QStringLiteral("12"));
    a->txtDataInizio->setText(QStringLiteral("15-01-2009"));
    a->cboFrequenza->setCurrentIndex(0);
    // At 12% a year one month's interest on 1.000.000 is exactly 10.000, so an instalment of
    // 10.000 repays no capital and the plan would have no end.
    scrivi(a->txtImportoRata, QStringLiteral("10000"));
    a->Calcola();
    // The list has not been cleared since the test began, so this also shows that switching the
    // fields gave no notice.
    EXPECT_EQ(messaggi, QStringList{QString::fromUtf8(quick_tools::kMessaggioNonCopre)});
    auto *r = aperta<RisultatoAmmortamento>("RisultatoAmmortamento");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->grdRateE->model()->rowCount(), 1);

    // A plan past 32.767 instalments: the message, and the earlier result is left as it was.
    messaggi.clear();
    a->txtTasso->setText(QStringLiteral("0,01"));
    // Even with no interest, 1.000.000 / 20 would take 50.000 instalments, well beyond 32.767, so
    // the refusal does not depend on rounding at this small rate.
    scrivi(a->txtImportoRata, QStringLiteral("20"));
    a->Calcola();
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_TRUE(messaggi.at(0).startsWith("Il piano di ammortamento supererebbe le 32.767 rate"));
    // The refused plan leaves the earlier window and its single row alone, so the pointer taken
    // before is still valid.
    EXPECT_EQ(r->grdRateE->model()->rowCount(), 1);
}

TEST_F(Finestre, AmortisationWordFailureKeepsTheWindow)
{
    MostraAmmortamento(&area, p.g);
    auto *a = aperta<Ammortamento>("Ammortamento");
    scrivi(a->txtSomma, QStringLiteral("1000000"));
    a->txtTasso->setText(QStringLiteral("12"));
    a->txtDataInizio->setText(QStringLiteral("15-01-2009"));
    a->cboFrequenza->setCurrentIndex(0);
    a->txtRate->setText(QStringLiteral("12"));
    a->Calcola();
    auto *r = aperta<RisultatoAmmortamento>("RisultatoAmmortamento");
    ASSERT_TRUE(r);
    usaWord(true);
    // The documents folder cannot be made: a file stands where it should be.
    QDir().mkpath(p.g.CartellaProspetti());
    // A plain file with the folder's name makes creating the folder fail whatever rights the test
    // runs with. It is closed at once so that it can be removed later in the test.
    QFile blocco(p.g.CartellaProspettiEsportati());
    ASSERT_TRUE(blocco.open(QIODevice::WriteOnly));
    blocco.close();
    r->VisualizzaStampa();
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_EQ(messaggi.at(0), MessaggioWordNonDisponibile());
    // Pending deletions are carried out before the lookup; otherwise a window already marked for
    // closing would still be found and the check would prove nothing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(aperta<RisultatoAmmortamento>("RisultatoAmmortamento"));
    // Once the folder can be written the document is made, and the window closes.
    QFile::remove(p.g.CartellaProspettiEsportati());
    QStringList aperti;
    r->apriFile = [&](const QString &f) {
        aperti << f;
        return true;
    };
    // The same window is used for the second attempt, so a failed export must leave it able to
    // print again.
    r->VisualizzaStampa();
    EXPECT_EQ(aperti.size(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(aperta<RisultatoAmmortamento>("RisultatoAmmortamento"));
}

TEST_F(Finestre, ConverterCopiesTheSentence)
{
    Conversione c(p.g, true);
    EXPECT_EQ(c.txtLire->text(), "0");
    EXPECT_EQ(c.txtEuro->text(), "0,00");
    EXPECT_TRUE(c.chkLettere->isChecked());
    // A known text is put on the clipboard first, so that a copy that does nothing can be told
    // from one that writes an empty sentence.
    QGuiApplication::clipboard()->setText(QStringLiteral("prima"));

    // One Lira is 0,0005 Euro, which rounds to 0,00. The converter copies nothing in that case,
    // since the sentence would state a value of zero.
    scrivi(c.txtLire, QStringLiteral("1"));
    EXPECT_EQ(c.txtEuro->text(), "0,00");
    c.Copia();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "prima"); // 0,00 Euro: nothing copied

    scrivi(c.txtLire, QStringLiteral("1000000"));
    EXPECT_EQ(c.txtEuro->text(), "516,46");
    c.Copia();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "Lire 1.000.000 (unmilione) pari ad Euro 516,46 (cinquecentosedici virgola quarantasei)");

    // The field edited last leads the sentence, so typing in Euro turns it round. 5 * 1936,27 =
    // 9.681,35, shown as 9.681 because Lire are whole.
    scrivi(c.txtEuro, QStringLiteral("5"));
    EXPECT_EQ(c.txtLire->text(), "9.681");
    // Unticking the box removes the words in brackets for both amounts; the conversion itself is
    // not touched.
    c.chkLettere->setChecked(false);
    c.Copia();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Euro 5,00 pari a Lire 9.681");
    c.chkLettere->setChecked(true);
    c.Copia();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Euro 5,00 (cinque virgola zero) pari a Lire 9.681 (novemilaseicentoottantuno)");
}

TEST_F(Finestre, ConverterThroughTheFunctionKeys)
{
    RegistraComandiQuickTools();
    // The dialog closes itself as soon as it appears, so each request returns and the next one can
    // be made.
    risposta = [](QDialog &dlg) {
        if (auto *c = qobject_cast<Conversione *>(&dlg))
            c->Chiudi();
    };
    // Without the main window the modeless request opens the modal one as well.
    MostraConvertitore(QStringLiteral("Modal"));
    MostraConvertitore(QStringLiteral("Modeless"));
    EXPECT_EQ(dialoghi, (QStringList{"ConversioneModale", "ConversioneModale"}));
}

TEST_F(Finestre, EscClosesAndAccessKeysReachTheirFields)
{
    Devalutazione *c = calcolatore();
    c->txtSomma->setFocus();
    // The key goes to the field that has the focus, not to the window, so this shows that an
    // access key works while the user is typing. The letter must move the focus and not end up in
    // the sum.
    QKeyEvent alt(QEvent::KeyPress, Qt::Key_D, Qt::AltModifier, QStringLiteral("d"));
    QApplication::sendEvent(c->txtSomma, &alt);
    EXPECT_EQ(c->focusWidget(), c->txtDataInizio);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(c, &esc);
    // The list of sub-windows becomes empty once the closed window has really been deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area.subWindowList().isEmpty());
}

TEST_F(Finestre, AmountsAndDatesTakeOnlyWhatTheyCanHold)
{
    Conversione c(p.g, true);
    // Never cut: a 13th digit stays, for the check on leaving to refuse with the maximum.
    scrivi(c.txtLire, QStringLiteral("1234567890123"));
    EXPECT_EQ(c.txtLire->text(), "1234567890123");
    // A minus sign is ignored while typing, whereas a number that is too long is kept for the
    // check on leaving, so the user sees the whole of what was typed.
    pressKey(c.txtLire, Qt::Key_Minus, Qt::NoModifier, QStringLiteral("-"));
    EXPECT_EQ(c.txtLire->text(), "1234567890123");
    pressKey(c.txtLire, Qt::Key_Comma, Qt::NoModifier, QStringLiteral(",")); // whole Lire only
    EXPECT_EQ(c.txtLire->text(), "1234567890123");
    // A third decimal is kept as well. It is the check on leaving that refuses it, so a figure is
    // not silently shortened.
    scrivi(c.txtEuro, QStringLiteral("12,345"));
    EXPECT_EQ(c.txtEuro->text(), "12,345");

    // This local name hides the date helper d for the rest of the test, so dates below are
    // compared as text or with oggi.
    Devalutazione *d = calcolatore();
    d->txtDataInizio->setFocus();
    d->txtDataInizio->setCursorPosition(0);
    // The two letters among the digits are dropped without moving the cursor, and the dashes of
    // the mask are skipped, so eight digits give a full date.
    for (const char *t : {"a", "1", "5", "x", "0", "3", "1", "9", "9", "0"})
        pressKey(d->txtDataInizio, QChar::fromLatin1(t[0]).isDigit() ? Qt::Key_0 + (t[0] - '0') : Qt::Key_A,
                 Qt::NoModifier, QString::fromLatin1(t));
    EXPECT_EQ(d->txtDataInizio->testo(), "15-03-1990");
    // Ctrl+D writes today's date.
    pressKey(d->txtDataInizio, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(d->txtDataInizio->data(), oggi);
}

TEST_F(Finestre, PlacementStoredUnderEachWindowsName)
{
    MostraAmmortamento(&area, p.g);
    // Closing is what stores the placement, so both windows are closed before the settings file is
    // read.
    aperta<Ammortamento>("Ammortamento")->Chiudi();
    Conversione c(p.g, true);
    c.show();
    c.Chiudi();
    QSettings ini(PercorsoFileFinestre(p.g.strCartellaProgramma), QSettings::IniFormat);
    EXPECT_TRUE(ini.childGroups().contains("Ammortamento"));
    // The converter built as modal stores its placement under its own modal name, apart from that
    // of the modeless one.
    EXPECT_TRUE(ini.childGroups().contains("ConversioneModale"));
}

TEST_F(Finestre, AmortisationHintsAndEscInThePlan)
{
    MostraAmmortamento(&area, p.g);
    auto *a = aperta<Ammortamento>("Ammortamento");
    // The hint event is sent to the button itself and has to travel up to the window, whose status
    // bar shows it; no mouse movement is needed.
    QStatusTipEvent suggerimento(a->cmdMenu[0]->statusTip());
    QApplication::sendEvent(a->cmdMenu[0], &suggerimento);
    EXPECT_EQ(a->StatusBar->currentMessage(), "Avvia il calcolo per l'ammortamento del debito");
    QStatusTipEvent freccia(a->UpDown1[0]->statusTip());
    QApplication::sendEvent(a->UpDown1[0], &freccia);
    EXPECT_EQ(a->StatusBar->currentMessage(), "Click per aumentare o diminuire il tasso di un punto");
    // An empty rate counts as 0, so two clicks of one point each give 2.
    a->UpDown1[0]->click();
    a->UpDown1[0]->click();
    EXPECT_EQ(a->txtTasso->text(), "2");

    scrivi(a->txtSomma, QStringLiteral("1000000"));
    a->txtTasso->setText(QStringLiteral("12"));
    a->txtDataInizio->setText(QStringLiteral("15-01-2009"));
    a->cboFrequenza->setCurrentIndex(0);
    a->txtRate->setText(QStringLiteral("12"));
    a->Calcola();
    auto *r = aperta<RisultatoAmmortamento>("RisultatoAmmortamento");
    ASSERT_TRUE(r);
    // Switching to Lire makes grdRate the visible grid, so the Esc sent below goes to the table a
    // user would be in. It has to close the window even from there.
    r->optValuta[0]->click();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(r->grdRate, &esc);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(aperta<RisultatoAmmortamento>("RisultatoAmmortamento"));
    EXPECT_TRUE(aperta<Ammortamento>("Ammortamento")); // the input window stays
}

namespace {

// The quick tools' number boxes with a text too long, one too large and one well formed, typed
// with no pause: what the box holds after Tab, and "Calcola" refusing what does not fit.
struct CasoRapido
{
    const char *finestra; // "Devalutazione", "Ammortamento", "Conversione"
    const char *casella;
    const char *digitato;
    const char *motivo;   // empty: taken
    const char *mostrato; // the box after Tab
};

// GoogleTest finds this function through the type's namespace and uses it to print the parameter.
// Without it a failing case would be shown as raw bytes.
void PrintTo(const CasoRapido &k, std::ostream *os)
{
    *os << k.finestra << '.' << k.casella << " \"" << k.digitato << '"';
}

// Each box has one or more texts beyond its limit or its decimals and, for most, one that fits. A
// refused text stays as typed; an accepted one is rewritten in Italian format, so 1.000,5 becomes
// 1.000,50.
const CasoRapido kCasiRapidi[] = {
    {"Devalutazione", "txtSomma", "1234567890123", "L'importo indicato supera il massimo consentito (999.999.999.999)",
     "1234567890123"},
    {"Devalutazione", "txtSomma", "1000000", "", "1.000.000"},
    {"Devalutazione", "txtSommaE", "123456789012345678901",
     "L'importo indicato supera il massimo consentito (999.999.999.999,99)", "123456789012345678901"},
    {"Devalutazione", "txtSommaE", "12,345", "L'importo indicato ha più decimali di quelli consentiti (2)", "12,345"},
    {"Ammortamento", "txtTasso", "1234", "Il tasso indicato supera il massimo consentito (100%)", "1234"},
    {"Ammortamento", "txtTasso", "5,123456", "Il tasso indicato ha più decimali di quelli consentiti (4)", "5,123456"},
    {"Ammortamento", "txtTasso", "5.5", "", "5,5"},
    {"Ammortamento", "txtRate", "1000", "Il numero indicato supera il massimo consentito (999)", "1000"},
    {"Ammortamento", "txtRate", "120", "", "120"},
    {"Ammortamento", "txtImportoRataE", "9999999999999", "L'importo indicato supera il massimo consentito (999.999.999.999,99)",
     "9999999999999"},
    {"Conversione", "txtLire", "1234567890123", "L'importo indicato supera il massimo consentito (999.999.999.999)",
     "1234567890123"},
    {"Conversione", "txtEuro", "1.000,5", "", "1.000,50"},
};

// Joins the window fixture with the parameter support, so each table row gets its own fresh
// archive, desktop and MDI area.
class NumeriRapidi : public Finestre, public ::testing::WithParamInterface<CasoRapido>
{
};

// The keys of a text, one after the other with no pause, to the box with the focus.
void tasti(QWidget *w, const QString &testo)
{
    // Unlike scrivi, this sends no focus event and selects nothing, because the box must already
    // have the real focus. The full stop has its own key code here, since boxes may treat it
    // differently from a comma.
    for (const QChar ch : testo)
        pressKey(w, ch.isDigit() ? Qt::Key_0 + ch.digitValue() : ch == u'.' ? Qt::Key_Period : Qt::Key_Comma,
                 Qt::NoModifier, QString(ch));
}

TEST_P(NumeriRapidi, LaCasellaTieneCioCheNonEntraEDiceIlPerche)
{
    const CasoRapido &k = GetParam();
    const QString finestra = QString::fromLatin1(k.finestra);
    // The converter is owned by this pointer, while the other two windows belong to the MDI area;
    // f just points at whichever is in use.
    std::unique_ptr<Conversione> conversione;
    FinestraRapida *f = nullptr;
    if (finestra == QLatin1String("Devalutazione")) {
        f = calcolatore();
    } else if (finestra == QLatin1String("Ammortamento")) {
        MostraAmmortamento(&area, p.g);
        f = aperta<Ammortamento>("Ammortamento");
    } else {
        conversione = std::make_unique<Conversione>(p.g, true);
        conversione->show();
        f = conversione.get();
    }
    ASSERT_TRUE(f);
    QApplication::setActiveWindow(f->window());
    // The box is found by its object name, so the names in the table must match those set in the
    // windows.
    auto *c = f->findChild<QLineEdit *>(QString::fromLatin1(k.casella));
    ASSERT_TRUE(c);
    c->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    c->selectAll();
    tasti(c, QString::fromLatin1(k.digitato));
    // The rate box turns a full stop into a comma as it is typed, so 5.5 already reads 5,5. In the
    // other boxes the full stop stays, as it can be a thousands separator.
    EXPECT_EQ(c->text(), QString::fromLatin1(k.digitato).replace(u'.', c->objectName() == "txtTasso" ? u',' : u'.'))
        << "never cut while typing";
    messaggi.clear();
    // Tab leaves the box and so runs its check; up to this key no notice is expected.
    pressKey(c, Qt::Key_Tab);
    QApplication::processEvents();
    const QString motivo = QString::fromUtf8(k.motivo);
    EXPECT_EQ(messaggi, motivo.isEmpty() ? QStringList() : QStringList{motivo});
    EXPECT_EQ(c->text(), QString::fromLatin1(k.mostrato));
    if (motivo.isEmpty())
        return;
    // The focus is asked of the window, not of the application, so the check holds whichever
    // window is active.
    EXPECT_EQ(f->focusWidget(), c) << "kept for correction";
    if (finestra == QLatin1String("Conversione"))
        return;
    // "Calcola" refuses it again and computes nothing.
    messaggi.clear();
    // The other fields are still incomplete, yet the one notice expected is that of the wrong
    // number. The form of the numbers is therefore checked before the mandatory fields.
    if (auto *dev = qobject_cast<Devalutazione *>(f))
        dev->Calcola();
    else
        static_cast<Ammortamento *>(f)->Calcola();
    EXPECT_EQ(messaggi, QStringList{motivo});
    EXPECT_EQ(c->text(), QString::fromLatin1(k.mostrato));
    // The common base type is enough, as the lookup is just tested for null.
    EXPECT_FALSE(aperta<FinestraRapida>("RisultatoDevalutazione"));
    EXPECT_FALSE(aperta<FinestraRapida>("RisultatoAmmortamento"));
}

// Each row becomes a separate test, so one failing box does not stop the others.
INSTANTIATE_TEST_SUITE_P(Caselle, NumeriRapidi, ::testing::ValuesIn(kCasiRapidi));

} // namespace
