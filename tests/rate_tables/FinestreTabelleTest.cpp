// The windows of the reference tables, offscreen: button states, colours, the editors' checks
// and writes, the keys.

#include "Archivi.h"
#include "foundation_ui/FakeDesktop.h"

#include "foundation/Errore.h"
#include "foundation/ui/Desktop.h"
#include "foundation/ui/TastiFunzione.h"
#include "ledger/DatiRiferimento.h"
#include "main_window/ui/MDIMain.h"
#include "rate_tables/IndiciIstat.h"
#include "rate_tables/TabelleTassi.h"
#include "rate_tables/TassiUsura.h"
#include "rate_tables/ui/AggIndiciISTAT.h"
#include "rate_tables/ui/AggTassi.h"
#include "rate_tables/ui/AggTasso.h"
#include "rate_tables/ui/AggTasso_Rend.h"
#include "rate_tables/ui/AggTassoUsura.h"
#include "rate_tables/ui/AggUsura.h"
#include "rate_tables/ui/Campi.h"
#include "rate_tables/ui/Comandi.h"
#include "rate_tables/ui/Comune.h"
#include "rate_tables/ui/GrigliaTassi.h"
#include "rate_tables/ui/GrigliaUsura.h"
#include "rate_tables/ui/OpzioniStampaUsura.h"
#include "rate_tables/ui/VisTassoUsura.h"
#include "rate_tables/ui/VisteComuni.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <gtest/gtest.h>

using namespace rate_tables;

namespace {

// The old value &H80FFFF is laid out blue, green, red: blue 80 hex is 128 and green and red are
// FF, which gives 255, 255, 128 in the order QColor takes. The tests compare it with the
// background of rows the user typed.
const QColor kGiallo(255, 255, 128); // lngColoreRigheUtente &H80FFFF

// Ground shared by the tests of these windows. The member order matters: ambito and scoped are
// built on f.g and desktop, so those two have to be declared first and, since destruction runs
// backwards, outlive them. Windows made inside a test body go away before any of these members.
struct FinestreTabelle : ::testing::Test
{
    tabelletest::ArchivioPiccolo f;
    AmbitoGlobali ambito{f.g};
    FakeDesktop desktop;
    desktop::ScopedDesktop scoped{desktop};
    // Message boxes are listed here too, because the name is taken before the lambda looks at the
    // kind of dialog. A check on the size of this list therefore also counts boxes.
    QStringList dialoghi; // object names, in order
    QStringList messaggi; // texts of the message boxes
    // Answers of the questions (Yes/No), in order; an empty list answers No.
    QList<bool> risposte;
    // Plays the user in dialogs that are not message boxes. A test sets it before the call that
    // opens the dialog; left unset, the dialog is only recorded in dialoghi and gets no input.
    std::function<void(QDialog &)> risposta;

    FinestreTabelle()
    {
        f.g.strSimboloEuro = QStringLiteral("€");
        // A click made inside risposta can raise a message box of its own, and that box comes back
        // through this same lambda while the outer call is still running. This is how one Nuovo()
        // in a test can run an editor, its date question and its refusal, with the texts gathered
        // in messaggi in the order they appeared.
        desktop.answer = [this](QDialog &d) {
            dialoghi << d.objectName();
            if (auto *m = qobject_cast<QMessageBox *>(&d)) {
                messaggi << m->text();
                if (d.objectName() == QLatin1String("MsgDomanda")) {
                    // takeFirst uses up one answer for each question, so a test must queue them in
                    // the order the questions come. When the list has run out, si is false and the
                    // box gets a No without any failure being raised.
                    const bool si = !risposte.isEmpty() && risposte.takeFirst();
                    // Buttons are found by role, not by label or position. With si true the first
                    // button of YesRole is clicked; with si false, the first button of any other
                    // role. One click is enough to close the box, hence the break.
                    for (QAbstractButton *b : m->buttons())
                        if ((m->buttonRole(b) == QMessageBox::YesRole) == si) {
                            b->click();
                            break;
                        }
                }
                return;
            }
            if (risposta)
                risposta(d);
        };
    }

    // A user row and a supplied one in the legal-rate table.
    void dueTassi()
    {
        // The supplied row is dated 2020 and the user's 2021, so the list shows the supplied one
        // as row 0 and the user's as row 1. The tests rely on these positions, and on 01-01-2021
        // being the latest date.
        f.tassoFornito(QStringLiteral("Tas_Lega"), QDate(2020, 1, 1), 0.05);
        InserisciTasso(f.a(), TipoDelTasso(f.g, 0), QDate(2021, 1, 1), 0.01);
    }

    // selectRow changes the selection but does not emit clicked, which Qt sends for a mouse click.
    // The signal is emitted by hand so that a window listening to it reacts as it would to a user.
    // The row must exist in the model.
    static void seleziona(QTableView *v, int riga)
    {
        v->selectRow(riga);
        Q_EMIT v->clicked(v->model()->index(riga, 0));
    }
};

} // namespace

TEST_F(FinestreTabelle, RateListButtonStatesAndColours)
{
    dueTassi();
    AggTassi w(f.g, 0);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Aggiornamento Tasso di interesse legale"));
    // The window has not been shown, so isVisible would be false for both grids and prove nothing.
    // isHidden tells whether the grid itself was hidden.
    EXPECT_TRUE(w.griglia()->grdTassi_Rend()->isHidden());
    EXPECT_FALSE(w.griglia()->grdTassi()->isHidden());
    EXPECT_TRUE(w.cmdMenu(0)->isEnabled());
    // Buttons 1 and 2 act on a row and stay disabled until one is selected, as the end of the test
    // shows. Button 3 needs only a list that is not empty: it is enabled here with two rows and
    // disabled in the test of the empty list.
    EXPECT_FALSE(w.cmdMenu(1)->isEnabled());
    EXPECT_FALSE(w.cmdMenu(2)->isEnabled());
    EXPECT_TRUE(w.cmdMenu(3)->isEnabled());
    EXPECT_TRUE(w.cmdMenu(4)->isEnabled());
    QTableView *v = w.griglia()->grdTassi();
    // The key column stays in the model though the view hides it. For a row the user typed the
    // stored key is UTENTE, as the next test reads back from the table.
    EXPECT_TRUE(v->isColumnHidden(ModelloTassi::ColChiave));
    const QAbstractItemModel *m = v->model();
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_FALSE(m->index(0, 0).data(Qt::BackgroundRole).isValid()) << "a supplied row is drawn plain";
    // The colour is asked of every column of the model, the hidden one included, so that a user
    // row is yellow across its whole width.
    for (int c = 0; c < ModelloTassi::NumeroColonne; ++c)
        EXPECT_EQ(m->index(1, c).data(Qt::BackgroundRole).value<QColor>(), kGiallo) << c;
    // The stored 0.01 is shown with a decimal comma and padded to three decimals, the precision
    // that the editor accepts.
    EXPECT_EQ(m->index(1, ModelloTassi::ColTasso).data().toString(), QStringLiteral("0,010"));
    seleziona(v, 0);
    EXPECT_TRUE(w.cmdMenu(1)->isEnabled());
    EXPECT_TRUE(w.cmdMenu(2)->isEnabled());
}

