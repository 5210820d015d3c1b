#include "foundation/jet/JetDatabase.h"

#include "support/TestSupport.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>
#include <csignal>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QString fruit() { return QStringLiteral(VELSOR_TEST_SOURCE_DIR "/jet/data/fruit.mdb"); }

QByteArray bytes(std::initializer_list<unsigned char> b)
{
    QByteArray out;
    for (unsigned char c : b)
        out.append(char(c));
    return out;
}

// Everything a restore or an import asks of a file: its tables, their columns and their rows.
void leggiTutto(const QString &path)
{
    const jet::Database j = jet::Database::open(path);
    for (const QString &t : j.tables()) {
        j.columns(t);
        j.rows(t);
    }
}

// How a reading of the file ended, run in a child process under a limit of time: "letto",
// "rifiutato" (the one message), or what went wrong.
std::string esitoIsolato(const QString &path)
{
    const pid_t figlio = fork();
    if (figlio == 0) {
        alarm(60);
        int esito = 0;
        try {
            leggiTutto(path);
        } catch (const jet::Error &e) {
            esito = e.message() == QStringLiteral("Il file \"%1\" è danneggiato o non è un archivio leggibile").arg(path) ? 1 : 2;
        } catch (...) {
            esito = 3;
        }
        _exit(esito);
    }
    int stato = 0;
    waitpid(figlio, &stato, 0);
    if (WIFSIGNALED(stato))
        return WTERMSIG(stato) == SIGALRM ? "hang" : "crash, signal " + std::to_string(WTERMSIG(stato));
    switch (WEXITSTATUS(stato)) {
    case 0: return "letto";
    case 1: return "rifiutato";
    case 2: return "another message";
    default: return "another exception";
    }
}

} // namespace

TEST(JetDatabase, ListsUserTablesAndColumns)
{
    const jet::Database j = jet::Database::open(fruit());
    EXPECT_EQ(j.format(), "Jet 4");
    // The order and names the sample's own test expects; no system table.
    EXPECT_EQ(j.tables(), (QStringList{"Fruit", "Fruit Salad", "Veggie Salad", "Muffin/Bread", "Dried"}));
    EXPECT_EQ(j.tableName("fruit salad"), std::optional<QString>("Fruit Salad"));
    EXPECT_FALSE(j.hasTable("MSysObjects"));
    EXPECT_FALSE(j.hasTable("Vegetables"));

    const QList<jet::Column> cols = j.columns("FRUIT");
    ASSERT_EQ(cols.size(), 11);
    EXPECT_EQ(cols.at(0).name, "Fruit");
    EXPECT_EQ(cols.at(0).type, db::ColumnType::Text);
    EXPECT_EQ(cols.at(3).name, "Protien"); // spelt so in the file
    EXPECT_EQ(cols.at(3).type, db::ColumnType::Long);
    EXPECT_EQ(cols.at(10).name, "Vit E");
    EXPECT_TRUE(j.hasColumn("Fruit", "vit a"));
    EXPECT_FALSE(j.hasColumn("Fruit", "Vit D"));
    EXPECT_FALSE(j.hasColumn("Nothing", "Fruit"));
    EXPECT_THROW(j.columns("Nothing"), jet::Error);
}

TEST(JetDatabase, ReadsRowsAsRecords)
{
    const jet::Database j = jet::Database::open(fruit());
    const db::Rows rows = j.rows("Fruit");
    // 37 fruits, as mdb-export lists them.
    ASSERT_EQ(rows.size(), 37);
    const db::Row &apricot = rows.at(1);
    EXPECT_EQ(apricot.value("fruit").toString(), "Apricot");
    EXPECT_EQ(apricot.value("Fiber"), QVariant(2));
    EXPECT_EQ(apricot.value("Protien"), QVariant(1));
    EXPECT_EQ(apricot.value("Sugar"), QVariant(8));
    EXPECT_EQ(apricot.value("Vit A"), QVariant(420));
    EXPECT_EQ(apricot.value("Vit C"), QVariant(5));
    EXPECT_EQ(rows.last().value("Fruit").toString(), "Tomato");
    EXPECT_EQ(rows.last().value("Vit E"), QVariant(1));
    EXPECT_THROW(apricot.value("Colour"), db::Error);

    // Streaming stops when the callback says so.
    int seen = 0;
    j.forEachRow("Veggie Salad", [&](const db::Row &) { return ++seen < 2; });
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(j.rows("Veggie Salad").size(), 4);
    EXPECT_THROW(j.rows("Nothing"), jet::Error);
}

