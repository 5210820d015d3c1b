#include "archive/Backup.h"
#include "archive/UnitaBackup.h"
#include "archive/ui/Comandi.h"
#include "archive/ui/Dialoghi.h"
#include "archive/ui/Pref_Backup.h"
#include "archive/ui/RipristinoVecchio.h"
#include "archive/ui/Salvataggio.h"
#include "archive/ui/UnitaRemovibili.h"
#include "archive/ui/clsDIALOGS.h"
#include "archive/ui/frmRestore.h"

#include "foundation/Globali.h"
#include "main_window/Avvio.h"
#include "foundation/FunzioniFile.h"
#include "foundation/jet/JetDatabase.h"
#include "foundation/ui/msgform.h"
#include "foundation_ui/FakeDesktop.h"
#include "schema/Schema.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QFileDialog>
#include <gtest/gtest.h>

namespace {

// A program of its own: data folder, settings, an open archive with two cases.
struct Programma
{
    testsupport::TempFolder tmp;
    StatoGlobale g;
    std::unique_ptr<AmbitoGlobali> ambito;
    FakeDesktop fake;
    desktop::ScopedDesktop usa{fake};
    QStringList messaggi; // every box's text, in order
    std::function<int(const QString &testo)> risposta; // index of the button to press; -1 Esc

    Programma()
    {
        ImpostaEdizione(g, false, "1.2.2");
        g.strCartellaProgramma = tmp.file("programma");
        g.strCartellaDati = tmp.file("dati");
        g.strFileImpostazioni = tmp.file("impostazioni.ini");
        QDir().mkpath(g.strCartellaDati);
        QDir().mkpath(g.strCartellaProgramma);
        ambito = std::make_unique<AmbitoGlobali>(g);
        g.dbArchivio = schema::CreaArchivio(g.PercorsoArchivio(), g.PasswordArchivio(), false, QDate(2030, 12, 31));
        for (int n : {1, 2})
            g.dbArchivio.exec("INSERT INTO Dati (Anno, Numero, ProgressivoPratica, Chiave, Creditore, UltimaModifica) "
                              "VALUES (2008, ?, 1, ?, 'Rossi', '2008-05-01 10:00:00')",
                              {n, QString("%1").arg(n, 7, 10, QChar('0')) + "20080001"});
        fake.answer = [this](QDialog &d) {
            if (auto *m = dynamic_cast<QMessageBox *>(&d)) {
                messaggi << m->text();
                const QList<QAbstractButton *> b = m->buttons();
                const int i = risposta ? risposta(m->text()) : 0;
                if (i >= 0 && i < b.size()) {
                    // Buttons in the order the box lays them out is not the order added: find by role.
                    QAbstractButton *scelto = nullptr;
                    for (QAbstractButton *x : b) {
                        const auto r = m->buttonRole(x);
                        if ((i == 0 && (r == QMessageBox::AcceptRole || r == QMessageBox::YesRole))
                            || (i == 1 && (r == QMessageBox::RejectRole || r == QMessageBox::NoRole)))
                            scelto = x;
                    }
                    (scelto ? scelto : b.first())->click();
                }
            } else if (auto *f = dynamic_cast<msgform *>(&d)) {
                messaggi << f->strMessaggio;
                const int i = risposta ? risposta(f->strMessaggio) : 0;
                f->pulsanti().value(i < 0 ? f->pulsanti().size() - 1 : i)->click();
            }
        };
    }
    ~Programma() { archive::ui::ImpostaSceltaCartella({}); }
};

} // namespace

TEST(SalvataggioArchivio, SavesIntoTheChosenFolderAndTellsIt)
{
    Programma p;
    const QString base = p.tmp.file("chiavetta");
    QDir().mkpath(base);
    int scelte = 0;
    // First the picker is cancelled and the user answers "  No  ": it is shown again.
    archive::ui::ImpostaSceltaCartella([&](const QString &) { return scelte++ == 0 ? QString() : base; });
    p.risposta = [](const QString &t) { return t.startsWith("Non è stata indicata") ? 1 : 0; };
    archive::ui::SalvaArchivioPratiche(p.g);
    EXPECT_EQ(scelte, 2);
    ASSERT_EQ(p.messaggi.size(), 2);
    EXPECT_TRUE(p.messaggi[1].startsWith("Il salvataggio è stato eseguito con successo.")) << p.messaggi[1].toStdString();
    EXPECT_TRUE(p.messaggi[1].contains("\nCartella: " + base + "\nNumero di pratiche: 2\n\n"));
    EXPECT_TRUE(QFileInfo::exists(base + "/Backup Velsor Interessi e Rivalutazione/VelsorRiv.mdb"));
    EXPECT_TRUE(p.g.dbArchivio.isOpen());

    // " Sì ": no copy, no further message.
    p.messaggi.clear();
    archive::ui::ImpostaSceltaCartella([](const QString &) { return QString(); });
    p.risposta = [](const QString &) { return 0; };
    archive::ui::SalvaArchivioPratiche(p.g);
    EXPECT_EQ(p.messaggi.size(), 1);

    // Two users: refused before anything.
    p.messaggi.clear();
    const PresenzaPostazione a(p.g.strCartellaDati), b(p.g.strCartellaDati);
    archive::ui::SalvaArchivioPratiche(p.g);
    ASSERT_EQ(p.messaggi.size(), 1);
    EXPECT_TRUE(p.messaggi[0].contains("l'utente che effettua il salvataggio)"));
}

