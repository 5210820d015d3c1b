#pragma once

// The legal-data wizard of the case window: one panel at a time, "&Avanti", "I&ndietro", a
// click on an answered summary line, and the end of the legal data, which rebuilds every answer
// from the controls. The controller owns the window's three records (MembriPratica,
// IngressiPannelli, StatoWizard), works on the open case it is given, and answers each command
// with the view the legal-data tab renders (VistaWizard). It shows nothing itself: questions,
// notices and side dialogs are requests to RichiestePratica, which the case window implements
// (tests fake it).
//
// Panel bodies. What a panel shows, its defaults, when it does not apply and what it then forces,
// and the check of its answer, are the panel's body: a CorpoPannello registered for its index in
// a TabellaPannelli. The frame does the rest (history, visible page, marker, focus, buttons, the
// side dialogs of the rate panels, recording the answer). An index with no body registered
// always applies, presets nothing and accepts any answer; the closing panel 35 always applies.
//
//   TabellaPannelli t;
//   t.Registra(6, {
//       // Shown only for a money debt; otherwise no greater damage.
//       .mostra = [](ControlloreDatiGiuridici &w) {
//           if (!w.membri().bCreditoDiValuta) { w.membri().bMaggiorDanno = false; return false; }
//           GruppoOpzioni &g = w.ingressi().optSoloInteressi;
//           g.scelta = IndiceRicordato(w.stato().arrValoriPannelli[6]).value_or(0);
//           w.ImpostaIstruzioni(6, QStringLiteral("..."));
//           return true;
//       },
//       .controlla = [](ControlloreDatiGiuridici &w) -> std::optional<Rifiuto> { return std::nullopt; },
//   });
//
// A body that applies presets its inputs in ingressi() (from the remembered answer when there is
// one, else its default) and may write its instructions; the frame then puts the panel in the
// history, shows it, moves the marker and, while bFuocoConsentito, the focus to the panel's input
// (ControlloFuocoPannello) unless the body asked for another (RichiediFuoco). A body that does not
// apply shows nothing and may force answers in the records.
//
// States of a command. Every command works on the records as they stand (the tab reads its
// controls into ingressi() first) and either completes or leaves the records exactly as they were:
// a failure of a lookup or of the database inside a command is reported with RichiestePratica::
// Errore and rolls everything back.

#include "case_entry/AmbienteWizard.h"
#include "case_entry/IngressiPannelli.h"
#include "case_entry/MembriPratica.h"
#include "case_entry/StatoWizard.h"

#include "ledger/PraticaCorrente.h"

#include <QString>
#include <QStringList>
#include <QHash>
#include <array>
#include <functional>
#include <optional>

