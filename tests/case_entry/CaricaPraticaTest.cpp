// The load of a case into the legal-data wizard: a new case's starting values, a saved case's Dati
// row into the controls, and its saved movements into the work ledger, all or nothing.

#include "BancoPannelli.h"

#include "case_entry/Parametri.h"
#include "case_entry/TipoTasso.h"
#include "foundation/Errore.h"
#include "ledger/RigaScalare.h"
#include "schema/Schema.h"

#include <gtest/gtest.h>

using namespace case_entry;
using num::Currency;

namespace {

// Key of case 15/2009, progressive 1: 0000015, 2009 and 0001 joined. It must equal the key of the
// row that Archivio::pratica inserts in the constructor below, because the load finds the case by
// it.
const QString kChiave = QStringLiteral("000001520090001");

// The wizard of a case window opening the case 15/2009 of a fixture archive.
struct Apertura
{
    // Members are built in the order written and destroyed in reverse. The controller works on
    // caso, tassi and finestra, so these have to stand before w: they exist when it is built and
    // outlive it.
    casetest::Archivio archivio;
    ledger::PraticaAperta caso;
    casetest::Richieste finestra;
    casetest::TassiFissi tassi;
    ControlloreDatiGiuridici w{caso, casetest::ambiente(), tassi, finestra, PannelliDatiGiuridici()};
    NomeTabella scal{QStringLiteral("Scal")};

    // Inserts the Dati row and prepares the controller but does not load. A test can still add
    // movements, change the state or point scal elsewhere before it calls carica.
    explicit Apertura(const QVariantMap &colonne = {})
    {
        archivio.pratica(15, 2009, 1, colonne);
        caso.PraticaCorrente.Chiave = kChiave;
        // Selects the load of a saved case; with "Nuovo" the same call would give starting values
        // instead.
        w.membri().strStato = QStringLiteral("Modifica");
        w.membri().strChiavePratica = kChiave;
        w.PreparaRiepilogoPannelli();
    }
    void carica() { CaricaPratica(w, archivio.db, scal); }
    // The answer remembered for panel i, which is what a replay goes by. It is kept apart from the
    // control's own value in ingressi, so the tests check both.
    const ValorePannello &ricordo(int i) const { return w.stato().arrValoriPannelli[std::size_t(i)]; }

    // Adds one movement in euro to either ledger table. The table name is put into the SQL
    // unquoted, so that a qualified name such as lavoro.Scal works too; the values are bound.
    void movimento(const QString &tabella, const QString &chiave, const QDate &data, double importo, bool automatica = false)
    {
        archivio.db.exec(QStringLiteral("INSERT INTO %1 (Data, AnticipoE, Chiave, Causale, TassoAuto, ValutaOriginaria) "
                                        "VALUES (?, ?, ?, ?, ?, 'E')")
                             .arg(tabella),
                         {data, importo, chiave, QStringLiteral("Acconto"), automatica});
    }
    // Counts the rows of every case, unlike Archivio::conta, so leftovers of other cases show up
    // as well.
    int righe(const QString &tabella) const
    {
        return archivio.db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabella)).toInt();
    }
};

