// Panels 0 to 14: the capital, the dates, the credit type, greater damage and the monetary
// revaluation.

#include "case_entry/PannelliComuni.h"

#include "case_entry/DateLegali.h"
#include "case_entry/GestoriRisposte.h"
#include "case_entry/ScriviValorePannello.h"

#include "foundation/numeric/Formati.h"
#include "foundation/numeric/Numeric.h"

#include <QStringList>

namespace case_entry {
namespace {

using dettaglio::implicito;
using dettaglio::registra;
using dettaglio::ricordato;

// Joins the literals with a newline between them and none after the last, so an empty literal
// becomes a blank line: {"a", "", "b"} gives "a", an empty line and "b". The bytes are read as
// UTF-8 because the texts hold accented letters.
QString righe(std::initializer_list<const char *> l)
{
    QStringList out;
    for (const char *r : l)
        out << QString::fromUtf8(r);
    return out.join(u'\n');
}

// The remembered option, else the default.
int ricordatoO(const ControlloreDatiGiuridici &w, int i, int predefinita)
{
    // A remembered 0 is an answer like any other; the default is taken only when nothing is
    // remembered. Nothing here checks that the option is enabled, so this suits the panels whose
    // bodies leave the enabled options alone. Panels 4 and 6 use ricordatoAbilitato instead.
    return ricordato(w, i).value_or(predefinita);
}

// The remembered option when it may still be chosen, else the fallback.
int ricordatoAbilitato(const ControlloreDatiGiuridici &w, int i, const GruppoOpzioni &g, int ripiego)
{
    const std::optional<int> r = ricordato(w, i);
    // Presence is tested before the value is read, and a remembered 0 passes that test. The
    // fallback is returned unchecked, so the caller must pass an option that stays enabled or test
    // the result again.
    return r && g.abilitata(*r) ? *r : ripiego;
}

// ---- 0 to 6 ------------------------------------------------------------------------------------

bool capitale(ControlloreDatiGiuridici &w)
{
    // The panel applies in every case; only the wording depends on whether the case is a loan with
    // an implied rate.
    w.ImpostaIstruzioni(0, implicito(w)
        ? righe({"Inserire l'importo del capitale puro che è stato dato a mutuo.",
                 "Se vi sono più importi, erogati in date successive, inserire qui il mutuo più antico. Le altre "
                 "erogazioni verranno inserite - con le relative date - nella successiva scheda (nuovi capitali "
                 "aggiunti).",
                 "",
                 "[N.B.: per \"capitale puro\" si intende quello base (esclusi gli Accessori che possono - a scelta "
                 "dell'utente - non essere computati nel calcolo del \"montante\")]"})
        : righe({"Importo del capitale puro sul quale conteggiare gli interessi e/o la rivalutazione monetaria. Se "
                 "vi sono più capitali con varie decorrenze (es. cambiali,) inserire qui il credito più antico. Gli "
                 "altri crediti verranno inseriti in una successiva scheda (nuovi capitali aggiunti).",
                 "[N.B.: per \"capitale puro\" si intende quello base (esclusi gli Accessori)]"}));
    return true;
}

bool precetto(ControlloreDatiGiuridici &w)
{
    IngressiPannelli &in = w.ingressi();
    if (w.ambiente().bEdizioneUsura) {
        // The usury edition asks no gross amount: it is the capital.
        in.txtPrecetto = in.txtCapitale;
        // The answer slot is filled as if the user had typed the amount, so the window field, the
        // slot and the case record all agree although the panel is never displayed.
        w.stato().arrValoriPannelli[1] = in.txtCapitale;
        ledger::SchedaPratica &pc = w.caso().PraticaCorrente;
        // The case record keeps the gross amount in two fields. With amounts in lire both are
        // filled, the second by conversion; with amounts in euro only PrecettoE carries the
        // figure.
        if (in.Lire()) {
            pc.Precetto = in.txtCapitale;
            // Five decimals are kept, and a tie goes to the even digit: 1.000025 becomes 1.00002,
            // while 1.000035 becomes 1.00004.
            pc.PrecettoE = num::roundHalfEven(num::lireToEuro(in.txtCapitale), 5);
        } else {
            // Zeroed so that a lire amount recorded on an earlier pass does not stay beside the
            // euro one.
            pc.Precetto = 0;
            pc.PrecettoE = in.txtCapitale;
        }
        return false;
    }
    w.ImpostaIstruzioni(1, implicito(w)
        ? righe({"Lasciare la casella vuota se il capitale puro coincide con l'importo dato a mutuo.",
                 "Inserire l'importo lordo del mutuo se si vogliono distinguere delle voci particolari.",
                 "La differenza tra importo lordo e capitale puro costituisce la voce \"Accessori\".",
                 "",
                 "[N.B.: Gli interessi vengono calcolati sul capitale puro o anche sugli Accessori, a scelta "
                 "dell'utente (vedi scelta n. 9)]"})
        : righe({"Lasciare vuoto per far decorrere il calcolo sul capitale se non è stato ancora redatto il "
                 "precetto. Se il precetto è già compilato immettere l'importo complessivo lordo del precetto, "
                 "comprese tutte le voci Accessorie (spese, diritti, onorari, imposte) ed anche interessi e "
                 "rivalutazione calcolati in precetto. Rivalutazione e interessi ulteriori vengono calcolati sul "
                 "capitale puro, oppure anche sugli Accessori se così si sceglie alla domanda n. 9."}));
    return true;
}

bool dataInizio(ControlloreDatiGiuridici &w)
{
    // No date is proposed here, unlike the closing date of panel 3. The start date matters beyond
    // this panel: it decides which options panels 4, 6 and 9 enable.
    w.ImpostaIstruzioni(2, implicito(w)
        ? righe({"Indicare la data in cui è stato erogato il primo mutuo.",
                 "Scrivere i giorni ed i mesi sempre su 2 cifre e l'anno su 4 cifre (es.: 3 marzo 2009 va scritto "
                 "03032009; l'anno può essere scritto solo \"09\").",
                 "N.B.: Le barrette della data (  -  -    ) sono inserite automaticamente."})
        : righe({"Scrivere i giorni ed i mesi sempre su 2 cifre e l'anno su 4 cifre (es. 3 marzo 2006 va scritto "
                 "03032006; l'anno può essere scritto solo \"06\").",
                 "La data deve essere quella da cui si vuole far decorrere il calcolo degli interessi e/o "
                 "rivalutazione (dies a quo).",
                 "N.B.: Le barrette della data (  -  -    ) sono inserite automaticamente."}));
    return true;
}

bool dataFine(ControlloreDatiGiuridici &w)
{
    // Today's date is proposed only into an empty field, so a date already entered survives a
    // return to this panel. It comes from the environment object and not from a clock read here.
    if (!w.ingressi().txtDataFine)
        w.ingressi().txtDataFine = w.ambiente().oggi;
    w.ImpostaIstruzioni(3, righe({"Scrivere i giorni ed i mesi sempre su 2 cifre e l'anno su 4 cifre (es. 3 marzo 2006 "
                                  "va scritto 03032006; l'anno può essere scritto solo \"06\").",
                                  "Il computer propone la data odierna (dell'orologio interno del sistema) come data "
                                  "finale del conteggio; l'utente può modificarla, indicando un'altra data.",
                                  "N.B.: Le barrette della data (  -  -    ) sono inserite automaticamente."}));
    return true;
}

bool tipoCredito(ControlloreDatiGiuridici &w)
{
    MembriPratica &m = w.membri();
    if (implicito(w)) {
        // A loan: a money debt, interest only.
        m.bCreditoDiValuta = true;
        // All the other kinds of credit are cleared as well, because an earlier pass as an
        // ordinary case may have set them, and panels 7 to 9 read these flags.
        m.bCreditoDiValore = m.bLavoro1 = m.bLavoro2 = m.bPrevid1 = m.bPrevid2 = m.bSenzaVincoli = false;
        m.intIndiciDaUtilizzare = 0;
        w.caso().PraticaCorrente.IndiciDaUtilizzare = 0;
        return false;
    }
    // Taken by reference, so the options enabled below are those of the window's own group.
    GruppoOpzioni &g = w.ingressi().optCredito;
    const std::optional<QDate> &inizio = w.ingressi().txtDataInizio;
    // The position in the list is the option number. Options 2 and 3 test the start date against
    // the same legal date from opposite sides, and 4 and 5 do so with another one, so the start
    // date decides which of each pair can be chosen. Options 0, 1, 6 and 7 do not depend on dates.
    g.abilitate = {true,
                   true,
                   FinoAl(inizio, DataLegale::FineLavoroPubblico),
                   Dopo(inizio, DataLegale::FineLavoroPubblico),
                   FinoAl(inizio, DataLegale::FinePrevidenziale),
                   Dopo(inizio, DataLegale::FinePrevidenziale),
                   true,
                   true};
    // A remembered answer wins over the type held in the members. If the start date has since been
    // changed so that a remembered 2 is no longer enabled, the helper already gives 0.
    int scelta = ricordato(w, 4) ? ricordatoAbilitato(w, 4, g, 0) : m.intTipoCredito;
    // Needed for the other source: intTipoCredito has not been tested against the enabled options.
    // Option 0 is a sound last resort because it is enabled unconditionally above.
    if (!g.abilitata(scelta))
        scelta = 0;
    gestori::Preseleziona(w, QStringLiteral("optCredito"), scelta);
    return true;
}

bool produttivo(ControlloreDatiGiuridici &w)
{
    // Option 0 is proposed until the user has answered once.
    gestori::Preseleziona(w, QStringLiteral("optProduttivo"), ricordatoO(w, 5, 0));
    w.ImpostaIstruzioni(5, righe({"Nel conteggio degli interessi si ritiene generalmente che sia produttivo di interessi "
                                  "e non vada applicata la regola dei \"termini\" per la quale il giorno iniziale non si "
                                  "computa.",
                                  "",
                                  "L'opinione contraria (minoritaria) sostiene che la regola dei termini è un principio "
                                  "generale e si applica anche al calcolo degli interessi."}));
    return true;
}

bool soloInteressi(ControlloreDatiGiuridici &w)
{
    MembriPratica &m = w.membri();
    // A loan case settles this question without asking: interest is on, while greater damage and
    // revaluation are off. The flags are written to the members, which the later panels test, and
    // to the case record, so that answers from an earlier ordinary pass do not linger.
    if (implicito(w)) {
        m.bMaggiorDanno = m.bRivalutazioneSuCapitale = m.bRivalutazioneEInteressi = false;
        m.bCalcoloSuCapitaleRivalutato = false;
        m.bInteressi = true;
        ledger::SchedaPratica &pc = w.caso().PraticaCorrente;
        pc.MaggiorDanno = pc.Rendistato = pc.Rendimento_BOT = false;
        pc.RivalutazioneSuCapitale = pc.RivalutazioneEInteressi = pc.CalcoloSuCapitaleRivalutato = false;
        return false;
    }
    // Relies on panel 4 having settled the kind of credit first. Greater damage is asked for money
    // debts only, and the flag must be down because panel 10 refuses to apply while it is set.
    if (!m.bCreditoDiValuta) {
        m.bMaggiorDanno = false;
        return false;
    }
    GruppoOpzioni &g = w.ingressi().optSoloInteressi;
    // Options 2 and 3 stand or fall together, on the start date reaching the first day of the
    // securities' yields.
    const bool titoli = Dal(w.ingressi().txtDataInizio, DataLegale::RendimentiTitoli);
    // Public-employment labour credits from 1995 always weigh the revaluation against the interest.
    g.abilitate = {w.ingressi().optCredito.scelta != 3, true, titoli, titoli};
    // The fallback is 1 because that option is enabled in every case. Without a remembered answer
    // the current flag decides: 1 when greater damage is set, otherwise 0.
    int scelta = ricordato(w, 6) ? ricordatoAbilitato(w, 6, g, 1) : (m.bMaggiorDanno ? 1 : 0);
    // Catches the proposed 0 when the credit type has disabled it. With credit option 3, nothing
    // remembered and bMaggiorDanno false, the line above gives 0, which is not enabled, and 1 is
    // preselected.
    if (!g.abilitata(scelta))
        scelta = 1;
    gestori::Preseleziona(w, QStringLiteral("optSoloInteressi"), scelta);
    w.ImpostaIstruzioni(6, righe({"Selezionare \"Solo interessi\" per calcolare il tasso legale o il tasso di \"mora "
                                  "commerciale\" (D.Lgs.231/02) o quello convenzionale.",
                                  "Selezionare \"Maggior danno\" per calcolare il differenziale tra interessi legali ed "
                                  "altri tassi, ex art. 1224 2° comma cod. civ. (inflazione ISTAT, BOT, Rendistato)."}));
    return true;
}

// ---- 7 to 14 -----------------------------------------------------------------------------------

} // namespace

// Declared in the header, so it has to stand outside the unnamed namespace, which is closed before
// it and reopened after it. The text is built in three pieces, and the middle one can be left out
// without breaking the sentence.
QString TestoIstruzioniRivalutazione(int serie, const std::optional<QDate> &ultimoIndice)
{
    QString testo = QStringLiteral("Rispondere \"Sì\" per far calcolare all'elaboratore la rivalutazione monetaria.\n"
                                   "Sono immagazzinati gli indici ISTAT dal 1957");
    // The clause about the series needs both a latest index and a name; with either missing the
    // text goes straight from "dal 1957" to the bracket. Both values go into one arg call, so a
    // percent sign inside the name would not be taken for a placeholder. The date pattern is the
    // one of num::formatDate: in Qt's own patterns a lowercase m means minutes.
    if (const QString nome = NomeSerieIndici(serie); ultimoIndice && !nome.isEmpty())
        testo += QStringLiteral("; quelli della serie \"%1\" fino a %2")
                     .arg(nome, num::formatDate(*ultimoIndice, QStringLiteral("mmmm yyyy")));
    return testo + QStringLiteral(" (per aggiornarli usare il menu \"Aggiornamento Indici e Tassi\", voce \"Aggiornamento "
                                  "manuale indici ISTAT\", oppure il menu \"Internet\", voce \"Aggiornamento globale dal "
                                  "Web (programma, indici e tassi)\").");
}

namespace {

bool rivalutazione(ControlloreDatiGiuridici &w)
{
    MembriPratica &m = w.membri();
    // Repeats for a loan what panel 6 forced, so that panels 9 to 14 find revaluation off whatever
    // was answered before.
    if (implicito(w)) {
        m.bRivalutazioneSuCapitale = false;
        m.bInteressi = true;
        m.bCalcoloSuCapitaleRivalutato = false;
        w.caso().PraticaCorrente.RivalutazioneSuCapitale = false;
        w.caso().PraticaCorrente.CalcoloSuCapitaleRivalutato = false;
        return false;
    }
    // A money debt gets no revaluation question unless it is the unrestricted type. Nothing is
    // written on this path, so the greater-damage choice of panel 6 stands and panel 10 can still
    // see it.
    if (m.bCreditoDiValuta && !m.bSenzaVincoli)
        return false;
    // The window's flag only: PraticaCorrente keeps what panel 6 recorded.
    m.bMaggiorDanno = false;
    // Option 0 is proposed for a value debt and option 1 for the others, until an answer is
    // remembered.
    gestori::Preseleziona(w, QStringLiteral("optRivSuCapitale"), ricordatoO(w, 7, m.bCreditoDiValore ? 0 : 1));
    // Both arguments use the series already held in the members, which panel 9 may replace later,
    // so the month quoted belongs to the series in use when this panel opens.
    w.ImpostaIstruzioni(7, TestoIstruzioniRivalutazione(m.intIndiciDaUtilizzare, w.tassi().UltimoIndice(m.intIndiciDaUtilizzare)));
    return true;
}

bool baseCalcolo(ControlloreDatiGiuridici &w)
{
    MembriPratica &m = w.membri();
    // The question is skipped by edition and not by kind of case: a loan handled in the other
    // edition still gets it, which is why the instructions below have a loan wording. The slot
    // receives 0, the option that stands for the pure capital.
    if (w.ambiente().bEdizioneUsura) {
        m.bRivalutazioneSoloSuCapitale = true;
        w.stato().arrValoriPannelli[8] = 0;
        w.caso().PraticaCorrente.RivalutazioneSoloSuCapitale = true;
        return false;
    }
    gestori::Preseleziona(w, QStringLiteral("optRivSuCosa"), ricordatoO(w, 8, m.bCreditoDiValore ? 0 : 1));
    w.ImpostaIstruzioni(8, implicito(w)
        ? QStringLiteral("Il tasso può essere calcolato, a scelta dell'utente, solo sul \"capitale puro\" (esclusi gli "
                         "accessori) oppure sul \"capitale lordo\" (capitale puro aumentato degli Accessori)")
        : QStringLiteral("La rivalutazione e gli interessi possono essere calcolati a scelta degli utenti solo sul "
                         "\"capitale puro\" oppure sul \"capitale lordo\" (capitale puro aumentato degli Accessori)"));
    return true;
}

bool indici(ControlloreDatiGiuridici &w)
{
    MembriPratica &m = w.membri();
    // Depends on the answer of panel 7: without revaluation there is no index series to choose,
    // and the members keep the one they have.
    if (implicito(w) || !m.bRivalutazioneSuCapitale)
        return false;
    IngressiPannelli &in = w.ingressi();
    GruppoOpzioni &g = in.optIndice;
    // A dated series when both dates of the case are on or after its first date.
    const auto perData = [&](int serie) {
        // A series without a first date has no limit and passes. Otherwise both dates must reach
        // it: for a series starting on 1 January 2000, a case running from 1999 to 2005 fails on
        // its start date.
        const std::optional<DataLegale> prima = PrimaDataIndici(serie);
        return !prima || (Dal(in.txtDataInizio, *prima) && Dal(in.txtDataFine, *prima));
    };
    const bool lavoro = m.bLavoro1 || m.bLavoro2 || m.bPrevid1 || m.bPrevid2;
    // Every entry is rewritten at each visit, since the dates or the credit type may have changed.
    // The order of the tests matters: the unrestricted type is examined first and wins over the
    // labour flags. It frees series 0 and 1 from the date test, whereas in the ordinary branch
    // series 0 is tested like the rest and series 1 is excluded.
    for (int i = 0; i < g.numero(); ++i) {
        if (m.bSenzaVincoli)
            g.abilitate[i] = i <= 1 || perData(i);
        else if (lavoro)
            g.abilitate[i] = i == 1; // the sliding scale of the labour and welfare credits
        else
            g.abilitate[i] = i != 1 && perData(i);
    }
    // A remembered series replaces the one the credit type set. If it is no longer enabled, the
    // first enabled one takes its place: after a change to a labour credit a remembered 3 becomes
    // 1, the only series left. Only the member changes here, not the case record.
    if (const std::optional<int> r = ricordato(w, 9)) {
        m.intIndiciDaUtilizzare = *r;
        if (!g.abilitata(*r)) {
            for (int i = 0; i < g.numero(); ++i) {
                if (g.abilitata(i)) {
                    m.intIndiciDaUtilizzare = i;
                    break;
                }
            }
        }
    }
    // The series proposed: the one the credit type recorded, when it may be chosen.
    gestori::Preseleziona(w, QStringLiteral("optIndice"), g.abilitata(m.intIndiciDaUtilizzare) ? m.intIndiciDaUtilizzare : 0);
    return true;
}

bool rivalutazioneEInteressi(ControlloreDatiGiuridici &w)
{
    MembriPratica &m = w.membri();
    if (implicito(w))
        return false;
    // Interest on top of revaluation makes sense only with revaluation and without greater damage.
    // Clearing bRivalutazioneEInteressi also closes panels 11 to 14, which all require it in an
    // ordinary case; the step-by-step flag and its period are reset in both places so that no
    // older choice remains.
    if (!m.bRivalutazioneSuCapitale || m.bMaggiorDanno) {
        m.bRivalutazioneEInteressi = m.bRivalutazioneViaVia = false;
        m.intPeriodoRivalutazione = 0;
        ledger::SchedaPratica &pc = w.caso().PraticaCorrente;
        pc.RivalutazioneEInteressi = pc.RivalutazioneViaVia = false;
        pc.PeriodoRivalutazione = 0;
        return false;
    }
    // Here 0 means yes: the proposal turns the current flag back into its option number, so a flag
    // already set is offered as 0.
    gestori::Preseleziona(w, QStringLiteral("optRivPiuInteressi"), ricordatoO(w, 10, m.bRivalutazioneEInteressi ? 0 : 1));
    w.ImpostaIstruzioni(10, righe({"Selezionare \"Sì\" per far calcolare all'elaboratore gli interessi \"in aggiunta\" alla "
                                   "rivalutazione monetaria.",
                                   "Selezionare \"No\" se la rivalutazione monetaria assorbe completamente gli interessi, "
                                   "che NON vengono computati."}));
    return true;
}

bool capitalePuro(ControlloreDatiGiuridici &w)
{
    MembriPratica &m = w.membri();
    // A loan does not see the panel, but the choice held in its option group still counts: option
    // 1 means the revalued capital. Member, answer slot and case record are written together to
    // keep them in step.
    if (implicito(w)) {
        m.bCalcoloSuCapitaleRivalutato = w.ingressi().optCapitalePuro.scelta == 1;
        w.stato().arrValoriPannelli[11] = m.bCalcoloSuCapitaleRivalutato ? 1 : 0;
        w.caso().PraticaCorrente.CalcoloSuCapitaleRivalutato = m.bCalcoloSuCapitaleRivalutato;
        return false;
    }
    // The flag for the revalued capital is left as it is. An old value cannot open panels 12 to
    // 14, because suCapitaleRivalutato also requires the two flags tested here.
    if (!m.bRivalutazioneSuCapitale || !m.bRivalutazioneEInteressi)
        return false;
    gestori::Preseleziona(w, QStringLiteral("optCapitalePuro"), ricordatoO(w, 11, 1));
    w.ImpostaIstruzioni(11, righe({"Selezionare \"Capitale puro\" nel caso in cui gli interessi vanno calcolati sulla "
                                   "somma capitale puro non rivalutato (residuo).",
                                   "Selezionare \"Capitale rivalutato\" nel caso in cui si vogliano calcolare gli "
                                   "interessi ulteriori sulla somma capitale già rivalutata (è la regola accolta dalla "
                                   "giurisprudenza nei crediti di valore e in quelli di lavoro: vedi monografia "
                                   "dottrinale)."}));
    return true;
}

// The common condition of panels 12, 13 and 14, combining the answers of panels 7, 10 and 11. All
// three are needed, since any of them may keep a value from an earlier pass.
bool suCapitaleRivalutato(const MembriPratica &m)
{
    return m.bRivalutazioneSuCapitale && m.bRivalutazioneEInteressi && m.bCalcoloSuCapitaleRivalutato;
}

bool tipoRivalutazione(ControlloreDatiGiuridici &w)
{
    MembriPratica &m = w.membri();
    if (implicito(w))
        return false;
    // When the condition fails, the step-by-step choice and its period are cleared in the members
    // and in the case record, so the record does not describe a method that no longer applies.
    if (!suCapitaleRivalutato(m)) {
        m.bRivalutazioneViaVia = false;
        m.intPeriodoRivalutazione = 0;
        w.caso().PraticaCorrente.RivalutazioneViaVia = false;
        w.caso().PraticaCorrente.PeriodoRivalutazione = 0;
        return false;
    }
    gestori::Preseleziona(w, QStringLiteral("optTipoRivalutazione"), ricordatoO(w, 12, 1));
    w.ImpostaIstruzioni(12, righe({"Selezionare \"Integralmente\" se gli interessi vanno calcolati sulla somma capitale "
                                   "interamente rivalutata (sull'intero periodo: Cass. S.U. 6.9.90 n. 9205).",
                                   "Selezionare \"Rivalutato via-via\" nel caso che si vogliano calcolare gli interessi "
                                   "sulla somma via-via rivalutata (Cass. Sez. Un. 17.2.95 n. 1712)."}));
    return true;
}

bool metodo(ControlloreDatiGiuridici &w)
{
    const MembriPratica &m = w.membri();
    // Panels 13 and 14 exclude each other through bRivalutazioneViaVia, the choice made on panel
    // 12: this one takes the revaluation in full, panel 14 the step-by-step one. Neither body
    // writes a flag when it is skipped.
    if (implicito(w) || !suCapitaleRivalutato(m) || m.bRivalutazioneViaVia)
        return false;
    gestori::Preseleziona(w, QStringLiteral("optMetodo"), ricordatoO(w, 13, 0));
    w.ImpostaIstruzioni(13, righe({"Selezionare \"Assoluto\" se gli interessi vanno calcolati sulla somma capitale "
                                   "interamente rivalutata con il metodo assoluto (metodo normale).",
                                   "Selezionare \"Frazionato\" nel caso in cui si vogliano calcolare gli interessi col "
                                   "metodo del frazionamento sui singoli acconti."}));
    return true;
}

bool periodoRivalutazione(ControlloreDatiGiuridici &w)
{
    const MembriPratica &m = w.membri();
    // The same test as panel 13 with the last condition reversed, so at most one of the two is
    // asked on a given pass.
    if (implicito(w) || !suCapitaleRivalutato(m) || !m.bRivalutazioneViaVia)
        return false;
    gestori::Preseleziona(w, QStringLiteral("optMetodoRivalutazione"), ricordatoO(w, 14, 0));
    w.ImpostaIstruzioni(14, righe({"Selezionare \"Annualmente\" se gli interessi vanno calcolati sulla somma via via "
                                   "rivalutata annualmente al 31 dicembre di ogni anno.",
                                   "Selezionare \"Mensilmente\" nel caso in cui si vogliano calcolare gli interessi sulla "
                                   "somma via via rivalutata con periodicità mensile.",
                                   "Selezionare \"Dopo 365 giorni\" se si sceglie il ricalcolo dopo ogni 365 giorni dalla "
                                   "data di decorrenza del calcolo"}));
    return true;
}

} // namespace

namespace dettaglio {

void RegistraPannelliCapitale(TabellaPannelli &t)
{
    // The number passed is used twice: as the position in the table and, inside registra, as the
    // index given to ControllaPannello. A wrong number would therefore pair a body with the check
    // of another panel.
    registra(t, 0, capitale);
    registra(t, 1, precetto);
    registra(t, 2, dataInizio);
    registra(t, 3, dataFine);
    registra(t, 4, tipoCredito);
    registra(t, 5, produttivo);
    registra(t, 6, soloInteressi);
}

// Indices 7 to 14 follow the order of dependence: the later bodies read flags settled by the
// earlier ones, beginning with revaluation on panel 7.
void RegistraPannelliRivalutazione(TabellaPannelli &t)
{
    registra(t, 7, rivalutazione);
    registra(t, 8, baseCalcolo);
    registra(t, 9, indici);
    registra(t, 10, rivalutazioneEInteressi);
    registra(t, 11, capitalePuro);
    registra(t, 12, tipoRivalutazione);
    registra(t, 13, metodo);
    registra(t, 14, periodoRivalutazione);
}

} // namespace dettaglio

} // namespace case_entry
