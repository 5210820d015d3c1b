#include "schema/Schema.h"

#include "schema/Catalogo.h"
#include "schema/Ricostruzione.h"

namespace schema {

namespace detail {
void inserisciCoefficientiPredefiniti(const db::Database &db, const QDate &datDataLimite);
}

using namespace detail;

namespace {
const QString kTabella = QStringLiteral("CoefficientiDiCorrezione");
}

void RicreaCoefficientiDiCorrezione(const db::Database &dbArchivio, const QDate &datDataLimite)
{
    const db::Database &db = dbArchivio;
    if (!datDataLimite.isValid())
        throw db::Error(QStringLiteral("Data limite non valida per i coefficienti di correzione"));

    db::Transaction tr(db);
    if (!db.hasTable(kTabella)) {
        for (const QString &sql : istruzioniCreazione(tabellaCoefficienti()))
            db.exec(sql);
    } else {
        const QList<db::Column> cols = db.columns(kTabella);
        // The layout is told by the exact name of the second column.
        if (cols.size() >= 2 && cols.at(1).name == QLatin1String("DataFineMin"))
            return;
        if (cols.size() < 6)
            throw db::Error(QStringLiteral("La tabella %1 ha %2 colonne invece di 6").arg(kTabella).arg(cols.size()));
        db.exec(QStringLiteral("DELETE FROM CoefficientiDiCorrezione"));
        // The two date pairs trade places by position; names, not values, move (the table is empty).
        QList<ColonnaNuova> nuove = colonneAttuali(db, kTabella);
        const QString nomi[] = {QStringLiteral("DataFineMin"), QStringLiteral("DataFineMax"),
                                QStringLiteral("DataInizioMin"), QStringLiteral("DataInizioMax")};
        for (int i = 0; i < 4; ++i) {
            nuove[i + 1].nome = nomi[i];
            nuove[i + 1].origine.clear();
        }
        ricostruisciTabella(db, kTabella, nuove);
    }
    inserisciCoefficientiPredefiniti(db, datDataLimite);
    tr.commit();
}

void EstendiCoefficientiDiCorrezione(const db::Database &dbArchivio, const QDate &datDataLimite)
{
    const db::Database &db = dbArchivio;
    if (!db.hasTable(kTabella))
        return;
    if (db.scalar(QStringLiteral("SELECT max(DataFineMax) FROM CoefficientiDiCorrezione")).isNull())
        return; // no coefficients: every revaluation uses 1
    // Both bounds equal to the highest end before the move; the start bounds go first, while
    // that highest end is still in the table.
    db::Transaction tr(db);
    const QString massimo = QStringLiteral("(SELECT max(DataFineMax) FROM CoefficientiDiCorrezione)");
    db.exec(QStringLiteral("UPDATE CoefficientiDiCorrezione SET DataInizioMax = ? WHERE DataInizioMax = ") + massimo,
            {datDataLimite});
    db.exec(QStringLiteral("UPDATE CoefficientiDiCorrezione SET DataFineMax = ? WHERE DataFineMax = ") + massimo,
            {datDataLimite});
    tr.commit();
}

} // namespace schema
