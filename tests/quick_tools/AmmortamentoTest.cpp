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
        double pagato, interessi;
    };
    const Caso casi[] = {
        {"in arrears", false, 88849,
         {1, d("15-02-2009"), 1000000, 88849, 10000, 78849},
         {2, d("15-03-2009"), 921151, 88849, 9212, 79637},
         {12, d("15-01-2010"), 87967, 88847, 880, 87967},
         1066186, 66186},
        {"in advance", true, 87969,
         {1, d("15-01-2009"), 1000000, 87969, 0, 87969},
         {2, d("15-02-2009"), 912031, 87969, 9120, 78849},
         // The walk leaves 1 Lira over: the twelfth instalment pays it.
         {12, d("15-12-2009"), 87099, 87970, 871, 87099},
         1055629, 55629},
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
        EXPECT_DOUBLE_EQ(capitale, 1000000);
        EXPECT_DOUBLE_EQ(p.dblTotalePagato, 1000000 + p.dblTotaleInteressi);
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

// The whole plan of 1.000.000 Lire at 12 % a year in advance, 12 monthly instalments:
// R = 87.969; each row's interest is 1 % of its residual, rounded; the walk leaves 1 Lira that
// the twelfth instalment pays, so the plan pays the capital and the interest and nothing less.
TEST(PianoAmmortamento, WholePlanInAdvance)
{
    const PianoAmmortamento p = piano(dati(1000000, "12", "15-01-2009", 0, true, 12));
    const QList<RigaPiano> attese{
        {1, d("15-01-2009"), 1000000, 87969, 0, 87969},   {2, d("15-02-2009"), 912031, 87969, 9120, 78849},
        {3, d("15-03-2009"), 833182, 87969, 8332, 79637}, {4, d("15-04-2009"), 753545, 87969, 7535, 80434},
        {5, d("15-05-2009"), 673111, 87969, 6731, 81238}, {6, d("15-06-2009"), 591873, 87969, 5919, 82050},
        {7, d("15-07-2009"), 509823, 87969, 5098, 82871}, {8, d("15-08-2009"), 426952, 87969, 4270, 83699},
        {9, d("15-09-2009"), 343253, 87969, 3433, 84536}, {10, d("15-10-2009"), 258717, 87969, 2587, 85382},
        {11, d("15-11-2009"), 173335, 87969, 1733, 86236}, {12, d("15-12-2009"), 87099, 87970, 871, 87099},
    };
    EXPECT_EQ(p.righe, attese);
    EXPECT_EQ(p.intRateAccettate, 12);
    EXPECT_DOUBLE_EQ(p.dblTotalePagato, 1055629);
    EXPECT_DOUBLE_EQ(p.dblTotaleInteressi, 55629);
    // 87.970 / 1936,27 = 45,4327; 1.055.629 -> 545,1869; 55.629 -> 28,7300; 1.000.000 -> 516,4569
    EXPECT_EQ(p.strTesto, "Il debitore dovrà pagare la rata ogni mese per 12 volte.\r"
                          "La prima rata va pagata il 15-01-2009.\r"
                          "Ciascuna rata è di Lire 87.969.\r"
                          "L'ultima rata, pari a Lire 87.970, va pagata il 15-12-2009.\r"
                          "Al termine della rateizzazione il debitore avrà pagato la somma complessiva di Lire "
                          "1.055.629, di cui Lire 55.629 per interessi e Lire 1.000.000 per capitale.");
    EXPECT_EQ(p.strTestoE, "Il debitore dovrà pagare la rata ogni mese per 12 volte.\r"
                           "La prima rata va pagata il 15-01-2009.\r"
                           "Ciascuna rata è di Euro 45,43.\r"
                           "L'ultima rata, pari a Euro 45,43, va pagata il 15-12-2009.\r"
                           "Al termine della rateizzazione il debitore avrà pagato la somma complessiva di Euro "
                           "545,19, di cui Euro 28,73 per interessi ed Euro 516,46 per capitale.");

    // Given the instalment of 87.969 instead of the count, the same twelve rows: the last one
    // would leave 1 Lira, under 100, and pays it.
    EXPECT_EQ(piano(dati(1000000, "12", "15-01-2009", 0, true, 0, 87969)).righe, attese);
}

// 240 monthly instalments of 100.000,00 Euro (193.627.000 Lire) at 5 % a year in arrears, from
// 30-01-2009: i = 5 / 1200, R = 1.277.852. The walk leaves 218 Lire after the 240th row; that row
// pays them, and no 241st row appears. Every row is checked against the rule worked in whole Lire
// here (interest = residual * 5 / 1200 rounded half to even), the rows quoted by hand.
TEST(PianoAmmortamento, WholePlanOf240Instalments)
{
    const PianoAmmortamento p = piano(dati(193627000, "5", "30-01-2009", 0, false, 240));
    EXPECT_DOUBLE_EQ(p.dblRata, 1277852);
    ASSERT_EQ(p.righe.size(), 240);
    EXPECT_EQ(p.intRateAccettate, 240);
    // 193.627.000 * 5 / 1200 = 806.779,17; 193.155.927 * 5 / 1200 = 804.816,36.
    EXPECT_EQ(p.righe.at(0), (RigaPiano{1, d("28-02-2009"), 193627000, 1277852, 806779, 471073}));
    EXPECT_EQ(p.righe.at(1), (RigaPiano{2, d("30-03-2009"), 193155927, 1277852, 804816, 473036}));
    EXPECT_EQ(p.righe.at(2), (RigaPiano{3, d("30-04-2009"), 192682891, 1277852, 802845, 475007}));
    EXPECT_EQ(p.righe.at(237), (RigaPiano{238, d("30-11-2028"), 3802046, 1277852, 15842, 1262010}));
    EXPECT_EQ(p.righe.at(238), (RigaPiano{239, d("30-12-2028"), 2540036, 1277852, 10583, 1267269}));
    // 1.272.767 * 5 / 1200 = 5.303,20; 1.272.767 - 1.277.852 + 5.303 = 218 left, paid here.
    EXPECT_EQ(p.righe.at(239), (RigaPiano{240, d("30-01-2029"), 1272767, 1278070, 5303, 1272767}));

    long long residuo = 193627000, interessiTotali = 0;
    for (int k = 0; k < 240; ++k) {
        SCOPED_TRACE(k + 1);
        const RigaPiano &r = p.righe.at(k);
        const long long q = residuo * 5 / 1200, resto = residuo * 5 % 1200;
        const long long interessi = 2 * resto > 1200 || (2 * resto == 1200 && q % 2 == 1) ? q + 1 : q;
        const long long capitale = k < 239 ? 1277852 - interessi : residuo;
        EXPECT_EQ(r.intNumero, k + 1);
        EXPECT_EQ(r.datData, QDate(2009, 1, 30).addMonths(k + 1));
        EXPECT_EQ(r.dblResiduo, static_cast<double>(residuo));
        EXPECT_EQ(r.dblInteressi, static_cast<double>(interessi));
        EXPECT_EQ(r.dblCapitale, static_cast<double>(capitale));
        EXPECT_EQ(r.dblRata, static_cast<double>(interessi + capitale));
        residuo -= capitale;
        interessiTotali += interessi;
    }
    EXPECT_EQ(residuo, 0);
    EXPECT_EQ(interessiTotali, 113057698);
    EXPECT_DOUBLE_EQ(p.dblTotaleInteressi, 113057698);
    EXPECT_DOUBLE_EQ(p.dblTotalePagato, 306684698);
    // 1.277.852 / 1936,27 = 659,9555; 1.278.070 -> 660,0681; 113.057.698 -> 58.389,4281.
    const QStringList lire = p.strTesto.split(u'\r'), euro = p.strTestoE.split(u'\r');
    EXPECT_EQ(lire.at(0), "Il debitore dovrà pagare la rata ogni mese per 240 volte.");
    EXPECT_EQ(lire.at(3), "L'ultima rata, pari a Lire 1.278.070, va pagata il 30-01-2029.");
    EXPECT_EQ(lire.at(4), "Al termine della rateizzazione il debitore avrà pagato la somma complessiva di Lire "
                          "306.684.698, di cui Lire 113.057.698 per interessi e Lire 193.627.000 per capitale.");
    EXPECT_EQ(euro.at(2), "Ciascuna rata è di Euro 659,96.");
    EXPECT_EQ(euro.at(3), "L'ultima rata, pari a Euro 660,07, va pagata il 30-01-2029.");
    EXPECT_EQ(euro.at(4), "Al termine della rateizzazione il debitore avrà pagato la somma complessiva di Euro "
                          "158.389,43, di cui Euro 58.389,43 per interessi ed Euro 100.000,00 per capitale.");

    // In advance the walk leaves 85 Lire; the 240th row pays them too.
    const PianoAmmortamento a = piano(dati(193627000, "5", "30-01-2009", 0, true, 240));
    ASSERT_EQ(a.righe.size(), 240);
    EXPECT_EQ(a.righe.at(239), (RigaPiano{240, d("30-12-2028"), 1267354, 1272635, 5281, 1267354}));
    EXPECT_DOUBLE_EQ(a.dblTotalePagato, 193627000 + a.dblTotaleInteressi);
    EXPECT_DOUBLE_EQ(a.dblTotaleInteressi, 111785085);
}

// The Euro sentence adds up as the Lire one does. 1.000.000 Lire at 1 % a year, monthly in
// arrears, two instalments: R = 500.625, interest 833 + 417 = 1.250, paid 1.001.250. Divided on its own the total would be
// 517,10 (517,1034), but the interest shown is 0,65 (0,6456) and the capital 516,46 (516,4569).
TEST(PianoAmmortamento, EuroSummaryAddsUp)
{
    const PianoAmmortamento p = piano(dati(1000000, "1", "15-01-2009", 0, false, 2));
    EXPECT_DOUBLE_EQ(p.dblTotalePagato, 1001250);
    EXPECT_DOUBLE_EQ(p.dblTotaleInteressi, 1250);
    EXPECT_EQ(p.strTestoE.split(u'\r').at(4),
              "Al termine della rateizzazione il debitore avrà pagato la somma complessiva di Euro "
              "517,11, di cui Euro 0,65 per interessi ed Euro 516,46 per capitale.");
}

TEST(PianoAmmortamento, SmallPlans)
{
    // Rate 0: R = S / n, no interest, the odd Lira paid with the last instalment.
    const PianoAmmortamento zero = piano(dati(1000000, "0", "15-01-2009", 0, false, 3));
    EXPECT_DOUBLE_EQ(zero.dblRata, 333333);
    ASSERT_EQ(zero.righe.size(), 3);
    for (const RigaPiano &r : zero.righe)
        EXPECT_DOUBLE_EQ(r.dblInteressi, 0);
    EXPECT_DOUBLE_EQ(zero.righe.at(2).dblRata, 333334);
    EXPECT_DOUBLE_EQ(zero.dblTotalePagato, 1000000);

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
        {"day clamped once in advance", "30-01-2009", 0, true, {"30-01-2009", "28-02-2009", "30-03-2009", "30-04-2009"}},
        {"day clamped once in arrears", "30-01-2009", 0, false, {"28-02-2009", "30-03-2009", "30-04-2009", "30-05-2009"}},
        {"quarterly from the 29th", "29-11-2008", 2, false, {"28-02-2009", "29-05-2009", "29-08-2009", "29-11-2009"}},
        {"yearly from 29-02 in advance", "29-02-2008", 5, true, {"29-02-2008", "28-02-2009", "28-02-2010", "28-02-2011"}},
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

// Leaving the start date: empty takes today, a short year is completed, a text that is no date
// stays as typed with the date message.
TEST(PianoAmmortamento, StartDateWhenLeft)
{
    const QDate oggi = d("10-05-2026");
    const QString messaggio = QStringLiteral("La data è in un formato non valido");
    struct Caso
    {
        const char *testo;
        const char *scritto;
        bool rifiutata;
    };
    const Caso casi[] = {
        {"  -  -    ", "10-05-2026", false}, {"15-01-09  ", "15-01-2009", false},
        {"29-02-2008", "29-02-2008", false}, {"31-02-2009", "31-02-2009", true},
        {"31-04-2009", "31-04-2009", true},  {"15-13-2009", "15-13-2009", true},
        {"15-01-0   ", "15-01-0   ", true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.testo);
        const EsitoDataInizio e = VerificaDataInizio(QString::fromLatin1(c.testo), oggi);
        EXPECT_EQ(e.strTesto, QString::fromLatin1(c.scritto));
        EXPECT_EQ(e.messaggio.has_value(), c.rifiutata);
        if (e.messaggio)
            EXPECT_EQ(*e.messaggio, messaggio);
    }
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
    // 333.320 at 0 %: two rows leave 333.360, the third would leave 40 Lire and pays them.
    const PianoAmmortamento quasi = piano(dati(1000000, "0", "15-01-2009", 0, false, 0, 333320));
    ASSERT_EQ(quasi.righe.size(), 3);
    EXPECT_EQ(quasi.righe.at(2), (RigaPiano{3, d("15-04-2009"), 333360, 333360, 0, 333360}));
    EXPECT_DOUBLE_EQ(quasi.dblTotalePagato, 1000000);
    // 333.300 leaves 100 Lire after the third row: a fourth row of 100.
    const PianoAmmortamento cento = piano(dati(1000000, "0", "15-01-2009", 0, false, 0, 333300));
    ASSERT_EQ(cento.righe.size(), 4);
    EXPECT_DOUBLE_EQ(cento.righe.at(3).dblRata, 100);
    EXPECT_DOUBLE_EQ(cento.dblTotalePagato, 1000000);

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
