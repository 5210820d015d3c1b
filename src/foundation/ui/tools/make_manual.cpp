// Builds the summary manual of an edition from the help pages:
//   velsor_make_manual <help pages folder> <output .pdf> <title>

#include "foundation/ComponiManuale.h"
#include "foundation/files/WholeFile.h"

#include <QBuffer>
#include <QFont>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include <cstdio>
#include <stdexcept>

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <help pages folder> <output .pdf> <title>\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString uscita = QString::fromLocal8Bit(argv[2]);
    try {
        const ManualeComposto m = ComponiManuale(QString::fromLocal8Bit(argv[1]), QString::fromUtf8(argv[3]));
        // Laid out in memory, then written whole: a build stopped half-way leaves no truncated PDF.
        QBuffer pagine;
        pagine.open(QIODevice::WriteOnly);
        {
            QPdfWriter pdf(&pagine);
            pdf.setTitle(QString::fromUtf8(argv[3]));
            pdf.setCreator(QStringLiteral("Velsor"));
            pdf.setResolution(300);
            pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                          QPageLayout::Millimeter));
            QTextDocument doc;
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPointSizeF(10);
            doc.setDefaultFont(font);
            doc.setHtml(m.html);
            // print() lays the text out on the writer's pages and numbers them.
            doc.print(&pdf);
        }
        QString motivo;
        if (!files::writeFile(uscita, pagine.data(), &motivo))
            throw std::runtime_error("cannot write " + uscita.toStdString() + ": " + motivo.toStdString());
        std::printf("%s: %lld pages of help\n", argv[2], static_cast<long long>(m.pagine.size()));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
