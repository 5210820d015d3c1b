// The case window as the user types a case: an amount is only what was typed, the two Enters of
// the help line, the status line after a save, the implied-rate label before a search, a start
// date moved past the final date, the greyed cells passed by Enter and Tab, the counters.

#include "case_form/BancoPratica.h"

#include "case_form/ui/DatiPratica.h"
#include "case_form/ui/SchedaMovimenti.h"

#include "case_entry/ui/PaginaPannello.h"
#include "case_entry/ui/SchedaDatiGiuridici.h"

#include "case_entry/IngressiPannelli.h"

#include "foundation/ui/msgform.h"

#include "foundation_ui/FakeDesktop.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace case_form;
using namespace casetest;

namespace {

void attendi()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

struct Inserimento : ::testing::Test
{
    FakeDesktop desktop;
    desktop::ScopedDesktop scoped{desktop};
    QStringList messaggi; // the texts of the message boxes, in order
    QList<int> scelte;    // the buttons pressed in the custom message boxes, in order; then the first

    void SetUp() override
    {
        desktop.answer = [this](QDialog &d) {
            if (auto *mb = qobject_cast<QMessageBox *>(&d)) {
                messaggi << mb->text();
                if (mb->button(QMessageBox::No))
                    mb->button(QMessageBox::No)->click();
            } else if (auto *note = d.findChild<QPlainTextEdit *>(QStringLiteral("txtAnnotazioni"))) {
                note->setPlainText(QStringLiteral("Sollecito inviato"));
                d.findChild<QPushButton *>(QStringLiteral("cmdMenu0"))->click();
            } else if (auto *f = dynamic_cast<msgform *>(&d)) {
                messaggi << f->strMessaggio;
                const int scelta = scelte.isEmpty() ? 0 : scelte.takeFirst();
                if (auto *b = f->findChild<QPushButton *>(QStringLiteral("cmdPulsante%1").arg(scelta)))
                    b->click();
            }
        };
    }

