/*
 * Holds a DOCX as parsed XML parts and edits it through a single cursor or selection, the way a
 * person types in a word processor. A document is opened from a template, moved through by
 * bookmark, search, table cell or line, changed by typing or inserting, and written out as a new
 * package. The public methods change the selection kept in Impl; typing and inserting then work at
 * its caret. Parts are parsed on first use, with their runs split so that a run holds one content
 * element, and the search and split code relies on that.
 */
#include "foundation/word/Document.h"

#include "foundation/word/OoxmlNames.h"
#include "foundation/word/Package.h"

#include <QDir>
#include <QFileInfo>

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <unordered_map>
#include <vector>

namespace word {
namespace {

using pugi::xml_node;

// Checks the node type as well as the name, so a null node gives false and callers can test the
// result of a failed lookup directly.
bool is(xml_node n, const char *name) { return n.type() == pugi::node_element && std::strcmp(n.name(), name) == 0; }

// Climbs from the node towards the root and returns the nearest match, which with nested tables is
// the innermost cell or paragraph. Gives a null node when nothing matches.
xml_node ancestorOrSelf(xml_node n, const char *name)
{
    for (; n; n = n.parent()) {
        if (is(n, name))
            return n;
    }
    return {};
}

QString utf8(const char *s) { return QString::fromUtf8(s); }

// ---- ordered children (Word rejects properties out of schema order) ----

const std::vector<const char *> kRunPropsOrder = {
    "w:rStyle", "w:rFonts", "w:b", "w:bCs", "w:i", "w:iCs", "w:caps", "w:smallCaps", "w:strike", "w:dstrike",
    "w:outline", "w:shadow", "w:emboss", "w:imprint", "w:noProof", "w:snapToGrid", "w:vanish", "w:webHidden",
    "w:color", "w:spacing", "w:w", "w:kern", "w:position", "w:sz", "w:szCs", "w:highlight", "w:u", "w:effect",
    "w:bdr", "w:shd", "w:fitText", "w:vertAlign", "w:rtl", "w:cs", "w:em", "w:lang", "w:eastAsianLayout",
    "w:specVanish", "w:oMath"};

const std::vector<const char *> kParagraphPropsOrder = {
    "w:pStyle", "w:keepNext", "w:keepLines", "w:pageBreakBefore", "w:framePr", "w:widowControl", "w:numPr",
    "w:suppressLineNumbers", "w:pBdr", "w:shd", "w:tabs", "w:suppressAutoHyphens", "w:kinsoku", "w:wordWrap",
    "w:overflowPunct", "w:topLinePunct", "w:autoSpaceDE", "w:autoSpaceDN", "w:bidi", "w:adjustRightInd",
    "w:snapToGrid", "w:spacing", "w:ind", "w:contextualSpacing", "w:mirrorIndents", "w:suppressOverlap", "w:jc",
    "w:textDirection", "w:textAlignment", "w:textboxTightWrap", "w:outlineLvl", "w:divId", "w:cnfStyle", "w:rPr",
    "w:sectPr", "w:pPrChange"};

// Gives the rank of a property in its schema sequence, which setOrdered compares to find the
// insertion place.
int orderIndex(const std::vector<const char *> &order, const char *name)
{
    for (size_t i = 0; i < order.size(); ++i) {
        if (std::strcmp(order[i], name) == 0)
            return static_cast<int>(i);
    }
    return 1000; // unknown: change records and the like, which come last
}

// Replaces a property instead of editing it: old copies are removed first, so the caller gets an
// empty element and can append attributes without making duplicates. The new one goes before the
// first child that ranks after it. For example w:sz (rank 23) added to a run holding w:b (2),
// w:color (18) and w:lang (35) lands just before w:lang.
xml_node setOrdered(xml_node parent, const char *name, const std::vector<const char *> &order)
{
    while (xml_node old = parent.child(name))
        parent.remove_child(old);
    const int index = orderIndex(order, name);
    for (xml_node c = parent.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element && orderIndex(order, c.name()) > index)
            return parent.insert_child_before(name, c);
    }
    return parent.append_child(name);
}

// Finds the run's properties or creates them as first child, since w:rPr has to come before the
// run's content.
xml_node runProps(xml_node run)
{
    xml_node p = run.child("w:rPr");
    return p ? p : run.prepend_child("w:rPr");
}

xml_node paragraphProps(xml_node paragraph)
{
    xml_node p = paragraph.child("w:pPr");
    return p ? p : paragraph.prepend_child("w:pPr");
}

// ---- paragraph content in reading order ----

bool isRunContainer(xml_node n)
{
    return is(n, "w:hyperlink") || is(n, "w:smartTag") || is(n, "w:ins") || is(n, "w:fldSimple")
           || is(n, "w:customXml") || is(n, "w:sdtContent") || is(n, "w:moveTo");
}

// Turns a run into the text that searches and offsets count. Tab, breaks and the non-breaking
// hyphen give one character apiece, using the codes typeText accepts for them: 9 for a tab, 11 for
// a line break, 12 for a page break. Other content, such as field codes or drawings, adds nothing.
QString runText(xml_node run)
{
    QString s;
    for (xml_node c = run.first_child(); c; c = c.next_sibling()) {
        if (is(c, "w:t"))
            s += utf8(c.text().get());
        else if (is(c, "w:tab"))
            s += QLatin1Char('\t');
        else if (is(c, "w:br"))
            s += std::strcmp(c.attribute("w:type").value(), "page") == 0 ? QChar(12) : QChar(11);
        else if (is(c, "w:cr"))
            s += QChar(11);
        else if (is(c, "w:noBreakHyphen"))
            s += QLatin1Char('-');
    }
    return s;
}

enum class ItemKind { Run, BookmarkStart, BookmarkEnd, Marker };

// A piece of a paragraph with its place in the paragraph's text. Offsets count QString characters
// from the paragraph's start, and `end` is exclusive. Bookmarks and the caret marker have no text,
// so they start and end at the same offset.
struct Item {
    xml_node node;
    ItemKind kind;
    QString text;
    int start = 0;
    int end() const { return start + static_cast<int>(text.size()); }
};

// Name of a temporary element put at the caret to find out where it falls among the runs. The
// functions that insert it remove it again before they return, so it never reaches a saved part.
constexpr const char *kMarker = "velsor-caret";

// Walks the containers depth first with one running offset, so a run inside a hyperlink follows on
// from the text before it. Deleted text (w:del, w:moveFrom) is not a run container here and is
// therefore neither counted nor found.
void flattenInto(xml_node container, std::vector<Item> &out, int &offset)
{
    for (xml_node c = container.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        if (is(c, "w:r")) {
            Item item{c, ItemKind::Run, runText(c), offset};
            offset = item.end();
            out.push_back(item);
        } else if (is(c, "w:bookmarkStart")) {
            out.push_back({c, ItemKind::BookmarkStart, {}, offset});
        } else if (is(c, "w:bookmarkEnd")) {
            out.push_back({c, ItemKind::BookmarkEnd, {}, offset});
        } else if (is(c, kMarker)) {
            out.push_back({c, ItemKind::Marker, {}, offset});
        } else if (is(c, "w:sdt")) {
            // A content control keeps its runs one level down, in w:sdtContent; its properties are
            // passed over.
            flattenInto(c.child("w:sdtContent"), out, offset);
        } else if (isRunContainer(c)) {
            flattenInto(c, out, offset);
        }
    }
}

std::vector<Item> flatten(xml_node paragraph)
{
    std::vector<Item> out;
    int offset = 0;
    flattenInto(paragraph, out, offset);
    return out;
}

QString paragraphText(xml_node paragraph)
{
    QString s;
    for (const Item &i : flatten(paragraph))
        s += i.text;
    return s;
}

// Collects matches parent before child and in document order. The search goes on inside a match,
// so the paragraphs of a table nested in a cell are found too. Callers take the front of the list
// as the first in reading order.
void collectNamed(xml_node root, const char *name, std::vector<xml_node> &out)
{
    for (xml_node c = root.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        if (is(c, name))
            out.push_back(c);
        collectNamed(c, name, out);
    }
}

std::vector<xml_node> descendants(xml_node root, const char *name)
{
    std::vector<xml_node> out;
    collectNamed(root, name, out);
    return out;
}

// One content element per run, so a run boundary can fall between any two characters.
void normaliseRuns(xml_node root)
{
    // The runs are listed before the tree is changed, so the runs created below are not visited
    // again.
    std::vector<xml_node> runs = descendants(root, "w:r");
    // The search looks only below the root, so a root that is itself a run, as when single runs
    // are inserted, has to be added by hand.
    if (is(root, "w:r"))
        runs.insert(runs.begin(), root);
    for (xml_node r : runs) {
        std::vector<xml_node> content;
        for (xml_node c = r.first_child(); c; c = c.next_sibling()) {
            if (c.type() == pugi::node_element && !is(c, "w:rPr"))
                content.push_back(c);
        }
        // A run with no content or a single element is already in the wanted form.
        if (content.size() <= 1)
            continue;
        const xml_node props = r.child("w:rPr");
        xml_node prev = r;
        // The first element stays in the original run and the others move to new runs, each placed
        // after the previous one to keep the order. A run holding text, tab, text becomes three
        // runs with the same properties.
        for (size_t i = 1; i < content.size(); ++i) {
            xml_node nr = r.parent().insert_child_after("w:r", prev);
            if (props)
                nr.append_copy(props);
            nr.append_move(content[i]);
            prev = nr;
        }
    }
}

void setText(xml_node t, const QString &s)
{
    // Without this attribute Word trims blanks at the ends of the text, and "Mario " split from
    // "Mario Rossi" would lose its space.
    if (!t.attribute("xml:space"))
        t.append_attribute("xml:space") = "preserve";
    t.text().set(s.toUtf8().constData());
}

// ---- positions ----

// Insertion point: after `prev` inside `parent`, or at its start (after paragraph properties).
struct Point {
    // The element that receives the new node: the paragraph itself or a run container inside it,
    // such as a hyperlink.
    xml_node parent;
    // Null means the start of the parent. A point stays usable only while this node stays in the
    // tree, which is why a caret must not rest on a run about to be removed.
    xml_node prev;
};

// The previous sibling may be the paragraph properties or null; the insert functions handle both.
Point pointBefore(xml_node n) { return {n.parent(), n.previous_sibling()}; }
Point pointAfter(xml_node n) { return {n.parent(), n}; }
Point pointAtStart(xml_node paragraph) { return {paragraph, paragraph.child("w:pPr")}; }
// In a paragraph without content the last child is its w:pPr or null, so this is then the same
// point as the start.
Point pointAtEnd(xml_node paragraph) { return {paragraph, paragraph.last_child()}; }

// Properties that must stay ahead of anything inserted at a paragraph's start; null for other
// parents.
xml_node leadingProps(xml_node parent) { return is(parent, "w:p") ? parent.child("w:pPr") : xml_node(); }

// Inserts an element and moves the point past it, so that repeated calls keep their order.
xml_node insertChildAt(Point &at, const char *name)
{
    xml_node n;
    if (at.prev)
        n = at.parent.insert_child_after(name, at.prev);
    else if (xml_node props = leadingProps(at.parent))
        n = at.parent.insert_child_after(name, props);
    else
        n = at.parent.prepend_child(name);
    at.prev = n;
    return n;
}

// Same rules as insertChildAt, but with a deep copy; the source may belong to another XML document
// and stays unchanged.
xml_node insertCopyAt(Point &at, xml_node source)
{
    xml_node n;
    if (at.prev)
        n = at.parent.insert_copy_after(source, at.prev);
    else if (xml_node props = leadingProps(at.parent))
        n = at.parent.insert_copy_after(source, props);
    else
        n = at.parent.prepend_copy(source);
    at.prev = n;
    return n;
}

xml_node paragraphOf(const Point &at) { return ancestorOrSelf(at.parent, "w:p"); }

// Measures the text before a point by putting a marker there, flattening the paragraph and reading
// the marker's offset. This also works when the point lies inside a hyperlink or content control,
// where counting siblings would miss the text outside.
int offsetOf(const Point &at)
{
    // Inserting moves the point onto the marker, so a copy is used and the caller's point never
    // refers to the removed node.
    Point tmp = at;
    xml_node marker = insertChildAt(tmp, kMarker);
    int offset = 0;
    for (const Item &i : flatten(paragraphOf(at))) {
        if (i.kind == ItemKind::Marker) {
            offset = i.start;
            break;
        }
    }
    marker.parent().remove_child(marker);
    return offset;
}

// ---- tables ----

void clearRowForNewData(xml_node row)
{
    for (xml_node cell : row.children("w:tc")) {
        xml_node firstParagraph = cell.child("w:p");
        // Nodes to remove are gathered first, because removing a node while walking its siblings
        // would break the walk.
        std::vector<xml_node> drop;
        for (xml_node c = cell.first_child(); c; c = c.next_sibling()) {
            if (!is(c, "w:tcPr") && c != firstParagraph)
                drop.push_back(c);
        }
        for (xml_node c : drop)
            cell.remove_child(c);
        // A table cell must contain a paragraph, and the later cursor moves expect one.
        if (!firstParagraph)
            firstParagraph = cell.append_child("w:p");
        drop.clear();
        for (xml_node c = firstParagraph.first_child(); c; c = c.next_sibling()) {
            if (!is(c, "w:pPr"))
                drop.push_back(c);
        }
        for (xml_node c : drop)
            firstParagraph.remove_child(c);
    }
}

// Joins the cell's paragraphs with a carriage return, which typeText reads as a paragraph end.
QString cellText(xml_node cell)
{
    QStringList lines;
    for (xml_node p : descendants(cell, "w:p"))
        lines << paragraphText(p);
    return lines.join(QLatin1Char('\r'));
}

// ---- xml parts ----

QByteArray serialise(const pugi::xml_document &doc)
{
    // Raw output adds no line breaks or indentation. The XML declaration is written by hand below
    // because it has to carry the encoding and standalone attributes.
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n")
           + QByteArray::fromStdString(out.str());
}

std::unique_ptr<pugi::xml_document> parsePart(const Package &package, const QString &name, const QString &what,
                                              const QString &path)
{
    const QByteArray data = package.part(name);
    auto doc = std::make_unique<pugi::xml_document>();
    // Whitespace that is an element's sole content is kept, so a w:t holding one space survives,
    // while the indentation between elements is dropped.
    const auto result = doc->load_buffer(data.constData(), static_cast<size_t>(data.size()),
                                         pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
    // Empty data and malformed XML give the same error, which names the file without its folder.
    if (data.isEmpty() || !result)
        throw Error(ErrorCode::InvalidPackage, QStringLiteral("%1 \"%2\" non è un documento Word (DOCX) valido.")
                                                   .arg(what, QFileInfo(path).fileName()));
    return doc;
}

// Builds the name of the part that lists another part's relationships: "word/document.xml" gives
// "word/_rels/document.xml.rels", and a part at the package root gives "_rels/name.rels".
QString relsPartOf(const QString &part)
{
    const QFileInfo info(part);
    const QString dir = part.contains(QLatin1Char('/')) ? info.path() + QLatin1Char('/') : QString();
    return dir + QStringLiteral("_rels/") + info.fileName() + QStringLiteral(".rels");
}

// Turns a relationship target into a package part name without a leading slash. From
// "word/document.xml", "header1.xml" becomes "word/header1.xml" and "../custom/a.xml" becomes
// "custom/a.xml"; "/word/a.xml" counts from the root and only loses its slash.
QString resolveTarget(const QString &sourcePart, const QString &target)
{
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    const QString dir = sourcePart.contains(QLatin1Char('/')) ? QFileInfo(sourcePart).path() : QString();
    const QString joined = dir.isEmpty() ? target : dir + QLatin1Char('/') + target;
    return QDir::cleanPath(joined);
}

// Target part of the first relationship of `source` whose type ends with `typeSuffix`.
QString relatedPart(const Package &package, const QString &source, const char *typeSuffix)
{
    // An empty source stands for the package itself, whose relationships lead to the main
    // document.
    const QString rels = source.isEmpty() ? QStringLiteral("_rels/.rels") : relsPartOf(source);
    if (!package.contains(rels))
        return {};
    auto doc = parsePart(package, rels, QStringLiteral("Il file"), rels);
    for (xml_node rel : doc->document_element().children("Relationship")) {
        const QString type = utf8(rel.attribute("Type").value());
        // Comparing just the end of the type leaves out the namespace before it, which differs
        // between the variants of the format.
        if (type.endsWith(QLatin1String(typeSuffix)))
            return resolveTarget(source, utf8(rel.attribute("Target").value()));
    }
    return {};
}

// Lists the block elements of a body without its section properties, so inserted content does not
// bring the page setup of the file it comes from.
std::vector<xml_node> bodyBlocks(xml_node body)
{
    std::vector<xml_node> blocks;
    for (xml_node c = body.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element && !is(c, "w:sectPr"))
            blocks.push_back(c);
    }
    return blocks;
}

QString capitalised(QString s)
{
    if (!s.isEmpty())
        s[0] = s[0].toUpper();
    return s;
}

} // namespace