namespace case_entry {

class ControlloreDatiGiuridici;

// An answer refused by a panel's check: the message (MsgAttenzione; empty: none) and the control
// that takes the focus back.
struct Rifiuto
{
    QString messaggio;
    std::optional<QString> fuoco;
};

struct CorpoPannello
{
    // MostraPannello's body: true when the panel applies.
    std::function<bool(ControlloreDatiGiuridici &)> mostra;
    // ControllaPannello: nothing when the answer may be recorded.
    std::function<std::optional<Rifiuto>(ControlloreDatiGiuridici &)> controlla;
};

class TabellaPannelli
{
public:
    void Registra(int indice, CorpoPannello corpo);
    const CorpoPannello &corpo(int indice) const { return m_corpi.at(indice); }

private:
    std::array<CorpoPannello, kPannelloFinale + 1> m_corpi;
};

// What the case window does for the wizard.
class RichiestePratica
{
public:
    virtual ~RichiestePratica() = default;
    // MsgAttenzione.
    virtual void Attenzione(const QString &testo) = 0;
    // A notice with the information icon, one OK button and its title.
    virtual void Informazione(const QString &testo, const QString &titolo) = 0;
    // MsgPersonalizzato: the index of the button pressed (the last one on Esc).
    virtual int Scelta(const QString &testo, const QString &titolo, int icona, const QStringList &pulsanti) = 0;
    // A Yes/No question with the question icon, "No" preselected: true for "Sì".
    virtual bool Domanda(const QString &testo)
    {
        return Scelta(testo, QString(), 2, {QStringLiteral("&Sì"), QStringLiteral("&No")}) == 0;
    }
    // MsgErrore: a command that failed.
    virtual void Errore(const QString &testo) = 0;
    // The manual at a topic.
    virtual void Manuale(int argomento) = 0;
    // The bracket editor of the case and side, modal; then the number of the side's brackets.
    virtual void EditorScaglioni(const QString &chiave, Lato lato) = 0;
    virtual int ContaScaglioni(const QString &chiave, Lato lato) = 0;
    // The Euribor options of the side, modal: the options confirmed, nothing when closed without.
    virtual std::optional<ledger::OpzioniEuribor> OpzioniEuribor(Lato lato, const ledger::OpzioniEuribor &attuali) = 0;
    // The replay has reached a panel (0..34); the window may repaint its progress bar, nothing else.
    virtual void Progresso(int pannello) { Q_UNUSED(pannello); }
};

// What the legal-data tab shows after a command.
struct VistaWizard
{
    int pannelloVisibile = -1;                            // the page shown, 0..35; -1 none yet
    std::array<RigaRiepilogo, kNumeroPannelli> righe{};   // the summary list
    int rigaEvidenziata = -1;                             // the marker's line; -1 on the closing panel
    bool bIndietroAbilitato = false;
    bool bAvantiAbilitato = true;
    bool bFineAbilitato = false;
    std::array<QString, kPannelloFinale + 1> istruzioni;  // each panel's instructions
    // The control that takes the focus now (named as the controls are: "txtCapitale", "optCredito"
    // for the group's selected option, "cmdMenu(2)"); nothing: the focus stays where it is.
    std::optional<QString> fuoco;
};

// The input of panel i that takes the focus when the panel shows; nothing for panels 18 and 35.
std::optional<QString> ControlloFuocoPannello(int i);

// The manual's topic of panel i's help icon; nothing for the icons that open nothing (indices 23
// to 28 of the debtor rate, 30, and the closing panel).
std::optional<int> ArgomentoAiutoPannello(int i);

// Texts of the end of the legal data and of the prime-rate notice.
QString TestoScaglioniMancanti(Lato lato);
QString TestoAvvisoPrimeRate();
inline constexpr int kArgomentoPrimeRate = 2268;

class ControlloreDatiGiuridici
{
public:
    ControlloreDatiGiuridici(ledger::PraticaAperta &caso, AmbienteWizard ambiente, const FonteTassi &tassi,
                             RichiestePratica &richieste, TabellaPannelli corpi = {});

    MembriPratica &membri() { return m_membri; }
    IngressiPannelli &ingressi() { return m_ingressi; }
    StatoWizard &stato() { return m_stato; }
    const MembriPratica &membri() const { return m_membri; }
    const IngressiPannelli &ingressi() const { return m_ingressi; }
    const StatoWizard &stato() const { return m_stato; }
    ledger::PraticaAperta &caso() { return m_caso; }
    const AmbienteWizard &ambiente() const { return m_ambiente; }
    const FonteTassi &tassi() const { return m_tassi; }
    RichiestePratica &richieste() { return m_richieste; }

    // For bodies and handlers: the instructions of a panel, and a focus request (kept only while
    // bFuocoConsentito).
    void ImpostaIstruzioni(int pannello, const QString &testo);
    void RichiediFuoco(const QString &controllo);

    // The window's load: PreparaRiepilogoPannelli before the case is loaded into the records,
    // Avvia after (panel 0 shown, no focus yet); Attiva at the window's activation and on
    // entering the tab (the focus may move from now on).
    void PreparaRiepilogoPannelli();
    VistaWizard Avvia();
    VistaWizard Attiva();

    // Shows panel i when it applies (true) or lets its body force its answer and moves the
    // current panel to i + 1 (false).
    bool MostraPannello(int i);
    // The focus on the input of the visible panel.
    void ImpostaFuocoPannello();

