/*
 * Runs whole Word exports through EseguiEsportazioneWord and checks the returned state, message
 * and path along with what lands in the documents folder. A fixture supplies the folders, a
 * session and an opener that only records paths, and the templates are built in code with
 * writeTemplate. The body of an export is a callback that types at bookmarks and in cells; the
 * saved .docx is then read back with DocxProbe, or compared by hash or name. The last test calls
 * the session directly, in the order WordAvvia, WordNuovoDocumento, edits, WordMostraDocumento.
 */
#include "DocxProbe.h"

#include "foundation/word/AutomazioneWord.h"
#include "foundation/word/TemplateWriter.h"
#include "foundation/numeric/Orologio.h"
#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace word;

namespace {

// A summary template shaped like the case summary's: heading bookmarks, a totals table entered
// at its first Euro cell, a movements table with one body row.
TemplateSpec riepilogo()
{
    // The names in braces become bookmarks, and an export body reaches a place by that name. A
    // date that appears in two places needs two names, datafinale and datafinale2, because one
    // jump fills one place.
    TemplateSpec t;
    t.body << ParagraphSpec::parse(QStringLiteral("Situazione contabile al {datafinale}"))
           << ParagraphSpec::parse(QStringLiteral("{dati}"));
    t.body << TableSpec::fromRows({
        {QStringLiteral("Credito iniziale"), QStringLiteral("{inizio}"), QString()},
        {QStringLiteral("Nuove somme"), QString(), QString()},
        {QStringLiteral("Rivalutazione dal {datainiziale} al {datafinale2}"), QString(), QString()},
    });
    t.body << ParagraphSpec::parse(QStringLiteral("{capitale}"));
    t.body << TableSpec::fromRows({
        {QStringLiteral("Tasso"), QStringLiteral("Data"), QStringLiteral("Importo")},
        {QStringLiteral("{inizio2}"), QString(), QString()},
    });
    return t;
}

QByteArray sha(const QString &path)
{
    return QCryptographicHash::hash(testsupport::readFile(path), QCryptographicHash::Sha256);
}

// Folders and session for one test. Members are initialised in the order written: the two paths
// come from folder, and word takes both paths, so moving folder below them would use it before it
// exists. The opener captures this, so the object must stay where it is while word is in use.
struct Fixture {
    testsupport::TempFolder folder;
    QString modelli = folder.file(QStringLiteral("Modelli"));
    QString documenti = folder.file(QStringLiteral("Documenti"));
    QStringList aperti;
    AutomazioneWord word{ImpostazioniWord{modelli, documenti, [this](const QString &p) {
                                              aperti << p;
                                              return true;
                                          }}};

    Fixture() { QDir().mkpath(modelli); }
    // Writes a template into the templates folder and returns its full path. Using a name again
    // replaces the file, which the insertion test relies on to change a block between two uses.
    QString modello(const QString &nome, const TemplateSpec &def)
    {
        const QString path = QDir(modelli).filePath(nome);
        writeTemplate(def, path);
        return path;
    }
    // A folder that does not exist lists as empty, so a check for no documents holds whether or
    // not an export got as far as creating it.
    QStringList files() const { return QDir(documenti).entryList(QDir::Files); }
};

// With presenza true the export first tests that Word output is possible and ends as
// WordNonDisponibile if it is not; with false it goes straight to the work and reports a failure
// as Annullata.
EsportazioneWord esportazione(const QString &modello, bool presenza = true)
{
    // The footer text holds accents, an ampersand and angle brackets, so a missed XML escape would
    // break the footer part or change the text read back.
    return {modello, presenza, TestoIntestazioneWord(QStringLiteral("Velsor Vadez"), 1, 2, 2),
            TestoPiePaginaWord(QStringLiteral("Mario Rossi"), QStringLiteral("Studio Àlfa & Bèta <srl>"))};
}

} // namespace

