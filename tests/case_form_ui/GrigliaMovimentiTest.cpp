#include "case_form/ScritturaMovimenti.h"
#include "case_form/ui/CampiNumerici.h"
#include "case_form/ui/CorrezioneDataFinale.h"
#include "case_form/ui/Risposte.h"
#include "case_form/ui/SchedaMovimenti.h"

#include "schedules/ui/CampoData.h"
#include "schema/Schema.h"

#include "ledger/Calendario.h"

#include "foundation/Globali.h"
#include "foundation/numeric/Orologio.h"
#include "foundation/ui/Cal.h"

#include "foundation_ui/FakeDesktop.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>
#include <tuple>

using namespace case_form;

namespace {

QDate d(const char *t) { return ledger::LeggiData(QString::fromLatin1(t)); }
num::Currency c(double v) { return num::Currency::fromDouble(v); }

// The payments tab on a case from 01-01-2000 to 31-12-2010, over its own archive.
struct Scheda : ::testing::Test
{
    StatoGlobale g;
    AmbitoGlobali ambito{g};
    FakeDesktop desktop;
    desktop::ScopedDesktop scoped{desktop};
    QStringList testi; // what the boxes said, in order
    std::function<void(QDialog &)> risposta; // further answers
    SchedaMovimenti scheda;
    MovimentiModel &m = scheda.modello();
    GrigliaMovimenti *v = scheda.griglia();

