#include "main_window/ProvaMainWindow.h"

#include "case_form/ui/Avviso2.h"
#include "foundation/Preferenze.h"
#include "foundation/TestiTemporanei.h"
#include "foundation/report/ui/AnteprimaProspetto.h"
#include "foundation/ui/msgform.h"
#include "ledger/Calendario.h"
#include "main_window/Avvio.h"
#include "main_window/ui/MDIMain.h"
#include "quick_revaluation/TestoMotivazione.h"
#include "quick_revaluation/ui/Comandi.h"
#include "quick_revaluation/ui/RisultatoRivalutazione.h"
#include "quick_revaluation/ui/Rivalutazione.h"
#include "schedules/CampiData.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace quick_revaluation;

namespace {

// A program state after the start-up sequence: a new archive with the shipped reference data,
// the date limit one year after today. Dialogs are answered by `risposta` and recorded.
struct FinestreRivalutazione : ::testing::Test
{
    StatoDiProva p;
    std::unique_ptr<AmbitoGlobali> ambito;
    FakeDesktop desktop;
    std::unique_ptr<desktop::ScopedDesktop> scoped;
    QStringList dialoghi;
    QStringList messaggi;
    std::function<void(QDialog &)> risposta;

    void SetUp() override
    {
        ambito = std::make_unique<AmbitoGlobali>(p.g);
        avvio::OpzioniSequenza o;
        o.oggi = QDate::currentDate();
        o.desktop = QSize(1024, 768);
        avvio::EseguiSequenzaAvvio(p.g, o);
        desktop.answer = [this](QDialog &d) {
            dialoghi << d.objectName();
            if (auto *m = qobject_cast<QMessageBox *>(&d))
                messaggi << m->text();
            if (auto *f = dynamic_cast<msgform *>(&d))
                messaggi << f->strMessaggio;
            if (risposta)
                risposta(d);
        };
        scoped = std::make_unique<desktop::ScopedDesktop>(desktop);
    }
    void TearDown() override
    {
        scoped.reset();
        ambito.reset();
    }

    // The modal calculator, shown and active as the user sees it.
    std::unique_ptr<Rivalutazione> finestra()
    {
        auto w = std::make_unique<Rivalutazione>(p.g, Modo::Modale);
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }

    // Types a date into a field and leaves it with Tab.
    static void lascia(Rivalutazione &w, QLineEdit *campo, const QString &testo)
    {
        // A message box took the activation; the user's next key goes to the window again.
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        campo->setFocus();
        QApplication::processEvents();
        Rivalutazione::ScriviCampoData(campo, testo);
        QTest::keyClick(campo, Qt::Key_Tab);
        QApplication::processEvents();
    }

