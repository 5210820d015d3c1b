#include "Fixture.h"

#include "schedules/RigheEuribor.h"

#include "ledger/Errori.h"
#include "ledger/Riferimenti.h"

#include <gtest/gtest.h>

using namespace schedules;
using schedtest::d;
using schedtest::fixing;
using schedtest::periodo;

namespace {

ledger::OpzioniEuribor opzioni(const QString &regola, const char *durata = "6 mesi", const char *base = "360")
{
    ledger::OpzioniEuribor o;
    o.strFrequenza = regola;
    o.strColonna = QString::fromUtf8(durata);
    o.strGiorni = QString::fromLatin1(base);
    return o;
}

// A fixing on the first day of every month from `da` to `a` (inclusive), the value naming the
// month: 2.MM with MM the month, plus 0.1 per year after 2000. Derived rows, as the first of a
// month often is: they give a first-day fixing but no monthly mean.
std::vector<ledger::RigaEuribor> primiDelMese(const QDate &da, const QDate &a)
{
    std::vector<ledger::RigaEuribor> out;
    for (QDate m = da; m <= a; m = m.addMonths(1))
        out.push_back(fixing(m, 2.0f + m.month() / 100.0f + (m.year() - 2000) / 10.0f, true));
    return out;
}

TEST(RigheEuribor, PrimoGiornoDelMeseFinoAllUltimaData)
{
    // 15-06-2004 -> 20-03-2006, latest date on file 10-02-2006, points 0: 21 rows from June 2004
    // (the fixing in force at the start) to February 2006, each dated the day before its fixing;
    // none for the months before the start. March 2006 is past the table: no row, and its days
    // are the period without a rate.
    ledger::DatiRiferimento::Contenuto c;
    c.euribor[0] = primiDelMese(d("01-01-2003"), d("01-02-2006"));
    c.euribor[0].push_back(fixing("10-02-2006", 3.0f));
    const ledger::DatiRiferimento ref(std::move(c));
    ledger::Scal scal;
    InserisciTassiEuribor(scal, ref, periodo("15-06-2004", "20-03-2006"), opzioni(ledger::kFrequenzaPrimoGiorno), 0.0f);
    ASSERT_EQ(scal.size(), 21u);
    EXPECT_EQ(scal.front().Data, d("31-05-2004"));
    EXPECT_EQ(scal.front().Causale, QStringLiteral("Decorre tasso Euribor a 6 mesi dal 01-06-2004"));
    EXPECT_FLOAT_EQ(*scal.front().Tasso, 2.46f);
    EXPECT_EQ(scal.back().Data, d("31-01-2006"));
    EXPECT_EQ(scal.back().Causale, QStringLiteral("Decorre tasso Euribor a 6 mesi dal 01-02-2006"));
    EXPECT_EQ(ledger::PeriodiSenzaEuribor(ref, opzioni(ledger::kFrequenzaPrimoGiorno), d("15-06-2004"), d("20-03-2006")),
              (std::vector<ledger::PeriodoScoperto>{{d("01-03-2006"), d("20-03-2006")}}));
    for (const ledger::RigaScalare &r : scal) {
        EXPECT_TRUE(r.TassoAuto);
        EXPECT_FALSE(r.TassoDebitore);
        EXPECT_FALSE(r.Tasso_Deb);
    }
}

TEST(RigheEuribor, RegoleECasiLimite)
{
    ledger::DatiRiferimento::Contenuto c;
    c.euribor[0] = primiDelMese(d("01-01-1999"), d("01-12-2005"));
    // January 1999: the 30th and 31st (Saturday, Sunday) have no row, the 29th has one.
    c.euribor[0].push_back(fixing("29-01-1999", 3.11f));
    c.euribor[0].push_back(fixing("28-02-2005", 2.28f));
    // March 2005 for the monthly mean: real 3.100, 3.200, 3.200 and a derived 2.900.
    c.euribor[0].push_back(fixing("04-03-2005", 3.1f));
    c.euribor[0].push_back(fixing("10-03-2005", 3.2f));
    c.euribor[0].push_back(fixing("17-03-2005", 3.2f));
    c.euribor[0].push_back(fixing("31-03-2005", 2.9f, true));
    c.euribor[0].push_back(fixing("01-02-2009", 4.0f));
    c.euribor[0].push_back(fixing("13-02-2009", 4.13f));
    c.euribor[1] = {fixing("01-03-2005", 9.0f)};
    const ledger::DatiRiferimento ref(std::move(c));

    struct Caso
    {
        const char *nome;
        const char *inizio, *fine;
        QString regola;
        const char *durata, *base;
        float punti;
        size_t indice;            // row checked
        size_t righe;             // rows written
        const char *data;
        const char *causale;
        float tasso;
    };
    const Caso casi[] = {
        {"inizio 30-12-1998: il 1998 non ha righe", "30-12-1998", "10-03-1999", ledger::kFrequenzaPrimoGiorno,
         "6 mesi", "360", 0, 0, 3, "31-12-1998", "Decorre tasso Euribor a 6 mesi dal 01-01-1999", 2.01f - 0.1f},
        {"trimestrale: 31-12, 31-03, 30-06, 30-09", "10-02-2003", "10-11-2003", ledger::kFrequenzaTrimestrale,
         "6 mesi", "360", 0, 1, 4, "31-03-2003", "Decorre tasso Euribor a 6 mesi dal 01-04-2003", 2.34f},
        {"trimestrale: ultima dal 01-10", "10-02-2003", "10-11-2003", ledger::kFrequenzaTrimestrale, "6 mesi", "360",
         0, 3, 4, "30-09-2003", "Decorre tasso Euribor a 6 mesi dal 01-10-2003", 2.4f},
        {"ultimo giorno: gennaio 1999 sul 29", "05-01-1999", "10-03-1999", ledger::kFrequenzaUltimoGiorno, "6 mesi",
         "360", 0, 0, 3, "29-01-1999", "Decorre tasso Euribor a 6 mesi dal 29-01-1999", 3.11f},
        {"ultimo giorno: mese dell'ultima data sul 13-02-2009", "05-01-2009", "10-03-2009",
         ledger::kFrequenzaUltimoGiorno, "6 mesi", "360", 0, 2, 3, "13-02-2009",
         "Decorre tasso Euribor a 6 mesi dal 13-02-2009", 4.13f},
        {"media mensile di marzo 2005", "05-01-2005", "10-03-2005", ledger::kFrequenzaMediaMensile, "3 mesi", "360", 0,
         2, 3, "28-02-2005", "Decorre Media mensile mese per mese MARZO 2005 Tasso Euribor a 3 mesi dal 01-03-2005",
         3.167f},
        {"punti -1,5", "05-01-2005", "10-03-2005", ledger::kFrequenzaPrimoGiorno, "6 mesi", "360", -1.5f, 0,
         3, "31-12-2004", "Decorre tasso Euribor a 6 mesi dal 01-01-2005", 2.01f + 0.5f - 1.5f},
        {"base 365, 12 mesi", "05-01-2005", "10-03-2005", ledger::kFrequenzaPrimoGiorno, "12 mesi", "365", 0, 0, 1,
         "28-02-2005", "Decorre tasso Euribor a 12 mesi dal 01-03-2005", 10.0f},
    };
    for (const Caso &k : casi) {
        ledger::Scal scal;
        InserisciTassiEuribor(scal, ref, periodo(k.inizio, k.fine), opzioni(k.regola, k.durata, k.base), k.punti);
        ASSERT_GT(scal.size(), k.indice) << k.nome;
        const ledger::RigaScalare &r = scal[k.indice];
        EXPECT_EQ(r.Data, d(k.data)) << k.nome;
        EXPECT_EQ(r.Causale, QString::fromUtf8(k.causale)) << k.nome;
        EXPECT_FLOAT_EQ(r.Tasso.value_or(-1), static_cast<float>(num::roundHalfEven(k.tasso, 4))) << k.nome;
        if (k.base == std::string("360")) {
            EXPECT_EQ(scal.size(), k.righe) << k.nome;
        }
    }
}

TEST(RigheEuribor, RigheDebitore)
{
    ledger::DatiRiferimento::Contenuto c;
    c.euribor[0] = {fixing("01-01-2005", 2.0f), fixing("28-01-2005", 2.2f), fixing("01-02-2005", 2.1f)};
    const ledger::DatiRiferimento ref(std::move(c));
    ledger::Scal scal;
    InserisciTassiEuriborDebitore(scal, ref, periodo("05-01-2005", "10-02-2005"), opzioni(ledger::kFrequenzaUltimoGiorno),
                                  1.0f);
    ASSERT_EQ(scal.size(), 2u);
    EXPECT_EQ(scal[0].Data, d("28-01-2005"));
    EXPECT_EQ(scal[0].Causale, QStringLiteral("Decorre tasso Euribor debitore a 6 mesi dal 28-01-2005"));
    EXPECT_FLOAT_EQ(*scal[0].Tasso_Deb, 3.2f);
    // Points -1.5 on a fixing of 3.25 give 1.75.
    ledger::DatiRiferimento::Contenuto c2;
    c2.euribor[0] = {fixing("01-01-2005", 3.25f)};
    ledger::Scal conPunti;
    InserisciTassiEuribor(conPunti, ledger::DatiRiferimento(std::move(c2)), periodo("05-01-2005", "10-01-2005"),
                          opzioni(ledger::kFrequenzaPrimoGiorno), -1.5f);
    ASSERT_EQ(conPunti.size(), 1u);
    EXPECT_EQ(*conPunti[0].Tasso, 1.75f);
    EXPECT_TRUE(scal[0].TassoDebitore && scal[0].TassoAuto);
    EXPECT_FALSE(scal[0].Tasso);

    scal.clear();
    InserisciTassiEuriborDebitore(scal, ref, periodo("05-01-2005", "10-02-2005"),
                                  opzioni(ledger::kFrequenzaMediaMensile), 0.0f);
    EXPECT_EQ(scal[0].Causale, QStringLiteral("Decorre Media mensile mese per mese GENNAIO 2005 Tasso Euribor debitore a 6 mesi dal 01-01-2005"));
}

// A fixing day without a row stops nothing and never loops: the nearest earlier fixing.
TEST(RigheEuribor, FixingMancanteUsaIlPrecedente)
{
    ledger::DatiRiferimento::Contenuto c;
    // March 2005 has no row at all; April's first day is missing too.
    c.euribor[0] = {fixing("01-01-2005", 2.0f), fixing("01-02-2005", 2.1f), fixing("15-02-2005", 2.15f),
                    fixing("05-04-2005", 2.4f), fixing("01-05-2005", 2.5f)};
    const ledger::DatiRiferimento ref(std::move(c));

    ledger::Scal primo;
    InserisciTassiEuribor(primo, ref, periodo("05-01-2005", "10-05-2005"), opzioni(ledger::kFrequenzaPrimoGiorno), 0.0f);
    ASSERT_EQ(primo.size(), 5u);
    EXPECT_EQ(primo[2].Data, d("28-02-2005"));
    EXPECT_FLOAT_EQ(*primo[2].Tasso, 2.15f); // 01-03 missing: 15-02
    EXPECT_FLOAT_EQ(*primo[3].Tasso, 2.15f); // 01-04 missing: still 15-02

    ledger::Scal ultimo;
    InserisciTassiEuribor(ultimo, ref, periodo("05-01-2005", "10-05-2005"), opzioni(ledger::kFrequenzaUltimoGiorno), 0.0f);
    ASSERT_EQ(ultimo.size(), 5u);
    // March without any row: the row stands on the month's first day with February's last fixing.
    EXPECT_EQ(ultimo[2].Data, d("01-03-2005"));
    EXPECT_FLOAT_EQ(*ultimo[2].Tasso, 2.15f);
    EXPECT_EQ(ultimo[3].Data, d("05-04-2005"));

    // Before the first row of the table there is nothing to write.
    ledger::DatiRiferimento::Contenuto tardi;
    tardi.euribor[0] = {fixing("01-03-2005", 2.3f)};
    ledger::Scal scal;
    InserisciTassiEuribor(scal, ledger::DatiRiferimento(std::move(tardi)), periodo("05-01-2005", "10-03-2005"),
                          opzioni(ledger::kFrequenzaPrimoGiorno), 0.0f);
    EXPECT_EQ(schedtest::date(scal), QStringList{"28-02-2005"});
}

TEST(RigheEuribor, OpzioniFuoriElenco)
{
    ledger::DatiRiferimento::Contenuto c;
    c.euribor[0] = {fixing("01-01-2005", 2.0f)};
    const ledger::DatiRiferimento ref(std::move(c));
    ledger::Scal scal;
    // A stored tenor or basis never becomes a column or a table name.
    EXPECT_THROW(InserisciTassiEuribor(scal, ref, periodo("05-01-2005", "10-02-2005"),
                                       opzioni(ledger::kFrequenzaPrimoGiorno, "6mesi; DROP TABLE Scal"), 0.0f),
                 ledger::ErroreMotore);
    EXPECT_THROW(InserisciTassiEuribor(scal, ref, periodo("05-01-2005", "10-02-2005"),
                                       opzioni(ledger::kFrequenzaPrimoGiorno, "6 mesi", "366"), 0.0f),
                 ledger::ErroreMotore);
    // An unknown fixing rule writes nothing; so does an empty table.
    InserisciTassiEuribor(scal, ref, periodo("05-01-2005", "10-02-2005"), opzioni(QStringLiteral("Ogni tanto")), 0.0f);
    InserisciTassiEuribor(scal, ledger::DatiRiferimento(), periodo("05-01-2005", "10-02-2005"),
                          opzioni(ledger::kFrequenzaPrimoGiorno), 0.0f);
    EXPECT_TRUE(scal.empty());
}

} // namespace