    void SetUp() override
    {
        g.dbArchivio = db::Database::openMemory();
        schema::CreaTabelleLavoro(g.dbArchivio);
        desktop.answer = [this](QDialog &dialogo) {
            if (auto *mb = qobject_cast<QMessageBox *>(&dialogo))
                testi << mb->text();
            if (risposta)
                risposta(dialogo);
        };
        ContestoGriglia k;
        k.datDataInizio = d("01-01-2000");
        k.datDataFine = d("31-12-2010");
        k.creditore.txtTassoConvenzionale = c(2.5);
        k.intValuta = 1;
        k.txtCapitale = c(10000);
        scheda.ImpostaContesto(k);
        m.ScriviCapitaleOriginario();
        scheda.resize(1100, 600);
        scheda.show();
        v->setFocus();
    }
    QModelIndex cella(int riga, int colonna) const { return m.index(riga - 1, colonna - 1); }
    void vai(int riga, int colonna) { v->ImpostaCellaAttiva(riga, colonna); }
    // A full movement in row 2.
    void movimento()
    {
        m.ImpostaNumeroRighe(2);
        m.ScriviData(2, QStringLiteral("15-03-2005"));
        m.setData(cella(2, kColTipo), kPagamento);
        m.setData(cella(2, kColImporto), QStringLiteral("300"));
        m.setData(cella(2, kColTassoCred), QStringLiteral("3"));
    }
    // Enter in the open editor: the grid takes the value once the editor has closed.
    void invio()
    {
        pressKey(editor(), Qt::Key_Return);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    // The editor open in the grid, if any.
    QLineEdit *editor() const
    {
        for (QLineEdit *e : v->findChildren<QLineEdit *>())
            if (e->objectName().startsWith(QStringLiteral("editor")) && e->isVisible())
                return e;
        return nullptr;
    }
};

TEST_F(Scheda, InvioDueVolteAggiungeUnaRiga)
{
    movimento();
    vai(2, kColCausale);
    v->edit(cella(2, kColCausale));
    ASSERT_NE(editor(), nullptr);
    editor()->setText(QStringLiteral("Acconto"));
    invio();
    EXPECT_EQ(m.Riga(2).causale, QStringLiteral("Acconto"));
    EXPECT_EQ(v->currentIndex(), cella(2, kColCausale)) << "the first Enter confirms the Causale where it stands";
    EXPECT_EQ(m.NumeroRighe(), 2);
    pressKey(v, Qt::Key_Return);
    ASSERT_EQ(m.NumeroRighe(), 3) << "the second moves past the end: a new row, never onto \"Canc\"";
    EXPECT_EQ(v->currentIndex(), cella(3, kColData));
    EXPECT_EQ(scheda.fraVisualizzazioneMovimenti()->title(),
              QStringLiteral("          Visualizzazione dei movimenti inseriti [ 2 movimenti inseriti ]"));
    EXPECT_EQ(scheda.lblMov_Pagamenti()->text(), QStringLiteral("Importi da dedurre: n. 1 movimento"));
    EXPECT_TRUE(testi.isEmpty());

    // Past the empty last row the case goes to its calculation.
    int calcoli = 0;
    QObject::connect(v, &GrigliaMovimenti::calcoloRichiesto, [&] { ++calcoli; });
    pressKey(v, Qt::Key_Down);
    EXPECT_EQ(calcoli, 1);
    EXPECT_EQ(m.NumeroRighe(), 3);
}

// Enter walks a row as typed, cell by cell, and never lands on the row's "Canc", where one more key
// would delete the row; two Enters on the Causale open the next row, as the help line says.
// Enter and Tab stop on a rate cell that takes keys (the free conventional rate, the rate tables)
// and go past one that does not; the rate typed on an open cell is kept, a passed cell takes its
// rate all the same.
TEST_F(Scheda, InvioVisitaSoloLeCelleDeiTassiAperte)
{
    struct Caso
    {
        const char *nome;
        bool libero, debitore;
        std::uint8_t fisso;
        std::vector<int> passi; // the cells after the imputation, up to the Causale
    };
    const Caso casi[] = {
        {"free, no debtor rate", true, false, kTassiVariabili, {kColTassoCred, kColCausale}},
        {"free, both sides", true, true, kTassiVariabili, {kColTassoCred, kColTassoDeb, kColCausale}},
        {"fixed, debtor free", false, true, kTassoFisso, {kColTassoDeb, kColCausale}},
        {"fixed, no debtor rate", false, false, kTassoFisso, {kColCausale}},
    };
    for (const Caso &k : casi) {
        for (const Qt::Key tasto : {Qt::Key_Return, Qt::Key_Tab}) {
            ContestoGriglia ctx = m.Contesto();
            ctx.creditore.bTassoLibero = k.libero;
            ctx.creditore.bytTassoFisso = k.fisso;
            ctx.debitore.bTassoLibero = true;
            ctx.debitore.txtTassoConvenzionale = c(1);
            ctx.bTassoDebitore = k.debitore;
            scheda.ImpostaContesto(ctx);
            m.ImpostaNumeroRighe(1); // a fresh row: its rate cells not entered yet
            movimento();
            m.setData(cella(2, kColTassoCred), QString());
            QApplication::setActiveWindow(&scheda);
            v->setFocus();
            vai(2, kColImputazione);
            for (const int atteso : k.passi) {
                QTest::keyClick(QApplication::focusWidget(), tasto);
                QApplication::processEvents();
                EXPECT_EQ(v->currentIndex(), cella(2, atteso)) << k.nome << " " << tasto;
            }
            EXPECT_FALSE(m.Riga(2).tassoCred.isEmpty()) << k.nome;
            EXPECT_FALSE(m.Riga(2).tassoDeb.isEmpty()) << k.nome;
            // Typed where the cursor is: the Causale.
            for (const QChar ch : QStringLiteral("Saldo"))
                QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QApplication::processEvents();
            EXPECT_EQ(m.Riga(2).causale, QStringLiteral("Saldo")) << k.nome << " " << tasto;
        }
    }
    EXPECT_TRUE(testi.isEmpty()) << testi.join(u'|').toStdString();
}

TEST_F(Scheda, InvioNonArrivaMaiSuCanc)
{
    m.ImpostaNumeroRighe(2);
    QApplication::setActiveWindow(&scheda);
    vai(2, kColData);
    v->setFocus();
    QApplication::processEvents();
    auto tasti = [](const QString &testo) {
        for (const QChar ch : testo)
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        QApplication::processEvents();
    };
    // What each cell gets typed, and where the cursor is after its Enter.
    const std::pair<const char *, int> passi[] = {
        {"15032005", kColTipo}, {"", kColValuta}, {"", kColImporto}, {"300", kColImputazione},
        {"", kColTassoCred},    {"", kColCausale},  {"Saldo", kColCausale}, // the debtor rate does not apply
    };
    for (const auto &[testo, colonna] : passi) {
        tasti(QString::fromLatin1(testo));
        EXPECT_EQ(v->currentIndex(), cella(2, colonna)) << testo;
    }
    EXPECT_EQ(m.NumeroRighe(), 2);
    tasti(QString());
    ASSERT_EQ(m.NumeroRighe(), 3);
    EXPECT_EQ(v->currentIndex(), cella(3, kColData));
    EXPECT_EQ(m.Riga(2).data, QStringLiteral("15-03-2005"));
    EXPECT_EQ(m.Riga(2).importo, c(-300));
    EXPECT_EQ(m.Riga(2).causale, QStringLiteral("Saldo"));
    EXPECT_TRUE(testi.isEmpty()) << testi.join(u'|').toStdString();

    // Reached by Tab, "Canc" too is left by Enter for the next row, the row kept.
    vai(2, kColCanc);
    pressKey(v, Qt::Key_Return);
    EXPECT_EQ(v->currentIndex(), cella(3, kColData));
    EXPECT_EQ(m.NumeroRighe(), 3);
    EXPECT_TRUE(testi.isEmpty());

    QStringList istruzioni;
    for (QLabel *l : scheda.fraVisualizzazioneMovimenti()->findChildren<QLabel *>())
        istruzioni << l->text();
    EXPECT_TRUE(istruzioni.contains(QStringLiteral("Per inserire una nuova riga premere due volte INVIO sulla colonna \"Causale\"")));
}

// As at the keyboard: every key goes to the widget with the focus, whichever it is by then.
TEST_F(Scheda, DopoInvioInvioLaDataSiScriveNellaNuovaRiga)
{
    movimento();
    QApplication::setActiveWindow(&scheda);
    vai(2, kColCausale);
    v->setFocus();
    QApplication::processEvents();
    auto tasto = [](int key, const QString &testo = QString()) {
        QWidget *w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr) << "a key with no widget to take it";
        pressKey(w, key, Qt::NoModifier, testo);
        QApplication::processEvents();
        QApplication::processEvents();
    };
    for (const QChar ch : QStringLiteral("Acconto"))
        tasto(ch.toUpper().unicode(), QString(ch));
    tasto(Qt::Key_Return);
    tasto(Qt::Key_Return);
    ASSERT_EQ(m.NumeroRighe(), 3);
    EXPECT_EQ(m.Riga(2).causale, QStringLiteral("Acconto"));
    EXPECT_EQ(v->currentIndex(), cella(3, kColData)) << "the new row's first cell";
    for (const char ch : std::string("10042006"))
        tasto(Qt::Key_0 + (ch - '0'), QString(QChar(ch)));
    tasto(Qt::Key_Return);
    EXPECT_EQ(m.Riga(3).data, QStringLiteral("10-04-2006"));
    EXPECT_EQ(m.Riga(2).causale, QStringLiteral("Acconto")) << "nothing typed into the row above";
    EXPECT_EQ(v->currentIndex(), cella(3, kColTipo));
}

TEST_F(Scheda, LaDataDellaRigaHaITastiDellaData)
{
    m.ImpostaNumeroRighe(2);
    vai(2, kColData);
    QApplication::setActiveWindow(&scheda);
    v->setFocus();
    QApplication::processEvents();
    // The digit that opens the cell is its first; the rest follow once the editor has settled.
    pressKey(v, Qt::Key_2, Qt::NoModifier, QStringLiteral("2"));
    ASSERT_NE(editor(), nullptr);
    QApplication::processEvents();
    for (const char ch : std::string("8022005"))
        pressKey(editor(), Qt::Key_0 + (ch - '0'), Qt::NoModifier, QString(QChar(ch)));
    EXPECT_EQ(editor()->text(), QStringLiteral("28-02-2005"));
    struct Tasto
    {
        int key;
        Qt::KeyboardModifiers mods;
        const char *testo;
        const char *atteso;
    };
    const Tasto tasti[] = {
        {Qt::Key_Plus, Qt::KeypadModifier, "+", "01-03-2005"},                          // a day on
        {Qt::Key_End, Qt::AltModifier, "", "31-03-2005"},                               // the month's last day
        {Qt::Key_Minus, Qt::KeypadModifier | Qt::AltModifier, "-", "24-03-2005"},       // a week back
        {Qt::Key_Plus, Qt::KeypadModifier | Qt::ControlModifier, "+", "24-04-2005"},    // a month on
        {Qt::Key_Home, Qt::AltModifier, "", "01-04-2005"},                              // the month's first day
    };
    for (const Tasto &t : tasti) {
        pressKey(editor(), t.key, t.mods, QString::fromLatin1(t.testo));
        EXPECT_EQ(editor()->text(), QString::fromLatin1(t.atteso)) << t.atteso;
    }
    // Ctrl+F2: the calendar, which takes the focus from the window; the cell stays open under it
    // and takes the day picked.
    int calendari = 0;
    risposta = [&](QDialog &dialogo) {
        auto *cal = dynamic_cast<Cal *>(&dialogo);
        if (!cal)
            return;
        ++calendari;
        cal->show();
        QApplication::setActiveWindow(cal);
        QApplication::processEvents();
        for (int i = 0; i < Cal::kPulsanti; ++i)
            if (cal->cmdGiorno(i)->text() == QStringLiteral("15"))
                cal->cmdGiorno(i)->click();
        cal->cmdConferma()->click();
    };
    pressKey(editor(), Qt::Key_F2, Qt::ControlModifier);
    EXPECT_EQ(calendari, 1);
    QApplication::setActiveWindow(&scheda);
    QApplication::processEvents();
    ASSERT_NE(editor(), nullptr) << "the cell still open";
    EXPECT_EQ(editor()->text(), QStringLiteral("15-04-2005"));
    EXPECT_EQ(QApplication::focusWidget(), editor()) << "typing goes on in the cell";
    // As the window does on X11 when the calendar closes: the focus to the grid, with the cell open.
    v->setFocus(Qt::ActiveWindowFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), editor()) << "the grid hands the focus to the open cell";
    invio();
    EXPECT_EQ(m.Riga(2).data, QStringLiteral("15-04-2005"));
    EXPECT_EQ(v->currentIndex(), cella(2, kColTipo)) << "Enter is the grid's: one cell on";

