/*
 * Checks the program's Sì/No question, the messages that follow a Word export, and the choice
 * between Word and the print preview. A FakeDesktop, put in place by a ScopedDesktop for the
 * length of a test, hands each dialog to its answer callback, which presses a button or notes what
 * the box shows. The preference is read from an in-memory database. The Word settings are built
 * from the global state and a given opener.
 */
#include "FakeDesktop.h"
#include "foundation/Globali.h"
#include "foundation/ui/Messaggi.h"
#include "foundation/ui/StampeProgramma.h"

#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

struct DomandaCase
{
    const char *name;
    bool bSiPredefinito;
    enum { Si, No, Esc, Invio } risposta;
    bool atteso;
};

const DomandaCase kDomande[] = {
    {"Si pressed", true, DomandaCase::Si, true},
    {"No pressed", true, DomandaCase::No, false},
    {"Esc answers No", true, DomandaCase::Esc, false},
    {"Enter takes the preselected Si", true, DomandaCase::Invio, true},
    {"Enter takes the preselected No", false, DomandaCase::Invio, false},
};

// Empty on purpose: it ties the rows of kDomande to the TEST_P below, which reads its row with
// GetParam().
class Domanda : public ::testing::TestWithParam<DomandaCase>
{
};

TEST_P(Domanda, SiNoWithTheQuestionIcon)
{
    const DomandaCase &c = GetParam();
    FakeDesktop fake;
    desktop::ScopedDesktop use(fake);
    QString nome, testoSi, testoNo;
    QMessageBox::Icon icona{};
    // Runs while the question is open, so the box's texts are copied into locals for the checks
    // made after the call returns. The cast to a reference throws if the dialog is not a
    // QMessageBox.
    fake.answer = [&](QDialog &d) {
        auto &box = dynamic_cast<QMessageBox &>(d);
        nome = box.objectName();
        icona = box.icon();
        testoSi = box.button(QMessageBox::Yes)->text();
        testoNo = box.button(QMessageBox::No)->text();
        switch (c.risposta) {
        case DomandaCase::Si: box.button(QMessageBox::Yes)->click(); break;
        case DomandaCase::No: box.button(QMessageBox::No)->click(); break;
        case DomandaCase::Esc: pressKey(&box, Qt::Key_Escape); break;
        // Enter goes to the control with the focus, as from a keyboard, so the outcome depends on
        // the preselected button. Without a focused control the box itself gets the key.
        case DomandaCase::Invio: pressKey(box.focusWidget() ? box.focusWidget() : &box, Qt::Key_Return); break;
        }
    };
    EXPECT_EQ(MsgDomandaSiNo("Si conferma la cancellazione?", c.bSiPredefinito), c.atteso);
    EXPECT_EQ(fake.dialogs, 1);
    EXPECT_EQ(nome, "MsgDomanda");
    EXPECT_EQ(icona, QMessageBox::Question);
    EXPECT_EQ(testoSi, QStringLiteral("&Sì"));
    EXPECT_EQ(testoNo, "&No");
}

