// Runs one archive operation the way the program does, for the kill-point sweeps: a copy into a
// folder that already holds one, a case save, a restore, and every other writer of the archive
// (kScritture). Each is prepared in a folder, run in a process of its own (which the preloaded
// Interruzione library may kill at any write), then the next start is run and the result checked.
//
//   velsor_interrotto prepara  OPERAZIONE DIR
//   velsor_interrotto esegui   OPERAZIONE DIR
//   velsor_interrotto verifica OPERAZIONE DIR
//   velsor_interrotto avvio    copia|copiacollegamento DIR    (the next start alone, itself swept)
//
// OPERAZIONE: copia, copiacollegamento (the copy with its renames made as link and unlink),
// salva, ripristino or the name of a kScritture entry.
//
// Paths are taken relative to DIR, so that a folder once prepared can be copied for every run.
// Exit 0 when all went as expected; 1 with the reason on stderr otherwise.

#include "archive/Backup.h"
#include "archive/CopiaSalvata.h"
#include "archive/Ripristino.h"
#include "archive/VecchioFormato.h"
#include "archive_lists/EliminazionePratiche.h"
#include "archive_lists/Importazione.h"
#include "case_entry/TestataPratica.h"
#include "case_form/ArchivioScaglioni.h"
#include "case_form/RegistraPratica.h"
#include "ledger/PraticaCorrente.h"
#include "ledger/RigaScalare.h"
#include "main_window/Avvio.h"
#include "rate_tables/IndiciIstat.h"
#include "rate_tables/TabelleTassi.h"
#include "rate_tables/TassiUsura.h"
#include "schema/Schema.h"
#include "schema/Fixtures.h"

#include "foundation/Errore.h"
#include "foundation/Globali.h"
#include "foundation/Preferenze.h"
#include "foundation/db/Database.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QSettings>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>
#include <cstdio>

namespace {

const QString kChiave = QStringLiteral("chiave-di-prova-12");
const QString kCartellaCopie = QStringLiteral("Backup Velsor Interessi e Rivalutazione");
const QString kNomeArchivio = QStringLiteral("VelsorRiv.mdb");

struct Errore_ : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fallisci(const QString &perche) { throw Errore_(perche.toStdString()); }

void arma()
{
    using Arma = void (*)();
    if (auto f = reinterpret_cast<Arma>(dlsym(RTLD_DEFAULT, "velsor_interruzione_arma")))
        f();
}

QString archivio(const QString &dir) { return dir + QStringLiteral("/dati/") + kNomeArchivio; }
QString base(const QString &dir) { return dir + QStringLiteral("/chiavetta"); }
QString cartella(const QString &dir) { return base(dir) + '/' + kCartellaCopie; }

db::Database apri(const QString &file) { return db::Database::open(file, kChiave, db::OpenMode::ReadWrite); }

QString chiaveDi(qint32 numero)
{
    ledger::SchedaPratica s;
    s.Numero = numero;
    s.Anno = 2008;
    s.ProgressivoPratica = 1;
    return ledger::ChiavePratica(s);
}

void inserisciCaso(const db::Database &d, qint32 numero, const QString &creditore, const QDateTime &quando)
{
    const QString k = chiaveDi(numero);
    d.exec(QStringLiteral("INSERT INTO Dati (Anno, Numero, ProgressivoPratica, Chiave, Creditore, Debitore, UltimaModifica, "
                          "Capitale, CapitaleE, Precetto, PrecettoE, DataInizio, DataFine, TassoDaUtilizzare_19_1_9) "
                          "VALUES (2008, ?, 1, ?, ?, 'Bianchi', ?, 0, 1000.5, 0, 1200.25, '2001-01-01', '2008-12-31', "
                          "'MORA7')"),
           {numero, k, creditore, quando});
    for (int i = 0; i < 2; ++i)
        d.exec(QStringLiteral("INSERT INTO ScalTot (Tasso, Data, AnticipoE, Chiave, Causale, TassoAuto, TassoDebitore, "
                              "Accessorio) VALUES (2.5, ?, ?, ?, ?, 0, 0, 0)"),
               {QDate(2001, 1 + i, 1), 100.0 * (i + 1), k, QStringLiteral("Pagamento %1 di %2").arg(i + 1).arg(creditore)});
    d.exec(QStringLiteral("INSERT INTO Scaglioni (IDScaglione, Chiave, DataInizio, DataFine, ImportoMinimo, ImportoMassimo, "
                          "ImportoMinimoE, ImportoMassimoE, Tasso, Valuta, TassoDebitore) VALUES (?, ?, '2001-01-01', "
                          "'2008-12-31', 0, 5000, 0, 5000, 9.5, 'E', 0)"),
           {numero, k});
}

// Every row of the tables an operation writes, as text. The save stamps the case with the time
// it is stored: a time of this century's third decade or later reads "<ora>".
QByteArray istantanea(const db::Database &d)
{
    QByteArray out;
    for (const char *t : {"Dati", "ScalTot", "Scaglioni", "RaccoltaInformazioni", "Preferenze", "Scal"}) {
        const QString nome = QString::fromLatin1(t);
        if (!d.hasTable(nome))
            continue;
        for (const db::Row &r : d.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(nome))) {
            QStringList celle;
            for (int i = 0; i < r.size(); ++i) {
                const QVariant &v = r.at(i);
                if (r.names().at(i).compare(QLatin1String("UltimaModifica"), Qt::CaseInsensitive) == 0 && !v.isNull()
                    && v.toDateTime().date().year() >= 2020)
                    celle << QStringLiteral("<ora>");
                else
                    celle << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            out += (nome + ':' + celle.join('|') + '\n').toUtf8();
        }
    }
    return out;
}

void scrivi(const QString &file, const QByteArray &dati)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(dati) != dati.size())
        fallisci(QStringLiteral("impossibile scrivere %1").arg(file));
}

QByteArray leggi(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        fallisci(QStringLiteral("impossibile leggere %1").arg(file));
    return f.readAll();
}

bool copiaFile(const QString &da, const QString &a)
{
    QFile::remove(a);
    return QFile::copy(da, a);
}

// ---- the copy ---------------------------------------------------------------------------------

bool salvaCopia(const db::Database &live, const QString &file, const QString &cartellaBase, QString *errore)
{
    archive::Backup b;
    b.setTable(QStringLiteral("Salvataggi"));
    b.setDbPassword(kChiave);
    b.setDB(live);
    b.setSourceFile(file);
    b.selectBaseFolder([&](const QString &) { return cartellaBase; });
    b.setBackupFolder(kCartellaCopie);
    b.setBackupFile(kNomeArchivio);
    b.setVersione(QStringLiteral("1.2.2"));
    b.setIdEdizione(archive::IdEdizione(false));
    b.setBackupTables(QStringLiteral("Dati|Preferenze|RaccoltaInformazioni|Scaglioni|ScalTot"));
    arma();
    b.execBackup();
    *errore = b.errorMessage();
    return b.ok();
}

