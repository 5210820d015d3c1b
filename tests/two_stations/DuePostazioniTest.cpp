// Two stations on one archive file, each a process of its own: this test is station A, the
// helper velsor_postazione is station B, told what to do one step at a time. Every step waits
// for B's answer, never for the clock; a write refused on B's lock waits the busy timeout once.

#include "archive/ui/Comandi.h"
#include "archive/ui/Dialoghi.h"
#include "archive/ui/Salvataggio.h"
#include "archive/ui/frmRestore.h"
#include "case_form/RegistraPratica.h"
#include "ledger/PraticaCorrente.h"
#include "ledger/RigaScalare.h"
#include "main_window/Avvio.h"
#include "schema/Fixtures.h"
#include "schema/Schema.h"

#include "foundation/FunzioniFile.h"
#include "foundation/Globali.h"
#include "foundation/db/Database.h"
#include "foundation/ui/msgform.h"
#include "foundation_ui/FakeDesktop.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

const QString kChiave = QStringLiteral("chiave-di-prova-12");
// Rows enough to fill more pages than B's cache holds, for a table B made in its transaction.
const QString kZavorra = QStringLiteral("esegui WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                        "WHERE i < 5000) INSERT INTO Zavorra SELECT printf('%0200d', i) FROM n");

// Station B.
class Postazione
{
public:
    explicit Postazione(const QString &archivio)
    {
        m_p.start(QStringLiteral(VELSOR_POSTAZIONE), {archivio, kChiave});
        m_p.waitForStarted();
    }
    ~Postazione()
    {
        if (m_p.state() == QProcess::NotRunning)
            return;
        m_p.closeWriteChannel();
        if (!m_p.waitForFinished(30000))
            m_p.kill();
        m_p.waitForFinished();
    }
    // B's answer to one command.
    QString fa(const QString &comando)
    {
        m_p.write((comando + '\n').toUtf8());
        while (!m_p.canReadLine())
            if (!m_p.waitForReadyRead(120000))
                return QStringLiteral("nessuna risposta: ") + QString::fromUtf8(m_p.readAllStandardError());
        return QString::fromUtf8(m_p.readLine()).trimmed();
    }
    // Killed as a crash ends it, whatever it holds.
    void muori()
    {
        m_p.write("muori\n");
        m_p.waitForFinished(30000);
    }
    // Gone as a station closes.
    void esci()
    {
        m_p.closeWriteChannel();
        m_p.waitForFinished(30000);
    }

private:
    QProcess m_p;
};

QString chiaveDi(qint32 numero)
{
    ledger::SchedaPratica s;
    s.Numero = numero;
    s.Anno = 2008;
    s.ProgressivoPratica = 1;
    return ledger::ChiavePratica(s);
}

void inserisciCaso(const db::Database &d, qint32 numero)
{
    d.exec(QStringLiteral("INSERT INTO Dati (Anno, Numero, ProgressivoPratica, Chiave, Creditore, Debitore, UltimaModifica, "
                          "Capitale, CapitaleE, Precetto, PrecettoE, DataInizio, DataFine, TassoDaUtilizzare_19_1_9) "
                          "VALUES (2008, ?, 1, ?, 'Rossi', 'Bianchi', '2008-05-01 10:00:00', 0, 1000.5, 0, 1200.25, "
                          "'2001-01-01', '2008-12-31', 'MORA7')"),
           {numero, chiaveDi(numero)});
}

