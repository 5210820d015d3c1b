/*
 * Text, tables and shapes are laid out into pages of positioned items, measured in twips, and
 * recorded at the same time as a list of flow blocks for the RTF form. Paragraphs and table rows
 * advance a shared position (m_page, m_x, m_y) and open a new page when they pass the bottom
 * margin, while boxes and lines go where they are told. Table rows and settings are collected
 * first and laid out when the table ends. Overlays draw on an existing page without breaking it or
 * adding to the flow. The page frame comes last, since its labels need the final page count.
 */
#include "foundation/report/Document.h"

#include "foundation/numeric/Numeric.h"

#include <QFontMetricsF>
#include <QVarLengthArray>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>
#include <stdexcept>

namespace report {

namespace {

constexpr double kCellPadX = 40; // about 0.7 mm each side
constexpr double kCellPadY = 20;
const double kA4Width = twipsFromMm(210);
const double kA4Height = twipsFromMm(297);

// Layout asks for the same few fonts thousands of times: each font's metrics and the advance of
// each character measured are kept, per thread.
struct FontCache
{
    // Members are initialised in declaration order, so fm must stay ahead of lineSpacing, which
    // reads it.
    explicit FontCache(const FontSpec &f) : font(f), fm(f.toQFont()), lineSpacing(fm.lineSpacing()) {}
    FontSpec font;
    QFontMetricsF fm;
    double lineSpacing;
    static constexpr std::size_t kChars = 0x2200; // Latin, Greek, punctuation, "€"
    // -1 marks a character not measured yet. Zero could not serve, because a character may truly
    // have no width.
    std::vector<double> chars = std::vector<double>(kChars, -1.0);
};

// Finds or creates the cache entry of a font. The entries are held by pointer, so a reference
// handed out stays valid when the vector grows, and being per thread they need no lock. Runs of
// text in one font are answered by the last entry without a search.
FontCache &fontCache(const FontSpec &font)
{
    static thread_local std::vector<std::unique_ptr<FontCache>> cache;
    static thread_local FontCache *last = nullptr;
    if (last && last->font == font)
        return *last;
    for (const auto &c : cache)
        if (c->font == font)
            return *(last = c.get());
    cache.push_back(std::make_unique<FontCache>(font));
    return *(last = cache.back().get());
}


// Without shaping (PreferNoShaping: no kerning, no ligatures in Latin text) a line is as wide as
// its characters one by one, so the advance of each character is read once.
double advance(FontCache &c, const QString &text)
{
    // The table ends below the surrogates, so a character found in it is a whole one.
    static_assert(FontCache::kChars <= 0xD800);
    double *const table = c.chars.data();
    const std::size_t known = FontCache::kChars;
    double w = 0;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        // A character beyond the table, which includes the halves of a surrogate pair, makes the
        // whole text be measured in one call. The partial sum is dropped.
        if (u >= known)
            return c.fm.horizontalAdvance(text);
        double a = table[u];
        if (a < 0)
            a = table[u] = c.fm.horizontalAdvance(ch);
        w += a;
    }
    return w;
}

// Alignment codes run in threes: the remainder gives left, centre or right, and the quotient gives
// the vertical place. Code 4 is 1 and 1, centred both ways; code 7 is centred horizontally and
// placed from the top. Adding 3 keeps the remainder of a negative code within 0 to 2.
int horizontalPart(int align) { return ((align % 3) + 3) % 3; }
int verticalPart(int align) { return align / 3 == 1 ? 1 : 0; }

QColor colorFromVariant(const QVariant &value)
{
    if (value.canConvert<QColor>() && value.typeId() == QMetaType::QColor)
        return value.value<QColor>();
    // RGB() of the reports: red in the low byte.
    const qlonglong v = value.toLongLong();
    // The low byte comes first: 255 is pure red and 0xFF0000 is pure blue.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

int alignFromVariant(const QVariant &value)
{
    const int code = value.toInt();
    if (code < 0 || code > 8)
        throw std::invalid_argument("alignment code out of range: " + std::to_string(code));
    return code;
}

double lengthFromVariant(const QVariant &value)
{
    // A text carries its own unit and is parsed by Length; a plain number is already in twips.
    if (value.typeId() == QMetaType::QString)
        return Length(value.toString()).twips();
    return value.toDouble();
}

} // namespace

// Maps the usual Windows font names to the Liberation families, which have the same character
// widths, so that lines break alike on machines without the originals. Case and outer blanks are
// ignored, and another name is passed on trimmed.
QString substituteFamily(const QString &name)
{
    const QString n = name.trimmed();
    if (n.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0 ||
        n.compare(QLatin1String("Helvetica"), Qt::CaseInsensitive) == 0 ||
        n.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (n.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0 ||
        n.compare(QLatin1String("Times"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Serif");
    if (n.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0 ||
        n.compare(QLatin1String("Courier"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Mono");
    return n;
}

QFont FontSpec::toQFont() const
{
    QFont f(substituteFamily(name));
    // One pixel stands for one twip, a twentieth of a point, so the font metrics can be added
    // directly to page coordinates. Size 10 becomes 200 pixels. The minimum of 1 is there because
    // Qt refuses a pixel size of zero or less.
    f.setPixelSize(std::max(1, int(std::lround(size * 20.0))));
    f.setBold(bold);
    // Hinting would fit the glyphs to a pixel grid and change their widths with the device, and
    // with them the line breaks.
    f.setHintingPreference(QFont::PreferNoHinting);
    // Latin text needs no shaping: measured and drawn glyph by glyph, the same way everywhere.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

double lineHeight(const FontSpec &font) { return fontCache(font).lineSpacing; }

namespace {

// A line of a wrapped text with its width, measured once for both the wrapping and the placing.
struct MeasuredLine
{
    QString text;
    double width;
};

using MeasuredLines = QVarLengthArray<MeasuredLine, 4>;

// Declared ahead because wrapText() uses it before its definition below.
MeasuredLines measuredLines(const QString &text, FontCache &fc, double width, bool wrap);

} // namespace

// Gives the lines without their widths. With wrap off or a width of zero or less, the text is
// broken at its own line breaks only.
QStringList wrapText(const QString &text, const FontSpec &font, double width, bool wrap)
{
    QStringList out;
    for (const MeasuredLine &l : measuredLines(text, fontCache(font), width, wrap))
        out << l.text;
    return out;
}

namespace {

// Whether every character's advance is in the table, so that a line's width is the running sum
// of its characters' advances, added from the left as advance() adds them.
bool summable(QStringView text)
{
    for (const QChar ch : text)
        if (ch.unicode() >= FontCache::kChars)
            return false;
    return true;
}

// The advance of one character the table holds.
double charAdvance(FontCache &c, QChar ch)
{
    // Fills the same table as advance(), so a character measured by either is not measured again.
    double &a = c.chars[ch.unicode()];
    if (a < 0)
        a = c.fm.horizontalAdvance(ch);
    return a;
}

// A hard line (the text between breaks) wrapped at the width, each piece with its width.
void wrapLine(const QString &line, FontCache &fc, double width, bool wrap, MeasuredLines &out)
{
    const auto fm = [&fc](const QString &t) { return advance(fc, t); };
    const double whole = fm(line);
    // Most of the work is avoided here when the line fits: it goes out unchanged with the width
    // just measured.
    if (!wrap || width <= 0 || whole <= width) {
        out.push_back(MeasuredLine{line, whole});
        return;
    }
    const auto add = [&](const QString &piece) { out.push_back(MeasuredLine{piece, fm(piece)}); };
    // Words between single spaces (two spaces hold an empty word), put together as long as they
    // fit. A candidate's width continues the running sum of the line so far: the same additions
    // in the same order as measuring the candidate anew.
    const bool running = summable(line);
    QString current;
    double currentWidth = 0;
    // A separate flag is needed because the first word can be empty, as in a line that starts with
    // a space; testing for an empty current would lose that space.
    bool started = false;
    qsizetype from = 0;
    for (;;) {
        qsizetype to = line.indexOf(QLatin1Char(' '), from);
        const bool last = to < 0;
        if (last)
            to = line.size();
        // Splitting at each space keeps runs of spaces: "a  b" gives "a", an empty word and "b",
        // which join back into the same text when they fit.
        const QStringView word = QStringView(line).mid(from, to - from);
        if (!started) {
            current = word.toString();
            currentWidth = fm(current);
            started = true;
        } else {
            double candidateWidth = 0;
            if (running) {
                candidateWidth = currentWidth + charAdvance(fc, QLatin1Char(' '));
                for (const QChar ch : word)
                    candidateWidth += charAdvance(fc, ch);
            } else {
                candidateWidth = fm(current + QLatin1Char(' ') + word.toString());
            }
            if (candidateWidth <= width) {
                current += QLatin1Char(' ');
                current += word;
                currentWidth = candidateWidth;
            } else {
                // The line so far is closed and the word opens the next one. The space between
                // them belongs to neither line.
                out.push_back(MeasuredLine{current, currentWidth});
                current = word.toString();
                currentWidth = fm(current);
            }
        }
        // A single word wider than the line is cut where it no longer fits, after its
        // last hyphen that fits when it has one ("Tasso-" over "soglia").
        while (currentWidth > width && current.size() > 1) {
            // At least one character is taken even when it is wider than the line, so every round
            // shortens the text and the loop ends.
            int n = 1;
            while (n < current.size() && fm(current.left(n + 1)) <= width)
                ++n;
            // Only the part that fits is searched. If 8 characters of "Tasso-soglia" fit, the part
            // is "Tasso-so", the hyphen is at 5 and n becomes 6. A hyphen in first place is passed
            // over, as it would leave a line with nothing but the hyphen.
            const int hyphen = int(current.left(n).lastIndexOf(QLatin1Char('-')));
            if (hyphen > 0 && hyphen + 1 < current.size())
                n = hyphen + 1;
            add(current.left(n));
            // The rest becomes the current line, so the words that follow can still join it.
            current = current.mid(n);
            currentWidth = fm(current);
        }
        if (last)
            break;
        from = to + 1;
    }
    out.push_back(MeasuredLine{current, currentWidth});
}

// The text's lines, broken at "\r\n", "\r" and "\n", then wrapped at the width.
MeasuredLines measuredLines(const QString &text, FontCache &fc, double width, bool wrap)
{
    MeasuredLines result;
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0;; ++i) {
        // The end of the text counts as a break. An empty text therefore gives one empty line, and
        // "a" followed by a line feed gives two, so the callers can rely on at least one line.
        const bool end = i == n;
        if (!end && text.at(i) != QLatin1Char('\n') && text.at(i) != QLatin1Char('\r'))
            continue;
        // The whole text when it has no break: shared, not copied.
        wrapLine(start == 0 && end ? text : text.mid(start, i - start), fc, width, wrap, result);
        if (end)
            break;
        // CR LF is one break: the LF is skipped here, otherwise each such pair would add an empty
        // line.
        if (text.at(i) == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    return result;
}

} // namespace

// Copies the text items in the order they were drawn, which need not be the order of reading.
QList<PageItem> Page::texts() const
{
    QList<PageItem> result;
    for (const PageItem &item : items)
        if (item.kind == PageItem::Kind::Text)
            result << item;
    return result;
}

Document::Document()
    : m_marginLeft(twipsFromMm(20)), m_marginRight(twipsFromMm(20)),
      m_marginTop(twipsFromMm(20)), m_marginBottom(twipsFromMm(20))
{
}

void Document::setPaperSize(PaperSize paper)
{
    // A4 is the only paper of the reports, and the default when a builder sets none.
    Q_UNUSED(paper);
}

// Affects the pages appended from now on. Pages already there keep the size they were given.
void Document::setOrientation(Orientation orientation) { m_orientation = orientation; }

QSizeF Document::pageSize() const
{
    return m_orientation == Orientation::Portrait ? QSizeF(kA4Width, kA4Height)
                                                  : QSizeF(kA4Height, kA4Width);
}

// Drops all earlier content, the frame and any open table, then opens the first page with the
// position at the top left margins. Font, alignment, spacing and margins are not reset, so what
// was set before the start still holds.
void Document::startDoc()
{
    m_pages.clear();
    m_flow.clear();
    m_frame.reset();
    m_table.reset();
    m_overlayPage = -1;
    m_building = true;
    appendPage();
    m_page = 0;
    m_x = m_marginLeft;
    m_y = m_marginTop;
    m_pageTouched = false;
}

void Document::endDoc()
{
    // An open table has printed nothing yet: its rows reach the page only through endTable().
    if (m_table)
        endTable();
    m_building = false;
}

// Unlike startDoc() it leaves no page at all, and the next drawing call starts a new document
// through ensureStarted().
void Document::clear()
{
    m_pages.clear();
    m_flow.clear();
    m_frame.reset();
    m_table.reset();
    m_overlayPage = -1;
    m_building = false;
    m_page = 0;
}

void Document::ensureStarted()
{
    if (m_pages.isEmpty())
        startDoc();
}

// Adds the page but does not move to it: the callers set m_page and the position themselves.
void Document::appendPage()
{
    Page p;
    p.size = pageSize();
    p.orientation = m_orientation;
    // A report's pages hold about as many items as the one before.
    if (!m_pages.isEmpty())
        p.items.reserve(m_pages.last().items.size());
    m_pages.push_back(std::move(p));
}

double Document::bottomLimit() const
{
    // Reads the height of the current page, not of the current orientation, which may have changed
    // since the page was made.
    return m_pages.isEmpty() ? pageSize().height() - m_marginBottom
                             : m_pages.at(m_page).size.height() - m_marginBottom;
}

// A margin set on a still empty page moves the start position with it, as builders set the
// margins right after starting the document.
void Document::setMarginLeft(const Length &value)
{
    // Must run before m_marginLeft is overwritten, since it asks whether the position still stands
    // at the old margin. A position moved elsewhere is kept. The 1 is added to both sides because
    // qFuzzyCompare() compares relatively and is of no use near zero.
    if (!m_pageTouched && qFuzzyCompare(m_x + 1, m_marginLeft + 1))
        m_x = value.twips();
    m_marginLeft = value.twips();
}

void Document::setMarginRight(const Length &value) { m_marginRight = value.twips(); }

void Document::setMarginTop(const Length &value)
{
    if (!m_pageTouched && qFuzzyCompare(m_y + 1, m_marginTop + 1))
        m_y = value.twips();
    m_marginTop = value.twips();
}

void Document::setMarginBottom(const Length &value) { m_marginBottom = value.twips(); }

// The width of the widest line between breaks, with no wrapping.
double Document::textWidth(const QString &text) const
{
    double w = 0;
    for (const QString &line : wrapText(text, m_font, 0, false))
        w = std::max(w, advance(fontCache(m_font), line));
    return w;
}

void Document::addText(const QRectF &lineBox, const QString &text, const FontSpec &font,
                       int align, const QColor &color, std::optional<QRectF> clip)
{
    addMeasuredText(lineBox, text, advance(fontCache(font), text), font, align, color, clip);
}

// Places one line whose width the caller already knows, so table cells are not measured a second
// time. The item's rectangle is as wide as the text, not the box, and layoutText() relies on its
// right edge to know where a run ended.
void Document::addMeasuredText(const QRectF &lineBox, const QString &text, double w,
                               const FontSpec &font, int align, const QColor &color,
                               std::optional<QRectF> clip)
{
    double left = lineBox.left();
    // A text wider than its box is not cut here: centred, it sticks out on both sides, and aligned
    // right, on the left.
    if (horizontalPart(align) == 1)
        left = lineBox.left() + (lineBox.width() - w) / 2;
    else if (horizontalPart(align) == 2)
        left = lineBox.right() - w;
    PageItem item;
    item.kind = PageItem::Kind::Text;
    item.rect = QRectF(left, lineBox.top(), w, lineBox.height());
    item.text = text;
    item.font = font;
    item.color = color;
    item.clip = clip;
    pageRef().items.push_back(std::move(item));
    // A page counts as touched once it holds content of its own. An overlay does not count, so a
    // frame does not change how margins and keepTogether() treat the page.
    if (!inOverlay())
        m_pageTouched = true;
}

void Document::paragraph(const QString &text) { layoutText(text, false); }
void Document::text(const QString &text) { layoutText(text, true); }

// Lays out a text from the current position, line by line, breaking pages as needed, and records
// it as a single flow block. A paragraph applies the spacing and ends below itself at the left
// margin. A text run applies none and ends just after its last character, so that the next one
// continues on the same line.
void Document::layoutText(const QString &text, bool textRun)
{
    ensureStarted();
    const double pageW = pageRef().size.width();
    double left = m_x;
    double right = pageW - m_marginRight;
    if (right - left < 1)
        right = pageW; // a position past the right margin still gets its text printed
    const QStringList lines = wrapText(text, m_font, right - left);
    const double lh = lineHeight(m_font);

    FlowBlock block;
    block.kind = FlowBlock::Kind::Paragraph;
    block.text = text;
    block.font = m_font;
    block.align = m_align;
    block.spaceBefore = textRun ? 0 : m_spaceBefore;
    block.spaceAfter = textRun ? 0 : m_spaceAfter;
    block.left = left - m_marginLeft;
    block.marginLeft = m_marginLeft;
    block.textRun = textRun;

    if (!textRun)
        m_y += m_spaceBefore;
    double lastTop = m_y;
    double lastRight = left;
    for (int i = 0; i < lines.size(); ++i) {
        // The second test stops an endless search for room: a line that does not fit even at the
        // top of a page is printed there anyway. Since left was read at the start, the lines after
        // a break keep their indent although newPage() resets m_x.
        if (!inOverlay() && m_y + lh > bottomLimit() && m_y > m_marginTop + 1) {
            newPage();
            m_flow.removeLast(); // the layout's own break, not the builder's
            if (i == 0)
                block.startsAfterOverflow = true;
        }
        // Recorded after the possible break, so the block names the page where its first line
        // really stands.
        if (i == 0) {
            block.page = m_page;
            block.top = m_y;
        }
        addText(QRectF(left, m_y, right - left, lh), lines.at(i), m_font, m_align, Qt::black);
        lastTop = m_y;
        lastRight = pageRef().items.last().rect.right();
        m_y += lh;
    }
    block.bottom = m_y;
    block.endPage = m_page;
    if (textRun) {
        // The run continues on its last line, so m_y goes back to the top of that line instead of
        // below it.
        m_x = lastRight;
        m_y = lastTop;
    } else {
        m_y += m_spaceAfter;
        m_x = m_marginLeft;
    }
    if (!inOverlay())
        m_flow << block;
}

// Moves to a fresh page and records the break in the flow. The layout routines take that block out
// again right after the call, so only breaks asked for by a builder reach the RTF form.
void Document::newPage()
{
    ensureStarted();
    if (inOverlay())
        return; // an overlay draws on one existing page
    appendPage();
    m_page = static_cast<int>(m_pages.size()) - 1;
    m_x = m_marginLeft;
    m_y = m_marginTop;
    m_pageTouched = false;
    FlowBlock block;
    block.kind = FlowBlock::Kind::PageBreak;
    block.page = m_page;
    m_flow << block;
}

// Runs build() once to see whether its content stays on one page. If it crossed to another and the
// first page already held something, the document is put back and build() runs again on a new
// page. The function can thus be called twice, so it must produce the same content each time and
// not rely on effects outside the document. A block longer than a page starts on the new page and
// breaks from there.
void Document::keepTogether(const std::function<void()> &build)
{
    ensureStarted();
    // A nested call just draws, because the outer one already decides for the whole block and may
    // undo it.
    if (m_keepDepth > 0 || inOverlay()) {
        build();
        return;
    }
    struct Depth
    {
        int &depth;
        // The destructor lowers the depth even when build() throws, so later blocks are still kept
        // together.
        explicit Depth(int &d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    };
    // The pages and the flow are implicitly shared: the copy costs what the block changes.
    const Document before = *this;
    const qsizetype firstBlock = m_flow.size();
    {
        Depth depth(m_keepDepth);
        build();
    }
    // On a page that was still empty a move would gain nothing and leave a blank page behind.
    if (m_page != before.m_page && before.m_pageTouched) {
        *this = before;
        newPage();
        // With the break removed, the flow is as long as when firstBlock was taken, so that index
        // still points at the first block of the second run.
        m_flow.removeLast(); // the layout's own break, not the builder's
        Depth depth(m_keepDepth);
        build();
        if (m_flow.size() > firstBlock)
            m_flow[firstBlock].startsAfterOverflow = true;
    }
    for (qsizetype i = firstBlock; i < m_flow.size(); ++i) {
        m_flow[i].keepTogether = true;
        // Each block is tied to the following one except the last, which may be parted from
        // whatever comes next.
        m_flow[i].keepWithNext = i + 1 < m_flow.size();
    }
}

void Document::startTable()
{
    ensureStarted();
    if (m_table)
        endTable();
    m_table = PendingTable();
    // The font is taken now and serves for every cell that no setting changes. Border and
    // alignment of the table are read later, when it is laid out.
    m_table->font = m_font;
}

// The body is split at each "|", so a cell whose text contains that character needs the overload
// that takes a list.
void Document::addTable(const QString &format, const QString &header, const QString &body)
{
    addTable(format, header, body.split(QLatin1Char('|')));
}

// Adds one row. In an open table the first call fixes the columns and the header, and later calls
// only add their cells. Without an open table the call makes a complete table of one row.
void Document::addTable(const QString &format, const QString &header, const QStringList &cells)
{
    const bool standalone = !m_table;
    // The columns are read before anything changes, so a bad format leaves the document as it was.
    QList<Column> columns;
    if (standalone || m_table->columns.isEmpty()) {
        for (const QString &entryRaw : format.split(QLatin1Char('|'))) {
            QString entry = entryRaw.trimmed();
            Column c;
            // The sign gives the horizontal alignment: "^40mm" is a centred column (code 7) of
            // about 2268 twips. With no sign the Column default stays.
            if (!entry.isEmpty() && QStringLiteral("<^>").contains(entry.front())) {
                c.align = entry.front() == QLatin1Char('<') ? 6
                          : entry.front() == QLatin1Char('^') ? 7 : 8;
                entry.remove(0, 1);
            }
            // These marks may stand before the width; they are dropped so that Length gets just
            // the measure.
            while (!entry.isEmpty() && QStringLiteral("+~=").contains(entry.front()))
                entry.remove(0, 1);
            // A column without a width gets 1440 twips, one inch.
            c.width = entry.isEmpty() ? 1440 : Length(entry).twips();
            columns << c;
        }
    }
    if (standalone)
        startTable();
    PendingTable &t = *m_table;
    if (t.columns.isEmpty()) {
        t.columns = columns;
        // A header of empty cells ("||||") prints no row: it only gives the column count.
        t.hasHeader = !QString(header).remove(QLatin1Char('|')).trimmed().isEmpty();
        t.header = header.split(QLatin1Char('|'));
    }
    t.body << cells;
    if (standalone)
        endTable();
}

// Settings are queued in the order given and applied when the table ends, so a later one wins over
// an earlier one for the same cell, and they may name rows not added yet.
void Document::tableCell(TableCellSetting setting, const Cells &cells, const QVariant &value)
{
    if (!m_table)
        return; // nothing to apply it to: the table has ended
    // Bad values are refused here, where the builder wrote them, not at the end of the table.
    if (setting == TableCellSetting::Align)
        alignFromVariant(value);
    else if (setting == TableCellSetting::RowHeight)
        lengthFromVariant(value);
    m_table->settings << CellSettingEntry{setting, cells, value};
}

void Document::endTable()
{
    if (!m_table)
        return;
    // The table is taken out and closed before the layout, so the document has no open table while
    // the rows are drawn. A table without rows or columns prints nothing.
    PendingTable t = std::move(*m_table);
    m_table.reset();
    if (!t.body.isEmpty() && !t.columns.isEmpty())
        layoutTable(t);
}

// Builds a grid of cells, applies the queued settings, places the table across the page, resolves
// the spans, measures the rows, and only then draws. Heights are needed before the drawing because
// each page break depends on them. A row is not split between pages.
void Document::layoutTable(const PendingTable &t)
{
    struct Cell
    {
        QString text;
        int align = 6;
        QColor back;
        QColor fore = Qt::black;
        double fontSize = 10;
        bool bold = false;
        int span = 1;
        bool hidden = false;
    };
    const int nCols = static_cast<int>(t.columns.size());
    const int firstRow = t.hasHeader ? 0 : 1; // row numbers as the settings give them
    const int lastRow = static_cast<int>(t.body.size());
    QList<QList<Cell>> grid;
    QList<double> minHeight;
    auto makeRow = [&](const QStringList &texts) {
        QList<Cell> row;
        for (int c = 0; c < nCols; ++c) {
            Cell cell;
            // A row with too few cells is filled with empty ones; cells past the last column are
            // ignored.
            cell.text = c < texts.size() ? texts.at(c) : QString();
            cell.align = t.columns.at(c).align;
            cell.fontSize = t.font.size;
            cell.bold = t.font.bold;
            row << cell;
        }
        return row;
    };
    if (t.hasHeader)
        grid << makeRow(t.header);
    for (const QStringList &b : t.body)
        grid << makeRow(b);
    minHeight.fill(0, grid.size());
    // Body rows are numbered from 1. They sit at the same index when the header takes index 0, and
    // one lower without a header.
    auto gridRow = [&](int r) { return t.hasHeader ? r : r - 1; };

    for (const CellSettingEntry &s : t.settings) {
        // kAll in the first bound selects everything; in the second it means the first bound
        // alone. Row 2 with kAll as its end is just row 2.
        int r1 = s.cells.row1 == Cells::kAll ? firstRow : s.cells.row1;
        int r2 = s.cells.row1 == Cells::kAll ? lastRow
                 : s.cells.row2 == Cells::kAll ? r1 : s.cells.row2;
        int c1 = s.cells.col1 == Cells::kAll ? 1 : s.cells.col1;
        int c2 = s.cells.col1 == Cells::kAll ? nCols
                 : s.cells.col2 == Cells::kAll ? c1 : s.cells.col2;
        if (r2 < r1)
            std::swap(r1, r2);
        if (c2 < c1)
            std::swap(c1, c2);
        // Clipping makes a range outside the table harmless: row 5 of a table with 3 body rows
        // gives 5 to 3, and the loop does not run.
        r1 = std::max(r1, firstRow);
        r2 = std::min(r2, lastRow);
        c1 = std::max(c1, 1);
        c2 = std::min(c2, nCols);
        for (int r = r1; r <= r2; ++r) {
            const int gr = gridRow(r);
            // Height belongs to the row, so the columns are ignored. It is a minimum: taller text
            // still enlarges the row.
            if (s.setting == TableCellSetting::RowHeight) {
                minHeight[gr] = lengthFromVariant(s.value);
                continue;
            }
            for (int c = c1; c <= c2; ++c) {
                Cell &cell = grid[gr][c - 1];
                switch (s.setting) {
                case TableCellSetting::ColSpan: cell.span = std::max(1, s.value.toInt()); break;
                case TableCellSetting::Align: cell.align = alignFromVariant(s.value); break;
                case TableCellSetting::BackColor: cell.back = colorFromVariant(s.value); break;
                case TableCellSetting::ForeColor: cell.fore = colorFromVariant(s.value); break;
                case TableCellSetting::FontSize: cell.fontSize = s.value.toDouble(); break;
                case TableCellSetting::FontBold: cell.bold = s.value.toBool(); break;
                default: break;
                }
            }
        }
    }

    QList<double> colLeft;
    double totalW = 0;
    for (const Column &c : t.columns) {
        colLeft << totalW;
        totalW += c.width;
    }
    const double pageW = pageRef().size.width();
    double tableLeft = m_marginLeft;
    const double room = pageW - m_marginLeft - m_marginRight - totalW;
    if (room > 0 && m_tableAlign == TableAlign::Center)
        tableLeft += room / 2;
    else if (room > 0 && m_tableAlign == TableAlign::Right)
        tableLeft += room;
    // A table that would pass the right edge is moved left, at most to the edge of the paper. With
    // 11000 twips on portrait A4 and a left margin of 1134, it starts at about 906.
    if (tableLeft + totalW > pageW)
        tableLeft = std::max(0.0, pageW - totalW);

    // Resolve spans and measure each row.
    struct Laid
    {
        double width;
        MeasuredLines lines;
        FontSpec font;
    };
    QList<QList<std::optional<Laid>>> laid;
    QList<double> heights;
    for (int gr = 0; gr < grid.size(); ++gr) {
        QList<std::optional<Laid>> row;
        double h = 0;
        for (int c = 0; c < nCols; ++c) {
            Cell &cell = grid[gr][c];
            if (cell.hidden) {
                row << std::nullopt;
                continue;
            }
            // A span is cut at the last column. The cells it covers are marked hidden, so their
            // own text and span are ignored as the loop reaches them.
            const int span = std::min(cell.span, nCols - c);
            double w = 0;
            for (int k = 0; k < span; ++k) {
                w += t.columns.at(c + k).width;
                if (k > 0)
                    grid[gr][c + k].hidden = true;
            }
            FontSpec f{t.font.name, cell.fontSize, cell.bold};
            FontCache &fc = fontCache(f);
            Laid l{w, measuredLines(cell.text, fc, w - 2 * kCellPadX, true), f};
            // The tallest cell sets the row: two lines of 230 twips need 460 plus 40 of padding,
            // 500 in all.
            h = std::max(h, l.lines.size() * fc.lineSpacing + 2 * kCellPadY);
            row << std::move(l);
        }
        laid << row;
        heights << std::max(h, minHeight.at(gr));
    }

    FlowBlock block;
    block.kind = FlowBlock::Kind::Table;
    block.font = t.font; // the cells' family, which the RTF form names
    block.border = m_tableBorder;
    block.tableLeft = tableLeft - m_marginLeft;
    block.marginLeft = m_marginLeft;
    block.tableAlign = m_tableAlign;
    for (int gr = 0; gr < grid.size(); ++gr) {
        FlowRow fr;
        fr.header = t.hasHeader && gr == 0;
        fr.minHeight = minHeight.at(gr);
        for (int c = 0; c < nCols; ++c) {
            if (!laid[gr][c])
                continue;
            const Cell &cell = grid[gr][c];
            // Covered cells are left out, and the one that spans them carries their joined width.
            fr.cells << FlowCell{cell.text, laid[gr][c]->width, cell.align, cell.back,
                                 cell.fore,  cell.fontSize,      cell.bold};
        }
        block.rows << fr;
    }

    Pen rule{PenStyle::Thin, Qt::black};
    double segmentTop = m_y;
    // Draws the rules around the part of the table on the current page, so it has to be called
    // before newPage() leaves that page. A headerBottom of -1 means that this part shows no
    // header, and no line is drawn under one.
    auto closeSegment = [&](double bottom, double headerBottom) {
        switch (m_tableBorder) {
        case TableBorder::None: break;
        case TableBorder::TopBottom: {
            auto line = [&](double y) {
                PageItem li;
                li.kind = PageItem::Kind::Line;
                li.line = QLineF(tableLeft, y, tableLeft + totalW, y);
                li.pen = rule;
                pageRef().items << li;
            };
            line(segmentTop);
            if (headerBottom > segmentTop)
                line(headerBottom);
            line(bottom);
            break;
        }
        case TableBorder::BoxBelowHeader: {
            PageItem box;
            box.kind = PageItem::Kind::Box;
            box.rect = QRectF(tableLeft, segmentTop, totalW, bottom - segmentTop);
            box.pen = rule;
            pageRef().items << box;
            if (headerBottom > segmentTop) {
                PageItem li;
                li.kind = PageItem::Kind::Line;
                li.line = QLineF(tableLeft, headerBottom, tableLeft + totalW, headerBottom);
                li.pen = rule;
                pageRef().items << li;
            }
            break;
        }
        default: break; // Grid: every cell drew its own outline
        }
    };

    // Draws one measured row at a given height. It is kept apart from the position so that the
    // header, row 0, can be drawn again on each page the table continues on.
    auto drawRow = [&](int gr, double y) {
        for (int c = 0; c < nCols; ++c) {
            if (!laid[gr][c])
                continue;
            const Cell &cell = grid[gr][c];
            const Laid &l = *laid[gr][c];
            const QRectF box(tableLeft + colLeft[c], y, l.width, heights[gr]);
            const bool ruled = m_tableBorder != TableBorder::None &&
                               m_tableBorder != TableBorder::TopBottom &&
                               m_tableBorder != TableBorder::BoxBelowHeader;
            // The box goes in before the text, as later items are drawn over earlier ones.
            if (cell.back.isValid() || ruled) {
                PageItem b;
                b.kind = PageItem::Kind::Box;
                b.rect = box;
                b.fill = cell.back;
                b.pen = ruled ? rule : Pen{PenStyle::None, Qt::black};
                pageRef().items.push_back(std::move(b));
            }
            const double lh = lineHeight(l.font);
            double ty = y + kCellPadY;
            if (verticalPart(cell.align) == 1)
                ty = y + (heights[gr] - l.lines.size() * lh) / 2;
            for (const MeasuredLine &line : l.lines) {
                // An empty line adds no item but still takes its height.
                if (!line.text.isEmpty())
                    addMeasuredText(QRectF(box.left() + kCellPadX, ty, l.width - 2 * kCellPadX, lh),
                                    line.text, line.width, l.font, cell.align, cell.fore);
                ty += lh;
            }
        }
        if (!inOverlay())
            m_pageTouched = true;
    };

    double y = m_y;
    double headerBottom = -1;
    bool first = true;
    for (int gr = 0; gr < grid.size(); ++gr) {
        const bool isHeader = t.hasHeader && gr == 0;
        // The header goes with the first body row, never alone at the foot of a page.
        const double needed = isHeader && grid.size() > 1 ? heights[0] + heights[1] : heights[gr];
        if (!inOverlay() && y + needed > bottomLimit() && y > m_marginTop + 1) {
            closeSegment(y, headerBottom);
            newPage();
            m_flow.removeLast();
            if (first)
                block.startsAfterOverflow = true;
            y = m_marginTop;
            segmentTop = y;
            headerBottom = -1;
            // The header is repeated above the rows that continue on the new page, unless the row
            // about to be drawn is the header itself.
            if (t.hasHeader && !isHeader) {
                drawRow(0, y);
                y += heights[0];
                headerBottom = y;
            }
        }
        if (first) {
            block.page = m_page;
            block.top = y;
            segmentTop = y;
            first = false;
        }
        drawRow(gr, y);
        y += heights[gr];
        if (isHeader)
            headerBottom = y;
    }
    closeSegment(y, headerBottom);
    block.bottom = y;
    block.endPage = m_page;
    // The position ends directly under the last row, at the left margin, with no paragraph spacing
    // added.
    m_y = y;
    m_x = m_marginLeft;
    if (!inOverlay())
        m_flow << block;
}

// The coordinates count from the corner of the page, not from the margins, and opposite corners
// may come in either order. The text position does not move.
void Document::drawRectangle(const Length &left, const Length &top, const Length &right,
                             const Length &bottom, const Length &radiusX, const Length &radiusY)
{
    ensureStarted();
    PageItem b;
    b.kind = PageItem::Kind::Box;
    b.rect = QRectF(QPointF(left.twips(), top.twips()), QPointF(right.twips(), bottom.twips()))
                 .normalized();
    b.pen = m_pen;
    b.fill = m_brushStyle == BrushStyle::Solid ? m_brushColor : QColor();
    b.radiusX = radiusX.twips();
    b.radiusY = radiusY.twips();
    pageRef().items << b;
    addShapeToFlow(b);
}

// Places text in a fixed rectangle of the page without moving the text position or breaking the
// page. The box itself is drawn only when fill is set. Lines that do not fit run past the
// rectangle unless clip is set, which limits the drawing to it.
void Document::drawTextBox(const QString &text, const Length &left, const Length &top,
                           const Length &width, const Length &height, bool wrap, bool clip,
                           bool fill)
{
    ensureStarted();
    const QRectF box(left.twips(), top.twips(), width.twips(), height.twips());
    if (fill) {
        PageItem b;
        b.kind = PageItem::Kind::Box;
        b.rect = box;
        b.pen = m_pen;
        b.fill = m_brushStyle == BrushStyle::Solid ? m_brushColor : QColor();
        pageRef().items << b;
    }
    const QStringList lines = wrapText(text, m_font, box.width() - 2 * kCellPadX, wrap);
    const double lh = lineHeight(m_font);
    double y = box.top();
    if (verticalPart(m_align) == 1)
        y = box.top() + (box.height() - lines.size() * lh) / 2;
    for (const QString &line : lines) {
        addText(QRectF(box.left() + kCellPadX, y, box.width() - 2 * kCellPadX, lh), line, m_font,
                m_align, Qt::black, clip ? std::optional<QRectF>(box) : std::nullopt);
        y += lh;
    }
    if (!inOverlay()) {
        FlowBlock block;
        block.kind = FlowBlock::Kind::TextBox;
        if (fill) {
            // An invalid colour stands for no fill.
            block.boxFill = m_brushStyle == BrushStyle::Solid ? m_brushColor : QColor();
            block.boxOutline = m_pen.style != PenStyle::None;
        }
        block.page = m_page;
        block.text = text;
        block.font = m_font;
        block.align = m_align;
        block.rect = box;
        block.top = box.top();
        block.bottom = box.bottom();
        block.endPage = m_page;
        m_flow << block;
    }
}

void Document::drawLine(const Length &x1, const Length &y1, const Length &x2, const Length &y2)
{
    ensureStarted();
    PageItem li;
    li.kind = PageItem::Kind::Line;
    li.line = QLineF(x1.twips(), y1.twips(), x2.twips(), y2.twips());
    li.pen = m_pen;
    pageRef().items << li;
    addShapeToFlow(li);
}

// A shape drawn among the flow (not on an overlay) goes to the RTF form with the place the flow
// had reached, so that a reader who paginates by itself keeps it beside the same text.
void Document::addShapeToFlow(const PageItem &shape)
{
    if (inOverlay())
        return;
    FlowBlock block;
    block.kind = FlowBlock::Kind::Shape;
    block.page = block.endPage = m_page;
    // The flow position and the place of the shape are separate: top and bottom hold where the
    // text had got to, while rect holds where the shape stands on the page.
    block.top = block.bottom = m_y;
    block.rect = shape.kind == PageItem::Kind::Line ? QRectF(shape.line.p1(), shape.line.p2()).normalized()
                                                    : shape.rect;
    block.shape = shape;
    m_flow << block;
}

// Pages are numbered from 1 here and from 0 inside. Until endOverlay(), drawing goes to that page,
// and text neither breaks it nor enters the flow.
void Document::startOverlay(int page)
{
    if (page < 1 || page > pageCount())
        throw std::out_of_range("overlay on page " + std::to_string(page) + " of " +
                                std::to_string(pageCount()));
    m_overlayPage = page - 1;
    m_page = m_overlayPage;
}

void Document::endOverlay()
{
    m_overlayPage = -1;
    // Goes back to the last page, whichever was current before. The position within the page is
    // not restored.
    m_page = std::max(0, pageCount() - 1);
}

double Document::frameFooterY() const
{
    if (!m_frame)
        return 0;
    const double pageH = m_pages.isEmpty() ? pageSize().height() : m_pages.first().size.height();
    const double fy = m_frame->footerY.twips();
    const FontSpec f{m_frame->fontName, m_frame->fontSize, false};
    // A footer height meant for portrait A4 can fall below a landscape page. It then keeps its
    // distance from the bottom edge: 280 mm is 17 mm above the foot of A4, which gives 193 mm on a
    // page 210 mm high.
    if (fy + lineHeight(f) > pageH)
        return pageH - (kA4Height - fy);
    return fy;
}

// Draws title, user line and page label on every page as an overlay. It must follow all the
// content: it ends the document, and pages added afterwards would have no frame and would make "di
// n" wrong. The font, alignment, spacing and right margin it borrows are put back at the end, but
// not the position.
void Document::drawPageFrame(const PageFrame &frame)
{
    ensureStarted();
    if (m_building)
        endDoc();
    m_frame = frame;
    const FontSpec savedFont = m_font;
    const int savedAlign = m_align;
    const double savedBefore = m_spaceBefore, savedAfter = m_spaceAfter;
    m_font = FontSpec{frame.fontName, frame.fontSize, false};
    m_align = static_cast<int>(TextAlign::Left);
    m_spaceBefore = m_spaceAfter = 0;
    // The frame's lines are single lines placed by hand: a label ending past the right margin
    // (the landscape lists end it at 277 mm) must not wrap at that margin.
    const double savedRight = m_marginRight;
    m_marginRight = 0;
    const int n = pageCount();
    const double footerY = frameFooterY();
    for (int p = 1; p <= n; ++p) {
        startOverlay(p);
        m_font.bold = true;
        m_x = m_marginLeft;
        m_y = frame.headerY.twips();
        paragraph(frame.title);
        if (!frame.titleRight.isEmpty()) {
            // The width is rounded to whole millimetres, halves to the even number, so the right
            // end is only approximate. With labelRightMm at 195 and a text of 27.4 mm, the text
            // starts at 168 mm.
            const double w = num::roundHalfEven(mmFromTwips(textWidth(frame.titleRight)), 0);
            m_x = twipsFromMm(frame.labelRightMm - w);
            // The title's paragraph moved m_y down a line, so the height is set again to put both
            // texts side by side.
            m_y = frame.headerY.twips();
            paragraph(frame.titleRight);
        }
        m_font.bold = false;
        m_x = m_marginLeft;
        m_y = footerY;
        paragraph(frame.userLine);
        const QString label = QStringLiteral("Pagina %1 di %2").arg(p).arg(n);
        const double widthMm = num::roundHalfEven(mmFromTwips(textWidth(label)), 0);
        m_x = twipsFromMm(frame.labelRightMm - widthMm);
        m_y = footerY;
        paragraph(label);
        endOverlay();
    }
    m_marginRight = savedRight;
    m_font = savedFont;
    m_align = savedAlign;
    m_spaceBefore = savedBefore;
    m_spaceAfter = savedAfter;
}

// Gives the texts in drawing order. The index counts from 0, unlike the page number of
// startOverlay(), and must be that of an existing page.
QStringList Document::pageTexts(int index) const
{
    QStringList out;
    for (const PageItem &item : m_pages.at(index).items)
        if (item.kind == PageItem::Kind::Text)
            out << item.text;
    return out;
}

// Rebuilds the page as plain text in reading order: texts at about the same height are joined by
// tabs, and each new height starts a line.
QString Document::pageText(int index) const
{
    QList<PageItem> texts = m_pages.at(index).texts();
    std::stable_sort(texts.begin(), texts.end(), [](const PageItem &a, const PageItem &b) {
        // Tops up to 20 twips apart, one point, count as the same line and are ordered by their
        // left edge.
        if (std::abs(a.rect.top() - b.rect.top()) > 20)
            return a.rect.top() < b.rect.top();
        return a.rect.left() < b.rect.left();
    });
    QString out;
    double lineTop = -1e9;
    bool firstOnLine = true;
    for (const PageItem &t : texts) {
        if (std::abs(t.rect.top() - lineTop) > 20) {
            // The starting value of lineTop is far above any page, which tells the first text
            // apart and avoids a line feed before it.
            if (lineTop > -1e9)
                out += QLatin1Char('\n');
            lineTop = t.rect.top();
            firstOnLine = true;
        }
        if (!firstOnLine)
            out += QLatin1Char('\t');
        out += t.text;
        firstOnLine = false;
    }
    return out;
}

} // namespace report
