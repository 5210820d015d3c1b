/*
 * Converts loosely typed values to the kinds of the archive's columns and, on top of that, counts
 * rows, proposes the next numbers, looks values up by key and adds columns. valorePerColonna is
 * the centre: an invalid QVariant from it means that the value does not fit, which a lookup turns
 * into kValoreErrore and a new column into a missing default. Schema tests and lookups absorb
 * exceptions and answer with false, an empty value or kValoreErrore; ContaRecord and the functions
 * that propose numbers let them through. The overloads that take neither a database nor a state
 * work on Globali().
 */
#include "foundation/FunzioniDatabase.h"

#include "foundation/Errore.h"
#include "foundation/numeric/Numeric.h"

#include <QFileInfo>
#include <QLocale>
#include <cmath>
#include <limits>

namespace {

// ---- loose conversions of stored values to numbers and texts ----------------------------------

std::optional<double> numeroDa(const QVariant &v)
{
    // Null means no number, which callers must keep apart from a stored 0.
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    // Currency is not one of Qt's built-in types, so the switch below has no case for it and it
    // must be read first.
    if (v.metaType() == QMetaType::fromType<num::Currency>())
        return v.value<num::Currency>().toDouble();
    switch (v.typeId()) {
    // True is -1, the same value CondizioneSql writes for the word True.
    case QMetaType::Bool: return v.toBool() ? -1.0 : 0.0;
    case QMetaType::QString: {
        const QString t = v.toString().trimmed();
        if (t.isEmpty())
            return std::nullopt;
        // "1.234" is read the Italian way as 1234, the point grouping thousands. "1234.56" is no
        // valid Italian number, so the second attempt reads it as 1234.56.
        bool ok = false;
        // Italian reading first (decimal comma), then the plain form the code itself writes.
        double d = QLocale(QLocale::Italian, QLocale::Italy).toDouble(t, &ok);
        if (!ok)
            d = QLocale::c().toDouble(t, &ok);
        // Texts that parse to infinity or to not-a-number are refused, so callers can compare and
        // round the result without testing for them.
        if (!ok || !std::isfinite(d))
            return std::nullopt;
        return d;
    }
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QByteArray:
        return std::nullopt;
    default: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            return std::nullopt;
        return d;
    }
    }
}

// Whole number of a column kind, rounded half to even as the engine's integer conversions do.
std::optional<qint64> interoDa(const QVariant &v, db::ColumnType kind)
{
    const std::optional<double> d = numeroDa(v);
    if (!d)
        return std::nullopt;
    // Rounding comes before the range test: 255.4 becomes 255 and fits a Byte, while 255.5 becomes
    // 256 and is refused. Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
    const double r = num::roundHalfEven(*d, 0);
    // The range starts as that of a 32-bit Long and is narrowed for the two smaller kinds; Byte is
    // the one without negative values.
    double lo = std::numeric_limits<qint32>::min(), hi = std::numeric_limits<qint32>::max();
    if (kind == db::ColumnType::Byte) {
        lo = 0;
        hi = 255;
    } else if (kind == db::ColumnType::Integer) {
        lo = -32768;
        hi = 32767;
    }
    if (r < lo || r > hi)
        return std::nullopt;
    return qint64(r);
}