// ---------------------------------------------------------------------------------------------

struct Document::Impl {
    enum class SelKind { Caret, Runs, Cell };
    // State of the cursor. Its nodes are plain handles into the parsed parts, so a selection must
    // be replaced whenever the nodes it names are removed.
    struct Selection {
        SelKind kind = SelKind::Caret;
        Point caret;                  // where typing goes; never inside `runs`
        std::vector<xml_node> runs;   // Runs: the selected runs, in reading order, one paragraph
        xml_node cell;                // Cell: the selected cell
    };
    // Formatting set by setBold and setFont for the text typed next. An unset value leaves the
    // captured format alone. Moving the cursor clears them, so they do not follow it to another
    // place.
    struct Overrides {
        std::optional<bool> bold;
        std::optional<QString> family;
        std::optional<int> halfPoints;
    };

    Package package;
    QString sourcePath;
    QString mainPart;
    std::map<QString, std::unique_ptr<pugi::xml_document>> parts; // parsed parts, written back on save
    Story story = Story::Main;
    // Root element of the story being edited: w:body, or the root of the header or footer part.
    // Searches and line moves stay inside it.
    xml_node storyRoot;
    Selection sel;
    // The body's selection while a header or footer is being edited, put back by enterMain.
    Selection savedMain;
    Overrides overrides;
    pugi::xml_document base; // formatting the next typed run starts from
    bool replaceSelection = true;

