#pragma once

// What the two drive windows ("Selezione unità" and "Unità di salvataggio") share: the list of
// removable drives, kept current every 5 seconds while the window is open, with the label shown
// when there is none; the two buttons (a double click on a row is "&OK"); the size they open at
// and the placement kept when they close.

#include <QDialog>
#include <QStringList>
#include <QTimer>
#include <functional>

class QIcon;
class QLabel;
class QListWidget;
class QPushButton;

namespace archive::ui {

class FinestraUnita : public QDialog
{
    Q_OBJECT
public:
    // The refresh of the rows (ElencaUnitaRimovibili); a test gives its own.
    using Elenco = std::function<bool(QStringList &righe)>;

    QListWidget *lstUnità = nullptr;
    QLabel *lblUnità = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdAnnulla = nullptr;
    QTimer Timer1;

    // One refresh, as the timer does it: the rows listed again when the refresh read them, the
    // label instead of an empty list.
    void Aggiorna();
    void done(int r) override;

protected:
    // nome: the object's name and the key of its kept placement.
    FinestraUnita(const QString &nome, const QString &titolo, const QIcon &icona, QWidget *parent, Elenco elenco);

    const QStringList &righe() const { return m_righe; }
    // The selected row's drive root, or "" once the refusal (no row, a drive that cannot be
    // written) has been shown.
    QString unitaScelta();
    virtual void cmdOK_Click() = 0;

private:
    QString m_nome;
    Elenco m_elenco;
    QStringList m_righe;
};

} // namespace archive::ui
