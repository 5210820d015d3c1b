#pragma once

// Re-revaluation rows: the dates at which a capital revalued "via-via" is brought up to date, so
// that the walk closes a period there.

#include "schedules/ParametriGenerazione.h"

namespace schedules {

// Answer of the re-revaluation period question.
inline constexpr int kRivalutazioneAnnuale = 0;     // "Annualmente": 31-12 of every year
inline constexpr int kRivalutazioneMensile = 1;     // "Mensilmente": every month end
inline constexpr int kRivalutazioneDopo365 = 2;     // "Dopo 365 giorni": every anniversary of the start

// Appends one generated row per date, whole calendar years from the start year to the final year
// (rows outside the case period are dropped by the ledger preparation). Answer 2 starts from the
// year after the start year; a 29 February start stands on 28 February in common years. Any other
// answer writes nothing.
void InserisciRivalutazioniViaVia(ledger::Scal &scal, const PeriodoCaso &periodo, int PeriodoRivalutazione);

} // namespace schedules