TEST(CaricaPratica, NuovaPratica)
{
    // The constructor of Banco has already run the load. Without avvia or cammina, what is checked
    // here is the state the load leaves, before any panel is shown.
    casetest::Banco b;
    const MembriPratica &m = b.w->membri();
    EXPECT_EQ(b.w->ingressi().optValuta.scelta, 1);
    EXPECT_EQ(m.intValuta, 1);
    EXPECT_TRUE(m.creditore.bInteresseLegale);
    EXPECT_TRUE(m.debitore.bInteresseLegale);
    EXPECT_EQ(m.intGiorniInAnno, 365);
    EXPECT_TRUE(m.bPrimoGiornoProduttivo);
    EXPECT_TRUE(m.bDecorrenzaGiornoSuccessivoCambio);
    EXPECT_TRUE(m.bCreditoDiValuta);
    EXPECT_TRUE(m.bRivalutazioneEInteressi);
    EXPECT_FALSE(m.bInteressi);
    EXPECT_EQ(m.creditore.intTassoSpeciale, 255);
    EXPECT_TRUE(b.caso.PraticaCorrente.Annotazioni.isEmpty());
    // A new case has no answers to replay: no panel holds a remembered value, and no entry of the
    // visited path is filled, -1 meaning empty.
    for (const ValorePannello &v : b.w->stato().arrValoriPannelli)
        EXPECT_FALSE(Ricordato(v));
    for (int s : b.w->stato().arrPannelliVisitati)
        EXPECT_EQ(s, -1);
}

// A new case leaves the work ledger as it is: the first rebuild of the generated rows empties it.
TEST(CaricaPratica, NuovaPraticaNonToccaScal)
{
    Apertura a;
    a.movimento(QStringLiteral("Scal"), kChiave, QDate(2009, 2, 1), -100);
    // Turns the prepared saved case into a new one just before the load. The row added above must
    // survive, so the count stays 1.
    a.w.membri().strStato = QStringLiteral("Nuovo");
    a.carica();
    EXPECT_EQ(a.righe(QStringLiteral("Scal")), 1);
}

TEST(CaricaPratica, PraticaInLire)
{
    // Euro false makes the load read Capitale and Precetto. The columns ending in E hold different
    // amounts, 999 and 1, so reading the wrong currency would show at once in the checks on the
    // two boxes.
    Apertura a({{"Euro", false},
                {"Capitale", 1936270.0},
                {"CapitaleE", 999.0},
                {"Precetto", 2000000.0},
                {"PrecettoE", 1.0},
                {"DataInizio", QDate(1999, 3, 1)},
                {"DataFine", QVariant()},
                {"TipoCredito", 1},
                {"IndiciDaUtilizzare", 0},
                {"RivalutazioneSuCapitale", true},
                {"Annotazioni", QStringLiteral("Sentenza n. 12/2008")}});
    a.carica();
    const IngressiPannelli &in = a.w.ingressi();
    EXPECT_EQ(in.optValuta.scelta, 0);
    EXPECT_EQ(a.w.membri().intValuta, 0);
    EXPECT_TRUE(in.Lire());
    EXPECT_DOUBLE_EQ(in.txtCapitale, 1936270);
    EXPECT_DOUBLE_EQ(in.txtPrecetto, 2000000);
    EXPECT_EQ(a.ricordo(0), ValorePannello(1936270.0));
    EXPECT_EQ(in.txtDataInizio, QDate(1999, 3, 1));
    // A null date column leaves the box empty rather than giving it some default date.
    EXPECT_FALSE(in.txtDataFine);
    EXPECT_EQ(in.optCredito.scelta, 1);
    EXPECT_EQ(a.ricordo(4), ValorePannello(1));
    // The yes/no options put yes first: a true column selects 0 and a false one 1, as
    // PrimoGiornoProduttivo does in the next test.
    EXPECT_EQ(in.optRivSuCapitale.scelta, 0);
    EXPECT_EQ(a.caso.PraticaCorrente.Annotazioni, QStringLiteral("Sentenza n. 12/2008"));
    // The fixture saved no movements in ScalTot for this case, so the count taken by the load is
    // 0.
    EXPECT_EQ(a.caso.PraticaCorrente.Movimenti, 0);
}

