#pragma once

// The case window's model: everything DatiPratica shows and works on, with no widget. It holds
// the open case (PraticaCorrente, the results of its last calculation and their totals), the
// legal-data wizard with its three records, the movements grid's model, the reference data of the
// calculation, the texts of the summary and detail tabs and the window's own state (the tab on
// show, the period shown, the first activation). The commands that change it are ComandiPratica's;
// what is composed here is pure: captions, the grid's view of the case, the inputs of the save,
// of the summary, of the detail and of the reports.
//
// Every question, notice, dialog and screen update goes through RichiesteCaso, which the window
// implements and tests fake.

#include "case_form/DettaglioMovimento.h"
#include "case_form/MovimentiModel.h"
#include "case_form/PianoSchede.h"
#include "case_form/RegistraPratica.h"
#include "case_form/SituazioneContabile.h"

#include "case_entry/CasoAperto.h"
#include "case_entry/ControlloreDatiGiuridici.h"

#include "case_reports/DatiStampa.h"

#include "ledger/Conteggio.h"
#include "ledger/DatiRiferimento.h"

#include "foundation/Globali.h"
#include "foundation/numeric/TestiPratica.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace case_form {

// The latest index the summary and the report heading name after "10. Indici per la
// rivalutazione:" for a case ending on `fine`: the series' latest published index (value 0: the
// series holds none); for the sliding scale, whose periods after its last index are revalued on
// the cost-of-living series, also that series' latest index. Throws ledger::ErroreMotore for a
// series the case cannot name.
num::IndiceRiepilogo UltimoIndiceRiepilogo(const ledger::DatiRiferimento &ref, const QDate &fine, int serie);

// What the case window does for its model.
class RichiesteCaso : public case_entry::RichiestePratica
{
public:
    // Yes and No, No preselected, the question icon, the program's title: true for Yes.
    virtual bool Domanda(const QString &testo) = 0;
    // MsgInformazione.
    virtual void Notizia(const QString &testo) = 0;
    virtual void Segnale() {}
    // The data-coverage notice Avviso2, modally.
    virtual void AvvisoCopertura() = 0;
    // An information sheet of the implied-rate case, modally.
    virtual void MostraSchedaInformativa(SchedaInformativa scheda) = 0;
    // The notes dialog of the case, modally (it stores the confirmed text itself).
    virtual void Annotazioni() {}
    // The end of the legal data as the legal-data tab runs it (its pages read, the progress box).
    virtual case_entry::ControlloreDatiGiuridici::EsitoFine FineDatiGiuridici(case_entry::ControlloreDatiGiuridici &w)
    {
        return w.FineDatiGiuridici();
    }
    // The window's answer controls into the wizard's records, before a command reads them.
    virtual void LeggiControlli() {}
    // The legal-data tab shows a view of the wizard.
    virtual void MostraWizard(const case_entry::VistaWizard &vista) { Q_UNUSED(vista); }
    // Only the focus of a view of the wizard (the pages keep what the user is typing).
    virtual void FuocoWizard(const case_entry::VistaWizard &vista) { Q_UNUSED(vista); }
    // The tab control shows tab i; nothing else runs.
    virtual void SelezionaScheda(int scheda) = 0;
    // Every tab shown again from the model.
    virtual void Aggiorna() {}
    // The focus on a control, named as the controls are ("grdInserimenti", "cmdMenu(10)").
    virtual void Fuoco(const QString &controllo) { Q_UNUSED(controllo); }
    // The active cell of the movements grid (row and column from 1).
    virtual void CellaAttiva(int riga, int colonna) { Q_UNUSED(riga); Q_UNUSED(colonna); }
    // The window goes.
    virtual void Chiudi() = 0;
    // A short line in the window's status line (the outcome of a command that shows nothing else).
    virtual void Stato(const QString &testo) { Q_UNUSED(testo); }
};

// How the case window is opened.
struct AperturaPratica
{
    QString strStato;           // "Nuovo", "Modifica" or "Duplica"
    QString strChiavePratica;
    bool bStampaDirettamente = false;
};

// The load of a saved case into the wizard's records, PraticaCorrente and the work ledger (a new
// case loads nothing). Throws (Errore, db::Error, ledger::ErroreMotore) when the case cannot be
// loaded: the window then does not open.
using CaricatorePratica = std::function<void(case_entry::ControlloreDatiGiuridici &wizard, const AperturaPratica &apertura)>;
// The load from the archive (CaricaPratica) with the operation categories of the usury panels.
CaricatorePratica CaricatoreArchivio(const StatoGlobale &g);

class ModelloPratica
{
public:
    // `corpi` nothing: the panels of the legal data (PannelliDatiGiuridici); `riferimenti` nothing:
    // loaded from the archive (CaricaDatiRiferimento).
    ModelloPratica(StatoGlobale &g, case_entry::CasoAperto &caso, RichiesteCaso &richieste,
                   std::optional<case_entry::TabellaPannelli> corpi = std::nullopt,
                   std::shared_ptr<const ledger::DatiRiferimento> riferimenti = nullptr);
    ~ModelloPratica();
    ModelloPratica(const ModelloPratica &) = delete;
    ModelloPratica &operator=(const ModelloPratica &) = delete;

