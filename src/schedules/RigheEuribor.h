#pragma once

// Euribor rows: a case side on the Euribor rate gets one generated rate-change row per fixing its
// options pick (tenor, fixing rule, day basis), with the side's points added.

#include "schedules/ParametriGenerazione.h"

#include "ledger/DatiRiferimento.h"

namespace schedules {

// One row per candidate of ledger::FixingEuriborDelPeriodo: from the fixing in force at the
// case's start to the last whose row falls on or before its final date, only those inside the
// table. For each:
//  - first-day and quarterly rules: the fixing of the candidate day F, the row dated F - 1;
//  - monthly mean: the mean of the month's real fixings, the row dated F - 1;
//  - last-day rule: the month's last fixing of the tenor, the row standing on that fixing day.
// Rate = fixing + points, kept to four decimals (half to even), in Tasso for the creditor, in
// Tasso_Deb with TassoDebitore for the debtor.
//
// A fixing the table lacks (after its last date, or a tenor the fixing day does not hold) writes
// no row and stops nothing: the rate before it runs on, and the calculation names those days
// (ledger::PeriodiSenzaEuribor). Any other rule text writes nothing; tenor and basis outside the
// program's lists throw ledger::ErroreMotore.
void InserisciTassiEuribor(ledger::Scal &scal, const ledger::DatiRiferimento &ref, const PeriodoCaso &periodo,
                           const ledger::OpzioniEuribor &opzioni, float punti, Lato lato = Lato::Creditore);

// The debtor twin: InserisciTassiEuribor(..., Lato::Debitore).
void InserisciTassiEuriborDebitore(ledger::Scal &scal, const ledger::DatiRiferimento &ref,
                                   const PeriodoCaso &periodo, const ledger::OpzioniEuribor &opzioni, float punti);

} // namespace schedules
