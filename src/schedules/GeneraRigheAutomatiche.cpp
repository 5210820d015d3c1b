/*
 * Rebuilds the generated rows of a ledger in a separate copy and hands it over only when every
 * builder has finished. The in-memory function does the work; the database overload loads the Scal
 * table, calls it and writes the result back. Both alter the caller's parameters last, so an
 * exception on the way leaves them unchanged.
 */
#include "schedules/GeneraRigheAutomatiche.h"

#include "schedules/RigheCapitalizzazione.h"
#include "schedules/RigheEuribor.h"
#include "schedules/RigheRivalutazione.h"
#include "schedules/ScalaTassiCreditore.h"
#include "schedules/ScalaTassiDebitore.h"
#include "schedules/SemestriRimborsi.h"
#include "schedules/TrimestriUsura.h"

#include "ledger/Calendario.h"

#include <algorithm>

namespace schedules {

void AlzaFlagTipoCredito(ledger::ParametriCaso &w, int TipoCredito)
{
    switch (TipoCredito) {
    case 0: w.bValuta = true; break;
    case 1: w.bValore = true; break;
    case 2: w.bLavoro1 = true; break;
    case 3: w.bLavoro2 = true; break;
    case 4: w.bPrevid1 = true; break;
    case 5: w.bPrevid2 = true; break;
    case 6: w.bSenzaVincoli = true; break;
    case 7: w.bLavoro1 = true; break;
    default: break;
    }
}

void GeneraRigheAutomatiche(ledger::Scal &scal, const ledger::DatiRiferimento &ref, ParametriGenerazione &p)
{
    const ledger::ParametriCaso &w = p.finestra;
    // Read first: nothing is built on a period that cannot be read.
    const PeriodoCaso periodo = LeggiPeriodo(w);

    ledger::Scal nuovo;
    // A new case not yet calculated starts from an empty ledger, dropping user rows too. Otherwise
    // only the generated rows go, which keeps repeated rebuilds from piling up duplicates.
    if (!(p.strStato == QLatin1String("Nuovo") && !p.pratica.GiaCalcolata)) {
        nuovo.reserve(scal.size());
        std::copy_if(scal.begin(), scal.end(), std::back_inserter(nuovo),
                     [](const ledger::RigaScalare &r) { return !r.TassoAuto; });
    }

    if (p.pratica.RivalutazioneViaVia)
        InserisciRivalutazioniViaVia(nuovo, periodo, p.pratica.PeriodoRivalutazione);
    if (w.bCapitalizzazione)
        InserisciCapitalizzazioni(nuovo, periodo, p.pratica.Anatocismo);
    // The switch row has a fixed date and is added without comparing it with the case period.
    if (p.pratica.IndiciDaUtilizzare == 1)
        nuovo.push_back(RigaGenerata(ledger::dataFineScalaMobile(), kCausaleCambioIndici));
    if (w.bTassoUsura)
        InserisciCambiTassoUsura(nuovo, ref, periodo);
    if (w.creditore.bTas_Euribor)
        InserisciTassiEuribor(nuovo, ref, periodo, w.creditore.euribor, w.sngPunti);
    if (w.bTassoDebitore && w.debitore.bTas_Euribor)
        InserisciTassiEuriborDebitore(nuovo, ref, periodo, w.debitore.euribor, w.sngPunti_Deb);
    if (w.creditore.bTas_Rimborsi)
        InserisciSemestriRimborsi(nuovo, ref, periodo);
    if (w.bTassoDebitore && w.debitore.bTas_Rimborsi)
        InserisciSemestriRimborsiDebitore(nuovo, ref, periodo);
    // The creditor schedule runs whatever the flags say, and after the builders above because it
    // rates the rows they added.
    InserisciTassiCreditore(nuovo, ref, p);
    if (w.bTassoDebitore)
        InserisciTassiDebitore(nuovo, ref, p);

    // w refers to the caller's own parameters, so the flag is raised on a copy; the builders have
    // already run with the flags as they came in.
    ledger::ParametriCaso finestra = w;
    AlzaFlagTipoCredito(finestra, p.pratica.TipoCredito);

    // Commit: nothing above touched the caller's state.
    scal = std::move(nuovo);
    p.finestra = std::move(finestra);
}

// Returns copies, so changing them does not affect the ledger passed in.
ledger::Scal RigheGenerate(const ledger::Scal &scal)
{
    ledger::Scal out;
    std::copy_if(scal.begin(), scal.end(), std::back_inserter(out), [](const ledger::RigaScalare &r) { return r.TassoAuto; });
    return out;
}

void GeneraRigheAutomatiche(const db::Database &dbScal, const ledger::DatiRiferimento &ref, ParametriGenerazione &p)
{
    ledger::Scal scal;
    // rowid keeps the table's own order, which the stable read orders rely on for ties.
    for (const db::Row &r : dbScal.query(QStringLiteral("SELECT * FROM Scal ORDER BY rowid")))
        scal.push_back(ledger::RigaDaRecord(r));

    // The rebuild changes its parameters on success, but the database write can still fail
    // afterwards. Working on a copy keeps p in step with the table.
    ParametriGenerazione copia = p;
    GeneraRigheAutomatiche(scal, ref, copia);

    QStringList colonne;
    QStringList segnaposti;
    // The column names come from the same list for every row, and ValoriRiga must give its values
    // in that order because the placeholders are positional.
    for (const char *c : ledger::kColonneScal) {
        colonne << QString::fromLatin1(c);
        segnaposti << QStringLiteral("?");
    }
    const QString insert = QStringLiteral("INSERT INTO Scal (%1) VALUES (%2)").arg(colonne.join(u','), segnaposti.join(u','));
    // Delete and inserts share one transaction, so the emptied table is never committed without
    // its new rows.
    db::Transaction tx(dbScal);
    dbScal.exec(QStringLiteral("DELETE FROM Scal"));
    for (const ledger::RigaScalare &r : scal)
        dbScal.exec(insert, ledger::ValoriRiga(r));
    tx.commit();
    // Reached only after the commit has gone through.
    p = std::move(copia);
}

} // namespace schedules
