#pragma once

// The five tabs of the case window and what a switch between them does. Moving to a later tab
// brings the case to the state that tab shows: the tab left is checked first, then the commands
// that end each tab passed over are replayed, and the tab entered is prepared. PianificaPassaggio
// turns one switch into that plan; the case window's commands carry it out.

#include <QList>
#include <QString>
#include <optional>

namespace case_form {

enum SchedaPratica : int {
    kSchedaDatiGiuridici = 0,   // "Inserimento dati giuridici"
    kSchedaPagamenti = 1,       // "Pagamenti e/o Nuovi Capitali"
    kSchedaRiepilogo = 2,       // "Riepilogo rivalutazione ed interessi"
    kSchedaDettaglio = 3,       // "Dettaglio dei conteggi"
    kSchedaStampe = 4,          // "Stampe"
    kNumeroSchede = 5,
};

QString CaptionScheda(int scheda);
// IndiceScheda: the first tab whose caption is exactly the text; -1 when none is.
int IndiceScheda(const QString &caption);

// The command that ends a tab, replayed when a switch passes over it: 2 end of the legal data,
// 11 calculate, 10 and 16 the moves to the next tab.
int ComandoDiChiusura(int scheda);

// The two information sheets of an implied-rate case.
enum class SchedaInformativa { DatiGiuridici, Pagamenti };

struct CondizioniPassaggio
{
    int partenza = 0;                    // the tab still selected
    int arrivo = 0;                      // the tab asked for
    bool bPassaggio = false;             // a command is itself selecting the next tab
    bool bVisibile = true;               // the window is on screen
    bool bScaglioniCreditoreMancanti = false; // creditor brackets chosen, none stored
    bool bScaglioniDebitoreMancanti = false;
    bool bCapitaleEDataInizio = false;   // a capital above 0 and a start date
    bool bCalcoloTassoUsura = false;     // an implied-rate case
    bool bFuoriCopertura = false;        // the start or final date is after datDataLimite
    bool bInfoDatiGiuridici = true;      // the preferences of the two sheets
    bool bInfoPagamenti = true;
};

struct PianoPassaggio
{
    bool consentito = false;
    QString rifiuto;                 // the warning of a refused switch
    bool eliminaIncomplete = false;  // the incomplete grid rows go (also when refused later)
    bool scriviGriglia = false;      // the grid is sorted and written into the ledger first
    // After the switch, in this order: the information sheet or the coverage notice, the replay
    // of the commands, the preparation of the tab.
    std::optional<SchedaInformativa> scheda;
    bool avvisoCopertura = false;
    QList<int> comandi;
};

inline const QString kMsgDatiObbligatori = QStringLiteral(
    "Il capitale puro originario e la data dalla quale\n"
    "decorre il calcolo degli interessi e/o della rivalutazione\n"
    "sono valori obbligatori senza i quali non è possibile\n"
    "passare alla maschera successiva");

// The plan of one switch. A command selecting the next tab itself is not replayed after it: it
// has just run, and running it again would only repeat its notices.
PianoPassaggio PianificaPassaggio(const CondizioniPassaggio &c);

} // namespace case_form
