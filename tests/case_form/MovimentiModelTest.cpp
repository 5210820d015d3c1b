/*
 * Drives the movements grid model as its view would: typing goes through setData, while cell
 * entry, row checks, new rows and deletions use the calls made for them. A context and the capital
 * in row 1 come first, since dates, rates and locks depend on the context; row 2 onwards holds the
 * movements. Many calls return an outcome instead of opening a dialog, and a question is settled
 * by repeating the call with the answer. The tests follow the rows from typing through generated
 * instalments to the ledger rows, and one runs the main operations under Qt's model tester. The
 * last test checks how the context is gathered from the guided entry.
 */
#include "Fixture.h"

#include "case_form/ContestoPratica.h"
#include "case_form/MovimentiModel.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

using namespace case_form;
using namespace casetest;

namespace {

struct Griglia : ::testing::Test
{
    MovimentiModel m;
    void SetUp() override
    {
        // The context must be set before the capital is written, because row 1 takes its date,
        // currency and amount from it. Row 2 is left empty for the test to fill.
        m.ImpostaContesto(contesto());
        m.ScriviCapitaleOriginario();
        m.ImpostaNumeroRighe(2);
    }
};

// Writing the date sets the currency of the row and the form of its amount. 31-12-2001 is the last
// day in Lire and 01-01-2002 the first in Euro, whatever the currency of the capital in row 1.
TEST_F(Griglia, LaValutaSegueLaData)
{
    struct Caso { const char *nome; const char *data; QString valuta; FormaImporto forma; QString simbolo; };
    const Caso casi[] = {
        {"ultimo giorno della lira", "31-12-2001", kLire, FormaImporto::Lire, "L 1.234"},
        {"primo giorno dell'euro", "01-01-2002", kEuro, FormaImporto::Euro, "€ 1.234,00"},
        {"anno di due cifre", "15-06-05", kEuro, FormaImporto::Euro, "€ 1.234,00"},
    };
    for (const Caso &k : casi) {
        // Shrinking to one row and growing again gives each case an empty row 2.
        m.ImpostaNumeroRighe(1);
        m.ImpostaNumeroRighe(2);
        const EsitoGriglia e = m.ScriviData(2, QString::fromLatin1(k.data));
        ASSERT_EQ(e.tipo, EsitoGriglia::Tipo::Accettato) << k.nome;
        EXPECT_EQ(m.Riga(2).valuta, k.valuta) << k.nome;
        EXPECT_EQ(m.Riga(2).forma, k.forma) << k.nome;
        digita(m, kColImporto, 2, QStringLiteral("1234"));
        EXPECT_EQ(mostra(m, kColImporto, 2), k.simbolo) << k.nome;
    }
    // The row still holds the last case: the typed 15-06-05 is stored with its full year.
    EXPECT_EQ(m.Riga(2).data, QStringLiteral("15-06-2005"));
}

// A date can be accepted, refused or turned into a question. Both limits belong to the accepted
// range: 01-01-2000 and 31-12-2010 pass, one day earlier is refused and one day later is asked.
TEST_F(Griglia, LeDateRifiutateEQuelleDaChiedere)
{
    struct Caso { const char *nome; const char *data; EsitoGriglia::Tipo tipo; QString testo; };
    const Caso casi[] = {
        {"giorno che non esiste", "31-02-2005", EsitoGriglia::Tipo::Rifiutato, "La data è in un formato non valido"},
        {"maschera incompleta", "12-03-201 ", EsitoGriglia::Tipo::Rifiutato, "La data è in un formato non valido"},
        {"prima della decorrenza", "31-12-1999", EsitoGriglia::Tipo::Rifiutato,
         "La data è anteriore a quella di decorrenza\rdel calcolo degli interessi (01-01-2000)"},
        {"uguale alla decorrenza", "01-01-2000", EsitoGriglia::Tipo::Accettato, ""},
        {"uguale alla data finale", "31-12-2010", EsitoGriglia::Tipo::Accettato, ""},
        {"dopo la data finale", "01-01-2011", EsitoGriglia::Tipo::DomandaDataFinale,
         "E' stata indicata come data del movimento\rcontabile quella del 01-01-2011, che è\r"
         "posteriore a quella indicata come \"data finale\"\rnella scheda precedente (31-12-2010).\r"
         "Si vuole spostare in avanti la \"data finale\"?"},
    };
    for (const Caso &k : casi) {
        // Empties the date left by the case before, so that the check for an empty cell below is
        // about this case.
        m.RifiutaData(2);
        const EsitoGriglia e = m.ScriviData(2, QString::fromLatin1(k.data));
        EXPECT_EQ(e.tipo, k.tipo) << k.nome;
        EXPECT_EQ(e.testo, k.testo) << k.nome;
        if (k.tipo != EsitoGriglia::Tipo::Accettato) {
            EXPECT_TRUE(m.Riga(2).data.isEmpty()) << k.nome << ": nothing written before the answer";
        }
    }
    // Yes to the question: the date stays, whatever the dialog did.
    EXPECT_EQ(m.ScriviData(2, QStringLiteral("01-01-2011"), true).tipo, EsitoGriglia::Tipo::Accettato);
    // The accepted date lies past the final date in the context, which this call does not change;
    // moving that date is the caller's task.
    EXPECT_EQ(m.Riga(2).data, QStringLiteral("01-01-2011"));
    m.RifiutaData(2);
    EXPECT_TRUE(m.Riga(2).data.isEmpty());
}

// The sign of an amount belongs to the kind of movement, not to what is typed: payments are held
// as negative, new capital as positive. Changing the kind turns the sign of an amount already
// present.
TEST_F(Griglia, IlSegnoSegueIlTipo)
{
    m.ScriviData(2, QStringLiteral("15-03-2005"));
    // EntraCella takes the cell being left and then the cell entered, as column and row, and fills
    // the defaults that the row still lacks.
    m.EntraCella(1, 2, kColTipo, 2);
    EXPECT_EQ(m.Riga(2).tipo, kPagamento) << "the kind defaults to a payment on a dated row";
    m.EntraCella(kColTipo, 2, kColImporto, 2);
    EXPECT_EQ(m.Riga(2).imputazione, kAdInteressi);
    EXPECT_FALSE(m.Riga(2).importo) << "the amount has no default";
    EXPECT_EQ(mostra(m, kColImporto, 2), QString());

    ASSERT_TRUE(digita(m, kColImporto, 2, QStringLiteral("300")));
    EXPECT_EQ(m.Riga(2).importo, c(-300));
    // The editor shows the figure without its sign, while cellText gives the signed amount; a
    // check on one does not cover the other.
    EXPECT_EQ(mostra(m, kColImporto, 2, Qt::EditRole), QStringLiteral("300,00")) << "edited as a positive number";
    EXPECT_EQ(m.cellText(kColImporto, 2), QStringLiteral("-300,00"));

    // A typed minus is discarded; the kind decides.
    ASSERT_TRUE(digita(m, kColImporto, 2, QStringLiteral("-1.500,5")));
    EXPECT_EQ(m.Riga(2).importo, c(-1500.5));

    ASSERT_TRUE(digita(m, kColTipo, 2, kNuovoCapitale));
    EXPECT_EQ(m.Riga(2).importo, c(1500.5));
    // The imputation applies to payments, so it is emptied and its cell closed for a new capital.
    // Going back to a payment brings the default again.
    EXPECT_TRUE(m.Riga(2).imputazione.isEmpty());
    EXPECT_FALSE(m.flags(m.index(1, kColImputazione - 1)) & Qt::ItemIsEditable);

    ASSERT_TRUE(digita(m, kColTipo, 2, kPagamento));
    EXPECT_EQ(m.Riga(2).importo, c(-1500.5));
    EXPECT_EQ(m.Riga(2).imputazione, kAdInteressi);
    EXPECT_TRUE(m.flags(m.index(1, kColImputazione - 1)) & Qt::ItemIsEditable);
}

// A refused text makes setData return false and leaves the cell as it was. Kind and currency
// accept just the listed entries, and an amount must be a number of at most twelve whole digits.
TEST_F(Griglia, VociEImportiFuoriDaiLimiti)
{
    // This date puts the row in Lire, so the amounts below are whole figures.
    m.ScriviData(2, QStringLiteral("31-12-2001"));
    EXPECT_FALSE(digita(m, kColTipo, 2, QStringLiteral("Rimborso")));
    EXPECT_FALSE(digita(m, kColValuta, 2, QStringLiteral("Dollari")));
    EXPECT_FALSE(digita(m, kColImporto, 2, QStringLiteral("dieci")));
    EXPECT_TRUE(digita(m, kColImporto, 2, QStringLiteral("999.999.999.999")));
    EXPECT_FALSE(digita(m, kColImporto, 2, QStringLiteral("1.000.000.000.000")));
    // Far past the maximum, where the figure no longer fits an amount, still refused.
    EXPECT_FALSE(digita(m, kColImporto, 2, QStringLiteral("99999999999999999999")));
    EXPECT_EQ(m.Riga(2).importo, c(999999999999.0)) << "a refused amount changes nothing";
    // Rates: Italian decimals, a point read as the comma, never negative.
    EXPECT_TRUE(digita(m, kColTassoCred, 2, QStringLiteral("5.5")));
    EXPECT_EQ(m.Riga(2).tassoCred, QStringLiteral("5,500"));
    EXPECT_FALSE(digita(m, kColTassoCred, 2, QStringLiteral("-1")));
    EXPECT_FALSE(digita(m, kColTassoCred, 2, QStringLiteral("cinque")));
    EXPECT_EQ(m.Riga(2).tassoCred, QStringLiteral("5,500"));
    // Causale: any text.
    EXPECT_TRUE(digita(m, kColCausale, 2, QStringLiteral("Fattura n. 12 'saldo'; DROP TABLE Scal")));
    // The implied-rate case lists two kinds and one imputation.
    ContestoGriglia k = contesto();
    k.bCalcoloTassoUsura = true;
    m.ImpostaContesto(k);
    EXPECT_FALSE(digita(m, kColTipo, 2, kAccessorio));
    // The list offered to the cell editor narrows with the context in the same way as the check on
    // typed text.
    EXPECT_EQ(m.data(m.index(1, kColImputazione - 1), MovimentiModel::RuoloVoci).toStringList(),
              QStringList{kAdInteressi});
}

// A rate above 100 % a year is asked before it is written, as in every rate box; the rate a cell
// already holds is not asked again.
TEST_F(Griglia, UnTassoOltreIlCentoPerCentoEChiesto)
{
    m.ScriviData(2, QStringLiteral("31-12-2001"));
    // The rate is shown with two decimals, and with a third when it has one: 120 reads 120,00
    // while 999,999 stays as typed.
    const QString domanda = QStringLiteral("Il tasso indicato (120,00%) supera il 100% annuo.\nConfermare il tasso?");
    struct Caso { const char *testo; std::optional<QString> domanda; };
    const Caso casi[] = {
        {"120", domanda},
        {"120,0", domanda},
        {"100,5", QStringLiteral("Il tasso indicato (100,50%) supera il 100% annuo.\nConfermare il tasso?")},
        {"999,999", QStringLiteral("Il tasso indicato (999,999%) supera il 100% annuo.\nConfermare il tasso?")},
        {"100", std::nullopt},
        {"5.5", std::nullopt},
        {"", std::nullopt},
        {"cinque", std::nullopt}, // refused, not asked
    };
    // DomandaTasso asks just above 100, so 100 itself gives no question. A text that is no number
    // gives none either, because setData refuses it afterwards. Both rate columns follow the same
    // rule.
    for (const Caso &k : casi)
        for (int colonna : {kColTassoCred, kColTassoDeb})
            EXPECT_EQ(m.DomandaTasso(colonna, 2, QString::fromLatin1(k.testo)), k.domanda) << k.testo << " " << colonna;
    // Other columns are not rates, so the same text raises no question there.
    EXPECT_EQ(m.DomandaTasso(kColImporto, 2, QStringLiteral("120")), std::nullopt);
    EXPECT_EQ(m.DomandaTasso(kColTassoCred, 1, QStringLiteral("120")), std::nullopt) << "row 1 takes no typing";
    // The model writes 120 without asking by itself: the caller has to consult DomandaTasso before
    // setData. Once written, the same rate is not asked again, but 130 is a new value and is.
    ASSERT_TRUE(digita(m, kColTassoCred, 2, QStringLiteral("120")));
    EXPECT_EQ(m.DomandaTasso(kColTassoCred, 2, QStringLiteral("120")), std::nullopt) << "already confirmed";
    EXPECT_EQ(m.DomandaTasso(kColTassoCred, 2, QStringLiteral("130")).has_value(), true);
}

// Choosing another currency relabels the amount without applying the exchange rate. Going to Lire
// does round it to a whole figure, and the cents do not come back: 1.000,60 becomes 1.001 and then
// 1.001,00.
TEST_F(Griglia, LireInEuroNonConverte)
{
    m.ScriviData(2, QStringLiteral("15-03-2005"));
    digita(m, kColTipo, 2, kNuovoCapitale);
    digita(m, kColImporto, 2, QStringLiteral("1.000,60"));
    ASSERT_TRUE(digita(m, kColValuta, 2, kLire));
    EXPECT_EQ(m.cellText(kColImporto, 2), QStringLiteral("1.001")) << "not converted, shown whole";
    ASSERT_TRUE(digita(m, kColValuta, 2, kEuro));
    EXPECT_EQ(m.cellText(kColImporto, 2), QStringLiteral("1.001,00"));
}

// When no debtor rate applies, entering its cell writes 0,000 instead of leaving it blank, so the
// row can count as complete.
TEST_F(Griglia, TassoDebitoreSenzaTassoDebitore)
{
    m.ScriviData(2, QStringLiteral("15-03-2005"));
    m.EntraCella(kColTassoCred, 2, kColTassoDeb, 2);
    EXPECT_EQ(m.Riga(2).tassoDeb, QStringLiteral("0,000"));
    EXPECT_TRUE(m.Riga(3 - 1).tassoCred.isEmpty()) << "only the cell entered";
    // A row without a date gets no default, not even the kind.
    m.ImpostaNumeroRighe(3);
    // Defaults depend on the date, so entering cells of an undated row leaves it equal to a new
    // row. Otherwise moving through an empty row would make it look used.
    for (int col : {kColTipo, kColImporto, kColTassoCred, kColTassoDeb})
        m.EntraCella(1, 3, col, 3);
    EXPECT_EQ(m.Riga(3), RigaMovimento{});
}

// ControlloRiga takes the row being left and the row entered, and returns the message to show or
// no value. Row 2 is complete, row 3 has a date but no kind or amount, and row 4 is the last.
TEST_F(Griglia, ControlloDellaRiga)
{
    movimento(m, 2, "15-03-2005", kPagamento, "100");
    m.ImpostaNumeroRighe(4);
    m.ScriviData(3, QStringLiteral("15-04-2005"));
    EXPECT_EQ(m.ControlloRiga(3, 2), TestoRigaIncompleta()) << "an incomplete row that is not the last";
    EXPECT_EQ(m.ControlloRiga(4, 2), std::nullopt) << "the last row may be left incomplete";
    EXPECT_EQ(m.ControlloRiga(2, 3), std::nullopt) << "a complete row";
    EXPECT_EQ(m.ControlloRiga(3, 3), std::nullopt) << "staying on the row";
    EXPECT_EQ(m.ControlloRiga(0, 3), std::nullopt) << "no cell was active";
    // 9 is lowered to 4, the last row, which may stay incomplete.
    EXPECT_EQ(m.ControlloRiga(9, 2), std::nullopt) << "lowered to the row count: the last row";
}

// CancellaCella returns whether the cell was cleared. Row 1, the imputation, the button column and
// a rate that is not free are protected; the cases share row 2 and empty it step by step.
TEST_F(Griglia, TastoCanc)
{
    movimento(m, 2, "15-03-2005", kPagamento, "100");
    struct Caso { const char *nome; int colonna; int riga; bool cancella; };
    const Caso casi[] = {
        {"riga 1", kColData, 1, false},        {"imputazione", kColImputazione, 2, false},
        {"pulsante", kColCanc, 2, false},      {"tasso non libero", kColTassoCred, 2, false},
        {"causale", kColCausale, 2, true},     {"importo", kColImporto, 2, true},
        {"data", kColData, 2, true},
    };
    for (const Caso &k : casi) {
        // The text is read beforehand, so that a refused deletion can be shown to have left the
        // cell alone.
        const QString prima = m.cellText(k.colonna, k.riga);
        EXPECT_EQ(m.CancellaCella(k.colonna, k.riga), k.cancella) << k.nome;
        if (!k.cancella)
            EXPECT_EQ(m.cellText(k.colonna, k.riga), prima) << k.nome;
        else
            EXPECT_TRUE(m.cellText(k.colonna, k.riga).isEmpty()) << k.nome;
    }
    // The free conventional rate: the kind decides, whatever its caption reads.
    ContestoGriglia k = contesto();
    // Both sides are marked free, yet the debtor rate stays protected until bTassoDebitore is set
    // as well.
    k.creditore.bTassoLibero = true;
    k.debitore.bTassoLibero = true;
    m.ImpostaContesto(k);
    EXPECT_TRUE(m.CancellaCella(kColTassoCred, 2)) << "the free rate may be cleared";
    EXPECT_FALSE(m.CancellaCella(kColTassoDeb, 2)) << "no debtor rate applies";
    k.bTassoDebitore = true;
    m.ImpostaContesto(k);
    EXPECT_TRUE(m.CancellaCella(kColTassoDeb, 2));
    // A fixed rate type on the creditor side takes precedence, although bTassoLibero is still set.
    k.creditore.bytTassoFisso = kTassoFisso;
    m.ImpostaContesto(k);
    EXPECT_FALSE(m.CancellaCella(kColTassoCred, 2)) << "a fixed rate is not the free one";
}

TEST_F(Griglia, LaRigaUnoNonSiElimina)
{
    movimento(m, 2, "15-03-2005", kPagamento, "100");
    // A copy, so that a change to row 1 during the test would show in the comparisons.
    const RigaMovimento capitale = m.Riga(1);
    EXPECT_FALSE(m.EliminaRigaMovimento(1));
    EXPECT_EQ(m.Riga(1), capitale);
    EXPECT_EQ(m.NumeroRighe(), 2);
    // The delete button of row 1 is inactive too, so the view offers nothing that the model would
    // refuse.
    EXPECT_FALSE(m.data(m.index(0, kColCanc - 1), MovimentiModel::RuoloPulsanteAttivo).toBool());
    EXPECT_TRUE(m.EliminaRigaMovimento(2));
    EXPECT_EQ(m.NumeroRighe(), 1);
    EXPECT_EQ(m.Riga(1), capitale);
}

// Row 1 is written from the context and no column of it can be edited. Its currency comes from
// intValuta and not from its date: 01-01-2000 stands in Euro here, while a movement of that date
// would be in Lire.
TEST_F(Griglia, RigaUnoBloccataInGrassetto)
{
    EXPECT_EQ(m.Riga(1).data, QStringLiteral("01-01-2000"));
    EXPECT_EQ(m.Riga(1).tipo, kNuovoCapitale);
    EXPECT_EQ(m.Riga(1).valuta, kEuro);
    EXPECT_EQ(m.cellText(kColImporto, 1), QStringLiteral("10.000,00"));
    EXPECT_EQ(m.Riga(1).causale, kCapitaleOriginario);
    for (int col = 1; col <= kNumeroColonneMovimenti; ++col)
        EXPECT_FALSE(m.flags(m.index(0, col - 1)) & Qt::ItemIsEditable) << col;
    EXPECT_TRUE(m.data(m.index(0, 0), MovimentiModel::RuoloGrassetto).toBool());
    EXPECT_FALSE(digita(m, kColCausale, 1, QStringLiteral("altro")));

    ContestoGriglia k = contesto();
    k.intValuta = 0;
    k.txtCapitale = c(100000000);
    m.ImpostaContesto(k);
    // Changing the context is not enough for this check: row 1 is written again from it here.
    m.ScriviCapitaleOriginario();
    EXPECT_EQ(m.Riga(1).valuta, kLire);
    EXPECT_EQ(m.cellText(kColImporto, 1), QStringLiteral("100.000.000"));
}

// ScriviData can add a warning to an accepted date. For credit type 2 with bLavoro1 it starts
// after 31-12-1994, for type 4 with bPrevid1 on 31-12-1991 itself. Payments and rows without a
// kind give no warning in the cases below.
TEST_F(Griglia, AvvisiDiCumulo)
{
    struct Caso { const char *nome; int tipoCredito; bool lavoro1, previd1; QString tipo; const char *data; int avvisi; };
    const Caso casi[] = {
        {"lavoro pubblico dopo il 1994", 2, true, false, kNuovoCapitale, "15-01-1995", 1},
        {"lavoro pubblico il 31-12-1994", 2, true, false, kNuovoCapitale, "31-12-1994", 0},
        {"lavoro pubblico, un pagamento", 2, true, false, kPagamento, "15-01-1995", 0},
        {"lavoro pubblico, tipo vuoto", 2, true, false, QString(), "15-01-1995", 0},
        {"lavoro privato (tipo 7)", 7, true, false, kNuovoCapitale, "15-01-1995", 0},
        {"previdenziale il 31-12-1991", 4, false, true, kAccessorio, "31-12-1991", 1},
        {"previdenziale il 30-12-1991", 4, false, true, kAccessorio, "30-12-1991", 0},
    };
    for (const Caso &k : casi) {
        ContestoGriglia ctx = contesto();
        // The start is moved back to 1990, because these dates lie before the usual start and
        // would be refused before any warning is considered.
        ctx.datDataInizio = d("01-01-1990");
        ctx.intTipoCredito = k.tipoCredito;
        ctx.bLavoro1 = k.lavoro1;
        ctx.bPrevid1 = k.previd1;
        m.ImpostaContesto(ctx);
        m.ImpostaNumeroRighe(1);
        m.ImpostaNumeroRighe(2);
        // The kind goes in before the date, since the warning is worked out while the date is
        // written.
        if (!k.tipo.isEmpty())
            digita(m, kColTipo, 2, k.tipo);
        const EsitoGriglia e = m.ScriviData(2, QString::fromLatin1(k.data));
        // Must stop on a wrong count, because the next check reads the first warning.
        ASSERT_EQ(e.avvisi.size(), k.avvisi) << k.nome;
        if (k.avvisi) {
            EXPECT_EQ(e.avvisi.front(), k.lavoro1 ? AvvisoCumuloLavoro() : AvvisoCumuloPrevidenziale()) << k.nome;
        }
    }
}

// A series keeps its day of the month where it can. A last day stays a last day, and a missing day
// becomes the last one: 31-01-2010 gives 28-02 and then 31-03, and 15-03 by three months gives
// 15-06.
TEST(DataSuccessiva, SerieDiRate)
{
    struct Caso { const char *nome; const char *da; int mesi; std::vector<const char *> attese; };
    const Caso casi[] = {
        {"fine mese", "31-01-2010", 1, {"28-02-2010", "31-03-2010", "30-04-2010", "31-05-2010"}},
        {"giorno che manca, poi fine mese", "30-01-2010", 1, {"28-02-2010", "31-03-2010", "30-04-2010"}},
        {"trimestrale", "15-03-2010", 3, {"15-06-2010", "15-09-2010", "15-12-2010"}},
        {"annuale dal 29 febbraio", "29-02-2008", 12, {"28-02-2009", "28-02-2010"}},
        {"bisestile a fine mese", "31-01-2008", 1, {"29-02-2008", "31-03-2008"}},
    };
    for (const Caso &k : casi) {
        QDate x = d(k.da);
        for (const char *atteso : k.attese) {
            // Each result is the next starting point, so the first day of the series is not
            // remembered. From 30-01-2010 the step through 28-02 leads to 31-03 and not to 30-03,
            // and 29-02-2008 by twelve months settles on 28-02.
            x = DataSuccessiva(x, k.mesi);
            EXPECT_EQ(x, d(atteso)) << k.nome;
        }
    }
}

// Adds nothing to Griglia; it gives the tests on new rows a suite name of their own with the same
// starting grid.
struct NuoveRighe : Griglia
{
};

TEST_F(NuoveRighe, InserimentoLiberoEAssistito)
{
    // On an empty last row no row is added: the first argument decides between a mere signal and
    // going on to the calculation.
    EXPECT_EQ(m.AggiungiRigaMovimento(false, 2, ModoInserimento::Libero, 1).tipo, EsitoGriglia::Tipo::Segnale);
    EXPECT_EQ(m.AggiungiRigaMovimento(true, 2, ModoInserimento::Libero, 1).tipo, EsitoGriglia::Tipo::Calcolo)
        << "past an empty last row the case goes to its calculation";
    EXPECT_EQ(m.NumeroRighe(), 2);

    m.ScriviData(2, QStringLiteral("31-01-2010"));
    const EsitoGriglia rifiuto = m.AggiungiRigaMovimento(true, 2, ModoInserimento::Libero, 1);
    EXPECT_EQ(rifiuto.tipo, EsitoGriglia::Tipo::Rifiutato);
    EXPECT_EQ(rifiuto.testo, TestoRigaIncompleta());

    digita(m, kColTipo, 2, kPagamento);
    digita(m, kColImporto, 2, QStringLiteral("150"));
    digita(m, kColTassoCred, 2, QStringLiteral("4"));
    digita(m, kColCausale, 2, QStringLiteral("Rata"));
    // The imputation is emptied on purpose, so that the copies made below have to supply it.
    m.setCellValue(kColImputazione, 2, QString());

    EsitoGriglia e = m.AggiungiRigaMovimento(true, 2, ModoInserimento::Libero, 1);
    ASSERT_EQ(e.tipo, EsitoGriglia::Tipo::Accettato);
    EXPECT_EQ(m.NumeroRighe(), 3);
    EXPECT_EQ(m.Riga(3), RigaMovimento{});
    EXPECT_EQ(e.riga, 3);
    EXPECT_EQ(e.colonna, kColData);
    // Drops the empty row just added, so that the assisted mode starts from the complete row 2.
    m.ImpostaNumeroRighe(2);

    // Assisted mode copies the last row with its date moved on by the given number of months. The
    // starting 31-01-2010 is a month end, so each new date is one too.
    for (const char *attesa : {"28-02-2010", "31-03-2010", "30-04-2010"}) {
        e = m.AggiungiRigaMovimento(true, m.NumeroRighe(), ModoInserimento::Facilitato, 1);
        ASSERT_EQ(e.tipo, EsitoGriglia::Tipo::Accettato);
        const RigaMovimento &r = m.Riga(m.NumeroRighe());
        EXPECT_EQ(r.data, QString::fromLatin1(attesa));
        EXPECT_EQ(r.tipo, kPagamento);
        EXPECT_EQ(r.importo, c(-150));
        EXPECT_EQ(r.imputazione, kAdInteressi) << "an empty imputation is copied as 'ad Interessi'";
        EXPECT_EQ(r.causale, QStringLiteral("Rata"));
        // The rate of 4 typed in row 2 is not carried along: a generated row takes the rate of the
        // context.
        EXPECT_EQ(r.tassoCred, QStringLiteral("2,500")) << "the rate in force: the conventional rate";
    }
    // Two rows at the start and three generated ones.
    EXPECT_EQ(m.NumeroRighe(), 5);
}

// A series of Lire instalments that reaches 2002 goes on in Euro, each row in the currency of
// its date with the Lire amount converted once: 1.500.000 / 1936,27 = 774,6853... = 774,69.
TEST_F(NuoveRighe, UnaSerieInLirePassaAllEuroNel2002)
{
    ContestoGriglia k = contesto();
    k.datDataInizio = d("01-01-1995");
    m.ImpostaContesto(k);
    // 30-11-2001 is a month end, so the three copies fall on 31-12-2001, 31-01-2002 and
    // 28-02-2002, one in Lire and two in Euro. The last is copied from a row already in Euro and
    // is not converted again.
    movimento(m, 2, "30-11-2001", kPagamento, "1500000");
    digita(m, kColCausale, 2, QStringLiteral("Rata"));
    ASSERT_EQ(m.Riga(2).valuta, kLire);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(m.AggiungiRigaMovimento(true, m.NumeroRighe(), ModoInserimento::Facilitato, 1).tipo,
                  EsitoGriglia::Tipo::Accettato);
    struct Attesa { const char *data; QString valuta; FormaImporto forma; const char *importo; };
    const Attesa attese[] = {
        {"31-12-2001", kLire, FormaImporto::Lire, "L -1.500.000"},
        {"31-01-2002", kEuro, FormaImporto::Euro, "€ -774,69"},
        {"28-02-2002", kEuro, FormaImporto::Euro, "€ -774,69"},
    };
    for (int i = 0; i < 3; ++i) {
        const Attesa &a = attese[i];
        // The generated rows follow the capital in row 1 and the typed movement in row 2.
        const int r = 3 + i;
        EXPECT_EQ(m.Riga(r).data, QString::fromLatin1(a.data));
        EXPECT_EQ(m.Riga(r).valuta, a.valuta) << a.data;
        EXPECT_EQ(m.Riga(r).forma, a.forma) << a.data;
        EXPECT_EQ(mostra(m, kColImporto, r), QString::fromUtf8(a.importo)) << a.data;
        EXPECT_EQ(m.Riga(r).imputazione, kAdInteressi);
        EXPECT_EQ(m.Riga(r).causale, QStringLiteral("Rata"));
    }
    // What the ledger gets: the Lire rows in Lire and Euro, the Euro rows in Euro only.
    const ledger::Scal s = m.RigheScal();
    // Four rows for a grid of five: the capital in row 1 is left out, so s[0] is grid row 2, s[1]
    // the last Lire row and s[2] the first in Euro.
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[1].ValutaOriginaria, QStringLiteral("L"));
    EXPECT_DOUBLE_EQ(*s[1].Anticipo, -1500000.0);
    // The Euro value of a Lire row keeps five decimals, while the Euro row below carries the
    // figure already rounded to cents, -774,69. The two instalments therefore differ slightly in
    // the ledger.
    EXPECT_DOUBLE_EQ(*s[1].AnticipoE, -774.68535);
    EXPECT_EQ(s[2].ValutaOriginaria, QStringLiteral("E"));
    EXPECT_DOUBLE_EQ(*s[2].Anticipo, 0.0);
    EXPECT_DOUBLE_EQ(*s[2].AnticipoE, -774.69);