std::optional<QDate> dataDa(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().isValid() ? std::optional<QDate>(v.toDate()) : std::nullopt;
    // The time of day is dropped here; valorePerColonna keeps it by handling a valid QDateTime
    // before it calls this function.
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().isValid() ? std::optional<QDate>(v.toDateTime().date()) : std::nullopt;
    const QString t = v.toString().trimmed();
    // Day first, as Italian dates are written; the storage form is accepted too.
    for (const char *f : {"dd-MM-yyyy", "d-M-yyyy", "dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd"}) {
        // The whole text must fit the pattern, so a date followed by a time gives no date.
        // 03/04/2024 is 3 April.
        const QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

std::optional<bool> siNoDa(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    // Words are tried before numbers. A text that is none of them, such as "-1" or "0", falls
    // through to numeroDa, and one that is no number either gives no answer instead of False.
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed().toLower();
        if (t == "true" || t == "vero" || t == "sì" || t == "si")
            return true;
        if (t == "false" || t == "falso" || t == "no")
            return false;
    }
    const std::optional<double> d = numeroDa(v);
    if (!d)
        return std::nullopt;
    return *d != 0;
}

// Gives the value in the type its column kind calls for, or an invalid QVariant when it is null or
// does not convert. Callers test isValid() and must not take a failure for 0 or False.
QVariant valorePerColonna(const QVariant &v, db::ColumnType kind)
{
    switch (kind) {
    case db::ColumnType::YesNo: {
        const auto b = siNoDa(v);
        return b ? QVariant(*b) : QVariant();
    }
    case db::ColumnType::Byte:
    case db::ColumnType::Integer:
    case db::ColumnType::Long: {
        const auto i = interoDa(v, kind);
        return i ? QVariant(qlonglong(*i)) : QVariant();
    }
    case db::ColumnType::Currency: {
        // Beyond 922.337.203.685.477 the four-decimal amount no longer exists.
        const auto d = numeroDa(v);
        return d && std::abs(*d) < 922337203685477.5 ? QVariant::fromValue(num::Currency::fromDouble(*d)) : QVariant();
    }
    case db::ColumnType::Single: {
        const auto d = numeroDa(v);
        // The limit is tested on the double, before narrowing: 1e39 exceeds the largest float and
        // gives no value.
        return d && std::abs(*d) <= double(std::numeric_limits<float>::max()) ? QVariant(num::asSingle(*d)) : QVariant();
    }
    case db::ColumnType::Double:
    case db::ColumnType::Float: {
        const auto d = numeroDa(v);
        return d ? QVariant(*d) : QVariant();
    }
    case db::ColumnType::Date: {
        // Passed on unchanged so that its time survives, as dataDa would reduce it to the day.
        if (v.typeId() == QMetaType::QDateTime && v.toDateTime().isValid())
            return v;
        const auto d = dataDa(v);
        return d ? QVariant(*d) : QVariant();
    }
    case db::ColumnType::Text:
    case db::ColumnType::Memo:
        // Null stays without a value, while an empty text is a valid one and remains an empty
        // text.
        if (!v.isValid() || v.isNull())
            return {};
        return v.toString();
    }
    return {};
}

// The pointer returned leads into cols, so the list must outlive it. Null means that no column has
// the name.
const db::Column *colonna(const QList<db::Column> &cols, const QString &nome)
{
    for (const db::Column &c : cols)
        if (c.name.compare(nome, Qt::CaseInsensitive) == 0 || c.name.toUpper() == nome.toUpper())
            return &c;
    return nullptr;
}

QString campoSql(const db::Column &c) { return db::quoteIdentifier(c.name); }

// The condition of one key column; false when the value does not convert.
bool condizioneChiave(const db::Column &c, const QVariant &valore, QStringList &condizioni, QVariantList &parametri)
{
    // The caller must have made sure that the column has a known kind, as type is read here
    // without a test.
    const db::ColumnType kind = *c.type;
    const QVariant v = valorePerColonna(valore, kind);
    if (!v.isValid())
        return false;
    if (kind == db::ColumnType::Single) {
        // A Single may have been stored as written or as the float it stands for.
        const std::optional<double> d = numeroDa(valore);
        // The number 0.1 as a double differs from the float nearest to 0.1, so a single comparison
        // could miss the row. Two placeholders need two parameters, added in the same order.
        condizioni << QStringLiteral("(%1 = ? OR %1 = ?)").arg(campoSql(c));
        parametri << *d << num::asSingle(*d);
        return true;
    }
    if (kind == db::ColumnType::Text || kind == db::ColumnType::Memo)
        // Text equality ignores letter case, as the archive's engine always compared.
        condizioni << QStringLiteral("%1 = ? COLLATE %2").arg(campoSql(c), QLatin1String(db::kCollazioneSenzaMaiuscole));
    else
        condizioni << QStringLiteral("%1 = ?").arg(campoSql(c));
    // Conditions and parameters must grow together, since the placeholders are bound by position
    // over the whole WHERE clause.
    parametri << v;
    return true;
}

// Checks the stored type instead of converting: except for texts, a value of another type than its
// column kind expects comes back empty.
QVariant risultatoDi(const QVariant &v, db::ColumnType kind)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (kind) {
    case db::ColumnType::YesNo:
        return v.typeId() == QMetaType::Bool ? v : QVariant();
    case db::ColumnType::Byte:
    case db::ColumnType::Integer:
    case db::ColumnType::Long:
        return v.typeId() == QMetaType::Int ? v : QVariant();
    case db::ColumnType::Single:
    case db::ColumnType::Double:
        return v.typeId() == QMetaType::Double ? v : QVariant();
    case db::ColumnType::Currency:
        return v.metaType() == QMetaType::fromType<num::Currency>() ? v : QVariant();
    case db::ColumnType::Date:
        return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime ? v : QVariant();
    case db::ColumnType::Text:
    case db::ColumnType::Memo:
        return v.toString();
    case db::ColumnType::Float:
        return {};
    }
    return {};
}

} // namespace