// The saving message says its folder is remembered: the picker opens there the next time, for a
// save and for the search of copies to restore, and its title says which of the two it is for.
// The picker is the common-dialog object's, whose settings file is written back after the choice.
TEST(SalvataggioArchivio, ThePickerOpensAtTheRememberedFolderAndSaysWhatItIsFor)
{
    QStandardPaths::setTestModeEnabled(true);
    struct Fine
    {
        ~Fine() { QStandardPaths::setTestModeEnabled(false); }
    } fine;
    const QString dialoghi = archive::ui::clsDIALOGS().fileImpostazioni();
    QFile::remove(dialoghi);
    Programma p;
    const QString base = p.tmp.file("chiavetta");
    QDir().mkpath(base);
    archive::ui::ImpostaSceltaCartella({});
    QStringList titoli, cartelle;
    QString daScegliere = base;
    const auto altre = p.fake.answer;
    p.fake.answer = [&](QDialog &d) {
        if (auto *f = qobject_cast<QFileDialog *>(&d)) {
            titoli << f->windowTitle();
            cartelle << QDir(f->directory()).absolutePath();
            if (daScegliere.isEmpty()) {
                f->reject();
                return;
            }
            f->selectFile(daScegliere);
            static_cast<QDialog *>(f)->accept();
            return;
        }
        altre(d);
    };
    archive::ui::SalvaArchivioPratiche(p.g);
    archive::ui::SalvaArchivioPratiche(p.g);
    ASSERT_EQ(cartelle.size(), 2);
    EXPECT_EQ(cartelle.at(0), QDir::homePath()) << "nothing remembered yet";
    EXPECT_EQ(cartelle.at(1), QDir(base).absolutePath());
    EXPECT_EQ(titoli.at(0), "Selezionare una cartella in cui salvare i dati di Velsor");
    EXPECT_TRUE(QSettings(dialoghi, QSettings::IniFormat).contains("DIALOGS/InitialDir"));

    frmRestore f(p.g);
    daScegliere.clear();
    f.CercaCopieSalvate();
    ASSERT_EQ(cartelle.size(), 3);
    EXPECT_EQ(cartelle.at(2), QDir(base).absolutePath());
    EXPECT_EQ(titoli.at(2), "Selezionare la cartella in cui cercare i dati salvati di Velsor");
    archive::ui::ImpostaSceltaCartella([](const QString &) { return QString(); });
}

TEST(frmRestore, ListsRestoresSearchesAndDeletes)
{
    Programma p;
    {
        frmRestore f(p.g);
        EXPECT_FALSE(f.cmdMenu[0]->isEnabled());
        EXPECT_FALSE(f.cmdMenu[4]->isEnabled());
        EXPECT_TRUE(f.cmdMenu[3]->isEnabled());
        EXPECT_TRUE(f.Label1->isHidden());
        EXPECT_EQ(f.windowTitle(), "Ripristino dell'archivio delle pratiche");
    }
    // A copy in a folder two levels down, found by the search and logged once.
    const QString base = p.tmp.file("dischi");
    const QString sotto = base + "/a/b";
    QDir().mkpath(sotto);
    archive::ui::ImpostaSceltaCartella([&](const QString &) { return sotto; });
    archive::ui::SalvaArchivioPratiche(p.g);
    p.g.dbArchivio.exec("DELETE FROM Salvataggi");
    p.g.dbArchivio.exec("UPDATE Dati SET Creditore = 'Cambiato', UltimaModifica = '2001-01-01' WHERE Numero = 2");

    frmRestore f(p.g);
    f.show();
    EXPECT_EQ(f.modello()->rowCount(), 0);
    archive::ui::ImpostaSceltaCartella([&](const QString &) { return base; });
    p.messaggi.clear();
    f.CercaCopieSalvate();
    ASSERT_EQ(f.modello()->rowCount(), 1);
    EXPECT_EQ(f.modello()->item(0, 2)->text(), sotto + "/Backup Velsor Interessi e Rivalutazione");
    EXPECT_EQ(f.modello()->item(0, 3)->text(), "2");
    // The version that made the copy, read from the copy itself.
    EXPECT_EQ(f.modello()->item(0, 4)->text(), QStringLiteral(VELSOR_VERSION));
    EXPECT_TRUE(f.cmdMenu[0]->isEnabled());
    EXPECT_TRUE(p.messaggi.isEmpty()) << p.messaggi.join('|').toStdString();
    // Searched again: nothing new, and told so.
    f.CercaCopieSalvate();
    EXPECT_EQ(f.modello()->rowCount(), 1);
    EXPECT_EQ(p.messaggi, QStringList{"Nella cartella indicata (" + base + ") non sono stati trovati salvataggi\n"
                                      "diversi da quelli già elencati"});

    // The refilled list selects its first row; with the selection cleared the restore asks for one.
    EXPECT_EQ(f.grdSalvataggi->selectionModel()->selectedRows().size(), 1);
    f.grdSalvataggi->clearSelection();
    p.messaggi.clear();
    f.RipristinaPratiche();
    ASSERT_EQ(p.messaggi.size(), 1);
    EXPECT_EQ(p.messaggi[0], "E' necessario selezionare un backup");
    f.grdSalvataggi->selectRow(0);
    p.messaggi.clear();
    // Case 2 is older here than in the copy; case 1 has no time of last change: never updated.
    p.g.dbArchivio.exec("UPDATE Dati SET UltimaModifica = NULL WHERE Numero = 1");
    f.RipristinaPratiche();
    ASSERT_EQ(p.messaggi.size(), 1);
    EXPECT_EQ(p.messaggi[0], "Il ripristino è stato eseguito con successo\n\nPratiche aggiornate: 1\nPratiche aggiunte: 0\n"
                             "Pratiche lasciate come erano: 1\n\nSenza data dell'ultima modifica nell'archivio, mai "
                             "aggiornate da un salvataggio (1): 1/2008");
    EXPECT_EQ(p.g.dbArchivio.scalar("SELECT Creditore FROM Dati WHERE Numero = 2").toString(), "Rossi");
    EXPECT_EQ(f.modello()->rowCount(), 1);

    // Delete: asked (No by default), then the row goes and the buttons follow.
    p.risposta = [](const QString &t) { return t.startsWith("Si conferma") ? 1 : 0; };
    f.EliminaSalvataggio();
    EXPECT_EQ(f.modello()->rowCount(), 1);
    p.risposta = [](const QString &) { return 0; };
    f.grdSalvataggi->selectRow(0);
    f.EliminaSalvataggio();
    EXPECT_EQ(f.modello()->rowCount(), 0);
    EXPECT_FALSE(f.cmdMenu[0]->isEnabled());
    EXPECT_TRUE(f.cmdMenu[3]->isEnabled());
    EXPECT_EQ(p.g.dbArchivio.scalar("SELECT count(*) FROM Salvataggi").toInt(), 0);
    EXPECT_TRUE(QFileInfo::exists(sotto + "/Backup Velsor Interessi e Rivalutazione/VelsorRiv.mdb"));
}

