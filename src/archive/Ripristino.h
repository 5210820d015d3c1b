#pragma once

// The restore of a saved copy into the live archive, shared by the restore of a logged copy and
// by that of an old-format copy.
//
// What holds:
//  - Before anything is written the copy's cases are walked in key order and each is decided:
//    added when the live archive lacks its (Anno, Numero, ProgressivoPratica), updated when its
//    time (its UltimaModifica, else the date of the copy) is strictly later than the live
//    UltimaModifica, left alone otherwise (also when the live UltimaModifica is empty). A saved
//    Chiave that is not the key of its own number, year and progressive, or that another live case
//    holds, stops the restore with nothing written. No live case is ever deleted. A number and
//    year that a finished case holds (PraticheEsaurite, whose movements stay under its key) is
//    taken: that saved case is left out and named.
//  - Then one transaction on the live archive: Preferenze replaced by the copy's (the default row
//    when it has none), every update, then every addition, each case in a level of its own, the
//    search index rebuilt with the restored Euro symbol, commit. A failure rolls the failed step
//    back (a case whole) and asks Retry, which runs that step again, or Cancel, which rolls
//    everything back: the archive is then exactly as before.
//  - The running program is not touched here: the preferences to apply come back in the result,
//    to be taken only after the commit.

#include "archive/CopiaSalvata.h"
#include "archive/Unione.h"

#include "foundation/db/Database.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace archive {

// Why a restore is refused while another station is connected: it would change cases that station
// has open.
inline const QString kTestoAltriUtenti = QStringLiteral("Questa operazione può essere effettuata quando nessun\r"
                                                        "utente è collegato al database (tranne, ovviamente,\r"
                                                        "l'utente che effettua il ripristino)");

// The seven preferences the program applies after a restore, as the live Preferenze holds them.
struct PreferenzeApplicate
{
    bool AllineaPulsantiInAlto = true;
    bool MostraPulsantiAiuto = true;
    bool AvvisoAggiornamentoOnLine = true;
    bool InfoInsDatiGiuridiciUsura = true;
    bool InfoInsPagamentiUsura = true;
    QString SimboloEuro = QStringLiteral("€");
    bool MemorizzaFinestre = true;

    bool operator==(const PreferenzeApplicate &) const = default;
};
PreferenzeApplicate LeggiPreferenzeApplicate(const db::Database &archivio);

// The cases a restore leaves as they are, by number ("12/2009", "12/2009-2"), and why.
struct CasiLasciati
{
    QStringList senzaData;   // the live case has no UltimaModifica: never updated by a copy
    QStringList nonPiuNuove; // the saved case is not later than the live one
    QStringList esaurite;    // its number and year are a finished case's: never restored
};

struct DecisioneRipristino
{
    QList<CasoSalvato> aggiornare;
    QList<CasoSalvato> aggiungere;
    int invariate = 0;
    CasiLasciati lasciate;
};

// The walk: reads both archives, writes nothing. Throws Errore for a case the copy holds wrongly
// (its key) and for a saved time that is no date.
DecisioneRipristino DecidiCasi(const db::Database &live, const CopiaSalvata &copia, const QDateTime &dataCopia);

struct RichiestaRipristino
{
    // When a case has no UltimaModifica of its own: the copy file's time, or the date the
    // old-format copy states.
    QDateTime dataCopia;
    // Asked after a failed step (already rolled back): true = Retry. Without it: Cancel.
    std::function<bool(const ErroreRipristino &)> riprova;
    // Called after each step with its name ("Preferenze", "Aggiorna:<Chiave>",
    // "Aggiungi:<Chiave>", "Indice"), before the step is kept; what it throws fails the step.
    // For tests.
    std::function<void(const QString &passo)> puntoDiControllo;
    // Time stamped on cases of a copy without UltimaModifica; invalid: now.
    QDateTime adesso;
};

struct EsitoRipristino
{
    bool eseguito = false;
    int aggiornate = 0;
    int aggiunte = 0;
    CasiLasciati lasciate;
    PreferenzeApplicate preferenze; // the restored ones, valid when eseguito
};

// The message of a restore carried out: how many cases were updated and added, and those left
// as they were with the reason.
QString TestoRipristinoEseguito(const EsitoRipristino &esito);

// The restore proper on an open, checked copy (ControllaCopia). Throws Errore for what the walk
// refuses (nothing written); every later failure goes through riprova.
EsitoRipristino RipristinaCopia(const db::Database &live, const CopiaSalvata &copia, const RichiestaRipristino &r);

} // namespace archive
