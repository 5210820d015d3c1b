/*
 * Turns the figures, dates and movements of a calculation into the Italian texts of its reports.
 * Amounts already in the currency shown pass through one formatter that appends to a string the
 * caller has begun; Lire figures derived from Euro come from num::TestoLireDaEuro. Rate and
 * day-count texts are kept between calls in small per-thread stores. DataDal carries a date from
 * one row to the next, so its rows must be asked for in order. The Word heading writes at the
 * cursor, so the order of its calls is the order on the page.
 */
#include "case_reports/TestiProspetti.h"

#include "ledger/Calendario.h"

#include "foundation/numeric/Formati.h"
#include "foundation/numeric/ImportoInLettere.h"
#include "foundation/numeric/Numeric.h"
#include "foundation/numeric/Testi.h"
#include "foundation/numeric/Valori.h"
#include "foundation/report/AperturaProspetto.h"
#include "foundation/word/AutomazioneWord.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

namespace case_reports {

using ledger::RisultatoMovimento;

namespace {

// formatNumber(valore, "#,##0.00") and "#,##0" for the amounts of a report: the same rounding
// (half away from zero, on the decimal form), written without reading the pattern for every
// cell, after what `out` already holds. Amounts too large for whole hundredths in 53 bits go
// the general way.
void aggiungiImporto(QString &out, double valore, int decimali)
{
    static const QString modello[] = {QStringLiteral("#,##0"), QStringLiteral("#,##0.00")};
    // Below 1e13 the hundredths stay under 1e15, well inside the 2^53 (about 9e15) that a double
    // holds exactly. NaN and infinities leave here too, since llround has no defined result for
    // them.
    if (!std::isfinite(valore) || std::abs(valore) >= 1e13) {
        out += num::formatNumber(valore, modello[decimali == 2]);
        return;
    }
    const qint64 scala = decimali == 2 ? 100 : 1;
    // The rounding is done before scaling; llround then only removes the binary noise of the
    // product, so 1234.56 gives exactly 123456.
    const qint64 unita = std::llround(num::roundHalfAwayFromZero(valore, decimali) * double(scala));
    // Tested after rounding, so that -0.004 is written "0,00" and not "-0,00".
    if (unita == 0) {
        out += decimali == 2 ? QLatin1String("0,00") : QLatin1String("0");
        return;
    }
    const qint64 assoluto = unita < 0 ? -unita : unita;
    // The whole part's digits, last first.
    char cifre[20];
    int n = 0;
    // The n == 0 test makes the loop run once even for a whole part of zero: 0.05 needs its "0"
    // before the comma.
    for (qint64 intero = assoluto / scala; intero > 0 || n == 0; intero /= 10)
        cifre[n++] = char('0' + intero % 10);
    // The 4 covers the sign, the comma and the two decimals; n / 3 covers the grouping points.
    out.reserve(out.size() + n + n / 3 + 4);
    if (unita < 0)
        out += QLatin1Char('-');
    for (int i = n - 1; i >= 0; --i) {
        out += QLatin1Char(cifre[i]);
        // i counts the digits still to come, so a point falls before each remaining group of
        // three: 1234567 has i = 6 after the "1" and i = 3 after the "4", giving "1.234.567".
        if (i > 0 && i % 3 == 0)
            out += QLatin1Char('.');
    }
    if (decimali == 2) {
        const qint64 centesimi = assoluto % scala;
        out += QLatin1Char(',');
        out += QLatin1Char(char('0' + centesimi / 10));
        out += QLatin1Char(char('0' + centesimi % 10));
    }
}

QString importo(double valore, int decimali)
{
    QString out;
    aggiungiImporto(out, valore, decimali);
    return out;
}

} // namespace

QString TestoEuro(double euro) { return importo(euro, 2); }
QString TestoLire(double lire) { return importo(lire, 0); }

namespace {

// Rates and day counts repeat from row to row (a row writes its rate and its threshold): the
// texts of the last few values are kept, per thread.
template<typename Chiave>
class UltimiTesti
{
public:
    // Returns the stored text of chiave, calling scrivi only on a miss. The reference points into
    // a slot that later misses overwrite, so callers must copy it, as the two users below do by
    // returning a QString by value. The test on t keeps an unused slot, whose key is zero, from
    // answering for a real 0.
    template<typename Scrivi>
    const QString &testo(Chiave chiave, Scrivi scrivi)
    {
        for (const auto &[k, t] : m_voci)
            if (t && k == chiave)
                return *t;
        // Slots are replaced in turn, whatever their use: the fifth distinct value takes the place
        // of the first.
        auto &voce = m_voci[m_prossima];
        m_prossima = (m_prossima + 1) % m_voci.size();
        voce = {chiave, scrivi()};
        return *voce.second;
    }

private:
    std::array<std::pair<Chiave, std::optional<QString>>, 4> m_voci{};
    std::size_t m_prossima = 0;
};

} // namespace

QString TestoTasso(double tasso)
{
    // The key is the bit pattern, not the number: a NaN then finds its own text again, which == on
    // doubles would never allow, and 0.0 and -0.0 stay separate.
    thread_local UltimiTesti<std::uint64_t> ultimi;
    return ultimi.testo(std::bit_cast<std::uint64_t>(tasso),
                        [tasso] { return num::formatNumber(tasso, QStringLiteral("##0.0000")); });
}

QString TestoDataBreve(const QDate &data) { return num::formatDate(data, QStringLiteral("dd/mm/yyyy")); }

QString TestoData(const QDate &data)
{
    // What formatDate(data, "dd-mm-yyyy") writes, without reading the pattern for every cell.
    if (!data.isValid())
        return QString();
    int anno = 0, mese = 0, giorno = 0;
    data.getDate(&anno, &mese, &giorno);
    if (anno < 1 || anno > 9999)
        return QStringLiteral("%1-%2-%3")
            .arg(giorno, 2, 10, QLatin1Char('0'))
            .arg(mese, 2, 10, QLatin1Char('0'))
            .arg(anno, 4, 10, QLatin1Char('0'));
    // There is no terminating zero, so the length 10 must be passed to QString below. 5 March 2005
    // fills it as "05-03-2005".
    const char16_t testo[10] = {
        char16_t(u'0' + giorno / 10), char16_t(u'0' + giorno % 10), u'-',
        char16_t(u'0' + mese / 10),   char16_t(u'0' + mese % 10),   u'-',
        char16_t(u'0' + anno / 1000), char16_t(u'0' + anno / 100 % 10),
        char16_t(u'0' + anno / 10 % 10), char16_t(u'0' + anno % 10)};
    return QString(reinterpret_cast<const QChar *>(testo), 10);
}

QString TestoGiorni(int giorni)
{
    thread_local UltimiTesti<int> ultimi;
    return ultimi.testo(giorni, [giorni] { return num::formatNumber(giorni, QStringLiteral("#,##0")); });
}

QString ImportoEuro(double euro, const QString &strSimboloEuro)
{
    QString out;
    out.reserve(strSimboloEuro.size() + 20);
    out += strSimboloEuro;
    out += QLatin1String(". ");
    aggiungiImporto(out, euro, 2);
    return out;
}

QString ImportoLire(double lire)
{
    QString out;
    out.reserve(20);
    out += QLatin1String("L. ");
    aggiungiImporto(out, lire, 0);
    return out;
}

QStringList CoppiaEuroLire(double euro, const QString &strSimboloEuro)
{
    return {ImportoEuro(euro, strSimboloEuro), QStringLiteral("L. ") + num::TestoLireDaEuro(euro)};
}

// The Lire line comes from the column's own Lire sum, not from converting the Euro total, so the
// two lines need not be exact conversions of each other.
QStringList CoppiaColonna(const ledger::SommaColonna &somma, const QString &strSimboloEuro)
{
    return {ImportoEuro(somma.euro(), strSimboloEuro), ImportoLire(somma.inLire())};
}

namespace {
// Any value other than "L", an empty one included, is treated as Euro.
bool inLire(const RisultatoMovimento &r) { return r.strValutaOriginaria == QLatin1String("L"); }
} // namespace

// A Lire movement prints its own figure with no trip through Euro: 1,000,000 Lire shows as 516,46
// Euro, and converting that back would print L. 1.000.006.
QStringList CoppiaMovimento(const RisultatoMovimento &r, const QString &strSimboloEuro)
{
    if (inLire(r))
        return {ImportoEuro(num::lireToEuro(r.dblImporto), strSimboloEuro), ImportoLire(r.dblImporto)};
    return CoppiaEuroLire(r.dblImporto, strSimboloEuro);
}

QString EuroMovimento(const RisultatoMovimento &r)
{
    return TestoEuro(inLire(r) ? num::lireToEuro(r.dblImporto) : r.dblImporto);
}

QString LireMovimento(const RisultatoMovimento &r)
{
    return inLire(r) ? TestoLire(r.dblImporto) : num::TestoLireDaEuro(r.dblImporto);
}

QDate DataDal::perRiga(const QDate &datAl)
{
    // After a row ending on 31 March the next start is 1 April; a second row also ending on 31
    // March steps back to 31 March. One day is enough only because rows come in date order, and
    // each must be asked for exactly once.
    if (m_corrente > datAl)
        m_corrente = m_corrente.addDays(-1);
    const QDate dal = m_corrente;
    m_corrente = datAl.addDays(1);
    return dal;
}

QDate DalAnalitico(const RisultatoMovimento &r, bool bPrimo)
{
    if (bPrimo)
        return r.datDal;
    // A period from 31 March to 30 June shows 1 April; one that starts and ends on 31 March keeps
    // 31 March.
    const QDate giornoDopo = r.datDal.addDays(1);
    return r.datAl < giornoDopo ? r.datDal : giornoDopo;
}

double InteressiMostrati(const RisultatoMovimento &r, const CampiPratica &pratica)
{
    return ledger::InteressiContati(r, pratica.VerificaUsura, pratica.SuperamentoSoglia);
}

// The comparison is strict: a period ending on the last day itself does not get the note.
bool DopoFinePrimeRate(const QDate &data) { return data > ledger::dataFinePrimeRate(); }

void ScriviIntestazioneWord(AutomazioneWord &word, const QString &segnalibro, const DatiStampaPratica &dati)
{
    word.WordVaiASegnalibro(segnalibro);
    word.WordScriviTesto(dati.strTestoRiepilogo);
    word.WordNuovoParagrafo();
    if (dati.indiciNonAggiornati()) {
        // Bold is switched off again after each notice, or the text written next would inherit it.
        word.WordGrassetto(true);
        word.WordScriviTesto(QString::fromUtf8(report::kAvvisoIndiciNonAggiornati));
        word.WordGrassetto(false);
    }
    // The values the tables lacked for the case, as the calculation said them.
    for (const QString &nota : dati.esito.avvisiTabelle) {
        word.WordNuovoParagrafo();
        word.WordGrassetto(true);
        word.WordScriviTesto(nota);
        word.WordGrassetto(false);
    }
}

// An amount of zero leaves tipo empty. The prime-rate note looks at the end of the period, so a
// period that merely runs past the limit gets it too. When both capital flags are set, the zeroed
// capital wins.
DescrizioneMovimento Descrizione(const RisultatoMovimento &r, bool bTas_Prim)
{
    DescrizioneMovimento d;
    if (r.dblImporto > 0)
        d.tipo = QString::fromUtf8(r.bAccessorio ? kNuovaSommaAccessorio : kNuovaSommaCapitale);
    else if (r.dblImporto < 0)
        d.tipo = QString::fromUtf8(r.bImputazioneACapitale ? kPagamentoCapitale : kPagamentoInteressi);
    d.causale = r.strCausale;
    d.nota = r.strNota;
    if (bTas_Prim && DopoFinePrimeRate(r.datAl))
        d.primeRate = QString::fromUtf8(kNotaPrimeRate);
    if (r.bCapitaleAzzerato)
        d.capitale = QString::fromUtf8(kCapitaleAzzerato);
    else if (r.bCapitaleNegativo)
        d.capitale = QString::fromUtf8(kCapitaleNegativo);
    return d;
}

// The balance goes to whole Lire as text, is read back as a number and converted to Euro again, so
// that both printed figures agree. A balance of 10.005 becomes 19.372 Lire, then 10.0048 Euro, and
// prints "10,00" where direct rounding would give "10,01". The figures keep their sign; the words
// have none.
QStringList ChiusuraSaldo(double dblResiduoFinale, const QDate &dataFine, const QString &strSimboloEuro)
{
    const QString lire = num::TestoLireDaEuro(dblResiduoFinale);
    const double L = num::parseItalianNumber(lire).value_or(0);
    const double E = num::lireToEuro(L);
    const QString assoluto = TestoEuro(std::abs(E));
    // TestoEuro writes two decimals even for a whole amount, so the second field exists.
    // "1.234,56" splits into "1.234", grouping point included, and "56".
    const QString intero = num::EstraiCampo(assoluto, QStringLiteral(","), 1);
    const QString centesimi = num::EstraiCampo(assoluto, QStringLiteral(","), 2);
    return {
        QStringLiteral("Il saldo complessivo alla data del ") + TestoData(dataFine) + QStringLiteral(" è pari a:"),
        ImportoEuro(E, strSimboloEuro) + QStringLiteral(" (euro ") + num::ImportoInLettere(intero, 1, false) +
            QStringLiteral(" e ") + num::ImportoInLettere(centesimi, 1, false) + QStringLiteral(" centesimi)"),
        QStringLiteral("L. ") + lire + QStringLiteral(" (lire ") + num::ImportoInLettere(std::abs(L), 1, false) +
            QStringLiteral(")"),
    };
}

} // namespace case_reports
