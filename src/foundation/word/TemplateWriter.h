#pragma once

#include "foundation/word/Document.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <variant>

namespace word {

// A piece of a paragraph; a non-empty `bookmark` encloses the text in a bookmark of that name.
struct TextSpan {
    QString text;
    QString bookmark;
    bool bold = false;
};

struct ParagraphSpec {
    QList<TextSpan> spans;
    Alignment alignment = Alignment::Left;
    bool bold = false;
    double sizePoints = 0; // 0: the template's font size
    // Kept on the page of the block that follows it / never broken across two pages.
    bool keepWithNext = false;
    bool keepLines = false;

    // Markup for short sources: "Data: {datafinale}" puts the empty bookmark "datafinale" after
    // the text, "{inizio:_}" a bookmark enclosing "_"; "{{" and "}}" are literal braces.
    static ParagraphSpec parse(const QString &markup);
};

// Rows of cells, each cell one paragraph. spans[row][cell] > 1 makes a cell span that many grid
// columns; the last cell of a row spans whatever the row leaves of the widest row.
//
// Every row is kept whole on one page. The first headingRows rows are the table's headings:
// bold, centred, shaded, and repeated at the top of every page the table runs onto. The other
// cells take the alignment of the grid column they start in (a cell aligned on its own keeps
// its alignment), so amount columns can be right-aligned once for the rows a filler adds.
struct TableSpec {
    QList<QList<ParagraphSpec>> rows;
    QList<QList<int>> spans;
    QList<int> columnWidthsTwips; // empty: the text width shared equally
    // The widths are proportions: the columns share the whole text width in that ratio (a
    // report's widths in millimetres, scaled to the page of the template).
    bool fitWidths = false;
    QList<Alignment> columnAlignments; // by grid column; missing: left
    int headingRows = 0;
    bool borders = true;
    // Rows kept on one page together; keepWithNext also keeps the last row with what follows.
    bool keepTogether = false;
    bool keepWithNext = false;

    // Cell markup as ParagraphSpec::parse; a leading "^N " spans N columns ("^2 Totale"), then a
    // leading "!" makes the cell bold ("^2 !Totale").
    static TableSpec fromRows(const QList<QStringList> &markupRows);
};

using BlockSpec = std::variant<ParagraphSpec, TableSpec>;

struct AutoTextSpec {
    QString name;
    QList<BlockSpec> blocks;
};

// What a template holds: A4 portrait, 2 cm margins, Arial 10 unless a paragraph says otherwise.
// The page header is bold, like the title line of the printed reports.
// The footer always ends with "Pagina p di n" (page fields) against the right margin, after the
// footer text and whatever a filler types at the footer's start.
struct TemplateSpec {
    QString headerText;
    QString footerText;
    bool pageNumbers = true;
    QList<BlockSpec> body;
    QList<AutoTextSpec> autoText;
    QString fontFamily = QStringLiteral("Arial");
    double fontSizePoints = 10.0;
    bool landscape = false;
    // Page margins in twips: left, right, top, bottom.
    int marginLeft = 1134, marginRight = 1134, marginTop = 1134, marginBottom = 1134;
};

// Reads a template from its readable source, one statement a line:
//   # comment
//   header: <text>                 page header          footer: <text>   page footer
//   font: <family> <size>          default font, e.g. "font: Arial 10"
//   page: landscape                A4 landscape (portrait otherwise)
//   margins: <l> <r> <t> <b>       page margins in millimetres ("15mm 15mm 20mm 20mm"), or one for all
//   p: <markup>                    a paragraph (markup as ParagraphSpec::parse); "p:" alone is empty
//   center: / right: / justify: / bold: <markup>    the same, aligned or bold
//   title: <markup>                a title: centred, bold, 12 points
//   | <cell> | <cell> | ...        a table row; consecutive rows make one table ("^N " spans,
//                                  "!" bold cells)
//   widths: <w> <w> ...            column widths of the table that follows (or is being read):
//                                  twips, or millimetres with "mm" ("7.5mm"); with a leading
//                                  "fit" the widths are proportions of the whole text width
//   align: <l|c|r|j> ...           alignment of each grid column of that table
//   heading: <n>                   its first n rows are headings, repeated on every page
//   borders: none | all            that table without rules (ruled otherwise)
//   keep: on | off                 the blocks between "on" and "off" (or the end of the story)
//                                  stay together on one page, each paragraph whole: a band of
//                                  totals and the sentence under it never part
//   autotext: <name>               what follows, up to "end" or the next entry, is that AutoText entry
// In texts, "\t" is a tab, "\l" a line break, "\|" a literal bar, "\\" a backslash.
// Throws Error(InvalidPackage) naming the line that cannot be read.
TemplateSpec parseTemplateSource(const QString &source);

// Writes a valid Word template (a zip of WordprocessingML parts) to `path`. Throws Error(SaveFailed).
void writeTemplate(const TemplateSpec &def, const QString &path);

} // namespace word

namespace word {

// Builds every "<name>.txt" source of `sourceFolder` into `targetFolder`/<name> (so
// "Riepilogo.dot.txt" gives "Riepilogo.dot") and returns the names written. Throws Error naming
// the source that fails.
QStringList buildTemplates(const QString &sourceFolder, const QString &targetFolder);

} // namespace word