// Lends the conversion to other code; an invalid result means that the value does not fit the
// kind.
QVariant ValorePerColonna(const QVariant &valore, db::ColumnType tipo) { return valorePerColonna(valore, tipo); }

// ---- transactions -----------------------------------------------------------------------------

void IniziaTransazione(const StatoGlobale &g) { g.dbArchivio.begin(); }
void ConfermaTransazione(const StatoGlobale &g) { g.dbArchivio.commit(); }
void AnnullaTransazione(const StatoGlobale &g) { g.dbArchivio.rollback(); }
// The forms without an argument act on the archive held by Globali().
void IniziaTransazione() { IniziaTransazione(Globali()); }
void ConfermaTransazione() { ConfermaTransazione(Globali()); }
void AnnullaTransazione() { AnnullaTransazione(Globali()); }

// ---- schema tests -----------------------------------------------------------------------------

bool EsisteTabella(const db::Database &d, const NomeTabella &tabella)
{
    // An exception counts as no, so false may also mean that the database is closed or could not
    // be read.
    try {
        return d.isOpen() && d.hasTable(tabella.nome, tabella.schema);
    } catch (const std::exception &) {
        return false;
    }
}

bool EsisteCampo(const db::Database &d, const NomeTabella &tabella, const QString &campo)
{
    try {
        return d.isOpen() && d.hasColumn(tabella.nome, campo, tabella.schema);
    } catch (const std::exception &) {
        return false;
    }
}

// ---- counts and keys --------------------------------------------------------------------------

