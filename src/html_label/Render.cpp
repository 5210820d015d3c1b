/*
 * Lays out a document by moving one cursor over the flat element list, from the BODY element to
 * the end, writing each element's position back into the list and drawing on the way. Drawing goes
 * through a recording surface, and the recorded operations are kept with the document so that a
 * later paint pass can replay them at a scroll offset without measuring again. Font, indents, list
 * levels and a stack of open tables are shared state that opening tags change and closing tags put
 * back, so the elements must be visited in document order. Cell widths come from the element tree,
 * which must therefore be built before a layout pass. A document that exceeds a limit raises an
 * exception, and what was placed before it stays.
 */
#include "html_label/Render.h"

#include <QChar>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <stdexcept>

namespace html {

namespace {

// Thrown wherever a number or a nesting leaves the supported range. Until a FONT element has been
// met it ends the whole walk; after that element() swallows it and goes on with the next element.
struct OutsideModel : std::runtime_error
{
    OutsideModel() : std::runtime_error("document outside the layout model") {}
};

constexpr int kMaxLevels = 16; // list levels 1..16 (level 0 is outside any list); tables 0..15
constexpr int kMaxCells = 17;  // cells 0..16 of a row
// Beyond these the document is outside the model, so that no position can overflow.
constexpr int kMaxPicture = 100000;        // pixels a side
constexpr int kMaxDocument = 1000000000;   // pixels down

// Throws instead of wrapping when a value does not fit 16 bits. The argument is 64 bits wide, so
// sums of column counts and spacings can be formed first and checked here.
int int16(long long v)
{
    if (v < -32768 || v > 32767)
        throw OutsideModel();
    return int(v);
}

// Rounds first, so the value that is checked is the value that is returned.
int int16(double v) { return int16((long long)roundPixel(v)); }

// The bullet of an unnumbered list item: Windows-1252 character 149 and two blanks.
const QString &bulletMarker()
{
    static const QString m = QString(QChar(0x2022)) + QStringLiteral("  ");
    return m;
}

// The running state of one open table. Left, top and row top are document pixels, while lngCellX
// counts from lngTableLeft. Width and height grow as cells and rows are placed, so the frame can
// be drawn only at the closing tag. A later table at the same depth reuses the record: table() and
// row() set what it needs.
struct TableState
{
    // The centring in force outside the table, put back by tableEnd().
    bool blnSavedCentering = false;
    int intTableBorder = 0;
    int lngTableLeft = 0;
    int lngTableTop = 0;
    int lngTableWidth = 0;
    int lngTableHeight = 0;
    int lngRowTop = 0;
    int lngRowHeight = 0;
    int lngCellX = 0;
    // Cells begun in this row, hence the index of the next one; the cell being filled is at
    // intColumn - 1.
    int intColumn = 0;
    // Left and right of each cell's frame in document pixels, kept until rowEnd() knows the row
    // height and can draw the frames.
    std::array<std::pair<int, int>, kMaxCells> lngCellEdges{};
    int intTablePadding = 0;
    int intTableSpacing = 0;
    // Number of the TABLE element, so that tableEnd() can write its final bottom edge.
    int intTableElement = 0;
};

// The state of a single layout pass. Most members take their starting values here and are not
// reset by run(), so each pass needs a new object.
class Walk
{
public:
    Walk(HTMLDocument &doc, const RenderSettings &settings, const TextMetrics &metrics, DrawingSurface &surface)
        : m_doc(doc), m_settings(settings), m_metrics(metrics), m_surface(surface)
    {
    }

    void run();

private:
    // The surface's font and print position.
    double textWidth(const QString &t) const { return m_metrics.textWidth(t, m_font); }
    double textHeight(const QString &t) const { return m_metrics.textHeight(t, m_font); }
    void mResetFont();
    void setFontSize(float size);
    void setFontName(const QString &name);
    // Also undoes the extra height a picture gave the line. For that reason the callers first move
    // lngCurY down by the old height and then call this.
    void recomputeLineHeight() { lngLineHeight = roundPixel(textHeight(QStringLiteral("X"))) + 4; }
    void recomputeStep() { lngIndentStep = roundPixel(2 * textWidth(QStringLiteral("W"))); }
    // The outermost list opens and closes with a blank line, unless one was just added.
    void blankLineAround(bool outermost)
    {
        if (outermost && !blnBlankLine) {
            lngCurY += lngLineHeight;
            recomputeLineHeight();
            blnBlankLine = true;
        } else {
            // A nested list adds no line but still clears the flag, as does an outermost one that
            // found a blank line in place.
            blnBlankLine = false;
        }
    }
    // Draws text at x, y; the print position then moves to the next line, unless stayOnLine.
    void print(double x, double y, const QString &text, bool stayOnLine = false);

    void element(HTMLElement &e);
    void tag(HTMLElement &e);
    void placeText(HTMLElement &run);
    void wordMode(HTMLElement &run);
    void lineMode(HTMLElement &run);
    void drawPiece(QString piece);
    void image(HTMLElement &e);
    // The pointer leads into udtElements, so it holds only while that vector is not resized; the
    // walk changes elements but adds none.
    HTMLElement *openAnchor() { return intOpenAnchor >= 0 ? &m_doc.udtElements[intOpenAnchor] : nullptr; }

