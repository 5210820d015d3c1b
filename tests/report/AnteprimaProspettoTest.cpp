/*
 * Drives the report preview window and the save dialog through their real Qt widgets, then checks
 * what the user would see or find on disk. A builder from prospetto fills a report Document with a
 * chosen number of pages, opzioni supplies the window's options, and AnteprimaDiProva answers the
 * window's dialogs from queues so that no test waits on a modal box. Tests find controls by object
 * name, click them or send key events straight to them, and then read the window's public state.
 * Saved and printed output goes to temporary folders and is judged from the files themselves.
 * Answers and callbacks have to be set before the action that uses them.
 */
#include "foundation/report/ui/AnteprimaProspetto.h"
#include "foundation/report/ui/PreviewWidget.h"
#include "foundation/report/ui/SalvaFile.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTreeView>
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <stdexcept>

using report::PreviewWidget;

namespace {

// A report of n pages, each with its own line and the frame.
CreaProspetto prospetto(int pages, int *calls = nullptr)
{
    // The counter is captured as a pointer, so it must outlive the builder. Tests use it to prove
    // how often the report is built.
    return [pages, calls](report::Document &doc) {
        if (calls)
            ++*calls;
        doc.startDoc();
        for (int p = 1; p <= pages; ++p) {
            // startDoc already opens the first page, so a new one is needed only from the second
            // on: 3 pages take two newPage calls, at p = 2 and p = 3.
            if (p > 1)
                doc.newPage();
            doc.paragraph(QStringLiteral("contenuto della pagina %1 - città").arg(p));
        }
        doc.endDoc();
        // The frame is drawn after endDoc, when the number of pages is settled. The paragraphs
        // hold no "Pagina x di y" text, yet the clipboard test finds it on the copied page.
        report::PageFrame frame;
        frame.title = QStringLiteral("Prodotto v1.0.0");
        frame.userLine = QStringLiteral(" - ");
        doc.drawPageFrame(frame);
    };
}

OpzioniAnteprima opzioni(const QString &folder = QString())
{
    // The folder stays empty for tests that never look at it. The save tests pass one and expect
    // it back as the folder offered to the dialog, with strPrefisso opening the suggested name.
    OpzioniAnteprima o;
    o.strNomeFinestra = QStringLiteral("StampaRiepilogo");
    o.strCaption = QStringLiteral("Stampa del riepilogo");
    o.strPrefisso = QStringLiteral("Riepilogo ");
    o.strCartellaEsportati = folder;
    o.strTitoloVersione = QStringLiteral("Prodotto");
    return o;
}

// The window with its dialogs answered by the test.
class AnteprimaDiProva : public AnteprimaProspetto
{
public:
    using AnteprimaProspetto::AnteprimaProspetto;
    // Running out of names is what ends a save that asks again after a refused overwrite: the next
    // answer is the empty string, which counts as Cancel.
    QStringList nomi;         // answers of the save dialog, in order; then ""
    QStringList suggeriti;    // what the dialog was offered
    QList<bool> sovrascrivi;  // answers of the overwrite question, in order
    QStringList domande, errori;
    // The printer dialog's answer: printing into this PDF, pages from..to (0: all).
    QString pdfStampa;
    int daPagina = 0, aPagina = 0;

protected:
    // Stands in for the printer dialog: false is Cancel, true is OK. Sending the output to a PDF
    // lets the printed pages be counted without a printer.
    bool chiediStampante(QPrinter &printer, int) override
    {
        if (pdfStampa.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfStampa);
        // A page choice needs both the range mode and its bounds. With daPagina at 0 neither is
        // touched, and the printer keeps QPrinter's default of printing everything.
        if (daPagina > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(daPagina, aPagina);
        }
        return true;
    }
    QString chiediNomeFile(const QString &suggerito, const QString &cartella) override
    {
        // Name and folder are logged as one string with '@' between them, so a test can check the
        // start for the name and the end for the folder.
        suggeriti << suggerito + QLatin1Char('@') + cartella;
        return nomi.isEmpty() ? QString() : nomi.takeFirst();
    }
    bool chiediSovrascrittura(const QString &path) override
    {
        // The question is logged even when no answer is queued. An empty queue means No, so an
        // unexpected question leaves the existing file alone, and the && keeps takeFirst from
        // running on an empty list.
        domande << path;
        return !sovrascrivi.isEmpty() && sovrascrivi.takeFirst();
    }
    // Errors are collected instead of shown, which lets a test assert both that one was raised and
    // that none was.
    void mostraErrore(const QString &text) override { errori << text; }
};

QPushButton *button(QWidget &w, const char *name)
{
    // gtest's ASSERT macros work only in functions returning void, so a missing button is recorded
    // with EXPECT_NE and the null pointer is still returned.
    auto *b = w.findChild<QPushButton *>(QLatin1String(name));
    EXPECT_NE(b, nullptr) << name;
    return b;
}

} // namespace