TEST(AutomazioneWord, SummaryExportFillsBookmarksCellsHeaderAndFooter)
{
    Fixture f;
    const QString modello = f.modello(QStringLiteral("Riepilogo.dot"), riepilogo());
    const QByteArray before = sha(modello);

    const auto esito = EseguiEsportazioneWord(f.word, esportazione(QStringLiteral("Riepilogo.dot"), false), [](AutomazioneWord &w) {
        // The jumps do not follow the order of the document: dati comes after datafinale in the
        // template but is filled first, so typing in one place must not disturb the bookmarks
        // elsewhere.
        w.WordVaiASegnalibro(QStringLiteral("dati"));
        // CR LF splits this into two paragraphs, and the new paragraph that follows makes the note
        // the third one from this bookmark.
        w.WordScriviTesto(QStringLiteral("Numero: 12/2026\r\nPratica: Rossi & Figli contro <Bianchi>"));
        w.WordNuovoParagrafo();
        w.WordGrassetto(true);
        w.WordScriviTesto(QStringLiteral("N.B.: Indici ISTAT e tassi non aggiornati alla data del conteggio"));
        w.WordGrassetto(false);
        w.WordVaiASegnalibro(QStringLiteral("datafinale"));
        w.WordScriviTesto(QStringLiteral("31-12-2026"));
        w.WordVaiASegnalibro(QStringLiteral("inizio"));
        w.WordScriviTesto(QStringLiteral("€. 1.234,56"));
        w.WordCellaSuccessiva(1);
        w.WordScriviTesto(QStringLiteral("L. 2.390.368"));
        // From column three of the first row, two moves give column one and then column two of the
        // second row, so the amount lands beside "Nuove somme".
        w.WordCellaSuccessiva(2);
        w.WordScriviTesto(QStringLiteral("€. 0,00"));
        w.WordVaiASegnalibro(QStringLiteral("datainiziale"));
        w.WordScriviTesto(QStringLiteral("01-01-2020"));
        w.WordVaiASegnalibro(QStringLiteral("datafinale2"));
        w.WordScriviTesto(QStringLiteral("31-12-2026"));
        w.WordVaiASegnalibro(QStringLiteral("capitale"));
        w.WordScriviTesto(QStringLiteral("di cui capitale"));
        // Three movements in a table with one body row: the moves past the last cell add rows.
        w.WordVaiASegnalibro(QStringLiteral("inizio2"));
        // The first round fills the template's own body row. The last move of rounds one and two
        // runs past the end and adds a row; round three makes no such move, since it would leave
        // an empty fourth row and the comparison of the table would fail.
        for (int i = 1; i <= 3; ++i) {
            w.WordScriviTesto(QStringLiteral("%1,0000").arg(i));
            w.WordCellaSuccessiva(1);
            w.WordScriviTesto(QStringLiteral("0%1-01-2026").arg(i));
            w.WordCellaSuccessiva(1);
            w.WordScriviTesto(QStringLiteral("€. %1\vL. %2").arg(i).arg(i * 1936));
            if (i < 3)
                w.WordCellaSuccessiva(1);
        }
    });

    ASSERT_EQ(esito.stato, EsitoEsportazioneWord::Stato::Completata) << esito.strMessaggio.toStdString();
    EXPECT_EQ(QFileInfo(esito.strDocumento).absolutePath(), QDir(f.documenti).absolutePath());
    // The name is the template's base name, a blank and twelve digits of date and time to the
    // minute. The clock is not fixed in this test, so only the shape of the digits is checked.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Riepilogo \\d{12}\\.docx$"))
                    .match(QFileInfo(esito.strDocumento).fileName())
                    .hasMatch())
        << esito.strDocumento.toStdString();
    EXPECT_EQ(f.aperti, QStringList{esito.strDocumento});
    EXPECT_TRUE(esito.bAperto);
    EXPECT_EQ(sha(modello), before) << "the template is never written";

    DocxProbe out(esito.strDocumento);
    ASSERT_TRUE(out.valid());
    EXPECT_EQ(out.entryNames().value(0), QStringLiteral("[Content_Types].xml"));
    EXPECT_EQ(out.contentTypeOf(QStringLiteral("/word/document.xml")),
              QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"));
    EXPECT_EQ(out.headerText(), QStringLiteral("Velsor Vadez v1.2.2"));
    // What the export types goes before the page label every template footer ends with.
    EXPECT_EQ(out.footerText(), QStringLiteral("Mario Rossi - Studio Àlfa & Bèta <srl>\tPagina 1 di 1"));
    EXPECT_EQ(out.bookmarkText(QStringLiteral("datafinale")), QStringLiteral("31-12-2026"));
    EXPECT_EQ(out.bookmarkText(QStringLiteral("datainiziale")), QStringLiteral("01-01-2020"));
    EXPECT_EQ(out.bookmarkText(QStringLiteral("capitale")), QStringLiteral("di cui capitale"));
    EXPECT_EQ(out.paragraphs().mid(0, 4),
              (QStringList{QStringLiteral("Situazione contabile al 31-12-2026"), QStringLiteral("Numero: 12/2026"),
                           QStringLiteral("Pratica: Rossi & Figli contro <Bianchi>"),
                           QStringLiteral("N.B.: Indici ISTAT e tassi non aggiornati alla data del conteggio")}));

    const QList<QStringList> totali{
        {QStringLiteral("Credito iniziale"), QStringLiteral("€. 1.234,56"), QStringLiteral("L. 2.390.368")},
        {QStringLiteral("Nuove somme"), QStringLiteral("€. 0,00"), QString()},
        {QStringLiteral("Rivalutazione dal 01-01-2020 al 31-12-2026"), QString(), QString()},
    };
    EXPECT_EQ(out.table(0), totali);
    const QList<QStringList> movimenti{
        {QStringLiteral("Tasso"), QStringLiteral("Data"), QStringLiteral("Importo")},
        {QStringLiteral("1,0000"), QStringLiteral("01-01-2026"), QStringLiteral("€. 1\vL. 1936")},
        {QStringLiteral("2,0000"), QStringLiteral("02-01-2026"), QStringLiteral("€. 2\vL. 3872")},
        {QStringLiteral("3,0000"), QStringLiteral("03-01-2026"), QStringLiteral("€. 3\vL. 5808")},
    };
    EXPECT_EQ(out.table(1), movimenti);
}

