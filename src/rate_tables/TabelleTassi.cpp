/*
 * Reads and edits dated rate rows in tables whose names come from the program's global lists. A
 * caller first gets a TipoTasso from TipoDelTasso and hands it to the load, insert, modify and
 * delete functions, where tabella checks its family and quotes the table name for the SQL. Dates,
 * amounts and tags travel as bound parameters. A write looks at the present rows inside a
 * transaction, changes one row and commits last, so an exception on the way never reaches the
 * commit. The text functions and CalcolaNetto touch no database.
 */
#include "rate_tables/TabelleTassi.h"

#include "foundation/Errore.h"
#include "foundation/numeric/Formati.h"
#include "foundation/numeric/Valori.h"

namespace rate_tables {

namespace {

QString testo(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

// A value numberOf cannot turn into a number reads as 0, so the caller cannot tell it from a
// stored zero.
double numero(const QVariant &v) { return num::numberOf(v).value_or(0.0); }

num::Currency importo(const QVariant &v)
{
    if (v.isNull())
        return {};
    return db::toCurrency(v);
}

QVariant cur(num::Currency c) { return QVariant::fromValue(c); }

// Currency rounded to a number of decimals, half away from zero (what the field showed).
num::Currency arrotonda(num::Currency c, int decimali)
{
    return num::Currency::fromDouble(num::roundHalfAwayFromZero(c.toDouble(), decimali));
}

// bRendimento is the family the caller's statement is written for. The two families have different
// columns, so a plain table let into a yield statement would be asked for columns such as Lordo.
QString tabella(const TipoTasso &tipo, bool bRendimento)
{
    // Only a TipoTasso made by TipoDelTasso gets here; the family must be the one asked for.
    if (tipo.strTabella.isEmpty() || tipo.bRendimento != bRendimento)
        throw Errore(QStringLiteral("Tabella dei tassi non valida per questa operazione"));
    // SQL takes no bound parameter for a table name, so the name goes into the text, quoted as an
    // identifier.
    return db::quoteIdentifier(tipo.strTabella);
}

// The Chiave of the row of that date: nothing when the table has none.
std::optional<QString> chiaveAllaData(const db::Database &a, const QString &t, const QDate &data)
{
    const auto r = a.queryOne(QStringLiteral("SELECT Chiave FROM %1 WHERE Data = ?").arg(t), {data});
    if (!r)
        return std::nullopt;
    // A Null tag becomes an empty text, which lets callers tell a row without a tag from no row at
    // all.
    return testo(r->at(0));
}

QString messaggioAssente(const QDate &data)
{
    return QStringLiteral("Il tasso del %1 non è più presente nell'archivio").arg(TestoData(data));
}

void verificaData(const QDate &data)
{
    if (!data.isValid())
        throw Errore(QStringLiteral("E' necessario indicare la data"));
}

// The checks a move makes before it writes: the row is there and is the user's, and the new date
// is free (or the row's own).
void verificaSpostamento(const db::Database &a, const QString &t, const QDate &datPrecedente, const QDate &data)
{
    verificaData(data);
    const auto chiave = chiaveAllaData(a, t, datPrecedente);
    if (!chiave)
        throw Errore(messaggioAssente(datPrecedente));
    if (*chiave == kChiaveFornita)
        throw Errore(kNonModificabile);
    // The search is skipped when the date stays the same, because it would find the row itself and
    // refuse a change of the rate alone.
    if (data != datPrecedente && chiaveAllaData(a, t, data))
        throw Errore(MessaggioDataPresente(data));
}

} // namespace

bool TipoRendimento(int intElemento) { return intElemento == kRendimentoBOT || intElemento == kRendistato; }

TipoTasso TipoDelTasso(const StatoGlobale &g, int intElemento)
{
    if (intElemento < 0 || intElemento >= kTipiTasso || intElemento == kTipoEuribor)
        throw Errore(QStringLiteral("Tabella dei tassi non prevista (%1)").arg(intElemento));
    // The sizes are tested before the entry is read, since at() needs an index inside the list;
    // the order of these conditions matters.
    if (g.arrTabelleTassi.size() <= intElemento || g.arrNomiTassi.size() <= intElemento
        || g.arrTassiInseritiUtente.size() <= intElemento || g.arrTabelleTassi.at(intElemento).isEmpty())
        throw Errore(QStringLiteral("Tabella dei tassi non prevista (%1)").arg(intElemento));
    TipoTasso t;
    t.intElemento = intElemento;
    t.strTabella = g.arrTabelleTassi.at(intElemento);
    t.strNome = g.arrNomiTassi.at(intElemento);
    t.strCausaleUtente = g.arrTassiInseritiUtente.at(intElemento);
    t.bRendimento = TipoRendimento(intElemento);
    return t;
}

QList<RigaTasso> CaricaTassi(const db::Database &archivio, const TipoTasso &tipo)
{
    const QString t = tabella(tipo, false);
    QList<RigaTasso> out;
    // The order of the selected columns is what the r.at() indices below rely on, so the two must
    // change together.
    const db::Rows rows =
        archivio.query(QStringLiteral("SELECT Data, Tasso, Causale, Chiave, TassoAuto FROM %1 ORDER BY Data").arg(t));
    out.reserve(rows.size());
    for (const db::Row &r : rows)
        out.append({r.at(0).toDate(), numero(r.at(1)), testo(r.at(2)), testo(r.at(3)), r.at(4).toBool()});
    return out;
}

QList<RigaRendimento> CaricaRendimenti(const db::Database &archivio, const TipoTasso &tipo)
{
    const QString t = tabella(tipo, true);
    QList<RigaRendimento> out;
    const db::Rows rows =
        archivio.query(QStringLiteral("SELECT Data, Lordo, Imposta, Netto, Chiave FROM %1 ORDER BY Data").arg(t));
    out.reserve(rows.size());
    for (const db::Row &r : rows)
        out.append({r.at(0).toDate(), importo(r.at(1)), importo(r.at(2)), importo(r.at(3)), testo(r.at(4))});
    return out;
}

QString TestoData(const QDate &d) { return num::formatDate(d, QStringLiteral("dd-mm-yyyy")); }
QString TestoTasso(double tasso) { return num::formatNumber(tasso, QStringLiteral("##0.000")); }
QString TestoLordo(num::Currency lordo) { return num::formatNumber(lordo.toDouble(), QStringLiteral("##0.000")); }
QString TestoImposta(num::Currency imposta) { return num::formatNumber(imposta.toDouble(), QStringLiteral("##0.00")); }
QString TestoNetto(num::Currency netto) { return num::formatNumber(netto.toDouble(), QStringLiteral("##0.000000")); }

namespace {

// a / b rounded half to even, b > 0.
std::int64_t dividiPari(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    std::int64_t r = a % b;
    // C++ division truncates toward zero, so a negative a leaves a negative remainder. This step
    // turns the result into a floor with a remainder from 0 to b - 1: -7 / 2 gives -3 and -1,
    // which become -4 and 1.
    if (r < 0) {
        r += b;
        --q;
    }
    // Past the half goes up, and an exact half goes up only from an odd quotient: 5 / 2 stays at
    // 2, while 7 / 2 goes from 3 to 4.
    if (2 * r > b || (2 * r == b && (q % 2 != 0)))
        ++q;
    return q;
}

} // namespace

num::Currency CalcolaNetto(num::Currency lordo, num::Currency imposta)
{
    // In units of 1/10000: the product's units are lordo * imposta / 10000.
    const std::int64_t prodotto = dividiPari(lordo.units() * imposta.units(), num::Currency::kScale);
    // For 8.321 and 12.5 the units are 83210 and 125000 and prodotto is 1040125. A hundredth of
    // that is 10401.25, rounded to 10401, and 83210 - 10401 leaves 72809 units, or 7.2809.
    const std::int64_t quota = dividiPari(prodotto, 100);
    return num::Currency::fromUnits(lordo.units() - quota);
}

QString MessaggioDataPresente(const QDate &data)
{
    return QStringLiteral("La tabella contiene già un tasso alla data del %1").arg(TestoData(data));
}

void InserisciTasso(const db::Database &archivio, const TipoTasso &tipo, const QDate &data, double tasso)
{
    const QString t = tabella(tipo, false);
    verificaData(data);
    db::Transaction tr(archivio);
    // Looking first lets a taken date be refused with a message that names it.
    if (chiaveAllaData(archivio, t, data))
        throw Errore(MessaggioDataPresente(data));
    // TassoAuto is true even though the user typed the row: in these tables ownership is read from
    // Chiave, whereas Tas_Usura reads it from TassoAuto.
    archivio.exec(QStringLiteral("INSERT INTO %1 (Data, Tasso, Chiave, Causale, TassoAuto) VALUES (?, ?, ?, ?, ?)").arg(t),
                  {data, num::asSingle(num::roundHalfAwayFromZero(tasso, 3)), kChiaveUtente, tipo.strCausaleUtente,
                   true});
    tr.commit();
}

void ModificaTasso(const db::Database &archivio, const TipoTasso &tipo, const QDate &datPrecedente,
                   const QDate &data, double tasso)
{
    const QString t = tabella(tipo, false);
    db::Transaction tr(archivio);
    verificaSpostamento(archivio, t, datPrecedente, data);
    // The WHERE repeats the ownership test of verificaSpostamento. In SQL a comparison with NULL
    // is never true, so without ifnull a user row with a Null tag would not match and could not be
    // changed.
    const int n = archivio.exec(
        QStringLiteral("UPDATE %1 SET Data = ?, Tasso = ? WHERE Data = ? AND ifnull(Chiave, '') <> ?").arg(t),
        {data, num::asSingle(num::roundHalfAwayFromZero(tasso, 3)), datPrecedente, kChiaveFornita});
    // Any count but one throws before the commit, so an update that matched nothing is not
    // reported as done.
    if (n != 1)
        throw Errore(kNonModificabile);
    tr.commit();
}

void InserisciRendimento(const db::Database &archivio, const TipoTasso &tipo, const QDate &data,
                         num::Currency lordo, num::Currency imposta, num::Currency netto)
{
    const QString t = tabella(tipo, true);
    verificaData(data);
    db::Transaction tr(archivio);
    if (chiaveAllaData(archivio, t, data))
        throw Errore(MessaggioDataPresente(data));
    // The net yield is stored as handed in, not recomputed from the two rounded amounts, so its
    // agreement with them rests on the caller.
    archivio.exec(QStringLiteral("INSERT INTO %1 (Data, Lordo, Imposta, Netto, Chiave) VALUES (?, ?, ?, ?, ?)").arg(t),
                  {data, cur(arrotonda(lordo, 3)), cur(arrotonda(imposta, 2)), cur(netto), kChiaveUtente});
    tr.commit();
}

void ModificaRendimento(const db::Database &archivio, const TipoTasso &tipo, const QDate &datPrecedente,
                        const QDate &data, num::Currency lordo, num::Currency imposta, num::Currency netto)
{
    const QString t = tabella(tipo, true);
    db::Transaction tr(archivio);
    verificaSpostamento(archivio, t, datPrecedente, data);
    // The row is found by its old date and given the new one in a single UPDATE, which leaves its
    // Chiave untouched; deleting and inserting again would have to carry the tag over.
    const int n = archivio.exec(
        QStringLiteral("UPDATE %1 SET Data = ?, Lordo = ?, Imposta = ?, Netto = ? WHERE Data = ? AND ifnull(Chiave, '') <> ?")
            .arg(t),
        {data, cur(arrotonda(lordo, 3)), cur(arrotonda(imposta, 2)), cur(netto), datPrecedente, kChiaveFornita});
    if (n != 1)
        throw Errore(kNonModificabile);
    tr.commit();
}

void CancellaTasso(const db::Database &archivio, const TipoTasso &tipo, const QDate &data)
{
    // Passing the kind's own family makes the family test in tabella hold for both families. That
    // suits this function, whose statements use only Data and Chiave, columns found in either.
    const QString t = tabella(tipo, tipo.bRendimento);
    db::Transaction tr(archivio);
    // The lookup tells a vanished row from a supplied one, which the DELETE's count alone could
    // not do: it would be 0 for both.
    const auto chiave = chiaveAllaData(archivio, t, data);
    if (!chiave)
        throw Errore(messaggioAssente(data));
    if (*chiave == kChiaveFornita)
        throw Errore(kNonCancellabile);
    const int n = archivio.exec(QStringLiteral("DELETE FROM %1 WHERE Data = ? AND ifnull(Chiave, '') <> ?").arg(t),
                                {data, kChiaveFornita});
    if (n != 1)
        throw Errore(kNonCancellabile);
    tr.commit();
}

} // namespace rate_tables
