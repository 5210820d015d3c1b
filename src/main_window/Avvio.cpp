#include "main_window/Avvio.h"

#include "foundation/Errore.h"
#include "foundation/FunzioniDatabase.h"
#include "foundation/FunzioniFile.h"
#include "foundation/PosizioneFinestre.h"
#include "foundation/files/WholeFile.h"
#include "foundation/numeric/Formati.h"
#include "foundation/numeric/Orologio.h"
#include "foundation/Preferenze.h"
#include "schema/Schema.h"
#include "schema/data/ImportaDatiRiferimento.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

#include <cerrno>
#include <iterator>
#include <csignal>
#include <vector>

namespace avvio {

namespace {

const QChar CR(u'\r');

// The project name that begins the place of a failure.
constexpr const char *kNomeProgetto = "Velsor";

bool intero(const QString &s, int &valore)
{
    if (s.isEmpty()) {
        valore = 0;
        return true;
    }
    bool ok = false;
    const double d = s.trimmed().toDouble(&ok);
    if (!ok || d < 0 || d > 100000)
        return false;
    valore = int(d);
    return true;
}

} // namespace

QString EventoMain() { return QString::fromLatin1(kNomeProgetto) + QStringLiteral(".Funzioni.Main"); }

namespace {

QString nomeLogErrori(bool bEdizioneUsura)
{
    return bEdizioneUsura ? QStringLiteral("Errore_Velsor_Usura.txt") : QStringLiteral("Errore_Velsor_Interessi.txt");
}

QString nomeEsportazione(bool bEdizioneUsura)
{
    return bEdizioneUsura ? QStringLiteral("Impostazioni Velsor Vadez.conf")
                          : QStringLiteral("Impostazioni Velsor Interessi.conf");
}

QString tra(const QString &motivo) { return motivo.isEmpty() ? QString() : QStringLiteral(" (") + motivo + u')'; }

} // namespace

QString TestoErroreFatale(bool bEdizioneUsura)
{
    return TestoErroreFatale(bEdizioneUsura, QString(), EsitoScrittura{}, EsitoScrittura{});
}

QString TestoErroreFatale(bool bEdizioneUsura, const QString &descrizione, const EsitoScrittura &registro,
                          const EsitoScrittura &esportazione, const QString &strCartella)
{
    const QString log = u'"' + nomeLogErrori(bEdizioneUsura) + u'"';
    const QString reg = u'"' + nomeEsportazione(bEdizioneUsura) + u'"';
    QStringList righe{QStringLiteral("Si è verificato un errore.")};
    if (!descrizione.isEmpty())
        righe << descrizione;
    if (registro.riuscita && esportazione.riuscita) {
        righe << QStringLiteral("La causa dell'errore è stata registrata nel file")
              << log + QStringLiteral(" ed è stata salvata")
              << QStringLiteral("una copia del file delle impostazioni di Velsor nel")
              << QStringLiteral("file ") + reg;
    } else {
        // Only what was really written is called written.
        if (registro.riuscita)
            righe << QStringLiteral("La causa dell'errore è stata registrata nel file") << log + u'.';
        else
            righe << QStringLiteral("Non è stato possibile registrare la causa dell'errore nel file")
                  << log + tra(registro.motivo) + u'.';
        if (esportazione.riuscita)
            righe << QStringLiteral("È stata salvata una copia del file delle impostazioni di Velsor nel")
                  << QStringLiteral("file ") + reg + u'.';
        else
            righe << QStringLiteral("Non è stato possibile salvare una copia del file delle impostazioni di Velsor nel")
                  << QStringLiteral("file ") + reg + tra(esportazione.motivo) + u'.';
    }
    // Named files are of no use to a user who cannot find them.
    if (!strCartella.isEmpty())
        righe << QStringLiteral("Cartella dei file: \"") + QDir::toNativeSeparators(strCartella) + u'"';
    righe << QStringLiteral("Il programma ora verrà terminato");
    return righe.join(CR);
}

QByteArray RecordErroreFatale(const QDateTime &quando, const QString &descrizione, const QString &evento,
                              int riga, const QString &dettaglio)
{
    QString righeDettaglio;
    if (!dettaglio.trimmed().isEmpty()) {
        QStringList parti = dettaglio.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
        for (QString &parte : parti)
            parte = parte.trimmed();
        righeDettaglio = QStringLiteral("\r\nDettaglio:   ") + parti.join(QStringLiteral(" / "));
    }
    // Each further line of a text set under the first, after CR LF like every other line.
    const auto righe = [](const QString &t) {
        return t.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))).join(QStringLiteral("\r\n             "));
    };
    const QString testo = QStringLiteral("Data:        ") + quando.toString(QStringLiteral("dd-MM-yyyy HH:mm")) +
                          QStringLiteral("\r\nDescrizione: ") + righe(descrizione) + righeDettaglio +
                          QStringLiteral("\r\nEvento:      ") + righe(evento) +
                          QStringLiteral("\r\nRiga:        ") + QString::number(riga) + QStringLiteral("\r\n\r\n");
    // UTF-8, as every text file of this system: accented words read as they were written.
    return testo.toUtf8();
}

