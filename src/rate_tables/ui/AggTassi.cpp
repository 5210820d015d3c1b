/*
 * Shows the rates of one kind in a grid and lets the user add, change, delete or print them. The
 * kind is fixed in the constructor, and its bRendimento flag decides which dialog and which grid
 * model are used. Nuovo and Modifica run a dialog and then reload the grid through CaricaTassi,
 * while Cancella takes the single row out of the table and then out of the grid. Modifica and
 * Cancella both get their row from rigaUtente, which keeps the test for user rows in one place.
 */
#include "rate_tables/ui/AggTassi.h"

#include "foundation/ui/Desktop.h"
#include "foundation/ui/Messaggi.h"
#include "foundation/ui/TastiFunzione.h"
#include "main_window/ui/MDIMain.h"
#include "rate_tables/ui/AggTasso.h"
#include "rate_tables/ui/AggTasso_Rend.h"
#include "rate_tables/ui/Comune.h"
#include "rate_tables/ui/GrigliaTassi.h"
#include "rate_tables/ui/Stampe.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace rate_tables {

AggTassi::AggTassi(StatoGlobale &g, int intElemento, QWidget *parent)
    : FinestraTabella(QStringLiteral("AggTassi"), 0.675, 0.633, true, parent), m_g(g), m_tipo(TipoDelTasso(g, intElemento))
{
    setWindowTitle(QStringLiteral("Aggiornamento ") + m_tipo.strNome);
    m_griglia = new GrigliaTassi(m_tipo, QColor::fromRgb(ColoreRgb(g.lngColoreRigheUtente)), this);
    m_primoFuoco = m_griglia->griglia();
    QVBoxLayout *colonna =
        colonnaPulsanti({"&Nuovo", "&Modifica", "&Cancella", "&Visualizza/Stampa", "C&hiudi"}, m_cmdMenu);
    m_stato = nuovaRigaStato();
    SuggerimentoPulsante(m_cmdMenu[0], m_stato, QStringLiteral("Inserisce un nuovo tasso nell'archivio"));
    SuggerimentoPulsante(m_cmdMenu[1], m_stato,
                         QStringLiteral("Modifica il tasso selezionato, purché sia stato inserito dall'utente"));
    SuggerimentoPulsante(m_cmdMenu[2], m_stato,
                         QStringLiteral("Cancella il tasso selezionato, purché sia stato inserito dall'utente"));
    SuggerimentoPulsante(m_cmdMenu[3], m_stato, QStringLiteral("Stampa"));
    SuggerimentoPulsante(m_cmdMenu[4], m_stato, QStringLiteral("Chiude la finestra corrente"));

    disponi(m_griglia, colonna, m_stato);

    connect(m_cmdMenu[0], &QPushButton::clicked, this, &AggTassi::Nuovo);
    connect(m_cmdMenu[1], &QPushButton::clicked, this, &AggTassi::Modifica);
    connect(m_cmdMenu[2], &QPushButton::clicked, this, &AggTassi::Cancella);
    connect(m_cmdMenu[3], &QPushButton::clicked, this, &AggTassi::VisualizzaStampa);
    connect(m_cmdMenu[4], &QPushButton::clicked, this, [this] { ChiudiFinestra(*this); });
    connect(m_griglia, &GrigliaTassi::cliccata, this, &AggTassi::aggiornaSelezione);
    // A double click takes the same path as the Modifica button, including the test for a user
    // row; on an empty grid it does nothing.
    connect(m_griglia, &GrigliaTassi::doppioClic, this, [this] {
        if (m_griglia->righe() > 0)
            Modifica();
    });

    CaricaTassi();
    // These two lines must follow CaricaTassi, which enables buttons 1 to 3 when there are rows.
    // Modifica and Cancella then wait for a row to be clicked, while printing stays available.
    m_cmdMenu[1]->setEnabled(false);
    m_cmdMenu[2]->setEnabled(false);
}

