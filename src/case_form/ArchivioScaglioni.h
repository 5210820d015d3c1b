#pragma once

// The user's rate brackets of a case as the table Scaglioni keeps them: one row per amount band
// of a period, creditor side (TassoDebitore False) and debtor side apart. The bracket editor
// replaces a side's rows whole at each save.

#include "foundation/db/Database.h"
#include "foundation/numeric/Numeric.h"

#include <QDate>
#include <QString>
#include <vector>

namespace case_form {

struct RigaScaglioneArchivio
{
    qint32 IDScaglione = 0;
    QString Chiave;
    QDate DataInizio, DataFine;       // first and last day of the period, both included
    num::Currency ImportoMinimo;      // band limits in the period's own currency (whole Lire or Euro cents)
    num::Currency ImportoMassimo;
    num::Currency ImportoMinimoE;     // the same in Euro (Lire / 1936,27 to the cent, half to even)
    num::Currency ImportoMassimoE;
    num::Currency Tasso;              // percent a year, 2 decimals
    QString Valuta;                   // "E" or "L": the currency the period was entered in
    bool TassoDebitore = false;

    bool operator==(const RigaScaglioneArchivio &) const = default;
};

// The side's rows ordered by DataInizio, DataFine, IDScaglione.
std::vector<RigaScaglioneArchivio> CaricaScaglioni(const db::Database &db, const QString &chiave, bool bTassoDebitore);

// Replaces the side's rows with `righe` (their IDScaglione, Chiave and TassoDebitore are ignored:
// every row takes the next free identifier, the key and the side given), in one transaction. A
// failure (db::Error) leaves the side's rows as they were. The other side is never touched.
void SalvaScaglioni(const db::Database &db, const QString &chiave, bool bTassoDebitore,
                    const std::vector<RigaScaglioneArchivio> &righe);

} // namespace case_form
