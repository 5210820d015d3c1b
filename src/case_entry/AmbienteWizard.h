#pragma once

// What the legal-data wizard reads from outside its own records: the edition, the implied-rate
// mode, today, the date limits, the display names, and the rates in force at a date. Plain values
// and one narrow interface, so that the wizard runs and is tested without the program-wide state
// or a database.

#include "schedules/ParametriGenerazione.h"

#include "ledger/DatiRiferimento.h"
#include "ledger/PraticaCorrente.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class StatoGlobale;

namespace case_entry {

struct AmbienteWizard
{
    bool bEdizioneUsura = false;      // the usury edition
    bool bCalcoloTassoUsura = false;  // an implied-rate case
    QString strSimboloEuro = QStringLiteral("€");
    QString strTitoloVersione;        // title of the custom message boxes
    QDate oggi = QDate::currentDate();
    QDate datInizioIndici;
    QDate datDataLimite;
    QStringList arrNomiTassi;             // display names by TabellaTassi index
    QStringList arrAnatocismo;            // capitalisation choices 0..3
    QStringList arrNomiTassiDaUtilizzare; // the special-rate list's long names
};

// The program-wide values, as start-up set them.
AmbienteWizard AmbienteDa(const StatoGlobale &g);

// The rates of the rate panels, in force at a date. The lookups may throw ledger::ErroreMotore
// (no date, Euribor options outside the program's lists).
class FonteTassi
{
public:
    virtual ~FonteTassi() = default;
    // The rate of the side's chosen kind (TassoCreditoreAllaData / TassoDebitoreAllaData): the
    // legal rate when no kind is set, which then sets the choice's bInteresseLegale.
    virtual float TassoAllaData(schedules::Lato lato, ledger::SceltaTassoLato &scelta, const QDate &data) const = 0;
    // The Euribor rate under the side's options (TassoEuriborAllaData and its debtor twin).
    virtual float EuriborAllaData(schedules::Lato lato, const QDate &data, const ledger::OpzioniEuribor &opzioni) const = 0;
    // The first day of the month of the latest index the series (TabellaIndici position) holds;
    // nothing when it holds none or the source cannot tell.
    virtual std::optional<QDate> UltimoIndice(int serie) const { return std::nullopt; }
    // True when the table of the side's kind holds no rate for the date (an empty table, or one
    // that starts later): the lookup then answers 0, which is no rate. For Euribor, a date its
    // tenor's fixings leave without a rate: the lookup then answers the latest before it.
    virtual bool SenzaTasso(const ledger::SceltaTassoLato &scelta, const QDate &data) const { return false; }
};

// The lookups of the ledger engine over reference data loaded once when the case window opens.
class FonteTassiRiferimento : public FonteTassi
{
public:
    explicit FonteTassiRiferimento(const ledger::DatiRiferimento &ref) : m_ref(ref) {}
    float TassoAllaData(schedules::Lato lato, ledger::SceltaTassoLato &scelta, const QDate &data) const override;
    float EuriborAllaData(schedules::Lato lato, const QDate &data, const ledger::OpzioniEuribor &opzioni) const override;
    std::optional<QDate> UltimoIndice(int serie) const override;
    bool SenzaTasso(const ledger::SceltaTassoLato &scelta, const QDate &data) const override;

private:
    const ledger::DatiRiferimento &m_ref;
};

} // namespace case_entry
