/*
 * Puts a case's rate and option members back to a fixed starting choice: legal rate on both sides,
 * money debt, 365-day year. The case-wide reset clears each side's rate kinds through the side's
 * own method, so no special kind is reported afterwards until one is set again.
 */
#include "case_entry/MembriPratica.h"

namespace case_entry {

void MembriLato::AzzeraTipiTasso()
{
    bTas_Prim = bTas_Uffi = bTas_Rendistato = bTas_Rendimento_BOT = bTas_INPS = bTas_OOPP = bTas_Mora = false;
    bTas_Euribor = bTas_Fondiario = bTas_Rimborsi = bTas_Ritardo = bTas_Dilazioni = bTas_MoraPagamento = false;
    bTassoLibero = false;
}

bool MembriLato::TipoSpeciale() const
{
    // A kind added to the record must join both this test and AzzeraTipiTasso, or it goes unseen
    // here and survives a reset.
    return bTas_Prim || bTas_Uffi || bTas_Rendistato || bTas_Rendimento_BOT || bTas_INPS || bTas_OOPP || bTas_Mora
           || bTas_Euribor || bTas_Fondiario || bTas_Rimborsi || bTas_Ritardo || bTas_Dilazioni || bTas_MoraPagamento;
}

// The reset is partial: curTassoConvenzionale, intTipoCredito, intValuta and bTassoDebitore, among
// others, keep their earlier values.
void AzzeraOpzioniPratica(MembriPratica &m)
{
    for (MembriLato *l : {&m.creditore, &m.debitore}) {
        l->bInteresseLegale = true;
        l->bytTassoFisso = 0;
        l->AzzeraTipiTasso();
        // 0 is a real list entry, so "none" needs 255.
        l->intTassoSpeciale = 255;
        l->sngPunti = 0;
        l->sngTassoMinimo = 0;
        l->intSegnoTasso = 0;
    }
    m.bCreditoDiValuta = true;
    m.bCreditoDiValore = m.bLavoro1 = m.bLavoro2 = m.bPrevid1 = m.bPrevid2 = m.bSenzaVincoli = false;
    m.intIndiciDaUtilizzare = 0;
    m.bMaggiorDanno = m.bRendistato = m.bRendimento_BOT = false;
    m.bRivalutazioneSuCapitale = m.bRivalutazioneSoloSuCapitale = false;
    m.bRivalutazioneEInteressi = true;
    m.bInteressi = false;
    m.bCalcoloSuCapitaleRivalutato = m.bRivalutazioneViaVia = false;
    m.intMetodo = m.intPeriodoRivalutazione = 0;
    m.bCapitalizzazione = false;
    m.intAnatocismo = 0;
    m.intGiorniInAnno = 365;
    m.bMesiDi30Giorni = false;
    m.bTassoUsura = false;
}

} // namespace case_entry
