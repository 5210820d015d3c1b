#pragma once

// The texts the case reports share, written once for the preview and for Word: the two routes
// differ only in how the lines of one cell are joined (CR LF in the preview, Word's manual line
// break) and where the reports themselves say so.
//
// Amounts: a Euro amount is the symbol, ". " and "#,##0.00"; its Lire equivalent "L. " and the
// amount x 1936,27 as "#,##0"; a movement entered in Lire keeps its Lire figure and shows the
// Lire figure / 1936,27 in Euro. Figures keep their sign (payments are negative).

#include "case_reports/DatiStampa.h"

#include "ledger/RisultatoMovimento.h"

#include <QChar>
#include <QDate>
#include <QString>
#include <QStringList>

class AutomazioneWord;

namespace case_reports {

inline const QString kACapoAnteprima = QStringLiteral("\r\n");
inline const QString kACapoWord = QString(QChar(11));

QString TestoEuro(double euro);              // "#,##0.00"
QString TestoLire(double lire);              // "#,##0"
QString TestoTasso(double tasso);            // "##0.0000"
QString TestoData(const QDate &data);        // "dd-mm-yyyy"
// The short date of the movement lists, as the desktop's Italian settings write it: "15/03/2005".
QString TestoDataBreve(const QDate &data);
QString TestoGiorni(int giorni);             // "#,##0"
QString ImportoEuro(double euro, const QString &strSimboloEuro); // "€. 1.234,56"
QString ImportoLire(double lire);            // "L. 2.390.441"

// The money pair of a Euro amount: its Euro line and its Lire line.
QStringList CoppiaEuroLire(double euro, const QString &strSimboloEuro);
// The money pair of a column's total: its Euro and its Lire sums, each as the column prints them.
QStringList CoppiaColonna(const ledger::SommaColonna &somma, const QString &strSimboloEuro);
// The money pair of a movement, in the currency it was entered in.
QStringList CoppiaMovimento(const ledger::RisultatoMovimento &r, const QString &strSimboloEuro);
// The Euro and Lire figures of a movement, without symbols (the analytic report's cells).
QString EuroMovimento(const ledger::RisultatoMovimento &r);
QString LireMovimento(const ledger::RisultatoMovimento &r);

// The start of each period of the concise reports: the case's start date for the first row, the
// day after the previous row for the others, but never later than the row's own date (two rows
// on one date show that date twice).
class DataDal
{
public:
    explicit DataDal(const QDate &dataInizio) : m_corrente(dataInizio) {}
    // The start shown on the row ending at datAl; the next row starts the day after.
    QDate perRiga(const QDate &datAl);

private:
    QDate m_corrente;
};

// The start of a period in the analytic reports: the period's own start for the first period,
// the day after it for the others, unless that day is past the period's end.
QDate DalAnalitico(const ledger::RisultatoMovimento &r, bool bPrimo);

// The interest a concise report shows: the interest at the threshold rate in its place when the
// usury check replaces the agreed rate (SuperamentoSoglia 1) and 0 < threshold interest < period
// interest; the period's interest otherwise.
double InteressiMostrati(const ledger::RisultatoMovimento &r, const CampiPratica &pratica);

// The description lines of a concise report's row, each empty when it does not apply.
struct DescrizioneMovimento
{
    QString tipo;       // "nuova somma aggiunta (capitale)", "pagamento (...)"; empty for 0
    QString causale;    // strCausale
    QString nota;       // strNota (greater-damage explanation)
    QString primeRate;  // the prime rate is not published after 31-12-2004
    QString capitale;   // the capital reached zero or went negative
};
DescrizioneMovimento Descrizione(const ledger::RisultatoMovimento &r, bool bTas_Prim);


// The closing statement of the concise reports, three lines: the sentence, the Euro figure with
// its words, the Lire figure with its words. The Euro figure comes from the balance in whole
// Lire / 1936,27, so it can differ by a cent from the last Saldo; the words are those of the
// absolute values.
QStringList ChiusuraSaldo(double dblResiduoFinale, const QDate &dataFine, const QString &strSimboloEuro);

// Fixed texts.
inline constexpr char kNuovaSommaAccessorio[] = "nuova somma aggiunta (accessorio)";
inline constexpr char kNuovaSommaCapitale[] = "nuova somma aggiunta (capitale)";
inline constexpr char kPagamentoCapitale[] = "pagamento (con imputazione al capitale)";
inline constexpr char kPagamentoInteressi[] = "pagamento (con imputazione ad interessi ex art. 1194 c.c.)";
inline constexpr char kImputazioneCapitale[] = "(con imputazione al capitale)";
inline constexpr char kImputazioneInteressi[] = "(con imputazione ad interessi ex art. 1194 c.c.)";
inline constexpr char kNotaPrimeRate[] =
    "Dalla data del 1° gennaio 2005 il tasso prime-rate non è più rilevato dall'A.B.I. e non è più calcolabile";
inline constexpr char kCapitaleAzzerato[] = "Il capitale si è azzerato";
inline constexpr char kCapitaleNegativo[] =
    "Il capitale è andato in segno negativo. Verranno computati interessi passivi e rivalutazione negativa";
inline constexpr char kStampaInterrotta[] = "Operazione di stampa interrotta dall'utente";

// The case heading of the Word reports at its bookmark: the case summary, a new paragraph and,
// when the tables do not cover the case's dates or today, the bold out-of-date notice.
void ScriviIntestazioneWord(AutomazioneWord &word, const QString &segnalibro, const DatiStampaPratica &dati);

// The A.B.I. stopped publishing the prime rate after 31-12-2004.
bool DopoFinePrimeRate(const QDate &data);

} // namespace case_reports
