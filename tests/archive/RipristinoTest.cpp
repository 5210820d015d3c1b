#include "archive/Backup.h"
#include "archive/CopiaSalvata.h"
#include "archive/Fixture.h"
#include "archive/Ripristino.h"
#include "archive_lists/EliminazionePratiche.h"

#include "foundation/Errore.h"
#include "schema/Schema.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace archive;

namespace {

const QStringList kTabelle = {"Dati", "ScalTot", "Scaglioni", "RaccoltaInformazioni", "Preferenze"};
const QDateTime kDataCopia(QDate(2008, 6, 1), QTime(9, 0));

QString ordine(const QString &t)
{
    if (t == "Dati")
        return "Anno, Numero, ProgressivoPratica";
    if (t == "Scaglioni")
        return "Chiave, IDScaglione";
    if (t == "Preferenze")
        return "rowid";
    return "Chiave, rowid";
}

QString stato(const db::Database &d)
{
    QString out;
    for (const QString &t : kTabelle)
        // Bracket ids are handed out afresh by a restore.
        out += "== " + t + '\n' + prova::Tabella(d, t, ordine(t), {"IDScaglione"});
    return out;
}

// Two archives in a folder, and a copy of the first made the way the save command makes it.
struct DueArchivi
{
    testsupport::TempFolder tmp;
    db::Database sorgente = prova::NuovoArchivio(tmp.file("sorgente.mdb"));
    db::Database live = prova::NuovoArchivio(tmp.file("live.mdb"));

    QString copia()
    {
        schema::RicostruisciRaccoltaInformazioni(sorgente, "€");
        Backup b;
        b.setTable("Salvataggi");
        b.setDbPassword(prova::kChiave);
        b.setDB(sorgente);
        b.setSourceFile(sorgente.path());
        b.setBaseFolder(tmp.path());
        b.setBackupFolder("copie");
        b.setBackupFile("VelsorRiv.mdb");
        b.setVersione("1.2.2");
        b.setIdEdizione(IdEdizione(false));
        b.setBackupTables("Dati|Preferenze|RaccoltaInformazioni|Scaglioni|ScalTot");
        b.execBackup();
        EXPECT_TRUE(b.ok()) << b.errorMessage().toStdString();
        return tmp.file("copie/VelsorRiv.mdb");
    }

    EsitoRipristino ripristina(const QString &file, RichiestaRipristino r = {})
    {
        const std::unique_ptr<CopiaSalvata> c = ApriCopiaSalvata(file, prova::kChiave);
        ControllaCopia(*c, {false, "1.2.2"});
        if (!r.dataCopia.isValid())
            r.dataCopia = kDataCopia;
        return RipristinaCopia(live, *c, r);
    }
};

} // namespace

TEST(Ripristino, IntoAnEmptyArchiveEqualsTheSourceTableByTable)
{
    DueArchivi a;
    a.sorgente.exec("UPDATE Preferenze SET SimboloEuro = 'EUR', AllineaPulsantiInAlto = 0");
    for (int n = 1; n <= 5; ++n)
        prova::InserisciCaso(a.sorgente, {n, 2008, 1, QDateTime(QDate(2008, 5, n), QTime(10, 0)), "Cliente", n % 3, n % 2 + 1});
    prova::InserisciCaso(a.sorgente, {1, 2008, 2});
    const QString file = a.copia();
    const EsitoRipristino e = a.ripristina(file);
    ASSERT_TRUE(e.eseguito);
    EXPECT_EQ(e.aggiunte, 6);
    EXPECT_EQ(e.aggiornate, 0);
    EXPECT_EQ(e.preferenze.SimboloEuro, "EUR");
    EXPECT_FALSE(e.preferenze.AllineaPulsantiInAlto);
    // The index is rebuilt with the restored symbol: equal to the source's rebuilt with it.
    schema::RicostruisciRaccoltaInformazioni(a.sorgente, "EUR");
    EXPECT_EQ(stato(a.live), stato(a.sorgente));
    EXPECT_EQ(a.live.transactionDepth(), 0);

    // A second restore of the same copy changes nothing: every case is equal, none later.
    const QString prima = stato(a.live);
    EXPECT_TRUE(a.ripristina(file).eseguito);
    EXPECT_EQ(stato(a.live), prima);
}

