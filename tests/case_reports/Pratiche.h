#pragma once

// Computed cases for the report tests: each one goes through CalcolaPratica, and the record the
// case window would capture after the print tab's replay is filled from it.

#include "case_form/SituazioneContabile.h"
#include "case_reports/DatiStampa.h"
#include "case_reports/Prospetti.h"
#include "ledger/Calendario.h"
#include "ledger/ConteggioFixture.h"
#include "ledger/Fixture.h"

#include "foundation/numeric/Formati.h"
#include "foundation/numeric/Numeric.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace casereportstest {

using conteggiotest::d;
using conteggiotest::generata;
using conteggiotest::movimento;
using conteggiotest::movimentoLire;

struct Pratica
{
    std::shared_ptr<const ledger::DatiRiferimento> ref;
    ledger::DatiConteggio conteggio;
};

// The record the case window captures: the calculation, the case's fields and dates, and the
// totals tab's texts as its accounting summary writes them.
inline case_reports::DatiStampaPratica stampa(const Pratica &p)
{
    const ledger::DatiConteggio &c = p.conteggio;
    case_reports::DatiStampaPratica s;
    s.esito = ledger::CalcolaPratica(c);
    s.pratica = case_reports::CampiPratica::da(c.pratica);
    s.pratica.DataInizio = c.parametri.txtDataInizio.value_or(QDate());
    s.pratica.DataFine = c.parametri.txtDataFine.value_or(QDate());
    s.pratica.VerificaUsura = c.parametri.bTassoUsura;
    s.txtDataInizio = s.pratica.DataInizio;
    s.txtDataFine = s.pratica.DataFine;
    s.bValutaEuro = !c.parametri.optValutaLire;
    s.bMaggiorDanno = c.pratica.MaggiorDanno;
    s.strSimboloEuro = QStringLiteral("€");
    s.datDataLimite = QDate(2099, 12, 31);
    s.oggi = QDate(2026, 1, 15);
    s.strTestoRiepilogo = QStringLiteral("Numero: 12/2024\r\nPratica: Rossi contro Bianchi\r\nCausale: fornitura");
    s.strTitolo = QStringLiteral("Velsor Interessi v1.2.2");
    s.strRigaUtente = QStringLiteral("Mario Rossi - Studio Rossi");
    // The totals tab as the case window fills it after the calculation; the reports copy its texts.
    case_form::IngressiSituazione in;
    in.txtDataFine = ledger::TestoData(s.pratica.DataFine);
    in.bLire = c.parametri.optValutaLire;
    in.txtPrecetto = c.parametri.txtCapitale;
    case_form::RiportaRisultati(in, s.esito.arrRisultati, s.pratica.VerificaUsura, s.pratica.SuperamentoSoglia);
    in.MaggiorDanno = c.pratica.MaggiorDanno;
    in.strSimboloEuro = s.strSimboloEuro;
    const case_form::TestiSituazione t = case_form::MostraSituazioneContabile(in, case_form::SituazioneIniziale(false));
    for (int i = 0; i <= 6; ++i) {
        s.txtImporto << t.txtImporto[size_t(i)];
        s.txtImportoE << t.txtImportoE[size_t(i)];
    }
    s.lblDiCui = t.lblDiCui;
    return s;
}

// 2.000,00 € at 10 % from 01-01-2021 to 31-12-2021: a payment of 1.000.000 L on 01-04-2021 (to
// interest), a new capital of 500,00 € and a payment of 100,00 € to capital on 01-07-2021, a
// description holding a bar.
inline Pratica praticaInteressi()
{
    Pratica p;
    p.ref = conteggiotest::riferimenti();
    p.conteggio = conteggiotest::caso(p.ref, 2000, "01-01-2021", "31-12-2021", 10);
    ledger::RigaScalare lire = movimentoLire("01-04-2021", -1000000, 10.0f);
    lire.Causale = QStringLiteral("acconto in lire");
    ledger::RigaScalare nuovo = movimento("01-07-2021", 500, 10.0f);
    nuovo.Causale = QStringLiteral("fattura 7 | spese");
    ledger::RigaScalare euro = movimento("01-07-2021", -100, 10.0f, true);
    euro.Causale = QString();
    p.conteggio.movimenti = {lire, nuovo, euro};
    return p;
}

// Usury edition: L. 10.000.000 lent on 15-03-1999 (first day productive), L. 3.000.000 repaid
// on 31-12-1999 and 31-12-2000, L. 6.500.000 on 31-12-2001: implied rate 11,4833 %.
inline Pratica praticaTassoRicavatoLire()
{
    Pratica p;
    p.ref = conteggiotest::riferimenti();
    p.conteggio = conteggiotest::caso(p.ref, 10000000, "15-03-1999", "31-12-2001", 3);
    p.conteggio.parametri.optValutaLire = true;
    p.conteggio.pratica.Euro = false;
    p.conteggio.parametri.bPrimoGiornoProduttivo = true;
    p.conteggio.bEdizioneUsura = true;
    p.conteggio.movimenti = {movimentoLire("31-12-1999", -3000000, 3.0f), movimentoLire("31-12-2000", -3000000, 3.0f),
                             movimentoLire("31-12-2001", -6500000, 3.0f)};
    return p;
}

