// Builds the summary manual of an edition from the help pages:
//   velsor_make_manual <help pages folder> <output .pdf> <title> <edition> <contents page>

#include "foundation/ComponiManuale.h"
#include "foundation/files/WholeFile.h"
#include "foundation/report/ManualePdf.h"

#include <QGuiApplication>

#include <cstdio>
#include <stdexcept>

namespace {

// The outline: the contents, then each group of the contents with its topics, then the topics
// no group lists.
QList<report::VoceSommario> sommario(const ManualeComposto &m)
{
    QList<report::VoceSommario> voci{{QStringLiteral("Sommario"), QString::fromLatin1(kAncoraSommario), {}}};
    QStringList inGruppo;
    for (const SezioneManuale &s : m.sezioni) {
        report::VoceSommario gruppo{s.titolo, AncoraArgomento(s.pagine.front()), {}};
        for (const QString &p : s.pagine) {
            gruppo.figli << report::VoceSommario{m.titoli.value(p), AncoraArgomento(p), {}};
            inGruppo << p;
        }
        voci << gruppo;
    }
    for (const QString &p : m.pagine)
        if (!inGruppo.contains(p))
            voci << report::VoceSommario{m.titoli.value(p), AncoraArgomento(p), {}};
    return voci;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s <help pages folder> <output .pdf> <title> <edition> <contents page>\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString uscita = QString::fromLocal8Bit(argv[2]);
    const QString titolo = QString::fromUtf8(argv[3]);
    try {
        const ManualeComposto m = ComponiManuale(QString::fromLocal8Bit(argv[1]), titolo, QString::fromUtf8(argv[4]),
                                                 QString::fromUtf8(argv[5]));
        // Laid out in memory, then written whole: a build stopped half-way leaves no truncated PDF.
        const QByteArray pdf =
            report::ManualeInPdf([&m](const QHash<QString, int> &pagine) { return m.html(pagine); }, titolo, sommario(m));
        QString motivo;
        if (!files::writeFile(uscita, pdf, &motivo))
            throw std::runtime_error("cannot write " + uscita.toStdString() + ": " + motivo.toStdString());
        std::printf("%s: %lld pages of help\n", argv[2], static_cast<long long>(m.pagine.size()));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
