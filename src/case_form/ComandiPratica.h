#pragma once

// The commands of the case window (its cmdMenu buttons, also run by code) and its tab switches,
// over a ModelloPratica. Each command either completes or reports why it did not; a command that
// stops never leaves the case marked calculated or saved on stale data.
//
//   0 "I&ndietro", 1 "&Avanti"       the wizard's moves
//   2 "Prosegui / &Fine inserimento"  end of the legal data: the replay of every panel, then the
//                                     generated ledger rows rebuilt, then tab 1
//   3 "Ann&otazioni sulla pratica"    the notes
//   7 "&Registra"                     the end of the legal data again, then the save
//   9 "C&hiudi"                       the close, with its question; an abandoned new case goes
//   10, 16 "&Prosegui al prossimo quadro"  the next tab
//   11 "Prosegui / &Fine inserimento" on tab 1: the grid into the ledger, the calculation, the
//                                     summary, then tab 2
//   12 .. 15                          the detail's last, next, previous and first period
//
// A switch to a later tab replays the commands of the tabs passed over (2, 11, 10, 16); a replayed
// command that fails stops the replay and the window shows the tab whose command failed.

#include "case_form/ModelloPratica.h"

#include <optional>

namespace case_form {

enum ComandoPratica : int {
    kCmdIndietro = 0,
    kCmdAvanti = 1,
    kCmdFineDatiGiuridici = 2,
    kCmdAnnotazioni = 3,
    kCmdRegistra = 7,
    kCmdChiudi = 9,
    kCmdProsegui2 = 10,
    kCmdCalcola = 11,
    kCmdUltimo = 12,
    kCmdSuccessivo = 13,
    kCmdPrecedente = 14,
    kCmdPrimo = 15,
    kCmdProsegui3 = 16,
};

inline const QString kDomandaDatiIncompleti =
    QStringLiteral("L'inserimento dei dati giuridici non è completo.\nSi conferma di voler abbandonare la procedura?");
inline const QString kDomandaNonRegistrata =
    QStringLiteral("La pratica non è stata registrata.\nSi conferma di volerla abbandonare?");

class ComandiPratica
{
public:
    // `caricatore` empty: the load from the archive (CaricatoreArchivio).
    explicit ComandiPratica(ModelloPratica &modello, CaricatorePratica caricatore = {});

    ModelloPratica &modello() { return m_m; }

    // The window's load: the case loaded, the grid filled, the first panel shown. Throws when the
    // case cannot be loaded (the window does not open).
    void Carica(const AperturaPratica &apertura);
    // A direct print: the legal data ended, the case calculated, the print tab shown; false (and
    // the failure reported) when the case could not be calculated.
    bool StampaDiretta();
    // The window comes to the foreground: the first time on the legal data, the information sheet
    // of an implied-rate case; then the focus by tab. Nothing while a command runs.
    void Attivazione();

    // cmdMenu_Click: true when the command completed.
    bool Comando(int indice);
    // A switch to tab `arrivo` asked by the user or by a command: false when refused or when the
    // tab's preparation stopped on a failed replay.
    bool CambiaScheda(int arrivo);

    // The implied-rate button: the search over the grid's movements, its message when the button
    // was pressed with the mouse (bMessaggioTassoRicavato).
    void CalcolaTassoRicavato();
    // An implied rate found again (by a print): the case's rate, the grid's rate cells, the label.
    void ApplicaTassoRicavato(const ledger::EsitoTassoRicavato &t);
    // A failure of a grid or ledger operation reported by the window.
    void Errore(const QString &testo);

private:
    bool fineDatiGiuridici();
    bool registra();
    bool chiudi();
    bool calcola();
    void naviga(int indice);
    void prosegui(int scheda);
    bool selezionaSchedaSuccessiva(int scheda);
    void preparaScheda(int scheda);
    void preparaPagamenti();
    void mostraDettaglio();
    void forzaScheda(int scheda);
    void applicaTassoRicavato(const ledger::EsitoTassoRicavato &t);
    bool scriviGriglia();
    void avvisoRigheEliminate();
    bool comeRegistrata();

    ModelloPratica &m_m;
    CaricatorePratica m_caricatore;
    // The answers and members as the last completed end of the legal data left them: a replay
    // that stores nothing new leaves no change to ask about only while these still hold.
    std::optional<case_entry::IngressiPannelli> m_ingressiUltimaFine;
    std::optional<case_entry::MembriPratica> m_membriUltimaFine;
    // The answers as the archive holds them (opened as stored, or just saved): an answer changed
    // on the legal-data tab and never replayed must still be asked about on closing.
    std::optional<case_entry::IngressiPannelli> m_ingressiRegistrati;
};

} // namespace case_form
