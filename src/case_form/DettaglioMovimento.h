#pragma once

// The tab "Dettaglio dei conteggi" of a calculated case, one period at a time: the period, the
// sum due at its start and its parts (A), the revaluation or greater damage of the period with
// its ISTAT indices (B), the interest at the rate (C / C1) and at the usury threshold (C2), the
// total (D), the movement closing the period (E) and the balances left, each amount in Lire and
// in Euro; beside it the counters of the whole case. The analytic report lays out each period
// with the same lines.
//
// Boxes and captions keep the tab's numbering: amount boxes Text(i) / TextE(i), i from 0 to 15
// (0 the threshold interest, 1 A, 2 capital, 3 accessories, 4 interest, 5 B, 6 revaluation,
// 7 C, 8 revaluation left, 9 D, 10 E, 12 balance, 13 capital left, 14 accessories left,
// 15 interest left); captions Label(i), i from 0 to 45. Lire L(x) = x * 1936,27 as "#,##0",
// Euro "#,##0.00", dates "dd-mm-yyyy", days "###,##0", rates and indices as general numbers.

#include "ledger/RisultatoMovimento.h"

#include <QString>
#include <array>

namespace case_form {

inline constexpr int kBoxDettaglio = 16;
inline constexpr int kLabelDettaglio = 46;

// What the detail reads of the case besides the results.
struct ContestoDettaglio
{
    bool MesiDi30GG = false;
    bool VerificaUsura = false;
    int SuperamentoSoglia = 0;        // 1: the threshold replaces the agreed rate
    bool MaggiorDanno = false;
    bool bTas_Rimborsi = false;       // the creditor rate is the tax-refund rate
    bool bRivalutazioneSuCapitale = false;
    bool bCalcoloSuCapitaleRivalutato = false;
    bool bRivalutazioneViaVia = false;
    int intMetodo = 0;                // 0 absolute, 1 fractional
    bool bTas_Prim = false;           // the creditor rate is the prime rate
    bool bLire = false;               // optValuta(0): the case's amounts are in Lire
    QString strSimboloEuro = QStringLiteral("€");
};

// The frame of counters, written when the tab is entered.
struct TotaliDettaglio
{
    QString Label39;   // "Totale movimenti:" CR LF "n. 5"
    QString Label41;   // "Saldo totale:" CR LF "€. 1.234,56"
    QString Label40;   // bookkeeping movements without amount
    bool bPassaggioCostoVita = false;

    bool operator==(const TotaliDettaglio &) const = default;
};
// MostraTotaliDettaglio; with no result every text is empty.
TotaliDettaglio MostraTotaliDettaglio(const ledger::ArrRisultati &arr, const QString &strSimboloEuro);

enum class ColoreCasella { Bianco, Pulsante };   // white, or the button-face colour

// The notices of the tab that outlive one period: they keep their state from one period to the
// next (the prime-rate notice, once shown, stays while the window is open).
struct AvvisiDettaglio
{
    bool lblMessaggioVisibile = false;  // with shpMessaggio
    QString lblMessaggio;
    enum class Label4 { Nascosto, CostoVita, PrimeRate } label4 = Label4::Nascosto;
    ColoreCasella riga0 = ColoreCasella::Bianco;
    ColoreCasella riga7 = ColoreCasella::Bianco;

    bool operator==(const AvvisiDettaglio &) const = default;
};

inline const QString kAvvisoCostoVita =
    QStringLiteral("ATTENZIONE: dal 01-01-1998 si utilizzano gli indici del c.d. \"Costo Vita\"");
inline const QString kAvvisoPrimeRate = QStringLiteral(
    "Dalla data del 1° gennaio 2005 il tasso prime-rate non è più rilevato dall'A.B.I. e non è più calcolabile");

struct VistaDettaglio
{
    std::array<QString, kBoxDettaglio> Text;
    std::array<QString, kBoxDettaglio> TextE;
    std::array<QString, kLabelDettaglio> Label;
    QString lblPeriodoMovimento;
    QString lblValutaCapitale;
    QString lblValutaMovimento;
    // Label(15), Text(0), TextE(0): shown only with the usury check.
    bool sogliaVisibile = true;
    bool label15RossoScuro = false;     // "C2) -- Tasso-soglia non applicabile"
    bool bSegnale = false;              // the capital notice beeps
    AvvisiDettaglio avvisi;

    bool operator==(const VistaDettaglio &) const = default;
};

// MostraDettaglioMovimento: the period at position index (0 to n - 1) of the results, with the
// notices as they stand. A position outside the results shows nothing: the view comes back
// empty, notices unchanged.
VistaDettaglio MostraDettaglioMovimento(const ledger::ArrRisultati &arr, int index, const ContestoDettaglio &c,
                                        const AvvisiDettaglio &avvisi, bool bPassaggioCostoVita);

} // namespace case_form