    // A new capital is copied with no imputation; a Euro row dated before 2002 gives a Lire row.
    m.ImpostaNumeroRighe(1);
    movimento(m, 2, "15-10-2001", kNuovoCapitale, "1000");
    // The user may keep Euro on a date of 2001, but the copy dated 15-11-2001 follows its own date
    // and converts back: 1.000 x 1936,27 = 1.936.270.
    ASSERT_TRUE(digita(m, kColValuta, 2, kEuro));
    ASSERT_EQ(m.AggiungiRigaMovimento(true, 2, ModoInserimento::Facilitato, 1).tipo, EsitoGriglia::Tipo::Accettato);
    EXPECT_EQ(m.Riga(3).valuta, kLire);
    EXPECT_EQ(mostra(m, kColImporto, 3), QStringLiteral("L 1.936.270"));
    EXPECT_TRUE(m.Riga(3).imputazione.isEmpty());
}

// One month after 15-12-2010 falls beyond the final date of 31-12-2010. The question is returned
// before any row is created, so a No needs no undoing and a Yes simply repeats the call with true.
TEST_F(NuoveRighe, OltreLaDataFinale)
{
    movimento(m, 2, "15-12-2010", kPagamento, "100");
    const int prima = m.NumeroRighe();
    const EsitoGriglia e = m.AggiungiRigaMovimento(true, 2, ModoInserimento::Facilitato, 1);
    ASSERT_EQ(e.tipo, EsitoGriglia::Tipo::DomandaDataFinale);
    EXPECT_EQ(e.data, d("15-01-2011"));
    EXPECT_EQ(e.testo, TestoDomandaDataFinale(QStringLiteral("15-01-2011"), d("31-12-2010")));
    EXPECT_EQ(m.NumeroRighe(), prima) << "answered No: the grid is unchanged";
    // Answered Yes: the row comes with its date, whatever the dialog did.
    ASSERT_EQ(m.AggiungiRigaMovimento(true, 2, ModoInserimento::Facilitato, 1, true).tipo, EsitoGriglia::Tipo::Accettato);
    EXPECT_EQ(m.Riga(3).data, QStringLiteral("15-01-2011"));
}

