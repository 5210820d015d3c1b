/*
 * Saves a calculated case to the archive, tells whether saving would change what is stored, and
 * deletes a case. A save runs in one transaction: it finds the Dati row by year, number and
 * progressive, compares its stamp with the one the caller read, updates the row, then replaces the
 * case's rows in ScalTot from the work ledger. The test for changes performs that same save inside
 * an outer transaction it never commits and compares the stored rows before and after. Failures
 * leave as exceptions, which MessaggioErroreRegistrazione words for the user when they come from
 * the database.
 */
#include "case_form/RegistraPratica.h"

#include "case_form/ScritturaMovimenti.h"

#include "foundation/Errore.h"
#include "foundation/FunzioniDatabase.h"

#include "schema/Schema.h"

#include <QStringList>
#include <QVariantList>

namespace case_form {
namespace {

// The database's primary result codes a save can meet (db::Error::code()).
enum : int { kPermesso = 3, kOccupato = 5, kBloccato = 6, kSolaLettura = 8, kDiscoPieno = 13 };

// Column names and their values, kept in step by appending to both lists in one call. The UPDATE
// is built from the names and bound from the values, so position n of one must always belong to
// position n of the other.
struct Colonne
{
    QStringList nomi;
    QVariantList valori;
    void operator()(const char *nome, const QVariant &valore)
    {
        nomi << QString::fromLatin1(nome);
        valori << valore;
    }
};

// A missing or invalid date becomes a null variant, so the column is cleared rather than left with
// its earlier date.
QVariant data(const std::optional<QDate> &d) { return d && d->isValid() ? QVariant(*d) : QVariant(); }

// Distinguishes two kinds of nothing: an empty outer optional leaves the column out of the UPDATE,
// so the stored code survives, while an empty inner one writes a null over it.
void codiceTasso(Colonne &c, const char *colonna, int valore)
{
    if (const std::optional<std::optional<QString>> codice = CodiceTassoDaRegistrare(valore))
        c(colonna, codice->has_value() ? QVariant(**codice) : QVariant());
}

// The answers of the case, in the order the row is written; conditional columns only when their
// condition holds.
Colonne colonneDati(const db::Database &archivio, const DatiRegistrazione &d, int movimenti)
{
    const ledger::SchedaPratica &p = d.pratica;
    Colonne c;
    c("Euro", p.Euro);
    // A gross amount left at 0 is the capital, as the gross-amount panel takes it: a capital
    // stored without its gross amount is what the start-up purge removes.
    if (p.Euro) {
        // Only the columns of the case's own currency are written; those of the other currency
        // keep whatever the row already holds.
        c("CapitaleE", p.CapitaleE);
        c("PrecettoE", p.PrecettoE > 0 ? p.PrecettoE : p.CapitaleE);
    } else {
        c("Capitale", p.Capitale);
        c("Precetto", p.Precetto > 0 ? p.Precetto : p.Capitale);
    }
    c("DataInizio", data(p.DataInizio));
    c("DataFine", data(p.DataFine));
    c("TipoCredito", p.TipoCredito);
    c("MaggiorDanno", p.MaggiorDanno);
    c("Rendistato", p.Rendistato);
    c("Rendimento_BOT", p.Rendimento_BOT);
    c("RivalutazioneSuCapitale", p.RivalutazioneSuCapitale);
    c("RivalutazioneSoloSuCapitale", p.RivalutazioneSoloSuCapitale);
    c("IndiciDaUtilizzare", p.IndiciDaUtilizzare);
    c("RivalutazioneEInteressi", p.RivalutazioneEInteressi);
    c("CalcoloSuCapitaleRivalutato", p.CalcoloSuCapitaleRivalutato);
    c("RivalutazioneViaVia", p.RivalutazioneViaVia);
    c("Metodo", p.Metodo);
    c("PeriodoRivalutazione", p.PeriodoRivalutazione);
    c("InteresseLegale", p.InteresseLegale);
    c("TassoFisso", int(p.TassoFisso));
    codiceTasso(c, "TassoDaUtilizzare_19_1_9", p.TassoDaUtilizzare);
    c("TipoVariazioneTasso", p.TipoVariazioneTasso);
    // The direction of a lowered rate is TipoVariazioneTasso's; the points are stored unsigned.
    c("VariazioneTasso", QVariant::fromValue(p.VariazioneTasso < num::Currency() ? -p.VariazioneTasso : p.VariazioneTasso));
    c("TassoMinimo", QVariant::fromValue(p.TassoMinimo));
    c("TassoConvenzionale", QVariant::fromValue(p.TassoConvenzionale));
    c("GiorniInAnno", p.GiorniInAnno);
    c("MesiDi30GG", p.MesiDi30GG);
    c("Anatocismo", p.Anatocismo);
    // Stored inverted: true goes in as 0 and false as 1. TassoDebitore below is treated the same
    // way, so code reading either column must turn it back.
    c("VerificaUsura", p.VerificaUsura ? 0 : 1);
    c("SuperamentoSoglia", p.SuperamentoSoglia);
    // With -1 the column is not part of the UPDATE, and a category stored earlier remains.
    if (p.CategoriaOperazione != -1) {
        // An identifier the table does not know leaves the stored name as it is: the look-up's
        // error marker is never stored as a category.
        const QVariant nome = CercaValore(archivio, QStringLiteral("CategorieOperazioni"), QStringLiteral("CategoriaOperazione"),
                                          QStringLiteral("IDCategoriaOperazione"), p.CategoriaOperazione);
        if (!(nome.typeId() == QMetaType::QString && nome.toString() == kValoreErrore))
            c("CategoriaOperazione", nome);
    }
    c("Movimenti", movimenti);
    c("Annotazioni", p.Annotazioni);
    c("TipoTasso", p.TipoTasso);
    // When the flag is off the three Euribor columns are left out, not cleared, so earlier values
    // stay in the row.
    if (d.bTas_Euribor) {
        c("Euribor_Colonna", d.EuriborPratica.strColonna);
        c("Euribor_Frequenza", d.EuriborPratica.strFrequenza);
        c("Euribor_Giorni", d.EuriborPratica.strGiorni);
    }
    c("TassoDebitore", p.TassoDebitore ? 0 : 1);
    c("InteresseLegale_Deb", p.InteresseLegale_Deb);
    c("TipoTasso_Deb", p.TipoTasso_Deb);
    c("TassoConvenzionale_Deb", QVariant::fromValue(p.TassoConvenzionale_Deb));
    c("TassoFisso_Deb", int(p.TassoFisso_Deb));
    codiceTasso(c, "TassoDaUtilizzare_19_1_9_Deb", p.TassoDaUtilizzare_Deb);
    c("TipoVariazioneTasso_Deb", p.TipoVariazioneTasso_Deb);
    c("VariazioneTasso_Deb", QVariant::fromValue(p.VariazioneTasso_Deb < num::Currency() ? -p.VariazioneTasso_Deb
                                                                                            : p.VariazioneTasso_Deb));
    c("TassoMinimo_Deb", QVariant::fromValue(p.TassoMinimo_Deb));
    if (d.bTas_Euribor_Deb) {
        c("Euribor_Colonna_Deb", d.EuriborPratica_Deb.strColonna);
        c("Euribor_Frequenza_Deb", d.EuriborPratica_Deb.strFrequenza);
        c("Euribor_Giorni_Deb", d.EuriborPratica_Deb.strGiorni);
    }
    c("PrimoGiornoProduttivo", p.PrimoGiornoProduttivo);
    c("DecorrenzaGiornoSuccessivoCambio", p.DecorrenzaGiornoSuccessivoCambio);
    c("CalcoloTassoUsura", p.CalcoloTassoUsura);
    c("TassoUsura", QVariant::fromValue(p.TassoUsura));
    return c;
}

// The ledger columns as one comma-separated list. The copy into ScalTot uses it for both the
// target and the source, which keeps the two sides in the same order, and the comparison of saved
// rows reads the same columns.
QString colonneScal()
{
    QStringList nomi;
    for (const char *c : ledger::kColonneScal)
        nomi << QString::fromLatin1(c);
    return nomi.join(QStringLiteral(", "));
}

} // namespace

PraticaModificataAltrove::PraticaModificataAltrove(QVariant ultimaModifica)
    : std::runtime_error("case saved by another station"), m_ultimaModifica(std::move(ultimaModifica))
{
}

QString PraticaModificataAltrove::domanda() const
{
    return case_entry::DomandaModificataAltrove(m_ultimaModifica);
}

// Nothing means that no such case is stored. A case that exists without a stamp gives an optional
// holding a null variant, so test the optional before looking at the value.
std::optional<QVariant> UltimaModificaArchiviata(const db::Database &archivio, const ledger::SchedaPratica &p)
{
    const std::optional<db::Row> r = archivio.queryOne(
        QStringLiteral("SELECT UltimaModifica FROM Dati WHERE Anno = ? AND Numero = ? AND ProgressivoPratica = ?"),
        {p.Anno, p.Numero, p.ProgressivoPratica});
    if (!r)
        return std::nullopt;
    return r->at(0);
}

// Position in CodiciTasso() to stored code: -1 gives a present but empty code, to be written as
// null; 0 gives the first code; a value equal to the list's size, or below -1, gives nothing, and
// the column is then left alone.
std::optional<std::optional<QString>> CodiceTassoDaRegistrare(int valore)
{
    if (valore == -1)
        return std::optional<QString>();
    if (valore >= 0 && valore < CodiciTasso().size())
        return std::optional<QString>(CodiciTasso().at(valore));
    return std::nullopt;
}

// The closing sentence of the text relies on the save being a single transaction that is undone
// when an exception leaves it. A write moved outside that transaction would make the message
// untrue.
QString MessaggioErroreRegistrazione(const db::Error &e)
{
    QString motivo;
    switch (e.code()) {
    case kOccupato:
    case kBloccato:
        motivo = QStringLiteral("l'archivio è in uso da parte di un'altra postazione o di un altro programma. "
                                "Riprovare tra qualche istante.");
        break;
    case kSolaLettura:
    case kPermesso:
        motivo = QStringLiteral("l'archivio è in sola lettura.");
        break;
    case kDiscoPieno:
        motivo = QStringLiteral("il disco è pieno.");
        break;
    default:
        motivo = e.message();
        break;
    }
    return QStringLiteral("Impossibile registrare la pratica: ") + motivo +
           QStringLiteral("\nNessun dato della pratica è stato modificato nell'archivio.");
}

// Returns the number of user rows saved, or nothing when the case is not calculated, in which case
// the archive is not touched. A missing capital or an unknown case throws Errore, and a stamp that
// differs from the one read throws PraticaModificataAltrove; these checks come before the first
// write.
std::optional<int> RegistraPratica(const db::Database &archivio, const NomeTabella &scal, const DatiRegistrazione &d,
                                   QVariant *ultimaModificaScritta)
{
    const ledger::SchedaPratica &p = d.pratica;
    if (!p.Calcolata)
        return std::nullopt;
    // Without a capital the row is one the start-up purge removes: it is never stored.
    if ((p.Euro ? p.CapitaleE : p.Capitale) <= 0)
        throw Errore(kMsgCapitaleMancante);

    db::Transaction tx(archivio);
    const std::optional<db::Row> riga = archivio.queryOne(
        QStringLiteral("SELECT Chiave, UltimaModifica FROM Dati WHERE Anno = ? AND Numero = ? AND ProgressivoPratica = ?"),
        {p.Anno, p.Numero, p.ProgressivoPratica});
    if (!riga)
        throw Errore(kMsgPraticaNonTrovata);
    const QString chiave = riga->at(0).toString();
    const QVariant archiviata = riga->at(1);
    // Without a stamp from the caller the check is skipped and the save overwrites whatever is
    // stored.
    if (d.ultimaModificaLetta && archiviata != *d.ultimaModificaLetta)
        throw PraticaModificataAltrove(archiviata);
    const int movimenti = int(d.righeUtente.size());

    Colonne c = colonneDati(archivio, d, movimenti);
    // The new stamp is derived from the stored one as well as from the current time, so the row
    // must have been read before this point.
    const QVariant timbro = db::toStorage(case_entry::NuovaUltimaModifica(archiviata, d.adesso));
    c("UltimaModifica", timbro);
    QStringList assegna;
    for (const QString &n : c.nomi)
        assegna << n + QStringLiteral(" = ?");
    QVariantList valori = c.valori;
    // The three key values go last because their placeholders follow those of the SET list.
    valori << p.Anno << p.Numero << p.ProgressivoPratica;
    archivio.exec(QStringLiteral("UPDATE Dati SET %1 WHERE Anno = ? AND Numero = ? AND ProgressivoPratica = ?")
                      .arg(assegna.join(QStringLiteral(", "))),
                  valori);

    // The answer texts as the start-up rebuild writes them, so a start need not write them again.
    schema::ScriviTestiRisposte(archivio, chiave);

    // The work ledger must receive the user rows and then the case key before the copy below:
    // ScalTot rows are found again by Chiave, and the copy takes that column's value from here.
    SostituisciRigheUtente(archivio, scal, d.righeUtente);
    archivio.exec(QStringLiteral("UPDATE %1 SET Chiave = ?").arg(scal.sql()), {chiave});

    // The case's earlier copy goes first, otherwise a second save would add its rows to those
    // already there. Rows whose TassoAuto is not 0 stay in the work ledger and are not archived.
    archivio.exec(QStringLiteral("DELETE FROM ScalTot WHERE Chiave = ?"), {chiave});
    const QString colonne = colonneScal();
    archivio.exec(QStringLiteral("INSERT INTO ScalTot (%1) SELECT %1 FROM %2 WHERE TassoAuto = 0 ORDER BY rowid")
                      .arg(colonne, scal.sql()));
    // As a later reading gives it back.
    const std::optional<QVariant> scritta = UltimaModificaArchiviata(archivio, p);
    tx.commit();
    // Handed out only after the commit, so a save that fails leaves the caller's stamp as it was.
    // The caller can pass this value as ultimaModificaLetta in its next save.
    if (ultimaModificaScritta && scritta)
        *ultimaModificaScritta = *scritta;
    return movimenti;
}

std::optional<int> RegistraPratica(const StatoGlobale &g, const DatiRegistrazione &d, QVariant *ultimaModificaScritta)
{
    return RegistraPratica(g.dbArchivio, g.TabellaLavoro(QStringLiteral("Scal")), d, ultimaModificaScritta);
}

// A save at five past two in the afternoon reads "Pratica registrata alle 14:05:00".
QString TestoPraticaRegistrata(const QDateTime &quando)
{
    return QStringLiteral("Pratica registrata alle ") + quando.toString(QStringLiteral("HH:mm:ss"));
}

// True also when the question cannot be settled by a comparison: the case is not calculated, is
// not in the archive, or its save is refused with Errore. False therefore means that a save went
// through and left the same contents.
bool RegistrazioneCambierebbe(const db::Database &archivio, const NomeTabella &scal, const DatiRegistrazione &dati)
{
    // What another station saved meanwhile is compared like any other stored value.
    DatiRegistrazione d = dati;
    d.ultimaModificaLetta.reset();
    const ledger::SchedaPratica &p = d.pratica;
    if (!p.Calcolata)
        return true;
    // Never committed: the trial save below is undone when this goes out of scope.
    db::Transaction prova(archivio);
    // Snapshot of the stored case as a list of rows: the Dati row without its stamp, then the
    // RaccoltaInformazioni rows, then those of ScalTot. The comparison goes by position, so the
    // ORDER BY clauses matter: without them equal contents could come back in another order and
    // count as a change.
    const auto archiviata = [&]() -> std::optional<QList<QVariantList>> {
        const std::optional<db::Row> dati = archivio.queryOne(
            QStringLiteral("SELECT * FROM Dati WHERE Anno = ? AND Numero = ? AND ProgressivoPratica = ?"),
            {p.Anno, p.Numero, p.ProgressivoPratica});
        if (!dati)
            return std::nullopt;
        // Every save changes the stamp: what counts is what it stamps.
        QVariantList valori = dati->values();
        const qsizetype timbro = dati->names().indexOf(QStringLiteral("UltimaModifica"));
        if (timbro >= 0)
            valori.removeAt(timbro);
        QList<QVariantList> righe{valori};
        const QVariant chiave = dati->value(QStringLiteral("Chiave"));
        for (const db::Row &r : archivio.query(
                 QStringLiteral("SELECT * FROM RaccoltaInformazioni WHERE Chiave = ? ORDER BY Pannello"), {chiave}))
            righe << r.values();
        for (const db::Row &r :
             archivio.query(QStringLiteral("SELECT %1 FROM ScalTot WHERE Chiave = ? ORDER BY rowid").arg(colonneScal()),
                            {chiave}))
            righe << r.values();
        return righe;
    };
    const std::optional<QList<QVariantList>> prima = archiviata();
    if (!prima)
        return true;
    // The real save runs here, work ledger included, and its own commit must stay inside the outer
    // transaction for the trial to be undone. Using the same function keeps the test in agreement
    // with what a save writes.
    try {
        if (!RegistraPratica(archivio, scal, d))
            return true;
    } catch (const Errore &) {
        return true;
    }
    return archiviata() != prima;
}

bool RegistrazioneCambierebbe(const StatoGlobale &g, const DatiRegistrazione &d)
{
    return RegistrazioneCambierebbe(g.dbArchivio, g.TabellaLavoro(QStringLiteral("Scal")), d);
}

// Removes the case row and its dependent rows together or not at all. The Dati row is found by
// number, year and progressive but the other tables by p.Chiave, so the record passed in must
// carry the key under which the case was stored.
void EliminaPratica(const db::Database &archivio, const ledger::SchedaPratica &p)
{
    db::Transaction tx(archivio);
    archivio.exec(QStringLiteral("DELETE FROM Dati WHERE Numero = ? AND Anno = ? AND ProgressivoPratica = ?"),
                  {p.Numero, p.Anno, p.ProgressivoPratica});
    for (const char *tabella : {"RaccoltaInformazioni", "ScalTot", "Scaglioni"})
        archivio.exec(QStringLiteral("DELETE FROM %1 WHERE Chiave = ?").arg(QString::fromLatin1(tabella)), {p.Chiave});
    tx.commit();
}

} // namespace case_form
