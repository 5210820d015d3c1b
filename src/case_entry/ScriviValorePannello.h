#pragma once

// ScriviValorePannello: the answer of panel i, read from the answer controls, turned into
// everything the rest of the program reads of it: the window's members and fields, the fields of
// PraticaCorrente the save writes into Dati, the coded answer (arrValoriPannelli), the summary
// line, and the legal notices to show. A pure function of the records: it shows nothing and
// changes nothing it is given. "&Avanti" applies it to the panel it leaves; the end of the legal
// data applies it again to every panel it passes.
//
// Every step overwrites; only the conventional rate accumulates: the points of panel 20 (27) are
// added to it each time that panel is recorded, and the replay records panels 17, 20 and 21 (25,
// 27, 28) in that order, so after it the rate is the start-date rate plus the points, raised to
// the minimum, while PraticaCorrente.TassoConvenzionale keeps the rate before points and minimum.
//
// A panel's own answer decides the rate kinds it rules out: the legal rate, the late-payment
// option, a fixed rate, brackets and "no interest" leave no kind from an earlier list choice set,
// so the members after a walk equal those after the replay that rebuilds them from a reset.

#include "case_entry/AmbienteWizard.h"
#include "case_entry/IngressiPannelli.h"
#include "case_entry/MembriPratica.h"
#include "case_entry/StatoWizard.h"

#include "ledger/PraticaCorrente.h"

#include <QStringList>
#include <optional>

namespace case_entry {

// Title of the two credit-type notices (information icon, one OK button).
inline const QString kTitoloAvviso = QStringLiteral("Attenzione");

// AvvisoLavoroPubblico (credit type 3) and AvvisoPrevidenziale (credit type 5).
QString TestoAvvisoLavoroPubblico();
QString TestoAvvisoPrevidenziale();

// The ISTAT series by TabellaIndici position as the answers name it ("Costo della vita", ...,
// "Prezzi al consumo Prov. BZ"); empty outside 0..6.
QString NomeSerieIndici(int serie);

struct ScritturaPannello
{
    MembriPratica membri;
    ledger::SchedaPratica pratica;          // PraticaCorrente
    // The new element of arrValoriPannelli; nothing: the element stays as it is (panels 33 and
    // 34 while the usury check is off).
    std::optional<ValorePannello> codice;
    RigaRiepilogo riga;                     // the panel's summary line, answered
    QStringList avvisi;                     // notices to show in order (title kTitoloAvviso)
    std::optional<QString> lbl_Deb;         // the debtor list's rate line, when panel 25 sets it
};

// i from 0 to 34. `riga` is the panel's summary line as it stands (its text is the base of the
// answer when a special-rate entry is out of range). Throws ledger::ErroreMotore when a rate at
// the start date cannot be read (panels 17 and 25); nothing is then recorded.
ScritturaPannello ScriviValorePannello(int i, const MembriPratica &membri, const IngressiPannelli &ingressi,
                                       const ledger::PraticaAperta &caso, const RigaRiepilogo &riga,
                                       const AmbienteWizard &ambiente, const FonteTassi &tassi);

} // namespace case_entry
