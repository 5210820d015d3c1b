/*
 * Merges a saved copy into the live archive as one transaction that is committed whole or not at
 * all. DecidiCasi first compares both sides without writing and sorts the copy's cases into
 * updates, additions and those left alone. RipristinaCopia then replaces the preferences, applies
 * the two lists case by case and rebuilds the case index, each step running through passo() in a
 * nested level that can be undone and retried. TestoRipristinoEseguito turns the resulting counts
 * and lists into the closing message.
 */
#include "archive/Ripristino.h"

#include "foundation/Errore.h"
#include "foundation/FunzioniDatabase.h"
#include "foundation/Preferenze.h"
#include "ledger/PraticaCorrente.h"
#include "schema/Schema.h"

#include <QHash>
#include <QSet>

namespace archive {

namespace {

// The default goes to LeggiPreferenza; a null that still comes back reads as false, even where the
// default is true.
bool preferenza(const db::Database &a, const char *campo, bool predefinito)
{
    const QVariant v = LeggiPreferenza(a, QString::fromUtf8(campo), predefinito);
    return v.isNull() ? false : v.toBool();
}

// The bars keep the parts apart: without them year 2008, number 1, progressive 12 and year 2008,
// number 11, progressive 2 would both give 2008112.
QString chiavePrimaria(qint64 anno, qint64 numero, qint64 progressivo)
{
    return QStringLiteral("%1|%2|%3").arg(anno).arg(numero).arg(progressivo);
}

// The number as the messages show it: 1/2008, or 1/2008-2 when the progressive is not 1.
QString numeroCaso(const CasoSalvato &c)
{
    return QStringLiteral("%1/%2%3").arg(c.Numero).arg(c.Anno).arg(
        c.ProgressivoPratica != 1 ? QStringLiteral("-%1").arg(c.ProgressivoPratica) : QString());
}

QString nomeCaso(const CasoSalvato &c)
{
    return QStringLiteral("La pratica n. ") + numeroCaso(c) + QStringLiteral(" della copia non può essere ripristinata");
}

// Builds the key from the three numbers with the ledger's own rule, so DecidiCasi can compare it
// with the text the copy stores.
QString chiaveAttesa(const CasoSalvato &c)
{
    ledger::SchedaPratica s;
    s.Numero = c.Numero;
    s.Anno = c.Anno;
    s.ProgressivoPratica = c.ProgressivoPratica;
    return ledger::ChiavePratica(s);
}

// A stored date and time, or nothing for an empty one; a text that is no date is an error.
std::optional<QDateTime> momento(const QVariant &v, const QString &dove)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    // A blank text counts as no date, like null; other text must convert or it ends in the error
    // below.
    if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())
        return std::nullopt;
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    const QVariant d = ValorePerColonna(v, db::ColumnType::Date);
    if (d.typeId() == QMetaType::QDateTime)
        return d.toDateTime();
    // A date without a time becomes midnight, the earliest moment of that day. A case saved with
    // the date alone is thus not newer than a live one changed at 09:30 on the same day.
    if (d.typeId() == QMetaType::QDate)
        return QDateTime(d.toDate(), QTime(0, 0));
    throw Errore(QStringLiteral("%1: \"%2\" non è una data valida").arg(dove, v.toString()), 13);
}

// The copy's Preferenze rows, by the live table's column names.
void trasferisciPreferenze(const db::Database &live, const CopiaSalvata &copia)
{
    // Replaces the rows instead of merging them. The caller runs this inside passo(), so if a
    // later line throws, the deleted preferences come back with the rollback.
    live.exec(QStringLiteral("DELETE FROM Preferenze"));
    if (copia.esisteTabella(QStringLiteral("Preferenze"))) {
        // The live table decides the columns: those found just in the copy are dropped, and those
        // the copy lacks are left out of the INSERT, so the table's own defaults apply.
        const ColonneLive colonne(live.columns(QStringLiteral("Preferenze")), QStringLiteral("Preferenze"));
        for (const db::Row &r : copia.tutte(QStringLiteral("Preferenze"))) {
            RigaLive riga(colonne);
            for (const db::Column &c : colonne.colonne)
                if (r.has(c.name) && copia.esisteCampo(QStringLiteral("Preferenze"), c.name))
                    CopiaCampo(QStringLiteral("Preferenze"), c.name, copia, riga, r);
            // A row sharing no column with the live table would produce an INSERT with an empty
            // column list, which is not valid SQL.
            if (riga.campi().isEmpty())
                continue;
            QStringList nomi, segni;
            // Names and placeholders are built together from riga.campi(); riga.valori() must give
            // its values in that same order.
            for (const QString &n : riga.campi()) {
                nomi << db::quoteIdentifier(n);
                segni << QStringLiteral("?");
            }
            live.exec(QStringLiteral("INSERT INTO Preferenze (%1) VALUES (%2)").arg(nomi.join(','), segni.join(',')),
                      riga.valori());
        }
    }
    // Covers a copy without the table, with an empty one, or with rows that were all skipped: the
    // program's default preferences are written instead.
    if (ContaRecord(live, QStringLiteral("Preferenze")) == 0)
        schema::InserisciPreferenzePredefinite(live);
}