TEST(AnteprimaProspetto, OpensOnPageOneAtPageWidth)
{
    int calls = 0;
    AnteprimaProspetto w(opzioni(), prospetto(3, &calls));
    // The builder has run exactly once by the end of the constructor, before the window is shown.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(w.testoEtichetta(), QStringLiteral("Pagina 1 di 3"));
    EXPECT_EQ(w.intPaginaCorrente(), 1);
    auto *zoom = w.findChild<QComboBox *>(QStringLiteral("cboZoom"));
    ASSERT_TRUE(zoom);
    // The combo text and the preview's own mode are checked separately, because the list could
    // show one zoom while the preview uses another.
    EXPECT_EQ(zoom->currentText(), QStringLiteral("Larghezza pagina"));
    EXPECT_EQ(w.vp()->zoomMode(), PreviewWidget::ZoomMode::PageWidth);
    EXPECT_EQ(w.vp()->currentPage(), 1);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Stampa del riepilogo"));
    // The & is Qt's mnemonic marker and is part of the button's text, so the comparison has to
    // include it.
    EXPECT_EQ(button(w, "cmdSalva")->text(), QStringLiteral("S&alva su file"));
}

TEST(AnteprimaProspetto, PageButtonsStayWithinTheDocument)
{
    struct Step { const char *button; int page; };
    // The steps run in order on one window, so each starts on the page the previous one left: 1,
    // 2, 3, 3, 2, 1, 3. Reordering them changes the expected pages.
    const Step steps[] = {
        {"cmdPrecedente", 1}, // at the first page it stays there
        {"cmdSuccessivo", 2}, {"cmdSuccessivo", 3},
        {"cmdSuccessivo", 3}, // at the last page it stays there
        {"cmdPrecedente", 2}, {"cmdPrimo", 1}, {"cmdUltimo", 3},
    };
    AnteprimaProspetto w(opzioni(), prospetto(3));
    for (const Step &s : steps) {
        button(w, s.button)->click();
        // The window, the preview and the label each report the page, and all three must agree
        // after every click.
        EXPECT_EQ(w.intPaginaCorrente(), s.page) << s.button;
        EXPECT_EQ(w.vp()->currentPage(), s.page) << s.button;
        EXPECT_EQ(w.testoEtichetta(), QStringLiteral("Pagina %1 di 3").arg(s.page)) << s.button;
    }
}

TEST(AnteprimaProspetto, OnePageReportKeepsPageOneOfOne)
{
    // With a single page, first and last coincide, so every button is at its limit and the label
    // must not move.
    AnteprimaProspetto w(opzioni(), prospetto(1));
    for (const char *b : {"cmdPrimo", "cmdPrecedente", "cmdSuccessivo", "cmdUltimo"}) {
        button(w, b)->click();
        EXPECT_EQ(w.testoEtichetta(), QStringLiteral("Pagina 1 di 1")) << b;
    }
}

TEST(AnteprimaProspetto, LabelFollowsAPageChangeInsideThePreview)
{
    AnteprimaProspetto w(opzioni(), prospetto(3));
    // The key goes straight to the preview, bypassing the window's buttons. The window can keep
    // its page number and label right only by following the change made inside the preview.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(w.vp(), &down);
    EXPECT_EQ(w.vp()->currentPage(), 2);
    EXPECT_EQ(w.intPaginaCorrente(), 2);
    EXPECT_EQ(w.testoEtichetta(), QStringLiteral("Pagina 2 di 3"));
}

