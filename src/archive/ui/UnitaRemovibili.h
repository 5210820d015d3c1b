#pragma once

// "Selezione unità": the removable drives of the computer, kept current every 5 seconds while
// the window is open, for the restore of an old-format copy. The answer is strUnità: the chosen
// drive's root through "&OK" (or a double click), "" through "&Annulla"; closing the window by its
// frame leaves it as it was.

#include <QDialog>
#include <QStringList>
#include <QTimer>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

class UnitaRemovibili : public QDialog
{
    Q_OBJECT
public:
    // The refresh of the rows (ElencaUnitaRimovibili); a test gives its own.
    using Elenco = std::function<bool(QStringList &righe)>;
    explicit UnitaRemovibili(QWidget *parent = nullptr, Elenco elenco = {});

    QString strUnità;

    QListWidget *lstUnità = nullptr;
    QLabel *lblUnità = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdAnnulla = nullptr;
    QTimer Timer1;

    // One refresh, as the timer does it.
    void Aggiorna();
    void reject() override;
    void done(int r) override;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void cmdOK_Click();
    void cmdAnnulla_Click();
    Elenco m_elenco;
    QStringList m_righe;
};
