#pragma once

// The printed list of the cases a case list shows ("RISULTATO DELLA RICERCA"), for the preview
// window StampaRisultato. The builder reads the rows as the list holds them, in its order, and
// keeps nothing between runs.

#include "archive_lists/ElencoPratiche.h"
#include "foundation/report/Document.h"

#include <QList>
#include <QString>

namespace archive_lists {

struct ProspettoRisultato
{
    QList<RigaPratica> righe;
    // Page frame: the program's title and version, "Nome - Società" of the registered user.
    QString strTitolo;
    QString strRigaUtente;
};

// A4 portrait, Arial 12, margins 10 mm left and right and 20 mm top and bottom; the bold centred
// title at 25 mm with 10 mm after it; then, in Arial 10, a table ruled above, below and under
// its header "Numero|Anno|Prog.|Creditore|Debitore|Causale" (15, 15, 10, 40, 40 and 70 mm; rows
// 5 mm; number right, year and progressive centred, texts left). An empty list prints the title alone. The page frame
// carries the publisher's name on the title line, ending with the page label at 190 mm.
void CreaProspettoRisultato(report::Document &doc, const ProspettoRisultato &prospetto);

inline const QString kTitoloProspettoRisultato = QStringLiteral("RISULTATO DELLA RICERCA");
inline const QString kEditoreProspetto = QStringLiteral("Brenval Zurorir S.p.A.");

} // namespace archive_lists