TEST(JetDatabase, RefusesWhatIsNotAWholeJetFile)
{
    testsupport::TempFolder t;
    QFile in(fruit());
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray whole = in.readAll();

    struct Caso { const char *nome; QByteArray contenuto; };
    const Caso casi[] = {
        {"cut inside a page", whole.left(4096 * 3 + 100)},
        {"first page only", whole.left(4096)},
        {"a text file", QByteArray("Data: 01-01-2008\nSupporto: 1\n")},
        {"an SQLite file", QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\0')},
        {"empty", QByteArray()},
    };
    for (const Caso &c : casi) {
        const QString p = t.file(QString::fromUtf8(c.nome) + ".mdb");
        testsupport::writeFile(p, c.contenuto);
        try {
            jet::Database::open(p);
            ADD_FAILURE() << c.nome << " was opened";
        } catch (const jet::Error &e) {
            EXPECT_TRUE(e.message().contains(p)) << c.nome;
        }
    }
    EXPECT_THROW(jet::Database::open(t.file("missing.mdb")), jet::Error);
    EXPECT_TRUE(jet::Database::looksLikeJet(fruit()));
    EXPECT_FALSE(jet::Database::looksLikeJet(t.file("a text file.mdb")));
}

// Values of the fixed-size types from their stored bytes: whatever the machine's locale, a
// Double is never read as "1,5" text nor a Currency through a float.
TEST(JetDatabase, DecodesFixedSizeValues)
{
    using jet::JetType;
    struct Caso { const char *nome; JetType tipo; QByteArray dati; QVariant atteso; };
    const Caso casi[] = {
        {"byte 200", JetType::Byte, bytes({200}), QVariant(200)},
        {"integer -2", JetType::Integer, bytes({0xfe, 0xff}), QVariant(-2)},
        {"long 70000", JetType::Long, bytes({0x70, 0x11, 0x01, 0x00}), QVariant(70000)},
        // 1.234,5678 = 12345678 ten-thousandths.
        {"currency 1234.5678", JetType::Money, bytes({0x4e, 0x61, 0xbc, 0x00, 0, 0, 0, 0}),
         QVariant::fromValue(num::Currency::fromUnits(12345678))},
        {"currency -0.0001", JetType::Money, bytes({0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}),
         QVariant::fromValue(num::Currency::fromUnits(-1))},
        {"single 1.5", JetType::Single, bytes({0x00, 0x00, 0xc0, 0x3f}), QVariant(1.5)},
        {"double 2.75", JetType::Double, bytes({0, 0, 0, 0, 0, 0, 0x06, 0x40}), QVariant(2.75)},
        // 36526 days after 30-12-1899 is 01-01-2000; 36526.5 is its noon.
        {"date 01-01-2000", JetType::DateTime, bytes({0, 0, 0, 0, 0xc0, 0xd5, 0xe1, 0x40}), QVariant(QDate(2000, 1, 1))},
        {"date and time", JetType::DateTime, bytes({0, 0, 0, 0, 0xd0, 0xd5, 0xe1, 0x40}),
         QVariant(QDateTime(QDate(2000, 1, 1), QTime(12, 0)))},
        {"too few bytes", JetType::Long, bytes({1, 2}), QVariant()},
        {"not fixed", JetType::Text, bytes({65, 66}), QVariant()},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(jet::decodeFixed(c.tipo, c.dati), c.atteso) << c.nome;
}

TEST(JetDatabase, DatesAroundTheEpoch)
{
    EXPECT_EQ(jet::dateFromJet(0), QVariant(QDate(1899, 12, 30)));
    EXPECT_EQ(jet::dateFromJet(2.25), QVariant(QDateTime(QDate(1900, 1, 1), QTime(6, 0))));
    // Before the epoch the time still counts forward: -1.25 is 29-12-1899 at 06:00.
    EXPECT_EQ(jet::dateFromJet(-1.25), QVariant(QDateTime(QDate(1899, 12, 29), QTime(6, 0))));
    // 23:59:59.6 rounds to the next day's midnight.
    EXPECT_EQ(jet::dateFromJet(1.0 - 0.4 / 86400.0), QVariant(QDate(1899, 12, 31)));
    EXPECT_FALSE(jet::dateFromJet(1e300).isValid());
}

// Copies of the sample cut short at a page's end or with a byte changed in the catalog's table
// definition and its rows, a table's definition, the index pages and the pages of usage maps,
// each read in a child process under a time limit: every one is read or refused with the one
// message, none crashes or hangs. Two of them once did: a usage-map pointer changed in a table
// definition (a crash inside libmdb) and a catalog row changed (an endless loop in it).
TEST(JetDatabase, DamagedCopiesAreRefusedWithoutACrashOrAHang)
{
    jet::Database::setCheckCpuLimit(300);
    testsupport::TempFolder t;
    const QByteArray whole = testsupport::readFile(fruit());
    constexpr int kPagina = 4096;
    const QString p = t.file("guasto.mdb");

    struct Modifica
    {
        int pagina, da, a, passo;
        QList<int> maschere;
    };
    // Pages as the sample holds them: 2 the catalog's definition, 14 and 49 its rows, 24 the
    // definition of "Fruit", 6 and 25 the rows of usage maps, 7 and 8 index pages.
    const Modifica modifiche[] = {
        {2, 0, 100, 1, {0xff}},         {2, 100, kPagina, 97, {0x01}},  {24, 0, 80, 2, {0x80}},
        {24, 80, kPagina, 131, {0xff}}, {14, 0, kPagina, 43, {0x01}},   {14, 347, 348, 1, {0x01}},
        {49, 0, kPagina, 131, {0xff}},  {6, 0, kPagina, 67, {0xff}},    {25, 0, kPagina, 151, {0x01}},
        {7, 0, kPagina, 193, {0xff}},   {8, 0, kPagina, 211, {0x01}},
    };
    int letti = 0, rifiutati = 0;
    auto prova = [&](const QByteArray &contenuto, const std::string &nome) {
        testsupport::writeFile(p, contenuto);
        const std::string e = esitoIsolato(p);
        if (e == "letto")
            ++letti;
        else if (e == "rifiutato")
            ++rifiutati;
        else
            ADD_FAILURE() << nome << ": " << e;
    };
    for (int pagine = 2; pagine < whole.size() / kPagina; pagine += 7)
        prova(whole.left(pagine * kPagina), "cut after page " + std::to_string(pagine));
    for (const Modifica &m : modifiche)
        for (int o = m.da; o < m.a; o += m.passo)
            for (int x : m.maschere) {
                QByteArray c = whole;
                c[m.pagina * kPagina + o] = char(c[m.pagina * kPagina + o] ^ x);
                prova(c, "page " + std::to_string(m.pagina) + " byte " + std::to_string(o) + " ^ " + std::to_string(x));
            }
    EXPECT_GT(rifiutati, 10);
    EXPECT_GT(letti, 10);

    // The two that once crashed and hung are refused here, in this process.
    for (const auto &[pagina, byte, x] : {std::tuple{2, 55, 0xff}, std::tuple{14, 347, 0x01}}) {
        QByteArray c = whole;
        c[pagina * kPagina + byte] = char(c[pagina * kPagina + byte] ^ x);
        testsupport::writeFile(p, c);
        try {
            leggiTutto(p);
            ADD_FAILURE() << pagina << "/" << byte;
        } catch (const jet::Error &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Il file \"%1\" è danneggiato o non è un archivio leggibile").arg(p));
        }
    }
    jet::Database::setCheckCpuLimit(0);
}

