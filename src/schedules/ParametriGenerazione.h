#pragma once

// What the rebuild of the generated ledger rows reads from the open case: the case record, the
// case window's members and controls (creditor and debtor rate choices, points, minimum rates,
// options), captured once by the command that closes the legal data. Plus the small helpers the
// builders share: the case period read from the date boxes and the constructors of generated rows.
//
// Every builder works on an in-memory ledger (ledger::Scal) and reads the reference tables only
// through ledger::DatiRiferimento; none touches the database.

#include "ledger/PraticaCorrente.h"
#include "ledger/RigaScalare.h"

#include <QDate>
#include <QString>

namespace schedules {

struct ParametriGenerazione
{
    QString strStato;               // how the case window was opened: "Nuovo", "Modifica", "Duplica"
    ledger::SchedaPratica pratica;  // PraticaCorrente
    ledger::ParametriCaso finestra; // the case window; the rebuild raises its credit-type flag
    // Debtor members of the case window that ParametriCaso does not carry.
    float sngTassoMinimo_Deb = 0;   // debtor minimum rate, percent; 0 none
    int intTassoSpeciale_Deb = 255; // debtor special-rate choice in CodiceTasso order; 255 none
    bool bTassoLibero_Deb = false;  // debtor choice "Convenzionale libero"
};

// The side of the case a builder writes: the creditor's rate in Tasso, the debtor's in Tasso_Deb
// on rows marked TassoDebitore.
enum class Lato { Creditore, Debitore };

// The case period of the date boxes txtDataInizio / txtDataFine.
struct PeriodoCaso
{
    QDate inizio; // S
    QDate fine;   // F
};
// Throws ledger::ErroreMotore naming the box when it holds no date: a builder never runs on a
// period it cannot read.
PeriodoCaso LeggiPeriodo(const ledger::ParametriCaso &finestra);

// A generated row with the three columns every builder sets (Data, Causale, TassoAuto True); the
// other columns stay empty, as a statement naming only those columns leaves them.
ledger::RigaScalare RigaGenerata(const QDate &data, const QString &causale);

// The day-after convention: a rate that counts from day D stands on a row dated D - 1.
inline QDate GiornoPrima(const QDate &d) { return d.addDays(-1); }

} // namespace schedules