    static void compila(Rivalutazione &w, const char *inizio, const char *fine, const char *lire = "1.000.000")
    {
        Rivalutazione::ScriviCampoData(w.txtDataInizio, QString::fromLatin1(inizio));
        Rivalutazione::ScriviCampoData(w.txtDataFine, QString::fromLatin1(fine));
        w.txtSomma->setText(QString::fromLatin1(lire));
    }
};

// The date keys of both fields, and an empty field typed from its first position.
TEST_F(FinestreRivalutazione, TastiDelleDate)
{
    auto w = finestra();
    for (QLineEdit *campo : {static_cast<QLineEdit *>(w->txtDataInizio), static_cast<QLineEdit *>(w->txtDataFine)}) {
        Rivalutazione::ScriviCampoData(campo, QStringLiteral("31-01-2008"));
        QTest::keyClick(campo, Qt::Key_Plus, Qt::KeypadModifier | Qt::ControlModifier);
        EXPECT_EQ(campo->text(), "29-02-2008");
        QTest::keyClick(campo, Qt::Key_Minus, Qt::KeypadModifier | Qt::AltModifier);
        EXPECT_EQ(campo->text(), "22-02-2008");
        QTest::keyClick(campo, Qt::Key_Home, Qt::AltModifier);
        EXPECT_EQ(campo->text(), "01-02-2008");
        Rivalutazione::ScriviCampoData(campo, schedules::kMascheraDataVuota);
        QTest::keyClick(campo, Qt::Key_D, Qt::ControlModifier);
        EXPECT_EQ(campo->text(), ledger::TestoData(QDate::currentDate()));
    }
    Rivalutazione::ScriviCampoData(w->txtDataInizio, schedules::kMascheraDataVuota);
    w->txtDataFine->setFocus();
    QApplication::processEvents();
    w->txtDataInizio->setCursorPosition(5);
    QTest::mouseClick(w->txtDataInizio, Qt::LeftButton, {}, QPoint(w->txtDataInizio->width() - 4, 4));
    QApplication::processEvents();
    EXPECT_EQ(w->txtDataInizio->cursorPosition(), 0);
}

TEST_F(FinestreRivalutazione, UnaDataRifiutataTieneIlFuoco)
{
    auto w = finestra();
    lascia(*w, w->txtDataInizio, "31-12-1956");
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_TRUE(messaggi.last().startsWith("Date utilizzabili per la rivalutazione\nmonetaria: dal 01-01-1957 fino al  "));
    EXPECT_EQ(w->focusWidget(), w->txtDataInizio);
    EXPECT_EQ(Rivalutazione::TestoCampoData(w->txtDataInizio), "  -  -    ");

    lascia(*w, w->txtDataInizio, "10-01-2005");
    EXPECT_EQ(messaggi.size(), 1);
    EXPECT_EQ(w->focusWidget(), w->txtDataFine);
    lascia(*w, w->txtDataFine, "09-01-2005");
    ASSERT_EQ(messaggi.size(), 2);
    EXPECT_EQ(messaggi.last(), "La data finale del calcolo non può\nessere antecedente alla data iniziale");
    EXPECT_EQ(w->focusWidget(), w->txtDataFine);

    // A short year is completed; a date that does not exist gets the notice.
    lascia(*w, w->txtDataFine, "01-02-07");
    EXPECT_EQ(Rivalutazione::TestoCampoData(w->txtDataFine), "01-02-2007");
    EXPECT_EQ(messaggi.size(), 2);

    // Esc closes the window whatever the field holds.
    w->txtDataInizio->setFocus();
    Rivalutazione::ScriviCampoData(w->txtDataInizio, "31-04-2009");
    QTest::keyClick(w->txtDataInizio, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(messaggi.size(), 2);
}

// Options 2 to 6 follow the two dates when their checks accept them.
TEST_F(FinestreRivalutazione, DisponibilitaDegliIndici)
{
    auto w = finestra();
    lascia(*w, w->txtDataInizio, "31-12-1976");
    lascia(*w, w->txtDataFine, "31-12-2008");
    EXPECT_FALSE(w->optIndice[2]->isEnabled());
    EXPECT_FALSE(w->optIndice[3]->isEnabled());
    EXPECT_TRUE(w->optIndice[4]->isEnabled());
    EXPECT_TRUE(w->optIndice[5]->isEnabled());
    EXPECT_FALSE(w->optIndice[6]->isVisible());
    lascia(*w, w->txtDataInizio, "01-01-1980");
    EXPECT_TRUE(w->optIndice[2]->isEnabled());
    EXPECT_FALSE(w->optIndice[3]->isEnabled());
    EXPECT_TRUE(w->optIndice[0]->isEnabled() && w->optIndice[1]->isEnabled() && w->optIndice[7]->isEnabled());
}

TEST_F(FinestreRivalutazione, SpecchioLireEuro)
{
    auto w = finestra();
    w->txtSomma->setFocus();
    w->txtSomma->clear();
    QTest::keyClicks(w->txtSomma, "1000000");
    EXPECT_EQ(w->txtSommaE->text(), "516,46");
    EXPECT_EQ(w->strValutaAttiva, "Lire");
    w->txtSommaE->setFocus();
    w->txtSommaE->clear();
    QTest::keyClicks(w->txtSommaE, "1");
    EXPECT_EQ(w->txtSomma->text(), "1.936");
    // Past the amount whose Lire mirror still fits the box keeps what was typed, for the check
    // on leaving to refuse with the maximum.
    w->txtSommaE->clear();
    QTest::keyClicks(w->txtSommaE, "516456899,09");
    EXPECT_EQ(w->txtSommaE->text(), "516456899,09");
}

// Tab, Shift+Tab or Enter into an amount box selects its text, so that the amount typed replaces
// it; a click puts the caret where it lands.
TEST_F(FinestreRivalutazione, TabSuUnImportoNeSelezionaIlTesto)
{
    auto w = finestra();
    lascia(*w, w->txtDataFine, ledger::TestoData(QDate::currentDate()));
    ASSERT_EQ(QApplication::focusWidget(), w->txtSommaE);
    EXPECT_EQ(w->txtSommaE->selectedText(), "0,00");
    QTest::keyClicks(w->txtSommaE, "12,5");
    EXPECT_EQ(w->txtSommaE->text(), "12,5");
    QTest::keyClick(w->txtSommaE, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w->txtSomma);
    EXPECT_EQ(w->txtSomma->selectedText(), w->txtSomma->text());
    EXPECT_EQ(w->txtSomma->text(), "24.203");
    QTest::keyClick(w->txtSomma, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), w->txtSommaE);
    EXPECT_EQ(w->txtSommaE->selectedText(), w->txtSommaE->text());
    QTest::keyClick(w->txtSommaE, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w->txtSomma);
    EXPECT_EQ(w->txtSomma->selectedText(), w->txtSomma->text());
    // A click selects nothing.
    QTest::mouseClick(w->txtSommaE, Qt::LeftButton, {}, QPoint(4, w->txtSommaE->height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), w->txtSommaE);
    EXPECT_TRUE(w->txtSommaE->selectedText().isEmpty());
}

TEST_F(FinestreRivalutazione, CampiObbligatoriERegolaNormativa)
{
    auto w = finestra();
    w->cmdCalcola();
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_TRUE(messaggi.last().startsWith("I campi sottoindicati sono obbligatori:\n-- Data da cui far decorrere"));
    EXPECT_EQ(w->focusWidget(), w->txtDataInizio);

    compila(*w, "10-01-2005", "10-01-2006", "0");
    w->cmdCalcola();
    EXPECT_EQ(w->focusWidget(), w->txtSomma);

    compila(*w, "10-01-2005", "10-01-2006");
    w->optInteressi[1]->click();
    EXPECT_TRUE(w->txtIntConv->isEnabled());
    w->cmdCalcola();
    EXPECT_EQ(w->focusWidget(), w->txtIntConv);
    ASSERT_EQ(messaggi.size(), 3);
    // Leaving the empty rate box is refused; the arrows set a rate without a check.
    QTest::keyClick(w->txtIntConv, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(messaggi.size(), 4);
    EXPECT_EQ(messaggi.last(), "E' necessario indicare il tasso d'interesse");
    w->cmdSu->click();
    EXPECT_EQ(w->txtIntConv->text(), "1");
    EXPECT_EQ(messaggi.size(), 4);

    compila(*w, "07-08-2002", "10-01-2006");
    w->optInteressi[2]->click();
    EXPECT_FALSE(w->txtIntConv->isEnabled());
    EXPECT_EQ(w->txtIntConv->text(), "");
    w->cmdCalcola();
    ASSERT_EQ(messaggi.size(), 5);
    EXPECT_TRUE(messaggi.last().contains("REGOLA NORMATIVA"));
    EXPECT_EQ(dialoghi.filter("RisultatoRivalutazione").size(), 0);
}

// 1.000.000 Lire at 5 % from 10-01-2005 to 10-01-2006 on the shipped FOI (123,9 -> 126,6).
TEST_F(FinestreRivalutazione, CalcoloEFinestraDelRisultato)
{
    auto w = finestra();
    compila(*w, "10-01-2005", "10-01-2006");
    w->optInteressi[1]->click();
    w->txtIntConv->setText("5");
    bool vista = false;
    risposta = [&](QDialog &d) {
        auto *r = qobject_cast<RisultatoRivalutazione *>(&d);
        if (!r)
            return;
        vista = true;
        EXPECT_EQ(r->objectName(), "RisultatoRivalutazioneModale");
        EXPECT_EQ(r->windowTitle(), "Rivalutazione rapida (calcoli)");
        EXPECT_EQ(r->lblInteresse->text(), "Convenzionale al 5,0000%");
        EXPECT_EQ(r->txtIndiceInizio->text(), "123,9");
        EXPECT_EQ(r->txtIndiceFine->text(), "126,6");
        EXPECT_EQ(r->txtRivalutazione->text(), "21.792");
        EXPECT_EQ(r->txtRivalutazioneE->text(), "11,25");
        EXPECT_EQ(r->txtIntLegSuCapitale->text(), "50.137");
        EXPECT_EQ(r->lblPercInt->text(), "(+5,0137%)");
        EXPECT_EQ(r->grdTassi->model()->rowCount(), 1);
        EXPECT_EQ(r->grdTassi->model()->index(0, 3).data().toString(), "366");
        EXPECT_FALSE(r->lblIndiceNonCorretto->isVisible());
        EXPECT_FALSE(r->Timer1.isActive());
        EXPECT_EQ(r->txtCoeffCorrezione->palette().color(QPalette::Base), QColor(Qt::white));
    };
    w->cmdCalcola();
    EXPECT_TRUE(vista);
    // The inputs stay for the next calculation.
    EXPECT_EQ(Rivalutazione::TestoCampoData(w->txtDataInizio), "10-01-2005");
}

// The four late-payment options; the start date proposes the one of the law in force at it, and a
// choice made by hand afterwards stays. 10.000,00 € over 2023 by the 2013 law (+ 8 points):
// 10,5 % for 181 days and 12 % for 184 days, 1.125,62 €, and no period of 0 days at the end.
TEST_F(FinestreRivalutazione, MoraPropostaDallaDataIniziale)
{
    auto w = finestra();
    EXPECT_EQ(w->optInteressi[4]->text(), "mora commerc. dal 2013\n(D.Lgs 231/02) +8 punti");
    EXPECT_EQ(w->optInteressi[5]->text(), "mora commerc. dal 2013\n(D.Lgs 231/02) +10 punti");
    w->optInteressi[3]->click();
    lascia(*w, w->txtDataInizio, "15-06-2023");
    EXPECT_TRUE(w->optInteressi[5]->isChecked());
    w->optInteressi[2]->click();
    lascia(*w, w->txtDataFine, "31-12-2023");
    EXPECT_TRUE(w->optInteressi[2]->isChecked());
    lascia(*w, w->txtDataInizio, "31-12-2012");
    EXPECT_TRUE(w->optInteressi[2]->isChecked());
    lascia(*w, w->txtDataInizio, "01-01-2023");
    ASSERT_TRUE(w->optInteressi[4]->isChecked());
    EXPECT_EQ(w->Dati().interesse, TipoInteresse::MoraPiu8);

    compila(*w, "01-01-2023", "31-12-2023", "19.362.700");
    w->optIndice[kNessunaRivalutazione]->click();
    bool vista = false;
    risposta = [&](QDialog &d) {
        auto *r = qobject_cast<RisultatoRivalutazione *>(&d);
        if (!r)
            return;
        vista = true;
        EXPECT_EQ(r->lblInteresse->text(), "Mora commerciale (D.Lgs. 231/2002, transazioni dal 01-01-2013) + 8 punti");
        EXPECT_EQ(r->txtIntLegSuCapitaleE->text(), "1.125,62");
        ASSERT_EQ(r->grdTassi->model()->rowCount(), 2);
        const auto cella = [&](int riga, int col) { return r->grdTassi->model()->index(riga, col).data().toString(); };
        EXPECT_EQ(cella(0, 2), "10,5000");
        EXPECT_EQ(cella(1, 1), "31-12-2023");
        EXPECT_EQ(cella(1, 2), "12,0000");
        EXPECT_EQ(cella(1, 3), "184");
    };
    w->cmdCalcola();
    EXPECT_TRUE(vista);
}

// A final date after the latest index plus two months: the pink coefficient and the blinking
// warning, visible for its first second.
TEST_F(FinestreRivalutazione, AvvisoCheLampeggia)
{
    auto w = finestra();
    compila(*w, "10-01-2005", qPrintable(ledger::TestoData(QDate::currentDate())));
    bool vista = false;
    risposta = [&](QDialog &d) {
        auto *r = qobject_cast<RisultatoRivalutazione *>(&d);
        if (!r)
            return;
        vista = true;
        EXPECT_TRUE(r->lblIndiceNonCorretto->isVisible());
        EXPECT_TRUE(r->lblIndiceNonCorretto->text().startsWith("ATTENZIONE\nE' necessario aggiornare gli indici ISTAT\n"
                                                               "(ultimo indice disponibile: "));
        EXPECT_TRUE(r->Timer1.isActive());
        EXPECT_EQ(r->Timer1.interval(), 500);
        EXPECT_EQ(r->txtCoeffCorrezione->palette().color(QPalette::Base), QColor(0xFF, 0xC0, 0xC0));
        EXPECT_EQ(r->coloreAvviso(), QColor(Qt::white));
        r->Lampeggia();
        EXPECT_EQ(r->coloreAvviso(), QColor(Qt::white)); // 0.5 s
        r->Lampeggia();
        EXPECT_EQ(r->coloreAvviso(), QColor(0xC0, 0, 0)); // 1 s: gone
        r->Lampeggia();
        EXPECT_EQ(r->coloreAvviso(), QColor(Qt::white));
    };
    if (QDate::currentDate() > p.g.datDataLimite)
        GTEST_SKIP();
    w->cmdCalcola();
    EXPECT_TRUE(vista);
}

// Past the date limit: the data-coverage notice first, then the result without revaluation.
TEST_F(FinestreRivalutazione, AvvisoDiCopertura)
{
    auto w = finestra();
    compila(*w, "10-01-2005", qPrintable(ledger::TestoData(p.g.datDataLimite.addDays(1))));
    QString coefficiente;
    risposta = [&](QDialog &d) {
        if (auto *a = qobject_cast<Avviso2 *>(&d)) {
            EXPECT_EQ(a->windowTitle(), p.g.strTitoloVersione);
            EXPECT_EQ(a->Label2->text(), "Le date non sono comprese tra quelle ammesse: dal 1957 fino al " +
                                             ledger::TestoData(p.g.datDataLimite) + ".");
            EXPECT_EQ(a->Label5->text(), "il tasso legale è esatto fino al 31-12-" +
                                             QString::number(p.g.datDataLimite.year()));
        }
        if (auto *r = qobject_cast<RisultatoRivalutazione *>(&d))
            coefficiente = r->txtCoeffCorrezione->text() + " " + r->lblPercRivalutazione->text();
    };
    w->cmdCalcola();
    EXPECT_EQ(dialoghi.indexOf("Avviso2"), 0);
    EXPECT_EQ(coefficiente, "0 (+0%)");

    // The implied-usury-rate mode shows no notice.
    dialoghi.clear();
    p.g.bCalcoloTassoUsura = true;
    w->cmdCalcola();
    EXPECT_EQ(dialoghi.indexOf("Avviso2"), -1);
    p.g.bCalcoloTassoUsura = false;
}

// The coverage notice comes once the inputs are complete and before the calculation: also when
// the calculation then fails, never when a field is missing.
TEST_F(FinestreRivalutazione, AvvisoDiCoperturaPrimaDelCalcolo)
{
    auto w = finestra();
    const QString dopoIlLimite = ledger::TestoData(p.g.datDataLimite.addDays(1));
    compila(*w, "10-01-1990", qPrintable(dopoIlLimite), "0");
    w->cmdCalcola();
    EXPECT_EQ(dialoghi.indexOf("Avviso2"), -1);
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_TRUE(messaggi.at(0).startsWith("I campi sottoindicati sono obbligatori:"));

    // A series the archive ships empty: the notice, then the message that the series lacks the
    // index, and no result.
    dialoghi.clear();
    messaggi.clear();
    compila(*w, "10-01-1990", qPrintable(dopoIlLimite));
    w->optIndice[2]->setChecked(true);
    w->cmdCalcola();
    ASSERT_EQ(dialoghi.size(), 2) << dialoghi.join(u'|').toStdString();
    EXPECT_EQ(dialoghi.at(0), "Avviso2");
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_TRUE(messaggi.last().contains("Intera Collettività Nazionale")) << messaggi.last().toStdString();
    EXPECT_EQ(dialoghi.filter("RisultatoRivalutazione").size(), 0);
}

// A series the archive ships empty: a clear message and no result window.
TEST_F(FinestreRivalutazione, SerieVuotaRifiutata)
{
    auto w = finestra();
    compila(*w, "10-01-1990", "10-01-2006");
    w->optIndice[2]->setChecked(true);
    w->cmdCalcola();
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_TRUE(messaggi.last().contains("Intera Collettività Nazionale")) << messaggi.last().toStdString();
    EXPECT_EQ(dialoghi.filter("RisultatoRivalutazione").size(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The case window's F11: the calculator runs over the open case and leaves its ledger alone.
TEST_F(FinestreRivalutazione, DallaPraticaIlLedgerRestaIntatto)
{
    const db::Database &lavoro = p.g.DatabaseLavoro();
    const QString scal = p.g.TabellaLavoro(QStringLiteral("Scal")).sql();
    lavoro.exec(QStringLiteral("INSERT INTO %1 (Data, Anticipo, Tasso, Causale, Chiave, TassoAuto) VALUES (?, ?, ?, ?, ?, ?)")
                    .arg(scal),
                {QDate(2004, 3, 1), 25000000.0, 4.5, QStringLiteral("Capitale iniziale"), QStringLiteral("0000012"), false});
    lavoro.exec(QStringLiteral("INSERT INTO %1 (Data, Anticipo, Tasso, Causale, Chiave, TassoAuto) VALUES (?, ?, ?, ?, ?, ?)")
                    .arg(scal),
                {QDate(2006, 9, 30), -5000000.0, 4.5, QStringLiteral("Pagamento"), QStringLiteral("0000012"), false});
    const auto righe = [&] {
        QList<QVariantList> out;
        for (const db::Row &r : lavoro.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(scal)))
            out << r.values();
        return out;
    };
    const QList<QVariantList> prima = righe();
    ASSERT_EQ(prima.size(), 2);

    int periodi = 0;
    risposta = [&](QDialog &d) {
        if (auto *w = qobject_cast<Rivalutazione *>(&d)) {
            EXPECT_EQ(w->objectName(), "RivalutazioneModale");
            compila(*w, "01-07-2009", "30-06-2010");
            w->cmdCalcola();
            w->cmdChiudi();
        } else if (auto *r = qobject_cast<RisultatoRivalutazione *>(&d)) {
            periodi = r->grdTassi->model()->rowCount();
        }
    };
    QWidget pratica;
    RivalutazioneModale(&pratica);
    EXPECT_EQ(periodi, 2); // legal rate 3 % and 1 %
    EXPECT_EQ(righe(), prima);
}

TEST_F(FinestreRivalutazione, StampaWordEAnteprima)
{
    auto w = finestra();
    compila(*w, "10-01-2005", "10-01-2006");
    // The templates built beside the test.
    p.g.strCartellaModelli = QCoreApplication::applicationDirPath() + QStringLiteral("/resources/Modelli");
    QStringList aperti;
    QString pagina;
    risposta = [&](QDialog &d) {
        if (auto *r = qobject_cast<RisultatoRivalutazione *>(&d)) {
            r->apriFile = [&](const QString &f) {
                aperti << f;
                return true;
            };
            r->cmdStampa(); // no preference stored as False: Word
            ScriviPreferenza(p.g.dbArchivio, QStringLiteral("UtilizzaWord"), false);
            r->cmdStampa();
        } else if (auto *a = qobject_cast<AnteprimaProspetto *>(&d)) {
            EXPECT_EQ(a->objectName(), "StampaRivalutazioneModale");
            pagina = a->documento().pageText(0);
        }
    };
    w->cmdCalcola();
    ASSERT_EQ(aperti.size(), 1) << messaggi.join("|").toStdString();
    EXPECT_TRUE(aperti.first().endsWith(".docx"));
    EXPECT_TRUE(QFile::exists(aperti.first()));
    EXPECT_TRUE(pagina.contains("RIVALUTAZIONE ED INTERESSI - CALCOLO RAPIDO"));
    EXPECT_TRUE(pagina.contains("Rivalutazione =\t" + p.g.strSimboloEuro + ". 11,25\tL. 21.792\t(+2,1792%)"));
}

// The reasoned text goes to the clipboard; on "Sì" it opens from a file of its own, and no key is
// sent anywhere.
TEST_F(FinestreRivalutazione, TestoMotivazione)
{
    auto w = finestra();
    compila(*w, "10-01-2005", "10-01-2006");
    QStringList aperti;
    QString atteso;
    bool si = false;
    risposta = [&](QDialog &d) {
        if (auto *r = qobject_cast<RisultatoRivalutazione *>(&d)) {
            r->apriFile = [&](const QString &f) {
                aperti << f;
                return true;
            };
            atteso = quick_revaluation::TestoMotivazione(r->dati(), r->testi(), p.g.strSimboloEuro);
            r->cmdTestoMotivazione();
            si = true;
            r->cmdTestoMotivazione();
        } else if (auto *f = dynamic_cast<msgform *>(&d)) {
            if (si)
                f->pulsanti().first()->click();
        }
    };
    w->cmdCalcola();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), atteso);
    ASSERT_EQ(aperti.size(), 1);
    QFile f(aperti.first());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), atteso);
    f.close();
    EXPECT_EQ(testsupport::permissionBits(aperti.first()), 0600) << "the case's figures, for its user only";
    // It lies in the folder of this run, which goes with its files when the program ends.
    EXPECT_EQ(QFileInfo(aperti.first()).absolutePath(), CartellaTestiTemporanei());
    RimuoviTestiTemporanei();
    EXPECT_FALSE(QFileInfo::exists(aperti.first()));
    EXPECT_TRUE(messaggi.contains(DomandaVisualizzaTesto()));
}