// Every column a saved case keeps, and where the load puts it.
TEST(CaricaPratica, RisposteRicordate)
{
    // The two sides are given different answers on purpose: EURIBOR for the creditor, LIBERO for
    // the debtor, with different points, rates and Euribor options. A column read into the wrong
    // side would then fail a check.
    Apertura a({{"Euro", true},
                {"CapitaleE", 12500.5},
                {"PrecettoE", 13000.0},
                {"DataInizio", QDate(2005, 1, 10)},
                {"DataFine", QDate(2009, 6, 30)},
                {"PrimoGiornoProduttivo", false},
                {"TipoCredito", 0},
                {"MaggiorDanno", true},
                {"Rendistato", false},
                {"Rendimento_BOT", true},
                {"TipoTasso", QVariant()},
                {"InteresseLegale", false},
                {"TassoFisso", 0},
                {"TassoDaUtilizzare_19_1_9", QStringLiteral("EURIBOR")},
                {"Euribor_Colonna", QStringLiteral("3 mesi")},
                {"Euribor_Frequenza", QStringLiteral("Ultimo giorno di ogni mese")},
                {"Euribor_Giorni", QVariant()},
                {"TipoVariazioneTasso", 2},
                {"VariazioneTasso", 1.5},
                {"TassoMinimo", 2.0},
                {"TassoConvenzionale", 5.0},
                {"TassoUsura", 3.2},
                {"DecorrenzaGiornoSuccessivoCambio", false},
                {"TassoDebitore", 0},
                {"TipoTasso_Deb", 1},
                {"TassoDaUtilizzare_19_1_9_Deb", QStringLiteral("LIBERO")},
                {"TassoConvenzionale_Deb", 11.25},
                {"Euribor_Giorni_Deb", QStringLiteral("365")},
                {"Euribor_Colonna_Deb", QStringLiteral("1 mese")},
                {"Euribor_Frequenza_Deb", QStringLiteral("Media mensile mese per mese")},
                {"GiorniInAnno", 360},
                {"MesiDi30GG", true},
                {"Anatocismo", QStringLiteral("2")},
                {"VerificaUsura", 0},
                {"SuperamentoSoglia", 1},
                {"CategoriaOperazione", QStringLiteral("Mutui")}});
    a.carica();
    const IngressiPannelli &in = a.w.ingressi();
    const MembriPratica &m = a.w.membri();
    EXPECT_EQ(in.optProduttivo.scelta, 1);
    EXPECT_EQ(in.optSoloInteressi.scelta, 3); // greater damage on the BOT yields
    // No TipoTasso and no legal rate: "Altri tassi", remembered.
    EXPECT_EQ(in.creditore.optTipoTasso.scelta, 1);
    EXPECT_EQ(a.ricordo(15), ValorePannello(1));
    EXPECT_EQ(a.ricordo(17), ValorePannello(kVoceEuribor));
    // No day basis: the program's Euribor options, whatever the rest held.
    EXPECT_EQ(a.caso.EuriborPratica, ledger::OpzioniEuribor{});
    // The debtor's row does have a day basis, 365, so its saved column and frequency are taken
    // instead of the program's options.
    EXPECT_EQ(a.caso.EuriborPratica_Deb.strColonna, QStringLiteral("1 mese"));
    EXPECT_EQ(a.caso.EuriborPratica_Deb.strGiorni, QStringLiteral("365"));
    // Direction and size are kept apart: choice 2 means lowered, while the box and the remembered
    // answer hold 1.5 without sign. The sign is applied only when the answers are replayed.
    EXPECT_EQ(in.creditore.optSegnoTasso.scelta, 2);
    EXPECT_EQ(in.creditore.txtPunti, Currency::fromDouble(1.5));
    EXPECT_EQ(a.ricordo(20), ValorePannello(1.5f));
    EXPECT_EQ(in.creditore.txtTassoMin, Currency::fromWhole(2));
    EXPECT_EQ(in.optDecorrenzaInteressi.scelta, 1);
    // The implied rate found is the conventional rate; the box keeps the saved one.
    EXPECT_EQ(m.creditore.curTassoConvenzionale, Currency::fromDouble(3.2));
    EXPECT_EQ(in.creditore.txtTassoConvenzionale, Currency::fromWhole(5));
    EXPECT_EQ(a.caso.PraticaCorrente.TassoUsura, Currency::fromDouble(3.2));
    // TassoDebitore is a choice, not a flag: 0 is yes and sets the member to true, 1 is no, as the
    // next test shows.
    EXPECT_TRUE(m.bTassoDebitore);
    EXPECT_EQ(a.ricordo(22), ValorePannello(0));
    EXPECT_EQ(in.debitore.optTipoTasso.scelta, 1);
    EXPECT_EQ(a.ricordo(25), ValorePannello(kVoceLibero));
    EXPECT_EQ(m.debitore.curTassoConvenzionale, Currency::fromDouble(11.25));
    EXPECT_EQ(m.intGiorniInAnno, 360);
    EXPECT_EQ(in.optGiorniInAnno.scelta, 1);
    EXPECT_EQ(in.optMesi30Giorni.scelta, 0);
    // The column holds the text "2" here. It is converted to a number, and the remembered answer
    // is the integer 2, not the string.
    EXPECT_EQ(in.optCapit.scelta, 2);
    EXPECT_EQ(a.ricordo(31), ValorePannello(2));
    EXPECT_EQ(in.optTassoUsura.scelta, 0);
    EXPECT_EQ(in.optSuperamentoSoglia.scelta, 1);
    EXPECT_EQ(a.ricordo(34), ValorePannello(QStringLiteral("Mutui")));
    // Nothing recorded, nothing shown.
    for (const RigaRiepilogo &r : a.w.stato().righe)
        EXPECT_FALSE(r.risposto);
    EXPECT_FALSE(a.w.stato().bControlloInCorso);
}

