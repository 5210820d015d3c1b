#pragma once

// The debtor rate schedule: the rate that applies while the case's capital is negative. The same
// kinds as the creditor schedule, written as debtor rows (rate in Tasso_Deb, TassoDebitore True).

#include "schedules/ParametriGenerazione.h"

#include "ledger/DatiRiferimento.h"

namespace schedules {

inline const QString kCausaleScaglioneDebitore = QStringLiteral("Decorrenza tasso debitore a scaglioni");

// Differences from the creditor schedule:
//  - every copied row stands one day before its table date (the day-after option is the
//    creditor's only), and its text joins " debitore dal ";
//  - the walks go over the debtor rows only (Data, TassoAuto, TassoDebitore DESC): a row of the
//    other side never gives or takes a debtor rate here, and the first debtor row carries the
//    conventional debtor rate;
//  - the change and minimum texts are the debtor's ("decorre nuovo T.U.R. debitore: 3,5%",
//    "decorre tasso debitore minimo (e non 2%)"), the late-payment one "... debitore aumentato
//    di 7 punti: 9,5%";
//  - the tax-refund kind returns at once: no copy, no brackets, no carry.
// A prime rate closes on 31-12-2004 as on the creditor side, the debtor rows after it at 0.
void InserisciTassiDebitore(ledger::Scal &scal, const ledger::DatiRiferimento &ref, const ParametriGenerazione &p);

} // namespace schedules
