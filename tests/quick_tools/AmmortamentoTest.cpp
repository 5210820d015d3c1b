#include "quick_tools/FixtureIndici.h"

#include "foundation_ui/FakeDesktop.h"
#include "quick_tools/Ammortamento.h"

#include <gtest/gtest.h>

using namespace quick_tools;
using quicktest::d;

namespace {

DatiAmmortamento dati(double somma, const char *tasso, const char *inizio, int frequenza, bool anticipata, int rate,
                      double importoRata = 0)
{
    DatiAmmortamento x;
    x.dblSommaLire = somma;
    x.dblSommaEuro = somma / 1936.27;
    x.strTasso = QString::fromUtf8(tasso);
    x.datDataInizio = d(inizio);
    x.intFrequenza = frequenza;
    x.bRataAnticipata = anticipata;
    x.intNumeroRate = rate;
    x.dblImportoRataLire = importoRata;
    return x;
}

PianoAmmortamento piano(const DatiAmmortamento &x)
{
    const EsitoAmmortamento e = CalcolaPianoAmmortamento(x);
    EXPECT_TRUE(e.piano.has_value()) << e.strMessaggio.toStdString();
    return e.piano.value_or(PianoAmmortamento{});
}

QStringList date(const PianoAmmortamento &p, int n)
{
    QStringList l;
    for (int i = 0; i < n && i < p.righe.size(); ++i)
        l << p.righe.at(i).datData.toString(QStringLiteral("dd-MM-yyyy"));
    return l;
}

} // namespace

// The worked plan: 1.000.000 Lire at 12 % a year, monthly, 12 instalments; i = 0,01.
//   in arrears R = 1.000.000 * 0,01 * 1,01^12 / (1,01^12 - 1) = 88.848,79 -> 88.849
//   in advance R = 1.000.000 * 0,01 * 1,01^11 / (1,01^12 - 1) = 87.969,10 -> 87.969
TEST(PianoAmmortamento, WorkedPlanInArrearsAndInAdvance)
{
    struct Caso
    {
        const char *nome;
        bool anticipata;
        double rata;
        RigaPiano prima, seconda, ultima;
        double pagato, interessi, residuoPerso;
    };
    const Caso casi[] = {
        {"in arrears", false, 88849,
         {1, d("15-02-2009"), 1000000, 88849, 10000, 78849},
         {2, d("15-03-2009"), 921151, 88849, 9212, 79637},
         {12, d("15-01-2010"), 87967, 88847, 880, 87967},
         1066186, 66186, 0},
        {"in advance", true, 87969,
         {1, d("15-01-2009"), 1000000, 87969, 0, 87969},
         {2, d("15-02-2009"), 912031, 87969, 9120, 78849},
         {12, d("15-12-2009"), 87099, 87969, 871, 87098},
         1055628, 55629, 1},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const PianoAmmortamento p = piano(dati(1000000, "12", "15-01-2009", 0, c.anticipata, 12));
        EXPECT_DOUBLE_EQ(p.dblTassoPeriodo, 0.01);
        EXPECT_DOUBLE_EQ(p.dblRata, c.rata);
        ASSERT_EQ(p.righe.size(), 12);
        EXPECT_EQ(p.righe.at(0), c.prima);
        EXPECT_EQ(p.righe.at(1), c.seconda);
        EXPECT_EQ(p.righe.at(11), c.ultima);
        EXPECT_EQ(p.intRateAccettate, 12);
        EXPECT_DOUBLE_EQ(p.dblTotalePagato, c.pagato);
        EXPECT_DOUBLE_EQ(p.dblTotaleInteressi, c.interessi);
        double capitale = 0;
        for (const RigaPiano &r : p.righe)
            capitale += r.dblCapitale;
        EXPECT_DOUBLE_EQ(1000000 - capitale, c.residuoPerso);
        EXPECT_FALSE(p.bNonCopreInteressi);
    }
}

