// The archive copy where the file system cannot rename without replacing (a network share): each
// rename is a link to the new name and then the old name's unlink. Killed between the two, one
// file has both names; the next start must finish the rename, never take the file for the copy
// it is moving away from. The same driver as the other sweeps (operation "copiacollegamento").

#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kDriver = QStringLiteral(VELSOR_INTERROTTO);
const QString kInterruzione = QStringLiteral(VELSOR_INTERRUZIONE);
const QString kOperazione = QStringLiteral("copiacollegamento");

// A copy of the folder as the killed run left it, one file under two names included: the copy's
// two names are linked again.
bool copiaCartella(const QString &da, const QString &a)
{
    QDir().mkpath(a);
    std::map<std::pair<dev_t, ino_t>, QString> copiati;
    QDirIterator it(da, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QString dest = a + f.mid(da.size());
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(dest))
                return false;
            continue;
        }
        struct stat st {};
        if (::stat(QFile::encodeName(f).constData(), &st) != 0)
            return false;
        const auto chiave = std::pair{st.st_dev, st.st_ino};
        if (const auto c = copiati.find(chiave); c != copiati.end()) {
            if (::link(QFile::encodeName(c->second).constData(), QFile::encodeName(dest).constData()) != 0)
                return false;
        } else if (QFile::copy(f, dest)) {
            copiati[chiave] = dest;
        } else {
            return false;
        }
    }
    return true;
}

struct Corsa
{
    QString azione, dir;
    long interrompiA = -1; // -1: without the library; 0: counted, never killed
    QString conteggio;
};

struct Esito
{
    bool finito = false;
    bool ucciso = false;
    int codice = -1;
    QString errori;
};

// Runs them all at once and waits for each; one still going after two minutes has hung.
std::vector<Esito> lancia(const std::vector<Corsa> &corse)
{
    std::vector<std::unique_ptr<QProcess>> processi;
    for (const Corsa &c : corse) {
        auto p = std::make_unique<QProcess>();
        if (c.interrompiA >= 0) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("LD_PRELOAD"), kInterruzione);
            if (c.interrompiA > 0)
                env.insert(QStringLiteral("VELSOR_INTERROMPI_A"), QString::number(c.interrompiA));
            if (!c.conteggio.isEmpty())
                env.insert(QStringLiteral("VELSOR_INTERRUZIONI_FILE"), c.conteggio);
            const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
            env.insert(QStringLiteral("ASAN_OPTIONS"),
                       (asan.isEmpty() ? QString() : asan + ':') + QStringLiteral("verify_asan_link_order=0"));
            p->setProcessEnvironment(env);
        }
        p->start(kDriver, {c.azione, kOperazione, c.dir});
        processi.push_back(std::move(p));
    }
    std::vector<Esito> esiti;
    for (std::size_t i = 0; i < processi.size(); ++i) {
        QProcess &p = *processi[i];
        Esito e;
        e.finito = p.waitForFinished(120000);
        if (!e.finito) {
            ADD_FAILURE() << corse[i].azione.toStdString() << " at kill point " << corse[i].interrompiA
                          << ": still running after two minutes";
            p.kill();
            p.waitForFinished();
        }
        e.ucciso = e.finito && p.exitStatus() != QProcess::NormalExit;
        e.codice = e.finito && !e.ucciso ? p.exitCode() : -1;
        e.errori = QString::fromUtf8(p.readAllStandardError());
        esiti.push_back(e);
    }
    return esiti;
}

Esito lanciaUna(const Corsa &c) { return lancia({c}).front(); }

long contate(const QString &file) { return testsupport::readFile(file).trimmed().toLong(); }

struct Preparata
{
    testsupport::TempFolder tmp;
    QString base = tmp.file(QStringLiteral("base"));
    long chiamate = 0;

    // Prepares once, then a whole counted run, which must succeed and pass the check.
    void prepara()
    {
        QDir().mkpath(base);
        const Esito e = lanciaUna({QStringLiteral("prepara"), base});
        ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
        const QString intera = tmp.file(QStringLiteral("intera"));
        ASSERT_TRUE(copiaCartella(base, intera));
        const QString conteggio = tmp.file(QStringLiteral("conteggio.txt"));
        const Esito tutta = lanciaUna({QStringLiteral("esegui"), intera, 0, conteggio});
        ASSERT_EQ(tutta.codice, 0) << tutta.errori.toStdString();
        chiamate = contate(conteggio);
        ASSERT_GT(chiamate, 30) << "the library counted no calls: is it preloaded?";
        const Esito verifica = lanciaUna({QStringLiteral("verifica"), intera});
        ASSERT_EQ(verifica.codice, 0) << verifica.errori.toStdString();
        QDir(intera).removeRecursively();
    }
};