// Case 3/2008 as its window stores it, with a capital of 2.500,00 and two movements.
case_form::DatiRegistrazione caso3()
{
    case_form::DatiRegistrazione dati;
    ledger::SchedaPratica &p = dati.pratica;
    p.Anno = 2008;
    p.Numero = 3;
    p.ProgressivoPratica = 1;
    p.Chiave = chiaveDi(3);
    p.Calcolata = true;
    p.Euro = true;
    p.CapitaleE = 2500;
    p.PrecettoE = 2600;
    p.DataInizio = QDate(2003, 1, 1);
    p.DataFine = QDate(2010, 12, 31);
    p.TassoDaUtilizzare = 255;
    p.TassoDaUtilizzare_Deb = 255;
    p.CategoriaOperazione = -1;
    p.GiorniInAnno = 365;
    for (int i = 0; i < 2; ++i) {
        ledger::RigaScalare r;
        r.Data = QDate(2004 + i, 3, 15);
        r.AnticipoE = -100.0 * (i + 1);
        r.Tasso = 3.0f;
        r.ValutaOriginaria = QStringLiteral("E");
        r.Causale = QStringLiteral("movimento %1").arg(i + 1);
        dati.righeUtente.push_back(r);
    }
    return dati;
}

QString archivioConTrePratiche(const testsupport::TempFolder &tmp)
{
    const QString file = tmp.file("VelsorRiv.mdb");
    const db::Database d = schema::CreaArchivio(file, kChiave, false, QDate(2030, 12, 31));
    for (int n = 1; n <= 3; ++n)
        inserisciCaso(d, n);
    return file;
}

// A program's state over a folder of its own, as a start sets it up.
struct Programma
{
    testsupport::TempFolder tmp;
    StatoGlobale g;
    std::unique_ptr<AmbitoGlobali> ambito;
    FakeDesktop fake;
    desktop::ScopedDesktop usa{fake};
    QStringList messaggi;
    avvio::OpzioniSequenza o;

    Programma()
    {
        RegistraComandiArchive();
        ImpostaEdizione(g, false, "1.2.2");
        g.strCartellaProgramma = tmp.file("dati");
        g.strCartellaRisorse = tmp.file("risorse");
        g.strFileImpostazioni = tmp.file("impostazioni.ini");
        g.Impostazioni()->setValue(QString::fromLatin1(kChiavePasswordArchivio), kChiave);
        ambito = std::make_unique<AmbitoGlobali>(g);
        InizializzaVariabiliGlobali(g);
        o.oggi = QDate(2026, 6, 30);
        o.desktop = QSize(1280, 1024);
        fake.answer = [this](QDialog &d) {
            if (auto *m = dynamic_cast<QMessageBox *>(&d)) {
                messaggi << m->text();
                m->buttons().first()->click();
            } else if (auto *f = dynamic_cast<msgform *>(&d)) {
                messaggi << f->strMessaggio;
                f->pulsanti().first()->click();
            }
        };
    }
    ~Programma() { archive::ui::ImpostaSceltaCartella({}); }
};

} // namespace

// Station A saves case 3/2008 while B holds a read of the archive past the busy timeout: the save
// is refused and A holds nothing, so B reads on; once B's read ends, A's next save reaches the
// file, as a third connection reads it back.
TEST(DueProcessi, ASaveUnderAnotherStationsLongReadIsRefusedAndTheNextSaveReachesTheFile)
{
    testsupport::TempFolder tmp;
    const QString file = archivioConTrePratiche(tmp);
    const db::Database a = db::Database::open(file, kChiave);
    Postazione b(file);
    ASSERT_EQ(b.fa("leggi"), "ok");

    EXPECT_ANY_THROW(case_form::RegistraPratica(a, NomeTabella(QStringLiteral("Scal")), caso3()));
    EXPECT_FALSE(a.inTransaction()) << "the refused save keeps the archive's lock";
    ASSERT_EQ(b.fa("fine"), "ok");
    EXPECT_EQ(b.fa("valore SELECT count(*) FROM Dati"), "ok 3") << "B's case list is refused";

    ASSERT_EQ(case_form::RegistraPratica(a, NomeTabella(QStringLiteral("Scal")), caso3()), std::optional<int>(2));
    EXPECT_FALSE(a.inTransaction());
    const db::Database terza = db::Database::open(file, kChiave, db::OpenMode::ReadOnly);
    EXPECT_EQ(terza.scalar("SELECT CapitaleE FROM Dati WHERE Numero = 3").toDouble(), 2500.0);
    EXPECT_EQ(terza.scalar("SELECT count(*) FROM ScalTot WHERE Chiave = ?", {chiaveDi(3)}).toInt(), 2);
    EXPECT_EQ(b.fa("valore SELECT CapitaleE FROM Dati WHERE Numero = 3"), "ok 2500");
}

