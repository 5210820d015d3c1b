#pragma once

// UltimoTassoScal and UltimoTassoDebitoreScal answered from an index of the ledger instead of a
// scan per call: the walk asks once per row, and a scan per row is quadratic in a long case.
// Built from a ledger whose dates, rates, sides and descriptions do not change afterwards; the
// answers are those of the two functions over that ledger.

#include "ledger/RigaScalare.h"

#include "foundation/numeric/Numeric.h"

#include <QDate>
#include <utility>
#include <vector>

namespace ledger {

class IndiceTassiScal
{
public:
    IndiceTassiScal() = default;
    explicit IndiceTassiScal(const Scal &scal);

    // As UltimoTassoScal(scal, datData, curCapitale).
    num::Currency UltimoTassoScal(const QDate &datData, num::Currency curCapitale) const;
    // As UltimoTassoDebitoreScal(scal, datData).
    num::Currency UltimoTassoDebitoreScal(const QDate &datData) const;

private:
    using Serie = std::vector<std::pair<QDate, num::Currency>>; // by date, one winner per date
    static num::Currency cerca(const Serie &serie, const QDate &data);
    Serie m_lato[2];    // creditor rows, debtor rows
    Serie m_debitore;   // every row, highest Tasso_Deb of the date
};

} // namespace ledger
