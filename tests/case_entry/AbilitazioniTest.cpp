// What each panel offers by the dates of the case and the earlier answers, and what it proposes.

#include "BancoPannelli.h"

#include "case_entry/DateLegali.h"
#include "case_entry/TipoTasso.h"

#include "case_entry/AmbienteWizard.h"
#include "ledger/DatiRiferimento.h"
#include "schema/Schema.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace case_entry;
using casetest::Banco;
using casetest::OpzioniBanco;

namespace {

// The records as the walk leaves them before each panel of the table below.
void primaDel(Banco &b, int pannello)
{
    MembriPratica &m = b.w->membri();
    m.bInteressi = true;
    switch (pannello) {
    case 9:
        m.bRivalutazioneSuCapitale = true;
        break;
    case 17:
    case 25:
        for (MembriLato *l : {&m.creditore, &m.debitore}) {
            l->bInteresseLegale = false;
            l->bytTassoFisso = 0;
        }
        b.w->ingressi().creditore.optTipoTasso.scelta = 1;
        b.w->ingressi().debitore.optTipoTasso.scelta = 1;
        m.bTassoDebitore = true;
        break;
    default: break;
    }
}

struct Abilitazione
{
    const char *nome;
    int pannello;
    int opzione; // option index, or the list entry on panels 17 and 25
    QDate inizio;
    bool abilitata;
    QDate fine = QDate(2010, 6, 30);
};

bool abilitata(const Banco &b, int pannello, int opzione)
{
    const IngressiPannelli &in = b.w->ingressi();
    switch (pannello) {
    case 4: return in.optCredito.abilitata(opzione);
    case 6: return in.optSoloInteressi.abilitata(opzione);
    case 9: return in.optIndice.abilitata(opzione);
    case 15: return in.creditore.optTipoTasso.abilitata(opzione);
    case 17: return in.creditore.lstTassoAbilitate[std::size_t(opzione)];
    case 25: return in.debitore.lstTassoAbilitate[std::size_t(opzione)];
    default: return false;
    }
}

class Abilitazioni : public ::testing::TestWithParam<Abilitazione>
{
};

// Each legal date enables from itself on ("dal") or up to itself ("fino al"); the day beside it
// does the opposite.
TEST_P(Abilitazioni, PerData)
{
    const Abilitazione &a = GetParam();
    Banco b(OpzioniBanco{.inizio = a.inizio, .fine = a.fine});
    primaDel(b, a.pannello);
    ASSERT_TRUE(b.w->MostraPannello(a.pannello));
    EXPECT_EQ(abilitata(b, a.pannello, a.opzione), a.abilitata);
}

INSTANTIATE_TEST_SUITE_P(
    DateLegali, Abilitazioni,
    ::testing::Values(
        // Public labour credits: matured by 31-12-1994 (type 2) or from 01-01-1995 (type 3).
        Abilitazione{"Lavoro2Al31121994", 4, 2, QDate(1994, 12, 31), true},
        Abilitazione{"Lavoro3Al31121994", 4, 3, QDate(1994, 12, 31), false},
        Abilitazione{"Lavoro2Al01011995", 4, 2, QDate(1995, 1, 1), false},
        Abilitazione{"Lavoro3Al01011995", 4, 3, QDate(1995, 1, 1), true},
        // Welfare credits: by 30-12-1991 (type 4) or from 31-12-1991 (type 5).
        Abilitazione{"Previdenza4Al30121991", 4, 4, QDate(1991, 12, 30), true},
        Abilitazione{"Previdenza5Al30121991", 4, 5, QDate(1991, 12, 30), false},
        Abilitazione{"Previdenza4Al31121991", 4, 4, QDate(1991, 12, 31), false},
        Abilitazione{"Previdenza5Al31121991", 4, 5, QDate(1991, 12, 31), true},
        // Greater damage on the yields: from 01-03-1988.
        Abilitazione{"RendistatoAl29021988", 6, 2, QDate(1988, 2, 29), false},
        Abilitazione{"BOTAl29021988", 6, 3, QDate(1988, 2, 29), false},
        Abilitazione{"RendistatoAl01031988", 6, 2, QDate(1988, 3, 1), true},
        Abilitazione{"BOTAl01031988", 6, 3, QDate(1988, 3, 1), true},
        // Late payment of D.Lgs. 231/2002: from 08-08-2002.
        Abilitazione{"MoraAl07082002", 15, 2, QDate(2002, 8, 7), false},
        Abilitazione{"MoraAl08082002", 15, 2, QDate(2002, 8, 8), true},
        // The creditor list: yields from 01-03-1988, Euribor from 30-12-1998, the tax rates from
        // 01-01-1974 and the tax-bill rate from 01-01-1991.
        Abilitazione{"ListaBOTLordoAl29021988", 17, 3, QDate(1988, 2, 29), false},
        Abilitazione{"ListaRendistatoNettoAl29021988", 17, 6, QDate(1988, 2, 29), false},
        Abilitazione{"ListaBOTLordoAl01031988", 17, 3, QDate(1988, 3, 1), true},
        Abilitazione{"ListaRendistatoNettoAl01031988", 17, 6, QDate(1988, 3, 1), true},
        Abilitazione{"ListaEuriborAl29121998", 17, kVoceEuribor, QDate(1998, 12, 29), false},
        Abilitazione{"ListaEuriborAl30121998", 17, kVoceEuribor, QDate(1998, 12, 30), true},
        Abilitazione{"ListaRimborsiAl31121973", 17, 12, QDate(1973, 12, 31), false},
        Abilitazione{"ListaDilazioniAl31121973", 17, 14, QDate(1973, 12, 31), false},
        Abilitazione{"ListaRimborsiAl01011974", 17, 12, QDate(1974, 1, 1), true},
        Abilitazione{"ListaDilazioniAl01011974", 17, 14, QDate(1974, 1, 1), true},
        Abilitazione{"ListaCartelleAl31121990", 17, 15, QDate(1990, 12, 31), false},
        Abilitazione{"ListaCartelleAl01011991", 17, 15, QDate(1991, 1, 1), true},
        Abilitazione{"ListaMoraFuoriDallaMora", 17, kVoceMora7, QDate(2009, 1, 1), false},
        // The debtor list offers the yields at any date; its other limits are the creditor's.
        Abilitazione{"ListaDebitoreBOTAl01011985", 25, 3, QDate(1985, 1, 1), true},
        Abilitazione{"ListaDebitoreRendistatoAl01011985", 25, 6, QDate(1985, 1, 1), true},
        Abilitazione{"ListaCreditoreBOTAl01011985", 17, 3, QDate(1985, 1, 1), false},
        Abilitazione{"ListaDebitoreEuriborAl29121998", 25, kVoceEuribor, QDate(1998, 12, 29), false},
        Abilitazione{"ListaDebitoreCartelleAl31121990", 25, 15, QDate(1990, 12, 31), false},
        // Index series: both dates on or after the series' first date.
        Abilitazione{"NICDal31121976", 9, 2, QDate(1976, 12, 31), false},
        Abilitazione{"NICDal01011977", 9, 2, QDate(1977, 1, 1), true},
        Abilitazione{"NIC1988", 9, 2, QDate(1988, 6, 15), true, QDate(1989, 1, 10)},
        Abilitazione{"Produzione1988", 9, 3, QDate(1988, 6, 15), false, QDate(1989, 1, 10)},
        Abilitazione{"Costruzioni1988", 9, 4, QDate(1988, 6, 15), true, QDate(1989, 1, 10)},
        Abilitazione{"FOIBolzano1988", 9, 5, QDate(1988, 6, 15), true, QDate(1989, 1, 10)},
        Abilitazione{"ConsumoBolzano1988", 9, 6, QDate(1988, 6, 15), true, QDate(1989, 1, 10)},
        Abilitazione{"FOISempre", 9, 0, QDate(1957, 1, 1), true},
        Abilitazione{"ScalaMobileNonPerIlValore", 9, 1, QDate(1990, 1, 1), false}),
    [](const ::testing::TestParamInfo<Abilitazione> &i) { return std::string(i.param.nome); });

// Each rule of the table of legal dates, as written.
TEST(DateLegali, Tabella)
{
    EXPECT_EQ(TestoData(DataLegale::FineLavoroPubblico), QStringLiteral("31-12-1994"));
    EXPECT_EQ(TestoData(DataLegale::FinePrevidenziale), QStringLiteral("30-12-1991"));
    EXPECT_EQ(TestoData(DataLegale::RendimentiTitoli), QStringLiteral("01-03-1988"));
    EXPECT_EQ(TestoData(DataLegale::MoraCommerciale), QStringLiteral("08-08-2002"));
    EXPECT_EQ(TestoData(DataLegale::Euribor), QStringLiteral("30-12-1998"));
    EXPECT_EQ(TestoData(DataLegale::VigorePrimeRate), QStringLiteral("01-05-1975"));
    EXPECT_EQ(TestoData(DataLegale::VigoreMoraPrevidenziale), QStringLiteral("09-05-1979"));
    EXPECT_FALSE(Dal(std::nullopt, DataLegale::Euribor));
    EXPECT_FALSE(FinoAl(std::nullopt, DataLegale::Euribor));
    EXPECT_FALSE(PrimaDataIndici(0));
    EXPECT_FALSE(PrimaDataIndici(1));
}

// A remembered answer the dates or the answers before no longer allow gives way to the panel's
// fallback; one they allow is proposed again.
TEST(Proposte, RisposteNonPiuAmmesse)
{
    {
        // Type 2 answered, the start date then moved to 1996: "di valuta".
        Banco b(OpzioniBanco{.inizio = QDate(1996, 1, 1)});
        b.w->stato().arrValoriPannelli[4] = 2;
        ASSERT_TRUE(b.w->MostraPannello(4));
        EXPECT_EQ(b.w->ingressi().optCredito.scelta, 0);
        b.w->stato().arrValoriPannelli[4] = 7;
        b.w->MostraPannello(4);
        EXPECT_EQ(b.w->ingressi().optCredito.scelta, 7);
    }
    {
        // Type 3: "Solo interessi" is not offered; an earlier "Solo interessi" becomes ISTAT.
        Banco b(OpzioniBanco{.inizio = QDate(1996, 1, 1)});
        b.w->ingressi().optCredito.scelta = 3;
        b.w->membri().bMaggiorDanno = true;
        b.w->stato().arrValoriPannelli[6] = 0;
        ASSERT_TRUE(b.w->MostraPannello(6));
        EXPECT_FALSE(b.w->ingressi().optSoloInteressi.abilitata(0));
        EXPECT_EQ(b.w->ingressi().optSoloInteressi.scelta, 1);
        // With no earlier answer the greater damage of type 3 is proposed.
        b.w->stato().arrValoriPannelli[6] = {};
        b.w->ingressi().optSoloInteressi.scelta = 0;
        b.w->MostraPannello(6);
        EXPECT_EQ(b.w->ingressi().optSoloInteressi.scelta, 1);
    }
    {
        // Type 1: no greater-damage question, and no greater damage left from before.
        Banco b;
        b.w->membri().bCreditoDiValuta = false;
        b.w->membri().bCreditoDiValore = true;
        b.w->membri().bMaggiorDanno = true;
        EXPECT_FALSE(b.w->MostraPannello(6));
        EXPECT_FALSE(b.w->membri().bMaggiorDanno);
    }
    {
        // Greater damage: "Altri tassi" and late payment not offered; a remembered "Altri tassi"
        // falls back to the legal rate and the answer becomes 0.
        Banco b;
        b.w->membri().bInteressi = true;
        b.w->membri().bMaggiorDanno = true;
        b.w->stato().arrValoriPannelli[15] = 1;
        ASSERT_TRUE(b.w->MostraPannello(15));
        EXPECT_FALSE(b.w->ingressi().creditore.optTipoTasso.abilitata(1));
        EXPECT_FALSE(b.w->ingressi().creditore.optTipoTasso.abilitata(2));
        EXPECT_EQ(b.w->ingressi().creditore.optTipoTasso.scelta, 0);
        EXPECT_EQ(b.w->stato().arrValoriPannelli[15], ValorePannello(0));
        EXPECT_TRUE(b.w->membri().creditore.bInteresseLegale);
        EXPECT_EQ(b.w->ingressi().creditore.lblTassoAnnuale, QStringLiteral("Tasso annuale di interesse al 15-01-2009: 3,000"));
    }
    {
        // The debtor twin: a late-payment answer with the start moved before 08-08-2002.
        Banco b(OpzioniBanco{.inizio = QDate(2001, 1, 1)});
        b.w->membri().bInteressi = b.w->membri().bTassoDebitore = true;
        b.w->stato().arrValoriPannelli[23] = 2;
        ASSERT_TRUE(b.w->MostraPannello(23));
        EXPECT_EQ(b.w->ingressi().debitore.optTipoTasso.scelta, 0);
        EXPECT_EQ(b.w->stato().arrValoriPannelli[23], ValorePannello(0));
        EXPECT_EQ(b.w->ingressi().debitore.lblTassoAnnuale,
                  QStringLiteral("Tasso annuale di interesse debitore al 01-01-2001: 3,000"));
    }
    {
        // A list answer now disabled (start moved before the yields): the official rate.
        Banco b(OpzioniBanco{.inizio = QDate(1985, 1, 1)});
        primaDel(b, 17);
        b.w->stato().arrValoriPannelli[17] = 5;
        ASSERT_TRUE(b.w->MostraPannello(17));
        EXPECT_EQ(b.w->ingressi().creditore.lstTasso, 2);
        EXPECT_TRUE(b.w->membri().creditore.bTas_Uffi);
        // The late-payment option: its forms only, the first proposed (a case before 2013).
        b.w->ingressi().creditore.optTipoTasso.scelta = 2;
        b.w->stato().arrValoriPannelli[17] = {};
        b.w->ingressi().txtDataInizio = QDate(2009, 1, 1);
        b.w->MostraPannello(17);
        for (int v = 0; v < kVociTasso; ++v)
            EXPECT_EQ(b.w->ingressi().creditore.lstTassoAbilitate[std::size_t(v)], VoceMora(v)) << v;
        EXPECT_EQ(b.w->ingressi().creditore.lstTasso, kVoceMora7);
        EXPECT_TRUE(b.w->membri().creditore.bTas_Mora);
    }
    {
        // FOI answered, the credit type then changed to a labour credit: the sliding scale.
        Banco b;
        b.w->membri().bRivalutazioneSuCapitale = true;
        b.w->membri().bLavoro1 = true;
        b.w->stato().arrValoriPannelli[9] = 0;
        ASSERT_TRUE(b.w->MostraPannello(9));
        EXPECT_EQ(b.w->membri().intIndiciDaUtilizzare, 1);
        EXPECT_EQ(b.w->ingressi().optIndice.scelta, 1);
    }
}

TEST(Proposte, ValoriPredefiniti)
{
    {
        // The final date: today when empty, kept otherwise.
        Banco b;
        b.w->ingressi().txtDataFine.reset();
        b.w->MostraPannello(3);
        EXPECT_EQ(b.w->ingressi().txtDataFine, b.w->ambiente().oggi);
        b.w->ingressi().txtDataFine = QDate(2011, 2, 3);
        b.w->MostraPannello(3);
        EXPECT_EQ(b.w->ingressi().txtDataFine, QDate(2011, 2, 3));
    }
    {
        // Value debt: revaluation "Si", pure capital only; "Senza vincoli" without a value debt:
        // "No", capital and accessories.
        Banco b;
        b.w->membri().bCreditoDiValuta = false;
        b.w->membri().bCreditoDiValore = true;
        b.w->MostraPannello(7);
        b.w->MostraPannello(8);
        EXPECT_EQ(b.w->ingressi().optRivSuCapitale.scelta, 0);
        EXPECT_EQ(b.w->ingressi().optRivSuCosa.scelta, 0);
        Banco c;
        c.w->membri().bSenzaVincoli = true;
        c.w->MostraPannello(7);
        c.w->MostraPannello(8);
        EXPECT_EQ(c.w->ingressi().optRivSuCapitale.scelta, 1);
        EXPECT_EQ(c.w->ingressi().optRivSuCosa.scelta, 1);
    }
    {
        // The instructions name the last index month of the series in use, as the tables hold it,
        // and the menu items that really update the indices.
        Banco b;
        b.tassi.ultimoIndice = QDate(2026, 9, 1);
        b.w->membri().bSenzaVincoli = true;
        b.w->membri().intIndiciDaUtilizzare = 2;
        b.w->MostraPannello(7);
        EXPECT_EQ(b.tassi.serieChiesta, 2);
        EXPECT_EQ(b.w->Vista().istruzioni[7],
                  QStringLiteral("Rispondere \"Sì\" per far calcolare all'elaboratore la rivalutazione monetaria.\n"
                                 "Sono immagazzinati gli indici ISTAT dal 1957; quelli della serie \"Prezzi al consumo\" "
                                 "fino a settembre 2026 (per aggiornarli usare il menu \"Aggiornamento Indici e Tassi\", "
                                 "voce \"Aggiornamento manuale indici ISTAT\", oppure il menu \"Internet\", voce "
                                 "\"Aggiornamento globale dal Web (programma, indici e tassi)\")."));
        // A series without indices says no month.
        Banco c;
        c.w->membri().bSenzaVincoli = true;
        c.w->MostraPannello(7);
        EXPECT_FALSE(c.w->Vista().istruzioni[7].contains(QStringLiteral(" fino a "))) << c.w->Vista().istruzioni[7].toStdString();
    }
    {
        // The category of a saved case is found by name; a name no row has selects none.
        Banco b;
        b.w->membri().bTassoUsura = true;
        b.w->ingressi().creditore.optTipoTasso.scelta = 1;
        b.w->stato().arrValoriPannelli[34] = QStringLiteral("Mutui");
        ASSERT_TRUE(b.w->MostraPannello(34));
        ASSERT_TRUE(b.w->ingressi().grdCategorie);
        EXPECT_EQ(b.w->ingressi().grdCategorie->IDCategoria, 2);
        b.w->stato().arrValoriPannelli[34] = QStringLiteral("Leasing");
        b.w->MostraPannello(34);
        EXPECT_FALSE(b.w->ingressi().grdCategorie);
    }
}

// The points of panel 20 come off the rate when it shows again, so a new answer adds them to the
// bare rate once.
TEST(Proposte, PuntiTolteERimesse)
{
    Banco b;
    b.avvia();
    b.cammina({{15, casetest::opzione("optTipoTasso", 1)},
               {17, [](ControlloreDatiGiuridici &w) { w.SelezionaVoceTasso(Lato::Creditore, 2); }},
               {19, casetest::opzione("optSegnoTasso", 2)},
               {20, [](ControlloreDatiGiuridici &w) { w.ingressi().creditore.txtPunti = num::Currency::fromDouble(1.5); }}});
    const MembriLato &c = b.w->membri().creditore;
    EXPECT_FLOAT_EQ(c.sngPunti, -1.5f);
    EXPECT_EQ(c.curTassoConvenzionale, num::Currency::fromDouble(1.5)); // 3 - 1,5
    b.w->ClicRiga(20);
    EXPECT_EQ(c.curTassoConvenzionale, num::Currency::fromWhole(3)); // the 1,5 back
    EXPECT_EQ(c.sngPunti, 0.0f);
    b.w->ClicRiga(19);
    b.w->ClicRiga(17); // the list again: the bare rate, whatever the points were
    EXPECT_EQ(c.curTassoConvenzionale, num::Currency::fromWhole(3));
    b.cammina({{19, casetest::opzione("optSegnoTasso", 1)}});
    EXPECT_EQ(c.curTassoConvenzionale, num::Currency::fromDouble(4.5)); // 3 + 1,5
    const MembriPratica camminata = b.w->membri();
    ASSERT_TRUE(b.w->FineDatiGiuridici().completata);
    EXPECT_EQ(b.w->membri(), camminata);
}

} // namespace

