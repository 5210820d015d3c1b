/*
 * Opens the header dialog and the duplication options through the program's own entry points and
 * checks the answer returned, the rows in the archive and the open case. Those calls come back
 * only when the dialog has ended, so a test stores its script in azione or opzioni first, and the
 * fake desktop runs it while the dialog is open. Message boxes raised on the way are accepted and
 * their texts kept in messaggi. One test replaces the desktop's answer altogether, because it has
 * to choose between Yes and No.
 */
#include "case_entry/ArchivioPratiche.h"
#include "foundation_ui/FakeDesktop.h"

#include "case_entry/TestataPratica.h"
#include "case_entry/ui/AperturaPratica.h"
#include "case_entry/ui/DatiTestataPratica.h"
#include "case_entry/ui/OpzioniDuplicazione.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace case_entry;

namespace {

// Handling one event can post another, as focus and activation changes do, so a single round would
// not be enough to settle the dialog.
void attendi()
{
    for (int k = 0; k < 5; ++k)
        QApplication::processEvents();
}

// A program with an archive, its open case, and a desktop that answers the dialogs.
struct Testata : ::testing::Test
{
    // Declared so that what is bound to another member comes after it: the scopes for the globals
    // and the desktop are released before the objects they refer to.
    casetest::Programma programma;
    casetest::Archivio archivio;
    AmbitoGlobali ambito{programma.g};
    CasoAperto caso;
    FakeDesktop desktop;
    desktop::ScopedDesktop scoped{desktop};
    QStringList messaggi;
    // Runs inside the header dialog. Left empty, the dialog gets no input at all, which is what
    // the direct print test relies on.
    std::function<void(DatiTestataPratica &)> azione;
    std::function<void(OpzioniDuplicazione &)> opzioni;

    void SetUp() override
    {
        programma.g.dbArchivio = archivio.db;
        // Chooses by the dialog's type. A message box raised by a script passes through this same
        // function while azione is still running, so the script can read its text from messaggi
        // after attendi.
        desktop.answer = [this](QDialog &d) {
            if (auto *m = qobject_cast<QMessageBox *>(&d)) {
                messaggi << m->text();
                m->accept();
            } else if (auto *t = qobject_cast<DatiTestataPratica *>(&d)) {
                // Qt gives keyboard focus only within the active window, so without this the
                // hasFocus checks and the steps on leaving a box would not work. It is also the
                // activation on which a direct print confirms itself.
                QApplication::setActiveWindow(t);
                attendi();
                if (azione)
                    azione(*t);
            } else if (auto *o = qobject_cast<OpzioniDuplicazione *>(&d)) {
                if (opzioni)
                    opzioni(*o);
            }
        };
    }

    int righe() const { return archivio.db.scalar("SELECT COUNT(*) FROM Dati").toInt(); }

