/*
 * Carries movements both ways between the grid model and the ledger table, and rebuilds the
 * table's generated rows. TassoAuto divides the rows: saving the grid deletes and reinserts only
 * those where it is 0, and loading turns only those into grid rows. The model also keeps a copy of
 * the whole ledger, so both paths hand it the rows they read from the table. On the writing paths
 * the caller's objects change only after the commit.
 */
#include "case_form/ScritturaMovimenti.h"

#include "ledger/Calendario.h"

#include "schedules/GeneraRigheAutomatiche.h"

#include "foundation/numeric/Formati.h"

#include <algorithm>

namespace case_form {
namespace {

// The columns a movement states; Chiave, TassoSoglia and TassoDebitore keep the table's defaults.
const QString kColonneMovimento = QStringLiteral(
    "Data, Anticipo, AnticipoE, ImputazioneACapitale, Tasso, Tasso_Deb, Causale, TassoAuto, ValutaOriginaria, Accessorio");

// Values are bound by position, so this order must stay that of kColonneMovimento. An empty
// optional goes in as an empty QVariant, not as 0: RigaDaScal later tells a payment of 0 by its
// missing Anticipo.
QVariantList valori(const ledger::RigaScalare &r)
{
    return {r.Data,
            r.Anticipo ? QVariant(*r.Anticipo) : QVariant(),
            r.AnticipoE ? QVariant(*r.AnticipoE) : QVariant(),
            r.ImputazioneACapitale,
            r.Tasso ? QVariant(double(*r.Tasso)) : QVariant(),
            r.Tasso_Deb ? QVariant(double(*r.Tasso_Deb)) : QVariant(),
            r.Causale ? QVariant(*r.Causale) : QVariant(),
            r.TassoAuto,
            r.ValutaOriginaria ? QVariant(*r.ValutaOriginaria) : QVariant(),
            r.Accessorio};
}

} // namespace

ledger::Scal LeggiScal(const db::Database &db, const NomeTabella &tabella)
{
    ledger::Scal scal;
    for (const db::Row &r : db.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(tabella.sql())))
        scal.push_back(ledger::RigaDaRecord(r));
    return scal;
}

ledger::Scal LeggiScal(const StatoGlobale &g)
{
    return LeggiScal(g.DatabaseLavoro(), g.TabellaLavoro(QStringLiteral("Scal")));
}

// The delete runs first, so without the caller's transaction a failing insert would leave the
// ledger short of user rows. An empty list just removes them.
void SostituisciRigheUtente(const db::Database &db, const NomeTabella &tabella, const ledger::Scal &movimenti)
{
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                               .arg(tabella.sql(), kColonneMovimento);
    db.exec(QStringLiteral("DELETE FROM %1 WHERE TassoAuto = 0").arg(tabella.sql()));
    for (const ledger::RigaScalare &r : movimenti)
        db.exec(insert, valori(r));
}

int ScriviMovimentiScal(const db::Database &db, const NomeTabella &tabella, MovimentiModel &model)
{
    const ledger::Scal movimenti = model.RigheScal();
    ledger::Scal scal;
    {
        db::Transaction tx(db);
        SostituisciRigheUtente(db, tabella, movimenti);
        // Read back within the transaction, so the copy also holds the generated rows and the
        // column defaults that the insert leaves out.
        scal = LeggiScal(db, tabella);
        tx.commit();
    }
    model.ImpostaScal(std::move(scal));
    return int(movimenti.size());
}

int ScriviMovimentiScal(const StatoGlobale &g, MovimentiModel &model)
{
    return ScriviMovimentiScal(g.DatabaseLavoro(), g.TabellaLavoro(QStringLiteral("Scal")), model);
}