TEST(AnteprimaProspetto, ZoomListInOrderWithModesAndPercentages)
{
    // A percent of -1 marks the modes that have no fixed percentage, and the loop skips the
    // zoomPercent check for them.
    struct Entry { QString text; PreviewWidget::ZoomMode mode; int percent; };
    const Entry entries[] = {
        {QStringLiteral("Pagina intera"), PreviewWidget::ZoomMode::WholePage, -1},
        {QStringLiteral("Larghezza pagina"), PreviewWidget::ZoomMode::PageWidth, -1},
        {QStringLiteral("Pagine affiancate"), PreviewWidget::ZoomMode::TwoPages, -1},
        {QStringLiteral("Miniature"), PreviewWidget::ZoomMode::Thumbnails, -1},
        {QStringLiteral("150%"), PreviewWidget::ZoomMode::Percent, 150},
        {QStringLiteral("100%"), PreviewWidget::ZoomMode::Percent, 100},
        {QStringLiteral("75%"), PreviewWidget::ZoomMode::Percent, 75},
        {QStringLiteral("50%"), PreviewWidget::ZoomMode::Percent, 50},
        {QStringLiteral("25%"), PreviewWidget::ZoomMode::Percent, 25},
    };
    AnteprimaProspetto w(opzioni(), prospetto(2));
    auto *zoom = w.findChild<QComboBox *>(QStringLiteral("cboZoom"));
    ASSERT_TRUE(zoom);
    ASSERT_EQ(zoom->count(), 9);
    // QComboBox signals only a real change of index. The window opens on entry 1, so starting from
    // 0 makes every pass a change, and each mode seen is the result of that pass.
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(zoom->itemText(i), entries[i].text);
        zoom->setCurrentIndex(i);
        EXPECT_EQ(w.vp()->zoomMode(), entries[i].mode) << entries[i].text.toStdString();
        if (entries[i].percent > 0)
            EXPECT_EQ(w.vp()->zoomPercent(), entries[i].percent);
    }
    // "75%" then "Pagina intera": the whole page, whatever the percentage.
    zoom->setCurrentIndex(6);
    zoom->setCurrentIndex(0);
    EXPECT_EQ(w.vp()->zoomMode(), PreviewWidget::ZoomMode::WholePage);
    // With no free text accepted, the zoom chosen from this combo is always one of the nine
    // entries above.
    EXPECT_FALSE(zoom->isEditable());
}

TEST(AnteprimaProspetto, SaveAppendsTheExtensionAndAsksBeforeOverwriting)
{
    testsupport::TempFolder folder;
    const QString esportati = folder.file(QStringLiteral("Prospetti/Esportati"));
    int calls = 0;
    AnteprimaDiProva w(opzioni(esportati), prospetto(2, &calls));
    const QString nome = esportati + QStringLiteral("/Riepilogo 1");

    w.nomi = {nome};
    w.cmdSalva(AnteprimaProspetto::Formato::Rtf);
    ASSERT_TRUE(QFile::exists(nome + QStringLiteral(".rtf")));
    // RTF writes the accented letter of "città" as the escape \'e0, its code in the Windows Latin
    // code page. The doubled backslash belongs to the C++ literal.
    EXPECT_TRUE(testsupport::readFile(nome + QStringLiteral(".rtf")).contains("citt\\'e0"));
    ASSERT_EQ(w.suggeriti.size(), 1);
    EXPECT_TRUE(w.suggeriti.first().startsWith(QStringLiteral("Riepilogo ")));
    // The folder offered must be the one from the options, which the test double logged after the
    // '@'.
    EXPECT_TRUE(w.suggeriti.first().endsWith(QLatin1Char('@') + esportati));
    EXPECT_EQ(calls, 1) << "saving writes the document already built";

    // No to the question: the dialog opens again; cancelling it then writes nothing.
    testsupport::writeFile(nome + QStringLiteral(".rtf"), "vecchio");
    w.nomi = {nome};
    // One name and one No are queued: the first dialog gets the name, the question gets the No,
    // and the reopened dialog finds the list empty and is cancelled.
    w.sovrascrivi = {false};
    w.cmdSalva(AnteprimaProspetto::Formato::Rtf);
    EXPECT_EQ(w.domande, QStringList{nome + QStringLiteral(".rtf")});
    // Three offers in all: one from the first save, and two from this one because the dialog
    // opened again after the No.
    EXPECT_EQ(w.suggeriti.size(), 3);
    EXPECT_EQ(testsupport::readFile(nome + QStringLiteral(".rtf")), QByteArray("vecchio"));
    // The name typed before the No must not survive the cancel, so strNomeFile ends empty.
    EXPECT_TRUE(w.strNomeFile.isEmpty());

    // Yes overwrites.
    w.nomi = {nome};
    w.sovrascrivi = {true};
    w.cmdSalva(AnteprimaProspetto::Formato::Rtf);
    EXPECT_TRUE(testsupport::readFile(nome + QStringLiteral(".rtf")).startsWith("{\\rtf1"));

    // The same flow as PDF.
    w.nomi = {nome};
    // No overwrite answer is queued, because the .pdf doesn't exist yet, even though the .rtf of
    // the same name does. If the question came up, the double would say No and the PDF would not
    // be written.
    w.cmdSalva(AnteprimaProspetto::Formato::Pdf);
    EXPECT_TRUE(testsupport::readFile(nome + QStringLiteral(".pdf")).startsWith("%PDF"));
    EXPECT_TRUE(w.errori.isEmpty());
    EXPECT_EQ(w.testoEtichetta(), QStringLiteral("Pagina 1 di 2"));
}

