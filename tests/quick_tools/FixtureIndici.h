#pragma once

// A small index set whose last published month is DIC 2008, with hand-picked values:
//   FOI:           1990 all months 101,2; 1997 all 120; 2005 all 130,5; 2008 NOV 136, DIC 136,4;
//                  other years 1960..2008 at 110
//   sliding scale: 1990 all 200; 1997 all 250; other years 1960..1997 at 210
//   NIC:           no rows at all (no index at any date)
//   linking coefficient of FOI 1,0239 for a start up to 31-12-1995 and an end from 01-01-1996
// The tables cover dates up to 31-01-2010.

#include "support/IndiciProva.h"

#include <QString>

namespace quicktest {

using testsupport::anno;
using testsupport::d;

inline const ledger::DatiRiferimento &indici()
{
    static const ledger::DatiRiferimento ref = [] {
        ledger::DatiRiferimento::Contenuto c;
        auto &foi = c.indici[0];
        for (int a = 1960; a <= 2008; ++a) {
            const float v = a == 1990 ? 101.2f : a == 1997 ? 120.0f : a == 2005 ? 130.5f : 110.0f;
            foi.push_back(anno(a, v));
        }
        foi.back().mesi[10] = 136.0f;
        foi.back().mesi[11] = 136.4f;
        auto &sm = c.indici[1];
        for (int a = 1960; a <= 1997; ++a)
            sm.push_back(anno(a, a == 1990 ? 200.0f : a == 1997 ? 250.0f : 210.0f));
        c.coefficienti.push_back(testsupport::raccordoFOI());
        c.datDataLimite = d("31-01-2010");
        return ledger::DatiRiferimento(std::move(c));
    }();
    return ref;
}

} // namespace quicktest
