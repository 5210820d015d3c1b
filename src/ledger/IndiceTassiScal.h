#pragma once

// UltimoTassoScal and UltimoTassoDebitoreScal answered from an index of the ledger instead of a
// scan per call: the walk asks once per row, and a scan per row is quadratic in a long case.
// Built from a ledger whose dates, rates, sides and descriptions do not change afterwards; the
// answers are those of the two functions over that ledger. One thread at a time: a lookup
// remembers where it found its answer.

#include "ledger/RigaScalare.h"

#include "foundation/numeric/Numeric.h"

#include <QDate>
#include <vector>

namespace ledger {

class IndiceTassiScal
{
public:
    IndiceTassiScal() = default;
    explicit IndiceTassiScal(const Scal &scal);
    // The same from positions of every row of `scal` in date order (any order within a day), as
    // the walk's order has them.
    IndiceTassiScal(const Scal &scal, const std::vector<int> &perData);
    // The same with ECapitalizzazione(Causale) of each row already read (by row of `scal`).
    IndiceTassiScal(const Scal &scal, const std::vector<int> &perData, const std::vector<char> &capitalizzazione);
    // The same from the rows' keys alone (LeggiChiaviScal of the ledger).
    IndiceTassiScal(const ChiaviScal &chiavi, const std::vector<int> &perData, const std::vector<char> &capitalizzazione);

    // As UltimoTassoScal(scal, datData, curCapitale).
    num::Currency UltimoTassoScal(const QDate &datData, num::Currency curCapitale) const;
    // As UltimoTassoDebitoreScal(scal, datData).
    num::Currency UltimoTassoDebitoreScal(const QDate &datData) const;

private:
    // One entry per date that has one: the date's day number and the rate in force from it, as
    // stored (Single); it becomes Currency only when asked for.
    struct Serie
    {
        std::vector<qint64> giorni;
        std::vector<float> tassi;
        // The walk asks in date order, mostly: the entry of the last answer is tried first, and
        // its rate is kept as Currency.
        mutable size_t ultimo = 0;
        mutable size_t convertito = size_t(-1);
        mutable num::Currency valore;
        num::Currency cerca(const QDate &data) const;
    };
    Serie m_lato[2];    // creditor rows, debtor rows
    Serie m_debitore;   // every row, highest Tasso_Deb of the date
};

} // namespace ledger
