/*
 * Rates the creditor side of the ledger. The kind found for the side decides the path: leave at
 * once, write the bracket rows and carry, or copy a rate table and walk the ledger. The copy must
 * come before the walk, which turns each copied table rate into the case's rate and carries it
 * onto the rows that follow. Prime rate alone then gets a closing row and a second carry.
 */
#include "schedules/ScalaTassiCreditore.h"

#include "schedules/CopiaTabelleTassi.h"

#include "ledger/Calendario.h"
#include "ledger/Riferimenti.h"
#include "ledger/TassiScal.h"

#include <stdexcept>

namespace schedules {
namespace {

using ledger::TabellaTassi;

// Change texts of the kinds that take points and the minimum.
QString testoCambio(TabellaTassi t, int intTassoSpeciale)
{
    switch (t) {
    case TabellaTassi::Tas_Prim: return QStringLiteral("decorre nuovo prime-rate: ");
    case TabellaTassi::Tas_Uffi: return QStringLiteral("decorre nuovo T.U.R.: ");
    case TabellaTassi::Rendimento_BOT:
        // Choice 3 means gross here and 5 does for Rendistato below; both must agree with the
        // lordo test that picks the copied yields, or text and rate would differ.
        return intTassoSpeciale == 3 ? QStringLiteral("decorre nuovo tasso RENDIMENTO BOT (al lordo): ")
                                     : QStringLiteral("decorre nuovo tasso RENDIMENTO BOT (al netto imposte): ");
    case TabellaTassi::Rendistato:
        return intTassoSpeciale == 5 ? QStringLiteral("decorre nuovo tasso RENDISTATO (al lordo): ")
                                     : QStringLiteral("decorre nuovo tasso RENDISTATO (al netto imposte): ");
    case TabellaTassi::Tas_INPS: return QStringLiteral("decorre nuovo tasso di mora: ");
    case TabellaTassi::Tas_OOPP: return QStringLiteral("decorre nuovo tasso opere pubbliche: ");
    case TabellaTassi::Tas_Fondiario: return QStringLiteral("decorre nuovo tasso Fondiario: ");
    case TabellaTassi::Tas_Ritardo: return QStringLiteral("decorre nuovo tasso Ritardo a ruolo: ");
    case TabellaTassi::Tas_Dilazioni: return QStringLiteral("decorre nuovo tasso Dilazioni: ");
    case TabellaTassi::Tas_MoraPagamento: return QStringLiteral("decorre nuovo tasso di mora nei pagamenti: ");
    // Tas_Lega and Tas_Mora have no text here because the walk handles them in branches of their
    // own. A new table kind needs a case above or it ends in the throw.
    default: break;
    }
    throw std::logic_error("testoCambio: kind without a change text");
}

} // namespace

void InserisciTassiCreditore(ledger::Scal &scal, const ledger::DatiRiferimento &ref, const ParametriGenerazione &p)
{
    const ledger::ParametriCaso &w = p.finestra;
    const ledger::SceltaTassoLato &c = w.creditore;
    // Days taken off the table date: with 1, a rate dated 01-07 stands on 30-06; with 0 it stands
    // on 01-07 itself.
    const int spostamento = p.pratica.DecorrenzaGiornoSuccessivoCambio ? 0 : 1;

    const auto tipo = TipoTassoLato(c, w.bTassoLibero);
    switch (tipo.genere) {
    case GenereScheda::Rimborsi:
    case GenereScheda::Libero:
        return;
    case GenereScheda::Nessuno:
        // The bracket rows go in before the final carry, so that the carry finds their rates and
        // spreads them over the rows that follow.
        if (w.bytTassoFisso == 2)
            InserisciRigheScaglioni(scal, ref, ledger::ChiavePratica(p.pratica), Lato::Creditore);
        RiportoFinale(scal, Lato::Creditore, w.curTassoConvenzionale, w.curTassoConvenzionale_Deb);
        return;
    case GenereScheda::Tabella:
        break;
    }

    const TabellaTassi t = tipo.tabella;
    if (t == TabellaTassi::Rendimento_BOT || t == TabellaTassi::Rendistato) {
        const bool lordo = w.intTassoSpeciale == (t == TabellaTassi::Rendimento_BOT ? 3 : 5);
        CopiaRendimenti(scal, ref, t, lordo, spostamento, Lato::Creditore);
    } else {
        CopiaTabella(scal, ref, t, t == TabellaTassi::Tas_Lega ? 1 : spostamento, Lato::Creditore);
    }

    // The cursor visits the rows in carry order, not in vector order: the copied rows were added
    // to the ledger without regard to the dates of the rows already there.
    ledger::CursoreScal rs(scal, ledger::OrdineScal::Riporto);
    for (rs.posizione = 0; !rs.fine(); ++rs.posizione) {
        ledger::RigaScalare &r = rs.corrente();
        if (!ERigaCambio(r, Lato::Creditore)) {
            // The row before has already been through this loop, so the rate carried is the final
            // one, with points or minimum applied, and not the raw table rate.
            ledger::RiportaTassoPrecedente(rs, false, w.curTassoConvenzionale, w.curTassoConvenzionale_Deb);
            continue;
        }
        // A change row has a rate other than 0, so the optional holds a value here. The table rate
        // is kept aside because the texts quote it after r.Tasso is overwritten.
        const float tasso = *r.Tasso;
        if (t == TabellaTassi::Tas_Lega) {
            r.Tasso = tasso + w.sngPunti;
        } else if (t == TabellaTassi::Tas_Mora) {
            // Only the surcharge of the choice is added; the case's own points and minimum play no
            // part. A table rate of 2.5 with 7 points gives 9.5 in both text and row.
            const int punti = ledger::PuntiMora(w.intTassoSpeciale);
            const float nuovo = tasso + static_cast<float>(punti);
            r.Causale = QStringLiteral("decorre nuovo tasso mora (D.Lgs. 231/02) aumentato di %1 punti: %2%")
                            .arg(punti)
                            .arg(TestoTasso(nuovo));
            r.Tasso = nuovo;
        } else if (tasso + w.sngPunti < w.sngTassoMinimo) {
            // The test is on the rate with points, but the text quotes the table rate: 2 with 1
            // point and a minimum of 4 stores 4 and says "e non 2%". A sum equal to the minimum
            // takes the branch below.
            r.Causale = QStringLiteral("decorre tasso minimo (e non ") + TestoTasso(tasso) + QStringLiteral("%)");
            r.Tasso = w.sngTassoMinimo;
        } else {
            r.Causale = testoCambio(t, w.intTassoSpeciale) + TestoTasso(tasso) + u'%';
            r.Tasso = tasso + w.sngPunti;
        }
    }

    if (t == TabellaTassi::Tas_Prim) {
        const PeriodoCaso periodo = LeggiPeriodo(w);
        // The comparison is strict: a case ending on that very day has no later days to bring to
        // 0, so no closing row is added.
        if (periodo.fine > ledger::dataFinePrimeRate()) {
            ledger::RigaScalare fine = RigaGenerata(ledger::dataFinePrimeRate(), kCausaleFinePrime);
            fine.Tasso = 0.0f;
            scal.push_back(std::move(fine));
            // The rows after it were carried the last prime rate by the walk: from 01-01-2005 on
            // there is no prime rate, so they take the 0 of the end row.
            RiportaDopoRiga(scal, Lato::Creditore, scal.size() - 1, w.curTassoConvenzionale, w.curTassoConvenzionale_Deb);
        }
    }
}

} // namespace schedules
