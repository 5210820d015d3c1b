// A whole case through the case window's model: the legal data, the movements, the calculation,
// the summary, the save and a second opening, with the figures worked out by hand.
//
// 10.000.000 Lire lent on 01-01-1999 (the first day bears no interest), interest only at the
// legal rate (2,5 % in 1999-2000, 3,5 % in 2001, 3 % from 2002), 365-day years; 2.000.000 Lire
// paid on 30-06-2001 to capital; a new capital of 1.000,00 Euro on 01-07-2003; final date
// 31-12-2003. In Euro (Lire / 1936,27 to 5 decimals, half to even):
//   C1 = 5.164,56899; the payment 1.032,91380; C2 = C1 - 1.032,91380 = 4.131,65519;
//   C3 = C2 + 1.000 = 5.131,65519.
// Interest = rate / 100 / 365 * days * capital, the periods cut at each rate change and movement:
//   01-01-1999 .. 31-12-2000   730 days at 2,5 % on C1   258,2284495
//   .. 30-06-2001              181 days at 3,5 % on C1    89,6371084
//   .. 31-12-2001              184 days at 3,5 % on C2    72,8982450
//   .. 01-07-2003              547 days at 3 %   on C2   185,7546895
//   .. 31-12-2003              183 days at 3 %   on C3    77,1857178
//   total                                               683,7042101
// Balance C3 + interest = 5.815,3594001.

#include "BancoPratica.h"
#include "Fixture.h"

#include "case_form/ScritturaMovimenti.h"

#include "ledger/Calendario.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace case_form;
using namespace casetest;

namespace {

constexpr double kInteressi = 258.2284495 + 89.63710836068493 + 72.89824499616438 + 185.75468950109587 +
                              77.18571778931505;
constexpr double kC3 = 5164.56899 - 1032.91380 + 1000;

struct PraticaCompleta : ::testing::Test
{
    BancoPratica b;
    QString chiave;

    void SetUp() override
    {
        chiave = b.nuovaPratica(12, 2009);
        b.pannelliReali = true;
        b.apriNuova();
        b.percorriLegaleLire();
    }

    void movimenti()
    {
        b.movimento(2, "30-06-2001", kPagamento, "2.000.000", kAlCapitale);
        b.movimento(3, "01-07-2003", kNuovoCapitale, "1.000,00");
    }

