/*
 * Joins the parsed document, an off-screen picture and the Qt child widgets into one label.
 * render() draws the document on m_surface and the viewport's paint event only copies that
 * picture, so a change of view has to redraw the surface before the viewport is updated. Refresh
 * is the full path: it fits the children, draws at the new size, then derives the scroll range
 * from the document's bottom. A changed scroll value comes back through the bar's signal, which
 * redraws at the new offset. A clicked link waits in m_strClickedHref until the timer follows it.
 */
#include "html_label/ui/HTMLLabel.h"

#include "html_label/Render.h"
#include "html_label/ui/QtSurface.h"
#include "foundation/Globali.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QWheelEvent>

namespace {

// A label this low or lower keeps its children's size on resize.
constexpr int kMinimumHeight = 24;
// One unit of the scroll bar, in pixels.
constexpr int kScrollUnit = 10;
// Wheel notches move by three units, as text views do.
constexpr int kWheelUnits = 3;

} // namespace

// picViewPort: shows the drawing surface and takes the keys and the mouse.
class HTMLViewPort : public QWidget
{
public:
    explicit HTMLViewPort(HTMLLabel *label) : QWidget(label), m_label(label)
    {
        setObjectName(QStringLiteral("picViewPort"));
        setMouseTracking(true);
        // Qt does not erase the background before paintEvent, so viewportPaint has to cover every
        // pixel itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
        // Without scrolling the keys have no use here; setEnableScroll raises this to StrongFocus.
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        m_label->viewportPaint(p);
    }
    void keyPressEvent(QKeyEvent *event) override { m_label->keyDown(event); }
    void mouseMoveEvent(QMouseEvent *event) override { m_label->mouseMove(event->position().toPoint()); }
    void mouseReleaseEvent(QMouseEvent *event) override { m_label->mouseUp(event->position().toPoint()); }
    void wheelEvent(QWheelEvent *event) override
    {
        // An ignored wheel event goes on to the parent widget, so a page around the label can
        // still scroll when the label has nothing to scroll.
        if (!m_label->EnableScroll() || !m_label->m_scroll->isEnabled()) {
            event->ignore();
            return;
        }
        // Qt reports 120 for one notch, positive when turned away from the user. One notch up
        // gives 1 and lowers the value by 3 units, which is 30 pixels.
        const int notches = event->angleDelta().y() / 120;
        m_label->setScrollValue(m_label->m_scroll->value() - notches * kWheelUnits);
        event->accept();
    }

private:
    HTMLLabel *m_label;
};

// The order matters: fitChildren uses both child widgets, so they are created first. The 1 x 1
// surface is there because fitChildren returns early for a low label, and render and the painting
// need a picture in any case.
HTMLLabel::HTMLLabel(QWidget *parent)
    : QWidget(parent), m_loadImage(&HTMLLabel::LoadResourceImage), m_backColor(html::kSystemButtonFace)
{
    m_viewport = new HTMLViewPort(this);
    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->setObjectName(QStringLiteral("vscScroll"));
    m_scroll->setRange(0, 0);
    m_scroll->setSingleStep(1);
    m_scroll->hide();
    // All scrolling ends here, whether it comes from the bar, the keys, the wheel or a link. The
    // signal comes only when the value really changes, so setting the same value again draws
    // nothing.
    connect(m_scroll, &QScrollBar::valueChanged, this, [this] {
        if (m_doc.intElementCount() > 0)
            render(false);
        m_viewport->update();
    });
    m_tmrHyperlinkClick.setObjectName(QStringLiteral("tmrHyperlinkClick"));
    m_tmrHyperlinkClick.setInterval(100);
    m_tmrHyperlinkClick.setSingleShot(true);
    connect(&m_tmrHyperlinkClick, &QTimer::timeout, this, &HTMLLabel::hyperlinkTimer);
    allocateSurface(QSize(1, 1));
    fitChildren();
}

HTMLLabel::~HTMLLabel() = default;

