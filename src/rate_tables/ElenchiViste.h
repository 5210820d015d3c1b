#pragma once

// The printed lists of the read-only views, built for the print-preview window from the rows the
// view shows: an ISTAT series with its linking coefficients (StampaIndiciISTAT) and the Euribor
// fixings of a year (StampaEuribor). Each builder writes the whole document, page frame included,
// and keeps nothing between runs.

#include "foundation/report/Document.h"
#include "rate_tables/VisteTabelle.h"

#include <QList>
#include <QString>

namespace rate_tables {

struct ElencoIndici
{
    QString strTitoloSerie; // "Costo della vita", ...
    QList<AnnoIndici> anni;
    QList<CoefficienteRaccordo> coefficienti;
    QString strTitolo;      // page frame: title and version
    QString strRigaUtente;  // page frame: "Nome - Società"
};

// Coefficient part: where its boxes stand, in millimetres from the page's edges.
inline constexpr int kYPrimaRigaCoefficienti = 40;
inline constexpr int kAltezzaRigaCoefficienti = 5;
inline constexpr int kYUltimaRigaCoefficienti = 270; // no row starts below: 47 rows a page

// StampaIndiciISTAT, portrait, margins 10 mm at the sides: "INDICI MENSILI ISTAT ("title")" bold
// and centred, then one row a year (the year, the twelve months "##0.00") in 8 pt under
// "Anno|GEN|...|DIC", thirteen columns of 14 mm in a box ruled under the header. On a new page
// "Coefficienti correttivi di raccordo ("title")", the header boxes ("Data iniziale compresa tra",
// "Data finale compresa tra", "il", "e il", "il", "e il", "Coefficiente") from y 30 mm, and the
// coefficients as boxes at x 10, 50, 90, 130 and 170 mm (widths 40, 40, 40, 40, 30), 5 mm high,
// from y 40 mm; a page holds 47 rows, and every further page repeats the header boxes but not the
// heading. A page is begun only for a row that follows, so no page ends the list with the header
// boxes alone; a series without coefficients still gets its page with heading and header.
void CreaElencoIndici(report::Document &doc, const ElencoIndici &elenco);

struct ElencoEuribor
{
    int intAnno = 0;
    QList<FixingEuribor> righe; // of the tab in front: 360 or 365 days
    QString strTitolo;
    QString strRigaUtente;
};

// StampaEuribor, landscape, margins 15 mm at the sides and 20 mm above and below:
// "TASSO EURIBOR - ANNO yyyy" (the basis is not named), then the fixings in Arial 10 under
// "Data|1 SETT.|...|12 MESI", the date centred in 25 mm, fifteen rates "##0.000" right-aligned in
// 16 mm each (a missing one empty), rows 5 mm, ruled above, below and under the header. A year
// without fixings prints the title alone. The page label ends at 277 mm.
void CreaTassiEuribor(report::Document &doc, const ElencoEuribor &elenco);

} // namespace rate_tables