    // Returns a part, parsing it on first use. The map holds pointers, so references and node
    // handles stay valid as more parts are added. A part never asked for is not in the map, and
    // save passes it on as the package had it.
    pugi::xml_document &part(const QString &name)
    {
        auto it = parts.find(name);
        if (it == parts.end()) {
            auto doc = parsePart(package, name, QStringLiteral("Il modello"), sourcePath);
            // Content types and relationships hold no runs; the other parts are brought to one
            // content element per run before anything works on them.
            if (name != QLatin1String("[Content_Types].xml") && !name.endsWith(QLatin1String(".rels")))
                normaliseRuns(doc->document_element());
            it = parts.emplace(name, std::move(doc)).first;
        }
        return *it->second;
    }

    // Makes a part that exists only in the map until save writes it. The caller must make sure the
    // name is free, because emplace would keep an existing entry and drop the new one.
    pugi::xml_document &newPart(const QString &name, const char *rootName)
    {
        auto doc = std::make_unique<pugi::xml_document>();
        xml_node root = doc->append_child(rootName);
        if (std::strcmp(rootName, "Relationships") == 0) {
            root.append_attribute("xmlns") = ns::kRelationships;
        } else {
            root.append_attribute("xmlns:w") = ns::kMain;
            root.append_attribute("xmlns:r") = ns::kOfficeRelationships;
        }
        return *parts.emplace(name, std::move(doc)).first->second;
    }

    bool hasPart(const QString &name) const { return parts.count(name) || package.contains(name); }

    xml_node body() { return part(mainPart).document_element().child("w:body"); }

    // ---- selection helpers ----

    void clearOverrides() { overrides = {}; }

    // The paragraph the cursor counts as being in; for a selected cell, the cell's first one.
    xml_node selectionParagraph() const
    {
        if (sel.kind == SelKind::Cell)
            return sel.cell.child("w:p");
        return paragraphOf(sel.caret);
    }

    void selectCaret(Point at) // by value: callers pass sel.caret itself
    {
        sel = {};
        sel.caret = at;
    }

    // Selects the given runs, or falls back to a plain caret when there are none, so the Runs kind
    // always has at least one run. The caret has to lie outside the runs, since clearSelection
    // deletes them and goes on using it.
    void selectRuns(std::vector<xml_node> runs, Point caret)
    {
        sel = {};
        sel.caret = caret;
        sel.runs = runs;
        sel.kind = runs.empty() ? SelKind::Caret : SelKind::Runs;
    }

    void selectCell(xml_node cell)
    {
        sel = {};
        sel.kind = SelKind::Cell;
        sel.cell = cell;
        xml_node p = cell.child("w:p");
        // A cell without a paragraph gets one, so that selection and typing always have a place to
        // go.
        if (!p)
            p = cell.append_child("w:p");
        sel.caret = pointAtStart(p);
    }

    // Remembers the run properties that new text takes over. This must happen before the selection
    // is removed, because the format comes from the selected text itself.
    void captureBaseFormat()
    {
        xml_node props;
        if (sel.kind == SelKind::Runs) {
            props = sel.runs.front().child("w:rPr");
        } else if (sel.kind == SelKind::Cell) {
            const auto runs = descendants(sel.cell, "w:r");
            // A cell without runs offers the format of its paragraph mark, which is where a
            // template keeps the font of an empty cell.
            props = runs.empty() ? sel.cell.child("w:p").child("w:pPr").child("w:rPr") : runs.front().child("w:rPr");
        } else {
            Point tmp = sel.caret;
            xml_node marker = insertChildAt(tmp, kMarker);
            const auto items = flatten(paragraphOf(sel.caret));
            xml_node before, after;
            bool seen = false;
            for (const Item &i : items) {
                if (i.kind == ItemKind::Marker)
                    seen = true;
                else if (i.kind == ItemKind::Run && !seen)
                    before = i.node;
                else if (i.kind == ItemKind::Run && seen && !after)
                    after = i.node;
            }
            marker.parent().remove_child(marker);
            // Text typed at a caret continues the run before it; at a paragraph's start it takes
            // the run after it, and in a paragraph without runs the format of the paragraph mark.
            const xml_node from = before ? before : after;
            props = from ? from.child("w:rPr") : paragraphOf(sel.caret).child("w:pPr").child("w:rPr");
        }
        base.reset();
        if (props) {
            xml_node copy = base.append_copy(props);
            copy.set_name("w:rPr");
            // A paragraph mark's properties can carry change-tracking records. Copied into a run
            // they would mark the new text as a tracked change.
            for (const char *drop : {"w:ins", "w:del", "w:moveFrom", "w:moveTo", "w:rPrChange"}) {
                while (xml_node n = copy.child(drop))
                    copy.remove_child(n);
            }
        }
    }

