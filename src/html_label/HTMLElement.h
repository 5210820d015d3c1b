#pragma once

// One element of an HTMLLabel document: a tag (with its angle brackets), a comment (from "<!--"
// to "-->") or a run of text between two tags. The document keeps them in a flat list in
// document order; the tree fields nest them (HTMLDocument::mBuildHierarchy) and the layout
// fields say where the layout pass put them (mRenderDocument).
//
// Positions are whole pixels of the document, top-left corner 0,0, y growing downwards.
// Colours are packed values: red in the lowest byte, then green, then blue (see Colours.h).

#include <QList>
#include <QString>
#include <QStringList>

namespace html {

// Kind codes. A closing tag has a code of its own only where one is listed; every other name,
// and every other closing tag, is KindOther.
enum Kind : int {
    KindText = 0,
    KindOther = 1,
    KindHead = 2, KindHeadEnd = 3,
    KindTitle = 4, KindTitleEnd = 5,
    KindBody = 6, KindBodyEnd = 7,          // BODY, NOFRAMES
    KindComment = 8,                         // "<!-- ..." with a blank after the dashes
    KindDashes = 9,                          // "<-- ...>"
    KindBold = 10, KindBoldEnd = 11,         // B, STRONG
    KindItalic = 12, KindItalicEnd = 13,     // I, EM
    KindUnderline = 14, KindUnderlineEnd = 15,
    KindParagraph = 16, KindParagraphEnd = 17,
    KindBreak = 18,
    KindRule = 19,
    KindList = 20, KindListEnd = 21,         // UL
    KindOrderedList = 22, KindOrderedListEnd = 23,
    KindListItem = 24,
    KindTable = 25, KindTableEnd = 26,
    KindTHead = 27, KindTHeadEnd = 28,
    KindTBody = 29, KindTBodyEnd = 30,
    KindTFoot = 31, KindTFootEnd = 32,
    KindRow = 33, KindRowEnd = 34,
    KindCell = 35, KindCellEnd = 36,         // TD, TH
    KindFont = 37, KindFontEnd = 38,
    KindAnchor = 39, KindAnchorEnd = 40,
    KindImage = 41,
    KindBlockQuote = 42, KindBlockQuoteEnd = 43,
    KindHeading = 44, KindHeadingEnd = 45,   // H1 ... H6
    KindBig = 46, KindBigEnd = 47,
    KindSmall = 48, KindSmallEnd = 49,
    KindCenter = 50, KindCenterEnd = 51,
    KindSub = 52, KindSubEnd = 53,
    KindSup = 54, KindSupEnd = 55,
    KindForm = 56, KindFormEnd = 57,
    KindScript = 58, KindScriptEnd = 59,
    KindStyle = 60, KindStyleEnd = 61,
};

// A new record has every number 0, every text and list empty, every flag false; the fields a kind
// does not use keep these values.
struct HTMLElement
{
    QString strText;          // the element's source as written
    bool blnTag = false;      // tag or comment (false: a text run)
    int lngKind = KindText;
    QString strAnchorName;    // A: ID or NAME as written
    QStringList strWords;     // text run: its words, split at every single blank
    QString strFontName;      // FONT
    float sngFontSize = 0;    // FONT, H1-H6, BIG, SMALL: points
    qint32 lngFontColor = 0;  // FONT
    QString strHref;          // A: HREF, entities decoded
    QString strTitle;         // A: TITLE as written (tooltip)
    int lngTop = 0;           // layout box (A: -1 until laid out)
    int lngLeft = 0;
    int lngBottom = 0;
    int lngRight = 0;
    int lngIndent = 0;        // text run: where its wrapped lines begin; LI: where its marker stands
    bool blnCenter = false;   // ALIGN=CENTER (TABLE, TD, TH), or standing in centred text
    bool blnRight = false;    // ALIGN=RIGHT (TD, TH)
    QString strSrc;           // IMG, decoded
    QString strAlt;           // IMG, decoded
    int lngWidth = 0;         // IMG: WIDTH, or the picture's own once drawn
    int lngHeight = 0;
    int intHSpace = 0;        // IMG, default 2
    int intVSpace = 0;        // IMG, default 2
    bool blnNumbered = false; // LI of an ordered list
    int intNumber = 0;
    float sngTableWidth = 0;  // TABLE: a fraction (per cent) or, above 1, pixels; default 1.0
    int lngPixelWidth = 0;    // TABLE: width worked out by the layout
    float sngCellWidth = 0;   // TD, TH: below 1 a fraction, above 1 pixels, exactly 1 not given
    int intCellWidth = 0;     // TD, TH: padding included, borders excluded
    int intBorder = 0;        // TABLE, IMG
    int intCellPadding = 0;   // TABLE, default 2
    int intCellSpacing = 0;   // TABLE, default 2
    int intColSpan = 0;       // TD, TH, default 1
    int intChildCount = 0;    // counted children (an end tag that closed the element is not counted)
    QList<int> intChildren;   // children's numbers, then the closing end tag when there was one
    int intParent = 0;        // 0: none (the root's children cannot be told from orphans)
    int intSiblingIndex = 0;  // position in the parent's intChildren
    int intIndex = 0;         // own number in the list
};

} // namespace html
