/*
 * Turns the pages of a laid-out document into the bytes of a PDF 1.4 file, writing the page
 * operators and embedding the fonts itself. buildPdf drives it: Writer turns the items of a page
 * into a content stream and gathers the faces and glyphs they use, while PageCompressor deflates
 * the finished streams. Fonts are written only once the last page is done, because the glyphs to
 * keep, their widths and their characters are known only then. PdfFile numbers the objects and
 * notes where they start, which the closing cross-reference table needs. Anything that cannot be
 * drawn faithfully, such as a translucent colour or a character that needs shaping, makes the
 * whole build return nothing instead of a partial file.
 */
#include "foundation/report/PdfWriter.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainterPath>
#include <QRawFont>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace report {

namespace {

// Numbers as PDF reads them: a point, no exponent, at most `decimals` places, trailing zeros cut.
// Written as the integer count of the last place, which is all the page streams need and many
// times faster than formatting the double.
void putNumber(std::string &out, double v, int decimals)
{
    static constexpr double scales[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    decimals = std::clamp(decimals, 0, 6);
    const double scaled = std::round(v * scales[decimals]);
    // The limit lies just under 2^53, so the rounded double is still an exact integer and fits a
    // long long. NaN, infinities and larger values come out as 0, which keeps the stream readable.
    if (!std::isfinite(v) || std::abs(scaled) > 9e15) {
        out += '0';
        return;
    }
    long long n = (long long)scaled;
    // Tested after rounding, so that a tiny negative value gives 0 and not -0.
    if (n == 0) {
        out += '0';
        return;
    }
    if (n < 0) {
        out += '-';
        n = -n;
    }
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, n);
    int digits = int(r.ptr - buf);
    int places = decimals;
    // Stops at the decimal point, so zeros of the whole part stay: 100 with 3 places is 100000,
    // which loses three zeros and gives 100.
    while (places > 0 && buf[digits - 1] == '0') {
        --digits;
        --places;
    }
    const int whole = digits - places;
    // Values below 1 have fewer digits than places. 0.05 with 3 places is 50, cut to 5 with 2
    // places left; whole is then -1, so one zero goes between the point and the digit.
    if (whole <= 0) {
        out += "0.";
        out.append(std::size_t(-whole), '0');
        out.append(buf, std::size_t(digits));
    } else {
        out.append(buf, std::size_t(whole));
        if (places > 0) {
            out += '.';
            out.append(buf + whole, std::size_t(places));
        }
    }
}

// The trailing space separates this operand from what follows. Where a delimiter or an operator
// with its own space comes next, putNumber is called directly.
void put(std::string &out, double v, int decimals = 3)
{
    putNumber(out, v, decimals);
    out += ' ';
}

void putInt(std::string &out, long long v)
{
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// Always four digits, from the low 16 bits of v: glyph codes in the text and UTF-16 units both
// have this width.
void putHex4(std::string &out, unsigned v)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    out += digits[(v >> 12) & 15];
    out += digits[(v >> 8) & 15];
    out += digits[(v >> 4) & 15];
    out += digits[v & 15];
}

// Big-endian reads and writes in the font's tables.
unsigned u16(const QByteArray &t, int at)
{
    // A read outside the table gives 0 instead of failing, so a short or absent table behaves as
    // if filled with zeros. The callers count on this for optional tables: a font without a name
    // table has 0 name records.
    if (at < 0 || at + 2 > t.size())
        return 0;
    return (unsigned(uchar(t[at])) << 8) | uchar(t[at + 1]);
}
// The 16 bits are taken as two's complement, so 0xFFFF reads as -1. Descents, box corners and
// contour counts need the sign.
int s16(const QByteArray &t, int at) { return int16_t(uint16_t(u16(t, at))); }
uint32_t u32(const QByteArray &t, int at) { return (uint32_t(u16(t, at)) << 16) | u16(t, at + 2); }

// Overwrites bytes that must already exist; the append versions below are the ones that make the
// array grow.
void putU16(QByteArray &t, int at, unsigned v)
{
    t[at] = char((v >> 8) & 0xFF);
    t[at + 1] = char(v & 0xFF);
}
void putU32(QByteArray &t, int at, uint32_t v)
{
    putU16(t, at, v >> 16);
    putU16(t, at + 2, v & 0xFFFF);
}
void appendU16(QByteArray &t, unsigned v)
{
    t.append(char((v >> 8) & 0xFF));
    t.append(char(v & 0xFF));
}
void appendU32(QByteArray &t, uint32_t v)
{
    appendU16(t, v >> 16);
    appendU16(t, v & 0xFFFF);
}

// Sum of the big-endian 32-bit words, wrapping at 2^32, with the last word filled up with zeros.
// The bytes 01 02 03 04 05 give 0x01020304 + 0x05000000 = 0x06020304. Padding a table with zeros
// to a multiple of 4 therefore leaves its sum unchanged.
uint32_t tableChecksum(const QByteArray &t)
{
    uint32_t sum = 0;
    const int n = int(t.size());
    for (int i = 0; i < n; i += 4) {
        uint32_t word = 0;
        for (int k = 0; k < 4; ++k)
            word = (word << 8) | (i + k < n ? uchar(t[i + k]) : 0u);
        sum += word;
    }
    return sum;
}

// Characters drawn glyph by glyph with no shaping and no reordering, as Qt draws them: Latin,
// Greek, Cyrillic, punctuation, currency and letter-like signs. Controls, invisible format
// characters, combining marks and scripts that need shaping or run right to left are not.
bool plainCharacter(char16_t u)
{
    // 0xAD is the soft hyphen, which is not an ordinary visible character.
    if (u < 0x20 || (u >= 0x7F && u < 0xA0) || u == 0xAD)
        return false;
    if (u < 0x300)
        return true;
    // The two ranges are the combining marks: the general ones and those of Cyrillic.
    if (u < 0x370 || (u >= 0x483 && u < 0x48A))
        return false;
    if (u < 0x590)
        return true;
    if (u >= 0x1E00 && u < 0x2000)
        return true;
    // The gaps matter: 0x2000 to 0x200F holds special spaces and direction marks, 0x2028 to 0x202F
    // separators and direction controls, 0x2060 to 0x206F invisible characters, 0x20D0 to 0x20FF
    // combining marks. No accepted character reaches 0x2200, the size of the caches in SizedFont.
    // Halves of surrogate pairs are refused too.
    if ((u >= 0x2010 && u < 0x2028) || (u >= 0x2030 && u < 0x2060) || (u >= 0x2070 && u < 0x20D0) ||
        (u >= 0x2100 && u < 0x2200))
        return true;
    return false;
}

// One font file embedded once, whatever sizes its texts use.
struct Face
{
    QRawFont raw; // any size: only the tables are read
    QByteArray head, hhea, maxp, loca, glyf, hmtx, cvt, fpgm, prep, os2, post, name;
    int numGlyphs = 0;
    int unitsPerEm = 1000;
    bool longLoca = false;
    std::vector<double> widths; // per glyph, thousandths of the em as written in W
    std::vector<char> used;
    std::vector<char16_t> unicode; // per glyph, the first character drawn with it
    int index = 0;                 // /F<index>

