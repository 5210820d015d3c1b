#pragma once

// Program entry and the start screen's load, without windows: the step numbers of the fatal-error
// log, the log record and the settings export, the command line, the date limit, the
// indices-status rule, the desktop-size bookkeeping and the whole start-up sequence.

#include "foundation/Globali.h"

#include <QDate>
#include <QDateTime>
#include <QLockFile>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>

namespace avvio {

// Steps of Main; the log's "Riga:" is the one under way when start-up fails.
enum PassoMain : int {
    kPassoAltraIstanza = 100,
    kPassoMessaggioIstanza = 110,
    kPassoFineIstanza = 120,
    kPassoEdizione = 180,
    kPassoAggiornamentoOnLine = 190,
    kPassoNomiEdizione = 200,
    kPassoTitoloProdotto = 270,
    kPassoChiaveRegistro = 420,
    kPassoTitoloVersione = 460,
    kPassoTitoloApplicazione = 470,
    kPassoRete = 480,
    kPassoInfoSistema = 520,
    kPassoUtenteRegistrato = 950,
    kPassoDatiUtente = 960,
    kPassoDatiUtenteRilasciato = 970,
    kPassoSchermataIniziale = 1640,
};

// The place of a failure in Main, as the log names it.
QString EventoMain();

// A failure of start-up with the step of Main under way.
class ErroreAvvio : public std::runtime_error
{
public:
    ErroreAvvio(const QString &descrizione, int passo, const QString &dettaglio = QString(), bool annullato = false)
        : std::runtime_error(descrizione.toStdString()), m_descrizione(descrizione), m_passo(passo),
          m_dettaglio(dettaglio), m_annullato(annullato)
    {
    }
    QString descrizione() const { return m_descrizione; }
    int passo() const { return m_passo; }
    // The engine's own words, for the log only; empty when there are none.
    QString dettaglio() const { return m_dettaglio; }
    // The archive was in use and the user chose not to try again, having been told: the program
    // ends without a fatal error.
    bool annullato() const { return m_annullato; }

private:
    QString m_descrizione;
    int m_passo;
    QString m_dettaglio;
    bool m_annullato;
};

// ---- fatal-error log ----------------------------------------------------------------------

// Whether one of the two files of a fatal error was written, and why not.
struct EsitoScrittura
{
    bool riuscita = true;
    QString motivo; // Italian reason of the failure
};

// The six lines of the warning, joined by CR alone, as when both files were written.
QString TestoErroreFatale(bool bEdizioneUsura);
// The warning as it is shown: the cause itself on the second line, each of the two files
// called written only when it was (else the reason it was not), and, when given, the folder that
// holds them.
QString TestoErroreFatale(bool bEdizioneUsura, const QString &descrizione, const EsitoScrittura &registro,
                          const EsitoScrittura &esportazione, const QString &strCartella = QString());
// The five lines of one record, each ended by CR LF; a detail (the engine's own words) is a
// sixth line after the description, its line breaks turned into " / ". A description or event
// of several lines keeps them, each ended by CR LF and set under the first: the file holds one
// kind of line end.
QByteArray RecordErroreFatale(const QDateTime &quando, const QString &descrizione, const QString &evento,
                              int riga, const QString &dettaglio = QString());
// Appends one record to the log of the state's edition (the whole record or nothing); false,
// with the reason in *motivo, when the file cannot be written.
bool ScriviRecordErroreFatale(const StatoGlobale &g, const QDateTime &quando, const QString &descrizione,
                              const QString &evento, int riga, QString *motivo = nullptr,
                              const QString &dettaglio = QString());
// Writes every setting of the edition, section by section, into the export file (replacing an
// earlier one, which stays whole when the writing fails), in the settings file's own form; a
// comment line names the settings file. The archive key and
// the sensitive-data password hash are left out. False, with the reason, when the file cannot
// be written.
bool EsportaImpostazioni(const StatoGlobale &g, QString *motivo = nullptr);

// ---- single running copy ------------------------------------------------------------------

// One lock per user and edition, in the data folder; held for the whole run.
class BloccoIstanza
{
public:
    explicit BloccoIstanza(const QString &cartella, const QString &strEdizione);
    // False when another running copy of the edition holds the lock. A lock left behind (its
    // process gone, empty or unreadable, or written on another machine) is taken over. Creates
    // the folder when missing. Throws Errore, in Italian with the reason, when the lock cannot be
    // written (read-only or full data folder).
    bool Acquisisci();

private:
    bool Abbandonato() const;