TEST(AnteprimaProspetto, CancelledSaveWritesNothingAndAFailedOneIsReported)
{
    testsupport::TempFolder folder;
    AnteprimaDiProva w(opzioni(folder.path()), prospetto(1));
    // No name is queued, so the dialog is cancelled at once. Cancelling counts as a choice, not a
    // failure, hence no error.
    w.cmdSalva(AnteprimaProspetto::Formato::Rtf);
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(w.errori.isEmpty());

    w.nomi = {QStringLiteral("/nonexistent-folder/prospetto")};
    w.cmdSalva(AnteprimaProspetto::Formato::Rtf);
    ASSERT_EQ(w.errori.size(), 1);
    // The message must give the path actually tried, with the extension already added to the name
    // that was typed.
    EXPECT_TRUE(w.errori.first().contains(QStringLiteral("/nonexistent-folder/prospetto.rtf")));
}

TEST(AnteprimaProspetto, CopyPutsTheShownPageOnTheClipboard)
{
    AnteprimaProspetto w(opzioni(), prospetto(2));
    // Moving to page 2 first tells a copy of the shown page apart from a copy of the first page.
    button(w, "cmdSuccessivo")->click();
    button(w, "cmdCopia")->click();
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(text.contains(QStringLiteral("contenuto della pagina 2 - città")));
    // This text comes from the page frame, so the copy takes in the frame as well as the body.
    EXPECT_TRUE(text.contains(QStringLiteral("Pagina 2 di 2")));
}

