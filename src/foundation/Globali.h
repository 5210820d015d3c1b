#pragma once

// Program-wide state: the edition and its names, the network mode, the two databases, the
// folders, the date limits, display preferences and the name tables.
//
// One StatoGlobale is created at start-up and reached through Globali(); a test makes its own
// and either passes it explicitly or installs it for the duration of a scope (AmbitoGlobali).
//
// Folders. What the program reads and what it writes are kept apart:
//  - strCartellaProgramma: the per-user, per-edition data folder. It holds what is written at
//    run time: "Finestre.ini", the work database "Scal.mdb", the error log, the settings export,
//    "Backup", "Internet", "Prospetti" with "Salvati" and "Esportati", and the archive itself in
//    local mode.
//  - strCartellaRisorse: read-only resources (templates "Modelli", help "Guida", pictures),
//    beside the executable ("<bin>/resources" in the build tree, "<prefix>/share/velsor" once
//    installed).
// Both may be set before InizializzaVariabiliGlobali (tests do); empty ones get the defaults.
// Paths are joined as stored, with "/" as the separator ("\" in a stored path reads as "/").

#include "foundation/COpSysInfo.h"
#include "foundation/db/Database.h"

#include <QDate>
#include <QList>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

// A table named for SQL, in the main file or in an attached one (the work database of network
// mode). Converts from a bare name.
struct NomeTabella
{
    QString schema; // empty: the main file
    QString nome;

    NomeTabella(const QString &n) : nome(n) {}
    NomeTabella(const char *n) : nome(QString::fromUtf8(n)) {}
    NomeTabella(const QString &s, const QString &n) : schema(s), nome(n) {}

    // `lavoro."Scal"` or `"Scal"`; the schema is one of the program's own words.
    QString sql() const;
};

class StatoGlobale
{
public:
    StatoGlobale() = default;
    StatoGlobale(const StatoGlobale &) = delete;
    StatoGlobale &operator=(const StatoGlobale &) = delete;

    // Edition, names and system: set once by program entry (ImpostaEdizione, LeggiModalitaRete).
    bool bEdizioneUsura = false;
    bool bAggiornamentoOnLine = false;
    QString strNomeDatabase;    // "VelsorUsura.mdb" / "VelsorRiv.mdb"
    QString strEdizione;        // "usura" / "interessi"
    QString strTitoloProdotto;  // "Velsor Vadez" / "Velsor Interessi"
    QString strChiaveRegistro;  // settings application name, same as strTitoloProdotto
    QString strTitoloVersione;  // strTitoloProdotto + " v" + major.minor.revision
    bool bRete = false;
    std::optional<COpSysInfo> objInfoSistema;

    // Databases. In network mode the work database is attached to the archive's connection
    // under strSchemaLavoro, so one transaction covers both; dbLavoro is then that same
    // connection and the work tables must be named through TabellaLavoro(). In local mode
    // dbLavoro stays closed and the work tables live in the archive.
    db::Database dbArchivio;
    db::Database dbLavoro;
    QString strSchemaLavoro;

    // Folders (see the file comment) and date limits.
    QString strCartellaProgramma;
    QString strCartellaRisorse;
    QString strCartellaDati;
    QString strCartellaModelli;
    QDate datInizioIndici;
    QDate datDataLimite;

    // Settings: empty = the platform's store under strChiaveRegistro; a path = that INI file
    // (tests).
    QString strFileImpostazioni;

    // Display preferences and screen.
    QString strSimboloEuro;
    bool bMemorizzaFinestre = false;
    float sngLarghezzaSchermo = 0;
    float sngAltezzaSchermo = 0;

    // Display currency: set only by ImpostaValutaEuro / ImpostaValutaLire.
    bool bValutaEuro = false;
    QString strFormatoValuta;

    bool bCalcoloTassoUsura = false;

    // The import window is loaded: the main window's first-activation work waits until it has
    // closed.
    bool bImportaDatiAperto = false;

    // Colours as stored numbers: blue, green, red bytes from the high end down (&HC0C0FF is
    // light red). ColoreRgb() gives the 0xRRGGBB form that QColor takes.
    qint32 lngColoreEvidenziato = 0;
    qint32 lngColoreDisattivato = 0;
    qint32 lngColorePannelloInattivo = 0;
    qint32 lngColoreRigheUtente = 0;

    // Name tables: one slot more than they fill, the last one empty (0 for the months); lists
    // built from them stop before it, position look-ups walk every slot.
    QStringList arrTabelleTassi;          // 15 slots, by TabellaTassi index
    QStringList arrNomiTassi;             // 15
    QStringList arrTassiInseritiUtente;   // 15
    QStringList arrNormativaTassi;        // 15, filled by the main window
    QStringList arrTabelleIndici;         // 8, by TabellaIndici index
    QStringList arrNomiTassiDaUtilizzare; // 20, by the position of CodiceTasso
    QStringList arrAnatocismo;            // 5
    QList<qint16> arrMesiAnatocismo;      // 5

