#include "quick_revaluation/Fixture.h"

#include "foundation/numeric/Numeric.h"
#include "ledger/Errori.h"
#include "quick_revaluation/RivalutazioneRapida.h"

#include <gtest/gtest.h>

using namespace quick_revaluation;
using qrtest::d;
using qrtest::dati;
using qrtest::riferimento;

namespace {

RisultatoRivalutazioneRapida calcola(const DatiRivalutazioneRapida &x) { return CalcolaRivalutazioneRapida(riferimento(), x); }

TestiRisultato testi(const DatiRivalutazioneRapida &x) { return TestiRisultatoRivalutazione(x, calcola(x), QStringLiteral("€")); }

} // namespace

// 1.000.000 Lire at 5 % from 10-01-2005 to 10-01-2006: 366 days with the start day, 365 without;
// 1.000.000 * 5 / 100 / 365 * 366 = 50.136,986.
TEST(RivalutazioneRapida, InteresseConvenzionaleConESenzaGiornoIniziale)
{
    DatiRivalutazioneRapida x = dati("10-01-2005", "10-01-2006", kCostoVita, TipoInteresse::Convenzionale);
    x.dblTassoConvenzionale = 5;
    TestiRisultato t = testi(x);
    EXPECT_EQ(t.txtIntLegSuCapitale, "50.137");
    EXPECT_EQ(t.lblPercInt, "(+5,0137%)");
    EXPECT_EQ(t.txtSommaCapitaleInteressi, "1.050.137");
    EXPECT_EQ(t.txtIntLegSuCapitaleE, "25,89"); // 50.137 / 1936,27 = 25,893
    ASSERT_EQ(t.grdTassi.size(), 1);
    EXPECT_EQ(t.grdTassi[0], (QStringList{"10-01-2005", "10-01-2006", "5,0000", "366"}));
    EXPECT_EQ(t.lblInteresse, "Convenzionale al 5,0000%");
    EXPECT_EQ(t.lblIntSuCapitalePuro, "Interessi convenzionali sul capitale");
    EXPECT_EQ(t.lblSommaCapitaleInteressi, "Capitale + interessi convenzionali maturati");

    x.bGiornoInizialeProduttivo = false;
    t = testi(x);
    EXPECT_EQ(t.txtIntLegSuCapitale, "50.000");
    EXPECT_EQ(t.lblPercInt, "(+5,0000%)");
    EXPECT_EQ(t.txtSommaCapitaleInteressi, "1.050.000");
    EXPECT_EQ(t.grdTassi[0][3], "365");
}

// FOI 123,9 (GEN 2005) -> 126,6 (GEN 2006): coefficient 1,021792, 2,1792 % of 1.000.000 Lire;
// the 75 % figure from the ratio 1,02179: 2,179 % -> 2,2 % -> 1,65 %.
TEST(RivalutazioneRapida, RivalutazioneCostoVitaEAl75PerCento)
{
    const DatiRivalutazioneRapida x = dati("10-01-2005", "10-01-2006");
    const RisultatoRivalutazioneRapida r = calcola(x);
    EXPECT_DOUBLE_EQ(r.dblCoefficienteRivalutazione, 1.021792);
    EXPECT_DOUBLE_EQ(r.dblCoefficienteCorrezione, 1);
    EXPECT_DOUBLE_EQ(r.dblRivalutazione, 21792);
    EXPECT_DOUBLE_EQ(*r.dblPercentuale75, 1.65);
    EXPECT_DOUBLE_EQ(*r.dblSommaRivalutata75, 1016500);
    const TestiRisultato t = TestiRisultatoRivalutazione(x, r, QStringLiteral("€"));
    EXPECT_EQ(t.txtIndiceInizio, "123,9");
    EXPECT_EQ(t.lblPeriodoInizio, "(GEN 2005)");
    EXPECT_EQ(t.txtIndiceFine, "126,6");
    EXPECT_EQ(t.lblPeriodoFine, "(GEN 2006)");
    EXPECT_EQ(t.txtCoeffCorrezione, "1");
    EXPECT_EQ(t.txtRivalutazione, "21.792");
    EXPECT_EQ(t.txtRivalutazioneE, "11,25");
    EXPECT_EQ(t.lblPercRivalutazione, "(+2,1792%)");
    EXPECT_EQ(t.txtSommaRivalutata, "1.021.792");
    EXPECT_EQ(t.txtRivalutazioneEquoCanone, "1.016.500");
    EXPECT_EQ(t.lblPercEC, "(+1,65%)");
    EXPECT_FALSE(t.bEquoCanoneDisattivato);
    EXPECT_FALSE(t.bIndiciNonAggiornati);
    EXPECT_EQ(t.lblSomma, "€. 516,46 (L. 1.000.000)");
    EXPECT_EQ(t.lblIndice, "c.d. costo della vita (famiglie operai ed impiegati: FOI)");
}