TEST(CaricaPratica, CasiParticolari)
{
    {
        // A TassoUsura of zero counts as no implied rate found, so the conventional rate stays 5;
        // in the test above 3.2 replaced it.
        Apertura a({{"TassoUsura", 0.0}, {"TassoConvenzionale", 5.0}, {"TassoDebitore", 1},
                    {"TipoTasso", 0}, {"VerificaUsura", QVariant()}, {"TassoDaUtilizzare_19_1_9", QVariant()}});
        // Set before the load to a value the load would not leave by chance: if the null
        // VerificaUsura were treated as an answer, the check on 1 below could fail.
        a.w.ingressi().optTassoUsura.scelta = 1;
        a.carica();
        EXPECT_EQ(a.w.membri().creditore.curTassoConvenzionale, Currency::fromWhole(5));
        EXPECT_FALSE(a.w.membri().bTassoDebitore);
        EXPECT_EQ(a.ricordo(17), ValorePannello(-1));
        // The legal rate's click: its line written at the start date.
        EXPECT_TRUE(a.w.membri().creditore.bInteresseLegale);
        EXPECT_TRUE(a.w.ingressi().creditore.lblTassoAnnuale.startsWith(QStringLiteral("Tasso annuale di interesse al ")));
        // No usury column: its panels as they were.
        EXPECT_EQ(a.w.ingressi().optTassoUsura.scelta, 1);
        for (int i : {32, 33, 34})
            EXPECT_FALSE(Ricordato(a.ricordo(i))) << i;
    }
    {
        // These two odd values are tolerated, not refused: an unknown rate code is remembered as
        // -1, no choice, and a year of 0 days becomes 365.
        Apertura a({{"TassoDaUtilizzare_19_1_9", QStringLiteral("SCONOSCIUTO")}, {"GiorniInAnno", 0}});
        a.carica();
        EXPECT_EQ(a.ricordo(17), ValorePannello(-1));
        EXPECT_EQ(a.w.membri().intGiorniInAnno, 365);
    }
    {
        // A lowered rate saved before the save wrote its points without sign: still lowered.
        Apertura a({{"TipoVariazioneTasso_Deb", 2}, {"VariazioneTasso_Deb", -0.75}});
        a.carica();
        // Only the size reaches the box, -0.75 giving 0.75; the lowering comes from
        // TipoVariazioneTasso_Deb, which is 2.
        EXPECT_EQ(a.w.ingressi().debitore.txtPunti, Currency::fromDouble(0.75));
    }
}

