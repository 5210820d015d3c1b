/*
 * Builds an SQLite archive in an old layout from plain SQL, puts rows in it and turns a whole
 * database into text. creaArchivioVecchio has to come first, on a database without these tables,
 * because its CREATE statements fail on a table that exists; inserisci then fills them. dump and
 * the column lookups read through the same handle and write nothing. No state is kept here between
 * calls: all of it is in the database passed in.
 */
#include "Fixtures.h"

namespace fixtures {

QString dump(const db::Database &db)
{
    QString out;
    // Sorting by type and name keeps the order of creation out of the text. The stored SQL is
    // compared as written, so the same columns declared in other words give a different dump.
    for (const db::Row &r : db.query(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY type, name")))
        out += r.at(0).toString() + ' ' + r.at(1).toString() + ": " + r.at(2).toString() + '\n';
    for (const db::Row &t : db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))) {
        const QString name = t.at(0).toString();
        out += QStringLiteral("== ") + name + '\n';
        // Without ORDER BY, SQLite promises no row order. The rowid itself is not printed, so gaps
        // in the numbering do not show.
        for (const db::Row &r : db.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(db::quoteIdentifier(name)))) {
            QStringList cells;
            // Null gets its own mark to stay apart from empty text: ('a', NULL, '') becomes
            // "a|<null>|". Types are lost, as the integer 1 and the text "1" print alike.
            for (const QVariant &v : r.values())
                cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            out += cells.join('|') + '\n';
        }
    }
    return out;
}

QStringList nomiColonne(const db::Database &db, const QString &table)
{
    QStringList out;
    for (const db::Column &c : db.columns(table))
        out << c.name;
    return out;
}

QString tipoColonna(const db::Database &db, const QString &table, const QString &column)
{
    // Case is ignored, as SQLite does for column names.
    for (const db::Column &c : db.columns(table))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
            return c.declared;
    return {};
}

namespace {

QString colonneDatiVecchie()
{
    // SQLite keeps these type names as declared and enforces no lengths. Columns without a DEFAULT
    // stay null when a row omits them: CapitaleE is then null, while TassoDaUtilizzare_Deb becomes
    // 255. The upgrade tests expect both results.
    return QStringLiteral(
        "Anno SMALLINT, Numero LONG, ProgressivoPratica SMALLINT DEFAULT 1, Chiave TEXT(15), Creditore TEXT(50), "
        "Debitore TEXT(50), Causale TEXT(100), Euro YESNO DEFAULT -1, UltimaModifica DATETIME, "
        "Capitale SINGLE, CapitaleE SINGLE, Precetto SINGLE, PrecettoE SINGLE, DataInizio DATETIME, "
        "DataFine DATETIME, TipoCredito SMALLINT DEFAULT 0, MaggiorDanno YESNO DEFAULT 0, "
        "RivalutazioneSuCapitale YESNO DEFAULT 0, IndiciDaUtilizzare SMALLINT DEFAULT 0, "
        "RivalutazioneEInteressi YESNO DEFAULT 0, CalcoloSuCapitaleRivalutato YESNO DEFAULT 0, "
        "RivalutazioneViaVia YESNO DEFAULT 0, Metodo SMALLINT DEFAULT 0, PeriodoRivalutazione SMALLINT DEFAULT 0, "
        "InteresseLegale YESNO DEFAULT 0, TassoDaUtilizzare BYTE DEFAULT 255, TassoFisso YESNO DEFAULT 0, "
        "TipoVariazioneTasso SMALLINT DEFAULT 0, VariazioneTasso CURRENCY DEFAULT 0, TassoMinimo CURRENCY DEFAULT 0, "
        "TassoConvenzionale CURRENCY DEFAULT 0, GiorniInAnno SMALLINT DEFAULT 365, MesiDi30GG YESNO DEFAULT 0, "
        "Anatocismo SMALLINT DEFAULT 0, VerificaUsura SMALLINT DEFAULT 1, SuperamentoSoglia SMALLINT DEFAULT 0, "
        "CategoriaOperazione TEXT(255), Movimenti SMALLINT DEFAULT 0, Annotazioni MEMO, TipoTasso SMALLINT DEFAULT 0, "
        "Euribor_Colonna TEXT(50), Euribor_Frequenza TEXT(50), Euribor_Giorni TEXT(50), "
        "TassoDebitore SMALLINT DEFAULT 1, RivalutazioneSoloSuCapitale YESNO DEFAULT 0, "
        "TipoTasso_Deb SMALLINT DEFAULT 0, InteresseLegale_Deb YESNO DEFAULT 0, TassoFisso_Deb YESNO DEFAULT 0, "
        "TassoConvenzionale_Deb CURRENCY DEFAULT 0, TassoDaUtilizzare_Deb BYTE DEFAULT 255, "
        "TipoVariazioneTasso_Deb SMALLINT DEFAULT 0, VariazioneTasso_Deb CURRENCY DEFAULT 0, "
        "TassoMinimo_Deb CURRENCY DEFAULT 0, Euribor_Colonna_Deb TEXT(50), Euribor_Frequenza_Deb TEXT(50), "
        "Euribor_Giorni_Deb TEXT(50)");
}

} // namespace

