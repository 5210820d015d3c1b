#include "html_label/Colours.h"
#include "html_label/HTMLDocument.h"

#include "numeric/QtPrinters.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace html;

namespace {

HTMLDocument read(const QString &text, bool anchors = false, float defaultSize = 10)
{
    HTMLDocument d;
    d.setDocumentHTML(text, {QStringLiteral("Arial"), defaultSize, anchors});
    return d;
}

std::vector<int> kinds(const HTMLDocument &d)
{
    std::vector<int> k;
    for (const HTMLElement &e : d.udtElements)
        k.push_back(e.lngKind);
    return k;
}

QStringList sources(const HTMLDocument &d)
{
    QStringList s;
    for (const HTMLElement &e : d.udtElements)
        s << e.strText;
    return s;
}

// The words of the first text run, joined again with blanks.
QString firstText(const HTMLDocument &d)
{
    for (const HTMLElement &e : d.udtElements)
        if (!e.blnTag)
            return e.strWords.join(u' ');
    return QStringLiteral("(none)");
}

TEST(HtmlParse, HelloWorldGivesEightElements)
{
    const HTMLDocument d = read(QStringLiteral("<html><body>Hello <b>world</b></body></html>"));
    EXPECT_EQ(kinds(d), (std::vector<int>{1, 6, 0, 10, 0, 11, 7, 1}));
    ASSERT_EQ(d.intElementCount(), 8);
    EXPECT_EQ(d.udtElements[2].strText, QStringLiteral("Hello "));
    EXPECT_EQ(d.udtElements[2].strWords, (QStringList{QStringLiteral("Hello"), QString()}));
    EXPECT_FALSE(d.udtElements[2].blnTag);
    EXPECT_TRUE(d.udtElements[3].blnTag);
    for (int i = 0; i < d.intElementCount(); ++i)
        EXPECT_EQ(d.udtElements[i].intIndex, i);
}

TEST(HtmlParse, TextOutsideTheTagsIsDropped)
{
    EXPECT_EQ(sources(read(QStringLiteral("x<p>y"))), QStringList{QStringLiteral("<p>")});
    EXPECT_EQ(read(QStringLiteral("no tags at all")).intElementCount(), 0);
    EXPECT_EQ(read(QString()).intElementCount(), 0);
    // A run of blanks between two tags is no element.
    EXPECT_EQ(sources(read(QStringLiteral("<b> </b>"))), (QStringList{QStringLiteral("<b>"), QStringLiteral("</b>")}));
}

TEST(HtmlParse, KindsOfTags)
{
    struct Case
    {
        const char *tag;
        int kind;
    };
    const Case cases[] = {
        {"<br/>", KindOther},        // a trailing slash joins the name
        {"<br />", KindBreak},
        {"<BR>", KindBreak},
        {"</li>", KindOther},        // LI, BR, HR and IMG have no end tag of their own
        {"</br>", KindOther},
        {"<!-- note -->", KindComment},
        {"<!--note-->", KindOther},  // no blank after the dashes
        {"<th align=right>", KindCell},
        {"</TH>", KindCellEnd},
        {"<noframes>", KindBody},
        {"<h4>", KindHeading},
        {"</h6>", KindHeadingEnd},
        {"<h7>", KindOther},
        {"<strong>", KindBold},
        {"<em>", KindItalic},
        {"<blockquote>", KindBlockQuote},
        {"<script type=x>", KindScript},
        {"<span>", KindOther},
        {"<>", KindOther},
    };
    for (const Case &c : cases) {
        const HTMLDocument d = read(QString::fromUtf8(c.tag));
        ASSERT_EQ(d.intElementCount(), 1) << c.tag;
        EXPECT_EQ(d.udtElements[0].lngKind, c.kind) << c.tag;
    }
}

TEST(HtmlParse, TagNames)
{
    EXPECT_EQ(HTMLDocument::mstrTagID(QStringLiteral("<font color=red>")), QStringLiteral("FONT"));
    EXPECT_EQ(HTMLDocument::mstrTagID(QStringLiteral("</b>")), QStringLiteral("/B"));
    EXPECT_EQ(HTMLDocument::mstrTagID(QStringLiteral("<!-- x -->")), QStringLiteral("!--"));
    EXPECT_EQ(HTMLDocument::mstrTagID(QStringLiteral("<br/>")), QStringLiteral("BR/"));
    EXPECT_EQ(HTMLDocument::mstrTagID(QStringLiteral("<>")), QString());
}

TEST(HtmlParse, Entities)
{
    struct Case
    {
        const char *source;
        const char *shown; // the words of the text run, joined with blanks
    };
    const Case cases[] = {
        {"<b>&amp;lt;</b>", "&lt;"},            // not "<": &amp; is replaced after &lt;
        {"<b>&lt;&gt;&quot;</b>", "<>\""},
        {"<b>&NBSP;</b>", "&NBSP;"},            // named entities are matched with their case
        {"<b>&euro;</b>", "&euro;"},            // and only eight of them are known
        {"<b>&copy;&deg;&middot;</b>", "\u00A9\u00B0\u00B7"},
        {"<b>&#65;&#1000;</b>", "A"},           // a number above 999 gives nothing
        {"<b>&#65x;</b>", "A;"},                // the character after the digits goes, whatever it is
        {"<b>&#0065;</b>", "A"},
        {"<b>&#149;</b>", "\u2022"},            // Windows-1252
        {"<b>&#128;&#150;</b>", "\u20AC\u2013"},
        {"<b>&#233;</b>", "\u00E9"},
        {"<b>&#300;</b>", "\u012C"},            // above 255: the Unicode code point
        {"<b>&#99999999999999999999;x</b>", "x"}, // far too many digits: nothing
        {"<b>&#65</b>", "&#65"},                // no ";" anywhere after it: left as written
    };
    for (const Case &c : cases)
        EXPECT_EQ(firstText(read(QString::fromUtf8(c.source))), QString::fromUtf8(c.shown)) << c.source;
    // "&#;" is the character of code 0.
    EXPECT_EQ(firstText(read(QStringLiteral("<b>&#;</b>"))), QString(QChar(0)));
}

TEST(HtmlParse, BlanksAndLineBreaks)
{
    // Nine blanks become two, eight become one; line breaks and tabs are blanks.
    EXPECT_EQ(read(QStringLiteral("<b>a         b</b>")).DocumentHTML, QStringLiteral("<b>a  b</b>"));
    EXPECT_EQ(read(QStringLiteral("<b>a        b</b>")).DocumentHTML, QStringLiteral("<b>a b</b>"));
    EXPECT_EQ(read(QStringLiteral("<b>a\r\nb\tc</b>")).DocumentHTML, QStringLiteral("<b>a b c</b>"));
    const HTMLDocument d = read(QStringLiteral("<b>a&nbsp;&nbsp;b</b>"));
    EXPECT_EQ(d.udtElements[1].strWords, (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}));
}