// Two archives that numbered cases alike: the later case wins whole, the other is kept whole,
// and no case gets child rows of both.
TEST(Ripristino, CollidingCasesLaterWinsWhole)
{
    DueArchivi a;
    const QDateTime presto(QDate(2008, 1, 1), QTime(8, 0)), tardi(QDate(2009, 1, 1), QTime(8, 0));
    prova::InserisciCaso(a.sorgente, {1, 2008, 1, tardi, "Copia-uno", 3, 2});
    prova::InserisciCaso(a.sorgente, {2, 2008, 1, presto, "Copia-due", 1, 1});
    prova::InserisciCaso(a.sorgente, {3, 2008, 1, tardi, "Copia-tre", 1, 0});
    prova::InserisciCaso(a.live, {1, 2008, 1, presto, "Live-uno", 1, 1});
    prova::InserisciCaso(a.live, {2, 2008, 1, tardi, "Live-due", 2, 1});
    prova::InserisciCaso(a.live, {9, 2008, 1, presto, "Live-nove", 1, 1});
    // Rows of no live case under the key of case 3 (left by a finished-case move).
    a.live.exec("INSERT INTO ScalTot (Chiave, Causale) VALUES (?, 'orfana')", {prova::ChiaveDi({3})});
    const EsitoRipristino e = a.ripristina(a.copia());
    ASSERT_TRUE(e.eseguito);
    EXPECT_EQ(e.aggiornate, 1);
    EXPECT_EQ(e.aggiunte, 1);
    const auto creditore = [&](int n) {
        return a.live.scalar("SELECT Creditore FROM Dati WHERE Numero = ?", {n}).toString();
    };
    EXPECT_EQ(creditore(1), "Copia-uno");
    EXPECT_EQ(creditore(2), "Live-due");
    EXPECT_EQ(creditore(3), "Copia-tre");
    EXPECT_EQ(creditore(9), "Live-nove");
    const auto causali = [&](int n) {
        QStringList out;
        for (const db::Row &r : a.live.query("SELECT Causale FROM ScalTot WHERE Chiave = ? ORDER BY rowid",
                                             {prova::ChiaveDi({n})}))
            out << r.at(0).toString();
        return out.join(',');
    };
    EXPECT_EQ(causali(1), "Pagamento 1 di Copia-uno,Pagamento 2 di Copia-uno,Pagamento 3 di Copia-uno");
    EXPECT_EQ(causali(2), "Pagamento 1 di Live-due,Pagamento 2 di Live-due");
    EXPECT_EQ(causali(3), "Pagamento 1 di Copia-tre");
    EXPECT_EQ(a.live.scalar("SELECT count(*) FROM Scaglioni WHERE Chiave = ?", {prova::ChiaveDi({1})}).toInt(), 2);
    // The merged case carries its saved time and its implied-rate columns.
    EXPECT_EQ(a.live.scalar("SELECT UltimaModifica FROM Dati WHERE Numero = 1").toDateTime(), tardi);
    EXPECT_EQ(a.live.scalar("SELECT CalcoloTassoUsura FROM Dati WHERE Numero = 3").toBool(), true);
    EXPECT_EQ(a.live.scalar("SELECT count(*) FROM Dati").toInt(), 4);
}

