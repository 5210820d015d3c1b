/*
 * Drives the legal-data tab through real Qt widgets and compares what it shows with the controller
 * behind it. The fixture's crea resets the case, fills the controller's inputs, then builds, shows
 * and starts the tab over that controller, so each test must call it before touching s or w. The
 * tests then click buttons and summary lines, or call the tab directly, and read the result from
 * the widgets, from the controller's record or from the texts and progress values gathered in
 * richieste.
 */
#include "case_entry/ArchivioPratiche.h"
#include "foundation_ui/FakeDesktop.h"

#include "case_entry/ui/SchedaDatiGiuridici.h"
#include "foundation/Preferenze.h"
#include "foundation/ui/Guida.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace case_entry;

namespace {

// Answers the engine's requests without opening a window: texts and progress values are kept for
// the tests to read, choices get option 0, the tier count is 1 and the Euribor options come back
// empty.
struct Richieste : RichiestePratica
{
    QStringList testi;
    QList<int> progressi;
    void Attenzione(const QString &t) override { testi << t; }
    void Informazione(const QString &t, const QString &) override { testi << t; }
    int Scelta(const QString &, const QString &, int, const QStringList &) override { return 0; }
    void Errore(const QString &t) override { testi << t; }
    void Manuale(int) override {}
    void EditorScaglioni(const QString &, Lato) override {}
    int ContaScaglioni(const QString &, Lato) override { return 1; }
    std::optional<ledger::OpzioniEuribor> OpzioniEuribor(Lato, const ledger::OpzioniEuribor &) override { return {}; }
    void Progresso(int p) override { progressi << p; }
};

// Delivers press and release straight to the widget and synchronously. No hit test is involved, so
// a summary line that is scrolled out of sight can be clicked too.
void clic(QWidget *w)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// The tab over the engine with the default bodies, and the credit type on an option page.
struct Scheda : ::testing::Test
{
    // The order of these members matters. They are destroyed in reverse, so the tab goes before
    // the controller it was built on, and the controller before the case, rates and requests it
    // was given.
    ledger::PraticaAperta caso;
    casetest::TassiFissi tassi;
    Richieste richieste;
    std::unique_ptr<ControlloreDatiGiuridici> w;
    std::unique_ptr<SchedaDatiGiuridici> s;

