/*
 * Builds and hands out the one program-wide state object: edition names, folders, settings,
 * display tables and database connections. The functions that fill it build on each other: the
 * edition is fixed first because its title names both the settings store and the default data
 * folder, then the network flag is needed before start-up chooses the folders, and the databases
 * open last from the paths this leaves. Paths are derived on demand from the stored folders, so
 * changing a folder changes every path under it. Functions without a state argument act on
 * whatever Globali() currently yields, which a scope object can redirect. Failures in start-up and
 * database opening are reported as exceptions.
 */
#include "foundation/Globali.h"

#include "foundation/TabelleTassi.h"

#include "foundation/files/WholeFile.h"

#include "foundation/Errore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Not owned. Null means that no scope is active and Globali() falls back to its own static object.
// It is one plain pointer for the whole process, so a redirection is seen by every thread.
StatoGlobale *g_attuale = nullptr;

// The settings key's default: any 12 letters serve, as long as every installation agrees.
const char *const kPasswordArchivioPredefinita = "KQWZRTVMBXLP";

// Serves as the ATTACH name, as the name looked for in the list of attached databases, and as the
// unquoted prefix in NomeTabella::sql(), so it must stay a plain SQL identifier.
const char *const kSchemaLavoro = "lavoro";

// Plain concatenation, with no cleaning and no check: an empty folder gives "/nome", a path at the
// file system root. Callers must make sure the folder is set.
QString unisci(const QString &cartella, const QString &nome) { return cartella + '/' + nome; }

// Fills in a default without overriding a choice already stored. The sync forces the write now, so
// that a failure surfaces here as an Errore naming the key rather than being lost when the
// QSettings object is destroyed.
void scriviSeVuota(QSettings &s, const QString &chiave, const QString &valore)
{
    // A stored empty string counts as unset, so a key once written empty is filled at a later
    // start. For the per-user store, a value found in the machine-wide fallback also counts as set
    // and is not copied.
    if (!s.value(chiave).toString().isEmpty())
        return;
    s.setValue(chiave, valore);
    s.sync();
    if (s.status() != QSettings::NoError)
        throw Errore(QStringLiteral("Impossibile scrivere l'impostazione \"%1\"").arg(chiave));
}

} // namespace

QString NomeTabella::sql() const
{
    // Only the table name is quoted; the schema is inserted as it stands. With schema "lavoro" and
    // name "Scal" the result is lavoro."Scal".
    const QString q = db::quoteIdentifier(nome);
    return schema.isEmpty() ? q : schema + '.' + q;
}

// ---- state ----------------------------------------------------------------------------------

namespace {

// The settings hold the archive key and the user's details. QSettings keeps the rights of the
// file it rewrites, so a file created private here stays private.
std::unique_ptr<QSettings> private_(std::unique_ptr<QSettings> s)
{
    // The file must exist with private rights before QSettings first writes it, hence the creation
    // here, ahead of any setValue. An existing file is left alone; InizializzaVariabiliGlobali
    // tightens its rights separately.
    const QString file = s->fileName();
    if (!file.isEmpty() && !QFileInfo::exists(file) && files::makePrivateFolder(QFileInfo(file).absolutePath()))
        files::createPrivateFile(file);
    return s;
}

} // namespace

// Each call builds a new QSettings object owned by the caller, so the store always follows the
// current strFileImpostazioni and strChiaveRegistro.
std::unique_ptr<QSettings> StatoGlobale::Impostazioni() const
{
    if (!strFileImpostazioni.isEmpty())
        return private_(std::make_unique<QSettings>(strFileImpostazioni, QSettings::IniFormat));
    // Per user, falling back to the machine-wide file (/etc/xdg/<name>.conf), where an
    // installation keeps its own values such as the archive password.
    const QString nome = strChiaveRegistro.isEmpty() ? QStringLiteral("Velsor") : strChiaveRegistro;
    // The name is passed as the organization, with no application name, so the settings lie in a
    // single file named after the product instead of in a sub-folder.
    return private_(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, nome));
}