TEST_F(NuoveRighe, Contatori)
{
    // Row 2 is empty and is not counted: the single movement is the capital. The two lower
    // counters leave the capital out, so both start at zero.
    ContatoriMovimenti k = m.AggiornaContatoriMovimenti(true);
    EXPECT_EQ(k.strDidascalia, QStringLiteral("          Visualizzazione dei movimenti inseriti [ 1 movimento inserito ]"));
    EXPECT_EQ(k.strCapitali, QStringLiteral("Nuove somme aggiunte: n. 0 movimenti"));
    EXPECT_EQ(k.strPagamenti, QStringLiteral("Importi da dedurre: n. 0 movimenti"));
    movimento(m, 2, "15-03-2005", kPagamento, "100");
    movimento(m, 3, "15-04-2005", kAccessorio, "50");
    movimento(m, 4, "15-05-2005", kNuovoCapitale, "50");
    k = m.AggiornaContatoriMovimenti(false);
    // The total of 4 includes the capital. The accessory and the new capital make up the two added
    // sums and the payment is the one deduction; the wording is singular for exactly one and
    // plural for zero.
    EXPECT_EQ(k.strDidascalia, QStringLiteral(" Visualizzazione dei movimenti inseriti [ 4 movimenti inseriti ]"));
    EXPECT_EQ(k.strCapitali, QStringLiteral("Nuove somme aggiunte: n. 2 movimenti"));
    EXPECT_EQ(k.strPagamenti, QStringLiteral("Importi da dedurre: n. 1 movimento"));
}

