#pragma once

// The data-coverage notice: a calculation reaches past the last date the program's rate and
// index tables cover (datDataLimite), and what that means for its figures. It only informs: the
// calculation that opened it goes on when it closes. The caller shows it modally and drops it.

#include "foundation/Globali.h"

#include <QDialog>

class QLabel;
class QPushButton;

class Avviso2 : public QDialog
{
    Q_OBJECT
public:
    explicit Avviso2(const StatoGlobale &g, QWidget *parent = nullptr);

    // The texts that depend on the date limit.
    static QString TestoDate(const QDate &datDataLimite);       // Label2
    static QString TestoTassiSpeciali(const QDate &datDataLimite); // Label4
    static QString TestoTassoLegale(const QDate &datDataLimite);   // Label5

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label10 = nullptr;
    QPushButton *cmdOK = nullptr;

protected:
    void showEvent(QShowEvent *e) override;
    void done(int r) override;

private:
    bool m_posizionata = false;
};
