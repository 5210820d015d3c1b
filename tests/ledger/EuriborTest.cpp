#include "Fixture.h"
#include "ledger/Errori.h"
#include "ledger/Riferimenti.h"

#include <gtest/gtest.h>

using namespace ledger;
using ledgertest::d;
using ledgertest::euribor;

namespace {

// Each fixing date carries a distinct 6-month value, so the value read names the row.
DatiRiferimento riferimenti()
{
    DatiRiferimento::Contenuto c;
    c.euribor[0] = {
        euribor("01-12-2004", 2.12f), euribor("31-12-2004", 2.31f), euribor("01-01-2005", 2.01f, true),
        euribor("03-01-2005", 2.03f), euribor("28-02-2005", 2.28f), euribor("01-03-2005", 2.301f),
        euribor("15-03-2005", 2.315f), euribor("31-03-2005", 2.331f), euribor("01-04-2005", 2.401f),
        euribor("01-10-2005", 2.61f), euribor("29-02-2004", 2.229f), euribor("01-02-2004", 2.201f),
        // A month of means: real fixings 3.1, 3.2, 3.2 and a derived 2.9.
        euribor("01-06-2006", 2.9f, true), euribor("05-06-2006", 3.1f), euribor("12-06-2006", 3.2f),
        euribor("20-06-2006", 3.2f),
    };
    c.euribor[1] = {euribor("01-03-2005", 9.0f), euribor("01-06-2006", 9.5f)};
    return DatiRiferimento(std::move(c));
}

OpzioniEuribor opzioni(const QString &frequenza, const char *colonna = "6 mesi", const char *giorni = "360")
{
    OpzioniEuribor o;
    o.strFrequenza = frequenza;
    o.strColonna = QString::fromUtf8(colonna);
    o.strGiorni = QString::fromLatin1(giorni);
    return o;
}

TEST(Euribor, DataDiFixingPerRegola)
{
    EXPECT_EQ(DataFixingEuribor(QStringLiteral("10-02-2004"), kFrequenzaUltimoGiorno), d("29-02-2004"));
    EXPECT_EQ(DataFixingEuribor(QStringLiteral("31-01-2005"), kFrequenzaPrimoGiorno), d("01-01-2005"));
    EXPECT_EQ(DataFixingEuribor(QStringLiteral("01-04-2005"), kFrequenzaTrimestrale), d("01-04-2005"));
    EXPECT_THROW(DataFixingEuribor(QStringLiteral("01-04-2005"), kFrequenzaMediaMensile), ErroreMotore);
}

// Which row each rule reads (the values name the rows of the fixture).
TEST(Euribor, TassoAllaDataPerRegola)
{
    const DatiRiferimento ref = riferimenti();
    struct Caso { const char *nome; const char *data; const QString &regola; float atteso; };
    const Caso casi[] = {
        {"trimestrale: 15-05 legge 01-04", "15-05-2005", kFrequenzaTrimestrale, 2.401f},
        {"trimestrale: 31-03 legge 01-01 (ricavata)", "31-03-2005", kFrequenzaTrimestrale, 2.01f},
        {"trimestrale: 01-10 legge 01-10", "01-10-2005", kFrequenzaTrimestrale, 2.61f},
        {"ultimo giorno: 10-03-2005 legge 28-02-2005", "10-03-2005", kFrequenzaUltimoGiorno, 2.28f},
        {"ultimo giorno: 10-03-2004 legge 29-02-2004", "10-03-2004", kFrequenzaUltimoGiorno, 2.229f},
        {"ultimo giorno: 05-01-2005 legge 31-12-2004", "05-01-2005", kFrequenzaUltimoGiorno, 2.31f},
        {"primo giorno: 31-12-2004 legge 01-12-2004", "31-12-2004", kFrequenzaPrimoGiorno, 2.12f},
        {"senza riga al fixing: la precedente", "10-05-2005", kFrequenzaPrimoGiorno, 2.401f},
        {"prima della tabella: 0", "15-01-2003", kFrequenzaPrimoGiorno, 0.0f},
    };
    for (const Caso &c : casi) {
        EXPECT_EQ(TassoEuriborAllaData(ref, QString::fromLatin1(c.data), opzioni(c.regola)), c.atteso) << c.nome;
        // The debtor side's twin answers alike.
        EXPECT_EQ(TassoEuriborDebitoreAllaData(ref, QString::fromLatin1(c.data), opzioni(c.regola)), c.atteso) << c.nome;
    }
}

// Mean of 3.1, 3.2, 3.2 (single precision) = 3.1666667 -> 3.167; the derived 2.9 is left out.
TEST(Euribor, MediaMensile)
{
    const DatiRiferimento ref = riferimenti();
    EXPECT_EQ(MediaMensileEuribor(ref, QStringLiteral("25-06-2006"), QStringLiteral("6 mesi"), QStringLiteral("360")), 3.167f);
    for (const char *giorno : {"01-06-2006", "03-06-2006", "30-06-2006"})
        EXPECT_EQ(TassoEuriborAllaData(ref, QString::fromLatin1(giorno), opzioni(kFrequenzaMediaMensile)), 3.167f) << giorno;
    // A month without real fixings has no mean of its own; the rate falls back to the latest
    // month that has one.
    EXPECT_FALSE(MediaMensileEuribor(ref, QStringLiteral("15-08-2006"), QStringLiteral("6 mesi"), QStringLiteral("360")));
    EXPECT_EQ(TassoEuriborAllaData(ref, QStringLiteral("15-08-2006"), opzioni(kFrequenzaMediaMensile)), 3.167f);
}

TEST(Euribor, Base365EDodiciMesi)
{
    const DatiRiferimento ref = riferimenti();
    EXPECT_EQ(TassoEuriborAllaData(ref, QStringLiteral("20-03-2005"), opzioni(kFrequenzaPrimoGiorno, "12 mesi", "365")), 10.0f);
    // The latest date on file always comes from the 360-day table.
    EXPECT_EQ(UltimaDataEuribor(ref), d("20-06-2006"));
    EXPECT_FALSE(UltimaDataEuribor(DatiRiferimento{}));
    EXPECT_EQ(TassoEuriborAllaData(DatiRiferimento{}, QStringLiteral("20-03-2005"), opzioni(kFrequenzaPrimoGiorno)), 0.0f);
}

// The stored option texts are matched against the program's lists; anything else is refused.
TEST(Euribor, OpzioniFuoriElencoRifiutate)
{
    const DatiRiferimento ref = riferimenti();
    EXPECT_THROW(TassoEuriborAllaData(ref, QStringLiteral("20-03-2005"), opzioni(kFrequenzaPrimoGiorno, "6mesi; DROP TABLE Dati")),
                 ErroreMotore);
    EXPECT_THROW(TassoEuriborAllaData(ref, QStringLiteral("20-03-2005"), opzioni(kFrequenzaPrimoGiorno, "6 mesi", "366")),
                 ErroreMotore);
    EXPECT_THROW(MediaMensileEuribor(ref, QStringLiteral("20-03-2005"), QStringLiteral("13 mesi"), QStringLiteral("360")),
                 ErroreMotore);
    EXPECT_EQ(ColonnaEuribor(DurataEuribor::Settimana1), QStringLiteral("1settimana"));
    EXPECT_EQ(BaseEuriborDaTesto(QString()), BaseEuribor::Giorni360);
}

} // namespace

