/*
 * Forwards drawing calls to an optional target while recording text, lines and pictures in call
 * order, each with its vertical extent. replay later sends the entries that reach into a view to
 * another surface, shifted up by the scroll offset, so nothing has to be laid out again.
 * roundPixel turns computed positions into whole pixels.
 */
#include "html_label/Surface.h"

#include "foundation/numeric/Numeric.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace html {

RecordingSurface::RecordingSurface(DrawingSurface *target, const TextMetrics &metrics, double width,
                                   double height)
    : m_target(target), m_metrics(metrics), m_width(width), m_height(height)
{
}

// Passed on but not recorded, so whoever replays must clear the surface first.
void RecordingSurface::clear(qint32 colour)
{
    if (m_target)
        m_target->clear(colour);
}

void RecordingSurface::drawText(double x, double y, const QString &text, const FontState &font, qint32 colour)
{
    if (m_target)
        m_target->drawText(x, y, text, font, colour);
    DrawOp op;
    op.type = DrawOp::Type::Text;
    op.x = x;
    op.y = y;
    op.text = text;
    op.font = font;
    op.colour = colour;
    op.top = y;
    // The height is measured now, so replay can test visibility without any metrics.
    op.bottom = y + m_metrics.textHeight(text, font);
    m_ops.push_back(std::move(op));
}

void RecordingSurface::drawLine(int x1, int y1, int x2, int y2, qint32 colour)
{
    if (m_target)
        m_target->drawLine(x1, y1, x2, y2, colour);
    DrawOp op;
    op.type = DrawOp::Type::Line;
    op.x = x1;
    op.y = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.colour = colour;
    op.top = std::min(y1, y2);
    // A horizontal line at y 10 covers 10 to 11, not an empty extent.
    op.bottom = std::max(y1, y2) + 1;
    m_ops.push_back(std::move(op));
}

std::optional<PictureSize> RecordingSurface::loadPicture(const QString &source)
{
    // Kept even when loading fails, because drawPicture receives no source and records this one.
    m_source = source;
    return m_target ? m_target->loadPicture(source) : std::nullopt;
}

void RecordingSurface::drawPicture(double x, double y, double w, double h)
{
    if (m_target)
        m_target->drawPicture(x, y, w, h);
    DrawOp op;
    op.type = DrawOp::Type::Picture;
    op.x = x;
    op.y = y;
    op.w = w;
    op.h = h;
    op.text = m_source;
    op.top = y;
    op.bottom = y + h;
    m_ops.push_back(std::move(op));
}

void replay(const RecordedDrawing &ops, DrawingSurface &surface, int offset)
{
    const double top = offset;
    const double bottom = offset + surface.height();
    for (const DrawOp &op : ops) {
        // With offset 100 and height 50, entries touching 100 to 150 are kept, edges included; a
        // text at 120 is drawn at 20.
        if (op.bottom < top || op.top > bottom)
            continue;
        switch (op.type) {
        case DrawOp::Type::Text:
            surface.drawText(op.x, op.y - offset, op.text, op.font, op.colour);
            break;
        case DrawOp::Type::Line:
            surface.drawLine(int(op.x), int(op.y) - offset, op.x2, op.y2 - offset, op.colour);
            break;
        case DrawOp::Type::Picture:
            // Loading comes first because it selects the picture that drawPicture draws; if it
            // fails, the entry is skipped.
            if (surface.loadPicture(op.text))
                surface.drawPicture(op.x, op.y - offset, op.w, op.h);
            break;
        }
    }
}

int roundPixel(double value)
{
    // The limits differ because halves go to even: 2147483647.5 would round up out of range, while
    // -2147483648.5 rounds to the smallest int and is accepted. Converting an out-of-range double
    // to int is undefined, hence the exception.
    if (!std::isfinite(value) || value >= 2147483647.5 || value < -2147483648.5)
        throw std::overflow_error("pixel value out of range");
    const double r = num::roundHalfEven(value, 0);
    if (r > std::numeric_limits<int>::max() || r < std::numeric_limits<int>::min())
        throw std::overflow_error("pixel value out of range");
    return int(r);
}

} // namespace html