    // An emptied cell is an empty date, not the mask's blanks.
    vai(2, kColData);
    v->edit(cella(2, kColData));
    ASSERT_NE(editor(), nullptr);
    editor()->clear();
    invio();
    EXPECT_EQ(m.Riga(2).data, QString());
}

// A click on a cell, then typing at once (no pause for the editor to open): every key reaches the
// clicked cell in order, whether it is the current cell or not, and no digit moves the cursor to
// another row whose date starts with it.
TEST_F(Scheda, ITastiDopoUnClicVannoAllaCellaCliccata)
{
    movimento();
    m.ImpostaNumeroRighe(3);
    m.ScriviData(3, QStringLiteral("30-06-2006"));
    m.setData(cella(3, kColTipo), kPagamento);
    m.setData(cella(3, kColImporto), QStringLiteral("100"));
    m.ImpostaNumeroRighe(4);
    QApplication::setActiveWindow(&scheda);
    v->setFocus();
    QApplication::processEvents();
    // Keys as they come: each to the widget with the focus at that moment, with nothing in between.
    auto digita = [](const QString &tasti) {
        for (const QChar ch : tasti) {
            QWidget *w = QApplication::focusWidget();
            ASSERT_NE(w, nullptr);
            QTest::keyClick(w, ch.toLatin1());
        }
        QWidget *w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, Qt::Key_Return);
        QApplication::processEvents();
        QApplication::processEvents();
    };
    auto clic = [&](int riga, int colonna) {
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(cella(riga, colonna)).center());
    };
    struct Caso
    {
        int riga, colonna;
        bool corrente; // the click is on the cell already current
        const char *tasti;
    };
    const Caso casi[] = {
        {4, kColData, true, "30062007"},   // row 3's date starts with the same digit
        {4, kColImporto, true, "3361,12"},
        {3, kColImporto, false, "250"},
        {4, kColData, false, "15092007"},  // and row 2's with this one
        {4, kColImporto, true, "3361,12"},
    };
    for (const Caso &k : casi) {
        if (k.corrente)
            vai(k.riga, k.colonna);
        else
            vai(k.riga == 4 ? 3 : 4, kColCausale);
        clic(k.riga, k.colonna);
        digita(QString::fromLatin1(k.tasti));
    }
    EXPECT_TRUE(testi.isEmpty()) << testi.join(u'|').toStdString();
    EXPECT_EQ(m.Riga(2).data, QStringLiteral("15-03-2005"));
    EXPECT_EQ(m.Riga(2).importo, c(-300));
    EXPECT_EQ(m.Riga(3).data, QStringLiteral("30-06-2006"));
    EXPECT_EQ(m.Riga(3).importo, c(-250));
    ASSERT_EQ(m.NumeroRighe(), 4);
    EXPECT_EQ(m.Riga(4).data, QStringLiteral("15-09-2007"));
    EXPECT_EQ(m.Riga(4).importo, c(-3361.12));

    // A date refused in the clicked row empties that row's date only.
    vai(4, kColData);
    clic(4, kColData);
    digita(QStringLiteral("31022007"));
    EXPECT_EQ(testi, QStringList{QStringLiteral("La data è in un formato non valido")});
    EXPECT_TRUE(m.Riga(4).data.isEmpty());
    EXPECT_EQ(v->currentIndex(), cella(4, kColData));
    EXPECT_EQ(m.Riga(3).data, QStringLiteral("30-06-2006"));
    EXPECT_EQ(m.Riga(2).data, QStringLiteral("15-03-2005"));
}

