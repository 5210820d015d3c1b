#include "FondazioneTestSupport.h"

#include "foundation/ComponiManuale.h"

#include <QRegularExpression>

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
    // An entry whose page is missing is not listed as dead text.
    EXPECT_FALSE(html.contains("Mancante"));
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

// A passage marked for one edition is read in that edition only; a link to a page the edition has
// not becomes text, and a related-topics entry that is only such a link goes, with its heading
// when none is left.
TEST(ComponiManuale, EachEditionReadsItsOwnPassagesAndLinksOnlyToItsTopics)
{
    const QString testo = QStringLiteral(
        "<p>Comune<!--solo Interessi--> e rivalutazione<!--fine solo-->.</p>"
        "<!--solo Vadez--><p>Solo usura.</p><!--fine solo-->"
        "<!--solo Interessi, Vadez--><p>Entrambe.</p><!--fine solo-->"
        "<p>Vedi <a href=\"2300.html\">la domanda 5</a> e <a href=\"2240.html#x\">la finestra</a>.</p>"
        "<h3>Argomenti collegati</h3>\n<ul>\n<li><a href=\"2300.html\">Domanda 5</a></li>\n"
        "<li><a href=\"2240.html\">Finestra</a></li>\n</ul>"
        "<h3>Altri</h3>\n<ul>\n<li><a href=\"2300.html\">Domanda 5</a></li>\n</ul>\n"
        "<p><a href=\"index.html\">Sommario</a> <a href=\"https://example.org/a.html\">sito</a></p>");
    const auto soloFinestra = [](const QString &p) { return p != QStringLiteral("2300.html"); };
    EXPECT_EQ(TestoPerEdizione(testo, "Vadez", soloFinestra),
              "<p>Comune.</p><p>Solo usura.</p><p>Entrambe.</p>"
              "<p>Vedi la domanda 5 e <a href=\"2240.html#x\">la finestra</a>.</p>"
              "<h3>Argomenti collegati</h3>\n<ul>\n<li><a href=\"2240.html\">Finestra</a></li>\n</ul>"
              "<p><a href=\"index.html\">Sommario</a> <a href=\"https://example.org/a.html\">sito</a></p>");
    const QString interessi = TestoPerEdizione(testo, "Interessi", [](const QString &) { return true; });
    EXPECT_TRUE(interessi.startsWith("<p>Comune e rivalutazione.</p><p>Entrambe.</p>"));
    EXPECT_EQ(interessi.count("<li>"), 3);
}

// The manual as shipped: the usury edition's pages speak only of what that edition does, and every
// related topic they list is one of its own, in its PDF as in its help window.
TEST(ComponiManuale, UsuryEditionsManualSpeaksOnlyOfThatEdition)
{
    const QString cartella = QStringLiteral(VELSOR_GUIDA_SORGENTE);
    const ManualeComposto vadez = ComponiManuale(cartella, "V", "Vadez", "index_vadez.html");
    const ManualeComposto interessi = ComponiManuale(cartella, "I", "Interessi");
    const auto testo = [](const ManualeComposto &m) {
        return QString(m.html()).remove(QRegularExpression("<[^>]*>")).simplified();
    };
    const QString v = testo(vadez);
    for (const char *estraneo : {"domanda 5", "Rendistato", "serie ISTAT", "domanda seguente chiede se i mesi",
                                 "opzioni Euribor", "Domanda 34", "Sostituisci il tasso", "domanda n. 32", "importazione",
                                 "35 domande", "Domanda 2", "Domanda 16", "indici ISTAT usati",
                                 // 366 days with the first day productive: 9,9727 %, not 10 %.
                                 "erogati il 31-12-2024", "erogato il 31-12-2024"})
        EXPECT_FALSE(v.contains(QString::fromUtf8(estraneo), Qt::CaseInsensitive)) << estraneo;
    for (const char *proprio : {"i mesi non si contano di 30 giorni", "Le domande 33 e 35", "sette domande",
                                "non sostituisce il tasso", "Calcoli rapidi", "Rivalutazione ed interessi",
                                "erogati il 01-01-2025", "il tasso ricavato è 10,0001 %", "tasso ricavato di 20,0001 %"})
        EXPECT_TRUE(v.contains(QString::fromUtf8(proprio))) << proprio;
    EXPECT_TRUE(vadez.pagine.contains("2258.html"));
    // The interest edition keeps what is its own and reads nothing of the other's.
    const QString i = testo(interessi);
    for (const char *proprio : {"Domanda 34", "domanda n. 32", "35 domande", "Domanda 11"})
        EXPECT_TRUE(i.contains(QString::fromUtf8(proprio))) << proprio;
    for (const char *estraneo : {"sette domande", "Le domande 33 e 35", "tasso ricavato"})
        EXPECT_FALSE(i.contains(QString::fromUtf8(estraneo))) << estraneo;
    // Every related topic listed is a link to a topic of the edition; nothing reads as dead text.
    const QRegularExpression voce(QStringLiteral("<li>(.*?)</li>"), QRegularExpression::DotMatchesEverythingOption);
    for (const ManualeComposto *m : {&vadez, &interessi})
        for (qsizetype k = 0; k < m->corpi.size(); ++k) {
            const QString &c = m->corpi[k];
            const qsizetype collegati = c.indexOf("Argomenti collegati");
            if (collegati < 0)
                continue;
            for (auto it = voce.globalMatch(c, collegati); it.hasNext();)
                EXPECT_TRUE(it.next().captured(1).trimmed().startsWith("<a href=\"#argomento-"))
                    << m->titolo.toStdString() << " " << m->pagine[k].toStdString();
        }
}

TEST(ComponiManuale, MissingIndexIsAnError)
{
    testsupport::TempFolder t;
    EXPECT_THROW(ComponiManuale(t.path(), "x"), std::runtime_error);
}

} // namespace
