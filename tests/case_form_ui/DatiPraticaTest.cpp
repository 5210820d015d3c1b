// The case window offscreen: caption and header, the tab bar through the commands' plan, the
// close by Esc and by the title-bar box, the function keys, the information sheets.

#include "case_form/BancoPratica.h"
#include "html_label/ui/HTMLLabel.h"

#include "case_form/ui/DatiPratica.h"
#include "case_form/ui/SchedaMovimenti.h"
#include "case_form/ui/SchedeInformative.h"

#include "case_entry/ui/SchedaDatiGiuridici.h"

#include "foundation/Preferenze.h"
#include "foundation/ui/Guida.h"

#include "foundation_ui/FakeDesktop.h"

#include <QAbstractButton>
#include <QApplication>
#include <QSet>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QGroupBox>
#include <QDir>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace case_form;
using namespace casetest;

namespace {

void attendi()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

struct Finestra : ::testing::Test
{
    FakeDesktop desktop;
    desktop::ScopedDesktop scoped{desktop};
    QStringList messaggi;     // the texts of the message boxes, in order
    QStringList dialoghi;     // the object names of the other dialogs
    QList<QMessageBox::StandardButton> risposte; // to the questions, in order; then No
    std::function<void(QDialog &)> altro;

    void SetUp() override
    {
        desktop.answer = [this](QDialog &d) {
            if (auto *mb = qobject_cast<QMessageBox *>(&d)) {
                messaggi << mb->text();
                if (mb->button(QMessageBox::No)) {
                    const QMessageBox::StandardButton r = risposte.isEmpty() ? QMessageBox::No : risposte.takeFirst();
                    mb->button(r)->click();
                }
                return;
            }
            dialoghi << d.objectName();
            if (altro)
                altro(d);
        };
    }

    std::unique_ptr<DatiPratica> apri(BancoPratica &b, const QString &stato = QStringLiteral("Nuovo"))
    {
        auto w = std::make_unique<DatiPratica>(b.g, b.caso);
        EXPECT_TRUE(w->Carica({stato, b.caso.PraticaCorrente.Chiave, false}));
        w->show();
        attendi();
        return w;
    }

