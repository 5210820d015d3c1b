/*
 * Turns the Euribor fixings picked for the case into rate-change rows of one side, appended to the
 * ledger. Tenor and day basis are checked first, so an unknown text throws before a row is added.
 * Each candidate that has a value then yields a text, a rate with the points added, and one row.
 */
#include "schedules/RigheEuribor.h"

#include "ledger/Calendario.h"
#include "ledger/Errori.h"
#include "ledger/Riferimenti.h"

#include "foundation/numeric/Formati.h"
#include "foundation/numeric/Numeric.h"

#include <algorithm>

namespace schedules {
namespace {

float conPunti(float valore, float punti)
{
    // Single + Single, then the four-decimal rate parameter.
    const float somma = valore + punti;
    // The sum is made in float and widened only for the rounding, which also trims its binary
    // noise: a fixing of 2.345 with 1.5 points is stored as 3.845.
    return static_cast<float>(num::roundHalfEven(static_cast<double>(somma), 4));
}

} // namespace

void InserisciTassiEuribor(ledger::Scal &scal, const ledger::DatiRiferimento &ref, const PeriodoCaso &periodo,
                           const ledger::OpzioniEuribor &opzioni, float punti, Lato lato)
{
    if (!ledger::DurataEuriborDaTesto(opzioni.strColonna))
        throw ledger::ErroreMotore(QStringLiteral("Durata del tasso Euribor non prevista: \"%1\".").arg(opzioni.strColonna));
    if (!ledger::BaseEuriborDaTesto(opzioni.strGiorni))
        throw ledger::ErroreMotore(
            QStringLiteral("Base di calcolo dei giorni del tasso Euribor non prevista: \"%1\".").arg(opzioni.strGiorni));

    const QString &regola = opzioni.strFrequenza;
    const bool debitore = lato == Lato::Debitore;
    const QString prefisso = debitore ? QStringLiteral("Decorre tasso Euribor debitore a ")
                                      : QStringLiteral("Decorre tasso Euribor a ");
    // A fixing the table lacks writes no row: the rate before it runs on, and the calculation's
    // notice names the days.
    for (const ledger::FixingEuriborCandidato &f :
         ledger::FixingEuriborDelPeriodo(ref, opzioni, periodo.inizio, periodo.fine)) {
        if (!f.valore)
            continue;
        const QDate &c = f.candidato;
        QString causale;
        // The rule decides which day the text quotes. Under the last-day rule it is dataRiga, the
        // fixing day the row itself stands on; the other texts quote the candidate day, while
        // their row is dated the day before it.
        if (regola == ledger::kFrequenzaMediaMensile)
            causale = QStringLiteral("Decorre ") + ledger::kFrequenzaMediaMensile + u' '
                      + num::formatDate(c, QStringLiteral("mmmm")).toUpper() + u' ' + QString::number(c.year())
                      + (debitore ? QStringLiteral(" Tasso Euribor debitore a ") : QStringLiteral(" Tasso Euribor a "))
                      + opzioni.strColonna + QStringLiteral(" dal ") + ledger::TestoData(c);
        else if (regola == ledger::kFrequenzaUltimoGiorno)
            causale = prefisso + opzioni.strColonna + QStringLiteral(" dal ") + ledger::TestoData(f.dataRiga);
        else
            causale = prefisso + opzioni.strColonna + QStringLiteral(" dal ") + ledger::TestoData(c);
        ledger::RigaScalare riga = RigaGenerata(f.dataRiga, causale);
        const float tasso = conPunti(*f.valore, punti);
        // Rate and flag go together for the debtor, since the debtor schedule finds its rows by
        // TassoDebitore; a creditor row fills Tasso and leaves the flag untouched.
        if (debitore) {
            riga.Tasso_Deb = tasso;
            riga.TassoDebitore = true;
        } else {
            riga.Tasso = tasso;
        }
        scal.push_back(std::move(riga));
    }
}

void InserisciTassiEuriborDebitore(ledger::Scal &scal, const ledger::DatiRiferimento &ref,
                                   const PeriodoCaso &periodo, const ledger::OpzioniEuribor &opzioni, float punti)
{
    InserisciTassiEuribor(scal, ref, periodo, opzioni, punti, Lato::Debitore);
}

} // namespace schedules
