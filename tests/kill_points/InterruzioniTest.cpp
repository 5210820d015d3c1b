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
    bool finito = false; // false: hung, and ended by the test
    bool uscitaNormale = false;
    int codice = -1;
    QString errori;
};

// Waits for the run to end; one that is still going after two minutes has hung: it is ended and
// the test fails, so that a hang is never taken for a clean end.
bool attendi(QProcess &p, const QString &cosa)
{
    if (p.waitForFinished(120000))
        return true;
    ADD_FAILURE() << cosa.toStdString() << ": still running after two minutes";
    p.kill();
    p.waitForFinished();
    return false;
}

Esito esitoDi(QProcess &p, const QString &cosa)
{
    Esito e;
    e.finito = attendi(p, cosa);
    e.uscitaNormale = e.finito && p.exitStatus() == QProcess::NormalExit;
    e.codice = e.finito ? p.exitCode() : -1;
    e.errori = QString::fromUtf8(p.readAllStandardError());
    return e;
}

Esito lancia(const QString &azione, const QString &operazione, const QString &dir, long interrompiA = -1,
             const QString &fileConteggio = {})
{
    QProcess p;
    if (interrompiA >= 0 || !fileConteggio.isEmpty())
        p.setProcessEnvironment(ambiente(std::max(0L, interrompiA), fileConteggio));
    p.start(kDriver, {azione, operazione, dir});
    return esitoDi(p, azione + ' ' + operazione);
}

// Several runs at once: each (folder, kill point; 0 none, -1 without the library).
std::vector<Esito> lanciaInsieme(const QString &azione, const QString &operazione,
                                 const std::vector<std::pair<QString, long>> &corse)
{
    std::vector<std::unique_ptr<QProcess>> processi;
    for (const auto &[dir, n] : corse) {
        auto p = std::make_unique<QProcess>();
        if (n >= 0)
            p->setProcessEnvironment(ambiente(n));
        p->start(kDriver, {azione, operazione, dir});
        processi.push_back(std::move(p));
    }
    std::vector<Esito> esiti;
    for (std::size_t i = 0; i < processi.size(); ++i)
        esiti.push_back(esitoDi(*processi[i], azione + ' ' + operazione + QStringLiteral(" at kill point %1").arg(corse[i].second)));
    return esiti;
}

// Prepares once, counts the calls of a whole run, then sweeps every kill point. ogniPunto: the
// run must be killed at every one of them (a run that ends first has left a point unswept).
void spazza(const QString &operazione, bool ogniPunto = false)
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

    // Every kill point; a few processes at a time, then their checks as many at a time.
    constexpr long kInsieme = 4;
    int uccisi = 0;
    for (long primo = 1; primo <= chiamate; primo += kInsieme) {
        std::vector<std::pair<QString, long>> corse, verifiche;
        for (long n = primo; n < primo + kInsieme && n <= chiamate; ++n) {
            const QString dir = tmp.file(QStringLiteral("n%1").arg(n));
            ASSERT_TRUE(prepara(dir));
            corse.push_back({dir, n});
            verifiche.push_back({dir, -1});
        }
        const std::vector<Esito> esiti = lanciaInsieme(QStringLiteral("esegui"), operazione, corse);
        for (std::size_t i = 0; i < esiti.size(); ++i) {
            if (esiti[i].finito && !esiti[i].uscitaNormale) {
                ++uccisi;
            } else if (esiti[i].finito) {
                EXPECT_EQ(esiti[i].codice, 0) << "kill point " << corse[i].second << ": " << esiti[i].errori.toStdString();
            }
        }
        const std::vector<Esito> controlli = lanciaInsieme(QStringLiteral("verifica"), operazione, verifiche);
        for (std::size_t i = 0; i < controlli.size(); ++i) {
            EXPECT_TRUE(controlli[i].uscitaNormale && controlli[i].codice == 0)
                << operazione.toStdString() << ", killed before call " << corse[i].second << " of " << chiamate << ": "
                << controlli[i].errori.toStdString();
            QDir(corse[i].first).removeRecursively();
        }
    }
    // The sweep really stopped the operation (nearly) everywhere.
    if (ogniPunto)
        EXPECT_EQ(uccisi, chiamate) << operazione.toStdString() << ": runs ended before their kill point";
    else
        EXPECT_GE(uccisi, chiamate * 9 / 10);
}

