/*
 * Supplies the wizard with program-wide values and with the rates in force at a date. AmbienteDa()
 * makes a copy, so later changes to the global state do not reach it. FonteTassiRiferimento keeps
 * only a reference to its data, which must outlive it.
 */
#include "case_entry/AmbienteWizard.h"

#include "foundation/Globali.h"
#include "ledger/Errori.h"
#include "ledger/Riferimenti.h"

namespace case_entry {

AmbienteWizard AmbienteDa(const StatoGlobale &g)
{
    AmbienteWizard a;
    a.bEdizioneUsura = g.bEdizioneUsura;
    a.bCalcoloTassoUsura = g.bCalcoloTassoUsura;
    // An empty symbol leaves the default "€" in place.
    if (!g.strSimboloEuro.isEmpty())
        a.strSimboloEuro = g.strSimboloEuro;
    a.strTitoloVersione = g.strTitoloVersione;
    a.datInizioIndici = g.datInizioIndici;
    a.datDataLimite = g.datDataLimite;
    a.arrNomiTassi = g.arrNomiTassi;
    a.arrAnatocismo = g.arrAnatocismo;
    a.arrNomiTassiDaUtilizzare = g.arrNomiTassiDaUtilizzare;
    return a;
}

float FonteTassiRiferimento::TassoAllaData(schedules::Lato lato, ledger::SceltaTassoLato &scelta,
                                           const QDate &data) const
{
    return lato == schedules::Lato::Creditore ? ledger::TassoCreditoreAllaData(m_ref, scelta, data)
                                              : ledger::TassoDebitoreAllaData(m_ref, scelta, data);
}

// Asks for the latest index up to 31 December of the series' last year, then turns the month name
// back into a number: the third month's name in 2023 gives 1 March 2023. A value of zero or less
// counts as no index.
std::optional<QDate> FonteTassiRiferimento::UltimoIndice(int serie) const
{
    const std::optional<int> anno = ledger::UltimoAnnoIndici(m_ref, serie);
    if (!anno)
        return std::nullopt;
    const ledger::IndiceDisponibile i = ledger::UltimoIndiceDisponibile(m_ref, QDate(*anno, 12, 31), serie);
    if (i.dblValore <= 0)
        return std::nullopt;
    for (int mese = 1; mese <= 12; ++mese)
        if (ledger::NomeMeseIndice(mese) == i.strMese)
            return QDate(i.intAnnoIndice, mese, 1);
    return std::nullopt;
}

// Passing the date as both ends asks about a single day; a non-empty list means that day has no
// rate. Euribor is looked at only when the side has no table, and an invalid date answers false.
bool FonteTassiRiferimento::SenzaTasso(const ledger::SceltaTassoLato &scelta, const QDate &data) const
{
    const std::optional<ledger::TabellaTassi> tabella = ledger::TabellaDelLato(scelta);
    if (!tabella && scelta.bTas_Euribor)
        return data.isValid() && !ledger::PeriodiSenzaEuribor(m_ref, scelta.euribor, data, data).empty();
    return tabella && data.isValid() && !ledger::PeriodiSenzaTasso(m_ref, *tabella, data, data).empty();
}

// The side is ignored: the options alone decide. An invalid date throws.
float FonteTassiRiferimento::EuriborAllaData(schedules::Lato, const QDate &data,
                                             const ledger::OpzioniEuribor &opzioni) const
{
    if (!data.isValid())
        throw ledger::ErroreMotore(QStringLiteral("Data non valida."));
    return ledger::TassoEuriborAllaData(m_ref, data, opzioni);
}

} // namespace case_entry