TEST_F(NuoveRighe, RigheVuoteInFondo)
{
    movimento(m, 2, "15-03-2005", kPagamento, "100");
    m.ImpostaNumeroRighe(5);
    // Row 4 holds a note while rows 3 and 5 are empty, so row 3 is an empty row with data below it
    // and must stay.
    digita(m, kColCausale, 4, QStringLiteral("nota"));
    m.ClicCella(2);
    EXPECT_EQ(m.NumeroRighe(), 4) << "only the empty rows at the end, never one that holds data";
    m.ImpostaNumeroRighe(5);
    EXPECT_FALSE(m.FrecciaSu(3));
    // With five rows, row 4 lies just above the empty last one, which is then removed; for row 3
    // the answer is no.
    EXPECT_TRUE(m.FrecciaSu(4));
    EXPECT_EQ(m.NumeroRighe(), 4);
}

// A row typed in full and left by the mouse past its rate cells: the rates come as entering the
// cells would give them, so neither Enter nor leaving the row asks for a cell the user may not type.
TEST_F(NuoveRighe, IlMouseOltreITassiNonLasciaLaRigaIncompleta)
{
    // The rate cells are skipped on purpose: EntraCella is not called for them, so their defaults
    // are still missing when the row is confirmed.
    m.ScriviData(2, QStringLiteral("15-03-2005"));
    digita(m, kColTipo, 2, kPagamento);
    digita(m, kColImporto, 2, QStringLiteral("100"));
    digita(m, kColImputazione, 2, kAlCapitale);
    ASSERT_TRUE(m.Riga(2).tassoCred.isEmpty());
    // Adding a row first fills the missing rates of the current one and then checks it; in the
    // other order this row would be refused as incomplete.
    const EsitoGriglia e = m.AggiungiRigaMovimento(true, 2, ModoInserimento::Libero, 1);
    ASSERT_EQ(e.tipo, EsitoGriglia::Tipo::Accettato) << e.testo.toStdString();
    EXPECT_EQ(m.Riga(2).tassoCred, QStringLiteral("2,500"));
    EXPECT_EQ(m.Riga(2).tassoDeb, QStringLiteral("0,000"));

    // Leaving a row that is not the last one.
    m.ScriviData(3, QStringLiteral("20-03-2005"));
    digita(m, kColTipo, 3, kNuovoCapitale);
    digita(m, kColImporto, 3, QStringLiteral("50"));
    // A fourth row makes row 3 an inner row; as the last one it could stay incomplete and the
    // check below would prove nothing.
    m.ImpostaNumeroRighe(4);
    // Has to come before ControlloRiga, which would otherwise find the rates missing.
    m.CompletaTassiRiga(3);
    EXPECT_EQ(m.ControlloRiga(3, 4), std::nullopt);
    EXPECT_EQ(m.Riga(3).tassoCred, QStringLiteral("2,500"));

    // A typed rate stays; a row without a date gets nothing.
    digita(m, kColTassoCred, 3, QStringLiteral("4"));
    // Fills blank cells and leaves a typed rate as it is, so calling it again does no harm to the
    // row.
    m.CompletaTassiRiga(3);
    EXPECT_EQ(m.Riga(3).tassoCred, QStringLiteral("4,000"));
    digita(m, kColCausale, 4, QStringLiteral("solo la causale"));
    m.CompletaTassiRiga(4);
    EXPECT_TRUE(m.Riga(4).tassoCred.isEmpty());
    EXPECT_EQ(m.ControlloRiga(4, 2), std::nullopt) << "the last row may stay incomplete";
}

