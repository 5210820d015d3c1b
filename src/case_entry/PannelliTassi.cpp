// Panels 15 to 28: the creditor rate (15 to 22) and its debtor twins (23 to 28). One body per
// question takes the side; the debtor side also needs a debtor rate (panel 22 "Si"), has no twin
// of panel 18 and enables the yields at any date.

#include "case_entry/PannelliComuni.h"

#include "case_entry/DateLegali.h"
#include "case_entry/GestoriRisposte.h"
#include "case_entry/TipoTasso.h"

namespace case_entry {
namespace {

using dettaglio::implicito;
using dettaglio::registra;
using dettaglio::ricordato;

using num::Currency;

struct Lato_
{
    Lato lato;
    int tipo, fissoVariabile, lista, segno, punti, minimo; // the side's panels
    bool debitore() const { return lato == Lato::Debitore; }
    QString nome(const char *base) const
    {
        return QString::fromLatin1(base) + (debitore() ? QStringLiteral("_Deb") : QString());
    }
};

constexpr Lato_ kCreditore{Lato::Creditore, 15, 16, 17, 19, 20, 21};
constexpr Lato_ kDebitore{Lato::Debitore, 23, 24, 25, 26, 27, 28};

const Lato_ &latoDi(int pannello) { return pannello >= kDebitore.tipo ? kDebitore : kCreditore; }

// What every panel of the side needs: interest, and on the debtor side a debtor rate.
bool interessiSulLato(const ControlloreDatiGiuridici &w, const Lato_ &l)
{
    return w.membri().bInteressi && (!l.debitore() || w.membri().bTassoDebitore);
}

// A variable rate of the rate tables: what the list, the date of change, points and minimum need.
bool tassoVariabile(const ControlloreDatiGiuridici &w, const Lato_ &l)
{
    const MembriLato &ml = w.membri().lato(l.lato);
    return interessiSulLato(w, l) && ml.bytTassoFisso == 0 && !ml.bInteresseLegale;
}

// The kinds that may be raised or lowered by points.
bool conPunti(const MembriLato &ml)
{
    return ml.bTas_Prim || ml.bTas_Uffi || ml.bTas_INPS || ml.bTas_OOPP || ml.bTas_Euribor || ml.bTas_Fondiario
           || ml.bTas_Rendistato || ml.bTas_Rendimento_BOT;
}

// The points of the side in the case record, for the panels that clear them when not asked.
Currency &puntiInPratica(ControlloreDatiGiuridici &w, const Lato_ &l)
{
    ledger::SchedaPratica &pc = w.caso().PraticaCorrente;
    return l.debitore() ? pc.VariazioneTasso_Deb : pc.VariazioneTasso;
}

void istruzioniTipoTasso(ControlloreDatiGiuridici &w, const Lato_ &l)
{
    w.ImpostaIstruzioni(l.tipo,
                        QStringLiteral("Indicare se il tasso di interesse è legale o convenzionale o di mora per crediti "
                                       "commerciali (D.Lgs.231/02: successivi all'08-08-2002).\n"
                                       "Se viene scelto il tasso legale, Velsor calcola automaticamente tutte le "
                                       "variazioni del tasso legale intervenute ")
                            + (l.debitore() ? QStringLiteral("(5-10-5-2,5 %).")
                                            : QStringLiteral("con i D.M. (5-10-5-2,5 %...).")));
}

// The rate line of the answer now recorded, and the conventional rate for the legal and the
// late-payment options.
void rigaTipoTasso(ControlloreDatiGiuridici &w, const Lato_ &l, int risposta)
{
    std::optional<Currency> tasso;
    if (risposta == 0 || risposta == 2) {
        tasso = gestori::TassoOpzione(w, l.lato, risposta);
        if (tasso)
            w.membri().lato(l.lato).curTassoConvenzionale = *tasso;
    }
    w.ingressi().lato(l.lato).lblTassoAnnuale = gestori::RigaTassoAnnuale(w.ingressi().txtDataInizio, tasso, l.debitore());
}

// 15, 23: legal rate, other rates or the late-payment rate.
bool tipoTasso(ControlloreDatiGiuridici &w, const Lato_ &l)
{
    MembriPratica &m = w.membri();
    MembriLato &ml = m.lato(l.lato);
    const QString gruppo = l.nome("optTipoTasso");
    if (implicito(w)) {
        // An implied-rate case has one fixed conventional rate and no debtor rate.
        if (l.debitore())
            return false;
        gestori::Preseleziona(w, gruppo, 1);
        ml.bInteresseLegale = false;
        w.caso().PraticaCorrente.InteresseLegale = false;
        w.caso().PraticaCorrente.TipoTasso = 1;
        return false;
    }
    if (!interessiSulLato(w, l)) {
        ml.curTassoConvenzionale = Currency{};
        ml.bInteresseLegale = false;
        (l.debitore() ? w.caso().PraticaCorrente.InteresseLegale_Deb : w.caso().PraticaCorrente.InteresseLegale) = false;
        return false;
    }
    GruppoOpzioni &g = w.ingressi().lato(l.lato).optTipoTasso;
    g.abilitate = {true, !m.bMaggiorDanno,
                   Dal(w.ingressi().txtDataInizio, DataLegale::MoraCommerciale) && !m.bMaggiorDanno};
    auto &ricordo = w.stato().arrValoriPannelli[std::size_t(l.tipo)];
    if (!w.stato().bControlloInCorso && !ricordato(w, l.tipo)) {
        gestori::Preseleziona(w, gruppo, 0);
        ricordo = 0;
    }
    if (std::optional<int> r = ricordato(w, l.tipo)) {
        if (!g.abilitata(*r)) {
            r = 0;
            ricordo = 0;
        }
        gestori::Preseleziona(w, gruppo, *r);
        rigaTipoTasso(w, l, *r);
    } else {
        // The replay of a panel never answered: the legal rate as the reset left it, or other rates.
        const int predefinita = ml.bInteresseLegale ? 0 : 1;
        gestori::Preseleziona(w, gruppo, predefinita);
        rigaTipoTasso(w, l, predefinita);
    }
    istruzioniTipoTasso(w, l);
    return true;
}

// 16, 24: variable rates, a fixed rate or the user's brackets.
bool fissoVariabile(ControlloreDatiGiuridici &w, const Lato_ &l)
{
    MembriLato &ml = w.membri().lato(l.lato);
    IngressiLato &il = w.ingressi().lato(l.lato);
    if (implicito(w)) {
        if (l.debitore())
            return false;
        gestori::ClicTassoVF(w, l.lato, 1);
        ml.bytTassoFisso = 1;
        ml.AzzeraTipiTasso();
        w.caso().PraticaCorrente.TassoFisso = 1;
        return false;
    }
    if (!interessiSulLato(w, l) || ml.bInteresseLegale || il.optTipoTasso.scelta == 2)
        return false;
    int a = ricordato(w, l.fissoVariabile).value_or(ml.bytTassoFisso);
    if (a < 0 || a > 2)
        a = 0;
    il.optTassoVF.scelta = a;
    gestori::ClicTassoVF(w, l.lato, a);
    il.txtTasso1 = ml.curTassoConvenzionale;
    w.ImpostaIstruzioni(l.fissoVariabile,
                        QStringLiteral("Selezionare \"Tasso fisso\" nel caso in cui il tasso degli interessi "
                                       "(convenzionale) rimanga fisso per tutto il periodo.\n"
                                       "Selezionare \"Tassi variabili\" nel caso in cui per una qualche ragione il tasso "
                                       "sia variabile (Euribor, T.U.R., prime-rate, tassi per tributi, INPS, Credito "
                                       "fondiario, ecc...).\n"
                                       "Selezionare \"Tassi variabili a scaglioni\" per consentire la variazione del "
                                       "tasso in funzione del saldo."));
    return true;
}

// Whether list entry `voce` may be chosen at the case's start date.
bool voceAbilitata(const ControlloreDatiGiuridici &w, const Lato_ &l, int voce)
{
    if (w.ingressi().lato(l.lato).optTipoTasso.scelta == 2)
        return VoceMora(voce); // the late-payment rate: its forms only
    const std::optional<QDate> &inizio = w.ingressi().txtDataInizio;
    switch (voce) {
    case kVoceMora7:
    case kVoceMora9:
    case kVoceMora8:
    case kVoceMora10: return false;
    case 3:
    case 4:
    case 5:
    case 6: return l.debitore() || Dal(inizio, DataLegale::RendimentiTitoli);
    case kVoceEuribor: return Dal(inizio, DataLegale::Euribor);
    case 12:
    case 13:
    case 14: return Dal(inizio, DataLegale::TributiDPR602);
    case 15: return Dal(inizio, DataLegale::MoraCartelle);
    default: return true;
    }
}

// 17, 25: the special rate.
bool lista(ControlloreDatiGiuridici &w, const Lato_ &l)
{
    if (implicito(w))
        return false;
    MembriLato &ml = w.membri().lato(l.lato);
    if (!tassoVariabile(w, l)) {
        ml.sngPunti = 0;
        puntiInPratica(w, l) = Currency{};
        return false;
    }
    IngressiLato &il = w.ingressi().lato(l.lato);
    for (int v = 0; v < kVociTasso; ++v)
        il.lstTassoAbilitate[std::size_t(v)] = voceAbilitata(w, l, v);
    const auto abilitata = [&](int v) { return il.lstTassoAbilitate[std::size_t(v)]; };
    const std::optional<int> r = ricordato(w, l.lista);
    // Late payment: the points of the law in force at the start date (a transaction concluded
    // earlier is chosen by hand).
    const std::optional<QDate> &inizio = w.ingressi().txtDataInizio;
    const int mora = ledger::VoceMoraAllaData(kVoceMora7, inizio.value_or(QDate()));
    const int voce = r && *r < kVociTasso && abilitata(*r) ? *r : abilitata(2) ? 2 : mora;
    // The list is filled again: whatever entry it held, the selection runs its handler.
    il.lstTasso = -1;
    gestori::SelezionaVoceTasso(w, l.lato, voce);
    return true;
}

// 18: a published rate change counts from the next day or the same day.
bool decorrenza(ControlloreDatiGiuridici &w)
{
    if (implicito(w) || !tassoVariabile(w, kCreditore))
        return false;
    gestori::Preseleziona(w, QStringLiteral("optDecorrenzaInteressi"), ricordato(w, 18).value_or(0));
    w.ImpostaIstruzioni(18, QStringLiteral("Selezionare la prima opzione per eseguire i conteggi con il nuovo tasso con "
                                           "decorrenza dal giorno seguente la sua data ufficiale di pubblicazione.\n\n"
                                           "Selezionare la seconda opzione per modificare la regola e permettere il "
                                           "calcolo dell'interesse al nuovo tasso anche nel medesimo giorno in cui è "
                                           "pubblicato."));
    return true;
}

// 19, 26: standard, raised or lowered.
bool segno(ControlloreDatiGiuridici &w, const Lato_ &l)
{
    if (implicito(w) || !tassoVariabile(w, l) || !conPunti(w.membri().lato(l.lato)))
        return false;
    w.ImpostaIstruzioni(l.segno, QStringLiteral("Questa opzione permette di aumentare o diminuire di un certo numero di "
                                                "punti percentuali i tassi speciali variabili.\n"
                                                "Selezionare \"Standard\" per utilizzare il tasso originale."));
    if (!w.stato().bControlloInCorso)
        gestori::Preseleziona(w, l.nome("optSegnoTasso"), ricordato(w, l.segno).value_or(0));
    return true;
}

// 20, 27: the points.
bool punti(ControlloreDatiGiuridici &w, const Lato_ &l)
{
    if (implicito(w))
        return false;
    MembriLato &ml = w.membri().lato(l.lato);
    // The points the last answer added come off: recording the panel adds the new ones to the
    // bare rate. Zeroed with it, so showing the panel again takes nothing more off.
    ml.curTassoConvenzionale -= Currency::fromDouble(double(ml.sngPunti));
    ml.sngPunti = 0;
    if (!tassoVariabile(w, l) || !conPunti(ml) || (ml.intSegnoTasso != 1 && ml.intSegnoTasso != 2)) {
        puntiInPratica(w, l) = Currency{};
        return false;
    }
    w.ImpostaIstruzioni(l.punti, QStringLiteral("Indicare le variazioni percentuali annue sul tasso speciale applicabile.\n"
                                                "[N.B.: per inserire i decimali usare la virgola e non il punto.]"));
    return true;
}

// 21, 28: the minimum rate.
bool minimo(ControlloreDatiGiuridici &w, const Lato_ &l)
{
    if (implicito(w))
        return false;
    MembriLato &ml = w.membri().lato(l.lato);
    if (!tassoVariabile(w, l) || !(ml.bTas_Uffi || ml.bTas_Prim || ml.bTas_Euribor)) {
        ml.sngTassoMinimo = 0;
        (l.debitore() ? w.caso().PraticaCorrente.TassoMinimo_Deb : w.caso().PraticaCorrente.TassoMinimo) = Currency{};
        return false;
    }
    w.ImpostaIstruzioni(l.minimo, QStringLiteral("Inserire il tasso minimo (eventuale) al di sotto del quale non si può "
                                                 "mai scendere, anche in ipotesi di diminuzione ")
                                      + (l.debitore() ? QStringLiteral("del") : QStringLiteral("sollo tale soglia del"))
                                      + QStringLiteral(" T.U.R. o prime-rate.\n"
                                                       "[N.B.: per inserire i decimali usare la virgola e non il punto.\n"
                                                       "-- lasciare 0 (zero) se NON si vuole utilizzare un tasso "
                                                       "\"minimo\" --]"));
    return true;
}

// 22: a debtor rate or not.
bool tassoDebitore(ControlloreDatiGiuridici &w)
{
    if (implicito(w)) {
        w.ingressi().optTassoDebitore.scelta = 1;
        w.membri().bTassoDebitore = false;
        w.caso().PraticaCorrente.TassoDebitore = false;
        return false;
    }
    w.ImpostaIstruzioni(22, QStringLiteral("Questo tasso (debitore) va utilizzato per la ipotesi che il capitale vada in "
                                           "negativo.\n"
                                           "Se il capitale torna in positivo il sistema Velsor riprende ad utilizzare il "
                                           "tasso creditore."));
    gestori::Preseleziona(w, QStringLiteral("optTassoDebitore"), ricordato(w, 22).value_or(1));
    return true;
}

template <bool (*F)(ControlloreDatiGiuridici &, const Lato_ &), int P> bool perLato(ControlloreDatiGiuridici &w)
{
    return F(w, latoDi(P));
}

} // namespace

namespace dettaglio {

void RegistraPannelliTassi(TabellaPannelli &t)
{
    registra(t, 15, perLato<tipoTasso, 15>);
    registra(t, 16, perLato<fissoVariabile, 16>);
    registra(t, 17, perLato<lista, 17>);
    registra(t, 18, decorrenza);
    registra(t, 19, perLato<segno, 19>);
    registra(t, 20, perLato<punti, 20>);
    registra(t, 21, perLato<minimo, 21>);
    registra(t, 22, tassoDebitore);
    registra(t, 23, perLato<tipoTasso, 23>);
    registra(t, 24, perLato<fissoVariabile, 24>);
    registra(t, 25, perLato<lista, 25>);
    registra(t, 26, perLato<segno, 26>);
    registra(t, 27, perLato<punti, 27>);
    registra(t, 28, perLato<minimo, 28>);
}

} // namespace dettaglio

} // namespace case_entry
