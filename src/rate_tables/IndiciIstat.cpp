/*
 * Reads and writes the yearly rows of the ISTAT index tables and works out which years an editor
 * can offer. A series is first resolved from its index to a checked table name, and that
 * SerieIndici is then passed to the queries. Month columns and the MesiIndice array share the
 * order January to December, and values are matched by position alone. Saving checks the year and
 * all twelve values before it opens a transaction.
 */
#include "rate_tables/IndiciIstat.h"

#include "foundation/Errore.h"
#include "foundation/numeric/Formati.h"
#include "foundation/numeric/Numeric.h"
#include "foundation/numeric/Valori.h"

#include <QStringList>
#include <algorithm>

namespace rate_tables {

// LeggiAnnoIndici and the INSERT pair these columns with array positions 0 to 11, so the order
// must not change.
QString ColonneMesiIndici()
{
    QStringList c;
    for (int m = 1; m <= 12; ++m)
        c << db::quoteIdentifier(num::monthAbbreviation(m)); // "SET" is a keyword
    return c.join(QStringLiteral(", "));
}

QString TitoloSerie(int intIndice)
{
    static const QStringList titoli = {
        QStringLiteral("Costo della vita"),
        QStringLiteral("Scala mobile"),
        QStringLiteral("Prezzi al consumo"),
        QStringLiteral("Prezzi alla produzione di prodotti industriali"),
        QStringLiteral("Costo delle costruzioni residenziali"),
        QStringLiteral("Costo della vita Provincia di Bolzano"),
        QStringLiteral("Prezzi al consumo Provincia di Bolzano"),
    };
    // An index out of range gives an empty title; the error for it is raised in SerieDelTipo.
    return intIndice >= 0 && intIndice < titoli.size() ? titoli.at(intIndice) : QString();
}

SerieIndici SerieDelTipo(const StatoGlobale &g, int intIndice)
{
    // The size is tested before at(), so a name table not yet filled ends in the Errore too.
    if (intIndice < 0 || intIndice >= kSerieIndici || g.arrTabelleIndici.size() <= intIndice
        || g.arrTabelleIndici.at(intIndice).isEmpty())
        throw Errore(QStringLiteral("Serie di indici ISTAT non prevista (%1)").arg(intIndice));
    return {intIndice, g.arrTabelleIndici.at(intIndice), TitoloSerie(intIndice)};
}

// The index check is the same as for reading; the limits on years are applied later, by
// AnnoModificabile.
SerieIndici SerieModificabile(const StatoGlobale &g, int intIndice) { return SerieDelTipo(g, intIndice); }

QList<int> AnniSerie(const db::Database &archivio, const SerieIndici &serie)
{
    // A table name cannot be bound as a parameter, so it goes into the statement as a quoted
    // identifier.
    QList<int> anni;
    for (const db::Row &r : archivio.query(
             QStringLiteral("SELECT Anno FROM %1 ORDER BY Anno DESC").arg(db::quoteIdentifier(serie.strTabella))))
        anni << r.at(0).toInt();
    return anni;
}

// With 1999, 2000 and 2002 stored and 2003 as the current year, the result is 2003, 2002, 2001,
// 2000, 1999.
QList<int> AnniEditor(const QList<int> &anniMemorizzati, int annoCorrente)
{
    QList<int> anni = anniMemorizzati;
    for (int a = kUltimoAnnoBloccato + 1; a <= annoCorrente; ++a)
        if (!anni.contains(a))
            anni << a;
    std::sort(anni.begin(), anni.end(), std::greater<int>());
    // Drops years stored twice; std::unique compares neighbours only, so it must follow the sort.
    anni.erase(std::unique(anni.begin(), anni.end()), anni.end());
    return anni;
}

QList<int> AnniEditor(const SerieIndici &serie, const QList<int> &anniMemorizzati, int annoCorrente)
{
    if (serie.intIndice != kSerieScalaMobile)
        return AnniEditor(anniMemorizzati, annoCorrente);
    // annoCorrente plays no part here. A stored 1999 is left out, while a stored year before 1947
    // stays in the list though it cannot be saved.
    QList<int> anni;
    for (int a : anniMemorizzati)
        if (a <= kUltimoAnnoScalaMobile)
            anni << a;
    for (int a = kPrimoAnnoScalaMobile; a <= kUltimoAnnoScalaMobile; ++a)
        if (!anni.contains(a))
            anni << a;
    std::sort(anni.begin(), anni.end(), std::greater<int>());
    return anni;
}

std::optional<MesiIndice> LeggiAnnoIndici(const db::Database &archivio, const SerieIndici &serie, int anno)
{
    const auto r = archivio.queryOne(QStringLiteral("SELECT %1 FROM %2 WHERE Anno = ?")
                                         .arg(ColonneMesiIndici(), db::quoteIdentifier(serie.strTabella)),
                                     {anno});
    if (!r)
        return std::nullopt;
    MesiIndice m{};
    // A column without a number reads as 0, the same as a month not yet published.
    for (int i = 0; i < 12; ++i)
        m[size_t(i)] = num::numberOf(r->at(i)).value_or(0.0);
    return m;
}

void RegistraAnnoIndici(const db::Database &archivio, const SerieIndici &serie, int anno, const MesiIndice &valori)
{
    if (!AnnoModificabile(serie, anno))
        throw Errore(QStringLiteral("Gli indici dell'anno %1 non sono modificabili").arg(anno));
    QVariantList mesi;
    for (int i = 0; i < 12; ++i) {
        // Rounding comes before the range check: 200.004 becomes 200 and is accepted, 200.006
        // becomes 200.01 and is refused.
        const double v = num::roundHalfAwayFromZero(valori[size_t(i)], 2);
        // Written as a negation so that NaN, for which both comparisons are false, is refused as
        // well.
        if (!(v >= 0 && v <= kIndiceMassimo))
            throw Errore(QStringLiteral("L'indice di %1 %2 deve essere compreso tra 0 e 200")
                             .arg(num::formatDate(QDate(anno, i + 1, 1), QStringLiteral("mmmm")))
                             .arg(anno));
        mesi << num::asSingle(v);
    }
    const QString t = db::quoteIdentifier(serie.strTabella);
    // The look for an existing row and the write that depends on it share one transaction.
    db::Transaction tr(archivio);
    const bool esiste = archivio.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE Anno = ?").arg(t), {anno}).toInt() > 0;
    if (esiste) {
        QStringList set;
        for (int m = 1; m <= 12; ++m)
            set << db::quoteIdentifier(num::monthAbbreviation(m)) + QStringLiteral(" = ?");
        // Values bind in the order of the question marks: here the year comes last, for the WHERE,
        // while the INSERT takes it first.
        archivio.exec(QStringLiteral("UPDATE %1 SET %2 WHERE Anno = ?").arg(t, set.join(QStringLiteral(", "))),
                      mesi + QVariantList{anno});
    } else {
        archivio.exec(QStringLiteral("INSERT INTO %1 (Anno, %2) VALUES (?%3)").arg(t, ColonneMesiIndici(), QStringLiteral(", ?").repeated(12)),
                      QVariantList{anno} + mesi);
    }
    tr.commit();
}

} // namespace rate_tables
