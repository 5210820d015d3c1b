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
