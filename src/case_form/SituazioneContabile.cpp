/*
 * Turns the results of a calculation into the texts of the summary tab. RiportaRisultati reduces
 * the results to counts, column sums and final balances, and MostraSituazioneContabile formats
 * these with the case's own data, which the caller supplies. Some figures are worked out from
 * texts already formatted, so the order in which the boxes are filled matters. The implied-rate
 * flag selects other captions and a closing sentence in place of the breakdown.
 */
#include "case_form/SituazioneContabile.h"

#include "foundation/numeric/Formati.h"
#include "foundation/numeric/Valori.h"

namespace case_form {
namespace {

const QString kLire = QStringLiteral("#,##0");
const QString kEuro = QStringLiteral("#,##0.00");
const QString kPerc = QStringLiteral("##0.00");
const QString kTasso = QStringLiteral("##0.0000");

QString F(double x, const QString &formato) { return num::formatNumber(x, formato); }
// The Lire of a Euro figure, as the reports print them.
QString L(double euro) { return num::TestoLireDaEuro(euro); }
// The value a box shows, read back as the tab reads it.
double mostrato(const QString &testo) { return num::ValoreInDbl(testo); }
num::Currency mostratoCur(const QString &testo) { return num::ValoreInCur(testo); }

// Only 1 takes the singular: 0 gives "0 movimenti".
QString movimenti(int n)
{
    return QString::number(n) + (n == 1 ? QStringLiteral(" movimento") : QStringLiteral(" movimenti"));
}

// "(media +x,xx%)" of a shown amount over the capital shown; empty when there is nothing to
// average or no capital to average it on.
QString media(num::Currency importo, num::Currency capitale)
{
    if (!(importo > num::Currency()) || capitale == num::Currency())
        return {};
    // Interest of 50,00 on a capital of 1.000,00 gives "(media +5,00%)".
    return QStringLiteral("(media +") + F(importo.toDouble() / capitale.toDouble() * 100, kPerc) + QStringLiteral("%)");
}

} // namespace

// Sets only the fields that come from the results; the date, currency, credit, rate and flags stay
// as the caller left them.
void RiportaRisultati(IngressiSituazione &in, const ledger::ArrRisultati &arr, bool verificaUsura, int superamentoSoglia)
{
    in.colonnaInteressi = ledger::ColonnaInteressi(arr, verificaUsura, superamentoSoglia);
    in.colonnaRivalutazione = ledger::ColonnaRivalutazione(arr);
    in.colonnaNuoveSomme = ledger::ColonnaNuoveSomme(arr);
    in.colonnaPagamenti = ledger::ColonnaPagamenti(arr);
    in.intNuoviCapitali = ledger::ContaNuoviCapitali(arr);
    in.intPagamenti = ledger::ContaPagamenti(arr);
    const int n = arr.numeroRecord();
    const ledger::RisultatoMovimento ultimo = n > 0 ? arr.at(n - 1) : ledger::RisultatoMovimento{};
    in.dblSaldoCapitale = ultimo.dblCapitaleResiduo;
    in.dblSaldoAccessori = ultimo.dblAccessoriResidui;
    in.dblSaldoRivalutazione = ultimo.dblRivalutazioneResidua;
    in.dblSaldoInteressi = ultimo.dblInteressiResidui;
}

TestiSituazione SituazioneIniziale(bool bCalcoloTassoUsura)
{
    TestiSituazione t;
    if (bCalcoloTassoUsura) {
        t.lblInteressi = QStringLiteral("Interessi totali maturati al ?\?-?\?-?\?\?\?:");
        t.lblVersamenti = QStringLiteral("Importi pagati e residuo da pagare");
        t.Label42Visibile = false;
    }
    return t;
}

// Boxes 0 and 1 must be filled before box 7, and boxes 0 to 3 before the percentages, which read
// them back. A caption that the case's branch does not write keeps the text it had in t:
// lblMaturati in an implied-rate case, lblInteressi in a plain one.
TestiSituazione MostraSituazioneContabile(const IngressiSituazione &in, TestiSituazione t)
{
    const double cambio = num::kLirePerEuro;

    t.lblTitolo = QStringLiteral("SITUAZIONE CONTABILE AL ") + in.txtDataFine;

    // The credit comes in the case's currency and the other box is converted from it: 1.936.270
    // Lire show as 1.000,00 Euro.
    if (in.bLire) {
        t.txtImporto[0] = F(in.txtPrecetto, kLire);
        t.txtImportoE[0] = F(in.txtPrecetto / cambio, kEuro);
    } else {
        t.txtImporto[0] = L(in.txtPrecetto);
        t.txtImportoE[0] = F(in.txtPrecetto, kEuro);
    }

    // The sums of the results' columns as the concise report totals them, each currency apart.
    const auto colonna = [&](int riga, const ledger::SommaColonna &c) {
        t.txtImporto[size_t(riga)] = F(c.inLire(), kLire);
        t.txtImportoE[size_t(riga)] = F(c.euro(), kEuro);
    };

    t.lblCapitali = QStringLiteral("Nuove somme aggiunte (n. ") + movimenti(in.intNuoviCapitali) + QStringLiteral("):");
    colonna(1, in.colonnaNuoveSomme);

    // Adds the figures as shown, so the total agrees with the boxes above it: 0.334 and 0.334 show
    // as 0,33 each and give 0,66, where the unrounded sum would show 0,67.
    t.txtImporto[7] = F(mostrato(t.txtImporto[0]) + mostrato(t.txtImporto[1]), kLire);
    t.txtImportoE[7] = F(mostrato(t.txtImportoE[0]) + mostrato(t.txtImportoE[1]), kEuro);

    colonna(2, in.colonnaInteressi);
    colonna(3, in.colonnaRivalutazione);

    t.lblRivalutazione = in.MaggiorDanno ? QStringLiteral("Maggior danno totale:") : QStringLiteral("Rivalutazione totale:");
    t.Label44 = in.MaggiorDanno ? QStringLiteral("Interessi e maggior danno totali:")
                                : QStringLiteral("Interessi e rivalutazione totali:");

    if (in.bCalcoloTassoUsura)
        t.lblInteressi = QStringLiteral("Interessi totali maturati al ") + in.txtDataFine + QStringLiteral(":");
    else
        t.lblMaturati = QStringLiteral("maturati al ") + in.txtDataFine;

    // Taken from the Euro box, so interest that rounds to 0,00 counts as none and gets no
    // percentage caption.
    const num::Currency interessi = mostratoCur(t.txtImportoE[2]);
    const num::Currency capitale = mostratoCur(t.txtImportoE[0]) + mostratoCur(t.txtImportoE[1]);
    // A reason left in strTassoNonRicavato has no effect in a plain case.
    const bool nonRicavato = in.bCalcoloTassoUsura && !in.strTassoNonRicavato.isEmpty();
    if (in.bCalcoloTassoUsura)
        t.lblPercInteressi = interessi > num::Currency()
                                 ? (nonRicavato ? QStringLiteral("(tasso della pratica = ")
                                                : QStringLiteral("(tasso annuale ricavato = ")) +
                                       F(in.TassoUsura.toDouble(), kTasso) + QStringLiteral("%)")
                                 : QString();
    else
        t.lblPercInteressi = media(interessi, capitale);
    t.lblPercRivalutazione = media(mostratoCur(t.txtImportoE[3]), capitale);

    // Here the two column sums are added before formatting, unlike box 7, which adds shown
    // figures.
    colonna(4, in.colonnaInteressi + in.colonnaRivalutazione);

    t.lblVersamenti = in.bCalcoloTassoUsura
                          ? QStringLiteral("Importi pagati e residuo da pagare")
                          : QStringLiteral("Importi da dedurre (n. ") + movimenti(in.intPagamenti) + QStringLiteral("):");
    colonna(5, in.colonnaPagamenti);

    // The balance is summed in Euro and its Lire are converted from that sum, whatever the case's
    // currency.
    const double saldo = in.dblSaldoCapitale + in.dblSaldoAccessori + in.dblSaldoRivalutazione + in.dblSaldoInteressi;
    t.txtImporto[6] = L(saldo);
    t.txtImportoE[6] = F(saldo, kEuro);

    t.Label42Visibile = !in.bCalcoloTassoUsura;
    // Must be tested before the plain implied-rate branch: bCalcoloTassoUsura is true here too,
    // and that branch would state TassoUsura as the rate found.
    if (nonRicavato) {
        // No rate was found: the capital does not "azzerarsi" at any rate, and none is claimed.
        t.lblDiCui = QStringLiteral("Non è stato possibile ricavare il tasso praticato: ") + in.strTassoNonRicavato +
                     QStringLiteral(".");
        if (interessi > num::Currency())
            t.lblDiCui += QStringLiteral(" Gli interessi indicati sono calcolati al tasso della pratica (") +
                          F(in.TassoUsura.toDouble(), kTasso) + QStringLiteral("% annuo).");
    } else if (in.bCalcoloTassoUsura) {
        // The interest is quoted from the text of box 2, so sentence and box cannot differ.
        t.lblDiCui = QStringLiteral("Il capitale erogato si \"azzera\", nel periodo indicato, ") +
                     QStringLiteral("con la corresponsione di ") + in.strSimboloEuro + QStringLiteral(" ") +
                     t.txtImportoE[2] + QStringLiteral(" di interessi; ") +
                     QStringLiteral("tale importo corrisponde ad un tasso praticato (ricavato) pari al ") +
                     F(in.TassoUsura.toDouble(), kTasso) + QStringLiteral("% annuo.");
    } else {
        // The breakdown uses the case's currency alone, and each part is rounded by itself. Four
        // parts of 0.004 Euro each show 0,00, while the balance box shows 0,02.
        const auto cifra = [&](double euro) { return in.bLire ? L(euro) : F(euro, kEuro); };
        t.lblDiCui = QStringLiteral("Capitale = ") + cifra(in.dblSaldoCapitale) + QStringLiteral(" -- ") +
                     QStringLiteral("Accessori = ") + cifra(in.dblSaldoAccessori) + QStringLiteral(" -- ") +
                     (in.MaggiorDanno ? QStringLiteral("Maggior danno = ") : QStringLiteral("Rivalutazione = ")) +
                     cifra(in.dblSaldoRivalutazione) + QStringLiteral(" -- ") + QStringLiteral("Interessi = ") +
                     cifra(in.dblSaldoInteressi);
    }
    return t;
}

} // namespace case_form
