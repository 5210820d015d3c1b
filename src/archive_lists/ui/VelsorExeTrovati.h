#pragma once

// The chooser of one of several earlier installations found on the disks: the folders in
// alphabetical order and "&Conferma" (Enter), which writes the chosen folder into the caller's
// strPercorsoPrecedente. It has no cancel button; closing it by its close box writes nothing.

#include "foundation/Globali.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace archive_lists {

class VelsorExeTrovati : public QDialog
{
    Q_OBJECT
public:
    // frmChiamante: the caller's strPercorsoPrecedente.
    VelsorExeTrovati(const StatoGlobale &g, QString &frmChiamante, QWidget *parent = nullptr);

    QListWidget *lstDir;
    QPushButton *cmdConferma;

    void AggiungiVoci(const QStringList &voci);
    void Conferma();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    QString &m_chiamante;
    bool m_posizionata = false;
};

// Offers the entries and answers the chosen one, or `attuale` when the chooser was closed
// without a choice.
QString ScegliInstallazione(const StatoGlobale &g, const QStringList &voci, const QString &attuale, QWidget *parent);

// The disk searches of an earlier installation (on the local disks only), with a wait window
// that can stop them; one hit is answered at once, several go to the chooser. `attuale` is what
// the caller held before, answered when the chooser is closed without a choice; an empty text
// when nothing was found or the search was stopped.
QString TrovaCartellaVersione13(const StatoGlobale &g, const QString &sottoPercorso, const QString &attuale,
                                QWidget *parent);
QString TrovaCartellaVersione14(const StatoGlobale &g, const QString &modello, bool bEscludiVersione14,
                                const QString &attuale, QWidget *parent);

} // namespace archive_lists
