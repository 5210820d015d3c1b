// The checks of "&Avanti" (ControllaPannello) and of the boxes left by the user.

#include "BancoPannelli.h"

#include "case_entry/TipoTasso.h"
#include "ledger/Riferimenti.h"

#include <gtest/gtest.h>

using namespace case_entry;
using casetest::Banco;
using casetest::OpzioniBanco;
using num::Currency;

namespace {

// One row of the table below. A row is aggregate-initialised in this order, so inserting or moving
// a member shifts the values of each row. The test builds a fresh bench, lets prima alter inputs
// or members, then runs the check of pannello once.
struct Controllo
{
    const char *nome;
    int pannello;
    // Gets both the input boxes and the case members because some checks depend on a member: the
    // category rows differ only in bTassoUsura, set to true for the refusal and false for the
    // acceptance.
    std::function<void(IngressiPannelli &, MembriPratica &)> prima;
    QString messaggio; // empty: accepted
    // Left out, it means that the refusal must name no control, since the test compares it as
    // well. DataFinalePrima relies on this: its message is expected with no focus. For accepted
    // rows it is not looked at.
    std::optional<QString> fuoco = std::nullopt;
};

// Carries only the parameter; the bench is built inside the test, so no row sees the changes of
// another. The rows run as suite "Pannelli/Controlli", apart from the plain "Controlli" tests
// further down.
class Controlli : public ::testing::TestWithParam<Controllo>
{
};

TEST_P(Controlli, MessaggioEFuoco)
{
    const Controllo &c = GetParam();
    Banco b;
    // Set before prima runs, so that a row can still override it.
    b.w->membri().bInteressi = true;
    c.prima(b.w->ingressi(), b.w->membri());
    const std::optional<Rifiuto> r = ControllaPannello(*b.w, c.pannello);
    // An accepted row ends here. The message after << is evaluated only when the expectation
    // fails, that is when r holds a refusal, so an empty r is never dereferenced.
    if (c.messaggio.isEmpty()) {
        EXPECT_FALSE(r) << r->messaggio.toStdString();
        return;
    }
    // Must be an ASSERT: it leaves the test when there is no refusal, and the two lines below
    // dereference r.
    ASSERT_TRUE(r);
    EXPECT_EQ(r->messaggio, c.messaggio);
    EXPECT_EQ(r->fuoco, c.fuoco);
}

// Takes one side's inputs, so the same call serves the creditor rows (panel 17) and the debtor
// rows (panel 25).
void lista(IngressiLato &l, int voce) { l.lstTasso = voce; }

// Shared by a creditor row and a debtor row: the text names the rate and the two dates but not the
// side, so both panels must produce it word for word.
const QString kPrimeRate30041975 = QStringLiteral(
    "Il tasso scelto (Tasso prime-rate interbancario) è entrato in vigore solo con decorrenza dal 01-05-1975. La data "
    "inserita come data da cui decorrono gli interessi (30-04-1975) deve essere modificata dall'utente, non potendo "
    "essere anteriore al 01-05-1975.");

// Limits are mostly tested in pairs, one value on each side: capital 0 is refused and 0.01 passes,
// gross 999.99 is refused against a capital of 1000 and 1000 passes. The lambda at the end turns
// nome into the test name, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Pannelli, Controlli,
    ::testing::Values(
        Controllo{"CapitaleZero", 0, [](IngressiPannelli &in, MembriPratica &) { in.txtCapitale = 0; },
                  kMsgImportoZero, QStringLiteral("txtCapitale")},
        Controllo{"CapitaleUnCentesimo", 0, [](IngressiPannelli &in, MembriPratica &) { in.txtCapitale = 0.01; }, {}},
        Controllo{"LordoMinoreDelCapitale", 1, [](IngressiPannelli &in, MembriPratica &) { in.txtPrecetto = 999.99; },
                  kMsgCapitaleSuperiore, QStringLiteral("txtPrecetto")},
        Controllo{"LordoUgualeAlCapitale", 1, [](IngressiPannelli &in, MembriPratica &) { in.txtPrecetto = 1000; }, {}},
        Controllo{"DataInizialeVuota", 2, [](IngressiPannelli &in, MembriPratica &) { in.txtDataInizio.reset(); },
                  kMsgDataInizialeVuota, QStringLiteral("txtDataInizio")},
        Controllo{"DataFinaleVuota", 3, [](IngressiPannelli &in, MembriPratica &) { in.txtDataFine.reset(); },
                  kMsgDataFinaleVuota, QStringLiteral("txtDataFine")},
        Controllo{"DataFinalePrima", 3,
                  [](IngressiPannelli &in, MembriPratica &) { in.txtDataFine = in.txtDataInizio->addDays(-1); },
                  kMsgDataInizialePiuRecente},
        Controllo{"DateUguali", 3, [](IngressiPannelli &in, MembriPratica &) { in.txtDataFine = in.txtDataInizio; }, {}},
        Controllo{"NICPrimaDel1977", 9,
                  [](IngressiPannelli &in, MembriPratica &) {
                      in.optIndice.scelta = 2;
                      // One day before the index starts. The message quotes both dates, the limit
                      // and the one entered, so changing this date means changing the expected
                      // text too.
                      in.txtDataInizio = QDate(1976, 12, 31);
                  },
                  QStringLiteral("L'indice scelto (Prezzi al consumo) è entrato in vigore solo con decorrenza dal "
                                 "01-01-1977. La data inserita come data da cui decorrono gli interessi (31-12-1976) "
                                 "deve essere modificata dall'utente, non potendo essere anteriore al 01-01-1977.")},
        Controllo{"NICDal1977", 9,
                  [](IngressiPannelli &in, MembriPratica &) {
                      in.optIndice.scelta = 2;
                      // The starting day itself is accepted: the limit is inclusive.
                      in.txtDataInizio = QDate(1977, 1, 1);
                  },
                  {}},
        Controllo{"TassoFissoZero", 16, [](IngressiPannelli &in, MembriPratica &) { in.creditore.optTassoVF.scelta = 1; },
                  kMsgPercentualeZero, QStringLiteral("txtTasso1")},
        Controllo{"TassoVariabileSenzaTassoFisso", 16,
                  [](IngressiPannelli &in, MembriPratica &) { in.creditore.optTassoVF.scelta = 0; }, {}},
        Controllo{"TassoFissoDebitoreZero", 24, [](IngressiPannelli &in, MembriPratica &) { in.debitore.optTassoVF.scelta = 1; },
                  kMsgPercentualeZero, QStringLiteral("txtTasso1_Deb")},
        Controllo{"TassoLiberoZero", 17, [](IngressiPannelli &in, MembriPratica &) { lista(in.creditore, kVoceLibero); },
                  kMsgTassoLibero, QStringLiteral("txtTassoConvenzionale")},
        Controllo{"TassoLiberoDebitoreZero", 25, [](IngressiPannelli &in, MembriPratica &) { lista(in.debitore, kVoceLibero); },
                  kMsgTassoLibero, QStringLiteral("txtTassoConvenzionale_Deb")},
        Controllo{"TassoLiberoDigitato", 17,
                  [](IngressiPannelli &in, MembriPratica &) {
                      lista(in.creditore, kVoceLibero);
                      // The only difference from TassoLiberoZero, which chooses the same entry and
                      // is refused: the rate above zero makes it pass.
                      in.creditore.txtTassoConvenzionale = Currency::fromDouble(7.5);
                  },
                  {}},
        // Any other kind with its free-rate box at 0 passes.
        Controllo{"UfficialeConCasellaZero", 17, [](IngressiPannelli &in, MembriPratica &) { lista(in.creditore, 2); }, {}},
        Controllo{"PrimeRate30041975", 17,
                  [](IngressiPannelli &in, MembriPratica &) {
                      lista(in.creditore, kVocePrimeRate);
                      in.txtDataInizio = QDate(1975, 4, 30);
                  },
                  kPrimeRate30041975},
        Controllo{"PrimeRateDebitore30041975", 25,
                  [](IngressiPannelli &in, MembriPratica &) {
                      lista(in.debitore, kVocePrimeRate);
                      // The start date belongs to the whole case, not to a side, so the debtor's
                      // rate is checked against the same box as the creditor's.
                      in.txtDataInizio = QDate(1975, 4, 30);
                  },
                  kPrimeRate30041975},
        Controllo{"PrimeRate01051975", 17,
                  [](IngressiPannelli &in, MembriPratica &) {
                      lista(in.creditore, kVocePrimeRate);
                      // The day after the refused 30-04-1975, and the first one accepted for this
                      // rate.
                      in.txtDataInizio = QDate(1975, 5, 1);
                  },
                  {}},
        Controllo{"Ufficiale31121956", 17,
                  [](IngressiPannelli &in, MembriPratica &) {
                      lista(in.creditore, 2);
                      // The entry is the one UfficialeConCasellaZero accepts with the bench's own
                      // start date; here only the date causes the refusal.
                      in.txtDataInizio = QDate(1956, 12, 31);
                  },
                  QStringLiteral("Il tasso scelto (Tasso ufficiale di riferimento) è entrato in vigore solo con "
                                 "decorrenza dal 01-01-1957. La data inserita come data da cui decorrono gli interessi "
                                 "(31-12-1956) deve essere modificata dall'utente, non potendo essere anteriore al "
                                 "01-01-1957.")},
        Controllo{"MoraPrevidenziale08051979", 25,
                  [](IngressiPannelli &in, MembriPratica &) {
                      lista(in.debitore, 8);
                      // This rate starts in mid-month, so the row also proves that the comparison
                      // goes down to the day: 08-05-1979 is refused although month and year match
                      // the limit.
                      in.txtDataInizio = QDate(1979, 5, 8);
                  },
                  QStringLiteral("Il tasso scelto (Tasso di differimento o mora previdenziale) è entrato in vigore "
                                 "solo con decorrenza dal 09-05-1979. La data inserita come data da cui decorrono gli "
                                 "interessi (08-05-1979) deve essere modificata dall'utente, non potendo essere "
                                 "anteriore al 09-05-1979.")},
        Controllo{"OperePubbliche01091963", 17,
                  [](IngressiPannelli &in, MembriPratica &) {
                      lista(in.creditore, 9);
                      in.txtDataInizio = QDate(1963, 9, 1);
                  },
                  {}},
        Controllo{"PuntiZero", 20, [](IngressiPannelli &, MembriPratica &) {}, kMsgPercentualeZero, QStringLiteral("txtPunti")},
        Controllo{"PuntiDebitoreZero", 27, [](IngressiPannelli &, MembriPratica &) {}, kMsgPercentualeZero,
                  QStringLiteral("txtPunti_Deb")},
        Controllo{"Punti", 20, [](IngressiPannelli &in, MembriPratica &) { in.creditore.txtPunti = Currency::fromDouble(0.25); }, {}},
        Controllo{"NessunaCategoria", 34, [](IngressiPannelli &, MembriPratica &m) { m.bTassoUsura = true; },
                  kMsgCategoria, QStringLiteral("grdCategorie")},
        Controllo{"CategoriaSenzaVerifica", 34, [](IngressiPannelli &, MembriPratica &m) { m.bTassoUsura = false; }, {}},
        Controllo{"SenzaControlli", 5, [](IngressiPannelli &, MembriPratica &) {}, {}}),
    [](const ::testing::TestParamInfo<Controllo> &i) { return std::string(i.param.nome); });

