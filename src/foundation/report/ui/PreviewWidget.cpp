/*
 * Lays out report pages on a canvas inside a scroll area and turns keys, wheel and clicks into
 * page changes. A new document, mode, percentage, page or widget size leads to relayout, which
 * sizes the canvas from pageRects. Painting and clicking use those same rectangles, so what is
 * drawn and what is hit agree. Page numbers count from 1 here, while Document::page takes an index
 * from 0, hence the "- 1" at its calls.
 */
#include "foundation/report/ui/PreviewWidget.h"

#include "foundation/report/Renderer.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <cmath>

namespace report {

namespace {
constexpr int kGap = 12;          // pixels around and between pages
constexpr int kThumbColumns = 4;
} // namespace

// Draws and takes clicks for its owner. It keeps no layout of its own but asks for rectangles,
// pages and scale at each event, so it cannot fall out of step with the owner's state.
class PreviewCanvas : public QWidget
{
public:
    explicit PreviewCanvas(PreviewWidget *owner) : QWidget(owner), m_owner(owner)
    {
        setAutoFillBackground(false);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(128, 128, 128));
        const Document *doc = m_owner->m_document;
        if (!doc)
            return;
        // The two lists run in parallel: entry i of rects is the place of page number pages.at(i).
        const QList<QRectF> rects = m_owner->pageRects();
        const QList<int> pages = m_owner->visiblePages();
        const double s = m_owner->scale();
        for (int i = 0; i < pages.size() && i < rects.size(); ++i) {
            const QRectF r = rects.at(i);
            p.fillRect(r.translated(3, 3), QColor(64, 64, 64));
            p.fillRect(r, Qt::white);
            // The page is painted in twips from its own corner. Without the restore the next page
            // would be shifted and scaled on top of this one, and the frame below, given in
            // pixels, would land elsewhere.
            p.save();
            p.translate(r.topLeft());
            p.scale(s, s);
            paintPage(p, doc->page(pages.at(i) - 1));
            p.restore();
            if (m_owner->m_mode == PreviewWidget::ZoomMode::Thumbnails &&
                pages.at(i) == m_owner->m_page) {
                p.setPen(QPen(QColor(0, 0, 192), 2));
                p.setBrush(Qt::NoBrush);
                p.drawRect(r.adjusted(-2, -2, 2, 2));
            }
        }
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (m_owner->m_mode != PreviewWidget::ZoomMode::Thumbnails)
            return;
        const QList<QRectF> rects = m_owner->pageRects();
        const QList<int> pages = m_owner->visiblePages();
        // A click in the gap between thumbnails matches no rectangle and changes nothing.
        for (int i = 0; i < rects.size(); ++i)
            if (rects.at(i).contains(event->position()))
                m_owner->changePageFromInside(pages.at(i));
    }

private:
    PreviewWidget *m_owner;
};

PreviewWidget::PreviewWidget(QWidget *parent) : QScrollArea(parent)
{
    m_canvas = new PreviewCanvas(this);
    setWidget(m_canvas);
    // relayout alone decides the canvas size; a resizable widget would be stretched to the
    // viewport instead.
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Dark);
}

// Goes back to page 1 without emitting currentPageChanged, so a caller that displays the page
// number has to refresh it itself.
void PreviewWidget::setDocument(const Document *document)
{
    m_document = document;
    m_page = 1;
    relayout();
}

void PreviewWidget::setZoomMode(ZoomMode mode)
{
    m_mode = mode;
    relayout();
}

void PreviewWidget::setZoomPercent(int percent)
{
    // Out-of-range values are pulled in, 1000 to 800 and 0 to 5. The percentage is remembered in
    // the other modes too, but scale uses it only in Percent.
    m_percent = std::clamp(percent, 5, 800);
    relayout();
}

void PreviewWidget::setCurrentPage(int page)
{
    // The inner max keeps the upper bound at 1 when there are no pages, since std::clamp is
    // undefined with a high bound below the low one.
    m_page = std::clamp(page, 1, std::max(1, pageCount()));
    relayout();
    verticalScrollBar()->setValue(0);
}

// Callers may pass a page beyond either end. Page Down on page 5 of 5 asks for 6, gets 5 and emits
// nothing. The layout is renewed before the signal, so slots already see the new geometry.
void PreviewWidget::changePageFromInside(int page)
{
    const int before = m_page;
    m_page = std::clamp(page, 1, std::max(1, pageCount()));
    relayout();
    if (m_page != before)
        Q_EMIT currentPageChanged(m_page);
}

QList<int> PreviewWidget::visiblePages() const
{
    QList<int> out;
    if (pageCount() == 0)
        return out;
    switch (m_mode) {
    case ZoomMode::Thumbnails:
        for (int p = 1; p <= pageCount(); ++p)
            out << p;
        break;
    // The pair starts at the current page whether odd or even: page 2 shows 2 and 3, and the last
    // page stands alone.
    case ZoomMode::TwoPages:
        out << m_page;
        if (m_page < pageCount())
            out << m_page + 1;
        break;
    default: out << m_page; break;
    }
    return out;
}

