/*
 * Exercises a bracket editor without any window: the tests type an end date and up to four bands,
 * confirm with Prosegui, then read the rows, the next start date and the message returned. Calls
 * that need an answer return a Domanda when made without one and act on it when made with true or
 * false, so a test plays both dialog and user. TrePeriodi starts from three confirmed periods in
 * two currencies; Tabella sends the rows of RigheDaSalvare through SalvaScaglioni and
 * CaricaScaglioni on an in-memory database. The closing tests cover the correction of the final
 * date and the provider of the open case, which is shared state and is emptied again at the end.
 */
#include "Fixture.h"

#include "case_form/ArchivioScaglioni.h"
#include "case_form/CasoAperto.h"
#include "case_form/CorrezioneData.h"
#include "case_form/EditorScaglioni.h"

#include "schema/Schema.h"

#include <gtest/gtest.h>

using namespace case_form;
using namespace casetest;

namespace {

using E = EsitoScaglioni::Tipo;
using M = MessaggioScaglioni;

// Builds a row as if read from the table. The Euro amounts and TassoDebitore keep their defaults,
// so the amounts the opening tests see come from ImportoMinimo and ImportoMassimo.
RigaScaglioneArchivio salvata(int id, const char *dal, const char *al, double min, double max, double tasso,
                              const char *valuta = "E")
{
    RigaScaglioneArchivio r;
    r.IDScaglione = id;
    r.Chiave = QStringLiteral("K");
    r.DataInizio = d(dal);
    r.DataFine = d(al);
    r.ImportoMinimo = c(min);
    r.ImportoMassimo = c(max);
    r.Tasso = c(tasso);
    r.Valuta = QString::fromLatin1(valuta);
    return r;
}

// One period typed and confirmed: an end date and (maximum, rate) per band.
EsitoScaglioni periodo(EditorScaglioni &e, const char *al, std::initializer_list<std::pair<double, double>> bande)
{
    e.ImpostaAl(QString::fromLatin1(al));
    int k = 1;
    // Only maximum and rate are typed: the editor derives each minimum from the band before, which
    // is why the bands must be entered in order from 1.
    for (const auto &[massimo, tasso] : bande) {
        // A refused box marks the test as failed but does not stop the helper, so the outcome of
        // Prosegui still reaches the caller.
        EXPECT_TRUE(e.ImpostaMassimo(k, c(massimo)));
        EXPECT_TRUE(e.ImpostaTasso(k, c(tasso)));
        ++k;
    }
    return e.Prosegui();
}

// Without saved rows the first period starts on the start date of the case. With saved rows both
// cases below fit the day after the later of the last saved end and the case start: 30-06-2001
// gives 01-07-2001, while a case starting 01-01-2003 gives 02-01-2003. The currency follows that
// new date and not the saved rows, which are in Lire in both cases. Here Euro applies from
// 01-01-2001, a year earlier than in the movements grid.
TEST(AperturaScaglioni, DataDiInizioEValuta)
{
    struct Caso { const char *nome; const char *inizio; std::vector<RigaScaglioneArchivio> salvate; const char *dal; ValutaScaglione valuta; };
    const Caso casi[] = {
        {"nessuno scaglione, 2000: lire", "15-03-2000", {}, "15-03-2000", ValutaScaglione::Lire},
        {"nessuno scaglione, 2001: euro", "01-01-2001", {}, "01-01-2001", ValutaScaglione::Euro},
        {"periodi fino al 30-06-2001", "01-01-2000", {salvata(1, "01-01-2000", "30-06-2001", 1, 1000, 5, "L")},
         "01-07-2001", ValutaScaglione::Euro},
        {"periodi tutti prima dell'inizio", "01-01-2003", {salvata(1, "01-01-2000", "31-12-2001", 1, 1000, 5, "L")},
         "02-01-2003", ValutaScaglione::Euro},
    };
    for (const Caso &k : casi) {
        const EditorScaglioni e(d(k.inizio), d("31-12-2010"), k.salvate);
        EXPECT_EQ(e.dal(), d(k.dal)) << k.nome;
        EXPECT_EQ(e.valuta(), k.valuta) << k.nome;
        // Band 1 starts at the smallest unit of the currency, 1 Lira or one Euro cent, not at
        // zero.
        EXPECT_EQ(e.banda(1).minimo, k.valuta == ValutaScaglione::Lire ? c(1) : c(0.01)) << k.nome;
        EXPECT_TRUE(e.nuovoPeriodo()) << k.nome;
        EXPECT_TRUE(e.al().isEmpty()) << k.nome;
    }
}

TEST(AperturaScaglioni, UnPeriodoDiTreBande)
{
    // The rows are handed over as 9, 3, 12 although they share their dates, so the order checked
    // below can only come from the editor's own sorting.
    const EditorScaglioni e(d("01-01-2005"), d("31-12-2010"),
                            {salvata(9, "01-01-2005", "31-12-2005", 1000.01, 5000, 4),
                             salvata(3, "01-01-2005", "31-12-2005", 0.01, 1000, 5),
                             salvata(12, "01-01-2005", "31-12-2005", 5000.01, 999999999999.99, 3)});
    // Stops here on a wrong count, because the lines below index the rows directly.
    ASSERT_EQ(e.righe().size(), 3u);
    // Just the first row of a period carries the flag; the other bands of the same dates do not.
    EXPECT_TRUE(e.righe()[0].primaRiga);
    EXPECT_FALSE(e.righe()[1].primaRiga);
    EXPECT_FALSE(e.righe()[2].primaRiga);
    EXPECT_EQ(e.righe()[0].IDScaglione, 3) << "ordered by dates, then identifier";
    EXPECT_EQ(TestoImportoScaglione(e.righe()[2].massimo, ValutaScaglione::Euro, QStringLiteral("€")),
              QStringLiteral("€. 999.999.999.999,99"));
    // Lire amounts are shown without decimals and Euro amounts with two; the symbol passed in is
    // used for Euro and ignored for Lire.
    EXPECT_EQ(TestoImportoScaglione(c(10000000), ValutaScaglione::Lire, QStringLiteral("€")), QStringLiteral("L. 10.000.000"));
    EXPECT_EQ(TestoTassoScaglione(c(12.5)), QStringLiteral("12,50"));
}

// The minimum of a band is the maximum of the band before plus one unit of the currency: 1000
// gives 1000,01 in Euro, and 10.000.000 gives 10.000.001 in Lire. The editor updates it as soon as
// the maximum is typed, with no confirmation.
TEST(InserimentoScaglioni, MinimoSuccessivo)
{
    EditorScaglioni e(d("01-01-2005"), d("31-12-2010"));
    e.ImpostaMassimo(1, c(1000));
    EXPECT_EQ(e.banda(2).minimo, c(1000.01));
    e.ImpostaMassimo(2, c(10000000));
    EXPECT_EQ(e.banda(3).minimo, c(10000000.01));
    // A maximum of zero counts as an empty box, so the next band goes back to zero and not to
    // 0,01.
    e.ImpostaMassimo(1, c(0));
    EXPECT_EQ(e.banda(2).minimo, c(0));
    // The currency comes first, because it decides the step added to the maximum typed on the next
    // line.
    e.ScegliValuta(ValutaScaglione::Lire);
    e.ImpostaMassimo(1, c(10000000));
    EXPECT_EQ(e.banda(2).minimo, c(10000001));
    EXPECT_EQ(e.banda(1).minimo, c(1));
    // Limits of the boxes.
    EXPECT_FALSE(e.ImpostaMassimo(1, c(10000000000000.0)));
    // The largest whole amount taken has thirteen digits; one unit more, checked just above, is
    // refused.
    EXPECT_TRUE(e.ImpostaMassimo(1, c(9999999999999.0)));
    // Rates run from 0 to 100 with both ends allowed, and are rounded to two decimals, so 3,456 is
    // held as 3,46.
    EXPECT_FALSE(e.ImpostaTasso(1, c(100.01)));
    EXPECT_FALSE(e.ImpostaTasso(1, c(-1)));
    EXPECT_TRUE(e.ImpostaTasso(1, c(100)));
    EXPECT_TRUE(e.ImpostaTasso(1, c(3.456)));
    EXPECT_EQ(e.banda(1).tasso, c(3.46));
}

// Prosegui takes the bands in order and stops at the first one that is incomplete or whose maximum
// does not exceed the band before. In the first case band 2 ends at 4000 while band 1 ends at
// 5000, so band 2 is dropped, and band 3 goes with it although its own figures are complete. If
// band 1 fails, the period leaves no row at all.
TEST(InserimentoScaglioni, BandeIncompleteScartate)
{
    struct Caso { const char *nome; std::vector<std::pair<double, double>> bande; size_t righe; };
    const Caso casi[] = {
        {"banda 2 non sopra la banda 1", {{5000, 3}, {4000, 4}, {9000, 5}}, 1},
        {"banda 2 senza tasso", {{5000, 3}, {9000, 0}}, 1},
        {"banda 1 senza tasso: nulla", {{5000, 0}, {9000, 4}}, 0},
        {"quattro bande", {{1000, 4}, {2000, 3}, {3000, 2}, {4000, 1}}, 4},
    };
    for (const Caso &k : casi) {
        // A new editor for each case, so that rows confirmed by one case do not count in the next.
        EditorScaglioni e(d("01-01-2005"), d("31-12-2010"));
        e.ImpostaAl(QStringLiteral("31-12-2005"));
        int b = 1;
        for (const auto &[massimo, tasso] : k.bande) {
            e.ImpostaMassimo(b, c(massimo));
            e.ImpostaTasso(b, c(tasso));
            ++b;
        }
        // Dropped bands give no warning: the outcome is Fatto even when no row was added, so a
        // caller that wants to know must compare the rows.
        const EsitoScaglioni esito = e.Prosegui();
        EXPECT_EQ(esito.tipo, E::Fatto) << k.nome << ": no message";
        EXPECT_EQ(e.righe().size(), k.righe) << k.nome;
        EXPECT_EQ(e.banda(1).massimo, c(0)) << k.nome << ": the entry area is cleared";
        EXPECT_TRUE(e.al().isEmpty()) << k.nome;
    }
}

// SenzaMassimo is a switch: the first call makes a band open-ended, the second undoes it. While it
// is on, the band takes the largest amount of the currency as its maximum, the bands after it are
// emptied and closed, and the button of the band before is off.
TEST(InserimentoScaglioni, SenzaMassimo)
{
    EditorScaglioni e(d("01-01-2005"), d("31-12-2010"));
    e.ImpostaMassimo(1, c(1000));
    // Band 3 gets a value first, so that its later zero proves it was emptied and not merely left
    // blank.
    e.ImpostaMassimo(3, c(7000));
    e.SenzaMassimo(2);
    EXPECT_TRUE(e.banda(2).senzaMassimo);
    EXPECT_EQ(e.banda(2).massimo, c(999999999999.99));
    // Nothing can lie above a band without a maximum, so the next one has no minimum either.
    EXPECT_EQ(e.banda(3).minimo, c(0));
    EXPECT_EQ(e.banda(3).massimo, c(0));
    for (int k : {3, 4}) {
        EXPECT_FALSE(e.banda(k).massimoAbilitato) << k;
        EXPECT_FALSE(e.banda(k).tassoAbilitato) << k;
        EXPECT_FALSE(e.banda(k).pulsanteAbilitato) << k;
    }
    EXPECT_FALSE(e.banda(1).pulsanteAbilitato);
    EXPECT_TRUE(e.banda(2).tassoAbilitato);
    e.SenzaMassimo(2);
    EXPECT_FALSE(e.banda(2).senzaMassimo);
    EXPECT_EQ(e.banda(2).massimo, c(0));
    for (int k : {1, 2, 3, 4})
        EXPECT_TRUE(e.banda(k).pulsanteAbilitato && e.banda(k).massimoAbilitato && e.banda(k).tassoAbilitato) << k;

    e.ScegliValuta(ValutaScaglione::Lire);
    e.SenzaMassimo(2);
    EXPECT_EQ(e.banda(2).massimo, c(1000000000000.0));

    // After a confirmed period whose band 1 had no maximum, every band is open again.
    e.SenzaMassimo(2);
    // Band 2 has just been switched back, since the button of band 1 is off while band 2 is
    // open-ended.
    e.SenzaMassimo(1);
    e.ImpostaTasso(1, c(5));
    e.ImpostaAl(QStringLiteral("31-12-2005"));
    ASSERT_EQ(e.Prosegui().tipo, E::Fatto);
    ASSERT_EQ(e.righe().size(), 1u);
    // The whole band is compared at once. Its own minimum is fed back into the expected value, so
    // the check covers everything else: zero maximum and rate, no open end, and all three controls
    // enabled.
    for (int k : {1, 2, 3, 4})
        EXPECT_EQ(e.banda(k), (BandaScaglione{e.banda(k).minimo, {}, {}, false, true, true, true})) << k;
}

// VerificaAl checks the end date as the box is left. Without an argument it may return a question;
// with false it replaces the date by the final date of the case, with true it keeps what was
// typed. An end equal to the start is accepted, so the shortest period is one day.
TEST(InserimentoScaglioni, ControlloDellaDataFinale)
{
    EditorScaglioni e(d("01-01-2001"), d("30-06-2005"));
    e.ImpostaAl(QStringLiteral("31-12-01"));
    EXPECT_EQ(e.VerificaAl().tipo, E::Fatto);
    EXPECT_EQ(e.al(), QStringLiteral("31-12-2001")) << "the century is added";

    e.ImpostaAl(QStringLiteral("31-12-2005"));
    EsitoScaglioni x = e.VerificaAl();
    ASSERT_EQ(x.tipo, E::Domanda);
    EXPECT_EQ(x.id, M::M6_OltreDataFinale);
    EXPECT_EQ(x.testo, QStringLiteral("E' stata indicata come data finale dello\rscaglione quella del 31-12-2005, che è\r"
                                      "posteriore a quella indicata come \"data finale\"\rnella scheda di inserimento dei "
                                      "dati giuridici\rdella pratica.\rSi vuole spostare in avanti la \"data finale\" della "
                                      "pratica?"));
    // The proposed date travels with the question, so the caller need not parse the box again to
    // move the final date of the case.
    EXPECT_EQ(x.dataProposta, d("31-12-2005"));
    EXPECT_EQ(e.VerificaAl(false).tipo, E::Fatto);
    EXPECT_EQ(e.al(), QStringLiteral("30-06-2005")) << "No: the case's final date";
    // The date is typed again because the No above has already overwritten it with 30-06-2005.
    e.ImpostaAl(QStringLiteral("31-12-2005"));
    EXPECT_EQ(e.VerificaAl(true).tipo, E::Fatto);
    EXPECT_EQ(e.al(), QStringLiteral("31-12-2005")) << "Yes: the date stays as typed";

    e.ImpostaAl(QStringLiteral("31-12-2000"));
    x = e.VerificaAl();
    EXPECT_EQ(x.id, M::M7_FinePrimaDellInizio);
    EXPECT_EQ(x.testo, QStringLiteral("La data finale del periodo\rnon può essere anteriore alla data iniziale"));
    EXPECT_TRUE(x.fuocoAl);

    e.ImpostaAl(QStringLiteral("01-01-2001"));
    EXPECT_EQ(e.VerificaAl().tipo, E::Fatto) << "a one-day period";

    // A day that does not exist is refused as a format error and is not shifted to the nearest
    // valid one.
    e.ImpostaAl(QStringLiteral("31-02-2005"));
    x = e.VerificaAl();
    EXPECT_EQ(x.id, M::DataNonValida);
    EXPECT_EQ(x.testo, QStringLiteral("La data è in un formato non valido"));
    EXPECT_TRUE(x.fuocoAl);

    // A mask holding nothing but blanks and separators counts as empty, not as a malformed date.
    e.ImpostaAl(QStringLiteral("  -  -    "));
    EXPECT_EQ(e.VerificaAl().tipo, E::Fatto) << "an empty box may be left";
}

// VerificaAl lets an empty end date pass, so Prosegui has to refuse it. A refusal adds no row and
// leaves the boxes filled, so the user corrects the date without retyping the bands.
TEST(InserimentoScaglioni, DataFinaleVuota)
{
    EditorScaglioni e(d("01-01-2005"), d("31-12-2010"));
    const EsitoScaglioni x = periodo(e, "  -  -    ", {{1000, 5}});
    EXPECT_EQ(x.id, M::M5_DataFinaleVuota);
    EXPECT_EQ(x.testo, QStringLiteral("La data finale del periodo\rdi riferimento non può essere vuota"));
    EXPECT_TRUE(e.righe().empty());
    EXPECT_EQ(e.banda(1).massimo, c(1000)) << "the entry area keeps its values";
    // A period never ends before it starts, even unchecked.
    EXPECT_EQ(periodo(e, "31-12-2004", {{1000, 5}}).id, M::M7_FinePrimaDellInizio);
    EXPECT_TRUE(e.righe().empty());
}

struct TrePeriodi : ::testing::Test
{
    // Row numbers used by the tests on this fixture: 0 and 1 are the two Lire bands of 2000, 2 is
    // the single Euro band of 2001, 3 and 4 are the two Euro bands of 2002. The next period
    // therefore starts on 01-01-2003.
    EditorScaglioni e{d("01-01-2000"), d("31-12-2010")};
    void SetUp() override
    {
        ASSERT_EQ(e.valuta(), ValutaScaglione::Lire);
        periodo(e, "31-12-2000", {{10000000, 12.5}, {50000000, 10}});
        // The currency is chosen before the bands are typed, because their minimums depend on it.
        e.ScegliValuta(ValutaScaglione::Euro);
        periodo(e, "31-12-2001", {{1000, 5}});
        periodo(e, "31-12-2002", {{2000, 4}, {3000, 3}});
        ASSERT_EQ(e.righe().size(), 5u);
        ASSERT_EQ(e.dal(), d("01-01-2003"));
    }
};

TEST_F(TrePeriodi, SenzaSelezione)
{
    EXPECT_EQ(e.Modifica().id, M::M1_NessunaSelezione);
    const EsitoScaglioni x = e.Cancella();
    EXPECT_EQ(x.id, M::M1_NessunaSelezione);
    EXPECT_EQ(x.testo, QStringLiteral("E' necessario selezionare uno scaglione"));
    EXPECT_TRUE(x.fuocoLista);
    // With no rows there is nothing to select, so the three commands end quietly instead of asking
    // for a selection.
    EditorScaglioni vuoto(d("01-01-2000"), d("31-12-2010"));
    EXPECT_EQ(vuoto.Modifica().tipo, E::Fatto);
    EXPECT_EQ(vuoto.Cancella().tipo, E::Fatto);
    EXPECT_EQ(vuoto.CancellaTutto().tipo, E::Fatto);
}

// Periods follow one another without gaps, so a deletion is accepted just for the last one. A
// refusal moves the selection to row 4, the end of the list, where a deletion is possible.
TEST_F(TrePeriodi, SoloLUltimoSiCancella)
{
    e.Seleziona(2);
    EsitoScaglioni x = e.Cancella();
    EXPECT_EQ(x.id, M::M2_PeriodoIntermedio);
    EXPECT_EQ(x.testo, QStringLiteral("Non è possibile cancellare un inserimento intermedio.\r"
                                      "E' possibile cancellare solo l'ultimo periodo"));
    EXPECT_EQ(e.selezione(), 4);
    EXPECT_EQ(e.righe().size(), 5u);

    e.Seleziona(4);
    x = e.Cancella();
    ASSERT_EQ(x.tipo, E::Domanda);
    EXPECT_EQ(x.testo, QStringLiteral("Si conferma l'eliminazione degli scaglioni\rindicati per il periodo "
                                      "01-01-2002 - 31-12-2002?"));
    EXPECT_EQ(e.Cancella(false).tipo, E::Fatto);
    EXPECT_EQ(e.righe().size(), 5u);
    // Deleting works on the whole period: rows 3 and 4 go together, the selection falls on row 2,
    // now the last, and the next start goes back to the first day of the period removed.
    EXPECT_EQ(e.Cancella(true).tipo, E::Fatto);
    EXPECT_EQ(e.righe().size(), 3u);
    EXPECT_EQ(e.selezione(), 2);
    EXPECT_EQ(e.dal(), d("01-01-2002"));
}

// Modifica loads the period of the selected row into the boxes, whichever of its rows was clicked,
// and locks the end date. Selecting row 1 therefore moves the selection to row 0. The rows stay in
// the list until Prosegui replaces them.
TEST_F(TrePeriodi, ModificaDiUnPeriodoInLire)
{
    e.Seleziona(1);
    ASSERT_EQ(e.Modifica().tipo, E::Fatto);
    EXPECT_FALSE(e.nuovoPeriodo());
    EXPECT_FALSE(e.alAbilitato());
    EXPECT_EQ(e.selezione(), 0) << "the period's first row";
    EXPECT_EQ(e.valuta(), ValutaScaglione::Lire);
    EXPECT_EQ(e.dal(), d("01-01-2000"));
    EXPECT_EQ(e.al(), QStringLiteral("31-12-2000"));
    EXPECT_EQ(e.banda(1).minimo, c(1));
    EXPECT_EQ(e.banda(1).massimo, c(10000000));
    EXPECT_EQ(e.banda(2).minimo, c(10000001));
    EXPECT_EQ(e.banda(2).tasso, c(10));
    EXPECT_EQ(e.banda(3).massimo, c(0));
    // Band 3 has a minimum because band 2 is filled, up to 50.000.000; band 4 has none because
    // band 3 is still empty.
    EXPECT_EQ(e.banda(3).minimo, c(50000001));
    EXPECT_EQ(e.banda(4).minimo, c(0));

    // Confirmed after clicking another period: the modified one goes to the end, the other stays.
    e.Seleziona(3);
    // Prosegui replaces the period that was loaded, not the one selected now. Its two rows leave
    // the front and are appended, so 2001 becomes row 0 and the Lire rows become 3 and 4.
    ASSERT_EQ(e.Prosegui().tipo, E::Fatto);
    ASSERT_EQ(e.righe().size(), 5u);
    EXPECT_EQ(e.righe()[0].dal, d("01-01-2001"));
    EXPECT_EQ(e.righe()[3].dal, d("01-01-2000"));
    EXPECT_EQ(e.righe()[3].valuta, ValutaScaglione::Lire);
    EXPECT_EQ(e.righe()[4].massimo, c(50000000));
    EXPECT_TRUE(e.nuovoPeriodo());
    // It is now the last period, and can be deleted.
    e.Seleziona(4);
    // Last means last in the list and not latest by date: the period of 2000 now qualifies,
    // although 2002 ends later.
    EXPECT_EQ(e.Cancella().tipo, E::Domanda);
}

TEST_F(TrePeriodi, CancellaIlPeriodoInModifica)
{
    e.Seleziona(3);
    e.Modifica();
    // Deleting the very period being modified also ends the modification; otherwise the boxes
    // would hold a period that is no longer in the list.
    ASSERT_EQ(e.Cancella(true).tipo, E::Fatto);
    EXPECT_TRUE(e.nuovoPeriodo());
    EXPECT_EQ(e.dal(), d("01-01-2002"));
    EXPECT_TRUE(e.al().isEmpty());

    // Modifying one period while another (the last) goes leaves the modification as it is.
    e.Seleziona(0);
    e.Modifica();
    e.Seleziona(2);
    // Row 2 is the last one by now, since the period of 2002 went above, so this deletion is
    // allowed while the Lire period is loaded.
    ASSERT_EQ(e.Cancella(true).tipo, E::Fatto);
    EXPECT_FALSE(e.nuovoPeriodo());
    EXPECT_EQ(e.al(), QStringLiteral("31-12-2000"));
}

// A modification follows the same rule as a new entry: without a valid band 1 the period yields no
// rows. Its old row is still taken out, so the count goes from 5 to 4, and a middle period can
// disappear this way although Cancella refuses it.
TEST_F(TrePeriodi, UnaModificaSenzaBandaUnoToglieIlPeriodo)
{
    e.Seleziona(2);
    e.Modifica();
    e.ImpostaTasso(1, c(0));
    ASSERT_EQ(e.Prosegui().tipo, E::Fatto);
    EXPECT_EQ(e.righe().size(), 4u);
    e.Annulla();
    // The next start follows the end of the last row, 31-12-2002, and not the period that
    // disappeared.
    EXPECT_EQ(e.dal(), d("01-01-2003"));
}

TEST_F(TrePeriodi, CancellaTutto)
{
    const EsitoScaglioni x = e.CancellaTutto();
    ASSERT_EQ(x.tipo, E::Domanda);
    EXPECT_EQ(x.testo, QStringLiteral("Si conferma l'eliminazione di tutti gli scaglioni?"));
    e.CancellaTutto(false);
    EXPECT_EQ(e.righe().size(), 5u);
    e.CancellaTutto(true);
    EXPECT_TRUE(e.righe().empty());
    // With the list empty the next period starts again on the start date of the case.
    EXPECT_EQ(e.dal(), d("01-01-2000"));
}

TEST_F(TrePeriodi, RigheDaSalvare)
{
    e.ImpostaAl(QStringLiteral("31-12-2003"));
    e.ImpostaMassimo(1, c(100));
    e.ImpostaTasso(1, c(2));
    // Termina also takes in the period still in the boxes, without a separate Prosegui: five rows
    // from the fixture and one typed here make six.
    ASSERT_EQ(e.Termina().tipo, E::Fatto);
    // The key and the debtor flag come from these arguments and are stamped on every row; the
    // editor is not told them earlier.
    const std::vector<RigaScaglioneArchivio> r = e.RigheDaSalvare(QStringLiteral("CHIAVE"), true);
    ASSERT_EQ(r.size(), 6u);
    // Lire: 1 / 1936,27 = 0,0005 -> 0,00; 10.000.000 / 1936,27 = 5.164,5689 -> 5.164,57.
    EXPECT_EQ(r[0].ImportoMinimoE, c(0));
    EXPECT_EQ(r[0].ImportoMassimoE, c(5164.57));
    EXPECT_EQ(r[0].ImportoMinimo, c(1));
    EXPECT_EQ(r[0].Valuta, QStringLiteral("L"));
    EXPECT_EQ(r[0].Tasso, c(12.5));
    EXPECT_EQ(r[1].DataInizio, d("01-01-2000")) << "band rows take their period's dates";
    EXPECT_EQ(r[1].DataFine, d("31-12-2000"));
    // The end of the first band and the start of the second become the same Euro amount, since one
    // Lira is less than half a cent. Their order can be told from the Lire columns, not from the
    // Euro ones.
    EXPECT_EQ(r[1].ImportoMinimoE, c(5164.57)) << "10.000.001 / 1936,27 = 5.164,5694";
    // Euro rows are not converted: their Euro columns repeat the typed amounts.
    EXPECT_EQ(r[2].ImportoMinimoE, c(0.01));
    EXPECT_EQ(r[2].ImportoMassimoE, c(1000));
    EXPECT_EQ(r[2].Valuta, QStringLiteral("E"));
    EXPECT_EQ(r[5].DataInizio, d("01-01-2003"));
    EXPECT_EQ(r[5].DataFine, d("31-12-2003"));
    for (const RigaScaglioneArchivio &x : r) {
        EXPECT_EQ(x.Chiave, QStringLiteral("CHIAVE"));
        EXPECT_TRUE(x.TassoDebitore);
    }
}

// ---- the table ----------------------------------------------------------------------------------

struct Tabella : ::testing::Test
{
    // Each test gets its own in-memory database, so identifiers start from 1 again and nothing is
    // carried over between tests.
    db::Database db = db::Database::openMemory();
    void SetUp() override { schema::CreaTabella(db, QStringLiteral("Scaglioni")); }
    int conta(const char *condizione) const
    {
        // The condition is pasted into the statement as it is, which suits the fixed texts used in
        // these tests.
        return db.scalar(QStringLiteral("SELECT count(*) FROM Scaglioni WHERE ") + QString::fromLatin1(condizione)).toInt();
    }
};

TEST_F(Tabella, AndataERitorno)
{
    EditorScaglioni e(d("01-01-2000"), d("31-12-2010"));
    periodo(e, "31-12-2000", {{10000000, 12.5}, {50000000, 10}});
    SalvaScaglioni(db, QStringLiteral("K"), false, e.RigheDaSalvare(QStringLiteral("K"), false));
    // The same key is saved for the other side and then another key is saved. The three saves use
    // identifiers 1 to 6, which the check on fresh identifiers relies on.
    SalvaScaglioni(db, QStringLiteral("K"), true, e.RigheDaSalvare(QStringLiteral("K"), true));
    SalvaScaglioni(db, QStringLiteral("ALTRA"), false, e.RigheDaSalvare(QStringLiteral("ALTRA"), false));
    const std::vector<RigaScaglioneArchivio> lette = CaricaScaglioni(db, QStringLiteral("K"), false);
    ASSERT_EQ(lette.size(), 2u);
    EXPECT_EQ(lette[0].IDScaglione, 1);
    EXPECT_EQ(lette[1].IDScaglione, 2);
    EXPECT_EQ(lette[0].ImportoMassimoE, c(5164.57));
    EXPECT_EQ(lette[1].ImportoMinimo, c(10000001));
    const EditorScaglioni riaperto(d("01-01-2000"), d("31-12-2010"), lette);
    // Reopening and saving again must lose nothing. RigheDaSalvare leaves the identifier at zero,
    // as the table assigns it, so the identifiers are zeroed in the copy before comparing.
    EXPECT_EQ(riaperto.RigheDaSalvare(QStringLiteral("K"), false), [&] {
        std::vector<RigaScaglioneArchivio> v = lette;
        for (RigaScaglioneArchivio &x : v)
            x.IDScaglione = 0;
        return v;
    }());

    // Saving again gives fresh identifiers; emptying one side leaves the other and other cases.
    SalvaScaglioni(db, QStringLiteral("K"), false, riaperto.RigheDaSalvare(QStringLiteral("K"), false));
    EXPECT_EQ(conta("Chiave = 'K' AND TassoDebitore = 0 AND IDScaglione > 6"), 2);
    // An empty list is a valid save and means that this key and side have no brackets left.
    SalvaScaglioni(db, QStringLiteral("K"), false, {});
    EXPECT_EQ(conta("Chiave = 'K' AND TassoDebitore = 0"), 0);
    EXPECT_EQ(conta("Chiave = 'K' AND TassoDebitore <> 0"), 2);
    EXPECT_EQ(conta("Chiave = 'ALTRA'"), 2);
}

// A save replaces all rows of a key and side, so a failure halfway must bring the old rows back.
// The test compares the entire table before and after, identifiers included.
TEST_F(Tabella, UnSalvataggioFallitoLasciaLeRighe)
{
    EditorScaglioni e(d("01-01-2005"), d("31-12-2010"));
    periodo(e, "31-12-2005", {{1000, 5}, {2000, 4}, {3000, 3}});
    // This first save has to come before the trigger exists, since it inserts the same rate of 3.
    SalvaScaglioni(db, QStringLiteral("K"), false, e.RigheDaSalvare(QStringLiteral("K"), false));
    const db::Rows prima = db.query(QStringLiteral("SELECT * FROM Scaglioni ORDER BY IDScaglione"));
    db.execScript(QStringLiteral("CREATE TRIGGER pieno BEFORE INSERT ON Scaglioni WHEN NEW.Tasso = 3 "
                                 "BEGIN SELECT RAISE(ABORT, 'disco pieno'); END;"));
    // The trigger fires on the third band, after the first two have been accepted. ABORT undoes
    // just the failing statement, so the rest is restored only if SalvaScaglioni rolls its
    // transaction back.
    EXPECT_THROW(SalvaScaglioni(db, QStringLiteral("K"), false, e.RigheDaSalvare(QStringLiteral("K"), false)), db::Error);
    const db::Rows dopo = db.query(QStringLiteral("SELECT * FROM Scaglioni ORDER BY IDScaglione"));
    ASSERT_EQ(dopo.size(), prima.size());
    for (int i = 0; i < prima.size(); ++i)
        EXPECT_EQ(dopo[i].values(), prima[i].values());
    // No transaction may stay open after the exception, or later work on this connection would end
    // up inside it.
    EXPECT_EQ(db.transactionDepth(), 0);
}

} // namespace

