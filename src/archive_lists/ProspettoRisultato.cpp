/*
 * Lays out the result list in one pass over a report document. Each setting holds for what is
 * written after it, so the title's bold, centring and spacing are reset before the table starts.
 * The table takes one row per case and is then formatted by cell ranges, which need the final
 * number of rows. The page frame is drawn last, after the document has been closed.
 */
#include "archive_lists/ProspettoRisultato.h"

#include "foundation/report/IstanzeAnteprima.h"

namespace archive_lists {

using report::Cells;
using report::TableCellSetting;
using report::TextAlign;

void CreaProspettoRisultato(report::Document &doc, const ProspettoRisultato &prospetto)
{
    doc.startDoc();
    doc.setFontName(QStringLiteral("Arial"));
    doc.setFontSize(12);
    doc.setMarginLeft("10mm");
    doc.setMarginRight("10mm");
    doc.setMarginTop("20mm");
    doc.setMarginBottom("20mm");
    doc.setCurrentY("25mm");

    doc.setTextAlign(TextAlign::Center);
    doc.setFontBold(true);
    doc.setSpaceAfter("10mm");
    doc.paragraph(kTitoloProspettoRisultato);
    doc.setFontBold(false);
    doc.setSpaceAfter("0mm");
    doc.setFontSize(10);
    doc.setTextAlign(TextAlign::Left);

    // The progressive tells 11980/2009 from 11980/2009-2, as the list on screen does.
    const QString formato = QStringLiteral("^15mm|^15mm|^10mm|^40mm|^40mm|^70mm");
    const QString intestazione = QStringLiteral("Numero|Anno|Prog.|Creditore|Debitore|Causale");
    doc.setTableBorder(report::TableBorder::TopBottom);
    doc.startTable();
    for (const RigaPratica &r : prospetto.righe)
        // Cell by cell: a creditor or a description may hold "|".
        doc.addTable(formato, intestazione,
                     QStringList{QString::number(r.Numero), QString::number(r.Anno),
                                 QString::number(r.ProgressivoPratica), r.Creditore, r.Debitore, r.Causale});
    // Ranges count rows and columns from 1: three cases give (1,1) to (3,1) for the number and
    // (1,4) to (3,6) for the texts. With no cases n would be 0 and a range would end before its
    // start, so the formatting is skipped.
    if (!prospetto.righe.isEmpty()) {
        const int n = int(prospetto.righe.size());
        doc.tableCell(TableCellSetting::RowHeight, Cells::all(), QStringLiteral("5mm"));
        doc.tableCell(TableCellSetting::Align, Cells::range(1, 1, n, 1), TextAlign::RightMiddle);
        doc.tableCell(TableCellSetting::Align, Cells::range(1, 2, n, 3), TextAlign::CenterMiddle);
        doc.tableCell(TableCellSetting::Align, Cells::range(1, 4, n, 6), TextAlign::LeftMiddle);
    }
    doc.endTable();
    doc.endDoc();
    doc.setExportFile(QString());

    // The look-up may give nothing; the frame is then built from a default instance instead of
    // reading an empty optional.
    const auto istanza = report::istanzaAnteprima(QStringLiteral("StampaRisultato"));
    report::PageFrame cornice = report::corniceIstanza(istanza ? *istanza : report::IstanzaAnteprima{},
                                                       prospetto.strTitolo, prospetto.strRigaUtente);
    cornice.titleRight = kEditoreProspetto;
    doc.drawPageFrame(cornice);
}

} // namespace archive_lists
