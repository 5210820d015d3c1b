// Kill-point sweeps: each operation is run in a process of its own that is killed (SIGKILL) just
// before its N-th write, pwrite, fsync, fdatasync, ftruncate, rename or unlink, for every N up
// to the number of such calls a whole run makes; then the next start is run on what it left and
// the archive and the files are checked (see the driver's verifica).

#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

const QString kDriver = QStringLiteral(VELSOR_INTERROTTO);
const QString kInterruzione = QStringLiteral(VELSOR_INTERRUZIONE);

bool copiaCartella(const QString &da, const QString &a)
{
    QDir().mkpath(a);
    QDirIterator it(da, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QString dest = a + f.mid(da.size());
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(dest))
                return false;
        } else if (!QFile::copy(f, dest)) {
            return false;
        }
    }
    return true;
}

// The environment of a run under the preloaded library: killed before call n (0: never), with
// the count written to fileConteggio when given. A checked build's runtime would refuse a library
// loaded before it; the order does not matter here.
QProcessEnvironment ambiente(long n, const QString &fileConteggio = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_PRELOAD"), kInterruzione);
    if (n > 0)
        env.insert(QStringLiteral("VELSOR_INTERROMPI_A"), QString::number(n));
    if (!fileConteggio.isEmpty())
        env.insert(QStringLiteral("VELSOR_INTERRUZIONI_FILE"), fileConteggio);
    const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               (asan.isEmpty() ? QString() : asan + ':') + QStringLiteral("verify_asan_link_order=0"));
    return env;
}

struct Esito
{
    bool uscitaNormale = false;
    int codice = -1;
    QString errori;
};

Esito lancia(const QString &azione, const QString &operazione, const QString &dir, long interrompiA = -1,
             const QString &fileConteggio = {})
{
    QProcess p;
    if (interrompiA >= 0 || !fileConteggio.isEmpty())
        p.setProcessEnvironment(ambiente(std::max(0L, interrompiA), fileConteggio));
    p.start(kDriver, {azione, operazione, dir});
    p.waitForFinished(120000);
    Esito e;
    e.uscitaNormale = p.exitStatus() == QProcess::NormalExit;
    e.codice = p.exitCode();
    e.errori = QString::fromUtf8(p.readAllStandardError());
    return e;
}

// Prepares once, counts the calls of a whole run, then sweeps every kill point.
void spazza(const QString &operazione)
{
    testsupport::TempFolder tmp;
    const QString base = tmp.file(QStringLiteral("base"));
    QDir().mkpath(base);
    const Esito preparata = lancia(QStringLiteral("prepara"), operazione, base);
    ASSERT_TRUE(preparata.uscitaNormale && preparata.codice == 0) << preparata.errori.toStdString();

    // A whole run, counted: it must succeed and pass the check.
    const auto prepara = [&](const QString &dir) { return copiaCartella(base, dir); };
    const QString intera = tmp.file(QStringLiteral("intera"));
    ASSERT_TRUE(prepara(intera));
    const QString conteggio = tmp.file(QStringLiteral("conteggio.txt"));
    const Esito tutta = lancia(QStringLiteral("esegui"), operazione, intera, 0, conteggio);
    ASSERT_TRUE(tutta.uscitaNormale && tutta.codice == 0) << tutta.errori.toStdString();
    const long chiamate = testsupport::readFile(conteggio).trimmed().toLong();
    ASSERT_GT(chiamate, 5) << "the library counted no calls: is it preloaded?";
    const Esito finale = lancia(QStringLiteral("verifica"), operazione, intera);
    ASSERT_EQ(finale.codice, 0) << finale.errori.toStdString();

    // Every kill point; a few processes at a time.
    constexpr int kInsieme = 4;
    int uccisi = 0;
    for (long primo = 1; primo <= chiamate; primo += kInsieme) {
        std::vector<std::unique_ptr<QProcess>> processi;
        std::vector<QString> cartelle;
        for (long n = primo; n < primo + kInsieme && n <= chiamate; ++n) {
            const QString dir = tmp.file(QStringLiteral("n%1").arg(n));
            ASSERT_TRUE(prepara(dir));
            auto p = std::make_unique<QProcess>();
            p->setProcessEnvironment(ambiente(n));
            p->start(kDriver, {QStringLiteral("esegui"), operazione, dir});
            processi.push_back(std::move(p));
            cartelle.push_back(dir);
        }
        for (std::size_t i = 0; i < processi.size(); ++i) {
            QProcess &p = *processi[i];
            p.waitForFinished(120000);
            const long n = primo + long(i);
            if (p.exitStatus() == QProcess::CrashExit)
                ++uccisi;
            else
                EXPECT_EQ(p.exitCode(), 0) << "kill point " << n << ": " << p.readAllStandardError().toStdString();
            const Esito v = lancia(QStringLiteral("verifica"), operazione, cartelle[i]);
            EXPECT_TRUE(v.uscitaNormale && v.codice == 0)
                << operazione.toStdString() << ", killed before call " << n << " of " << chiamate << ": "
                << v.errori.toStdString();
            QDir(cartelle[i]).removeRecursively();
        }
    }
    // The sweep really stopped the operation (nearly) everywhere.
    EXPECT_GE(uccisi, chiamate * 9 / 10);
}

