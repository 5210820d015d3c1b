#pragma once

// The pieces of the small reference sets that tests write by hand: a date in the program's form,
// a year of index values, a rate row and the FOI linking coefficient. Each fixture keeps its own
// figures; only the way they are written down is shared.

#include "ledger/Calendario.h"
#include "ledger/DatiRiferimento.h"

#include <QString>

namespace testsupport {

// "dd-mm-yyyy" as the program reads it.
inline QDate d(const char *testo) { return ledger::LeggiData(QString::fromLatin1(testo)); }

// A year whose twelve months all hold v (0: unpublished).
inline ledger::AnnoIndici anno(int a, float v)
{
    ledger::AnnoIndici r;
    r.Anno = a;
    r.mesi.fill(v);
    return r;
}

// A supplied rate row from that date.
inline ledger::RigaTasso tasso(const char *data, float t)
{
    ledger::RigaTasso r;
    r.Data = d(data);
    r.Tasso = t;
    r.Chiave = QStringLiteral("VELSOR");
    return r;
}

// The FOI linking coefficient 1,0239 for a start up to 31-12-1995 and an end from 01-01-1996.
inline ledger::RigaCoefficiente raccordoFOI()
{
    ledger::RigaCoefficiente k;
    k.Indice = 0;
    k.DataInizioMin = d("01-01-1957");
    k.DataInizioMax = d("31-12-1995");
    k.DataFineMin = d("01-01-1996");
    k.DataFineMax = d("31-12-2099");
    k.Coefficiente = 1.0239f;
    return k;
}

} // namespace testsupport
