// The printed list of found cases, read back from the laid-out document.

#include "archive_lists/ProspettoRisultato.h"

#include "support/CelleDocumento.h"

#include <gtest/gtest.h>

using namespace archive_lists;

namespace {

using testsupport::celle;

// Gives the first table block in flow order, or null when the flow has none; a caller has to
// assert on that before it reads rows.
const report::FlowBlock *tabella(const report::Document &doc)
{
    for (const report::FlowBlock &b : doc.flow())
        if (b.kind == report::FlowBlock::Kind::Table)
            return &b;
    return nullptr;
}

// Puts the rows together with a fixed title and user line, the same two texts the first test then
// looks for on the page.
ProspettoRisultato prospetto(QList<RigaPratica> righe)
{
    return {std::move(righe), QStringLiteral("Velsor Interessi v1.2.3"), QStringLiteral("Mario Rossi - Studio Rossi")};
}

// Twips to millimetres.
double mm(double twips) { return twips / 1440.0 * 25.4; }

TEST(ProspettoRisultato, RigheNellOrdineDellElenco)
{
    // The list sorted by creditor prints in that order; a creditor may hold "|"; two cases of one
    // number and year (11980/2009 and 11980/2009-2) are told apart by their progressive.
    const QList<RigaPratica> righe = {{7, 2009, 1, 0, "Alfa | Beta", "Rossi", "Fattura"},
                                      {11980, 2009, 1, 2, "Banca", "Verdi", "Mutuo"},
                                      {11980, 2009, 2, 0, "Banca", "Verdi", "Mutuo"},
                                      {1234567, 2026, 1, 0, "Comune", "", ""}};
    report::Document doc;
    CreaProspettoRisultato(doc, prospetto(righe));
    // The headings come back as the first row. The fourth value of a RigaPratica (2 for the first
    // 11980 case) is in no expected cell, and an empty text still takes up its cell, so the last
    // row also has six.
    EXPECT_EQ(celle(doc), (QList<QStringList>{
                              {"Numero", "Anno", "Prog.", "Creditore", "Debitore", "Causale"},
                              {"7", "2009", "1", "Alfa | Beta", "Rossi", "Fattura"},
                              {"11980", "2009", "1", "Banca", "Verdi", "Mutuo"},
                              {"11980", "2009", "2", "Banca", "Verdi", "Mutuo"},
                              {"1234567", "2026", "1", "Comune", "", ""},
                          }));
    const report::FlowBlock *t = tabella(doc);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->border, report::TableBorder::TopBottom);
    // Expected widths in millimetres, which add up to 190, the figure expected of labelRightMm
    // below. The tolerance leaves room for whole twips: 15 mm is 850.39 twips, and 850 twips read
    // back as 14.993 mm.
    const double larghezze[] = {15, 15, 10, 40, 40, 70};
    // Row 0 holds the headings, so row 1 is the first case.
    for (int c = 0; c < 6; ++c)
        EXPECT_NEAR(mm(t->rows[1].cells[c].width), larghezze[c], 0.05) << c;
    // Number right, year and progressive centred, the texts left (horizontal part of the
    // alignment code).
    EXPECT_EQ(t->rows[1].cells[0].align % 3, 2);
    EXPECT_EQ(t->rows[1].cells[1].align % 3, 1);
    EXPECT_EQ(t->rows[1].cells[2].align % 3, 1);
    for (int c = 3; c < 6; ++c)
        EXPECT_EQ(t->rows[1].cells[c].align % 3, 0) << c;
    EXPECT_NEAR(mm(t->rows[1].minHeight), 5, 0.05);

    // A fatal check, because the page texts below are read from page 0.
    ASSERT_EQ(doc.pageCount(), 1);
    const QString testo = doc.pageText(0);
    for (const char *atteso : {"RISULTATO DELLA RICERCA", "Velsor Interessi v1.2.3", "Brenval Zurorir S.p.A.",
                               "Mario Rossi - Studio Rossi", "Pagina 1 di 1"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso;
    ASSERT_TRUE(doc.pageFrame().has_value());
    EXPECT_EQ(doc.pageFrame()->labelRightMm, 190);
    EXPECT_TRUE(doc.exportFile().isEmpty());
}

TEST(ProspettoRisultato, ElencoVuotoSoloTitolo)
{
    // With no rows there is no table at all, not even its headings, which is why "Causale" must be
    // missing while the title and the footer still make one page.
    report::Document doc;
    CreaProspettoRisultato(doc, {{}, QStringLiteral("Velsor Vadez v1.0.0"), QStringLiteral(" - ")});
    EXPECT_TRUE(celle(doc).isEmpty());
    ASSERT_EQ(doc.pageCount(), 1);
    // The list keeps the texts of the page apart, so contains() compares whole entries: " - " must
    // stand alone and not merely occur inside a longer text.
    const QStringList testi = doc.pageTexts(0);
    EXPECT_TRUE(testi.contains(QStringLiteral("RISULTATO DELLA RICERCA")));
    EXPECT_FALSE(doc.pageText(0).contains(QStringLiteral("Causale")));
    // Without a registered user the footer's left part is " - " alone.
    EXPECT_TRUE(testi.contains(QStringLiteral(" - "))) << testi.join('|').toStdString();
    EXPECT_TRUE(testi.contains(QStringLiteral("Pagina 1 di 1")));
    EXPECT_TRUE(testi.contains(QStringLiteral("Brenval Zurorir S.p.A.")));
}

TEST(ProspettoRisultato, PiuPagine)
{
    QList<RigaPratica> righe;
    // At the minimum height of 5 mm checked in the first test, 120 rows take at least 600 mm,
    // enough to spread over three pages.
    for (int i = 1; i <= 120; ++i)
        righe << RigaPratica{i, 2020, 1, 0, QStringLiteral("Creditore %1").arg(i), QStringLiteral("Debitore"),
                             QStringLiteral("Causale")};
    report::Document doc;
    CreaProspettoRisultato(doc, prospetto(righe));
    ASSERT_GE(doc.pageCount(), 3);
    for (int p = 0; p < doc.pageCount(); ++p) {
        // In the check for the headings, the tab after "Creditore" tells the heading cell from the
        // case cells, where a space and a number follow.
        const QString testo = doc.pageText(p);
        EXPECT_TRUE(testo.contains(QStringLiteral("Pagina %1 di %2").arg(p + 1).arg(doc.pageCount()))) << p;
        // The header row repeats on every page.
        EXPECT_TRUE(testo.contains(QStringLiteral("Creditore\t"))) << p;
    }
    // 120 cases and one heading row: the headings repeated on later pages are not counted as
    // further rows.
    EXPECT_EQ(celle(doc).size(), 121);
}

} // namespace
