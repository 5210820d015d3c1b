/*
 * Brings the cases, search rows, rate brackets and movements of an earlier archive into the live
 * one, telling the caller of its progress through optional callbacks. The run checks the folder,
 * opens and counts the source, copies the live file, and then puts an outer transaction around the
 * two passes. Each pass has its own transaction inside that one and runs within prova, which turns
 * a caught exception into a value, so a failed pass is reported rather than thrown. Both passes
 * delete the live child rows by key before inserting, so importing again replaces those rows
 * instead of adding to them.
 */
#include "archive_lists/Importazione.h"

#include "archive_lists/ElencoPratiche.h"
#include "foundation/Errore.h"
#include "foundation/FunzioniDatabase.h"
#include "foundation/files/WholeFile.h"
#include "foundation/numeric/Testi.h"
#include "foundation/numeric/Valori.h"
#include "ledger/PraticaCorrente.h"
#include "schema/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <cmath>
#include <sys/stat.h>

namespace archive_lists {

namespace {

const QString kDati = QStringLiteral("Dati");
const QString kScalTot = QStringLiteral("ScalTot");
const QString kRaccolta = QStringLiteral("RaccoltaInformazioni");
const QString kTassiDebitori = QStringLiteral("TassiDebitori");
const QString kScaglioni = QStringLiteral("Scaglioni");

// The Dati columns copied as the earlier archive holds them, in the order they are written
// (the first group after UltimaModifica, the second after TassoFisso).
const QStringList &colonneInvariate1()
{
    static const QStringList c = {
        "Capitale", "CapitaleE", "Precetto", "PrecettoE", "DataInizio", "DataFine", "TipoCredito", "MaggiorDanno",
        "RivalutazioneSuCapitale", "IndiciDaUtilizzare", "RivalutazioneEInteressi", "CalcoloSuCapitaleRivalutato",
        "RivalutazioneViaVia", "PeriodoRivalutazione", "Metodo", "InteresseLegale"};
    return c;
}
const QStringList &colonneInvariate2()
{
    static const QStringList c = {"TassoDaUtilizzare", "TassoDaUtilizzare_19_1_9", "TipoVariazioneTasso", "VariazioneTasso",
                                  "TassoMinimo", "TassoConvenzionale", "GiorniInAnno", "MesiDi30GG", "Anatocismo",
                                  "VerificaUsura", "SuperamentoSoglia", "CategoriaOperazione", "Movimenti",
                                  "Annotazioni", "TipoTasso"};
    return c;
}
// Anticipo and AnticipoE are left out because the movements pass converts them before writing.
// This one list drives both the column check and the copy, so a column added here is checked and
// copied at once.
const QStringList &colonneMovimentoInvariate()
{
    static const QStringList c = {"Tasso",    "TassoSoglia", "Data", "Chiave", "Causale", "TassoAuto", "ValutaOriginaria",
                                  "ImputazioneACapitale"};
    return c;
}

// Every column the passes read from the earlier archive must be there.
void richiediColonne(const ArchivioPrecedente &p, const QString &tabella, const QStringList &colonne)
{
    // The table is tested before its columns, so a missing table is named as such and not as its
    // first missing field. Each pass calls this before its first write.
    if (!p.esisteTabella(tabella))
        throw db::Error(QStringLiteral("Elemento non trovato nell'insieme: l'archivio precedente non ha la tabella \"%1\"")
                            .arg(tabella),
                        3265);
    for (const QString &c : colonne)
        if (!p.esisteCampo(tabella, c))
            throw db::Error(QStringLiteral("Elemento non trovato nell'insieme: la tabella \"%1\" dell'archivio "
                                           "precedente non ha il campo \"%2\"")
                                .arg(tabella, c),
                            3265);
}

// Covers both an absent value and a database null. A zero or an empty text is not vuoto, so
// callers that care about those test for them separately.
bool vuoto(const QVariant &v) { return !v.isValid() || v.isNull(); }

// TassoFisso of an earlier case: 1 for a fixed rate when true or any number but 0, else 0.
int tassoFisso(const QVariant &v)
{
    if (vuoto(v))
        return 0;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    // Blank text is settled here as 0 and never reaches the numeric conversion. Past this point
    // any non-zero number counts, so -1 and 0.5 both give 1.
    if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())
        return 0;
    return num::ValoreInDbl(v) != 0 ? 1 : 0;
}

// The Euribor code 10 (six months) or 11 (twelve months) of an earlier case's rate kind. A text
// that does not read as a number is some other rate kind, never an error.
std::optional<int> codiceEuribor(const QVariant &v)
{
    if (vuoto(v))
        return std::nullopt;
    // The Italian text reading is tried only when numberOf finds nothing and the value is a
    // string. The comparison below is exact, so 10.5 gives no code and the cast to int loses
    // nothing.
    std::optional<double> n = num::numberOf(v);
    if (!n && v.typeId() == QMetaType::QString)
        n = num::parseItalianNumber(v.toString());
    if (n && (*n == 10 || *n == 11))
        return int(*n);
    return std::nullopt;
}

// Builds the in-memory key for matching cases, which is not the Chiave column. Year 2004, number
// 12 and progressive 3 give "2004|12|3"; without the separators, number 1 with progressive 23
// would give the same text. Going through toLongLong lets values held in different integer types
// match.
QString chiaveRiga(const QVariant &anno, const QVariant &numero, const QVariant &progressivo)
{
    return QString::number(anno.toLongLong()) + u'|' + QString::number(numero.toLongLong()) + u'|'
           + QString::number(progressivo.toLongLong());
}

// A statement's columns and values, built in the order the mapping writes them.
struct Colonne
{
    // The two lists run in parallel: nomi[i] names the column of valori[i], and both INSERT and
    // UPDATE rely on it. Add entries only through imposta. It does not replace an earlier entry,
    // so setting a name twice lists the column twice.
    QStringList nomi;
    QVariantList valori;
    void imposta(const QString &nome, const QVariant &valore)
    {
        nomi << nome;
        valori << valore;
    }
};

// Rounds to the nearest whole number: record 1 of 3 gives 33 and record 2 gives 67. With no
// records the work counts as complete, which also avoids dividing by zero.
int percentuale(int i, int n) { return n > 0 ? int(std::lround(double(i) / n * 100.0)) : 100; }

void avanza(const OsservatoreImportazione &o, int linea, int i, int n, const QString &tabella)
{
    if (o.stato)
        o.stato(QStringLiteral("Importazione dalla tabella %1 del record %2 di %3").arg(tabella).arg(i).arg(n));
    if (o.avanzamento) {
        // With 3 records, record 1 puts the bar at 1400 and record 3 at 4200. The min holds the
        // bar at its end even if i passes n, and n = 0 shows a full bar.
        const int barra = n > 0 ? std::min(kFineBarra, int(std::lround(double(float(kFineBarra) / float(n)) * i))) : kFineBarra;
        o.avanzamento(linea, barra, percentuale(i, n));
    }
    // This runs while the pass's transaction is still open, so database work done by the callback
    // on the same connection becomes part of that transaction.
    if (o.eventi)
        o.eventi();
}

// What is left of an exception once it is caught: numero goes into the caption of the error
// message and descrizione into its text.
struct Guasto
{
    int numero = 0;
    QString descrizione;
};

// Runs f and returns nothing on success. The first matching handler wins, so the specific types
// stand before std::exception; placed after it, a type derived from it would lose its own number.
// Objects local to f, such as a pass's transaction, are already destroyed when a handler runs.
template <typename F>
std::optional<Guasto> prova(F &&f)
{
    try {
        f();
        return std::nullopt;
    } catch (const db::Error &e) {
        return Guasto{e.code(), e.message()};
    } catch (const Errore &e) {
        return Guasto{e.numero(), e.messaggio()};
    } catch (const num::ConversionError &e) {
        return Guasto{13, e.message()};
    } catch (const std::exception &e) {
        return Guasto{0, QString::fromUtf8(e.what())};
    }
}

// Each callback is tested separately because any of them may be empty. The failure mark is sent
// last, after the message callback has returned.
void segnalaGuasto(const OsservatoreImportazione &o, int linea, const QString &tabella, const Guasto &g)
{
    if (o.stato)
        o.stato(kStatoErrore);
    if (o.errore)
        o.errore(QStringLiteral("Errore #") + QString::number(g.numero), TestoErrorePasso(tabella, g.descrizione));
    if (o.fallita)
        o.fallita(linea);
}

// The rows of a table of the earlier archive grouped by their Chiave, read once.
QHash<QString, db::Rows> perChiave(const ArchivioPrecedente &p, const QString &tabella)
{
    // Grouping in memory lets the cases pass look up a case's rows directly instead of reading the
    // whole table again for each case. Rows sharing a key keep the order in which they were read.
    QHash<QString, db::Rows> out;
    p.perOgniRiga(tabella, [&](const db::Row &r) {
        out[r.value(QStringLiteral("Chiave")).toString()] << r;
        return true;
    });
    return out;
}

// True when the value is present and differs from a default Currency, so null and zero are treated
// alike.
bool numeroDiverso(const QVariant &v) { return !vuoto(v) && db::toCurrency(v) != num::Currency(); }

// Deletes the rows of the table filed under any of the keys. The child tables have no index on
// Chiave, so the keys go a few hundred at a time rather than one statement (and one scan) each.
void cancellaChiavi(const db::Database &d, const QString &tabella, const QStringList &chiavi)
{
    // Each key takes one placeholder, so this also limits the parameters of a statement: 950 keys
    // make three statements of 400, 400 and 150. An empty list runs none, so IN never gets an
    // empty list.
    constexpr int kBlocco = 400;
    for (qsizetype i = 0; i < chiavi.size(); i += kBlocco) {
        const QStringList blocco = chiavi.mid(i, kBlocco);
        QVariantList valori;
        for (const QString &k : blocco)
            valori << k;
        d.exec(QStringLiteral("DELETE FROM %1 WHERE Chiave IN (%2)")
                   .arg(db::quoteIdentifier(tabella), QStringList(blocco.size(), QStringLiteral("?")).join(", ")),
               valori);
    }
}

// Column names are quoted into the statement while the values are bound by position, so c must
// hold exactly one value for each name.
void inserisci(const db::Database &d, const QString &tabella, const Colonne &c)
{
    QStringList segni;
    QStringList nomi;
    for (const QString &n : c.nomi) {
        nomi << db::quoteIdentifier(n);
        segni << QStringLiteral("?");
    }
    d.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(db::quoteIdentifier(tabella), nomi.join(", "), segni.join(", ")),
           c.valori);
}

} // namespace

