#pragma once

// The case the case window holds, as the windows it opens need it: the rate-bracket editor (also
// opened from the rate-view chooser, F8) and the final-date correction. The case window
// registers a provider while it holds a case and takes it back when it closes; with none, no case
// is open and the bracket editor does not open (it would write under a stale key).

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace case_form {

struct CasoPerScaglioni
{
    QString strChiave;    // the case key Chiave
    QDate datDataInizio;  // txtDataInizio
    QDate datDataFine;    // txtDataFine
    // Writes a new final date "dd-mm-yyyy" into the case window's final-date box and
    // PraticaCorrente.DataFine.
    std::function<void(const QString &strDataFine)> ScriviDataFinale;
};

using FornitoreCasoAperto = std::function<std::optional<CasoPerScaglioni>()>;

// An empty provider: no case is open.
void ImpostaCasoAperto(FornitoreCasoAperto fornitore);
std::optional<CasoPerScaglioni> CasoAperto();

} // namespace case_form
