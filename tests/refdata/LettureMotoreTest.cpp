// Published figures read back from a new archive through the calculation's own lookups.

#include "ArchivioDiProva.h"
#include "ledger/DatiRiferimento.h"
#include "ledger/Errori.h"
#include "ledger/Conteggio.h"
#include "ledger/Riferimenti.h"
#include "schedules/Fixture.h"
#include "schedules/Schedules.h"
#include "schema/data/ImportaDatiRiferimento.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace refdata;

namespace {

const QDate kDataLimite(2027, 12, 21);

struct Motore
{
    testsupport::TempFolder tmp;
    db::Database a;
    ledger::DatiRiferimento ref;
    Motore()
    {
        a = refdatatest::nuovoArchivio(tmp.file("VelsorRiv.mdb"), kDataLimite);
        ImportaDatiRiferimento(a, CartellaDatiRiferimento(), {kDataLimite});
        ref = ledger::CaricaDatiRiferimento(a, kDataLimite);
    }
};

const Motore &motore()
{
    static Motore m;
    return m;
}

int categoria(const db::Database &a, const QString &nome)
{
    return a.scalar("SELECT IDCategoriaOperazione FROM CategorieOperazioni WHERE CategoriaOperazione = ?", {nome}).toInt();
}

} // namespace

TEST(LettureMotore, LegalRate)
{
    struct Caso
    {
        const char *nome;
        QDate data;
        float tasso;
    } casi[] = {
        // L. 353/1990: 10 % from 16-12-1990.
        {"first day at 10 %", QDate(1990, 12, 16), 10.0f},
        {"day before", QDate(1990, 12, 15), 5.0f},
        // D.M. MEF 10-12-2025: 1.6 % from 01-01-2026.
        {"2026", QDate(2026, 1, 1), 1.6f},
        {"last day of 2025", QDate(2025, 12, 31), 2.0f},
    };
    for (const Caso &c : casi) {
        ledger::SceltaTassoLato legale;
        legale.bInteresseLegale = true;
        EXPECT_EQ(ledger::TassoCreditoreAllaData(motore().ref, legale, c.data), c.tasso) << c.nome;
    }
}

// ISTAT's revaluation coefficients (Rivaluta, table 7), rounded as ISTAT prints them: 3 decimals.
TEST(LettureMotore, FoiRevaluationCoefficients)
{
    struct Caso
    {
        const char *nome;
        QDate inizio, fine;
        double coefficiente;
    } casi[] = {
        {"January 2009 to January 2026", QDate(2009, 1, 15), QDate(2026, 1, 15), 1.336},
        {"January 1993 to June 1996 (+16.2 %)", QDate(1993, 1, 15), QDate(1996, 6, 15), 1.162},
        {"January 1991 to January 2026, across February 1992", QDate(1991, 1, 15), QDate(2026, 1, 15), 2.212},
        {"January 2020 to August 2026", QDate(2020, 1, 15), QDate(2026, 8, 15), 1.226},
    };
    for (const Caso &c : casi) {
        const auto r = ledger::CoefficienteRivalutazione(motore().ref, c.inizio, c.fine, 0);
        EXPECT_TRUE(r.avviso.isEmpty()) << c.nome << ": " << r.avviso.toStdString();
        EXPECT_DOUBLE_EQ(num::roundHalfAwayFromZero(r.valore, 3), c.coefficiente) << c.nome << ": " << r.valore;
    }
    // +16.2 % as ISTAT states it, to one decimal.
    const auto r = ledger::CoefficienteRivalutazione(motore().ref, QDate(1993, 1, 15), QDate(1996, 6, 15), 0);
    EXPECT_DOUBLE_EQ(num::roundHalfAwayFromZero(ledger::PercentualeRivalutazione(r.valore), 1), 16.2);
}

