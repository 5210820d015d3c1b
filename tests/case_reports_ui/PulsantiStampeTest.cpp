/*
 * Clicks the three print buttons against recorded links and checks what each click leads to: a
 * preview, a saved Word document, a warning or an error. Tab holds the captured case, the chosen
 * route and the lists that its lambdas fill, so a test sets the fields, clicks and then reads the
 * lists. Because the lambdas point back to the Tab, it has to stay in place for as long as the
 * buttons built from it. Where the preview link is left out, FakeDesktop stands in for the user
 * and inspects the dialog that the program opens by itself.
 */
#include "case_reports/Pratiche.h"
#include "word/DocxProbe.h"

#include "case_reports/TestiProspetti.h"
#include "case_reports/ui/PulsantiStampe.h"
#include "foundation/Globali.h"
#include "foundation/ui/Desktop.h"
#include "support/TestSupport.h"

#include <QDialog>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace case_reports;
using namespace casereportstest;

namespace {

// No user: a dialog is shown, handed to `answer`, then closed.
struct FakeDesktop : desktop::Desktop {
    // May stay empty: the dialog is then just shown and closed.
    std::function<void(QDialog &)> answer;
    int dialogs = 0;
    int execDialog(QDialog &dialog) override
    {
        ++dialogs;
        dialog.show();
        if (answer)
            answer(dialog);
        // No event loop is entered, so a test cannot hang on a dialog. QDialog::reject also sets
        // the result returned below to Rejected.
        dialog.reject();
        return dialog.result();
    }
};

struct Tab {
    testsupport::TempFolder folder;
    std::optional<DatiStampaPratica> dati;
    bool word = false;
    QStringList attenzioni, errori, anteprime, aperti;
    std::optional<ledger::EsitoTassoRicavato> tasso;
    QStringList testiAnteprima;

    // The lambdas read the fields when called, so a test may change `dati` or `word` after the
    // buttons are built. With `conAnteprima` false the preview link stays empty and the buttons
    // fall back to the program's own window.
    CollegamentiStampe collegamenti(bool conAnteprima = true)
    {
        CollegamentiStampe c;
        c.cattura = [this] { return dati; };
        c.percorsoWord = [this] { return word; };
        c.applicaTassoRicavato = [this](const ledger::EsitoTassoRicavato &t) { tasso = t; };
        if (conAnteprima)
            c.apriAnteprima = [this](const QString &istanza, const CreaProspetto &builder) {
                // The builder is run here on a document in memory, so the report is really
                // composed without a window. Only the texts of its first page are kept, and each
                // preview replaces those of the one before.
                anteprime << istanza;
                report::Document doc;
                builder(doc);
                testiAnteprima = doc.pageTexts(0);
            };
        c.impostazioniWord = [this] {
            // The templates are read from beside the test program, while the documents go under
            // the temporary folder. The opener only notes the path and answers true, so no word
            // processor is started.
            return ImpostazioniWord{QCoreApplication::applicationDirPath() + QStringLiteral("/resources/Modelli"),
                                    folder.file(QStringLiteral("Documenti")), [this](const QString &p) {
                                        aperti << p;
                                        return true;
                                    }};
        };
        c.msgAttenzione = [this](const QString &t) { attenzioni << t; };
        c.msgErrore = [this](const QString &t) { errori << t; };
        return c;
    }
};

// Annulla pressed as soon as the first period is in.
class PulsantiInterrotti : public PulsantiStampe
{
public:
    using PulsantiStampe::PulsantiStampe;
    int chiamate = 0;

protected:
    // Answering false asks the export to stop, so a single call is expected for each stopped
    // export.
    AvanzamentoStampa avanzamentoAnalitico(int) override
    {
        return [this](int, int) {
            ++chiamate;
            return false;
        };
    }
};

} // namespace

TEST(PulsantiStampe, PreviewRouteOpensTheReportOfEachButton)
{
    Tab t;
    t.dati = stampa(praticaUsura(1));
    PulsantiStampe p(t.collegamenti());
    for (int i = 0; i < 3; ++i)
        p.cmdPulsante(i)->click();
    EXPECT_EQ(t.anteprime, (QStringList{"StampaRiepilogo", "StampaSinteticaConUsura", "StampaAnalitica"}));
    // These are the texts of the analytic report, the last one previewed. The 89 days leave out
    // the first day: 30 in January, 28 in February and 31 in March.
    EXPECT_TRUE(t.testiAnteprima.contains(QStringLiteral("Movimento n. 1: dal 01-01-2010 al 31-03-2010 (gg. 89)")));
    EXPECT_TRUE(t.attenzioni.isEmpty());
    EXPECT_FALSE(t.tasso) << "not an implied-rate case";
}

