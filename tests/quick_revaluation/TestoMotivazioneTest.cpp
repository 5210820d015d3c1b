/*
 * Checks the wording of the statement built from a quick revaluation: its parts on revaluation,
 * interest and the 75 % rent update, which of them drop out, and how the phrases follow the kind
 * of interest. The text is made from the input and from the display strings of the calculation, so
 * a change in either the fixture or the formatting shows here. Lines end in CR LF.
 */
#include "quick_revaluation/Fixture.h"

#include "quick_revaluation/TestoMotivazione.h"

#include <gtest/gtest.h>

using namespace quick_revaluation;
using qrtest::dati;
using qrtest::riferimento;

namespace {

// 1.000.000 Lire (€ 516,46) by the FOI from 15-03-1990 to 15-03-2000 (100 -> 110,2, link 1,0239),
// conventional rate 7,5 % with the start day: 3.654 days, 750.821,92 Lire.
DatiRivalutazioneRapida caso()
{
    DatiRivalutazioneRapida x = dati("15-03-1990", "15-03-2000", kCostoVita, TipoInteresse::Convenzionale);
    x.dblTassoConvenzionale = 7.5;
    return x;
}

TestiRisultato testi(const DatiRivalutazioneRapida &x)
{
    return TestiRisultatoRivalutazione(x, CalcolaRivalutazioneRapida(riferimento(), x), QStringLiteral("€"));
}

} // namespace

TEST(TestoMotivazione, TestoIntero)
{
    const DatiRivalutazioneRapida x = caso();
    // In Euro: 516,46 x 0,128338 = 66,28 and 516,46 x 1,096 = 566,04. The total with interest is
    // 904,22 although 516,46 + 387,77 makes 904,23: it agrees with the Lire total, 1.750.822 /
    // 1936,27 = 904,224, and cannot be checked by adding the rounded amounts.
    const QString atteso = QStringLiteral(
        "RIVALUTAZIONE\r\n\r\n"
        "Sulla somma capitale di € 516,46 va calcolata la rivalutazione monetaria secondo gli indici ISTAT "
        "c.d. costo della vita (famiglie operai ed impiegati: FOI) dal 15-03-1990 al 15-03-2000; tale "
        "rivalutazione è pari ad € 66,28 corrispondente in percentuale al +12,8338% della somma capitale "
        "(indice iniziale = 100 - indice finale = 110,2 - coefficiente di raccordo = 1,0239).\r\n\r\n"
        "In totale la somma capitale e la rivalutazione maturata ammontano, alla data del 15-03-2000, ad "
        "€ 582,74.\r\n\r\n\r\n\r\n"
        "INTERESSI\r\n\r\n"
        "Sulla somma capitale di € 516,46 vanno calcolati gli interessi al tasso convenzionale dal 15-03-1990 "
        "al 15-03-2000. Tali interessi, considerando il tasso convenuto del 7,50% annuo, ammontano ad "
        "€ 387,77.\r\n\r\n"
        "In totale la somma capitale e gli interessi maturati alla data del 15-03-2000 sono pari a "
        "complessivi € 904,22.\r\n\r\n\r\n\r\n"
        "EQUO CANONE NON ABITATIVO\r\n\r\n"
        "La disciplina dell'articolo 32 della legge n. 392/1978 prevede che l'aggiornamento ISTAT dev'essere "
        "previsto con apposita clausola e non può operare in misura superiore al 75% della variazione "
        "ISTAT.\r\n\r\n"
        "Sulla base della pubblicazione dei dati ISTAT sulla \"Gazzetta Ufficiale\" la variazione percentuale "
        "della data 15-03-1990 rispetto al 15-03-2000 risulta complessivamente (per l'intero) pari al "
        "+12,8338%.\r\n"
        "Il canone di locazione (uso non abitativo) che alla data del 15-03-1990 era di € 516,46 viene "
        "rivalutato nella misura ridotta del 75% della intera variazione ISTAT intervenuta. Di conseguenza il "
        "canone base viene rivalutato del +9,6% (il 75% dell'intera variazione ISTAT) ed in termini monetari "
        "il canone rivalutato è pari a complessivi € 566,04.\r\n");
    EXPECT_EQ(TestoMotivazione(x, testi(x), QStringLiteral("€")), atteso);
}

TEST(TestoMotivazione, SenzaCifraAl75EdAltriTassi)
{
    // The sliding scale gives no 75 % figure: the third part, which would print an empty
    // percentage and amount, is left out; the other two are whole.
    DatiRivalutazioneRapida x = dati("15-03-1990", "15-03-2000", kScalaMobile, TipoInteresse::MoraPiu9);
    // The start is earlier than VerificaRivalutazioneRapida allows with + 9 points; that check is
    // not called here, and the calculation runs without it.
    const QString t = TestoMotivazione(x, testi(x), QStringLiteral("E"));
    EXPECT_FALSE(t.contains("EQUO CANONE")) << t.toStdString();
    // An empty amount would leave the symbol, a space and the full stop.
    EXPECT_FALSE(t.contains("E .")) << t.toStdString();
    EXPECT_TRUE(t.contains("al tasso di mora commerciale (d.lgs. 231/2002) + 9 punti dal")) << t.toStdString();
    EXPECT_TRUE(t.contains("considerando i tassi pubblicati semestralmente dalla BCE, ammontano")) << t.toStdString();
    EXPECT_TRUE(t.contains("Sulla somma capitale di E 516,46 va calcolata")) << t.toStdString();
    // The interest part closes with four line ends, so nothing comes after it.
    EXPECT_TRUE(t.endsWith("\r\n\r\n\r\n\r\n")) << t.toStdString();

    // With no revaluation chosen the text is the interest's alone.
    x = dati("10-01-2005", "10-01-2006", kNessunaRivalutazione);
    const QString l = TestoMotivazione(x, testi(x), QStringLiteral("€"));
    // The part left out leaves no heading or blank lines behind.
    EXPECT_TRUE(l.startsWith("INTERESSI\r\n\r\nSulla somma capitale di € ")) << l.toStdString();
    // Both the revaluation and the rent part name ISTAT, so its absence shows that the two are
    // gone.
    EXPECT_FALSE(l.contains("ISTAT")) << l.toStdString();
    EXPECT_FALSE(l.contains("€ .")) << l.toStdString();
    EXPECT_TRUE(l.contains("considerando i tassi legali pubblicati con D.M. e succedutisi nel periodo, ammontano"));
}
