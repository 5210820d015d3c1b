// A case that needs a value its table does not hold for a date says so, naming the table and the
// period, before the results: a rate table empty or starting late, yields that end early, usury
// averages that start late.

#include "ConteggioFixture.h"

#include "ledger/Riferimenti.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ledger;
using namespace conteggiotest;

namespace {

RigaTasso tasso(const char *data, float t) { return RigaTasso{d(data), t, QStringLiteral("VELSOR"), QStringLiteral("riga")}; }

RigaRendimento rendimento(int anno, int mese, double lordo)
{
    return RigaRendimento{QDate(anno, mese, 1), lordo, lordo * 0.875, QStringLiteral("VELSOR")};
}

DatiRiferimento::Contenuto tabelle()
{
    DatiRiferimento::Contenuto c;
    c.tassi[size_t(TabellaTassi::Tas_Lega)] = {tasso("01-01-1997", 5.0f), tasso("01-01-1999", 2.5f)};
    c.tassi[size_t(TabellaTassi::Tas_Uffi)] = {tasso("01-01-1999", 3.0f), tasso("09-04-1999", 2.5f)};
    // The yields of two months only: January and February 2008.
    c.rendistato = {rendimento(2008, 1, 4.4), rendimento(2008, 2, 4.2)};
    c.tassiUsura.push_back({d("01-01-2010"), d("31-03-2010"), 1, QStringLiteral("E"), 0.0, 1e12, 6.0});
    c.tassiUsura.push_back({d("01-04-2010"), d("30-06-2010"), 1, QStringLiteral("E"), 0.0, 1e12, 8.0});
    c.categorie.push_back({1, QStringLiteral("Mutui")});
    return c;
}

QString tabellaSenzaTasso(const char *nome, const char *lato, const char *periodo)
{
    return QStringLiteral("Attenzione: la tabella \"%1\" (tasso %2) non contiene il tasso per il periodo %3: per quel "
                          "periodo gli interessi non sono calcolati su un tasso della tabella; i valori mancanti si "
                          "inseriscono dal menu \"Aggiornamento Indici e Tassi\".")
        .arg(QString::fromUtf8(nome), QString::fromUtf8(lato), QString::fromUtf8(periodo));
}

struct CasoTabella
{
    const char *nome;
    const char *inizio, *fine;
    std::function<void(DatiConteggio &)> scegli;
    QString atteso; // empty: no notice
};

TEST(TabelleIncomplete, EachKindOfGapIsNamedWithItsPeriod)
{
    auto ref = riferimenti(tabelle());
    const CasoTabella casi[] = {
        {"an empty table: the prime rate, to its last day of 2004", "01-06-2003", "30-06-2006",
         [](DatiConteggio &c) { c.parametri.creditore.bTas_Prim = true; },
         tabellaSenzaTasso("Tasso prime-rate interbancario", "creditore", "dal 01-06-2003 al 31-12-2004")},
        {"a table that starts late: the reference rate before 1999", "15-03-1997", "31-12-2000",
         [](DatiConteggio &c) { c.parametri.creditore.bTas_Uffi = true; },
         tabellaSenzaTasso("Tasso ufficiale di riferimento", "creditore", "dal 15-03-1997 al 31-12-1998")},
        {"the debtor side's table", "01-01-2001", "31-12-2001",
         [](DatiConteggio &c) {
             c.parametri.creditore.bInteresseLegale = true;
             c.parametri.bTassoDebitore = true;
             c.parametri.debitore.bTas_INPS = true;
         },
         tabellaSenzaTasso("Tasso di differimento e mora previdenziale", "debitore", "dal 01-01-2001 al 31-12-2001")},
        {"yields that end early, before and after", "01-12-2007", "30-04-2008",
         [](DatiConteggio &c) { c.parametri.creditore.bTas_Rendistato = true; },
         tabellaSenzaTasso("Tasso di rendimento dei titoli di Stato", "creditore",
                           "dal 01-12-2007 al 31-12-2007, dal 01-03-2008 al 30-04-2008")},
        {"greater damage at yields that end early", "01-01-2008", "31-05-2008",
         [](DatiConteggio &c) {
             c.pratica.MaggiorDanno = true;
             c.pratica.Rendistato = true;
         },
         QStringLiteral("Attenzione: la tabella \"Tasso di rendimento dei titoli di Stato\" non contiene i rendimenti "
                        "per il periodo dal 01-03-2008 al 31-05-2008: per quel periodo il maggior danno non è calcolato "
                        "sui rendimenti della tabella; i valori mancanti si inseriscono dal menu \"Aggiornamento "
                        "Indici e Tassi\".")},
        {"a table that holds the whole period", "01-01-1998", "31-12-2001",
         [](DatiConteggio &c) { c.parametri.creditore.bInteresseLegale = true; }, QString()},
        {"a fixed rate reads no table", "01-01-1900", "31-12-1901", [](DatiConteggio &) {}, QString()},
    };
    for (const CasoTabella &k : casi) {
        SCOPED_TRACE(k.nome);
        DatiConteggio c = caso(ref, 1000, k.inizio, k.fine, 3);
        k.scegli(c);
        const EsitoConteggio e = CalcolaPratica(c);
        ASSERT_FALSE(e.errore) << e.errore->toStdString();
        if (k.atteso.isEmpty()) {
            EXPECT_TRUE(e.avvisiTabelle.isEmpty()) << e.avvisiTabelle.join(u'|').toStdString();
            continue;
        }
        // Shown before the results, and kept for the reports' notes.
        ASSERT_FALSE(e.avvisi.isEmpty());
        EXPECT_EQ(e.avvisi.front(), k.atteso);
        // (A greater damage also meets the empty ISTAT series, whose notice follows.)
        EXPECT_EQ(e.avvisiTabelle.value(0), k.atteso);
    }
}

// The prime rate accrues 0 after 2004 whatever its table holds: a case at it from 01-01-2005 is
// told so for those days, on the side that reads it; one that ends by 2004 is not.
TEST(TabelleIncomplete, ThePrimeRateAfter2004IsNamed)
{
    DatiRiferimento::Contenuto t = tabelle();
    t.tassi[size_t(TabellaTassi::Tas_Prim)] = {tasso("01-01-1995", 9.0f), tasso("01-06-2004", 3.5f)};
    auto ref = riferimenti(t);
    const QString dopo = QStringLiteral("Attenzione: il tasso prime-rate interbancario (tasso %1) non è più rilevato "
                                        "dall'A.B.I. dal 01-01-2005: per il periodo %2 non c'è alcun tasso e gli "
                                        "interessi sono calcolati allo 0%.");
    const struct
    {
        const char *nome, *inizio, *fine;
        bool debitore;
        QStringList attesi;
    } casi[] = {
        {"the whole case after 2004", "01-01-2020", "31-12-2024", false,
         {dopo.arg(QStringLiteral("creditore"), QStringLiteral("dal 01-01-2020 al 31-12-2024"))}},
        {"across the end", "01-01-2000", "30-06-2005", false,
         {dopo.arg(QStringLiteral("creditore"), QStringLiteral("dal 01-01-2005 al 30-06-2005"))}},
        {"the debtor side", "01-01-2006", "31-12-2006", true,
         {dopo.arg(QStringLiteral("debitore"), QStringLiteral("dal 01-01-2006 al 31-12-2006"))}},
        {"ending on 31-12-2004", "01-01-2003", "31-12-2004", false, {}},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.nome);
        DatiConteggio c = caso(ref, 1000, k.inizio, k.fine, 3);
        if (k.debitore) {
            c.parametri.creditore.bInteresseLegale = true;
            c.parametri.bTassoDebitore = true;
            c.parametri.debitore.bTas_Prim = true;
        } else {
            c.parametri.creditore.bTas_Prim = true;
        }
        const EsitoConteggio e = CalcolaPratica(c);
        ASSERT_FALSE(e.errore) << e.errore->toStdString();
        EXPECT_EQ(e.avvisiTabelle, k.attesi);
        for (const QString &a : k.attesi)
            EXPECT_TRUE(e.avvisi.contains(a)) << e.avvisi.join(u'|').toStdString();
    }
    // The empty table before 2005 and the rule after it: both periods named.
    auto vuota = riferimenti(tabelle());
    DatiConteggio c = caso(vuota, 1000, "01-01-2000", "30-06-2005", 3);
    c.parametri.creditore.bTas_Prim = true;
    const EsitoConteggio e = CalcolaPratica(c);
    EXPECT_EQ(e.avvisiTabelle,
              (QStringList{tabellaSenzaTasso("Tasso prime-rate interbancario", "creditore", "dal 01-01-2000 al 31-12-2004"),
                           dopo.arg(QStringLiteral("creditore"), QStringLiteral("dal 01-01-2005 al 30-06-2005"))}));
}

