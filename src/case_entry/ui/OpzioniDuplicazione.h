#pragma once

// "Opzioni di duplicazione della pratica": how the case list's "&Duplica" copies a case. The
// answer (intOpzioniDuplicazione) is 0 for a copy under the same number with the next
// progressive, 1 for a copy under a new number, -1 when cancelled: by "&Annulla", by Esc, or by a
// close box where the desktop draws one though the window asks for none.

#include <QDialog>

class QRadioButton;
class QPushButton;

namespace case_entry {

class OpzioniDuplicazione : public QDialog
{
    Q_OBJECT
public:
    explicit OpzioniDuplicazione(QWidget *parent = nullptr);

    int intOpzioniDuplicazione = -1;

    QRadioButton *optDuplica(int i) const { return m_optDuplica[i]; }
    QPushButton *cmdConferma() const { return m_cmdConferma; }
    QPushButton *cmdAnnulla() const { return m_cmdAnnulla; }

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void done(int r) override;

private:
    QRadioButton *m_optDuplica[2];
    QPushButton *m_cmdConferma;
    QPushButton *m_cmdAnnulla;
    bool m_posizionata = false;
    bool m_chiusuraConsentita = false;
};

} // namespace case_entry
