#pragma once

// The quick revaluation and interest calculator: an ISTAT revaluation of a capital between two
// dates and the interest on it, with nothing read from or written to a case.
//
// The window reads its controls into DatiRivalutazioneRapida, asks VerificaRivalutazioneRapida
// for the first refusal, and hands the record to CalcolaRivalutazioneRapida together with the
// reference data loaded for this one calculation. What comes back (RisultatoRivalutazioneRapida)
// is all the result window, the reasoned text, the report and the Word document show; the texts
// of the result window come from TestiRisultatoRivalutazione, so that the four agree to the
// character.
//
// Amounts are computed in Lire, the unit the capital is typed in or mirrored to; every Euro
// figure is the Lire figure shown, divided by 1936.27 and rounded to the cent, halves to even.

#include "foundation/numeric/Formati.h"
#include "ledger/DatiRiferimento.h"
#include "ledger/Riferimenti.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace quick_revaluation {

// The interest kinds, by the position of their option.
enum class TipoInteresse : int {
    Legale = 0,        // the legal rate in force day by day (art. 1284 c.c.)
    Convenzionale = 1, // one rate the user gives, percent a year
    MoraPiu7 = 2,      // the late-payment reference rate of D.Lgs. 231/2002 plus 7 points
    MoraPiu9 = 3,      // the same plus 9 points (perishable food)
    MoraPiu8 = 4,      // transactions concluded from 01-01-2013: plus 8 points
    MoraPiu10 = 5,     // the same plus 10 points (perishable food)
};
inline constexpr int kNumeroTipiInteresse = 6;

// The late-payment kinds: the entry of the case window's special-rate list they stand for
// (ledger::kVoceMora7 ...), -1 for the others; their points are that entry's (ledger::PuntiMora).
int VoceMora(TipoInteresse interesse);
inline bool EMora(TipoInteresse interesse) { return VoceMora(interesse) >= 0; }
int PuntiMora(TipoInteresse interesse);
// The late-payment kind a start date proposes in place of `interesse`, as the case window
// proposes its entries: the same kind (ordinary or perishable food) of the law in force at the
// start. Any other kind comes back as it is.
TipoInteresse MoraAllaData(TipoInteresse interesse, const QDate &inizio);
// The caption of an interest option, two lines for the late-payment ones.
QString DidascaliaTipoInteresse(TipoInteresse interesse);
// A late-payment kind named with its law and its points, as the result window and the Word
// document print it: "Mora commerciale (D.Lgs. 231/2002) + 7 punti", "Mora commerciale (D.Lgs.
// 231/2002, transazioni dal 01-01-2013) + 8 punti"; the report and the reasoned text write the
// decree "d.lgs." (`minuscolo`). Empty for the other kinds.
QString NomeMoraCommerciale(TipoInteresse interesse, bool minuscolo = false);

// Index options 0 to 6 are the TabellaIndici series; 7 computes no revaluation.
inline constexpr int kNumeroOpzioniIndice = 8;
inline constexpr int kNessunaRivalutazione = 7;
inline constexpr int kCostoVita = 0;
inline constexpr int kScalaMobile = 1;

// The caption of an index option as the window shows it, access key "&" included.
QString DidascaliaIndice(int intIndice);
// The same without the "&": what the result window, the report and the texts print.
QString NomeIndice(int intIndice);
// Option 6 is hidden in the window and never chosen.
inline bool IndiceVisibile(int intIndice) { return intIndice != 6; }

// The first day a series has data for: options 2 to 6 are offered only when both dates are on
// or after it; 0, 1 and 7 always are (a null date).
QDate DataInizioSerie(int intIndice);
// Which options the two dates leave enabled: a series is enabled when neither date precedes its
// first day. A chosen option that becomes disabled stays chosen (the calculation refuses it when
// its series does not cover the dates).
std::array<bool, kNumeroOpzioniIndice> IndiciAbilitati(const QDate &inizio, const QDate &fine);

// What the calculator window holds when "&Calcola" is pressed.
struct DatiRivalutazioneRapida
{
    QDate datDataInizio;  // null: not given
    QDate datDataFine;    // null: not given
    double dblSommaLire = 0; // the capital in whole Lire (txtSomma); 0: not given
    double dblSommaEuro = 0; // the capital in Euro as the window shows it (txtSommaE)
    int intIndice = kCostoVita; // the chosen option, 0 to 7
    TipoInteresse interesse = TipoInteresse::Legale;
    std::optional<double> dblTassoConvenzionale; // percent a year; empty when not given
    bool bGiornoInizialeProduttivo = true;       // the start day bears interest too
    QDate datInizioIndici = QDate(1957, 1, 1);   // the first date a revaluation may start on
    QDate datDataLimite;                         // the last date the rate and index tables cover
    bool bCalcoloTassoUsura = false;             // an implied-usury-rate case is open
};

