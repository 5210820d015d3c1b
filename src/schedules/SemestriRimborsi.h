#pragma once

// Tax-refund half-years (art. 44 D.P.R. 29-9-1973 n. 602): interest on a refund of taxes paid in
// excess is due for every full half-year between the payment and the refund order, the first one
// excluded. A side on this rate has its ledger cut at the calendar half-years (1 January, 1 July);
// each cut carries the rate in force on the half-year's first day.

#include "schedules/ParametriGenerazione.h"

#include "ledger/DatiRiferimento.h"

namespace schedules {

inline const QString kPrimoSemestreSenzaInteressi = QStringLiteral("Prossimo: primo semestre intero senza interessi (art. 44)");
inline const QString kPorzioneSemestre = QStringLiteral("Prossimo: porzione di semestre non computabile");
inline const QString kPrimoSemestreSenzaInteressiDebitore =
    QStringLiteral("Prossimo debitore: primo semestre intero senza interessi (art. 44)");
inline const QString kPorzioneSemestreDebitore = QStringLiteral("Prossimo debitore: porzione di semestre non computabile");

// The refund rate in force on a day: the Tas_Rimborsi row with the latest Data not after it, the
// first row for an earlier day; 0 for an empty table.
float TassoRimborsiAllaData(const ledger::DatiRiferimento &ref, const QDate &giorno);

// For the side (Tasso for the creditor, Tasso_Deb and TassoDebitore for the debtor):
//  1. half-year rows on 31-12 of the year before each year from the start year to the final year,
//     and on 30-06 of each year whose 1 July is not after the final date;
//  2. every row the ledger holds now gets the side's rate in force on the day after its date;
//  3. of the rows just written, the earliest is deleted when it lies before the start date; the
//     earliest left dated on or after the start opens the first full half-year, which bears no
//     interest (rate 0, marker): for a start after 30 June the row of 31 December, not the row of
//     30 June that lies before the start and that the calculation drops;
//  4. the latest left gets rate 0 and the closing marker when fewer than 180 days follow it up to
//     the final date (this marker wins when it is the same row).
void InserisciSemestriRimborsi(ledger::Scal &scal, const ledger::DatiRiferimento &ref, const PeriodoCaso &periodo,
                               Lato lato = Lato::Creditore);
void InserisciSemestriRimborsiDebitore(ledger::Scal &scal, const ledger::DatiRiferimento &ref,
                                       const PeriodoCaso &periodo);

} // namespace schedules
