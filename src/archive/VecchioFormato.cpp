/*
 * Gathers a saved copy from one or more media into a single work file, then merges that file into
 * the live archive. RaccogliCopiaVecchia does the first half through the caller's dialogs: safety
 * copy, checks on the first medium, then the volumes in turn. A refusal or failure on the way
 * returns a result without pronta set. UnisciCopiaVecchia is the second half and must be given a
 * ready result, since it opens fileLavoro without looking at pronta.
 */
#include "archive/VecchioFormato.h"

#include "foundation/files/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace archive {

namespace {

// Adds the slash only when it is absent, so applying it twice does no harm. An empty string
// becomes "/", the root of the file system; the drive choices are tested for emptiness before they
// come here.
QString conBarra(const QString &c) { return c.endsWith('/') ? c : c + '/'; }

QString unisci(const QString &cartella, const QString &nome) { return conBarra(cartella) + nome; }

// Finding this file on the medium selects the single-file path, and Backup.info is then not read.
const QString kFileSingolo = QStringLiteral("BackupPratiche.mdb");
const QString kFileInfo = QStringLiteral("Backup.info");

QString testoErrore(const QString &motivo)
{
    return QStringLiteral("Si è verificato il seguente errore durante\ril ripristino delle pratiche:\r\"%1\"").arg(motivo);
}

} // namespace

// One name with three uses: the joined work file, the only volume of a one-medium copy and, with
// the number appended, each volume of a larger one. "Studio.mdb" gives "BkpStudio.mdb", then
// "BkpStudio.mdb1", "BkpStudio.mdb2".
QString NomeFileLavoro(const QString &nomeArchivio) { return QStringLiteral("Bkp") + nomeArchivio; }

// Keeps the text before the first dot: "Studio.mdb" gives "Studio prima del ripristino.mdb". The
// name carries no date, so every restore of one archive aims at the same file.
QString NomeCopiaSicurezza(const QString &nomeArchivio)
{
    return nomeArchivio.section('.', 0, 0) + QStringLiteral(" prima del ripristino.mdb");
}

QString NomeCartellaVolumi(const QString &nomeArchivio) { return QStringLiteral("Splitted Files of Bkp") + nomeArchivio; }

// Reads day, month, year and an optional time; "5/3/98 9.07" is 5 March 1998, 09:07:00, and a date
// alone means midnight. Text of another shape gives an invalid QDateTime, which the caller must
// test for.
QDateTime DataInfoBackup(const QString &testo)
{
    static const QRegularExpression re(QStringLiteral(
        "^\\s*(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2}|\\d{4})(?:\\s+(\\d{1,2})[:.](\\d{2})(?:[:.](\\d{2}))?)?\\s*$"));
    const QRegularExpressionMatch m = re.match(testo);
    if (!m.hasMatch())
        return {};
    int anno = m.captured(3).toInt();
    // Two-digit years split at 30: 29 becomes 2029, 30 becomes 1930. The test is on the number of
    // digits, so a four-digit year is left as written.
    if (m.captured(3).size() == 2)
        anno += anno < 30 ? 2000 : 1900;
    const QDate d(anno, m.captured(2).toInt(), m.captured(1).toInt());
    const QTime t = m.captured(4).isEmpty()
                        ? QTime(0, 0)
                        : QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).isEmpty() ? 0 : m.captured(6).toInt());
    // The pattern checks digits, not ranges: 31/02/2020 or 25:00 gets this far and is refused
    // here.
    if (!d.isValid() || !t.isValid())
        return {};
    return QDateTime(d, t);
}

