/*
 * Tests the devaluation calculation and its date-field rules directly, with no window involved.
 * The numeric tests build a request with dati, run it on the fixture indices through calcola,
 * which fails the test on a refusal, and then read numbers and formatted texts from the result.
 * The refusal test calls CalcolaDevalutazione itself, because there the missing result and the
 * field blamed are what matter. The date-field tests use VerificaCampoData, the check run when a
 * field is left, which gives back text, notices and enabled series and needs the limit date passed
 * in.
 */
#include "quick_tools/FixtureIndici.h"

#include "foundation_ui/FakeDesktop.h"
#include "quick_tools/Devalutazione.h"

#include <gtest/gtest.h>

using namespace quick_tools;
using quicktest::d;
using quicktest::indici;

namespace {

// The two default sums are the same amount, 1.000.000 / 1936,27 = 516,46. They are set separately
// and nothing here converts one into the other, so a test that changes one must change both to
// keep them consistent.
DatiDevalutazione dati(const char *inizio, const char *fine, int indice = kSerieFOI, double lire = 1000000,
                       double euro = 516.46)
{
    DatiDevalutazione x;
    x.datDataInizio = d(inizio);
    x.datDataFine = d(fine);
    x.dblSommaLire = lire;
    x.dblSommaEuro = euro;
    x.intIndice = indice;
    return x;
}

// Fails the calling test, with the refusal's own text in the message, when the calculation is
// refused. It then hands back an empty result, so the caller's expectations fail one by one and no
// empty optional is read.
RisultatoDevalutazione calcola(const DatiDevalutazione &x)
{
    const EsitoDevalutazione e = CalcolaDevalutazione(indici(), x);
    EXPECT_FALSE(e.rifiuto.has_value()) << (e.rifiuto ? e.rifiuto->testo.toStdString() : std::string());
    return e.risultato.value_or(RisultatoDevalutazione{});
}

} // namespace

// FOI from 15-03-1990 (101,2) to 27-02-2009 (DIC 2008, 136,4, still current: it stays so up to
// 27-02-2009), linking coefficient 1,0239:
//   k = 136,4 / 101,2 * 1,0239 = 1,380039 (6 decimals)
//   d = 1.000.000 / 1,380039 = 724.617 (724.616,8...)   p = 100 - 72,4617 = 27,5383
//   Euro: 1.000.000 / 1936,27 = 516,46; 724.617 / 1936,27 = 374,23
TEST(Devalutazione, FoiWithLinkingCoefficientComputedByHand)
{
    const RisultatoDevalutazione r = calcola(dati("15-03-1990", "27-02-2009"));
    // The coefficient is rounded to six decimals and the devalued sum to whole Lire before they
    // are stored, so both compare as exact values. The percentage comes from a subtraction, 100 -
    // 72,4617, and needs a small tolerance.
    EXPECT_DOUBLE_EQ(r.dblCoeffRivalutazione, 1.380039);
    EXPECT_DOUBLE_EQ(r.dblValoreDevalutato, 724617);
    EXPECT_NEAR(r.dblPercentuale, 27.5383, 1e-9);
    EXPECT_EQ(r.TestoIndiceInizio(), "101,2");
    EXPECT_EQ(r.TestoPeriodoInizio(), "(MAR 1990)");
    EXPECT_EQ(r.TestoIndiceFine(), "136,4");
    EXPECT_EQ(r.TestoPeriodoFine(), "(DIC 2008)");
    EXPECT_EQ(r.TestoCoeffCorrezione(), "1,0239");
    EXPECT_TRUE(r.bIndiceAggiornato());
    EXPECT_EQ(r.TestoAvvisoIndice(), "");
    EXPECT_EQ(r.TestoValoreAttuale(), "1.000.000");
    EXPECT_EQ(r.TestoValoreAttualeE(), "516,46");
    EXPECT_EQ(r.TestoValoreDevalutato(), "724.617");
    EXPECT_EQ(r.TestoValoreDevalutatoE(), "374,23");
    EXPECT_EQ(r.TestoPercentuale(), "(- 27,5383%)");
    EXPECT_EQ(r.TestoCapitaleAttuale(), "Capitale attuale alla data del 27-02-2009");
    EXPECT_EQ(r.TestoValoreDevalutatoLabel(), "Valore \"devalutato\" alla data del 15-03-1990");
    EXPECT_EQ(r.TestoSomma(QStringLiteral("€")), "€. 516,46 (L. 1.000.000)");
    EXPECT_EQ(r.TestoIndice(), "c.d. costo della vita (famiglie operai ed impiegati: FOI)");
    EXPECT_FALSE(r.bNotaScalaMobile);
}

