// The renderer sets the painter's font, pen and brush only when an item needs others: a page
// painted that way must look exactly as one whose every item sets all of its own state.
#include "foundation/report/Renderer.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace report;

namespace {

// The rectangle's top left corner places the text; paintEachItemWhole does not use its width and
// height, and cuts the text only when clip is set.
PageItem text(double x, double y, const QString &t, FontSpec font, QColor color = Qt::black)
{
    PageItem i;
    i.kind = PageItem::Kind::Text;
    i.rect = QRectF(x, y, 2000, 300);
    i.text = t;
    i.font = font;
    i.color = color;
    return i;
}

// The default fill is an invalid QColor, which stands for no fill at all.
PageItem box(QRectF r, Pen pen, QColor fill = {})
{
    PageItem i;
    i.kind = PageItem::Kind::Box;
    i.rect = r;
    i.pen = pen;
    i.fill = fill;
    return i;
}

PageItem line(QLineF l, Pen pen)
{
    PageItem i;
    i.kind = PageItem::Kind::Line;
    i.line = l;
    i.pen = pen;
    return i;
}

// Texts after boxes and lines of every pen, in the same and in other colours; fonts and fills
// that change, come back and stay; a clipped text between two others.
Page mixedPage()
{
    const FontSpec regular{QStringLiteral("Arial"), 8, false};
    const FontSpec bold{QStringLiteral("Arial"), 8, true};
    const FontSpec big{QStringLiteral("Times New Roman"), 14, false};
    Page p;
    // A4 in twips, 1440 to the inch.
    p.size = QSizeF(11906, 16838);
    double y = 600;
    const Pen pens[] = {{PenStyle::Solid, Qt::black}, {PenStyle::Thin, Qt::black},
                        {PenStyle::Dash, Qt::black}, {PenStyle::None, Qt::black},
                        {PenStyle::Thin, Qt::red}, {PenStyle::Solid, Qt::blue}};
    // The repeated grey lets the renderer keep its brush from one box to the next, and the invalid
    // colours at both ends make it go back to no brush.
    const QColor fills[] = {{}, QColor(220, 220, 220), QColor(220, 220, 220), Qt::yellow, {}};
    // n numbers the rows, 30 in all (six pens by five fills), and varies font and colour at
    // different rhythms. Row 3 starts in bold, row 4 ends in the big font and in blue, row 5 is
    // regular and black again.
    int n = 0;
    for (const Pen &pen : pens) {
        for (const QColor &fill : fills) {
            ++n;
            p.items.append(box(QRectF(600, y, 3000, 280), pen, fill));
            p.items.append(text(700, y, QStringLiteral("Riga %1 €. 1.234,56").arg(n), n % 3 ? regular : bold));
            p.items.append(text(4000, y, QStringLiteral("rossa"), regular, Qt::red));
            // The line takes the row's pen right after a red text, so a pen left over from the
            // text would show.
            p.items.append(line(QLineF(6000, y, 9000, y + 200), pen));
            p.items.append(text(6200, y, QStringLiteral("dopo la linea"), n % 4 ? regular : big,
                                n % 2 ? Qt::black : Qt::blue));
            y += 320;
        }
    }
    PageItem clipped = text(700, y, QStringLiteral("testo tagliato dal suo riquadro"), big);
    // The clip is 1500 twips wide and starts where the text does. The next text begins at x =
    // 4000, outside it, and would vanish if the clip were still in force.
    clipped.clip = QRectF(700, y, 1500, 400);
    p.items.append(clipped);
    p.items.append(text(4000, y, QStringLiteral("dopo il riquadro"), big, Qt::darkGreen));
    // Returns to the first pen and to a fill after the clipped text, so that state wrongly
    // remembered across the clip would show here.
    p.items.append(box(QRectF(600, y + 500, 3000, 280), pens[0], Qt::yellow));
    return p;
}

// Every item sets its whole state, as the renderer once did.
void paintEachItemWhole(QPainter &painter, const Page &page)
{
    // The save and the restore at the end hand the painter back as it was received.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Widths are in twips, 20 to the point: 15 is 0.75 pt and 10 is 0.5 pt. They have to match
    // those paintPage uses, or the images differ.
    auto qpen = [](const Pen &pen) {
        switch (pen.style) {
        case PenStyle::None: return QPen(Qt::NoPen);
        case PenStyle::Thin: return QPen(pen.color, 10.0, Qt::SolidLine);
        case PenStyle::Dash: return QPen(pen.color, 10.0, Qt::DashLine);
        case PenStyle::Solid: break;
        }
        // Reached by the solid style, which breaks out of the switch.
        return QPen(pen.color, 15.0, Qt::SolidLine);
    };
    for (const PageItem &item : page.items) {
        switch (item.kind) {
        case PageItem::Kind::Box:
            painter.setPen(qpen(item.pen));
            painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
            painter.drawRect(item.rect);
            break;
        case PageItem::Kind::Line:
            painter.setPen(qpen(item.pen));
            painter.drawLine(item.line);
            break;
        case PageItem::Kind::Text: {
            const QFont font = item.font.toQFont();
            // Clipping would otherwise hold for every later item; restore also brings back the
            // font and pen in use before the text.
            painter.save();
            if (item.clip)
                painter.setClipRect(*item.clip, Qt::IntersectClip);
            painter.setFont(font);
            painter.setPen(item.color);
            // drawText places the baseline at the point it is given, so the font's ascent is added
            // to the top of the rectangle.
            painter.drawText(QPointF(item.rect.left(), item.rect.top() + QFontMetricsF(font).ascent()), item.text);
            painter.restore();
            break;
        }
        }
    }
    painter.restore();
}

// Takes the painting function as an argument, so that both ways of painting go through identical
// image, scale and background.
QImage paintedImage(const Page &page, void (*paint)(QPainter &, const Page &))
{
    // The A4 page at 100 dpi: 11906 twips make 826.8 pixels and 16838 make 1169.3, both rounded
    // up.
    QImage image(827, 1170, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(100.0 / kTwipsPerInch, 100.0 / kTwipsPerInch);
    paint(painter, page);
    painter.end();
    return image;
}

QByteArray pdfPainted(const Page &page, void (*paint)(QPainter &, const Page &))
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(1200);
    // With no margins the origin is the corner of the sheet, as it is in the image.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    painter.scale(writer.logicalDpiX() / kTwipsPerInch, writer.logicalDpiY() / kTwipsPerInch);
    paint(painter, page);
    // The PDF is completed only when painting ends, so bytes must not be read before this.
    painter.end();
    return bytes;
}

// The page as pdftoppm draws it (150 dpi), empty when pdftoppm is missing.
QByteArray rendered(const QByteArray &pdf)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        return {};
    QProcess proc;
    // The dash makes pdftoppm read the PDF from standard input, and with no output name it writes
    // the image to standard output.
    proc.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-")});
    proc.write(pdf);
    // Tells pdftoppm that the input is over; without it the tool would go on waiting for more.
    proc.closeWriteChannel();
    proc.waitForFinished(30000);
    return proc.readAllStandardOutput();
}

} // namespace

