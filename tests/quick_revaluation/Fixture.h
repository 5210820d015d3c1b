#pragma once

// A small reference set with hand-picked figures, the tables covering dates up to 31-12-2010:
//   FOI (0):          1960..2008 every month 110, except 1990 all 100, 1997 all 105, 2000 all
//                     110,2, 2005 all 123,9, 2006 all 126,6; 2009 GEN..GIU 135,4 and the rest
//                     unpublished; 2010 a row of unpublished months
//   linking coefficient of FOI 1,0239 for a start up to 31-12-1995 and an end from 01-01-1996
//   sliding scale (1): 1960..1997 every month 120, except 1990 all 100 and 1997 all 140
//   NIC (2):          no rows (the series a new archive ships empty)
//   construction (4): 1970 and 1972 every month 50; 1971 missing
//   legal rate:       5 from 21-04-1942, 10 from 16-12-1990, 5 from 1997, 2,5 from 1999,
//                     3,5 from 2001, 3 from 2002, 2,5 from 2004, 3 from 2008, 1 from 2010
//   late-payment reference rate: 3,35 from 01-07-2002, 2,85 from 01-01-2003, 2,1 from 01-07-2003

#include "quick_revaluation/RivalutazioneRapida.h"
#include "support/IndiciProva.h"

#include "word/DocxProbe.h" // PrintTo of QString and QStringList

#include <QString>

namespace qrtest {

using testsupport::anno;
using testsupport::d;
using testsupport::tasso;

inline ledger::DatiRiferimento::Contenuto contenuto()
{
    ledger::DatiRiferimento::Contenuto c;
    auto &foi = c.indici[0];
    for (int a = 1960; a <= 2008; ++a) {
        float v = 110.0f;
        switch (a) {
        case 1990: v = 100.0f; break;
        case 1997: v = 105.0f; break;
        case 2000: v = 110.2f; break;
        case 2005: v = 123.9f; break;
        case 2006: v = 126.6f; break;
        default: break;
        }
        foi.push_back(anno(a, v));
    }
    ledger::AnnoIndici a2009 = anno(2009, 0.0f);
    for (int m = 0; m < 6; ++m)
        a2009.mesi[static_cast<size_t>(m)] = 135.4f;
    foi.push_back(a2009);
    foi.push_back(anno(2010, 0.0f));
    auto &sm = c.indici[1];
    for (int a = 1960; a <= 1997; ++a)
        sm.push_back(anno(a, a == 1990 ? 100.0f : a == 1997 ? 140.0f : 120.0f));
    c.indici[4].push_back(anno(1970, 50.0f));
    c.indici[4].push_back(anno(1972, 50.0f));

    c.coefficienti.push_back(testsupport::raccordoFOI());

    auto &lega = c.tassi[static_cast<size_t>(ledger::TabellaTassi::Tas_Lega)];
    lega = {tasso("21-04-1942", 5), tasso("16-12-1990", 10), tasso("01-01-1997", 5), tasso("01-01-1999", 2.5f),
            tasso("01-01-2001", 3.5f), tasso("01-01-2002", 3), tasso("01-01-2004", 2.5f), tasso("01-01-2008", 3),
            tasso("01-01-2010", 1)};
    auto &mora = c.tassi[static_cast<size_t>(ledger::TabellaTassi::Tas_Mora)];
    mora = {tasso("01-07-2002", 3.35f), tasso("01-01-2003", 2.85f), tasso("01-07-2003", 2.1f)};
    c.datDataLimite = d("31-12-2010");
    return c;
}

inline const ledger::DatiRiferimento &riferimento()
{
    static const ledger::DatiRiferimento ref(contenuto());
    return ref;
}

// A calculation of 1.000.000 Lire (516,46 Euro) as the window would hand it over.
inline quick_revaluation::DatiRivalutazioneRapida dati(const char *inizio, const char *fine, int indice = 0,
                                                       quick_revaluation::TipoInteresse interesse =
                                                           quick_revaluation::TipoInteresse::Legale)
{
    quick_revaluation::DatiRivalutazioneRapida x;
    x.datDataInizio = d(inizio);
    x.datDataFine = d(fine);
    x.dblSommaLire = 1000000;
    x.dblSommaEuro = 516.46;
    x.intIndice = indice;
    x.interesse = interesse;
    x.datDataLimite = d("31-12-2010");
    return x;
}

} // namespace qrtest