// The case has no debtor rate: its cell takes no typing. A value too large for its cell is refused
// with the reason and the cell opens again on it, never cut to what fits.
TEST_F(Scheda, UnValoreCheLaCellaNonTieneERifiutato)
{
    movimento();
    QApplication::setActiveWindow(&scheda);
    v->setFocus();
    QApplication::processEvents();
    auto digita = [](const QString &tasti) {
        for (const QChar ch : tasti) {
            ASSERT_NE(QApplication::focusWidget(), nullptr) << tasti.toStdString();
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        }
        ASSERT_NE(QApplication::focusWidget(), nullptr) << tasti.toStdString();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        QApplication::processEvents();
    };
    const RigaMovimento prima = m.Riga(2);
    EXPECT_FALSE(cella(2, kColTassoDeb).flags() & Qt::ItemIsEditable);
    vai(2, kColTassoDeb);
    digita(QStringLiteral("30062003"));
    EXPECT_EQ(m.Riga(2), prima) << "the debtor rate does not apply to the case";
    EXPECT_EQ(editor(), nullptr);
    EXPECT_TRUE(testi.isEmpty());

    struct Caso
    {
        int colonna;
        const char *tasti;
        const char *motivo;
    };
    const Caso casi[] = {
        {kColTassoCred, "30062003", "Il tasso indicato supera il massimo consentito (999,999%)"},
        {kColTassoCred, "1000", "Il tasso indicato supera il massimo consentito (999,999%)"},
        {kColImporto, "10000000000000", "L'importo indicato supera il massimo consentito (999.999.999.999,99)"},
        // Beyond what an amount can hold at all: still refused, never brought back to a limit.
        {kColImporto, "99999999999999999", "L'importo indicato supera il massimo consentito (999.999.999.999,99)"},
        {kColImporto, "1000000000000000000000", "L'importo indicato supera il massimo consentito (999.999.999.999,99)"},
        {kColImporto, "1,2,3", "L'importo indicato non è valido"},
    };
    // As on a desktop, the window is not active again yet when the box has gone.
    risposta = [](QDialog &) { QApplication::setActiveWindow(nullptr); };
    for (const Caso &k : casi) {
        testi.clear();
        QApplication::setActiveWindow(&scheda);
        v->setFocus();
        vai(2, k.colonna);
        digita(QString::fromLatin1(k.tasti));
        EXPECT_EQ(testi, QStringList{QString::fromUtf8(k.motivo)}) << k.tasti;
        EXPECT_EQ(m.Riga(2), prima) << k.tasti;
        EXPECT_EQ(v->currentIndex(), cella(2, k.colonna)) << k.tasti;
        ASSERT_NE(editor(), nullptr) << k.tasti;
        EXPECT_EQ(editor()->text(), QString::fromLatin1(k.tasti)) << "open again on what was typed";
        QTest::keyClick(editor(), Qt::Key_Escape);
        QApplication::processEvents();
        // As the window manager does once the message has gone.
        QApplication::setActiveWindow(&scheda);
        v->setFocus();
    }
    risposta = nullptr;
    QApplication::setActiveWindow(&scheda);
    v->setFocus();
    // What fits goes in, above 100 % once confirmed.
    testi.clear();
    risposta = [](QDialog &dialogo) {
        if (auto *mb = qobject_cast<QMessageBox *>(&dialogo); mb && mb->button(QMessageBox::Yes))
            mb->button(QMessageBox::Yes)->click();
    };
    vai(2, kColTassoCred);
    digita(QStringLiteral("999,999"));
    EXPECT_EQ(testi, QStringList{QStringLiteral("Il tasso indicato (999,999%) supera il 100% annuo.\nConfermare il tasso?")});
    EXPECT_EQ(m.Riga(2).tassoCred, QStringLiteral("999,999"));
    risposta = nullptr;
}

// A rate above 100 % a year typed at speed is asked before it is written, "No" first, as in every
// rate box: "No" opens the cell again on what was typed, "Sì" writes it; the rate the cell holds
// is not asked again.
TEST_F(Scheda, UnTassoOltreIlCentoPerCentoEChiestoPrimaDiScriverlo)
{
    movimento();
    QApplication::setActiveWindow(&scheda);
    v->setFocus();
    QApplication::processEvents();
    // Enter in the open cell; as on a desktop, the window is active again once a box has gone.
    const auto invio = [&] {
        QWidget *w = editor() ? static_cast<QWidget *>(editor()) : QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, Qt::Key_Return);
        QApplication::processEvents();
        QApplication::processEvents();
        QApplication::setActiveWindow(&scheda);
    };
    const RigaMovimento prima = m.Riga(2);
    const QStringList domanda{QStringLiteral("Il tasso indicato (120,00%) supera il 100% annuo.\nConfermare il tasso?")};
    vai(2, kColTassoCred);
    for (const char ch : std::string("120"))
        QTest::keyClick(QApplication::focusWidget(), ch);
    invio();
    EXPECT_EQ(testi, domanda);
    EXPECT_EQ(m.Riga(2), prima) << "not written before the answer";
    EXPECT_EQ(v->currentIndex(), cella(2, kColTassoCred));
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->text(), QStringLiteral("120")) << "open again on what was typed";

    testi.clear();
    risposta = [](QDialog &dialogo) {
        if (auto *mb = qobject_cast<QMessageBox *>(&dialogo); mb && mb->button(QMessageBox::Yes))
            mb->button(QMessageBox::Yes)->click();
    };
    invio();
    EXPECT_EQ(testi, domanda);
    EXPECT_EQ(m.Riga(2).tassoCred, QStringLiteral("120,000"));
    EXPECT_EQ(v->currentIndex(), cella(2, kColTassoCred));

    // The same rate again: nothing to ask.
    testi.clear();
    risposta = nullptr;
    v->edit(cella(2, kColTassoCred));
    QApplication::processEvents();
    invio();
    EXPECT_TRUE(testi.isEmpty());
    EXPECT_EQ(m.Riga(2).tassoCred, QStringLiteral("120,000"));
}