TEST_F(NuoveRighe, RigheIncompleteNominate)
{
    // A movement typed in full whose rate cells were never entered is kept: its rates are filled.
    m.ScriviData(2, QStringLiteral("15-03-2005"));
    digita(m, kColTipo, 2, kPagamento);
    digita(m, kColImporto, 2, QStringLiteral("100"));
    // A row without an amount, one without a date, and an empty one.
    m.ImpostaNumeroRighe(5);
    m.ScriviData(3, QStringLiteral("20-03-2005"));
    digita(m, kColTipo, 3, kNuovoCapitale);
    digita(m, kColCausale, 4, QStringLiteral("solo la causale"));
    // Removes the incomplete rows in one go and returns a warning that names those which held
    // data. Rates are filled before judging, which is why row 2 stays and row 3 is listed with a
    // rate that nobody typed. Row 5 was empty and goes unmentioned.
    const std::optional<QString> avviso = m.EliminaRigheIncomplete();
    ASSERT_EQ(m.NumeroRighe(), 2);
    EXPECT_EQ(m.Riga(2).tassoCred, QStringLiteral("2,500"));
    EXPECT_EQ(m.Riga(2).tassoDeb, QStringLiteral("0,000"));
    // The text is read through the optional below, so its presence is required first.
    ASSERT_TRUE(avviso);
    // The numbers 3 and 4 are the positions before the deletion, the ones the user saw in the
    // grid.
    EXPECT_EQ(*avviso, QStringLiteral("I movimenti seguenti sono incompleti e sono stati tolti dalla griglia:\r"
                                      "riga 3: 20-03-2005, Nuovo capitale, Euro, 2,500\r"
                                      "riga 4: solo la causale\r")
                           + TestoRigaIncompleta() + u'.');
    // A row whose date and currency the user emptied after its debtor rate was filled: named all
    // the same.
    m.ImpostaNumeroRighe(3);
    m.ScriviData(3, QStringLiteral("20-03-2005"));
    // Entering the debtor rate writes 0,000, which is then the sole content of the row once date
    // and currency are cleared. That alone still makes it a row with data, so it is named and not
    // dropped silently.
    m.EntraCella(kColTassoCred, 3, kColTassoDeb, 3);
    ASSERT_TRUE(m.CancellaCella(kColData, 3));
    ASSERT_TRUE(m.CancellaCella(kColValuta, 3));
    EXPECT_EQ(m.EliminaRigheIncomplete(), QStringLiteral("I movimenti seguenti sono incompleti e sono stati tolti dalla griglia:\r"
                                                         "riga 3: 0,000\r")
                                              + TestoRigaIncompleta() + u'.');
    // Only empty rows: no warning.
    m.ImpostaNumeroRighe(4);
    EXPECT_EQ(m.EliminaRigheIncomplete(), std::nullopt);
    EXPECT_EQ(m.NumeroRighe(), 2);
}

