#pragma once

// Lookups and formulas over the reference data. All are pure: they read a DatiRiferimento and their
// arguments, keep no state and never touch the database.
//
// Rounding, as the functions below say at each use:
//  - "half to even" (num::roundHalfEven): what "rounded to n decimals" means;
//  - "pattern" (num::roundHalfAwayFromZero): a value formatted with a pattern such as "##0.000"
//    and read back, halves away from zero at the pattern's decimals;
//  - Single: a value stored in a Single column is used as its float (2.1 reads 2.0999999...).

#include "ledger/Calendario.h"
#include "ledger/DatiRiferimento.h"
#include "ledger/PraticaCorrente.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace ledger {

// ---- Usury threshold (L. 7-3-1996 n. 108, art. 2) ----------------------------------------------

// The first day of the reduced threshold: D.L. 13-5-2011 n. 70, art. 8 c. 5 lett. d (conv. L.
// 12-7-2011 n. 106) replaced "average rate increased by half" with the lower of "average rate
// increased by a quarter plus 4 points" and "average rate plus 8 points", from 14-05-2011. The
// official series splits the second quarter of 2011 on that day.
inline QDate dataSogliaDL70() { return QDate(2011, 5, 14); }

// Threshold of an average rate (percent) on a given day:
//  - up to 13-05-2011: TassoMedio * 1.5 ("TassoMedio + TassoMedio / 2"), pattern "##0.000";
//  - from 14-05-2011: min(TassoMedio * 1.25 + 4, TassoMedio + 8), kept to 4 decimals (pattern
//    "##0.0000"): the legal figure, e.g. 11.07 gives 17.8375, has four decimals.
double SogliaDaTassoMedio(double TassoMedio, const QDate &giorno);

// The usury threshold in force on the day after datData for the amount (Euro, sign ignored) and
// the operation category: the first qryTassiSoglia row of the quarter and category whose band
// holds the amount. A Lire band's bounds are divided by 1936.27 and taken to cents by pattern
// ("#,##0.00"). 0 when nothing matches (no quarter, category -1, amount outside every band).
double CalcolaTassoSoglia(const DatiRiferimento &ref, const QDate &datData, double dblImportoPeriodo,
                          std::int32_t lngCategoria);
// The same for a caller that asks day after day: the quarter's rows of the last question are
// kept for the days that share them.
struct RicercaSoglia
{
    qint64 da = 1, a = 0; // days of `righe`
    std::int32_t categoria = 0;
    std::span<const int> righe;
};
double CalcolaTassoSoglia(const DatiRiferimento &ref, const QDate &datData, double dblImportoPeriodo,
                          std::int32_t lngCategoria, RicercaSoglia &ricerca);

// The first day with a published usury threshold: no threshold applies to a first period that
// starts before 02-04-1997.
inline QDate dataPrimaSogliaUsura() { return QDate(1997, 4, 2); }

// A threshold as the walk keeps it (the "##0.000" read-back of the period computation and of the
// row advance), widened to 4 decimals so that the thresholds from 14-05-2011, which have four,
// are not cut; the earlier ones have three and come back unchanged.
double SogliaLetta(double soglia);

// Threshold of a case's first period: 0 for a start date before 02-04-1997, else
// CalcolaTassoSoglia(start date, capital, category) read back as SogliaLetta.
double SogliaPrimoPeriodo(const DatiRiferimento &ref, const QDate &dataInizio, double capitale, std::int32_t categoria);

// ---- Euribor (fixings of Tas_Euribor360 / Tas_Euribor365) --------------------------------------

inline const QString kFrequenzaPrimoGiorno = QStringLiteral("1° giorno di ogni mese");
inline const QString kFrequenzaUltimoGiorno = QStringLiteral("Ultimo giorno di ogni mese");
inline const QString kFrequenzaMediaMensile = QStringLiteral("Media mensile mese per mese");
inline const QString kFrequenzaTrimestrale = QStringLiteral("Trim. 1° gen/1° apr/1° lug/1° ott");

