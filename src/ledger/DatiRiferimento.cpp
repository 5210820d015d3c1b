/*
 * Holds the reference tables of rates, yields, price indices, correction coefficients and usury
 * quarters in memory and answers lookups by date, series or category. The loader reads the SQLite
 * archive into plain rows, and the constructor sorts the dated ones and derives position tables
 * and day stretches from them, so that later lookups are an array access or a binary search. The
 * derived tables refer to rows by position, so the row lists must not be reordered once they are
 * built. Euribor rates and brackets are the exception: with an archive connection they are read on
 * first use, under a mutex, and then kept.
 */
#include "ledger/DatiRiferimento.h"

#include "ledger/Arrotondamento.h"
#include "ledger/Calendario.h"
#include "ledger/Errori.h"

#include "foundation/TabelleTassi.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <mutex>

namespace ledger {
namespace {

// The year of datInizioIndici(), without a calendar conversion per lookup.
constexpr int kPrimoAnnoIndici = 1957;

// NomeTabellaTassi indexes this table by enumerator value, so a mismatch in size has to stop the
// build.
static_assert(kTabelleTassi.size() == kNumeroTabelleTassi);

// The position is the series number used throughout, also by the Indice column of the
// coefficients, so the order must not change. One name has an accented letter, hence the UTF-8
// conversion in NomeTabellaIndici.
const std::array<const char *, kNumeroTabelleIndici> kNomiTabelleIndici = {
    "IndiciCostoVita", "IndiciScalaMobile", "IndiciCollettivitàNazionale", "IndiciPrezziProduzione",
    "IndiciCostoCostruzioni", "IndiciCostoVitaBolzano", "IndiciPrezziConsumoBolzano"};

// Column names in calendar order: the loader stores the column of kMesi[m] in mesi[m].
const std::array<const char *, 12> kMesi = {"GEN", "FEB", "MAR", "APR", "MAG", "GIU",
                                            "LUG", "AGO", "SET", "OTT", "NOV", "DIC"};

// The order fixes three things at once: the DurataEuribor values, the column order of the Euribor
// query and the bit numbers in RigaEuribor::presenti. The text without its spaces is also the
// column name.
const std::array<const char *, kNumeroDurateEuribor> kDurate = {
    "1 settimana", "2 settimane", "3 settimane", "1 mese", "2 mesi", "3 mesi", "4 mesi", "5 mesi",
    "6 mesi", "7 mesi", "8 mesi", "9 mesi", "10 mesi", "11 mesi", "12 mesi"};

// Null and unreadable text both give an invalid QDate, which callers must expect. For text only
// the first ten characters count, so "2004-01-31 00:00:00" reads as 31 January 2004.
QDate comeData(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.metaType() == QMetaType::fromType<QDate>())
        return v.toDate();
    if (v.metaType() == QMetaType::fromType<QDateTime>())
        return v.toDateTime().date();
    return QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}

// Null becomes 0, so a caller that must tell a missing value from a real zero has to test isNull
// itself or use comeOpzionale.
double comeDouble(const QVariant &v)
{
    if (v.isNull())
        return 0;
    // Currency is a type of its own to QVariant and is unwrapped here before the generic
    // conversion.
    if (v.metaType() == QMetaType::fromType<num::Currency>())
        return v.value<num::Currency>().toDouble();
    return v.toDouble();
}

std::optional<double> comeOpzionale(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    return comeDouble(v);
}

float comeSingle(const QVariant &v)
{
    return static_cast<float>(comeDouble(v));
}

// Null is false and a nonzero number is true, so both 1 and -1 stored as integers count as true.
bool comeBool(const QVariant &v)
{
    if (v.isNull())
        return false;
    if (v.metaType() == QMetaType::fromType<bool>())
        return v.toBool();
    return v.toLongLong() != 0;
}

num::Currency comeCurrency(const QVariant &v)
{
    return v.isNull() ? num::Currency{} : db::toCurrency(v);
}

// Tables and views alike (qryTassiSoglia is a view).
bool esiste(const db::Database &db, const QString &nome)
{
    // SQLite's NOCASE folds ASCII letters only, so an accented letter in a table name has to match
    // exactly.
    const QVariant n = db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type IN ('table', 'view') "
                                                "AND name = ? COLLATE NOCASE"),
                                 {nome});
    return n.toLongLong() > 0;
}

QString q(const QString &nome)
{
    return db::quoteIdentifier(nome);
}

} // namespace

QString NomeTabellaTassi(TabellaTassi t)
{
    return QString::fromUtf8(kTabelleTassi.at(static_cast<size_t>(t)).tabella);
}

