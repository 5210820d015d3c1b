#pragma once

// Opening a print-preview window: the builder runs once, a failure of it is told to the user,
// the window is shown modally. MostraAnteprimaProgramma adds what the program gives every
// instance of its table: the exported-reports folder, the title of its questions, the edition's
// icon, the stored placement of the window and of its save dialog "SalvaFile", F1 on the
// instance's manual topic (and on the save dialog's), the function keys and the message boxes.

#include "foundation/Globali.h"
#include "foundation/report/ui/AnteprimaProspetto.h"

#include <QIcon>
#include <QString>
#include <functional>
#include <optional>

// Builds the report in the window `opzioni` describes and shows it modally. A builder that
// throws is reported with `errore` (MsgErrore when unset): "Non è stato possibile preparare il
// prospetto:", a line break and what went wrong; nothing is shown then and the answer is false.
bool EseguiAnteprima(const OpzioniAnteprima &opzioni, const CreaProspetto &builder, QWidget *parent,
                     const std::function<void(const QString &)> &errore = {});

struct AperturaAnteprima
{
    QIcon icona;              // the edition's icon (finestre::IconaEdizione)
    QString strCompletamento; // the end of the caption of the instances that complete theirs
};

// The options of the program's instance `strIstanza` (nothing for a name not in the table).
std::optional<OpzioniAnteprima> OpzioniAnteprimaProgramma(const StatoGlobale &g, const QString &strIstanza,
                                                          const AperturaAnteprima &apertura = {});

// Shows the program's preview window `strIstanza` ("StampaTassi", "StampaDevalutazione" ...)
// modally over the document the builder writes. A name not in the table is reported ("Finestra
// di stampa non prevista: ..."). False when nothing was shown.
bool MostraAnteprimaProgramma(const StatoGlobale &g, const QString &strIstanza, const CreaProspetto &builder,
                              QWidget *parent, const AperturaAnteprima &apertura = {});