    // Types one character at a time as key events, so the box's key filter applies. setText would
    // bypass it. The key code is 0 because only the character matters.
    static void scrivi(QLineEdit *e, const QString &testo)
    {
        e->setFocus();
        for (const QChar c : testo)
            pressKey(e, 0, Qt::NoModifier, QString(c));
    }
};

TEST_F(Testata, NuovaPraticaConfermata)
{
    azione = [](DatiTestataPratica &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Calcolo completo - Inserimento dei dati iniziali della pratica"));
        EXPECT_FALSE(d.txtProgressivo()->isVisibleTo(&d));
        EXPECT_TRUE(d.txtNumero()->hasFocus());
        scrivi(d.txtNumero(), QStringLiteral("12"));
        // A two-digit year is completed: "09" is stored as 2009.
        scrivi(d.txtAnno(), QStringLiteral("09"));
        // The apostrophe and the double quotes must come through to the open case unchanged.
        d.txtCreditore()->setText(QStringLiteral("L'impresa \"Beta\""));
        d.cmdAvanti()->click();
    };
    const RispostaTestata r = ApriTestataPratica(programma.g, caso, {QStringLiteral("Nuovo")});
    EXPECT_TRUE(r.ok());
    // The key is the number padded to seven digits, the year and the progressive padded to four:
    // 0000012, 2009, 0001.
    EXPECT_EQ(r.strChiavePratica, QStringLiteral("000001220090001"));
    EXPECT_EQ(caso.PraticaCorrente.Chiave, r.strChiavePratica);
    EXPECT_EQ(caso.PraticaCorrente.Numero, 12);
    EXPECT_EQ(caso.PraticaCorrente.Anno, 2009);
    EXPECT_EQ(caso.PraticaCorrente.Creditore, QStringLiteral("L'impresa \"Beta\""));
    EXPECT_TRUE(programma.g.bValutaEuro);
    EXPECT_EQ(righe(), 1);
    EXPECT_TRUE(messaggi.isEmpty());
}

// The long implied-rate caption fits the window's width whole.
TEST_F(Testata, LaFinestraEAlmenoLargaQuantoIlTitolo)
{
    programma.g.bCalcoloTassoUsura = true;
    // Shows that the script ran. Its checks would otherwise be skipped without a failure if the
    // dialog never opened.
    bool vista = false;
    azione = [&vista](DatiTestataPratica &d) {
        vista = true;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Calcolo completo - Inserimento dei dati iniziali della pratica - "
                                                  "Calcolo del tasso (di usura)"));
        // Bold text is wider than the dialog's plain font, so the width also suffices where the
        // title bar draws its caption in bold.
        QFont grassetto = d.font();
        grassetto.setBold(true);
        EXPECT_GT(d.width(), QFontMetrics(grassetto).horizontalAdvance(d.windowTitle()));
        d.close();
    };
    ApriTestataPratica(programma.g, caso, {QStringLiteral("Nuovo")});
    EXPECT_TRUE(vista);
}

// Enter moves on as Tab does; number and year take digits only.
TEST_F(Testata, InvioETastiConsentiti)
{
    azione = [](DatiTestataPratica &d) {
        // The letter and the hyphen are dropped as they are typed, leaving "12".
        scrivi(d.txtNumero(), QStringLiteral("1a2-"));
        EXPECT_EQ(d.txtNumero()->text(), QStringLiteral("12"));
        pressKey(d.txtNumero(), Qt::Key_Return);
        EXPECT_TRUE(d.txtAnno()->hasFocus());
        scrivi(d.txtAnno(), QStringLiteral("2x0"));
        EXPECT_EQ(d.txtAnno()->text(), QStringLiteral("20"));
        pressKey(d.txtAnno(), Qt::Key_Enter);
        EXPECT_TRUE(d.txtCreditore()->hasFocus());
        // The digit filter belongs to number and year only: the creditor box keeps letters and
        // digits alike.
        scrivi(d.txtCreditore(), QStringLiteral("a1"));
        EXPECT_EQ(d.txtCreditore()->text(), QStringLiteral("a1"));
        pressKey(d.txtCreditore(), Qt::Key_Return);
        EXPECT_TRUE(d.txtDebitore()->hasFocus());
        EXPECT_EQ(d.txtCreditore()->maxLength(), 30);
        EXPECT_EQ(d.txtDebitore()->maxLength(), 30);
        EXPECT_EQ(d.txtCausaleCredito()->maxLength(), 45);
        d.reject();
    };
    EXPECT_FALSE(ApriTestataPratica(programma.g, caso, {QStringLiteral("Nuovo")}).ok());
}

// Leaving the year box on a number in use: the refusal, both boxes empty, the focus back in the
// number box, nothing written; leaving the emptied number box proposes the next number.
TEST_F(Testata, PraticaGiaInseritaAllUscitaDallAnno)
{
    // The stored case has progressive 2, so the refusal goes by number and year and does not need
    // a case with progressive 1.
    archivio.pratica(57, 2009, 2);
    azione = [this](DatiTestataPratica &d) {
        scrivi(d.txtNumero(), QStringLiteral("57"));
        scrivi(d.txtAnno(), QStringLiteral("2009"));
        // Moving the focus away from the year box is what starts the check; no button is pressed.
        d.txtCreditore()->setFocus();
        attendi();
        EXPECT_EQ(messaggi, QStringList{kMsgPraticaGiaInserita});
        EXPECT_TRUE(d.txtNumero()->text().isEmpty());
        EXPECT_TRUE(d.txtAnno()->text().isEmpty());
        // focusWidget remembers the box even while the window is inactive after the message, where
        // hasFocus would be false.
        EXPECT_EQ(d.focusWidget(), d.txtNumero());
        QApplication::setActiveWindow(&d); // the message box gave the activation back
        attendi();
        // This time the focus leaves the emptied number box. The highest number stored for the
        // year is 57, so 58 is proposed and the year is filled in with it.
        d.txtCreditore()->setFocus();
        attendi();
        EXPECT_EQ(d.txtNumero()->text(), QStringLiteral("58"));
        EXPECT_EQ(d.txtAnno()->text(), QStringLiteral("2009"));
        d.reject();
    };
    EXPECT_FALSE(ApriTestataPratica(programma.g, caso, {QStringLiteral("Nuovo")}).ok());
    EXPECT_EQ(righe(), 1);
}

