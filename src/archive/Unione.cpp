/*
 * Writes one saved case at a time into the live archive, building each live row from the copy's
 * row column by column. A row is filled through CopiaCampo, which converts the saved value to the
 * live column's type or picks a default, and is then stored by a single UPDATE for an existing
 * case or by grouped INSERTs. Child rows are not compared: those under the case's key are deleted
 * and the copy's are inserted. ContestoUnione shares the live columns and the known keys between
 * the calls. No transaction is opened here, so the caller must hold one to keep a case whole.
 */
#include "archive/Unione.h"

#include "foundation/Errore.h"
#include "foundation/FunzioniDatabase.h"
#include "schema/Schema.h"

namespace archive {

namespace {

const QString kDati = QStringLiteral("Dati");
const QString kScalTot = QStringLiteral("ScalTot");
const QString kScaglioni = QStringLiteral("Scaglioni");
const QString kRaccolta = QStringLiteral("RaccoltaInformazioni");
const QString kTassiDebitori = QStringLiteral("TassiDebitori");

int numeroDi(const db::Error &e)
{
    // SQLite's constraint failure is the duplicate key of a unique index.
    if (e.code() == 19)
        return kErroreValoreDuplicato;
    // An error without a code gets 3000, the same number operazione gives to failures that carry
    // none.
    return e.code() != 0 ? e.code() : 3000;
}

// Runs one operation; its failures leave under its own name.
template <class F>
void operazione(const char *nome, F &&f)
{
    const QString origine = QString::fromLatin1(nome);
    // The order of the handlers matters: ErroreRipristino is a std::runtime_error, so the
    // std::exception handler would catch it if it came first and would replace its number with
    // 3000.
    try {
        f();
    } catch (const ErroreRipristino &e) {
        // The number and the description are kept; only the origin becomes the name of this
        // operation.
        throw ErroreRipristino(e.numero(), e.descrizione(), origine);
    } catch (const db::Error &e) {
        throw ErroreRipristino(numeroDi(e), e.message(), origine);
    } catch (const Errore &e) {
        throw ErroreRipristino(e.numero() != 0 ? e.numero() : 3000, e.messaggio(), origine);
    } catch (const std::exception &e) {
        throw ErroreRipristino(3000, QString::fromUtf8(e.what()), origine);
    }
}

// A column the live table lacks is passed over; the rest of the row is still stored.
void copiaOSalta(const QString &tabella, const QString &campo, const CopiaSalvata &copia, RigaLive &r,
                 const db::Row &sorgente, const std::optional<QVariant> &predefinito = std::nullopt)
{
    // CopiaCampo looks the live column up before it sets anything, so a missing column leaves the
    // row as it was. Any other error, such as a value that cannot be converted, goes on and fails
    // the operation.
    try {
        CopiaCampo(tabella, campo, copia, r, sorgente, predefinito);
    } catch (const db::Error &e) {
        if (e.code() != kErroreElementoNonTrovato)
            throw;
    }
}

void impostaOSalta(RigaLive &r, const QString &campo, const QVariant &valore)
{
    // The same tolerance as copiaOSalta, for values that do not come straight from a field of the
    // copy.
    try {
        r.imposta(campo, valore);
    } catch (const db::Error &e) {
        if (e.code() != kErroreElementoNonTrovato)
            throw;
    }
}

QString elencoCampi(const QStringList &campi)
{
    QStringList q;
    for (const QString &c : campi)
        q << db::quoteIdentifier(c);
    return q.join(QStringLiteral(", "));
}

// Rows with the same columns go in as few statements as SQLite's 999 values allow.
void inserisci(const db::Database &live, const QString &tabella, const QList<RigaLive> &righe)
{
    // Only neighbouring rows with the same columns in the same order share a statement, so the
    // rows go in in the order of the list. A row with other columns starts a new statement.
    qsizetype i = 0;
    while (i < righe.size()) {
        const QStringList &campi = righe.at(i).campi();
        // SQL has no INSERT with an empty column list, so a row on which nothing was set takes
        // this form.
        if (campi.isEmpty()) {
            live.exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(db::quoteIdentifier(tabella)));
            ++i;
            continue;
        }
        const qsizetype perRiga = campi.size();
        // The limit counts bound values, not rows: 13 columns give 900 / 13 = 69 rows, or 897
        // values. The minimum of 1 keeps the loop moving for a row wider than 900 columns.
        const qsizetype massimo = std::max<qsizetype>(1, 900 / perRiga);
        QStringList gruppi;
        QVariantList valori;
        const QString segni = QStringLiteral("(") + QStringList(QList<QString>(perRiga, QStringLiteral("?"))).join(',') + ')';
        // The first row always matches its own columns and massimo is at least 1, so each pass of
        // the outer loop takes at least one row.
        while (i < righe.size() && righe.at(i).campi() == campi && gruppi.size() < massimo) {
            gruppi << segni;
            valori << righe.at(i).valori();
            ++i;
        }
        live.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                      .arg(db::quoteIdentifier(tabella), elencoCampi(campi), gruppi.join(',')),
                  valori);
    }
}

