/*
 * Runs the commands of the case window and its changes of tab on the shared ModelloPratica,
 * speaking to the user through RichiesteCaso. The main path goes from the legal data, which
 * generate the Scal rows, through the grid of movements to the calculation, whose results feed the
 * later tabs. CambiaScheda can run commands again to bring a tab up to date; bRiesecuzioneComandi
 * is set meanwhile, so those commands neither clear the results nor change tab themselves.
 * Commands nest, and a depth counter makes the outermost one alone read the controls. Snapshots of
 * the answers tell chiudi whether something would be lost.
 */
#include "case_form/ComandiPratica.h"

#include "case_form/RegistraPratica.h"
#include "case_form/ScritturaMovimenti.h"

#include "case_entry/Parametri.h"

#include "ledger/Errori.h"
#include "ledger/TassoRicavato.h"

#include "foundation/Errore.h"
#include "foundation/Preferenze.h"
#include "foundation/numeric/Griglia.h"
#include "foundation/numeric/Orologio.h"

#include <QSettings>

namespace case_form {
namespace {

// One command running; the outermost one reads the window's controls first.
class InCorso
{
public:
    // The counter is tested before it is raised: at 0 the controls are read, while a command
    // started by another finds 1 or more and works on the model as it stands. Attivazione looks at
    // the same counter to keep out of a running command.
    explicit InCorso(ModelloPratica &m) : m_m(m)
    {
        if (m_m.profondita++ == 0)
            m_m.richieste().LeggiControlli();
    }
    ~InCorso() { --m_m.profondita; }
    InCorso(const InCorso &) = delete;
    InCorso &operator=(const InCorso &) = delete;

private:
    ModelloPratica &m_m;
};

// The tab whose closing command this is.
int SchedaDelComando(int comando)
{
    for (int s = 0; s < kNumeroSchede; ++s)
        if (ComandoDiChiusura(s) == comando)
            return s;
    // A command that closes no tab leads back to the legal data, where the chain of commands
    // begins.
    return kSchedaDatiGiuridici;
}

// In these two states a case left through chiudi is deleted from the archive; registra changes the
// state to "Modifica" to end that.
bool Abbandonabile(const QString &strStato)
{
    return strStato == QStringLiteral("Nuovo") || strStato == QStringLiteral("Duplica");
}

} // namespace

// An empty loader means the one that reads the archive.
ComandiPratica::ComandiPratica(ModelloPratica &modello, CaricatorePratica caricatore)
    : m_m(modello), m_caricatore(caricatore ? std::move(caricatore) : CaricatoreArchivio(modello.g()))
{
}

// Opens a case: the opening data go into the model first, then the loader fills the case through
// the wizard, and only then are the grid and the screen made from it. Moving a later step up would
// show or copy data that are not loaded yet.
void ComandiPratica::Carica(const AperturaPratica &apertura)
{
    InCorso c(m_m);
    m_m.apertura = apertura;
    case_entry::MembriPratica &membri = m_m.membri();
    membri.strStato = apertura.strStato;
    membri.strChiavePratica = apertura.strChiavePratica;
    membri.bStampaDirettamente = apertura.bStampaDirettamente;
    m_m.bPrimaAttivazione = true;
    m_m.wizard().PreparaRiepilogoPannelli();
    m_caricatore(m_m.wizard(), apertura);
    // The stamp of the case as this station reads it: what another station saves later is not
    // overwritten unasked.
    m_m.ultimaModificaLetta = UltimaModificaArchiviata(m_m.g().dbArchivio, m_m.pratica());
    m_m.movimenti().ImpostaContesto(m_m.ContestoGrigliaPratica());
    CaricaGrigliaMovimenti(m_m.g(), m_m.movimenti(), m_m.pratica().Movimenti);
    m_m.richieste().MostraWizard(m_m.wizard().Avvia());
    m_m.intScheda = kSchedaDatiGiuridici;
    m_m.richieste().SelezionaScheda(kSchedaDatiGiuridici);
    m_m.richieste().Aggiorna();
    // Taken as the last step, so what the opening itself puts into the inputs is not mistaken for
    // an edit when chiudi compares. A case not stored yet has no snapshot.
    m_ingressiRegistrati.reset();
    if (m_m.pratica().Salvata)
        m_ingressiRegistrati = m_m.ingressi();
}

// Goes through the commands as the user would: the end of the legal data moves to the payments,
// the calculation to the summary, and then the prints are chosen. The first failure stops it on
// the tab reached so far.
bool ComandiPratica::StampaDiretta()
{
    InCorso c(m_m);
    if (!Comando(kCmdFineDatiGiuridici))
        return false;
    if (!Comando(kCmdCalcola))
        return false;
    return CambiaScheda(kSchedaStampe);
}

// Puts the focus where the current tab wants it. A message or window closing inside a command can
// activate the window again; the depth test ignores that, so the focus is not moved under a
// running command.
void ComandiPratica::Attivazione()
{
    if (m_m.profondita > 0 || m_m.membri().bSaltaEventoActivate)
        return;
    InCorso c(m_m);
    RichiesteCaso &ui = m_m.richieste();
    if (m_m.membri().strStato.isEmpty()) {
        ui.Chiudi();
        return;
    }
    m_m.wizard().stato().bFuocoConsentito = true;
    switch (m_m.intScheda) {
    case kSchedaDatiGiuridici:
        // The flag drops at the first activation on this tab whether or not the sheet is shown,
        // and before it is shown, so the sheet cannot come up twice.
        if (m_m.bPrimaAttivazione) {
            m_m.bPrimaAttivazione = false;
            if (m_m.bCalcoloTassoUsura()
                && LeggiPreferenza(m_m.g().dbArchivio, QStringLiteral("InfoInsDatiGiuridiciUsura"), true).toBool())
                ui.MostraSchedaInformativa(SchedaInformativa::DatiGiuridici);
        }
        ui.FuocoWizard(m_m.wizard().Attiva());
        break;
    case kSchedaPagamenti: ui.Fuoco(QStringLiteral("grdInserimenti")); break;
    case kSchedaRiepilogo: ui.Fuoco(QStringLiteral("cmdMenu(7)")); break;
    case kSchedaDettaglio: ui.Fuoco(QStringLiteral("cmdMenu(16)")); break;
    case kSchedaStampe: ui.Fuoco(QStringLiteral("cmdPulsante(0)")); break;
    default: break;
    }
}

// The single entry for buttons and replays. False means that the command failed or is unknown;
// moving among the movements gives true even when there is nowhere to go.
bool ComandiPratica::Comando(int indice)
{
    InCorso c(m_m);
    RichiesteCaso &ui = m_m.richieste();
    switch (indice) {
    case kCmdIndietro:
        ui.MostraWizard(m_m.wizard().Indietro());
        return true;
    case kCmdAvanti:
        ui.MostraWizard(m_m.wizard().Avanti());
        return true;
    case kCmdFineDatiGiuridici: return fineDatiGiuridici();
    case kCmdAnnotazioni:
        ui.Annotazioni();
        return true;
    case kCmdRegistra: return registra();
    case kCmdChiudi: return chiudi();
    case kCmdProsegui2:
        prosegui(kSchedaDettaglio);
        return true;
    case kCmdProsegui3:
        prosegui(kSchedaStampe);
        return true;
    case kCmdCalcola: return calcola();
    case kCmdUltimo:
    case kCmdSuccessivo:
    case kCmdPrecedente:
    case kCmdPrimo:
        naviga(indice);
        return true;
    default: return false;
    }
}

// Replays the panels, then generates the Scal rows from the captured answers and hands them to the
// grid. It fails either on a refused panel, with the case left as it was here, or on a generation
// error, which marks the case as not calculated.
bool ComandiPratica::fineDatiGiuridici()
{
    RichiesteCaso &ui = m_m.richieste();
    const case_entry::ControlloreDatiGiuridici::EsitoFine e = ui.FineDatiGiuridici(m_m.wizard());
    if (!e.completata)
        return false;
    // Results of earlier answers are dropped when the user gives the command. A replay keeps them,
    // or saving a case would empty its later tabs.
    if (!m_m.bRiesecuzioneComandi)
        m_m.AzzeraRisultati();
    case_entry::MembriPratica &membri = m_m.membri();
    membri.strAzione.clear();
    try {
        schedules::ParametriGenerazione p = case_entry::CatturaParametri(membri, m_m.ingressi(), m_m.caso());
        ledger::Scal scal = GeneraRigheScal(m_m.g().DatabaseLavoro(), m_m.g().TabellaLavoro(QStringLiteral("Scal")),
                                            m_m.riferimenti(), p);
        // Generation works on the captured copy `p`; the credit-type flags it settles there must
        // be carried back to the members, which would otherwise keep the old ones.
        case_entry::RiportaFlagTipoCredito(p.finestra, membri);
        m_m.pratica().GiaCalcolata = true;
        m_m.movimenti().ImpostaScal(std::move(scal));
    } catch (const ledger::ErroreMotore &err) {
        m_m.pratica().Calcolata = false;
        ui.Errore(err.messaggio());
        return false;
    } catch (const db::Error &err) {
        m_m.pratica().Calcolata = false;
        ui.Errore(QStringLiteral("Impossibile preparare il conteggio della pratica: ") + err.message());
        return false;
    }
    m_m.movimenti().ImpostaContesto(m_m.ContestoGrigliaPratica());
    // Taken after the flags are carried back, so the snapshot holds the members as this run leaves
    // them; comeRegistrata compares against it, and an earlier copy could differ without any edit
    // by the user.
    m_ingressiUltimaFine = m_m.ingressi();
    m_membriUltimaFine = m_m.membri();
    ui.Aggiorna();
    if (!m_m.bRiesecuzioneComandi)
        selezionaSchedaSuccessiva(kSchedaPagamenti);
    return true;
}

// Saves in four steps: replay the legal data, tidy the grid, collect the data, write them. The
// order matters because DatiDaRegistrare takes what the first two leave in the model.
bool ComandiPratica::registra()
{
    RichiesteCaso &ui = m_m.richieste();
    // The earlier value is put back rather than false, since a save may itself run inside a
    // replay.
    const bool prima = m_m.bRiesecuzioneComandi;
    m_m.bRiesecuzioneComandi = true;
    const bool completata = Comando(kCmdFineDatiGiuridici);
    m_m.bRiesecuzioneComandi = prima;
    // A refused end of the legal data (its message shown) saves nothing: the answers it would
    // store are those of an earlier replay.
    if (!completata)
        return false;

    MovimentiModel &griglia = m_m.movimenti();
    griglia.OrdinaPerData();
    avvisoRigheEliminate();
    DatiRegistrazione dati = m_m.DatiDaRegistrare();
    QVariant timbro;
    try {
        // Repeats until the write succeeds or the user declines. Say this station read the case as
        // saved at 10:00 and another saved it at 10:05: a Yes takes 10:05 as the stamp read and
        // tries again, and a further save at 10:06 raises the question once more.
        for (;;) {
            try {
                RegistraPratica(m_m.g(), dati, &timbro);
                break;
            } catch (const PraticaModificataAltrove &altrove) {
                // No: the archive keeps what the other station saved, the case stays open here.
                if (!ui.Domanda(altrove.domanda())) {
                    m_m.pratica().Salvata = false;
                    return false;
                }
                // Yes: over that save only; one made meanwhile is asked about again.
                dati.ultimaModificaLetta = altrove.ultimaModifica();
            }
        }
    } catch (const ::Errore &err) {
        m_m.pratica().Salvata = false;
        ui.Errore(err.messaggio());
        return false;
    } catch (const db::Error &err) {
        m_m.pratica().Salvata = false;
        ui.Errore(MessaggioErroreRegistrazione(err));
        return false;
    }
    try {
        // The grid takes the rows as the working table has them after the save. The case is
        // already stored here, so a failed read does not turn the save into a failure.
        griglia.ImpostaScal(LeggiScal(m_m.g()));
    } catch (const db::Error &) {
        // The grid keeps its copy: the rates of the rows read it only.
    }
    m_m.pratica().Salvata = true;
    // The stamp of our own save becomes the one last read; with the old one the next save would
    // take this one for another station's.
    m_m.ultimaModificaLetta = timbro;
    m_ingressiRegistrati = m_m.ingressi();
    // A stored case is no longer one to remove when it is abandoned.
    m_m.membri().strStato = QStringLiteral("Modifica");
    m_m.apertura.strStato = QStringLiteral("Modifica");
    ui.Aggiorna();
    // If the stamp cannot be read as a time, the status line shows the present time instead.
    ui.Stato(TestoPraticaRegistrata(case_entry::LeggiUltimaModifica(timbro).value_or(num::Adesso())));
    return true;
}

// At most one question is asked, the first that applies: the case is not calculated; it is not
// marked saved and differs from the archive; it is marked saved but the answers have changed since
// the snapshot. With none of these the window closes at once.
bool ComandiPratica::chiudi()
{
    RichiesteCaso &ui = m_m.richieste();
    const ledger::SchedaPratica &p = m_m.pratica();
    QString domanda;
    if (!p.Calcolata)
        domanda = kDomandaDatiIncompleti;
    else if (!p.Salvata && !comeRegistrata())
        domanda = kDomandaNonRegistrata;
    else if (p.Salvata && m_ingressiRegistrati && *m_ingressiRegistrati != m_m.ingressi())
        domanda = kDomandaNonRegistrata;
    if (!domanda.isEmpty()) {
        if (!ui.Domanda(domanda))
            return false;
        // Reached after a Yes only. A case never stored by the user is removed from the archive,
        // and if the removal fails the error is told and the window closes all the same.
        if (Abbandonabile(m_m.membri().strStato)) {
            try {
                EliminaPratica(m_m.g().dbArchivio, p);
            } catch (const db::Error &err) {
                ui.Errore(QStringLiteral("Impossibile eliminare dall'archivio la pratica abbandonata: ") + err.message());
            }
        }
    }
    ui.Chiudi();
    return true;
}

// A stored case whose last replay (a later tab, a print) reproduced exactly what the archive
// holds, with no answer, member or grid row touched since: closing it loses nothing.
bool ComandiPratica::comeRegistrata()
{
    if (Abbandonabile(m_m.membri().strStato) || m_ingressiUltimaFine != m_m.ingressi()
        || m_membriUltimaFine != m_m.membri())
        return false;
    const MovimentiModel &griglia = m_m.movimenti();
    const ledger::Scal righe = griglia.RigheScal();
    // Counts the filled rows from row 2 on and compares them with those RigheScal gives. Three
    // filled rows against two in RigheScal mean that one is still being typed, and the case counts
    // as changed.
    int compilate = 0;
    for (int r = 2; r <= griglia.NumeroRighe(); ++r)
        compilate += num::RigaGrigliaVuota(griglia, r) ? 0 : 1;
    // A row being typed is not among the rows a save stores: it counts as a change.
    if (compilate != int(righe.size()))
        return false;
    try {
        return !RegistrazioneCambierebbe(m_m.g(), m_m.DatiDaRegistrare());
    } catch (const db::Error &) {
        // When the archive cannot be compared the answer is "changed", so the user is asked rather
        // than losing work unasked.
        return false;
    }
}

// Sorts by date before writing, so the rows reach the Scal table in the order shown on the grid. A
// failure is reported here; callers just stop on false.
bool ComandiPratica::scriviGriglia()
{
    MovimentiModel &griglia = m_m.movimenti();
    griglia.OrdinaPerData();
    try {
        ScriviMovimentiScal(m_m.g(), griglia);
    } catch (const db::Error &err) {
        m_m.richieste().Errore(QStringLiteral("Impossibile scrivere i movimenti nel conteggio della pratica: ") +
                               err.message());
        return false;
    }
    return true;
}

// Removes the incomplete rows and speaks only if the grid has something to report. Callers run it
// before they write or collect the rows, so that half-typed ones are not carried along.
void ComandiPratica::avvisoRigheEliminate()
{
    if (const std::optional<QString> avviso = m_m.movimenti().EliminaRigheIncomplete())
        m_m.richieste().Attenzione(*avviso);
}

// Runs the engine on the rows of the grid and the captured answers, then spreads its effects: the
// rates into members and grid, the results into the model, the accounting position from those
// results. Each early return leaves the user on the present tab.
bool ComandiPratica::calcola()
{
    RichiesteCaso &ui = m_m.richieste();
    m_m.bMessaggioTassoRicavato = false;
    avvisoRigheEliminate();
    if (!scriviGriglia())
        return false;

    case_entry::MembriPratica &membri = m_m.membri();
    ledger::DatiConteggio d;
    d.ref = &m_m.riferimenti();
    const schedules::ParametriGenerazione p = case_entry::CatturaParametri(membri, m_m.ingressi(), m_m.caso());
    d.pratica = p.pratica;
    d.parametri = p.finestra;
    // One list is split in two by TassoAuto: of five rows with three so marked, three go to the
    // generated rows and two to the movements, each group keeping its order.
    for (const ledger::RigaScalare &r : m_m.movimenti().Scal())
        (r.TassoAuto ? d.righeGenerate : d.movimenti).push_back(r);
    d.bEdizioneUsura = m_m.g().bEdizioneUsura;
    d.strSimboloEuro = m_m.ambiente().strSimboloEuro;
    d.curResiduoTassoRicavato = m_m.caso().curResiduoTassoRicavato;

    ledger::EsitoConteggio esito = ledger::CalcolaPratica(d);
    if (esito.errore) {
        // No figures of an earlier calculation stay on the later tabs.
        m_m.AzzeraRisultati();
        m_m.situazione = SituazioneIniziale(m_m.bCalcoloTassoUsura());
        ui.Aggiorna();
        ui.Errore(*esito.errore);
        return false;
    }
    for (const QString &a : esito.avvisi)
        ui.Notizia(a);
    m_m.bTassoNonRicavato = esito.effetti.tassoNonRicavato.has_value();
    if (esito.effetti.curTassoConvenzionale)
        membri.creditore.curTassoConvenzionale = *esito.effetti.curTassoConvenzionale;
    // Must come before ImpostaRisultati, which takes `esito` by move: its effects are not to be
    // read after that.
    if (esito.effetti.tassoRicavato)
        applicaTassoRicavato(*esito.effetti.tassoRicavato);
    m_m.ImpostaRisultati(std::move(esito));
    // The previous position goes in as an argument next to the new inputs, and its replacement is
    // stored in the same place.
    m_m.situazione = MostraSituazioneContabile(m_m.IngressiSituazioneContabile(), m_m.situazione);
    ui.Aggiorna();
    // The outcome of the tab change is not looked at: a refused passage does not undo a
    // calculation that has succeeded.
    if (!m_m.bRiesecuzioneComandi)
        selezionaSchedaSuccessiva(kSchedaRiepilogo);
    m_m.pratica().Movimenti = m_m.caso().arrRisultati.upperBound();
    return true;
}

// The rate found has to agree in several places: the case record, the creditor's member, the
// context of the grid and the text of the rows. Changing one without the others would let screen
// and calculation differ.
void ComandiPratica::applicaTassoRicavato(const ledger::EsitoTassoRicavato &t)
{
    m_m.bTassoNonRicavato = false;
    m_m.bTassoRicavato = true;
    m_m.pratica().TassoUsura = t.tasso;
    m_m.caso().curResiduoTassoRicavato = t.residuo;
    m_m.membri().creditore.curTassoConvenzionale = t.tasso;
    MovimentiModel &griglia = m_m.movimenti();
    // A movement typed after the search takes the rate found, as those before it did.
    ContestoGriglia contesto = griglia.Contesto();
    contesto.creditore.curTassoConvenzionale = t.tasso;
    griglia.ImpostaContesto(contesto);
    // Formatted once, after the context has taken the new rate, and then written to each filled
    // row.
    const QString testo = TestoTasso(griglia.Contesto(), LatoGriglia::Creditore, t.tasso.toDouble());
    for (int r = 1; r <= griglia.NumeroRighe(); ++r) {
        // The empty row opened for the next movement is none: it takes its rate with its date.
        if (num::RigaGrigliaVuota(griglia, r))
            continue;
        griglia.setCellValue(kColTassoCred, r, testo);
        // The rate found applies to the creditor's column; the debtor's cell of the row is
        // emptied.
        griglia.setCellValue(kColTassoDeb, r, QString());
    }
}

// Searches for the rate from the movements now on the grid, without running the whole calculation.
// Without a start date there is no search, and the outcome is the same as for a rate not found.
void ComandiPratica::CalcolaTassoRicavato()
{
    InCorso c(m_m);
    RichiesteCaso &ui = m_m.richieste();
    const case_entry::IngressiPannelli &in = m_m.ingressi();
    const case_entry::MembriPratica &membri = m_m.membri();
    std::optional<ledger::EsitoTassoRicavato> t;
    ledger::DatiTassoRicavato dati;
    if (in.txtDataInizio) {
        // A year length of 0 means not set and becomes 365 here.
        dati = ledger::DatiTassoRicavatoDaMovimenti(
            in.txtCapitale, in.Lire(), *in.txtDataInizio, membri.bPrimoGiornoProduttivo,
            membri.intGiorniInAnno ? membri.intGiorniInAnno : 365, m_m.movimenti().RigheScal());
        t = ledger::CalcolaTassoRicavato(dati);
    }
    if (t)
        applicaTassoRicavato(*t);
    else
        m_m.bTassoNonRicavato = true;
    // The rate on screen before its message.
    ui.Aggiorna();
    // The message appears only if it was asked for through this flag, which calcola lowers at its
    // start.
    if (m_m.bMessaggioTassoRicavato)
        ui.Notizia(t ? ledger::MessaggioTassoRicavato(t->tasso) : ledger::MessaggioTassoNonRicavato(dati));
}

// For a rate already found by the caller: same effects as a search here, then the refresh that the
// private method leaves to its callers.
void ComandiPratica::ApplicaTassoRicavato(const ledger::EsitoTassoRicavato &t)
{
    applicaTassoRicavato(t);
    m_m.richieste().Aggiorna();
}

void ComandiPratica::Errore(const QString &testo) { m_m.richieste().Errore(testo); }

void ComandiPratica::naviga(int indice)
{
    // The current movement is an index from 0. With four records it stays between 0 and 3: "next"
    // on 3 and "previous" on 0 do not move, and without results the command does nothing.
    const int n = m_m.haRisultati() ? m_m.caso().arrRisultati.numeroRecord() : 0;
    if (n < 1)
        return;
    int &i = m_m.intMovimentoCorrente;
    switch (indice) {
    case kCmdUltimo: i = n - 1; break;
    case kCmdSuccessivo:
        if (i < n - 1)
            ++i;
        break;
    case kCmdPrecedente:
        if (i > 0)
            --i;
        break;
    case kCmdPrimo: i = 0; break;
    default: break;
    }
    mostraDettaglio();
}

void ComandiPratica::mostraDettaglio()
{
    if (!m_m.haRisultati()) {
        // Without results the detail is emptied, but the notices kept in the model are put back
        // into it.
        m_m.dettaglio = {};
        m_m.dettaglio.avvisi = m_m.avvisiDettaglio;
        m_m.richieste().Aggiorna();
        return;
    }
    m_m.dettaglio = MostraDettaglioMovimento(m_m.caso().arrRisultati, m_m.intMovimentoCorrente,
                                             m_m.ContestoDettaglioMovimento(), m_m.avvisiDettaglio,
                                             m_m.totaliDettaglio.bPassaggioCostoVita);
    // The notices returned are kept and passed in again at the next movement, so their state
    // carries over from one display to the next.
    m_m.avvisiDettaglio = m_m.dettaglio.avvisi;
    if (m_m.dettaglio.bSegnale)
        m_m.richieste().Segnale();
    m_m.richieste().Aggiorna();
}

void ComandiPratica::prosegui(int scheda)
{
    // In a replay the tab has already been chosen by CambiaScheda; moving again from here would
    // start a second passage inside the first.
    if (m_m.bRiesecuzioneComandi)
        return;
    selezionaSchedaSuccessiva(scheda);
}

// Marks the passage as one made by a command while CambiaScheda plans it. The mark is taken away
// whether or not the passage succeeds, or a later click on a tab would be judged as a command's.
bool ComandiPratica::selezionaSchedaSuccessiva(int scheda)
{
    m_m.bPassaggioScheda[size_t(scheda)] = true;
    const bool ok = CambiaScheda(scheda);
    m_m.bPassaggioScheda[size_t(scheda)] = false;
    return ok;
}

// Gathers the conditions, lets PianificaPassaggio decide, then carries out the plan: tidy and
// write the grid, select the tab, replay commands, prepare the tab. Asking for the current tab
// succeeds without doing any of this.
bool ComandiPratica::CambiaScheda(int arrivo)
{
    if (arrivo < 0 || arrivo >= kNumeroSchede)
        return false;
    if (arrivo == m_m.intScheda)
        return true;
    InCorso c(m_m);
    RichiesteCaso &ui = m_m.richieste();

    CondizioniPassaggio cp;
    cp.partenza = m_m.intScheda;
    cp.arrivo = arrivo;
    for (bool b : m_m.bPassaggioScheda)
        cp.bPassaggio = cp.bPassaggio || b;
    cp.bVisibile = m_m.bVisibile;
    cp.bScaglioniCreditoreMancanti = m_m.ScaglioniMancanti(case_entry::Lato::Creditore);
    // Looked at only when the creditor's brackets are there, so at most one of the two flags is
    // set and the creditor's side comes first.
    cp.bScaglioniDebitoreMancanti = !cp.bScaglioniCreditoreMancanti && m_m.ScaglioniMancanti(case_entry::Lato::Debitore);
    cp.bCapitaleEDataInizio = m_m.CapitaleEDataInizio();
    cp.bCalcoloTassoUsura = m_m.bCalcoloTassoUsura();
    cp.bFuoriCopertura = m_m.FuoriCopertura();
    if (cp.bCalcoloTassoUsura) {
        // The two preferences are read only for the usury calculation, and one that was never
        // stored counts as true: the sheet is shown.
        cp.bInfoDatiGiuridici = LeggiPreferenza(m_m.g().dbArchivio, QStringLiteral("InfoInsDatiGiuridiciUsura"), true).toBool();
        cp.bInfoPagamenti = LeggiPreferenza(m_m.g().dbArchivio, QStringLiteral("InfoInsPagamentiUsura"), true).toBool();
    }
    const PianoPassaggio piano = PianificaPassaggio(cp);

    // A refusal of this kind comes before the grid is touched, so its incomplete rows are still
    // there when the user returns to them.
    if (!piano.eliminaIncomplete) {
        ui.Attenzione(piano.rifiuto);
        return false;
    }
    avvisoRigheEliminate();
    m_m.intSchedaPartenza = m_m.intScheda;
    m_m.intSchedaArrivo = arrivo;
    // The grid is written before consent is looked at, so a refused passage may still have stored
    // the movements. A failed write has already told its error; the refusal text is added only
    // when the plan itself says no.
    if ((piano.scriviGriglia && !scriviGriglia()) || !piano.consentito) {
        if (!piano.consentito)
            ui.Attenzione(piano.rifiuto);
        // intScheda has not changed yet, so putting the arrival back is enough to stay on the old
        // tab.
        m_m.intSchedaArrivo = m_m.intSchedaPartenza;
        ui.Aggiorna();
        return false;
    }

    // Set before the commands run, so that during the replay the model already names the tab on
    // screen.
    m_m.intScheda = arrivo;
    ui.SelezionaScheda(arrivo);
    // The payments sheet waits for the replay and the grid's row 1, so that the tab behind it is
    // the one the user is about to fill (and a failed replay, which goes back, shows no sheet).
    const bool schedaDopo = piano.scheda && *piano.scheda == SchedaInformativa::Pagamenti;
    if (piano.scheda && !schedaDopo)
        ui.MostraSchedaInformativa(*piano.scheda);
    if (piano.avvisoCopertura)
        ui.AvvisoCopertura();
    // The first command that fails ends the replay and takes the user to the tab it belongs to,
    // where its cause can be corrected; the later ones are not run.
    for (int comando : piano.comandi) {
        const bool prima = m_m.bRiesecuzioneComandi;
        m_m.bRiesecuzioneComandi = true;
        const bool ok = Comando(comando);
        m_m.bRiesecuzioneComandi = prima;
        if (!ok) {
            forzaScheda(SchedaDelComando(comando));
            return false;
        }
    }
    preparaScheda(arrivo);
    ui.Aggiorna();
    if (schedaDopo)
        ui.MostraSchedaInformativa(*piano.scheda);
    return true;
}

// Selects a tab without planning: no conditions and no replay, so going back after a failure
// cannot be refused or start the same commands again.
void ComandiPratica::forzaScheda(int scheda)
{
    m_m.intScheda = scheda;
    m_m.intSchedaArrivo = scheda;
    m_m.richieste().SelezionaScheda(scheda);
    preparaScheda(scheda);
    m_m.richieste().Aggiorna();
}

// Last step of a passage, for the content and focus of the tab. Data are prepared even while the
// window is not visible, as in a direct print; focus is asked for only when it is.
void ComandiPratica::preparaScheda(int scheda)
{
    RichiesteCaso &ui = m_m.richieste();
    switch (scheda) {
    case kSchedaDatiGiuridici:
        if (m_m.bVisibile) {
            m_m.wizard().ImpostaFuocoPannello();
            ui.MostraWizard(m_m.wizard().Vista());
        }
        break;
    case kSchedaPagamenti: preparaPagamenti(); break;
    case kSchedaRiepilogo:
        if (m_m.bVisibile)
            ui.Fuoco(QStringLiteral("cmdMenu(10)"));
        break;
    case kSchedaDettaglio:
        m_m.totaliDettaglio = m_m.haRisultati() ? MostraTotaliDettaglio(m_m.caso().arrRisultati, m_m.ambiente().strSimboloEuro)
                                                : TotaliDettaglio{};
        // Entering the detail tab starts again from the first movement, whichever was last shown;
        // the index is set before the detail is drawn from it.
        m_m.intMovimentoCorrente = 0;
        mostraDettaglio();
        if (m_m.bVisibile)
            ui.Fuoco(QStringLiteral("cmdMenu(13)"));
        break;
    case kSchedaStampe: {
        const std::unique_ptr<QSettings> s = m_m.g().Impostazioni();
        // Read again at each entry to the tab, so a changed preference takes effect; with none
        // stored it is Word.
        m_m.bStampaWord = s->value(QStringLiteral("Preferenze/Stampa"), QStringLiteral("Word")).toString() == QStringLiteral("Word");
        if (m_m.bVisibile)
            ui.Fuoco(QStringLiteral("cmdPulsante(0)"));
        break;
    }
    default: break;
    }
}

// The context is renewed first, because the rates written to the rows are worked out from it, and
// the original capital is put in before them.
void ComandiPratica::preparaPagamenti()
{
    RichiesteCaso &ui = m_m.richieste();
    MovimentiModel &griglia = m_m.movimenti();
    griglia.ImpostaContesto(m_m.ContestoGrigliaPratica());
    griglia.ScriviCapitaleOriginario();
    griglia.AggiornaTassiGriglia();
    if (m_m.bVisibile) {
        ui.Fuoco(QStringLiteral("grdInserimenti"));
        ui.CellaAttiva(1, 1);
    }
    if (m_m.modoInserimento == ModoInserimento::Libero) {
        // In free entry a new row is requested after the last one. A refusal is told to the user;
        // if accepted, the active cell goes to the row returned, in column 1 when no column is
        // given.
        const EsitoGriglia e = griglia.AggiungiRigaMovimento(true, griglia.NumeroRighe(), ModoInserimento::Libero,
                                                             m_m.intMesiIncremento);
        if (e.tipo == EsitoGriglia::Tipo::Rifiutato)
            ui.Attenzione(e.testo);
        else if (e.tipo == EsitoGriglia::Tipo::Accettato && m_m.bVisibile && e.riga > 0)
            ui.CellaAttiva(e.riga, e.colonna > 0 ? e.colonna : 1);
    } else if (m_m.bVisibile) {
        // In the other entry modes no row is added: the cursor just goes to the last row there is.
        ui.CellaAttiva(griglia.NumeroRighe(), 1);
    }
}

} // namespace case_form
