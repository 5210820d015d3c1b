#pragma once

// The fixed-instalment plan of a loan (French amortisation), in whole Lire.
//
// The period rate is the nominal annual rate divided by the periods of a year (the "convertibile"
// rate, not the equivalent effective one): 12 % paid monthly is 1 % a month. Given n instalments
// and the period rate i (a fraction), the instalment is
//   in arrears:  R = S * i * (1 + i)^n / ((1 + i)^n - 1)
//   in advance:  R = S * i * (1 + i)^(n - 1) / ((1 + i)^n - 1)
//   i = 0:       R = S / n
// rounded to whole Lire, half to even. Every amount of a row is rounded the same way.
//
// The walk pays interest on the residual (none on the first row of a plan in advance), the rest
// of the instalment repays capital; the last row pays what is left plus its interest. Given n
// instalments the plan has n rows, the last one paying the whole residual that the rounding of
// the instalment leaves; given the instalment, a row that would leave less than 100 Lire pays
// them too. Nothing is dropped: the total paid is the sum plus the interest.
//
// The Euro view is a walk of its own in Euro cents by the same rules, so that it adds up in the
// currency it shows: the sum is the Lire sum in Euro to the cent (the Euro field's value), the
// instalment is worked from it to the cent (a given instalment is the Lire one in Euro to the
// cent), each row's interest is the residual times the typed rate, to the cent half to even, the
// capital the difference, and the last row pays the whole residual (given the instalment, a row
// that would leave less than 100 Lire's worth pays it too). Converting each Lire figure on its own
// would give rows whose instalment is not their interest plus their capital.

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace quick_tools {

struct VoceFrequenza
{
    const char *testo;          // the list text: "mensile" ...
    int intMesiPeriodo;         // 1, 2, 3, 4, 6, 12
    int intPeriodiAnno;         // 12, 6, 4, 3, 2, 1
    const char *strPeriodicita; // words of the summary: "ogni mese" ...
};
// The six frequencies by list position.
const std::array<VoceFrequenza, 6> &Frequenze();

// Annual percent / periods a year / 100: TassoPeriodo(12, 0) is 0.01.
double TassoPeriodo(double dblTassoAnnuoPercento, int intFrequenza);

// The instalment for n instalments, rounded to whole Lire half to even (formulas above).
double RataAmmortamento(double dblSomma, double dblTassoPeriodo, int intNumeroRate, bool bAnticipata);

// The date plus whole months, the day kept and clamped to the target month (30-01 + 1 = 28-02).
QDate AggiungiMesi(const QDate &data, int mesi);

// Dates of the instalments. In advance the k-th (from 0) falls k * m months after the start, in
// arrears (k + 1) * m months after it; each keeps the start's day, clamped to its own month.
// When the start is a month's last day every date is moved to its own month's last day.
//   30-01-2009 monthly in advance: 30-01, 28-02, 30-03 ...; in arrears: 28-02, 30-03, 30-04 ...
//   30-04-2009 monthly in arrears: 31-05, 30-06, 31-07 ...
class CalendarioRate
{
public:
    CalendarioRate(const QDate &datInizio, int intMesiPeriodo, bool bAnticipata);
    // The date of row k (counted from 0).
    QDate Data(int k) const;

private:
    QDate regola(const QDate &d) const;
    QDate m_inizio;
    int m_mesi;
    bool m_anticipata;
    bool m_fineMese;
};

// Captions of the two payment options for a start date: "&Anticipata al 30-04-2009" and
// "&Posticipata al 31-05-2009" (the first in-arrears date).
QString CaptionAnticipata(const QDate &datInizio);
QString CaptionPosticipata(const QDate &datInizio, int intMesiPeriodo);

// What the input window holds when "&Calcola" is pressed, kept with the plan: the result
// window, the report and the Word document read these, never the input window.
struct DatiAmmortamento
{
    double dblSommaLire = 0;       // the value the plan uses
    double dblSommaEuro = 0;       // the Euro field's value, for the data line
    QString strTasso;              // the annual rate as typed ("12", "7,5"); empty: missing
    QDate datDataInizio;           // null: missing
    int intFrequenza = -1;         // list position; -1: none chosen
    bool bRataAnticipata = false;
    int intNumeroRate = 0;         // 0: not given
    double dblImportoRataLire = 0; // used when no number of instalments is given
};

// "Tutti i campi sono obbligatori" when a field is missing (a sum of 0, no rate, no start date,
// no frequency, neither instalments nor an instalment amount); nothing when all are there.
std::optional<QString> VerificaDatiAmmortamento(const DatiAmmortamento &dati);
inline constexpr char kTuttiICampiObbligatori[] = "Tutti i campi sono obbligatori";

// Leaving the start date: an empty box takes today's date, a date is written "dd-mm-yyyy", and a
// text that is no date (31-02-2009) is kept as typed with the date message, the focus staying.
struct EsitoDataInizio
{
    QString strTesto;
    std::optional<QString> messaggio; // set: refused
};
EsitoDataInizio VerificaDataInizio(const QString &strTesto, const QDate &oggi);

struct RigaPiano
{
    int intNumero = 0;
    QDate datData;
    double dblResiduo = 0;   // before this instalment
    double dblRata = 0;
    double dblInteressi = 0;
    double dblCapitale = 0;
    bool operator==(const RigaPiano &) const = default;
};

// The six cells of a row as the grids show them: number, date "dd-mm-yyyy", amounts of a Lire
// row "#,##0" or of a Euro row "#,##0.00".
enum class Valuta { Lire, Euro };
std::array<QString, 6> CelleRiga(const RigaPiano &riga, Valuta valuta);
// Column captions of the plan: "N.", "Data", "Capitale residuo", "Rata", "Interessi", "Capitale".
const std::array<QString, 6> &IntestazioniPiano();

// One walk of the plan in one currency: the amounts are whole Lire, or Euro with two decimals.
struct PercorsoPiano
{
    double dblRata = 0;            // R
    QList<RigaPiano> righe;        // every row shown, the uncounted last one included
    int intRateAccettate = 0;
    double dblTotalePagato = 0;
    double dblTotaleInteressi = 0;
    double dblUltimaRata = 0;      // the current instalment when the walk ended
    // The last row's instalment does not cover its interest: the plan stops there, that row is
    // shown but not counted, and the user is told so (kMessaggioNonCopre).
    bool bNonCopreInteressi = false;
};

// The Lire walk is the plan itself; the Euro walk is kept beside it.
struct PianoAmmortamento : PercorsoPiano
{
    DatiAmmortamento dati;
    int intMesiPeriodo = 0;
    double dblTassoPeriodo = 0;
    QString strPeriodicita;
    QDate datPrimaRata;
    double dblSommaEuro = 0;       // the sum the Euro walk repays, to the cent
    PercorsoPiano euro;
    QString strTesto;  // the summary in Lire, lines joined by CR
    QString strTestoE; // the same in Euro
    QString Testo(Valuta valuta) const { return valuta == Valuta::Lire ? strTesto : strTestoE; }
    const PercorsoPiano &Percorso(Valuta valuta) const
    {
        return valuta == Valuta::Lire ? static_cast<const PercorsoPiano &>(*this) : euro;
    }
};

inline constexpr char kMessaggioNonCopre[] =
    "Il pagamento non copre neppure gli interessi maturati\n"
    "ed il debito-capitale non si potrà mai estinguere";

// Longest plan: the row counter of the plan is 16-bit.
inline constexpr int kMassimoRate = 32767;

struct EsitoAmmortamento
{
    std::optional<PianoAmmortamento> piano; // nothing: strMessaggio says why
    QString strMessaggio;
};

// Validates, derives the period, the first date and the instalment, and walks the plan in Lire
// and in Euro.
// Refused, with the message for the user and no plan: missing fields, a sum under 100 Lire
// (it has no instalment at all), a plan (in either currency) longer than 32.767 instalments or
// running past 31-12-9999.
EsitoAmmortamento CalcolaPianoAmmortamento(const DatiAmmortamento &dati);

// The summary's five lines (Lire or Euro wording), joined by CR.
QString TestoRiepilogo(const PianoAmmortamento &piano, Valuta valuta);

// "Capitale: €. 516,46 - L. 1.000.000 / Tasso: 12 / Rata mensile posticipata": the data line of
// the report and of the Word document.
QString RigaScelte(const DatiAmmortamento &dati, const QString &strSimboloEuro);

} // namespace quick_tools
