// The import window, the chooser of earlier installations, the folder picker and the import
// offer, offscreen.

#include "archive_lists/ElencoPratiche.h"
#include "archive_lists/ui/ImportaDati.h"
#include "archive_lists/ui/SfogliaDirectory.h"
#include "archive_lists/ui/VelsorExeTrovati.h"
#include "foundation/Globali.h"
#include "main_window/ui/About.h"
#include "main_window/ui/MDIMain.h"
#include "schema/Schema.h"
#include "support/TestSupport.h"

#include "foundation_ui/FakeDesktop.h"

#include <QDir>
#include <QFileSystemModel>
#include <QTreeView>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace archive_lists;

namespace {

struct Importa : ::testing::Test
{
    testsupport::TempFolder tmp;
    StatoGlobale g;
    AmbitoGlobali ambito{g};
    FakeDesktop desktop;
    desktop::ScopedDesktop scoped{desktop};
    QString cartella;
    QStringList messaggi, titoli;
    std::function<void(QDialog &)> risposta;

    void SetUp() override
    {
        ImpostaEdizione(g, true, QStringLiteral("1.2.3"));
        g.strCartellaProgramma = tmp.file(QStringLiteral("programma"));
        g.strCartellaRisorse = tmp.file(QStringLiteral("risorse"));
        g.strFileImpostazioni = tmp.file(QStringLiteral("impostazioni.ini"));
        InizializzaVariabiliGlobali(g);
        g.strCartellaDati = tmp.file(QStringLiteral("dati"));
        QDir().mkpath(g.strCartellaDati);
        g.Impostazioni()->setValue(QString::fromLatin1(kChiavePasswordArchivio), QStringLiteral("chiave-prova"));
        g.dbArchivio = schema::CreaArchivio(g.PercorsoArchivio(), g.PasswordArchivio(), true, QDate(2026, 1, 1));
        cartella = tmp.file(QStringLiteral("vecchia"));
        QDir().mkpath(cartella);
        desktop.answer = [this](QDialog &d) {
            if (auto *mb = qobject_cast<QMessageBox *>(&d)) {
                messaggi << mb->text();
                titoli << mb->windowTitle();
            }
            if (risposta)
                risposta(d);
        };
    }

    db::Database precedente(int casi, bool movimenti = true)
    {
        db::Database d = schema::CreaArchivio(QDir(cartella).filePath(g.strNomeDatabase), g.PasswordArchivio(), true,
                                              QDate(2026, 1, 1));
        schema::CreaTabella(d, QStringLiteral("TassiDebitori"));
        for (int i = 1; i <= casi; ++i) {
            d.exec(QStringLiteral("INSERT INTO Dati (Anno, Numero, ProgressivoPratica, Chiave) VALUES (2009, ?, 1, ?)"),
                   {i, ChiaveDi(i, 2009, 1)});
            if (movimenti)
                d.exec(QStringLiteral("INSERT INTO ScalTot (Chiave, Anticipo) VALUES (?, 10)"), {ChiaveDi(i, 2009, 1)});
        }
        return d;
    }