TEST(LettureMotore, UsuryThresholdAcrossTheChangeOfFormula)
{
    const db::Database &a = motore().a;
    const int mutuiFisso = categoria(a, QString::fromUtf8("MUTUI IPOTECARI A TASSO FISSO (dal 1° luglio 2004)"));
    const int aperture = categoria(a, "Aperture di credito in conto corrente");
    ASSERT_GT(mutuiFisso, 11);
    ASSERT_EQ(aperture, 3);
    struct Caso
    {
        const char *nome;
        QDate data; // the threshold is that of the next day
        double importo;
        int categoria;
        double soglia;
    } casi[] = {
        // Fixed-rate mortgages, TEGM 4.68 in April-June 2011: 7.02, then 9.85 from 14-05-2011.
        {"before 14-05-2011", QDate(2011, 5, 12), 100000, mutuiFisso, 7.02},
        {"from 14-05-2011", QDate(2011, 5, 13), 100000, mutuiFisso, 9.85},
        // Overdraft facilities up to 5,000 euro, 2011-05-14 -> 2011-06-30: TEGM 11.1 -> 17.875.
        {"band up to 5,000, on its limit", QDate(2011, 6, 1), 5000, aperture, 17.875},
        // Above 5,000: TEGM 9.09 -> 15.3625.
        {"band above 5,000", QDate(2011, 6, 1), 5000.01, aperture, 15.3625},
        // 2010-Q1: TEGM 12.85 x 1.5.
        {"first quarter of the data", QDate(2010, 1, 31), 1000, aperture, 19.275},
        {"before the data", QDate(2009, 12, 30), 1000, aperture, 0.0},
    };
    for (const Caso &c : casi)
        EXPECT_DOUBLE_EQ(ledger::CalcolaTassoSoglia(motore().ref, c.data, c.importo, c.categoria), c.soglia) << c.nome;
}

// The engine's formula on each stored average (a Single) gives the published threshold.
TEST(LettureMotore, EngineThresholdMatchesEveryPublishedOne)
{
    const DatiRiferimento d = LeggiDatiRiferimento(CartellaDatiRiferimento(), kDataLimite);
    for (const TassoUsura &t : d.tassiUsura) {
        const double soglia = ledger::SogliaDaTassoMedio(num::asSingle(t.tassoMedio), t.periodoDal);
        EXPECT_LE(std::abs(soglia - t.sogliaPubblicata), 0.005 + 1e-9)
            << "row " << t.id << " from " << t.periodoDal.toString(Qt::ISODate).toStdString() << " TEGM " << t.tassoMedio
            << " published " << t.sogliaPubblicata << " engine " << soglia;
    }
}

TEST(LettureMotore, EuriborSixMonths)
{
    struct Caso
    {
        const char *nome;
        QDate data;
        const char *regola;
        const char *base;
        float tasso;
    } casi[] = {
        // EMMI, 6 months on 01-10-2008: 5.405 (ACT/360); 5.480 on the 365-day basis.
        {"first-day rule", QDate(2008, 10, 20), "1° giorno di ogni mese", "360", 5.405f},
        {"first-day rule, 365", QDate(2008, 10, 20), "1° giorno di ogni mese", "365", 5.480f},
        // Last-day rule for October 2008 reads 30-09-2008: 5.377 in EMMI's file.
        {"last-day rule", QDate(2008, 10, 20), "Ultimo giorno di ogni mese", "360", 5.377f},
    };
    for (const Caso &c : casi) {
        ledger::OpzioniEuribor o;
        o.strColonna = "6 mesi";
        o.strFrequenza = QString::fromUtf8(c.regola);
        o.strGiorni = c.base;
        EXPECT_EQ(ledger::TassoEuriborAllaData(motore().ref, c.data, o), c.tasso) << c.nome;
    }
    EXPECT_EQ(ledger::UltimaDataEuribor(motore().ref), QDate(2025, 12, 31));
}

TEST(LettureMotore, BothEditionsGetTheSameTables)
{
    testsupport::TempFolder tmp;
    db::Database riv = refdatatest::nuovoArchivio(tmp.file("VelsorRiv.mdb"), kDataLimite, false);
    db::Database usura = refdatatest::nuovoArchivio(tmp.file("VelsorUsura.mdb"), kDataLimite, true);
    const RiepilogoImportazione a = ImportaDatiRiferimento(riv, CartellaDatiRiferimento(), {kDataLimite});
    const RiepilogoImportazione b = ImportaDatiRiferimento(usura, CartellaDatiRiferimento(), {kDataLimite});
    EXPECT_EQ(a, b);
    EXPECT_EQ(refdatatest::istantanea(riv), refdatatest::istantanea(usura));
}