// The fixing date a rule gives a date: first day of its month, last day of its month, or the
// date itself for the quarterly rule. Any other rule (the monthly mean included) throws.
QDate DataFixingEuribor(const QDate &data, const QString &regola);
QDate DataFixingEuribor(const QString &data, const QString &regola);

// Mean of the tenor over the real fixings (TassoRicavato False) of the date's month, summed and
// divided in single precision, rounded to 3 decimals half to even. Nothing when the month has no
// real fixing. Tenor and basis outside the program's lists throw ErroreMotore.
// Throws the notice of a tenor the table holds no figure for at that date: a calculation stops
// rather than run at 0 %.
[[noreturn]] void DurataEuriborNonDisponibile(DurataEuribor durata, BaseEuribor base, const QDate &data);

std::optional<float> MediaMensileEuribor(const DatiRiferimento &ref, const QDate &data, const QString &durata,
                                         const QString &base);
std::optional<float> MediaMensileEuribor(const DatiRiferimento &ref, const QString &data, const QString &durata,
                                         const QString &base);

// One candidate of a case side's Euribor rows (a month's or a quarter's first day, from 01-01-1999).
struct FixingEuriborCandidato
{
    QDate candidato;
    // The row's date: the day before the candidate; under the last-day rule the month's last
    // fixing of the tenor (the month's first day when the month has no row), or for a month
    // without one the last row of the month (its last day when it has none).
    QDate dataRiga;
    bool letto = false;          // the table has a row on or before it
    std::optional<float> valore; // the fixing or the monthly mean; nothing when the table lacks it
};
// The candidates of a case's rows under a side's options, in order: from the one in force at the
// start date to the last whose row falls on or before the final date, each read from the table
// of the basis; those before the table's first row are left out. The value follows the rule:
//  - first-day and quarterly rules: the tenor of the row on or before the candidate;
//  - last-day rule: the tenor of the latest row of the month that holds it, or of the latest row
//    before the month when the month has none;
//  - monthly mean: the mean of the month's real fixings; a month without any takes the latest
//    earlier month's mean (pattern "##0.000").
// A candidate after the table's last date has no value, nor has one whose fixing lacks the
// tenor, nor a month one of whose real fixings lacks it under the monthly mean.
std::vector<FixingEuriborCandidato> FixingEuriborDelPeriodo(const DatiRiferimento &ref, const OpzioniEuribor &opzioni,
                                                            const QDate &inizio, const QDate &fine);

// The Euribor rate in force at a date under a case side's options, without points:
//  - monthly mean: the mean of the date's month, pattern "##0.000"; a month without real
//    fixings (e.g. after the latest date on file) takes the mean of the latest earlier month
//    that has some; 0 when there is none;
//  - quarterly rule: the fixing of the quarter's first day;
//  - last-day rule: the fixing of the last day of the previous month;
//  - any other rule: the fixing of the first day of the month.
// The fixing is the candidate's value as FixingEuriborDelPeriodo reads it. A candidate without a
// value (a fixing the table lacks, or one after its last date) gives the latest earlier
// candidate's value, as the case's rows run on past it; 0 when the table has no row before it (an
// empty table included). A tenor the table has no value of on or before the date throws the
// notice DurataEuriborNonDisponibile. Tenor and basis texts outside the program's lists throw
// ErroreMotore: they are never used as names.
float TassoEuriborAllaData(const DatiRiferimento &ref, const QDate &data, const OpzioniEuribor &opzioni);
float TassoEuriborAllaData(const DatiRiferimento &ref, const QString &data, const OpzioniEuribor &opzioni);
// The debtor side's twin: same behaviour, called with EuriborPratica_Deb.
float TassoEuriborDebitoreAllaData(const DatiRiferimento &ref, const QString &data, const OpzioniEuribor &opzioni);
// The latest fixing date on file, always from Tas_Euribor360; nothing when that table is empty.
std::optional<QDate> UltimaDataEuribor(const DatiRiferimento &ref);