// Finished after the copy was made, with movements added since: the restore of that copy leaves
// the case out and says so, and the finished case keeps its own movements (a case brought back
// under its key would take them, and its deletion from the list would destroy them).
TEST(Ripristino, ACaseFinishedSinceTheCopyIsLeftOutAndKeepsItsMovements)
{
    DueArchivi a;
    const QDateTime t(QDate(2010, 3, 1), QTime(9, 0));
    prova::InserisciCaso(a.sorgente, {11, 2010, 1, t, "Finita", 2, 1});
    prova::InserisciCaso(a.sorgente, {12, 2010, 1, t, "Altra", 1, 1});
    const QString file = a.copia();
    const QString chiave = prova::ChiaveDi({11, 2010});
    for (int i = 3; i <= 4; ++i)
        a.sorgente.exec("INSERT INTO ScalTot (Data, AnticipoE, Chiave, Causale) VALUES ('2010-04-01', 50, ?, ?)",
                        {chiave, QString("Dopo la copia %1").arg(i)});
    const auto movimenti = [&] {
        QStringList out;
        for (const db::Row &r : a.sorgente.query("SELECT Causale FROM ScalTot WHERE Chiave = ? ORDER BY rowid", {chiave}))
            out << r.at(0).toString();
        return out.join(',');
    };
    const QString prima = movimenti();
    archive_lists::RigaPratica finita;
    finita.Numero = 11;
    finita.Anno = 2010;
    ASSERT_FALSE(archive_lists::ArchiviaPraticheEsaurite(a.sorgente, {finita}).errore);
    archive_lists::RigaPratica altra;
    altra.Numero = 12;
    altra.Anno = 2010;
    ASSERT_FALSE(archive_lists::EliminaPraticheSelezionate(a.sorgente, {altra}).errore);

    const std::unique_ptr<CopiaSalvata> c = ApriCopiaSalvata(file, prova::kChiave);
    ControllaCopia(*c, {false, "1.2.2"});
    RichiestaRipristino r;
    r.dataCopia = kDataCopia;
    const EsitoRipristino e = RipristinaCopia(a.sorgente, *c, r);
    ASSERT_TRUE(e.eseguito);
    EXPECT_EQ(e.aggiunte, 1); // 12/2010, deleted since
    EXPECT_EQ(e.lasciate.esaurite, QStringList{"11/2010"});
    EXPECT_EQ(a.sorgente.scalar("SELECT count(*) FROM Dati WHERE Numero = 11").toInt(), 0);
    EXPECT_EQ(a.sorgente.scalar("SELECT count(*) FROM PraticheEsaurite WHERE Numero = 11").toInt(), 1);
    EXPECT_EQ(movimenti(), prima);
    EXPECT_EQ(prima.count(',') + 1, 4);
    const QString testo = TestoRipristinoEseguito(e);
    EXPECT_TRUE(testo.contains("\rPratiche non ripristinate: 1")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("pratica esaurita, le cui righe restano nell'archivio (1): 11/2010")) << testo.toStdString();
}

TEST(Ripristino, TimesDecideStrictly)
{
    DueArchivi a;
    const QDateTime t(QDate(2008, 5, 1), QTime(10, 0));
    prova::InserisciCaso(a.sorgente, {1, 2008, 1, t, "uguale"});
    prova::InserisciCaso(a.sorgente, {2, 2008, 1, t.addSecs(1), "un secondo dopo"});
    prova::InserisciCaso(a.sorgente, {3, 2008, 1, QDateTime(), "senza data"}); // the copy's date decides
    prova::InserisciCaso(a.sorgente, {4, 2008, 1, t.addDays(10), "live vuoto"});
    for (int n = 1; n <= 3; ++n)
        prova::InserisciCaso(a.live, {n, 2008, 1, t, "live"});
    prova::InserisciCaso(a.live, {4, 2008, 1, QDateTime(), "live"});
    const std::unique_ptr<CopiaSalvata> c = ApriCopiaSalvata(a.copia(), prova::kChiave);
    const DecisioneRipristino d = DecidiCasi(a.live, *c, kDataCopia);
    QStringList agg;
    for (const CasoSalvato &x : d.aggiornare)
        agg << QString::number(x.Numero);
    EXPECT_EQ(agg, (QStringList{"2", "3"}));
    EXPECT_TRUE(d.aggiungere.isEmpty());
    EXPECT_EQ(d.invariate, 2);
    EXPECT_EQ(DecidiCasi(a.live, *c, t.addSecs(-1)).aggiornare.size(), 1);
}

