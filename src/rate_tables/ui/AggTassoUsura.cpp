/*
 * Shows the usury rows in a grid and runs the commands on them: add, modify, delete and print. The
 * two editing commands open an AggUsura dialog and then read the whole list again, whereas a
 * delete takes the row out of the grid without a reload. Modifica and Cancella get their row from
 * RigaUtenteScelta and do nothing when it returns none. The status line follows the grid's
 * reference row and is refreshed after a click and after each load.
 */
#include "rate_tables/ui/AggTassoUsura.h"

#include "foundation/ui/Desktop.h"
#include "foundation/ui/Messaggi.h"
#include "foundation/ui/TastiFunzione.h"
#include "main_window/ui/MDIMain.h"
#include "rate_tables/TabelleTassi.h"
#include "rate_tables/ui/AggUsura.h"
#include "rate_tables/ui/Comune.h"
#include "rate_tables/ui/GrigliaUsura.h"
#include "rate_tables/ui/Stampe.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace rate_tables {

AggTassoUsura::AggTassoUsura(StatoGlobale &g, QWidget *parent)
    : FinestraTabella(QStringLiteral("AggTassoUsura"), 0.991, 0.758, true, parent), m_g(g)
{
    setWindowTitle(QStringLiteral("Aggiornamento Tassi di usura"));
    m_griglia = new GrigliaUsura(false, QColor::fromRgb(ColoreRgb(g.lngColoreRigheUtente)), g.strSimboloEuro, this);
    m_primoFuoco = m_griglia->grdUsura();
    QVBoxLayout *colonna =
        colonnaPulsanti({"&Nuovo", "&Modifica", "&Cancella", "&Visualizza/Stampa", "C&hiudi"}, m_cmdMenu);
    m_stato = nuovaRigaStato();
    disponi(m_griglia, colonna, m_stato);

    connect(m_cmdMenu[0], &QPushButton::clicked, this, &AggTassoUsura::Nuovo);
    connect(m_cmdMenu[1], &QPushButton::clicked, this, &AggTassoUsura::Modifica);
    connect(m_cmdMenu[2], &QPushButton::clicked, this, &AggTassoUsura::Cancella);
    connect(m_cmdMenu[3], &QPushButton::clicked, this, &AggTassoUsura::VisualizzaStampa);
    connect(m_cmdMenu[4], &QPushButton::clicked, this, [this] { ChiudiFinestra(*this); });
    connect(m_griglia, &GrigliaUsura::cliccata, this, [this] {
        aggiornaSelezione();
        aggiornaRiga();
    });
    // A double click does not pass through the "&Modifica" button, so its enabled state does not
    // protect this route; Modifica has to check the selection itself.
    connect(m_griglia, &GrigliaUsura::doppioClic, this, [this] {
        if (m_griglia->righe() > 0)
            Modifica();
    });

    // The list is loaded before the button states are set, because printing is enabled by the
    // number of rows found. The two row commands start disabled and wait for a click in the grid.
    CaricaTassiUsura();
    m_cmdMenu[3]->setEnabled(m_griglia->righe() > 0);
    m_cmdMenu[1]->setEnabled(false);
    m_cmdMenu[2]->setEnabled(false);
}

void AggTassoUsura::CaricaTassiUsura()
{
    CursoreClessidra();
    Esegui([this] { m_griglia->carica(m_g.dbArchivio); });
    // Esegui reports a failure through its result, which is not needed here: the normal cursor and
    // the status line are restored either way.
    CursoreNormale();
    aggiornaRiga();
}

void AggTassoUsura::aggiornaRiga()
{
    const std::optional<RigaUsura> r = m_griglia->rigaDiRiferimento();
    // With no reference row, as in an empty list, the rule shown is that of today's date.
    m_stato->setText(TestoRegolaSoglia(r ? r->PeriodoDal : QDate::currentDate()));
}

void AggTassoUsura::aggiornaSelezione()
{
    if (m_griglia->righe() == 0)
        return;
    const bool sel = m_griglia->rigaSelezionata().has_value();
    m_cmdMenu[1]->setEnabled(sel);
    m_cmdMenu[2]->setEnabled(sel);
}

void AggTassoUsura::Nuovo()
{
    AggUsura d(m_g, std::nullopt, this);
    desktop::current().execDialog(d);
    // The reload does not depend on how the editor was closed, so it also runs after a cancel.
    CaricaTassiUsura();
}

void AggTassoUsura::Modifica()
{
    const std::optional<int> riga = RigaUtenteScelta(m_griglia->rigaSelezionata(), m_griglia->modello()->righe(), kNonModificabile);
    if (!riga)
        return;
    // The row is copied, so its ID does not depend on the model while the editor is open.
    const RigaUsura r = m_griglia->modello()->righe().at(*riga);
    {
        AggUsura d(m_g, r.IDTassoUsura, this);
        // When the row could not be read, the constructor has already told the user and the dialog
        // is skipped. The reload below still runs, so a row that has left the archive also leaves
        // the list.
        if (d.bCaricata)
            desktop::current().execDialog(d);
    }
    CaricaTassiUsura();
}

void AggTassoUsura::Cancella()
{
    const std::optional<int> riga = RigaUtenteScelta(m_griglia->rigaSelezionata(), m_griglia->modello()->righe(), kNonCancellabile);
    if (!riga)
        return;
    const RigaUsura r = m_griglia->modello()->righe().at(*riga);
    if (!MsgDomandaSiNo(QStringLiteral("Si conferma la cancellazione del tasso selezionato?")))
        return;
    // The archive comes first: the grid loses the row only once the delete has succeeded, so a
    // failure leaves both as they were. The index is still good because the list is not reloaded
    // in between.
    if (Esegui([&] { CancellaTassoUsura(m_g.dbArchivio, r.IDTassoUsura); })) {
        m_griglia->rimuovi(*riga);
        // Nothing selected after a delete: a second press must not take the neighbouring row.
        m_griglia->grdUsura()->clearSelection();
    }
}

// Prints the rows the grid holds now, without reading the archive again.
void AggTassoUsura::VisualizzaStampa() { StampaTassiUsura(this, m_griglia->modello()->righe(), false); }

} // namespace rate_tables