// The field a refusal puts the focus on.
enum class Campo { DataInizio, DataFine, Somma, TassoConvenzionale, SommaEuro };

// One refusal, and how the window shows it.
struct Rifiuto
{
    enum class Tipo {
        AvvisoDate,      // the dates usable for revaluation: MsgInformazione
        Attenzione,      // MsgAttenzione
        RegolaNormativa, // MsgPersonalizzato with the one button "Prosegui"
    };
    Tipo tipo = Tipo::Attenzione;
    QString strMessaggio;
    Campo campo = Campo::DataInizio;
    bool bSvuotaCampo = false; // the field is emptied first
    bool operator==(const Rifiuto &) const = default;
};

// ---- the checks of the date fields, when the user leaves one ---------------------------------

struct EsitoControlloData
{
    QString strTesto;                // what the field is left with ("dd-mm-yyyy" or the empty mask)
    std::optional<Rifiuto> rifiuto;  // the field keeps the focus
    bool bAggiornaIndici = false;    // apply IndiciAbilitati to the two dates
};

// The start date: an empty field is accepted; a text that is no date (the field is then empty),
// or a date before datInizioIndici or after datDataLimite (the field is emptied), gets the notice
// of the usable dates. The index options follow when the final field holds a date.
EsitoControlloData ControllaDataInizio(const QString &testo, const QString &testoDataFine,
                                       const QDate &datInizioIndici, const QDate &datDataLimite);
// The final date: an empty field is accepted; a text that is no date gets the notice of the
// usable dates; a date before the start date the warning of the order. A date after
// datDataLimite is accepted: it still serves the interest. The index options follow when the
// start field holds a date.
EsitoControlloData ControllaDataFine(const QString &testo, const QString &testoDataInizio,
                                     const QDate &datDataLimite);

// The message of the conventional rate left empty.
QString MessaggioTassoMancante();

// ---- the check of "&Calcola" -------------------------------------------------------------------

// The first reason not to calculate, in this order: a start date outside datInizioIndici ..
// datDataLimite (a date picked in the calendar has not been checked); a final date before the
// start; a missing field (both dates, the capital, the conventional rate when that kind is
// chosen); a late-payment rate for a start before 08-08-2002.
std::optional<Rifiuto> VerificaRivalutazioneRapida(const DatiRivalutazioneRapida &dati);

// True when the accepted inputs call for the data-coverage notice: a final date after
// datDataLimite, outside the implied-usury-rate mode. The window shows it once the check has
// passed and before it calculates, so it comes also when the calculation then fails.
bool RichiedeAvvisoCopertura(const DatiRivalutazioneRapida &dati);

// ---- the calculation ---------------------------------------------------------------------------

// One rate period of the interest.
struct PeriodoTasso
{
    QDate dal, al;
    float tasso = 0; // percent a year, as the rate table holds it (Single)
    int giorni = 0;
    bool operator==(const PeriodoTasso &) const = default;
};

struct RisultatoRivalutazioneRapida
{
    // The series used: option 1 with a start on or after 31-12-1997 becomes 0 (the sliding-scale
    // series ends on that day).
    int intIndice = kCostoVita;
    ledger::IndiceDisponibile indiceInizio, indiceFine;
    double dblCoefficienteCorrezione = 1;   // the linking coefficient between index bases, 5 decimals
    double dblCoefficienteRivalutazione = 1; // end / start x link, 6 decimals; 0 past datDataLimite
    double dblPercentuale = 0;               // revaluation percentage, 5 decimals, never negative
    std::optional<double> dblPercentuale75;  // 75 % of the variation: the cost-of-living series only
    double dblRivalutazione = 0;             // whole Lire
    double dblSommaRivalutata = 0;
    std::optional<double> dblRivalutazione75; // whole Lire, with dblPercentuale75
    std::optional<double> dblSommaRivalutata75;
    double dblInteressi = 0;                 // Lire, as the interest routine gives it (not rounded)
    std::vector<PeriodoTasso> periodi;       // the periods of one day or more, in date order
    bool bIndiceAggiornato = true;           // the end index is current for the final date
    // The note before the result (after the coverage notice, which the window shows before
    // calculating: see RichiedeAvvisoCopertura).
    bool bNotaScalaMobile = false;  // the sliding scale is chained onto the cost of living
};

