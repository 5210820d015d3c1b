#pragma once

// The list of one statutory rate table, shared by the maintenance window AggTassi and the
// read-only views: two grids in one place, grdTassi for the plain kinds and grdTassi_Rend for the
// yield kinds, only the kind's shown; the user's rows coloured; single selection; the list opens
// on its last page (the latest rates). A view is this list without the editing commands.

#include "rate_tables/TabelleTassi.h"
#include "rate_tables/ui/Modelli.h"

#include <QWidget>
#include <optional>

class QStackedLayout;
class QTableView;

namespace rate_tables {

class GrigliaTassi : public QWidget
{
    Q_OBJECT
public:
    GrigliaTassi(TipoTasso tipo, QColor coloreUtente, QWidget *parent = nullptr);

    const TipoTasso &tipo() const { return m_tipo; }
    // Another kind (the all-rates view): its grid comes to the front; carica() reads its rows.
    void impostaTipo(TipoTasso tipo);

    // Reads the kind's table again (one model reset) and scrolls to the last rows; db::Error or
    // Errore reach the caller, the list then keeps what it showed.
    void carica(const db::Database &archivio);

    int righe() const;
    // The selected row, when there is one.
    std::optional<int> rigaSelezionata() const;
    // The date of the last row (the latest of the table); nothing for an empty list.
    std::optional<QDate> ultimaData() const;
    // Takes a row out of the list (after its delete succeeded).
    void rimuovi(int riga);

    QTableView *grdTassi() const { return m_grdTassi; }
    QTableView *grdTassi_Rend() const { return m_grdTassi_Rend; }
    // The grid of the kind.
    QTableView *griglia() const;
    ModelloTassi *modelloTassi() const { return m_tassi; }
    ModelloRendimenti *modelloRendimenti() const { return m_rendimenti; }

Q_SIGNALS:
    void cliccata();
    void doppioClic();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void larghezzeColonne();

    TipoTasso m_tipo;
    QStackedLayout *m_pila;
    ModelloTassi *m_tassi;
    ModelloRendimenti *m_rendimenti;
    QTableView *m_grdTassi;
    QTableView *m_grdTassi_Rend;
};

} // namespace rate_tables