// Every statutory table, on either side, over a case that starts before its first row and runs
// past its last: the days before are named; after the last row its rate stays in force (a
// statutory rate holds until changed), so nothing is named for them.
TEST(TabelleIncomplete, EveryStatutoryTableBeforeItsStartAndPastItsEnd)
{
    const struct
    {
        TabellaTassi tabella;
        bool SceltaTassoLato::*tipo;
    } tabelleStatutarie[] = {
        {TabellaTassi::Tas_Lega, &SceltaTassoLato::bInteresseLegale},
        {TabellaTassi::Tas_Uffi, &SceltaTassoLato::bTas_Uffi},
        {TabellaTassi::Tas_INPS, &SceltaTassoLato::bTas_INPS},
        {TabellaTassi::Tas_OOPP, &SceltaTassoLato::bTas_OOPP},
        {TabellaTassi::Tas_Mora, &SceltaTassoLato::bTas_Mora},
        {TabellaTassi::Tas_Fondiario, &SceltaTassoLato::bTas_Fondiario},
        {TabellaTassi::Tas_Ritardo, &SceltaTassoLato::bTas_Ritardo},
        {TabellaTassi::Tas_Dilazioni, &SceltaTassoLato::bTas_Dilazioni},
        {TabellaTassi::Tas_MoraPagamento, &SceltaTassoLato::bTas_MoraPagamento},
    };
    for (const auto &k : tabelleStatutarie) {
        for (const bool debitore : {false, true}) {
            SCOPED_TRACE(NomeVisibileTabellaTassi(k.tabella).toStdString() + (debitore ? " debitore" : " creditore"));
            DatiRiferimento::Contenuto t;
            for (auto &tabella : t.tassi)
                tabella = {tasso("01-01-1990", 4.0f)};
            t.tassi[size_t(k.tabella)] = {tasso("01-07-2010", 3.0f), tasso("01-01-2011", 2.0f)};
            auto ref = riferimenti(t);
            DatiConteggio c = caso(ref, 1000, "01-01-2010", "31-12-2013", 3);
            SceltaTassoLato &lato = debitore ? c.parametri.debitore : c.parametri.creditore;
            if (debitore) {
                c.parametri.bTassoDebitore = true;
                c.parametri.creditore.bTas_Uffi = k.tabella != TabellaTassi::Tas_Uffi;
                c.parametri.creditore.bInteresseLegale = k.tabella == TabellaTassi::Tas_Uffi;
            }
            lato.*(k.tipo) = true;
            const EsitoConteggio e = CalcolaPratica(c);
            ASSERT_FALSE(e.errore) << e.errore->toStdString();
            EXPECT_EQ(e.avvisiTabelle, QStringList{tabellaSenzaTasso(NomeVisibileTabellaTassi(k.tabella).toUtf8().constData(),
                                                                     debitore ? "debitore" : "creditore",
                                                                     "dal 01-01-2010 al 30-06-2010")});
        }
    }
}

