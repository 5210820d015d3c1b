#pragma once

// The RTF form of a report::Document, written from the flow the builder produced (paragraphs,
// tables, page breaks, text boxes), not from the drawn pages, so that a word processor can edit
// it. The page frame becomes the RTF header and footer, with PAGE and NUMPAGES fields, so every
// page the reader lays out carries "Pagina p di n".
//
// Rectangles and lines drawn among the flow become drawing objects (\shp) with the pen's width,
// colour and dashes and the brush's fill: across from the paper's left edge, and down from a
// paragraph of one twip written where the flow stood when they were drawn, so that a reader
// who lays the text out a little differently keeps them beside the same text.
// A table the layout centred or ended at the right margin (Document::setTableAlign) is written
// so (\trqc, \trqr); every block keeps its place when the builder moved the left margin while
// laying it out, the page having the document's last margins.
// Known limits: text boxes become frames positioned on the page, with their fill and outline
// but without vertical centring; overlays other than the page frame are not written.
// Header rows are marked to repeat on every page, which LibreOffice ignores when it reads RTF.
// Blocks the builder kept on one page (Document::keepTogether) carry keep-with-next on their
// paragraphs and rows; space before and after each paragraph is written as the layout used it. Text outside ASCII is escaped as code page 1252 (\'e0 for "à",
// \'80 for the euro sign) and, beyond it, as \uN? Unicode escapes.

#include "foundation/report/Document.h"

#include <QByteArray>
#include <QString>

namespace report {

QByteArray toRtf(const Document &document);

// Escapes one text for an RTF body: "\", "{", "}" and non-ASCII characters; line breaks become
// \line and tabs \tab.
QByteArray rtfEscape(const QString &text);

// Writes the file in one step (a failed write leaves any previous file as it was).
bool writeRtf(const Document &document, const QString &path, QString *error = nullptr);

} // namespace report
