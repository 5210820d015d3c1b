/*
 * Keeps a pointer to the installed case, which AmbitoCaso swaps for a scope; without one, a static
 * case serves.
 */
#include "case_entry/CasoAperto.h"

namespace case_entry {
namespace {
CasoAperto *g_attuale = nullptr;
}

CasoAperto &CasoCorrente()
{
    if (g_attuale)
        return *g_attuale;
    static CasoAperto programma;
    return programma;
}

AmbitoCaso::AmbitoCaso(CasoAperto &caso) : m_precedente(g_attuale) { g_attuale = &caso; }
// Puts back what its constructor found, so nested scopes must end in reverse order.
AmbitoCaso::~AmbitoCaso() { g_attuale = m_precedente; }

} // namespace case_entry
