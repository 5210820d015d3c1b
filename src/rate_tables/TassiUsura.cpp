/*
 * Loads, describes and edits usury rate rows, which hold a period, an operation category, an
 * amount class and an average rate. The full lists come from qryTassiSoglia, while the periods,
 * the single-row read and the writes use Tas_Usura. The threshold is worked out on demand from the
 * average rate and the start of the period, and the texts about it choose their wording by the
 * same date test. Rows flagged TassoAuto are refused for change and deletion twice, by fornita and
 * again in the statement's WHERE; rows written here carry the flag as false.
 */
#include "rate_tables/TassiUsura.h"

#include "foundation/Errore.h"
#include "foundation/FunzioniDatabase.h"
#include "foundation/numeric/Formati.h"
#include "foundation/numeric/Valori.h"
#include "ledger/Riferimenti.h"
#include "rate_tables/TabelleTassi.h"
#include "schema/Schema.h"

#include <QStringList>

namespace rate_tables {

namespace {

// riga reads these fields by position, 0 to 8, so a field added or moved here must be moved there
// too.
const QString kCampiVista = QStringLiteral(
    "IDTassoUsura, PeriodoDal, PeriodoAl, CategoriaOperazione, ImportoMinimo, ImportoMassimo, ValutaOriginaria, "
    "TassoMedio, TassoAuto");
// IDTassoUsura comes last as a tie-breaker, so rows alike in period, category and amounts still
// have a fixed order.
const QString kOrdine = QStringLiteral(" ORDER BY PeriodoDal, PeriodoAl, CategoriaOperazione COLLATE %1, "
                                       "ImportoMinimo, ImportoMassimo, IDTassoUsura")
                            .arg(QString::fromLatin1(db::kCollazioneSenzaMaiuscole));

num::Currency importo(const QVariant &v)
{
    if (v.isNull())
        return {};
    return db::toCurrency(v);
}

RigaUsura riga(const db::Row &r)
{
    RigaUsura u;
    u.IDTassoUsura = r.at(0).toInt();
    u.PeriodoDal = r.at(1).toDate();
    u.PeriodoAl = r.at(2).toDate();
    u.CategoriaOperazione = r.at(3).isNull() ? QString() : r.at(3).toString();
    u.ImportoMinimo = importo(r.at(4));
    u.ImportoMassimo = importo(r.at(5));
    u.ValutaOriginaria = r.at(6).isNull() ? QString() : r.at(6).toString();
    // Stays an optional, unlike the amounts above, so that a row without an average rate can be
    // shown as blank instead of as a rate of 0.
    u.TassoMedio = num::numberOf(r.at(7));
    // A Null flag counts as false, in line with the ifnull(TassoAuto, 0) = 0 of the write
    // statements.
    u.TassoAuto = !r.at(8).isNull() && r.at(8).toBool();
    return u;
}

QList<RigaUsura> righe(const db::Rows &rows)
{
    QList<RigaUsura> out;
    out.reserve(rows.size());
    for (const db::Row &r : rows)
        out.append(riga(r));
    return out;
}

QString messaggioAssente(qint32 id)
{
    return QStringLiteral("Il tasso di usura %1 non è più presente nell'archivio").arg(id);
}

// The typed row's checks that do not need the user's attention on a field: the window has made
// those already; these keep the archive sound whoever calls.
void verifica(const db::Database &a, const TassoUsuraDigitato &d)
{
    if (!d.PeriodoDal.isValid())
        throw Errore(QStringLiteral("E' necessario indicare la data iniziale"));
    if (!d.PeriodoAl.isValid())
        throw Errore(QStringLiteral("E' necessario indicare la data finale"));
    // Only an end before the start is refused; a period of a single day passes.
    if (d.PeriodoAl < d.PeriodoDal)
        throw Errore(kMessaggioFineAnterioreUsura);
    // Zero is refused for the maximum only: a zero minimum is a valid class, which
    // DescriviClasseImporto words as "fino a" or "qualsiasi importo".
    if (d.ImportoMassimo == num::Currency())
        throw Errore(QStringLiteral("E' necessario indicare l'importo massimo"));
    if (a.scalar(QStringLiteral("SELECT count(*) FROM CategorieOperazioni WHERE IDCategoriaOperazione = ?"),
                 {d.IDCategoriaOperazione})
            .toInt()
        == 0)
        throw Errore(QStringLiteral("La categoria di operazioni scelta non è presente nell'archivio"));
}

QVariantList valori(const TassoUsuraDigitato &d)
{
    // The order matches the column lists of both the INSERT, which puts the id in front, and the
    // UPDATE, which adds it at the end for its WHERE. A value added here needs its column at the
    // same place in both. An edited row also takes kCausaleUsuraUtente and kValutaEuro, whatever
    // it held before.
    return {d.PeriodoDal,
            d.PeriodoAl,
            d.IDCategoriaOperazione,
            num::asSingle(d.ImportoMinimo.toDouble()),
            num::asSingle(d.ImportoMassimo.toDouble()),
            num::asSingle(num::roundHalfAwayFromZero(d.TassoMedio, 3)),
            kCausaleUsuraUtente,
            false,
            kValutaEuro};
}

// Whether the row exists and is supplied; throws when it is not there.
bool fornita(const db::Database &a, qint32 id)
{
    const auto r = a.queryOne(QStringLiteral("SELECT TassoAuto FROM Tas_Usura WHERE IDTassoUsura = ?"), {id});
    if (!r)
        throw Errore(messaggioAssente(id));
    return !r->at(0).isNull() && r->at(0).toBool();
}

} // namespace

QString Trimestre::testo() const
{
    return num::formatDate(dal) + QStringLiteral(" - ") + num::formatDate(al);
}

QList<RigaUsura> CaricaTassiUsura(const db::Database &archivio)
{
    return righe(archivio.query(QStringLiteral("SELECT %1 FROM qryTassiSoglia").arg(kCampiVista) + kOrdine));
}

QList<RigaUsura> CaricaTassiUsura(const db::Database &archivio, const Trimestre &trimestre)
{
    // Both dates must match exactly; a row whose period only overlaps the quarter is not returned.
    return righe(archivio.query(
        QStringLiteral("SELECT %1 FROM qryTassiSoglia WHERE PeriodoDal = ? AND PeriodoAl = ?").arg(kCampiVista) + kOrdine,
        {trimestre.dal, trimestre.al}));
}

QList<Trimestre> TrimestriUsura(const db::Database &archivio)
{
    QList<Trimestre> out;
    // DISTINCT folds the rows of one period, whatever their category and amounts, into one entry,
    // and the newest period comes first.
    for (const db::Row &r : archivio.query(QStringLiteral(
             "SELECT DISTINCT PeriodoDal, PeriodoAl FROM Tas_Usura ORDER BY PeriodoDal DESC, PeriodoAl DESC")))
        out.append({r.at(0).toDate(), r.at(1).toDate()});
    return out;
}

QString DescriviClasseImporto(num::Currency curMinimo, num::Currency curMassimo, const QString &strValuta,
                              const QString &strSimboloEuro)
{
    const bool euro = strValuta == kValutaEuro;
    const QString simbolo = (euro ? strSimboloEuro : strValuta) + QStringLiteral(". ");
    const QString formato = euro ? QStringLiteral("###,###,##0.00") : QStringLiteral("###,###,##0");
    const auto f = [&](num::Currency c) { return num::formatNumber(c.toDouble(), formato); };
    const num::Currency zero;
    const num::Currency senzaLimite = num::Currency::fromWhole(kSenzaLimite);
    // A zero minimum is settled by this test and the next, so the later ones deal with classes
    // that have a lower bound. A class from 0 to 5000 reads "fino a" 5000, provided 5000 is under
    // kSenzaLimite.
    if (curMinimo == zero && curMassimo < senzaLimite)
        return QStringLiteral("fino a ") + simbolo + f(curMassimo);
    if (curMinimo == zero)
        return QStringLiteral("qualsiasi importo");
    // The bound is one whole unit lower than above: a maximum of kSenzaLimite less 0.01 reads as
    // "oltre" here, but as "fino a" when the minimum is zero.
    if (curMinimo > zero && curMassimo > num::Currency::fromWhole(kSenzaLimite - 1))
        return QStringLiteral("oltre ") + simbolo + f(curMinimo);
    if (curMinimo > zero)
        return QStringLiteral("da ") + simbolo + f(curMinimo) + QStringLiteral(" a ") + simbolo + f(curMassimo);
    // Reached only with a negative minimum, which gets an empty text.
    return {};
}

// Only the start of the period decides: one that begins before the date and ends after it keeps
// the earlier rule throughout.
bool RegolaSogliaDL70(const QDate &periodoDal) { return periodoDal >= ledger::dataSogliaDL70(); }

double SogliaUsura(const RigaUsura &r)
{
    // A missing average gives 0 here, while TestoSoglia tests for it itself and returns an empty
    // text, so a list shows a blank and not a zero threshold.
    if (!r.TassoMedio)
        return 0;
    return ledger::SogliaDaTassoMedio(*r.TassoMedio, r.PeriodoDal);
}

QString TestoSoglia(const RigaUsura &r)
{
    if (!r.TassoMedio)
        return {};
    return num::formatNumber(SogliaUsura(r),
                             RegolaSogliaDL70(r.PeriodoDal) ? QStringLiteral("##0.0000") : QStringLiteral("##0.000"));
}

QString TestoTassoMedio(const RigaUsura &r)
{
    return r.TassoMedio ? num::formatNumber(*r.TassoMedio, QStringLiteral("##0.000")) : QString();
}

QString TestoRegolaSoglia(const QDate &periodoDal)
{
    if (!RegolaSogliaDL70(periodoDal))
        return QStringLiteral("Il tasso-soglia è dato dal tasso medio aumentato del 50%");
    // By this rule an average of 10 gives 12.5 + 4 = 16.5, under the cap of 18, while an average
    // of 20 gives 25 + 4 = 29, which the cap brings down to 28. The cap takes effect for averages
    // above 16.
    return QStringLiteral("Dal 14-05-2011 il tasso-soglia è dato dal tasso medio aumentato del 25% più 4 punti, "
                          "e non supera il tasso medio di oltre 8 punti");
}

// States the rule of TestoRegolaSoglia in other words, so a change to the figures has to reach
// both functions and IntestazioneSoglia.
QString TestoRegolaSogliaVista(const QDate &periodoDal)
{
    if (!RegolaSogliaDL70(periodoDal))
        return QStringLiteral("Il tasso-soglia è calcolato aumentando del 50% il tasso medio");
    return QStringLiteral("Dal 14-05-2011 il tasso-soglia è calcolato aumentando del 25% il tasso medio e "
                          "aggiungendo 4 punti, fino a non più di 8 punti oltre il tasso medio");
}

QString IntestazioneSoglia(const QList<RigaUsura> &righe)
{
    bool prima = false, dopo = false;
    for (const RigaUsura &r : righe)
        (RegolaSogliaDL70(r.PeriodoDal) ? dopo : prima) = true;
    // An empty list leaves both flags false and so gets this heading. The combined one at the end
    // needs rows on both sides of the date.
    if (!dopo)
        return QStringLiteral("(tassi medi + 50%)");
    if (!prima)
        return QStringLiteral("(tassi medi + 25% + 4 punti, max + 8 punti)");
    return QStringLiteral("(tassi medi + 50%; dal 14-05-2011 + 25% + 4 punti, max + 8 punti)");
}

const QStringList &CategorieOpzioni() { return schema::CategorieOperazioni(); }

// Lists the fixed names first, in their own order and present even when the archive lacks them, in
// which case they have no id. The archive's other named categories follow by id.
QList<CategoriaOperazione> CategorieEditor(const db::Database &archivio)
{
    QList<CategoriaOperazione> fisse;
    for (const QString &nome : CategorieOpzioni())
        fisse.append({nome, std::nullopt});
    QList<CategoriaOperazione> altre;
    for (const db::Row &r : archivio.query(QStringLiteral(
             "SELECT IDCategoriaOperazione, CategoriaOperazione FROM CategorieOperazioni ORDER BY IDCategoriaOperazione"))) {
        const QString nome = r.at(1).isNull() ? QString() : r.at(1).toString();
        // The comparison is exact, letter case included, so a name that differs from a fixed one
        // only in case ends up among the others.
        const int i = int(CategorieOpzioni().indexOf(nome));
        if (i >= 0) {
            // Rows arrive in id order, so when two carry the same fixed name the lowest id is kept
            // and the later one is left out.
            if (!fisse[i].id)
                fisse[i].id = r.at(0).toInt();
        } else if (!nome.isEmpty()) {
            altre.append({nome, r.at(0).toInt()});
        }
    }
    return fisse + altre;
}

std::optional<TassoUsuraMemorizzato> LeggiTassoUsura(const db::Database &archivio, qint32 lngIDTassoUsura)
{
    // The LEFT JOIN still returns a rate row whose category is gone, with an empty strCategoria;
    // an inner join would make the row look deleted.
    const auto r = archivio.queryOne(
        QStringLiteral("SELECT t.PeriodoDal, t.PeriodoAl, t.IDCategoriaOperazione, t.ImportoMinimo, t.ImportoMassimo, "
                       "t.TassoMedio, t.TassoAuto, c.CategoriaOperazione FROM Tas_Usura t LEFT JOIN CategorieOperazioni c "
                       "ON t.IDCategoriaOperazione = c.IDCategoriaOperazione WHERE t.IDTassoUsura = ?"),
        {lngIDTassoUsura});
    if (!r)
        return std::nullopt;
    TassoUsuraMemorizzato m;
    m.dati.PeriodoDal = r->at(0).toDate();
    m.dati.PeriodoAl = r->at(1).toDate();
    m.dati.IDCategoriaOperazione = r->at(2).toInt();
    m.dati.ImportoMinimo = importo(r->at(3));
    m.dati.ImportoMassimo = importo(r->at(4));
    // Here a missing average reads as 0, not as an absent value as in riga.
    m.dati.TassoMedio = num::numberOf(r->at(5)).value_or(0.0);
    m.TassoAuto = !r->at(6).isNull() && r->at(6).toBool();
    m.strCategoria = r->at(7).isNull() ? QString() : r->at(7).toString();
    return m;
}

qint32 InserisciTassoUsura(const db::Database &archivio, const TassoUsuraDigitato &dati)
{
    db::Transaction tr(archivio);
    verifica(archivio, dati);
    // The id is requested only after verifica has accepted the row, and inside the transaction
    // that inserts it.
    const qint32 id = ProssimoIdentificativo(archivio, QStringLiteral("Tas_Usura"), QStringLiteral("IDTassoUsura"));
    archivio.exec(QStringLiteral("INSERT INTO Tas_Usura (IDTassoUsura, PeriodoDal, PeriodoAl, IDCategoriaOperazione, "
                                 "ImportoMinimo, ImportoMassimo, TassoMedio, Causale, TassoAuto, ValutaOriginaria) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  QVariantList{id} + valori(dati));
    tr.commit();
    return id;
}

void ModificaTassoUsura(const db::Database &archivio, qint32 lngIDTassoUsura, const TassoUsuraDigitato &dati)
{
    db::Transaction tr(archivio);
    // Ownership is settled before the typed data, so a supplied or vanished row is reported as
    // such even when dati has errors too; fornita itself throws for a vanished one.
    if (fornita(archivio, lngIDTassoUsura))
        throw Errore(kNonModificabile);
    verifica(archivio, dati);
    // A row whose flag was Null passes the WHERE as the user's own and leaves with an explicit
    // false, since valori supplies TassoAuto.
    const int n = archivio.exec(
        QStringLiteral("UPDATE Tas_Usura SET PeriodoDal = ?, PeriodoAl = ?, IDCategoriaOperazione = ?, ImportoMinimo = ?, "
                       "ImportoMassimo = ?, TassoMedio = ?, Causale = ?, TassoAuto = ?, ValutaOriginaria = ? "
                       "WHERE IDTassoUsura = ? AND ifnull(TassoAuto, 0) = 0"),
        valori(dati) + QVariantList{lngIDTassoUsura});
    if (n != 1)
        throw Errore(kNonModificabile);
    tr.commit();
}

void CancellaTassoUsura(const db::Database &archivio, qint32 lngIDTassoUsura)
{
    db::Transaction tr(archivio);
    if (fornita(archivio, lngIDTassoUsura))
        throw Errore(kNonCancellabile);
    const int n = archivio.exec(
        QStringLiteral("DELETE FROM Tas_Usura WHERE IDTassoUsura = ? AND ifnull(TassoAuto, 0) = 0"), {lngIDTassoUsura});
    // fornita has already reported a missing or supplied row by its own message. This count is the
    // last check before the commit, so a DELETE that removed nothing does not pass for a success.
    if (n != 1)
        throw Errore(kNonCancellabile);
    tr.commit();
}

} // namespace rate_tables
