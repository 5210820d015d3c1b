#include "ledger/Riferimenti.h"

#include "ledger/Arrotondamento.h"
#include "ledger/Calendario.h"
#include "ledger/Errori.h"

#include "foundation/TabelleTassi.h"

#include <algorithm>
#include <tuple>
#include <cmath>

namespace ledger {
namespace {

// The kit's roundings, with the fast path of Arrotondamento.h.
double roundHalfEven(double v, int n) { return detail::arrotondaPari(v, n); }
double roundHalfAwayFromZero(double v, int n) { return detail::arrotondaFormato(v, n); }

QDate dataObbligatoria(const QString &testo)
{
    const QDate d = LeggiData(testo);
    if (!d.isValid())
        throw ErroreMotore(QStringLiteral("Data non valida: \"%1\".").arg(testo));
    return d;
}

DurataEuribor durataObbligatoria(const QString &testo)
{
    const auto d = DurataEuriborDaTesto(testo);
    if (!d)
        throw ErroreMotore(QStringLiteral("Durata del tasso Euribor non prevista: \"%1\".").arg(testo));
    return *d;
}

BaseEuribor baseObbligatoria(const QString &testo)
{
    const auto b = BaseEuriborDaTesto(testo);
    if (!b)
        throw ErroreMotore(QStringLiteral("Base di calcolo dei giorni del tasso Euribor non prevista: \"%1\".").arg(testo));
    return *b;
}

// The row dated exactly `giorno`, else the latest row before it; nothing when there is none.
const RigaEuribor *fixingAlGiorno(const std::vector<RigaEuribor> &righe, const QDate &giorno)
{
    auto it = std::upper_bound(righe.begin(), righe.end(), giorno,
                               [](const QDate &g, const RigaEuribor &r) { return g < r.Data; });
    if (it == righe.begin())
        return nullptr;
    return &*(it - 1);
}

// Mean of the tenor over the real fixings (TassoRicavato False) of one month, summed and divided in
// single precision, to 3 decimals half to even. A month without real fixings has no mean
// (Nessuna); neither has a month with real fixings of which one lacks the tenor (Manca): a mean
// over the days left would not be the month's mean.
enum class StatoMedia { Media, Nessuna, Manca };
struct MediaDelMese
{
    StatoMedia stato = StatoMedia::Nessuna;
    float valore = 0;
};

MediaDelMese mediaDelMese(const std::vector<RigaEuribor> &righe, const QDate &mese, DurataEuribor durata)
{
    auto it = std::lower_bound(righe.begin(), righe.end(), mese,
                               [](const RigaEuribor &r, const QDate &g) { return r.Data < g; });
    const QDate fine = mese.addMonths(1);
    float somma = 0;
    int conteggio = 0;
    bool fixingReali = false;
    bool manca = false;
    for (; it != righe.end() && it->Data < fine; ++it) {
        if (it->TassoRicavato)
            continue;
        fixingReali = true;
        if (!it->haTasso(durata)) {
            manca = true;
            continue;
        }
        somma += it->tasso(durata);
        ++conteggio;
    }
    if (!fixingReali)
        return {};
    if (manca)
        return {StatoMedia::Manca, 0};
    const float media = somma / static_cast<float>(conteggio);
    return {StatoMedia::Media, static_cast<float>(roundHalfEven(static_cast<double>(media), 3))};
}

// The monthly mean, falling back to the latest earlier month with real fixings; nothing when the
// month (or the latest with real fixings) lacks the tenor.
std::optional<float> mediaConRipiego(const std::vector<RigaEuribor> &righe, const QDate &data, DurataEuribor durata)
{
    if (righe.empty())
        return 0.0f;
    const QDate primo(righe.front().Data.year(), righe.front().Data.month(), 1);
    for (QDate mese = QDate(data.year(), data.month(), 1); mese >= primo; mese = mese.addMonths(-1)) {
        const MediaDelMese m = mediaDelMese(righe, mese, durata);
        if (m.stato == StatoMedia::Media)
            return m.valore;
        if (m.stato == StatoMedia::Manca)
            return std::nullopt;
    }
    return 0.0f;
}

// The regola's step between candidates, in months; 0 for a rule that picks none.
int passoRegola(const QString &regola)
{
    if (regola == kFrequenzaTrimestrale)
        return 3;
    if (regola == kFrequenzaPrimoGiorno || regola == kFrequenzaUltimoGiorno || regola == kFrequenzaMediaMensile)
        return 1;
    return 0;
}

// The candidate (first day of a month, or of a quarter) whose fixing is in force at a date: the
// month's or the quarter's own, under the last-day rule the month before's.
QDate candidatoInVigore(const QDate &data, const QString &regola)
{
    if (regola == kFrequenzaTrimestrale)
        return QDate(data.year(), ((data.month() - 1) / 3) * 3 + 1, 1);
    const QDate primo(data.year(), data.month(), 1);
    return regola == kFrequenzaUltimoGiorno ? primo.addMonths(-1) : primo;
}

// One candidate's fixing (or mean) under a rule. `letto` is false when the table has nothing to
// read for it (no row on or before it): no row is written. A candidate after the table's last
// date, or whose fixing lacks the tenor, is read but has no value.
FixingEuriborCandidato leggiCandidato(const std::vector<RigaEuribor> &righe, const QDate &c, const QString &regola,
                                      DurataEuribor durata)
{
    FixingEuriborCandidato out;
    out.candidato = c;
    if (righe.empty())
        return out;
    const QDate ultima = righe.back().Data;
    if (regola == kFrequenzaMediaMensile) {
        if (c < QDate(righe.front().Data.year(), righe.front().Data.month(), 1))
            return out;
        out.letto = true;
        out.dataRiga = c.addDays(-1);
        if (c > ultima)
            return out;
        const MediaDelMese m = mediaDelMese(righe, c, durata);
        if (m.stato == StatoMedia::Media)
            out.valore = m.valore;
        else if (m.stato == StatoMedia::Nessuna)
            // A month without real fixings: the mean of the latest earlier month with some.
            if (const std::optional<float> v = mediaConRipiego(righe, c, durata))
                out.valore = static_cast<float>(roundHalfAwayFromZero(static_cast<double>(*v), 3));
        return out;
    }
    if (regola == kFrequenzaUltimoGiorno) {
        const QDate fineMese(c.year(), c.month(), c.daysInMonth());
        const RigaEuribor *r = fixingAlGiorno(righe, fineMese);
        if (!r)
            return out;
        out.letto = true;
        // The row stands on its fixing day, never before the month's first day. Without a value
        // it stands for the month's end, where the month's fixing would be at the latest.
        out.dataRiga = r->Data >= c ? r->Data : fineMese;
        if (c > ultima)
            return out;
        // The month's last fixing of the tenor: a row of the month that lacks it steps back, never
        // before the month's first day.
        // A month without a row of its own reads the latest before it, standing on the first day.
        for (auto i = r - righe.data(); i >= 0 && (i == r - righe.data() || righe[size_t(i)].Data >= c); --i) {
            const RigaEuribor &x = righe[size_t(i)];
            if (x.haTasso(durata)) {
                out.valore = x.tasso(durata);
                out.dataRiga = std::max(x.Data, c);
                break;
            }
        }
        return out;
    }
    const RigaEuribor *r = fixingAlGiorno(righe, c);
    if (!r)
        return out;
    out.letto = true;
    out.dataRiga = c.addDays(-1);
    if (c <= ultima && r->haTasso(durata))
        out.valore = r->tasso(durata);
    return out;
}

// The rate in force at a date: the candidate's value, else the latest earlier candidate's that
// has one (as the rows run on past a fixing the table lacks); 0 before the table. A tenor the
// table never held before the date stops with the notice.
float euriborDalCandidato(const std::vector<RigaEuribor> &righe, const QDate &primo, const QString &regola,
                          DurataEuribor durata, BaseEuribor base)
{
    const int passo = passoRegola(regola) == 3 ? 3 : 1;
    bool letto = false;
    for (QDate c = primo;; c = c.addMonths(-passo)) {
        const FixingEuriborCandidato f = leggiCandidato(righe, c, regola, durata);
        if (f.valore)
            return *f.valore;
        if (!f.letto)
            break;
        letto = true;
    }
    if (letto)
        DurataEuriborNonDisponibile(durata, base,
                                    regola == kFrequenzaUltimoGiorno ? primo.addMonths(1).addDays(-1) : primo);
    return 0.0f;
}

float euriborInVigore(const std::vector<RigaEuribor> &righe, const QDate &data, const QString &regola,
                      DurataEuribor durata, BaseEuribor base)
{
    return euriborDalCandidato(righe, candidatoInVigore(data, regola), regola, durata, base);
}

// The row with the latest Data not after the date; the first row for an earlier date.
template <typename Riga>
const Riga *rigaInVigore(const std::vector<Riga> &righe, const QDate &data)
{
    if (righe.empty())
        return nullptr;
    auto it = std::upper_bound(righe.begin(), righe.end(), data, [](const QDate &g, const Riga &r) { return g < r.Data; });
    if (it == righe.begin())
        return &righe.front();
    return &*(it - 1);
}

double interessiRendimenti(const std::vector<RigaRendimento> &righe, const QDate &inizio, const QDate &fine,
                           double capitale, bool primoGiorno, bool netto, int giorniInAnno)
{
    if (giorniInAnno <= 0)
        throw ErroreMotore(QStringLiteral("Giorni dell'anno di calcolo non validi: %1.").arg(giorniInAnno));
    const QDate basso = inizio.day() == 1 ? inizio : QDate(inizio.year(), inizio.month(), 1);
    const QDate alto = fine.day() == 1 ? fine : QDate(fine.year(), fine.month(), 1).addMonths(1);
    auto da = std::lower_bound(righe.begin(), righe.end(), basso,
                               [](const RigaRendimento &r, const QDate &g) { return r.Data < g; });
    auto a = std::upper_bound(da, righe.end(), alto, [](const QDate &g, const RigaRendimento &r) { return g < r.Data; });
    const int n = int(a - da);
    double totale = 0;
    double rendimento = 0;
    QDate precedente;
    int i = 1;
    for (auto it = da; it != a; ++it, ++i) {
        const double r = netto ? it->Netto : it->Lordo;
        if (i == 1) {
            rendimento = r;
            precedente = inizio;
            continue;
        }
        const QDate confine = i < n ? it->Data : fine;
        int giorni = GiorniTra(precedente, confine);
        if (i == 2 && primoGiorno)
            ++giorni;
        const double interesse = rendimento * capitale / 100.0 / giorniInAnno * giorni;
        totale += roundHalfEven(interesse, 7);
        rendimento = r;
        precedente = it->Data;
    }
    return roundHalfEven(totale, 6);
}

int giorniNelMese(int anno, int mese)
{
    static constexpr int giorni[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mese == 2 && QDate::isLeapYear(anno))
        return 29;
    return giorni[mese - 1];
}

QString testoSerie(int serie)
{
    return NomeTabellaIndici(serie);
}

QString avvisoIndice(const QDate &data, int serie)
{
    return QStringLiteral("Indice ISTAT (%1) non disponibile al %2: rivalutazione non calcolata.")
        .arg(testoSerie(serie), TestoData(data));
}

// The first rate kind flagged on a side, in the order the rate schedules take the flags; the
// Euribor flag, between late payment and land credit, is read only when conEuribor.
std::optional<TabellaTassi> tabellaScelta(const SceltaTassoLato &s, bool conEuribor)
{
    const std::pair<bool, TabellaTassi> ordine[] = {
        {s.bInteresseLegale, TabellaTassi::Tas_Lega},     {s.bTas_Prim, TabellaTassi::Tas_Prim},
        {s.bTas_Uffi, TabellaTassi::Tas_Uffi},            {s.bTas_Rendimento_BOT, TabellaTassi::Rendimento_BOT},
        {s.bTas_Rendistato, TabellaTassi::Rendistato},    {s.bTas_INPS, TabellaTassi::Tas_INPS},
        {s.bTas_OOPP, TabellaTassi::Tas_OOPP},            {s.bTas_Mora, TabellaTassi::Tas_Mora},
        {s.bTas_Euribor, TabellaTassi::Tas_Euribor},      {s.bTas_Fondiario, TabellaTassi::Tas_Fondiario},
        {s.bTas_Rimborsi, TabellaTassi::Tas_Rimborsi},    {s.bTas_Ritardo, TabellaTassi::Tas_Ritardo},
        {s.bTas_Dilazioni, TabellaTassi::Tas_Dilazioni}, {s.bTas_MoraPagamento, TabellaTassi::Tas_MoraPagamento},
    };
    for (const auto &[flag, tabella] : ordine)
        if (flag && (conEuribor || tabella != TabellaTassi::Tas_Euribor))
            return tabella;
    return std::nullopt;
}

float tassoAllaData(const DatiRiferimento &ref, SceltaTassoLato &s, const QDate &data)
{
    const std::optional<TabellaTassi> scelta = tabellaScelta(s, true);
    const TabellaTassi tabella = scelta.value_or(TabellaTassi::Tas_Lega);
    s.bInteresseLegale = !scelta || tabella == TabellaTassi::Tas_Lega;

    if (!data.isValid())
        throw ErroreMotore(QStringLiteral("Data non valida."));

    if (tabella == TabellaTassi::Tas_Euribor) {
        const BaseEuribor base = baseObbligatoria(s.euribor.strGiorni);
        const DurataEuribor durata = durataObbligatoria(s.euribor.strColonna);
        if (ref.euribor(base).empty())
            return 0.0f;
        const auto &righe = ref.euribor(base);
        const QString &regola = s.euribor.strFrequenza;
        if (regola == kFrequenzaMediaMensile)
            return static_cast<float>(
                roundHalfEven(static_cast<double>(euriborInVigore(righe, data, regola, durata, base)), 3));
        // The panel reads the fixing of the date's own month (under the quarterly rule the date's
        // own fixing); one the table lacks runs on from the latest earlier one, as the rows do.
        const QDate f = DataFixingEuribor(data, regola);
        if (regola == kFrequenzaUltimoGiorno)
            return euriborDalCandidato(righe, QDate(f.year(), f.month(), 1), regola, durata, base);
        if (regola == kFrequenzaTrimestrale) {
            const RigaEuribor *r = fixingAlGiorno(righe, f);
            if (r && f <= righe.back().Data && r->haTasso(durata))
                return r->tasso(durata);
        }
        return euriborInVigore(righe, f, regola, durata, base);
    }
    if (tabella == TabellaTassi::Rendimento_BOT || tabella == TabellaTassi::Rendistato) {
        const RigaRendimento *r = rigaInVigore(ref.rendimenti(tabella), data);
        if (!r)
            return 0.0f;
        const bool lordo = s.lstTasso == 3 || s.lstTasso == 5;
        return static_cast<float>(lordo ? r->Lordo : r->Netto);
    }
    // A row with no value is no change: the row before it is in force (a 0 % row is a rate).
    const std::vector<RigaTasso> &righe = ref.tassi(tabella);
    const RigaTasso *r = rigaInVigore(righe, data);
    while (r && r->bSenzaValore && r != &righe.front())
        --r;
    return r ? r->Tasso : 0.0f;
}

// The brackets of one case and side.
std::vector<const RigaScaglione *> scaglioniLato(const DatiRiferimento &ref, const QString &chiave, bool debitore)
{
    std::vector<const RigaScaglione *> out;
    for (const RigaScaglione &r : ref.scaglioni())
        if (r.Chiave == chiave && r.TassoDebitore == debitore)
            out.push_back(&r);
    return out;
}

// The first row, in descending ImportoMassimoE order (ties: the first read).
const RigaScaglione *bandaMassima(const std::vector<const RigaScaglione *> &righe)
{
    const RigaScaglione *best = nullptr;
    for (const RigaScaglione *r : righe)
        if (!best || r->ImportoMassimoE > best->ImportoMassimoE)
            best = r;
    return best;
}

// The band of a period that holds the amount. A band holds what lies above the band below it, up
// to its own maximum: the Euro limits of adjacent bands are a cent apart (1.000,00 and 1.000,01)
// while balances carry more decimals (1.000,004 after a Lire conversion), and such a balance
// belongs to the upper band. The lowest band starts at its own minimum. Nothing when the amount
// lies below the lowest band or above the highest.
const RigaScaglione *bandaDellImporto(const std::vector<const RigaScaglione *> &periodo, num::Currency a)
{
    std::vector<const RigaScaglione *> bande = periodo;
    std::stable_sort(bande.begin(), bande.end(), [](const RigaScaglione *x, const RigaScaglione *y) {
        return x->ImportoMassimoE < y->ImportoMassimoE;
    });
    for (size_t i = 0; i < bande.size(); ++i) {
        const bool sopra = i == 0 ? bande[i]->ImportoMinimoE <= a : bande[i - 1]->ImportoMassimoE < a;
        if (sopra && a <= bande[i]->ImportoMassimoE)
            return bande[i];
    }
    return nullptr;
}

QString testoLato(bool debitore)
{
    return debitore ? QStringLiteral("debitore") : QStringLiteral("creditore");
}

// The latest period's rows; throws when the side has none or the period cannot be told.
std::vector<const RigaScaglione *> ultimoPeriodo(const std::vector<const RigaScaglione *> &lato, bool debitore)
{
    if (lato.empty())
        throw ErroreMotore(QStringLiteral("Nessuno scaglione di tasso %1 inserito per la pratica: inserire gli "
                                          "scaglioni prima di eseguire il calcolo.")
                               .arg(testoLato(debitore)));
    QDate dal = lato.front()->DataInizio, al = lato.front()->DataFine;
    for (const RigaScaglione *r : lato) {
        dal = std::max(dal, r->DataInizio);
        al = std::max(al, r->DataFine);
    }
    std::vector<const RigaScaglione *> out;
    for (const RigaScaglione *r : lato)
        if (r->DataInizio == dal && r->DataFine == al)
            out.push_back(r);
    if (out.empty())
        throw ErroreMotore(QStringLiteral("Gli scaglioni di tasso %1 della pratica hanno periodi sovrapposti: "
                                          "nessuno va dal %2 al %3. Correggere gli scaglioni prima di eseguire il calcolo.")
                               .arg(testoLato(debitore), TestoData(dal), TestoData(al)));
    return out;
}

} // namespace

// ---- usury ---------------------------------------------------------------------------------------

double SogliaDaTassoMedio(double tm, const QDate &giorno)
{
    static const QDate dl70 = dataSogliaDL70();
    if (giorno < dl70)
        return roundHalfAwayFromZero(tm + tm / 2.0, 3);
    return roundHalfAwayFromZero(std::min(tm * 1.25 + 4.0, tm + 8.0), 4);
}

double CalcolaTassoSoglia(const DatiRiferimento &ref, const QDate &datData, double dblImportoPeriodo,
                          std::int32_t lngCategoria)
{
    RicercaSoglia ricerca;
    return CalcolaTassoSoglia(ref, datData, dblImportoPeriodo, lngCategoria, ricerca);
}

double CalcolaTassoSoglia(const DatiRiferimento &ref, const QDate &datData, double dblImportoPeriodo,
                          std::int32_t lngCategoria, RicercaSoglia &ricerca)
{
    const QDate giorno = datData.addDays(1);
    const double importo = std::fabs(dblImportoPeriodo);
    const qint64 g = giorno.toJulianDay();
    if (ricerca.categoria != lngCategoria || !(ricerca.da <= g && g < ricerca.a)) {
        ricerca.righe = ref.righeUsuraAlGiorno(giorno, lngCategoria, ricerca.da, ricerca.a);
        ricerca.categoria = lngCategoria;
    }
    for (int i : ricerca.righe) {
        const RigaTassoUsura &r = ref.tassiUsura()[static_cast<size_t>(i)];
        const auto &limiti = ref.limitiEuro(i);
        if (!limiti)
            continue; // a band with an empty bound never matches
        if (limiti->minimo <= importo && limiti->massimo >= importo) {
            if (!r.TassoMedio)
                return 0;
            return SogliaDaTassoMedio(*r.TassoMedio, giorno);
        }
    }
    return 0;
}

double SogliaLetta(double soglia)
{
    return roundHalfAwayFromZero(soglia, 4);
}

double SogliaPrimoPeriodo(const DatiRiferimento &ref, const QDate &dataInizio, double capitale, std::int32_t categoria)
{
    if (dataInizio < dataPrimaSogliaUsura())
        return 0;
    return SogliaLetta(CalcolaTassoSoglia(ref, dataInizio, capitale, categoria));
}

// ---- Euribor -------------------------------------------------------------------------------------

QDate DataFixingEuribor(const QDate &d, const QString &regola)
{
    if (regola == kFrequenzaPrimoGiorno)
        return QDate(d.year(), d.month(), 1);
    if (regola == kFrequenzaUltimoGiorno)
        return QDate(d.year(), d.month(), GiorniDelMese(d));
    if (regola == kFrequenzaTrimestrale)
        return d;
    throw ErroreMotore(QStringLiteral("Regola di fissazione del tasso Euribor senza data di fixing: \"%1\".").arg(regola));
}

QDate DataFixingEuribor(const QString &data, const QString &regola)
{
    return DataFixingEuribor(dataObbligatoria(data), regola);
}

// A tenor the table holds no figure for: the calculation stops with a notice rather than
// running at 0 %.
void DurataEuriborNonDisponibile(DurataEuribor durata, BaseEuribor base, const QDate &data)
{
    throw ErroreMotore(QStringLiteral("Il tasso Euribor a %1 (base %2 giorni) non è disponibile alla data %3.\n"
                                      "Scegliere un'altra durata del tasso Euribor.")
                           .arg(TestoDurataEuribor(durata), base == BaseEuribor::Giorni360 ? QStringLiteral("360") : QStringLiteral("365"),
                                data.toString(QStringLiteral("dd-MM-yyyy"))));
}

std::optional<float> MediaMensileEuribor(const DatiRiferimento &ref, const QDate &data, const QString &durataTesto,
                                         const QString &baseTesto)
{
    const DurataEuribor durata = durataObbligatoria(durataTesto);
    const BaseEuribor base = baseObbligatoria(baseTesto);
    const QDate mese(data.year(), data.month(), 1);
    const MediaDelMese m = mediaDelMese(ref.euribor(base), mese, durata);
    if (m.stato == StatoMedia::Manca)
        DurataEuriborNonDisponibile(durata, base, mese);
    if (m.stato == StatoMedia::Nessuna)
        return std::nullopt;
    return m.valore;
}

std::optional<float> MediaMensileEuribor(const DatiRiferimento &ref, const QString &data, const QString &durata,
                                         const QString &base)
{
    return MediaMensileEuribor(ref, dataObbligatoria(data), durata, base);
}

float TassoEuriborAllaData(const DatiRiferimento &ref, const QDate &data, const OpzioniEuribor &o)
{
    const DurataEuribor durata = durataObbligatoria(o.strColonna);
    const BaseEuribor base = baseObbligatoria(o.strGiorni);
    const float tasso = euriborInVigore(ref.euribor(base), data, o.strFrequenza, durata, base);
    if (o.strFrequenza == kFrequenzaMediaMensile)
        return static_cast<float>(roundHalfAwayFromZero(static_cast<double>(tasso), 3));
    return tasso;
}

std::vector<FixingEuriborCandidato> FixingEuriborDelPeriodo(const DatiRiferimento &ref, const OpzioniEuribor &o,
                                                            const QDate &inizio, const QDate &fine)
{
    const DurataEuribor durata = durataObbligatoria(o.strColonna);
    const BaseEuribor base = baseObbligatoria(o.strGiorni);
    std::vector<FixingEuriborCandidato> out;
    const int passo = passoRegola(o.strFrequenza);
    if (passo == 0 || !inizio.isValid() || !fine.isValid() || fine < inizio)
        return out;
    const auto &righe = ref.euribor(base);
    // Up to the row that falls on the final date: the day before a first day, or under the
    // last-day rule a fixing day of the final date's month.
    const QDate ultimo = o.strFrequenza == kFrequenzaUltimoGiorno ? fine : fine.addDays(1);
    for (QDate c = candidatoInVigore(inizio, o.strFrequenza); c <= ultimo; c = c.addMonths(passo)) {
        // The first fixing of 30-12-1998 applies from January 1999.
        if (c < QDate(1999, 1, 1))
            continue;
        FixingEuriborCandidato f = leggiCandidato(righe, c, o.strFrequenza, durata);
        if (f.letto)
            out.push_back(f);
    }
    return out;
}

float TassoEuriborAllaData(const DatiRiferimento &ref, const QString &data, const OpzioniEuribor &o)
{
    return TassoEuriborAllaData(ref, dataObbligatoria(data), o);
}

float TassoEuriborDebitoreAllaData(const DatiRiferimento &ref, const QString &data, const OpzioniEuribor &o)
{
    return TassoEuriborAllaData(ref, data, o);
}

std::optional<QDate> UltimaDataEuribor(const DatiRiferimento &ref)
{
    const auto &righe = ref.euribor(BaseEuribor::Giorni360);
    if (righe.empty())
        return std::nullopt;
    return righe.back().Data;
}

// ---- yields ----------------------------------------------------------------------------------------

double InteressiRendistato(const DatiRiferimento &ref, const QDate &inizio, const QDate &fine, double capitale,
                           bool primoGiorno, bool netto, int giorniInAnno)
{
    return interessiRendimenti(ref.rendimenti(TabellaTassi::Rendistato), inizio, fine, capitale, primoGiorno, netto,
                               giorniInAnno);
}

double InteressiRendimentoBOT(const DatiRiferimento &ref, const QDate &inizio, const QDate &fine, double capitale,
                              bool primoGiorno, bool netto, int giorniInAnno)
{
    return interessiRendimenti(ref.rendimenti(TabellaTassi::Rendimento_BOT), inizio, fine, capitale, primoGiorno,
                               netto, giorniInAnno);
}

// ---- indices -----------------------------------------------------------------------------------------

std::optional<int> UltimoAnnoIndici(const DatiRiferimento &ref, int tabella)
{
    return ref.ultimoAnno(tabella);
}

IndiceDisponibile UltimoIndiceDisponibile(const DatiRiferimento &ref, const QDate &data, int tabella)
{
    qint64 limite = 0;
    return UltimoIndiceDisponibile(ref, data, tabella, limite);
}

IndiceDisponibile UltimoIndiceDisponibile(const DatiRiferimento &ref, const QDate &data, int tabella, qint64 &limite)
{
    if (!data.isValid())
        throw ErroreMotore(QStringLiteral("Data non valida per la ricerca dell'indice ISTAT."));
    static constexpr int kPrimoAnno = 1957; // datInizioIndici()
    IndiceDisponibile out;
    int annoData = 0, meseData = 0, giornoData = 0;
    data.getDate(&annoData, &meseData, &giornoData); // one calendar conversion for the three parts
    int anno = annoData;
    int mese = meseData;
    const std::optional<int> ultimo = ref.ultimoAnno(tabella);
    if (!ultimo || anno < kPrimoAnno) {
        out.intAnnoIndice = anno;
        out.strMese = NomeMeseIndice(mese);
        return out;
    }
    if (anno > *ultimo) {
        anno = *ultimo;
        mese = 12;
    }
    // Months not yet published (0) and years the table lacks are passed over, down to January
    // 1957: the data keep the answer of that walk for every month.
    const int trovato = ref.ultimoMesePubblicato(tabella, anno, mese);
    if (trovato < 0) {
        out.intAnnoIndice = anno;
        out.strMese = NomeMeseIndice(12);
        return out;
    }
    anno = trovato / 12;
    mese = trovato % 12 + 1;
    out.dblValore = (*ref.valoriIndici(tabella, anno))[static_cast<size_t>(mese - 1)];
    out.intAnnoIndice = anno;
    out.strMese = NomeMeseIndice(mese);
    // The month's last day plus two calendar months, falling back to the end of the shorter
    // month (31-12-2008 -> 28-02-2009).
    const int annoLimite = mese > 10 ? anno + 1 : anno;
    const int meseLimite = mese > 10 ? mese - 10 : mese + 2;
    const int giornoLimite = std::min(giorniNelMese(anno, mese), giorniNelMese(annoLimite, meseLimite));
    out.bAggiornato = std::tie(annoData, meseData, giornoData) < std::tie(annoLimite, meseLimite, giornoLimite);
    limite = QDate(annoLimite, meseLimite, giornoLimite).toJulianDay();
    return out;
}

double LeggiCoefficienteDiCorrezione(const DatiRiferimento &ref, const QDate &inizio, const QDate &fine, int serie)
{
    RicercaCoefficiente ricerca;
    return LeggiCoefficienteDiCorrezione(ref, inizio, fine, serie, ricerca);
}

double LeggiCoefficienteDiCorrezione(const DatiRiferimento &ref, const QDate &inizio, const QDate &fine, int serie,
                                     RicercaCoefficiente &ricerca)
{
    if (ref.datDataLimite().isValid() && fine > ref.datDataLimite())
        return 0;
    const qint64 i = inizio.toJulianDay(), f = fine.toJulianDay();
    if (ricerca.serie != serie || !(ricerca.da <= i && i < ricerca.a)) {
        ricerca.righe = &ref.coefficientiPerInizio(serie, i, ricerca.da, ricerca.a);
        ricerca.serie = serie;
    }
    for (const DatiRiferimento::CoefficienteSerie &c : *ricerca.righe)
        if (c.fineMin <= f && f <= c.fineMax)
            return c.coefficiente;
    return 1;
}

CoefficienteRivalutazioneCalcolato CoefficienteRivalutazione(const DatiRiferimento &ref, const QDate &inizio,
                                                             const QDate &fine, int serie)
{
    if (serie < 0 || serie >= kNumeroTabelleIndici) // the series comes from a stored answer
        NomeTabellaIndici(serie);                    // throws ErroreMotore
    CoefficienteRivalutazioneCalcolato out;
    auto valore = [&](const QDate &d, int s) { return UltimoIndiceDisponibile(ref, d, s).dblValore; };
    const QDate fineSM = dataFineScalaMobile();
    double c = 0;
    // The sliding scale lacking an index (it ships empty): the cost-of-living series over the span.
    const auto suFOI = [&] {
        CoefficienteRivalutazioneCalcolato foi = CoefficienteRivalutazione(ref, inizio, fine, 0);
        if (foi.avviso.isEmpty())
            foi.avviso = AvvisoScalaMobileSuFOI({{inizio, std::min(fine, fineSM)}});
        return foi;
    };
    if (fine <= fineSM || serie != 1) {
        const double vIni = valore(inizio, serie);
        const double vFin = valore(fine, serie);
        if (serie == 1 && (vIni <= 0 || vFin <= 0))
            return suFOI();
        if (vIni <= 0 || vFin <= 0) {
            out.avviso = avvisoIndice(vIni <= 0 ? inizio : fine, serie);
            return out;
        }
        c = roundHalfAwayFromZero(vFin / vIni * LeggiCoefficienteDiCorrezione(ref, inizio, fine, serie), 6);
    } else {
        const double v1Ini = valore(inizio, 1);
        const double v1Fine = valore(fineSM, 1);
        const double v0Ini = valore(fineSM, 0);
        const double v0Fine = valore(fine, 0);
        if (v1Ini <= 0 || v1Fine <= 0)
            return suFOI();
        if (v0Ini <= 0 || v0Fine <= 0) {
            out.avviso = avvisoIndice(v0Ini <= 0 ? fineSM : fine, 0);
            return out;
        }
        const double r1 = roundHalfEven(v1Fine / v1Ini, 5);
        const double p1 = LeggiCoefficienteDiCorrezione(ref, inizio, fineSM, 1) * r1;
        const double r2 = roundHalfEven(v0Fine / v0Ini, 5);
        const double p2 = LeggiCoefficienteDiCorrezione(ref, fineSM, fine, 0) * r2;
        c = p2 * p1;
    }
    out.valore = roundHalfEven(c, 6);
    return out;
}

double PercentualeRivalutazione(double coefficiente)
{
    const double a = coefficiente * 100.0 - 100.0;
    return roundHalfAwayFromZero(a > 0 ? a : 0.0, 5);
}

std::optional<double> PercentualeRivalutazione75(double vIni, double vFin, double coefficiente)
{
    if (vIni <= 0)
        return std::nullopt;
    const double rapporto = roundHalfAwayFromZero(vFin / vIni, 5);
    const double a = rapporto * coefficiente * 100.0 - 100.0;
    const double p = roundHalfAwayFromZero(a > 0 ? a : 0.0, 1);
    return roundHalfAwayFromZero(p / 100.0 * 75.0, 3);
}

QString TestoAvvisoDateRivalutazione(const QDate &datDataLimite)
{
    return QStringLiteral("Date utilizzabili per la rivalutazione") + u'\n' + QStringLiteral("monetaria: dal ")
           + TestoData(datInizioIndici()) + QStringLiteral(" fino al  ") + TestoData(datDataLimite) + u'.' + u'\n'
           + QStringLiteral("Date successive possono essere utilizzate") + u'\n'
           + QStringLiteral("solo per il calcolo degli interessi.");
}

// ---- brackets ------------------------------------------------------------------------------------

num::Currency TassoScaglione(const DatiRiferimento &ref, const QString &chiave, const QDate &data, num::Currency importo,
                             bool bTassoDebitorePratica)
{
    const bool debitore = importo < num::Currency{} && bTassoDebitorePratica;
    const num::Currency a = importo < num::Currency{} ? -importo : importo;
    const auto lato = scaglioniLato(ref, chiave, debitore);

    std::vector<const RigaScaglione *> periodo;
    for (const RigaScaglione *r : lato)
        if (r->DataInizio <= data && data <= r->DataFine)
            periodo.push_back(r);
    if (periodo.empty())
        periodo = ultimoPeriodo(lato, debitore);
    if (const RigaScaglione *b = bandaDellImporto(periodo, a))
        return b->Tasso;
    return bandaMassima(periodo)->Tasso;
}

std::optional<QString> VerificaScaglioni(const DatiRiferimento &ref, const QString &chiave, std::uint8_t TassoFisso,
                                         std::uint8_t TassoFisso_Deb, bool bTassoDebitorePratica)
{
    try {
        if (TassoFisso == 2)
            ultimoPeriodo(scaglioniLato(ref, chiave, false), false);
        // A negative capital reads the debtor brackets only when the case applies a debtor rate;
        // otherwise TassoScaglione falls back to the creditor ones, so those must be there.
        if (TassoFisso_Deb == 2)
            ultimoPeriodo(scaglioniLato(ref, chiave, bTassoDebitorePratica), bTassoDebitorePratica);
    } catch (const ErroreMotore &e) {
        return e.messaggio();
    }
    return std::nullopt;
}

// ---- rate in force at a date -----------------------------------------------------------------------

float TassoCreditoreAllaData(const DatiRiferimento &ref, SceltaTassoLato &creditore, const QDate &data)
{
    return tassoAllaData(ref, creditore, data);
}

float TassoDebitoreAllaData(const DatiRiferimento &ref, SceltaTassoLato &debitore, const QDate &data)
{
    return tassoAllaData(ref, debitore, data);
}

// ---- tables that lack values ---------------------------------------------------------------------

namespace {

const QString kDoveInserirli = QStringLiteral("i valori mancanti si inseriscono dal menu \"Aggiornamento Indici e Tassi\"");

void aggiungi(std::vector<PeriodoScoperto> &out, const QDate &dal, const QDate &al)
{
    if (dal.isValid() && al.isValid() && dal <= al)
        out.push_back({dal, al});
}

} // namespace

std::vector<PeriodoScoperto> PeriodiSenzaTasso(const DatiRiferimento &ref, TabellaTassi tabella, const QDate &inizio,
                                               const QDate &fine)
{
    std::vector<PeriodoScoperto> out;
    if (!inizio.isValid() || !fine.isValid() || fine < inizio || tabella == TabellaTassi::Tas_Euribor)
        return out;
    QDate ultimo = fine;
    if (tabella == TabellaTassi::Tas_Prim)
        ultimo = std::min(fine, dataFinePrimeRate());
    if (ultimo < inizio)
        return out;
    QDate primo, coperto;
    if (tabella == TabellaTassi::Rendimento_BOT || tabella == TabellaTassi::Rendistato) {
        const std::vector<RigaRendimento> &righe = ref.rendimenti(tabella);
        if (!righe.empty()) {
            primo = QDate(righe.front().Data.year(), righe.front().Data.month(), 1);
            const QDate u = righe.back().Data;
            coperto = QDate(u.year(), u.month(), 1).addMonths(1).addDays(-1);
        }
    } else {
        const std::vector<RigaTasso> &righe = ref.tassi(tabella);
        if (!righe.empty()) {
            primo = righe.front().Data;
            coperto = ultimo;
        }
    }
    if (!primo.isValid()) {
        aggiungi(out, inizio, ultimo);
        return out;
    }
    aggiungi(out, inizio, std::min(ultimo, primo.addDays(-1)));
    aggiungi(out, std::max(inizio, coperto.addDays(1)), ultimo);
    return out;
}

std::vector<PeriodoScoperto> PeriodiSenzaEuribor(const DatiRiferimento &ref, const OpzioniEuribor &o, const QDate &inizio,
                                                 const QDate &fine)
{
    std::vector<PeriodoScoperto> out;
    const std::vector<FixingEuriborCandidato> fixing = FixingEuriborDelPeriodo(ref, o, inizio, fine);
    // Each fixing governs from the day after its row's date up to the next fixing's row; one the
    // table lacks leaves its days without a rate.
    for (size_t k = 0; k < fixing.size(); ++k) {
        if (fixing[k].valore)
            continue;
        const QDate dal = std::max(inizio, fixing[k].dataRiga.addDays(1));
        const QDate al = k + 1 < fixing.size() ? std::min(fine, fixing[k + 1].dataRiga) : fine;
        if (!(dal <= al))
            continue;
        if (!out.empty() && dal <= out.back().al.addDays(1))
            out.back().al = std::max(out.back().al, al);
        else
            out.push_back({dal, al});
    }
    return out;
}

QString AvvisoEuriborMancante(const OpzioniEuribor &o, const QString &lato, const std::vector<PeriodoScoperto> &periodi)
{
    const DurataEuribor durata = durataObbligatoria(o.strColonna);
    const BaseEuribor base = baseObbligatoria(o.strGiorni);
    return QStringLiteral("Attenzione: la tabella \"%1\" (tasso %2) non contiene il tasso Euribor a %3 (base %4 giorni, %5) "
                          "per il periodo %6: per quel periodo gli interessi non sono calcolati su un tasso della "
                          "tabella, ma sull'ultimo tasso Euribor a %3 che la tabella ha prima di esso; per un tasso "
                          "della tabella scegliere un'altra durata del tasso Euribor.")
        .arg(NomeVisibileTabellaTassi(TabellaTassi::Tas_Euribor), lato, TestoDurataEuribor(durata),
             base == BaseEuribor::Giorni360 ? QStringLiteral("360") : QStringLiteral("365"), o.strFrequenza,
             TestoPeriodiScoperti(periodi));
}

int PuntiMora(int voce)
{
    switch (voce) {
    case kVoceMora7: return 7;
    case kVoceMora9: return 9;
    case kVoceMora8: return 8;
    case kVoceMora10: return 10;
    default: return 0;
    }
}

int VoceMoraAllaData(int voce, const QDate &inizio)
{
    if (PuntiMora(voce) == 0)
        return voce;
    const bool deperibili = voce == kVoceMora9 || voce == kVoceMora10;
    if (inizio.isValid() && inizio >= kInizioMora2013)
        return deperibili ? kVoceMora10 : kVoceMora8;
    return deperibili ? kVoceMora9 : kVoceMora7;
}

std::optional<TabellaTassi> TabellaDelLato(const SceltaTassoLato &s)
{
    return tabellaScelta(s, false);
}

QString NomeVisibileTabellaTassi(TabellaTassi tabella)
{
    const int i = static_cast<int>(tabella);
    if (i < 0 || i >= kNumeroTabelleTassi)
        return {};
    return QString::fromUtf8(kTabelleTassi.at(size_t(i)).nome);
}

QString TestoPeriodiScoperti(const std::vector<PeriodoScoperto> &periodi)
{
    QStringList parti;
    for (const PeriodoScoperto &p : periodi)
        parti << QStringLiteral("dal %1 al %2").arg(TestoData(p.dal), TestoData(p.al));
    return parti.join(QStringLiteral(", "));
}

QString TestoPrimeRateNonRilevato(const QString &lato, const std::vector<PeriodoScoperto> &periodi)
{
    return QStringLiteral("Attenzione: il tasso prime-rate interbancario (tasso %1) non è più rilevato dall'A.B.I. dal "
                          "01-01-2005: per il periodo %2 non c'è alcun tasso e gli interessi sono calcolati allo 0%.")
        .arg(lato, TestoPeriodiScoperti(periodi));
}

QStringList AvvisiTabelleIncomplete(const DatiRiferimento &ref, const ParametriCaso &c, const SchedaPratica &p,
                                    const QDate &inizio, const QDate &fine)
{
    QStringList avvisi;
    std::vector<TabellaTassi> viste;
    const auto tabellaTassi = [&](TabellaTassi t, const QString &lato) {
        if (std::find(viste.begin(), viste.end(), t) != viste.end())
            return;
        viste.push_back(t);
        const std::vector<PeriodoScoperto> periodi = PeriodiSenzaTasso(ref, t, inizio, fine);
        if (periodi.empty())
            return;
        avvisi << QStringLiteral("Attenzione: la tabella \"%1\" (tasso %2) non contiene il tasso per il periodo %3: "
                                 "per quel periodo gli interessi non sono calcolati su un tasso della tabella; %4.")
                      .arg(NomeVisibileTabellaTassi(t), lato, TestoPeriodiScoperti(periodi), kDoveInserirli);
    };
    // The prime rate has no value after 2004 whatever its table holds: the rule accrues 0.
    const auto primeRate = [&](const QString &lato) {
        const QDate dal = std::max(inizio, kPrimoGiornoSenzaPrimeRate);
        if (fine.isValid() && dal <= fine)
            avvisi << TestoPrimeRateNonRilevato(lato, {{dal, fine}});
    };
    if (const std::optional<TabellaTassi> t = TabellaDelLato(c.creditore)) {
        tabellaTassi(*t, QStringLiteral("creditore"));
        if (*t == TabellaTassi::Tas_Prim)
            primeRate(QStringLiteral("creditore"));
    }
    // A side at Euribor: the periods its tenor's fixings leave without a rate.
    const auto euribor = [&](const SceltaTassoLato &s, const QString &lato) {
        if (!s.bTas_Euribor)
            return;
        const std::vector<PeriodoScoperto> periodi = PeriodiSenzaEuribor(ref, s.euribor, inizio, fine);
        if (!periodi.empty())
            avvisi << AvvisoEuriborMancante(s.euribor, lato, periodi);
    };
    euribor(c.creditore, QStringLiteral("creditore"));
    if (c.bTassoDebitore)
        euribor(c.debitore, QStringLiteral("debitore"));
    if (c.bTassoDebitore)
        if (const std::optional<TabellaTassi> t = TabellaDelLato(c.debitore)) {
            tabellaTassi(*t, QStringLiteral("debitore"));
            if (*t == TabellaTassi::Tas_Prim)
                primeRate(QStringLiteral("debitore"));
        }
    if (p.MaggiorDanno && (p.Rendistato || p.Rendimento_BOT)) {
        const TabellaTassi t = p.Rendistato ? TabellaTassi::Rendistato : TabellaTassi::Rendimento_BOT;
        const std::vector<PeriodoScoperto> periodi = PeriodiSenzaTasso(ref, t, inizio, fine);
        if (!periodi.empty())
            avvisi << QStringLiteral("Attenzione: la tabella \"%1\" non contiene i rendimenti per il periodo %2: per "
                                     "quel periodo il maggior danno non è calcolato sui rendimenti della tabella; %3.")
                          .arg(NomeVisibileTabellaTassi(t), TestoPeriodiScoperti(periodi), kDoveInserirli);
    }
    return avvisi;
}

QString NomeSerieIndici(int serie)
{
    static const char *const kNomi[kNumeroTabelleIndici] = {
        "Costo della vita (famiglie operai ed impiegati: FOI)",
        "Scala mobile (indici \"sindacali\")",
        "Prezzi al consumo (Collettività nazionale : NIC)",
        "Prezzi alla produzione di prodotti industriali",
        "Costo delle costruzioni residenziali",
        "Costo della vita (famiglie operai ed impiegati: FOI) Provincia di Bolzano",
        "Prezzi al consumo Provincia di Bolzano",
    };
    return serie >= 0 && serie < kNumeroTabelleIndici ? QString::fromUtf8(kNomi[serie]) : NomeTabellaIndici(serie);
}

QString AvvisoScalaMobileSuFOI(const std::vector<PeriodoScoperto> &periodi)
{
    return QStringLiteral("Attenzione: la serie %1 non contiene gli indici del periodo %2: per quel periodo la "
                          "rivalutazione è calcolata sugli indici del costo della vita (FOI); %3 (fino a dicembre 1997).")
        .arg(NomeSerieIndici(1), TestoPeriodiScoperti(periodi), kDoveInserirli);
}

QString AvvisoSoglieMancanti(const std::vector<PeriodoScoperto> &periodi)
{
    return QStringLiteral("Attenzione: la tabella dei tassi medi (usura) non contiene il tasso soglia della pratica "
                          "per il periodo %1: per quel periodo la verifica dell'usura non è stata eseguita; %2.")
        .arg(TestoPeriodiScoperti(periodi), kDoveInserirli);
}

} // namespace ledger