void cancellaChiave(const ContestoUnione &c, const QString &tabella, const QString &chiave)
{
    // The keys come from the set the context has cached, so a case without rows in this table
    // costs no DELETE.
    if (c.haRighe(tabella, chiave))
        c.live().exec(QStringLiteral("DELETE FROM %1 WHERE Chiave = ?").arg(db::quoteIdentifier(tabella)), {chiave});
}

// A child column to copy, with the value to use when the copy lacks it. Without such a value
// CopiaCampo falls back on the default of the live column's type.
struct ColonnaFiglia
{
    const char *nome;
    std::optional<QVariant> predefinito;
};

const QList<ColonnaFiglia> &colonneScalTot()
{
    // The explicit defaults serve copies whose ScalTot lacks these columns. A column present in
    // the copy is taken as it is, null included. Chiave must stay in the list, since it ties the
    // new rows to their case.
    static const QList<ColonnaFiglia> c = {
        {"Tasso", {}},        {"TassoSoglia", {}},      {"Tasso_Deb", QVariant(0)},
        {"Data", {}},         {"Anticipo", {}},         {"AnticipoE", {}},
        {"Chiave", {}},       {"Causale", {}},          {"TassoAuto", {}},
        {"ValutaOriginaria", {}}, {"ImputazioneACapitale", {}}, {"TassoDebitore", QVariant(false)},
        {"Accessorio", QVariant(false)},
    };
    return c;
}

const QList<ColonnaFiglia> &colonneRaccolta()
{
    static const QList<ColonnaFiglia> c = {{"Chiave", {}}, {"Pannello", {}}, {"Valore", {}}};
    return c;
}

// Scaglioni in the merge's order; IDScaglione is never copied.
const QList<ColonnaFiglia> &colonneScaglioni()
{
    static const QList<ColonnaFiglia> c = {
        {"Chiave", {}},         {"DataInizio", {}},      {"DataFine", {}}, {"ImportoMinimo", {}},
        {"ImportoMassimo", {}}, {"Tasso", {}},           {"ImportoMinimoE", {}}, {"ImportoMassimoE", {}},
        {"Valuta", {}},         {"TassoDebitore", {}},
    };
    return c;
}

// The highest IDScaglione of the live table plus 1, 1 on an empty table.
qint32 prossimoIdScaglione(const db::Database &live)
{
    // MAX on an empty table still returns one row, holding NULL, hence the null test before the
    // conversion.
    const QVariant massimo = live.scalar(QStringLiteral("SELECT MAX(IDScaglione) FROM Scaglioni"));
    return qint32((massimo.isValid() && !massimo.isNull() ? massimo.toLongLong() : 0) + 1);
}

