/*
 * Turns the finished texts of a quick revaluation into a printed report, calculating no amounts of
 * its own. The small functions supply single lines that depend on a choice: interest type, index
 * series, outdated indices. CreaProspettoRivalutazione puts them in page order, from the warning
 * down to the rate periods, and draws the page frame last. Spacing, bold, alignment and borders
 * are states of the document that last until changed, so each block sets what it needs and most
 * put it back afterwards.
 */
#include "quick_revaluation/ProspettoRivalutazione.h"

#include "foundation/numeric/Formati.h"
#include "foundation/numeric/Valori.h"
#include "foundation/report/AperturaProspetto.h"

namespace quick_revaluation {
namespace {

using report::Cells;
using report::Length;
using report::TableCellSetting;

} // namespace

// The report opening takes this same name as its instance, so the two modes stay apart there too.
QString NomeAnteprimaRivalutazione(bool bModale)
{
    return bModale ? QStringLiteral("StampaRivalutazioneModale") : QStringLiteral("StampaRivalutazione");
}

// A conventional rate that was never given prints as zero. Every type other than Legale and
// Convenzionale is left to NomeMoraCommerciale.
QString DescrizioneInteresseProspetto(const DatiRivalutazioneRapida &dati)
{
    switch (dati.interesse) {
    case TipoInteresse::Legale:
        return QStringLiteral("Legale");
    case TipoInteresse::Convenzionale:
        return QStringLiteral("Convenzionale del ") +
               num::formatNumber(dati.dblTassoConvenzionale.value_or(0), QStringLiteral("##0.00")) +
               QStringLiteral("% annuo");
    default:
        return NomeMoraCommerciale(dati.interesse, true);
    }
}

// kNessunaRivalutazione is not a series, so it is caught before NomeIndice is asked for a name.
QString RigaIndiceProspetto(int intIndice)
{
    if (intIndice == kNessunaRivalutazione)
        return QStringLiteral("Non applicata rivalutazione monetaria");
    return QStringLiteral("Indice da utilizzare per la rivalutazione: ") + NomeIndice(intIndice);
}

// The period is cut by position: from "(GIU 2009)", mid(1, 8) skips the bracket and takes the
// eight characters "GIU 2009". It relies on a three-letter month, a space and a four-digit year.
QString AvvisoIndiciProspetto(const TestiRisultato &t)
{
    if (!t.bIndiciNonAggiornati)
        return {};
    // The month and the year of "(GIU 2009)".
    return QStringLiteral("Aggiornare gli indici ISTAT! Ultimo indice disponibile: ") + t.lblPeriodoFine.mid(1, 8) +
           QStringLiteral(" = ") + t.txtIndiceFine;
}

void CreaProspettoRivalutazione(report::Document &doc, const DatiRivalutazioneRapida &dati, const TestiRisultato &t,
                                const OpzioniProspettoRivalutazione &o)
{
    // apertura holds only a pointer into these bytes and is used again for the page frame at the
    // end, so the array must live as long as the function.
    const QByteArray istanza = NomeAnteprimaRivalutazione(o.bModale).toLatin1();
    report::AperturaProspetto apertura;
    apertura.y = "25mm";
    apertura.allineamento = report::TextAlign::Center;
    apertura.istanza = istanza.constData();
    report::apriProspetto(doc, apertura);

    const QString avviso = AvvisoIndiciProspetto(t);
    if (!avviso.isEmpty()) {
        doc.setSpaceAfter("10mm");
        doc.setFontBold(true);
        doc.paragraph(avviso);
        doc.setFontBold(false);
        doc.setSpaceAfter("0mm");
    }
    doc.setSpaceAfter("5mm");
    doc.paragraph(QStringLiteral("RIVALUTAZIONE ED INTERESSI - CALCOLO RAPIDO"));
    doc.setSpaceAfter("0mm");
    doc.setTextAlign(report::TextAlign::Left);

    // The data of the calculation; the description of the interest runs under both amount columns.
    doc.setTableBorder(report::TableBorder::None);
    doc.startTable();
    const QString formatoDati = QStringLiteral(">100mm|>35mm|>35mm");
    const QString vuota = QStringLiteral("|");
    doc.addTable(formatoDati, vuota,
                 QStringLiteral("Data da cui far decorrere il calcolo (dies a quo):|") + t.lblDataInizio + u'|');
    doc.addTable(formatoDati, vuota, QStringLiteral("Data finale (dies ad quem):|") + t.lblDataFine + u'|');
    doc.addTable(formatoDati, vuota,
                 QStringLiteral("Somma da rivalutare:|") + o.strSimboloEuro + QStringLiteral(". ") +
                     num::formatNumber(dati.dblSommaEuro, QStringLiteral("#,##0.00")) + QStringLiteral("|L. ") +
                     num::formatNumber(dati.dblSommaLire, QStringLiteral("#,##0")));
    doc.addTable(formatoDati, vuota, QStringLiteral("Interesse applicato:|") + DescrizioneInteresseProspetto(dati) + u'|');
    doc.tableCell(TableCellSetting::RowHeight, Cells::all(), QStringLiteral("6mm"));
    // Cell (4, 2) is the amount column of the fourth row added, the interest; the span takes in
    // the third column. A row inserted above it would shift the number and merge the wrong cells.
    doc.tableCell(TableCellSetting::ColSpan, Cells::cell(4, 2), 2);
    doc.tableCell(TableCellSetting::Align, Cells::cell(4, 2), report::TextAlign::LeftTop);
    doc.endTable();

    doc.setSpaceBefore("10mm");
    doc.paragraph(RigaIndiceProspetto(dati.intIndice));
    doc.setSpaceBefore("5mm");
    doc.paragraph(QStringLiteral("INDICI:"));
    doc.setSpaceBefore("2mm");
    doc.paragraph(QStringLiteral("- \"a quo\" = ") + t.txtIndiceInizio + u' ' + t.lblPeriodoInizio);
    doc.paragraph(QStringLiteral("- \"ad quem\" = ") + t.txtIndiceFine + u' ' + t.lblPeriodoFine);
    doc.paragraph(QStringLiteral("- Coefficiente di raccordo = ") + t.txtCoeffCorrezione);
    doc.setSpaceBefore("0mm");

    // The rule is placed by coordinates, 10 mm (about 567 twips) below the text. The empty
    // paragraph that follows, with its own 10 mm before, carries the text past it.
    const double y = doc.currentY() + num::MillimetriInTwip(10);
    doc.drawLine("15mm", Length::fromTwips(y), "195mm", Length::fromTwips(y));

    doc.setSpaceBefore("10mm");
    doc.paragraph(QString());
    doc.setSpaceBefore("0mm");

    // The results. The header row and the first result go in one addition, so that no empty
    // row stands between them.
    const QString formatoImporti =
        o.bModale ? QStringLiteral(">90mm|>35mm|>35mm|<25mm") : QStringLiteral(">95mm|>30mm|>35mm|<25mm");
    // The trailing space belongs to the word: without it the labels would run together, and for
    // other interest types nothing is left over, as in "Interessi su capitale".
    const QString conv = dati.interesse == TipoInteresse::Convenzionale ? QStringLiteral("convenzionali ") : QString();
    const QString &s = o.strSimboloEuro;
    // Each entry has four cells: label, Euro, Lire, percentage. Where there is no percentage the
    // entry still ends with a bar, which keeps the fourth cell present and empty.
    const QStringList importi = {
        QStringLiteral("Rivalutazione =|") + ImportoEuroStampa(s, t.txtRivalutazioneE) + u'|' + ImportoLireStampa(t.txtRivalutazione) + u'|' +
            t.lblPercRivalutazione,
        QStringLiteral("Somma rivalutata (capitale + rivalutazione) =|") + ImportoEuroStampa(s, t.txtSommaRivalutataE) + u'|' +
            ImportoLireStampa(t.txtSommaRivalutata) + u'|',
        QStringLiteral("Somma rivalutata al 75% (equo canone non abitativo) =|") +
            ImportoEuroStampa(s, t.txtRivalutazioneEquoCanoneE) + u'|' + ImportoLireStampa(t.txtRivalutazioneEquoCanone) + u'|' + t.lblPercEC,
        QStringLiteral("Interessi ") + conv + QStringLiteral("su capitale =|") + ImportoEuroStampa(s, t.txtIntLegSuCapitaleE) + u'|' +
            ImportoLireStampa(t.txtIntLegSuCapitale) + u'|',
        QStringLiteral("Capitale + interessi ") + conv + QStringLiteral("maturati =|") +
            ImportoEuroStampa(s, t.txtSommaCapitaleInteressiE) + u'|' + ImportoLireStampa(t.txtSommaCapitaleInteressi) + u'|' + t.lblPercInt,
    };
    // Both column layouts add up to 185 mm (90+35+35+25 and 95+30+35+25), so the modal form
    // changes the split and not the width of the table.
    doc.startTable();
    for (int i = 0; i < importi.size(); ++i)
        doc.addTable(formatoImporti, i == 0 ? QStringLiteral("|Euro|Lire|") : QStringLiteral("|||"), importi.at(i));
    doc.tableCell(TableCellSetting::RowHeight, Cells::all(), QStringLiteral("6mm"));
    doc.tableCell(TableCellSetting::FontBold, Cells::row(0), true);
    doc.endTable();

    doc.setSpaceBefore("10mm");
    doc.setSpaceAfter("5mm");
    doc.paragraph(QStringLiteral("Tassi e giorni:"));
    doc.setSpaceBefore("0mm");
    doc.setSpaceAfter("0mm");

    // With no rate periods the heading above still prints and just the table is left out. value()
    // gives an empty text for a column missing from a row, so a short row prints blanks instead of
    // reading out of range.
    if (!t.grdTassi.isEmpty()) {
        doc.setTableBorder(report::TableBorder::Grid);
        doc.startTable();
        for (const QStringList &r : t.grdTassi)
            doc.addTable(QStringLiteral("^2.5cm|^2.5cm|>2cm|>2.5cm"), QStringLiteral("DAL|AL|TASSO|GIORNI"),
                         r.value(0) + u'|' + r.value(1) + u'|' + r.value(2) + QStringLiteral("%|") + r.value(3));
        doc.tableCell(TableCellSetting::RowHeight, Cells::all(), QStringLiteral("6mm"));
        doc.endTable();
        doc.setTableBorder(report::TableBorder::None);
    }

    doc.endDoc();
    doc.setExportFile(QString());
    // The frame comes after endDoc, once the body is complete, so that pages added by a long list
    // of rates get it as well.
    doc.drawPageFrame(report::cornice(apertura, o.strTitolo, o.strRigaUtente));
}

} // namespace quick_revaluation
