// The texts of the summary tab and of the detail tab, from figures set by hand.

#include "Fixture.h"

#include "case_form/DettaglioMovimento.h"
#include "case_form/ModelloPratica.h"
#include "case_form/SituazioneContabile.h"

#include "support/IndiciProva.h"

#include <gtest/gtest.h>

using namespace case_form;
using casetest::d;

namespace {

IngressiSituazione lire(double precetto)
{
    IngressiSituazione in;
    in.txtDataFine = QStringLiteral("31-12-2003");
    in.bLire = true;
    in.txtPrecetto = precetto;
    return in;
}

TEST(SituazioneContabile, CreditoOriginaleNelleDueValute)
{
    struct Caso { bool lire; double precetto; const char *l; const char *e; };
    const Caso casi[] = {
        {true, 1000000, "1.000.000", "516,46"},   // 1.000.000 / 1936,27 = 516,4569
        {false, 516.46, "1.000.006", "516,46"},   // 516,46 x 1936,27 = 1.000.005,96
        {false, 0, "0", "0,00"},
    };
    for (const Caso &c : casi) {
        IngressiSituazione in = lire(c.precetto);
        in.bLire = c.lire;
        const TestiSituazione t = MostraSituazioneContabile(in);
        EXPECT_EQ(t.txtImporto[0], QString::fromUtf8(c.l)) << c.precetto;
        EXPECT_EQ(t.txtImportoE[0], QString::fromUtf8(c.e)) << c.precetto;
    }
}

// Results carrying only the movements: (amount, currency) each.
ledger::ArrRisultati movimenti(std::initializer_list<std::pair<double, const char *>> m)
{
    ledger::ArrRisultati a;
    int k = 0;
    for (const auto &[importo, valuta] : m) {
        ledger::RisultatoMovimento r;
        r.intNumero = ++k;
        r.dblImporto = importo;
        r.strValutaOriginaria = QString::fromLatin1(valuta);
        a.scrivi(k, r);
    }
    return a;
}

TEST(SituazioneContabile, NuoveSommeComeLaColonnaStampata)
{
    IngressiSituazione in = lire(1000000);
    RiportaRisultati(in, movimenti({{1000000, "L"}, {100, "E"}}), false, 0);
    TestiSituazione t = MostraSituazioneContabile(in);
    EXPECT_EQ(t.lblCapitali, QStringLiteral("Nuove somme aggiunte (n. 2 movimenti):"));
    // 1.000.000 + 100 x 1936,27 = 1.000.000 + 193.627; 516,46 + 100,00.
    EXPECT_EQ(t.txtImporto[1], QStringLiteral("1.193.627"));
    EXPECT_EQ(t.txtImportoE[1], QStringLiteral("616,46"));
    // Row 7 adds the rows as shown: 1.000.000 + 1.193.627; 516,46 + 616,46.
    EXPECT_EQ(t.txtImporto[7], QStringLiteral("2.193.627"));
    EXPECT_EQ(t.txtImportoE[7], QStringLiteral("1.132,92"));

    // Each sum as its row prints it: 1.000 L twice is 0,52 + 0,52 (the sum converted once, 1,03).
    RiportaRisultati(in, movimenti({{1000, "L"}, {1000, "L"}}), false, 0);
    t = MostraSituazioneContabile(in);
    EXPECT_EQ(t.txtImporto[1], QStringLiteral("2.000"));
    EXPECT_EQ(t.txtImportoE[1], QStringLiteral("1,04"));
}

TEST(SituazioneContabile, ConteggiDeiMovimenti)
{
    struct Caso { int n; const char *capitali; const char *pagamenti; };
    const Caso casi[] = {
        {0, "Nuove somme aggiunte (n. 0 movimenti):", "Importi da dedurre (n. 0 movimenti):"},
        {1, "Nuove somme aggiunte (n. 1 movimento):", "Importi da dedurre (n. 1 movimento):"},
        {2, "Nuove somme aggiunte (n. 2 movimenti):", "Importi da dedurre (n. 2 movimenti):"},
    };
    for (const Caso &c : casi) {
        IngressiSituazione in = lire(1000000);
        in.intNuoviCapitali = in.intPagamenti = c.n;
        const TestiSituazione t = MostraSituazioneContabile(in);
        EXPECT_EQ(t.lblCapitali, QString::fromUtf8(c.capitali));
        EXPECT_EQ(t.lblVersamenti, QString::fromUtf8(c.pagamenti));
    }
    const TestiSituazione zero = MostraSituazioneContabile(lire(1000000));
    EXPECT_EQ(zero.txtImporto[1], QStringLiteral("0"));
    EXPECT_EQ(zero.txtImportoE[1], QStringLiteral("0,00"));
}

TEST(SituazioneContabile, PagamentiInLireEInEuroConIlSegno)
{
    IngressiSituazione in = lire(1000000);
    RiportaRisultati(in, movimenti({{-1000000, "L"}, {-100, "E"}}), false, 0);
    TestiSituazione t = MostraSituazioneContabile(in);
    EXPECT_EQ(t.lblVersamenti, QStringLiteral("Importi da dedurre (n. 2 movimenti):"));
    EXPECT_EQ(t.txtImporto[5], QStringLiteral("-1.193.627"));
    EXPECT_EQ(t.txtImportoE[5], QStringLiteral("-616,46"));
    // 0,01 € twice prints L. -19 twice: -38 (the sum converted once, -39).
    RiportaRisultati(in, movimenti({{-0.01, "E"}, {-0.01, "E"}}), false, 0);
    t = MostraSituazioneContabile(in);
    EXPECT_EQ(t.txtImporto[5], QStringLiteral("-38"));
    EXPECT_EQ(t.txtImportoE[5], QStringLiteral("-0,02"));
}

TEST(SituazioneContabile, MedieEMaggiorDanno)
{
    IngressiSituazione in = lire(1936270);   // 1.000,00 Euro
    in.colonnaInteressi.aggiungi(50);
    in.colonnaRivalutazione.aggiungi(25);
    TestiSituazione t = MostraSituazioneContabile(in);
    EXPECT_EQ(t.lblPercInteressi, QStringLiteral("(media +5,00%)"));
    EXPECT_EQ(t.lblPercRivalutazione, QStringLiteral("(media +2,50%)"));
    EXPECT_EQ(t.lblRivalutazione, QStringLiteral("Rivalutazione totale:"));
    EXPECT_EQ(t.Label44, QStringLiteral("Interessi e rivalutazione totali:"));
    EXPECT_EQ(t.txtImportoE[4], QStringLiteral("75,00"));

    in.MaggiorDanno = true;
    in.dblSaldoRivalutazione = 25;
    t = MostraSituazioneContabile(in);
    EXPECT_EQ(t.lblRivalutazione, QStringLiteral("Maggior danno totale:"));
    EXPECT_EQ(t.Label44, QStringLiteral("Interessi e maggior danno totali:"));
    EXPECT_TRUE(t.lblDiCui.contains(QStringLiteral("Maggior danno = 48.407"))) << t.lblDiCui.toStdString();

    in.colonnaInteressi = {};
    in.colonnaRivalutazione = {};
    t = MostraSituazioneContabile(in);
    EXPECT_EQ(t.lblPercInteressi, QString());
    EXPECT_EQ(t.lblPercRivalutazione, QString());

    // No capital to average on: no average at all.
    IngressiSituazione vuota = lire(0);
    vuota.colonnaInteressi.aggiungi(50);
    vuota.colonnaRivalutazione.aggiungi(25);
    t = MostraSituazioneContabile(vuota);
    EXPECT_EQ(t.lblPercInteressi, QString());
    EXPECT_EQ(t.lblPercRivalutazione, QString());
}

TEST(SituazioneContabile, ScomposizioneDelSaldoNellaValutaDellaPratica)
{
    IngressiSituazione in = lire(1000000);
    in.dblSaldoCapitale = 1000;
    in.dblSaldoAccessori = 10;
    in.dblSaldoInteressi = 2.5;
    TestiSituazione t = MostraSituazioneContabile(in);
    EXPECT_EQ(t.lblDiCui, QStringLiteral("Capitale = 1.936.270 -- Accessori = 19.363 -- Rivalutazione = 0 -- Interessi = 4.841"));
    // The balance converts the sum once: 1012,5 x 1936,27 = 1.960.473,4.
    EXPECT_EQ(t.txtImporto[6], QStringLiteral("1.960.473"));
    EXPECT_EQ(t.txtImportoE[6], QStringLiteral("1.012,50"));
    EXPECT_TRUE(t.Label42Visibile);
    in.bLire = false;
    t = MostraSituazioneContabile(in);
    EXPECT_EQ(t.lblDiCui, QStringLiteral("Capitale = 1.000,00 -- Accessori = 10,00 -- Rivalutazione = 0,00 -- Interessi = 2,50"));
}

TEST(SituazioneContabile, PraticaATassoRicavato)
{
    IngressiSituazione in = lire(1000000);
    in.bCalcoloTassoUsura = true;
    in.TassoUsura = num::Currency::fromDouble(12.3456);
    in.colonnaInteressi.aggiungi(120);
    TestiSituazione t = MostraSituazioneContabile(in, SituazioneIniziale(true));
    EXPECT_EQ(t.lblInteressi, QStringLiteral("Interessi totali maturati al 31-12-2003:"));
    EXPECT_EQ(t.lblMaturati, QStringLiteral("maturati al"));
    EXPECT_EQ(t.lblPercInteressi, QStringLiteral("(tasso annuale ricavato = 12,3456%)"));
    EXPECT_EQ(t.lblVersamenti, QStringLiteral("Importi pagati e residuo da pagare"));
    EXPECT_FALSE(t.Label42Visibile);
    EXPECT_EQ(t.lblDiCui, QStringLiteral("Il capitale erogato si \"azzera\", nel periodo indicato, con la corresponsione di "
                                         "€ 120,00 di interessi; tale importo corrisponde ad un tasso praticato (ricavato) "
                                         "pari al 12,3456% annuo."));
    EXPECT_EQ(SituazioneIniziale(true).lblInteressi, QStringLiteral("Interessi totali maturati al ??-??-????:"));

    // No rate found: the capital is not said to "azzerarsi", the rate is the case's own.
    in.strTassoNonRicavato = QStringLiteral("i pagamenti non rimborsano neppure il capitale");
    t = MostraSituazioneContabile(in, SituazioneIniziale(true));
    EXPECT_EQ(t.lblPercInteressi, QStringLiteral("(tasso della pratica = 12,3456%)"));
    EXPECT_EQ(t.lblDiCui, QStringLiteral("Non è stato possibile ricavare il tasso praticato: i pagamenti non rimborsano "
                                         "neppure il capitale. Gli interessi indicati sono calcolati al tasso della "
                                         "pratica (12,3456% annuo)."));
    in.colonnaInteressi = {};
    t = MostraSituazioneContabile(in, SituazioneIniziale(true));
    EXPECT_EQ(t.lblPercInteressi, QString());
    EXPECT_EQ(t.lblDiCui, QStringLiteral("Non è stato possibile ricavare il tasso praticato: i pagamenti non rimborsano "
                                         "neppure il capitale."));
}

// ---- detail ------------------------------------------------------------------------------------

ledger::RisultatoMovimento risultato(int numero, const char *dal, const char *al, double importo = 0)
{
    ledger::RisultatoMovimento r;
    r.intNumero = numero;
    r.datDal = d(dal);
    r.datAl = d(al);
    r.intGiorni = int(r.datDal.daysTo(r.datAl));
    r.dblCapitale = 1000;
    r.dblSommaDovuta = 1000;
    r.dblTasso = 2.5;
    r.dblInteressiPeriodo = 10;
    r.dblImporto = importo;
    r.strValutaOriginaria = QStringLiteral("E");
    r.dblResiduo = 1010 + importo;
    return r;
}

ledger::ArrRisultati risultati(const std::vector<ledger::RisultatoMovimento> &v)
{
    ledger::ArrRisultati a;
    for (const auto &r : v) {
        a.scrivi(r.intNumero, r);
        // The row advance sets these two on the record written.
        a.record(r.intNumero).bCapitaleAzzerato = r.bCapitaleAzzerato;
        a.record(r.intNumero).bCapitaleNegativo = r.bCapitaleNegativo;
    }
    return a;
}

TEST(DettaglioMovimento, TotaliDelQuadro)
{
    std::vector<ledger::RisultatoMovimento> v;
    for (int i = 1; i <= 5; ++i)
        v.push_back(risultato(i, "01-01-2010", "31-01-2010", i == 3 ? -50.0 : 0.0));
    v.back().dblResiduo = 1234.567;
    v[1].bIndiciCostoVita = true;
    const TotaliDettaglio t = MostraTotaliDettaglio(risultati(v), QStringLiteral("€"));
    EXPECT_EQ(t.Label39, QStringLiteral("Totale movimenti:\r\nn. 5"));
    EXPECT_EQ(t.Label41, QStringLiteral("Saldo totale:\r\n€. 1.234,57"));
    EXPECT_EQ(t.Label40, QStringLiteral("Movimenti contabili \"figurativi\" senza importo: n. 4"));
    EXPECT_TRUE(t.bPassaggioCostoVita);
    EXPECT_EQ(MostraTotaliDettaglio(ledger::ArrRisultati(), QStringLiteral("€")), TotaliDettaglio{});
}

TEST(DettaglioMovimento, InizioDelPeriodo)
{
    struct Caso { int indice; bool rimborsi; bool mesi30; const char *testo; };
    const ledger::ArrRisultati a = risultati({risultato(1, "01-01-2010", "31-01-2010"),
                                              risultato(2, "31-01-2010", "28-02-2010"),
                                              risultato(3, "28-02-2010", "28-02-2010")});
    const Caso casi[] = {
        {0, false, false, "dal 01-01-2010 al 31-01-2010 (gg. 30)"},
        {1, false, false, "dal 01-02-2010 al 28-02-2010 (gg. 28)"},
        {2, false, false, "dal 28-02-2010 al 28-02-2010 (gg. 0)"},
        {2, true, false, "dal 01-03-2010 al 28-02-2010 (gg. 0)"},
        {0, false, true, "dal 01-01-2010 al 31-01-2010 (gg. 30) (mesi tutti di 30 gg. convenzionali (360/360)"},
    };
    for (const Caso &c : casi) {
        ContestoDettaglio k;
        k.bTas_Rimborsi = c.rimborsi;
        k.MesiDi30GG = c.mesi30;
        EXPECT_EQ(MostraDettaglioMovimento(a, c.indice, k, {}, false).lblPeriodoMovimento, QString::fromUtf8(c.testo));
    }
}

TEST(DettaglioMovimento, PagamentoInLireESenzaRivalutazione)
{
    ledger::RisultatoMovimento r = risultato(1, "01-01-2001", "30-06-2001", -1000000);
    r.strValutaOriginaria = QStringLiteral("L");
    ContestoDettaglio k;
    k.bLire = true;
    const VistaDettaglio v = MostraDettaglioMovimento(risultati({r}), 0, k, {}, false);
    EXPECT_EQ(v.Label[42], QStringLiteral("Movimento n. 1"));
    EXPECT_EQ(v.Text[10], QStringLiteral("-1.000.000"));
    EXPECT_EQ(v.TextE[10], QStringLiteral("-516,46"));
    EXPECT_EQ(v.lblValutaMovimento, QStringLiteral("Valuta originaria in Lire"));
    EXPECT_EQ(v.lblValutaCapitale, QStringLiteral("Valuta originaria in Lire"));
    EXPECT_EQ(v.Label[29], QStringLiteral("E) -- Pagamento eseguito il 30-06-2001 (con imputazione ad interessi ex art. 1194 c.c.)"));
    EXPECT_EQ(v.Text[5], QStringLiteral("0"));
    // Written as every other Euro box is, with the decimal comma.
    EXPECT_EQ(v.TextE[5], QStringLiteral("0,00"));
    EXPECT_EQ(v.Label[33], QStringLiteral("ISTAT: --"));
    EXPECT_EQ(v.Label[34], QStringLiteral("B) RIVALUTAZIONE"));
    EXPECT_EQ(v.Label[32], QStringLiteral("C) -- Interessi al 2,5% annuo (su capitale residuo)"));
    EXPECT_EQ(v.Label[30], QStringLiteral("D) Totale (residuo + interessi) A) + C)"));
    // 1.000 + 10 interest.
    EXPECT_EQ(v.TextE[9], QStringLiteral("1.010,00"));
    EXPECT_FALSE(v.sogliaVisibile);
    EXPECT_EQ(v.Label[21], QString());
    EXPECT_FALSE(v.bSegnale);
}

TEST(DettaglioMovimento, CapitaleNegativoEAzzerato)
{
    ledger::RisultatoMovimento r = risultato(2, "01-01-2010", "31-01-2010", 500);
    r.dblCapitale = -200;
    r.bCapitaleNegativo = true;
    ContestoDettaglio k;
    k.bTas_Rimborsi = true;
    ledger::ArrRisultati a = risultati({risultato(1, "01-01-2010", "01-01-2010"), r});
    VistaDettaglio v = MostraDettaglioMovimento(a, 1, k, {}, false);
    EXPECT_EQ(v.Label[32], QStringLiteral("C) -- Interessi passivi al 2,5% semestrale (su capitale negativo)"));
    EXPECT_EQ(v.Label[29], QStringLiteral("E) -- Nuova somma aggiunta (capitale) maturata il 31-01-2010"));
    EXPECT_TRUE(v.Label[21].startsWith(QStringLiteral("Il capitale è andato in segno negativo")));
    EXPECT_TRUE(v.bSegnale);

    r.bCapitaleAzzerato = true;
    r.bAccessorio = true;
    a = risultati({risultato(1, "01-01-2010", "01-01-2010"), r});
    v = MostraDettaglioMovimento(a, 1, k, {}, false);
    EXPECT_EQ(v.Label[21], QStringLiteral("Il capitale si è azzerato"));
    EXPECT_EQ(v.Label[29], QStringLiteral("E) -- Nuova somma aggiunta (accessorio) maturata il 31-01-2010"));
}

TEST(DettaglioMovimento, RivalutazioneEIndiciNonAggiornati)
{
    ledger::RisultatoMovimento r = risultato(1, "01-01-2010", "31-12-2010");
    r.dblRivalutazionePeriodo = 35;
    r.strMeseIndiceIniziale = QStringLiteral("DIC");
    r.strAnnoIndiceIniziale = QStringLiteral("2009");
    r.dblIndiceIniziale = 100;
    r.strMeseIndiceFinale = QStringLiteral("NOV");
    r.strAnnoIndiceFinale = QStringLiteral("2010");
    r.dblIndiceFinale = 103.5;
    r.dblCoefficiente = 1;
    ContestoDettaglio k;
    k.bRivalutazioneSuCapitale = true;
    k.MaggiorDanno = true;
    k.bCalcoloSuCapitaleRivalutato = true;
    VistaDettaglio v = MostraDettaglioMovimento(risultati({r}), 0, k, {}, false);
    EXPECT_EQ(v.Label[33], QStringLiteral("ISTAT: DIC.2009 = 100 -- NOV.2010 = 103,5 -- Coeff. = 1"));
    // An index the series lacks is not shown as 0; a sliding-scale period revalued on FOI says so.
    {
        ledger::RisultatoMovimento s = r;
        s.dblIndiceIniziale = 0;
        EXPECT_EQ(MostraDettaglioMovimento(risultati({s}), 0, k, {}, false).Label[33],
                  QStringLiteral("ISTAT: DIC.2009 = non disponibile -- NOV.2010 = 103,5 -- Coeff. = 1"));
        s = r;
        s.bScalaMobileSuFOI = true;
        EXPECT_EQ(MostraDettaglioMovimento(risultati({s}), 0, k, {}, false).Label[33],
                  QStringLiteral("ISTAT (costo della vita, in luogo della scala mobile): DIC.2009 = 100 -- NOV.2010 = "
                                 "103,5 -- Coeff. = 1"));
    }
    EXPECT_EQ(v.Label[34], QStringLiteral("B) MAGGIOR DANNO"));
    EXPECT_EQ(v.Label[7], QStringLiteral("Maggior danno"));
    EXPECT_EQ(v.Label[45], QStringLiteral("Maggior danno residuo"));
    EXPECT_EQ(v.TextE[5], QStringLiteral("35,00"));
    EXPECT_TRUE(v.avvisi.lblMessaggioVisibile);
    EXPECT_EQ(v.avvisi.lblMessaggio,
              QStringLiteral("INDICI ISTAT NON AGGIORNATI. Ultimo indice disponibile utilizzato: NOV 2010 = 103,5"));
    EXPECT_EQ(v.Label[32], QStringLiteral("C) -- Interessi al 2,5% (su capitale integralmente rivalutato)"));
    EXPECT_EQ(v.Label[30], QStringLiteral("D) Totale (residuo + rivalutazione + interessi) A) + B) + C)"));
    EXPECT_EQ(v.TextE[9], QStringLiteral("1.045,00"));
    r.bIndiceAggiornato = true;
    v = MostraDettaglioMovimento(risultati({r}), 0, k, v.avvisi, false);
    EXPECT_FALSE(v.avvisi.lblMessaggioVisibile);
}

TEST(DettaglioMovimento, SogliaDiUsura)
{
    ledger::RisultatoMovimento r = risultato(1, "01-01-2010", "31-03-2010");
    r.dblTassoSoglia = 0;
    ContestoDettaglio k;
    k.VerificaUsura = true;
    VistaDettaglio v = MostraDettaglioMovimento(risultati({r}), 0, k, {}, false);
    EXPECT_TRUE(v.sogliaVisibile);
    EXPECT_EQ(v.Label[15], QStringLiteral("C2) -- Tasso-soglia non disponibile"));
    EXPECT_TRUE(v.label15RossoScuro);
    EXPECT_TRUE(v.Label[32].startsWith(QStringLiteral("C1) -- ")));
    EXPECT_EQ(v.Label[31], QString());
    EXPECT_EQ(v.avvisi.riga0, ColoreCasella::Pulsante);

    // The threshold replaces the agreed rate: D counts the interest at the threshold.
    r.dblTassoSoglia = 1.5;
    r.dblInteressiSoglia = 6;
    r.strMessaggioUsura = QStringLiteral("Tasso convenzionale sostituito con tasso-soglia");
    k.SuperamentoSoglia = 1;
    v = MostraDettaglioMovimento(risultati({r}), 0, k, {}, false);
    EXPECT_EQ(v.Label[15], QStringLiteral("C2) -- Interessi al 1,5% calcolati con il tasso-soglia annuo (su capitale residuo)"));
    EXPECT_FALSE(v.label15RossoScuro);
    EXPECT_EQ(v.Label[31], r.strMessaggioUsura);
    EXPECT_EQ(v.TextE[9], QStringLiteral("1.006,00"));
    EXPECT_EQ(v.avvisi.riga7, ColoreCasella::Pulsante);
    EXPECT_EQ(v.avvisi.riga0, ColoreCasella::Bianco);

    // A warning only: D counts the agreed rate.
    k.SuperamentoSoglia = 0;
    r.strMessaggioUsura = QStringLiteral("ALLARME: il tasso convenzionale supera il tasso-soglia");
    v = MostraDettaglioMovimento(risultati({r}), 0, k, {}, false);
    EXPECT_EQ(v.TextE[9], QStringLiteral("1.010,00"));
}

TEST(DettaglioMovimento, AvvisoDelPrimeRateResta)
{
    ContestoDettaglio k;
    k.bTas_Prim = true;
    const ledger::ArrRisultati a = risultati({risultato(1, "01-10-2004", "31-12-2004"), risultato(2, "31-12-2004", "31-03-2005")});
    VistaDettaglio v = MostraDettaglioMovimento(a, 0, k, {}, false);
    EXPECT_EQ(v.avvisi.label4, AvvisiDettaglio::Label4::Nascosto);
    v = MostraDettaglioMovimento(a, 1, k, v.avvisi, false);
    EXPECT_EQ(v.avvisi.label4, AvvisiDettaglio::Label4::PrimeRate);
    v = MostraDettaglioMovimento(a, 0, k, v.avvisi, false);
    EXPECT_EQ(v.avvisi.label4, AvvisiDettaglio::Label4::PrimeRate);
    // The index change of 1998 shows its notice on the periods after it only.
    const ledger::ArrRisultati b = risultati({risultato(1, "01-10-1997", "31-12-1997"), risultato(2, "31-12-1997", "31-03-1998")});
    EXPECT_EQ(MostraDettaglioMovimento(b, 0, {}, {}, true).avvisi.label4, AvvisiDettaglio::Label4::Nascosto);
    EXPECT_EQ(MostraDettaglioMovimento(b, 1, {}, {}, true).avvisi.label4, AvvisiDettaglio::Label4::CostoVita);
}

TEST(DettaglioMovimento, SenzaRisultatiNonMostraNulla)
{
    AvvisiDettaglio a;
    a.lblMessaggioVisibile = true;
    const VistaDettaglio v = MostraDettaglioMovimento(ledger::ArrRisultati(), 0, {}, a, false);
    EXPECT_EQ(v.Label[42], QString());
    EXPECT_EQ(v.Text[1], QString());
    EXPECT_TRUE(v.avvisi.lblMessaggioVisibile);
    EXPECT_EQ(MostraDettaglioMovimento(risultati({risultato(1, "01-01-2010", "31-01-2010")}), 1, {}, {}, false).Label[42],
              QString());
}

} // namespace

