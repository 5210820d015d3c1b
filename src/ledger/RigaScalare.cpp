/*
 * Turns database records into ledger rows and back, sorts row positions into the engine's read
 * orders, and answers yes/no questions about one row. A sort leaves the rows where they are: it
 * copies the key columns into the parallel arrays of ChiaviScal and returns row numbers. The
 * public sorts all end in ordina, which places rows by day and then orders the rows of one day.
 * confronta states the same orders for a pair of rows and serves Precede and OrdinataScal, so a
 * changed key must be changed in both. Keys passed in must describe the same ledger as the rows,
 * in the same sequence.
 */
#include "ledger/RigaScalare.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <string_view>

namespace ledger {
namespace {

// Declared without a body, so a column type that has no specialisation below fails the build
// instead of being converted by some default rule.
template <typename T>
std::optional<T> opzionale(const QVariant &v);

template <>
std::optional<float> opzionale<float>(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    if (v.metaType() == QMetaType::fromType<num::Currency>())
        return static_cast<float>(v.value<num::Currency>().toDouble());
    return static_cast<float>(v.toDouble());
}

template <>
std::optional<double> opzionale<double>(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    if (v.metaType() == QMetaType::fromType<num::Currency>())
        return v.value<num::Currency>().toDouble();
    return v.toDouble();
}

template <>
std::optional<QString> opzionale<QString>(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toString();
}

// Accepts a date, a date with time, or text. A null or unreadable value ends as a null QDate,
// which the sorts place before dated rows.
QDate comeData(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.metaType() == QMetaType::fromType<QDate>())
        return v.toDate();
    if (v.metaType() == QMetaType::fromType<QDateTime>())
        return v.toDateTime().date();
    const QString s = v.toString();
    // The first ten characters are enough for a date followed by a time: "2024-03-31T00:00:00" is
    // read as 2024-03-31.
    return QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
}

bool comeBool(const QVariant &v)
{
    if (v.isNull())
        return false;
    if (v.metaType() == QMetaType::fromType<bool>())
        return v.toBool();
    // Any non-zero number is true, so a stored -1 and a stored 1 read alike.
    return v.toLongLong() != 0;
}

// An empty optional becomes a null QVariant, so an empty column is written back as empty and not
// as 0 or as a blank text.
template <typename T>
QVariant variante(const std::optional<T> &v)
{
    return v ? QVariant(*v) : QVariant();
}

// -1 / 0 / 1 with the empty value first (ascending).
template <typename T>
int confrontaOpzionali(const std::optional<T> &a, const std::optional<T> &b)
{
    if (!a && !b)
        return 0;
    if (!a)
        return -1;
    if (!b)
        return 1;
    if (*a < *b)
        return -1;
    if (*b < *a)
        return 1;
    return 0;
}

// A null date sorts first here, matching ordina, where kGiornoNullo is the lowest day number.
int confrontaDate(const QDate &a, const QDate &b)
{
    if (a.isNull() && b.isNull())
        return 0;
    if (a.isNull())
        return -1;
    if (b.isNull())
        return 1;
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Yes/No stored as -1 / 0: ascending puts True first.
int confrontaSiNo(bool a, bool b)
{
    if (a == b)
        return 0;
    return a ? -1 : 1;
}

int confrontaCausali(const std::optional<QString> &a, const std::optional<QString> &b)
{
    if (!a && !b)
        return 0;
    if (!a)
        return -1;
    if (!b)
        return 1;
    // Letter case aside, as QString::compare with Qt::CaseInsensitive: ASCII folded here (the
    // descriptions are mostly ASCII and the fold through the library costs some hundred
    // instructions a comparison); any other character hands the comparison to the library.
    const QChar *x = a->constData();
    const QChar *y = b->constData();
    const qsizetype n = std::min(a->size(), b->size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t u = x[i].unicode(), v = y[i].unicode();
        // The library starts again from the beginning of both texts. That cannot contradict the
        // loop, because the characters passed so far were equal once folded.
        if (u >= 0x80 || v >= 0x80) {
            const int c = QString::compare(*a, *b, Qt::CaseInsensitive);
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        // Folding goes to lower case, as Qt's does. The direction matters for the characters
        // between 'Z' and 'a': '_' (0x5F) sorts before 'A' folded to 0x61, but would sort after an
        // unfolded 'A' (0x41).
        if (u >= 'A' && u <= 'Z')
            u += 'a' - 'A';
        if (v >= 'A' && v <= 'Z')
            v += 'a' - 'A';
        if (u != v)
            return u < v ? -1 : 1;
    }
    // The common length is equal, so the shorter text comes first: "interessi" before "Interessi
    // legali".
    return a->size() < b->size() ? -1 : (a->size() > b->size() ? 1 : 0);
}

// Negative means a comes first, 0 means equal on all keys of the order. Ties are left to the
// caller, which settles them by position in the ledger.
int confronta(OrdineScal ordine, const RigaScalare &a, const RigaScalare &b)
{
    if (int c = confrontaDate(a.Data, b.Data))
        return c;
    switch (ordine) {
    case OrdineScal::Conteggio:
        if (int c = confrontaSiNo(a.TassoAuto, b.TassoAuto))
            return c;
        // Negated for descending order, which also moves the empty value last. 500 against -200
        // gives 1, returned as -1, so on one day new sums precede payments and rows without an
        // amount follow both.
        if (int c = confrontaOpzionali(a.AnticipoE, b.AnticipoE))
            return -c;
        return confrontaCausali(a.Causale, b.Causale);
    case OrdineScal::Riporto:
        if (int c = confrontaSiNo(a.TassoAuto, b.TassoAuto))
            return c;
        // Negated, so False comes first: creditor rows of a day precede its debtor rows.
        if (int c = confrontaSiNo(a.TassoDebitore, b.TassoDebitore))
            return -c;
        // Among the rows of one day, the row that brings a new rate comes first, so that the
        // others of that day carry the new rate, not the old one: the walk too takes the rate
        // change of a day before the rows of that day without a rate of their own.
        return confrontaSiNo(ECambioTassoLato(a), ECambioTassoLato(b));
    case OrdineScal::Completamento:
        // Descending, so the rows of a day that have a rate come before those whose rate is empty.
        if (int c = confrontaOpzionali(a.Tasso, b.Tasso))
            return -c;
        return confrontaCausali(a.Causale, b.Causale);
    case OrdineScal::CaricamentoTassi:
        return -confrontaOpzionali(a.Tasso, b.Tasso);
    // No key beyond the date. Leaving out rows that are not new sums is done in ordina, not here.
    case OrdineScal::NuoviCapitali:
        return 0;
    }
    return 0;
}

// Stable insertion sort of a short run (the rows of one day): no buffer to allocate.
template <typename Less>
void ordinaBreve(std::vector<int>::iterator da, std::vector<int>::iterator a, Less precede)
{
    // The range must hold at least one element. A value moves left only past elements it strictly
    // precedes, so equal rows keep their order; a comparison that returned true for equals would
    // break that.
    for (auto i = da + 1; i < a; ++i) {
        const int v = *i;
        auto j = i;
        for (; j > da && precede(v, *(j - 1)); --j)
            *j = *(j - 1);
        *j = v;
    }
}

} // namespace

// Columns are found by name, so their sequence in the query does not matter here, unlike in
// ValoriRiga.
RigaScalare RigaDaRecord(const db::Row &r)
{
    RigaScalare riga;
    riga.Tasso = opzionale<float>(r.value(QStringLiteral("Tasso")));
    riga.TassoSoglia = opzionale<double>(r.value(QStringLiteral("TassoSoglia")));
    riga.Tasso_Deb = opzionale<float>(r.value(QStringLiteral("Tasso_Deb")));
    riga.Data = comeData(r.value(QStringLiteral("Data")));
    riga.Anticipo = opzionale<double>(r.value(QStringLiteral("Anticipo")));
    riga.AnticipoE = opzionale<double>(r.value(QStringLiteral("AnticipoE")));
    riga.Chiave = opzionale<QString>(r.value(QStringLiteral("Chiave")));
    riga.Causale = opzionale<QString>(r.value(QStringLiteral("Causale")));
    riga.TassoAuto = comeBool(r.value(QStringLiteral("TassoAuto")));
    riga.ValutaOriginaria = opzionale<QString>(r.value(QStringLiteral("ValutaOriginaria")));
    riga.ImputazioneACapitale = comeBool(r.value(QStringLiteral("ImputazioneACapitale")));
    riga.TassoDebitore = comeBool(r.value(QStringLiteral("TassoDebitore")));
    riga.Accessorio = comeBool(r.value(QStringLiteral("Accessorio")));
    return riga;
}

QVariantList ValoriRiga(const RigaScalare &riga)
{
    // The sequence must stay that of kColonneScal, since these values are bound by position. The
    // two float rates are widened to double, which is exact: narrowing the same double again gives
    // the same float.
    return {
        riga.Tasso ? QVariant(static_cast<double>(*riga.Tasso)) : QVariant(),
        variante(riga.TassoSoglia),
        riga.Tasso_Deb ? QVariant(static_cast<double>(*riga.Tasso_Deb)) : QVariant(),
        riga.Data.isValid() ? QVariant(riga.Data) : QVariant(),
        variante(riga.Anticipo),
        variante(riga.AnticipoE),
        variante(riga.Chiave),
        variante(riga.Causale),
        riga.TassoAuto,
        variante(riga.ValutaOriginaria),
        riga.ImputazioneACapitale,
        riga.TassoDebitore,
        riga.Accessorio,
    };
}

// Strict: two rows equal on all keys give false both ways, as a standard sort requires of its
// comparison.
bool Precede(OrdineScal ordine, const RigaScalare &a, const RigaScalare &b)
{
    return confronta(ordine, a, b) < 0;
}

namespace {

constexpr qint64 kGiornoNullo = std::numeric_limits<qint64>::min(); // QDate().toJulianDay()

// `scal` is read only for the orders that compare descriptions (Conteggio, Completamento).
std::vector<int> ordina(const Scal *scal, const ChiaviScal &chiavi, OrdineScal ordine, std::vector<int> *nuoviCapitali)
{
    // The keys are read from their own arrays, in order, instead of jumping through the rows.
    const size_t righe = chiavi.size();
    std::vector<int> pos;
    // Parallel to pos, not to the ledger: giorni[k] is the day of row pos[k]. If NuoviCapitali
    // keeps rows 1 and 3, giorni[1] is the day of row 3.
    std::vector<qint64> giorni;
    pos.reserve(righe);
    giorni.reserve(righe);
    // The bounds start crossed, so primo > ultimo afterwards tells that no row had a date.
    qint64 primo = std::numeric_limits<qint64>::max(), ultimo = std::numeric_limits<qint64>::min();
    for (int i = 0; i < int(righe); ++i) {
        const std::optional<double> &anticipoE = chiavi.anticipoE[size_t(i)];
        const bool nuovoCapitale = anticipoE && *anticipoE > 0;
        if (ordine == OrdineScal::NuoviCapitali && !nuovoCapitale)
            continue;
        const qint64 g = chiavi.giorni[size_t(i)];
        pos.push_back(i);
        giorni.push_back(g);
        if (nuoviCapitali && nuovoCapitale)
            nuoviCapitali->push_back(i);
        // Null dates stay out of the bounds: their day number is the lowest qint64, and the
        // subtraction ultimo - primo would overflow.
        if (g != kGiornoNullo) {
            primo = std::min(primo, g);
            ultimo = std::max(ultimo, g);
        }
    }
    if (pos.size() < 2)
        return pos;
    // Marks new sums by row number, so their list can be rebuilt in date order with one pass over
    // the sorted positions.
    std::vector<char> nuovo;
    if (nuoviCapitali && !nuoviCapitali->empty()) {
        nuovo.assign(righe, 0);
        for (const int i : *nuoviCapitali)
            nuovo[size_t(i)] = 1;
    }

    // By day first: a null date has the lowest day number, so it comes first, as the order wants.
    // Days spread over less than some 180 years more than the rows are counted out into their
    // places (stable, linear); a wider spread is sorted.
    std::vector<int> perGiorno(pos.size());
    std::vector<qint64> giorniOrdinati(pos.size());
    if (primo > ultimo)
        primo = ultimo = 0; // every date null
    // The limit bounds the counting array. With 1000 rows it is 69536 days, about 190 years; one
    // stray date far from the others sends the work to the sort instead.
    if (ultimo - primo < qint64(4 * pos.size() + 65536)) {
        constexpr qint64 kNulla = kGiornoNullo;
        // Slot 0 is for null dates; the first real day takes slot 1.
        const auto casella = [&](qint64 g) { return g == kNulla ? size_t(0) : size_t(g - primo + 1); };
        // Slots run from 0 to ultimo - primo + 1, and one more place is needed because counts are
        // stored one slot ahead.
        std::vector<int> conta(size_t(ultimo - primo + 3), 0);
        for (const qint64 g : giorni)
            ++conta[casella(g) + 1];
        // After the sums, conta[s] is the first place of slot s. Days 10, 12, 10 use slots 1, 3,
        // 1; the sums are 0, 0, 2, 2, 3, so the rows land in places 0, 2, 1. Reading the rows in
        // ledger order keeps equal days stable.
        for (size_t k = 1; k < conta.size(); ++k)
            conta[k] += conta[k - 1];
        for (size_t k = 0; k < pos.size(); ++k) {
            const size_t dove = size_t(conta[casella(giorni[k])]++);
            perGiorno[dove] = pos[k];
            giorniOrdinati[dove] = giorni[k];
        }
    } else {
        // Indices are sorted rather than days, so that pos and giorni can be rearranged by the
        // same permutation.
        std::vector<int> k(pos.size());
        std::iota(k.begin(), k.end(), 0);
        std::stable_sort(k.begin(), k.end(), [&](int a, int b) { return giorni[size_t(a)] < giorni[size_t(b)]; });
        for (size_t j = 0; j < k.size(); ++j) {
            perGiorno[j] = pos[size_t(k[j])];
            giorniOrdinati[j] = giorni[size_t(k[j])];
        }
    }
    // From here pos matches giorniOrdinati; giorni still follows the earlier sequence and must not
    // be used with it.
    pos.swap(perGiorno);
    if (ordine == OrdineScal::NuoviCapitali)
        return pos;
    if (!nuovo.empty()) {
        // The new sums in the order by day alone: each day's rows are still in ledger order.
        nuoviCapitali->clear();
        for (const int i : pos)
            if (nuovo[size_t(i)])
                nuoviCapitali->push_back(i);
    }

    // Then the rows of each day by the order's other keys.
    const auto perGiornoOrdina = [&](auto precede) {
        // Rows without a date share one day number and so form one run. Sorting inside a run
        // leaves giorniOrdinati valid, since its days are all equal.
        for (size_t inizio = 0; inizio < pos.size();) {
            size_t fine = inizio + 1;
            while (fine < pos.size() && giorniOrdinati[fine] == giorniOrdinati[inizio])
                ++fine;
            const auto da = pos.begin() + ptrdiff_t(inizio), a = pos.begin() + ptrdiff_t(fine);
            // Both sorts are stable, so the threshold affects speed and not the result; it keeps
            // the quadratic insertion sort to short runs.
            if (fine - inizio > 32)
                std::stable_sort(da, a, precede);
            else if (fine - inizio > 1)
                ordinaBreve(da, a, precede);
            inizio = fine;
        }
    };
    if (ordine == OrdineScal::Conteggio) {
        // The walk's order, sorted twice a calculation: its keys compared without the date.
        perGiornoOrdina([&](int a, int b) {
            const bool autoA = chiavi.tassoAuto[size_t(a)], autoB = chiavi.tassoAuto[size_t(b)];
            if (autoA != autoB)
                return autoA;
            if (const int c = confrontaOpzionali(chiavi.anticipoE[size_t(a)], chiavi.anticipoE[size_t(b)])) // descending
                return c > 0;
            return confrontaCausali((*scal)[size_t(a)].Causale, (*scal)[size_t(b)].Causale) < 0;
        });
    } else if (ordine == OrdineScal::CaricamentoTassi) {
        // Data and Tasso descending: the rows of a day by their rate alone.
        perGiornoOrdina([&](int a, int b) { return confrontaOpzionali(chiavi.tasso[size_t(a)], chiavi.tasso[size_t(b)]) > 0; });
    } else if (ordine == OrdineScal::Riporto) {
        // As confronta: TassoAuto, TassoDebitore descending, then the day's rate changes first.
        const auto cambioTasso = [&](size_t i) {
            // Must choose the rate as ECambioTassoLato does: a debtor row with Tasso 5 and an
            // empty Tasso_Deb is no rate change.
            const std::optional<float> &tasso = chiavi.tassoDebitore[i] ? chiavi.tassoDeb[i] : chiavi.tasso[i];
            return chiavi.tassoAuto[i] && tasso.has_value();
        };
        perGiornoOrdina([&](int a, int b) {
            if (const int c = confrontaSiNo(chiavi.tassoAuto[size_t(a)], chiavi.tassoAuto[size_t(b)]))
                return c < 0;
            if (const int c = confrontaSiNo(chiavi.tassoDebitore[size_t(a)], chiavi.tassoDebitore[size_t(b)]))
                return c > 0;
            return confrontaSiNo(cambioTasso(size_t(a)), cambioTasso(size_t(b))) < 0;
        });
    } else {
        // Completamento arrives here. confronta compares the dates again, but within a run they
        // are equal and do not decide.
        perGiornoOrdina([&](int a, int b) { return confronta(ordine, (*scal)[size_t(a)], (*scal)[size_t(b)]) < 0; });
    }
    return pos;
}

} // namespace

// The six arrays must keep equal lengths, because size() looks at giorni alone. A new key column
// needs its line in this method and in the four that follow.
void ChiaviScal::riserva(size_t n)
{
    giorni.reserve(n);
    tasso.reserve(n);
    tassoDeb.reserve(n);
    anticipoE.reserve(n);
    tassoAuto.reserve(n);
    tassoDebitore.reserve(n);
}

void ChiaviScal::aggiungi(const RigaScalare &r)
{
    giorni.push_back(r.Data.toJulianDay());
    tasso.push_back(r.Tasso);
    tassoDeb.push_back(r.Tasso_Deb);
    anticipoE.push_back(r.AnticipoE);
    tassoAuto.push_back(r.TassoAuto);
    tassoDebitore.push_back(r.TassoDebitore);
}

// Places gained by growing hold day number 0, which is not the null date, so they have to be
// filled with scrivi before a sort.
void ChiaviScal::ridimensiona(size_t n)
{
    giorni.resize(n);
    tasso.resize(n);
    tassoDeb.resize(n);
    anticipoE.resize(n);
    tassoAuto.resize(n);
    tassoDebitore.resize(n);
}

// The index is not checked: i must be below size().
void ChiaviScal::scrivi(size_t i, const RigaScalare &r)
{
    giorni[i] = r.Data.toJulianDay();
    tasso[i] = r.Tasso;
    tassoDeb[i] = r.Tasso_Deb;
    anticipoE[i] = r.AnticipoE;
    tassoAuto[i] = r.TassoAuto;
    tassoDebitore[i] = r.TassoDebitore;
}

// Compacts in place; j never passes i, so no entry is overwritten before it is read. With tenute
// {1, 0, 1} row 2 moves to place 1 and the size becomes 2. tenute needs an entry for each row, and
// row numbers taken earlier no longer apply.
void ChiaviScal::tieni(const std::vector<char> &tenute)
{
    size_t j = 0;
    for (size_t i = 0; i < giorni.size(); ++i) {
        if (!tenute[i])
            continue;
        giorni[j] = giorni[i];
        tasso[j] = tasso[i];
        tassoDeb[j] = tassoDeb[i];
        anticipoE[j] = anticipoE[i];
        tassoAuto[j] = tassoAuto[i];
        tassoDebitore[j] = tassoDebitore[i];
        ++j;
    }
    ridimensiona(j);
}

ChiaviScal LeggiChiaviScal(const Scal &scal)
{
    ChiaviScal c;
    c.riserva(scal.size());
    for (const RigaScalare &r : scal)
        c.aggiungi(r);
    return c;
}

std::vector<int> OrdinaScal(const Scal &scal, OrdineScal ordine)
{
    return ordina(&scal, LeggiChiaviScal(scal), ordine, nullptr);
}

// chiavi must have as many rows as scal: row numbers found in the keys index the ledger unchecked.
std::vector<int> OrdinaScal(const Scal &scal, const ChiaviScal &chiavi, OrdineScal ordine)
{
    return ordina(&scal, chiavi, ordine, nullptr);
}

std::vector<int> OrdinaChiaviScal(const ChiaviScal &chiavi, OrdineScal ordine)
{
    // These two orders read Causale from the ledger, and here ordina receives a null ledger
    // pointer.
    if (ordine == OrdineScal::Conteggio || ordine == OrdineScal::Completamento)
        throw std::logic_error("OrdinaChiaviScal: the order compares descriptions");
    return ordina(nullptr, chiavi, ordine, nullptr);
}

std::vector<int> OrdinaScalConNuoviCapitali(const Scal &scal, std::vector<int> &nuoviCapitali)
{
    return OrdinaScalConNuoviCapitali(scal, LeggiChiaviScal(scal), nuoviCapitali);
}

std::vector<int> OrdinaScalConNuoviCapitali(const Scal &scal, const ChiaviScal &chiavi, std::vector<int> &nuoviCapitali)
{
    // ordina appends to this list, and returns early for fewer than two rows, so old entries would
    // survive without the clear.
    nuoviCapitali.clear();
    return ordina(&scal, chiavi, OrdineScal::Conteggio, &nuoviCapitali);
}

bool OrdinataScal(const Scal &scal, const std::vector<int> &pos, OrdineScal ordine)
{
    if (pos.size() != scal.size())
        return false;
    // Comparing neighbours is enough, as the order is transitive. An empty or one-row list is
    // sorted.
    for (size_t k = 1; k < pos.size(); ++k) {
        const int c = confronta(ordine, scal[size_t(pos[k - 1])], scal[size_t(pos[k])]);
        // Equal rows must have rising row numbers: 4 followed by 2 is refused, because the stable
        // sort would give 2, 4.
        if (c > 0 || (c == 0 && pos[k - 1] > pos[k]))
            return false;
    }
    return true;
}

bool OrdinataScal(const Scal &scal, const std::vector<int> &pos, OrdineScal ordine, const std::vector<size_t> &cambiate)
{
    if (pos.size() != scal.size())
        return false;
    const auto inOrdine = [&](size_t k) { // places k - 1 and k
        const int c = confronta(ordine, scal[size_t(pos[k - 1])], scal[size_t(pos[k])]);
        return c < 0 || (c == 0 && pos[k - 1] < pos[k]);
    };
    // Place 3 is compared with places 2 and 4. Pairs with no changed place are not looked at and
    // rest on the earlier sort, so a change left out of cambiate goes unnoticed.
    for (const size_t k : cambiate) {
        if (k >= pos.size())
            return false;
        if ((k > 0 && !inOrdine(k)) || (k + 1 < pos.size() && !inOrdine(k + 1)))
            return false;
    }
    return true;
}

bool ECambioTassoLato(const RigaScalare &riga)
{
    const std::optional<float> &tasso = riga.TassoDebitore ? riga.Tasso_Deb : riga.Tasso;
    return riga.TassoAuto && tasso.has_value();
}

bool ZeroETasso(const RigaScalare &riga, bool debitore)
{
    return riga.TassoAuto && riga.TassoDebitore == debitore;
}

namespace {

// A view on the string's own UTF-16 units, without a copy: it is valid only while the string lives
// unmodified.
std::u16string_view testo(const QString &s) { return {reinterpret_cast<const char16_t *>(s.constData()), size_t(s.size())}; }

constexpr std::u16string_view kZdata = u"zdata";
constexpr std::u16string_view kCapitalizzazione = u"capitalizzazione";

} // namespace

bool EFinale(const std::optional<QString> &causale)
{
    // substr stops at the end of the text, so a shorter text such as "zda" compares unequal
    // without a length check.
    return causale && testo(*causale).substr(0, kZdata.size()) == kZdata;
}

bool ECapitalizzazione(const std::optional<QString> &causale)
{
    return causale && testo(*causale).substr(0, kCapitalizzazione.size()) == kCapitalizzazione;
}

bool ContieneCapitalizzazione(const std::optional<QString> &causale)
{
    // Matches anywhere in the text, so whatever passes ECapitalizzazione passes here too, but not
    // the reverse.
    return causale && testo(*causale).find(kCapitalizzazione) != std::u16string_view::npos;
}

bool ECambioTassoUsura(const std::optional<QString> &causale)
{
    return causale && *causale == kCausaleCambioTassoUsura;
}

bool EPrefissoCancelletto(const std::optional<QString> &causale)
{
    // The length is tested first because at() must not go past the end. "#01 x" passes, "#1" does
    // not.
    return causale && causale->size() >= 3 && causale->at(0) == u'#' && causale->at(1).isDigit()
           && causale->at(2).isDigit();
}

bool ERigaDiTasso(const RigaScalare &riga)
{
    // An empty AnticipoE counts as no amount, the same as 0.
    if (!riga.TassoAuto || riga.AnticipoE.value_or(0.0) != 0.0 || EFinale(riga.Causale) || ECapitalizzazione(riga.Causale))
        return false;
    const std::optional<float> &tasso = riga.TassoDebitore ? riga.Tasso_Deb : riga.Tasso;
    // The usury marker is accepted without a rate, since such a row may bring just a threshold.
    return tasso.has_value() || ECambioTassoUsura(riga.Causale);
}

bool DaSaltare(const RigaScalare &riga, bool bCapitaleNegativo)
{
    // A missing Causale makes the row count as not skipped, as a missing tested value does.
    if (!riga.TassoAuto || !riga.Causale)
        return false;
    if (EFinale(riga.Causale) || ECapitalizzazione(riga.Causale))
        return false;
    // Skipped when the row's side differs from the side in force: a debtor row is skipped while
    // bCapitaleNegativo is false and computed once it is true; a creditor row the other way round.
    return riga.TassoDebitore != bCapitaleNegativo;
}

} // namespace ledger