QString CondizioneSql(const QString &condizione)
{
    // Copies the condition and replaces the words True and False with -1 and 0, but only outside
    // quotes and brackets: Chiusa = True AND Nota = 'True' becomes Chiusa = -1 AND Nota = 'True'.
    QString out;
    out.reserve(condizione.size());
    const auto isWordChar = [](QChar c) { return c.isLetterOrNumber() || c == '_'; };
    // Holds the closing character being waited for and is null outside any quoted part, so one
    // variable serves both kinds of quotes and the brackets.
    QChar quote;
    for (qsizetype i = 0; i < condizione.size();) {
        const QChar c = condizione.at(i);
        if (!quote.isNull()) {
            out += c;
            // A doubled quote inside a text closes it and opens it again at once, so 'l''anno'
            // passes through unchanged.
            if (c == quote)
                quote = QChar();
            ++i;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            out += c;
            ++i;
            continue;
        }
        if (c == '[') {
            // A bracketed name ends with a different character than it starts with; a column
            // written [True] keeps its name.
            quote = ']';
            out += c;
            ++i;
            continue;
        }
        if (isWordChar(c)) {
            // The word is taken whole before it is compared, so names such as TrueValue or
            // Is_False are not touched.
            qsizetype j = i;
            while (j < condizione.size() && isWordChar(condizione.at(j)))
                ++j;
            const QString word = condizione.mid(i, j - i);
            if (word.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
                out += QStringLiteral("-1");
            else if (word.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
                out += QStringLiteral("0");
            else
                out += word;
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

qint32 ContaRecord(const db::Database &d, const NomeTabella &tabella, const std::optional<Filtro> &filtro)
{
    QString sql = QStringLiteral("SELECT COUNT(*) AS NumeroRecord FROM ") + tabella.sql();
    QVariantList params;
    // The parameters are passed only together with the condition that holds their placeholders; a
    // blank condition counts all rows.
    if (filtro && !filtro->condizione.trimmed().isEmpty()) {
        sql += QStringLiteral(" WHERE ") + CondizioneSql(filtro->condizione);
        params = filtro->parametri;
    }
    const QVariant n = d.scalar(sql, params);
    return n.isValid() ? qint32(n.toLongLong()) : 0;
}

qint32 ProssimoIdentificativo(const db::Database &d, const NomeTabella &tabella, const QString &campoChiave)
{
    const QList<db::Column> cols = d.columns(tabella.nome, tabella.schema);
    const db::Column *k = colonna(cols, campoChiave);
    if (!k)
        throw db::Error(QStringLiteral("Elemento non trovato nell'insieme: campo \"%1\" della tabella \"%2\"")
                            .arg(campoChiave, tabella.nome), 3265);
    QList<const db::Column *> pk;
    // primaryKeyIndex counts from 1 and gives the place of a column in the key, so the outer loop
    // collects a composite key in key order, whatever the order of the columns in the table.
    for (int i = 1; i <= cols.size(); ++i)
        for (const db::Column &c : cols)
            if (c.primaryKeyIndex == i)
                pk << &c;
    // Without a primary key the field itself sets the order, so the row found holds its highest
    // value.
    if (pk.isEmpty())
        pk << k;
    QStringList order;
    for (const db::Column *c : pk)
        order << campoSql(*c) + QStringLiteral(" DESC");
    // Reads the field from the last row in the order of the whole key. With a key (A, B) whose
    // last row is (2, 3), asking for B gives 4. The number is only read, not reserved: a second
    // call before the new row is stored gives the same one.
    const std::optional<db::Row> last = d.queryOne(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 LIMIT 1")
                                                       .arg(campoSql(*k), tabella.sql(), order.join(", ")));
    if (!last)
        return 1;
    // Added in 64 bits, so 2147483647 + 1 is seen by the test below instead of wrapping round.
    const qint64 next = last->at(0).toLongLong() + 1;
    if (next > std::numeric_limits<qint32>::max())
        throw Errore(QStringLiteral("Overflow: il valore massimo del campo \"%1\" è già stato raggiunto").arg(campoChiave), 6);
    return qint32(next);
}

// Has two ways of giving no value. kValoreErrore stands for an unknown column, a key that does not
// convert, no matching row or an exception; an empty QVariant means that a row was found but its
// field is Null or not of the expected type.
QVariant CercaValore(const db::Database &d, const NomeTabella &tabella, const QString &campoRisultato,
                     const QString &campiChiave, const QVariant &valoriChiave)
{
    try {
        const QList<db::Column> cols = d.columns(tabella.nome, tabella.schema);
        const db::Column *ris = colonna(cols, campoRisultato);
        if (!ris)
            return kValoreErrore;

        // Names and values are paired by position: "Anno;Numero" with "2024;7" looks for year 2024
        // and number 7. Names are not trimmed, so a space after the semicolon makes the column
        // unknown.
        const QStringList nomi = campiChiave.split(';');
        QStringList condizioni;
        QVariantList parametri;
        // A single key keeps the type of valoriChiave and is never split, so a text containing a
        // semicolon can be looked up only this way.
        if (nomi.size() == 1) {
            const db::Column *k = colonna(cols, nomi.first());
            if (!k || !k->type)
                return kValoreErrore;
            switch (*k->type) {
            case db::ColumnType::YesNo:
            case db::ColumnType::Byte:
            case db::ColumnType::Integer:
            case db::ColumnType::Long:
            case db::ColumnType::Single:
            case db::ColumnType::Double:
            case db::ColumnType::Date:
            case db::ColumnType::Text:
                if (!condizioneChiave(*k, valoriChiave, condizioni, parametri))
                    return kValoreErrore;
                break;
            default:
                // Memo, Currency and Float keys were never compared: no condition, no answer.
                return kValoreErrore;
            }
        } else {
            const QStringList valori = valoriChiave.toString().split(';');
            for (qsizetype i = 0; i < nomi.size(); ++i) {
                const db::Column *k = colonna(cols, nomi.at(i));
                if (!k || !k->type)
                    return kValoreErrore;
                // A missing value becomes an empty text, which a numeric column refuses, so the
                // lookup ends with kValoreErrore.
                const QString valore = i < valori.size() ? valori.at(i) : QString();
                switch (*k->type) {
                case db::ColumnType::YesNo:
                case db::ColumnType::Integer:
                case db::ColumnType::Long:
                case db::ColumnType::Single:
                case db::ColumnType::Double:
                case db::ColumnType::Date:
                case db::ColumnType::Text:
                case db::ColumnType::Memo:
                    if (!condizioneChiave(*k, valore, condizioni, parametri))
                        return kValoreErrore;
                    break;
                default:
                    // Byte, Currency and Float keys are left out of the filter.
                    break;
                }
            }
        }

        QString sql = QStringLiteral("SELECT %1 FROM %2").arg(campoSql(*ris), tabella.sql());
        if (!condizioni.isEmpty())
            sql += QStringLiteral(" WHERE ") + condizioni.join(QStringLiteral(" AND "));
        // When several rows match, no order is set and the engine decides which one answers.
        sql += QStringLiteral(" LIMIT 1");
        const std::optional<db::Row> r = d.queryOne(sql, parametri);
        if (!r)
            return kValoreErrore;
        if (!ris->type)
            return {};
        return risultatoDi(r->at(0), *ris->type);
    } catch (const std::exception &) {
        return kValoreErrore;
    }
}

QVariant ContaPraticheArchivio(const StatoGlobale &g, const QString &percorso, const std::optional<QString> &password)
{
    try {
        // An empty result means that the count could not be had; an archive without rows in Dati
        // gives 0. Callers should keep the two apart.
        if (!QFileInfo(percorso).isFile())
            return {};
        // Only an absent password falls back on that of the current archive; one given as an empty
        // text is used as it is.
        const QString key = password ? *password : g.PasswordArchivio();
        const db::Database d = db::Database::open(percorso, key, db::OpenMode::ReadOnly);
        if (!d.hasTable(QStringLiteral("Dati")))
            return {};
        const QVariant n = d.scalar(QStringLiteral("SELECT COUNT(*) AS NumeroPratiche FROM Dati"));
        return n.isValid() ? QVariant(qint32(n.toLongLong())) : QVariant();
    } catch (const std::exception &) {
        return {};
    }
}

QVariant ContaPraticheArchivio(const QString &percorso, const std::optional<QString> &password)
{
    return ContaPraticheArchivio(Globali(), percorso, password);
}

QString ProssimoNumeroPratica(const db::Database &archivio, const QDate &oggi)
{
    // The newest year comes first and then its highest number. The year of the answer is that of
    // this row, not of oggi: after 57 of 2023 comes "58/2023". The date serves only an empty
    // table, where it gives for example "1/2024".
    const std::optional<db::Row> r =
        archivio.queryOne(QStringLiteral("SELECT Numero, Anno FROM Dati ORDER BY Anno DESC, Numero DESC LIMIT 1"));
    if (!r)
        return QStringLiteral("1/") + QString::number(oggi.year()).rightJustified(4, '0');
    return QString::number(r->value("Numero").toLongLong() + 1) + '/' + QString::number(r->value("Anno").toLongLong());
}

QString ProssimoNumeroPratica() { return ProssimoNumeroPratica(Globali().dbArchivio); }

qint16 ProssimoProgressivoPratica(const db::Database &archivio, qint32 numero, qint16 anno)
{
    // The highest progressive, not the count: after deleting progressive 2 of three, a count
    // would propose 3 again.
    const QVariant max = archivio.scalar(
        QStringLiteral("SELECT MAX(ProgressivoPratica) FROM Dati WHERE Numero = ? AND Anno = ?"), {numero, anno});
    // MAX over no rows is Null, which counts as 0, so the first progressive is 1. The sum is in 64
    // bits, so 32767 + 1 reaches the test below as 32768.
    const qint64 next = (max.isValid() && !max.isNull() ? max.toLongLong() : 0) + 1;
    if (next > std::numeric_limits<qint16>::max())
        throw Errore(QStringLiteral("Overflow: la pratica n. %1/%2 ha già il progressivo massimo").arg(numero).arg(anno), 6);
    return qint16(next);
}

qint16 ProssimoProgressivoPratica(qint32 numero, qint16 anno)
{
    return ProssimoProgressivoPratica(Globali().dbArchivio, numero, anno);
}

// ---- adding columns ---------------------------------------------------------------------------

std::optional<DescrizioneCampo> DescrizioneCampo::daElementi(const QVariantList &e)
{
    // The name and the kind code are required; without them AggiungiCampo adds nothing.
    if (e.size() < 2)
        return std::nullopt;
    // Trailing elements may be left out: they read as invalid values, which impostato later treats
    // as not set.
    const auto at = [&](int i) { return i < e.size() ? e.at(i) : QVariant(); };
    bool ok = false;
    const int code = e.at(1).toInt(&ok);
    if (!ok)
        return std::nullopt;
    DescrizioneCampo d;
    d.nome = e.at(0).toString();
    d.tipo = db::ColumnType(code);
    // The kind decides what each further element means. The position, for instance, is element 5
    // for texts and numbers but 4 for memos, dates and Yes/No, so a list must be laid out for its
    // own kind.
    switch (d.tipo) {
    case db::ColumnType::Text:
        d.dimensione = at(2).toInt();
        d.predefinito = at(3);
        d.posizione = at(5);
        break;
    case db::ColumnType::Memo:
        d.predefinito = at(2);
        d.posizione = at(4);
        break;
    case db::ColumnType::Byte:
    case db::ColumnType::Integer:
    case db::ColumnType::Long:
    case db::ColumnType::Currency:
    case db::ColumnType::Double:
    case db::ColumnType::Float:
        d.decimali = at(2);
        d.formato = at(3);
        d.predefinito = at(4);
        d.posizione = at(5);
        break;
    case db::ColumnType::Date:
    case db::ColumnType::YesNo:
        d.formato = at(2);
        d.predefinito = at(3);
        d.posizione = at(4);
        break;
    default:
        // No layout for this code: the column alone.
        break;
    }
    return d;
}

namespace {

// Asks whether a value was given, not whether it is true: 0 and False count as set.
bool impostato(const QVariant &v) { return v.isValid() && !v.isNull(); }

// Lists the kinds for which daElementi reads a format; the two should change together.
bool haFormato(db::ColumnType t)
{
    switch (t) {
    case db::ColumnType::YesNo:
    case db::ColumnType::Byte:
    case db::ColumnType::Integer:
    case db::ColumnType::Long:
    case db::ColumnType::Currency:
    case db::ColumnType::Double:
    case db::ColumnType::Float:
    case db::ColumnType::Date:
        return true;
    default:
        return false;
    }
}

bool haDecimali(db::ColumnType t)
{
    return haFormato(t) && t != db::ColumnType::YesNo && t != db::ColumnType::Date;
}

void scriviProprieta(const db::Database &d, const NomeTabella &tabella, const QString &campo,
                     const QString &proprieta, const QVariant &valore)
{
    // The table of properties lives in the same schema as the table described and is created on
    // the first write.
    const NomeTabella side(tabella.schema, QStringLiteral("ProprietaCampi"));
    d.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (Tabella TEXT(64) NOT NULL, Campo TEXT(64) NOT NULL, "
                          "Proprieta TEXT(32) NOT NULL, Valore, PRIMARY KEY (Tabella, Campo, Proprieta))")
               .arg(side.sql()));
    // The primary key covers table, field and property, so writing a property again replaces its
    // value instead of adding a row.
    d.exec(QStringLiteral("INSERT OR REPLACE INTO %1 (Tabella, Campo, Proprieta, Valore) VALUES (?, ?, ?, ?)")
               .arg(side.sql()),
           {tabella.nome, campo, proprieta, valore});
}

// Runs a step and drops its exception. The caller learns of success only from what the step sets
// as its last act, such as creato or tipo.
template <typename F>
void tenta(F &&passo)
{
    try {
        passo();
    } catch (const std::exception &) {
        // Each step stands alone; the caller's next statement on the column reports what matters.
    }
}

} // namespace

// Adds the column first and then records its properties. A closed database, a blank name, an
// unknown table or a column already there ends it without a message, so calling it again changes
// nothing, not even the properties.
void AggiungiCampo(const db::Database &d, const NomeTabella &tabella, const DescrizioneCampo &campo)
{
    if (!d.isOpen() || campo.nome.trimmed().isEmpty())
        return;
    // From here on the table goes by its stored spelling, both in the statement and in the rows of
    // ProprietaCampi.
    const std::optional<QString> stored = d.tableName(tabella.nome, tabella.schema);
    if (!stored || d.hasColumn(*stored, campo.nome, tabella.schema))
        return;
    const NomeTabella t(tabella.schema, *stored);

    QString tipo;
    // The size matters only for Text. If no type can be declared, tipo stays empty and nothing is
    // added.
    tenta([&] { tipo = db::declaredType(campo.tipo, campo.tipo == db::ColumnType::Text ? campo.dimensione : 0); });
    if (tipo.isEmpty())
        return;
    const QString base = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(t.sql(), db::quoteIdentifier(campo.nome), tipo);

    // The default goes with the column: this engine cannot set one afterwards.
    bool creato = false;
    if (impostato(campo.predefinito)) {
        // The default is fitted to the column before it becomes a literal: "12,5" for a Long is
        // written as 12. One that does not convert is left out and the column is still added.
        const QVariant v = valorePerColonna(campo.predefinito, campo.tipo);
        const bool vuoto = v.isValid() && campo.tipo != db::ColumnType::Text && campo.tipo != db::ColumnType::Memo
            && v.typeId() == QMetaType::QString && v.toString().isEmpty();
        if (v.isValid() && !vuoto)
            tenta([&] {
                d.exec(base + QStringLiteral(" DEFAULT ") + db::sqlLiteral(v));
                // Reached only when the statement has gone through; otherwise creato stays false
                // and the column is tried again below without this default.
                creato = true;
            });
    }
    // A Yes/No column never holds Null in the archive's engine: without a default of its own
    // the existing rows and the new ones read False, so "x = False" still finds them.
    if (!creato)
        tenta([&] {
            d.exec(campo.tipo == db::ColumnType::YesNo ? base + QStringLiteral(" DEFAULT 0") : base);
            creato = true;
        });
    // Properties are never recorded for a column that could not be added.
    if (!creato)
        return;

    if (haFormato(campo.tipo) && impostato(campo.formato))
        tenta([&] { scriviProprieta(d, t, campo.nome, QStringLiteral("Format"), campo.formato.toString()); });
    if (haDecimali(campo.tipo) && impostato(campo.decimali)) {
        // Decimals must fit a Byte, 0 to 255; any other value leaves the property out without
        // affecting the rest.
        const auto dec = interoDa(campo.decimali, db::ColumnType::Byte);
        if (dec)
            tenta([&] { scriviProprieta(d, t, campo.nome, QStringLiteral("DecimalPlaces"), qlonglong(*dec)); });
    }
    if (campo.tipo == db::ColumnType::YesNo)
        tenta([&] { scriviProprieta(d, t, campo.nome, QStringLiteral("DisplayControl"), 106); });
    if (impostato(campo.posizione)) {
        // The position is only recorded, as ADD COLUMN puts the new column last in the table.
        const auto pos = interoDa(campo.posizione, db::ColumnType::Integer);
        if (pos)
            tenta([&] { scriviProprieta(d, t, campo.nome, QStringLiteral("OrdinalPosition"), qlonglong(*pos)); });
    }
}

void AggiungiCampo(const db::Database &d, const NomeTabella &tabella, const QVariantList &elementi)
{
    const std::optional<DescrizioneCampo> c = DescrizioneCampo::daElementi(elementi);
    if (c)
        AggiungiCampo(d, tabella, *c);
}

QVariant ProprietaCampo(const db::Database &d, const NomeTabella &tabella, const QString &campo, const QString &proprieta)
{
    try {
        const NomeTabella side(tabella.schema, QStringLiteral("ProprietaCampi"));
        // Checked first because ProprietaCampi does not exist until a property has been written;
        // reading does not create it.
        if (!d.hasTable(side.nome, side.schema))
            return {};
        // Table and field match without regard to the case of ASCII letters, but the name of the
        // property must be written exactly, for example DecimalPlaces.
        const QVariant v = d.scalar(QStringLiteral("SELECT Valore FROM %1 WHERE Tabella = ? COLLATE NOCASE "
                                                   "AND Campo = ? COLLATE NOCASE AND Proprieta = ?")
                                        .arg(side.sql()),
                                    {tabella.nome, campo, proprieta});
        return v;
    } catch (const std::exception &) {
        return {};
    }
}
