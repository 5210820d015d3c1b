/*
 * Supplies the test files with short ways to write dates and amounts, a ready context for the
 * movements grid, and helpers that type into the grid and read it through the model's own
 * interface. Values typed this way pass the same checks as user input, so a refusal shows as a
 * false result. The printing functions at the end make failed comparisons of Qt values readable.
 */
#pragma once

#include "case_form/MovimentiModel.h"

#include "ledger/Calendario.h"

#include <QString>
#include <ostream>

namespace casetest {

inline QDate d(const char *testo) { return ledger::LeggiData(QString::fromLatin1(testo)); }
inline num::Currency c(double v) { return num::Currency::fromDouble(v); }

// A case from 01-01-2000 to 31-12-2010 at a variable conventional rate (cells open), capital
// 10.000,00 Euro, no debtor rate.
inline case_form::ContestoGriglia contesto()
{
    case_form::ContestoGriglia k;
    k.datDataInizio = d("01-01-2000");
    k.datDataFine = d("31-12-2010");
    k.creditore.curTassoConvenzionale = c(2.5);
    k.creditore.txtTassoConvenzionale = c(2.5);
    k.creditore.lblTassoApplicato = QStringLiteral("Rendistato (al lordo)");
    k.debitore.lblTassoApplicato = QStringLiteral("-- Non si applicano interessi debitori --");
    // 1 stands for Euro here; the grid tests set 0 to get a capital in Lire.
    k.intValuta = 1;
    k.txtCapitale = c(10000);
    return k;
}

inline ledger::RigaScalare rigaTasso(const char *data, float tasso, bool automatica = true,
                                     std::optional<float> tassoDeb = std::nullopt, bool debitore = false)
{
    ledger::RigaScalare r;
    r.Data = d(data);
    r.Tasso = tasso;
    // Without an argument the debtor rate stays unset, which is not the same as a rate of zero.
    r.Tasso_Deb = tassoDeb;
    r.TassoAuto = automatica;
    r.TassoDebitore = debitore;
    r.Causale = QStringLiteral("Variazione tasso");
    return r;
}

// Types into a cell as the user does (1-based column and row).
inline bool digita(case_form::MovimentiModel &m, int colonna, int riga, const QString &testo)
{
    // Returns the answer of setData, so false means that the model refused the text.
    return m.setData(m.index(riga - 1, colonna - 1), testo, Qt::EditRole);
}

inline QString mostra(const case_form::MovimentiModel &m, int colonna, int riga, int ruolo = Qt::DisplayRole)
{
    return m.data(m.index(riga - 1, colonna - 1), ruolo).toString();
}

// A full movement in row `riga` (grown if needed), typed as the user would.
inline void movimento(case_form::MovimentiModel &m, int riga, const char *data, const QString &tipo,
                      const char *importo, const QString &tassoCred = QStringLiteral("3,000"))
{
    // Grows the grid but does not shrink it, so rows further down survive.
    if (m.NumeroRighe() < riga)
        m.ImpostaNumeroRighe(riga);
    // The date goes first because it sets the currency used for the amount; true answers the
    // question about the final date in advance.
    m.ScriviData(riga, QString::fromLatin1(data), true);
    digita(m, case_form::kColTipo, riga, tipo);
    digita(m, case_form::kColImporto, riga, QString::fromLatin1(importo));
    digita(m, case_form::kColTassoCred, riga, tassoCred);
}

} // namespace casetest

// Declared in the global namespace, where the Qt types live, because GoogleTest finds PrintTo
// through the namespace of the argument.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QDate &s, std::ostream *os) { *os << s.toString(QStringLiteral("dd-MM-yyyy")).toStdString(); }