TEST(AutomazioneWord, TwoExportsGiveTwoDocumentsAndLeaveTheFirstAlone)
{
    // One minute for every export: each name taken below is the one the next export would choose.
    const QDateTime adesso(QDate(2025, 6, 30), QTime(16, 12, 30));
    // Fixes the time seen by the exports below for as long as it lives. 30 June 2025 at 16:12
    // gives the digits 300620251612; the 30 seconds do not appear, so exports in one minute
    // compete for one name.
    num::OrologioFisso orologio(adesso);
    Fixture f;
    f.modello(QStringLiteral("Riepilogo.dot"), riepilogo());
    const auto first = EseguiEsportazioneWord(f.word, esportazione(QStringLiteral("Riepilogo.dot")), {});
    const QByteArray firstHash = sha(first.strDocumento);
    const auto second = EseguiEsportazioneWord(f.word, esportazione(QStringLiteral("Riepilogo.dot")), {});
    EXPECT_NE(second.strDocumento, first.strDocumento);
    EXPECT_EQ(sha(first.strDocumento), firstHash);
    EXPECT_EQ(f.files().size(), 2);
    // Files of anyone else under the names the next export could take are never written over.
    const QDir documenti(f.documenti);
    EXPECT_EQ(first.strDocumento, documenti.filePath(QStringLiteral("Riepilogo 300620251612.docx")));
    EXPECT_EQ(second.strDocumento, documenti.filePath(QStringLiteral("Riepilogo 300620251612 (2).docx")));
    QStringList estranee;
    // The plain name and (2) belong to the two exports above. Taking (3) and (4) makes (5) the
    // first free name.
    for (const char *coda : {" (3)", " (4)"}) {
        const QString nome = documenti.filePath(QStringLiteral("Riepilogo 300620251612") + QLatin1String(coda) +
                                                QStringLiteral(".docx"));
        QFile altro(nome);
        // NewOnly refuses a file that already exists, so this also proves that the exports had not
        // used the name.
        ASSERT_TRUE(altro.open(QIODevice::WriteOnly | QIODevice::NewOnly)) << nome.toStdString();
        altro.write("di un altro");
        estranee << nome;
    }
    const auto third = EseguiEsportazioneWord(f.word, esportazione(QStringLiteral("Riepilogo.dot")), {});
    ASSERT_EQ(third.stato, EsitoEsportazioneWord::Stato::Completata);
    EXPECT_EQ(third.strDocumento, documenti.filePath(QStringLiteral("Riepilogo 300620251612 (5).docx")));
    for (const QString &nome : estranee) {
        QFile altro(nome);
        ASSERT_TRUE(altro.open(QIODevice::ReadOnly));
        EXPECT_EQ(altro.readAll(), QByteArray("di un altro")) << nome.toStdString();
    }
}

