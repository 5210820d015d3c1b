#pragma once

// report::Document: the paginated document every printed report is built into, then shown by
// the preview window, printed, saved as PDF (Renderer.h) and as RTF (RtfWriter.h). The document
// is built once; showing, printing and saving read the same laid-out pages.
//
// The builders call it the way the reports' print-preview control was driven; the operations
// map one to one:
//
//   paper, orientation (before the start)   setPaperSize(PaperSize::A4 = 9), setOrientation(0/1)
//   start, end document                     startDoc(), endDoc()
//   margins (left read back)                setMarginLeft/Right/Top/Bottom(Length), marginLeft()
//   header, footer distance                 setHeaderDistance(), setFooterDistance() (kept, unused)
//   font name, size, bold                   setFontName(), setFontSize(points), setFontBold()
//   alignment codes 0, 4, 6, 7, 8           setTextAlign(TextAlign)
//   space before, after each paragraph      setSpaceBefore(Length), setSpaceAfter(Length)
//   paragraph (CR LF breaks lines)          paragraph(text)
//   text run                                text(text): like a paragraph, but the position stays
//                                           at the end of its last line and no space is added
//   current x, y                            setCurrentX/Y(Length), currentX(), currentY() (twips)
//   text width                              textWidth(text): twips in the current font
//   new page                                newPage()
//   (none: a block kept on one page)        keepTogether(build)
//   table border code 0, 3, 7, 10           setTableBorder(TableBorder)
//   (none: a table centred in the text)     setTableAlign(TableAlign)
//   table start, add rows, end              startTable(), addTable(format, header, body), endTable()
//   cell setting 7, 17, 19, 20, 21, 24, 25  tableCell(TableCellSetting, Cells, value)
//   shapes: fill colour, style codes        setBrushColor(), setPenStyle(), setBrushStyle()
//   rectangle, text box, line               drawRectangle(), drawTextBox(), drawLine()
//   page count (after the end)              pageCount()
//   overlay on page n                       startOverlay(n), endOverlay()
//   export file name and format             setExportFile(), setExportFormat(): kept only; the
//                                           window saves the built document (RtfWriter.h)
//   clear, save, load                       clear(), save(path), load(path)
// and, for the frame every report draws once the page count is known, drawPageFrame(): it runs
// the overlay loop itself and is what the RTF form turns into its header and footer, so builders
// use it rather than overlays of their own (which only the drawn pages carry).
//
// Lengths are Length texts ("10mm", "0.75cm") or Length::fromMm(); read-backs are in twips.
// Pages are numbered from 1 in the operations (startOverlay) and indexed from 0 in page().
//
// Layout rules (what a reader of a report will otherwise guess wrong):
//  - Text is measured with QFontMetricsF on fonts sized in twips, so the layout does not depend
//    on the screen or printer; "Arial", "Times New Roman" and "Courier New" are measured and
//    drawn with their metric-compatible Liberation fonts. A QGuiApplication must exist.
//  - A paragraph starts at the current x and wraps at the right margin; its lines never cross
//    the bottom margin (the next page begins instead). Afterwards x is the left margin again.
//  - A table starts at the left margin and the current y, in the font current at startTable()
//    (cells change size and bold through their settings); setTableAlign() centres it between the
//    margins, or ends it at the right one, when it is narrower than the text area. Rows are never split. A table keeps the column widths it is given: one wider than the
//    text area runs into the right margin, and only when it would leave the paper is it moved
//    left; it is never shrunk or clipped. The header row is repeated on continuation pages.
//    A table without body rows prints nothing, not even its header; a header made only of
//    empty cells ("||||") prints no row.
//  - Overlays are drawn on a finished page at absolute positions, with no page breaks.

#include "foundation/report/Units.h"

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

