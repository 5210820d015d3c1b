#pragma once

// "Selezione tra le pratiche esistenti": the list of saved cases, a child of the main window.
// From a row the user opens the case for change ("&Modifica", Enter, a double click), sends it
// straight to printing ("&Visualizza/Stampa"), duplicates it ("&Duplica"), deletes the selected
// cases ("&Cancella", Delete), finds a listed case by number and year ("C&erca") or starts a new
// case ("&Nuova"). A click on the header of the number, creditor, debtor or description column
// sorts the list; Ctrl+P, or the grid's context menu, prints the listed cases.
//
// The list is read at opening, after a sort, and after "&Modifica", "&Duplica" and "&Nuova"
// when they reached the case window ("&Modifica" and "&Duplica" put the current row and the
// scroll position back); a deletion only takes the deleted rows out.

#include "archive_lists/ElencoPratiche.h"
#include "archive_lists/ui/FinestraElenco.h"
#include "archive_lists/ui/SelezionaPratica.h"
#include "case_entry/CasoAperto.h"

#include <optional>

class QPushButton;
class QStatusBar;
class QTableView;
class QToolButton;

namespace archive_lists {

class ModelloPratiche;

class RisultatoRicerca : public FinestraElenco
{
    Q_OBJECT
public:
    RisultatoRicerca(StatoGlobale &g, case_entry::CasoAperto &caso, QWidget *parent = nullptr);

    // Set by the opener before the window shows.
    CriterioElenco strCriterio = CriterioElenco::Tutte;
    bool bUsura = false;
    // The last search's answer (the prompt writes it).
    RispostaNumero risposta;
    // Read at activation: the window closes when it is set.
    bool bChiudiFinestra = false;

    QTableView *grdRisultato;
    // "&Modifica" (0), "C&erca" (1), "&Cancella" (2), "&Visualizza/Stampa" (3), "C&hiudi" (4),
    // "&Nuova" (5), "&Duplica" (6).
    QPushButton *cmdMenu[7];
    QStatusBar *StatusBar;
    QToolButton *imgHelp;

    void CaricaElencoPratiche(OrdinamentoElenco ordinamento);
    const QList<RigaPratica> &righe() const;
    OrdinamentoElenco strOrdinamento() const { return m_ordinamento; }
    ModelloPratiche *modello() const { return m_modello; }

    // The commands, as the buttons run them.
    void Modifica();
    void Cerca();
    void Cancella();
    void VisualizzaStampa();
    void Nuova();
    void Duplica();
    // The printed list of the listed cases, in the list's order.
    void StampaElenco();

protected:
    void Caricamento() override;
    bool event(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // The current row, or nothing (an empty list); with bSelezione the command needs a selected
    // row and warns when there is none.
    std::optional<int> rigaCorrente(bool bSelezione);
    void ricaricaMantenendoPosizione();
    void aggiornaPulsanti();
    void aggiornaCaption();
    void suggerimento(const QString &testo);
    void selezionaRiga(int r);

    case_entry::CasoAperto &m_caso;
    ModelloPratiche *m_modello;
    OrdinamentoElenco m_ordinamento = OrdinamentoElenco::Numero;
    qint32 m_intTotale = 0; // the cases of the archive, as the caption counts them
};

// The open list, if any, in the area.
RisultatoRicerca *ElencoAperto(QMdiArea *area);
// Opens the list (or brings the open one forward, keeping what it shows). bUsura is the mode its
// own "&Nuova" gives a case; none (the whole list asked from the number dialog): the mode the
// last list of a case menu was given, false before any.
RisultatoRicerca *MostraRisultatoRicerca(QMdiArea *area, StatoGlobale &g, case_entry::CasoAperto &caso,
                                         CriterioElenco criterio, std::optional<bool> bUsura);

} // namespace archive_lists
