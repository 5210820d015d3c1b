#pragma once

#include <QString>
#include <QStringList>

// The four ways every window speaks to the user. Each waits until the user has closed the box.
//
// The three notices show the desktop's message box with OK only and the information, warning or
// error icon; they beep first unless bSegnale is false. Their caption is TitoloMessaggi().

// The caption of the program's message boxes: the program title and version once start-up has
// set it (ImpostaTitoloMessaggi), the application's display name before. It is not the
// application's display name itself, which the platform would append to every window title.
QString TitoloMessaggi();
void ImpostaTitoloMessaggi(const QString &titolo);

void MsgInformazione(const QString &strMessaggio, bool bSegnale = true);
void MsgAttenzione(const QString &strMessaggio, bool bSegnale = true);
void MsgErrore(const QString &strMessaggio, bool bSegnale = true);

// A Yes/No question with the question icon: "&Sì" and "&No" (Esc answers No); the preselected
// button is Sì unless bSiPredefinito is false. True for Sì. The box is named "MsgDomanda".
class QWidget;
bool MsgDomandaSiNo(const QString &strMessaggio, bool bSiPredefinito = true, QWidget *parent = nullptr);

// The one notice of a function whose window this version does not have yet (an information box):
// "Questa funzione non è ancora disponibile in questa versione del programma".
extern const char *const kTestoFunzioneNonDisponibile;
void MsgFunzioneNonDisponibile();

// Icons of MsgPersonalizzato.
enum IconaMessaggio : int {
    kIconaNessuna = 0,
    kIconaErrore = 1,
    kIconaDomanda = 2,
    kIconaAttenzione = 3,
    kIconaInformazione = 4,
};

// A question with the caller's buttons (left to right); answers the index of the one pressed,
// the last index on Esc. Callers put the cancelling choice last.
int MsgPersonalizzato(const QString &strMessaggio, const QString &strTitolo, int intIcona, bool bCentered,
                      int intPulsanteConFuoco, bool bOnTop, const QStringList &arrPulsanti);
