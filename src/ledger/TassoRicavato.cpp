#include "ledger/TassoRicavato.h"

#include "ledger/Calendario.h"

#include "foundation/numeric/Formati.h"

#include <algorithm>

namespace ledger {
namespace {

struct Voce
{
    double importo;
    int giorni;
};

struct Residuo
{
    double capitale;
    // The first movement met with a capital below 0 (-1: none). Up to there each period's
    // interest, and with it the capital, cannot fall as the rate grows; from there the capital
    // stays below 0 unless a new sum comes.
    int primoNegativo;
};

// The capital left after the last movement at rate r (percent): entry 1 is the capital lent,
// then one entry per movement; interest r / 100 * B / basis * G, in that order of operations.
Residuo CapitaleResiduo(double r, double capitale, const std::vector<Voce> &voci, int base)
{
    // Entry 1: B = C = I = 0, so E = M and the capital is M when positive, else E when below 0.
    double A = capitale > 0 ? capitale : (0 > capitale ? capitale : 0.0);
    double D = capitale - A;
    int primoNegativo = -1;
    for (size_t k = 0; k < voci.size(); ++k) {
        const Voce &v = voci[k];
        const double B = A;
        const double C = D;
        if (B < 0 && primoNegativo < 0)
            primoNegativo = int(k);
        const double I = r / 100 * B / base * v.giorni;
        const double E = C + B + I + v.importo;
        A = v.importo > 0 ? B + v.importo : (B > E ? E : B);
        D = E - A;
    }
    return {A, primoNegativo};
}

struct Voci
{
    std::vector<Voce> voci;
    int base = 365;
    bool giorniPositivi = true; // no period runs backwards
    int ultimaNuovaSomma = -1;  // the last movement that adds to the capital