void preparaCopia(const QString &dir)
{
    QDir().mkpath(dir + QStringLiteral("/dati"));
    QDir().mkpath(base(dir));
    const db::Database live = schema::CreaArchivio(archivio(dir), kChiave, false, QDate(2030, 12, 31));
    for (int n = 1; n <= 3; ++n)
        inserisciCaso(live, n, QStringLiteral("Rossi"), QDateTime(QDate(2008, 5, 1), QTime(10, 0)));
    QString errore;
    if (!salvaCopia(live, archivio(dir), base(dir), &errore))
        fallisci(errore);
    // The second copy will hold one case more than the first.
    inserisciCaso(live, 4, QStringLiteral("Rossi"), QDateTime(QDate(2008, 5, 1), QTime(10, 0)));
}

void eseguiCopia(const QString &dir)
{
    const db::Database live = apri(archivio(dir));
    QString errore;
    if (!salvaCopia(live, archivio(dir), base(dir), &errore))
        fallisci(errore);
}

int praticheDi(const QString &file)
{
    return db::Database::open(file, kChiave, db::OpenMode::ReadOnly).scalar(QStringLiteral("SELECT count(*) FROM Dati")).toInt();
}

// The archive copy's part of a start, counted and killed like the copy.
void avvioCopia(const QString &dir)
{
    const db::Database live = apri(archivio(dir));
    arma();
    const archive::EsitoCopieInterrotte esito = archive::CompletaCopieInterrotte(live);
    if (!esito.errori.isEmpty())
        fallisci(QStringLiteral("all'avvio: ") + esito.errori.join(QStringLiteral("; ")));
}

void verificaCopia(const QString &dir)
{
    // The next start, as the program makes it.
    const db::Database live = apri(archivio(dir));
    const archive::EsitoCopieInterrotte esito = archive::CompletaCopieInterrotte(live);
    if (!esito.errori.isEmpty())
        fallisci(QStringLiteral("all'avvio: ") + esito.errori.join(QStringLiteral("; ")));
    if (live.hasTable(QStringLiteral("SalvataggiInCorso"))
        && live.scalar(QStringLiteral("SELECT count(*) FROM SalvataggiInCorso")).toInt() != 0)
        fallisci(QStringLiteral("la nota della copia in corso è rimasta"));

    const QString F = cartella(dir);
    QStringList copie;
    for (const QString &f : QDir(F).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (f.endsWith(QStringLiteral(".parziale")) || f.endsWith(QStringLiteral("-journal")))
            fallisci(QStringLiteral("resta il file %1").arg(f));
        copie << F + '/' + f;
    }
    QStringList condotte;
    const db::Rows righe = live.query(QStringLiteral("SELECT IDBackup, Percorso, Pratiche FROM Salvataggi ORDER BY IDBackup"));
    if (righe.size() != 1 && righe.size() != 2)
        fallisci(QStringLiteral("%1 righe nel registro").arg(righe.size()));
    for (const db::Row &r : righe) {
        const qint32 id = qint32(r.at(0).toLongLong());
        const archive::CopiaDelSalvataggio c = archive::CercaCopiaDelSalvataggio(live, QStringLiteral("Salvataggi"), id, kNomeArchivio);
        if (c.superata || c.file.isEmpty())
            fallisci(QStringLiteral("la riga %1 (%2) non porta ad alcun file").arg(id).arg(r.at(1).toString()));
        if (!QFileInfo(c.file).isFile())
            fallisci(QStringLiteral("la riga %1 porta a %2, che non esiste").arg(id).arg(c.file));
        const int n = praticheDi(c.file);
        if (n != r.at(2).toInt())
            fallisci(QStringLiteral("la riga %1 registra %2 pratiche, %3 ne contiene %4").arg(id).arg(r.at(2).toInt()).arg(c.file).arg(n));
        // The first copy held 3 cases, the second 4.
        if (n != 2 + id)
            fallisci(QStringLiteral("la riga %1 porta a una copia di %2 pratiche").arg(id).arg(n));
        condotte << c.file;
    }
    for (const QString &f : copie)
        if (!condotte.contains(f))
            fallisci(QStringLiteral("la copia %1 non ha la sua riga nel registro").arg(f));
}

// ---- the case save ----------------------------------------------------------------------------

case_form::DatiRegistrazione datiSalvataggio()
{
    case_form::DatiRegistrazione dati;
    ledger::SchedaPratica &p = dati.pratica;
    p.Anno = 2008;
    p.Numero = 2;
    p.ProgressivoPratica = 1;
    p.Chiave = chiaveDi(2);
    p.Calcolata = true;
    p.Euro = true;
    p.CapitaleE = 2500;
    p.PrecettoE = 2600;
    p.DataInizio = QDate(2003, 1, 1);
    p.DataFine = QDate(2010, 12, 31);
    p.TassoDaUtilizzare = 255;
    p.TassoDaUtilizzare_Deb = 255;
    p.CategoriaOperazione = -1;
    p.GiorniInAnno = 365;
    for (int i = 0; i < 6; ++i) {
        ledger::RigaScalare r;
        r.Data = QDate(2004 + i, 3, 15);
        r.AnticipoE = -100.0 * (i + 1);
        r.Tasso = 3.0f;
        r.ValutaOriginaria = QStringLiteral("E");
        r.Causale = QStringLiteral("movimento %1").arg(i + 1);
        dati.righeUtente.push_back(r);
    }
    return dati;
}

void salva(const QString &file)
{
    const db::Database d = apri(file);
    arma();
    if (!case_form::RegistraPratica(d, NomeTabella(QStringLiteral("Scal")), datiSalvataggio()))
        fallisci(QStringLiteral("la pratica non è stata registrata"));
}

void preparaSalva(const QString &dir)
{
    QDir().mkpath(dir + QStringLiteral("/dati"));
    {
        const db::Database live = schema::CreaArchivio(archivio(dir), kChiave, false, QDate(2030, 12, 31));
        for (int n = 1; n <= 3; ++n)
            inserisciCaso(live, n, QStringLiteral("Rossi"), QDateTime(QDate(2008, 5, 1), QTime(10, 0)));
        scrivi(dir + QStringLiteral("/prima.txt"), istantanea(live));
    }
    const QString gemello = dir + QStringLiteral("/gemello.mdb");
    if (!copiaFile(archivio(dir), gemello))
        fallisci(QStringLiteral("copia del gemello"));
    salva(gemello);
    scrivi(dir + QStringLiteral("/dopo.txt"), istantanea(apri(gemello)));
    QFile::remove(gemello);
}

