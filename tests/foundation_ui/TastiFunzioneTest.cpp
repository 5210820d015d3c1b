#include "FakeDesktop.h"
#include "foundation/Globali.h"
#include "foundation/ui/Guida.h"
#include "foundation/ui/TastiFunzione.h"
#include "support/LetturaPdf.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

using testsupport::TempFolder;
using testsupport::writeFile;

namespace {

// A program with its own resources folder, registered windows that log what they are asked to
// do, and a desktop that logs programs started and messages shown.
class Keys : public ::testing::Test
{
protected:
    void SetUp() override
    {
        stato.strCartellaRisorse = risorse.path();
        fake.onPath = {"kcalc", "gedit"};
        fake.answer = [this](QDialog &d) {
            if (auto *box = dynamic_cast<QMessageBox *>(&d))
                log << "msg:" + box->text();
        };
        AzioniTastiFunzione azioni;
        azioni.MostraConvertitore = [this](const QString &modo) { log << "convertitore:" + modo; };
        azioni.SceltaTassiDaVisualizzare = [this](int frame) { log << QString("scelta:%1").arg(frame); };
        azioni.VisTassoUsura = [this] { log << "usura"; };
        ImpostaAzioniTastiFunzione(azioni);
        sub = area.addSubWindow(new QWidget);
    }
    void TearDown() override
    {
        AzzeraAzioniTastiFunzione();
        if (help::viewer())
            delete help::viewer();
    }