    StatoGlobale &g() const { return m_g; }
    case_entry::CasoAperto &caso() { return m_caso; }
    const case_entry::CasoAperto &caso() const { return m_caso; }
    ledger::SchedaPratica &pratica() { return m_caso.PraticaCorrente; }
    const ledger::SchedaPratica &pratica() const { return m_caso.PraticaCorrente; }
    RichiesteCaso &richieste() { return m_richieste; }
    case_entry::ControlloreDatiGiuridici &wizard() { return *m_wizard; }
    const case_entry::ControlloreDatiGiuridici &wizard() const { return *m_wizard; }
    case_entry::MembriPratica &membri() { return m_wizard->membri(); }
    const case_entry::MembriPratica &membri() const { return m_wizard->membri(); }
    case_entry::IngressiPannelli &ingressi() { return m_wizard->ingressi(); }
    const case_entry::IngressiPannelli &ingressi() const { return m_wizard->ingressi(); }
    MovimentiModel &movimenti() { return m_movimenti; }
    const MovimentiModel &movimenti() const { return m_movimenti; }
    const case_entry::AmbienteWizard &ambiente() const { return m_wizard->ambiente(); }
    bool bCalcoloTassoUsura() const { return m_wizard->ambiente().bCalcoloTassoUsura; }

    const ledger::DatiRiferimento &riferimenti() const { return *m_riferimenti; }
    // The reference data again from the archive (the rate brackets change in the bracket editor).
    void RicaricaRiferimenti();

    // ---- composed texts -------------------------------------------------------------------------
    // "Calcolo completo - Inserimento dei dati della pratica n. 12/2009[-3][ - Calcolo del tasso (di usura)]".
    QString Caption() const;
    // lblTestata(1): one blank, then "12/2009[-3]".
    QString NumeroPratica() const;
    // The applied-rate captions of the payments tab (creditor, debtor).
    std::pair<QString, QString> TassiApplicati() const;
    // The grid's view of the case as the wizard's records stand.
    ContestoGriglia ContestoGrigliaPratica() const;
    // TestoRiepilogoPratica of the open case: its identity and the answers shown so far.
    QString TestoRiepilogo() const;
    // The implied rate "Tasso annuo" CR LF ""ricavato"" CR LF "x,xxxx%"; "non trovato" in place of
    // the rate after a search that found none, "non ancora calcolato" before a rate is found.
    QString EtichettaTassoRicavato() const;

    // A start or final date after datDataLimite.
    bool FuoriCopertura() const;
    // Brackets chosen on the side and none stored.
    bool ScaglioniMancanti(case_entry::Lato lato);
    bool CapitaleEDataInizio() const;

    // ---- inputs of the procedures -------------------------------------------------------------
    IngressiSituazione IngressiSituazioneContabile() const;
    ContestoDettaglio ContestoDettaglioMovimento() const;
    // The save's inputs from the records as they stand (the grid's complete rows, sorted).
    DatiRegistrazione DatiDaRegistrare() const;
    // The record the case reports print, after the print tab's replay; nothing when the case
    // has no valid calculation.
    std::optional<case_reports::DatiStampaPratica> DatiStampa() const;

    // ---- results ------------------------------------------------------------------------------
    // The last calculation, valid until the end of the legal data empties it.
    const ledger::EsitoConteggio &esito() const { return m_esito; }
    bool haRisultati() const { return m_bRisultatiValidi && m_caso.arrRisultati.numeroRecord() > 0; }
    void ImpostaRisultati(ledger::EsitoConteggio esito);
    void AzzeraRisultati();

    // The tabs' texts.
    TestiSituazione situazione;
    TotaliDettaglio totaliDettaglio;
    VistaDettaglio dettaglio;
    AvvisiDettaglio avvisiDettaglio;
    int intMovimentoCorrente = 0;

    // ---- the window's state -------------------------------------------------------------------
    AperturaPratica apertura;
    int intScheda = kSchedaDatiGiuridici;   // the tab on show
    int intSchedaPartenza = 0;
    int intSchedaArrivo = 0;
    bool bVisibile = false;                 // the window is on screen
    bool bPrimaAttivazione = true;
    bool bRiesecuzioneComandi = false;
    std::array<bool, kNumeroSchede> bPassaggioScheda{};  // 1..4 used
    bool bMessaggioTassoRicavato = false;
    bool bTassoNonRicavato = false; // the last search of the implied rate found none
    bool bTassoRicavato = false;    // a search of the implied rate found one in this window
    bool bStampaWord = true;                // optStampe(0) "Utilizza Word per Windows"
    // The payments tab's entry mode and the month step of its assisted entry.
    ModoInserimento modoInserimento = ModoInserimento::Libero;
    int intMesiIncremento = 1;
    int profondita = 0;                     // commands running (nested)
    // The case's UltimaModifica as this station loaded or last saved it (nothing: not known, no
    // check): a save over a newer one asks first.
    std::optional<QVariant> ultimaModificaLetta;

private:
    StatoGlobale &m_g;
    case_entry::CasoAperto &m_caso;
    RichiesteCaso &m_richieste;
    std::shared_ptr<const ledger::DatiRiferimento> m_riferimenti;
    std::unique_ptr<case_entry::FonteTassi> m_tassi;
    std::unique_ptr<case_entry::ControlloreDatiGiuridici> m_wizard;
    MovimentiModel m_movimenti;
    ledger::EsitoConteggio m_esito;
    bool m_bRisultatiValidi = false;
};

} // namespace case_form
