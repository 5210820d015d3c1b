#pragma once

// Rate schedules and generated ledger rows: what closing a case's legal data writes into its work
// ledger, so that every rate option of the case computes. Pure C++ over QtCore and the ledger
// engine's model; the reference tables are read only through ledger::DatiRiferimento.
//
//  GeneraRigheAutomatiche.h  the rebuild, one unit, in the fixed order of its steps; the credit-type
//                            flag; the same over the work table Scal in one transaction.
//  ParametriGenerazione.h    the record the case window fills once per close (PraticaCorrente, its
//                            members and controls, the debtor members ParametriCaso lacks), the
//                            case period, the side enum.
//  RigheRivalutazione.h      via-via re-revaluation dates (year ends, month ends, anniversaries).
//  RigheCapitalizzazione.h   capitalisation dates; arrMesiAnatocismo with a range check.
//  TrimestriUsura.h          one row before each usury quarter of the case.
//  RigheEuribor.h            Euribor rate rows of either side under the four fixing rules.
//  SemestriRimborsi.h        tax-refund half-years, their rates and the two no-interest markers.
//  ScalaTassiCreditore.h     the creditor schedule: table copy, points and minimum, carries.
//  ScalaTassiDebitore.h      the debtor schedule, walking the debtor rows only.
//  CopiaTabelleTassi.h       what the two schedules share (kind dispatch, copies, brackets, carry).
//  InteressiPeriodo.h        quick interest over the legal or late-payment history, or at one rate,
//                            with the sub-period detail; the conventional rate is a parameter.
//  CampiData.h               NormalizzaData, CompletaAnno and the date keys as pure functions.
//  ContaMovimenti.h          the movement count of a saved case (ScalTot).
//
// What holds for a ledger after GeneraRigheAutomatiche:
//  - every generated row has TassoAuto True (a rebuild deletes it, a save never keeps it); debtor
//    generated rows also TassoDebitore True, their rate in Tasso_Deb;
//  - the user rows of the ledger are kept (none on the first close of a new case) and carry the
//    rate in force of each side that a schedule walked;
//  - whole calendar years are covered: rows outside the case period are for the calculation's
//    preparation to drop.

#include "schedules/CampiData.h"
#include "schedules/ContaMovimenti.h"
#include "schedules/GeneraRigheAutomatiche.h"
#include "schedules/InteressiPeriodo.h"
#include "schedules/ParametriGenerazione.h"
#include "schedules/RigheCapitalizzazione.h"
#include "schedules/RigheEuribor.h"
#include "schedules/RigheRivalutazione.h"
#include "schedules/ScalaTassiCreditore.h"
#include "schedules/ScalaTassiDebitore.h"
#include "schedules/SemestriRimborsi.h"
#include "schedules/TrimestriUsura.h"
