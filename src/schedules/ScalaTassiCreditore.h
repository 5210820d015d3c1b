#pragma once

// The creditor rate schedule: the history of the case's creditor rate kind copied into the
// ledger as generated rate-change rows, the points and the minimum rate applied to each change,
// and the rate in force carried onto every other row.

#include "schedules/ParametriGenerazione.h"

#include "ledger/DatiRiferimento.h"

namespace schedules {

inline const QString kCausaleFinePrime = QStringLiteral("Ultimo giorno di rilevazione del tasso Prime-Rate");
inline const QString kCausaleScaglioneCreditore = QStringLiteral("Decorrenza tasso creditore a scaglioni");


// The rate kind decides (first flag set, in this order): legal rate, prime, T.U.R., BOT yield,
// Rendistato, INPS, public works, late payment (D.Lgs. 231/2002), land credit, tax refunds
// (nothing: the half-year builder rated the rows), late enrolment, instalments, late payment of
// public bodies, "Convenzionale libero" (nothing at all); none of them (fixed rate, Euribor,
// brackets): the bracket start rows when the rate goes by brackets, then the final carry.
//
// A copied table row stands on its date minus one day (the table date itself when the case
// counts a change from the day after, except the legal rate, always minus one day). Copied rows
// are generated rows whatever the table row says, and carry no amount. The walk over the whole
// ledger then:
//  - a change row (generated, rate not 0): rate + points, held at the minimum, text of the kind
//    quoting the table rate; legal rate: + points, no minimum, text kept; late payment: + 7 or
//    + 9 points (choice "MORA7" / "MORA9"), text quoting the raised rate;
//  - any other row: the rate of the row before it in the ledger order (Data, TassoAuto,
//    TassoDebitore DESC), the conventional rate for the first row.
// A prime-rate case ending after 31-12-2004 closes with a 0-rate row on that day; the rows after
// it, carried the last prime rate by the walk, take its 0.
//
// Final carry: generated rows with a rate of their own (Euribor) keep it; every other row takes
// the rate in force. A capitalisation row without a rate takes it too: left unrated, the rows
// after it would carry 0 and a fixed rate would stop at the first capitalisation.
void InserisciTassiCreditore(ledger::Scal &scal, const ledger::DatiRiferimento &ref, const ParametriGenerazione &p);

} // namespace schedules
