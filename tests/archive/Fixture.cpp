#include "archive/Fixture.h"

#include "ledger/PraticaCorrente.h"
#include "schema/Schema.h"

namespace prova {

db::Database NuovoArchivio(const QString &path, const QString &key)
{
    return schema::CreaArchivio(path, key, false, QDate(2030, 12, 31));
}

QString ChiaveDi(const Caso &c)
{
    ledger::SchedaPratica s;
    s.Numero = c.Numero;
    s.Anno = c.Anno;
    s.ProgressivoPratica = c.Progressivo;
    return ledger::ChiavePratica(s);
}

void InserisciCaso(const db::Database &d, const Caso &c)
{
    const QString k = ChiaveDi(c);
    d.exec(QStringLiteral("INSERT INTO Dati (Anno, Numero, ProgressivoPratica, Chiave, Creditore, Debitore, UltimaModifica, "
                          "Capitale, CapitaleE, Precetto, PrecettoE, DataInizio, DataFine, TassoDaUtilizzare_19_1_9, "
                          "CalcoloTassoUsura, TassoUsura, Annotazioni) VALUES (?, ?, ?, ?, ?, 'Bianchi', ?, 0, 1000.5, 0, "
                          "1200.25, '2001-01-01', '2008-12-31', 'MORA7', -1, 12.5, 'nota')"),
           {c.Anno, c.Numero, c.Progressivo, k, c.Creditore, c.UltimaModifica.isValid() ? QVariant(c.UltimaModifica) : QVariant()});
    for (int i = 0; i < c.righeScalTot; ++i)
        d.exec(QStringLiteral("INSERT INTO ScalTot (Tasso, Data, AnticipoE, Chiave, Causale, TassoAuto, TassoDebitore, "
                              "Accessorio) VALUES (2.5, ?, ?, ?, ?, 0, 0, 0)"),
               {QDate(2001, 1 + i, 1), 100.0 * (i + 1), k, QStringLiteral("Pagamento %1 di %2").arg(i + 1).arg(c.Creditore)});
    for (int i = 0; i < c.scaglioni; ++i) {
        const QVariant id = d.scalar(QStringLiteral("SELECT COALESCE(MAX(IDScaglione), 0) + 1 FROM Scaglioni"));
        d.exec(QStringLiteral("INSERT INTO Scaglioni (IDScaglione, Chiave, DataInizio, DataFine, ImportoMinimo, ImportoMassimo, "
                              "ImportoMinimoE, ImportoMassimoE, Tasso, Valuta, TassoDebitore) VALUES (?, ?, '2001-01-01', "
                              "'2008-12-31', 0, ?, 0, ?, 9.5, 'E', 0)"),
               {id, k, 5000 * (i + 1), 5000 * (i + 1)});
    }
}

QString Tabella(const db::Database &d, const QString &tabella, const QString &ordine, const QStringList &escluse)
{
    QString out;
    for (const db::Row &r : d.query(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(db::quoteIdentifier(tabella), ordine))) {
        QStringList celle;
        for (int i = 0; i < r.size(); ++i) {
            if (escluse.contains(r.names().at(i), Qt::CaseInsensitive))
                continue;
            const QVariant &v = r.at(i);
            celle << r.names().at(i) + '=' + (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        out += celle.join('|') + '\n';
    }
    return out;
}

} // namespace prova
