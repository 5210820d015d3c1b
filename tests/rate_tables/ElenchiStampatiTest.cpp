// The printed rate list and the printed usury list, read back from the laid-out document.

#include "Archivi.h"
#include "Stampa.h"
#include "foundation/report/Document.h"
#include "rate_tables/ElenchiStampati.h"

#include "support/CelleDocumento.h"

#include <gtest/gtest.h>

using namespace rate_tables;

namespace {

using testsupport::celle;

// Keeps the document's order and skips every other kind of block, so the size of the result also
// tells whether an extra paragraph was printed.
QStringList paragrafi(const report::Document &doc)
{
    QStringList out;
    for (const report::FlowBlock &b : doc.flow())
        if (b.kind == report::FlowBlock::Kind::Paragraph)
            out << b.text;
    return out;
}

// The index decides through TipoRendimento which rows a test has to supply: 0 and 1 go with tassi,
// 3 with rendimenti.
TipoTasso tipo(int i, const QString &nome)
{
    TipoTasso t;
    t.intElemento = i;
    t.strTabella = QStringLiteral("x");
    t.strNome = nome;
    t.bRendimento = TipoRendimento(i);
    return t;
}

// Here 0 as minimum and 999999999 as maximum stand for no limit: 0 to 50000 prints as "fino a",
// 25000 to 999999999 as "oltre", and both together as "qualsiasi importo".
RigaUsura usura(const QDate &dal, const QDate &al, const QString &categoria, double minimo, double massimo, double medio)
{
    RigaUsura r;
    r.PeriodoDal = dal;
    r.PeriodoAl = al;
    r.CategoriaOperazione = categoria;
    r.ImportoMinimo = num::Currency::fromDouble(minimo);
    r.ImportoMassimo = num::Currency::fromDouble(massimo);
    r.ValutaOriginaria = QStringLiteral("E");
    r.TassoMedio = num::asSingle(medio);
    return r;
}

} // namespace

TEST(ElenchiStampati, PlainRateList)
{
    ElencoTassi e;
    e.tipo = tipo(0, QStringLiteral("Tasso di interesse legale"));
    e.strNormativa = QStringLiteral("Art. 1284 c.c.\r\nD.M. MEF");
    // The rows differ on purpose: a rate that needs padding to three decimals, one with exactly
    // three decimals and a user's key, and a text with a vertical bar and no key.
    e.tassi = {{QDate(2020, 1, 1), 0.05, QStringLiteral("fornito"), QStringLiteral("VELSOR"), false},
               {QDate(2021, 1, 1), num::asSingle(2.675), QStringLiteral("Tasso legale (inserito dall'utente)"),
                QStringLiteral("UTENTE"), true},
               {QDate(2022, 1, 1), 1.25, QStringLiteral("a|b"), QString(), false}};
    e.strTitolo = QStringLiteral("Velsor Interessi v1.2.2");
    e.strRigaUtente = QStringLiteral("Mario Rossi - Studio Rossi");
    report::Document doc;
    CreaElencoTassi(doc, e);
    // The title comes out in capitals, and the CR LF inside the note becomes a single line feed
    // within one paragraph.
    EXPECT_EQ(paragrafi(doc), (QStringList{QStringLiteral("TASSO DI INTERESSE LEGALE"), QStringLiteral("Art. 1284 c.c.\nD.M. MEF")}));
    // The third column stays empty even in the heading, and the vertical bar of the last text is
    // printed as a slash.
    EXPECT_EQ(celle(doc), (QList<QStringList>{
                              {"Data", "Tasso", "", "Causale"},
                              {"01-01-2020", "0,050", "", "fornito"},
                              {"01-01-2021", "2,675", "", "Tasso legale (inserito dall'utente)"},
                              {"01-01-2022", "1,250", "", "a/b"},
                          }));
    ASSERT_EQ(doc.pageCount(), 1);
    const QString testo = doc.pageText(0);
    EXPECT_TRUE(testo.contains(QStringLiteral("Pagina 1 di 1")));
    EXPECT_TRUE(testo.contains(QStringLiteral("Mario Rossi - Studio Rossi")));
    // The keys must not be printed. The search is case-sensitive, so "Velsor" in the title and
    // "utente" in a row's text do not count as matches.
    EXPECT_FALSE(testo.contains(QStringLiteral("VELSOR")));
    EXPECT_FALSE(testo.contains(QStringLiteral("UTENTE")));
}