EsitoDati ImportaTabellaDati(const db::Database &dbArchivio, const ArchivioPrecedente &precedente,
                             const QDateTime &adesso, const OsservatoreImportazione &o)
{
    EsitoDati esito;
    const std::optional<Guasto> guasto = prova([&] {
        db::Transaction t(dbArchivio);
        // This list has to cover every Dati column read further down. A new s.value call for
        // another column needs its name here too, so that a source lacking it is refused before
        // anything changes.
        QStringList lette = {"Anno", "Numero", "ProgressivoPratica", "Chiave", "Creditore", "Debitore", "Causale", "Euro",
                             "TassoFisso"};
        lette << colonneInvariate1() << colonneInvariate2();
        richiediColonne(precedente, kDati, lette);
        richiediColonne(precedente, kRaccolta, {"Chiave", "Pannello", "Valore"});
        // Builds Chiave plus nine names, from ScopertoDa_0 to TassoDebitore_2. The bracket loop
        // below composes the same names from the same three suffixes.
        QStringList scoperti = {"Chiave"};
        for (int k = 0; k < 3; ++k)
            for (const char *c : {"ScopertoDa_", "ScopertoFinoA_", "TassoDebitore_"})
                scoperti << QString::fromLatin1(c) + QString::number(k);
        richiediColonne(precedente, kTassiDebitori, scoperti);

        // The earlier cases, read once: their keys come first, for the child rows they replace.
        db::Rows sorgenti;
        precedente.perOgniRiga(kDati, [&](const db::Row &r) {
            sorgenti << r;
            return true;
        });
        const int n = int(sorgenti.size());
        // The column checks come first, so a source lacking a table or field fails the line
        // without its ever having begun.
        if (o.inizio)
            o.inizio(kLineaDati);
        // The live cases by their primary key, read once.
        QSet<QString> esistenti;
        // The SELECT order must follow the parameters of chiaveRiga: year, number, progressive.
        // Swapping two columns would make live cases look new and send them to the INSERT.
        for (const db::Row &r : dbArchivio.query(QStringLiteral("SELECT Anno, Numero, ProgressivoPratica FROM Dati")))
            esistenti.insert(chiaveRiga(r.at(0), r.at(1), r.at(2)));
        const QHash<QString, db::Rows> raccolta = perChiave(precedente, kRaccolta);
        const QHash<QString, db::Rows> tassiDebitori = perChiave(precedente, kTassiDebitori);
        // Read once and then counted up in memory, so the brackets written by this pass get
        // distinct numbers without a query for each.
        qint32 idScaglione = ProssimoIdentificativo(dbArchivio, kScaglioni, QStringLiteral("IDScaglione"));
        // One moment serves the whole pass, so every case gets the same UltimaModifica. An invalid
        // adesso falls back to the current clock.
        const QVariant ora = adesso.isValid() ? adesso : QDateTime::currentDateTime();

        // Every case's number, year and progressive, read whole and checked before anything is
        // written: the values the match and the write both use.
        QList<ledger::CampiChiavePratica> campiChiave;
        campiChiave.reserve(n);
        for (const db::Row &s : sorgenti) {
            QString motivo;
            const std::optional<ledger::CampiChiavePratica> k = ledger::LeggiCampiChiavePratica(
                s.value("Numero"), s.value("Anno"), s.value("ProgressivoPratica"), &motivo);
            if (!k)
                throw Errore(QStringLiteral("la pratica n. %1/%2 (chiave \"%3\") non può essere importata: %4")
                                 .arg(s.value("Numero").toString(), s.value("Anno").toString(),
                                      s.value("Chiave").toString(), motivo),
                             3421);
            // One entry is added for each source row, so campiChiave[i] belongs to sorgenti[i].
            // The write loop pairs them by index and depends on this.
            campiChiave << *k;
        }

        // The search-index rows of every earlier case replace the live ones of its key; so do its
        // brackets, where the earlier archive has an overdraft scale for it.
        QStringList chiaviCasi, chiaviScale;
        for (const db::Row &s : sorgenti) {
            const QString k = s.value("Chiave").toString();
            chiaviCasi << k;
            // A case with no row in TassiDebitori stays off this list and keeps its live brackets,
            // because the loop below would have nothing to put in their place.
            if (tassiDebitori.contains(k))
                chiaviScale << k;
        }
        chiaviCasi.removeDuplicates();
        chiaviScale.removeDuplicates();
        // Both deletions must finish before the loop starts. If each case deleted its own rows as
        // it was written, a second case with the same Chiave would remove the rows just inserted
        // for the first.
        cancellaChiavi(dbArchivio, kRaccolta, chiaviCasi);
        cancellaChiavi(dbArchivio, kScaglioni, chiaviScale);

        // Counts from 1 because i is also the record number shown to the user; the lists are read
        // at i - 1.
        for (int i = 1; i <= n; ++i) {
            const db::Row &s = sorgenti[i - 1];
            const ledger::CampiChiavePratica &k = campiChiave[i - 1];
            const QVariant anno = k.Anno, numero = k.Numero, progressivo = k.ProgressivoPratica;
            // The child rows are found under the key as the source holds it, which may differ from
            // the key rebuilt below for the Dati row.
            const QString chiaveSorgente = s.value("Chiave").toString();
            Colonne c;
            c.imposta("Anno", anno);
            c.imposta("Numero", numero);
            c.imposta("ProgressivoPratica", progressivo);
            // The number is padded to seven digits and the progressive to four, with the year
            // between them: number 12, year 2004, progressive 3 give "000001220040003".
            c.imposta("Chiave", num::RiempiASinistra(numero.toString(), 7, QStringLiteral("0")) + anno.toString()
                                    + num::RiempiASinistra(progressivo.toString(), 4, QStringLiteral("0")));
            for (const char *col : {"Creditore", "Debitore", "Causale", "Euro"})
                c.imposta(QString::fromLatin1(col), s.value(QString::fromLatin1(col)));
            c.imposta("UltimaModifica", ora);
            for (const QString &col : colonneInvariate1())
                c.imposta(col, s.value(col));
            // Kept out of the unchanged columns because the source value may be a boolean, a
            // number or text, and is reduced to 1 or 0 here.
            c.imposta("TassoFisso", tassoFisso(s.value("TassoFisso")));
            for (const QString &col : colonneInvariate2())
                c.imposta(col, s.value(col));
            // Code 10 gives "6 mesi" and 11 gives "12 mesi". For any other value the three columns
            // stay out of the statement, so an UPDATE does not touch them and an INSERT leaves
            // them to the table.
            if (const std::optional<int> euribor = codiceEuribor(s.value("TassoDaUtilizzare_19_1_9"))) {
                c.imposta("Euribor_Colonna", *euribor == 10 ? QStringLiteral("6 mesi") : QStringLiteral("12 mesi"));
                c.imposta("Euribor_Frequenza", QStringLiteral("1° giorno di ogni mese"));
                c.imposta("Euribor_Giorni", QStringLiteral("360"));
            }
            // No debtor rate, and the debtor side cleared.
            c.imposta("TassoDebitore", 1);
            // The debtor columns get fixed values on every case, so an UPDATE also overwrites
            // whatever the live case held in them.
            c.imposta("RivalutazioneSoloSuCapitale", false);
            for (const char *col : {"TipoTasso_Deb", "TassoFisso_Deb", "TassoConvenzionale_Deb", "TassoDaUtilizzare_Deb",
                                    "TassoDaUtilizzare_19_1_9_Deb", "TipoVariazioneTasso_Deb", "VariazioneTasso_Deb",
                                    "TassoMinimo_Deb"})
                c.imposta(QString::fromLatin1(col), 0);
            c.imposta("InteresseLegale_Deb", false);
            // An invalid QVariant stands for null, as it does for Pannello and Valore below, so
            // these three are emptied rather than set to 0.
            for (const char *col : {"Euribor_Colonna_Deb", "Euribor_Frequenza_Deb", "Euribor_Giorni_Deb"})
                c.imposta(QString::fromLatin1(col), QVariant());

            const QString chiaveLive = chiaveRiga(anno, numero, progressivo);
            if (esistenti.contains(chiaveLive)) {
                ++esito.intPraticheModificate;
                QStringList assegnazioni;
                for (const QString &nome : c.nomi)
                    assegnazioni << db::quoteIdentifier(nome) + QStringLiteral(" = ?");
                QVariantList valori = c.valori;
                // The WHERE values follow all the SET values and keep the order of its
                // placeholders. The same three columns also appear in the SET part, where they
                // receive the values they already have.
                valori << anno << numero << progressivo;
                dbArchivio.exec(QStringLiteral("UPDATE Dati SET %1 WHERE Anno = ? AND Numero = ? AND ProgressivoPratica = ?")
                                    .arg(assegnazioni.join(", ")),
                                valori);
            } else {
                ++esito.intPraticheImportate;
                inserisci(dbArchivio, kDati, c);
                // Without this, a second source row with the same year, number and progressive
                // would be inserted again and break the primary key. Instead it updates the first
                // one and is counted as modified.
                esistenti.insert(chiaveLive);
            }

            // Rows are reached only through a case's key, so search rows whose Chiave matches no
            // case in the source are not imported.
            for (const db::Row &r : raccolta.value(chiaveSorgente)) {
                Colonne ri;
                ri.imposta("Chiave", r.value("Chiave").toString());
                // Null is passed on explicitly because toInt would turn it into 0 and lose the
                // difference between no panel and panel 0.
                ri.imposta("Pannello", r.value("Pannello").isNull() ? QVariant() : QVariant(r.value("Pannello").toInt()));
                ri.imposta("Valore", r.value("Valore").isNull() ? QVariant() : QVariant(r.value("Valore").toString()));
                inserisci(dbArchivio, kRaccolta, ri);
            }

            // Every filled bracket of the earlier overdraft scale (the first always), over the
            // case's whole period.
            for (const db::Row &l : tassiDebitori.value(chiaveSorgente)) {
                for (int k = 0; k < 3; ++k) {
                    const QString suffisso = QString::number(k);
                    const QVariant da = l.value(QStringLiteral("ScopertoDa_") + suffisso);
                    const QVariant a = l.value(QStringLiteral("ScopertoFinoA_") + suffisso);
                    const QVariant tasso = l.value(QStringLiteral("TassoDebitore_") + suffisso);
                    // One non-zero value among the three is enough to keep a bracket. The loop
                    // goes on rather than stopping, so a filled third bracket is still imported
                    // after an empty second one.
                    if (k > 0 && !numeroDiverso(da) && !numeroDiverso(a) && !numeroDiverso(tasso))
                        continue;
                    Colonne b;
                    b.imposta("IDScaglione", idScaglione++);
                    b.imposta("Chiave", l.value("Chiave").toString());
                    // The scale rows supply no dates, so each bracket takes the start and end of
                    // the case it belongs to.
                    b.imposta("DataInizio", s.value("DataInizio"));
                    b.imposta("DataFine", s.value("DataFine"));
                    // Each limit is written twice, to the plain column and to its E counterpart,
                    // from the same source value.
                    b.imposta("ImportoMinimo", QVariant::fromValue(db::toCurrency(da)));
                    b.imposta("ImportoMassimo", QVariant::fromValue(db::toCurrency(a)));
                    b.imposta("ImportoMinimoE", QVariant::fromValue(db::toCurrency(da)));
                    b.imposta("ImportoMassimoE", QVariant::fromValue(db::toCurrency(a)));
                    b.imposta("Tasso", QVariant::fromValue(db::toCurrency(tasso)));
                    b.imposta("Valuta", QStringLiteral("E"));
                    b.imposta("TassoDebitore", false);
                    inserisci(dbArchivio, kScaglioni, b);
                }
            }
            avanza(o, kLineaDati, i, n, QStringLiteral("DATI"));
        }
        // The texts came in the earlier archive's form: the next start writes the table again.
        schema::AnnullaVersioneTestiRisposte(dbArchivio);
        t.commit();
        // Sent only once the commit has gone through. If the commit throws, prova catches it and
        // the line is marked as failed instead.
        if (o.completata)
            o.completata(kLineaDati);
    });
    if (guasto) {
        segnalaGuasto(o, kLineaDati, QStringLiteral("DATI"), *guasto);
        // The counters in esito may already have advanced before the failure, so a fresh result is
        // returned: ok false and both counts 0.
        return {};
    }
    esito.ok = true;
    return esito;
}

