#pragma once

// Small reference sets for the engine tests, built in memory.

#include "ledger/Calendario.h"
#include "ledger/DatiRiferimento.h"

#include <initializer_list>

namespace ledgertest {

inline QDate d(const char *testo) { return ledger::LeggiData(QString::fromLatin1(testo)); }

inline ledger::RigaEuribor euribor(const char *data, float seiMesi, bool ricavato = false)
{
    ledger::RigaEuribor r;
    r.Data = d(data);
    r.tassi.fill(0.0f);
    r.tassi[static_cast<size_t>(ledger::DurataEuribor::Mesi6)] = seiMesi;
    r.tassi[static_cast<size_t>(ledger::DurataEuribor::Mesi12)] = seiMesi + 1.0f;
    r.TassoRicavato = ricavato;
    return r;
}

inline ledger::AnnoIndici anno(int a, std::initializer_list<float> mesi)
{
    ledger::AnnoIndici r;
    r.Anno = a;
    r.mesi.fill(0.0f);
    size_t i = 0;
    for (float v : mesi)
        r.mesi[i++] = v;
    return r;
}

// A year with every month at the same value.
inline ledger::AnnoIndici annoCostante(int a, float v)
{
    ledger::AnnoIndici r;
    r.Anno = a;
    r.mesi.fill(v);
    return r;
}

} // namespace ledgertest
