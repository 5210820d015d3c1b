#pragma once

// The preview component of the report windows: shows the pages of a report::Document at one of
// the zoom modes of the print-preview control it replaces, and lets the user change page inside
// it (Page Up/Down, Home/End, the wheel past the end of a page, a click on a thumbnail).

#include "foundation/report/Document.h"

#include <QScrollArea>

namespace report {

class PreviewWidget : public QScrollArea
{
    Q_OBJECT
public:
    // Codes of the zoom modes as the report windows set them.
    enum class ZoomMode {
        Percent = 0,
        Thumbnails = 1,
        TwoPages = 2,
        WholePage = 3,
        PageWidth = 4,
    };

    explicit PreviewWidget(QWidget *parent = nullptr);

    // The document must outlive the widget or be replaced before it goes.
    void setDocument(const Document *document);
    const Document *document() const { return m_document; }

    void setZoomMode(ZoomMode mode);
    ZoomMode zoomMode() const { return m_mode; }
    void setZoomPercent(int percent);
    int zoomPercent() const { return m_percent; }

    int pageCount() const { return m_document ? m_document->pageCount() : 0; }
    // Numbered from 1; kept between 1 and the page count.
    int currentPage() const { return m_page; }
    void setCurrentPage(int page);

    // Scale from twips to widget pixels in the present mode.
    double scale() const;

Q_SIGNALS:
    // The page shown changed from inside the component (not through setCurrentPage).
    void currentPageChanged(int page);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class PreviewCanvas;
    void relayout();
    void changePageFromInside(int page);
    QList<QRectF> pageRects() const; // page index and where it is drawn on the canvas
    QList<int> visiblePages() const;

    const Document *m_document = nullptr;
    ZoomMode m_mode = ZoomMode::PageWidth;
    int m_percent = 100;
    int m_page = 1;
    QWidget *m_canvas = nullptr;
};

} // namespace report