// Every failure of an export: the Italian message to show, and no document written.
TEST(AutomazioneWord, FailuresGiveTheMessageAndWriteNothing)
{
    struct Case {
        const char *name;
        QString modello;
        std::function<void(AutomazioneWord &)> corpo;
        QString descrizione;
        int numero;
    };
    // One fixture serves the cases in turn, so a file, an open document or a recorded path left by
    // one failure would also show in the next.
    Fixture f;
    f.modello(QStringLiteral("Riepilogo.dot"), riepilogo());
    const QString mancante = QDir(f.modelli).filePath(QStringLiteral("Assente.dot"));
    // In the last case the block name begins with a backslash, yet the message must give a path
    // directly inside the templates folder.
    const QList<Case> cases{
        {"missing template", QStringLiteral("Assente.dot"), {},
         QStringLiteral("Il modello \"%1\" non esiste o non è leggibile.").arg(mancante), 1001},
        {"missing bookmark after typing",
         QStringLiteral("Riepilogo.dot"),
         [](AutomazioneWord &w) {
             // Typing succeeds before the jump to "totale" fails, which checks that a document
             // already partly filled is dropped and not saved.
             w.WordVaiASegnalibro(QStringLiteral("dati"));
             w.WordScriviTesto(QStringLiteral("già scritto"));
             w.WordVaiASegnalibro(QStringLiteral("totale"));
         },
         QStringLiteral("Il segnalibro \"totale\" non esiste nel documento."), 1010},
        {"missing AutoText entry", QStringLiteral("Riepilogo.dot"),
         [](AutomazioneWord &w) { w.WordInserisciGlossario(QStringLiteral("tabella")); },
         QStringLiteral("La voce di glossario \"tabella\" non esiste nel modello."), 1011},
        {"cell move outside a table", QStringLiteral("Riepilogo.dot"),
         [](AutomazioneWord &w) {
             // The bookmark dati stands in a body paragraph outside the tables, so there is no
             // cell to move from.
             w.WordVaiASegnalibro(QStringLiteral("dati"));
             w.WordCellaSuccessiva(1);
         },
         QStringLiteral("Il cursore non si trova in una tabella."), 1012},
        {"missing block file", QStringLiteral("Riepilogo.dot"),
         [](AutomazioneWord &w) { w.WordInserisciFile(QStringLiteral("\\Analitico2.doc")); },
         QStringLiteral("Il file \"%1\" non esiste o non è leggibile.")
             .arg(QDir(f.modelli).filePath(QStringLiteral("Analitico2.doc"))),
         1001},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto esito = EseguiEsportazioneWord(f.word, esportazione(c.modello, false), c.corpo);
        EXPECT_EQ(esito.stato, EsitoEsportazioneWord::Stato::Annullata);
        EXPECT_EQ(esito.strMessaggio, QStringLiteral("La stampa sarà annullata a causa del seguente errore:\n"
                                                     "Errore #%1 - %2")
                                          .arg(c.numero)
                                          .arg(c.descrizione));
        EXPECT_TRUE(f.files().isEmpty()) << f.files().join(QLatin1Char(',')).toStdString();
        // A document still in progress here would mean the session had not let go of the failed
        // one.
        EXPECT_FALSE(f.word.DocumentoInCorso());
        EXPECT_TRUE(f.aperti.isEmpty());
    }
}

