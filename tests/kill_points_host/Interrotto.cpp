// Runs one archive operation the way the program does, for the kill-point sweeps: a copy into a
// folder that already holds one, a case save, a restore. Each is prepared in a folder, run in a
// process of its own (which the preloaded Interruzione library may kill at any write), then the
// next start is run and the result checked.
//
//   velsor_interrotto prepara  <copia|salva|ripristino> DIR
//   velsor_interrotto esegui   <copia|salva|ripristino> DIR
//   velsor_interrotto verifica <copia|salva|ripristino> DIR
//   velsor_interrotto avvio    copia DIR    (the next start alone, itself swept)
//
// Paths are taken relative to DIR, so that a folder once prepared can be copied for every run.
// Exit 0 when all went as expected; 1 with the reason on stderr otherwise.

#include "archive/Backup.h"
#include "archive/CopiaSalvata.h"
#include "archive/Ripristino.h"
#include "case_form/RegistraPratica.h"
#include "ledger/PraticaCorrente.h"
#include "ledger/RigaScalare.h"
#include "schema/Schema.h"

#include "foundation/Errore.h"
#include "foundation/db/Database.h"

#include <QCoreApplication>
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

int esegui(const QString &azione, const QString &operazione, const QString &dir)
{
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
        std::fprintf(stderr, "uso: %s prepara|esegui|verifica copia|salva|ripristino CARTELLA\n", argv[0]);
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