TEST(PianoAmmortamento, SummariesInLireAndEuro)
{
    const PianoAmmortamento p = piano(dati(1000000, "12", "15-01-2009", 0, false, 12));
    EXPECT_EQ(p.strTesto, "Il debitore dovrà pagare la rata ogni mese per 12 volte.\r"
                          "La prima rata va pagata il 15-02-2009.\r"
                          "Ciascuna rata è di Lire 88.849.\r"
                          "L'ultima rata, pari a Lire 88.847, va pagata il 15-01-2010.\r"
                          "Al termine della rateizzazione il debitore avrà pagato la somma complessiva di Lire "
                          "1.066.186, di cui Lire 66.186 per interessi e Lire 1.000.000 per capitale.");
    // 88.849 / 1936,27 = 45,8867; 88.847 -> 45,8856; 1.066.186 -> 550,6391; 66.186 -> 34,1822
    EXPECT_EQ(p.strTestoE, "Il debitore dovrà pagare la rata ogni mese per 12 volte.\r"
                           "La prima rata va pagata il 15-02-2009.\r"
                           "Ciascuna rata è di Euro 45,89.\r"
                           "L'ultima rata, pari a Euro 45,89, va pagata il 15-01-2010.\r"
                           "Al termine della rateizzazione il debitore avrà pagato la somma complessiva di Euro "
                           "550,64, di cui Euro 34,18 per interessi ed Euro 516,46 per capitale.");
    // Row 2 in the two grids: 921.151 / 1936,27 = 475,7348.
    const std::array<QString, 6> lire{"2", "15-03-2009", "921.151", "88.849", "9.212", "79.637"};
    const std::array<QString, 6> euro{"2", "15-03-2009", "475,73", "45,89", "4,76", "41,13"};
    EXPECT_EQ(CelleRiga(p.righe.at(1), Valuta::Lire), lire);
    EXPECT_EQ(CelleRiga(p.righe.at(1), Valuta::Euro), euro);
}

TEST(PianoAmmortamento, SmallPlans)
{
    // Rate 0: R = S / n, no interest, the odd Lira left over is dropped.
    const PianoAmmortamento zero = piano(dati(1000000, "0", "15-01-2009", 0, false, 3));
    EXPECT_DOUBLE_EQ(zero.dblRata, 333333);
    ASSERT_EQ(zero.righe.size(), 3);
    for (const RigaPiano &r : zero.righe)
        EXPECT_DOUBLE_EQ(r.dblInteressi, 0);
    EXPECT_DOUBLE_EQ(zero.dblTotalePagato, 999999);

    // One instalment in advance: R = S, no interest.
    const PianoAmmortamento anticipata = piano(dati(1000000, "12", "15-01-2009", 0, true, 1));
    ASSERT_EQ(anticipata.righe.size(), 1);
    EXPECT_EQ(anticipata.righe.at(0), (RigaPiano{1, d("15-01-2009"), 1000000, 1000000, 0, 1000000}));

    // One in arrears: R = S * (1 + i), interest S * i.
    const PianoAmmortamento posticipata = piano(dati(1000000, "12", "15-01-2009", 0, false, 1));
    ASSERT_EQ(posticipata.righe.size(), 1);
    EXPECT_EQ(posticipata.righe.at(0), (RigaPiano{1, d("15-02-2009"), 1000000, 1010000, 10000, 1000000}));

    // A yearly plan at 10 %: i = 0,1.
    EXPECT_DOUBLE_EQ(piano(dati(1000000, "10", "15-01-2009", 5, false, 2)).dblTassoPeriodo, 0.1);
    EXPECT_DOUBLE_EQ(piano(dati(1000000, "7,5", "15-01-2009", 2, false, 2)).dblTassoPeriodo, 0.01875);
}

