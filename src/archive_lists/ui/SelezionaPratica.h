#pragma once

// "Modifica della pratica" / "Ricerca della pratica": the number and the year of a case, handed to
// the window that asked. Digits only in both fields (a paste cannot bring anything else); a year
// of one to three digits is completed when the focus leaves it; "&OK" with both fields empty
// answers "-" (the list of every case), with one empty it warns and stays open; "&Annulla", Esc
// and any other way out answer the empty number.

#include "foundation/Globali.h"

#include <QDate>
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace archive_lists {

// The two members of the window that asks.
struct RispostaNumero
{
    QString strNumero; // "-": every case; empty: cancelled
    QString strAnno;   // left as it was by "-" and by a cancel
};

class SelezionaPratica : public QDialog
{
    Q_OBJECT
public:
    // bDaElenco: asked by the case list's "C&erca" (caption "Ricerca della pratica", and the
    // list's function keys stay in the status bar).
    SelezionaPratica(StatoGlobale &g, RispostaNumero &frmChiamante, bool bDaElenco, QWidget *parent = nullptr);

    QLineEdit *txtNumero;
    QLineEdit *txtAnno;
    QPushButton *cmdOK;
    QPushButton *cmdAnnulla;

    // "Today" for the year completion (tests fix it).
    QDate oggi = QDate::currentDate();

    void OK();
    void Annulla();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void done(int r) override;

private:
    void completaAnno();
    void pannello(const QString &testo);

    StatoGlobale &m_g;
    RispostaNumero &m_chiamante;
    bool m_bDaElenco;
    bool m_risposto = false;
    bool m_posizionata = false;
};

// Runs the prompt modally through the desktop (tests answer it there).
void ChiediNumeroPratica(StatoGlobale &g, RispostaNumero &risposta, bool bDaElenco, QWidget *parent);

} // namespace archive_lists
