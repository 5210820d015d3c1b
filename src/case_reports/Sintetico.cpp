// The concise report: one row per result (period, capital, revaluation or greater damage, days,
// rate, interest, movement, description, balance), a band of totals and the final balance in
// figures and in words; with the usury check, a column of the period's threshold rate and the
// verdict under the rate.

#include "case_reports/Prospetti.h"
#include "case_reports/TestiProspetti.h"

#include "foundation/numeric/TestiPratica.h"
#include "foundation/report/AperturaProspetto.h"
#include "foundation/word/Error.h"

namespace case_reports {

using ledger::RisultatoMovimento;
using report::Cells;
using report::TableCellSetting;
using report::TextAlign;

namespace {

// The first two layouts have the same columns and differ in one heading; SoloInteressi drops that
// column and gives width to the description.
enum class Impaginazione { Rivalutazione, MaggiorDanno, SoloInteressi };

// Revaluation is tested first, so a case with both flags set is laid out and headed as a
// revaluation.
Impaginazione impaginazione(const CampiPratica &p)
{
    if (p.RivalutazioneSuCapitale)
        return Impaginazione::Rivalutazione;
    if (p.MaggiorDanno)
        return Impaginazione::MaggiorDanno;
    return Impaginazione::SoloInteressi;
}

// The cells of one results row, each as its lines; the two routes join them their own way.
struct CelleRiga
{
    // One list for each possible column, one string for each line in the cell. celle fills them
    // all, and the caller leaves out the lists whose column its layout lacks.
    QStringList numero, periodo, capitale, rivalutazione, giorni, tasso, soglia, interessi, movimento, saldo;
};

// Shared by the preview and the Word route, so that both show the same figures. The caller passes
// dal because it depends on the rows before; the two flags change the capital and the verdict
// under the rate.
CelleRiga celle(const DatiStampaPratica &d, int i, const QDate &dal, bool bConRivalutazione, bool bConUsura)
{
    const RisultatoMovimento &r = d.risultato(i);
    const QString &simbolo = d.strSimboloEuro;
    CelleRiga c;
    c.numero = {QString::number(i + 1)};
    c.periodo = {QStringLiteral("dal"), TestoData(dal), QStringLiteral("al"), TestoData(r.datAl)};
    // With the revaluation column, the capital shown includes the revaluation still unpaid: 1000
    // of capital and 50 of residual revaluation read 1050. Without the column the pure capital of
    // 1000 is shown.
    c.capitale = CoppiaEuroLire(r.dblCapitale + (bConRivalutazione ? r.dblRivalutazioneResidua : 0), simbolo);
    // The currency caption goes under the capital of the first row and is not repeated below. The
    // function is given the Euro flag negated.
    if (i == 0)
        c.capitale << num::DidascaliaValutaPratica(!d.bValutaEuro);
    c.rivalutazione = CoppiaEuroLire(r.dblRivalutazionePeriodo, simbolo);
    c.giorni = {TestoGiorni(r.intGiorni)};
    c.tasso = {TestoTasso(r.dblTasso) + QStringLiteral("%")};
    // The verdict becomes a second line under the rate. It needs the usury layout and a message in
    // the result, so an empty message adds no blank line.
    if (bConUsura && !r.strMessaggioUsura.isEmpty())
        c.tasso << r.strMessaggioUsura;
    // A period the averages table holds no threshold for has none, not one of 0 %.
    c.soglia = {r.dblTassoSoglia > 0 ? TestoTasso(r.dblTassoSoglia) + QStringLiteral("%") : QStringLiteral("non disponibile")};
    c.interessi = CoppiaEuroLire(InteressiMostrati(r, d.pratica), simbolo);
    c.movimento = CoppiaMovimento(r, simbolo);
    // A period that closes without a movement has no original currency to name, so its cell keeps
    // just what CoppiaMovimento returns.
    if (r.dblImporto != 0)
        c.movimento << num::DidascaliaValutaMovimento(r.strValutaOriginaria, r.dblImporto);
    c.saldo = CoppiaEuroLire(r.dblResiduo, simbolo);
    return c;
}

// Joins lines with the break of the preview. The Word route joins the same lists with kACapoWord,
// so the two must not be swapped.
QString linee(const QStringList &righe) { return righe.join(kACapoAnteprima); }

// A total of the band: its figures, an empty line and its label in brackets.
QString totale(const QStringList &righe, const char *etichetta)
{
    // Two lines of figures become four lines: the two figures, an empty one and the label.
    return linee(righe + QStringList{QString(), QString::fromUtf8(etichetta)});
}

// Prints the closing statement as three paragraphs and so relies on ChiusuraSaldo returning at
// least three lines. The first stands 10 mm below the band, the other two 1 mm apart.
void chiusura(report::Document &doc, const DatiStampaPratica &dati, double residuoFinale)
{
    const QStringList righe = ChiusuraSaldo(residuoFinale, dati.pratica.DataFine, dati.strSimboloEuro);
    // The tables were set in size 6; the statement goes back to 10.
    doc.setFontSize(10);
    doc.setSpaceBefore("10mm");
    doc.paragraph(righe.at(0));
    doc.setSpaceBefore("1mm");
    doc.paragraph(righe.at(1));
    doc.paragraph(righe.at(2));
    doc.setSpaceBefore("0mm");
}

// Builds both concise previews; bConUsura picks the page opening, the columns and the form of the
// totals band. The layout is chosen once, and the format, the headings and the cells of each row
// must then follow it together, or values end up under the wrong heading.
void creaSintetico(report::Document &doc, const DatiStampaPratica &dati, bool bConUsura)
{
    const report::AperturaProspetto apertura = report::aperturaProspetto(
        bConUsura ? report::Prospetto::SinteticoConUsura : report::Prospetto::Sintetico);
    report::apriProspetto(doc, apertura);
    report::intestazioneCaso(doc, dati.strTestoRiepilogo, dati.indiciNonAggiornati(), dati.esito.avvisiTabelle);
    // Called at both exits, after the content is written.
    const auto frame = [&] { doc.drawPageFrame(report::cornice(apertura, dati.strTitolo, dati.strRigaUtente)); };
    const int n = dati.numeroRisultati();
    if (n == 0) {
        doc.paragraph(QString::fromUtf8(kNessunRisultato));
        frame();
        return;
    }

    const Impaginazione imp = impaginazione(dati.pratica);
    // Here the column is worked out from the case itself, while the Word route receives the choice
    // as a parameter. ScegliStampa derives it from the same two flags.
    const bool conRivalutazione = imp != Impaginazione::SoloInteressi;
    QString formato, intestazione;
    if (!bConUsura) {
        // Both formats add up to 186 mm: without the 20 mm revaluation column the description
        // grows from 35 to 55 mm.
        formato = conRivalutazione
                      ? QStringLiteral(">+7.5mm|^+14.5mm|>+22.5mm|>+20mm|>+7.5mm|>+14mm|>+20mm|>+22.5mm|<+35mm|>+22.5mm")
                      : QStringLiteral(">+7.5mm|^+14.5mm|>+22.5mm|>+7.5mm|>+14mm|>+20mm|>+22.5mm|<+55mm|>+22.5mm");
        intestazione = imp == Impaginazione::Rivalutazione
                           ? QStringLiteral("N.|Dal - Al|Capitale|Rivalutazione|gg.|Tasso|Interessi|Movimento|Causale|Saldo")
                       : imp == Impaginazione::MaggiorDanno
                           ? QStringLiteral("N.|Dal - Al|Capitale|Maggior danno|gg.|Tasso|Interessi|Movimento|Causale|Saldo")
                           : QStringLiteral("N.|Dal - Al|Capitale puro|gg.|Tasso|Interessi|Movimento|Causale|Saldo");
    } else {
        formato = conRivalutazione
                      ? QStringLiteral(">+7.5mm|^+14.5mm|^+22.5mm|>+20mm|>+7.5mm|>+14mm|>+15mm|>+20mm|>+22.5mm|>+30mm|>+22.5mm")
                      : QStringLiteral(">+7.5mm|^+14.5mm|^+22.5mm|>+7.5mm|>+14mm|>+15mm|>+20mm|>+22.5mm|>+45mm|>+22.5mm");
        intestazione = imp == Impaginazione::Rivalutazione ? QStringLiteral("N.|Dal - Al|Capitale|Rivalutazione|gg.|Tasso|Tasso-soglia")
                       : imp == Impaginazione::MaggiorDanno ? QStringLiteral("N.|Dal - Al|Capitale|Maggior danno|gg.|Tasso|Tasso-soglia")
                                                            : QStringLiteral("N.|Dal - Al|Capitale|gg.|Tasso|Tasso-soglia");
        // The text joins the last heading of the strings above, which end without a bar. The
        // threshold column thus gets a heading of two lines and the remaining columns follow.
        intestazione += kACapoAnteprima + QStringLiteral("(L.108/96)|Interessi|Movimento|Causale|Saldo");
    }

    doc.setFontSize(6);
    // The rows are ruled, cell by cell, so that a row of many lines reads as one.
    doc.setTableBorder(report::TableBorder::Grid);
    doc.startTable();
    // A result holds the end of its period but its start comes from here: the first date is
    // DataInizio, and each row's end date is handed in as the loop goes. One object serves all
    // rows, so call perRiga once a row and in order.
    DataDal dataDal(dati.pratica.DataInizio);
    // Keeps the balance cell of the latest row. After the loop it is the final balance, reused in
    // the band exactly as the last row shows it.
    QString ultimoSaldo;
    for (int i = 0; i < n; ++i) {
        const RisultatoMovimento &r = dati.risultato(i);
        const CelleRiga c = celle(dati, i, dataDal.perRiga(r.datAl), conRivalutazione, bConUsura);
        const DescrizioneMovimento descr = Descrizione(r, dati.pratica.bTas_Prim);
        QStringList causale;
        if (!bConUsura) {
            // The kind and the description take a line each even when empty; the three notes are
            // added when they have text.
            causale << descr.tipo << descr.causale;
            for (const QString &s : {descr.nota, descr.primeRate, descr.capitale})
                if (!s.isEmpty())
                    causale << s;
        } else {
            // In the usury layout a payment starts one line lower. This layout also omits the
            // prime rate and capital notes.
            if (r.dblImporto < 0)
                causale << QString();
            causale << descr.tipo << descr.causale;
            if (!descr.nota.isEmpty())
                causale << descr.nota;
        }
        // The cells must be added in the order of formato. The plain layout has 9 columns, or 10
        // with revaluation; the usury layout has 10 or 11.
        QStringList riga{linee(c.numero), linee(c.periodo), linee(c.capitale)};
        if (conRivalutazione) {
            QStringList rivalutazione = c.rivalutazione;
            // The usury layout puts the percentage of the period above the revaluation amounts, in
            // the form (+1,5%) or as TestoTasso writes it.
            if (bConUsura)
                rivalutazione.prepend(QStringLiteral("(+") + TestoTasso(r.dblPercRivalutazione) + QStringLiteral("%)"));
            riga << linee(rivalutazione);
        }
        riga << linee(c.giorni) << linee(c.tasso);
        if (bConUsura)
            riga << linee(c.soglia);
        riga << linee(c.interessi) << linee(c.movimento) << linee(causale) << linee(c.saldo);
        ultimoSaldo = linee(c.saldo);
        doc.addTable(formato, intestazione, riga);
    }
    doc.tableCell(TableCellSetting::Align, Cells::row(0), TextAlign::Center);
    doc.tableCell(TableCellSetting::FontSize, Cells::row(0), 8);
    doc.tableCell(TableCellSetting::RowHeight, Cells::all(),
                  conRivalutazione ? QStringLiteral("25mm") : QStringLiteral("20mm"));
    doc.endTable();

    const QString &simbolo = dati.strSimboloEuro;
    // The totals come from the column sums of the record and are not added up from the printed
    // cells.
    const ledger::SommaColonna interessi = dati.colonnaInteressi();
    const ledger::SommaColonna rivalutazione = dati.colonnaRivalutazione();
    const QStringList pagamenti = CoppiaColonna(dati.colonnaPagamenti(), simbolo);
    const QStringList nuoveSomme = CoppiaColonna(dati.colonnaNuoveSomme(), simbolo);
    // The index is valid because the case n == 0 has already returned.
    const double residuoFinale = dati.risultato(n - 1).dblResiduo;
    // The band and the closing statement go together on one page.
    doc.keepTogether([&] {
        doc.setSpaceBefore("5mm");
        doc.paragraph(QString());
        doc.setSpaceBefore("0mm");

        doc.setTableBorder(report::TableBorder::None);
        doc.startTable();
        if (!bConUsura) {
            if (conRivalutazione) {
                // The first three widths make 86 mm, the same as the results columns up to the
                // rate (7.5 + 14.5 + 22.5 + 20 + 7.5 + 14). Interest, movement, description and
                // balance therefore stand under their own columns; change both formats together.
                const QString f = QStringLiteral(">+43.5mm|>+20mm|>+22.5mm|>+20mm|>+22.5mm|<+35mm|>+22.5mm");
                const QString h = QStringLiteral("||||||");
                doc.addTable(f, h, QStringList{QStringLiteral("TOTALI"), totale(CoppiaColonna(rivalutazione, simbolo), "(rivalutazione complessiva)"),
                                               QString(), totale(CoppiaColonna(interessi, simbolo), "(interessi complessivi)"),
                                               totale(pagamenti, "(pagamenti complessivi)"), QString(),
                                               totale({ultimoSaldo}, "(saldo finale)")});
                doc.addTable(f, h, QStringList(7));
                // New capital goes in the fifth cell, the movement column, under the total of the
                // payments.
                doc.addTable(f, h, QStringList{QString(), QString(), QString(), QString(),
                                               totale(nuoveSomme, "(nuovi capitali complessivi)"),
                                               QString(), QString()});
            } else {
                // Without revaluation the label spans 66 mm, the sum of the five columns before
                // the interest.
                const QString f = QStringLiteral(">+66mm|>+20mm|>+22.5mm|<+55mm|>+22.5mm");
                const QString h = QStringLiteral("||||");
                doc.addTable(f, h, QStringList{QStringLiteral("TOTALI"), totale(CoppiaColonna(interessi, simbolo), "(interessi complessivi)"),
                                               totale(pagamenti, "(pagamenti complessivi)"), QString(),
                                               totale({ultimoSaldo}, "(saldo finale)")});
                doc.addTable(f, h, QStringList(5));
                doc.addTable(f, h, QStringList{QString(), QString(),
                                               totale(nuoveSomme, "(nuovi capitali complessivi)"),
                                               QString(), QString()});
            }
            // Row 0 is the empty heading row and row 1 holds the totals, so row 2 is the blank
            // separator, which is kept low.
            doc.tableCell(TableCellSetting::RowHeight, Cells::row(2), QStringLiteral("3mm"));
        } else {
            if (conRivalutazione) {
                // As in the plain band, the widths before the interest match the results table:
                // 43.5 + 20 + 37.5 is 101 mm, threshold column included. The labels stand in the
                // description column beside the figures, so the rows can be low and need no
                // separator.
                const QString f = QStringLiteral(">+43.5mm|>+20mm|>+37.5mm|>+20mm|>+22.5mm|<+30mm|>+22.5mm");
                const QString h = QStringLiteral("||||||");
                doc.addTable(f, h, QStringList{QStringLiteral("TOTALI"), linee(CoppiaColonna(rivalutazione, simbolo)), QString(),
                                               linee(CoppiaColonna(interessi, simbolo)), linee(pagamenti),
                                               QStringLiteral("(pagamenti)"), ultimoSaldo});
                doc.addTable(f, h, QStringList{QString(), QString(), QString(), QString(),
                                               linee(nuoveSomme),
                                               QStringLiteral("(nuovi crediti)"), QString()});
            } else {
                // The 81 mm of the label cover number, period, capital, days, rate and threshold.
                const QString f = QStringLiteral(">+81mm|>+20mm|>+22.5mm|<+45mm|>+22.5mm");
                const QString h = QStringLiteral("||||");
                doc.addTable(f, h, QStringList{QStringLiteral("TOTALI"), linee(CoppiaColonna(interessi, simbolo)),
                                               linee(pagamenti), QStringLiteral("(pagamenti)"), ultimoSaldo});
                doc.addTable(f, h, QStringList{QString(), QString(), linee(nuoveSomme),
                                               QStringLiteral("(nuovi crediti)"), QString()});
            }
            doc.tableCell(TableCellSetting::RowHeight, Cells::all(), QStringLiteral("8mm"));
        }
        doc.endTable();

        chiusura(doc, dati, residuoFinale);
    });

    frame();
}

} // namespace

// Both public builders share creaSintetico and differ just in the flag for the usury layout.
void CreaSintetico(report::Document &doc, const DatiStampaPratica &dati) { creaSintetico(doc, dati, false); }
void CreaSinteticoConUsura(report::Document &doc, const DatiStampaPratica &dati) { creaSintetico(doc, dati, true); }

QString ModelloSintetico(bool bConRivalutazione, bool bConUsura)
{
    if (bConUsura)
        return bConRivalutazione ? QStringLiteral("Sintetico con usura 2.dot") : QStringLiteral("Sintetico con usura.dot");
    return bConRivalutazione ? QStringLiteral("Sintetico 2.dot") : QStringLiteral("Sintetico.dot");
}

// The two flags must be those used to choose the template with ModelloSintetico. Cells are filled
// by moving one at a time, so a column that the template has and the flags deny, or the reverse,
// would shift every value after it.
void StampaSinteticaConWord(AutomazioneWord &word, const DatiStampaPratica &dati, bool bConRivalutazione, bool bConUsura)
{
    const int n = dati.numeroRisultati();
    if (n == 0)
        throw word::Error(word::ErrorCode::Other, QString::fromUtf8(kNessunRisultato));
    const QString &simbolo = dati.strSimboloEuro;
    const QString lb = kACapoWord;

    ScriviIntestazioneWord(word, QStringLiteral("datipratica"), dati);
    // Headings: the capital is not only the pure capital here; a revaluation is not a greater
    // damage. A heading the template lacks is left alone.
    if (word.WordTrovaTesto(QStringLiteral("Capitale puro")))
        word.WordScriviTesto(QStringLiteral("Capitale"));
    // The search stands last in the condition because it moves the selection and should run just
    // when the heading is to be replaced.
    if (bConRivalutazione && !dati.bMaggiorDanno && word.WordTrovaTesto(QStringLiteral("Maggior danno")))
        word.WordScriviTesto(QStringLiteral("Rivalutazione"));

    word.WordVaiASegnalibro(QStringLiteral("inizio"));
    DataDal dataDal(dati.pratica.DataInizio);
    QString ultimoSaldo;
    for (int i = 0; i < n; ++i) {
        const RisultatoMovimento &r = dati.risultato(i);
        const CelleRiga c = celle(dati, i, dataDal.perRiga(r.datAl), bConRivalutazione, bConUsura);
        const DescrizioneMovimento descr = Descrizione(r, dati.pratica.bTas_Prim);
        // Here the description comes first and the kind below it, the reverse of the preview.
        QString causale = r.strCausale;
        if (!descr.tipo.isEmpty())
            causale += causale.isEmpty() ? descr.tipo : lb + descr.tipo;
        // Only the kind loses its line break when there is no description; the notes keep theirs,
        // also on a row with neither description nor kind.
        for (const QString &s : {descr.nota, descr.primeRate, descr.capitale})
            if (!s.isEmpty())
                causale += lb + s;
        QStringList riga{c.numero.join(lb), c.periodo.join(lb), c.capitale.join(lb)};
        if (bConRivalutazione)
            riga << c.rivalutazione.join(lb);
        riga << c.giorni.join(lb) << c.tasso.join(lb);
        if (bConUsura)
            riga << c.soglia.join(lb);
        riga << c.interessi.join(lb) << c.movimento.join(lb) << causale << c.saldo.join(lb);
        ultimoSaldo = c.saldo.join(lb);
        for (qsizetype k = 0; k < riga.size(); ++k) {
            word.WordScriviTesto(riga.at(k));
            // Moves after each cell except the last one of the table, which would otherwise open
            // an empty row. Two rows of nine cells take eighteen writes and seventeen moves.
            if (k + 1 < riga.size() || i + 1 < n)
                word.WordCellaSuccessiva(1); // after the last cell of a row: opens the next row
        }
    }

    const ledger::SommaColonna interessi = dati.colonnaInteressi();
    const ledger::SommaColonna rivalutazione = dati.colonnaRivalutazione();
    // The Word counterpart of totale: the figures, an empty line made by two breaks, then the
    // label.
    const auto conEtichetta = [&](const QStringList &righe, const char *etichetta) {
        return righe.join(lb) + lb + lb + QString::fromUtf8(etichetta);
    };
    // This bookmark is asked for just when the revaluation column is there; the bookmarks below
    // are used with all the templates.
    if (bConRivalutazione) {
        word.WordVaiASegnalibro(QStringLiteral("totalerivalutazione"));
        word.WordScriviTesto(conEtichetta(CoppiaColonna(rivalutazione, simbolo), "(rivalutazione complessiva)"));
    }
    // Despite its name, the bookmark marks the cell for the interest total. The payments go in the
    // next cell, and the move by two passes the description column to reach the balance.
    word.WordVaiASegnalibro(QStringLiteral("totalepagamenti"));
    word.WordScriviTesto(conEtichetta(CoppiaColonna(interessi, simbolo), "(interessi complessivi)"));
    word.WordCellaSuccessiva(1);
    word.WordScriviTesto(conEtichetta(CoppiaColonna(dati.colonnaPagamenti(), simbolo), "(pagamenti complessivi)"));
    word.WordCellaSuccessiva(2);
    word.WordScriviTesto(ultimoSaldo + lb + lb + QStringLiteral("(saldo finale)"));
    word.WordVaiASegnalibro(QStringLiteral("totalecrediti"));
    word.WordScriviTesto(conEtichetta(CoppiaColonna(dati.colonnaNuoveSomme(), simbolo), "(nuovi capitali complessivi)"));

    word.WordVaiASegnalibro(QStringLiteral("saldo"));
    // When the usury rate is being calculated, its text takes the place of the closing statement.
    // Otherwise the lines that the preview prints as paragraphs go in as one text with Word
    // breaks.
    if (dati.bCalcoloTassoUsura)
        word.WordScriviTesto(dati.lblDiCui);
    else
        word.WordScriviTesto(ChiusuraSaldo(dati.risultato(n - 1).dblResiduo, dati.pratica.DataFine, simbolo).join(lb));
}

} // namespace case_reports