    // The short form of loca stores half the offset, so an entry of 150 means byte 300. g may
    // equal numGlyphs, since the table has one entry more than there are glyphs and a glyph ends
    // where the next one starts.
    uint32_t glyphOffset(int g) const
    {
        return longLoca ? u32(loca, g * 4) : 2 * u16(loca, g * 2);
    }
};

// Copies out the tables and checks the sizes that later code relies on. Returns null when the font
// has no TrueType outlines (glyf and loca) or its tables are too short, and the text that asked
// for it then cannot be written.
std::unique_ptr<Face> readFace(const QRawFont &raw)
{
    auto f = std::make_unique<Face>();
    f->raw = raw;
    f->head = raw.fontTable("head");
    f->hhea = raw.fontTable("hhea");
    f->maxp = raw.fontTable("maxp");
    f->loca = raw.fontTable("loca");
    f->glyf = raw.fontTable("glyf");
    f->hmtx = raw.fontTable("hmtx");
    f->cvt = raw.fontTable("cvt ");
    f->fpgm = raw.fontTable("fpgm");
    f->prep = raw.fontTable("prep");
    f->os2 = raw.fontTable("OS/2");
    f->post = raw.fontTable("post");
    f->name = raw.fontTable("name");
    if (f->head.size() < 54 || f->hhea.size() < 36 || f->maxp.size() < 6 || f->glyf.isEmpty() ||
        f->loca.isEmpty() || f->hmtx.isEmpty())
        return nullptr;
    f->unitsPerEm = int(u16(f->head, 18));
    f->longLoca = s16(f->head, 50) == 1;
    f->numGlyphs = int(u16(f->maxp, 4));
    // One entry more than the glyphs is required, because the end of the last glyph is read from
    // it.
    if (f->unitsPerEm <= 0 || f->numGlyphs <= 0 ||
        f->loca.size() < (f->numGlyphs + 1) * (f->longLoca ? 4 : 2))
        return nullptr;
    const int metrics = int(u16(f->hhea, 34));
    if (metrics <= 0 || f->hmtx.size() < metrics * 4)
        return nullptr;
    f->widths.resize(f->numGlyphs);
    for (int g = 0; g < f->numGlyphs; ++g) {
        // Glyphs past the last metric share its advance, as in fixed-pitch fonts that store one
        // advance for many glyphs.
        const unsigned adv = u16(f->hmtx, 4 * std::min(g, metrics - 1));
        // Rounded here to the three places that are written in W, so that addPage reckons with the
        // very widths a viewer will use. An advance of 1229 in an em of 2048 is 600.09765..., kept
        // as 600.098.
        f->widths[g] = std::round(adv * 1000.0 / f->unitsPerEm * 1000.0) / 1000.0;
    }
    f->used.assign(f->numGlyphs, 0);
    f->unicode.assign(f->numGlyphs, 0);
    // Glyph 0 is the one shown for missing characters, and a TrueType font is expected to have it,
    // so it is kept even when no text draws it.
    f->used[0] = 1;
    return f;
}

// One font at one size, as the items name it.
struct SizedFont
{
    FontSpec asked;
    // Not owned: it points into Writer::faces, whose elements are held by unique_ptr and so stay
    // put when that vector grows.
    Face *face = nullptr;
    QRawFont raw;
    double pixelSize = 0;
    double ascent = 0;
    // Covers the characters plainCharacter accepts, so the answer for any of them can be cached by
    // direct index.
    static constexpr std::size_t kChars = 0x2200;
    std::vector<int32_t> glyph = std::vector<int32_t>(kChars, -1); // -1 unknown, 0 none
    std::vector<int32_t> advance = std::vector<int32_t>(kChars, 0); // 1/64 twip, as Qt adds them
};

// Qt places glyphs on a grid of 1/64 of its unit (twips here).
int32_t fixed64(double v) { return int32_t(std::floor(v * 64.0 + 0.5)); }

// Keeps the fonts met so far across pages, so one Writer must serve the whole document. The
// position of a face in faces is also its number in the /F names of the page streams, so the
// vector may only grow at its end.
class Writer
{
public:
    bool addPage(const Page &page, std::string &out);
    bool buildFont(const Face &face, QByteArray &file) const;
    std::vector<std::unique_ptr<Face>> faces;

private:
    SizedFont *sized(const FontSpec &font);
    bool glyphOf(SizedFont &f, char16_t ch, int32_t &glyph, int32_t &advance);
    std::vector<std::unique_ptr<SizedFont>> m_sized;
    SizedFont *m_last = nullptr;
    // The glyphs and advances of the text being written, kept as members so that their memory is
    // reused from one item to the next.
    std::vector<quint32> m_glyphs;
    std::vector<int32_t> m_advances;
};

// Looks first at the last font used, since neighbouring items often share it, then at the known
// ones, and only then builds a new entry. Null means that Qt gave no valid font or that readFace
// refused it; nothing is stored in that case.
SizedFont *Writer::sized(const FontSpec &font)
{
    if (m_last && m_last->asked == font)
        return m_last;
    for (const auto &s : m_sized)
        if (s->asked == font)
            return m_last = s.get();
    const QFont qfont = font.toQFont();
    QRawFont raw = QRawFont::fromFont(qfont);
    if (!raw.isValid())
        return nullptr;
    auto s = std::make_unique<SizedFont>();
    s->asked = font;
    s->raw = raw;
    s->pixelSize = qfont.pixelSize();
    s->ascent = QFontMetricsF(qfont).ascent();
    // The sizes of one font file share its embedding.
    const auto key = [](const QRawFont &r) {
        return r.familyName() + QLatin1Char('\n') + r.styleName() + QLatin1Char('\n') +
               QString::number(int(r.weight())) + QLatin1Char('\n') + QString::number(int(r.style()));
    };
    // Size is left out of the key: the same family, style name, weight and slant at two sizes give
    // two SizedFont entries and one Face.
    const QString wanted = key(raw);
    for (const auto &f : faces)
        if (key(f->raw) == wanted)
            s->face = f.get();
    if (!s->face) {
        auto face = readFace(raw);
        if (!face)
            return nullptr;
        face->index = int(faces.size());
        faces.push_back(std::move(face));
        s->face = faces.back().get();
    }
    m_sized.push_back(std::move(s));
    return m_last = m_sized.back().get();
}

// Gives the glyph and its advance for one UTF-16 unit, from the cache when known. False means the
// character cannot be drawn this way, and the outputs are then not to be used. A cached 0 records
// a character the font lacks, so Qt is not asked about it twice.
bool Writer::glyphOf(SizedFont &f, char16_t ch, int32_t &glyph, int32_t &advance)
{
    if (ch < SizedFont::kChars && f.glyph[ch] >= 0) {
        glyph = f.glyph[ch];
        advance = f.advance[ch];
        return glyph > 0;
    }
    if (!plainCharacter(ch))
        return false;
    const QString s{QChar(ch)};
    const QList<quint32> g = f.raw.glyphIndexesForString(s);
    // One character must give exactly one glyph, since addPage pairs glyphs and advances by
    // position.
    if (g.size() != 1)
        return false;
    const QList<QPointF> a = f.raw.advancesForGlyphIndexes(g, QRawFont::SeparateAdvances);
    if (a.size() != 1)
        return false;
    // An id beyond the face's glyph count would index outside widths, used and unicode, so it
    // counts as no glyph.
    glyph = g[0] < quint32(f.face->numGlyphs) ? int32_t(g[0]) : 0;
    advance = fixed64(a[0].x());
    if (ch < SizedFont::kChars) {
        f.glyph[ch] = glyph;
        f.advance[ch] = advance;
    }
    // The first character drawn with a glyph wins. If a font uses one glyph for two characters,
    // text copied from the PDF shows the one met first.
    if (glyph > 0 && !f.face->unicode[glyph])
        f.face->unicode[glyph] = ch;
    return glyph > 0;
}

// Writes the components from 0 to 1, so 128 becomes 0.50196. op is rg for filling or RG for
// stroking. Alpha is not written, so callers must have checked opaque first.
void putColor(std::string &out, const QColor &c, const char *op)
{
    const QColor rgb = c.toRgb();
    put(out, rgb.red() / 255.0, 5);
    put(out, rgb.green() / 255.0, 5);
    put(out, rgb.blue() / 255.0, 5);
    out += op;
    out += '\n';
}

// What the content stream has set, so that each operator is written only when it changes.
struct GraphicsState
{
    QRgb fill = qRgb(0, 0, 0);
    QRgb stroke = qRgb(0, 0, 0);
    double width = 1;
    bool dashed = false;
    int font = -1;
    double fontSize = 0;
};

// The pens as Qt's qpen() makes them: square caps, bevel joins (set once per page), widths in
// twips, Qt's dash pattern of 4 and 2 pen widths.
bool setPen(std::string &out, GraphicsState &gs, const Pen &pen)
{
    // False tells the caller that there is nothing to stroke, and the stream is left untouched.
    if (pen.style == PenStyle::None)
        return false;
    const double width = pen.style == PenStyle::Solid ? 15.0 : 10.0;
    const bool dashed = pen.style == PenStyle::Dash;
    if (gs.width != width) {
        put(out, width);
        out += "w\n";
        gs.width = width;
    }
    // A flag is enough here because dashed pens always have width 10, giving [40 20] 0 d. Dashes
    // of more than one width would also need the width compared, or the old pattern would stay in
    // force.
    if (gs.dashed != dashed) {
        if (dashed) {
            out += '[';
            put(out, 4 * width);
            putNumber(out, 2 * width, 3);
            out += "] 0 d\n";
        } else {
            out += "[] 0 d\n";
        }
        gs.dashed = dashed;
    }
    const QRgb c = pen.color.toRgb().rgb();
    if (gs.stroke != c) {
        putColor(out, pen.color, "RG");
        gs.stroke = c;
    }
    return true;
}

void putPoint(std::string &out, double x, double y)
{
    put(out, x);
    put(out, y);
}

// An invalid colour counts as opaque because it means no fill. Real transparency has no operator
// in these streams, so callers give up when this is false.
bool opaque(const QColor &c) { return !c.isValid() || c.alpha() == 255; }

// Writes the items in order, so later ones cover earlier ones. False abandons the whole document,
// so what out holds by then does not matter.
bool Writer::addPage(const Page &page, std::string &out)
{
    const QSizeF a4 = QPageSize(QPageSize::A4).sizePoints();
    const double height = page.orientation == Orientation::Landscape ? a4.width() : a4.height();
    // Maps twips from the top left corner to points from the bottom left: 0.05 is 1/20 point per
    // twip, and the minus sign with the shift by the page height turns y downwards. On a page 842
    // points high, y = 1440 twips lands at 842 - 72 = 770.
    out += "/GS0 gs\n0.05 0 0 -0.05 0 ";
    putNumber(out, height, 3);
    out += " cm\n2 J 2 j\n";
    GraphicsState gs;
    for (const PageItem &item : page.items) {
        switch (item.kind) {
        case PageItem::Kind::Box: {
            if (!opaque(item.fill) || !opaque(item.pen.color))
                return false;
            const bool hasFill = item.fill.isValid();
            const bool stroke = item.pen.style != PenStyle::None;
            if (!hasFill && !stroke)
                break;
            // Pen and colours go out before the path starts, since PDF allows no such operators
            // between building a path and painting it.
            if (stroke)
                setPen(out, gs, item.pen);
            if (hasFill) {
                const QRgb c = item.fill.toRgb().rgb();
                if (gs.fill != c) {
                    putColor(out, item.fill, "rg");
                    gs.fill = c;
                }
            }
            if (item.radiusX > 0 || item.radiusY > 0) {
                // The path Qt fills and strokes for a rounded box: its arcs, odd-even filled.
                QPainterPath path;
                path.addRoundedRect(item.rect, item.radiusX, item.radiusY);
                const int n = path.elementCount();
                if (n == 0)
                    break;
                int start = -1;
                for (int i = 0; i < n; ++i) {
                    const QPainterPath::Element e = path.elementAt(i);
                    switch (e.type) {
                    case QPainterPath::MoveToElement:
                        // A subpath that ended where it began is closed explicitly, so its ends
                        // meet in a join instead of two square caps. The same test after the loop
                        // handles the last subpath.
                        if (start >= 0 && path.elementAt(start).x == path.elementAt(i - 1).x &&
                            path.elementAt(start).y == path.elementAt(i - 1).y)
                            out += "h\n";
                        putPoint(out, e.x, e.y);
                        out += "m\n";
                        start = i;
                        break;
                    case QPainterPath::LineToElement:
                        putPoint(out, e.x, e.y);
                        out += "l\n";
                        break;
                    case QPainterPath::CurveToElement:
                        // Qt stores a curve as three elements: the first control point here, then
                        // the second one and the end point. All three are consumed together, so a
                        // data element met on its own means a broken path.
                        if (i + 2 >= n)
                            return false;
                        putPoint(out, e.x, e.y);
                        putPoint(out, path.elementAt(i + 1).x, path.elementAt(i + 1).y);
                        putPoint(out, path.elementAt(i + 2).x, path.elementAt(i + 2).y);
                        out += "c\n";
                        i += 2;
                        break;
                    case QPainterPath::CurveToDataElement: return false;
                    }
                }
                if (start >= 0 && path.elementAt(start).x == path.elementAt(n - 1).x &&
                    path.elementAt(start).y == path.elementAt(n - 1).y)
                    out += "h\n";
                // The operators with a star fill by the odd-even rule and those without by
                // winding. A plain stroke (S) needs no rule.
                const bool winding = path.fillRule() == Qt::WindingFill;
                out += stroke ? (hasFill ? (winding ? "B\n" : "B*\n") : "S\n")
                              : (winding ? "f\n" : "f*\n");
            } else {
                putPoint(out, item.rect.x(), item.rect.y());
                putPoint(out, item.rect.width(), item.rect.height());
                // A single rectangle fills the same under either rule, so the plain operators
                // serve here.
                out += "re ";
                out += stroke ? (hasFill ? "B\n" : "S\n") : "f\n";
            }
            break;
        }
        case PageItem::Kind::Line:
            if (!opaque(item.pen.color))
                return false;
            if (!setPen(out, gs, item.pen))
                break;
            putPoint(out, item.line.x1(), item.line.y1());
            out += "m ";
            putPoint(out, item.line.x2(), item.line.y2());
            out += "l S\n";
            break;
        case PageItem::Kind::Text: {
            if (item.text.isEmpty())
                break;
            if (!opaque(item.color))
                return false;
            SizedFont *font = sized(item.font);
            if (!font)
                return false;
            m_glyphs.clear();
            m_advances.clear();
            // The whole text is resolved before any of it is written, and one unsupported
            // character makes the page fail.
            for (const QChar ch : item.text) {
                int32_t g = 0, a = 0;
                if (!glyphOf(*font, ch.unicode(), g, a))
                    return false;
                m_glyphs.push_back(quint32(g));
                m_advances.push_back(a);
            }
            Face &face = *font->face;
            for (const quint32 g : m_glyphs)
                face.used[g] = 1;
            // Taken before q, to match what Q will restore in the viewer. Without putting it back,
            // a colour or font set inside the clip would be thought still in force and left out
            // for the next item.
            const GraphicsState outer = gs;
            if (item.clip) {
                out += "q ";
                putPoint(out, item.clip->x(), item.clip->y());
                putPoint(out, item.clip->width(), item.clip->height());
                out += "re W n\n";
            }
            const QRgb c = item.color.toRgb().rgb();
            if (gs.fill != c) {
                putColor(out, item.color, "rg");
                gs.fill = c;
            }
            out += "BT ";
            // The font persists from one text object to the next, so Tf is needed only on a
            // change. The size is in twips, as the page matrix scales the text too.
            if (gs.font != face.index || gs.fontSize != font->pixelSize) {
                out += "/F";
                putInt(out, face.index);
                out += ' ';
                put(out, font->pixelSize);
                out += "Tf ";
                gs.font = face.index;
                gs.fontSize = font->pixelSize;
            }
            const int32_t x0 = fixed64(item.rect.left());
            // PDF places text by its baseline, hence the top of the box plus the ascent.
            const int32_t y0 = fixed64(item.rect.top() + font->ascent);
            // The page matrix has turned y upside down; the -1 turns the glyphs upright again. Six
            // places hold any multiple of 1/64 exactly, as 1/64 is 0.015625.
            out += "1 0 0 -1 ";
            put(out, x0 / 64.0, 6);
            put(out, y0 / 64.0, 6);
            out += "Tm [<";
            // Where Qt puts each glyph (the sum of its 1/64 advances) against where the widths
            // carry the text: a correction wherever the two part by more than 1/20 twip.
            const double scale = font->pixelSize / 1000.0;
            int64_t target = 0;  // 1/64 twip
            double placed = 0;   // twips
            for (std::size_t i = 0; i < m_glyphs.size(); ++i) {
                // At size 200 a width of 600.098 moves the text by 120.0196 twips. If Qt advances
                // by 120, three glyphs leave a drift of -0.0588, which passes the limit, so 0.294
                // is written before the fourth. A positive number in TJ moves back by 0.294 * 0.2
                // = 0.0588 twips.
                const double drift = target / 64.0 - placed;
                if (std::abs(drift) > 0.05) {
                    const double adjust = std::round(-drift / scale * 1000.0) / 1000.0;
                    out += '>';
                    putNumber(out, adjust, 3);
                    out += '<';
                    // Uses the rounded adjustment that was written, so placed follows the viewer's
                    // position and rounding errors do not build up.
                    placed -= adjust * scale;
                }
                putHex4(out, m_glyphs[i]);
                placed += face.widths[m_glyphs[i]] * scale;
                target += m_advances[i];
            }
            out += ">] TJ ET\n";
            if (item.clip) {
                out += "Q\n";
                gs = outer;
            }
            break;
        }
        }
    }
    return true;
}

// The glyphs drawn, with the parts of the composite ones, under their own ids; every other glyph
// left empty. Only the tables a PDF TrueType font needs.
bool Writer::buildFont(const Face &face, QByteArray &file) const
{
    std::vector<char> keep(face.used);
    std::vector<int> pending;
    for (int g = 0; g < face.numGlyphs; ++g)
        if (keep[g])
            pending.push_back(g);
    // A work list: parts found in a composite glyph are added in turn, since they may be composite
    // themselves. keep is set before adding, so parts that refer to each other cannot loop
    // forever.
    while (!pending.empty()) {
        const int g = pending.back();
        pending.pop_back();
        const uint32_t start = face.glyphOffset(g), end = face.glyphOffset(g + 1);
        if (end <= start || end > uint32_t(face.glyf.size()) || end - start < 10)
            continue;
        // The first field is the number of contours, and a negative one marks a composite glyph.
        // Simple glyphs have no parts to follow.
        if (s16(face.glyf, int(start)) >= 0)
            continue;
        int at = int(start) + 10;
        for (;;) {
            if (at + 4 > int(end))
                return false;
            const unsigned flags = u16(face.glyf, at);
            const unsigned part = u16(face.glyf, at + 2);
            if (part < unsigned(face.numGlyphs) && !keep[part]) {
                keep[part] = 1;
                pending.push_back(int(part));
            }
            // The length of a part's record depends on its flags: two ids, then offsets of 2 or 4
            // bytes, then 0, 2, 4 or 8 bytes of scaling. With flags 0x21 the record takes 8 bytes
            // and another follows.
            at += 4 + ((flags & 0x1) ? 4 : 2);
            if (flags & 0x8)
                at += 2;
            else if (flags & 0x40)
                at += 4;
            else if (flags & 0x80)
                at += 8;
            if (!(flags & 0x20))
                break;
        }
    }
    QByteArray glyf, loca;
    loca.reserve((face.numGlyphs + 1) * 4);
    for (int g = 0; g < face.numGlyphs; ++g) {
        // The offset is noted before the glyph is added, so a dropped glyph starts where the next
        // one does and has length 0. A kept glyph of 10 bytes is padded to 12, and the next starts
        // at 12.
        appendU32(loca, uint32_t(glyf.size()));
        if (!keep[g])
            continue;
        const uint32_t start = face.glyphOffset(g), end = face.glyphOffset(g + 1);
        if (end > start && end <= uint32_t(face.glyf.size())) {
            glyf.append(face.glyf.constData() + start, qsizetype(end - start));
            while (glyf.size() % 4)
                glyf.append('\0');
        }
    }
    appendU32(loca, uint32_t(glyf.size()));
    QByteArray head = face.head;
    // This field holds the checksum adjustment for the whole file. It must be zero while the sums
    // are taken, and is filled in at the end.
    putU32(head, 8, 0);
    putU16(head, 50, 1); // long offsets in the new loca

    struct Table
    {
        const char *tag;
        QByteArray data;
    };
    std::vector<Table> tables;
    // Tables the font lacks are left out, so the number of tables is counted afterwards from the
    // list.
    const auto add = [&tables](const char *tag, const QByteArray &data) {
        if (!data.isEmpty())
            tables.push_back({tag, data});
    };
    // In tag order, as the table directory wants them; the names and OS/2 metrics kept as the
    // fonts Qt embeds keep them, for viewers that look there.
    add("OS/2", face.os2);
    add("cvt ", face.cvt);
    add("fpgm", face.fpgm);
    add("glyf", glyf);
    add("head", head);
    add("hhea", face.hhea);
    add("hmtx", face.hmtx);
    add("loca", loca);
    add("maxp", face.maxp);
    add("name", face.name);
    add("prep", face.prep);
    const int n = int(tables.size());
    int power = 1, log2 = 0;
    // Finds the largest power of two not above n, for the search fields of the header. With 11
    // tables it is 8 and log2 is 3, so the fields are 128, 3 and 48.
    while (power * 2 <= n) {
        power *= 2;
        ++log2;
    }
    file.clear();
    appendU32(file, 0x00010000);
    appendU16(file, unsigned(n));
    appendU16(file, unsigned(power * 16));
    appendU16(file, unsigned(log2));
    appendU16(file, unsigned(n * 16 - power * 16));
    uint32_t offset = uint32_t(12 + 16 * n);
    int headOffset = 0;
    for (const Table &t : tables) {
        file.append(t.tag, 4);
        appendU32(file, tableChecksum(t.data));
        appendU32(file, offset);
        appendU32(file, uint32_t(t.data.size()));
        if (std::string_view(t.tag, 4) == "head")
            headOffset = int(offset);
        // The directory gives the true length, but offsets advance by the padded one: 54 bytes
        // take up 56. The loop that writes the data must pad in the same way.
        offset += uint32_t((t.data.size() + 3) & ~3);
    }
    for (const Table &t : tables) {
        file.append(t.data);
        while (file.size() % 4)
            file.append('\0');
    }
    // Must be the last step, as the sum covers the complete file with this field still zero.
    putU32(file, headOffset + 8, 0xB1B0AFBA - tableChecksum(file));
    return true;
}

// Compresses in zlib format, which FlateDecode reads. out gets room for the worst case first and
// is then cut to the size really used.
bool deflate(const char *data, std::size_t size, std::string &out)
{
    uLongf bound = compressBound(uLong(size));
    out.resize(bound);
    if (compress2(reinterpret_cast<Bytef *>(out.data()), &bound,
                  reinterpret_cast<const Bytef *>(data), uLong(size), 6) != Z_OK)
        return false;
    out.resize(bound);
    return true;
}

// Each page compressed on its own on a few threads while the next ones are written: the same
// bytes whatever the order the threads take them in.
class PageCompressor
{
public:
    // Both vectors get their full size here and keep it, so references to their strings stay valid
    // and threads work on different elements without a lock. For 4 pages or fewer no thread is
    // started and finish does the work.
    explicit PageCompressor(std::size_t pages) : m_in(pages), m_out(pages)
    {
        // hardware_concurrency may return 0 when unknown, hence the lower limit of 1.
        const unsigned threads =
            std::min<unsigned>(std::max(1u, std::thread::hardware_concurrency()), 4u);
        if (pages > 4)
            for (unsigned t = 0; t < threads; ++t)
                m_pool.emplace_back([this] { work(); });
    }
    // Also needed when buildPdf gives up early: destroying a thread that has not been joined ends
    // the program. A second call finds no threads and no pages left.
    ~PageCompressor() { finish(); }