bool ScriviRecordErroreFatale(const StatoGlobale &g, const QDateTime &quando, const QString &descrizione,
                              const QString &evento, int riga, QString *motivo, const QString &dettaglio)
{
    const QString percorso = g.PercorsoLogErrori();
    return files::makePrivateFolder(QFileInfo(percorso).absolutePath(), motivo) &&
           files::appendToFile(percorso, RecordErroreFatale(quando, descrizione, evento, riga, dettaglio), motivo);
}

bool EsportaImpostazioni(const StatoGlobale &g, QString *motivo)
{
    const auto s = g.Impostazioni();
    // The settings written by the settings writer itself, in the settings file's own form, so
    // that the copy can take its place or be read by the settings reader.
    const QTemporaryDir cartella;
    if (!cartella.isValid()) {
        if (motivo)
            *motivo = cartella.errorString();
        return false;
    }
    const QString provvisorio = cartella.filePath(QStringLiteral("impostazioni.conf"));
    {
        QSettings copia(provvisorio, QSettings::IniFormat);
        for (const QString &chiave : s->allKeys())
            if (!ImpostazioneRiservata(chiave)) // secrets (archive key, password hash) never leave the settings
                copia.setValue(chiave, s->value(chiave));
        copia.sync();
        if (copia.status() != QSettings::NoError) {
            if (motivo)
                *motivo = QStringLiteral("impossibile scrivere le impostazioni");
            return false;
        }
    }
    QFile f(provvisorio);
    if (!f.open(QIODevice::ReadOnly)) {
        if (motivo)
            *motivo = f.errorString();
        return false;
    }
    // A comment line names where the settings really are on this machine.
    const QByteArray testo = QStringLiteral("; ").toUtf8() + s->fileName().toUtf8() + "\n\n" + f.readAll();
    const QString percorso = g.PercorsoEsportazioneImpostazioni();
    return files::makePrivateFolder(QFileInfo(percorso).absolutePath(), motivo) && files::writeFile(percorso, testo, motivo);
}

BloccoIstanza::BloccoIstanza(const QString &cartella, const QString &strEdizione)
    : m_cartella(cartella),
      m_percorso(QDir(cartella).filePath(QStringLiteral("velsor-") + strEdizione + QStringLiteral(".lock"))),
      m_blocco(std::make_unique<QLockFile>(m_percorso))
{
    // A copy that is running never gives its lock up for age; a left one is found below.
    m_blocco->setStaleLockTime(0);
}

bool BloccoIstanza::Abbandonato() const
{
    qint64 pid = 0;
    QString host, programma;
    if (!m_blocco->getLockInfo(&pid, &host, &programma)) {
        // Empty or unreadable: what a copy killed while writing it leaves. A copy that is just
        // writing it has finished a moment later.
        QThread::msleep(200);
        if (!m_blocco->getLockInfo(&pid, &host, &programma))
            return true;
    }
    // The data folder is the user's own: a lock written on another machine (a restored or
    // copied home folder) holds no copy running here.
    if (host != QSysInfo::machineHostName())
        return true;
    return pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
}