namespace {

// Sets the trial's hooks for one test and puts the defaults back.
struct ProvaDelControllo
{
    ProvaDelControllo(jet::Database::CheckTrial prova, int limiteCpuMs, int scadenzaMs)
    {
        jet::Database::setCheckTrial(prova);
        jet::Database::setCheckCpuLimit(limiteCpuMs);
        jet::Database::setCheckDeadline(scadenzaMs);
    }
    ~ProvaDelControllo()
    {
        jet::Database::setCheckTrial(jet::Database::CheckTrial::Walk);
        jet::Database::setCheckCpuLimit(0);
        jet::Database::setCheckDeadline(0);
    }
};

QString rifiuto(const QString &path)
{
    try {
        jet::Database::open(path);
    } catch (const jet::Error &e) {
        return e.message();
    }
    return QStringLiteral("letto");
}

bool restaUnFiglio()
{
    int stato = 0;
    return waitpid(-1, &stato, WNOHANG) >= 0;
}

} // namespace

// A trial that waits without using processor time (a stalled drive) is ended at the deadline and
// the file refused, no child left behind; meanwhile the events went through, so the window
// repainted. Before, the window waited on it for 80 s at the least and then read the file.
TEST(JetDatabase, ATrialStillGoingAtItsDeadlineIsEndedAndTheFileRefused)
{
    const ProvaDelControllo hook(jet::Database::CheckTrial::Sleep, 0, 600);
    int giri = 0;
    QTimer t;
    QObject::connect(&t, &QTimer::timeout, [&] { ++giri; });
    t.start(50);
    EXPECT_EQ(rifiuto(fruit()), QStringLiteral("Il controllo del file \"%1\" non è terminato entro il tempo previsto ed è "
                                               "stato interrotto: il file non è stato letto. Se si trova su un'unità "
                                               "lenta o di rete, copiarlo sul disco del computer e riprovare")
                                    .arg(fruit()));
    EXPECT_FALSE(restaUnFiglio());
    EXPECT_GT(giri, 0);
}

