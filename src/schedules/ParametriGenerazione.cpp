#include "schedules/ParametriGenerazione.h"

#include "ledger/Calendario.h"
#include "ledger/Errori.h"

namespace schedules {
namespace {

QDate dataObbligatoria(const QString &testo, const char *campo)
{
    const QDate d = ledger::LeggiData(testo);
    if (!d.isValid())
        throw ledger::ErroreMotore(
            QStringLiteral("La data %1 della pratica non è valida: \"%2\".").arg(QString::fromUtf8(campo), testo));
    return d;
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