// Brings the different exceptions to one type that the retry callback can show. One that is
// already an ErroreRipristino keeps its own origin; the others take the step's name.
ErroreRipristino comeErrore(const std::exception &e, const QString &origine)
{
    if (const auto *r = dynamic_cast<const ErroreRipristino *>(&e))
        return *r;
    // 19 is SQLite's code for a violated constraint and is reported as a duplicate value. Other
    // codes pass unchanged, except 0, which becomes the general 3000.
    if (const auto *d = dynamic_cast<const db::Error *>(&e))
        return ErroreRipristino(d->code() == 19 ? kErroreValoreDuplicato : (d->code() ? d->code() : 3000), d->message(),
                                origine);
    if (const auto *f = dynamic_cast<const Errore *>(&e))
        return ErroreRipristino(f->numero() ? f->numero() : 3000, f->messaggio(), origine);
    return ErroreRipristino(3000, QString::fromUtf8(e.what()), origine);
}

// One step in a level of its own: on failure the level goes back and the user chooses. Answers
// false when the restore is to end (Cancel, or the engine itself dropped the transaction). A value
// of the copy that its live column cannot hold is the copy's fault, which no retry mends: the
// step goes back and Errore says what and where (oggetto: "La pratica n. 1/2008 della copia non
// può essere ripristinata").
template <class F>
bool passo(const db::Database &live, const RichiestaRipristino &r, const QString &nome, const QString &oggetto,
           F &&azione)
{
    // Each turn is one attempt: it ends in success, in an exception, in a "false", or goes round
    // again when the user asks for a retry.
    for (;;) {
        std::optional<ErroreRipristino> errore;
        // Outside the try: if the level cannot be opened there is nothing to roll back, and the
        // exception goes to the caller.
        live.begin();
        try {
            azione();
            // Called after the work but before the level is committed, so an exception thrown here
            // undoes the step like a failure of its own.
            if (r.puntoDiControllo)
                r.puntoDiControllo(nome);
            live.commit();
            return true;
        } catch (const std::exception &e) {
            // Just the part before the colon is kept as origin: "Aggiorna:" followed by a case key
            // is reported as "Aggiorna".
            errore = comeErrore(e, nome.section(':', 0, 0));
        }
        // The rollback may fail because the engine has already ended the transaction. That is not
        // an error of its own here: inTransaction() below tells whether there is anything left to
        // carry on.
        try {
            live.rollback();
        } catch (const db::Error &) {
        }
        // Tested before the callback, so the user is not offered a retry that would meet the same
        // value again.
        if (errore->numero() == kErroreConversione)
            throw Errore(oggetto + QStringLiteral(": ") + errore->descrizione(),
                         kErroreConversione);
        const bool tenuta = live.inTransaction();
        // The callback runs even when the transaction is lost, so the user still learns of the
        // error, but a "yes" then has no effect. Without a callback, the first failure ends the
        // restore.
        const bool ancora = r.riprova && r.riprova(*errore);
        // A transaction the engine gave up cannot be carried on: what followed would be written
        // outside it.
        if (!ancora || !tenuta)
            return false;
    }
}

// The child tables carry no index on Chiave: every merge deletes by key, which over a whole
// archive would read those tables once per case. Indexes of the restore's own, made inside its
// transaction and dropped before it ends, so the archive's layout does not change.
const char *const kIndiciRipristino[][2] = {
    {"velsor_ripristino_scaltot", "ScalTot"},
    {"velsor_ripristino_scaglioni", "Scaglioni"},
};