TEST(HtmlParse, Attributes)
{
    HTMLDocument d;
    EXPECT_EQ(d.mintExtractTagAttributes(QStringLiteral("<td nowrap width=5>")), 1);
    EXPECT_EQ(d.strAttrNames, QStringList{QStringLiteral("NOWRAP WIDTH")});
    EXPECT_EQ(d.strAttrValues, QStringList{QStringLiteral("5")});

    EXPECT_EQ(d.mintExtractTagAttributes(QStringLiteral("<a href=\"x = y\" title='a \"b\"' name=top>")), 3);
    EXPECT_EQ(d.strAttrNames, (QStringList{QStringLiteral("HREF"), QStringLiteral("TITLE"), QStringLiteral("NAME")}));
    EXPECT_EQ(d.strAttrValues, (QStringList{QStringLiteral("x = y"), QStringLiteral("a \"b\""), QStringLiteral("top")}));

    EXPECT_EQ(d.mintExtractTagAttributes(QStringLiteral("<b>")), 0);
    EXPECT_TRUE(d.strAttrNames.isEmpty());
    EXPECT_EQ(d.mintExtractTagAttributes(QStringLiteral("<font SIZE =  4>")), 1);
    EXPECT_EQ(d.strAttrNames, QStringList{QStringLiteral("SIZE")});
    EXPECT_EQ(d.strAttrValues, QStringList{QStringLiteral("4")});
}