// A case that is not there, or a column no panel can show: said, the window does not open, and
// neither the archive nor the work ledger changes.
TEST(CaricaPratica, DatiNonValidi)
{
    struct Caso
    {
        const char *nome;
        QVariantMap colonne;
        // The column that the error message has to name, so that the user can tell which saved
        // value is refused.
        const char *colonna;
    };
    const Caso casi[] = {
        {"TipoCredito9", {{"TipoCredito", 9}}, "TipoCredito"},
        {"AnatocismoX", {{"Anatocismo", QStringLiteral("x")}}, "Anatocismo"},
        {"IndiceNegativo", {{"IndiciDaUtilizzare", -1}}, "IndiciDaUtilizzare"},
        {"TassoFisso3", {{"TassoFisso_Deb", 3}}, "TassoFisso_Deb"},
        {"TipoTasso3", {{"TipoTasso", 3}}, "TipoTasso"},
        {"VerificaUsura2", {{"VerificaUsura", 2}}, "VerificaUsura"},
        {"TassoDebitore5", {{"TassoDebitore", 5}}, "TassoDebitore"},
        {"PuntiTesto", {{"VariazioneTasso", QStringLiteral("molti")}}, "VariazioneTasso"},
    };
    for (const Caso &c : casi) {
        Apertura a(c.colonne);
        a.movimento(QStringLiteral("Scal"), QStringLiteral("altro"), QDate(2001, 1, 1), 5);
        a.movimento(QStringLiteral("ScalTot"), kChiave, QDate(2009, 2, 1), -100);
        // Caught by hand rather than with EXPECT_THROW because the message is examined too. If the
        // load returns normally, the failure is recorded with the case's label and the loop goes
        // on.
        try {
            a.carica();
            ADD_FAILURE() << c.nome;
        } catch (const Errore &e) {
            EXPECT_TRUE(e.messaggio().contains(QString::fromLatin1(c.colonna))) << c.nome << e.messaggio().toStdString();
        }
        EXPECT_EQ(a.righe(QStringLiteral("Scal")), 1) << c.nome;
        // -1 is the option group before any load. Finding it here means the row was checked before
        // the first control was set, so a refused case leaves no half-filled panels.
        EXPECT_EQ(a.w.ingressi().optValuta.scelta, -1) << c.nome; // nothing was set
    }
    Apertura assente;
    // Only 15/2009 is in the archive, so the key of 99/2009 finds no Dati row and the load has to
    // throw.
    assente.w.membri().strChiavePratica = QStringLiteral("000009920090001");
    EXPECT_THROW(assente.carica(), Errore);
}

