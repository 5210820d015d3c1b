/*
 * Turns HTML text into a flat list of elements and links them into a tree by index.
 * setDocumentHTML normalises the text, then runs three steps that build on one another:
 * mSplitElements cuts it into tags and text runs, mInterpretElements gives each element its kind
 * and attribute values, and mBuildHierarchy nests the elements by kind. BODY colours are kept on
 * the document and read by later FONT tags, so interpretation has to follow document order. The
 * splitting and attribute code counts characters from 1, with 0 for not found. An unreadable
 * attribute value ends the reading of its own element only.
 */
#include "html_label/HTMLDocument.h"

#include "html_label/Blanks.h"
#include "html_label/Colours.h"
#include "foundation/numeric/Numeric.h"

#include <QHash>
#include <QLocale>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace html {

namespace {

// A value that cannot be read where a number or a colour is read: ends the element's
// interpretation.
struct Unreadable : std::runtime_error
{
    Unreadable() : std::runtime_error("unreadable attribute value") {}
};

// 1-based position of needle in text at or after start (1-based), 0 when absent.
int instr(const QString &text, int start, const QString &needle)
{
    // A start below 1 is raised to 1, because a negative index would make indexOf count from the
    // end of the text.
    if (start < 1)
        start = 1;
    const qsizetype p = text.indexOf(needle, start - 1);
    return p < 0 ? 0 : int(p) + 1;
}

// Characters from..to, 1-based and inclusive.
QString chars(const QString &text, int from, int to)
{
    return text.mid(from - 1, to - from + 1);
}

// An empty string counts as blank too.
bool allBlank(const QString &s)
{
    for (QChar c : s)
        if (c != u' ')
            return false;
    return true;
}

// A plain number: blanks around it, an optional sign, digits with an optional decimal point.
// The reading does not depend on the machine's locale.
std::optional<double> readNumber(const QString &text)
{
    const QString t = trimBlanks(text);
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    bool digits = false, point = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= u'0' && t[i] <= u'9')
            digits = true;
        else if (t[i] == u'.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    if (!digits)
        return std::nullopt;
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Throws where readNumber returns nothing, which ends the element's reading through the catch in
// mInterpretElement. FONT SIZE calls readNumber directly and so merely ignores a bad value.
double number(const QString &text)
{
    const std::optional<double> v = readNumber(text);
    if (!v)
        throw Unreadable();
    return *v;
}

// A whole number of the given range, rounded half to even.
int wholeNumber(const QString &text, double lowest, double highest)
{
    // "2.5" gives 2 and "3.5" gives 4. The range is checked after rounding and before the cast:
    // for integer16, 32767.4 is accepted as 32767, while 32767.5 rounds to 32768 and throws.
    const double r = num::roundHalfEven(number(text), 0);
    if (r < lowest || r > highest)
        throw Unreadable();
    return int(r);
}

int integer16(const QString &text) { return wholeNumber(text, -32768, 32767); }
int integer32(const QString &text) { return wholeNumber(text, -2147483648.0, 2147483647.0); }

float single(double v)
{
    // Checked before the cast, because converting a double beyond the range of float is undefined.
    if (std::abs(v) > double(std::numeric_limits<float>::max()))
        throw Unreadable();
    return float(v);
}

// Only a value of one or two hexadecimal digits, such as "#12", has no colour and throws; an
// unknown name is black and does not.
qint32 colour(const QString &value)
{
    const std::optional<qint32> c = colourOfAttribute(value);
    if (!c)
        throw Unreadable();
    return *c;
}

// A width written in per cent is a fraction; anything else is read as it stands.
float widthValue(const QString &value, bool dropPx)
{
    // "50%" gives 0.5. With dropPx, "120px" gives 120; without it the letters stay and make number
    // throw, as "PX" in capitals does either way.
    if (value.contains(u'%')) {
        QString v = value;
        v.remove(u'%');
        return single(number(v) / 100.0);
    }
    if (dropPx) {
        QString v = value;
        v.remove(QLatin1String("px"));
        return single(number(v));
    }
    return single(number(value));
}

const QHash<QString, int> &kindsByName()
{
    // Built once, on the first call, and shared by all documents. A close value of -1 registers no
    // "/" form, so "</BR>" is not found and becomes KindOther. Names that share a kind, such as TD
    // and TH, cannot be told apart by lngKind afterwards.
    static const QHash<QString, int> kinds = [] {
        QHash<QString, int> k;
        auto pair = [&k](const char *name, int open, int close) {
            k.insert(QLatin1String(name), open);
            if (close >= 0)
                k.insert(QLatin1Char('/') + QLatin1String(name), close);
        };
        pair("HEAD", KindHead, KindHeadEnd);
        pair("TITLE", KindTitle, KindTitleEnd);
        pair("BODY", KindBody, KindBodyEnd);
        pair("NOFRAMES", KindBody, KindBodyEnd);
        pair("!--", KindComment, -1);
        pair("--", KindDashes, -1);
        pair("STRONG", KindBold, KindBoldEnd);
        pair("B", KindBold, KindBoldEnd);
        pair("EM", KindItalic, KindItalicEnd);
        pair("I", KindItalic, KindItalicEnd);
        pair("U", KindUnderline, KindUnderlineEnd);
        pair("P", KindParagraph, KindParagraphEnd);
        pair("BR", KindBreak, -1);
        pair("HR", KindRule, -1);
        pair("UL", KindList, KindListEnd);
        pair("OL", KindOrderedList, KindOrderedListEnd);
        pair("LI", KindListItem, -1);
        pair("TABLE", KindTable, KindTableEnd);
        pair("THEAD", KindTHead, KindTHeadEnd);
        pair("TBODY", KindTBody, KindTBodyEnd);
        pair("TFOOT", KindTFoot, KindTFootEnd);
        pair("TR", KindRow, KindRowEnd);
        pair("TD", KindCell, KindCellEnd);
        pair("TH", KindCell, KindCellEnd);
        pair("FONT", KindFont, KindFontEnd);
        pair("A", KindAnchor, KindAnchorEnd);
        pair("IMG", KindImage, -1);
        pair("BLOCKQUOTE", KindBlockQuote, KindBlockQuoteEnd);
        for (const char *h : {"H1", "H2", "H3", "H4", "H5", "H6"})
            pair(h, KindHeading, KindHeadingEnd);
        pair("BIG", KindBig, KindBigEnd);
        pair("SMALL", KindSmall, KindSmallEnd);
        pair("CENTER", KindCenter, KindCenterEnd);
        pair("SUB", KindSub, KindSubEnd);
        pair("SUP", KindSup, KindSupEnd);
        pair("FORM", KindForm, KindFormEnd);
        pair("SCRIPT", KindScript, KindScriptEnd);
        pair("STYLE", KindStyle, KindStyleEnd);
        return k;
    }();
    return kinds;
}

enum class TreeClass { Container, EndTag, Leaf };

// Decides how mBuildHierarchy treats an element: a container opens a level, an end tag closes the
// current one, a leaf does neither. Kinds not listed, such as LI, TBODY or FORM, are leaves
// together with their end tags, so their contents become siblings. A new container needs its end
// kind in the second list, or its level stays open after its own end tag.
TreeClass treeClass(const HTMLElement &e)
{
    if (!e.blnTag)
        return TreeClass::Leaf;
    switch (e.lngKind) {
    case KindHead: case KindTitle: case KindBody: case KindBold: case KindItalic: case KindUnderline:
    case KindParagraph: case KindList: case KindOrderedList: case KindTable: case KindRow: case KindCell:
    case KindFont: case KindAnchor: case KindBlockQuote: case KindHeading: case KindBig: case KindSmall:
    case KindCenter:
        return TreeClass::Container;
    case KindHeadEnd: case KindTitleEnd: case KindBodyEnd: case KindBoldEnd: case KindItalicEnd:
    case KindUnderlineEnd: case KindParagraphEnd: case KindListEnd: case KindOrderedListEnd:
    case KindTableEnd: case KindRowEnd: case KindCellEnd: case KindFontEnd: case KindAnchorEnd:
    case KindBlockQuoteEnd: case KindHeadingEnd: case KindBigEnd: case KindSmallEnd: case KindCenterEnd:
        return TreeClass::EndTag;
    default:
        return TreeClass::Leaf;
    }
}

} // namespace

QChar characterOfCode(int code)
{
    // Windows-1252 places printable characters where Latin-1 has its C1 controls.
    static const char16_t k1252[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    // Code 146 takes entry 18, which is 0x2019. Other codes are used directly as the UTF-16 unit,
    // so the caller must keep them within 16 bits; mstrDecodeEntities passes at most 999.
    if (code >= 128 && code <= 159)
        return QChar(k1252[code - 128]);
    return QChar(char16_t(code));
}

bool HTMLDocument::mblnIsTag(const QString &text)
{
    return text.startsWith(u'<') && text.endsWith(u'>');
}

QString HTMLDocument::mstrTagID(const QString &strTag)
{
    QString id;
    // In "<td width=5>" the first blank is character 4, so characters 2 to 4 give "td ", which is
    // trimmed and raised to "TD". Without a blank the first and last characters are cut off:
    // "</p>" gives "/P" and "<>" an empty id.
    const int blank = instr(strTag, 1, QStringLiteral(" "));
    if (blank > 0) {
        id = chars(strTag, 2, blank);
    } else {
        const QString t = trimBlanks(strTag);
        id = t.size() > 2 ? t.mid(1, t.size() - 2) : QString();
    }
    return trimBlanks(id).toUpper();
}

QString HTMLDocument::mstrDecodeEntities(const QString &text)
{
    QString result;
    if (!text.contains(QLatin1String("&#"))) {
        result = text;
    } else {
        result.reserve(text.size());
        qsizetype pos = 0;
        const qsizetype n = text.size();
        while (pos < n) {
            // With no ";" anywhere after it, "&#" is copied as ordinary text.
            if (text[pos] == u'&' && pos + 1 < n && text[pos + 1] == u'#' && text.indexOf(u';', pos) >= 0) {
                qsizetype j = pos + 2;
                long long code = 0;
                bool tooLong = false;
                while (j < n && text[j] >= u'0' && text[j] <= u'9') {
                    // More digits than any code holds append nothing, as any number above 999.
                    if (code > 9999)
                        tooLong = true;
                    else
                        code = code * 10 + (text[j].unicode() - u'0');
                    ++j;
                }
                if (!tooLong && code <= 999)
                    result += characterOfCode(int(code));
                pos = j + 1; // the character after the digits goes too, whatever it is
            } else {
                result += text[pos];
                ++pos;
            }
        }
    }
    // Done after the decoding, so that a line feed written as "&#10;" becomes a blank too. The
    // pair "\r\n" goes first, or its "\r" would stay beside the blank.
    result.replace(QLatin1String("\r\n"), QLatin1String(" "));
    result.replace(u'\n', u' ');
    result.replace(u'\t', u' ');
    return result;
}

void HTMLDocument::extractAttributes(const QString &strTag, int &count)
{
    // The two lists are members that each call overwrites. count belongs to the caller, so it
    // still holds the number of complete pairs when this throws; the throw comes before a name is
    // appended, which keeps both lists the same length.
    strAttrNames.clear();
    strAttrValues.clear();
    count = 0;
    int a = instr(strTag, 1, QStringLiteral(" "));
    if (a == 0)
        return;
    const int len = int(strTag.size());
    // For <TD WIDTH=50% ALIGN="right">, a starts at the blank, 4, and p is 10, so the name is "
    // WIDTH", trimmed. The value runs from s = 11 to the blank at e = 14, giving "50%", and a
    // becomes 15. The next "=" is at 20 and the value opens with a quote at 21, so it runs to the
    // quote at 27 and loses its opening quote below, giving "right".
    while (instr(strTag, a, QStringLiteral("=")) > 0) {
        const int p = instr(strTag, a + 1, QStringLiteral("="));
        if (p == 0)
            throw Unreadable(); // an "=" right where the last value ended, and no other after it
        QString name = chars(strTag, a, p - 1).toUpper();
        name = trimBlanks(name);
        name.remove(u'\t');
        strAttrNames.append(name);
        int s = p + 1;
        while (s <= len && strTag[s - 1] == u' ')
            ++s;
        QChar delimiter = u' ';
        if (s <= len && (strTag[s - 1] == u'"' || strTag[s - 1] == u'\''))
            delimiter = strTag[s - 1];
        // Searching from s + 1 steps over the opening quote, so an empty "" finds its closing one.
        // With no closing delimiter, e is the tag's last character and the final ">" stays out of
        // the value.
        int e = instr(strTag, s + 1, QString(delimiter));
        if (e == 0)
            e = len;
        QString value = trimBlanks(chars(strTag, s, e - 1));
        if (value.startsWith(delimiter))
            value.remove(0, 1);
        strAttrValues.append(value);
        a = e + 1;
        ++count;
    }
}

int HTMLDocument::mintExtractTagAttributes(const QString &strTag)
{
    int count = 0;
    try {
        extractAttributes(strTag, count);
    } catch (const Unreadable &) {
        // The attributes read so far stay.
    }
    return count;
}

void HTMLDocument::mSplitElements()
{
    udtElements.clear();
    const QString &text = DocumentHTML;
    const int len = int(text.size());
    // In "<b>x</b>" the first tag is characters 1 to 3. The next "<" is at 5, so character 4
    // becomes the run "x", and start moves to 5 for "</b>". Text before the first "<" makes no
    // element.
    int start = 1;
    int end = 0;
    auto append = [this](const QString &source) {
        HTMLElement e;
        e.strText = source;
        // The index equals the position in udtElements; the tree links and intAnchors rely on
        // that, so elements must not be inserted or removed afterwards.
        e.intIndex = int(udtElements.size());
        udtElements.push_back(std::move(e));
    };
    while (end < len) {
        start = instr(text, start, QStringLiteral("<"));
        if (start == 0)
            break;
        // A comment needs its own search because it may hold tags and ">" characters. close is the
        // first character of "-->", so adding 2 lands on its ">".
        if (text.mid(start - 1, 4) == QLatin1String("<!--")) {
            const int close = instr(text, start, QStringLiteral("-->"));
            if (close == 0)
                break; // a comment that never ends: the splitting ends here
            end = close + 2;
        } else {
            end = instr(text, start, QStringLiteral(">"));
            if (end == 0)
                break; // a "<" that no ">" follows: the splitting ends here
        }
        const QString tag = chars(text, start, end);
        if (!allBlank(tag))
            append(tag);
        ++end;
        start = end;
        end = instr(text, start, QStringLiteral("<"));
        // When two tags touch, end equals start and neither branch runs: the next round begins at
        // that "<".
        if (end - start > 0 && end > 0) {
            const QString run = chars(text, start, end - 1);
            if (!allBlank(run))
                append(run);
            start = end;
        } else if (end == 0) {
            // No further "<": setting end to the length ends the loop, and the text after the last
            // tag makes no element.
            end = len;
        }
    }
}

void HTMLDocument::readAttributes(HTMLElement &e)
{
    const ReadSettings &s = m_settings;
    // Extraction finishes before the first attribute is applied. If extraction itself throws, none
    // of the tag's attributes take effect; if a handler throws, the ones before it stay and the
    // ones after it are not read.
    auto walk = [&](auto &&apply) {
        int count = 0;
        extractAttributes(e.strText, count);
        // Copies: an attribute's handler never extracts again, but keep the walk independent.
        const QStringList names = strAttrNames, values = strAttrValues;
        for (int i = 0; i < count; ++i)
            apply(names[i], values[i]);
    };
    switch (e.lngKind) {
    case KindBody:
        walk([&](const QString &n, const QString &v) {
            if (n == QLatin1String("BGCOLOR"))
                BodyBackColor = colour(v);
            else if (n == QLatin1String("TEXT"))
                lngTextColor = colour(v);
            else if (n == QLatin1String("LINK"))
                lngLinkColor = colour(v);
            else if (n == QLatin1String("BACKGROUND"))
                strBackground = v;
        });
        break;
    case KindFont:
        // The defaults come before the walk so that attributes can replace them. lngTextColor is
        // the colour set by a BODY earlier in the document, or black.
        e.strFontName = s.DefaultFontName;
        e.lngFontColor = lngTextColor;
        e.sngFontSize = s.DefaultFontSize;
        walk([&](const QString &n, const QString &v) {
            if (n == QLatin1String("FACE")) {
                // Only the first family of a list is kept: "Arial,Helvetica" gives "Arial".
                const int comma = instr(v, 1, QStringLiteral(","));
                e.strFontName = comma > 1 ? v.left(comma - 1) : v;
            } else if (n == QLatin1String("COLOR")) {
                e.lngFontColor = colour(v);
            } else if (n == QLatin1String("SIZE")) {
                // An unsigned size counts from 3 and a signed one from 0, each step being 1.2.
                // With a default of 10, both "4" and "+1" give 11.2, and "3" gives 10.
                if (const std::optional<double> size = readNumber(v)) {
                    const QString t = trimBlanks(v);
                    const double d = (t.startsWith(u'+') || t.startsWith(u'-')) ? *size : *size - 3;
                    e.sngFontSize = single(double(s.DefaultFontSize) + d * 1.2);
                }
            }
        });
        break;
    case KindHeading: {
        // All six headings share one kind, so the level is read from the tag again. H1 adds 6 x
        // 1.2 = 7.2 to the default size, H6 adds 1.2.
        const int level = mstrTagID(e.strText).mid(1).toInt();
        e.sngFontSize = single(double(s.DefaultFontSize) + (7 - level) * 1.2);
        break;
    }
    case KindBig:
        e.sngFontSize = single(double(s.DefaultFontSize) + 1);
        break;
    case KindSmall:
        e.sngFontSize = single(double(s.DefaultFontSize) - 1);
        break;
    case KindAnchor:
        walk([&](const QString &n, const QString &v) {
            if (n == QLatin1String("HREF"))
                e.strHref = mstrDecodeEntities(v);
            else if (n == QLatin1String("ID") || n == QLatin1String("NAME"))
                e.strAnchorName = v;
            else if (n == QLatin1String("TITLE"))
                e.strTitle = v;
        });
        e.lngTop = e.lngLeft = e.lngBottom = e.lngRight = -1;
        break;
    case KindImage:
        e.intHSpace = 2;
        e.intVSpace = 2;
        // Sizes here must be plain numbers: WIDTH="50%" throws, and attributes written after it in
        // the tag are not read.
        walk([&](const QString &n, const QString &v) {
            if (n == QLatin1String("SRC"))
                e.strSrc = mstrDecodeEntities(v);
            else if (n == QLatin1String("ALT"))
                e.strAlt = mstrDecodeEntities(v);
            else if (n == QLatin1String("WIDTH"))
                e.lngWidth = integer32(v);
            else if (n == QLatin1String("HEIGHT"))
                e.lngHeight = integer32(v);
            else if (n == QLatin1String("HSPACE"))
                e.intHSpace = integer16(v);
            else if (n == QLatin1String("VSPACE"))
                e.intVSpace = integer16(v);
            else if (n == QLatin1String("BORDER"))
                e.intBorder = integer16(v);
        });
        break;
    case KindTable:
        e.intCellSpacing = 2;
        e.intCellPadding = 2;
        // The same value that "100%" gives.
        e.sngTableWidth = 1.0f;
        walk([&](const QString &n, const QString &v) {
            if (n == QLatin1String("WIDTH"))
                e.sngTableWidth = widthValue(v, false);
            else if (n == QLatin1String("BORDER"))
                e.intBorder = integer16(v);
            else if (n == QLatin1String("CELLPADDING"))
                e.intCellPadding = integer16(v);
            else if (n == QLatin1String("CELLSPACING"))
                e.intCellSpacing = integer16(v);
            else if (n == QLatin1String("ALIGN") && v.toUpper() == QLatin1String("CENTER"))
                e.blnCenter = true;
        });
        break;
    case KindCell:
        e.intColSpan = 1;
        e.sngCellWidth = 1.0f;
        walk([&](const QString &n, const QString &v) {
            if (n == QLatin1String("WIDTH")) {
                e.sngCellWidth = widthValue(v, true);
            } else if (n == QLatin1String("COLSPAN")) {
                e.intColSpan = integer16(v);
            } else if (n == QLatin1String("ALIGN")) {
                const QString a = v.toUpper();
                if (a == QLatin1String("CENTER"))
                    e.blnCenter = true;
                else if (a == QLatin1String("RIGHT"))
                    e.blnRight = true;
            }
        });
        break;
    default:
        break;
    }
}

void HTMLDocument::mInterpretElement(HTMLElement &e)
{
    if (!mblnIsTag(e.strText)) {
        e.lngKind = KindText;
        const QString decoded = mstrDecodeEntities(e.strText);
        // Splitting keeps empty words, so blanks at the edges are not lost: "a " gives "a" and "".
        // Decoding comes first, so a blank written as a numeric reference separates words too.
        e.strWords = decoded.contains(u' ') ? decoded.split(u' ') : QStringList{decoded};
        return;
    }
    e.blnTag = true;
    e.lngKind = kindsByName().value(mstrTagID(e.strText), KindOther);
    try {
        readAttributes(e);
    } catch (const Unreadable &) {
        // The kind and what was read before the unreadable value stay.
    }
}

void HTMLDocument::mInterpretElements()
{
    // Rebuilt on every run, and left empty when EnableAnchors is off.
    intAnchors.clear();
    for (HTMLElement &e : udtElements) {
        mInterpretElement(e);
        if (m_settings.EnableAnchors && e.lngKind == KindAnchor)
            intAnchors.append(e.intIndex);
    }
}

void HTMLDocument::mBuildHierarchy()
{
    const int count = intElementCount();
    if (count <= 0)
        return;
    // The nesting follows the document, so it is walked with a stack of its own rather than
    // by recursion: a document of many unclosed tags must not exhaust the call stack.
    struct Frame
    {
        int parent;
        int i; // children so far
    };
    // Element 0 is the root whatever its kind. For <BODY>, <P>, x, </P>, <BR>, </BODY>, numbered 0
    // to 5, P becomes child 0 of BODY and opens a level, x is its only counted child, and </P>
    // closes it. BR is then child 1 of BODY, which ends with a count of 2.
    std::vector<Frame> stack{{0, 0}};
    int n = 0;
    // Stores the count of the level being closed, then counts that container as one child of the
    // level above. The frame is copied because pop_back destroys it.
    auto finish = [&] {
        const Frame f = stack.back();
        udtElements[f.parent].intChildCount = f.i;
        stack.pop_back();
        if (!stack.empty())
            ++stack.back().i;
    };
    while (!stack.empty()) {
        // Once the elements run out, the levels still open are finished one per round, so that
        // unclosed tags get their child counts too.
        if (n >= count) {
            finish();
            continue;
        }
        ++n;
        if (n >= count) {
            finish();
            continue;
        }
        Frame &f = stack.back();
        HTMLElement &parent = udtElements[f.parent];
        // Keeps the list exactly f.i long, so the child appended next lands in the slot that its
        // intSiblingIndex names.
        while (parent.intChildren.size() > f.i)
            parent.intChildren.removeLast();
        parent.intChildren.append(n);
        HTMLElement &child = udtElements[n];
        child.intParent = parent.intIndex;
        child.intSiblingIndex = f.i;
        const TreeClass c = treeClass(child);
        // An end tag closes the innermost open level, whichever kind opened that level. It is in
        // the parent's intChildren but not in intChildCount, because f.i is not raised for it;
        // code that walks children must go by the count.
        if (c == TreeClass::EndTag) {
            finish();
        } else if (c == TreeClass::Container) {
            // push_back may move the frames, so f must not be used after this. The parent's own
            // counter is raised later, in finish.
            stack.push_back({n, 0});
        } else {
            ++f.i;
        }
    }
}

std::optional<int> HTMLDocument::mblnGetParent(int element) const
{
    if (element < 0 || element >= intElementCount())
        return std::nullopt;
    const int p = udtElements[element].intParent;
    // Element 0 is never reported as a parent: its children get nothing here, just as if they had
    // none.
    if (p > 0)
        return p;
    return std::nullopt;
}

std::optional<int> HTMLDocument::mblnGetFirstChild(int element) const
{
    if (element < 0 || element >= intElementCount())
        return std::nullopt;
    const HTMLElement &e = udtElements[element];
    // An empty "<P></P>" still has its end tag in intChildren; the count of 0 keeps that from
    // being returned.
    if (e.intChildCount > 0 && !e.intChildren.isEmpty())
        return e.intChildren.first();
    return std::nullopt;
}

std::optional<int> HTMLDocument::mblnGetNextSibling(int element) const
{
    const std::optional<int> parent = mblnGetParent(element);
    if (!parent)
        return std::nullopt;
    const HTMLElement &p = udtElements[*parent];
    // The bound on intChildCount stops the walk before the parent's end tag. Children of element 0
    // have no next sibling here, since mblnGetParent gives nothing for them.
    const int next = udtElements[element].intSiblingIndex + 1;
    if (next >= p.intChildCount || next >= p.intChildren.size())
        return std::nullopt;
    return p.intChildren[next];
}

QString HTMLDocument::DocumentTitle() const
{
    // The title is the element straight after the first TITLE tag, decoded here because strText
    // keeps the source text. The bound leaves out a TITLE that is the very last element.
    for (int i = 0; i + 1 < intElementCount(); ++i)
        if (udtElements[i].lngKind == KindTitle)
            return mstrDecodeEntities(udtElements[i + 1].strText);
    return QStringLiteral("Unknown");
}

void HTMLDocument::setDocumentHTML(const QString &text, const ReadSettings &settings)
{
    m_settings = settings;
    QString t = text;
    t.replace(u'\n', u' ');
    t.replace(u'\r', u' ');
    // Reset before the interpretation, so that colours of the previous document do not reach the
    // FONT elements of this one.
    lngTextColor = kColourBlack;
    lngLinkColor = kColourBlue;
    BodyBackColor.reset();
    // In this order: "&amp;lt;" must come out as the text "&lt;", not as "<".
    static const std::pair<const char *, const char *> kEntities[] = {
        {"&lt;", "&#060;"},   {"&gt;", "&#062;"},  {"&quot;", "&#034;"}, {"&nbsp;", "&#032;"},
        {"&copy;", "&#169;"}, {"&deg;", "&#176;"}, {"&amp;", "&#038;"},  {"&middot;", "&#183;"},
    };
    // Names become numeric references rather than characters, so that a "<" written as "&lt;" is
    // not taken for a tag by mSplitElements. mstrDecodeEntities turns them into characters later.
    for (const auto &[named, numeric] : kEntities)
        t.replace(QLatin1String(named), QLatin1String(numeric));
    t.replace(u'\t', u' ');
    // Each pass halves a run of blanks, rounding up: 8 become 4, 2, then 1, while 9 become 5, 3,
    // then 2. Blanks from "&nbsp;" are still "&#032;" here and are not merged.
    for (int pass = 0; pass < 3; ++pass)
        t.replace(QLatin1String("  "), QLatin1String(" "));
    DocumentHTML = t;
    udtDrawing.clear();
    blnLaidOut = false;
    // The order matters: interpreting needs the split elements, and the hierarchy needs the kinds
    // that interpreting sets.
    mSplitElements();
    strBackground.clear();
    mInterpretElements();
    mBuildHierarchy();
}

} // namespace html
