#include "foundation/report/RtfWriter.h"

#include "foundation/files/WholeFile.h"

#include <algorithm>
#include <cmath>

namespace report {

namespace {

// Code page 1252 at 0x80..0x9F; 0 where the code page has no character.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int cp1252(char32_t u)
{
    if (u >= 0xA0 && u <= 0xFF)
        return int(u);
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] != 0 && kCp1252High[i] == u)
            return 0x80 + i;
    return -1;
}

QByteArray num(double twips) { return QByteArray::number(qlonglong(std::lround(twips))); }

class Writer
{
public:
    explicit Writer(const Document &d) : m_doc(d) {}
    QByteArray run();

private:
    int fontIndex(const QString &name);
    int colorIndex(const QColor &c);
    QByteArray fontRuns(const FontSpec &f, const QColor &fore = Qt::black);
    QByteArray alignment(int align) const;
    void gap(double twips, bool keepWithTable = false);
    void writeParagraph(const FlowBlock &b, double spaceBefore);
    void writeTable(const FlowBlock &b);
    void writeTextBox(const FlowBlock &b);
    QByteArray shape(const PageItem &item, double anchorTop);
    double flushShapes(double anchorTop);
    QByteArray header();

    const Document &m_doc;
    QStringList m_fonts;
    QList<QColor> m_colors{QColor(Qt::black)};
    QByteArray m_body;
    bool m_breakPending = false;  // the next flow paragraph begins a new page
    bool m_framesPending = false; // text boxes wait for a paragraph of their page to anchor them
    QList<const FlowBlock *> m_shapes; // shapes wait for the flow to leave the place they were drawn at
    int m_shapeId = 1025;
    void anchorFrames();
    QByteArray breakBefore();
};

// Positioned frames belong to the page of the flow paragraph that follows them: give them one
// of their own, a line of one twip, before the flow leaves the page.
void Writer::anchorFrames()
{
    if (!m_framesPending)
        return;
    m_body += "\\pard\\plain" + breakBefore() + "\\sl-1\\slmult0\\fs2 \\par\n";
    m_framesPending = false;
}

QByteArray Writer::breakBefore()
{
    if (!m_breakPending)
        return QByteArray();
    m_breakPending = false;
    return "\\pagebb";
}

int Writer::fontIndex(const QString &name)
{
    int i = int(m_fonts.indexOf(name));
    if (i < 0) {
        m_fonts << name;
        i = int(m_fonts.size()) - 1;
    }
    return i;
}

int Writer::colorIndex(const QColor &c)
{
    const QColor rgb = c.toRgb();
    for (int i = 0; i < m_colors.size(); ++i)
        if (m_colors.at(i).rgb() == rgb.rgb())
            return i + 1; // index 0 is the reader's default colour
    m_colors << rgb;
    return int(m_colors.size());
}

QByteArray Writer::fontRuns(const FontSpec &f, const QColor &fore)
{
    QByteArray out = "\\f" + QByteArray::number(fontIndex(f.name)) + "\\fs" +
                     QByteArray::number(qlonglong(std::lround(f.size * 2)));
    if (f.bold)
        out += "\\b";
    if (fore.isValid() && fore.rgb() != QColor(Qt::black).rgb())
        out += "\\cf" + QByteArray::number(colorIndex(fore));
    return out + ' ';
}

QByteArray Writer::alignment(int align) const
{
    switch (((align % 3) + 3) % 3) {
    case 1: return "\\qc";
    case 2: return "\\qr";
    default: return "\\ql";
    }
}

// Vertical room the reader must leave before the next table: an empty paragraph of exact height.
void Writer::gap(double twips, bool keepWithTable)
{
    if (twips < 1 && !m_breakPending)
        return;
    m_body += "\\pard\\plain" + breakBefore() + QByteArray(keepWithTable ? "\\keepn" : "") + "\\sb0\\sa0\\sl-" +
              num(std::max(1.0, twips)) + "\\slmult0\\fs2 \\par\n";
}

void Writer::writeParagraph(const FlowBlock &b, double spaceBefore)
{
    m_framesPending = false;
    m_body += "\\pard\\plain" + breakBefore() + alignment(b.align);
    if (spaceBefore > 1)
        m_body += "\\sb" + num(spaceBefore);
    if (b.spaceAfter > 1)
        m_body += "\\sa" + num(b.spaceAfter);
    if (b.keepTogether)
        m_body += "\\keep";
    if (b.keepWithNext)
        m_body += "\\keepn";
    // The page's margin is the document's last one: a block laid out with another keeps its place.
    const double left = b.marginLeft + b.left - m_doc.marginLeft();
    if (std::abs(left) >= 1)
        m_body += "\\li" + num(left);
    m_body += fontRuns(b.font) + rtfEscape(b.text) + "\\par\n";
}