TEST(Ripristino, AKeyThatIsNotItsCasesStopsWithNothingWritten)
{
    DueArchivi a;
    prova::InserisciCaso(a.sorgente, {1});
    prova::InserisciCaso(a.sorgente, {2});
    a.sorgente.exec("UPDATE Dati SET Chiave = '000000120089999' WHERE Numero = 2");
    const QString prima = stato(a.live);
    try {
        a.ripristina(a.copia());
        ADD_FAILURE();
    } catch (const Errore &e) {
        EXPECT_TRUE(e.messaggio().contains("2/2008")) << e.messaggio().toStdString();
    }
    EXPECT_EQ(stato(a.live), prima);

    // A key another live case holds.
    DueArchivi b;
    prova::InserisciCaso(b.sorgente, {5});
    prova::InserisciCaso(b.live, {6});
    b.live.exec("UPDATE Dati SET Chiave = ? WHERE Numero = 6", {prova::ChiaveDi({5})});
    EXPECT_THROW(b.ripristina(b.copia()), Errore);
    EXPECT_EQ(b.live.scalar("SELECT count(*) FROM Dati").toInt(), 1);
}

// A failure in the third update: Retry runs that case again from a clean level (nothing twice);
// Cancel leaves the archive, preferences included, as it was.
TEST(Ripristino, RetryDoublesNothingCancelUndoesAll)
{
    for (const bool riprova : {true, false}) {
        DueArchivi a;
        const QDateTime presto(QDate(2008, 1, 1), QTime(8, 0)), tardi(QDate(2009, 1, 1), QTime(8, 0));
        for (int n = 1; n <= 4; ++n) {
            prova::InserisciCaso(a.sorgente, {n, 2008, 1, tardi, "copia", 3, 2});
            prova::InserisciCaso(a.live, {n, 2008, 1, presto, "live", 1, 1});
        }
        prova::InserisciCaso(a.sorgente, {7, 2008, 1, tardi, "nuova", 2, 1});
        a.sorgente.exec("UPDATE Preferenze SET SimboloEuro = 'EUR'");
        schema::RicostruisciRaccoltaInformazioni(a.live, "€");
        const QString prima = stato(a.live);
        const QString file = a.copia();

        int fallimenti = 0, domande = 0;
        RichiestaRipristino r;
        r.puntoDiControllo = [&](const QString &passo) {
            if (passo == "Aggiorna:" + prova::ChiaveDi({3}) && fallimenti++ == 0)
                throw db::Error("disco non pronto", 71);
        };
        r.riprova = [&](const ErroreRipristino &e) {
            ++domande;
            EXPECT_EQ(e.numero(), 71);
            EXPECT_EQ(e.descrizione(), "disco non pronto");
            return riprova;
        };
        const EsitoRipristino e = a.ripristina(file, r);
        EXPECT_EQ(domande, 1);
        EXPECT_EQ(e.eseguito, riprova);
        EXPECT_EQ(a.live.transactionDepth(), 0);
        if (riprova) {
            EXPECT_EQ(a.live.scalar("SELECT count(*) FROM ScalTot WHERE Chiave = ?", {prova::ChiaveDi({3})}).toInt(), 3);
            EXPECT_EQ(a.live.scalar("SELECT count(*) FROM Scaglioni WHERE Chiave = ?", {prova::ChiaveDi({3})}).toInt(), 2);
            EXPECT_EQ(a.live.scalar("SELECT count(*) FROM Dati").toInt(), 5);
            EXPECT_EQ(a.live.scalar("SELECT SimboloEuro FROM Preferenze").toString(), "EUR");
        } else {
            EXPECT_EQ(stato(a.live), prima);
        }
    }
}

