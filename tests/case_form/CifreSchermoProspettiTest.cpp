// One figure, one number: the Lire the totals tab and the detail tab show are the Lire the
// summary, concise and analytic reports print for the same figure.

#include "case_form/DettaglioMovimento.h"
#include "case_form/SituazioneContabile.h"
#include "case_reports/Lettura.h"
#include "case_reports/Pratiche.h"

#include "foundation/numeric/Valori.h"

#include <gtest/gtest.h>

using namespace casereportstest;
using case_reports::DatiStampaPratica;

namespace {

// The totals tab of the computed case, as the calculate command fills it.
case_form::TestiSituazione schermo(const Pratica &p, const DatiStampaPratica &dati)
{
    case_form::IngressiSituazione in;
    in.txtDataFine = QStringLiteral("31-12-2021");
    in.bLire = p.conteggio.parametri.optValutaLire;
    in.txtPrecetto = p.conteggio.parametri.txtCapitale;
    case_form::RiportaRisultati(in, dati.esito.arrRisultati, dati.pratica.VerificaUsura, dati.pratica.SuperamentoSoglia);
    in.MaggiorDanno = dati.pratica.MaggiorDanno;
    return case_form::MostraSituazioneContabile(in, case_form::SituazioneIniziale(false));
}

// The record the reports print: the case with the tab's texts copied in.
DatiStampaPratica conSchermo(DatiStampaPratica dati, const case_form::TestiSituazione &t)
{
    dati.txtImporto.clear();
    dati.txtImportoE.clear();
    for (int i = 0; i <= 6; ++i) {
        dati.txtImporto << t.txtImporto[size_t(i)];
        dati.txtImportoE << t.txtImportoE[size_t(i)];
    }
    return dati;
}

// The Euro and Lire lines of the band cell that carries the label.
QStringList coppia(const report::Document &doc, const QString &etichetta)
{
    for (const auto *b : tabelle(doc))
        for (const QStringList &riga : celle(*b))
            for (const QString &cella : riga)
                if (cella.endsWith(etichetta))
                    return cella.split(QStringLiteral("\r\n")).mid(0, 2);
    return {};
}

// The Euro and Lire lines of a cell of the usury layout's totals row (no labels there).
QStringList coppiaUsura(const report::Document &doc, int cella)
{
    for (const auto *b : tabelle(doc))
        for (const QStringList &riga : celle(*b))
            if (riga.value(0) == QStringLiteral("TOTALI"))
                return riga.value(cella).split(QStringLiteral("\r\n")).mid(0, 2);
    return {};
}

// The Lire cell of the analytic row whose label starts with the text, period by period.
QStringList lireAnalitico(const report::Document &doc, const QString &inizio)
{
    QStringList out;
    for (const auto *b : tabelle(doc))
        for (const QStringList &riga : celle(*b))
            if (riga.size() >= 3 && riga.at(0).startsWith(inizio))
                out << riga.last();
    return out;
}

// The Euro and Lire sums of a column of the concise report's results table, as printed.
std::pair<double, double> sommaColonna(const report::Document &doc, int colonna)
{
    double euro = 0, lire = 0;
    const auto righe = tabella(doc, 0);
    for (qsizetype i = 1; i < righe.size(); ++i) {
        const QStringList linee = righe.at(i).value(colonna).split(QStringLiteral("\r\n"));
        euro += num::ValoreInDbl(linee.value(0).mid(linee.value(0).indexOf(u' ') + 1));
        lire += num::ValoreInDbl(linee.value(1).mid(3));
    }
    return {euro, lire};
}

std::pair<double, double> cifre(const QStringList &coppia)
{
    return {num::ValoreInDbl(coppia.value(0).mid(coppia.value(0).indexOf(u' ') + 1)), num::ValoreInDbl(coppia.value(1).mid(3))};
}

struct Caso
{
    const char *nome;
    std::function<Pratica()> pratica;
};

class CifreSchermoProspetti : public ::testing::TestWithParam<Caso> {};

TEST_P(CifreSchermoProspetti, LaStessaCifraHaLeStesseLire)
{
    const Pratica p = GetParam().pratica();
    const DatiStampaPratica base = stampa(p);
    ASSERT_GT(base.numeroRisultati(), 0);
    const case_form::TestiSituazione t = schermo(p, base);
    const DatiStampaPratica dati = conSchermo(base, t);
    const QString simbolo = dati.strSimboloEuro + QStringLiteral(". ");

    // The summary prints the tab's rows as they stand.
    report::Document riepilogo;
    case_reports::CreaRiepilogo(riepilogo, dati);
    const auto righe = tabella(riepilogo, 0);
    ASSERT_GE(righe.size(), 3);
    EXPECT_EQ(righe.at(2), (QStringList{"Interessi totali maturati", simbolo + t.txtImportoE[2], "L. " + t.txtImporto[2]}));

    // The concise report's band: the interest and revaluation totals and the balance.
    report::Document sintetico;
    if (dati.pratica.VerificaUsura)
        case_reports::CreaSinteticoConUsura(sintetico, dati);
    else
        case_reports::CreaSintetico(sintetico, dati);
    const bool riv = dati.pratica.RivalutazioneSuCapitale;
    const auto pari = [&](int i) { return QStringList{simbolo + t.txtImportoE[size_t(i)], "L. " + t.txtImporto[size_t(i)]}; };
    if (dati.pratica.VerificaUsura) {
        EXPECT_EQ(coppiaUsura(sintetico, riv ? 3 : 1), pari(2));
        if (riv)
            EXPECT_EQ(coppiaUsura(sintetico, 1), pari(3));
        EXPECT_EQ(coppiaUsura(sintetico, riv ? 4 : 2), pari(5));
    } else {
        EXPECT_EQ(coppia(sintetico, QStringLiteral("(interessi complessivi)")), pari(2));
        if (riv)
            EXPECT_EQ(coppia(sintetico, QStringLiteral("(rivalutazione complessiva)")), pari(3));
        EXPECT_EQ(coppia(sintetico, QStringLiteral("(pagamenti complessivi)")), pari(5));
        EXPECT_EQ(coppia(sintetico, QStringLiteral("(saldo finale)")), pari(6));
    }

    // Every column adds up in each currency: the band's total is the sum of the figures printed
    // above it, and the tab shows the same.
    {
        const bool usura = dati.pratica.VerificaUsura;
        const int colInteressi = (usura ? 6 : 5) + (riv ? 1 : 0);
        const auto interessi = sommaColonna(sintetico, colInteressi);
        const QStringList totale = usura ? coppiaUsura(sintetico, riv ? 3 : 1)
                                         : coppia(sintetico, QStringLiteral("(interessi complessivi)"));
        EXPECT_NEAR(cifre(totale).first, interessi.first, 1e-6);
        EXPECT_NEAR(cifre(totale).second, interessi.second, 1e-6);
        if (riv) {
            const auto rivalutazione = sommaColonna(sintetico, 3);
            const QStringList totaleRiv = usura ? coppiaUsura(sintetico, 1)
                                                : coppia(sintetico, QStringLiteral("(rivalutazione complessiva)"));
            EXPECT_NEAR(cifre(totaleRiv).first, rivalutazione.first, 1e-6);
            EXPECT_NEAR(cifre(totaleRiv).second, rivalutazione.second, 1e-6);
        }
    }
    if (GetParam().nome == std::string("TassoRicavatoLire")) {
        EXPECT_EQ(t.txtImportoE[2], QStringLiteral("1.291,14"));
        EXPECT_EQ(t.txtImporto[2], QStringLiteral("2.500.010"));
    }

    // The analytic report's periods against the detail tab's, line C) and the residue.
    report::Document analitico;
    case_reports::CreaAnalitico(analitico, dati);
    case_form::ContestoDettaglio c;
    c.VerificaUsura = dati.pratica.VerificaUsura;
    c.SuperamentoSoglia = dati.pratica.SuperamentoSoglia;
    c.MaggiorDanno = dati.pratica.MaggiorDanno;
    c.bRivalutazioneSuCapitale = dati.pratica.RivalutazioneSuCapitale;
    c.bLire = p.conteggio.parametri.optValutaLire;
    QStringList interessi, residui;
    for (int i = 0; i < dati.numeroRisultati(); ++i) {
        const case_form::VistaDettaglio v =
            case_form::MostraDettaglioMovimento(dati.esito.arrRisultati, i, c, case_form::AvvisiDettaglio{}, false);
        interessi << v.Text[7];
        residui << v.Text[12];
    }
    EXPECT_EQ(lireAnalitico(analitico, c.VerificaUsura ? QStringLiteral("C1) ") : QStringLiteral("C) ")), interessi);
    EXPECT_EQ(lireAnalitico(analitico, QStringLiteral("RESIDUO COMPLESSIVO")), residui);
    // The Lire implied-rate case worked by hand: the last period's interest and residue on the
    // detail tab are those of the rate on its capital and days.
    if (GetParam().nome == std::string("TassoRicavatoLire")) {
        EXPECT_EQ(interessi, (QStringList{"918.664", "911.815", "669.531"}));
        EXPECT_EQ(residui.last(), QStringLiteral("11"));
    }
}

INSTANTIATE_TEST_SUITE_P(Casi, CifreSchermoProspetti,
                         ::testing::Values(Caso{"Interessi", [] { return praticaInteressi(); }},
                                           Caso{"Rivalutazione", [] { return praticaRivalutazione(false); }},
                                           Caso{"Usura", [] { return praticaUsura(1); }},
                                           Caso{"UsuraSenzaSostituzione", [] { return praticaUsura(0); }},
                                           Caso{"TassoRicavatoLire", [] { return praticaTassoRicavatoLire(); }}),
                         [](const auto &info) { return std::string(info.param.nome); });

} // namespace