// A file found by the search that a restore would refuse is told, never logged.
TEST(frmRestore, ASearchNeverLogsAFileThatIsNoCopy)
{
    Programma p;
    const QString base = p.tmp.file("dischi");
    testsupport::writeFile(base + "/Backup Velsor Interessi e Rivalutazione/VelsorRiv.mdb", "testo qualunque");
    frmRestore f(p.g);
    f.show();
    archive::ui::ImpostaSceltaCartella([&](const QString &) { return base; });
    p.messaggi.clear();
    f.CercaCopieSalvate();
    EXPECT_EQ(f.modello()->rowCount(), 0);
    EXPECT_EQ(p.g.dbArchivio.scalar("SELECT count(*) FROM Salvataggi").toInt(), 0);
    ASSERT_EQ(p.messaggi.size(), 1);
    EXPECT_TRUE(p.messaggi[0].startsWith("I seguenti file non sono salvataggi ripristinabili")) << p.messaggi[0].toStdString();
    EXPECT_TRUE(p.messaggi[0].contains(base + "/Backup Velsor Interessi e Rivalutazione/VelsorRiv.mdb"));
}

// A file of the earlier format found by the search is checked by a trial read in a child process
// that may take a while: meanwhile the window says which file it checks, under the busy cursor.
TEST(frmRestore, TheCheckOfAFoundFileShowsThatItIsWorking)
{
    Programma p;
    const QString base = p.tmp.file("dischi");
    const QString file = base + "/Backup Velsor Interessi e Rivalutazione/VelsorRiv.mdb";
    QByteArray jet(4096, '\0');
    jet.replace(4, 15, "Standard Jet DB");
    testsupport::writeFile(file, jet);
    // The trial's child waits without end, and is ended at its deadline.
    jet::Database::setCheckTrial(jet::Database::CheckTrial::Sleep);
    jet::Database::setCheckDeadline(800);
    frmRestore f(p.g);
    f.show();
    archive::ui::ImpostaSceltaCartella([&](const QString &) { return base; });
    auto *attendere = f.findChild<QLabel *>("lblAttendere");
    auto *riga = f.findChild<QLabel *>("lblAttendere2");
    ASSERT_TRUE(attendere && riga);
    QStringList mostrati;
    QTimer t;
    QObject::connect(&t, &QTimer::timeout, [&] {
        const QCursor *c = QApplication::overrideCursor();
        if (c && c->shape() == Qt::WaitCursor && attendere->isVisible() && riga->isVisible()
            && !mostrati.contains(riga->text()))
            mostrati << riga->text();
    });
    t.start(0);
    f.CercaCopieSalvate();
    t.stop();
    jet::Database::setCheckTrial(jet::Database::CheckTrial::Walk);
    jet::Database::setCheckDeadline(0);
    EXPECT_TRUE(mostrati.contains("Controllo del file " + file)) << mostrati.join("\n").toStdString();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(attendere->isVisible());
    ASSERT_EQ(p.messaggi.size(), 1);
    EXPECT_TRUE(p.messaggi[0].contains("non è terminato entro il tempo previsto")) << p.messaggi[0].toStdString();
}