// The process dies halfway through the merges: the file on disk is as before the restore.
TEST(Ripristino, AProcessKilledMidRestoreLeavesTheFileAsBefore)
{
    DueArchivi a;
    for (int n = 1; n <= 6; ++n)
        prova::InserisciCaso(a.sorgente, {n, 2008, 1, QDateTime(QDate(2009, 1, 1), QTime(8, 0))});
    prova::InserisciCaso(a.live, {1});
    const QString file = a.copia();
    const QString prima = stato(a.live);
    const QString percorsoLive = a.live.path();
    a.live.close();

    const pid_t figlio = fork();
    ASSERT_GE(figlio, 0);
    if (figlio == 0) {
        const db::Database live = db::Database::open(percorsoLive, prova::kChiave);
        const std::unique_ptr<CopiaSalvata> c = ApriCopiaSalvata(file, prova::kChiave);
        RichiestaRipristino r;
        r.dataCopia = kDataCopia;
        r.puntoDiControllo = [](const QString &passo) {
            if (passo == "Aggiungi:" + prova::ChiaveDi({4}))
                _exit(3);
        };
        RipristinaCopia(live, *c, r);
        _exit(0);
    }
    int status = 0;
    waitpid(figlio, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 3);
    const db::Database dopo = db::Database::open(percorsoLive, prova::kChiave);
    EXPECT_EQ(stato(dopo), prima);
}

TEST(Ripristino, BadCopiesAreRefusedWithTheirReason)
{
    DueArchivi a;
    prova::InserisciCaso(a.sorgente, {1});
    const QString buona = a.copia();
    const QByteArray intera = testsupport::readFile(buona);

    struct Caso { const char *nome; QByteArray contenuto; const char *parola; };
    const Caso casi[] = {
        {"cut short", intera.left(intera.size() / 2), "archivio valido"},
        {"a text", "non sono un archivio", "non è un archivio valido"},
        {"empty", "", "Dati"},
    };
    for (const Caso &c : casi) {
        const QString p = a.tmp.file(QString::fromUtf8(c.nome) + ".mdb");
        testsupport::writeFile(p, c.contenuto);
        try {
            const std::unique_ptr<CopiaSalvata> copia = ApriCopiaSalvata(p, prova::kChiave);
            ControllaCopia(*copia, {false, "1.2.2"});
            ADD_FAILURE() << c.nome;
        } catch (const Errore &e) {
            EXPECT_TRUE(e.messaggio().contains(QString::fromUtf8(c.parola))) << c.nome << ": " << e.messaggio().toStdString();
        }
    }
    // A wrong key reads as no archive at all.
    EXPECT_THROW(ApriCopiaSalvata(buona, "un'altra chiave"), Errore);

    // A Jet file with a byte changed where libmdb once crashed (a table definition's usage-map
    // pointer) or looped for ever (a catalog row): the one message, and the live archive as it was.
    const QByteArray jet = testsupport::readFile(QStringLiteral(VELSOR_TEST_SOURCE_DIR "/jet/data/fruit.mdb"));
    const QByteArray vivo = testsupport::readFile(a.live.path());
    for (const int byte : {2 * 4096 + 55, 14 * 4096 + 347}) {
        QByteArray guasto = jet;
        guasto[byte] = char(guasto[byte] ^ (byte % 4096 == 55 ? 0xff : 0x01));
        const QString p = a.tmp.file("guasto.mdb");
        testsupport::writeFile(p, guasto);
        try {
            const std::unique_ptr<CopiaSalvata> copia = ApriCopiaSalvata(p, prova::kChiave);
            ControllaCopia(*copia, {false, "1.2.2"});
            ADD_FAILURE() << byte;
        } catch (const Errore &e) {
            EXPECT_EQ(e.messaggio(), QStringLiteral("Il file \"%1\" è danneggiato o non è un archivio leggibile").arg(p));
        }
    }
    EXPECT_EQ(testsupport::readFile(a.live.path()), vivo);

    const std::unique_ptr<CopiaSalvata> copia = ApriCopiaSalvata(buona, prova::kChiave);
    EXPECT_NO_THROW(ControllaCopia(*copia, {false, "1.2.2"}));
    EXPECT_NO_THROW(ControllaCopia(*copia, {false, "1.3.0"}));
    try {
        ControllaCopia(*copia, {true, "1.2.2"});
        ADD_FAILURE();
    } catch (const Errore &e) {
        EXPECT_TRUE(e.messaggio().contains("altra edizione"));
    }
    try {
        ControllaCopia(*copia, {false, "1.2.1"});
        ADD_FAILURE();
    } catch (const Errore &e) {
        EXPECT_TRUE(e.messaggio().contains("versione più recente"));
    }
}

