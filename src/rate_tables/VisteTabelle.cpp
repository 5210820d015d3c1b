/*
 * Loads reference tables for display and turns their values into the texts the views show: rate
 * descriptions, ISTAT index years with their linking coefficients, and Euribor fixings. An ISTAT
 * query takes its table name from a SerieIndici, which SerieDellaTabella gives after looking the
 * name up in the known list; a Euribor query takes it from the BaseEuribor value. The order of
 * DurateEuribor ties the Euribor functions together: it builds the column lists, and result
 * columns are matched to tenors by position. Nothing is kept between calls except constant lists
 * built at first use.
 */
#include "rate_tables/VisteTabelle.h"

#include "foundation/numeric/Formati.h"
#include "foundation/numeric/Testi.h"
#include "foundation/numeric/Valori.h"

#include <map>

namespace rate_tables {

namespace {

// Keeps a Null apart from a stored zero: a missing fixing ends as an empty optional, for which
// TestoTassoEuribor gives no text, while a real 0 is still formatted as a number.
std::optional<double> numeroOVuoto(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    return num::numberOf(v);
}

} // namespace

const QList<VoceVistaTassi> &VociVistaTassi()
{
    // The number is the kind, not the position: the second entry is kind 7 and the third is kind
    // 1, so a list index cannot stand in for intElemento.
    static const QList<VoceVistaTassi> voci = {
        {QStringLiteral("Tasso di interesse legale (art. 1284 c.c.)"), 0},
        {QStringLiteral("Tasso legale di mora (D. Lgs. n. 231/2002)"), 7},
        {QStringLiteral("Tasso ufficiale di riferimento - ex TUS - (B.Italia-B.C.Europea)"), 1},
        {QStringLiteral("Tasso di rendimento dei BOT"), 2},
        {QStringLiteral("Tasso di rendimento dei titoli di Stato"), 3},
        {QStringLiteral("Tasso Prime-Rate interbancario (A.B.I.)"), 4},
        {QStringLiteral("Tasso di differimento e mora previdenziale (INPS)"), 5},
        {QStringLiteral("Tasso di mora appalto opere pubbliche (D.P.R. 1063/62)"), 6},
        {QStringLiteral("Tasso di mora del Credito Fondiario"), 9},
        {QStringLiteral("Tasso per rimborsi degli Uffici ai contribuenti (art. 44 D.P.R. 602/1973)"), 10},
        {QStringLiteral("Tasso per ritardata iscrizione a ruolo (art. 20 D.P.R. 602/73)"), 11},
        {QStringLiteral("Tasso per dilazione di pagamento (art. 21 D.P.R. 602/73)"), 12},
        {QStringLiteral("Tasso di mora su cartelle esattoriali (art. 30 D.P.R. 602/73)"), 13},
    };
    return voci;
}

// Trimming before the prefix makes a second pass harmless: a text already indented comes out with
// three blanks again, not six.
QString CausaleVista(const QString &causale) { return QStringLiteral("   ") + causale.trimmed(); }

// Changes its own copy, taken by value, so a list the caller passes without moving keeps the
// stored descriptions.
QList<RigaTasso> TassiVista(QList<RigaTasso> righe)
{
    for (RigaTasso &r : righe)
        r.Causale = CausaleVista(r.Causale);
    return righe;
}

std::optional<SerieIndici> SerieDellaTabella(const StatoGlobale &g, const QString &strTabella)
{
    // The position in arrTabelleIndici doubles as the series number for SerieDelTipo. An empty
    // name is refused whatever position the search gives, and a position outside 0 to kSerieIndici
    // - 1 goes no further.
    const int i = num::PosizioneInVettore(strTabella, g.arrTabelleIndici);
    if (strTabella.isEmpty() || i < 0 || i >= kSerieIndici)
        return std::nullopt;
    return SerieDelTipo(g, i);
}

QString DidascaliaSchedaIndici(int intIndice)
{
    static const QStringList schede = {
        QStringLiteral("Costo della vita (famiglie operai ed impiegati: FOI)"),
        QStringLiteral("Scala mobile (indici \"sindacali\")"),
        QStringLiteral("Prezzi al consumo (Collettività nazionale: NIC)"),
        QStringLiteral("Prezzi alla produzione di prodotti industriali"),
        QStringLiteral("Costo delle costruzioni residenziali"),
        QStringLiteral("Costo della vita (famiglie operai ed impiegati: FOI) Provincia di Bolzano"),
    };
    // An index without a caption, such as 6 for the series that has no tab, gives the empty text
    // instead of reading past the list.
    return intIndice >= 0 && intIndice < schede.size() ? schede.at(intIndice) : QString();
}

QString DidascaliaVistaIndice(const SerieIndici &serie)
{
    return QStringLiteral("Visualizzazione indice ISTAT - ") + serie.strTitolo;
}

QList<AnnoIndici> CaricaAnniIndici(const db::Database &archivio, const SerieIndici &serie)
{
    QList<AnnoIndici> anni;
    // A table name cannot be bound as a parameter, so it is quoted into the statement. Anno must
    // stay in column 0 with the twelve months behind it, because the loop reads month m from
    // column m + 1.
    const db::Rows righe = archivio.query(
        QStringLiteral("SELECT Anno, %1 FROM %2 ORDER BY Anno").arg(ColonneMesiIndici(), db::quoteIdentifier(serie.strTabella)));
    anni.reserve(righe.size());
    for (const db::Row &r : righe) {
        AnnoIndici a;
        a.Anno = r.at(0).toInt();
        for (int m = 0; m < 12; ++m)
            a.mesi[size_t(m)] = num::numberOf(r.at(m + 1)).value_or(0.0);
        anni << a;
    }
    return anni;
}

QList<CoefficienteRaccordo> CaricaCoefficienti(const db::Database &archivio, const SerieIndici &serie)
{
    QList<CoefficienteRaccordo> out;
    // Without the ORDER BY, SQL promises no order at all; the rowid gives a fixed one.
    const db::Rows righe = archivio.query(
        QStringLiteral("SELECT DataInizioMin, DataInizioMax, DataFineMin, DataFineMax, Coefficiente "
                       "FROM CoefficientiDiCorrezione WHERE Indice = ? ORDER BY rowid"),
        {serie.intIndice});
    out.reserve(righe.size());
    for (const db::Row &r : righe)
        out << CoefficienteRaccordo{r.at(0).toDate(), r.at(1).toDate(), r.at(2).toDate(), r.at(3).toDate(),
                                    num::numberOf(r.at(4)).value_or(0.0)};
    return out;
}

QString TestoIndice(double valore) { return num::formatNumber(valore, QStringLiteral("##0.00")); }

QStringList TestiCoefficiente(const CoefficienteRaccordo &c)
{
    return {TestoData(c.DataInizioMin), TestoData(c.DataInizioMax), TestoData(c.DataFineMin), TestoData(c.DataFineMax),
            num::toGeneralTextSingle(c.Coefficiente)};
}

const QStringList &DurateEuribor()
{
    // Order and count must agree with kDurateEuribor and the array in FixingEuribor: place i here
    // is place i there, so a tenor added, removed or moved has to be matched in both.
    static const QStringList durate = {
        QStringLiteral("1 settimana"), QStringLiteral("2 settimane"), QStringLiteral("3 settimane"),
        QStringLiteral("1 mese"),      QStringLiteral("2 mesi"),      QStringLiteral("3 mesi"),
        QStringLiteral("4 mesi"),      QStringLiteral("5 mesi"),      QStringLiteral("6 mesi"),
        QStringLiteral("7 mesi"),      QStringLiteral("8 mesi"),      QStringLiteral("9 mesi"),
        QStringLiteral("10 mesi"),     QStringLiteral("11 mesi"),     QStringLiteral("12 mesi"),
    };
    return durate;
}

QString TabellaEuribor(BaseEuribor base)
{
    return base == BaseEuribor::Giorni365 ? QStringLiteral("Tas_Euribor365") : QStringLiteral("Tas_Euribor360");
}

QList<int> AnniEuribor(const QDate &oggi)
{
    QList<int> anni;
    // Both ends are included: a date in 2000 gives 1998, 1999 and 2000. A date before 1998 gives
    // an empty list.
    for (int a = kPrimoAnnoEuribor; a <= oggi.year(); ++a)
        anni << a;
    return anni;
}

int AnnoInizialeEuribor(const db::Database &archivio, BaseEuribor base, const QDate &oggi)
{
    // One test per tenor, joined with OR below, passes over a row that has a date but no rate. The
    // names need quoting because they begin with a digit, as in "1settimana".
    QStringList presenti;
    for (const QString &d : DurateEuribor())
        presenti << db::quoteIdentifier(QString(d).remove(QLatin1Char(' '))) + QStringLiteral(" IS NOT NULL");
    // The upper bound is 1 January of next year, excluded, so a fixing dated later this year than
    // today still counts. Descending order with LIMIT 1 keeps the newest row alone.
    const std::optional<db::Row> r = archivio.queryOne(
        QStringLiteral("SELECT Data FROM %1 WHERE Data >= ? AND Data < ? AND (%2) ORDER BY Data DESC LIMIT 1")
            .arg(db::quoteIdentifier(TabellaEuribor(base)), presenti.join(QStringLiteral(" OR "))),
        {QDate(kPrimoAnnoEuribor, 1, 1), QDate(oggi.year() + 1, 1, 1)});
    // No row and an unreadable date both end as an invalid QDate, and so fall back to today's
    // year.
    const QDate ultima = r ? r->at(0).toDate() : QDate();
    return ultima.isValid() ? ultima.year() : oggi.year();
}

QList<FixingEuribor> CaricaEuribor(const db::Database &archivio, BaseEuribor base, int anno)
{
    QStringList colonne;
    for (const QString &d : DurateEuribor())
        colonne << db::quoteIdentifier(QString(d).remove(QLatin1Char(' ')));
    // The year as a range of dates, so that the key on Data serves the search.
    const db::Rows righe = archivio.query(QStringLiteral("SELECT Data, %1 FROM %2 WHERE Data >= ? AND Data < ? ORDER BY Data")
                                              .arg(colonne.join(QStringLiteral(", ")),
                                                   db::quoteIdentifier(TabellaEuribor(base))),
                                          {QDate(anno, 1, 1), QDate(anno + 1, 1, 1)});
    QList<FixingEuribor> out;
    out.reserve(righe.size());
    for (const db::Row &r : righe) {
        FixingEuribor f;
        f.Data = r.at(0).toDate();
        // Data is column 0, so tenor i sits in column i + 1, in the order the column list was
        // built from.
        for (int i = 0; i < kDurateEuribor; ++i)
            f.tassi[size_t(i)] = numeroOVuoto(r.at(i + 1));
        out << f;
    }
    return out;
}

QString TestoTassoEuribor(const std::optional<double> &tasso)
{
    return tasso ? num::formatNumber(*tasso, QStringLiteral("##0.000")) : QString();
}

// Gets each tenor's last day, takes the latest as the end of the table and names the tenors that
// stop sooner. If 2 mesi ends on 30-06-2025 and 3 mesi on 31-07-2025, only 2 mesi is named, and
// only when anno is 2025 or later.
QString NotaTenoriEuribor(const db::Database &archivio, BaseEuribor base, int anno)
{
    QStringList massimi;
    // The CASE has no ELSE, so it yields Null where the tenor is missing, and MAX skips Nulls. A
    // tenor without fixings therefore gives Null.
    for (const QString &d : DurateEuribor())
        massimi << QStringLiteral("MAX(CASE WHEN %1 IS NOT NULL THEN Data END)").arg(db::quoteIdentifier(QString(d).remove(QLatin1Char(' '))));
    const std::optional<db::Row> r =
        archivio.queryOne(QStringLiteral("SELECT %1 FROM %2").arg(massimi.join(QStringLiteral(", ")),
                                                                  db::quoteIdentifier(TabellaEuribor(base))));
    if (!r)
        return {};
    QDate ultima;
    std::array<QDate, kDurateEuribor> fine{};
    // This pass must finish before the next one starts: a tenor can be judged to stop early only
    // once ultima is the latest day of them all.
    for (int i = 0; i < kDurateEuribor; ++i) {
        fine[size_t(i)] = r->at(i).isNull() ? QDate() : r->at(i).toDate();
        if (fine[size_t(i)].isValid() && (!ultima.isValid() || fine[size_t(i)] > ultima))
            ultima = fine[size_t(i)];
    }
    // Grouped by their last day, earliest first.
    std::map<QDate, QStringList> finite;
    // The strict comparison leaves out tenors that reach ultima. Only the year of the last day is
    // compared with anno, so the note covers the whole year in which the fixings stop.
    for (int i = 0; i < kDurateEuribor; ++i)
        if (fine[size_t(i)].isValid() && fine[size_t(i)] < ultima && anno >= fine[size_t(i)].year())
            finite[fine[size_t(i)]] << DurateEuribor().at(i);
    QStringList frasi;
    for (const auto &[giorno, durate] : finite)
        frasi << QStringLiteral("I tassi a %1 sono rilevati fino al %2; dopo quella data la tabella ha solo gli altri tassi.")
                     .arg(durate.join(QStringLiteral(", ")), num::formatDate(giorno));
    return frasi.join(u' ');
}

} // namespace rate_tables