    void table(HTMLElement &e);
    void tableEnd();
    void row();
    void rowEnd();
    void cell(HTMLElement &e);
    void cellEnd();
    TableState &innermost();

    HTMLDocument &m_doc;
    const RenderSettings &m_settings;
    const TextMetrics &m_metrics;
    DrawingSurface &m_surface;

    FontState m_font;
    qint32 m_foreColour = 0;
    // Bottom of the text or picture last drawn, from which cellEnd() works out the row height.
    // List markers and the blank before a link do not move it.
    double m_printY = 0;

    int lngCurX = 4;
    int lngCurY = 4;
    int lngLineHeight = 0;
    int lngIndentStep = 0;
    // Indent of lists and quotes, counted from lngLeftEdge and not from the document's left, so it
    // carries over into table cells.
    int lngBlockIndent = 0;
    // Where wrapped lines begin, also counted from lngLeftEdge. In a list item it lies further
    // right than lngBlockIndent, past the marker.
    int lngLineIndent = 0;
    // The text area's left and right edges: the page outside tables, the current cell less its
    // padding inside one.
    int lngLeftEdge = 4;
    int lngRightEdge = 0;
    // The size to which the end of a heading, BIG or SMALL returns.
    float sngCurFontSize = 10;
    int intListLevel = 0;
    struct ListLevel
    {
        bool ordered = false;
        int counter = 0;
    };
    // One entry more than the number of list levels, because an LI outside any list uses entry 0.
    std::array<ListLevel, kMaxLevels + 1> intLists{};
    int intTableLevel = 0;
    std::array<TableState, kMaxLevels> udtTables{};
    float sngCurCellWidth = 0;
    int intOpenAnchor = -1;
    // Right end of the latest text or picture; element() stores it as lngRight, and an A takes it
    // when it closes.
    int lngAnchorRight = 0;
    bool blnCentering = false;
    bool blnRightAlign = false;
    bool blnInTable = false;
    bool blnBlankLine = false;
    // Set by a link's opening tag. Underlining starts with the first piece drawn, so that the
    // blank before it stays plain.
    bool blnUnderlinePending = false;
    bool blnSkipText = false;
    bool m_fontMet = false; // after a FONT element a failing element is skipped, not fatal
};

// Replaces the whole FontState, so bold, italic or underline switched on earlier does not survive.
// The callers measure line height and indent step again afterwards, since both depend on the font.
void Walk::mResetFont()
{
    m_font = FontState{};
    m_font.name = m_settings.DefaultFontName;
    m_font.size = m_settings.DefaultFontSize;
    m_foreColour = m_doc.lngTextColor;
}

// The negated comparison also refuses NaN. The throw comes before the assignment: FONT catches it
// on the spot, while headings, BIG and SMALL let it travel to element().
void Walk::setFontSize(float size)
{
    // A size the platform cannot take leaves the font as it is.
    if (!(size > 0.0f) || size > 2048.0f)
        throw OutsideModel();
    m_font.size = size;
}

void Walk::setFontName(const QString &name)
{
    if (name.trimmed().isEmpty())
        throw OutsideModel();
    m_font.name = name;
}

void Walk::print(double x, double y, const QString &text, bool stayOnLine)
{
    // Empty text draws nothing but still moves the print position.
    if (!text.isEmpty())
        m_surface.drawText(x, y, text, m_font, m_foreColour);
    if (!stayOnLine)
        m_printY = y + textHeight(text);
}

void Walk::run()
{
    const std::vector<HTMLElement> &elements = m_doc.udtElements;
    // The font comes first because the line height and the indent step are measured with it.
    mResetFont();
    sngCurFontSize = m_settings.DefaultFontSize;
    recomputeLineHeight();
    recomputeStep();
    lngRightEdge = roundPixel(m_surface.width());
    int body = -1;
    for (int i = 1; i < int(elements.size()); ++i)
        if (elements[i].lngKind == KindBody) {
            body = i;
            break;
        }
    // Without a BODY or NOFRAMES element nothing is laid out.
    if (body < 0)
        return;
    for (int i = body; i < int(elements.size()); ++i)
        element(m_doc.udtElements[i]);
}

void Walk::element(HTMLElement &e)
{
    // Checked before each element, so the sums made from the cursor below start from a bounded
    // value.
    if (std::abs(lngCurY) > kMaxDocument || std::abs(lngCurX) > kMaxDocument)
        throw OutsideModel();
    // A first guess at the box. List items, tables, pictures and wrapped links move their top or
    // left later, once they know where they really start.
    e.lngTop = lngCurY;
    e.lngIndent = 0;
    e.lngLeft = lngCurX;
    // Text, tables and pictures inside centred content take the centring over here, so their own
    // code can look at the element's flag.
    e.blnCenter = e.blnCenter || blnCentering;
    try {
        if (!e.blnTag) {
            if (!blnSkipText)
                placeText(e);
        } else {
            tag(e);
        }
    } catch (const std::exception &) {
        // When the element is skipped, the changes it made before failing remain.
        if (!m_fontMet)
            throw;
    }
    if (e.lngKind != KindComment) {
        e.lngBottom = lngCurY + lngLineHeight + 4;
        e.lngRight = lngAnchorRight;
    }
}

void Walk::tag(HTMLElement &e)
{
    switch (e.lngKind) {
    case KindBold: m_font.bold = true; break;
    case KindBoldEnd: m_font.bold = false; break;
    case KindItalic: m_font.italic = true; break;
    case KindItalicEnd: m_font.italic = false; break;
    case KindUnderline: m_font.underline = true; break;
    case KindUnderlineEnd: m_font.underline = false; break;
    case KindParagraph:
        lngCurX = lngLeftEdge + lngBlockIndent;
        lngCurY += lngLineHeight;
        lngLineIndent = lngBlockIndent;
        recomputeLineHeight();
        break;
    case KindParagraphEnd:
        lngCurX = lngLeftEdge + lngBlockIndent;
        lngLineIndent = lngBlockIndent;
        // A blank line that is already there is used up instead of adding a second one.
        if (blnBlankLine) {
            blnBlankLine = false;
        } else {
            lngCurY += lngLineHeight;
            recomputeLineHeight();
            blnBlankLine = true;
        }
        break;
    case KindBreak:
        lngCurX = lngLeftEdge + lngBlockIndent;
        // The move uses the height of the line being left, so text after a tall picture starts
        // below it.
        lngCurY += lngLineHeight;
        recomputeLineHeight();
        lngLineIndent = lngBlockIndent;
        blnBlankLine = false;
        break;
    case KindRule:
        lngCurX = lngLeftEdge;
        m_surface.drawLine(lngLeftEdge, lngCurY, lngRightEdge - 4, lngCurY, m_foreColour);
        lngCurY += 5;
        break;
    case KindList:
    case KindOrderedList:
        if (intListLevel + 1 > kMaxLevels || intListLevel + 1 < 0)
            throw OutsideModel();
        // Entries are counted from 1, and the level is raised before its entry is written. Only an
        // ordered list restarts the counter.
        ++intListLevel;
        intLists[intListLevel].ordered = e.lngKind == KindOrderedList;
        if (e.lngKind == KindOrderedList)
            intLists[intListLevel].counter = 0;
        // With a step of 24 and the left edge at 4, first-level markers stand at 28 and
        // second-level ones at 52.
        lngBlockIndent += lngIndentStep;
        lngLineIndent = lngBlockIndent + lngIndentStep;
        blankLineAround(intListLevel == 1);
        break;
    case KindListEnd:
    case KindOrderedListEnd:
        if (intListLevel < 0 || intListLevel > kMaxLevels)
            throw OutsideModel();
        intLists[intListLevel].ordered = false;
        --intListLevel;
        // Held at 0 so that surplus closing tags cannot push text left of the edge.
        lngBlockIndent = std::max(0, lngBlockIndent - lngIndentStep);
        lngLineIndent = lngBlockIndent;
        blankLineAround(intListLevel == 0);
        break;
    case KindListItem: {
        if (intListLevel < 0 || intListLevel > kMaxLevels)
            throw OutsideModel();
        lngCurX = lngLeftEdge + lngBlockIndent;
        lngCurY += lngLineHeight;
        recomputeLineHeight();
        e.lngTop = lngCurY;
        e.lngIndent = lngBlockIndent;
        ListLevel &level = intLists[intListLevel];
        if (level.ordered) {
            ++level.counter;
            e.blnNumbered = true;
            e.intNumber = level.counter;
        }
        if (e.blnNumbered) {
            print(lngLeftEdge + e.lngIndent, lngCurY, QString::number(e.intNumber) + QStringLiteral(". "), true);
            // Advances by the width of "W. " and not of the number itself, so the text of items 1
            // and 8 starts at the same place whatever their digits measure.
            lngCurX = roundPixel(lngCurX + textWidth(QStringLiteral("W. ")));
        } else {
            print(lngLeftEdge + e.lngIndent, lngCurY, bulletMarker(), true);
            lngCurX = roundPixel(lngCurX + textWidth(bulletMarker()));
        }
        // Wrapped lines then stand under the item's first word. It also makes wordMode() see the
        // cursor as a line start, so no blank is put before that word.
        lngLineIndent = lngCurX - lngLeftEdge;
        break;
    }
    case KindTable: table(e); break;
    case KindTableEnd: tableEnd(); break;
    case KindRow: row(); break;
    case KindRowEnd: rowEnd(); break;
    case KindCell: cell(e); break;
    case KindCellEnd: cellEnd(); break;
    case KindFont:
        m_fontMet = true;
        // Name and size are tried separately, so an unusable name does not keep a good size from
        // being applied.
        try { setFontName(e.strFontName); } catch (const std::exception &) {}
        try { setFontSize(e.sngFontSize); } catch (const std::exception &) {}
        m_foreColour = e.lngFontColor;
        sngCurFontSize = e.sngFontSize;
        recomputeLineHeight();
        recomputeStep();
        break;
    // FONT elements are not stacked: a closing tag goes back to the document defaults even inside
    // another FONT.
    case KindFontEnd:
        mResetFont();
        sngCurFontSize = m_settings.DefaultFontSize;
        recomputeLineHeight();
        recomputeStep();
        break;
    case KindAnchor:
        if (!m_settings.EnableAnchors)
            break;
        // An A without HREF is opened like a link but keeps the text's colour and gets no
        // underline.
        if (!e.strHref.isEmpty()) {
            m_foreColour = m_doc.lngLinkColor;
            blnUnderlinePending = true;
        }
        intOpenAnchor = e.intIndex;
        lngAnchorRight = lngCurX;
        break;
    case KindAnchorEnd:
        if (!m_settings.EnableAnchors)
            break;
        m_font.underline = false;
        blnUnderlinePending = false;
        m_foreColour = m_doc.lngTextColor;
        // Replaces the bottom and right that element() stored at the opening tag, when the link's
        // text was not yet placed.
        if (HTMLElement *link = openAnchor()) {
            link->lngBottom = lngCurY + lngLineHeight - 4;
            link->lngRight = lngAnchorRight;
            intOpenAnchor = -1;
        }
        break;
    case KindImage: image(e); break;
    case KindBlockQuote:
        // Moves one line down to end the current line, then a second one for the gap unless a
        // blank line is already there.
        lngCurY += lngLineHeight;
        if (!blnBlankLine) {
            lngCurY += lngLineHeight;
            recomputeLineHeight();
        }
        lngCurX = lngLeftEdge + lngIndentStep;
        lngBlockIndent += lngIndentStep;
        lngLineIndent = lngBlockIndent;
        break;
    case KindBlockQuoteEnd:
        lngCurY += lngLineHeight;
        recomputeLineHeight();
        lngBlockIndent -= lngIndentStep;
        // The next line starts one step further out, wherever the quote's last line ended.
        lngCurX = lngLeftEdge + lngBlockIndent;
        lngLineIndent = lngBlockIndent;
        break;
    case KindHeading:
        lngCurX = lngLeftEdge + lngBlockIndent;
        setFontSize(e.sngFontSize);
        m_font.bold = true;
        recomputeLineHeight();
        recomputeStep();
        // Space above a heading is left out when nothing has been printed yet and inside tables.
        if (m_printY > 4 && !blnInTable) {
            lngCurY += lngLineHeight;
            recomputeLineHeight();
        }
        break;
    case KindHeadingEnd:
    case KindBigEnd:
    case KindSmallEnd:
        lngCurX = lngLeftEdge + lngBlockIndent;
        // The move must come before the size is put back, because it has to use the heading's own
        // line height.
        lngCurY += lngLineHeight;
        recomputeLineHeight();
        setFontSize(sngCurFontSize);
        m_font.bold = false;
        recomputeLineHeight();
        recomputeStep();
        break;
    case KindBig:
    case KindSmall:
        setFontSize(e.sngFontSize);
        break;
    case KindCenter:
        blnCentering = true;
        blnRightAlign = false;
        lngCurX = lngLeftEdge + lngBlockIndent;
        break;
    case KindCenterEnd:
        blnCentering = false;
        lngCurX = lngLeftEdge + lngBlockIndent;
        break;
    // Text inside these elements is not placed, but their tags still take effect.
    case KindForm:
    case KindScript:
    case KindStyle:
        blnSkipText = true;
        break;
    case KindFormEnd:
    case KindScriptEnd:
    case KindStyleEnd:
        blnSkipText = false;
        break;
    default:
        break;
    }
}

// Centred and right-aligned text needs the width of a whole line before its start is known, so it
// is set line by line. Other text is set word by word and can continue a line that an earlier run
// began.
void Walk::placeText(HTMLElement &run)
{
    run.lngLeft = lngCurX;
    run.lngIndent = lngLineIndent;
    if (run.blnCenter || blnRightAlign)
        lineMode(run);
    else
        wordMode(run);
}

// Draws at the cursor. It moves lngCurX only past a blank split off before a link; the caller adds
// the width of the rest.
void Walk::drawPiece(QString piece)
{
    double x = lngCurX;
    if (blnUnderlinePending) {
        // The blank before a link's first word is not underlined.
        if (piece.startsWith(u' ')) {
            print(x, lngCurY, QStringLiteral(" "), true);
            x += textWidth(QStringLiteral(" "));
            lngCurX = roundPixel(lngCurX + textWidth(QStringLiteral(" ")));
            piece.remove(0, 1);
        }
        m_font.underline = true;
        blnUnderlinePending = false;
    }
    print(x, lngCurY, piece);
}

// Each word is measured with its leading blank and wraps when it would reach the margin. A word
// wider than the area is drawn from the line start and is not split.
void Walk::wordMode(HTMLElement &run)
{
    for (int j = 0; j < run.strWords.size(); ++j) {
        const QString &word = run.strWords[j];
        // No blank at the start of a line, for an empty word, or before "." and ",".
        const bool lineStart = lngCurX == lngLeftEdge + run.lngIndent;
        const bool noBlank = lineStart || word.isEmpty() || word.startsWith(u'.') || word.startsWith(u',');
        QString collapsed = word;
        collapsed.replace(QLatin1String("  "), QLatin1String(" "));
        collapsed.replace(QLatin1String("  "), QLatin1String(" "));
        QString piece = noBlank ? collapsed : QLatin1Char(' ') + collapsed;
        // With the right edge at 300 the limit is 296: at cursor 250 a piece 45 wide stays on the
        // line and one 46 wide wraps.
        if (textWidth(piece) + lngCurX >= lngRightEdge - 4) {
            if (piece.startsWith(u' '))
                piece.remove(0, 1);
            // The link now runs over more than one line, so its right side is taken to the margin.
            lngAnchorRight = lngRightEdge - 4;
            lngCurX = lngLeftEdge + run.lngIndent;
            lngCurY += lngLineHeight;
            recomputeLineHeight();
            HTMLElement *link = openAnchor();
            // When the run's first word wraps, the open link's box begins on the new line, and its
            // right end is then taken from the word itself.
            if (link && j == 0) {
                link->lngTop = lngCurY;
                link->lngLeft = lngCurX;
            }
            drawPiece(piece);
            lngCurX = roundPixel(lngCurX + textWidth(piece));
            if (link && j == 0)
                lngAnchorRight = lngCurX;
            blnBlankLine = false;
        } else if (!piece.isEmpty()) {
            // Must be read before drawPiece(), which clears the pending flag and has already moved
            // the cursor past the blank. Adding the full width afterwards would count that blank
            // twice.
            const bool blankDropped = blnUnderlinePending && piece.startsWith(u' ');
            drawPiece(piece);
            lngCurX = roundPixel(lngCurX + textWidth(blankDropped ? piece.mid(1) : piece));
            // The maximum keeps the widest reach when later lines of a link are shorter.
            lngAnchorRight = std::max(lngAnchorRight, lngCurX);
            blnBlankLine = false;
        }
    }
}

void Walk::lineMode(HTMLElement &run)
{
    const QStringList &words = run.strWords;
    int k = 0;
    while (k < words.size()) {
        // The first word is taken without measuring, so a word too wide for the area gets a line
        // of its own and the loop still advances.
        QString line = words[k++];
        while (k < words.size()) {
            const QString longer = line + QLatin1Char(' ') + words[k];
            if (textWidth(longer) + lngLeftEdge > lngRightEdge - 8)
                break;
            line = longer;
            ++k;
        }
        const double width = textWidth(line);
        const double x = blnRightAlign ? lngRightEdge - width : (lngRightEdge - lngLeftEdge - width) / 2 + lngLeftEdge;
        lngCurX = roundPixel(x);
        if (HTMLElement *link = openAnchor()) {
            link->lngTop = lngCurY;
            lngAnchorRight = roundPixel(lngCurX + width);
        }
        print(x, lngCurY, line);
        blnBlankLine = false;
        // The last line moves down too, so whatever follows starts on a new line.
        lngCurY += lngLineHeight;
        recomputeLineHeight();
    }
}

void Walk::image(HTMLElement &e)
{
    const std::optional<PictureSize> picture = m_surface.loadPicture(e.strSrc);
    if (!picture) {
        if (!e.strAlt.isEmpty()) {
            print(lngCurX, lngCurY, QLatin1Char('[') + e.strAlt + QLatin1Char(']'));
            // The advance includes a blank after the bracket that is not drawn, which keeps the
            // next text apart.
            lngCurX = roundPixel(lngCurX + textWidth(QLatin1Char('[') + e.strAlt + QStringLiteral("] ")));
            lngAnchorRight = lngCurX;
        }
        return;
    }
    // Outside tables a picture starts on a line of its own, unless it stands at the top or after a
    // blank line.
    if (!blnInTable && lngCurY > 4 && !blnBlankLine) {
        lngCurY += lngLineHeight;
        e.lngTop = lngCurY;
        recomputeLineHeight();
    }
    // 0 means not given. Each side is filled in separately, so giving only one does not scale the
    // other.
    if (e.lngWidth == 0)
        e.lngWidth = picture->width;
    if (e.lngHeight == 0)
        e.lngHeight = picture->height;
    if (std::abs(e.lngWidth) > kMaxPicture || std::abs(e.lngHeight) > kMaxPicture || std::abs(e.intBorder) > kMaxPicture)
        throw OutsideModel();
    // A picture wider than the area starts at the left edge instead of running out on that side.
    if (blnCentering || e.blnCenter)
        lngCurX = std::max(lngLeftEdge, (lngRightEdge - lngLeftEdge - e.lngWidth) / 2 + lngLeftEdge);
    lngCurX += e.intHSpace;
    if (e.intBorder > 0)
        mDrawBorder3D(m_surface, m_settings.BackColor, true, lngCurX, lngCurY + e.intVSpace,
                      lngCurX + e.lngWidth + e.intBorder, lngCurY + e.intVSpace + e.lngHeight + e.intBorder);
    lngCurX += e.intBorder;
    lngCurY += e.intBorder;
    m_surface.drawPicture(lngCurX, lngCurY + e.intVSpace, e.lngWidth, e.lngHeight);
    // A picture counts as drawn content for the height of a table row, as text does.
    m_printY = std::max(m_printY, double(lngCurY + e.intVSpace + e.lngHeight + e.intBorder + e.intVSpace));
    lngCurX += e.lngWidth + e.intBorder + e.intHSpace;
    // The line grows to hold the picture: 40 high with no border and a vertical space of 2 gives
    // 44, so the next line break moves at least that far.
    lngLineHeight = std::max(lngLineHeight, 2 * e.intBorder + e.lngHeight + 2 * e.intVSpace);
    lngAnchorRight = lngCurX;
}

// intTableLevel counts the open tables, so the current one is at the level minus 1. A row or cell
// tag outside any table throws here.
TableState &Walk::innermost()
{
    if (intTableLevel <= 0 || intTableLevel > kMaxLevels)
        throw OutsideModel();
    return udtTables[intTableLevel - 1];
}

void Walk::table(HTMLElement &e)
{
    if (intTableLevel < 0)
        intTableLevel = 0;
    if (!blnInTable && lngCurY > 4) {
        lngCurY += lngLineHeight;
        recomputeLineHeight();
        e.lngTop = lngCurY;
    }
    blnInTable = true;
    if (intTableLevel >= kMaxLevels)
        throw OutsideModel();
    TableState &t = udtTables[intTableLevel];
    const int border = e.intBorder;
    const int spacing = e.intCellSpacing;
    // Up to 1 the width is a fraction of the space left. With edges 4 and 308, border 1 and
    // spacing 2 that space is 308 - 8 - 4 - 2 - 2 = 292, so 0.5 gives 146.
    if (e.sngTableWidth > 1)
        t.lngTableWidth = roundPixel(e.sngTableWidth);
    else
        t.lngTableWidth = roundPixel(double(e.sngTableWidth) *
                                     (lngRightEdge - 8 - lngLeftEdge - 2 * border - spacing));
    // Must be stored before the call below, which reads it and may raise it. The record keeps the
    // first value, and cell() widens it as far as the cells really reach.
    e.lngPixelWidth = t.lngTableWidth;
    mComputeCellWidths(m_doc, e);
    t.lngTableTop = lngCurY;
    t.lngRowTop = lngCurY + border;
    t.lngRowHeight = 0;
    t.intTableBorder = border;
    t.lngTableHeight = border;
    t.intTableSpacing = spacing;
    t.intTablePadding = e.intCellPadding;
    t.intTableElement = e.intIndex;
    t.intColumn = 0;
    bool leftSet = false;
    // A centred table that would start left of the area falls back to the ordinary left position.
    if (e.blnCenter) {
        t.lngTableLeft = (lngRightEdge - lngLeftEdge - t.lngTableWidth) / 2 + lngLeftEdge;
        leftSet = t.lngTableLeft >= lngLeftEdge;
    }
    if (!leftSet)
        t.lngTableLeft = intTableLevel == 0 ? lngLeftEdge : lngLeftEdge + t.intTablePadding;
    // element() has already merged blnCentering into e.blnCenter, so this saves the flag as it
    // stood. It is then cleared so that cells do not inherit it.
    t.blnSavedCentering = e.blnCenter && blnCentering;
    blnCentering = false;
    // Raised last, because the lines above use the old level as the index and to tell an outermost
    // table from a nested one.
    ++intTableLevel;
}

void Walk::row()
{
    TableState &t = innermost();
    lngCurX = lngLeftEdge + lngBlockIndent;
    // rowEnd() has already added spacing and border to the height, so the sum is the new row's
    // top. For the first row the height is still 0.
    t.lngRowTop += t.lngRowHeight;
    t.lngRowHeight = roundPixel(t.intTableSpacing / 2.0);
    t.lngCellX = roundPixel(t.intTableSpacing / 2.0 + 2 * t.intTableBorder);
    t.intColumn = 0;
}

// Makes the cell the text area. With table left 4, cell offset 3, padding 2, border 1 and a cell
// width of 100, text runs from 9 to 105 and the frame from 7 to 108.
void Walk::cell(HTMLElement &e)
{
    TableState &t = innermost();
    if (t.intColumn < 0 || t.intColumn >= kMaxCells)
        throw OutsideModel();
    sngCurCellWidth = float(e.intCellWidth);
    blnCentering = e.blnCenter;
    blnRightAlign = e.blnRight;
    lngLeftEdge = t.lngTableLeft + t.lngCellX + t.intTablePadding;
    lngRightEdge = roundPixel(double(sngCurCellWidth) + t.lngTableLeft + t.lngCellX - t.intTablePadding);
    lngCurX = lngLeftEdge;
    auto &edges = t.lngCellEdges[t.intColumn];
    edges.first = t.lngTableLeft + t.lngCellX;
    edges.second = lngRightEdge + t.intTablePadding + t.intTableBorder;
    // The width the table needs to enclose this cell, by which a table with cells wider than
    // planned grows.
    const int reach = edges.second + t.intTableSpacing / 2 + t.intTableBorder - t.lngTableLeft;
    if (reach > t.lngTableWidth)
        t.lngTableWidth = reach;
    ++t.intColumn;
    // Each cell goes back up to its row's top, however far the previous cell ran down.
    lngCurY = roundPixel(t.lngRowTop + t.intTableSpacing / 2.0 + t.intTableBorder + t.intTablePadding);
}

void Walk::cellEnd()
{
    TableState &t = innermost();
    // A line height raised by a picture passes this test as well.
    if (textHeight(QStringLiteral("X")) + 4 != lngLineHeight) {
        // The font changed inside the cell: its last line counts whole.
        if (m_printY < lngCurY + lngLineHeight)
            m_printY = lngCurY + lngLineHeight;
        recomputeLineHeight();
    }
    // Measured from the row's top; the largest value among the cells becomes the row height.
    const double reach = m_printY + t.intTablePadding / 2.0 + t.intTableBorder - t.lngRowTop;
    if (reach > t.lngRowHeight)
        t.lngRowHeight = roundPixel(reach);
    if (t.intColumn < 1 || t.intColumn > kMaxCells)
        throw OutsideModel();
    // The next cell's offset. In the example at cell(), with spacing 2, it is 108 + 2 + 1 - 4 =
    // 107.
    t.lngCellX = t.lngCellEdges[t.intColumn - 1].second + t.intTableSpacing + t.intTableBorder - t.lngTableLeft;
    blnCentering = false;
    blnRightAlign = false;
}

void Walk::rowEnd()
{
    TableState &t = innermost();
    if (lngCurY <= t.lngRowTop)
        lngCurY += lngLineHeight;
    lngCurX = lngLeftEdge + lngBlockIndent;
    if (t.lngRowHeight > 0)
        t.lngTableHeight += t.lngRowHeight + t.intTableSpacing / 2 + t.intTableBorder;
    // Frames are drawn here because the cells of a row share one bottom, known only after the last
    // of them.
    if (t.intTableBorder > 0) {
        const int top = roundPixel(t.lngRowTop + t.intTableSpacing / 2.0);
        for (int c = 0; c < std::min(t.intColumn, kMaxCells); ++c)
            mDrawBorder3D(m_surface, m_settings.BackColor, true, t.lngCellEdges[c].first, top,
                          t.lngCellEdges[c].second, t.lngRowTop + t.lngRowHeight);
    }
    // Turns the height into the distance to the next row: 30 with spacing 2 and border 1 becomes
    // 32, the same amount that was added to the table's height.
    t.lngRowHeight = roundPixel(t.lngRowHeight + t.intTableSpacing / 2.0 + t.intTableBorder);
}

void Walk::tableEnd()
{
    TableState &t = innermost();
    if (t.intTableBorder > 0)
        mDrawBorder3D(m_surface, m_settings.BackColor, false, t.lngTableLeft, t.lngTableTop,
                      t.lngTableLeft + t.lngTableWidth, t.lngTableTop + t.lngTableHeight);
    // Replaces the bottom stored at the opening tag, when no row had been placed.
    m_doc.udtElements[t.intTableElement].lngBottom = t.lngTableTop + t.lngTableHeight - 1 + lngLineHeight + 4;
    // The reference t stays usable below, since the records live in a fixed array and closing a
    // table does not erase its own.
    --intTableLevel;
    recomputeLineHeight();
    if (intTableLevel == 0) {
        lngLeftEdge = 4;
        lngRightEdge = roundPixel(m_surface.width());
        blnInTable = false;
    } else {
        lngLeftEdge = udtTables[intTableLevel - 1].lngTableLeft;
    }
    blnCentering = t.blnSavedCentering;
    lngCurY = t.lngTableTop + t.lngTableHeight;
    // What follows a table starts at the left of the text area, not after the last cell's text.
    lngCurX = lngLeftEdge + lngBlockIndent;
}

bool isKind(const HTMLDocument &doc, int element, int kind)
{
    return doc.udtElements[element].lngKind == kind;
}

} // namespace

// Counts the columns in the first row, takes their widths from the first row without spanning
// cells, fits them to the table and gives each cell the sum of the columns it covers. Only rows
// that are direct children of the table are seen. Needs lngPixelWidth to be set, and leaves the
// cells untouched when there are no rows.
void mComputeCellWidths(HTMLDocument &doc, HTMLElement &e)
{
    const int b = e.intBorder;
    const int s = e.intCellSpacing;
    const int w = e.lngPixelWidth;

    std::vector<int> rows;
    for (std::optional<int> c = doc.mblnGetFirstChild(e.intIndex); c; c = doc.mblnGetNextSibling(*c))
        if (isKind(doc, *c, KindRow))
            rows.push_back(*c);
    if (rows.empty())
        return;
    auto cellsOf = [&doc](int row) {
        std::vector<int> cells;
        for (std::optional<int> c = doc.mblnGetFirstChild(row); c; c = doc.mblnGetNextSibling(*c))
            if (isKind(doc, *c, KindCell))
                cells.push_back(*c);
        return cells;
    };
    auto spanOf = [&doc](int element) {
        const HTMLElement &x = doc.udtElements[element];
        // Anything that is not a cell spans nothing, so it affects neither the column count nor
        // the search for a reference row.
        return x.lngKind == KindCell ? x.intColSpan : 0;
    };

    long long columns = 0;
    for (int c : cellsOf(rows.front()))
        columns += spanOf(c);
    const int n = int16(columns);
    // What remains for cell contents and padding after borders and gaps: a width of 300 with
    // border 1, spacing 2 and 3 columns leaves 300 - 2 - 2 - 6 - 4 = 286.
    const int available = int16((long long)w - 2LL * b - s - (long long)n * 2 * b - (long long)s * (n - 1));

    int reference = -1;
    for (int r : rows) {
        bool spanned = false;
        for (std::optional<int> c = doc.mblnGetFirstChild(r); c; c = doc.mblnGetNextSibling(*c))
            if (spanOf(*c) > 1)
                spanned = true;
        if (!spanned) {
            reference = r;
            break;
        }
    }

    // Columns that the reference row does not reach keep the width 0.
    std::array<float, kMaxCells> width{};
    float given = 0;
    int unspecified = 0;
    if (reference >= 0) {
        int k = 0;
        for (int c : cellsOf(reference)) {
            if (k >= kMaxCells)
                throw OutsideModel();
            const float cw = doc.udtElements[c].sngCellWidth;
            if (cw < 1) {
                width[k] = cw * float(available);
                given += width[k];
            } else if (cw > 1) {
                width[k] = cw;
                given += width[k];
            } else {
                // 1 marks a column without a width until the shares are handed out below.
                width[k] = 1;
                ++unspecified;
            }
            ++k;
        }
    } else {
        // Each row has a spanning cell, so no single column's width can be read and all get an
        // equal part.
        if (n <= 0 || n > kMaxCells)
            throw OutsideModel();
        for (int k = 0; k < n; ++k)
            width[k] = float(double(available) / n);
    }
    if (unspecified > 0) {
        // The division drops a remainder: 200 pixels left for 3 columns give 66 each.
        const int share = roundPixel(double(available) - given) / unspecified;
        for (float &x : width)
            if (x == 1.0f)
                x = float(share);
    }
    // Guards the loops below, which index the fixed array up to n.
    if (n > kMaxCells || n < 0)
        throw OutsideModel();
    float total = 0;
    for (int k = 0; k < n; ++k)
        total += width[k];
    // A table with a width in pixels is widened to hold its columns. One given as a fraction keeps
    // its width here.
    if (total > 1 && e.sngTableWidth > 1 && total > w) {
        e.lngPixelWidth = roundPixel(total);
    } else if (total < w && total > 0) {
        // Scales the columns to fill the available space: 50 and 150 with 286 available become
        // 71.5 and 214.5. A total between the available space and the table's width is shrunk in
        // the same way.
        for (int k = 0; k < n; ++k)
            width[k] = width[k] / total * float(available);
    }
    for (int r : rows) {
        int counter = 0;
        for (int c : cellsOf(r)) {
            HTMLElement &cell = doc.udtElements[c];
            // A spanning cell also covers the borders and gaps between its columns. Across columns
            // of 100 and 80 with border 1 and spacing 2 it gets 4 + 100 + 80 = 184.
            int cw = int16((long long)(2 * b + s) * (cell.intColSpan - 1));
            for (int span = 0; span < cell.intColSpan; ++span) {
                if (counter >= kMaxCells)
                    throw OutsideModel();
                cw = int16(double(float(cw) + width[counter]));
                ++counter;
            }
            cell.intCellWidth = cw;
        }
    }
}

// With blnLayout set it runs the walk and replaces the recorded drawing; otherwise it replays the
// last recording, so a layout pass has to come first for anything but the background to appear.
void mRenderDocument(HTMLDocument &doc, bool blnLayout, const RenderSettings &settings,
                     const TextMetrics &metrics, DrawingSurface &surface, int lngScrollOffset)
{
    // Layout works in document pixels, so the scroll offset applies to replaying only.
    const int offset = blnLayout ? 0 : lngScrollOffset;
    surface.clear(settings.BackColor);
    try {
        if (!doc.strBackground.isEmpty())
            mDrawBackground(surface, doc.strBackground, offset);
    } catch (const std::exception &) {
        // A background that fails ends the pass here, and the earlier recording and blnLaidOut
        // stay as they were.
        return;
    }
    if (!blnLayout) {
        replay(doc.udtDrawing, surface, offset);
        return;
    }
    RecordingSurface recorder(&surface, metrics, surface.width(), surface.height());
    Walk walk(doc, settings, metrics, recorder);
    try {
        walk.run();
    } catch (const std::exception &) {
        // The walk ends here; what was drawn and stored so far stays.
    }
    // Reached after a failed walk too, so the part that was laid out is kept and counts as a
    // finished layout.
    doc.udtDrawing = recorder.takeOps();
    doc.blnLaidOut = true;
}

// Takes the maximum over the whole list because the last element need not reach lowest: an earlier
// cell of the same row can be taller. An empty document gives 0.
int documentBottom(const HTMLDocument &doc)
{
    int bottom = 0;
    for (const HTMLElement &e : doc.udtElements)
        bottom = std::max(bottom, e.lngBottom);
    return bottom;
}

} // namespace html