TEST(Devalutazione, EndIndexNotCurrentFromTheDayAfterItsLimit)
{
    // The inputs are those of the hand-computed case, except that the end is one day later. The
    // index, its month and the coefficient stay the same and just the "current" state and its two
    // warnings change.
    const RisultatoDevalutazione r = calcola(dati("15-03-1990", "28-02-2009"));
    EXPECT_FALSE(r.bIndiceAggiornato());
    EXPECT_EQ(r.TestoPeriodoFine(), "(DIC 2008)");
    EXPECT_EQ(r.TestoAvvisoIndice(),
              "ATTENZIONE\nE' necessario aggiornare gli indici ISTAT\n(ultimo indice disponibile: DIC 2008 = 136,4)");
    EXPECT_EQ(r.TestoAggiornareIndici(), "Aggiornare gli indici ISTAT! Ultimo indice disponibile: DIC 2008 = 136,4");
    // The value is the one of the last published month all the same.
    EXPECT_DOUBLE_EQ(r.dblCoeffRivalutazione, 1.380039);
}

// Sliding scale 15-03-1990 (200) to 15-03-2005, chained at 31-12-1997 onto FOI:
//   r1 = 250 / 200 = 1,25 (no linking coefficient of the sliding scale: 1)
//   r2 = FOI MAR 2005 / FOI DIC 1997 = 130,5 / 120 = 1,0875 (start 31-12-1997 outside the FOI
//        coefficient's window: 1)
//   k = 1,359375; d = 1.000.000 / 1,359375 = 735.632 (735.632,18); p = 26,4368
TEST(Devalutazione, SlidingScaleChainedThroughTheEndOf1997WithTheNote)
{
    const RisultatoDevalutazione r = calcola(dati("15-03-1990", "15-03-2005", kSerieScalaMobile));
    EXPECT_TRUE(r.bNotaScalaMobile);
    // The series of the calculation stays the sliding scale when the start falls before 1998, even
    // though the end index is read from FOI. The series becomes FOI when the start itself is
    // 01-01-1998 or later, as the next test shows.
    EXPECT_EQ(r.intSerieCalcolo, kSerieScalaMobile);
    EXPECT_EQ(r.TestoIndiceInizio(), "200");     // sliding scale
    EXPECT_EQ(r.TestoIndiceFine(), "130,5");     // FOI
    EXPECT_EQ(r.TestoPeriodoFine(), "(MAR 2005)");
    // Both links have coefficient 1 here, so the ratio of the shown indices, 130,5 / 200, is not
    // the coefficient of the result. The intermediate pair 250 and 120 at the end of 1997 is not
    // among the texts checked.
    EXPECT_EQ(r.TestoCoeffCorrezione(), "1");
    EXPECT_DOUBLE_EQ(r.dblCoeffRivalutazione, 1.359375);
    EXPECT_DOUBLE_EQ(r.dblValoreDevalutato, 735632);
    EXPECT_EQ(r.TestoPercentuale(), "(- 26,4368%)");
    EXPECT_EQ(r.TestoIndice(), "Indici scala mobile-sindacali (fino al 31/12/1997)");
}

