// The notes dialog and the case data view, offscreen.

#include "foundation_ui/FakeDesktop.h"

#include "case_entry/RiepilogoDati.h"
#include "case_entry/ui/Annotazioni.h"
#include "case_entry/ui/RiepilogoDatiPratica.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <tuple>

using namespace case_entry;

namespace {

TEST(Annotazioni, ConfermaAnnullaEsc)
{
    // The fake desktop takes the place of the user: the function in answer receives the opened
    // dialog and acts on it. It is replaced before each opening, because every scene ends the
    // dialog differently.
    FakeDesktop desktop;
    desktop::ScopedDesktop ambito(desktop);
    ledger::SchedaPratica pc;
    pc.Annotazioni = QStringLiteral("Udienza il 12 marzo");

    // Confirmed, emptied: empty notes.
    desktop.answer = [](QDialog &d) {
        // The cast holds because ApriAnnotazioni opens an Annotazioni; answer itself only knows a
        // QDialog.
        auto &a = static_cast<Annotazioni &>(d);
        EXPECT_EQ(a.windowTitle(), QStringLiteral("Annotazioni"));
        EXPECT_EQ(a.txtAnnotazioni()->toPlainText(), QStringLiteral("Udienza il 12 marzo"));
        a.txtAnnotazioni()->clear();
        // Button 0 confirms. The emptied text must reach the case, so an empty note is a valid
        // answer and not a cancellation.
        a.cmdMenu(0)->click();
    };
    ApriAnnotazioni(pc);
    EXPECT_TRUE(pc.Annotazioni.isEmpty());

    // Typed, then Esc in the text: as it was.
    pc.Annotazioni = QStringLiteral("Prima riga");
    desktop.answer = [](QDialog &d) {
        auto &a = static_cast<Annotazioni &>(d);
        a.txtAnnotazioni()->setFocus();
        // The cursor starts at the beginning of the text; without this move the new line would
        // land before "Prima riga".
        a.txtAnnotazioni()->moveCursor(QTextCursor::End);
        pressKey(a.txtAnnotazioni(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        a.txtAnnotazioni()->insertPlainText(QStringLiteral("seconda riga"));
        EXPECT_TRUE(a.isVisible()); // Enter is a new line, not a button
        EXPECT_EQ(a.txtAnnotazioni()->toPlainText(), QStringLiteral("Prima riga\nseconda riga"));
        // The key is sent to the text box, which has the focus, and not to the dialog: Esc must
        // close the window from there too.
        pressKey(a.txtAnnotazioni(), Qt::Key_Escape);
        EXPECT_FALSE(a.isVisible());
    };
    ApriAnnotazioni(pc);
    // The box held two lines when it was closed, so this proves the edit was dropped and not
    // merely never made.
    EXPECT_EQ(pc.Annotazioni, QStringLiteral("Prima riga"));

    // Confirmed with a new line; the title-bar box leaves the case as it is.
    desktop.answer = [](QDialog &d) {
        auto &a = static_cast<Annotazioni &>(d);
        a.txtAnnotazioni()->setPlainText(QStringLiteral("A\nB"));
        a.cmdMenu(0)->click();
    };
    ApriAnnotazioni(pc);
    EXPECT_EQ(pc.Annotazioni, QStringLiteral("A\nB"));
    desktop.answer = [](QDialog &d) {
        // The text is changed before closing, otherwise an unchanged note would prove nothing.
        static_cast<Annotazioni &>(d).txtAnnotazioni()->setPlainText(QStringLiteral("perso"));
        d.close();
    };
    ApriAnnotazioni(pc);
    EXPECT_EQ(pc.Annotazioni, QStringLiteral("A\nB"));
}

TEST(RiepilogoDati, DivisoInIntestazioneERighe)
{
    // Six lines separated by CR LF: the first three become the heading fields, the other three
    // become rows.
    const RiepilogoDati r = DividiRiepilogo(QStringLiteral(
        "Numero: 12/2009-2\r\nPratica: Rossi contro Bianchi\r\nCausale: --\r\n1. Primo capitale puro originario: €. "
        "1.000,00\r\n10. Indici per la rivalutazione: Costo della vita (ultimo indice disponibile: GEN 2009 = "
        "134,2)\r\nriga senza due punti"));
    EXPECT_EQ(r.numero, QStringLiteral("Numero: 12/2009-2"));
    EXPECT_EQ(r.pratica, QStringLiteral("Pratica: Rossi contro Bianchi"));
    EXPECT_EQ(r.causale, QStringLiteral("Causale: --"));
    ASSERT_EQ(r.righe.size(), 3);
    // The split drops the colon but keeps the space after it, so the value begins with a blank.
    EXPECT_EQ(r.righe[0], (VoceRiepilogo{QStringLiteral("1. Primo capitale puro originario"), QStringLiteral(" €. 1.000,00")}));
    // Only the first colon divides the line; the one after "disponibile" stays in the value.
    EXPECT_EQ(r.righe[1].valore, QStringLiteral(" Costo della vita (ultimo indice disponibile: GEN 2009 = 134,2)"));
    // With no colon to split at, the whole line fills both columns.
    EXPECT_EQ(r.righe[2], (VoceRiepilogo{QStringLiteral("riga senza due punti"), QStringLiteral("riga senza due punti")}));
    // A heading alone is valid and gives no rows.
    EXPECT_TRUE(DividiRiepilogo(QStringLiteral("Numero: 1/2009\r\nPratica: --\r\nCausale: --")).righe.isEmpty());
}

// The open case's summary: identity and the answered lines, in order.
TEST(RiepilogoDati, DallaPraticaAperta)
{
    ledger::SchedaPratica pc;
    pc.Numero = 12;
    pc.Anno = 2009;
    // Progressive 1 adds no suffix, hence "12/2009"; the text with "-2" in the previous test shows
    // the form with one.
    pc.ProgressivoPratica = 1;
    StatoWizard st;
    // Panels are numbered from 1 in the text, so index 0 appears as "1."
    st.righe[0] = {true, true, QStringLiteral("€. 1.000,00"), true, {}, false};
    st.righe[33] = {true, true, {}, false, {}, false}; // recorded without an answer to show
    const QString testo = num::TestoRiepilogoPratica(RiepilogoPraticaAperta(pc, st));
    // Empty parties and reason are written as "--", row 33 leaves no trace, and no line break
    // follows the last line.
    EXPECT_EQ(testo, QStringLiteral("Numero: 12/2009\r\nPratica: --\r\nCausale: --\r\n1. Primo capitale puro originario: €. 1.000,00"));
}

// A greater damage at the yields of Rendistato or BOT reads no ISTAT index: the series the
// indices panel recorded is not told; the revaluation's greater damage tells it.
TEST(RiepilogoDati, IlMaggiorDannoSuiRendimentiNonNominaGliIndici)
{
    // The same two answers serve all three rounds; only the flags in pc change, so any difference
    // in the text comes from them.
    StatoWizard st;
    st.righe[6] = {true, true, QStringLiteral("Maggior danno (1224 c.c.) (RENDISTATO)"), true, {}, false};
    st.righe[9] = {true, true, QStringLiteral("Costo della vita"), true, {}, false};
    // Rendistato alone, BOT alone, then neither; only the last expects the indices line.
    for (const auto &[rendistato, bot, indici] : {std::tuple{true, false, false}, std::tuple{false, true, false},
                                                  std::tuple{false, false, true}}) {
        ledger::SchedaPratica pc;
        pc.Numero = 12;
        pc.Anno = 2009;
        pc.ProgressivoPratica = 1;
        pc.MaggiorDanno = true;
        pc.Rendistato = rendistato;
        pc.Rendimento_BOT = bot;
        const QString testo = num::TestoRiepilogoPratica(RiepilogoPraticaAperta(pc, st));
        EXPECT_TRUE(testo.contains(QStringLiteral("7. Solo interessi o maggior danno:")));
        EXPECT_EQ(testo.contains(QStringLiteral("10. Indici per la rivalutazione:")), indici) << testo.toStdString();
    }
}

TEST(RiepilogoDatiPratica, Finestra)
{
    RiepilogoDatiPratica v(QStringLiteral("Numero: 12/2009\r\nPratica: Rossi contro Bianchi\r\nCausale: Fornitura\r\n"
                                          "5. Tipo di credito: Credito di valuta\r\n16. Tasso creditore: Legale"));
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Visualizzazione dei dati della pratica"));
    EXPECT_EQ(v.lblNumero()->text(), QStringLiteral("Numero: 12/2009"));
    EXPECT_EQ(v.lblPratica()->text(), QStringLiteral("Pratica: Rossi contro Bianchi"));
    EXPECT_EQ(v.lblCausale()->text(), QStringLiteral("Causale: Fornitura"));
    QTableWidget *g = v.grdDati();
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->horizontalHeaderItem(0)->text(), QStringLiteral("Pannello"));
    EXPECT_EQ(g->horizontalHeaderItem(1)->text(), QStringLiteral("Valore"));
    // Rows follow the order of the text, not the panel number: panel 16 is simply the second row.
    EXPECT_EQ(g->item(1, 0)->text(), QStringLiteral("16. Tasso creditore"));
    EXPECT_EQ(g->item(1, 1)->text(), QStringLiteral(" Legale"));
    v.show();
    v.resize(1000, 500);
    // Lets the pending show and resize events run, so the widths below are those of the resized
    // window.
    QCoreApplication::processEvents();
    // The columns share the viewport, which leaves out the table's frame and any vertical header
    // or scroll bar.
    const int larghezza = g->viewport()->width();
    // One pixel of tolerance covers rounding: with a viewport of 960 the share is 488.8, so 488 or
    // 489 passes. The second column must take exactly the rest, 472 or 471, leaving no gap and no
    // horizontal scrolling.
    EXPECT_NEAR(g->columnWidth(0), larghezza * 0.50919701, 1);
    EXPECT_EQ(g->columnWidth(0) + g->columnWidth(1), larghezza);
    pressKey(&v, Qt::Key_Escape);
    EXPECT_FALSE(v.isVisible());
}

} // namespace