// A usury check over 2009-2010 with averages from 2010 only: the periods of 2009 are not checked,
// and the calculation says so; the checked quarters keep their verdicts.
TEST(TabelleIncomplete, UsuryCheckBeforeTheFirstAverages)
{
    auto ref = riferimenti(tabelle());
    DatiConteggio c = caso(ref, 1000, "01-07-2009", "30-06-2010", 12);
    c.parametri.bTassoUsura = true;
    c.pratica.CategoriaOperazione = 1;
    c.righeGenerate = {generata("30-09-2009", "cambio tasso usura"), generata("31-12-2009", "cambio tasso usura"),
                       generata("31-03-2010", "cambio tasso usura")};
    const EsitoConteggio e = CalcolaPratica(c);
    ASSERT_FALSE(e.errore) << e.errore->toStdString();
    const QString atteso = QStringLiteral(
        "Attenzione: la tabella dei tassi medi (usura) non contiene il tasso soglia della pratica per il periodo dal "
        "01-07-2009 al 31-12-2009: per quel periodo la verifica dell'usura non è stata eseguita; i valori mancanti si "
        "inseriscono dal menu \"Aggiornamento Indici e Tassi\".");
    EXPECT_TRUE(e.avvisi.contains(atteso)) << e.avvisi.join(u'|').toStdString();
    EXPECT_EQ(e.avvisiTabelle, QStringList{atteso});
    ASSERT_EQ(e.arrRisultati.numeroRecord(), 4);
    EXPECT_EQ(e.arrRisultati.record(1).strMessaggioUsura, QString());
    EXPECT_EQ(e.arrRisultati.record(2).strMessaggioUsura, QString());
    // 12 % against thresholds of 9 % and 12 %.
    EXPECT_EQ(e.arrRisultati.record(3).strMessaggioUsura,
              QStringLiteral("ALLARME: il tasso convenzionale supera il tasso-soglia"));

    // Before 02-04-1997 no threshold existed: nothing to say.
    DatiConteggio prima = caso(ref, 1000, "01-01-1996", "31-03-1997", 12);
    prima.parametri.bTassoUsura = true;
    prima.pratica.CategoriaOperazione = 1;
    EXPECT_TRUE(CalcolaPratica(prima).avvisiTabelle.isEmpty());
}

