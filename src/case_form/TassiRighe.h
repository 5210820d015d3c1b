#pragma once

// The rates shown on the rows of the movements grid: the rate in force at a row's date on each
// side, read from the work ledger held in memory, and whether the user may overwrite it.
//
// The ledger is always read in one full order: Data, then generated rows before user rows
// (TassoAuto), debtor-schedule rows before the others (TassoDebitore), then Causale without regard
// to case, ties in ledger order. So the same ledger gives the same rates whether it lives in the
// archive or in the work database of network mode.

#include "case_form/ContestoGriglia.h"

#include "ledger/RigaScalare.h"

#include <QDate>
#include <QString>
#include <vector>

namespace case_form {

enum class LatoGriglia { Creditore, Debitore };

// Patterns of the rate cells: the creditor rate with four decimals in an implied-usury-rate case
// ("##0.0000"), three otherwise; the debtor rate always with three ("##0.000").
QString SchemaTasso(const ContestoGriglia &c, LatoGriglia lato);
// A rate (percent) written as the cell holds it: "5,500", "0,0000".
QString TestoTasso(const ContestoGriglia &c, LatoGriglia lato, double tasso);

// Positions of the ledger rows that give the side a rate, in the full order: a rate above 0, or a
// generated row's own rate of 0 (ledger::ZeroETasso: a table's 0 % is a rate).
std::vector<int> RigheTasso(const ledger::Scal &scal, LatoGriglia lato);
// The same, generated rows only.
std::vector<int> RigheTassoGenerate(const ledger::Scal &scal, LatoGriglia lato);

// The rate in force at the date on the side (TassoCreditoreRiga / TassoDebitoreRiga):
//  - 0 when the side takes its rate from the user's brackets;
//  - otherwise the rate of the last row giving one (RigheTasso; on a locked side, TassoBloccato,
//    the generated rows only) dated on or before the date (on the day of a change, the last row
//    of that day);
//  - the side's conventional rate when every positive-rate row is dated after the date;
//  - the typed conventional or fixed rate (0 when the box is empty) when the ledger holds none.
// A null date counts as before every row.
double TassoInVigore(const ledger::Scal &scal, const ContestoGriglia &c, LatoGriglia lato, const QDate &data);

// The lock rule of the side's rate cells: open only on variable rates (form 0) with none of the
// kinds legal rate, prime rate, official rate, welfare late rate, public-works rate, late-payment
// rate, Euribor and land-credit rate. A fixed rate and the brackets lock them.
bool TassoBloccato(const ContestoGriglia &c, LatoGriglia lato);
// The side's rate is the free conventional rate the user types ("Convenzionale libero" on the
// payments tab): its cells of the grid may be emptied. A debtor side counts only when a debtor
// rate applies.
bool TassoLibero(const ContestoGriglia &c, LatoGriglia lato);

// The creditor rate the refresh of the payments tab writes into a dated row (AggiornaTassiGriglia):
//  - 0 on brackets;
//  - on a locked side (TassoBloccato), the rate in force at the date: the program's rate, which
//    follows the case's rate kind;
//  - with the free rate, the rate of the first positive-rate user row of the same date;
//  - otherwise the rate of the first positive-rate user row dated on or after the date;
//  - when the ledger holds no row outside the debtor schedule, the typed conventional rate;
//  - when no user row answers, the rate in force at the date (our choice: the row shows what the
//    calculation will apply to it).
double TassoCreditoreAggiornato(const ledger::Scal &scal, const ContestoGriglia &c, const QDate &data);

} // namespace case_form