    std::string &page(std::size_t i) { return m_in[i]; }
    // Pages below count must be complete, because a worker may take one at once and later empties
    // its string.
    void ready(std::size_t count)
    {
        {
            std::lock_guard lock(m_mutex);
            m_ready = count;
        }
        m_wake.notify_all();
    }
    // Waits for the pages made ready; false when one failed.
    bool finish()
    {
        ready(m_ready);
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        // Workers leave only when no ready page remains, so joining them also waits for the pages
        // still queued.
        for (std::thread &t : m_pool)
            t.join();
        m_pool.clear();
        // Without threads, or for pages left, the caller's thread does the work.
        for (std::size_t i = m_next; i < m_ready; i = ++m_next)
            if (!deflate(m_in[i].data(), m_in[i].size(), m_out[i]))
                m_ok = false;
        return m_ok;
    }
    std::string &packed(std::size_t i) { return m_out[i]; }

private:
    void work()
    {
        for (;;) {
            std::size_t i;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_next < m_ready || m_done; });
                if (m_next >= m_ready)
                    return;
                // Only taking the index needs the lock; compression runs outside it, so pages are
                // packed in parallel.
                i = m_next++;
            }
            if (!deflate(m_in[i].data(), m_in[i].size(), m_out[i]))
                m_ok = false;
            // Frees the raw stream as soon as it is packed, which limits the memory held for long
            // documents.
            std::string().swap(m_in[i]);
        }
    }

    std::vector<std::string> m_in, m_out;
    std::vector<std::thread> m_pool;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::size_t m_ready = 0, m_next = 0;
    bool m_done = false;
    // Atomic because workers set it without holding the mutex.
    std::atomic<bool> m_ok{true};
};