bool BloccoIstanza::Acquisisci()
{
    QString motivo;
    if (!files::makePrivateFolder(m_cartella, &motivo))
        throw Errore(QStringLiteral("Impossibile creare la cartella dei dati \"%1\": %2").arg(m_cartella, motivo));
    // Something that is no file where the lock goes (a folder of that name) holds no running copy:
    // no lock can ever be written there, and saying that another copy runs would be untrue.
    const QFileInfo occupato(m_percorso);
    if (occupato.exists() && !occupato.isFile())
        throw Errore(QStringLiteral("Impossibile scrivere il file di blocco \"%1\" nella cartella dei dati: al suo posto "
                                    "c'è %2 con lo stesso nome, da spostare o rinominare")
                         .arg(m_percorso, occupato.isDir() ? QStringLiteral("una cartella") : QStringLiteral("un altro oggetto")));
    if (m_blocco->tryLock(0))
        return true;
    if (m_blocco->error() == QLockFile::LockFailedError) {
        if (!Abbandonato())
            return false; // another copy of this edition is running
        m_blocco->removeStaleLockFile();
        if (m_blocco->tryLock(0))
            return true;
        if (m_blocco->error() == QLockFile::LockFailedError)
            return false; // taken in the meantime by a copy starting beside this one
    }
    // Not held by anyone, just impossible to write: say why.
    const QString prova = QDir(m_cartella).filePath(QStringLiteral(".velsor-prova-scrittura"));
    if (files::writeFile(prova, QByteArrayLiteral("x"), &motivo))
        motivo = QStringLiteral("errore sconosciuto");
    QFile::remove(prova);
    throw Errore(QStringLiteral("Impossibile scrivere il file di blocco \"%1\" nella cartella dei dati: %2")
                     .arg(m_percorso, motivo));
}

QDate DataLimite(const QDate &oggi) { return oggi.addYears(1); }

QStringList ParametriRigaComando(const QStringList &argomenti)
{
    if (argomenti.isEmpty())
        return {};
    return argomenti.join(u' ').toUpper().split(u' ');
}

bool RichiestoCud(const QStringList &arrParametri) { return arrParametri.contains(QStringLiteral("/CUD")); }

RigaAggiornamento StatoIndici(const QString &strDataIndici, const QDate &oggi)
{
    RigaAggiornamento r;
    r.testo = QStringLiteral("Gli indici e i tassi sono aggiornati alla data del ") + strDataIndici;
    const QDate ultimo(oggi.year(), oggi.month(), oggi.daysInMonth());
    const QDate limite = ultimo.addDays(-60);
    QDate d = QDate::fromString(strDataIndici, QStringLiteral("dd-MM-yyyy"));
    if (!d.isValid())
        d = QDate::fromString(strDataIndici, QStringLiteral("d-M-yyyy"));
    if (!d.isValid())
        d = QDate::fromString(strDataIndici, QStringLiteral("dd/MM/yyyy"));
    // A date that cannot be read ("??-??-????": none recorded) is no proof of anything up to date.
    if (!d.isValid() || d < limite) {
        r.testo += QStringLiteral(" -- AGGIORNARE GLI INDICI --");
        r.bDaAggiornare = true;
    }
    return r;
}

QSize LeggiRisoluzione(const QString &strRisoluzione)
{
    QString w = strRisoluzione, h = strRisoluzione;
    const int x = strRisoluzione.indexOf(u'x');
    if (x >= 0) {
        w = strRisoluzione.left(x);
        h = strRisoluzione.mid(x + 1);
        const int x2 = h.indexOf(u'x');
        if (x2 >= 0)
            h = h.left(x2);
    }
    int lw = 0, lh = 0;
    if (!intero(w, lw) || !intero(h, lh))
        return QSize(0, 0);
    return QSize(lw, lh);
}

QString TestoRisoluzione(const QSize &desktop)
{
    return QString::number(desktop.width()) + u'x' + QString::number(desktop.height());
}