// Only adds rows: the caller must already have cleared the key in the live table, or the old rows
// would stay beside the new ones.
void copiaFiglie(const ContestoUnione &c, const CasoSalvato &caso, const QString &tabella,
                 const QList<ColonnaFiglia> &colonne)
{
    const db::Rows salvate = c.copia().righe(tabella, caso.Chiave);
    const ColonneLive &live = c.colonneLive(tabella);
    const bool scaglioni = tabella == kScaglioni;
    // The number is read once and then counted in memory, because no row is stored until the loop
    // is over. With a highest IDScaglione of 41, three saved rows take 42, 43 and 44.
    qint32 id = scaglioni ? prossimoIdScaglione(c.live()) : 0;
    QList<RigaLive> nuove;
    for (const db::Row &s : salvate) {
        RigaLive r(live);
        if (scaglioni)
            impostaOSalta(r, QStringLiteral("IDScaglione"), id++);
        for (const ColonnaFiglia &col : colonne)
            copiaOSalta(tabella, QString::fromLatin1(col.nome), c.copia(), r, s, col.predefinito);
        nuove << r;
    }
    inserisci(c.live(), tabella, nuove);
}

// True for a value that is neither null nor zero, which is what makes a legacy bracket count as
// filled.
bool numeroDiverso(const QVariant &v)
{
    return v.isValid() && !v.isNull() && db::toCurrency(v) != num::Currency();
}

// Each filled bracket of a legacy row (bracket 0 always) becomes one Euro bracket on the creditor
// side over the whole period of the case.
void convertiTassiDebitori(const ContestoUnione &c, const CasoSalvato &caso)
{
    const db::Rows legacy = c.copia().righe(kTassiDebitori, caso.Chiave);
    if (legacy.isEmpty())
        return;
    // The legacy rows are given the period of the case, so it is read from the saved Dati row. A
    // date column the copy lacks gives null dates in the brackets.
    const db::Row dati = c.copia().rigaCaso(caso);
    const QVariant inizio = dati.has(QStringLiteral("DataInizio")) ? dati.value(QStringLiteral("DataInizio")) : QVariant();
    const QVariant fine = dati.has(QStringLiteral("DataFine")) ? dati.value(QStringLiteral("DataFine")) : QVariant();
    const ColonneLive &live = c.colonneLive(kScaglioni);
    qint32 id = prossimoIdScaglione(c.live());
    QList<RigaLive> nuove;
    for (const db::Row &l : legacy) {
        for (int k = 0; k < 3; ++k) {
            const QString n = QString::number(k);
            // Reads the column of bracket k, such as ScopertoDa_1 for k = 1. A missing column
            // gives an invalid value, which numeroDiverso treats as not filled.
            auto valore = [&](const QString &nome) { return l.has(nome + n) ? l.value(nome + n) : QVariant(); };
            const QVariant da = valore(QStringLiteral("ScopertoDa_"));
            const QVariant a = valore(QStringLiteral("ScopertoFinoA_"));
            const QVariant tasso = valore(QStringLiteral("TassoDebitore_"));
            // A row with a rate in bracket 1 and only zeros or nulls in bracket 2 gives two
            // brackets, 0 and 1. A row with nothing filled still gives bracket 0, so each legacy
            // row leaves at least one.
            if (k > 0 && !numeroDiverso(da) && !numeroDiverso(a) && !numeroDiverso(tasso))
                continue;
            RigaLive r(live);
            impostaOSalta(r, QStringLiteral("IDScaglione"), id++);
            impostaOSalta(r, QStringLiteral("Chiave"), l.value(QStringLiteral("Chiave")));
            impostaOSalta(r, QStringLiteral("DataInizio"), inizio);
            impostaOSalta(r, QStringLiteral("DataFine"), fine);
            // A bracket column the copy lacks leaves the live column to its default.
            if (l.has(QStringLiteral("ScopertoDa_") + n)) {
                // The amount goes into both the plain and the E column, so the two agree for a
                // bracket marked as Euro.
                impostaOSalta(r, QStringLiteral("ImportoMinimo"), da);
                impostaOSalta(r, QStringLiteral("ImportoMinimoE"), da);
            }
            if (l.has(QStringLiteral("ScopertoFinoA_") + n)) {
                impostaOSalta(r, QStringLiteral("ImportoMassimo"), a);
                impostaOSalta(r, QStringLiteral("ImportoMassimoE"), a);
            }
            if (l.has(QStringLiteral("TassoDebitore_") + n))
                impostaOSalta(r, QStringLiteral("Tasso"), tasso);
            impostaOSalta(r, QStringLiteral("Valuta"), QStringLiteral("E"));
            impostaOSalta(r, QStringLiteral("TassoDebitore"), false);
            nuove << r;
        }
    }
    inserisci(c.live(), kScaglioni, nuove);
}