// Pasted text is not filtered by the keys: the confirmation refuses it and writes nothing.
TEST_F(Testata, TestoIncollatoNonNumerico)
{
    azione = [this](DatiTestataPratica &d) {
        d.txtNumero()->setText(QStringLiteral("12b"));
        d.txtAnno()->setText(QStringLiteral("2009"));
        d.cmdAvanti()->click();
        attendi();
        // value(0) gives an empty string when no message came, so the check fails instead of
        // reading past the end of the list.
        EXPECT_EQ(messaggi.value(0), kMsgSoloCifre);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.focusWidget(), d.txtNumero());
        d.reject();
    };
    EXPECT_FALSE(ApriTestataPratica(programma.g, caso, {QStringLiteral("Nuovo")}).ok());
    EXPECT_EQ(righe(), 0);
}

// Esc, "C&hiudi" and the title-bar box: "Annulla", nothing written, the open case untouched.
TEST_F(Testata, OgniUscitaSenzaConfermaEAnnulla)
{
    archivio.pratica(15, 2009, 1, {{"Creditore", "Rossi"}});
    const QString chiave = ChiaveDaCaselle("15", "2009", "1");
    // Each entry closes the dialog in its own way. The loop expects the same outcome from all
    // three.
    const std::function<void(DatiTestataPratica &)> uscite[] = {
        [](DatiTestataPratica &d) { pressKey(&d, Qt::Key_Escape); },
        [](DatiTestataPratica &d) { d.cmdChiudi()->click(); },
        [](DatiTestataPratica &d) { d.close(); },
    };
    for (const auto &uscita : uscite) {
        // A marker set again before each pass: if a cancelled dialog wrote to the open case,
        // "prima" would be gone.
        caso.PraticaCorrente.Creditore = QStringLiteral("prima");
        azione = [&](DatiTestataPratica &d) {
            EXPECT_EQ(d.txtCreditore()->text(), QStringLiteral("Rossi"));
            EXPECT_TRUE(d.txtNumero()->isReadOnly());
            // The edit gives the cancellation something to discard. An unchanged dialog would
            // prove nothing about the archive.
            d.txtCreditore()->setText(QStringLiteral("cambiato"));
            uscita(d);
            EXPECT_FALSE(d.isVisible());
        };
        const RispostaTestata r = ApriTestataPratica(programma.g, caso, {QStringLiteral("Modifica"), chiave});
        EXPECT_EQ(r.strAzione, QStringLiteral("Annulla"));
        EXPECT_EQ(archivio.db.scalar("SELECT Creditore FROM Dati").toString(), QStringLiteral("Rossi"));
        EXPECT_EQ(caso.PraticaCorrente.Creditore, QStringLiteral("prima"));
    }
}

// A database that refuses the write: the error shown, the dialog still open.
TEST_F(Testata, ErroreDellArchivioLasciaApertaLaFinestra)
{
    // The trigger makes each insert into Dati fail with SQLite's constraint code, 19, while reads
    // still work, so the dialog opens normally and fails only on confirmation.
    archivio.db.exec("CREATE TRIGGER no_insert BEFORE INSERT ON Dati BEGIN SELECT RAISE(ABORT, 'archivio bloccato'); END");
    azione = [this](DatiTestataPratica &d) {
        d.txtNumero()->setText(QStringLiteral("3"));
        d.txtAnno()->setText(QStringLiteral("2020"));
        d.cmdAvanti()->click();
        attendi();
        // Checked with ASSERT because first() needs a list that is not empty.
        ASSERT_EQ(messaggi.size(), 1);
        // The engine's refusal, in Italian (its own words are for the log).
        EXPECT_EQ(messaggi.first(), db::engineErrorSentence(19));
        EXPECT_TRUE(d.isVisible());
        d.reject();
    };
    EXPECT_FALSE(ApriTestataPratica(programma.g, caso, {QStringLiteral("Nuovo")}).ok());
    EXPECT_EQ(righe(), 0);
}