TEST(AutomazioneWord, PresenceTestNeedsReadableTemplatesAndWritableDocuments)
{
    testsupport::TempFolder folder;
    AutomazioneWord word{ImpostazioniWord{folder.file(QStringLiteral("NonEsiste")), folder.file(QStringLiteral("Doc")), {}}};
    EXPECT_FALSE(word.WordPresente().Presente);
    EXPECT_TRUE(word.WordPresente().Versione.isEmpty());

    const auto esito = EseguiEsportazioneWord(word, esportazione(QStringLiteral("Tassi.dot")), {});
    EXPECT_EQ(esito.stato, EsitoEsportazioneWord::Stato::WordNonDisponibile);
    EXPECT_EQ(esito.strMessaggio, QStringLiteral("Non è possibile creare il documento Word (.docx): mancano i\n"
                                                 "modelli dei prospetti o la cartella dei documenti non è\n"
                                                 "scrivibile; utilizzare la combinazione di tasti CTRL+S per\n"
                                                 "impostare le preferenze di stampa su \"Utilizza modello interno\"."));

    // The case reports skip the test and end in the error message instead.
    const auto caso = EseguiEsportazioneWord(word, esportazione(QStringLiteral("Riepilogo.dot"), false), {});
    // Same session and same missing folders, but presenza is false, so the trouble is met during
    // the work and comes back as an export error.
    EXPECT_EQ(caso.stato, EsitoEsportazioneWord::Stato::Annullata);

    // No template is written and the documents folder has not been made by the fixture; the
    // presence test must pass all the same.
    Fixture f;
    EXPECT_TRUE(f.word.WordPresente().Presente);
}

TEST(AutomazioneWord, HeaderTextFromTheVersionNumbers)
{
    // Version 1.2.2 gives "v1.2.2"; numbers have no leading zeros.
    EXPECT_EQ(TestoIntestazioneWord(QStringLiteral("Velsor Interessi"), 1, 2, 2), QStringLiteral("Velsor Interessi v1.2.2"));
    EXPECT_EQ(TestoIntestazioneWord(QStringLiteral("Velsor Vadez"), 10, 0, 7), QStringLiteral("Velsor Vadez v10.0.7"));
    // Empty names leave the separator standing; there is no special case for them.
    EXPECT_EQ(TestoPiePaginaWord(QString(), QString()), QStringLiteral(" - "));
}

TEST(AutomazioneWord, ReplaceSelectionOptionIsPutBackAfterAFailure)
{
    Fixture f;
    f.modello(QStringLiteral("Riepilogo.dot"), riepilogo());
    const auto esito = EseguiEsportazioneWord(f.word, esportazione(QStringLiteral("Riepilogo.dot")), [](AutomazioneWord &w) {
        // The option is read from the session after the export, so a value left off by a failed
        // body would carry over into later work on that session.
        w.SetReplaceSelection(false);
        w.WordVaiASegnalibro(QStringLiteral("manca"));
    });
    EXPECT_EQ(esito.stato, EsitoEsportazioneWord::Stato::Annullata);
    EXPECT_TRUE(f.word.ReplaceSelection());
}

