#pragma once

// The HTMLLabel's text metrics and drawing surface over Qt: fonts measured with QFontMetricsF at
// the resolution of the picture drawn on, drawing with QPainter on a QImage. Font names go through
// report::substituteFamily, so "Arial" is drawn as Liberation Sans.

#include "html_label/Surface.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include <functional>
#include <vector>

namespace html {

QFont qtFont(const FontState &font);

// A packed colour (red in the lowest byte) as a QColor; system colours from the palette.
QColor qtColour(qint32 colour, const QPalette &palette);

class QtTextMetrics : public TextMetrics
{
public:
    // Measures at the resolution of device (the surface's picture).
    explicit QtTextMetrics(const QPaintDevice *device) : m_device(device) {}
    double textWidth(const QString &text, const FontState &font) const override;
    double textHeight(const QString &text, const FontState &font) const override;
    double ascent(const FontState &font) const { return metrics(font).ascent(); }

private:
    const QFontMetricsF &metrics(const FontState &font) const;
    const QPaintDevice *m_device;
    mutable std::vector<std::pair<FontState, QFontMetricsF>> m_cache;
};

class QtSurface : public DrawingSurface
{
public:
    using LoadImage = std::function<QImage(const QString &source)>;

    // Draws on image (kept open for painting while the surface lives).
    QtSurface(QImage &image, const QPalette &palette, LoadImage loadImage);

    double width() const override { return m_image.width(); }
    double height() const override { return m_image.height(); }
    void clear(qint32 colour) override;
    void drawText(double x, double y, const QString &text, const FontState &font, qint32 colour) override;
    void drawLine(int x1, int y1, int x2, int y2, qint32 colour) override;
    std::optional<PictureSize> loadPicture(const QString &source) override;
    void drawPicture(double x, double y, double w, double h) override;

private:
    QImage &m_image;
    QPalette m_palette;
    LoadImage m_loadImage;
    QPainter m_painter;
    QImage m_picture;
    QtTextMetrics m_metrics;
};

} // namespace html
