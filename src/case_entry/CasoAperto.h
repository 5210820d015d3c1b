#pragma once

// The open case: PraticaCorrente with its two Euribor option sets, the records of its last
// calculation (arrRisultati) and their totals. Exactly one per program, reached through
// CasoCorrente(); a test makes its own and installs it with AmbitoCaso for a scope, or passes it
// explicitly to what it tests.
//
// It derives from ledger::PraticaAperta, so every engine function that takes the open case
// (AzzeraVariabiliPratica ...) takes it as it is.

#include "ledger/Conteggio.h"
#include "ledger/PraticaCorrente.h"
#include "ledger/RisultatoMovimento.h"

namespace case_entry {

struct CasoAperto : ledger::PraticaAperta
{
    ledger::ArrRisultati arrRisultati;
    // dblTotRiv, dblTotInt, dblTotaleVersamenti, dblTotaleVersamentiEuro, dblSommaNuoviCapitali.
    ledger::TotaliConteggio totali;
};

// The program's open case, created on first use; while an AmbitoCaso lives, the one it names.
CasoAperto &CasoCorrente();

class AmbitoCaso
{
public:
    explicit AmbitoCaso(CasoAperto &caso);
    ~AmbitoCaso();
    AmbitoCaso(const AmbitoCaso &) = delete;
    AmbitoCaso &operator=(const AmbitoCaso &) = delete;

private:
    CasoAperto *m_precedente;
};

} // namespace case_entry