// A starts, and its upgrade of the archive meets B's copy holding the read lock: the start asks
// whether to try again, holding nothing while it asks, so B's copy ends and B reads and writes;
// tried again, the start completes, and B's write is kept.
TEST(DueProcessi, AStartUnderAnotherStationsCopyAsksToRetryAndHoldsNothingWhileItAsks)
{
    Programma p;
    QDir().mkpath(p.g.strCartellaDati);
    {
        const db::Database d = db::Database::open(p.g.PercorsoArchivio(), kChiave, db::OpenMode::Create);
        d.setApplicationId(schema::IdApplicazioneArchivio(false));
        fixtures::creaArchivioVecchio(d);
        for (int n = 1; n <= 2; ++n)
            fixtures::inserisci(d, QStringLiteral("Dati"),
                                {{"Anno", 2008}, {"Numero", n}, {"ProgressivoPratica", 1}, {"Chiave", chiaveDi(n)},
                                 {"Euro", true}, {"Capitale", 0.0}, {"Precetto", 0.0}, {"CapitaleE", 1000.5 * n},
                                 {"PrecettoE", 1200.25 * n}, {"TassoFisso", true}, {"TassoDaUtilizzare", 3}});
    }
    Postazione b(p.g.PercorsoArchivio());
    ASSERT_EQ(b.fa("leggi"), "ok");

    QStringList chiesto;
    p.o.riprova = [&](const QString &testo) {
        chiesto << testo;
        EXPECT_FALSE(p.g.dbArchivio.inTransaction());
        EXPECT_EQ(b.fa("fine"), "ok") << "B's copy ends";
        EXPECT_EQ(b.fa("esegui UPDATE Dati SET CapitaleE = 7 WHERE Numero = 1"), "ok");
        EXPECT_EQ(b.fa("valore SELECT count(*) FROM Dati"), "ok 2");
        return true;
    };
    avvio::EseguiSequenzaAvvio(p.g, p.o);
    EXPECT_EQ(chiesto, QStringList{avvio::TestoArchivioInUso()});
    EXPECT_FALSE(p.g.dbArchivio.inTransaction());
    EXPECT_EQ(p.g.dbArchivio.scalar("SELECT CapitaleE FROM Dati WHERE Numero = 1").toDouble(), 7.0);
    EXPECT_EQ(b.fa("valore SELECT count(*) FROM Dati"), "ok 2");
}

// The same start told not to try again ends as the user chose, not as a fatal error, and leaves
// the archive to B.
TEST(DueProcessi, AStartUnderAnotherStationsWriteEndsWhenTheUserGivesUp)
{
    Programma p;
    const QString file = schema::CreaArchivio(p.g.PercorsoArchivio(), kChiave, false, QDate(2030, 12, 31)).path();
    Postazione b(file);
    // A write large enough to reach the file before its commit: B holds the archive whole.
    ASSERT_EQ(b.fa("esegui PRAGMA cache_size = 2"), "ok");
    ASSERT_EQ(b.fa("scrivi CREATE TABLE Zavorra (x)"), "ok");
    ASSERT_EQ(b.fa(kZavorra), "ok");
    int chiesto = 0;
    p.o.riprova = [&](const QString &) { return ++chiesto, false; };
    try {
        avvio::EseguiSequenzaAvvio(p.g, p.o);
        FAIL() << "started on an archive another station writes";
    } catch (const avvio::ErroreAvvio &e) {
        EXPECT_TRUE(e.annullato()) << e.descrizione().toStdString();
    }
    EXPECT_EQ(chiesto, 1);
    EXPECT_EQ(b.fa("conferma"), "ok");
}