TEST(AutomazioneWord, ADocumentTheDesktopCannotOpenIsStillSavedAndNamed)
{
    testsupport::TempFolder folder;
    const QString modelli = folder.file(QStringLiteral("Modelli"));
    QDir().mkpath(modelli);
    writeTemplate(riepilogo(), QDir(modelli).filePath(QStringLiteral("Riepilogo.dot")));
    AutomazioneWord word{ImpostazioniWord{modelli, folder.file(QStringLiteral("Doc")), [](const QString &) { return false; }}};
    const auto esito = EseguiEsportazioneWord(word, esportazione(QStringLiteral("Riepilogo.dot")), {});
    // Failing to open does not undo the export: the state stays Completata and the message carries
    // the news, so a caller must look at the message after a success too.
    EXPECT_EQ(esito.stato, EsitoEsportazioneWord::Stato::Completata);
    EXPECT_FALSE(esito.bAperto);
    EXPECT_TRUE(QFileInfo::exists(esito.strDocumento));
    EXPECT_EQ(esito.strMessaggio, QStringLiteral("Il documento è stato salvato in \"%1\", ma non è stato possibile "
                                                 "aprirlo con il programma predefinito.")
                                      .arg(esito.strDocumento));
}

TEST(AutomazioneWord, WaitWindowIsShownAfterThePresenceTestAndGoneHoweverTheExportEnds)
{
    struct Case { const char *name; QString modello; bool presente; QList<bool> atteso; };
    Fixture f;
    f.modello(QStringLiteral("Ammortamento.dot"), riepilogo());
    const QList<Case> cases{
        {"completed", QStringLiteral("Ammortamento.dot"), true, {true, false}},
        {"failed inside", QStringLiteral("Assente.dot"), true, {true, false}},
        {"no word processor: nothing shown", QStringLiteral("Ammortamento.dot"), false, {}},
    };
    for (const Case &c : cases) {
        // Records the show and hide calls in order: true then false for an export that gets past
        // the presence test, nothing when that test stops it.
        QList<bool> chiamate;
        EsportazioneWord e = esportazione(c.modello);
        e.mostraAttesa = [&chiamate](bool mostra) { chiamate << mostra; };
        testsupport::TempFolder altrove;
        AutomazioneWord assente{ImpostazioniWord{altrove.file(QStringLiteral("NonEsiste")), altrove.file(QStringLiteral("Doc")), {}}};
        EseguiEsportazioneWord(c.presente ? f.word : assente, e, {});
        EXPECT_EQ(chiamate, c.atteso) << c.name;
    }
}

// A block inserted once per period is read from its file once per document: a later change of
// the file reaches the next document only.
TEST(AutomazioneWord, InsertedFileIsReadOncePerDocument)
{
    Fixture f;
    TemplateSpec base;
    base.body << ParagraphSpec::parse(QStringLiteral("Intestazione"));
    f.modello(QStringLiteral("Analitico.dot"), base);
    // Writes the block file again under the same name with a single table, whose first cell tells
    // which version was read.
    const auto blocco = [&](const QString &testo) {
        TemplateSpec b;
        b.body << TableSpec::fromRows({{testo, QString()}});
        f.modello(QStringLiteral("Blocco.doc"), b);
    };
    blocco(QStringLiteral("prima"));
    f.word.WordAvvia();
    f.word.WordNuovoDocumento(QStringLiteral("Analitico.dot"));
    for (int i = 0; i < 3; ++i) {
        f.word.WordFineDocumento();
        f.word.WordInserisciFile(QStringLiteral("\\Blocco.doc"));
        // The file changes after the first insertion. If rounds two and three read it again,
        // tables two and three would hold "dopo".
        if (i == 0)
            blocco(QStringLiteral("dopo"));
    }
    const QString primo = f.word.WordMostraDocumento();
    // A new document in the same session must forget the earlier reading. The block name comes
    // without the backslash this time and must still find the same file.
    f.word.WordNuovoDocumento(QStringLiteral("Analitico.dot"));
    f.word.WordFineDocumento();
    f.word.WordInserisciFile(QStringLiteral("Blocco.doc"));
    const QString secondo = f.word.WordMostraDocumento();

    DocxProbe uno(primo);
    ASSERT_EQ(uno.tableCount(), 3);
    for (int t = 0; t < 3; ++t)
        EXPECT_EQ(uno.table(t).value(0).value(0), QStringLiteral("prima")) << t;
    DocxProbe due(secondo);
    ASSERT_EQ(due.tableCount(), 1);
    EXPECT_EQ(due.table(0).value(0).value(0), QStringLiteral("dopo"));
}
