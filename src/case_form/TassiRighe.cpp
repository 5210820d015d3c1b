#include "case_form/TassiRighe.h"

#include "foundation/numeric/Formati.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace case_form {
namespace {

const LatoTassoGriglia &latoDi(const ContestoGriglia &c, LatoGriglia lato)
{
    return lato == LatoGriglia::Creditore ? c.creditore : c.debitore;
}

std::optional<float> tassoDi(const ledger::RigaScalare &r, LatoGriglia lato)
{
    return lato == LatoGriglia::Creditore ? r.Tasso : r.Tasso_Deb;
}

// A row that gives the side a rate: one above 0, or a generated row's own rate of 0 (a table's
// 0 % is a rate like any other; a user row's 0 where no rate applies is none).
bool haTasso(const ledger::RigaScalare &r, LatoGriglia lato)
{
    const std::optional<float> t = tassoDi(r, lato);
    return t && (*t > 0.0f || ledger::ZeroETasso(r, lato == LatoGriglia::Debitore));
}

int confrontaDate(const QDate &a, const QDate &b)
{
    if (a.isNull() || b.isNull())
        return int(b.isNull()) - int(a.isNull());
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Yes/No stored as -1 / 0: ascending puts True first.
int confrontaSiNo(bool a, bool b)
{
    return a == b ? 0 : (a ? -1 : 1);
}

int confrontaCausali(const std::optional<QString> &a, const std::optional<QString> &b)
{
    if (!a || !b)
        return int(bool(a)) - int(bool(b));
    const int c = QString::compare(*a, *b, Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool precede(const ledger::RigaScalare &a, const ledger::RigaScalare &b)
{
    if (int c = confrontaDate(a.Data, b.Data))
        return c < 0;
    if (int c = confrontaSiNo(a.TassoAuto, b.TassoAuto))
        return c < 0;
    if (int c = confrontaSiNo(a.TassoDebitore, b.TassoDebitore))
        return c < 0;
    return confrontaCausali(a.Causale, b.Causale) < 0;
}

std::vector<int> ordina(const ledger::Scal &scal, const std::function<bool(const ledger::RigaScalare &)> &filtro)
{
    std::vector<int> out;
    for (int i = 0; i < int(scal.size()); ++i)
        if (filtro(scal[size_t(i)]))
            out.push_back(i);
    std::stable_sort(out.begin(), out.end(), [&](int a, int b) { return precede(scal[size_t(a)], scal[size_t(b)]); });
    return out;
}

double comeSingle(num::Currency v)
{
    return num::asSingle(v.toDouble());
}

} // namespace

QString SchemaTasso(const ContestoGriglia &c, LatoGriglia lato)
{
    return lato == LatoGriglia::Creditore && c.bCalcoloTassoUsura ? QStringLiteral("##0.0000")
                                                                   : QStringLiteral("##0.000");
}

QString TestoTasso(const ContestoGriglia &c, LatoGriglia lato, double tasso)
{
    return num::formatNumber(tasso, SchemaTasso(c, lato));
}

std::vector<int> RigheTasso(const ledger::Scal &scal, LatoGriglia lato)
{
    return ordina(scal, [lato](const ledger::RigaScalare &r) { return haTasso(r, lato); });
}

std::vector<int> RigheTassoGenerate(const ledger::Scal &scal, LatoGriglia lato)
{
    return ordina(scal, [lato](const ledger::RigaScalare &r) { return r.TassoAuto && haTasso(r, lato); });
}

double TassoInVigore(const ledger::Scal &scal, const ContestoGriglia &c, LatoGriglia lato, const QDate &data)
{
    const LatoTassoGriglia &l = latoDi(c, lato);
    if (l.bytTassoFisso == kTassiScaglioni)
        return 0;
    // A locked side's rates are the program's: a user row's own rate, written when it was typed,
    // is not one of them (the rate kind may have changed since).
    const std::vector<int> righe = TassoBloccato(c, lato) ? RigheTassoGenerate(scal, lato) : RigheTasso(scal, lato);
    if (righe.empty()) {
        // In an implied-rate case the rate is the one the search found, not a box's.
        if (c.bCalcoloTassoUsura && lato == LatoGriglia::Creditore)
            return comeSingle(l.curTassoConvenzionale);
        return l.txtTassoConvenzionale ? l.txtTassoConvenzionale->toDouble() : 0.0;
    }
    // The first row dated after the date ends the walk: the rate is that of the row before it,
    // or the conventional rate when it is the first one. A row of the date itself goes on.
    for (size_t i = 0; i < righe.size(); ++i) {
        const QDate &d = scal[size_t(righe[i])].Data;
        if (d.isValid() && (!data.isValid() || d > data)) {
            if (i == 0)
                return comeSingle(l.curTassoConvenzionale);
            return double(*tassoDi(scal[size_t(righe[i - 1])], lato));
        }
    }
    return double(*tassoDi(scal[size_t(righe.back())], lato));
}

bool TassoBloccato(const ContestoGriglia &c, LatoGriglia lato)
{
    const LatoTassoGriglia &l = latoDi(c, lato);
    const ledger::SceltaTassoLato &s = l.scelta;
    return l.bytTassoFisso != kTassiVariabili || s.bInteresseLegale || s.bTas_Prim || s.bTas_Uffi || s.bTas_INPS
           || s.bTas_OOPP || s.bTas_Mora || s.bTas_Euribor || s.bTas_Fondiario;
}

bool TassoLibero(const ContestoGriglia &c, LatoGriglia lato)
{
    const LatoTassoGriglia &l = latoDi(c, lato);
    if (lato == LatoGriglia::Debitore && !c.bTassoDebitore)
        return false;
    return l.bTassoLibero && l.bytTassoFisso == kTassiVariabili && !l.scelta.bInteresseLegale;
}

double TassoCreditoreAggiornato(const ledger::Scal &scal, const ContestoGriglia &c, const QDate &data)
{
    const LatoTassoGriglia &l = c.creditore;
    if (l.bytTassoFisso == kTassiScaglioni)
        return 0;
    const bool fuoriSchemaDebitore
        = std::any_of(scal.begin(), scal.end(), [](const ledger::RigaScalare &r) { return !r.TassoDebitore; });
    if (!fuoriSchemaDebitore)
        return l.txtTassoConvenzionale ? l.txtTassoConvenzionale->toDouble() : 0.0;
    if (TassoBloccato(c, LatoGriglia::Creditore))
        return TassoInVigore(scal, c, LatoGriglia::Creditore, data);
    const std::vector<int> utente = ordina(scal, [](const ledger::RigaScalare &r) {
        return !r.TassoAuto && haTasso(r, LatoGriglia::Creditore);
    });
    for (int i : utente) {
        const ledger::RigaScalare &r = scal[size_t(i)];
        if (!r.Data.isValid())
            continue;
        if (l.bTassoLibero ? r.Data == data : r.Data >= data)
            return double(*r.Tasso);
    }
    return TassoInVigore(scal, c, LatoGriglia::Creditore, data);
}

} // namespace case_form
