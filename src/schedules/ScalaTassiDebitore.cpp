/*
 * Rates the debtor side of the ledger in Tasso_Deb, by the same dispatch as the creditor side:
 * leave, write brackets and carry, or copy a table and walk. Its settings come from two places:
 * points, conventional rates and bracket choice from the case window record, but minimum rate,
 * special choice and free-rate flag from ParametriGenerazione itself. Changes to the kinds or to
 * the rate arithmetic usually concern both schedules, since each has its own copy of the walk.
 */
#include "schedules/ScalaTassiDebitore.h"

#include "schedules/CopiaTabelleTassi.h"
#include "schedules/ScalaTassiCreditore.h"

#include "ledger/Calendario.h"
#include "ledger/Riferimenti.h"
#include "ledger/TassiScal.h"

#include <stdexcept>

namespace schedules {
namespace {

using ledger::TabellaTassi;

QString testoCambioDebitore(TabellaTassi t, int intTassoSpeciale_Deb)
{
    switch (t) {
    case TabellaTassi::Tas_Prim: return QStringLiteral("decorre nuovo prime-rate debitore: ");
    case TabellaTassi::Tas_Uffi: return QStringLiteral("decorre nuovo T.U.R. debitore: ");
    case TabellaTassi::Rendimento_BOT:
        // Choices 3 and 5 mark the gross yields, as in the lordo test below; the two must stay in
        // step for the text to match the copied rate.
        return intTassoSpeciale_Deb == 3 ? QStringLiteral("decorre nuovo tasso RENDIMENTO BOT debitore (al lordo): ")
                                         : QStringLiteral("decorre nuovo tasso RENDIMENTO BOT debitore (al netto imposte): ");
    case TabellaTassi::Rendistato:
        return intTassoSpeciale_Deb == 5 ? QStringLiteral("decorre nuovo tasso RENDISTATO debitore (al lordo): ")
                                         : QStringLiteral("decorre nuovo tasso RENDISTATO debitore (al netto imposte): ");
    case TabellaTassi::Tas_INPS: return QStringLiteral("decorre nuovo tasso di mora debitore: ");
    case TabellaTassi::Tas_OOPP: return QStringLiteral("decorre nuovo tasso opere pubbliche debitore: ");
    case TabellaTassi::Tas_Fondiario: return QStringLiteral("decorre nuovo tasso Fondiario debitore: ");
    case TabellaTassi::Tas_Ritardo: return QStringLiteral("decorre nuovo tasso Ritardo a ruolo debitore: ");
    case TabellaTassi::Tas_Dilazioni: return QStringLiteral("decorre nuovo tasso Dilazioni debitore: ");
    case TabellaTassi::Tas_MoraPagamento: return QStringLiteral("decorre nuovo tasso di mora nei pagamenti debitore: ");
    // The legal rate and Tas_Mora never ask for a text here: the walk treats them before it
    // reaches the call. Another kind without a case is a programming error and throws.
    default: break;
    }
    throw std::logic_error("testoCambioDebitore: kind without a change text");
}

} // namespace

void InserisciTassiDebitore(ledger::Scal &scal, const ledger::DatiRiferimento &ref, const ParametriGenerazione &p)
{
    const ledger::ParametriCaso &w = p.finestra;
    const auto tipo = TipoTassoLato(w.debitore, p.bTassoLibero_Deb);
    switch (tipo.genere) {
    case GenereScheda::Rimborsi:
    case GenereScheda::Libero:
        return;
    case GenereScheda::Nessuno:
        // Brackets first, carry second: the carry can spread only the rates that are already in
        // the ledger.
        if (w.bytTassoFisso_Deb == 2)
            InserisciRigheScaglioni(scal, ref, ledger::ChiavePratica(p.pratica), Lato::Debitore);
        RiportoFinale(scal, Lato::Debitore, w.curTassoConvenzionale, w.curTassoConvenzionale_Deb);
        return;
    case GenereScheda::Tabella:
        break;
    }

    const TabellaTassi t = tipo.tabella;
    if (t == TabellaTassi::Rendimento_BOT || t == TabellaTassi::Rendistato) {
        // The choice is read from p, not from w: w.intTassoSpeciale is the creditor's, and using
        // it would copy gross or net yields by the wrong side's answer.
        const bool lordo = p.intTassoSpeciale_Deb == (t == TabellaTassi::Rendimento_BOT ? 3 : 5);
        CopiaRendimenti(scal, ref, t, lordo, 1, Lato::Debitore);
    } else {
        // With the shift fixed at 1, the legal rate needs no exception here, unlike in the
        // creditor schedule.
        CopiaTabella(scal, ref, t, 1, Lato::Debitore);
    }

    // The cursor is made after the copy so that its walk takes in the new debtor rows as well.
    ledger::CursoreScal rs = CursoreLato(scal, Lato::Debitore);
    for (rs.posizione = 0; !rs.fine(); ++rs.posizione) {
        ledger::RigaScalare &r = rs.corrente();
        if (!ERigaCambio(r, Lato::Debitore)) {
            // The true selects the debtor rate. The previous debtor row has already been settled
            // by this loop, so what is carried includes its points or minimum.
            ledger::RiportaTassoPrecedente(rs, true, w.curTassoConvenzionale, w.curTassoConvenzionale_Deb);
            continue;
        }
        // The raw table rate is saved before the row is overwritten; the minimum test and the
        // texts below work from it.
        const float tasso = *r.Tasso_Deb;
        if (t == TabellaTassi::Tas_Lega) {
            r.Tasso_Deb = tasso + w.sngPunti_Deb;
        } else if (t == TabellaTassi::Tas_Mora) {
            // The surcharge replaces the side's points, and the minimum is not tested: 2 with 7
            // points is stored and quoted as 9.
            const int punti = ledger::PuntiMora(p.intTassoSpeciale_Deb);
            const float nuovo = tasso + static_cast<float>(punti);
            r.Causale = QStringLiteral("decorre nuovo tasso mora (D.Lgs. 231/02) debitore aumentato di %1 punti: %2%")
                            .arg(punti)
                            .arg(TestoTasso(nuovo));
            r.Tasso_Deb = nuovo;
        } else if (tasso + w.sngPunti_Deb < p.sngTassoMinimo_Deb) {
            // With a table rate of 2, 0.5 points and a minimum of 3, the sum 2.5 is too low: the
            // row takes 3 and its text still quotes 2.
            r.Causale = QStringLiteral("decorre tasso debitore minimo (e non ") + TestoTasso(tasso) + QStringLiteral("%)");
            r.Tasso_Deb = p.sngTassoMinimo_Deb;
        } else {
            // The text shows the table rate without the points: 3.5 with 1 point reads "3,5%"
            // while the row holds 4.5.
            r.Causale = testoCambioDebitore(t, p.intTassoSpeciale_Deb) + TestoTasso(tasso) + u'%';
            r.Tasso_Deb = tasso + w.sngPunti_Deb;
        }
    }

    // The kind is tested first, so the period is read, and a missing date can throw here, only for
    // prime rate.
    if (t == TabellaTassi::Tas_Prim && LeggiPeriodo(w).fine > ledger::dataFinePrimeRate()) {
        ledger::RigaScalare fine = RigaGenerata(ledger::dataFinePrimeRate(), kCausaleFinePrime);
        fine.Tasso_Deb = 0.0f;
        // The flag must be set before the row goes in: the carry that follows works on the debtor
        // side, and this row is its starting point with a rate of 0.
        fine.TassoDebitore = true;
        scal.push_back(std::move(fine));
        // As on the creditor side: no debtor row after it keeps the last prime rate.
        RiportaDopoRiga(scal, Lato::Debitore, scal.size() - 1, w.curTassoConvenzionale, w.curTassoConvenzionale_Deb);
    }
}

} // namespace schedules