    // Writes the set overrides on a run and leaves its other properties as they are. With nothing
    // set it returns early, so no empty w:rPr is created.
    void applyOverrides(xml_node run) const
    {
        if (!overrides.bold && !overrides.family && !overrides.halfPoints)
            return;
        xml_node props = runProps(run);
        if (overrides.family) {
            xml_node f = setOrdered(props, "w:rFonts", kRunPropsOrder);
            const QByteArray name = overrides.family->toUtf8();
            // The font is given for the four script groups, so accented, complex and East Asian
            // characters do not fall back to another font.
            for (const char *a : {"w:ascii", "w:hAnsi", "w:cs", "w:eastAsia"})
                f.append_attribute(a) = name.constData();
        }
        if (overrides.bold) {
            for (const char *n : {"w:b", "w:bCs"}) {
                xml_node b = setOrdered(props, n, kRunPropsOrder);
                // Bold off is written as an explicit "0" rather than by leaving the element out,
                // because otherwise bold coming from the paragraph or character style would still
                // apply.
                if (!*overrides.bold)
                    b.append_attribute("w:val") = "0";
            }
        }
        if (overrides.halfPoints) {
            for (const char *n : {"w:sz", "w:szCs"})
                setOrdered(props, n, kRunPropsOrder).append_attribute("w:val") = *overrides.halfPoints;
        }
    }

    // Inserts an empty run at the caret and moves the caret past it. The captured format is copied
    // first and the overrides are laid over it, so they win.
    xml_node newRun()
    {
        xml_node r = insertChildAt(sel.caret, "w:r");
        if (xml_node props = base.child("w:rPr"))
            r.append_copy(props);
        applyOverrides(r);
        return r;
    }

    // Removes the selected content; the selection becomes the caret where it was.
    void clearSelection()
    {
        if (sel.kind == SelKind::Runs) {
            for (xml_node r : sel.runs)
                r.parent().remove_child(r);
        } else if (sel.kind == SelKind::Cell) {
            // The cell itself stays, with its properties and an emptied first paragraph.
            xml_node cell = sel.cell;
            xml_node first = cell.child("w:p");
            std::vector<xml_node> drop;
            for (xml_node c = cell.first_child(); c; c = c.next_sibling()) {
                if (!is(c, "w:tcPr") && c != first)
                    drop.push_back(c);
            }
            // Bookmarks of the dropped blocks stay, whole, in the cell's first paragraph.
            for (xml_node block : drop) {
                // The marks are moved out before the block is removed, otherwise a later
                // goToBookmark would no longer find them.
                for (const char *m : {"w:bookmarkStart", "w:bookmarkEnd"}) {
                    for (xml_node b : descendants(block, m))
                        first.append_move(b);
                }
                cell.remove_child(block);
            }
            drop.clear();
            for (xml_node c = first.first_child(); c; c = c.next_sibling()) {
                // Bookmark marks directly in the first paragraph stay too, and the caret goes
                // after them.
                if (!is(c, "w:pPr") && !is(c, "w:bookmarkStart") && !is(c, "w:bookmarkEnd"))
                    drop.push_back(c);
            }
            for (xml_node c : drop)
                first.remove_child(c);
            sel.caret = pointAtEnd(first);
        }
        const Point caret = sel.caret;
        // Starting a new selection also drops the handles of the runs just removed.
        selectCaret(caret);
    }

    // Splits the caret's paragraph; the caret goes to the start of the second half, which keeps
    // the original paragraph mark (and with it a section break, if the paragraph holds one).
    void splitParagraph()
    {
        const xml_node p = paragraphOf(sel.caret);
        xml_node second = p.parent().insert_child_after("w:p", p);
        // The properties are copied before any content is moved, so w:pPr is the first child of
        // the new paragraph. The section break is then taken off the first half, since left on
        // both it would make two sections.
        if (xml_node props = p.child("w:pPr")) {
            second.append_copy(props);
            while (xml_node s = props.child("w:sectPr"))
                props.remove_child(s);
        }
        std::vector<xml_node> chain; // containers from the paragraph down to the caret's parent
        for (xml_node n = sel.caret.parent; n != p; n = n.parent())
            chain.insert(chain.begin(), n);
        chain.insert(chain.begin(), p);
        // Containers around the caret are rebuilt in the second paragraph with the same
        // attributes. Splitting inside a hyperlink leaves a hyperlink in both halves.
        std::vector<xml_node> targets{second};
        for (size_t i = 1; i < chain.size(); ++i) {
            xml_node shell = targets.back().append_child(chain[i].name());
            for (pugi::xml_attribute a : chain[i].attributes())
                shell.append_attribute(a.name()) = a.value();
            targets.push_back(shell);
        }
        // Works from the innermost container outwards. At the caret's level everything after the
        // caret moves; further out, everything after the container already split. The rebuilt
        // shells are in place beforehand, so the moved nodes land after them in the original
        // order.
        for (size_t level = chain.size(); level-- > 0;) {
            const xml_node container = chain[level];
            xml_node from = level + 1 == chain.size() ? sel.caret.prev : chain[level + 1];
            xml_node n = from ? from.next_sibling() : container.first_child();
            while (n) {
                xml_node next = n.next_sibling();
                if (!is(n, "w:pPr"))
                    targets[level].append_move(n);
                n = next;
            }
        }
        selectCaret(pointAtStart(second));
    }

    // Splits a run so that the given text offset falls between two runs. In a run "Mario Rossi"
    // starting at 10, offset 16 gives "Mario " and "Rossi", with the same properties. An offset
    // already on a boundary changes nothing.
    void ensureRunBoundary(xml_node paragraph, int offset)
    {
        for (const Item &i : flatten(paragraph)) {
            if (i.kind != ItemKind::Run || offset <= i.start || offset >= i.end())
                continue;
            // Only w:t can hold more than one character; tabs and breaks count as one and cannot
            // be cut.
            xml_node t = i.node.child("w:t");
            if (!t)
                return;
            xml_node second = i.node.parent().insert_copy_after(i.node, i.node);
            setText(t, i.text.left(offset - i.start));
            setText(second.child("w:t"), i.text.mid(offset - i.start));
            // The flattened list no longer matches the tree after the split, so the loop must end
            // here.
            return;
        }
    }

    std::vector<xml_node> paragraphsOf(xml_node root) const { return descendants(root, "w:p"); }

    // Lower case, because bookmark names are compared without regard to case, as in goToBookmark.
    std::set<QString> bookmarkNamesLower(xml_node root) const
    {
        std::set<QString> names;
        for (xml_node b : descendants(root, "w:bookmarkStart"))
            names.insert(utf8(b.attribute("w:name").value()).toLower());
        return names;
    }

    // Finds the highest bookmark id in the body and in the other parsed parts, so the ids given to
    // inserted bookmarks start above it. Missing, zero and negative ids count as 0.
    long maxBookmarkId()
    {
        long id = 0;
        std::vector<xml_node> roots{body()};
        for (auto &p : parts) {
            if (p.first != mainPart)
                roots.push_back(p.second->document_element());
        }
        for (xml_node root : roots) {
            for (xml_node b : descendants(root, "w:bookmarkStart"))
                id = std::max(id, b.attribute("w:id").as_llong() > 0 ? long(b.attribute("w:id").as_llong()) : 0L);
        }
        return id;
    }

