/*
 * Drives the final-date correction dialog and the rate-bracket editor offscreen, checking what
 * they show, refuse, hand back and store. The fake desktop passes the dialogs that open to one
 * handler, which records message texts and then calls the test's own risposta, so risposta has to
 * be set before the call that opens the window. The correction dialog is built directly and
 * reports through a callback. The bracket editor is reached through ApriScaglioni(), which takes
 * its case from the function given to ImpostaCasoAperto(), and its results are read back from the
 * Scaglioni table, an in-memory database made afresh for each test.
 */
#include "case_form/ArchivioScaglioni.h"
#include "case_form/CasoAperto.h"
#include "case_form/ui/Comandi.h"
#include "case_form/ui/CorrezioneDataFinale.h"
#include "case_form/ui/CampiNumerici.h"
#include "case_form/ui/Scaglioni.h"

#include "schedules/ui/CampoData.h"
#include "schema/Schema.h"

#include "ledger/Calendario.h"

#include "foundation/Globali.h"
#include "foundation/ui/Cal.h"

#include "foundation_ui/FakeDesktop.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace case_form;

namespace {

// Dates are written day first, as the boxes show them: "31-12-2005" is the last day of 2005.
QDate d(const char *t) { return ledger::LeggiData(QString::fromLatin1(t)); }
num::Currency c(double v) { return num::Currency::fromDouble(v); }

// Common ground of the dialog tests. The order of the members matters: ambito refers to g and
// scoped to desktop, so each is built after the object it uses and destroyed before it.
struct Dialoghi : ::testing::Test
{
    StatoGlobale g;
    AmbitoGlobali ambito{g};
    FakeDesktop desktop;
    desktop::ScopedDesktop scoped{desktop};
    QStringList testi;
    // What the test does inside an open dialog. It is called for message boxes too, after their
    // text is recorded, so a handler has to check the type of the dialog before acting on it.
    std::function<void(QDialog &)> risposta;

