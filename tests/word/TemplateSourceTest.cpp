#include "DocxProbe.h"

#include "foundation/word/Document.h"
#include "foundation/word/TemplateWriter.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace word;

TEST(WordTemplateSource, ReadableSourceGivesTheTemplate)
{
    const QString source = QStringLiteral(
        "# rate table\n"
        "font: Times New Roman 11\n"
        "header: Intestazione del modello\n"
        "center: TASSO {tasso}\n"
        "p:\n"
        "widths: 2000 3000 3000\n"
        "| Data | Tasso \\| annuo | Note\\tfine |\n"
        "| {inizio} | | |\n"
        "\n"
        "bold: Totale {{lordo}}\\lsu due righe\n"
        "autotext: tabella\n"
        "p: Trimestre dal _ al _\n"
        "end\n"
        "p: ultimo\n");
    const TemplateSpec def = parseTemplateSource(source);
    EXPECT_EQ(def.fontFamily, QStringLiteral("Times New Roman"));
    EXPECT_EQ(def.fontSizePoints, 11.0);
    EXPECT_EQ(def.headerText, QStringLiteral("Intestazione del modello"));
    ASSERT_EQ(def.body.size(), 5);
    ASSERT_EQ(def.autoText.size(), 1);
    EXPECT_EQ(def.autoText.first().name, QStringLiteral("tabella"));
    const auto &table = std::get<TableSpec>(def.body.at(2));
    EXPECT_EQ(table.columnWidthsTwips, (QList<int>{2000, 3000, 3000}));

    testsupport::TempFolder folder;
    const QString path = folder.file(QStringLiteral("Tassi.dot"));
    writeTemplate(def, path);
    Document doc = Document::fromTemplate(path);
    EXPECT_EQ(doc.bookmarkNames(), (QStringList{QStringLiteral("tasso"), QStringLiteral("inizio")}));
    doc.goToBookmark(QStringLiteral("tasso"));
    doc.typeText(QStringLiteral("LEGALE"));
    doc.goToBookmark(QStringLiteral("inizio"));
    doc.typeText(QStringLiteral("01-01-2026"));
    doc.moveToNextCell(1);
    doc.typeText(QStringLiteral("2,500"));
    doc.save(folder.file(QStringLiteral("out.docx")));

    DocxProbe probe(folder.file(QStringLiteral("out.docx")));
    EXPECT_EQ(probe.headerText(), QStringLiteral("Intestazione del modello"));
    EXPECT_EQ(probe.paragraphs(), (QStringList{QStringLiteral("TASSO LEGALE"), QString(),
                                               QStringLiteral("Totale {lordo}\vsu due righe"), QStringLiteral("ultimo")}));
    EXPECT_EQ(probe.table(0), (QList<QStringList>{
                                  {QStringLiteral("Data"), QStringLiteral("Tasso | annuo"), QStringLiteral("Note\tfine")},
                                  {QStringLiteral("01-01-2026"), QStringLiteral("2,500"), QString()},
                              }));
}

TEST(WordTemplateSource, UnreadableLinesAreNamed)
{
    struct Case {
        const char *name;
        QString source;
        QString message;
    };
    const QList<Case> cases{
        {"unknown statement", QStringLiteral("p: ok\ntitolo: x"),
         QStringLiteral("Riga 2 del sorgente del modello non valida: titolo: x")},
        {"font without size", QStringLiteral("font: Arial"), QStringLiteral("Riga 1 del sorgente del modello non valida: font: Arial")},
        {"bad width", QStringLiteral("widths: 10 dieci"), QStringLiteral("Riga 1 del sorgente del modello non valida: widths: 10 dieci")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            parseTemplateSource(c.source);
            ADD_FAILURE() << "accepted";
        } catch (const Error &e) {
            EXPECT_EQ(e.description(), c.message);
        }
    }
}
