// The legal-data tab with the panels' own pages, offscreen: the keys, the boxes, the rate list and
// the category grid as a user drives them.

#include "case_entry/ArchivioPratiche.h"
#include "foundation_ui/FakeDesktop.h"

#include "case_entry/CaricaPratica.h"
#include "case_entry/GestoriRisposte.h"
#include "case_entry/PannelliDatiGiuridici.h"
#include "case_entry/TipoTasso.h"
#include "case_entry/ui/CampiPannelli.h"
#include "case_entry/ui/PagineDatiGiuridici.h"
#include "foundation/ui/Cal.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace case_entry;

namespace {

struct Richieste : RichiestePratica
{
    QStringList testi;
    void Attenzione(const QString &t) override { testi << t; }
    void Informazione(const QString &t, const QString &) override { testi << t; }
    int Scelta(const QString &, const QString &, int, const QStringList &) override { return 0; }
    void Errore(const QString &t) override { testi << t; }
    void Manuale(int) override {}
    void EditorScaglioni(const QString &, Lato) override {}
    int ContaScaglioni(const QString &, Lato) override { return 1; }
    std::optional<ledger::OpzioniEuribor> OpzioniEuribor(Lato, const ledger::OpzioniEuribor &) override { return {}; }
    // The questions asked, answered in turn from `risposte` ("No" once they run out).
    QStringList domande;
    QList<bool> risposte;
    bool Domanda(const QString &t) override
    {
        domande << t;
        return !risposte.isEmpty() && risposte.takeFirst();
    }
};

void digita(QWidget *w, const QString &testo)
{
    for (const QChar c : testo)
        pressKey(w, c == u',' ? Qt::Key_Comma : c == u'.' ? Qt::Key_Period : Qt::Key_0 + (c.unicode() - '0'),
                 Qt::NoModifier, QString(c));
}

// A new case on the tab with the real panels and pages.
struct SchedaPannelli : ::testing::Test
{
    FakeDesktop desktop;
    desktop::ScopedDesktop ambito{desktop};
    ledger::PraticaAperta caso;
    casetest::TassiFissi tassi;
    Richieste richieste;
    std::unique_ptr<ControlloreDatiGiuridici> w;
    std::unique_ptr<SchedaDatiGiuridici> s;

    void SetUp() override
    {
        ledger::AzzeraVariabiliPratica(caso, false, false);
        caso.PraticaCorrente.Chiave = QStringLiteral("000001220090001");
        w = std::make_unique<ControlloreDatiGiuridici>(caso, casetest::ambiente(), tassi, richieste,
                                                        PannelliDatiGiuridici());
        w->membri().strStato = QStringLiteral("Nuovo");
        w->PreparaRiepilogoPannelli();
        CaricaPratica(*w, db::Database{}, NomeTabella(QStringLiteral("Scal")));
        w->ingressi().righeCategorie = {{1, QStringLiteral("Aperture di credito in conto corrente")},
                                        {2, QStringLiteral("Mutui")}};
        s = std::make_unique<SchedaDatiGiuridici>(*w, FabbricaPagineDatiGiuridici(*w));
        s->resize(1100, 700);
        s->show();
        QApplication::setActiveWindow(s.get());
        s->Avvia();
        s->Attiva();
    }