TEST_F(Scheda, UnaDataDigitata)
{
    m.ImpostaNumeroRighe(2);
    vai(2, kColData);
    // Typing opens the cell with the digit typed.
    pressKey(v, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    ASSERT_NE(editor(), nullptr);
    for (const char ch : std::string("5032001"))
        pressKey(editor(), Qt::Key_0 + (ch - '0'), Qt::NoModifier, QString(QChar(ch)));
    invio();
    EXPECT_EQ(m.Riga(2).data, QStringLiteral("15-03-2001"));
    EXPECT_EQ(m.Riga(2).valuta, kLire);
    EXPECT_EQ(v->currentIndex(), cella(2, kColTipo));
    EXPECT_EQ(m.Riga(2).tipo, kPagamento) << "the kind defaults on the cell entered";

    // A date that is no date: the message, the cell emptied and open again.
    vai(2, kColData);
    v->edit(cella(2, kColData));
    editor()->setText(QStringLiteral("31-02-2005"));
    invio();
    ASSERT_EQ(testi, QStringList{QStringLiteral("La data è in un formato non valido")});
    EXPECT_TRUE(m.Riga(2).data.isEmpty());
    EXPECT_EQ(v->currentIndex(), cella(2, kColData));
}

TEST_F(Scheda, OltreLaDataFinaleSiCorreggeLaData)
{
    m.ImpostaNumeroRighe(2);
    risposta = [](QDialog &dialogo) {
        if (auto *mb = qobject_cast<QMessageBox *>(&dialogo)) {
            if (mb->button(QMessageBox::Yes))
                mb->button(QMessageBox::Yes)->click();
        } else if (auto *cdf = qobject_cast<CorrezioneDataFinale *>(&dialogo)) {
            EXPECT_EQ(cdf->lblMessaggio()->text(),
                      QStringLiteral("Modificare opportunamente la data finale del conteggio, spostandola almeno alla "
                                     "data del 15-01-2011"));
            cdf->txtDataFinale()->setText(QStringLiteral("31-01-2011"));
            cdf->cmdMenu()->click();
        }
    };
    vai(2, kColData);
    v->edit(cella(2, kColData));
    editor()->setText(QStringLiteral("15-01-2011"));
    invio();
    ASSERT_EQ(testi.size(), 1);
    EXPECT_TRUE(testi.front().startsWith(QStringLiteral("E' stata indicata come data del movimento")));
    EXPECT_EQ(m.Riga(2).data, QStringLiteral("15-01-2011"));
    EXPECT_EQ(m.Contesto().datDataFine, d("31-01-2011"));
}

// The user types a date after the final date and goes on typing the next cells before the
// question comes up: none of those keys answers it, nor moves the grid behind it.
TEST_F(Scheda, LaDomandaNonPrendeITastiDigitatiPrima)
{
    m.ImpostaNumeroRighe(2);
    QApplication::setActiveWindow(&scheda);
    vai(2, kColData);
    v->edit(cella(2, kColData));
    ASSERT_NE(editor(), nullptr);
    editor()->setText(QStringLiteral("15-01-2011"));
    pressKey(editor(), Qt::Key_Tab);
    ASSERT_EQ(v->currentIndex(), cella(2, kColTipo));
    // The keys typed on, still on their way when the question is raised.
    int tastiArrivati = 0;
    struct Contatore : QObject
    {
        int &n;
        explicit Contatore(int &c) : n(c) {}
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::KeyPress)
                ++n;
            return false;
        }
    } contatore(tastiArrivati);
    v->installEventFilter(&contatore);
    for (int k : {Qt::Key_Tab, Qt::Key_5, Qt::Key_Tab, Qt::Key_Return})
        QCoreApplication::postEvent(v, new QKeyEvent(QEvent::KeyPress, k, Qt::NoModifier,
                                                     k == Qt::Key_5 ? QStringLiteral("5") : QString()));
    int tastiPrimaDellaRisposta = -1;
    risposta = [&](QDialog &dialogo) {
        auto *mb = qobject_cast<QMessageBox *>(&dialogo);
        if (!mb || !mb->button(QMessageBox::Yes))
            return;
        // As the box's own event loop would: whatever is pending comes now.
        QApplication::processEvents();
        tastiPrimaDellaRisposta = tastiArrivati;
        mb->button(QMessageBox::Yes)->click();
    };
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_EQ(testi.size(), 1);
    EXPECT_TRUE(testi.front().startsWith(QStringLiteral("E' stata indicata come data del movimento")));
    EXPECT_EQ(tastiPrimaDellaRisposta, 0) << "the keys typed before the question never reach it";
    EXPECT_EQ(tastiArrivati, 0) << "nor the grid behind it";
    EXPECT_EQ(m.Riga(2).data, QStringLiteral("15-01-2011")) << "the answer is the user's";
    EXPECT_EQ(v->currentIndex(), cella(2, kColTipo));
    v->removeEventFilter(&contatore);

    // Keys typed once the question is on screen answer it as usual.
    TastiAnticipatiScartati scarta;
    int arrivati = 0;
    Contatore dopo(arrivati);
    v->installEventFilter(&dopo);
    pressKey(v, Qt::Key_Right);
    EXPECT_EQ(arrivati, 1);
    EXPECT_EQ(scarta.scartati(), 0);
    v->removeEventFilter(&dopo);
}

