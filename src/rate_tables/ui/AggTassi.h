#pragma once

// "Aggiornamento " + the kind's name: the maintenance window of one statutory rate table, a child
// of the main window bound for its life to the kind it was opened for (another menu choice opens
// or raises that kind's own window).
//
// Button states: after opening "&Nuovo", "C&hiudi" and, with rows, "&Visualizza/Stampa"; a click
// in the list sets "&Modifica" and "&Cancella" by the selection; each reload (after an editor
// closes) enables the three row commands by the row count; a delete changes no button.

#include "foundation/Globali.h"
#include "rate_tables/TabelleTassi.h"

#include "rate_tables/ui/FinestraTabella.h"

class QLabel;
class QPushButton;

namespace rate_tables {

class GrigliaTassi;

class AggTassi : public FinestraTabella
{
    Q_OBJECT
public:
    // Throws Errore for a kind that is not kept here.
    AggTassi(StatoGlobale &g, int intElemento, QWidget *parent = nullptr);

    int intElemento() const { return m_tipo.intElemento; }
    const TipoTasso &tipo() const { return m_tipo; }
    GrigliaTassi *griglia() const { return m_griglia; }
    QPushButton *cmdMenu(int i) const { return m_cmdMenu[i]; }
    QLabel *StatusBar() const { return m_stato; }

    // Reads the table again; a failure is shown and the list keeps what it showed.
    void CaricaTassi();

    // The commands, as the buttons run them.
    void Nuovo();
    void Modifica();
    void Cancella();
    void VisualizzaStampa();

private:
    // The user row picked, for Modifica and Cancella.
    std::optional<int> rigaUtente(const QString &strNonUtente) const;
    void aggiornaSelezione();

    StatoGlobale &m_g;
    TipoTasso m_tipo;
    GrigliaTassi *m_griglia;
    QPushButton *m_cmdMenu[5] = {};
    QLabel *m_stato;
};

} // namespace rate_tables