    // Legal data, then the payments tab with the two movements, then the calculation.
    void calcola()
    {
        ASSERT_TRUE(b.c().CambiaScheda(kSchedaPagamenti));
        movimenti();
        ASSERT_TRUE(b.c().Comando(kCmdCalcola)) << b.finestra.errori.join(u'|').toStdString();
    }
};

TEST_F(PraticaCompleta, IlRiepilogoRiportaICalcoliFattiAMano)
{
    calcola();
    const ModelloPratica &m = b.m();
    EXPECT_EQ(m.intScheda, kSchedaRiepilogo);
    ASSERT_TRUE(m.haRisultati());
    EXPECT_NEAR(m.caso().totali.dblTotInt, kInteressi, 1e-7);
    EXPECT_EQ(m.pratica().Movimenti, m.caso().arrRisultati.numeroRecord());

    const TestiSituazione &t = m.situazione;
    EXPECT_EQ(t.lblTitolo, QStringLiteral("SITUAZIONE CONTABILE AL 31-12-2003"));
    EXPECT_EQ(t.txtImporto[0], QStringLiteral("10.000.000"));
    EXPECT_EQ(t.txtImportoE[0], QStringLiteral("5.164,57"));
    EXPECT_EQ(t.lblCapitali, QStringLiteral("Nuove somme aggiunte (n. 1 movimento):"));
    EXPECT_EQ(t.txtImporto[1], QStringLiteral("1.936.270"));
    EXPECT_EQ(t.txtImportoE[1], QStringLiteral("1.000,00"));
    EXPECT_EQ(t.txtImporto[7], QStringLiteral("11.936.270"));
    EXPECT_EQ(t.txtImportoE[7], QStringLiteral("6.164,57"));
    // The interest column as the reports print it: 258,23 + 89,64 + 72,90 + 185,75 + 77,19 =
    // 683,71 Euro (the exact sum, 683,7042, would round to 683,70); in Lire 500.000 + 173.562 +
    // 141.151 + 359.671 + 149.452 = 1.323.836.
    EXPECT_EQ(t.txtImportoE[2], QStringLiteral("683,71"));
    EXPECT_EQ(t.txtImporto[2], QStringLiteral("1.323.836"));
    EXPECT_EQ(t.lblMaturati, QStringLiteral("maturati al 31-12-2003"));
    // 683,71 / (5.164,57 + 1.000,00) = 11,0910 %.
    EXPECT_EQ(t.lblPercInteressi, QStringLiteral("(media +11,09%)"));
    EXPECT_EQ(t.txtImportoE[3], QStringLiteral("0,00"));
    EXPECT_EQ(t.lblPercRivalutazione, QString());
    EXPECT_EQ(t.txtImportoE[4], QStringLiteral("683,71"));
    EXPECT_EQ(t.lblVersamenti, QStringLiteral("Importi da dedurre (n. 1 movimento):"));
    EXPECT_EQ(t.txtImporto[5], QStringLiteral("-2.000.000"));
    EXPECT_EQ(t.txtImportoE[5], QStringLiteral("-1.032,91"));
    // 5.815,3594 Euro, x 1936,27 = 11.260.105,95 Lire.
    EXPECT_EQ(t.txtImportoE[6], QStringLiteral("5.815,36"));
    EXPECT_EQ(t.txtImporto[6], QStringLiteral("11.260.106"));
    // The breakdown of a Lire case in Lire: 5.131,65519 x 1936,27 = 9.936.269,99.
    EXPECT_EQ(t.lblDiCui, QStringLiteral("Capitale = 9.936.270 -- Accessori = 0 -- Rivalutazione = 0 -- Interessi = 1.323.836"));
    EXPECT_NEAR(kC3 + kInteressi, 5815.3594001, 1e-6);
}

TEST_F(PraticaCompleta, RegistrataDueVolteTieneUnaSolaCopiaDeiDati)
{
    calcola();
    for (int volta = 0; volta < 2; ++volta) {
        ASSERT_TRUE(b.c().Comando(kCmdRegistra)) << b.finestra.errori.join(u'|').toStdString();
        EXPECT_TRUE(b.m().pratica().Salvata);
        EXPECT_EQ(b.conta(QStringLiteral("RaccoltaInformazioni")), 34);
        EXPECT_EQ(b.conta(QStringLiteral("ScalTot")), 2);
        EXPECT_EQ(b.g.dbArchivio.scalar(QStringLiteral("SELECT COUNT(*) FROM ScalTot WHERE Chiave = ? AND TassoAuto <> 0"),
                                        {chiave})
                      .toInt(),
                  0);
        EXPECT_EQ(b.dato(QStringLiteral("Movimenti")).toInt(), 2);
    }
    EXPECT_EQ(b.m().intScheda, kSchedaRiepilogo);
    EXPECT_FALSE(b.dato(QStringLiteral("Euro")).toBool());
    EXPECT_DOUBLE_EQ(b.dato(QStringLiteral("Capitale")).toDouble(), 10000000);
    EXPECT_EQ(b.dato(QStringLiteral("DataInizio")).toDate(), QDate(1999, 1, 1));
    EXPECT_EQ(b.dato(QStringLiteral("DataFine")).toDate(), QDate(2003, 12, 31));
    EXPECT_EQ(b.dato(QStringLiteral("VerificaUsura")).toInt(), 1);
    EXPECT_EQ(b.dato(QStringLiteral("TassoDebitore")).toInt(), 1);
    EXPECT_EQ(b.dato(QStringLiteral("GiorniInAnno")).toInt(), 365);
    EXPECT_TRUE(b.dato(QStringLiteral("InteresseLegale")).toBool());
    // The answer texts, as the start-up rebuild writes them.
    EXPECT_EQ(b.g.dbArchivio.scalar(QStringLiteral("SELECT Valore FROM RaccoltaInformazioni WHERE Chiave = ? AND Pannello = 0"),
                                    {chiave})
                  .toString(),
              QStringLiteral("L. 10.000.000"));
    EXPECT_EQ(b.g.dbArchivio.scalar(QStringLiteral("SELECT Valore FROM RaccoltaInformazioni WHERE Chiave = ? AND Pannello = 15"),
                                    {chiave})
                  .toString(),
              QStringLiteral("Legale"));
    EXPECT_EQ(b.g.dbArchivio.scalar(QStringLiteral("SELECT Valore FROM RaccoltaInformazioni WHERE Chiave = ? AND Pannello = 9"),
                                    {chiave})
                  .toString(),
              QString());
}

// A second opening of the saved case: the answers and the movements come back from the archive.
TEST_F(PraticaCompleta, RiapertaERicalcolataDaGliStessiRisultati)
{
    calcola();
    ASSERT_TRUE(b.c().Comando(kCmdRegistra));
    const ledger::ArrRisultati prima = b.m().caso().arrRisultati;
    const TestiSituazione testi = b.m().situazione;
    ASSERT_TRUE(b.c().Comando(kCmdChiudi));

    // Another case's ledger in the work table, as another opening leaves it.
    b.g.dbArchivio.exec(QStringLiteral("DELETE FROM Scal"));
    b.caso.PraticaCorrente.Salvata = true;
    b.apri({QStringLiteral("Modifica"), chiave, false});
    EXPECT_EQ(b.m().movimenti().NumeroRighe(), 3);
    EXPECT_EQ(b.m().movimenti().Riga(2).data, QStringLiteral("30-06-2001"));
    EXPECT_EQ(b.m().movimenti().Riga(3).valuta, kEuro);
    ASSERT_TRUE(b.c().CambiaScheda(kSchedaRiepilogo)) << b.finestra.errori.join(u'|').toStdString();
    EXPECT_EQ(b.m().caso().arrRisultati.numeroRecord(), prima.numeroRecord());
    for (int i = 0; i < prima.numeroRecord(); ++i)
        EXPECT_EQ(b.m().caso().arrRisultati.at(i), prima.at(i)) << "risultato " << i;
    EXPECT_EQ(b.m().situazione, testi);
}

TEST_F(PraticaCompleta, IlDettaglioMostraIlPagamentoInLire)
{
    calcola();
    ASSERT_TRUE(b.c().CambiaScheda(kSchedaDettaglio));
    const ModelloPratica &m = b.m();
    EXPECT_EQ(m.intMovimentoCorrente, 0);
    int pagamento = -1;
    for (int i = 0; i < m.caso().arrRisultati.numeroRecord(); ++i)
        if (m.caso().arrRisultati.at(i).dblImporto < 0)
            pagamento = i;
    ASSERT_GE(pagamento, 0);
    for (int i = 0; i < pagamento; ++i)
        ASSERT_TRUE(b.c().Comando(kCmdSuccessivo));
    const VistaDettaglio &v = m.dettaglio;
    EXPECT_EQ(v.Text[10], QStringLiteral("-2.000.000"));
    EXPECT_EQ(v.TextE[10], QStringLiteral("-1.032,91"));
    EXPECT_EQ(v.Label[29], QStringLiteral("E) -- Pagamento eseguito il 30-06-2001 (con imputazione al capitale)"));
    EXPECT_EQ(v.lblValutaMovimento, QStringLiteral("Valuta originaria in Lire"));
    EXPECT_EQ(v.lblPeriodoMovimento, QStringLiteral("dal 01-01-2001 al 30-06-2001 (gg. 181)"));
}

TEST_F(PraticaCompleta, InReteIMovimentiArrivanoAllArchivio)
{
    BancoPratica rete(false, true);
    rete.nuovaPratica(3, 2010);
    rete.pannelliReali = true;
    rete.apriNuova();
    rete.percorriLegaleLire();
    ASSERT_TRUE(rete.c().CambiaScheda(kSchedaPagamenti));
    rete.movimento(2, "30-06-2001", kPagamento, "2.000.000", kAlCapitale);
    ASSERT_TRUE(rete.c().Comando(kCmdCalcola)) << rete.finestra.errori.join(u'|').toStdString();
    ASSERT_TRUE(rete.c().Comando(kCmdRegistra)) << rete.finestra.errori.join(u'|').toStdString();
    EXPECT_EQ(rete.conta(QStringLiteral("ScalTot")), 1);
    // The archive's own Scal is not the work ledger in network mode.
    EXPECT_EQ(rete.g.dbArchivio.scalar(QStringLiteral("SELECT COUNT(*) FROM main.Scal")).toInt(), 0);
    EXPECT_GT(rete.g.dbArchivio.scalar(QStringLiteral("SELECT COUNT(*) FROM lavoro.Scal")).toInt(), 1);
}

} // namespace
