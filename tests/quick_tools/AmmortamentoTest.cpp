#include "quick_tools/FixtureIndici.h"

#include "foundation_ui/FakeDesktop.h"
#include "foundation/numeric/Formati.h"
#include "foundation/numeric/Valori.h"
#include "quick_tools/Ammortamento.h"

#include <QByteArray>
#include <cmath>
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

long long cent(double euro) { return std::llround(euro * 100); }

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
    // The Euro walk: 516,46 * 0,01 * 1,01^12 / (1,01^12 - 1) = 45,8868 -> 45,89; the twelfth row
    // pays the 45,40 left and 0,45 of interest; 11 * 45,89 + 45,85 = 550,64 = 516,46 + 34,18.
    EXPECT_EQ(p.strTestoE, "Il debitore dovrà pagare la rata ogni mese per 12 volte.\r"
                           "La prima rata va pagata il 15-02-2009.\r"
                           "Ciascuna rata è di Euro 45,89.\r"
                           "L'ultima rata, pari a Euro 45,85, va pagata il 15-01-2010.\r"
                           "Al termine della rateizzazione il debitore avrà pagato la somma complessiva di Euro "
                           "550,64, di cui Euro 34,18 per interessi ed Euro 516,46 per capitale.");
    // Row 2 in the two grids: in Euro 516,46 - (45,89 - 5,16) = 475,73, interest 4,7573 -> 4,76.
    const std::array<QString, 6> lire{"2", "15-03-2009", "921.151", "88.849", "9.212", "79.637"};
    const std::array<QString, 6> euro{"2", "15-03-2009", "475,73", "45,89", "4,76", "41,13"};
    const std::array<QString, 6> ultimaEuro{"12", "15-01-2010", "45,40", "45,85", "0,45", "45,40"};
    EXPECT_EQ(CelleRiga(p.righe.at(1), Valuta::Lire), lire);
    EXPECT_EQ(CelleRiga(p.euro.righe.at(1), Valuta::Euro), euro);
    EXPECT_EQ(CelleRiga(p.euro.righe.at(11), Valuta::Euro), ultimaEuro);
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
    // In Euro: 516,46 * 0,01 * 1,01^11 / (1,01^12 - 1) = 45,4318 -> 45,43; the twelfth row pays
    // the 45,02 left and 0,45 of interest; 11 * 45,43 + 45,47 = 545,20 = 516,46 + 28,74.
    EXPECT_EQ(p.strTesto, "Il debitore dovrà pagare la rata ogni mese per 12 volte.\r"
                          "La prima rata va pagata il 15-01-2009.\r"
                          "Ciascuna rata è di Lire 87.969.\r"
                          "L'ultima rata, pari a Lire 87.970, va pagata il 15-12-2009.\r"
                          "Al termine della rateizzazione il debitore avrà pagato la somma complessiva di Lire "
                          "1.055.629, di cui Lire 55.629 per interessi e Lire 1.000.000 per capitale.");
    EXPECT_EQ(p.strTestoE, "Il debitore dovrà pagare la rata ogni mese per 12 volte.\r"
                           "La prima rata va pagata il 15-01-2009.\r"
                           "Ciascuna rata è di Euro 45,43.\r"
                           "L'ultima rata, pari a Euro 45,47, va pagata il 15-12-2009.\r"
                           "Al termine della rateizzazione il debitore avrà pagato la somma complessiva di Euro "
                           "545,20, di cui Euro 28,74 per interessi ed Euro 516,46 per capitale.");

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
    // The Euro sentences are those of the Euro walk (checked row by row in EuroViewWalkedInCents).
    const QStringList lire = p.strTesto.split(u'\r'), euro = p.strTestoE.split(u'\r');
    EXPECT_EQ(lire.at(0), "Il debitore dovrà pagare la rata ogni mese per 240 volte.");
    EXPECT_EQ(lire.at(3), "L'ultima rata, pari a Lire 1.278.070, va pagata il 30-01-2029.");
    EXPECT_EQ(lire.at(4), "Al termine della rateizzazione il debitore avrà pagato la somma complessiva di Lire "
                          "306.684.698, di cui Lire 113.057.698 per interessi e Lire 193.627.000 per capitale.");
    EXPECT_EQ(euro.at(2), "Ciascuna rata è di Euro 659,96.");
    EXPECT_EQ(euro.at(3), "L'ultima rata, pari a Euro 658,15, va pagata il 30-01-2029.");
    EXPECT_EQ(euro.at(4), "Al termine della rateizzazione il debitore avrà pagato la somma complessiva di Euro "
                          "158.388,59, di cui Euro 58.388,59 per interessi ed Euro 100.000,00 per capitale.");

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

