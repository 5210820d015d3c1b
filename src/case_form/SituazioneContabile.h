#pragma once

// The accounting situation of a calculated case at its final date, as the case window's tab
// "Riepilogo rivalutazione ed interessi" shows it: the credit as first claimed, the new sums, the
// total capital, interest and revaluation (or greater damage), the payments and the balance still
// owed, each in Lire and in Euro, with the two averages and the line that breaks the balance down.
// An implied-rate case states its rate instead of the averages and a sentence instead of the
// breakdown. The case reports print these texts as they stand.
//
// Amount boxes are numbered as the tab numbers them: 0 credit, 1 new sums, 2 interest,
// 3 revaluation, 4 interest plus revaluation, 5 payments, 6 balance, 7 total capital.
// Lire "#,##0", Euro "#,##0.00", percentages "##0.00", the implied rate "##0.0000", Italian
// separators, halves away from zero.

#include "ledger/Conteggio.h"
#include "ledger/RisultatoMovimento.h"

#include "foundation/numeric/Numeric.h"

#include <QString>
#include <array>

namespace case_form {

inline constexpr int kRigheSituazione = 8;

struct IngressiSituazione
{
    QString txtDataFine;      // "dd-mm-yyyy"
    bool bLire = false;       // optValuta(0): the case's amounts are in Lire
    double txtPrecetto = 0;   // gross amount of the credit, in the case's currency
    // The four balances the walk leaves after the last ledger row, Euro.
    double dblSaldoCapitale = 0;
    double dblSaldoAccessori = 0;
    double dblSaldoRivalutazione = 0;
    double dblSaldoInteressi = 0;
    // Over the results: ContaNuoviCapitali, ContaPagamenti.
    int intNuoviCapitali = 0;
    int intPagamenti = 0;
    // The results' columns summed as the reports print them (interest, revaluation, the new sums
    // and the payments of the movement column): the tab shows the totals the concise report
    // prints under its columns.
    ledger::SommaColonna colonnaInteressi;
    ledger::SommaColonna colonnaRivalutazione;
    ledger::SommaColonna colonnaNuoveSomme;
    ledger::SommaColonna colonnaPagamenti;
    bool MaggiorDanno = false;
    num::Currency TassoUsura;          // the implied rate found, percent
    bool bCalcoloTassoUsura = false;   // an implied-rate case
    // Why the calculation's search found no implied rate (the case kept its rate); empty when it
    // found one.
    QString strTassoNonRicavato;
    QString strSimboloEuro = QStringLiteral("€");
};

// The counts, sums, columns and balances read from the results of a calculation (the balances of
// the last result; all 0 when there is none), with the case's usury check as the interest column
// counts it.
void RiportaRisultati(IngressiSituazione &in, const ledger::ArrRisultati &arrRisultati, bool verificaUsura,
                      int superamentoSoglia);

struct TestiSituazione
{
    QString lblTitolo;
    std::array<QString, kRigheSituazione> txtImporto;  // Lire
    std::array<QString, kRigheSituazione> txtImportoE; // Euro
    QString lblCapitali;
    QString lblInteressi = QStringLiteral("Interessi totali:");
    QString lblMaturati = QStringLiteral("maturati al");
    QString lblPercInteressi;
    QString lblRivalutazione = QStringLiteral("Rivalutazione totale:");
    QString lblPercRivalutazione;
    QString Label44 = QStringLiteral("Interessi e rivalutazione totali:");
    QString lblVersamenti = QStringLiteral("Importi da dedurre:");
    bool Label42Visibile = true;  // "di cui:"
    QString lblDiCui;

    bool operator==(const TestiSituazione &) const = default;
};

// The tab's captions before any calculation: those of a plain case, or, in an implied-rate case,
// the interest caption without its date and the payments caption of that case.
TestiSituazione SituazioneIniziale(bool bCalcoloTassoUsura);

// MostraSituazioneContabile: the tab's texts after a calculation. `prima` holds the captions as
// they stand (those the procedure does not always rewrite keep their text).
TestiSituazione MostraSituazioneContabile(const IngressiSituazione &in, TestiSituazione prima = {});

} // namespace case_form