// ---- the restore ------------------------------------------------------------------------------

archive::EsitoRipristino ripristina(const QString &file, const QString &copia)
{
    const db::Database live = apri(file);
    const std::unique_ptr<archive::CopiaSalvata> c = archive::ApriCopiaSalvata(copia, kChiave);
    archive::ControllaCopia(*c, {false, QStringLiteral("1.2.2")});
    archive::RichiestaRipristino r;
    r.dataCopia = QDateTime(QDate(2009, 1, 1), QTime(12, 0));
    r.adesso = QDateTime(QDate(2009, 2, 2), QTime(9, 0));
    arma();
    return archive::RipristinaCopia(live, *c, r);
}

QString copiaDaRipristinare(const QString &dir) { return dir + QStringLiteral("/copia/") + kNomeArchivio; }

void preparaRipristino(const QString &dir)
{
    QDir().mkpath(dir + QStringLiteral("/dati"));
    QDir().mkpath(dir + QStringLiteral("/altra"));
    QDir().mkpath(dir + QStringLiteral("/copia"));
    {
        const db::Database live = schema::CreaArchivio(archivio(dir), kChiave, false, QDate(2030, 12, 31));
        for (int n = 1; n <= 3; ++n)
            inserisciCaso(live, n, QStringLiteral("Rossi"), QDateTime(QDate(2008, 5, 1), QTime(10, 0)));
        schema::RicostruisciRaccoltaInformazioni(live, QStringLiteral("€"));
        scrivi(dir + QStringLiteral("/prima.txt"), istantanea(live));
    }
    {
        // The copy: case 2 changed later, case 4 new, case 1 older than the live one.
        const QString altra = dir + QStringLiteral("/altra/") + kNomeArchivio;
        const db::Database d = schema::CreaArchivio(altra, kChiave, false, QDate(2030, 12, 31));
        inserisciCaso(d, 1, QStringLiteral("Vecchio"), QDateTime(QDate(2007, 5, 1), QTime(10, 0)));
        inserisciCaso(d, 2, QStringLiteral("Verdi"), QDateTime(QDate(2008, 9, 1), QTime(10, 0)));
        inserisciCaso(d, 4, QStringLiteral("Neri"), QDateTime(QDate(2008, 9, 2), QTime(10, 0)));
        QDir().mkpath(dir + QStringLiteral("/base"));
        QString errore;
        if (!salvaCopia(d, altra, dir + QStringLiteral("/base"), &errore))
            fallisci(errore);
        if (!copiaFile(dir + QStringLiteral("/base/") + kCartellaCopie + '/' + kNomeArchivio, copiaDaRipristinare(dir)))
            fallisci(QStringLiteral("copia da ripristinare"));
    }
    const QString gemello = dir + QStringLiteral("/gemello.mdb");
    if (!copiaFile(archivio(dir), gemello))
        fallisci(QStringLiteral("copia del gemello"));
    const archive::EsitoRipristino e = ripristina(gemello, copiaDaRipristinare(dir));
    if (!e.eseguito || e.aggiornate != 1 || e.aggiunte != 1)
        fallisci(QStringLiteral("il ripristino di prova non ha dato 1 pratica aggiornata e 1 aggiunta"));
    scrivi(dir + QStringLiteral("/dopo.txt"), istantanea(apri(gemello)));
    QFile::remove(gemello);
}

// Wholly as before or wholly as after, once the next start has opened the archive.
void verificaTuttoONiente(const QString &dir)
{
    const QByteArray ora = istantanea(apri(archivio(dir)));
    if (ora != leggi(dir + QStringLiteral("/prima.txt")) && ora != leggi(dir + QStringLiteral("/dopo.txt")))
        fallisci(QStringLiteral("l'archivio non è né com'era prima né com'è dopo:\n") + QString::fromUtf8(ora));
}


// ---- the other writers of the archive ---------------------------------------------------------
//
// Each is prepared in the folder (prima.txt: the whole archive before), run once on a twin of the
// folder (dopo.txt: the whole archive after) and checked by tuttoONiente. The start-up ones are
// checked by the next start instead: it must bring the archive to what a whole start and the one
// after it make (dopo.txt).

// The program's state over the folder, as a start sets it up: the data folder dir/dati, the
// settings in dir/impostazioni.ini, the archive keyed with kChiave.
struct Stato
{
    StatoGlobale g;
    explicit Stato(const QString &dir)
    {
        ImpostaEdizione(g, false, QStringLiteral("1.2.2"));
        g.strCartellaProgramma = dir + QStringLiteral("/dati");
        g.strCartellaRisorse = dir + QStringLiteral("/risorse");
        g.strFileImpostazioni = dir + QStringLiteral("/impostazioni.ini");
        g.Impostazioni()->setValue(QString::fromLatin1(kChiavePasswordArchivio), kChiave);
        InizializzaVariabiliGlobali(g);
    }
    void apri() { g.dbArchivio = ::apri(g.PercorsoArchivio()); }
};

// Every table and view of the archive, with its rows, as text: no archive at all reads "<nessuno>".
// A time of this century's third decade or later (what the run stamps "now") reads "<ora>".
QByteArray istantaneaIntera(const QString &file)
{
    if (!QFileInfo::exists(file))
        return "<nessuno>\n";
    const db::Database d = apri(file);
    QByteArray out;
    for (const db::Row &r : d.query(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY type, name")))
        out += (r.at(0).toString() + ' ' + r.at(1).toString() + ": " + r.at(2).toString() + '\n').toUtf8();
    for (const db::Row &t : d.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))) {
        const QString nome = t.at(0).toString();
        out += ("== " + nome + '\n').toUtf8();
        for (const db::Row &r : d.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(db::quoteIdentifier(nome)))) {
            QStringList celle;
            for (const QVariant &v : r.values()) {
                if (v.typeId() == QMetaType::QDateTime && v.toDateTime().date().year() >= 2020)
                    celle << QStringLiteral("<ora>");
                else
                    celle << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            out += (celle.join('|') + '\n').toUtf8();
        }
    }
    return out;
}

bool copiaCartella(const QString &da, const QString &a)
{
    QDir().mkpath(a);
    QDirIterator it(da, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QString dest = a + f.mid(da.size());
        if (it.fileInfo().isDir() ? !QDir().mkpath(dest) : !QFile::copy(f, dest))
            return false;
    }
    return true;
}