// A copy whose case carries a number, year or progressive beyond what the archive allows: once
// narrowed it would have matched the live case 1/2008 and been written over it. The restore is
// refused by the case's name and the live archive keeps every byte.
TEST(Ripristino, AKeyFieldOutsideTheArchiveRangeIsRefusedByName)
{
    struct Caso
    {
        const char *impostazione; // SQL assignments on the copy's case 1/2008
        const char *parola;       // in the refusal
    };
    const Caso casi[] = {
        {"Anno = 67544", "l'anno 67544 non è di quattro cifre"},
        {"Anno = 208", "l'anno 208 non è di quattro cifre"},
        {"ProgressivoPratica = 65537", "il progressivo 65537 non è compreso tra 1 e 9999"},
        {"ProgressivoPratica = 0", "il progressivo 0 non è compreso tra 1 e 9999"},
        {"Numero = 4294967297", "il numero 4294967297 non è compreso tra 1 e 9999999"},
        {"Numero = 10000000", "il numero 10000000 non è compreso tra 1 e 9999999"},
        {"Anno = 2008.5", "l'anno \"2008.5\" non è un numero intero"},
        {"Anno = 'duemila'", "l'anno \"duemila\" non è un numero intero"},
        {"ProgressivoPratica = NULL", "il progressivo (vuoto) non è un numero intero"},
    };
    for (const Caso &c : casi) {
        DueArchivi a;
        const QDateTime presto(QDate(2008, 1, 1), QTime(8, 0)), tardi(QDate(2009, 1, 1), QTime(8, 0));
        prova::InserisciCaso(a.live, {1, 2008, 1, presto, "Live"});
        prova::InserisciCaso(a.sorgente, {1, 2008, 1, tardi, "Copia"});
        a.sorgente.exec(QStringLiteral("UPDATE Dati SET %1").arg(QLatin1String(c.impostazione)));
        schema::RicostruisciRaccoltaInformazioni(a.live, "€");
        const QString file = a.copia();
        const QByteArray prima = testsupport::readFile(a.live.path());
        const QString statoPrima = stato(a.live);
        try {
            a.ripristina(file);
            ADD_FAILURE() << c.impostazione;
        } catch (const Errore &e) {
            EXPECT_TRUE(e.messaggio().contains(QString::fromUtf8(c.parola)))
                << c.impostazione << ": " << e.messaggio().toStdString();
            EXPECT_TRUE(e.messaggio().startsWith("La pratica n. ")) << e.messaggio().toStdString();
            EXPECT_TRUE(e.messaggio().contains(prova::ChiaveDi({1}))) << e.messaggio().toStdString();
        }
        EXPECT_EQ(stato(a.live), statoPrima) << c.impostazione;
        EXPECT_EQ(testsupport::readFile(a.live.path()), prima) << c.impostazione;
    }
}