void Writer::writeTable(const FlowBlock &b)
{
    m_framesPending = false;
    const int nRows = int(b.rows.size());
    const bool hasHeader = nRows > 0 && b.rows.first().header;
    // Centred or right-aligned where the layout put it so, in the page's text area: the reader
    // is told so, and keeps it so if the text is edited; elsewhere the table keeps its place.
    double left = b.marginLeft + b.tableLeft - m_doc.marginLeft();
    QByteArray position;
    if (b.tableAlign != TableAlign::Left && nRows > 0) {
        double width = 0;
        for (const FlowCell &cell : b.rows.first().cells)
            width += cell.width;
        const double pageW = b.page < m_doc.pageCount() ? m_doc.page(b.page).size.width() : m_doc.pageSize().width();
        const double room = pageW - m_doc.marginLeft() - m_doc.marginRight() - width;
        const double expected = b.tableAlign == TableAlign::Center ? room / 2 : room;
        if (room > -1 && std::abs(left - expected) < 1) {
            position = b.tableAlign == TableAlign::Center ? "\\trqc" : "\\trqr";
            left = 0;
        }
    }
    for (int r = 0; r < nRows; ++r) {
        const FlowRow &row = b.rows.at(r);
        // Rows are never split across pages in the layout; the reader is asked the same.
        m_body += "\\trowd\\trgaph40\\trkeep" + position + "\\trleft" + num(left);
        // A kept block holds its rows together and to what follows it.
        const bool keepRow = b.keepWithNext || (b.keepTogether && r + 1 < nRows);
        if (keepRow)
            m_body += "\\trkeepfollow";
        if (row.minHeight > 0)
            m_body += "\\trrh" + num(row.minHeight);
        if (row.header)
            m_body += "\\trhdr";
        double right = left;
        const QByteArray rule = "\\brdrs\\brdrw10 ";
        for (int c = 0; c < row.cells.size(); ++c) {
            const FlowCell &cell = row.cells.at(c);
            const bool firstRow = r == 0, lastRow = r == nRows - 1;
            const bool belowHeader = hasHeader && r == 0;
            switch (b.border) {
            case TableBorder::None: break;
            case TableBorder::TopBottom:
                if (firstRow)
                    m_body += "\\clbrdrt" + rule;
                if (lastRow || belowHeader)
                    m_body += "\\clbrdrb" + rule;
                break;
            case TableBorder::BoxBelowHeader:
                if (firstRow)
                    m_body += "\\clbrdrt" + rule;
                if (lastRow || belowHeader)
                    m_body += "\\clbrdrb" + rule;
                if (c == 0)
                    m_body += "\\clbrdrl" + rule;
                if (c == row.cells.size() - 1)
                    m_body += "\\clbrdrr" + rule;
                break;
            default:
                m_body += "\\clbrdrt" + rule + "\\clbrdrl" + rule + "\\clbrdrb" + rule +
                          "\\clbrdrr" + rule;
                break;
            }
            if (cell.back.isValid())
                m_body += "\\clcbpat" + QByteArray::number(colorIndex(cell.back));
            if (cell.align / 3 == 1)
                m_body += "\\clvertalc";
            right += cell.width;
            m_body += "\\cellx" + num(right);
        }
        m_body += '\n';
        for (const FlowCell &cell : row.cells) {
            const FontSpec f{b.font.name, cell.fontSize, cell.bold};
            m_body += "\\pard\\plain\\intbl" + QByteArray(keepRow ? "\\keepn" : "") + alignment(cell.align) +
                      fontRuns(f, cell.fore) + rtfEscape(cell.text) + "\\cell\n";
        }
        m_body += "\\row\n";
    }
}