void RegistraDimensioniDesktop(StatoGlobale &g, const QSize &desktop, bool bArchivioNuovo)
{
    const QSize registrata =
        LeggiRisoluzione(LeggiPreferenza(g.dbArchivio, QStringLiteral("Risoluzione"), QStringLiteral("1024x768")).toString());
    if (!bArchivioNuovo && registrata.width() != 0 && registrata.height() != 0)
        RiscalaFinestre(g.strCartellaProgramma, float(desktop.width()), float(desktop.height()),
                        float(registrata.width()), float(registrata.height()));
    g.sngLarghezzaSchermo = float(desktop.width());
    g.sngAltezzaSchermo = float(desktop.height());
    ScriviPreferenza(g.dbArchivio, QStringLiteral("Risoluzione"), TestoRisoluzione(desktop));
}

bool CambioRisoluzione(StatoGlobale &g, const QSize &desktop)
{
    if (float(desktop.width()) == g.sngLarghezzaSchermo || float(desktop.height()) == g.sngAltezzaSchermo)
        return false;
    if (g.sngLarghezzaSchermo != 0 && g.sngAltezzaSchermo != 0)
        RiscalaFinestre(g.strCartellaProgramma, float(desktop.width()), float(desktop.height()),
                        g.sngLarghezzaSchermo, g.sngAltezzaSchermo);
    g.sngLarghezzaSchermo = float(desktop.width());
    g.sngAltezzaSchermo = float(desktop.height());
    ScriviPreferenza(g.dbArchivio, QStringLiteral("Risoluzione"), TestoRisoluzione(desktop));
    return true;
}

int LarghezzaIntestazione(int larghezzaDesktop)
{
    switch (larghezzaDesktop) {
    case 800:
    case 1024:
    case 1152:
    case 1280:
        return larghezzaDesktop;
    default:
        return 1024;
    }
}

QString NomeFileIntestazione(int larghezzaDesktop, bool bEdizioneUsura)
{
    return QStringLiteral("Intestazione") + QString::number(LarghezzaIntestazione(larghezzaDesktop)) +
           (bEdizioneUsura ? QStringLiteral("Verde.jpg") : QStringLiteral("Blu.jpg"));
}

QString NomeFileSfondo(int larghezzaDesktop, bool bEdizioneUsura)
{
    switch (larghezzaDesktop) {
    case 800:
    case 1024:
    case 1152:
    case 1280:
    case 1400:
        return QStringLiteral("Sfondo") + QString::number(larghezzaDesktop) +
               (bEdizioneUsura ? QStringLiteral("Verde.jpg") : QStringLiteral("Blu.jpg"));
    default:
        return {};
    }
}

QString NomeFileSfondoPerDesktop(int larghezzaDesktop, bool bEdizioneUsura)
{
    // The smallest picture at least as wide as the desktop, else the widest: scaled to the area,
    // it covers any desktop without being stretched much.
    static const int kLarghezze[] = {800, 1024, 1152, 1280, 1400};
    int scelta = kLarghezze[std::size(kLarghezze) - 1];
    for (int l : kLarghezze)
        if (l >= larghezzaDesktop) {
            scelta = l;
            break;
        }
    return NomeFileSfondo(scelta, bEdizioneUsura);
}

QString NomeIconaEdizione(bool bEdizioneUsura)
{
    return bEdizioneUsura ? QStringLiteral("_Duder2009") : QStringLiteral("_Velsor2009");
}