TEST_F(FinestreTabelle, EmptyRateListOffersOnlyNew)
{
    AggTassi w(f.g, 4);
    for (int i : {1, 2, 3})
        EXPECT_FALSE(w.cmdMenu(i)->isEnabled()) << i;
    // "&Nuovo" on an empty table asks nothing about the date and writes the user's row.
    risposta = [](QDialog &d) {
        auto *e = qobject_cast<AggTasso *>(&d);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->windowTitle(), QStringLiteral("Inserimento tasso"));
        e->txtData->setText(QStringLiteral("01-02-2026"));
        e->txtTasso->setText(QStringLiteral("0"));
        e->cmdMenu[0]->click();
    };
    // The editor runs to its end inside this call, so risposta has to be in place already. With no
    // earlier row there is no latest date to compare with, and the message list must stay empty.
    w.Nuovo();
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join(" / ").toStdString();
    ASSERT_EQ(w.griglia()->righe(), 1);
    // Buttons 1 and 2 need a selected row, and no row was clicked here: after the insertion the
    // list itself has to leave the new row ready to be changed or deleted.
    for (int i : {1, 2, 3})
        EXPECT_TRUE(w.cmdMenu(i)->isEnabled()) << i;
    const RigaTasso r = CaricaTassi(f.a(), TipoDelTasso(f.g, 4)).at(0);
    // A typed 0 is a rate like any other and gets stored. It differs from an empty box, which the
    // save refuses with a message of its own.
    EXPECT_EQ(r.Tasso, 0.0);
    EXPECT_EQ(r.Chiave, QStringLiteral("UTENTE"));
    EXPECT_EQ(r.Causale, QStringLiteral("Prime-rate A.B.I. (inserito dall'utente)"));
}

TEST_F(FinestreTabelle, SuppliedRowIsRefusedAndUserRowGoesAfterItsDelete)
{
    dueTassi();
    AggTassi w(f.g, 0);
    QTableView *v = w.griglia()->grdTassi();
    w.Modifica();
    // takeLast removes the text it checks, so the list is empty again before the next command and
    // an old message cannot satisfy a later check.
    EXPECT_EQ(messaggi.takeLast(), QStringLiteral("E' necessario selezionare un tasso"));
    seleziona(v, 0);
    w.Modifica();
    EXPECT_EQ(messaggi.takeLast(), QStringLiteral("Non è possibile modificare questo tasso"));
    w.Cancella();
    EXPECT_EQ(messaggi.takeLast(), QStringLiteral("Non è possibile cancellare questo tasso"));
    EXPECT_EQ(CaricaTassi(f.a(), TipoDelTasso(f.g, 0)).size(), 2);

    seleziona(v, 1);
    // The same command on the same row is tried with both answers. The No must leave the two rows
    // and the selection alone, since the Yes that follows deletes without selecting again.
    risposte = {false};
    w.Cancella();
    EXPECT_EQ(messaggi.takeLast(), QStringLiteral("Si conferma la cancellazione del tasso selezionato?"));
    EXPECT_EQ(w.griglia()->righe(), 2);
    risposte = {true};
    w.Cancella();
    EXPECT_EQ(w.griglia()->righe(), 1);
    EXPECT_EQ(CaricaTassi(f.a(), TipoDelTasso(f.g, 0)).size(), 1);
    // After a deletion nothing is selected, so a second Cancella cannot fall on the row that moved
    // up into the freed position.
    EXPECT_TRUE(w.griglia()->rigaSelezionata() == std::nullopt);
    // A row already gone from the table: refused with the reason, the list row stays.
    InserisciTasso(f.a(), TipoDelTasso(f.g, 0), QDate(2022, 1, 1), 2);
    // Reloads the list from the table so that it shows the 2022 row. The DELETE that follows goes
    // straight to the archive, which leaves the window with a row that no longer exists there.
    w.CaricaTassi();
    // Dates are stored as year-month-day text, which is why the literal is 2022-01-01, while the
    // message shows the same day as 01-01-2022.
    f.a().exec(QStringLiteral("DELETE FROM Tas_Lega WHERE Data = '2022-01-01'"));
    seleziona(v, 1);
    risposte = {true};
    w.Cancella();
    EXPECT_EQ(messaggi.takeLast(), QStringLiteral("Il tasso del 01-01-2022 non è più presente nell'archivio"));
    EXPECT_EQ(w.griglia()->righe(), 2);
}

// The date question: a date equal to the latest asks (No writes nothing), a later one asks
// nothing; a date the table holds is refused with the dialog left open.
TEST_F(FinestreTabelle, RateEditorDateRules)
{
    dueTassi();
    AggTassi w(f.g, 0);
    // A copy of the whole table, taken before any attempt. Comparing it afterwards catches a
    // changed row as well as an added one, which a count of rows would miss.
    const auto prima = f.righe(QStringLiteral("Tas_Lega"));
    int registrazioni = 0;
    QString data = QStringLiteral("01-01-2021");
    risposta = [&](QDialog &d) {
        auto *e = qobject_cast<AggTasso *>(&d);
        ASSERT_TRUE(e);
        e->txtData->setText(data);
        e->txtTasso->setText(QStringLiteral("3"));
        e->cmdMenu[0]->click();
        ++registrazioni;
        // The date typed in both runs is 01-01-2021, so the right-hand side is true and the editor
        // has to be still open after the click, both when the question gets a No and when the Yes
        // is followed by the refusal.
        EXPECT_TRUE(d.isVisible() == (data != QStringLiteral("01-03-2021")));
    };
    // The latest stored date is 01-01-2021 and the typed one is the same day. The question comes
    // for an equal date too, although its text speaks only of an earlier one.
    risposte = {false};
    w.Nuovo();
    EXPECT_EQ(messaggi.value(0), QStringLiteral("La data indicata è anteriore a quella\ndell'ultimo tasso inserito. Continuo?"));
    EXPECT_EQ(f.righe(QStringLiteral("Tas_Lega")), prima);

    messaggi.clear();
    risposte = {true};
    w.Nuovo();
    // Two texts in a fixed order: the question, answered Yes, and then the refusal because the
    // table already holds that date. Confirming the question does not lift the rule of one rate
    // per date.
    ASSERT_EQ(messaggi.size(), 2);
    EXPECT_EQ(messaggi.value(1), MessaggioDataPresente(QDate(2021, 1, 1)));
    EXPECT_EQ(f.righe(QStringLiteral("Tas_Lega")), prima);

    messaggi.clear();
    data = QStringLiteral("1-3-21"); // normalised on the way
    risposta = [&](QDialog &d) {
        auto *e = qobject_cast<AggTasso *>(&d);
        // The year has two digits here and is read as 2021, as the last check shows. The first of
        // March is later than the latest stored date, so no question comes and the editor closes
        // on the first click.
        e->txtData->setText(QStringLiteral("01-03-21"));
        e->txtTasso->setText(QStringLiteral("3"));
        e->cmdMenu[0]->click();
        EXPECT_FALSE(d.isVisible());
    };
    w.Nuovo();
    EXPECT_TRUE(messaggi.isEmpty());
    EXPECT_EQ(CaricaTassi(f.a(), TipoDelTasso(f.g, 0)).last().Data, QDate(2021, 3, 1));
}