// A fixing the table lacks for a tenor it holds runs on from the latest earlier fixing (under the
// monthly mean, a month with fixings none of which holds the tenor takes the latest earlier
// month's mean), as the case's rows do; a tenor the table never held before the date stops the
// calculation with a notice, never 0 %.
TEST(Euribor, DurataVuotaDaAvvisoNonZero)
{
    DatiRiferimento::Contenuto c;
    RigaEuribor luglio = euribor("01-07-2021", -0.5f);
    RigaEuribor agosto = euribor("01-08-2021", -0.49f);
    agosto.presenti = 1u << static_cast<int>(DurataEuribor::Mesi12); // only 12 months still published
    agosto.tassi[static_cast<size_t>(DurataEuribor::Mesi12)] = -0.49f;
    c.euribor[0] = {luglio, agosto};
    const DatiRiferimento ref(std::move(c));

    EXPECT_FLOAT_EQ(TassoEuriborAllaData(ref, d("15-07-2021"), opzioni(kFrequenzaPrimoGiorno)), -0.5f);
    for (const QString &regola : {kFrequenzaPrimoGiorno, kFrequenzaMediaMensile, kFrequenzaTrimestrale})
        EXPECT_FLOAT_EQ(TassoEuriborAllaData(ref, d("15-08-2021"), opzioni(regola)), -0.5f) << regola.toStdString();
    EXPECT_FLOAT_EQ(TassoEuriborAllaData(ref, d("15-08-2021"), opzioni(kFrequenzaPrimoGiorno, "12 mesi")), -0.49f);

    DatiRiferimento::Contenuto soloDodici;
    soloDodici.euribor[0] = {agosto};
    const DatiRiferimento dodici(std::move(soloDodici));
    for (const QString &regola : {kFrequenzaPrimoGiorno, kFrequenzaMediaMensile}) {
        try {
            TassoEuriborAllaData(dodici, d("15-08-2021"), opzioni(regola));
            ADD_FAILURE() << "a tenor never on file gave a rate under " << regola.toStdString();
        } catch (const ErroreMotore &e) {
            EXPECT_EQ(e.messaggio(), QStringLiteral("Il tasso Euribor a 6 mesi (base 360 giorni) non è disponibile alla "
                                                    "data 01-08-2021.\nScegliere un'altra durata del tasso Euribor."));
        }
    }
}