// Scal holds exactly the case's saved user rows, whatever it held before.
TEST(CaricaPratica, MovimentiNelRegistroDiLavoro)
{
    Apertura a;
    // Scal starts with a row of another case and an automatic one without key, and both must go.
    // ScalTot gets two rows of this case and one of 16/2009, which must not be copied.
    a.movimento(QStringLiteral("Scal"), QStringLiteral("altro"), QDate(2001, 1, 1), 5);
    a.movimento(QStringLiteral("Scal"), QString(), QDate(2001, 1, 1), 0, true);
    a.movimento(QStringLiteral("ScalTot"), kChiave, QDate(2009, 2, 1), -100);
    a.movimento(QStringLiteral("ScalTot"), kChiave, QDate(2009, 3, 1), 250);
    a.movimento(QStringLiteral("ScalTot"), QStringLiteral("000001620090001"), QDate(2009, 3, 1), 7);
    // Nulls the flag in the saved rows, to show that the copy turns a missing value into false
    // rather than passing the null on.
    a.archivio.db.exec(QStringLiteral("UPDATE ScalTot SET ImputazioneACapitale = NULL"));
    a.carica();
    EXPECT_EQ(a.caso.PraticaCorrente.Movimenti, 2);
    // Ordering by rowid gives the order of insertion, so the checks below also prove that the rows
    // were copied in the order they were saved.
    const db::Rows r = a.archivio.db.query(QStringLiteral("SELECT * FROM Scal ORDER BY rowid"));
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(ledger::RigaDaRecord(r[0]).Data, QDate(2009, 2, 1));
    EXPECT_EQ(ledger::RigaDaRecord(r[1]).AnticipoE, 250.0);
    EXPECT_EQ(r[0][QStringLiteral("ImputazioneACapitale")], QVariant(false));

    // No saved rows: an empty ledger.
    a.archivio.db.exec(QStringLiteral("DELETE FROM ScalTot"));
    // A second load with the same controller. The two rows copied by the first are removed
    // although nothing replaces them, and the count of movements goes from 2 back to 0.
    a.carica();
    EXPECT_EQ(a.righe(QStringLiteral("Scal")), 0);
    EXPECT_EQ(a.caso.PraticaCorrente.Movimenti, 0);
}

// A failure while Scal is replaced: the ledger keeps its rows, the load is refused.
TEST(CaricaPratica, CopiaInterrottaLasciaScalIntatto)
{
    Apertura a;
    a.movimento(QStringLiteral("Scal"), QStringLiteral("altro"), QDate(2001, 1, 1), 5);
    a.movimento(QStringLiteral("ScalTot"), kChiave, QDate(2009, 2, 1), -100);
    a.movimento(QStringLiteral("ScalTot"), kChiave, QDate(2009, 3, 1), 250);
    // Lets the row of -100 through and stops the one of 250. In SQLite, ABORT undoes only the
    // failing statement, so getting back the rows deleted earlier takes a rollback of the whole
    // replacement.
    a.archivio.db.exec(QStringLiteral("CREATE TRIGGER rompi BEFORE INSERT ON Scal WHEN NEW.AnticipoE = 250 "
                                      "BEGIN SELECT RAISE(ABORT, 'disco pieno'); END"));
    EXPECT_THROW(a.carica(), Errore);
    const db::Rows r = a.archivio.db.query(QStringLiteral("SELECT Chiave FROM Scal"));
    ASSERT_EQ(r.size(), 1u);
    // The key is compared as well as the count, because a partial copy holding just the first
    // movement would also leave one row.
    EXPECT_EQ(r[0][QStringLiteral("Chiave")].toString(), QStringLiteral("altro"));
}

// Network mode: the ledger in the work database attached to the archive's connection.
TEST(CaricaPratica, ModalitaDiRete)
{
    Apertura a;
    const QString lavoro = a.archivio.tmp.file(QStringLiteral("Scal.mdb"));
    // The work database is created with its tables and closed again, then attached to the
    // archive's connection under the name lavoro.
    schema::CreaDatabaseLavoro(lavoro, QStringLiteral("k")).close();
    a.archivio.db.attach(lavoro, QStringLiteral("lavoro"), QStringLiteral("k"));
    a.scal = NomeTabella(QStringLiteral("lavoro"), QStringLiteral("Scal"));
    a.movimento(QStringLiteral("lavoro.Scal"), QStringLiteral("altro"), QDate(2001, 1, 1), 5);
    a.movimento(QStringLiteral("ScalTot"), kChiave, QDate(2009, 2, 1), -100);
    a.carica();
    EXPECT_EQ(a.righe(QStringLiteral("lavoro.Scal")), 1);
    // One row was there before and one is there now, so the count alone proves little; the amount
    // -100 shows that it is the case's movement and no longer the other one, which had 5.
    EXPECT_EQ(a.archivio.db.scalar(QStringLiteral("SELECT AnticipoE FROM lavoro.Scal")).toDouble(), -100);
    // SQLite looks up an unqualified table in main before attached databases. This would catch a
    // copy that dropped the schema name and wrote into the archive's own Scal.
    EXPECT_EQ(a.righe(QStringLiteral("main.Scal")), 0);
    EXPECT_EQ(a.caso.PraticaCorrente.Movimenti, 1);
}

