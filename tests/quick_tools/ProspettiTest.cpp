/*
 * Checks the two printed sheets, devaluation and instalment plan, by computing a real result,
 * laying it out in a report document and reading the pages back. Wording and order are checked on
 * the page text, where the cells of a line are joined by tabs, and positions on the page items in
 * twips. Some tests go on to the RTF output, where the same layout must survive as control words.
 */
#include "quick_tools/FixtureIndici.h"

#include "foundation/report/Document.h"
#include "foundation/report/RtfWriter.h"
#include "foundation_ui/FakeDesktop.h"
#include "quick_tools/Prospetti.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace quick_tools;
using quicktest::d;

namespace {

// The first string becomes the top line of the page; the second shares the last line with the page
// count.
const CorniceProspetto cornice{QStringLiteral("Velsor Interessi v1.2.2"), QStringLiteral("Mario Rossi - Studio Rossi")};

// Devalues 1.000.000 Lire from a given end date back to 15-03-1990 on the FOI index. The start
// falls in the 101,2 year and before 1996, so the linking coefficient applies. value() throws when
// the calculation yields no result, which fails the test at once.
RisultatoDevalutazione devalutazione(const char *fine)
{
    DatiDevalutazione x;
    x.datDataInizio = d("15-03-1990");
    x.datDataFine = d(fine);
    x.dblSommaLire = 1000000;
    x.dblSommaEuro = 516.46;
    x.intIndice = 0;
    return CalcolaDevalutazione(quicktest::indici(), x).risultato.value();
}

// The lines of a page (items of one line joined by a tab).
QStringList righe(const report::Document &doc, int pagina) { return doc.pageText(pagina).split(u'\n'); }

// Index of the first line containing the text, case-sensitive, or -1. Callers use -1 to prove
// absence and compare two indices to prove order.
int riga(const QStringList &righe, const QString &testo)
{
    for (int i = 0; i < righe.size(); ++i)
        if (righe.at(i).contains(testo))
            return i;
    return -1;
}

// A monthly plan at 12 a year, thus 1% a month, paid in arrears: the first instalment falls on
// 15-02-2009, so row 2 is dated 15-03-2009 and row 12 15-01-2010.
PianoAmmortamento piano(int rate)
{
    DatiAmmortamento x;
    x.dblSommaLire = 1000000;
    x.dblSommaEuro = 516.46;
    x.strTasso = QStringLiteral("12");
    x.datDataInizio = d("15-01-2009");
    x.intFrequenza = 0;
    x.intNumeroRate = rate;
    return CalcolaPianoAmmortamento(x).piano.value();
}

} // namespace

// 27-02-2009 is the last end date at which DIC 2008 still counts as current; one day later the
// warning appears.
TEST(ProspettoDevalutazione, CurrentIndexNoWarningLine)
{
    report::Document doc;
    CreaProspettoDevalutazione(doc, devalutazione("27-02-2009"), QStringLiteral("€"), cornice);
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList l = righe(doc, 0);
    EXPECT_EQ(riga(l, QStringLiteral("Aggiornare")), -1);
    // The first line of the body is the title, 25 mm from the top.
    const QList<report::PageItem> testi = doc.page(0).texts();
    // Page text carries no coordinates, so the title's own item is looked up to measure its height
    // on the page.
    const auto titolo = std::find_if(testi.begin(), testi.end(), [](const report::PageItem &i) { return i.text == "DEVALUTAZIONE"; });
    ASSERT_NE(titolo, testi.end());
    EXPECT_NEAR(titolo->rect.top(), report::twipsFromMm(25), 1);

    const int capitale = riga(l, QStringLiteral("Capitale attuale alla data del 27-02-2009:"));
    const int devalutato = riga(l, QStringLiteral("Valore \"devalutato\" alla data del 15-03-1990:"));
    // These stop the test before l.at() could be called with -1.
    ASSERT_GE(capitale, 0);
    ASSERT_GE(devalutato, 0);
    EXPECT_EQ(l.at(capitale), "Capitale attuale alla data del 27-02-2009:\t€. 516,46\tL. 1.000.000");
    // The percentage stands only in the fourth cell of the devalued row.
    EXPECT_EQ(l.at(devalutato), "Valore \"devalutato\" alla data del 15-03-1990:\t€. 374,23\tL. 724.617\t(- 27,5383%)");
    EXPECT_EQ(doc.pageText(0).count(QStringLiteral("%)")), 1);
    EXPECT_GE(riga(l, QStringLiteral("Somma da devalutare:\t€. 516,46\tL. 1.000.000")), 0);
    EXPECT_GE(riga(l, QStringLiteral("Indice da utilizzare per la rivalutazione: c.d. costo della vita (famiglie operai ed impiegati: FOI)")), 0);
    EXPECT_GE(riga(l, QStringLiteral("- \"a quo\" = 101,2 (MAR 1990)")), 0);
    // The end date is in February 2009, but the last published month supplies the index.
    EXPECT_GE(riga(l, QStringLiteral("- \"ad quem\" = 136,4 (DIC 2008)")), 0);
    EXPECT_GE(riga(l, QStringLiteral("- Coefficiente di raccordo = 1,0239")), 0);
    EXPECT_EQ(l.first(), "Velsor Interessi v1.2.2");
    EXPECT_EQ(l.last(), "Mario Rossi - Studio Rossi\tPagina 1 di 1");
    EXPECT_TRUE(doc.exportFile().isEmpty());
}