TEST(frmRestore, TheHighlightedRowIsTheOneActedOn)
{
    Programma p;
    for (int i : {1, 2, 3})
        p.g.dbArchivio.exec("INSERT INTO Salvataggi VALUES (?, ?, ?, 2, 1, 2, 2)",
                            {i, QString("2008-01-0%1").arg(i), p.tmp.file(QString("c%1").arg(i))});
    frmRestore f(p.g);
    f.show();
    ASSERT_EQ(f.modello()->rowCount(), 3);
    // The newest copy comes first, current and selected alike.
    const auto selezionate = [&] { return f.grdSalvataggi->selectionModel()->selectedRows(); };
    ASSERT_EQ(selezionate().size(), 1);
    EXPECT_EQ(selezionate()[0].row(), 0);
    EXPECT_EQ(f.grdSalvataggi->currentIndex().row(), 0);
    p.messaggi.clear();
    f.RipristinaPratiche();
    ASSERT_EQ(p.messaggi.size(), 1);
    EXPECT_EQ(p.messaggi[0], "Il percorso " + p.tmp.file("c3") + "\nnon contiene alcun file di salvataggio")
        << "Ripristina acts on the highlighted row";

    // Deleting the middle row leaves the row that took its place selected.
    f.grdSalvataggi->selectRow(1);
    f.EliminaSalvataggio();
    ASSERT_EQ(f.modello()->rowCount(), 2);
    ASSERT_EQ(selezionate().size(), 1);
    EXPECT_EQ(f.modello()->item(selezionate()[0].row(), 2)->text(), p.tmp.file("c1"));
    // Deleting the last row selects the one now last.
    f.EliminaSalvataggio();
    ASSERT_EQ(selezionate().size(), 1);
    EXPECT_EQ(f.modello()->item(selezionate()[0].row(), 2)->text(), p.tmp.file("c3"));
}

TEST(frmRestore, RestoresTheCopyItsRowNames)
{
    Programma p;
    const QString base = p.tmp.file("chiavetta");
    QDir().mkpath(base);
    archive::ui::ImpostaSceltaCartella([&](const QString &) { return base; });
    // Two copies into one folder: two cases, then three.
    archive::ui::SalvaArchivioPratiche(p.g);
    p.g.dbArchivio.exec("INSERT INTO Dati (Anno, Numero, ProgressivoPratica, Chiave, Creditore, UltimaModifica) "
                        "VALUES (2008, 3, 1, '000000320080001', 'Bianchi', '2008-05-01 10:00:00')");
    archive::ui::SalvaArchivioPratiche(p.g);
    p.g.dbArchivio.exec("DELETE FROM Dati WHERE Numero = 3");
    const QString cartella = base + "/Backup Velsor Interessi e Rivalutazione";

    frmRestore f(p.g);
    f.show();
    ASSERT_EQ(f.modello()->rowCount(), 2);
    EXPECT_EQ(f.modello()->item(0, 2)->text(), cartella);
    EXPECT_EQ(f.modello()->item(1, 2)->text(), cartella + "/VelsorRiv1.mdb");
    EXPECT_EQ(f.modello()->item(1, 3)->text(), "2");
    // The older copy, with two cases: the third case, only in the newer copy, stays away.
    f.grdSalvataggi->selectRow(1);
    p.messaggi.clear();
    f.RipristinaPratiche();
    ASSERT_EQ(p.messaggi.size(), 1);
    EXPECT_EQ(p.messaggi[0], "Il ripristino è stato eseguito con successo\n\nPratiche aggiornate: 0\nPratiche aggiunte: 0\n"
                             "Pratiche lasciate come erano: 2\n\nNell'archivio non meno recenti di quelle salvate (2): "
                             "1/2008, 2/2008");
    EXPECT_EQ(p.g.dbArchivio.scalar("SELECT count(*) FROM Dati").toInt(), 2);
    // The newer one brings it back.
    f.grdSalvataggi->selectRow(0);
    p.messaggi.clear();
    f.RipristinaPratiche();
    EXPECT_EQ(p.g.dbArchivio.scalar("SELECT count(*) FROM Dati").toInt(), 3);
    ASSERT_EQ(p.messaggi.size(), 1);
    EXPECT_TRUE(p.messaggi[0].contains("\nPratiche aggiornate: 0\nPratiche aggiunte: 1\nPratiche lasciate come erano: 2\n"))
        << p.messaggi[0].toStdString();

    // A log whose older row still names the folder cannot tell its copy: refused, nothing merged.
    p.g.dbArchivio.exec("DELETE FROM Dati WHERE Numero = 3");
    p.g.dbArchivio.exec("UPDATE Salvataggi SET Percorso = ? WHERE Percorso <> ?", {cartella, cartella});
    p.messaggi.clear();
    f.CaricaSalvataggi();
    f.grdSalvataggi->selectRow(1);
    f.RipristinaPratiche();
    ASSERT_EQ(p.messaggi.size(), 1);
    EXPECT_TRUE(p.messaggi[0].startsWith("Nella cartella " + cartella + "\nè stato salvato in seguito un altro archivio"))
        << p.messaggi[0].toStdString();
    EXPECT_EQ(p.g.dbArchivio.scalar("SELECT count(*) FROM Dati").toInt(), 2);

    // A numbered copy deleted by hand.
    p.g.dbArchivio.exec("UPDATE Salvataggi SET Percorso = ? WHERE IDBackup = 1", {cartella + "/VelsorRiv1.mdb"});
    QFile::remove(cartella + "/VelsorRiv1.mdb");
    f.CaricaSalvataggi();
    f.grdSalvataggi->selectRow(1);
    p.messaggi.clear();
    f.RipristinaPratiche();
    ASSERT_EQ(p.messaggi.size(), 1);
    EXPECT_EQ(p.messaggi[0], "Il file di salvataggio " + cartella + "/VelsorRiv1.mdb\nnon esiste più");
}