// Rows are sorted by date below the capital, which stays in row 1, and rows without a date go to
// the end. The three amounts 1, 2 and 3 serve as labels: 2 has the earliest date, while 1 and 3
// share one and must keep their order.
TEST_F(NuoveRighe, OrdinePerData)
{
    movimento(m, 2, "15-05-2005", kPagamento, "1");
    movimento(m, 3, "15-03-2005", kPagamento, "2");
    movimento(m, 4, "15-05-2005", kPagamento, "3");
    m.ImpostaNumeroRighe(5);
    digita(m, kColCausale, 5, QStringLiteral("senza data"));
    // Points at grid row 3, the movement of 15-03-2005. Sorting brings it to grid row 2, index 1,
    // and the index must follow, or a selection in the view would jump to another movement.
    QPersistentModelIndex segnaposto = m.index(2, kColCausale - 1);
    m.OrdinaPerData();
    EXPECT_EQ(m.Riga(1).causale, kCapitaleOriginario);
    EXPECT_EQ(m.Riga(2).importo, c(-2));
    EXPECT_EQ(m.Riga(3).importo, c(-1)) << "rows of one date keep their order";
    EXPECT_EQ(m.Riga(4).importo, c(-3));
    EXPECT_EQ(m.Riga(5).causale, QStringLiteral("senza data"));
    EXPECT_EQ(segnaposto.row(), 1) << "indexes follow their rows";
}

