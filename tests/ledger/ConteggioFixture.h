#pragma once

// Cases for the calculation tests: a case record with neutral options, and ledger rows built by
// hand as the movements grid and the rate schedules would write them.

#include "ledger/Calendario.h"
#include "ledger/Conteggio.h"

#include <memory>

namespace conteggiotest {

inline QDate d(const char *testo) { return ledger::LeggiData(QString::fromLatin1(testo)); }

// A Euro case at a fixed conventional rate, 365-day year, first day not productive, no
// revaluation, no usury check, no debtor rate.
inline ledger::DatiConteggio caso(const std::shared_ptr<const ledger::DatiRiferimento> &ref, double capitale,
                                  const char *inizio, const char *fine, double tasso)
{
    ledger::DatiConteggio c;
    c.ref = ref.get();
    c.pratica.Numero = 12;
    c.pratica.Anno = 2024;
    c.pratica.ProgressivoPratica = 1;
    c.pratica.GiorniInAnno = 365;
    c.pratica.TassoDaUtilizzare = 255;
    c.pratica.TassoDaUtilizzare_Deb = 255;
    c.pratica.CategoriaOperazione = -1;
    c.pratica.TassoFisso = 1;
    c.pratica.TassoConvenzionale = num::Currency::fromDouble(tasso);
    c.parametri.bytTassoFisso = 1;
    c.parametri.curTassoConvenzionale = num::Currency::fromDouble(tasso);
    c.parametri.txtCapitale = capitale;
    c.parametri.txtPrecetto = capitale;
    c.parametri.txtDataInizio = d(inizio);
    c.parametri.txtDataFine = d(fine);
    return c;
}

// A movement in Euro as the grid writes it: negative for a payment.
inline ledger::RigaScalare movimento(const char *data, double importo, std::optional<float> tasso,
                                     bool alCapitale = false)
{
    ledger::RigaScalare r;
    r.Data = d(data);
    r.Anticipo = importo;
    r.AnticipoE = importo;
    r.Tasso = tasso;
    r.Causale = importo < 0 ? QStringLiteral("pagamento") : QStringLiteral("nuovo capitale");
    r.ValutaOriginaria = QStringLiteral("E");
    r.ImputazioneACapitale = alCapitale;
    return r;
}

// A movement entered in Lire: AnticipoE is the Euro amount to 5 decimals, half to even.
inline ledger::RigaScalare movimentoLire(const char *data, double lire, std::optional<float> tasso)
{
    ledger::RigaScalare r = movimento(data, lire, tasso);
    r.AnticipoE = num::roundHalfEven(lire / num::kLirePerEuro, 5);
    r.ValutaOriginaria = QStringLiteral("L");
    return r;
}

// A generated row (creditor side unless debitore).
inline ledger::RigaScalare generata(const char *data, const char *causale, std::optional<float> tasso = std::nullopt,
                                    bool debitore = false, std::optional<float> tassoDeb = std::nullopt)
{
    ledger::RigaScalare r;
    r.Data = d(data);
    r.Causale = QString::fromUtf8(causale);
    r.TassoAuto = true;
    r.TassoDebitore = debitore;
    r.Tasso = tasso;
    r.Tasso_Deb = tassoDeb;
    return r;
}

inline std::shared_ptr<const ledger::DatiRiferimento> riferimenti(ledger::DatiRiferimento::Contenuto c = {})
{
    return std::make_shared<const ledger::DatiRiferimento>(std::move(c));
}

// Made-up tables with every kind a random case can ask for: indices 1990-2012 of two series,
// usury quarters, a legal rate every three years, bond yields. The engine fingerprints rest on them.
inline ledger::DatiRiferimento::Contenuto riferimentiCompleti()
{
    ledger::DatiRiferimento::Contenuto c;
    float v = 50;
    for (int a = 1990; a <= 2012; ++a) {
        ledger::AnnoIndici anno;
        anno.Anno = a;
        for (int m = 0; m < 12; ++m)
            anno.mesi[size_t(m)] = (v *= 1.002f);
        c.indici[0].push_back(anno);
        c.indici[1].push_back(anno);
    }
    for (QDate dal(1997, 4, 1); dal < QDate(2012, 1, 1); dal = dal.addMonths(3))
        c.tassiUsura.push_back({dal, dal.addMonths(3).addDays(-1), 1, QStringLiteral("E"), 0.0, 1e12, 6.0});
    c.categorie.push_back({1, QStringLiteral("Mutui")});
    for (int a = 1990; a <= 2012; a += 3)
        c.tassi[size_t(ledger::TabellaTassi::Tas_Lega)].push_back(
            {QDate(a, 1, 1), float(1 + a % 4), QStringLiteral("VELSOR"), QStringLiteral("interesse legale")});
    for (QDate m(1995, 1, 1); m < QDate(2012, 1, 1); m = m.addMonths(1))
        c.rendistato.push_back({m, 5.0, 4.0, QStringLiteral("VELSOR")});
    return c;
}

} // namespace conteggiotest