    std::unique_ptr<ImportaDati> finestra()
    {
        auto w = std::make_unique<ImportaDati>(g);
        w->adesso = QDateTime(QDate(2026, 5, 4), QTime(9, 0));
        w->impostazioniPrecedenti = [this] {
            return std::make_unique<QSettings>(tmp.file("precedenti.ini"), QSettings::IniFormat);
        };
        w->show();
        return w;
    }
    static QString esito(const ImportaDati &w, int linea) { return w.imgSpunta[linea]->property("esito").toString(); }
};

TEST_F(Importa, CorsaConPratiche)
{
    precedente(3);
    // Live case 2 is overwritten.
    g.dbArchivio.exec(QStringLiteral("INSERT INTO Dati (Anno, Numero, ProgressivoPratica, Chiave) VALUES (2009, 2, 1, ?)"),
                      {ChiaveDi(2, 2009, 1)});
    auto w = finestra();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Importazione dei dati da una versione precedente"));
    EXPECT_FALSE(w->FrameDOS->isVisible());
    EXPECT_TRUE(w->FrameWin->isVisible());
    EXPECT_FALSE(w->frmPratiche->isVisible());
    // Blanks and a final separator go; the field shows what was used.
    w->txtPercorsoPrecedente->setText(QStringLiteral("  ") + cartella + QStringLiteral("/ "));
    w->cmdMenu[0]->click();
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join('\n').toStdString();
    EXPECT_EQ(w->txtPercorsoPrecedente->text(), cartella);
    EXPECT_EQ(esito(*w, 2), QStringLiteral("OK"));
    EXPECT_EQ(esito(*w, 3), QStringLiteral("OK"));
    EXPECT_EQ(w->lblPercentuale[2]->text(), QStringLiteral("100%"));
    EXPECT_EQ(w->ProgressBar[3]->value(), kFineBarra);
    EXPECT_TRUE(w->frmPratiche->isVisible());
    EXPECT_EQ(w->lblPraticheInserite->text(), QStringLiteral("Pratiche importate: 2"));
    EXPECT_EQ(w->lblPraticheModificate->text(), QStringLiteral("Pratiche modificate: 1"));
    EXPECT_EQ(w->StatusBar->currentMessage(), QStringLiteral("Procedura terminata"));
    // One run with cases per opening of the window.
    EXPECT_FALSE(w->cmdMenu[0]->isEnabled());
    EXPECT_TRUE(QFile::exists(g.CartellaBackup() + QStringLiteral("/VelsorUsura.mdk")));
    EXPECT_EQ(ContaPratiche(g.dbArchivio), 3);
}

// The program-wide mark that the main window's first activation waits on: set while the window is
// loaded, cleared when it closes.
TEST_F(Importa, FinestraApertaSegnalata)
{
    EXPECT_FALSE(g.bImportaDatiAperto);
    {
        auto w = finestra();
        EXPECT_TRUE(g.bImportaDatiAperto);
        w->cmdMenu[1]->click();
        EXPECT_FALSE(w->isVisible());
        EXPECT_FALSE(g.bImportaDatiAperto);
        w->show();
        EXPECT_TRUE(g.bImportaDatiAperto);
    }
    EXPECT_FALSE(g.bImportaDatiAperto);
}

// An activation of the main window while the import window is open leaves the first-activation
// work for the first activation after it has closed.
TEST_F(Importa, LaPrimaAttivazioneAttendeLaFinestra)
{
    MDIMain m(g);
    About::bMostraNovita = true;
    {
        auto w = finestra();
        m.PrimaAttivazione();
        EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join('\n').toStdString();
        EXPECT_TRUE(About::bMostraNovita);
        w->cmdMenu[1]->click();
    }
    m.PrimaAttivazione();
    // No manual in the test's resources: the help service's warning shows that it was asked.
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_TRUE(messaggi[0].startsWith("Non trovo il file")) << messaggi[0].toStdString();
    EXPECT_FALSE(About::bMostraNovita);
}

TEST_F(Importa, RifiutiEMessaggi)
{
    auto w = finestra();
    w->cmdMenu[0]->click();
    EXPECT_EQ(messaggi, QStringList{QStringLiteral("E' necessario specificare il percorso\ndella versione precedente")});
    EXPECT_EQ(w->focusWidget(), w->txtPercorsoPrecedente);

    messaggi.clear();
    w->txtPercorsoPrecedente->setText(cartella);
    w->cmdMenu[0]->click();
    EXPECT_EQ(messaggi, QStringList{QStringLiteral("Il percorso \"") + cartella
                                    + QStringLiteral("\" non fa\nriferimento ad una versione precedente")});
    EXPECT_TRUE(w->cmdMenu[0]->isEnabled());

    // No case: the message, both lines failed, "Imp&orta" stays.
    messaggi.clear();
    precedente(0);
    w->cmdMenu[0]->click();
    EXPECT_EQ(messaggi, QStringList{QStringLiteral("Non ci sono pratiche da importare")});
    EXPECT_EQ(esito(*w, 2), QStringLiteral("KO"));
    EXPECT_EQ(esito(*w, 3), QStringLiteral("KO"));
    EXPECT_EQ(w->lblPercentuale[3]->text(), QStringLiteral("0%"));
    EXPECT_TRUE(w->lblPercentuale[3]->isVisible());
    EXPECT_TRUE(w->cmdMenu[0]->isEnabled());
    EXPECT_FALSE(QFile::exists(g.CartellaBackup() + QStringLiteral("/VelsorUsura.mdk")));
    EXPECT_EQ(g.Impostazioni()->value("Installazione/Importazione dati").toString(), QStringLiteral("04-05-2026"));
}

TEST_F(Importa, PassoFallito)
{
    precedente(2, false);
    g.dbArchivio.exec(QStringLiteral("CREATE TRIGGER rifiuta BEFORE INSERT ON Dati WHEN NEW.Numero = 2 "
                                     "BEGIN SELECT RAISE(ABORT, 'rifiutata'); END"));
    auto w = finestra();
    w->txtPercorsoPrecedente->setText(cartella);
    w->Importa();
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_TRUE(titoli[0].startsWith(QStringLiteral("Errore #")));
    EXPECT_TRUE(messaggi[0].contains(QStringLiteral("\"DATI\"")));
    EXPECT_EQ(esito(*w, 2), QStringLiteral("KO"));
    EXPECT_EQ(esito(*w, 3), QStringLiteral("KO"));
    EXPECT_EQ(w->StatusBar->currentMessage(), QStringLiteral("Procedura terminata"));
    // No counts for an undone pass.
    EXPECT_FALSE(w->frmPratiche->isVisible());
    EXPECT_EQ(ContaPratiche(g.dbArchivio), 0);
}

TEST_F(Importa, NessunComandoDuranteUnaCorsa)
{
    precedente(30);
    auto w = finestra();
    w->txtPercorsoPrecedente->setText(cartella);
    bool provato = false;
    // A pending event during the pass: Esc, "C&hiudi" and a second "Imp&orta" do nothing.
    QTimer::singleShot(0, w.get(), [&] {
        provato = w->inCorso();
        pressKey(w.get(), Qt::Key_Escape);
        w->cmdMenu[1]->click();
        w->close();
        w->Importa();
    });
    w->adesso = {};
    w->Importa();
    QApplication::processEvents();
    EXPECT_TRUE(provato);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(ContaPratiche(g.dbArchivio), 30);
    // Once done, "C&hiudi" closes.
    w->cmdMenu[1]->click();
    EXPECT_FALSE(w->isVisible());
}

TEST_F(Importa, SfogliaEProposta)
{
    auto w = finestra();
    // The picker opens on the field's folder with its box empty; a folder opened in the list goes
    // into the box and "&Conferma" into the field; "&Annulla" writes nothing.
    w->txtPercorsoPrecedente->setText(cartella);
    QString aperta, casella;
    risposta = [&](QDialog &d) {
        auto *f = qobject_cast<SfogliaDirectory *>(&d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Directory"));
        aperta = qobject_cast<QFileSystemModel *>(f->Dir1->model())->filePath(f->Dir1->currentIndex());
        casella = f->txtDir->text();
        const QModelIndex su = f->Dir1->currentIndex().parent();
        Q_EMIT f->Dir1->activated(su);
        f->cmdMenu[0]->click();
    };
    w->cmdSfoglia->click();
    EXPECT_EQ(aperta, cartella);
    EXPECT_TRUE(casella.isEmpty());
    EXPECT_EQ(w->txtPercorsoPrecedente->text(), tmp.path());
    risposta = [](QDialog &d) {
        if (auto *f = qobject_cast<SfogliaDirectory *>(&d))
            f->cmdMenu[1]->click();
    };
    w->txtPercorsoPrecedente->setText(QStringLiteral("/non/esiste"));
    w->cmdSfoglia->click();
    EXPECT_EQ(w->txtPercorsoPrecedente->text(), QStringLiteral("/non/esiste"));
    w->close();

    // The offer: only while no import has been run; No leaves the setting empty.
    int importazioni = 0;
    risposta = [&](QDialog &d) {
        if (auto *mb = qobject_cast<QMessageBox *>(&d))
            mb->button(QMessageBox::No)->click();
        if (qobject_cast<ImportaDati *>(&d))
            ++importazioni;
    };
    ProponiImportazioneDati(g, nullptr);
    EXPECT_EQ(messaggi.back(), QStringLiteral("Si vogliono importare i dati dalla versione precedente?"));
    EXPECT_EQ(importazioni, 0);
    risposta = [&](QDialog &d) {
        if (auto *mb = qobject_cast<QMessageBox *>(&d))
            mb->button(QMessageBox::Yes)->click();
        if (qobject_cast<ImportaDati *>(&d))
            ++importazioni;
    };
    ProponiImportazioneDati(g, nullptr);
    EXPECT_EQ(importazioni, 1);
    g.Impostazioni()->setValue("Installazione/Importazione dati", "01-01-2026");
    messaggi.clear();
    ProponiImportazioneDati(g, nullptr);
    EXPECT_TRUE(messaggi.isEmpty());
    EXPECT_EQ(importazioni, 1);
}

// The picker opens its list on a folder deep in the tree: every folder above it open and the
// folder current and in view once their contents have arrived; after the user takes the list, a folder that
// arrives later leaves it where the user put it.
TEST_F(Importa, SfogliaApreLaCartellaNellAlbero)
{
    QStringList livelli;
    // Many folders that sort above the way to it, read after the list was first placed.
    for (int i = 0; i < 300; ++i)
        livelli << QStringLiteral("a%1").arg(i, 3, 10, QLatin1Char('0'));
    for (const QString &l : livelli)
        QDir().mkpath(tmp.file(QStringLiteral("albero/") + l));
    const QString obiettivo = tmp.file(QStringLiteral("albero/zz/x/y"));
    QDir().mkpath(obiettivo);
    QLineEdit campo(obiettivo);
    SfogliaDirectory f(g, campo);
    f.show();
    auto *modello = qobject_cast<QFileSystemModel *>(f.Dir1->model());
    ASSERT_NE(modello, nullptr);
    auto aperta = [&] {
        const QModelIndex i = f.Dir1->currentIndex();
        if (modello->filePath(i) != obiettivo)
            return false;
        for (QModelIndex su = i.parent(); su.isValid(); su = su.parent())
            if (!f.Dir1->isExpanded(su))
                return false;
        return f.Dir1->visualRect(i).intersects(f.Dir1->viewport()->rect());
    };
    const QModelIndex albero = modello->index(tmp.file(QStringLiteral("albero")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return modello->rowCount(albero) == 301; }, 10000));
    QTest::qWait(200); // the model sorts what arrived a moment later
    EXPECT_TRUE(QTest::qWaitFor(aperta, 5000));
    EXPECT_TRUE(f.txtDir->text().isEmpty());

    // The user clicks a row: the list is the user's from then on.
    const QModelIndex altra = modello->index(tmp.file(QStringLiteral("albero/zz")));
    QTest::mouseClick(f.Dir1->viewport(), Qt::LeftButton, {}, f.Dir1->visualRect(altra).center());
    EXPECT_EQ(f.txtDir->text(), tmp.file(QStringLiteral("albero/zz")));
    Q_EMIT modello->directoryLoaded(tmp.file(QStringLiteral("albero")));
    EXPECT_EQ(modello->filePath(f.Dir1->currentIndex()), tmp.file(QStringLiteral("albero/zz")));
}

TEST_F(Importa, SceltaDellInstallazione)
{
    // Entries in alphabetical order; no selection: the warning; the close box: the value before.
    risposta = [&](QDialog &d) {
        auto *s = qobject_cast<VelsorExeTrovati *>(&d);
        if (!s)
            return;
        ASSERT_EQ(s->lstDir->count(), 3);
        EXPECT_EQ(s->lstDir->item(0)->text(), QStringLiteral("/a/Velsor"));
        EXPECT_EQ(s->lstDir->item(2)->text(), QStringLiteral("/c/Velsor"));
        s->lstDir->clearSelection();
        s->lstDir->setCurrentRow(-1);
        s->Conferma();
        EXPECT_TRUE(s->isVisible());
        pressKey(s, Qt::Key_Escape);
        EXPECT_TRUE(s->isVisible());
        s->close();
    };
    const QStringList voci = {"/c/Velsor", "/a/Velsor", "/b/Velsor"};
    EXPECT_EQ(ScegliInstallazione(g, voci, QStringLiteral("prima"), nullptr), QStringLiteral("prima"));
    EXPECT_EQ(messaggi, QStringList{QStringLiteral("E' necessario selezionare una directory")});

    risposta = [&](QDialog &d) {
        if (auto *s = qobject_cast<VelsorExeTrovati *>(&d)) {
            s->lstDir->setCurrentRow(1);
            s->cmdConferma->click();
        }
    };
    EXPECT_EQ(ScegliInstallazione(g, voci, QStringLiteral("prima"), nullptr), QStringLiteral("/b/Velsor"));
}

} // namespace