TEST(frmRestore, ClosingDuringASearchLogsNothing)
{
    Programma p;
    const QString base = p.tmp.file("dischi");
    QDir().mkpath(base + "/x");
    archive::ui::ImpostaSceltaCartella([&](const QString &) { return base + "/x"; });
    archive::ui::SalvaArchivioPratiche(p.g);
    p.g.dbArchivio.exec("DELETE FROM Salvataggi");
    for (int i = 0; i < 30; ++i)
        QDir().mkpath(base + QString("/y%1/z").arg(i));

    frmRestore f(p.g);
    f.show();
    archive::ui::ImpostaSceltaCartella([&](const QString &) { return base; });
    p.messaggi.clear();
    QTimer::singleShot(0, &f, [&] { f.cmdMenu[1]->click(); });
    f.CercaCopieSalvate();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(p.messaggi.isEmpty());
    EXPECT_EQ(p.g.dbArchivio.scalar("SELECT count(*) FROM Salvataggi").toInt(), 0);
}

TEST(frmRestore, ABadCopyIsToldAndChangesNothing)
{
    Programma p;
    const QString cartella = p.tmp.file("finta/Backup Velsor Interessi e Rivalutazione");
    testsupport::writeFile(cartella + "/VelsorRiv.mdb", "<b>non</b> un archivio");
    p.g.dbArchivio.exec("INSERT INTO Salvataggi VALUES (1, '2008-01-01', ?, 3, 1, 2, 2)", {cartella});
    frmRestore f(p.g);
    f.grdSalvataggi->selectRow(0);
    f.RipristinaPratiche();
    ASSERT_EQ(p.messaggi.size(), 1);
    EXPECT_TRUE(p.messaggi[0].startsWith("Il ripristino non è stato eseguito:\n")) << p.messaggi[0].toStdString();
    EXPECT_EQ(p.g.dbArchivio.scalar("SELECT count(*) FROM Dati").toInt(), 2);

    // A logged folder whose copy is gone.
    QFile::remove(cartella + "/VelsorRiv.mdb");
    p.messaggi.clear();
    f.RipristinaPratiche();
    ASSERT_EQ(p.messaggi.size(), 1);
    EXPECT_EQ(p.messaggi[0], "Il percorso " + cartella + "\nnon contiene alcun file di salvataggio");
}

TEST(UnitaRemovibili, ListsDrivesAndAnswersTheCaller)
{
    Programma p;
    QStringList radici;
    const auto elenco = [&](QStringList &righe) {
        return ElencaUnitaRimovibili(righe, radici, [](const QString &r) { return r != "/media/protetta/"; });
    };
    {
        UnitaRemovibili u(nullptr, elenco);
        EXPECT_TRUE(u.lstUnità->isHidden());
        EXPECT_FALSE(u.lblUnità->isHidden());
        EXPECT_EQ(u.lblUnità->text(), "Nessuna unità removibile rilevata");
        EXPECT_EQ(u.Timer1.interval(), 5000);
        u.strUnità = "vecchia";
        u.cmdOK->click();
        EXPECT_EQ(u.strUnità, "");
    }
    radici = {"/media/usb/", "/media/protetta/"};
    UnitaRemovibili u(nullptr, elenco);
    u.show();
    ASSERT_EQ(u.lstUnità->count(), 2);
    EXPECT_TRUE(u.lstUnità->item(1)->text().contains("NON scrivibile"));
    u.cmdOK->click();
    EXPECT_EQ(p.messaggi.value(0), "E' necessario selezionare un'unità");
    u.lstUnità->setCurrentRow(1);
    u.cmdOK->click();
    EXPECT_EQ(p.messaggi.value(1), "Non è possibile selezionare un'unità\nsulla quale non è possibile scrivere");
    EXPECT_TRUE(u.isVisible());
    // A drive that comes while the window is open is there at the next refresh; the list rebuilt
    // has no selection.
    radici << "/media/nuova/";
    u.Aggiorna();
    EXPECT_EQ(u.lstUnità->count(), 3);
    EXPECT_TRUE(u.lstUnità->selectedItems().isEmpty());
    u.lstUnità->setCurrentRow(0);
    u.cmdOK->click();
    EXPECT_EQ(u.strUnità, "/media/usb/");

    // Closed by its frame: the answer stays as it was.
    UnitaRemovibili v(nullptr, elenco);
    v.show();
    v.strUnità = "/media/prima/";
    v.close();
    EXPECT_EQ(v.strUnità, "/media/prima/");
}