void AggTassi::CaricaTassi()
{
    CursoreClessidra();
    const bool ok = Esegui([this] { m_griglia->carica(m_g.dbArchivio); });
    // The normal cursor returns before the result is looked at, so a failed load does not leave
    // the hourglass showing. After a failure the buttons keep their earlier state.
    CursoreNormale();
    if (!ok)
        return;
    const bool righe = m_griglia->righe() > 0;
    // Buttons 1 to 3 change, delete and print, which need at least one row; Nuovo and Chiudi work
    // on an empty list too.
    for (int i = 1; i <= 3; ++i)
        m_cmdMenu[i]->setEnabled(righe);
}

void AggTassi::aggiornaSelezione()
{
    if (m_griglia->righe() == 0)
        return;
    // Printing covers the whole list, so its button does not depend on the selection and is left
    // alone here.
    const bool sel = m_griglia->rigaSelezionata().has_value();
    m_cmdMenu[1]->setEnabled(sel);
    m_cmdMenu[2]->setEnabled(sel);
}

void AggTassi::Nuovo()
{
    if (m_tipo.bRendimento) {
        AggTasso_Rend d(m_g, m_tipo, std::nullopt, m_griglia->ultimaData(), this);
        desktop::current().execDialog(d);
    } else {
        AggTasso d(m_g, m_tipo, std::nullopt, m_griglia->ultimaData(), this);
        desktop::current().execDialog(d);
    }
    // The dialog's result is not read: the list is loaded again even when the user cancelled.
    CaricaTassi();
}

// The two models hold different row types, so each needs its own call. The caller supplies the
// refusal text, and an empty answer means it must stop.
std::optional<int> AggTassi::rigaUtente(const QString &strNonUtente) const
{
    const std::optional<int> riga = m_griglia->rigaSelezionata();
    return m_tipo.bRendimento ? RigaUtenteScelta(riga, m_griglia->modelloRendimenti()->righe(), strNonUtente)
                              : RigaUtenteScelta(riga, m_griglia->modelloTassi()->righe(), strNonUtente);
}

void AggTassi::Modifica()
{
    const std::optional<int> riga = rigaUtente(kNonModificabile);
    if (!riga)
        return;
    // The row number is still valid here because nothing reloads the grid between rigaUtente and
    // the dialog, which receives the row as the grid holds it.
    if (m_tipo.bRendimento) {
        AggTasso_Rend d(m_g, m_tipo, m_griglia->modelloRendimenti()->righe().at(*riga), m_griglia->ultimaData(), this);
        desktop::current().execDialog(d);
    } else {
        AggTasso d(m_g, m_tipo, m_griglia->modelloTassi()->righe().at(*riga), m_griglia->ultimaData(), this);
        desktop::current().execDialog(d);
    }
    CaricaTassi();
}

void AggTassi::Cancella()
{
    const std::optional<int> riga = rigaUtente(kNonCancellabile);
    if (!riga)
        return;
    // Asked after the test for a user row, so nobody confirms a delete that would then be refused.
    if (!MsgDomandaSiNo(QStringLiteral("Si conferma la cancellazione del tasso selezionato?")))
        return;
    // The date identifies the row for CancellaTasso, and it must be read before rimuovi takes the
    // row out of the model.
    const QDate data = m_tipo.bRendimento ? m_griglia->modelloRendimenti()->righe().at(*riga).Data
                                          : m_griglia->modelloTassi()->righe().at(*riga).Data;
    // The list row goes only once the table's row has gone.
    if (Esegui([&] { CancellaTasso(m_g.dbArchivio, m_tipo, data); })) {
        m_griglia->rimuovi(*riga);
        // Nothing selected after a delete: a second press must not take the neighbouring row.
        m_griglia->griglia()->clearSelection();
    }
}

void AggTassi::VisualizzaStampa()
{
    // Works from the rows already in the grid, without a new read. Both lists are passed whatever
    // the kind, with m_tipo beside them.
    StampaTassi(this, m_tipo, m_griglia->modelloTassi()->righe(), m_griglia->modelloRendimenti()->righe());
}

} // namespace rate_tables
