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

// The capital left after the last movement at rate r (percent): entry 1 is the capital lent,
// then one entry per movement; interest r / 100 * B / basis * G, in that order of operations.
double CapitaleResiduo(double r, double capitale, const std::vector<Voce> &voci, int base)
{
    // Entry 1: B = C = I = 0, so E = M and the capital is M when positive, else E when below 0.
    double A = capitale > 0 ? capitale : (0 > capitale ? capitale : 0.0);
    double D = capitale - A;
    for (const Voce &v : voci) {
        const double B = A;
        const double C = D;
        const double I = r / 100 * B / base * v.giorni;
        const double E = C + B + I + v.importo;
        A = v.importo > 0 ? B + v.importo : (B > E ? E : B);
        D = E - A;
    }
    return A;
}

} // namespace

std::optional<EsitoTassoRicavato> CalcolaTassoRicavato(const DatiTassoRicavato &dati)
{
    std::vector<MovimentoTassoRicavato> movimenti = dati.movimenti;
    std::stable_sort(movimenti.begin(), movimenti.end(),
                     [](const MovimentoTassoRicavato &a, const MovimentoTassoRicavato &b) { return a.data < b.data; });
    const int base = dati.GiorniInAnno == 360 ? 360 : 365;

    // Days of each period, read once: the first from the start date (plus the first day when it
    // bears interest), every later one from the previous movement's date.
    std::vector<Voce> voci;
    voci.reserve(movimenti.size());
    QDate fine = dati.dataInizio.addDays(-1);
    for (size_t p = 0; p < movimenti.size(); ++p) {
        const QDate inizio = fine.addDays(1);
        fine = movimenti[p].data;
        int g = GiorniTra(inizio, fine);
        if (p > 0 || dati.bPrimoGiornoProduttivo)
            g += 1;
        voci.push_back({movimenti[p].importoEuro, g});
    }

    // Coarse steps of 1, then the last whole step in steps of 0.0001; a capital of exactly 0 is
    // not a hit, the first positive one is.
    for (std::int64_t intero = 1; intero <= 1000; ++intero) {
        if (!(CapitaleResiduo(double(intero), dati.capitaleEuro, voci, base) > 0))
            continue;
        const std::int64_t da = (intero - 1) * num::Currency::kScale + 1;
        const std::int64_t a = intero * num::Currency::kScale;
        for (std::int64_t u = da; u <= a; ++u) {
            const num::Currency r = num::Currency::fromUnits(u);
            const double residuo = CapitaleResiduo(r.toDouble(), dati.capitaleEuro, voci, base);
            if (residuo > 0)
                return EsitoTassoRicavato{r, num::Currency::fromDouble(num::roundHalfEven(residuo, 2))};
        }
    }
    return std::nullopt;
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

QString MessaggioTassoNonRicavato()
{
    return QStringLiteral("Non è stato possibile ricavare il tasso annuo applicato: a nessun tasso fino al 1000% "
                          "le somme restituite lasciano un capitale da restituire.\r"
                          "Il tasso convenzionale della pratica non è stato modificato.");
}

QString EtichettaTassoRicavato(num::Currency tasso)
{
    return QStringLiteral("Tasso annuo\n\"ricavato\"\n") + num::formatNumber(tasso.toDouble(), QStringLiteral("##0.0000"))
           + QStringLiteral("%");
}

} // namespace ledger