// With the linking coefficient 1,0239 (start up to 1995, end from 1996): 110,2 / 100 * 1,0239 =
// 1,1283378 -> 1,128338; the 75 %: 1,102 * 1,0239 = 12,834 % -> 12,8 % -> 9,6 %.
TEST(RivalutazioneRapida, CoefficienteDiRaccordo)
{
    const TestiRisultato t = testi(dati("15-03-1990", "15-03-2000"));
    EXPECT_EQ(t.txtCoeffCorrezione, "1,0239");
    EXPECT_EQ(t.lblPercRivalutazione, "(+12,8338%)");
    EXPECT_EQ(t.txtRivalutazione, "128.338");
    EXPECT_EQ(t.lblPercEC, "(+9,6%)");
    EXPECT_EQ(t.txtRivalutazioneEquoCanone, "1.096.000");
}

// Legal rate 3,5 % to 31-12-2001 and 3 % from 01-01-2002 (each change stands the day before its
// date): 184 days (start day included) at 3,5 % = 17.643,83562 and 181 days at 3 % =
// 14.876,71233.
TEST(RivalutazioneRapida, InteresseLegaleSuDuePeriodi)
{
    const DatiRivalutazioneRapida x = dati("01-07-2001", "30-06-2002");
    const RisultatoRivalutazioneRapida r = calcola(x);
    EXPECT_NEAR(r.dblInteressi, 17643.83562 + 14876.71233, 1e-6);
    const TestiRisultato t = TestiRisultatoRivalutazione(x, r, QStringLiteral("€"));
    ASSERT_EQ(t.grdTassi.size(), 2);
    EXPECT_EQ(t.grdTassi[0], (QStringList{"01-07-2001", "31-12-2001", "3,5000", "184"}));
    EXPECT_EQ(t.grdTassi[1], (QStringList{"01-01-2002", "30-06-2002", "3,0000", "181"}));
    EXPECT_EQ(t.txtIntLegSuCapitale, "32.521");
    EXPECT_EQ(t.lblInteresse, "Legale");
    EXPECT_EQ(t.lblIntSuCapitalePuro, "Interessi sul capitale");
}

// Late-payment rate + 7 points from 08-08-2002: 10,35 % for 146 days to 31-12-2002, 9,85 % for 31
// days in January 2003 (the rates as the table holds them, in single precision).
TEST(RivalutazioneRapida, MoraCommercialePiuSettePunti)
{
    const DatiRivalutazioneRapida x = dati("08-08-2002", "31-01-2003", kCostoVita, TipoInteresse::MoraPiu7);
    const TestiRisultato t = testi(x);
    ASSERT_EQ(t.grdTassi.size(), 2);
    EXPECT_EQ(t.grdTassi[0], (QStringList{"08-08-2002", "31-12-2002", "10,3500", "146"}));
    EXPECT_EQ(t.grdTassi[1], (QStringList{"01-01-2003", "31-01-2003", "9,8500", "31"}));
    EXPECT_EQ(t.txtIntLegSuCapitale, "49.766"); // 41.400 + 8.365,75
    EXPECT_EQ(t.lblInteresse, "Mora commerciale (D.Lgs. 231/2002) + 7 punti");
    const DatiRivalutazioneRapida x9 = dati("08-08-2002", "31-01-2003", kCostoVita, TipoInteresse::MoraPiu9);
    EXPECT_EQ(testi(x9).grdTassi[0][2], "12,3500");
}

// The capital reaches the interest as a double: 123.456.789 Lire at 10 % for 365 days is
// 12.345.678,9 exactly (a Single would have made it 123.456.792 and 12.345.679,2).
TEST(RivalutazioneRapida, CapitaleInDoppiaPrecisione)
{
    DatiRivalutazioneRapida x = dati("01-01-2005", "01-01-2006", kNessunaRivalutazione, TipoInteresse::Convenzionale);
    x.dblSommaLire = 123456789;
    x.dblTassoConvenzionale = 10;
    x.bGiornoInizialeProduttivo = false;
    EXPECT_DOUBLE_EQ(calcola(x).dblInteressi, 12345678.9);
}

