/*
 * Turns Lire and Euro amounts into display text, in figures and in Italian words. The two short
 * forms put a currency mark before the formatted number, and the converter's sentence joins both
 * currencies, taking its Euro words from EuroInLettere.
 */
#include "quick_tools/LireEuro.h"

#include "foundation/numeric/Formati.h"
#include "foundation/numeric/ImportoInLettere.h"
#include "foundation/numeric/Numeric.h"

namespace quick_tools {

QString TestoEuro(const QString &strSimboloEuro, double dblEuro)
{
    return strSimboloEuro + QStringLiteral(". ") + num::formatNumber(dblEuro, QStringLiteral("#,##0.00"));
}

QString TestoLire(double dblLire)
{
    return QStringLiteral("L. ") + num::formatNumber(dblLire, QStringLiteral("#,##0"));
}

QString EuroInLettere(double dblEuro)
{
    // The formatted amount always holds its comma and two decimals: splitting the field's own
    // text would read a whole "5" as its integer part twice.
    const QString testo = num::formatNumber(dblEuro, QStringLiteral("#,##0.00"));
    // 1.234,56 splits into "1.234" and "56", so the integer part goes to ImportoInLettere with its
    // grouping dots.
    const qsizetype virgola = testo.indexOf(QLatin1Char(','));
    const QString intero = testo.left(virgola);
    const QString decimali = testo.mid(virgola + 1);
    return num::ImportoInLettere(intero, 1, false) + QStringLiteral(" virgola ")
           + num::ImportoInLettere(decimali, 1, true);
}

std::optional<QString> FraseConversione(double dblLire, double dblEuro, bool bLettere, CampoAttivo campo)
{
    // The test is on the unrounded values: 0,004 Euro passes and prints as "0,00".
    if (dblLire == 0 || dblEuro == 0)
        return std::nullopt;
    const QString lire = num::formatNumber(dblLire, QStringLiteral("#,##0"));
    const QString euro = num::formatNumber(dblEuro, QStringLiteral("#,##0.00"));
    QString parteLire = QStringLiteral("Lire ") + lire;
    QString parteEuro = QStringLiteral("Euro ") + euro;
    if (bLettere) {
        parteLire += QStringLiteral(" (") + num::ImportoInLettere(lire, 1, false) + u')';
        parteEuro += QStringLiteral(" (") + EuroInLettere(dblEuro) + u')';
    }
    // CampoAttivo::Nessuno takes the Euro-first form too. "ad" stands before the vowel of "Euro",
    // "a" before "Lire".
    if (campo == CampoAttivo::Lire)
        return parteLire + QStringLiteral(" pari ad ") + parteEuro;
    return parteEuro + QStringLiteral(" pari a ") + parteLire;
}

} // namespace quick_tools