void unisciScaglioni(const ContestoUnione &c, const CasoSalvato &caso)
{
    // Scaglioni wins when the copy has both tables. When it has neither, the live brackets of the
    // case are left untouched; when the table is there but has no rows for the case, the live
    // brackets are removed.
    if (c.copia().esisteTabella(kScaglioni)) {
        cancellaChiave(c, kScaglioni, caso.Chiave);
        copiaFiglie(c, caso, kScaglioni, colonneScaglioni());
    } else if (c.copia().esisteTabella(kTassiDebitori)) {
        cancellaChiave(c, kScaglioni, caso.Chiave);
        convertiTassiDebitori(c, caso);
    }
}

RigaLive rigaDati(const ContestoUnione &c, const CasoSalvato &caso)
{
    const db::Row s = c.copia().rigaCaso(caso);
    RigaLive r(c.colonneLive(kDati));
    const CopiaSalvata &copia = c.copia();
    for (const QString &campo : ColonneUnioneDati()) {
        std::optional<QVariant> predefinito;
        // These defaults count only when the copy lacks the column. A null UltimaModifica in a
        // copy that has the column is copied as null, not stamped with the current time.
        if (campo == QLatin1String("UltimaModifica"))
            predefinito = QVariant(c.adesso());
        else if (campo == QLatin1String("TassoDebitore"))
            predefinito = QVariant(1); // no debtor rate, as the column's own default
        else if (campo.startsWith(QLatin1String("TassoDaUtilizzare_19_1_9")) && !copia.esisteCampo(kDati, campo)) {
            // Each side derives its code from its own numeric field: the _Deb column from
            // TassoDaUtilizzare_Deb, the other from TassoDaUtilizzare. If the numeric field is
            // missing too, the default of the column's type applies.
            const QString numerico =
                campo.endsWith(QLatin1String("_Deb")) ? QStringLiteral("TassoDaUtilizzare_Deb") : QStringLiteral("TassoDaUtilizzare");
            if (s.has(numerico))
                predefinito = schema::CodiceTassoDaNumero(s.value(numerico));
        }
        copiaOSalta(kDati, campo, copia, r, s, predefinito);
    }
    // The key fields the walk read and matched, whatever form the copy stores them in.
    impostaOSalta(r, QStringLiteral("Anno"), caso.Anno);
    // These calls replace the values the loop has already set, since RigaLive holds one entry per
    // column.
    impostaOSalta(r, QStringLiteral("Numero"), caso.Numero);
    impostaOSalta(r, QStringLiteral("ProgressivoPratica"), caso.ProgressivoPratica);
    return r;
}

} // namespace

// The description is kept as a QString beside the text for what(), so descrizione() needs no
// decoding.
ErroreRipristino::ErroreRipristino(int numero, const QString &descrizione, const QString &origine)
    : std::runtime_error(descrizione.toStdString()), m_numero(numero), m_descrizione(descrizione), m_origine(origine)
{
}