    // The user walks the legal data of the whole case.
    void datiGiuridici(DatiPratica &w)
    {
        PercorriLegaleLire(
            w.modello().wizard(), [&w] { w.comandi().Comando(kCmdAvanti); },
            [&w](const case_entry::VistaWizard &v) { w.schedaDatiGiuridici->Mostra(v); });
    }
};

TEST_F(Finestra, CaptionETestata)
{
    BancoPratica b;
    b.nuovaPratica(12, 2009, 3);
    auto w = apri(b);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Calcolo completo - Inserimento dei dati della pratica n. 12/2009-3"));
    EXPECT_EQ(w->lblTestata(1)->text(), QStringLiteral(" 12/2009-3"));
    EXPECT_EQ(w->lblTestata(3)->text(), QStringLiteral(" Rossi Mario"));
    EXPECT_EQ(w->lblTestata(7)->text(), QStringLiteral(" Fornitura"));
    EXPECT_FALSE(w->pctTassoUsura->isVisible());
    EXPECT_FALSE(w->cmdCalcoloTassoUsura2->isVisible());
    EXPECT_EQ(w->SftTabs->currentIndex(), kSchedaDatiGiuridici);
    EXPECT_EQ(w->SftTabs->tabText(1), QStringLiteral("Pagamenti e/o Nuovi Capitali"));

    BancoPratica u(false, false, true);
    u.nuovaPratica(12, 2009);
    auto wu = apri(u);
    EXPECT_EQ(wu->windowTitle(),
              QStringLiteral("Calcolo completo - Inserimento dei dati della pratica n. 12/2009 - Calcolo del tasso (di usura)"));
    EXPECT_TRUE(wu->pctTassoUsura->isVisible());
    EXPECT_FALSE(wu->txtImporto(6)->isVisibleTo(wu.get()));
}

// Question 18 on a case of 2006: every rate line the list gives, the prime rate's "no rate
// surveyed since 2005" the longest, wraps inside the case window, which keeps its size and fits
// the smallest screen of the program, whichever tab is shown.
TEST_F(Finestra, LeRigheDelTassoNonAllarganoLaFinestra)
{
    BancoPratica b;
    b.nuovaPratica(12, 2009);
    auto w = apri(b);
    case_entry::ControlloreDatiGiuridici &wz = w->modello().wizard();
    for (int k = 0; k < 40 && wz.Vista().pannelloVisibile != 17; ++k) {
        const auto opzione = [&](const char *gruppo, int i) { wz.SelezionaOpzione(QString::fromLatin1(gruppo), i); };
        switch (wz.Vista().pannelloVisibile) {
        case 0:
            wz.ScegliValuta(1);
            wz.LasciaImporto(QStringLiteral("txtCapitale"), QStringLiteral("5.000"));
            break;
        case 1: wz.LasciaImporto(QStringLiteral("txtPrecetto"), QStringLiteral("5.000")); break;
        case 2: wz.ValidaDataInizio(QStringLiteral("15-03-2006")); break;
        case 3: wz.ValidaDataFine(QStringLiteral("30-06-2009")); break;
        case 4: opzione("optCredito", 0); break;
        case 5: opzione("optProduttivo", 1); break;
        case 6: opzione("optSoloInteressi", 0); break;
        case 15: opzione("optTipoTasso", 1); break;
        default: break;
        }
        w->schedaDatiGiuridici->Mostra(wz.Vista());
        w->comandi().Comando(kCmdAvanti);
        w->schedaDatiGiuridici->Mostra(wz.Vista());
        attendi();
    }
    ASSERT_EQ(wz.Vista().pannelloVisibile, 17);
    // The smallest screen of the program, 1024 x 768, less a title bar and thin borders.
    const QSize piccolo(1024 - 8, 768 - 34);
    const QRect prima = w->geometry();
    const auto entra = [&](const QWidget &f) {
        const QSize m = f.minimumSizeHint().expandedTo(f.minimumSize());
        return m.width() <= piccolo.width() && m.height() <= piccolo.height();
    };
    EXPECT_TRUE(entra(*w)) << w->minimumSizeHint().width() << "x" << w->minimumSizeHint().height();
    auto *lista = w->schedaDatiGiuridici->pagina(17)->findChild<QListWidget *>(QStringLiteral("lstTasso"));
    auto *riga = w->schedaDatiGiuridici->pagina(17)->findChild<QLabel *>(QStringLiteral("lbl"));
    ASSERT_TRUE(lista && riga);
    QStringList righe;
    for (int v = 0; v < lista->count(); ++v) {
        if (!(lista->item(v)->flags() & Qt::ItemIsEnabled))
            continue;
        lista->setCurrentRow(v);
        attendi();
        righe << riga->text();
        EXPECT_EQ(w->geometry(), prima) << v << " " << riga->text().toStdString();
        EXPECT_TRUE(entra(*w)) << v << " " << w->minimumSizeHint().width();
        EXPECT_LE(riga->geometry().right(), riga->parentWidget()->width()) << v;
    }
    EXPECT_TRUE(righe.contains(QStringLiteral("Tasso prime-rate interbancario al 15-03-2006: nessun tasso disponibile (non "
                                              "più rilevato dall'A.B.I. dal 01-01-2005); gli interessi sono calcolati allo 0%")))
        << righe.join(u'|').toStdString();
}

TEST_F(Finestra, LaSchedaNonCambiaSenzaCapitale)
{
    BancoPratica b;
    b.nuovaPratica(12, 2009);
    auto w = apri(b);
    w->SftTabs->setCurrentIndex(kSchedaPagamenti);
    EXPECT_EQ(w->SftTabs->currentIndex(), kSchedaDatiGiuridici);
    attendi();
    EXPECT_EQ(w->SftTabs->currentIndex(), kSchedaDatiGiuridici);
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_EQ(messaggi[0], kMsgDatiObbligatori);
}

TEST_F(Finestra, DallaPrimaSchedaAlDettaglio)
{
    BancoPratica b;
    b.nuovaPratica(12, 2009);
    auto w = apri(b);
    datiGiuridici(*w);
    w->SftTabs->setCurrentIndex(kSchedaDettaglio);
    attendi();
    EXPECT_EQ(w->SftTabs->currentIndex(), kSchedaDettaglio);
    EXPECT_EQ(w->Label(42)->text(), QStringLiteral("Movimento n. 1"));
    EXPECT_TRUE(w->Label(39)->text().startsWith(QStringLiteral("Totale movimenti:\nn. ")));
    EXPECT_TRUE(w->cmdMenu(13)->isEnabled());
    w->cmdMenu(13)->click();
    EXPECT_EQ(w->Label(42)->text(), QStringLiteral("Movimento n. 2"));
    // The summary was filled by the replayed calculation.
    EXPECT_EQ(w->txtImporto(0)->text(), QStringLiteral("10.000.000"));
    EXPECT_EQ(w->lblTitolo->text(), QStringLiteral("SITUAZIONE CONTABILE AL 31-12-2003"));
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join(u'|').toStdString();
}

// Ctrl+Tab and Ctrl+Shift+Tab change the tab from inside the movements grid too (the grid takes
// Tab and Shift+Tab alone for its cells).
TEST_F(Finestra, CtrlTabDallaGrigliaCambiaScheda)
{
    BancoPratica b;
    b.nuovaPratica(12, 2009);
    auto w = apri(b);
    datiGiuridici(*w);
    const auto aiPagamenti = [&] {
        w->SftTabs->setCurrentIndex(kSchedaPagamenti);
        attendi();
        return w->SftTabs->currentIndex() == kSchedaPagamenti;
    };
    ASSERT_TRUE(aiPagamenti());
    GrigliaMovimenti *g = w->schedaMovimenti->griglia();
    pressKey(g, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    attendi();
    EXPECT_EQ(w->SftTabs->currentIndex(), kSchedaDatiGiuridici);
    ASSERT_TRUE(aiPagamenti());
    pressKey(g, Qt::Key_Tab, Qt::ControlModifier);
    attendi();
    EXPECT_NE(w->SftTabs->currentIndex(), kSchedaPagamenti);

    // From a cell being typed in: the cell is closed and the tab changes all the same.
    ASSERT_TRUE(aiPagamenti());
    g->setCurrentIndex(g->model()->index(g->model()->rowCount() - 1, kColData - 1));
    pressKey(g, Qt::Key_Down); // a new row below the last
    const QModelIndex causale = g->model()->index(g->model()->rowCount() - 1, kColCausale - 1);
    g->setCurrentIndex(causale);
    g->edit(causale);
    QLineEdit *editor = nullptr;
    for (QLineEdit *e : g->findChildren<QLineEdit *>())
        if (e->objectName().startsWith(QStringLiteral("editor")) && e->isVisible())
            editor = e;
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("Acconto"));
    const QPointer<QLineEdit> aperta(editor);
    pressKey(editor, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    attendi();
    EXPECT_EQ(w->SftTabs->currentIndex(), kSchedaDatiGiuridici);
    EXPECT_TRUE(aperta.isNull() || !aperta->isVisible()) << "the cell closed as on leaving it";
}

// A stored case opened in the window and closed at once: nothing was changed, nothing asked.
TEST_F(Finestra, UnaPraticaRegistrataRiapertaSiChiudeSenzaDomande)
{
    BancoPratica b;
    b.nuovaPratica(12, 2009);
    {
        auto w = apri(b);
        datiGiuridici(*w);
        w->SftTabs->setCurrentIndex(kSchedaRiepilogo);
        attendi();
        ASSERT_TRUE(w->comandi().Comando(kCmdRegistra));
        w->close();
        attendi();
        ASSERT_FALSE(w->isVisible());
    }
    b.caso.PraticaCorrente.Salvata = true;
    auto w = apri(b, QStringLiteral("Modifica"));
    w->close();
    attendi();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join(u'|').toStdString();
}

TEST_F(Finestra, IProspettiDelQuadroStampe)
{
    BancoPratica b;
    b.nuovaPratica(12, 2009);
    auto w = apri(b);
    // The jump to the print tab calculates the case; a report then opens on its figures.
    datiGiuridici(*w);
    w->SftTabs->setCurrentIndex(kSchedaStampe);
    attendi();
    ASSERT_EQ(w->SftTabs->currentIndex(), kSchedaStampe);
    EXPECT_EQ(w->optStampe(0)->isChecked(), w->modello().bStampaWord);
    w->optStampe(1)->click();
    int anteprime = 0;
    altro = [&](QDialog &) { ++anteprime; };
    w->cmdPulsante(1)->click();
    attendi();
    EXPECT_EQ(anteprime, 1) << dialoghi.join(u'|').toStdString();
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join(u'|').toStdString();
}

// A new machine with no program to show a .docx: the report chosen for Word (the default) opens
// in the program's own preview, with no document saved and no word of one that did not open.
TEST_F(Finestra, SenzaProgrammaPerIDocumentiLaStampaVaInAnteprima)
{
    desktop.noOpener = {QStringLiteral("docx")};
    BancoPratica b;
    b.nuovaPratica(12, 2009);
    auto w = apri(b);
    datiGiuridici(*w);
    w->SftTabs->setCurrentIndex(kSchedaStampe);
    attendi();
    ASSERT_EQ(w->SftTabs->currentIndex(), kSchedaStampe);
    ASSERT_TRUE(w->optStampe(0)->isChecked()) << "Word by default";
    QStringList anteprime;
    altro = [&](QDialog &d) { anteprime << d.windowTitle(); };
    w->cmdPulsante(0)->click();
    attendi();
    EXPECT_EQ(anteprime.size(), 1) << dialoghi.join(u'|').toStdString();
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join(u'|').toStdString();
    EXPECT_TRUE(QDir(b.g.CartellaProspettiEsportati()).entryList({QStringLiteral("*.docx")}).isEmpty());
}

// "Salva in PDF" of the analytic report's preview proposes the name the Word document gets.
TEST_F(Finestra, IlPdfDellAnteprimaPortaIlNumeroDellaPratica)
{
    BancoPratica b;
    b.nuovaPratica(12, 2009, 3);
    auto w = apri(b);
    datiGiuridici(*w);
    w->SftTabs->setCurrentIndex(kSchedaStampe);
    attendi();
    ASSERT_EQ(w->SftTabs->currentIndex(), kSchedaStampe);
    w->optStampe(1)->click();
    QString proposto;
    altro = [&](QDialog &anteprima) {
        // The name dialog runs modally inside the click: read, then cancelled.
        QTimer::singleShot(0, [&proposto] {
            if (auto *salva = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                if (auto *nome = salva->findChild<QLineEdit *>(QStringLiteral("txtFile")))
                    proposto = nome->text();
                salva->reject();
            }
        });
        anteprima.findChild<QPushButton *>(QStringLiteral("cmdSalvaPdf"))->click();
    };
    w->cmdPulsante(2)->click();
    attendi();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Analitico pratica 12-2009-3 \\d{12}$")).match(proposto).hasMatch())
        << proposto.toStdString();
}

// The access key of every button on show, lower-cased; none when the caption has no '&'.
QList<QChar> tastiDiAccesso(const QWidget &w)
{
    QList<QChar> tasti;
    for (const QAbstractButton *b : w.findChildren<QAbstractButton *>()) {
        if (!b->isVisible())
            continue;
        const QString t = QString(b->text()).replace(QStringLiteral("&&"), QString());
        const qsizetype i = t.indexOf(u'&');
        if (i >= 0 && i + 1 < t.size())
            tasti << t.at(i + 1).toLower();
    }
    return tasti;
}

TEST_F(Finestra, OgniPulsanteDelQuadroStampeHaIlSuoTasto)
{
    BancoPratica b;
    b.nuovaPratica(12, 2009);
    auto w = apri(b);
    datiGiuridici(*w);
    w->SftTabs->setCurrentIndex(kSchedaStampe);
    attendi();
    ASSERT_EQ(w->SftTabs->currentIndex(), kSchedaStampe);
    EXPECT_EQ(w->cmdPulsante(0)->text(), QStringLiteral("Prospetto r&iepilogativo"));
    const QList<QChar> tasti = tastiDiAccesso(*w);
    EXPECT_EQ(QSet<QChar>(tasti.begin(), tasti.end()).size(), tasti.size()) << QString(tasti.begin(), tasti.size()).toStdString();
    EXPECT_TRUE(tasti.contains(u'r')); // "&Registra" of the header
    EXPECT_TRUE(tasti.contains(u'i'));
}

TEST_F(Finestra, IlRiquadroDelTitoloChiedeEPoiChiude)
{
    BancoPratica b;
    const QString chiave = b.nuovaPratica(12, 2009);
    auto w = apri(b);
    w->close();
    attendi();
    EXPECT_TRUE(w->isVisible());
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_EQ(messaggi[0], QStringLiteral("L'inserimento dei dati giuridici non è completo.\n"
                                          "Si conferma di voler abbandonare la procedura?"));
    // Esc asks the same.
    pressKey(w->SftTabs, Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(messaggi.size(), 2);
    risposte = {QMessageBox::Yes};
    w->close();
    attendi();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(b.conta(QStringLiteral("Dati")), 0);
}

TEST_F(Finestra, TastiFunzione)
{
    BancoPratica b;
    b.nuovaPratica(12, 2009);
    auto w = apri(b);
    const int prima = desktop.dialogs;
    pressKey(w->SftTabs, Qt::Key_F11, Qt::ShiftModifier);
    pressKey(w->SftTabs, Qt::Key_F12, Qt::ControlModifier);
    EXPECT_EQ(desktop.dialogs, prima);
    pressKey(w->SftTabs, Qt::Key_F11);
    EXPECT_EQ(desktop.dialogs, prima + 1);
    pressKey(w->SftTabs, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(desktop.dialogs, prima + 2);
    pressKey(w->SftTabs, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(desktop.dialogs, prima + 2);

    // Shift+F11 with Shift let go before F11: still a shifted key, nothing opens.
    QKeyEvent giu(QEvent::KeyPress, Qt::Key_F11, Qt::ShiftModifier);
    QApplication::sendEvent(w->SftTabs, &giu);
    QKeyEvent su(QEvent::KeyRelease, Qt::Key_F11, Qt::NoModifier);
    QApplication::sendEvent(w->SftTabs, &su);
    EXPECT_EQ(desktop.dialogs, prima + 2);
    pressKey(w->SftTabs, Qt::Key_F11);
    EXPECT_EQ(desktop.dialogs, prima + 3);
}

TEST_F(Finestra, SchedaInformativaAllaPrimaAttivazione)
{
    BancoPratica u(false, false, true);
    u.nuovaPratica(7, 2010);
    int aperte = 0;
    altro = [&](QDialog &d) {
        auto *s = qobject_cast<SchedaInformativaUsura *>(&d);
        if (!s)
            return;
        ++aperte;
        EXPECT_EQ(s->windowTitle(), QStringLiteral("Inserimento dei dati giuridici - Informazioni"));
        EXPECT_TRUE(s->HTMLLabel1->DocumentHTML().contains(QStringLiteral("<b>non può inserire il tasso</b>")));
        // Esc does not close it.
        pressKey(s, Qt::Key_Escape);
        EXPECT_TRUE(s->isVisible());
        // The box writes the preference at once, both ways.
        s->chkNonVisualizzare->click();
        EXPECT_FALSE(LeggiPreferenza(u.g.dbArchivio, QStringLiteral("InfoInsDatiGiuridiciUsura"), true).toBool());
        s->chkNonVisualizzare->click();
        EXPECT_TRUE(LeggiPreferenza(u.g.dbArchivio, QStringLiteral("InfoInsDatiGiuridiciUsura"), true).toBool());
        s->chkNonVisualizzare->click();
        s->cmdProsegui->click();
        EXPECT_FALSE(s->isVisible());
    };
    auto w = apri(u);
    attendi();
    EXPECT_EQ(aperte, 1);
    EXPECT_FALSE(LeggiPreferenza(u.g.dbArchivio, QStringLiteral("InfoInsDatiGiuridiciUsura"), true).toBool());
    // Turned off: the next opening shows nothing.
    w.reset();
    auto w2 = apri(u);
    EXPECT_EQ(aperte, 1);
}

TEST_F(Finestra, SchedeInformativeNonDiUsuraMai)
{
    BancoPratica b;
    b.nuovaPratica(12, 2009);
    auto w = apri(b);
    datiGiuridici(*w);
    w->SftTabs->setCurrentIndex(kSchedaPagamenti);
    attendi();
    w->SftTabs->setCurrentIndex(kSchedaDatiGiuridici);
    attendi();
    EXPECT_FALSE(dialoghi.contains(QStringLiteral("TU_InformazioniInserimentoDatiGiuridici")));
    EXPECT_FALSE(dialoghi.contains(QStringLiteral("TU_InformazioniInserimentoPagamenti")));
}

} // namespace

namespace {

// The help buttons of the tabs: each opens its page of the manual, and none shows when the
// preference of the help buttons is off (the frame captions then lose the room left for them).
TEST_F(Finestra, PulsantiDiAiutoDelleSchede)
{
    const struct { int icona; int argomento; } attesi[] = {
        {26, 2243}, {27, 2289}, {29, 2289}, {31, 2292}, {32, 2293}, {33, 2294}, {34, 2297}, {35, 2298}, {36, 2299},
    };
    {
        BancoPratica b;
        b.g.strCartellaRisorse = QCoreApplication::applicationDirPath() + QStringLiteral("/resources");
        b.nuovaPratica(1, 2009);
        auto w = apri(b);
        for (const auto &a : attesi) {
            QToolButton *i = w->imgHelp(a.icona);
            ASSERT_NE(i, nullptr) << a.icona;
            EXPECT_EQ(i->objectName(), QStringLiteral("imgHelp%1").arg(a.icona));
            EXPECT_FALSE(i->isHidden()) << a.icona; // on its tab, which may not be the one on show
            EXPECT_TRUE(i->isEnabled()) << a.icona << ": help is at hand also beside a disabled frame";
            i->click();
            attendi();
            EXPECT_TRUE(help::currentPage().endsWith(QStringLiteral("/%1.html").arg(a.argomento)))
                << a.icona << " " << help::currentPage().toStdString();
        }
        EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join(u'|').toStdString();
        EXPECT_TRUE(w->schedaMovimenti->fraVisualizzazioneMovimenti()->title().startsWith(QString(10, u' ')));
        if (QWidget *h = help::viewer())
            h->close();
    }
    BancoPratica b;
    ScriviPreferenza(b.g.dbArchivio, QStringLiteral("MostraPulsantiAiuto"), false);
    b.nuovaPratica(1, 2009);
    auto w = apri(b);
    for (const auto &a : attesi)
        EXPECT_TRUE(w->imgHelp(a.icona)->isHidden()) << a.icona;
    EXPECT_TRUE(w->schedaMovimenti->fraVisualizzazioneMovimenti()->title().startsWith(
        QStringLiteral(" Visualizzazione dei movimenti inseriti [ ")));
    EXPECT_EQ(w->schedaMovimenti->frmPeriodicita()->title(), QStringLiteral(" Periodicità "));
}

} // namespace

// The whole case answered, then back on the gross amount, its box emptied and "Registra": the save
// stores the capital as the gross amount, as the panel's own default does, and the next start
// keeps the case. The save's time shows in the window's status line.
TEST_F(Finestra, RegistraSulLordoVuotoConservaLaPraticaAlRiavvio)
{
    BancoPratica b;
    b.nuovaPratica(12, 2009);
    auto w = apri(b);
    datiGiuridici(*w);
    QTest::mouseClick(w->schedaDatiGiuridici->lblValore(1), Qt::LeftButton);
    attendi();
    ASSERT_EQ(w->schedaDatiGiuridici->pannelli()->currentIndex(), 1);
    auto *lordo = w->schedaDatiGiuridici->pagina(1)->findChild<QLineEdit *>(QStringLiteral("txtPrecetto"));
    ASSERT_TRUE(lordo);
    lordo->setFocus();
    lordo->selectAll();
    pressKey(lordo, Qt::Key_Delete);
    EXPECT_TRUE(lordo->text().isEmpty() || lordo->text() == QStringLiteral("0")) << lordo->text().toStdString();
    w->cmdMenu(7)->click();
    attendi();
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join(u'|').toStdString();
    ASSERT_TRUE(w->modello().pratica().Salvata);
    EXPECT_DOUBLE_EQ(b.dato(QStringLiteral("Capitale")).toDouble(), 10000000);
    EXPECT_DOUBLE_EQ(b.dato(QStringLiteral("Precetto")).toDouble(), 10000000);
    EXPECT_TRUE(w->StatusBar()->text().startsWith(QStringLiteral("Pratica registrata alle ")))
        << w->StatusBar()->text().toStdString();
    w->close();
    attendi();

    const schema::EsitoAggiornamento riavvio = schema::AggiornaArchivioAllAvvio(b.g.dbArchivio);
    EXPECT_EQ(b.conta(QStringLiteral("Dati")), 1);
    EXPECT_TRUE(riavvio.epurate.empty());
}
