// Another station on one archive file, run by the two-station tests as a process of its own. It
// does what it is told, one command a line on its input, and answers each with one line: "ok",
// "ok <value>" or "errore <reason>". It ends when its input closes, or at "muori" as a crash
// ends a station (no rollback, no cleanup: the journal and the presence file stay behind).
//
//   velsor_postazione ARCHIVIO CHIAVE
//
//   leggi            a read that holds the file's read lock, as a copy holds it while it copies
//   scrivi SQL       a write transaction left open, holding the file's write lock
//   conferma | fine  the open transaction committed, or rolled back
//   esegui SQL       one statement on its own
//   valore SQL       the first column of the first row
//   presenza CARTELLA  the station's presence in the data folder
//   muori            killed as it stands

#include "foundation/FunzioniFile.h"
#include "foundation/db/Database.h"

#include <QCoreApplication>
#include <QTextStream>
#include <csignal>
#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 3)
        return 2;
    db::Database archivio;
    std::unique_ptr<PresenzaPostazione> presenza;
    QTextStream in(stdin);
    const auto rispondi = [](const QString &r) {
        std::printf("%s\n", r.toUtf8().constData());
        std::fflush(stdout);
    };
    QString riga;
    while (in.readLineInto(&riga)) {
        const QString comando = riga.section(' ', 0, 0);
        const QString resto = riga.section(' ', 1);
        try {
            if (!archivio.isOpen() && comando != QLatin1String("presenza") && comando != QLatin1String("muori"))
                archivio = db::Database::open(a.at(1), a.at(2));
            if (comando == QLatin1String("leggi")) {
                archivio.begin();
                archivio.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
            } else if (comando == QLatin1String("scrivi")) {
                archivio.begin();
                archivio.exec(resto);
            } else if (comando == QLatin1String("conferma")) {
                archivio.commit();
            } else if (comando == QLatin1String("fine")) {
                archivio.rollback();
            } else if (comando == QLatin1String("esegui")) {
                archivio.exec(resto);
            } else if (comando == QLatin1String("valore")) {
                rispondi(QStringLiteral("ok ") + archivio.scalar(resto).toString());
                continue;
            } else if (comando == QLatin1String("presenza")) {
                presenza = std::make_unique<PresenzaPostazione>(resto);
                if (!presenza->attiva())
                    throw db::Error(QStringLiteral("presenza non segnata in ") + resto);
            } else if (comando == QLatin1String("muori")) {
                std::raise(SIGKILL);
            } else {
                throw db::Error(QStringLiteral("comando sconosciuto: ") + comando);
            }
            rispondi(QStringLiteral("ok"));
        } catch (const db::Error &e) {
            rispondi(QStringLiteral("errore ") + e.message());
        }
    }
    return 0;
}