namespace report {

enum class PaperSize { A4 = 9 };
enum class Orientation { Portrait = 0, Landscape = 1 };

// Alignment codes: horizontal part = code % 3 (0 left, 1 centre, 2 right); vertical part, which
// only text boxes and table cells use = code / 3 (0 top, 1 middle, 2 top as well: "left",
// "centred" and "right" of the paragraphs).
enum class TextAlign {
    LeftTop = 0,
    CenterTop = 1,
    RightTop = 2,
    LeftMiddle = 3,
    CenterMiddle = 4, // "centred in a box"
    RightMiddle = 5,
    Left = 6,
    Center = 7,
    Right = 8,
};

// Table rulings: 0 none; 3 a rule above and below the table and under the header; 7 every cell
// ruled; 10 a box around the table and a rule under the header. Other codes rule every cell.
enum class TableBorder { None = 0, TopBottom = 3, Grid = 7, BoxBelowHeader = 10 };

// Where a table narrower than the text area stands between the margins.
enum class TableAlign { Left = 0, Center = 1, Right = 2 };

enum class TableCellSetting {
    RowHeight = 7, // minimum height, a Length
    ColSpan = 17,  // columns spanned, counting the cell itself
    Align = 19,    // TextAlign or its int code
    BackColor = 20,
    ForeColor = 21, // QColor, or an int in the (blue << 16 | green << 8 | red) form of RGB()
    FontSize = 24,  // points
    FontBold = 25,
    Setting41 = 41, // accepted; has no visible effect
};

// Pen style codes: 0 solid, 1 thin solid, 2 dashed, 5 none. Brush: 0 solid fill, 1 transparent.
enum class PenStyle { Solid = 0, Thin = 1, Dash = 2, None = 5 };
enum class BrushStyle { Solid = 0, Transparent = 1 };

enum class ExportFormat { None = 0, Rtf = 4 };

// Which cells a table setting addresses; rows and columns count from 1, row 0 is the header.
struct Cells
{
    static constexpr int kAll = -1;
    int row1 = kAll;
    int col1 = kAll;
    int row2 = kAll; // kAll: the same as row1
    int col2 = kAll; // kAll: the same as col1

    static Cells all() { return {}; }
    static Cells row(int r) { return {r, kAll, r, kAll}; }
    static Cells column(int c) { return {kAll, c, kAll, c}; }
    static Cells cell(int r, int c) { return {r, c, r, c}; }
    static Cells range(int r1, int c1, int r2, int c2) { return {r1, c1, r2, c2}; }
};

struct FontSpec
{
    QString name = QStringLiteral("Arial");
    double size = 10.0; // points
    bool bold = false;

    // The font to measure and draw with: the mapped family, sized in twips as pixels.
    QFont toQFont() const;
    bool operator==(const FontSpec &) const = default;
};

// The family that stands in for a font the reports name ("Arial" -> "Liberation Sans").
QString substituteFamily(const QString &name);

struct Pen
{
    PenStyle style = PenStyle::Solid;
    QColor color = Qt::black;
};

// One thing drawn on a page; coordinates in twips from the page's top left corner.
struct PageItem
{
    enum class Kind { Text, Box, Line };
    Kind kind = Kind::Text;
    QRectF rect;       // Text: the line's ink box (left = where the text starts); Box: the box
    QLineF line;       // Line only
    QString text;      // Text only: one line, no breaks
    FontSpec font;     // Text only
    QColor color = Qt::black; // Text colour
    QColor fill;       // Box: invalid = no fill
    Pen pen;           // Box and Line; PenStyle::None draws no outline
    double radiusX = 0, radiusY = 0;
    std::optional<QRectF> clip; // Text drawn inside a clipped text box
};

} // namespace report

// Moved in memory as a block when a page's list grows (every member is relocatable).
Q_DECLARE_TYPEINFO(report::PageItem, Q_RELOCATABLE_TYPE);

namespace report {

struct Page
{
    QSizeF size; // twips
    Orientation orientation = Orientation::Portrait;
    QList<PageItem> items; // in drawing order

    QList<PageItem> texts() const;
};

// What the reports print on every page once the page count is known.
struct PageFrame
{
    QString title;    // program title and version, bold, at the left margin
    QString titleRight; // bold on the same line, ending where the page label ends; empty: none
    QString userLine; // user name " - " company, at the left margin on the footer line
    Length headerY = "0.75cm";
    Length footerY = "28.45cm";
    double labelRightMm = 190; // where "Pagina p di n" ends
    QString fontName = QStringLiteral("Arial");
    double fontSize = 10;
};

// The flow of the document as the builder wrote it, kept for the RTF writer.
struct FlowCell
{
    QString text;
    double width = 0; // twips, spans included
    int align = 6;
    QColor back, fore = Qt::black;
    double fontSize = 10;
    bool bold = false;
};
struct FlowRow
{
    QList<FlowCell> cells;
    double minHeight = 0;
    bool header = false;
};
struct FlowBlock
{
    enum class Kind { Paragraph, Table, PageBreak, TextBox, Shape };
    Kind kind = Kind::Paragraph;
    int page = 0;      // where it starts (index from 0)
    int endPage = 0;   // where it ends
    double top = 0;    // laid-out top of the block on that page, after any space before
    double bottom = 0; // laid-out bottom on the page where it ends
                       // (Shape: both where the flow stood when it was drawn)
    bool startsAfterOverflow = false; // the layout moved it to a new page by itself
    QString text;      // Paragraph, TextBox
    FontSpec font;
    int align = 6;
    double spaceBefore = 0, spaceAfter = 0, left = 0; // left: twips from the left margin
    double marginLeft = 0; // that margin: the one it was laid out with, twips from the paper's edge
    bool textRun = false;
    QRectF rect;       // TextBox; Shape: its bounds
    QColor boxFill;    // TextBox drawn with fill: its brush (invalid: none)
    bool boxOutline = false; // TextBox drawn with fill and a visible pen
    QList<FlowRow> rows; // Table
    double tableLeft = 0;
    TableBorder border = TableBorder::None;
    TableAlign tableAlign = TableAlign::Left;
    PageItem shape;    // Shape: a rectangle or a line drawn outside an overlay, as drawn
    bool keepTogether = false; // written inside Document::keepTogether()
    bool keepWithNext = false; // ... and not the last block written there
};

class Document
{
public:
    Document();

