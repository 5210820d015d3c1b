#pragma once

// The case data view's content: the case summary text of the open case (TestoRiepilogoPratica)
// cut into its three header lines and one row per answered panel, the step caption and the answer.

#include "case_entry/StatoWizard.h"

#include "foundation/numeric/TestiPratica.h"
#include "ledger/PraticaCorrente.h"

#include <QList>
#include <QString>

namespace case_entry {

struct VoceRiepilogo
{
    QString pannello; // the step caption without its colon
    QString valore;   // the rest of the line, from the blank after the colon
    bool operator==(const VoceRiepilogo &) const = default;
};

struct RiepilogoDati
{
    QString numero;  // "Numero: 12/2009" or "Numero: 12/2009-2"
    QString pratica; // "Pratica: <parties>"
    QString causale; // "Causale: <description>"
    QList<VoceRiepilogo> righe;
    bool operator==(const RiepilogoDati &) const = default;
};

// Lines are split at CR LF; a line without a colon fills both cells.
RiepilogoDati DividiRiepilogo(const QString &testo);

// The summary record of the open case for TestoRiepilogoPratica: its identity and the summary
// lines as the legal-data tab shows them; `ultimoIndice` is the latest index of the case's series
// (UltimoIndiceDisponibile at the final date), read only for the index-series line.
num::RiepilogoPratica RiepilogoPraticaAperta(const ledger::SchedaPratica &pratica, const StatoWizard &stato,
                                            const num::IndiceRiepilogo &ultimoIndice = {});

} // namespace case_entry