// A disk too full for the text: the user is told which file could not be written and why, and
// no half-written file is opened.
TEST_F(FinestreRivalutazione, TestoMotivazioneSuDiscoPieno)
{
    auto w = finestra();
    compila(*w, "10-01-2005", "10-01-2006");
    QStringList aperti;
    QString testo;
    risposta = [&](QDialog &d) {
        if (auto *r = qobject_cast<RisultatoRivalutazione *>(&d)) {
            r->apriFile = [&](const QString &f) {
                aperti << f;
                return true;
            };
            testo = quick_revaluation::TestoMotivazione(r->dati(), r->testi(), p.g.strSimboloEuro);
            testsupport::FileSizeLimit pieno(100);
            r->cmdTestoMotivazione();
        } else if (auto *f = dynamic_cast<msgform *>(&d)) {
            if (f->strMessaggio == DomandaVisualizzaTesto())
                f->pulsanti().first()->click();
        }
    };
    w->cmdCalcola();
    ASSERT_GT(testo.toUtf8().size(), 100);
    EXPECT_TRUE(aperti.isEmpty());
    const auto errore = std::find_if(messaggi.begin(), messaggi.end(), [](const QString &m) {
        return m.startsWith(QStringLiteral("Non è stato possibile scrivere il file \""));
    });
    ASSERT_NE(errore, messaggi.end()) << messaggi.join(u'|').toStdString();
    EXPECT_TRUE(errore->contains(QStringLiteral("Rivalutazione rapida "))) << errore->toStdString();
    // The size limit standing in for the full disk fails the writes with EFBIG.
    EXPECT_TRUE(errore->endsWith(QStringLiteral(":\nfile troppo grande"))) << errore->toStdString();
}

