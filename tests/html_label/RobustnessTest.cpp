/*
 * Builds 2000 random documents from a fixed list of fragments and drives each through parsing,
 * layout and painting with fake metrics and a fake surface. The same HTMLDocument passes through
 * every stage: parsing fills its elements, whose parent and child indexes are checked first, and
 * rendering fills its drawing list, whose coordinates are checked last. No particular look is
 * expected; only index ranges and finite positions count.
 */
#include "html_label/Render.h"

#include "Fakes.h"

#include <gtest/gtest.h>

#include <random>

// Tag soup of every kind the reader knows, with bad values, stray and unclosed tags: reading,
// the tree, the layout and a scrolled paint must end quietly on each of them.

using namespace html;

namespace {

// Fragments are joined without separators, so the blanks inside them decide where words end. "<!--
// aperto" stays open until a later "<!-- nota -->", the only piece holding "-->".
const char *const kPieces[] = {
    "<html>", "<body>", "</body>", "<head>", "<title>", "</title>", "<b>", "</b>", "<i>", "</i>", "<u>", "</u>",
    "<p>", "</p>", "<br>", "<hr>", "<ul>", "</ul>", "<ol>", "</ol>", "<li>", "<table border=1 width=80%>",
    "<table width=300px border=2>", "<table width=9999999>", "</table>", "<tr>", "</tr>", "<td colspan=3>",
    "<td width=120px align=right>", "<th align=center>", "</td>", "</th>", "<tbody>", "</tbody>",
    "<font size=+9 color=#ab face=''>", "<font size=-20>", "<font color=teal>", "</font>", "<a href=x>",
    "<a href=#n name=n>", "</a>", "<img src=p border=3 hspace=-5>", "<img alt=Logo width=50%>", "<blockquote>",
    "</blockquote>", "<h1>", "</h3>", "<big>", "</big>", "<small>", "</small>", "<center>", "</center>",
    "<script>", "</script>", "<!-- nota -->", "<!-- aperto", "parola ", "due parole ", ", virgola ",
    "&amp;lt; ", "&#99999999; ", "&#149; ", "         ", "<", "x<y", ">", "lunghissimaparolasenzaspazi ",
};

TEST(HtmlRobustness, TagSoupEndsQuietly)
{
    // The fixed seed repeats the same documents on each run with a given standard library.
    std::mt19937 random(20250501);
    // Both bounds are inclusive, hence the - 1.
    std::uniform_int_distribution<size_t> pick(0, std::size(kPieces) - 1);
    std::uniform_int_distribution<int> length(0, 120);
    for (int round = 0; round < 2000; ++round) {
        QString text = QStringLiteral("<html><body>");
        const int n = length(random);
        for (int i = 0; i < n; ++i)
            text += QString::fromUtf8(kPieces[pick(random)]);
        HTMLDocument doc;
        doc.setDocumentHTML(text, {QStringLiteral("Arial"), 10, true});
        for (const HTMLElement &e : doc.udtElements) {
            ASSERT_GE(e.intParent, 0);
            ASSERT_LT(e.intParent, doc.intElementCount());
            // Index 0 is the leading <html>, which must never turn up as a child.
            for (int c : e.intChildren)
                ASSERT_TRUE(c > 0 && c < doc.intElementCount()) << text.toStdString();
        }
        htmltest::FakeSurface surface(round % 2 ? 120 : 400, 150);
        surface.pictures[QStringLiteral("p")] = {20, 30};
        RenderSettings settings;
        settings.EnableAnchors = true;
        mRenderDocument(doc, true, settings, htmltest::FakeMetrics(), surface);
        // The halved bottom depends on the layout left in doc by the call before, so the order
        // matters.
        mRenderDocument(doc, false, settings, htmltest::FakeMetrics(), surface, documentBottom(doc) / 2);
        for (const DrawOp &op : doc.udtDrawing)
            ASSERT_TRUE(std::isfinite(op.x) && std::isfinite(op.y)) << text.toStdString();
    }
}

} // namespace
