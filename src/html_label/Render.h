#pragma once

// The layout and drawing of an HTMLLabel document.
//
// The layout pass walks the elements in document order from the first BODY (or NOFRAMES)
// element, never element 0, to the end, and places text word by word with wrapping, the text
// styles, paragraphs and line breaks, rules, lists, block quotes, headings, centred text, images,
// links and tables. It stores on every element where it landed (lngTop, lngLeft, lngBottom,
// lngRight, lngIndent; list numbers; image sizes; table and cell widths) and draws the document
// from its top; what it draws is kept in udtDrawing.
//
// A paint pass draws the part of that record that reaches into the view at a scroll offset: the
// document is not walked again, so a view scrolled into a bold run or a heading draws it bold and
// at the heading's size.
//
// Layout rules worth knowing (all positions whole pixels, rounded halves to even):
//  - the text area starts 4 pixels in from the left and the first line 4 pixels down; a line is
//    the height of "X" in the current font plus 4; one indent step is twice the width of "W";
//  - a line breaks only between words, before the word that would come within 4 pixels of the
//    right edge; a word wider than the line still moves down a line and is drawn there whole;
//  - there is no stack of fonts: any /FONT returns to the default font and also ends bold,
//    italic, underline and the link colour;
//  - centred and right-aligned text is laid out a line at a time, and every such line, the last
//    one included, ends with a line break;
//  - lists and tables nest at most 16 deep, and a table row holds at most 17 cells; beyond that,
//    or at a table tag with no table open, the walk ends and what was laid out so far stays.
//    Once a FONT element has been met, a failing element is only skipped and the walk goes on.

#include "html_label/Colours.h"
#include "html_label/HTMLDocument.h"
#include "html_label/Surface.h"

namespace html {

struct RenderSettings
{
    qint32 BackColor = kSystemButtonFace;
    QString DefaultFontName = QStringLiteral("Arial");
    float DefaultFontSize = 10;
    bool EnableAnchors = false;
};

// blnLayout true: the layout pass (from the top, no scroll offset); false: the paint pass at
// lngScrollOffset pixels. Both clear the surface to BackColor and tile the background picture
// first. A paint pass before any layout pass of the document draws only the background.
void mRenderDocument(HTMLDocument &doc, bool blnLayout, const RenderSettings &settings,
                     const TextMetrics &metrics, DrawingSurface &surface, int lngScrollOffset = 0);

// The width of every cell of a table, from the table's lngPixelWidth, BORDER and CELLSPACING and
// the cells' WIDTH and COLSPAN; may raise lngPixelWidth when the cells' widths in pixels exceed a
// width given in pixels. Throws std::runtime_error where the table is outside the model (more
// than 17 columns, a width beyond 16 bits).
void mComputeCellWidths(HTMLDocument &doc, HTMLElement &table);

// The bottom of the document: the largest lngBottom the layout stored.
int documentBottom(const HTMLDocument &doc);

} // namespace html