// Sliding scale 100 (MAR 1990) -> 140 (DIC 1997), then FOI 105 (DIC 1997) -> 110,2 (MAR 2000):
// 1,4 * round(1,0495238, 5) = 1,4 * 1,04952 = 1,469328.
TEST(RivalutazioneRapida, ScalaMobileConcatenataAlCostoDellaVita)
{
    const DatiRivalutazioneRapida x = dati("15-03-1990", "15-03-2000", kScalaMobile);
    const RisultatoRivalutazioneRapida r = calcola(x);
    EXPECT_TRUE(r.bNotaScalaMobile);
    EXPECT_EQ(r.intIndice, kScalaMobile);
    EXPECT_DOUBLE_EQ(r.dblCoefficienteRivalutazione, 1.469328);
    EXPECT_FALSE(r.dblPercentuale75);
    const TestiRisultato t = TestiRisultatoRivalutazione(x, r, QStringLiteral("€"));
    EXPECT_EQ(t.txtIndiceInizio, "100");
    EXPECT_EQ(t.lblPeriodoInizio, "(MAR 1990)");
    EXPECT_EQ(t.txtIndiceFine, "110,2");
    EXPECT_EQ(t.lblPeriodoFine, "(MAR 2000)");
    EXPECT_EQ(t.lblPercRivalutazione, "(+46,9328%)");
    EXPECT_EQ(t.txtRivalutazione, "469.328");
    EXPECT_TRUE(t.bEquoCanoneDisattivato);
    EXPECT_EQ(t.txtRivalutazioneEquoCanone, "");
    EXPECT_EQ(t.txtRivalutazioneEquoCanoneE, "");
    EXPECT_EQ(t.lblPercEC, "");
    EXPECT_TRUE(TestoNotaScalaMobile().startsWith("N.B.: Fino al 31 dicembre 1997"));
}