    TempFolder risorse;
    StatoGlobale stato;
    AmbitoGlobali ambito{stato};
    FakeDesktop fake;
    desktop::ScopedDesktop use{fake};
    QStringList log;
    QWidget free;      // a modal or free window
    QMdiArea area;     // the main window's area
    QMdiSubWindow *sub = nullptr;
};

struct KeyCase
{
    const char *name;
    int key;
    Qt::KeyboardModifiers mods;
    bool child;
    QStringList expected; // "%G" stands for the Guida folder as the program names it
    bool keyCleared;
};

const KeyCase kKeyCases[] = {
    {"F2 doctrine guide missing", Qt::Key_F2, Qt::NoModifier, false,
     {"msg:Non trovo il file \"%G/Dottrina/index.html\""}, false},
    {"F3 case law guide missing", Qt::Key_F3, Qt::NoModifier, true,
     {"msg:Non trovo il file \"%G/Giurisprudenza/index.html\""}, false},
    {"F4 calculator", Qt::Key_F4, Qt::NoModifier, false, {"start:/usr/bin/kcalc"}, false},
    {"F4 in a child is the menu's", Qt::Key_F4, Qt::NoModifier, true, {}, false},
    {"F5 in a child modeless", Qt::Key_F5, Qt::NoModifier, true, {"convertitore:Modeless"}, true},
    {"F5 elsewhere modal", Qt::Key_F5, Qt::NoModifier, false, {"convertitore:Modal"}, true},
    {"F6 text editor", Qt::Key_F6, Qt::NoModifier, false, {"start:/usr/bin/gedit"}, false},
    {"F6 in a child is the menu's", Qt::Key_F6, Qt::NoModifier, true, {}, false},
    {"F8 choose a rate", Qt::Key_F8, Qt::NoModifier, true, {"scelta:1"}, true},
    {"F9 choose an index", Qt::Key_F9, Qt::NoModifier, false, {"scelta:0"}, true},
    {"F10 usury view keeps the key", Qt::Key_F10, Qt::NoModifier, false, {"usura"}, false},
    {"keypad flag is no modifier", Qt::Key_F10, Qt::KeypadModifier, false, {"usura"}, false},
    {"Shift F8 does nothing", Qt::Key_F8, Qt::ShiftModifier, false, {}, false},
    {"Ctrl F5 does nothing", Qt::Key_F5, Qt::ControlModifier, true, {}, false},
    {"Alt F10 does nothing", Qt::Key_F10, Qt::AltModifier, false, {}, false},
    {"F1 is the window's own", Qt::Key_F1, Qt::NoModifier, false, {}, false},
    {"F7 nothing", Qt::Key_F7, Qt::NoModifier, false, {}, false},
    {"F12 nothing", Qt::Key_F12, Qt::NoModifier, false, {}, false},
};

class KeyTable : public Keys, public ::testing::WithParamInterface<KeyCase>
{
};

TEST_P(KeyTable, GestisciTastiFunzione)
{
    const KeyCase &c = GetParam();
    fake.answer = [this](QDialog &d) {
        if (auto *box = dynamic_cast<QMessageBox *>(&d))
            log << "msg:" + box->text();
    };
    int key = c.key;
    GestisciTastiFunzione(key, c.mods, c.child ? sub->widget() : &free);
    for (const QString &s : fake.started)
        log << "start:" + s;
    QStringList expected;
    for (QString e : c.expected)
        expected << e.replace("%G", "Guida"); // its place, not the path of this machine
    EXPECT_EQ(log, expected);
    EXPECT_EQ(key, c.keyCleared ? 0 : c.key);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyTable, ::testing::ValuesIn(kKeyCases), [](const auto &info) {
    std::string n = info.param.name;
    for (char &ch : n)
        if (!isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return n;
});

TEST_F(Keys, NoCalculatorOnThePathIsSaid)
{
    fake.onPath.clear();
    int key = Qt::Key_F4;
    GestisciTastiFunzione(key, Qt::NoModifier, &free);
    EXPECT_TRUE(fake.started.isEmpty());
    EXPECT_EQ(log, QStringList{"msg:Non è stato possibile avviare la calcolatrice del desktop: nessuno dei programmi "
                               "cercati è installato\n(gnome-calculator, kcalc, mate-calc, galculator, "
                               "qalculate-gtk, xcalc)."});
    log.clear();
    key = Qt::Key_F6;
    GestisciTastiFunzione(key, Qt::NoModifier, &free);
    EXPECT_EQ(log, QStringList{"msg:Non è stato possibile avviare il blocco note (l'editor di testo del desktop): "
                               "nessuno dei programmi cercati è installato\n(gnome-text-editor, gedit, kate, kwrite, "
                               "mousepad, pluma, xed, featherpad, leafpad)."});
}

TEST_F(Keys, WindowsForwardKeyUpFromTheirControls)
{
    QWidget window;
    auto *field = new QLineEdit(&window);
    InoltraTastiFunzione(&window);
    window.show();
    pressKey(field, Qt::Key_F8);
    pressKey(field, Qt::Key_F8, Qt::ShiftModifier);
    pressKey(field, Qt::Key_F9);
    EXPECT_EQ(log, (QStringList{"scelta:1", "scelta:0"}));

    // Ctrl let go before F8: the release comes plain, but the key was a Ctrl+F8.
    QKeyEvent giu(QEvent::KeyPress, Qt::Key_F8, Qt::ControlModifier);
    QApplication::sendEvent(field, &giu);
    QKeyEvent su(QEvent::KeyRelease, Qt::Key_F8, Qt::NoModifier);
    QApplication::sendEvent(field, &su);
    EXPECT_EQ(log, (QStringList{"scelta:1", "scelta:0"}));
    pressKey(field, Qt::Key_F8);
    EXPECT_EQ(log, (QStringList{"scelta:1", "scelta:0", "scelta:1"}));
}

TEST_F(Keys, ManualOpensAtTheTopicOrItsContents)
{
    writeFile(risorse.file("Guida/Manuale/index.html"), "<html><title>Manuale operativo</title></html>");
    writeFile(risorse.file("Guida/Manuale/2297.html"), "<html><title>Riepilogo</title></html>");
    MostraArgomentoManuale(&free, "Main", 2297);
    ASSERT_NE(help::viewer(), nullptr);
    EXPECT_EQ(help::currentPage(), risorse.file("Guida/Manuale/2297.html"));
    MostraArgomentoManuale(&free, "main", 4242); // no page of its own
    EXPECT_EQ(help::currentPage(), risorse.file("Guida/Manuale/index.html"));
    MostraSommarioManuale("Main");
    EXPECT_EQ(help::currentPage(), risorse.file("Guida/Manuale/index.html"));
    EXPECT_TRUE(log.isEmpty());
}

// The window is named after the page it shows, also after a link of the page was followed.
TEST_F(Keys, ManualWindowIsNamedAfterThePageShown)
{
    writeFile(risorse.file("Guida/Manuale/index.html"), "<html><title>Manuale operativo</title></html>");
    writeFile(risorse.file("Guida/Manuale/2297.html"),
              "<html><title>Riepilogo</title><body><a href=\"index.html\">Sommario</a></body></html>");
    MostraArgomentoManuale(&free, "Main", 2297);
    ASSERT_NE(help::viewer(), nullptr);
    EXPECT_EQ(help::viewer()->windowTitle(), QStringLiteral("Riepilogo"));
    auto *browser = help::viewer()->findChild<QTextBrowser *>();
    ASSERT_NE(browser, nullptr);
    browser->setSource(browser->source().resolved(QUrl(QStringLiteral("index.html")))); // a click on the link
    EXPECT_EQ(help::currentPage(), risorse.file("Guida/Manuale/index.html"));
    EXPECT_EQ(help::viewer()->windowTitle(), QStringLiteral("Manuale operativo"));
    browser->backward();
    EXPECT_EQ(help::viewer()->windowTitle(), QStringLiteral("Riepilogo"));
}

// Asked from a modal window, the manual is one of its windows (a modal window blocks the others),
// and becomes a window of its own again when asked from an ordinary one.
TEST_F(Keys, ManualFromAModalWindowCanBeRead)
{
    writeFile(risorse.file("Guida/Manuale/index.html"), "<html><title>Manuale operativo</title></html>");
    QDialog modale;
    modale.setWindowModality(Qt::ApplicationModal);
    modale.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &modale);
    MostraArgomentoManuale(&modale, "main", 2240);
    ASSERT_NE(help::viewer(), nullptr);
    EXPECT_EQ(help::viewer()->parentWidget(), &modale);
    EXPECT_TRUE(help::viewer()->isWindow());
    EXPECT_TRUE(help::viewer()->isVisible());
    // A dialog whose transient parent is the modal window: the window manager keeps it in front
    // of that window after a click there (a plain window it would put behind).
    ASSERT_NE(help::viewer()->windowHandle(), nullptr);
    EXPECT_EQ(help::viewer()->windowHandle()->transientParent(), modale.windowHandle());
    EXPECT_EQ(help::viewer()->windowType(), Qt::Dialog);
    // Above the other windows too while it belongs to the modal one, whatever the window
    // manager makes of a transient of a modal dialog.
    EXPECT_TRUE(help::viewer()->windowFlags() & Qt::WindowStaysOnTopHint);
    modale.hide();
    MostraArgomentoManuale(&free, "main", 2240);
    ASSERT_NE(help::viewer(), nullptr);
    EXPECT_EQ(help::viewer()->parentWidget(), nullptr);
    EXPECT_TRUE(help::viewer()->isVisible());
    EXPECT_FALSE(help::viewer()->windowFlags() & Qt::WindowStaysOnTopHint) << "on its own, an ordinary window";
}

// Esc reaches the manual as the user presses it, through its window: a window that a modal one
// blocks gets no key.
bool escChiudeLaGuida()
{
    QCoreApplication::processEvents();
    QWidget *guida = help::viewer();
    if (!guida || !guida->isVisible() || !guida->windowHandle())
        return false;
    QTest::keyClick(guida->windowHandle(), Qt::Key_Escape);
    return !help::viewer() || !help::viewer()->isVisible();
}

// A preview asks for the manual with no owner while it is modal; a message box shown over the
// window that asked blocks it; a message box answered goes away with the windows it holds.
TEST_F(Keys, EscClosesTheManualWhereverItWasOpenedFrom)
{
    writeFile(risorse.file("Guida/Manuale/index.html"), "<html><title>Manuale operativo</title></html>");
    writeFile(risorse.file("Guida/Manuale/2268.html"), "<html><title>Prime rate</title></html>");

    QDialog anteprima;
    anteprima.setWindowModality(Qt::ApplicationModal);
    anteprima.show();
    MostraArgomentoManuale(nullptr, "Main", 2240);
    EXPECT_TRUE(escChiudeLaGuida()) << "from a preview";
    EXPECT_TRUE(anteprima.isVisible());
    anteprima.hide();

    // The notice that offers more information is shown again after each look at the manual.
    QDialog pratica;
    pratica.setWindowModality(Qt::ApplicationModal);
    pratica.show();
    auto *avviso = new QDialog(&pratica);
    avviso->setWindowModality(Qt::ApplicationModal);
    avviso->show();
    avviso->hide();
    delete avviso;
    MostraArgomentoManuale(&pratica, "Main", 2268);
    QDialog avvisoDiNuovo(&pratica);
    avvisoDiNuovo.setWindowModality(Qt::ApplicationModal);
    avvisoDiNuovo.show();
    EXPECT_TRUE(escChiudeLaGuida()) << "with the notice shown again";
    EXPECT_TRUE(avvisoDiNuovo.isVisible());

    // Opened from the notice itself, it outlives the notice once answered.
    MostraArgomentoManuale(&avvisoDiNuovo, "Main", 2268);
    ASSERT_NE(help::viewer(), nullptr);
    EXPECT_EQ(help::viewer()->parentWidget(), &avvisoDiNuovo);
    avvisoDiNuovo.hide();
    QCoreApplication::processEvents();
    ASSERT_NE(help::viewer(), nullptr);
    EXPECT_EQ(help::viewer()->parentWidget(), &pratica);
    EXPECT_EQ(help::currentPage(), risorse.file("Guida/Manuale/2268.html"));
    EXPECT_TRUE(escChiudeLaGuida()) << "after the notice was answered";
    EXPECT_TRUE(pratica.isVisible());
}

// The usury edition reaches its own contents however the contents are asked for.
TEST_F(Keys, UsuryEditionOpensItsOwnContents)
{
    writeFile(risorse.file("Guida/Manuale/index.html"), "<html><title>Manuale operativo</title></html>");
    writeFile(risorse.file("Guida/Manuale/index_vadez.html"), "<html><title>Manuale Vadez</title></html>");
    writeFile(risorse.file("Guida/Manuale/2297.html"),
              "<html><title>Riepilogo</title><body><a href=\"index.html\">Sommario</a></body></html>");
    for (const bool usura : {false, true}) {
        stato.bEdizioneUsura = usura;
        const QString sommario = risorse.file(usura ? "Guida/Manuale/index_vadez.html" : "Guida/Manuale/index.html");
        MostraSommarioManuale("Main");
        EXPECT_EQ(help::currentPage(), sommario) << usura;
        MostraArgomentoManuale(&free, "Main", 4242); // no page of its own
        EXPECT_EQ(help::currentPage(), sommario) << usura;
        MostraArgomentoManuale(&free, "Main", 2297);
        EXPECT_EQ(help::currentPage(), risorse.file("Guida/Manuale/2297.html")) << usura;
        auto *browser = help::viewer()->findChild<QTextBrowser *>();
        ASSERT_NE(browser, nullptr);
        browser->setSource(browser->source().resolved(QUrl(QStringLiteral("index.html")))); // a click on the link
        EXPECT_EQ(help::currentPage(), sommario) << usura;
    }
    EXPECT_TRUE(log.isEmpty());
}

// Each edition's help window shows its own passages of a shared page and links only to its own
// topics; a topic of the other edition opens the contents.
TEST_F(Keys, HelpWindowReadsThePageAsTheEditionHasIt)
{
    writeFile(risorse.file("Guida/Manuale/index.html"), "<html><title>Manuale operativo</title></html>");
    writeFile(risorse.file("Guida/Manuale/index_vadez.html"), "<html><title>Manuale Vadez</title></html>");
    writeFile(risorse.file("Guida/Manuale/2282.html"),
              "<html><head><title>Domanda 30</title></head><body><p>Anno<!--solo Interessi--> e mesi di 30"
              " giorni<!--fine solo--><!--solo Vadez--> con i mesi effettivi<!--fine solo-->.</p>"
              "<h3>Argomenti collegati</h3><ul><li><a href=\"2272.html\">Euribor</a></li>"
              "<li><a href=\"2253.html\">Domanda 6</a></li></ul></body></html>");
    writeFile(risorse.file("Guida/Manuale/2272.html"),
              "<html><head><meta name=\"edizione\" content=\"Interessi\"><title>Euribor</title></head></html>");
    writeFile(risorse.file("Guida/Manuale/2253.html"), "<html><head><title>Domanda 6</title></head></html>");
    for (const bool usura : {false, true}) {
        stato.bEdizioneUsura = usura;
        MostraArgomentoManuale(&free, "Main", 2282);
        auto *browser = help::viewer()->findChild<QTextBrowser *>();
        ASSERT_NE(browser, nullptr);
        const QString testo = browser->document()->toPlainText();
        EXPECT_EQ(testo.contains("mesi di 30 giorni"), !usura) << testo.toStdString();
        EXPECT_EQ(testo.contains("mesi effettivi"), usura) << testo.toStdString();
        EXPECT_EQ(testo.contains("Euribor"), !usura) << testo.toStdString();
        EXPECT_TRUE(testo.contains("Domanda 6"));
        EXPECT_EQ(browser->document()->toHtml().contains("2272.html"), !usura);
        MostraArgomentoManuale(&free, "Main", 2272);
        EXPECT_EQ(help::currentPage(),
                  risorse.file(usura ? "Guida/Manuale/index_vadez.html" : "Guida/Manuale/2272.html"))
            << usura;
    }
}

TEST_F(Keys, MissingManualWarnsAndOpensNothing)
{
    MostraArgomentoManuale(&free, "Main", 2297);
    EXPECT_EQ(help::viewer(), nullptr);
    EXPECT_EQ(log, QStringList{"msg:Non trovo il file \"Guida/Manuale/index.html\""});
    EXPECT_EQ(PercorsoManuale("Main"), QString());
}

TEST(KeyHelpers, BundledManualHasTheTopicsTheWindowsOpen)
{
    // The pages are copied beside the executable by the build.
    const QString dir = QCoreApplication::applicationDirPath() + "/resources/Guida/Manuale/";
    if (!QFileInfo::exists(dir + "index.html"))
        GTEST_SKIP() << "resources not copied into this build";
    // Every topic a window, a question or a help icon opens has its page, and the page says more
    // than a line about it.
    for (int topic : {2223, 2238, 2240, 2241, 2242, 2243, 2244, 2245, 2246, 2247, 2248, 2253, 2254, 2255, 2256,
                      2257, 2258, 2259, 2260, 2261, 2262, 2263, 2264, 2265, 2266, 2267, 2268, 2269, 2270, 2271,
                      2272, 2273, 2275, 2276, 2277, 2278, 2279, 2280, 2281, 2282, 2284, 2287, 2288, 2289, 2292, 2293, 2294, 2295, 2297, 2298, 2299, 2303}) {
        const QString page = dir + QString::number(topic) + ".html";
        ASSERT_TRUE(QFileInfo::exists(page)) << topic;
        QString text = QString::fromUtf8(testsupport::readFile(page));
        EXPECT_TRUE(text.contains("href=\"index.html\"")) << topic;
        text.remove(QRegularExpression("<[^>]*>"));
        EXPECT_GE(text.simplified().size(), 300) << topic;
    }
    // Every entry of each edition's contents, and every link of every page, leads to a page.
    QRegularExpression link(R"re(href="([^"]+)")re");
    for (const char *sommario : {"index.html", "index_vadez.html"}) {
        const QString index = QString::fromUtf8(testsupport::readFile(dir + sommario));
        int links = 0;
        for (auto m = link.globalMatch(index); m.hasNext(); ++links)
            EXPECT_TRUE(QFileInfo::exists(dir + m.next().captured(1))) << sommario << " " << links;
        EXPECT_GE(links, 25) << sommario;
    }
    for (const QString &p : QDir(dir).entryList({"*.html"}, QDir::Files)) {
        const QString testo = QString::fromUtf8(testsupport::readFile(dir + p));
        for (auto m = link.globalMatch(testo); m.hasNext();) {
            const QString destinazione = m.next().captured(1);
            EXPECT_TRUE(QFileInfo::exists(dir + destinazione)) << p.toStdString() << " -> " << destinazione.toStdString();
        }
    }
}

QString testoPdf(const QString &pdf, const QStringList &opzioni)
{
    QProcess testo;
    testo.start("pdftotext", QStringList{"-enc", "UTF-8"} + opzioni + QStringList{pdf, "-"});
    if (!testo.waitForFinished(60000))
        return {};
    // Compatibility form: the ligatures of the PDF text read as their letters.
    return QString::fromUtf8(testo.readAllStandardOutput()).normalized(QString::NormalizationForm_KC).simplified();
}

// The text reader takes a hyphen in a title for one that breaks a word.
QString senzaTrattini(QString s)
{
    return s.remove(u'-');
}

QString testoPagina(const QString &pdf, int pagina)
{
    return testoPdf(pdf, {"-f", QString::number(pagina), "-l", QString::number(pagina)});
}

// The summary manual of each edition, read back as a reader does: its outline lists the
// contents' groups and topics at the pages the contents give, each topic's page opens with its
// title, and every link lands on the topic it names.
TEST(KeyHelpers, SummaryManualOfEachEditionLeadsToEveryTopic)
{
    // Built from the pages with the program; the Documentation menu opens it.
    const QString guida = QCoreApplication::applicationDirPath() + "/resources/Guida/";
    if (!QFileInfo::exists(guida + "Manuale/index.html"))
        GTEST_SKIP() << "resources not copied into this build";
    for (const char *edizione : {"Interessi", "Vadez"}) {
        const QString pdf = guida + "Manuale_Velsor_" + edizione + ".pdf";
        ASSERT_TRUE(QFileInfo::exists(pdf)) << pdf.toStdString();
        EXPECT_TRUE(testoPagina(pdf, 1).startsWith(QString("Velsor ") + edizione + " - Manuale di utilizzo (sintesi)"))
            << edizione;
        const testsupport::LetturaPdf l = testsupport::LeggiPdf(pdf);
        ASSERT_TRUE(l.errore.isEmpty()) << l.errore.toStdString();
        ASSERT_GE(l.voci.size(), 8) << edizione;
        EXPECT_EQ(l.voci.front().titolo, "Sommario");
        EXPECT_EQ(l.voci.front().pagina, 1);
        // Laid out as printed: each entry of the contents on one line with its page.
        const QString sommario = testoPdf(pdf, {"-layout", "-f", "1", "-l", "2"});
        int argomenti = 0;
        for (const testsupport::VocePdf &v : l.voci) {
            if (v.livello == 0)
                continue;
            ++argomenti;
            // The topic's page opens with its title, and the contents give that page.
            EXPECT_TRUE(senzaTrattini(testoPagina(pdf, v.pagina)).startsWith(senzaTrattini(v.titolo.simplified())))
                << edizione << " " << v.titolo.toStdString() << " " << v.pagina;
            EXPECT_TRUE(sommario.contains(v.titolo.simplified() + " " + QString::number(v.pagina)))
                << edizione << " " << v.titolo.toStdString();
        }
        EXPECT_GE(argomenti, 15) << edizione;
        // A topic over more than one page never leaves a few lines alone on its last one.
        QList<int> inizi;
        for (const testsupport::VocePdf &v : l.voci)
            if (v.livello == 1 && !inizi.contains(v.pagina))
                inizi << v.pagina;
        std::sort(inizi.begin(), inizi.end());
        inizi << l.pagine + 1;
        for (int i = 0; i + 1 < inizi.size(); ++i) {
            const int ultima = inizi[i + 1] - 1;
            if (ultima == inizi[i])
                continue;
            QProcess righe;
            righe.start("pdftotext", {"-f", QString::number(ultima), "-l", QString::number(ultima), pdf, "-"});
            ASSERT_TRUE(righe.waitForFinished(60000));
            const int piene = QString::fromUtf8(righe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).size();
            EXPECT_GE(piene, 6) << edizione << " page " << ultima; // the page number is one of them
        }
        ASSERT_GE(l.collegamenti.size(), argomenti) << edizione;
        for (const testsupport::CollegamentoPdf &c : l.collegamenti) {
            ASSERT_GT(c.destinazione, 0) << edizione;
            // Read in points from the page's top, as pdftotext crops at 72 dots an inch.
            const QString sotto = testoPdf(pdf, {"-f", QString::number(c.pagina), "-l", QString::number(c.pagina), "-r",
                                                 "72", "-x", QString::number(int(c.area.left())), "-y",
                                                 QString::number(int(842 - c.area.bottom() - 2)), "-W",
                                                 QString::number(int(c.area.width() + 1)), "-H",
                                                 QString::number(int(c.area.height() + 4))});
            ASSERT_FALSE(sotto.isEmpty()) << edizione << " page " << c.pagina;
            const QString arrivo = testoPagina(pdf, c.destinazione);
            EXPECT_TRUE(senzaTrattini(arrivo.left(120)).contains(senzaTrattini(sotto)))
                << edizione << " page " << c.pagina << " '" << sotto.toStdString() << "' -> " << c.destinazione
                << " '" << arrivo.left(80).toStdString() << "'";
        }
    }
}

struct AllowedCase
{
    const char *name;
    int ch;
    const char *allowed;
    bool expected;
};

const AllowedCase kAllowed[] = {
    {"digit among digits", '5', "0123456789", true},
    {"backspace always", 8, "0123456789", true},
    {"letter among digits", 'a', "0123456789", false},
    {"lower case of an allowed capital", 'b', "ABC", true},
    {"capital", 'B', "ABC", true},
    {"accented letter", 0xE0, "\xC3\x80", true}, // à against À
    {"nothing allowed", 'x', "", false},
};

class Allowed : public ::testing::TestWithParam<AllowedCase>
{
};

TEST_P(Allowed, TastoConsentito)
{
    const AllowedCase &c = GetParam();
    EXPECT_EQ(TastoConsentito(c.ch, QString::fromUtf8(c.allowed)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Allowed, ::testing::ValuesIn(kAllowed), [](const auto &info) {
    std::string n = info.param.name;
    for (char &ch : n)
        if (!isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return n;
});

TEST(KeyHelpers, TastoMaiuscolo)
{
    EXPECT_EQ(TastoMaiuscolo('d'), 'D');
    EXPECT_EQ(TastoMaiuscolo('D'), 'D');
    EXPECT_EQ(TastoMaiuscolo('5'), '5');
    EXPECT_EQ(TastoMaiuscolo(0xE8), 0xC8); // è
}

TEST(KeyHelpers, HourglassIsOneSettingNotAStack)
{
    CursoreClessidra();
    CursoreClessidra();
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    CursoreNormale();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(KeyHelpers, SelezionaTestoSelectsAll)
{
    QLineEdit field("12-03-2009");
    field.setCursorPosition(3);
    SelezionaTesto(&field);
    EXPECT_EQ(field.selectedText(), "12-03-2009");
    EXPECT_EQ(field.selectionStart(), 0);
}

TEST(KeyHelpers, FormCaricata)
{
    EXPECT_FALSE(FormCaricata("VisTassoUsura"));
    QWidget w;
    w.setObjectName("VisTassoUsura");
    EXPECT_TRUE(FormCaricata("VisTassoUsura"));
}

} // namespace

TEST_F(Keys, AKeyReleasedOnAButtonActsOnce)
{
    // A button leaves the release to its window: the key must not act again on the way up.
    QWidget window;
    auto *button = new QPushButton(QStringLiteral("OK"), &window);
    auto *inner = new QWidget(&window);
    auto *deep = new QPushButton(QStringLiteral("Dentro"), inner);
    InoltraTastiFunzione(&window);
    window.show();
    pressKey(button, Qt::Key_F10);
    pressKey(deep, Qt::Key_F8);
    EXPECT_EQ(log, (QStringList{"usura", "scelta:1"}));

    // The usury view opened by F10 takes keys of its own while it is shown; the F10 that opened
    // it still acts once.
    log.clear();
    QWidget vista;
    auto *campo = new QLineEdit(&vista);
    InoltraTastiFunzione(&vista);
    AzioniTastiFunzione azioni;
    azioni.VisTassoUsura = [&] {
        log << "usura";
        pressKey(campo, Qt::Key_F8);
    };
    azioni.SceltaTassiDaVisualizzare = [this](int frame) { log << QString("scelta:%1").arg(frame); };
    ImpostaAzioniTastiFunzione(azioni);
    pressKey(button, Qt::Key_F10);
    EXPECT_EQ(log, (QStringList{"usura", "scelta:1"}));
}

// The window a key opens may outlive the control that had the focus: a grid's cell editor is
// gone when the message box closes. The release must stop there.
TEST_F(Keys, AControlGoneWhileTheKeyActsEndsTheKey)
{
    QWidget window;
    QPointer<QLineEdit> editor = new QLineEdit(&window);
    InoltraTastiFunzione(&window);
    window.show();
    AzioniTastiFunzione azioni;
    azioni.VisTassoUsura = [&] {
        log << "usura";
        delete editor.data();
    };
    ImpostaAzioniTastiFunzione(azioni);
    pressKey(editor, Qt::Key_F10);
    EXPECT_TRUE(editor.isNull());
    EXPECT_EQ(log, QStringList{"usura"});

    // The next key on the window acts as usual.
    auto *campo = new QLineEdit(&window);
    pressKey(campo, Qt::Key_F10);
    EXPECT_EQ(log, (QStringList{"usura", "usura"}));
}

namespace {

// A key whose window nobody registered tells the user so, once, and the registration of one
// part never leaves another part's key silent, in whatever order the parts register.
TEST_F(Keys, KeysWithoutTheirWindowGiveTheOneNotice)
{
    const QString avviso = "msg:Questa funzione non è ancora disponibile in questa versione del programma";
    AzzeraAzioniTastiFunzione();
    for (const int tasto : {int(Qt::Key_F5), int(Qt::Key_F8), int(Qt::Key_F9), int(Qt::Key_F10)}) {
        log.clear();
        int key = tasto;
        GestisciTastiFunzione(key, Qt::NoModifier, &free);
        EXPECT_EQ(log, QStringList{avviso}) << tasto;
    }
    // Only the converter registered: the others still give the notice.
    AzioniTastiFunzione soloConvertitore;
    soloConvertitore.MostraConvertitore = [this](const QString &modo) { log << "convertitore:" + modo; };
    ImpostaAzioniTastiFunzione(soloConvertitore);
    log.clear();
    for (const int tasto : {int(Qt::Key_F5), int(Qt::Key_F10)}) {
        int key = tasto;
        GestisciTastiFunzione(key, Qt::NoModifier, &free);
    }
    EXPECT_EQ(log, (QStringList{"convertitore:Modal", avviso}));
}

} // namespace

// A message box or a modal dialog belongs to the window that opened it: while it is open, the keys
// typed in it never reach that window (F5 opened the converter over an unanswered box, F8 piled a
// second window on it).
TEST_F(Keys, NothingBehindAModalWindowHearsTheKeys)
{
    QWidget window;
    auto *field = new QLineEdit(&window);
    InoltraTastiFunzione(&window);
    window.show();
    for (const char *tipo : {"message box", "modal dialog"}) {
        SCOPED_TRACE(tipo);
        log.clear();
        std::unique_ptr<QDialog> modale;
        if (QLatin1String(tipo) == QLatin1String("message box"))
            modale = std::make_unique<QMessageBox>(QMessageBox::Warning, "Velsor", "Attenzione", QMessageBox::Ok, &window);
        else
            modale = std::make_unique<QDialog>(&window);
        auto *dentro = new QPushButton(QStringLiteral("OK"), modale.get());
        modale->setWindowModality(Qt::ApplicationModal);
        modale->show();
        ASSERT_EQ(QApplication::activeModalWidget(), modale.get());
        for (const int tasto : {int(Qt::Key_F3), int(Qt::Key_F4), int(Qt::Key_F5), int(Qt::Key_F6), int(Qt::Key_F8),
                                int(Qt::Key_F10)}) {
            pressKey(dentro, tasto);
            pressKey(modale.get(), tasto);
        }
        EXPECT_TRUE(log.isEmpty()) << log.join(", ").toStdString();
        EXPECT_TRUE(fake.started.isEmpty());
        modale->hide();
        pressKey(field, Qt::Key_F8);
        EXPECT_EQ(log, QStringList{"scelta:1"}) << "once it is closed the window hears them again";
    }
    // A modal window that takes the keys itself still does.
    log.clear();
    QDialog proprio(&window);
    auto *campo = new QLineEdit(&proprio);
    InoltraTastiFunzione(&proprio);
    proprio.setWindowModality(Qt::ApplicationModal);
    proprio.show();
    pressKey(campo, Qt::Key_F9);
    EXPECT_EQ(log, QStringList{"scelta:0"});
}
