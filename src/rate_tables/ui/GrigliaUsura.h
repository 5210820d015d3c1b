#pragma once

// The list of the usury averages, shared by the maintenance window AggTassoUsura and the view
// VisTassoUsura (which adds the threshold column): every row of qryTassiSoglia in the list's
// order, the user's rows coloured, single selection, opening on its last page (the latest
// quarters). Columns 1 to 5 (start, end, category, band, average) are the same in both.

#include "rate_tables/TassiUsura.h"
#include "rate_tables/ui/Modelli.h"

#include <QWidget>
#include <optional>

class QTableView;

namespace rate_tables {

class GrigliaUsura : public QWidget
{
    Q_OBJECT
public:
    GrigliaUsura(bool bSoglia, QColor coloreUtente, const QString &strSimboloEuro, QWidget *parent = nullptr);

    // Reads the list again (one model reset); db::Error reaches the caller, the list then keeps
    // what it showed.
    void carica(const db::Database &archivio);
    // Shows the rows given (the benchmark and the tests load them once).
    void imposta(QList<RigaUsura> righe);

    int righe() const;
    std::optional<int> rigaSelezionata() const;
    // The row the status line speaks of: the selected one, else the last.
    std::optional<RigaUsura> rigaDiRiferimento() const;
    void rimuovi(int riga);

    QTableView *grdUsura() const { return m_grdUsura; }
    ModelloUsura *modello() const { return m_modello; }

Q_SIGNALS:
    void cliccata();
    void doppioClic();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void larghezzeColonne();
    ModelloUsura *m_modello;
    QTableView *m_grdUsura;
};

} // namespace rate_tables