    // Page set-up, before startDoc().
    void setPaperSize(PaperSize paper);
    void setOrientation(Orientation orientation);
    Orientation orientation() const { return m_orientation; }
    QSizeF pageSize() const; // twips

    void startDoc();
    void endDoc();
    bool isBuilding() const { return m_building; }

    void setMarginLeft(const Length &value);
    void setMarginRight(const Length &value);
    void setMarginTop(const Length &value);
    void setMarginBottom(const Length &value);
    double marginLeft() const { return m_marginLeft; }
    double marginRight() const { return m_marginRight; }
    double marginTop() const { return m_marginTop; }
    double marginBottom() const { return m_marginBottom; }
    void setHeaderDistance(const Length &value) { m_headerDistance = value.twips(); }
    void setFooterDistance(const Length &value) { m_footerDistance = value.twips(); }

    void setFontName(const QString &name) { m_font.name = name; }
    void setFontSize(double points) { m_font.size = points; }
    void setFontBold(bool bold) { m_font.bold = bold; }
    const FontSpec &font() const { return m_font; }

    void setTextAlign(TextAlign align) { m_align = static_cast<int>(align); }
    TextAlign textAlign() const { return static_cast<TextAlign>(m_align); }
    void setSpaceBefore(const Length &value) { m_spaceBefore = value.twips(); }
    void setSpaceAfter(const Length &value) { m_spaceAfter = value.twips(); }

    void paragraph(const QString &text);
    void text(const QString &text);

    void setCurrentX(const Length &value) { m_x = value.twips(); }
    void setCurrentY(const Length &value) { m_y = value.twips(); }
    double currentX() const { return m_x; }
    double currentY() const { return m_y; }
    int currentPage() const { return m_page + 1; }

    double textWidth(const QString &text) const;

    void newPage();

    // Writes what `build` writes as one block that stays on one page: when it would run from one
    // page onto the next and did not start at the top of its page, it is laid out again from the
    // top of a new page (the layout's break, as when text overflows). A block taller than a page
    // still runs on. The RTF form asks the reader the same (keep with next, lines together).
    // Inside a keepTogether() a nested one is part of the outer block.
    void keepTogether(const std::function<void()> &build);

    void setTableBorder(TableBorder border) { m_tableBorder = border; }
    // Applies to the tables laid out after it, until changed.
    void setTableAlign(TableAlign align) { m_tableAlign = align; }
    TableAlign tableAlign() const { return m_tableAlign; }
    void startTable();
    // format: "<+72.5mm|>27.5mm|^30mm" (alignment mark, optional "+", width); header and body:
    // cells split by "|", CR LF breaks a line inside a cell. The first call of a table fixes
    // its columns and header; every call adds one body row. Outside startTable()/endTable()
    // the call prints a table of its own at once.
    void addTable(const QString &format, const QString &header, const QString &body);
    // The same with the body row's cells one by one, so that a cell may hold "|" (a movement's
    // description typed by the user).
    void addTable(const QString &format, const QString &header, const QStringList &cells);
    // Settings given before endTable() apply to the table in progress, in the order given.
    void tableCell(TableCellSetting setting, const Cells &cells, const QVariant &value);
    void tableCell(TableCellSetting setting, const Cells &cells, TextAlign align)
    {
        tableCell(setting, cells, QVariant(static_cast<int>(align)));
    }
    void endTable();