// Checks the range itself because callers pass plain integers; a bad number becomes an
// ErroreMotore instead of a read past the array.
QString NomeTabellaIndici(int t)
{
    if (t < 0 || t >= kNumeroTabelleIndici)
        throw ErroreMotore(QStringLiteral("Serie di indici ISTAT non valida: %1.").arg(t));
    return QString::fromUtf8(kNomiTabelleIndici[static_cast<size_t>(t)]);
}

// Takes months 1 to 12. Month 0 turns into a huge unsigned index, so at() throws for it just as it
// does for 13.
QString NomeMeseIndice(int mese)
{
    static const std::array<QString, 12> nomi = {
        QStringLiteral("GEN"), QStringLiteral("FEB"), QStringLiteral("MAR"), QStringLiteral("APR"),
        QStringLiteral("MAG"), QStringLiteral("GIU"), QStringLiteral("LUG"), QStringLiteral("AGO"),
        QStringLiteral("SET"), QStringLiteral("OTT"), QStringLiteral("NOV"), QStringLiteral("DIC")};
    return nomi.at(static_cast<size_t>(mese - 1));
}

// The match is exact, spacing and case included; anything else gives nullopt and leaves the
// decision to the caller.
std::optional<DurataEuribor> DurataEuriborDaTesto(const QString &s)
{
    for (size_t i = 0; i < kDurate.size(); ++i)
        if (s == QString::fromLatin1(kDurate[i]))
            return static_cast<DurataEuribor>(i);
    return std::nullopt;
}

// An empty text counts as the 360-day base; an unknown one is reported as nullopt rather than
// defaulted.
std::optional<BaseEuribor> BaseEuriborDaTesto(const QString &s)
{
    if (s.isEmpty() || s == QStringLiteral("360"))
        return BaseEuribor::Giorni360;
    if (s == QStringLiteral("365"))
        return BaseEuribor::Giorni365;
    return std::nullopt;
}

QString TestoDurataEuribor(DurataEuribor d)
{
    return QString::fromLatin1(kDurate[static_cast<size_t>(d)]);
}

// Derives the column name from the display text: "3 mesi" becomes "3mesi". Such names start with a
// digit, so they must be quoted in SQL.
QString ColonnaEuribor(DurataEuribor d)
{
    return QString::fromLatin1(kDurate[static_cast<size_t>(d)]).remove(u' ');
}

QString TabellaEuribor(BaseEuribor b)
{
    return b == BaseEuribor::Giorni360 ? QStringLiteral("Tas_Euribor360") : QStringLiteral("Tas_Euribor365");
}