void creaArchivioVecchio(const db::Database &db)
{
    // One arg() call fills both %1 markers, so Dati and PraticheEsaurite get identical columns in
    // the same order. Only Dati gets the unique index; PraticheEsaurite accepts repeated keys. The
    // closing INSERT names no columns and so depends on their order in the CREATE before it.
    db.execScript(
        QStringLiteral("CREATE TABLE Dati (%1);"
                       "CREATE UNIQUE INDEX Dati_PrimaryKey ON Dati (Anno, Numero, ProgressivoPratica);"
                       "CREATE TABLE PraticheEsaurite (%1);")
            .arg(colonneDatiVecchie())
        + QStringLiteral(
            "CREATE TABLE Scaglioni (IDScaglione LONG DEFAULT 0, Chiave TEXT(15), DataInizio DATETIME, "
            "DataFine DATETIME, ImportoMinimo CURRENCY DEFAULT 0, ImportoMassimo CURRENCY DEFAULT 0, "
            "Tasso CURRENCY DEFAULT 0, Valuta TEXT(1), TassoDebitore YESNO DEFAULT 0);"
            "CREATE UNIQUE INDEX Scaglioni_PrimaryKey ON Scaglioni (IDScaglione);"
            "CREATE TABLE ScalTot (Tasso SINGLE, TassoSoglia SINGLE, Tasso_Deb SINGLE, Data DATETIME, "
            "Anticipo DOUBLE, AnticipoE DOUBLE, Chiave TEXT(15), Causale TEXT(255), TassoAuto YESNO DEFAULT 0, "
            "ValutaOriginaria TEXT(1), ImputazioneACapitale YESNO DEFAULT 0, TassoDebitore YESNO DEFAULT 0, "
            "Accessorio YESNO DEFAULT 0);"
            "CREATE TABLE RaccoltaInformazioni (Chiave TEXT(15), Pannello SMALLINT, Valore TEXT(255));"
            "CREATE TABLE Preferenze (SimboloEuro TEXT(10), AllineaPulsantiInAlto YESNO DEFAULT 0, "
            "MostraNovità YESNO DEFAULT 0, MostraCopyRight YESNO DEFAULT 0, MemorizzaFinestre YESNO DEFAULT 0, "
            "UtilizzaWord YESNO DEFAULT 0, Risoluzione TEXT(20), MostraPulsantiAiuto YESNO DEFAULT 0, "
            "UnitàBackup TEXT(255));"
            "CREATE TABLE CoefficientiDiCorrezione (Indice SMALLINT, DataInizioMin DATETIME, DataInizioMax DATETIME, "
            "DataFineMin DATETIME, DataFineMax DATETIME, Coefficiente SINGLE);"
            "INSERT INTO CoefficientiDiCorrezione VALUES (0, '1990-01-01', '1991-12-31', '1992-01-01', '2009-01-01', 1.5);"));
}

void inserisci(const db::Database &db, const QString &table, const QVariantMap &values)
{
    QStringList names, marks;
    QVariantList params;
    // The three lists grow together, so each mark lines up with its column and value. The map
    // iterates by key: Numero 9 and Anno 2000 give (Anno, Numero) with 2000, 9.
    for (auto it = values.begin(); it != values.end(); ++it) {
        names << db::quoteIdentifier(it.key());
        marks << QStringLiteral("?");
        params << it.value();
    }
    // The values are bound, not written into the SQL. An empty map would leave "() VALUES ()",
    // which SQLite rejects, so pass at least one column.
    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(db::quoteIdentifier(table), names.join(", "), marks.join(", ")),
            params);
}

} // namespace fixtures