    // Inserted content brings its bookmarks along with fresh ids; one whose name the document
    // already has is dropped, as a word processor does.
    void adoptBookmarks(const std::vector<xml_node> &inserted, std::set<QString> existing, long nextId)
    {
        std::vector<xml_node> starts, ends;
        for (xml_node n : inserted) {
            if (is(n, "w:bookmarkStart"))
                starts.push_back(n);
            if (is(n, "w:bookmarkEnd"))
                ends.push_back(n);
            collectNamed(n, "w:bookmarkStart", starts);
            collectNamed(n, "w:bookmarkEnd", ends);
        }
        std::map<QString, QString> renumbered;
        std::set<QString> dropped;
        for (xml_node s : starts) {
            const QString id = utf8(s.attribute("w:id").value());
            const QString name = utf8(s.attribute("w:name").value()).toLower();
            if (existing.count(name)) {
                dropped.insert(id);
                s.parent().remove_child(s);
                continue;
            }
            existing.insert(name);
            const QString fresh = QString::number(++nextId);
            renumbered[id] = fresh;
            s.attribute("w:id").set_value(fresh.toUtf8().constData());
        }
        for (xml_node e : ends) {
            const QString id = utf8(e.attribute("w:id").value());
            // An end mark without an accepted start would be left unpaired, so it goes as well.
            if (dropped.count(id) || !renumbered.count(id))
                e.parent().remove_child(e);
            else
                e.attribute("w:id").set_value(renumbered[id].toUtf8().constData());
        }
    }

    // Copies blocks to the cursor, replacing the selection. A single paragraph is merged into the
    // current line; anything else is placed as whole blocks before the caret's paragraph. The
    // source nodes are left as they were, so a glossary entry or fragment can be inserted again.
    void insertBlocks(std::vector<xml_node> blocks)
    {
        // Attributes with the "r:" prefix refer to relationships of the source part, whose ids
        // mean nothing in this document. The check runs over the whole content before the first
        // change, so a refusal leaves the document and selection as they were.
        for (xml_node b : blocks) {
            std::vector<xml_node> stack{b};
            while (!stack.empty()) {
                xml_node n = stack.back();
                stack.pop_back();
                for (pugi::xml_attribute a : n.attributes()) {
                    if (std::strncmp(a.name(), "r:", 2) == 0)
                        throw Error(ErrorCode::UnsupportedContent,
                                    QStringLiteral("Il contenuto da inserire contiene immagini o collegamenti, "
                                                   "che non possono essere inseriti."));
                }
                for (xml_node c = n.first_child(); c; c = c.next_sibling())
                    stack.push_back(c);
            }
        }
        // A document or glossary entry usually closes with an empty paragraph, which would add a
        // blank line after the insertion. One is dropped, and content made of that alone inserts
        // nothing and leaves the selection in place.
        if (!blocks.empty() && is(blocks.back(), "w:p") && paragraphText(blocks.back()).isEmpty())
            blocks.pop_back();
        if (blocks.empty())
            return;

        clearSelection();
        // Looking through the whole story for names and ids costs what the story holds: only
        // content that brings bookmarks of its own needs it.
        bool hasBookmarks = false;
        for (xml_node b : blocks) {
            if (is(b, "w:bookmarkStart") || !descendants(b, "w:bookmarkStart").empty()) {
                hasBookmarks = true;
                break;
            }
        }
        // Names and ids are read before copying; read afterwards, the new bookmarks would find
        // their own names already taken and be dropped.
        const auto existing = hasBookmarks ? bookmarkNamesLower(storyRoot) : std::set<QString>{};
        const long nextId = hasBookmarks ? maxBookmarkId() : 0;
        std::vector<xml_node> inserted;
        // The paragraph's own properties are left out, so the text takes the alignment and style
        // of the paragraph it joins.
        if (blocks.size() == 1 && is(blocks.front(), "w:p")) {
            for (xml_node c = blocks.front().first_child(); c; c = c.next_sibling()) {
                if (c.type() == pugi::node_element && !is(c, "w:pPr"))
                    inserted.push_back(insertCopyAt(sel.caret, c));
            }
        } else {
            // With text before the caret the paragraph is split and the blocks go between the two
            // halves. At offset 0 no split is needed, and none is made, which avoids an empty
            // paragraph above the blocks.
            if (offsetOf(sel.caret) > 0)
                splitParagraph();
            const xml_node p = paragraphOf(sel.caret);
            for (xml_node b : blocks)
                inserted.push_back(p.parent().insert_copy_before(b, p));
        }
        // A fragment is kept as read from its file, so its runs may still hold several content
        // elements.
        for (xml_node n : inserted)
            normaliseRuns(n);
        if (hasBookmarks)
            adoptBookmarks(inserted, existing, nextId);
    }

    // ---- header and footer ----

    QString uniqueRelId(xml_node rels)
    {
        std::set<QString> used;
        for (xml_node r : rels.children("Relationship"))
            used.insert(utf8(r.attribute("Id").value()));
        // Takes the first free number: with rId1 and rId3 in use it returns rId2.
        for (int i = 1;; ++i) {
            const QString id = QStringLiteral("rId%1").arg(i);
            if (!used.count(id))
                return id;
        }
    }

    xml_node headerFooterRoot(bool header)
    {
        const char *refName = header ? "w:headerReference" : "w:footerReference";
        xml_node b = body();
        // The section properties at the end of the body belong to the last section, and it is that
        // section's header or footer that gets edited.
        xml_node sect = b.child("w:sectPr");
        if (!sect)
            sect = b.append_child("w:sectPr");
        const QString relsName = relsPartOf(mainPart);
        for (xml_node ref : sect.children(refName)) {
            const char *type = ref.attribute("w:type").value();
            // References for the first page or for even pages are passed over. One without a type
            // counts as the default.
            if (*type && std::strcmp(type, "default") != 0)
                continue;
            const QString id = utf8(ref.attribute("r:id").value());
            if (!hasPart(relsName))
                break;
            for (xml_node rel : part(relsName).document_element().children("Relationship")) {
                if (utf8(rel.attribute("Id").value()) == id) {
                    const QString target = resolveTarget(mainPart, utf8(rel.attribute("Target").value()));
                    if (hasPart(target))
                        return part(target).document_element();
                }
            }
        }

        // None yet: add a header (footer) part of our own to the section.
        const QString kind = header ? QStringLiteral("header") : QStringLiteral("footer");
        const QString dir = mainPart.contains(QLatin1Char('/')) ? QFileInfo(mainPart).path() : QString();
        QString name, target;
        for (int i = 1;; ++i) {
            target = kind + QString::number(i) + QStringLiteral(".xml");
            name = dir.isEmpty() ? target : dir + QLatin1Char('/') + target;
            if (!hasPart(name))
                break;
        }
        // Word needs four things to show a new header or footer: the part itself, a relationship
        // to it, its content type, and a reference in the section. They are added in that order
        // below.
        pugi::xml_document &doc = newPart(name, header ? "w:hdr" : "w:ftr");
        doc.document_element().append_child("w:p");

        pugi::xml_document &rels = hasPart(relsName) ? part(relsName) : newPart(relsName, "Relationships");
        const QString id = uniqueRelId(rels.document_element());
        xml_node rel = rels.document_element().append_child("Relationship");
        rel.append_attribute("Id") = id.toUtf8().constData();
        rel.append_attribute("Type") = header ? ns::kRelHeader : ns::kRelFooter;
        rel.append_attribute("Target") = target.toUtf8().constData();

        xml_node types = part(QStringLiteral("[Content_Types].xml")).document_element();
        xml_node ov = types.append_child("Override");
        ov.append_attribute("PartName") = (QLatin1Char('/') + name).toUtf8().constData();
        ov.append_attribute("ContentType") = header ? ns::kTypeHeader : ns::kTypeFooter;

        xml_node docRoot = part(mainPart).document_element();
        // The reference uses an r: attribute, and without this declaration the main part would not
        // be valid XML with namespaces.
        if (!docRoot.attribute("xmlns:r"))
            docRoot.append_attribute("xmlns:r") = ns::kOfficeRelationships;
        // Header and footer references have to come before the other children of w:sectPr.
        xml_node ref = sect.prepend_child(refName);
        ref.append_attribute("w:type") = "default";
        ref.append_attribute("r:id") = id.toUtf8().constData();
        return doc.document_element();
    }