namespace {

// Whatever a failed step left open on the archive is undone before the failure is told: while
// a message waits for its answer, no lock of this station stops the others.
void annullaTransazioni(const StatoGlobale &g)
{
    try {
        while (g.dbArchivio.isOpen() && g.dbArchivio.transactionDepth() > 0)
            g.dbArchivio.rollback();
    } catch (const db::Error &) {
        // The connection could not be opened again: it holds nothing.
    }
}

bool inUso(const db::Error &e) { return e.code() == db::kCodeBusy || e.code() == db::kCodeLocked; }

template <typename F> void passo(StatoGlobale &g, const OpzioniSequenza &o, int numero, const QString &nome, F &&f)
{
    const auto descrivi = [&](const QString &testo) {
        return testo + QStringLiteral(" (avvio, passo ") + QString::number(numero) + QStringLiteral(": ") + nome + u')';
    };
    for (;;) {
        try {
            f();
            return;
        } catch (const ErroreAvvio &) {
            annullaTransazioni(g);
            throw;
        } catch (const db::Error &e) {
            annullaTransazioni(g);
            if (!inUso(e) || !o.riprova)
                throw ErroreAvvio(descrivi(e.message()), kPassoSchermataIniziale, e.detail());
            if (!o.riprova(TestoArchivioInUso()))
                throw ErroreAvvio(descrivi(e.message()), kPassoSchermataIniziale, e.detail(), true);
        } catch (const Errore &e) {
            annullaTransazioni(g);
            throw ErroreAvvio(descrivi(e.messaggio()), kPassoSchermataIniziale);
        } catch (const std::exception &e) {
            annullaTransazioni(g);
            throw ErroreAvvio(descrivi(QString::fromUtf8(e.what())), kPassoSchermataIniziale);
        }
    }
}

} // namespace

QString TestoArchivioInUso()
{
    return QStringLiteral("L'archivio delle pratiche è in uso da un'altra postazione o da un altro programma.\rRiprovare?");
}

QString TestoAttesaArchivio()
{
    return QStringLiteral("Attendere: l'archivio delle pratiche è in uso da un'altra postazione...");
}

namespace {
std::vector<LavoroAllAvvio> &lavoriAllAvvio()
{
    static std::vector<LavoroAllAvvio> l;
    return l;
}
} // namespace

void RegistraLavoroAllAvvio(LavoroAllAvvio lavoro) { lavoriAllAvvio().push_back(std::move(lavoro)); }

QString TestoAvanzamentoRisposte(qint64 fatti, qint64 totale)
{
    return QStringLiteral("Aggiornamento dei testi di ricerca delle pratiche: %1 di %2")
        .arg(num::formatNumber(double(fatti), QStringLiteral("#,##0")), num::formatNumber(double(totale), QStringLiteral("#,##0")));
}

QString TestoArchivioDanneggiato(const StatoGlobale &g)
{
    const QString via = g.bRete ? QStringLiteral("Per recuperare le pratiche spostare o rinominare il file danneggiato, "
                                                  "creare un archivio nuovo in quella cartella e ripristinarvi l'ultima copia "
                                                  "di salvataggio con il comando \"Ripristina l'archivio delle pratiche...\" "
                                                  "del menu File.")
                                : QStringLiteral("Per recuperare le pratiche spostare o rinominare il file danneggiato: al "
                                                  "prossimo avvio il programma crea un archivio nuovo, nel quale ripristinare "
                                                  "l'ultima copia di salvataggio con il comando \"Ripristina l'archivio delle "
                                                  "pratiche...\" del menu File.");
    // The engine's own (English) words go to the log, never into the message.
    return QStringLiteral("L'archivio delle pratiche \"%1\" è danneggiato e non è stato modificato.\n")
               .arg(g.dbArchivio.isOpen() ? g.dbArchivio.path() : g.PercorsoArchivio())
           + via;
}

namespace {
// An archive refused at the start is left closed, and no working database stays attached to it.
void chiudiArchivio(StatoGlobale &g)
{
    g.dbArchivio.close();
    g.dbLavoro = db::Database();
}
} // namespace

void ControllaIntegritaArchivio(StatoGlobale &g)
{
    QStringList esito;
    try {
        for (const db::Row &r : g.dbArchivio.query(QStringLiteral("PRAGMA quick_check")))
            esito << r.at(0).toString();
        if (esito.isEmpty())
            esito << QStringLiteral("quick_check: nessuna risposta");
    } catch (const db::Error &e) {
        // A file held by another station is in use, not damaged.
        if (inUso(e))
            throw;
        esito << e.detail();
    }
    if (esito == QStringList{QStringLiteral("ok")})
        return;
    const QString testo = TestoArchivioDanneggiato(g);
    chiudiArchivio(g);
    throw db::Error(testo, db::kCodeDanneggiato, esito.join(u'\n'));
}