TEST(ProspettoDevalutazione, WarningLineFirstWhenTheIndexIsNotCurrent)
{
    report::Document doc;
    CreaProspettoDevalutazione(doc, devalutazione("28-02-2009"), QStringLiteral("€"), cornice,
                               QStringLiteral("StampaDevalutazioneModale"));
    const QStringList l = righe(doc, 0);
    const int avviso = riga(l, QStringLiteral("Aggiornare gli indici ISTAT! Ultimo indice disponibile: DIC 2008 = 136,4"));
    ASSERT_EQ(avviso, 1); // right after the frame's title line
    EXPECT_EQ(riga(l, QStringLiteral("DEVALUTAZIONE")), 2);
    const QList<report::PageItem> testi = doc.page(0).texts();
    for (const report::PageItem &i : testi) {
        if (i.text.startsWith(QStringLiteral("Aggiornare"))) {
            EXPECT_TRUE(i.font.bold);
            // The warning takes the 25 mm position that the title has when the index is current.
            EXPECT_NEAR(i.rect.top(), report::twipsFromMm(25), 1);
        }
    }
}

TEST(ProspettoAmmortamento, CurrencyShownAndPages)
{
    struct Caso
    {
        const char *nome;
        Valuta valuta;
        // Row cells are number, date, capital still owed before the payment, instalment, interest
        // and capital repaid. In Lire, row 2 owes 921.151: 1% is 9.212, and 88.849 - 9.212 =
        // 79.637.
        QString riga2;
        QString risposta;
        QString riga12;
        QString totale;
    };
    // The Euro plan is its own walk in cents: its last row pays the 45,40 left and 0,45 of
    // interest, and 11 * 45,89 + 45,85 = 550,64 is the total stated.
    const Caso casi[] = {
        {"Euro", Valuta::Euro, QStringLiteral("2\t15-03-2009\t475,73\t45,89\t4,76\t41,13"),
         QStringLiteral("Ciascuna rata è di Euro 45,89."), QStringLiteral("12\t15-01-2010\t45,40\t45,85\t0,45\t45,40"),
         QStringLiteral("complessiva di Euro 550,64, di cui Euro 34,18 per interessi ed Euro 516,46 per capitale.")},
        {"Lire", Valuta::Lire, QStringLiteral("2\t15-03-2009\t921.151\t88.849\t9.212\t79.637"),
         QStringLiteral("Ciascuna rata è di Lire 88.849."), QStringLiteral("12\t15-01-2010\t87.967\t88.847\t880\t87.967"),
         QStringLiteral("complessiva di Lire 1.066.186, di cui Lire 66.186 per interessi e Lire 1.000.000 per capitale.")},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        report::Document doc;
        CreaProspettoAmmortamento(doc, piano(12), c.valuta, QStringLiteral("€"), cornice);
        ASSERT_EQ(doc.pageCount(), 1);
        const QStringList l = righe(doc, 0);
        EXPECT_EQ(l.at(1), "PIANO DI AMMORTAMENTO FINANZIARIO");
        EXPECT_EQ(l.at(2), "Capitale: €. 516,46 - L. 1.000.000 / Tasso: 12 / Rata mensile posticipata");
        EXPECT_EQ(l.at(3), "N.\tData\tCapitale residuo\tRata\tInteressi\tCapitale");
        EXPECT_GE(riga(l, c.riga2), 0);
        EXPECT_GE(riga(l, QStringLiteral("RISPOSTA")), 0);
        EXPECT_GE(riga(l, c.risposta), 0);
        EXPECT_GE(riga(l, c.riga12), 0);
        // The summary may wrap over several lines, so simplified() folds line breaks into single
        // spaces before the search.
        EXPECT_TRUE(doc.pageText(0).simplified().contains(c.totale)) << doc.pageText(0).toStdString();
        EXPECT_EQ(l.last(), "Mario Rossi - Studio Rossi\tPagina 1 di 1");
    }
    // 60 monthly instalments fill more than a page: the table goes on, the frame counts.
    report::Document lungo;
    CreaProspettoAmmortamento(lungo, piano(60), Valuta::Euro, QStringLiteral("€"), cornice);
    ASSERT_EQ(lungo.pageCount(), 2);
    EXPECT_EQ(righe(lungo, 0).last(), "Mario Rossi - Studio Rossi\tPagina 1 di 2");
    const QStringList seconda = righe(lungo, 1);
    EXPECT_EQ(seconda.last(), "Mario Rossi - Studio Rossi\tPagina 2 di 2");
    // The last row and the summary both have to land on the second page.
    EXPECT_GE(riga(seconda, QStringLiteral("60\t15-01-2014")), 0);
    EXPECT_GE(riga(seconda, QStringLiteral("per 60 volte.")), 0);
}

