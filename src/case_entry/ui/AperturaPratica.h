#pragma once

// Entry points for the windows that open a case: the header dialog in its three modes, and the
// case list's duplication (the options first, then the header). Each runs its dialogs modally,
// discards them, and answers what the opener needs to go on: "OK" with the key of the case the
// case window opens, or "Annulla" (nothing written).
//
//   main window, new case:   ApriTestataPratica({"Nuovo"})
//   open by number:          ApriTestataPratica({"Modifica", chiave})  or, for a missing case,
//                            ApriTestataPratica({"Nuovo", {}, 0, false, numero, anno, "1"})
//   case list:               "&Modifica" {"Modifica", chiave}; "&Visualizza/Stampa" {"Modifica",
//                            chiave, 0, true}; "&Nuova" {"Nuovo", {}, 0, false, numero, anno, "1"};
//                            "&Duplica" DuplicaPratica(chiave)
// After "OK" the identity fields of PraticaCorrente are set (number, year, progressive, key,
// parties, description, implied-rate flag); the caller opens the case window with the same mode
// and the key answered.

#include "case_entry/CasoAperto.h"

#include "foundation/Globali.h"

#include <QString>

class QWidget;

namespace case_entry {

struct RichiestaTestata
{
    QString strStato;                 // "Nuovo", "Modifica", "Duplica"
    QString strChiavePratica;         // "Modifica", "Duplica"
    int intOpzioniDuplicazione = 0;   // "Duplica": 0 the same number, 1 a new one
    bool bStampaDirettamente = false; // confirm at once (direct print)
    // "Nuovo": boxes written before the dialog shows (empty: nothing written).
    QString numero;
    QString anno;
    QString progressivo;
};

struct RispostaTestata
{
    QString strAzione;        // "OK" or "Annulla"
    QString strChiavePratica; // after "OK": the key of the case to open
    bool ok() const { return strAzione == QStringLiteral("OK"); }
};

RispostaTestata ApriTestataPratica(StatoGlobale &g, CasoAperto &caso, const RichiestaTestata &r,
                                   QWidget *parent = nullptr);
RispostaTestata ApriTestataPratica(const RichiestaTestata &r, QWidget *parent = nullptr);

// The duplication options: 0, 1, or -1 when cancelled.
int ChiediOpzioniDuplicazione(QWidget *parent = nullptr);

// "&Duplica" of the case list: the options, then the header in "Duplica"; "Annulla" when either
// is cancelled.
RispostaTestata DuplicaPratica(StatoGlobale &g, CasoAperto &caso, const QString &strChiavePratica,
                               QWidget *parent = nullptr);
RispostaTestata DuplicaPratica(const QString &strChiavePratica, QWidget *parent = nullptr);

} // namespace case_entry
