// The check of a panel's answer before "&Avanti" records it. The boxes' own checks (a text that is
// no amount or no date, a start date before the indices) run when the box is left, before this.

#include "case_entry/PannelliDatiGiuridici.h"

#include "case_entry/DateLegali.h"
#include "case_entry/TipoTasso.h"

#include "foundation/numeric/Formati.h"
#include "ledger/Riferimenti.h"

namespace case_entry {
namespace {

// Without `fuoco` the refusal names no control, and avanti then leaves the focus alone.
Rifiuto rifiuto(const QString &messaggio, const char *fuoco = nullptr)
{
    return Rifiuto{messaggio, fuoco ? std::optional<QString>(QString::fromLatin1(fuoco)) : std::nullopt};
}

// The notice of the dates the revaluation covers; it never refuses. Not for an implied-rate case,
// which revalues nothing.
void avvisoCopertura(ControlloreDatiGiuridici &w, const QDate &d)
{
    const AmbienteWizard &a = w.ambiente();
    if (a.bCalcoloTassoUsura)
        return;
    // A limit that is not a valid date is not tested, so without limits no notice appears. The
    // limits belong to the covered span: a date equal to one of them passes silently.
    if ((a.datInizioIndici.isValid() && d < a.datInizioIndici) || (a.datDataLimite.isValid() && d > a.datDataLimite))
        w.richieste().Informazione(ledger::TestoAvvisoDateRivalutazione(a.datDataLimite), a.strTitoloVersione);
}

// Shared by panels 17 and 25. The free entry must carry a rate other than zero; then the chosen
// rate must be in force on the start date, which is the same for both sides. Without a start date
// the second test is skipped.
std::optional<Rifiuto> tassoScelto(ControlloreDatiGiuridici &w, Lato lato)
{
    const IngressiLato &il = w.ingressi().lato(lato);
    const bool deb = lato == Lato::Debitore;
    if (il.lstTasso == kVoceLibero && il.txtTassoConvenzionale == num::Currency{})
        return rifiuto(kMsgTassoLibero, deb ? "txtTassoConvenzionale_Deb" : "txtTassoConvenzionale");
    const std::optional<QDate> &inizio = w.ingressi().txtDataInizio;
    if (inizio) {
        const QString testo = TestoTassoNonInVigore(il.lstTasso, *inizio);
        if (!testo.isEmpty())
            return rifiuto(testo);
    }
    return std::nullopt;
}

} // namespace

QString TestoIndiceNonInVigore(const QDate &inizio)
{
    return QStringLiteral("L'indice scelto (Prezzi al consumo) è entrato in vigore solo con decorrenza dal 01-01-1977. "
                          "La data inserita come data da cui decorrono gli interessi (")
           + num::formatDate(inizio)
           + QStringLiteral(") deve essere modificata dall'utente, non potendo essere anteriore al 01-01-1977.");
}

// An empty text means there is nothing to object to: the entry has no first day here, the date is
// invalid, or it falls on or after that first day. A start one day earlier gives the message.
QString TestoTassoNonInVigore(int voce, const QDate &inizio)
{
    const char *nome = nullptr;
    DataLegale vigore{};
    // The cases are positions in the special-rate list, the numbers VoceDaCodiceTasso returns, and
    // must move with that list.
    switch (voce) {
    case 2:
        nome = "Tasso ufficiale di riferimento";
        vigore = DataLegale::VigoreUfficiale;
        break;
    case kVocePrimeRate:
        nome = "Tasso prime-rate interbancario";
        vigore = DataLegale::VigorePrimeRate;
        break;
    case 8:
        nome = "Tasso di differimento o mora previdenziale";
        vigore = DataLegale::VigoreMoraPrevidenziale;
        break;
    case 9:
        nome = "Tasso di opere pubbliche (mora nei pagamenti)";
        vigore = DataLegale::VigoreOperePubbliche;
        break;
    // Leaves before `nome` and `vigore` are used, so the null name and the placeholder date above
    // do not reach the message.
    default: return {};
    }
    if (!inizio.isValid() || inizio >= Data(vigore))
        return {};
    const QString data = TestoData(vigore);
    return QStringLiteral("Il tasso scelto (") + QString::fromUtf8(nome)
           + QStringLiteral(") è entrato in vigore solo con decorrenza dal ") + data
           + QStringLiteral(". La data inserita come data da cui decorrono gli interessi (") + num::formatDate(inizio)
           + QStringLiteral(") deve essere modificata dall'utente, non potendo essere anteriore al ") + data
           + u'.';
}

// Takes the panel's index, counted from 0, and gives nothing when the answer may be recorded; a
// panel without a case here passes.
std::optional<Rifiuto> ControllaPannello(ControlloreDatiGiuridici &w, int i)
{
    IngressiPannelli &in = w.ingressi();
    switch (i) {
    case 0:
        if (in.txtCapitale == 0)
            return rifiuto(kMsgImportoZero, "txtCapitale");
        break;
    case 1:
        // An empty gross amount is the capital; it stays so even when the answer is refused.
        if (in.txtPrecetto == 0)
            in.txtPrecetto = in.txtCapitale;
        // With a capital of 1000, an empty gross amount has just become 1000 and passes, as does a
        // typed 1000; 900 is refused.
        if (in.txtPrecetto < in.txtCapitale)
            return rifiuto(kMsgCapitaleSuperiore, "txtPrecetto");
        break;
    case 2:
        if (!in.txtDataInizio)
            return rifiuto(kMsgDataInizialeVuota, "txtDataInizio");
        avvisoCopertura(w, *in.txtDataInizio);
        break;
    case 3:
        if (!in.txtDataFine)
            return rifiuto(kMsgDataFinaleVuota, "txtDataFine");
        avvisoCopertura(w, *in.txtDataFine);
        // The coverage notice comes first, so it can appear for an end date that is then refused.
        // Equal dates pass, and without a start date there is nothing to compare.
        if (in.txtDataInizio && *in.txtDataFine < *in.txtDataInizio)
            return rifiuto(kMsgDataInizialePiuRecente);
        break;
    case 9:
        // The test for a start date also guards the dereference in the message; without a date the
        // index is accepted.
        if (in.optIndice.scelta == 2 && in.txtDataInizio && !Dal(in.txtDataInizio, DataLegale::IndiciNIC))
            return rifiuto(TestoIndiceNonInVigore(*in.txtDataInizio));
        break;
    case 16:
        // The percentage counts when option 1 is chosen. Option 2, the brackets, is checked in the
        // controller's dialoghiLaterali, after this.
        if (in.creditore.optTassoVF.scelta == 1 && in.creditore.txtTasso1 == num::Currency{})
            return rifiuto(kMsgPercentualeZero, "txtTasso1");
        break;
    case 17: return tassoScelto(w, Lato::Creditore);
    case 20:
        if (in.creditore.txtPunti == num::Currency{})
            return rifiuto(kMsgPercentualeZero, "txtPunti");
        break;
    case 24:
        if (in.debitore.optTassoVF.scelta == 1 && in.debitore.txtTasso1 == num::Currency{})
            return rifiuto(kMsgPercentualeZero, "txtTasso1_Deb");
        break;
    case 25: return tassoScelto(w, Lato::Debitore);
    case 27:
        if (in.debitore.txtPunti == num::Currency{})
            return rifiuto(kMsgPercentualeZero, "txtPunti_Deb");
        break;
    case 34:
        // A category is required while bTassoUsura is on; with it off the panel passes without
        // one.
        if (w.membri().bTassoUsura && !in.grdCategorie)
            return rifiuto(kMsgCategoria, "grdCategorie");
        break;
    default: break;
    }
    return std::nullopt;
}

} // namespace case_entry
