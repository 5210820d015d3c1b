/*
 * Turns one row of the calculation results into the captions, amounts and warning states of the
 * detail view, and the whole set of rows into its totals. The row view is built top down as a
 * running statement: A) sum due, B) revaluation, C) interest, D) total, E) the movement, then what
 * remains. Amounts are formatted first, and some later choices read the formatted text back, so
 * those boxes must be filled before they are tested. The warnings come in from the caller and go
 * out again, changed only where a branch sets them.
 */
#include "case_form/DettaglioMovimento.h"

#include "ledger/Calendario.h"

#include "foundation/numeric/Formati.h"
#include "foundation/numeric/Valori.h"

#include <cmath>

namespace case_form {
namespace {

const QString kACapo = QStringLiteral("\r\n");
// Compared with the row's message to choose which interest row is highlighted, so the wording must
// match exactly.
const QString kSostituito = QStringLiteral("Tasso convenzionale sostituito con tasso-soglia");

QString L(double x) { return num::TestoLireDaEuro(x); }
QString E(double x) { return num::formatNumber(x, QStringLiteral("#,##0.00")); }
QString g(double x) { return num::toGeneralText(x); }
QString data(const QDate &d) { return ledger::TestoData(d); }
// Reads an amount back from its displayed text, so a test sees the rounded figure: 0.004 euro is
// shown as 0,00 and counts as zero.
double mostrato(const QString &testo) { return num::ValoreInDbl(testo); }

void mostra(VistaDettaglio &v, int box, double x)
{
    // The amount arrives in euro; the same index holds its lire text in Text and its euro text in
    // TextE.
    v.Text[size_t(box)] = L(x);
    v.TextE[size_t(box)] = E(x);
}

} // namespace

TotaliDettaglio MostraTotaliDettaglio(const ledger::ArrRisultati &arr, const QString &strSimboloEuro)
{
    TotaliDettaglio t;
    const int n = arr.numeroRecord();
    // Without rows the totals keep their defaults; going on would read the last balance at index
    // -1.
    if (n < 1)
        return t;
    t.Label39 = QStringLiteral("Totale movimenti:") + kACapo + QStringLiteral("n. ") + QString::number(n);
    // The balance is the last row's residue, not a sum over the rows, so the rows must be in
    // calculation order.
    t.Label41 = QStringLiteral("Saldo totale:") + kACapo + strSimboloEuro + QStringLiteral(". ") + E(arr.at(n - 1).dblResiduo);
    int figurativi = 0;
    for (int i = 0; i < n; ++i) {
        const ledger::RisultatoMovimento &r = arr.at(i);
        if (r.dblImporto == 0)
            ++figurativi;
        // One such row is enough to raise the flag for the whole case, and later rows never lower
        // it.
        if (r.bIndiciCostoVita)
            t.bPassaggioCostoVita = true;
    }
    t.Label40 = QStringLiteral("Movimenti contabili \"figurativi\" senza importo: n. ") + QString::number(figurativi);
    return t;
}

VistaDettaglio MostraDettaglioMovimento(const ledger::ArrRisultati &arr, int index, const ContestoDettaglio &c,
                                        const AvvisiDettaglio &avvisi, bool bPassaggioCostoVita)
{
    VistaDettaglio v;
    v.avvisi = avvisi;
    // An index outside the rows gives a blank view that still carries the caller's warnings
    // unchanged.
    if (index < 0 || index >= arr.numeroRecord())
        return v;
    const ledger::RisultatoMovimento &R = arr.at(index);
    auto &Label = v.Label;

    Label[42] = QStringLiteral("Movimento n. ") + QString::number(R.intNumero);

    // A later period starts the day after the previous row, unless that row has the same date.
    QDate dal = R.datDal;
    if (index > 0) {
        // With bTas_Rimborsi off, a row from 10 to 31 March is shown as starting on the 11th, so
        // the 10th is not listed in two periods. A row from 10 to 10 March keeps the 10th, since
        // the 11th would fall after its end.
        const QDate dopo = R.datDal.addDays(1);
        if (!(R.datAl < dopo && !c.bTas_Rimborsi))
            dal = dopo;
    }
    v.lblPeriodoMovimento = QStringLiteral("dal ") + data(dal) + QStringLiteral(" al ") + data(R.datAl) +
                            QStringLiteral(" (gg. ") + num::formatNumber(R.intGiorni, QStringLiteral("###,##0")) +
                            QStringLiteral(")");
    if (c.MesiDi30GG)
        v.lblPeriodoMovimento += QStringLiteral(" (mesi tutti di 30 gg. convenzionali (360/360)");

    Label[38] = QStringLiteral("A) Somma dovuta");
    mostra(v, 1, R.dblSommaDovuta);
    if (R.intNumero == 1)
        v.lblValutaCapitale = c.bLire ? QStringLiteral("Valuta originaria in Lire") : QStringLiteral("Valuta originaria in Euro");

    Label[37] = QStringLiteral("di cui: Capitale residuo");
    mostra(v, 2, R.dblCapitale);
    Label[36] = QStringLiteral("Accessori");
    mostra(v, 3, R.dblAccessori);
    Label[7] = c.MaggiorDanno ? QStringLiteral("Maggior danno") : QStringLiteral("Rivalutazione");
    mostra(v, 6, R.dblRivalutazione);
    Label[35] = QStringLiteral("Interessi");
    mostra(v, 4, R.dblInteressi);

    Label[34] = c.MaggiorDanno ? QStringLiteral("B) MAGGIOR DANNO") : QStringLiteral("B) RIVALUTAZIONE");
    if (c.bRivalutazioneSuCapitale) {
        mostra(v, 5, R.dblRivalutazionePeriodo);
        // An index the series lacks is said to be missing, never shown as 0.
        const auto indice = [](double valore) { return valore > 0 ? g(valore) : QStringLiteral("non disponibile"); };
        Label[33] = (R.bScalaMobileSuFOI ? QStringLiteral("ISTAT (costo della vita, in luogo della scala mobile): ")
                                         : QStringLiteral("ISTAT: ")) +
                    R.strMeseIndiceIniziale + QStringLiteral(".") + R.strAnnoIndiceIniziale + QStringLiteral(" = ") +
                    indice(R.dblIndiceIniziale) + QStringLiteral(" -- ") + R.strMeseIndiceFinale + QStringLiteral(".") +
                    R.strAnnoIndiceFinale + QStringLiteral(" = ") + indice(R.dblIndiceFinale) +
                    QStringLiteral(" -- Coeff. = ") + g(R.dblCoefficiente);
        // Visibility is set both ways, so a warning raised for another row disappears on a row
        // whose index is up to date. When revaluation is off, the incoming state is left alone.
        if (R.bIndiceAggiornato) {
            v.avvisi.lblMessaggioVisibile = false;
        } else {
            v.avvisi.lblMessaggio = QStringLiteral("INDICI ISTAT NON AGGIORNATI. Ultimo indice disponibile utilizzato: ") +
                                    R.strMeseIndiceFinale + QStringLiteral(" ") + R.strAnnoIndiceFinale +
                                    QStringLiteral(" = ") + g(R.dblIndiceFinale);
            v.avvisi.lblMessaggioVisibile = true;
        }
    } else {
        v.Text[5] = QStringLiteral("0");
        v.TextE[5] = QStringLiteral("0,00");
        Label[33] = QStringLiteral("ISTAT: --");
    }

    QString P;
    if (c.bCalcoloSuCapitaleRivalutato)
        P = c.bRivalutazioneViaVia ? QStringLiteral("(su capitale via via rivalutato)")
            : c.intMetodo != 0     ? QStringLiteral("(su capitale rivalutato frazionato)")
                                   : QStringLiteral("(su capitale integralmente rivalutato)");
    else
        P = c.bTas_Rimborsi ? QStringLiteral("semestrale (su capitale residuo)") : QStringLiteral("annuo (su capitale residuo)");
    // Changes only the wordings that contain "residuo": "annuo (su capitale residuo)" becomes
    // "annuo (su capitale negativo)", while those on revalued capital stay as they are.
    QString Pn = P;
    Pn.replace(QStringLiteral("residuo"), QStringLiteral("negativo"));
    // A capital of exactly 0 takes the same wording as a negative one.
    const bool positivo = R.dblCapitale > 0;

    Label[32] = (c.VerificaUsura ? QStringLiteral("C1) -- ") : QStringLiteral("C) -- ")) +
                (positivo ? QStringLiteral("Interessi al ") + g(R.dblTasso) + QStringLiteral("% ") + P
                          : QStringLiteral("Interessi passivi al ") + g(R.dblTasso) + QStringLiteral("% ") + Pn);
    mostra(v, 7, R.dblInteressiPeriodo);

    v.sogliaVisibile = c.VerificaUsura;
    if (c.VerificaUsura) {
        // A threshold rate of 0 means that none is available, so the caption says so and turns
        // dark red instead of quoting 0%.
        if (R.dblTassoSoglia != 0) {
            Label[15] = positivo ? QStringLiteral("C2) -- Interessi al ") + g(R.dblTassoSoglia) +
                                       QStringLiteral("% calcolati con il tasso-soglia ") + P
                                 : QStringLiteral("C2) -- Int. passivi al ") + g(R.dblTassoSoglia) +
                                       QStringLiteral("% calcolati con il tasso-soglia ") + Pn;
        } else {
            Label[15] = QStringLiteral("C2) -- Tasso-soglia non disponibile");
            v.label15RossoScuro = true;
        }
        mostra(v, 0, R.dblInteressiSoglia);

        // Both tests use the displayed figures, so threshold interest that rounds to zero hides
        // the message. It is still shown when box 7 reads 0 in lire but its euro figure rounds to
        // a nonzero whole number: 0,60 does, 0,40 does not.
        const bool zeroSoglia = mostrato(v.Text[0]) == 0 && mostrato(v.TextE[0]) == 0;
        const bool lireSenzaEuro = mostrato(v.Text[7]) == 0 && std::round(mostrato(v.TextE[7])) != 0;
        Label[31] = zeroSoglia && !lireSenzaEuro ? QString() : R.strMessaggioUsura;
        // Here just one of the two interest rows is white: row 0 when the message says the
        // threshold rate was substituted, otherwise row 7.
        if (c.SuperamentoSoglia != 0) {
            const bool sostituito = R.strMessaggioUsura == kSostituito;
            v.avvisi.riga7 = sostituito ? ColoreCasella::Pulsante : ColoreCasella::Bianco;
            v.avvisi.riga0 = sostituito ? ColoreCasella::Bianco : ColoreCasella::Pulsante;
        } else {
            v.avvisi.riga0 = ColoreCasella::Pulsante;
        }
    } else {
        Label[31] = R.strNota.isEmpty() ? QString() : QStringLiteral("N.B.: ") + R.strNota;
    }

    Label[30] = c.bRivalutazioneSuCapitale ? QStringLiteral("D) Totale (residuo + rivalutazione + interessi) A) + B) + C)")
                                           : QStringLiteral("D) Totale (residuo + interessi) A) + C)");
    // The ledger chooses which interest counts, from the same two settings, so D) need not equal
    // the sum of A), B) and the C1) amount. The addition uses the unrounded values: 1000 due, 20
    // of revaluation and 30 of counted interest give 1050.
    const double interessiContati = ledger::InteressiContati(R, c.VerificaUsura, c.SuperamentoSoglia);
    mostra(v, 9, interessiContati + R.dblSommaDovuta + R.dblRivalutazionePeriodo);

    QString testa;
    QString coda;
    // The sign of the amount tells the kind of movement: negative is a payment, positive a new
    // sum, zero an entry without amount. That is why a payment is also added, not subtracted, in
    // the D) + E) caption below.
    if (R.dblImporto < 0) {
        testa = QStringLiteral("E) -- Pagamento eseguito il ");
        coda = R.bImputazioneACapitale ? QStringLiteral(" (con imputazione al capitale)")
                                       : QStringLiteral(" (con imputazione ad interessi ex art. 1194 c.c.)");
    } else if (R.dblImporto > 0) {
        testa = R.bAccessorio ? QStringLiteral("E) -- Nuova somma aggiunta (accessorio) maturata il ")
                              : QStringLiteral("E) -- Nuova somma aggiunta (capitale) maturata il ");
    } else {
        testa = QStringLiteral("E) -- Movimento contabile (senza importo) del ");
    }
    Label[29] = testa + data(R.datAl) + coda;

    // For an "L" row dblImporto is in lire, unlike the euro amounts elsewhere, so mostra would
    // convert it a second time. At 1936.27 lire per euro, 1936270 lire gives 1000,00 in the euro
    // box.
    if (R.strValutaOriginaria == QStringLiteral("L")) {
        v.Text[10] = num::formatNumber(R.dblImporto, QStringLiteral("#,##0"));
        v.TextE[10] = E(R.dblImporto / num::kLirePerEuro);
        // The currency caption appears only beside an amount that is not displayed as zero.
        if (mostrato(v.Text[10]) != 0)
            v.lblValutaMovimento = QStringLiteral("Valuta originaria in Lire");
    } else {
        mostra(v, 10, R.dblImporto);
        if (mostrato(v.TextE[10]) != 0)
            v.lblValutaMovimento = QStringLiteral("Valuta originaria in Euro");
    }
    Label[28] = QStringLiteral("Causale movimento: ") + R.strCausale;

    Label[27] = QStringLiteral("Residuo complessivo D) + E)");
    // The residue and its parts are read from the row as calculated, not derived from the D) and
    // E) boxes above.
    mostra(v, 12, R.dblResiduo);
    Label[26] = QStringLiteral("di cui: Capitale residuo");
    mostra(v, 13, R.dblCapitaleResiduo);
    Label[25] = QStringLiteral("Accessori residui");
    mostra(v, 14, R.dblAccessoriResidui);
    Label[45] = c.MaggiorDanno ? QStringLiteral("Maggior danno residuo") : QStringLiteral("Rivalutazione residua");
    mostra(v, 8, R.dblRivalutazioneResidua);
    Label[22] = QStringLiteral("Interessi residui");
    mostra(v, 15, R.dblInteressiResidui);

    // Tested before the negative case, so when both flags are set the zeroed message wins.
    if (R.bCapitaleAzzerato) {
        v.bSegnale = true;
        Label[21] = QStringLiteral("Il capitale si è azzerato");
    } else if (R.bCapitaleNegativo) {
        v.bSegnale = true;
        Label[21] = QStringLiteral(
            "Il capitale è andato in segno negativo. Verranno computati interessi passivi e rivalutazione negativa");
    }

    // The case-wide cost-of-living flag comes before the prime-rate notice. Its label depends on
    // the row's end date: 1 January 1998 itself still hides it, the day after shows it. When
    // neither branch applies, the caller's label4 stays.
    if (bPassaggioCostoVita) {
        v.avvisi.label4 = R.datAl > QDate(1998, 1, 1) ? AvvisiDettaglio::Label4::CostoVita : AvvisiDettaglio::Label4::Nascosto;
    } else if (R.datAl > ledger::dataFinePrimeRate() && c.bTas_Prim) {
        v.avvisi.label4 = AvvisiDettaglio::Label4::PrimeRate;
    }
    return v;
}

} // namespace case_form