// Builds every derived table in one pass over m_c. The sorts come first because the positions
// stored afterwards refer to the sorted lists; coefficients and usury rows keep the order they
// were read in, which their lookups preserve.
DatiRiferimento::DatiRiferimento(Contenuto c) : m_c(std::move(c))
{
    // The sort is stable, so rows with the same date keep the order in which they were read.
    auto perData = [](auto &v) {
        std::stable_sort(v.begin(), v.end(), [](const auto &a, const auto &b) { return a.Data < b.Data; });
    };
    for (auto &t : m_c.tassi)
        perData(t);
    perData(m_c.rendistato);
    perData(m_c.rendimentoBOT);
    for (auto &e : m_c.euribor)
        perData(e);

    // For each series: valori runs parallel to the sorted rows, posizione maps a year to its row,
    // and ultimoPubblicato maps a month to the latest published one.
    for (int t = 0; t < kNumeroTabelleIndici; ++t) {
        auto &anni = m_c.indici[static_cast<size_t>(t)];
        std::stable_sort(anni.begin(), anni.end(), [](const AnnoIndici &a, const AnnoIndici &b) { return a.Anno < b.Anno; });
        SerieIndici &s = m_serie[static_cast<size_t>(t)];
        if (anni.empty())
            continue;
        for (const AnnoIndici &a : anni) {
            std::array<double, 12> v{};
            // Zero in valori means "not published": missing values arrive as 0 and negative ones
            // are folded into it. Published values are rounded to two decimals once, here.
            for (size_t m = 0; m < 12; ++m)
                v[m] = a.mesi[m] > 0 ? detail::arrotondaFormato(static_cast<double>(a.mesi[m]), 2) : 0.0;
            s.valori.push_back(v);
        }
        s.primoAnno = anni.front().Anno;
        // One slot per calendar year between the first and the last, with -1 for a gap. Rows for
        // 1960 and 1962 give the slots 0, -1, 1.
        s.posizione.assign(static_cast<size_t>(anni.back().Anno - s.primoAnno + 1), -1);
        for (int i = 0; i < int(anni.size()); ++i) {
            int &p = s.posizione[static_cast<size_t>(anni[static_cast<size_t>(i)].Anno - s.primoAnno)];
            if (p < 0) // a duplicated year: the first row read counts
                p = i;
        }
        const int primoAnnoIndici = kPrimoAnnoIndici;
        const int ultimo = anni.back().Anno;
        if (ultimo >= primoAnnoIndici) {
            // One slot per month from January 1957 to December of the last year, each holding year
            // * 12 + zero-based month of the latest published month up to then, or -1. If a series
            // ends in March 2004, the slots from March to December 2004 all hold 2004 * 12 + 2 =
            // 24050.
            s.ultimoPubblicato.assign(static_cast<size_t>(ultimo - primoAnnoIndici + 1) * 12, -1);
            int ultimoVisto = -1;
            for (int anno = primoAnnoIndici; anno <= ultimo; ++anno) {
                // This goes through the public lookup, which reads posizione and valori of the
                // same series, so both must already be filled at this point.
                const std::array<double, 12> *v = valoriIndici(t, anno);
                for (int m = 0; m < 12; ++m) {
                    if (v && (*v)[static_cast<size_t>(m)] > 0)
                        ultimoVisto = anno * 12 + m;
                    s.ultimoPubblicato[static_cast<size_t>((anno - primoAnnoIndici) * 12 + m)] = ultimoVisto;
                }
            }
        }
    }

    // Groups the coefficients by series with dates as Julian days, keeping each row's position in
    // the full list. A row whose Indice names no series is left out.
    for (int i = 0; i < int(m_c.coefficienti.size()); ++i) {
        const RigaCoefficiente &r = m_c.coefficienti[static_cast<size_t>(i)];
        if (r.Indice >= 0 && r.Indice < kNumeroTabelleIndici)
            m_coefficientiSerie[static_cast<size_t>(r.Indice)].push_back(
                {i, detail::arrotondaFormato(r.Coefficiente, 5), r.DataInizioMin.toJulianDay(), r.DataInizioMax.toJulianDay(),
                 r.DataFineMin.toJulianDay(), r.DataFineMax.toJulianDay()});
    }

    // Cuts the start days of each series into stretches within which the set of matching rows does
    // not change. Ranges 10-20 and 15-30 give the boundaries 10, 15, 21, 31: the first row applies
    // from 10, both from 15, the second alone from 21, none from 31.
    for (int t = 0; t < kNumeroTabelleIndici; ++t) {
        TrattiCoefficienti &tratti = m_trattiCoefficienti[static_cast<size_t>(t)];
        const std::vector<CoefficienteSerie> &righe = m_coefficientiSerie[static_cast<size_t>(t)];
        for (const CoefficienteSerie &c : righe) {
            if (c.inizioMin <= c.inizioMax) {
                tratti.confini.push_back(c.inizioMin);
                // The upper limit is inclusive, so the next stretch begins the day after it.
                tratti.confini.push_back(c.inizioMax + 1);
            }
        }
        std::sort(tratti.confini.begin(), tratti.confini.end());
        tratti.confini.erase(std::unique(tratti.confini.begin(), tratti.confini.end()), tratti.confini.end());
        // righe[k] belongs to the stretch that starts at confini[k]; the two vectors must keep the
        // same length.
        tratti.righe.resize(tratti.confini.size());
        for (const CoefficienteSerie &c : righe) {
            if (!(c.inizioMin <= c.inizioMax))
                continue;
            // inizioMin is itself a boundary, so the search lands exactly on it. Rows are appended
            // in list order, which keeps the reading order inside each stretch.
            auto k = std::lower_bound(tratti.confini.begin(), tratti.confini.end(), c.inizioMin);
            for (; k != tratti.confini.end() && *k <= c.inizioMax; ++k)
                tratti.righe[static_cast<size_t>(k - tratti.confini.begin())].push_back(c);
        }
    }

    // Adds one entry per usury row, an empty one when a limit is missing, so that m_limitiEuro can
    // be indexed with the same row number as tassiUsura.
    for (const RigaTassoUsura &r : m_c.tassiUsura) {
        if (!r.ImportoMinimo || !r.ImportoMassimo) {
            m_limitiEuro.emplace_back();
        } else if (r.ValutaOriginaria == QStringLiteral("E")) {
            m_limitiEuro.push_back(LimitiEuro{*r.ImportoMinimo, *r.ImportoMassimo});
        } else {
            // Every currency code other than "E", an empty one included, is taken as lire, and the
            // converted limits are rounded to cents.
            m_limitiEuro.push_back(LimitiEuro{detail::arrotondaFormato(*r.ImportoMinimo / num::kLirePerEuro, 2),
                                              detail::arrotondaFormato(*r.ImportoMassimo / num::kLirePerEuro, 2)});
        }
    }

    // The quarters cut the days into stretches that every quarter either covers whole or misses.
    for (const RigaTassoUsura &r : m_c.tassiUsura) {
        // A row with an invalid or reversed period gets no stretch, so the day lookups do not
        // return it, yet it keeps its row number.
        if (r.PeriodoDal.isValid() && r.PeriodoAl.isValid() && r.PeriodoDal <= r.PeriodoAl) {
            m_confiniUsura.push_back(r.PeriodoDal.toJulianDay());
            // The last day of the quarter still belongs to it, so the boundary falls on the
            // following day.
            m_confiniUsura.push_back(r.PeriodoAl.toJulianDay() + 1);
        }
    }
    std::sort(m_confiniUsura.begin(), m_confiniUsura.end());
    m_confiniUsura.erase(std::unique(m_confiniUsura.begin(), m_confiniUsura.end()), m_confiniUsura.end());
    m_righeUsura.resize(m_confiniUsura.size());
    for (int i = 0; i < int(m_c.tassiUsura.size()); ++i) {
        const RigaTassoUsura &r = m_c.tassiUsura[static_cast<size_t>(i)];
        if (!(r.PeriodoDal.isValid() && r.PeriodoAl.isValid() && r.PeriodoDal <= r.PeriodoAl))
            continue;
        auto k = std::lower_bound(m_confiniUsura.begin(), m_confiniUsura.end(), r.PeriodoDal.toJulianDay());
        for (; k != m_confiniUsura.end() && *k <= r.PeriodoAl.toJulianDay(); ++k)
            m_righeUsura[static_cast<size_t>(k - m_confiniUsura.begin())].push_back(i);
    }
    // A second view of each stretch, sorted by category and then by row number, so the rows of one
    // category are contiguous and still in reading order.
    m_categorieUsura.resize(m_righeUsura.size());
    m_righeUsuraPerCategoria.resize(m_righeUsura.size());
    for (size_t k = 0; k < m_righeUsura.size(); ++k) {
        for (int i : m_righeUsura[k])
            m_categorieUsura[k].emplace_back(m_c.tassiUsura[static_cast<size_t>(i)].IDCategoriaOperazione, i);
        std::sort(m_categorieUsura[k].begin(), m_categorieUsura[k].end());
        // Repeats just the row numbers of the sorted pairs, position for position, so a category
        // lookup can return a span without copying.
        for (const auto &[categoria, i] : m_categorieUsura[k])
            m_righeUsuraPerCategoria[k].push_back(i);
    }
}