// The editors' date boxes are the program's: every date key, on each of them.
TEST_F(FinestreTabelle, EditorDateKeys)
{
    AggTasso tasso(f.g, TipoDelTasso(f.g, 0), std::nullopt, std::nullopt);
    AggUsura usura(f.g, std::nullopt);
    // Each row is a date, a key and the date expected. Plus and minus on the keypad move by a day,
    // with Ctrl by a month, with Alt by a week. 31-01-2026 plus a month is cut to 28-02-2026, and
    // 03-01-2026 minus seven days crosses into 2025. Alt with End or Home goes to the last or
    // first day of the month, the 29th in the leap year 2028.
    struct Caso
    {
        int tasto;
        Qt::KeyboardModifiers modificatori;
        const char *prima;
        const char *dopo;
    } casi[] = {
        {Qt::Key_Plus, Qt::KeypadModifier, "28-02-2024", "29-02-2024"},
        {Qt::Key_Minus, Qt::KeypadModifier, "01-03-2026", "28-02-2026"},
        {Qt::Key_Plus, Qt::KeypadModifier | Qt::ControlModifier, "31-01-2026", "28-02-2026"},
        {Qt::Key_Minus, Qt::KeypadModifier | Qt::AltModifier, "03-01-2026", "27-12-2025"},
        {Qt::Key_End, Qt::AltModifier, "10-02-2028", "29-02-2028"},
        {Qt::Key_Home, Qt::AltModifier, "10-02-2028", "01-02-2028"},
        // The main keyboard's plus is typed, not a step: the mask takes no sign.
        {Qt::Key_Plus, Qt::NoModifier, "10-02-2028", "10-02-2028"},
    };
    for (CampoData *campo : {tasso.txtData, usura.txtDal, usura.txtAl}) {
        for (const Caso &c : casi) {
            campo->setText(QString::fromLatin1(c.prima));
            // A date in the form dd-mm-yyyy has ten characters, so the cursor stands after the
            // last one, as it would when the user has just finished typing.
            campo->setCursorPosition(10);
            // The plus carries its character with it, so that the main keyboard's key really tries
            // to insert a sign. The other keys are sent without text and can act only as commands.
            pressKey(campo, c.tasto, c.modificatori, c.tasto == Qt::Key_Plus ? QStringLiteral("+") : QString());
            EXPECT_EQ(campo->text(), QString::fromLatin1(c.dopo)) << campo->objectName().toStdString() << " " << c.prima;
        }
        campo->clear();
        pressKey(campo, Qt::Key_D, Qt::ControlModifier);
        EXPECT_EQ(campo->data(), QDate::currentDate()) << campo->objectName().toStdString();
        // On an empty box the steps do nothing.
        campo->clear();
        pressKey(campo, Qt::Key_Plus, Qt::KeypadModifier, QStringLiteral("+"));
        EXPECT_TRUE(campo->vuoto());
    }
}

TEST_F(FinestreTabelle, RateEditorBadInput)
{
    AggTasso e(f.g, TipoDelTasso(f.g, 0), std::nullopt, std::nullopt);
    // Shown on purpose: the check on isVisible at the end of the test means something only if the
    // editor was visible at the start.
    e.show();
    e.Registra();
    EXPECT_EQ(messaggi.takeLast(), QStringLiteral("E' necessario indicare la data"));
    // A text that is no date clears the box and stays there, without a message.
    e.txtData->setText(QStringLiteral("31-04-2026"));
    EXPECT_FALSE(e.txtData->convalida(true));
    EXPECT_TRUE(e.txtData->vuoto());
    EXPECT_TRUE(messaggi.isEmpty());
    e.txtData->setText(QStringLiteral("30-04-2026"));
    e.Registra();
    EXPECT_EQ(messaggi.takeLast(), QStringLiteral("E' necessario indicare il tasso"));
    // The rate box takes 0 to 999 with three decimals: a sign or a letter cannot be typed; a text
    // past the limit stays whole in the box and the save refuses it with the reason.
    int pos = 0;
    for (const char *rifiutato : {"-1", "abc"}) {
        QString t = QString::fromLatin1(rifiutato);
        // Invalid is the answer that makes a line edit drop a keystroke. The validator is asked
        // directly because setText does not pass through it, which is also how the next loop gets
        // texts into the box that nobody could type.
        EXPECT_EQ(e.txtTasso->validator()->validate(t, pos), QValidator::Invalid) << rifiutato;
    }
    // Each text breaks one rule: 1000 is above 999, 1,2345 has four decimals and 1,2,3 has two
    // commas. The text must still be in the box after the refusal, so the user corrects it instead
    // of typing it again.
    for (const auto &[testo, motivo] :
         {std::pair{"1000", "Il tasso indicato supera il massimo consentito (999%)"},
          std::pair{"1,2345", "Il tasso indicato ha più decimali di quelli consentiti (3)"},
          std::pair{"1,2,3", "Il tasso indicato non è valido"}}) {
        e.txtTasso->setText(QString::fromLatin1(testo));
        e.Registra();
        ASSERT_FALSE(messaggi.isEmpty()) << testo;
        EXPECT_EQ(messaggi.takeLast(), QString::fromUtf8(motivo));
        EXPECT_EQ(e.txtTasso->text(), QString::fromLatin1(testo));
    }
    // The check is for anything but Invalid, since an empty box or a lone comma is a step on the
    // way to a number and may be Intermediate. A dot is let through as well as a comma.
    for (const char *accettato : {"999", "2,675", "0", "", "1.5", ","}) {
        QString t = QString::fromLatin1(accettato);
        EXPECT_NE(e.txtTasso->validator()->validate(t, pos), QValidator::Invalid) << accettato;
    }
    EXPECT_TRUE(e.isVisible());
    EXPECT_TRUE(CaricaTassi(f.a(), TipoDelTasso(f.g, 0)).isEmpty());
}

// The list shows the stored three decimals and the editor writes them back unchanged.
TEST_F(FinestreTabelle, AUserRateOf2675SurvivesModify)
{
    // 2.675 has no exact binary form, so any rounding to two decimals on the way would show as
    // 2,67 or 2,68. The second row, dated 2022, keeps the edited one from being the latest and so
    // brings up the date question.
    InserisciTasso(f.a(), TipoDelTasso(f.g, 0), QDate(2021, 1, 1), 2.675);
    InserisciTasso(f.a(), TipoDelTasso(f.g, 0), QDate(2022, 1, 1), 1);
    AggTassi w(f.g, 0);
    seleziona(w.griglia()->grdTassi(), 0);
    risposte = {true}; // an older date than the latest asks
    risposta = [](QDialog &d) {
        auto *e = qobject_cast<AggTasso *>(&d);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->windowTitle(), QStringLiteral("Modifica tasso"));
        EXPECT_EQ(e->txtData->text(), QStringLiteral("01-01-2021"));
        EXPECT_EQ(e->txtTasso->text(), QStringLiteral("2,675"));
        // The click saves with nothing changed. Whatever differs afterwards would come from
        // turning the number into text and back.
        e->cmdMenu[0]->click();
    };
    w.Modifica();
    EXPECT_EQ(TestoTasso(CaricaTassi(f.a(), TipoDelTasso(f.g, 0)).at(0).Tasso), QStringLiteral("2,675"));
    EXPECT_EQ(w.griglia()->modelloTassi()->index(0, ModelloTassi::ColTasso).data().toString(), QStringLiteral("2,675"));
}

