#pragma once

// Drawing the laid-out pages of a report::Document: on screen, on a printer, into a PDF file.
// Every target draws the same page items, so what the preview shows is what is printed.

#include "foundation/report/Document.h"

#include <QString>

class QPainter;
class QPagedPaintDevice;

namespace report {

// Draws a page with the painter's logical unit taken as one twip, origin at the paper's top left
// corner; the caller sets the transform that maps twips to its device.
void paintPage(QPainter &painter, const Page &page);

// Prints pages from..to (numbered from 1, both included) on a paged device (a QPrinter set to
// full page, or a QPdfWriter), one device page each, A4 in the page's orientation, no margins.
// Returns false with a message in error when the device cannot be painted on.
bool paintPages(QPagedPaintDevice &device, const Document &document, int from, int to,
                QString *error = nullptr);

// What a PDF file says about itself. An empty title is the file's name without extension; an
// empty creator the document's frame title (the program title and version), or "Velsor".
struct PdfInfo
{
    QString title;
    QString creator;
};

// Writes every page of the document into a PDF file (overwriting it, whole or not at all), through
// the document's own PDF writer (PdfWriter.h), or painted through QPdfWriter when that writer
// cannot draw the document exactly.
bool writePdf(const Document &document, const QString &path, QString *error = nullptr, const PdfInfo &info = {});

// The same, always painted through QPdfWriter.
bool writePdfPainted(const Document &document, const QString &path, QString *error = nullptr,
                     const PdfInfo &info = {});

} // namespace report
