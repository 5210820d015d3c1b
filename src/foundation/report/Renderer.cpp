/*
 * Turns laid-out pages into QPainter calls, and builds PDF files from a document. Printing and the
 * painted PDF both go through paintPages, which sets up each device page and a twips-to-dots
 * scale, then hands the page to paintItems, as paintPage does under its caller's transform. Only
 * paintItems draws, so a change there shows on every painted target. writePdf first asks buildPdf
 * for the bytes and takes the painted route when it gets none; both routes end in
 * files::writeFile.
 */
#include "foundation/report/Renderer.h"

#include "foundation/files/WholeFile.h"
#include "foundation/report/PdfWriter.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <optional>
#include <utility>
#include <vector>

namespace report {

namespace {

// Widths are in twips and grow with the painter's scale: 10 is half a point, 15 three quarters.
// RtfWriter.cpp repeats these numbers for its shapes, so change them together.
QPen qpen(const Pen &pen)
{
    switch (pen.style) {
    case PenStyle::None: return QPen(Qt::NoPen);
    case PenStyle::Thin: return QPen(pen.color, 10.0, Qt::SolidLine);
    case PenStyle::Dash: return QPen(pen.color, 10.0, Qt::DashLine);
    case PenStyle::Solid: break;
    }
    return QPen(pen.color, 15.0, Qt::SolidLine);
}

// Only the orientation is read from the page. Zero margins put the painter's origin at the paper's
// corner, from which item coordinates are measured.
QPageLayout layoutFor(const Page &page)
{
    return QPageLayout(QPageSize(QPageSize::A4),
                       page.orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                                  : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace

namespace {

// The ascent of each font met, kept across the pages of one painting.
class Ascents
{
public:
    qreal of(const FontSpec &font)
    {
        // Found by FontSpec equality, so a font is measured once however many items use it.
        for (const auto &[nota, ascent] : m_known)
            if (nota == font)
                return ascent;
        const qreal ascent = QFontMetricsF(font.toQFont()).ascent();
        m_known.emplace_back(font, ascent);
        return ascent;
    }

private:
    std::vector<std::pair<FontSpec, qreal>> m_known;
};

// The painter's font, pen and brush are set only when an item needs others than the ones in
// force: a change costs the PDF engine its whole graphics state, and a font set again loses the
// font engine found for it.
void paintItems(QPainter &painter, const Page &page, Ascents &ascents)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Both start empty because the caller's font and brush are unknown: the first item that needs
    // one always sets it. The pen has no such record; text asks the painter for it instead.
    std::optional<FontSpec> font;
    std::optional<QColor> fill;
    for (const PageItem &item : page.items) {
        switch (item.kind) {
        case PageItem::Kind::Box:
            painter.setPen(qpen(item.pen));
            // An invalid colour means no fill and is remembered like any other: of two unfilled
            // boxes in a row, only the first sets NoBrush.
            if (!fill || *fill != item.fill) {
                painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
                fill = item.fill;
            }
            if (item.radiusX > 0 || item.radiusY > 0)
                painter.drawRoundedRect(item.rect, item.radiusX, item.radiusY);
            else
                painter.drawRect(item.rect);
            break;
        case PageItem::Kind::Line:
            painter.setPen(qpen(item.pen));
            painter.drawLine(item.line);
            break;
        case PageItem::Kind::Text: {
            if (!font || !(*font == item.font)) {
                painter.setFont(item.font.toQFont());
                font = item.font;
            }
            // Text is filled with the pen's colour only (its width and dashes draw nothing), so a
            // pen of that colour left by a line or box serves as it is.
            const QPen &pen = painter.pen();
            if (pen.style() == Qt::NoPen || pen.brush().style() != Qt::SolidPattern ||
                pen.color() != item.color)
                painter.setPen(item.color);
            if (item.clip) {
                // Font and pen must be set before this save. Set after it, they would be undone by
                // the restore while the font variable still named the new one, and the next text
                // in that font would be drawn in the old.
                painter.save();
                painter.setClipRect(*item.clip, Qt::IntersectClip);
            }
            // drawText at a point takes the baseline, not the top: with a top of 1000 and an
            // ascent of 180, text sits at 1180. The rectangle's width and height play no part.
            painter.drawText(QPointF(item.rect.left(), item.rect.top() + ascents.of(item.font)), item.text);
            if (item.clip)
                painter.restore();
            break;
        }
        }
    }
    painter.restore();
}

} // namespace

void paintPage(QPainter &painter, const Page &page)
{
    Ascents ascents;
    paintItems(painter, page, ascents);
}

bool paintPages(QPagedPaintDevice &device, const Document &document, int from, int to,
                QString *error)
{
    // A range of 0 to 99 on three pages becomes 1 to 3; 5 to 9 becomes 5 to 3 and is refused, as
    // is any range on an empty document.
    from = std::max(from, 1);
    to = std::min(to, document.pageCount());
    if (from > to) {
        if (error)
            *error = QStringLiteral("Nessuna pagina da stampare");
        return false;
    }
    // The layout has to be in place before begin, which opens the first page; later pages set
    // theirs before newPage for the same reason.
    device.setPageLayout(layoutFor(document.page(from - 1)));
    QPainter painter;
    if (!painter.begin(&device)) {
        if (error)
            *error = QStringLiteral("Impossibile iniziare la stampa");
        return false;
    }
    Ascents ascents;
    for (int p = from; p <= to; ++p) {
        if (p > from) {
            device.setPageLayout(layoutFor(document.page(p - 1)));
            if (!device.newPage()) {
                if (error)
                    *error = QStringLiteral("Impossibile passare alla pagina %1").arg(p);
                painter.end();
                return false;
            }
        }
        // Without the reset, each page's scale would multiply the one before. At 1200 dpi the
        // factor is 1200 / 1440, about 0.83, so a 10-twip pen is some 8 dots wide.
        painter.resetTransform();
        painter.scale(device.logicalDpiX() / kTwipsPerInch, device.logicalDpiY() / kTwipsPerInch);
        paintItems(painter, document.page(p - 1), ascents);
    }
    return painter.end();
}

namespace {

// Only the last extension is dropped: "report.v2.pdf" gives "report.v2".
QString pdfTitle(const Document &document, const QString &path, const PdfInfo &info)
{
    return info.title.isEmpty() ? QFileInfo(path).completeBaseName() : info.title;
}

QString pdfCreator(const Document &document, const PdfInfo &info)
{
    return !info.creator.isEmpty() ? info.creator
         : document.pageFrame() && !document.pageFrame()->title.isEmpty()
             ? document.pageFrame()->title
             : QStringLiteral("Velsor");
}

} // namespace

bool writePdf(const Document &document, const QString &path, QString *error, const PdfInfo &info)
{
    if (document.pageCount() == 0) {
        if (error)
            *error = QStringLiteral("Il documento è vuoto");
        return false;
    }
    // Only an empty result leads to painting; a failed write of finished bytes is returned as it
    // is, not tried again the other way.
    if (const std::optional<QByteArray> bytes =
            buildPdf(document, {pdfTitle(document, path, info), pdfCreator(document, info)}))
        return files::writeFile(path, *bytes, error);
    return writePdfPainted(document, path, error, info);
}

bool writePdfPainted(const Document &document, const QString &path, QString *error,
                     const PdfInfo &info)
{
    if (document.pageCount() == 0) {
        if (error)
            *error = QStringLiteral("Il documento è vuoto");
        return false;
    }
    // Built in memory and written in one piece: QPdfWriter on a file reports nothing when the
    // disk fills up, and would have cut the old file first.
    QByteArray bytes;
    {
        // The inner block destroys the writer, then its buffer, before bytes is read below.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // Set before painting, since paintPages takes its scale from the device's dpi: a finer
        // resolution leaves the printed size unchanged.
        writer.setResolution(1200);
        writer.setTitle(pdfTitle(document, path, info));
        writer.setCreator(pdfCreator(document, info));
        // Leaving here, before writeFile, keeps any file already at the path as it was.
        if (!paintPages(writer, document, 1, document.pageCount(), error))
            return false;
    }
    return files::writeFile(path, bytes, error);
}

} // namespace report
