#pragma once

// "Selezione unità": the removable drives of the computer, kept current every 5 seconds while
// the window is open, for the restore of an old-format copy. The answer is strUnità: the chosen
// drive's root through "&OK" (or a double click), "" through "&Annulla"; closing the window by its
// frame leaves it as it was.

#include "archive/ui/FinestraUnita.h"

class UnitaRemovibili : public archive::ui::FinestraUnita
{
    Q_OBJECT
public:
    explicit UnitaRemovibili(QWidget *parent = nullptr, Elenco elenco = {});

    QString strUnità;

    void reject() override;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void cmdOK_Click() override;
    void cmdAnnulla_Click();
};