    int pannello() const { return s->pannelli()->currentIndex(); }
    template <typename T> T *controllo(const char *nome) const
    {
        T *c = s->pagina(pannello())->findChild<T *>(QString::fromLatin1(nome));
        EXPECT_TRUE(c) << nome;
        return c;
    }
    // The gross amount left as proposed and the start date typed, 15-03-2006, by the keyboard.
    void lordoEInizio()
    {
        invio(controllo<CasellaImporto>("txtPrecetto"));
        auto *inizio = controllo<CasellaData>("txtDataInizio");
        inizio->selectAll();
        digita(inizio, QStringLiteral("150306"));
        invio(inizio);
    }
    // The first panels answered by the keyboard: capital, gross amount, dates.
    void primiPannelli()
    {
        auto *capitale = controllo<CasellaImporto>("txtCapitale");
        digita(capitale, QStringLiteral("25000,50"));
        invio(capitale);
        lordoEInizio();
        auto *fine = controllo<CasellaData>("txtDataFine");
        fine->selectAll();
        digita(fine, QStringLiteral("30062009"));
        invio(fine);
    }
    // Enter, and the queued "&Avanti" it asks for.
    static void invio(QWidget *w)
    {
        pressKey(w, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    void avantiFino(int i)
    {
        for (int k = 0; k < 40 && pannello() < i; ++k)
            s->Avanti();
        ASSERT_EQ(pannello(), i);
    }
};

// Enter presses "&Avanti" once the key event has ended, not inside it; dates and amounts typed
// the Italian way are recorded.
TEST_F(SchedaPannelli, InvioAvanzaDopoIlTasto)
{
    auto *capitale = controllo<CasellaImporto>("txtCapitale");
    digita(capitale, QStringLiteral("1.500"));
    pressKey(capitale, Qt::Key_Return);
    EXPECT_EQ(pannello(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(pannello(), 1);
    EXPECT_DOUBLE_EQ(w->ingressi().txtCapitale, 1500);

    lordoEInizio();
    EXPECT_EQ(pannello(), 3);
    EXPECT_EQ(w->ingressi().txtDataInizio, QDate(2006, 3, 15));
    EXPECT_EQ(s->lblValore(2)->text(), QStringLiteral("15-03-2006"));
    EXPECT_EQ(s->lblValore(1)->text(), QStringLiteral("€. 1.500,00")); // the gross amount left empty

    // The first-day options move on with Enter like every other option panel.
    invio(controllo<CasellaData>("txtDataFine"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(pannello(), 5);
    EXPECT_TRUE(controllo<QRadioButton>("optProduttivo0")->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(pannello(), 6);
    EXPECT_EQ(s->lblValore(5)->text(), QStringLiteral("Produttivo di interessi"));
}

// An option chosen with the mouse, then Enter where the focus is: the wizard moves on, on the
// currency of the capital, on the credit type and on the rate-change day alike.
TEST_F(SchedaPannelli, InvioDopoUnClicSuUnaOpzione)
{
    const auto clicEInvio = [&](const char *nome) {
        auto *o = controllo<QRadioButton>(nome);
        QTest::mouseClick(o, Qt::LeftButton, Qt::NoModifier, QPoint(6, o->height() / 2));
        QCoreApplication::processEvents();
        EXPECT_TRUE(o->isChecked()) << nome;
        QWidget *f = QApplication::focusWidget();
        ASSERT_TRUE(f) << nome;
        QTest::keyClick(f, Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    digita(controllo<CasellaImporto>("txtCapitale"), QStringLiteral("1000"));
    clicEInvio("optValuta1");
    ASSERT_EQ(pannello(), 1);
    // Enter on the currency option itself, reached by the keyboard.
    s->Indietro();
    ASSERT_EQ(pannello(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), controllo<QRadioButton>("optValuta1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(pannello(), 1);
    EXPECT_EQ(w->ingressi().optValuta.scelta, 1);
    EXPECT_DOUBLE_EQ(w->ingressi().txtCapitale, 1000);
    lordoEInizio();
    invio(controllo<CasellaData>("txtDataFine"));
    ASSERT_EQ(pannello(), 4);
    clicEInvio("optCredito1");
    ASSERT_EQ(pannello(), 5);
    EXPECT_EQ(s->lblValore(4)->text(), QStringLiteral("Credito di valore"));
    clicEInvio("optProduttivo1");
    ASSERT_EQ(pannello(), 7);
    EXPECT_EQ(s->lblValore(5)->text(), QStringLiteral("NON produttivo di interessi"));
    clicEInvio("optRivSuCapitale1");
    ASSERT_EQ(pannello(), 8);
    avantiFino(15);
    clicEInvio("optTipoTasso1");
    ASSERT_EQ(pannello(), 16);
    avantiFino(18);
    clicEInvio("optDecorrenzaInteressi1");
    EXPECT_GT(pannello(), 18);
    EXPECT_EQ(s->lblValore(18)->text(), QStringLiteral("Stesso giorno del cambio del tasso"));
}

// The whole wizard walked by the keyboard alone, every key going where the focus is: Enter moves
// on from every panel, Alt+A too, and an Enter typed right after Alt+A belongs to the panel that
// Alt+A opens. On the closing panel the end of the legal data has the focus and Enter presses it.
TEST_F(SchedaPannelli, TuttaLaProceduraDaTastiera)
{
    int fine = 0;
    QObject::connect(s.get(), &SchedaDatiGiuridici::fineRichiesta, [&fine] { ++fine; });
    const auto tasti = [](const QString &sequenza) {
        for (const QString &t : sequenza.split(u' ', Qt::SkipEmptyParts)) {
            QWidget *f = QApplication::focusWidget();
            ASSERT_TRUE(f) << t.toStdString();
            if (t == QLatin1String("Invio"))
                QTest::keyClick(f, Qt::Key_Return);
            else if (t == QLatin1String("Giu"))
                QTest::keyClick(f, Qt::Key_Down);
            else if (t == QLatin1String("Su"))
                QTest::keyClick(f, Qt::Key_Up);
            else if (t == QLatin1String("Alt+A"))
                QTest::keyClick(f, Qt::Key_A, Qt::AltModifier);
            else
                QTest::keyClicks(f, t);
        }
        // The queued "&Avanti" runs; the next keys come straight after it, typed ahead. After
        // Alt+A, longer than the pressed look of a button, so that a delayed click would have come.
        if (sequenza.contains(QLatin1String("Alt+")))
            QTest::qWait(150);
        else
            QCoreApplication::processEvents();
    };
    struct Passo
    {
        const char *tasti;
        int pannello;
    };
    const Passo passi[] = {
        {"25000 Invio", 1},
        {"Invio", 2},
        {"150306 Invio", 3},
        {"30062009 Invio", 4},
        {"Alt+A Invio", 6},     // a credit in money by Alt+A, Enter at once on the first day
        {"Invio", 8},           // interest only (7 does not apply)
        {"Invio", 15},
        {"Giu Invio", 16},      // other rates
        {"Invio", 17},          // variable
        {"Giu Invio", 18},      // a rate of the list
        {"Invio", 19},          // the rate-change day
        {"Alt+A Invio", 29},    // standard (20 and 21 do not apply), then at once no debtor rate
        {"Invio", 31},
        {"Invio", 32},
        {"Su Invio", 33},       // check the usury threshold
        {"Invio", 34},
        {"Giu Giu Invio", kPannelloFinale}, // the second category
    };
    for (const Passo &p : passi) {
        SCOPED_TRACE(p.tasti);
        tasti(QString::fromLatin1(p.tasti));
        ASSERT_EQ(pannello(), p.pannello);
        if (p.pannello < kPannelloFinale)
            EXPECT_TRUE(s->pagina(p.pannello)->isAncestorOf(QApplication::focusWidget()));
    }
    EXPECT_EQ(QApplication::focusWidget(), s->cmdMenu(2));
    // What was typed ahead is what was recorded.
    EXPECT_EQ(s->lblValore(0)->text(), QStringLiteral("€. 25.000,00"));
    EXPECT_EQ(s->lblValore(2)->text(), QStringLiteral("15-03-2006"));
    EXPECT_EQ(s->lblValore(3)->text(), QStringLiteral("30-06-2009"));
    EXPECT_EQ(s->lblValore(4)->text(), QStringLiteral("Credito di valuta"));
    EXPECT_EQ(s->lblValore(34)->text(), QStringLiteral("Mutui"));
    EXPECT_EQ(fine, 0);
    tasti(QStringLiteral("Invio"));
    EXPECT_EQ(fine, 1);
}

// A text that is no amount or no date: said, nothing recorded, the wizard stays.
TEST_F(SchedaPannelli, ImportiEDateNonValidi)
{
    auto *capitale = controllo<CasellaImporto>("txtCapitale");
    capitale->setText(QStringLiteral(","));
    s->Avanti();
    EXPECT_EQ(pannello(), 0);
    EXPECT_EQ(richieste.testi, QStringList{kMsgImportoNonValido});
    EXPECT_EQ(capitale->text(), QStringLiteral(",")); // kept for correction
    EXPECT_DOUBLE_EQ(w->ingressi().txtCapitale, 0);
    capitale->setText(QStringLiteral("0"));
    s->Avanti();
    EXPECT_EQ(richieste.testi.last(), kMsgImportoZero);
    capitale->setText(QStringLiteral("100"));
    s->Avanti();
    s->Avanti();
    ASSERT_EQ(pannello(), 2);
    auto *inizio = controllo<CasellaData>("txtDataInizio");
    inizio->setText(QStringLiteral("31-02-2005"));
    s->Avanti();
    EXPECT_EQ(pannello(), 2);
    EXPECT_EQ(richieste.testi.last(), kMsgDataNonValida);
    // A sign cannot be typed into an amount.
    s->Indietro();
    s->Indietro();
    capitale = controllo<CasellaImporto>("txtCapitale");
    capitale->clear();
    digita(capitale, QStringLiteral("-5"));
    EXPECT_EQ(capitale->text(), QStringLiteral("5"));
}

// A fixed rate typed and "&Avanti" pressed at once, the focus still in the box: recorded, and the
// list's free rate shows it too.
TEST_F(SchedaPannelli, TassoFissoDigitatoEAvantiSubito)
{
    primiPannelli();
    avantiFino(15);
    controllo<QRadioButton>("optTipoTasso1")->click();
    EXPECT_EQ(w->ingressi().creditore.lblTassoAnnuale, QStringLiteral("Tasso annuale di interesse al 15-03-2006: --"));
    s->Avanti();
    ASSERT_EQ(pannello(), 16);
    // The box, its caption and its percent sign come with the fixed rate only.
    auto *percento = controllo<QLabel>("lblPercentoTasso1");
    EXPECT_FALSE(percento->isVisibleTo(s.get()));
    controllo<QRadioButton>("optTassoVF1")->click();
    auto *tasso = controllo<CasellaTasso>("txtTasso1");
    EXPECT_TRUE(tasso->isVisibleTo(s.get()));
    EXPECT_TRUE(percento->isVisibleTo(s.get()));
    EXPECT_EQ(controllo<QLabel>("lblTasso1")->text(), QStringLiteral("Tasso annuale di interesse dal 15-03-2006"));
    tasso->selectAll();
    digita(tasso, QStringLiteral("6.5")); // the point is the decimal comma
    EXPECT_EQ(tasso->text(), QStringLiteral("6,5"));
    s->Avanti();
    EXPECT_EQ(s->lblValore(16)->text(), QStringLiteral("Fisso (6,500)"));
    EXPECT_EQ(caso.PraticaCorrente.TassoConvenzionale, num::Currency::fromDouble(6.5));
    EXPECT_EQ(w->membri().creditore.curTassoConvenzionale, num::Currency::fromDouble(6.5));
    EXPECT_EQ(w->ingressi().creditore.txtTassoConvenzionale, num::Currency::fromDouble(6.5));
}

// The rate list: a disabled entry cannot be chosen, by the mouse or the program; the free rate
// shows its box.
TEST_F(SchedaPannelli, VociDisabilitateDellaLista)
{
    primiPannelli();
    avantiFino(15);
    controllo<QRadioButton>("optTipoTasso1")->click();
    s->Avanti();
    s->Avanti();
    ASSERT_EQ(pannello(), 17);
    auto *lista = controllo<QListWidget>("lstTasso");
    EXPECT_EQ(lista->currentRow(), 2);
    EXPECT_FALSE(lista->item(kVoceMora7)->flags() & Qt::ItemIsEnabled);
    lista->setCurrentRow(kVoceMora7);
    EXPECT_EQ(w->ingressi().creditore.lstTasso, 2);
    EXPECT_EQ(lista->currentRow(), 2);
    EXPECT_FALSE(w->membri().creditore.bTas_Mora);

    lista->setCurrentRow(kVocePrimeRate);
    EXPECT_TRUE(w->membri().creditore.bTas_Prim);
    // After 2004 the prime rate is no longer surveyed: the line says there is none.
    EXPECT_EQ(controllo<QLabel>("lbl")->text(),
              QStringLiteral("Tasso prime-rate interbancario al 15-03-2006: nessun tasso disponibile (non più rilevato "
                             "dall'A.B.I. dal 01-01-2005); gli interessi sono calcolati allo 0%"));
    lista->setCurrentRow(kVoceLibero);
    auto *libero = controllo<CasellaTasso>("txtTassoConvenzionale");
    EXPECT_TRUE(libero->isVisibleTo(s.get()));
    EXPECT_TRUE(controllo<QLabel>("lbl")->text().isEmpty());
    // The free rate starts from the conventional rate as it stands: the prime rate just shown.
    EXPECT_EQ(w->ingressi().creditore.txtTassoConvenzionale, num::Currency::fromWhole(3));
    EXPECT_EQ(libero->valore(), std::optional<double>(3));
    libero->setText(QStringLiteral("0"));
    s->Avanti();
    EXPECT_EQ(pannello(), 17);
    EXPECT_EQ(richieste.testi.last(), kMsgTassoLibero);
    libero->setText(QStringLiteral("7,25"));
    pressKey(lista, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(pannello(), 18);
    EXPECT_EQ(s->lblValore(17)->text(), QStringLiteral("Convenzionale libero (7,250)"));
}

// The late-payment option on a case of 2023: the list offers the 2002 forms and those for
// transactions from 01-01-2013, proposes the latter, and its line says the points the entry adds.
TEST_F(SchedaPannelli, MoraDalDuemilaTredici)
{
    auto *capitale = controllo<CasellaImporto>("txtCapitale");
    digita(capitale, QStringLiteral("10000"));
    invio(capitale);
    invio(controllo<CasellaImporto>("txtPrecetto"));
    auto *inizio = controllo<CasellaData>("txtDataInizio");
    inizio->selectAll();
    digita(inizio, QStringLiteral("010123"));
    invio(inizio);
    auto *fine = controllo<CasellaData>("txtDataFine");
    fine->selectAll();
    digita(fine, QStringLiteral("311223"));
    invio(fine);
    avantiFino(15);
    tassi.tasso = 2.5f;
    controllo<QRadioButton>("optTipoTasso2")->click();
    s->Avanti();
    ASSERT_EQ(pannello(), 17);
    auto *lista = controllo<QListWidget>("lstTasso");
    ASSERT_EQ(lista->count(), kVociTasso);
    for (int v = 0; v < kVociTasso; ++v)
        EXPECT_EQ(bool(lista->item(v)->flags() & Qt::ItemIsEnabled), VoceMora(v)) << v;
    EXPECT_EQ(lista->currentRow(), kVoceMora8);
    EXPECT_EQ(lista->item(kVoceMora8)->text(),
              QStringLiteral("Tasso di mora D.Lgs. n. 231/02, transazioni dal 01-01-2013 [BCE aumentato di 8 punti]"));
    EXPECT_EQ(controllo<QLabel>("lbl")->text(),
              QStringLiteral("Tasso di riferimento BCE (D.Lgs. 231/02) al 01-01-2023: 2,5% + 8 punti = 10,5%"));
    // Down reaches the food form; Home the 2002 form.
    pressKey(lista, Qt::Key_Down);
    EXPECT_EQ(w->ingressi().creditore.lstTasso, kVoceMora10);
    EXPECT_EQ(controllo<QLabel>("lbl")->text(),
              QStringLiteral("Tasso di riferimento BCE (D.Lgs. 231/02) al 01-01-2023: 2,5% + 10 punti = 12,5%"));
    pressKey(lista, Qt::Key_Home);
    EXPECT_EQ(w->ingressi().creditore.lstTasso, kVoceMora7);
    EXPECT_EQ(controllo<QLabel>("lbl")->text(),
              QStringLiteral("Tasso di riferimento BCE (D.Lgs. 231/02) al 01-01-2023: 2,5% + 7 punti = 9,5%"));
    lista->setCurrentRow(kVoceMora8);
    pressKey(lista, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(pannello(), 18);
    EXPECT_EQ(s->lblValore(17)->text(), QStringLiteral("Mora dal 2013 (aumentato di 8 punti) (BCE 2,500 + 8 = 10,500)"));
    EXPECT_EQ(caso.PraticaCorrente.TassoDaUtilizzare, kVoceMora8);
}

// The category grid: a click chooses the row; after the closing panel another click opens the
// panel again; a double click advances.
TEST_F(SchedaPannelli, GrigliaDelleCategorie)
{
    w->ingressi().creditore.optTipoTasso.scelta = 1;
    primiPannelli();
    avantiFino(15);
    controllo<QRadioButton>("optTipoTasso1")->click();
    s->Avanti();
    controllo<QRadioButton>("optTassoVF1")->click();
    controllo<CasellaTasso>("txtTasso1")->setText(QStringLiteral("12"));
    avantiFino(32);
    controllo<QRadioButton>("optTassoUsura0")->click();
    avantiFino(34);
    s->Avanti();
    EXPECT_EQ(richieste.testi.last(), kMsgCategoria);
    auto *griglia = controllo<QTableView>("grdCategorie");
    EXPECT_TRUE(griglia->isColumnHidden(0));
    // Typing picks nothing: no search by the first letters of a category ("Mutui" is row 1).
    griglia->selectionModel()->setCurrentIndex(griglia->model()->index(0, 1), QItemSelectionModel::NoUpdate);
    ASSERT_TRUE(w->ingressi().grdCategorie);
    const int prima = w->ingressi().grdCategorie->IDCategoria;
    for (const char *t : {"M", "u"})
        pressKey(griglia, 0, Qt::NoModifier, QString::fromLatin1(t));
    EXPECT_EQ(w->ingressi().grdCategorie->IDCategoria, prima);
    EXPECT_EQ(griglia->currentIndex().row(), 0);
    griglia->setCurrentIndex(griglia->model()->index(1, 1));
    EXPECT_EQ(w->ingressi().grdCategorie->IDCategoria, 2);
    s->Avanti();
    ASSERT_EQ(pannello(), kPannelloFinale);
    EXPECT_EQ(s->lblValore(34)->text(), QStringLiteral("Mutui"));
    s->ClicRiga(34);
    griglia->setCurrentIndex(griglia->model()->index(0, 1));
    EXPECT_FALSE(s->cmdMenu(2)->isEnabled());
    EXPECT_TRUE(s->cmdMenu(1)->isEnabled());
    Q_EMIT griglia->doubleClicked(griglia->model()->index(0, 1));
    QCoreApplication::processEvents();
    EXPECT_EQ(pannello(), kPannelloFinale);
    EXPECT_EQ(caso.PraticaCorrente.CategoriaOperazione, 1);
}

// The currency of the amounts: the symbol and the decimals follow the option.
TEST_F(SchedaPannelli, ValutaDegliImporti)
{
    auto *capitale = controllo<CasellaImporto>("txtCapitale");
    capitale->setText(QStringLiteral("1936270"));
    controllo<QRadioButton>("optValuta0")->click();
    EXPECT_EQ(w->membri().intValuta, 0);
    EXPECT_EQ(capitale->text(), QStringLiteral("1.936.270"));
    digita(capitale, QStringLiteral(","));
    EXPECT_EQ(capitale->text(), QStringLiteral("1.936.270")); // no decimals in Lire
    s->Avanti();
    EXPECT_EQ(s->lblValore(0)->text(), QStringLiteral("L. 1.936.270"));
    EXPECT_DOUBLE_EQ(caso.PraticaCorrente.CapitaleE, 1000);
}

} // namespace

namespace {

// The date keys of the date boxes; the rate boxes take no sign.
TEST(CaselleDeiPannelli, TastiDataETassi)
{
    CasellaData d;
    d.setText(QStringLiteral("15-03-2006"));
    pressKey(&d, Qt::Key_Plus, Qt::KeypadModifier, QStringLiteral("+"));
    EXPECT_EQ(d.text(), QStringLiteral("16-03-2006"));
    pressKey(&d, Qt::Key_Minus, Qt::KeypadModifier | Qt::ControlModifier, QStringLiteral("-"));
    EXPECT_EQ(d.text(), QStringLiteral("16-02-2006"));
    pressKey(&d, Qt::Key_End, Qt::AltModifier);
    EXPECT_EQ(d.text(), QStringLiteral("28-02-2006"));
    EXPECT_EQ(d.data(), QDate(2006, 2, 28));
    d.setText(QString());
    EXPECT_TRUE(d.vuota());
    EXPECT_EQ(d.displayText(), QStringLiteral("  -  -    "));
    d.MostraData(QDate(2009, 6, 30));
    EXPECT_EQ(d.text(), QStringLiteral("30-06-2009"));

    // Ctrl+D writes today; Ctrl+F2 opens the calendar, and the date chosen there counts as the
    // box left, as from the calendar button.
    int lasciate = 0;
    QObject::connect(&d, &CasellaPannello::lasciata, [&lasciate] { ++lasciate; });
    d.setText(QString());
    pressKey(&d, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(d.data(), QDate::currentDate());
    FakeDesktop desktop;
    desktop::ScopedDesktop ambito{desktop};
    QStringList finestre;
    desktop.answer = [&finestre](QDialog &c) {
        finestre << c.objectName();
        if (auto *cal = dynamic_cast<Cal *>(&c))
            cal->txt->setText(QStringLiteral("10-10-2010"));
    };
    pressKey(&d, Qt::Key_F2, Qt::ControlModifier);
    EXPECT_EQ(finestre, QStringList{QStringLiteral("Cal")});
    EXPECT_EQ(d.data(), QDate(2010, 10, 10));
    EXPECT_EQ(lasciate, 1);

    CasellaTasso t;
    digita(&t, QStringLiteral("2.75"));
    EXPECT_EQ(t.text(), QStringLiteral("2,75"));
    EXPECT_EQ(t.valore(), 2.75);
    t.clear();
    pressKey(&t, Qt::Key_Minus, Qt::NoModifier, QStringLiteral("-"));
    EXPECT_TRUE(t.text().isEmpty());
    t.MostraValore(1.5);
    EXPECT_EQ(t.text(), QStringLiteral("1,50"));

    CasellaImporto i;
    i.MostraValore(1234.5);
    EXPECT_EQ(i.text(), QStringLiteral("1.234,50"));
    i.ImpostaDecimali(0);
    EXPECT_EQ(i.text(), QStringLiteral("1.235"));
}

} // namespace

namespace {

// A click anywhere in an empty date box of the panels, then the digits at once: the date is typed
// from the box's start, whether the click gave it the focus or it had it already.
TEST(CasellaDataVuota, UnClicLaScriveDallInizio)
{
    QWidget finestra;
    auto *casella = new CasellaData(&finestra);
    casella->move(10, 10);
    finestra.resize(300, 80);
    finestra.show();
    QApplication::setActiveWindow(&finestra);
    QApplication::processEvents();
    for (int volta = 0; volta < 2; ++volta) {
        casella->setText(QString());
        const QRect r = casella->rect();
        QTest::mouseClick(casella, Qt::LeftButton, {}, QPoint(r.right() - 4, r.center().y()));
        for (const char ch : std::string("15062005"))
            QTest::keyClick(QApplication::focusWidget(), ch);
        EXPECT_EQ(casella->text(), QStringLiteral("15-06-2005")) << volta;
        QApplication::processEvents();
    }
}

} // namespace

namespace {

// Every number box of the wizard with a text too long, one too large and one well formed, typed
// with no pause: what the box holds and the record receives after Tab and after "&Avanti".
struct CasoNumero
{
    const char *casella;
    const char *digitato;
    const char *motivo;   // the reason told; empty: taken
    double registrato;    // what the record holds after Tab and after "&Avanti"; -1: as before
    bool avanza;          // "&Avanti" moves on
    const char *mostrato = nullptr; // what the box shows as typed, when not the keys (a rate's point)
};

void PrintTo(const CasoNumero &k, std::ostream *os) { *os << k.casella << " \"" << k.digitato << '"'; }

const CasoNumero kCasiNumero[] = {
    // The fixed rate of question 17: a date typed into the wrong box is never cut to 300620.
    {"txtTasso1", "30062003", "Il tasso indicato supera il massimo consentito (999,9999%)", -1, false},
    {"txtTasso1", "1000", "Il tasso indicato supera il massimo consentito (999,9999%)", -1, false},
    {"txtTasso1", "1,23456", "Il tasso indicato ha più decimali di quelli consentiti (4)", -1, false},
    {"txtTasso1", "6,5", "", 6.5, true},
    // The free rate of the rate list.
    {"txtTassoConvenzionale", "30062003", "Il tasso indicato supera il massimo consentito (999,9999%)", -1, false},
    {"txtTassoConvenzionale", "7.25", "", 7.25, true, "7,25"},
    // The capital: twenty digits.
    {"txtCapitale", "12345678901234567890", "L'importo indicato supera il massimo consentito (999.999.999.999,99)", -1,
     false},
    {"txtCapitale", "1000000000000", "L'importo indicato supera il massimo consentito (999.999.999.999,99)", -1, false},
    {"txtCapitale", "25000,505", "L'importo indicato ha più decimali di quelli consentiti (2)", -1, false},
    {"txtCapitale", "999999999999,99", "", 999999999999.99, true},
};

class NumeriDelWizard : public SchedaPannelli, public ::testing::WithParamInterface<CasoNumero>
{
protected:
    // The box's panel reached as a user does; the box has the focus, empty.
    CasellaPannello *raggiungi(const QString &nome)
    {
        if (nome != QLatin1String("txtCapitale")) {
            primiPannelli();
            avantiFino(15);
            controllo<QRadioButton>("optTipoTasso1")->click();
            s->Avanti();
            if (nome == QLatin1String("txtTasso1")) {
                controllo<QRadioButton>("optTassoVF1")->click();
            } else {
                s->Avanti();
                controllo<QListWidget>("lstTasso")->setCurrentRow(kVocePrimeRate);
                controllo<QListWidget>("lstTasso")->setCurrentRow(kVoceLibero);
            }
        }
        auto *c = controllo<CasellaPannello>(nome.toLatin1().constData());
        c->setFocus(Qt::TabFocusReason);
        c->selectAll();
        QCoreApplication::processEvents();
        return c;
    }
    double registrato(const QString &nome) const
    {
        const IngressiPannelli &in = w->ingressi();
        if (nome == QLatin1String("txtCapitale"))
            return in.txtCapitale;
        return (nome == QLatin1String("txtTasso1") ? in.creditore.txtTasso1 : in.creditore.txtTassoConvenzionale)
            .toDouble();
    }
};

TEST_P(NumeriDelWizard, LaCasellaTieneCioCheNonEntraEDiceIlPerche)
{
    const CasoNumero &k = GetParam();
    const QString nome = QString::fromLatin1(k.casella);
    CasellaPannello *c = raggiungi(nome);
    const int panel = pannello();
    const double prima = registrato(nome);
    const double atteso = k.registrato < 0 ? prima : k.registrato;
    const QString mostrato = QString::fromLatin1(k.mostrato ? k.mostrato : k.digitato);
    richieste.testi.clear();
    QTest::keyClicks(c, QString::fromLatin1(k.digitato));
    EXPECT_EQ(c->text(), mostrato) << "never cut while typing";
    QTest::keyClick(c, Qt::Key_Tab);
    QCoreApplication::processEvents();
    const QString motivo = QString::fromUtf8(k.motivo);
    EXPECT_EQ(richieste.testi, motivo.isEmpty() ? QStringList() : QStringList{motivo});
    EXPECT_DOUBLE_EQ(registrato(nome), atteso);
    if (!motivo.isEmpty()) {
        EXPECT_EQ(c->text(), mostrato) << "kept for correction";
        EXPECT_EQ(QApplication::focusWidget(), c);
    }
    richieste.testi.clear();
    s->Avanti();
    QCoreApplication::processEvents();
    EXPECT_EQ(pannello() != panel, k.avanza);
    EXPECT_DOUBLE_EQ(registrato(nome), atteso);
    if (!motivo.isEmpty()) {
        EXPECT_EQ(richieste.testi, QStringList{motivo});
        EXPECT_EQ(c->text(), mostrato);
    }
    EXPECT_TRUE(richieste.domande.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Caselle, NumeriDelWizard, ::testing::ValuesIn(kCasiNumero));

// A rate refused stays on its page: a click on a row of the summary or "&Indietro" tells the
// reason again instead of leaving it behind, so the end of the legal data cannot take the old rate.
TEST_F(SchedaPannelli, UnTassoRifiutatoNonSiLasciaIndietro)
{
    primiPannelli();
    avantiFino(15);
    controllo<QRadioButton>("optTipoTasso1")->click();
    s->Avanti();
    controllo<QRadioButton>("optTassoVF1")->click();
    auto *tasso = controllo<CasellaTasso>("txtTasso1");
    tasso->setText(QStringLiteral("30062003"));
    const QString motivo = QStringLiteral("Il tasso indicato supera il massimo consentito (999,9999%)");
    richieste.testi.clear();
    s->ClicRiga(2);
    EXPECT_EQ(pannello(), 16);
    s->Indietro();
    EXPECT_EQ(pannello(), 16);
    EXPECT_EQ(richieste.testi, (QStringList{motivo, motivo}));
    EXPECT_EQ(tasso->text(), QStringLiteral("30062003"));
    tasso->setText(QStringLiteral("6,5"));
    s->ClicRiga(2);
    EXPECT_EQ(pannello(), 2);
}

// A fixed rate above 100 % a year: asked when the box is left, refused on "No" (the box keeps it,
// the record does not), taken on "Sì" and not asked again while the box holds it.
TEST_F(SchedaPannelli, TassoFissoOltreIlCentoPerCentoChiedeConferma)
{
    primiPannelli();
    avantiFino(15);
    controllo<QRadioButton>("optTipoTasso1")->click();
    s->Avanti();
    controllo<QRadioButton>("optTassoVF1")->click();
    auto *tasso = controllo<CasellaTasso>("txtTasso1");
    tasso->setFocus(Qt::TabFocusReason);
    tasso->selectAll();
    QTest::keyClicks(tasso, QStringLiteral("150"));
    QTest::keyClick(tasso, Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_EQ(richieste.domande.size(), 1);
    EXPECT_EQ(richieste.domande.last(), QStringLiteral("Il tasso indicato (150,00%) supera il 100% annuo.\nConfermare il tasso?"));
    const num::Currency prima = w->ingressi().creditore.txtTasso1;
    EXPECT_EQ(tasso->text(), QStringLiteral("150"));
    EXPECT_NE(prima, num::Currency::fromWhole(150));
    s->Avanti();
    EXPECT_EQ(pannello(), 16);
    EXPECT_EQ(richieste.domande.size(), 2);
    EXPECT_EQ(w->ingressi().creditore.txtTasso1, prima);
    richieste.risposte = {true};
    s->Avanti();
    EXPECT_EQ(richieste.domande.size(), 3);
    EXPECT_NE(pannello(), 16);
    EXPECT_EQ(w->ingressi().creditore.txtTasso1, num::Currency::fromWhole(150));
    EXPECT_EQ(s->lblValore(16)->text(), QStringLiteral("Fisso (150,000)"));
    s->ClicRiga(16);
    ASSERT_EQ(pannello(), 16);
    EXPECT_EQ(controllo<CasellaTasso>("txtTasso1")->text(), QStringLiteral("150"));
    s->Avanti();
    EXPECT_EQ(richieste.domande.size(), 3) << "taken once: not asked again";
    EXPECT_NE(pannello(), 16);
}

} // namespace