// Positions are stored under the upper-case name, so a lookup in any casing finds the column, as
// SQLite itself does for its column names.
ColonneLive::ColonneLive(const QList<db::Column> &c, const QString &t) : tabella(t), colonne(c)
{
    for (int i = 0; i < colonne.size(); ++i)
        posizione.insert(colonne.at(i).name.toUpper(), i);
}

const db::Column &RigaLive::colonna(const QString &campo) const
{
    const auto it = m_colonne->posizione.constFind(campo.toUpper());
    if (it != m_colonne->posizione.cend())
        return m_colonne->colonne.at(*it);
    // copiaOSalta and impostaOSalta recognise a missing column by this code, so it must stay the
    // one thrown here.
    throw db::Error(QStringLiteral("Elemento non trovato in questo insieme: %1").arg(campo), kErroreElementoNonTrovato);
}

void RigaLive::imposta(const QString &campo, const QVariant &valore) { imposta(colonna(campo), valore); }

namespace {

// Completes the sentence "che non è ..." in the error that imposta throws, for instance "un numero
// intero tra 0 e 255" for a Byte column.
QString genere(db::ColumnType t)
{
    switch (t) {
    case db::ColumnType::YesNo: return QStringLiteral("un valore Sì/No");
    case db::ColumnType::Byte: return QStringLiteral("un numero intero tra 0 e 255");
    case db::ColumnType::Integer: return QStringLiteral("un numero intero tra -32768 e 32767");
    case db::ColumnType::Long: return QStringLiteral("un numero intero");
    case db::ColumnType::Currency: return QStringLiteral("un importo");
    case db::ColumnType::Single:
    case db::ColumnType::Double:
    case db::ColumnType::Float: return QStringLiteral("un numero");
    case db::ColumnType::Date: return QStringLiteral("una data");
    case db::ColumnType::Text:
    case db::ColumnType::Memo: return QStringLiteral("un testo");
    }
    return QStringLiteral("un valore del campo");
}

// The value already in the form the column's kind stores, which most values are: kept as it is.
bool giaDelGenere(const QVariant &v, db::ColumnType t)
{
    // False does not mean the value is wrong, only that it must pass through ValorePerColonna. An
    // int of 300 for a Byte column is sent there, while 200 is stored at once. Values for a Single
    // column always take the conversion.
    switch (t) {
    case db::ColumnType::YesNo: return v.typeId() == QMetaType::Bool;
    case db::ColumnType::Byte: return v.typeId() == QMetaType::Int && v.toInt() >= 0 && v.toInt() <= 255;
    case db::ColumnType::Integer: return v.typeId() == QMetaType::Int && v.toInt() >= -32768 && v.toInt() <= 32767;
    case db::ColumnType::Long: return v.typeId() == QMetaType::Int;
    case db::ColumnType::Currency: return v.metaType() == QMetaType::fromType<num::Currency>();
    case db::ColumnType::Double:
    case db::ColumnType::Float: return v.typeId() == QMetaType::Double;
    case db::ColumnType::Date: return v.typeId() == QMetaType::QDate && v.toDate().isValid();
    case db::ColumnType::Text:
    case db::ColumnType::Memo: return v.typeId() == QMetaType::QString;
    case db::ColumnType::Single: return false;
    }
    return false;
}

} // namespace

