/*
 * Turns rate tables and brackets into generated ledger rows for one side, then carries rates
 * through the remaining rows. The copy functions append without sorting; CursoreLato supplies the
 * date order for the walks. An empty optional rate means "to be filled by the carry", while 0 is a
 * real rate, and that difference decides which rows ERigaCambio lets stand. The copies must
 * therefore precede the carry.
 */
#include "schedules/CopiaTabelleTassi.h"

#include "ledger/Calendario.h"
#include "ledger/Riferimenti.h"

#include "foundation/numeric/Formati.h"

#include <algorithm>

namespace schedules {

using ledger::TabellaTassi;

TipoTasso TipoTassoLato(const ledger::SceltaTassoLato &s, bool bTassoLibero)
{
    // A table flag wins over the free rate, which is looked at only when no table is selected. For
    // Libero the table value carries no meaning; the kind decides.
    if (const std::optional<TabellaTassi> tabella = ledger::TabellaDelLato(s))
        return {*tabella == TabellaTassi::Tas_Rimborsi ? GenereScheda::Rimborsi : GenereScheda::Tabella, *tabella};
    if (bTassoLibero)
        return {GenereScheda::Libero, TabellaTassi::Tas_Lega};
    return {};
}

QString TestoTasso(float tasso)
{
    return num::toGeneralTextSingle(static_cast<double>(tasso));
}

namespace {

// For the debtor the row is flagged as well as rated. The flag stays when the caller then empties
// the rate, so a row without a value still belongs to the debtor walk.
void scriviTasso(ledger::RigaScalare &r, float tasso, Lato lato)
{
    if (lato == Lato::Debitore) {
        r.Tasso_Deb = tasso;
        r.TassoDebitore = true;
    } else {
        r.Tasso = tasso;
    }
}

} // namespace

void CopiaTabella(ledger::Scal &scal, const ledger::DatiRiferimento &ref, TabellaTassi tabella, int spostamento,
                  Lato lato)
{
    const QString dal = lato == Lato::Debitore ? QStringLiteral(" debitore dal ") : QStringLiteral(" dal ");
    // Only the row date is shifted, the description keeps the table date: with a shift of 1, a
    // rate from 01-01-2010 stands on 31-12-2009 and still reads "dal 01-01-2010".
    for (const ledger::RigaTasso &t : ref.tassi(tabella)) {
        // Generated whatever the table row says: a rebuild must delete it and a save must
        // never keep it as a movement.
        ledger::RigaScalare r = RigaGenerata(t.Data.addDays(-spostamento), t.Causale + dal + ledger::TestoData(t.Data));
        // A row with no rate is no change: its side's rate stays empty and the walk carries the
        // rate before it. A rate of 0 % is a rate.
        scriviTasso(r, t.Tasso, lato);
        if (t.bSenzaValore)
            (lato == Lato::Debitore ? r.Tasso_Deb : r.Tasso).reset();
        r.Anticipo = 0.0;
        r.AnticipoE = 0.0;
        r.Chiave = t.Chiave;
        scal.push_back(std::move(r));
    }
}

void CopiaRendimenti(ledger::Scal &scal, const ledger::DatiRiferimento &ref, TabellaTassi tabella, bool lordo,
                     int spostamento, Lato lato)
{
    const QString testo = tabella == TabellaTassi::Rendimento_BOT ? QStringLiteral("Rendimento dei BOT al ")
                                                                  : QStringLiteral("Rendimento dei titoli di Stato al ");
    for (const ledger::RigaRendimento &y : ref.rendimenti(tabella)) {
        const double valore = lordo ? y.Lordo : y.Netto;
        ledger::RigaScalare r = RigaGenerata(y.Data.addDays(-spostamento), testo + num::toGeneralText(valore)
                                                                               + QStringLiteral("% dal ")
                                                                               + ledger::TestoData(y.Data));
        scriviTasso(r, static_cast<float>(valore), lato);
        // Gross and net have separate no-value marks, so the one tested must match the yield
        // chosen above.
        if (lordo ? y.bLordoSenzaValore : y.bNettoSenzaValore)
            (lato == Lato::Debitore ? r.Tasso_Deb : r.Tasso).reset();
        r.Anticipo = 0.0;
        r.AnticipoE = 0.0;
        r.Chiave = QStringLiteral("VELSOR");
        scal.push_back(std::move(r));
    }
}

void InserisciRigheScaglioni(ledger::Scal &scal, const ledger::DatiRiferimento &ref, const QString &chiave, Lato lato)
{
    const bool debitore = lato == Lato::Debitore;
    std::vector<const ledger::RigaScaglione *> righe;
    // Brackets of other cases, of the other side or without a valid start date are left out; the
    // last condition also keeps the null date free as the starting value of the duplicate check
    // below.
    for (const ledger::RigaScaglione &s : ref.scaglioni())
        if (s.Chiave == chiave && s.TassoDebitore == debitore && s.DataInizio.isValid())
            righe.push_back(&s);
    std::stable_sort(righe.begin(), righe.end(), [](const ledger::RigaScaglione *a, const ledger::RigaScaglione *b) {
        return a->DataInizio != b->DataInizio ? a->DataInizio < b->DataInizio : a->IDScaglione < b->IDScaglione;
    });
    QDate ultima;
    for (const ledger::RigaScaglione *s : righe) {
        // Sorting has put equal dates side by side, so comparing with the previous one is enough.
        // Brackets from 01-01-2010, 01-01-2010 and 01-07-2010 give two rows, on 31-12-2009 and
        // 30-06-2010.
        if (s->DataInizio == ultima)
            continue;
        ultima = s->DataInizio;
        // The side's rate is left empty: the brackets give it, and the carry writes the rate in
        // force into it; a 0 there would be a rate of 0 %.
        ledger::RigaScalare r;
        r.Tasso = 0.0f;
        r.TassoSoglia = 0.0;
        r.Tasso_Deb = 0.0f;
        (debitore ? r.Tasso_Deb : r.Tasso).reset();
        r.Data = s->DataInizio.addDays(-1);
        r.Anticipo = 0.0;
        r.AnticipoE = 0.0;
        r.Chiave = QStringLiteral("VELSOR");
        r.Causale = debitore ? QStringLiteral("Decorrenza tasso debitore a scaglioni")
                             : QStringLiteral("Decorrenza tasso creditore a scaglioni");
        r.TassoAuto = true;
        r.ValutaOriginaria = QString();
        r.ImputazioneACapitale = false;
        r.TassoDebitore = debitore;
        r.Accessorio = false;
        scal.push_back(std::move(r));
    }
}

// A user row is never a change row, even with a rate in it, so the carry overwrites that rate.
bool ERigaCambio(const ledger::RigaScalare &r, Lato lato)
{
    const std::optional<float> &t = lato == Lato::Debitore ? r.Tasso_Deb : r.Tasso;
    return r.TassoAuto && t.has_value();
}

ledger::CursoreScal CursoreLato(ledger::Scal &scal, Lato lato)
{
    ledger::CursoreScal rs(scal, ledger::OrdineScal::Riporto);
    // Only the index list is filtered; the ledger keeps its rows and their positions. The indexes
    // point into scal, so rows must not be added or removed while the cursor is in use.
    if (lato == Lato::Debitore)
        std::erase_if(rs.ordine, [&](int i) { return !scal[static_cast<size_t>(i)].TassoDebitore; });
    return rs;
}

void RiportoFinale(ledger::Scal &scal, Lato lato, num::Currency conv, num::Currency convDeb)
{
    ledger::CursoreScal rs = CursoreLato(scal, lato);
    // Walking forward matters: each row takes a rate that the row before it may itself have just
    // received.
    for (rs.posizione = 0; !rs.fine(); ++rs.posizione) {
        ledger::RigaScalare &r = rs.corrente();
        // Capitalisation rows are left to the completion before the calculation, which rates
        // them after the rate change of their day.
        if (ERigaCambio(r, lato) || (r.TassoAuto && ledger::ECapitalizzazione(r.Causale)))
            continue;
        ledger::RiportaTassoPrecedente(rs, lato == Lato::Debitore, conv, convDeb);
    }
}

void RiportaDopoRiga(ledger::Scal &scal, Lato lato, size_t indice, num::Currency conv, num::Currency convDeb)
{
    ledger::CursoreScal rs = CursoreLato(scal, lato);
    // The argument is a position in scal, not in the walk, so it has to be looked up first. A row
    // outside the walk, such as a creditor row on the debtor side, ends the call with nothing
    // changed.
    const auto it = std::find(rs.ordine.begin(), rs.ordine.end(), static_cast<int>(indice));
    if (it == rs.ordine.end())
        return;
    // Unlike the final carry, this one does not skip generated capitalisation rows: they take the
    // new rate too.
    for (rs.posizione = int(it - rs.ordine.begin()) + 1; !rs.fine(); ++rs.posizione)
        if (!ERigaCambio(rs.corrente(), lato))
            ledger::RiportaTassoPrecedente(rs, lato == Lato::Debitore, conv, convDeb);
}

} // namespace schedules
