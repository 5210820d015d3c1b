#pragma once

// "Unità di salvataggio": the removable drives, kept current every 5 seconds while the window is
// open, to choose the drive for archive copies; "&OK" stores it in the preference UnitàBackup
// (a drive not chosen, or one that cannot be written, is refused and the window stays),
// "&Annulla" and Esc close it, storing nothing. The stored drive is selected at opening when it
// is listed.

#include "archive/ui/FinestraUnita.h"

#include "foundation/Globali.h"

class Pref_Backup : public archive::ui::FinestraUnita
{
    Q_OBJECT
public:
    explicit Pref_Backup(StatoGlobale &g, QWidget *parent = nullptr, Elenco elenco = {});

private:
    void cmdOK_Click() override;
    StatoGlobale &m_g;
};

namespace archive::ui {
// Shows Pref_Backup modally and releases it.
void MostraPrefBackup(StatoGlobale &g, QWidget *parent = nullptr);
void ApriPrefBackup(StatoGlobale &g, QWidget *parent = nullptr);
} // namespace archive::ui