QImage HTMLLabel::LoadResourceImage(const QString &source)
{
    // The first character cannot be a dot, and slashes, colons and blanks do not match at all. The
    // separate test for ".." also refuses names such as "a..gif", while "logo.gif" is looked up as
    // images/logo.gif.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.-]*$"));
    if (!plainName.match(source).hasMatch() || source.contains(QLatin1String("..")))
        return {};
    QString folder = Globali().strCartellaRisorse;
    if (folder.isEmpty())
        folder = CartellaRisorsePredefinita();
    const QString path = folder + QStringLiteral("/images/") + source;
    if (!QFileInfo(path).isFile())
        return {};
    // A file that Qt cannot decode gives a null image, which counts as no picture just like a
    // missing file.
    return QImage(path);
}

// render hands the current handler to each surface it creates, so a new one is used from the next
// drawing on. With an empty handler no picture is loaded.
void HTMLLabel::setLoadImage(LoadImageHandler handler)
{
    m_loadImage = std::move(handler);
}

void HTMLLabel::RegistraOperazione(const QString &nome, html::ScriptOperations::Operation operazione,
                                   int minArgomenti, int maxArgomenti)
{
    m_operations.add(nome, std::move(operazione), minArgomenti, maxArgomenti);
}

void HTMLLabel::setBackColor(qint32 colour)
{
    // The same colour again leaves the drawing in place. Callers that want the surface blanked in
    // any case have to fill it themselves, as setDocumentHTML and ReadProperties do.
    if (colour == m_backColor)
        return;
    m_backColor = colour;
    QPalette p = palette();
    p.setColor(QPalette::Window, html::qtColour(colour, p));
    setPalette(p);
    // A new background blanks the surface; the document comes back at the next Refresh.
    m_surface.fill(html::qtColour(colour, palette()));
    m_viewport->update();
}

// Only the frame is repainted. The children keep their old place until the next fitChildren,
// although the frame's width may have changed between 1 and 2 pixels.
void HTMLLabel::setAppearance(int appearance)
{
    m_appearance = appearance;
    update();
}

void HTMLLabel::setBorderStyle(int style)
{
    m_borderStyle = style;
    update();
}

void HTMLLabel::setEnableScroll(bool on)
{
    m_enableScroll = on;
    m_viewport->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
}

void HTMLLabel::setDocumentHTML(const QString &text)
{
    m_viewport->setCursor(Qt::WaitCursor);
    // The default font and the anchor setting are passed in while the text is read, so changing
    // them later does not alter a document that has already been read.
    m_doc.setDocumentHTML(text, {m_defaultFontName, m_defaultFontSize, m_enableAnchors});
    m_surface.fill(html::qtColour(m_backColor, palette()));
    // The document's own colour replaces the host's BackColor and stays in force for a later
    // document that names none.
    if (m_doc.BodyBackColor)
        setBackColor(*m_doc.BodyBackColor);
    // A click still waiting belonged to the old document. The timer may yet fire, but it finds an
    // empty target and does nothing.
    m_strClickedHref.clear();
    // In a window not yet shown the label has no final size, so the layout is left to the host's
    // first Refresh and the surface stays blank until then.
    if (window()->isVisible())
        Refresh(false);
    m_viewport->update();
    m_viewport->unsetCursor();
}

// Gives 0, 1 or 2 pixels: no frame unless the border style is 1, then 2 for the sunken frame and 1
// for the plain line.
int HTMLLabel::frameWidth() const
{
    if (m_borderStyle != 1)
        return 0;
    return m_appearance == 1 ? 2 : 1;
}

void HTMLLabel::allocateSurface(const QSize &size)
{
    // An unchanged size keeps the picture and saves a redraw.
    if (m_surface.size() == size)
        return;
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    // The surface measures fonts at the screen's resolution.
    const int dpiX = logicalDpiX(), dpiY = logicalDpiY();
    // Qt stores the resolution in dots per metre: 96 dpi divided by 0.0254 gives 3779.5, rounded
    // to 3780. Font sizes in points become pixels through this value.
    image.setDotsPerMeterX(qRound(dpiX / 0.0254));
    image.setDotsPerMeterY(qRound(dpiY / 0.0254));
    // A new QImage holds undefined pixels until it is filled.
    image.fill(html::qtColour(m_backColor, palette()));
    m_surface = image;
    // A resized surface keeps the drawing: the last layout is drawn on it again.
    if (m_doc.blnLaidOut && m_doc.intElementCount() > 0)
        render(false);
}

