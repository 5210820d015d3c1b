#include "case_form/CorrezioneData.h"

#include "schedules/CampiData.h"

#include "ledger/Calendario.h"

namespace case_form {

QString TestoCorrezioneDataFinale(const QString &strNuovaData)
{
    return QStringLiteral("Modificare opportunamente la data finale del conteggio, ")
           + QStringLiteral("spostandola almeno alla data del ") + strNuovaData;
}

std::optional<QString> ControllaNuovaDataFinale(const QString &testo, const QDate &datDataInizio)
{
    const QDate d = ledger::LeggiData(schedules::NormalizzaData(testo));
    if (!d.isValid())
        return QStringLiteral("La data non può essere vuota");
    // A final date before the start would leave the case without a period to compute.
    if (datDataInizio.isValid() && d < datDataInizio)
        return QStringLiteral("La data finale non può essere") + QChar(u'\r')
               + QStringLiteral("antecedente alla data iniziale");
    return std::nullopt;
}

} // namespace case_form