// A key pressed in the first moments of a question on screen is no answer to it; one pressed after
// them is.
// The moments are read on the program's clock, held here at each instant the test is about.
TEST_F(Scheda, ITastiDeiPrimiMomentiDiUnaDomandaNonRispondono)
{
    const TastiAnticipatiScartati scarta;
    QDialog domanda(&scheda);
    const QDateTime mostrata(QDate(2026, 3, 2), QTime(10, 0));
    std::optional<num::OrologioFisso> orologio;
    orologio.emplace(mostrata);
    domanda.show();
    int arrivati = 0;
    struct Contatore : QObject
    {
        int &n;
        explicit Contatore(int &c) : n(c) {}
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::KeyPress)
                ++n;
            return false;
        }
    } contatore(arrivati);
    domanda.installEventFilter(&contatore);
    pressKey(&domanda, Qt::Key_N, Qt::NoModifier, QStringLiteral("n"));
    EXPECT_EQ(arrivati, 0) << "a key at once is dropped";
    EXPECT_EQ(scarta.scartati(), 1);
    orologio.reset();
    orologio.emplace(mostrata.addMSecs(299));
    pressKey(&domanda, Qt::Key_N, Qt::NoModifier, QStringLiteral("n"));
    EXPECT_EQ(arrivati, 0) << "a key 299 ms after is dropped";
    EXPECT_EQ(scarta.scartati(), 2);
    orologio.reset();
    orologio.emplace(mostrata.addMSecs(300));
    pressKey(&domanda, Qt::Key_N, Qt::NoModifier, QStringLiteral("n"));
    EXPECT_EQ(arrivati, 1) << "a key once the question has been seen reaches it";
    EXPECT_EQ(scarta.scartati(), 2);
    // A clock set back after the question came up does not hold its keys back.
    orologio.reset();
    orologio.emplace(mostrata.addSecs(-3600));
    pressKey(&domanda, Qt::Key_N, Qt::NoModifier, QStringLiteral("n"));
    EXPECT_EQ(arrivati, 2);
    EXPECT_EQ(scarta.scartati(), 2);
}

// "Canc" asks only after the keys typed ahead have been drained, and work left pending may move the
// rows meanwhile: the row deleted is the one the user chose, wherever it has gone.
TEST_F(Scheda, LaCancEliminaLaRigaSceltaAncheSeLeRigheSiSpostano)
{
    movimento();
    m.ImpostaNumeroRighe(4);
    m.ScriviData(3, QStringLiteral("15-04-2005"));
    m.setData(cella(3, kColTipo), kPagamento);
    m.setData(cella(3, kColImporto), QStringLiteral("200"));
    m.ScriviData(4, QStringLiteral("15-05-2005"));
    m.setData(cella(4, kColTipo), kPagamento);
    m.setData(cella(4, kColImporto), QStringLiteral("100"));
    risposta = [](QDialog &dialogo) {
        if (auto *mb = qobject_cast<QMessageBox *>(&dialogo))
            mb->button(QMessageBox::Yes)->click();
    };
    // Row 2 goes while the grid waits for the typing to stop.
    QTimer::singleShot(0, &scheda, [this] { m.EliminaRigaMovimento(2); });
    v->EliminaRigaMovimento(3);
    EXPECT_EQ(testi, QStringList{TestoDomandaEliminazione()});
    ASSERT_EQ(m.NumeroRighe(), 2);
    EXPECT_EQ(m.Riga(2).data, QStringLiteral("15-05-2005")) << "the row of 15-04-2005 went, not the one after it";
    EXPECT_EQ(m.Riga(2).importo, c(-100));
}

TEST_F(Scheda, CancEControlloDellaRiga)
{
    movimento();
    m.ImpostaNumeroRighe(3);
    m.ScriviData(3, QStringLiteral("15-04-2005"));
    m.ImpostaNumeroRighe(4);

    // Leaving the incomplete row 3 for row 2 by the arrow key is refused; the cursor goes back.
    vai(3, kColImporto);
    pressKey(v, Qt::Key_Up);
    QApplication::processEvents();
    ASSERT_EQ(testi.size(), 1);
    EXPECT_TRUE(testi.front().startsWith(QStringLiteral("Le colonne \"Data\"")));
    EXPECT_EQ(v->currentIndex(), cella(3, kColImporto));
    // So is the arrow key from the open amount cell of row 3.
    vai(3, kColImporto);
    v->edit(cella(3, kColImporto));
    ASSERT_NE(editor(), nullptr);
    pressKey(editor(), Qt::Key_Up);
    QApplication::processEvents();
    ASSERT_EQ(testi.size(), 2);
    EXPECT_EQ(v->currentIndex(), cella(3, kColImporto));
    testi.removeLast();
    // So is a click on row 2.
    vai(3, kColImporto);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(cella(2, kColCausale)).center());
    QApplication::processEvents();
    ASSERT_EQ(testi.size(), 2);
    EXPECT_EQ(v->currentIndex(), cella(3, kColImporto));
    // Tab past the end of the row goes on to the next row: no check there.
    vai(3, kColCanc);
    pressKey(v, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(testi.size(), 2);
    EXPECT_EQ(v->currentIndex(), cella(4, kColData));

    // "Canc" of row 1 does nothing; of row 3, answered Yes, removes it.
    v->EliminaRigaMovimento(1);
    EXPECT_EQ(m.NumeroRighe(), 4);
    risposta = [](QDialog &dialogo) {
        if (auto *mb = qobject_cast<QMessageBox *>(&dialogo))
            mb->button(QMessageBox::Yes)->click();
    };
    v->EliminaRigaMovimento(3);
    EXPECT_EQ(testi.back(), TestoDomandaEliminazione());
    EXPECT_EQ(m.NumeroRighe(), 3);
    EXPECT_EQ(m.Riga(2).data, QStringLiteral("15-03-2005"));

    // Delete on row 1 only beeps.
    const int beep = desktop.beeps;
    vai(1, kColData);
    pressKey(v, Qt::Key_Delete);
    EXPECT_EQ(desktop.beeps, beep + 1);
    EXPECT_EQ(m.Riga(1).data, QStringLiteral("01-01-2000"));
}