// Places the viewport and the scroll bar inside the frame and gives the surface the viewport's
// size. With scrolling on, a label of 200 x 100 with a frame of 2 and a bar 16 wide gets the bar
// at x 182 and a viewport of 180 x 96.
void HTMLLabel::fitChildren()
{
    // The surface and its drawing survive while the label is collapsed or its window minimised, so
    // nothing has to be drawn again for a size nobody sees.
    if (height() <= kMinimumHeight || (window()->windowState() & Qt::WindowMinimized))
        return;
    const int f = frameWidth();
    QSize size;
    if (m_enableScroll) {
        const int sbw = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll);
        m_scroll->setGeometry(width() - f - sbw, f, sbw, height() - 2 * f);
        size = QSize(std::max(1, width() - 2 * f - sbw), std::max(1, height() - 2 * f));
    } else {
        size = QSize(std::max(1, width() - 2 * f), std::max(1, height() - 2 * f));
    }
    m_viewport->setGeometry(f, f, size.width(), size.height());
    allocateSurface(size);
    // Every fit returns to the top of the document, so a resize also loses the scroll position.
    if (m_enableScroll)
        setScrollValue(0);
}

// Turns the bar's units into document pixels: value 25 means 250. Without scrolling the offset is
// 0, whatever value the bar still holds.
int HTMLLabel::scrollOffset() const
{
    return m_enableScroll ? m_scroll->value() * kScrollUnit : 0;
}

// Draws the document on m_surface, either with a new layout from the top or by repeating the last
// layout at the current offset. The QtSurface paints on m_surface until this method returns, so
// m_surface must not be replaced in the meantime.
void HTMLLabel::render(bool layout)
{
    if (m_surface.isNull())
        return;
    html::RenderSettings settings;
    settings.BackColor = m_backColor;
    settings.DefaultFontName = m_defaultFontName;
    settings.DefaultFontSize = m_defaultFontSize;
    settings.EnableAnchors = m_enableAnchors;
    html::QtSurface surface(m_surface, palette(), m_loadImage);
    html::QtTextMetrics metrics(&m_surface);
    html::mRenderDocument(m_doc, layout, settings, metrics, surface, layout ? 0 : scrollOffset());
}

void HTMLLabel::Refresh(bool PaintOnly)
{
    m_viewport->setCursor(Qt::WaitCursor);
    // The layout takes its width from the surface, so the children are fitted before anything is
    // drawn.
    fitChildren();
    if (m_doc.intElementCount() > 0) {
        // Nothing laid out yet for this document: a paint alone would show only the background.
        render(!PaintOnly || !m_doc.blnLaidOut);
    } else {
        m_surface.fill(html::qtColour(m_backColor, palette()));
    }
    if (m_enableScroll) {
        const int inner = m_viewport->height();
        int maximum = 0;
        // Leaves up to 20 pixels free below the last element. With a bottom of 500 and a view of
        // 300 this gives 22 units, so the last position shows pixels 220 to 520. A document
        // shorter than the view gives a negative number, raised to 0 below.
        if (m_doc.intElementCount() > 0)
            maximum = (html::documentBottom(m_doc) + 20 - inner) / kScrollUnit;
        const int large = std::max(1, inner / kScrollUnit);
        maximum = std::max(0, maximum);
        // Each change of the value repaints at the new offset.
        m_scroll->setRange(0, maximum);
        m_scroll->setPageStep(large);
        m_scroll->setEnabled(maximum > 0);
        // Normally fitChildren has already gone back to 0 and this does nothing. It matters when
        // fitChildren returned early and left an old value.
        m_scroll->setValue(0);
        m_scroll->show();
    } else {
        m_scroll->hide();
    }
    m_viewport->update();
    m_viewport->unsetCursor();
}

// Callers may ask for a value outside the range: one wheel notch up from value 1 asks for -2 and
// gets 0.
void HTMLLabel::setScrollValue(int value)
{
    m_scroll->setValue(std::clamp(value, m_scroll->minimum(), m_scroll->maximum()));
}

// Only refits the children and repeats the last layout. The lines are broken for the new width
// only when the host calls Refresh.
void HTMLLabel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitChildren();
}

void HTMLLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), html::qtColour(m_backColor, palette()));
    const int f = frameWidth();
    if (f == 0)
        return;
    const QRect r = rect();
    if (f == 1) {
        p.setPen(palette().color(QPalette::WindowText));
        // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and
        // height, so the rectangle is made smaller to keep the right and bottom lines visible.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        return;
    }
    // Sunken: shadow above and left, light below and right.
    const QPalette &pal = palette();
    p.setPen(pal.color(QPalette::Dark));
    // The dark lines stop one pixel short because the light lines drawn later own the corners at
    // the top right and bottom left.
    p.drawLine(r.left(), r.top(), r.right() - 1, r.top());
    p.drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
    p.setPen(pal.color(QPalette::Shadow));
    p.drawLine(r.left() + 1, r.top() + 1, r.right() - 2, r.top() + 1);
    p.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 2);
    p.setPen(pal.color(QPalette::Light));
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
    p.setPen(pal.color(QPalette::Midlight));
    p.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
    p.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
}

void HTMLLabel::viewportPaint(QPainter &painter)
{
    // The surface can be smaller than the viewport; the rest is filled here because Qt does not
    // clear it.
    if (m_surface.width() < m_viewport->width() || m_surface.height() < m_viewport->height())
        painter.fillRect(m_viewport->rect(), html::qtColour(m_backColor, palette()));
    painter.drawImage(QPoint(0, 0), m_surface);
}

// Handled keys are accepted even at the end of the range, so they do not move on to the parent.
// Other keys, and all keys while scrolling is off, are passed on. Home and End move only together
// with Ctrl.
void HTMLLabel::keyDown(QKeyEvent *event)
{
    if (!m_enableScroll) {
        event->ignore();
        return;
    }
    const int value = m_scroll->value();
    const int minimum = m_scroll->minimum();
    const int maximum = m_scroll->maximum();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Up:
        if (value > minimum)
            setScrollValue(value - m_scroll->singleStep());
        break;
    case Qt::Key_Down:
        if (value < maximum)
            setScrollValue(value + m_scroll->singleStep());
        break;
    case Qt::Key_PageUp:
        if (value > minimum)
            setScrollValue(std::max(minimum, value - m_scroll->pageStep()));
        break;
    case Qt::Key_PageDown:
        if (value < maximum)
            setScrollValue(std::min(maximum, value + m_scroll->pageStep()));
        break;
    case Qt::Key_Home:
        if (ctrl)
            setScrollValue(minimum);
        break;
    case Qt::Key_End:
        if (ctrl)
            setScrollValue(maximum);
        break;
    default:
        event->ignore();
        return;
    }
    event->accept();
}

void HTMLLabel::mouseMove(const QPoint &point)
{
    if (!m_enableAnchors)
        return;
    const int off = scrollOffset();
    const int x = point.x(), y = point.y();
    // Element positions are document pixels, the pointer's are viewport pixels. At offset 200 an
    // element with its top at 250 is found from y 50 on. The first link that contains the point
    // decides the cursor and the tip.
    for (int a : m_doc.intAnchors) {
        if (a < 0 || a >= m_doc.intElementCount())
            continue;
        const html::HTMLElement &e = m_doc.udtElements[a];
        if (e.strHref.isEmpty())
            continue;
        if (e.lngLeft < x && x < e.lngRight && e.lngTop - off < y && y < e.lngBottom - off) {
            m_viewport->setCursor(Qt::PointingHandCursor);
            if (m_enableTooltips) {
                // The title with its character references made characters (the reading made
                // every "&lt;" one), shown as plain text: a tip that looks like markup is shown as
                // written, on one line.
                const QString tip = e.strTitle.isEmpty() ? e.strHref : html::HTMLDocument::mstrDecodeEntities(e.strTitle);
                m_viewport->setToolTip(Qt::convertFromPlainText(tip, Qt::WhiteSpacePre));
            }
            return;
        }
    }
    // No link lies under the pointer, so the hand and the tip left by an earlier move are taken
    // back.
    m_viewport->setCursor(Qt::ArrowCursor);
    m_viewport->setToolTip(QString());
}

