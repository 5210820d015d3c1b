#pragma once

// "Ripristino dell'archivio delle pratiche": the logged copies, newest first, and the four
// commands on them: restore the selected copy, search a folder tree for copies not logged yet,
// remove a row from the log (the files stay), close. Modal; made afresh for every opening.
//
// A search yields to the window after every folder it reads: closing the window then ("C&hiudi",
// Esc or the frame) ends the search at once, and nothing it found is logged.

#include "foundation/Globali.h"

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;

class frmRestore : public QDialog
{
    Q_OBJECT
public:
    explicit frmRestore(StatoGlobale &g, QWidget *parent = nullptr);

    void CaricaSalvataggi();
    void CercaCopieSalvate();
    void EliminaSalvataggio();
    bool SalvataggioRegistrato(const QString &cartella) const;
    void RipristinaPratiche();

    QTableView *grdSalvataggi = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *lblAttendere = nullptr;
    QLabel *lblAttendere2 = nullptr;
    // By the index of the control array: 0 "&Ripristina", 1 "C&hiudi", 3 "Ricerca c&opia backup",
    // 4 "C&ancella" (2 does not exist).
    QPushButton *cmdMenu[5] = {};

    QStandardItemModel *modello() const { return m_modello; }
    bool ricercaInCorso() const { return m_ricerca; }

    void reject() override;

protected:
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void cmdMenu_Click(int index);
    void aggiornaPulsanti();
    void larghezzeColonne();
    int rigaSelezionata() const;
    void selezionaRiga(int r);
    void salvaPosizione();
    // A copy cut short by a kill settled, when no other station is connected.
    void sistemaCopieInterrotte();

    StatoGlobale &m_g;
    QStandardItemModel *m_modello = nullptr;
    bool m_ricerca = false;
    bool m_interrotta = false;
    bool m_posizioneSalvata = false;
};

namespace archive::ui {
// The restore of a logged copy from the main window: refused while another user is connected.
void ApriRipristino(StatoGlobale &g, QWidget *parent);
// After a restore: the program takes the archive's preferences again.
void ApplicaPreferenzeRipristinate(StatoGlobale &g);
} // namespace archive::ui