// A rectangle or a line as a drawing object: across from the paper's left edge, down from the
// top of the paragraph that anchors it.
QByteArray Writer::shape(const PageItem &item, double anchorTop)
{
    const bool line = item.kind == PageItem::Kind::Line;
    const QRectF r = line ? QRectF(item.line.p1(), item.line.p2()).normalized() : item.rect;
    const auto prop = [](const char *name, qlonglong value) {
        return "{\\sp{\\sn " + QByteArray(name) + "}{\\sv " + QByteArray::number(value) + "}}";
    };
    // Colours as drawing objects give them: red in the low byte.
    const auto bgr = [](const QColor &c) {
        const QColor rgb = c.toRgb();
        return qlonglong(rgb.red() | rgb.green() << 8 | rgb.blue() << 16);
    };
    QByteArray out = "{\\shp{\\*\\shpinst\\shpleft" + num(r.left()) + "\\shptop" + num(r.top() - anchorTop) +
                     "\\shpright" + num(r.right()) + "\\shpbottom" + num(r.bottom() - anchorTop) +
                     "\\shpfhdr0\\shpbxpage\\shpbxignore\\shpbypara\\shpbyignore\\shpwr3\\shpwrk0"
                     "\\shpfblwtxt0\\shpz" +
                     QByteArray::number(m_shapeId - 1025) + "\\shplid" + QByteArray::number(m_shapeId);
    ++m_shapeId;
    int type = 1; // rectangle
    if (line)
        type = 20;
    else if (item.radiusX > 0 && item.radiusY > 0)
        type = 2; // rounded rectangle
    out += prop("shapeType", type);
    if (line) {
        // The line runs from the top left to the bottom right corner of its box unless flipped.
        const bool rising = (item.line.x2() - item.line.x1()) * (item.line.y2() - item.line.y1()) < 0;
        out += prop("fFlipH", rising ? 1 : 0) + prop("fFlipV", 0);
    } else if (type == 2) {
        const double side = std::min(r.width(), r.height());
        const double radius = std::min(item.radiusX, item.radiusY);
        if (side > 0)
            out += prop("adjustValue", std::lround(std::min(0.5, radius / side) * 21600));
    }
    out += prop("posrelh", 1) + prop("posrelv", 2);
    if (item.pen.style == PenStyle::None) {
        out += prop("fLine", 0);
    } else {
        // The widths the pages are drawn with (Renderer.cpp), in EMU: 635 to the twip.
        const double width = item.pen.style == PenStyle::Solid ? 15 : 10;
        out += prop("fLine", 1) + prop("lineColor", bgr(item.pen.color)) +
               prop("lineWidth", std::lround(width * 635));
        if (item.pen.style == PenStyle::Dash)
            out += prop("lineDashing", 1);
    }
    if (line || !item.fill.isValid())
        out += prop("fFilled", 0);
    else
        out += prop("fFilled", 1) + prop("fillColor", bgr(item.fill));
    return out + "}}";
}

// The shapes drawn since the last block, in one paragraph of one twip where the flow stands;
// returns the height it took.
double Writer::flushShapes(double anchorTop)
{
    if (m_shapes.isEmpty())
        return 0;
    m_framesPending = false;
    bool keep = false;
    for (const FlowBlock *b : m_shapes)
        keep = keep || b->keepWithNext;
    m_body += "\\pard\\plain" + breakBefore() + QByteArray(keep ? "\\keepn" : "") + "\\sb0\\sa0\\sl-1\\slmult0\\fs2 ";
    for (const FlowBlock *b : m_shapes)
        m_body += shape(b->shape, anchorTop);
    m_body += "\\par\n";
    m_shapes.clear();
    return 1;
}

void Writer::writeTextBox(const FlowBlock &b)
{
    m_body += "\\pard\\plain\\pvpg\\phpg\\posx" + num(b.rect.left()) + "\\posy" +
              num(b.rect.top()) + "\\absw" + num(b.rect.width()) + "\\absh-" +
              num(b.rect.height()) + alignment(b.align);
    // A filled box keeps its colour and outline as the frame's shading and border.
    if (b.boxFill.isValid())
        m_body += "\\cbpat" + QByteArray::number(colorIndex(b.boxFill)) + "\\shading0";
    if (b.boxOutline)
        m_body += "\\box\\brdrs\\brdrw10 ";
    m_body += fontRuns(b.font) + rtfEscape(b.text) +
              "\\par\n\\pard\n";
}

QByteArray Writer::header()
{
    const QSizeF size = m_doc.pageCount() > 0 ? m_doc.page(0).size : m_doc.pageSize();
    const bool landscape = size.width() > size.height();
    QByteArray out = "\\paperw" + num(size.width()) + "\\paperh" + num(size.height()) +
                     "\\margl" + num(m_doc.marginLeft()) + "\\margr" + num(m_doc.marginRight()) +
                     "\\margt" + num(m_doc.marginTop()) + "\\margb" + num(m_doc.marginBottom());
    if (landscape)
        out += "\\landscape";
    out += "\n\\sectd";
    if (landscape)
        out += "\\lndscpsxn";
    if (const auto &frame = m_doc.pageFrame()) {
        const FontSpec f{frame->fontName, frame->fontSize, false};
        const double footerBottom = size.height() - (m_doc.frameFooterY() + lineHeight(f));
        out += "\\headery" + num(frame->headerY.twips()) + "\\footery" +
               num(std::max(0.0, footerBottom)) + '\n';
        FontSpec bold = f;
        bold.bold = true;
        const double tab = twipsFromMm(frame->labelRightMm) - m_doc.marginLeft();
        out += "{\\header\\pard\\plain\\ql";
        if (!frame->titleRight.isEmpty())
            out += "\\tqr\\tx" + num(tab);
        out += fontRuns(bold) + rtfEscape(frame->title);
        if (!frame->titleRight.isEmpty())
            out += "\\tab " + rtfEscape(frame->titleRight);
        out += "\\par}\n";
        out += "{\\footer\\pard\\plain\\ql\\tqr\\tx" + num(tab) + fontRuns(f) +
               rtfEscape(frame->userLine) + "\\tab " + rtfEscape(QStringLiteral("Pagina ")) +
               "{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}" + rtfEscape(QStringLiteral(" di ")) +
               "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt " +
               QByteArray::number(m_doc.pageCount()) + "}}\\par}\n";
    }
    return out;
}

