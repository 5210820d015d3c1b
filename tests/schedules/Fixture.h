#pragma once

// Helpers for the schedule tests: dates from text, reference rows, a case with neutral options,
// and short views of a built ledger for comparing with the expected tables.

#include "schedules/ParametriGenerazione.h"

#include "ledger/Calendario.h"
#include "ledger/DatiRiferimento.h"

#include <QStringList>
#include <ostream>
#include <vector>

// Readable failures for texts and dates.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QDate &d, std::ostream *os) { *os << d.toString(QStringLiteral("dd-MM-yyyy")).toStdString(); }

namespace schedtest {

inline QDate d(const char *testo) { return ledger::LeggiData(QString::fromLatin1(testo)); }
inline QString t(const char *testo) { return QString::fromUtf8(testo); }

inline schedules::PeriodoCaso periodo(const char *inizio, const char *fine) { return {d(inizio), d(fine)}; }

inline ledger::RigaTasso tasso(const char *data, float valore, const char *causale = "", const char *chiave = "VELSOR")
{
    return {d(data), valore, QString::fromLatin1(chiave), QString::fromUtf8(causale)};
}

// A table row that holds no rate (a NULL in the table): no change of rate.
inline ledger::RigaTasso senzaValore(const char *data, const char *causale)
{
    ledger::RigaTasso r = tasso(data, 0.0f, causale);
    r.bSenzaValore = true;
    return r;
}

inline ledger::RigaRendimento rendimento(const char *data, double lordo, double netto)
{
    return {d(data), lordo, netto, QStringLiteral("VELSOR")};
}

// A fixing row: `valore` on the 6-month and 3-month tenors, 1 point more on 12 months.
inline ledger::RigaEuribor fixing(const QDate &data, float valore, bool ricavato = false)
{
    ledger::RigaEuribor r;
    r.Data = data;
    r.tassi.fill(0.0f);
    r.tassi[static_cast<size_t>(ledger::DurataEuribor::Mesi6)] = valore;
    r.tassi[static_cast<size_t>(ledger::DurataEuribor::Mesi3)] = valore;
    r.tassi[static_cast<size_t>(ledger::DurataEuribor::Mesi12)] = valore + 1.0f;
    r.TassoRicavato = ricavato;
    return r;
}
inline ledger::RigaEuribor fixing(const char *data, float valore, bool ricavato = false)
{
    return fixing(d(data), valore, ricavato);
}

inline ledger::RigaTassoUsura trimestre(const char *dal, const char *al, int categoria = 1)
{
    ledger::RigaTassoUsura r;
    r.PeriodoDal = d(dal);
    r.PeriodoAl = d(al);
    r.IDCategoriaOperazione = categoria;
    r.ValutaOriginaria = QStringLiteral("E");
    r.ImportoMinimo = 0;
    r.ImportoMassimo = 1e12;
    r.TassoMedio = 10;
    return r;
}

inline ledger::RigaScaglione scaglione(int id, const QString &chiave, const char *dal, const char *al, double tasso,
                                       bool debitore = false)
{
    ledger::RigaScaglione s;
    s.IDScaglione = id;
    s.Chiave = chiave;
    s.DataInizio = d(dal);
    s.DataFine = d(al);
    s.ImportoMinimoE = num::Currency{};
    s.ImportoMassimoE = num::Currency::fromDouble(999999999999.99);
    s.Tasso = num::Currency::fromDouble(tasso);
    s.TassoDebitore = debitore;
    return s;
}

// A case with no option that adds rows: Euro, 12/2024, a fixed creditor rate of 5 %.
inline schedules::ParametriGenerazione caso(const char *inizio, const char *fine)
{
    schedules::ParametriGenerazione p;
    p.strStato = QStringLiteral("Nuovo");
    p.pratica.Numero = 12;
    p.pratica.Anno = 2024;
    p.pratica.ProgressivoPratica = 1;
    p.pratica.GiorniInAnno = 365;
    p.pratica.TassoDaUtilizzare = 255;
    p.pratica.TassoDaUtilizzare_Deb = 255;
    p.pratica.CategoriaOperazione = -1;
    p.pratica.TipoCredito = -1;
    p.finestra.bytTassoFisso = 1;
    p.finestra.curTassoConvenzionale = num::Currency::fromWhole(5);
    p.finestra.txtDataInizio = d(inizio);
    p.finestra.txtDataFine = d(fine);
    return p;
}

inline ledger::RigaScalare movimento(const char *data, double importo, std::optional<float> tasso = std::nullopt)
{
    ledger::RigaScalare r;
    r.Data = d(data);
    r.Anticipo = importo;
    r.AnticipoE = importo;
    r.Tasso = tasso;
    r.Causale = importo < 0 ? QStringLiteral("pagamento") : QStringLiteral("nuovo capitale");
    r.ValutaOriginaria = QStringLiteral("E");
    return r;
}

// "dd-mm-yyyy" of every row, in ledger order.
inline QStringList date(const ledger::Scal &scal)
{
    QStringList out;
    for (const ledger::RigaScalare &r : scal)
        out << ledger::TestoData(r.Data);
    return out;
}

inline QStringList causali(const ledger::Scal &scal)
{
    QStringList out;
    for (const ledger::RigaScalare &r : scal)
        out << r.Causale.value_or(QString());
    return out;
}

// The rows in the ledger's carry order (Data, TassoAuto, TassoDebitore DESC), for reading a
// rated ledger the way the engine does.
inline ledger::Scal inOrdine(const ledger::Scal &scal)
{
    ledger::Scal out;
    for (int i : ledger::OrdinaScal(scal, ledger::OrdineScal::Riporto))
        out.push_back(scal[static_cast<size_t>(i)]);
    return out;
}

} // namespace schedtest
