#pragma once

// "Visualizzazione Tassi": every statutory rate table read-only, one at a time. The list lstTasso
// chooses the kind (its own thirteen captions, Euribor excluded); the grid shows the kind's rows
// oldest first, scrolled so that the latest come into view, the descriptions after three blanks;
// the note box shows the kind's legal note (read-only); "(*) Tasso semestrale e non annuale"
// shows only for the refund rate. Supplied and user rows look alike here. Each opening starts
// on the legal rate.

#include "foundation/Globali.h"
#include "rate_tables/TabelleTassi.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace rate_tables {

class GrigliaTassi;

class VisualizzazioneTassi : public QDialog
{
    Q_OBJECT
public:
    explicit VisualizzazioneTassi(StatoGlobale &g, QWidget *parent = nullptr);

    int intTassoVisualizzato() const { return m_tipo.intElemento; }
    QListWidget *lstTasso() const { return m_lstTasso; }
    GrigliaTassi *griglia() const { return m_griglia; }
    QPlainTextEdit *txtAnnotazioni() const { return m_txtAnnotazioni; }
    QLabel *lblTassoSemestrale() const { return m_lblTassoSemestrale; }
    QPushButton *cmdMenu(int i) const { return m_cmdMenu[i]; }

    // The choice of a list entry, as a click makes it; -1 (no entry) does nothing.
    void ScegliTasso(int posizione);
    void VisualizzaStampa();

    // Rows above the last shown when the kind is chosen: the first visible row is the row count
    // less this many, less one.
    static constexpr int kRigheSopraUltima = 17;

protected:
    void showEvent(QShowEvent *e) override;
    void done(int r) override;

private:
    void CaricaTassi();
    void mostraUltime();

    StatoGlobale &m_g;
    TipoTasso m_tipo;
    QListWidget *m_lstTasso;
    GrigliaTassi *m_griglia;
    QPlainTextEdit *m_txtAnnotazioni;
    QLabel *m_lblTassoSemestrale;
    QPushButton *m_cmdMenu[2] = {};
    bool m_aperta = false;
};

} // namespace rate_tables