// The report heading's latest index: the sliding scale typed to December 1997 names its last
// index and the cost-of-living series the later periods are revalued on; a sliding scale with no
// index says so (not "DIC 1999 = 0"); any other series names its own latest index only.
TEST(UltimoIndiceRiepilogo, ScalaMobileEFOI)
{
    ledger::DatiRiferimento::Contenuto c;
    for (int a = 1995; a <= 1997; ++a)
        c.indici[1].push_back(testsupport::anno(a, 120.0f));
    for (int a = 1995; a <= 1999; ++a)
        c.indici[0].push_back(testsupport::anno(a, a == 1999 ? 108.4f : 105.0f));
    const ledger::DatiRiferimento ref(std::move(c));
    num::IndiceRiepilogo u = case_form::UltimoIndiceRiepilogo(ref, QDate(1999, 12, 31), 1);
    EXPECT_EQ(u.strMese, QStringLiteral("DIC"));
    EXPECT_EQ(u.intAnnoIndice, 1997);
    EXPECT_DOUBLE_EQ(u.dblValore, 120.0);
    EXPECT_EQ(u.strSeguito, QStringLiteral("; periodi successivi sugli indici FOI: DIC 1999 = 108,4"));
    EXPECT_TRUE(case_form::UltimoIndiceRiepilogo(ref, QDate(1997, 12, 31), 1).strSeguito.isEmpty());
    EXPECT_TRUE(case_form::UltimoIndiceRiepilogo(ref, QDate(1999, 12, 31), 0).strSeguito.isEmpty());

    ledger::DatiRiferimento::Contenuto vuota;
    vuota.indici[0].push_back(testsupport::anno(1999, 108.4f));
    u = case_form::UltimoIndiceRiepilogo(ledger::DatiRiferimento(std::move(vuota)), QDate(1999, 12, 31), 1);
    EXPECT_DOUBLE_EQ(u.dblValore, 0);
    EXPECT_EQ(u.strSeguito, QStringLiteral("; periodi sugli indici FOI: DIC 1999 = 108,4"));
}
