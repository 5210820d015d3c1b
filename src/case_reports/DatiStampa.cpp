/*
 * Copies the open case into the plain record the reports read, and answers their questions about
 * the results. The result count is the gate: it is zero after a failed calculation, and the column
 * sums check it before they touch the rows. The sums themselves and the out-of-date test are
 * delegated to the ledger and report functions.
 */
#include "case_reports/DatiStampa.h"

#include "foundation/report/AperturaProspetto.h"

namespace case_reports {

namespace {

// An empty date box is an empty date.
QDate dataDi(const std::optional<QDate> &data) { return data.value_or(QDate()); }

} // namespace

CampiPratica CampiPratica::da(const ledger::SchedaPratica &p)
{
    CampiPratica c;
    c.Numero = p.Numero;
    c.Anno = p.Anno;
    c.ProgressivoPratica = p.ProgressivoPratica;
    c.DataInizio = dataDi(p.DataInizio);
    c.DataFine = dataDi(p.DataFine);
    c.RivalutazioneSuCapitale = p.RivalutazioneSuCapitale;
    c.MaggiorDanno = p.MaggiorDanno;
    // The yield flags count only together with MaggiorDanno; a Rendistato flag left set on an
    // ordinary revaluation gives false, and its ISTAT line is still printed.
    c.MaggiorDannoSuRendimenti = p.MaggiorDanno && (p.Rendistato || p.Rendimento_BOT);
    c.CalcoloSuCapitaleRivalutato = p.CalcoloSuCapitaleRivalutato;
    c.RivalutazioneViaVia = p.RivalutazioneViaVia;
    c.Metodo = p.Metodo;
    c.VerificaUsura = p.VerificaUsura;
    c.SuperamentoSoglia = p.SuperamentoSoglia;
    c.bTas_Prim = p.bTas_Prim;
    return c;
}

int DatiStampaPratica::numeroRisultati() const
{
    return esito.errore ? 0 : esito.arrRisultati.numeroRecord();
}

const ledger::RisultatoMovimento &DatiStampaPratica::risultato(int i) const
{
    // The index must lie between 0 and numeroRisultati() - 1; the error state is not checked here.
    return esito.arrRisultati.at(i);
}

bool DatiStampaPratica::haRisultati() const { return numeroRisultati() > 0; }

// A failed calculation prints no rows, so its columns sum to nothing.
ledger::SommaColonna DatiStampaPratica::colonnaInteressi() const
{
    return haRisultati() ? ledger::ColonnaInteressi(esito.arrRisultati, pratica.VerificaUsura, pratica.SuperamentoSoglia)
                         : ledger::SommaColonna{};
}

ledger::SommaColonna DatiStampaPratica::colonnaRivalutazione() const
{
    return haRisultati() ? ledger::ColonnaRivalutazione(esito.arrRisultati) : ledger::SommaColonna{};
}

ledger::SommaColonna DatiStampaPratica::colonnaPagamenti() const
{
    return haRisultati() ? ledger::ColonnaPagamenti(esito.arrRisultati) : ledger::SommaColonna{};
}

ledger::SommaColonna DatiStampaPratica::colonnaNuoveSomme() const
{
    return haRisultati() ? ledger::ColonnaNuoveSomme(esito.arrRisultati) : ledger::SommaColonna{};
}

bool DatiStampaPratica::indiciNonAggiornati() const
{
    return report::IndiciNonAggiornati(txtDataInizio, txtDataFine, oggi, datDataLimite);
}

// QStringList::value returns an empty string for an index outside the list, so a short list needs
// no test by the caller.
QString testoTotale(const QStringList &testi, int i) { return testi.value(i); }

} // namespace case_reports