// ---- Greater damage at government-bond yields (art. 1224 c. 2 c.c.) ----------------------------

// Interest on the capital from `inizio` to `fine` at the monthly yields of Rendistato or
// Rendimento_BOT (percent a year, Netto or Lordo): each month's yield runs from its first day (the
// start date for the first stretch) to the next month's first day, the last stretch ending at
// `fine`; `primoGiorno` adds the start day. Each stretch is rounded to 7 decimals and the total to
// 6, half to even; GiorniInAnno is the case's interest year (365 or 360). 0 with fewer than two
// rows in range.
double InteressiRendistato(const DatiRiferimento &ref, const QDate &inizio, const QDate &fine, double capitale,
                           bool primoGiorno, bool netto, int GiorniInAnno);
double InteressiRendimentoBOT(const DatiRiferimento &ref, const QDate &inizio, const QDate &fine, double capitale,
                              bool primoGiorno, bool netto, int GiorniInAnno);

// ---- ISTAT indices and revaluation ---------------------------------------------------------------

struct IndiceDisponibile
{
    double dblValore = 0;    // index found, pattern "##0.00"; 0: no index
    int intAnnoIndice = 0;
    QString strMese;         // "GEN" ... "DIC"
    bool bAggiornato = false; // current for the date asked
    bool operator==(const IndiceDisponibile &) const = default;
};

// The greatest Anno of a series; nothing for an empty table.
std::optional<int> UltimoAnnoIndici(const DatiRiferimento &ref, int tabella);

// The latest published index (value > 0) at or before the date's month; a date past the table's
// last year starts from December of that year. Months not yet published (0) and years the table
// lacks are passed over, down to January 1957. The value is current (bAggiornato) for dates
// strictly before the last day of its month plus two calendar months (a January 2009 value is
// current up to 30-03-2009, December 2008 up to 27-02-2009).
// No index is a value of 0: year and month of the date for a date before 1957 or an empty table,
// else the year the walk started from and "DIC".
IndiceDisponibile UltimoIndiceDisponibile(const DatiRiferimento &ref, const QDate &data, int tabella);
// The same, for callers that ask again within the month: every part of the answer but
// bAggiornato is that of any day of the date's month; bAggiornato is true for the days before
// `limite` (a day number; meaningless when no value was found).
IndiceDisponibile UltimoIndiceDisponibile(const DatiRiferimento &ref, const QDate &data, int tabella, qint64 &limite);

// The linking coefficient between index bases for a start date, an end date and a series: 0 for
// an end after datDataLimite (no revaluation past the covered dates), 1 when no window holds both
// dates, else the first matching row's coefficient, pattern "##0.00000".
double LeggiCoefficienteDiCorrezione(const DatiRiferimento &ref, const QDate &inizio, const QDate &fine, int serie);
// The same, keeping the windows of the last start asked for the starts that share them.
struct RicercaCoefficiente
{
    qint64 da = 1, a = 0; // start days of `righe`
    int serie = -1;
    const std::vector<DatiRiferimento::CoefficienteSerie> *righe = nullptr;
};
double LeggiCoefficienteDiCorrezione(const DatiRiferimento &ref, const QDate &inizio, const QDate &fine, int serie,
                                     RicercaCoefficiente &ricerca);

struct CoefficienteRivalutazioneCalcolato
{
    double valore = 0;  // 6 decimals; 0 when no index was available
    QString avviso;     // empty, or why there is no revaluation (an index missing)
};

// Revaluation coefficient from `inizio` to `fine` on a series (TabellaIndici position):
//  - series other than 1, or an end on or before 31-12-1997: V(end) / V(start) * link, pattern
//    "##0.000000";
//  - series 1 (sliding scale, closed by L. 449/1997) with a later end: chained at 31-12-1997,
//    r1 = V1(31-12-1997) / V1(start) and r2 = V0(end) / V0(31-12-1997) each rounded to 5 decimals
//    half to even, times their links; the product rounded to 6 decimals half to even.
// An index of 0 (nothing published at or before a date) gives 0 and a notice: no division by 0.
CoefficienteRivalutazioneCalcolato CoefficienteRivalutazione(const DatiRiferimento &ref, const QDate &inizio,
                                                             const QDate &fine, int serie);

