#pragma once

// The document of an HTMLLabel: the text as assigned, cut into a flat list of elements with
// their kinds and attributes, the document colours, the background source, the anchors and the
// tree that nests the elements. Nothing here draws; the layout (Render.h) reads and writes the
// elements' layout fields.
//
// Reading is forgiving by design: a value that cannot be read ends the interpretation of its
// element (what was set before stays), a comment without "-->" or a "<" without ">" ends the
// splitting, and the elements found so far stay. Nothing is ever reported.
//
// What the reader understands (everything else is kind KindOther and ignored):
//  - tag names are compared in upper case; attribute names are upper-cased, values keep their
//    case and are quoted with " or ', or bare;
//  - named entities: only &lt; &gt; &quot; &nbsp; &copy; &deg; &amp; &middot; (case counts);
//    numeric ones &#N; for N up to 999 (128-159 read as Windows-1252, 256-999 as Unicode);
//  - line feeds, carriage returns and tabs are blanks; runs of up to eight blanks become one;
//    text before the first tag and after the last one is dropped;
//  - end tags are not matched by name: the first end tag closes the innermost open container.

#include "html_label/HTMLElement.h"
#include "html_label/Surface.h"

#include <optional>
#include <vector>

namespace html {

// The control's settings that the reading depends on.
struct ReadSettings
{
    QString DefaultFontName = QStringLiteral("Arial");
    float DefaultFontSize = 10;
    bool EnableAnchors = false;
};

class HTMLDocument
{
public:
    // The whole pass: normalises the text, splits it, interprets every element, builds the
    // anchor list and the tree. Everything a previous document left is replaced.
    void setDocumentHTML(const QString &text, const ReadSettings &settings);

    // The text as stored: line breaks and tabs made blanks, the named entities made numeric,
    // runs of blanks collapsed.
    QString DocumentHTML;
    std::vector<HTMLElement> udtElements;
    int intElementCount() const { return int(udtElements.size()); }

    qint32 lngTextColor = 0;             // BODY TEXT, black by default
    qint32 lngLinkColor = 0xFF0000;      // BODY LINK, blue by default
    QString strBackground;               // BODY BACKGROUND as written; empty for none
    std::optional<qint32> BodyBackColor; // BODY BGCOLOR, for the control's BackColor; the last wins

    // The attributes of the tag last given to mintExtractTagAttributes.
    QStringList strAttrNames;
    QStringList strAttrValues;

    // The element numbers of the A elements, filled only when anchors were enabled at reading.
    QList<int> intAnchors;
    int intAnchorCount() const { return int(intAnchors.size()); }

    // What the last layout pass drew, in document pixels; the paint passes replay it.
    RecordedDrawing udtDrawing;
    bool blnLaidOut = false;

    // "Unknown" unless a TITLE tag is followed by another element: then that element's source,
    // entity-decoded (an empty title gives the closing tag's own text).
    QString DocumentTitle() const;

    // The tag name in upper case: "<font color=red>" gives "FONT", "</b>" "/B",
    // "<!-- x -->" "!--", "<br/>" "BR/".
    static QString mstrTagID(const QString &strTag);
    static bool mblnIsTag(const QString &text);
    // Numeric references made characters (0 to 999; a larger number gives nothing, and the
    // character after the digits is dropped whatever it is: "&#65x;" gives "A;"), then line
    // breaks and tabs made blanks.
    static QString mstrDecodeEntities(const QString &text);

    // Refills strAttrNames and strAttrValues from a tag and answers how many attributes it found.
    // A stray word before a name joins it: "<td nowrap width=5>" gives the name "NOWRAP WIDTH".
    int mintExtractTagAttributes(const QString &strTag);

    void mSplitElements();
    void mInterpretElements();
    void mBuildHierarchy();

    // The tree queries; nothing when there is no such element. The root's children have no
    // parent through mblnGetParent, and so no next sibling either.
    std::optional<int> mblnGetParent(int element) const;
    std::optional<int> mblnGetFirstChild(int element) const;
    std::optional<int> mblnGetNextSibling(int element) const;

private:
    void mInterpretElement(HTMLElement &element);
    void readAttributes(HTMLElement &element);
    void extractAttributes(const QString &strTag, int &count);

    ReadSettings m_settings;
};

// The character of a numeric reference: Windows-1252 for 0 to 255, Unicode above.
QChar characterOfCode(int code);

} // namespace html
