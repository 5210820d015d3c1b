#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The summary manual: the pages of the help folder in one document, in the order of its
// contents, for the PDF built with the program.

// A group of the contents: its heading and the pages it lists.
struct SezioneManuale {
    QString titolo;
    QStringList pagine;
};

struct ManualeComposto {
    QString titolo;
    QStringList pagine;              // file names of the pages taken, in their order
    QHash<QString, QString> titoli;  // the title of each page taken
    QList<SezioneManuale> sezioni;   // the contents' groups, in their order

    // The whole document, one page of the help after another. The contents list gives each
    // entry its page of numeri (keyed by the anchor of its topic), empty where it has none;
    // links between pages lead to the anchor of their topic.
    QString html(const QHash<QString, int> &numeri = {}) const;

    QString indice;         // the contents' body, made ready for print
    QStringList corpi;      // the body of each page, made ready for print
};

// Whether a page (its text) belongs to the edition: a page with <meta name="edizione"
// content="..."> belongs to the editions it lists, any other to both.
bool PaginaDellEdizione(const QString &testo, const QString &edizione);

// The text of a page as the edition reads it, in the help window and in the PDF alike: a passage
// between <!--solo Vadez--> and <!--fine solo--> is kept only in the editions it names; a link to
// a page the edition has not (inEdizione answers false) becomes its plain text, a list entry that
// is only such a link goes, and so does a related-topics heading left with no entry.
QString TestoPerEdizione(const QString &testo, const QString &edizione,
                         const std::function<bool(const QString &pagina)> &inEdizione);

// The anchor that opens a page in the document, and the one of the contents.
QString AncoraArgomento(const QString &pagina);
inline constexpr char kAncoraSommario[] = "sommario";

// Reads the contents page indice (by default "index.html") and the topic pages of cartella for
// the edition named (a page with <meta name="edizione" content="..."> belongs to the editions it
// lists, any other to both). Pages of the edition the contents do not link come after the linked
// ones, by topic number; links to pages left out become plain text. titolo heads the first page.
// Throws std::runtime_error when the contents cannot be read.
ManualeComposto ComponiManuale(const QString &cartella, const QString &titolo, const QString &edizione = {},
                               const QString &indice = QStringLiteral("index.html"));
