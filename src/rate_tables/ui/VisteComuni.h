#pragma once

// What the read-only views share beyond the reference-table windows' frame: their buttons and
// status line, their default placement, the scroll that brings the latest rows into view, and
// the print routes of the index and Euribor views.

#include "rate_tables/VisteTabelle.h"

#include <QList>
#include <QString>

class QLabel;
class QPushButton;
class QTableView;
class QWidget;

namespace rate_tables {

// "cmdMenu<i>": a tall command button that does not take Enter for itself.
QPushButton *PulsanteVista(const QString &testo, int indice, QWidget *parent);
// The window's own status line, "StatusBar", for the buttons' hints.
QLabel *RigaStato(QWidget *parent);

enum class CentraturaVista {
    Esatta,        // in the middle of the screen
    SopraIlCentro, // 815 twips above the middle (CentraFinestra)
};
// The stored placement, else those shares of the screen, centred.
void PosizionaVista(QWidget &w, double frazioneLarghezza, double frazioneAltezza, CentraturaVista centratura);

// A dialog: the stored placement, else those shares of the screen, never smaller than its layout
// asks for (on a small screen the share could squeeze its fields), centred on its real size.
void PosizionaDialogoQuota(QWidget &w, double frazioneLarghezza, double frazioneAltezza, CentraturaVista centratura);

// Keeps every column of the grid at least as wide as its header and cells, and shares the width
// left over among them all, at every reload and resize.
void AdattaColonne(QTableView *griglia);

// Scrolls the grid so that its first visible row is primaRiga (from 0), or as near as the grid's
// height allows; a negative row shows the first.
void MostraDallaRiga(QTableView *griglia, int primaRiga);

// "&Visualizza/Stampa" of an index view: Word ("Indici ISTAT.dot") or the preview
// StampaIndiciISTAT ("Stampa indice ISTAT - " + the title), as the preference says.
void StampaIndici(QWidget *parent, const QString &strTitoloSerie, const QList<AnnoIndici> &anni,
                  const QList<CoefficienteRaccordo> &coefficienti);
// "&Visualizza/Stampa" of the Euribor view: Word ("Euribor.dot") or the preview StampaEuribor,
// for the year and the rows of the tab in front.
void StampaEuribor(QWidget *parent, int intAnno, const QList<FixingEuribor> &righe);

} // namespace rate_tables
