// The analytic report: for every period, the sum due at its start (A) with its parts, the
// revaluation or greater damage (B) with the ISTAT indices, the interest (C; with the usury check
// the interest at the threshold rate and the verdict), the total (D), the movement that closes
// the period (E) and the residues after it, in Euro and in Lire. Two periods a page.

#include "case_reports/Prospetti.h"
#include "case_reports/TestiProspetti.h"

#include "foundation/numeric/Formati.h"
#include "foundation/numeric/Numeric.h"
#include "foundation/report/AperturaProspetto.h"
#include "foundation/word/Error.h"

#include <QColor>

namespace case_reports {

using ledger::RisultatoMovimento;
using report::Cells;
using report::TableCellSetting;
using report::TextAlign;

namespace {

// The amounts of a result row are held in Euro, and the Lire text is converted from that same
// number, so a pair printed with e and l shows one figure in two currencies.
QString e(double euro) { return TestoEuro(euro); }
QString l(double euro) { return num::TestoLireDaEuro(euro); }
QString g(double valore) { return num::toGeneralText(valore); }

QString valutaOriginaria(bool bEuro)
{
    return bEuro ? QStringLiteral("Valuta originaria in Euro") : QStringLiteral("Valuta originaria in Lire");
}

// The line reads month.year = index for the start, the same for the end, then the coefficient. The
// flag changes the heading alone: the indices and the coefficient come from the same fields in
// both cases.
QString rigaIstat(const RisultatoMovimento &r)
{
    // An index the series lacks is said to be missing, never printed as 0.
    const auto indice = [](double valore) { return valore > 0 ? g(valore) : QStringLiteral("non disponibile"); };
    return (r.bScalaMobileSuFOI ? QStringLiteral("ISTAT (costo della vita, in luogo della scala mobile): ")
                                : QStringLiteral("ISTAT: ")) +
           r.strMeseIndiceIniziale + QStringLiteral(".") + r.strAnnoIndiceIniziale + QStringLiteral(" = ") +
           indice(r.dblIndiceIniziale) + QStringLiteral(" -- ") + r.strMeseIndiceFinale + QStringLiteral(".") +
           r.strAnnoIndiceFinale + QStringLiteral(" = ") + indice(r.dblIndiceFinale) + QStringLiteral(" -- Coeff. = ") +
           g(r.dblCoefficiente);
}

// The index quoted as the last one used is the period's final index, so this text makes sense only
// for a period that passed avvisoIndiciDovuto; both callers test that first.
QString avvisoIndici(const RisultatoMovimento &r)
{
    return QStringLiteral("INDICI ISTAT NON AGGIORNATI. Ultimo indice disponibile utilizzato: ") + r.strMeseIndiceFinale +
           QStringLiteral(" ") + r.strAnnoIndiceFinale + QStringLiteral(" = ") + g(r.dblIndiceFinale);
}

QString etichettaB(const CampiPratica &p)
{
    return p.MaggiorDanno ? QStringLiteral("B) MAGGIOR DANNO") : QStringLiteral("B) RIVALUTAZIONE");
}

// The carried figure named as the screen names it.
QString voceRivalutazione(const CampiPratica &p)
{
    return p.MaggiorDanno ? QStringLiteral("     Maggior danno") : QStringLiteral("     Rivalutazione");
}

QString voceRivalutazioneResidua(const CampiPratica &p)
{
    return p.MaggiorDanno ? QStringLiteral("     Maggior danno residuo") : QStringLiteral("     Rivalutazione residua");
}

// The ISTAT line of B), empty for a greater damage at yields, which reads no index.
QString rigaIndici(const CampiPratica &p, const RisultatoMovimento &r)
{
    return p.MaggiorDannoSuRendimenti ? QString() : rigaIstat(r);
}

// All three conditions must hold: the final index is out of date, the case asks for a revaluation,
// and that revaluation reads indices at all. A greater damage at yields gets no notice even when
// bIndiceAggiornato is false.
bool avvisoIndiciDovuto(const CampiPratica &p, const RisultatoMovimento &r)
{
    return !r.bIndiceAggiornato && p.RivalutazioneSuCapitale && !p.MaggiorDannoSuRendimenti;
}

QString etichettaD(const CampiPratica &p)
{
    return p.RivalutazioneSuCapitale ? QStringLiteral("D) TOTALE (residuo + rivalutazione + interessi) A) + B) + C)")
                                     : QStringLiteral("D) TOTALE (residuo + interessi) A) + C)");
}

// D) adds the three terms whatever its label says; the interest is the one the residue counts.
double totaleD(const RisultatoMovimento &r, const CampiPratica &p)
{
    // With 1000 due at the start, 50 of interest and 20 of revaluation this gives 1070. The
    // interest goes through InteressiMostrati, which also takes the case fields, instead of being
    // read straight from dblInteressiPeriodo.
    return r.dblSommaDovuta + InteressiMostrati(r, p) + r.dblRivalutazionePeriodo;
}

// The movement that closes the period: "E) -- " then kind, date and imputation (separator is the
// blank of the preview or the tab of the Word block).
QString rigaMovimento(const RisultatoMovimento &r, const QString &separatore)
{
    // The sign of dblImporto decides the kind: below zero a payment, above zero a new sum, exactly
    // zero a movement without amount. The imputation stays empty except for payments, so it can be
    // appended in every case.
    QString tipo, imputazione;
    if (r.dblImporto < 0) {
        tipo = QStringLiteral("Pagamento eseguito il ");
        imputazione = r.bImputazioneACapitale ? QStringLiteral(" (con imputazione al capitale)")
                                              : QStringLiteral(" (con imputazione ad interessi ex art. 1194 c.c.)");
    } else if (r.dblImporto > 0) {
        tipo = r.bAccessorio ? QStringLiteral("Nuova somma aggiunta (accessorio) maturata il ")
                             : QStringLiteral("Nuova somma aggiunta (capitale) maturata il ");
    } else {
        tipo = QStringLiteral("Movimento contabile (senza importo) del ");
    }
    return QStringLiteral("E) --") + separatore + tipo + TestoData(r.datAl) + imputazione;
}

// A movement without amount has no currency to show. Otherwise the code "L" alone means Lire;
// another value, an empty one included, is printed as Euro.
QString valutaMovimento(const RisultatoMovimento &r)
{
    if (r.dblImporto == 0)
        return QString();
    return valutaOriginaria(r.strValutaOriginaria != QLatin1String("L"));
}

// The zeroed flag is tested first, so a row with both flags set gets that note and not the one for
// a negative capital.
QString notaCapitale(const RisultatoMovimento &r)
{
    if (r.bCapitaleAzzerato)
        return QString::fromUtf8(kCapitaleAzzerato);
    if (r.bCapitaleNegativo)
        return QString::fromUtf8(kCapitaleNegativo);
    return QString();
}

// A capital of exactly zero counts here as well, so such a period is also labelled INTERESSI
// PASSIVI.
bool periodoNegativo(const RisultatoMovimento &r) { return r.dblCapitale <= 0; }

// The interest basis of the preview: the first rule that holds.
QString baseAnteprima(const CampiPratica &p)
{
    // The order matters: Metodo is looked at only when interest runs on the revalued capital and
    // the step-by-step revaluation is off. With RivalutazioneViaVia set, a Metodo of 1 changes
    // nothing in the label.
    if (!p.CalcoloSuCapitaleRivalutato)
        return QStringLiteral("annuo (su capitale residuo)");
    if (p.RivalutazioneViaVia)
        return QStringLiteral("(su capitale via via rivalutato)");
    if (p.Metodo != 0)
        return QStringLiteral("(su capitale rivalutato frazionato)");
    return QStringLiteral("(su capitale integralmente rivalutato)");
}

// The interest basis of the Word block, which names the half-yearly tax-refund rate.
QString baseWord(const DatiStampaPratica &d)
{
    // On a revalued capital the wording is the preview's; the two differ only for interest on the
    // residual capital at the tax-refund rate, where "semestrale" replaces "annuo".
    const CampiPratica &p = d.pratica;
    if (p.CalcoloSuCapitaleRivalutato)
        return baseAnteprima(p);
    return d.bTas_Rimborsi ? QStringLiteral("semestrale (su capitale residuo)") : QStringLiteral("annuo (su capitale residuo)");
}

// The text is taken by value, so the caller's copy stays as it was. "annuo (su capitale residuo)"
// becomes "annuo (su capitale negativo)", while a base on revalued capital lacks the word and
// comes back unchanged.
QString negativo(QString base)
{
    return base.replace(QStringLiteral("residuo"), QStringLiteral("negativo"), Qt::CaseSensitive);
}

// A period the averages table holds no threshold for, as the concise report says it.
const QString kSogliaNonDisponibile = QStringLiteral("C2) TASSO-SOGLIA non disponibile");

const QColor kRosso(255, 0, 0);
const QColor kGrigioChiaro(224, 224, 224);
const QColor kGrigio(192, 192, 192);

// Fills the table that CreaAnalitico has opened with 23 rows, whatever the case. The formatting at
// the end addresses rows by number, so a line with nothing to say is added as an empty row instead
// of being left out; adding or dropping a row means renumbering the settings below it.
void bloccoAnteprima(report::Document &doc, const DatiStampaPratica &dati, int i)
{
    const RisultatoMovimento &r = dati.risultato(i);
    const CampiPratica &p = dati.pratica;
    const bool usura = p.VerificaUsura;
    const bool rsc = p.RivalutazioneSuCapitale;
    // Five columns: 72.5 mm for the label and four of 27.5 mm, 182.5 mm in all. The third gets no
    // text from riga and serves as room for labels that span; Euro goes to the fourth and Lire to
    // the fifth.
    const QString formato = QStringLiteral("<+72.5mm|>+27.5mm|>+27.5mm|>+27.5mm|>+27.5mm");
    const QString intestazione = QStringLiteral("||||");
    const auto riga = [&](const QString &voce, const QString &seconda = QString(), const QString &euro = QString(),
                          const QString &lire = QString()) {
        doc.addTable(formato, intestazione, QStringList{voce, seconda, QString(), euro, lire});
    };
    // Shorthand for the common row: a label and one Euro amount shown in both currencies.
    const auto importo = [&](const QString &voce, double euro) { riga(voce, QString(), e(euro), l(euro)); };

    riga(QStringLiteral("Movimento n. ") + QString::number(r.intNumero) + QStringLiteral(": dal ") +
             TestoData(DalAnalitico(r, i == 0)) + QStringLiteral(" al ") + TestoData(r.datAl) + QStringLiteral(" (gg. ") +
             TestoGiorni(r.intGiorni) + QStringLiteral(")"),
         QString(), QStringLiteral("EURO"), QStringLiteral("LIRE"));
    // The currency in which the starting capital was entered concerns the first period alone;
    // later ones leave the second cell empty.
    riga(QStringLiteral("A) SOMMA DOVUTA"), i == 0 ? valutaOriginaria(dati.bValutaEuro) : QString(), e(r.dblSommaDovuta),
         l(r.dblSommaDovuta));
    importo(QStringLiteral("     di cui: Capitale residuo"), r.dblCapitale);
    importo(QStringLiteral("     Accessori"), r.dblAccessori);
    importo(voceRivalutazione(p), r.dblRivalutazione);
    importo(QStringLiteral("     Interessi"), r.dblInteressi);
    riga(QString());
    // Without revaluation row 8 is still printed, with literal zeros, and row 9 shows a dash in
    // place of the indices.
    if (rsc)
        importo(etichettaB(p), r.dblRivalutazionePeriodo);
    else
        riga(etichettaB(p), QString(), QStringLiteral("0,00"), QStringLiteral("0"));
    riga(rsc ? rigaIndici(p, r) : QStringLiteral("ISTAT: --"));

    const QString base = baseAnteprima(p);
    // The usury check splits C) into C1) for the agreed rate and C2) for the threshold, so the
    // prefix has to be chosen before the label is put together.
    const QString prefisso = usura ? QStringLiteral("C1) ") : QStringLiteral("C) ");
    const QString interessi = periodoNegativo(r)
                                  ? prefisso + QStringLiteral("INTERESSI PASSIVI al ") + TestoTasso(r.dblTasso) +
                                        QStringLiteral("% ") + negativo(base)
                                  : prefisso + QStringLiteral("INTERESSI al ") + TestoTasso(r.dblTasso) + QStringLiteral("% ") + base;
    importo(interessi, r.dblInteressiPeriodo);
    if (usura) {
        // A period the averages table holds no threshold for has none, not one of 0 %: no amounts.
        if (r.dblTassoSoglia > 0)
            importo(QStringLiteral("C2) INTERESSI al ") + TestoTasso(r.dblTassoSoglia) +
                        QStringLiteral("% calcolati con il tasso-soglia ") + base,
                    r.dblInteressiSoglia);
        else
            riga(kSogliaNonDisponibile);
        // The verdict needs a message and at least one positive interest figure. If both are zero
        // or negative the message is held back and row 12 stays blank.
        const bool verdetto = !r.strMessaggioUsura.isEmpty() && (r.dblInteressiPeriodo > 0 || r.dblInteressiSoglia > 0);
        riga(verdetto ? QStringLiteral("* * * ") + r.strMessaggioUsura + QStringLiteral(" * * *") : QString());
    } else {
        // Without the usury check rows 11 and 12 are still used, one blank and one for the note,
        // so that D) stays in row 14.
        riga(QString());
        riga(r.strNota.isEmpty() ? QString() : QStringLiteral("N.B.: ") + r.strNota);
    }
    riga(QString());
    importo(etichettaD(p), totaleD(r, p));
    // The movement's amounts arrive as finished texts from their own helpers, so this row is built
    // with riga and not with importo, which would format a number.
    riga(rigaMovimento(r, QStringLiteral(" ")), QString(), EuroMovimento(r), LireMovimento(r));
    riga(QStringLiteral("Causale movimento: ") + r.strCausale, QString(), valutaMovimento(r));
    importo(QStringLiteral("RESIDUO COMPLESSIVO D) + E)"), r.dblResiduo);
    importo(QStringLiteral("     di cui: Capitale residuo"), r.dblCapitaleResiduo);
    importo(QStringLiteral("     Accessori residui"), r.dblAccessoriResidui);
    importo(voceRivalutazioneResidua(p), r.dblRivalutazioneResidua);
    importo(QStringLiteral("     Interessi residui"), r.dblInteressiResidui);
    // Rows 22 and 23 are added even when empty, because the settings below centre, colour and
    // embolden them by number.
    riga(notaCapitale(r));
    riga(avvisoIndiciDovuto(p, r) ? avvisoIndici(r) : QString());

    // Each setting applies to cells that already exist in the open table, addressed by row and
    // column from 1; this is why all rows are added before the first setting.
    const auto set = [&](TableCellSetting s, const Cells &c, const QVariant &v) { doc.tableCell(s, c, v); };
    set(TableCellSetting::RowHeight, Cells::all(), QStringLiteral("4mm"));
    set(TableCellSetting::FontSize, Cells::cell(1, 1), 6);
    set(TableCellSetting::FontBold, Cells::range(1, 2, 1, 5), true);
    set(TableCellSetting::Align, Cells::range(1, 2, 1, 5), int(TextAlign::Center));
    set(TableCellSetting::ColSpan, Cells::cell(2, 2), 2);
    set(TableCellSetting::ForeColor, Cells::range(2, 2, 2, 3), kRosso);
    set(TableCellSetting::BackColor, Cells::range(2, 4, 2, 5), kGrigioChiaro);
    set(TableCellSetting::BackColor, Cells::range(3, 4, 6, 5), kGrigio);
    // These labels are too long for the first column and run over columns 1 to 3, which is 127.5
    // mm, leaving 4 and 5 for the amounts.
    for (int row : {8, 10, 11, 14, 15, 16})
        set(TableCellSetting::ColSpan, Cells::cell(row, 1), 3);
    // Rows with text but no amounts, or blank ones, span the full width.
    for (int row : {9, 12, 13, 22, 23})
        set(TableCellSetting::ColSpan, Cells::cell(row, 1), 5);
    for (int row : {8, 10})
        set(TableCellSetting::BackColor, Cells::range(row, 4, row, 5), kGrigioChiaro);
    // Row 11 holds amounts only under the usury check; otherwise it is blank and gets no shading.
    if (usura)
        set(TableCellSetting::BackColor, Cells::range(11, 4, 11, 5), kGrigioChiaro);
    set(TableCellSetting::BackColor, Cells::range(14, 4, 15, 5), kGrigioChiaro);
    set(TableCellSetting::ForeColor, Cells::row(12), kRosso);
    set(TableCellSetting::Align, Cells::row(12), int(TextAlign::Center));
    set(TableCellSetting::FontBold, Cells::row(12), true);
    set(TableCellSetting::ColSpan, Cells::cell(16, 4), 2);
    set(TableCellSetting::Align, Cells::cell(16, 4), int(TextAlign::Center));
    set(TableCellSetting::ForeColor, Cells::range(16, 4, 16, 5), kRosso);
    set(TableCellSetting::BackColor, Cells::range(17, 4, 17, 5), kGrigioChiaro);
    set(TableCellSetting::BackColor, Cells::range(18, 4, 21, 5), kGrigio);
    set(TableCellSetting::ForeColor, Cells::range(22, 1, 23, 1), kRosso);
    for (int row : {22, 23}) {
        set(TableCellSetting::Align, Cells::row(row), int(TextAlign::Center));
        set(TableCellSetting::FontBold, Cells::row(row), true);
    }
    set(TableCellSetting::Setting41, Cells::cell(12, 1), 2);
}

} // namespace

// Opens the report, writes the case heading, adds one table per period and draws the frame last. A
// case without results still gets its heading and frame, with a sentence in place of the tables.
void CreaAnalitico(report::Document &doc, const DatiStampaPratica &dati)
{
    const report::AperturaProspetto apertura = report::aperturaProspetto(report::Prospetto::Analitico);
    report::apriProspetto(doc, apertura);
    report::intestazioneCaso(doc, dati.strTestoRiepilogo, dati.indiciNonAggiornati(), dati.esito.avvisiTabelle);
    const int n = dati.numeroRisultati();
    if (n == 0)
        doc.paragraph(QString::fromUtf8(kNessunRisultato));
    doc.setTableBorder(report::TableBorder::Grid);
    for (int i = 0; i < n; ++i) {
        doc.paragraph(QString());
        // From the third period on, a second blank paragraph precedes the table.
        if (i > 1)
            doc.paragraph(QString());
        doc.startTable();
        bloccoAnteprima(doc, dati, i);
        // The third, fifth ... period opens a page, 50 mm from its top: two periods a page.
        if (i % 2 == 0 && i > 0) {
            // The break comes after the rows are collected but before endTable, which is what puts
            // this period's table on the new page. Periods 0 and 1 share the first page, 2 and 3
            // the next.
            doc.newPage();
            doc.setCurrentY("50mm");
        }
        doc.endTable();
    }
    doc.drawPageFrame(report::cornice(apertura, dati.strTitolo, dati.strRigaUtente));
}

namespace {

// One period block of "Analitico2.doc", cells c1 ... in Word's order; the cursor starts in c1.
void bloccoWord(AutomazioneWord &word, const DatiStampaPratica &dati, int i)
{
    // Writing and moving are separate steps, and the cell reached depends on the total of moves
    // made so far. Every branch up to c57 therefore has to advance by the same number of cells as
    // its alternative, even where it writes nothing; one move too many would shift all later
    // figures of the block.
    const RisultatoMovimento &r = dati.risultato(i);
    const CampiPratica &p = dati.pratica;
    const QString tab = QStringLiteral("\t");
    const auto scrivi = [&](const QString &testo) { word.WordScriviTesto(testo); };
    // Moves the cursor forward by n cells of the block, counted in Word's order across row ends.
    const auto muovi = [&](int n) { word.WordCellaSuccessiva(n); };
    // Euro and Lire of a field, a move after each; the last move given.
    const auto cifre = [&](double euro, int dopo = 1) {
        scrivi(e(euro));
        muovi(1);
        scrivi(l(euro));
        muovi(dopo);
    };

    scrivi(QStringLiteral("Movimento n. ") + QString::number(r.intNumero) + QStringLiteral(": dal ") +
           TestoData(DalAnalitico(r, i == 0)) + QStringLiteral(" al ") + TestoData(r.datAl) + QStringLiteral(" (gg. ") +
           TestoGiorni(r.intGiorni) + QStringLiteral(")"));
    // Two cells of the heading row are passed over untouched.
    muovi(3);
    scrivi(QStringLiteral("A) SOMMA DOVUTA"));                                 // c4
    muovi(1);
    if (i == 0)
        scrivi(valutaOriginaria(dati.bValutaEuro));                             // c5
    // This move is outside the condition, so later periods leave c5 empty and still arrive at c6.
    muovi(1);
    cifre(r.dblSommaDovuta);                                                    // c6, c7
    scrivi(QStringLiteral("     di cui:") + tab + QStringLiteral("Capitale residuo")); // c8
    muovi(1);
    cifre(r.dblCapitale);
    scrivi(tab + QStringLiteral("     Accessori"));                             // c11
    muovi(1);
    cifre(r.dblAccessori);
    scrivi(tab + voceRivalutazione(p));                                         // c14
    muovi(1);
    cifre(r.dblRivalutazione);
    scrivi(tab + QStringLiteral("     Interessi"));                             // c17
    muovi(1);
    // A closing move of 2 instead of 1 steps over c20 and lands on c21.
    cifre(r.dblInteressi, 2);                                                  // c18, c19
    scrivi(etichettaB(p));                                                      // c21
    muovi(1);
    if (p.RivalutazioneSuCapitale) {
        cifre(r.dblRivalutazionePeriodo);
        scrivi(rigaIndici(p, r));                                               // c24
    } else {
        // Same path as the other branch: two amounts and the index line, ending in c24. The shared
        // move of 3 then leads to c27.
        scrivi(QStringLiteral("0,00"));
        muovi(1);
        scrivi(QStringLiteral("0"));
        muovi(1);
        scrivi(QStringLiteral("ISTAT: --"));
    }
    muovi(3);

    const bool negativa = periodoNegativo(r);
    // The replacement is made once here, so the C2) label below carries the same wording as C1).
    const QString base = negativa ? negativo(baseWord(dati)) : baseWord(dati);
    const QString usura = p.VerificaUsura ? QStringLiteral("C1) ") : QStringLiteral("C) ");
    scrivi(usura + (negativa ? QStringLiteral("INTERESSI PASSIVI al ") : QStringLiteral("INTERESSI al ")) +
           TestoTasso(r.dblTasso) + QStringLiteral("% ") + base);              // c27
    muovi(1);
    cifre(r.dblInteressiPeriodo);                                               // c28, c29; now c30
    if (p.VerificaUsura) {
        const bool soglia = r.dblTassoSoglia > 0;
        // The plus signs bind tighter than the conditional, so rate and basis belong to the second
        // alternative alone; a missing threshold prints just its fixed sentence.
        scrivi(!soglia ? kSogliaNonDisponibile
                       : (negativa ? QStringLiteral("C2) INT. PASSIVI al ") : QStringLiteral("C2) INTERESSI al ")) +
                             TestoTasso(r.dblTassoSoglia) + QStringLiteral("% calcolati con il tasso-soglia ") + base);
        muovi(1);
        // Without a threshold the amounts are left out but both moves are still made, which keeps
        // the cursor in step.
        if (soglia)
            scrivi(e(r.dblInteressiSoglia));                                    // c31
        muovi(1);
        if (soglia)
            scrivi(l(r.dblInteressiSoglia));                                    // c32
        // Same test as in the preview. From c32 either branch advances two cells to c34, with or
        // without writing the verdict in c33.
        if ((r.dblInteressiPeriodo > 0 || r.dblInteressiSoglia > 0) && !r.strMessaggioUsura.isEmpty()) {
            muovi(1);
            scrivi(QStringLiteral("* * * ") + r.strMessaggioUsura + QStringLiteral(" * * *")); // c33
            muovi(1);
        } else {
            muovi(2);
        }
    } else {
        // The cursor is in c30 here. After the deletion, 3 + 1 moves with a note or 4 without one
        // reach c34, where the usury branch also ends.
        word.WordCancellaSelezione(); // the block's own threshold line
        if (!r.strNota.isEmpty()) {
            muovi(3);
            scrivi(QStringLiteral("N.B.: ") + r.strNota);                       // c33
            muovi(1);
        } else {
            muovi(4);
        }
    }
    scrivi(etichettaD(p));                                                      // c34
    muovi(1);
    cifre(totaleD(r, p));
    scrivi(rigaMovimento(r, tab));                                              // c37
    muovi(1);
    // Already formatted texts, so cifre cannot be used; the moves between them follow the same
    // pattern.
    scrivi(EuroMovimento(r));
    muovi(1);
    scrivi(LireMovimento(r));
    muovi(1);
    scrivi(tab + QStringLiteral("Causale movimento: ") + r.strCausale);        // c40
    muovi(1);
    scrivi(valutaMovimento(r));                                                 // c41
    muovi(1);
    scrivi(QStringLiteral("RESIDUO COMPLESSIVO D) + E)"));                     // c42
    muovi(1);
    cifre(r.dblResiduo);
    scrivi(QStringLiteral("     di cui:") + tab + QStringLiteral("Capitale residuo")); // c45
    muovi(1);
    cifre(r.dblCapitaleResiduo);
    scrivi(tab + QStringLiteral("     Accessori residui"));                     // c48
    muovi(1);
    cifre(r.dblAccessoriResidui);
    scrivi(tab + voceRivalutazioneResidua(p));                                  // c51
    muovi(1);
    cifre(r.dblRivalutazioneResidua);
    scrivi(tab + QStringLiteral("     Interessi residui"));                     // c54
    muovi(1);
    cifre(r.dblInteressiResidui);                                               // now c57

    const QString capitale = notaCapitale(r);
    if (!capitale.isEmpty()) {
        muovi(2);
        scrivi(capitale);                                                       // c59
    } else {
        muovi(1);
    }
    muovi(1);
    if (avvisoIndiciDovuto(p, r))
        scrivi(avvisoIndici(r));
    // Needs both the prime-rate table in use and a period ending after that rate's end. There is
    // no move in between, so the note follows the index notice in the same cell when both are due.
    if (p.bTas_Prim && DopoFinePrimeRate(r.datAl))
        scrivi(QString::fromUtf8(kNotaPrimeRate));
}

} // namespace

// Fills the document one block at a time and reports how many blocks were completed and whether
// the user's callback stopped the run. A case without results throws before Word is asked for
// anything.
EsitoAnaliticaWord StampaAnaliticaConWord(AutomazioneWord &word, const DatiStampaPratica &dati,
                                          const AvanzamentoStampa &avanzamento)
{
    const int n = dati.numeroRisultati();
    if (n == 0)
        throw word::Error(word::ErrorCode::Other, QString::fromUtf8(kNessunRisultato));
    const QString blocco = QString::fromUtf8(kBloccoAnalitico);
    // Moving up this many lines from below a block just inserted reaches its first cell.
    constexpr int kRigheBlocco = 26;

    ScriviIntestazioneWord(word, QStringLiteral("dati"), dati);
    // The order is fixed: go to the end, insert the block, then climb back to its first cell,
    // because bloccoWord counts its moves from there.
    word.WordFineDocumento();
    word.WordInserisciFile(blocco);
    word.WordSaliRighe(kRigheBlocco);

    EsitoAnaliticaWord esito;
    for (int i = 0; i < n; ++i) {
        bloccoWord(word, dati, i);
        // Counted after the block is filled, so a stop after the third of five periods returns 3.
        esito.blocchi = i + 1;
        // The last block leaves before the callback is asked, so a finished report cannot be
        // marked as interrupted, and a single period never calls it.
        if (i + 1 == n)
            break;
        // A block goes in only when it will be filled: a stop leaves no empty one behind.
        if (avanzamento && !avanzamento(i + 1, n)) {
            esito.bInterrotta = true;
            break;
        }
        word.WordFineDocumento();
        // Here i is still the block just filled, so the break follows the second, fourth and so
        // on: five periods give pages of 2, 2 and 1. It must precede the insertion, or the new
        // block would stay on the old page.
        if (i % 2 == 1)
            word.WordInterruzionePagina();
        word.WordInserisciFile(blocco);
        word.WordSaliRighe(kRigheBlocco);
    }

    // Reached after a stop as well, so a partial document of an implied-rate case also ends with
    // the rate caption.
    if (dati.bCalcoloTassoUsura) {
        word.WordFineDocumento();
        word.WordNuovoParagrafo();
        word.WordNuovoParagrafo();
        word.WordScriviTesto(dati.lblDiCui);
    }
    return esito;
}

} // namespace case_reports