void RigaLive::imposta(const db::Column &c, const QVariant &valore)
{
    QVariant v = valore;
    // Nulls and values for a column without a known type are stored as they come, with no check.
    if (v.isValid() && !v.isNull() && c.type && !giaDelGenere(v, *c.type)) {
        // An older layout's Yes/No in what is now a Byte column (TassoFisso): True is 1.
        if (v.typeId() == QMetaType::Bool && *c.type == db::ColumnType::Byte)
            v = v.toBool() ? 1 : 0;
        else
            v = ValorePerColonna(valore, *c.type);
        // An invalid result means the value does not fit the column. The error names the field,
        // the table when known and the value as saved, so the user can find it in the copy.
        if (!v.isValid())
            throw db::Error(QStringLiteral("il campo %1%2 contiene \"%3\", che non è %4")
                                .arg(c.name,
                                     m_colonne->tabella.isEmpty() ? QString()
                                                                   : QStringLiteral(" della tabella ") + m_colonne->tabella,
                                     valore.toString(), genere(*c.type)),
                            kErroreConversione);
    }
    // Setting a column twice replaces its value and keeps its place. The search uses the live
    // spelling of the name, so two casings of one field share one entry, and m_campi and m_valori
    // stay parallel, as the SQL built from them requires.
    const qsizetype i = m_campi.indexOf(c.name);
    if (i >= 0) {
        m_valori[i] = v;
        return;
    }
    m_campi << c.name;
    m_valori << v;
}

void CopiaCampo(const QString &tabella, const QString &campo, const CopiaSalvata &copia, RigaLive &bersaglio,
                const db::Row &sorgente, const std::optional<QVariant> &predefinito)
{
    // Looked up first, so that a column the live table lacks throws before the row is changed.
    const db::Column &live = bersaglio.colonna(campo);
    // The outer optional tells whether the copy's table has the field at all; the inner one holds
    // its type, which is not needed here.
    const std::optional<std::optional<db::ColumnType>> salvato = copia.campo(tabella, campo);
    int i = -1;
    if (salvato) {
        const QStringList &nomi = sorgente.names();
        // The copy may spell the field with other casing than the live table, so names are
        // compared without it and the first match is used.
        for (int k = 0; k < nomi.size() && i < 0; ++k)
            if (nomi.at(k).compare(campo, Qt::CaseInsensitive) == 0)
                i = k;
    }
    if (i >= 0) {
        bersaglio.imposta(live, sorgente.at(i));
        return;
    }
    // Without a type no default is chosen, not even the one passed in: the column is left out of
    // the row, so an INSERT uses the table's default and an UPDATE keeps the live value.
    if (!live.type)
        return;
    if (predefinito) {
        bersaglio.imposta(live, *predefinito);
        return;
    }
    // The last resort for a column missing from the copy: empty text, false, a null date, or 0 for
    // the numeric types.
    switch (*live.type) {
    case db::ColumnType::Text:
    case db::ColumnType::Memo: bersaglio.imposta(live, QString(QLatin1String(""))); break;
    case db::ColumnType::YesNo: bersaglio.imposta(live, false); break;
    case db::ColumnType::Date: bersaglio.imposta(live, QVariant()); break;
    default: bersaglio.imposta(live, 0); break;
    }
}

ContestoUnione::ContestoUnione(const db::Database &live, const CopiaSalvata &copia) : m_live(live), m_copia(copia) {}

const ColonneLive &ContestoUnione::colonneLive(const QString &tabella) const
{
    // The columns of a live table are read once per context, so its layout must not change while
    // the context is in use.
    auto it = m_colonne.find(tabella);
    if (it == m_colonne.end())
        it = m_colonne.insert(tabella, ColonneLive(m_live.columns(tabella), tabella));
    return *it;
}

bool ContestoUnione::haRighe(const QString &tabella, const QString &chiave) const
{
    // The first call for a table reads all its keys with one query, and later calls answer from
    // memory. Keys inserted afterwards are not added to the set, so one context should merge each
    // case only once.
    auto it = m_chiavi.find(tabella);
    if (it == m_chiavi.end()) {
        QSet<QString> chiavi;
        for (const db::Row &r : m_live.query(QStringLiteral("SELECT DISTINCT Chiave FROM %1").arg(db::quoteIdentifier(tabella))))
            if (!r.at(0).isNull())
                chiavi.insert(r.at(0).toString());
        it = m_chiavi.insert(tabella, chiavi);
    }
    return it->contains(chiave);
}