// max(coefficient * 100 - 100, 0), pattern "##0.00000": deflation gives 0, never a negative.
double PercentualeRivalutazione(double coefficiente);
// 75 % of the revaluation (rents of non-residential leases, L. 392/1978 art. 32): the ratio to 5
// decimals, the percentage to 1 decimal, then 75 % of it to 3 decimals, all by pattern; never
// negative. Nothing when the start index is 0 (no index).
std::optional<double> PercentualeRivalutazione75(double valoreIniziale, double valoreFinale, double coefficiente);

// The message of the dates usable for revaluation, for MsgInformazione.
QString TestoAvvisoDateRivalutazione(const QDate &datDataLimite);

// ---- The user's rate brackets --------------------------------------------------------------------

// Rate of the bracket of the case (key) that covers the date and the amount (Euro, signed as the
// capital): the debtor brackets when the amount is below 0 and the case applies a debtor rate
// (PraticaCorrente.TassoDebitore), the creditor brackets otherwise. Tried in order: the bracket of
// the date and the amount; the top band of the date's period; the latest period (greatest start,
// greatest end), its band for the amount, else its top band. Throws ErroreMotore when the side has
// no bracket or its latest period cannot be told (overlapping periods): no rate is invented.
num::Currency TassoScaglione(const DatiRiferimento &ref, const QString &chiave, const QDate &data,
                             num::Currency importo, bool bTassoDebitorePratica);
// The check before a calculation: the Italian message when a side that takes its rate from the
// brackets has none (or cannot be resolved), nothing when the case is sound. TassoFisso_Deb is the
// debtor side's form when the walk applies a debtor rate (0 otherwise); its brackets are those
// TassoScaglione reads for a negative capital: the debtor ones when bTassoDebitorePratica, else
// the creditor ones.
std::optional<QString> VerificaScaglioni(const DatiRiferimento &ref, const QString &chiave, std::uint8_t TassoFisso,
                                         std::uint8_t TassoFisso_Deb, bool bTassoDebitorePratica);

// ---- Rate in force at a date (rate panels of the wizard, tax-refund rows) ------------------------

// The rate of the side's chosen kind in force at the date (the case's start date for the rate
// panels), as stored (Single, unrounded; the late-payment table gives its base rate). The table is
// that of the first kind flag set, legal rate first; with none set the legal rate is read and the
// side's bInteresseLegale becomes True, with a special kind it becomes False. The row is the one
// with the latest Data not after the date, the first row for a date before them all; an empty
// table gives 0. The yields read Lordo for list entries 3 and 5, Netto otherwise. Euribor reads
// the fixing of DataFixingEuribor(date, rule), the latest row before it when that day has none
// (0 when none), or the monthly mean as TassoEuriborAllaData does. A null date throws ErroreMotore.
float TassoCreditoreAllaData(const DatiRiferimento &ref, SceltaTassoLato &creditore, const QDate &data);
float TassoDebitoreAllaData(const DatiRiferimento &ref, SceltaTassoLato &debitore, const QDate &data);

// ---- Tables that lack values for a case's period -------------------------------------------------

struct PeriodoScoperto
{
    QDate dal, al;
    bool operator==(const PeriodoScoperto &) const = default;
};

// The stretches of inizio..fine for which a rate table holds no value: the days before its first
// row (all of them for an empty table); for the monthly yields also the days after the month of
// their last row. The prime rate is asked for up to 31-12-2004 only: nothing accrues at it later.
std::vector<PeriodoScoperto> PeriodiSenzaTasso(const DatiRiferimento &ref, TabellaTassi tabella, const QDate &inizio,
                                               const QDate &fine);