    // Opens the header or footer and puts the caret at the start of its first paragraph, before
    // any text already there.
    void enterHeaderFooter(bool header)
    {
        // Saved only when coming from the body. Going from header to footer must not overwrite the
        // body's selection with the header's.
        if (story == Story::Main)
            savedMain = sel;
        storyRoot = headerFooterRoot(header);
        story = header ? Story::Header : Story::Footer;
        xml_node p = storyRoot.child("w:p");
        if (!p)
            p = storyRoot.prepend_child("w:p");
        selectCaret(pointAtStart(p));
        clearOverrides();
    }

    // Goes back to the body with the selection it had. Does nothing when already there, so the
    // present selection is not replaced by an older one.
    void enterMain()
    {
        if (story != Story::Main) {
            story = Story::Main;
            storyRoot = body();
            sel = savedMain;
        }
    }
};

// ---------------------------------------------------------------------------------------------

Document::Document() : d(std::make_unique<Impl>()) {}
Document::Document(Document &&) noexcept = default;
Document &Document::operator=(Document &&) noexcept = default;
Document::~Document() = default;

// Opens a template and builds the starting state: main part found through the package
// relationships, content type set, cursor placed. Throws InvalidPackage when there is no
// w:document with a body. The file itself is only read.
Document Document::fromTemplate(const QString &path)
{
    Document doc;
    Impl &d = *doc.d;
    // Set before any part is parsed, because the error messages of parsePart take the file name
    // from it.
    d.sourcePath = path;
    d.package = Package::read(path, QStringLiteral("il modello"));
    d.mainPart = relatedPart(d.package, QString(), "/officeDocument");
    if (d.mainPart.isEmpty() || !d.package.contains(d.mainPart))
        throw Error(ErrorCode::InvalidPackage, QStringLiteral("Il modello \"%1\" non è un documento Word (DOCX) valido.")
                                                   .arg(QFileInfo(path).fileName()));
    xml_node root = d.part(d.mainPart).document_element();
    if (!is(root, "w:document") || !root.child("w:body"))
        throw Error(ErrorCode::InvalidPackage, QStringLiteral("Il modello \"%1\" non è un documento Word (DOCX) valido.")
                                                   .arg(QFileInfo(path).fileName()));

    // A new document made from a template is a document, not a template.
    xml_node types = d.part(QStringLiteral("[Content_Types].xml")).document_element();
    for (xml_node ov : types.children("Override")) {
        if (utf8(ov.attribute("PartName").value()) == QLatin1Char('/') + d.mainPart)
            ov.attribute("ContentType").set_value(ns::kTypeDocumentMain);
    }

    d.storyRoot = d.body();
    // The cursor starts at the top of the text, which may be the first cell of a table.
    const auto paragraphs = descendants(d.storyRoot, "w:p");
    xml_node first = paragraphs.empty() ? xml_node() : paragraphs.front();
    if (!first) {
        // A body without paragraphs gets one, placed before the section properties, which must
        // stay last.
        xml_node sect = d.storyRoot.child("w:sectPr");
        first = sect ? d.storyRoot.insert_child_before("w:p", sect) : d.storyRoot.append_child("w:p");
    }
    d.selectCaret(pointAtStart(first));
    return doc;
}

void Document::editHeader() { d->enterHeaderFooter(true); }
void Document::editFooter() { d->enterHeaderFooter(false); }

void Document::editMain()
{
    d->enterMain();
    d->clearOverrides();
}

Story Document::story() const { return d->story; }

// Goes back to the body and selects the text between the bookmark's two marks, ignoring case in
// the name. An empty bookmark gives a caret. If the name is missing it throws, with the cursor
// already back in the body.
void Document::goToBookmark(const QString &name)
{
    d->enterMain();
    xml_node root = d->storyRoot;
    xml_node start;
    for (xml_node b : descendants(root, "w:bookmarkStart")) {
        if (utf8(b.attribute("w:name").value()).compare(name, Qt::CaseInsensitive) == 0) {
            start = b;
            break;
        }
    }
    if (!start)
        throw Error(ErrorCode::BookmarkNotFound,
                    QStringLiteral("Il segnalibro \"%1\" non esiste nel documento.").arg(name));
    d->clearOverrides();

    const char *id = start.attribute("w:id").value();
    xml_node end;
    for (xml_node e : descendants(root, "w:bookmarkEnd")) {
        if (std::strcmp(e.attribute("w:id").value(), id) == 0) {
            end = e;
            break;
        }
    }
    const xml_node p = ancestorOrSelf(start, "w:p");
    if (!p) {
        // A bookmark opened between blocks (around table columns, say): type at the next paragraph.
        for (xml_node n = start; n; n = n.parent()) {
            for (xml_node s = n.next_sibling(); s; s = s.next_sibling()) {
                if (is(s, "w:p")) {
                    d->selectCaret(pointAtStart(s));
                    return;
                }
                const auto inside = descendants(s, "w:p");
                if (!inside.empty()) {
                    d->selectCaret(pointAtStart(inside.front()));
                    return;
                }
            }
        }
        return;
    }
    std::vector<xml_node> runs;
    if (end && ancestorOrSelf(end, "w:p") == p) {
        bool inside = false;
        for (const Item &i : flatten(p)) {
            if (i.node == start)
                inside = true;
            else if (i.node == end)
                break;
            else if (inside && i.kind == ItemKind::Run)
                runs.push_back(i.node);
        }
    }
    // A bookmark across paragraphs only gives its starting point: nothing is replaced.
    d->selectRuns(runs, pointAfter(start));
}

// Looks for the text from the cursor to the end of the story, ignoring case, and selects it. A
// match lies within one paragraph but may cross several runs. There is no wrap to the top, and
// when nothing is found the selection stays, so a loop of searches comes to an end.
bool Document::find(const QString &text)
{
    if (text.isEmpty())
        return false;
    const std::vector<xml_node> paragraphs = d->paragraphsOf(d->storyRoot);
    xml_node from;
    int fromOffset = 0;
    bool skipFrom = false;
    if (d->sel.kind == Impl::SelKind::Runs) {
        const xml_node last = d->sel.runs.back();
        from = ancestorOrSelf(last, "w:p");
        // Searching starts after the selected text, so repeating the same search finds the next
        // occurrence instead of the current one.
        for (const Item &i : flatten(from)) {
            if (i.node == last)
                fromOffset = i.end();
        }
    } else if (d->sel.kind == Impl::SelKind::Cell) {
        const auto inCell = d->paragraphsOf(d->sel.cell);
        from = inCell.back();
        // A selected cell is skipped whole: the search begins at the paragraph after the cell's
        // last one.
        skipFrom = true;
    } else {
        from = paragraphOf(d->sel.caret);
        fromOffset = offsetOf(d->sel.caret);
    }
    auto it = std::find(paragraphs.begin(), paragraphs.end(), from);
    if (it == paragraphs.end())
        return false;
    if (skipFrom) {
        ++it;
        fromOffset = 0;
    }
    for (bool first = true; it != paragraphs.end(); ++it, first = false) {
        const QString content = paragraphText(*it);
        const qsizetype at = content.indexOf(text, first ? fromOffset : 0, Qt::CaseInsensitive);
        if (at < 0)
            continue;
        const int s = static_cast<int>(at);
        const int e = s + static_cast<int>(text.size());
        // Boundaries are cut at both ends of the match, so the runs between them hold exactly the
        // found text. A match from 3 to 8 inside a run from 0 to 12 gives three runs, of which the
        // middle one is selected.
        d->ensureRunBoundary(*it, s);
        d->ensureRunBoundary(*it, e);
        std::vector<xml_node> runs;
        for (const Item &i : flatten(*it)) {
            // Runs without text, such as field marks, are left out and therefore remain when the
            // match is replaced.
            if (i.kind == ItemKind::Run && i.start >= s && i.end() <= e && !i.text.isEmpty())
                runs.push_back(i.node);
        }
        d->selectRuns(runs, pointBefore(runs.front()));
        d->clearOverrides();
        return true;
    }
    return false;
}

