/*
 * Builds the table definitions of the archive as plain data and turns such a definition into SQL
 * text; nothing here opens or changes a database. Small helpers make the columns, builder
 * functions group them with a table name and key, and tabelleArchivio gathers the tables of a new
 * archive in creation order. istruzioniCreazione then takes a definition and gives the statements
 * to run: the table first, its indexes after. Definitions with one fixed name are mostly
 * function-local statics handed out by reference, while layouts shared by several tables are built
 * anew for the name passed in.
 */
#include "schema/Catalogo.h"
#include "schema/Schema.h"

namespace schema::detail {

using T = db::ColumnType;

namespace {

// The default is SQL source, not a value: it ends up unchanged after DEFAULT, so a text default
// must bring its own single quotes, as '1024x768' does. An empty one means no DEFAULT clause, and
// a row inserted without that column then holds null.
DefinizioneColonna col(const char *nome, T tipo, const char *def = "")
{
    return {QString::fromUtf8(nome), tipo, 0, QString::fromUtf8(def)};
}

// The size goes with Text columns only; col leaves it at 0 for the other types.
DefinizioneColonna testo(const char *nome, int dimensione, const char *def = "")
{
    // Names and defaults are decoded as UTF-8, which matters for the accented column names and the
    // euro sign among the preferences, so the source has to stay in that encoding.
    return {QString::fromUtf8(nome), T::Text, dimensione, QString::fromUtf8(def)};
}

// Yes/No columns never hold null: without a value a row gets False, as the stored files did.
DefinizioneColonna siNo(const char *nome, bool valore = false)
{
    // True is stored as -1 and False as 0, so a test for True should compare with "not 0" rather
    // than with 1.
    return col(nome, T::YesNo, valore ? "-1" : "0");
}

// tabellaPraticheEsaurite copies this layout, so a column added, removed or retyped here changes
// both tables.
DefinizioneTabella costruisciDati()
{
    DefinizioneTabella t;
    t.nome = QStringLiteral("Dati");
    t.colonne = {
        col("Anno", T::Integer),
        col("Numero", T::Long),
        col("ProgressivoPratica", T::Integer, "1"),
        testo("Chiave", 15),
        testo("Creditore", 50),
        testo("Debitore", 50),
        testo("Causale", 100),
        siNo("Euro", true),
        col("UltimaModifica", T::Date),
        col("Capitale", T::Double, "0"),
        col("CapitaleE", T::Double, "0"),
        col("Precetto", T::Double, "0"),
        col("PrecettoE", T::Double, "0"),
        col("DataInizio", T::Date),
        col("DataFine", T::Date),
        col("TipoCredito", T::Integer, "0"),
        siNo("MaggiorDanno"),
        siNo("RivalutazioneSuCapitale"),
        col("IndiciDaUtilizzare", T::Integer, "0"),
        siNo("RivalutazioneEInteressi"),
        siNo("CalcoloSuCapitaleRivalutato"),
        siNo("RivalutazioneViaVia"),
        col("Metodo", T::Integer, "0"),
        col("PeriodoRivalutazione", T::Integer, "0"),
        siNo("InteresseLegale"),
        col("TassoDaUtilizzare", T::Byte, "255"),
        testo("TassoDaUtilizzare_19_1_9", 50),
        col("TassoFisso", T::Byte, "0"),
        col("TipoVariazioneTasso", T::Integer, "0"),
        col("VariazioneTasso", T::Currency, "0"),
        col("TassoMinimo", T::Currency, "0"),
        col("TassoConvenzionale", T::Currency, "0"),
        col("GiorniInAnno", T::Integer, "365"),
        siNo("MesiDi30GG"),
        col("Anatocismo", T::Integer, "0"),
        col("VerificaUsura", T::Integer, "1"),
        col("SuperamentoSoglia", T::Integer, "0"),
        testo("CategoriaOperazione", 255),
        col("Movimenti", T::Integer, "0"),
        col("Annotazioni", T::Memo),
        col("TipoTasso", T::Integer, "0"),
        testo("Euribor_Colonna", 50),
        testo("Euribor_Frequenza", 50),
        testo("Euribor_Giorni", 50),
        col("TassoDebitore", T::Integer, "1"),
        siNo("RivalutazioneSoloSuCapitale"),
        col("TipoTasso_Deb", T::Integer, "0"),
        siNo("InteresseLegale_Deb"),
        col("TassoFisso_Deb", T::Byte, "0"),
        col("TassoConvenzionale_Deb", T::Currency, "0"),
        col("TassoDaUtilizzare_Deb", T::Byte, "255"),
        testo("TassoDaUtilizzare_19_1_9_Deb", 50),
        col("TipoVariazioneTasso_Deb", T::Integer, "0"),
        col("VariazioneTasso_Deb", T::Currency, "0"),
        col("TassoMinimo_Deb", T::Currency, "0"),
        testo("Euribor_Colonna_Deb", 50),
        testo("Euribor_Frequenza_Deb", 50),
        testo("Euribor_Giorni_Deb", 50),
        siNo("PrimoGiornoProduttivo"),
        siNo("DecorrenzaGiornoSuccessivoCambio"),
        siNo("CalcoloTassoUsura"),
        col("TassoUsura", T::Currency, "0"),
        siNo("Rendistato"),
        siNo("Rendimento_BOT"),
    };
    // One string with three columns makes one compound key; three strings would ask for three
    // separate indexes. Rows 2024/5/1 and 2024/5/2 can stand together, a second 2024/5/1 is
    // refused. As ProgressivoPratica defaults to 1, a further row for the same Anno and Numero
    // must state its own number.
    t.chiavePrimaria = {QStringLiteral("Anno, Numero, ProgressivoPratica")};
    return t;
}

// The unique key on Data allows one rate per date, so a changed rate for a known date has to
// update or replace the row. The Chiave column gets no index here, because ConIndiceChiave does
// not list these tables.
DefinizioneTabella tabellaTassi(const QString &nome)
{
    DefinizioneTabella t;
    t.nome = nome;
    t.colonne = {col("Data", T::Date), col("Tasso", T::Single), testo("Chiave", 15),
                 testo("Causale", 255), siNo("TassoAuto")};
    t.chiavePrimaria = {QStringLiteral("Data")};
    return t;
}

DefinizioneTabella tabellaEuribor(const QString &nome)
{
    DefinizioneTabella t;
    t.nome = nome;
    // The layout comes to 17 columns: the date, 15 periods from 1settimana to 12mesi, and the
    // flag. The period names begin with a digit, so SQL that mentions them must quote them, as
    // definizioneColonnaSql does. They have no default: a period left out stays null and can be
    // told from a rate of 0.
    t.colonne = {col("Data", T::Date)};
    for (const char *c : {"1settimana", "2settimane", "3settimane", "1mese", "2mesi", "3mesi", "4mesi",
                          "5mesi", "6mesi", "7mesi", "8mesi", "9mesi", "10mesi", "11mesi", "12mesi"})
        t.colonne << col(c, T::Single);
    t.colonne << siNo("TassoRicavato");
    t.chiavePrimaria = {QStringLiteral("Data")};
    return t;
}

DefinizioneTabella tabellaIndici(const QString &nome)
{
    DefinizioneTabella t;
    t.nome = nome;
    // One row per year with twelve month columns. The months default to 0, so a row inserted with
    // only GEN and FEB reads 0 from MAR to DIC, and a missing index looks the same as a stored 0.
    t.colonne = {col("Anno", T::Integer)};
    for (const char *m : {"GEN", "FEB", "MAR", "APR", "MAG", "GIU", "LUG", "AGO", "SET", "OTT", "NOV", "DIC"})
        t.colonne << col(m, T::Single, "0");
    t.chiavePrimaria = {QStringLiteral("Anno")};
    return t;
}

} // namespace

// Names come out in declaration order and with their declared case, so a caller that looks one up
// must choose the case rule itself, as istruzioniCreazione does.
QStringList DefinizioneTabella::nomiColonne() const
{
    QStringList out;
    for (const DefinizioneColonna &c : colonne)
        out << c.nome;
    return out;
}

// For Risoluzione this gives the quoted name, the declared type for Text of size 20, then DEFAULT
// '1024x768'. The default is appended without escaping, so it must already be a valid SQL literal.
QString definizioneColonnaSql(const DefinizioneColonna &c)
{
    QString s = db::quoteIdentifier(c.nome) + ' ' + db::declaredType(c.tipo, c.dimensione);
    if (!c.defaultSql.isEmpty())
        s += QStringLiteral(" DEFAULT ") + c.defaultSql;
    return s;
}

// The statements must run in list order, since an index can only be made on an existing table.
// None has IF NOT EXISTS, so running them where the table is already present fails.
QStringList istruzioniCreazione(const DefinizioneTabella &t, const QString &schemaName)
{
    // The schema name is put in unquoted, so it must be a plain identifier such as main; an empty
    // one leaves the names unqualified.
    const QString prefix = schemaName.isEmpty() ? QString() : schemaName + '.';
    QStringList cols;
    for (const DefinizioneColonna &c : t.colonne)
        cols << definizioneColonnaSql(c);
    QStringList out;
    out << QStringLiteral("CREATE TABLE %1%2 (%3)").arg(prefix, db::quoteIdentifier(t.nome), cols.join(", "));
    // The index name does not vary with the entry, so chiavePrimaria can hold at most one string;
    // a second would ask for the same name again. In SQLite the schema goes before the index name
    // and not before the table after ON. The key is left unquoted because it may be a list of
    // columns, which quoting would turn into one name.
    for (const QString &key : t.chiavePrimaria)
        out << QStringLiteral("CREATE UNIQUE INDEX %1%2 ON %3 (%4)")
                   .arg(prefix, db::quoteIdentifier(t.nome + QStringLiteral("_PrimaryKey")),
                        db::quoteIdentifier(t.nome), key);
    // Both tests are needed: TassiDebitori has a Chiave column but is not listed, and a definition
    // with a listed name but no such column would make the index statement fail.
    if (ConIndiceChiave(t.nome) && t.nomiColonne().contains(QStringLiteral("Chiave"), Qt::CaseInsensitive))
        out << IstruzioneIndiceChiave(t.nome, schemaName);
    return out;
}

// The comparison ignores case, as SQLite does for table names. Scal is not listed, so it gets no
// index although it shares its layout with ScalTot.
bool ConIndiceChiave(const QString &tabella)
{
    for (const char *t : {"Dati", "PraticheEsaurite", "ScalTot", "Scaglioni", "RaccoltaInformazioni"})
        if (tabella.compare(QLatin1String(t), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The index is not unique, since one case key may appear on many rows. Its suffix differs from
// _PrimaryKey, so both indexes can exist on Dati and Scaglioni. Run again on a table that already
// has it, the statement fails, so check first.
QString IstruzioneIndiceChiave(const QString &tabella, const QString &schemaName)
{
    const QString prefix = schemaName.isEmpty() ? QString() : schemaName + '.';
    return QStringLiteral("CREATE INDEX %1%2 ON %3 (Chiave)")
        .arg(prefix, db::quoteIdentifier(tabella + QStringLiteral("_Chiave")), db::quoteIdentifier(tabella));
}

const DefinizioneTabella &tabellaDati()
{
    // Built on the first call and kept until the program ends, so the reference stays valid; a
    // caller wanting a variant must change a copy.
    static const DefinizioneTabella t = costruisciDati();
    return t;
}

DefinizioneTabella tabellaPraticheEsaurite()
{
    // A copy, so the edits below leave the shared Dati definition as it is. Both are needed: the
    // old name would create Dati twice, and the old key would refuse repeated case numbers.
    DefinizioneTabella t = tabellaDati();
    t.nome = QStringLiteral("PraticheEsaurite");
    t.chiavePrimaria.clear(); // nothing seeks into it
    return t;
}

// No key is set, so several rows may share the same date and case key.
DefinizioneTabella tabellaRigaScalare(const QString &nome)
{
    DefinizioneTabella t;
    t.nome = nome;
    t.colonne = {
        col("Tasso", T::Single),
        col("TassoSoglia", T::Single),
        col("Tasso_Deb", T::Single),
        col("Data", T::Date),
        col("Anticipo", T::Double),
        col("AnticipoE", T::Double),
        testo("Chiave", 15),
        testo("Causale", 255),
        siNo("TassoAuto"),
        testo("ValutaOriginaria", 1),
        siNo("ImputazioneACapitale"),
        siNo("TassoDebitore"),
        siNo("Accessorio"),
    };
    return t;
}

const DefinizioneTabella &tabellaScaglioni()
{
    static const DefinizioneTabella t = [] {
        DefinizioneTabella s;
        s.nome = QStringLiteral("Scaglioni");
        // IDScaglione defaults to 0 but is also the unique key: one row can be inserted without
        // it, a second would collide on 0. Inserts should therefore state the ID.
        s.colonne = {
            col("IDScaglione", T::Long, "0"),
            testo("Chiave", 15),
            col("DataInizio", T::Date),
            col("DataFine", T::Date),
            col("ImportoMinimo", T::Currency, "0"),
            col("ImportoMassimo", T::Currency, "0"),
            col("ImportoMinimoE", T::Currency, "0"),
            col("ImportoMassimoE", T::Currency, "0"),
            col("Tasso", T::Currency, "0"),
            testo("Valuta", 1),
            siNo("TassoDebitore"),
        };
        s.chiavePrimaria = {QStringLiteral("IDScaglione")};
        return s;
    }();
    return t;
}

const DefinizioneTabella &tabellaRendimenti(const QString &nome)
{
    auto make = [](const QString &n) {
        DefinizioneTabella s;
        s.nome = n;
        // No defaults on the numbers: a yield row always states them.
        s.colonne = {col("Data", T::Date), col("Lordo", T::Currency), col("Imposta", T::Currency),
                     col("Netto", T::Currency), testo("Chiave", 15, "'VELSOR'")};
        s.chiavePrimaria = {QStringLiteral("Data")};
        return s;
    };
    // The first call builds both definitions, whichever name was asked for.
    static const DefinizioneTabella rendistato = make(QStringLiteral("Rendistato"));
    static const DefinizioneTabella bot = make(QStringLiteral("Rendimento_BOT"));
    // The match is exact and case-sensitive, and any name other than Rendistato gives the
    // Rendimento_BOT definition, so a misspelt name raises no error.
    return nome == rendistato.nome ? rendistato : bot;
}

const DefinizioneTabella &tabellaTassiDebitori()
{
    static const DefinizioneTabella t = [] {
        DefinizioneTabella s;
        s.nome = QStringLiteral("TassiDebitori");
        s.colonne = {testo("Chiave", 15)};
        // The columns run by band, not by kind: ScopertoDa_0, ScopertoFinoA_0, TassoDebitore_0,
        // then the same with _1 and _2, which with Chiave makes ten.
        for (int i = 0; i < 3; ++i) {
            // The column is filled in directly because col takes a fixed C string, while this name
            // is put together at run time.
            for (const char *c : {"ScopertoDa_", "ScopertoFinoA_", "TassoDebitore_"})
                s.colonne << DefinizioneColonna{QString::fromUtf8(c) + QString::number(i), T::Currency, 0,
                                                QStringLiteral("0")};
        }
        return s;
    }();
    return t;
}

const DefinizioneTabella &tabellaRaccoltaInformazioni()
{
    // The empty last member means no unique key, so a case can have several rows, even for the
    // same Pannello.
    static const DefinizioneTabella t{QStringLiteral("RaccoltaInformazioni"),
                                      {testo("Chiave", 15), col("Pannello", T::Integer), testo("Valore", 255)},
                                      {}};
    return t;
}

const DefinizioneTabella &tabellaPreferenze()
{
    // With these defaults a row inserted without values already holds usable preferences; only
    // VersioneTestiRisposte and SimboloEuroTestiRisposte start as null. The backslash in the
    // UnitàBackup default is doubled for C++ alone: the SQL literal has one, which SQLite takes as
    // an ordinary character.
    static const DefinizioneTabella t{QStringLiteral("Preferenze"),
                                      {
                                          testo("SimboloEuro", 10, "'€'"),
                                          siNo("AllineaPulsantiInAlto", true),
                                          siNo("MostraNovità", true),
                                          siNo("MostraCopyRight", true),
                                          siNo("MemorizzaFinestre", true),
                                          siNo("UtilizzaWord", true),
                                          testo("Risoluzione", 20, "'1024x768'"),
                                          siNo("MostraPulsantiAiuto", true),
                                          testo("UnitàBackup", 255, "'A:\\'"),
                                          siNo("InfoInsDatiGiuridiciUsura", true),
                                          siNo("InfoInsPagamentiUsura", true),
                                          siNo("AvvisoAggiornamentoOnLine", true),
                                          col("VersioneTestiRisposte", T::Long),
                                          testo("SimboloEuroTestiRisposte", 10),
                                      },
                                      {}};
    return t;
}

const DefinizioneTabella &tabellaCoefficienti()
{
    // Column order matters here: RicreaCoefficientiDiCorrezione knows the current layout by
    // DataFineMin being the second column, and renames positions 1 to 4 of an older table in this
    // same order. A change here must be made there too.
    static const DefinizioneTabella t{QStringLiteral("CoefficientiDiCorrezione"),
                                      {col("Indice", T::Integer), col("DataFineMin", T::Date),
                                       col("DataFineMax", T::Date), col("DataInizioMin", T::Date),
                                       col("DataInizioMax", T::Date), col("Coefficiente", T::Single)},
                                      {}};
    return t;
}

// The tables left out are Scaglioni, TassiDebitori, Rendistato and Rendimento_BOT. The view from
// istruzioneVistaTassiSoglia is not part of the list either and has to be run separately.
QList<DefinizioneTabella> tabelleArchivio()
{
    QList<DefinizioneTabella> out;
    out << tabellaDati() << tabellaPraticheEsaurite() << tabellaRigaScalare(QStringLiteral("Scal"))
        << tabellaRigaScalare(QStringLiteral("ScalTot")) << tabellaRaccoltaInformazioni();
    for (const char *n : {"Tas_Lega", "Tas_Uffi", "Tas_Prim", "Tas_INPS", "Tas_OOPP", "Tas_Mora", "Tas_Fondiario",
                          "Tas_Rimborsi", "Tas_Ritardo", "Tas_Dilazioni", "Tas_MoraPagamento"})
        out << tabellaTassi(QString::fromUtf8(n));
    out << tabellaEuribor(QStringLiteral("Tas_Euribor360")) << tabellaEuribor(QStringLiteral("Tas_Euribor365"));

    DefinizioneTabella categorie{QStringLiteral("CategorieOperazioni"),
                                 {col("IDCategoriaOperazione", T::Long), testo("CategoriaOperazione", 255)},
                                 {QStringLiteral("IDCategoriaOperazione")}};
    // IDCategoriaOperazione refers to CategorieOperazioni by value only, with no foreign key
    // declared, so the database does not stop a row from naming an unknown category.
    DefinizioneTabella usura{QStringLiteral("Tas_Usura"),
                             {col("IDTassoUsura", T::Long), col("PeriodoDal", T::Date), col("PeriodoAl", T::Date),
                              col("IDCategoriaOperazione", T::Long), col("ImportoMinimo", T::Single),
                              col("ImportoMassimo", T::Single), col("TassoMedio", T::Single),
                              testo("Causale", 255), siNo("TassoAuto"), testo("ValutaOriginaria", 1)},
                             {QStringLiteral("IDTassoUsura")}};
    out << categorie << usura;
    for (const char *n : {"IndiciCostoVita", "IndiciScalaMobile", "IndiciCollettivitàNazionale",
                          "IndiciPrezziProduzione", "IndiciCostoCostruzioni", "IndiciCostoVitaBolzano",
                          "IndiciPrezziConsumoBolzano"})
        out << tabellaIndici(QString::fromUtf8(n));
    out << tabellaCoefficienti() << tabellaPreferenze();
    out << DefinizioneTabella{QStringLiteral("Salvataggi"),
                              {col("IDBackup", T::Long), col("Data", T::Date), testo("Percorso", 255),
                               col("Pratiche", T::Long), col("Versione_Major", T::Byte),
                               col("Versione_Minor", T::Byte), col("Versione_Revision", T::Byte)},
                              {QStringLiteral("IDBackup")}};
    return out;
}

// The inner join leaves out a threshold row whose category is not in CategorieOperazioni. The AS
// names fix the result column names, which SQLite does not promise for bare t.X expressions.
// IDTassoUsura comes last in the sort to settle rows equal in all else.
QString istruzioneVistaTassiSoglia()
{
    // A fixed order, so that the threshold look-up's "first matching row" does not depend on
    // how the engine happens to return rows: by quarter, category, then the band's lower limit.
    return QStringLiteral(
        "CREATE VIEW qryTassiSoglia AS SELECT t.IDTassoUsura AS IDTassoUsura, t.PeriodoDal AS PeriodoDal, "
        "t.PeriodoAl AS PeriodoAl, t.IDCategoriaOperazione AS IDCategoriaOperazione, "
        "c.CategoriaOperazione AS CategoriaOperazione, t.ImportoMinimo AS ImportoMinimo, "
        "t.ImportoMassimo AS ImportoMassimo, t.TassoMedio AS TassoMedio, t.TassoAuto AS TassoAuto, "
        "t.ValutaOriginaria AS ValutaOriginaria "
        "FROM Tas_Usura t INNER JOIN CategorieOperazioni c ON t.IDCategoriaOperazione = c.IDCategoriaOperazione "
        "ORDER BY t.PeriodoDal, t.PeriodoAl, t.IDCategoriaOperazione, t.ImportoMinimo, t.ImportoMassimo, "
        "t.IDTassoUsura");
}

} // namespace schema::detail

namespace schema {

const QStringList &CategorieOperazioni()
{
    // Eleven names, each to be kept exactly as spelt if compared with stored text. The second is
    // one string written over two source lines, so a comma between its halves would not belong
    // there. The mortgage entry ending 30-06-2004 stays beside the fixed and variable ones that
    // start the next day, so older periods keep their category.
    static const QStringList c = {
        QStringLiteral("Anticipi, sconti commerciali e altri finanziamenti alle imprese effettuati dalle banche"),
        QStringLiteral("Anticipi, sconti commerciali, crediti personali e altri finanziamenti effettuati dagli "
                       "intermediari non bancari"),
        QStringLiteral("Aperture di credito in conto corrente"),
        QStringLiteral("Crediti personali e altri finanziamenti alle famiglie effettuati dalle banche"),
        QStringLiteral("Credito finalizzato all'acquisto rateale"),
        QStringLiteral("Factoring"),
        QStringLiteral("Leasing"),
        QStringLiteral("Mutuo con garanzia reale (fino al 30-06-2004)"),
        QStringLiteral("Prestiti contro cessione del quinto dello stipendio"),
        QStringLiteral("Mutuo con garanzia reale a tasso fisso (dal 01-07-2004)"),
        QStringLiteral("Mutuo con garanzia reale a tasso variabile (dal 01-07-2004)"),
    };
    return c;
}

} // namespace schema
