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

} // namespace

TEST(Interruzioni, ArchiveCopyIntoAFolderThatHoldsOne) { spazza(QStringLiteral("copia")); }
TEST(Interruzioni, CaseSave) { spazza(QStringLiteral("salva")); }
TEST(Interruzioni, RestoreOfACopy) { spazza(QStringLiteral("ripristino")); }