double PreviewWidget::scale() const
{
    if (!m_document || pageCount() == 0)
        return 1;
    // The current page sets the one factor used for all the pages shown.
    const QSizeF page = m_document->page(m_page - 1).size;
    const QSize view = viewport()->size();
    // The floor of 50 keeps the scale positive in a tiny window: a viewport 20 pixels wide would
    // otherwise give 20 - 24 = -4.
    double availW = std::max(50, view.width() - 2 * kGap);
    if (m_mode == ZoomMode::PageWidth || m_mode == ZoomMode::Thumbnails) {
        // Leave room for the vertical scroll bar these modes bring, whether or not it is shown
        // yet, so that no horizontal one follows.
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        availW = std::max(50, width() - 2 * frameWidth() - bar - 2 * kGap);
    }
    const double availH = std::max(50, view.height() - 2 * kGap);
    switch (m_mode) {
    case ZoomMode::Percent:
        // With 1440 twips to the inch and 96 dpi, 100 percent gives 96 / 1440, or 15 twips a
        // pixel.
        return m_percent / 100.0 * logicalDpiX() / kTwipsPerInch;
    case ZoomMode::PageWidth:
        return availW / page.width();
    case ZoomMode::WholePage:
        return std::min(availW / page.width(), availH / page.height());
    case ZoomMode::TwoPages:
        // One gap lies between the two pages: 1000 available pixels leave (1000 - 12) / 2 = 494
        // for each.
        return std::min((availW - kGap) / (2 * page.width()), availH / page.height());
    case ZoomMode::Thumbnails:
        // Four columns have three gaps between them: 1000 available pixels leave (1000 - 36) / 4 =
        // 241 for each thumbnail.
        return (availW - (kThumbColumns - 1) * kGap) / (kThumbColumns * page.width());
    }
    return 1;
}

QList<QRectF> PreviewWidget::pageRects() const
{
    QList<QRectF> out;
    if (!m_document)
        return out;
    const double s = scale();
    const QList<int> pages = visiblePages();
    for (int i = 0; i < pages.size(); ++i) {
        const QSizeF size = m_document->page(pages.at(i) - 1).size * s;
        double x = kGap, y = kGap;
        if (m_mode == ZoomMode::Thumbnails) {
            // Fills row by row. Index 5 falls in column 1, row 1, so with thumbnails of 241 by 340
            // it starts at x = 12 + 253 = 265 and y = 12 + 352 = 364.
            x = kGap + (i % kThumbColumns) * (size.width() + kGap);
            y = kGap + (i / kThumbColumns) * (size.height() + kGap);
        } else if (m_mode == ZoomMode::TwoPages) {
            x = kGap + i * (size.width() + kGap);
        }
        out << QRectF(QPointF(std::round(x), std::round(y)), size);
    }
    return out;
}

void PreviewWidget::relayout()
{
    QRectF bounds;
    for (const QRectF &r : pageRects())
        bounds = bounds.united(r);
    // The rectangles already include the left and top gap, so only the right and bottom ones are
    // added: a page of 794 by 1123 needs a canvas of 818 by 1147.
    const QSize size(int(std::ceil(bounds.right())) + kGap, int(std::ceil(bounds.bottom())) + kGap);
    m_canvas->resize(size.expandedTo(QSize(1, 1)));
    m_canvas->update();
}

void PreviewWidget::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // The fitting modes derive their scale from the widget's size, so each resize needs a new
    // layout.
    relayout();
}

void PreviewWidget::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageDown: changePageFromInside(m_page + 1); break;
    case Qt::Key_PageUp: changePageFromInside(m_page - 1); break;
    case Qt::Key_Home:
        if (event->modifiers() & Qt::ControlModifier)
            changePageFromInside(1);
        else
            QScrollArea::keyPressEvent(event);
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier)
            changePageFromInside(pageCount());
        else
            QScrollArea::keyPressEvent(event);
        break;
    default: QScrollArea::keyPressEvent(event); break;
    }
}

void PreviewWidget::wheelEvent(QWheelEvent *event)
{
    // Rolling on past the end of the page shown turns the page.
    QScrollBar *bar = verticalScrollBar();
    const int dy = event->angleDelta().y();
    if (m_mode != ZoomMode::Thumbnails) {
        // When the page fits entirely the bar has no range, so it is at both ends at once and each
        // roll turns a page.
        if (dy < 0 && bar->value() >= bar->maximum() && m_page < pageCount()) {
            changePageFromInside(m_page + 1);
            bar->setValue(0);
            return;
        }
        if (dy > 0 && bar->value() <= bar->minimum() && m_page > 1) {
            changePageFromInside(m_page - 1);
            // Going back lands at the foot of the previous page, so reading continues upwards.
            // This must follow the page change, whose relayout can alter the bar's maximum.
            bar->setValue(bar->maximum());
            return;
        }
    }
    QScrollArea::wheelEvent(event);
}

} // namespace report