// A tenor the shipped data never hold stops a case with a notice naming tenor, basis and fixing
// date, never a 0 % rate. A fixing the data lack for a tenor they hold (after 30-06-2025, or a day
// a file misses) gives the latest earlier fixing under the rule, as the case's rows run on past it.
TEST(LettureMotore, EuriborTenorTheDataLackGivesANotice)
{
    const QString altra = QStringLiteral("\nScegliere un'altra durata del tasso Euribor.");
    struct Caso
    {
        const char *nome;
        QDate data;
        const char *durata;
        QString regola;
        const char *base;
        QString avviso; // empty: a rate is expected
        float tasso;
    } casi[] = {
        // EMMI's history has 1w, 1m, 3m, 6m and 12m only: the row of 01-10-2008 is a real fixing.
        {"2 weeks, never published", QDate(2008, 10, 20), "2 settimane", ledger::kFrequenzaPrimoGiorno, "360",
         "Il tasso Euribor a 2 settimane (base 360 giorni) non è disponibile alla data 01-10-2008.", 0},
        {"9 months, 365 basis", QDate(2008, 10, 20), "9 mesi", ledger::kFrequenzaPrimoGiorno, "365",
         "Il tasso Euribor a 9 mesi (base 365 giorni) non è disponibile alla data 01-10-2008.", 0},
        {"2 weeks, monthly mean", QDate(2008, 10, 20), "2 settimane", ledger::kFrequenzaMediaMensile, "360",
         "Il tasso Euribor a 2 settimane (base 360 giorni) non è disponibile alla data 01-10-2008.", 0},
        // After 30-06-2025 the data hold the 12-month series only: 01-07-2025 is a 12-month
        // fixing; the 6 months of 01-06-2025 (Sunday) run on, the fixing of 30-05-2025, 2.069.
        {"6 months after June 2025", QDate(2025, 7, 15), "6 mesi", ledger::kFrequenzaPrimoGiorno, "360", {}, 2.069f},
        // August and July 2025 have no 6-month fixing: June's last, 30-06-2025 2.049, on the 365
        // basis 2.049 x 365 / 360 = 2.07746 -> 2.077.
        {"6 months, last-day rule", QDate(2025, 9, 15), "6 mesi", ledger::kFrequenzaUltimoGiorno, "365", {}, 2.077f},
        // 01-10 and 01-07-2025 lack it: the quarter of 01-04-2025, 2.309.
        {"6 months, quarterly rule", QDate(2025, 11, 15), "6 mesi", ledger::kFrequenzaTrimestrale, "360", {}, 2.309f},
        // September to July have fixings, none of 6 months; June 2025 lacks 20-06-2025: the mean of
        // May 2025, 21 fixings, 2.1161907 -> 2.116.
        {"6 months, monthly mean", QDate(2025, 9, 15), "6 mesi", ledger::kFrequenzaMediaMensile, "360", {}, 2.116f},
        // A month whose fixings lack the tenor on one day has no mean: 20-03-2023 is missing from
        // the 2021-2025 file, so February 2023's mean runs on (20 fixings, 2.6403496 -> 2.640);
        // 12-12-2022 was left out of it, so November 2022's (22 fixings on the 365 basis,
        // 1.4429547 -> 1.443).
        {"3 months, mean of a month missing a day", QDate(2023, 3, 15), "3 mesi", ledger::kFrequenzaMediaMensile, "360", {},
         2.64f},
        {"1 month, mean of December 2022", QDate(2022, 12, 20), "1 mese", ledger::kFrequenzaMediaMensile, "365", {}, 1.443f},
        // 31-12-2024 is a fixing day the 1-, 3- and 6-month file lacks: the first of January
        // carries each tenor from its own latest fixing, 3 months 2.678 of 30-12-2024.
        {"3 months, day the file lacks", QDate(2025, 1, 15), "3 mesi", ledger::kFrequenzaPrimoGiorno, "360", {}, 2.678f},
        // Beside them the published tenors still read: 12 months on 01-03-2022 is -0.363 (file),
        // 6 months on 01-07-2021 (EMMI) -0.513, on 01-03-2022 -0.496 and on Sunday 01-06-2025 the
        // fixing of Friday 30-05-2025 carried, 2.069 (the 2021-2025 file).
        {"12 months after July 2021", QDate(2022, 3, 15), "12 mesi", ledger::kFrequenzaPrimoGiorno, "360", {}, -0.363f},
        {"6 months, last EMMI month", QDate(2021, 7, 15), "6 mesi", ledger::kFrequenzaPrimoGiorno, "360", {}, -0.513f},
        {"6 months after July 2021", QDate(2022, 3, 15), "6 mesi", ledger::kFrequenzaPrimoGiorno, "360", {}, -0.496f},
        // 1 week on 01-03-2022: -0.565 (the 2021-2025 file).
        {"1 week after July 2021", QDate(2022, 3, 15), "1 settimana", ledger::kFrequenzaPrimoGiorno, "360", {}, -0.565f},
        {"6 months, first of June 2025", QDate(2025, 6, 15), "6 mesi", ledger::kFrequenzaPrimoGiorno, "360", {}, 2.069f},
        // 3 months on 01-10-2021 (Friday) -0.547; x 365/360 = -0.55459... -> -0.555.
        {"3 months, 365 basis", QDate(2021, 10, 15), "3 mesi", ledger::kFrequenzaPrimoGiorno, "365", {}, -0.555f},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ledger::OpzioniEuribor o;
        o.strColonna = c.durata;
        o.strFrequenza = c.regola;
        o.strGiorni = c.base;
        ledger::SceltaTassoLato lato;
        lato.bTas_Euribor = true;
        lato.euribor = o;
        if (c.avviso.isEmpty()) {
            EXPECT_EQ(ledger::TassoEuriborAllaData(motore().ref, c.data, o), c.tasso);
            EXPECT_EQ(ledger::TassoCreditoreAllaData(motore().ref, lato, c.data), c.tasso);
            continue;
        }
        // The case's rate, and the rate panel of the case window.
        for (int via = 0; via < 2; ++via) {
            try {
                const float t = via == 0 ? ledger::TassoEuriborAllaData(motore().ref, c.data, o)
                                         : ledger::TassoCreditoreAllaData(motore().ref, lato, c.data);
                ADD_FAILURE() << "an empty tenor gave " << t << " % (via " << via << ")";
            } catch (const ledger::ErroreMotore &e) {
                // The rate panel takes its own fixing day under the last-day and quarterly rules.
                if (via == 0)
                    EXPECT_EQ(e.messaggio().toStdString(), (c.avviso + altra).toStdString());
                else
                    EXPECT_TRUE(e.messaggio().startsWith(c.avviso.left(c.avviso.indexOf(" alla data "))))
                        << e.messaggio().toStdString();
            }
        }
    }
    // The monthly mean the schedules read asks the same.
    EXPECT_THROW(ledger::MediaMensileEuribor(motore().ref, QDate(2025, 9, 1), "6 mesi", "360"), ledger::ErroreMotore);
    EXPECT_THROW(ledger::MediaMensileEuribor(motore().ref, QDate(2008, 10, 1), "2 settimane", "365"), ledger::ErroreMotore);
}

