#pragma once

// The rebuild of a case's generated ledger rows, run when the legal data are closed: the earlier
// generated rows go (the whole ledger on the first close of a new case), then the builders run in
// a fixed order, each under its own condition. The order is part of the result: the tax-refund
// builders rate every row present when they run, and the creditor schedule rates every creditor
// row of the ledger.
//
//  step  builder                                   when
//   2    re-revaluation rows                       via-via revaluation
//   3    capitalisation rows                       bCapitalizzazione
//   4    index switch 31-12-1997 (L. 449/1997)     index series 1 (sliding scale)
//   5    usury quarters                            bTassoUsura
//   6    creditor Euribor rows                     creditor on Euribor
//   7    debtor Euribor rows                       bTassoDebitore, debtor on Euribor
//   8    creditor tax-refund half-years            creditor on the refund rate
//   9    debtor tax-refund half-years              bTassoDebitore, debtor on the refund rate
//  10    creditor rate schedule                    always
//  11    debtor rate schedule                      bTassoDebitore
// then the window's credit-type flag is raised.

#include "schedules/ParametriGenerazione.h"

#include "ledger/DatiRiferimento.h"

#include "foundation/db/Database.h"

namespace schedules {

inline const QString kCausaleCambioIndici = QStringLiteral("Indici: Scala mobile -> Costo vita (L. 449/97)");

// One unit: on success `scal` holds the rebuilt ledger (user rows kept, or none on the first
// close of a new case) and p.finestra its raised credit-type flag; on failure (ledger::ErroreMotore:
// a date box that holds no date, Euribor options outside the program's lists) both are exactly as
// they were. The caller sets PraticaCorrente.GiaCalcolata afterwards.
void GeneraRigheAutomatiche(ledger::Scal &scal, const ledger::DatiRiferimento &ref, ParametriGenerazione &p);

// The flag of the credit type (panel of the credit type, 0..7) set True; no flag is cleared and
// any other type sets nothing. Types 2 and 7 both raise bLavoro1.
void AlzaFlagTipoCredito(ledger::ParametriCaso &finestra, int TipoCredito);

// The generated rows of a ledger (TassoAuto True), in ledger order: what the calculation takes
// beside the user rows.
ledger::Scal RigheGenerate(const ledger::Scal &scal);

// The same rebuild over the work table Scal of `dbScal` (dbLavoro in network mode, else
// dbArchivio): read, rebuilt in memory, written back in one transaction. A failure (engine or
// database) leaves the table as it was and is thrown on.
void GeneraRigheAutomatiche(const db::Database &dbScal, const ledger::DatiRiferimento &ref, ParametriGenerazione &p);

} // namespace schedules