// Copies in blocks of 1 MiB, so memory use does not grow with the file. The target is committed
// only after the last block; a failure on the way returns before commit. motivo must not be null,
// and is written only on failure.
bool CopiaFileIntero(const QString &da, const QString &a, QString *motivo)
{
    QFile in(da);
    if (!in.open(QIODevice::ReadOnly)) {
        *motivo = QStringLiteral("Impossibile leggere il file \"%1\": %2").arg(da, in.errorString());
        return false;
    }
    files::WholeFile out(a);
    if (!out.open()) {
        *motivo = QStringLiteral("Impossibile scrivere il file \"%1\": %2").arg(a, out.errorString());
        return false;
    }
    while (!in.atEnd()) {
        const QByteArray blocco = in.read(1 << 20);
        // An empty block alone does not prove a failure; the device's error state tells a failed
        // read from the end of the data.
        if (blocco.isEmpty() && in.error() != QFileDevice::NoError) {
            *motivo = QStringLiteral("Impossibile leggere il file \"%1\": %2").arg(da, in.errorString());
            return false;
        }
        if (!out.write(blocco)) {
            *motivo = QStringLiteral("Impossibile scrivere il file \"%1\": %2").arg(a, out.errorString());
            return false;
        }
    }
    if (!out.commit()) {
        *motivo = QStringLiteral("Impossibile scrivere il file \"%1\": %2").arg(a, out.errorString());
        return false;
    }
    return true;
}

