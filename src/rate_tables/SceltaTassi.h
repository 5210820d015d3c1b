#pragma once

// The options of the rate-and-index chooser (F8 rates, F9 indices) and the window each opens:
//   rate options 0-7    the rate view of kinds 0-7
//                8, 9   the Euribor view on its 360-day (8) or 365-day (9) tab
//                10-14  the rate view of kinds 9-13 (kind 8, Euribor, never goes to the rate view)
//                15, 16 the open case's bracket editor, creditor (15) or debtor (16) side
//   index options 0-5   the index view of series 0-5 (series 6 is not offered)

#include <QList>
#include <QString>
#include <functional>

namespace rate_tables {

enum class VistaScelta {
    Tassi,     // valore: the TabellaTassi kind
    Euribor,   // valore: the tab, 0 = 360 days, 1 = 365 days
    Scaglioni, // valore: 1 for the debtor side, 0 for the creditor side
    Indice,    // valore: the TabellaIndici series
};

struct OpzioneScelta
{
    QString strDidascalia; // "&" marks the Alt letter
    VistaScelta vista = VistaScelta::Tassi;
    int valore = 0;
};

// intFrame 1: the 17 rate options; anything else: the 6 index options.
inline constexpr int kSceltaTassi = 1;
inline constexpr int kSceltaIndici = 0;
const QList<OpzioneScelta> &OpzioniScelta(int intFrame);

// The case window's bSaltaEventoActivate, which the chooser sets True on "&OK" and False when it
// closes (by "&Annulla", Esc or its close box): the case window registers its setter while it is
// open and takes it back (an empty function) when it closes. With none registered nothing is set.
void ImpostaSaltaEventoActivate(std::function<void(bool)> imposta);
void SaltaEventoActivate(bool bValore);

} // namespace rate_tables