// A loaded case replayed at once gives back what it was saved with.
TEST(CaricaPratica, CaricataERieseguita)
{
    Apertura a({{"Euro", true},
                {"CapitaleE", 5000.0},
                {"PrecettoE", 5000.0},
                {"DataInizio", QDate(2006, 4, 1)},
                {"DataFine", QDate(2009, 6, 30)},
                {"PrimoGiornoProduttivo", true},
                {"TipoCredito", 0},
                {"TipoTasso", 1},
                {"TassoFisso", 0},
                {"TassoDaUtilizzare_19_1_9", QStringLiteral("UFFI")},
                {"TipoVariazioneTasso", 2},
                {"VariazioneTasso", 1.5},
                {"TassoMinimo", 1.0},
                {"TassoConvenzionale", 3.0},
                {"DecorrenzaGiornoSuccessivoCambio", true},
                {"TassoDebitore", 1},
                {"GiorniInAnno", 365},
                {"Anatocismo", 1},
                {"VerificaUsura", 1}});
    a.carica();
    a.w.Avvia();
    // Runs the remembered answers through to the end without walking the panels. It is an ASSERT
    // because the case's fields are meaningful only once the replay has completed.
    ASSERT_TRUE(a.w.FineDatiGiuridici().completata);
    const ledger::SchedaPratica &pc = a.caso.PraticaCorrente;
    EXPECT_EQ(pc.TipoTasso, 1);
    // The saved code UFFI comes back as its number in the list of rates, 2.
    EXPECT_EQ(pc.TassoDaUtilizzare, 2);
    EXPECT_EQ(pc.TipoVariazioneTasso, 2);
    // Saved as 1.5 with variation 2, lowered: the replay gives the points their minus sign, both
    // here and in the creditor's sngPunti.
    EXPECT_EQ(pc.VariazioneTasso, Currency::fromDouble(-1.5));
    EXPECT_EQ(pc.TassoMinimo, Currency::fromWhole(1));
    EXPECT_EQ(pc.Anatocismo, 1);
    EXPECT_FLOAT_EQ(a.w.membri().creditore.sngPunti, -1.5f);
    // 3 % at the start date lowered by 1,5, above the minimum of 1.
    EXPECT_EQ(a.w.membri().creditore.curTassoConvenzionale, Currency::fromDouble(1.5));
    EXPECT_DOUBLE_EQ(pc.CapitaleE, 5000);
    EXPECT_TRUE(pc.Euro);
}

TEST(CaricaPratica, Categorie)
{
    // No case is needed: the categories are already in a newly created archive.
    casetest::Archivio a;
    const QList<VoceCategoria> c = LeggiCategorie(a.db);
    // Stops the test on an empty list, for which the loop below would pass without comparing
    // anything.
    ASSERT_FALSE(c.isEmpty());
    for (int i = 1; i < c.size(); ++i)
        EXPECT_LE(c[i - 1].Categoria, c[i].Categoria);
    // The codes are matched whole: MORAPAGAMENTO, MORA8 and MORA10 begin alike but lead to three
    // different entries.
    EXPECT_EQ(VoceDaCodiceTasso(QStringLiteral("MORAPAGAMENTO")), 15);
    EXPECT_EQ(VoceDaCodiceTasso(QStringLiteral("MORA8")), 17);
    EXPECT_EQ(VoceDaCodiceTasso(QStringLiteral("MORA10")), 18);
    EXPECT_FALSE(VoceDaCodiceTasso(QString()));
}

} // namespace