// The stretches of inizio..fine whose Euribor rate under a side's options the table lacks: the
// days each fixing without a value (FixingEuriborDelPeriodo) would govern, from the day after
// its row's date up to the next fixing's row.
std::vector<PeriodoScoperto> PeriodiSenzaEuribor(const DatiRiferimento &ref, const OpzioniEuribor &opzioni,
                                                 const QDate &inizio, const QDate &fine);
// The notice of those stretches for a side ("creditore", "debitore").
QString AvvisoEuriborMancante(const OpzioniEuribor &opzioni, const QString &lato,
                              const std::vector<PeriodoScoperto> &periodi);
// The rate kind of a side, as the rate schedules take it: the first flag set of legal, prime,
// T.U.R., BOT, Rendistato, INPS, public works, late payment, land credit, refunds, late enrolment,
// instalments, late payment of public bodies; nothing for a side that reads no statutory or yield
// table (a fixed or free rate, Euribor, brackets). The rate at a date reads the same order, with
// Euribor after late payment.
std::optional<TabellaTassi> TabellaDelLato(const SceltaTassoLato &lato);
// The late-payment entries of the special-rate list: "MORA7" and "MORA9" (perishable food) for
// transactions concluded up to 31-12-2012, "MORA8" and "MORA10" for those from 01-01-2013.
inline constexpr int kVoceMora7 = 0;
inline constexpr int kVoceMora9 = 1;
inline constexpr int kVoceMora8 = 17;
inline constexpr int kVoceMora10 = 18;
// The first day of the transactions whose late-payment rate takes 8 (or 10) points.
inline const QDate kInizioMora2013{2013, 1, 1};
// The points a late-payment entry of the special-rate list adds to the ECB reference rate:
// "MORA7" (0) 7 and "MORA9" (1) 9 for transactions concluded up to 31-12-2012, "MORA8" (17) 8 and
// "MORA10" (18) 10 for those from 01-01-2013 (D.Lgs. 192/2012); 0 for any other entry.
int PuntiMora(int voce);
// The late-payment entry the start date proposes, of the same kind as `voce` (ordinary or
// perishable food): the law in force at the start (a transaction concluded earlier is chosen by
// hand). An entry that is no late-payment one comes back as it is.
int VoceMoraAllaData(int voce, const QDate &inizio);
// The table's name as the rate tables show it ("Tasso prime-rate interbancario").
QString NomeVisibileTabellaTassi(TabellaTassi tabella);
// "dal 01-01-2000 al 31-12-2004" (stretches joined by ", ").
QString TestoPeriodiScoperti(const std::vector<PeriodoScoperto> &periodi);
// The first day without a prime rate.
inline const QDate kPrimoGiornoSenzaPrimeRate = dataFinePrimeRate().addDays(1);
// The notice of the periods a side at the prime rate accrues 0 after the survey's end.
QString TestoPrimeRateNonRilevato(const QString &lato, const std::vector<PeriodoScoperto> &periodi);
// The notices of the tables a case reads over its period that do not hold a value for all of it:
// the rate table of each side (the debtor's when the case has a debtor rate), the Euribor
// fixings of a side at Euribor, and the yields of a greater damage at Rendistato or BOT yields. One notice per table, naming it and the period; a
// side at the prime rate also gets the notice of its days from 01-01-2005.
QStringList AvvisiTabelleIncomplete(const DatiRiferimento &ref, const ParametriCaso &c, const SchedaPratica &p,
                                    const QDate &inizio, const QDate &fine);
// The name of an index series as the menus give it ("Scala mobile (indici \"sindacali\")").
QString NomeSerieIndici(int serie);
// The notice of the periods revalued on the cost-of-living series (FOI) because the sliding-scale
// series lacks their indices.
QString AvvisoScalaMobileSuFOI(const std::vector<PeriodoScoperto> &periodi);
// The notice of the usury check over periods whose threshold the averages table does not hold.
QString AvvisoSoglieMancanti(const std::vector<PeriodoScoperto> &periodi);

} // namespace ledger