// A row filled up to its amount and left by a click on another row, past its locked rate cells:
// the rates come in and the row is not refused.
TEST_F(Scheda, UnClicOltreITassiNonRifiutaLaRiga)
{
    movimento();
    m.ImpostaNumeroRighe(3);
    m.ScriviData(3, QStringLiteral("15-04-2005"));
    m.setData(cella(3, kColTipo), kNuovoCapitale);
    m.setData(cella(3, kColImporto), QStringLiteral("200"));
    m.ImpostaNumeroRighe(4);
    ASSERT_TRUE(m.Riga(3).tassoCred.isEmpty());

    vai(3, kColImporto);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(cella(2, kColCausale)).center());
    QApplication::processEvents();
    EXPECT_TRUE(testi.isEmpty()) << testi.join(u'|').toStdString();
    EXPECT_EQ(v->currentIndex(), cella(2, kColCausale));
    EXPECT_EQ(m.Riga(3).tassoCred, QStringLiteral("2,500"));
    EXPECT_EQ(m.Riga(3).tassoDeb, QStringLiteral("0,000"));
}

// A row moved to another date: the rates the program filled in from its date follow the date, as
// if the row had been typed there; rates typed by hand stay, and the user is told they no longer
// match the new date.
TEST_F(Scheda, UnaRigaSpostataPrendeITassiDellaNuovaData)
{
    // The rate changes of the ledger: 2,5 creditor and 1 debtor from the start, 4 and 6 from
    // 01-06-2005.
    ContestoGriglia k = m.Contesto();
    k.bTassoDebitore = true;
    k.creditore.curTassoConvenzionale = c(2.5);
    k.debitore.curTassoConvenzionale = c(1);
    scheda.ImpostaContesto(k);
    for (const auto &[data, cred, deb] : {std::tuple{"01-01-2000", 2.5f, 1.0f}, std::tuple{"01-06-2005", 4.0f, 6.0f}}) {
        ledger::RigaScalare r;
        r.Data = d(data);
        r.Tasso = cred;
        r.Tasso_Deb = deb;
        r.TassoAuto = true;
        QStringList colonne;
        for (const char *col : ledger::kColonneScal)
            colonne << QString::fromLatin1(col);
        g.dbArchivio.exec(QStringLiteral("INSERT INTO Scal (%1) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)").arg(colonne.join(u',')),
                          ledger::ValoriRiga(r));
    }
    m.ImpostaScal(LeggiScal(g));

    m.ImpostaNumeroRighe(2);
    QApplication::setActiveWindow(&scheda);
    vai(2, kColData);
    v->setFocus();
    QApplication::processEvents();
    auto cella_ = [](const char *testo) {
        for (const char ch : std::string(testo))
            QTest::keyClick(QApplication::focusWidget(), ch);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        QApplication::processEvents();
    };
    // Three payments, a cell per entry: the rates of rows 2 and 4 filled in, row 3's creditor
    // rate typed (the cursor stays on a typed rate); two Enters on the Causale open the next row.
    auto riga = [&](const char *data, const char *importo, const char *tassoCred) {
        for (const char *t : {data, "", "", importo, "", tassoCred})
            cella_(t);
        if (*tassoCred)
            cella_("");
        cella_("");
        cella_("");
        cella_("");
    };
    riga("30062005", "500", "");
    riga("30062005", "200", "7");
    riga("15052005", "500", "");
    ASSERT_EQ(m.NumeroRighe(), 5);
    EXPECT_EQ(m.Riga(2).tassoCred, QStringLiteral("4,000"));
    EXPECT_EQ(m.Riga(2).tassoDeb, QStringLiteral("6,000"));
    EXPECT_EQ(m.Riga(3).tassoCred, QStringLiteral("7,000"));
    EXPECT_EQ(m.Riga(4).tassoCred, QStringLiteral("2,500"));
    EXPECT_EQ(m.Riga(4).tassoDeb, QStringLiteral("1,000"));
    ASSERT_TRUE(testi.isEmpty()) << testi.join(u'|').toStdString();

    // Row 2 moved to 15-05-2005: the same row as row 4, typed there.
    vai(2, kColData);
    cella_("15052005");
    EXPECT_TRUE(testi.isEmpty()) << testi.join(u'|').toStdString();
    EXPECT_EQ(m.Riga(2).data, QStringLiteral("15-05-2005"));
    EXPECT_EQ(m.Riga(2).tassoCred, QStringLiteral("2,500"));
    EXPECT_EQ(m.Riga(2).tassoDeb, QStringLiteral("1,000"));
    // Row 3 moved too: its typed rate stays, and the user is told; its debtor rate follows.
    vai(3, kColData);
    cella_("15052005");
    EXPECT_EQ(testi, QStringList{QStringLiteral("Il tasso creditore della riga 3 (7,000%) è stato indicato a mano e "
                                                "non corrisponde a quello in vigore alla nuova data del 15-05-2005 "
                                                "(2,500%)")});
    EXPECT_EQ(m.Riga(3).tassoCred, QStringLiteral("7,000"));
    EXPECT_EQ(m.Riga(3).tassoDeb, QStringLiteral("1,000"));

    // What the calculation reads: the moved row is the row typed fresh at that date.
    const ledger::Scal movimenti = m.RigheScal();
    ASSERT_EQ(movimenti.size(), 3u);
    EXPECT_EQ(movimenti[0], movimenti[2]);
    EXPECT_FLOAT_EQ(*movimenti[0].Tasso, 2.5f);
    EXPECT_FLOAT_EQ(*movimenti[0].Tasso_Deb, 1.0f);
    EXPECT_FLOAT_EQ(*movimenti[1].Tasso, 7.0f);
}

