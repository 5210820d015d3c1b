#pragma once

// What the HTMLLabel layout needs of the platform: text metrics for a font state and a drawing
// surface (text, line, picture). The window library implements both over QPainter and
// QFontMetricsF; tests use a fixed-advance fake and a recording surface, so a layout is checked
// without a display.
//
// The layout pass draws through a RecordingSurface, which keeps every drawing in document
// pixels; a paint pass at a scroll offset replays that record instead of walking the document
// again, so what is drawn after scrolling is what the layout drew there, with every style begun
// above the top of the view.

#include <QString>

#include <optional>
#include <vector>

namespace html {

struct FontState
{
    QString name;
    float size = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const FontState &) const = default;
};

class TextMetrics
{
public:
    virtual ~TextMetrics() = default;
    virtual double textWidth(const QString &text, const FontState &font) const = 0;
    // The height of one line of text in that font (the same for every text).
    virtual double textHeight(const QString &text, const FontState &font) const = 0;
};

struct PictureSize
{
    int width = 0; // pixels
    int height = 0;
};

class DrawingSurface
{
public:
    virtual ~DrawingSurface() = default;
    virtual double width() const = 0;
    virtual double height() const = 0;
    // Fills the whole surface with a colour (a packed value or a system colour, Colours.h).
    virtual void clear(qint32 colour) = 0;
    // Text with its top-left corner at x, y.
    virtual void drawText(double x, double y, const QString &text, const FontState &font, qint32 colour) = 0;
    // A line from the first point up to, not including, the second.
    virtual void drawLine(int x1, int y1, int x2, int y2, qint32 colour) = 0;
    // Asks the host for the picture that source names (the control's LoadImage) and keeps it for
    // drawPicture until the next load; nothing when the host has none.
    virtual std::optional<PictureSize> loadPicture(const QString &source) = 0;
    // The picture last loaded, top-left corner at x, y, scaled to w x h.
    virtual void drawPicture(double x, double y, double w, double h) = 0;
};

// One drawing of a layout pass, in document pixels; top and bottom bound what it covers.
struct DrawOp
{
    enum class Type { Text, Line, Picture };
    Type type = Type::Text;
    double x = 0, y = 0;   // Text, Picture: top-left corner; Line: first point
    int x2 = 0, y2 = 0;    // Line: second point
    double w = 0, h = 0;   // Picture: drawn size
    QString text;          // Text: the text; Picture: the source given to loadPicture
    FontState font;
    qint32 colour = 0;
    double top = 0, bottom = 0;
    bool operator==(const DrawOp &) const = default;
};

using RecordedDrawing = std::vector<DrawOp>;

// Passes everything on to a target surface and records what is drawn (pictures by their
// source). The target may be null: then it only records, pictures being sized by the loader.
class RecordingSurface : public DrawingSurface
{
public:
    RecordingSurface(DrawingSurface *target, const TextMetrics &metrics, double width, double height);

    double width() const override { return m_width; }
    double height() const override { return m_height; }
    void clear(qint32 colour) override;
    void drawText(double x, double y, const QString &text, const FontState &font, qint32 colour) override;
    void drawLine(int x1, int y1, int x2, int y2, qint32 colour) override;
    std::optional<PictureSize> loadPicture(const QString &source) override;
    void drawPicture(double x, double y, double w, double h) override;

    const RecordedDrawing &ops() const { return m_ops; }
    RecordedDrawing takeOps() { return std::move(m_ops); }

private:
    DrawingSurface *m_target;
    const TextMetrics &m_metrics;
    double m_width, m_height;
    QString m_source;
    RecordedDrawing m_ops;
};

// Draws the recorded drawings that reach into the band [offset, offset + surface height] at
// offset pixels higher; pictures are asked of the host again, as at every drawing.
void replay(const RecordedDrawing &ops, DrawingSurface &surface, int offset);

// Rounded to the nearest whole pixel, halves to even (2.5 gives 2, 3.5 gives 4). A value beyond
// the range of int (or no number) throws std::overflow_error, which ends a layout step.
int roundPixel(double value);

} // namespace html