bool ImportaTabellaScalTot(const db::Database &dbArchivio, const ArchivioPrecedente &precedente,
                           const OsservatoreImportazione &o)
{
    const std::optional<Guasto> guasto = prova([&] {
        db::Transaction t(dbArchivio);
        QStringList lette = colonneMovimentoInvariate();
        lette << "Anticipo" << "AnticipoE";
        richiediColonne(precedente, kScalTot, lette);
        // Only the key is needed from Dati here, to find the cases whose live movements must go.
        richiediColonne(precedente, kDati, {"Chiave"});

        // The live movements of every case the earlier archive names go first.
        QSet<QString> chiavi;
        // Both tables supply keys. Dati adds the cases without movements in the source, whose live
        // movements must go as well; ScalTot adds the keys of movements with no matching case row.
        for (const QString &tabella : {kDati, kScalTot})
            precedente.perOgniRiga(tabella, [&](const db::Row &r) {
                chiavi.insert(r.value("Chiave").toString());
                return true;
            });
        cancellaChiavi(dbArchivio, kScalTot, QStringList(chiavi.begin(), chiavi.end()));

        // The count serves only the progress figures. The movements are written as they are read,
        // not gathered in memory first as the cases are.
        const qint32 n = precedente.conta(kScalTot);
        if (o.inizio)
            o.inizio(kLineaMovimenti);
        int i = 0;
        precedente.perOgniRiga(kScalTot, [&](const db::Row &s) {
            ++i;
            Colonne c;
            // Chiave is among these columns, so a movement is filed under the source's own key,
            // the same one used for the deletion above.
            for (const QString &col : colonneMovimentoInvariate())
                c.imposta(col, s.value(col));
            // The amounts keep their double value: through single precision 123.456.789 would
            // become 123.456.792.
            c.imposta("Anticipo", num::ValoreInDbl(s.value("Anticipo")));
            c.imposta("AnticipoE", num::ValoreInDbl(s.value("AnticipoE")));
            inserisci(dbArchivio, kScalTot, c);
            avanza(o, kLineaMovimenti, i, n, QStringLiteral("SCALTOT"));
            return true;
        });
        t.commit();
        if (o.completata)
            o.completata(kLineaMovimenti);
    });
    if (guasto) {
        segnalaGuasto(o, kLineaMovimenti, QStringLiteral("SCALTOT"), *guasto);
        return false;
    }
    return true;
}