TEST(Pref_Backup, StoresTheChosenWritableDrive)
{
    Programma p;
    QStringList radici;
    const auto elenco = [&](QStringList &righe) {
        return ElencaUnitaRimovibili(righe, radici, [](const QString &r) { return r != "/media/protetta/"; });
    };
    {
        // No drive: the label, and OK refuses the empty choice.
        Pref_Backup f(p.g, nullptr, elenco);
        f.show();
        EXPECT_EQ(f.windowTitle(), "Unità di salvataggio");
        EXPECT_TRUE(f.lstUnità->isHidden());
        EXPECT_EQ(f.lblUnità->text(), "Nessuna unità removibile rilevata");
        EXPECT_EQ(f.Timer1.interval(), 5000);
        EXPECT_TRUE(f.Timer1.isActive());
        f.cmdOK->click();
        EXPECT_EQ(p.messaggi.value(0), "E' necessario selezionare un'unità");
        EXPECT_TRUE(f.isVisible());
        f.cmdAnnulla->click();
        EXPECT_FALSE(f.isVisible());
        EXPECT_FALSE(f.Timer1.isActive());
    }
    EXPECT_EQ(archive::LeggiUnitaBackup(p.g.dbArchivio), "A:\\");

    radici = {"/media/usb/", "/media/protetta/"};
    p.messaggi.clear();
    Pref_Backup f(p.g, nullptr, elenco);
    f.show();
    ASSERT_EQ(f.lstUnità->count(), 2);
    f.lstUnità->setCurrentRow(1);
    f.cmdOK->click();
    EXPECT_EQ(p.messaggi.value(0), "Non è possibile selezionare un'unità\nsulla quale non è possibile scrivere");
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(archive::LeggiUnitaBackup(p.g.dbArchivio), "A:\\");
    f.lstUnità->setCurrentRow(0);
    f.cmdOK->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(archive::LeggiUnitaBackup(p.g.dbArchivio), "/media/usb/");

    // Opened again: the stored drive is the one selected; Esc stores nothing.
    Pref_Backup g(p.g, nullptr, elenco);
    g.show();
    ASSERT_EQ(g.lstUnità->selectedItems().size(), 1);
    EXPECT_EQ(g.lstUnità->currentRow(), 0);
    radici = {"/media/protetta/"};
    g.Aggiorna();
    ASSERT_EQ(g.lstUnità->count(), 1);
    g.reject();
    EXPECT_EQ(archive::LeggiUnitaBackup(p.g.dbArchivio), "/media/usb/");
}

// The program's own start, with the archive's start-up work registered as the program does it:
// a copy killed while it was being written leaves nothing behind after the next start.
TEST(SalvataggioArchivio, TheNextStartRemovesACopyKilledWhileItWasWritten)
{
    RegistraComandiArchive();
    testsupport::TempFolder tmp;
    StatoGlobale g;
    ImpostaEdizione(g, false, "1.2.2");
    g.strCartellaProgramma = tmp.file("dati");
    g.strCartellaRisorse = tmp.file("risorse");
    g.strFileImpostazioni = tmp.file("impostazioni.ini");
    AmbitoGlobali ambito(g);
    avvio::OpzioniSequenza o;
    o.oggi = QDate::currentDate();
    o.desktop = QSize(1280, 1024);
    avvio::EseguiSequenzaAvvio(g, o);
    ASSERT_TRUE(g.dbArchivio.isOpen());

    // What a kill during the writing leaves: the copy's note and its half-written file.
    const QString F = tmp.file("chiavetta/Backup Velsor Interessi e Rivalutazione");
    testsupport::writeFile(F + "/VelsorRiv.mdb.parziale", "mezza");
    testsupport::writeFile(F + "/VelsorRiv.mdb.parziale-journal", "mezzo");
    archive::CreaTabellaCopieInCorso(g.dbArchivio);
    g.dbArchivio.exec("INSERT INTO SalvataggiInCorso VALUES (?, ?, ?, '', NULL, NULL, 1)",
                      {F, F + "/VelsorRiv.mdb", F + "/VelsorRiv.mdb.parziale"});
    g.dbArchivio.close();

    avvio::EseguiSequenzaAvvio(g, o);
    EXPECT_TRUE(QDir(F).isEmpty()) << QDir(F).entryList(QDir::Files).join(", ").toStdString();
    EXPECT_EQ(g.dbArchivio.scalar("SELECT count(*) FROM SalvataggiInCorso").toInt(), 0);
}

namespace {

// A program started on its own data folder, as the user starts it, that answers every box with
// its first button and keeps the texts.
struct Avviato
{
    testsupport::TempFolder tmp;
    StatoGlobale g;
    std::unique_ptr<AmbitoGlobali> ambito;
    FakeDesktop fake;
    desktop::ScopedDesktop usa{fake};
    QStringList messaggi;
    avvio::OpzioniSequenza o;

    Avviato()
    {
        RegistraComandiArchive();
        ImpostaEdizione(g, false, "1.2.2");
        g.strCartellaProgramma = tmp.file("dati");
        g.strCartellaRisorse = tmp.file("risorse");
        g.strFileImpostazioni = tmp.file("impostazioni.ini");
        ambito = std::make_unique<AmbitoGlobali>(g);
        o.oggi = QDate::currentDate();
        o.desktop = QSize(1280, 1024);
        fake.answer = [this](QDialog &d) {
            if (auto *m = dynamic_cast<QMessageBox *>(&d)) {
                messaggi << m->text();
                m->buttons().first()->click();
            } else if (auto *f = dynamic_cast<msgform *>(&d)) {
                messaggi << f->strMessaggio;
                f->pulsanti().first()->click();
            }
        };
    }
    ~Avviato() { archive::ui::ImpostaSceltaCartella({}); }
    void avvia() { avvio::EseguiSequenzaAvvio(g, o); }
    void pratica(int n)
    {
        // With its amounts: a start purges a case left without them.
        g.dbArchivio.exec("INSERT INTO Dati (Anno, Numero, ProgressivoPratica, Chiave, Creditore, UltimaModifica, "
                          "CapitaleE, PrecettoE) VALUES (2008, ?, 1, ?, 'Rossi', '2008-05-01 10:00:00', 100, 10)",
                          {n, QString("%1").arg(n, 7, 10, QChar('0')) + "20080001"});
    }
};

} // namespace