    std::unique_ptr<DatiPratica> apri(BancoPratica &b, const QString &stato = QStringLiteral("Nuovo"))
    {
        auto w = std::make_unique<DatiPratica>(b.g, b.caso);
        EXPECT_TRUE(w->Carica({stato, b.caso.PraticaCorrente.Chiave, false}));
        w->show();
        QApplication::setActiveWindow(w.get());
        attendi();
        return w;
    }
    void datiGiuridici(DatiPratica &w)
    {
        PercorriLegaleLire(
            w.modello().wizard(), [&w] { w.comandi().Comando(kCmdAvanti); },
            [&w](const case_entry::VistaWizard &v) { w.schedaDatiGiuridici->Mostra(v); });
    }
    // The payments tab, the cursor on the date of an empty last row.
    GrigliaMovimenti *pagamenti(DatiPratica &w)
    {
        w.SftTabs->setCurrentIndex(kSchedaPagamenti);
        attendi();
        EXPECT_EQ(w.SftTabs->currentIndex(), kSchedaPagamenti);
        GrigliaMovimenti *g = w.schedaMovimenti->griglia();
        g->setFocus();
        g->ImpostaCellaAttiva(g->modello().NumeroRighe(), kColData);
        if (!num::RigaGrigliaVuota(g->modello(), g->modello().NumeroRighe()))
            QTest::keyClick(g, Qt::Key_Down);
        attendi();
        return g;
    }
    // Keys as they come, each to the widget with the focus at that moment; then Enter, if asked.
    static void digita(const QString &tasti, bool invio = true)
    {
        for (const QChar ch : tasti) {
            QWidget *w = QApplication::focusWidget();
            ASSERT_NE(w, nullptr);
            QTest::keyClick(w, ch.toLatin1());
        }
        if (invio) {
            QWidget *w = QApplication::focusWidget();
            ASSERT_NE(w, nullptr);
            QTest::keyClick(w, Qt::Key_Return);
        }
        attendi();
    }
    static QModelIndex cella(GrigliaMovimenti *g, int riga, int colonna) { return g->model()->index(riga - 1, colonna - 1); }
    static QString mostrato(GrigliaMovimenti *g, int riga, int colonna) { return cella(g, riga, colonna).data().toString(); }
};

// A row walked with Enter and no amount typed keeps its amount empty: it is incomplete, the next
// row is refused and the save names it. An amount emptied stays empty when the cell is entered
// again.
TEST_F(Inserimento, UnImportoMaiDigitatoRestaVuoto)
{
    BancoPratica b;
    b.nuovaPratica(12, 2009);
    auto w = apri(b);
    datiGiuridici(*w);
    GrigliaMovimenti *g = pagamenti(*w);
    const int r = g->modello().NumeroRighe();
    digita(QStringLiteral("15032001")); // the date; then the kind and the currency as offered
    digita(QString());
    digita(QString());
    ASSERT_EQ(g->currentIndex(), cella(g, r, kColImporto));
    EXPECT_EQ(mostrato(g, r, kColImporto), QString()) << "nothing shown before anything is typed";
    digita(QString());
    EXPECT_EQ(g->currentIndex(), cella(g, r, kColImputazione));
    EXPECT_FALSE(g->modello().Riga(r).importo) << "one Enter commits no amount";
    EXPECT_EQ(mostrato(g, r, kColImporto), QString());
    for (int i = 0; i < 3; ++i) // imputation, the Causale twice (the greyed rates are passed)
        digita(QString());
    EXPECT_EQ(g->modello().NumeroRighe(), r) << "an incomplete row opens no next row";
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_EQ(messaggi.takeFirst(), TestoRigaIncompleta());

    // Typed, then emptied by Delete: entered again, it is empty still.
    QApplication::setActiveWindow(w.get());
    g->setFocus();
    g->ImpostaCellaAttiva(r, kColImporto);
    digita(QStringLiteral("250"));
    EXPECT_EQ(g->modello().Riga(r).importo, num::Currency::fromWhole(-250));
    g->ImpostaCellaAttiva(r, kColImporto);
    QTest::keyClick(g, Qt::Key_Delete);
    QTest::keyClick(g, Qt::Key_Tab);
    QTest::keyClick(g, Qt::Key_Backtab);
    attendi();
    ASSERT_EQ(g->currentIndex(), cella(g, r, kColImporto));
    EXPECT_EQ(mostrato(g, r, kColImporto), QString());
    EXPECT_FALSE(g->modello().Riga(r).importo);

    w->cmdMenu(7)->click(); // "Registra"
    attendi();
    ASSERT_EQ(messaggi.size(), 1) << messaggi.join(u'|').toStdString();
    EXPECT_TRUE(messaggi[0].startsWith(QStringLiteral("I movimenti seguenti sono incompleti e sono stati tolti dalla griglia:")));
    EXPECT_TRUE(messaggi[0].contains(QStringLiteral("riga %1: 15-03-2001").arg(r))) << messaggi[0].toStdString();
    EXPECT_EQ(b.conta(QStringLiteral("ScalTot")), 0) << "no payment of 0 kept";
}

// The implied-rate search writes its rate on the movements only: the empty row the two Enters
// opened stays empty, is no movement counted, and the save names no row of it.
TEST_F(Inserimento, LaRigaVuotaNonPrendeIlTassoRicavato)
{
    BancoPratica b(true, false, true);
    b.nuovaPratica(12, 2009);
    b.g.dbArchivio.exec(QStringLiteral("UPDATE Preferenze SET InfoInsPagamentiUsura = 0, InfoInsDatiGiuridiciUsura = 0"));
    auto w = apri(b);
    datiGiuridici(*w); // 10.000.000 L from 01-01-1999 to 31-12-2003
    GrigliaMovimenti *g = pagamenti(*w);
    const int r = g->modello().NumeroRighe();
    digita(QStringLiteral("30062001"));
    digita(QString());
    digita(QString());
    digita(QStringLiteral("12000000"));
    for (int i = 0; i < 3; ++i) // imputation, the Causale twice: the next row
        digita(QString());
    ASSERT_EQ(g->modello().NumeroRighe(), r + 1);
    ASSERT_TRUE(num::RigaGrigliaVuota(g->modello(), r + 1));
    w->cmdCalcoloTassoUsura2->click();
    attendi();
    ASSERT_GT(w->modello().pratica().TassoUsura, num::Currency{});
    EXPECT_FALSE(mostrato(g, r, kColTassoCred).isEmpty());
    EXPECT_TRUE(num::RigaGrigliaVuota(g->modello(), r + 1)) << mostrato(g, r + 1, kColTassoCred).toStdString();
    const auto *riquadro = w->schedaMovimenti->findChild<QGroupBox *>(QStringLiteral("fraVisualizzazioneMovimenti"));
    ASSERT_TRUE(riquadro);
    EXPECT_TRUE(riquadro->title().endsWith(QStringLiteral("[ %1 movimenti inseriti ]").arg(r)))
        << riquadro->title().toStdString();
    messaggi.clear();
    w->cmdMenu(7)->click(); // "Registra"
    attendi();
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join(u'|').toStdString();
    EXPECT_EQ(b.conta(QStringLiteral("ScalTot")), 1);
    // Typed as a movement, the row takes the rate found when the cursor passes its greyed cell.
    QApplication::setActiveWindow(w.get());
    g = pagamenti(*w);
    ASSERT_EQ(g->modello().NumeroRighe(), r + 1);
    for (const char *tasti : {"31122002", "", "", "1000000", ""})
        digita(QString::fromLatin1(tasti));
    ASSERT_EQ(g->currentIndex(), cella(g, r + 1, kColCausale));
    EXPECT_EQ(mostrato(g, r + 1, kColTassoCred), mostrato(g, r, kColTassoCred));
}

// A payment of 0 typed as such is saved, and comes back a payment with its imputation, in Lire
// and in Euro.
TEST_F(Inserimento, UnPagamentoDiZeroRiapertoEUnPagamento)
{
    BancoPratica b;
    b.nuovaPratica(12, 2009);
    {
        auto w = apri(b);
        datiGiuridici(*w);
        GrigliaMovimenti *g = pagamenti(*w);
        const int r = g->modello().NumeroRighe();
        for (const char *data : {"15032001", "15032003"}) {
            digita(QString::fromLatin1(data));
            digita(QString());
            digita(QString());
            digita(QStringLiteral("0"));
            for (int i = 0; i < 3; ++i) // imputation, the Causale twice: the next row
                digita(QString());
        }
        ASSERT_EQ(g->modello().NumeroRighe(), r + 2);
        EXPECT_EQ(mostrato(g, r, kColImporto), QStringLiteral("L 0"));
        EXPECT_EQ(mostrato(g, r + 1, kColImporto), QStringLiteral("€ 0,00"));
        w->cmdMenu(7)->click();
        attendi();
        EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join(u'|').toStdString();
        ASSERT_EQ(b.conta(QStringLiteral("ScalTot")), 2);
        w->close();
        attendi();
    }
    b.caso.PraticaCorrente.Salvata = true;
    auto w = apri(b, QStringLiteral("Modifica"));
    const MovimentiModel &m = w->schedaMovimenti->griglia()->modello();
    ASSERT_GE(m.NumeroRighe(), 3);
    for (int r : {2, 3}) {
        EXPECT_EQ(m.Riga(r).tipo, kPagamento) << "row " << r;
        EXPECT_EQ(m.Riga(r).imputazione, kAdInteressi) << "row " << r;
        EXPECT_EQ(m.Riga(r).importo, num::Currency{}) << "row " << r;
    }
    EXPECT_EQ(m.Riga(2).valuta, kLire);
    EXPECT_EQ(m.Riga(3).valuta, kEuro);
}

// "Per inserire una nuova riga premere due volte INVIO sulla colonna "Causale"": so it is with the
// Causale left empty too, and the date typed next goes into the new row. An Enter on the empty
// date stays there, with a beep.
TEST_F(Inserimento, DueInvioSullaCausaleVuotaApronoLaRiga)
{
    BancoPratica b;
    b.nuovaPratica(12, 2009);
    auto w = apri(b);
    datiGiuridici(*w);
    GrigliaMovimenti *g = pagamenti(*w);
    const int r = g->modello().NumeroRighe();
    for (const char *t : {"15032001", "", "", "300000", ""})
        digita(QString::fromLatin1(t));
    ASSERT_EQ(g->currentIndex(), cella(g, r, kColCausale));
    digita(QString());
    EXPECT_EQ(g->currentIndex(), cella(g, r, kColCausale)) << "the first Enter confirms the empty Causale";
    EXPECT_EQ(g->modello().NumeroRighe(), r);
    digita(QString());
    ASSERT_EQ(g->modello().NumeroRighe(), r + 1) << "the second opens the new row";
    EXPECT_EQ(g->currentIndex(), cella(g, r + 1, kColData));

    const int beep = desktop.beeps;
    digita(QString());
    EXPECT_EQ(g->currentIndex(), cella(g, r + 1, kColData)) << "Enter on an empty date does not walk on";
    EXPECT_EQ(desktop.beeps, beep + 1);
    // Opened and left empty, the same.
    g->edit(cella(g, r + 1, kColData));
    attendi();
    digita(QString());
    EXPECT_EQ(g->currentIndex(), cella(g, r + 1, kColData));
    EXPECT_EQ(desktop.beeps, beep + 2);
    digita(QStringLiteral("10042001"));
    EXPECT_EQ(g->modello().Riga(r + 1).data, QStringLiteral("10-04-2001"));
    EXPECT_EQ(g->currentIndex(), cella(g, r + 1, kColTipo));
    EXPECT_EQ(g->modello().Riga(r).importo, num::Currency::fromWhole(-300000));
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join(u'|').toStdString();
}

// The time of a save stays on the status line until the next change: a movement typed, an
// answer of the legal data, the notes.
TEST_F(Inserimento, LOraDellaRegistrazioneVaAllaModificaSeguente)
{
    BancoPratica b;
    b.nuovaPratica(12, 2009);
    auto w = apri(b);
    datiGiuridici(*w);
    GrigliaMovimenti *g = pagamenti(*w);
    const auto registra = [&] {
        w->cmdMenu(7)->click();
        attendi();
        EXPECT_TRUE(w->StatusBar()->text().startsWith(QStringLiteral("Pratica registrata alle ")))
            << w->StatusBar()->text().toStdString();
    };
    registra();
    g = pagamenti(*w);
    EXPECT_FALSE(w->StatusBar()->text().isEmpty()) << "showing the tab again changes nothing";
    const int r = g->modello().NumeroRighe();
    digita(QStringLiteral("15032001"));
    EXPECT_EQ(g->modello().Riga(r).data, QStringLiteral("15-03-2001"));
    EXPECT_TRUE(w->StatusBar()->text().isEmpty());

    for (const char *t : {"", "", "1000", "", "", ""})
        digita(QString::fromLatin1(t));
    registra();
    w->SftTabs->setCurrentIndex(kSchedaDatiGiuridici);
    attendi();
    ASSERT_EQ(w->SftTabs->currentIndex(), kSchedaDatiGiuridici);
    EXPECT_FALSE(w->StatusBar()->text().isEmpty());
    QTest::mouseClick(w->schedaDatiGiuridici->lblValore(1), Qt::LeftButton);
    attendi();
    auto *lordo = w->schedaDatiGiuridici->pagina(1)->findChild<QLineEdit *>(QStringLiteral("txtPrecetto"));
    ASSERT_TRUE(lordo);
    lordo->setFocus();
    attendi();
    EXPECT_FALSE(w->StatusBar()->text().isEmpty()) << "going to an answer changes nothing";
    QTest::keyClick(lordo, Qt::Key_End);
    QTest::keyClick(lordo, '5');
    EXPECT_TRUE(w->StatusBar()->text().isEmpty());

    // The notes of the case changed.
    registra();
    w->cmdMenu(3)->click(); // "Annotazioni sulla pratica"
    attendi();
    EXPECT_EQ(w->modello().pratica().Annotazioni, QStringLiteral("Sollecito inviato"));
    EXPECT_TRUE(w->StatusBar()->text().isEmpty());
}

// Before any search the implied-rate label says that no rate has been computed yet, in both
// editions; a saved implied rate shows as such.
TEST_F(Inserimento, IlTassoRicavatoPrimaDelCalcolo)
{
    for (const bool usura : {false, true}) {
        BancoPratica b(usura, false, true);
        b.nuovaPratica(12, 2009);
        auto w = apri(b);
        EXPECT_FALSE(w->lblCalcoloTassoUsura->isHidden()) << usura;
        EXPECT_EQ(w->lblCalcoloTassoUsura->text(), QStringLiteral("Tasso annuo\n\"ricavato\"\nnon ancora calcolato")) << usura;
        w.reset();

        b.g.dbArchivio.exec(QStringLiteral("UPDATE Dati SET TassoUsura = 7.25"));
        auto salvata = std::make_unique<DatiPratica>(b.g, b.caso);
        ASSERT_TRUE(salvata->Carica({QStringLiteral("Modifica"), b.caso.PraticaCorrente.Chiave, false}));
        EXPECT_EQ(salvata->lblCalcoloTassoUsura->text(), QStringLiteral("Tasso annuo\n\"ricavato\"\n7,2500%")) << usura;
    }
}

// A case moved forward: a start typed after the final date is asked about. No keeps it in the
// box for correction; Yes takes it and the next panel asks the final date again (today
// proposed, as for a new case), so the move is the two answers.
TEST_F(Inserimento, UnInizioOltreLaFineChiedeLaNuovaFine)
{
    BancoPratica b;
    b.nuovaPratica(12, 2009);
    auto w = apri(b);
    datiGiuridici(*w); // 01-01-1999 to 31-12-2003
    case_entry::SchedaDatiGiuridici *s = w->schedaDatiGiuridici;
    const case_entry::IngressiPannelli &in = w->modello().wizard().ingressi();
    const auto casella = [&](int pannello, const char *nome) {
        QTest::mouseClick(s->lblValore(pannello), Qt::LeftButton);
        attendi();
        EXPECT_EQ(s->pannelli()->currentIndex(), pannello);
        auto *e = s->pagina(pannello)->findChild<QLineEdit *>(QString::fromLatin1(nome));
        EXPECT_TRUE(e);
        e->setFocus();
        attendi();
        QTest::keyClick(e, Qt::Key_Home);
        return e;
    };
    const QString domanda = QStringLiteral("La data iniziale non può essere\nsuccessiva alla data finale (31-12-2003).\n"
                                           "Si vuole indicare una nuova data finale?");
    QLineEdit *inizio = casella(2, "txtDataInizio");
    ASSERT_TRUE(inizio);
    scelte = {1};
    digita(QStringLiteral("15012004"), false);
    QTest::keyClick(inizio, Qt::Key_Tab);
    attendi();
    ASSERT_EQ(messaggi, QStringList{domanda});
    EXPECT_EQ(inizio->text(), QStringLiteral("15-01-2004")) << "what was typed stays, to be corrected";
    EXPECT_EQ(in.txtDataFine, QDate(2003, 12, 31));
    EXPECT_EQ(s->pannelli()->currentIndex(), 2);

    // Yes: the start is taken, the final date is asked next.
    s->Avanti();
    attendi();
    ASSERT_EQ(messaggi.size(), 2);
    EXPECT_EQ(messaggi[1], domanda);
    EXPECT_EQ(in.txtDataInizio, QDate(2004, 1, 15));
    ASSERT_EQ(s->pannelli()->currentIndex(), 3);
    EXPECT_EQ(in.txtDataFine, w->modello().wizard().ambiente().oggi) << "the panel proposes today, as for a new case";
    auto *fine = s->pagina(3)->findChild<QLineEdit *>(QStringLiteral("txtDataFine"));
    ASSERT_TRUE(fine);
    QApplication::setActiveWindow(w.get());
    fine->setFocus();
    attendi();
    QTest::keyClick(fine, Qt::Key_Home);
    digita(QStringLiteral("31122006"), false);
    s->Avanti();
    attendi();
    EXPECT_EQ(in.txtDataFine, QDate(2006, 12, 31));
    EXPECT_GT(s->pannelli()->currentIndex(), 3);
    EXPECT_EQ(messaggi.size(), 2) << messaggi.join(u'|').toStdString();
}

} // namespace