TEST(HtmlParse, FontSizesFacesAndColours)
{
    // At the default size 10: SIZE "+2" adds 2.4 points, SIZE 3 keeps the size, SIZE 1 takes
    // 2.4 off; a face up to its first comma; colours by the colour-value rule.
    struct Case
    {
        const char *tag;
        float size;
        qint32 colour;
        const char *face;
    };
    const Case cases[] = {
        {"<font size=+2 color=#ff0000 face='Arial, Helvetica'>", 12.4f, 255, "Arial"},
        {"<font size=3>", 10.0f, 0, "Arial"},
        {"<font size=1>", 7.6f, 0, "Arial"},
        {"<font size=-1 color=navy>", 8.8f, packedColour(0, 0, 0x80), "Arial"},
        {"<font size=big face=Courier>", 10.0f, 0, "Courier"},   // no number: the size stays
        {"<font face=',Times'>", 10.0f, 0, ",Times"},           // a leading comma keeps the whole
        {"<font color=#ab size=5>", 10.0f, 0, "Arial"},          // too short: SIZE is never read
    };
    for (const Case &c : cases) {
        const HTMLDocument d = read(QString::fromUtf8(c.tag));
        const HTMLElement &e = d.udtElements[0];
        EXPECT_EQ(e.sngFontSize, c.size) << c.tag;
        EXPECT_EQ(e.lngFontColor, c.colour) << c.tag;
        EXPECT_EQ(e.strFontName, QString::fromUtf8(c.face)) << c.tag;
    }
    // A FONT's colour defaults to the BODY TEXT read before it, never after it.
    const HTMLDocument d = read(QStringLiteral("<font><body text=red><font><body text=blue>"));
    EXPECT_EQ(d.udtElements[0].lngFontColor, 0);
    EXPECT_EQ(d.udtElements[2].lngFontColor, 255);
}

TEST(HtmlParse, HeadingsBigAndSmall)
{
    const HTMLDocument d = read(QStringLiteral("<h1><h2><h6><big><small>"));
    EXPECT_EQ(d.udtElements[0].sngFontSize, float(10 + 6 * 1.2));
    EXPECT_EQ(d.udtElements[1].sngFontSize, 16.0f);
    EXPECT_EQ(d.udtElements[2].sngFontSize, 11.2f);
    EXPECT_EQ(d.udtElements[3].sngFontSize, 11.0f);
    EXPECT_EQ(d.udtElements[4].sngFontSize, 9.0f);
}

TEST(HtmlParse, TableAndCellWidths)
{
    struct Case
    {
        const char *tag;
        float width;
        int border;
    };
    const Case tables[] = {
        {"<table>", 1.0f, 0},
        {"<table width=50% border=1>", 0.5f, 1},
        {"<table width=300 border=2>", 300.0f, 2},
        {"<table width=300px border=2>", 1.0f, 0}, // "px" unreadable here: BORDER is not read
        {"<table border=2 width=300px>", 1.0f, 2},
    };
    for (const Case &c : tables) {
        const HTMLElement e = read(QString::fromUtf8(c.tag)).udtElements[0];
        EXPECT_EQ(e.sngTableWidth, c.width) << c.tag;
        EXPECT_EQ(e.intBorder, c.border) << c.tag;
        EXPECT_EQ(e.intCellPadding, 2) << c.tag;
        EXPECT_EQ(e.intCellSpacing, 2) << c.tag;
    }
    const Case cells[] = {
        {"<td>", 1.0f, 0},
        {"<td width=30%>", 0.3f, 0},
        {"<td width=120px>", 120.0f, 0},
        {"<th width=\"64\">", 64.0f, 0},
    };
    for (const Case &c : cells) {
        const HTMLElement e = read(QString::fromUtf8(c.tag)).udtElements[0];
        EXPECT_EQ(e.sngCellWidth, c.width) << c.tag;
        EXPECT_EQ(e.intColSpan, 1) << c.tag;
    }
    const HTMLElement td = read(QStringLiteral("<td colspan=2 align=Right>")).udtElements[0];
    EXPECT_EQ(td.intColSpan, 2);
    EXPECT_TRUE(td.blnRight);
    EXPECT_TRUE(read(QStringLiteral("<table align=center>")).udtElements[0].blnCenter);
}

TEST(HtmlParse, Images)
{
    const HTMLElement a = read(QStringLiteral("<img src=\"logo&#046;png\" alt=Logo width=40.5 height=20 border=1>")).udtElements[0];
    EXPECT_EQ(a.strSrc, QStringLiteral("logo.png"));
    EXPECT_EQ(a.strAlt, QStringLiteral("Logo"));
    EXPECT_EQ(a.lngWidth, 40); // halves to even
    EXPECT_EQ(a.lngHeight, 20);
    EXPECT_EQ(a.intBorder, 1);
    EXPECT_EQ(a.intHSpace, 2);
    EXPECT_EQ(a.intVSpace, 2);
    // "50%" is no number of pixels: the interpretation ends there, HEIGHT is not read.
    const HTMLElement b = read(QStringLiteral("<img src=a width=50% height=20>")).udtElements[0];
    EXPECT_EQ(b.strSrc, QStringLiteral("a"));
    EXPECT_EQ(b.lngWidth, 0);
    EXPECT_EQ(b.lngHeight, 0);
    EXPECT_EQ(b.lngKind, KindImage);
    // A number beyond 16 bits where one is kept in 16 bits is unreadable too.
    EXPECT_EQ(read(QStringLiteral("<img hspace=40000 vspace=7>")).udtElements[0].intVSpace, 2);
}

