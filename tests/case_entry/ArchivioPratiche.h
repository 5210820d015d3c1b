#pragma once

// A fresh archive in a temporary folder, with helpers to put cases into it.

#include "case_entry/AmbienteWizard.h"
#include "foundation/Globali.h"
#include "foundation/db/Database.h"
#include "schema/Schema.h"
#include "support/TestSupport.h"

#include <QDate>
#include <QVariantMap>

namespace casetest {

struct Archivio
{
    testsupport::TempFolder tmp;
    db::Database db = schema::CreaArchivio(tmp.file(QStringLiteral("VelsorRiv.mdb")), QStringLiteral("k"), false,
                                           QDate(2026, 1, 1));

    // A Dati row with its key; `altri` sets further columns.
    void pratica(qint32 numero, int anno, int progressivo, const QVariantMap &altri = {}) const;
    qint32 conta(const QString &tabella, const QString &chiave) const;
};

// A program state of its own, initialised as start-up does (folders in a temporary one).
struct Programma
{
    testsupport::TempFolder tmp;
    StatoGlobale g;
    explicit Programma(bool usura = false);
};

// The wizard's environment of an initialised program (names, symbols), on 04-05-2026.
case_entry::AmbienteWizard ambiente(bool usura = false);

// Rates at a date that a test sets, recording the calls.
class TassiFissi : public case_entry::FonteTassi
{
public:
    float tasso = 3.0f;
    float euribor = 2.188f;
    mutable int chiamate = 0;
    mutable ledger::SceltaTassoLato ultima;
    mutable QDate ultimaData;
    float TassoAllaData(schedules::Lato, ledger::SceltaTassoLato &scelta, const QDate &data) const override;
    float EuriborAllaData(schedules::Lato, const QDate &data, const ledger::OpzioniEuribor &) const override;
    std::optional<QDate> ultimoIndice; // of every series
    mutable int serieChiesta = -1;
    std::optional<QDate> UltimoIndice(int serie) const override
    {
        serieChiesta = serie;
        return ultimoIndice;
    }
};

} // namespace casetest
