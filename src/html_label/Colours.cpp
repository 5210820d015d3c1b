/*
 * Turns colour text into packed values and draws frames and tiled backgrounds on a DrawingSurface.
 * Attribute text is first checked for hexadecimal digits: digits are sliced into red, green and
 * blue, and anything else is looked up in the name table, whose entries go through the same
 * slicing. The functions keep no state between calls and work only from their arguments.
 */
#include "html_label/Colours.h"

#include <array>

namespace html {

namespace {

struct NamedColour
{
    const char *name;
    const char *digits;
};

constexpr std::array<NamedColour, 16> kNames{{
    {"black", "000000"}, {"maroon", "800000"}, {"green", "008000"}, {"navy", "000080"},
    {"silver", "C0C0C0"}, {"red", "FF0000"}, {"lime", "00FF00"}, {"blue", "0000FF"},
    {"gray", "808080"}, {"purple", "800080"}, {"olive", "808000"}, {"teal", "008080"},
    {"white", "FFFFFF"}, {"fuchsia", "FF00FF"}, {"yellow", "FFFF00"}, {"aqua", "00FFFF"},
}};

bool isHexDigits(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return false;
    return true;
}

std::optional<qint32> fromSlices(const QString &w)
{
    // The slices overlap when there are fewer than six digits: "1234" gives red 0x12, green 0x34
    // and blue 0x34 again. Digits between the fourth and the last two are ignored.
    const QString red = w.left(2);
    const QString green = w.mid(2, 2);
    const QString blue = w.right(2);
    if (red.isEmpty() || green.isEmpty() || blue.isEmpty())
        return std::nullopt;
    bool okR = false, okG = false, okB = false;
    const int r = red.toInt(&okR, 16), g = green.toInt(&okG, 16), b = blue.toInt(&okB, 16);
    if (!okR || !okG || !okB)
        return std::nullopt;
    return packedColour(r, g, b);
}

} // namespace

qint32 mlngColorValue(const QString &name)
{
    const QString lower = name.toLower();
    // Each table entry has six hexadecimal digits, so fromSlices has a value to dereference; a new
    // entry needs at least three.
    for (const NamedColour &c : kNames)
        if (lower == QLatin1String(c.name))
            return *fromSlices(QLatin1String(c.digits));
    return kColourBlack;
}

std::optional<qint32> colourOfAttribute(const QString &value)
{
    QString w = value;
    w.remove(u'#');
    if (isHexDigits(w))
        return fromSlices(w);
    return mlngColorValue(value);
}

void mDrawBorder3D(DrawingSurface &surface, qint32 backColour, bool sunken, int left, int top, int right,
                   int bottom)
{
    const qint32 highlight = backColour == kColourWhite ? kSystemButtonFace : kColourWhite;
    const qint32 first = sunken ? kSystemButtonShadow : highlight;
    const qint32 second = sunken ? highlight : kSystemButtonShadow;
    surface.drawLine(left, top, right, top, first);
    surface.drawLine(left, top, left, bottom, first);
    surface.drawLine(right, top, right, bottom, second);
    surface.drawLine(left, bottom, right + 1, bottom, second);
}

void mDrawBackground(DrawingSurface &surface, const QString &source, int offset)
{
    const std::optional<PictureSize> picture = surface.loadPicture(source);
    if (!picture || picture->width <= 0 || picture->height <= 0)
        return;
    const int w = picture->width;
    const int h = picture->height;
    // Both loops include their upper bound, and the extra row fills what the shift uncovers at the
    // bottom: a height of 100 with tiles 30 high gives rows = 4, so five rows, or 150 pixels less
    // a shift of at most 29.
    const int rows = roundPixel(surface.height() / h + 1);
    const int shift = offset % h;
    for (int i = 0; i <= rows; ++i) {
        const int cols = roundPixel(surface.width() / w);
        for (int j = 0; j <= cols; ++j)
            surface.drawPicture(double(w) * j, double(h) * i - shift, w, h);
    }
}

} // namespace html
