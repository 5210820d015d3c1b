/*
 * Lays out the index list, monthly values followed by linking coefficients, and the Euribor rates
 * of one year. The monthly values and the Euribor rates are tables filled row by row, while the
 * coefficients are boxes drawn at fixed positions in millimetres. That part therefore keeps its
 * own vertical position, starts new pages itself and repeats its header on them. The Euribor list
 * puts its body between the shared landscape opening and closing.
 */
#include "rate_tables/ElenchiViste.h"
#include "rate_tables/ElenchiStampati.h"

#include "foundation/report/AperturaProspetto.h"

namespace rate_tables {

using report::Cells;
using report::Length;
using report::TableCellSetting;
using report::TextAlign;

namespace {

// The drawing calls take lengths, unlike the margin and spacing setters, which are given texts
// such as "10mm".
Length mm(double v) { return Length::fromMm(v); }

// The header of the coefficient part, drawn on each of its pages.
void intestazioneCoefficienti(report::Document &doc)
{
    // This alignment stays in force after the header and also centres the coefficient rows, which
    // set none of their own.
    doc.setTextAlign(TextAlign::CenterMiddle);
    doc.drawTextBox(QStringLiteral("Data iniziale compresa tra"), mm(10), mm(30), mm(80), mm(5));
    doc.drawTextBox(QStringLiteral("Data finale compresa tra"), mm(90), mm(30), mm(80), mm(5));
    doc.drawTextBox(QStringLiteral("il"), mm(10), mm(35), mm(40), mm(5));
    doc.drawTextBox(QStringLiteral("e il"), mm(50), mm(35), mm(40), mm(5));
    doc.drawTextBox(QStringLiteral("il"), mm(90), mm(35), mm(40), mm(5));
    doc.drawTextBox(QStringLiteral("e il"), mm(130), mm(35), mm(40), mm(5));
    doc.drawTextBox(QStringLiteral("Coefficiente"), mm(170), mm(35), mm(30), mm(5), true, true, true);
    // The last two arguments are the opposite corner, not a size as for the text boxes: this frame
    // spans 10 to 90 mm across and 30 to 40 mm down, around both header lines of the initial date.
    doc.drawRectangle(mm(10), mm(30), mm(90), mm(40));
    doc.drawRectangle(mm(90), mm(30), mm(170), mm(40));
}

} // namespace

void CreaElencoIndici(report::Document &doc, const ElencoIndici &elenco)
{
    const report::AperturaProspetto apertura = report::aperturaProspetto(report::Prospetto::ElencoIndici);
    report::apriProspetto(doc, apertura);

    // Monthly values.
    doc.setTextAlign(TextAlign::Center);
    doc.setSpaceAfter("10mm");
    doc.setFontBold(true);
    doc.paragraph(QStringLiteral("INDICI MENSILI ISTAT (\"%1\")").arg(elenco.strTitoloSerie));
    doc.setFontBold(false);
    doc.setSpaceAfter("0mm");
    doc.setFontSize(8);
    doc.setTextAlign(TextAlign::Left);
    doc.setTableBorder(report::TableBorder::BoxBelowHeader);
    doc.startTable();
    // Thirteen columns of 14 mm, 182 mm in all. The last is added apart so that no bar is left at
    // the end.
    const QString formato = QStringLiteral(">14mm|").repeated(12) + QStringLiteral(">14mm");
    const QString intestazione = QStringLiteral("Anno|GEN|FEB|MAR|APR|MAG|GIU|LUG|AGO|SET|OTT|NOV|DIC");
    for (const AnnoIndici &a : elenco.anni) {
        // One cell for the year and one for each month value, to be matched by the twelve month
        // headings.
        QStringList celle{QString::number(a.Anno)};
        for (double v : a.mesi)
            celle << TestoIndice(v);
        doc.addTable(formato, intestazione, celle);
    }
    doc.tableCell(TableCellSetting::RowHeight, Cells::all(), QStringLiteral("4mm"));
    doc.endTable();

    // Linking coefficients, from a page of their own.
    doc.newPage();
    // The table left the font at 8 and the spacing at zero, so both are set again for this title.
    doc.setFontSize(12);
    doc.setSpaceAfter("20mm");
    doc.setTextAlign(TextAlign::Center);
    doc.setFontBold(true);
    doc.text(QStringLiteral("Coefficienti correttivi di raccordo (\"%1\")").arg(elenco.strTitoloSerie));
    doc.setFontBold(false);
    doc.setSpaceAfter("0mm");
    doc.setPenStyle(report::PenStyle::Thin);
    // The header's rectangles are drawn after its texts; with a transparent brush they outline
    // them without covering them.
    doc.setBrushStyle(report::BrushStyle::Transparent);
    intestazioneCoefficienti(doc);

    // Each left edge plus its width gives the next edge, as 10 + 40 = 50, and the last column ends
    // at 200 mm. The values must stay in line with the boxes of the header.
    static constexpr int sinistra[] = {10, 50, 90, 130, 170};
    static constexpr int larghezza[] = {40, 40, 40, 40, 30};
    int y = kYPrimaRigaCoefficienti;
    for (qsizetype i = 0; i < elenco.coefficienti.size(); ++i) {
        // Tested before a row is drawn, so a row exactly at the last position still fits and a
        // full page is followed by another only if rows remain. Without coefficients the page
        // shows just the header.
        if (y > kYUltimaRigaCoefficienti) {
            doc.newPage();
            intestazioneCoefficienti(doc);
            y = kYPrimaRigaCoefficienti;
        }
        // Must supply at least five texts, one for each column drawn below.
        const QStringList celle = TestiCoefficiente(elenco.coefficienti.at(i));
        for (int c = 0; c < 5; ++c)
            doc.drawTextBox(celle.at(c), mm(sinistra[c]), mm(y), mm(larghezza[c]), mm(kAltezzaRigaCoefficienti), true,
                            true, true);
        y += kAltezzaRigaCoefficienti;
    }
    // Undoes the centring that the header left in force.
    doc.setTextAlign(TextAlign::LeftTop);

    doc.endDoc();
    doc.drawPageFrame(report::cornice(apertura, elenco.strTitolo, elenco.strRigaUtente));
}

void CreaTassiEuribor(report::Document &doc, const ElencoEuribor &elenco)
{
    ApriElencoOrizzontale(doc);
    doc.setHeaderDistance("12.5mm");
    doc.setFooterDistance("12.5mm");
    // The title starts 5 mm below the 20 mm top margin.
    doc.setCurrentY("25mm");
    doc.setTextAlign(TextAlign::Center);
    doc.setSpaceAfter("10mm");
    doc.setFontBold(true);
    doc.paragraph(QStringLiteral("TASSO EURIBOR - ANNO ") + QString::number(elenco.intAnno));
    doc.setFontBold(false);
    doc.setSpaceAfter("0mm");
    doc.setFontSize(10);
    doc.setTextAlign(TextAlign::Left);

    // A year without rows gets no table, but its title and page frame are still printed.
    if (!elenco.righe.isEmpty()) {
        doc.setTableBorder(report::TableBorder::TopBottom);
        doc.startTable();
        // Each repeated piece brings its own leading bar. The headings name fifteen durations, so
        // kDurateEuribor has to agree with them: 25 + 15 x 16 = 265 mm.
        const QString formato = QStringLiteral("^25mm") + QStringLiteral("|>16mm").repeated(kDurateEuribor);
        const QString intestazione = QStringLiteral("Data|1 SETT.|2 SETT.|3 SETT.|1 MESE|2 MESI|3 MESI|4 MESI|5 MESI|"
                                                    "6 MESI|7 MESI|8 MESI|9 MESI|10 MESI|11 MESI|12 MESI");
        for (const FixingEuribor &f : elenco.righe) {
            QStringList celle{TestoData(f.Data)};
            // A missing rate still adds a cell, so the later durations stay under their headings.
            for (const std::optional<double> &t : f.tassi)
                celle << TestoTassoEuribor(t);
            doc.addTable(formato, intestazione, celle);
        }
        doc.tableCell(TableCellSetting::RowHeight, Cells::all(), QStringLiteral("5mm"));
        doc.endTable();
    }

    ChiudiElencoOrizzontale(doc, QStringLiteral("StampaEuribor"), elenco.strTitolo, elenco.strRigaUtente);
}

} // namespace rate_tables