namespace {

// The check returns the message to show, or no value when the date is acceptable. A final date
// equal to the start is accepted, and a year of two digits is read before comparing, so 01-01-09
// passes as 2009.
TEST(CorrezioneDataFinale, Controlli)
{
    const QDate inizio = d("01-01-2005");
    EXPECT_EQ(TestoCorrezioneDataFinale(QStringLiteral("15-03-2010")),
              QStringLiteral("Modificare opportunamente la data finale del conteggio, spostandola almeno alla data del "
                             "15-03-2010"));
    EXPECT_EQ(ControllaNuovaDataFinale(QStringLiteral("  -  -    "), inizio), QStringLiteral("La data non può essere vuota"));
    EXPECT_EQ(ControllaNuovaDataFinale(QStringLiteral("31-12-2004"), inizio),
              QStringLiteral("La data finale non può essere\rantecedente alla data iniziale"));
    EXPECT_EQ(ControllaNuovaDataFinale(QStringLiteral("01-01-2005"), inizio), std::nullopt);
    EXPECT_EQ(ControllaNuovaDataFinale(QStringLiteral("01-01-09"), inizio), std::nullopt);
}

TEST(CasoAperto, SenzaPraticaNessunCaso)
{
    // An empty function removes the provider, and CasoAperto then reports no case.
    ImpostaCasoAperto({});
    EXPECT_FALSE(CasoAperto());
    ImpostaCasoAperto([] { return std::optional<CasoPerScaglioni>(CasoPerScaglioni{QStringLiteral("  "), {}, {}, {}}); });
    EXPECT_FALSE(CasoAperto()) << "a blank key is no case";
    ImpostaCasoAperto([] { return std::optional<CasoPerScaglioni>(CasoPerScaglioni{QStringLiteral("K"), {}, {}, {}}); });
    ASSERT_TRUE(CasoAperto());
    EXPECT_EQ(CasoAperto()->strChiave, QStringLiteral("K"));
    // The provider outlives the test, so it is removed again to keep later tests independent of
    // it.
    ImpostaCasoAperto({});
}

} // namespace
