#pragma once

#include "foundation/Globali.h"

#include <QString>

// The end of a failed start-up: the log record (always, even when the settings export fails),
// the settings export without the password hash, then the warning, then the program ends at once.
// The detail (the engine's own words) goes to the log only.
[[noreturn]] void RegistraErroreFatale(StatoGlobale &g, const QString &strDescrizione, const QString &strEvento,
                                       qint32 lngRiga, const QString &strDettaglio = QString());
