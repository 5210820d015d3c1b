#pragma once

#include "foundation/word/Error.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace word {

enum class Alignment { Left, Center, Right, Justify };

struct FragmentData;

// Where the cursor types: the body, or the page header or footer of the document's section.
enum class Story { Main, Header, Footer };

// A WordprocessingML document edited through one cursor, the way a user (or a macro) edits it
// in a word processor: move the cursor to a bookmark, a found text, a table cell or the end, and
// type. The template file is read once and never written; save() writes a new .docx.
//
// The selection is one of: a caret (typing inserts), a range of text inside one paragraph (from
// a bookmark or a search; typing replaces it), or a whole table cell (after a cell move; typing
// replaces the cell's content). Typed text takes the formatting of the text it replaces or
// follows, changed by setBold()/setFont() until the cursor moves.
//
// Text rules for typeText(): "\r", "\n" and "\r\n" start a new paragraph, character 11 is a line
// break, "\t" a tab, character 12 a page break; other control characters are dropped because XML
// cannot hold them.
//
// Lines, for moveUpLines(): each paragraph of the body is one line; a table row is as many lines
// as its tallest cell has paragraphs. The cursor lands at the start of the line, in the same
// column when it stays in one table and in the first cell when it enters a table.
//
// AutoText entries are the template's building blocks ("glossary document", the place Word keeps
// them in a .dotx). Inserted content (an entry or another file's body) goes in as rich text: a
// single paragraph joins the text at the cursor; blocks of paragraphs and tables go in before
// the cursor's paragraph, which is split first when the cursor is not at its start. A trailing
// empty paragraph of the inserted content merges with the cursor's paragraph, so the cursor ends
// right below the inserted blocks.
class Document
{
public:
    // Throws Error (TemplateNotFound, InvalidPackage, MacroContent, ExternalLink).
    static Document fromTemplate(const QString &path);

    Document(Document &&) noexcept;
    Document &operator=(Document &&) noexcept;
    ~Document();

    // Stories. Leaving the header or footer puts the cursor back where it was in the body.
    void editHeader();
    void editFooter();
    void editMain();
    Story story() const;

    // Cursor moves.
    void goToBookmark(const QString &name);   // throws BookmarkNotFound
    bool find(const QString &text);           // false: not found after the selection, nothing moves
    void moveToNextCell(int count = 1);       // past the last cell a new row is added; throws NotInTable
    void moveUpLines(int count);
    void moveToEnd();

    // Typing.
    void typeText(const QString &text);
    void typeParagraph();
    void insertPageBreak();
    // Deletes the selected text or cell content; a caret, or a cell holding nothing, stays as it is.
    void deleteSelection();
    // Whether typing replaces the selected text (the word processor's default) or goes in before it.
    void setReplaceSelection(bool replace);
    bool replaceSelection() const;

    // Formatting of what is typed next (and of the selected text).
    void setBold(bool bold);
    void setFont(const QString &family, double sizePoints);
    void setAlignment(Alignment alignment);

    // Content from elsewhere.
    void insertAutoText(const QString &name);  // throws AutoTextNotFound
    void insertFile(const QString &path);      // throws TemplateNotFound, InvalidPackage, ...

    // The body of a file read once, to be inserted as often as needed: insertFile() reads its
    // file at every call. Copies share what was read.
    class Fragment
    {
    public:
        Fragment() = default;
        bool isNull() const { return !m_data; }

    private:
        friend class Document;
        std::shared_ptr<const FragmentData> m_data;
    };
    static Fragment readFragment(const QString &path); // throws as insertFile
    void insertFragment(const Fragment &fragment);

    // Reading back.
    QStringList bookmarkNames() const;
    QString selectedText() const;

    // Writes a new .docx (main part typed as a document, not a template). Throws SaveFailed.
    void save(const QString &path) const;

private:
    Document();
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace word
