#pragma once

// "Unità di salvataggio": the removable drives, kept current every 5 seconds while the window is
// open, to choose the drive for archive copies; "&OK" stores it in the preference UnitàBackup
// (a drive not chosen, or one that cannot be written, is refused and the window stays),
// "&Annulla" and Esc close it, storing nothing. The stored drive is selected at opening when it
// is listed.

#include "foundation/Globali.h"

#include <QDialog>
#include <QStringList>
#include <QTimer>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

class Pref_Backup : public QDialog
{
    Q_OBJECT
public:
    // The refresh of the rows (ElencaUnitaRimovibili); a test gives its own.
    using Elenco = std::function<bool(QStringList &righe)>;
    explicit Pref_Backup(StatoGlobale &g, QWidget *parent = nullptr, Elenco elenco = {});

    QListWidget *lstUnità = nullptr;
    QLabel *lblUnità = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdAnnulla = nullptr;
    QTimer Timer1;

    // One refresh, as the timer does it.
    void Aggiorna();
    void done(int r) override;

private:
    void cmdOK_Click();
    StatoGlobale &m_g;
    Elenco m_elenco;
    QStringList m_righe;
};

namespace archive::ui {
// Shows Pref_Backup modally and releases it.
void MostraPrefBackup(StatoGlobale &g, QWidget *parent = nullptr);
void ApriPrefBackup(StatoGlobale &g, QWidget *parent = nullptr);
} // namespace archive::ui