// A start while another station is connected settles no copy (that station's may be under way),
// and says that the interrupted copy will be completed once the station is alone: as it is at
// the start after the other station has gone.
TEST(SalvataggioArchivio, AStartWithAnotherStationConnectedLeavesTheCopyAndSaysSo)
{
    Avviato p;
    p.avvia();
    ASSERT_TRUE(p.g.dbArchivio.isOpen());
    const QString F = p.tmp.file("chiavetta/Backup Velsor Interessi e Rivalutazione");
    testsupport::writeFile(F + "/VelsorRiv.mdb.parziale", "mezza");
    archive::CreaTabellaCopieInCorso(p.g.dbArchivio);
    p.g.dbArchivio.exec("INSERT INTO SalvataggiInCorso VALUES (?, ?, ?, '', NULL, NULL, 1)",
                        {F, F + "/VelsorRiv.mdb", F + "/VelsorRiv.mdb.parziale"});
    p.g.dbArchivio.close();
    const QString avviso = "Se è stato interrotto, sarà completato quando nessun'altra postazione sarà collegata all'archivio";

    auto altra = std::make_unique<PresenzaPostazione>(p.g.strCartellaDati);
    ASSERT_TRUE(altra->attiva());
    p.messaggi.clear();
    p.avvia();
    ASSERT_TRUE(p.g.dbArchivio.isOpen());
    EXPECT_TRUE(QFileInfo::exists(F + "/VelsorRiv.mdb.parziale"));
    EXPECT_EQ(p.g.dbArchivio.scalar("SELECT count(*) FROM SalvataggiInCorso").toInt(), 1);
    ASSERT_EQ(p.messaggi.size(), 1) << p.messaggi.join("\n").toStdString();
    EXPECT_TRUE(p.messaggi[0].simplified().contains(F)) << p.messaggi[0].toStdString();
    EXPECT_TRUE(p.messaggi[0].simplified().contains(avviso)) << p.messaggi[0].toStdString();

    altra.reset();
    p.g.dbArchivio.close();
    p.messaggi.clear();
    p.avvia();
    EXPECT_FALSE(QFileInfo::exists(F + "/VelsorRiv.mdb.parziale"));
    EXPECT_EQ(p.g.dbArchivio.scalar("SELECT count(*) FROM SalvataggiInCorso").toInt(), 0);
    EXPECT_TRUE(p.messaggi.isEmpty()) << p.messaggi.join("\n").toStdString();
}

// A copy killed after it was logged, its renames not made, on a drive that is not plugged in at
// the next start: the start names the folder it could not reach. With the drive back in the same
// run, the restore settles the copy before it reads the folder, so each row brings back the copy
// it records; a file that holds other cases than its row records is refused by name.
TEST(frmRestore, ACopyCutShortOnADriveAwayAtTheStartIsSettledBeforeTheRestore)
{
    Avviato p;
    p.avvia();
    ASSERT_TRUE(p.g.dbArchivio.isOpen());
    const QString base = p.tmp.file("chiavetta");
    QDir().mkpath(base);
    archive::ui::ImpostaSceltaCartella([&](const QString &) { return base; });
    p.pratica(1);
    p.pratica(2);
    archive::ui::SalvaArchivioPratiche(p.g);
    p.pratica(3);
    archive::ui::SalvaArchivioPratiche(p.g);
    const QString F = base + "/Backup Velsor Interessi e Rivalutazione";
    ASSERT_TRUE(QFileInfo::exists(F + "/VelsorRiv1.mdb"));

    // The moment after the log's transaction of the second copy: the log as it will be, the new
    // copy still partial, the earlier one under the plain name, the note of the renames to make.
    ASSERT_TRUE(QFile::rename(F + "/VelsorRiv.mdb", F + "/VelsorRiv.mdb.parziale"));
    ASSERT_TRUE(QFile::rename(F + "/VelsorRiv1.mdb", F + "/VelsorRiv.mdb"));
    p.g.dbArchivio.exec("INSERT INTO SalvataggiInCorso VALUES (?, ?, ?, ?, 1, 2, 2)",
                        {F, F + "/VelsorRiv.mdb", F + "/VelsorRiv.mdb.parziale", F + "/VelsorRiv1.mdb"});
    p.g.dbArchivio.exec("DELETE FROM Dati WHERE Numero = 3");
    p.g.dbArchivio.close();

    // The next start, the drive away: the copy is named with its folder, and left as it was.
    const QString altrove = p.tmp.file("smontata");
    ASSERT_TRUE(QDir().rename(base, altrove));
    p.messaggi.clear();
    p.avvia();
    ASSERT_TRUE(p.g.dbArchivio.isOpen());
    ASSERT_EQ(p.messaggi.size(), 1) << p.messaggi.join("|").toStdString();
    EXPECT_TRUE(p.messaggi[0].startsWith("Il salvataggio dell'archivio nella cartella\n" + F + "\nè stato interrotto"))
        << p.messaggi[0].toStdString();
    EXPECT_TRUE(p.messaggi[0].contains("la cartella non è raggiungibile")) << p.messaggi[0].toStdString();
    EXPECT_EQ(p.g.dbArchivio.scalar("SELECT count(*) FROM SalvataggiInCorso").toInt(), 1);

    frmRestore f(p.g);
    f.show();
    ASSERT_EQ(f.modello()->rowCount(), 2);
    // Still away: refused with the reason.
    p.messaggi.clear();
    f.grdSalvataggi->selectRow(0);
    f.cmdMenu[0]->click();
    ASSERT_EQ(p.messaggi.size(), 1);
    EXPECT_TRUE(p.messaggi[0].startsWith("Il salvataggio nella cartella " + F + "\nè stato interrotto e non è stato ancora "
                                         "completato (la cartella non è raggiungibile)"))
        << p.messaggi[0].toStdString();
    EXPECT_EQ(p.g.dbArchivio.scalar("SELECT count(*) FROM Dati").toInt(), 2);

    // Plugged in: the newest row brings back its three cases.
    ASSERT_TRUE(QDir().rename(altrove, base));
    p.messaggi.clear();
    f.grdSalvataggi->selectRow(0);
    f.cmdMenu[0]->click();
    ASSERT_EQ(p.messaggi.size(), 1);
    EXPECT_TRUE(p.messaggi[0].contains("\nPratiche aggiornate: 0\nPratiche aggiunte: 1\n")) << p.messaggi[0].toStdString();
    EXPECT_EQ(p.g.dbArchivio.scalar("SELECT count(*) FROM Dati").toInt(), 3);
    EXPECT_EQ(p.g.dbArchivio.scalar("SELECT count(*) FROM SalvataggiInCorso").toInt(), 0);
    EXPECT_FALSE(QFileInfo::exists(F + "/VelsorRiv.mdb.parziale"));
    // The list shows the rows as the settlement left them.
    ASSERT_EQ(f.modello()->rowCount(), 2);
    EXPECT_EQ(f.modello()->item(0, 2)->text(), F);
    EXPECT_EQ(f.modello()->item(1, 2)->text(), F + "/VelsorRiv1.mdb");

    // A row whose count its file does not hold: refused by name, nothing merged.
    p.g.dbArchivio.exec("UPDATE Salvataggi SET Pratiche = 7 WHERE IDBackup = 1");
    p.g.dbArchivio.exec("DELETE FROM Dati WHERE Numero = 2");
    p.messaggi.clear();
    f.grdSalvataggi->selectRow(1);
    f.cmdMenu[0]->click();
    ASSERT_EQ(p.messaggi.size(), 1);
    EXPECT_EQ(p.messaggi[0], "Il ripristino non è stato eseguito:\nil file di salvataggio " + F +
                                 "/VelsorRiv1.mdb\ncontiene 2 pratiche, mentre il salvataggio scelto ne registra 7:\n"
                                 "non è la copia di questa riga.");
    EXPECT_EQ(p.g.dbArchivio.scalar("SELECT count(*) FROM Dati").toInt(), 2);
}

