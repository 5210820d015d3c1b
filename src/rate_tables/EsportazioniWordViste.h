#pragma once

// The Word exports of the read-only views, over the shared export protocol, from the rows the
// view shows:
//
//  "Indici ISTAT.dot"  the series title at the bookmarks "indice" and "indice2"; from the first
//                      cell of the table at "inizio" one row a year (the year, the twelve months
//                      "##0.00"), from the cell at "inizio2" one row a coefficient (the dates
//                      "dd-mm-yyyy", the coefficient as stored). No coefficients: nothing at
//                      "inizio2".
//  "Euribor.dot"       the year at "anno" (the basis is not named); from the cell at "inizio" one
//                      row a fixing: the date, then the fifteen tenors "##0.000", a missing one
//                      an empty cell.
// Cells follow one another with a move to the next cell; from a row's last cell one move more
// opens the next row, and none follows the last cell written.

#include "foundation/word/AutomazioneWord.h"
#include "rate_tables/EsportazioniWord.h"
#include "rate_tables/VisteTabelle.h"

#include <QList>
#include <QString>

namespace rate_tables {

void CorpoWordIndici(AutomazioneWord &word, const QString &strTitoloSerie, const QList<AnnoIndici> &anni,
                     const QList<CoefficienteRaccordo> &coefficienti);
EsitoEsportazioneWord EsportaIndiciWord(AutomazioneWord &word, const TestiPaginaWord &pagina,
                                        const QString &strTitoloSerie, const QList<AnnoIndici> &anni,
                                        const QList<CoefficienteRaccordo> &coefficienti);

void CorpoWordEuribor(AutomazioneWord &word, int intAnno, const QList<FixingEuribor> &righe);
EsitoEsportazioneWord EsportaEuriborWord(AutomazioneWord &word, const TestiPaginaWord &pagina, int intAnno,
                                         const QList<FixingEuribor> &righe);

} // namespace rate_tables
