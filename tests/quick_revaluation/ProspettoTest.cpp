/*
 * Lays out the printed report of a quick revaluation and checks it in three forms: the text of the
 * pages, the column widths kept in the flow blocks, and the RTF written from the same document.
 * Input figures go through the calculation on the fixture's small tables, the result becomes
 * display strings, and input and strings together go to CreaProspettoRivalutazione. The expected
 * lines therefore hang on the fixture's indices and rates as much as on the layout.
 */
#include "quick_revaluation/Fixture.h"

#include "foundation/report/Document.h"
#include "foundation/report/RtfWriter.h"
#include "quick_revaluation/ProspettoRivalutazione.h"

#include <gtest/gtest.h>

using namespace quick_revaluation;
using qrtest::dati;
using qrtest::riferimento;

namespace {

// The ten years cross the link window of the fixture (start up to 31-12-1995, end from
// 01-01-1996), so the coefficient applies: 110,2 x 1,0239 / 100 = 1,1283378, shown as +12,8338%.
// The rate is set afterwards because dati() has no parameter for it.
DatiRivalutazioneRapida convenzionale()
{
    DatiRivalutazioneRapida x = dati("15-03-1990", "15-03-2000", kCostoVita, TipoInteresse::Convenzionale);
    x.dblTassoConvenzionale = 7.5;
    return x;
}

TestiRisultato testi(const DatiRivalutazioneRapida &x)
{
    return TestiRisultatoRivalutazione(x, CalcolaRivalutazioneRapida(riferimento(), x), QStringLiteral("€"));
}

report::Document prospetto(const DatiRivalutazioneRapida &x, const TestiRisultato &t, bool modale = false)
{
    OpzioniProspettoRivalutazione o;
    o.bModale = modale;
    o.strSimboloEuro = QStringLiteral("€");
    o.strTitolo = QStringLiteral("Velsor Interessi v1.2.2");
    o.strRigaUtente = QStringLiteral("Mario Rossi - Studio Rossi");
    report::Document doc;
    CreaProspettoRivalutazione(doc, x, t, o);
    return doc;
}

QStringList righe(const report::Document &doc, int pagina) { return doc.pageText(pagina).split(u'\n'); }

// The column widths, in whole millimetres, of the table whose first row starts with `primo`.
QList<int> colonne(const report::Document &doc, const QString &primo)
{
    // The text may stand in the first cell of a row below the first, but the widths are read from
    // the table's first row. An empty list means no table matched, and the comparison in the test
    // then fails.
    for (const report::FlowBlock &b : doc.flow()) {
        if (b.kind != report::FlowBlock::Kind::Table || b.rows.isEmpty())
            continue;
        for (const report::FlowRow &r : b.rows) {
            if (r.cells.isEmpty() || r.cells.first().text != primo)
                continue;
            QList<int> mm;
            for (const report::FlowCell &c : b.rows.first().cells)
                mm << qRound(report::mmFromTwips(c.width));
            return mm;
        }
    }
    return {};
}

} // namespace

TEST(ProspettoRivalutazione, PaginaIntera)
{
    const DatiRivalutazioneRapida x = convenzionale();
    const report::Document doc = prospetto(x, testi(x));
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList r = righe(doc, 0);
    // In Lire: 1.000.000 x 0,128338 = 128.338; 75 % of 12,8338 is 9,62535, which shows as 9,6 and
    // gives 1.096.000; 1.000.000 x 7,5 % x 3.654 / 365 = 750.822. The 3.654 days are the 3.653
    // between the dates plus the start day.
    const QStringList attese = {
        "Velsor Interessi v1.2.2",
        "RIVALUTAZIONE ED INTERESSI - CALCOLO RAPIDO",
        "Data da cui far decorrere il calcolo (dies a quo):\t15-03-1990",
        "Data finale (dies ad quem):\t15-03-2000",
        "Somma da rivalutare:\t€. 516,46\tL. 1.000.000",
        "Interesse applicato:\tConvenzionale del 7,50% annuo",
        "Indice da utilizzare per la rivalutazione: c.d. costo della vita (famiglie operai ed impiegati: FOI)",
        "INDICI:",
        "- \"a quo\" = 100 (MAR 1990)",
        "- \"ad quem\" = 110,2 (MAR 2000)",
        "- Coefficiente di raccordo = 1,0239",
        "", // the spacer under the rule
        "Euro\tLire",
        "Rivalutazione =\t€. 66,28\tL. 128.338\t(+12,8338%)",
        "Somma rivalutata (capitale + rivalutazione) =\t€. 582,74\tL. 1.128.338",
        "Somma rivalutata al 75% (equo canone non abitativo) =\t€. 566,04\tL. 1.096.000\t(+9,6%)",
        "Interessi convenzionali su capitale =\t€. 387,77\tL. 750.822",
        "Capitale + interessi convenzionali maturati =\t€. 904,22\tL. 1.750.822\t(+75,0822%)",
        "Tassi e giorni:",
        "DAL\tAL\tTASSO\tGIORNI",
        "15-03-1990\t15-03-2000\t7,5000%\t3.654",
        "Mario Rossi - Studio Rossi\tPagina 1 di 1",
    };
    EXPECT_EQ(r, attese);
    // The rule under the indices, from 15 to 195 mm.
    bool riga = false;
    // Each line drawn overwrites riga, so the last one on the page decides the outcome.
    for (const report::PageItem &i : doc.page(0).items)
        if (i.kind == report::PageItem::Kind::Line)
            riga = qRound(report::mmFromTwips(i.line.x1())) == 15 && qRound(report::mmFromTwips(i.line.x2())) == 195;
    EXPECT_TRUE(riga);
}

