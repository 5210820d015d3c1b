// The case window's commands and tab switches through its model, on scripted legal data.

#include "BancoPratica.h"
#include "Fixture.h"

#include "case_entry/TestataPratica.h"
#include "case_form/CasoAperto.h"
#include "ledger/Riferimenti.h"

#include <gtest/gtest.h>

using namespace case_form;
using namespace casetest;

namespace {

struct Comandi : ::testing::Test
{
    BancoPratica b;
    QString chiave;

    void SetUp() override
    {
        chiave = b.nuovaPratica(12, 2009);
        b.apriNuova();
        b.rispostaLegaleLire();
    }
    // Rows the case has in the four tables of a removal.
    int righe()
    {
        return b.conta(QStringLiteral("Dati")) + b.conta(QStringLiteral("RaccoltaInformazioni")) +
               b.conta(QStringLiteral("ScalTot")) + b.conta(QStringLiteral("Scaglioni"));
    }
};

// The case window opens on a legal-rate case; the user then picks a Euribor rate on the rate
// panel: the panel and the calculation read the fixings from the window's reference data, which
// read the Euribor tables at that first lookup.
TEST(RiferimentiPratica, UnaPraticaPassataAlTassoEuriborTrovaIFixing)
{
    BancoPratica b;
    b.nuovaPratica(3, 2010);
    b.apriNuova();
    QString colonne, segnaposto;
    QVariantList p{d("01-04-2009")};
    for (int i = 0; i < ledger::kNumeroDurateEuribor; ++i) {
        colonne += u',' + db::quoteIdentifier(ledger::ColonnaEuribor(static_cast<ledger::DurataEuribor>(i)));
        segnaposto += QStringLiteral(", ?");
        p << 1.25 + i;
    }
    p << false;
    b.g.dbArchivio.exec(QStringLiteral("INSERT INTO Tas_Euribor360 (Data%1, TassoRicavato) VALUES (?%2, ?)").arg(colonne, segnaposto), p);

    ledger::OpzioniEuribor o;
    o.strFrequenza = ledger::kFrequenzaPrimoGiorno;
    o.strColonna = QStringLiteral("3 mesi");
    o.strGiorni = QStringLiteral("360");
    EXPECT_EQ(b.m().wizard().tassi().EuriborAllaData(schedules::Lato::Creditore, d("15-05-2009"), o), 6.25f);
    EXPECT_EQ(ledger::TassoEuriborAllaData(b.m().riferimenti(), d("15-05-2009"), o), 6.25f);
}

TEST_F(Comandi, ChiusuraDiUnaPraticaNuovaAbbandonata)
{
    // Incomplete legal data, "No": nothing happens.
    EXPECT_FALSE(b.c().Comando(kCmdChiudi));
    EXPECT_EQ(b.finestra.domande, QStringList{kDomandaDatiIncompleti});
    EXPECT_EQ(b.finestra.chiusure, 0);
    EXPECT_EQ(b.conta(QStringLiteral("Dati")), 1);
    // "Yes": the new case goes from every table.
    b.g.dbArchivio.exec(QStringLiteral("INSERT INTO Scaglioni (IDScaglione, Chiave) VALUES (1, ?)"), {chiave});
    b.finestra.risposte = {true};
    EXPECT_TRUE(b.c().Comando(kCmdChiudi));
    EXPECT_EQ(b.finestra.chiusure, 1);
    EXPECT_EQ(righe(), 0);
}

TEST_F(Comandi, ChiusuraDiUnaPraticaCalcolataNonRegistrata)
{
    ASSERT_TRUE(b.c().CambiaScheda(kSchedaRiepilogo));
    b.finestra.risposte = {true};
    EXPECT_TRUE(b.c().Comando(kCmdChiudi));
    EXPECT_EQ(b.finestra.domande, QStringList{kDomandaNonRegistrata});
    EXPECT_EQ(righe(), 0);
}

TEST_F(Comandi, UnaPraticaRegistrataSiChiudeSenzaDomande)
{
    ASSERT_TRUE(b.c().CambiaScheda(kSchedaRiepilogo));
    ASSERT_TRUE(b.c().Comando(kCmdRegistra));
    EXPECT_TRUE(b.c().Comando(kCmdChiudi));
    EXPECT_TRUE(b.finestra.domande.isEmpty());
    EXPECT_EQ(b.finestra.chiusure, 1);
    EXPECT_EQ(b.conta(QStringLiteral("Dati")), 1);
    EXPECT_EQ(b.conta(QStringLiteral("RaccoltaInformazioni")), 34);
}

// Two stations on one archive file: the other one only opens the case, passing its header in
// "Modifica" unchanged. That writes nothing, and this station's next save asks nothing.
TEST(DuePostazioni, UnaTestataPassataSenzaCambiamentiNonFaChiedereNulla)
{
    BancoPratica b(false, true);
    b.nuovaPratica(12, 2009);
    b.apriNuova();
    b.rispostaLegaleLire();
    ASSERT_TRUE(b.c().CambiaScheda(kSchedaRiepilogo));
    ASSERT_TRUE(b.c().Comando(kCmdRegistra));
    const QVariant timbro = b.g.dbArchivio.scalar(QStringLiteral("SELECT UltimaModifica FROM Dati"));

    db::Database altra = db::Database::open(b.g.PercorsoArchivio(), b.g.PasswordArchivio());
    case_entry::TestataPratica testata(altra, case_entry::ModoTestata::Modifica);
    case_entry::CaselleTestata caselle = testata.Apri(b.m().pratica().Chiave, 0, false).caselle;
    const case_entry::EsitoConferma passata = testata.Conferma(caselle);
    ASSERT_TRUE(passata.confermata);
    EXPECT_TRUE(passata.domanda.isEmpty());
    EXPECT_EQ(altra.scalar(QStringLiteral("SELECT UltimaModifica FROM Dati")), timbro);

    EXPECT_TRUE(b.c().Comando(kCmdRegistra));
    EXPECT_TRUE(b.finestra.domande.isEmpty()) << b.finestra.domande.join('|').toStdString();
    EXPECT_TRUE(b.m().pratica().Salvata);
}

// Two stations on one archive file in network mode, each with its own connection and work
// database: a save over the other station's later save asks first; No keeps the other's save
// and the case open, Yes stores this one.
TEST(DuePostazioni, LaRegistrazioneSopraQuellaDiUnAltraPostazioneChiedePrima)
{
    BancoPratica b(false, true);
    b.nuovaPratica(12, 2009);
    b.apriNuova();
    b.rispostaLegaleLire();
    ASSERT_TRUE(b.c().CambiaScheda(kSchedaRiepilogo));
    const auto giorni = [&](const db::Database &d) {
        return d.scalar(QStringLiteral("SELECT GiorniInAnno FROM Dati WHERE Anno = 2009 AND Numero = 12")).toInt();
    };

    db::Database altra = db::Database::open(b.g.PercorsoArchivio(), b.g.PasswordArchivio());
    DatiRegistrazione sua = b.m().DatiDaRegistrare();
    sua.pratica.GiorniInAnno = 360;
    sua.adesso = QDateTime(QDate(2026, 12, 27), QTime(11, 58, 0));
    ASSERT_TRUE(RegistraPratica(altra, NomeTabella{QStringLiteral("Scal")}, sua));

    b.finestra.risposte = {false};
    EXPECT_FALSE(b.c().Comando(kCmdRegistra));
    EXPECT_EQ(b.finestra.domande, QStringList{QStringLiteral("La pratica è stata modificata da un'altra postazione il "
                                                             "27-12-2026 alle 11:58: sovrascrivere le modifiche "
                                                             "dell'altra postazione?")});
    EXPECT_FALSE(b.m().pratica().Salvata);
    EXPECT_TRUE(b.finestra.errori.isEmpty());
    EXPECT_EQ(b.finestra.chiusure, 0);
    EXPECT_EQ(giorni(altra), 360);
    EXPECT_EQ(LeggiUltimaModifica(altra.scalar(QStringLiteral("SELECT UltimaModifica FROM Dati"))),
              QDateTime(QDate(2026, 12, 27), QTime(11, 58, 0)));

    b.finestra.risposte = {true};
    EXPECT_TRUE(b.c().Comando(kCmdRegistra));
    EXPECT_EQ(b.finestra.domande.size(), 2);
    EXPECT_TRUE(b.m().pratica().Salvata);
    EXPECT_EQ(giorni(altra), 365);
    // Its own save is no other station's: the next one asks nothing.
    EXPECT_TRUE(b.c().Comando(kCmdRegistra));
    EXPECT_EQ(b.finestra.domande.size(), 2);
}

// A stored case only looked at again (a later tab replays the commands, so it reads as not
// saved) closes without the question; any change since the save still asks.
TEST_F(Comandi, UnaPraticaRegistrataSoloRivistaSiChiudeSenzaDomande)
{
    ASSERT_TRUE(b.c().CambiaScheda(kSchedaPagamenti));
    b.movimento(2, "30-06-2001", kPagamento, "2.000.000", kAlCapitale);
    ASSERT_TRUE(b.c().Comando(kCmdCalcola));
    ASSERT_TRUE(b.c().Comando(kCmdRegistra));
    ASSERT_TRUE(b.c().CambiaScheda(kSchedaDatiGiuridici));
    ASSERT_TRUE(b.c().CambiaScheda(kSchedaStampe));
    EXPECT_FALSE(b.m().pratica().Salvata);
    EXPECT_TRUE(b.c().Comando(kCmdChiudi));
    EXPECT_TRUE(b.finestra.domande.isEmpty()) << b.finestra.domande.join(u'|').toStdString();
    EXPECT_EQ(b.finestra.chiusure, 1);

    // An answer changed after the replay, not replayed: asked.
    b.m().ingressi().txtDataFine = d("31-12-2004");
    EXPECT_FALSE(b.c().Comando(kCmdChiudi));
    EXPECT_EQ(b.finestra.domande, QStringList{kDomandaNonRegistrata});
    // ... and replayed: still asked, the archive holds the earlier date.
    b.finestra.domande.clear();
    ASSERT_TRUE(b.c().CambiaScheda(kSchedaDatiGiuridici));
    ASSERT_TRUE(b.c().CambiaScheda(kSchedaRiepilogo));
    EXPECT_FALSE(b.c().Comando(kCmdChiudi));
    EXPECT_EQ(b.finestra.domande, QStringList{kDomandaNonRegistrata});
    EXPECT_EQ(b.dato(QStringLiteral("DataFine")).toDate(), QDate(2003, 12, 31));

    // The date put back as saved: nothing to ask again.
    b.finestra.domande.clear();
    b.m().ingressi().txtDataFine = d("31-12-2003");
    ASSERT_TRUE(b.c().CambiaScheda(kSchedaDatiGiuridici));
    ASSERT_TRUE(b.c().CambiaScheda(kSchedaRiepilogo));
    EXPECT_TRUE(b.c().Comando(kCmdChiudi));
    EXPECT_TRUE(b.finestra.domande.isEmpty()) << b.finestra.domande.join(u'|').toStdString();

    // A movement typed on the payments tab and not replayed: asked.
    ASSERT_TRUE(b.c().CambiaScheda(kSchedaPagamenti));
    b.movimento(3, "30-06-2002", kPagamento, "1.000.000", kAlCapitale);
    EXPECT_FALSE(b.c().Comando(kCmdChiudi));
    EXPECT_EQ(b.finestra.domande, QStringList{kDomandaNonRegistrata});
    // The trial saves changed nothing in the archive.
    EXPECT_EQ(b.conta(QStringLiteral("ScalTot")), 1);
}

// The same for a stored case opened again: looking at its summary asks nothing on closing.
TEST_F(Comandi, UnaPraticaRiapertaERivistaSiChiudeSenzaDomande)
{
    ASSERT_TRUE(b.c().CambiaScheda(kSchedaPagamenti));
    b.movimento(2, "30-06-2001", kPagamento, "2.000.000", kAlCapitale);
    ASSERT_TRUE(b.c().Comando(kCmdCalcola));
    ASSERT_TRUE(b.c().Comando(kCmdRegistra));
    b.caso.PraticaCorrente.Salvata = true;
    b.apri({QStringLiteral("Modifica"), chiave, false});
    ASSERT_TRUE(b.c().CambiaScheda(kSchedaRiepilogo));
    EXPECT_FALSE(b.m().pratica().Salvata);
    EXPECT_TRUE(b.c().Comando(kCmdChiudi));
    EXPECT_TRUE(b.finestra.domande.isEmpty()) << b.finestra.domande.join(u'|').toStdString();
}

// A new case saved once and changed afterwards is a stored case: abandoning the change keeps it.
TEST_F(Comandi, UnaPraticaNuovaGiaRegistrataNonVieneTolta)
{
    ASSERT_TRUE(b.c().CambiaScheda(kSchedaPagamenti));
    b.movimento(2, "30-06-2001", kPagamento, "2.000.000", kAlCapitale);
    ASSERT_TRUE(b.c().Comando(kCmdCalcola));
    ASSERT_TRUE(b.c().Comando(kCmdRegistra));
    EXPECT_EQ(b.m().membri().strStato, QStringLiteral("Modifica"));
    ASSERT_TRUE(b.c().CambiaScheda(kSchedaDatiGiuridici));
    b.m().ingressi().txtDataFine = d("31-12-2004");
    ASSERT_TRUE(b.c().Comando(kCmdFineDatiGiuridici));
    EXPECT_FALSE(b.m().pratica().Salvata);
    b.finestra.risposte = {true};
    EXPECT_TRUE(b.c().Comando(kCmdChiudi));
    EXPECT_EQ(b.finestra.domande, QStringList{kDomandaNonRegistrata});
    EXPECT_EQ(b.conta(QStringLiteral("Dati")), 1);
    EXPECT_EQ(b.conta(QStringLiteral("ScalTot")), 1);
    EXPECT_EQ(b.dato(QStringLiteral("DataFine")).toDate(), QDate(2003, 12, 31));
}

// A stored case whose answer was changed on the legal-data tab, with no replay since: closing
// would lose the change, so it is asked; no change, no question.
TEST_F(Comandi, UnaRispostaCambiataSenzaRiesecuzioneVieneChiesta)
{
    ASSERT_TRUE(b.c().CambiaScheda(kSchedaRiepilogo));
    ASSERT_TRUE(b.c().Comando(kCmdRegistra));
    b.caso.PraticaCorrente.Salvata = true;
    b.apri({QStringLiteral("Modifica"), chiave, false});
    ASSERT_TRUE(b.m().pratica().Salvata);
    b.m().ingressi().txtDataFine = d("31-12-2004");
    b.finestra.risposte = {false};
    EXPECT_FALSE(b.c().Comando(kCmdChiudi));
    EXPECT_EQ(b.finestra.domande, QStringList{kDomandaNonRegistrata});

    b.finestra.domande.clear();
    b.caso.PraticaCorrente.Salvata = true;
    b.apri({QStringLiteral("Modifica"), chiave, false});
    EXPECT_TRUE(b.c().Comando(kCmdChiudi));
    EXPECT_TRUE(b.finestra.domande.isEmpty()) << b.finestra.domande.join(u'|').toStdString();
}

TEST_F(Comandi, UnaPraticaApertaPerModificaNonVieneMaiTolta)
{
    b.apri({QStringLiteral("Modifica"), chiave, false});
    b.finestra.risposte = {true};
    EXPECT_TRUE(b.c().Comando(kCmdChiudi));
    EXPECT_EQ(b.conta(QStringLiteral("Dati")), 1);
}

TEST_F(Comandi, RegistraDopoIlRifiutoDegliScaglioniNonScriveNulla)
{
    ASSERT_TRUE(b.c().CambiaScheda(kSchedaRiepilogo));
    // Brackets chosen on the creditor side, none stored.
    b.saltati.erase(16);
    b.m().ingressi().creditore.optTipoTasso.scelta = 1;
    b.m().ingressi().creditore.optTassoVF.scelta = 2;
    const QVariant prima = b.dato(QStringLiteral("UltimaModifica"));
    EXPECT_FALSE(b.c().Comando(kCmdRegistra));
    EXPECT_EQ(b.finestra.attenzioni.size(), 1);
    EXPECT_TRUE(b.finestra.attenzioni.value(0).startsWith(QStringLiteral("E' stato scelto di applicare il tasso creditore")));
    EXPECT_FALSE(b.m().pratica().Salvata);
    EXPECT_EQ(b.conta(QStringLiteral("RaccoltaInformazioni")), 0);
    EXPECT_EQ(b.dato(QStringLiteral("GiorniInAnno")).toInt(), 365); // the table's default: never written
    EXPECT_TRUE(b.dato(QStringLiteral("DataInizio")).isNull());
}

TEST_F(Comandi, RegistrazioneFallitaLasciaLaPraticaNonRegistrata)
{
    ASSERT_TRUE(b.c().CambiaScheda(kSchedaRiepilogo));
    b.g.dbArchivio.exec(QStringLiteral("CREATE TRIGGER guasto BEFORE INSERT ON ScalTot BEGIN SELECT RAISE(ABORT, 'x'); END"));
    b.m().movimenti().ImpostaNumeroRighe(2);
    b.movimento(2, "30-06-2001", kPagamento, "2.000.000", kAlCapitale);
    EXPECT_FALSE(b.c().Comando(kCmdRegistra));
    EXPECT_FALSE(b.m().pratica().Salvata);
    ASSERT_EQ(b.finestra.errori.size(), 1);
    EXPECT_TRUE(b.finestra.errori[0].startsWith(QStringLiteral("Impossibile registrare la pratica: ")));
    EXPECT_EQ(b.conta(QStringLiteral("RaccoltaInformazioni")), 0);
    EXPECT_TRUE(b.dato(QStringLiteral("DataInizio")).isNull());
    EXPECT_EQ(b.m().membri().strStato, QStringLiteral("Nuovo"));
}

TEST_F(Comandi, SaltoAlDettaglioRieseguendoIComandi)
{
    b.m().bVisibile = true;
    ASSERT_TRUE(b.c().CambiaScheda(kSchedaDettaglio));
    const ModelloPratica &m = b.m();
    EXPECT_EQ(m.intScheda, kSchedaDettaglio);
    EXPECT_EQ(m.intSchedaPartenza, kSchedaDatiGiuridici);
    EXPECT_EQ(m.intSchedaArrivo, kSchedaDettaglio);
    EXPECT_EQ(b.finestra.fini, 1);         // command 2 once
    EXPECT_TRUE(m.pratica().Calcolata);
    ASSERT_TRUE(m.haRisultati());          // command 11
    EXPECT_EQ(b.finestra.schede, (QList<int>{0, 3}));
    EXPECT_EQ(m.intMovimentoCorrente, 0);
    EXPECT_EQ(m.dettaglio.Label[42], QStringLiteral("Movimento n. 1"));
    EXPECT_TRUE(m.totaliDettaglio.Label39.startsWith(QStringLiteral("Totale movimenti:")));
    EXPECT_EQ(b.finestra.fuochi.value(b.finestra.fuochi.size() - 1), QStringLiteral("cmdMenu(13)"));

    // Backwards nothing is replayed.
    b.finestra.fini = 0;
    const ledger::ArrRisultati risultati = m.caso().arrRisultati;
    ASSERT_TRUE(b.c().CambiaScheda(kSchedaPagamenti));
    EXPECT_EQ(b.finestra.fini, 0);
    EXPECT_EQ(m.caso().arrRisultati.numeroRecord(), risultati.numeroRecord());
    // The tab writes row 1 and adds an empty row for free entry.
    EXPECT_EQ(m.movimenti().Riga(1).causale, kCapitaleOriginario);
    EXPECT_EQ(m.movimenti().NumeroRighe(), 2);
}

TEST_F(Comandi, NavigazioneDeiPeriodi)
{
    ASSERT_TRUE(b.c().CambiaScheda(kSchedaDettaglio));
    const int n = b.m().caso().arrRisultati.numeroRecord();
    ASSERT_GT(n, 2);
    int &i = b.m().intMovimentoCorrente;
    b.c().Comando(kCmdPrecedente);
    EXPECT_EQ(i, 0);
    b.c().Comando(kCmdUltimo);
    EXPECT_EQ(i, n - 1);
    b.c().Comando(kCmdSuccessivo);
    EXPECT_EQ(i, n - 1);
    b.c().Comando(kCmdPrecedente);
    EXPECT_EQ(i, n - 2);
    b.c().Comando(kCmdPrimo);
    EXPECT_EQ(i, 0);
    b.c().Comando(kCmdSuccessivo);
    EXPECT_EQ(i, 1);
    EXPECT_EQ(b.m().dettaglio.Label[42], QStringLiteral("Movimento n. 2"));
}

TEST_F(Comandi, DettaglioSenzaRisultati)
{
    b.c().Comando(kCmdUltimo);
    b.c().Comando(kCmdSuccessivo);
    EXPECT_EQ(b.m().intMovimentoCorrente, 0);
    EXPECT_EQ(b.m().dettaglio.Label[42], QString());
}

TEST_F(Comandi, SenzaCapitaleNonSiLasciaLaPrimaScheda)
{
    for (double capitale : {0.0, 10000000.0}) {
        b.m().ingressi().txtCapitale = capitale;
        b.m().ingressi().txtDataInizio = capitale > 0 ? std::nullopt : std::optional<QDate>(d("01-01-1999"));
        b.finestra.attenzioni.clear();
        EXPECT_FALSE(b.c().CambiaScheda(kSchedaPagamenti));
        EXPECT_EQ(b.finestra.attenzioni, QStringList{kMsgDatiObbligatori});
        EXPECT_EQ(b.m().intScheda, kSchedaDatiGiuridici);
        EXPECT_EQ(b.m().intSchedaArrivo, b.m().intSchedaPartenza);
        EXPECT_EQ(b.finestra.fini, 0);
    }
}

TEST_F(Comandi, AvvisoDiCoperturaSoloOltreLaDataLimite)
{
    struct Caso { QDate limite; int avvisi; };
    // The final date 31-12-2003; a date equal to the limit is within it.
    const Caso casi[] = {{QDate(2003, 12, 31), 0}, {QDate(2003, 12, 30), 3}};
    for (const Caso &c : casi) {
        b.apriNuova();
        b.rispostaLegaleLire();
        b.g.datDataLimite = c.limite;
        b.finestra.avvisiCopertura = 0;
        ASSERT_TRUE(b.c().CambiaScheda(kSchedaPagamenti));
        ASSERT_TRUE(b.c().CambiaScheda(kSchedaRiepilogo));
        ASSERT_TRUE(b.c().CambiaScheda(kSchedaDatiGiuridici));
        ASSERT_TRUE(b.c().CambiaScheda(kSchedaStampe));
        EXPECT_EQ(b.finestra.avvisiCopertura, c.avvisi) << c.limite.toString().toStdString();
    }
}

TEST_F(Comandi, SchedeInformativeDelTassoRicavato)
{
    BancoPratica u(false, false, true);
    u.nuovaPratica(5, 2010);
    u.apriNuova();
    u.rispostaLegaleLire();
    u.g.datDataLimite = QDate(2000, 1, 1);
    u.m().bVisibile = true;
    u.c().Attivazione();
    u.c().Attivazione();
    // The payments sheet opens over a grid whose row 1 already holds the original capital.
    QString rigaCapitale;
    u.finestra.allaScheda = [&u, &rigaCapitale](SchedaInformativa s) {
        if (s == SchedaInformativa::Pagamenti)
            rigaCapitale = u.m().movimenti().Riga(1).causale;
    };
    ASSERT_TRUE(u.c().CambiaScheda(kSchedaPagamenti));
    EXPECT_EQ(rigaCapitale, kCapitaleOriginario);
    u.finestra.allaScheda = {};
    ASSERT_TRUE(u.c().CambiaScheda(kSchedaDatiGiuridici));
    EXPECT_EQ(u.finestra.schedeInformative, (QList<SchedaInformativa>{SchedaInformativa::DatiGiuridici,
                                                                        SchedaInformativa::Pagamenti,
                                                                        SchedaInformativa::DatiGiuridici}));
    EXPECT_EQ(u.finestra.avvisiCopertura, 0);
    // The preferences off: no sheet.
    u.g.dbArchivio.exec(QStringLiteral("UPDATE Preferenze SET InfoInsPagamentiUsura = 0, InfoInsDatiGiuridiciUsura = 0"));
    u.finestra.schedeInformative.clear();
    ASSERT_TRUE(u.c().CambiaScheda(kSchedaPagamenti));
    ASSERT_TRUE(u.c().CambiaScheda(kSchedaDatiGiuridici));
    EXPECT_TRUE(u.finestra.schedeInformative.isEmpty());
    EXPECT_EQ(u.m().Caption(), QStringLiteral("Calcolo completo - Inserimento dei dati della pratica n. 5/2010 - "
                                              "Calcolo del tasso (di usura)"));
}

// An implied-rate case whose payments do not even repay the capital: 10.000.000 L lent,
// 8.000.000 L repaid. The search, by its button and at the calculation, finds no rate and says
// why; the case keeps its rate, and the label says that none was found.
TEST(TassoRicavatoPratica, PagamentiCheNonRimborsanoIlCapitale)
{
    BancoPratica u(true, false, true);
    u.nuovaPratica(7, 2010);
    u.apriNuova();
    u.rispostaLegaleLire();
    ASSERT_TRUE(u.c().CambiaScheda(kSchedaPagamenti));
    u.movimento(2, "30-06-2001", kPagamento, "8.000.000");
    const num::Currency tasso = u.m().membri().creditore.curTassoConvenzionale;
    const num::Currency tassoUsura = u.m().pratica().TassoUsura;
    EXPECT_EQ(u.m().EtichettaTassoRicavato(), QStringLiteral("Tasso annuo\n\"ricavato\"\nnon ancora calcolato"))
        << "the case's own rate is no rate derived";
    // 2.000.000 L left: 5.164,56899 - 4.131,65519 = 1.032,9138 Euro.
    const QString perche = QStringLiteral("i pagamenti non rimborsano neppure il capitale (anche senza interessi "
                                          "restano da restituire 1.032,91 Euro).");
    u.m().bMessaggioTassoRicavato = true;
    u.c().CalcolaTassoRicavato();
    ASSERT_EQ(u.finestra.notizie.size(), 1);
    EXPECT_TRUE(u.finestra.notizie[0].contains(perche)) << u.finestra.notizie[0].toStdString();
    EXPECT_EQ(u.m().membri().creditore.curTassoConvenzionale, tasso);
    EXPECT_EQ(u.m().pratica().TassoUsura, tassoUsura);
    const QString nonTrovato = QStringLiteral("Tasso annuo\n\"ricavato\"\nnon trovato");
    EXPECT_EQ(u.m().EtichettaTassoRicavato(), nonTrovato);

    u.finestra.notizie.clear();
    ASSERT_TRUE(u.c().Comando(kCmdCalcola));
    ASSERT_EQ(u.finestra.notizie.size(), 1);
    EXPECT_TRUE(u.finestra.notizie[0].contains(perche));
    EXPECT_EQ(u.m().membri().creditore.curTassoConvenzionale, tasso);
    EXPECT_EQ(u.m().pratica().TassoUsura, tassoUsura);
    EXPECT_TRUE(u.m().haRisultati());
    EXPECT_EQ(u.m().EtichettaTassoRicavato(), nonTrovato);
    // The summary (and the reports that print it) says why, and claims no rate.
    EXPECT_TRUE(u.m().situazione.lblDiCui.startsWith(
        QStringLiteral("Non è stato possibile ricavare il tasso praticato: ") + perche.chopped(1)))
        << u.m().situazione.lblDiCui.toStdString();
    EXPECT_FALSE(u.m().situazione.lblDiCui.contains(QStringLiteral("azzera")));
}

// The same case with payments above the capital: the rate found is the label's from then on.
TEST(TassoRicavatoPratica, IlTassoTrovatoEQuelloDellEtichetta)
{
    BancoPratica u(true, false, true);
    u.nuovaPratica(8, 2010);
    u.apriNuova();
    u.rispostaLegaleLire();
    ASSERT_TRUE(u.c().CambiaScheda(kSchedaPagamenti));
    u.movimento(2, "30-06-2001", kPagamento, "12.000.000");
    EXPECT_EQ(u.m().EtichettaTassoRicavato(), QStringLiteral("Tasso annuo\n\"ricavato\"\nnon ancora calcolato"));
    u.c().CalcolaTassoRicavato();
    ASSERT_GT(u.m().pratica().TassoUsura, num::Currency{});
    EXPECT_EQ(u.m().EtichettaTassoRicavato(), ledger::EtichettaTassoRicavato(u.m().pratica().TassoUsura));
}

// A payment dated after the final date, kept when the user did not move the final date: the
// calculation leaves it out and names it, on screen and among the notes of the reports' heading.
TEST(MovimentiOltreLaFine, IlMovimentoNonContatoVieneNominato)
{
    BancoPratica u;
    u.nuovaPratica(9, 2010);
    u.apriNuova();
    u.rispostaLegaleLire(); // to 31-12-2003
    ASSERT_TRUE(u.c().CambiaScheda(kSchedaPagamenti));
    u.movimento(2, "30-06-2001", kPagamento, "2.000.000");
    u.movimento(3, "15-01-2004", kPagamento, "1.000,00");
    u.finestra.notizie.clear();
    ASSERT_TRUE(u.c().Comando(kCmdCalcola));
    const QString atteso = QStringLiteral("Attenzione: il movimento con data successiva alla data finale del conteggio "
                                          "(31-12-2003) non è stato considerato: 15-01-2004 ");
    QString avviso;
    for (const QString &n : u.finestra.notizie)
        if (n.startsWith(atteso))
            avviso = n;
    ASSERT_FALSE(avviso.isEmpty()) << u.finestra.notizie.join(u'|').toStdString();
    EXPECT_TRUE(avviso.endsWith(QStringLiteral(" 1.000,00 Euro."))) << avviso.toStdString();
    EXPECT_FALSE(avviso.contains(QStringLiteral("30-06-2001"))) << "a movement counted is not named";
    const std::optional<case_reports::DatiStampaPratica> stampa = u.m().DatiStampa();
    ASSERT_TRUE(stampa);
    EXPECT_TRUE(stampa->esito.avvisiTabelle.contains(avviso));
}

TEST_F(Comandi, CalcoloFallitoRiportaAllaSchedaDeiPagamenti)
{
    ASSERT_TRUE(b.c().CambiaScheda(kSchedaPagamenti));
    b.movimento(2, "30-06-2001", kPagamento, "2.000.000", kAlCapitale);
    b.g.dbArchivio.exec(QStringLiteral("CREATE TRIGGER guasto BEFORE INSERT ON Scal WHEN NEW.TassoAuto = 0 "
                                       "BEGIN SELECT RAISE(ABORT, 'disco guasto'); END"));
    EXPECT_FALSE(b.c().CambiaScheda(kSchedaStampe));
    EXPECT_EQ(b.m().intScheda, kSchedaPagamenti);
    EXPECT_FALSE(b.m().haRisultati());
    EXPECT_FALSE(b.m().DatiStampa());
    ASSERT_EQ(b.finestra.errori.size(), 1);
    // The engine's failure reaches the user as its Italian sentence (its own words are for the log).
    EXPECT_TRUE(b.finestra.errori[0].contains(db::engineErrorSentence(19))) << b.finestra.errori[0].toStdString();
    EXPECT_FALSE(b.finestra.errori[0].contains(QStringLiteral("disco guasto")));
}

TEST_F(Comandi, LaFineDeiDatiGiuridiciFallitaRiportaAllaPrimaScheda)
{
    b.m().ingressi().txtDataFine.reset();
    EXPECT_FALSE(b.c().CambiaScheda(kSchedaRiepilogo));
    EXPECT_EQ(b.m().intScheda, kSchedaDatiGiuridici);
    EXPECT_FALSE(b.m().pratica().Calcolata);
    EXPECT_EQ(b.finestra.errori.size(), 1);
}

TEST_F(Comandi, StampaDiretta)
{
    b.apri({QStringLiteral("Modifica"), chiave, true});
    b.rispostaLegaleLire();
    ASSERT_TRUE(b.c().StampaDiretta());
    EXPECT_EQ(b.m().intScheda, kSchedaStampe);
    EXPECT_TRUE(b.m().haRisultati());
    const std::optional<case_reports::DatiStampaPratica> s = b.m().DatiStampa();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->txtImportoE.size(), 7);
    EXPECT_TRUE(s->strTestoRiepilogo.startsWith(QStringLiteral("Numero: 12/2009")));
    EXPECT_EQ(s->numeroRisultati(), b.m().caso().arrRisultati.numeroRecord());