// The state of the parts read on first use: the connection, one mutex for both parts, and a flag
// per part that is set once its data are complete.
struct DatiRiferimento::Differiti
{
    db::Database archivio;
    std::mutex mutex;
    std::atomic<bool> euriborLetti{false};
    std::atomic<bool> scaglioniLetti{false};
    std::array<std::vector<RigaEuribor>, 2> euribor;
    std::vector<RigaScaglione> scaglioni;

    // Reads one part once; a failure leaves it unread, to be tried again.
    template <typename Leggi>
    void leggi(std::atomic<bool> &letto, const QString &cosa, Leggi leggi)
    {
        // Fast path without the lock: this acquire pairs with the release store below, so a thread
        // that sees the flag set also sees the finished data.
        if (letto.load(std::memory_order_acquire))
            return;
        const std::lock_guard<std::mutex> lock(mutex);
        // Another thread may have completed the read while this one waited for the mutex.
        if (letto.load(std::memory_order_relaxed))
            return;
        try {
            leggi();
        } catch (const db::Error &e) {
            throw ErroreMotore(QStringLiteral("Impossibile leggere %1 dall'archivio: %2").arg(cosa, e.message()));
        }
        // Set only after the read has succeeded. From then on the data are no longer written,
        // which is what lets readers use them without the lock.
        letto.store(true, std::memory_order_release);
        // Relaxed loads are enough because both flags are written with this mutex held.
        if (euriborLetti.load(std::memory_order_relaxed) && scaglioniLetti.load(std::memory_order_relaxed))
            archivio = db::Database(); // nothing left to read: the connection is not held
    }
};

// Once m_differiti exists, euribor() and scaglioni() answer from it and ignore whatever the
// contents hold for those two parts.
DatiRiferimento::DatiRiferimento(Contenuto contenuto, const db::Database &archivio)
    : DatiRiferimento(std::move(contenuto))
{
    m_differiti = std::make_shared<Differiti>();
    m_differiti->archivio = archivio;
}