void ImportaDatiUtente(const QSettings &precedenti, QSettings &attuali)
{
    const std::pair<const char *, const char *> chiavi[] = {{"Utente/Nome", "Utente/Nome"},
                                                             {"Utente/Località", "Utente/Società"}};
    for (auto [da, a] : chiavi) {
        // One of the names holds an accented letter, so the bytes must be read as UTF-8; read as
        // Latin-1 they would form a different key and the value would not be found.
        const QString origine = QString::fromUtf8(da);
        if (precedenti.contains(origine))
            attuali.setValue(QString::fromUtf8(a), precedenti.value(origine).toString());
    }
    attuali.sync();
}

QString TestoPercorsoNonValido(const QString &cartella)
{
    return QStringLiteral("Il percorso \"") + cartella + QStringLiteral("\" non fa\nriferimento ad una versione precedente");
}

QString TestoErrorePasso(const QString &tabella, const QString &descrizione)
{
    return QStringLiteral("Si è verificato il seguente errore durante\nl'importazione dei dati dalla tabella \"") + tabella
           + QStringLiteral("\":\n\"") + descrizione + QStringLiteral("\"\n\nLe eventuali modifiche verranno annullate");
}

namespace {

bool stessoFile(const QString &a, const QString &b)
{
    const QFileInfo fa(a), fb(b);
    // This test has to come first: canonicalFilePath returns an empty text for a missing file, so
    // two missing files would otherwise compare as the same one.
    if (!fa.exists() || !fb.exists())
        return false;
    // Canonical paths have symbolic links and ".." resolved, so two spellings of one location
    // compare equal.
    if (fa.canonicalFilePath() == fb.canonicalFilePath())
        return true;
    // A second name of the same file (a hard link) is the same file too.
    struct stat sa {}, sb {};
    // Device and inode are compared together because inode numbers repeat from one file system to
    // another. If either stat fails, the files count as different.
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0
           && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

} // namespace

CartellaPrecedente VerificaCartellaPrecedente(const StatoGlobale &g, const QString &testo)
{
    CartellaPrecedente c;
    c.cartella = testo.trimmed();
    if (c.cartella.isEmpty()) {
        c.rifiuto = kMsgPercorsoVuoto;
        c.vuota = true;
        return c;
    }
    // The length test keeps a lone "/" as it is. Only one separator goes: "/dati/" becomes
    // "/dati", while "/dati//" becomes "/dati/".
    if (c.cartella.size() > 1 && (c.cartella.endsWith(u'/') || c.cartella.endsWith(u'\\')))
        c.cartella.chop(1);
    const QString file = QDir(c.cartella).filePath(g.strNomeDatabase);
    if (!QFileInfo(file).isFile()) {
        c.rifiuto = TestoPercorsoNonValido(c.cartella);
        return c;
    }
    // The cleaned folder stays in the result even when it is refused. Callers recognise acceptance
    // by rifiuto being unset, not by a separate flag.
    if (stessoFile(file, g.PercorsoArchivio()))
        c.rifiuto = QStringLiteral("Il percorso \"") + c.cartella
                    + QStringLiteral("\" è quello dell'archivio in uso:\nindicare la cartella della versione precedente");
    return c;
}

QString PercorsoCopiaSicurezza(const StatoGlobale &g)
{
    // Only the part before the first dot is kept, so a database named "casi.2004.db" would be
    // copied to "casi.mdk".
    return QDir(g.CartellaBackup()).filePath(num::EstraiCampo(g.strNomeDatabase, QStringLiteral("."), 1) + QStringLiteral(".mdk"));
}

void CopiaDiSicurezza(const StatoGlobale &g)
{
    const QString destinazione = PercorsoCopiaSicurezza(g);
    QString errore;
    if (!files::makePrivateFolder(g.CartellaBackup(), &errore))
        throw Errore(QStringLiteral("Non è possibile creare la cartella \"%1\": %2").arg(g.CartellaBackup(), errore));
    // A read of the archive inside a transaction holds its read lock while the file is copied: no
    // other user's write can land halfway through the copy.
    const db::Database &d = g.dbArchivio;
    d.begin();
    QByteArray contenuto;
    QString motivo;
    // Failures are gathered in motivo rather than thrown at once, so that the rollback below is
    // reached before the error is raised.
    try {
        d.scalar(QStringLiteral("SELECT Count(*) FROM Dati"));
        QFile f(g.PercorsoArchivio());
        if (!f.open(QIODevice::ReadOnly))
            motivo = f.errorString();
        else
            contenuto = f.readAll();
        // readAll has no failure result of its own and may return only part of the file. Without
        // this test a truncated copy would be stored as if it were whole.
        if (motivo.isEmpty() && f.error() != QFileDevice::NoError)
            motivo = f.errorString();
    } catch (const db::Error &e) {
        motivo = e.message();
    }
    // Nothing was changed, so the transaction is simply dropped. This gives up the read lock
    // before the copy, already whole in memory, is written out.
    d.rollback();
    if (!motivo.isEmpty())
        throw Errore(QStringLiteral("Non è possibile leggere l'archivio \"%1\": %2").arg(g.PercorsoArchivio(), motivo));
    if (!files::writeFile(destinazione, contenuto, &errore))
        throw Errore(QStringLiteral("Non è possibile scrivere la copia di sicurezza \"%1\": %2").arg(destinazione, errore));
}

EsitoImportazione EseguiImportazione(StatoGlobale &g, const QString &testoCartella, const OsservatoreImportazione &o,
                                     const QSettings *precedenti, const QDateTime &adesso)
{
    EsitoImportazione e;
    const CartellaPrecedente c = VerificaCartellaPrecedente(g, testoCartella);
    if (c.rifiuto) {
        e.messaggio = *c.rifiuto;
        e.focusPercorso = true;
        return e;
    }
    const QDateTime ora = adesso.isValid() ? adesso : QDateTime::currentDateTime();
    // Called when the source has no cases and at the end of a full run. The paths that return a
    // refusal leave the stored date alone.
    auto registraData = [&] {
        std::unique_ptr<QSettings> s = g.Impostazioni();
        s->setValue(QStringLiteral("Installazione/Importazione dati"), ora.date().toString(QStringLiteral("dd-MM-yyyy")));
        s->sync();
    };

    std::unique_ptr<ArchivioPrecedente> archivio;
    qint32 nDati = 0, nMovimenti = 0;
    bool movimentiPresenti = false;
    try {
        archivio = ApriArchivioPrecedente(QDir(c.cartella).filePath(g.strNomeDatabase), g.PasswordArchivio());
        nDati = archivio->conta(kDati);
        // A missing table is not an error yet. The flag tells it apart from an empty table, since
        // nMovimenti is 0 in both cases.
        movimentiPresenti = archivio->esisteTabella(kScalTot);
        if (movimentiPresenti)
            nMovimenti = archivio->conta(kScalTot);
    } catch (const Errore &err) {
        e.messaggio = err.messaggio();
        return e;
    } catch (const db::Error &err) {
        e.messaggio = QStringLiteral("Non è possibile leggere l'archivio della versione precedente:\n") + err.message();
        return e;
    }

    if (nDati == 0) {
        e.stato = EsitoImportazione::Stato::NessunaPratica;
        e.messaggio = kMsgNessunaPratica;
        for (int linea : {kLineaDati, kLineaMovimenti})
            if (o.fallita)
                o.fallita(linea);
        registraData();
        return e;
    }

    try {
        // This must come before the outer transaction below, because it begins and rolls back a
        // transaction of its own on the same connection.
        CopiaDiSicurezza(g);
    } catch (const Errore &err) {
        e.messaggio = err.messaggio() + QStringLiteral("\nL'importazione non è stata eseguita");
        return e;
    }

    // The two passes reach the disk together: a program stopped between them leaves the archive
    // as it was, never cases without their movements. A pass that fails still undoes only itself.
    db::Transaction insieme(g.dbArchivio);
    // Set before the passes run, so it holds even when both of them fail; dati and movimenti tell
    // what was really imported.
    e.stato = EsitoImportazione::Stato::Eseguita;
    const EsitoDati dati = ImportaTabellaDati(g.dbArchivio, *archivio, ora, o);
    if (dati.ok)
        e.dati = dati;
    // An earlier archive without a ScalTot table fails the movements pass with its message.
    if (dati.ok && (nMovimenti > 0 || !movimentiPresenti))
        e.movimenti = ImportaTabellaScalTot(g.dbArchivio, *archivio, o);
    else if (o.fallita)
        o.fallita(kLineaMovimenti);
    try {
        // Reached even after a failed pass. If the cases went in and the movements failed, the
        // cases are kept.
        insieme.commit();
    } catch (const db::Error &err) {
        // A new result replaces e, which may already hold counts for rows that never reached the
        // archive. Returning here also leaves the user settings and the stored date as they were.
        EsitoImportazione rifiutata;
        rifiutata.messaggio = QStringLiteral("L'importazione non è stata eseguita:\n") + err.message();
        return rifiutata;
    }
    // The user's details are taken over only after the archive has been committed, and even when a
    // pass has failed.
    if (precedenti) {
        std::unique_ptr<QSettings> s = g.Impostazioni();
        ImportaDatiUtente(*precedenti, *s);
    }
    if (o.stato)
        o.stato(kStatoTerminata);
    registraData();
    return e;
}

} // namespace archive_lists