// An empty gross amount becomes the capital and is accepted.
TEST(Controlli, LordoVuotoDiventaIlCapitale)
{
    Banco b;
    b.w->ingressi().txtPrecetto = 0;
    // The check also writes to the inputs: it passes the zero and fills the box with the bench's
    // capital, 1000. A gross amount that is entered but lower, such as 999.99, is refused instead.
    EXPECT_FALSE(ControllaPannello(*b.w, 1));
    EXPECT_DOUBLE_EQ(b.w->ingressi().txtPrecetto, 1000);
}

// Dates past those the revaluation covers: the notice, once, and the answer accepted; none in an
// implied-rate case.
TEST(Controlli, AvvisoDellaCopertura)
{
    Banco b;
    b.w->ingressi().txtDataFine = b.w->ambiente().datDataLimite.addDays(1);
    EXPECT_FALSE(ControllaPannello(*b.w, 3));
    EXPECT_EQ(b.finestra.informazioni, QStringList{ledger::TestoAvvisoDateRivalutazione(b.w->ambiente().datDataLimite)});
    // The last covered day itself. The list of notices is not cleared in between, so a size still
    // at 1 means this second call added none.
    b.w->ingressi().txtDataFine = b.w->ambiente().datDataLimite;
    EXPECT_FALSE(ControllaPannello(*b.w, 3));
    EXPECT_EQ(b.finestra.informazioni.size(), 1);

    // A second bench, so that its list of notices starts empty; the end date is again one day past
    // the limit, leaving the implied rate as the difference.
    Banco i(OpzioniBanco{.implicito = true});
    i.w->ingressi().txtDataFine = i.w->ambiente().datDataLimite.addDays(1);
    EXPECT_FALSE(ControllaPannello(*i.w, 3));
    EXPECT_TRUE(i.finestra.informazioni.isEmpty());
}