// The menu item (Ctrl+L) and the tool button's item open one calculator in the main window's
// area, with the keys in the status bar while it is open.
TEST_F(FinestreRivalutazione, DalMenuDellaFinestraPrincipale)
{
    RegistraComandiQuickRevaluation();
    MDIMain m(p.g);
    m.show();
    m.voce(QStringLiteral("itmInteressi"))->trigger();
    m.voce(QStringLiteral("itmCalcoloRapido_Rivalutazione"))->trigger();
    QApplication::processEvents();
    const QList<QMdiSubWindow *> figlie = m.mdiArea()->subWindowList();
    ASSERT_EQ(figlie.size(), 1);
    auto *w = qobject_cast<Rivalutazione *>(figlie.first()->widget());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), "Rivalutazione");
    EXPECT_EQ(m.voce(QStringLiteral("itmInteressi"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
    EXPECT_TRUE(m.pannelloTasti()->text().startsWith("F1 = Help  |  F2 = Dottrina"));
    w->cmdChiudi();
    QApplication::processEvents();
    EXPECT_EQ(m.pannelloTasti()->text(), MDIMain::TestoTasti());
    EXPECT_TRUE(m.mdiArea()->subWindowList().isEmpty());
    MDIMain::RegistraComando(QStringLiteral("Rivalutazione"), {});
}

} // namespace

namespace {

// The quick calculator's number boxes with a text too long, one too large and one well formed,
// typed with no pause: what the box holds after Tab, and "Calcola" refusing what does not fit.
struct CasoRivalutazione
{
    const char *casella;
    const char *digitato;
    const char *motivo;   // empty: taken
    const char *mostrato; // the box after Tab
};

void PrintTo(const CasoRivalutazione &k, std::ostream *os) { *os << k.casella << " \"" << k.digitato << '"'; }

const CasoRivalutazione kCasiRivalutazione[] = {
    {"txtSomma", "1234567890123", "L'importo indicato supera il massimo consentito (999.999.999.999)", "1234567890123"},
    {"txtSomma", "1000000", "", "1.000.000"},
    {"txtSommaE", "516456899,09", "L'importo indicato supera il massimo consentito (516.456.899,08)", "516456899,09"},
    {"txtSommaE", "1,234", "L'importo indicato ha più decimali di quelli consentiti (2)", "1,234"},
    {"txtIntConv", "30062003", "Il tasso indicato supera il massimo consentito (99%)", "30062003"},
    {"txtIntConv", "5.25", "", "5,25"},
};

class NumeriRivalutazione : public FinestreRivalutazione, public ::testing::WithParamInterface<CasoRivalutazione>
{
};

TEST_P(NumeriRivalutazione, LaCasellaTieneCioCheNonEntraEDiceIlPerche)
{
    const CasoRivalutazione &k = GetParam();
    auto w = finestra();
    compila(*w, "15-03-1990", "28-02-2009");
    auto *c = w->findChild<QLineEdit *>(QString::fromLatin1(k.casella));
    if (c == w->txtIntConv)
        w->optInteressi[1]->click();
    ASSERT_TRUE(c);
    c->setFocus();
    QApplication::processEvents();
    c->selectAll();
    QTest::keyClicks(c, QString::fromLatin1(k.digitato));
    messaggi.clear();
    QTest::keyClick(c, Qt::Key_Tab);
    QApplication::processEvents();
    const QString motivo = QString::fromUtf8(k.motivo);
    EXPECT_EQ(messaggi, motivo.isEmpty() ? QStringList() : QStringList{motivo});
    EXPECT_EQ(c->text(), QString::fromLatin1(k.mostrato));
    if (motivo.isEmpty())
        return;
    EXPECT_EQ(w->focusWidget(), c) << "kept for correction";
    messaggi.clear();
    dialoghi.clear();
    w->cmdMenu[0]->click();
    QApplication::processEvents();
    EXPECT_EQ(messaggi, QStringList{motivo});
    EXPECT_EQ(c->text(), QString::fromLatin1(k.mostrato));
}

INSTANTIATE_TEST_SUITE_P(Caselle, NumeriRivalutazione, ::testing::ValuesIn(kCasiRivalutazione));

} // namespace