// 1.000,00 € revalued 3,5 % in 2010 (index 100 -> 103,5), 2 % interest; with greater damage the
// revaluation less the interest.
inline Pratica praticaRivalutazione(bool maggiorDanno)
{
    ledger::DatiRiferimento::Contenuto c;
    c.indici[0].push_back(ledgertest::annoCostante(2009, 100));
    c.indici[0].push_back(ledgertest::anno(2010, {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 103.5f}));
    Pratica p;
    p.ref = conteggiotest::riferimenti(c);
    p.conteggio = conteggiotest::caso(p.ref, 1000, "01-01-2010", "31-12-2010", 2);
    p.conteggio.pratica.RivalutazioneSuCapitale = true;
    p.conteggio.pratica.MaggiorDanno = maggiorDanno;
    return p;
}

// 1.000,00 € at 12 % from 01-01-2010 to 30-06-2010 with the usury check (thresholds 9 % and
// 12,6 %, a quarter row on 31-03-2010); superamento 1 replaces the rate by the threshold.
inline Pratica praticaUsura(int superamento)
{
    ledger::DatiRiferimento::Contenuto c;
    c.tassiUsura.push_back({d("01-01-2010"), d("31-03-2010"), 1, QStringLiteral("E"), 0.0, 1e12, 6.0});
    c.tassiUsura.push_back({d("01-04-2010"), d("30-06-2010"), 1, QStringLiteral("E"), 0.0, 1e12, num::asSingle(8.4)});
    c.categorie.push_back({1, QStringLiteral("Mutui")});
    Pratica p;
    p.ref = conteggiotest::riferimenti(c);
    p.conteggio = conteggiotest::caso(p.ref, 1000, "01-01-2010", "30-06-2010", 12);
    p.conteggio.parametri.bTassoUsura = true;
    p.conteggio.pratica.SuperamentoSoglia = superamento;
    p.conteggio.pratica.CategoriaOperazione = 1;
    p.conteggio.righeGenerate = {generata("31-03-2010", "cambio tasso usura")};
    return p;
}

// 1.000,00 € at 10 % in 2021, 1.500,00 € paid on 01-04-2021 to capital: the capital goes
// negative and the later periods accrue interest on it.
inline Pratica praticaNegativa()
{
    Pratica p;
    p.ref = conteggiotest::riferimenti();
    p.conteggio = conteggiotest::caso(p.ref, 1000, "01-01-2021", "31-12-2021", 10);
    p.conteggio.movimenti = {movimento("01-04-2021", -1500, 10.0f, true)};
    return p;
}

// 1.000,00 € at 0 %, 2.234,56 € paid on 01-03-2021: the balance closes at -1.234,56 €.
inline Pratica praticaSaldoNegativo()
{
    Pratica p;
    p.ref = conteggiotest::riferimenti();
    p.conteggio = conteggiotest::caso(p.ref, 1000, "01-01-2021", "30-06-2021", 0);
    p.conteggio.movimenti = {movimento("01-03-2021", -2234.56, 0.0f, true)};
    return p;
}

// 10.000,00 € at 5 % from 01-01-2020, one payment of 100,00 € at the start of every month from
// February: periods results of a month each.
inline Pratica praticaMensile(int pagamenti)
{
    Pratica p;
    p.ref = conteggiotest::riferimenti();
    p.conteggio = conteggiotest::caso(p.ref, 10000, "01-01-2020", "31-12-2030", 5);
    for (int m = 1; m <= pagamenti; ++m) {
        const QDate data = QDate(2020, 1, 1).addMonths(m);
        ledger::RigaScalare r = movimento("01-01-2020", -100, 5.0f);
        r.Data = data;
        r.Causale = QStringLiteral("rata %1").arg(m);
        p.conteggio.movimenti.push_back(r);
    }
    return p;
}

// The sample cases and the reports drawn of each, for the tests that go over all of them.
struct Caso
{
    const char *nome;
    std::function<Pratica()> pratica;
};

inline const Caso kCasi[] = {
    {"interessi", praticaInteressi},
    {"rivalutazione", [] { return praticaRivalutazione(false); }},
    {"maggiordanno", [] { return praticaRivalutazione(true); }},
    {"usura", [] { return praticaUsura(1); }},
    {"negativa", praticaNegativa},
    {"saldonegativo", praticaSaldoNegativo},
    {"mensile", [] { return praticaMensile(130); }},
};

struct Prospetto
{
    const char *nome;
    void (*crea)(report::Document &, const case_reports::DatiStampaPratica &);
};

inline const Prospetto kProspetti[] = {
    {"riepilogo", case_reports::CreaRiepilogo},
    {"sintetico", case_reports::CreaSintetico},
    {"sinteticousura", case_reports::CreaSinteticoConUsura},
    {"analitico", case_reports::CreaAnalitico},
};

} // namespace casereportstest