// Another station changes the header while this one has it open: "&Avanti" asks first, No
// preselected; No leaves the other station's parties and the dialog open, Yes writes these.
TEST_F(Testata, ModificaSopraQuellaDiUnAltraPostazioneChiedePrima)
{
    archivio.pratica(15, 2009, 1, {{"Creditore", "Rossi"}, {"UltimaModifica", "2026-05-04 09:00:00"}});
    const QString chiave = ChiaveDaCaselle("15", "2009", "1");
    // Taken one per question: No to the first, Yes to the second.
    QList<bool> risposte = {false, true};
    QStringList domande;
    // Replaces the fixture's answer, which accepts every message box and so could not press No.
    desktop.answer = [&](QDialog &d) {
        if (auto *m = qobject_cast<QMessageBox *>(&d)) {
            domande << m->text();
            EXPECT_EQ(m->defaultButton(), m->button(QMessageBox::No));
            m->button(risposte.takeFirst() ? QMessageBox::Yes : QMessageBox::No)->click();
        } else if (auto *t = qobject_cast<DatiTestataPratica *>(&d)) {
            QApplication::setActiveWindow(t);
            attendi();
            // A second connection plays the other station. It writes once the dialog has loaded
            // the case, so the stored modification stamp no longer matches the one the dialog
            // started from.
            db::Database altra = db::Database::open(archivio.db.path(), QStringLiteral("k"));
            altra.exec("UPDATE Dati SET Creditore = 'Verdi', UltimaModifica = '2026-12-27 11:58:00'");
            t->txtCreditore()->setText(QStringLiteral("Neri"));
            t->cmdAvanti()->click();
            attendi();
            // After the No, the dialog is still open and the other station's creditor is still
            // stored. The next click asks again and gets Yes.
            EXPECT_TRUE(t->isVisible());
            EXPECT_EQ(archivio.db.scalar("SELECT Creditore FROM Dati").toString(), QStringLiteral("Verdi"));
            t->cmdAvanti()->click();
        }
    };
    EXPECT_TRUE(ApriTestataPratica(programma.g, caso, {QStringLiteral("Modifica"), chiave}).ok());
    // The day and time quoted come from the other station's stamp, shown day first and without
    // seconds.
    const QString domanda = QStringLiteral("La pratica è stata modificata da un'altra postazione il 27-12-2026 alle 11:58: "
                                           "sovrascrivere le modifiche dell'altra postazione?");
    EXPECT_EQ(domande, (QStringList{domanda, domanda}));
    EXPECT_EQ(archivio.db.scalar("SELECT Creditore FROM Dati").toString(), QStringLiteral("Neri"));
    EXPECT_EQ(caso.PraticaCorrente.Creditore, QStringLiteral("Neri"));
}

// Direct print from the case list: the dialog confirms itself on its first activation.
TEST_F(Testata, StampaDirettaSenzaAttesa)
{
    // An old stamp, so that any write which renews it would show in the last check.
    archivio.pratica(15, 2009, 1, {{"Creditore", "Rossi"}, {"UltimaModifica", QDate(2001, 1, 1)}});
    const QString chiave = ChiaveDaCaselle("15", "2009", "1");
    RichiestaTestata r{QStringLiteral("Modifica"), chiave};
    r.bStampaDirettamente = true;
    // azione is empty here, so no script presses "&Avanti" and the confirmation can come only from
    // the dialog itself.
    const RispostaTestata risposta = ApriTestataPratica(programma.g, caso, r);
    EXPECT_TRUE(risposta.ok());
    EXPECT_EQ(risposta.strChiavePratica, chiave);
    EXPECT_EQ(caso.PraticaCorrente.Creditore, QStringLiteral("Rossi"));
    // Confirmed unchanged: nothing written, the stamp as it was.
    EXPECT_EQ(archivio.db.scalar("SELECT UltimaModifica FROM Dati").toDate(), QDate(2001, 1, 1));
}

