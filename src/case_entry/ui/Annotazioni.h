#pragma once

// "Annotazioni": the free notes of the open case. The case window opens it modally on
// PraticaCorrente.Annotazioni; "&Conferma" puts the text back into the open case, "&Annulla" and
// Esc (also in the text) restore the text it received, the title-bar box leaves the case as it
// was. Nothing reaches the archive until the case is saved. Enter in the text starts a new line.

#include "ledger/PraticaCorrente.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace case_entry {

class Annotazioni : public QDialog
{
    Q_OBJECT
public:
    explicit Annotazioni(ledger::SchedaPratica &pratica, QWidget *parent = nullptr);

    QPlainTextEdit *txtAnnotazioni() const { return m_testo; }
    QPushButton *cmdMenu(int i) const { return i == 0 ? m_conferma : m_annulla; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void conferma();
    void annulla();

    ledger::SchedaPratica &m_pratica;
    QString m_strAnnotazioniIniziali;
    QPlainTextEdit *m_testo;
    QPushButton *m_conferma;
    QPushButton *m_annulla;
};

// Opens the notes of the open case modally and discards the dialog.
void ApriAnnotazioni(ledger::SchedaPratica &pratica, QWidget *parent = nullptr);

} // namespace case_entry