// Computes the quick revaluation on inputs that VerificaRivalutazioneRapida accepted. Throws
// ledger::ErroreMotore, with the Italian text to show, when the chosen series does not cover a
// date the calculation needs (nothing published at or before it, or a month or year missing
// inside the series): no figure is made up. The interest reads the rate histories of `ref`
// only; no case and no work ledger is read or written.
RisultatoRivalutazioneRapida CalcolaRivalutazioneRapida(const ledger::DatiRiferimento &ref,
                                                        const DatiRivalutazioneRapida &dati);

// The N.B. on the sliding scale chained onto the cost-of-living series (MsgInformazione).
QString TestoNotaScalaMobile();
// The three lines of the warning on indices not current.
QString TestoAvvisoIndice(const ledger::IndiceDisponibile &indiceFine);

// ---- what the result window shows --------------------------------------------------------------

// Captions of the two interest rows and of the interest kind.
QString DidascaliaInteressi(TipoInteresse interesse);         // "Interessi sul capitale" ...
QString DidascaliaCapitaleInteressi(TipoInteresse interesse); // "Capitale + interessi maturati" ...

// The Euro figure of a Lire box: the text read as an Italian number, / 1936.27, to the cent
// (halves to even), "###,###,##0.00"; an empty text gives an empty text.
QString EuroDaLire(const QString &testoLire);

// The text of every box and label of the result window, and the marks the other outputs read.
struct TestiRisultato
{
    // " Dati per il calcolo "
    QString lblDataInizio, lblDataFine, lblSomma, lblIndice, lblInteresse;
    // Index row.
    QString txtIndiceInizio, lblPeriodoInizio;
    QString txtIndiceFine, lblPeriodoFine;
    QString txtCoeffCorrezione;
    bool bIndiciNonAggiornati = false; // the coefficient box is marked and the warning blinks
    QString lblIndiceNonCorretto;      // empty when the indices are current
    // Result rows: Euro, Lire, percentage.
    QString txtRivalutazioneE, txtRivalutazione, lblPercRivalutazione;
    bool bRivalutazioneDisattivata = false; // no series chosen: the Lire box is grey
    QString txtSommaRivalutataE, txtSommaRivalutata;
    QString txtRivalutazioneEquoCanoneE, txtRivalutazioneEquoCanone, lblPercEC;
    bool bEquoCanoneDisattivato = false; // no 75 % figure: the boxes are empty, the Lire one grey
    QString lblIntSuCapitalePuro, lblSommaCapitaleInteressi;
    QString txtIntLegSuCapitaleE, txtIntLegSuCapitale, lblPercInt;
    QString txtSommaCapitaleInteressiE, txtSommaCapitaleInteressi;
    // The rate periods: "Dal", "Al", "Tasso", "Giorni".
    QList<QStringList> grdTassi;
    QString Label9;
};

TestiRisultato TestiRisultatoRivalutazione(const DatiRivalutazioneRapida &dati,
                                           const RisultatoRivalutazioneRapida &risultato,
                                           const QString &strSimboloEuro);

// A result box's text as the report and the Word document print it: the symbol and ". " before
// an Euro amount ("€. 1.234,56"), "L. " before a Lire one; the text is read back and written again
// with "#,##0.00" or "#,##0", an empty one leaves the bare prefix and one that is no number stays
// as it is.
QString ImportoEuroStampa(const QString &strSimboloEuro, const QString &testo);
QString ImportoLireStampa(const QString &testo);

// ---- the capital boxes -------------------------------------------------------------------------

// The greatest capitals the two boxes take: the Lire box holds twelve digits, and the Euro box
// stops where its Lire mirror would no longer fit.
inline constexpr double kMassimoLire = 999999999999.0;
inline constexpr double kMassimoEuro = 516456899.08;

// The mirror written into the other box: Lire / 1936.27 as "#,##0.00", Euro x 1936.27 as
// "#,##0" (the numeric kit's mirror texts).
inline QString SpecchioEuro(double dblLire) { return num::TestoEuroDaLire(dblLire); }
inline QString SpecchioLire(double dblEuro) { return num::TestoLireDaEuro(dblEuro); }

} // namespace quick_revaluation