TEST_F(FinestreTabelle, YieldEditorWorksOutTheNet)
{
    // Element 3 keeps yields, with a gross, a tax and a net value, and uses the second grid,
    // grdTassi_Rend, in place of the plain one.
    AggTassi w(f.g, 3);
    EXPECT_TRUE(w.griglia()->grdTassi()->isHidden());
    // This table has supplied rows from the start, so the test counts from what it finds instead
    // of expecting a fixed number.
    const QList<RigaRendimento> forniti = CaricaRendimenti(f.a(), TipoDelTasso(f.g, 3));
    risposta = [](QDialog &d) {
        auto *e = qobject_cast<AggTasso_Rend *>(&d);
        ASSERT_TRUE(e);
        // Every field empty: the date first; then the gross yield; then the tax.
        e->Registra();
        e->txtData->setText(QStringLiteral("01-01-2030"));
        e->Registra();
        e->txtLordo->setText(QStringLiteral("8,321"));
        // The editor reacts to this signal by working out the net, and the test emits it by hand
        // after setText.
        Q_EMIT e->txtLordo->valoreModificato();
        EXPECT_EQ(e->txtNetto->text(), QString()) << "no tax yet: the net stays";
        e->Registra();
        e->txtImposta->setText(QStringLiteral("12,5"));
        Q_EMIT e->txtImposta->valoreModificato();
        // The net is the gross less the tax: 8,321 x (1 - 0,125) = 7,280875. It is rounded to four
        // decimals, 7,2809, and written with six, hence the two zeros at the end.
        EXPECT_EQ(e->txtNetto->text(), QStringLiteral("7,280900"));
        e->Registra();
    };
    w.Nuovo();
    // Three saves are refused, each naming the first field still missing, and the fourth goes
    // through without a text. The order of the messages is the order in which the editor checks
    // its fields.
    EXPECT_EQ(messaggi, (QStringList{"E' necessario indicare la data", "E' necessario indicare il tasso lordo",
                                     "E' necessario indicare la percentuale dell'imposta"}));
    const QList<RigaRendimento> dopo = CaricaRendimenti(f.a(), TipoDelTasso(f.g, 3));
    ASSERT_EQ(dopo.size(), forniti.size() + 1);
    EXPECT_EQ(TestoNetto(dopo.last().Netto), QStringLiteral("7,280900"));
    // The new yield is dated 2030, later than the supplied ones, so it is the last row of the
    // grid.
    EXPECT_EQ(w.griglia()->grdTassi_Rend()->model()->index(w.griglia()->righe() - 1, 0).data(Qt::BackgroundRole).value<QColor>(),
              kGiallo);
    // A supplied yield row is refused.
    seleziona(w.griglia()->grdTassi_Rend(), 0);
    messaggi.clear();
    w.Modifica();
    EXPECT_EQ(messaggi, QStringList{kNonModificabile});
}

