#pragma once

// "Aggiornamento Tassi di usura": the maintenance window of the usury averages, a child of the
// main window. It lists every row, adds rows and modifies or deletes the user's (the supplied
// rows are read-only), and prints the list. Its status line states the threshold rule of the
// quarter of the row selected (or of the latest row).
//
// Button states: after opening "&Nuovo", "C&hiudi" and, with rows, "&Visualizza/Stampa"; a click
// in the list sets "&Modifica" and "&Cancella" by the selection; a reload or a delete changes no
// button.

#include "foundation/Globali.h"

#include "rate_tables/ui/FinestraTabella.h"

class QLabel;
class QPushButton;

namespace rate_tables {

class GrigliaUsura;

class AggTassoUsura : public FinestraTabella
{
    Q_OBJECT
public:
    explicit AggTassoUsura(StatoGlobale &g, QWidget *parent = nullptr);

    GrigliaUsura *griglia() const { return m_griglia; }
    QPushButton *cmdMenu(int i) const { return m_cmdMenu[i]; }
    QLabel *StatusBar() const { return m_stato; }

    void CaricaTassiUsura();
    void Nuovo();
    void Modifica();
    void Cancella();
    void VisualizzaStampa();

private:
    void aggiornaSelezione();
    void aggiornaRiga();

    StatoGlobale &m_g;
    GrigliaUsura *m_griglia;
    QPushButton *m_cmdMenu[5] = {};
    QLabel *m_stato;
};

} // namespace rate_tables
