/*
 * Implements text measuring and drawing for the layout with Qt classes. Both sides build their
 * fonts with qtFont and work at the resolution of the same picture, so text takes up the room the
 * layout measured for it. A QtSurface keeps a painter open on the picture for its whole life and
 * holds the last loaded picture between loadPicture and drawPicture.
 */
#include "html_label/ui/QtSurface.h"

#include "html_label/Colours.h"
#include "foundation/report/Document.h"

#include <cmath>

namespace html {

QFont qtFont(const FontState &font)
{
    QFont f(report::substituteFamily(font.name));
    // QFont accepts only sizes above 0, so a size of 0 or less becomes 1 point.
    f.setPointSizeF(font.size > 0 ? font.size : 1.0);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    return f;
}

// A system colour is looked up at each call and so follows the palette passed in; an index without
// a case gives the window colour. For a packed value, 0xC08040 gives red 64, green 128 and blue
// 192.
QColor qtColour(qint32 colour, const QPalette &palette)
{
    if (isSystemColour(colour)) {
        // The desktop colours a host may name, by their index in the low byte.
        switch (colour & 0xFF) {
        case 0x05: return palette.color(QPalette::Base);        // window background
        case 0x08: return palette.color(QPalette::WindowText);  // window text
        case 0x0D: return palette.color(QPalette::Highlight);
        case 0x0E: return palette.color(QPalette::HighlightedText);
        case 0x0F: return palette.color(QPalette::Button);      // button face
        case 0x10: return palette.color(QPalette::Dark);        // button shadow
        case 0x12: return palette.color(QPalette::ButtonText);
        case 0x14: return palette.color(QPalette::Light);       // button highlight
        case 0x15: return palette.color(QPalette::Shadow);      // dark shadow
        case 0x18: return palette.color(QPalette::ToolTipBase);
        default: return palette.color(QPalette::Window);
        }
    }
    const quint32 c = quint32(colour);
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Keeps the metrics of up to 16 font states and drops the one added first when full. The returned
// reference holds only until the next call, since adding or dropping an entry can move the others.
const QFontMetricsF &QtTextMetrics::metrics(const FontState &font) const
{
    for (const auto &[state, fm] : m_cache)
        if (state == font)
            return fm;
    if (m_cache.size() >= 16)
        m_cache.erase(m_cache.begin());
    m_cache.emplace_back(font, QFontMetricsF(qtFont(font), m_device));
    return m_cache.back().second;
}

double QtTextMetrics::textWidth(const QString &text, const FontState &font) const
{
    return metrics(font).horizontalAdvance(text);
}

// The 0.01 keeps a tiny fraction from adding a pixel: 15.005 stays 15, while 15.2 becomes 16.
double QtTextMetrics::textHeight(const QString &, const FontState &font) const
{
    // Whole pixels, as the platform's text height: the layout compares it with its rounded line
    // height to tell a change of font, which a fractional height would always seem to be.
    return std::ceil(metrics(font).height() - 0.01);
}

QtSurface::QtSurface(QImage &image, const QPalette &palette, LoadImage loadImage)
    : m_image(image), m_palette(palette), m_loadImage(std::move(loadImage)), m_metrics(&image)
{
    // The painter works directly on the caller's image, which therefore has to outlive this
    // object.
    m_painter.begin(&m_image);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
}

void QtSurface::clear(qint32 colour)
{
    m_painter.fillRect(m_image.rect(), qtColour(colour, m_palette));
}

void QtSurface::drawText(double x, double y, const QString &text, const FontState &font, qint32 colour)
{
    const QFont f = qtFont(font);
    m_painter.setFont(f);
    m_painter.setPen(qtColour(colour, m_palette));
    // Qt places text by its baseline, so the ascent is added to the top: y 20 with an ascent of 12
    // draws at 32.
    m_painter.drawText(QPointF(x, y + m_metrics.ascent(font)), text);
}

void QtSurface::drawLine(int x1, int y1, int x2, int y2, qint32 colour)
{
    const QColor c = qtColour(colour, m_palette);
    // Up to, not including, the second point.
    if (y1 == y2) {
        // From 10 to 15 this covers pixels 10 to 14; drawn backwards, from 15 to 10, it covers 11
        // to 15. Two equal points draw nothing.
        if (x2 > x1)
            m_painter.fillRect(QRect(x1, y1, x2 - x1, 1), c);
        else if (x2 < x1)
            m_painter.fillRect(QRect(x2 + 1, y1, x1 - x2, 1), c);
    } else if (x1 == x2) {
        if (y2 > y1)
            m_painter.fillRect(QRect(x1, y1, 1, y2 - y1), c);
        else
            m_painter.fillRect(QRect(x1, y2 + 1, 1, y1 - y2), c);
    } else {
        // A pen of width 0 draws one pixel wide whatever the scaling.
        m_painter.setPen(QPen(c, 0));
        m_painter.drawLine(QLineF(x1, y1, x2, y2));
    }
}

std::optional<PictureSize> QtSurface::loadPicture(const QString &source)
{
    // The old picture is replaced even when the load fails, so a later drawPicture cannot show the
    // previous one by mistake.
    m_picture = m_loadImage ? m_loadImage(source) : QImage();
    if (m_picture.isNull())
        return std::nullopt;
    return PictureSize{m_picture.width(), m_picture.height()};
}

void QtSurface::drawPicture(double x, double y, double w, double h)
{
    if (!m_picture.isNull() && w > 0 && h > 0)
        m_painter.drawImage(QRectF(x, y, w, h), m_picture);
}

} // namespace html