// The month the instructions name comes from the series' own table: the last month holding a
// value, September here, the months after it not yet published.
TEST(FonteTassiRiferimento, TheLastIndexMonthOfASeries)
{
    testsupport::TempFolder folder;
    const QDate limite(2027, 12, 31);
    db::Database db = schema::CreaArchivio(folder.file("VelsorRiv.mdb"), "k", false, limite);
    db.exec("DELETE FROM IndiciCostoVita");
    db.exec("DELETE FROM IndiciCostoCostruzioni");
    db.exec("INSERT INTO IndiciCostoVita (Anno, GEN, FEB, MAR, APR, MAG, GIU, LUG, AGO, \"SET\", OTT, NOV, DIC) "
            "VALUES (2025, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1), (2026, 120, 120.1, 120.2, 120.3, 120.4, 120.5, 120.6, "
            "120.7, 120.8, 0, 0, 0)");
    const ledger::DatiRiferimento ref = ledger::CaricaDatiRiferimento(db, limite);
    const case_entry::FonteTassiRiferimento fonte(ref);
    EXPECT_EQ(fonte.UltimoIndice(0), std::optional<QDate>(QDate(2026, 9, 1)));
    EXPECT_EQ(fonte.UltimoIndice(4), std::nullopt) << "a series without indices";
}