// A value its live column cannot hold stops the restore by the case and the column, with the
// archive unchanged and no Retry offered (it would fail the same way); a value in another form
// of the same kind is stored in the column's own form.
TEST(Ripristino, AValueItsColumnCannotHoldStopsTheRestore)
{
    struct Caso
    {
        const char *tabella;
        const char *impostazione;
        const char *parola;
    };
    const Caso casi[] = {
        {"Dati", "CapitaleE = 'molto'", "il campo CapitaleE della tabella Dati contiene \"molto\", che non è un numero"},
        {"Dati", "VariazioneTasso = 'poco'", "il campo VariazioneTasso della tabella Dati contiene \"poco\", che non è un importo"},
        {"Dati", "DataInizio = '31/31/2031'", "il campo DataInizio della tabella Dati contiene \"31/31/2031\", che non è una data"},
        {"Dati", "GiorniInAnno = 'tanti'", "il campo GiorniInAnno della tabella Dati contiene \"tanti\""},
        {"Dati", "Euro = 'forse'", "il campo Euro della tabella Dati contiene \"forse\", che non è un valore Sì/No"},
        {"ScalTot", "Data = '2001-13-01'", "il campo Data della tabella ScalTot contiene \"2001-13-01\", che non è una data"},
        {"ScalTot", "AnticipoE = 'cento'", "il campo AnticipoE della tabella ScalTot contiene \"cento\", che non è un numero"},
        {"Scaglioni", "Tasso = 'alto'", "il campo Tasso della tabella Scaglioni contiene \"alto\""},
    };
    for (const bool aggiorna : {true, false}) {
        for (const Caso &c : casi) {
            DueArchivi a;
            const QDateTime presto(QDate(2008, 1, 1), QTime(8, 0)), tardi(QDate(2009, 1, 1), QTime(8, 0));
            prova::InserisciCaso(a.sorgente, {1, 2008, 1, tardi, "Buona"});
            prova::InserisciCaso(a.sorgente, {2, 2008, 1, tardi, "Guasta"});
            if (aggiorna)
                prova::InserisciCaso(a.live, {2, 2008, 1, presto, "Live"});
            a.sorgente.exec(QStringLiteral("UPDATE %1 SET %2 WHERE Chiave = ?").arg(c.tabella, c.impostazione),
                            {prova::ChiaveDi({2})});
            schema::RicostruisciRaccoltaInformazioni(a.live, "€");
            const QString file = a.copia();
            const QString prima = stato(a.live);
            int domande = 0;
            RichiestaRipristino r;
            r.riprova = [&](const ErroreRipristino &) { return ++domande < 3; };
            try {
                a.ripristina(file, r);
                ADD_FAILURE() << c.impostazione;
            } catch (const Errore &e) {
                EXPECT_TRUE(e.messaggio().startsWith("La pratica n. 2/2008 della copia non può essere ripristinata: "))
                    << e.messaggio().toStdString();
                EXPECT_TRUE(e.messaggio().contains(QString::fromUtf8(c.parola))) << e.messaggio().toStdString();
            }
            EXPECT_EQ(domande, 0) << c.impostazione;
            EXPECT_EQ(stato(a.live), prima) << c.impostazione;
            EXPECT_EQ(a.live.transactionDepth(), 0);
        }
    }

    // Texts that read as the column's kind, the Italian way: stored as that kind.
    DueArchivi a;
    prova::InserisciCaso(a.sorgente, {1});
    a.sorgente.exec("UPDATE Dati SET VariazioneTasso = '1.000,50', DataInizio = '02/03/2001', GiorniInAnno = '360'");
    ASSERT_TRUE(a.ripristina(a.copia()).eseguito);
    const db::Row r = *a.live.queryOne("SELECT typeof(VariazioneTasso), VariazioneTasso, DataInizio, "
                                       "typeof(GiorniInAnno), GiorniInAnno FROM Dati");
    EXPECT_EQ(r.at(0).toString(), "real");
    EXPECT_EQ(r.at(1).value<num::Currency>(), num::Currency::fromDouble(1000.5));
    EXPECT_EQ(r.at(2).toDate(), QDate(2001, 3, 2));
    EXPECT_EQ(r.at(3).toString(), "integer");
    EXPECT_EQ(r.at(4).toInt(), 360);
}