// Must run before the first merge to be of use, and is paired with togliIndici(), which walks the
// same list. A table added to the list is handled by both.
void creaIndici(const db::Database &live)
{
    for (const auto &i : kIndiciRipristino)
        live.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (Chiave)")
                      .arg(QLatin1String(i[0]), db::quoteIdentifier(QLatin1String(i[1]))));
}

// Has to run before the outer commit, or the helper indexes would stay in the archive.
void togliIndici(const db::Database &live)
{
    for (const auto &i : kIndiciRipristino)
        live.exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(QLatin1String(i[0])));
}

} // namespace

// Run after the copy's preferences are in place, so the caller gets the values now in force. A
// null euro symbol becomes an empty string, not the default.
PreferenzeApplicate LeggiPreferenzeApplicate(const db::Database &a)
{
    PreferenzeApplicate p;
    p.AllineaPulsantiInAlto = preferenza(a, "AllineaPulsantiInAlto", true);
    p.MostraPulsantiAiuto = preferenza(a, "MostraPulsantiAiuto", true);
    p.AvvisoAggiornamentoOnLine = preferenza(a, "AvvisoAggiornamentoOnLine", true);
    p.InfoInsDatiGiuridiciUsura = preferenza(a, "InfoInsDatiGiuridiciUsura", true);
    p.InfoInsPagamentiUsura = preferenza(a, "InfoInsPagamentiUsura", true);
    const QVariant euro = LeggiPreferenza(a, QStringLiteral("SimboloEuro"), QStringLiteral("€"));
    p.SimboloEuro = euro.isNull() ? QString() : euro.toString();
    p.MemorizzaFinestre = preferenza(a, "MemorizzaFinestre", true);
    return p;
}

// Writes nothing, so an exception for one bad case leaves the archive as it was. For each case the
// order of the tests matters: valid key, finished number, key taken by another case, presence in
// the archive, and last the dates.
DecisioneRipristino DecidiCasi(const db::Database &live, const CopiaSalvata &copia, const QDateTime &dataCopia)
{
    struct Vivo
    {
        QVariant UltimaModifica;
        QString Chiave;
    };
    // Live cases by year, number and progressive; the second map goes the other way, from Chiave
    // to that identity, and serves to find keys in use by a different case.
    QHash<QString, Vivo> vivi;
    QHash<QString, QString> chiaviVive; // Chiave -> primary key
    for (const db::Row &r :
         live.query(QStringLiteral("SELECT Anno, Numero, ProgressivoPratica, UltimaModifica, Chiave FROM Dati"))) {
        const QString pk = chiavePrimaria(r.at(0).toLongLong(), r.at(1).toLongLong(), r.at(2).toLongLong());
        const QString chiave = r.at(4).isNull() ? QString() : r.at(4).toString();
        vivi.insert(pk, Vivo{r.at(3), chiave});
        // Live cases without a key stay out of this map, where they would all fall on the same
        // empty entry.
        if (!chiave.isEmpty())
            chiaviVive.insert(chiave, pk);
    }

    // A finished case keeps its movements under its key: its number and year stay taken.
    QSet<QString> esaurite;
    // Year and number are stored without the progressive, so an entry for 12/2008 also holds back
    // 12/2008-2. The table may be absent, and then no number is taken this way.
    if (live.hasTable(QStringLiteral("PraticheEsaurite")))
        for (const db::Row &r : live.query(QStringLiteral("SELECT DISTINCT Anno, Numero FROM PraticheEsaurite")))
            esaurite.insert(QStringLiteral("%1|%2").arg(r.at(0).toLongLong()).arg(r.at(1).toLongLong()));

    DecisioneRipristino d;
    for (const CasoSalvato &c : copia.casi()) {
        const QString nome = numeroCaso(c);
        // One wrong key stops the whole restore: child rows are looked up by Chiave alone, so a
        // case with another's key would bring in that case's movements.
        if (c.Chiave != chiaveAttesa(c))
            throw Errore(QStringLiteral("La pratica n. %1 della copia ha una chiave non valida (\"%2\" invece di \"%3\")")
                             .arg(nome, c.Chiave, chiaveAttesa(c)));
        if (esaurite.contains(QStringLiteral("%1|%2").arg(c.Anno).arg(c.Numero))) {
            // Left aside before the dates are looked at, so a newer copy does not bring a finished
            // case back.
            d.lasciate.esaurite << nome;
            continue;
        }
        const QString pk = chiavePrimaria(c.Anno, c.Numero, c.ProgressivoPratica);
        const auto altra = chiaviVive.constFind(c.Chiave);
        // The same key on the same case is the normal update; on a different one, two cases would
        // share their child rows.
        if (altra != chiaviVive.cend() && *altra != pk)
            throw Errore(QStringLiteral("La chiave \"%1\" della pratica n. %2 della copia appartiene a un'altra pratica "
                                        "dell'archivio")
                             .arg(c.Chiave, nome));
        const auto vivo = vivi.constFind(pk);
        if (vivo == vivi.cend()) {
            // A case missing from the archive is added whatever its date, even when it has none.
            d.aggiungere << c;
            continue;
        }
        const std::optional<QDateTime> tempoVivo =
            momento(vivo->UltimaModifica, QStringLiteral("Pratica n. %1 dell'archivio").arg(nome));
        std::optional<QDateTime> tempo = momento(c.UltimaModifica, QStringLiteral("Pratica n. %1 della copia").arg(nome));
        // A case without a date of its own is taken to be as old as the copy itself.
        if (!tempo)
            tempo = dataCopia;
        // The copy must be strictly newer: with 10:00 on both sides the live case stays. A live
        // case without a date is not updated either, as there is nothing to compare with.
        if (tempoVivo && tempo && tempo->isValid() && *tempo > *tempoVivo) {
            d.aggiornare << c;
            continue;
        }
        // Counts the cases left as they were, while the next line files the name under the reason:
        // a live date that is not older, or no live date at all.
        ++d.invariate;
        (tempoVivo ? d.lasciate.nonPiuNuove : d.lasciate.senzaData) << nome;
    }
    return d;
}

