#pragma once

// What the movements grid reads of the open case: the case window fills one ContestoGriglia from
// the wizard's answers (dates, rate choices of both sides, credit type) and hands it to the grid's
// model, which never reaches into a window. The window hands it again whenever the answers change
// (coming back to the payments tab) and moves the final date when the correction dialog does.

#include "ledger/PraticaCorrente.h"

#include "foundation/numeric/Numeric.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

namespace case_form {

// Rate form of a side, as chosen on the wizard's fixed/variable panel.
enum FormaTasso : std::uint8_t {
    kTassiVariabili = 0, // rate tables, or the free conventional rate
    kTassoFisso = 1,
    kTassiScaglioni = 2, // the user's rate brackets (bank current account)
};

// One side of the case's rate (creditor or debtor twin).
struct LatoTassoGriglia
{
    std::uint8_t bytTassoFisso = kTassiVariabili;
    // The kind flags (bInteresseLegale, bTas_Prim, ...): eight of them lock the side's rate cells.
    ledger::SceltaTassoLato scelta;
    bool bTassoLibero = false;                 // kind "Convenzionale libero"
    // The working conventional rate (points and minimum applied): the rate before the side's
    // first rate row of the ledger.
    num::Currency curTassoConvenzionale;
    // The conventional or fixed rate as typed in the wizard's box; empty box = nothing. Taken when
    // the ledger holds no rate row of the side.
    std::optional<num::Currency> txtTassoConvenzionale;
    // The rate kind as the payments tab shows it ("Legale", "Convenzionale libero", ...).
    QString lblTassoApplicato;

    bool operator==(const LatoTassoGriglia &) const = default;
};

// Credit type "di lavoro (rapporti pubblici) maturato entro il 31-12-1994" (option 2 of the
// credit-type panel): the labour-credit cumulation warning looks at it.
inline constexpr int kCreditoLavoroPubblico = 2;

struct ContestoGriglia
{
    QDate datDataInizio; // txtDataInizio: start of the calculation
    QDate datDataFine;   // txtDataFine: its final date
    LatoTassoGriglia creditore;
    LatoTassoGriglia debitore;
    bool bTassoDebitore = false; // a debtor rate applies
    bool bLavoro1 = false;       // labour credit with interest and revaluation (types 2 and 7)
    bool bPrevid1 = false;       // welfare credit matured by 30-12-1991 (type 4)
    int intTipoCredito = -1;     // selected option of the credit-type panel; -1 none
    bool bCalcoloTassoUsura = false; // implied-usury-rate case
    QString strSimboloEuro = QStringLiteral("€");

    // Row 1, the starting capital: its currency (0 Lire, 1 Euro) and amount as typed.
    int intValuta = 1;
    num::Currency txtCapitale;

    bool operator==(const ContestoGriglia &) const = default;
};

} // namespace case_form
