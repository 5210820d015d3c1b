/*
 * Moves the wizard from panel to panel and keeps the summary lines in step. Avanti checks the
 * answer, runs the rate dialogs, records it and shows the next panel that applies; Indietro and
 * ClicRiga return to an earlier one and grey the lines after it. These commands work on a snapshot
 * basis: a reported failure puts the state back before its message is shown. FineDatiGiuridici
 * replays the answers from the first panel with checks and dialogs off, so the members are rebuilt
 * from the path that still applies. The window gets the outcome as a VistaWizard.
 */
#include "case_entry/ControlloreDatiGiuridici.h"

#include "case_entry/Parametri.h"
#include "case_entry/ScriviValorePannello.h"
#include "case_entry/TipoTasso.h"

#include "foundation/Errore.h"
#include "foundation/db/Database.h"
#include "ledger/Calendario.h"
#include "ledger/Errori.h"

namespace case_entry {
namespace {

// 31-12-2004: the last day the A.B.I. published the prime rate.

constexpr int kIconaInformazione = 4;

// The lines the usury edition shows: questions 1, 3, 4, 6, 30, 33 and 35.
bool visibileInEdizioneUsura(int i)
{
    // The index counts from 0, so question 33 is 32 here.
    return i == 0 || i == 2 || i == 3 || i == 5 || i == 29 || i == 32 || i == 34;
}

} // namespace

// An index outside the table throws instead of growing it, and registering a panel again replaces
// its body.
void TabellaPannelli::Registra(int indice, CorpoPannello corpo)
{
    m_corpi.at(indice) = std::move(corpo);
}

std::optional<QString> ControlloFuocoPannello(int i)
{
    static const char *const controlli[] = {
        "txtCapitale",       "txtPrecetto",         "txtDataInizio",      "txtDataFine",
        "optCredito",        "optProduttivo",       "optSoloInteressi",   "optRivSuCapitale",
        "optRivSuCosa",      "optIndice",           "optRivPiuInteressi", "optCapitalePuro",
        "optTipoRivalutazione", "optMetodo",        "optMetodoRivalutazione", "optTipoTasso",
        "optTassoVF",        "lstTasso",            nullptr,              "optSegnoTasso",
        "txtPunti",          "txtTassoMin",         "optTassoDebitore",   "optTipoTasso_Deb",
        "optTassoVF_Deb",    "lstTasso_Deb",        "optSegnoTasso_Deb",  "txtPunti_Deb",
        "txtTassoMin_Deb",   "optGiorniInAnno",     "optMesi30Giorni",    "optCapit",
        "optTassoUsura",     "optSuperamentoSoglia", "grdCategorie",
    };
    // Guards the number of names, not their order: the position is the panel index. Panel 18 holds
    // a null, so it gets no default focus; its body can still ask for one with RichiediFuoco.
    static_assert(std::size(controlli) == kNumeroPannelli);
    if (i < 0 || i >= kNumeroPannelli || !controlli[i])
        return std::nullopt;
    return QString::fromLatin1(controlli[i]);
}

std::optional<int> ArgomentoAiutoPannello(int i)
{
    // By panel index; 0 for none. The debtor-rate questions and the length of the months have
    // pages of their own.
    static const int argomenti[kNumeroPannelli] = {
        2244, 2245, 2246, 2247, 2248, 2253, 2254, 2255, 2257, 2256, 2258, 2259, 2260, 2261, 2262, 2263, 2264, 2265,
        2277, 2278, 2279, 2280, 2281, 2266, 2267, 2269, 2270, 2271, 2273, 2282, 2276, 2238, 2284, 2284, 2284,
    };
    // The array has a fixed size, so a list with too few numbers would end in zeros, and those
    // panels would simply have no help page.
    if (i < 0 || i >= kNumeroPannelli || argomenti[i] == 0)
        return std::nullopt;
    return argomenti[i];
}

QString TestoScaglioniMancanti(Lato lato)
{
    return (lato == Lato::Creditore ? QStringLiteral("E' stato scelto di applicare il tasso creditore a scaglioni")
                                    : QStringLiteral("E' stato scelto di applicare il tasso debitore a scaglioni"))
           + u'\n' + QStringLiteral("ma non è stato indicato alcuno scaglione");
}

QString TestoAvvisoPrimeRate()
{
    return QStringLiteral("Dalla data del 1° gennaio 2005 il tasso prime-rate") + u'\n'
           + QStringLiteral("non è più rilevato dall'A.B.I. e non è più calcolabile.") + u'\n'
           + QStringLiteral("Per il periodo successivo al 31-12-2004 gli interessi sono calcolati allo 0%.");
}

// Copies of what a command may change, taken by value. istantanea() fills it by position, so a new
// field must go in the same place there and be restored in ripristina. `caso` is the PraticaAperta
// part alone: the results and totals that CasoAperto adds are not saved or put back.
struct ControlloreDatiGiuridici::Istantanea
{
    ledger::PraticaAperta caso;
    MembriPratica membri;
    IngressiPannelli ingressi;
    StatoWizard stato;
    int visibile;
    std::array<QString, kPannelloFinale + 1> istruzioni;
};

ControlloreDatiGiuridici::ControlloreDatiGiuridici(ledger::PraticaAperta &caso, AmbienteWizard ambiente,
                                                   const FonteTassi &tassi, RichiestePratica &richieste,
                                                   TabellaPannelli corpi)
    : m_caso(caso), m_ambiente(std::move(ambiente)), m_tassi(tassi), m_richieste(richieste), m_corpi(std::move(corpi))
{
}

ControlloreDatiGiuridici::Istantanea ControlloreDatiGiuridici::istantanea() const
{
    return {m_caso, m_membri, m_ingressi, m_stato, m_visibile, m_istruzioni};
}

void ControlloreDatiGiuridici::ripristina(const Istantanea &i)
{
    m_caso = i.caso;
    m_membri = i.membri;
    m_ingressi = i.ingressi;
    m_stato = i.stato;
    m_visibile = i.visibile;
    m_istruzioni = i.istruzioni;
    // The focus is not part of the snapshot; a request made by the failed step could name a
    // control of a panel that is no longer shown.
    m_fuoco.reset();
}

namespace {

// Runs a step of a command; the message of the failure that stopped it, if any.
template <typename F> std::optional<QString> tentativo(F &&f)
{
    try {
        f();
        return std::nullopt;
    } catch (const ledger::ErroreMotore &e) {
        return e.messaggio();
    } catch (const Errore &e) {
        return e.messaggio();
    } catch (const db::Error &e) {
        return e.message();
    }
}

} // namespace

// The state goes back before the message appears, so the dialog opens over the panel the user was
// on. What `f` returns is ignored: a step that merely stays on its panel is no failure and keeps
// its changes.
template <typename F> VistaWizard ControlloreDatiGiuridici::comando(F &&f)
{
    m_fuoco.reset();
    const Istantanea prima = istantanea();
    if (const std::optional<QString> errore = tentativo(f)) {
        ripristina(prima);
        m_richieste.Errore(*errore);
    }
    return Vista();
}

VistaWizard ControlloreDatiGiuridici::esegui(const std::function<void()> &f)
{
    return comando(f);
}

void ControlloreDatiGiuridici::ImpostaIstruzioni(int pannello, const QString &testo)
{
    m_istruzioni.at(pannello) = testo;
}

// Meant for a panel's body: the flag stops MostraPannello from replacing this choice with the
// panel's default control. While focus is off, as in Avvia and the replay, the request is dropped.
void ControlloreDatiGiuridici::RichiediFuoco(const QString &controllo)
{
    if (!m_stato.bFuocoConsentito)
        return;
    m_fuoco = controllo;
    m_fuocoDalCorpo = true;
}

bool ControlloreDatiGiuridici::fineAbilitabile() const
{
    return m_ingressi.txtCapitale > 0 && m_ingressi.txtDataInizio.has_value();
}

// Has to run before CaricaPratica, since it blanks the remembered answers that the load fills in.
void ControlloreDatiGiuridici::PreparaRiepilogoPannelli()
{
    for (int i = 0; i < kNumeroPannelli; ++i) {
        RigaRiepilogo &r = m_stato.righe[i];
        r = RigaRiepilogo{};
        r.visibile = !m_ambiente.bEdizioneUsura || visibileInEdizioneUsura(i);
        m_stato.arrValoriPannelli[i] = ValorePannello{};
    }
}

VistaWizard ControlloreDatiGiuridici::Avvia()
{
    return comando([&] {
        m_stato.bFuocoConsentito = false;
        m_stato.bIndietroAbilitato = true;
        m_stato.bAvantiAbilitato = true;
        m_stato.bFineAbilitato = fineAbilitabile();
        m_stato.intPannelloCorrente = 0;
        // The empty loop advances because MostraPannello raises intPannelloCorrente itself when a
        // panel does not apply. It ends at the latest on kPannelloFinale, which MostraPannello
        // accepts whatever its body answers.
        while (!MostraPannello(m_stato.intPannelloCorrente)) {
        }
    });
}

VistaWizard ControlloreDatiGiuridici::Attiva()
{
    m_fuoco.reset();
    m_stato.bFuocoConsentito = true;
    ImpostaFuocoPannello();
    return Vista();
}

// Shows panel `i` if it applies and returns true; otherwise moves the current index on by one and
// returns false. Skipped panels do not enter the history, so Indietro does not stop on them.
bool ControlloreDatiGiuridici::MostraPannello(int i)
{
    m_stato.bIndietroAbilitato = i > 0;
    // Cleared before the body runs, because the body may set it through RichiediFuoco.
    m_fuocoDalCorpo = false;
    const CorpoPannello &corpo = m_corpi.corpo(i);
    // A panel without `mostra` applies. The final panel's `mostra` is still called for its
    // effects, as it stands before the last test, but its answer does not matter.
    const bool applica = !corpo.mostra || corpo.mostra(*this) || i == kPannelloFinale;
    if (!applica) {
        m_stato.intPannelloCorrente = i + 1;
        return false;
    }
    AggiungiPannelloVisitato(m_stato.arrPannelliVisitati, i);
    m_visibile = i;
    if (m_stato.bFuocoConsentito && !m_fuocoDalCorpo)
        m_fuoco = ControlloFuocoPannello(i);
    return true;
}

void ControlloreDatiGiuridici::ImpostaFuocoPannello()
{
    if (m_stato.bFuocoConsentito && m_visibile >= 0)
        m_fuoco = ControlloFuocoPannello(m_visibile);
}

// ScriviValorePannello returns its results and they are stored here afterwards, so an exception in
// it leaves this panel's answer unrecorded. Without a `codice` the remembered answer stays as it
// was. The notices come last, over the updated state.
void ControlloreDatiGiuridici::registra(int i)
{
    const ScritturaPannello s =
        ScriviValorePannello(i, m_membri, m_ingressi, m_caso, m_stato.righe[i], m_ambiente, m_tassi);
    m_membri = s.membri;
    m_caso.PraticaCorrente = s.pratica;
    if (s.codice)
        m_stato.arrValoriPannelli[i] = *s.codice;
    m_stato.righe[i] = s.riga;
    if (s.lbl_Deb)
        m_ingressi.debitore.lbl = *s.lbl_Deb;
    for (const QString &a : s.avvisi)
        m_richieste.Informazione(a, kTitoloAvviso);
}

// The side dialogs of the rate panels after a confirmed answer; false when the wizard stays.
bool ControlloreDatiGiuridici::dialoghiLaterali(int i)
{
    if (i == 16 || i == 24) {
        const Lato lato = i == 16 ? Lato::Creditore : Lato::Debitore;
        if (m_ingressi.lato(lato).optTassoVF.scelta == 2) {
            const QString &chiave = m_caso.PraticaCorrente.Chiave;
            m_richieste.EditorScaglioni(chiave, lato);
            if (m_richieste.ContaScaglioni(chiave, lato) == 0) {
                // The choice of brackets is recorded although none was entered, yet the wizard
                // stays here; avanti would otherwise record it only after a true result.
                registra(i);
                return false;
            }
        }
    } else if (i == 17 || i == 25) {
        const Lato lato = i == 17 ? Lato::Creditore : Lato::Debitore;
        const int voce = m_ingressi.lato(lato).lstTasso;
        ledger::OpzioniEuribor &euribor = lato == Lato::Creditore ? m_caso.EuriborPratica : m_caso.EuriborPratica_Deb;
        if (voce == kVoceEuribor) {
            // `euribor` refers into the case, so a confirmed choice is stored at once. A cancelled
            // dialog keeps the earlier options, and the wizard goes on with them unless they name
            // no column.
            if (const std::optional<ledger::OpzioniEuribor> o = m_richieste.OpzioniEuribor(lato, euribor))
                euribor = *o;
            if (euribor.strColonna.isEmpty())
                return false;
        }
        // The old value is saved and put back, not just cleared, so a flag that was already on
        // stays on. If a dialog fails, comando restores it with the members.
        const bool saltaAttivazione = m_membri.bSaltaEventoActivate;
        m_membri.bSaltaEventoActivate = true;
        // An end date of 31-12-2004 gives no notice; 01-01-2005 does. Answer 1, the further
        // information, opens the manual and asks again; another answer ends the loop.
        if (voce == kVocePrimeRate && m_ingressi.txtDataFine && *m_ingressi.txtDataFine > ledger::dataFinePrimeRate()) {
            while (m_richieste.Scelta(TestoAvvisoPrimeRate(), m_ambiente.strTitoloVersione, kIconaInformazione,
                                      {QStringLiteral("OK"), QStringLiteral("Informazioni supplementari")})
                   == 1)
                m_richieste.Manuale(kArgomentoPrimeRate);
        }
        m_membri.bSaltaEventoActivate = saltaAttivazione;
    }
    return true;
}

// Returns true when the wizard has moved on and false when it stays, be it on the final panel,
// after a refusal or after a side dialog.
bool ControlloreDatiGiuridici::avanti()
{
    const int i = m_stato.intPannelloCorrente;
    if (i >= kPannelloFinale)
        return false;
    // The replay skips both checks and dialogs, so it asks nothing and reaches the increment below
    // on each call.
    if (!m_stato.bControlloInCorso) {
        const CorpoPannello &corpo = m_corpi.corpo(i);
        if (corpo.controlla) {
            if (const std::optional<Rifiuto> r = corpo.controlla(*this)) {
                if (!r->messaggio.isEmpty())
                    m_richieste.Attenzione(r->messaggio);
                if (m_stato.bFuocoConsentito && r->fuoco)
                    m_fuoco = r->fuoco;
                return false;
            }
        }
        if (!dialoghiLaterali(i))
            return false;
    }
    // Recording comes before the move, because the `mostra` of the following panels receives this
    // controller and must find the members already updated.
    registra(i);
    ++m_stato.intPannelloCorrente;
    m_stato.bFineAbilitato = fineAbilitabile();
    while (!MostraPannello(m_stato.intPannelloCorrente)) {
    }
    if (m_stato.intPannelloCorrente == kPannelloFinale) {
        m_stato.bAvantiAbilitato = false;
        m_stato.bFineAbilitato = true;
        if (m_stato.bFuocoConsentito)
            m_fuoco = QStringLiteral("cmdMenu(2)");
    }
    return true;
}

VistaWizard ControlloreDatiGiuridici::Avanti()
{
    return comando([&] { avanti(); });
}

void ControlloreDatiGiuridici::azzeraRigheDopo(int p)
{
    for (int i = p + 1; i < kNumeroPannelli; ++i) {
        m_stato.righe[i].Azzera();
        if (i == 31) {
            m_membri.bTassoUsura = false;
            m_caso.PraticaCorrente.VerificaUsura = false;
        }
    }
}

VistaWizard ControlloreDatiGiuridici::Indietro()
{
    return comando([&] {
        m_stato.intPannelloCorrente = TogliPannelloVisitato(m_stato.arrPannelliVisitati);
        // Kept apart, because MostraPannello may move the current index further on if the panel no
        // longer applies.
        const int p = m_stato.intPannelloCorrente;
        while (!MostraPannello(m_stato.intPannelloCorrente)) {
        }
        // The panel stepped back to waits for its answer again: its own line greys with the later
        // ones (its remembered answer stays, proposed on the panel).
        azzeraRigheDopo(p - 1);
        m_stato.bAvantiAbilitato = true;
        m_stato.bFineAbilitato = false;
    });
}

VistaWizard ControlloreDatiGiuridici::ClicRiga(int i)
{
    // A line that is unanswered, hidden or out of range does nothing: no snapshot is taken and the
    // focus is not reset.
    if (i < 0 || i >= kNumeroPannelli || !m_stato.righe[i].risposto || !m_stato.righe[i].visibile)
        return Vista();
    return comando([&] {
        TogliPannelliDa(m_stato.arrPannelliVisitati, i);
        m_stato.intPannelloCorrente = i;
        while (!MostraPannello(m_stato.intPannelloCorrente)) {
        }
        // Starts after `i`, so the clicked line stays answered, whereas Indietro greys the line it
        // returns to.
        azzeraRigheDopo(i);
        m_stato.bAvantiAbilitato = true;
        m_stato.bFineAbilitato = false;
    });
}

// Does not use comando, because it has a second way to fail, missing brackets, with a message of
// its own, and must tell the caller whether it completed.
ControlloreDatiGiuridici::EsitoFine ControlloreDatiGiuridici::FineDatiGiuridici()
{
    EsitoFine esito;
    m_fuoco.reset();
    const Istantanea prima = istantanea();
    std::optional<Lato> senzaScaglioni;
    const std::optional<QString> errore = tentativo([&] {
        m_stato.bControlloInCorso = true;
        m_stato.bFuocoConsentito = false;
        m_stato.intPannelloCorrente = 0;
        // The case, the history, the lines and the options are emptied before the replay, so an
        // answer on a panel that has dropped off the path leaves nothing behind in them.
        ledger::AzzeraVariabiliPratica(m_caso, true, m_ambiente.bCalcoloTassoUsura);
        SvuotaStoria(m_stato.arrPannelliVisitati);
        for (RigaRiepilogo &r : m_stato.righe)
            r.Azzera();
        AzzeraOpzioniPratica(m_membri);
        // The replay runs no checks: the default the gross amount's check gives (empty is the
        // capital) is given here, or a save would store a capital without its gross amount.
        if (m_ingressi.txtPrecetto == 0)
            m_ingressi.txtPrecetto = m_ingressi.txtCapitale;
        // Each pass moves at least one panel on, since the replay has no early return before the
        // increment, so the loop reaches the final panel.
        while (m_stato.intPannelloCorrente < kPannelloFinale) {
            m_richieste.Progresso(m_stato.intPannelloCorrente);
            avanti();
        }
        m_richieste.Progresso(kNumeroPannelli - 1);
        m_stato.bControlloInCorso = false;
        m_stato.bFuocoConsentito = true;
        // Brackets chosen on a panel that is still on the path, and none entered.
        for (const Lato lato : {Lato::Creditore, Lato::Debitore}) {
            if (m_membri.lato(lato).bytTassoFisso == 2
                && m_richieste.ContaScaglioni(m_caso.PraticaCorrente.Chiave, lato) == 0) {
                senzaScaglioni = lato;
                // Leaves the lambda, not the method. The replay is then undone below like a
                // failure, but with a different message.
                return;
            }
        }
        CopiaFlagInPratica(m_membri, m_caso.PraticaCorrente);
        m_caso.PraticaCorrente.Calcolata = true;
        esito.completata = true;
    });
    if (errore || senzaScaglioni) {
        // The snapshot was taken before the replay flags were set, so this also switches the
        // replay off and gives the focus permission its earlier value.
        ripristina(prima);
        if (errore)
            m_richieste.Errore(*errore);
        else
            m_richieste.Attenzione(TestoScaglioniMancanti(*senzaScaglioni));
        esito.completata = false;
    }
    esito.vista = Vista();
    return esito;
}

VistaWizard ControlloreDatiGiuridici::Vista() const
{
    VistaWizard v;
    v.pannelloVisibile = m_visibile;
    v.righe = m_stato.righe;
    // No line is highlighted (-1) before the first panel is shown or on the final panel, which has
    // no line of its own.
    v.rigaEvidenziata = m_visibile >= 0 && m_visibile < kPannelloFinale ? m_visibile : -1;
    v.bIndietroAbilitato = m_stato.bIndietroAbilitato;
    v.bAvantiAbilitato = m_stato.bAvantiAbilitato;
    v.bFineAbilitato = m_stato.bFineAbilitato;
    v.istruzioni = m_istruzioni;
    v.fuoco = m_fuoco;
    return v;
}

} // namespace case_entry
