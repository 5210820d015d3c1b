#pragma once

// Ledger engine, first half: the model the case walk computes over and the lookups it calls.
// Pure C++ over QtCore; no window, no database access while a case is computed.
//
// What is here, and what the walk (EseguiConteggio) builds on:
//
//  RigaScalare.h       RigaScalare (13 columns; an empty value is std::nullopt, not 0) and Scal,
//                      the in-memory ledger; OrdinaScal / Precede for the five read orders
//                      (Conteggio is the walk's: Data, TassoAuto, AnticipoE DESC, Causale); the
//                      Causale markers and DaSaltare, the walk's skip rule. RigaDaRecord /
//                      ValoriRiga convert to and from the Scal / ScalTot tables.
//  RisultatoMovimento.h RisultatoMovimento (39 fields) and ArrRisultati: scrivi(k, record) resizes
//                      to upper bound k and writes position k - 1; record(k) amends; the spare
//                      element at the upper bound is never read. CausaleRisultato strips markers.
//                      ContaNuoviCapitali, ContaPagamenti, SommaNuoviCapitali.
//  PraticaCorrente.h   SchedaPratica, OpzioniEuribor, PraticaAperta (the three module instances),
//                      AzzeraVariabiliPratica, ChiavePratica; ParametriCaso, the plain record of
//                      the case window's members and controls the walk reads (captured once per
//                      command by the window).
//  DatiRiferimento.h   DatiRiferimento: every reference table, immutable, loaded once per
//                      calculation by CaricaDatiRiferimento(dbArchivio, datDataLimite).
//  Riferimenti.h       Lookups over it: CalcolaTassoSoglia (usury threshold, by the law in force on
//                      the day), the Euribor functions, InteressiRendistato / InteressiRendimentoBOT,
//                      UltimoIndiceDisponibile, LeggiCoefficienteDiCorrezione,
//                      CoefficienteRivalutazione (with a notice instead of a division by 0),
//                      PercentualeRivalutazione(75), TassoScaglione / VerificaScaglioni,
//                      TassoCreditoreAllaData / TassoDebitoreAllaData.
//  TassiScal.h         UltimoTassoScal, UltimoTassoDebitoreScal over the live ledger;
//                      CursoreScal with RiportaTassoPrecedente / TassoRigaPrecedente.
//  Calendario.h        GiorniDelMese, FineMese, GiorniConMesiDi30 (30/360), DataValida, GiorniTra,
//                      LeggiData / TestoData ("dd-mm-yyyy").
//  (numbers written into descriptions use num::toGeneralTextSingle / num::toGeneralText of
//  foundation/numeric/Formati.h: "2,75", "12,6"; patterns read back: num::formatAndReadBack.)
//  Errori.h            ErroreMotore: a typed error with the Italian text for MsgErrore.
//
// The calculation itself:
//
//  Conteggio.h         CalcolaPratica (the calculate command's sequence: implied-rate search in
//                      the usury edition, PreparaScalare, EseguiConteggio) over a DatiConteggio
//                      (case record, window values, user rows, generated rows, reference data,
//                      the case's curResiduoTassoRicavato); EsitoConteggio holds the records, the
//                      totals, the notices and the effects for the window, or an error text.
//  StatoConteggio.h    The walk's running state and the two passes (Passo).
//  TassoRicavato.h     CalcolaTassoRicavato, the implied-rate search, and its texts.
//  LimiteSanzioni.h    The 200 % civil-sanctions cap: crossing days and the rebuilt ledger.
//  IndiceTassiScal.h   UltimoTassoScal / UltimoTassoDebitoreScal from an index, for the walk.
//
// Invariants the walk can rely on:
//  - Amounts are Euro inside the engine; a Lire amount is / 1936.27 (num::lireToEuro).
//  - Rates are annual percentages; a rate read from a Single column or table is its float value
//    (2.1 enters as 2.0999999046...), a Currency rate has exactly 4 decimals.
//  - Every lookup is a pure function of its arguments and the DatiRiferimento: calling it twice
//    gives the same answer, and none of them writes anything but RiportaTassoPrecedente (the
//    cursor's current row).
//  - A lookup that finds nothing answers the documented neutral value (0 rate, 0 index, link 1)
//    and never divides by zero; conditions that must stop a calculation (brackets missing, option
//    texts outside the program's lists) throw ErroreMotore before any result is written.
//  - Before the walk: call VerificaScaglioni when a side uses the brackets, and load the reference
//    data once; during the walk: hand the same DatiRiferimento to every lookup.

#include "ledger/Calendario.h"
#include "ledger/Conteggio.h"
#include "ledger/DatiRiferimento.h"
#include "ledger/Errori.h"
#include "ledger/PraticaCorrente.h"
#include "ledger/Riferimenti.h"
#include "ledger/RigaScalare.h"
#include "ledger/RisultatoMovimento.h"
#include "ledger/TassiScal.h"