    // ---- derived values --------------------------------------------------------------------

    std::unique_ptr<QSettings> Impostazioni() const;
    // The installation's archive key (setting Installazione/"PasswordArchivio", 12 letters by
    // default). Handed to the database engine only: never log or show it.
    QString PasswordArchivio() const;

    // The database that holds Scal and Temp, and their names for SQL.
    const db::Database &DatabaseLavoro() const { return bRete ? dbLavoro : dbArchivio; }
    NomeTabella TabellaLavoro(const QString &nome) const;

    QString PercorsoArchivio() const;          // strCartellaDati + "/" + strNomeDatabase
    QString PercorsoDatabaseLavoro() const;    // "Scal.mdb" in the data folder
    QString PercorsoFinestreIni() const;       // "Finestre.ini"
    QString PercorsoLogErrori() const;         // "Errore_Velsor_Usura.txt" / "..._Interessi.txt"
    QString PercorsoEsportazioneImpostazioni() const; // "Impostazioni Velsor Vadez.conf" ...
    QString CartellaBackup() const;
    QString CartellaInternet() const;
    QString CartellaProspetti() const;
    QString CartellaProspettiSalvati() const;
    QString CartellaProspettiEsportati() const;
    QString CartellaGuida() const;             // resources "Guida"
    QString PercorsoRisorsa(const QString &relativo) const;
    // A resource file as a message names it: its place under the resources folder
    // ("Guida/Dottrina/index.html"), never the folder the program happens to run from.
    QString LuogoRisorsa(const QString &percorso) const;
};

// The program's state, created on first use. While an AmbitoGlobali lives, the one it names.
StatoGlobale &Globali();

class AmbitoGlobali
{
public:
    explicit AmbitoGlobali(StatoGlobale &stato);
    ~AmbitoGlobali();
    AmbitoGlobali(const AmbitoGlobali &) = delete;
    AmbitoGlobali &operator=(const AmbitoGlobali &) = delete;

private:
    StatoGlobale *m_precedente;
};

// 0xRRGGBB of a stored colour number, blue byte highest (&HC0C0FF -> 0xFFC0C0).
inline quint32 ColoreRgb(qint32 colore)
{
    const quint32 c = quint32(colore);
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// The codes of a case's special rate, in the order of arrNomiTassiDaUtilizzare.
const QStringList &CodiciTasso();

// Settings key of the archive password; without it a built-in default of 12 letters applies.
// Changing it on an installation makes the archives keyed with the old one unreadable.
inline constexpr const char *kChiavePasswordArchivio = "Installazione/PasswordArchivio";

// Settings that hold a secret (the archive key, the hash of the access password): whatever
// exports, logs or shows the settings leaves these out. Keys as "Sezione/Nome", any case.
bool ImpostazioneRiservata(const QString &chiave);

// Fixes the edition's names (program entry). versione: "major.minor.revision".
void ImpostaEdizione(StatoGlobale &g, bool bUsura, const QString &versione);
// Network mode: the setting Preferenze/"Rete" is exactly "1".
bool LeggiModalitaRete(const StatoGlobale &g);

// Where the per-user data and the read-only resources are when nothing else is said.
// The environment variables VELSOR_DATA_DIR and VELSOR_RESOURCES_DIR take precedence.
QString CartellaProgrammaPredefinita(const StatoGlobale &g);
QString CartellaRisorsePredefinita();

// The Yes/No question of VerificaCartella; logic asks through it and never shows a window.
using DomandaSiNo = std::function<bool(const QString &testo)>;

// Folders, first index date, name tables, colours, display currency and the run-time folders.
// Throws Errore when a setting cannot be written or a folder cannot be created.
void InizializzaVariabiliGlobali(StatoGlobale &g);
void InizializzaVariabiliGlobali();

void ImpostaValutaEuro(StatoGlobale &g);
void ImpostaValutaLire(StatoGlobale &g);
void ImpostaValutaEuro();
void ImpostaValutaLire();

// True when the path names an existing entry (folder or file) or the folder was created (one
// level). With bChiedi the question is asked first; without a question callback it counts as No.
// Throws Errore when the folder cannot be created.
bool VerificaCartella(const QString &percorso, bool bCrea, bool bChiedi, const DomandaSiNo &domanda = {});
// The text of VerificaCartella's question.
QString TestoDomandaCartella(const QString &percorso);

// Opens dbArchivio (and in network mode attaches the work database, creating an empty one when
// missing). Throws db::Error or Errore with an Italian message; the files stay as they were.
void ApriDatabase(StatoGlobale &g, db::OpenMode modoArchivio = db::OpenMode::ReadWrite);
// The network-mode half of ApriDatabase, for an archive opened by other means (g.dbArchivio
// already open): attaches "Scal.mdb" of the data folder and makes dbLavoro that connection.
// In local mode it only clears dbLavoro.
void CollegaDatabaseLavoro(StatoGlobale &g);
void ChiudiDatabase(StatoGlobale &g);