QDateTime ContestoUnione::adesso() const
{
    // A time set on the context wins. Otherwise the current time is cut to whole seconds:
    // 10:15:30.750 becomes 10:15:30.
    if (m_adesso.isValid())
        return m_adesso;
    const QDateTime t = QDateTime::currentDateTime();
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute(), t.time().second()));
}

const QStringList &ColonneUnioneDati()
{
    // The Dati columns that rigaDati fills, in this order. A name the live table lacks is passed
    // over. A live column not listed here keeps its value on an update and takes the table's
    // default on an addition.
    static const QStringList c = {
        QStringLiteral("Anno"), QStringLiteral("Numero"), QStringLiteral("ProgressivoPratica"), QStringLiteral("Chiave"),
        QStringLiteral("Creditore"), QStringLiteral("Debitore"), QStringLiteral("Causale"), QStringLiteral("Euro"),
        QStringLiteral("UltimaModifica"), QStringLiteral("Capitale"), QStringLiteral("CapitaleE"), QStringLiteral("Precetto"),
        QStringLiteral("PrecettoE"), QStringLiteral("DataInizio"), QStringLiteral("DataFine"), QStringLiteral("TipoCredito"),
        QStringLiteral("MaggiorDanno"), QStringLiteral("RivalutazioneSuCapitale"), QStringLiteral("IndiciDaUtilizzare"),
        QStringLiteral("RivalutazioneEInteressi"), QStringLiteral("CalcoloSuCapitaleRivalutato"),
        QStringLiteral("RivalutazioneViaVia"), QStringLiteral("Metodo"), QStringLiteral("PeriodoRivalutazione"),
        QStringLiteral("InteresseLegale"), QStringLiteral("TassoDaUtilizzare"), QStringLiteral("TassoDaUtilizzare_19_1_9"),
        QStringLiteral("TassoFisso"), QStringLiteral("TipoVariazioneTasso"), QStringLiteral("VariazioneTasso"),
        QStringLiteral("TassoMinimo"), QStringLiteral("TassoConvenzionale"), QStringLiteral("GiorniInAnno"),
        QStringLiteral("MesiDi30GG"), QStringLiteral("Anatocismo"), QStringLiteral("VerificaUsura"),
        QStringLiteral("SuperamentoSoglia"), QStringLiteral("CategoriaOperazione"), QStringLiteral("Movimenti"),
        QStringLiteral("Annotazioni"), QStringLiteral("TipoTasso"), QStringLiteral("Euribor_Colonna"),
        QStringLiteral("Euribor_Frequenza"), QStringLiteral("Euribor_Giorni"), QStringLiteral("TassoDebitore"),
        QStringLiteral("RivalutazioneSoloSuCapitale"), QStringLiteral("TipoTasso_Deb"), QStringLiteral("InteresseLegale_Deb"),
        QStringLiteral("TassoFisso_Deb"), QStringLiteral("TassoConvenzionale_Deb"), QStringLiteral("TassoDaUtilizzare_Deb"),
        QStringLiteral("TassoDaUtilizzare_19_1_9_Deb"), QStringLiteral("TipoVariazioneTasso_Deb"),
        QStringLiteral("VariazioneTasso_Deb"), QStringLiteral("TassoMinimo_Deb"), QStringLiteral("Euribor_Colonna_Deb"),
        QStringLiteral("Euribor_Frequenza_Deb"), QStringLiteral("Euribor_Giorni_Deb"), QStringLiteral("PrimoGiornoProduttivo"),
        QStringLiteral("DecorrenzaGiornoSuccessivoCambio"),
        // Beyond the sixty: the implied usury rate and the yield choices of the case.
        QStringLiteral("CalcoloTassoUsura"), QStringLiteral("TassoUsura"), QStringLiteral("Rendistato"),
        QStringLiteral("Rendimento_BOT"),
    };
    return c;
}