TEST(PianoAmmortamento, InstalmentDates)
{
    struct Caso
    {
        const char *nome;
        const char *inizio;
        int frequenza;
        bool anticipata;
        QStringList date;
    };
    const Caso casi[] = {
        {"month end in arrears", "30-04-2009", 0, false, {"31-05-2009", "30-06-2009", "31-07-2009", "31-08-2009"}},
        {"month end in advance", "28-02-2009", 0, true, {"28-02-2009", "31-03-2009", "30-04-2009", "31-05-2009"}},
        {"clamped day in advance carries on", "30-01-2009", 0, true, {"30-01-2009", "28-02-2009", "28-03-2009", "28-04-2009"}},
        {"clamped day in arrears carries on", "30-01-2009", 0, false, {"28-02-2009", "28-03-2009", "28-04-2009", "28-05-2009"}},
        {"quarterly from the 31st", "31-01-2009", 2, false, {"30-04-2009", "31-07-2009", "31-10-2009", "31-01-2010"}},
        {"half-yearly from 29-02", "29-02-2008", 4, true, {"29-02-2008", "31-08-2008", "28-02-2009", "31-08-2009"}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const PianoAmmortamento p = piano(dati(1000000, "12", c.inizio, c.frequenza, c.anticipata, 4));
        EXPECT_EQ(date(p, 4), c.date);
    }
    EXPECT_EQ(CaptionPosticipata(d("30-04-2009"), 1), "&Posticipata al 31-05-2009");
    EXPECT_EQ(CaptionAnticipata(d("30-04-2009")), "&Anticipata al 30-04-2009");
    EXPECT_EQ(piano(dati(1000000, "12", "30-04-2009", 0, false, 4)).strTesto.split(u'\r').at(1),
              "La prima rata va pagata il 31-05-2009.");
}

TEST(PianoAmmortamento, InstalmentThatDoesNotCoverTheInterest)
{
    // 12 % monthly on 1.000.000 is 10.000 of interest: an instalment of 10.000 repays nothing.
    const PianoAmmortamento uguale = piano(dati(1000000, "12", "15-01-2009", 0, false, 0, 10000));
    EXPECT_TRUE(uguale.bNonCopreInteressi);
    ASSERT_EQ(uguale.righe.size(), 1);
    EXPECT_EQ(uguale.righe.at(0), (RigaPiano{1, d("15-02-2009"), 1000000, 10000, 10000, 0}));
    EXPECT_EQ(uguale.intRateAccettate, 0);
    EXPECT_DOUBLE_EQ(uguale.dblTotalePagato, 0);
    EXPECT_TRUE(uguale.strTesto.startsWith("Il debitore dovrà pagare la rata ogni mese per 0 volte."));

    const PianoAmmortamento sotto = piano(dati(1000000, "12", "15-01-2009", 0, false, 0, 9000));
    EXPECT_TRUE(sotto.bNonCopreInteressi);
    ASSERT_EQ(sotto.righe.size(), 1);
    EXPECT_DOUBLE_EQ(sotto.righe.at(0).dblCapitale, -1000);
}

TEST(PianoAmmortamento, GivenInstalmentEndsWithWhatIsLeft)
{
    // 300.000 at 0 %: 300.000, 300.000, 300.000, then the last 100.000.
    const PianoAmmortamento p = piano(dati(1000000, "0", "15-01-2009", 0, false, 0, 300000));
    ASSERT_EQ(p.righe.size(), 4);
    EXPECT_DOUBLE_EQ(p.righe.at(3).dblRata, 100000);
    EXPECT_DOUBLE_EQ(p.dblUltimaRata, 100000);
    EXPECT_DOUBLE_EQ(p.dblRata, 300000);
    EXPECT_DOUBLE_EQ(p.dblTotalePagato, 1000000);
}

TEST(PianoAmmortamento, RefusedPlans)
{
    struct Caso
    {
        const char *nome;
        DatiAmmortamento dati;
        QString messaggio;
    };
    const QString obbligatori = QString::fromUtf8(kTuttiICampiObbligatori);
    DatiAmmortamento senzaData = dati(1000000, "12", "15-01-2009", 0, false, 12);
    senzaData.datDataInizio = QDate();
    const Caso casi[] = {
        {"sum of 0", dati(0, "12", "15-01-2009", 0, false, 12), obbligatori},
        {"no rate", dati(1000000, "", "15-01-2009", 0, false, 12), obbligatori},
        {"no start date", senzaData, obbligatori},
        {"no frequency", dati(1000000, "12", "15-01-2009", -1, false, 12), obbligatori},
        {"neither instalments nor amount", dati(1000000, "12", "15-01-2009", 0, false, 0, 0), obbligatori},
        {"sum under 100 Lire", dati(99, "12", "15-01-2009", 0, false, 12),
         QStringLiteral("La somma da pagare è inferiore a 100 Lire: non c'è alcuna rata da pagare.")},
        // 0,01 % a year monthly on 1.000.000 is 8 Lire of interest: 20 Lire repay 12 a month,
        // some 83.000 instalments.
        {"more than 32.767 instalments", dati(1000000, "0,01", "15-01-2009", 0, false, 0, 20),
         QStringLiteral("Il piano di ammortamento supererebbe le 32.767 rate:\naumentare l'importo della rata.")},
        // Yearly, the same plan runs past the year 9999 first.
        {"past 31-12-9999", dati(1000000, "0,01", "15-01-2009", 5, false, 0, 120),
         QStringLiteral("Il piano di ammortamento andrebbe oltre il 31-12-9999:\n"
                        "aumentare l'importo della rata o ridurre il numero delle rate.")},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const EsitoAmmortamento e = CalcolaPianoAmmortamento(c.dati);
        EXPECT_FALSE(e.piano.has_value());
        EXPECT_EQ(e.strMessaggio, c.messaggio);
    }
}

TEST(PianoAmmortamento, DataLineOfReportAndDocument)
{
    DatiAmmortamento x = dati(1000000, "12", "15-01-2009", 0, false, 12);
    x.dblSommaEuro = 516.46;
    EXPECT_EQ(RigaScelte(x, QStringLiteral("€")), "Capitale: €. 516,46 - L. 1.000.000 / Tasso: 12 / Rata mensile posticipata");
    x.bRataAnticipata = true;
    x.intFrequenza = 3;
    x.strTasso = QStringLiteral("7,5");
    EXPECT_EQ(RigaScelte(x, QStringLiteral("E")), "Capitale: E. 516,46 - L. 1.000.000 / Tasso: 7,5 / Rata quadrimestrale anticipata");
}