// The plan stands centred between the margins: 165 mm of columns in the 180 mm of text.
TEST(ProspettoAmmortamento, PlanTableCentred)
{
    report::Document doc;
    CreaProspettoAmmortamento(doc, piano(3), Valuta::Lire, QStringLiteral("€"), cornice);
    // Starts above every possible coordinate and shrinks to the leftmost rule or box edge; text
    // items are ignored because their position is not the table's border.
    double sinistra = 1e9;
    for (const report::PageItem &i : doc.page(0).items)
        if (i.kind == report::PageItem::Kind::Line)
            sinistra = std::min({sinistra, i.line.x1(), i.line.x2()});
        else if (i.kind == report::PageItem::Kind::Box)
            sinistra = std::min(sinistra, i.rect.left());
    // (180 - 165) / 2 = 7,5 mm, added to the 15 mm margin. The margin itself must stay at 15, as
    // the summary below still uses it.
    EXPECT_NEAR(sinistra, report::twipsFromMm(22.5), 2);
    EXPECT_NEAR(doc.marginLeft(), report::twipsFromMm(15), 1);
    // Centred in the RTF too, and the summary under it at the margin.
    const QByteArray rtf = report::toRtf(doc);
    // One heading row plus three instalments, and each of them must carry the centring.
    EXPECT_EQ(rtf.count("\\trowd"), 4);
    EXPECT_EQ(rtf.count("\\trqc\\trleft0"), 4);
    EXPECT_TRUE(rtf.contains("\\margl850\\margr850"));
    // The search text stops before the accented letter, which is not written as plain ASCII in
    // RTF.
    EXPECT_TRUE(rtf.contains("\\ql\\sb113\\keep\\f0\\fs20 Il debitore dovr"));
}

TEST(ProspettoDevalutazione, SavedAsRtf)
{
    report::Document doc;
    CreaProspettoDevalutazione(doc, devalutazione("28-02-2009"), QStringLiteral("€"), cornice);
    testsupport::TempFolder tmp;
    const QString path = tmp.file(QStringLiteral("Devalutazione.rtf"));
    QString errore;
    ASSERT_TRUE(report::writeRtf(doc, path, &errore)) << errore.toStdString();
    const QByteArray rtf = testsupport::readFile(path);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.contains("DEVALUTAZIONE"));
    // The warning keeps its 10 mm below; the rule under the indices is there, from 15 to 195 mm,
    // 10 mm under the last index line.
    EXPECT_TRUE(rtf.contains("\\sa567\\f0\\fs20\\b Aggiornare gli indici ISTAT!"));
    // The position anchors the next check, which needs the rule directly after this paragraph and
    // not just somewhere in the file.
    const qsizetype coefficiente = rtf.indexOf("Coefficiente di raccordo = 1,0239\\par\n");
    ASSERT_GE(coefficiente, 0);
    EXPECT_EQ(rtf.count("{\\shp{"), 1);
    // In twips, 850 is 15 mm, 11055 is 195 mm and 567 is 10 mm; equal top and bottom make the
    // shape a horizontal line. Its carrier paragraph has a line height of one twip, so it adds
    // almost no space.
    EXPECT_TRUE(rtf.mid(coefficiente).startsWith(
        "Coefficiente di raccordo = 1,0239\\par\n\\pard\\plain\\sb0\\sa0\\sl-1\\slmult0\\fs2 "
        "{\\shp{\\*\\shpinst\\shpleft850\\shptop567\\shpright11055\\shpbottom567"));
}

// Whatever the length of the plan, the heading "RISPOSTA" stands on the page of the summary.
TEST(ProspettoAmmortamento, AnswerHeadingKeptWithTheSummary)
{
    // 12 instalments fit one page and 60 need two; stepping through lengths in between ends the
    // table at a different height each time.
    for (int n = 25; n <= 45; ++n) {
        SCOPED_TRACE(n);
        report::Document doc;
        CreaProspettoAmmortamento(doc, piano(n), Valuta::Euro, QStringLiteral("€"), cornice);
        int titolo = -1, riepilogo = -1;
        for (int p = 0; p < doc.pageCount(); ++p) {
            const QString t = doc.pageText(p);
            if (t.contains(QStringLiteral("RISPOSTA")))
                titolo = p;
            if (t.contains(QStringLiteral("Il debitore dovrà pagare")))
                riepilogo = p;
        }
        // Without this check, two texts that were both missing would compare equal at -1 and pass.
        ASSERT_GE(titolo, 0);
        EXPECT_EQ(titolo, riepilogo);
    }
}