    VistaWizard Avanti();
    VistaWizard Indietro();
    VistaWizard ClicRiga(int i);

    // "Prosegui / &Fine inserimento": the case's answers reset (keeping its identity), the option
    // members reset, and every panel recorded again from the controls in order, without checks,
    // side dialogs, focus moves or pauses; then the bracket check on the answers so rebuilt, the
    // rate-kind flags and bInteressi copied into PraticaCorrente and Calcolata set. A refused or
    // failed end leaves every record as it was. The case window then builds the generated rows.
    struct EsitoFine
    {
        bool completata = false;
        VistaWizard vista;
    };
    EsitoFine FineDatiGiuridici();

    VistaWizard Vista() const;

    // The answer controls' own handlers, each a command that completes or leaves every record as
    // it was (GestoriRisposte.cpp). Widgets, the panels' presets and the load of a case run the same
    // code, so selecting an option is its click. The tab reads its controls into ingressi() first
    // and renders Vista() after.
    //
    // A click on option i of the group named as its controls are ("optTipoTasso_Deb"); a disabled
    // option cannot be chosen.
    VistaWizard SelezionaOpzione(const QString &gruppo, int i);
    VistaWizard ScegliValuta(int i);
    // The special-rate list's selection; a disabled entry cannot be chosen.
    VistaWizard SelezionaVoceTasso(Lato lato, int voce);
    // Leaving the fixed-rate box: its rate becomes the side's conventional rate.
    VistaWizard LasciaTasso1(Lato lato);
    // Leaving an amount box ("txtCapitale", "txtPrecetto") or a date box with the text it holds:
    // true when accepted and recorded, false when refused (a message, the focus back to the box).
    bool LasciaImporto(const QString &campo, const QString &testo);
    // A start after the final date is asked about: Yes records it and empties the final date, to
    // be given again; No keeps it in the box, refused.
    bool ValidaDataInizio(const QString &testo);
    bool ValidaDataFine(const QString &testo);
    // The final date changed, typed or written by another window.
    VistaWizard CambiaDataFine(const std::optional<QDate> &data);
    // A click on a row of the category grid (an index into ingressi().righeCategorie).
    VistaWizard ScegliCategoria(int riga);
    // Leaving a rate box ("txtTasso1", "txtTassoConvenzionale", "txtPunti", "txtTassoMin", each
    // also with "_Deb") with the text it holds, by the rule of every number box: what does not fit
    // is refused with the reason and the focus goes back to the box; a rate above 100 % a year is
    // asked once. True when accepted and recorded (the fixed rate then as LasciaTasso1).
    bool LasciaTasso(const QString &campo, const QString &testo);
    // The rate a box's text stands for when the rule takes it without asking (above 100 % only
    // once confirmed); nothing otherwise, and the record keeps what it holds.
    std::optional<num::Currency> TassoAccettato(const QString &campo, const QString &testo) const;

private:
    VistaWizard esegui(const std::function<void()> &f);
    struct Istantanea;
    Istantanea istantanea() const;
    void ripristina(const Istantanea &i);
    template <typename F> VistaWizard comando(F &&f);

    bool avanti();
    bool dialoghiLaterali(int i);
    void registra(int i);
    void azzeraRigheDopo(int p);
    bool fineAbilitabile() const;
    bool tassoGiaPreso(const QString &campo, num::Currency valore) const;

    ledger::PraticaAperta &m_caso;
    AmbienteWizard m_ambiente;
    const FonteTassi &m_tassi;
    RichiestePratica &m_richieste;
    TabellaPannelli m_corpi;

    MembriPratica m_membri;
    IngressiPannelli m_ingressi;
    StatoWizard m_stato;
    int m_visibile = -1;
    std::array<QString, kPannelloFinale + 1> m_istruzioni;
    std::optional<QString> m_fuoco;
    bool m_fuocoDalCorpo = false;
    // The rates above 100 % the user confirmed, by box: not asked again while the box holds them.
    QHash<QString, num::Currency> m_tassiConfermati;
};

} // namespace case_entry
