#pragma once

// "Visualizzazione Tasso di usura": the usury averages read-only with their thresholds, the
// calculation's own for each quarter. Opened modeless by the menu, modally by F10; a second
// request while it is open brings it to the front. The list is read once, when it opens.

#include "foundation/Globali.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace rate_tables {

class GrigliaUsura;

class VisTassoUsura : public QDialog
{
    Q_OBJECT
public:
    explicit VisTassoUsura(StatoGlobale &g, QWidget *parent = nullptr);

    GrigliaUsura *griglia() const { return m_griglia; }
    QPushButton *cmdMenu(int i) const { return m_cmdMenu[i]; }
    QLabel *StatusBar() const { return m_stato; }

    void VisualizzaStampa();

    // The open view, when there is one.
    static VisTassoUsura *Aperta();

protected:
    void showEvent(QShowEvent *e) override;
    void done(int r) override;

private:
    void aggiornaRiga();

    StatoGlobale &m_g;
    GrigliaUsura *m_griglia;
    QPushButton *m_cmdMenu[2] = {};
    QLabel *m_stato;
    bool m_aperta = false;
};

} // namespace rate_tables