void AggiornaDati(const ContestoUnione &c, const CasoSalvato &caso)
{
    operazione("AggiornaDati", [&] {
        // The row is found by its three key fields and then updated by rowid, because the UPDATE
        // writes those same fields too.
        const QVariant rowid = c.live().scalar(
            QStringLiteral("SELECT rowid FROM Dati WHERE Anno = ? AND Numero = ? AND ProgressivoPratica = ?"),
            {caso.Anno, caso.Numero, caso.ProgressivoPratica});
        // An invalid result means that no row matched. Without this check the UPDATE would change
        // nothing and still appear to succeed.
        if (!rowid.isValid())
            throw db::Error(QStringLiteral("Nessun record corrente: la pratica %1/%2 non è nell'archivio")
                                .arg(caso.Numero)
                                .arg(caso.Anno),
                            kErroreNessunRecordCorrente);
        const RigaLive r = rigaDati(c, caso);
        QStringList set;
        // The placeholders follow the order of campi(), the same as that of valori(), and the
        // rowid must be bound last because its placeholder stands in the WHERE clause.
        for (const QString &campo : r.campi())
            set << db::quoteIdentifier(campo) + QStringLiteral(" = ?");
        QVariantList valori = r.valori();
        valori << rowid;
        c.live().exec(QStringLiteral("UPDATE Dati SET %1 WHERE rowid = ?").arg(set.join(QStringLiteral(", "))), valori);
    });
}

void AggiungiDati(const ContestoUnione &c, const CasoSalvato &caso)
{
    // No check for an existing case is made first: a clash with a unique index fails the INSERT
    // and leaves here as kErroreValoreDuplicato.
    operazione("AggiungiDati", [&] { inserisci(c.live(), kDati, {rigaDati(c, caso)}); });
}

void AggiornaScalTot(const ContestoUnione &c, const CasoSalvato &caso)
{
    operazione("AggiornaScalTot", [&] {
        // The copy's rows replace the live ones as a whole, so a case without ScalTot rows in the
        // copy ends with none.
        cancellaChiave(c, kScalTot, caso.Chiave);
        copiaFiglie(c, caso, kScalTot, colonneScalTot());
    });
}

void AggiungiScalTot(const ContestoUnione &c, const CasoSalvato &caso)
{
    operazione("AggiungiScalTot", [&] {
        // An added case has no row in Dati, but child rows may still lie under its key. Without
        // this deletion they would mix with the restored ones.
        cancellaChiave(c, kScalTot, caso.Chiave);
        copiaFiglie(c, caso, kScalTot, colonneScalTot());
    });
}

void AggiornaScaglioni(const ContestoUnione &c, const CasoSalvato &caso)
{
    // Updating and adding share the same steps for the brackets; only the name reported on failure
    // differs.
    operazione("AggiornaScaglioni", [&] { unisciScaglioni(c, caso); });
}

void AggiungiScaglioni(const ContestoUnione &c, const CasoSalvato &caso)
{
    operazione("AggiungiScaglioni", [&] { unisciScaglioni(c, caso); });
}

void AggiornaRaccoltaInformazioni(const ContestoUnione &c, const CasoSalvato &caso)
{
    operazione("AggiornaRaccoltaInformazioni", [&] {
        // Deleting first also removes entries that exist only in the live archive, so none of them
        // survives beside the restored ones.
        cancellaChiave(c, kRaccolta, caso.Chiave);
        copiaFiglie(c, caso, kRaccolta, colonneRaccolta());
    });
}

void AggiungiRaccoltaInformazioni(const ContestoUnione &c, const CasoSalvato &caso)
{
    operazione("AggiungiRaccoltaInformazioni", [&] {
        // Clears anything left under the key, for the same reason as in AggiungiScalTot.
        cancellaChiave(c, kRaccolta, caso.Chiave);
        copiaFiglie(c, caso, kRaccolta, colonneRaccolta());
    });
}

} // namespace archive
