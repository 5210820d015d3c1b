#pragma once

// "Opzioni per la stampa dei tassi di usura": every quarter of the archive, or one of them. The
// two buttons are the only way out (no close box, Esc does nothing).

#include "rate_tables/TassiUsura.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QPushButton;
class QRadioButton;

namespace rate_tables {

class OpzioniStampaUsura : public QDialog
{
    Q_OBJECT
public:
    // The quarters newest first, as TrimestriUsura gives them.
    OpzioniStampaUsura(QList<Trimestre> trimestri, QWidget *parent = nullptr);

    // "OK" after "&Conferma", "Annulla" after "&Annulla".
    QString strAzione;
    // The chosen quarter; nothing for the whole archive.
    std::optional<Trimestre> trimestre() const { return m_scelto; }
    // Its days as "dd-mm-yyyy", both empty for the whole archive.
    QString strDal, strAl;

    QRadioButton *optStampa[2];
    QComboBox *cboTrimestre;
    QPushButton *cmdMenu[2];

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void done(int r) override;

private:
    void conferma();
    QList<Trimestre> m_trimestri;
    std::optional<Trimestre> m_scelto;
};

} // namespace rate_tables