// Returns year * 12 + zero-based month: 24050 means 24050 / 12 = 2004 and 24050 % 12 + 1 = 3,
// March 2004. The result is -1 before January 1957, when nothing had been published yet, and also
// after the last year of the series, where it does not fall back to the last value.
int DatiRiferimento::ultimoMesePubblicato(int tabella, int anno, int mese) const
{
    if (tabella < 0 || tabella >= kNumeroTabelleIndici)
        throw ErroreMotore(QStringLiteral("Serie di indici ISTAT non valida: %1.").arg(tabella));
    const std::vector<int> &u = m_serie[static_cast<size_t>(tabella)].ultimoPubblicato;
    const int k = (anno - kPrimoAnnoIndici) * 12 + mese - 1;
    if (k < 0 || k >= int(u.size()))
        return -1;
    return u[static_cast<size_t>(k)];
}

// The loader leaves the lists of the two yield tables and of Tas_Euribor empty, since those are
// reached through rendimenti() and euribor().
const std::vector<RigaTasso> &DatiRiferimento::tassi(TabellaTassi t) const
{
    return m_c.tassi.at(static_cast<size_t>(t));
}

const std::vector<RigaRendimento> &DatiRiferimento::rendimenti(TabellaTassi t) const
{
    if (t == TabellaTassi::Rendistato)
        return m_c.rendistato;
    if (t == TabellaTassi::Rendimento_BOT)
        return m_c.rendimentoBOT;
    throw ErroreMotore(QStringLiteral("La tabella %1 non è una tabella di rendimenti.").arg(NomeTabellaTassi(t)));
}

// May throw ErroreMotore on the first use, when the archive cannot be read; a later call tries
// again. The reference stays good after the lock is released because the vectors are filled once.
const std::vector<RigaEuribor> &DatiRiferimento::euribor(BaseEuribor b) const
{
    if (!m_differiti)
        return m_c.euribor[static_cast<size_t>(b)];
    Differiti &d = *m_differiti;
    d.leggi(d.euriborLetti, QStringLiteral("i tassi Euribor"), [&d] { d.euribor = CaricaEuribor(d.archivio); });
    return d.euribor[static_cast<size_t>(b)];
}

const std::vector<RigaScaglione> &DatiRiferimento::scaglioni() const
{
    if (!m_differiti)
        return m_c.scaglioni;
    Differiti &d = *m_differiti;
    d.leggi(d.scaglioniLetti, QStringLiteral("gli scaglioni dei tassi"), [&d] { d.scaglioni = CaricaScaglioni(d.archivio); });
    return d.scaglioni;
}

// Returns null for a year outside the series or in a gap. The pointer leads into m_c.indici, which
// valoriIndici depends on to work out the row position.
const AnnoIndici *DatiRiferimento::annoIndici(int tabella, int anno) const
{
    if (tabella < 0 || tabella >= kNumeroTabelleIndici)
        throw ErroreMotore(QStringLiteral("Serie di indici ISTAT non valida: %1.").arg(tabella));
    const SerieIndici &s = m_serie[static_cast<size_t>(tabella)];
    const int k = anno - s.primoAnno;
    if (s.posizione.empty() || k < 0 || k >= int(s.posizione.size()))
        return nullptr;
    const int p = s.posizione[static_cast<size_t>(k)];
    return p < 0 ? nullptr : &m_c.indici[static_cast<size_t>(tabella)][static_cast<size_t>(p)];
}

// The years are sorted, so the last row has the highest one; an empty series gives nullopt, a
// wrong series number throws.
std::optional<int> DatiRiferimento::ultimoAnno(int tabella) const
{
    if (tabella < 0 || tabella >= kNumeroTabelleIndici)
        throw ErroreMotore(QStringLiteral("Serie di indici ISTAT non valida: %1.").arg(tabella));
    const auto &anni = m_c.indici[static_cast<size_t>(tabella)];
    if (anni.empty())
        return std::nullopt;
    return anni.back().Anno;
}

// The distance of the row from the start of its list is also its index in valori, because the
// constructor adds one entry per row, duplicated years included.
const std::array<double, 12> *DatiRiferimento::valoriIndici(int tabella, int anno) const
{
    const AnnoIndici *a = annoIndici(tabella, anno);
    if (!a)
        return nullptr;
    const auto &tutti = m_c.indici[static_cast<size_t>(tabella)];
    return &m_serie[static_cast<size_t>(tabella)].valori[static_cast<size_t>(a - tutti.data())];
}

// Unlike the index lookups, a series number out of range gives an empty list here and does not
// throw.
const std::vector<DatiRiferimento::CoefficienteSerie> &DatiRiferimento::coefficientiSerie(int serie) const
{
    static const std::vector<CoefficienteSerie> nessuno;
    if (serie < 0 || serie >= kNumeroTabelleIndici)
        return nessuno;
    return m_coefficientiSerie[static_cast<size_t>(serie)];
}

