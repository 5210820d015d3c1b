// Main's steps on a state of their own: the second copy, the first-run identity dialog, the
// start screen's outcome and the step number of a failure.

#include "ProvaMainWindow.h"
#include "foundation_ui/FakeDesktop.h"

#include "foundation/db/Database.h"
#include "foundation/ui/Messaggi.h"
#include "main_window/Avvio.h"
#include "main_window/ui/MDIMain.h"
#include "main_window/ui/Programma.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

struct Programma : ::testing::Test
{
    StatoDiProva p;
    AmbitoGlobali ambito{p.g};
    FakeDesktop desktop;
    desktop::ScopedDesktop scoped{desktop};
    QStringList dialoghi;
    QStringList messaggi;
    bool bAccetta = true; // the start screen's "&Accetto e proseguo"
    QString titolo = QApplication::applicationDisplayName();

    void SetUp() override
    {
        ImpostaTitoloMessaggi(QString()); // as a new process starts
        desktop.answer = [this](QDialog &d) {
            dialoghi << d.objectName();
            if (auto *m = qobject_cast<QMessageBox *>(&d))
                messaggi << m->text();
            if (auto *l = d.findChild<QLabel *>(QStringLiteral("lblMessaggio")))
                messaggi << l->text();
            if (d.objectName() == "About" && bAccetta)
                d.findChild<QPushButton *>("cmdMenu0")->click();
        };
    }
    void TearDown() override { QApplication::setApplicationDisplayName(titolo); }

    EsitoMain avvia(const QStringList &argomenti = {})
    {
        return EseguiMain(p.g, false, QStringLiteral("1.2.2"), argomenti);
    }
};

TEST_F(Programma, SecondCopyIsRefusedAndWritesNothing)
{
    avvio::BloccoIstanza prima(p.g.strCartellaProgramma, QStringLiteral("interessi"));
    ASSERT_TRUE(prima.Acquisisci());
    const EsitoMain e = avvia();
    EXPECT_FALSE(e.principale);
    EXPECT_FALSE(e.blocco);
    EXPECT_EQ(messaggi, QStringList{"L'applicazione è già in esecuzione"});
    EXPECT_EQ(TitoloMessaggi(), "Velsor Interessi v1.2.2") << "the box carries the edition";
    EXPECT_FALSE(QFileInfo::exists(p.g.strFileImpostazioni)) << "no setting read or written";
    EXPECT_FALSE(QFileInfo::exists(p.g.strCartellaProgramma + "/VelsorRiv.mdb"));
}

TEST_F(Programma, ALockThatCannotBeWrittenStopsTheStartWithItsOwnReason)
{
    // The data folder's place is taken by a file: no lock can be written, and no copy is running.
    testsupport::writeFile(p.g.strCartellaProgramma, "non una cartella");
    try {
        avvia();
        ADD_FAILURE() << "the start went on";
    } catch (const avvio::ErroreAvvio &e) {
        EXPECT_EQ(e.passo(), avvio::kPassoAltraIstanza);
        EXPECT_TRUE(e.descrizione().startsWith("Impossibile creare la cartella dei dati")) << e.descrizione().toStdString();
    }
    // The box that tells it is titled with the edition, as every other box.
    EXPECT_EQ(TitoloMessaggi(), "Velsor Interessi v1.2.2");
    EXPECT_TRUE(messaggi.isEmpty()) << "not told as a second copy";
}

TEST_F(Programma, FirstRunAsksForTheUserUntilANameIsStored)
{
    {
        const EsitoMain e = avvia();
        EXPECT_EQ(dialoghi, (QStringList{"DatiUtente", "About"}));
        ASSERT_TRUE(e.principale) << "the dialog's outcome does not stop the start";
        EXPECT_EQ(e.principale->windowTitle(), "Velsor Interessi v1.2.2");
        // The boxes carry the title; the application's display name stays unset, or the platform
        // would append it to every window title ("Identificazione utente — Velsor Interessi v1.2.2").
        EXPECT_EQ(TitoloMessaggi(), "Velsor Interessi v1.2.2");
        EXPECT_EQ(QApplication::applicationDisplayName(), titolo);
    }
    p.g.dbArchivio.close();
    dialoghi.clear();
    {
        const EsitoMain e = avvia();
        EXPECT_EQ(dialoghi.count("DatiUtente"), 1) << "nothing was stored: asked again";
    }
    p.g.dbArchivio.close();
    dialoghi.clear();
    p.g.Impostazioni()->setValue("Utente/Nome", "XYZ");
    const EsitoMain e = avvia();
    EXPECT_EQ(dialoghi, QStringList{"About"});
    EXPECT_TRUE(e.principale);
}