TEST_F(FinestreTabelle, KeysOfTheRateList)
{
    // Allocated on the heap because closing the window deletes it; a window on the stack would be
    // destroyed twice. The QPointer turns null when that happens, and events are processed before
    // it is read.
    AggTassi *w = new AggTassi(f.g, 0);
    QPointer<AggTassi> guardia(w);
    w->show();
    pressKey(w->griglia()->grdTassi(), Qt::Key_S, Qt::ControlModifier);
    // risposta is not set, so the dialog opened by Ctrl+S is recorded by name and left again
    // without input.
    EXPECT_EQ(dialoghi, QStringList{QStringLiteral("Pref_Stampe")});
    pressKey(w->griglia()->grdTassi(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(guardia.isNull()) << "Esc closes the window";
}

TEST_F(FinestreTabelle, IndexEditorYears)
{
    const SerieIndici s = SerieModificabile(f.g, 0);
    // Two incomplete years with a gap between them: 2000 has two months and 2002 only one. The
    // months left out must not stop the editor, and 2001 must still be offered.
    f.a().exec(QStringLiteral("INSERT INTO IndiciCostoVita (Anno, GEN, FEB) VALUES (2000, 110.5, 111)"));
    f.a().exec(QStringLiteral("INSERT INTO IndiciCostoVita (Anno, GEN) VALUES (2002, 118.2)"));
    // The last argument stands for the current year. Fixing it at 2003 keeps the list of years the
    // same whenever the test is run.
    AggIndiciISTAT w(f.g, 0, nullptr, 2003);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Aggiornamento indice ISTAT - Costo della vita"));
    QStringList anni;
    for (int i = 0; i < w.cboAnno->count(); ++i)
        anni << w.cboAnno->itemText(i);
    // The list runs without holes from the current year down to the first stored one, latest
    // first. The test uses these positions further on: index 3 is 2000 and index 1 is 2002.
    EXPECT_EQ(anni, (QStringList{"2003", "2002", "2001", "2000"}));
    EXPECT_EQ(w.annoScelto(), 2003) << "the current year is preselected";
    EXPECT_TRUE(w.cmdMenu[0]->isEnabled());
    EXPECT_EQ(w.txtMese[0]->text(), QStringLiteral("0,00"));

    // 2000: read-only, "&Registra" disabled, keys dropped.
    w.cboAnno->setCurrentIndex(3);
    EXPECT_FALSE(w.cmdMenu[0]->isEnabled());
    EXPECT_EQ(w.txtMese[0]->text(), QStringLiteral("110,50"));
    w.show();
    w.txtMese[0]->setFocus();
    pressKey(w.txtMese[0], Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    EXPECT_EQ(w.txtMese[0]->text(), QStringLiteral("110,50"));
    // Called directly, past the disabled button. The stored January must be the same afterwards,
    // so the lock on the year does not rest on the button alone.
    w.Registra();
    EXPECT_EQ(LeggiAnnoIndici(f.a(), s, 2000)->at(0), num::asSingle(110.5));

    // 2002: an emptied month becomes 0 and the save writes exactly the twelve shown values.
    w.cboAnno->setCurrentIndex(1);
    EXPECT_EQ(w.txtMese[0]->text(), QStringLiteral("118,20"));
    // Months 1 to 11 get 101,25 to 111,25, each a different value, so a month written in the wrong
    // column would show. January keeps the 118,20 read from the table, and the last box is then
    // emptied.
    for (int i = 1; i < 12; ++i)
        w.txtMese[i]->setText(QString::number(100 + i) + QStringLiteral(",25"));
    w.txtMese[11]->clear();
    w.Registra();
    const auto letti = LeggiAnnoIndici(f.a(), s, 2002);
    ASSERT_TRUE(letti);
    // 118.2 has no exact binary form and is compared in single precision with a tolerance, whereas
    // the emptied month has to be exactly zero.
    EXPECT_FLOAT_EQ(float((*letti)[0]), 118.2f);
    EXPECT_FLOAT_EQ(float((*letti)[1]), 101.25f);
    EXPECT_EQ((*letti)[11], 0.0);
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join(" / ").toStdString();
}

TEST_F(FinestreTabelle, IndexEditorOfAnEmptySeriesOffersThe2000s)
{
    // No row is stored for this series, so there is no first year to start from; with 2002 as the
    // current year two choices are offered. The table must stay empty until the save, which writes
    // only the selected year.
    AggIndiciISTAT w(f.g, 4, nullptr, 2002);
    EXPECT_EQ(w.cboAnno->count(), 2);
    // A year the series lacks becomes a row only through "&Registra".
    EXPECT_TRUE(AnniSerie(f.a(), SerieModificabile(f.g, 4)).isEmpty());
    w.txtMese[0]->setText(QStringLiteral("99,9"));
    w.Registra();
    EXPECT_EQ(AnniSerie(f.a(), SerieModificabile(f.g, 4)), QList<int>{2002});
    // An element that has no series is refused by the constructor, so no window without data
    // behind it comes into being.
    EXPECT_THROW(AggIndiciISTAT(f.g, 7), Errore);
}

// The sliding scale ended on 31-12-1997: its menu item says so, then opens the editor on the
// years up to 1997; a value typed there reaches the calculation's reference data.
TEST_F(FinestreTabelle, SlidingScaleEditorTakesTheYearsUpTo1997)
{
    MDIMain m(f.g);
    m.show();
    // The function key actions are cleared before they are registered, so this test starts from
    // the registrations it makes itself and not from those of another one.
    AzzeraAzioniTastiFunzione();
    RegistraComandiRateTables();
    m.voce(QStringLiteral("itmScalaMobile"))->trigger();
    // The notice comes first and the editor opens in the same trigger, once the notice has been
    // answered. One text is expected now and still one after the save.
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_TRUE(messaggi[0].startsWith(QStringLiteral("Gi indici sindacali della c.d. scala mobile")));
    AggIndiciISTAT *w = FinestraAggIndiciISTAT(m, 1);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Aggiornamento indice ISTAT - Scala mobile"));
    // Both ends count: 1997 - 1947 + 1 = 51 years, all offered although the series has no row yet.
    ASSERT_EQ(w->cboAnno->count(), 1997 - 1947 + 1);
    EXPECT_EQ(w->cboAnno->itemText(0), QStringLiteral("1997"));
    EXPECT_EQ(w->cboAnno->itemText(w->cboAnno->count() - 1), QStringLiteral("1947"));
    for (int anno : {1998, 2000, 2001, QDate::currentDate().year()})
        EXPECT_EQ(w->cboAnno->findData(anno), -1) << anno;
    EXPECT_EQ(w->annoScelto(), 1997);
    EXPECT_TRUE(w->cmdMenu[0]->isEnabled());

    w->txtMese[5]->setFocus();
    // The box already shows 0,00. Without selecting it all, the typed characters would be added to
    // that text instead of replacing it.
    pressKey(w->txtMese[5], Qt::Key_A, Qt::ControlModifier); // the shown 0,00 is typed over
    // The digit keys follow one another in Qt, so Key_0 plus the value of the digit gives the
    // right key. Typing key by key also goes through the validator, which setText would skip.
    for (const QChar c : QStringLiteral("105,3"))
        pressKey(w->txtMese[5], c == u',' ? Qt::Key_Comma : Qt::Key_0 + c.digitValue(), Qt::NoModifier, QString(c));
    EXPECT_EQ(w->txtMese[5]->text(), QStringLiteral("105,3"));
    w->cmdMenu[0]->click();
    // The window is looked up again because the save has closed it; from here on w must not be
    // used.
    EXPECT_FALSE(FinestraAggIndiciISTAT(m, 1)) << "the save closes the editor";
    EXPECT_EQ(messaggi.size(), 1) << messaggi.join(" / ").toStdString();

    const ledger::DatiRiferimento rif = ledger::CaricaDatiRiferimento(f.a(), QDate());
    const auto *v = rif.valoriIndici(1, 1997);
    ASSERT_TRUE(v);
    // Months count from zero, so index 5 is the sixth box, the one typed into. Its neighbour, left
    // alone, arrives as zero.
    EXPECT_EQ((*v)[5], 105.3);
    EXPECT_EQ((*v)[4], 0.0);
    EXPECT_FALSE(rif.valoriIndici(1, 1998));

    // No year after 1997 (nor before 1947) is written, even when asked directly.
    const SerieIndici s = SerieModificabile(f.g, 1);
    MesiIndice valori{};
    // One month is enough for a year with something to write; the others stay zero from the
    // braces. The refusal must come from the year alone, tried on both sides of the range, and the
    // list of years afterwards shows that nothing was left behind.
    valori[0] = 100;
    for (int anno : {1998, 2001, 1946})
        EXPECT_THROW(RegistraAnnoIndici(f.a(), s, anno, valori), Errore) << anno;
    EXPECT_EQ(AnniSerie(f.a(), s), QList<int>{1997});
}

TEST_F(FinestreTabelle, UsuryListStatesAndRefusals)
{
    // The number returned identifies the supplied row. It is kept to look that row up again after
    // the refused change and deletion.
    const qint32 fornita = f.usuraFornita(QDate(2010, 1, 1), QDate(2010, 3, 31), 3, 0, 5000, 2.5);
    InserisciTassoUsura(f.a(), TassoUsuraDigitato{QDate(2026, 1, 1), QDate(2026, 3, 31), 6, {},
                                                  num::Currency::fromWhole(50000), 9.5});
    AggTassoUsura w(f.g);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Aggiornamento Tassi di usura"));
    EXPECT_FALSE(w.cmdMenu(1)->isEnabled());
    EXPECT_TRUE(w.cmdMenu(3)->isEnabled());
    const ModelloUsura *m = w.griglia()->modello();
    ASSERT_EQ(m->rowCount(), 2);
    // Ten columns here against eleven in the view window, whose model has the threshold rate as
    // well.
    EXPECT_EQ(m->columnCount(), 10);
    EXPECT_EQ(m->index(0, ModelloUsura::ColTassoAuto - 1).data().toString(), QStringLiteral("A"));
    EXPECT_EQ(m->index(0, ModelloUsura::ColScaglione).data().toString(), QStringLiteral("fino a €. 5.000,00"));
    EXPECT_EQ(m->index(0, ModelloUsura::ColTasso).data().toString(), QStringLiteral("2,500"));
    EXPECT_FALSE(m->index(0, 1).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(m->index(1, 1).data(Qt::BackgroundRole).value<QColor>(), kGiallo);
    QTableView *v = w.griglia()->grdUsura();
    EXPECT_TRUE(v->isColumnHidden(0));
    EXPECT_FALSE(v->isColumnHidden(5));
    EXPECT_TRUE(v->isColumnHidden(6));
    // The status line names the rule of the quarter shown.
    EXPECT_TRUE(w.StatusBar()->text().startsWith(QStringLiteral("Dal 14-05-2011")));
    seleziona(v, 0);
    EXPECT_EQ(w.StatusBar()->text(), QStringLiteral("Il tasso-soglia è dato dal tasso medio aumentato del 50%"));
    EXPECT_TRUE(w.cmdMenu(1)->isEnabled());
    w.Modifica();
    w.Cancella();
    EXPECT_EQ(messaggi, (QStringList{kNonModificabile, kNonCancellabile}));
    ASSERT_TRUE(LeggiTassoUsura(f.a(), fornita));
    // Row 1 is the user's, so the deletion asks once and then goes through. The supplied row is
    // the one that remains, in the list and in the table alike.
    seleziona(v, 1);
    risposte = {true};
    w.Cancella();
    EXPECT_EQ(m->rowCount(), 1);
    EXPECT_EQ(CaricaTassiUsura(f.a()).size(), 1);
}

TEST_F(FinestreTabelle, UsuryEditorChecksInOrder)
{
    AggUsura e(f.g, std::nullopt);
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Inserimento tasso usura"));
    EXPECT_EQ(e.optCategorie.size(), 11);
    EXPECT_EQ(e.categoriaScelta(), 0);
    // One save is tried after each field is filled, so each refusal names the next field missing:
    // start date, end date, largest amount, rate. The category brings no message because the first
    // option is selected from the start.
    e.Registra();
    e.txtDal->setText(QStringLiteral("01-04-2026"));
    e.Registra();
    e.txtAl->setText(QStringLiteral("30-06-2026"));
    e.Registra();
    // An amount of 0 is treated like an empty box, which is why the same text comes twice. For the
    // rate it is the other way round: the 0 typed further on is accepted and stored.
    e.txtImportoMassimo->setText(QStringLiteral("0"));
    e.Registra();
    // The dot separates thousands: the text is read as fifteen thousand, as the class described at
    // the end of the test shows.
    e.txtImportoMassimo->setText(QStringLiteral("15.000"));
    e.Registra();
    EXPECT_EQ(messaggi, (QStringList{"E' necessario indicare la data iniziale", "E' necessario indicare la data finale",
                                     "E' necessario indicare l'importo massimo", "E' necessario indicare l'importo massimo",
                                     "E' necessario indicare il tasso"}));
    EXPECT_TRUE(CaricaTassiUsura(f.a()).isEmpty());
    e.txtTasso->setText(QStringLiteral("0"));
    // A quarter typed backwards is refused, the end date to mend.
    messaggi.clear();
    e.txtDal->setText(QStringLiteral("01-10-2026"));
    e.txtAl->setText(QStringLiteral("30-09-2026"));
    e.Registra();
    EXPECT_EQ(messaggi, QStringList{"La data finale non può essere\nantecedente alla data iniziale"});
    // The focus goes to the end date, the field to mend. focusWidget answers for a window that is
    // not shown too, since it remembers which child last asked for the focus.
    EXPECT_EQ(e.focusWidget(), e.txtAl);
    EXPECT_TRUE(CaricaTassiUsura(f.a()).isEmpty());
    e.txtDal->setText(QStringLiteral("01-04-2026"));
    e.txtAl->setText(QStringLiteral("30-06-2026"));
    e.Registra();
    const QList<RigaUsura> r = CaricaTassiUsura(f.a());
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].TassoMedio, 0.0);
    EXPECT_EQ(r[0].CategoriaOperazione, CategorieOpzioni().at(0));
    EXPECT_EQ(DescriviClasseImporto(r[0].ImportoMinimo, r[0].ImportoMassimo, r[0].ValutaOriginaria, "€"),
              QStringLiteral("fino a €. 15.000,00"));
}

// A stored row of a category the options lack opens with none selected and saves only once one
// is chosen; the categories published since 2010 are offered after the eleven.
TEST_F(FinestreTabelle, UsuryEditorUnknownCategory)
{
    const qint32 id = InserisciTassoUsura(f.a(), TassoUsuraDigitato{QDate(2026, 1, 1), QDate(2026, 3, 31), 3, {},
                                                                    num::Currency::fromWhole(5000), 12});
    // Category 40 is not among the eleven fixed options, so the editor has to add it as the
    // twelfth button. The row is then moved to category 99, which has no entry at all and cannot
    // be shown by any button.
    f.a().exec(QStringLiteral("INSERT INTO CategorieOperazioni VALUES (40, 'CREDITO REVOLVING (dal 1° gennaio 2010)')"));
    f.a().exec(QStringLiteral("UPDATE Tas_Usura SET IDCategoriaOperazione = 99"));
    AggUsura e(f.g, id);
    ASSERT_TRUE(e.bCaricata);
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Modifica tasso usura"));
    ASSERT_EQ(e.optCategorie.size(), 12);
    EXPECT_EQ(e.optCategorie.last()->text(), QString::fromUtf8("CREDITO REVOLVING (dal 1° gennaio 2010)"));
    // No option is picked on the user's behalf: -1 means none is selected, and the save stops
    // there instead of quietly giving the row another category.
    EXPECT_EQ(e.categoriaScelta(), -1);
    EXPECT_EQ(e.txtTasso->text(), QStringLiteral("12,000"));
    e.Registra();
    EXPECT_EQ(messaggi.takeLast(), QStringLiteral("E' necessario selezionare la categoria di operazioni"));
    e.optCategorie.last()->setChecked(true);
    e.Registra();
    EXPECT_TRUE(messaggi.isEmpty());
    EXPECT_EQ(CaricaTassiUsura(f.a()).at(0).CategoriaOperazione, QString::fromUtf8("CREDITO REVOLVING (dal 1° gennaio 2010)"));
    // The same number as before the save: the editor has updated the stored row and not added a
    // second one.
    EXPECT_EQ(CaricaTassiUsura(f.a()).at(0).IDTassoUsura, id);
    // Esc does not close it.
    AggUsura n(f.g, std::nullopt);
    n.show();
    pressKey(n.txtDal, Qt::Key_Escape);
    EXPECT_TRUE(n.isVisible());
}

TEST_F(FinestreTabelle, UsuryViewShowsTheCalculationsThresholds)
{
    f.usuraFornita(QDate(2010, 1, 1), QDate(2010, 3, 31), 3, 0, 5000, 2.5);
    // The amount 999999999 marks a class without an upper limit, which the view writes as any
    // amount instead of a figure.
    f.usuraFornita(QDate(2020, 1, 1), QDate(2020, 3, 31), 3, 0, 999999999, 20);
    {
        VisTassoUsura v(f.g);
        EXPECT_EQ(v.windowTitle(), QStringLiteral("Visualizzazione Tasso di usura"));
        EXPECT_EQ(VisTassoUsura::Aperta(), &v);
        const ModelloUsura *m = v.griglia()->modello();
        EXPECT_EQ(m->columnCount(), 11);
        EXPECT_EQ(m->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Tasso soglia"));
        EXPECT_EQ(m->index(0, 5).data().toString(), QStringLiteral("2,500"));
        // Before 14-05-2011 the threshold is the average rate plus half of it: 2,5 x 1,5 = 3,75.
        // From that date it is the average plus a quarter plus four points, but at most eight
        // points above the average: for 20 the sum would be 29, and the limit brings it to 28.
        EXPECT_EQ(m->index(0, 6).data().toString(), QStringLiteral("3,750"));
        EXPECT_EQ(m->index(1, 6).data().toString(), QStringLiteral("28,0000"));
        EXPECT_EQ(m->index(1, 4).data().toString(), QStringLiteral("qualsiasi importo"));
        EXPECT_TRUE(v.cmdMenu(0)->isEnabled());
        EXPECT_TRUE(v.StatusBar()->text().startsWith(QStringLiteral("Dal 14-05-2011 il tasso-soglia è calcolato")));
        v.reject();
    }
    EXPECT_EQ(VisTassoUsura::Aperta(), nullptr);
    f.a().exec(QStringLiteral("DELETE FROM Tas_Usura"));
    VisTassoUsura vuota(f.g);
    EXPECT_FALSE(vuota.cmdMenu(0)->isEnabled());
}

// With no placement stored, each editor opens at its share of the screen: the rate row 32,5 % by
// 30 %, the yield row 47,5 % by 30 %, the usury print options 40 % by 36,7 % (never below what
// the layout needs).
TEST_F(FinestreTabelle, EditorsOpenAtTheirShareOfTheScreen)
{
    const QRect schermo = QGuiApplication::primaryScreen()->availableGeometry();
    const auto quota = [&](QWidget &w, double fl, double fa) {
        // The share is cut to whole pixels, and the larger of share, size hint and minimum size is
        // taken for width and height separately. On an area of 1000 by 800 the rate editor would
        // get 325 by 240, unless its layout needs more in one direction.
        const QSize quota(int(schermo.width() * fl), int(schermo.height() * fa));
        EXPECT_EQ(w.size(), quota.expandedTo(w.sizeHint()).expandedTo(w.minimumSize())) << w.objectName().toStdString();
        // Whichever wins on this screen, the share is there where the layout asks for less.
        if (w.sizeHint().width() <= quota.width() && w.minimumWidth() <= quota.width())
            EXPECT_EQ(w.width(), quota.width()) << w.objectName().toStdString();
        EXPECT_GE(w.height(), quota.height());
    };
    AggTasso tasso(f.g, TipoDelTasso(f.g, 0), std::nullopt, std::nullopt);
    quota(tasso, 0.325, 0.3);
    AggTasso_Rend rendimento(f.g, TipoDelTasso(f.g, 3), std::nullopt, std::nullopt);
    quota(rendimento, 0.475, 0.3);
    OpzioniStampaUsura opzioni({{QDate(2026, 1, 1), QDate(2026, 3, 31)}});
    quota(opzioni, 0.4, 0.367);
    // In the middle of the screen, on its real width.
    EXPECT_EQ(opzioni.geometry().center().x(), schermo.center().x());
    // A dialog that asks for little takes exactly its share.
    QDialog piccolo;
    piccolo.setObjectName(QStringLiteral("Piccolo"));
    PosizionaDialogoQuota(piccolo, 0.5, 0.5, CentraturaVista::Esatta);
    // Half of the screen in each direction leaves a quarter on every side, so the corner lies a
    // quarter in. The area's own origin is added because a panel or a taskbar can move it away
    // from zero.
    EXPECT_EQ(piccolo.geometry(), QRect(schermo.x() + schermo.width() / 4, schermo.y() + schermo.height() / 4,
                                        schermo.width() / 2, schermo.height() / 2));
}

TEST_F(FinestreTabelle, UsuryPrintOptions)
{
    // The latest quarter comes first, and the box keeps the order it is given, so the preselected
    // quarter is the latest. Each block below builds a new dialog, so no choice carries over from
    // one to the next.
    const QList<Trimestre> t = {{QDate(2026, 4, 1), QDate(2026, 6, 30)}, {QDate(2026, 1, 1), QDate(2026, 3, 31)}};
    {
        OpzioniStampaUsura o(t);
        EXPECT_EQ(o.windowTitle(), QStringLiteral("Opzioni per la stampa dei tassi di usura"));
        EXPECT_TRUE(o.optStampa[0]->isChecked());
        EXPECT_FALSE(o.cboTrimestre->isEnabled());
        EXPECT_EQ(o.cboTrimestre->currentText(), QStringLiteral("01-04-2026 - 30-06-2026"));
        o.cmdMenu[0]->click();
        EXPECT_EQ(o.strAzione, QStringLiteral("OK"));
        // With the first option selected the quarter is empty and so are both date texts, even
        // though the list, disabled, still shows one.
        EXPECT_FALSE(o.trimestre());
        EXPECT_TRUE(o.strDal.isEmpty() && o.strAl.isEmpty());
    }
    {
        OpzioniStampaUsura o(t);
        o.optStampa[1]->setChecked(true);
        EXPECT_TRUE(o.cboTrimestre->isEnabled());
        o.cmdMenu[0]->click();
        EXPECT_EQ(o.trimestre(), t.first());
        EXPECT_EQ(o.strDal, QStringLiteral("01-04-2026"));
        EXPECT_EQ(o.strAl, QStringLiteral("30-06-2026"));
    }
    {
        // Only the option selected counts, whatever was picked in the list.
        OpzioniStampaUsura o(t);
        o.optStampa[1]->setChecked(true);
        o.cboTrimestre->setCurrentIndex(1);
        o.optStampa[0]->setChecked(true);
        o.cmdMenu[0]->click();
        EXPECT_FALSE(o.trimestre());
    }
    {
        OpzioniStampaUsura o(t);
        o.show();
        pressKey(o.cboTrimestre, Qt::Key_Escape);
        EXPECT_TRUE(o.isVisible()) << "Esc does nothing";
        o.cmdMenu[1]->click();
        EXPECT_EQ(o.strAzione, QStringLiteral("Annulla"));
    }
    OpzioniStampaUsura vuota({});
    // With no quarter to choose from, the option that needs one cannot be selected.
    EXPECT_FALSE(vuota.optStampa[1]->isEnabled());
}

// The menu and F10 open their windows; a second choice of the same kind raises it, another kind
// opens its own.
TEST_F(FinestreTabelle, CommandsOpenOneWindowPerKind)
{
    MDIMain m(f.g);
    m.show();
    AzzeraAzioniTastiFunzione();
    RegistraComandiRateTables();
    // Seven triggers must give five windows, because the legal rate and the usury rates are each
    // asked for twice. The two index series use the same editor class and still get a window each,
    // so what counts as a kind is the class together with its element.
    m.voce(QStringLiteral("itmTassoLegale"))->trigger();
    m.voce(QStringLiteral("itmTassoLegale"))->trigger();
    m.voce(QStringLiteral("itmTassoMora231"))->trigger();
    m.voce(QStringLiteral("itmCostoVita"))->trigger();
    m.voce(QStringLiteral("itmPrezziConsumo"))->trigger();
    m.voce(QStringLiteral("itmAggiornamentoUsura"))->trigger();
    m.voce(QStringLiteral("itmAggiornamentoUsura"))->trigger();
    QStringList aperte;
    for (QMdiSubWindow *s : m.mdiArea()->subWindowList())
        aperte << s->widget()->windowTitle();
    // Sorted because the order in which the area lists its windows is of no interest here, only
    // which ones are open.
    aperte.sort();
    EXPECT_EQ(aperte, (QStringList{"Aggiornamento Tassi di usura", "Aggiornamento Tasso di interesse legale",
                                   "Aggiornamento Tasso di mora ex art. 4 D.Lgs. 231/02",
                                   "Aggiornamento indice ISTAT - Costo della vita",
                                   "Aggiornamento indice ISTAT - Prezzi al consumo"}));
    EXPECT_EQ(FinestraAggTassi(m, 0)->intElemento(), 0);
    // The panel shows the keys of the tables while one of their windows is open and goes back to
    // the main window's own text once all are closed, as the last check requires.
    EXPECT_EQ(m.pannelloTasti()->text(), TestoTastiTabelle());
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join(" / ").toStdString();

    // F10: the view, modally.
    int key = Qt::Key_F10;
    GestisciTastiFunzione(key, Qt::NoModifier, &m);
    EXPECT_EQ(dialoghi.value(0), QStringLiteral("VisTassoUsura"));
    // From the menu: modeless; F10 then raises it instead of opening a second one.
    m.voce(QStringLiteral("itmVisualizzazioneUsura"))->trigger();
    ASSERT_TRUE(VisTassoUsura::Aperta());
    EXPECT_FALSE(VisTassoUsura::Aperta()->isModal());
    GestisciTastiFunzione(key, Qt::NoModifier, &m);
    // The count is still the one from the first F10. A window opened modelessly does not go
    // through the answering lambda, so a second modal view would have raised it to two.
    EXPECT_EQ(dialoghi.size(), 1);
    VisTassoUsura::Aperta()->reject();
    QApplication::processEvents();
    m.mdiArea()->closeAllSubWindows();
    EXPECT_EQ(m.pannelloTasti()->text(), MDIMain::TestoTasti());
}

namespace {

// The table editors' number boxes with a text too long, one too large and one well formed, typed
// with no pause: what the box holds after Tab, and "&Registra" refusing what does not fit.
struct CasoTabella
{
    const char *editor; // "AggUsura", "AggTasso_Rend", "AggIndiciISTAT"
    const char *casella;
    const char *digitato;
    const char *motivo;   // empty: taken
    const char *mostrato; // the box after Tab
};

// GoogleTest finds this through the namespace of CasoTabella, so it has to stay beside the type.
// Without it a failing case would be printed as raw bytes instead of as editor, box and typed
// text.
void PrintTo(const CasoTabella &k, std::ostream *os) { *os << k.editor << '.' << k.casella << " \"" << k.digitato << '"'; }

// A refused text stays in the box as typed, while an accepted amount or index is put into its
// final form: 15000 becomes 15.000,00 and 123,4 becomes 123,40. The rate of 150 is within the
// limit of 999 but above 100, so it brings a request to confirm; with risposte empty it is not
// confirmed and the case ends like a refusal.
const CasoTabella kCasiTabella[] = {
    {"AggUsura", "txtImportoMassimo", "12345678901234567890",
     "L'importo indicato supera il massimo consentito (999.999.999.999)", "12345678901234567890"},
    {"AggUsura", "txtImportoMassimo", "15000", "", "15.000,00"},
    {"AggUsura", "txtTasso", "1000", "Il tasso indicato supera il massimo consentito (999%)", "1000"},
    {"AggUsura", "txtTasso", "150", "Il tasso indicato (150,00%) supera il 100% annuo.\nConfermare il tasso?", "150"},
    {"AggUsura", "txtTasso", "7,255", "", "7,255"},
    {"AggTasso_Rend", "txtLordo", "30062003", "Il tasso indicato supera il massimo consentito (999%)", "30062003"},
    {"AggTasso_Rend", "txtImposta", "12,505", "Il tasso indicato ha più decimali di quelli consentiti (2)", "12,505"},
    {"AggIndiciISTAT", "txtMese0", "1234", "L'indice indicato supera il massimo consentito (200)", "1234"},
    {"AggIndiciISTAT", "txtMese0", "123,456", "L'indice indicato ha più decimali di quelli consentiti (2)", "123,456"},
    {"AggIndiciISTAT", "txtMese0", "123,4", "", "123,40"},
};

class NumeriTabelle : public FinestreTabelle, public ::testing::WithParamInterface<CasoTabella>
{
};

TEST_P(NumeriTabelle, LaCasellaTieneCioCheNonEntraEDiceIlPerche)
{
    const CasoTabella &k = GetParam();
    const QString editor = QString::fromLatin1(k.editor);
    // e owns the window, while registra holds only a plain pointer to it and may be called only as
    // long as e is alive. The lambda is needed because Registra belongs to each editor and cannot
    // be reached through QWidget.
    std::unique_ptr<QWidget> e;
    std::function<void()> registra;
    if (editor == QLatin1String("AggUsura")) {
        auto *u = new AggUsura(f.g, std::nullopt);
        // The dates are filled in beforehand so that the save gets past them and reaches the
        // number under test.
        u->txtDal->setText(QStringLiteral("01-04-2026"));
        u->txtAl->setText(QStringLiteral("30-06-2026"));
        registra = [u] { u->Registra(); };
        e.reset(u);
    } else if (editor == QLatin1String("AggTasso_Rend")) {
        auto *r = new AggTasso_Rend(f.g, TipoDelTasso(f.g, 3), std::nullopt, std::nullopt);
        r->txtData->setText(QStringLiteral("01-01-2030"));
        registra = [r] { r->Registra(); };
        e.reset(r);
    } else {
        auto *i = new AggIndiciISTAT(f.g, 0, nullptr, 2003);
        registra = [i] { i->Registra(); };
        e.reset(i);
    }
    e->show();
    // Focus events go only to the active window, and on an offscreen desktop nothing activates it
    // by itself. Without this the box would not notice that it gained or lost the focus.
    QApplication::setActiveWindow(e.get());
    auto *c = e->findChild<CampoNumero *>(QString::fromLatin1(k.casella));
    ASSERT_TRUE(c);
    c->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    c->selectAll();
    // Any character that is not a digit is sent as a comma key, so the typed texts of the table
    // may contain only digits and commas.
    for (const QChar ch : QString::fromLatin1(k.digitato))
        pressKey(c, ch.isDigit() ? Qt::Key_0 + ch.digitValue() : Qt::Key_Comma, Qt::NoModifier, QString(ch));
    EXPECT_EQ(c->text(), QString::fromLatin1(k.digitato)) << "never cut while typing";
    messaggi.clear();
    // Tab moves the focus on, and leaving the box is what sets off its check and its formatting.
    // The list is cleared just before so that it holds only what this step says.
    pressKey(c, Qt::Key_Tab);
    QApplication::processEvents();
    const QString motivo = QString::fromUtf8(k.motivo);
    EXPECT_EQ(messaggi, motivo.isEmpty() ? QStringList() : QStringList{motivo});
    EXPECT_EQ(c->text(), QString::fromLatin1(k.mostrato));
    // Accepted texts end here. The rest of the test is about the refused ones, which must be
    // refused again by the save.
    if (motivo.isEmpty())
        return;
    EXPECT_EQ(e->focusWidget(), c) << "kept for correction";
    messaggi.clear();
    // The save must give this one reason although other fields are still empty, such as the amount
    // in the cases on the usury rate. A number that does not fit is therefore reported ahead of a
    // missing field.
    registra();
    EXPECT_EQ(messaggi, QStringList{motivo});
    EXPECT_EQ(c->text(), QString::fromLatin1(k.mostrato));
    EXPECT_TRUE(e->isVisible()) << "nothing saved";
}

INSTANTIATE_TEST_SUITE_P(Caselle, NumeriTabelle, ::testing::ValuesIn(kCasiTabella));

} // namespace