const std::vector<DatiRiferimento::CoefficienteSerie> &DatiRiferimento::coefficientiPerInizio(int serie, qint64 giorno) const
{
    qint64 da, a;
    return coefficientiPerInizio(serie, giorno, da, a);
}

// Finds the rows whose start range contains the day, and the stretch [da, a), a excluded, over
// which that answer holds, so a caller can reuse it for nearby days. With boundaries 10, 15, 21,
// 31, day 17 gives da = 15, a = 21 and righe[1]. Only the start range is tested; the end limits
// travel in each entry.
const std::vector<DatiRiferimento::CoefficienteSerie> &DatiRiferimento::coefficientiPerInizio(int serie, qint64 giorno,
                                                                                              qint64 &da, qint64 &a) const
{
    da = std::numeric_limits<qint64>::min();
    a = std::numeric_limits<qint64>::max();
    static const std::vector<CoefficienteSerie> nessuno;
    if (serie < 0 || serie >= kNumeroTabelleIndici)
        return nessuno;
    const TrattiCoefficienti &t = m_trattiCoefficienti[static_cast<size_t>(serie)];
    auto k = std::upper_bound(t.confini.begin(), t.confini.end(), giorno);
    if (k != t.confini.end())
        a = *k;
    // Before the first boundary, or with no boundaries at all, no row applies; da keeps the lowest
    // value and a holds the first boundary if there is one.
    if (k == t.confini.begin())
        return nessuno;
    da = *(k - 1);
    return t.righe[static_cast<size_t>(k - t.confini.begin() - 1)];
}

std::span<const int> DatiRiferimento::righeUsuraAlGiorno(const QDate &giorno, std::int32_t categoria) const
{
    qint64 da, a;
    return righeUsuraAlGiorno(giorno, categoria, da, a);
}

// As for the coefficients, but narrowed to one category. The span holds row numbers of tassiUsura
// in reading order and points into this object, so it must not outlive it.
std::span<const int> DatiRiferimento::righeUsuraAlGiorno(const QDate &giorno, std::int32_t categoria, qint64 &da,
                                                         qint64 &a) const
{
    // For an invalid date the stretch is empty (1 to 0), so no day can fall inside it and the
    // answer cannot be reused for another day.
    da = 1;
    a = 0;
    if (!giorno.isValid())
        return {};
    da = std::numeric_limits<qint64>::min();
    a = std::numeric_limits<qint64>::max();
    auto k = std::upper_bound(m_confiniUsura.begin(), m_confiniUsura.end(), giorno.toJulianDay());
    if (k != m_confiniUsura.end())
        a = *k;
    if (k == m_confiniUsura.begin())
        return {};
    da = *(k - 1);
    const size_t t = static_cast<size_t>(k - m_confiniUsura.begin() - 1);
    const auto &coppie = m_categorieUsura[t];
    // The smallest and largest int as row numbers enclose every pair of the category, so the two
    // searches delimit its block.
    const auto primo = std::lower_bound(coppie.begin(), coppie.end(), std::make_pair(categoria, std::numeric_limits<int>::min()));
    const auto dopo = std::lower_bound(primo, coppie.end(), std::make_pair(categoria, std::numeric_limits<int>::max()));
    // The offsets found among the pairs apply unchanged to the flat list, which has the same
    // order.
    return std::span<const int>(m_righeUsuraPerCategoria[t]).subspan(size_t(primo - coppie.begin()), size_t(dopo - primo));
}

void DatiRiferimento::righeUsuraAlGiorno(const QDate &giorno, std::vector<int> &out) const
{
    out = righeUsuraAlGiorno(giorno);
}

// All categories together, in reading order; an invalid day, or one before the first quarter,
// gives a shared empty list.
const std::vector<int> &DatiRiferimento::righeUsuraAlGiorno(const QDate &giorno) const
{
    static const std::vector<int> nessuna;
    if (!giorno.isValid())
        return nessuna;
    auto k = std::upper_bound(m_confiniUsura.begin(), m_confiniUsura.end(), giorno.toJulianDay());
    if (k == m_confiniUsura.begin())
        return nessuna;
    return m_righeUsura[static_cast<size_t>(k - m_confiniUsura.begin() - 1)];
}