// A whole case on the shipped tables, worked by hand: 10.000,00 EUR from 01-01-2023 to 30-06-2023
// at 3-month Euribor (360-day table, first-day rule) + 1 point, 365-day year. The fixings of the
// 2021-2025 file on the first of each month, or the fixing carried to it:
//   01-01-2023 Sunday    30-12-2022 2.132 -> 3.132 %  30 days  313.20 x 30 / 365 = 25.742466
//   01-02-2023           2.483        -> 3.483 %  28 days  348.30 x 28 / 365 = 26.718904
//   01-03-2023           2.783        -> 3.783 %  31 days  378.30 x 31 / 365 = 32.129589
//   01-04-2023 Saturday  31-03-2023 3.038 -> 4.038 %  30 days  403.80 x 30 / 365 = 33.189041
//   01-05-2023 holiday   28-04-2023 3.265 -> 4.265 %  31 days  426.50 x 31 / 365 = 36.223288
//   01-06-2023           3.462        -> 4.462 %  30 days  446.20 x 30 / 365 = 36.673973
// Total interest 190.677260, 190,68 EUR.
TEST(LettureMotore, EuriborThreeMonthsCaseByHand)
{
    schedules::ParametriGenerazione p = schedtest::caso("01-01-2023", "30-06-2023");
    p.pratica.DataInizio = QDate(2023, 1, 1);
    p.pratica.DataFine = QDate(2023, 6, 30);
    p.pratica.CapitaleE = p.pratica.PrecettoE = 10000;
    p.pratica.Euro = true;
    p.pratica.bTas_Euribor = true;
    p.pratica.TipoVariazioneTasso = 1;
    p.pratica.VariazioneTasso = num::Currency::fromWhole(1);
    p.finestra.bytTassoFisso = 0;
    p.finestra.curTassoConvenzionale = {};
    p.finestra.txtCapitale = p.finestra.txtPrecetto = 10000;
    p.finestra.creditore.bTas_Euribor = true;
    p.finestra.creditore.euribor.strColonna = QStringLiteral("3 mesi");
    p.finestra.creditore.euribor.strFrequenza = ledger::kFrequenzaPrimoGiorno;
    p.finestra.creditore.euribor.strGiorni = QStringLiteral("360");
    p.finestra.sngPunti = 1.0f;

    ledger::Scal scal;
    schedules::GeneraRigheAutomatiche(scal, motore().ref, p);
    ledger::DatiConteggio c;
    c.ref = &motore().ref;
    c.pratica = p.pratica;
    c.parametri = p.finestra;
    c.righeGenerate = schedules::RigheGenerate(scal);
    const ledger::EsitoConteggio e = ledger::CalcolaPratica(c);
    ASSERT_FALSE(e.errore) << e.errore.value_or(QString()).toStdString();

    struct Periodo
    {
        QDate al;
        int giorni;
        double tasso, interessi;
    } periodi[] = {
        {QDate(2023, 1, 31), 30, 3.132, 25.742466}, {QDate(2023, 2, 28), 28, 3.483, 26.718904},
        {QDate(2023, 3, 31), 31, 3.783, 32.129589}, {QDate(2023, 4, 30), 30, 4.038, 33.189041},
        {QDate(2023, 5, 31), 31, 4.265, 36.223288}, {QDate(2023, 6, 30), 30, 4.462, 36.673973},
    };
    ASSERT_EQ(e.arrRisultati.numeroRecord(), int(std::size(periodi)));
    for (int k = 1; k <= int(std::size(periodi)); ++k) {
        const auto &atteso = periodi[k - 1];
        const ledger::RisultatoMovimento &r = e.arrRisultati.record(k);
        SCOPED_TRACE(atteso.al.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(r.datAl, atteso.al);
        EXPECT_EQ(r.intGiorni, atteso.giorni);
        EXPECT_NEAR(r.dblTasso, atteso.tasso, 1e-6);
        // The rate is a Single: 3.132 stands as 3.13199996948..., a few millionths of a cent.
        EXPECT_NEAR(r.dblInteressiPeriodo, atteso.interessi, 1e-5);
    }
    EXPECT_EQ(std::round(e.totali.dblTotInt * 100) / 100, 190.68);
    EXPECT_NEAR(e.totali.dblTotInt, 190.677260, 1e-5);
}

// The shipped ECB reference rate is 0 % from 16-03-2016 to 26-07-2022: 10.000,00 over
// 01-01-2021 to 31-12-2024, the start day bearing interest, each rate from its table date, 365-day
// years, worked day by day over the table (0 -> 0,5 on 27-07-2022, 1,25 on 14-09, 2 on 02-11, 2,5
// on 21-12, 3 on 08-02-2023, 3,5 on 22-03, 3,75 on 10-05, 4 on 21-06, 4,25 on 02-08, 4,5 on
// 20-09, 4,25 on 12-06-2024, 3,65 on 18-09, 3,4 on 23-10, 3,15 on 18-12):
//   + 1 point:  sum of 10.000 x (rate + 1) % / 365 a day = 1.253,22 (572 days at 1 % to 26-07-2022,
//               not at the 1,05 % the 0,05 % of 2014 would give);
//   - 1 point:  max(rate - 1; 0): 0 to 13-09-2022, then 0,25 %, 1 %, ... = 616,10.
TEST(LettureMotore, RiferimentoBceAZeroConPunti)
{
    for (const auto &[punti, atteso] : {std::pair{1.0f, 1253.22}, std::pair{-1.0f, 616.10}}) {
        SCOPED_TRACE(punti);
        schedules::ParametriGenerazione p = schedtest::caso("01-01-2021", "31-12-2024");
        p.pratica.DataInizio = QDate(2021, 1, 1);
        p.pratica.DataFine = QDate(2024, 12, 31);
        p.pratica.CapitaleE = p.pratica.PrecettoE = 10000;
        p.pratica.Euro = true;
        p.pratica.DecorrenzaGiornoSuccessivoCambio = false;
        p.finestra.bytTassoFisso = 0;
        p.finestra.bPrimoGiornoProduttivo = p.pratica.PrimoGiornoProduttivo = true;
        p.finestra.txtCapitale = p.finestra.txtPrecetto = 10000;
        p.finestra.creditore.bTas_Uffi = true;
        p.finestra.intTassoSpeciale = 2;
        p.finestra.sngPunti = punti;
        p.finestra.sngTassoMinimo = 0.0f;
        p.finestra.curTassoConvenzionale = num::Currency::fromDouble(std::max(0.0, double(punti)));
        ledger::Scal scal;
        schedules::GeneraRigheAutomatiche(scal, motore().ref, p);
        ledger::DatiConteggio c;
        c.ref = &motore().ref;
        c.pratica = p.pratica;
        c.parametri = p.finestra;
        c.righeGenerate = schedules::RigheGenerate(scal);
        const ledger::EsitoConteggio e = ledger::CalcolaPratica(c);
        ASSERT_FALSE(e.errore) << e.errore.value_or(QString()).toStdString();
        EXPECT_EQ(std::round(e.totali.dblTotInt * 100) / 100, atteso);
        EXPECT_EQ(e.arrRisultati.record(1).datAl, QDate(2022, 7, 26));
        EXPECT_NEAR(e.arrRisultati.record(1).dblTasso, std::max(0.0f, punti), 1e-6);
    }
}

namespace {

// A 10.000,00 EUR case on the shipped tables at Euribor on one side (the other at the legal rate),
// through the rows' build and the calculation.
ledger::EsitoConteggio casoEuribor(const char *inizio, const char *fine, const char *durata, const QString &regola,
                                   const char *base, bool debitore)
{
    schedules::ParametriGenerazione p = schedtest::caso(inizio, fine);
    p.pratica.DataInizio = ledger::LeggiData(QString::fromLatin1(inizio));
    p.pratica.DataFine = ledger::LeggiData(QString::fromLatin1(fine));
    p.pratica.CapitaleE = p.pratica.PrecettoE = 10000;
    p.pratica.Euro = true;
    p.finestra.bytTassoFisso = 0;
    p.finestra.txtCapitale = p.finestra.txtPrecetto = 10000;
    ledger::OpzioniEuribor o;
    o.strColonna = QString::fromUtf8(durata);
    o.strFrequenza = regola;
    o.strGiorni = QString::fromLatin1(base);
    if (debitore) {
        p.pratica.TassoDebitore = p.finestra.bTassoDebitore = true;
        p.finestra.creditore.bInteresseLegale = true;
        p.finestra.debitore.bTas_Euribor = true;
        p.finestra.debitore.euribor = o;
    } else {
        p.pratica.bTas_Euribor = true;
        p.finestra.curTassoConvenzionale = {};
        p.finestra.creditore.bTas_Euribor = true;
        p.finestra.creditore.euribor = o;
    }
    ledger::Scal scal;
    schedules::GeneraRigheAutomatiche(scal, motore().ref, p);
    ledger::DatiConteggio c;
    c.ref = &motore().ref;
    c.pratica = p.pratica;
    c.parametri = p.finestra;
    c.righeGenerate = schedules::RigheGenerate(scal);
    return ledger::CalcolaPratica(c);
}

} // namespace

// Every tenor the data hold, every fixing rule, both bases and both sides from 01-01-2025: a case
// inside the data (January 2025) is calculated without a notice; a case to 31-12-2025 is
// calculated too, and the tenors that end on 30-06-2025 name the days their rule leaves without a
// rate: from July under the first-day and quarterly rules, from June under the monthly mean (June
// lacks 20-06-2025), from August under the last-day rule (June's last fixing, 30-06-2025, governs
// July).
TEST(LettureMotore, EuriborFrom2025EveryTenorRuleBasisAndSide)
{
    const QString regole[] = {ledger::kFrequenzaPrimoGiorno, ledger::kFrequenzaUltimoGiorno,
                              ledger::kFrequenzaMediaMensile, ledger::kFrequenzaTrimestrale};
    const char *periodo[] = {"dal 01-07-2025 al 31-12-2025", "dal 01-08-2025 al 31-12-2025",
                             "dal 01-06-2025 al 31-12-2025", "dal 01-07-2025 al 31-12-2025"};
    for (const char *durata : {"1 settimana", "1 mese", "3 mesi", "6 mesi", "12 mesi"})
        for (int k = 0; k < 4; ++k)
            for (const char *base : {"360", "365"})
                for (bool debitore : {false, true}) {
                    SCOPED_TRACE(std::string(durata) + ", " + regole[k].toStdString() + ", " + base
                                 + (debitore ? ", debitore" : ", creditore"));
                    const ledger::EsitoConteggio dentro =
                        casoEuribor("01-01-2025", "31-01-2025", durata, regole[k], base, debitore);
                    ASSERT_FALSE(dentro.errore) << dentro.errore->toStdString();
                    for (const QString &a : dentro.avvisiTabelle)
                        EXPECT_FALSE(a.contains(QStringLiteral("Euribor"))) << a.toStdString();

                    const ledger::EsitoConteggio oltre =
                        casoEuribor("01-01-2025", "31-12-2025", durata, regole[k], base, debitore);
                    ASSERT_FALSE(oltre.errore) << oltre.errore->toStdString();
                    QStringList euribor;
                    for (const QString &a : oltre.avvisiTabelle)
                        if (a.contains(QStringLiteral("Euribor")))
                            euribor << a;
                    if (durata == std::string("12 mesi")) {
                        EXPECT_TRUE(euribor.isEmpty()) << euribor.join(u'\n').toStdString();
                        continue;
                    }
                    ASSERT_EQ(euribor.size(), 1);
                    const QString atteso =
                        QStringLiteral("Attenzione: la tabella \"Tasso Euribor\" (tasso %1) non contiene il tasso "
                                       "Euribor a %2 (base %3 giorni, %4) per il periodo %5: per quel periodo gli "
                                       "interessi non sono calcolati su un tasso della tabella, ma sull'ultimo tasso "
                                       "Euribor a %2 che la tabella ha prima di esso; per un tasso della tabella "
                                       "scegliere un'altra durata del tasso Euribor.")
                            .arg(debitore ? "debitore" : "creditore", QString::fromUtf8(durata), base, regole[k],
                                 periodo[k]);
                    EXPECT_EQ(euribor.front().toStdString(), atteso.toStdString());
                }
}

// By hand, 1-month Euribor (360 basis, first-day rule), 10.000,00 EUR, 365-day year:
//  - 01-01-2025 to 31-01-2025: the fixing of 01-01-2025 carried from 30-12-2024, 2.867 %;
//    30 days, 10.000 x 2,867 % x 30 / 365 = 23,564384;
//  - to 31-12-2025: from July every period runs at the rate of June, 01-06-2025 (Sunday) carried
//    from 30-05-2025, 1.996 %: no row for July or later, no rate of 0.
TEST(LettureMotore, EuriborOneMonthIn2025ByHand)
{
    const ledger::EsitoConteggio gennaio =
        casoEuribor("01-01-2025", "31-01-2025", "1 mese", ledger::kFrequenzaPrimoGiorno, "360", false);
    ASSERT_FALSE(gennaio.errore);
    ASSERT_EQ(gennaio.arrRisultati.numeroRecord(), 1);
    EXPECT_NEAR(gennaio.arrRisultati.record(1).dblTasso, 2.867, 1e-6);
    EXPECT_EQ(gennaio.arrRisultati.record(1).intGiorni, 30);
    EXPECT_NEAR(gennaio.totali.dblTotInt, 23.564384, 1e-5);

    const ledger::EsitoConteggio anno =
        casoEuribor("01-01-2025", "31-12-2025", "1 mese", ledger::kFrequenzaPrimoGiorno, "360", false);
    ASSERT_FALSE(anno.errore);
    ASSERT_EQ(anno.arrRisultati.numeroRecord(), 6);
    const ledger::RisultatoMovimento &ultimo = anno.arrRisultati.record(6);
    EXPECT_EQ(ultimo.datDal, QDate(2025, 5, 31));
    EXPECT_EQ(ultimo.datAl, QDate(2025, 12, 31));
    EXPECT_NEAR(ultimo.dblTasso, 1.996, 1e-6);
    EXPECT_EQ(ultimo.intGiorni, 214);
    EXPECT_NEAR(ultimo.dblInteressiPeriodo, 10000 * 1.996 / 100 * 214 / 365, 1e-4);
}