TEST(ReportRenderer, StateSetOnlyOnChangeDrawsTheSamePage)
{
    const Page page = mixedPage();
    const QImage expected = paintedImage(page, paintEachItemWhole);
    const QImage image = paintedImage(page, paintPage);
    // Exact equality, antialiased edges included: both sides use the same device and scale, so a
    // difference can only come from the state set for an item.
    EXPECT_TRUE(image == expected);
    // Something was drawn in each colour (near it: thin strokes are antialiased).
    for (const QColor c : {QColor(Qt::red), QColor(Qt::blue), QColor(Qt::yellow), QColor(Qt::darkGreen)}) {
        // Two blank images would be equal too, hence the search for each colour. Every channel
        // must be within 40 levels: (255, 30, 30) counts as red, a half covered edge such as (255,
        // 128, 128) does not.
        bool found = false;
        for (int y = 0; y < image.height() && !found; ++y)
            for (int x = 0; x < image.width() && !found; ++x) {
                const QColor p = image.pixelColor(x, y);
                found = std::abs(p.red() - c.red()) < 40 && std::abs(p.green() - c.green()) < 40 &&
                        std::abs(p.blue() - c.blue()) < 40;
            }
        EXPECT_TRUE(found) << c.name().toStdString();
    }

    // The PDFs are compared as drawn pages, not as bytes, because setting state more or less often
    // may change the file without changing the look.
    const QByteArray expectedPdf = rendered(pdfPainted(page, paintEachItemWhole));
    if (expectedPdf.isEmpty())
        GTEST_SKIP() << "pdftoppm not installed: the PDF page not compared";
    EXPECT_EQ(rendered(pdfPainted(page, paintPage)), expectedPdf);
}