// Reads whatever tables the archive has: an absent one leaves its list empty and is not an error.
// Database errors from the queries are not translated here.
DatiRiferimento CaricaDatiRiferimento(const db::Database &dbA, const QDate &datDataLimite)
{
    DatiRiferimento::Contenuto c;
    c.datDataLimite = datDataLimite;

    for (int t = 0; t < kNumeroTabelleTassi; ++t) {
        const auto kind = static_cast<TabellaTassi>(t);
        // These kinds do not fit the query below: the two yield tables have gross and net columns
        // and are read further down, and Euribor has one table per day base.
        if (kind == TabellaTassi::Rendimento_BOT || kind == TabellaTassi::Rendistato || kind == TabellaTassi::Tas_Euribor)
            continue;
        const QString nome = NomeTabellaTassi(kind);
        if (!esiste(dbA, nome))
            continue;
        for (const db::Row &r : dbA.query(QStringLiteral("SELECT Data, Tasso, Chiave, Causale FROM %1 ORDER BY Data").arg(q(nome)))) {
            RigaTasso riga;
            riga.Data = comeData(r.at(0));
            riga.Tasso = comeSingle(r.at(1));
            // A null rate is stored as 0, so this flag is what tells it from a real zero rate.
            riga.bSenzaValore = r.at(1).isNull();
            riga.Chiave = r.at(2).toString();
            riga.Causale = r.at(3).toString();
            c.tassi[static_cast<size_t>(t)].push_back(riga);
        }
    }

    auto caricaRendimenti = [&](const QString &nome, std::vector<RigaRendimento> &dest) {
        if (!esiste(dbA, nome))
            return;
        for (const db::Row &r : dbA.query(QStringLiteral("SELECT Data, Lordo, Netto, Chiave FROM %1 ORDER BY Data").arg(q(nome)))) {
            RigaRendimento riga;
            riga.Data = comeData(r.at(0));
            riga.Lordo = comeDouble(r.at(1));
            riga.Netto = comeDouble(r.at(2));
            riga.bLordoSenzaValore = r.at(1).isNull();
            riga.bNettoSenzaValore = r.at(2).isNull();
            riga.Chiave = r.at(3).toString();
            dest.push_back(riga);
        }
    };
    caricaRendimenti(QStringLiteral("Rendistato"), c.rendistato);
    caricaRendimenti(QStringLiteral("Rendimento_BOT"), c.rendimentoBOT);

    // The saved query joins the quarters with their categories and keeps its own row order, which
    // decides between overlapping bands; without it, Tas_Usura itself in key order.
    QString usura;
    if (esiste(dbA, QStringLiteral("qryTassiSoglia")))
        usura = QStringLiteral("SELECT PeriodoDal, PeriodoAl, IDCategoriaOperazione, ValutaOriginaria, ImportoMinimo, "
                               "ImportoMassimo, TassoMedio FROM qryTassiSoglia");
    else if (esiste(dbA, QStringLiteral("Tas_Usura")))
        usura = QStringLiteral("SELECT PeriodoDal, PeriodoAl, IDCategoriaOperazione, ValutaOriginaria, ImportoMinimo, "
                               "ImportoMassimo, TassoMedio FROM Tas_Usura ORDER BY IDTassoUsura");
    // With neither source present there are no usury rows, and the day lookups come back empty.
    if (!usura.isEmpty()) {
        for (const db::Row &r : dbA.query(usura)) {
            RigaTassoUsura riga;
            riga.PeriodoDal = comeData(r.at(0));
            riga.PeriodoAl = comeData(r.at(1));
            riga.IDCategoriaOperazione = static_cast<std::int32_t>(r.at(2).toLongLong());
            riga.ValutaOriginaria = r.at(3).toString();
            riga.ImportoMinimo = comeOpzionale(r.at(4));
            riga.ImportoMassimo = comeOpzionale(r.at(5));
            riga.TassoMedio = comeOpzionale(r.at(6));
            // The columns are Single: keep their single-precision values.
            for (auto *v : {&riga.ImportoMinimo, &riga.ImportoMassimo, &riga.TassoMedio})
                if (*v)
                    **v = num::asSingle(**v);
            c.tassiUsura.push_back(riga);
        }
    }
    if (esiste(dbA, QStringLiteral("CategorieOperazioni"))) {
        for (const db::Row &r : dbA.query(QStringLiteral("SELECT IDCategoriaOperazione, CategoriaOperazione FROM CategorieOperazioni "
                                                         "ORDER BY CategoriaOperazione")))
            c.categorie.push_back({static_cast<std::int32_t>(r.at(0).toLongLong()), r.at(1).toString()});
    }

    for (int t = 0; t < kNumeroTabelleIndici; ++t) {
        const QString nome = NomeTabellaIndici(t);
        if (!esiste(dbA, nome))
            continue;
        QStringList colonne{QStringLiteral("Anno")};
        for (const char *m : kMesi) // quoted: "SET" is a keyword of SQL
            colonne << q(QString::fromLatin1(m));
        for (const db::Row &r : dbA.query(QStringLiteral("SELECT %1 FROM %2 ORDER BY Anno").arg(colonne.join(u','), q(nome)))) {
            AnnoIndici a;
            a.Anno = r.at(0).toInt();
            // Column 0 is the year, so month m is at 1 + m. A null month becomes 0, which the
            // constructor treats as not published.
            for (int m = 0; m < 12; ++m)
                a.mesi[static_cast<size_t>(m)] = comeSingle(r.at(1 + m));
            c.indici[static_cast<size_t>(t)].push_back(a);
        }
    }

    if (esiste(dbA, QStringLiteral("CoefficientiDiCorrezione"))) {
        for (const db::Row &r : dbA.query(QStringLiteral("SELECT Indice, DataInizioMin, DataInizioMax, DataFineMin, DataFineMax, "
                                                         "Coefficiente FROM CoefficientiDiCorrezione ORDER BY rowid"))) {
            RigaCoefficiente riga;
            riga.Indice = r.at(0).toInt();
            riga.DataInizioMin = comeData(r.at(1));
            riga.DataInizioMax = comeData(r.at(2));
            riga.DataFineMin = comeData(r.at(3));
            riga.DataFineMax = comeData(r.at(4));
            // Brought to single precision first; the constructor then rounds the per-series copy
            // to five decimals.
            riga.Coefficiente = num::asSingle(comeDouble(r.at(5)));
            c.coefficienti.push_back(riga);
        }
    }

    // The connection is passed on because Euribor rates and brackets have not been read yet.
    return DatiRiferimento(std::move(c), dbA);
}

