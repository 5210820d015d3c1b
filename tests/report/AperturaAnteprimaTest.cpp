/*
 * Checks the way from a report window's name to the modal preview, with a recording desktop in
 * place of the real one. Scrivania takes over every dialog the code under test would run, so
 * nothing waits for a user and what would have been shown is read from its lists. The fixture
 * installs it for each test and gives the global state a temporary program folder and a version
 * title. The tests look up options by window name, run the preview with a callback that fills the
 * report, and make one of the two steps fail to see what the user is told.
 */
#include "foundation/Globali.h"
#include "foundation/report/ui/AperturaAnteprima.h"
#include "foundation/ui/Desktop.h"
#include "support/TestSupport.h"

#include <QMessageBox>
#include <QPixmap>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// No user: every dialog is recorded and closed.
struct Scrivania : desktop::Desktop
{
    // One entry per dialog goes into dialoghi and titoli, in the order shown; messaggi grows for
    // message boxes alone and can therefore be shorter.
    QStringList dialoghi, messaggi, titoli;
    // -1 means that no preview has been shown yet; a preview replaces it with the page count of
    // its document.
    int pagine = -1;
    int execDialog(QDialog &d) override
    {
        dialoghi << d.objectName();
        titoli << d.windowTitle();
        if (auto *m = qobject_cast<QMessageBox *>(&d))
            messaggi << m->text();
        if (auto *a = qobject_cast<AnteprimaProspetto *>(&d))
            pagine = a->documento().pageCount();
        // 0 equals QDialog::Rejected, so the caller sees a dialog that was closed without being
        // accepted. exec() is not entered, and no event loop holds up the test.
        return 0;
    }
    void beep() override {}
};

struct Apertura : ::testing::Test
{
    testsupport::TempFolder cartella;
    StatoGlobale g;
    Scrivania scrivania;
    // Declared after scrivania: members are destroyed in reverse order, so the desktop still
    // exists when this guard, which refers to it, goes away.
    desktop::ScopedDesktop usa{scrivania};

    Apertura()
    {
        g.strCartellaProgramma = cartella.path();
        g.strTitoloVersione = QStringLiteral("Velsor Interessi v1.2.2");
    }

    static void unaPagina(report::Document &doc)
    {
        doc.startDoc();
        doc.paragraph(QStringLiteral("Tassi legali"));
        doc.endDoc();
    }
};

TEST_F(Apertura, TheProgramsOptionsOfAnInstance)
{
    QPixmap p(16, 16);
    p.fill(Qt::red);
    const std::optional<OpzioniAnteprima> o =
        OpzioniAnteprimaProgramma(g, QStringLiteral("StampaTassi"), {QIcon(p), QStringLiteral("Tasso legale")});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->strNomeFinestra, "StampaTassi");
    EXPECT_EQ(o->strCaption, "Stampa Tasso legale") << "the rate list completes its caption";
    EXPECT_EQ(o->strPrefisso, "Tassi ");
    EXPECT_EQ(o->strCartellaEsportati, g.CartellaProspettiEsportati());
    EXPECT_EQ(o->strTitoloVersione, "Velsor Interessi v1.2.2");
    EXPECT_FALSE(o->icona.isNull());
    // A callback converts to false while it is empty, so this checks that each one is filled in
    // without calling it.
    for (bool presente : {bool(o->caricaPosizione), bool(o->salvaPosizione), bool(o->tastiFunzione), bool(o->msgErrore),
                          bool(o->msgAttenzione), bool(o->caricaPosizioneSalva), bool(o->salvaPosizioneSalva),
                          bool(o->mostraGuidaSalva)})
        EXPECT_TRUE(presente);
    EXPECT_FALSE(o->mostraGuida) << "the rate list has no topic of its own";

    // An instance with a fixed caption ignores the completion; the case reports have a topic.
    const std::optional<OpzioniAnteprima> r =
        OpzioniAnteprimaProgramma(g, QStringLiteral("StampaRiepilogo"), {QIcon(), QStringLiteral(" x")});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->strCaption, "Stampa del riepilogo");
    EXPECT_TRUE(r->mostraGuida);
    EXPECT_FALSE(OpzioniAnteprimaProgramma(g, QStringLiteral("StampaQualsiasi")));
}

TEST_F(Apertura, ShowsTheBuiltReportModally)
{
    EXPECT_TRUE(MostraAnteprimaProgramma(g, QStringLiteral("StampaEuribor"), unaPagina, nullptr));
    EXPECT_EQ(scrivania.dialoghi, QStringList{"StampaEuribor"});
    EXPECT_EQ(scrivania.titoli, QStringList{"Stampa Tasso Euribor"});
    EXPECT_EQ(scrivania.pagine, 1);
}

// A builder that fails and a window not in the table: the user is told, nothing is shown.
TEST_F(Apertura, FailuresAreToldAndNothingIsShown)
{
    const auto guasto = [](report::Document &) { throw std::runtime_error("tabella illeggibile"); };
    EXPECT_FALSE(MostraAnteprimaProgramma(g, QStringLiteral("StampaDevalutazione"), guasto, nullptr));
    EXPECT_EQ(scrivania.messaggi, QStringList{"Non è stato possibile preparare il prospetto:\ntabella illeggibile"});
    // The one dialog is the error box. No entry named StampaDevalutazione follows it, so the
    // preview was not opened after the builder threw.
    EXPECT_EQ(scrivania.dialoghi, QStringList{"MsgBox"});

    // The texts are cleared but dialoghi keeps its first entry, so the size checked at the end
    // counts both failures: 1 + 1 = 2.
    scrivania.messaggi.clear();
    EXPECT_FALSE(MostraAnteprimaProgramma(g, QStringLiteral("StampaQualsiasi"), unaPagina, nullptr));
    EXPECT_EQ(scrivania.messaggi, QStringList{"Finestra di stampa non prevista: StampaQualsiasi"});

    // The caller's own error box, when it has one.
    QStringList errori;
    const std::optional<OpzioniAnteprima> o = OpzioniAnteprimaProgramma(g, QStringLiteral("StampaAmmortamento"));
    ASSERT_TRUE(o);
    // With a handler given, the text goes to the lambda and the desktop records no third dialog.
    EXPECT_FALSE(EseguiAnteprima(*o, guasto, nullptr, [&](const QString &t) { errori << t; }));
    EXPECT_EQ(errori, QStringList{"Non è stato possibile preparare il prospetto:\ntabella illeggibile"});
    EXPECT_EQ(scrivania.dialoghi.size(), 2) << "no preview window";
}

} // namespace