// From 01-01-1998 the sliding scale no longer exists: FOI throughout, no note, but the result
// still names the series the user chose. FOI GEN 1998 = 110, MAR 2005 = 130,5: k = 1,186364.
TEST(Devalutazione, SlidingScaleFrom1998UsesFoiButKeepsItsName)
{
    // This is the first day after the chaining date, so it pins the boundary: one link, 130,5 /
    // 110, and no passage through 31-12-1997.
    const RisultatoDevalutazione r = calcola(dati("01-01-1998", "15-03-2005", kSerieScalaMobile));
    EXPECT_FALSE(r.bNotaScalaMobile);
    EXPECT_EQ(r.intSerieCalcolo, kSerieFOI);
    EXPECT_EQ(r.TestoIndiceInizio(), "110");
    EXPECT_DOUBLE_EQ(r.dblCoeffRivalutazione, 1.186364);
    EXPECT_EQ(r.TestoIndice(), "Indici scala mobile-sindacali (fino al 31/12/1997)");
}

TEST(Devalutazione, RefusalsInsteadOfAMeaninglessResult)
{
    // CalcolaDevalutazione gets no limit date as an argument, so this expected notice matches only
    // while the fixture indices carry the same limit, 31-01-2010.
    const QString avvisoDate = ledger::TestoAvvisoDateRivalutazione(d("31-01-2010"));
    using Campo = EsitoDevalutazione::Campo;
    // One refused request with the kind of notice, its exact text and the field it points at,
    // which is where the user has to correct something.
    struct Caso
    {
        const char *nome;
        DatiDevalutazione dati;
        Avviso::Tipo tipo;
        QString testo;
        Campo campo;
    };
    // A null QDate stands for a date field left empty. Each request is complete apart from that
    // date, so the refusal can come from nothing else.
    DatiDevalutazione senzaInizio = dati("15-03-1990", "15-03-2005");
    senzaInizio.datDataInizio = QDate();
    DatiDevalutazione senzaFine = dati("15-03-1990", "15-03-2005");
    senzaFine.datDataFine = QDate();
    const QString obbligatori = QString::fromUtf8(kMessaggioCampiObbligatori);
    // The rows pin which date gets the blame: the end for a date past the limit, the start for a
    // wrong order, a date too early or a series with no index. The zero-sum row clears both
    // currencies, since the defaults of dati would fill them in again.
    const Caso casi[] = {
        {"no start date", senzaInizio, Avviso::Tipo::Attenzione, obbligatori, Campo::DataInizio},
        {"no end date", senzaFine, Avviso::Tipo::Attenzione, obbligatori, Campo::DataFine},
        {"a sum of 0", dati("15-03-1990", "15-03-2005", 0, 0, 0), Avviso::Tipo::Attenzione, obbligatori, Campo::Somma},
        // Typed end first, then a later start: no negative devaluation.
        {"start after end", dati("15-03-2005", "15-03-1990"), Avviso::Tipo::Attenzione,
         QString::fromUtf8(kMessaggioOrdineDate), Campo::DataInizio},
        // No linking coefficient past the covered dates: no "devalued value 0, - 100%".
        {"end after the covered dates", dati("15-03-1990", "01-02-2010"), Avviso::Tipo::Informazione, avvisoDate,
         Campo::DataFine},
        {"start before the first index", dati("31-12-1956", "15-03-2005"), Avviso::Tipo::Informazione, avvisoDate,
         Campo::DataInizio},
        {"series without an index", dati("15-03-1990", "15-03-2005", 2), Avviso::Tipo::Attenzione,
         QStringLiteral("Non è disponibile l'indice ISTAT \"Prezzi al consumo - (Intera Collettività Nazionale: "
                        "NIC)\" al 15-03-1990:\nla devalutazione non può essere calcolata."),
         Campo::DataInizio},
        {"a start before 1957 on the sliding scale", dati("15-03-1950", "15-03-2005", 1), Avviso::Tipo::Informazione,
         avvisoDate, Campo::DataInizio},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const EsitoDevalutazione e = CalcolaDevalutazione(indici(), c.dati);
        // A refusal and a result exclude each other. The check that the refusal exists is an
        // ASSERT because the next lines dereference it; if it fails, the remaining rows are not
        // run.
        EXPECT_FALSE(e.risultato.has_value());
        ASSERT_TRUE(e.rifiuto.has_value());
        EXPECT_EQ(e.rifiuto->tipo, c.tipo);
        EXPECT_EQ(e.rifiuto->testo, c.testo);
        EXPECT_EQ(e.campo, c.campo);
    }
}

