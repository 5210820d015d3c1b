#include "schedules/RigheEuribor.h"

#include "ledger/Calendario.h"
#include "ledger/Errori.h"
#include "ledger/Riferimenti.h"

#include "foundation/numeric/Formati.h"
#include "foundation/numeric/Numeric.h"

#include <algorithm>

namespace schedules {
namespace {

using ledger::RigaEuribor;

// The first day Euribor replaced the national rates for the rows of a case (the first fixing
// of 30-12-1998 applies from January 1999).
QDate primoCandidatoEuribor() { return QDate(1998, 12, 30); }

// The row dated `giorno`, else the latest row before it; nothing when none. A binary search:
// bounded by construction, whatever the gaps in the table.
const RigaEuribor *fixingAlGiornoOPrima(const std::vector<RigaEuribor> &righe, const QDate &giorno)
{
    auto it = std::upper_bound(righe.begin(), righe.end(), giorno,
                               [](const QDate &g, const RigaEuribor &r) { return g < r.Data; });
    if (it == righe.begin())
        return nullptr;
    return &*(it - 1);
}

float conPunti(float valore, float punti)
{
    // Single + Single, then the four-decimal rate parameter.
    const float somma = valore + punti;
    return static_cast<float>(num::roundHalfEven(static_cast<double>(somma), 4));
}

} // namespace

void InserisciTassiEuribor(ledger::Scal &scal, const ledger::DatiRiferimento &ref, const PeriodoCaso &periodo,
                           const ledger::OpzioniEuribor &opzioni, float punti, Lato lato)
{
    const auto durata = ledger::DurataEuriborDaTesto(opzioni.strColonna);
    if (!durata)
        throw ledger::ErroreMotore(QStringLiteral("Durata del tasso Euribor non prevista: \"%1\".").arg(opzioni.strColonna));
    const auto base = ledger::BaseEuriborDaTesto(opzioni.strGiorni);
    if (!base)
        throw ledger::ErroreMotore(
            QStringLiteral("Base di calcolo dei giorni del tasso Euribor non prevista: \"%1\".").arg(opzioni.strGiorni));

    const QString &regola = opzioni.strFrequenza;
    const bool trimestrale = regola == ledger::kFrequenzaTrimestrale;
    const bool mensile = regola == ledger::kFrequenzaPrimoGiorno || regola == ledger::kFrequenzaUltimoGiorno
                         || regola == ledger::kFrequenzaMediaMensile;
    if (!trimestrale && !mensile)
        return;
    const auto ultima = ledger::UltimaDataEuribor(ref);
    if (!ultima)
        return; // no fixing on file: no candidate can be used
    const auto &righe = ref.euribor(*base);
    const bool debitore = lato == Lato::Debitore;
    const QString prefisso = debitore ? QStringLiteral("Decorre tasso Euribor debitore a ")
                                      : QStringLiteral("Decorre tasso Euribor a ");

    const int passo = trimestrale ? 3 : 1;
    for (int y = periodo.inizio.year(); y <= periodo.fine.year(); ++y) {
        for (int m = 1; m <= 12; m += passo) {
            const QDate c(y, m, 1);
            if (c < primoCandidatoEuribor() || c > *ultima)
                continue;
            QDate dataRiga;
            float valore = 0;
            QString causale;
            if (regola == ledger::kFrequenzaMediaMensile) {
                const auto media = ledger::MediaMensileEuribor(ref, c, opzioni.strColonna, opzioni.strGiorni);
                // A month without real fixings: the mean of the latest earlier month with some.
                valore = media ? *media : ledger::TassoEuriborAllaData(ref, c, opzioni);
                dataRiga = GiornoPrima(c);
                causale = QStringLiteral("Decorre ") + ledger::kFrequenzaMediaMensile + u' '
                          + num::formatDate(c, QStringLiteral("mmmm")).toUpper() + u' ' + QString::number(y)
                          + (debitore ? QStringLiteral(" Tasso Euribor debitore a ") : QStringLiteral(" Tasso Euribor a "))
                          + opzioni.strColonna + QStringLiteral(" dal ") + ledger::TestoData(c);
            } else if (regola == ledger::kFrequenzaUltimoGiorno) {
                const QDate fineMese(y, m, c.daysInMonth());
                const RigaEuribor *r = fixingAlGiornoOPrima(righe, fineMese);
                if (!r)
                    continue;
                // The row stands on its fixing day, never before the month's first day.
                dataRiga = std::max(r->Data, c);
                if (!r->haTasso(*durata))
                    ledger::DurataEuriborNonDisponibile(*durata, *base, r->Data);
                valore = r->tasso(*durata);
                causale = prefisso + opzioni.strColonna + QStringLiteral(" dal ") + ledger::TestoData(dataRiga);
            } else {
                const RigaEuribor *r = fixingAlGiornoOPrima(righe, c);
                if (!r)
                    continue;
                if (!r->haTasso(*durata))
                    ledger::DurataEuriborNonDisponibile(*durata, *base, r->Data);
                valore = r->tasso(*durata);
                dataRiga = GiornoPrima(c);
                causale = prefisso + opzioni.strColonna + QStringLiteral(" dal ") + ledger::TestoData(c);
            }
            ledger::RigaScalare riga = RigaGenerata(dataRiga, causale);
            const float tasso = conPunti(valore, punti);
            if (debitore) {
                riga.Tasso_Deb = tasso;
                riga.TassoDebitore = true;
            } else {
                riga.Tasso = tasso;
            }
            scal.push_back(std::move(riga));
        }
    }
}

void InserisciTassiEuriborDebitore(ledger::Scal &scal, const ledger::DatiRiferimento &ref,
                                   const PeriodoCaso &periodo, const ledger::OpzioniEuribor &opzioni, float punti)
{
    InserisciTassiEuribor(scal, ref, periodo, opzioni, punti, Lato::Debitore);
}

} // namespace schedules