// The start as the program makes it, the archive copies' settling of a copy cut short among its
// works, on a fixed day.
void avvia(const QString &dir, bool armata)
{
    static const bool registrato = [] {
        avvio::RegistraLavoroAllAvvio([](StatoGlobale &g) { archive::CompletaCopieInterrotte(g.dbArchivio); });
        return true;
    }();
    (void)registrato;
    Stato s(dir);
    avvio::OpzioniSequenza o;
    o.oggi = QDate(2026, 6, 30);
    o.desktop = QSize(1280, 1024);
    o.cartellaDatiRiferimento = QFileInfo(dir + QStringLiteral("/riferimento")).isDir() ? dir + QStringLiteral("/riferimento")
                                                                                          : QStringLiteral(VELSOR_DATI_RIFERIMENTO);
    if (armata)
        arma();
    avvio::EseguiSequenzaAvvio(s.g, o);
}

// An archive of the oldest layout, with cases to keep and an empty one the purge removes.
void preparaArchivioVecchio(const QString &dir)
{
    QDir().mkpath(dir + QStringLiteral("/dati"));
    const db::Database d = db::Database::open(archivio(dir), kChiave, db::OpenMode::Create);
    d.setApplicationId(schema::IdApplicazioneArchivio(false));
    fixtures::creaArchivioVecchio(d);
    for (int n = 1; n <= 2; ++n)
        fixtures::inserisci(d, QStringLiteral("Dati"),
                            {{"Anno", 2008}, {"Numero", n}, {"ProgressivoPratica", 1}, {"Chiave", chiaveDi(n)},
                             {"Euro", true}, {"Capitale", 0.0}, {"Precetto", 0.0}, {"CapitaleE", 1000.5 * n},
                             {"PrecettoE", 1200.25 * n}, {"TassoFisso", true}, {"TassoDaUtilizzare", 3}});
    fixtures::inserisci(d, QStringLiteral("Dati"),
                        {{"Anno", 2008}, {"Numero", 3}, {"ProgressivoPratica", 1}, {"Chiave", chiaveDi(3)},
                         {"Capitale", 0.0}, {"Precetto", 0.0}, {"CapitaleE", 0.0}, {"PrecettoE", 0.0}});
    fixtures::inserisci(d, QStringLiteral("PraticheEsaurite"), {{"Anno", 2000}, {"Numero", 9}, {"Capitale", 250.5}});
    d.exec(QStringLiteral("INSERT INTO ScalTot (Tasso, Data, AnticipoE, Chiave, Causale) VALUES (1, '2002-01-01', 5, ?, "
                          "'della pratica vuota')"),
           {chiaveDi(3)});
    d.exec(QStringLiteral("INSERT INTO Scaglioni (IDScaglione, ImportoMinimo, Valuta) VALUES (1, 1936.27, 'L')"));
}

// An archive of today's layout with three cases.
void preparaArchivio(const QString &dir)
{
    Stato s(dir);
    const db::Database live = schema::CreaArchivio(archivio(dir), kChiave, false, QDate(2030, 12, 31));
    for (int n = 1; n <= 3; ++n)
        inserisciCaso(live, n, QStringLiteral("Rossi"), QDateTime(QDate(2008, 5, 1), QTime(10, 0)));
    schema::RicostruisciRaccoltaInformazioni(live, QStringLiteral("€"));
}

archive_lists::RigaPratica rigaDi(qint32 numero)
{
    archive_lists::RigaPratica r;
    r.Numero = numero;
    r.Anno = 2008;
    r.ProgressivoPratica = 1;
    return r;
}

// An earlier installation's folder beside the archive, holding two cases of its own.
QString cartellaPrecedente(const QString &dir) { return dir + QStringLiteral("/precedente"); }

void preparaImportazione(const QString &dir)
{
    preparaArchivio(dir);
    QDir().mkpath(cartellaPrecedente(dir));
    const db::Database p = schema::CreaArchivio(cartellaPrecedente(dir) + '/' + kNomeArchivio, kChiave, false,
                                                QDate(2030, 12, 31));
    schema::CreaTabella(p, QStringLiteral("TassiDebitori"));
    for (int n = 5; n <= 6; ++n)
        inserisciCaso(p, n, QStringLiteral("Gialli"), QDateTime(QDate(2007, 5, 1), QTime(10, 0)));
}

using Lavoro = void (*)(const QString &dir);
struct Scrittura
{
    const char *nome;
    Lavoro prepara;
    Lavoro esegui; // arms the count just before the writing
    bool avvio;    // checked by the next start
    Lavoro controllo = nullptr; // what else the operation writes, checked after a kill
    bool invariata = false;     // a whole run refuses and leaves the archive as it was
};