TEST(HtmlParse, AnchorsAndDocumentState)
{
    const QString text = QStringLiteral(
        "<html><body bgcolor=#FFFFFF text=teal link=#00FF00 background=tile.png>"
        "<a name=top>x</a><a href=\"p&#038;q\" title='T'>y</a></body></html>");
    const HTMLDocument off = read(text, false);
    EXPECT_TRUE(off.intAnchors.isEmpty());
    const HTMLDocument d = read(text, true);
    ASSERT_EQ(d.intAnchorCount(), 2);
    const HTMLElement &top = d.udtElements[d.intAnchors[0]];
    EXPECT_EQ(top.lngKind, KindAnchor);
    EXPECT_EQ(top.strAnchorName, QStringLiteral("top"));
    EXPECT_TRUE(top.strHref.isEmpty());
    EXPECT_EQ(top.lngTop, -1);
    EXPECT_EQ(top.lngRight, -1);
    const HTMLElement &link = d.udtElements[d.intAnchors[1]];
    EXPECT_EQ(link.strHref, QStringLiteral("p&q"));
    EXPECT_EQ(link.strTitle, QStringLiteral("T"));
    EXPECT_EQ(d.BodyBackColor, std::optional<qint32>(kColourWhite));
    EXPECT_EQ(d.lngTextColor, packedColour(0, 0x80, 0x80));
    EXPECT_EQ(d.lngLinkColor, packedColour(0, 0xFF, 0));
    EXPECT_EQ(d.strBackground, QStringLiteral("tile.png"));

    // A new document starts again from black text, blue links and no background.
    HTMLDocument again = d;
    again.setDocumentHTML(QStringLiteral("<body>z</body>"), {});
    EXPECT_EQ(again.lngTextColor, kColourBlack);
    EXPECT_EQ(again.lngLinkColor, kColourBlue);
    EXPECT_TRUE(again.strBackground.isEmpty());
    EXPECT_FALSE(again.BodyBackColor.has_value());
    EXPECT_TRUE(again.intAnchors.isEmpty());
}

TEST(HtmlParse, DocumentTitle)
{
    EXPECT_EQ(read(QStringLiteral("<html><head><title>Il &amp; titolo</title></head></html>")).DocumentTitle(),
              QStringLiteral("Il & titolo"));
    EXPECT_EQ(read(QStringLiteral("<html><body>x</body></html>")).DocumentTitle(), QStringLiteral("Unknown"));
    EXPECT_EQ(read(QStringLiteral("<html><title>")).DocumentTitle(), QStringLiteral("Unknown"));
    EXPECT_EQ(read(QStringLiteral("<title></title>")).DocumentTitle(), QStringLiteral("</title>"));
    EXPECT_EQ(read(QString()).DocumentTitle(), QStringLiteral("Unknown"));
}

TEST(HtmlParse, BadInputEndsTheSplittingQuietly)
{
    // A "<" that no ">" follows, not as the last character: the splitting ends there.
    EXPECT_EQ(sources(read(QStringLiteral("<b>x<y z"))), (QStringList{QStringLiteral("<b>"), QStringLiteral("x")}));
    EXPECT_EQ(sources(read(QStringLiteral("<b>x<"))), (QStringList{QStringLiteral("<b>"), QStringLiteral("x")}));
    // A comment that never ends.
    EXPECT_EQ(sources(read(QStringLiteral("<b>x<!-- never closed <i>y</i>"))),
              (QStringList{QStringLiteral("<b>"), QStringLiteral("x")}));
    // An "=" right where a quoted value ended: that element keeps its defaults.
    const HTMLDocument d = read(QStringLiteral("<td width='5'= colspan=3>"));
    EXPECT_EQ(d.udtElements[0].lngKind, KindCell);
    EXPECT_EQ(d.udtElements[0].intColSpan, 1);
}

TEST(HtmlParse, LongDocumentsAreReadWhole)
{
    // Far past 32767 characters and elements; many unclosed tags nest deeply.
    QString text = QStringLiteral("<html><body>");
    for (int i = 0; i < 40000; ++i)
        text += QStringLiteral("<b>w");
    text += QStringLiteral("<i>fine</i></body></html>");
    const auto start = std::chrono::steady_clock::now();
    const HTMLDocument d = read(text);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    ASSERT_EQ(d.intElementCount(), 2 + 80000 + 5);
    EXPECT_EQ(d.udtElements.back().strText, QStringLiteral("</html>"));
    EXPECT_EQ(d.udtElements[d.intElementCount() - 4].strWords, QStringList{QStringLiteral("fine")});
}

} // namespace
