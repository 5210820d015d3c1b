#pragma once

// The implied rate of a loan: the lowest annual simple-interest rate, on a grid of 0.0001
// percentage points from 0.0001 to 1000, at which the repayments no longer extinguish the
// capital lent. Simple interest on the capital only, a payment goes first to interest and then to
// capital, a new sum adds to the capital; no revaluation, no capitalisation.

#include "ledger/RigaScalare.h"

#include "foundation/numeric/Numeric.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace ledger {

struct MovimentoTassoRicavato
{
    QDate data;
    double importoEuro = 0; // < 0 a payment, > 0 a new sum
};

struct DatiTassoRicavato
{
    double capitaleEuro = 0;      // initial capital, Euro
    QDate dataInizio;
    bool bPrimoGiornoProduttivo = false;
    int GiorniInAnno = 365;
    std::vector<MovimentoTassoRicavato> movimenti; // any order: taken in date order, stable
};

struct EsitoTassoRicavato
{
    num::Currency tasso;    // percent a year, 4 decimals
    num::Currency residuo;  // capital left after the last movement at that rate, to cents
    bool operator==(const EsitoTassoRicavato &) const = default;
};

// Nothing when the payments do not even repay the capital (no rate is implied then) or when no
// rate up to 1000 % leaves a capital: the case's rate then stays as it was.
std::optional<EsitoTassoRicavato> CalcolaTassoRicavato(const DatiTassoRicavato &dati);
// The same search trying every step of 0.0001 in turn (the search above halves the range where
// the capital left cannot fall as the rate grows): kept to check the faster one against.
std::optional<EsitoTassoRicavato> CalcolaTassoRicavatoPassoPasso(const DatiTassoRicavato &dati);

// The search's input from the case: the capital box (in its currency) and the user rows as the
// movements grid writes them (AnticipoE already in Euro).
DatiTassoRicavato DatiTassoRicavatoDaMovimenti(double txtCapitale, bool optValutaLire, const QDate &dataInizio,
                                               bool bPrimoGiornoProduttivo, int GiorniInAnno, const Scal &movimenti);

// The message of a rate found (shown when the search is started by its own button).
QString MessaggioTassoRicavato(num::Currency tasso);
// The capital the payments leave unpaid with no interest at all, to cents; nothing when they
// repay it.
std::optional<num::Currency> CapitaleNonRimborsato(const DatiTassoRicavato &dati);
// Why no rate is found, as a clause: the payments do not repay the capital, or no rate up to
// 1000 % leaves one.
QString MotivoTassoNonRicavato(const DatiTassoRicavato &dati);
// The message when no rate is found, saying why; nothing is changed.
QString MessaggioTassoNonRicavato(const DatiTassoRicavato &dati);
// The caption of the label lblCalcoloTassoUsura for a rate.
QString EtichettaTassoRicavato(num::Currency tasso);
// Its caption after a search that found no rate.
QString EtichettaTassoNonRicavato();
// Its caption before any search of the case.
QString EtichettaTassoNonCalcolato();

} // namespace ledger
