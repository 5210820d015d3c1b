#pragma once

// The steps the creditor and the debtor rate schedules share: which rate kind a side takes, the
// copy of a statutory table or of a yield table into the ledger, the bracket start rows, the
// carry walks and the rate texts.

#include "schedules/ParametriGenerazione.h"

#include "ledger/DatiRiferimento.h"
#include "ledger/TassiScal.h"

#include "foundation/numeric/Numeric.h"

namespace schedules {

enum class GenereScheda {
    Tabella,  // a statutory or yield table is copied
    Rimborsi, // tax refunds: the half-year builder wrote the rates, nothing more to do
    Libero,   // "Convenzionale libero": the ledger stays as it is
    Nessuno,  // fixed rate, Euribor or brackets: bracket rows (if any), then the final carry
};

struct TipoTasso
{
    GenereScheda genere = GenereScheda::Nessuno;
    ledger::TabellaTassi tabella = ledger::TabellaTassi::Tas_Lega; // for Tabella
};

// The first flag set, in the schedules' order: legal, prime, T.U.R., BOT, Rendistato, INPS, public
// works, late payment, land credit, refunds, late enrolment, instalments, late payment of public
// bodies, then the free rate. The Euribor flag is not read (its rows are already there).
TipoTasso TipoTassoLato(const ledger::SceltaTassoLato &scelta, bool bTassoLibero);

// A rate in a description: the Single's general text, decimal comma ("2,75", "3").
QString TestoTasso(float tasso);

// Copies every row of a statutory table as a generated row dated `spostamento` days before the
// table date, rate in the side's column, Chiave of the table row, Causale "<text> dal <date>"
// ("<text> debitore dal <date>" for the debtor), no amount.
void CopiaTabella(ledger::Scal &scal, const ledger::DatiRiferimento &ref, ledger::TabellaTassi tabella,
                  int spostamento, Lato lato);
// The yield tables (Rendimento_BOT, Rendistato): gross or net yield, Chiave "VELSOR",
// "Rendimento dei BOT al 2,1% dal 01-07-2003" (the debtor's the same words).
void CopiaRendimenti(ledger::Scal &scal, const ledger::DatiRiferimento &ref, ledger::TabellaTassi tabella,
                     bool lordo, int spostamento, Lato lato);

// One full row per distinct start date of the case's brackets of the side, in DataInizio then
// IDScaglione order: the side's rate empty (the carry fills it), the other side's 0, Chiave
// "VELSOR", dated the day before the bracket starts, so that
// the bracket's rate runs from the first day the user typed (a row's period counts the days
// after its date).
void InserisciRigheScaglioni(ledger::Scal &scal, const ledger::DatiRiferimento &ref, const QString &chiave,
                             Lato lato);

// A change row of the side: generated, with a rate given, 0 % included (a table row is a change
// whatever its rate; only a row with no value is none).
bool ERigaCambio(const ledger::RigaScalare &r, Lato lato);

// The cursor the walks of a side use: every row for the creditor, the debtor rows only for the
// debtor, in the order Data, TassoAuto, TassoDebitore DESC.
ledger::CursoreScal CursoreLato(ledger::Scal &scal, Lato lato);

// The final carry of a side: change rows keep their rate, capitalisation rows keep theirs (the
// completion before the calculation rates those left empty), every other row of the walk (bracket
// rows, user rows, unrated generated rows) takes the rate in force before it.
void RiportoFinale(ledger::Scal &scal, Lato lato, num::Currency curTassoConvenzionale,
                   num::Currency curTassoConvenzionale_Deb);

// The carry again for the rows of the side after the row at `indice` in the walk order (change
// rows keep their rate): a row written after the walk passes its rate on to the rows after it.
void RiportaDopoRiga(ledger::Scal &scal, Lato lato, size_t indice, num::Currency curTassoConvenzionale,
                     num::Currency curTassoConvenzionale_Deb);

} // namespace schedules
