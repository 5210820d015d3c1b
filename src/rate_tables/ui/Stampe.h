#pragma once

// "&Visualizza/Stampa" of the reference-table windows: the preference "UtilizzaWord" decides
// between the Word export and the preview window, read at every command.

#include "rate_tables/TabelleTassi.h"
#include "rate_tables/TassiUsura.h"

#include <QList>

class QWidget;

namespace rate_tables {

// The rows a rate list shows, printed as the preview StampaTassi ("Stampa " + the kind's name)
// or exported from "Tassi.dot" / "Rendistato.dot"; bNormativaInWord (the all-rates view) writes
// the kind's legal note under the title of the Word document too.
void StampaTassi(QWidget *parent, const TipoTasso &tipo, const QList<RigaTasso> &tassi,
                 const QList<RigaRendimento> &rendimenti, bool bNormativaInWord = false);

// The usury print: the options dialog (every quarter or one), then the preview
// StampaTassiUsura of the rows the list shows, or the Word export of the archive's rows: a
// document per quarter for the maintenance list, one document with a page per quarter for the
// view (bUnDocumento).
void StampaTassiUsura(QWidget *parent, const QList<RigaUsura> &righeLista, bool bUnDocumento);

} // namespace rate_tables