namespace {

// A table whose 6-month series ends in July 2021 while 12 months go on: a 6-month case past the
// end stops nothing under any rule; no row is written for a fixing the table lacks (neither at 0 %
// plus points nor at the 12 months' figure), the rate before it runs on, and the days it would
// govern are the period without a rate: from the first candidate reading a row without the
// tenor (first day: 01-09, as 01-08 reads the row of 01-07; quarterly: 01-10), under the
// last-day rule from the day after August's last row, under the monthly mean from August.
TEST(RigheEuribor, DurataNonPiuPubblicataDaAvviso)
{
    ledger::DatiRiferimento::Contenuto c;
    c.euribor[0] = {fixing("01-01-2021", -0.51f), fixing("01-02-2021", -0.52f), fixing("01-03-2021", -0.53f),
                    fixing("01-04-2021", -0.54f), fixing("01-05-2021", -0.55f), fixing("01-06-2021", -0.56f),
                    fixing("01-07-2021", -0.57f)};
    for (QDate m = d("02-08-2021"); m <= d("02-12-2021"); m = m.addMonths(1)) {
        ledger::RigaEuribor r = fixing(m, -0.49f);
        r.presenti = 1u << static_cast<int>(ledger::DurataEuribor::Mesi12);
        c.euribor[0].push_back(r);
    }
    const ledger::DatiRiferimento ref(std::move(c));
    struct Caso
    {
        QString regola;
        std::vector<const char *> date; // the rows written
        const char *dal;                // first day without a rate, to 20-12-2021
    } casi[] = {
        {ledger::kFrequenzaPrimoGiorno,
         {"28-02-2021", "31-03-2021", "30-04-2021", "31-05-2021", "30-06-2021", "31-07-2021"}, "01-09-2021"},
        {ledger::kFrequenzaUltimoGiorno,
         {"01-02-2021", "01-03-2021", "01-04-2021", "01-05-2021", "01-06-2021", "01-07-2021"}, "03-08-2021"},
        {ledger::kFrequenzaMediaMensile, {"28-02-2021", "31-03-2021", "30-04-2021", "31-05-2021", "30-06-2021"}, "01-08-2021"},
        {ledger::kFrequenzaTrimestrale, {"31-12-2020", "31-03-2021", "30-06-2021"}, "01-10-2021"},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.regola.toStdString());
        ledger::Scal scal;
        InserisciTassiEuribor(scal, ref, periodo("15-03-2021", "20-12-2021"), opzioni(k.regola), 1.0f);
        QStringList attese;
        for (const char *x : k.date)
            attese << QString::fromLatin1(x);
        EXPECT_EQ(schedtest::date(scal), attese);
        // Each row carries a 6-month figure (-0.51 to -0.57) + 1: never 0 + 1, nor the 12 months' -0.49 + 1.
        for (const ledger::RigaScalare &r : scal) {
            EXPECT_LT(*r.Tasso, 0.5f) << ledger::TestoData(r.Data).toStdString();
            EXPECT_GT(*r.Tasso, 0.42f) << ledger::TestoData(r.Data).toStdString();
        }
        EXPECT_EQ(ledger::PeriodiSenzaEuribor(ref, opzioni(k.regola), d("15-03-2021"), d("20-12-2021")),
                  (std::vector<ledger::PeriodoScoperto>{{d(k.dal), d("20-12-2021")}}));
    }
    ledger::Scal scal;
    InserisciTassiEuribor(scal, ref, periodo("15-03-2021", "20-12-2021"), opzioni(ledger::kFrequenzaPrimoGiorno, "12 mesi"), 0.0f);
    EXPECT_EQ(scal.size(), 10u);
    EXPECT_TRUE(ledger::PeriodiSenzaEuribor(ref, opzioni(ledger::kFrequenzaPrimoGiorno, "12 mesi"), d("15-03-2021"),
                                            d("20-12-2021"))
                    .empty());
}

} // namespace
