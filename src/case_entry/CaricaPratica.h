#pragma once

// The case window's load of its case, between PreparaRiepilogoPannelli and the first panel:
//
//   w.PreparaRiepilogoPannelli();
//   CaricaPratica(w, g);                           // throws Errore: show it, close the window
//   w.ingressi().righeCategorie = LeggiCategorie(g.dbArchivio);
//   ... the movements grid from Scal, the header lines ...
//   w.Avvia();
//
// A new case ("Nuovo") gets the values the wizard starts from: Euro, the legal rate on both sides,
// 365 days, a productive first day, rate changes from the day after, no notes; every remembered
// answer stays unanswered and the work ledger is not touched. An opened or duplicated case
// ("Modifica", "Duplica") has its Dati row copied into the answer controls, the remembered
// answers and the few members and PraticaCorrente fields the panels do not rebuild (the Euribor
// options, the implied rate, the debtor-rate switch, the days of the year, the notes); then the
// work ledger Scal holds exactly the case's saved user rows (ScalTot) and
// PraticaCorrente.Movimenti counts them. Selecting an option here is its click: the rate-type
// options write their rate lines. Both end with an empty history and no replay running.
//
// Nothing is shown and no answer is recorded: the panels show the loaded answers when they are
// reached, and the end of the legal data records them all.
//
// Failures are reported, never crashes: a case that is not in the archive, or a column that is no
// answer the panels can show (a credit type 9, a capitalisation "x"), is refused before anything
// is written; a failure while Scal is replaced rolls the replacement back, Scal keeping the rows
// it had. Each throws Errore with the message to show; the window must then close without
// touching the archive (Dati and ScalTot are only read).

#include "case_entry/ControlloreDatiGiuridici.h"

#include "foundation/Globali.h"
#include "foundation/db/Database.h"

#include <QList>

namespace case_entry {

// From membri().strStato and strChiavePratica. `db` is the archive; `scal` names the work ledger on
// its connection (in the attached work database in network mode).
void CaricaPratica(ControlloreDatiGiuridici &w, const db::Database &db, const NomeTabella &scal);
// With the program's archive and work ledger.
void CaricaPratica(ControlloreDatiGiuridici &w, const StatoGlobale &g);

// The operation categories of the usury thresholds, by name, as the category grid lists them.
QList<VoceCategoria> LeggiCategorie(const db::Database &archivio);

// The special-rate list entry of a stored code ("MORA7" 0 ... "LIBERO" 16); nothing for an empty
// or unknown text.
std::optional<int> VoceDaCodiceTasso(const QString &codice);

} // namespace case_entry