// A PDF text string: plain when printable ASCII, else UTF-16BE with its byte order mark.
std::string textString(const QString &s)
{
    bool ascii = true;
    for (const QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            ascii = false;
    std::string out;
    if (ascii) {
        out += '(';
        for (const QChar c : s) {
            const char ch = char(c.unicode());
            if (ch == '(' || ch == ')' || ch == '\\')
                out += '\\';
            out += ch;
        }
        out += ')';
        return out;
    }
    out += "<FEFF";
    for (const QChar c : s)
        putHex4(out, c.unicode());
    out += '>';
    return out;
}

// Searches the name table for entry 6, the PostScript name. A Windows entry is taken at once, the
// first Macintosh one is kept as a fallback, and without either the family and style names are
// joined with the spaces removed.
QString postScriptName(const Face &face)
{
    const QByteArray &t = face.name;
    const int count = int(u16(t, 2));
    const int strings = int(u16(t, 4));
    QString mac;
    for (int i = 0; i < count; ++i) {
        const int rec = 6 + 12 * i;
        const unsigned platform = u16(t, rec), encoding = u16(t, rec + 2), id = u16(t, rec + 6);
        const int length = int(u16(t, rec + 8)), at = strings + int(u16(t, rec + 10));
        // Entries whose text would lie outside the table are skipped.
        if (id != 6 || at + length > t.size())
            continue;
        if (platform == 3 && (encoding == 1 || encoding == 0)) {
            QString s;
            for (int k = 0; k + 1 < length; k += 2)
                s += QChar(char16_t(u16(t, at + k)));
            return s;
        }
        if (platform == 1 && mac.isEmpty())
            mac = QString::fromLatin1(t.constData() + at, length);
    }
    if (!mac.isEmpty())
        return mac;
    QString s = face.raw.familyName() + QLatin1Char('-') + face.raw.styleName();
    s.remove(QLatin1Char(' '));
    return s;
}

// A name PDF accepts: printable ASCII without its delimiters.
std::string pdfName(const QString &s)
{
    std::string out;
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u > 0x20 && u < 0x7F && !QStringView(u"()<>[]{}/%#").contains(c))
            out += char(u);
    }
    // A name made up only of refused characters would be empty and break the font dictionary, so a
    // fixed one stands in.
    return out.empty() ? std::string("Font") : out;
}