    QString m_cartella;
    QString m_percorso;
    std::unique_ptr<QLockFile> m_blocco;
};

// ---- rules of the start screen -------------------------------------------------------------

// The start date plus one calendar year (29-02-2008 gives 28-02-2009).
QDate DataLimite(const QDate &oggi);

// The command line's words: upper-cased and split at every single blank.
QStringList ParametriRigaComando(const QStringList &argomenti);
// True when one word is exactly "/CUD".
bool RichiestoCud(const QStringList &arrParametri);

struct RigaAggiornamento
{
    QString testo;
    bool bDaAggiornare = false; // dark red and blinking; dark green otherwise
};
// The indices-status line for the stored date text (or "??-??-????") on the given day: out of
// date when it is a date earlier than the last day of the month minus 60 days, or no date.
RigaAggiornamento StatoIndici(const QString &strDataIndici, const QDate &oggi);

// Risoluzione as "width x height". Parts that are not whole numbers count as 0, like empty
// ones, so nothing is rescaled from them.
QSize LeggiRisoluzione(const QString &strRisoluzione);
QString TestoRisoluzione(const QSize &desktop);

// Desktop bookkeeping of the start screen: rescales the stored placements from the recorded
// Risoluzione to the current desktop, records the desktop in sngLarghezzaSchermo /
// sngAltezzaSchermo and writes Risoluzione. Needs the open archive. An archive made at this start
// holds the default Risoluzione, no desktop the placements were taken on: nothing is rescaled.
void RegistraDimensioniDesktop(StatoGlobale &g, const QSize &desktop, bool bArchivioNuovo = false);

// Resize of the main window: when both the width and the height differ from the recorded ones,
// the placements are rescaled, the new size recorded and Risoluzione written; true then.
bool CambioRisoluzione(StatoGlobale &g, const QSize &desktop);

// "\Intestazione" + width + colour + ".jpg" of the start and exit screens: 800, 1024, 1152 or
// 1280, any other width 1024.
int LarghezzaIntestazione(int larghezzaDesktop);
QString NomeFileIntestazione(int larghezzaDesktop, bool bEdizioneUsura);
// The main window's background picture, or empty when that width has none.
QString NomeFileSfondo(int larghezzaDesktop, bool bEdizioneUsura);
// The background for any desktop width: NomeFileSfondo of the nearest width that has a picture
// (the smallest at least as wide, or the widest), which the main window scales to cover its area.
QString NomeFileSfondoPerDesktop(int larghezzaDesktop, bool bEdizioneUsura);
// "_Duder2009" / "_Velsor2009" icon of the edition.
QString NomeIconaEdizione(bool bEdizioneUsura);

// ---- the start-up sequence ------------------------------------------------------------------

// Numbers of the start screen's own steps, carried by a failure for the log's description.
enum PassoSchermata : int {
    kSchermataProtezione = 4,
    kSchermataDataLimite = 6,
    kSchermataRigaComando = 7,
    kSchermataCartelle = 8,
    kSchermataArchivio = 9,
    kSchermataLavoro = 10,
    kSchermataAggiornamenti = 11,
    kSchermataPreferenze = 12,
    kSchermataDesktop = 14,
    kSchermataCoefficienti = 15,
    kSchermataStatoIndici = 16,
    kSchermataRisposte = 17,
};

struct OpzioniSequenza
{
    QDate oggi;                 // invalid: today
    QStringList argomenti;      // without the program's path
    QSize desktop;              // pixels
    QString cartellaDatiRiferimento; // empty: the shipped one
    // The identity dialog of "/CUD"; after it the program ends.
    std::function<void()> mostraDatiUtente;
    // What the start-up is doing, in words for the start screen, before each step and while a
    // long one goes on.
    std::function<void(const QString &)> avanzamento;
    // Asked when a step finds the archive in use by another station (its transaction already
    // undone, so that the other station may go on): true runs the step again. Unset, or false,
    // the start ends (ErroreAvvio; annullato() when it was asked).
    std::function<bool(const QString &testo)> riprova;
};

// What a start that finds the archive in use asks, as the main window asks it.
QString TestoArchivioInUso();
// The main window's status line while a statement waits for the archive another station holds.
QString TestoAttesaArchivio();

// The start screen's line while the answer texts of `totale` cases are written ("… 1.200 di 12.000").
QString TestoAvanzamentoRisposte(qint64 fatti, qint64 totale);

struct EsitoSequenza
{
    bool bTerminaPerCud = false;
    RigaAggiornamento riga;
    bool bArchivioCreato = false;
    // The notice naming the incomplete cases the start removed, for the user once the start is
    // over; empty when it removed none. Each is also recorded in the error log.
    QString strAvvisoEpurazione;
};

// Work of other subsystems that a start must do on the open, up-to-date archive before anything
// else reads it (the archive copies settle a copy cut short). Registered once, before the first
// start; each runs in the order registered, and what it throws is not fatal.
using LavoroAllAvvio = std::function<void(StatoGlobale &)>;
void RegistraLavoroAllAvvio(LavoroAllAvvio lavoro);

// Whether the open archive is whole (PRAGMA quick_check, which reads every page). A damaged one is
// closed and refused with Errore naming the file and the way back, a copy restored into a new
// archive; nothing is written to it. Also the text for an archive the engine finds damaged on
// opening it.
void ControllaIntegritaArchivio(StatoGlobale &g);
QString TestoArchivioDanneggiato(const StatoGlobale &g);

// Runs the start screen's load work on the state, in order. The archive is created, with its
// reference data, when the data folder has none (local mode). A failure throws ErroreAvvio with
// the step of Main (kPassoSchermataIniziale) and a description that names the failing step. A
// failed step leaves no transaction open on the archive: another station can read and write it
// while the failure is told.
EsitoSequenza EseguiSequenzaAvvio(StatoGlobale &g, const OpzioniSequenza &opzioni);

// The main window's load on the archive: adds the Yes/No column AvvisoAggiornamentoOnLine to
// Preferenze, holding true, when it is missing.
void PreparaPreferenzeMainWindow(const db::Database &archivio);

} // namespace avvio