// The limit of processor time holds also when the calling thread has blocked the signals it
// works by: the child unblocks them, so a walk that would run for a minute is ended by its limit
// well before the deadline and the file refused as damaged.
TEST(JetDatabase, TheTrialsLimitHoldsWhenTheCallerBlockedItsSignals)
{
    const ProvaDelControllo hook(jet::Database::CheckTrial::Work, 200, 30000);
    sigset_t bloccati, prima;
    sigemptyset(&bloccati);
    sigaddset(&bloccati, SIGPROF);
    sigaddset(&bloccati, SIGALRM);
    pthread_sigmask(SIG_BLOCK, &bloccati, &prima);
    const QString e = rifiuto(fruit());
    pthread_sigmask(SIG_SETMASK, &prima, nullptr);
    EXPECT_EQ(e, QStringLiteral("Il file \"%1\" è danneggiato o non è un archivio leggibile").arg(fruit()));
    EXPECT_FALSE(restaUnFiglio());
}

// No child process to be had: the file is refused, never walked in the program itself.
TEST(JetDatabase, NoChildForTheTrialRefusesTheFile)
{
    const ProvaDelControllo hook(jet::Database::CheckTrial::NoChild, 0, 0);
    EXPECT_EQ(rifiuto(fruit()), QStringLiteral("Impossibile controllare il file \"%1\": il sistema non consente ora di "
                                               "avviare il controllo. Il file non è stato letto; chiudere qualche "
                                               "programma e riprovare")
                                    .arg(fruit()));
}