TEST(Devalutazione, OptionsEnabledByTheFirstDateOfEachSeries)
{
    struct Caso
    {
        const char *inizio;
        // The flags follow the series numbers, so position 2 is the same NIC that NomeIndice(2)
        // names. The seventh, residential construction in the province of Bolzano, is off in 1970
        // and on by 1989.
        std::array<bool, kNumeroOpzioniIndice> abilitate;
    };
    const Caso casi[] = {
        // FOI, sliding scale, NIC (1977), producer prices (1989), construction (1967), FOI Bolzano (1957)
        {"01-06-1970", {true, true, false, false, true, true, false}},
        {"01-06-1960", {true, true, false, false, false, true, false}},
        {"01-01-1989", {true, true, true, true, true, true, true}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.inizio);
        // A series is enabled once its first date is reached by the start date. In June 1970
        // construction costs, from 1967, are on, while NIC, from 1977, is off; in June 1960
        // construction is off too.
        EXPECT_EQ(OpzioniIndiceAbilitate(d(c.inizio), d("27-02-2009")), c.abilitate);
        // The same through the check of the date fields, left in either order.
        const EsitoCampoData daInizio = VerificaCampoData(QString::fromLatin1(c.inizio), false, QStringLiteral("27-02-2009"),
                                                          d("31-01-2010"));
        ASSERT_TRUE(daInizio.abilitate.has_value());
        EXPECT_EQ(*daInizio.abilitate, c.abilitate);
        // Here the end field is the one being left and the table's date arrives as the other
        // field. The flags must still follow the start date; taking the date of the field just
        // left would enable every series for 2009.
        const EsitoCampoData daFine = VerificaCampoData(QStringLiteral("27-02-2009"), true, QString::fromLatin1(c.inizio),
                                                        d("31-01-2010"));
        ASSERT_TRUE(daFine.abilitate.has_value());
        EXPECT_EQ(*daFine.abilitate, c.abilitate);
    }
}

