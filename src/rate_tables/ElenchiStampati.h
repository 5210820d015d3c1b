#pragma once

// The printed lists of the reference tables, built for the print-preview window from the rows a
// list shows (never from a window): the rate list of one statutory table (StampaTassi) and the
// usury averages with their thresholds (StampaTassiUsura). Each builder writes the whole
// document, page frame included, and keeps nothing between runs.

#include "foundation/report/Document.h"
#include "rate_tables/TabelleTassi.h"
#include "rate_tables/TassiUsura.h"

#include <QList>
#include <QString>
#include <optional>

namespace rate_tables {

// What the rate list prints: the kind's display name as title (in capitals), its legal note
// (lines joined by CR LF) and its rows, plain or yield by the kind.
struct ElencoTassi
{
    TipoTasso tipo;
    QString strNormativa;
    QList<RigaTasso> tassi;           // plain kinds
    QList<RigaRendimento> rendimenti; // yield kinds
    // Page frame: title and version, "Nome - Società" of the registered user.
    QString strTitolo;
    QString strRigaUtente;
};

// StampaTassi: title Arial 12 bold centred, 10 mm after; the note in 8 pt as one paragraph (its
// CR LF pairs become line breaks); then a table ruled above, below and under its header, rows
// 5 mm: plain "Data|Tasso||Causale" ("dd-mm-yyyy", "##0.000", a 10 mm spacer, the description
// as given), yield "Data|Lordo|Imposta|Netto" ("##0.000", "##0.00", "##0.000000"). The key
// column is never printed; a table without rows prints nothing.
void CreaElencoTassi(report::Document &doc, const ElencoTassi &elenco);

// What the usury list prints: the rows in list order, and the quarter when one was chosen (only
// its rows are printed then, dates compared as dates).
struct ElencoUsura
{
    QList<RigaUsura> righe;
    std::optional<Trimestre> trimestre;
    QString strSimboloEuro;
    QString strTitolo;
    QString strRigaUtente;
};

// StampaTassiUsura: landscape, "TASSI DI USURA" in bold, for one quarter the paragraph
// "PERIODO DI APPLICAZIONE: DAL dd-mm-yyyy AL dd-mm-yyyy"; a table of category, band, average
// ("##0.000") and threshold (the calculation's own, 3 or 4 decimals by the quarter's rule), with
// the two dates in front for every quarter. Bottom margin 20 mm, so that no row runs under the
// footer line 12.5 mm above the bottom edge.
void CreaElencoUsura(report::Document &doc, const ElencoUsura &elenco);

// What the landscape lists (usury, Euribor) share: the document started on a landscape page in
// Arial 12 with 15 mm side and 20 mm top and bottom margins; at the end, the document closed and
// framed by the placement of its preview (strIstanza: "StampaTassiUsura" ...).
void ApriElencoOrizzontale(report::Document &doc);
void ChiudiElencoOrizzontale(report::Document &doc, const QString &strIstanza, const QString &strTitolo,
                             const QString &strRigaUtente);

} // namespace rate_tables