EsitoSequenza EseguiSequenzaAvvio(StatoGlobale &g, const OpzioniSequenza &opzioni)
{
    EsitoSequenza esito;
    const QDate oggi = opzioni.oggi.isValid() ? opzioni.oggi : QDate::currentDate();
    const auto di = [&opzioni](const QString &testo) {
        if (opzioni.avanzamento)
            opzioni.avanzamento(testo);
    };

    passo(g, opzioni, kSchermataDataLimite, QStringLiteral("data limite"), [&] { g.datDataLimite = DataLimite(oggi); });

    bool cud = false;
    passo(g, opzioni, kSchermataRigaComando, QStringLiteral("riga di comando"), [&] {
        cud = RichiestoCud(ParametriRigaComando(opzioni.argomenti));
        if (cud && opzioni.mostraDatiUtente)
            opzioni.mostraDatiUtente();
    });
    if (cud) {
        esito.bTerminaPerCud = true;
        return esito;
    }

    di(QStringLiteral("Preparazione delle cartelle del programma..."));
    passo(g, opzioni, kSchermataCartelle, QStringLiteral("cartelle"), [&] { InizializzaVariabiliGlobali(g); });
    // Counted by the other stations before a copy, a restore or the settlement of a copy.
    SegnaPresenza(g);

    const bool esisteva = !g.bRete && QFileInfo::exists(g.PercorsoArchivio());
    di(g.bRete || esisteva ? QStringLiteral("Apertura dell'archivio delle pratiche...")
                           : QStringLiteral("Creazione dell'archivio e dei dati di riferimento..."));
    passo(g, opzioni, kSchermataArchivio, QStringLiteral("archivio"), [&] {
        try {
            if (g.bRete) {
                // The shared archive is never made here: a wrong server folder must not grow an empty one.
                try {
                    ApriDatabase(g);
                    schema::VerificaArchivio(g.dbArchivio, g.bEdizioneUsura);
                } catch (...) {
                    chiudiArchivio(g);
                    throw;
                }
            } else {
                const QString cartellaDati = opzioni.cartellaDatiRiferimento.isEmpty()
                                                 ? refdata::CartellaDatiRiferimento()
                                                 : opzioni.cartellaDatiRiferimento;
                g.dbArchivio = refdata::ApriOCreaArchivio(g.strCartellaDati, g.PasswordArchivio(), g.bEdizioneUsura,
                                                          g.datDataLimite, cartellaDati);
                esito.bArchivioCreato = !esisteva;
                if (esito.bArchivioCreato)
                    return; // made whole just now
            }
        } catch (const db::Error &e) {
            // A file the engine finds damaged as it opens it is told as the damage it is.
            if (e.code() == db::kCodeDanneggiato) {
                const QString testo = TestoArchivioDanneggiato(g);
                chiudiArchivio(g);
                throw db::Error(testo, db::kCodeDanneggiato, e.detail());
            }
            throw;
        }
        // Before anything is written to it: an archive with a damaged page would take the
        // changes of the start and of the work after it into a file already broken.
        ControllaIntegritaArchivio(g);
    });
    if (g.bRete)
        di(QStringLiteral("Collegamento al database di lavoro..."));
    passo(g, opzioni, kSchermataLavoro, QStringLiteral("database di lavoro"), [&] {
        if (g.bRete && !g.dbLavoro.isOpen())
            CollegaDatabaseLavoro(g);
        // A new work database holds no tables yet.
        if (g.bRete)
            schema::CreaTabelleLavoro(g.dbArchivio, g.strSchemaLavoro);
    });
    di(QStringLiteral("Verifica della struttura dell'archivio..."));
    passo(g, opzioni, kSchermataAggiornamenti, QStringLiteral("aggiornamento dell'archivio"), [&] {
        schema::OpzioniAvvio o;
        o.bRete = g.bRete;
        const schema::EsitoAggiornamento aggiornamento = schema::AggiornaArchivioAllAvvio(g.dbArchivio, o);
        esito.strAvvisoEpurazione = schema::TestoPraticheEpurate(aggiornamento.epurate);
        QString motivo;
        bool registrato = true;
        const QDateTime adesso = num::Adesso();
        for (const schema::PraticaEpurata &p : aggiornamento.epurate)
            registrato = registrato
                         && ScriviRecordErroreFatale(g, adesso,
                                                     QStringLiteral("Pratica incompleta eliminata all'avvio: ")
                                                         + schema::DescriviPraticaEpurata(p),
                                                     QStringLiteral("Avvio"), 0, &motivo);
        if (!registrato)
            esito.strAvvisoEpurazione += QStringLiteral("\nNon è stato possibile annotarlo nel file ")
                                         + g.PercorsoLogErrori() + QStringLiteral(": ") + motivo;
        if (const QString tenute = schema::TestoPraticheIncompleteTenute(aggiornamento.tenute); !tenute.isEmpty())
            esito.strAvvisoEpurazione += (esito.strAvvisoEpurazione.isEmpty() ? QString() : QStringLiteral("\n\n")) + tenute;
    });
    for (const LavoroAllAvvio &l : lavoriAllAvvio()) {
        try {
            l(g);
        } catch (const std::exception &) {
            // Left for the next start; the program works without it.
        }
    }
    di(QStringLiteral("Lettura delle preferenze..."));
    passo(g, opzioni, kSchermataPreferenze, QStringLiteral("preferenze"), [&] {
        g.strSimboloEuro = LeggiPreferenza(g.dbArchivio, QStringLiteral("SimboloEuro"), QStringLiteral("€")).toString();
        g.bMemorizzaFinestre = LeggiPreferenza(g.dbArchivio, QStringLiteral("MemorizzaFinestre"), true).toBool();
    });
    passo(g, opzioni, kSchermataDesktop, QStringLiteral("risoluzione"), [&] {
        const QSize d = opzioni.desktop.isValid() ? opzioni.desktop : QSize(1024, 768);
        RegistraDimensioniDesktop(g, d, esito.bArchivioCreato);
    });
    di(QStringLiteral("Aggiornamento dei coefficienti di raccordo..."));
    passo(g, opzioni, kSchermataCoefficienti, QStringLiteral("coefficienti di raccordo"),
          [&] { schema::EstendiCoefficientiDiCorrezione(g.dbArchivio, g.datDataLimite); });
    di(QStringLiteral("Verifica dello stato degli indici ISTAT..."));
    passo(g, opzioni, kSchermataStatoIndici, QStringLiteral("stato degli indici"), [&] {
        // An archive that came with its reference data states the date they cover, until an
        // update records a date of its own.
        const auto s = g.Impostazioni();
        const QString chiave = QStringLiteral("Aggiornamento/Indici");
        if (s->value(chiave).toString().isEmpty())
            if (const std::optional<QDate> d = refdata::UltimaDataIndici(g.dbArchivio))
                s->setValue(chiave, d->toString(QStringLiteral("dd-MM-yyyy")));
        esito.riga = StatoIndici(DataAggiornamentoIndici(g), oggi);
    });
    di(QStringLiteral("Verifica dei testi di ricerca delle pratiche..."));
    passo(g, opzioni, kSchermataRisposte, QStringLiteral("testi delle risposte"), [&] {
        schema::AggiornaTestiRisposteAllAvvio(g.dbArchivio, g.strSimboloEuro, [&](qint64 fatti, qint64 totale) {
            di(TestoAvanzamentoRisposte(fatti, totale));
        });
    });
    return esito;
}

void PreparaPreferenzeMainWindow(const db::Database &archivio)
{
    if (EsisteCampo(archivio, QStringLiteral("Preferenze"), QStringLiteral("AvvisoAggiornamentoOnLine")))
        return;
    DescrizioneCampo c;
    c.nome = QStringLiteral("AvvisoAggiornamentoOnLine");
    c.tipo = db::ColumnType::YesNo;
    c.formato = QStringLiteral("True/False");
    AggiungiCampo(archivio, QStringLiteral("Preferenze"), c);
    ScriviPreferenza(archivio, QStringLiteral("AvvisoAggiornamentoOnLine"), true);
}

} // namespace avvio
