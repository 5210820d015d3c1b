/*
 * Builds the databases the rate table tests run on and adds or reads rows directly with SQL. An
 * ArchivioPiccolo gets a new archive in its own temporary folder, whereas archivioCompleto builds
 * one archive at its first call and hands the same one to later callers.
 */
#include "Archivi.h"

#include "schema/Schema.h"
#include "schema/data/ImportaDatiRiferimento.h"

namespace tabelletest {

ArchivioPiccolo::ArchivioPiccolo(bool usura)
{
    // The paths are set before the initialisation call, so that it already finds them inside the
    // temporary folder.
    ImpostaEdizione(g, usura, QStringLiteral("1.2.2"));
    g.strCartellaProgramma = tmp.file(QStringLiteral("dati"));
    g.strCartellaRisorse = tmp.file(QStringLiteral("risorse"));
    g.strFileImpostazioni = tmp.file(QStringLiteral("impostazioni.ini"));
    InizializzaVariabiliGlobali(g);
    g.dbArchivio = schema::CreaArchivio(tmp.file(schema::NomeArchivio(usura)), QStringLiteral("chiavediprova"), usura,
                                        kDataLimite);
}

QList<QVariantList> ArchivioPiccolo::righe(const QString &tabella) const
{
    QList<QVariantList> out;
    // A table name cannot be a bound parameter, so it is quoted into the text.
    for (const db::Row &r : a().query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(db::quoteIdentifier(tabella))))
        out.append(r.values());
    return out;
}

void ArchivioPiccolo::tassoFornito(const QString &tabella, const QDate &data, double tasso) const
{
    a().exec(QStringLiteral("INSERT INTO %1 (Data, Tasso, Chiave, Causale, TassoAuto) VALUES (?, ?, 'VELSOR', 'fornito', ?)")
                 .arg(db::quoteIdentifier(tabella)),
             {data, tasso, true});
}

qint32 ArchivioPiccolo::usuraFornita(const QDate &dal, const QDate &al, int categoria, double minimo, double massimo,
                                     double medio) const
{
    // An empty table gives 1; otherwise the highest id plus one, without filling gaps.
    const qint32 id = a().scalar(QStringLiteral("SELECT ifnull(max(IDTassoUsura), 0) + 1 FROM Tas_Usura")).toInt();
    a().exec(QStringLiteral("INSERT INTO Tas_Usura (IDTassoUsura, PeriodoDal, PeriodoAl, IDCategoriaOperazione, "
                            "ImportoMinimo, ImportoMassimo, TassoMedio, Causale, TassoAuto, ValutaOriginaria) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, 'fornito', ?, 'E')"),
             {id, dal, al, categoria, minimo, massimo, medio, true});
    return id;
}

const db::Database &archivioCompleto()
{
    // Declared before the database so that it is destroyed after it: the archive closes before its
    // folder goes.
    static testsupport::TempFolder tmp;
    static const db::Database a = refdata::CreaArchivioConDatiRiferimento(
        tmp.file(QStringLiteral("VelsorRiv.mdb")), QStringLiteral("chiavediprova"), false, kDataLimite,
        refdata::CartellaDatiRiferimento());
    return a;
}

} // namespace tabelletest