// GoogleTest accepts only letters, digits and underscores in these names, so "Esc answers No"
// becomes Esc_answers_No. Two names that differ just in punctuation would collide.
INSTANTIATE_TEST_SUITE_P(Cases, Domanda, ::testing::ValuesIn(kDomande), [](const auto &info) {
    std::string n = info.param.name;
    for (char &ch : n)
        if (!isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return n;
});

// What each outcome of a Word export tells the user, and whether a document was saved.
TEST(MostraEsitoWord, EachOutcomeItsMessage)
{
    using Stato = EsitoEsportazioneWord::Stato;
    struct Caso
    {
        Stato stato;
        const char *messaggio;
        bool salvato;
        QStringList attenzioni, errori;
    };
    // A completed export counts as saved with or without a message, and its message goes to the
    // warnings. A missing Word also warns, but returns false. A cancelled export reports an error,
    // and an interrupted one says nothing.
    const Caso casi[] = {
        {Stato::Completata, "", true, {}, {}},
        {Stato::Completata, "Il documento è stato salvato in \"x.docx\"", true, {"Il documento è stato salvato in \"x.docx\""}, {}},
        {Stato::WordNonDisponibile, "Word manca", false, {"Word manca"}, {}},
        {Stato::Annullata, "La stampa sarà annullata", false, {}, {"La stampa sarà annullata"}},
        {Stato::Interrotta, "", false, {}, {}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.messaggio);
        // Fresh lists for each row, so a message sent to the wrong callback shows up as one list
        // too long and the other too short.
        QStringList attenzioni, errori;
        const bool salvato = MostraEsitoWord(
            c.stato, QString::fromUtf8(c.messaggio), [&](const QString &t) { attenzioni << t; },
            [&](const QString &t) { errori << t; });
        EXPECT_EQ(salvato, c.salvato);
        EXPECT_EQ(attenzioni, c.attenzioni);
        EXPECT_EQ(errori, c.errori);
    }
    // Without stand-ins the program's own boxes speak: a warning and an error.
    FakeDesktop fake;
    desktop::ScopedDesktop use(fake);
    QList<QMessageBox::Icon> icone;
    fake.answer = [&](QDialog &d) { icone << dynamic_cast<QMessageBox &>(d).icon(); };
    MostraEsitoWord(Stato::WordNonDisponibile, "Word manca");
    MostraEsitoWord(Stato::Annullata, "Errore #5");
    MostraEsitoWord(Stato::Interrotta, QString());
    // Three calls but two icons: the interrupted export opens no box.
    EXPECT_EQ(icone, (QList<QMessageBox::Icon>{QMessageBox::Warning, QMessageBox::Critical}));
}

// Only a stored False chooses the print preview; True, Null and an archive without a row print
// through Word.
// Word only where it is chosen and a program shows the document; else the program's preview.
TEST(PercorsoWord, WordNeedsAProgramToShowTheDocument)
{
    FakeDesktop fake;
    desktop::ScopedDesktop use(fake);
    EXPECT_TRUE(PercorsoWord(true));
    EXPECT_FALSE(PercorsoWord(false));
    // With no program for docx the answer turns to false even where Word is chosen; the preference
    // alone does not decide.
    fake.noOpener = {QStringLiteral("docx")};
    EXPECT_FALSE(PercorsoWord(true)) << "nothing shows a .docx";
    EXPECT_FALSE(PercorsoWord(false));
}

TEST(UtilizzaWord, OnlyAStoredFalseChoosesThePreview)
{
    StatoGlobale g;
    g.dbArchivio = db::Database::openMemory();
    g.dbArchivio.exec("CREATE TABLE Preferenze (UtilizzaWord YESNO)");
    // The table exists but is empty here. The steps below then insert one row and update it, so
    // each check sees a single stored value.
    EXPECT_TRUE(UtilizzaWord(g)) << "no row";
    g.dbArchivio.exec("INSERT INTO Preferenze VALUES (NULL)");
    EXPECT_TRUE(UtilizzaWord(g)) << "Null";
    // True is stored as -1 in this column, so a test for 1 would miss it.
    g.dbArchivio.exec("UPDATE Preferenze SET UtilizzaWord = -1");
    EXPECT_TRUE(UtilizzaWord(g));
    g.dbArchivio.exec("UPDATE Preferenze SET UtilizzaWord = 0");
    EXPECT_FALSE(UtilizzaWord(g));
}

TEST(ImpostazioniWordProgramma, FoldersOfTheProgramAndTheOpenerGiven)
{
    StatoGlobale g;
    g.strCartellaModelli = "/opt/velsor/Modelli";
    g.strCartellaProgramma = "/home/u/Velsor";
    QStringList aperti;
    // The opener logs the path and returns true, which lets the test see both that it was called
    // and that its result comes back unchanged.
    const ImpostazioniWord w = ImpostazioniWordProgramma(g, [&](const QString &p) {
        aperti << p;
        return true;
    });
    EXPECT_EQ(w.strCartellaModelli, "/opt/velsor/Modelli");
    EXPECT_EQ(w.strCartellaDocumenti, g.CartellaProspettiEsportati());
    // Stops the test when no opener was set, because the next line calls it.
    ASSERT_TRUE(w.ApriDocumento);
    EXPECT_TRUE(w.ApriDocumento("/tmp/a.docx"));
    EXPECT_EQ(aperti, QStringList{"/tmp/a.docx"});
    // Only the presence of the default opener is checked; calling it is left out.
    EXPECT_TRUE(ImpostazioniWordProgramma(g).ApriDocumento) << "the desktop's handler by default";
}

} // namespace