QByteArray Writer::run()
{
    double prevEnd = m_doc.marginTop();
    int prevPage = 0;
    for (const FlowBlock &b : m_doc.flow()) {
        if (b.kind == FlowBlock::Kind::Shape) {
            m_shapes << &b;
            continue;
        }
        prevEnd += flushShapes(prevEnd);
        if (b.kind == FlowBlock::Kind::PageBreak) {
            anchorFrames();
            if (m_breakPending)
                m_body += "\\pard\\plain\\pagebb\\sl-1\\slmult0\\fs2 \\par\n"; // an empty page
            m_breakPending = true;
            prevPage = b.page;
            prevEnd = m_doc.marginTop();
            continue;
        }
        if (b.kind == FlowBlock::Kind::TextBox) {
            writeTextBox(b);
            m_framesPending = true;
            continue;
        }
        // The room above a block is what the layout left between it and the one before, on the
        // same page; after a break of the layout's own the reader paginates by itself.
        double room = 0;
        if (!b.startsAfterOverflow && b.page == prevPage)
            room = b.top - prevEnd;
        if (b.kind == FlowBlock::Kind::Paragraph) {
            writeParagraph(b, room);
            prevEnd = b.textRun ? b.bottom : b.bottom + b.spaceAfter;
        } else {
            gap(room, b.keepTogether);
            writeTable(b);
            prevEnd = b.bottom;
        }
        prevPage = b.endPage;
    }

    flushShapes(prevEnd);
    anchorFrames();
    if (m_breakPending) // a new page with nothing on it still counts
        m_body += "\\pard\\plain\\pagebb\\sl-1\\slmult0\\fs2 \\par\n";

    const QByteArray head = header(); // registers the frame's fonts and colours
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    if (m_fonts.isEmpty())
        m_fonts << QStringLiteral("Arial");
    for (int i = 0; i < m_fonts.size(); ++i) {
        const QString family = substituteFamily(m_fonts.at(i));
        const QByteArray kind = family.contains(QLatin1String("Serif")) ? "\\froman"
                                : family.contains(QLatin1String("Mono")) ? "\\fmodern"
                                                                         : "\\fswiss";
        out += "{\\f" + QByteArray::number(i) + kind + "\\fcharset0 " + rtfEscape(m_fonts.at(i)) +
               ";}";
    }
    out += "}\n{\\colortbl;";
    for (const QColor &c : m_colors)
        out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) +
               "\\blue" + QByteArray::number(c.blue()) + ';';
    out += "}\n" + head + m_body + "}\n";
    return out;
}

} // namespace

QByteArray rtfEscape(const QString &text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QByteArray out;
    const QList<uint> codes = t.toUcs4();
    for (uint u : codes) {
        if (u == '\n')
            out += "\\line ";
        else if (u == '\t')
            out += "\\tab ";
        else if (u == '\\' || u == '{' || u == '}')
            out += '\\' + QByteArray(1, char(u));
        else if (u >= 0x20 && u < 0x80)
            out += char(u);
        else if (u < 0x20)
            continue; // other control characters have no place in a report
        else if (const int c = cp1252(u); c >= 0)
            out += "\\'" + QByteArray::number(c, 16).rightJustified(2, '0');
        else {
            // \uN takes a signed 16-bit value; characters beyond the BMP go as surrogates.
            QString s = QString::fromUcs4(reinterpret_cast<const char32_t *>(&u), 1);
            for (QChar ch : s)
                out += "\\u" + QByteArray::number(int(qint16(ch.unicode()))) + '?';
        }
    }
    return out;
}

QByteArray toRtf(const Document &document) { return Writer(document).run(); }

bool writeRtf(const Document &document, const QString &path, QString *error)
{
    return files::writeFile(path, toRtf(document), error);
}

} // namespace report
