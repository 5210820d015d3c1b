// The file form of a built report::Document: a QDataStream of the laid-out pages and of the
// flow, behind a magic word and a version, so that a document reloads without its builder.

#include "foundation/report/Document.h"

#include "foundation/files/WholeFile.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>

namespace report {

namespace {

// QDataStream writes big-endian by default, so a saved file opens with the bytes 52 50 54 44. load
// checks this number and the version before it reads anything else.
constexpr quint32 kMagic = 0x52505444; // "RPTD"
// 2: the frame's titleRight; 3: text box fill; 4: kept blocks; 5: shapes; 6: table alignment
// and the margin of each block
constexpr quint32 kVersion = 6;

} // namespace

// In this namespace, not an anonymous one, so that QList's streaming finds them.
static QDataStream &operator<<(QDataStream &s, const FontSpec &f) { return s << f.name << f.size << f.bold; }
// The stream holds no field names or tags, so each reader must take the fields in the order and
// with the types its writer used. One field added or swapped on one side shifts everything after
// it, hence a new kVersion with each change of layout.
static QDataStream &operator>>(QDataStream &s, FontSpec &f) { return s >> f.name >> f.size >> f.bold; }

static QDataStream &operator<<(QDataStream &s, const Pen &p) { return s << qint32(p.style) << p.color; }
static QDataStream &operator>>(QDataStream &s, Pen &p)
{
    // Enums travel as qint32, so their width in the file does not depend on the type the compiler
    // picks for them.
    qint32 style = 0;
    s >> style >> p.color;
    p.style = static_cast<PenStyle>(style);
    return s;
}

static QDataStream &operator<<(QDataStream &s, const PageItem &i)
{
    s << qint32(i.kind) << i.rect << i.line << i.text << i.font << i.color << i.fill << i.pen
      << i.radiusX << i.radiusY << bool(i.clip);
    // The rectangle is in the stream only when the flag before it is true, and the reader must
    // take it under the same condition or lose its place.
    if (i.clip)
        s << *i.clip;
    return s;
}
static QDataStream &operator>>(QDataStream &s, PageItem &i)
{
    qint32 kind = 0;
    bool clip = false;
    s >> kind >> i.rect >> i.line >> i.text >> i.font >> i.color >> i.fill >> i.pen >> i.radiusX >>
        i.radiusY >> clip;
    i.kind = static_cast<PageItem::Kind>(kind);
    if (clip) {
        QRectF r;
        s >> r;
        i.clip = r;
    }
    return s;
}

static QDataStream &operator<<(QDataStream &s, const Page &p)
{
    return s << p.size << qint32(p.orientation) << p.items;
}
static QDataStream &operator>>(QDataStream &s, Page &p)
{
    qint32 o = 0;
    s >> p.size >> o >> p.items;
    p.orientation = static_cast<Orientation>(o);
    return s;
}

static QDataStream &operator<<(QDataStream &s, const FlowCell &c)
{
    return s << c.text << c.width << qint32(c.align) << c.back << c.fore << c.fontSize << c.bold;
}
static QDataStream &operator>>(QDataStream &s, FlowCell &c)
{
    qint32 a = 0;
    s >> c.text >> c.width >> a >> c.back >> c.fore >> c.fontSize >> c.bold;
    c.align = a;
    return s;
}

static QDataStream &operator<<(QDataStream &s, const FlowRow &r) { return s << r.cells << r.minHeight << r.header; }
static QDataStream &operator>>(QDataStream &s, FlowRow &r) { return s >> r.cells >> r.minHeight >> r.header; }

static QDataStream &operator<<(QDataStream &s, const FlowBlock &b)
{
    return s << qint32(b.kind) << qint32(b.page) << qint32(b.endPage) << b.top << b.bottom
             << b.startsAfterOverflow << b.text << b.font << qint32(b.align) << b.spaceBefore
             << b.spaceAfter << b.left << b.textRun << b.rect << b.rows << b.tableLeft
             << qint32(b.border) << b.boxFill << b.boxOutline << b.keepTogether << b.keepWithNext
             << b.shape << b.marginLeft << qint32(b.tableAlign);
}
static QDataStream &operator>>(QDataStream &s, FlowBlock &b)
{
    // These fields are written as qint32, so each is read into a qint32 first and then converted
    // to the member's own type.
    qint32 kind = 0, page = 0, endPage = 0, align = 0, border = 0, tableAlign = 0;
    s >> kind >> page >> endPage >> b.top >> b.bottom >> b.startsAfterOverflow >> b.text >>
        b.font >> align >> b.spaceBefore >> b.spaceAfter >> b.left >> b.textRun >> b.rect >>
        b.rows >> b.tableLeft >> border >> b.boxFill >> b.boxOutline >> b.keepTogether >> b.keepWithNext >>
        b.shape >> b.marginLeft >> tableAlign;
    b.tableAlign = static_cast<TableAlign>(tableAlign);
    b.kind = static_cast<FlowBlock::Kind>(kind);
    b.page = page;
    b.endPage = endPage;
    b.align = align;
    b.border = static_cast<TableBorder>(border);
    return s;
}

bool Document::save(const QString &path, QString *error) const
{
    // The whole document is streamed into memory first. writeFile is reached only when that
    // succeeded, so a streaming failure leaves the file at path as it was.
    QByteArray bytes;
    QBuffer file(&bytes);
    file.open(QIODevice::WriteOnly);
    QDataStream s(&file);
    // Pins how Qt's own types are encoded, whatever Qt the program runs on. load must set the same
    // version, or strings, colours and rectangles could be read differently.
    s.setVersion(QDataStream::Qt_6_4);
    s << kMagic << kVersion << qint32(m_orientation) << m_marginLeft << m_marginRight
      << m_marginTop << m_marginBottom << m_pages << m_flow << bool(m_frame);
    if (m_frame)
        s << m_frame->title << m_frame->userLine << m_frame->headerY.twips()
          << m_frame->footerY.twips() << m_frame->labelRightMm << m_frame->fontName
          << m_frame->fontSize << m_frame->titleRight;
    if (s.status() != QDataStream::Ok) {
        if (error)
            *error = QStringLiteral("errore nella preparazione del documento");
        return false;
    }
    return files::writeFile(path, bytes, error);
}

bool Document::load(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QDataStream s(&file);
    s.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0, version = 0;
    s >> magic >> version;
    // The version must be equal, not just recent enough, because the readers have no branch for
    // older layouts: a file of version 5 is refused. An empty file ends here too, since the failed
    // reads leave both numbers at 0.
    if (magic != kMagic || version != kVersion) {
        if (error)
            *error = QStringLiteral("Il file \"%1\" non contiene un prospetto").arg(path);
        return false;
    }
    // Everything is read into locals, so a load that fails further down leaves the current
    // document untouched.
    qint32 orientation = 0;
    double ml = 0, mr = 0, mt = 0, mb = 0;
    QList<Page> pages;
    QList<FlowBlock> flow;
    bool hasFrame = false;
    s >> orientation >> ml >> mr >> mt >> mb >> pages >> flow >> hasFrame;
    std::optional<PageFrame> frame;
    if (hasFrame) {
        PageFrame f;
        double headerY = 0, footerY = 0;
        s >> f.title >> f.userLine >> headerY >> footerY >> f.labelRightMm >> f.fontName >>
            f.fontSize >> f.titleRight;
        f.headerY = Length::fromTwips(headerY);
        f.footerY = Length::fromTwips(footerY);
        frame = f;
    }
    // The stream keeps its first error and later reads do not reset it, so one check after the
    // last field covers them all, including a file that ends too early.
    if (s.status() != QDataStream::Ok) {
        if (error)
            *error = QStringLiteral("Il file \"%1\" è danneggiato").arg(path);
        return false;
    }
    // The document changes only from here on, once the whole file has been read.
    clear();
    m_orientation = static_cast<Orientation>(orientation);
    m_marginLeft = ml;
    m_marginRight = mr;
    m_marginTop = mt;
    m_marginBottom = mb;
    m_pages = pages;
    m_flow = flow;
    m_frame = frame;
    // The current page becomes the last one: 2 for three pages. With no pages the size less one
    // would be -1, so it is held at 0.
    m_page = std::max(0, int(m_pages.size()) - 1);
    return true;
}

} // namespace report