// Six capital letters put before the name of an embedded subset, as PDF expects. They come from a
// hash of the name and the glyphs used, so the same subset always gets the same tag and different
// ones will nearly always differ.
std::string subsetTag(const Face &face, const std::string &name)
{
    uint64_t h = 1469598103934665603ull;
    for (const char c : name) {
        h ^= uint8_t(c);
        h *= 1099511628211ull;
    }
    for (int g = 0; g < face.numGlyphs; ++g)
        if (face.used[g]) {
            h ^= uint64_t(g) + 1;
            h *= 1099511628211ull;
        }
    std::string tag;
    for (int i = 0; i < 6; ++i) {
        tag += char('A' + h % 26);
        h /= 26;
    }
    return tag;
}

// Builds the file in memory. begin and end must come in pairs, and every number up to the highest
// must be written once, since the cross-reference table is taken from offsets in order.
class PdfFile
{
public:
    std::string bytes;
    std::vector<std::size_t> offsets; // per object number, from 1

    void begin(int number)
    {
        if (int(offsets.size()) < number)
            offsets.resize(number, 0);
        // The position is that of the object's number, which is where the cross-reference entry
        // must point.
        offsets[number - 1] = bytes.size();
        putInt(bytes, number);
        bytes += " 0 obj\n";
    }
    void end() { bytes += "\nendobj\n"; }
    void stream(int number, const std::string &dict, const std::string &data)
    {
        begin(number);
        bytes += "<< ";
        bytes += dict;
        bytes += " /Length ";
        // The length counts the data alone, not the line break before endstream.
        putInt(bytes, (long long)data.size());
        bytes += " >>\nstream\n";
        bytes += data;
        bytes += "\nendstream";
        end();
    }
};

