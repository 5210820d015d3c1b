#pragma once

// Euribor rows: a case side on the Euribor rate gets one generated rate-change row per fixing its
// options pick (tenor, fixing rule, day basis), with the side's points added.

#include "schedules/ParametriGenerazione.h"

#include "ledger/DatiRiferimento.h"

namespace schedules {

// Candidates are the first days of every month (every quarter under the quarterly rule) of the
// start year to the final year, used from 30-12-1998 up to the latest date on file (of
// Tas_Euribor360, whatever the basis). For each:
//  - first-day and quarterly rules: the fixing of the candidate day F, the row dated F - 1;
//  - monthly mean: the mean of the month's real fixings, the row dated F - 1;
//  - last-day rule: the latest fixing on or before the month's last day, the row standing on that
//    fixing day.
// Rate = fixing + points, kept to four decimals (half to even), in Tasso for the creditor, in
// Tasso_Deb with TassoDebitore for the debtor.
//
// A fixing day without a row never stops the build and the search back is bounded: the nearest
// earlier fixing of the table gives the rate (under the last-day rule a month without any row
// stands on its first day); a candidate with no fixing at all before it is passed over. A month
// without real fixings takes the mean of the latest earlier month that has some. Any other rule
// text writes nothing; tenor and basis outside the program's lists throw ledger::ErroreMotore.
void InserisciTassiEuribor(ledger::Scal &scal, const ledger::DatiRiferimento &ref, const PeriodoCaso &periodo,
                           const ledger::OpzioniEuribor &opzioni, float punti, Lato lato = Lato::Creditore);

// The debtor twin: InserisciTassiEuribor(..., Lato::Debitore).
void InserisciTassiEuriborDebitore(ledger::Scal &scal, const ledger::DatiRiferimento &ref,
                                   const PeriodoCaso &periodo, const ledger::OpzioniEuribor &opzioni, float punti);

} // namespace schedules
