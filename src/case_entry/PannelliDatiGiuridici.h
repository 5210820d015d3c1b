#pragma once

// The bodies of the 35 legal-data panels, one per index, for the wizard's table
// (ControlloreDatiGiuridici): when each panel applies and what it forces when it does not, which
// of its options the dates, the edition and the earlier answers allow, the answer it proposes,
// its instructions, and the check of its answer before "&Avanti" records it (ControllaPannello).
//
// Which panels apply in an ordinary case, by index (the user sees index + 1); a panel not named
// always applies. An implied-rate case forces 4, 6, 7, 11, 15, 16, 22, 31 and 33 and asks no
// revaluation or rate question.
//   1         interest edition only (the usury edition takes the gross amount as the capital)
//   6         money debts                      7   not a money debt, or "Senza vincoli"
//   8         interest edition (the usury edition computes on the pure capital)
//   9         revaluation                      10  revaluation without greater damage
//   11        revaluation with interest        12  as 11, on the revalued capital
//   13 / 14   as 12, in full / step by step
//   15        interest                         16  as 15, not the legal or late-payment rate
//   17, 18    as 15, variable rates, not the legal rate
//   19        as 17, a kind that takes points  20  as 19, raised or lowered
//   21        as 17, the official, prime or Euribor rate
//   23 to 28  the debtor twins of 15, 16, 17, 19, 20, 21, with a debtor rate (22 "Si")
//   29        interest, not Euribor            30  a year of 360 days
//   31        no revaluation, interest, not the social-security rate
//   32        "Altri tassi", interest, not a tax rate        33, 34  as 32, with the usury check
// Each panel's answer is read when the wizard leaves it, so what applies follows the way taken.

#include "case_entry/ControlloreDatiGiuridici.h"

#include <optional>

namespace case_entry {

// The table of every panel body, for the wizard of the case window.
TabellaPannelli PannelliDatiGiuridici();

// ControllaPannello: nothing when the answer of panel i may be recorded; otherwise the message
// and the control that takes the focus back. It may show a notice that does not refuse (the
// dates outside those the revaluation covers) and, on panel 1, put the capital into an empty
// gross amount.
std::optional<Rifiuto> ControllaPannello(ControlloreDatiGiuridici &w, int i);

// Messages of the checks.
inline const QString kMsgImportoZero = QStringLiteral("L'importo deve essere maggiore di 0");
inline const QString kMsgCapitaleSuperiore = QStringLiteral("Il capitale puro non può essere superiore al precetto");
inline const QString kMsgDataInizialeVuota = QStringLiteral("La data iniziale non può essere vuota");
inline const QString kMsgDataFinaleVuota = QStringLiteral("La data finale non può essere vuota");
inline const QString kMsgDataInizialePiuRecente =
    QStringLiteral("La data iniziale non può essere più recente di quella finale");
inline const QString kMsgPercentualeZero = QStringLiteral("E' necessario indicare una percentuale maggiore di 0");
inline const QString kMsgTassoLibero = QStringLiteral("Occorre inserire il tasso convenzionale libero");
inline const QString kMsgCategoria = QStringLiteral("E' necessario selezionare una categoria");
// "L'indice scelto (Prezzi al consumo) è entrato in vigore solo ..." with the start date.
QString TestoIndiceNonInVigore(const QDate &inizio);
// The instructions of the revaluation question: the series in use (TabellaIndici position), the
// month of its latest index (nothing: not told) and where the indices are updated.
QString TestoIstruzioniRivalutazione(int serie, const std::optional<QDate> &ultimoIndice);
// "Il tasso scelto (<name>) è entrato in vigore solo con decorrenza dal <date>. ..." for the list
// entry; empty for an entry on file from the beginning.
QString TestoTassoNonInVigore(int voce, const QDate &inizio);

namespace dettaglio {
void RegistraPannelliCapitale(TabellaPannelli &t);      // 0 to 6
void RegistraPannelliRivalutazione(TabellaPannelli &t); // 7 to 14
void RegistraPannelliTassi(TabellaPannelli &t);         // 15 to 28
void RegistraPannelliConteggio(TabellaPannelli &t);     // 29 to 34
} // namespace dettaglio

} // namespace case_entry