    void setBrushColor(const QColor &color) { m_brushColor = color; }
    void setPenColor(const QColor &color) { m_pen.color = color; }
    void setPenStyle(PenStyle style) { m_pen.style = style; }
    void setBrushStyle(BrushStyle style) { m_brushStyle = style; }
    void drawRectangle(const Length &left, const Length &top, const Length &right,
                       const Length &bottom, const Length &radiusX = "0",
                       const Length &radiusY = "0");
    // With fill the box is outlined with the pen and filled with the brush; the text is aligned
    // in the box by the current alignment code.
    void drawTextBox(const QString &text, const Length &left, const Length &top,
                     const Length &width, const Length &height, bool wrap = true,
                     bool clip = true, bool fill = false);
    void drawLine(const Length &x1, const Length &y1, const Length &x2, const Length &y2);

    int pageCount() const { return static_cast<int>(m_pages.size()); }
    const Page &page(int index) const { return m_pages.at(index); }
    const QList<Page> &pages() const { return m_pages; }

    // Page numbered from 1. Outside the page range the call is refused (std::out_of_range).
    void startOverlay(int page);
    void endOverlay();

    // Ends the document when still open, then draws the frame on every page: the title at
    // (left margin, headerY) in bold, the user line at (left margin, footerY) and the label
    // "Pagina p di n" ending at labelRightMm, its width rounded to whole millimetres half to
    // even. On a page too short for the footer line (landscape) the line keeps its distance
    // from the bottom edge that it has on a portrait A4 page.
    void drawPageFrame(const PageFrame &frame);
    const std::optional<PageFrame> &pageFrame() const { return m_frame; }
    // Where the frame's footer line lies on the page (twips), after the landscape rule.
    double frameFooterY() const;

    void setExportFile(const QString &path) { m_exportFile = path; }
    QString exportFile() const { return m_exportFile; }
    void setExportFormat(ExportFormat format) { m_exportFormat = format; }

    void clear();
    // The built document in a file of its own format, and back; load replaces this document.
    // Both return false with a message in error when the file cannot be written or read.
    bool save(const QString &path, QString *error = nullptr) const;
    bool load(const QString &path, QString *error = nullptr);

    // The text of a page in reading order: items on one line joined by a tab, lines by "\n".
    QString pageText(int index) const;
    // Every text of the page, in drawing order (what a test looks for).
    QStringList pageTexts(int index) const;

    const QList<FlowBlock> &flow() const { return m_flow; }

private:
    struct Column
    {
        double width = 0;
        int align = 6;
    };
    struct CellSettingEntry
    {
        TableCellSetting setting;
        Cells cells;
        QVariant value;
    };
    struct PendingTable
    {
        QList<Column> columns;
        QStringList header;
        bool hasHeader = false;
        QList<QStringList> body;
        QList<CellSettingEntry> settings;
        FontSpec font;
    };

    void ensureStarted();
    Page &pageRef() { return m_pages[m_page]; }
    void appendPage();
    bool inOverlay() const { return m_overlayPage >= 0; }
    double bottomLimit() const;
    void addText(const QRectF &lineBox, const QString &text, const FontSpec &font, int align,
                 const QColor &color, std::optional<QRectF> clip = std::nullopt);
    void addMeasuredText(const QRectF &lineBox, const QString &text, double width,
                         const FontSpec &font, int align, const QColor &color,
                         std::optional<QRectF> clip = std::nullopt);
    void layoutText(const QString &text, bool textRun);
    void layoutTable(const PendingTable &table);
    void addShapeToFlow(const PageItem &shape);

    QList<Page> m_pages;
    QList<FlowBlock> m_flow;
    int m_page = 0;
    int m_overlayPage = -1;
    bool m_building = false;
    bool m_pageTouched = false;
    Orientation m_orientation = Orientation::Portrait;
    double m_marginLeft, m_marginRight, m_marginTop, m_marginBottom;
    double m_headerDistance = 0, m_footerDistance = 0;
    double m_x = 0, m_y = 0;
    FontSpec m_font;
    int m_align = 6;
    double m_spaceBefore = 0, m_spaceAfter = 0;
    TableBorder m_tableBorder = TableBorder::None;
    TableAlign m_tableAlign = TableAlign::Left;
    std::optional<PendingTable> m_table;
    Pen m_pen;
    QColor m_brushColor = Qt::white;
    BrushStyle m_brushStyle = BrushStyle::Solid;
    std::optional<PageFrame> m_frame;
    int m_keepDepth = 0;
    QString m_exportFile;
    ExportFormat m_exportFormat = ExportFormat::None;
};

// Word wrap used by the layout: hard breaks at CR LF, LF or CR, then greedy wrapping at blanks
// within width (twips); a word longer than the width is cut between characters. An empty text
// gives one empty line.
QStringList wrapText(const QString &text, const FontSpec &font, double width, bool wrap = true);
double lineHeight(const FontSpec &font);

} // namespace report