// A refusal through "&Avanti": the message, the focus back, nothing recorded; the replay checks
// nothing.
TEST(Controlli, AvantiRifiutaERiesecuzioneNo)
{
    Banco b;
    b.avvia();
    b.w->ingressi().txtCapitale = 0;
    const VistaWizard v = b.w->Avanti();
    EXPECT_EQ(v.pannelloVisibile, 0);
    EXPECT_EQ(b.finestra.attenzioni, QStringList{kMsgImportoZero});
    EXPECT_EQ(v.fuoco, QStringLiteral("txtCapitale"));
    // The line of panel 0 stays unanswered because the refusal comes before the answer is
    // recorded.
    EXPECT_FALSE(v.righe[0].risposto);

    Banco r;
    r.avvia();
    r.cammina({{15, casetest::opzione("optTipoTasso", 1)}, {16, [](ControlloreDatiGiuridici &w) {
                                                                // Option 1 is the fixed rate, whose panel refuses a
                                                                // zero percentage (see TassoFissoZero); the 4 typed
                                                                // next lets the walk get past panel 16.
                                                                w.SelezionaOpzione(QStringLiteral("optTassoVF"), 1);
                                                                w.ingressi().creditore.txtTasso1 = Currency::fromWhole(4);
                                                            }}});
    // Boxes emptied afterwards: the replay records them as they stand, with no message.
    r.w->ingressi().creditore.txtTasso1 = Currency{};
    // Capital and fixed rate are now both zero, values that "&Avanti" would refuse on panels 0 and
    // 16. If the replay ran the checks, it would show here.
    r.w->ingressi().txtCapitale = 0;
    // Drops whatever the walk may have left, so that the last expectation concerns the replay
    // alone.
    r.finestra.attenzioni.clear();
    EXPECT_TRUE(r.w->FineDatiGiuridici().completata);
    EXPECT_TRUE(r.finestra.attenzioni.isEmpty());
}

} // namespace