EsitoRipristino RipristinaCopia(const db::Database &live, const CopiaSalvata &copia, const RichiestaRipristino &r)
{
    // The index rows of the cases (RaccoltaInformazioni) are not merged case by case: the rebuild
    // at the end of the same transaction writes every one of them again from Dati, so no merged
    // row could outlive it.
    const DecisioneRipristino decisione = DecidiCasi(live, copia, r.dataCopia);
    // One context for all the merges below, created once the decisions stand; DecidiCasi has by
    // then thrown if the copy held an unusable case.
    ContestoUnione contesto(live, copia);
    // Without a valid moment in the request, the context keeps the time it starts with.
    if (r.adesso.isValid())
        contesto.impostaAdesso(r.adesso);

    // A whole archive passes through the cache: give it room (64 MB) while the restore runs.
    struct Cache
    {
        const db::Database &d;
        QVariant prima;
        // The old size is read in the initialiser list, before the body changes it. It must stay
        // so, or the destructor would restore the enlarged value.
        explicit Cache(const db::Database &db) : d(db), prima(db.scalar(QStringLiteral("PRAGMA cache_size")))
        {
            d.exec(QStringLiteral("PRAGMA cache_size = -65536"));
        }
        // Runs on every way out, early returns and exceptions included. Errors are swallowed
        // because an exception leaving a destructor would end the program.
        ~Cache()
        {
            try {
                d.exec(QStringLiteral("PRAGMA cache_size = %1").arg(prima.toLongLong()));
            } catch (const db::Error &) {
            }
        }
    } cache(live);

    EsitoRipristino esito;
    // Declared after the cache guard, so it is destroyed first and the old cache size comes back
    // once the transaction object is gone. The levels opened by passo() nest inside it.
    db::Transaction tr(live);
    // The helper indexes are created in the first step, so they exist before the merges; a failure
    // takes them back together with the preferences.
    if (!passo(live, r, QStringLiteral("Preferenze"), QStringLiteral("Le preferenze della copia non possono essere ripristinate"), [&] {
            trasferisciPreferenze(live, copia);
            creaIndici(live);
        }))
        return esito;
    for (const CasoSalvato &c : decisione.aggiornare) {
        // The case's main row and both child tables change in one level, so a failure in the third
        // call also undoes the first two, and a retry starts from the untouched case.
        if (!passo(live, r, QStringLiteral("Aggiorna:") + c.Chiave, nomeCaso(c), [&] {
                AggiornaDati(contesto, c);
                AggiornaScalTot(contesto, c);
                AggiornaScaglioni(contesto, c);
            }))
            return esito;
    }
    for (const CasoSalvato &c : decisione.aggiungere) {
        // The same pattern as above for cases the archive lacks; the name given to passo() carries
        // the case key, which the checkpoint receives.
        if (!passo(live, r, QStringLiteral("Aggiungi:") + c.Chiave, nomeCaso(c), [&] {
                AggiungiDati(contesto, c);
                AggiungiScalTot(contesto, c);
                AggiungiScaglioni(contesto, c);
            }))
            return esito;
    }
    PreferenzeApplicate preferenze;
    // The order inside counts: the preferences are read first because the rebuild needs the euro
    // symbol just restored, and the indexes go once the last merge is done.
    if (!passo(live, r, QStringLiteral("Indice"), QStringLiteral("L'indice delle pratiche non può essere ricostruito"), [&] {
            preferenze = LeggiPreferenzeApplicate(live);
            togliIndici(live);
            schema::RicostruisciRaccoltaInformazioni(live, preferenze.SimboloEuro);
        }))
        return esito;
    for (;;) {
        // The final commit can be retried too, but without redoing the steps: their work is still
        // pending in the open transaction.
        try {
            tr.commit();
            break;
        } catch (const std::exception &e) {
            // Gives up when the transaction no longer exists, there is no callback, or the user
            // declines; the result goes back before eseguito is set.
            if (!live.inTransaction() || !(r.riprova && r.riprova(comeErrore(e, QStringLiteral("Ripristino")))))
                return esito;
        }
    }
    // The result is filled in after the commit has succeeded, so its counts describe what is
    // really in the archive.
    esito.eseguito = true;
    esito.aggiornate = int(decisione.aggiornare.size());
    esito.aggiunte = int(decisione.aggiungere.size());
    esito.lasciate = decisione.lasciate;
    esito.preferenze = preferenze;
    return esito;
}