    void SetUp() override
    {
        g.dbArchivio = db::Database::openMemory();
        schema::CreaTabella(g.dbArchivio, QStringLiteral("Scaglioni"));
        desktop.answer = [this](QDialog &dialogo) {
            if (auto *mb = qobject_cast<QMessageBox *>(&dialogo))
                testi << mb->text();
            if (risposta)
                risposta(dialogo);
        };
    }
    // The open case is global to the program and the function set by ScaglioniAperti captures the
    // fixture. Left in place, it would point to a destroyed object when the next test runs.
    void TearDown() override { ImpostaCasoAperto({}); }
};

// The dialog is as large as what it holds: no wider than its message on one line, no empty band
// under the button.
TEST_F(Dialoghi, CorrezioneHaLeDimensioniDelContenuto)
{
    CorrezioneDataFinale dlg(QStringLiteral("15-03-2010"), d("01-01-2005"), {});
    dlg.show();
    QApplication::processEvents();
    const QLabel *messaggio = dlg.findChild<QLabel *>(QStringLiteral("lblMessaggio"));
    ASSERT_TRUE(messaggio);
    const QMargins m = dlg.layout()->contentsMargins();
    EXPECT_LE(dlg.width(), messaggio->fontMetrics().horizontalAdvance(messaggio->text()) + m.left() + m.right() + 2);
    // QRect::bottom() is the last row inside the rectangle, hence the further 1: in a dialog 100
    // pixels high, a button whose bottom is 89 leaves 100 - 89 - 1 = 10 pixels below it.
    EXPECT_LE(dlg.height() - dlg.cmdMenu()->geometry().bottom() - 1, m.bottom() + 1);
    EXPECT_GE(dlg.height(), dlg.minimumSizeHint().height());
    // The message is shown whole.
    EXPECT_GE(messaggio->height(), messaggio->heightForWidth(messaggio->width()));
}

TEST_F(Dialoghi, CorrezioneRifiutaLaDataVuotaEQuellaPrimaDellInizio)
{
    // Collects the dates the dialog hands over, so an empty list shows that a refused entry never
    // reached the caller.
    QStringList scritte;
    CorrezioneDataFinale dlg(QStringLiteral("15-03-2010"), d("01-01-2005"), [&](const QString &t) { scritte << t; });
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Correzione della data finale del conteggio"));
    EXPECT_EQ(dlg.txtDataFinale()->text(), QStringLiteral("15-03-2010"));

    dlg.txtDataFinale()->clear();
    dlg.cmdMenu()->click();
    EXPECT_EQ(testi, QStringList{QStringLiteral("La data non può essere vuota")});
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(scritte.isEmpty());

    // One day before the start, 01-01-2005: the nearest date that has to be refused.
    dlg.txtDataFinale()->setText(QStringLiteral("31-12-2004"));
    dlg.cmdMenu()->click();
    EXPECT_EQ(testi.back(), QStringLiteral("La data finale non può essere\rantecedente alla data iniziale"));
    EXPECT_TRUE(dlg.isVisible());

    // Enter moves on.
    dlg.txtDataFinale()->setFocus();
    // The box still holds the refused date; Return neither closes the dialog nor hands the date
    // over.
    pressKey(dlg.txtDataFinale(), Qt::Key_Return);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(scritte.isEmpty());

    // Any date from the start on, earlier than asked included.
    dlg.txtDataFinale()->setText(QStringLiteral("01-01-2009"));
    dlg.cmdMenu()->click();
    EXPECT_EQ(scritte, QStringList{QStringLiteral("01-01-2009")});
    EXPECT_FALSE(dlg.isVisible());
}

// No cancel button: Esc closes as the close box does, and the final date stays as it was.
TEST_F(Dialoghi, CorrezioneChiusaDaEscLasciaLaData)
{
    for (const bool dalCampo : {true, false}) {
        QStringList scritte;
        CorrezioneDataFinale dlg(QStringLiteral("15-03-2010"), d("01-01-2005"), [&](const QString &t) { scritte << t; });
        dlg.show();
        // A date the button would accept, being after the start, so that Esc alone accounts for
        // its not being written.
        dlg.txtDataFinale()->setText(QStringLiteral("01-01-2011"));
        if (dalCampo)
            pressKey(dlg.txtDataFinale(), Qt::Key_Escape);
        else
            pressKey(&dlg, Qt::Key_Escape);
        EXPECT_FALSE(dlg.isVisible()) << dalCampo;
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        EXPECT_TRUE(scritte.isEmpty());
    }
}

TEST_F(Dialoghi, LaDataFinaleHaITastiDellaDataESiSelezionaAlFuoco)
{
    QStringList scritte;
    CorrezioneDataFinale dlg(QStringLiteral("15-03-2010"), d("01-01-2005"), [&](const QString &t) { scritte << t; });
    dlg.show();
    // Qt gives keyboard focus only within the active window; without this the box would not get
    // the focus event that selects its text.
    QApplication::setActiveWindow(&dlg);
    dlg.txtDataFinale()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(dlg.txtDataFinale()->selectedText(), QStringLiteral("15-03-2010")) << "the whole date, ready to type over";
    // The minus of the keypad goes back one day, from 15 to 14 March, instead of being typed into
    // the text.
    pressKey(dlg.txtDataFinale(), Qt::Key_Minus, Qt::KeypadModifier, QStringLiteral("-"));
    EXPECT_EQ(dlg.txtDataFinale()->text(), QStringLiteral("14-03-2010"));
    // Alt+End goes to the last day of the month shown, from 14 to 31 March.
    pressKey(dlg.txtDataFinale(), Qt::Key_End, Qt::AltModifier);
    EXPECT_EQ(dlg.txtDataFinale()->text(), QStringLiteral("31-03-2010"));

    // The calendar from the button beside the box or from Ctrl+F2 writes the day picked.
    int calendari = 0;
    // Counts the calendars and picks no day in them, so the date in the box has to survive both
    // openings.
    risposta = [&](QDialog &dialogo) {
        if (dynamic_cast<Cal *>(&dialogo))
            ++calendari;
    };
    dlg.findChild<QAbstractButton *>(QStringLiteral("cmdCalendario"))->click();
    pressKey(dlg.txtDataFinale(), Qt::Key_F2, Qt::ControlModifier);
    EXPECT_EQ(calendari, 2);
    EXPECT_EQ(dlg.txtDataFinale()->text(), QStringLiteral("31-03-2010")) << "a calendar closed without a day";

    dlg.cmdMenu()->click();
    EXPECT_EQ(scritte, QStringList{QStringLiteral("31-03-2010")});
}

TEST_F(Dialoghi, ScaglioniSenzaPraticaNonSiApre)
{
    ImpostaCasoAperto({});
    ApriScaglioni(nullptr, false);
    // One dialog in all, the message: the bracket editor itself must not follow it.
    ASSERT_EQ(desktop.dialogs, 1);
    EXPECT_TRUE(testi.front().startsWith(QStringLiteral("Gli scaglioni di tasso si inseriscono per la pratica aperta")));
    EXPECT_EQ(g.dbArchivio.scalar(QStringLiteral("SELECT count(*) FROM Scaglioni")).toInt(), 0);
    RegistraComandiCaseForm(); // the registration only stores the command
}

// An open case "K" running from 2005 to 2010, with one period already stored: up to 31-12-2005,
// band 1 up to 1000 at 5%. The editor therefore opens with one row in its grid and proposes
// 01-01-2006 as the next start.
struct ScaglioniAperti : Dialoghi
{
    QStringList dateFinali;
    void SetUp() override
    {
        // Goes first, because it opens the database and creates the table that the save below
        // writes to.
        Dialoghi::SetUp();
        EditorScaglioni e(d("01-01-2005"), d("31-12-2010"));
        e.ImpostaAl(QStringLiteral("31-12-2005"));
        e.ImpostaMassimo(1, c(1000));
        e.ImpostaTasso(1, c(5));
        e.Prosegui();
        SalvaScaglioni(g.dbArchivio, QStringLiteral("K"), false, e.RigheDaSalvare(QStringLiteral("K"), false));
        ImpostaCasoAperto([this] {
            // The last field is called with the new final date when the editor moves the end of
            // the case; dateFinali keeps these calls for the test to check.
            return std::optional<CasoPerScaglioni>(CasoPerScaglioni{
                QStringLiteral("K"), d("01-01-2005"), d("31-12-2010"), [this](const QString &t) { dateFinali << t; }});
        });
    }
    // Sorted by identifier, so that two readings can be compared row by row.
    db::Rows righe() const { return g.dbArchivio.query(QStringLiteral("SELECT * FROM Scaglioni ORDER BY IDScaglione")); }
};

TEST_F(ScaglioniAperti, LaChiusuraDallaBarraNonRegistra)
{
    const db::Rows prima = righe();
    risposta = [](QDialog &dialogo) {
        auto *s = qobject_cast<Scaglioni *>(&dialogo);
        if (!s)
            return;
        EXPECT_EQ(s->grdScaglioni()->rowCount(), 1);
        // The fixture gives band 1 only a maximum and a rate, so this amount is the program's own.
        EXPECT_EQ(s->grdScaglioni()->item(0, 3)->text(), QStringLiteral("€. 0,01"));
        EXPECT_EQ(s->txtDal()->text(), QStringLiteral("01-01-2006"));
        s->editor();
        s->txtAl()->setText(QStringLiteral("31-12-2006"));
        s->txtImportoMassimo(1)->setText(QStringLiteral("2.000"));
        // setText() does not emit editingFinished, which Qt sends when the user presses Return or
        // leaves the box. It is emitted by hand so that the entry is handled as finished before
        // Prosegui() reads the band.
        Q_EMIT s->txtImportoMassimo(1)->editingFinished();
        s->txtTasso(1)->setText(QStringLiteral("4,5"));
        Q_EMIT s->txtTasso(1)->editingFinished();
        s->Prosegui();
        // The new period is now in the grid but not yet in the table, which is what makes the
        // close below a real test.
        EXPECT_EQ(s->grdScaglioni()->rowCount(), 2);
        s->close();
    };
    ApriScaglioni(nullptr, false);
    const db::Rows dopo = righe();
    // Has to stop the test on a mismatch, since the loop indexes dopo by the size of prima.
    ASSERT_EQ(dopo.size(), prima.size());
    for (int i = 0; i < prima.size(); ++i)
        EXPECT_EQ(dopo[i].values(), prima[i].values());
}

// A click anywhere in the empty "al" box, then the digits at once: the date is typed from the
// box's start, whether the click gave it the focus or it had it already.
TEST_F(ScaglioniAperti, UnClicNellaDataVuotaLaScriveDallInizio)
{
    QStringList scritte;
    risposta = [&](QDialog &dialogo) {
        auto *s = qobject_cast<Scaglioni *>(&dialogo);
        if (!s)
            return;
        s->show();
        QApplication::setActiveWindow(s);
        QApplication::processEvents();
        for (int volta = 0; volta < 2; ++volta) {
            s->txtAl()->setText(QString());
            const QRect r = s->txtAl()->rect();
            // Near the right edge, far from where the date has to begin, so a caret left where the
            // click fell would be noticed.
            QTest::mouseClick(s->txtAl(), Qt::LeftButton, {}, QPoint(r.right() - 4, r.center().y()));
            // The keys go to whatever has the focus, not straight to the box, so the click itself
            // must have brought the focus there. Only digits are typed: the box adds the dashes,
            // and "31122006" becomes "31-12-2006".
            for (const char ch : std::string("31122006"))
                QTest::keyClick(QApplication::focusWidget(), ch);
            scritte << s->txtAl()->text();
            QApplication::processEvents();
        }
        s->close();
    };
    ApriScaglioni(nullptr, false);
    EXPECT_EQ(scritte, (QStringList{QStringLiteral("31-12-2006"), QStringLiteral("31-12-2006")}));
}

TEST_F(ScaglioniAperti, TerminaRegistraEUnErroreTieneApertaLaFinestra)
{
    bool apertaDopoErrore = false;
    risposta = [&](QDialog &dialogo) {
        auto *s = qobject_cast<Scaglioni *>(&dialogo);
        if (!s)
            return;
        s->txtAl()->setText(QStringLiteral("31-12-2006"));
        s->txtImportoMassimo(1)->setText(QStringLiteral("2.000"));
        Q_EMIT s->txtImportoMassimo(1)->editingFinished();
        s->txtTasso(1)->setText(QStringLiteral("4,5"));
        Q_EMIT s->txtTasso(1)->editingFinished();
        // Makes the save fail halfway: the stored period at 5% passes and the new one at 4,5% is
        // rejected. RAISE(ABORT) undoes just the failing statement, so the two rows found at the
        // end also show that the failed attempt left no duplicates.
        g.dbArchivio.execScript(QStringLiteral("CREATE TRIGGER pieno BEFORE INSERT ON Scaglioni WHEN NEW.Tasso = 4.5 "
                                               "BEGIN SELECT RAISE(ABORT, 'disco pieno'); END;"));
        // Called without Prosegui() first: the period still in the boxes is saved too, and the
        // second call below does not add it again.
        s->Termina();
        apertaDopoErrore = s->isVisible();
        g.dbArchivio.execScript(QStringLiteral("DROP TRIGGER pieno"));
        s->Termina();
    };
    const db::Rows prima = righe();
    ApriScaglioni(nullptr, false);
    EXPECT_TRUE(apertaDopoErrore);
    ASSERT_FALSE(testi.isEmpty());
    EXPECT_TRUE(testi.front().startsWith(QStringLiteral("Non è stato possibile registrare gli scaglioni")));
    const db::Rows dopo = righe();
    ASSERT_EQ(dopo.size(), 2);
    EXPECT_EQ(dopo[1]["DataFine"].toDate(), d("31-12-2006"));
    EXPECT_EQ(db::toCurrency(dopo[1]["Tasso"]), c(4.5));
    EXPECT_EQ(dopo[0]["IDScaglione"].toInt(), 1) << "every row takes the next free identifier at the save";
    EXPECT_EQ(dopo[1]["IDScaglione"].toInt(), 2);
    EXPECT_EQ(prima.size(), 1);
}

TEST_F(ScaglioniAperti, UnaDataFinaleOltreQuellaDellaPratica)
{
    risposta = [&](QDialog &dialogo) {
        // Prosegui() opens its dialogs while this handler is still running for the editor, so the
        // handler is entered again and tells them apart by type. Questions are answered Yes; a box
        // without that button needs nothing more.
        if (auto *mb = qobject_cast<QMessageBox *>(&dialogo)) {
            if (mb->button(QMessageBox::Yes))
                mb->button(QMessageBox::Yes)->click();
            return;
        }
        if (auto *cdf = qobject_cast<CorrezioneDataFinale *>(&dialogo)) {
            // Accepts the date as proposed; it becomes the new end of the case and reaches
            // dateFinali.
            cdf->cmdMenu()->click();
            return;
        }
        auto *s = qobject_cast<Scaglioni *>(&dialogo);
        if (!s)
            return;
        // One year past the end of the case, 31-12-2010.
        s->txtAl()->setText(QStringLiteral("31-12-2011"));
        s->Prosegui();
        EXPECT_EQ(s->editor().al(), QString()) << "nothing to confirm: band 1 is empty";
        EXPECT_EQ(s->editor().dataFineCaso(), d("31-12-2011"));
        s->close();
    };
    ApriScaglioni(nullptr, false);
    EXPECT_EQ(dateFinali, QStringList{QStringLiteral("31-12-2011")});
}

} // namespace