constexpr long kInsieme = 4;

} // namespace

// The copy killed at every point, then the next start and the check of the log and the files.
TEST(CopiaConCollegamento, ACopyKilledAtEveryPoint)
{
    Preparata p;
    ASSERT_NO_FATAL_FAILURE(p.prepara());
    long uccisi = 0;
    for (long primo = 1; primo <= p.chiamate; primo += kInsieme) {
        std::vector<Corsa> copie, verifiche;
        for (long n = primo; n < primo + kInsieme && n <= p.chiamate; ++n) {
            const QString dir = p.tmp.file(QStringLiteral("n%1").arg(n));
            ASSERT_TRUE(copiaCartella(p.base, dir));
            copie.push_back({QStringLiteral("esegui"), dir, n});
            verifiche.push_back({QStringLiteral("verifica"), dir});
        }
        const std::vector<Esito> esiti = lancia(copie);
        for (std::size_t i = 0; i < esiti.size(); ++i) {
            if (esiti[i].ucciso)
                ++uccisi;
            else
                EXPECT_EQ(esiti[i].codice, 0) << "kill point " << copie[i].interrompiA << ": " << esiti[i].errori.toStdString();
        }
        const std::vector<Esito> controlli = lancia(verifiche);
        for (std::size_t i = 0; i < controlli.size(); ++i) {
            EXPECT_EQ(controlli[i].codice, 0) << "copy killed before call " << copie[i].interrompiA << " of " << p.chiamate
                                              << ": " << controlli[i].errori.toStdString();
            QDir(copie[i].dir).removeRecursively();
        }
    }
    EXPECT_GE(uccisi, p.chiamate * 9 / 10);
}

// The start's own renames killed between link and unlink too: the copy killed at each point of
// its renames' part (from its last 40 calls), then the start on what it left at each of its own.
TEST(CopiaConCollegamento, AStartKilledWhileItSettlesTheCopy)
{
    Preparata p;
    ASSERT_NO_FATAL_FAILURE(p.prepara());
    long avviiInterrotti = 0;
    for (long n = std::max(1L, p.chiamate - 40); n <= p.chiamate; ++n) {
        const QString lasciata = p.tmp.file(QStringLiteral("n%1").arg(n));
        ASSERT_TRUE(copiaCartella(p.base, lasciata));
        lanciaUna({QStringLiteral("esegui"), lasciata, n});
        const QString prova = p.tmp.file(QStringLiteral("n%1-prova").arg(n));
        ASSERT_TRUE(copiaCartella(lasciata, prova));
        const QString conteggio = p.tmp.file(QStringLiteral("n%1.txt").arg(n));
        const Esito avvio = lanciaUna({QStringLiteral("avvio"), prova, 0, conteggio});
        ASSERT_EQ(avvio.codice, 0) << "copy killed before call " << n << ": " << avvio.errori.toStdString();
        QDir(prova).removeRecursively();
        const long chiamateAvvio = contate(conteggio);
        for (long primo = 1; primo <= chiamateAvvio; primo += kInsieme) {
            std::vector<Corsa> avvii, verifiche;
            for (long m = primo; m < primo + kInsieme && m <= chiamateAvvio; ++m) {
                const QString dir = p.tmp.file(QStringLiteral("n%1-m%2").arg(n).arg(m));
                ASSERT_TRUE(copiaCartella(lasciata, dir));
                avvii.push_back({QStringLiteral("avvio"), dir, m});
                verifiche.push_back({QStringLiteral("verifica"), dir});
            }
            for (const Esito &e : lancia(avvii))
                if (e.ucciso)
                    ++avviiInterrotti;
            const std::vector<Esito> esiti = lancia(verifiche);
            for (std::size_t i = 0; i < esiti.size(); ++i) {
                EXPECT_EQ(esiti[i].codice, 0) << "copy killed before call " << n << " of " << p.chiamate
                                              << ", start before call " << avvii[i].interrompiA << ": "
                                              << esiti[i].errori.toStdString();
                QDir(verifiche[i].dir).removeRecursively();
            }
        }
        QDir(lasciata).removeRecursively();
    }
    EXPECT_GT(avviiInterrotti, 10) << "the starts had nearly nothing to settle";
}