TEST(ProspettoRivalutazione, ColonneDelleDueModalita)
{
    const DatiRivalutazioneRapida x = convenzionale();
    const TestiRisultato t = testi(x);
    EXPECT_EQ(colonne(prospetto(x, t), "Rivalutazione ="), (QList<int>{95, 30, 35, 25}));
    // The modal layout moves 5 mm from the description to the Euro column; both layouts add up to
    // 185 mm.
    EXPECT_EQ(colonne(prospetto(x, t, true), "Rivalutazione ="), (QList<int>{90, 35, 35, 25}));
    EXPECT_EQ(colonne(prospetto(x, t), "Data finale (dies ad quem):"), (QList<int>{100, 35, 35}));
    EXPECT_EQ(colonne(prospetto(x, t), "15-03-1990"), (QList<int>{25, 25, 20, 25}));
}

TEST(ProspettoRivalutazione, AvvisoIndiciEAltreScelte)
{
    // End index GIU 2009 not current: the bold line above the title.
    DatiRivalutazioneRapida x = dati("15-03-1990", "31-08-2009", kNessunaRivalutazione, TipoInteresse::MoraPiu7);
    // 08-08-2002 is the first start VerificaRivalutazioneRapida accepts with + 7 points. The end
    // asks for AGO 2009, but the fixture's 2009 row stops at GIU, hence the warning.
    x.datDataInizio = qrtest::d("08-08-2002");
    x.intIndice = kCostoVita;
    report::Document doc = prospetto(x, testi(x));
    QStringList r = righe(doc, 0);
    ASSERT_GE(r.size(), 3);
    EXPECT_EQ(r[1], "Aggiornare gli indici ISTAT! Ultimo indice disponibile: GIU 2009 = 135,4");
    EXPECT_EQ(r[2], "RIVALUTAZIONE ED INTERESSI - CALCOLO RAPIDO");
    // The description runs under both amount columns, on two lines.
    const qsizetype i = r.indexOf("Interesse applicato:\tMora commerciale (d.lgs. 231/2002) + 7");
    ASSERT_GE(i, 0);
    EXPECT_EQ(r.value(i + 1), "punti");

    // No revaluation and no 75 % figure: the index line and the bare prefixes.
    x = dati("10-01-2005", "10-01-2006", kNessunaRivalutazione);
    r = righe(prospetto(x, testi(x)), 0);
    EXPECT_TRUE(r.contains("Non applicata rivalutazione monetaria"));
    EXPECT_TRUE(r.contains("Somma rivalutata al 75% (equo canone non abitativo) =\t€. \tL. "));
    // 366 days with the start day, at the fixture's 2,5 %: 1.000.000 x 2,5 % x 366 / 365 = 25.068.
    EXPECT_TRUE(r.contains("Interessi su capitale =\t€. 12,95\tL. 25.068"));
    EXPECT_TRUE(r.contains("Interesse applicato:\tLegale"));
}

// Saved as RTF: the warning keeps its 10 mm below and the rule under the indices is drawn,
// from 15 to 195 mm and 10 mm under the last index line, as on the page.
TEST(ProspettoRivalutazione, RtfConAvvisoELinea)
{
    DatiRivalutazioneRapida x = dati("08-08-2002", "31-08-2009", kCostoVita, TipoInteresse::MoraPiu7);
    const report::Document doc = prospetto(x, testi(x));
    const QByteArray rtf = report::toRtf(doc);
    // Spacing is in twips: 283 is 5 mm and 567 is 10 mm.
    EXPECT_TRUE(rtf.contains("\\qc\\sb283\\sa567\\f0\\fs20\\b Aggiornare gli indici ISTAT!"));
    EXPECT_TRUE(rtf.contains("\\par\n\\pard\\plain\\qc\\sa283\\f0\\fs20 RIVALUTAZIONE ED INTERESSI"))
        << "no room added or lost between the warning and the title";
    // A start after 1995 is outside the fixture's link, so the coefficient is 1. The \par in the
    // search keeps it from matching a longer figure such as 1,0239.
    const qsizetype coefficiente = rtf.indexOf("- Coefficiente di raccordo = 1\\par\n");
    ASSERT_GE(coefficiente, 0);
    EXPECT_EQ(rtf.count("{\\shp{"), 1);
    EXPECT_TRUE(rtf.mid(coefficiente).startsWith(
        "- Coefficiente di raccordo = 1\\par\n\\pard\\plain\\sb0\\sa0\\sl-1\\slmult0\\fs2 "
        "{\\shp{\\*\\shpinst\\shpleft850\\shptop567\\shpright11055\\shpbottom567"));
}

// A rate list longer than a page goes on to the next one; every page has the frame and counts
// every page.
TEST(ProspettoRivalutazione, ElencoTassiSuPiuPagine)
{
    const DatiRivalutazioneRapida x = convenzionale();
    TestiRisultato t = testi(x);
    // The calculation gives a single period here; forty rows replace it in the strings alone, and
    // the totals keep the figures of the one period.
    t.grdTassi.clear();
    for (int i = 0; i < 40; ++i)
        t.grdTassi << QStringList{"01-01-2001", "31-12-2001", "3,5000", "365"};
    const report::Document doc = prospetto(x, t);
    ASSERT_EQ(doc.pageCount(), 2);
    for (int p = 0; p < 2; ++p) {
        const QStringList r = righe(doc, p);
        EXPECT_EQ(r.first(), "Velsor Interessi v1.2.2");
        EXPECT_EQ(r.last(), QStringLiteral("Mario Rossi - Studio Rossi\tPagina %1 di 2").arg(p + 1));
    }
    // The heading row comes again on the second page.
    EXPECT_TRUE(righe(doc, 1).contains("DAL\tAL\tTASSO\tGIORNI"));
}