namespace {

// The bracket editor's boxes with a text too long, one too large and one well formed, typed with
// no pause: what the box holds and the band receives after Tab, and whether "Prosegui" adds the
// period.
struct CasoBanda
{
    // "txtTasso1" selects the rate box; the test takes any other name as the maximum of band 1.
    const char *casella;
    // Read as Latin-1, like mostrato, so both have to stay plain ASCII; motivo is read as UTF-8
    // for its accented letters.
    const char *digitato;
    const char *motivo;  // empty: taken
    const char *mostrato; // the box after Tab
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of CasoBanda;
// without it a failure would print the bytes of the struct.
void PrintTo(const CasoBanda &k, std::ostream *os) { *os << k.casella << " \"" << k.digitato << '"'; }

// The refused amounts include 10000000000000, just one above the maximum of 9.999.999.999.999.
// Rows with an empty reason must type 4.5 or 2000, because the test compares the band with those
// two values.
const CasoBanda kCasiBanda[] = {
    // "30062003" and "1234" were cut to "300" and "123", then Tab made them "0,00".
    {"txtTasso1", "30062003", "Il tasso indicato supera il massimo consentito (100%)", "30062003"},
    {"txtTasso1", "1234", "Il tasso indicato supera il massimo consentito (100%)", "1234"},
    {"txtTasso1", "4,555", "Il tasso indicato ha più decimali di quelli consentiti (2)", "4,555"},
    {"txtTasso1", "4.5", "", "4,50"},
    {"txtImportoMassimo1", "123456789012345678901234567",
     "L'importo indicato supera il massimo consentito (9.999.999.999.999)", "123456789012345678901234567"},
    {"txtImportoMassimo1", "10000000000000", "L'importo indicato supera il massimo consentito (9.999.999.999.999)",
     "10000000000000"},
    {"txtImportoMassimo1", "2000", "", "2.000,00"},
};

// Runs the inherited SetUp for each row of the table, so each case starts from a new database with
// one stored period.
class BandeScaglioni : public ScaglioniAperti, public ::testing::WithParamInterface<CasoBanda>
{
};

TEST_P(BandeScaglioni, LaCasellaTieneCioCheNonEntraEDiceIlPerche)
{
    const CasoBanda &k = GetParam();
    const QString motivo = QString::fromUtf8(k.motivo);
    bool visto = false;
    risposta = [&](QDialog &dialogo) {
        auto *s = qobject_cast<Scaglioni *>(&dialogo);
        if (!s)
            return;
        visto = true;
        s->show();
        QApplication::setActiveWindow(s);
        QApplication::processEvents();
        s->txtAl()->setText(QStringLiteral("31-12-2006"));
        // The other box of the band well formed, so that only the one tried decides.
        const bool tasso = QLatin1String(k.casella) == QLatin1String("txtTasso1");
        // The cast gives both arms of the conditional one type, so the same steps can work on
        // either box.
        CampoNumero *altra = tasso ? static_cast<CampoNumero *>(s->txtImportoMassimo(1)) : s->txtTasso(1);
        CampoNumero *prova = tasso ? static_cast<CampoNumero *>(s->txtTasso(1)) : s->txtImportoMassimo(1);
        altra->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(altra, tasso ? QStringLiteral("2000") : QStringLiteral("4,5"));
        // Moving the focus away ends the entry in the other box, so its value is in the band
        // before the tried one is typed.
        prova->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        // Drops whatever was said up to here; the check after Tab then counts only the messages
        // about the box being tried.
        testi.clear();
        QTest::keyClicks(prova, QString::fromLatin1(k.digitato));
        // A typed dot turns into the decimal comma at once, while the formatting waits for Tab:
        // "4.5" reads "4,5" here and "4,50" afterwards.
        EXPECT_EQ(prova->text(), QString::fromLatin1(k.digitato).replace(u'.', u',')) << "never cut while typing";
        QTest::keyClick(prova, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(testi, motivo.isEmpty() ? QStringList() : QStringList{motivo});
        EXPECT_EQ(prova->text(), QString::fromLatin1(k.mostrato));
        // A taken entry arrives as 4.5 or 2000; after a refused one the band still holds a default
        // Currency.
        const num::Currency atteso = motivo.isEmpty() ? (tasso ? c(4.5) : c(2000)) : num::Currency{};
        EXPECT_EQ(tasso ? s->editor().banda(1).tasso : s->editor().banda(1).massimo, atteso) << "never turned into 0";
        // Although Tab was pressed, the focus is back on the refused box for the user to correct
        // it.
        if (!motivo.isEmpty())
            EXPECT_EQ(s->focusWidget(), prova);
        testi.clear();
        s->Prosegui();
        QApplication::processEvents();
        // The stored period plus the new one when the entry is taken; the stored one alone when it
        // is refused.
        EXPECT_EQ(s->grdScaglioni()->rowCount(), motivo.isEmpty() ? 2 : 1);
        if (!motivo.isEmpty()) {
            // Prosegui() gives the same reason again, once, and leaves the typed text in the box.
            EXPECT_EQ(testi, QStringList{motivo});
            EXPECT_EQ(prova->text(), QString::fromLatin1(k.mostrato));
        }
        s->close();
    };
    ApriScaglioni(nullptr, false);
    // The checks above live in the handler; if the editor never opened, none of them would run,
    // and this line makes that a failure.
    EXPECT_TRUE(visto);
}

// GoogleTest numbers the cases by their place in the table, so inserting a row shifts the names of
// those after it.
INSTANTIATE_TEST_SUITE_P(Caselle, BandeScaglioni, ::testing::ValuesIn(kCasiBanda));

} // namespace
