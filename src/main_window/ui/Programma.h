#pragma once

// Main's steps, from the edition to the main window, apart from the process: program entry runs
// them and ends the program through RegistraErroreFatale when they throw; tests run them on a
// state of their own.

#include "foundation/Globali.h"
#include "main_window/Avvio.h"
#include "main_window/ui/About.h"
#include "main_window/ui/MDIMain.h"

#include <QStringList>
#include <memory>

struct EsitoMain
{
    // Held for the whole run; empty when the program is to end at once.
    std::unique_ptr<avvio::BloccoIstanza> blocco;
    std::unique_ptr<About> about;
    std::unique_ptr<MDIMain> principale; // null: the program ends (second copy, "/CUD", start screen closed)
};

// The steps of Main in order. The second copy gets "L'applicazione è già in esecuzione" and nothing
// is read or written. A failure throws avvio::ErroreAvvio with the number of the step under way;
// the start screen's whole load counts as step 1640. The main window is made, not shown.
EsitoMain EseguiMain(StatoGlobale &g, bool bEdizioneUsura, const QString &strVersione, const QStringList &argomenti);