TEST(PulsantiStampe, DefaultPreviewWindowIsTheProgramsOwn)
{
    Tab t;
    t.dati = stampa(praticaInteressi());
    FakeDesktop desktop;
    desktop::ScopedDesktop scoped(desktop);
    QString titolo;
    int pagine = 0;
    desktop.answer = [&](QDialog &d) {
        titolo = d.windowTitle();
        // Another kind of dialog gives a null cast and leaves the count at 0, which fails the
        // check on the pages below.
        if (auto *a = qobject_cast<AnteprimaProspetto *>(&d))
            pagine = a->documento().pageCount();
    };
    PulsantiStampe p(t.collegamenti(false));
    p.cmdPulsante(1)->click();
    EXPECT_EQ(desktop.dialogs, 1);
    EXPECT_EQ(titolo, QStringLiteral("Stampa del prospetto sintetico"));
    EXPECT_EQ(pagine, 1);
}

// The case window gives no window of its own: the saved files still go to the program's folder
// of exported reports, with the program's title, the report's manual topic and the function keys.
TEST(PulsantiStampe, DefaultPreviewTakesTheProgramsFolderHelpAndKeys)
{
    Tab t;
    t.dati = stampa(praticaInteressi());
    StatoGlobale g;
    g.strCartellaProgramma = t.folder.file(QStringLiteral("Velsor Interessi"));
    g.strTitoloVersione = QStringLiteral("Velsor Interessi v1.2.2");
    AmbitoGlobali ambito(g);
    FakeDesktop desktop;
    desktop::ScopedDesktop scoped(desktop);
    // Stays empty if no preview window comes up, and the ASSERT below then ends the test before
    // the options are read.
    std::optional<OpzioniAnteprima> viste;
    desktop.answer = [&](QDialog &d) {
        if (auto *a = qobject_cast<AnteprimaProspetto *>(&d))
            viste = a->opzioni();
    };
    PulsantiStampe p(t.collegamenti(false));
    p.cmdPulsante(1)->click();
    ASSERT_TRUE(viste);
    EXPECT_EQ(viste->strCartellaEsportati, g.CartellaProspettiEsportati());
    EXPECT_EQ(viste->strTitoloVersione, QStringLiteral("Velsor Interessi v1.2.2"));
    EXPECT_TRUE(viste->mostraGuida);
    EXPECT_TRUE(viste->tastiFunzione);
    EXPECT_TRUE(viste->caricaPosizione);
}

TEST(PulsantiStampe, NoResultsNoReportOnEitherRoute)
{
    Tab t;
    t.dati = stampa(praticaInteressi());
    t.dati->esito = ledger::EsitoConteggio{};
    PulsantiStampe p(t.collegamenti());
    // One set of buttons serves both routes, since the route is asked for at the click. Each pass
    // must add its own warning, hence the same text twice in the expected list.
    for (bool word : {false, true}) {
        t.word = word;
        p.cmdPulsante(2)->click();
    }
    EXPECT_TRUE(t.anteprime.isEmpty());
    EXPECT_TRUE(t.aperti.isEmpty());
    EXPECT_EQ(t.attenzioni, (QStringList{QString::fromUtf8(kNessunRisultato), QString::fromUtf8(kNessunRisultato)}));
}

TEST(PulsantiStampe, ImpliedRateHandedBackBeforeThePrint)
{
    Tab t;
    t.dati = stampa(praticaInteressi());
    t.dati->bCalcoloTassoUsura = true;
    ledger::DatiTassoRicavato ricerca;
    ricerca.capitaleEuro = 1000;
    ricerca.dataInizio = QDate(2020, 1, 1);
    // 100 more than the capital of 1000 comes back after 365 days, which is 10% as a simple yearly
    // rate.
    ricerca.movimenti = {{QDate(2020, 12, 31), -1100}};
    t.dati->tassoDaRicavare = ricerca;
    PulsantiStampe p(t.collegamenti());
    p.cmdPulsante(0)->click();
    ASSERT_TRUE(t.tasso);
    // A unit is a ten-thousandth, so this is 10.0001, one unit above the exact 10.
    EXPECT_EQ(t.tasso->tasso, num::Currency::fromUnits(100001));
    EXPECT_EQ(t.anteprime, QStringList{"StampaRiepilogo"});
}