// Another program on the same data folder, a process of its own: while it runs, the copy, the
// restore and the start's settlement of a copy leave the archive alone; once it has been killed
// its presence no longer counts, and its file is removed.
TEST(SalvataggioArchivio, AnotherStationRunningIsCountedUntilItIsKilled)
{
    Avviato p;
    p.avvia();
    ASSERT_TRUE(p.g.dbArchivio.isOpen());
    EXPECT_EQ(ContaUtentiCollegati(p.g), 1);
    QProcess altra;
    altra.start(QStringLiteral(VELSOR_PRESENZA), {p.g.strCartellaDati});
    ASSERT_TRUE(altra.waitForReadyRead(10000)) << altra.readAllStandardError().toStdString();
    const QString suo = QFile::decodeName(altra.readLine().trimmed());
    ASSERT_TRUE(QFileInfo::exists(suo));
    EXPECT_EQ(ContaUtentiCollegati(p.g), 2);

    p.messaggi.clear();
    archive::ui::SalvaArchivioPratiche(p.g);
    archive::ui::ApriRipristino(p.g, nullptr);
    ASSERT_EQ(p.messaggi.size(), 2);
    EXPECT_TRUE(p.messaggi[0].endsWith("l'utente che effettua il salvataggio)")) << p.messaggi[0].toStdString();
    EXPECT_TRUE(p.messaggi[1].endsWith("l'utente che effettua il ripristino)")) << p.messaggi[1].toStdString();

    // A copy the other station is making (its note, its partial file): a start here leaves it.
    const QString F = p.tmp.file("chiavetta/Backup Velsor Interessi e Rivalutazione");
    testsupport::writeFile(F + "/VelsorRiv.mdb.parziale", "mezza");
    archive::CreaTabellaCopieInCorso(p.g.dbArchivio);
    p.g.dbArchivio.exec("INSERT INTO SalvataggiInCorso VALUES (?, ?, ?, '', NULL, NULL, 1)",
                        {F, F + "/VelsorRiv.mdb", F + "/VelsorRiv.mdb.parziale"});
    p.g.dbArchivio.close();
    p.avvia();
    EXPECT_TRUE(QFileInfo::exists(F + "/VelsorRiv.mdb.parziale"));
    EXPECT_EQ(p.g.dbArchivio.scalar("SELECT count(*) FROM SalvataggiInCorso").toInt(), 1);

    // Killed: gone from the count, its file removed; the next start settles the note.
    altra.kill();
    ASSERT_TRUE(altra.waitForFinished(10000));
    ASSERT_TRUE(QFileInfo::exists(suo)) << "a killed station leaves its file";
    EXPECT_EQ(ContaUtentiCollegati(p.g), 1);
    EXPECT_FALSE(QFileInfo::exists(suo));
    p.g.dbArchivio.close();
    p.avvia();
    EXPECT_FALSE(QFileInfo::exists(F + "/VelsorRiv.mdb.parziale"));
    EXPECT_EQ(p.g.dbArchivio.scalar("SELECT count(*) FROM SalvataggiInCorso").toInt(), 0);
}
