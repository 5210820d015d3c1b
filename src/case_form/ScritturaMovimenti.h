#pragma once

// The movements grid and the work ledger Scal: the grid is the user's copy of the case's
// movements, the ledger what the calculation and the save work on. ScriviMovimentiScal writes the
// grid into the ledger, CaricaGrigliaMovimenti fills the grid from it when a case is reopened.
// Generated rows of the ledger (rate changes, capitalisation, the final row) are never touched.
//
// Scal lives in the archive, or in the work database of network mode: the StatoGlobale overloads
// choose it (DatabaseLavoro, TabellaLavoro).

#include "case_form/MovimentiModel.h"

#include "ledger/DatiRiferimento.h"
#include "ledger/RigaScalare.h"

#include "schedules/ParametriGenerazione.h"

#include "foundation/Globali.h"
#include "foundation/db/Database.h"

namespace case_form {

// The ledger as stored, in the table's own order (the order ties keep in every read order).
ledger::Scal LeggiScal(const db::Database &db, const NomeTabella &tabella);
ledger::Scal LeggiScal(const StatoGlobale &g);

// The statements that replace every user row of the ledger with `movimenti` (user rows as
// MovimentiModel::RigheScal gives them), inside the caller's transaction.
void SostituisciRigheUtente(const db::Database &db, const NomeTabella &tabella, const ledger::Scal &movimenti);

// Replaces every user row of the ledger with the grid's movements (MovimentiModel::RigheScal), in
// one transaction, then gives the model the ledger as it now stands, so the rates of the rows see
// a typed rate at once. Answers the number of movements written (PraticaCorrente.Movimenti).
// On failure it throws (db::Error): the ledger and the model's copy are as they were, and the
// command that asked must stop.
int ScriviMovimentiScal(const db::Database &db, const NomeTabella &tabella, MovimentiModel &model);
int ScriviMovimentiScal(const StatoGlobale &g, MovimentiModel &model);

// The rebuild of the generated rows (schedules::GeneraRigheAutomatiche) over the work ledger as
// stored, written back whole in one transaction; answers the ledger as it now stands. On failure
// (ledger::ErroreMotore, db::Error) it throws and the ledger and `p` are as they were.
ledger::Scal GeneraRigheScal(const db::Database &db, const NomeTabella &tabella, const ledger::DatiRiferimento &ref,
                             schedules::ParametriGenerazione &p);

// One user row of the ledger as a grid row: kind from the sign and Accessorio (an amount of 0 is
// a payment when Anticipo is empty, as a payment of 0 is written, or ImputazioneACapitale is
// True), currency from ValutaOriginaria ("L" Lire, anything else Euro), the amount with its stored
// sign, the imputation of a payment, the rates with the grid's patterns, the Causale as stored.
RigaMovimento RigaDaScal(const ledger::RigaScalare &riga, const ContestoGriglia &contesto);

// The load of a saved case into the grid: nothing when the case has no movements (movimenti below
// 1: the grid is not cleared); otherwise row 1 the starting capital and rows 2 on the user rows of
// the ledger in date order (rows of one date in table order), at least two rows. The model's
// ledger copy becomes the ledger read.
void CaricaGrigliaMovimenti(const db::Database &db, const NomeTabella &tabella, MovimentiModel &model, int movimenti);
void CaricaGrigliaMovimenti(const StatoGlobale &g, MovimentiModel &model, int movimenti);

} // namespace case_form