    // The capital left cannot fall as the rate grows: no period runs backwards, and no new sum
    // comes once the capital is below 0 (the capital then stays below 0: no rate of these).
    bool crescente(const Residuo &r) const
    {
        return giorniPositivi && (r.primoNegativo < 0 || r.primoNegativo > ultimaNuovaSomma);
    }
};

Voci vociDi(const DatiTassoRicavato &dati)
{
    std::vector<MovimentoTassoRicavato> movimenti = dati.movimenti;
    std::stable_sort(movimenti.begin(), movimenti.end(),
                     [](const MovimentoTassoRicavato &a, const MovimentoTassoRicavato &b) { return a.data < b.data; });
    Voci v;
    v.base = dati.GiorniInAnno == 360 ? 360 : 365;
    // Days of each period, read once: the first from the start date (plus the first day when it
    // bears interest), every later one from the previous movement's date.
    v.voci.reserve(movimenti.size());
    QDate fine = dati.dataInizio.addDays(-1);
    for (size_t p = 0; p < movimenti.size(); ++p) {
        const QDate inizio = fine.addDays(1);
        fine = movimenti[p].data;
        int g = GiorniTra(inizio, fine);
        if (p > 0 || dati.bPrimoGiornoProduttivo)
            g += 1;
        v.giorniPositivi = v.giorniPositivi && g >= 0;
        if (movimenti[p].importoEuro > 0)
            v.ultimaNuovaSomma = int(p);
        v.voci.push_back({movimenti[p].importoEuro, g});
    }
    return v;
}

EsitoTassoRicavato esito(num::Currency r, double residuo)
{
    return EsitoTassoRicavato{r, num::Currency::fromDouble(num::roundHalfEven(residuo, 2))};
}

double residuoA(std::int64_t u, double capitale, const Voci &v)
{
    return CapitaleResiduo(num::Currency::fromUnits(u).toDouble(), capitale, v.voci, v.base).capitale;
}

// The first rate of da..a (units of 0.0001) that leaves a capital, one step at a time.
std::optional<EsitoTassoRicavato> scansione(std::int64_t da, std::int64_t a, double capitale, const Voci &v)
{
    for (std::int64_t u = da; u <= a; ++u) {
        const double residuo = residuoA(u, capitale, v);
        if (residuo > 0)
            return esito(num::Currency::fromUnits(u), residuo);
    }
    return std::nullopt;
}

// The same rate by halving the range, where the capital left cannot fall as the rate grows.
// Checked at the lowest rate of the range: at a higher rate the capital of each period is at
// least as large, so it goes below 0 no sooner. Elsewhere, the scan.
std::optional<EsitoTassoRicavato> bisezione(std::int64_t da, std::int64_t a, double capitale, const Voci &v)
{
    const Residuo primo = CapitaleResiduo(num::Currency::fromUnits(da).toDouble(), capitale, v.voci, v.base);
    if (primo.capitale > 0)
        return esito(num::Currency::fromUnits(da), primo.capitale);
    if (!v.crescente(primo))
        return scansione(da, a, capitale, v);
    std::int64_t no = da;   // leaves no capital
    std::int64_t si = a + 1; // the first that leaves one lies in no+1 .. si
    double residuoSi = 0;
    while (si - no > 1) {
        const std::int64_t m = no + (si - no) / 2;
        const Residuo r = CapitaleResiduo(num::Currency::fromUnits(m).toDouble(), capitale, v.voci, v.base);
        if (!v.crescente(r))
            return scansione(da, a, capitale, v);
        if (r.capitale > 0) {
            si = m;
            residuoSi = r.capitale;
        } else {
            no = m;
        }
    }
    if (si > a)
        return std::nullopt;
    return esito(num::Currency::fromUnits(si), residuoSi);
}

// The capital left with no interest at all, to cents: above 0, the payments do not even repay
// the capital, and every rate would leave one.
double capitaleSenzaInteressi(const DatiTassoRicavato &dati, const Voci &v)
{
    return num::roundHalfEven(CapitaleResiduo(0.0, dati.capitaleEuro, v.voci, v.base).capitale, 2);
}

template <typename Ricerca>
std::optional<EsitoTassoRicavato> cerca(const DatiTassoRicavato &dati, Ricerca ricerca)
{
    const Voci v = vociDi(dati);
    if (capitaleSenzaInteressi(dati, v) > 0)
        return std::nullopt;
    // Coarse steps of 1, then the last whole step in steps of 0.0001; a capital of exactly 0 is
    // not a hit, the first positive one is.
    for (std::int64_t intero = 1; intero <= 1000; ++intero) {
        if (!(CapitaleResiduo(double(intero), dati.capitaleEuro, v.voci, v.base).capitale > 0))
            continue;
        const std::int64_t da = (intero - 1) * num::Currency::kScale + 1;
        const std::int64_t a = intero * num::Currency::kScale;
        if (auto e = ricerca(da, a, dati.capitaleEuro, v))
            return e;
    }
    return std::nullopt;
}

} // namespace

std::optional<EsitoTassoRicavato> CalcolaTassoRicavato(const DatiTassoRicavato &dati)
{
    return cerca(dati, bisezione);
}

std::optional<EsitoTassoRicavato> CalcolaTassoRicavatoPassoPasso(const DatiTassoRicavato &dati)
{
    return cerca(dati, scansione);
}

DatiTassoRicavato DatiTassoRicavatoDaMovimenti(double txtCapitale, bool optValutaLire, const QDate &dataInizio,
                                               bool bPrimoGiornoProduttivo, int GiorniInAnno, const Scal &movimenti)
{
    DatiTassoRicavato d;
    d.capitaleEuro = optValutaLire ? num::roundHalfEven(txtCapitale / num::kLirePerEuro, 5) : txtCapitale;
    d.dataInizio = dataInizio;
    d.bPrimoGiornoProduttivo = bPrimoGiornoProduttivo;
    d.GiorniInAnno = GiorniInAnno;
    for (const RigaScalare &r : movimenti) {
        if (r.TassoAuto || !r.Data.isValid())
            continue;
        d.movimenti.push_back({r.Data, r.AnticipoE.value_or(0.0)});
    }
    return d;
}

QString MessaggioTassoRicavato(num::Currency tasso)
{
    const QChar cr(u'\r');
    return QStringLiteral("Velsor ha calcolato e ricavato che il tasso annuo applicato è pari al ")
           + num::formatNumber(tasso.toDouble(), QStringLiteral("##0.0000")) + QStringLiteral("%.") + cr
           + QStringLiteral("Il calcolo ha considerato tutti i capitali erogati e tutte le somme da restituire") + cr
           + QStringLiteral("(e/o restituite) e le relative date.") + cr
           + QStringLiteral("Nei prospetti successivi (riepilogo - dettagli e stampe) vengono analiticamente") + cr
           + QStringLiteral("indicati i conteggi con l'applicazione del tasso ricavato dal programma.");
}

std::optional<num::Currency> CapitaleNonRimborsato(const DatiTassoRicavato &dati)
{
    const double residuo = capitaleSenzaInteressi(dati, vociDi(dati));
    if (!(residuo > 0))
        return std::nullopt;
    return num::Currency::fromDouble(residuo);
}

QString MotivoTassoNonRicavato(const DatiTassoRicavato &dati)
{
    if (const std::optional<num::Currency> residuo = CapitaleNonRimborsato(dati))
        return QStringLiteral("i pagamenti non rimborsano neppure il capitale (anche senza interessi restano da "
                              "restituire ")
               + num::formatNumber(residuo->toDouble(), QStringLiteral("#,##0.00")) + QStringLiteral(" Euro)");
    return QStringLiteral("a nessun tasso fino al 1000% le somme restituite lasciano un capitale da restituire");
}

QString MessaggioTassoNonRicavato(const DatiTassoRicavato &dati)
{
    return QStringLiteral("Non è stato possibile ricavare il tasso annuo applicato: ") + MotivoTassoNonRicavato(dati)
           + QStringLiteral(".\rIl tasso convenzionale della pratica non è stato modificato.");
}

QString EtichettaTassoRicavato(num::Currency tasso)
{
    return QStringLiteral("Tasso annuo\n\"ricavato\"\n") + num::formatNumber(tasso.toDouble(), QStringLiteral("##0.0000"))
           + QStringLiteral("%");
}

QString EtichettaTassoNonRicavato() { return QStringLiteral("Tasso annuo\n\"ricavato\"\nnon trovato"); }

QString EtichettaTassoNonCalcolato() { return QStringLiteral("Tasso annuo\n\"ricavato\"\nnon ancora calcolato"); }

} // namespace ledger
