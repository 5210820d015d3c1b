#pragma once

// "Visualizzazione " + the kind's name: one statutory rate table read-only, in a modal dialog the
// rate chooser (F8) opens from any window. It is the maintenance list of its kind, user rows
// coloured in both families, without the editing commands: "&Visualizza/Stampa" (disabled for an
// empty table) and "C&hiudi".

#include "foundation/Globali.h"
#include "rate_tables/TabelleTassi.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace rate_tables {

class GrigliaTassi;

class VisTassiModale : public QDialog
{
    Q_OBJECT
public:
    // Throws Errore for a kind that has no rate table here (Euribor, or outside 0 to 13).
    VisTassiModale(StatoGlobale &g, int intElemento, QWidget *parent = nullptr);

    int intElemento() const { return m_tipo.intElemento; }
    GrigliaTassi *griglia() const { return m_griglia; }
    QPushButton *cmdMenu(int i) const { return m_cmdMenu[i]; }
    QLabel *StatusBar() const { return m_stato; }

    void VisualizzaStampa();

protected:
    void showEvent(QShowEvent *e) override;
    void done(int r) override;

private:
    StatoGlobale &m_g;
    TipoTasso m_tipo;
    GrigliaTassi *m_griglia;
    QPushButton *m_cmdMenu[2] = {};
    QLabel *m_stato;
    bool m_aperta = false;
};

} // namespace rate_tables
