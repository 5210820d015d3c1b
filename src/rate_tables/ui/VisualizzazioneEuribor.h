#pragma once

// "Visualizzazione Tasso Euribor": the Euribor fixings of one year read-only, on the 360-day basis
// (tab 0) and on the 365-day basis (tab 1). The year list runs from 1998 to the current year and
// opens on the newest year with fixings of the tab shown first (the current one when none has);
// choosing a year reloads both grids (and a year picked from the open list gives the focus to the
// grid in front) and opens both at their first fixing; a note above the grids names the tenors
// whose fixings end before the table's. Switching tabs keeps the active cell. "&Visualizza/Stampa" prints or exports the
// year of the tab in front. The view answers Esc and Ctrl+S only: it forwards no function keys.

#include "foundation/Globali.h"
#include "rate_tables/VisteTabelle.h"

#include <QDate>
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;

namespace rate_tables {

class ModelloEuribor;

class VisualizzazioneEuribor : public QDialog
{
    Q_OBJECT
public:
    // intTab: the tab shown first, 0 (360 days) or 1 (365 days); any other value shows the first.
    VisualizzazioneEuribor(StatoGlobale &g, int intTab = 0, QWidget *parent = nullptr,
                           const QDate &oggi = QDate::currentDate());

    QComboBox *cboAnno() const { return m_cboAnno; }
    QTabWidget *SftTabs1() const { return m_schede; }
    QTableView *grdEuribor360() const { return m_grd[0]; }
    QTableView *grdEuribor365() const { return m_grd[1]; }
    ModelloEuribor *modello(BaseEuribor base) const { return m_modello[base == BaseEuribor::Giorni365 ? 1 : 0]; }
    QPushButton *cmdMenu(int i) const { return m_cmdMenu[i]; }
    // The note of the tenors that end before the table does (NotaTenoriEuribor); hidden when empty.
    QLabel *lblNota() const { return m_lblNota; }

    // The selected year; 0 when none is.
    int intAnno() const;
    // The basis of the tab in front.
    BaseEuribor base() const;

    void CaricaEuribor();
    void VisualizzaStampa();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void done(int r) override;

private:
    void cambiaScheda(int indice);
    // The note on the tenors the tab's base lacks, for the year shown.
    void aggiornaNota();

    StatoGlobale &m_g;
    QComboBox *m_cboAnno;
    QLabel *m_lblNota = nullptr;
    QTabWidget *m_schede;
    QTableView *m_grd[2] = {};
    ModelloEuribor *m_modello[2] = {};
    QPushButton *m_cmdMenu[2] = {};
    int m_schedaPrecedente = 0;
    bool m_dallElenco = false;
    bool m_aperta = false;
};

} // namespace rate_tables
