#pragma once

#include <QString>
#include <QStringList>

// The summary manual: every page of the help folder in one document, in the order of its index,
// for the PDF built with the program.
struct ManualeComposto {
    QString html;        // the whole document, one page of the help after another
    QStringList pagine;  // file names of the pages taken, in their order
};

// Reads "index.html" and the topic pages of cartella. Pages the index does not link come after
// the linked ones, by topic number; links become plain text (a printed page follows none).
// titolo heads the first page. Throws std::runtime_error when the index cannot be read.
ManualeComposto ComponiManuale(const QString &cartella, const QString &titolo);