// B present on the data folder, its archive open: A's copy and A's restore are refused and write
// nothing; once B has gone, A's copy is made.
TEST(DueProcessi, ACopyAndARestoreUnderAnotherStationsPresenceAreRefused)
{
    Programma p;
    avvio::EseguiSequenzaAvvio(p.g, p.o);
    ASSERT_TRUE(p.g.dbArchivio.isOpen());
    const QString base = p.tmp.file("chiavetta");
    QDir().mkpath(base);
    archive::ui::ImpostaSceltaCartella([&](const QString &) { return base; });
    {
        Postazione b(p.g.PercorsoArchivio());
        ASSERT_EQ(b.fa("presenza " + p.g.strCartellaDati), "ok");
        ASSERT_EQ(b.fa("valore SELECT count(*) FROM Dati"), "ok 0");
        p.messaggi.clear();
        archive::ui::SalvaArchivioPratiche(p.g);
        archive::ui::ApriRipristino(p.g, nullptr);
        ASSERT_EQ(p.messaggi.size(), 2) << p.messaggi.join('\n').toStdString();
        EXPECT_TRUE(p.messaggi[0].endsWith("l'utente che effettua il salvataggio)")) << p.messaggi[0].toStdString();
        EXPECT_TRUE(p.messaggi[1].endsWith("l'utente che effettua il ripristino)")) << p.messaggi[1].toStdString();
        EXPECT_EQ(p.g.dbArchivio.scalar("SELECT count(*) FROM Salvataggi").toInt(), 0);
        EXPECT_TRUE(QDir(base).isEmpty());
        b.esci();
    }
    p.messaggi.clear();
    archive::ui::SalvaArchivioPratiche(p.g);
    EXPECT_EQ(p.g.dbArchivio.scalar("SELECT count(*) FROM Salvataggi").toInt(), 1) << p.messaggi.join('\n').toStdString();
}

// B is killed in the middle of a write, its journal left behind: A finds the archive as it was
// before B's write, whole, and writes to it.
TEST(DueProcessi, AStationKilledWhileItHoldsAWriteLeavesTheArchiveAsItWas)
{
    testsupport::TempFolder tmp;
    const QString file = archivioConTrePratiche(tmp);
    {
        Postazione b(file);
        // A small cache, so that B's pages go to the file before its commit.
        ASSERT_EQ(b.fa("esegui PRAGMA cache_size = 2"), "ok");
        ASSERT_EQ(b.fa("scrivi UPDATE Dati SET Creditore = 'Spezzato'"), "ok");
        ASSERT_EQ(b.fa("esegui CREATE TABLE Zavorra (x)"), "ok");
        ASSERT_EQ(b.fa(kZavorra), "ok");
        b.muori();
    }
    ASSERT_TRUE(QFileInfo::exists(file + "-journal")) << "killed in the middle of its write";
    const db::Database a = db::Database::open(file, kChiave);
    EXPECT_EQ(a.scalar("PRAGMA quick_check").toString(), "ok");
    EXPECT_EQ(a.scalar("SELECT group_concat(Creditore) FROM Dati").toString(), "Rossi,Rossi,Rossi");
    EXPECT_FALSE(a.hasTable("Zavorra"));
    ASSERT_EQ(case_form::RegistraPratica(a, NomeTabella(QStringLiteral("Scal")), caso3()), std::optional<int>(2));
    EXPECT_EQ(db::Database::open(file, kChiave, db::OpenMode::ReadOnly)
                  .scalar("SELECT CapitaleE FROM Dati WHERE Numero = 3")
                  .toDouble(),
              2500.0);
}