TEST(AnteprimaProspetto, PagesToPrint)
{
    // Each case gives the range flag, the two bounds and the document's page count n; the result
    // is an inclusive pair. With n = 5, a range of 4 to 9 is cut to 4 to 5, while 0 to 0 means no
    // bounds were given and yields 1 to 5.
    struct Case { const char *name; bool range; int from, to, n; std::pair<int, int> pages; };
    const Case cases[] = {
        {"all pages", false, 0, 0, 5, {1, 5}},
        {"pages 2 to 3", true, 2, 3, 5, {2, 3}},
        // A range of 1-1 is page 1 alone, not every page.
        {"page 1 only", true, 1, 1, 5, {1, 1}},
        {"range past the end", true, 4, 9, 5, {4, 5}},
        {"no range given", true, 0, 0, 5, {1, 5}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(paginaDaStampare(c.range, c.from, c.to, c.n), c.pages) << c.name;
}

namespace {

// Save dialog whose warnings are collected in avvisi, so a refused name can be checked without a
// message box blocking the test.
class SalvaFileDiProva : public SalvaFile
{
public:
    using SalvaFile::SalvaFile;
    QStringList avvisi;

protected:
    void avvisa(const QString &text) override { avvisi << text; }
};

// Sends one key press per character, as a keyboard would, so filtering of typed input takes
// effect; QLineEdit::setText would bypass a validator. The key code is 0 because the line edit
// inserts the event's text.
void type(QWidget *w, const QString &text)
{
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
    }
}

} // namespace

TEST(SalvaFile, ConfirmJoinsFolderAndName)
{
    testsupport::TempFolder folder;
    SalvaFileDiProva d;
    d.strNomeFileSuggerito = QStringLiteral("Rivalutazione 030320091405");
    d.strPercorsoIniziale = folder.path();
    // The suggestion and the folder are set before show, and the field already holds the name when
    // show returns. Using show instead of exec leaves control with the test, which clicks and then
    // reads result().
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Salva"));
    auto *txt = d.findChild<QLineEdit *>(QStringLiteral("txtFile"));
    ASSERT_TRUE(txt);
    EXPECT_EQ(txt->text(), QStringLiteral("Rivalutazione 030320091405"));
    // Canonical paths are compared because a temporary folder may be reached through a symbolic
    // link, in which case the same folder has two spellings.
    EXPECT_EQ(QDir(d.percorsoCorrente()).canonicalPath(), QDir(folder.path()).canonicalPath());
    button(d, "cmdMenu0")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(QFileInfo(d.strNomeFile()).fileName(), QStringLiteral("Rivalutazione 030320091405"));
    EXPECT_EQ(QDir(QFileInfo(d.strNomeFile()).path()).canonicalPath(),
              QDir(folder.path()).canonicalPath());
}

TEST(SalvaFile, ChosenFolderStaysInSightWhileTheListFillsIn)
{
    // Many sibling folders above the chosen one: the list reads them after the dialog opens.
    testsupport::TempFolder folder;
    // Creates a00/b to a79/b: the number is padded to two digits, so i = 7 gives "a07/b". The
    // chosen "zz" sorts after all of them and so lies far down the list.
    for (int i = 0; i < 80; ++i)
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("a%1/b").arg(i, 2, 10, QLatin1Char('0'))));
    const QString chosen = folder.path() + QStringLiteral("/zz/Esportati");
    ASSERT_TRUE(QDir().mkpath(chosen));
    SalvaFileDiProva d;
    d.strNomeFileSuggerito = QStringLiteral("prova");
    d.strPercorsoIniziale = chosen;
    // A fixed small size, with true reporting that a placement was applied. Eighty rows cannot fit
    // in a height of 300, so the chosen row is visible only if the tree scrolls to it.
    d.caricaPosizione = [](QWidget &w) {
        w.resize(500, 300);
        return true;
    };
    d.show();
    auto *tree = d.findChild<QTreeView *>(QStringLiteral("Dir1"));
    ASSERT_TRUE(tree);
    // visualRect gives an invalid rectangle for a row that isn't laid out, and contains demands
    // the whole row, so one cut off at the edge doesn't count.
    auto inSight = [&] {
        const QRect r = tree->visualRect(tree->currentIndex());
        return r.isValid() && tree->viewport()->rect().contains(r);
    };
    QElapsedTimer clock;
    clock.start();
    // Wait until the folder of the chosen one has been read, then a little more for the rest.
    while (clock.elapsed() < 5000 && !inSight())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // This wait runs its full 500 ms even when the row is already in sight, since rows added above
    // it later can still push it out.
    QElapsedTimer more;
    more.start();
    while (more.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // On a loaded machine the list may still be filling: rows that arrived last are followed by
    // the folder's return into sight, which the events still queued carry out.
    more.restart();
    while (more.elapsed() < 5000 && !inSight())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(QDir(d.percorsoCorrente()).canonicalPath(), QDir(chosen).canonicalPath());
    EXPECT_TRUE(inSight());
}