// Moves like the Tab key in a table and selects the cell reached. From the second cell of a
// three-column row, a count of 3 ends in the second cell of the next row. A count of 0 or less
// selects the current cell. Outside a table it throws NotInTable.
void Document::moveToNextCell(int count)
{
    xml_node cell = d->sel.kind == Impl::SelKind::Cell ? d->sel.cell : ancestorOrSelf(paragraphOf(d->sel.caret), "w:tc");
    const xml_node row = cell.parent();
    xml_node table = row.parent();
    if (!cell || !is(row, "w:tr") || !is(table, "w:tbl"))
        throw Error(ErrorCode::NotInTable, QStringLiteral("Il cursore non si trova in una tabella."));
    d->clearOverrides();
    // Word's cell order is row by row, left to right; walking the siblings keeps a move as cheap
    // in the thousandth row as in the first.
    const auto firstCellFrom = [](xml_node tr) {
        // Rows without cells are skipped.
        for (; tr; tr = tr.next_sibling("w:tr")) {
            if (xml_node tc = tr.child("w:tc"))
                return tc;
        }
        return xml_node();
    };
    for (int step = 0; step < count; ++step) {
        xml_node next = cell.next_sibling("w:tc");
        if (!next)
            next = firstCellFrom(cell.parent().next_sibling("w:tr"));
        if (!next) {
            // Moving on from the last cell opens a new row shaped like the last one.
            xml_node last = table.last_child();
            while (last && !is(last, "w:tr"))
                last = last.previous_sibling();
            xml_node fresh = table.insert_copy_after(last, last);
            clearRowForNewData(fresh);
            // A copy of a heading row is a row of data: it does not repeat on every page.
            if (xml_node trPr = fresh.child("w:trPr")) {
                while (xml_node h = trPr.child("w:tblHeader"))
                    trPr.remove_child(h);
            }
            next = firstCellFrom(fresh);
            if (!next)
                throw Error(ErrorCode::NotInTable, QStringLiteral("Il cursore non si trova in una tabella."));
        }
        cell = next;
    }
    d->selectCell(cell);
}

// Moves the caret up by lines worked out from structure, since there is no page layout here. A
// paragraph is one line however long it is, and a table row is as tall as the cell with the most
// paragraphs: cells with 1 and 3 paragraphs make 3 lines.
void Document::moveUpLines(int count)
{
    struct Line {
        xml_node row;      // a table row, or none for a body paragraph
        int sub = 0;       // paragraph index inside the row's cells
        xml_node paragraph;
    };
    // The lines of one block of the story, in order; `lineOf` gets the line of each paragraph.
    std::unordered_map<pugi::xml_node_struct *, size_t> lineOf;
    std::function<void(xml_node, std::vector<Line> &)> linesOf = [&](xml_node c, std::vector<Line> &lines) {
        if (is(c, "w:p")) {
            lineOf[c.internal_object()] = lines.size();
            lines.push_back({{}, 0, c});
        } else if (is(c, "w:tbl")) {
            for (xml_node row : c.children("w:tr")) {
                const size_t first = lines.size();
                size_t height = 1;
                for (xml_node cell : row.children("w:tc")) {
                    const auto ps = descendants(cell, "w:p");
                    height = std::max(height, ps.size());
                    // Paragraphs side by side in a row share a line number, so moving up from
                    // either column covers the same distance.
                    for (size_t j = 0; j < ps.size(); ++j)
                        lineOf[ps[j].internal_object()] = first + j;
                }
                for (size_t k = 0; k < height; ++k)
                    lines.push_back({row, static_cast<int>(k), {}});
            }
        } else if (is(c, "w:sdt")) {
            for (xml_node k = c.child("w:sdtContent").first_child(); k; k = k.next_sibling())
                linesOf(k, lines);
        } else if (is(c, "w:customXml")) {
            for (xml_node k = c.first_child(); k; k = k.next_sibling())
                linesOf(k, lines);
        }
    };

    const xml_node current = d->selectionParagraph();
    // The block of the story that holds the cursor, then the blocks above it, one at a time,
    // until the move has its lines: a move near the end of a long document reads only its end.
    xml_node block = current;
    // Climbs to the direct child of the story root that contains the cursor, for example the whole
    // table when the cursor is in a cell.
    while (block && block.parent() != d->storyRoot)
        block = block.parent();
    if (!block)
        return;
    std::vector<Line> lines;
    linesOf(block, lines);
    const auto found = lineOf.find(current.internal_object());
    if (found == lineOf.end() || lines.empty())
        return;
    d->clearOverrides();
    const size_t wanted = static_cast<size_t>(std::max(count, 0));
    // The position counts from the first line loaded so far. Line numbers in `lineOf` are relative
    // to their own block, and this one is read before other blocks are loaded.
    size_t index = found->second;
    while (index < wanted) {
        xml_node above = block.previous_sibling();
        while (above && above.type() != pugi::node_element)
            above = above.previous_sibling();
        if (!above)
            break; // the move stops at the first line of the story
        std::vector<Line> more;
        linesOf(above, more);
        block = above;
        index += more.size();
        more.insert(more.end(), lines.begin(), lines.end());
        lines.swap(more);
    }
    // When the story has fewer lines above than asked for, the move ends on its first line.
    const size_t target = index >= wanted ? index - wanted : 0;
    if (lines.empty())
        return;
    const Line &line = lines[std::min(target, lines.size() - 1)];
    if (!line.row) {
        d->selectCaret(pointAtStart(line.paragraph));
        return;
    }
    size_t column = 0;
    const xml_node currentCell = ancestorOrSelf(current, "w:tc");
    // Within the same table the column is kept; on entering another table from outside, the caret
    // goes to the first cell.
    if (currentCell && currentCell.parent().parent() == line.row.parent()) {
        for (xml_node c = currentCell.previous_sibling("w:tc"); c; c = c.previous_sibling("w:tc"))
            ++column;
    }
    std::vector<xml_node> cells;
    for (xml_node cell : line.row.children("w:tc"))
        cells.push_back(cell);
    if (cells.empty())
        return; // a row without cells: nowhere to go
    // A row with fewer cells takes the last one, and below a cell with fewer paragraphs than the
    // row has lines takes its last paragraph.
    xml_node cell = cells[std::min(column, cells.size() - 1)];
    auto ps = descendants(cell, "w:p");
    if (ps.empty())
        ps.push_back(cell.append_child("w:p"));
    d->selectCaret(pointAtStart(ps[std::min(static_cast<size_t>(line.sub), ps.size() - 1)]));
}

// Puts the caret after the last content of the current story, which can be a header or footer. An
// empty story also gets a paragraph here, because a null node is not a w:p.
void Document::moveToEnd()
{
    xml_node root = d->storyRoot;
    xml_node last = root.last_child();
    while (last && (last.type() != pugi::node_element || is(last, "w:sectPr")))
        last = last.previous_sibling();
    if (!is(last, "w:p")) {
        // A story must end with a paragraph; give it one after a closing table.
        const xml_node sect = root.child("w:sectPr");
        last = sect ? root.insert_child_before("w:p", sect) : root.append_child("w:p");
    }
    d->selectCaret(pointAtEnd(last));
    d->clearOverrides();
}

void Document::setReplaceSelection(bool replace) { d->replaceSelection = replace; }
bool Document::replaceSelection() const { return d->replaceSelection; }

