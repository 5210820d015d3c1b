#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>

class QTextDocument;

namespace report {

// An entry of the PDF's outline: a topic, or a group of topics that opens at its first one.
struct VoceSommario
{
    QString titolo;
    QString ancora;            // the <a name> the entry leads to
    QList<VoceSommario> figli; // shown under it
};

// The manual as HTML, given the page (from 1) of each anchor the previous layout found: the
// contents list numbers its entries with them, and is the same size with or without them.
using HtmlManuale = std::function<QString(const QHash<QString, int> &pagine)>;

// Moves page breaks so that a heading never ends a page, a paragraph is never split across two,
// and the last page of a part is not left with a few lines of it: a part is what lies between
// two of the anchors named (a topic). The document is laid out on pages of height altezza.
void ImpaginaManuale(QTextDocument &doc, qreal altezza, const QStringList &ancore);

// The page (from 1) of every anchor of the anchors named, in the document laid out on pages of
// height altezza.
QHash<QString, int> PagineAncore(const QTextDocument &doc, qreal altezza, const QStringList &ancore);

// The manual as an A4 PDF with numbered pages: links to "#anchor" lead to their anchor's page,
// and the outline holds the entries given. Throws std::runtime_error when it cannot be made.
QByteArray ManualeInPdf(const HtmlManuale &html, const QString &titolo, const QList<VoceSommario> &sommario);

} // namespace report
