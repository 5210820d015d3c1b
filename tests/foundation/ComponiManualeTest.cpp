#include "FondazioneTestSupport.h"

#include "foundation/ComponiManuale.h"

#include <gtest/gtest.h>

namespace {

using testsupport::writeFile;

QByteArray pagina(const char *titolo, const char *corpo)
{
    return QByteArray("<!DOCTYPE html><html lang=\"it\"><head><meta charset=\"utf-8\"><title>") + titolo +
           "</title></head><body><h2>" + titolo + "</h2>" + corpo +
           "<p><a href=\"index.html\">Sommario</a></p></body></html>";
}

TEST(ComponiManuale, PagesInTheIndexOrderThenTheOthersByTopicLinkedToTheirAnchors)
{
    testsupport::TempFolder t;
    const QString d = t.path();
    writeFile(d + "/index.html", pagina("Indice", "<h3>Primi</h3><ul><li><a href=\"2300.html\">Ultima</a></li>"
                                                  "<li><a href=\"2240.html\">Finestra</a></li></ul>"
                                                  "<h3>Altri</h3><ul><li><a href=\"2240.html\">Ancora</a></li>"
                                                  "<li><a href=\"2999.html\">Mancante</a></li></ul>"));
    writeFile(d + "/2240.html", pagina("Finestra", "<p>Vedi <a href=\"2300.html\">l'ultima</a> e "
                                                   "<a href=\"2999.html\">la mancante</a>.</p>"));
    writeFile(d + "/2300.html", pagina("Ultima", "<p>Testo.</p>"));
    writeFile(d + "/2250.html", pagina("Fuori indice B", ""));
    writeFile(d + "/999.html", pagina("Fuori indice A", ""));

    const ManualeComposto m = ComponiManuale(d, "Manuale di prova");
    // Linked twice, taken once; a page the contents name but that is missing is left out.
    EXPECT_EQ(m.pagine, (QStringList{"2300.html", "2240.html", "999.html", "2250.html"}));
    EXPECT_EQ(m.titoli.value("2240.html"), "Finestra");
    ASSERT_EQ(m.sezioni.size(), 2);
    EXPECT_EQ(m.sezioni[0].titolo, "Primi");
    EXPECT_EQ(m.sezioni[0].pagine, (QStringList{"2300.html", "2240.html"}));
    EXPECT_EQ(m.sezioni[1].pagine, (QStringList{"2240.html"}));
    const QString html = m.html({{"argomento-2300", 3}, {"argomento-2240", 4}});
    EXPECT_TRUE(html.contains("<h1><a name=\"sommario\"></a>Manuale di prova</h1>"));
    // Links lead to the anchor of their topic; a link to a page left out reads as its text.
    EXPECT_TRUE(html.contains("<p>Vedi <a href=\"#argomento-2300\">l'ultima</a> e la mancante.</p>"));
    EXPECT_TRUE(html.contains("<a name=\"argomento-2240\"></a><h2>Finestra</h2>"));
    // The contents give each entry its page.
    EXPECT_TRUE(html.contains("<a href=\"#argomento-2300\">Ultima</a></td><td align=\"right\" width=\"10%\">3</td>"));
    EXPECT_TRUE(html.contains("<a href=\"#argomento-2240\">Ancora</a></td><td align=\"right\" width=\"10%\">4</td>"));
    EXPECT_TRUE(html.contains("Mancante</td><td align=\"right\" width=\"10%\"></td>"));
    EXPECT_FALSE(html.contains(".html"));
    EXPECT_FALSE(html.contains("Sommario"));
    EXPECT_LT(html.indexOf("<h2>Ultima</h2>"), html.indexOf("<h2>Finestra</h2>"));
    EXPECT_EQ(html.count("page-break-before: always"), 4);
}

// Each edition's manual has its own contents and the pages of that edition only.
TEST(ComponiManuale, EachEditionTakesItsOwnPages)
{
    testsupport::TempFolder t;
    const QString d = t.path();
    writeFile(d + "/index.html", pagina("Indice", "<ul><li><a href=\"2240.html\">Finestra</a></li></ul>"));
    writeFile(d + "/index_vadez.html", pagina("Indice", "<ul><li><a href=\"2300.html\">Usura</a></li></ul>"));
    writeFile(d + "/2240.html", "<html><head><meta name=\"edizione\" content=\"Interessi\"><title>Finestra</title>"
                                "</head><body><p>Vedi <a href=\"2300.html\">usura</a>.</p></body></html>");
    writeFile(d + "/2300.html", "<html><head><meta name=\"edizione\" content=\"Vadez\"><title>Usura</title>"
                                "</head><body><p>Vedi <a href=\"2240.html\">finestra</a>.</p></body></html>");
    writeFile(d + "/2301.html", pagina("Comune", ""));

    const ManualeComposto interessi = ComponiManuale(d, "I", "Interessi");
    EXPECT_EQ(interessi.pagine, (QStringList{"2240.html", "2301.html"}));
    EXPECT_TRUE(interessi.html().contains("<p>Vedi usura.</p>"));
    const ManualeComposto vadez = ComponiManuale(d, "V", "Vadez", "index_vadez.html");
    EXPECT_EQ(vadez.pagine, (QStringList{"2300.html", "2301.html"}));
    EXPECT_TRUE(vadez.html().contains("<p>Vedi finestra.</p>"));
}

TEST(ComponiManuale, MissingIndexIsAnError)
{
    testsupport::TempFolder t;
    EXPECT_THROW(ComponiManuale(t.path(), "x"), std::runtime_error);
}

} // namespace