// Enter in the name field confirms as "&Conferma" does, the empty name refused alike; elsewhere
// it does nothing.
TEST(SalvaFile, EnterInTheNameConfirms)
{
    // Enter on the keypad is a different key from Return and carries KeypadModifier, so both forms
    // are sent as a keyboard would send them.
    const auto invio = [](QWidget *w, int tasto = Qt::Key_Return) {
        QKeyEvent press(QEvent::KeyPress, tasto, tasto == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QApplication::sendEvent(w, &press);
    };
    testsupport::TempFolder folder;
    SalvaFileDiProva d;
    d.strNomeFileSuggerito = QStringLiteral("Analitico pratica 1-2026 271220261612");
    d.strPercorsoIniziale = folder.path();
    d.show();
    auto *txt = d.findChild<QLineEdit *>(QStringLiteral("txtFile"));
    ASSERT_TRUE(txt);
    // A key the tree leaves unhandled travels up to the dialog, where QDialog would normally press
    // its default button. The dialog must stay open here.
    invio(d.findChild<QTreeView *>(QStringLiteral("Dir1")));
    EXPECT_TRUE(d.isVisible());
    txt->clear();
    invio(txt);
    EXPECT_EQ(d.avvisi, QStringList{QStringLiteral("E' necessario specificare il nome del file")});
    EXPECT_TRUE(d.isVisible());
    // After the refusal the same dialog must still take a name and close normally.
    type(txt, QStringLiteral("Analitico"));
    invio(txt, Qt::Key_Enter);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(QFileInfo(d.strNomeFile()).fileName(), QStringLiteral("Analitico"));
}

TEST(SalvaFile, RootFolderGetsOneSeparatorOnly)
{
    SalvaFileDiProva d;
    d.strNomeFileSuggerito = QStringLiteral("prova");
    d.strPercorsoIniziale = QDir::rootPath();
    d.show();
    button(d, "cmdMenu0")->click();
    // The root path already ends in a separator, so joining with another would give "//prova". The
    // expected value assumes a root of "/".
    EXPECT_EQ(d.strNomeFile(), QStringLiteral("/prova"));
}

TEST(SalvaFile, EmptyNameIsRefusedAndCancelAnswersEmpty)
{
    SalvaFileDiProva d;
    // No name is suggested, so the field is empty when the confirm button is pressed. The refusal
    // keeps the dialog open, and the second button then closes it without a name.
    d.show();
    button(d, "cmdMenu0")->click();
    EXPECT_EQ(d.avvisi, QStringList{QStringLiteral("E' necessario specificare il nome del file")});
    EXPECT_TRUE(d.isVisible());
    button(d, "cmdMenu1")->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(d.strNomeFile().isEmpty());
}

TEST(SalvaFile, EscAnswersEmptyEvenWithAName)
{
    SalvaFileDiProva d;
    d.strNomeFileSuggerito = QStringLiteral("Tassi 010120240000");
    d.show();
    // The field holds a valid name at this point, so the empty answer must come from the rejection
    // and not from an empty field.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&d, &esc);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_TRUE(d.strNomeFile().isEmpty());
}

TEST(SalvaFile, TypedDotsSeparatorsAndAccentsAreDropped)
{
    SalvaFileDiProva d;
    d.show();
    auto *txt = d.findChild<QLineEdit *>(QStringLiteral("txtFile"));
    ASSERT_TRUE(txt);
    txt->clear();
    // The dot, slash, backslash and accented letter are dropped one by one as they arrive, while
    // the underscore, hyphen, digits and space stay, leaving "abcd_-1 2".
    type(txt, QStringLiteral("a.b/c\\d_è-1 2"));
    EXPECT_EQ(txt->text(), QStringLiteral("abcd_-1 2"));
}

namespace {

// Counts pages by running pdfinfo and reading the number after "Pages:" in its output. Without
// such a line, as when the file was never written, it returns -1, which matches no expected count.
int pdfPages(const QString &path)
{
    QProcess proc;
    proc.start(QStandardPaths::findExecutable(QStringLiteral("pdfinfo")), {path});
    proc.waitForFinished(30000);
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                       .match(QString::fromUtf8(proc.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

TEST(AnteprimaProspetto, PrintsAllPagesOrTheChosenRange)
{
    // pdfinfo is an external tool, so the test is skipped on a machine without it instead of
    // failing.
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "pdfinfo not installed";
    // The intervallo flag becomes bStampaIntervallo and decides whether the bounds matter. The
    // dialog answers 2 to 3 in both middle cases, yet 3 pages come out with the flag off and 2
    // with it on.
    struct Case { const char *name; bool intervallo; int from, to; int pages; };
    const Case cases[] = {
        {"whole document", false, 0, 0, 3},
        {"range ignored where the report prints everything", false, 2, 3, 3},
        {"analytic report, pages 2 to 3", true, 2, 3, 2},
        {"analytic report, page 1 alone", true, 1, 1, 1},
    };
    for (const Case &c : cases) {
        // A fresh folder for each case keeps a PDF from an earlier case from being counted when
        // the current one prints nothing.
        testsupport::TempFolder folder;
        OpzioniAnteprima o = opzioni();
        o.bStampaIntervallo = c.intervallo;
        AnteprimaDiProva w(o, prospetto(3));
        w.pdfStampa = folder.file(QStringLiteral("stampa.pdf"));
        w.daPagina = c.from;
        w.aPagina = c.to;
        button(w, "cmdStampa")->click();
        EXPECT_TRUE(w.errori.isEmpty()) << c.name;
        EXPECT_EQ(pdfPages(w.pdfStampa), c.pages) << c.name;
    }
}

TEST(AnteprimaProspetto, CancelledPrinterDialogPrintsNothing)
{
    AnteprimaDiProva w(opzioni(), prospetto(2));
    button(w, "cmdStampa")->click(); // pdfStampa empty: the dialog answers Cancel
    EXPECT_TRUE(w.errori.isEmpty());
}

TEST(AnteprimaProspetto, KeysReleasedGoToTheFunctionKeysOnceAndF1ToHelp)
{
    OpzioniAnteprima o = opzioni();
    // The callbacks hold references to these two locals, which are declared before the window so
    // that they outlive it.
    QList<int> released;
    int help = 0;
    o.tastiFunzione = [&released](QWidget &, QKeyEvent &e) { released << e.key(); };
    o.mostraGuida = [&help] { ++help; };
    AnteprimaProspetto w(o, prospetto(2));
    w.show();
    QWidget *zoom = w.findChild<QComboBox *>(QStringLiteral("cboZoom"));
    zoom->setFocus();
    // Focus changes are settled by processing events before any key is sent.
    QApplication::processEvents();
    // The key is delivered to the combo and passes up to the window. Being handled at both levels
    // would log it twice, so comparing with a one-item list proves a single call.
    QKeyEvent f8(QEvent::KeyRelease, Qt::Key_F8, Qt::NoModifier);
    QApplication::sendEvent(zoom, &f8);
    EXPECT_EQ(released, QList<int>{Qt::Key_F8});
    // Help answers the press of F1, while the function-key callback above fires on release.
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(zoom, &f1);
    EXPECT_EQ(help, 1);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&w, &esc);
    EXPECT_FALSE(w.isVisible());
}

TEST(AnteprimaProspetto, PlacementStoredOrDefaultAndSavedAtEveryClose)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case { const char *name; bool stored; };
    for (const Case &c : {Case{"nothing stored: full width, 93.3 % high", false},
                          Case{"stored placement applied", true}}) {
        OpzioniAnteprima o = opzioni();
        int saved = 0;
        // The return value says whether a placement was found. On false the window falls back to
        // its default size, and either way the size is settled before show.
        o.caricaPosizione = [&c](QWidget &w) {
            if (c.stored)
                w.setGeometry(10, 20, 300, 200);
            return c.stored;
        };
        o.salvaPosizione = [&saved](QWidget &) { ++saved; };
        AnteprimaProspetto w(o, prospetto(1));
        if (c.stored) {
            EXPECT_EQ(w.size(), QSize(300, 200)) << c.name;
        } else {
            EXPECT_EQ(w.width(), screen.width()) << c.name;
            // The height is truncated to whole pixels: an available height of 1080 gives 1007.64,
            // hence 1007.
            EXPECT_EQ(w.height(), int(screen.height() * 0.933)) << c.name;
        }
        w.show();
        button(w, "cmdChiudi")->click();
        // Exactly one save is expected for one close, whether or not a placement had been stored.
        EXPECT_EQ(saved, 1) << c.name;
    }
}

TEST(AnteprimaProspetto, BuilderRunsUnderTheHourglass)
{
    bool clessidra = false;
    CreaProspetto builder = [&clessidra](report::Document &doc) {
        // The pointer has to be sampled while the builder runs, because it is back to normal once
        // the constructor returns. overrideCursor is null when no override is active, hence the
        // check before shape().
        const QCursor *c = QGuiApplication::overrideCursor();
        clessidra = c && c->shape() == Qt::WaitCursor;
        prospetto(1)(doc);
    };
    AnteprimaProspetto w(opzioni(), builder);
    EXPECT_TRUE(clessidra);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the normal pointer is back";

    // A builder that fails still gives the pointer back, and the failure reaches the opener.
    CreaProspetto guasto = [](report::Document &) { throw std::runtime_error("guasto"); };
    // When the constructor throws, no finished window exists whose destructor could restore the
    // pointer, so the override must be undone while the exception passes through.
    EXPECT_THROW(AnteprimaProspetto(opzioni(), guasto), std::runtime_error);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(AnteprimaProspetto, AfterASaveThePreviewIsOnPageOneAtPageWidth)
{
    // Whether the file is written or the dialog cancelled.
    struct Case { const char *name; bool cancelled; };
    for (const Case &c : {Case{"cancelled", true}, Case{"written", false}}) {
        testsupport::TempFolder folder;
        AnteprimaDiProva w(opzioni(folder.path()), prospetto(3));
        auto *zoom = w.findChild<QComboBox *>(QStringLiteral("cboZoom"));
        ASSERT_TRUE(zoom);
        // Page and zoom are both moved away from their opening values first; otherwise the return
        // to page one at page width could not be observed.
        button(w, "cmdUltimo")->click();
        zoom->setCurrentIndex(6); // "75%"
        if (!c.cancelled)
            w.nomi = {folder.file(QStringLiteral("prospetto"))};
        w.cmdSalva(AnteprimaProspetto::Formato::Rtf);
        EXPECT_EQ(QFile::exists(folder.file(QStringLiteral("prospetto.rtf"))), !c.cancelled) << c.name;
        EXPECT_EQ(w.intPaginaCorrente(), 1) << c.name;
        EXPECT_EQ(w.vp()->currentPage(), 1) << c.name;
        EXPECT_EQ(w.testoEtichetta(), QStringLiteral("Pagina 1 di 3")) << c.name;
        EXPECT_EQ(zoom->currentText(), QStringLiteral("Larghezza pagina")) << c.name;
        EXPECT_EQ(w.vp()->zoomMode(), PreviewWidget::ZoomMode::PageWidth) << c.name;

        // Already at page width: the mode is set again all the same.
        w.vp()->setZoomMode(PreviewWidget::ZoomMode::WholePage);
        // Selecting a combo entry that is already current emits no change signal, so a reset
        // relying on the combo alone could leave the whole page showing. By now nomi is empty in
        // both cases, so this save is cancelled.
        w.cmdSalva(AnteprimaProspetto::Formato::Rtf);
        EXPECT_EQ(w.vp()->zoomMode(), PreviewWidget::ZoomMode::PageWidth) << c.name;
    }
}

TEST(SalvaFile, F1HelpAndFunctionKeysFromTheNameField)
{
    SalvaFileDiProva d;
    int help = 0;
    QList<int> released;
    d.mostraGuida = [&help] { ++help; };
    d.tastiFunzione = [&released](QWidget &, QKeyEvent &e) { released << e.key(); };
    d.strNomeFileSuggerito = QStringLiteral("prova");
    d.show();
    auto *txt = d.findChild<QLineEdit *>(QStringLiteral("txtFile"));
    ASSERT_TRUE(txt);
    txt->setFocus();
    QApplication::processEvents();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // F1 and F8 are sent to the line edit, not to the dialog, to show that the keys still reach
    // the dialog's callbacks while the user is typing.
    QApplication::sendEvent(txt, &f1);
    EXPECT_EQ(help, 1);
    QKeyEvent f8(QEvent::KeyRelease, Qt::Key_F8, Qt::NoModifier);
    QApplication::sendEvent(txt, &f8);
    EXPECT_EQ(released, QList<int>{Qt::Key_F8});
    // Esc from the field cancels too.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(txt, &esc);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_TRUE(d.strNomeFile().isEmpty());
}

TEST(AnteprimaProspetto, EscClosesWhicheverControlHasTheFocus)
{
    // Covers a list, the preview and a button, since each kind of control treats keys in its own
    // way. Esc closes the window, so every pass needs a new one.
    for (const char *controllo : {"cboZoom", "vp", "cmdStampa"}) {
        AnteprimaProspetto w(opzioni(), prospetto(2));
        w.show();
        auto *c = w.findChild<QWidget *>(QLatin1String(controllo));
        ASSERT_TRUE(c) << controllo;
        c->setFocus();
        QApplication::processEvents();
        // As the desktop sends it: the key with its character 27.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
        // A non-editable combo uses a key's text to search its entries, so an Esc with a character
        // could be consumed there and never reach the window. An event without text would not
        // exercise that.
        QApplication::sendEvent(c, &esc);
        EXPECT_FALSE(w.isVisible()) << controllo;
    }
}