TEST(Devalutazione, DateFieldsWhenLeft)
{
    const QDate limite = d("31-01-2010");
    const QString avvisoDate = ledger::TestoAvvisoDateRivalutazione(limite);
    // An untouched date field holds its mask, blanks with the two dashes, and not an empty string.
    // "Empty" therefore has to be recognised from this text, both for the field left and for the
    // other one.
    const QString maschera = QStringLiteral("  -  -    ");
    // What is typed in the field, whether it is the end field, and what the other field holds;
    // then the text left in the box, whether the focus may move on, the notices in order, and
    // whether series flags come back.
    struct Caso
    {
        const char *nome;
        QString testo;
        bool fine;
        QString altra;
        QString scritto;
        bool accettato;
        QStringList avvisi;
        bool abilita;
    };
    // A text that is no date is refused and replaced by the blank mask, whereas a real date
    // outside the covered range is kept and accepted after its notice. Order is checked just on
    // leaving the end field; a start typed after the end passes here and is refused by the
    // calculation.
    const Caso casi[] = {
        {"empty: left alone", maschera, false, QStringLiteral("27-02-2009"), maschera, true, {}, false},
        {"two-digit year", QStringLiteral("15-03-90"), false, QStringLiteral("27-02-2009"), QStringLiteral("15-03-1990"),
         true, {}, true},
        // Said first that it is no date, then which dates serve.
        {"no date keeps the focus", QStringLiteral("31-04-2009"), false, maschera, maschera, false,
         {QStringLiteral("La data è in un formato non valido.\n\n") + avvisoDate}, false},
        {"an impossible end date too", QStringLiteral("31-02-2009"), true, QStringLiteral("15-03-1990"), maschera, false,
         {QStringLiteral("La data è in un formato non valido.\n\n") + avvisoDate}, false},
        {"before 1957 accepted after the notice", QStringLiteral("01-01-1950"), false, QStringLiteral("27-02-2009"),
         QStringLiteral("01-01-1950"), true, {avvisoDate}, true},
        {"after the limit accepted after the notice", QStringLiteral("01-02-2010"), true, QStringLiteral("15-03-1990"),
         QStringLiteral("01-02-2010"), true, {avvisoDate}, true},
        {"end before start keeps the focus", QStringLiteral("14-03-1990"), true, QStringLiteral("15-03-1990"),
         QStringLiteral("14-03-1990"), false, {QString::fromUtf8(kMessaggioOrdineDate)}, false},
        {"start after end is not checked when left", QStringLiteral("16-03-2009"), false, QStringLiteral("15-03-2009"),
         QStringLiteral("16-03-2009"), true, {}, true},
        {"the other date empty: no enabling", QStringLiteral("15-03-1990"), false, maschera, QStringLiteral("15-03-1990"),
         true, {}, false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const EsitoCampoData e = VerificaCampoData(c.testo, c.fine, c.altra, limite);
        EXPECT_EQ(e.strTesto, c.scritto);
        EXPECT_EQ(e.bAccettato, c.accettato);
        // Comparing the whole list of texts checks the number and order of the notices as well as
        // their words.
        QStringList avvisi;
        for (const Avviso &a : e.avvisi)
            avvisi << a.testo;
        EXPECT_EQ(avvisi, c.avvisi);
        // Flags come back only when the field is accepted and both dates are filled in. Their
        // values are checked in the test above, here just their presence.
        EXPECT_EQ(e.abilitate.has_value(), c.abilita);
    }
}

// A fall of prices between the dates gives a devalued value above the sum: a gain, not a
// double minus.
TEST(Devalutazione, PercentageLabelSigns)
{
    // The label depends on the percentage alone, so a default result is enough. A positive
    // percentage is a loss and gets a minus, a negative one is a gain and gets a plus, and the
    // number itself is printed without its sign.
    RisultatoDevalutazione r;
    r.dblPercentuale = 12.34564;
    EXPECT_EQ(r.TestoPercentuale(), "(- 12,3456%)");
    r.dblPercentuale = -0.12345;
    EXPECT_EQ(r.TestoPercentuale(), "(+ 0,1235%)");
    // -0,00001 is zero at four decimals, and the label then reads like a zero loss. The sign has
    // to follow the rounded value, or the label would show a gain of 0,0000%.
    r.dblPercentuale = -0.00001;
    EXPECT_EQ(r.TestoPercentuale(), "(- 0,0000%)");
}

TEST(Devalutazione, ReasonedTextReadsTheResult)
{
    // The figures are those worked out by hand above, so this test is about the wording. Lines end
    // in CR LF and the text closes with an empty line, which the comparison includes.
    const RisultatoDevalutazione r = calcola(dati("15-03-1990", "27-02-2009"));
    EXPECT_EQ(TestoMotivazione(r, QStringLiteral("€")),
              "DEVALUTAZIONE\r\n\r\nLa somma di €. 516,46 a valori attuali (27-02-2009) in base agli indici ISTAT "
              "c.d. costo della vita (famiglie operai ed impiegati: FOI) va devalutata alla data del 15-03-1990 in "
              "percentuale del - 27,5383% ed ammonta ad €. 374,23 (indice iniziale = 101,2 - indice finale = 136,4 - "
              "coefficiente di raccordo = 1,0239).\r\n\r\n");
}

TEST(Devalutazione, SeriesCaptionsAndNames)
{
    // The caption carries the "&" that marks the button's access key. The name used in results and
    // messages is the same text without it, so a changed caption must still give a clean name.
    EXPECT_EQ(CaptionIndice(2), "Pre&zzi al consumo - (Intera Collettività Nazionale: NIC)");
    EXPECT_EQ(NomeIndice(2), "Prezzi al consumo - (Intera Collettività Nazionale: NIC)");
    EXPECT_EQ(NomeIndice(5), "c.d. costo della vita (famiglie operai ed impiegati: FOI) Prov. Bolzano");
    EXPECT_EQ(NomeIndice(6), "Costo delle costruzioni residenziali Prov. Bolzano");
}