long contate(const QString &file) { return testsupport::readFile(file).trimmed().toLong(); }

} // namespace

// A start killed while it settles a copy cut short: the start after it still settles it. The
// copy is killed at each of its calls, then the start on what it left at each of its own.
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
    for (long n = 1; n <= chiamate; ++n) {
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
            for (const Esito &e : lanciaInsieme(QStringLiteral("avvio"), QStringLiteral("copia"), avvii))
                if (e.finito && !e.uscitaNormale)
                    ++avviiInterrotti;
            const std::vector<Esito> esiti = lanciaInsieme(QStringLiteral("verifica"), QStringLiteral("copia"), verifiche);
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

// The other writers of the archive, each at every point.
TEST(Interruzioni, FirstStartCreatingTheArchive) { spazza(QStringLiteral("primoavvio")); }
TEST(Interruzioni, StartPurgingAndUpgradingAnOldArchive) { spazza(QStringLiteral("aggiornamento")); }
TEST(Interruzioni, CaseDelete) { spazza(QStringLiteral("cancellazione")); }
TEST(Interruzioni, FinishedCaseRemoval) { spazza(QStringLiteral("esaurite")); }
TEST(Interruzioni, CaseDuplicate) { spazza(QStringLiteral("duplicazione")); }
TEST(Interruzioni, ImportOfAnEarlierInstallation) { spazza(QStringLiteral("importazione")); }
TEST(Interruzioni, RateTableEditorSaves) { spazza(QStringLiteral("tassi")); }
TEST(Interruzioni, RateTableEditorInsertAndDelete)
{
    spazza(QStringLiteral("tassonuovo"));
    spazza(QStringLiteral("tassocancellato"));
}
TEST(Interruzioni, YieldTableEditorWrites)
{
    spazza(QStringLiteral("rendimentonuovo"));
    spazza(QStringLiteral("rendimentomodificato"));
    spazza(QStringLiteral("rendimentocancellato"));
}
TEST(Interruzioni, UsuryRateEditorWrites)
{
    spazza(QStringLiteral("usuranuovo"));
    spazza(QStringLiteral("usuramodificato"));
    spazza(QStringLiteral("usuracancellata"));
}
TEST(Interruzioni, IndexTableEditorSave) { spazza(QStringLiteral("indici")); }
TEST(Interruzioni, PreferencesSave) { spazza(QStringLiteral("preferenze")); }

// The case window's writers: the header's insert and change, the removal of a new case abandoned
// before its first save, the brackets' save.
TEST(Interruzioni, CaseHeaderInsertAndUpdate)
{
    spazza(QStringLiteral("testatanuova"), true);
    spazza(QStringLiteral("testatamodificata"), true);
}
TEST(Interruzioni, RemovalOfANewCaseAbandonedBeforeItsFirstSave) { spazza(QStringLiteral("abbandonata"), true); }
TEST(Interruzioni, RateBracketsSave) { spazza(QStringLiteral("scaglioni"), true); }
// The copy log: the copies a search found, logged; a log row deleted.
TEST(Interruzioni, CopyLogRegistrationAndDeletion)
{
    spazza(QStringLiteral("copietrovate"), true);
    spazza(QStringLiteral("copiaeliminata"), true);
}
// The old-format restore from joined volumes, and from a Jet file (the one at hand holds no
// cases: gathered, then refused, the archive as it was).
TEST(Interruzioni, OldFormatRestoreFromVolumesAndFromAJetFile)
{
    spazza(QStringLiteral("vecchivolumi"), true);
    spazza(QStringLiteral("vecchiojet"), true);
}