TEST(PulsantiStampe, WordRouteSavesOpensAndTellsAStop)
{
    Tab t;
    // Three monthly payments give the analytic report more than one period, so that a stop after
    // the first leaves work undone.
    t.dati = stampa(praticaMensile(3));
    t.word = true;
    PulsantiInterrotti p(t.collegamenti());
    p.cmdPulsante(1)->click();
    ASSERT_EQ(t.aperti.size(), 1);
    EXPECT_TRUE(t.attenzioni.isEmpty());
    // The stopped export is still saved and opened, with a warning and no error. The single
    // progress call also shows that the synthetic export before it never asked for this progress.
    p.cmdPulsante(2)->click();
    ASSERT_EQ(t.aperti.size(), 2);
    EXPECT_EQ(p.chiamate, 1);
    EXPECT_EQ(t.attenzioni, QStringList{"Operazione di stampa interrotta dall'utente"});
    EXPECT_EQ(DocxProbe(t.aperti.last()).tableCount(), 1) << "the period filled before the stop";
    EXPECT_TRUE(t.errori.isEmpty());
}

// The opened document takes the front; once the user has stopped the analytic export, the case
// window comes back before its message.
TEST(PulsantiStampe, AStoppedAnalyticExportBringsTheCaseWindowBack)
{
    Tab t;
    t.dati = stampa(praticaMensile(3));
    t.word = true;
    QWidget pratica;
    QWidget documento;
    CollegamentiStampe c = t.collegamenti();
    // The original link is kept and wrapped, so the templates and the folder stay those of the Tab
    // and only the opener changes.
    const auto impostazioni = c.impostazioniWord;
    c.impostazioniWord = [&] {
        ImpostazioniWord w = impostazioni();
        w.ApriDocumento = [&](const QString &percorso) {
            t.aperti << percorso;
            // Plays the part of the word processor: its window becomes the active one, so the case
            // window has to be brought back.
            documento.show();
            QApplication::setActiveWindow(&documento);
            return true;
        };
        return w;
    };
    QWidget *attivaAlMessaggio = nullptr;
    c.msgAttenzione = [&](const QString &testo) {
        t.attenzioni << testo;
        // Lets pending activation events arrive before the active window is read.
        QApplication::processEvents();
        attivaAlMessaggio = QApplication::activeWindow();
    };
    // The buttons are a child of the case window, which deletes them and is the window they have
    // to bring back.
    auto *p = new PulsantiInterrotti(std::move(c), &pratica);
    pratica.show();
    QApplication::setActiveWindow(&pratica);
    p->cmdPulsante(2)->click();
    ASSERT_EQ(t.aperti.size(), 1);
    EXPECT_EQ(t.attenzioni, QStringList{"Operazione di stampa interrotta dall'utente"});
    EXPECT_EQ(attivaAlMessaggio, &pratica);
}

TEST(PulsantiStampe, WordFailureIsShownAndNothingSaved)
{
    Tab t;
    t.dati = stampa(praticaInteressi());
    t.word = true;
    CollegamentiStampe c = t.collegamenti();
    c.impostazioniWord = [&t] {
        // The templates folder does not exist, so the export fails before it has a document to
        // save.
        return ImpostazioniWord{t.folder.file(QStringLiteral("nessuna")), t.folder.file(QStringLiteral("Documenti")),
                                [](const QString &) { return true; }};
    };
    PulsantiStampe p(c);
    p.cmdPulsante(0)->click();
    ASSERT_EQ(t.errori.size(), 1);
    EXPECT_TRUE(t.errori.first().startsWith(QStringLiteral("La stampa sarà annullata a causa del seguente errore:\nErrore #1001")))
        << t.errori.first().toStdString();
    // A folder that was never created lists no files either, so this holds whether or not the
    // export got as far as making it.
    EXPECT_TRUE(QDir(t.folder.file(QStringLiteral("Documenti"))).entryList(QDir::Files).isEmpty());
}
