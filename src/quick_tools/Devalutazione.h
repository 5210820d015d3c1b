#pragma once

// The quick devaluation: what a sum stated at current values on a later date was worth at an
// earlier date by an ISTAT price index series.
//
//   k = revaluation coefficient from the start (earlier) to the end (later) date
//       (ledger::CoefficienteRivalutazione: index ratio times the linking coefficient, 6 decimals;
//       the sliding-scale series chained at 31-12-1997 onto FOI, L. 27-12-1997 n. 449)
//   d = sum / k in whole Lire, an exact half away from zero
//   p = 100 - d * 100 / sum, shown "(- ##0,0000%)"
//
// The index for a date is the latest one published at or before its month; it is "current" for
// dates before the last day of its month plus two months (ledger::UltimoIndiceDisponibile).
// Everything here is pure: the windows read their fields into DatiDevalutazione, and the result
// window, the report, the Word document and the reasoned text read RisultatoDevalutazione, which
// keeps the inputs it was computed from.

#include "ledger/DatiRiferimento.h"
#include "ledger/Riferimenti.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace quick_tools {

// The series options, by option index (also the series number of the index tables).
inline constexpr int kNumeroOpzioniIndice = 7; // option 6 exists but is never shown
inline constexpr int kSerieFOI = 0;
inline constexpr int kSerieScalaMobile = 1;

// The option's caption, with its access-key "&": 0 "c.d. c&osto della vita (famiglie operai ed
// impiegati: FOI)" ... 6 "Costo delle costruzioni residenziali Prov. Bolzano".
QString CaptionIndice(int intIndice);
// The caption with every "&" removed, as results, reports and documents name the series.
QString NomeIndice(int intIndice);
// The first date both dates must reach for the option to be enabled; null for FOI and the
// sliding scale, which are always enabled.
QDate PrimaDataIndice(int intIndice);
// Which options the two dates enable.
std::array<bool, kNumeroOpzioniIndice> OpzioniIndiceAbilitate(const QDate &datInizio, const QDate &datFine);

// A message for the user, shown with the information or the exclamation icon.
struct Avviso
{
    enum class Tipo { Informazione, Attenzione };
    Tipo tipo = Tipo::Informazione;
    QString testo;
    bool operator==(const Avviso &) const = default;
};

inline constexpr char kMessaggioOrdineDate[] = "La data alla quale \"devalutare\" il credito\n"
                                               "non può essere successiva alla data del\n"
                                               "credito a \"valori attuali\"";
inline constexpr char kMessaggioCampiObbligatori[] = "I campi sottoindicati sono obbligatori:\n"
                                                     "-- Data alla quale devalutare il credito\n"
                                                     "-- Data del credito a valori attuali\n"
                                                     "-- Somma da devalutare";
inline constexpr char kNotaScalaMobile[] =
    "N.B.: Fino al 31 dicembre 1997 la rivalutazione è calcolata con gli indici della \"scala mobile\"; "
    "dal 1° gennaio 1998 (L. 449/97) è calcolata automaticamente con i diversi indici del \"costo della vita\" "
    "(la rivalutazione indicata è quella complessiva)";

// What leaving a date field gives: the text to write back, the notices in the order shown,
// whether the field may be left, and the new enabling of the series options when both dates
// hold a date (and, leaving the end date, they are in order).
struct EsitoCampoData
{
    QString strTesto;
    bool bAccettato = true; // false: the focus stays in the field
    QList<Avviso> avvisi;
    std::optional<std::array<bool, kNumeroOpzioniIndice>> abilitate;
};
// strTesto: the field's text; an empty field is the mask "  -  -    " (or any text without
// digits). A text that is no date becomes the empty mask and keeps the focus, with a warning
// that says so and then names the usable dates; a date outside 01-01-1957 .. datDataLimite is accepted after the dates notice; an end
// date earlier than the start date keeps the focus with the order message.
EsitoCampoData VerificaCampoData(const QString &strTesto, bool bDataFine, const QString &strAltraData,
                                 const QDate &datDataLimite);

