// Panels 29 to 34: the day count, the capitalisation and the usury check. The closing panel 35
// needs no body: it always applies.

#include "case_entry/PannelliComuni.h"

#include "case_entry/GestoriRisposte.h"

namespace case_entry {
namespace {

using dettaglio::implicito;
using dettaglio::registra;
using dettaglio::ricordato;

// The usury panels follow "Altri tassi" on the creditor side.
bool altriTassi(const ControlloreDatiGiuridici &w) { return w.ingressi().creditore.optTipoTasso.scelta == 1; }

bool giorniInAnno(ControlloreDatiGiuridici &w)
{
    MembriPratica &m = w.membri();
    // Euribor counts its own year.
    if (!m.bInteressi || m.creditore.bTas_Euribor) {
        m.intGiorniInAnno = 365;
        w.caso().PraticaCorrente.GiorniInAnno = 365;
        return false;
    }
    // The slot remembers an option number, not a number of days: 0 stands for 365 and 1 for 360.
    // Without a remembered answer, a year of 365 days gives 0 and any other value gives 1.
    gestori::Preseleziona(w, QStringLiteral("optGiorniInAnno"), ricordato(w, 29).value_or(m.intGiorniInAnno == 365 ? 0 : 1));
    w.ImpostaIstruzioni(29, QStringLiteral("Selezionare <365> se si vuole utilizzare l'anno \"civile\" di 365 giorni; "
                                           "selezionare <360> se si vuole utilizzare l'anno \"commerciale\" di 360 giorni "
                                           "(l'anno \"commerciale\" è adottato negli usi bancari e finanziari)."));
    return true;
}

bool mesi30Giorni(ControlloreDatiGiuridici &w)
{
    // Must come after panel 29, which settles the length of the year. A loan skips the question
    // even with 360 days.
    if (w.membri().intGiorniInAnno != 360 || implicito(w)) {
        gestori::Preseleziona(w, QStringLiteral("optMesi30Giorni"), 1);
        // Calendar months, as that answer records them.
        w.membri().bMesiDi30Giorni = false;
        w.caso().PraticaCorrente.MesiDi30GG = false;
        return false;
    }
    // Option 1, calendar months, is also the proposal when the question is asked for the first
    // time.
    gestori::Preseleziona(w, QStringLiteral("optMesi30Giorni"), ricordato(w, 30).value_or(1));
    w.ImpostaIstruzioni(30, QStringLiteral("In alcuni sistemi di contabilità gli interessi sono calcolati sulla base di un "
                                           "anno di 360 giorni e tutti i mesi fittiziamente sono considerati di 30 giorni. "
                                           "In base a tale formula (denominata 360/360) il 1° marzo costituisce sempre il "
                                           "61° giorno dell'anno, indipendentemente dal fatto che l'anno sia bisestile o "
                                           "meno."));
    return true;
}

bool capitalizzazione(ControlloreDatiGiuridici &w)
{
    MembriPratica &m = w.membri();
    // A loan never capitalises: the flag, the period and the option group are all put back to
    // none, so nothing survives from an ordinary pass.
    if (implicito(w)) {
        m.bCapitalizzazione = false;
        m.intAnatocismo = 0;
        gestori::Preseleziona(w, QStringLiteral("optCapit"), 0);
        w.caso().PraticaCorrente.Anatocismo = 0;
        return false;
    }
    // No capitalisation with revaluation, without interest, or on the social-security rate.
    if (m.bRivalutazioneSuCapitale || !m.bInteressi || m.creditore.bTas_INPS) {
        m.bCapitalizzazione = false;
        m.intAnatocismo = 0;
        w.caso().PraticaCorrente.Anatocismo = 0;
        return false;
    }
    gestori::Preseleziona(w, QStringLiteral("optCapit"), ricordato(w, 31).value_or(0));
    return true;
}

bool verificaUsura(ControlloreDatiGiuridici &w)
{
    const MembriLato &c = w.membri().creditore;
    // The tax rates are fixed by law: no threshold applies to them.
    if (!altriTassi(w) || !w.membri().bInteressi || c.bTas_MoraPagamento || c.bTas_Dilazioni || c.bTas_Ritardo
        || c.bTas_Rimborsi)
        return false;
    gestori::Preseleziona(w, QStringLiteral("optTassoUsura"), ricordato(w, 32).value_or(1));
    w.ImpostaIstruzioni(32, QStringLiteral("Velsor può comparare automaticamente il tasso convenzionale degli interessi con "
                                           "i tassi-soglia della legge 7 marzo 1996 n. 108 anti-usura."));
    return true;
}

bool superamentoSoglia(ControlloreDatiGiuridici &w)
{
    // The rate type is tested again beside the flag of panel 32, so a usury check still set from
    // an earlier pass does not open this panel once the creditor's rate type has changed.
    if (!w.membri().bTassoUsura || !altriTassi(w))
        return false;
    // A loan with the usury check on takes option 0 without being asked.
    if (implicito(w)) {
        gestori::Preseleziona(w, QStringLiteral("optSuperamentoSoglia"), 0);
        return false;
    }
    gestori::Preseleziona(w, QStringLiteral("optSuperamentoSoglia"), ricordato(w, 33).value_or(0));
    w.ImpostaIstruzioni(33, QStringLiteral("Nella ipotesi in cui il tasso convenzionale superi il livello massimo del "
                                           "tasso-soglia, Velsor permette di sostituirlo automaticamente nei conteggi, "
                                           "oppure solo di segnalarne (\"allarme\") il superamento."));
    return true;
}

bool categoria(ControlloreDatiGiuridici &w)
{
    if (!w.membri().bTassoUsura || !altriTassi(w))
        return false;
    IngressiPannelli &in = w.ingressi();
    // The slots hold values of different types. The grid is touched only when this one holds a
    // text, the name of a category; otherwise the present selection stays.
    if (const QString *nome = std::get_if<QString>(&w.stato().arrValoriPannelli[34])) {
        // The first row of that name; a name no row has leaves the grid without a selection.
        in.grdCategorie.reset();
        for (const VoceCategoria &v : in.righeCategorie) {
            if (v.Categoria == *nome) {
                in.grdCategorie = v;
                break;
            }
        }
    }
    return true;
}

} // namespace

namespace dettaglio {

// Covers the last panels that have a body. Panel 33 and panel 34 both depend on the check chosen
// in panel 32, and panel 30 on the year chosen in panel 29.
void RegistraPannelliConteggio(TabellaPannelli &t)
{
    registra(t, 29, giorniInAnno);
    registra(t, 30, mesi30Giorni);
    registra(t, 31, capitalizzazione);
    registra(t, 32, verificaUsura);
    registra(t, 33, superamentoSoglia);
    registra(t, 34, categoria);
}

} // namespace dettaglio

// Builds a new table at each call and returns it by value. The four groups fill separate ranges, 0
// to 6, 7 to 14, 15 to 28 and 29 to 34, so none overwrites a panel of another; a new panel needs a
// free index in its group.
TabellaPannelli PannelliDatiGiuridici()
{
    TabellaPannelli t;
    dettaglio::RegistraPannelliCapitale(t);
    dettaglio::RegistraPannelliRivalutazione(t);
    dettaglio::RegistraPannelliTassi(t);
    dettaglio::RegistraPannelliConteggio(t);
    return t;
}

} // namespace case_entry
