#pragma once

// From the case window's records to what the engine reads: the one capture of ParametriCaso
// (inside ParametriGenerazione) that the commands ending the legal data and calculating the case
// make, and the copies back that follow them.

#include "case_entry/IngressiPannelli.h"
#include "case_entry/MembriPratica.h"

#include "ledger/PraticaCorrente.h"
#include "schedules/ParametriGenerazione.h"

namespace case_entry {

// The open case's record, the window's members and controls, and the side's Euribor options, as
// the rebuild of the generated rows and the calculation read them. The special-rate entry each
// side passes is the list's chosen one (lstTasso), which tells the variants of one kind apart
// (7 or 9 points, gross or net yield).
schedules::ParametriGenerazione CatturaParametri(const MembriPratica &membri, const IngressiPannelli &ingressi,
                                                 const ledger::PraticaAperta &caso);

// The rate choice of one side as the rate lookups take it.
ledger::SceltaTassoLato SceltaTasso(const MembriLato &lato, int lstTasso, const ledger::OpzioniEuribor &euribor);

// The credit-type flag the rebuild raised (ParametriGenerazione.finestra), back into the members.
void RiportaFlagTipoCredito(const ledger::ParametriCaso &finestra, MembriPratica &membri);

// The window's rate-kind flags and bInteressi copied into PraticaCorrente, as the end of the legal
// data does before the generated rows are built.
void CopiaFlagInPratica(const MembriPratica &membri, ledger::SchedaPratica &pratica);

} // namespace case_entry