// The inputs, as the calculator's fields hold them when "&Calcola" is pressed.
struct DatiDevalutazione
{
    QDate datDataInizio;     // the earlier date; null: missing
    QDate datDataFine;       // the later date of the sum at current values; null: missing
    double dblSommaLire = 0; // the value the calculation uses (whole Lire)
    double dblSommaEuro = 0; // the Euro field's value, shown beside it
    int intIndice = 0;       // the option chosen
    bool operator==(const DatiDevalutazione &) const = default;
};

struct RisultatoDevalutazione
{
    DatiDevalutazione dati;
    int intSerieCalcolo = 0; // the series used: FOI in place of the sliding scale from 31-12-1997
    ledger::IndiceDisponibile indiceInizio;
    ledger::IndiceDisponibile indiceFine;
    double dblCoeffCorrezione = 1;    // c: linking coefficient between index bases
    double dblCoeffRivalutazione = 0; // k
    double dblValoreDevalutato = 0;   // d, whole Lire
    double dblPercentuale = 0;        // p
    bool bNotaScalaMobile = false;    // the N.B. on the sliding scale was shown before the result

    bool bIndiceAggiornato() const { return indiceFine.bAggiornato; }

    // The texts of the result window, every number in the Italian form.
    QString TestoDataInizio() const;
    QString TestoDataFine() const;
    QString TestoIndice() const;       // lblIndice: the chosen series, also where FOI was used
    QString TestoSomma(const QString &strSimboloEuro) const; // "€. 516,46 (L. 1.000.000)"
    QString TestoIndiceInizio() const; // "105,3"
    QString TestoPeriodoInizio() const; // "(GEN 2009)"
    QString TestoIndiceFine() const;
    QString TestoPeriodoFine() const;
    QString TestoCoeffCorrezione() const; // "1", "1,0239"
    // "ATTENZIONE", "E' necessario aggiornare gli indici ISTAT", "(ultimo indice disponibile: DIC
    // 2008 = 105,3)" on three lines; empty when the end index is current.
    QString TestoAvvisoIndice() const;
    QString TestoCapitaleAttuale() const;  // "Capitale attuale alla data del 15-03-2005"
    QString TestoValoreAttuale() const;    // the sum "#,##0"
    QString TestoValoreAttualeE() const;   // its Euro twin, half to even to the cent
    QString TestoValoreDevalutatoLabel() const; // "Valore "devalutato" alla data del 15-03-1990"
    QString TestoValoreDevalutato() const;
    QString TestoValoreDevalutatoE() const;
    // "(- 12,3456%)"; a devalued value above the sum (prices fell) reads "(+ 0,1234%)".
    QString TestoPercentuale() const;
    // "Aggiornare gli indici ISTAT! Ultimo indice disponibile: DIC 2008 = 105,3", the first line
    // of the report and of the Word document when the end index is not current.
    QString TestoAggiornareIndici() const;
};

struct EsitoDevalutazione
{
    std::optional<RisultatoDevalutazione> risultato;
    // Why there is no result, and the field that takes the focus.
    enum class Campo { Nessuno, DataInizio, DataFine, Somma };
    std::optional<Avviso> rifiuto;
    Campo campo = Campo::Nessuno;
};

// "&Calcola" over validated fields. Refused, with the message and the field to focus:
//  - a missing date or a sum of 0: the required-fields message (the first missing field);
//  - a start date later than the end date: the order message;
//  - a date before 01-01-1957 or after datDataLimite: the dates notice (no index, no linking
//    coefficient there);
//  - no index of the series at one of the dates: a notice naming the series and the date.
// With the sliding scale, a start before and an end after 31-12-1997, the result carries the N.B.
EsitoDevalutazione CalcolaDevalutazione(const ledger::DatiRiferimento &ref, const DatiDevalutazione &dati);

// The reasoned text for the clipboard, CR LF line ends.
QString TestoMotivazione(const RisultatoDevalutazione &r, const QString &strSimboloEuro);

} // namespace quick_tools
