#pragma once

// The calculation of a case: the preparation of the work ledger and the two-pass walk
// (EseguiConteggio), over an in-memory ledger and the immutable reference data.
//
// What holds for the ledger rows:
//  - Input: the case's user rows (TassoAuto False, as the movements grid writes them) and its
//    generated rows (as built when the legal data were closed). Neither list is changed: every
//    calculation works on a fresh copy, so nothing a calculation does to its ledger (the final
//    row, relabelled usury quarters, thresholds, rows moved by the civil-sanctions cap) reaches
//    the next one.
//  - After the preparation: every row lies inside the case period, zero rates are carried from
//    the row before, empty rates are completed, exactly one final row closes the period.
//  - After the threshold pass: every processed row carries the threshold of the period that
//    starts there, usury-quarter rows carry their relabelled description, and a cap firing has
//    left the ledger in its final shape.
//  - The result pass walks a copy of the ledger as the threshold pass left it; only the
//    legal-rate rows that the cap tags with "#NN" are updated on the live ledger behind it.
//
// Nothing here shows a window or pumps events: notices come back as data, and so do the effects
// the case window must apply (conventional rate cleared or replaced, the implied rate written into
// the grid, PraticaCorrente.Movimenti). A failure leaves every input untouched and comes back as
// an error text; the caller keeps the ledger and the results it had.

#include "ledger/DatiRiferimento.h"
#include "ledger/PraticaCorrente.h"
#include "ledger/RigaScalare.h"
#include "ledger/RisultatoMovimento.h"
#include "ledger/TassoRicavato.h"

#include "foundation/numeric/Numeric.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace ledger {

// Everything a calculation reads, captured once by the calculate command.
struct DatiConteggio
{
    const DatiRiferimento *ref = nullptr;
    SchedaPratica pratica;      // PraticaCorrente
    ParametriCaso parametri;    // the case window's members and controls
    Scal movimenti;             // the user rows (TassoAuto False), complete rows only
    Scal righeGenerate;         // the generated rows of the case
    bool bEdizioneUsura = false;
    QString strSimboloEuro = QStringLiteral("€");
    // The capital left by the last implied-rate search of this case that found a rate (0 when
    // none has): it belongs to the open case and is reset with it.
    num::Currency curResiduoTassoRicavato;
};

// The totals the case window shows.
struct TotaliConteggio
{
    double dblTotRiv = 0;
    double dblTotInt = 0;
    double dblTotaleVersamenti = 0;      // payments entered in Lire, in Lire (negative)
    double dblTotaleVersamentiEuro = 0;  // payments entered in Euro (negative)
    double dblSommaNuoviCapitali = 0;    // new sums of the ledger, Euro
    bool operator==(const TotaliConteggio &) const = default;
};

// What the case window applies after a successful calculation.
struct EffettiConteggio
{
    // curTassoConvenzionale to write (cleared in a prime-rate case after 2004, or the implied
    // rate found); nothing to leave it as it is.
    std::optional<num::Currency> curTassoConvenzionale;
    // The implied rate found: PraticaCorrente.TassoUsura, grid column 6 of every row (column 7
    // emptied), and the case's new curResiduoTassoRicavato.
    std::optional<EsitoTassoRicavato> tassoRicavato;
    // Why the usury edition's search found no rate (MotivoTassoNonRicavato); the case's rate stays.
    std::optional<QString> tassoNonRicavato;
    int Movimenti = 0; // PraticaCorrente.Movimenti: the number of result records
};

struct EsitoConteggio
{
    std::optional<QString> errore;   // set: nothing else is meaningful, apply nothing
    ArrRisultati arrRisultati;
    TotaliConteggio totali;
    QStringList avvisi;              // notices to show, in order (MsgInformazione)
    // Of those, the values the reference tables lack for the case (a rate, a yield, an index, a
    // usury threshold): the reports print them among their notes.
    QStringList avvisiTabelle;
    EffettiConteggio effetti;
    std::vector<double> arrImportiNuoviCapitali;
    std::vector<QDate> arrDateNuoviCapitali;
    Scal scal;                       // the ledger as the walk left it (detail and checks)

    EsitoConteggio() = default;
    EsitoConteggio(const EsitoConteggio &) = default;
    EsitoConteggio(EsitoConteggio &&) noexcept = default;
    EsitoConteggio &operator=(const EsitoConteggio &) = default;
    EsitoConteggio &operator=(EsitoConteggio &&) noexcept = default;
    ~EsitoConteggio();
};

// The calculate command's sequence: in the usury edition the implied-rate search, then the
// preparation of the ledger and the two-pass walk. Never throws.
EsitoConteggio CalcolaPratica(const DatiConteggio &dati);
// The notice naming the user's movements dated after the final date, which the calculation
// leaves out; empty when there are none.
QString AvvisoMovimentiOltreLaFine(const Scal &movimenti, const QDate &fine);

// ---- the steps, for the command and for tests --------------------------------------------------

// The preparation of a fresh ledger (generated rows then user rows): zero-rate carry, removal of
// the rows outside the case period and of any old final row, the final row, the completion of
// empty rates, the prime-rate reset. `curTassoConvenzionale` is the creditor rate a first row
// carries from. Throws ErroreMotore on dates that cannot be read.
Scal PreparaScalare(const DatiConteggio &dati, num::Currency curTassoConvenzionale);

// Completion of empty rates, each side in its own order: Data, the side's rate (Tasso or
// Tasso_Deb) descending with the empty ones last, Causale. An empty rate takes the rate the row
// before it held before the completion, or, in a run of empty rates, the rate in force; the
// first row takes the side's conventional rate, and the only row of a one-row ledger 0. So a row of a rate-change day without a rate of its own gets the new
// rate on either side.
void CompletaTassiScal(Scal &scal, num::Currency curTassoConvenzionale, num::Currency curTassoConvenzionale_Deb);

struct NuoviCapitali
{
    std::vector<double> importi;  // AnticipoE of each row with AnticipoE > 0, in date order
    std::vector<QDate> date;
    double somma = 0;             // dblSommaNuoviCapitali
};
NuoviCapitali CaricaNuoviCapitali(const Scal &scal);

// The two-pass walk over a prepared ledger, at the case's curResiduoTassoRicavato. Throws
// ErroreMotore on a condition that stops the calculation (CalcolaPratica turns it into `errore`).
EsitoConteggio EseguiConteggio(const DatiConteggio &dati, Scal scal, num::Currency curTassoConvenzionale);

} // namespace ledger