    // A case that cannot be calculated does not reach the print tab.
    b.apri({QStringLiteral("Modifica"), chiave, true});
    b.rispostaLegaleLire();
    b.m().ingressi().txtDataFine.reset();
    EXPECT_FALSE(b.c().StampaDiretta());
    EXPECT_NE(b.m().intScheda, kSchedaStampe);
    EXPECT_FALSE(b.finestra.errori.isEmpty());
}

TEST_F(Comandi, CasoApertoPerGliAltriDialoghi)
{
    const std::optional<CasoPerScaglioni> c = CasoAperto();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->strChiave, chiave);
    EXPECT_EQ(c->datDataFine, d("31-12-2003"));
    c->ScriviDataFinale(QStringLiteral("30-06-2004"));
    EXPECT_EQ(b.m().ingressi().txtDataFine, d("30-06-2004"));
    EXPECT_EQ(b.m().movimenti().Contesto().datDataFine, d("30-06-2004"));
    b.modello.reset();
    EXPECT_FALSE(CasoAperto());
}

TEST_F(Comandi, CaptionENumero)
{
    EXPECT_EQ(b.m().Caption(), QStringLiteral("Calcolo completo - Inserimento dei dati della pratica n. 12/2009"));
    EXPECT_EQ(b.m().NumeroPratica(), QStringLiteral(" 12/2009"));
    b.m().pratica().ProgressivoPratica = 3;
    EXPECT_EQ(b.m().Caption(), QStringLiteral("Calcolo completo - Inserimento dei dati della pratica n. 12/2009-3"));
    EXPECT_EQ(b.m().NumeroPratica(), QStringLiteral(" 12/2009-3"));
}

TEST_F(Comandi, TassiApplicati)
{
    ASSERT_TRUE(b.c().CambiaScheda(kSchedaPagamenti));
    EXPECT_EQ(b.m().TassiApplicati(),
              std::make_pair(QStringLiteral("Legale"), QStringLiteral("-- Non si applicano interessi debitori --")));
    EXPECT_EQ(b.m().movimenti().Contesto().creditore.lblTassoApplicato, QStringLiteral("Legale"));

    // A late-payment case: no fixed/variable answer, the rate type names the rate.
    auto &righe = b.m().wizard().stato().righe;
    righe[15].valore = QStringLiteral("Mora (D.Lgs. n. 231/2002)");
    righe[16].valore.clear();
    righe[17].valore = QStringLiteral("Mora (aumentato di 7 punti) (0,000)");
    EXPECT_EQ(b.m().TassiApplicati().first, QStringLiteral("Mora (aumentato di 7 punti) (0,000)"));
    // With a brackets answer the brackets stay.
    righe[16].valore = QStringLiteral("Variabile a scaglioni");
    EXPECT_EQ(b.m().TassiApplicati().first, QStringLiteral("Variabile a scaglioni"));
}

} // namespace