std::string ref(int n)
{
    std::string s;
    putInt(s, n);
    s += " 0 R";
    return s;
}

} // namespace

// Returns nothing when a page, a font or a compression fails, so the caller never receives an
// incomplete file.
std::optional<QByteArray> buildPdf(const Document &document, const PdfMetadata &meta)
{
    Writer writer;
    const int pages = document.pageCount();
    PageCompressor compressor(pages);
    std::size_t lastSize = 64 * 1024;
    for (int p = 0; p < pages; ++p) {
        std::string &content = compressor.page(p);
        // Neighbouring pages tend to be of similar size, so reserving by the last one avoids most
        // regrowth.
        content.reserve(lastSize + 1024);
        if (!writer.addPage(document.page(p), content))
            return std::nullopt;
        lastSize = content.size();
        compressor.ready(p + 1);
    }
    // The packed pages may be read only after this, when no worker is running any more.
    if (!compressor.finish())
        return std::nullopt;

    // Objects: 1 catalog, 2 page tree, 3 information, 4 resources, five for each font, then each
    // page and its content.
    const int fonts = int(writer.faces.size());
    const int firstFont = 5;
    // With 2 fonts and 3 pages the fonts take objects 5 to 14, the pages are 15, 17 and 19, and
    // their contents 16, 18 and 20.
    const int firstPage = firstFont + 5 * fonts;
    PdfFile pdf;
    std::size_t total = 4096;
    for (int p = 0; p < pages; ++p)
        total += compressor.packed(p).size() + 200;
    pdf.bytes.reserve(total + 200 * 1024);
    // The four bytes above 127 in the comment line show transfer programs that the file is binary.
    pdf.bytes += "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    pdf.begin(1);
    pdf.bytes += "<< /Type /Catalog /Pages 2 0 R >>";
    pdf.end();
    pdf.begin(2);
    pdf.bytes += "<< /Type /Pages /Count ";
    putInt(pdf.bytes, pages);
    pdf.bytes += " /Kids [";
    for (int p = 0; p < pages; ++p) {
        pdf.bytes += ref(firstPage + 2 * p);
        pdf.bytes += p + 1 < pages ? " " : "";
    }
    pdf.bytes += "] >>";
    pdf.end();
    pdf.begin(3);
    pdf.bytes += "<< /Title " + textString(meta.title) + " /Creator " + textString(meta.creator) +
                 " /Producer " + textString(QStringLiteral("Velsor " VELSOR_VERSION)) +
                 " /CreationDate " +
                 textString(QDateTime::currentDateTimeUtc().toString(
                                QStringLiteral("'D:'yyyyMMddHHmmss'Z'"))) +
                 " >>";
    pdf.end();
    pdf.begin(4);
    // All pages share this one dictionary, so GS0 and the font names mean the same in every
    // content stream.
    pdf.bytes += "<< /ExtGState << /GS0 << /Type /ExtGState /SA true >> >> /Font <<";
    for (int f = 0; f < fonts; ++f) {
        pdf.bytes += " /F";
        putInt(pdf.bytes, f);
        pdf.bytes += ' ';
        pdf.bytes += ref(firstFont + 5 * f);
    }
    pdf.bytes += " >> >>";
    pdf.end();

    for (int f = 0; f < fonts; ++f) {
        const Face &face = *writer.faces[f];
        const int obj = firstFont + 5 * f;
        const std::string psName = pdfName(postScriptName(face));
        const std::string baseName = subsetTag(face, psName) + '+' + psName;
        pdf.begin(obj);
        // Identity-H makes the two-byte codes of the text the glyph ids themselves, which is why
        // addPage can write ids directly.
        pdf.bytes += "<< /Type /Font /Subtype /Type0 /BaseFont /" + baseName +
                     " /Encoding /Identity-H /DescendantFonts [" + ref(obj + 1) +
                     "] /ToUnicode " + ref(obj + 4) + " >>";
        pdf.end();

        pdf.begin(obj + 1);
        pdf.bytes += "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + baseName +
                     " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                     " /FontDescriptor " +
                     ref(obj + 2) + " /CIDToGIDMap /Identity /W [";
        // Consecutive used glyphs are grouped after the id of the first: glyphs 0, 5 and 6 could
        // give 0 [600] 5 [500 520]. A run has at least one width, so the character replaced by the
        // closing bracket is always the space after the last one.
        for (int g = 0; g < face.numGlyphs;) {
            if (!face.used[g]) {
                ++g;
                continue;
            }
            putInt(pdf.bytes, g);
            pdf.bytes += " [";
            while (g < face.numGlyphs && face.used[g]) {
                putNumber(pdf.bytes, face.widths[g], 3);
                pdf.bytes += ' ';
                ++g;
            }
            pdf.bytes.back() = ']';
            pdf.bytes += ' ';
        }
        pdf.bytes += "] >>";
        pdf.end();

        const double em = 1000.0 / face.unitsPerEm;
        const int ascent = s16(face.hhea, 4), descent = s16(face.hhea, 6);
        // The capital height exists only from version 2 of the OS/2 table; older or shorter tables
        // fall back to the ascent.
        const bool hasCap = face.os2.size() >= 90 && u16(face.os2, 0) >= 2;
        const int capHeight = hasCap ? s16(face.os2, 88) : ascent;
        const unsigned weight = face.os2.size() >= 6 ? u16(face.os2, 4) : 400;
        // The angle is a signed number with 16 fractional bits, hence the cast before dividing.
        const double italic = face.post.size() >= 8 ? int32_t(u32(face.post, 4)) / 65536.0 : 0.0;
        const bool fixedPitch = face.post.size() >= 16 && u32(face.post, 12) != 0;
        // 32 says that the font uses the standard Latin characters, 1 fixed pitch, 64 italic.
        const int flags = 32 | (fixedPitch ? 1 : 0) | (italic != 0 ? 64 : 0);
        // An estimate from the weight, as the tables read here give no stem width: 400 gives 10 +
        // 220 * (350 / 900)^2, about 43, and 700 gives about 125.
        const double stemV = 10 + 220 * std::pow(std::max(0.0, (weight - 50) / 900.0), 2);
        pdf.begin(obj + 2);
        pdf.bytes += "<< /Type /FontDescriptor /FontName /" + baseName + " /Flags ";
        putInt(pdf.bytes, flags);
        pdf.bytes += " /FontBBox [";
        put(pdf.bytes, s16(face.head, 36) * em, 1);
        put(pdf.bytes, s16(face.head, 38) * em, 1);
        put(pdf.bytes, s16(face.head, 40) * em, 1);
        putNumber(pdf.bytes, s16(face.head, 42) * em, 1);
        pdf.bytes += "] /ItalicAngle ";
        putNumber(pdf.bytes, italic, 2);
        pdf.bytes += " /Ascent ";
        putNumber(pdf.bytes, ascent * em, 1);
        pdf.bytes += " /Descent ";
        putNumber(pdf.bytes, descent * em, 1);
        pdf.bytes += " /CapHeight ";
        putNumber(pdf.bytes, capHeight * em, 1);
        pdf.bytes += " /StemV ";
        putNumber(pdf.bytes, std::round(stemV), 0);
        pdf.bytes += " /FontFile2 " + ref(obj + 3) + " >>";
        pdf.end();

        QByteArray file;
        std::string packedFont;
        if (!writer.buildFont(face, file) || !deflate(file.constData(), file.size(), packedFont))
            return std::nullopt;
        std::string dict = "/Filter /FlateDecode /Length1 ";
        // Length1 is the size of the font before compression; the compressed size is written by
        // stream.
        putInt(dict, file.size());
        pdf.stream(obj + 3, dict, packedFont);

        // Maps glyph ids back to characters, so that text can be searched and copied. It has no
        // effect on how the pages look.
        std::string cmap =
            "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
            "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
            "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
            "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
        std::vector<int> mapped;
        for (int g = 1; g < face.numGlyphs; ++g)
            if (face.used[g] && face.unicode[g])
                mapped.push_back(g);
        // A block may hold at most 100 entries, so 250 glyphs are written as 100, 100 and 50.
        for (std::size_t i = 0; i < mapped.size(); i += 100) {
            const std::size_t n = std::min<std::size_t>(100, mapped.size() - i);
            putInt(cmap, (long long)n);
            cmap += " beginbfchar\n";
            for (std::size_t k = i; k < i + n; ++k) {
                cmap += '<';
                putHex4(cmap, unsigned(mapped[k]));
                cmap += "> <";
                putHex4(cmap, face.unicode[mapped[k]]);
                cmap += ">\n";
            }
            cmap += "endbfchar\n";
        }
        cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend";
        std::string packedCmap;
        if (!deflate(cmap.data(), cmap.size(), packedCmap))
            return std::nullopt;
        pdf.stream(obj + 4, "/Filter /FlateDecode", packedCmap);
    }

    const QSizeF a4 = QPageSize(QPageSize::A4).sizePoints();
    for (int p = 0; p < pages; ++p) {
        // Must agree with the height addPage chose for the same orientation, or the content would
        // be shifted vertically.
        const bool landscape = document.page(p).orientation == Orientation::Landscape;
        const int obj = firstPage + 2 * p;
        pdf.begin(obj);
        pdf.bytes += "<< /Type /Page /Parent 2 0 R /Resources 4 0 R /MediaBox [0 0 ";
        put(pdf.bytes, landscape ? a4.height() : a4.width());
        putNumber(pdf.bytes, landscape ? a4.width() : a4.height(), 3);
        pdf.bytes += "] /Contents " + ref(obj + 1) + " >>";
        pdf.end();
        pdf.stream(obj + 1, "/Filter /FlateDecode", compressor.packed(p));
        // The packed page is now in the file, so its own copy is released.
        std::string().swap(compressor.packed(p));
    }

    const std::size_t xref = pdf.bytes.size();
    const int objects = firstPage + 2 * pages - 1;
    pdf.bytes += "xref\n0 ";
    putInt(pdf.bytes, objects + 1);
    pdf.bytes += "\n0000000000 65535 f \n";
    for (int i = 0; i < objects; ++i) {
        std::string offset;
        putInt(offset, (long long)pdf.offsets[i]);
        // Entries have a fixed length of 20 bytes, because viewers find an object by multiplying
        // its number. Object 1 starts right after the 15 bytes of the header, so its offset is
        // written 0000000015.
        pdf.bytes.append(10 - std::min<std::size_t>(10, offset.size()), '0');
        pdf.bytes += offset;
        pdf.bytes += " 00000 n \n";
    }
    pdf.bytes += "trailer\n<< /Size ";
    // The size counts the free entry 0 as well, hence one more than the objects written.
    putInt(pdf.bytes, objects + 1);
    pdf.bytes += " /Root 1 0 R /Info 3 0 R >>\nstartxref\n";
    putInt(pdf.bytes, (long long)xref);
    pdf.bytes += "\n%%EOF\n";
    return QByteArray(pdf.bytes.data(), qsizetype(pdf.bytes.size()));
}

} // namespace report