TEST_F(Testata, DuplicaDallElencoDellePratiche)
{
    // Euro is false here so that duplicating has to switch the program's currency flag, which is
    // set to true before the call.
    archivio.pratica(15, 2009, 1, {{"Creditore", "Rossi"}, {"Debitore", "Bianchi"}, {"Euro", false}});
    // With progressives 1 and 2 taken for 15/2009, the duplicate must get 3.
    archivio.pratica(15, 2009, 2);
    const QString chiave = ChiaveDaCaselle("15", "2009", "1");

    // Cancelled options: no header dialog.
    opzioni = [](OpzioniDuplicazione &o) { o.cmdAnnulla()->click(); };
    // Counts the header dialogs opened; a cancelled choice must leave it at 0.
    int testate = 0;
    azione = [&](DatiTestataPratica &) { ++testate; };
    EXPECT_FALSE(DuplicaPratica(programma.g, caso, chiave).ok());
    EXPECT_EQ(testate, 0);

    // The options confirmed untouched: the same number with the next progressive.
    opzioni = [](OpzioniDuplicazione &o) {
        EXPECT_TRUE(o.optDuplica(0)->isChecked());
        o.cmdConferma()->click();
    };
    azione = [](DatiTestataPratica &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Calcolo completo - Duplicazione della pratica"));
        EXPECT_EQ(d.txtProgressivo()->text(), QStringLiteral("3"));
        EXPECT_TRUE(d.txtProgressivo()->isVisibleTo(&d));
        EXPECT_TRUE(d.lblTrattino()->isVisibleTo(&d));
        EXPECT_EQ(d.txtCreditore()->text(), QStringLiteral("Rossi"));
        // The creditor is carried over to the duplicate, while the debtor is left to be filled in.
        EXPECT_TRUE(d.txtDebitore()->text().isEmpty());
        d.cmdAvanti()->click();
    };
    programma.g.bValutaEuro = true;
    const RispostaTestata r = DuplicaPratica(programma.g, caso, chiave);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.strChiavePratica, QStringLiteral("000001520090003"));
    EXPECT_FALSE(programma.g.bValutaEuro);
    EXPECT_EQ(caso.PraticaCorrente.ProgressivoPratica, 3);
}

// The function returns the index of the chosen option on confirmation and -1 on every way of
// cancelling.
TEST_F(Testata, OpzioniDiDuplicazione)
{
    opzioni = [](OpzioniDuplicazione &o) { o.cmdConferma()->click(); };
    EXPECT_EQ(ChiediOpzioniDuplicazione(), 0);
    opzioni = [](OpzioniDuplicazione &o) {
        o.optDuplica(1)->setChecked(true);
        o.cmdConferma()->click();
    };
    EXPECT_EQ(ChiediOpzioniDuplicazione(), 1);
    opzioni = [](OpzioniDuplicazione &o) {
        EXPECT_FALSE(o.windowFlags() & Qt::WindowCloseButtonHint);
        o.cmdAnnulla()->click();
    };
    EXPECT_EQ(ChiediOpzioniDuplicazione(), -1);
    // Esc, and a close box where the desktop draws one, cancel as "&Annulla" does.
    opzioni = [](OpzioniDuplicazione &o) {
        // Option 1 is selected before leaving, so the -1 shows that a cancelled choice is dropped
        // and not returned.
        o.optDuplica(1)->setChecked(true);
        pressKey(&o, Qt::Key_Escape);
        EXPECT_FALSE(o.isVisible());
    };
    EXPECT_EQ(ChiediOpzioniDuplicazione(), -1);
    opzioni = [](OpzioniDuplicazione &o) {
        o.optDuplica(1)->setChecked(true);
        o.close();
        EXPECT_FALSE(o.isVisible());
    };
    EXPECT_EQ(ChiediOpzioniDuplicazione(), -1);
}

} // namespace
