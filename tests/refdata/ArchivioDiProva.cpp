#include "ArchivioDiProva.h"

#include <QMap>

namespace refdatatest {

namespace {

const char *kDdl = R"(
CREATE TABLE Tas_Lega (Data DATETIME, Tasso SINGLE, Chiave TEXT(15), Causale TEXT(255), TassoAuto YESNO);
CREATE UNIQUE INDEX Tas_Lega_PrimaryKey ON Tas_Lega (Data);
CREATE TABLE Tas_Uffi (Data DATETIME, Tasso SINGLE, Chiave TEXT(15), Causale TEXT(255), TassoAuto YESNO);
CREATE UNIQUE INDEX Tas_Uffi_PrimaryKey ON Tas_Uffi (Data);
CREATE TABLE Tas_Mora (Data DATETIME, Tasso SINGLE, Chiave TEXT(15), Causale TEXT(255), TassoAuto YESNO);
CREATE UNIQUE INDEX Tas_Mora_PrimaryKey ON Tas_Mora (Data);
CREATE TABLE Tas_Prim (Data DATETIME, Tasso SINGLE, Chiave TEXT(15), Causale TEXT(255), TassoAuto YESNO);
CREATE TABLE Rendimento_BOT (Data DATETIME, Lordo CURRENCY, Imposta CURRENCY, Netto CURRENCY, Chiave TEXT(15) DEFAULT 'VELSOR');
CREATE UNIQUE INDEX Rendimento_BOT_PrimaryKey ON Rendimento_BOT (Data);
CREATE TABLE IndiciCostoVita (Anno SMALLINT, GEN SINGLE DEFAULT 0, FEB SINGLE DEFAULT 0, MAR SINGLE DEFAULT 0,
  APR SINGLE DEFAULT 0, MAG SINGLE DEFAULT 0, GIU SINGLE DEFAULT 0, LUG SINGLE DEFAULT 0, AGO SINGLE DEFAULT 0,
  "SET" SINGLE DEFAULT 0, OTT SINGLE DEFAULT 0, NOV SINGLE DEFAULT 0, DIC SINGLE DEFAULT 0);
CREATE UNIQUE INDEX IndiciCostoVita_PrimaryKey ON IndiciCostoVita (Anno);
CREATE TABLE CoefficientiDiCorrezione (Indice SMALLINT, DataFineMin DATETIME, DataFineMax DATETIME,
  DataInizioMin DATETIME, DataInizioMax DATETIME, Coefficiente SINGLE);
CREATE TABLE CategorieOperazioni (IDCategoriaOperazione LONG, CategoriaOperazione TEXT(255));
CREATE UNIQUE INDEX CategorieOperazioni_PrimaryKey ON CategorieOperazioni (IDCategoriaOperazione);
CREATE TABLE Tas_Usura (IDTassoUsura LONG, PeriodoDal DATETIME, PeriodoAl DATETIME, IDCategoriaOperazione LONG,
  ImportoMinimo SINGLE, ImportoMassimo SINGLE, TassoMedio SINGLE, Causale TEXT(255), TassoAuto YESNO,
  ValutaOriginaria TEXT(1));
CREATE UNIQUE INDEX Tas_Usura_PrimaryKey ON Tas_Usura (IDTassoUsura);
)";

QString ddlEuribor(const QString &nome)
{
    QStringList c = {"Data DATETIME"};
    for (const char *t : {"1settimana", "2settimane", "3settimane", "1mese", "2mesi", "3mesi", "4mesi", "5mesi",
                          "6mesi", "7mesi", "8mesi", "9mesi", "10mesi", "11mesi", "12mesi"})
        c << db::quoteIdentifier(QString::fromLatin1(t)) + " SINGLE";
    c << "TassoRicavato YESNO";
    return QStringLiteral("CREATE TABLE %1 (%2); CREATE UNIQUE INDEX %1_PrimaryKey ON %1 (Data);").arg(nome, c.join(", "));
}

} // namespace

db::Database nuovoArchivio(const QString &path, const QDate &dataLimite)
{
    db::Database a = db::Database::open(path, QStringLiteral("chiavediprova"), db::OpenMode::Create);
    a.execScript(QString::fromLatin1(kDdl));
    a.execScript(ddlEuribor("Tas_Euribor360"));
    a.execScript(ddlEuribor("Tas_Euribor365"));
    // The last two built-in yield rows stand for the 248 of a real archive.
    a.exec("INSERT INTO Rendimento_BOT VALUES ('2008-09-01', 4.303, 12.5, 3.7651, 'VELSOR')");
    a.exec("INSERT INTO Rendimento_BOT VALUES ('2008-10-01', 4.306, 12.5, 3.7678, 'VELSOR')");
    const QStringList categorie = {
        "Anticipi, sconti commerciali e altri finanziamenti alle imprese effettuati dalle banche",
        "Anticipi, sconti commerciali, crediti personali e altri finanziamenti effettuati dagli intermediari non bancari",
        "Aperture di credito in conto corrente",
        "Crediti personali e altri finanziamenti alle famiglie effettuati dalle banche",
        "Credito finalizzato all'acquisto rateale",
        "Factoring",
        "Leasing",
        "Mutuo con garanzia reale (fino al 30-06-2004)",
        "Prestiti contro cessione del quinto dello stipendio",
        "Mutuo con garanzia reale a tasso fisso (dal 01-07-2004)",
        "Mutuo con garanzia reale a tasso variabile (dal 01-07-2004)"};
    for (int i = 0; i < categorie.size(); ++i)
        a.exec("INSERT INTO CategorieOperazioni VALUES (?, ?)", {i + 1, categorie.at(i)});
    // One built-in window of each family.
    a.exec("INSERT INTO CoefficientiDiCorrezione VALUES (0, '1996-01-01', ?, '1993-01-01', '1995-12-31', 1.141)", {dataLimite});
    a.exec("INSERT INTO CoefficientiDiCorrezione VALUES (1, '1992-02-01', ?, '1982-10-01', '1992-01-31', 1.0009)", {dataLimite});
    return a;
}

QMap<QString, qlonglong> conteggi(const db::Database &a)
{
    QMap<QString, qlonglong> out;
    for (const QString &t : a.tables())
        out[t] = a.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db::quoteIdentifier(t))).toLongLong();
    return out;
}

} // namespace refdatatest
