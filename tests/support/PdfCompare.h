#pragma once

// Two PDF files of one document set side by side through poppler's tools: the pages as pixels,
// the words with their boxes, the fonts. Used to check the document's own PDF writer against the
// pages Qt paints.

#include "foundation/report/Renderer.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace testsupport {

inline QString popplerTool(const char *name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

inline QByteArray runTool(const QString &program, const QStringList &args, int timeoutMs = 600000)
{
    QProcess proc;
    proc.start(program, args);
    if (!proc.waitForFinished(timeoutMs) || proc.exitStatus() != QProcess::NormalExit ||
        proc.exitCode() != 0)
        return {};
    return proc.readAllStandardOutput();
}

// Every page as pdftoppm draws it at `dpi`, in page order.
inline QList<QImage> renderPages(const QString &pdf, int dpi, const QString &folder)
{
    QDir().mkpath(folder);
    runTool(popplerTool("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), pdf,
                                      folder + QStringLiteral("/p")});
    QStringList files = QDir(folder).entryList({QStringLiteral("p-*.png")}, QDir::Files);
    const auto number = [](const QString &f) { return f.mid(2, f.size() - 6).toInt(); };
    std::sort(files.begin(), files.end(),
              [&](const QString &a, const QString &b) { return number(a) < number(b); });
    QList<QImage> pages;
    for (const QString &f : files)
        pages << QImage(folder + QLatin1Char('/') + f).convertToFormat(QImage::Format_RGB32);
    return pages;
}

struct PixelDifference
{
    int largest = 0;       // the largest difference of one channel, 0..255
    qint64 beyond = 0;     // pixels with a channel more than `threshold` apart
    QPoint where;          // the first of them
    bool sameSize = true;
};

inline PixelDifference comparePixels(const QImage &a, const QImage &b, int threshold)
{
    PixelDifference d;
    if (a.size() != b.size()) {
        d.sameSize = false;
        return d;
    }
    for (int y = 0; y < a.height(); ++y) {
        const QRgb *ra = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const QRgb *rb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (ra[x] == rb[x])
                continue;
            const int diff = std::max({std::abs(qRed(ra[x]) - qRed(rb[x])),
                                       std::abs(qGreen(ra[x]) - qGreen(rb[x])),
                                       std::abs(qBlue(ra[x]) - qBlue(rb[x]))});
            d.largest = std::max(d.largest, diff);
            if (diff > threshold && d.beyond++ == 0)
                d.where = QPoint(x, y);
        }
    }
    return d;
}

struct PdfWord
{
    int page = 0;
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0; // points
};

// The words pdftotext reads, with their boxes.
inline QList<PdfWord> pdfWords(const QString &pdf)
{
    const QString html = QString::fromUtf8(runTool(popplerTool("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page |<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re"));
    QList<PdfWord> words;
    int page = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        PdfWord w;
        w.page = page;
        w.xMin = m.captured(1).toDouble();
        w.yMin = m.captured(2).toDouble();
        w.xMax = m.captured(3).toDouble();
        w.yMax = m.captured(4).toDouble();
        w.text = m.captured(5);
        words << w;
    }
    return words;
}

// The largest distance between the boxes of the same words, or a message where the words differ.
inline double wordDistance(const QList<PdfWord> &a, const QList<PdfWord> &b, QString *mismatch)
{
    if (a.size() != b.size()) {
        *mismatch = QStringLiteral("%1 words against %2").arg(a.size()).arg(b.size());
        return 1e9;
    }
    double largest = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].text != b[i].text || a[i].page != b[i].page) {
            *mismatch = QStringLiteral("word %1: \"%2\" on page %3 against \"%4\" on page %5")
                            .arg(i).arg(a[i].text).arg(a[i].page).arg(b[i].text).arg(b[i].page);
            return 1e9;
        }
        largest = std::max({largest, std::abs(a[i].xMin - b[i].xMin), std::abs(a[i].yMin - b[i].yMin),
                            std::abs(a[i].xMax - b[i].xMax), std::abs(a[i].yMax - b[i].yMax)});
    }
    return largest;
}

// pdffonts' rows: name, type, encoding, embedded, subset, unicode map.
inline QList<QStringList> pdfFonts(const QString &pdf)
{
    const QStringList lines =
        QString::fromUtf8(runTool(popplerTool("pdffonts"), {pdf})).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QList<QStringList> rows;
    for (qsizetype i = 2; i < lines.size(); ++i)
        rows << lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return rows;
}

// Our PDF of a document against the one Qt paints of it, page by page.
struct PdfComparison
{
    QString error;             // empty when both were written and read
    int pages = 0;             // pages of each, when they agree
    int largest = 0;           // largest channel difference of a pixel, over all pages
    qint64 beyond32 = 0;       // pixels more than 32 levels apart, over all pages
    qint64 beyond64 = 0;       // pixels more than 64 levels apart, over all pages
    double beyond32Share = 0;  // the largest share of a page's pixels more than 32 apart
    double wordDistance = 0;   // points
    QList<QStringList> fonts;  // pdffonts' rows for our PDF
};

inline PdfComparison comparePdfWithPainted(const report::Document &doc, const QString &folder,
                                           int dpi = 150)
{
    PdfComparison c;
    const QString own = folder + QStringLiteral("/own.pdf");
    const QString painted = folder + QStringLiteral("/painted.pdf");
    QString error;
    if (!report::writePdf(doc, own, &error) || !report::writePdfPainted(doc, painted, &error)) {
        c.error = error;
        return c;
    }
    QFile f(own);
    if (!f.open(QIODevice::ReadOnly) || !f.read(4096).contains("/Producer (Velsor")) {
        c.error = QStringLiteral("not written by the document's own writer");
        return c;
    }
    const QList<QImage> a = renderPages(own, dpi, folder + QStringLiteral("/own"));
    const QList<QImage> b = renderPages(painted, dpi, folder + QStringLiteral("/painted"));
    if (a.size() != doc.pageCount() || b.size() != doc.pageCount()) {
        c.error = QStringLiteral("%1 and %2 pages drawn of %3").arg(a.size()).arg(b.size()).arg(doc.pageCount());
        return c;
    }
    c.pages = int(a.size());
    for (qsizetype p = 0; p < a.size(); ++p) {
        const PixelDifference d32 = comparePixels(a[p], b[p], 32);
        if (!d32.sameSize) {
            c.error = QStringLiteral("page %1 of another size").arg(p + 1);
            return c;
        }
        c.largest = std::max(c.largest, d32.largest);
        c.beyond32 += d32.beyond;
        c.beyond32Share = std::max(c.beyond32Share, double(d32.beyond) / (a[p].width() * a[p].height()));
        c.beyond64 += comparePixels(a[p], b[p], 64).beyond;
    }
    c.wordDistance = wordDistance(pdfWords(own), pdfWords(painted), &c.error);
    c.fonts = pdfFonts(own);
    return c;
}

} // namespace testsupport
