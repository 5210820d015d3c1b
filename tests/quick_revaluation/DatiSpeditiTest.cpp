#include "quick_revaluation/Fixture.h"

#include "quick_revaluation/RivalutazioneRapida.h"
#include "schema/data/ImportaDatiRiferimento.h"
#include "support/TestSupport.h"
#include "ledger/Errori.h"

#include "foundation/numeric/Numeric.h"

#include <gtest/gtest.h>

using namespace quick_revaluation;
using qrtest::d;

namespace {

// The reference data a new archive ships with, loaded as "&Calcola" loads it.
const ledger::DatiRiferimento &spediti()
{
    static testsupport::TempFolder tmp;
    static const ledger::DatiRiferimento ref = [] {
        const QDate limite(2027, 12, 31);
        const db::Database a = refdata::CreaArchivioConDatiRiferimento(
            tmp.file(QStringLiteral("VelsorRiv.mdb")), QStringLiteral("chiavediprova"), false, limite,
            refdata::CartellaDatiRiferimento());
        return ledger::CaricaDatiRiferimento(a, limite);
    }();
    return ref;
}

DatiRivalutazioneRapida dati(const char *inizio, const char *fine)
{
    DatiRivalutazioneRapida x = qrtest::dati(inizio, fine);
    x.datDataLimite = QDate(2027, 12, 31);
    return x;
}

} // namespace

// ISTAT's example: FOI January 2009 (134,2 in the 1995 base) to January 2026 (100,4 in the 2025
// base), links 1,373 x 1,071 x 1,214 = 1,78517: coefficient 1,335552, which ISTAT publishes to
// three decimals as 1,336.
TEST(RivalutazioneRapidaDatiSpediti, EsempioIstatFoi)
{
    const RisultatoRivalutazioneRapida r = CalcolaRivalutazioneRapida(spediti(), dati("15-01-2009", "15-01-2026"));
    EXPECT_DOUBLE_EQ(r.indiceInizio.dblValore, 134.2);
    EXPECT_DOUBLE_EQ(r.indiceFine.dblValore, 100.4);
    EXPECT_DOUBLE_EQ(r.dblCoefficienteCorrezione, 1.78517);
    EXPECT_DOUBLE_EQ(r.dblCoefficienteRivalutazione, 1.335552);
    EXPECT_DOUBLE_EQ(num::roundHalfAwayFromZero(r.dblCoefficienteRivalutazione, 3), 1.336);
    EXPECT_DOUBLE_EQ(r.dblRivalutazione, 335552);
}

// The legal rate 3 % in 2009 and 1 % from 01-01-2010 (D.M. 4-12-2009): 184 days at 3 % =
// 15.123,28767 and 181 days at 1 % = 4.958,90411.
TEST(RivalutazioneRapidaDatiSpediti, InteresseLegaleSuDuePeriodi)
{
    const DatiRivalutazioneRapida x = dati("01-07-2009", "30-06-2010");
    const TestiRisultato t =
        TestiRisultatoRivalutazione(x, CalcolaRivalutazioneRapida(spediti(), x), QStringLiteral("€"));
    ASSERT_EQ(t.grdTassi.size(), 2);
    EXPECT_EQ(t.grdTassi[0], (QStringList{"01-07-2009", "31-12-2009", "3,0000", "184"}));
    EXPECT_EQ(t.grdTassi[1], (QStringList{"01-01-2010", "30-06-2010", "1,0000", "181"}));
    EXPECT_EQ(t.txtIntLegSuCapitale, "20.082");
}

// The series a new archive ships empty cannot revalue anything: a clear refusal.
TEST(RivalutazioneRapidaDatiSpediti, SerieVuote)
{
    for (int serie : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(serie);
        DatiRivalutazioneRapida x = dati("15-01-1990", "15-01-1995");
        x.intIndice = serie;
        EXPECT_THROW(CalcolaRivalutazioneRapida(spediti(), x), ledger::ErroreMotore);
    }
}

// 10.000,00 € over 2023 at the late-payment rate: the shipped ECB reference rate is 2,5 % from
// 01-01-2023 and 4 % from 01-07-2023, so 181 days at ECB + points and 184 days at ECB + points;
// 10.000 x 10,5 % / 365 x 181 = 520,68 and 10.000 x 12 % / 365 x 184 = 604,93: 1.125,62 by the
// 2013 law (+ 8), 1.025,62 by the 2002 one (+ 7), 1.225,62 (+ 9) and 1.325,62 (+ 10). The table
// ends at the final date: no period of 0 days carries the rate of 01-01-2024.
TEST(RivalutazioneRapidaDatiSpediti, MoraCommercialeDelleDueLeggi)
{
    struct Caso
    {
        TipoInteresse tipo;
        const char *primo, *secondo, *euro, *nome;
    };
    const Caso casi[] = {
        {TipoInteresse::MoraPiu7, "9,5000", "11,0000", "1.025,62", "Mora commerciale (D.Lgs. 231/2002) + 7 punti"},
        {TipoInteresse::MoraPiu9, "11,5000", "13,0000", "1.225,62", "Mora commerciale (D.Lgs. 231/2002) + 9 punti"},
        {TipoInteresse::MoraPiu8, "10,5000", "12,0000", "1.125,62",
         "Mora commerciale (D.Lgs. 231/2002, transazioni dal 01-01-2013) + 8 punti"},
        {TipoInteresse::MoraPiu10, "12,5000", "14,0000", "1.325,62",
         "Mora commerciale (D.Lgs. 231/2002, transazioni dal 01-01-2013) + 10 punti"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        DatiRivalutazioneRapida x = dati("01-01-2023", "31-12-2023");
        x.dblSommaEuro = 10000;
        x.dblSommaLire = 19362700;
        x.intIndice = kNessunaRivalutazione;
        x.interesse = c.tipo;
        EXPECT_FALSE(VerificaRivalutazioneRapida(x).has_value());
        const TestiRisultato t = TestiRisultatoRivalutazione(x, CalcolaRivalutazioneRapida(spediti(), x), QStringLiteral("€"));
        ASSERT_EQ(t.grdTassi.size(), 2);
        EXPECT_EQ(t.grdTassi[0], (QStringList{"01-01-2023", "30-06-2023", c.primo, "181"}));
        EXPECT_EQ(t.grdTassi[1], (QStringList{"01-07-2023", "31-12-2023", c.secondo, "184"}));
        EXPECT_EQ(t.txtIntLegSuCapitaleE, c.euro);
        EXPECT_EQ(t.lblInteresse, c.nome);
    }
}
