/*
 * Turns the case window's two date boxes into a checked period, and stamps new ledger rows as
 * generated through TassoAuto.
 */
#include "schedules/ParametriGenerazione.h"

#include "ledger/Calendario.h"
#include "ledger/Errori.h"

namespace schedules {
namespace {

QDate dataObbligatoria(const std::optional<QDate> &data, const char *campo)
{
    // An empty optional and an invalid QDate are refused alike, so the dereference below is
    // reached only with a usable date.
    if (!data || !data->isValid())
        throw ledger::ErroreMotore(QStringLiteral("La data %1 della pratica non è indicata.").arg(QString::fromUtf8(campo)));
    return *data;
}

} // namespace

PeriodoCaso LeggiPeriodo(const ledger::ParametriCaso &finestra)
{
    return {dataObbligatoria(finestra.txtDataInizio, "iniziale"), dataObbligatoria(finestra.txtDataFine, "finale")};
}

ledger::RigaScalare RigaGenerata(const QDate &data, const QString &causale)
{
    ledger::RigaScalare r;
    r.Data = data;
    r.Causale = causale;
    r.TassoAuto = true;
    return r;
}

} // namespace schedules