ledger::Scal GeneraRigheScal(const db::Database &db, const NomeTabella &tabella, const ledger::DatiRiferimento &ref,
                             schedules::ParametriGenerazione &p)
{
    ledger::Scal scal = LeggiScal(db, tabella);
    // The generator works on copies: if it or a later statement throws, p still has its old
    // values, because it is assigned only after the commit.
    schedules::ParametriGenerazione copia = p;
    schedules::GeneraRigheAutomatiche(scal, ref, copia);
    QStringList segnaposti;
    QStringList colonne;
    // Names and placeholders grow together, one "?" per column; ValoriRiga has to give its values
    // in the order of kColonneScal.
    for (const char *c : ledger::kColonneScal) {
        colonne << QString::fromLatin1(c);
        segnaposti << QStringLiteral("?");
    }
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(tabella.sql(), colonne.join(QStringLiteral(", ")), segnaposti.join(QStringLiteral(", ")));
    db::Transaction tx(db);
    // User rows go too, and come back only from scal, so a row missing there is lost.
    db.exec(QStringLiteral("DELETE FROM %1").arg(tabella.sql()));
    for (const ledger::RigaScalare &r : scal)
        db.exec(insert, ledger::ValoriRiga(r));
    tx.commit();
    p = std::move(copia);
    return scal;
}

RigaMovimento RigaDaScal(const ledger::RigaScalare &s, const ContestoGriglia &contesto)
{
    RigaMovimento r;
    const bool lire = s.ValutaOriginaria && *s.ValutaOriginaria == QStringLiteral("L");
    const double importo = (lire ? s.Anticipo : s.AnticipoE).value_or(0.0);
    r.data = ledger::TestoData(s.Data);
    // A payment of 0 is told by its empty Lire column, or by its imputation to capital, which
    // only a payment carries.
    const bool pagamento = importo < 0 || (importo == 0 && (!s.Anticipo || s.ImputazioneACapitale));
    if (s.Accessorio)
        r.tipo = kAccessorio;
    else
        r.tipo = pagamento ? kPagamento : kNuovoCapitale;
    r.valuta = lire ? kLire : kEuro;
    r.forma = lire ? FormaImporto::Lire : FormaImporto::Euro;
    r.importo = num::Currency::fromDouble(num::roundHalfAwayFromZero(importo, DecimaliForma(r.forma)));
    // This tests the sign, not r.tipo, so an accessory row with a negative amount gets an
    // imputation as well.
    if (pagamento)
        r.imputazione = s.ImputazioneACapitale ? kAlCapitale : kAdInteressi;
    if (s.Tasso)
        r.tassoCred = TestoTasso(contesto, LatoGriglia::Creditore, double(*s.Tasso));
    if (s.Tasso_Deb)
        r.tassoDeb = TestoTasso(contesto, LatoGriglia::Debitore, double(*s.Tasso_Deb));
    r.causale = s.Causale.value_or(QString());
    return r;
}

void CaricaGrigliaMovimenti(const db::Database &db, const NomeTabella &tabella, MovimentiModel &model, int movimenti)
{
    if (movimenti < 1)
        return;
    ledger::Scal scal = LeggiScal(db, tabella);
    // These pointers refer to elements of scal, so the grid rows must be built before scal is
    // moved into the model.
    std::vector<const ledger::RigaScalare *> utente;
    for (const ledger::RigaScalare &r : scal)
        if (!r.TassoAuto)
            utente.push_back(&r);
    // Rows without a date come first, and two of them compare as equal, which keeps the ordering
    // valid for the sort. Stability leaves rows of one date in the rowid order LeggiScal read them
    // in.
    std::stable_sort(utente.begin(), utente.end(), [](const ledger::RigaScalare *a, const ledger::RigaScalare *b) {
        if (a->Data.isNull() || b->Data.isNull())
            return a->Data.isNull() && !b->Data.isNull();
        return a->Data < b->Data;
    });
    QList<RigaMovimento> righe;
    // Holds the place of the starting capital, so the ledger's rows begin at the second position;
    // ScriviCapitaleOriginario is called once the rows are in the model.
    righe.append(RigaMovimento{});
    for (const ledger::RigaScalare *r : utente)
        righe.append(RigaDaScal(*r, model.Contesto()));
    if (righe.size() < 2)
        righe.append(RigaMovimento{});
    model.ImpostaScal(std::move(scal));
    model.ImpostaRighe(std::move(righe));
    model.ScriviCapitaleOriginario();
}

void CaricaGrigliaMovimenti(const StatoGlobale &g, MovimentiModel &model, int movimenti)
{
    CaricaGrigliaMovimenti(g.DatabaseLavoro(), g.TabellaLavoro(QStringLiteral("Scal")), model, movimenti);
}

} // namespace case_form