TEST(ElenchiStampati, YieldRateList)
{
    ElencoTassi e;
    e.tipo = tipo(3, QStringLiteral("Tasso di rendimento dei titoli di Stato"));
    const auto c = [](double v) { return num::Currency::fromDouble(v); };
    // The net yield is the gross less the tax: 4,512 x 0,875 = 3,948. The second product is
    // 7,280875, but the row carries 7,2809.
    e.rendimenti = {{QDate(2008, 10, 1), c(4.512), c(12.5), c(3.948), QStringLiteral("VELSOR")},
                    {QDate(2008, 11, 1), c(8.321), c(12.5), c(7.2809), QStringLiteral("UTENTE")}};
    report::Document doc;
    CreaElencoTassi(doc, e);
    EXPECT_EQ(paragrafi(doc).value(0), QStringLiteral("TASSO DI RENDIMENTO DEI TITOLI DI STATO"));
    // Each column has its own precision: three decimals for gross, two for tax, six for net. The
    // net is printed as supplied, hence 7,280900 and not the recomputed 7,280875.
    EXPECT_EQ(celle(doc), (QList<QStringList>{
                              {"Data", "Lordo", "Imposta", "Netto"},
                              {"01-10-2008", "4,512", "12,50", "3,948000"},
                              {"01-11-2008", "8,321", "12,50", "7,280900"},
                          }));
}

// Without rows: the title and the note, no table (not even its header).
TEST(ElenchiStampati, EmptyRateListPrintsTitleAndNoteOnly)
{
    ElencoTassi e;
    e.tipo = tipo(4, QStringLiteral("Tasso prime-rate interbancario"));
    e.strNormativa = QStringLiteral("Nota");
    report::Document doc;
    CreaElencoTassi(doc, e);
    EXPECT_TRUE(celle(doc).isEmpty());
    EXPECT_EQ(paragrafi(doc).size(), 2);
    // "Causale" is a column heading of the plain list, so its absence from the page text confirms
    // that no heading row was drawn.
    EXPECT_FALSE(doc.pageText(0).contains(QStringLiteral("Causale")));
}

TEST(ElenchiStampati, LongRateListCarriesTheFrameOnEveryPage)
{
    ElencoTassi e;
    e.tipo = tipo(1, QStringLiteral("Tasso ufficiale di riferimento"));
    // One row a month, from January 1900 to December 1909, enough to run over several pages.
    for (int i = 0; i < 120; ++i)
        e.tassi << RigaTasso{QDate(1900, 1, 1).addMonths(i), 3.5, QStringLiteral("riga"), QStringLiteral("VELSOR"), false};
    report::Document doc;
    CreaElencoTassi(doc, e);
    ASSERT_GE(doc.pageCount(), 3);
    // The total has to be right on the first page too, although it is known only once the whole
    // list is laid out.
    for (int p = 0; p < doc.pageCount(); ++p)
        EXPECT_TRUE(doc.pageText(p).contains(QStringLiteral("Pagina %1 di %2").arg(p + 1).arg(doc.pageCount()))) << p;
    // 120 rows and one heading: the heading is counted once however many pages the table covers.
    EXPECT_EQ(celle(doc).size(), 121);
}

TEST(ElenchiStampati, UsuryListOfEveryQuarter)
{
    ElencoUsura e;
    e.strSimboloEuro = QStringLiteral("€");
    e.righe = {usura(QDate(2010, 1, 1), QDate(2010, 3, 31), "Factoring", 0, 50000, 2.5),
               usura(QDate(2026, 1, 1), QDate(2026, 3, 31), "Leasing", 25000, 999999999, 9.5)};
    report::Document doc;
    CreaElencoUsura(doc, e);
    EXPECT_EQ(doc.orientation(), report::Orientation::Landscape);
    EXPECT_EQ(paragrafi(doc), QStringList{QStringLiteral("TASSI DI USURA")});
    const QList<QStringList> t = celle(doc);
    ASSERT_EQ(t.size(), 3);
    // The list spans both rules for the threshold, so its heading names them both.
    EXPECT_EQ(t[0], (QStringList{"Dal", "Al", "Categorie di operazioni", "Classi di importo",
                                 "Tassi medi\r\n(su base annua)",
                                 "Tassi soglia\r\n(tassi medi + 50%; dal 14-05-2011 + 25% + 4 punti, max + 8 punti)"}));
    // Before the change of rule the threshold is 2,5 x 1,5 = 3,750, printed with three decimals.
    EXPECT_EQ(t[1], (QStringList{"01-01-2010", "31-03-2010", "Factoring", "fino a €. 50.000,00", "2,500", "3,750"}));
    // After it, 9,5 x 1,25 + 4 = 15,8750, printed with four decimals. The limit of 9,5 + 8 = 17,5
    // is not reached.
    EXPECT_EQ(t[2], (QStringList{"01-01-2026", "31-03-2026", "Leasing", "oltre €. 25.000,00", "9,500", "15,8750"}));
    EXPECT_TRUE(doc.pageText(0).contains(QStringLiteral("Pagina 1 di 1")));
}

