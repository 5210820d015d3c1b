/*
 * Turns the rows of a rate list or a usury list into a finished document: page settings, title,
 * one table, end of document, page frame. Formatting is state held by the document, so a setting
 * applies to what is written after it and the order of the calls matters. Table rows go in as
 * strings with "|" between the cells, and the cell settings follow once the rows are in but before
 * the table is ended. The landscape opening and closing work as a pair around the body of a list.
 */
#include "rate_tables/ElenchiStampati.h"

#include "foundation/report/AperturaProspetto.h"
#include "foundation/report/IstanzeAnteprima.h"

namespace rate_tables {

using report::Cells;
using report::TableCellSetting;
using report::TextAlign;

void ApriElencoOrizzontale(report::Document &doc)
{
    doc.setOrientation(report::Orientation::Landscape);
    doc.startDoc();
    doc.setFontName(QStringLiteral("Arial"));
    doc.setFontSize(12);
    doc.setMarginLeft("15mm");
    doc.setMarginRight("15mm");
    doc.setMarginTop("20mm");
    doc.setMarginBottom("20mm");
}

void ChiudiElencoOrizzontale(report::Document &doc, const QString &strIstanza, const QString &strTitolo,
                             const QString &strRigaUtente)
{
    // The body must be complete here: the frame is drawn over the ended document. A preview name
    // for which the lookup yields nothing does not stop the print, because a default placement is
    // used and the title and user line are still passed on.
    doc.endDoc();
    const auto istanza = report::istanzaAnteprima(strIstanza);
    doc.drawPageFrame(report::corniceIstanza(istanza ? *istanza : report::IstanzaAnteprima{}, strTitolo, strRigaUtente));
}

void CreaElencoTassi(report::Document &doc, const ElencoTassi &elenco)
{
    // The same opening record sets up the page here and places the frame at the end, so the two
    // agree.
    const report::AperturaProspetto apertura = report::aperturaProspetto(report::Prospetto::ElencoTassi);
    report::apriProspetto(doc, apertura);
    doc.setTextAlign(TextAlign::Center);
    doc.setSpaceAfter("10mm");
    doc.setFontBold(true);
    doc.paragraph(elenco.tipo.strNome.toUpper());
    doc.setFontBold(false);

    doc.setFontSize(8);
    doc.setTextAlign(TextAlign::Left);
    // Works on a copy, since the list is const. Each CR LF pair becomes a single LF, so "a\r\nb"
    // is written as "a\nb".
    QString nota = elenco.strNormativa;
    nota.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    doc.paragraph(nota);

    doc.setSpaceAfter("0mm");
    doc.setFontSize(10);
    doc.setTextAlign(TextAlign::Left);
    doc.setTableBorder(report::TableBorder::TopBottom);
    doc.startTable();
    const bool rendimento = elenco.tipo.bRendimento;
    // Both layouts are 160 mm wide: 4 x 40 for yields, 30 + 20 + 10 + 100 for plain rates. The
    // empty heading between the two adjacent bars belongs to the 10 mm spacer, so the number of
    // headings still matches the number of columns.
    const QString formato = rendimento ? QStringLiteral("^40mm|^40mm|^40mm|^40mm") : QStringLiteral("^30mm|^20mm|^10mm|^100mm");
    const QString intestazione = rendimento ? QStringLiteral("Data|Lordo|Imposta|Netto") : QStringLiteral("Data|Tasso||Causale");
    const auto riga = [&](const QStringList &celle) { doc.addTable(formato, intestazione, celle.join(QLatin1Char('|'))); };
    if (rendimento) {
        // The kind alone decides which of the two row lists is read; rows in the other list are
        // ignored.
        for (const RigaRendimento &r : elenco.rendimenti)
            riga({TestoData(r.Data), TestoLordo(r.Lordo), TestoImposta(r.Imposta), TestoNetto(r.Netto)});
    } else {
        for (const RigaTasso &r : elenco.tassi) {
            // With the bar left in, "a|b" would count as two cells and the row would have five for
            // four columns; it is printed as "a/b".
            QString causale = r.Causale;
            causale.replace(QLatin1Char('|'), QLatin1Char('/')); // "|" separates the cells
            riga({TestoData(r.Data), TestoTasso(r.Tasso), QString(), causale});
        }
    }
    // The same settings after every row give the same table: set once, for all of them.
    doc.tableCell(TableCellSetting::RowHeight, Cells::all(), QStringLiteral("5mm"));
    // Columns count from 1, and row 0 is the header.
    doc.tableCell(TableCellSetting::Align, Cells::column(1), TextAlign::Center);
    doc.tableCell(TableCellSetting::Align, Cells::column(2), TextAlign::Right);
    // In a plain list this column is the empty spacer, so its alignment shows only for yields,
    // where it holds a figure.
    doc.tableCell(TableCellSetting::Align, Cells::column(3), rendimento ? TextAlign::Right : TextAlign::Center);
    doc.tableCell(TableCellSetting::Align, Cells::column(4), rendimento ? TextAlign::Right : TextAlign::Left);
    // Comes after the setting of the whole column, so that the heading is centred above figures
    // aligned to the right.
    doc.tableCell(TableCellSetting::Align, Cells::cell(0, 2), TextAlign::Center);
    doc.endTable();

    doc.endDoc();
    doc.drawPageFrame(report::cornice(apertura, elenco.strTitolo, elenco.strRigaUtente));
}

void CreaElencoUsura(report::Document &doc, const ElencoUsura &elenco)
{
    ApriElencoOrizzontale(doc);
    // The title starts 5 mm above the 20 mm top margin that the opening has set.
    doc.setCurrentY("15mm");
    doc.setTextAlign(TextAlign::Center);
    doc.setSpaceAfter("5mm");
    doc.setFontBold(true);
    doc.paragraph(QStringLiteral("TASSI DI USURA"));
    doc.setFontBold(false);

    const bool trimestre = elenco.trimestre.has_value();
    if (trimestre)
        doc.paragraph(QStringLiteral("PERIODO DI APPLICAZIONE: DAL %1 AL %2")
                          .arg(TestoData(elenco.trimestre->dal), TestoData(elenco.trimestre->al)));

    // Points into the caller's list, which stays unchanged during the call, and keeps its order.
    // Without a quarter every row is taken.
    QList<const RigaUsura *> stampate;
    for (const RigaUsura &r : elenco.righe)
        if (!trimestre || elenco.trimestre->contiene(r))
            stampate << &r;
    // The threshold heading is worked out from the printed rows only, so rows outside the chosen
    // quarter have no influence on it. The function takes the rows themselves, hence the copies.
    QList<RigaUsura> perIntestazione;
    for (const RigaUsura *r : stampate)
        perIntestazione << *r;
    const QString soglia = QStringLiteral("Tassi soglia\r\n") + IntestazioneSoglia(perIntestazione);
    const QString medi = QStringLiteral("Tassi medi\r\n(su base annua)");

    doc.setSpaceAfter("0mm");
    doc.setFontSize(10);
    doc.setTextAlign(TextAlign::Left);
    doc.setTableBorder(report::TableBorder::TopBottom);
    doc.startTable();
    // Both layouts add up to 268 mm: the two date columns of 25 mm are taken from the category,
    // which goes from 155 to 105 mm.
    const QString formato = trimestre ? QStringLiteral("^155mm|^60mm|^25mm|^28mm")
                                      : QStringLiteral("^25mm|^25mm|^105mm|^60mm|^25mm|^28mm");
    // Must name as many columns as the format has, four for one quarter and six otherwise.
    const QString intestazione = (trimestre ? QString() : QStringLiteral("Dal|Al|"))
                                 + QStringLiteral("Categorie di operazioni|Classi di importo|") + medi + QLatin1Char('|')
                                 + soglia;
    for (const RigaUsura *r : stampate) {
        QString categoria = r->CategoriaOperazione;
        categoria.replace(QLatin1Char('|'), QLatin1Char('/'));
        QStringList celle;
        // The dates are left out for a single quarter because the paragraph under the title
        // already gives them.
        if (!trimestre)
            celle << TestoData(r->PeriodoDal) << TestoData(r->PeriodoAl);
        celle << categoria
              << DescriviClasseImporto(r->ImportoMinimo, r->ImportoMassimo, r->ValutaOriginaria, elenco.strSimboloEuro)
              << TestoTassoMedio(*r) << TestoSoglia(*r);
        doc.addTable(formato, intestazione, celle.join(QLatin1Char('|')));
    }
    // Number of the category column, from which the others are counted: band, average and
    // threshold are columns 2, 3 and 4 for one quarter, and 4, 5 and 6 after the two dates.
    const int primaCategoria = trimestre ? 1 : 3;
    doc.tableCell(TableCellSetting::RowHeight, Cells::all(), QStringLiteral("8mm"));
    // Follows the height given to all rows, so that the header, whose last two headings take two
    // lines, keeps its 10 mm.
    doc.tableCell(TableCellSetting::RowHeight, Cells::row(0), QStringLiteral("10mm"));
    doc.tableCell(TableCellSetting::FontSize, Cells::row(0), 8);
    if (!trimestre) {
        doc.tableCell(TableCellSetting::Align, Cells::column(1), TextAlign::CenterMiddle);
        doc.tableCell(TableCellSetting::Align, Cells::column(2), TextAlign::CenterMiddle);
    }
    // The smaller font set next covers rows 1 to the number of printed rows, leaving the header
    // out; with no rows that range would run from 1 to 0, so it is skipped.
    doc.tableCell(TableCellSetting::Align, Cells::column(primaCategoria), TextAlign::LeftMiddle);
    // The long category names of the published series keep to two lines inside the 8 mm rows
    // of the 105 mm column.
    if (!trimestre && !stampate.isEmpty())
        doc.tableCell(TableCellSetting::FontSize, Cells::range(1, primaCategoria, int(stampate.size()), primaCategoria), 8);
    doc.tableCell(TableCellSetting::Align, Cells::column(primaCategoria + 1), TextAlign::CenterMiddle);
    doc.tableCell(TableCellSetting::Align, Cells::column(primaCategoria + 2), TextAlign::RightMiddle);
    doc.tableCell(TableCellSetting::Align, Cells::column(primaCategoria + 3), TextAlign::RightMiddle);
    // Stays last among the alignments, since the column settings before it would otherwise decide
    // how the headings stand.
    doc.tableCell(TableCellSetting::Align, Cells::row(0), TextAlign::CenterMiddle);
    doc.endTable();

    ChiudiElencoOrizzontale(doc, QStringLiteral("StampaTassiUsura"), elenco.strTitolo, elenco.strRigaUtente);
}

} // namespace rate_tables