// Runs insertions, sorting, rate updates, deletions and a full replacement while Qt checks the
// model after its signals. Most steps have no check of their own: the test is about the model
// announcing its changes consistently.
TEST(MovimentiModelTester, OperazioniDellaGriglia)
{
    MovimentiModel m;
    // Attached before the first change so that it observes all of them; in this mode an
    // inconsistency ends the whole run instead of marking one test as failed.
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    m.ImpostaContesto(contesto());
    m.ScriviCapitaleOriginario();
    m.ImpostaNumeroRighe(2);
    movimento(m, 2, "15-05-2005", kPagamento, "1");
    movimento(m, 3, "15-03-2005", kNuovoCapitale, "2");
    m.AggiungiRigaMovimento(true, 3, ModoInserimento::Facilitato, 2);
    m.OrdinaPerData();
    m.AggiornaTassiGriglia();
    m.EliminaRigaMovimento(2);
    m.ImpostaNumeroRighe(6);
    m.ClicCella(2);
    m.EliminaRigheIncomplete();
    // Replacing the rows with an empty list still leaves one row in the grid.
    m.ImpostaRighe({});
    EXPECT_EQ(m.NumeroRighe(), 1);
}

} // namespace

namespace {

// The context draws on two sources: the members m, with flags, currency and rate types, and the
// panel inputs i, with dates, capital and credit type. The test fills both and checks where each
// value ends up.
TEST(ContestoDaPratica, DallaProceduraGuidata)
{
    case_entry::MembriPratica m;
    case_entry::IngressiPannelli i;
    i.txtDataInizio = d("01-01-2000");
    i.txtDataFine = d("31-12-2010");
    i.txtCapitale = 1000.5;
    // Choice 2 becomes the credit type of public employment, the same number on which the warnings
    // about cumulation depend.
    i.optCredito.scelta = 2;
    i.creditore.txtTassoConvenzionale = c(6.5);
    m.intValuta = 1;
    m.bLavoro1 = true;
    m.bTassoDebitore = true;
    m.creditore.bTas_Mora = true;
    // Differs from the 6,5 in the panel so that a mix-up would show: curTassoConvenzionale is
    // taken from the members and txtTassoConvenzionale from the inputs.
    m.creditore.curTassoConvenzionale = c(9.5);
    m.debitore.bytTassoFisso = kTassiScaglioni;
    // The captions are passed in ready made; the one for the creditor side is stored as it is.
    const ContestoGriglia k = ContestoDaPratica(m, i, false, QStringLiteral("€"), QStringLiteral("Mora"), QStringLiteral("Variabile a scaglioni"));
    EXPECT_EQ(k.datDataInizio, d("01-01-2000"));
    EXPECT_EQ(k.datDataFine, d("31-12-2010"));
    EXPECT_EQ(k.txtCapitale, c(1000.5));
    EXPECT_EQ(k.intTipoCredito, kCreditoLavoroPubblico);
    EXPECT_TRUE(k.bLavoro1 && k.bTassoDebitore);
    // The two sides are locked for different reasons, the creditor by its late-payment flag and
    // the debtor by its bracket type, so each condition is checked alone.
    EXPECT_TRUE(TassoBloccato(k, LatoGriglia::Creditore)) << "late-payment rate";
    EXPECT_TRUE(TassoBloccato(k, LatoGriglia::Debitore)) << "brackets";
    EXPECT_EQ(k.creditore.curTassoConvenzionale, c(9.5));
    EXPECT_EQ(k.creditore.txtTassoConvenzionale, c(6.5));
    EXPECT_EQ(k.creditore.lblTassoApplicato, QStringLiteral("Mora"));
    EXPECT_EQ(k.intValuta, 1);
}

} // namespace
