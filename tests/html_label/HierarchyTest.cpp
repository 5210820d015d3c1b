/*
 * Checks the tree that HTMLDocument lays over its flat list of elements, on short pages whose
 * relations can be worked out by hand. The helpers read a page, turn child indexes back into
 * source text and find an element by its source, so the checks need few fixed positions. Relations
 * are indexes into udtElements, and 0 doubles as "none" and as the index of the first element.
 */
#include "html_label/HTMLDocument.h"

#include "numeric/QtPrinters.h"

#include <gtest/gtest.h>

using namespace html;

namespace {

// The tree is ready on return: the tests below query it without calling mBuildHierarchy
// themselves.
HTMLDocument read(const QString &text)
{
    HTMLDocument d;
    d.setDocumentHTML(text, {});
    return d;
}

// The sources of an element's listed children (the uncounted end tag included).
QStringList children(const HTMLDocument &d, int element)
{
    QStringList s;
    for (int c : d.udtElements[element].intChildren)
        s << d.udtElements[c].strText;
    return s;
}

// The source must match whole, brackets included, so "b" finds the text and "<b>" the tag. nth
// drops only on a match, since && stops earlier otherwise; 1 therefore means the second match. The
// -1 for no match must not be used as an index.
int indexOf(const HTMLDocument &d, const QString &source, int nth = 0)
{
    for (const HTMLElement &e : d.udtElements)
        if (e.strText == source && nth-- == 0)
            return e.intIndex;
    return -1;
}

TEST(HtmlTree, EmptyDocumentHasNoTree)
{
    HTMLDocument d = read(QString());
    d.mBuildHierarchy();
    EXPECT_FALSE(d.mblnGetParent(0));
    EXPECT_FALSE(d.mblnGetFirstChild(0));
    EXPECT_FALSE(d.mblnGetNextSibling(0));
}

TEST(HtmlTree, BodyWithBold)
{
    const HTMLDocument d = read(QStringLiteral("<html><body>a<b>b</b>c</body></html>"));
    EXPECT_EQ(d.udtElements[0].intChildCount, 2);
    EXPECT_EQ(children(d, 0), (QStringList{QStringLiteral("<body>"), QStringLiteral("</html>")}));
    const int body = indexOf(d, QStringLiteral("<body>"));
    // Three are counted but four listed: the closing </body> stands in intChildren past the count.
    EXPECT_EQ(d.udtElements[body].intChildCount, 3);
    EXPECT_EQ(children(d, body), (QStringList{QStringLiteral("a"), QStringLiteral("<b>"), QStringLiteral("c"),
                                              QStringLiteral("</body>")}));
    const int b = indexOf(d, QStringLiteral("<b>"));
    EXPECT_EQ(d.udtElements[b].intChildCount, 1);
    const int a = indexOf(d, QStringLiteral("a"));
    const int c = indexOf(d, QStringLiteral("c"));
    // Siblings skip what lies inside an element: a is 2, <b> 3, its text 4, </b> 5 and c 6, so the
    // chain runs 2, 3, 6.
    EXPECT_EQ(d.mblnGetNextSibling(a), b);
    EXPECT_EQ(d.mblnGetNextSibling(b), c);
    EXPECT_FALSE(d.mblnGetNextSibling(c)) << "the uncounted end tag is never a sibling";
    EXPECT_EQ(d.mblnGetParent(a), body);
    EXPECT_EQ(d.mblnGetFirstChild(body), a);
    // The root's children cannot be told from orphans.
    EXPECT_FALSE(d.mblnGetParent(body));
    // The root's list goes on with </html>, yet the answer is still 0.
    EXPECT_FALSE(d.mblnGetNextSibling(body));
}

TEST(HtmlTree, ListItemsAreSiblingsOfTheirText)
{
    const HTMLDocument d = read(QStringLiteral("<ul><li>one<li>two</ul>"));
    EXPECT_EQ(d.udtElements[0].intChildCount, 4);
    // Only the four counted entries are compared, whatever the list holds after them.
    EXPECT_EQ(children(d, 0).mid(0, 4), (QStringList{QStringLiteral("<li>"), QStringLiteral("one"),
                                                     QStringLiteral("<li>"), QStringLiteral("two")}));
}

TEST(HtmlTree, TableRowsAreChildrenOfTheTablePastTbody)
{
    const HTMLDocument d =
        read(QStringLiteral("<html><table><tbody><tr><td>x</td></tr></tbody></table></html>"));
    const int table = indexOf(d, QStringLiteral("<table>"));
    // TBODY opens no level: its start tag, the row and its end tag are three counted siblings.
    EXPECT_EQ(d.udtElements[table].intChildCount, 3);
    EXPECT_EQ(children(d, table).mid(0, 3),
              (QStringList{QStringLiteral("<tbody>"), QStringLiteral("<tr>"), QStringLiteral("</tbody>")}));
    const int tr = indexOf(d, QStringLiteral("<tr>"));
    const int td = indexOf(d, QStringLiteral("<td>"));
    EXPECT_EQ(d.mblnGetFirstChild(tr), td);
    EXPECT_EQ(d.mblnGetFirstChild(td), indexOf(d, QStringLiteral("x")));
    EXPECT_EQ(d.mblnGetParent(tr), table);
}

TEST(HtmlTree, StrayEndTagUnderTheRootEndsTheBuilding)
{
    const HTMLDocument d = read(QStringLiteral("<html></b><body>x</body></html>"));
    for (int i = indexOf(d, QStringLiteral("<body>")); i < d.intElementCount(); ++i) {
        EXPECT_EQ(d.udtElements[i].intParent, 0) << i;
        EXPECT_EQ(d.udtElements[i].intChildCount, 0) << i;
        EXPECT_TRUE(d.udtElements[i].intChildren.isEmpty()) << i;
    }
    // The root itself is left with no counted child, not even the </b>.
    EXPECT_EQ(d.udtElements[0].intChildCount, 0);
}

TEST(HtmlTree, EndTagsAreNotMatchedByName)
{
    // "</b>" ends I, "</i>" ends B.
    const HTMLDocument d = read(QStringLiteral("<html><body><b><i>x</b></i>y</body></html>"));
    const int b = indexOf(d, QStringLiteral("<b>"));
    const int i = indexOf(d, QStringLiteral("<i>"));
    // <i> is the innermost open element when </b> arrives, so it takes that tag; </i> then closes
    // <b>, and y falls back to the body as the next sibling of <b>.
    EXPECT_EQ(children(d, i), (QStringList{QStringLiteral("x"), QStringLiteral("</b>")}));
    EXPECT_EQ(children(d, b), (QStringList{QStringLiteral("<i>"), QStringLiteral("</i>")}));
    EXPECT_EQ(d.mblnGetNextSibling(b), indexOf(d, QStringLiteral("y")));

    // An unclosed paragraph holds the next; </body> ends the inner one, the rest runs to the end.
    const HTMLDocument p = read(QStringLiteral("<html><body><p>a<p>b</body>c"));
    const int p1 = indexOf(p, QStringLiteral("<p>"));
    const int p2 = indexOf(p, QStringLiteral("<p>"), 1);
    EXPECT_EQ(p.mblnGetParent(p2), p1);
    EXPECT_EQ(children(p, p2), (QStringList{QStringLiteral("b"), QStringLiteral("</body>")}));
    EXPECT_EQ(p.udtElements[p1].intChildCount, 2);
}

} // namespace
