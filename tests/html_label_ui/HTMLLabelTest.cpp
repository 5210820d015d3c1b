/*
 * Drives the label through its public face, mostly without showing it: a test sets properties and
 * a document, calls Refresh(false) to lay it out, sends key or mouse events to the viewport and
 * reads back the scroll bar, the surface image, the parsed elements or the signals. Events are
 * delivered at once, but a followed link is reported later from the event loop, so tests that
 * expect a click, or its absence, wait before checking. Element positions are in document pixels
 * and scroll values in units of ten pixels.
 */
#include "html_label/ui/HTMLLabel.h"

#include "DocumentiSchede.h"
#include "html_label/Render.h"
#include "html_label/ui/QtSurface.h"
#include "numeric/QtPrinters.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextDocument>
#include <QTimer>

#include <gtest/gtest.h>

using html::HTMLElement;

namespace {

// Runs a local event loop for the given time so that the label's delayed click can fire. A plain
// sleep would block the loop and no click would ever arrive.
void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// sendEvent runs the handler before it returns and does not take the event over, so the event can
// live on the stack and the result can be checked on the next line.
void key(QWidget *w, int k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QKeyEvent e(QEvent::KeyPress, k, m);
    QApplication::sendEvent(w, &e);
}

void move(QWidget *w, QPoint p)
{
    QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Sends a release with no press before it, which is enough for the label to follow a link. The
// left button is the one that changed; the set of buttons still held is empty, as it is once a
// real button is up.
void release(QWidget *w, QPoint p)
{
    QMouseEvent e(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A label as the sheets have it (flat, no frame), of the given size.
std::unique_ptr<HTMLLabel> label(int w, int h)
{
    // The label is not shown, so setting a document on it lays nothing out; callers need
    // Refresh(false) before they read positions. With no frame the viewport gets the full size.
    auto l = std::make_unique<HTMLLabel>();
    l->setAppearance(0);
    l->setBorderStyle(0);
    l->resize(w, h);
    return l;
}

// The anchor list holds indexes into the element list, in document order, and counts anchors that
// have only a name. nth is not checked, and the reference is good only while the document keeps
// its elements.
const HTMLElement &link(const HTMLLabel &l, int nth)
{
    return l.document().udtElements[l.document().intAnchors[nth]];
}

// The middle of the box in document coordinates. It is also the viewport position only while the
// view is at the top; otherwise the scroll offset has to be taken off.
QPoint inside(const HTMLElement &e) { return {(e.lngLeft + e.lngRight) / 2, (e.lngTop + e.lngBottom) / 2}; }

TEST(HTMLLabelControl, ScrollRangeKeysAndPages)
{
    // A picture 988 high makes the last element end at 4 + 988 + 4 + 4 = 1000 pixels.
    auto l = label(200, 300);
    l->setEnableScroll(true);
    // The loader ignores the source, so whatever the page names gets the tall picture.
    l->setLoadImage([](const QString &) { return QImage(10, 988, QImage::Format_RGB32); });
    l->setDocumentHTML(QStringLiteral("<html><body><img src=a></body></html>"));
    l->Refresh(false);
    EXPECT_EQ(html::documentBottom(l->document()), 1000);
    QScrollBar *s = l->scrollBar();
    EXPECT_EQ(s->maximum(), 72); // (1000 + 20 - 300) \ 10
    // A page is the view's own height in scroll units: 300 / 10 = 30.
    EXPECT_EQ(s->pageStep(), 30);
    EXPECT_TRUE(s->isEnabled());
    EXPECT_FALSE(s->isHidden());
    QWidget *v = l->viewport();
    // From 60 a page down would reach 90, so this shows the stop at 72. One line up gives 71, and
    // a page up from there 71 - 30 = 41.
    s->setValue(60);
    key(v, Qt::Key_PageDown);
    EXPECT_EQ(s->value(), 72);
    key(v, Qt::Key_Down);
    EXPECT_EQ(s->value(), 72);
    key(v, Qt::Key_Up);
    EXPECT_EQ(s->value(), 71);
    key(v, Qt::Key_PageUp);
    EXPECT_EQ(s->value(), 41);
    key(v, Qt::Key_Home);
    EXPECT_EQ(s->value(), 41) << "Home without Ctrl does nothing";
    key(v, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(s->value(), 0);
    key(v, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(s->value(), 72);
    // The picture is drawn at the offset: scrolled to 72 units it starts 720 pixels higher.
    l->Refresh(false);
    EXPECT_EQ(s->value(), 0) << "a Refresh shows the document from the top";

    // A short document: the bar is shown but disabled, and the keys change nothing.
    l->setDocumentHTML(QStringLiteral("<html><body>breve</body></html>"));
    l->Refresh(false);
    EXPECT_EQ(s->maximum(), 0);
    EXPECT_FALSE(s->isEnabled());
    EXPECT_FALSE(s->isHidden());
    key(v, Qt::Key_Down);
    EXPECT_EQ(s->value(), 0);

    // Scrolling off: hidden, keys ignored.
    l->setEnableScroll(false);
    l->Refresh(false);
    EXPECT_TRUE(s->isHidden());
    // With the bar hidden its width goes back to the viewport, which again takes all 200 pixels.
    EXPECT_EQ(v->width(), 200);
}

TEST(HTMLLabelControl, ScrollingRedrawsTheRecordedLayout)
{
    auto l = label(300, 120);
    l->setEnableScroll(true);
    l->setDocumentHTML(schede::DocumentoRicco());
    l->Refresh(false);
    // Without this range setValue(10) would be held to a smaller value, perhaps 0, and the
    // comparison below would fail for the wrong reason.
    ASSERT_GT(l->scrollBar()->maximum(), 10);
    // A copy by value: when the label draws again its image detaches, so this one keeps the first
    // picture.
    const QImage top = l->surface();
    l->scrollBar()->setValue(10);
    EXPECT_NE(l->surface(), top);
    l->scrollBar()->setValue(0);
    EXPECT_EQ(l->surface(), top) << "scrolling back draws what the layout drew";
}

TEST(HTMLLabelControl, LinksPointerTooltipAndClicks)
{
    auto l = label(400, 200);
    l->setEnableAnchors(true);
    l->setEnableTooltips(true);
    l->setDocumentHTML(QStringLiteral(
        "<html><body><a href=uno title='1 &lt; 2'>primo collegamento</a> e "
        "<a href=\"&lt;b&gt;due&lt;/b&gt;\">secondo</a> e <a name=vuoto>senza meta</a></body></html>"));
    l->Refresh(false);
    // The third anchor has a name and no href, and it is counted all the same; index 2 below
    // relies on that.
    ASSERT_EQ(l->document().intAnchorCount(), 3);
    QStringList clicked;
    QObject::connect(l.get(), &HTMLLabel::HyperlinkClick, [&clicked](const QString &h) { clicked << h; });
    QWidget *v = l->viewport();

    const HTMLElement &a = link(*l, 0);
    move(v, inside(a));
    EXPECT_EQ(v->cursor().shape(), Qt::PointingHandCursor);
    // The title's references are characters again; the tip is plain text on one line.
    EXPECT_EQ(v->toolTip(), Qt::convertFromPlainText(QStringLiteral("1 < 2"), Qt::WhiteSpacePre));
    EXPECT_TRUE(v->toolTip().contains(QStringLiteral("1\u00A0&lt;\u00A02")));
    // No title: the target, as plain text even when it looks like markup.
    move(v, inside(link(*l, 1)));
    EXPECT_EQ(v->toolTip(), Qt::convertFromPlainText(QStringLiteral("<b>due</b>"), Qt::WhiteSpacePre));
    EXPECT_TRUE(v->toolTip().contains(QLatin1String("&lt;b&gt;due")));

    // On the edge of a box: the arrow on a move, but a click follows the link.
    const QPoint edge(a.lngLeft, (a.lngTop + a.lngBottom) / 2);
    move(v, edge);
    EXPECT_EQ(v->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(v->toolTip().isEmpty());
    release(v, edge);
    EXPECT_TRUE(clicked.isEmpty()) << "not inside the mouse event";
    // The release has already been handled and the list was still empty, so the click can only
    // come from the event loop that runs here.
    wait(250);
    EXPECT_EQ(clicked, QStringList{QStringLiteral("uno")});

    // Two clicks within 100 ms: only the second is dispatched.
    clicked.clear();
    // No event loop runs between the two releases, so the first click is still pending when the
    // second replaces it. The href arrives with its character references decoded.
    release(v, inside(a));
    release(v, inside(link(*l, 1)));
    wait(250);
    EXPECT_EQ(clicked, QStringList{QStringLiteral("<b>due</b>")});

    // A link without a target: no hand, no click.
    clicked.clear();
    move(v, inside(link(*l, 2)));
    EXPECT_EQ(v->cursor().shape(), Qt::ArrowCursor);
    release(v, inside(link(*l, 2)));
    wait(150);
    EXPECT_TRUE(clicked.isEmpty());

    // Anchors off: the mouse does nothing.
    l->setEnableAnchors(false);
    // No Refresh is needed: the setting counts from the next event, and the boxes found earlier
    // still hold.
    release(v, inside(a));
    wait(150);
    EXPECT_TRUE(clicked.isEmpty());
}

TEST(HTMLLabelControl, ScriptLinksCallOnlyRegisteredOperations)
{
    auto l = label(500, 100);
    l->setEnableAnchors(true);
    // Three cases: a registered name with arguments in brackets, an unregistered name with the
    // prefix in small letters, and the registered name followed by nine arguments without
    // brackets.
    l->setDocumentHTML(QStringLiteral(
        "<html><body><a href=\"VB:Apri(1,2)\">apri</a> <a href=\"vb:Cancella\">cancella</a> "
        "<a href=\"VB:Apri 1,2,3,4,5,6,7,8,9\">nove</a></body></html>"));
    l->Refresh(false);
    QList<QStringList> calls;
    // Registered after the layout, which works because the name is looked up when the link is
    // clicked.
    l->RegistraOperazione(QStringLiteral("Apri"), [&calls](const QStringList &a) { calls << a; });
    QStringList clicked;
    QObject::connect(l.get(), &HTMLLabel::HyperlinkClick, [&clicked](const QString &h) { clicked << h; });
    for (int i = 0; i < 3; ++i) {
        release(l->viewport(), inside(link(*l, i)));
        // Waits after each click, since a release that follows too soon would replace the one
        // still pending.
        wait(150);
    }
    // Two calls for three links: "Cancella" reaches nothing, and the nine arguments arrive as an
    // empty list.
    EXPECT_EQ(calls, (QList<QStringList>{{"1", "2"}, {}}));
    EXPECT_TRUE(clicked.isEmpty()) << "a script link raises no event";
}

TEST(HTMLLabelControl, InPageLinks)
{
    auto l = label(300, 100);
    l->setEnableAnchors(true);
    l->setEnableScroll(true);
    l->setDocumentHTML(schede::DocumentoRicco());
    l->Refresh(false);
    QStringList clicked;
    QObject::connect(l.get(), &HTMLLabel::HyperlinkClick, [&clicked](const QString &h) { clicked << h; });
    const html::HTMLDocument &d = l->document();
    int down = -1;
    for (int a : d.intAnchors)
        if (d.udtElements[a].strHref == QLatin1String("#fondo"))
            down = a;
    ASSERT_GE(down, 0);
    const HTMLElement &e = d.udtElements[down];
    // Takes the scroll offset off, ten pixels to a unit, to turn a document position into a
    // viewport one. The event goes straight to the viewport, so the link may lie below its 100
    // visible pixels.
    release(l->viewport(), inside(e) - QPoint(0, l->scrollBar()->value() * 10));
    int target = 0;
    for (const HTMLElement &x : d.udtElements)
        if (x.strAnchorName == QLatin1String("fondo"))
            target = std::min(x.lngTop / 10, l->scrollBar()->maximum());
    // Guards against a false pass: were the anchor not found, target would stay 0 and match a bar
    // that never moved.
    EXPECT_GT(target, 0);
    // Checked without a wait: unlike a click meant for the host, an in-page jump is done inside
    // the mouse event.
    EXPECT_EQ(l->scrollBar()->value(), target);
    wait(150);
    EXPECT_TRUE(clicked.isEmpty());

    // Scrolling off: the in-page target goes to the host, "#" and all.
    l->setEnableScroll(false);
    l->Refresh(false);
    // With scrolling off the view starts at the document's top, so no offset is taken off.
    release(l->viewport(), inside(e));
    wait(150);
    EXPECT_EQ(clicked, QStringList{QStringLiteral("#fondo")});
}

TEST(HTMLLabelControl, BackColorBlanksTheViewUntilRefresh)
{
    auto l = label(200, 80);
    l->setDocumentHTML(QStringLiteral("<html><body><b>testo</b></body></html>"));
    l->Refresh(false);
    const QImage drawn = l->surface();
    // The button face is the colour a new label starts with, so this call sets what is already
    // there.
    l->setBackColor(html::kSystemButtonFace);
    EXPECT_EQ(l->surface(), drawn) << "the same colour changes nothing";
    l->setBackColor(html::kColourWhite);
    QImage blank(drawn.size(), drawn.format());
    blank.fill(Qt::white);
    // Two QImages of different formats never compare equal, so both sides are brought to one
    // format and only the pixels count.
    EXPECT_EQ(l->surface().convertToFormat(blank.format()), blank);
    l->Refresh(false);
    EXPECT_NE(l->surface().convertToFormat(blank.format()), blank);
    // The corner pixel lies in the margin, clear of the text, so it shows the new background.
    EXPECT_EQ(l->surface().pixelColor(1, 1), QColor(Qt::white));
}

TEST(HTMLLabelControl, PropertiesAndTheirSavedForm)
{
    HTMLLabel l;
    EXPECT_EQ(l.Version(), QStringLiteral("0.2.0"));
    EXPECT_EQ(l.DefaultFontName(), QStringLiteral("Arial"));
    EXPECT_EQ(l.DefaultFontSize(), 10.0f);
    EXPECT_EQ(l.BackColor(), html::kSystemButtonFace);
    EXPECT_FALSE(l.EnableTooltips());
    EXPECT_EQ(l.property("DocumentTitle").toString(), QStringLiteral("Unknown"));

    // An empty set of saved values does not leave the label as it was: each missing name takes a
    // default of its own, and these differ from a new label's, as the font and the tooltips show.
    l.ReadProperties({});
    EXPECT_EQ(l.DefaultFontName(), QStringLiteral("MS Sans Serif"));
    EXPECT_TRUE(l.EnableTooltips());
    EXPECT_EQ(l.Appearance(), 1);
    EXPECT_EQ(l.BorderStyle(), 1);
    l.ReadProperties({{QStringLiteral("EnableAnchors"), true}, {QStringLiteral("DefaultFontSize"), 12.5},
                      {QStringLiteral("BackColor"), 0xFFFFFF}});
    EXPECT_TRUE(l.EnableAnchors());
    EXPECT_EQ(l.DefaultFontSize(), 12.5f);
    EXPECT_EQ(l.BackColor(), 0xFFFFFF);
    QStringList names;
    for (const auto &p : l.WriteProperties())
        names << p.first;
    // The order is checked as well as the names, so a property added or moved in the saved form
    // has to be changed here too.
    EXPECT_EQ(names, (QStringList{"Appearance", "BorderStyle", "BackColor", "EnableAnchors", "EnableScroll",
                                  "EnableTooltips", "DefaultFontName", "DefaultFontSize"}));
    // setProperty returns true only for a property the class declares, so this also proves the
    // name is known to Qt. The tab in the text is stored as a space.
    EXPECT_TRUE(l.setProperty("DocumentHTML", QStringLiteral("<title>Il\ttitolo</title>")));
    EXPECT_EQ(l.DocumentHTML(), QStringLiteral("<title>Il titolo</title>"));
    EXPECT_EQ(l.DocumentTitle(), QStringLiteral("Il titolo"));
}

TEST(HTMLLabelControl, SmallLabelsKeepTheirChildrensSize)
{
    auto l = label(200, 100);
    const QSize before = l->viewport()->size();
    // At 20 pixels high the label is too low to lay out its children, and the viewport keeps its
    // former size; at 60 it follows again.
    l->resize(150, 20);
    l->Refresh(false);
    EXPECT_EQ(l->viewport()->size(), before);
    l->resize(150, 60);
    l->Refresh(false);
    EXPECT_EQ(l->viewport()->size(), QSize(150, 60));
    // A three-dimensional frame takes two pixels on each side.
    l->setBorderStyle(1);
    l->setAppearance(1);
    l->Refresh(false);
    // The frame takes 2 pixels from each side: 150 - 4 = 146 and 60 - 4 = 56.
    EXPECT_EQ(l->viewport()->geometry(), QRect(2, 2, 146, 56));
}

TEST(HTMLLabelControl, DocumentIsLaidOutOnceTheWindowIsVisible)
{
    auto l = label(200, 80);
    l->setDocumentHTML(QStringLiteral("<html><body>prima</body></html>"));
    EXPECT_FALSE(l->document().blnLaidOut) << "the window is not visible yet";
    l->show();
    // Visible now, so setting the document lays it out at once, with no Refresh.
    l->setDocumentHTML(QStringLiteral("<html><body>dopo</body></html>"));
    EXPECT_TRUE(l->document().blnLaidOut);
    // A paint-only Refresh of a document never laid out lays it out.
    l->hide();
    l->setDocumentHTML(QStringLiteral("<html><body>ancora</body></html>"));
    l->Refresh(true);
    EXPECT_TRUE(l->document().blnLaidOut);
}

TEST(HTMLLabelControl, EmptyAndUnreadableDocuments)
{
    auto l = label(200, 100);
    l->setEnableScroll(true);
    // Empty text, text without tags, a short colour value with a cell outside a table, and stray
    // brackets. None may give a height that needs scrolling.
    for (const char *text : {"", "solo testo", "<html><body bgcolor=#12 text=red>x<td>y</body></html>", "<<<>>>"}) {
        l->setDocumentHTML(QString::fromUtf8(text));
        l->Refresh(false);
        EXPECT_EQ(l->scrollBar()->maximum(), 0) << text;
        // Nothing is compared after this paint-only Refresh; it has only to return.
        l->Refresh(true);
    }
    // An empty document shows the background alone.
    l->setDocumentHTML(QString());
    l->Refresh(false);
    const QImage img = l->surface();
    EXPECT_EQ(img.pixel(0, 0), img.pixel(img.width() - 1, img.height() - 1));
    EXPECT_EQ(l->DocumentTitle(), QStringLiteral("Unknown"));
}

TEST(HTMLLabelControl, DefaultPicturesComeOnlyFromTheProgramsImages)
{
    // The first name ends in a picture that does exist, as the last check shows, so a path must be
    // refused whole and not cut down to its file name.
    for (const char *source : {"../images/Intestazione1024Blu.jpg", "/etc/passwd", "images/x.png",
                               "C:\\logo.bmp", ".hidden", "", "nessuna.png"})
        EXPECT_TRUE(HTMLLabel::LoadResourceImage(QString::fromUtf8(source)).isNull()) << source;
    EXPECT_FALSE(HTMLLabel::LoadResourceImage(QStringLiteral("Intestazione1024Blu.jpg")).isNull());
}

// Both information sheets, at their size on the sheet (7740 x 6915 and 7005 twips), drawn within
// the label with their bullets and bold words, and whole within its height.
TEST(HTMLLabelControl, InformationSheetsFitTheirLabel)
{
    struct Sheet
    {
        QString document;
        int height;
        int bullets;
        QStringList bold;
    };
    // The heights are the twips at 15 to the pixel: 6915 / 15 = 461 and 7005 / 15 = 467. The bold
    // words are single because each is looked for as a whole drawn piece.
    const Sheet sheets[] = {
        {schede::DocumentoDatiGiuridici(), 461, 3,
         {"ricavare", "N.B.", "il", "capitale", "iniziale", "tasso"}},
        {schede::DocumentoPagamenti(), 467, 3, {"tutti", "pagamenti", "effettuato", "nuove", "mutuate"}},
    };
    for (const Sheet &s : sheets) {
        auto l = label(516, s.height);
        l->setBackColor(html::kSystemButtonFace);
        l->setDefaultFontName(QStringLiteral("Arial"));
        l->setDefaultFontSize(10);
        l->setDocumentHTML(s.document);
        l->Refresh(false);
        const html::RecordedDrawing &ops = l->document().udtDrawing;
        // With nothing recorded the loop below would check nothing, so the test stops here.
        ASSERT_FALSE(ops.empty());
        // Measures on the label's own surface, so the widths are in the same pixels as the
        // recorded positions.
        html::QtTextMetrics metrics(&l->surface());
        int bullets = 0;
        QStringList bold;
        for (const html::DrawOp &op : ops) {
            if (op.type != html::DrawOp::Type::Text)
                continue;
            EXPECT_GE(op.x, 4) << op.text.toStdString();
            // The text keeps a margin of 4 pixels on both sides, so it must end by 512.
            EXPECT_LE(op.x + metrics.textWidth(op.text, op.font), 516 - 4) << op.text.toStdString();
            EXPECT_EQ(op.font.name, QStringLiteral("Arial"));
            if (op.text.startsWith(QChar(0x2022)))
                ++bullets;
            // A recorded piece may carry the space beside its word, so it is trimmed before the
            // comparison.
            if (op.font.bold)
                bold << op.text.trimmed();
        }
        EXPECT_EQ(bullets, s.bullets);
        for (const QString &w : s.bold)
            EXPECT_TRUE(bold.contains(w)) << w.toStdString() << " in " << bold.join(u'|').toStdString();
        EXPECT_LE(html::documentBottom(l->document()), s.height) << "the whole text shows";
        // Something was drawn in the text colour on the surface.
        const QImage img = l->surface();
        bool dark = false;
        // Looks for one nearly black pixel, a grey below 64 of 255, and both loops stop at the
        // first.
        for (int y = 0; y < img.height() && !dark; ++y)
            for (int x = 0; x < img.width() && !dark; ++x)
                dark = qGray(img.pixel(x, y)) < 64;
        EXPECT_TRUE(dark);
    }
}

} // namespace
