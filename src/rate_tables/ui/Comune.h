#pragma once

// What the reference-table windows share: their frame (icon, placement, Esc, Ctrl+S, function
// keys, the main window's key list), the hints of their buttons and the page texts of their
// prints.

#include "foundation/Globali.h"
#include "foundation/report/Document.h"
#include "foundation/ui/Messaggi.h"
#include "foundation/word/AutomazioneWord.h"
#include "rate_tables/EsportazioniWord.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;
class QWidget;

namespace rate_tables {

// The main window's key list while a maintenance window is open.
QString TestoTastiTabelle();
// Writes the text into the second panel of the main window's status bar, when there is one.
void ImpostaTestoTasti(const QString &testo);

// The frame of a window of these tables: the edition's icon, Esc runs `chiudi` (when given),
// Ctrl+S (with Ctrl alone) opens the print preferences (bPreferenzeStampa), every key release
// goes to the function keys (bTastiFunzione). The window is named for its section of
// "Finestre.ini".
void PreparaFinestra(QWidget &w, const QString &strNome, const std::function<void()> &chiudi,
                     bool bPreferenzeStampa = true, bool bTastiFunzione = true);
// Closes a window, through its sub-window when it is a child of the main window.
void ChiudiFinestra(QWidget &w);
// Stored placement, else the fractions of the screen (of the main window's area for a child),
// centred.
void PosizionaFinestra(QWidget &w, const QString &strNome, double frazioneLarghezza, double frazioneAltezza);
void SalvaPosizioneTabella(const QWidget &w, const QString &strNome);

// The hint a button shows in the window's status line while the pointer is over it; the line is
// emptied when the pointer leaves it.
void SuggerimentoPulsante(QAbstractButton *pulsante, QLabel *riga, const QString &testo);

// The row picked in a list for a change or a removal, when it is one of the user's: otherwise
// nothing, told with "E' necessario selezionare un tasso" or strNonUtente (kNonModificabile,
// kNonCancellabile).
template <typename Riga>
std::optional<int> RigaUtenteScelta(std::optional<int> riga, const QList<Riga> &righe, const QString &strNonUtente)
{
    if (!riga) {
        MsgAttenzione(QStringLiteral("E' necessario selezionare un tasso"));
        return std::nullopt;
    }
    if (righe.at(*riga).fornita()) {
        MsgAttenzione(strNonUtente);
        return std::nullopt;
    }
    return riga;
}

// The print-preference dialog (Ctrl+S).
void MostraPreferenzeStampa(QWidget *parent);
// Title and version, and "Nome - Società" of the registered user: page frames and Word headers.
QString TitoloProspetto(const StatoGlobale &g);
TestiPaginaWord TestiPagina(const StatoGlobale &g);

// Runs a command of a window: an Errore or database error is shown with MsgErrore and the
// window goes on; true when the command completed.
bool Esegui(const std::function<void()> &comando);

} // namespace rate_tables
