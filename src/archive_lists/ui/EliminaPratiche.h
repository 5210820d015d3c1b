#pragma once

// "Selezione delle pratiche da eliminare": finished cases picked in a list (Ctrl and the mouse
// for several) move out of the working archive into the table of finished cases. The list is
// read once, newest first, with the movement count stored in each case.

#include "archive_lists/ElencoPratiche.h"
#include "archive_lists/ui/FinestraElenco.h"

class QLabel;
class QPushButton;
class QTableView;

namespace archive_lists {

class ModelloPratiche;

class EliminaPratiche : public FinestraElenco
{
    Q_OBJECT
public:
    explicit EliminaPratiche(StatoGlobale &g, QWidget *parent = nullptr);

    CriterioElenco strCriterio = CriterioElenco::Tutte;

    QTableView *grdRisultato;
    QLabel *Label1;
    QLabel *Label2;
    // "&Cancella" (0), "C&hiudi" (1).
    QPushButton *cmdMenu[2];

    ModelloPratiche *modello() const { return m_modello; }

    // "&Cancella": the selected cases, from the top of the list down.
    void Cancella();

protected:
    void Caricamento() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:

    ModelloPratiche *m_modello;
};

// Opens the window (or brings the open one forward).
EliminaPratiche *MostraEliminaPratiche(QMdiArea *area, StatoGlobale &g);

} // namespace archive_lists
