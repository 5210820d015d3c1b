#pragma once

// The report document's own PDF form: each page one content stream, text as glyph runs of
// embedded subset fonts placed where Qt places them on screen and on the printer, boxes and lines
// as Qt strokes them. Much smaller and faster than painting through QPdfWriter, which writes and
// compresses every glyph as a positioning command of its own.

#include "foundation/report/Document.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace report {

struct PdfMetadata
{
    QString title;
    QString creator;
};

// The whole file in memory, or nothing when the document holds something this writer cannot draw
// exactly as Qt would (a character the font has no glyph for, a script that needs shaping, a font
// without TrueType outlines, a translucent colour): the caller then paints it through Qt.
std::optional<QByteArray> buildPdf(const Document &document, const PdfMetadata &meta);

} // namespace report
