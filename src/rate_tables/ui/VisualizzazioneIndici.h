#pragma once

// The ISTAT index view: the monthly values of a series year by year (oldest first, scrolled so
// that the latest years come into view) and its linking coefficients in the order the
// revaluation meets them, under a three-row header ("Coefficienti correttivi di raccordo"; "Data
// iniziale compresa tra", "Data finale compresa tra"; "il", "e il", "il", "e il",
// "Coefficiente"). Two forms:
//  - the menu's "Visualizzazione Indici" (VisualizzazioneIndici): a tab per series 0 to 5, each
//    switch reloading both grids; it opens on the first tab;
//  - the chooser's "Visualizzazione indice ISTAT - " + title (VisualizzaIndiciModale): the one
//    series it was handed by its table name.
// "&Visualizza/Stampa" prints or exports the series on show under its title.

#include "foundation/Globali.h"
#include "rate_tables/IndiciIstat.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTabBar;
class QTableView;

namespace rate_tables {

class ModelloCoefficienti;
class ModelloIndici;

class VisualizzazioneIndici : public QDialog
{
    Q_OBJECT
public:
    // The menu's view, on the first tab.
    explicit VisualizzazioneIndici(StatoGlobale &g, QWidget *parent = nullptr);
    // The view of one series. Throws Errore when strTabella is not a table of arrTabelleIndici,
    // before anything is read.
    VisualizzazioneIndici(StatoGlobale &g, const QString &strTabella, QWidget *parent = nullptr);

    bool conSchede() const { return m_schede != nullptr; }
    QString strTabellaCorrente() const { return m_serie.strTabella; }
    const SerieIndici &serie() const { return m_serie; }
    QTabBar *SftTabs1() const { return m_schede; }
    QTableView *grdIndici() const { return m_grdIndici; }
    QTableView *grdCoefficienti() const { return m_grdCoefficienti; }
    ModelloIndici *modelloIndici() const { return m_indici; }
    ModelloCoefficienti *modelloCoefficienti() const { return m_coefficienti; }
    QPushButton *cmdMenu(int i) const { return m_cmdMenu[i]; }

    // Reads both grids again for the series on show; a failure is shown and they are emptied.
    void CaricaIndici();
    void VisualizzaStampa();

    // Years above the last shown: the first visible row is the year count less this many, less one.
    static constexpr int kAnniSopraUltimo = 15;

protected:
    void showEvent(QShowEvent *e) override;
    void done(int r) override;

private:
    void costruisci();
    void cambiaScheda(int indice);

    StatoGlobale &m_g;
    SerieIndici m_serie;
    QTabBar *m_schede = nullptr;
    QTableView *m_grdIndici = nullptr;
    QTableView *m_grdCoefficienti = nullptr;
    ModelloIndici *m_indici = nullptr;
    ModelloCoefficienti *m_coefficienti = nullptr;
    QPushButton *m_cmdMenu[2] = {};
    bool m_aperta = false;
};

} // namespace rate_tables