// Reads both day bases in one go, indexed by BaseEuribor; a missing table leaves its vector empty.
std::array<std::vector<RigaEuribor>, 2> CaricaEuribor(const db::Database &dbA)
{
    std::array<std::vector<RigaEuribor>, 2> tabelle;
    for (BaseEuribor base : {BaseEuribor::Giorni360, BaseEuribor::Giorni365}) {
        const QString nome = TabellaEuribor(base);
        if (!esiste(dbA, nome))
            continue;
        QStringList colonne{QStringLiteral("Data")};
        for (int d = 0; d < kNumeroDurateEuribor; ++d)
            colonne << q(ColonnaEuribor(static_cast<DurataEuribor>(d)));
        colonne << QStringLiteral("TassoRicavato");
        for (const db::Row &r : dbA.query(QStringLiteral("SELECT %1 FROM %2 ORDER BY Data").arg(colonne.join(u','), q(nome)))) {
            RigaEuribor riga;
            riga.Data = comeData(r.at(0));
            riga.presenti = 0;
            for (int d = 0; d < kNumeroDurateEuribor; ++d) {
                riga.tassi[static_cast<size_t>(d)] = comeSingle(r.at(1 + d));
                // A null rate is stored as 0, so the bit records that a value was there. "3 mesi"
                // is at position 5, so its presence adds 32.
                if (!r.at(1 + d).isNull())
                    riga.presenti |= static_cast<std::uint16_t>(1u << d);
            }
            // This column was added to the query after the durations, hence its index.
            riga.TassoRicavato = comeBool(r.at(1 + kNumeroDurateEuribor));
            tabelle[static_cast<size_t>(base)].push_back(riga);
        }
    }
    for (auto &t : tabelle) // in date order, as the rest of the data
        std::stable_sort(t.begin(), t.end(), [](const RigaEuribor &a, const RigaEuribor &b) { return a.Data < b.Data; });
    return tabelle;
}

// Returns the brackets in IDScaglione order. Null amounts and rates become 0 and null dates
// invalid, so an open limit is not marked in any other way.
std::vector<RigaScaglione> CaricaScaglioni(const db::Database &dbA)
{
    std::vector<RigaScaglione> righe;
    if (esiste(dbA, QStringLiteral("Scaglioni"))) {
        for (const db::Row &r : dbA.query(QStringLiteral("SELECT IDScaglione, Chiave, DataInizio, DataFine, ImportoMinimoE, "
                                                         "ImportoMassimoE, Tasso, TassoDebitore FROM Scaglioni ORDER BY IDScaglione"))) {
            RigaScaglione riga;
            riga.IDScaglione = static_cast<std::int32_t>(r.at(0).toLongLong());
            riga.Chiave = r.at(1).toString();
            riga.DataInizio = comeData(r.at(2));
            riga.DataFine = comeData(r.at(3));
            riga.ImportoMinimoE = comeCurrency(r.at(4));
            riga.ImportoMassimoE = comeCurrency(r.at(5));
            riga.Tasso = comeCurrency(r.at(6));
            riga.TassoDebitore = comeBool(r.at(7));
            righe.push_back(riga);
        }
    }
    return righe;
}

} // namespace ledger
