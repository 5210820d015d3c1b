/*
 * Moves the case window's state into the structures the engine reads, and back again, by plain
 * field assignment without checks. SceltaTasso builds the rate choice of one side;
 * CatturaParametri calls it for creditor and debtor, then adds the window's values and a copy of
 * the open record. RiportaFlagTipoCredito writes back to the members and CopiaFlagInPratica to the
 * record. A capture is a snapshot, so later changes to the window need a new one.
 */
#include "case_entry/Parametri.h"

namespace case_entry {

// The result is a separate copy: a lookup that changes it leaves the members alone, and a caller
// that wants the change must copy it back, as tipoSpeciale does with bInteresseLegale.
ledger::SceltaTassoLato SceltaTasso(const MembriLato &l, int lstTasso, const ledger::OpzioniEuribor &euribor)
{
    ledger::SceltaTassoLato s;
    s.bInteresseLegale = l.bInteresseLegale;
    s.bTas_Prim = l.bTas_Prim;
    s.bTas_Uffi = l.bTas_Uffi;
    s.bTas_Rendimento_BOT = l.bTas_Rendimento_BOT;
    s.bTas_Rendistato = l.bTas_Rendistato;
    s.bTas_INPS = l.bTas_INPS;
    s.bTas_OOPP = l.bTas_OOPP;
    s.bTas_Mora = l.bTas_Mora;
    s.bTas_Euribor = l.bTas_Euribor;
    s.bTas_Fondiario = l.bTas_Fondiario;
    s.bTas_Rimborsi = l.bTas_Rimborsi;
    s.bTas_Ritardo = l.bTas_Ritardo;
    s.bTas_Dilazioni = l.bTas_Dilazioni;
    s.bTas_MoraPagamento = l.bTas_MoraPagamento;
    s.lstTasso = lstTasso;
    s.euribor = euribor;
    return s;
}

schedules::ParametriGenerazione CatturaParametri(const MembriPratica &m, const IngressiPannelli &in,
                                                 const ledger::PraticaAperta &caso)
{
    schedules::ParametriGenerazione p;
    p.strStato = m.strStato;
    // Copied by value at this moment, so CopiaFlagInPratica must run first if this copy is to
    // carry the current rate-kind flags.
    p.pratica = caso.PraticaCorrente;

    ledger::ParametriCaso &f = p.finestra;
    f.creditore = SceltaTasso(m.creditore, in.creditore.lstTasso, caso.EuriborPratica);
    f.debitore = SceltaTasso(m.debitore, in.debitore.lstTasso, caso.EuriborPratica_Deb);
    f.bTassoDebitore = m.bTassoDebitore;
    f.bytTassoFisso = m.creditore.bytTassoFisso;
    f.bytTassoFisso_Deb = m.debitore.bytTassoFisso;
    f.curTassoConvenzionale = m.creditore.curTassoConvenzionale;
    f.curTassoConvenzionale_Deb = m.debitore.curTassoConvenzionale;
    f.bTassoUsura = m.bTassoUsura;
    f.bPrimoGiornoProduttivo = m.bPrimoGiornoProduttivo;
    f.bValuta = m.bCreditoDiValuta;
    f.bValore = m.bCreditoDiValore;
    f.bLavoro1 = m.bLavoro1;
    f.bLavoro2 = m.bLavoro2;
    f.bPrevid1 = m.bPrevid1;
    f.bPrevid2 = m.bPrevid2;
    f.bSenzaVincoli = m.bSenzaVincoli;
    f.sngPunti = m.creditore.sngPunti;
    f.sngPunti_Deb = m.debitore.sngPunti;
    f.sngTassoMinimo = m.creditore.sngTassoMinimo;
    f.intTassoSpeciale = m.creditore.intTassoSpeciale;
    f.bTassoLibero = m.creditore.bTassoLibero;
    f.bCapitalizzazione = m.bCapitalizzazione;
    f.txtCapitale = in.txtCapitale;
    f.txtPrecetto = in.txtPrecetto;
    f.optValutaLire = in.Lire();
    f.txtDataInizio = in.txtDataInizio;
    f.txtDataFine = in.txtDataFine;

    // These three debtor values travel beside the window block, whose fields of the same base name
    // hold the creditor's.
    p.sngTassoMinimo_Deb = m.debitore.sngTassoMinimo;
    p.intTassoSpeciale_Deb = m.debitore.intTassoSpeciale;
    p.bTassoLibero_Deb = m.debitore.bTassoLibero;
    return p;
}

// Reverses the credit-type assignments of CatturaParametri. False values are copied too, so a flag
// the rebuild lowered does not survive in the members.
void RiportaFlagTipoCredito(const ledger::ParametriCaso &f, MembriPratica &m)
{
    m.bCreditoDiValuta = f.bValuta;
    m.bCreditoDiValore = f.bValore;
    m.bLavoro1 = f.bLavoro1;
    m.bLavoro2 = f.bLavoro2;
    m.bPrevid1 = f.bPrevid1;
    m.bPrevid2 = f.bPrevid2;
    m.bSenzaVincoli = f.bSenzaVincoli;
}

// Both sides are written whatever bTassoDebitore says, so a lowered member flag also clears its
// counterpart in the record.
void CopiaFlagInPratica(const MembriPratica &m, ledger::SchedaPratica &s)
{
    const MembriLato &c = m.creditore;
    s.bTassoLibero = c.bTassoLibero;
    s.bTas_Uffi = c.bTas_Uffi;
    s.bTas_Rendistato = c.bTas_Rendistato;
    s.bTas_Rendimento_BOT = c.bTas_Rendimento_BOT;
    s.bTas_Prim = c.bTas_Prim;
    s.bTas_INPS = c.bTas_INPS;
    s.bTas_OOPP = c.bTas_OOPP;
    s.bTas_Mora = c.bTas_Mora;
    s.bTas_Euribor = c.bTas_Euribor;
    s.bTas_Fondiario = c.bTas_Fondiario;
    const MembriLato &d = m.debitore;
    s.bTassoLibero_Deb = d.bTassoLibero;
    s.bTas_Uffi_Deb = d.bTas_Uffi;
    s.bTas_Rendistato_Deb = d.bTas_Rendistato;
    s.bTas_Rendimento_BOT_Deb = d.bTas_Rendimento_BOT;
    s.bTas_Prim_Deb = d.bTas_Prim;
    s.bTas_INPS_Deb = d.bTas_INPS;
    s.bTas_OOPP_Deb = d.bTas_OOPP;
    s.bTas_Mora_Deb = d.bTas_Mora;
    s.bTas_Euribor_Deb = d.bTas_Euribor;
    s.bTas_Fondiario_Deb = d.bTas_Fondiario;
    s.bInteressi = m.bInteressi;
}

} // namespace case_entry