// One quarter: rows whose dates both equal the quarter's, compared as dates; a row with the same
// start and another end is left out.
TEST(ElenchiStampati, UsuryListOfOneQuarter)
{
    // Just the first of the three rows matches the quarter: the second ends a day early and the
    // third belongs to the next quarter.
    ElencoUsura e;
    e.strSimboloEuro = QStringLiteral("€");
    e.righe = {usura(QDate(2008, 1, 1), QDate(2008, 3, 31), "Factoring", 0, 999999999, 12.345),
               usura(QDate(2008, 1, 1), QDate(2008, 3, 30), "Leasing", 0, 999999999, 5),
               usura(QDate(2008, 4, 1), QDate(2008, 6, 30), "Leasing", 0, 999999999, 5)};
    e.trimestre = Trimestre{QDate(2008, 1, 1), QDate(2008, 3, 31)};
    report::Document doc;
    CreaElencoUsura(doc, e);
    EXPECT_EQ(paragrafi(doc), (QStringList{QStringLiteral("TASSI DI USURA"),
                                           QStringLiteral("PERIODO DI APPLICAZIONE: DAL 01-01-2008 AL 31-03-2008")}));
    // The period is already in the paragraph above, so the two date columns are dropped, and the
    // heading names only the rule in force in 2008. The threshold is 12,345 x 1,5 = 18,5175,
    // rounded to 18,518.
    EXPECT_EQ(celle(doc), (QList<QStringList>{
                              {"Categorie di operazioni", "Classi di importo", "Tassi medi\r\n(su base annua)",
                               "Tassi soglia\r\n(tassi medi + 50%)"},
                              {"Factoring", "qualsiasi importo", "12,345", "18,518"},
                          }));

    // A quarter without rows: title and period only.
    e.trimestre = Trimestre{QDate(2009, 1, 1), QDate(2009, 3, 31)};
    // A separate document keeps the counts below free of what the first list put in doc.
    report::Document vuoto;
    CreaElencoUsura(vuoto, e);
    EXPECT_TRUE(celle(vuoto).isEmpty());
    EXPECT_EQ(paragrafi(vuoto).size(), 2);
    EXPECT_FALSE(vuoto.pageText(0).contains(QStringLiteral("Categorie")));
}

// The whole shipped archive: about 60 landscape pages, each with its frame, no row under the
// footer line.
TEST(ElenchiStampati, WholeUsuryArchive)
{
    ElencoUsura e;
    e.strSimboloEuro = QStringLiteral("€");
    // The shared archive is only read here, so other tests can use it after this one.
    e.righe = CaricaTassiUsura(tabelletest::archivioCompleto());
    e.strTitolo = QStringLiteral("Velsor Vadez v1.2.2");
    report::Document doc;
    CreaElencoUsura(doc, e);
    EXPECT_EQ(celle(doc).size(), e.righe.size() + 1);
    EXPECT_GT(doc.pageCount(), 30);
    const double pie = doc.frameFooterY();
    // Vertical positions grow downwards, so a smaller value is higher on the page: every table
    // block must end more than 100 units above the footer line.
    for (const report::FlowBlock &b : doc.flow())
        if (b.kind == report::FlowBlock::Kind::Table)
            EXPECT_LT(b.bottom, pie - 100);
    for (int p = 0; p < doc.pageCount(); ++p) {
        const QString t = doc.pageText(p);
        ASSERT_TRUE(t.contains(QStringLiteral("Pagina %1 di %2").arg(p + 1).arg(doc.pageCount()))) << p;
        ASSERT_TRUE(t.contains(QStringLiteral("Velsor Vadez v1.2.2"))) << p;
        // Finds the lowest edge of the text drawn on this page. The page label and any text
        // starting less than 50 units above the line, or below it, are left out, because the
        // footer's own text would otherwise always fail the check.
        double basso = 0;
        for (const report::PageItem &i : doc.page(p).items)
            if (i.kind == report::PageItem::Kind::Text && !i.text.startsWith(QStringLiteral("Pagina")) && i.rect.top() < pie - 50)
                basso = std::max(basso, i.rect.bottom());
        EXPECT_LT(basso, pie) << "page " << p + 1;
    }
}