void HTMLLabel::mouseUp(const QPoint &point)
{
    if (!m_enableAnchors)
        return;
    const int off = scrollOffset();
    const int x = point.x(), y = point.y();
    const html::HTMLElement *hit = nullptr;
    for (int a : m_doc.intAnchors) {
        if (a < 0 || a >= m_doc.intElementCount())
            continue;
        const html::HTMLElement &e = m_doc.udtElements[a];
        // Here the edges belong to the element, while mouseMove leaves them out.
        if (e.lngLeft <= x && x <= e.lngRight && e.lngTop - off <= y && y <= e.lngBottom - off) {
            hit = &e;
            break;
        }
    }
    if (!hit || hit->strHref.isEmpty())
        return;
    // With scrolling off, "#name" is treated like any other target and reaches the host through
    // HyperlinkClick.
    if (m_enableScroll && hit->strHref.startsWith(u'#')) {
        const QString name = hit->strHref.mid(1);
        std::optional<int> value;
        // The loop runs to the end, so the last element of that name wins. A top of 257 gives unit
        // 25, which is offset 250 and puts the element 7 pixels below the upper edge. An unknown
        // name leaves the view where it is.
        for (const html::HTMLElement &e : m_doc.udtElements)
            if (e.strAnchorName == name)
                value = std::min(e.lngTop / kScrollUnit, m_scroll->maximum());
        if (value)
            setScrollValue(*value);
        return;
    }
    // The link is followed after the mouse event has returned; a second click before then
    // replaces the waiting target.
    m_strClickedHref = hit->strHref;
    // A running timer is not started again, so the latest target is followed 100 ms after the
    // first click.
    if (!m_tmrHyperlinkClick.isActive())
        m_tmrHyperlinkClick.start();
}

void HTMLLabel::hyperlinkTimer()
{
    m_tmrHyperlinkClick.stop();
    // The target is copied and the member cleared before calling out, because the host's code may
    // set a new document, which clears the member as well.
    const QString href = m_strClickedHref;
    m_strClickedHref.clear();
    if (href.isEmpty())
        return;
    // The prefix is matched in any letter case: "vb:Open(3)" passes "Open(3)" to the parser. Such
    // a link does not raise HyperlinkClick.
    if (href.left(3).toUpper() == QLatin1String("VB:")) {
        const html::ScriptCall call = html::mParseVBCall(href.mid(3));
        m_operations.mCallParentMethod(call.name, call.arguments);
        return;
    }
    Q_EMIT HyperlinkClick(href);
}

// Applies defaults for absent names that differ from a new label's own values: "MS Sans Serif"
// instead of "Arial", and tooltips on instead of off.
void HTMLLabel::ReadProperties(const QVariantMap &bag)
{
    auto value = [&bag](const char *name, const QVariant &absent) {
        const auto it = bag.constFind(QLatin1String(name));
        return it == bag.constEnd() ? absent : *it;
    };
    setAppearance(value("Appearance", 1).toInt());
    setBorderStyle(value("BorderStyle", 1).toInt());
    setBackColor(value("BackColor", html::kSystemButtonFace).toInt());
    // setBackColor does nothing when the colour is the one already set, so the surface is blanked
    // here for that case too.
    m_surface.fill(html::qtColour(m_backColor, palette()));
    setEnableAnchors(value("EnableAnchors", false).toBool());
    setEnableScroll(value("EnableScroll", false).toBool());
    setEnableTooltips(value("EnableTooltips", true).toBool());
    setDefaultFontName(value("DefaultFontName", QStringLiteral("MS Sans Serif")).toString());
    setDefaultFontSize(value("DefaultFontSize", 10.0f).toFloat());
}

// Returns a list because a QVariantMap would sort the names and lose the saved order. The names
// have to match those ReadProperties looks up.
QList<QPair<QString, QVariant>> HTMLLabel::WriteProperties() const
{
    return {
        {QStringLiteral("Appearance"), m_appearance},
        {QStringLiteral("BorderStyle"), m_borderStyle},
        {QStringLiteral("BackColor"), m_backColor},
        {QStringLiteral("EnableAnchors"), m_enableAnchors},
        {QStringLiteral("EnableScroll"), m_enableScroll},
        {QStringLiteral("EnableTooltips"), m_enableTooltips},
        {QStringLiteral("DefaultFontName"), m_defaultFontName},
        {QStringLiteral("DefaultFontSize"), m_defaultFontSize},
    };
}