QString StatoGlobale::PasswordArchivio() const
{
    // Read from the settings at each call, not cached. An empty value is treated like a missing
    // one and gives the default.
    const QString p = Impostazioni()->value(QString::fromLatin1(kChiavePasswordArchivio)).toString();
    return p.isEmpty() ? QString::fromLatin1(kPasswordArchivioPredefinita) : p;
}

NomeTabella StatoGlobale::TabellaLavoro(const QString &nome) const
{
    // The schema is added only once CollegaDatabaseLavoro has attached the work database; before
    // that, and in local mode, the bare name refers to the main file.
    return bRete && !strSchemaLavoro.isEmpty() ? NomeTabella(strSchemaLavoro, nome) : NomeTabella(nome);
}

QString StatoGlobale::PercorsoArchivio() const { return unisci(strCartellaDati, strNomeDatabase); }
QString StatoGlobale::PercorsoDatabaseLavoro() const { return unisci(strCartellaProgramma, QStringLiteral("Scal.mdb")); }
QString StatoGlobale::PercorsoFinestreIni() const { return unisci(strCartellaProgramma, QStringLiteral("Finestre.ini")); }

QString StatoGlobale::PercorsoLogErrori() const
{
    return unisci(strCartellaProgramma, bEdizioneUsura ? QStringLiteral("Errore_Velsor_Usura.txt")
                                                      : QStringLiteral("Errore_Velsor_Interessi.txt"));
}

QString StatoGlobale::PercorsoEsportazioneImpostazioni() const
{
    return unisci(strCartellaProgramma, bEdizioneUsura ? QStringLiteral("Impostazioni Velsor Vadez.conf")
                                                      : QStringLiteral("Impostazioni Velsor Interessi.conf"));
}

QString StatoGlobale::CartellaBackup() const { return unisci(strCartellaProgramma, QStringLiteral("Backup")); }
QString StatoGlobale::CartellaInternet() const { return unisci(strCartellaProgramma, QStringLiteral("Internet")); }
QString StatoGlobale::CartellaProspetti() const { return unisci(strCartellaProgramma, QStringLiteral("Prospetti")); }
QString StatoGlobale::CartellaProspettiSalvati() const { return unisci(CartellaProspetti(), QStringLiteral("Salvati")); }
QString StatoGlobale::CartellaProspettiEsportati() const { return unisci(CartellaProspetti(), QStringLiteral("Esportati")); }
QString StatoGlobale::CartellaGuida() const { return unisci(strCartellaRisorse, QStringLiteral("Guida")); }
QString StatoGlobale::PercorsoRisorsa(const QString &relativo) const { return unisci(strCartellaRisorse, relativo); }

QString StatoGlobale::LuogoRisorsa(const QString &percorso) const
{
    // With resources in "/r", "/r/Guida/a.html" gives "Guida/a.html", while "/x/a.html" gives
    // "../x/a.html" and is cut to "a.html" below. The absolute-path test covers a file on another
    // drive, for which no relative path exists.
    const QString relativo = strCartellaRisorse.isEmpty() ? QString() : QDir(strCartellaRisorse).relativeFilePath(percorso);
    if (relativo.isEmpty() || relativo.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(relativo))
        return QFileInfo(percorso).fileName();
    return relativo;
}

StatoGlobale &Globali()
{
    // The static object below is built only when first reached without an active scope, so a test
    // that installs its own state beforehand does not create it.
    if (g_attuale)
        return *g_attuale;
    static StatoGlobale programma;
    return programma;
}

// The previous pointer is saved before being replaced, which lets scopes nest. They must end in
// reverse order of creation, and the state passed in must outlive its scope.
AmbitoGlobali::AmbitoGlobali(StatoGlobale &stato) : m_precedente(g_attuale) { g_attuale = &stato; }
AmbitoGlobali::~AmbitoGlobali() { g_attuale = m_precedente; }