CopiaRaccolta RaccogliCopiaVecchia(const ImpostazioniVecchioFormato &imp, const DialoghiVecchioFormato &d)
{
    CopiaRaccolta esito;
    const auto avvisa = [&](const QString &t) {
        if (d.attenzione)
            d.attenzione(t);
    };
    // A question without a dialog counts as refused, so a caller that leaves one out ends the
    // restore there instead of looping.
    const auto chiedi = [](const std::function<bool(const QString &)> &f, const QString &t) { return f && f(t); };
    const auto clessidra = [&](bool on) {
        if (d.clessidra)
            d.clessidra(on);
    };

    // Another station would see its cases change under it.
    if (d.altrePostazioni && d.altrePostazioni()) {
        avvisa(kTestoAltriUtenti);
        return esito;
    }

    // 1. The drive, chosen afresh: never the one of an earlier run.
    QString unita;
    for (;;) {
        unita = d.scegliUnita ? d.scegliUnita() : QString();
        if (!unita.isEmpty())
            break;
        if (!chiedi(d.riprovaAnnulla, QStringLiteral("E' necessario indicare l'unità contenente\ril salvataggio da ripristinare")))
            return esito;
    }
    unita = conBarra(unita);
    // A medium put in later may mount under another root: then the user points at it again.
    const auto ritrovaUnita = [&]() -> bool {
        // A folder still in place is accepted without asking. Otherwise the new root replaces
        // unita, which is captured by reference, so later volumes are read from there too.
        if (QFileInfo(unita).isDir())
            return true;
        const QString nuova = d.scegliUnita ? d.scegliUnita() : QString();
        if (nuova.isEmpty())
            return false;
        unita = conBarra(nuova);
        return true;
    };

    // 3. The safety copy of the live archive, taken while the archive is held still.
    QString motivo;
    for (;;) {
        bool fatto = files::makePrivateFolder(imp.cartellaBackup, &motivo);
        if (fatto) {
            // The transaction is opened here only if none is running; a caller's own is neither
            // nested nor rolled back below.
            const bool blocca = imp.archivio.isOpen() && imp.archivio.transactionDepth() == 0;
            try {
                if (blocca) {
                    imp.archivio.begin();
                    // A deferred BEGIN in SQLite takes no lock until a statement touches the file;
                    // this read makes it take one before the copy starts.
                    imp.archivio.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
                }
                fatto = CopiaFileIntero(imp.percorsoArchivio, unisci(imp.cartellaBackup, NomeCopiaSicurezza(imp.nomeArchivio)),
                                        &motivo);
            } catch (const db::Error &e) {
                fatto = false;
                motivo = e.message();
            }
            // The depth is tested again because begin itself may have failed. Only a read ran
            // inside, so the rollback just releases the archive, and a retry can begin afresh.
            if (blocca && imp.archivio.transactionDepth() > 0)
                imp.archivio.rollback();
        }
        if (fatto)
            break;
        // Without a safety copy the restore goes no further; a retry starts again from the folder.
        if (!chiedi(d.riprovaAnnulla, testoErrore(motivo))) {
            avvisa(kTestoNonEseguito);
            return esito;
        }
    }

    // 4.
    if (!chiedi(d.okAnnulla, QStringLiteral("Inserire nell'unità %1 il supporto n. 1 contenente\rle pratiche salvate e fare "
                                            "click sul pulsante OK")
                                 .arg(unita)))
        return esito;

    // 5. What the copy says of itself.
    InfoBackup info;
    const bool singolo = QFileInfo(unisci(unita, kFileSingolo)).isFile();
    if (singolo) {
        // The whole copy in one file, written by the release before the volumes: it restores as
        // that release's copy.
        info.Data = QFileInfo(unisci(unita, kFileSingolo)).lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        // These values carry the single file through the steps below: one volume of one, with an
        // accepted version.
        info.TotaleSupporti = 1;
        info.Supporto = 1;
        info.Versione = QStringLiteral("19");
    } else {
        for (;;) {
            if (!QFileInfo(unisci(unita, kFileInfo)).isFile()) {
                if (!chiedi(d.riprovaAnnullaDomanda, QStringLiteral("L'unità non contiene il file\rcon le pratiche salvate.\r"
                                                                    "Inserire il supporto corretto e riprovare"))
                    || !ritrovaUnita()) {
                    avvisa(kTestoNonEseguito);
                    return esito;
                }
                continue;
            }
            info = LeggiInfoBackup(unita);
            // Requiring a total of at least 1 guarantees that N below has a volume to copy.
            if (info.Supporto == 1 && info.TotaleSupporti >= 1)
                break;
            if (!chiedi(d.riprovaAnnulla, QStringLiteral("Questo non è il supporto n. 1\rInserire il supporto corretto e riprovare"))
                || !ritrovaUnita()) {
                avvisa(kTestoNonEseguito);
                return esito;
            }
        }
    }

    // 6.
    const QString versione = info.Versione.section('.', 0, 0);
    // Only the part before the first dot counts: "19.2" passes as "19", "17.9" is refused.
    if (versione != QLatin1String("18") && versione != QLatin1String("19")) {
        avvisa(QStringLiteral("E' possibile ripristinare SOLO un salvataggio\reffettuato con la versione precedente o con\r"
                              "quella attuale"));
        return esito;
    }

    // 8.
    const QDateTime data = DataInfoBackup(info.Data);
    // An unreadable date does not stop the restore: the raw text stands in for both hour and day,
    // and the user decides. The result then carries an invalid data.
    const QString ora = data.isValid() ? data.toString(QStringLiteral("HH:mm")) : info.Data;
    const QString giorno = data.isValid() ? data.toString(QStringLiteral("dd-MM-yyyy")) : info.Data;
    if (!chiedi(d.okAnnullaNo, QStringLiteral("Il salvataggio sull'unità %1 risulta effettuato\ralle ore %2 del giorno %3")
                                   .arg(unita, ora, giorno))) {
        avvisa(kTestoNonEseguito);
        return esito;
    }

    const QString lavoro = unisci(imp.cartellaBackup, NomeFileLavoro(imp.nomeArchivio));
    const int N = info.TotaleSupporti;
    // Returns false only after the user has given up and been told so; callers just clean up and
    // leave. The hourglass is off before the question appears.
    const auto copiaConRiprova = [&](const QString &da, const QString &a) -> bool {
        for (;;) {
            QString m;
            clessidra(true);
            const bool ok = CopiaFileIntero(da, a, &m);
            clessidra(false);
            if (ok)
                return true;
            if (!chiedi(d.riprovaAnnulla, testoErrore(m))) {
                avvisa(kTestoNonEseguito);
                return false;
            }
        }
    };

    if (N == 1) {
        // 9. Always into the work file, whatever the medium calls it.
        const QString volume = singolo ? unisci(unita, kFileSingolo) : unisci(unita, NomeFileLavoro(imp.nomeArchivio));
        if (!copiaConRiprova(volume, lavoro))
            return esito;
    } else {
        // 10.
        const QString cartellaVolumi = unisci(imp.cartellaBackup, NomeCartellaVolumi(imp.nomeArchivio));
        // Volumes left by an earlier run go first: an old third volume must not lie beside the two
        // of a new copy when they are joined.
        QDir(cartellaVolumi).removeRecursively();
        if (!files::makePrivateFolder(cartellaVolumi, &motivo)) {
            avvisa(testoErrore(motivo));
            return esito;
        }
        // From here on, every way out calls this, so no volumes stay behind in the backup folder.
        const auto togli = [&] { QDir(cartellaVolumi).removeRecursively(); };
        // The first medium is already checked, so each turn copies volume k and then checks medium
        // k + 1. With N = 3: copy 1, check 2, copy 2, check 3, copy 3, leave.
        for (int k = 1; k <= N; ++k) {
            const QString nome = NomeFileLavoro(imp.nomeArchivio) + QString::number(k);
            if (!copiaConRiprova(unisci(unita, nome), unisci(cartellaVolumi, nome))) {
                togli();
                return esito;
            }
            if (k == N)
                break;
            if (!chiedi(d.okAnnulla, QStringLiteral("Inserire nell'unità %1 il supporto n. %2 contenente\rle pratiche salvate "
                                                    "e fare click sul pulsante OK")
                                         .arg(unita)
                                         .arg(k + 1))) {
                togli();
                return esito;
            }
            for (;;) {
                QString problema;
                if (!QFileInfo(unisci(unita, kFileInfo)).isFile()) {
                    if (!chiedi(d.riprovaAnnullaDomanda, QStringLiteral("L'unità non contiene il file\rcon le pratiche salvate.\r"
                                                                        "Inserire il supporto corretto e riprovare"))
                        || !ritrovaUnita()) {
                        avvisa(kTestoNonEseguito);
                        togli();
                        return esito;
                    }
                    continue;
                }
                const InfoBackup altra = LeggiInfoBackup(unita);
                // The number is checked first, then whether the medium belongs to the same save:
                // its date, compared as raw text, and its total must equal those of the first
                // medium.
                if (altra.Supporto != k + 1)
                    problema = QStringLiteral("Questo non è il supporto n. %1\rInserire il supporto corretto e riprovare").arg(k + 1);
                else if (altra.Data != info.Data || altra.TotaleSupporti != info.TotaleSupporti)
                    problema = QStringLiteral("Questo supporto appartiene a un altro salvataggio\rInserire il supporto n. %1 "
                                              "e riprovare")
                                   .arg(k + 1);
                if (problema.isEmpty())
                    break;
                if (!chiedi(d.riprovaAnnulla, problema) || !ritrovaUnita()) {
                    avvisa(kTestoNonEseguito);
                    togli();
                    return esito;
                }
            }
        }
        // 12. Joined in the order of the volume numbers, whole or not at all.
        QString messaggio;
        // The message is held back, so the volumes are removed before the user sees it.
        const qint16 uniti = UnisciFile(lavoro, cartellaVolumi, true, [&](const QString &m) { messaggio = m; });
        togli();
        // Success means exactly N files joined; any other count ends the restore with pronta
        // unset.
        if (uniti != N) {
            if (!messaggio.isEmpty())
                avvisa(messaggio);
            avvisa(kTestoNonEseguito);
            return esito;
        }
    }

    // Reached only with a complete work file; info is that of the first medium, or the values set
    // for a single file.
    esito.pronta = true;
    esito.fileLavoro = lavoro;
    esito.info = info;
    esito.data = data;
    return esito;
}

// An empty result means only that other stations are connected. Errors from opening, checking or
// restoring are not caught here and reach the caller.
std::optional<EsitoRipristino> UnisciCopiaVecchia(const CopiaRaccolta &raccolta, const db::Database &live,
                                                  const QString &chiaveArchivio, const AttesaCopia &attesa,
                                                  const RichiestaRipristino &richiesta, const DialoghiVecchioFormato &d)
{
    // A station may have connected while the media were read.
    if (d.altrePostazioni && d.altrePostazioni()) {
        if (d.attenzione)
            d.attenzione(kTestoAltriUtenti);
        return std::nullopt;
    }
    const std::unique_ptr<CopiaSalvata> copia = ApriCopiaSalvata(raccolta.fileLavoro, chiaveArchivio);
    // No result is tested, so the check can stop the merge only by throwing; it has to come before
    // RipristinaCopia, which writes to the live archive.
    ControllaCopia(*copia, attesa);
    return RipristinaCopia(live, *copia, richiesta);
}

} // namespace archive
