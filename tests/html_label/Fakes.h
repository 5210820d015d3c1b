#pragma once

// Fixed metrics and a recording surface, so that a layout can be checked to the pixel: at 10
// points every character is 7 pixels wide and a line of text 12 high (a line of the layout is
// then 16, an indent step 14); both scale with the size.

#include "html_label/Render.h"

#include <QMap>

#include <vector>

namespace htmltest {

class FakeMetrics : public html::TextMetrics
{
public:
    double textWidth(const QString &text, const html::FontState &font) const override
    {
        return text.size() * 0.7 * font.size;
    }
    double textHeight(const QString &, const html::FontState &font) const override { return 1.2 * font.size; }
};

class FakeSurface : public html::DrawingSurface
{
public:
    FakeSurface(double width = 300, double height = 200) : w(width), h(height) {}

    double width() const override { return w; }
    double height() const override { return h; }
    void clear(qint32 colour) override
    {
        cleared.push_back(colour);
        ops.clear();
    }
    void drawText(double x, double y, const QString &text, const html::FontState &font, qint32 colour) override
    {
        html::DrawOp op;
        op.type = html::DrawOp::Type::Text;
        op.x = x;
        op.y = y;
        op.text = text;
        op.font = font;
        op.colour = colour;
        ops.push_back(op);
    }
    void drawLine(int x1, int y1, int x2, int y2, qint32 colour) override
    {
        html::DrawOp op;
        op.type = html::DrawOp::Type::Line;
        op.x = x1;
        op.y = y1;
        op.x2 = x2;
        op.y2 = y2;
        op.colour = colour;
        ops.push_back(op);
    }
    std::optional<html::PictureSize> loadPicture(const QString &source) override
    {
        loads.append(source);
        current = source;
        if (!pictures.contains(source))
            return std::nullopt;
        return pictures.value(source);
    }
    void drawPicture(double x, double y, double pw, double ph) override
    {
        html::DrawOp op;
        op.type = html::DrawOp::Type::Picture;
        op.x = x;
        op.y = y;
        op.w = pw;
        op.h = ph;
        op.text = current;
        ops.push_back(op);
    }

    // The texts drawn, in order.
    QStringList texts() const
    {
        QStringList t;
        for (const html::DrawOp &op : ops)
            if (op.type == html::DrawOp::Type::Text)
                t << op.text;
        return t;
    }
    const html::DrawOp *text(const QString &t, int nth = 0) const
    {
        for (const html::DrawOp &op : ops)
            if (op.type == html::DrawOp::Type::Text && op.text == t && nth-- == 0)
                return &op;
        return nullptr;
    }
    std::vector<html::DrawOp> lines() const
    {
        std::vector<html::DrawOp> l;
        for (const html::DrawOp &op : ops)
            if (op.type == html::DrawOp::Type::Line)
                l.push_back(op);
        return l;
    }

    double w, h;
    QMap<QString, html::PictureSize> pictures;
    std::vector<html::DrawOp> ops;
    std::vector<qint32> cleared;
    QStringList loads;
    QString current;
};

// A document read and laid out on a fake surface.
struct LaidOut
{
    html::HTMLDocument doc;
    FakeSurface surface;
    html::RenderSettings settings;

    explicit LaidOut(const QString &text, double width = 300, double height = 200, bool anchors = false,
                     const QMap<QString, html::PictureSize> &pictures = {})
        : surface(width, height)
    {
        settings.EnableAnchors = anchors;
        surface.pictures = pictures;
        doc.setDocumentHTML(text, {settings.DefaultFontName, settings.DefaultFontSize, anchors});
        html::mRenderDocument(doc, true, settings, FakeMetrics(), surface);
    }

    // The first element whose source is text (nth: the one after so many others).
    const html::HTMLElement &element(const QString &text, int nth = 0) const
    {
        for (const html::HTMLElement &e : doc.udtElements)
            if (e.strText == text && nth-- == 0)
                return e;
        static const html::HTMLElement none;
        return none;
    }
};

} // namespace htmltest
