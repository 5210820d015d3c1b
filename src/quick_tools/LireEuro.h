#pragma once

// Lire and Euro side by side: the pairs of amount fields that mirror each other at 1936,27 Lire
// per Euro, and the converter's sentence for the clipboard.
//
// A pair is driven by the field the user is in: Lire become Euro formatted "#,##0.00", Euro
// become Lire formatted "#,##0" (whole Lire). Both formats round an exact half away from zero.
// The calculations read the Lire field, so a sum typed in Euro counts as its whole Lire.

#include "foundation/numeric/Formati.h"

#include <QString>
#include <optional>

namespace quick_tools {

// Lire / 1936,27 as "#,##0.00": 1.000.000 -> "516,46", 1 -> "0,00"; Euro x 1936,27 as "#,##0":
// 516,46 -> "1.000.006", 1 -> "1.936" (the numeric kit's mirror texts).
using num::TestoEuroDaLire;
using num::TestoLireDaEuro;

// "€. 1.234,56": subsystem-wide Euro form of the quick tools, the symbol followed by ". ".
QString TestoEuro(const QString &strSimboloEuro, double dblEuro);
// "L. 1.234".
QString TestoLire(double dblLire);

// Which field of the converter the user entered last; it leads the sentence.
enum class CampoAttivo { Nessuno, Lire, Euro };

// The converter's sentence, or nothing when either amount is 0 (the clipboard is then left
// alone). Amounts as the fields hold them: Lire "#,##0", Euro "#,##0.00".
//   Lire first:  "Lire 1.000.000 pari ad Euro 516,46"
//   Euro first:  "Euro 516,46 pari a Lire 1.000.006"
// With bLettere each amount is followed by its words in brackets: the Lire in whole words, the
// Euro as the words of its integer part, " virgola ", and the words of its two decimals read
// as decimals ("05" -> "zero cinque"). The Euro words come from the amount formatted
// "#,##0.00", so a whole amount reads "... virgola zero".
std::optional<QString> FraseConversione(double dblLire, double dblEuro, bool bLettere, CampoAttivo campo);

// The words of a Euro amount: "cinquecentosedici virgola quarantasei".
QString EuroInLettere(double dblEuro);

} // namespace quick_tools
