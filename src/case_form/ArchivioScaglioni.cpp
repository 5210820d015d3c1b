/*
 * Reads and replaces one side's rate brackets of one case in the table Scaglioni, the case key and
 * the side flag together selecting the rows in both directions.
 */
#include "case_form/ArchivioScaglioni.h"

#include "foundation/FunzioniDatabase.h"

namespace case_form {

std::vector<RigaScaglioneArchivio> CaricaScaglioni(const db::Database &db, const QString &chiave, bool bTassoDebitore)
{
    std::vector<RigaScaglioneArchivio> out;
    // The identifier closes the ordering, so two bands of the same period come back in a fixed
    // order, that of their numbers.
    const db::Rows righe = db.query(QStringLiteral("SELECT * FROM Scaglioni WHERE Chiave = ? AND TassoDebitore = ? "
                                                   "ORDER BY DataInizio, DataFine, IDScaglione"),
                                    {chiave, bTassoDebitore});
    for (const db::Row &r : righe) {
        RigaScaglioneArchivio s;
        s.IDScaglione = r[QStringLiteral("IDScaglione")].toInt();
        s.Chiave = r[QStringLiteral("Chiave")].toString();
        s.DataInizio = r[QStringLiteral("DataInizio")].toDate();
        s.DataFine = r[QStringLiteral("DataFine")].toDate();
        s.ImportoMinimo = db::toCurrency(r[QStringLiteral("ImportoMinimo")]);
        s.ImportoMassimo = db::toCurrency(r[QStringLiteral("ImportoMassimo")]);
        s.ImportoMinimoE = db::toCurrency(r[QStringLiteral("ImportoMinimoE")]);
        s.ImportoMassimoE = db::toCurrency(r[QStringLiteral("ImportoMassimoE")]);
        s.Tasso = db::toCurrency(r[QStringLiteral("Tasso")]);
        s.Valuta = r[QStringLiteral("Valuta")].toString();
        // Any value other than zero counts as true, so a stored 1 and a stored -1 both mean the
        // debtor side.
        s.TassoDebitore = r[QStringLiteral("TassoDebitore")].toInt() != 0;
        out.push_back(s);
    }
    return out;
}

void SalvaScaglioni(const db::Database &db, const QString &chiave, bool bTassoDebitore,
                    const std::vector<RigaScaglioneArchivio> &righe)
{
    // Opened before the delete: if an insert throws, commit is not reached and the deleted rows
    // are kept. An empty `righe` is valid and leaves the side without rows.
    db::Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM Scaglioni WHERE Chiave = ? AND TassoDebitore = ?"), {chiave, bTassoDebitore});
    for (const RigaScaglioneArchivio &r : righe) {
        // Asked for inside the loop, after the previous row is in the table, so that row's number
        // is already taken into account.
        const qint32 id = ProssimoIdentificativo(db, QStringLiteral("Scaglioni"), QStringLiteral("IDScaglione"));
        db.exec(QStringLiteral("INSERT INTO Scaglioni (IDScaglione, Chiave, DataInizio, DataFine, ImportoMinimo, "
                               "ImportoMassimo, ImportoMinimoE, ImportoMassimoE, Tasso, Valuta, TassoDebitore) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {id, chiave, r.DataInizio, r.DataFine, QVariant::fromValue(r.ImportoMinimo),
                 QVariant::fromValue(r.ImportoMassimo), QVariant::fromValue(r.ImportoMinimoE),
                 QVariant::fromValue(r.ImportoMassimoE), QVariant::fromValue(r.Tasso), r.Valuta, bTassoDebitore});
    }
    tx.commit();
}

} // namespace case_form
