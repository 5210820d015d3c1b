/*
 * Works out a loan plan twice from the same input, once in whole Lire and once in Euro cents, and
 * words a summary of each walk. CalcolaPianoAmmortamento checks the data, derives the period rate,
 * the instalment and one shared calendar, then sends each currency through percorri, which appends
 * the rows and adds up the totals. The Euro walk stays in cents until inEuro divides it, so the
 * summaries, which read the finished walks, have to come last. A refusal in either walk returns a
 * message and no plan.
 */
#include "quick_tools/Ammortamento.h"

#include "foundation/numeric/Formati.h"
#include "foundation/numeric/Numeric.h"
#include "foundation/numeric/Valori.h"
#include "ledger/Calendario.h"
#include "quick_tools/LireEuro.h"
#include "schedules/CampiData.h"

#include <algorithm>
#include <cmath>

namespace quick_tools {

namespace {

QString lire(double v) { return num::formatNumber(v, QStringLiteral("#,##0")); }
QString euro(double v) { return num::formatNumber(v, QStringLiteral("#,##0.00")); }
QString data(const QDate &d) { return num::formatDate(d); }

// Text that does not parse counts as 0 here; the missing rate is refused earlier, by
// VerificaDatiAmmortamento.
double tassoAnnuo(const QString &strTasso) { return num::parseItalianNumber(strTasso).value_or(0); }

// The last date the plan may reach.
QDate ultimaDataAmmessa() { return QDate(9999, 12, 31); }

// A Lire amount in Euro cents, as the mirrored Euro field shows it.
double centDaLire(double dblLire)
{
    // The second rounding is needed because an amount with two decimals times 100 may miss the
    // whole number in binary. 1,000,000 Lire become 516.46 Euro and then exactly 51646 cents.
    return std::round(num::roundHalfAwayFromZero(num::lireToEuro(dblLire), 2) * 100.0);
}

// The interest in cents on a residual in cents at the typed annual rate over the periods of a
// year, worked on the exact decimal rate (to 10^-8 %) so that a half cent is a true half.
double interessiCent(double residuoCent, double dblTassoAnnuo, int intPeriodiAnno)
{
    // The sign is set aside so that the integer division and its rounding work on magnitudes, and
    // both signs round alike.
    const bool negativo = (residuoCent < 0) != (dblTassoAnnuo < 0);
    // The rate is scaled by 10^8, so 12 % becomes 1,200,000,000. At that rate a 64-bit product
    // would overflow from a residual of about 7.7 billion cents, hence the 128-bit type.
    const __int128 n = static_cast<__int128>(std::llround(std::fabs(residuoCent)))
                       * std::llround(std::fabs(dblTassoAnnuo) * 1e8);
    // For 51,646 cents at 12 % monthly the product is 61,975,200,000,000 and the divisor
    // 120,000,000,000: the quotient is 516 and the remainder, under half the divisor, adds
    // nothing.
    const __int128 den = static_cast<__int128>(intPeriodiAnno) * 10000000000LL; // 10^8 and the percent
    __int128 q = n / den;
    const __int128 resto = n % den;
    // Half to even on integers: an exact tie goes up only from an odd quotient. At 12 % monthly,
    // 50 cents give half a cent and round to 0, while 150 cents give one and a half and round to
    // 2.
    if (2 * resto > den || (2 * resto == den && q % 2 != 0))
        ++q;
    return negativo ? -static_cast<double>(q) : static_cast<double>(q);
}

// One walk in whole units (Lire, or Euro cents): S the sum, R the instalment, n the instalments
// (0: R given), soglia the residual under which a given instalment pays what is left.
// Returns the message of a refused plan.
template <typename Interessi>
std::optional<QString> percorri(PercorsoPiano &p, double S, double R, int n, bool bAnticipata,
                                const CalendarioRate &calendario, double soglia, Interessi interessiSu)
{
    // Keeps the nominal instalment for the summary; the local rata is rewritten at each row and
    // ends as the last one paid.
    p.dblRata = R;
    double residuo = S;
    double rata = R;
    while (residuo > 0) {
        // Tested before a row is added, so a plan may have exactly kMassimoRate rows and is
        // refused when it needs one more.
        if (p.righe.size() >= kMassimoRate)
            return QStringLiteral("Il piano di ammortamento supererebbe le 32.767 rate:\n"
                                  "aumentare l'importo della rata.");
        // The number of rows already stored is the zero-based index of the one being built. A date
        // past what QDate can hold comes back invalid and is refused like one after the last
        // allowed day.
        const QDate giorno = calendario.Data(static_cast<int>(p.righe.size()));
        if (!giorno.isValid() || giorno > ultimaDataAmmessa())
            return QStringLiteral("Il piano di ammortamento andrebbe oltre il 31-12-9999:\n"
                                  "aumentare l'importo della rata o ridurre il numero delle rate.");
        const int numero = static_cast<int>(p.righe.size()) + 1;
        // The first instalment in advance falls on the start date itself, when no interest has
        // matured yet, so all of it repays capital.
        const bool primaAnticipata = bAnticipata && p.righe.isEmpty();
        const double interessi = primaAnticipata ? 0.0 : interessiSu(residuo);
        // The minimum stops a given instalment larger than the debt from repaying too much. When
        // the instalment is below the interest the result is negative, which the test further down
        // relies on.
        double capitale = num::roundHalfEven(std::min(rata - interessi, residuo), 0);
        // The rounding of the instalment leaves a few units over at the end: the last of n
        // instalments pays the whole residual, and so does an instalment of a given amount
        // that would leave less than the threshold.
        if (n > 0 ? numero == n : capitale > 0 && residuo - capitale < soglia)
            capitale = residuo;
        // Rebuilt from its two parts, so that a row's instalment equals interest plus capital even
        // where the capital was capped or raised to the whole residual.
        rata = interessi + capitale;
        // Appended before the test on the interest, so that a row which does not cover it is still
        // shown. The residual stored is the one before this payment.
        p.righe.append({numero, giorno, residuo, rata, interessi, capitale});
        // Rounding keeps the residual in whole units, so it can reach exactly 0 and end the loop.
        residuo = num::roundHalfEven(residuo - capitale, 0);
        // No capital was repaid, so the debt would not fall and the walk would go on up to the row
        // limit. Equality counts too: 10,000 a month on 1,000,000 at 1 % a month is all interest.
        // Leaving here keeps the row out of the totals and of the count.
        if (interessi >= rata) {
            p.bNonCopreInteressi = true;
            break;
        }
        p.dblTotalePagato += rata;
        p.intRateAccettate += 1;
        p.dblTotaleInteressi += interessi;
    }
    // After an early stop this is the instalment of the uncounted row.
    p.dblUltimaRata = rata;
    return std::nullopt;
}

// The walk in cents as Euro amounts.
void inEuro(PercorsoPiano &p)
{
    // Divides in place, so the conversion must run once per walk; a second call would divide the
    // amounts by 100 again.
    const auto e = [](double &cent) { cent /= 100.0; };
    for (RigaPiano &r : p.righe) {
        e(r.dblResiduo);
        e(r.dblRata);
        e(r.dblInteressi);
        e(r.dblCapitale);
    }
    e(p.dblRata);
    e(p.dblTotalePagato);
    e(p.dblTotaleInteressi);
    e(p.dblUltimaRata);
}

} // namespace

const std::array<VoceFrequenza, 6> &Frequenze()
{
    // The position in this table is the value intFrequenza carries, so reordering the rows would
    // change the meaning of the stored choice. In each row the months of a period times the
    // periods of a year make 12.
    static const std::array<VoceFrequenza, 6> voci{{
        {"mensile", 1, 12, "ogni mese"},
        {"bimestrale", 2, 6, "ogni 2 mesi"},
        {"trimestrale", 3, 4, "ogni 3 mesi"},
        {"quadrimestrale", 4, 3, "ogni 4 mesi"},
        {"semestrale", 6, 2, "ogni 6 mesi"},
        {"annuale", 12, 1, "ogni anno"},
    }};
    return voci;
}

double TassoPeriodo(double dblTassoAnnuoPercento, int intFrequenza)
{
    // at() throws for a position outside the table, including -1, which the cast turns into a huge
    // index.
    return dblTassoAnnuoPercento / Frequenze().at(static_cast<size_t>(intFrequenza)).intPeriodiAnno / 100.0;
}

double RataAmmortamento(double S, double i, int n, bool bAnticipata)
{
    double r;
    // At a zero rate the annuity formula would divide 0 by 0, so the sum is simply split. In both
    // branches n must be above 0.
    if (i > 0) {
        const double fn = std::pow(1.0 + i, n);
        // The instalment in advance is the one in arrears discounted by one period. For 1,000,000
        // at 0.01 over 12 instalments the results are 88,849 in arrears and 87,969 in advance.
        r = S * i * (bAnticipata ? std::pow(1.0 + i, n - 1) : fn) / (fn - 1.0);
    } else {
        r = S / n;
    }
    // Rounds to the unit of S: whole Lire for a sum in Lire, whole cents when the Euro walk passes
    // a sum in cents.
    return num::roundHalfEven(r, 0);
}

QDate AggiungiMesi(const QDate &d, int mesi)
{
    return d.addMonths(mesi); // keeps the day, clamped to the target month's length
}

// Whether the start is a month's last day is settled once, from the start alone, so one rule holds
// for all the dates of the plan.
CalendarioRate::CalendarioRate(const QDate &datInizio, int intMesiPeriodo, bool bAnticipata)
    : m_inizio(datInizio),
      m_mesi(intMesiPeriodo),
      m_anticipata(bAnticipata),
      m_fineMese(ledger::FineMese(datInizio))
{
}

QDate CalendarioRate::regola(const QDate &d) const
{
    // Adding months keeps the day number, so 30-04 plus one month gives 30-05; the month-end rule
    // then moves it to 31-05. Other starts keep the day as it is.
    if (!m_fineMese)
        return d;
    return QDate(d.year(), d.month(), ledger::GiorniDelMese(d));
}

QDate CalendarioRate::Data(int k) const
{
    // Counted from the start each time, so a day clamped in a short month is not carried on.
    return regola(AggiungiMesi(m_inizio, (m_anticipata ? k : k + 1) * m_mesi));
}

QString CaptionAnticipata(const QDate &datInizio)
{
    return QStringLiteral("&Anticipata al ") + data(datInizio);
}

QString CaptionPosticipata(const QDate &datInizio, int intMesiPeriodo)
{
    // Asks a temporary calendar for row 0, so the caption shows the same date the plan will give
    // its first row.
    return QStringLiteral("&Posticipata al ") + data(CalendarioRate(datInizio, intMesiPeriodo, false).Data(0));
}

std::optional<QString> VerificaDatiAmmortamento(const DatiAmmortamento &d)
{
    // Only unreadable text counts as a missing rate; one that reads as 0 passes and leads to a
    // plan without interest.
    const bool tassoMancante = !num::parseItalianNumber(d.strTasso.trimmed()).has_value();
    const bool frequenzaMancante = d.intFrequenza < 0 || d.intFrequenza >= static_cast<int>(Frequenze().size());
    // The instalment amount is required only when no number of instalments is given, since the
    // number takes precedence in the calculation.
    if (d.dblSommaLire == 0 || tassoMancante || !d.datDataInizio.isValid() || frequenzaMancante
        || (d.intNumeroRate <= 0 && d.dblImportoRataLire == 0))
        return QString::fromUtf8(kTuttiICampiObbligatori);
    return std::nullopt;
}

EsitoDataInizio VerificaDataInizio(const QString &strTesto, const QDate &oggi)
{
    // Looking for digits treats an empty text and the bare mask with its dashes alike: both take
    // today's date.
    const bool senzaCifre = std::none_of(strTesto.begin(), strTesto.end(), [](QChar c) { return c.isDigit(); });
    if (senzaCifre)
        return {data(oggi), std::nullopt};
    const QString n = schedules::NormalizzaData(strTesto);
    // The empty mask is how the normalisation reports a text that is no date; the typed text is
    // handed back unchanged for the user to correct.
    if (n == schedules::kMascheraDataVuota)
        return {strTesto, schedules::kMessaggioDataNonValida};
    return {n, std::nullopt};
}

const std::array<QString, 6> &IntestazioniPiano()
{
    static const std::array<QString, 6> t{QStringLiteral("N."),        QStringLiteral("Data"),
                                          QStringLiteral("Capitale residuo"), QStringLiteral("Rata"),
                                          QStringLiteral("Interessi"), QStringLiteral("Capitale")};
    return t;
}

std::array<QString, 6> CelleRiga(const RigaPiano &r, Valuta valuta)
{
    // The currency chooses the number format and converts nothing: a Euro row must already have
    // been through inEuro.
    const auto importo = [valuta](double v) { return valuta == Valuta::Lire ? lire(v) : euro(v); };
    return {QString::number(r.intNumero), data(r.datData), importo(r.dblResiduo),
            importo(r.dblRata),           importo(r.dblInteressi), importo(r.dblCapitale)};
}

QString TestoRiepilogo(const PianoAmmortamento &p, Valuta valuta)
{
    const bool l = valuta == Valuta::Lire;
    const PercorsoPiano &w = p.Percorso(valuta);
    const auto importo = [l](double v) { return l ? lire(v) : euro(v); };
    // Asking an empty list for its first or last row is not allowed, so a walk without rows leaves
    // the dates blank.
    const QString prima = w.righe.isEmpty() ? QString() : data(w.righe.first().datData);
    const QString ultima = w.righe.isEmpty() ? QString() : data(w.righe.last().datData);
    QStringList righe;
    righe << QStringLiteral("Il debitore dovrà pagare la rata ") + p.strPeriodicita + QStringLiteral(" per ")
                 + QString::number(w.intRateAccettate) + QStringLiteral(" volte.")
          << QStringLiteral("La prima rata va pagata il ") + prima + u'.'
          << (l ? QStringLiteral("Ciascuna rata è di Lire ") : QStringLiteral("Ciascuna rata è di Euro "))
                 + importo(w.dblRata) + u'.'
          << (l ? QStringLiteral("L'ultima rata, pari a Lire ") : QStringLiteral("L'ultima rata, pari a Euro "))
                 + importo(w.dblUltimaRata) + QStringLiteral(", va pagata il ") + ultima + u'.'
          << QStringLiteral("Al termine della rateizzazione il debitore avrà pagato la somma complessiva di ")
                 + (l ? QStringLiteral("Lire ") + lire(w.dblTotalePagato) + QStringLiteral(", di cui Lire ")
                          + lire(w.dblTotaleInteressi) + QStringLiteral(" per interessi e Lire ")
                          + lire(p.dati.dblSommaLire)
                      : QStringLiteral("Euro ") + euro(w.dblTotalePagato) + QStringLiteral(", di cui Euro ")
                          + euro(w.dblTotaleInteressi) + QStringLiteral(" per interessi ed Euro ")
                          + euro(p.dblSommaEuro))
                 + QStringLiteral(" per capitale.");
    return righe.join(u'\r');
}

QString RigaScelte(const DatiAmmortamento &d, const QString &strSimboloEuro)
{
    // The default frequency of -1 would index outside the table, so a position out of range prints
    // as an empty word.
    const QString frequenza = d.intFrequenza >= 0 && d.intFrequenza < static_cast<int>(Frequenze().size())
                                  ? QString::fromUtf8(Frequenze()[static_cast<size_t>(d.intFrequenza)].testo)
                                  : QString();
    return QStringLiteral("Capitale: ") + TestoEuro(strSimboloEuro, d.dblSommaEuro) + QStringLiteral(" - ")
           + TestoLire(d.dblSommaLire) + QStringLiteral(" / Tasso: ") + d.strTasso + QStringLiteral(" / Rata ")
           + frequenza + u' ' + (d.bRataAnticipata ? QStringLiteral("anticipata") : QStringLiteral("posticipata"));
}

EsitoAmmortamento CalcolaPianoAmmortamento(const DatiAmmortamento &dati)
{
    EsitoAmmortamento esito;
    if (const auto mancante = VerificaDatiAmmortamento(dati)) {
        esito.strMessaggio = *mancante;
        return esito;
    }
    const double S = dati.dblSommaLire;
    if (S < 100) {
        esito.strMessaggio = QStringLiteral("La somma da pagare è inferiore a 100 Lire: non c'è alcuna rata da pagare.");
        return esito;
    }

    PianoAmmortamento p;
    p.dati = dati;
    // Unchecked indexing is possible here because the validation above has refused any position
    // outside the table.
    const VoceFrequenza &f = Frequenze()[static_cast<size_t>(dati.intFrequenza)];
    p.intMesiPeriodo = f.intMesiPeriodo;
    p.strPeriodicita = QString::fromUtf8(f.strPeriodicita);
    p.dblTassoPeriodo = TassoPeriodo(tassoAnnuo(dati.strTasso), dati.intFrequenza);
    // A number of instalments wins over a given amount, which is read only when the number is 0 or
    // less.
    p.dblRata = dati.intNumeroRate > 0
                    ? RataAmmortamento(S, p.dblTassoPeriodo, dati.intNumeroRate, dati.bRataAnticipata)
                    : dati.dblImportoRataLire;

    const double i = p.dblTassoPeriodo;
    const int n = dati.intNumeroRate;
    // Both walks use this calendar, so rows with the same number have the same date in Lire and in
    // Euro.
    const CalendarioRate calendario(dati.datDataInizio, p.intMesiPeriodo, dati.bRataAnticipata);
    p.datPrimaRata = calendario.Data(0);
    const auto interessiLire = [i](double residuo) { return num::roundHalfEven(residuo * i, 0); };
    // The plan derives from PercorsoPiano, so the Lire walk is written straight into it; the
    // threshold is 100 Lire.
    if (auto rifiuto = percorri(p, S, p.dblRata, n, dati.bRataAnticipata, calendario, 100, interessiLire)) {
        esito.strMessaggio = *rifiuto;
        return esito;
    }

    // The Euro sum is derived from the Lire one rather than read from dblSommaEuro, so both walks
    // repay the same debt.
    const double sommaCent = centDaLire(S);
    const double rataCent = n > 0 ? RataAmmortamento(sommaCent, i, n, dati.bRataAnticipata)
                                  : centDaLire(dati.dblImportoRataLire);
    const double annuo = tassoAnnuo(dati.strTasso);
    const auto interessiEuro = [annuo, &f](double residuo) { return interessiCent(residuo, annuo, f.intPeriodiAnno); };
    // The threshold is 100 Lire expressed in cents, about 5, matching the unit of this walk.
    if (auto rifiuto = percorri(p.euro, sommaCent, rataCent, n, dati.bRataAnticipata, calendario,
                                num::lireToEuro(100) * 100.0, interessiEuro)) {
        esito.strMessaggio = *rifiuto;
        return esito;
    }
    // Must follow the walk, whose rounding relies on whole cents, and precede the summaries, which
    // print Euro.
    inEuro(p.euro);
    p.dblSommaEuro = sommaCent / 100.0;
    p.strTesto = TestoRiepilogo(p, Valuta::Lire);
    p.strTestoE = TestoRiepilogo(p, Valuta::Euro);
    esito.piano = std::move(p);
    return esito;
}

} // namespace quick_tools
