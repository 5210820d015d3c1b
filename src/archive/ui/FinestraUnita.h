#pragma once

// What the two drive windows ("Selezione unità" and "Unità di salvataggio") share: the list of
// drives with the label shown when there is none, the two buttons, the refresh of the list and
// the size they open at.

#include <QString>
#include <QStringList>

class QDialog;
class QLabel;
class QListWidget;
class QPushButton;

namespace archive::ui {

struct ControlliUnita
{
    QListWidget *lstUnità = nullptr;
    QLabel *lblUnità = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdAnnulla = nullptr;
};

// The controls and their layout, children of finestra.
ControlliUnita CreaControlliUnita(QDialog &finestra);
// The rows listed again when the refresh read them (aggiornate); the label instead of an empty list.
void MostraUnita(const ControlliUnita &c, const QStringList &righe, bool aggiornate);
// The placement kept under nome, or the window's share of the screen, centred.
void PosizionaFinestraUnita(QDialog &finestra, const QString &nome);

} // namespace archive::ui
