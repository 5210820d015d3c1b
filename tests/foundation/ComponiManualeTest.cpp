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

TEST(ComponiManuale, PagesInTheIndexOrderThenTheOthersByTopicWithoutLinks)
{
    testsupport::TempFolder t;
    const QString d = t.path();
    writeFile(d + "/index.html", pagina("Indice", "<ul><li><a href=\"2300.html\">Ultima</a></li>"
                                                  "<li><a href=\"2240.html\">Finestra</a></li>"
                                                  "<li><a href=\"2240.html\">Ancora</a></li>"
                                                  "<li><a href=\"2999.html\">Mancante</a></li></ul>"));
    writeFile(d + "/2240.html", pagina("Finestra", "<p>Vedi <a href=\"2300.html\">l'ultima</a>.</p>"));
    writeFile(d + "/2300.html", pagina("Ultima", "<p>Testo.</p>"));
    writeFile(d + "/2250.html", pagina("Fuori indice B", ""));
    writeFile(d + "/999.html", pagina("Fuori indice A", ""));

    const ManualeComposto m = ComponiManuale(d, "Manuale di prova");
    // Linked twice, taken once; a page the index names but that is missing is left out.
    EXPECT_EQ(m.pagine, (QStringList{"2300.html", "2240.html", "999.html", "2250.html"}));
    EXPECT_TRUE(m.html.contains("<h1>Manuale di prova</h1>"));
    EXPECT_TRUE(m.html.contains("<p>Vedi l'ultima.</p>"));
    EXPECT_FALSE(m.html.contains("<a "));
    EXPECT_FALSE(m.html.contains("Sommario"));
    EXPECT_LT(m.html.indexOf("<h2>Ultima</h2>"), m.html.indexOf("<h2>Finestra</h2>"));
    EXPECT_EQ(m.html.count("page-break-before: always"), 4);
}

TEST(ComponiManuale, MissingIndexIsAnError)
{
    testsupport::TempFolder t;
    EXPECT_THROW(ComponiManuale(t.path(), "x"), std::runtime_error);
}

} // namespace