long contate(const QString &file) { return testsupport::readFile(file).trimmed().toLong(); }

// Several runs at once: each (folder, kill point; 0 none, -1 without the library).
std::vector<Esito> lanciaInsieme(const QString &azione, const std::vector<std::pair<QString, long>> &corse)
{
    std::vector<std::unique_ptr<QProcess>> processi;
    for (const auto &[dir, n] : corse) {
        auto p = std::make_unique<QProcess>();
        if (n >= 0)
            p->setProcessEnvironment(ambiente(n));
        p->start(kDriver, {azione, QStringLiteral("copia"), dir});
        processi.push_back(std::move(p));
    }
    std::vector<Esito> esiti;
    for (auto &p : processi) {
        p->waitForFinished(120000);
        esiti.push_back({p->exitStatus() == QProcess::NormalExit, p->exitCode(), QString::fromUtf8(p->readAllStandardError())});
    }
    return esiti;
}

} // namespace

// A start killed while it settles a copy cut short: the start after it still settles it. The
// copy is killed at every third one of its last 21 calls (the log's transaction, the renames and
// the removal of the note), then the start at each of its own calls.
TEST(Interruzioni, AStartKilledWhileItSettlesACopy)
{
    testsupport::TempFolder tmp;
    const QString base = tmp.file(QStringLiteral("base"));
    QDir().mkpath(base);
    const Esito preparata = lancia(QStringLiteral("prepara"), QStringLiteral("copia"), base);
    ASSERT_TRUE(preparata.uscitaNormale && preparata.codice == 0) << preparata.errori.toStdString();
    const QString intera = tmp.file(QStringLiteral("intera"));
    ASSERT_TRUE(copiaCartella(base, intera));
    const QString conteggio = tmp.file(QStringLiteral("conteggio.txt"));
    ASSERT_EQ(lancia(QStringLiteral("esegui"), QStringLiteral("copia"), intera, 0, conteggio).codice, 0);
    const long chiamate = contate(conteggio);
    ASSERT_GT(chiamate, 30);

    int avviiInterrotti = 0;
    for (long n = chiamate - 20; n <= chiamate; n += 3) {
        // The state the killed copy leaves.
        const QString lasciata = tmp.file(QStringLiteral("n%1").arg(n));
        ASSERT_TRUE(copiaCartella(base, lasciata));
        lancia(QStringLiteral("esegui"), QStringLiteral("copia"), lasciata, n);
        // How many calls a whole start makes on it.
        const QString prova = tmp.file(QStringLiteral("n%1-prova").arg(n));
        ASSERT_TRUE(copiaCartella(lasciata, prova));
        const QString conteggioAvvio = tmp.file(QStringLiteral("n%1.txt").arg(n));
        const Esito avvio = lancia(QStringLiteral("avvio"), QStringLiteral("copia"), prova, 0, conteggioAvvio);
        ASSERT_EQ(avvio.codice, 0) << "copy killed before call " << n << ": " << avvio.errori.toStdString();
        QDir(prova).removeRecursively();
        const long chiamateAvvio = contate(conteggioAvvio);
        constexpr long kInsieme = 4;
        for (long primo = 1; primo <= chiamateAvvio; primo += kInsieme) {
            std::vector<std::pair<QString, long>> avvii, verifiche;
            for (long m = primo; m < primo + kInsieme && m <= chiamateAvvio; ++m) {
                const QString dir = tmp.file(QStringLiteral("n%1-m%2").arg(n).arg(m));
                ASSERT_TRUE(copiaCartella(lasciata, dir));
                avvii.push_back({dir, m});
                verifiche.push_back({dir, -1});
            }
            for (const Esito &e : lanciaInsieme(QStringLiteral("avvio"), avvii))
                if (!e.uscitaNormale)
                    ++avviiInterrotti;
            const std::vector<Esito> esiti = lanciaInsieme(QStringLiteral("verifica"), verifiche);
            for (std::size_t i = 0; i < esiti.size(); ++i) {
                EXPECT_TRUE(esiti[i].uscitaNormale && esiti[i].codice == 0)
                    << "copy killed before call " << n << " of " << chiamate << ", start before call " << primo + long(i)
                    << ": " << esiti[i].errori.toStdString();
                QDir(verifiche[i].first).removeRecursively();
            }
        }
        QDir(lasciata).removeRecursively();
    }
    EXPECT_GT(avviiInterrotti, 10) << "the starts had nearly nothing to settle";
}

TEST(Interruzioni, ArchiveCopyIntoAFolderThatHoldsOne) { spazza(QStringLiteral("copia")); }
TEST(Interruzioni, CaseSave) { spazza(QStringLiteral("salva")); }
TEST(Interruzioni, RestoreOfACopy) { spazza(QStringLiteral("ripristino")); }