// The Euro view is a walk of its own in cents, so that it adds up in Euro: each plan is walked
// again here in integer cents (interest = residual * rate / 1200 rounded half to even, capital
// the instalment less the interest, the last row the whole residual) and compared row by row.
// The instalments are worked by hand, R = S * i * (1 + i)^n / ((1 + i)^n - 1) (in advance
// (1 + i)^(n - 1) above):
//   10.000 at 6 %, 12:   10.000 * 0,005 * 1,0616778 / 0,0616778          = 860,664  -> 860,66
//   100.000 at 5 %, 240: 100.000 * 0,0041667 * 2,7126402 / 1,7126402     = 659,956  -> 659,96
//   100.000 at 3 %, 240: 100.000 * 0,0025 * 1,8207549 / 0,8207549        = 554,598  -> 554,60
//   1.000.000 Lire = 516,46 at 12 %, 12: 516,46 * 0,01 * 1,1268250 / 0,1268250 = 45,8868 -> 45,89;
//   in advance 516,46 * 0,01 * 1,1156683 / 0,1268250                      = 45,4318  -> 45,43
TEST(PianoAmmortamento, EuroViewWalkedInCents)
{
    struct Caso
    {
        const char *nome;
        double sommaLire;
        int tasso;
        int rate;
        bool anticipata;
        long long somma, rata;         // cents
        long long ultimaRata, pagato;  // cents
        const char *ultimaData;
    };
    const Caso casi[] = {
        {"10.000 at 6 % in 12", 19362700, 6, 12, false, 1000000, 86066, 86070, 1032796, "15-01-2010"},
        {"100.000 at 5 % in 240", 193627000, 5, 240, false, 10000000, 65996, 65815, 15838859, "15-01-2029"},
        {"100.000 at 3 % in 240", 193627000, 3, 240, false, 10000000, 55460, 55384, 13310324, "15-01-2029"},
        {"Lire plan in arrears", 1000000, 12, 12, false, 51646, 4589, 4585, 55064, "15-01-2010"},
        {"Lire plan in advance", 1000000, 12, 12, true, 51646, 4543, 4547, 54520, "15-12-2009"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const PianoAmmortamento p = piano(dati(c.sommaLire, QByteArray::number(c.tasso).constData(), "15-01-2009", 0,
                                               c.anticipata, c.rate));
        const PercorsoPiano &e = p.euro;
        EXPECT_EQ(cent(p.dblSommaEuro), c.somma);
        EXPECT_EQ(cent(e.dblRata), c.rata);
        ASSERT_EQ(e.righe.size(), c.rate);
        EXPECT_EQ(e.intRateAccettate, c.rate);
        EXPECT_FALSE(e.bNonCopreInteressi);

        long long residuo = c.somma, capitali = 0, rate = 0, interessiTotali = 0;
        for (int k = 0; k < c.rate; ++k) {
            SCOPED_TRACE(k + 1);
            const RigaPiano &r = e.righe.at(k);
            const long long q = residuo * c.tasso / 1200, resto = residuo * c.tasso % 1200;
            long long interessi = 2 * resto > 1200 || (2 * resto == 1200 && q % 2 == 1) ? q + 1 : q;
            if (c.anticipata && k == 0)
                interessi = 0;
            const long long capitale = k + 1 < c.rate ? c.rata - interessi : residuo;
            EXPECT_EQ(r.intNumero, k + 1);
            EXPECT_EQ(r.datData, p.righe.at(k).datData);
            EXPECT_EQ(cent(r.dblResiduo), residuo);
            EXPECT_EQ(cent(r.dblInteressi), interessi);
            EXPECT_EQ(cent(r.dblCapitale), capitale);
            EXPECT_EQ(cent(r.dblRata), interessi + capitale);
            if (k + 1 < c.rate)
                EXPECT_EQ(cent(r.dblRata), c.rata);
            // What the grid shows adds up too.
            const std::array<QString, 6> celle = CelleRiga(r, Valuta::Euro);
            EXPECT_EQ(cent(*num::parseItalianNumber(celle[3])),
                      cent(*num::parseItalianNumber(celle[4])) + cent(*num::parseItalianNumber(celle[5])));
            residuo -= capitale;
            capitali += capitale;
            rate += interessi + capitale;
            interessiTotali += interessi;
        }
        EXPECT_EQ(residuo, 0);
        EXPECT_EQ(capitali, c.somma);
        EXPECT_EQ(rate, c.pagato);
        EXPECT_EQ(cent(e.dblUltimaRata), c.ultimaRata);
        EXPECT_EQ(cent(e.righe.last().dblRata), c.ultimaRata);
        EXPECT_EQ(cent(e.dblTotalePagato), c.pagato);
        EXPECT_EQ(cent(e.dblTotaleInteressi), c.pagato - c.somma);
        EXPECT_EQ(cent(e.dblTotaleInteressi), interessiTotali);

        const auto euro = [](long long v) { return num::formatNumber(v / 100.0, QStringLiteral("#,##0.00")); };
        const QStringList t = p.strTestoE.split(u'\r');
        ASSERT_EQ(t.size(), 5);
        EXPECT_EQ(t.at(2), "Ciascuna rata è di Euro " + euro(c.rata) + ".");
        EXPECT_EQ(t.at(3), "L'ultima rata, pari a Euro " + euro(c.ultimaRata) + ", va pagata il "
                               + QString::fromLatin1(c.ultimaData) + ".");
        EXPECT_EQ(t.at(4), "Al termine della rateizzazione il debitore avrà pagato la somma complessiva di Euro "
                               + euro(c.pagato) + ", di cui Euro " + euro(c.pagato - c.somma)
                               + " per interessi ed Euro " + euro(c.somma) + " per capitale.");
    }
    // The three plans of whole Euro, in figures.
    EXPECT_EQ(piano(dati(19362700, "6", "15-01-2009", 0, false, 12)).strTestoE.split(u'\r').at(2),
              "Ciascuna rata è di Euro 860,66.");
    EXPECT_EQ(piano(dati(193627000, "5", "15-01-2009", 0, false, 240)).strTestoE.split(u'\r').at(4),
              "Al termine della rateizzazione il debitore avrà pagato la somma complessiva di Euro 158.388,59, "
              "di cui Euro 58.388,59 per interessi ed Euro 100.000,00 per capitale.");
    EXPECT_EQ(piano(dati(193627000, "3", "15-01-2009", 0, false, 240)).strTestoE.split(u'\r').at(2),
              "Ciascuna rata è di Euro 554,60.");
}

// A half cent of interest goes to the even cent: 1,20 at 5 % a year monthly is 0,005 of
// interest, 0,00; 3,60 is 0,015, 0,02.
TEST(PianoAmmortamento, EuroInterestHalfCentToEven)
{
    // 1,20 = 2.323,524 Lire -> 2.324 Lire, shown as 1,20; a single instalment in arrears.
    const PianoAmmortamento uno = piano(dati(2324, "5", "15-01-2009", 0, false, 1));
    ASSERT_EQ(uno.euro.righe.size(), 1);
    EXPECT_EQ(cent(uno.euro.righe.at(0).dblInteressi), 0);
    EXPECT_EQ(cent(uno.euro.righe.at(0).dblRata), 120);
    // 3,60 = 6.970,572 Lire -> 6.971 Lire.
    const PianoAmmortamento tre = piano(dati(6971, "5", "15-01-2009", 0, false, 1));
    ASSERT_EQ(tre.euro.righe.size(), 1);
    EXPECT_EQ(cent(tre.euro.righe.at(0).dblInteressi), 2);
    EXPECT_EQ(cent(tre.euro.righe.at(0).dblRata), 362);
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
    // In Euro 333.320 Lire are 172,15: two rows leave 172,16, the third would leave 0,01, under
    // 100 Lire's worth, and pays it.
    ASSERT_EQ(quasi.euro.righe.size(), 3);
    EXPECT_EQ(cent(quasi.euro.righe.at(2).dblRata), 17216);
    EXPECT_EQ(cent(quasi.euro.dblTotalePagato), 51646);
    // 333.300 leaves 100 Lire after the third row: a fourth row of 100.
    const PianoAmmortamento cento = piano(dati(1000000, "0", "15-01-2009", 0, false, 0, 333300));
    ASSERT_EQ(cento.righe.size(), 4);
    EXPECT_DOUBLE_EQ(cento.righe.at(3).dblRata, 100);
    EXPECT_DOUBLE_EQ(cento.dblTotalePagato, 1000000);
    // In Euro the instalment is 172,14 and the third row would leave 0,04: it pays them, and the
    // Euro plan, a walk of its own, has three rows.
    ASSERT_EQ(cento.euro.righe.size(), 3);
    EXPECT_EQ(cent(cento.euro.righe.at(2).dblRata), 17218);
    EXPECT_EQ(cent(cento.euro.dblTotalePagato), 51646);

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
