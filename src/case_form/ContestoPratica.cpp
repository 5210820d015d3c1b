/*
 * Flattens the wizard's two records, the working members and the answers, into the single value
 * the movements grid reads. ContestoDaPratica builds both sides through lato, so creditor and
 * debtor follow the same rules, then adds the case-wide fields. No state is kept between calls:
 * the result is a snapshot, and answers changed later reach the grid only through a new call.
 */
#include "case_form/ContestoPratica.h"

namespace case_form {
namespace {

LatoTassoGriglia lato(const case_entry::MembriLato &m, const case_entry::IngressiLato &i, const QString &lbl)
{
    LatoTassoGriglia l;
    l.bytTassoFisso = m.bytTassoFisso;
    ledger::SceltaTassoLato &s = l.scelta;
    s.bInteresseLegale = m.bInteresseLegale;
    s.bTas_Prim = m.bTas_Prim;
    s.bTas_Uffi = m.bTas_Uffi;
    s.bTas_Rendimento_BOT = m.bTas_Rendimento_BOT;
    s.bTas_Rendistato = m.bTas_Rendistato;
    s.bTas_INPS = m.bTas_INPS;
    s.bTas_OOPP = m.bTas_OOPP;
    s.bTas_Mora = m.bTas_Mora;
    s.bTas_Euribor = m.bTas_Euribor;
    s.bTas_Fondiario = m.bTas_Fondiario;
    s.bTas_Rimborsi = m.bTas_Rimborsi;
    s.bTas_Ritardo = m.bTas_Ritardo;
    s.bTas_Dilazioni = m.bTas_Dilazioni;
    s.bTas_MoraPagamento = m.bTas_MoraPagamento;
    // The one part of the choice taken from the answers instead of the members.
    s.lstTasso = i.lstTasso;
    l.bTassoLibero = m.bTassoLibero;
    l.curTassoConvenzionale = m.curTassoConvenzionale;
    // Kept apart from the working rate above, because an empty box must stay distinguishable from
    // a typed 0.
    l.txtTassoConvenzionale = i.txtTassoConvenzionale;
    l.lblTassoApplicato = lbl;
    return l;
}

} // namespace

ContestoGriglia ContestoDaPratica(const case_entry::MembriPratica &membri, const case_entry::IngressiPannelli &ingressi,
                                  bool bCalcoloTassoUsura, const QString &strSimboloEuro,
                                  const QString &lblTassoApplicato, const QString &lblTassoApplicato_Deb)
{
    ContestoGriglia c;
    // An unanswered date becomes an invalid QDate, so readers have to test isValid().
    c.datDataInizio = ingressi.txtDataInizio.value_or(QDate());
    c.datDataFine = ingressi.txtDataFine.value_or(QDate());
    c.creditore = lato(membri.creditore, ingressi.creditore, lblTassoApplicato);
    c.debitore = lato(membri.debitore, ingressi.debitore, lblTassoApplicato_Deb);
    c.bTassoDebitore = membri.bTassoDebitore;
    c.bLavoro1 = membri.bLavoro1;
    c.bPrevid1 = membri.bPrevid1;
    c.intTipoCredito = ingressi.optCredito.scelta;
    c.bCalcoloTassoUsura = bCalcoloTassoUsura;
    c.strSimboloEuro = strSimboloEuro;
    c.intValuta = membri.intValuta;
    c.txtCapitale = num::Currency::fromDouble(ingressi.txtCapitale);
    return c;
}

} // namespace case_form