// Types at the cursor, or over the selection when replaceSelection is on; a selected cell is
// replaced either way. Empty text still removes what would have been replaced. Ordinary characters
// gather in `pending` and become one run, while control characters become paragraphs, tabs or
// breaks.
void Document::typeText(const QString &text)
{
    d->captureBaseFormat();
    if (d->replaceSelection || d->sel.kind == Impl::SelKind::Cell)
        d->clearSelection();
    else
        d->selectCaret(d->sel.caret); // typed before the selected text, which stays
    QString pending;
    const auto flush = [&] {
        if (pending.isEmpty())
            return;
        xml_node t = d->newRun().append_child("w:t");
        setText(t, pending);
        pending.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        const ushort u = ch.unicode();
        if (u == '\r' || u == '\n') {
            // Waiting text has to be written before the split, or it would end up in the new
            // paragraph.
            flush();
            d->splitParagraph();
            // Carriage return and line feed together count as one paragraph end, so "A\r\nB" makes
            // two paragraphs and not three.
            if (u == '\r' && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else if (u == '\t') {
            flush();
            d->newRun().append_child("w:tab");
        } else if (u == 11) {
            flush();
            d->newRun().append_child("w:br");
        } else if (u == 12) {
            flush();
            d->newRun().append_child("w:br").append_attribute("w:type") = "page";
        } else if (u < 0x20 || u == 0xFFFE || u == 0xFFFF) {
            continue; // not representable in XML
        } else {
            pending += ch;
        }
    }
    flush();
}

// Removes the selected content, whatever replaceSelection says, and splits the paragraph there.
void Document::typeParagraph()
{
    d->clearSelection();
    d->splitParagraph();
}

// The break gets a run of its own and the paragraph is split after it, so what follows starts in a
// new paragraph on the next page.
void Document::insertPageBreak()
{
    d->captureBaseFormat();
    d->clearSelection();
    d->newRun().append_child("w:br").append_attribute("w:type") = "page";
    d->splitParagraph();
}

// Removes the selected content and leaves a caret. On an empty cell it changes nothing, and the
// cell stays selected.
void Document::deleteSelection()
{
    if (d->sel.kind == Impl::SelKind::Cell) {
        const auto ps = descendants(d->sel.cell, "w:p");
        if (ps.size() <= 1 && cellText(d->sel.cell).isEmpty())
            return; // only the cell mark is selected
    }
    d->clearSelection();
}

// Takes effect twice: at once on the selected runs, and on the text typed next until the cursor
// moves. With a plain caret there are no runs and only the second applies.
void Document::setBold(bool bold)
{
    d->overrides.bold = bold;
    std::vector<xml_node> runs = d->sel.runs;
    if (d->sel.kind == Impl::SelKind::Cell)
        runs = descendants(d->sel.cell, "w:r");
    for (xml_node r : runs)
        d->applyOverrides(r);
}

void Document::setFont(const QString &family, double sizePoints)
{
    d->overrides.family = family;
    // The format stores sizes in half points, so 10.5 points becomes 21.
    d->overrides.halfPoints = static_cast<int>(std::lround(sizePoints * 2.0));
    std::vector<xml_node> runs = d->sel.runs;
    if (d->sel.kind == Impl::SelKind::Cell)
        runs = descendants(d->sel.cell, "w:r");
    for (xml_node r : runs)
        d->applyOverrides(r);
}

// Works on whole paragraphs: those of the selected cell, or else the one holding the caret. An
// earlier alignment is replaced, and "both" is the format's word for justified.
void Document::setAlignment(Alignment alignment)
{
    const char *value = "left";
    switch (alignment) {
    case Alignment::Left: value = "left"; break;
    case Alignment::Center: value = "center"; break;
    case Alignment::Right: value = "right"; break;
    case Alignment::Justify: value = "both"; break;
    }
    std::vector<xml_node> paragraphs;
    if (d->sel.kind == Impl::SelKind::Cell)
        paragraphs = descendants(d->sel.cell, "w:p");
    else
        paragraphs.push_back(paragraphOf(d->sel.caret));
    for (xml_node p : paragraphs)
        setOrdered(paragraphProps(p), "w:jc", kParagraphPropsOrder).append_attribute("w:val") = value;
}

// Looks the entry up by name, ignoring case, in the glossary part that belongs to the main
// document, and inserts its body at the cursor. Throws AutoTextNotFound when the template has no
// glossary or no such entry.
void Document::insertAutoText(const QString &name)
{
    const QString glossary = relatedPart(d->package, d->mainPart, "/glossaryDocument");
    if (!glossary.isEmpty() && d->hasPart(glossary)) {
        xml_node root = d->part(glossary).document_element();
        for (xml_node entry : root.child("w:docParts").children("w:docPart")) {
            const QString entryName = utf8(entry.child("w:docPartPr").child("w:name").attribute("w:val").value());
            if (entryName.compare(name, Qt::CaseInsensitive) == 0) {
                d->insertBlocks(bodyBlocks(entry.child("w:docPartBody")));
                return;
            }
        }
    }
    throw Error(ErrorCode::AutoTextNotFound,
                QStringLiteral("La voce di glossario \"%1\" non esiste nel modello.").arg(name));
}

struct FragmentData {
    pugi::xml_document doc;
};

void Document::insertFile(const QString &path) { insertFragment(readFragment(path)); }

// Reads a file into a fragment that can be inserted repeatedly without opening it again. Just the
// main part's XML is kept, so style names in the inserted text refer to the styles of the
// receiving document.
Document::Fragment Document::readFragment(const QString &path)
{
    const Package other = Package::read(path, QStringLiteral("il file"));
    const QString mainPart = relatedPart(other, QString(), "/officeDocument");
    const auto invalid = [&] {
        return Error(ErrorCode::InvalidPackage,
                     QStringLiteral("Il file \"%1\" non è un documento Word (DOCX) valido.").arg(QFileInfo(path).fileName()));
    };
    if (mainPart.isEmpty() || !other.contains(mainPart))
        throw invalid();
    auto doc = parsePart(other, mainPart, capitalised(QStringLiteral("il file")), path);
    const xml_node body = doc->document_element().child("w:body");
    if (!is(doc->document_element(), "w:document") || !body)
        throw invalid();
    auto data = std::make_shared<FragmentData>();
    data->doc.reset(*doc);
    Fragment fragment;
    fragment.m_data = std::move(data);
    return fragment;
}

// An empty fragment inserts nothing. The others go through insertBlocks, which copies the nodes
// and leaves the fragment unchanged.
void Document::insertFragment(const Fragment &fragment)
{
    if (!fragment.m_data)
        return;
    d->insertBlocks(bodyBlocks(fragment.m_data->doc.document_element().child("w:body")));
}

// Lists the body's bookmarks in document order, even while a header or footer is being edited.
QStringList Document::bookmarkNames() const
{
    QStringList names;
    for (xml_node b : descendants(d->body(), "w:bookmarkStart"))
        names << utf8(b.attribute("w:name").value());
    return names;
}

// Gives an empty string for a plain caret, which has no runs.
QString Document::selectedText() const
{
    if (d->sel.kind == Impl::SelKind::Cell)
        return cellText(d->sel.cell);
    QString s;
    for (xml_node r : d->sel.runs)
        s += runText(r);
    return s;
}

void Document::save(const QString &path) const
{
    // The canonical path resolves links and relative parts, so the template is recognised under
    // another spelling of its path. It is empty for a file that does not exist, so a new file name
    // passes the check.
    const QString source = QFileInfo(d->sourcePath).canonicalFilePath();
    if (!source.isEmpty() && QFileInfo(path).canonicalFilePath() == source)
        throw Error(ErrorCode::SaveFailed,
                    QStringLiteral("Impossibile salvare il documento \"%1\": è il modello da cui è stato creato.").arg(path));
    // Works on a copy of the package, so the document in memory is unchanged and can be edited and
    // saved again. The parsed parts, including a new header or footer, replace or join those read
    // from the template.
    Package out = d->package;
    for (const auto &p : d->parts)
        out.setPart(p.first, serialise(*p.second));
    out.write(path);
}

} // namespace word