const QStringList &CodiciTasso()
{
    // Position is the link to arrNomiTassiDaUtilizzare: "EURIBOR" at index 10 pairs with "Tasso
    // Euribor" at index 10. The 19 codes match its 19 filled slots, so a new code goes at the end
    // here and before the empty slot there.
    static const QStringList codici = {
        "MORA7", "MORA9", "UFFI", "RENDBOTLORDO", "RENDBOTNETTO", "RENDLORDO", "RENDNETTO", "PRIM", "INPS",
        "OOPP", "EURIBOR", "FONDIARIO", "RIMBORSI", "RITARDO", "DILAZIONI", "MORAPAGAMENTO", "LIBERO",
        // Added after the others, so that the positions of saved answers keep their meaning.
        "MORA8", "MORA10",
    };
    return codici;
}

bool ImpostazioneRiservata(const QString &chiave)
{
    // The whole key is compared, section included: "preferenze/password" matches, "Password" alone
    // does not. A new secret setting must be added to this list to be kept out of exports and
    // logs.
    for (const char *riservata : {kChiavePasswordArchivio, "Preferenze/Password"})
        if (chiave.compare(QLatin1String(riservata), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// ---- program entry ----------------------------------------------------------------------------

void ImpostaEdizione(StatoGlobale &g, bool bUsura, const QString &versione)
{
    // Must run before anything reads the settings: strChiaveRegistro selects the store that
    // Impostazioni() opens, and while it is empty the generic "Velsor" store is used.
    g.bEdizioneUsura = bUsura;
    g.strNomeDatabase = bUsura ? QStringLiteral("VelsorUsura.mdb") : QStringLiteral("VelsorRiv.mdb");
    g.strEdizione = bUsura ? QStringLiteral("usura") : QStringLiteral("interessi");
    g.strTitoloProdotto = bUsura ? QStringLiteral("Velsor Vadez") : QStringLiteral("Velsor Interessi");
    g.strChiaveRegistro = g.strTitoloProdotto;
    g.strTitoloVersione = g.strTitoloProdotto + QStringLiteral(" v") + versione;
}

bool LeggiModalitaRete(const StatoGlobale &g)
{
    // Exactly "1": "01" or " 1" leave network mode off.
    return g.Impostazioni()->value(QStringLiteral("Preferenze/Rete"), QStringLiteral("0")).toString() == QStringLiteral("1");
}

QString CartellaProgrammaPredefinita(const StatoGlobale &g)
{
    // The variable replaces only the base folder; the product title is still appended, so "/dati"
    // becomes "/dati/Velsor Vadez" and the two editions stay apart.
    const QString env = qEnvironmentVariable("VELSOR_DATA_DIR");
    const QString base = !env.isEmpty()
        ? env
        : QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Velsor");
    return unisci(base, g.strTitoloProdotto.isEmpty() ? QStringLiteral("Velsor") : g.strTitoloProdotto);
}

QString CartellaRisorsePredefinita()
{
    // Unlike the data folder variable, this one is taken as the complete folder, with nothing
    // appended and no existence check.
    const QString env = qEnvironmentVariable("VELSOR_RESOURCES_DIR");
    if (!env.isEmpty())
        return env;
    // applicationDirPath() needs a living application object; without one the current folder
    // stands in.
    const QString bin = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    const QString accanto = unisci(bin, QStringLiteral("resources"));
    if (QFileInfo(accanto).isDir())
        return accanto;
    // The last resort is returned without checking that it exists. For an executable in "/opt/bin"
    // it gives "/opt/share/velsor".
    return QDir::cleanPath(bin + QStringLiteral("/../share/velsor"));
}

// ---- start-up ---------------------------------------------------------------------------------

void ImpostaValutaEuro(StatoGlobale &g)
{
    g.bValutaEuro = true;
    g.strFormatoValuta = QStringLiteral("#,##0.00");
}

// The flag and the format must change together: lire are shown without decimals, euro with two.
// Start-up selects euro, so a choice of lire has to be made after it.
void ImpostaValutaLire(StatoGlobale &g)
{
    g.bValutaEuro = false;
    g.strFormatoValuta = QStringLiteral("#,##0");
}

void ImpostaValutaEuro() { ImpostaValutaEuro(Globali()); }
void ImpostaValutaLire() { ImpostaValutaLire(Globali()); }

QString TestoDomandaCartella(const QString &percorso)
{
    return QStringLiteral("La directory\n\"%1\" non esiste.\nLa si vuole creare?").arg(percorso);
}

bool VerificaCartella(const QString &percorso, bool bCrea, bool bChiedi, const DomandaSiNo &domanda)
{
    // Tested before the question, so the user is never asked about something that already exists.
    if (!percorso.isEmpty() && QFileInfo::exists(percorso))
        return true;
    if (!bCrea)
        return false;
    // False means the folder is missing and was not wanted; a creation that was attempted and
    // failed throws instead.
    if (bChiedi && !(domanda && domanda(TestoDomandaCartella(percorso))))
        return false;
    // One level only: a missing parent is the caller's failure. What the program keeps is the
    // user's alone.
    if (percorso.isEmpty() || !QFileInfo(QFileInfo(percorso).absolutePath()).isDir() ||
        !files::makePrivateFolder(percorso))
        throw Errore(QStringLiteral("Impossibile creare la cartella \"%1\"").arg(percorso), 76);
    return true;
}

// Needs the edition and bRete already set. The run-time folders at the end are created parent
// first, because VerificaCartella makes one level only: "Prospetti" must precede "Salvati" and
// "Esportati".
void InizializzaVariabiliGlobali(StatoGlobale &g)
{
    if (g.strCartellaProgramma.isEmpty())
        g.strCartellaProgramma = CartellaProgrammaPredefinita(g);
    if (g.strCartellaRisorse.isEmpty())
        g.strCartellaRisorse = CartellaRisorsePredefinita();
    // The user's data folder is new on a first run: it is the user's alone.
    if (!files::makePrivateFolder(g.strCartellaProgramma))
        throw Errore(QStringLiteral("Impossibile creare la cartella \"%1\"").arg(g.strCartellaProgramma), 76);

    const std::unique_ptr<QSettings> s = g.Impostazioni();
    // Settings written by an earlier version may still be readable by others: they hold the
    // archive key.
    files::restrictToOwner(s->fileName());

    // 1-4. Data and templates folders; in network mode the server folder, joined as stored.
    g.strCartellaDati = g.strCartellaProgramma;
    // An unset server leaves strCartellaDati empty here without an error; ApriDatabase is where
    // that is refused.
    if (g.bRete)
        g.strCartellaDati = s->value(QStringLiteral("Preferenze/Server")).toString();
    scriviSeVuota(*s, QStringLiteral("Preferenze/Database"), g.strCartellaDati);

    g.strCartellaModelli = unisci(g.strCartellaRisorse, QStringLiteral("Modelli"));
    if (g.bRete)
        g.strCartellaModelli = s->value(QStringLiteral("Preferenze/Server")).toString() + QStringLiteral("/Modelli");
    scriviSeVuota(*s, QStringLiteral("Preferenze/Modelli"), g.strCartellaModelli);

    // 5.
    g.datInizioIndici = QDate(1957, 1, 1);

    // 6. Name tables, each with its empty last slot.
    g.arrTabelleIndici = {
        "IndiciCostoVita", "IndiciScalaMobile", "IndiciCollettivitàNazionale", "IndiciPrezziProduzione",
        "IndiciCostoCostruzioni", "IndiciCostoVitaBolzano", "IndiciPrezziConsumoBolzano", "",
    };
    // Emptied first because the loop appends: a second initialisation of the same state would
    // otherwise double the entries and shift the indexes.
    g.arrTabelleTassi.clear();
    g.arrNomiTassi.clear();
    for (const TabellaTassiNominata &t : kTabelleTassi) {
        g.arrTabelleTassi << QString::fromUtf8(t.tabella);
        g.arrNomiTassi << QString::fromUtf8(t.nome);
    }
    g.arrTabelleTassi << QString();
    g.arrNomiTassi << QString();
    g.arrTassiInseritiUtente = {
        "Tasso legale (inserito dall'utente)",
        "Tasso uff. rif. (inserito dall'utente)",
        "Tasso rend. BOT (inserito dall'utente)",
        "Tasso rend. titoli di Stato (inserito dall'utente)",
        "Prime-rate A.B.I. (inserito dall'utente)",
        "Tasso di mora previd. (inserito dall'utente)",
        "Tasso di inter. OOPP (inserito dall'utente)",
        "Tasso di mora ex D.Lgs. n. 231/2002 (inserito dall'utente)",
        "Tasso Euribor (inserito dall'utente)",
        "Tasso di mora del Credito Fondiario (inserito dall'utente)",
        "Tasso per rimborsi degli Uffici ai contribuenti (inserito dall'utente)",
        "Tasso per ritardata iscrizione a ruolo (inserito dall'utente)",
        "Tasso per dilazione di pagamento (inserito dall'utente)",
        "Tasso di mora su cartelle esattoriali (inserito dall'utente)",
        "",
    };
    // A list that already has 15 slots is kept, so texts filled in by the main window survive
    // another initialisation.
    if (g.arrNormativaTassi.size() != 15) {
        g.arrNormativaTassi = QStringList();
        for (int i = 0; i < 15; ++i)
            g.arrNormativaTassi << QString();
    }
    g.arrNomiTassiDaUtilizzare = {
        "Tasso di mora D.Lgs. n. 231/02, transazioni fino al 31-12-2012 [BCE aumentato di 7 punti]",
        "Tasso di mora D.Lgs. n. 231/02, transazioni fino al 31-12-2012, prodotti alimentari deperibili [BCE aumentato di 9 punti]",
        "Tasso ufficiale di riferimento (Banca d'Italia - B. Europea)",
        "Tasso di rendimento dei BOT (al lordo)",
        "Tasso di rendimento dei BOT (al netto imposte)",
        "Tasso di rendimento dei titoli di Stato (al lordo)",
        "Tasso di rendimento dei titoli di Stato (al netto imposte)",
        "Tasso prime-rate interbancario (fonte A.B.I.)",
        "Tasso di differimento o mora previdenziale",
        "Tasso di opere pubbliche (mora nei pagamenti)",
        "Tasso Euribor",
        "Tasso di mora del Credito Fondiario",
        "Tasso per rimborsi degli Uffici ai contribuenti (art. 44 D.P.R. 602/73)",
        "Tasso per ritardata iscrizione a ruolo (art. 20 D.P.R. 602/73)",
        "Tasso per dilazione di pagamento (art. 21 D.P.R. 602/73)",
        "Tasso di mora su cartelle esattoriali (art. 30 D.P.R. 602/73)",
        "Tasso convenzionale libero, variabile dall'utente",
        "Tasso di mora D.Lgs. n. 231/02, transazioni dal 01-01-2013 [BCE aumentato di 8 punti]",
        "Tasso di mora D.Lgs. n. 231/02, transazioni dal 01-01-2013, prodotti alimentari deperibili [BCE aumentato di 10 punti]",
        "",
    };
    g.arrAnatocismo = {"Nessuna", "Trim. (31.3/30.6/30.9/31.12)", "Semestrale (30 giu/31 dic)", "Annuale (31 dic)", ""};
    // Parallel to arrAnatocismo, in months: index 1, quarterly, is 3 and index 3, yearly, is 12.
    // The first 0 means no compounding, the last one fills the closing slot.
    g.arrMesiAnatocismo = {0, 3, 6, 12, 0};

    // 7.
    g.lngColoreEvidenziato = 0xC0C0FF;
    g.lngColoreDisattivato = 0xE0E0E0;
    g.lngColorePannelloInattivo = 0x808080;
    // Blue is the high byte: 0x80FFFF has blue 0x80, green 0xFF and red 0xFF, so ColoreRgb() gives
    // 0xFFFF80, a light yellow. The greys above read the same in either order.
    g.lngColoreRigheUtente = 0x80FFFF;

    // 8.
    ImpostaValutaEuro(g);

    // 9. Always in the local data folder, network mode too; never asked.
    for (const QString &c : {g.CartellaBackup(), g.CartellaInternet(), g.CartellaProspetti(),
                             g.CartellaProspettiSalvati(), g.CartellaProspettiEsportati()})
        VerificaCartella(c, true, false);
}

void InizializzaVariabiliGlobali() { InizializzaVariabiliGlobali(Globali()); }

// ---- databases --------------------------------------------------------------------------------

void ApriDatabase(StatoGlobale &g, db::OpenMode modoArchivio)
{
    if (g.bRete && g.strCartellaDati.isEmpty())
        // Never the root of the file system: a network archive lives in the folder the user chose.
        throw Errore(QStringLiteral("La cartella del server che contiene l'archivio non è impostata "
                                    "(impostazione Preferenze/\"Server\")"));
    // The archive holds the cases: it opens only keyed, never as a plain file.
    db::Database archivio =
        db::Database::open(g.PercorsoArchivio(), g.PasswordArchivio(), modoArchivio, db::Keying::KeyRequired);
    // Stored before the work database is linked, since CollegaDatabaseLavoro works on
    // g.dbArchivio.
    g.dbArchivio = archivio;
    try {
        CollegaDatabaseLavoro(g);
    } catch (...) {
        // Without this, a failed attachment would leave the archive open although the caller is
        // told that opening failed.
        g.dbArchivio.close();
        throw;
    }
}

void CollegaDatabaseLavoro(StatoGlobale &g)
{
    // Reset before anything can throw, so that a failure below does not leave table names pointing
    // at a schema that is not attached.
    g.strSchemaLavoro.clear();
    g.dbLavoro = db::Database();
    if (!g.bRete)
        return;
    const QString key = g.PasswordArchivio();
    const QString lavoro = g.PercorsoDatabaseLavoro();
    // The work file is in the local program folder even in network mode. A missing one is created
    // with the archive's key and closed again before being attached with that same key.
    if (!QFileInfo::exists(lavoro))
        db::Database::open(lavoro, key, db::OpenMode::Create).close();
    bool attaccato = false;
    // Attaching twice under one name is an error in SQLite, so the connection is asked first. This
    // makes a repeated call on the same open archive harmless.
    for (const db::Row &r : g.dbArchivio.query(QStringLiteral("PRAGMA database_list")))
        attaccato = attaccato || r.value(QStringLiteral("name")).toString() == QLatin1String(kSchemaLavoro);
    if (!attaccato)
        g.dbArchivio.attach(lavoro, QString::fromLatin1(kSchemaLavoro), key);
    // Set only after the attachment has succeeded; from here on TabellaLavoro() adds the schema
    // prefix.
    g.strSchemaLavoro = QString::fromLatin1(kSchemaLavoro);
    g.dbLavoro = g.dbArchivio;
}

void ChiudiDatabase(StatoGlobale &g)
{
    // In network mode both members stand for the same connection, so both are closed, and the
    // schema name is cleared because the attachment ends with it. bRete is untouched, so
    // ApriDatabase can be called again in the same mode.
    g.dbLavoro.close();
    g.dbArchivio.close();
    g.strSchemaLavoro.clear();
}