// A payment dated on the final date leaves a period of no days after it: nothing to check there,
// so no gap is told, though the threshold of the day after is not in the table.
TEST(TabelleIncomplete, APaymentOnTheFinalDateLeavesNoGapToTell)
{
    auto ref = riferimenti(tabelle());
    DatiConteggio c = caso(ref, 1000, "01-01-2010", "30-06-2010", 5);
    c.parametri.bTassoUsura = true;
    c.pratica.CategoriaOperazione = 1;
    c.righeGenerate = {generata("31-03-2010", "cambio tasso usura")};
    c.movimenti = {movimento("30-06-2010", -100, std::nullopt)};
    const EsitoConteggio e = CalcolaPratica(c);
    ASSERT_FALSE(e.errore) << e.errore->toStdString();
    EXPECT_TRUE(e.avvisiTabelle.isEmpty()) << e.avvisiTabelle.join(u'|').toStdString();
    for (const QString &a : e.avvisi)
        EXPECT_FALSE(a.contains(QStringLiteral("tasso soglia"))) << a.toStdString();
}

// A quarter past the averages table is told from its first day, as its row shows it: the table
// holds the threshold of 30-06-2010, the day the quarter row opens the next period.
TEST(TabelleIncomplete, AGapIsToldFromThePeriodsFirstDay)
{
    auto ref = riferimenti(tabelle());
    DatiConteggio c = caso(ref, 1000, "01-01-2010", "30-09-2010", 5);
    c.parametri.bTassoUsura = true;
    c.pratica.CategoriaOperazione = 1;
    c.righeGenerate = {generata("31-03-2010", "cambio tasso usura"), generata("30-06-2010", "cambio tasso usura")};
    const EsitoConteggio e = CalcolaPratica(c);
    ASSERT_FALSE(e.errore) << e.errore->toStdString();
    ASSERT_EQ(e.avvisiTabelle.size(), 1) << e.avvisiTabelle.join(u'|').toStdString();
    EXPECT_TRUE(e.avvisiTabelle.front().contains(QStringLiteral("per il periodo dal 01-07-2010 al 30-09-2010:")))
        << e.avvisiTabelle.front().toStdString();
}

TEST(TabelleIncomplete, PeriodsWithoutARate)
{
    auto ref = riferimenti(tabelle());
    const DatiRiferimento &r = *ref;
    // A case inside the table's rows: nothing.
    EXPECT_TRUE(PeriodiSenzaTasso(r, TabellaTassi::Tas_Uffi, d("01-01-1999"), d("31-12-2030")).empty());
    // Ending before the first row: the whole case.
    EXPECT_EQ(PeriodiSenzaTasso(r, TabellaTassi::Tas_Uffi, d("01-01-1990"), d("30-06-1990")),
              (std::vector<PeriodoScoperto>{{d("01-01-1990"), d("30-06-1990")}}));
    // The prime rate only up to 2004: a case after it needs none.
    EXPECT_TRUE(PeriodiSenzaTasso(r, TabellaTassi::Tas_Prim, d("01-01-2005"), d("31-12-2006")).empty());
    EXPECT_EQ(PeriodiSenzaTasso(r, TabellaTassi::Rendistato, d("15-02-2008"), d("01-03-2008")),
              (std::vector<PeriodoScoperto>{{d("01-03-2008"), d("01-03-2008")}}));
}

} // namespace