// The cases the start removed are named once the start screen is accepted.
TEST_F(Programma, TheCasesTheStartRemovedAreNamedAfterTheStartScreen)
{
    p.g.Impostazioni()->setValue("Utente/Nome", "XYZ");
    avvia();
    p.g.dbArchivio.exec("INSERT INTO Dati (Anno, Numero, ProgressivoPratica, Chiave, Creditore, Euro, CapitaleE, PrecettoE) "
                        "VALUES (2026, 4, 1, '000000420260001', 'Rossi Mario', -1, 10000, 0)");
    p.g.dbArchivio.close();
    dialoghi.clear();
    messaggi.clear();
    const EsitoMain e = avvia();
    ASSERT_TRUE(e.principale);
    ASSERT_EQ(dialoghi.size(), 2);
    EXPECT_EQ(dialoghi.first(), "About");
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_TRUE(messaggi.first().endsWith("- pratica n. 4/2026 (creditore Rossi Mario)")) << messaggi.first().toStdString();
}

// While the start waits for the archive another station holds, the start screen shows the busy
// pointer and says so, as the main window does; both go when the wait ends, and "Riprova" then
// starts. Waits the busy timeout once.
TEST_F(Programma, AWaitForTheArchiveShowsTheBusyPointerOnTheStartScreen)
{
    p.g.Impostazioni()->setValue("Utente/Nome", "XYZ");
    {
        const EsitoMain prima = avvia();
        ASSERT_TRUE(prima.principale);
    }
    const QString file = p.g.dbArchivio.path();
    p.g.dbArchivio.close();
    db::Database altra = db::Database::open(file, p.g.PasswordArchivio());
    altra.execScript("BEGIN EXCLUSIVE;");
    QStringList visto;
    db::setLockWaitObserver([&](bool) {
        const bool clessidra = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        QString testo;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *l = w->objectName() == "About" ? w->findChild<QLabel *>("lblStato") : nullptr)
                testo = l->text();
        visto << QString::number(clessidra) + ' ' + testo;
    });
    const auto rispondi = desktop.answer;
    desktop.answer = [&](QDialog &d) {
        rispondi(d);
        if (d.objectName() == "msgform") {
            altra.execScript("COMMIT;"); // the other station has finished
            d.findChild<QPushButton *>("cmdPulsante0")->click();
        }
    };
    dialoghi.clear();
    const EsitoMain e = avvia();
    db::setLockWaitObserver({});
    EXPECT_TRUE(e.principale);
    EXPECT_EQ(dialoghi, (QStringList{"msgform", "About"}));
    ASSERT_EQ(visto.size(), 2) << visto.join(" | ").toStdString();
    EXPECT_EQ(visto[0], "1 " + avvio::TestoAttesaArchivio());
    EXPECT_TRUE(visto[1].startsWith("0 ")) << visto[1].toStdString();
    EXPECT_NE(visto[1], "0 " + avvio::TestoAttesaArchivio()) << "the screen's own text is back";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(Programma, StartScreenClosedByItsBoxOpensNoMainWindow)
{
    p.g.Impostazioni()->setValue("Utente/Nome", "XYZ");
    bAccetta = false;
    const EsitoMain e = avvia();
    EXPECT_FALSE(e.principale);
    EXPECT_TRUE(e.blocco) << "the run still holds its lock until it ends";
}

TEST_F(Programma, CudShowsTheIdentityDialogAndEnds)
{
    p.g.Impostazioni()->setValue("Utente/Nome", "XYZ");
    const EsitoMain e = avvia({"/cud"});
    EXPECT_EQ(dialoghi, QStringList{"DatiUtente"});
    EXPECT_FALSE(e.principale);
    EXPECT_FALSE(p.g.dbArchivio.isOpen());
}

TEST_F(Programma, FailureOfTheStartScreensLoadCarriesStep1640)
{
    p.g.Impostazioni()->setValue("Utente/Nome", "XYZ");
    p.g.Impostazioni()->setValue("Preferenze/Rete", "1");
    p.g.Impostazioni()->setValue("Preferenze/Server", "");
    try {
        avvia();
        FAIL() << "no error";
    } catch (const avvio::ErroreAvvio &e) {
        EXPECT_EQ(e.passo(), 1640);
        EXPECT_TRUE(p.g.bRete) << "\"Rete\" = \"1\" was read at its step";
    }
}

} // namespace