// Starts with the counts and adds a paragraph for each reason a case was left out, if there are
// such cases. Lines are parted by a carriage return alone.
QString TestoRipristinoEseguito(const EsitoRipristino &e)
{
    // A long list is cut: the count says how many there are.
    const auto elenco = [](const QStringList &casi) {
        // With 25 cases the text names the first 20 and ends with "e altre 5"; with exactly 20
        // nothing is added.
        constexpr int kMassimo = 20;
        QString t = casi.mid(0, kMassimo).join(QStringLiteral(", "));
        if (casi.size() > kMassimo)
            t += QStringLiteral(" e altre %1").arg(casi.size() - kMassimo);
        return t;
    };
    QString t = QStringLiteral("Il ripristino è stato eseguito con successo\r\rPratiche aggiornate: %1\rPratiche aggiunte: %2")
                    .arg(e.aggiornate)
                    .arg(e.aggiunte);
    // Adds up the two reasons for leaving a live case unchanged; cases with a finished number are
    // counted on a line of their own.
    const qsizetype lasciate = e.lasciate.senzaData.size() + e.lasciate.nonPiuNuove.size();
    if (lasciate > 0)
        t += QStringLiteral("\rPratiche lasciate come erano: %1").arg(lasciate);
    if (!e.lasciate.esaurite.isEmpty())
        t += QStringLiteral("\rPratiche non ripristinate: %1").arg(e.lasciate.esaurite.size());
    if (!e.lasciate.nonPiuNuove.isEmpty())
        t += QStringLiteral("\r\rNell'archivio non meno recenti di quelle salvate (%1): %2")
                 .arg(e.lasciate.nonPiuNuove.size())
                 .arg(elenco(e.lasciate.nonPiuNuove));
    if (!e.lasciate.senzaData.isEmpty())
        t += QStringLiteral("\r\rSenza data dell'ultima modifica nell'archivio, mai aggiornate da un salvataggio (%1): %2")
                 .arg(e.lasciate.senzaData.size())
                 .arg(elenco(e.lasciate.senzaData));
    if (!e.lasciate.esaurite.isEmpty())
        t += QStringLiteral("\r\rCon il numero di una pratica esaurita, le cui righe restano nell'archivio (%1): %2")
                 .arg(e.lasciate.esaurite.size())
                 .arg(elenco(e.lasciate.esaurite));
    return t;
}

} // namespace archive
