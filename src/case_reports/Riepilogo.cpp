// The summary report: the accounting situation at the final date, as the totals tab shows it,
// and the list of the case's money movements.

#include "case_reports/Prospetti.h"
#include "case_reports/TestiProspetti.h"

#include "foundation/report/AperturaProspetto.h"
#include "foundation/word/Error.h"

namespace case_reports {

using ledger::RisultatoMovimento;
using report::Cells;
using report::TableCellSetting;
using report::TextAlign;

namespace {

// Joins the symbol, a full stop and the total at index i of txtImportoE; L does the same from
// txtImporto, so one index names the same total in both currencies. The reports below use indexes
// 0 to 6.
QString E(const DatiStampaPratica &d, int i) { return d.strSimboloEuro + QStringLiteral(". ") + testoTotale(d.txtImportoE, i); }
QString L(const DatiStampaPratica &d, int i) { return QStringLiteral("L. ") + testoTotale(d.txtImporto, i); }

// The movements listed: every result with an amount, in ledger order.
QList<const RisultatoMovimento *> movimentiElencati(const DatiStampaPratica &d)
{
    // The list holds pointers into the record's own results, not copies, so it must not outlive d.
    // It may come back empty when results exist but none of them carries an amount.
    QList<const RisultatoMovimento *> out;
    for (int i = 0; i < d.numeroRisultati(); ++i) {
        if (d.risultato(i).dblImporto != 0)
            out << &d.risultato(i);
    }
    return out;
}

// The sign of the amount decides: above zero is capital lent, below zero a payment. Zero gives an
// empty string, a case that movimentiElencati already keeps out of both routes.
QString tipoMovimento(const RisultatoMovimento &r)
{
    if (r.dblImporto > 0)
        return QStringLiteral("(capitale)");
    if (r.dblImporto < 0)
        return QStringLiteral("(pagamento)");
    return QString();
}

// Tells whether a payment went to capital or to interest. Capital movements get an empty string,
// which the Word route tests before it adds a line break.
QString imputazione(const RisultatoMovimento &r)
{
    if (r.dblImporto >= 0)
        return QString();
    return QString::fromUtf8(r.bImputazioneACapitale ? kImputazioneCapitale : kImputazioneInteressi);
}

// Called last on both ways out of CreaRiepilogo, once the content is in the document. It leaves
// Arial as the current font, whatever the body had set.
void frame(report::Document &doc, const report::AperturaProspetto &apertura, const DatiStampaPratica &dati)
{
    doc.drawPageFrame(report::cornice(apertura, dati.strTitolo, dati.strRigaUtente));
    doc.setFontName(QStringLiteral("Arial"));
}

// Leaves the document centred, bold and in Times New Roman 12. These settings stay on, so call
// testoNormale before writing body text.
void titolo(report::Document &doc, const QString &testo)
{
    doc.setTextAlign(TextAlign::Center);
    doc.setFontName(QStringLiteral("Times New Roman"));
    doc.setFontSize(12);
    doc.setFontBold(true);
    doc.paragraph(testo);
}

void testoNormale(report::Document &doc)
{
    doc.setFontName(QStringLiteral("Arial"));
    doc.setFontSize(10);
    doc.setFontBold(false);
    doc.setTextAlign(TextAlign::Left);
}

} // namespace

// Writes the heading, the totals table, the breakdown and the list of movements, in that order.
// Font, spacing and border are settings of the document that last until changed, so moving a block
// means moving the settings made before it.
void CreaRiepilogo(report::Document &doc, const DatiStampaPratica &dati)
{
    const report::AperturaProspetto apertura = report::aperturaProspetto(report::Prospetto::Riepilogo);
    report::apriProspetto(doc, apertura);
    // Comes before the check for results, so that a case without any still shows its heading above
    // the notice.
    report::intestazioneCaso(doc, dati.strTestoRiepilogo, dati.indiciNonAggiornati(), dati.esito.avvisiTabelle);
    if (!dati.haRisultati()) {
        doc.paragraph(QString::fromUtf8(kNessunRisultato));
        frame(doc, apertura, dati);
        return;
    }
    const QString dataInizio = TestoData(dati.pratica.DataInizio);
    const QString dataFine = TestoData(dati.pratica.DataFine);

    titolo(doc, QStringLiteral("SITUAZIONE CONTABILE AL ") + dataFine);
    testoNormale(doc);

    const QString formato = QStringLiteral("<+80mm|>+45mm|>+45mm");
    // The two bars stand for three empty column headings, matching the three columns of formato
    // (80, 45 and 45 mm).
    const QString intestazione = QStringLiteral("||");
    doc.setTableBorder(report::TableBorder::None);
    doc.startTable();
    // A negative index prints the label with both amount cells empty; otherwise i picks the same
    // total in Euro and in Lire.
    const auto riga = [&](const QString &voce, int i) {
        doc.addTable(formato, intestazione, QStringList{voce, i < 0 ? QString() : E(dati, i), i < 0 ? QString() : L(dati, i)});
    };
    riga(QStringLiteral("*** CREDITO COMPLESSIVO ORIGINALE"), 0);
    riga(QStringLiteral("*** NUOVE SOMME AGGIUNTE"), 1);
    riga(QStringLiteral("Interessi totali maturati"), 2);
    const bool danno = dati.pratica.MaggiorDanno;
    // The label takes a row of its own without amounts; total 3, which belongs to it, is printed
    // on the next row beside the period.
    riga(danno ? QStringLiteral("Maggior danno totale maturato") : QStringLiteral("Rivalutazione totale maturata"), -1);
    riga(QStringLiteral("(dal ") + dataInizio + QStringLiteral(" al ") + dataFine + QStringLiteral(")"), 3);
    riga(danno ? QStringLiteral("*** INTERESSI E MAGGIOR DANNO TOTALI") : QStringLiteral("*** INTERESSI E RIVALUTAZIONE TOTALI"), 4);
    riga(QStringLiteral("*** IMPORTI DA DEDURRE"), 5);
    // The empty row sets the balance apart. The Word route has a matching one to jump over in its
    // template.
    riga(QString(), -1);
    riga(QStringLiteral("A SALDO TOTALE RESIDUANO"), 6);
    doc.tableCell(TableCellSetting::RowHeight, Cells::all(), QStringLiteral("7mm"));
    doc.endTable();

    // The introductory words are left out when the usury rate is being calculated, while lblDiCui
    // is printed in both cases.
    if (!dati.bCalcoloTassoUsura)
        doc.paragraph(QStringLiteral("di cui:"));
    doc.paragraph(dati.lblDiCui);

    // The spacing is meant for the title alone and is set back to zero right after it; otherwise
    // it would carry over to what follows.
    doc.setSpaceBefore("10mm");
    doc.setSpaceAfter("5mm");
    titolo(doc, QStringLiteral("SINTESI DEI MOVIMENTI CONTABILI"));
    doc.setSpaceBefore("0mm");
    doc.setSpaceAfter("0mm");
    testoNormale(doc);

    doc.setTableBorder(report::TableBorder::Grid);
    doc.startTable();
    for (const RisultatoMovimento *r : movimentiElencati(dati)) {
        QString descrizione = r->strCausale;
        // Payments get a second line saying what they were set against; for other movements
        // imputazione would be empty and the break would leave a blank line.
        if (r->dblImporto < 0)
            descrizione += kACapoAnteprima + imputazione(*r);
        doc.addTable(QStringLiteral(">+20mm|>+20mm|>+40mm|<+30mm|<+70mm"),
                     QStringLiteral("Tasso|Data|Importo||Causale movimento"),
                     QStringList{TestoTasso(r->dblTasso), TestoDataBreve(r->datAl),
                                 CoppiaMovimento(*r, dati.strSimboloEuro).join(kACapoAnteprima), tipoMovimento(*r),
                                 descrizione});
    }
    // Row 0 is the heading row, so its centring leaves the alignment of the movements as formato
    // gives it.
    doc.tableCell(TableCellSetting::Align, Cells::row(0), TextAlign::Center);
    doc.tableCell(TableCellSetting::RowHeight, Cells::all(), QStringLiteral("10mm"));
    doc.endTable();

    frame(doc, apertura, dati);
}

// Fills the template through its bookmarks and by moves from cell to cell. The numbers of cells
// moved are tied to the template's table layout: a column or row added there shifts every later
// value until the next bookmark.
void StampaRiepilogoConWord(AutomazioneWord &word, const DatiStampaPratica &dati)
{
    if (!dati.haRisultati())
        throw word::Error(word::ErrorCode::Other, QString::fromUtf8(kNessunRisultato));
    const QString dataInizio = TestoData(dati.pratica.DataInizio);
    const QString dataFine = TestoData(dati.pratica.DataFine);

    ScriviIntestazioneWord(word, QStringLiteral("dati"), dati);
    // A greater damage is named as the screen names it; a label the template lacks is left alone.
    if (dati.pratica.MaggiorDanno) {
        // The write replaces what the search has just found, so nothing that moves the selection
        // may come between the two calls.
        if (word.WordTrovaTesto(QStringLiteral("Rivalutazione totale maturata")))
            word.WordScriviTesto(QStringLiteral("Maggior danno totale maturato"));
        if (word.WordTrovaTesto(QStringLiteral("INTERESSI E RIVALUTAZIONE TOTALI")))
            word.WordScriviTesto(QStringLiteral("INTERESSI E MAGGIOR DANNO TOTALI"));
    }
    word.WordVaiASegnalibro(QStringLiteral("datafinale"));
    word.WordScriviTesto(dataFine);

    // The totals table, label, Euro and Lire by rows; the moves skip the label cells.
    const auto coppia = [&](int i, int poi) {
        // Starts in a Euro cell, writes it, steps to the Lire cell and then moves on by poi cells.
        // With 2 it passes the next row's label and lands on its Euro cell; with 0 it stays where
        // it is.
        word.WordScriviTesto(E(dati, i));
        word.WordCellaSuccessiva(1);
        word.WordScriviTesto(L(dati, i));
        if (poi > 0)
            word.WordCellaSuccessiva(poi);
    };
    word.WordVaiASegnalibro(QStringLiteral("inizio"));
    coppia(0, 2);
    coppia(1, 2);
    // No move afterwards, because the next text goes inside a label, at the bookmarks for the two
    // dates of the period.
    coppia(2, 0);
    word.WordVaiASegnalibro(QStringLiteral("datainiziale"));
    word.WordScriviTesto(dataInizio);
    word.WordVaiASegnalibro(QStringLiteral("datafinale2"));
    word.WordScriviTesto(dataFine);
    // From the label cell holding the period to the Euro cell of the same row, where total 3 goes.
    word.WordCellaSuccessiva(1);
    coppia(3, 2);
    coppia(4, 2);
    // Counted from the Lire cell of total 5: three cells of the empty row, the label of the
    // balance, then its Euro cell, which makes five.
    coppia(5, 5); // past the empty row to the Euro cell of the balance
    coppia(6, 0);

    word.WordVaiASegnalibro(QStringLiteral("capitale"));
    word.WordScriviTesto(dati.lblDiCui);

    word.WordVaiASegnalibro(QStringLiteral("inizio2"));
    const QList<const RisultatoMovimento *> movimenti = movimentiElencati(dati);
    // Five cells a row, written left to right from the bookmark. With no movements the loop writes
    // nothing.
    for (qsizetype k = 0; k < movimenti.size(); ++k) {
        const RisultatoMovimento &r = *movimenti.at(k);
        word.WordScriviTesto(TestoTasso(r.dblTasso));
        word.WordCellaSuccessiva(1);
        word.WordScriviTesto(TestoDataBreve(r.datAl));
        word.WordCellaSuccessiva(1);
        word.WordScriviTesto(CoppiaMovimento(r, dati.strSimboloEuro).join(kACapoWord));
        word.WordCellaSuccessiva(1);
        word.WordScriviTesto(tipoMovimento(r));
        word.WordCellaSuccessiva(1);
        const QString nota = imputazione(r);
        // The line break goes in only between two texts that are both present, so a payment
        // without a description starts with its note on the first line.
        if (r.strCausale.isEmpty())
            word.WordScriviTesto(nota);
        else
            word.WordScriviTesto(nota.isEmpty() ? r.strCausale : r.strCausale + kACapoWord + nota);
        // There is no move after the last movement, since it would add an empty row at the end of
        // the table.
        if (k + 1 < movimenti.size())
            word.WordCellaSuccessiva(1); // opens the next row
    }
}

} // namespace case_reports