// The shipped reference data cut to their first rows: the same first start, with a tenth of
// the writes to sweep.
void preparaPrimoAvvio(const QString &dir)
{
    const QString da = QStringLiteral(VELSOR_DATI_RIFERIMENTO);
    QDirIterator it(da, {QStringLiteral("*.csv")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QString a = dir + QStringLiteral("/riferimento") + f.mid(da.size());
        QDir().mkpath(QFileInfo(a).path());
        const QList<QByteArray> righe = leggi(f).split('\n');
        scrivi(a, righe.mid(0, 25).join('\n') + '\n');
    }
}

// The table editors' rows: a rate, a yield and a usury rate of the user's.
const QDate kDataUtente(2008, 1, 1);
const QDate kDataRendimento(2010, 1, 1); // after the shipped yields

// One editor write on the archive of the folder; armed just before it when asked.
template <typename F>
void scriviTabella(const QString &dir, bool armata, F &&scrittura)
{
    Stato s(dir);
    s.apri();
    if (armata)
        arma();
    scrittura(s.g);
}

void inserisciTasso(const StatoGlobale &g)
{
    rate_tables::InserisciTasso(g.dbArchivio, rate_tables::TipoDelTasso(g, 0), kDataUtente, 3.0);
}

rate_tables::TipoTasso rendistato(const StatoGlobale &g) { return rate_tables::TipoDelTasso(g, rate_tables::kRendistato); }

void inserisciRendimento(const StatoGlobale &g)
{
    rate_tables::InserisciRendimento(g.dbArchivio, rendistato(g), kDataRendimento, num::Currency::fromDouble(4.5),
                                     num::Currency::fromDouble(12.5), num::Currency::fromDouble(3.9375));
}

rate_tables::TassoUsuraDigitato tassoUsura(double medio)
{
    rate_tables::TassoUsuraDigitato t;
    t.PeriodoDal = kDataUtente;
    t.PeriodoAl = QDate(2008, 3, 31);
    t.IDCategoriaOperazione = 1;
    t.ImportoMinimo = num::Currency{};
    t.ImportoMassimo = num::Currency::fromWhole(5000);
    t.TassoMedio = medio;
    return t;
}

// The archive with the row a change or a delete then works on; the usury row's key is kept in
// the folder.
void preparaConTasso(const QString &dir)
{
    preparaArchivio(dir);
    scriviTabella(dir, false, inserisciTasso);
}
void preparaConRendimento(const QString &dir)
{
    preparaArchivio(dir);
    scriviTabella(dir, false, inserisciRendimento);
}
void preparaConTassoUsura(const QString &dir)
{
    preparaArchivio(dir);
    scriviTabella(dir, false, [&](const StatoGlobale &g) {
        scrivi(dir + QStringLiteral("/usura.txt"), QByteArray::number(rate_tables::InserisciTassoUsura(g.dbArchivio, tassoUsura(9.5))));
    });
}
qint32 idUsura(const QString &dir) { return leggi(dir + QStringLiteral("/usura.txt")).toInt(); }

const Scrittura kScritture[] = {
    {"primoavvio", preparaPrimoAvvio, [](const QString &dir) { avvia(dir, true); }, true},
    {"aggiornamento", preparaArchivioVecchio, [](const QString &dir) { avvia(dir, true); }, true},
    {"cancellazione", preparaArchivio,
     [](const QString &dir) {
         const db::Database d = apri(archivio(dir));
         arma();
         if (archive_lists::EliminaPraticheSelezionate(d, {rigaDi(2)}).eseguite != 1)
             fallisci(QStringLiteral("la pratica non è stata cancellata"));
     },
     false},
    {"esaurite", preparaArchivio,
     [](const QString &dir) {
         const db::Database d = apri(archivio(dir));
         arma();
         if (archive_lists::ArchiviaPraticheEsaurite(d, {rigaDi(2)}).eseguite != 1)
             fallisci(QStringLiteral("la pratica non è stata archiviata"));
     },
     false},
    {"duplicazione", preparaArchivio,
     [](const QString &dir) {
         case_entry::TestataPratica t(apri(archivio(dir)), case_entry::ModoTestata::Duplica, QDate(2009, 3, 1),
                                      QDateTime(QDate(2009, 3, 1), QTime(9, 0)));
         case_entry::CaselleTestata c = t.Apri(chiaveDi(2), 0, false).caselle;
         c.txtDebitore = QStringLiteral("Azzurri");
         arma();
         if (!t.Conferma(c).confermata)
             fallisci(QStringLiteral("la pratica non è stata duplicata"));
     },
     false},
    {"importazione", preparaImportazione,
     [](const QString &dir) {
         Stato s(dir);
         s.apri();
         arma();
         const archive_lists::EsitoImportazione e =
             archive_lists::EseguiImportazione(s.g, cartellaPrecedente(dir), {}, nullptr, QDateTime(QDate(2009, 3, 1), QTime(9, 0)));
         if (e.stato == archive_lists::EsitoImportazione::Stato::Rifiutata)
             fallisci(QStringLiteral("importazione rifiutata: ") + e.messaggio);
     },
     false,
     // The import's safety copy is the archive as it was before, whole, or not there at all.
     [](const QString &dir) {
         Stato s(dir);
         const QString copia = archive_lists::PercorsoCopiaSicurezza(s.g);
         if (QFileInfo::exists(copia) && istantaneaIntera(copia) != leggi(dir + QStringLiteral("/prima.txt")))
             fallisci(QStringLiteral("la copia di sicurezza non è l'archivio di prima"));
     }},
    {"tassi", preparaConTasso,
     [](const QString &dir) {
         scriviTabella(dir, true, [](const StatoGlobale &g) {
             rate_tables::ModificaTasso(g.dbArchivio, rate_tables::TipoDelTasso(g, 0), kDataUtente, QDate(2009, 1, 1), 2.5);
         });
     },
     false},
    {"tassonuovo", preparaArchivio, [](const QString &dir) { scriviTabella(dir, true, inserisciTasso); }, false},
    {"tassocancellato", preparaConTasso,
     [](const QString &dir) {
         scriviTabella(dir, true, [](const StatoGlobale &g) {
             rate_tables::CancellaTasso(g.dbArchivio, rate_tables::TipoDelTasso(g, 0), kDataUtente);
         });
     },
     false},
    {"rendimentonuovo", preparaArchivio, [](const QString &dir) { scriviTabella(dir, true, inserisciRendimento); }, false},
    {"rendimentomodificato", preparaConRendimento,
     [](const QString &dir) {
         scriviTabella(dir, true, [](const StatoGlobale &g) {
             rate_tables::ModificaRendimento(g.dbArchivio, rendistato(g), kDataRendimento, QDate(2010, 2, 1),
                                             num::Currency::fromDouble(5), num::Currency::fromDouble(12.5),
                                             num::Currency::fromDouble(4.375));
         });
     },
     false},
    {"rendimentocancellato", preparaConRendimento,
     [](const QString &dir) {
         scriviTabella(dir, true,
                       [](const StatoGlobale &g) { rate_tables::CancellaTasso(g.dbArchivio, rendistato(g), kDataRendimento); });
     },
     false},
    {"usuranuovo", preparaArchivio,
     [](const QString &dir) {
         scriviTabella(dir, true, [](const StatoGlobale &g) { rate_tables::InserisciTassoUsura(g.dbArchivio, tassoUsura(9.5)); });
     },
     false},
    {"usuramodificato", preparaConTassoUsura,
     [](const QString &dir) {
         scriviTabella(dir, true, [id = idUsura(dir)](const StatoGlobale &g) {
             rate_tables::ModificaTassoUsura(g.dbArchivio, id, tassoUsura(10.25));
         });
     },
     false},
    {"usuracancellata", preparaConTassoUsura,
     [](const QString &dir) {
         scriviTabella(dir, true, [id = idUsura(dir)](const StatoGlobale &g) { rate_tables::CancellaTassoUsura(g.dbArchivio, id); });
     },
     false},
    {"indici", preparaArchivio,
     [](const QString &dir) {
         rate_tables::MesiIndice m{};
         for (int i = 0; i < 12; ++i)
             m[std::size_t(i)] = 100.0 + i * 0.37;
         scriviTabella(dir, true, [&m](const StatoGlobale &g) {
             rate_tables::RegistraAnnoIndici(g.dbArchivio, rate_tables::SerieModificabile(g, 0), 2009, m);
         });
     },
     false},
    {"preferenze", preparaArchivio,
     [](const QString &dir) {
         const db::Database d = apri(archivio(dir));
         arma();
         ScriviPreferenze(d, {{QStringLiteral("AllineaPulsantiInAlto"), true},
                              {QStringLiteral("MostraNovità"), false},
                              {QStringLiteral("MostraCopyRight"), false},
                              {QStringLiteral("MemorizzaFinestre"), false}});
     },
     false},
};

// ---- the case window's writers, the copy log's and the old-format restore's -------------------

// A writer run from inside the folder, so that the paths it stores (the copy log's) are the same
// in the twin that makes dopo.txt and in every swept run.
struct NellaCartella
{
    QString precedente = QDir::currentPath();
    explicit NellaCartella(const QString &dir)
    {
        if (!QDir::setCurrent(dir))
            fallisci(QStringLiteral("cartella mancante: ") + dir);
    }
    ~NellaCartella() { QDir::setCurrent(precedente); }
    NellaCartella(const NellaCartella &) = delete;
    NellaCartella &operator=(const NellaCartella &) = delete;
};

const QDateTime kAdessoFinestra(QDate(2009, 3, 1), QTime(9, 0));

// "Nuovo": the header of case 9/2008, confirmed; armed just before the confirmation when asked.
void testataNuova(const QString &dir, bool armata)
{
    case_entry::TestataPratica t(apri(archivio(dir)), case_entry::ModoTestata::Nuovo, kAdessoFinestra.date(), kAdessoFinestra);
    case_entry::CaselleTestata c;
    c.txtNumero = QStringLiteral("9");
    c.txtAnno = QStringLiteral("2008");
    c.txtCreditore = QStringLiteral("Viola");
    c.txtDebitore = QStringLiteral("Grigi");
    c.txtCausaleCredito = QStringLiteral("fattura 12 del 2007");
    c = t.Apri({}, 0, false, c).caselle;
    if (armata)
        arma();
    if (!t.Conferma(c).confermata)
        fallisci(QStringLiteral("la testata della pratica nuova non è stata confermata"));
}

case_form::RigaScaglioneArchivio scaglione(QDate dal, QDate al, qint64 minimo, qint64 massimo, double tasso)
{
    case_form::RigaScaglioneArchivio r;
    r.DataInizio = dal;
    r.DataFine = al;
    r.ImportoMinimo = r.ImportoMinimoE = num::Currency::fromWhole(minimo);
    r.ImportoMassimo = r.ImportoMassimoE = num::Currency::fromWhole(massimo);
    r.Tasso = num::Currency::fromDouble(tasso);
    r.Valuta = QStringLiteral("E");
    return r;
}

// The brackets the editor saves: two periods, the first of two bands.
std::vector<case_form::RigaScaglioneArchivio> scaglioniNuovi()
{
    return {scaglione(QDate(2001, 1, 1), QDate(2004, 12, 31), 0, 5000, 8.5),
            scaglione(QDate(2001, 1, 1), QDate(2004, 12, 31), 5000, 100000, 9.25),
            scaglione(QDate(2005, 1, 1), QDate(2008, 12, 31), 0, 100000, 7.75)};
}

// A new case left in the archive by its header and its brackets, never saved: what the close
// of the case window removes when the user abandons it.
void preparaAbbandonata(const QString &dir)
{
    preparaArchivio(dir);
    testataNuova(dir, false);
    const db::Database d = apri(archivio(dir));
    case_form::SalvaScaglioni(d, chiaveDi(9), false, scaglioniNuovi());
    case_form::SalvaScaglioni(d, chiaveDi(9), true, {scaglione(QDate(2001, 1, 1), QDate(2008, 12, 31), 0, 9000, 4.5)});
}

// The copy folders a search of the restore window finds: two copies of another archive, and a
// folder whose file is no copy.
QStringList cartelleTrovate()
{
    QStringList c;
    for (int i = 1; i <= 3; ++i)
        c << QStringLiteral("./trovate%1/").arg(i) + kCartellaCopie;
    return c;
}

void preparaCopieTrovate(const QString &dir)
{
    preparaArchivio(dir);
    NellaCartella qui(dir);
    QDir().mkpath(QStringLiteral("./altra"));
    const QString altra = QStringLiteral("./altra/") + kNomeArchivio;
    const db::Database d = schema::CreaArchivio(altra, kChiave, false, QDate(2030, 12, 31));
    inserisciCaso(d, 5, QStringLiteral("Neri"), QDateTime(QDate(2008, 9, 2), QTime(10, 0)));
    inserisciCaso(d, 6, QStringLiteral("Neri"), QDateTime(QDate(2008, 9, 3), QTime(10, 0)));
    for (int i = 0; i < 2; ++i) {
        const QString base = cartelleTrovate().at(i).section('/', 0, 1);
        QDir().mkpath(base);
        QString errore;
        if (!salvaCopia(d, altra, base, &errore))
            fallisci(errore);
    }
    QDir().mkpath(cartelleTrovate().at(2));
    scrivi(cartelleTrovate().at(2) + '/' + kNomeArchivio, QByteArray(8192, 'x'));
}

void preparaDueCopie(const QString &dir)
{
    preparaArchivio(dir);
    NellaCartella qui(dir);
    QDir().mkpath(base(QStringLiteral(".")));
    const db::Database live = apri(archivio(QStringLiteral(".")));
    for (int i = 0; i < 2; ++i) {
        QString errore;
        if (!salvaCopia(live, archivio(QStringLiteral(".")), base(QStringLiteral(".")), &errore))
            fallisci(errore);
    }
}

// ---- the old-format restore: a copy gathered from removable media, then restored

QString unita(const QString &dir) { return dir + QStringLiteral("/supporto"); }
QString cartellaBackup(const QString &dir) { return Stato(dir).g.CartellaBackup(); }

QByteArray infoSupporto(int supporto, int totale)
{
    return QStringLiteral("Data: 12/03/2004 10:15:30\r\nTotale supporti: %1\r\nSupporto: %2\r\nVersione: 19.0.3\r\n")
        .arg(totale)
        .arg(supporto)
        .toUtf8();
}

// The copy on two media: a copy made by this program of another archive (case 1 older than the
// live one, case 2 changed later, case 4 new), cut in two volumes. Both volumes lie on the one
// medium folder; Backup.info tells which medium is in, and the test changes it when asked.
void preparaVolumi(const QString &dir)
{
    preparaArchivio(dir);
    QDir().mkpath(dir + QStringLiteral("/altra"));
    const QString altra = dir + QStringLiteral("/altra/") + kNomeArchivio;
    const db::Database d = schema::CreaArchivio(altra, kChiave, false, QDate(2030, 12, 31));
    inserisciCaso(d, 1, QStringLiteral("Vecchio"), QDateTime(QDate(2007, 5, 1), QTime(10, 0)));
    inserisciCaso(d, 2, QStringLiteral("Verdi"), QDateTime(QDate(2008, 9, 1), QTime(10, 0)));
    inserisciCaso(d, 4, QStringLiteral("Neri"), QDateTime(QDate(2008, 9, 2), QTime(10, 0)));
    QDir().mkpath(dir + QStringLiteral("/base"));
    QString errore;
    if (!salvaCopia(d, altra, dir + QStringLiteral("/base"), &errore))
        fallisci(errore);
    const QByteArray intera = leggi(dir + QStringLiteral("/base/") + kCartellaCopie + '/' + kNomeArchivio);
    QDir().mkpath(unita(dir));
    const qsizetype meta = intera.size() / 2 + 1;
    scrivi(unita(dir) + QStringLiteral("/Bkp") + kNomeArchivio + '1', intera.left(meta));
    scrivi(unita(dir) + QStringLiteral("/Bkp") + kNomeArchivio + '2', intera.mid(meta));
    scrivi(unita(dir) + QStringLiteral("/Backup.info"), infoSupporto(1, 2));
    scrivi(dir + QStringLiteral("/unita.txt"), intera);
}

// The whole copy of the release before the volumes, here a Jet file: the only one to hand holds
// no cases, so the restore gathers it and then refuses it.
void preparaVecchioJet(const QString &dir)
{
    preparaArchivio(dir);
    QDir().mkpath(unita(dir));
    const QByteArray jet = leggi(QStringLiteral(VELSOR_CAMPIONE_JET));
    scrivi(unita(dir) + QStringLiteral("/BackupPratiche.mdb"), jet);
    scrivi(dir + QStringLiteral("/unita.txt"), jet);
}

// The restore as "Ripristina da vecchi salvataggi ante luglio 2008" runs it, every question
// answered OK; true when the copy was restored, false when it was refused (the reason in *rifiuto).
bool ripristinoVecchio(const QString &dir, QString *rifiuto)
{
    Stato s(dir);
    s.apri();
    QStringList avvisi;
    archive::DialoghiVecchioFormato d;
    d.scegliUnita = [&] { return unita(dir) + '/'; };
    d.okAnnulla = [&](const QString &t) {
        // The second medium put in.
        if (t.contains(QStringLiteral("supporto n. 2")))
            scrivi(unita(dir) + QStringLiteral("/Backup.info"), infoSupporto(2, 2));
        return true;
    };
    d.okAnnullaNo = [](const QString &) { return true; };
    d.riprovaAnnulla = d.riprovaAnnullaDomanda = [&](const QString &t) {
        avvisi << t;
        return false;
    };
    d.attenzione = [&](const QString &t) { avvisi << t; };
    archive::ImpostazioniVecchioFormato imp;
    imp.percorsoArchivio = s.g.PercorsoArchivio();
    imp.nomeArchivio = s.g.strNomeDatabase;
    imp.cartellaBackup = s.g.CartellaBackup();
    imp.archivio = s.g.dbArchivio;
    arma();
    const archive::CopiaRaccolta raccolta = archive::RaccogliCopiaVecchia(imp, d);
    if (!raccolta.pronta)
        fallisci(QStringLiteral("la copia non è stata raccolta: ") + avvisi.join(QStringLiteral("; ")));
    try {
        const std::unique_ptr<archive::CopiaSalvata> copia = archive::ApriCopiaSalvata(raccolta.fileLavoro, s.g.PasswordArchivio());
        archive::ControllaCopia(*copia, {false, QStringLiteral("1.2.2")});
        archive::RichiestaRipristino r;
        r.dataCopia = raccolta.data;
        r.adesso = QDateTime(QDate(2009, 2, 2), QTime(9, 0));
        const archive::EsitoRipristino e = archive::RipristinaCopia(s.g.dbArchivio, *copia, r);
        if (!e.eseguito || e.aggiornate != 1 || e.aggiunte != 1)
            fallisci(QStringLiteral("il ripristino non ha dato 1 pratica aggiornata e 1 aggiunta"));
        return true;
    } catch (const Errore &e) {
        *rifiuto = e.messaggio();
    } catch (const jet::Error &e) {
        *rifiuto = e.message();
    }
    return false;
}

// What the gathering writes besides the archive: the safety copy is the archive as it was before,
// and the work file the copy the media hold, each whole or not there. The volumes' folder is left
// behind by a kill (the next gathering removes it first): what it holds are whole volumes.
void controlloVecchio(const QString &dir)
{
    const QString F = cartellaBackup(dir);
    const QString sicurezza = F + '/' + archive::NomeCopiaSicurezza(kNomeArchivio);
    if (QFileInfo::exists(sicurezza) && istantaneaIntera(sicurezza) != leggi(dir + QStringLiteral("/prima.txt")))
        fallisci(QStringLiteral("la copia di sicurezza non è l'archivio di prima"));
    const QString lavoro = F + '/' + archive::NomeFileLavoro(kNomeArchivio);
    if (QFileInfo::exists(lavoro) && leggi(lavoro) != leggi(dir + QStringLiteral("/unita.txt")))
        fallisci(QStringLiteral("il file di lavoro non è la copia intera dei supporti"));
    const QString volumi = F + '/' + archive::NomeCartellaVolumi(kNomeArchivio);
    for (const QString &v : QDir(volumi).entryList(QDir::Files))
        if (leggi(volumi + '/' + v) != leggi(unita(dir) + '/' + v))
            fallisci(QStringLiteral("il volume %1 raccolto non è intero").arg(v));
}

const Scrittura kScrittureFinestre[] = {
    {"testatanuova", preparaArchivio, [](const QString &dir) { testataNuova(dir, true); }, false},
    {"testatamodificata", preparaArchivio,
     [](const QString &dir) {
         case_entry::TestataPratica t(apri(archivio(dir)), case_entry::ModoTestata::Modifica, kAdessoFinestra.date(),
                                      kAdessoFinestra);
         case_entry::CaselleTestata c = t.Apri(chiaveDi(2), 0, false).caselle;
         c.txtDebitore = QStringLiteral("Azzurri");
         c.txtCausaleCredito = QStringLiteral("canoni 2007");
         arma();
         if (!t.Conferma(c).confermata)
             fallisci(QStringLiteral("la testata non è stata modificata"));
     },
     false},
    {"abbandonata", preparaAbbandonata,
     [](const QString &dir) {
         ledger::SchedaPratica p;
         p.Numero = 9;
         p.Anno = 2008;
         p.ProgressivoPratica = 1;
         p.Chiave = chiaveDi(9);
         const db::Database d = apri(archivio(dir));
         arma();
         case_form::EliminaPratica(d, p);
     },
     false},
    {"scaglioni", preparaArchivio,
     [](const QString &dir) {
         const db::Database d = apri(archivio(dir));
         arma();
         case_form::SalvaScaglioni(d, chiaveDi(2), false, scaglioniNuovi());
     },
     false},
    {"copietrovate", preparaCopieTrovate,
     [](const QString &dir) {
         NellaCartella qui(dir);
         const db::Database live = apri(archivio(QStringLiteral(".")));
         archive::Backup b;
         b.setTable(QStringLiteral("Salvataggi"));
         b.setDbPassword(kChiave);
         b.setDB(live);
         b.setBackupFile(kNomeArchivio);
         arma();
         const QList<archive::Backup::CopiaTrovata> esito = b.registraCopieTrovate(cartelleTrovate(), false, QStringLiteral("1.2.2"));
         if (!b.ok())
             fallisci(b.errorMessage());
         if (esito.size() != 3 || !esito.at(0).registrata || !esito.at(1).registrata || esito.at(2).registrata)
             fallisci(QStringLiteral("non sono state registrate le due copie trovate, e solo quelle"));
     },
     false},
    {"copiaeliminata", preparaDueCopie,
     [](const QString &dir) {
         NellaCartella qui(dir);
         const db::Database live = apri(archivio(QStringLiteral(".")));
         archive::Backup b;
         b.setTable(QStringLiteral("Salvataggi"));
         b.setDB(live);
         arma();
         b.deleteBackup(1);
         if (!b.ok())
             fallisci(b.errorMessage());
     },
     false},
    {"vecchivolumi", preparaVolumi,
     [](const QString &dir) {
         QString rifiuto;
         if (!ripristinoVecchio(dir, &rifiuto))
             fallisci(QStringLiteral("ripristino rifiutato: ") + rifiuto);
     },
     false, controlloVecchio},
    {"vecchiojet", preparaVecchioJet,
     [](const QString &dir) {
         QString rifiuto;
         if (ripristinoVecchio(dir, &rifiuto))
             fallisci(QStringLiteral("una copia senza pratiche è stata ripristinata"));
         if (!rifiuto.contains(QStringLiteral("manca la tabella Dati")))
             fallisci(QStringLiteral("rifiutata per un'altra ragione: ") + rifiuto);
     },
     false, controlloVecchio, true},
};

const Scrittura *scrittura(const QString &nome)
{
    for (const Scrittura &s : kScritture)
        if (nome == QLatin1String(s.nome))
            return &s;
    for (const Scrittura &s : kScrittureFinestre)
        if (nome == QLatin1String(s.nome))
            return &s;
    return nullptr;
}

void preparaScrittura(const Scrittura &w, const QString &dir)
{
    w.prepara(dir);
    scrivi(dir + QStringLiteral("/prima.txt"), istantaneaIntera(archivio(dir)));
    const QString gemello = QDir(dir).absolutePath() + QStringLiteral(".gemello");
    QDir(gemello).removeRecursively();
    if (!copiaCartella(dir, gemello))
        fallisci(QStringLiteral("copia del gemello"));
    w.esegui(gemello);
    if (w.avvio)
        avvia(gemello, false);
    const QByteArray dopo = istantaneaIntera(archivio(gemello));
    QDir(gemello).removeRecursively();
    // A sweep over an operation that writes nothing would prove nothing; one that refuses must
    // leave the archive as it was.
    if (w.invariata != (dopo == leggi(dir + QStringLiteral("/prima.txt"))))
        fallisci(w.invariata ? QStringLiteral("l'operazione rifiutata ha cambiato l'archivio")
                             : QStringLiteral("l'operazione non ha cambiato l'archivio"));
    scrivi(dir + QStringLiteral("/dopo.txt"), dopo);
}

void verificaScrittura(const Scrittura &w, const QString &dir)
{
    if (!w.avvio) {
        const QByteArray ora = istantaneaIntera(archivio(dir));
        if (ora != leggi(dir + QStringLiteral("/prima.txt")) && ora != leggi(dir + QStringLiteral("/dopo.txt")))
            fallisci(QStringLiteral("l'archivio non è né com'era prima né com'è dopo:\n") + QString::fromUtf8(ora));
        if (w.controllo)
            w.controllo(dir);
        return;
    }
    avvia(dir, false);
    if (istantaneaIntera(archivio(dir)) != leggi(dir + QStringLiteral("/dopo.txt")))
        fallisci(QStringLiteral("l'avvio seguente non ha portato l'archivio dove lo porta un avvio intero"));
    if (db::Database::open(archivio(dir), kChiave, db::OpenMode::ReadOnly).scalar(QStringLiteral("PRAGMA quick_check")).toString()
        != QLatin1String("ok"))
        fallisci(QStringLiteral("l'archivio è danneggiato"));
    for (const QString &f : QDir(dir + QStringLiteral("/dati")).entryList(QDir::Files))
        if (f.endsWith(QStringLiteral(".creazione")))
            fallisci(QStringLiteral("resta il file %1").arg(f));
}

int esegui(const QString &azione, const QString &operazione, const QString &dir)
{
    if (operazione == QLatin1String("copiacollegamento")) {
        // The copy on a file system that cannot rename without replacing, the next start's too.
        archive::RinominaSoloConCollegamento(true);
        return esegui(azione, QStringLiteral("copia"), dir);
    }
    if (const Scrittura *w = scrittura(operazione)) {
        if (azione == QLatin1String("prepara"))
            preparaScrittura(*w, dir);
        else if (azione == QLatin1String("esegui"))
            w->esegui(dir);
        else
            verificaScrittura(*w, dir);
        return 0;
    }
    if (operazione == QLatin1String("copia")) {
        if (azione == QLatin1String("prepara"))
            preparaCopia(dir);
        else if (azione == QLatin1String("esegui"))
            eseguiCopia(dir);
        else if (azione == QLatin1String("avvio"))
            avvioCopia(dir);
        else
            verificaCopia(dir);
    } else if (operazione == QLatin1String("salva")) {
        if (azione == QLatin1String("prepara"))
            preparaSalva(dir);
        else if (azione == QLatin1String("esegui"))
            salva(archivio(dir));
        else
            verificaTuttoONiente(dir);
    } else if (operazione == QLatin1String("ripristino")) {
        if (azione == QLatin1String("prepara"))
            preparaRipristino(dir);
        else if (azione == QLatin1String("esegui")) {
            if (!ripristina(archivio(dir), copiaDaRipristinare(dir)).eseguito)
                fallisci(QStringLiteral("il ripristino non è stato eseguito"));
        } else
            verificaTuttoONiente(dir);
    } else {
        fallisci(QStringLiteral("operazione sconosciuta: ") + operazione);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 4) {
        std::fprintf(stderr, "uso: %s prepara|esegui|verifica|avvio OPERAZIONE CARTELLA\n", argv[0]);
        return 2;
    }
    try {
        // Every path relative to the folder, the log's included: a prepared folder can be copied.
        if (!QDir::setCurrent(a.at(3)))
            fallisci(QStringLiteral("cartella mancante: ") + a.at(3));
        return esegui(a.at(1), a.at(2), QStringLiteral("."));
    } catch (const Errore &e) {
        std::fprintf(stderr, "%s\n", e.messaggio().toUtf8().constData());
    } catch (const db::Error &e) {
        std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return 1;
}
