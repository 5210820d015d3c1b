/*
 * Lays out the devaluation and the amortisation plan as printed reports, and writes the same
 * results into a Word document at named bookmarks. The figures arrive already computed in the
 * result and plan objects; here they are only formatted and placed. Both reports open with apri
 * and end with chiudi, and in between they change spacing, font and alignment on the shared
 * Document. Those settings stay in force until set again, so each block puts back what the next
 * one must not inherit. On the Word side a list of bookmarks and texts drives the devaluation,
 * while the plan is written cell by cell.
 */
#include "quick_tools/Prospetti.h"

#include "foundation/numeric/Formati.h"
#include "foundation/report/Document.h"
#include "foundation/report/IstanzeAnteprima.h"
#include "foundation/word/AutomazioneWord.h"
#include "quick_tools/LireEuro.h"

#include <stdexcept>

namespace quick_tools {

namespace {

using report::Cells;
using report::Length;
using report::TableCellSetting;
using report::TextAlign;

// The opening every quick-tool report shares.
void apri(report::Document &doc)
{
    doc.startDoc();
    doc.setFontName(QStringLiteral("Arial"));
    doc.setFontSize(10);
    doc.setMarginLeft("15mm");
    doc.setMarginRight("15mm");
    doc.setMarginTop("20mm");
    doc.setMarginBottom("20mm");
    doc.setHeaderDistance("12.5mm");
    doc.setFooterDistance("12.5mm");
    // Centred text is the state both reports start from. The devaluation switches to left before
    // its first table; the plan keeps it through its title and the line of choices.
    doc.setTextAlign(TextAlign::Center);
    // The text starts 5 mm below the 20 mm top margin.
    doc.setCurrentY("25mm");
}

// Ends the document and then draws the page frame, built from the preview window's entry and the
// caller's title and user line. The window name is looked up only after endDoc, so an unknown one
// throws std::invalid_argument when the body is already built but no frame has been drawn.
void chiudi(report::Document &doc, const QString &istanza, const CorniceProspetto &cornice)
{
    doc.endDoc();
    doc.setExportFile(QString());
    const std::optional<report::IstanzaAnteprima> i = report::istanzaAnteprima(istanza);
    if (!i)
        throw std::invalid_argument("unknown preview window");
    doc.drawPageFrame(report::corniceIstanza(*i, cornice.strTitolo, cornice.strRigaUtente));
}

} // namespace

void CreaProspettoDevalutazione(report::Document &doc, const RisultatoDevalutazione &r, const QString &simbolo,
                                const CorniceProspetto &cornice, const QString &istanza)
{
    apri(doc);
    // The warning comes before the title, and only when the end index is not current. Bold and the
    // 10 mm gap are switched off again straight after it, otherwise the title would take them
    // over.
    if (!r.bIndiceAggiornato()) {
        doc.setSpaceAfter("10mm");
        doc.setFontBold(true);
        doc.paragraph(r.TestoAggiornareIndici());
        doc.setFontBold(false);
        doc.setSpaceAfter("0mm");
    }
    doc.setSpaceAfter("5mm");
    doc.paragraph(QStringLiteral("DEVALUTAZIONE"));
    doc.setSpaceAfter("0mm");

    doc.setTextAlign(TextAlign::Left);
    doc.setTableBorder(report::TableBorder::None);
    // Three columns, 170 mm in the 180 mm between the margins. The date rows leave the third cell
    // empty; the sum row fills both amount columns, Euro and then Lire.
    const QString formatoDati = QStringLiteral(">100mm|>35mm|>35mm");
    doc.startTable();
    doc.addTable(formatoDati, QStringLiteral("||"),
                 QStringList{QStringLiteral("Data (precedente) alla quale \"devalutare\" il credito:"), r.TestoDataInizio(), {}});
    doc.addTable(formatoDati, QStringLiteral("||"),
                 QStringList{QStringLiteral("Data (odierna) del credito a \"valori attuali\" (rivalutato):"), r.TestoDataFine(), {}});
    doc.addTable(formatoDati, QStringLiteral("||"),
                 QStringList{QStringLiteral("Somma da devalutare:"), TestoEuro(simbolo, r.dati.dblSommaEuro),
                        TestoLire(r.dati.dblSommaLire)});
    doc.tableCell(TableCellSetting::RowHeight, Cells::all(), QStringLiteral("6mm"));
    doc.endTable();

    doc.setSpaceBefore("10mm");
    doc.paragraph(QStringLiteral("Indice da utilizzare per la rivalutazione: ") + r.TestoIndice());
    doc.setSpaceBefore("5mm");
    doc.paragraph(QStringLiteral("INDICI:"));
    // These 2 mm hold for the three lines that follow, until the spacing is set back to 0.
    doc.setSpaceBefore("2mm");
    doc.paragraph(QStringLiteral("- \"a quo\" = ") + r.TestoIndiceInizio() + u' ' + r.TestoPeriodoInizio());
    doc.paragraph(QStringLiteral("- \"ad quem\" = ") + r.TestoIndiceFine() + u' ' + r.TestoPeriodoFine());
    doc.paragraph(QStringLiteral("- Coefficiente di raccordo = ") + r.TestoCoeffCorrezione());
    doc.setSpaceBefore("0mm");

    // The rule is placed from the current position, which is counted in twips, so the 10 mm offset
    // is converted first (about 567 twips). It runs from 15 to 195 mm, the full width between the
    // margins.
    const Length y = Length::fromTwips(doc.currentY() + num::MillimetriInTwip(10));
    doc.drawLine("15mm", y, "195mm", y);

    doc.setTextAlign(TextAlign::Center);
    // The space before the heading exceeds the rule's 10 mm offset, so the heading falls below the
    // line and not across it.
    doc.setSpaceBefore("15mm");
    doc.setSpaceAfter("5mm");
    doc.paragraph(QStringLiteral("Calcolo della devalutazione del capitale"));
    doc.setSpaceBefore("0mm");
    doc.setSpaceAfter("0mm");
    doc.setTextAlign(TextAlign::Left);

    // The widths again add up to 170 mm, as in the table above. The fourth column has no heading
    // and holds the percentage, which only the devalued row fills.
    const QString formatoRisultato = QStringLiteral(">75mm|>35mm|>35mm|<25mm");
    const QString intestazione = QStringLiteral("|Euro|Lire|");
    doc.startTable();
    doc.addTable(formatoRisultato, intestazione,
                 QStringList{r.TestoCapitaleAttuale() + u':', simbolo + QStringLiteral(". ") + r.TestoValoreAttualeE(),
                        QStringLiteral("L. ") + r.TestoValoreAttuale(), {}});
    doc.addTable(formatoRisultato, intestazione,
                 QStringList{r.TestoValoreDevalutatoLabel() + u':', simbolo + QStringLiteral(". ") + r.TestoValoreDevalutatoE(),
                        QStringLiteral("L. ") + r.TestoValoreDevalutato(), r.TestoPercentuale()});
    // Row 0 is the heading row with "Euro" and "Lire"; the data rows count from 1.
    doc.tableCell(TableCellSetting::FontBold, Cells::row(0), true);
    doc.tableCell(TableCellSetting::RowHeight, Cells::all(), QStringLiteral("6mm"));
    doc.endTable();

    chiudi(doc, istanza, cornice);
}

// The one currency argument selects the path of the plan, the form of its cells and the closing
// summary, so the three must keep receiving the same value. The line of choices depends on the
// plan's inputs and the symbol alone.
void CreaProspettoAmmortamento(report::Document &doc, const PianoAmmortamento &piano, Valuta valuta,
                               const QString &simbolo, const CorniceProspetto &cornice)
{
    apri(doc);
    doc.setSpaceAfter("5mm");
    doc.setFontBold(true);
    doc.paragraph(QStringLiteral("PIANO DI AMMORTAMENTO FINANZIARIO"));
    doc.setFontBold(false);
    doc.setSpaceAfter("10mm");
    doc.paragraph(RigaScelte(piano.dati, simbolo));
    doc.setSpaceAfter("0mm");

    // The table stands centred between the margins: 165 mm of columns in 180 mm of text.
    const QString formato = QStringLiteral("^15mm|^30mm|^30mm|^30mm|^30mm|^30mm");
    doc.setTableAlign(report::TableAlign::Center);
    QStringList intestazione;
    // The headings are joined with "|", the column separator, so none may contain that character,
    // and their number must match the six columns of the format.
    for (const QString &t : IntestazioniPiano())
        intestazione << t;
    doc.setTableBorder(report::TableBorder::Grid);
    doc.startTable();
    const QList<RigaPiano> &righe = piano.Percorso(valuta).righe;
    // Row i of the plan is table row i + 1, because the heading takes row 0; columns count from 1.
    // The heading text travels with each addTable call, so a plan without rows supplies no heading
    // either.
    for (int i = 0; i < righe.size(); ++i) {
        const std::array<QString, 6> c = CelleRiga(righe.at(i), valuta);
        doc.addTable(formato, intestazione.join(u'|'), QStringList{c[0], c[1], c[2], c[3], c[4], c[5]});
        doc.tableCell(TableCellSetting::Align, Cells::cell(i + 1, 1), TextAlign::Right);
        doc.tableCell(TableCellSetting::Align, Cells::cell(i + 1, 2), TextAlign::Center);
        doc.tableCell(TableCellSetting::Align, Cells::range(i + 1, 3, i + 1, 6), TextAlign::Right);
    }
    doc.tableCell(TableCellSetting::RowHeight, Cells::all(), QStringLiteral("6mm"));
    doc.tableCell(TableCellSetting::Align, Cells::row(0), TextAlign::Center);
    doc.endTable();
    doc.setTableAlign(report::TableAlign::Left);

    // The heading stays on the page of the summary it introduces.
    doc.keepTogether([&] {
        // The gap is set inside the block so that it belongs to what is kept together.
        doc.setSpaceBefore("10mm");
        doc.setTextAlign(TextAlign::CenterTop);
        doc.paragraph(QStringLiteral("RISPOSTA"));
        doc.setSpaceBefore("2mm");
        // The document has no justified alignment: the summary's lines are short, left-aligned.
        doc.setTextAlign(TextAlign::Left);
        doc.paragraph(piano.Testo(valuta));
    });
    // The block ends with 2 mm before paragraphs still in force.
    doc.setSpaceBefore("0mm");

    chiudi(doc, QStringLiteral("StampaAmmortamento"), cornice);
}

// Pairs each bookmark name with the texts to write there, in the order they are visited. Several
// texts go into consecutive table cells: "datainiziale2" gets the date, the Euro and the Lire. The
// names must match the bookmarks of the Word document.
QList<ValoreSegnalibro> SegnalibriDevalutazione(const RisultatoDevalutazione &r, const QString &simbolo)
{
    // These prefix amounts that are already formatted; TestoEuro and TestoLire format a number
    // themselves.
    const auto euro = [&simbolo](const QString &t) { return simbolo + QStringLiteral(". ") + t; };
    const auto lire = [](const QString &t) { return QStringLiteral("L. ") + t; };
    // When the end index is current, "messaggio" has an empty list: its bookmark is visited but
    // nothing is written.
    return {
        {QStringLiteral("messaggio"), r.bIndiceAggiornato() ? QStringList{} : QStringList{r.TestoAggiornareIndici()}},
        {QStringLiteral("datainiziale"), {r.TestoDataInizio()}},
        {QStringLiteral("datafinale"), {r.TestoDataFine()}},
        {QStringLiteral("sommaeuro"), {TestoEuro(simbolo, r.dati.dblSommaEuro)}},
        {QStringLiteral("sommalire"), {TestoLire(r.dati.dblSommaLire)}},
        {QStringLiteral("indice"), {r.TestoIndice()}},
        {QStringLiteral("indiceinizio"), {r.TestoIndiceInizio() + u' ' + r.TestoPeriodoInizio()}},
        {QStringLiteral("indicefine"), {r.TestoIndiceFine() + u' ' + r.TestoPeriodoFine()}},
        {QStringLiteral("coefficiente"), {r.TestoCoeffCorrezione()}},
        {QStringLiteral("datafinale2"), {r.TestoDataFine()}},
        {QStringLiteral("devalutazione"), {euro(r.TestoValoreAttualeE()), lire(r.TestoValoreAttuale())}},
        {QStringLiteral("datainiziale2"),
         {r.TestoDataInizio(), euro(r.TestoValoreDevalutatoE()), lire(r.TestoValoreDevalutato())}},
        {QStringLiteral("percentualedevalutazione"), {r.TestoPercentuale()}},
    };
}

void CompilaWordDevalutazione(AutomazioneWord &word, const RisultatoDevalutazione &r, const QString &simbolo)
{
    for (const ValoreSegnalibro &v : SegnalibriDevalutazione(r, simbolo)) {
        word.WordVaiASegnalibro(v.strSegnalibro);
        for (int i = 0; i < v.testi.size(); ++i) {
            // The step to the next cell comes between texts, not after the last: three texts take
            // two steps.
            if (i > 0)
                word.WordCellaSuccessiva(1);
            word.WordScriviTesto(v.testi.at(i));
        }
    }
}

// Fills three bookmarks: the choices, the first cell of the plan's table, and the summary. The
// cells are written in reading order, so the table must have six columns for the rows to line up.
void CompilaWordAmmortamento(AutomazioneWord &word, const PianoAmmortamento &piano, Valuta valuta,
                             const QString &simbolo)
{
    word.WordVaiASegnalibro(QStringLiteral("scelte"));
    word.WordScriviTesto(RigaScelte(piano.dati, simbolo));
    word.WordVaiASegnalibro(QStringLiteral("inizio"));
    const QList<RigaPiano> &righe = piano.Percorso(valuta).righe;
    for (int r = 0; r < righe.size(); ++r) {
        const std::array<QString, 6> c = CelleRiga(righe.at(r), valuta);
        for (int k = 0; k < 6; ++k) {
            word.WordScriviTesto(c[static_cast<size_t>(k)]);
            // No step follows the very last cell, since in Word moving on from the end of a table
            // adds a row. Two rows make 12 cells and 11 steps; the step after a sixth cell leads
            // into the next row.
            if (k < 5 || r + 1 < righe.size())
                word.WordCellaSuccessiva(1);
        }
    }
    // Jumping to the bookmark takes the cursor out of the table before the summary is written.
    word.WordVaiASegnalibro(QStringLiteral("risposta"));
    word.WordScriviTesto(piano.Testo(valuta));
}

} // namespace quick_tools