    void crea(bool usura = false)
    {
        ledger::AzzeraVariabiliPratica(caso, false, false);
        w = std::make_unique<ControlloreDatiGiuridici>(caso, casetest::ambiente(usura), tassi, richieste);
        w->PreparaRiepilogoPannelli();
        // These answers are put straight into the controller, so "&Avanti" can pass panels 0 to 3
        // although the factory below gives them no input page.
        w->ingressi().txtCapitale = 1000;
        w->ingressi().optValuta.scelta = 1;
        w->ingressi().txtDataInizio = QDate(2009, 1, 15);
        w->ingressi().optCredito.scelta = 0;
        s = std::make_unique<SchedaDatiGiuridici>(*w, [](int i, QWidget *parent) -> PaginaPannello * {
            // Only panel 4 gets a page with inputs. For the others the factory returns null and
            // the tab still has a page to show, which is why pagina(0) can be used in the tests.
            if (i != 4)
                return nullptr;
            return new PaginaOpzioni(i, QStringLiteral("Tipo di credito"), QStringLiteral("optCredito"),
                                     {QStringLiteral("Credito di valuta"), QStringLiteral("Credito di valore")},
                                     [](IngressiPannelli &in) -> GruppoOpzioni & { return in.optCredito; }, parent);
        });
        s->resize(1000, 700);
        s->show();
        s->Avvia();
        s->Attiva();
    }
};

TEST_F(Scheda, AvantiIndietroERiepilogo)
{
    crea();
    EXPECT_EQ(s->pannelli()->currentIndex(), 0);
    EXPECT_FALSE(s->cmdMenu(0)->isEnabled());
    EXPECT_EQ(s->pagina(0)->numero()->text(), QStringLiteral("  n. 1  "));
    EXPECT_EQ(s->lblPannello(4)->text(), QStringLiteral("5. Tipo di credito:"));
    // Four clicks lead from panel 0 to panel 4, each one confirming the answer that crea stored.
    for (int k = 0; k < 4; ++k)
        s->cmdMenu(1)->click();
    EXPECT_EQ(s->pannelli()->currentIndex(), 4);
    EXPECT_EQ(s->rigaEvidenziata(), 4);
    EXPECT_EQ(s->lblValore(0)->text(), QStringLiteral("€. 1.000,00"));
    EXPECT_TRUE(s->lblValore(0)->isVisibleTo(s.get()));
    // The current panel has no visible answer yet: its line is filled only when the panel is
    // confirmed.
    EXPECT_FALSE(s->lblValore(4)->isVisibleTo(s.get()));

    // The option chosen on the page reaches the record with "&Avanti".
    auto *valore = s->pagina(4)->findChild<QRadioButton *>(QStringLiteral("optCredito1"));
    ASSERT_TRUE(valore);
    EXPECT_FALSE(valore->isChecked());
    valore->setChecked(true);
    s->cmdMenu(1)->click();
    EXPECT_EQ(s->lblValore(4)->text(), QStringLiteral("Credito di valore"));
    EXPECT_EQ(w->membri().intTipoCredito, 1);

    // A click on the answered line goes back there; later lines grey.
    clic(s->lblValore(2));
    EXPECT_EQ(s->pannelli()->currentIndex(), 2);
    EXPECT_FALSE(s->lblValore(4)->isVisibleTo(s.get()));
    EXPECT_FALSE(s->cmdMenu(2)->isEnabled());
    // A grey line does nothing.
    clic(s->lblPannello(20));
    EXPECT_EQ(s->pannelli()->currentIndex(), 2);
    s->cmdMenu(0)->click();
    EXPECT_EQ(s->pannelli()->currentIndex(), 1);
    // "Indietro" greys the line of the panel returned to: it is answered again with "&Avanti".
    EXPECT_TRUE(s->lblValore(0)->isVisibleTo(s.get()));
    EXPECT_FALSE(s->lblValore(1)->isVisibleTo(s.get()));
    clic(s->lblPannello(1));
    EXPECT_EQ(s->pannelli()->currentIndex(), 1);
    s->cmdMenu(1)->click();
    EXPECT_EQ(s->pannelli()->currentIndex(), 2);
    EXPECT_TRUE(s->lblValore(1)->isVisibleTo(s.get()));
}

// Enter on an option page is "&Avanti".
TEST_F(Scheda, InvioSullaPagina)
{
    crea();
    for (int k = 0; k < 4; ++k)
        s->Avanti();
    auto *valuta = s->pagina(4)->findChild<QRadioButton *>(QStringLiteral("optCredito0"));
    ASSERT_TRUE(valuta);
    pressKey(valuta, Qt::Key_Return);
    EXPECT_EQ(s->pannelli()->currentIndex(), 5);
}

// The panels' help icons follow the help-buttons preference of the program's archive.
TEST_F(Scheda, IconeDiAiutoSecondoLaPreferenza)
{
    casetest::Archivio archivio;
    casetest::Programma programma;
    programma.g.dbArchivio = archivio.db;
    AmbitoGlobali ambito(programma.g);
    // The tab is built again after each write of the preference, so both states are checked on a
    // fresh tab.
    for (const bool mostra : {false, true}) {
        ScriviPreferenza(archivio.db, QStringLiteral("MostraPulsantiAiuto"), mostra);
        crea();
        // isVisibleTo asks whether the icon would show if its page did, so pages behind the
        // current one can be checked as well. The final panel has no icon under either setting.
        for (int i = 0; i < kPannelloFinale; ++i)
            EXPECT_EQ(s->pagina(i)->aiuto()->isVisibleTo(s->pagina(i)), mostra) << "pannello " << i;
        EXPECT_FALSE(s->pagina(kPannelloFinale)->aiuto()->isVisibleTo(s->pagina(kPannelloFinale)));
        // Shown on screen with the panel, or not at all.
        EXPECT_EQ(s->pagina(0)->aiuto()->isVisible(), mostra);
    }
}

// The icons of the debtor-rate questions and of the length of the months open their own page of
// the bundled manual.
TEST_F(Scheda, IconeDelTassoDebitoreEDeiMesiApronoLaLoroPagina)
{
    casetest::Programma programma;
    programma.g.strCartellaRisorse = QCoreApplication::applicationDirPath() + QStringLiteral("/resources");
    AmbitoGlobali ambito(programma.g);
    crea();
    // Each pair is a panel index and the number of its manual page: the icon of panel 23 must open
    // 2266.html.
    const struct { int pannello; int argomento; } attesi[] = {
        {23, 2266}, {24, 2267}, {25, 2269}, {26, 2270}, {27, 2271}, {28, 2273}, {30, 2276},
    };
    for (const auto &a : attesi) {
        // click() needs an enabled button, not a visible one, so the wizard need not be walked to
        // each panel.
        s->pagina(a.pannello)->aiuto()->click();
        EXPECT_EQ(help::currentPage(), programma.g.strCartellaRisorse + QStringLiteral("/Guida/Manuale/%1.html").arg(a.argomento))
            << "pannello " << a.pannello;
    }
    EXPECT_TRUE(richieste.testi.isEmpty());
    // The viewer is a window of its own that outlasts the click. Deleting it leaves none open for
    // the following tests.
    if (QWidget *h = help::viewer())
        delete h;
}

TEST_F(Scheda, FineDatiGiuridiciEdEdizioneUsura)
{
    crea(true);
    int visibili = 0;
    for (int i = 0; i < kNumeroPannelli; ++i)
        visibili += s->lblPannello(i)->isVisibleTo(s.get()) ? 1 : 0;
    EXPECT_EQ(visibili, 7);
    // Goes to the final panel in one call, with no "&Avanti" in between. There no summary line is
    // highlighted, hence the -1 below, and "&Avanti" is disabled.
    const auto esito = s->FineDatiGiuridici();
    EXPECT_TRUE(esito.completata);
    EXPECT_FALSE(s->pctControlloDati()->isVisible());
    EXPECT_EQ(s->pannelli()->currentIndex(), kPannelloFinale);
    EXPECT_EQ(s->rigaEvidenziata(), -1);
    EXPECT_FALSE(s->cmdMenu(1)->isEnabled());
    EXPECT_TRUE(s->cmdMenu(2)->isEnabled());
    EXPECT_EQ(richieste.progressi.back(), 34);
}

// A long answer stays readable: its label is as wide as its text and the list scrolls sideways to
// its end, while the panels keep their width.
TEST_F(Scheda, RispostaLungaLeggibileScorrendo)
{
    crea();
    QScrollArea *lista = s->riepilogo();
    // Both widths are taken before any long text is shown, as the reference for the end of each
    // pass.
    const int larghezzaPannelli = s->pannelli()->width();
    const int larghezzaLista = lista->width();

    struct Caso
    {
        int riga;
        const char *testo;
        bool ridotto;
    };
    const Caso casi[] = {
        {17, "Euribor 360/a 6 mesi/1° giorno di ogni mese (0,171)", true},
        {17, "Mora (aumentato di 7 punti) (0,000)", false},
        {34, "Crediti personali e altri finanziamenti a...", false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.testo);
        // A copy of the view is edited and handed to Mostra, so the long text reaches the label
        // without the engine having to produce it. The reference r points into v.
        VistaWizard v = w->Vista();
        RigaRiepilogo &r = v.righe[c.riga];
        r.risposto = true;
        r.valore = QString::fromUtf8(c.testo);
        r.valoreVisibile = true;
        r.testoRidotto = c.ridotto;
        s->Mostra(v);
        // Lets the layout settle; the label's geometry is not reliable before that.
        QApplication::processEvents();

        QLabel *l = s->lblValore(c.riga);
        EXPECT_EQ(l->text(), r.valore);
        EXPECT_GE(l->contentsRect().width(), l->fontMetrics().horizontalAdvance(r.valore));

        QScrollBar *barra = lista->horizontalScrollBar();
        barra->setValue(barra->maximum());
        QApplication::processEvents();
        // The label's right edge in viewport coordinates, with the list scrolled fully right. In a
        // viewport 300 wide, 300 passes, 301 means the end is still cut off, and 0 means the label
        // has been scrolled out of sight.
        const int fine = l->mapTo(lista->viewport(), QPoint(l->width(), 0)).x();
        EXPECT_LE(fine, lista->viewport()->width());
        EXPECT_GT(fine, 0);
        barra->setValue(0);

        EXPECT_EQ(s->pannelli()->width(), larghezzaPannelli);
        EXPECT_EQ(lista->width(), larghezzaLista);
    }
}

} // namespace
