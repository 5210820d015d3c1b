// The rate kind the user answers in the legal-data panels, as the grid and the detail tab read it:
// the case walked through the real panels, never a caption written by the test.

#include "BancoPratica.h"
#include "Fixture.h"

#include "case_entry/TipoTasso.h"

#include <gtest/gtest.h>

using namespace case_form;
using namespace casetest;

namespace {

// The money debt of the scenario (10.000.000 Lire from 01-01-1999 to 31-12-2003), at a variable
// conventional rate of the kind `voce` of the special-rate list instead of the legal rate.
struct TipoTasso : ::testing::Test
{
    BancoPratica b;

    void percorri(int voce, const char *dataFine = "31-12-2003", double tassoLibero = 0)
    {
        b.pannelliReali = true;
        b.nuovaPratica(1, 2009);
        b.apriNuova();
        case_entry::ControlloreDatiGiuridici &w = b.m().wizard();
        ASSERT_TRUE(PercorriLegaleLire(w, [this] { b.c().Comando(kCmdAvanti); }, {}, [&](int p) {
            switch (p) {
            case 3: w.ValidaDataFine(QString::fromLatin1(dataFine)); return true;
            case 15: w.SelezionaOpzione(QStringLiteral("optTipoTasso"), 1); return true;  // Convenzionale
            case 16: w.SelezionaOpzione(QStringLiteral("optTassoVF"), 0); return true;    // Variabile
            case 17:
                w.SelezionaVoceTasso(case_entry::Lato::Creditore, voce);
                // What the user types into the free-rate box, read as the window reads its controls.
                if (voce == case_entry::kVoceLibero)
                    w.ingressi().creditore.txtTassoConvenzionale = num::Currency::fromDouble(tassoLibero);
                return true;
            default: return false;
            }
        }));
        ASSERT_TRUE(b.c().Comando(kCmdFineDatiGiuridici)) << b.finestra.attenzioni.join(u'|').toStdString()
                                                          << b.finestra.errori.join(u'|').toStdString();
    }
};

TEST_F(TipoTasso, IlTastoCancSvuotaIlTassoConvenzionaleLibero)
{
    percorri(case_entry::kVoceLibero, "31-12-2003", 7.25);
    // The caption of the kind carries the rate, as the summary line of its panel does.
    EXPECT_EQ(b.m().TassiApplicati().first, QStringLiteral("Convenzionale libero (7,250)"));
    MovimentiModel &g = b.m().movimenti();
    b.movimento(2, "15-03-2000", kPagamento, "1000000");
    g.CompletaTassiRiga(2);
    ASSERT_EQ(g.Riga(2).tassoCred, QStringLiteral("7,250"));
    EXPECT_TRUE(g.CancellaCella(kColTassoCred, 2)) << "the free rate may be emptied";
    EXPECT_TRUE(g.Riga(2).tassoCred.isEmpty());
    EXPECT_FALSE(g.CancellaCella(kColTassoDeb, 2)) << "no debtor rate applies";
    EXPECT_EQ(g.Riga(2).tassoDeb, QStringLiteral("0,000"));
}

TEST_F(TipoTasso, IlTastoCancNonSvuotaUnTassoDelleTabelle)
{
    percorri(case_entry::kVocePrimeRate);
    MovimentiModel &g = b.m().movimenti();
    b.movimento(2, "15-03-2000", kPagamento, "1000000");
    g.CompletaTassiRiga(2);
    const QString tasso = g.Riga(2).tassoCred;
    EXPECT_FALSE(g.CancellaCella(kColTassoCred, 2));
    EXPECT_EQ(g.Riga(2).tassoCred, tasso);
}

// The prime rate is no longer published after 2004: the detail of a period ending later says so,
// and the notice stays when the user goes back to an earlier period.
TEST_F(TipoTasso, IlDettaglioAvvisaDellaFineDelPrimeRate)
{
    for (const auto &[data, tasso] : {std::pair{"01-01-1999", 6.0}, {"01-07-2002", 5.5}, {"01-01-2004", 5.0}})
        b.g.dbArchivio.exec(QStringLiteral("INSERT INTO Tas_Prim (Data, Tasso, Chiave, Causale, TassoAuto) VALUES (?, ?, ?, ?, ?)"),
                            {d(data), tasso, QStringLiteral("VELSOR"), QStringLiteral("Prime rate"), false});
    percorri(case_entry::kVocePrimeRate, "30-06-2005");
    ASSERT_TRUE(b.m().membri().creditore.bTas_Prim);
    ASSERT_TRUE(b.c().Comando(kCmdCalcola)) << b.finestra.errori.join(u'|').toStdString();
    ASSERT_TRUE(b.c().CambiaScheda(kSchedaDettaglio));
    EXPECT_EQ(b.m().dettaglio.avvisi.label4, AvvisiDettaglio::Label4::Nascosto) << "the first period ends in 1999";
    ASSERT_TRUE(b.c().Comando(kCmdUltimo));
    ASSERT_GT(b.m().caso().arrRisultati.numeroRecord(), 1);
    EXPECT_EQ(b.m().dettaglio.avvisi.label4, AvvisiDettaglio::Label4::PrimeRate);
    ASSERT_TRUE(b.c().Comando(kCmdPrimo));
    EXPECT_EQ(b.m().dettaglio.avvisi.label4, AvvisiDettaglio::Label4::PrimeRate) << "once shown it stays";

    // The same periods at the legal rate show no notice.
    BancoPratica legale;
    legale.nuovaPratica(2, 2009);
    legale.apriNuova();
    legale.rispostaLegaleLire();
    legale.m().ingressi().txtDataFine = d("30-06-2005");
    ASSERT_TRUE(legale.c().Comando(kCmdFineDatiGiuridici));
    ASSERT_TRUE(legale.c().Comando(kCmdCalcola));
    ASSERT_TRUE(legale.c().CambiaScheda(kSchedaDettaglio));
    ASSERT_TRUE(legale.c().Comando(kCmdUltimo));
    EXPECT_EQ(legale.m().dettaglio.avvisi.label4, AvvisiDettaglio::Label4::Nascosto);
}

} // namespace
