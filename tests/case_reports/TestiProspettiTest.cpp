/*
 * Checks the texts that the reports print: amounts in Euro and Lire, column totals, the closing
 * statement, period starts, the interest shown under the usury check, movement descriptions,
 * dates, rates and day counts. Movements are built by hand with just the fields under test, so no
 * case is calculated. The last tests compare the text functions with the formats of the numeric
 * kit over many values, since both must write the same characters.
 */
#include "Lettura.h"

#include "case_reports/TestiProspetti.h"
#include "foundation/numeric/Formati.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace case_reports;
using ledger::RisultatoMovimento;

namespace {

// Fills only the amount and its currency, "E" or "L"; the other fields keep their defaults. A
// negative amount is a payment, a positive one a new sum.
RisultatoMovimento movimento(double importo, const char *valuta)
{
    RisultatoMovimento r;
    r.dblImporto = importo;
    r.strValutaOriginaria = QString::fromLatin1(valuta);
    return r;
}

} // namespace

// Figures worked out with the fixed rate 1 € = 1.936,27 L.
TEST(TestiProspetti, MoneyPairsInEuroAndLire)
{
    struct Caso {
        const char *nome;
        RisultatoMovimento r;
        QStringList coppia;
    };
    const QList<Caso> casi{
        {"1.000 € entered in Euro", movimento(1000, "E"), {"€. 1.000,00", "L. 1.936.270"}},
        // The Lire figure is kept; the Euro one is 1.936.270 / 1.936,27.
        {"1.936.270 L paid in Lire", movimento(-1936270, "L"), {"€. -1.000,00", "L. -1.936.270"}},
        {"1.000.000 L new sum", movimento(1000000, "L"), {"€. 516,46", "L. 1.000.000"}},
        {"1.000.000 L paid", movimento(-1000000, "L"), {"€. -516,46", "L. -1.000.000"}},
        {"no amount", movimento(0, "E"), {"€. 0,00", "L. 0"}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(CoppiaMovimento(c.r, QStringLiteral("€")), c.coppia);
    }
    // The single-currency forms carry no symbol, but round and convert as the pair does.
    EXPECT_EQ(EuroMovimento(movimento(-1000000, "L")), QStringLiteral("-516,46"));
    EXPECT_EQ(LireMovimento(movimento(-1000000, "L")), QStringLiteral("-1.000.000"));
    // The symbol comes from the caller and the dot is added to it, so "E" gives "E." where the
    // cases above give "€.".
    EXPECT_EQ(CoppiaEuroLire(1234.56, QStringLiteral("E")), (QStringList{"E. 1.234,56", "L. 2.390.441"}));
}

// A column's total is the sum of its figures as printed, each currency apart: 1.000.000 L paid in
// Lire and 100,00 € paid in Euro give 516,46 + 100,00 = 616,46 € and 1.000.000 + 193.627 =
// 1.193.627 L; two payments of 0,01 € print L. 19 each (0,01 x 1936,27 = 19,36), so L. 38 (the
// sum converted once would print 39); two of 1.000 L print 0,52 € each (0,5165), so 1,04 € (once:
// 1,03).
TEST(TestiProspetti, AColumnTotalIsTheSumOfItsPrintedFigures)
{
    // Builds a result array from amounts and currencies and returns its payments total. Records
    // are numbered from 1, hence the increment before the write; an empty list leaves the array
    // without records.
    const auto colonna = [](std::initializer_list<std::pair<double, const char *>> movimenti) {
        ledger::ArrRisultati a;
        int k = 0;
        for (const auto &[importo, valuta] : movimenti)
            a.scrivi(++k, movimento(importo, valuta));
        return CoppiaColonna(ledger::ColonnaPagamenti(a), QStringLiteral("€"));
    };
    EXPECT_EQ(colonna({{-1000000, "L"}, {-100, "E"}}), (QStringList{"€. -616,46", "L. -1.193.627"}));
    EXPECT_EQ(colonna({{-0.01, "E"}, {-0.01, "E"}}), (QStringList{"€. -0,02", "L. -38"}));
    EXPECT_EQ(colonna({{-1000, "L"}, {-1000, "L"}}), (QStringList{"€. -1,04", "L. -2.000"}));
    EXPECT_EQ(colonna({{500, "E"}}), (QStringList{"€. 0,00", "L. 0"})) << "a new sum is no payment";
    EXPECT_EQ(colonna({}), (QStringList{"€. 0,00", "L. 0"}));

    ledger::ArrRisultati a;
    ledger::RisultatoMovimento r;
    // Each interest is appended after the last record. The two of 0.005 are there because each
    // rounds up to 0,01 € when printed, and to 10 L (9,68), which a sum taken before rounding
    // would lose.
    for (double interessi : {0.005, 0.005, 49.315068}) {
        r.dblInteressiPeriodo = interessi;
        a.scrivi(a.numeroRecord() + 1, r);
    }
    // 0,01 + 0,01 + 49,32 (the exact sum, 49,325068, would print 49,33); 10 + 10 + 95.487.
    EXPECT_EQ(CoppiaColonna(ledger::ColonnaInteressi(a, false, 0), QStringLiteral("€")),
              (QStringList{"€. 49,34", "L. 95.507"}));
}

TEST(TestiProspetti, ClosingStatementInFiguresAndWords)
{
    struct Caso {
        const char *nome;
        double saldo;
        QStringList righe;
    };
    // The words leave out the sign, so only the figures tell a debt from a credit. Lire are whole,
    // so cents are spoken in the Euro line alone, and there even when they are zero.
    const QList<Caso> casi{
        // -1.234,56 x 1.936,27 = -2.390.441,49 L; back: -2.390.441 / 1.936,27 = -1.234,5597 €.
        {"negative balance: signed figures, words of the absolute values", -1234.56,
         {"Il saldo complessivo alla data del 31-12-2021 è pari a:",
          "€. -1.234,56 (euro milleduecentotrentaquattro e cinquantasei centesimi)",
          "L. -2.390.441 (lire duemilionitrecentonovantamilaquattrocentoquarantuno)"}},
        {"zero", 0,
         {"Il saldo complessivo alla data del 31-12-2021 è pari a:", "€. 0,00 (euro zero e zero centesimi)",
          "L. 0 (lire zero)"}},
        // 5,05 €: 9.778,16 L, 9.778 L back to 5,0499 €: the cents are spoken without a leading zero.
        {"cents below ten", 5.05,
         {"Il saldo complessivo alla data del 31-12-2021 è pari a:", "€. 5,05 (euro cinque e cinque centesimi)",
          "L. 9.778 (lire novemilasettecentosettantotto)"}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(ChiusuraSaldo(c.saldo, QDate(2021, 12, 31), QStringLiteral("€")), c.righe);
    }
}

TEST(TestiProspetti, RunningStartOfTheConcisePeriods)
{
    // The object remembers the date of the row before, so the calls below depend on their order
    // and stand for the rows of one report from top to bottom. A start never passes its own row's
    // date: after 01-07 the next start would be 02-07, but a second row dated 01-07 still gets
    // 01-07.
    DataDal dal(QDate(2021, 1, 1));
    // The first row starts on the case's start, also when dated that very day.
    EXPECT_EQ(dal.perRiga(QDate(2021, 1, 1)), QDate(2021, 1, 1));
    EXPECT_EQ(dal.perRiga(QDate(2021, 3, 31)), QDate(2021, 1, 2)) << "the day after the row before";
    EXPECT_EQ(dal.perRiga(QDate(2021, 7, 1)), QDate(2021, 4, 1)) << "the day after 31-03";
    EXPECT_EQ(dal.perRiga(QDate(2021, 7, 1)), QDate(2021, 7, 1)) << "a second row on the same date";
    EXPECT_EQ(dal.perRiga(QDate(2021, 12, 31)), QDate(2021, 7, 2));

    RisultatoMovimento r;
    r.datDal = QDate(2021, 3, 31);
    r.datAl = QDate(2021, 6, 30);
    // With true, as for a first row, the stored start is returned unchanged; with false it moves
    // one day on, from 31-03 to 01-04, unless that would go past the period's end.
    EXPECT_EQ(DalAnalitico(r, true), QDate(2021, 3, 31));
    EXPECT_EQ(DalAnalitico(r, false), QDate(2021, 4, 1));
    r.datAl = r.datDal;
    EXPECT_EQ(DalAnalitico(r, false), QDate(2021, 3, 31)) << "a period ending on its start";
}

TEST(TestiProspetti, InterestShownUnderTheUsuryCheck)
{
    struct Caso {
        const char *nome;
        bool verifica;
        int superamento;
        double tassoSoglia, soglia, periodo, mostrati;
    };
    // As the walk replaces: a threshold rate for the period, and threshold interest smaller in size.
    const QList<Caso> casi{
        {"threshold replaces the rate, interest above it", true, 1, 4.5, 21.95, 29.26, 21.95},
        {"warning only", true, 0, 4.5, 21.95, 29.26, 29.26},
        {"interest within the threshold", true, 1, 4.5, 21.95, 20.00, 20.00},
        {"no threshold for the period", true, 1, 0, 0, 29.26, 29.26},
        {"no usury check", false, 1, 4.5, 21.95, 29.26, 29.26},
        {"a negative capital: the threshold's smaller interest replaces", true, 1, 4.5, -21.95, -29.26, -21.95},
        {"a negative capital within the threshold", true, 1, 4.5, -21.95, -20.00, -20.00},
    };
    // The threshold interest is shown only if the check is on, SuperamentoSoglia is 1, the period
    // has a threshold rate and the threshold interest is smaller in size. Size matters for
    // negative capital: -21.95 replaces -29.26 although it is the greater number.
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        CampiPratica p;
        p.VerificaUsura = c.verifica;
        p.SuperamentoSoglia = c.superamento;
        RisultatoMovimento r;
        r.dblTassoSoglia = c.tassoSoglia;
        r.dblInteressiSoglia = c.soglia;
        r.dblInteressiPeriodo = c.periodo;
        // Compared exactly, since the function has to hand back one of the two stored figures,
        // neither rounded nor recalculated.
        EXPECT_EQ(InteressiMostrati(r, p), c.mostrati);
    }
}

TEST(TestiProspetti, DescriptionLinesOfAMovement)
{
    // One record is changed step by step and keeps what earlier steps set, so the order of the
    // lines below matters. The second argument of Descrizione tells whether the prime-rate table
    // is in use.
    RisultatoMovimento r;
    r.strCausale = QStringLiteral("acconto");
    r.datAl = QDate(2004, 12, 31);
    r.dblImporto = -10;
    EXPECT_EQ(Descrizione(r, true).tipo, QStringLiteral("pagamento (con imputazione ad interessi ex art. 1194 c.c.)"));
    EXPECT_TRUE(Descrizione(r, true).primeRate.isEmpty()) << "31-12-2004 still has a prime rate";
    r.bImputazioneACapitale = true;
    EXPECT_EQ(Descrizione(r, false).tipo, QStringLiteral("pagamento (con imputazione al capitale)"));
    // From here the amount is positive and the date is the first one that gets the prime-rate
    // note, one day after the date checked above.
    r.dblImporto = 10;
    r.datAl = QDate(2005, 1, 1);
    EXPECT_EQ(Descrizione(r, false).tipo, QStringLiteral("nuova somma aggiunta (capitale)"));
    EXPECT_TRUE(Descrizione(r, false).primeRate.isEmpty()) << "no prime-rate table in use";
    EXPECT_EQ(Descrizione(r, true).primeRate, QString::fromUtf8(kNotaPrimeRate));
    r.bAccessorio = true;
    EXPECT_EQ(Descrizione(r, false).tipo, QStringLiteral("nuova somma aggiunta (accessorio)"));
    // The accessory flag is still set: a zero amount has no kind whatever the flags say.
    r.dblImporto = 0;
    EXPECT_TRUE(Descrizione(r, false).tipo.isEmpty());
    r.bCapitaleNegativo = true;
    EXPECT_EQ(Descrizione(r, false).capitale, QString::fromUtf8(kCapitaleNegativo));
    r.bCapitaleAzzerato = true;
    EXPECT_EQ(Descrizione(r, false).capitale, QString::fromUtf8(kCapitaleAzzerato)) << "zero wins over negative";
}

TEST(TestiProspetti, DatesAsTheNumericKitWritesThem)
{
    for (const QDate &data : {QDate(2021, 1, 1), QDate(1999, 12, 31), QDate(2004, 2, 29), QDate(987, 6, 5)})
        EXPECT_EQ(TestoData(data), num::formatDate(data, QStringLiteral("dd-mm-yyyy"))) << data.toString().toStdString();
    EXPECT_EQ(TestoData(QDate()), QString());
    // Steps of 13 days land on changing days and months through two centuries, including 1900 and
    // 2100, which are not leap years, and 2000, which is. The assertion stops at the first
    // difference instead of reporting thousands.
    for (QDate data(1899, 12, 25); data <= QDate(2101, 1, 5); data = data.addDays(13))
        ASSERT_EQ(TestoData(data), num::formatDate(data, QStringLiteral("dd-mm-yyyy"))) << data.toString().toStdString();
    // Years far from ordinary ones are compared with plain zero padding: year 1 becomes 0001,
    // while 10000 keeps its five digits.
    for (const QDate &data : {QDate(1, 1, 1), QDate(9999, 12, 31), QDate(10000, 1, 1), QDate(-5, 3, 4), QDate(-1, 12, 31)})
        EXPECT_EQ(TestoData(data), QStringLiteral("%1-%2-%3")
                                       .arg(data.day(), 2, 10, QLatin1Char('0'))
                                       .arg(data.month(), 2, 10, QLatin1Char('0'))
                                       .arg(data.year(), 4, 10, QLatin1Char('0')))
            << data.toString().toStdString();
}

// Rates and day counts as the numeric kit writes them, also when a value comes again, right
// after itself or after others (the text of the last one is kept).
TEST(TestiProspetti, RatesAndDaysAsTheNumericKitWritesThem)
{
    // Equal values stand next to each other and apart, to try the kept text both when it applies
    // and when it must be replaced. -0.0 equals 0.0 in a comparison and NaN does not even equal
    // itself, so a lookup by comparison meets both awkward cases.
    const double tassi[] = {5, 5, 5.00005, 5, -0.0, 0.0, -0.0, 12.34565, 12.34565, 0.00004999, -3.25,
                            std::nan(""), 7.125, std::nan(""), 1e9, 5};
    for (const double t : tassi)
        EXPECT_EQ(TestoTasso(t), num::formatNumber(t, QStringLiteral("##0.0000"))) << t;
    const int giorni[] = {2, 2, 0, 0, 365, 1000, 1000, -3, 2, 123456, 2};
    for (const int g : giorni)
        EXPECT_EQ(TestoGiorni(g), num::formatNumber(g, QStringLiteral("#,##0"))) << g;
}

// Amounts are written as the numeric kit writes "#,##0.00" and "#,##0", halves away from zero.
TEST(TestiProspetti, AmountsAsTheNumericKitWritesThem)
{
    // Many of these are halves at the second decimal that binary cannot hold exactly: 2.675 is
    // stored slightly below its written value. Others round to zero from either side or are too
    // large for a 32-bit count of cents.
    QList<double> valori{0, 0.004, -0.004, 0.005, -0.005, 2.675, 1.005, 1234.565, -1234.565, 999.995, 0.5, -0.5,
                         1.5, 2.5, 1936270, -1193627.4999, 123456789.125, 9999999999.995, 2e13, -3.1e14};
    // A fixed seed gives the same pseudo-random values on every run, so a failure can be repeated.
    std::uint64_t x = 88172645463325252ULL;
    for (int i = 0; i < 20000; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        // The remainder is made signed before the subtraction, otherwise a small one would wrap
        // round to a huge number. The numerator lies between -1000000000 and 1000000000 and the
        // divisor between 1 and 1000.
        const double v = double(std::int64_t(x % 2000000001) - 1000000000) / double(1 + x % 1000);
        // The copy rounded to three decimals often ends in 5, which brings in many more halves
        // than the raw quotient would.
        valori << v << num::roundHalfEven(v, 3);
    }
    for (double v : valori) {
        ASSERT_EQ(TestoEuro(v), num::formatNumber(v, QStringLiteral("#,##0.00"))) << v;
        ASSERT_EQ(TestoLire(v), num::formatNumber(v, QStringLiteral("#,##0"))) << v;
        ASSERT_EQ(ImportoEuro(v, QStringLiteral("€")), QStringLiteral("€. ") + num::formatNumber(v, QStringLiteral("#,##0.00"))) << v;
        ASSERT_EQ(ImportoLire(v), QStringLiteral("L. ") + num::formatNumber(v, QStringLiteral("#,##0"))) << v;
    }
}