TEST(RivalutazioneRapida, ScalaMobileSenzaCatena)
{
    struct Caso
    {
        const char *nome;
        const char *inizio, *fine;
        int indiceUsato;
        double coefficiente;
        bool nota;
    } casi[] = {
        // From 31-12-1997 the sliding scale is over: the cost of living alone, 105 -> 110,2.
        {"start on 31-12-1997", "31-12-1997", "15-03-2000", kCostoVita, 1.049524, false},
        // Both dates within the sliding scale: 100 -> 140.
        {"end on 31-12-1997", "01-01-1990", "31-12-1997", kScalaMobile, 1.4, false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const DatiRivalutazioneRapida x = dati(c.inizio, c.fine, kScalaMobile);
        const RisultatoRivalutazioneRapida r = calcola(x);
        EXPECT_EQ(r.intIndice, c.indiceUsato);
        EXPECT_DOUBLE_EQ(r.dblCoefficienteRivalutazione, c.coefficiente);
        EXPECT_EQ(r.bNotaScalaMobile, c.nota);
        EXPECT_EQ(r.dblPercentuale75.has_value(), c.indiceUsato == kCostoVita);
    }
    // 75 % as the cost of living gives it: ratio 1,04952 -> 4,952 % -> 5 % -> 3,75 %.
    const TestiRisultato t = testi(dati("31-12-1997", "15-03-2000", kScalaMobile));
    EXPECT_EQ(t.lblPercEC, "(+3,75%)");
    EXPECT_EQ(t.txtRivalutazioneEquoCanone, "1.037.500");
    // The caption stays the one chosen.
    EXPECT_EQ(t.lblIndice, "Indici scala mobile-sindacali (fino al 31/12/1997)");
}

TEST(RivalutazioneRapida, NessunaRivalutazione)
{
    const DatiRivalutazioneRapida x = dati("10-01-2005", "10-01-2006", kNessunaRivalutazione);
    const TestiRisultato t = testi(x);
    EXPECT_EQ(t.txtIndiceInizio, "1");
    EXPECT_EQ(t.lblPeriodoInizio, "(GEN 2005)");
    EXPECT_EQ(t.txtIndiceFine, "1");
    EXPECT_EQ(t.lblPeriodoFine, "(GEN 2006)");
    EXPECT_EQ(t.txtCoeffCorrezione, "1");
    EXPECT_EQ(t.txtRivalutazione, "0");
    EXPECT_EQ(t.txtRivalutazioneE, "0,00");
    EXPECT_TRUE(t.bRivalutazioneDisattivata);
    EXPECT_EQ(t.lblPercRivalutazione, "(+0%)");
    EXPECT_EQ(t.txtSommaRivalutata, "1.000.000");
    EXPECT_TRUE(t.bEquoCanoneDisattivato);
    EXPECT_EQ(t.txtRivalutazioneEquoCanone, "");
    EXPECT_FALSE(t.bIndiciNonAggiornati);
    EXPECT_EQ(t.txtIntLegSuCapitale, "25.068"); // 366 days at 2,5 %: 25.068,49
    EXPECT_EQ(t.lblIndice, "Nessun calcolo di rivalutazione monetaria");
}

// Past the covered dates (31-12-2010) there is no revaluation: both coefficients 0; the interest
// runs to the final date all the same. The implied-usury-rate mode shows no notice.
TEST(RivalutazioneRapida, DataFinaleOltreLaDataLimite)
{
    DatiRivalutazioneRapida x = dati("15-03-1990", "01-01-2011");
    RisultatoRivalutazioneRapida r = calcola(x);
    EXPECT_TRUE(RichiedeAvvisoCopertura(x));
    EXPECT_DOUBLE_EQ(r.dblCoefficienteCorrezione, 0);
    EXPECT_DOUBLE_EQ(r.dblCoefficienteRivalutazione, 0);
    const TestiRisultato t = TestiRisultatoRivalutazione(x, r, QStringLiteral("€"));
    EXPECT_EQ(t.txtCoeffCorrezione, "0");
    EXPECT_EQ(t.lblPercRivalutazione, "(+0%)");
    EXPECT_EQ(t.txtRivalutazione, "0");
    EXPECT_EQ(t.txtSommaRivalutata, "1.000.000");
    EXPECT_EQ(t.lblPercEC, "(+0%)");
    ASSERT_FALSE(t.grdTassi.isEmpty());
    EXPECT_EQ(t.grdTassi.first()[0], "15-03-1990");
    EXPECT_EQ(t.grdTassi.last()[1], "01-01-2011");
    EXPECT_EQ(t.grdTassi.last()[2], "1,0000");

    x.bCalcoloTassoUsura = true;
    EXPECT_FALSE(RichiedeAvvisoCopertura(x));
    EXPECT_FALSE(RichiedeAvvisoCopertura(dati("15-03-1990", "31-12-2010")));
}

// The latest FOI index is GIU 2009 = 135,4: current for dates before 30-08-2009 (the last day of
// June moved on by two months).
TEST(RivalutazioneRapida, IndiceNonAggiornato)
{
    const TestiRisultato t = testi(dati("15-03-1990", "30-08-2009"));
    EXPECT_TRUE(t.bIndiciNonAggiornati);
    EXPECT_EQ(t.lblIndiceNonCorretto,
              "ATTENZIONE\nE' necessario aggiornare gli indici ISTAT\n(ultimo indice disponibile: GIU 2009 = 135,4)");
    EXPECT_EQ(t.txtIndiceFine, "135,4");
    EXPECT_EQ(t.lblPeriodoFine, "(GIU 2009)");
    const TestiRisultato corrente = testi(dati("15-03-1990", "29-08-2009"));
    EXPECT_FALSE(corrente.bIndiciNonAggiornati);
    EXPECT_EQ(corrente.lblIndiceNonCorretto, "");
}

// A series that does not cover a date stops the calculation with the series and the date named:
// no figure comes from a division by 0 or from an index of another month.
TEST(RivalutazioneRapida, SerieCheNonCopreLeDate)
{
    struct Caso
    {
        const char *nome;
        const char *inizio, *fine;
        int indice;
        const char *serie, *data;
    } casi[] = {
        {"a series shipped empty (NIC)", "01-01-1990", "01-01-2000", 2,
         "Prezzi al consumo - (Intera Collettività Nazionale: NIC)", "01-01-1990"},
        {"a year missing inside the series", "15-06-1971", "15-06-1972", 4, "Costo delle costruzioni residenziali",
         "15-06-1971"},
        {"before the first published month", "15-06-1969", "15-06-1972", 4, "Costo delle costruzioni residenziali",
         "15-06-1969"},
        {"the sliding scale at the start of the chain", "15-03-1958", "15-03-2000", kScalaMobile,
         "Indici scala mobile-sindacali (fino al 31/12/1997)", "15-03-1958"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        try {
            calcola(dati(c.inizio, c.fine, c.indice));
            ADD_FAILURE() << "no refusal";
        } catch (const ledger::ErroreMotore &e) {
            EXPECT_TRUE(e.messaggio().contains(QString::fromUtf8(c.serie))) << e.messaggio().toStdString();
            EXPECT_TRUE(e.messaggio().contains(QString::fromLatin1(c.data))) << e.messaggio().toStdString();
        }
    }
    // Dates after the latest published month take that month: no refusal.
    EXPECT_NO_THROW(calcola(dati("15-06-1972", "15-06-1980", 4)));
}

TEST(RivalutazioneRapida, SpecchiLireEuro)
{
    EXPECT_EQ(SpecchioEuro(1000000), "516,46");
    EXPECT_EQ(SpecchioEuro(0), "0,00");
    EXPECT_EQ(SpecchioLire(1), "1.936");
    EXPECT_EQ(EuroDaLire("1.000.000"), "516,46");
    EXPECT_EQ(EuroDaLire("0"), "0,00");
    EXPECT_EQ(EuroDaLire(""), "");
    // The Euro box stops where the Lire box still holds the mirror.
    // 516.456.899,08 * 1936,27 = 999.999.999.981,63; one cent more is 1.000.000.000.000,99.
    EXPECT_EQ(SpecchioLire(kMassimoEuro), "999.999.999.982");
    EXPECT_GT(num::euroToLire(kMassimoEuro + 0.01), kMassimoLire + 0.5);
}

// The four late-payment kinds take the points of the case window's entries, read from the
// engine; a start date proposes the kind of the law in force at it, ordinary or perishable as
// chosen; the other kinds stay as they are.
TEST(RivalutazioneRapida, MoraPropostaPerData)
{
    EXPECT_EQ(PuntiMora(TipoInteresse::MoraPiu7), 7);
    EXPECT_EQ(PuntiMora(TipoInteresse::MoraPiu9), 9);
    EXPECT_EQ(PuntiMora(TipoInteresse::MoraPiu8), 8);
    EXPECT_EQ(PuntiMora(TipoInteresse::MoraPiu10), 10);
    EXPECT_EQ(PuntiMora(TipoInteresse::Legale), 0);
    struct Caso
    {
        TipoInteresse scelta;
        const char *data;
        TipoInteresse proposta;
    };
    const Caso casi[] = {
        {TipoInteresse::MoraPiu7, "01-01-2013", TipoInteresse::MoraPiu8},
        {TipoInteresse::MoraPiu9, "15-06-2023", TipoInteresse::MoraPiu10},
        {TipoInteresse::MoraPiu8, "31-12-2012", TipoInteresse::MoraPiu7},
        {TipoInteresse::MoraPiu10, "08-08-2002", TipoInteresse::MoraPiu9},
        {TipoInteresse::MoraPiu8, "02-01-2013", TipoInteresse::MoraPiu8},
        {TipoInteresse::MoraPiu7, "31-12-2012", TipoInteresse::MoraPiu7},
        {TipoInteresse::Legale, "01-01-2020", TipoInteresse::Legale},
        {TipoInteresse::Convenzionale, "01-01-2020", TipoInteresse::Convenzionale},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(MoraAllaData(c.scelta, d(c.data)), c.proposta);
    }
    // The 2002 decree's rule holds for every late-payment kind.
    const Rifiuto r = *VerificaRivalutazioneRapida(dati("07-08-2002", "31-12-2002", kCostoVita, TipoInteresse::MoraPiu8));
    EXPECT_EQ(r.tipo, Rifiuto::Tipo::RegolaNormativa);
    EXPECT_EQ(DidascaliaTipoInteresse(TipoInteresse::MoraPiu10), "mora commerc. dal 2013\n(D.Lgs 231/02) +10 punti");
    EXPECT_EQ(DidascaliaTipoInteresse(TipoInteresse::MoraPiu7), "mora commerc.\n(D.Lgs 231/02) +7 punti");
}