// The legal rate leaves the rate cells greyed and keyless: Enter and Tab go past them (and past
// the imputation of a movement that is no payment), so that what is typed next is the Causale.
// The cells passed take their rates all the same.
TEST_F(Inserimento, InvioETabPassanoOltreLeCelleGrigie)
{
    BancoPratica b;
    b.nuovaPratica(12, 2009);
    auto w = apri(b);
    datiGiuridici(*w);
    GrigliaMovimenti *g = pagamenti(*w);
    const int r = g->modello().NumeroRighe();
    for (const char *t : {"15032001", "", "", "300000"})
        digita(QString::fromLatin1(t));
    ASSERT_EQ(g->currentIndex(), cella(g, r, kColImputazione));
    EXPECT_FALSE(cella(g, r, kColTassoCred).flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(cella(g, r, kColTassoDeb).flags() & Qt::ItemIsEditable);
    digita(QString());
    EXPECT_EQ(g->currentIndex(), cella(g, r, kColCausale));
    EXPECT_EQ(mostrato(g, r, kColTassoCred), QStringLiteral("3,500")) << "the legal rate of 2001";
    EXPECT_FALSE(mostrato(g, r, kColTassoDeb).isEmpty());
    digita(QStringLiteral("Saldo"));
    EXPECT_EQ(g->modello().Riga(r).causale, QStringLiteral("Saldo"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(g->currentIndex(), cella(g, r, kColImputazione)) << "back over them too";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(g->currentIndex(), cella(g, r, kColCausale));

    // A new capital has no imputation: from its amount straight to the Causale.
    digita(QString());
    digita(QString());
    ASSERT_EQ(g->modello().NumeroRighe(), r + 1);
    for (const char *t : {"10042001", "N", "", "5000000", "Interessi"})
        digita(QString::fromLatin1(t));
    EXPECT_EQ(g->modello().Riga(r + 1).tipo, kNuovoCapitale);
    EXPECT_EQ(g->modello().Riga(r + 1).importo, num::Currency::fromWhole(5000000));
    EXPECT_EQ(g->modello().Riga(r + 1).causale, QStringLiteral("Interessi"));
    EXPECT_EQ(mostrato(g, r + 1, kColTassoCred), QStringLiteral("3,500"));
    EXPECT_EQ(g->currentIndex(), cella(g, r + 1, kColCausale));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(g->currentIndex(), cella(g, r + 1, kColImporto));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(g->currentIndex(), cella(g, r + 1, kColCausale));
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join(u'|').toStdString();
}

// A row whose amount was never typed, or was emptied, is no movement of the counters.
TEST_F(Inserimento, UnaRigaSenzaImportoNonEUnMovimento)
{
    BancoPratica b;
    b.nuovaPratica(12, 2009);
    auto w = apri(b);
    datiGiuridici(*w);
    GrigliaMovimenti *g = pagamenti(*w);
    const int r = g->modello().NumeroRighe();
    const QLabel *pagati = w->schedaMovimenti->lblMov_Pagamenti();
    const QLabel *capitali = w->schedaMovimenti->lblMov_Capitali();
    digita(QStringLiteral("15032001"));
    digita(QString());
    digita(QString());
    ASSERT_EQ(g->currentIndex(), cella(g, r, kColImporto));
    ASSERT_EQ(g->modello().Riga(r).tipo, kPagamento);
    EXPECT_EQ(pagati->text(), QStringLiteral("Importi da dedurre: n. 0 movimenti"));
    digita(QStringLiteral("300000"));
    EXPECT_EQ(pagati->text(), QStringLiteral("Importi da dedurre: n. 1 movimento"));
    g->ImpostaCellaAttiva(r, kColImporto);
    QTest::keyClick(g, Qt::Key_Delete);
    attendi();
    ASSERT_FALSE(g->modello().Riga(r).importo);
    EXPECT_EQ(pagati->text(), QStringLiteral("Importi da dedurre: n. 0 movimenti"));

    // The same for a new capital.
    g->ImpostaCellaAttiva(r, kColTipo);
    digita(QStringLiteral("N"));
    ASSERT_EQ(g->modello().Riga(r).tipo, kNuovoCapitale);
    EXPECT_EQ(capitali->text(), QStringLiteral("Nuove somme aggiunte: n. 0 movimenti"));
    g->ImpostaCellaAttiva(r, kColImporto);
    digita(QStringLiteral("5000"));
    EXPECT_EQ(capitali->text(), QStringLiteral("Nuove somme aggiunte: n. 1 movimento"));
    EXPECT_EQ(pagati->text(), QStringLiteral("Importi da dedurre: n. 0 movimenti"));
}