TEST_F(Scheda, InserimentoFacilitato)
{
    movimento();
    EXPECT_FALSE(scheda.frmPeriodicita()->isEnabled());
    scheda.optTipoInserimento(1)->click();
    EXPECT_TRUE(scheda.frmPeriodicita()->isEnabled());
    scheda.optIncremento(2)->click();
    EXPECT_EQ(scheda.mesiIncremento(), 3);
    vai(2, kColImporto);
    pressKey(v, Qt::Key_Down);
    ASSERT_EQ(m.NumeroRighe(), 3);
    EXPECT_EQ(m.Riga(3).data, QStringLiteral("15-06-2005"));
    EXPECT_EQ(m.Riga(3).importo, c(-300));
    EXPECT_EQ(v->currentIndex(), cella(3, kColData));
}

// The assisted entry past the final date asks first, after draining the keys typed ahead; work
// left pending that reorders the rows meanwhile does not change the row the new one copies.
TEST_F(Scheda, LaRigaFacilitataCopiaLaRigaSceltaAncheSeLeRigheSiSpostano)
{
    m.ImpostaNumeroRighe(3);
    m.ScriviData(2, QStringLiteral("15-12-2010"));
    m.setData(cella(2, kColTipo), kPagamento);
    m.setData(cella(2, kColImporto), QStringLiteral("300"));
    m.ScriviData(3, QStringLiteral("15-11-2010"));
    m.setData(cella(3, kColTipo), kPagamento);
    m.setData(cella(3, kColImporto), QStringLiteral("100"));
    scheda.optTipoInserimento(1)->click();
    scheda.optIncremento(2)->click();
    ASSERT_EQ(scheda.mesiIncremento(), 3);
    risposta = [](QDialog &dialogo) {
        if (auto *mb = qobject_cast<QMessageBox *>(&dialogo)) {
            if (mb->button(QMessageBox::Yes))
                mb->button(QMessageBox::Yes)->click();
        } else if (auto *cdf = qobject_cast<CorrezioneDataFinale *>(&dialogo)) {
            cdf->txtDataFinale()->setText(QStringLiteral("31-03-2011"));
            cdf->cmdMenu()->click();
        }
    };
    vai(3, kColImporto);
    // The rows are put in date order while the grid waits for the typing to stop.
    QTimer::singleShot(0, &scheda, [this] { m.OrdinaPerData(); });
    pressKey(v, Qt::Key_Down);
    ASSERT_EQ(testi.size(), 1);
    EXPECT_TRUE(testi.front().startsWith(QStringLiteral("E' stata indicata come data del movimento")));
    ASSERT_EQ(m.NumeroRighe(), 4);
    EXPECT_EQ(m.Riga(2).data, QStringLiteral("15-11-2010"));
    EXPECT_EQ(m.Riga(4).data, QStringLiteral("15-02-2011")) << "three months after the row the user was on";
    EXPECT_EQ(m.Riga(4).importo, c(-100));
}

TEST_F(Scheda, UnTassoDigitatoVaNelLedger)
{
    movimento();
    vai(2, kColTassoCred);
    v->edit(cella(2, kColTassoCred));
    editor()->setText(QStringLiteral("4.25"));
    invio();
    EXPECT_EQ(m.Riga(2).tassoCred, QStringLiteral("4,250"));
    EXPECT_EQ(v->currentIndex(), cella(2, kColTassoCred)) << "the cursor stays on the rate";
    const ledger::Scal scal = LeggiScal(g);
    ASSERT_EQ(scal.size(), 1u);
    EXPECT_FLOAT_EQ(*scal.front().Tasso, 4.25f);
    EXPECT_EQ(m.Scal().size(), 1u);
}

} // namespace

// A click on another row, refused because the row left is incomplete, and keys typed at once
// after it: they never reach the clicked row.
TEST_F(Scheda, ITastiDopoUnClicRifiutatoNonVannoNellAltraRiga)
{
    movimento();
    m.setData(cella(2, kColCausale), QStringLiteral("saldo"));
    m.ImpostaNumeroRighe(3);
    m.ScriviData(3, QStringLiteral("15-04-2005"));
    m.ImpostaNumeroRighe(4);
    QApplication::setActiveWindow(&scheda);
    v->setFocus();
    vai(3, kColImporto);
    QApplication::processEvents();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(cella(2, kColCausale)).center());
    for (const char ch : {'x', 'y', 'z'})
        QTest::keyClick(QApplication::focusWidget(), ch);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(m.Riga(2).causale, QStringLiteral("saldo"));
    EXPECT_EQ(m.Riga(2).importo, c(-300));
    ASSERT_FALSE(testi.isEmpty());
    EXPECT_TRUE(testi.front().startsWith(QStringLiteral("Le colonne \"Data\"")));
}
